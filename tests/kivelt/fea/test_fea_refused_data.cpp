// Damaged finite-element data: a line of the model file that the library
// refuses is named in the command window, and the storey whose model holds
// it takes the formula stiffness while the other storeys keep their
// finite-element values; a model file cut short is refused whole.
#include <GoxData/builder.h>
#include <fea/solver.h>
#include <fea/standin.h>
#include <kivelt/qtFeaRun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"
#include "FileBytes.h"

namespace {

constexpr int kByFinite = 111201;
constexpr int kByFormula = 111202;

namespace ctl = ruvfea::standin;

class FeaRefusedData : public projecttest::ProjectHost {
protected:
    void TearDown() override {
        ctl::SetModelTextEdit({});
        ctl::SetResultTextEdit({});
        qtGlobalData::SetTestFlag(2, 1);
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Two storeys of one room, 6000 x 5000, walls 240, a window in the front
    // wall: the storeys are alike, so each has as many frames as the other.
    void Open() {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
        b.Wall(a, c, 240).Window(1500, 1800);
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        b.Wall(e, a, 240);
        b.Storeys(2, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        ASSERT_EQ(Global().GetFloorNum(), 2);
    }

    static std::vector<double> Walls(int storey) {
        std::vector<double> k;
        for (const qtSmallWall& s : *Global().GetFloor(storey)->GetSmallWallVector()) k.push_back(s.GetStiffness());
        return k;
    }
};

// A damage: in the block of the model `model` (its *MODEL line's ID),
// the first line after the keyword line `section` that matches `pattern`
// has its first match replaced by `replace`. The line the message names
// lies `lineShift` lines before it (the first line of an "&"-joined line).
struct Damage {
    const char* name;
    const char* section;
    const char* pattern;
    const char* replace;
    int lineShift;
};

const Damage kDamages[] = {
    {"trailing garbage", "*NODE", R"(,(-?[0-9.]+)$)", ",$1T3931.57", 0},
    {"a missing field", "*PLANAR", R"( H=[0-9.]+)", "", 1},
    {"NaN", "*MATERIAL", R"(P=[^,]+)", "P=nan", 0},
    {"a number out of range", "*NODE", R"(C=[^,]+)", "C=1e400", 0},
    {"a coordinate beyond 100 km", "*NODE", R"(C=[^,]+)", "C=123456.0", 0},
    {"an ID that names no wall", "*WCOL", R"(LID=[0-9]+)", "LID=77", 0},
};

// Applies d within the model block that starts at "*MODEL ID=<model> ";
// returns the 1-based number of the line the library should name, 0 when
// nothing matched.
int Apply(const Damage& d, int model, std::string& text) {
    const std::string head = "*MODEL ID=" + std::to_string(model) + " ";
    size_t at = text.find(head);
    if (at == std::string::npos)
        return 0;
    // The keyword line itself (not "*NODE" within "*TOPNODE"), CR LF or LF.
    const std::string key = std::string("\n") + d.section;
    do {
        at = text.find(key, at);
        if (at == std::string::npos)
            return 0;
        at += key.size();
    } while (text[at] != '\r' && text[at] != '\n');
    const std::regex re(d.pattern);
    for (size_t pos = text.find('\n', at) + 1; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr)
            line.pop_back();
        if (std::regex_search(line, re)) {
            const std::string damaged = std::regex_replace(line, re, d.replace, std::regex_constants::format_first_only);
            text.replace(pos, line.size(), damaged);
            return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n')) + 1 -
                   d.lineShift;
        }
        pos = end + 1;
    }
    return 0;
}

// The damaged storey's walls take the stiffness a formula run gives them
// (the storey is the formula's throughout); they used to keep the bare
// strips in the finite-element units, E t / (rho^3 + 3 rho), under the
// finite-element rules of the storey.
TEST_F(FeaRefusedData, ADamagedLineIsNamedAndItsStoreyTakesTheFormula) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formula2 = Walls(1);
    // The sound file: every wall by finite elements, not a word of damage.
    console.Clear();
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    EXPECT_FALSE(Printed(L"有误"));
    EXPECT_FALSE(Printed(L"按公式计算"));
    const std::vector<double> fea1 = Walls(0), fea2 = Walls(1);
    ASSERT_FALSE(fea1.empty());
    ASSERT_NE(fea2, formula2);
    const std::string sound = testsupport::ReadByteString(dir / "ruvFiniteQT.txt");
    size_t models = 0;
    for (size_t at = sound.find("*MODEL "); at != std::string::npos; at = sound.find("*MODEL ", at + 1)) ++models;
    ASSERT_EQ(models % 2, 0u);
    // The frames of storey 1 come first: the first model of storey 2.
    const int model = static_cast<int>(models / 2 + 1) * 100000;

    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::string probe = sound;
        const int line = Apply(d, model, probe);
        ASSERT_GT(line, 0);
        ctl::SetModelTextEdit([&d, model](std::string& text) { Apply(d, model, text); });
        console.Clear();
        StiffnessStep();
        ctl::SetModelTextEdit({});
        EXPECT_TRUE(Printed(L"有限元计算数据ruvFiniteQT.txt第" + std::to_wstring(line) + L"行有误"));
        EXPECT_TRUE(Printed(L"第2层有限元计算数据有误，墙刚度按公式计算。"));
        EXPECT_FALSE(Printed(L"第1层有限元计算数据有误"));
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        EXPECT_EQ(Walls(0), fea1);
        EXPECT_EQ(Walls(1), formula2);
    }
}

