// The subset of the Windows API and of its C runtime that the system calls,
// implemented over POSIX. Wide characters are the platform's wchar_t (32-bit
// on Linux); where a file format stores "wide" text the stand-ins convert to
// UTF-16LE themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <cwchar>

// ---------------------------------------------------------------- base types
typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef wchar_t WCHAR;
typedef wchar_t TCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef WORD LANGID;
typedef unsigned short VARTYPE;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* PVOID;
typedef BOOL* LPBOOL;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef wchar_t* LPWSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPTSTR;
typedef const wchar_t* LPCTSTR;

typedef void* HANDLE;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HWND__;
typedef HWND__* HWND;
// void (*)() converts to any function-pointer type without a cast warning.
typedef void (*FARPROC)();

#define WINAPI
#define CALLBACK
#define APIENTRY

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define _T(x) L##x
#define TEXT(x) L##x

// An automation value; only the members the system reads.
enum : VARTYPE { VT_EMPTY = 0, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5 };
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        LONG lVal;
        float fltVal;
        double dblVal;
        SHORT iVal;
        BYTE bVal;
    };
    VARIANT() : dblVal(0.0) {}
};

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// ---------------------------------------------------------------- last error
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DATA 13u
#define ERROR_NOT_SAME_DEVICE 17u
#define ERROR_SEEK 25u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_LOCK_VIOLATION 33u
#define ERROR_HANDLE_EOF 38u
#define ERROR_HANDLE_DISK_FULL 39u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_DISK_FULL 112u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_INVALID_NAME 123u
#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_PROC_NOT_FOUND 127u
#define ERROR_NEGATIVE_SEEK 131u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_BAD_EXE_FORMAT 193u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_BAD_FILE_TYPE 222u
#define ERROR_INVALID_FLAGS 1004u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_IO_DEVICE 1117u

DWORD GetLastError();
void SetLastError(DWORD error);

// ---------------------------------------------------------------- code pages
#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_MACCP 2u
#define CP_THREAD_ACP 3u
#define CP_UTF8 65001u

#define MB_PRECOMPOSED 0x00000001u
#define MB_COMPOSITE 0x00000002u
#define MB_USEGLYPHCHARS 0x00000004u
#define MB_ERR_INVALID_CHARS 0x00000008u

#define WC_DEFAULTCHAR 0x00000040u
#define WC_COMPOSITECHECK 0x00000200u
#define WC_NO_BEST_FIT_CHARS 0x00000400u
#define WC_ERR_INVALID_CHARS 0x00000080u

// The process's ANSI code page (936 unless a test changed it).
UINT GetACP();
// Counts and lengths are in wchar_t (one per character on Linux). A length of -1
// means a NUL-terminated input whose terminator is converted too; an output size
// of 0 asks for the size needed; a buffer too small gives 0 and
// ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int cbMultiByte, LPWSTR wide,
                        int cchWide);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int cchWide, LPSTR multiByte, int cbMultiByte,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
// TRUE when the byte starts a two-byte character of a double-byte code page.
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);

#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004u
#define LOCALE_IDEFAULTCODEPAGE 0x0000000Bu
#define LOCALE_RETURN_NUMBER 0x20000000u

// LOCALE_IDEFAULTANSICODEPAGE gives the ANSI code page as decimal text (with
// LOCALE_RETURN_NUMBER as a DWORD in the buffer). Returns the characters
// written including the terminator, the size needed when cchData is 0, or 0.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int cchData);
LCID GetUserDefaultLCID();

// ---------------------------------------------------------------- time
// Milliseconds since an arbitrary start; wraps around after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// ---------------------------------------------------------------- modules
// "name.dll" is looked up as "libname.so"; see the implementation for the search.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// The executable when module is null. Returns the length copied without the
// terminator; when the buffer is too small it is filled and terminated, the
// result is size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// ---------------------------------------------------------------- files and folders
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL DeleteFileW(LPCWSTR fileName);
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
DWORD GetFileAttributesW(LPCWSTR fileName);
BOOL SetCurrentDirectoryW(LPCWSTR pathName);
// The current folder with backslashes and no trailing one. Returns its length
// without terminator, or the size needed (terminator included) when the buffer
// is too small.
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
// Joins `more` to the MAX_PATH buffer `path` with one backslash. FALSE (buffer
// unchanged) when the result would not fit.
BOOL PathAppendW(LPWSTR path, LPCWSTR more);
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);

