// Scripts run by the host program whose answers and values the module must
// obey, on copies of the examples: a "> answer no" refuses what its
// question asked, changes no file and fails the line; a value that a
// dialog refuses fails the line as well; a structure type forced to
// masonry that cannot be saved fails the calculation, said once; a storey
// picked before the session's first conversion is the one the command
// works on; a refused 1119 is said once a run; the appraisal's closing line
// counts the storeys whose capacity index falls below 1.
#include <gtest/gtest.h>
#include <win/standin.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;

template <class String>
size_t Count(const String& text, const String& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Every file under the folder with its bytes and its modification time.
struct FileState {
    std::string bytes;
    fs::file_time_type time;
    bool operator==(const FileState&) const = default;
};

std::map<fs::path, FileState> FolderState(const fs::path& folder) {
    std::map<fs::path, FileState> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder)] = {ReadByteString(e.path()), e.last_write_time()};
    return files;
}

// The names of the files whose bytes or time differ between two states,
// and of those only one holds.
std::string Changed(const std::map<fs::path, FileState>& before, const std::map<fs::path, FileState>& after) {
    std::string names;
    for (const auto& [name, state] : after) {
        const auto old = before.find(name);
        if (old == before.end() || !(old->second == state))
            names += name.string() + " ";
    }
    for (const auto& [name, state] : before)
        if (!after.count(name))
            names += name.string() + " (removed) ";
    return names;
}

using Json = nlohmann::ordered_json;

class AnswersHostRun : public ::testing::Test {
protected:
    void Copy(const char* example) {
        project = dir.Path() / "p";
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / example, project, fs::copy_options::recursive);
    }
    // The small building tests/buildings/NAME as the project.
    void Building(const char* name) {
        project = dir.Path() / "p";
        fs::create_directory(project);
        fs::copy_file(fs::path(MASONRY_SOURCE_DIR) / "tests" / "buildings" / name, project / "building.json");
    }
    std::string Run(const std::string& commands) { return testsupport::RunHost(project, commands); }
    std::string RunScript(const std::string& script) {
        const fs::path file = dir.Path() / "script.txt";
        std::ofstream(file, std::ios::trunc) << script;
        return Run("--script " + testsupport::ShellQuote(file.string()));
    }
    // A file of the project as JSON; design-parameters.json without values
    // when the project has none (opening a project writes no file).
    Json Read(const char* name) const {
        if (!fs::exists(project / name) && std::string(name) == "design-parameters.json")
            return Json{{"values", Json::array()}};
        std::ifstream in(project / name);
        return Json::parse(in);
    }
    void Write(const char* name, const Json& json) const {
        std::ofstream(project / name, std::ios::trunc) << json.dump(1) << '\n';
    }
    // The saved value of parameter `no` ("int"), set or read.
    void SetSavedInt(int no, int value) const {
        Json saved = Read("design-parameters.json");
        bool found = false;
        for (auto& entry : saved["values"]) {
            if (entry["no"] == no) {
                entry["int"] = value;
                found = true;
            }
        }
        if (!found)
            saved["values"].push_back({{"no", no}, {"int", value}});
        Write("design-parameters.json", saved);
    }
    int SavedInt(int no) const {
        const Json saved = Read("design-parameters.json");
        for (const auto& entry : saved["values"])
            if (entry["no"] == no)
                return entry["int"].get<int>();
        return 0;
    }

    testsupport::TempDir dir;
    fs::path project;
};

