#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

}  // namespace

TEST(ruvhost, LoadsEachExampleBuilding) {
    for (const char* name : {"brick-residence", "bottom-frame", "two-towers"}) {
        TempDir dir;
        fs::copy(Example(name), dir.Path(), fs::copy_options::recursive);
        const RunResult r = RunHost(Quote(dir.Path().string()) + " --plugin /nonexistent/libtolvek.so");
        EXPECT_EQ(r.code, 0) << name << "\n" << r.output;
        EXPECT_NE(r.output.find("storeys"), std::string::npos) << r.output;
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
