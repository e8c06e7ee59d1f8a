// The files a run of the host program leaves, on a calculated copy of an
// example: opening writes nothing, an edit makes the stored results stale
// until a calculation completes, a read-only state file is kept, and a
// folder that takes no file is named as such.
#include <gtest/gtest.h>
#include <win/standin.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "FileBytes.h"
#include "HostRun.h"
#include "OtherUser.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;

namespace fs = std::filesystem;

using testsupport::RunHost;

// Every file of the folder with its bytes and its modification time.
std::map<fs::path, std::pair<std::string, fs::file_time_type>> Files(const fs::path& folder) {
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder)] = {ReadByteString(e.path()), e.last_write_time()};
    return files;
}

// The project's result file: the one "*.qt" of the folder (named after the
// project); empty when there is none.
fs::path ResultFile(const fs::path& project) {
    fs::path found;
    for (const auto& e : fs::directory_iterator(project))
        if (e.path().extension() == ".qt")
            found = e.path();
    return found;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// "已有的砌体计算结果已过期", the part of the stale-results lines that says the results are stale, as the host prints it (UTF-8).
const std::string kStale = "已有的砌体计算结果已过期";

class StateHostRun : public ::testing::Test {
protected:
    // A copy of the example, calculated by the host program.
    void Calculated(const char* name) {
        project = dir.Path() / name;
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / name, project, fs::copy_options::recursive);
        const std::string out = RunHost(project, "CalcAll");
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
        ASSERT_TRUE(fs::exists(project / "host-state.json")) << out;
    }
    testsupport::TempDir dir;
    fs::path project;
};

// Opening a calculated project, with no command or with a host command
// only, leaves every file's bytes and time as they were (no result file,
// report, parameter or state file is written back), and no lock file.
TEST_F(StateHostRun, OpeningACalculatedProjectWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    const auto before = Files(project);
    for (const char* commands : {"", "Floor=1", "Floor=2 ShowWallNo"}) {
        const std::string out = RunHost(project, commands);
        EXPECT_NE(out.find("rc=0"), std::string::npos) << commands << "\n" << out;
        EXPECT_EQ(out.find(kStale), std::string::npos) << out;
        const auto after = Files(project);
        EXPECT_EQ(after.size(), before.size()) << commands;
        for (const auto& [name, file] : before) {
            ASSERT_TRUE(after.count(name)) << commands << ": " << name;
            EXPECT_EQ(after.at(name).first, file.first) << commands << ": " << name;
            EXPECT_EQ(after.at(name).second, file.second) << commands << ": " << name;
        }
    }
}

// After an edit of the model or of the design parameters (the two-tower
// building raised from intensity 7 to 8), a run that calculates nothing
// keeps the stored state of the intensity-7 results; the next opening says
// that those results are stale and shows none of them, until a calculation
// completes.
TEST_F(StateHostRun, AnEditFollowedByAHostCommandLeavesTheResultsStale) {
    struct Edit {
        const char* what;
        const char* file;
        std::string from, to;
    };
    const Edit edits[] = {
        {"design parameters", "design-parameters.json", "30302", "30303"},  // site category II to III
        {"model", "building.json", "\"name\"", " \"name\""},
    };
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string text = ReadByteString(project / e.file);
        const auto at = text.find(e.from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, e.from.size(), e.to);
        std::ofstream(project / e.file, std::ios::binary | std::ios::trunc) << text;
        const std::string state = ReadByteString(project / "host-state.json");
        const fs::path resultFile = ResultFile(project);
        ASSERT_FALSE(resultFile.empty());
        const std::string results = ReadByteString(resultFile);

        std::string out = RunHost(project, "Floor=1");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_NE(out.find(kStale), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(project / "host-state.json"), state);
        EXPECT_EQ(ReadByteString(resultFile), results);

        // Opened again: still stale, and no result is there to show or
        // to export for comparison.
        for (const char* command : {"ShowSeis", "TOutCompare"}) {
            out = RunHost(project, command);
            EXPECT_NE(out.find(kStale), std::string::npos) << out;
            EXPECT_NE(out.find("rc=4"), std::string::npos) << command << "\n" << out;
            EXPECT_EQ(ReadByteString(project / "host-state.json"), state);
        }
        EXPECT_FALSE(fs::exists(project / "QTruvData_1.out"));

        // Calculated: current again.
        out = RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_NE(ReadByteString(project / "host-state.json"), state);
        out = RunHost(project, "ShowSeis");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_EQ(out.find(kStale), std::string::npos) << out;
    }
}

// A calculation that does not complete (here its result file cannot be
// replaced, as on a full disk) stores no state: the edit still counts.
TEST_F(StateHostRun, AnUnfinishedCalculationStoresNoState) {
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    std::ofstream(project / "building.json", std::ios::app) << "\n";
    const std::string state = ReadByteString(project / "host-state.json");
    const fs::path resultFile = ResultFile(project);
    ASSERT_FALSE(resultFile.empty());
    ASSERT_EQ(chmod(resultFile.c_str(), 0444), 0);
    std::string out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(project / "host-state.json"), state);
    chmod(resultFile.c_str(), 0644);
    out = RunHost(project, "Floor=1");
    EXPECT_NE(out.find(kStale), std::string::npos) << out;
}

