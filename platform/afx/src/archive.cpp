// CArchive.

#include <afxarch.h>
#include <win/standin.h>

#include <algorithm>
#include <climits>

namespace {
constexpr size_t kMinStoreBuffer = 256u * 1024u;
}

CArchive::CArchive(CFile* file, UINT mode, int bufSize, void* buf)
    : m_file(file), m_loading((mode & load) != 0), m_noFlushOnDelete((mode & bNoFlushOnDelete) != 0) {
    if (!file)
        throw CInvalidArgException();
    // Zero or a negative size means 4096. For a storing archive that allocates its own buffer this
    // is then raised to 262144, while a request for 1000000 stays as it is.
    m_size = bufSize > 0 ? static_cast<size_t>(bufSize) : 4096u;
    // A storing archive with a buffer of its own writes the file in blocks of
    // at least kMinStoreBuffer bytes: a few large writes instead of many
    // small ones. The bytes written are the same.
    if (!buf && !m_loading)
        m_size = std::max(m_size, kMinStoreBuffer);
    if (buf) {
        // The caller keeps ownership: the memory must hold m_size bytes and outlive the archive's
        // use of it.
        m_buf = static_cast<BYTE*>(buf);
    } else {
        m_buf = new BYTE[m_size];
        m_ownBuffer = true;
    }
    m_cur = m_buf;
    // m_lim has two meanings. When loading it ends the bytes read ahead, so the buffer starts
    // empty; when storing it ends the free space, so the buffer starts with all of it available.
    m_lim = m_loading ? m_buf : m_buf + m_size;
}

CArchive::~CArchive() {
    // After Close or Abort m_file is null, so nothing is flushed a second time.
    if (m_file && !m_noFlushOnDelete) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report it; Close does.
        }
    }
    m_file = nullptr;
    if (m_ownBuffer)
        delete[] m_buf;
}

void CArchive::ThrowCause(int cause) const {
    // Once the archive has let go of its file there is no path to report, and the exception
    // carries the cause alone.
    if (m_file) {
        const CString path = m_file->GetFilePath();
        throw CArchiveException(cause, path);
    }
    throw CArchiveException(cause);
}

void CArchive::CheckUsable(bool wantLoading) const {
    // Tested first, since ThrowCause and the callers go on to use m_file. The two causes below
    // name what the archive is, not what was tried: reading from a storing archive gives
    // writeOnly.
    if (!m_file)
        ThrowCause(CArchiveException::genericException);
    if (wantLoading && !m_loading)
        ThrowCause(CArchiveException::writeOnly);
    if (!wantLoading && m_loading)
        ThrowCause(CArchiveException::readOnly);
}

void CArchive::Close() {
    // Has to come before Abort, which forgets both the file and the buffered bytes. If it throws,
    // the file stays attached.
    Flush();
    Abort();
}

void CArchive::Abort() noexcept {
    m_file = nullptr;
    m_cur = m_buf;
    m_lim = m_buf;
}

void CArchive::Flush() {
    if (!m_file)
        return;
    if (m_loading) {
        // Give back what was read ahead, so that the file stands where the archive does.
        const size_t unread = static_cast<size_t>(m_lim - m_cur);
        m_cur = m_lim = m_buf;
        // The seek below changes how much of the file is left, so GetBytesLeft must measure again.
        // With 4096 bytes read ahead and 100 consumed, the file moves back by 3996.
        m_fileLeftKnown = false;
        if (unread > 0)
            m_file->Seek(-static_cast<LONGLONG>(unread), CFile::current);
        return;
    }
    const size_t pending = static_cast<size_t>(m_cur - m_buf);
    if (pending > 0) {
        m_file->Write(m_buf, static_cast<UINT>(pending));
        // Reached only if Write did not throw; after a failure the pending bytes are still in the
        // buffer.
        m_cur = m_buf;
    }
}

UINT CArchive::ReadFromFile(BYTE* out, UINT count) {
    const UINT got = m_file->Read(out, count);
    // Keeps the cached remainder in step with the file position. The minimum stops it from
    // wrapping below zero when the file has grown since it was measured.
    if (m_fileLeftKnown)
        m_fileLeft -= std::min<ULONGLONG>(got, m_fileLeft);
    return got;
}

