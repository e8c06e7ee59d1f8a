// CStdioFile: CFile with a read-ahead / write-behind buffer and a text mode.
// The buffer is either read ahead (Reading) or holds bytes not yet written
// (Writing); every operation that moves or measures the file settles it first,
// so positions are always byte positions in the file.

#include <afxfile.h>
#include <win/standin.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Reports are written in blocks of some 100 KB: a buffer of this size takes a
// block in one or two writes.
constexpr size_t kBufferSize = 256 * 1024;

// The buffer of the last file destroyed on this thread, kept for the next
// file opened here: a fresh buffer is cleared and taken from the system
// page by page, and each thread of the reports opens several files.
std::vector<char>& SpareBuffer() {
    // Being thread-local, the spare needs no lock.
    thread_local std::vector<char> spare;
    return spare;
}
}

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCWSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile() {
    if (IsOpen()) {
        try {
            // Pending bytes must go out here, since the base class destructor knows nothing of
            // this buffer.
            FlushWrite();
        } catch (...) {
            // A destructor cannot report it; Close does.
        }
    }
    ResetBuffer();
    // Only one full-size buffer is kept per thread; if a spare is already there, this one is freed
    // with the object.
    if (m_buf.size() >= kBufferSize && SpareBuffer().empty())
        SpareBuffer().swap(m_buf);
}

// Forgets the buffered bytes without writing them or moving the file, so callers settle the buffer
// first or accept the loss.
void CStdioFile::ResetBuffer() const noexcept {
    m_state = State::Idle;
    m_pos = 0;
    m_end = 0;
}

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
    if (IsOpen()) {
        try {
            FlushWrite();
        } catch (...) {
        }
    }
    ResetBuffer();
    if (!CFile::Open(fileName, openFlags, error))
        return FALSE;
    m_text = (openFlags & typeText) != 0;
    // The buffer is taken only once the file is open. A reused one still holds old bytes, but
    // m_end is 0, so none of them are read.
    if (m_buf.size() < kBufferSize) {
        if (SpareBuffer().size() >= kBufferSize)
            m_buf.swap(SpareBuffer());
        else
            m_buf.resize(kBufferSize);
    }
    return TRUE;
}

void CStdioFile::FlushWrite() const {
    if (m_state != State::Writing)
        return;
    const size_t n = m_end;
    // The count is saved and the buffer reset before the write. If the write throws, the state is
    // already Idle and a later flush, such as the destructor's, does not send the same bytes
    // again.
    ResetBuffer();
    if (n > 0)
        const_cast<CStdioFile*>(this)->CFile::Write(m_buf.data(), static_cast<UINT>(n));
}

void CStdioFile::DropReadAhead() const {
    if (m_state != State::Reading)
        return;
    const size_t unread = m_end - m_pos;
    ResetBuffer();
    // Moves the file back over what was read but not consumed: with 100 bytes read ahead and 30
    // used, it seeks by -70 to byte 30.
    if (unread > 0)
        const_cast<CStdioFile*>(this)->CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

void CStdioFile::Settle() const {
    FlushWrite();
    DropReadAhead();
}

// Tries to have `need` bytes unread in the buffer with at most one read, and returns how many
// there are: fewer than `need` when the read brings too little, 0 when nothing is left. Unread
// bytes may move to the front, so pointers into m_buf and old values of m_pos do not survive a
// call.
size_t CStdioFile::Fill(size_t need) {
    CheckOpen();
    FlushWrite();
    m_state = State::Reading;
    size_t avail = m_end - m_pos;
    if (avail >= need)
        return avail;
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, avail);
        m_pos = 0;
        m_end = avail;
    }
    m_end += CFile::Read(m_buf.data() + m_end, static_cast<UINT>(m_buf.size() - m_end));
    return m_end - m_pos;
}

