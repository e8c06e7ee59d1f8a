// Damaged copies of a file's text for the readers' tests, the same on every
// run (a fixed seed): cuts at any byte and single bytes replaced, and the
// numbers' grammar written out again on its own (a regular expression, the
// value by strtod), so that what a reader takes can be checked against what
// a clean reading of the same text by the grammar gives.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A NUL or another control byte (line ends included).
inline bool IsControlByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// The grammar: [sign] (digits [. digits] | . digits) [exponent of 1 to 3
// digits]; `plus` allows a leading "+", `exponent` an exponent.
inline bool GrammarNumber(std::string_view s, bool plus = true, bool exponent = true) {
    static const std::regex any(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]{1,3})?)");
    static const std::regex fixed(R"(-?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
    if (!plus && !s.empty() && s.front() == '+')
        return false;
    return std::regex_match(s.begin(), s.end(), exponent ? any : fixed);
}

inline bool GrammarInteger(std::string_view s, bool plus = true) {
    static const std::regex re(R"([+-]?[0-9]+)");
    if (!plus && !s.empty() && s.front() == '+')
        return false;
    return std::regex_match(s.begin(), s.end(), re);
}

// A number of the grammar as strtod reads it: false for no number of the
// grammar or one that a double does not hold.
inline bool GrammarValue(std::string_view s, double& v, bool plus = true, bool exponent = true) {
    if (!GrammarNumber(s, plus, exponent))
        return false;
    const std::string text(s);
    errno = 0;
    v = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(v);
}

inline bool GrammarInt(std::string_view s, long long& v, bool plus = true) {
    if (!GrammarInteger(s, plus) || s.size() > 12)
        return false;
    v = std::strtoll(std::string(s).c_str(), nullptr, 10);
    return true;
}

// One damaged copy: the text cut at `at`, or its byte at `at` replaced.
struct Damaged {
    std::string text;
    bool cut = false;
    std::size_t at = 0;
    char to = 0;  // the byte put in (a replacement)
};

// `cuts` cuts and `flips` replacements of single bytes of `text`, from a
// fixed seed. A replacement puts in a control byte (NUL, tab, vertical tab,
// CR, ...) one time in four, a digit one time in three, a sign, point,
// exponent letter, blank or comma one time in six, any other byte else;
// never the byte that is there.
inline std::vector<Damaged> DamagedCopies(const std::string& text, int cuts, int flips, std::uint32_t seed = 20240611u) {
    std::uint64_t state = seed;
    auto next = [&state](std::uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((state >> 33) % n);
    };
    std::vector<Damaged> out;
    for (int i = 0; i < cuts; ++i) {
        Damaged d;
        d.cut = true;
        d.at = next(static_cast<std::uint32_t>(text.size()));
        d.text = text.substr(0, d.at);
        out.push_back(std::move(d));
    }
    static const char kSigns[] = "+-.eE ,";
    for (int i = 0; i < flips;) {
        Damaged d;
        d.at = next(static_cast<std::uint32_t>(text.size()));
        const std::uint32_t kind = next(12);
        if (kind < 3) {
            const std::uint32_t c = next(33);
            d.to = static_cast<char>(c == 32 ? 0x7f : c);
        } else if (kind < 7) {
            d.to = static_cast<char>('0' + next(10));
        } else if (kind < 9) {
            d.to = kSigns[next(sizeof kSigns - 1)];
        } else {
            d.to = static_cast<char>(next(256));
        }
        if (d.to == text[d.at])
            continue;
        d.text = text;
        d.text[d.at] = d.to;
        out.push_back(std::move(d));
        ++i;
    }
    return out;
}

// The lines of a text as the readers split them: at LF, a CR before the LF
// dropped (when `cr`); the piece after the last LF is a line when it is not
// empty (its last CR dropped too when `lastCr`).
inline std::vector<std::string_view> SplitLines(std::string_view text, bool lastCr, bool cr = true) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            std::string_view last = text.substr(pos);
            if (lastCr && last.back() == '\r')
                last.remove_suffix(1);
            lines.push_back(last);
            break;
        }
        std::string_view line = text.substr(pos, nl - pos);
        if (cr && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        pos = nl + 1;
    }
    return lines;
}

// The pieces of `s` between separators `sep` (empty pieces kept).
inline std::vector<std::string_view> SplitAt(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = s.find(sep, pos);
        out.push_back(s.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos));
        if (at == std::string_view::npos)
            return out;
        pos = at + 1;
    }
}

}  // namespace testsupport
