#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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

RunResult RunHost(const std::string& args) { return testsupport::RunCommandLine(ShellQuote(RUVHOST_PATH) + " " + args); }

fs::path Example(const char* name) { return fs::path(MASONRY_SOURCE_DIR) / "examples" / name; }

const std::string kFakePlugin = std::string("--plugin ") + ShellQuote(FAKE_PLUGIN_PATH);
const std::string kNoPlugin = " --plugin /nonexistent/libtolvek.so";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the one occurrence of `from` in a file.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const auto pos = text.find(from);
    ASSERT_NE(pos, std::string::npos) << from;
    ASSERT_EQ(text.find(from, pos + 1), std::string::npos) << from;
    text.replace(pos, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(ruvhost, LoadsEachExampleBuildingWithItsMembersCountedPerStorey) {
    // Every storey repeats the members of its standard storey: the brick
    // residence's six storeys of 44 tie columns are 264 columns.
    struct Case {
        const char* name;
        const char* summary;
    };
    const Case cases[] = {
        {"brick-residence", "6 storeys on 5 standard storeys, 434 wall segments, 264 columns, 34 beams"},
        {"bottom-frame", "5 storeys on 4 standard storeys, 137 wall segments, 105 columns, 32 beams"},
        {"two-towers", "4 storeys on 3 standard storeys, 143 wall segments, 98 columns, 1 beams"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example(c.name), dir.Path(), fs::copy_options::recursive);
        const RunResult r = RunHost(ShellQuote(dir.Path().string()) + kNoPlugin);
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.summary), std::string::npos) << c.name << "\n" << r.output;
        // The examples' seismic parameters are the code's pair, and nothing overrides them.
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_EQ(r.output.find("differ"), std::string::npos) << c.name << "\n" << r.output;
    }
}

TEST(ruvhost, SavedParametersThatDifferFromTheModelAreNamedWithTheValueThatHolds) {
    TempDir dir;
    fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
    // The model says 7 (0.15 g) with 0.12; the saved store says 7 (0.10 g) and
    // keeps 0.12, sets the model's wind pressure again and a parameter the
    // model does not set.
    std::ofstream(dir / "design-parameters.json") << R"({"values": [
        {"no": 302, "int": 30202}, {"no": 313, "float": 0.12}, {"no": 202, "float": 0.45},
        {"no": 213, "ints": [4, 2, 0, 0]}, {"no": 606, "int": 1}]})";
    const RunResult r = RunHost(ShellQuote(dir.Path().string()) + kNoPlugin);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("parameter 302: building.json 30203, design-parameters.json 30202 (holds)"),
              std::string::npos) << r.output;
    EXPECT_NE(r.output.find("parameter 213: building.json [4, 4, 0, 0], design-parameters.json [4, 2, 0, 0] (holds)"),
              std::string::npos) << r.output;
    for (const char* same : {"parameter 313:", "parameter 202:", "parameter 606:"})
        EXPECT_EQ(r.output.find(same), std::string::npos) << same << "\n" << r.output;
    // 7 (0.10 g) in force with the model's 0.12: not the code's pair.
    const auto warning = r.output.find("warning: alpha max (design parameter 313) 0.12");
    ASSERT_NE(warning, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("7 (0.10 g)", warning), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("gives 0.08", warning), std::string::npos) << r.output;
}

