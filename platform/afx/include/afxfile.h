// Files: CFile (binary, unbuffered), CStdioFile (buffered, with a text mode that
// writes "\n" as CR LF) and CFileFind.
//
// Paths are the system's wide strings with backslashes; they are turned into
// file-system paths at this boundary. The share modes are kept among the
// opens of this library with flock: shareExclusive and shareDenyRead hold an
// exclusive lock, shareDenyWrite a shared one, and an open for writing
// conflicts with either; shareCompat counts as shareExclusive, as on Windows.
// A conflicting open fails with sharingViolation at once (it never waits).
#pragma once

#include <afxexc.h>
#include <afxobj.h>
#include <afxstr.h>

#include <string>
#include <vector>

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,    // CStdioFile only; CFile is always binary
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    // m_hFile is hFileNull while no file is open (see also IsOpen()).
    static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;
    HANDLE m_hFile = hFileNull;

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(LPCWSTR fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file, ignoring errors.
    ~CFile() override;

    // modeCreate creates the file, and empties it unless modeNoTruncate is
    // given. On failure returns FALSE and, when error is given, fills its cause
    // (fileNotFound, badPath, accessDenied, sharingViolation, ...), its Windows
    // error code and the file name.
    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Returns the bytes read, fewer only at the end of the file.
    virtual UINT Read(void* buf, UINT count);
    // Writes everything or throws CFileException (diskFull, accessDenied, ...).
    virtual void Write(const void* buf, UINT count);
    // Returns the new position. A position before the start throws
    // CFileException(badSeek) and leaves the position where it was; an unknown
    // origin throws CInvalidArgException.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG newLength);
    // Makes the written data durable (fsync).
    virtual void Flush();
    // Closes the file; does nothing when none is open. Throws CFileException
    // when the system reports an error on closing.
    virtual void Close();
    // Closes the file ignoring errors.
    virtual void Abort();

    bool IsOpen() const noexcept { return m_fd >= 0; }

    // The full path (absolute, backslashes) given to Open or SetFilePath.
    virtual CString GetFilePath() const;
    // The last component of the path, and the same without its extension.
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    // Sets the path that GetFilePath reports; null throws CInvalidArgException.
    virtual void SetFilePath(LPCWSTR newName);

    // Both throw CFileException on failure. Rename does not replace an
    // existing file.
    static void Remove(LPCWSTR fileName);
    static void Rename(LPCWSTR oldName, LPCWSTR newName);

protected:
    // The descriptor behind the file, -1 while none is open.
    int FileDescriptor() const noexcept { return m_fd; }
    [[noreturn]] void ThrowError(int cause, LONG osError) const;
    [[noreturn]] void ThrowErrno(int err) const;
    void CheckOpen() const;

private:
    void Detach() noexcept;

    int m_fd = -1;
    CString m_strFileName;
};

class CStdioFile : public CFile {
public:
    CStdioFile();
    // Opens the file or throws CFileException.
    CStdioFile(LPCWSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    // typeText gives text mode; without it the file is binary.
    BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    // In text mode Read turns "\r\n" into "\n" and Write "\n" into "\r\n";
    // positions stay byte positions in the file.
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG newLength) override;
    // Writes out the buffered data (without fsync).
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Converts to the ANSI code page and writes through Write (so text mode
    // writes CR LF). Null throws CInvalidArgException.
    virtual void WriteString(LPCWSTR text);
    // Reads one line without its line end ("\n" or "\r\n"), converted from the
    // ANSI code page. FALSE at the end of the file with nothing read.
    virtual BOOL ReadString(CString& line);
    // Reads at most maxChars - 1 characters, up to and including "\n"; null at
    // the end of the file with nothing read.
    LPWSTR ReadString(LPWSTR buf, UINT maxChars);

    bool IsTextMode() const noexcept { return m_text; }

private:
    enum class State { Idle, Reading, Writing };

    void FlushWrite() const;
    void DropReadAhead() const;
    void Settle() const;
    // Makes at least `need` unread bytes available unless the file ends first;
    // returns how many are available.
    size_t Fill(size_t need);
    size_t ReadRaw(char* out, size_t n);
    void ResetBuffer() const noexcept;

    bool m_text = false;
    mutable State m_state = State::Idle;
    mutable std::vector<char> m_buf;
    mutable size_t m_pos = 0;  // Reading: next unread byte
    mutable size_t m_end = 0;  // Reading: end of the bytes read ahead; Writing: pending bytes
};

class CFileFind : public CObject {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    ~CFileFind() override = default;

    // Looks for files matching the pattern (default "*.*"): the wildcards * and
    // ? are allowed in the last component and match without regard to case. A
    // path ending in a backslash finds the folder itself when it exists.
    // Returns TRUE when something matched; call FindNextFile before reading
    // the first match.
    virtual BOOL FindFile(LPCWSTR name = nullptr, DWORD unused = 0);
    // Moves to the next match; FALSE when that match is the last one.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    // The folder of the matches (absolute, backslashes, no trailing one).
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    struct Entry {
        std::wstring name;
        bool directory = false;
        ULONGLONG size = 0;
    };
    const Entry* Current() const;

    std::wstring m_root;
    std::vector<Entry> m_entries;
    long long m_current = -1;
};
