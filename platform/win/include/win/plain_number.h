// The numbers of the finite-element text files (the model file, the older
// library's result file, the mesher's input and its result), read strictly:
// a field is taken only when it is a number from its first to its last
// byte, in the plain forms the writers produce, and nothing else: no blank,
// control character or NUL byte, no "inf", "nan" or hexadecimal form.
//
//   number   = [sign] mantissa [exponent]
//   sign     = "-" | "+"                       ("+" only where the form allows it)
//   mantissa = digit+ ["." digit*] | "." digit+
//   exponent = ("e" | "E") [sign] digit{1,3}   (only where the form allows it)
//   integer  = [sign] digit+
//
// An exponent of more than three digits lies beyond any double's range
// (1e-324 .. 1.8e308) whatever its mantissa, so it marks a damaged field
// ("0.e4828153" is no zero); a number that the double range does not hold
// (1e400, 1e-400) is out of range, not zero or infinite.
//
// Header-only, beside the run-time stand-in: the system, the mesher and the
// finite-element library all link it.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace plainnum {

// What a field may hold beyond "-", digits and a point.
enum Form : unsigned {
    kFixed = 0,         // [-]digits[.digits]: the mesher input's lengths
    kPlusSign = 1u,     // a leading "+"
    kExponent = 2u,     // an exponent
    kAnyForm = kPlusSign | kExponent,
};

enum class Scan {
    kNumber,      // read whole, the value set
    kNoNumber,    // not a number by the grammar
    kOutOfRange,  // a number by the grammar that the type does not hold
};

namespace detail {

constexpr bool Digit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits from p.
constexpr const char* Digits(const char* p, const char* end) {
    while (p != end && Digit(*p))
        ++p;
    return p;
}

// A sign at p, when the form allows it.
constexpr const char* Sign(const char* p, const char* end, unsigned forms) {
    if (p != end && (*p == '-' || (*p == '+' && (forms & kPlusSign))))
        ++p;
    return p;
}

}  // namespace detail

// True when `text` is a number by the grammar, whole.
constexpr bool IsNumber(std::string_view text, unsigned forms = kAnyForm) {
    const char* p = text.data();
    const char* const end = p + text.size();
    p = detail::Sign(p, end, forms);
    const char* q = detail::Digits(p, end);
    bool digits = q != p;
    if (q != end && *q == '.') {
        const char* r = detail::Digits(q + 1, end);
        digits = digits || r != q + 1;
        q = r;
    }
    if (!digits)
        return false;
    if (q != end && (*q == 'e' || *q == 'E') && (forms & kExponent)) {
        const char* e = q + 1;
        if (e != end && (*e == '-' || *e == '+'))
            ++e;
        const char* r = detail::Digits(e, end);
        if (r == e || r - e > 3)
            return false;
        q = r;
    }
    return q == end;
}

constexpr bool IsInteger(std::string_view text, unsigned forms = kAnyForm) {
    const char* const end = text.data() + text.size();
    const char* p = detail::Sign(text.data(), end, forms);
    const char* q = detail::Digits(p, end);
    return q != p && q == end;
}

// A number read whole by the grammar. The plain decimal form
// ([-]digits[.digits], fewer than 16 significant digits, at most 22
// decimals) is read directly: its digits as a whole number below 2^53 and
// the power of ten that divides it are exact doubles, so one division gives
// the correctly rounded value; every other form goes to from_chars. Either
// way the value is the double nearest the decimal written.
inline Scan Real(std::string_view text, double& value, unsigned forms = kAnyForm) {
    if (!IsNumber(text, forms))
        return Scan::kNoNumber;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kBelowExact = 900719925474098;  // times 10 plus a digit stays below 2^53
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int decimals = 0;
    bool point = false, plain = true;
    for (; p != end && plain; ++p) {
        if (detail::Digit(*p)) {
            plain = digits <= kBelowExact;
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            decimals += point ? 1 : 0;
        } else if (*p == '.') {
            point = true;
        } else {
            plain = false;  // an exponent
        }
    }
    if (plain && decimals <= 22) {
        const double v = static_cast<double>(digits) / kTens[decimals];
        value = negative ? -v : v;
        return Scan::kNumber;
    }
    double v = 0.0;
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && !std::isfinite(v)))
        return Scan::kOutOfRange;
    if (r.ec != std::errc() || r.ptr != end)
        return Scan::kNoNumber;
    value = v;
    return Scan::kNumber;
}

// An integer read whole by the grammar, within long long.
inline Scan Integer(std::string_view text, long long& value, unsigned forms = kAnyForm) {
    if (!IsInteger(text, forms))
        return Scan::kNoNumber;
    if (text.front() == '+')
        text.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return Scan::kOutOfRange;
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return Scan::kNoNumber;
    value = v;
    return Scan::kNumber;
}

// The same within int.
inline Scan Integer(std::string_view text, int& value, unsigned forms = kAnyForm) {
    long long v = 0;
    const Scan s = Integer(text, v, forms);
    if (s != Scan::kNumber)
        return s;
    if (v < -2147483647LL - 1 || v > 2147483647LL)
        return Scan::kOutOfRange;
    value = static_cast<int>(v);
    return Scan::kNumber;
}

}  // namespace plainnum