TEST(ruvhost, SeismicIntensityAndAlphaMaxMustBeTheCodesPair) {
    struct Case {
        const char* intensity;
        const char* alpha;
        const char* warning;  // null: none
    };
    // GB 50011 Table 5.1.4-1, frequent earthquake.
    const Case cases[] = {
        {"30201", "0.04", nullptr},
        {"30202", "0.08", nullptr},
        {"30203", "0.12", nullptr},
        {"30204", "0.16", nullptr},
        {"30205", "0.24", nullptr},
        {"30206", "0.32", nullptr},
        {"30204", "0.24", "gives 0.16"},
        {"30205", "0.16", "gives 0.24"},
        {"30201", "0.08", "gives 0.04"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        ReplaceIn(dir / "building.json", "\"302\": 30203", std::string("\"302\": ") + c.intensity);
        ReplaceIn(dir / "building.json", "\"313\": 0.12", std::string("\"313\": ") + c.alpha);
        const RunResult r = RunHost(ShellQuote(dir.Path().string()) + kNoPlugin);
        EXPECT_EQ(r.code, 0) << r.output;
        if (c.warning) {
            const auto at = r.output.find("warning:");
            ASSERT_NE(at, std::string::npos) << c.intensity << " " << c.alpha << "\n" << r.output;
            EXPECT_NE(r.output.find(c.warning, at), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.output.find("warning"), std::string::npos) << c.intensity << " " << c.alpha << "\n" << r.output;
        }
    }
}

// A design parameter outside its range, in the building model or in the
// saved parameter file, stops the run at the opening (status 2) with a message
// naming the parameter, its value and its range; no command runs and no file
// changes.
TEST(ruvhost, ADesignParameterOutsideItsRangeStopsTheRunNamingIt) {
    struct Case {
        const char* model;  // the example's entry in building.json
        const char* bad;    // the entry that replaces it
        const char* saved;  // the same value in design-parameters.json
        const char* named;
        const char* range;
    };
    const Case cases[] = {
        {"\"313\": 0.12", "\"313\": -1", R"({"no": 313, "float": -1})",
         "design parameter 313 (alpha max, the maximum horizontal seismic influence coefficient) = -1 ", "(0, 1.4]"},
        {"\"313\": 0.12", "\"313\": 1.41", R"({"no": 313, "float": 1.41})", "design parameter 313 (alpha max", "(0, 1.4]"},
        {"\"804\": 19.0", "\"804\": -19.0", R"({"no": 804, "float": -19})",
         "design parameter 804 (unit weight of brick masonry, kN/m3) = -19 ", "[5, 30]"},
        {"\"302\": 30203", "\"302\": 99999", R"({"no": 302, "int": 99999})",
         "design parameter 302 (seismic intensity) = 99999 ", "{30201, 30202, 30203, 30204, 30205, 30206}"},
        {"\"302\": 30203", "\"302\": 30207", R"({"no": 302, "int": 30207})", "design parameter 302 (seismic intensity) = 30207 ",
         "GB 50011-2010 Table 3.2.2"},
        // Below 0.9 as written, although the float that would hold it is 0.9f.
        {"\"901\": 1.0", "\"901\": 0.8999999999", R"({"no": 901, "float": 0.8999999999})",
         "design parameter 901 (structure importance factor) = 0.8999999999 ", "[0.9, 1.5]"},
    };
    for (const Case& c : cases) {
        for (const bool inModel : {true, false}) {
            SCOPED_TRACE(std::string(c.bad) + (inModel ? " in building.json" : " in design-parameters.json"));
            TempDir dir;
            fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
            if (inModel)
                ReplaceIn(dir / "building.json", c.model, c.bad);
            else
                std::ofstream(dir / "design-parameters.json") << R"({"values": [)" << c.saved << "]}";
            const auto before = FolderBytes(dir.Path());
            const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " Hello");
            EXPECT_EQ(r.code, 2) << r.output;
            EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(c.range), std::string::npos) << r.output;
            if (!inModel) {
                EXPECT_NE(r.output.find("design-parameters.json: design parameter"), std::string::npos) << r.output;
            }
            EXPECT_EQ(r.output.find("你好"), std::string::npos) << r.output;
            EXPECT_EQ(FolderBytes(dir.Path()), before);
        }
    }
}

TEST(ruvhost, ABrokenModelExitsNonZeroNamingTheItemAndTouchesNothing) {
    TempDir dir;
    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    const fs::path model = dir / "building.json";
    std::ifstream in(model);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto pos = text.find("\"thickness\"");
    ASSERT_NE(pos, std::string::npos);
    const auto digit = text.find_first_of("0123456789", pos);
    text.insert(digit, "-");
    std::ofstream(model, std::ios::trunc) << text;
    const auto before = FolderBytes(dir.Path());

    const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " Hello");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("building.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("walls["), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("thickness"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("你好"), std::string::npos) << r.output;
    EXPECT_EQ(FolderBytes(dir.Path()), before);
}

TEST(ruvhost, RunsThePluginCommandsInsideItsTab) {
    TempDir dir;
    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " Hello Ask");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto entered = r.output.find("fake: entered IDQT_MASONRY");
    const auto hello = r.output.find("你好 from the plug-in");
    const auto question = r.output.find("继续吗？");
    const auto answer = r.output.find("answer: yes");  // no terminal: consent
    const auto left = r.output.find("fake: left IDQT_MASONRY");
    ASSERT_NE(entered, std::string::npos) << r.output;
    ASSERT_NE(left, std::string::npos) << r.output;
    EXPECT_LT(entered, hello);
    EXPECT_LT(hello, question);
    EXPECT_LT(question, answer);
    EXPECT_LT(answer, left);
}

