// The wall attribute commands from a host script: the integer answers, the
// picks and the material grades typed into the modeless dialog 4015 come
// from input lines; a new calculation then reports the walls with the
// user's settings.
#include <gtest/gtest.h>
#include <win/standin.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;

namespace fs = std::filesystem;

// The report block of one wall ("BW=5", "SW=5-1"): up to the next rule line.
std::wstring Block(const std::wstring& report, const std::wstring& head) {
    const size_t at = report.find(L"\n" + head + L" ");
    if (at == std::wstring::npos)
        return {};
    const size_t end = report.find(L"-----\r\n", at);
    return report.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

TEST(WallAttributesHostRun, BearingTransverseAndMaterialOfBigWall5SurviveANewCalculation) {
    testsupport::TempDir dir;
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", dir.Path() / "p",
             fs::copy_options::recursive);
    // BW 5 of storey 1 stands on x = 3300 with two small walls: the host
    // segments through (3300, 2400) and (3300, 9000) lie on them.
    std::ofstream(dir.Path() / "script.txt") << "CalcAll\n"
                                                "SetCZQ\n> int 2\n> pick 3300,2400\n"
                                                "SetZHQ\n> int 2\n> pick 3300,2400\n> pick 3300,9000\n"
                                                "SetMat\n> dialog 4015 text 4084 7.5\n> dialog 4015 text 4085 15\n"
                                                "> pick 3300,2400\n> pick 3300,9000\n"
                                                "CalcAll\n";
    const std::string command = std::string("'") + RUVHOST_PATH + "' '" + (dir.Path() / "p").string() +
                                "' --script '" + (dir.Path() / "script.txt").string() +
                                "' </dev/null 2>&1; echo \"rc=$?\"";
    const std::string out = testsupport::Shell(command);
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find("Dialog 4015 \"修改砌体材料\": text 4084 \"7.5\""), std::string::npos) << out;
    EXPECT_EQ(out.find("did not use"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir.Path() / "p" / "qtUserSet.dat"));

    const std::wstring report = win::FromAnsi(ReadByteString(dir.Path() / "p" / "QTDetail1.out"), 936);
    const std::wstring bw5 = Block(report, L"BW=5");
    const std::wstring sw1 = Block(report, L"SW=5-1");
    const std::wstring sw2 = Block(report, L"SW=5-2");
    ASSERT_FALSE(bw5.empty() || sw1.empty() || sw2.empty()) << out;
    const std::wstring grades = L"M          =           7.50      MU         =        15.00";
    EXPECT_NE(bw5.find(L"纵墙/横墙              纵墙"), std::wstring::npos);
    EXPECT_NE(bw5.find(grades), std::wstring::npos);
    EXPECT_NE(sw1.find(L"纵墙/横墙              纵墙      是否承重墙             否"), std::wstring::npos);
    EXPECT_NE(sw1.find(grades), std::wstring::npos);
    EXPECT_NE(sw2.find(L"纵墙/横墙              纵墙      是否承重墙             是"), std::wstring::npos);
    EXPECT_NE(sw2.find(grades), std::wstring::npos);
}

}  // namespace