void CArchive::FillBuffer() {
    // Emptied before the read, so an exception leaves no stale bytes to be taken for data.
    m_cur = m_lim = m_buf;
    m_lim = m_buf + ReadFromFile(m_buf, static_cast<UINT>(std::min<size_t>(m_size, UINT_MAX)));
}

UINT CArchive::Read(void* buf, UINT count) {
    CheckUsable(true);
    if (count == 0)
        return 0;
    if (!buf)
        throw CInvalidArgException();
    auto* out = static_cast<BYTE*>(buf);
    // Bytes already read ahead come first. With a 4096-byte buffer holding 100, a request for 5000
    // copies 100 and reads 4900 directly; a request for 1000 copies 100, refills, and copies 900.
    size_t done = std::min(static_cast<size_t>(m_lim - m_cur), static_cast<size_t>(count));
    std::memcpy(out, m_cur, done);
    m_cur += done;
    size_t remaining = count - done;
    if (remaining >= m_size) {
        // Straight into the caller's memory; the buffer is empty now.
        done += ReadFromFile(out + done, static_cast<UINT>(remaining));
        return static_cast<UINT>(done);
    }
    while (remaining > 0) {
        FillBuffer();
        const size_t take = std::min(static_cast<size_t>(m_lim - m_cur), remaining);
        // An empty refill means the end of the file. The short count is returned without an
        // exception, so the caller has to compare it with what was asked.
        if (take == 0)
            break;
        std::memcpy(out + done, m_cur, take);
        m_cur += take;
        done += take;
        remaining -= take;
    }
    return static_cast<UINT>(done);
}

void CArchive::Write(const void* buf, UINT count) {
    CheckUsable(false);
    if (count == 0)
        return;
    if (!buf)
        throw CInvalidArgException();
    const auto* in = static_cast<const BYTE*>(buf);
    const size_t space = static_cast<size_t>(m_lim - m_cur);
    if (count <= space) {
        std::memcpy(m_cur, in, count);
        m_cur += count;
        return;
    }
    // Tops up the buffer first, so that a full block goes out and the bytes keep their order. With
    // 262000 of 262144 bytes used, a write of 1000 puts 144 here, flushes, and leaves 856 at the
    // start of the buffer.
    std::memcpy(m_cur, in, space);
    m_cur += space;
    Flush();
    const size_t remaining = count - space;
    // Writing past the buffer is correct only because Flush has just emptied it.
    if (remaining >= m_size) {
        m_file->Write(in + space, static_cast<UINT>(remaining));
        return;
    }
    std::memcpy(m_cur, in + space, remaining);
    m_cur += remaining;
}

ULONGLONG CArchive::GetBytesLeft() {
    CheckUsable(true);
    if (!m_fileLeftKnown) {
        const ULONGLONG length = m_file->GetLength();
        const ULONGLONG position = m_file->GetPosition();
        // A position beyond the end counts as nothing left instead of wrapping to a huge number.
        m_fileLeft = length > position ? length - position : 0;
        m_fileLeftKnown = true;
    }
    return static_cast<ULONGLONG>(m_lim - m_cur) + m_fileLeft;
}

void CArchive::WriteStringLength(ULONGLONG length, BOOL unicode) {
    // The marker goes in front and the length then follows in the ordinary scheme: 300 wide units
    // become 0xFF, 0xFFFE, 0xFF, 0x012C.
    if (unicode)
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
        return;
    }
    *this << static_cast<BYTE>(0xFF);
    // 0xFFFE is excluded because it is the wide marker, and 0xFFFF because it announces a longer
    // field. A length of 65534 is therefore written as 0xFF, 0xFFFF and a DWORD.
    if (length < 0xFFFE) {
        *this << static_cast<WORD>(length);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (length < 0xFFFFFFFFull) {
        *this << static_cast<DWORD>(length);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFFu) << static_cast<ULONGLONG>(length);
}