// Where a file of `text.size()` bytes cut at `cut` ends: the number of its
// last line (the one the cut falls in, or the last whole one at a line end).
int LastLineOfCut(const std::string& text, size_t cut) {
    const auto ends = std::count(text.begin(), text.begin() + static_cast<long>(cut), '\n');
    return static_cast<int>(ends) + (cut > 0 && text[cut - 1] != '\n' ? 1 : 0);
}

// The model file cut short, as a crash or a full disk leaves it. A cut at a
// line end leaves every line it keeps whole, and one right after a model's
// *ENDMODEL leaves whole models: the file ends with the end line *END, and a
// file without it is refused whole. 500 cuts of the file the run writes
// (every line end of the models' closing lines, other line ends spread over
// the file, byte offsets spread over it) are all refused by the library's
// reader, naming the line at which the file ends; a run on a cut file gives
// the building the formula stiffness and says so.
TEST_F(FeaRefusedData, AModelFileCutAnywhereIsRefusedWhole) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formula1 = Walls(0), formula2 = Walls(1);
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    const std::string sound = testsupport::ReadByteString(dir / "ruvFiniteQT.txt");
    ASSERT_GE(sound.size(), 6u);
    EXPECT_EQ(sound.substr(sound.size() - 6), "*END\r\n");
    {
        ruvfea::ModelFile whole;
        ASSERT_TRUE(ruvfea::ParseModelText(sound, whole));
        EXPECT_EQ(whole.cutShort, 0);
        EXPECT_TRUE(whole.warnings.empty());
    }

    std::vector<size_t> cuts, lineEnds;
    for (size_t at = sound.find('\n'); at + 1 < sound.size(); at = sound.find('\n', at + 1)) {
        const size_t next = at + 1;
        if (next >= 11 && sound.compare(next - 11, 11, "*ENDMODEL\r\n") == 0)
            cuts.push_back(next);  // whole models, and the end line missing
        else
            lineEnds.push_back(next);
    }
    ASSERT_GE(cuts.size(), 2u);
    ASSERT_GT(lineEnds.size(), 300u);
    for (size_t k = 0; k < 300; ++k)
        cuts.push_back(lineEnds[k * lineEnds.size() / 300]);
    for (size_t k = 0; cuts.size() < 500; ++k)
        cuts.push_back(k * (sound.size() - 1) / 200);
    ASSERT_EQ(cuts.size(), 500u);
    int refused = 0;
    for (const size_t cut : cuts) {
        ruvfea::ModelFile file;
        std::string error;
        const bool read = ruvfea::ParseModelText(std::string_view(sound).substr(0, cut), file, &error);
        const bool whole = !read && file.models.empty() && file.warnings.empty();
        refused += whole;
        EXPECT_TRUE(whole) << "cut at byte " << cut;
        if (cut > 0) {
            EXPECT_EQ(file.cutShort, LastLineOfCut(sound, cut)) << "cut at byte " << cut << ": " << error;
        }
    }
    EXPECT_EQ(refused, 500);

    // A run on a cut file: right after the first model, in a line of the
    // second storey's first model, in the header.
    const size_t second = sound.find("*MODEL ID=", sound.find("*ENDMODEL") + 1);
    for (const size_t cut : {cuts[0], sound.find(" C=", second) + 5, size_t{30}}) {
        SCOPED_TRACE(cut);
        ctl::SetModelTextEdit([cut](std::string& text) { text.resize(cut); });
        console.Clear();
        StiffnessStep();
        ctl::SetModelTextEdit({});
        EXPECT_TRUE(Printed(L"有限元计算数据在第" + std::to_wstring(LastLineOfCut(sound, cut)) +
                            L"行结束，缺少结尾行*END：文件不完整，未计算。"));
        EXPECT_TRUE(Printed(L"有限元计算失败（返回-1），墙刚度按公式计算。"));
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
        EXPECT_EQ(Walls(0), formula1);
        EXPECT_EQ(Walls(1), formula2);
    }
}