TEST(ruvhost, ScriptsUnknownAndFailingCommands) {
    TempDir dir;
    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    std::ofstream(dir / "run.txt") << "# a script\n\nHello\n  Ask  \n";
    RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " --script " + ShellQuote((dir / "run.txt").string()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("answer: yes"), std::string::npos) << r.output;

    r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " Hello NoSuchCommand Ask");
    EXPECT_EQ(r.code, 4) << r.output;
    EXPECT_NE(r.output.find("NoSuchCommand"), std::string::npos);
    EXPECT_EQ(r.output.find("answer:"), std::string::npos) << "commands after a failure must not run";
    EXPECT_NE(r.output.find("fake: left"), std::string::npos) << "the tab is left after a failure";

    r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " Boom");
    EXPECT_EQ(r.code, 4) << r.output;
}

TEST(ruvhost, UsageAndMissingPieces) {
    RunResult r = RunHost("--help " + kFakePlugin);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("Hello"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Boom"), std::string::npos) << r.output;

    r = RunHost("--help --plugin /nonexistent/libtolvek.so");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("not built"), std::string::npos) << r.output;

    r = RunHost("");
    EXPECT_EQ(r.code, 1) << r.output;
    r = RunHost("--bogus x");
    EXPECT_EQ(r.code, 1) << r.output;

    TempDir dir;
    r = RunHost(ShellQuote((dir / "missing").string()));
    EXPECT_EQ(r.code, 2) << r.output;

    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    r = RunHost(ShellQuote(dir.Path().string()) + " --plugin /nonexistent/libtolvek.so CalcAll");
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("not built"), std::string::npos) << r.output;
}

TEST(ruvhost, CommandResultsScriptParametersDialogsAndWindows) {
    struct Case {
        const char* what;
        const char* commands;  // on the command line
        const char* script;    // null: none
        int code;
        std::vector<const char*> inOrder;  // expected in this order
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"a command that reports a failure ends the run", "Hello Fail Ask", nullptr, 4,
         {"你好", "fake: this command fails", "the command Fail reported a failure (1)", "fake: left IDQT_MASONRY"},
         {"answer:"}},
        {"script parameters reach the command in order; one that does not parse stops it", "",
         "Params CalcQT=1 SetParaTow=-1\n# comment\nParams a=1 bad b=2\n", 0,
         {"fake: CalcQT -> 1", "fake: SetParaTow -> -1", "fake: a -> 1", "fake: bad parameter bad",
          "did not read its script parameters: b=2"},
         {"fake: b -> 2"}},
        {"parameters belong to their own line only", "", "Params x=1\nParams\n", 0, {"fake: x -> 1"},
         {"did not read"}},
        {"a modal dialog is accepted as shown", "Options", nullptr, 0,
         {"Dialog 4901 \"选项\": OK", "fake: options 1 (1, 0)"}, {"Cancel"}},
        {"the module's window is shown with its text and closed on leaving", "Message", nullptr, 0,
         {"[window \"提示\"]\n  墙体高厚比不满足要求\n  第2层\n", "fake: left IDQT_MASONRY", "[window \"提示\"] closed"},
         {}},
        {"a life cleaner runs when the next command starts", "Cleanup Hello", nullptr, 0,
         {"fake: cleanup registered", "fake: cleaned up", "你好"}, {}},
        {"an interface command runs by name", "qtt", nullptr, 0, {"fake: qtt"}, {}},
        {"a file dialog takes the next file input, relative to the project folder; without one it is cancelled", "",
         "SaveAs\n> file out/table\nSaveAs\n", 0,
         {"File \"save txt files (*.txt)\": ", "out\\table", "fake: save 1 [", "out\\table.txt]", "fake: save 2 []"},
         {}},
        {"the module's shell calls are printed", "OpenFile", nullptr, 0,
         {"Shell open \"C:\\work\\qtMemInf.out\" (show 5)"}, {}},
        {"the module exits after the tab is left", "Hello", nullptr, 0,
         {"fake: left ID_MODEL", "fake: entered IDQT_MASONRY", "你好", "fake: left IDQT_MASONRY",
          "fake: entered ID_MODEL", "fake: exit IDQT_MASONRY"},
         {}},
        {"an unknown command fails", "Hello Nope Ask", nullptr, 4, {"你好", "unknown command Nope"}, {"answer:"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        std::string args = ShellQuote(dir.Path().string()) + " " + kFakePlugin + " " + c.commands;
        if (c.script) {
            std::ofstream(dir / "run.txt") << c.script;
            args += " --script " + ShellQuote((dir / "run.txt").string());
        }
        const RunResult r = RunHost(args);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
        size_t at = 0;
        for (const char* text : c.inOrder) {
            const auto found = r.output.find(text, at);
            EXPECT_NE(found, std::string::npos) << c.what << ": " << text << "\n" << r.output;
            if (found != std::string::npos)
                at = found;
        }
        for (const char* text : c.absent)
            EXPECT_EQ(r.output.find(text), std::string::npos) << c.what << ": " << text << "\n" << r.output;
    }
}

TEST(ruvhost, HelpListsTheInterfaceCommandsAndTheScriptSyntax) {
    const RunResult r = RunHost("--help " + kFakePlugin);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("Commands of the group \"Masonry\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Interface commands of the module:\n  qtt"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("COMMAND [KEY=VALUE ...]"), std::string::npos) << r.output;
}

// The help of the real module: one line per command, its name and a few
// words on it, the words in one column.
TEST(ruvhost, HelpSaysAFewWordsOnEveryCommand) {
    const RunResult r = RunHost("--help");
    ASSERT_EQ(r.code, 0) << r.output;
    const size_t from = r.output.find("Commands of the group \"Masonry\":\n");
    ASSERT_NE(from, std::string::npos) << r.output;
    std::istringstream lines(r.output.substr(from));
    std::string line;
    std::getline(lines, line);
    std::map<std::string, std::string> words;
    size_t column = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("Interface", 0) == 0)
            continue;
        if (line.rfind("  ", 0) != 0)
            break;
        const size_t end = line.find(' ', 2);
        ASSERT_NE(end, std::string::npos) << "no words on " << line;
        const size_t at = line.find_first_not_of(' ', end);
        ASSERT_NE(at, std::string::npos) << "no words on " << line;
        if (column == 0)
            column = at;
        EXPECT_EQ(at, column) << line;
        words[line.substr(2, end - 2)] = line.substr(at);
    }
    EXPECT_EQ(words.size(), 63u);  // 62 commands and the interface command qtt
    const std::pair<const char*, const char*> some[] = {
        {"CalcAll", "whole calculation"},     {"ShowWallNo", "drawing: wall numbers"},
        {"SetMat", "masonry grades"},         {"DKBeamLoad", "wall-beam loads"},
        {"qtt", "interface command"},
    };
    for (const auto& [name, part] : some)
        EXPECT_NE(words[name].find(part), std::string::npos) << name << ": " << words[name];
}

