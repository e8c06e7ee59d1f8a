#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

struct RunResult {
    int code = -1;
    std::string output;  // stdout and stderr together
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

RunResult RunHost(const std::string& args) {
    const std::string cmd = Quote(RUVHOST_PATH) + " " + args + " </dev/null 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path Example(const char* name) { return fs::path(MASONRY_SOURCE_DIR) / "examples" / name; }

// Every file of a folder with its content, to show that a run changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

const std::string kFakePlugin = std::string("--plugin ") + Quote(FAKE_PLUGIN_PATH);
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
        const RunResult r = RunHost(Quote(dir.Path().string()) + kNoPlugin);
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
    const RunResult r = RunHost(Quote(dir.Path().string()) + kNoPlugin);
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
        {"30207", "0.12", "no seismic intensity code"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        ReplaceIn(dir / "building.json", "\"302\": 30203", std::string("\"302\": ") + c.intensity);
        ReplaceIn(dir / "building.json", "\"313\": 0.12", std::string("\"313\": ") + c.alpha);
        const RunResult r = RunHost(Quote(dir.Path().string()) + kNoPlugin);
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
    const auto before = Snapshot(dir.Path());

    const RunResult r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin + " Hello");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("building.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("walls["), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("thickness"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("你好"), std::string::npos) << r.output;
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST(ruvhost, RunsThePluginCommandsInsideItsTab) {
    TempDir dir;
    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    const RunResult r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin + " Hello Ask");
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
    RunResult r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin + " --script " + Quote((dir / "run.txt").string()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("answer: yes"), std::string::npos) << r.output;

    r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin + " Hello NoSuchCommand Ask");
    EXPECT_EQ(r.code, 4) << r.output;
    EXPECT_NE(r.output.find("NoSuchCommand"), std::string::npos);
    EXPECT_EQ(r.output.find("answer:"), std::string::npos) << "commands after a failure must not run";
    EXPECT_NE(r.output.find("fake: left"), std::string::npos) << "the tab is left after a failure";

    r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin + " Boom");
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
    r = RunHost(Quote((dir / "missing").string()));
    EXPECT_EQ(r.code, 2) << r.output;

    fs::copy(Example("brick-residence"), dir.Path(), fs::copy_options::recursive);
    r = RunHost(Quote(dir.Path().string()) + " --plugin /nonexistent/libtolvek.so CalcAll");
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
        {"a life cleaner runs when its command ends", "Cleanup Hello", nullptr, 0,
         {"fake: cleanup registered", "fake: cleaned up", "你好"}, {}},
        {"an interface command runs by name", "qtt", nullptr, 0, {"fake: qtt"}, {}},
        {"the module exits after the tab is left", "Hello", nullptr, 0,
         {"fake: left ID_MODEL", "fake: entered IDQT_MASONRY", "你好", "fake: left IDQT_MASONRY",
          "fake: entered ID_MODEL", "fake: exit IDQT_MASONRY"},
         {}},
        {"an unknown command fails", "Hello Nope Ask", nullptr, 4, {"你好", "unknown command Nope"}, {"answer:"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
        std::string args = Quote(dir.Path().string()) + " " + kFakePlugin + " " + c.commands;
        if (c.script) {
            std::ofstream(dir / "run.txt") << c.script;
            args += " --script " + Quote((dir / "run.txt").string());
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
    EXPECT_NE(r.output.find("Interface commands:\n  qtt"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("COMMAND [KEY=VALUE ...]"), std::string::npos) << r.output;
}

TEST(ruvhost, AnEditedModelOrParameterFileIsPreprocessedOnceTheModuleHasSeenTheEdit) {
    TempDir dir;
    fs::copy(Example("two-towers"), dir.Path(), fs::copy_options::recursive);
    const std::string args = Quote(dir.Path().string()) + " " + kFakePlugin + " Hello";
    const char* kPre = "the host pre-processes it";
    struct Run {
        const char* what;
        bool edit;        // the model file is edited before the run
        int parameters;   // the design parameters are saved (1) or edited (2) before the run
        bool preprocessed;
    };
    const Run runs[] = {
        {"a new project", false, 0, true},
        {"the model unchanged", false, 0, false},
        {"the model edited", true, 0, true},
        {"unchanged again", false, 0, false},
        {"design parameters saved for the first time", false, 1, true},
        {"parameters unchanged", false, 0, false},
        {"parameters edited", false, 2, true},
        {"parameters unchanged again", false, 0, false},
    };
    for (const Run& run : runs) {
        if (run.edit)
            std::ofstream(dir / "building.json", std::ios::app) << "\n";
        if (run.parameters == 1)
            std::ofstream(dir / "design-parameters.json") << R"({"values": [{"no": 302, "int": 30203}]})";
        if (run.parameters == 2)
            std::ofstream(dir / "design-parameters.json") << R"({"values": [{"no": 302, "int": 30204}]})";
        const RunResult r = RunHost(args);
        EXPECT_EQ(r.code, 0) << run.what << "\n" << r.output;
        const auto entered = r.output.find("fake: entered IDQT_MASONRY");
        const auto pre = r.output.find(kPre);
        const auto hello = r.output.find("你好");
        ASSERT_NE(entered, std::string::npos) << run.what << "\n" << r.output;
        EXPECT_EQ(pre != std::string::npos, run.preprocessed) << run.what << "\n" << r.output;
        if (pre != std::string::npos) {
            EXPECT_LT(entered, pre) << run.what;
            EXPECT_LT(pre, hello) << run.what;
            EXPECT_NE(r.output.find("module data state 2000", pre), std::string::npos) << r.output;
        }
    }
    // Without commands nothing is pre-processed.
    std::ofstream(dir / "building.json", std::ios::app) << "\n";
    const RunResult r = RunHost(Quote(dir.Path().string()) + " " + kFakePlugin);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find(kPre), std::string::npos) << r.output;
}
