// The project folder's lock and the writers' temporary files, in-process.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ProjectLock.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using ruvhost::ProjectLock;
using testsupport::TempDir;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

TEST(TemporaryFiles, NamesOfTheWritersTemporaryFiles)
{
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"two-towers.qt.tmp", true},            // the result file's writer
        {"host-state.json.tmp12345", true},     // NAME.tmpPID
        {"QTDetail1.out.tmp77-3", true},        // NAME.tmpPID-N
        {"SFEA-RESULT.DAT.tmp", true},
        {"notes.tmp", false},                   // no target with an extension: the user's
        {".tmp", false},
        {".qt.tmp", false},                     // no name before the extension
        {"a.qt.tmpx", false},
        {"a.qt.tmp12-", false},
        {"a.qt.tmp-3", false},
        {"a.qt.tmp1-2-3", false},
        {"a.tmp.qt", false},
        {"building.json", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ruvhost::IsTemporaryFileName(c.name), c.temporary) << c.name;
}

TEST(TemporaryFiles, OnlyTheWritersTemporaryFilesAreRemoved)
{
    TempDir dir;
    for (const char* name : {"p.qt", "p.qt.tmp", "QTTotal.out.tmp4242", "notes.tmp", "building.json"})
        std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "JDJG.qt.tmp");  // a folder is not a file of a writer
    const auto removed = ruvhost::RemoveTemporaryFiles(dir.Path());
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
              (std::set<std::string>{"p.qt.tmp", "QTTotal.out.tmp4242"}));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"p.qt", "notes.tmp", "building.json", "JDJG.qt.tmp"}));
}

TEST(ProjectLockTest, ASecondHolderIsRefusedNamingTheFirstAndTheFileGoesWithTheLock)
{
    TempDir dir;
    const fs::path file = dir / ruvhost::kLockFileName;
    std::string error;
    {
        ProjectLock first;
        ASSERT_EQ(first.Take(dir.Path(), error), ProjectLock::Outcome::kTaken) << error;
        EXPECT_EQ(ReadText(file), std::to_string(getpid()) + "\n");
        // flock locks belong to the open file, so a second lock of this
        // process is refused as another process's would be.
        ProjectLock second;
        EXPECT_EQ(second.Take(dir.Path(), error), ProjectLock::Outcome::kBusy);
        EXPECT_FALSE(second.Held());
        EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        std::ofstream(dir / "p.qt.tmp") << "torn";
    }
    // Given up: the lock file and the run's temporary files are gone.
    EXPECT_TRUE(Names(dir.Path()).empty());

    // A lock file left by a process that died holds no lock.
    std::ofstream(file) << "999999\n";
    ProjectLock again;
    EXPECT_EQ(again.Take(dir.Path(), error), ProjectLock::Outcome::kTaken) << error;
    EXPECT_EQ(ReadText(file), std::to_string(getpid()) + "\n");
}

// The holder that gives the lock up removes the file while it still holds
// it: a process that opened that file meanwhile gets a lock on a file the
// folder no longer names, and must not count it as the folder's lock.
TEST(ProjectLockTest, ALockOnARemovedFileIsNotTheFoldersLock)
{
    TempDir dir;
    const fs::path file = dir / ruvhost::kLockFileName;
    std::string error;
    ProjectLock first;
    ASSERT_EQ(first.Take(dir.Path(), error), ProjectLock::Outcome::kTaken) << error;
    // Another process's descriptor of the file, opened before it is removed.
    const int stale = open(file.c_str(), O_RDWR);
    ASSERT_GE(stale, 0);
    first.Release();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(flock(stale, LOCK_EX | LOCK_NB), 0);  // the removed file can be locked
    // The next run locks the file the folder names, the stale lock
    // notwithstanding.
    ProjectLock next;
    EXPECT_EQ(next.Take(dir.Path(), error), ProjectLock::Outcome::kTaken) << error;
    EXPECT_TRUE(fs::exists(file));
    close(stale);
}

// A run ended by SIGTERM, SIGINT or SIGHUP removes its temporary files and
// its lock file, and still ends by the signal.
TEST(ProjectLockTest, ATerminatingSignalRemovesTheTemporaryFilesAndTheLockFile)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir dir;
        std::ofstream(dir / "notes.tmp") << "the user's";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProjectLock lock;
            std::string error;
            if (lock.Take(dir.Path(), error) != ProjectLock::Outcome::kTaken) _exit(10);
            std::ofstream(dir / "p.qt.tmp") << "torn";
            std::ofstream(dir / ("host-state.json.tmp" + std::to_string(getpid()))) << "";
            raise(sig);
            _exit(11);  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"notes.tmp"});
    }
}

}  // namespace
