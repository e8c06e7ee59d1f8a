// CArchive: a buffered binary stream over a CFile that either stores or loads.
//
// Numbers are little-endian with their fixed widths and no padding: BYTE and
// char 1 byte, WORD and short 2, int, UINT (DWORD, LONG) and float 4,
// LONGLONG, ULONGLONG, long long and double 8 (on Linux long is LONGLONG, so
// it takes 8 bytes: store LONG or int for 4). The buffer size never changes
// the bytes. Loading a number past the end of the file throws
// CArchiveException(endOfFile); loading from a storing archive throws
// CArchiveException(writeOnly) and storing into a loading one
// CArchiveException(readOnly).
//
// Strings carry a length prefix. Narrow form (bytes of the ANSI code page): one
// byte n when n < 255; else 0xFF and n as 16 bits when n < 0xFFFE; else 0xFF,
// 0xFFFF and n as 32 bits when n < 0xFFFFFFFF; else 0xFF, 0xFFFF, 0xFFFFFFFF and
// n as 64 bits. Wide form (UTF-16LE): the marker 0xFF, 0xFFFE, then the same
// scheme counting UTF-16 units. A CString is stored in the wide form, a
// CStringA in the narrow one; loading accepts either. A length larger than
// the bytes left in the file throws endOfFile before anything is allocated.
#pragma once

#include <afxexc.h>
#include <afxfile.h>
#include <afxstr.h>

#include <bit>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little, "the archive stores the host's bytes as little-endian");

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // mode is store or load, optionally with bNoFlushOnDelete. bufSize below 1
    // gives the default 4096; buf, when given, is used as the buffer and must
    // hold bufSize bytes for the archive's lifetime. A storing archive without
    // a given buffer allocates at least 256 KiB, so that it writes in blocks. A null file throws
    // CInvalidArgException.
    CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Flushes a storing archive that was not closed (unless bNoFlushOnDelete),
    // swallowing errors: call Close to see them.
    ~CArchive();

    BOOL IsLoading() const noexcept { return m_loading ? TRUE : FALSE; }
    BOOL IsStoring() const noexcept { return m_loading ? FALSE : TRUE; }
    // Whoever takes the file may move it: the bytes left are asked of the
    // file again after that.
    CFile* GetFile() const noexcept {
        m_fileLeftKnown = false;
        return m_file;
    }

    // Flushes, then detaches from the file (which stays open).
    void Close();
    // Storing: writes the buffer to the file. Loading: moves the file back to
    // the first byte not yet consumed and empties the buffer.
    void Flush();
    // Detaches from the file without flushing; never throws.
    void Abort() noexcept;

    // Returns the bytes read, fewer at the end of the file (no exception).
    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count);
    // Loading: the bytes in the buffer plus the rest of the file. The rest of
    // the file is asked of the file once and then counted down as the
    // archive reads (a file being loaded does not change under it).
    ULONGLONG GetBytesLeft();

    void WriteStringLength(ULONGLONG length, BOOL unicode);
    // Returns the length and sets charSize to 1 (narrow) or 2 (wide).
    ULONGLONG ReadStringLength(UINT& charSize);

    CArchive& operator<<(BYTE v) { return Put(v); }
    CArchive& operator<<(char v) { return Put(v); }
    CArchive& operator<<(WORD v) { return Put(v); }
    CArchive& operator<<(short v) { return Put(v); }
    CArchive& operator<<(int v) { return Put(v); }
    CArchive& operator<<(unsigned int v) { return Put(v); }
    CArchive& operator<<(LONGLONG v) { return Put(v); }
    CArchive& operator<<(ULONGLONG v) { return Put(v); }
    CArchive& operator<<(long long v) { return Put(v); }
    CArchive& operator<<(unsigned long long v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    // No silent width for these: store BYTE, int or UTF-16 text explicitly.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(wchar_t) = delete;

    CArchive& operator>>(BYTE& v) { return Get(v); }
    CArchive& operator>>(char& v) { return Get(v); }
    CArchive& operator>>(WORD& v) { return Get(v); }
    CArchive& operator>>(short& v) { return Get(v); }
    CArchive& operator>>(int& v) { return Get(v); }
    CArchive& operator>>(unsigned int& v) { return Get(v); }
    CArchive& operator>>(LONGLONG& v) { return Get(v); }
    CArchive& operator>>(ULONGLONG& v) { return Get(v); }
    CArchive& operator>>(long long& v) { return Get(v); }
    CArchive& operator>>(unsigned long long& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(wchar_t&) = delete;

private:
    friend CArchive& operator>>(CArchive& ar, CString& s);
    friend CArchive& operator>>(CArchive& ar, CStringA& s);

    // The data of a string of n characters of charSize bytes, bounded by the
    // bytes left before anything is allocated.
    std::string ReadStringData(ULONGLONG n, UINT charSize);

    template <class T>
    CArchive& Put(T v) {
        if (static_cast<size_t>(m_lim - m_cur) >= sizeof v && !m_loading) {
            std::memcpy(m_cur, &v, sizeof v);
            m_cur += sizeof v;
        } else {
            Write(&v, sizeof v);
        }
        return *this;
    }
    template <class T>
    CArchive& Get(T& v) {
        if (static_cast<size_t>(m_lim - m_cur) >= sizeof v && m_loading) {
            std::memcpy(&v, m_cur, sizeof v);
            m_cur += sizeof v;
        } else {
            T tmp{};
            if (Read(&tmp, sizeof tmp) != sizeof tmp)
                ThrowCause(CArchiveException::endOfFile);
            v = tmp;
        }
        return *this;
    }
    [[noreturn]] void ThrowCause(int cause) const;
    void CheckUsable(bool wantLoading) const;
    void FillBuffer();

    CFile* m_file;
    bool m_loading;
    bool m_noFlushOnDelete;
    BYTE* m_buf = nullptr;
    bool m_ownBuffer = false;
    size_t m_size = 0;
    BYTE* m_cur = nullptr;  // next byte to consume or fill
    BYTE* m_lim = nullptr;  // loading: end of the data read; storing: end of the buffer
    // Loading: the bytes of the file beyond what the archive has read, while
    // m_fileLeftKnown.
    ULONGLONG m_fileLeft = 0;
    mutable bool m_fileLeftKnown = false;
    UINT ReadFromFile(BYTE* out, UINT count);
};

// Strings: CString in the wide form, CStringA (and const char*) in the narrow
// one. Loading a narrow string into CString converts it from the ANSI code
// page; bytes that the code page cannot convert load as the empty string.
CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator<<(CArchive& ar, const wchar_t* s);
CArchive& operator>>(CArchive& ar, CString& s);
CArchive& operator<<(CArchive& ar, const CStringA& s);
CArchive& operator<<(CArchive& ar, const char* s);
CArchive& operator>>(CArchive& ar, CStringA& s);