// An explicit No to a question that asks leave to change something or to go
// on: what it asked is not done, no file of the project changes (bytes and
// modification times), the line fails (status 4) saying what was not done,
// and the script's next line does not run. These answers used to be
// printed and then disregarded: the calculation ran with status 0 and 101
// was saved as 10111 over the user's 10120.
TEST_F(AnswersHostRun, ANoRefusesWhatItsQuestionAskedChangesNoFileAndFailsTheLine) {
    struct Case {
        const char* name;
        bool masonry;     // the model's masonry flag
        int structType;   // the saved 101; 0 for the model's 10111
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"101 = 10120, forced to masonry?", true, 10120, "CalcAll\n> answer no\n",
         "计算结束：砌体计算未完成（结构体系不是砌体/底框结构，未强制设为砌体结构）。"},
        {"masonry false, calculated all the same?", false, 0, "CalcAll\n> answer no\n",
         "计算结束：砌体计算未完成（模型未设为砌体工程，未继续计算）。"},
        {"neither, parameters forced to masonry?", false, 10120, "SetPara\n> answer no\n",
         "未按砌体/底框结构修改参数，参数设置未进行。"},
        {"InputPressBlock, switched to the local-compression drawing?", true, 0, "InputPressBlock\n> answer no\n",
         "未改为局压验算结果图，梁垫未设置。"},
    };
    Copy("brick-residence");
    const std::string calculated = Run("CalcAll");
    ASSERT_NE(calculated.find("rc=0"), std::string::npos) << calculated;
    const auto original = testsupport::FolderBytes(project);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, bytes] : original)
            std::ofstream(project / name, std::ios::binary | std::ios::trunc) << bytes;
        if (!c.masonry) {
            Json model = Read("building.json");
            model["masonry"] = false;
            Write("building.json", model);
        }
        if (c.structType)
            SetSavedInt(101, c.structType);
        const auto before = FolderState(project);
        const std::string out = RunScript(std::string(c.script) + "SaveDrawing after.svg\n");
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find("(script input: answer no)"), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(project / "after.svg"));
        EXPECT_EQ(Changed(before, FolderState(project)), "") << out;
    }

    // Without an answer line the question is answered with consent, as
    // before: 10120 is forced to masonry, saved, and calculated.
    for (const auto& [name, bytes] : original)
        std::ofstream(project / name, std::ios::binary | std::ios::trunc) << bytes;
    SetSavedInt(101, 10120);
    const std::string consent = RunScript("CalcAll\n");
    EXPECT_NE(consent.find("rc=0"), std::string::npos) << consent;
    EXPECT_NE(consent.find("是否强制设为砌体结构？"), std::string::npos) << consent;
    EXPECT_NE(consent.find("砌体计算完成。"), std::string::npos) << consent;
    EXPECT_EQ(SavedInt(101), 10111);
}

