#include "kivelt/qtFeaText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// The longest fixed form of a double: 309 integer digits, sign, point.
constexpr std::size_t kFixedIntegerRoom = 320;
// "-d.dddddde-ddd" and the longest "%g" form.
constexpr std::size_t kSciRoom = 32;

}  // namespace

qtFeaText::qtFeaText(CStdioFile* file) : m_file(file) { m_buf.resize(64 * 1024); }

char* qtFeaText::Room(std::size_t n) {
    if (m_size + n > m_buf.size())
        m_buf.resize(std::max(m_buf.size() * 2, m_size + n));
    return m_buf.data() + m_size;
}

qtFeaText& qtFeaText::Put(std::string_view text) {
    char* at = Room(text.size());
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    m_size += text.size();
    return *this;
}

qtFeaText& qtFeaText::Put(char c) {
    *Room(1) = c;
    ++m_size;
    return *this;
}

void qtFeaText::EndAt(std::to_chars_result r, const char* form) {
    if (r.ec != std::errc())
        throw std::length_error(std::string("qtFeaText::") + form + ": no room for the number");
    m_size = static_cast<std::size_t>(r.ptr - m_buf.data());
}

qtFeaText& qtFeaText::Int(long long value) {
    char* at = Room(24);
    EndAt(std::to_chars(at, at + 24, value), "Int");
    return *this;
}

qtFeaText& qtFeaText::Fixed(double value, int precision) {
    if (precision < 0)
        precision = 0;
    const std::size_t room = kFixedIntegerRoom + static_cast<std::size_t>(precision);
    char* at = Room(room);
    EndAt(std::to_chars(at, at + room, value, std::chars_format::fixed, precision), "Fixed");
    return *this;
}

qtFeaText& qtFeaText::General(double value) {
    char* at = Room(kSciRoom);
    // printf's "%g" is "%.6g".
    EndAt(std::to_chars(at, at + kSciRoom, value, std::chars_format::general, 6), "General");
    return *this;
}

qtFeaText& qtFeaText::Sci(double value) {
    char* at = Room(kSciRoom);
    // printf's "%E" is "%.6e" in capitals: the exponent mark and the
    // non-finite words ("INF", "NAN") alike.
    EndAt(std::to_chars(at, at + kSciRoom, value, std::chars_format::scientific, 6), "Sci");
    for (char* c = at; c != m_buf.data() + m_size; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
    return *this;
}

CString qtFeaText::Wide() const {
    std::wstring w(m_buf.data(), m_buf.data() + m_size);
    return CString(w.c_str());
}

void qtFeaText::Flush() {
    if (m_size == 0 || !m_file)
        return;
    const std::size_t size = m_size;
    // Emptied first: a file that throws does not get the same bytes again.
    m_size = 0;
    m_file->Write(m_buf.data(), static_cast<UINT>(size));
}