// A model file given where the project folder belongs is named for what it
// is, with the folder to give instead.
TEST(ruvhost, AModelFileGivenAsTheProjectFolderIsSaidToBeAFile) {
    TempDir dir;
    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    const RunResult r = RunHost(ShellQuote((dir / "building.json").string()) + " CalcAll");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("is a file, not a project folder"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("building.json (" + dir.Path().string() + ")"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("does not exist"), std::string::npos) << r.output;
}

// The state that says the model is pre-processed is stored only by a
// calculation that completes ("Calc" of the fake plug-in stores it): a run
// that calculates nothing leaves the model to be pre-processed again.
TEST(ruvhost, AnEditedModelOrParameterFileIsPreprocessedOnceTheModuleHasSeenTheEdit) {
    TempDir dir;
    fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
    const char* kPre = "The host pre-processes the model (ruvSPre_GenData) before the commands: ";
    // Why, as the line gives it: a new project is no edit.
    const char* kNew = "the project has no completed calculation yet.";
    const char* kModel = "the model file building.json changed since the last completed calculation.";
    const char* kParameters = "the design parameters design-parameters.json changed since the last completed calculation.";
    struct Run {
        const char* what;
        bool edit;        // the model file is edited before the run
        int parameters;   // the design parameters are saved (1) or edited (2) before the run
        const char* commands;
        const char* why;  // null: not pre-processed
    };
    const Run runs[] = {
        {"a new project, nothing calculated", false, 0, "Hello", kNew},
        {"still nothing calculated", false, 0, "Hello", kNew},
        {"a new project calculated", false, 0, "Hello Calc", kNew},
        {"the model unchanged", false, 0, "Hello", nullptr},
        {"the model edited", true, 0, "Hello", kModel},
        {"edited, not calculated since", false, 0, "Hello", kModel},
        {"edited and calculated", false, 0, "Hello Calc", kModel},
        {"unchanged again", false, 0, "Hello", nullptr},
        {"design parameters saved for the first time", false, 1, "Hello Calc", kParameters},
        {"parameters unchanged", false, 0, "Hello", nullptr},
        {"parameters edited", false, 2, "Hello Calc", kParameters},
        {"parameters unchanged again", false, 0, "Hello", nullptr},
    };
    for (const Run& run : runs) {
        if (run.edit)
            std::ofstream(dir / "building.json", std::ios::app) << "\n";
        if (run.parameters == 1)
            std::ofstream(dir / "design-parameters.json") << R"({"values": [{"no": 302, "int": 30203}]})";
        if (run.parameters == 2)
            std::ofstream(dir / "design-parameters.json") << R"({"values": [{"no": 302, "int": 30204}]})";
        const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " " + run.commands);
        EXPECT_EQ(r.code, 0) << run.what << "\n" << r.output;
        const auto entered = r.output.find("fake: entered IDQT_MASONRY");
        const auto pre = r.output.find(kPre);
        const auto hello = r.output.find("你好");
        ASSERT_NE(entered, std::string::npos) << run.what << "\n" << r.output;
        EXPECT_EQ(pre != std::string::npos, run.why != nullptr) << run.what << "\n" << r.output;
        if (pre != std::string::npos && run.why) {
            EXPECT_EQ(r.output.find(std::string(kPre) + run.why), pre) << run.what << "\n" << r.output;
        }
        if (pre != std::string::npos) {
            EXPECT_LT(entered, pre) << run.what;
            EXPECT_LT(pre, hello) << run.what;
            EXPECT_NE(r.output.find("module data state 2000", pre), std::string::npos) << r.output;
        }
    }
    // Without commands nothing is pre-processed.
    std::ofstream(dir / "building.json", std::ios::app) << "\n";
    const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find(kPre), std::string::npos) << r.output;
}

