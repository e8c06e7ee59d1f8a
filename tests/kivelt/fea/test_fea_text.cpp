// The text buffer of the finite-element files: every number as the C
// library's printf in the "C" locale prints it with the conversion the files
// were written with, and a block far larger than the buffer's working size
// reaching the file whole and in order, CR LF line ends included.
#include <gtest/gtest.h>

#include <kivelt/qtFeaModel.h>
#include <kivelt/qtFeaText.h>
#include <kivelt/qtStdioFileEx.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The C library's text of v by one of the files' conversions.
std::string Printf(const char* format, double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}
#pragma GCC diagnostic pop

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values where a formatter goes wrong: decimal ties that are exact in binary
// (0.125 -> "0.12" at two places, 2.5e-5 at four), ties that are not exact
// (0.00015 lies below its tie), negatives that round to zero (printf keeps
// the sign), signed zero, the exponent's width (1e-100, 1e100, 5e-6), the
// round-up into a new digit (9.9999995, 999999.5 for "%g"), subnormals and
// the non-finite values.
const double kHardValues[] = {
    0.0,      -0.0,     0.125,     0.0625,   -0.0625,  2.5e-5,   0.00015,  0.000015, -1e-9,    -4.9e-6,
    -5e-6,    -5.1e-6,  -0.00005,  -0.00004, 9.9999995, 999999.5, 9999995., 1e-100,  1e100,    5e-6,
    1.0e20,   0.25,     0.137,     3.024e6,  2.8e7,    1e-320,   -1e-320,  123456789012.345,
    4.9406564584124654e-324,   1.7976931348623157e308,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};

void ExpectSameAsPrintf(double v) {
    SCOPED_TRACE(testing::Message() << "value " << Printf("%.17g", v));
    qtFeaText t;
    t.Fixed(v, 5).Put('|').Fixed(v, 4).Put('|').Fixed(v, 3).Put('|').General(v).Put('|').Sci(v);
    EXPECT_EQ(std::string(t.Text()), Printf("%0.5f", v) + "|" + Printf("%0.4f", v) + "|" + Printf("%0.3f", v) + "|" +
                                         Printf("%g", v) + "|" + Printf("%E", v));
}

}  // namespace

TEST(FeaText, NumbersAsPrintfPrintsThem) {
    for (double v : kHardValues)
        ExpectSameAsPrintf(v);
    // Spot values printed by hand: the widths of "%E" and "%g".
    qtFeaText t;
    t.Sci(0.25).Put(' ').Sci(-1.5e-120).Put(' ').General(1.5e6).Put(' ').General(5e-6).Put(' ').Fixed(-1e-9, 5);
    t.Put(' ').Int(-2147483647 - 1).Put(' ').Sci(std::numeric_limits<double>::infinity());
    EXPECT_EQ(std::string(t.Text()), "2.500000E-01 -1.500000E-120 1.5e+06 5e-06 -0.00000 -2147483648 INF");
}

// Millimetres to metres as the writers scale them, random magnitudes and
// random bit patterns: the same text as printf, every one.
TEST(FeaText, RandomValuesAsPrintfPrintsThem) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 20000; ++k) {
        const double mm = static_cast<double>(random() % 40000000) / 8.0 - 2.0e6;
        ExpectSameAsPrintf(mm * 1.0e-3);
        ExpectSameAsPrintf(unit(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20));
        const std::uint64_t bits = random();
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        ExpectSameAsPrintf(any);
        if (::testing::Test::HasFailure())
            return;
    }
}

// 60 000 nodes are about 2.4 MB of text, more than the buffer keeps before
// it writes: the file gets every line once, in order, with CR LF.
TEST(FeaText, BlockLargerThanTheBufferReachesTheFileWhole) {
    std::vector<qtRegionNode> nodes;
    std::string expected = "*NODE\n";
    for (int k = 0; k < 60000; ++k) {
        const double x = 0.1 * k + 0.05, y = (k % 7 == 0) ? 0.0 : 1.25 * (k % 2900 + 1);
        nodes.push_back({k + 1, k + 1, x, y});
        char line[128];
        std::snprintf(line, sizeof line, "%d C=%0.4f,%0.4f,%0.4f\n", 100000 + k + 1, x * 1.0e-3, 0.0, y * 1.0e-3);
        expected += line;
    }
    expected += "*TOPNODE\n*BOTNODE\n";
    for (int k = 0; k < 60000; k += 7)
        expected += (k == 0 ? "" : ",") + std::to_string(100000 + k + 1);
    expected += "\n";
    std::string crlf;
    for (char c : expected) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }

    testsupport::TempDir dir;
    const std::filesystem::path path = dir / "nodes.txt";
    {
        qtStdioFileEx file;
        ASSERT_TRUE(file.Open(path.wstring().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        int first = 1, last = 2;
        WriteFeaNodes(file, nodes, 0.0, 99999.0, 100000, first, last);
        file.Close();
    }
    const std::string written = Bytes(path);
    ASSERT_EQ(written.size(), crlf.size());
    EXPECT_TRUE(written == crlf);
}
