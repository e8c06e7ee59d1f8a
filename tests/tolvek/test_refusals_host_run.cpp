// Run by the host program from scripts on a copy of the brick residence, as
// a user runs them: a beam pad wider than its wall, column bars that do not
// read and picks that hit nothing are refused with their messages and leave
// every file of the project as it was (a pad or a bar text refused fails
// its script line); a pad typed in the dialog goes through later calculations with the
// same check.
//
// Joint 45 of storey 1 lies at (6900, 3300): a 240 x 400 beam bears there on
// the 240 mm wall on x = 6900. Nothing is drawn at (-5000, -5000).
#include <gtest/gtest.h>
#include <win/standin.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;

namespace fs = std::filesystem;

// ruvhost on the project with the script; its output with "rc=<status>".
std::string RunScript(const fs::path& project, const fs::path& script, const std::string& text) {
    std::ofstream(script) << text;
    const std::string command = std::string("'") + RUVHOST_PATH + "' '" + project.string() + "' --script '" +
                                script.string() + "' </dev/null 2>&1; echo \"rc=$?\"";
    return testsupport::Shell(command);
}

using testsupport::FolderBytes;

// The report block of the point of node 45 in the first storey's report.
std::wstring Node45(const fs::path& project) {
    const std::wstring report = win::FromAnsi(ReadByteString(project / "QTDetail1.out"), 936);
    const size_t at = report.find(L"节点编号                 45 ");
    if (at == std::wstring::npos)
        return {};
    const size_t end = report.find(L"局压验算", at);
    return report.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(RefusalsHostRun, WidePadBadBarsAndMissedPicksChangeNoFile) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "p";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project, fs::copy_options::recursive);
    const std::string first = RunScript(project, dir.Path() / "calc.txt", "CalcAll\n");
    ASSERT_NE(first.find("rc=0"), std::string::npos) << first;
    const auto before = FolderBytes(project);
    ASSERT_TRUE(before.count("QTDetail1.out") && before.count("building.json"));

    // A pad refused by its dialog fails the script's line (status 4): a
    // script cannot correct it as the user would.
    const std::string out = RunScript(project, dir.Path() / "refused.txt",
                                      "InputPressBlock\n"
                                      "> answer yes\n"
                                      "> pick -5000,-5000\n"
                                      "> pick 6900,3300\n"
                                      "> dialog 4005 click 4028\n"
                                      "> dialog 4005 text 4029 240\n"
                                      "> dialog 4005 text 4030 1000\n"
                                      "> dialog 4005 text 4031 3000\n"
                                      "> dialog 4005 ok\n");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(out.find("did not use"), std::string::npos) << out;
    EXPECT_NE(out.find("[?] 梁垫宽度 bb(mm)应大于0且不大于墙厚240（输入为1000）。"), std::string::npos) << out;
    EXPECT_NE(out.find("Dialog 4005 \"梁垫输入\": Cancel"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "\n未选中构件\n"), 1u) << out;
    EXPECT_TRUE(FolderBytes(project) == before);
    const std::string walls = RunScript(project, dir.Path() / "walls.txt",
                                        "SetCZQ\n"
                                        "> int 2\n"
                                        "> pick -5000,-5000\n"
                                        "> pick cancel\n");
    EXPECT_NE(walls.find("rc=0"), std::string::npos) << walls;
    EXPECT_EQ(walls.find("did not use"), std::string::npos) << walls;
    EXPECT_EQ(Count(walls, "\n未选中构件\n"), 1u) << walls;
    EXPECT_TRUE(FolderBytes(project) == before);

    // A bar text that does not read: a script cannot correct it, so the
    // group is not added and the ColBar line fails (status 4), taking none
    // of its later inputs; no file changes either.
    struct Bars {
        const char* input;
        const char* refusal;
    };
    const Bars bars[] = {
        {"> dialog 4014 text 4080 4Φ14\n", "[?] 角筋“4Φ14”无法识别。请按根数、钢筋等级字母(A～F)、直径输入，如4A12；不配时留空。"},
        {"> dialog 4014 text 4032 A8\n",
         "[?] 箍筋“A8”无法识别。请按钢筋等级字母(A～F)、直径、@间距输入，如A6@200，加密区间距在前如A8@100/200；不配时留空。"},
    };
    for (const Bars& b : bars) {
        SCOPED_TRACE(b.input);
        const std::string colBar = RunScript(project, dir.Path() / "bars.txt",
                                             std::string("ColBar\n> dialog 4013 click 4075\n") + b.input +
                                                 "> dialog 4014 ok\n"
                                                 "> dialog 4013 click 4075\n");
        EXPECT_NE(colBar.find("rc=4"), std::string::npos) << colBar;
        EXPECT_NE(colBar.find(b.refusal), std::string::npos) << colBar;
        EXPECT_EQ(Count(colBar, "Dialog 4014 \"柱钢筋输入\": Cancel"), 1u) << colBar;
        EXPECT_NE(colBar.find("柱钢筋组未加入"), std::string::npos) << colBar;
        EXPECT_NE(colBar.find("did not use the input of line 5: > dialog 4013 click 4075"), std::string::npos) << colBar;
        EXPECT_TRUE(FolderBytes(project) == before);
    }
}

TEST(RefusalsHostRun, TypedPadGoesThroughASecondCalcAllWithTheSameR) {
    testsupport::TempDir dir;
    const std::string typePad = "InputPressBlock\n"
                                "> answer yes\n"
                                "> pick 6900,3300\n"
                                "> dialog 4005 click 4028\n"
                                "> dialog 4005 text 4029 240\n"
                                "> dialog 4005 text 4030 240\n"
                                "> dialog 4005 text 4031 3000\n"
                                "> dialog 4005 ok\n";
    std::wstring typed;
    // A pad beam 240 wide and high under the beam end, as the pad input
    // checks and reports it at once; then, on a second copy, the same pad
    // followed by a second CalcAll in the same run; then the first copy
    // calculated again by a new run that reads its results back.
    for (const char* name : {"typed", "again"}) {
        const std::string copy = name;
        SCOPED_TRACE(copy);
        const fs::path project = dir.Path() / copy;
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project,
                 fs::copy_options::recursive);
        const std::string script = "CalcAll\n" + typePad + (copy == "again" ? "CalcAll\n" : "");
        const std::string out = RunScript(project, dir.Path() / (copy + ".txt"), script);
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
        EXPECT_EQ(out.find("未予保留"), std::string::npos) << out;
        const std::wstring block = Node45(project);
        ASSERT_NE(block.find(L"垫梁(或圈梁)"), std::wstring::npos) << out;
        ASSERT_NE(block.find(L"bb    (mm) =         240.00      hb    (mm) =       240.00"), std::wstring::npos);
        ASSERT_NE(block.find(L"R     (kN) ="), std::wstring::npos);
        if (typed.empty())
            typed = block;
        else
            EXPECT_EQ(block, typed);
    }
    const std::string later = RunScript(dir.Path() / "typed", dir.Path() / "later.txt", "CalcAll\n");
    ASSERT_NE(later.find("rc=0"), std::string::npos) << later;
    EXPECT_EQ(later.find("未予保留"), std::string::npos) << later;
    EXPECT_EQ(Node45(dir.Path() / "typed"), typed);
}

}  // namespace
