#include <afx.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

template <class... A>
std::wstring F(const wchar_t* format, const A&... args) {
    CString s;
    s.Format(format, args...);
    return std::wstring(s.GetString());
}

template <class... A>
std::string FA(const char* format, const A&... args) {
    CStringA s;
    s.Format(format, args...);
    return std::string(s.GetString());
}

struct Row {
    std::wstring got;
    std::wstring want;
};

void Check(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

enum Side { kLeft = 1, kRight = 2 };

TEST(Format, IntegersAsTheReportsUseThem) {
    Check({
        {F(L"%d", -42), L"-42"},
        {F(L"%2d", 7), L" 7"},
        {F(L"%3d", 1234), L"1234"},
        {F(L"%4d", 12), L"  12"},
        {F(L"%10d", 123456), L"    123456"},
        {F(L"%12d", -5), L"          -5"},
        {F(L"%+d % d %05d %-5d|", 3, 3, 42, 42), L"+3  3 00042 42   |"},
        {F(L"%*d|%-*d|%*d|", 4, 7, 3, 7, -3, 7), L"   7|7  |7  |"},
        {F(L"%x %X %o %#x", 255, 255, 8, 255), L"ff FF 10 0xff"},
        {F(L"%d %u", kRight, static_cast<unsigned char>(200)), L"2 200"},
        {F(L"%d", true), L"1"},
    });
}

TEST(Format, IntegerWidthFollowsTheLengthPrefix) {
    // What a variadic call reads: 32 bits without a prefix (and with l), 64 with ll or I64.
    Check({
        {F(L"%x", -1), L"ffffffff"},
        {F(L"%u", -1), L"4294967295"},
        {F(L"%d", 4294967295u), L"-1"},
        {F(L"%ld", 5L), L"5"},
        {F(L"%lld|%I64d|%I64u", int64_t{1} << 40, -(int64_t{1} << 40), uint64_t{18446744073709551615u}),
         L"1099511627776|-1099511627776|18446744073709551615"},
        {F(L"%zu", size_t{7}), L"7"},
        {F(L"%hd %hhu", 70000, 300), L"4464 44"},
    });
}

TEST(Format, FloatingPointAsTheReportsUseIt) {
    Check({
        {F(L"%.1f", 3.14159), L"3.1"},
        {F(L"%.2f", 3.14159), L"3.14"},
        {F(L"%0.2f", 2.0), L"2.00"},
        {F(L"%0.3f", 1.0 / 3.0), L"0.333"},
        {F(L"%6.2f", 3.14159), L"  3.14"},
        {F(L"%10.2f", -1234.5678), L"  -1234.57"},
        {F(L"%12.4f", 0.5), L"      0.5000"},
        {F(L"%11.2f%%", 87.456), L"      87.46%"},
        {F(L"%14.2f", 1.0e6), L"    1000000.00"},
        {F(L"%10.f|%5.0f", 2.6, 12.4), L"         3|   12"},
        {F(L"%g %g %g", 0.0001, 1e-5, 123456789.0), L"0.0001 1e-05 1.23457e+08"},
        {F(L"%E|%e", 1234.5, -0.00125), L"1.234500E+03|-1.250000e-03"},
        {F(L"%.*f", 3, 2.0), L"2.000"},
        {F(L"%.3f(s)", 1.5f), L"1.500(s)"},  // a float is promoted, as in the variadic call
    });
}

TEST(Format, WideStringsCountUtf16Units) {
    Check({
        {F(L"%s", L"abc"), L"abc"},
        {F(L"%4s", L"横墙"), L"  横墙"},
        {F(L"%-6s|", L"横墙"), L"横墙    |"},
        {F(L"%8s", L"Wall"), L"    Wall"},
        {F(L"%14s", L"砌体"), L"            砌体"},
        {F(L"%-6s|%6s", L"ab", L"cd"), L"ab    |    cd"},
        {F(L"%4s|", L"\U0001F600"), L"  \U0001F600|"},   // a non-BMP character counts 2
        {F(L"%.3s|", L"\U0001F600\U0001F600"), L"\U0001F600|"},  // a pair is never split
        {F(L"%.1s", L"横墙"), L"横"},
        {F(L"%ls %ws", L"l", L"w"), L"l w"},
    });
}

TEST(Format, NarrowAndObjectArguments) {
    const CString wall(L"横墙");
    Check({
        {F(L"%S", "\xC6\xF6\xCC\xE5"), L"砌体"},     // narrow, from code page 936
        {F(L"%hs|%4S|", "ab", "\xC7\xBD"), L"ab|   墙|"},
        {F(L"[%s]", wall), L"[横墙]"},
        {F(L"[%6s]", wall), L"[    横墙]"},
        {F(L"%s=%d", std::wstring(L"n"), 3), L"n=3"},
        {F(L"%s", std::string("\xC7\xBD")), L"墙"},    // the argument's own type decides
        {F(L"%s", CStringA("ab")), L"ab"},
        {F(L"%c%C%lc", L'墙', 'A', L'体'), L"墙A体"},
        {F(L"%3c|%-3c|", L'x', L'y'), L"  x|y  |"},
        {F(L"%p", reinterpret_cast<void*>(0x1234)), L"0000000000001234"},
        {F(L"%%|%d%%", 5), L"%|5%"},
    });
    CString self(L"a");
    self.Format(L"%s%s", self, self);
    EXPECT_EQ(self, L"aa");
    self.AppendFormat(L"-%03d", 7);
    EXPECT_EQ(self, L"aa-007");
}

TEST(Format, NullStringsUnknownConversionsAndWidths) {
    Check({
        {F(L"%s|%S", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)), L"(null)|(null)"},
        {F(L"%s", nullptr), L"(null)"},
        {F(L"%y|%d", 5), L"%y|5"},       // an unknown conversion is copied, and takes no argument
        {F(L"%d%", 5), L"5%"},
        {F(L"%d|%u|%x", 2u, -1, 'a'), L"2|4294967295|61"},  // any integer serves any integer conversion
    });
    EXPECT_EQ(F(L"%99999999999d", 1).size(), 1000000u);  // absurd widths are clamped
    CString s;
    s.Format(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

// Passing the wrong type to a printf conversion is undefined behaviour on the
// real platform (an int read as a double prints garbage); here it is an error.
TEST(Format, MismatchedOrMissingArgumentsRaise) {
    const struct {
        const char* what;
        std::function<void()> call;
        const wchar_t* message;  // part of the exception's message
    } cases[] = {
        {"int for %f", [] { F(L"%.2f", 5); }, L"%f needs a floating-point number; argument 1 is a signed integer"},
        {"unsigned for %g", [] { F(L"%d %g", 1, 7u); }, L"argument 2 is an unsigned integer"},
        {"double for %d", [] { F(L"%d", 1.5); }, L"%d needs an integer; argument 1 is a floating-point number"},
        {"string for %d", [] { F(L"%d", L"text"); }, L"argument 1 is a wide string"},
        {"int for %s", [] { F(L"%s", 5); }, L"%s needs a string"},
        {"pointer for %s", [] { static int x; F(L"%s", &x); }, L"argument 1 is a pointer"},
        {"double for %c", [] { F(L"%c", 1.5); }, L"%c needs a character"},
        {"string for %p", [] { F(L"%p", "x"); }, L"%p needs a pointer"},
        {"string for a * width", [] { F(L"%*d", L"x", 5); }, L"%* needs an integer width"},
        {"missing argument", [] { F(L"a%db%sc", 1); }, L"argument 2 is missing"},
        {"%n", [] { F(L"%d%n|", 7, 0); }, L"%n is not supported"},
        {"narrow output too", [] { FA("%f", 3); }, L"%f needs a floating-point number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error raised";
        } catch (const CInvalidArgException& e) {
            wchar_t buf[256];
            ASSERT_TRUE(e.GetErrorMessage(buf, 256));
            EXPECT_NE(std::wstring(buf).find(c.message), std::wstring::npos) << CStringA(CString(buf)).GetString();
        }
    }
    CString s(L"kept");
    EXPECT_THROW(s.Format(L"%f", 1), CInvalidArgException);
    EXPECT_EQ(s, L"kept");  // a failed Format leaves the string as it was
}

TEST(Format, NarrowFormatCountsBytes) {
    EXPECT_EQ(FA("%s|%6s|%-6s|", "ab", "\xBA\xE1\xC7\xBD", "ab"), "ab|  \xBA\xE1\xC7\xBD|ab    |");
    EXPECT_EQ(FA("%S|%S", L"砌体", CString(L"x")), "\xC6\xF6\xCC\xE5|x");
    EXPECT_EQ(FA("%.3s|", "\xC6\xF6\xCC\xE5"), "\xC6\xF6|");  // a double-byte character is never split
    EXPECT_EQ(FA("%d %.2f %c%C", 5, 1.5, 'a', L'墙'), "5 1.50 a\xC7\xBD");
    CStringA a;
    a.Format("%s", CString(L"墙"));
    a.AppendFormat("%4d", 12);
    EXPECT_EQ(std::string(a), "\xC7\xBD  12");
}

// The report fields "%W.Pf" and "%Wd" are rendered without printf; their
// characters must be printf's own in the "C" locale, ties included: 0.125
// is exactly halfway and printf rounds it to even ("0.12"), 0.375 up to
// "0.38"; 2.5 to "2", 3.5 to "4" under "%.0f".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
TEST(Format, FixedAndDecimalFieldsAreExactlyPrintfs) {
    EXPECT_EQ(F(L"%.2f|%.2f|%.0f|%.0f|%.1f", 0.125, 0.375, 2.5, 3.5, 0.25), L"0.12|0.38|2|4|0.2");
    EXPECT_EQ(F(L"%8.2f|%-8.2f|%5.0f|%f", -0.0, -0.001, 1.0e6, 1.0 / 3.0), L"   -0.00|-0.00   |1000000|0.333333");
    EXPECT_EQ(F(L"%3d|%-4d|%d", -7, 42, 2147483647), L" -7|42  |2147483647");

    std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.045, 1.005, 2.675, 1234567.845, 1.0e15 + 0.5,
                                  9.999999e16, 1.0e17, 1.0e300, -1.0e-300, 5e-324, 0.5, 1.5, -2.5, 1.0e-7};
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Exact binary halves and quarters at every scale: the ties.
    for (int i = -2000; i <= 2000; ++i)
        values.push_back(i / 8.0);
    const char* formats[] = {"%12.2f", "%-10.3f", "%.0f", "%10.2f", "%5.0f", "%f", "%8.4f", "%.6f", "%.1f"};
    for (const char* format : formats) {
        const std::wstring wide(format, format + std::strlen(format));
        for (double v : values) {
            char want[512];
            std::snprintf(want, sizeof want, format, v);
            const std::wstring got = F(wide.c_str(), v);
            ASSERT_EQ(got, std::wstring(want, want + std::strlen(want))) << format << " of " << v;
        }
    }
    const char* decimals[] = {"%d", "%5d", "%-6d", "%10d"};
    for (const char* format : decimals) {
        const std::wstring wide(format, format + std::strlen(format));
        for (int v : {0, 1, -1, 99999, -99999, 2147483647, -2147483647 - 1}) {
            char want[64];
            std::snprintf(want, sizeof want, format, v);
            ASSERT_EQ(F(wide.c_str(), v), std::wstring(want, want + std::strlen(want))) << format << " of " << v;
        }
    }
}

// Most fixed fields are rendered from the value scaled by 10^P in double;
// values a few ulps either side of a decimal tie (where the scaled double
// could round the other way) and values at the edge of that path's range
// must still print as printf does: 2.675 is 2.67499999999999982236431605997495353221893310546875
// in binary and prints "2.67".
TEST(Format, FixedFieldsNearDecimalTiesAreExactlyPrintfs) {
    EXPECT_EQ(F(L"%.2f|%.2f|%.1f", 2.675, 1.005, 0.45), L"2.67|1.00|0.5");
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<long long> integer(-100000000000LL, 100000000000LL);
    for (int precision : {0, 1, 2, 3, 4, 6, 8}) {
        const double scale = std::pow(10.0, precision);
        std::vector<double> values;
        for (int i = 0; i < 3000; ++i) {
            const long long k = i < 1000 ? i - 500 : integer(random) >> (i % 40);
            const double tie = (static_cast<double>(k) + 0.5) / scale;
            double down = tie, up = tie;
            values.push_back(tie);
            for (int step = 0; step < 3; ++step) {
                down = std::nextafter(down, -HUGE_VAL);
                up = std::nextafter(up, HUGE_VAL);
                values.push_back(down);
                values.push_back(up);
            }
        }
        for (double limit : {1099511627776.0 / scale, -1099511627776.0 / scale}) {
            double v = limit;
            for (int step = 0; step < 4; ++step) {
                values.push_back(v);
                values.push_back(std::nextafter(v, 0.0));
                v = std::nextafter(v, 0.0);
            }
        }
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", precision);
        const std::wstring wide(format, format + std::strlen(format));
        for (double v : values) {
            char want[512];
            std::snprintf(want, sizeof want, format, v);
            ASSERT_EQ(F(wide.c_str(), v), std::wstring(want, want + std::strlen(want))) << format << " of " << v;
        }
    }
}

#pragma GCC diagnostic pop

// Format writes into the string's own buffer through a scratch buffer, so
// the string may be its own format or argument.
TEST(Format, TheStringMayBeItsOwnArgument) {
    CString s(L"ab");
    s.Format(L"%s-%s", s, s);
    EXPECT_EQ(s, L"ab-ab");
    s.AppendFormat(L"|%s", s);
    EXPECT_EQ(s, L"ab-ab|ab-ab");
    CString f(L"%d+%d");
    f.Format(f, 1, 2);
    EXPECT_EQ(f, L"1+2");
}

}  // namespace