// ---------------------------------------------------------------- shell
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOW 5

// Both record the call and report success (a value above 32); they start a
// viewer only when the host has allowed it (see win/standin.h).
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCmd);
UINT WinExec(LPCSTR cmdLine, UINT showCmd);

// ---------------------------------------------------------------- drawing and the mouse
// Colours as 0x00BBGGRR; handles of drawing objects (afxcmn.h wraps them).
typedef DWORD COLORREF;
#define RGB(r, g, b) \
    static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                          (static_cast<DWORD>(static_cast<BYTE>(b)) << 16))
struct HDC__;
typedef HDC__* HDC;
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
typedef HGDIOBJ HBITMAP;

// Mouse tracking: TME_LEAVE asks for one mouse-leave notification of the
// window (the host's mouse-leave action answers it, see win/standin.h).
#define TME_LEAVE 0x00000002u
#define TME_CANCEL 0x80000000u
typedef struct tagTRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;
// FALSE for a null argument, a wrong cbSize or a null window.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack);
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack);

// ---------------------------------------------------------------- message box
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONERROR 0x00000010u
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Routed to the handler the host installs; without one the text goes to
// stderr and the answer is consent (IDOK, or IDYES for the yes/no kinds).
int MessageBoxW(HWND hwnd, LPCWSTR text, LPCWSTR caption, UINT type);

// ---------------------------------------------------------------- C runtime
// Decimal text to number: leading blanks skipped, parsing stops at the first
// character that does not fit, 0 when there is no number. _wtol and _wtoi
// saturate at the 32-bit range. _wtof always reads '.' as the decimal point.
LONG _wtol(const wchar_t* str);
int _wtoi(const wchar_t* str);
LONGLONG _wtoi64(const wchar_t* str);
double _wtof(const wchar_t* str);

typedef int64_t __time64_t;
__time64_t _time64(__time64_t* timer);
// Local time (tm_isdst -1 lets the time zone decide) to seconds since 1970.
// A null pointer or a date outside 1970-01-01 00:00:00 UTC .. 3000-12-31
// 23:59:59 gives -1 with errno EINVAL; the fields of *tm are normalised as
// mktime does.
__time64_t _mktime64(struct tm* tm);

// ---------------------------------------------------------------- generic names
// The system is built for wide characters: the unsuffixed names are the W forms.
inline int MessageBox(HWND hwnd, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(hwnd, text, caption, type);
}
inline HMODULE LoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }
inline DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size) {
    return GetModuleFileNameW(module, fileName, size);
}
inline BOOL CopyFile(LPCWSTR from, LPCWSTR to, BOOL failIfExists) { return CopyFileW(from, to, failIfExists); }
inline BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES sa) { return CreateDirectoryW(path, sa); }
inline BOOL DeleteFile(LPCWSTR path) { return DeleteFileW(path); }
inline BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags) { return MoveFileExW(from, to, flags); }
inline DWORD GetFileAttributes(LPCWSTR path) { return GetFileAttributesW(path); }
inline BOOL SetCurrentDirectory(LPCWSTR path) { return SetCurrentDirectoryW(path); }
inline DWORD GetCurrentDirectory(DWORD length, LPWSTR buffer) { return GetCurrentDirectoryW(length, buffer); }
inline BOOL PathAppend(LPWSTR path, LPCWSTR more) { return PathAppendW(path, more); }
inline HANDLE CreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                         DWORD flags, HANDLE tmpl) {
    return CreateFileW(name, access, share, sa, disposition, flags, tmpl);
}
inline HINSTANCE ShellExecute(HWND hwnd, LPCWSTR op, LPCWSTR file, LPCWSTR params, LPCWSTR dir, INT show) {
    return ShellExecuteW(hwnd, op, file, params, dir, show);
}
inline int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR data, int cchData) {
    return GetLocaleInfoW(locale, type, data, cchData);
}
inline LONG _ttol(const wchar_t* s) { return _wtol(s); }
inline int _ttoi(const wchar_t* s) { return _wtoi(s); }
inline double _tstof(const wchar_t* s) { return _wtof(s); }
