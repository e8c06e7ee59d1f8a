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
#include <vector>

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

// The id of a process that has ended and been reaped.
pid_t DeadProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// The temporary files of a run that was killed are removed when the project
// is opened again, each reported; files of the user's that merely look like
// temporary names are kept byte for byte. The scratch files of the
// finite-element runs go only when the last run died holding the lock (its
// lock file still names it); a run that ended normally leaves them alone.
TEST_F(HostFiles, TemporaryFilesOfADeadRunAreRemovedOnOpening) {
    const std::string dead = std::to_string(DeadProcess());
    const std::vector<std::string> ours = {"two-towers.qt.tmp", "QTDetail2.out.tmp",
                                           "host-state.json.tmp" + dead, "ZH2.pdf.tmp" + dead + "-1"};
    const std::vector<std::string> scratch = {"ruvQTMeshResult.dat.part", "ruvQTMesh.dat", "ruvFiniteQT.txt"};
    const std::vector<std::string> users = {"thesis.docx.tmp", "photo.jpg.tmp123", "a.b.tmp99-2", "README.md.tmp",
                                            "notes.tmp"};
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a killed run" : "after a run that ended");
        for (const std::string& name : ours)
            std::ofstream(dir / name) << "torn";
        for (const std::string& name : scratch)
            std::ofstream(dir / name) << (name == "ruvQTMesh.dat" ? "" : "cut");
        for (const std::string& name : users)
            std::ofstream(dir / name) << "the user's " << name;
        if (killed)
            std::ofstream(dir / "ruvhost.lock") << dead << "\n";
        auto before = FolderBytes(dir.Path());
        const RunResult r = RunHost(dir.Path(), "");
        EXPECT_EQ(r.code, 0) << r.output;
        for (const std::string& name : ours) {
            EXPECT_FALSE(fs::exists(dir / name)) << name;
            EXPECT_NE(r.output.find("Removed " + (dir / name).string() + ", a temporary file left by a run"),
                      std::string::npos)
                << r.output;
            before.erase(fs::path(name));
        }
        for (const std::string& name : scratch) {
            EXPECT_EQ(fs::exists(dir / name), !killed) << name;
            EXPECT_EQ(r.output.find("Removed " + (dir / name).string() + ", a finite-element scratch file") !=
                          std::string::npos,
                      killed)
                << r.output;
            if (killed)
                before.erase(fs::path(name));
        }
        before.erase(fs::path("ruvhost.lock"));
        // Everything else, the user's files among them, as it was.
        EXPECT_EQ(FolderBytes(dir.Path()), before);
        for (const std::string& name : users)
            EXPECT_EQ(r.output.find(name), std::string::npos) << r.output;
    }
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
