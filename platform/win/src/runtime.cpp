// Last error, clock and the C-runtime conversions.

#include <windows.h>
#include <win/standin.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <mutex>

#include "internal.h"

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

std::mutex g_clockMutex;
std::function<DWORD()> g_tickSource;

// Numbers are read in the "C" locale whatever the host has set.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

namespace winimpl {
BOOL FailFromErrno(int err) {
    SetLastError(win::ErrorFromErrno(err));
    return FALSE;
}
}  // namespace winimpl

DWORD win::ErrorFromErrno(int err) {
    switch (err) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: case ELOOP: return ERROR_PATH_NOT_FOUND;
        case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: return ERROR_ACCESS_DENIED;
        case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case ENOSPC: case EDQUOT: case EFBIG: return ERROR_DISK_FULL;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case EIO: return ERROR_IO_DEVICE;
        case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
        default: return ERROR_GEN_FAILURE;
    }
}

void winSetTickCountSource(std::function<DWORD()> source) {
    std::lock_guard lock(g_clockMutex);
    g_tickSource = std::move(source);
}

ULONGLONG GetTickCount64() {
    {
        std::lock_guard lock(g_clockMutex);
        if (g_tickSource)
            return g_tickSource();
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64() & 0xFFFFFFFFu); }

// ---------------------------------------------------------------- C runtime

namespace {

long long ParseInteger(const wchar_t* str, long long lo, long long hi) {
    if (!str)
        return 0;
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = std::wcstoll(str, &end, 10);
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

}  // namespace

LONG _wtol(const wchar_t* str) { return static_cast<LONG>(ParseInteger(str, INT32_MIN, INT32_MAX)); }
int _wtoi(const wchar_t* str) { return static_cast<int>(ParseInteger(str, INT_MIN, INT_MAX)); }
LONGLONG _wtoi64(const wchar_t* str) { return ParseInteger(str, LLONG_MIN, LLONG_MAX); }

double _wtof(const wchar_t* str) {
    if (!str)
        return 0.0;
    return wcstod_l(str, nullptr, CLocale());
}

__time64_t _time64(__time64_t* timer) {
    const __time64_t now = static_cast<__time64_t>(std::time(nullptr));
    if (timer)
        *timer = now;
    return now;
}

__time64_t _mktime64(struct tm* tm) {
    if (!tm) {
        errno = EINVAL;
        return -1;
    }
    struct tm copy = *tm;
    errno = 0;
    const time_t t = std::mktime(&copy);
    // mktime's -1 is also a valid instant (one second before 1970), outside the range anyway.
    constexpr __time64_t kLast = 32535215999;  // 3000-12-31 23:59:59 UTC
    if (t == static_cast<time_t>(-1) || t < 0 || static_cast<__time64_t>(t) > kLast) {
        errno = EINVAL;
        return -1;
    }
    *tm = copy;
    return static_cast<__time64_t>(t);
}