// A read-only state file is not replaced: the calculation fails naming it,
// and the file keeps its bytes and its mode.
TEST_F(StateHostRun, AReadOnlyStateFileIsKept) {
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    const fs::path file = project / "host-state.json";
    std::ofstream(project / "building.json", std::ios::app) << "\n";
    const std::string state = ReadByteString(file);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const std::string out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find(file.string() + ": the file is read-only; the module state is not stored"), std::string::npos)
        << out;
    EXPECT_EQ(ReadByteString(file), state);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    chmod(file.c_str(), 0644);
}

// A calculation whose storey reports cannot all be written (here the first
// is read-only, as a full disk refuses a file) fails naming the report, and
// its results do not open as current: after an edit (site II to III) the
// stored state stays that of the old results; without one the state is
// stored as unfinished before the first report is replaced, as it is when a
// run is killed between its files. The refused report keeps its bytes.
TEST_F(StateHostRun, ACalculationWithAReportNotWrittenLeavesTheResultsStale) {
    const struct {
        const char* what;
        bool edit;
        const char* says;  // the next opening
    } cases[] = {
        {"after an edit", true, "已有的砌体计算结果已过期"},
        {"without an edit", false, "上次计算未完成"},
    };
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    const fs::path report = project / "QTDetail1.out";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.edit) {
            std::string text = ReadByteString(project / "design-parameters.json");
            const auto at = text.find("30302");
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, 5, "30303");
            std::ofstream(project / "design-parameters.json", std::ios::binary | std::ios::trunc) << text;
        }
        const std::string state = ReadByteString(project / "host-state.json");
        const std::string old = ReadByteString(report);
        ASSERT_EQ(chmod(report.c_str(), 0444), 0);
        std::string out = RunHost(project, "CalcAll");
        chmod(report.c_str(), 0644);
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find("QTDetail1.out"), std::string::npos) << out;
        EXPECT_NE(out.find("计算状态未能保存"), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(report), old);
        if (c.edit)
            EXPECT_EQ(ReadByteString(project / "host-state.json"), state);
        else
            EXPECT_NE(ReadByteString(project / "host-state.json").find("\"moduleDataState\": 0"), std::string::npos);

        out = RunHost(project, "Floor=1");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_NE(out.find(kStale), std::string::npos) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;

        out = RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        out = RunHost(project, "Floor=1");
        EXPECT_EQ(out.find(kStale), std::string::npos) << out;
    }
}

// The user settings file belongs to the stored state: added or removed
// since the calculation (removed as the docs advise for a refused file), the
// results are stale until it is as it was. A state stored before the
// settings were recorded opens, its results as possibly stale; a damaged one
// is said to be damaged. None of these openings writes the state.
TEST_F(StateHostRun, TheUserSettingsFileBelongsToTheStoredState) {
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    const fs::path settings = project / "qtUserSet.dat";
    const fs::path stateFile = project / "host-state.json";
    const bool had = fs::exists(settings);
    const std::string bytes = had ? ReadByteString(settings) : std::string();
    const std::string state = ReadByteString(stateFile);

    if (had)
        fs::remove(settings);
    else
        std::ofstream(settings, std::ios::binary) << "settings";
    std::string out = RunHost(project, "Floor=1");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find(kStale), std::string::npos) << out;
    if (had)
        std::ofstream(settings, std::ios::binary) << bytes;
    else
        fs::remove(settings);
    out = RunHost(project, "Floor=1");
    EXPECT_EQ(out.find(kStale), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(stateFile), state);

    struct Variant {
        const char* what;
        std::string text;
        const char* says;
    };
    std::string older = state;
    const auto at = older.find(",\n  \"userSettings\"");
    ASSERT_NE(at, std::string::npos) << state;
    older.erase(at, older.find('\n', at + 2) - at);
    const Variant variants[] = {
        {"older", older, "未记录上次计算所用的用户设置"},
        {"damaged", "{ \"format\": ", "host-state.json已损坏或无法读取"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        std::ofstream(stateFile, std::ios::binary | std::ios::trunc) << v.text;
        out = RunHost(project, "Floor=1");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_NE(out.find(v.says), std::string::npos) << out;
        EXPECT_EQ(out.find("在上次计算后已修改"), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(stateFile), v.text);
    }
}

