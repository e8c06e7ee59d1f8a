// The printf engine behind CString::Format and CStringA::Format, with the
// Windows rules: in wide output %s, %c are wide and %S, %C narrow; in narrow
// output the other way round; h forces narrow, l and w wide. Each numeric
// conversion is rendered by snprintf in the "C" locale, with the integer read
// at the width its length prefix gives (none, l: 32 bits; h: 16; hh: 8; ll,
// I64, I, j, z, t: 64), as the variadic call would have read it.
//
// Differences from the C library that follow the Windows runtime: %p prints
// 16 upper-case hex digits; the 0 flag pads strings and characters with zeros.
// A conversion whose argument is missing or does not match it (an int for %f,
// a double for %d, a number for %s, a string for %d or %c, anything but an
// integer for a '*' field) is undefined behaviour in the variadic call; here
// it raises CInvalidArgException naming the conversion and the argument, in
// every build. %n is refused the same way: the Windows runtime disables it.
// Integers of any width serve %d, %x, %c and %p; a null pointer serves %s.
// An unknown conversion is copied as written and takes no argument.

#include <afxexc.h>
#include <afxstr.h>
#include <win/standin.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <string>
#include <vector>

namespace afx::detail {

namespace {

constexpr int kMaxField = 1000000;  // widths and precisions beyond this are clamped

enum class Len { None, hh, h, l, ll, L, I64, I32, I, j, z, t, w };

struct Field {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = -1;
    int precision = -1;
    Len len = Len::None;
    char conv = 0;
};

locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

int IntegerBits(Len len) {
    switch (len) {
        case Len::hh: return 8;
        case Len::h: return 16;
        case Len::ll: case Len::L: case Len::I64: case Len::I: case Len::j: case Len::z: case Len::t: return 64;
        default: return 32;
    }
}

long long AsSigned(unsigned long long bits, int width) {
    if (width >= 64)
        return static_cast<long long>(bits);
    const unsigned long long mask = (1ull << width) - 1;
    const unsigned long long v = bits & mask;
    const unsigned long long sign = 1ull << (width - 1);
    return (v & sign) ? static_cast<long long>(v) - static_cast<long long>(mask) - 1 : static_cast<long long>(v);
}

unsigned long long AsUnsigned(unsigned long long bits, int width) {
    return width >= 64 ? bits : bits & ((1ull << width) - 1);
}

// The C format of a numeric field, written into `f` (48 chars suffice).
void NumberFormat(const Field& s, const char* lengthModifier, char* f) {
    *f++ = '%';
    if (s.left) *f++ = '-';
    if (s.plus) *f++ = '+';
    if (s.space) *f++ = ' ';
    if (s.alt) *f++ = '#';
    if (s.zero) *f++ = '0';
    if (s.width >= 0) f = std::to_chars(f, f + 12, s.width).ptr;
    if (s.precision >= 0) {
        *f++ = '.';
        f = std::to_chars(f, f + 12, s.precision).ptr;
    }
    while (*lengthModifier)
        *f++ = *lengthModifier++;
    *f++ = s.conv;
    *f = '\0';
}

// Sets the "C" locale for the thread while it lives.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

// Appends ASCII text as characters of the output's type.
template <class Out>
void AppendAscii(Out& out, const char* begin, const char* end) {
    using Ch = typename Out::value_type;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(end - begin));
    Ch* dst = out.data() + at;
    while (begin != end)
        *dst++ = static_cast<Ch>(static_cast<unsigned char>(*begin++));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The value printed by snprintf in the "C" locale, appended to `out`.
template <class Out, class V>
void PrintNumber(const Field& s, const char* lengthModifier, V value, Out& out) {
    char format[48];
    NumberFormat(s, lengthModifier, format);
    const CLocaleScope c;
    char stack[128];
    int n = std::snprintf(stack, sizeof stack, format, value);
    const char* text = stack;
    std::vector<char> big;
    if (n >= 0 && static_cast<size_t>(n) >= sizeof stack) {
        big.resize(static_cast<size_t>(n) + 1);
        n = std::snprintf(big.data(), big.size(), format, value);
        text = big.data();
    }
    if (n > 0)
        AppendAscii(out, text, text + n);
}
#pragma GCC diagnostic pop

// A number's text right- or left-aligned in the field's width.
template <class Out>
void AppendAligned(const Field& s, const char* begin, const char* end, Out& out) {
    using Ch = typename Out::value_type;
    const size_t len = static_cast<size_t>(end - begin);
    const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
    const size_t fill = width > len ? width - len : 0;
    if (!s.left)
        out.append(fill, Ch(' '));
    AppendAscii(out, begin, end);
    if (s.left)
        out.append(fill, Ch(' '));
}

// Where ScaledFixed's text ends in its buffer: 2^40 has 13 digits, so sign,
// digits, point and 8 decimals take at most 23 characters.
constexpr std::ptrdiff_t kScaledFixedEnd = 40;

// The fixed form of a finite value with up to 8 decimals, the short way: y =
// |value| * 10^precision in double is within 2^-13 of the exact product while
// y < 2^40, so where y lies at least 2^-10 from a half-integer, the integer
// nearest y is the correctly rounded one of the exact product, and its digits
// are the text. Writes "[-]digits[.decimals]" into buf (at least 40 chars)
// from its end backwards and returns where the text starts (it ends at
// buf + 40); null for a value near a tie or out of range, which
// std::to_chars renders.
char* ScaledFixed(double value, int precision, char* buf) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (precision < 0 || precision > 8)
        return nullptr;
    const double y = std::fabs(value) * kPow10[precision];
    if (!(y < 1099511627776.0))  // 2^40
        return nullptr;
    // y is not negative: the conversion truncates to its floor.
    const auto whole = static_cast<std::uint64_t>(y);
    const double frac = y - static_cast<double>(whole);
    if (std::fabs(frac - 0.5) < 1.0 / 1024.0)
        return nullptr;
    std::uint64_t n = whole + (frac > 0.5 ? 1 : 0);
    // The digits from the right: the decimals, the point, the integer part,
    // the sign.
    char* d = buf + kScaledFixedEnd;
    for (int k = 0; k < precision; ++k) {
        *--d = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (precision > 0)
        *--d = '.';
    do {
        *--d = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (std::signbit(value))
        *--d = '-';
    return d;
}

// The report's common fields "%W.Pf" and "%-W.Pf" by std::to_chars: the
// same characters as printf in the "C" locale (the fixed form is the
// correctly rounded decimal of the binary value, ties to even, as glibc's
// printf gives under the default rounding mode) at a fraction of its cost.
// False for any other field, which printf renders.
template <class Out>
bool FastFixed(const Field& s, double value, Out& out) {
    if (s.conv != 'f' || s.plus || s.space || s.alt || s.zero || !std::isfinite(value))
        return false;
    const int precision = s.precision >= 0 ? s.precision : 6;
    if (precision > 40 || std::fabs(value) >= 1e17)
        return false;
    char buf[96];
    if (const char* begin = ScaledFixed(value, precision, buf)) {
        AppendAligned(s, begin, buf + kScaledFixedEnd, out);
        return true;
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    if (r.ec != std::errc())
        return false;
    AppendAligned(s, buf, r.ptr, out);
    return true;
}

// "%Wd" and "%-Wd" by std::to_chars.
template <class Out>
bool FastDecimal(const Field& s, long long value, Out& out) {
    if (s.plus || s.space || s.alt || s.zero || s.precision >= 0)
        return false;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    AppendAligned(s, buf, r.ptr, out);
    return true;
}

bool IsIntegerKind(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned;
}

// UTF-16 units of a wide character.
size_t Units(wchar_t c) { return static_cast<unsigned long>(c) > 0xFFFF ? 2 : 1; }

template <class Ch>
class Formatter {
public:
    Formatter(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    // Formats into `out` (emptied first, its capacity kept).
    Formatter(const FormatArg* args, size_t count, std::basic_string<Ch>&& out)
        : m_args(args), m_count(count), m_out(std::move(out)) {
        m_out.clear();
    }

    std::basic_string<Ch> Run(const Ch* p) {
        while (*p) {
            if (*p != Ch('%')) {
                const Ch* q = p;
                if constexpr (kWide) {
                    // The literal text up to the next conversion (a vectorised scan).
                    const Ch* percent = std::wcschr(p, L'%');
                    q = percent ? percent : p + std::wcslen(p);
                } else {
                    while (*q && *q != Ch('%'))
                        ++q;
                }
                m_out.append(p, static_cast<size_t>(q - p));
                p = q;
                continue;
            }
            p = Conversion(p);
        }
        return std::move(m_out);
    }

private:
    using Str = std::basic_string<Ch>;
    static constexpr bool kWide = sizeof(Ch) == sizeof(wchar_t);

    const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

    static const char* KindName(FormatArg::Kind k) {
        switch (k) {
            case FormatArg::Kind::Signed: return "a signed integer";
            case FormatArg::Kind::Unsigned: return "an unsigned integer";
            case FormatArg::Kind::Float: return "a floating-point number";
            case FormatArg::Kind::Wide: return "a wide string";
            case FormatArg::Kind::Narrow: return "a narrow string";
            case FormatArg::Kind::Pointer: return "a pointer";
            case FormatArg::Kind::Unusable: break;
        }
        return "a value of no printable type";
    }

    // The argument for a conversion, which must be there and be accepted.
    template <class Accept>
    const FormatArg& Take(char conv, const char* wanted, Accept accept) {
        const size_t index = m_next + 1;
        const FormatArg* a = Next();
        std::string why;
        if (!a)
            why = "is missing";
        else if (!accept(*a))
            why = std::string("is ") + KindName(a->kind);
        else
            return *a;
        std::string text = "Format: %";
        text += conv;
        text += " needs ";
        text += wanted;
        text += "; argument " + std::to_string(index) + " " + why + ".";
        throw CInvalidArgException(CString(text.c_str()));
    }

    static int Digits(const Ch*& p) {
        long long v = 0;
        while (*p >= Ch('0') && *p <= Ch('9')) {
            v = v * 10 + (*p - Ch('0'));
            if (v > kMaxField)
                v = kMaxField;
            ++p;
        }
        return static_cast<int>(v);
    }

    // A '*' field: an integer argument.
    bool StarField(int& value) {
        const FormatArg* a = &Take('*', "an integer width or precision", IsIntegerKind);
        long long v = AsSigned(a->bits, 32);
        if (v > kMaxField) v = kMaxField;
        if (v < -kMaxField) v = -kMaxField;
        value = static_cast<int>(v);
        return true;
    }

    const Ch* Conversion(const Ch* start) {
        const Ch* p = start + 1;
        Field s;
        for (;; ++p) {
            if (*p == Ch('-')) s.left = true;
            else if (*p == Ch('+')) s.plus = true;
            else if (*p == Ch(' ')) s.space = true;
            else if (*p == Ch('#')) s.alt = true;
            else if (*p == Ch('0')) s.zero = true;
            else break;
        }
        if (*p == Ch('*')) {
            ++p;
            int w = 0;
            if (StarField(w)) {
                if (w < 0) {
                    s.left = true;
                    w = -w;
                }
                s.width = w;
            }
        } else if (*p >= Ch('0') && *p <= Ch('9')) {
            s.width = Digits(p);
        }
        if (*p == Ch('.')) {
            ++p;
            if (*p == Ch('*')) {
                ++p;
                int pr = -1;
                if (StarField(pr) && pr >= 0)
                    s.precision = pr;
            } else {
                s.precision = Digits(p);
            }
        }
        if (*p == Ch('h')) {
            ++p;
            s.len = Len::h;
            if (*p == Ch('h')) {
                ++p;
                s.len = Len::hh;
            }
        } else if (*p == Ch('l')) {
            ++p;
            s.len = Len::l;
            if (*p == Ch('l')) {
                ++p;
                s.len = Len::ll;
            }
        } else if (*p == Ch('L')) {
            ++p;
            s.len = Len::L;
        } else if (*p == Ch('w')) {
            ++p;
            s.len = Len::w;
        } else if (*p == Ch('j')) {
            ++p;
            s.len = Len::j;
        } else if (*p == Ch('z')) {
            ++p;
            s.len = Len::z;
        } else if (*p == Ch('t')) {
            ++p;
            s.len = Len::t;
        } else if (*p == Ch('I')) {
            if (p[1] == Ch('6') && p[2] == Ch('4')) {
                p += 3;
                s.len = Len::I64;
            } else if (p[1] == Ch('3') && p[2] == Ch('2')) {
                p += 3;
                s.len = Len::I32;
            } else {
                ++p;
                s.len = Len::I;
            }
        }
        if (!*p) {
            // A conversion cut off by the end of the format is copied as written.
            m_out.append(start, static_cast<size_t>(p - start));
            return p;
        }
        const Ch c = *p++;
        s.conv = (c >= 0 && c < 0x80) ? static_cast<char>(c) : '\0';
        switch (s.conv) {
            case '%':
                m_out += Ch('%');
                break;
            case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
                Integer(s);
                break;
            case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
                Floating(s);
                break;
            case 'c': case 'C':
                Character(s);
                break;
            case 's': case 'S':
                String(s);
                break;
            case 'p':
                Pointer(s);
                break;
            case 'n':
                throw CInvalidArgException(CString(L"Format: %n is not supported."));
            default:
                m_out.append(start, static_cast<size_t>(p - start));
                break;
        }
        return p;
    }

    void Integer(const Field& s) {
        const FormatArg* a = &Take(s.conv, "an integer", IsIntegerKind);
        const int bits = IntegerBits(s.len);
        if (s.conv == 'd' || s.conv == 'i') {
            const long long v = AsSigned(a->bits, bits);
            if (!FastDecimal(s, v, m_out))
                PrintNumber(s, "ll", v, m_out);
        } else {
            PrintNumber(s, "ll", AsUnsigned(a->bits, bits), m_out);
        }
    }

    void Floating(const Field& s) {
        const FormatArg& a = Take(s.conv, "a floating-point number",
                                  [](const FormatArg& x) { return x.kind == FormatArg::Kind::Float; });
        if (!FastFixed(s, a.d, m_out))
            PrintNumber(s, "", a.d, m_out);
    }

    void Pointer(const Field& s) {
        const FormatArg* a = &Take('p', "a pointer", [](const FormatArg& x) {
            return x.kind == FormatArg::Kind::Pointer || IsIntegerKind(x);
        });
        unsigned long long v;
        if (a->kind == FormatArg::Kind::Pointer)
            v = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(a->p));
        else
            v = a->bits;
        Field hex;
        hex.conv = 'X';
        hex.zero = true;
        hex.width = 16;
        Pad(s, [&] { PrintNumber(hex, "ll", v, m_out); }, 16, false);
    }

    // Is the %c / %s of this field the narrow kind?
    bool NarrowKind(const Field& s) const {
        if (s.len == Len::h || s.len == Len::hh)
            return true;
        if (s.len == Len::l || s.len == Len::w)
            return false;
        const bool upper = s.conv == 'C' || s.conv == 'S';
        return kWide ? upper : !upper;
    }

    // Writes the body with the field's padding; `size` is the body's width.
    template <class Body>
    void Pad(const Field& s, Body body, size_t size, bool zeroAllowed = true) {
        const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
        const size_t fill = width > size ? width - size : 0;
        if (!s.left)
            m_out.append(fill, (s.zero && zeroAllowed) ? Ch('0') : Ch(' '));
        body();
        if (s.left)
            m_out.append(fill, Ch(' '));
    }

    void Character(const Field& s) {
        const FormatArg* a = &Take(s.conv, "a character", IsIntegerKind);
        Str text;
        if (NarrowKind(s)) {
            const char byte = static_cast<char>(a->bits & 0xFF);
            if (byte != '\0') {
                if constexpr (kWide)
                    text = win::FromAnsi(std::string_view(&byte, 1));
                else
                    text.assign(1, byte);
            }
        } else {
            const unsigned long long cp = a->bits & 0xFFFFFFFFull;
            if (cp != 0 && cp <= 0x10FFFF) {
                const wchar_t wc = static_cast<wchar_t>(cp);
                if constexpr (kWide)
                    text.assign(1, wc);
                else
                    text = win::ToAnsi(std::wstring_view(&wc, 1));
            }
        }
        Pad(s, [&] { m_out += text; }, Measure(text));
    }

    static size_t Measure(const Str& text) {
        if constexpr (kWide) {
            size_t n = 0;
            for (wchar_t c : text)
                n += Units(c);
            return n;
        } else {
            return text.size();
        }
    }

    // Cuts text to at most `limit` units (wide: UTF-16 units; narrow: bytes),
    // never inside a character.
    static void Truncate(Str& text, size_t limit) {
        size_t used = 0;
        size_t i = 0;
        while (i < text.size()) {
            size_t step;
            size_t units;
            if constexpr (kWide) {
                step = 1;
                units = Units(text[i]);
            } else {
                step = static_cast<size_t>(win::AnsiCharBytes(CP_THREAD_ACP, static_cast<unsigned char>(text[i])));
                if (i + step > text.size())
                    step = text.size() - i;
                units = step;
            }
            if (used + units > limit)
                break;
            used += units;
            i += step;
        }
        text.resize(i);
    }

    void String(const Field& s) {
        using K = FormatArg::Kind;
        const FormatArg* a = &Take(s.conv, "a string", [](const FormatArg& x) {
            return x.kind == K::Wide || x.kind == K::Narrow || (x.kind == K::Pointer && !x.p);
        });
        if constexpr (kWide) {
            // A wide string without width or precision is copied as it is.
            if (a->kind == K::Wide && a->ws && s.precision < 0 && s.width <= 0) {
                m_out.append(a->ws, a->len);
                return;
            }
        }
        Str text;
        static const char kNull[] = "(null)";
        if (a->kind == K::Wide) {
            if (!a->ws)
                text.assign(kNull, kNull + 6);
            else if constexpr (kWide)
                text.assign(a->ws, a->len);
            else
                text = win::ToAnsi(std::wstring_view(a->ws, a->len));
        } else if (a->kind == K::Narrow) {
            if (!a->ns)
                text.assign(kNull, kNull + 6);
            else if constexpr (kWide)
                text = win::FromAnsi(std::string_view(a->ns, a->len));
            else
                text.assign(a->ns, a->len);
        } else {
            text.assign(kNull, kNull + 6);  // a null pointer
        }
        if (s.precision >= 0)
            Truncate(text, static_cast<size_t>(s.precision));
        Pad(s, [&] { m_out += text; }, Measure(text));
    }

    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
    Str m_out;
};

}  // namespace

std::wstring FormatWide(const wchar_t* format, const FormatArg* args, size_t count) {
    if (!format)
        return std::wstring();
    return Formatter<wchar_t>(args, count).Run(format);
}

const std::wstring& FormatWideScratch(const wchar_t* format, const FormatArg* args, size_t count) {
    thread_local std::wstring scratch;
    if (!format) {
        scratch.clear();
        return scratch;
    }
    scratch = Formatter<wchar_t>(args, count, std::move(scratch)).Run(format);
    return scratch;
}

std::string FormatNarrow(const char* format, const FormatArg* args, size_t count) {
    if (!format)
        return std::string();
    return Formatter<char>(args, count).Run(format);
}

}  // namespace afx::detail