// Calculation by tower saved on (1118 = 1) for the two towers on their
// podium, which it does not support. Opening the project, with no command
// or with display commands, asks nothing and leaves every file with its
// bytes and time: the question used to be asked on opening, where no script
// line can answer it, and its consent rewrote design-parameters.json with
// 1118 = 0 and 626 = 0. The question is asked where a calculation starts:
// unanswered (no terminal, no input line) the calculation runs not by tower
// for this run only, says so, and 1118 stays saved as 1; "> answer no"
// keeps it, calculates nothing and fails the line; "> answer yes" saves
// 1118 = 0 (and 626) and calculates. "SetPara" asks it too.
TEST_F(AnswersHostRun, TheByTowerQuestionIsAskedByTheCalculationNeverOnOpening) {
    const std::string question = "是否改为不自动分塔计算？";
    Copy("two-towers");
    SetSavedInt(1118, 1);
    const std::string params = ReadByteString(project / "design-parameters.json");

    auto before = FolderState(project);
    const std::string opened = Run("");
    EXPECT_NE(opened.find("rc=0"), std::string::npos) << opened;
    EXPECT_EQ(opened.find(question), std::string::npos) << opened;
    EXPECT_EQ(Changed(before, FolderState(project)), "") << opened;

    const std::string unanswered = Run("CalcAll");
    EXPECT_NE(unanswered.find("rc=0"), std::string::npos) << unanswered;
    EXPECT_NE(unanswered.find(question), std::string::npos) << unanswered;
    EXPECT_NE(unanswered.find("(no terminal: consent)"), std::string::npos) << unanswered;
    EXPECT_NE(unanswered.find("按同意处理：本次运行的计算不自动分塔，设计参数1118（自动分塔计算）未改，仍保存为1。"),
              std::string::npos)
        << unanswered;
    EXPECT_NE(unanswered.find("砌体计算完成。"), std::string::npos) << unanswered;
    EXPECT_EQ(ReadByteString(project / "design-parameters.json"), params);
    const std::wstring total = win::FromAnsi(ReadByteString(project / "QTTotal.out"), 936);
    EXPECT_TRUE(std::regex_search(total, std::wregex(L"是否自动分塔计算: +否"))) << "by tower in QTTotal.out";

    // Calculated with the file as it is: the results are current, and the
    // display commands show them without asking or writing.
    before = FolderState(project);
    for (const char* commands : {"", "Floor=2 ShowWallNo"}) {
        SCOPED_TRACE(commands);
        const std::string shown = Run(commands);
        EXPECT_NE(shown.find("rc=0"), std::string::npos) << shown;
        EXPECT_EQ(shown.find(question), std::string::npos) << shown;
        EXPECT_EQ(Changed(before, FolderState(project)), "") << shown;
    }

    const std::string no = RunScript("CalcAll\n> answer no\nSaveDrawing after.svg\n");
    EXPECT_NE(no.find("rc=4"), std::string::npos) << no;
    EXPECT_NE(no.find(question), std::string::npos) << no;
    EXPECT_NE(no.find("(script input: answer no)"), std::string::npos) << no;
    EXPECT_NE(no.find("计算结束：砌体计算未完成（未改为不自动分塔计算）。"), std::string::npos) << no;
    EXPECT_EQ(no.find("砌体计算完成"), std::string::npos) << no;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(Changed(before, FolderState(project)), "") << no;

    const std::string setPara = RunScript("SetPara\n> answer no\nSaveDrawing after.svg\n");
    EXPECT_NE(setPara.find("rc=4"), std::string::npos) << setPara;
    EXPECT_NE(setPara.find("未改为不自动分塔计算，参数检查未通过，未能完成参数设置。"), std::string::npos) << setPara;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(SavedInt(1118), 1);

    const std::string yes = RunScript("CalcAll\n> answer yes\n");
    EXPECT_NE(yes.find("rc=0"), std::string::npos) << yes;
    EXPECT_NE(yes.find("(script input: answer yes)"), std::string::npos) << yes;
    EXPECT_EQ(yes.find("按同意处理"), std::string::npos) << yes;
    EXPECT_NE(yes.find("砌体计算完成。"), std::string::npos) << yes;
    EXPECT_EQ(SavedInt(1118), 0);
    EXPECT_EQ(SavedInt(626), 0);
    // Asked no more.
    const std::string again = Run("CalcAll");
    EXPECT_NE(again.find("rc=0"), std::string::npos) << again;
    EXPECT_EQ(again.find(question), std::string::npos) << again;
}

