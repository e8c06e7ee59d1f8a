// What the host program, the other stand-ins and the tests need of the win
// stand-in beyond the Windows API itself: settings, hooks and conversions.
// System code never includes this header.
#pragma once

#include <windows.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- settings and hooks
// Sets the process's ANSI code page (CP_ACP and CP_THREAD_ACP follow it).
// Returns false, leaving the setting alone, for a code page iconv cannot convert.
bool winSetAnsiCodePage(UINT codePage);

// Replaces the clock behind GetTickCount/GetTickCount64; an empty function
// restores the real (monotonic) clock.
void winSetTickCountSource(std::function<DWORD()> source);

// Receives every MessageBoxW (and so every AfxMessageBox); returns the button
// (IDOK, IDYES, ...). An empty function restores the default: print to stderr,
// answer with consent.
using WinMessageBoxHandler = std::function<int(std::wstring_view text, std::wstring_view caption, UINT type)>;
void winSetMessageBoxHandler(WinMessageBoxHandler handler);

// One ShellExecuteW or WinExec call, as recorded.
struct WinShellCall {
    bool viaWinExec = false;   // WinExec (command holds its line) or ShellExecuteW
    std::wstring operation;    // ShellExecuteW: verb, empty for null
    std::wstring file;         // ShellExecuteW: file, folder or program
    std::wstring parameters;   // ShellExecuteW: parameters
    std::wstring directory;    // ShellExecuteW: working folder
    std::wstring command;      // WinExec: command line, converted from the ANSI code page
    int show = 0;              // show command
    bool launched = false;     // a viewer was started
};
std::vector<WinShellCall> winShellCalls();
void winClearShellCalls();
// Off by default (and in tests): shell calls are only recorded. When on, an
// "open" of a file or folder (also "notepad FILE") starts `xdg-open FILE`
// without a shell and without waiting.
void winAllowShellLaunch(bool allow);

// Mouse tracking (TrackMouseEvent with TME_LEAVE): whether the window asked
// for a mouse-leave notification; taking it clears the request (one
// notification per request, as on Windows).
bool winIsMouseLeaveTracked(HWND window);
bool winTakeMouseLeaveRequest(HWND window);
void winClearMouseTracking();

// The loader's message for the last failed LoadLibraryW or GetProcAddress of
// this thread (the dlerror text).
std::string winLastLoaderError();

namespace win {

// Wide text to the code page; a character the code page cannot hold becomes '?'
// and sets *lossy.
std::string ToAnsi(std::wstring_view text, UINT codePage = CP_THREAD_ACP, bool* lossy = nullptr);
// ToAnsi appending to `out` (which keeps its capacity from call to call).
void AppendAnsi(std::wstring_view text, std::string& out, UINT codePage = CP_THREAD_ACP, bool* lossy = nullptr);
// Code-page bytes to wide text; invalid bytes become U+FFFD and clear *ok.
std::wstring FromAnsi(std::string_view bytes, UINT codePage = CP_THREAD_ACP, bool* ok = nullptr);

// A path as the system writes it (backslashes, wide) to a file-system path
// (slashes, UTF-8 names), and back.
std::filesystem::path ToFsPath(std::wstring_view path);
std::wstring FromFsPath(const std::filesystem::path& path);

// UTF-16 with surrogate pairs. A lone surrogate passes through unchanged both
// ways, so any UTF-16 data survives a round trip.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

// A file the user made read-only (no write permission for its owner, or none
// for this process). Such a file is never replaced by a save: a rename onto
// it would drop its mode, so writers refuse it instead. False for a file
// that does not exist.
bool IsReadOnlyFile(const std::filesystem::path& file);

// ---------------------------------------------------------------- files the system reads
// The one check of every file read whole (the building model, the design
// parameters, the module state and the hashes of the files it belongs to, a
// script): the file is opened without waiting (a FIFO without a writer does
// not block) and read only when the descriptor is a regular file of at most
// `maxBytes`, a bound fitting its kind. A folder, a device (a link to
// /dev/zero, say), a FIFO or a socket is refused unread. False with a
// message that names the file and says why in `error` ("FILE: is a FIFO
// (named pipe), not the design-parameter file; it is not read"); `what`
// names the kind of file ("the model file").
bool ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, const char* what, std::string& text,
                     std::string& error);
// Its check on a file already opened (fstat of the descriptor): empty when it
// is a regular file of at most `maxBytes`, else the message.
std::string NotARegularFile(const std::filesystem::path& file, const struct stat& st, std::uintmax_t maxBytes,
                            const char* what);

// Why no file can be written into the folder of `file` (a save writes a
// file beside it and renames it into place): "the folder F cannot be written
// (Permission denied)"; empty when it can. A writer says this before it
// calls the file read-only: a folder that takes no file refuses a save
// whatever the file's own mode is.
std::string FolderNotWritable(const std::filesystem::path& file);

// The Windows error code for an errno value.
DWORD ErrorFromErrno(int err);

// A file written to its last byte or not at all. Every write is checked to
// its end, and Finish pushes out what is buffered, checks that the file
// holds exactly the bytes given and closes it, checking the close too: a
// disk that fills up part-way (ENOSPC, EDQUOT, EFBIG past a file-size
// limit) or a close that fails is an error, never a short file taken for a
// whole one. The writers write the temporary file that they rename over
// the old one with it, so that a failed write keeps the old file.
class CheckedFile {
public:
    CheckedFile() = default;
    // A file not finished is closed unchecked (the caller removes it).
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Creates the file or empties it (mode 0666 less the umask).
    bool Open(const std::filesystem::path& file);
    bool Write(const void* data, size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, checks the size and closes; false on any failure.
    bool Finish();
    // errno of the first failure (0 without one; EIO for a file that came
    // out shorter or longer than written without an error of its own).
    int Error() const { return m_error; }
    // Its text ("No space left on device", "File too large").
    std::string Why() const;
    std::uint64_t Written() const { return m_written + m_buffer.size(); }

private:
    bool Fail(int err);
    bool Drain();

    int m_fd = -1;
    int m_error = 0;
    std::uint64_t m_written = 0;  // bytes handed to the system
    std::string m_buffer;
};

// Writes `bytes` as the whole of `file` through a CheckedFile. On failure
// returns false with the cause's text in *why; the file may be left partly
// written (a temporary that the caller removes).
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* why = nullptr);

// Bytes of the character that starts with `lead` in the code page: 2 for a
// lead byte of a double-byte code page, 1..4 in UTF-8, otherwise 1.
int AnsiCharBytes(UINT codePage, unsigned char lead);

// File handles are file descriptors in disguise.
HANDLE HandleFromFd(int fd);
int FdFromHandle(HANDLE handle);  // -1 for a handle that is no file descriptor

// The locks that stand for the Windows share modes, on an open descriptor:
// a holder that denies reading holds an exclusive flock, one that denies only
// writing a shared flock. An opener with write access conflicts with either;
// any opener conflicts with an exclusive holder. Returns false (errno
// EWOULDBLOCK) on a conflict; never blocks.
bool ApplyShareLock(int fd, bool writeAccess, bool denyRead, bool denyWrite);

}  // namespace win