// The text of the block of model `model` (from its *MODEL line to its
// *ENDMODEL line) edited by `edit`.
void EditModelBlock(std::string& text, int model, const std::function<void(std::string&)>& edit) {
    const size_t from = text.find("*MODEL ID=" + std::to_string(model) + " ");
    if (from == std::string::npos)
        return;
    const size_t to = text.find("*ENDMODEL", from);
    std::string block = text.substr(from, to - from);
    edit(block);
    text.replace(from, to - from, block);
}

// Erases the data lines after the first keyword line `keyword` of a block.
void EraseDataLines(std::string& block, const std::string& keyword) {
    const size_t at = block.find("\n" + keyword + "\r\n");
    if (at == std::string::npos)
        return;
    const size_t from = at + keyword.size() + 3;
    const size_t to = block.find("\n*", from);
    block.erase(from, to + 1 - from);
}

// A frame the library cannot solve: its model's base nodes taken out (no
// support), or a copy of its part added without the links to the frame (a
// part standing on nothing, a singular matrix). The run names the model and the
// library's reason, and the storey takes the formula for all its walls, as
// for a refused line, while the other storey keeps its finite-element
// values; the building report names the storey. Before, the run read the
// storey's other frames back and left the unsolved frame's walls with their
// formula value among them: a share of the storey's shear in another unit.
// The storey's walls take the formula run's stiffness (see above).
TEST_F(FeaRefusedData, AFrameTheLibraryCannotSolveSendsItsStoreyToTheFormula) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formulaOf2 = Walls(1);
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    EXPECT_TRUE(Global().GetStoreysByFormulaStiffness().empty());
    const std::vector<double> fea1 = Walls(0);
    const std::string sound = testsupport::ReadByteString(dir / "ruvFiniteQT.txt");
    size_t models = 0;
    for (size_t at = sound.find("*MODEL "); at != std::string::npos; at = sound.find("*MODEL ", at + 1)) ++models;
    // The first model of storey 2.
    const int model = static_cast<int>(models / 2 + 1) * 100000;
    const auto reportLine = [this](const wchar_t* head) {
        const std::string bytes = testsupport::ReadByteString(dir / "QTTotal.out");
        const std::wstring text = win::FromAnsi(bytes, 936);
        const size_t at = text.find(head);
        return at == std::wstring::npos ? std::wstring() : text.substr(at, text.find(L'\r', at) - at);
    };

    struct Injection {
        const char* name;
        std::function<void(std::string&)> edit;
        const wchar_t* why;
    };
    const Injection injections[] = {
        {"no support", [](std::string& b) { EraseDataLines(b, "*BOTNODE"); }, L"模型没有单元用到的底部结点（没有支座）"},
        {"a part standing on nothing",
         [](std::string& b) {
             // The first part again, without its links to the frame.
             const size_t from = b.find("*PART\r\n"), to = b.find("*ENDPART\r\n", from) + 10;
             std::string loose = b.substr(from, to - from);
             EraseDataLines(loose, "*OUTNODE");
             b.insert(to, loose);
         },
         L"刚度矩阵奇异（有墙片或柱没有支承）"},
    };
    for (const Injection& c : injections) {
        SCOPED_TRACE(c.name);
        ctl::SetModelTextEdit([&c, model](std::string& text) { EditModelBlock(text, model, c.edit); });
        console.Clear();
        StiffnessStep();
        ctl::SetModelTextEdit({});
        EXPECT_TRUE(Printed(L"有限元计算数据ruvFiniteQT.txt中的模型MODEL " + std::to_wstring(model) + L"未能求解（" +
                            c.why + L"）。"));
        EXPECT_TRUE(Printed(L"第2层有限元模型未能求解，墙刚度按公式计算。"));
        EXPECT_FALSE(Printed(L"第1层有限元"));
        EXPECT_FALSE(Printed(L"未得到有限元刚度"));
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        EXPECT_EQ(Walls(0), fea1);
        EXPECT_EQ(Walls(1), formulaOf2);
        EXPECT_EQ(Global().GetStoreysByFormulaStiffness(), std::vector<int>{2});
        ASSERT_EQ(Global().OutputQTTotal(), 1);
        EXPECT_EQ(reportLine(L"     墙刚度计算方法:"), L"     墙刚度计算方法:                              有限元法");
        EXPECT_EQ(reportLine(L"     按公式计算墙刚度的楼层:"), L"     按公式计算墙刚度的楼层:                      第2层");
    }
    // A sound run names no storey.
    console.Clear();
    StiffnessStep();
    EXPECT_TRUE(Global().GetStoreysByFormulaStiffness().empty());
    ASSERT_EQ(Global().OutputQTTotal(), 1);
    EXPECT_EQ(reportLine(L"     按公式计算墙刚度的楼层:"), L"");

    // The storey-by-storey route: storey 2's own file, its first model
    // without support; the storey fails, and with it the route, as for a
    // refused line.
    StiffnessStep(false);
    const std::vector<double> formula2 = Walls(1);
    qtGlobalData::SetTestFlag(2, 0);
    int calls = 0;
    ctl::SetModelTextEdit([&calls](std::string& text) {
        if (++calls == 2)
            EditModelBlock(text, 1, [](std::string& b) { EraseDataLines(b, "*BOTNODE"); });
    });
    console.Clear();
    StiffnessStep();
    ctl::SetModelTextEdit({});
    EXPECT_TRUE(Printed(L"有限元计算数据ruvFiniteQT2.txt中的模型MODEL 1未能求解（模型没有单元用到的底部结点（没有支座））。"));
    EXPECT_TRUE(Printed(L"第2层有限元模型未能求解，墙刚度按公式计算。"));
    EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
    EXPECT_EQ(Walls(1), formula2);
}

