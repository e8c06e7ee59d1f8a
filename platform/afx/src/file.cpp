// CFile over a POSIX file descriptor.

#include <afxfile.h>
#include <win/standin.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The absolute, normalised form of a path, as the system writes paths.
CString FullPath(LPCWSTR name) {
    std::error_code ec;
    // The overload with an error code does not throw; if it fails, the name is used as given.
    fs::path p = fs::absolute(win::ToFsPath(name), ec);
    if (ec)
        return CString(name);
    // Normalising works on the text alone, so "/tmp/a/../b.txt" becomes "/tmp/b.txt" without
    // following symbolic links.
    return CString(win::FromFsPath(p.lexically_normal()));
}

// The Windows error for an open that failed with errno `err`.
DWORD OpenError(int err, const fs::path& p) {
    // ENOENT covers both a missing file and a missing folder, so the parent decides. An empty
    // parent means the current folder, which leaves the file as the missing part.
    if (err == ENOENT) {
        std::error_code ec;
        const fs::path parent = p.parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec))
            return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    return win::ErrorFromErrno(err);
}

// Returns the index just after the last slash or backslash: 5 for "/tmp/a.txt", and 0 when there
// is none, so that the whole text is the name.
size_t LastSeparator(const CString& path) {
    const std::wstring_view v(path.GetString(), static_cast<size_t>(path.GetLength()));
    const size_t i = v.find_last_of(L"\\/");
    return i == std::wstring_view::npos ? 0 : i + 1;
}

}  // namespace

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() { Detach(); }

// Ignores errors from close, since the destructor uses it and must not throw. The descriptor and
// the handle are reset together.
void CFile::Detach() noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_hFile = hFileNull;
}

// Closes the current file first, so even a failed Open leaves the earlier file closed. The members
// are set only after the type check, share lock and truncation have all succeeded; until then each
// failing path closes the new descriptor itself.
BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
    Detach();
    // Records a failure both in the optional exception object and as the last error; nothing is
    // thrown here.
    auto fail = [&](DWORD code, int cause) {
        if (error) {
            error->m_cause = cause;
            error->m_lOsError = static_cast<LONG>(code);
            error->m_strFileName = fileName;
        }
        SetLastError(code);
        return FALSE;
    };
    if (!fileName || !*fileName)
        return fail(ERROR_INVALID_NAME, CFileException::badPath);

    // The two lowest bits hold the access mode, and the value 3 is none of the three modes.
    const UINT access = openFlags & 0x3u;
    if (access == 0x3u)
        return fail(ERROR_INVALID_PARAMETER, CFileException::genericException);
    // A file is emptied only when modeCreate is given without modeNoTruncate.
    const bool create = (openFlags & modeCreate) != 0;
    const bool truncate = create && !(openFlags & modeNoTruncate);
    int oflags = O_CLOEXEC;
    if (access == modeWrite)
        oflags |= truncate ? O_RDWR : O_WRONLY;
    else if (access == modeReadWrite || truncate)
        oflags |= O_RDWR;  // (a truncating read-only open needs write access to empty the file)
    else
        oflags |= O_RDONLY;
    if (create)
        oflags |= O_CREAT;
    // The truncation waits until the share check has passed. The open does
    // not wait (a FIFO without a writer would block it): the descriptor's own
    // type decides, and only a regular file is taken, as a file of the
    // platform is one; a folder is refused as access denied, a device, FIFO
    // or socket as a file of the wrong type.
    const fs::path path = win::ToFsPath(fileName);
    int fd;
    do {
        fd = ::open(path.c_str(), oflags | O_NONBLOCK | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENXIO is what a non-blocking open for writing gives for a FIFO without a reader, so it
        // is reported as a wrong file type and not as a missing file.
        const DWORD code = errno == ENXIO ? ERROR_BAD_FILE_TYPE : OpenError(errno, path);
        return fail(code, CFileException::OsErrorToException(static_cast<LONG>(code)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat failed, st is still all zero, so this is false and the wrong-type error is
        // used.
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return fail(folder ? ERROR_ACCESS_DENIED : ERROR_BAD_FILE_TYPE, CFileException::accessDenied);
    }
    // Non-blocking mode was needed only for the open itself.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    bool denyRead = false;
    bool denyWrite = false;
    switch (openFlags & 0x70u) {
        case shareDenyNone: break;
        case shareDenyWrite: denyWrite = true; break;
        case shareDenyRead: denyRead = true; break;
        default: denyRead = denyWrite = true; break;  // shareExclusive, shareCompat
    }
    if (!win::ApplyShareLock(fd, access != modeRead, denyRead, denyWrite)) {
        ::close(fd);
        return fail(ERROR_SHARING_VIOLATION, CFileException::sharingViolation);
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        // The error is saved first because close may change errno.
        const DWORD code = win::ErrorFromErrno(errno);
        ::close(fd);
        return fail(code, CFileException::OsErrorToException(static_cast<LONG>(code)));
    }
    m_fd = fd;
    m_hFile = win::HandleFromFd(fd);
    m_strFileName = FullPath(fileName);
    return TRUE;
}

void CFile::ThrowError(int cause, LONG osError) const { throw CFileException(cause, osError, m_strFileName); }

// Goes from errno to the Windows code and from there to the cause, so the exception carries both.
void CFile::ThrowErrno(int err) const {
    const DWORD code = win::ErrorFromErrno(err);
    ThrowError(CFileException::OsErrorToException(static_cast<LONG>(code)), static_cast<LONG>(code));
}

void CFile::CheckOpen() const {
    if (m_fd < 0)
        ThrowError(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE));
}

// Keeps reading until the count is met or the file ends, so a smaller result means end of file.
// With 10 bytes left and a count of 16, the first read gives 10, the next gives 0, and 10 is
// returned.
UINT CFile::Read(void* buf, UINT count) {
    CheckOpen();
    if (count == 0)
        return 0;
    if (!buf)
        throw CInvalidArgException();
    auto* out = static_cast<char*>(buf);
    size_t done = 0;
    while (done < count) {
        const ssize_t r = ::read(m_fd, out + done, count - done);
        if (r < 0) {
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (r == 0)
            break;
        done += static_cast<size_t>(r);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* buf, UINT count) {
    CheckOpen();
    if (count == 0)
        return;
    if (!buf)
        throw CInvalidArgException();
    const auto* in = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < count) {
        // The system may take fewer bytes than asked, so the loop continues with the rest. If a
        // later round fails, the bytes written before it stay in the file.
        const ssize_t r = ::write(m_fd, in + done, count - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EBADF)  // opened for reading only
                ThrowError(CFileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED));
            ThrowErrno(errno);
        }
        done += static_cast<size_t>(r);
    }
}

