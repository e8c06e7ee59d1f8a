// What a run of the host program leaves in the project folder: one run at a
// time (the lock), the temporary files of a run that died removed when the
// project is opened, and a failed save on leaving the tab failing the run.
// The fake plug-in stands in for the module.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

using RunResult = testsupport::CommandRun;
using testsupport::FolderBytes;
using testsupport::ShellQuote;

RunResult RunHost(const fs::path& project, const std::string& commands) {
    const std::string cmd = ShellQuote(RUVHOST_PATH) + " " + ShellQuote(project.string()) + " --plugin " +
                            ShellQuote(FAKE_PLUGIN_PATH) + " " + commands;
    return testsupport::RunCommandLine(cmd);
}

class HostFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "two-towers", dir.Path(), fs::copy_options::recursive);
    }
    TempDir dir;
};

// A second run in a folder that a run holds says which process holds it,
// fails with status 5 and touches nothing.
TEST_F(HostFiles, ASecondRunInTheFolderIsRefusedNamingTheHolder) {
    const fs::path lockFile = dir / "ruvhost.lock";
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::string pid = std::to_string(getpid());
    ASSERT_EQ(write(fd, (pid + "\n").data(), pid.size() + 1), static_cast<ssize_t>(pid.size() + 1));
    const auto before = FolderBytes(dir.Path());

    const RunResult r = RunHost(dir.Path(), "Hello Calc");
    EXPECT_EQ(r.code, 5) << r.output;
    EXPECT_NE(r.output.find("is in use by another ruvhost (process " + pid + " holds " + lockFile.string()),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("你好"), std::string::npos) << r.output;
    EXPECT_EQ(FolderBytes(dir.Path()), before);

    // Given up: the next run takes the folder, and leaves no lock file.
    close(fd);
    fs::remove(lockFile);
    const RunResult next = RunHost(dir.Path(), "Hello");
    EXPECT_EQ(next.code, 0) << next.output;
    EXPECT_FALSE(fs::exists(lockFile));
}

// The temporary files of a run that was killed are removed when the project
// is opened again, each reported; a file of the user's that merely ends in
// ".tmp" is kept.
TEST_F(HostFiles, TemporaryFilesOfADeadRunAreRemovedOnOpening) {
    std::ofstream(dir / "two-towers.qt.tmp");
    std::ofstream(dir / "host-state.json.tmp31337");
    std::ofstream(dir / "notes.tmp") << "the user's";
    const RunResult r = RunHost(dir.Path(), "");
    EXPECT_EQ(r.code, 0) << r.output;
    for (const char* name : {"two-towers.qt.tmp", "host-state.json.tmp31337"}) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
        EXPECT_NE(r.output.find("Removed " + (dir / name).string() + ", a temporary file left by a run"),
                  std::string::npos)
            << r.output;
    }
    EXPECT_TRUE(fs::exists(dir / "notes.tmp"));
    EXPECT_EQ(r.output.find("notes.tmp"), std::string::npos) << r.output;
}

// A module that cannot save its changes when the tab is left fails the run
// (status 6) and the host says so; an earlier failure keeps its own status.
TEST_F(HostFiles, AFailedSaveOnLeavingFailsTheRun) {
    struct Case {
        const char* commands;
        int code;
    };
    for (const Case& c : {Case{"Hello", 0}, Case{"Unsaved", 6}, Case{"Unsaved Fail", 4}}) {
        const RunResult r = RunHost(dir.Path(), c.commands);
        EXPECT_EQ(r.code, c.code) << c.commands << "\n" << r.output;
        const bool failed = r.output.find("the module could not save its changes when the tab was left") !=
                            std::string::npos;
        EXPECT_EQ(failed, std::string(c.commands).find("Unsaved") != std::string::npos) << r.output;
    }
}

TEST_F(HostFiles, TheUsageNamesTheNewExitStatuses) {
    const RunResult r = RunHost(dir.Path(), "--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("5 another ruvhost\nis running in the project folder (it holds ruvhost.lock)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("6 the module's changes could not\nbe saved when the tab was left"), std::string::npos)
        << r.output;
}

}  // namespace