// A value the dialog refuses while a script runs: the script cannot correct
// it as the user would, so the line fails (status 4) naming the value and
// what was not done, and the next line does not run; no file changes. The
// beam pad (4005) of joint 45 of storey 1 at (6900, 3300), under a 240 mm
// wall: a rigid pad 5000 mm long; it used to end with status 0, the pad
// not set and the script going on.
TEST_F(AnswersHostRun, APadLengthTheDialogRefusesFailsTheLine) {
    Copy("brick-residence");
    const std::string calculated = Run("CalcAll");
    ASSERT_NE(calculated.find("rc=0"), std::string::npos) << calculated;
    const auto before = FolderState(project);
    const std::string out = RunScript("InputPressBlock\n"
                                      "> pick 6900,3300\n"
                                      "> dialog 4005 click 4027\n"
                                      "> dialog 4005 text 4029 180\n"
                                      "> dialog 4005 text 4030 500\n"
                                      "> dialog 4005 text 4031 5000\n"
                                      "> dialog 4005 ok\n"
                                      "SaveDrawing after.svg\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("Pick \"请选择要设置梁垫的局压验算节点\": 6900,3300"), std::string::npos) << out;
    EXPECT_NE(out.find("[?] 梁垫长度 ab(mm)应大于0且不大于墙厚240（输入为5000）。"), std::string::npos) << out;
    EXPECT_NE(out.find("梁垫长度 ab(mm)应大于0且不大于墙厚240（输入为5000），梁垫未设置；脚本不能改正输入，梁垫输入对话框已关闭。"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(Changed(before, FolderState(project)), "") << out;
}

// The small building tests/buildings/door-wall-two-storeys.json (two
// storeys of one standard storey, 3000 mm high), its existing building
// appraised, then set to the strengthening model (1818) for the runs that
// follow.
class StrengtheningHostRun : public AnswersHostRun {
protected:
    void SetUp() override {
        Building("door-wall-two-storeys.json");
        std::ofstream(project / "design-parameters.json") << R"({"values": [{"no": 1801, "int": 1}]})";
        const std::string appraised = Run("CalcAll");
        ASSERT_NE(appraised.find("rc=0"), std::string::npos) << appraised;
        SetSavedInt(1818, 1);
    }
};

// The strengthening types (4012): "新建" of a layer 100000 mm thick is
// refused by its bound; the dialog closes without the script's row
// selection and "布置", the line fails naming the value, and no file
// changes. It used to end with status 0, the script going on to place the
// type selected.
TEST_F(StrengtheningHostRun, AStrengtheningTypeTheDialogRefusesFailsTheLine) {
    const auto before = FolderState(project);
    const std::string out = RunScript("JGSet\n"
                                      "> dialog 4012 select 1057 0\n"
                                      "> dialog 4012 text 1013 100000\n"
                                      "> dialog 4012 click 1031\n"
                                      "> dialog 4012 rows 1026 0\n"
                                      "> dialog 4012 click 1021\n"
                                      "> pick 6000,2000\n"
                                      "> pick end\n"
                                      "> dialog 4012 cancel\n"
                                      "SaveDrawing after.svg\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("[?] 面层厚度(mm)应在1～300之间（输入为100000），请重新输入。"), std::string::npos) << out;
    EXPECT_NE(out.find("面层厚度(mm)应在1～300之间（输入为100000），加固类型未加入；脚本不能改正输入，加固参数对话框已关闭，其后的输入未执行。"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("did not use the input of line 5: > dialog 4012 rows 1026 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("Pick "), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(Changed(before, FolderState(project)), "") << out;
}

// Deleting a strengthening type (4012, "删除") asks leave first: "> answer
// no" keeps the type, closes the dialog without the script's later inputs,
// changes no file and fails the line, as a No to every other question does
// (it used to end with status 0); "> answer yes" deletes it.
TEST_F(StrengtheningHostRun, ANoToDeletingAStrengtheningTypeFailsTheLine) {
    const std::string added = RunScript("JGSet\n"
                                        "> dialog 4012 select 1057 0\n"
                                        "> dialog 4012 click 1031\n"
                                        "> dialog 4012 cancel\n");
    ASSERT_NE(added.find("rc=0"), std::string::npos) << added;
    const std::string remove = "JGSet\n"
                               "> dialog 4012 rows 1026 0\n"
                               "> dialog 4012 click 1020\n"
                               "> answer ";
    const auto before = FolderState(project);
    const std::string no = RunScript(remove + "no\n> dialog 4012 cancel\nSaveDrawing after.svg\n");
    EXPECT_NE(no.find("rc=4"), std::string::npos) << no;
    EXPECT_NE(no.find("[?] 被删除的构件将自动从各层中删除，并不能恢复，请确认是否删除"), std::string::npos) << no;
    EXPECT_NE(no.find("(script input: answer no)"), std::string::npos) << no;
    EXPECT_NE(no.find("删除加固类型1的询问回答为否，加固类型未删除；加固参数对话框已关闭，其后的输入未执行。"),
              std::string::npos)
        << no;
    EXPECT_NE(no.find("did not use the input of line 5: > dialog 4012 cancel"), std::string::npos) << no;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(Changed(before, FolderState(project)), "") << no;

    const std::string yes = RunScript(remove + "yes\n> dialog 4012 cancel\n");
    EXPECT_NE(yes.find("rc=0"), std::string::npos) << yes;
    EXPECT_NE(Changed(before, FolderState(project)), "") << yes;
}

// Deleting a column-bar group that columns use ("ColBar", the list 4013)
// asks leave first: "> answer no" keeps the group, closes the window
// without the script's later inputs, changes no file and fails the line
// (it used to end with status 0); "> answer yes" deletes it and the column
// takes group 1. The column on joint (3300, 4800) of storey 1 of the brick
// residence is 240 x 240: its outline passes through (3420, 4920).
TEST_F(AnswersHostRun, ANoToDeletingAColumnBarGroupInUseFailsTheLine) {
    Copy("brick-residence");
    const std::string assigned = RunScript("ColBar\n"
                                           "> dialog 4013 click 4075\n"
                                           "> dialog 4014 text 4080 4B14\n"
                                           "> dialog 4014 text 4032 A8@150\n"
                                           "> dialog 4014 ok\n"
                                           "> dialog 4013 click 4079\n"
                                           "> pick 3420,4920\n"
                                           "> pick end\n"
                                           "> dialog 4013 cancel\n"
                                           "CalcAll\n");
    ASSERT_NE(assigned.find("rc=0"), std::string::npos) << assigned;
    const std::string remove = "ColBar\n"
                               "> dialog 4013 rows 4025 1\n"
                               "> dialog 4013 click 4076\n"
                               "> answer ";
    const auto before = FolderState(project);
    const std::string no = RunScript(remove + "no\n> dialog 4013 cancel\nSaveDrawing after.svg\n");
    EXPECT_NE(no.find("rc=4"), std::string::npos) << no;
    EXPECT_NE(no.find("模型中有1个柱使用钢筋2，是否进行删除？"), std::string::npos) << no;
    EXPECT_NE(no.find("(script input: answer no)"), std::string::npos) << no;
    EXPECT_NE(no.find("删除钢筋2（模型中有1个柱使用）的询问回答为否，钢筋2未删除；柱钢筋设置窗口已关闭，其后的输入未执行。"),
              std::string::npos)
        << no;
    EXPECT_NE(no.find("the window that ColBar left open reported a failure"), std::string::npos) << no;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(Changed(before, FolderState(project)), "") << no;

    // The window, open while the drawing is saved, shows the groups at the
    // columns: the column's group is gone with it.
    const std::string yes = RunScript(remove + "yes\nSaveDrawing after.svg\n");
    EXPECT_NE(yes.find("rc=0"), std::string::npos) << yes;
    const std::string drawing = ReadByteString(project / "after.svg");
    EXPECT_FALSE(drawing.empty()) << yes;
    EXPECT_EQ(drawing.find(">4B14<"), std::string::npos);
    EXPECT_NE(Changed(before, FolderState(project)).find("qtUserSet.dat"), std::string::npos) << yes;
}

// "Floor 2" before the session's first "JGSet", which converts the model:
// the layer goes on the cross wall x = 6000 of storey 2 (big wall 2, its
// one small wall 2-1), not on the wall of storey 1 at the same plan spot.
// Cement mortar 20 mm on both faces, 20 kN/m3, over 4240 x 3000 mm:
//   2 x 0.020 m x 4.240 m x 3.000 m x 20 kN/m3 = 10.176 kN,
// on the small wall and its big wall of storey 2's report only.
TEST_F(StrengtheningHostRun, AStoreyPickedBeforeTheFirstConversionIsTheOneJGSetPlacesOn) {
    const std::string out = RunScript("Floor 2\n"
                                      "JGSet\n"
                                      "> dialog 4012 select 1057 0\n"
                                      "> dialog 4012 click 1031\n"
                                      "> dialog 4012 click 4069\n"
                                      "> dialog 4012 rows 1026 0\n"
                                      "> dialog 4012 click 1021\n"
                                      "> pick 6000,2000\n"
                                      "> pick end\n"
                                      "> dialog 4012 cancel\n"
                                      "JDCalc\n");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::wstring first = win::FromAnsi(ReadByteString(project / "QTDetailJD1.out"), 936);
    const std::wstring second = win::FromAnsi(ReadByteString(project / "QTDetailJD2.out"), 936);
    ASSERT_FALSE(first.empty() || second.empty()) << out;
    const std::wstring layer = L"WWADD (KN) =          10.18";
    EXPECT_EQ(Count(second, layer), 2u) << out;
    EXPECT_EQ(Count(first, layer), 0u) << out;
}

// A 1119 that does not fit the model (M of storey 1 at 100, beyond the
// masonry tables) is said once in a run: on opening, not again by
// "CalcAll", which names it in its closing line. It used to be said twice.
TEST_F(AnswersHostRun, ARefused1119IsSaidOnceARun) {
    Copy("brick-residence");
    Json model = Read("building.json");
    model["parameters"]["1119"][4 + 2] = 100.0;
    Write("building.json", model);
    const std::string out = Run("CalcAll");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(Count<std::string>(out, "砂浆强度等级M应在0～20之间（读入为100）"), 1u) << out;
    EXPECT_EQ(Count<std::string>(out, "设计参数1119（各层各塔砌体材料强度等级）"), 1u) << out;
    EXPECT_NE(out.find("计算结束：砌体计算未完成（设计参数1119不符合模型）。"), std::string::npos) << out;
}

// 101 = 10120 forced to masonry (by consent) while design-parameters.json
// is read-only: the store says once that the parameters were not saved, the
// calculation does not run and the command fails; the file keeps the
// user's type. It used to say it twice, calculate with status 0, and the
// next run asked again.
TEST_F(AnswersHostRun, AStructureTypeForcedToMasonryThatCannotBeSavedFails) {
    Copy("brick-residence");
    SetSavedInt(101, 10120);
    const fs::path params = project / "design-parameters.json";
    const std::string saved = ReadByteString(params);
    fs::permissions(params, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string out = RunScript("CalcAll\nSaveDrawing after.svg\n");
    fs::permissions(params, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("是否强制设为砌体结构？"), std::string::npos) << out;
    EXPECT_EQ(Count<std::string>(out, "were not saved"), 1u) << out;
    EXPECT_NE(out.find("设计参数未能保存到design-parameters.json，结构体系（参数101）未改为砌体结构，未进行计算。"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("计算结束：砌体计算未完成（结构体系未能保存为砌体结构）。"), std::string::npos) << out;
    EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(project / "QTTotal.out"));
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_EQ(ReadByteString(params), saved);
}

// The closing line's count of checks that did not pass ("砌体6层，N项验算不满足"),
// its list in brackets and where it points; N 0 for "各项验算均满足".
struct Closing {
    int failed = -1;
    std::string list, where;
};

Closing ClosingOf(const std::string& out) {
    Closing c;
    const std::string head = "计算结束：砌体6层，";
    const size_t at = out.find(head);
    if (at == std::string::npos)
        return c;
    const std::string rest = out.substr(at + head.size(), out.find('\n', at) - at - head.size());
    if (rest.rfind("各项验算均满足", 0) == 0) {
        c.failed = 0;
        return c;
    }
    // "N项验算不满足（LIST），见WHERE；…" or "…。"
    const std::string failed = "项验算不满足（", pointer = "），见";
    const size_t count = rest.find(failed), list = count + failed.size(), where = rest.find(pointer, list);
    if (count == std::string::npos || where == std::string::npos)
        return c;
    c.failed = std::stoi(rest.substr(0, count));
    c.list = rest.substr(list, where - list);
    const size_t from = where + pointer.size();
    c.where = rest.substr(from, std::min(rest.find("；", from), rest.find("。", from)) - from);
    return c;
}

// The storey indices of the appraisal reports below 1 ("本层横向综合抗震能力指数:"
// and "本层纵向…", one per storey and direction of the one tower).
int IndicesBelowOne(const fs::path& project) {
    int below = 0;
    for (int storey = 1; storey <= 6; ++storey) {
        const std::wstring report =
            win::FromAnsi(ReadByteString(project / ("QTDetailJD" + std::to_string(storey) + ".out")), 936);
        const std::wregex line(L"本层[横纵]向综合抗震能力指数: +([0-9.]+)");
        for (std::wsregex_iterator i(report.begin(), report.end(), line), end; i != end; ++i)
            below += std::stod((*i)[1].str()) < 1.0 ? 1 : 0;
    }
    return below;
}

// The closing line of a run with the appraisal on (1801 = 1) counts, with
// the design checks, the storey indices below 1, one per storey and
// direction, and points to the appraisal reports; it used to count the
// design checks only. The brick residence's comprehensive indices βci at 7
// degrees are, transverse / longitudinal, storey 1 2.161 / 2.066, 2 2.268 /
// 2.173, 3 2.109 / 2.016, 4 2.343 / 2.213, 5 2.510 / 2.349 and 6 5.165 /
// 4.701, all above 1. At 9 degrees (0.40 g, αmax 0.32) the intensity factor
// λ of GB 50023-2009 5.2.13 is 2.5 against 1.0, which divides them: below 1
// are those below 2.5, storeys 1 to 4 both ways and storey 5 along: 9.
TEST_F(AnswersHostRun, TheAppraisalClosingLineCountsTheStoreyIndicesBelowOne) {
    struct Case {
        const char* name;
        int intensity;
        double alphaMax;
        int below;
        const char* where;
    };
    const Case cases[] = {{"7 degrees (0.10 g)", 30202, 0.08, 0, "各层计算书"},
                          {"9 degrees (0.40 g)", 30206, 0.32, 9, "各层计算书和各层鉴定计算书"}};
    Copy("brick-residence");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json saved;
        saved["values"] = {{{"no", 1801}, {"int", 1}}, {{"no", 302}, {"int", c.intensity}}, {{"no", 313}, {"float", c.alphaMax}}};
        Write("design-parameters.json", saved);
        const std::string out = Run("CalcAll");
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_EQ(IndicesBelowOne(project), c.below);
        const Closing closing = ClosingOf(out);
        ASSERT_GT(closing.failed, 0) << out;  // the four walls short in compression at least
        // The count is the sum of the kinds listed ("抗震307、受压4、…").
        int listed = 0;
        const std::wstring list = win::FromAnsi(closing.list, CP_UTF8);
        const std::wregex kind(L"[^0-9、]+([0-9]+)");
        for (std::wsregex_iterator k(list.begin(), list.end(), kind), end; k != end; ++k)
            listed += std::stoi((*k)[1].str());
        EXPECT_EQ(closing.failed, listed) << out;
        const std::string indices = "综合抗震能力指数" + std::to_string(c.below);
        if (c.below == 0) {
            EXPECT_EQ(closing.list.find("综合抗震能力指数"), std::string::npos) << out;
        } else {
            ASSERT_GE(closing.list.size(), indices.size()) << out;
            EXPECT_EQ(closing.list.substr(closing.list.size() - indices.size()), indices) << out;
        }
        EXPECT_EQ(closing.where, c.where) << out;
    }
}

}  // namespace