// Turns each origin into an absolute position first: from the end of a 100-byte file, offset -10
// gives 90. Positions beyond the end are accepted, negative ones are not.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    CheckOpen();
    LONGLONG base;
    switch (from) {
        case begin: base = 0; break;
        // The qualified call takes this class's own version even if a derived class overrides it.
        case current: base = static_cast<LONGLONG>(CFile::GetPosition()); break;
        case end: base = static_cast<LONGLONG>(CFile::GetLength()); break;
        default: throw CInvalidArgException();
    }
    LONGLONG target;
    // The sum is checked for overflow, since a wrapped result could pass as a valid position.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        ThrowError(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK));
    const off_t r = ::lseek(m_fd, static_cast<off_t>(target), SEEK_SET);
    if (r < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
    CheckOpen();
    // Moving by zero from the current position reports it without changing it.
    const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(r);
}

// Leaves the file position where it is, even if that is now past the end; a longer length is
// filled with zero bytes.
void CFile::SetLength(ULONGLONG newLength) {
    CheckOpen();
    // Larger values would turn negative in the signed off_t.
    if (newLength > static_cast<ULONGLONG>(LLONG_MAX))
        throw CInvalidArgException();
    if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0)
        ThrowErrno(errno);
}

// Does nothing on a closed file, unlike the reading and writing methods, which throw.
void CFile::Flush() {
    if (m_fd < 0)
        return;
    // EINVAL and EROFS mean that the descriptor does not support syncing, which is not treated as
    // a failure.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close() {
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Reset before the close, so that the object counts as closed even if an error is thrown, and
    // the destructor does not close the same number again.
    m_fd = -1;
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

// Closes like Close, but without reporting an error.
void CFile::Abort() { Detach(); }

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const { return m_strFileName.Mid(static_cast<int>(LastSeparator(m_strFileName))); }

CString CFile::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    // A dot at index 0 does not start an extension: ".profile" stays whole, while "a.tar.gz"
    // becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

// Changes only the stored name, which the getters and error messages use; the open descriptor
// still refers to the same file.
void CFile::SetFilePath(LPCWSTR newName) {
    if (!newName)
        throw CInvalidArgException();
    m_strFileName = newName;
}

void CFile::Remove(LPCWSTR fileName) {
    if (!fileName)
        throw CInvalidArgException();
    if (!DeleteFileW(fileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

void CFile::Rename(LPCWSTR oldName, LPCWSTR newName) {
    if (!oldName || !newName)
        throw CInvalidArgException();
    // The zero flags do not ask for an existing target to be replaced. An error is reported under
    // the old name.
    if (!MoveFileExW(oldName, newName, 0))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}