namespace {

// Runs a script with the fake plug-in in a copy of the two-tower example
// (four storeys); `commands` go on the command line before it.
RunResult RunScript(const TempDir& dir, const std::string& script, const std::string& commands = "") {
    if (!fs::exists(dir / "building.json"))
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
    std::ofstream(dir / "run.txt", std::ios::trunc) << script;
    return RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " " + commands + " --script " +
                   ShellQuote((dir / "run.txt").string()));
}

// Every text found in the output, each after the one before.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts, const std::string& what) {
    size_t at = 0;
    for (const std::string& text : texts) {
        const auto found = output.find(text, at);
        EXPECT_NE(found, std::string::npos) << what << ": " << text << "\n" << output;
        if (found != std::string::npos)
            at = found + text.size();
    }
}

}  // namespace

TEST(ruvhost, ScriptInputLinesAnswerTheInteractionsOfTheCommandAboveThem) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> inOrder;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        // The boxes start ticked (1) and clear (0); a click toggles each.
        {"clicks reach the dialog's check boxes before it is accepted",
         "Options\n> dialog 4901 click 11\n> dialog 4901 click 12\n",
         {"Dialog 4901 \"选项\": click 11\n", "Dialog 4901 \"选项\": click 12\n", "Dialog 4901 \"选项\": OK\n",
          "fake: options 1 (0, 1)"},
         {"note:"}},
        // Cancel (2) does not read the boxes back.
        {"a dialog closed with cancel", "Options\n> dialog 4901 click 12\n> dialog 4901 cancel\n",
         {"Dialog 4901 \"选项\": click 12\n", "Dialog 4901 \"选项\": Cancel\n", "fake: options 2 (1, 0)"},
         {"\": OK"}},
        // Pressing the dialog's Cancel button (2) ends it: the click after it
        // waits for another showing and is named.
        {"a click that ends the dialog", "Options\n> dialog 4901 click 2\n> dialog 4901 click 11\n",
         {"Dialog 4901 \"选项\": click 2\n", "fake: options 2 (1, 0)",
          "note: the command Options did not use the input of line 3: > dialog 4901 click 11"},
         {"\": OK", "\": click 11"}},
        {"typing, picking a combo item, and a control that refuses",
         "Form\n> dialog 4903 text 31 M7.5\n> dialog 4903 select 32 2\n> dialog 4903 click 33\n"
         "> dialog 4903 select 32 3\n",
         {"Dialog 4903 \"材料\": text 31 \"M7.5\"\n", "Dialog 4903 \"材料\": select 32 2\n",
          "Dialog 4903 \"材料\": click 33 refused (no such control, or it is hidden or disabled)\n",
          "Dialog 4903 \"材料\": select 32 3 refused", "Dialog 4903 \"材料\": OK\n", "fake: form 1 (M7.5, 2)"},
         {}},
        {"an integer, a point and a folder", "Input\n> pick 1200.5,-30\n> int 5\n> folder /data/结果\n",
         {"Int \"层号\": 5\n", "Pick \"选择一点\": 1200.5,-30\n", "Folder \"选择文件夹\": \\data\\结果\n",
          "fake: int 0 5, pick 0 (1200.5, -30), folder 0 \\data\\结果"},
         {"note:"}},
        // -2 cancelled, -1 Enter on nothing; no folder input: no terminal cancels it.
        {"an input that ends the prompt; a request without input goes to the terminal",
         "Input\n> int cancel\n> pick end\n",
         {"Int \"层号\": cancel\n", "Pick \"选择一点\": end\n", "选择文件夹 (no terminal: cancelled)",
          "fake: int -2 -1, pick -1 (0, 0), folder -2 \n"},
         {}},
        // A running script consents; the input answers the second question only.
        {"an answer belongs to its own command", "Ask\nAsk\n> ANSWER No\n",
         {"[answer] Yes (script running: consent)", "answer: yes", "[?] 继续吗？ (Yes/No)\n",
          "[answer] No (script input: ANSWER No)\n", "answer: no"},
         {"note:"}},
        {"inputs the command never used are named after it",
         "Options\n# the close comes first\n> dialog 4901 ok\n> dialog 4901 click 12\n> int 3\n\nHello\n",
         {"Dialog 4901 \"选项\": OK\n", "fake: options 1 (1, 0)",
          "note: the command Options did not use the input of line 4: > dialog 4901 click 12\n",
          "note: the command Options did not use the input of line 5: > int 3\n", "你好"},
         {"\": click 12"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const RunResult r = RunScript(dir, c.script);
        EXPECT_EQ(r.code, 0) << c.what << "\n" << r.output;
        ExpectInOrder(r.output, c.inOrder, c.what);
        for (const std::string& text : c.absent)
            EXPECT_EQ(r.output.find(text), std::string::npos) << c.what << ": " << text << "\n" << r.output;
    }
}

