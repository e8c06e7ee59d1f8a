// The project folder's lock and the writers' temporary files, in-process.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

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
        {"QTDetail12.out.tmp", true},
        {"QTDetailJD3.out.tmp", true},
        {"design-parameters.json.tmp", true},
        {"qtUserSet.dat.tmp", true},
        {"SFEA-RESULT.DAT.tmp", true},
        {"ZH2.pdf.tmp77-3", true},              // a drawing: only the drawing writer's NAME.tmpPID-N
        {"ZH2.pdf.tmp", false},
        {"ZH2.pdf.tmp77", false},
        // Files of the user's that merely look like temporary names.
        {"thesis.docx.tmp", false},
        {"photo.jpg.tmp123", false},
        {"a.b.tmp99-2", false},
        {"README.md.tmp", false},
        {"notes.tmp", false},
        {"QTDetail.out.tmp", false},            // no storey number: not a report of ours
        {"my.qtx.tmp", false},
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
    for (const char* name : {"ruvQTMesh.dat", "ruvQTMesh2.dat", "ruvQTMeshResult.dat.part", "ruvFiniteQT.txt",
                             "ruvFiniteQT3.txt", "SFEA-RESULT.DAT"})
        EXPECT_TRUE(ruvhost::IsScratchFileName(name)) << name;
    for (const char* name : {"ruvQTMesh.dat.bak", "photo.jpg.part", "myruvFiniteQT.txt", "building.json"})
        EXPECT_FALSE(ruvhost::IsScratchFileName(name)) << name;
}

// The id of a process that has ended and been reaped.
pid_t DeadProcess()
{
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Which files each kind of removal takes: never a file of the user's, nor a
// temporary file of a process that is alive; the scratch files of the
// finite-element runs only after a run was killed.
TEST(TemporaryFiles, OnlyTheWritersTemporaryFilesAreRemoved)
{
    const std::string dead = std::to_string(DeadProcess());
    const std::string self = std::to_string(getpid());
    const std::string alive = std::to_string(getppid());
    const std::set<std::string> users = {"thesis.docx.tmp", "photo.jpg.tmp123", "a.b.tmp99-2", "README.md.tmp",
                                         "notes.tmp",       "p.qt",             "building.json"};
    const std::set<std::string> own = {"p.qt.tmp", "QTDetail1.out.tmp", "host-state.json.tmp" + self,
                                       "ZH2.pdf.tmp" + self + "-1"};
    const std::set<std::string> deadRuns = {"QTTotal.out.tmp" + dead, "ZH2.svg.tmp" + dead + "-4"};
    const std::set<std::string> scratch = {"ruvQTMeshResult.dat.part", "ruvQTMesh.dat", "ruvFiniteQT.txt"};
    const std::set<std::string> living = {"QTTotal.out.tmp" + alive};
    struct Case {
        ruvhost::Leftovers which;
        std::vector<const std::set<std::string>*> removed;
    };
    const Case cases[] = {
        {ruvhost::Leftovers::kThisRun, {&own}},
        {ruvhost::Leftovers::kOpening, {&own, &deadRuns}},
        {ruvhost::Leftovers::kOpeningAfterKill, {&own, &deadRuns, &scratch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        TempDir dir;
        for (const auto* group : {&users, &own, &deadRuns, &scratch, &living})
            for (const std::string& name : *group) std::ofstream(dir / name) << "x";
        fs::create_directory(dir / "JDJG.qt.tmp");  // a folder is not a file of a writer
        std::set<std::string> expected;
        for (const auto* group : c.removed) expected.insert(group->begin(), group->end());
        const auto removed = ruvhost::RemoveTemporaryFiles(dir.Path(), c.which);
        EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()), expected);
        std::set<std::string> left;
        for (const std::string& name : Names(dir.Path()))
            if (!expected.count(name)) left.insert(name);
        EXPECT_EQ(Names(dir.Path()), left);
        for (const std::string& name : users) EXPECT_EQ(ReadText(dir / name), "x") << name;
        for (const std::string& name : living) EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
}

TEST(ProjectLockTest, ASecondHolderIsRefusedNamingTheFirstAndTheFileGoesWithTheLock)
{
    TempDir dir;
    const fs::path file = dir / ruvhost::kLockFileName;
    std::string error;
    {
        ProjectLock first;
        ASSERT_EQ(first.Take(dir.Path(), error), ProjectLock::Outcome::kTaken) << error;
        EXPECT_FALSE(first.PreviousRunDied());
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
    EXPECT_TRUE(again.PreviousRunDied());  // it never gave the lock up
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

// A lock file's name that holds a link, a folder or a FIFO is no lock file:
// it is refused saying what it is and what to do (it is left where it is,
// as it may be the user's); a regular file is taken.
TEST(ProjectLockTest, ALinkFolderOrFifoInPlaceOfTheLockFileIsRefusedWithAdvice)
{
    struct Case {
        const char* kind;
        const char* said;
        const char* remove;
    };
    const Case cases[] = {
        {"link", " is a symbolic link (to /nowhere/else), not a lock file that ruvhost makes", "rm '"},
        {"folder", " is a folder, not a lock file that ruvhost makes", "rmdir '"},
        {"fifo", " is a FIFO, not a lock file that ruvhost makes", "rm '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        const fs::path file = dir / ruvhost::kLockFileName;
        if (std::string(c.kind) == "link")
            fs::create_symlink("/nowhere/else", file);
        else if (std::string(c.kind) == "folder")
            fs::create_directory(file);
        else
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        std::string error;
        ProjectLock lock;
        EXPECT_EQ(lock.Take(dir.Path(), error), ProjectLock::Outcome::kFailed);
        EXPECT_EQ(error.find(file.string() + c.said), 0u) << error;
        EXPECT_NE(error.find(std::string("remove it (") + c.remove + file.string() + "')"), std::string::npos) << error;
        EXPECT_NE(error.find("then run again"), std::string::npos) << error;
        EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
    }
}

// A run ended by SIGTERM, SIGINT or SIGHUP removes its temporary files and
// its lock file, and still ends by the signal.
TEST(ProjectLockTest, ATerminatingSignalRemovesTheTemporaryFilesAndTheLockFile)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir dir;
        for (const char* name : {"notes.tmp", "thesis.docx.tmp", "photo.jpg.tmp123"})
            std::ofstream(dir / name) << "the user's";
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
        EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"notes.tmp", "thesis.docx.tmp", "photo.jpg.tmp123"}));
    }
}

}  // namespace
