// Files, folders and paths. The system's paths keep their backslashes; they
// become std::filesystem paths (slashes, UTF-8 names) only here.

#include <windows.h>
#include <win/standin.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "internal.h"

namespace fs = std::filesystem;

namespace {

// Closes the descriptor on a thread of its own; closes it here when no
// thread can be had.
void ReleaseInBackground(int fd) {
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

// ENOENT means a missing folder on the way when the parent does not exist.
DWORD MissingError(const fs::path& p) {
    std::error_code ec;
    const fs::path parent = p.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return ERROR_PATH_NOT_FOUND;
    return ERROR_FILE_NOT_FOUND;
}

BOOL Fail(int err, const fs::path& p) {
    SetLastError(err == ENOENT ? MissingError(p) : win::ErrorFromErrno(err));
    return FALSE;
}

BOOL BadParameter() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace

namespace win {

fs::path ToFsPath(std::wstring_view path) {
    std::wstring slashed(path);
    for (auto& c : slashed)
        if (c == L'\\')
            c = L'/';
    std::string bytes;
    winimpl::EncodeWide(CP_UTF8, slashed, bytes, nullptr, nullptr);
    return fs::path(bytes);
}

std::wstring FromFsPath(const fs::path& path) {
    std::wstring wide;
    winimpl::DecodeBytes(CP_UTF8, path.native(), wide, false);
    for (auto& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

HANDLE HandleFromFd(int fd) {
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1);
}

int FdFromHandle(HANDLE handle) {
    const intptr_t v = reinterpret_cast<intptr_t>(handle) - 1;
    if (handle == INVALID_HANDLE_VALUE || v < 0 || v > INT_MAX)
        return -1;
    return static_cast<int>(v);
}

bool ApplyShareLock(int fd, bool writeAccess, bool denyRead, bool denyWrite) {
    auto tryLock = [fd](int op) {
        int r;
        do {
            r = flock(fd, op | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        return r == 0;
    };
    const int hold = denyRead ? LOCK_EX : (denyWrite ? LOCK_SH : LOCK_UN);
    // The probe: a writer must not meet any denier, anyone not an exclusive holder.
    const int probe = writeAccess || hold == LOCK_EX ? LOCK_EX : LOCK_SH;
    if (!tryLock(probe)) {
        errno = EWOULDBLOCK;
        return false;
    }
    if (hold == probe)
        return true;
    if (hold == LOCK_UN) {
        flock(fd, LOCK_UN);
        return true;
    }
    // From the exclusive probe down to the shared lock held.
    if (!tryLock(LOCK_SH)) {
        flock(fd, LOCK_UN);
        errno = EWOULDBLOCK;
        return false;
    }
    return true;
}

}  // namespace win

namespace {

// A size as the messages give it, exactly: whole MiB as such, any other
// size in bytes (a size rounded down to the bound would read as within it).
std::string SizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
    return bytes >= kMiB && bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

namespace win {

std::string NotARegularFile(const fs::path& file, const struct stat& st, std::uintmax_t maxBytes, const char* what) {
    const std::string head = file.string() + ": ";
    if (S_ISDIR(st.st_mode))
        return head + "is a folder, not " + what;
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISFIFO(st.st_mode)                         ? "a FIFO (named pipe)"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                           : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                        : "not a regular file";
        return head + "is " + kind + ", not " + what + "; it is not read";
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return head + "is larger than " + SizeText(maxBytes) + " (" +
               SizeText(static_cast<std::uintmax_t>(st.st_size)) + "), far more than " + what +
               " holds; it is not read";
    }
    return {};
}

bool ReadRegularFile(const fs::path& file, std::uintmax_t maxBytes, const char* what, std::string& text,
                     std::string& error) {
    text.clear();
    error.clear();
    // Opened without waiting: a FIFO without a writer would block a plain
    // open; the descriptor's own type decides, so nothing swapped in between
    // a look at the name and the open is read.
    int fd;
    do {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        error = file.string() + ": " + (err == ENOENT ? std::string("the file does not exist")
                                                      : "cannot be opened (" + std::string(std::strerror(err)) + ")");
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = file.string() + ": cannot be read (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
        return false;
    }
    error = NotARegularFile(file, st, maxBytes, what);
    if (!error.empty()) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // At most one byte past the bound: a file that grew beyond it meanwhile
    // is refused as well.
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = file.string() + ": cannot be read (" + std::string(std::strerror(errno)) + ")";
            break;
        }
        if (got == 0)
            break;
        text.append(buf, static_cast<size_t>(got));
        if (text.size() > maxBytes) {
            error = file.string() + ": is larger than " + SizeText(maxBytes) + ", far more than " + what +
                    " holds; it is not read";
            break;
        }
    }
    ::close(fd);
    if (!error.empty()) {
        text.clear();
        return false;
    }
    return true;
}

std::string FolderNotWritable(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return {};
    const int err = errno;
    if (err == ENOENT)
        return "the folder " + folder.string() + " does not exist";
    return "the folder " + folder.string() + " cannot be written (" + std::strerror(err) + ")";
}

bool IsReadOnlyFile(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

}  // namespace win

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
    if (!existingFileName || !newFileName)
        return BadParameter();
    const fs::path from = win::ToFsPath(existingFileName);
    const fs::path to = win::ToFsPath(newFileName);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        if (fs::is_directory(from, ec)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return Fail(ENOENT, from);
    }
    const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    if (!fs::copy_file(from, to, options, ec)) {
        if (ec.value() == EEXIST) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        return Fail(ec.value(), to);
    }
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*securityAttributes*/) {
    if (!pathName || !*pathName)
        return BadParameter();
    const fs::path p = win::ToFsPath(pathName);
    if (::mkdir(p.c_str(), 0777) != 0) {
        const int err = errno;
        if (err == ENOENT) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        return winimpl::FailFromErrno(err);
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    if (!fileName || !*fileName)
        return BadParameter();
    const fs::path p = win::ToFsPath(fileName);
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // As on Windows, a read-only file is not deleted: a writer that deletes
    // before it writes would otherwise replace it after all.
    if (win::IsReadOnlyFile(p)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(p.c_str()) != 0)
        return Fail(errno, p);
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
    if (!existingFileName || !newFileName)
        return BadParameter();
    const fs::path from = win::ToFsPath(existingFileName);
    const fs::path to = win::ToFsPath(newFileName);
    int r;
    if (flags & MOVEFILE_REPLACE_EXISTING) {
        // As on Windows, a read-only file is not replaced (a rename would
        // take its place and lose the mode the user gave it).
        if (win::IsReadOnlyFile(to)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // The file replaced is released when its last name and descriptor
        // go; freeing a large file's storage takes a while. A descriptor held
        // across the rename and closed on a thread of its own lets that
        // happen beside the caller's work.
        const int old = ::open(to.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        r = ::rename(from.c_str(), to.c_str());
        if (old >= 0)
            ReleaseInBackground(old);
    } else {
        r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without RENAME_NOREPLACE: check, then rename.
            struct stat st {};
            if (::lstat(to.c_str(), &st) == 0) {
                SetLastError(ERROR_ALREADY_EXISTS);
                return FALSE;
            }
            r = ::rename(from.c_str(), to.c_str());
        }
    }
    if (r == 0)
        return TRUE;
    const int err = errno;
    if (err == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (err == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        if (!CopyFileW(existingFileName, newFileName, (flags & MOVEFILE_REPLACE_EXISTING) ? FALSE : TRUE))
            return FALSE;
        if (::unlink(from.c_str()) != 0)
            return Fail(errno, from);
        return TRUE;
    }
    return Fail(err, err == ENOENT ? from : to);
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const fs::path p = win::ToFsPath(fileName);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        Fail(errno, p);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    // The read-only attribute is the file's own: no write permission for
    // its owner (whoever asks, the super-user too), or none for this process.
    if (win::IsReadOnlyFile(p))
        return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

BOOL SetCurrentDirectoryW(LPCWSTR pathName) {
    if (!pathName || !*pathName)
        return BadParameter();
    const fs::path p = win::ToFsPath(pathName);
    if (::chdir(p.c_str()) != 0)
        return Fail(errno, p);
    return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) {
        winimpl::FailFromErrno(ec.value());
        return 0;
    }
    std::wstring text = win::FromFsPath(cwd);
    while (text.size() > 1 && text.back() == L'\\')
        text.pop_back();
    if (!buffer || bufferLength < text.size() + 1)
        return static_cast<DWORD>(text.size() + 1);
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

BOOL PathAppendW(LPWSTR path, LPCWSTR more) {
    if (!path || !more)
        return BadParameter();
    const std::wstring head(path, ::wcsnlen(path, MAX_PATH));
    std::wstring_view tail(more);
    while (!tail.empty() && tail.front() == L'\\')
        tail.remove_prefix(1);
    if (tail.empty())
        return TRUE;
    std::wstring joined = head;
    while (!joined.empty() && joined.back() == L'\\')
        joined.pop_back();
    if (!head.empty())
        joined += L'\\';
    joined += tail;
    if (joined.size() + 1 > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    std::wmemcpy(path, joined.c_str(), joined.size() + 1);
    return TRUE;
}

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES /*sa*/,
                   DWORD creationDisposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
    if (!fileName || !*fileName || creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const bool read = desiredAccess & (GENERIC_READ | GENERIC_ALL);
    const bool write = desiredAccess & (GENERIC_WRITE | GENERIC_ALL);
    int oflags = O_CLOEXEC | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
    switch (creationDisposition) {
        case CREATE_NEW: oflags |= O_CREAT | O_EXCL; break;
        case CREATE_ALWAYS: case OPEN_ALWAYS: oflags |= O_CREAT; break;
        default: break;
    }
    const bool truncate = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
    if (truncate && !write) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const fs::path p = win::ToFsPath(fileName);
    struct stat before {};
    const bool existed = ::stat(p.c_str(), &before) == 0;
    // Opened without waiting (a FIFO without a writer or reader would block
    // the open); only a regular file is taken: a folder is refused as access
    // denied, a device, FIFO or socket as a file of the wrong type.
    const int fd = ::open(p.c_str(), oflags | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        const int err = errno;
        Fail(err == EEXIST ? EEXIST : err, p);
        if (err == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        if (err == ENXIO)
            SetLastError(ERROR_BAD_FILE_TYPE);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        SetLastError(folder ? ERROR_ACCESS_DENIED : ERROR_BAD_FILE_TYPE);
        return INVALID_HANDLE_VALUE;
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The share check comes before the truncation, which must not touch a file
    // another opener holds.
    if (!win::ApplyShareLock(fd, write, !(shareMode & FILE_SHARE_READ), !(shareMode & FILE_SHARE_WRITE))) {
        ::close(fd);
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        winimpl::FailFromErrno(err);
        return INVALID_HANDLE_VALUE;
    }
    const bool reportsExisting = existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
    SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return win::HandleFromFd(fd);
}

BOOL CloseHandle(HANDLE handle) {
    const int fd = win::FdFromHandle(handle);
    if (fd < 0 || ::close(fd) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