TEST(ruvhost, AFolderInputIsRelativeToTheProjectFolder) {
    TempDir dir;
    const RunResult r = RunScript(dir, "Input\n> folder ./out/../结果\n");
    EXPECT_EQ(r.code, 0) << r.output;
    const std::wstring expected = win::FromFsPath(dir / "结果");
    EXPECT_NE(r.output.find("folder 0 " + win::ToAnsi(expected, CP_UTF8)), std::string::npos) << r.output;
}

TEST(ruvhost, AMalformedLineIsAUsageErrorNamingItBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* named;  // the line as the message names it
    };
    const Case cases[] = {
        {"> answer yes\nHello\n", "run.txt line 1: the input line \"> answer yes\" has no command above it"},
        {"Ask\n> answer maybe\n", "run.txt line 2: \"> answer maybe\": an answer is"},
        {"Ask\n> answer yes please\n", "run.txt line 2: \"> answer yes please\""},
        {"Input\n> int 2.5\n", "run.txt line 2: \"> int 2.5\": \"int\" needs a whole number"},
        {"Input\n> pick 100\n", "run.txt line 2: \"> pick 100\": \"pick\" needs a point"},
        {"Input\n> pick 1,inf\n", "run.txt line 2: \"> pick 1,inf\""},
        {"Input\n> folder\n", "run.txt line 2: \"> folder\": \"folder\" needs a path"},
        {"Options\n\n> dialog x click 11\n", "run.txt line 3: \"> dialog x click 11\": the dialog's template id"},
        {"Options\n> dialog 4901 press 11\n", "run.txt line 2: \"> dialog 4901 press 11\": a dialog input is"},
        {"Options\n> dialog 4901 click\n", "run.txt line 2: \"> dialog 4901 click\": the control id"},
        {"Form\n> dialog 4903 select 32\n", "run.txt line 2: \"> dialog 4903 select 32\": \"select CTRL\" needs"},
        {"Form\n> dialog 4903 text 31\n", "run.txt line 2: \"> dialog 4903 text 31\": \"text CTRL\" needs"},
        {"Options\n> dialog 4901 ok now\n", "run.txt line 2: \"> dialog 4901 ok now\""},
        {"Hello\n> teleport 3\n", "run.txt line 2: \"> teleport 3\": an input line is"},
        {"Hello\nFloor two\n", "run.txt line 2: Floor needs a storey number"},
        {"Hello\nfloor\n", "run.txt line 2: Floor needs a storey number"},
        {"Hello\nSaveDrawing ZH2.png\n", "run.txt line 2: SaveDrawing needs a file ending .svg, .pdf or .dxf"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const RunResult r = RunScript(dir, c.script);
        EXPECT_EQ(r.code, 1) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << c.script << "\n" << r.output;
        EXPECT_EQ(r.output.find("fake: init"), std::string::npos) << "nothing runs\n" << r.output;
    }
}

