// Files a run cannot take for what their names say, each refused naming
// why: a script that is no regular file or is too large (status 1, nothing
// runs), a folder, FIFO or device under the name of a finite-element scratch
// file of the project folder ("SetCalcByFea CalcAll" goes on by the formula
// and fails with status 4), and a folder under the module state file's name.
// The runs are bounded by `timeout`, so that a run that would wait on a FIFO
// fails the test instead of stopping the suite; nothing is timed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using testsupport::ShellQuote;
using testsupport::TempDir;

namespace {

// ruvhost on the project (a copy of the example) with the arguments, bounded
// by `timeout`; the output with "rc=<status>" after it. `plugin`: the fake
// plug-in, else the module (libtolvek.so beside ruvhost).
std::string RunHost(const fs::path& project, const std::string& args, bool plugin) {
    return testsupport::Shell("timeout 300 " + ShellQuote(RUVHOST_PATH) + " " + ShellQuote(project.string()) +
                              (plugin ? " --plugin " + ShellQuote(FAKE_PLUGIN_PATH) : std::string()) + " " + args +
                              " </dev/null 2>&1; echo \"rc=$?\"");
}

fs::path CopyExample(const TempDir& dir, const char* name) {
    const fs::path project = dir / name;
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / name, project, fs::copy_options::recursive);
    return project;
}