// A project folder that takes no file, its files as a calculation left them
// (644, the run's user's or not): the saves are refused naming the folder,
// never calling the files read-only. Run as an ordinary user (under the
// super-user as "nobody", whom the folder refuses as it would the owner, on
// a copy of the host that nobody can reach wherever the checkout lies).
TEST_F(StateHostRun, AFolderThatCannotBeWrittenIsNamedNotItsFiles) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    std::string why;
    const std::string host = testsupport::AsAnotherUser(RUVHOST_PATH, dir.Path(), why);
    ASSERT_FALSE(host.empty()) << why;
    if (::geteuid() == 0) {
        for (const auto& e : fs::directory_iterator(project))
            fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
    }
    const auto before = Files(project);
    fs::permissions(project, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string out = testsupport::Shell(host + " " + testsupport::ShellQuote(project.string()) +
                                               " CalcAll </dev/null 2>&1; echo \"rc=$?\"");
    fs::permissions(project, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(out.find("只读"), std::string::npos) << out;
    EXPECT_EQ(out.find("read-only"), std::string::npos) << out;
    const std::string folder = win::ToAnsi(win::FromFsPath(project), CP_UTF8);
    // Named once, in the command window and a box with the same words, not
    // again by the save on leaving; the box used to say "砌体计算结果文件无法打开，保存失败。",
    // after each of the two saves.
    const std::string resultFile = "文件夹" + folder + "不能写入（拒绝访问），文件" + folder +
                                   "\\Brick residence, two units, six storeys.qt未能保存，原文件保持不变。";
    EXPECT_EQ(Count(out, resultFile), 2u) << out;
    EXPECT_NE(out.find("[?] " + resultFile), std::string::npos) << out;
    EXPECT_EQ(out.find("砌体计算结果文件无法打开"), std::string::npos) << out;
    EXPECT_NE(out.find("砌体计算结果文件未能保存，退出时修改未能保存。"), std::string::npos) << out;
    EXPECT_NE(out.find("host-state.json: the folder " + project.string() + " cannot be written (Permission denied)"),
              std::string::npos)
        << out;
    EXPECT_EQ(Files(project), before);
}

// What a run says of a project whose model is not pre-processed, and of
// stale results: why the host pre-processes (a new project is no edit; a
// change of the settings alone is named as such; a damaged state file too),
// the pre-processing line once per calculation and before its end, the
// stale results said without an order to calculate when a calculation
// follows, and a report of stale results not opened.
TEST_F(StateHostRun, TheRunSaysWhyItPreProcessesAndDoesNotOpenStaleReports) {
    project = dir.Path() / "brick-residence";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project, fs::copy_options::recursive);
    const std::string kPre = "The host pre-processes the model (ruvSPre_GenData) before the commands: ";
    const std::string kLine = "Pre-processing: tower information";
    auto script = [&](const std::string& text) {
        std::ofstream(dir.Path() / "script.txt", std::ios::trunc) << text;
        return testsupport::Shell(testsupport::ShellQuote(RUVHOST_PATH) + " " + testsupport::ShellQuote(project.string()) +
                                  " --script " + testsupport::ShellQuote((dir.Path() / "script.txt").string()) +
                                  " </dev/null 2>&1; echo \"rc=$?\"");
    };

    std::string out = RunHost(project, "CalcAll");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find(kPre + "the project has no completed calculation yet."), std::string::npos) << out;
    EXPECT_EQ(out.find("edited"), std::string::npos) << out;
    EXPECT_EQ(Count(out, kLine), 1u) << out;
    EXPECT_LT(out.find(kLine), out.find("砌体计算完成。")) << out;

    // The settings changed alone (a wall made bearing, which saves them).
    out = script("SetCZQ\n> int 2\n> pick 3300,2400\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    out = RunHost(project, "Floor=1");
    EXPECT_NE(out.find(kPre + "the user settings qtUserSet.dat changed since the last completed calculation."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("用户设置（qtUserSet.dat）在上次计算后已修改，已有的砌体计算结果已过期，不作为当前结果显示，计算完成后更新。"),
              std::string::npos)
        << out;
    // Not opened as if it were current.
    out = RunHost(project, "TotalTxt");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("计算书QTTotal.out未打开"), std::string::npos) << out;
    EXPECT_EQ(out.find("notepad"), std::string::npos) << out;
    // A calculation after the change: the stale results said, but no order
    // to calculate in front of the calculation.
    out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find(kStale), std::string::npos) << out;
    EXPECT_EQ(out.find("请重新计算"), std::string::npos) << out;
    EXPECT_EQ(Count(out, kLine), 1u) << out;
    out = RunHost(project, "TotalTxt");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find("notepad"), std::string::npos) << out;

    // A damaged state file is named as such, not as an edit.
    std::ofstream(project / "host-state.json", std::ios::trunc) << "{ damaged";
    out = RunHost(project, "Floor=1");
    EXPECT_NE(out.find(kPre + "the stored calculation state host-state.json cannot be read."), std::string::npos)
        << out;
    EXPECT_EQ(out.find("changed since"), std::string::npos) << out;

    // On a bottom frame the calculation asks for the pre-processing again
    // before the host's frame design: the model is pre-processed, and the
    // line comes once.
    const fs::path frame = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", frame, fs::copy_options::recursive);
    out = RunHost(frame, "CalcAll");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_EQ(Count(out, kLine), 1u) << out;
}

}  // namespace