// Every storey refused: the building is by formula, as when the library
// cannot run at all (and its report says "常规算法").
TEST_F(FeaRefusedData, EveryStoreyRefusedGivesTheFormulaBuilding) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formula1 = Walls(0), formula2 = Walls(1);
    ctl::SetModelTextEdit([](std::string& text) { text = std::regex_replace(text, std::regex("LID=[1-9][0-9]*"), "LID=77"); });
    console.Clear();
    StiffnessStep();
    EXPECT_TRUE(Printed(L"第1层有限元计算数据有误，墙刚度按公式计算。"));
    EXPECT_TRUE(Printed(L"第2层有限元计算数据有误，墙刚度按公式计算。"));
    EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
    EXPECT_EQ(Walls(0), formula1);
    EXPECT_EQ(Walls(1), formula2);
}

// The storey-by-storey route: storey 2's own file has a refused line; the
// message names that file and line, and the storey's failure gives the
// building the formula, as every failure of that route does.
TEST_F(FeaRefusedData, TheStoreyRouteNamesTheStoreysFile) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formula2 = Walls(1);
    qtGlobalData::SetTestFlag(2, 0);
    const Damage d = kDamages[0];
    int calls = 0, line = 0;
    ctl::SetModelTextEdit([&](std::string& text) {
        if (++calls == 2)
            line = Apply(d, 1, text);
    });
    console.Clear();
    StiffnessStep();
    ASSERT_GT(line, 0);
    EXPECT_TRUE(Printed(L"有限元计算数据ruvFiniteQT2.txt第" + std::to_wstring(line) + L"行有误"));
    EXPECT_TRUE(Printed(L"第2层有限元计算数据有误，墙刚度按公式计算。"));
    EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
    EXPECT_EQ(Walls(1), formula2);
}

