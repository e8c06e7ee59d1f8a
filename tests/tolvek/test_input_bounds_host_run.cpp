// The material grades and the settings file from host scripts, as a user
// drives them: a grade of 1e9 typed into "SetMat" is refused and fails the
// script's line, the settings file stays byte for byte and a later
// "CalcAll" still shows every earlier setting; a settings file that cannot
// be read stops the calculation and is kept aside before the next command
// that saves settings writes a new one.
#include <gtest/gtest.h>
#include <win/standin.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;

// The report block of one wall ("BW=5", "SW=5-1"): up to the next rule line.
std::wstring Block(const std::wstring& report, const std::wstring& head) {
    const size_t at = report.find(L"\n" + head + L" ");
    if (at == std::wstring::npos)
        return {};
    const size_t end = report.find(L"-----\r\n", at);
    return report.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

class InputBoundsHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", Project(),
                 fs::copy_options::recursive);
    }
    fs::path Project() const { return dir.Path() / "p"; }
    // Runs the script on the project; the terminal output with "rc=N" last.
    std::string RunScript(const std::string& script) {
        std::ofstream(dir.Path() / "script.txt") << script;
        const std::string command = std::string("'") + RUVHOST_PATH + "' '" + Project().string() + "' --script '" +
                                    (dir.Path() / "script.txt").string() + "' </dev/null 2>&1; echo \"rc=$?\"";
        return testsupport::Shell(command);
    }
    std::wstring Report(const char* name) const { return win::FromAnsi(ReadByteString(Project() / name), 936); }

    testsupport::TempDir dir;
};

TEST_F(InputBoundsHostRun, AGradeOf1e9IsRefusedAndEveryEarlierSettingSurvives) {
    // The user's settings on BW 5 of storey 1: self-bearing, longitudinal,
    // M7.5 / MU15 typed as engineers write them.
    std::string out = RunScript(
        "CalcAll\n"
        "SetCZQ\n> int 2\n> pick 3300,2400\n"
        "SetZHQ\n> int 2\n> pick 3300,2400\n> pick 3300,9000\n"
        "SetMat\n> dialog 4015 text 4084 M7.5\n> dialog 4015 text 4085 MU15\n> pick 3300,2400\n> pick 3300,9000\n"
        "CalcAll\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::string settings = ReadByteString(Project() / "qtUserSet.dat");
    const std::string detail = ReadByteString(Project() / "QTDetail1.out");
    const std::string total = ReadByteString(Project() / "QTTotal.out");
    ASSERT_FALSE(settings.empty());

    // M 1e9 typed, OK pressed, the two walls picked again: the refused grade
    // fails the script's line (status 4), and the line after it does not run.
    out = RunScript("SetMat\n> dialog 4015 text 4084 1e9\n> dialog 4015 text 4085 15\n> dialog 4015 ok\n"
                    "> pick 3300,2400\n> pick 3300,9000\nShowWallNo\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(out.find("ShowWallNo"), std::string::npos) << out;
    EXPECT_NE(out.find("砂浆强度等级M应在0～20之间（输入为1e+09），请重新输入。"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(Project() / "qtUserSet.dat"), settings);

    out = RunScript("CalcAll\n");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_EQ(out.find("读取用户数据文件出错"), std::string::npos) << out;
    EXPECT_EQ(out.find("已跳过"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(Project() / "qtUserSet.dat"), settings);
    EXPECT_EQ(ReadByteString(Project() / "QTDetail1.out"), detail);
    EXPECT_EQ(ReadByteString(Project() / "QTTotal.out"), total);
    const std::wstring report = Report("QTDetail1.out");
    const std::wstring grades = L"M          =           7.50      MU         =        15.00";
    const std::wstring sw1 = Block(report, L"SW=5-1");
    const std::wstring sw2 = Block(report, L"SW=5-2");
    ASSERT_FALSE(sw1.empty() || sw2.empty()) << out;
    EXPECT_NE(sw1.find(L"纵墙/横墙              纵墙      是否承重墙             否"), std::wstring::npos);
    EXPECT_NE(sw1.find(grades), std::wstring::npos);
    EXPECT_NE(sw2.find(L"纵墙/横墙              纵墙"), std::wstring::npos);
    EXPECT_NE(sw2.find(grades), std::wstring::npos);
}

TEST_F(InputBoundsHostRun, ASettingsFileThatCannotBeReadIsKeptBeforeTheNextSave) {
    std::string out = RunScript("CalcAll\nSetCZQ\n> int 2\n> pick 3300,2400\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    // The file cut short, as a crash or a full disk leaves it.
    std::string damaged = ReadByteString(Project() / "qtUserSet.dat");
    ASSERT_GT(damaged.size(), 60u);
    damaged.resize(60);
    std::ofstream(Project() / "qtUserSet.dat", std::ios::binary) << damaged;

    // A calculation needs the settings: it does not run without them, and
    // the file stays as it is.
    out = RunScript("CalcAll\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("读取用户数据文件出错。"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(Project() / "qtUserSet.dat"), damaged);
    // The next command that saves settings keeps it aside first.
    out = RunScript("SetZHQ\n> int 2\n> pick 3300,9000\n");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(Project()))
        if (e.path().extension() == ".bad")
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << out;
    EXPECT_EQ(ReadByteString(kept[0]), damaged);
    const std::string name = kept[0].filename().string();
    EXPECT_EQ(name.rfind("qtUserSet.dat.", 0), 0u) << name;
    EXPECT_NE(out.find("未能完整读取，已改名保留为"), std::string::npos) << out;
    EXPECT_NE(out.find(name), std::string::npos) << out;
    // The new file holds what the user set since, and reads whole.
    out = RunScript("CalcAll\n");
    EXPECT_EQ(out.find("读取用户数据文件出错"), std::string::npos) << out;
    const std::wstring sw2 = Block(Report("QTDetail1.out"), L"SW=5-2");
    EXPECT_NE(sw2.find(L"纵墙/横墙              纵墙"), std::wstring::npos) << out;
}

}  // namespace