// A line holding a byte that is not text is malformed: NUL used to cut the
// line where the command read it, so "Hello\0garbage" ran Hello with status
// 0 and dropped the rest without a word. Any control byte but tab (and the
// CR of a CR LF line end) is refused, in a comment or an input line too;
// nothing runs. A tab between the words is a blank.
TEST(ruvhost, ALineWithAByteThatIsNotTextIsMalformed) {
    struct Case {
        std::string script;
        const char* named;
    };
    const Case cases[] = {
        {std::string("Hello\0garbage\n", 14), "run.txt line 1: byte 6 is 0x00, a control byte, not text: a malformed line"},
        {"Hello\nAsk\n> answer \x1byes\n", "run.txt line 3: byte 10 is 0x1B"},
        {"Hello\r\nHel\rlo\r\n", "run.txt line 2: byte 4 is 0x0D"},
        {"# a comment \x07\nHello\n", "run.txt line 1: byte 13 is 0x07"},
        {"Hello\x7f\n", "run.txt line 1: byte 6 is 0x7F"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const RunResult r = RunScript(dir, c.script);
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("fake: init"), std::string::npos) << "nothing runs\n" << r.output;
    }
    TempDir dir;
    const RunResult tab = RunScript(dir, "\tHello\t\r\n");
    EXPECT_EQ(tab.code, 0) << tab.output;
    EXPECT_NE(tab.output.find("你好"), std::string::npos) << tab.output;
}

TEST(ruvhost, FloorPicksTheStoreyInTheStoreyList) {
    // The fake module prints the index (from 0) of the storey it is told.
    struct Case {
        const char* what;
        const char* commands;
        const char* script;  // null: none
        int code;
        std::vector<std::string> inOrder;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"on the command line", "Floor=2 Hello", nullptr, 0,
         {"Floor 2: \"第2层\" picked in the storey list\n", "fake: storey 1\n", "你好"}, {"note:"}},
        {"in a script, any case", "", "Floor 4\nfloor 1\n", 0,
         {"Floor 4: \"第4层\" picked", "fake: storey 3\n", "Floor 1: \"第1层\" picked", "fake: storey 0\n"}, {}},
        // The two-tower building has four storeys.
        {"a storey outside the list fails", "", "Floor 9\nHello\n", 4,
         {"Floor 9: the storey list holds storeys 1 to 4", "fake: left IDQT_MASONRY"}, {"fake: storey", "你好"}},
        {"storey 0 is outside the list", "Floor=0", nullptr, 4, {"Floor 0: the storey list holds storeys 1 to 4"},
         {"fake: storey"}},
        {"a host command takes no input lines", "", "Floor 3\n> int 2\n", 0,
         {"fake: storey 2\n", "note: the command Floor did not use the input of line 2: > int 2"}, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        const RunResult r = c.script ? RunScript(dir, c.script, c.commands)
                                     : RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " " + c.commands);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
        ExpectInOrder(r.output, c.inOrder, c.what);
        for (const std::string& text : c.absent)
            EXPECT_EQ(r.output.find(text), std::string::npos) << c.what << ": " << text << "\n" << r.output;
    }
    // Without its argument on the command line, or with a bad one: usage.
    for (const char* bad : {"Floor", "Floor=", "Floor=2x", "SaveDrawing", "SaveDrawing=ZH2"}) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        const RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " " + bad);
        EXPECT_EQ(r.code, 1) << bad << "\n" << r.output;
        EXPECT_EQ(r.output.find("fake: init"), std::string::npos) << bad << "\n" << r.output;
    }
}

