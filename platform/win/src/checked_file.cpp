// Files written to their last byte or not at all (win::CheckedFile).

#include <win/standin.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win {

namespace {

// Bytes gathered before they go to the system in one write.
constexpr size_t kBufferBytes = size_t{64} << 10;

}  // namespace

CheckedFile::~CheckedFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CheckedFile::Fail(int err) {
    if (m_error == 0)
        m_error = err != 0 ? err : EIO;
    return false;
}

bool CheckedFile::Open(const std::filesystem::path& file) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_error = 0;
    m_written = 0;
    m_buffer.clear();
    m_fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_fd >= 0 || Fail(errno);
}

bool CheckedFile::Drain() {
    size_t done = 0;
    while (done < m_buffer.size()) {
        const ssize_t r = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        if (r == 0)
            return Fail(ENOSPC);
        done += static_cast<size_t>(r);
        m_written += static_cast<std::uint64_t>(r);
    }
    m_buffer.clear();
    return true;
}

bool CheckedFile::Write(const void* data, size_t size) {
    if (m_fd < 0)
        return Fail(EBADF);
    if (m_error != 0)
        return false;
    m_buffer.append(static_cast<const char*>(data), size);
    return m_buffer.size() < kBufferBytes || Drain();
}

bool CheckedFile::Finish() {
    if (m_fd < 0)
        return Fail(EBADF);
    bool ok = m_error == 0 && Drain();
    struct stat st {};
    if (ok && ::fstat(m_fd, &st) != 0)
        ok = Fail(errno);
    if (ok && static_cast<std::uint64_t>(st.st_size) != m_written)
        ok = Fail(EIO);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR && ok)
        ok = Fail(errno);
    return ok;
}

std::string CheckedFile::Why() const { return m_error != 0 ? std::strerror(m_error) : std::string(); }

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* why) {
    CheckedFile out;
    const bool ok = out.Open(file) && out.Write(bytes) && out.Finish();
    if (!ok && why)
        *why = out.Why();
    return ok;
}

}  // namespace win