// A script of exactly `bytes` bytes: comment lines, then "Hello".
void WriteScript(const fs::path& file, std::size_t bytes) {
    const std::string last = "Hello\n";
    std::string text;
    while (text.size() + last.size() < bytes) {
        const std::size_t room = bytes - last.size() - text.size();
        const std::size_t line = std::min<std::size_t>(room, 80);
        text += std::string(line - 1, '#') + "\n";
    }
    text += last;
    ASSERT_EQ(text.size(), bytes);
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// The script is read as the model and the parameter files are: a folder
// (which used to run nothing and end with status 0), a device (/dev/zero
// used to be read to 2 GB, then nothing ran), a FIFO (a plain open waits for
// a writer), a file past the 1 MiB bound and a missing file are refused
// unread with status 1, the message naming the file and the cause, and
// nothing runs. A script of exactly 1 MiB is read, and so is a pipe the
// shell hands over (`--script <(...)`), whose writer is running.
TEST(RuvhostScriptFile, OnlyARegularFileOfAtMostOneMiBIsReadAsTheScript) {
    TempDir dir;
    const fs::path project = CopyExample(dir, "two-towers");
    fs::create_directory(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    ASSERT_NO_FATAL_FAILURE(WriteScript(dir / "large.txt", (std::size_t{1} << 20) + 1));
    ASSERT_NO_FATAL_FAILURE(WriteScript(dir / "bound.txt", std::size_t{1} << 20));
    struct Case {
        fs::path script;
        const char* rc;
        std::string said;
    };
    const Case cases[] = {
        {dir / "folder.txt", "rc=1", "cannot read the script: " + (dir / "folder.txt").string() + ": is a folder, not a script"},
        {"/dev/zero", "rc=1", "cannot read the script: /dev/zero: is a device, not a script; it is not read"},
        {dir / "fifo.txt", "rc=1",
         "cannot read the script: " + (dir / "fifo.txt").string() + ": is a FIFO (named pipe), not a script; it is not read"},
        {dir / "large.txt", "rc=1",
         "cannot read the script: " + (dir / "large.txt").string() + ": is larger than 1 MiB (1048577 bytes), far more than a script holds"},
        {dir / "missing.txt", "rc=1",
         "cannot read the script: " + (dir / "missing.txt").string() + ": the file does not exist"},
        {dir / "bound.txt", "rc=0", "你好 from the plug-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.string());
        const std::string out = RunHost(project, "--script " + ShellQuote(c.script.string()), true);
        EXPECT_NE(out.find(c.rc), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        if (std::string(c.rc) != "rc=0") {
            EXPECT_EQ(out.find("fake: init"), std::string::npos) << "nothing runs\n" << out;
        }
    }
    const std::string piped = ShellQuote(RUVHOST_PATH) + " " + ShellQuote(project.string()) + " --plugin " +
                              ShellQuote(FAKE_PLUGIN_PATH) + " --script <(printf 'Hello\\n')";
    const std::string out =
        testsupport::Shell("timeout 300 bash -c " + ShellQuote(piped) + " </dev/null 2>&1; echo \"rc=$?\"");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find("你好 from the plug-in"), std::string::npos) << out;
}

namespace {

// What stands under a scratch file's name.
enum class Obstacle { Folder, Fifo, Device, ReadOnly };

// What a read-only file in the way holds.
const std::string kKeptBytes = "kept as it is\r\n";

void Place(const fs::path& file, Obstacle what) {
    switch (what) {
    case Obstacle::Folder:
        fs::create_directory(file);
        break;
    case Obstacle::Fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
    case Obstacle::Device:
        fs::create_symlink("/dev/null", file);
        break;
    case Obstacle::ReadOnly:
        std::ofstream(file, std::ios::binary) << kKeptBytes;
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    }
}

bool StillThere(const fs::path& file, Obstacle what) {
    switch (what) {
    case Obstacle::Folder:
        return fs::is_directory(fs::symlink_status(file));
    case Obstacle::Fifo:
        return fs::is_fifo(fs::symlink_status(file));
    case Obstacle::Device:
        return fs::is_symlink(fs::symlink_status(file)) && fs::read_symlink(file) == "/dev/null";
    case Obstacle::ReadOnly:
        return fs::is_regular_file(fs::symlink_status(file)) && testsupport::ReadByteString(file) == kKeptBytes &&
               (fs::status(file).permissions() & fs::perms::all) ==
                   (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    return false;
}

}  // namespace

// A scratch file of the finite-element run that cannot be written for
// another cause than a full disk: the line names the file and the cause,
// the building takes the formula and the calculation completes with its
// reports, but the command asked for finite elements and did not get them:
// it fails (status 4), as it does when the disk is full. It used to end with
// status 0 and "不能写出网格划分数据ruvQTMesh.dat" without a cause. The thing
// in the way is left as it was. Both routes: the whole model, and storey by
// storey (FeaType=0).
TEST(RuvhostFeaScratchFiles, AFileInTheWayFailsTheCommandThatAskedForFiniteElements) {
    const std::string notAFile = "（同名的不是普通文件（是设备、管道或套接字））";
    struct Case {
        const char* name;
        Obstacle what;
        bool byStorey;
        std::string said;
    };
    const Case cases[] = {
        {"ruvQTMesh.dat", Obstacle::Folder, false, "不能写出网格划分数据ruvQTMesh.dat（同名的是文件夹）"},
        {"ruvQTMesh.dat", Obstacle::Fifo, false, "不能写出网格划分数据ruvQTMesh.dat" + notAFile},
        {"ruvQTMesh.dat", Obstacle::Device, false, "不能写出网格划分数据ruvQTMesh.dat" + notAFile},
        {"ruvFiniteQT.txt", Obstacle::Folder, false, "不能创建有限元计算数据ruvFiniteQT.txt（同名的是文件夹）"},
        {"ruvQTMeshResult.dat", Obstacle::Folder, false,
         "不能写出网格划分结果文件ruvQTMeshResult.dat（同名的是文件夹）"},
        {"ruvQTMesh.dat", Obstacle::Fifo, true, "不能写出网格划分数据ruvQTMesh.dat" + notAFile},
        {"ruvFiniteQT1.txt", Obstacle::Folder, true, "不能创建有限元计算数据ruvFiniteQT1.txt（同名的是文件夹）"},
        // The older library's result file of the storey route: it used to
        // fail the library's run ("不能写出结果文件") and end with status 0.
        {"SFEA-RESULT.DAT", Obstacle::Folder, true, "不能写出有限元计算结果文件SFEA-RESULT.DAT（同名的是文件夹）"},
        {"SFEA-RESULT.DAT", Obstacle::ReadOnly, true, "不能写出有限元计算结果文件SFEA-RESULT.DAT（文件为只读）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.byStorey ? " storey by storey" : " whole model"));
        TempDir dir;
        const fs::path project = CopyExample(dir, "brick-residence");
        ASSERT_NO_FATAL_FAILURE(Place(project / c.name, c.what));
        std::ofstream(dir / "run.txt") << (c.byStorey ? "SelCommand FeaType=0\n" : "") << "SetCalcByFea\nCalcAll\n";
        const std::string out = RunHost(project, "--script " + ShellQuote((dir / "run.txt").string()), false);
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find(c.said + "，墙刚度按公式计算。"), std::string::npos) << out;
        EXPECT_NE(out.find("the command CalcAll reported a failure"), std::string::npos) << out;
        // What the run could do it did: the formula's results and reports.
        EXPECT_NE(out.find("砌体计算完成。"), std::string::npos) << out;
        EXPECT_TRUE(fs::is_regular_file(project / "QTTotal.out")) << out;
        EXPECT_TRUE(StillThere(project / c.name, c.what));
    }
}

// A folder under the module state file's name: the completed calculation
// cannot store its state, and the messages say that a folder is in the way,
// when the project is opened and when the state is to be stored. They used
// to promise that a completed calculation writes the file anew, then say
// "cannot replace the module state: Success" (the code of the removal of the
// temporary file after the failed rename).
TEST(RuvhostStateFile, AFolderUnderItsNameIsNamedAsTheCause) {
    TempDir dir;
    const fs::path project = CopyExample(dir, "brick-residence");
    const fs::path state = project / "host-state.json";
    fs::create_directory(state);
    const std::string out = RunHost(project, "CalcAll", false);
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find(state.string() + ": is a folder, not a module state file; the module state starts at 0; "
                                        "a calculation cannot store its state until the folder is removed"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(state.string() + ": is a folder, not a module state file; the module state is not stored"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Success"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_directory(state));
    for (const auto& e : fs::directory_iterator(project))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}