TEST(ruvhost, SaveDrawingWritesTheDrawingOrFailsWithTheWritersMessage) {
    TempDir dir;
    fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
    // A folder that does not exist: no writer can write there.
    RunResult r = RunHost(ShellQuote(dir.Path().string()) + " " + kFakePlugin + " SaveDrawing=missing/平面2.SVG Hello");
    EXPECT_EQ(r.code, 4) << r.output;
    EXPECT_NE(r.output.find("SaveDrawing missing/平面2.SVG failed: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((dir / "missing" / "平面2.SVG").string()), std::string::npos)
        << "the writer's message names the file\n" << r.output;
    EXPECT_EQ(r.output.find("你好"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // A file relative to the project folder, from a script.
    r = RunScript(dir, "SaveDrawing ZNo2.svg\nHello\n");
    if (r.output.find("no drawing writer") != std::string::npos) {
        // The host has no drawing writer yet: the command fails with its message.
        EXPECT_EQ(r.code, 4) << r.output;
        EXPECT_NE(r.output.find("SaveDrawing ZNo2.svg failed: cannot write " + (dir / "ZNo2.svg").string()),
                  std::string::npos) << r.output;
    } else {
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("SaveDrawing: the drawing is written to " + (dir / "ZNo2.svg").string()),
                  std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_regular_file(dir / "ZNo2.svg"));
        EXPECT_NE(r.output.find("你好"), std::string::npos) << r.output;
    }
}

TEST(ruvhost, HelpListsTheHostCommandsAndTheInputLines) {
    const RunResult r = RunHost("--help --plugin /nonexistent/libtolvek.so");
    EXPECT_EQ(r.code, 0);
    for (const char* text : {"  Floor N ", "  SaveDrawing FILE ", "Floor=2 SaveDrawing=ZH2.pdf", "> answer yes|no|ok|cancel",
                             "> int N", "> pick X,Y", "> folder PATH", "> file NAME", "> dialog ID click CTRL",
                             "> dialog ID text CTRL VALUE", "> dialog ID select CTRL INDEX", "> dialog ID ok|cancel",
                             "  SaveDWYFiles\n  > dialog 4009 click 4041\n  > dialog 4009 click 4043\n"})
        EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
}

// ---------------------------------------------------------------- golden bytes of a whole run

namespace {

// FNV-1a, 64 bits: a file's bytes in a line of the golden list.
unsigned long long Fnv1a(const std::string& bytes) {
    unsigned long long h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// Every example's whole CalcAll, by formula and by finite elements: every
// report, the result file and the frame's load file, byte for byte, as
// tests/host/golden/<example>[.fea].digests list them (name, size, FNV-1a
// of the bytes). The calculation chain, the reports' writer, its number
// formatting, the code-page conversion, the result file's archive and the
// load file are all checked here together, so that work on speed cannot
// move a figure unseen. After a deliberate change of a result, regenerate
// the lists with MASONRY_UPDATE_GOLDEN=1 and read the reports' diff
// (tests/kivelt/output/golden/ holds a small building's reports whole).
TEST(ruvhost, CalcAllOfEveryExampleWritesTheGoldenBytes) {
    struct Case {
        const char* example;
        const char* commands;
        const char* golden;
    };
    const Case cases[] = {
        {"brick-residence", "CalcAll", "brick-residence.digests"},
        {"bottom-frame", "CalcAll", "bottom-frame.digests"},
        {"two-towers", "CalcAll", "two-towers.digests"},
        {"brick-residence", "SetCalcByFea CalcAll", "brick-residence.fea.digests"},
        {"bottom-frame", "SetCalcByFea CalcAll", "bottom-frame.fea.digests"},
        {"two-towers", "SetCalcByFea CalcAll", "two-towers.fea.digests"},
    };
    const bool update = [] {
        const char* v = std::getenv("MASONRY_UPDATE_GOLDEN");
        return v && *v == '1';
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + ": " + c.commands);
        TempDir dir;
        const fs::path project = dir.Path() / c.example;
        fs::copy(Example(c.example), project, fs::copy_options::recursive);
        const RunResult r = RunHost(ShellQuote(project.string()) + " " + c.commands);
        ASSERT_EQ(r.code, 0) << r.output;

        std::map<std::string, std::string> written;
        for (const auto& [name, bytes] : FolderBytes(project)) {
            const std::string ext = name.extension().string();
            if (ext == ".out" || ext == ".qt" || name.filename() == "DKLoad.dat")
                written[name.string()] = bytes;
        }
        ASSERT_FALSE(written.empty());
        std::string list;
        for (const auto& [name, bytes] : written) {
            char hash[32];
            std::snprintf(hash, sizeof hash, "%016llx", Fnv1a(bytes));
            list += name + "\t" + std::to_string(bytes.size()) + "\t" + hash + "\n";
        }
        const fs::path golden = fs::path(MASONRY_SOURCE_DIR) / "tests" / "host" / "golden" / c.golden;
        if (update) {
            fs::create_directories(golden.parent_path());
            std::ofstream(golden, std::ios::binary | std::ios::trunc) << list;
        }
        ASSERT_TRUE(fs::exists(golden)) << "no golden list " << golden;
        EXPECT_EQ(list, ReadText(golden));
    }
}