size_t CStdioFile::ReadRaw(char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        size_t avail = m_end - m_pos;
        // While Writing, m_end counts pending output, which must not be handed out as input.
        if (m_state != State::Reading)
            avail = 0;
        if (avail == 0) {
            if (n - done >= m_buf.size()) {
                // A large read goes straight into the caller's buffer.
                CheckOpen();
                // Nothing unread is buffered at this point, so going round the buffer skips no
                // bytes.
                FlushWrite();
                ResetBuffer();
                m_state = State::Reading;
                done += CFile::Read(out + done, static_cast<UINT>(n - done));
                break;
            }
            if (Fill(1) == 0)
                break;
            continue;
        }
        const size_t take = std::min(avail, n - done);
        std::memcpy(out + done, m_buf.data() + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}

UINT CStdioFile::Read(void* buf, UINT count) {
    CheckOpen();
    if (count == 0)
        return 0;
    if (!buf)
        throw CInvalidArgException();
    auto* out = static_cast<char*>(buf);
    if (!m_text)
        return static_cast<UINT>(ReadRaw(out, count));
    size_t done = 0;
    while (done < count) {
        if (Fill(1) == 0)
            break;
        if (m_buf[m_pos] == '\r') {
            // A CR may be the last byte buffered, so a second one is requested before deciding. CR
            // LF becomes one LF; a CR followed by anything else, or by the end of the file, is
            // kept.
            if (Fill(2) >= 2 && m_buf[m_pos + 1] == '\n') {
                out[done++] = '\n';
                m_pos += 2;
            } else {
                out[done++] = '\r';
                ++m_pos;
            }
            continue;
        }
        const char* src = m_buf.data() + m_pos;
        size_t take = std::min(m_end - m_pos, static_cast<size_t>(count) - done);
        // Copies the run up to the next CR. The current byte is not a CR, so at least one byte is
        // taken and the loop advances.
        if (const void* cr = std::memchr(src, '\r', take))
            take = static_cast<size_t>(static_cast<const char*>(cr) - src);
        std::memcpy(out + done, src, take);
        m_pos += take;
        done += take;
    }
    return static_cast<UINT>(done);
}

void CStdioFile::Write(const void* buf, UINT count) {
    CheckOpen();
    if (count == 0)
        return;
    if (!buf)
        throw CInvalidArgException();
    DropReadAhead();
    m_state = State::Writing;
    const auto* in = static_cast<const char*>(buf);
    const size_t size = m_buf.size();
    if (!m_text) {
        // With 200 KB pending, a write of 100 KB does not fit in 256 KB: the pending bytes go out
        // first and the new ones are buffered. A block as large as the buffer is then written
        // directly, after the older bytes, which keeps the order.
        if (m_end + count > size) {
            FlushWrite();
            m_state = State::Writing;
            if (count >= size) {
                CFile::Write(in, count);
                return;
            }
        }
        std::memcpy(m_buf.data() + m_end, in, count);
        m_end += count;
        return;
    }
    size_t i = 0;
    while (i < count) {
        // Room for two bytes, since one LF is stored as CR LF; it also ensures that a plain run
        // below can take at least one byte.
        if (m_end + 2 > size) {
            FlushWrite();
            m_state = State::Writing;
        }
        if (in[i] == '\n') {
            m_buf[m_end++] = '\r';
            m_buf[m_end++] = '\n';
            ++i;
            continue;
        }
        size_t take = std::min(static_cast<size_t>(count) - i, size - m_end);
        if (const void* nl = std::memchr(in + i, '\n', take))
            take = static_cast<size_t>(static_cast<const char*>(nl) - (in + i));
        std::memcpy(m_buf.data() + m_end, in + i, take);
        m_end += take;
        i += take;
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    CheckOpen();
    // Without this, a seek relative to the current position would start from the end of the
    // read-ahead, and pending bytes would land at the new place.
    Settle();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetLength() const {
    const ULONGLONG length = CFile::GetLength();
    // Pending bytes may overwrite or extend the file. In a file of 100 bytes at position 40, 20
    // pending bytes leave the length at 100, while 80 make it 120.
    if (m_state == State::Writing)
        return std::max(length, CFile::GetPosition() + m_end);
    return length;
}

ULONGLONG CStdioFile::GetPosition() const {
    const ULONGLONG raw = CFile::GetPosition();
    if (m_state == State::Reading)
        return raw - (m_end - m_pos);
    if (m_state == State::Writing)
        return raw + m_end;
    return raw;
}

void CStdioFile::SetLength(ULONGLONG newLength) {
    CheckOpen();
    // Pending bytes are written first, so that the new length applies to them too.
    Settle();
    CFile::SetLength(newLength);
}

void CStdioFile::Flush() {
    if (IsOpen())
        FlushWrite();
}

void CStdioFile::Close() {
    if (!IsOpen())
        return;
    try {
        FlushWrite();
    } catch (...) {
        // A failed flush still releases the file before the error reaches the caller.
        ResetBuffer();
        CFile::Abort();
        throw;
    }
    ResetBuffer();
    CFile::Close();
}

void CStdioFile::Abort() {
    // Pending output is dropped on purpose, unlike in Close.
    ResetBuffer();
    CFile::Abort();
}

// Adds no line end of its own; an LF in the text becomes CR LF only through Write in text mode.
void CStdioFile::WriteString(LPCWSTR text) {
    if (!text)
        throw CInvalidArgException();
    // One buffer per thread keeps its capacity: no allocation per line.
    thread_local std::string bytes;
    bytes.clear();
    win::AppendAnsi(text, bytes, CP_ACP);
    if (!bytes.empty())
        Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CStdioFile::ReadString(CString& line) {
    CheckOpen();
    std::string bytes;
    bool any = false;
    // A line may span several fills, so its bytes are gathered first and converted once, which
    // keeps a multi-byte character split between two fills whole.
    for (;;) {
        if (Fill(1) == 0)
            break;
        any = true;
        const char* src = m_buf.data() + m_pos;
        const size_t avail = m_end - m_pos;
        const void* nl = std::memchr(src, '\n', avail);
        const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - src) + 1 : avail;
        bytes.append(src, take);
        m_pos += take;
        if (nl)
            break;
    }
    if (!any)
        return FALSE;
    // The line end is removed in binary mode too, as the buffer is read directly. An empty line
    // gives TRUE and an empty string; a last line without LF is returned as it stands.
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.pop_back();
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
    }
    line = CString(win::FromAnsi(bytes, CP_ACP));
    return TRUE;
}

LPWSTR CStdioFile::ReadString(LPWSTR buf, UINT maxChars) {
    CheckOpen();
    if (!buf)
        throw CInvalidArgException();
    if (maxChars == 0)
        return nullptr;
    std::string bytes;
    bool any = false;
    UINT chars = 0;
    // Keeps one place for the terminator. Unlike the CString form, this one leaves the LF in the
    // result.
    while (chars + 1 < maxChars) {
        char c = 0;
        if (CStdioFile::Read(&c, 1) == 0)
            break;
        any = true;
        bytes += c;
        ++chars;
        if (c == '\n')
            break;
        // The rest of a multi-byte character; a line end never belongs to one.
        for (int extra = win::AnsiCharBytes(CP_ACP, static_cast<unsigned char>(c)) - 1; extra > 0; --extra) {
            if (Fill(1) == 0 || m_buf[m_pos] == '\n' || m_buf[m_pos] == '\r')
                break;
            bytes += m_buf[m_pos++];
        }
    }
    // With maxChars 1 nothing is read and the result is an empty string, not null.
    if (!any && maxChars > 1)
        return nullptr;
    std::wstring wide = win::FromAnsi(bytes, CP_ACP);
    // The loop counted characters, not converted units, so the text is cut to fit the caller's
    // buffer.
    if (wide.size() > maxChars - 1)
        wide.resize(maxChars - 1);
    std::wmemcpy(buf, wide.data(), wide.size());
    buf[wide.size()] = L'\0';
    return buf;
}
