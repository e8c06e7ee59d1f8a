// The settings file "qtUserSet.dat" from host scripts on a copy of the brick
// residence: a file that cannot be read (damaged, or with bytes after its
// last record) stops "CalcAll" with a failing status and stays on disk byte
// for byte, while a whole file lets it run; a read-only settings file makes
// the command that would save settings fail and keeps its bytes and mode.
// The state, parameter and settings files as FIFOs, devices or folders are
// refused by name, never read or waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
        EXPECT_NE(out.find("计算结束：砌体计算未完成（用户数据文件qtUserSet.dat未能读取）。"), std::string::npos) << out;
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

// A file the run reads that is no regular file is refused by name, without
// being read or waited on: host-state.json linked to /dev/zero (read whole,
// it would take the machine's memory) or a FIFO (a plain open waits for a
// writer for ever), design-parameters.json as a FIFO or a folder, and
// qtUserSet.dat as a FIFO. The run is bounded by `timeout` so that a hang
// fails the test instead of stopping the suite; nothing is timed.
TEST_F(ReadersHostRun, AFileThatIsNoRegularFileIsRefusedByNameAndNeverWaitedOn) {
    std::string out = RunScript("CalcAll\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    struct Case {
        const char* file;
        const char* kind;  // "fifo", "zero" (a link to /dev/zero) or "folder"
        const char* rc;
        const char* said;
    };
    const Case cases[] = {
        {"host-state.json", "zero", "rc=0", "host-state.json: is a device, not a module state file; it is not read"},
        {"host-state.json", "fifo", "rc=0", "host-state.json: is a FIFO (named pipe), not a module state file"},
        {"design-parameters.json", "fifo", "rc=2",
         "design-parameters.json: is a FIFO (named pipe), not the design-parameter file; it is not read"},
        {"design-parameters.json", "folder", "rc=2", "design-parameters.json: is a folder, not the design-parameter file"},
        {"qtUserSet.dat", "fifo", "rc=4", "qtUserSet.dat：它不是普通文件（是设备、管道或套接字），未读取。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.kind);
        const fs::path file = Project() / c.file;
        const fs::path kept = dir.Path() / "kept";
        if (fs::exists(file))
            fs::rename(file, kept);
        if (std::string(c.kind) == "fifo")
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else if (std::string(c.kind) == "zero")
            fs::create_symlink("/dev/zero", file);
        else
            fs::create_directory(file);
        std::ofstream(dir.Path() / "script.txt") << "CalcAll\n";
        out = testsupport::Shell("timeout 120 '" + std::string(RUVHOST_PATH) + "' '" + Project().string() +
                                 "' --script '" + (dir.Path() / "script.txt").string() + "' </dev/null 2>&1; echo \"rc=$?\"");
        EXPECT_NE(out.find(c.rc), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_EQ(out.find("unexpected error"), std::string::npos) << out;
        // A state file that cannot be read is replaced by the completed
        // calculation's; the others stay what they were.
        if (std::string(c.file) == "host-state.json") {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << out;
            fs::remove(kept);
            continue;
        }
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
        fs::remove(file);
        if (fs::exists(kept))
            fs::rename(kept, file);
    }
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