ULONGLONG CArchive::ReadStringLength(UINT& charSize) {
    charSize = 1;
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    *this >> w;
    if (w == 0xFFFE) {
        // The wide-string marker; the length follows in the same scheme.
        charSize = 2;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
        // A marker may occur once; a second one is rejected as damaged data.
        if (w == 0xFFFE)
            ThrowCause(CArchiveException::badIndex);
    }
    if (w < 0xFFFF)
        return w;
    DWORD d = 0;
    *this >> d;
    if (d < 0xFFFFFFFFu)
        return d;
    ULONGLONG q = 0;
    *this >> q;
    return q;
}

std::string CArchive::ReadStringData(ULONGLONG n, UINT charSize) {
    if (n == 0)
        return std::string();
    const ULONGLONG buffered = static_cast<ULONGLONG>(m_lim - m_cur);
    // Only a string longer than the buffered bytes needs the file's size.
    if (n > buffered / charSize && n > GetBytesLeft() / charSize)
        ThrowCause(CArchiveException::endOfFile);
    // Cannot overflow, because the check above divided the available bytes instead of multiplying
    // n: a damaged n of 2^63 with two-byte characters would wrap to 0. The check also stops a
    // false length before memory is allocated for it.
    const ULONGLONG bytes = n * charSize;
    std::string data(static_cast<size_t>(bytes), '\0');
    size_t done = 0;
    while (done < data.size()) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(data.size() - done, 0x40000000u));
        const UINT got = Read(data.data() + done, chunk);
        done += got;
        // The file delivered less than its measured length promised.
        if (got < chunk)
            ThrowCause(CArchiveException::endOfFile);
    }
    return data;
}

namespace {

std::wstring WideFromData(const std::string& data) {
    std::u16string units(data.size() / 2, u'\0');
    std::memcpy(units.data(), data.data(), units.size() * 2);  // UTF-16LE on a little-endian host
    return win::FromUtf16(units);
}

void WriteWide(CArchive& ar, std::wstring_view text) {
    const std::u16string units = win::ToUtf16(text);
    // Counts UTF-16 units, not wchar_t elements: where wchar_t has 32 bits, a character beyond
    // U+FFFF is one element but two units.
    ar.WriteStringLength(units.size(), TRUE);
    const size_t bytes = units.size() * 2;
    for (size_t done = 0; done < bytes;) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(bytes - done, 0x40000000u));
        ar.Write(reinterpret_cast<const char*>(units.data()) + done, chunk);
        done += chunk;
    }
}

void WriteNarrow(CArchive& ar, std::string_view bytes) {
    ar.WriteStringLength(bytes.size(), FALSE);
    for (size_t done = 0; done < bytes.size();) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(bytes.size() - done, 0x40000000u));
        ar.Write(bytes.data() + done, chunk);
        done += chunk;
    }
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CString& s) {
    // The stored length is used rather than a terminator, so embedded null characters are written
    // too.
    WriteWide(ar, std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())));
    return ar;
}

CArchive& operator<<(CArchive& ar, const wchar_t* s) {
    // A null pointer is written as an empty string, and a reader cannot tell the two apart.
    WriteWide(ar, s ? std::wstring_view(s) : std::wstring_view());
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringA& s) {
    WriteNarrow(ar, std::string_view(s.GetString(), static_cast<size_t>(s.GetLength())));
    return ar;
}

CArchive& operator<<(CArchive& ar, const char* s) {
    WriteNarrow(ar, s ? std::string_view(s) : std::string_view());
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
    UINT charSize = 1;
    const ULONGLONG n = ar.ReadStringLength(charSize);
    const std::string data = ar.ReadStringData(n, charSize);
    // The data decides the width, so a string stored narrow can be read into a CString and a wide
    // one into a CStringA.
    if (charSize == 2) {
        s = CString(WideFromData(data));
        return ar;
    }
    bool ok = true;
    std::wstring wide = win::FromAnsi(data, CP_THREAD_ACP, &ok);
    // Bytes that cannot be converted give an empty string, not an exception. The archive already
    // stands behind them, so the next read is still in place.
    if (ok)
        s = CString(std::move(wide));
    else
        s.Empty();
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringA& s) {
    UINT charSize = 1;
    const ULONGLONG n = ar.ReadStringLength(charSize);
    std::string data = ar.ReadStringData(n, charSize);
    if (charSize == 2)
        s = CStringA(win::ToAnsi(WideFromData(data)));
    else
        s = CStringA(std::move(data));
    return ar;
}