// The storey-by-storey route reads each storey's values back from the older
// library's result file "SFEA-RESULT.DAT". A line of storey 2's file that
// names no wall or column of its model, a key given twice, or a share that
// takes its model's shares far from 1 (the examples' add up to 1 within
// 3.1 %: each wall measured at its own section) is refused at its line with
// its cause, and the storey's failure gives the building the formula, as a
// refused line of the model file does. They used to be read without a word
// (a W key of no wall ignored, a C key of no column ignored, a share of 4.36
// taken: a column of 4.14 times the frame's stiffness), and a refusal
// said only "第N行有误".
TEST_F(FeaRefusedData, TheStoreyRouteRefusesAResultLineThatAnswersForNothingWithItsCause) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StiffnessStep(false);
    const std::vector<double> formula2 = Walls(1);
    qtGlobalData::SetTestFlag(2, 0);
    // The sound file of storey 2, as the run leaves it.
    console.Clear();
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    EXPECT_FALSE(Printed(L"有误"));
    const std::string sound = testsupport::ReadByteString(dir / "SFEA-RESULT.DAT");
    // Its first model and the line after that model's first wall share.
    const size_t model = sound.find("\nMODEL ") + 1;
    const int id = std::atoi(sound.c_str() + model + 6);
    const size_t wall = sound.find("\nW ", model) + 1, after = sound.find('\n', wall) + 1;
    const std::string firstWall = sound.substr(wall, after - wall);
    const int wallKey = std::atoi(firstWall.c_str() + 2);
    const auto lineOf = [&](size_t at) { return static_cast<int>(std::count(sound.begin(), sound.begin() + static_cast<long>(at), '\n')) + 1; };
    const std::wstring name = L"模型MODEL " + std::to_wstring(id);
    const size_t end = sound.rfind("END");
    struct Case {
        const char* name;
        size_t at;              // where a line goes in, or the line replaced starts
        std::string line;
        bool replaces;          // the first wall share
        int refused;            // the line refused
        std::wstring cause;
    };
    const Case cases[] = {
        {"a wall of no wall", after, "W 93 0.1\r\n", false, lineOf(after), L"墙号93不是" + name + L"的墙"},
        {"column 0", after, "C 0 0.1\r\n", false, lineOf(after), L"柱号0不是" + name + L"的柱"},
        {"a column of no column", after, "C 99 0.1\r\n", false, lineOf(after), L"柱号99不是" + name + L"的柱"},
        {"a key given twice", after, firstWall, false, lineOf(after), L"墙号" + std::to_wstring(wallKey) + L"重复"},
        {"a share far from its part", wall, "W " + std::to_string(wallKey) + " 4.3620000000000001\r\n", true,
         lineOf(model), name + L"的墙和柱份额之和为"},
        {"a model the run did not solve", end, "MODEL 77 1000\r\n", false, lineOf(end),
         L"模型MODEL 77不是本次计算求解的模型"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        ctl::SetResultTextEdit([&](std::string& text) {
            if (++calls != 2)
                return;
            ASSERT_EQ(text, sound);
            if (c.replaces)
                text.replace(wall, after - wall, c.line);
            else
                text.insert(c.at, c.line);
        });
        console.Clear();
        StiffnessStep();
        ctl::SetResultTextEdit({});
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(Printed(L"有限元计算结果文件SFEA-RESULT.DAT第" + std::to_wstring(c.refused) + L"行有误（" + c.cause));
        EXPECT_TRUE(Printed(L"，墙刚度按公式计算。"));
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
        EXPECT_EQ(Walls(1), formula2);
    }
}

}  // namespace
