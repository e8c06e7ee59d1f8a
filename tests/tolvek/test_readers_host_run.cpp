// The settings file "qtUserSet.dat" from host scripts on a copy of the brick
// residence: a file that cannot be read (damaged, or with bytes after its
// last record) stops "CalcAll" with a failing status and stays on disk byte
// for byte, while a whole file lets it run; a read-only settings file makes
// the command that would save settings fail and keeps its bytes and mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;

// A settings file of the current version that holds nothing: no types, no
// wall or column lists, no rebar groups.
std::string EmptySettings() {
    std::string bytes;
    for (int32_t v : {2016, 201, 0, 0, 0, 0, 0, 0, 0}) {
        char raw[4];
        std::memcpy(raw, &v, 4);
        bytes.append(raw, 4);
    }
    return bytes;
}

class ReadersHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", Project(),
                 fs::copy_options::recursive);
    }
    fs::path Project() const { return dir.Path() / "p"; }
    fs::path Settings() const { return Project() / "qtUserSet.dat"; }
    // Runs the script on the project; the terminal output with "rc=N" last.
    std::string RunScript(const std::string& script) {
        std::ofstream(dir.Path() / "script.txt") << script;
        const std::string command = std::string("'") + RUVHOST_PATH + "' '" + Project().string() + "' --script '" +
                                    (dir.Path() / "script.txt").string() + "' </dev/null 2>&1; echo \"rc=$?\"";
        return testsupport::Shell(command);
    }
    void WriteSettings(const std::string& bytes) const {
        std::ofstream(Settings(), std::ios::binary) << bytes;
    }

    testsupport::TempDir dir;
};

TEST_F(ReadersHostRun, ARefusedSettingsFileStopsCalcAllAndStaysOnDisk) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"trailing bytes", EmptySettings() + "xx", "的最后一项数据之后还有多余内容，文件未读取。"},
        {"cut short", EmptySettings().substr(0, 30), "读取用户数据文件出错。"},
        {"a newer version", [] {
             std::string b = EmptySettings();
             b[4] = 0x2D;  // 2016.301
             b[5] = 0x01;
             return b;
         }(), "由更新版本的程序保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.bytes);
        fs::remove(Project() / "QTTotal.out");
        const std::string out = RunScript("CalcAll\n");
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_NE(out.find("未能读取（文件已保留，未作改动），计算所需的墙柱设置缺失，砌体计算未进行。"),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("砌体计算完成。"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(Project() / "QTTotal.out"));
        EXPECT_EQ(ReadByteString(Settings()), c.bytes);
        for (const auto& e : fs::directory_iterator(Project()))
            EXPECT_NE(e.path().extension(), ".bad") << e.path();
    }

    // The same file whole: the calculation runs.
    WriteSettings(EmptySettings());
    const std::string out = RunScript("CalcAll\n");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(Project() / "QTTotal.out"));
}

TEST_F(ReadersHostRun, AReadOnlySettingsFileFailsTheCommandThatWouldSaveIt) {
    std::string out = RunScript("CalcAll\nSetCZQ\n> int 2\n> pick 3300,2400\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::string before = ReadByteString(Settings());
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(Settings(), readOnly);

    out = RunScript("SetZHQ\n> int 2\n> pick 3300,9000\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("qtUserSet.dat为只读文件，未能保存，原文件保持不变。"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(Settings()), before);
    EXPECT_EQ(fs::status(Settings()).permissions(), readOnly);
    EXPECT_FALSE(fs::exists(Project() / "qtUserSet.dat.tmp"));
}

}  // namespace
