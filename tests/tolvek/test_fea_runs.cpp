// The finite-element wall stiffness on the brick residence, through the
// module's commands: the whole-model run, the storey-by-storey run and the
// fallback to the formula stiffness when the library fails.
#include <fea/solver.h>
#include <fea/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>

#include <cmath>

#include <kivelt/qtFeaRun.h>

#include "TolvekFixture.h"

namespace tolvektest {
namespace {

constexpr int kByFinite = 111201;
constexpr int kByFormula = 111202;

// Every small wall's stiffness, storey by storey.
std::vector<double> WallStiffnesses() {
    std::vector<double> k;
    for (qtFloor& f : *qtGlobalData::Global()->GetFloorVector())
        for (const qtSmallWall& s : *f.GetSmallWallVector()) k.push_back(s.GetStiffness());
    return k;
}

class FeaRuns : public TolvekHost {
protected:
    void TearDown() override {
        ruvfea::standin::SetFaults(ruvfea::standin::kNone);
        qtGlobalData::SetTestFlag(2, 1);
        TolvekHost::TearDown();
    }
    // CalcAll by formula, then with finite elements; the formula values.
    // The brick residence unless another model file of the source tree is
    // named.
    std::vector<double> FormulaThenFea(const char* model = nullptr) {
        if (model)
            OpenModel(model);
        else
            OpenExample("brick-residence");
        EnterTab();
        EXPECT_TRUE(Run(L"CalcAll"));
        std::vector<double> formula = WallStiffnesses();
        EXPECT_TRUE(Run(L"SetCalcByFea"));
        console.Clear();
        return formula;
    }
};

TEST_F(FeaRuns, WholeModelRunGivesEveryWallAFiniteElementStiffness) {
    const std::vector<double> formula = FormulaThenFea();
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_FALSE(PrintedPart(L"墙刚度按公式计算"));
    for (const char* name : {"ruvQTMesh.dat", "ruvQTMeshResult.dat", "ruvFiniteQT.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    const std::vector<double> fea = WallStiffnesses();
    ASSERT_EQ(fea.size(), formula.size());
    EXPECT_NE(fea, formula);
    // Every pier gets a stiffness but one more slender than 4, which the
    // mesh joins to the opening beside it and the formula gives none (GB
    // 50011-2010 7.2.3).
    std::vector<bool> slender;
    for (qtFloor& f : *qtGlobalData::Global()->GetFloorVector())
        for (const qtSmallWall& s : *f.GetSmallWallVector())
            slender.push_back(s.GetWallSeg().GetHeight() > KiveltFun::kPierMaxRatio * s.GetLength());
    for (size_t i = 0; i < fea.size(); ++i) {
        EXPECT_TRUE(std::isfinite(fea[i]) && (slender[i] ? fea[i] >= 0.0 : fea[i] > 0.0)) << i;
    }
    // Every wall's stiffness is in the units of the finite-element values,
    // also a wall the run left to the formula: against E t / (rho^3 + 3 rho)
    // of its own material it lies within a factor of 10 either way (a pier's
    // share of its frame, the openings beside it, the floor's restraint and
    // the cut-off above rho = 4 move it; on this building the lowest
    // finite-element pier lies at 0.18 times it; a formula value without the
    // modulus would lie a thousand times off).
    for (qtFloor& f : *qtGlobalData::Global()->GetFloorVector())
        for (const qtSmallWall& s : *f.GetSmallWallVector()) {
            const double formulaK = FormulaStiffnessOfFeaUnits(f, s);
            if (!(formulaK > 0.0))
                continue;
            const double ratio = s.GetStiffness() / formulaK;
            EXPECT_GT(ratio, 0.1) << "storey " << f.GetIndex() + 1 << " wall " << s.GetID();
            EXPECT_LT(ratio, 10.0) << "storey " << f.GetIndex() + 1 << " wall " << s.GetID();
        }
    // Balance: a big wall holds its small walls; the storey's X and Y
    // stiffness are the big walls' projections plus the columns' share of
    // the frames' stiffness (the columns that stand in no small wall), which
    // is never negative and a few per cent at most here.
    for (qtFloor& f : *qtGlobalData::Global()->GetFloorVector()) {
        double x = 0.0, y = 0.0;
        for (const qtBigWall& w : *f.GetBigWallVector()) {
            double sum = 0.0;
            for (const qtSmallWall* s : *w.GetSmallVec()) sum += s ? s->GetStiffness() : 0.0;
            EXPECT_NEAR(w.GetStiffness(), sum, 1e-9 * sum);
            x += std::fabs(std::cos(w.GetAngle())) * w.GetStiffness();
            y += std::fabs(std::sin(w.GetAngle())) * w.GetStiffness();
        }
        double kx = 0.0, ky = 0.0;
        for (int t : f.GetTowerIDs()) {
            kx += f.GetStiffX(t);
            ky += f.GetStiffY(t);
        }
        EXPECT_GE(kx, x * (1 - 1e-12));
        EXPECT_LE(kx, 1.10 * x);
        EXPECT_GE(ky, y * (1 - 1e-12));
        EXPECT_LE(ky, 1.10 * y);
    }
}

// The walls a run leaves without a value of its own are counted per storey
// in the command window, except the slender piers (more than four times as
// high as long) that the mesh strip joins to the opening beside them: the
// brick residence's 360 mm piers beside its 2100 mm openings (5.8).
TEST_F(FeaRuns, WallsLeftWithoutAValueAreCountedButNotTheSlenderPiers) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    qtFloor& storey = (*qtGlobalData::Global()->GetFloorVector())[0];
    const std::vector<qtSmallWall>& walls = *storey.GetSmallWallVector();
    std::vector<char> fea(walls.size(), 1);
    int slender = -1, squat = -1;
    for (size_t i = 0; i < walls.size(); ++i) {
        const double r = walls[i].GetGKRatio();
        if (slender < 0 && r > qtSmallWall::kSlenderRatio)
            slender = static_cast<int>(i);
        if (squat < 0 && r > 0.0 && r < 1.0)
            squat = static_cast<int>(i);
    }
    ASSERT_GE(slender, 0);
    ASSERT_GE(squat, 0);
    fea[static_cast<size_t>(slender)] = 0;
    console.Clear();
    EXPECT_EQ(ReportWallsWithoutFea(storey, fea), 0);
    EXPECT_FALSE(PrintedPart(L"未得到有限元刚度"));
    fea[static_cast<size_t>(squat)] = 0;
    EXPECT_EQ(ReportWallsWithoutFea(storey, fea), 1);
    EXPECT_TRUE(Printed(L"第1层有1片墙未得到有限元刚度，按公式计算。"));
}

// A wall of a frame the run solved takes only its share of the frame's
// stiffness: the slender piers the mesh strip joins to the opening beside
// them (the brick residence's 360 mm piers beside its 2100 mm openings) take
// none and carry no shear. They kept their formula value in the
// finite-element units (168 kN/m), on top of their neighbours' shares, which
// hold the whole frame: the frame was counted a little more than once.
TEST_F(FeaRuns, AWallOfASolvedFrameWithoutAShareTakesNone) {
    FormulaThenFea();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    int slender = 0;
    for (qtFloor& f : *qtGlobalData::Global()->GetFloorVector())
        for (const qtSmallWall& s : *f.GetSmallWallVector()) {
            if (!(s.GetGKRatio() > qtSmallWall::kSlenderRatio))
                continue;
            ++slender;
            EXPECT_EQ(s.GetStiffness(), 0.0) << "storey " << f.GetIndex() + 1 << " wall " << s.GetID();
            EXPECT_EQ(s.GetShearV(), 0.0) << "storey " << f.GetIndex() + 1 << " wall " << s.GetID();
        }
    EXPECT_EQ(slender, 24);  // four a storey
}

// The bottom frame by finite elements against a plane-stress solution of
// the same lines (tools/fea_reference/frame_storey.cpp: fixed base, rigid
// top, the beams of the grids without a wall as bands free at the top but
// over the columns, as the model has them): frame storey X 5,110,949 and Y
// 6,471,062 kN/m, storey 2 X 4,593,010 and Y 8,379,266; the model lies
// within 2 % (X 5,077,428, -0.7 %). Against the walls alone with the free
// columns (4,948,950 and 6,428,080, the beams' frame action left out) it
// lies within 3 %. Its BW1 and BW2 stood 7.1 % and 5.0 % above the walls
// alone while the beams' bands beside them were held along their whole top
// (3.3 % and 2.7 % now, the bands' frame action). The ratio of GB
// 50011-2010 7.1.8 is 0.91 in X (the reference 0.90): it fails.
TEST_F(FeaRuns, TheBottomFrameLiesWithinTwoPercentOfPlaneStress) {
    FormulaThenFea("examples/bottom-frame/building.json");
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    std::vector<qtFloor>& floors = *qtGlobalData::Global()->GetFloorVector();
    ASSERT_GE(floors.size(), 2u);
    struct Storey {
        int index;
        double x, y;
    } const references[] = {{0, 5110949.0, 6471062.0}, {1, 4593010.0, 8379266.0}};
    for (const Storey& r : references) {
        SCOPED_TRACE(r.index + 1);
        EXPECT_NEAR(floors[static_cast<size_t>(r.index)].GetStiffX(0) / r.x, 1.0, 0.02);
        EXPECT_NEAR(floors[static_cast<size_t>(r.index)].GetStiffY(0) / r.y, 1.0, 0.02);
    }
    EXPECT_NEAR(floors[0].GetStiffX(0) / 4948950.0, 1.0, 0.03);
    EXPECT_NEAR(floors[0].GetStiffY(0) / 6428080.0, 1.0, 0.03);
    // The X lines with walls, each a wall and the columns on it in no wall
    // (the X storey less its walls is its 15 free columns, 19,870 kN/m
    // each): y = 5700 (BW1, five free columns) 2,269,558 by the reference,
    // y = 12000 (BW2, three) 2,663,786. With the beams' bands held along
    // their whole top they came out 3.0 % and 2.7 % above.
    double bw1 = 0.0, bw2 = 0.0;
    for (const qtBigWall& w : *floors[0].GetBigWallVector()) {
        if (std::fabs(std::sin(w.GetAngle())) > 1e-9)
            continue;
        (std::fabs(w.GetStartPt().y - 5700.0) < 1.0 ? bw1 : bw2) += w.GetStiffness();
    }
    const double column = (floors[0].GetStiffX(0) - bw1 - bw2) / 15.0;
    EXPECT_NEAR(column, 19870.0, 20.0);
    EXPECT_NEAR((bw1 + 5.0 * column) / 2269558.0, 1.0, 0.02);
    EXPECT_NEAR((bw2 + 3.0 * column) / 2663786.0, 1.0, 0.02);
    double ratio = 0.0;
    EXPECT_EQ(qtGlobalData::Global()->GetTower(0)->GDBPasses(0, ratio), 0);
    EXPECT_NEAR(ratio, 0.91, 0.01);
}

// The storey-by-storey route (script key FeaType=0) writes one model file
// per storey and gives the whole-model run's wall stiffnesses within 0.5 %:
// both solve the same frames, only their numbering differs.
TEST_F(FeaRuns, StoreyRouteMatchesTheWholeModelRun) {
    FormulaThenFea();
    ASSERT_TRUE(Run(L"CalcAll"));
    const std::vector<double> whole = WallStiffnesses();
    cmdmng::SetScriptRunning(true);
    ruvsmw::SetScriptParams({L"FeaType=0"});
    EXPECT_TRUE(Run(L"SelCommand"));
    cmdmng::SetScriptRunning(false);
    ASSERT_EQ(qtGlobalData::GetTestFlag(2), 0);
    console.Clear();
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_FALSE(PrintedPart(L"墙刚度按公式计算"));
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(std::filesystem::exists(dir / ("ruvFiniteQT" + std::to_string(k) + ".txt"))) << k;
    EXPECT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    const std::vector<double> storey = WallStiffnesses();
    ASSERT_EQ(storey.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_NEAR(storey[i], whole[i], 0.005 * whole[i]) << i;
}

// Each failure of a route prints one line naming it and the building takes
// the formula stiffness; the library hands back every interface. The plumbing
// is the same for any building: a room of four walls on two storeys, which
// the finite elements solve when nothing fails.
TEST_F(FeaRuns, EachLibraryFaultFallsBackToTheFormula) {
    using namespace ruvfea::standin;
    const std::vector<double> formula = FormulaThenFea("tests/buildings/door-wall-two-storeys.json");
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    ASSERT_NE(WallStiffnesses(), formula);
    struct Case {
        int wholeModel;
        unsigned fault;
        const wchar_t* names;
    };
    const Case cases[] = {
        {1, kNoCreateEntry, L"缺少入口GetRUVFeaInterfaceEx"},
        {1, kNoReleaseEntry, L"缺少入口ReleaseRUVFeaInterface"},
        {1, kNullInterface, L"未能创建计算接口"},
        {1, kRunFails, L"有限元计算失败"},
        {1, kStateBelowOne, L"求解状态0"},
        {1, kNullResult, L"结果不可读取"},
        {0, kNoOldEntry, L"缺少入口GetRUVFeaInterface"},
        {0, kRunFails, L"有限元计算失败"},
        {0, kNullResult, L"结果不可读取"},
        {0, kResultFileUnreadable, L"SFEA-RESULT.DAT不可读"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wholeModel << " " << c.fault);
        qtGlobalData::SetTestFlag(2, c.wholeModel);
        SetFaults(c.fault);
        console.Clear();
        ASSERT_TRUE(Run(L"CalcAll"));
        SetFaults(kNone);
        int lines = 0;
        for (const auto& p : console.Prints()) lines += p.find(L"墙刚度按公式计算") != std::wstring::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(PrintedPart(c.names));
        EXPECT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFormula);
        EXPECT_EQ(WallStiffnesses(), formula);
        EXPECT_EQ(LiveInterfaces(), 0);
        EXPECT_EQ(LiveResults(), 0);
    }
}

// The end pier of the front wall, storey 1 (x 0 to 1050, 370 thick, 250 mm
// of wall beyond the axis, a 370 x 370 C25 column at the corner): its
// finite-element strip reaches the outer face of the cross wall as its
// formula length does. Both routes count the column in the pier's share,
// the mesh as concrete in the pier (a transformed section), the formula as
// the pier's strip with its column, where its shear area counts 0.3 of the
// column's transformed area: the two lie within 20 % of each other (the
// finite elements about 14 % below). Without the piece beyond the axis the
// pier lost about 40 % of its shear.
TEST_F(FeaRuns, TheEndPierTakesAboutItsFormulaShear) {
    const auto endPierShear = []() {
        for (const qtSmallWall& s : *(*qtGlobalData::Global()->GetFloorVector())[0].GetSmallWallVector())
            if (s.GetStartPt().y == 0.0 && s.GetEntPt().y == 0.0 && s.GetStartPt().x == 0.0 && s.GetEntPt().x == 1050.0)
                return s.GetShearV();
        ADD_FAILURE() << "no end pier";
        return 0.0;
    };
    FormulaThenFea();
    const double formula = endPierShear();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
    const double fea = endPierShear();
    EXPECT_GT(formula, 0.0);
    EXPECT_GT(fea, 0.8 * formula);
    EXPECT_LT(fea, 1.2 * formula);
}

// Where two panels of a model stand side by side, each node of their common
// edge is one node of the model: both parts tie it to the same region node
// (a curved frame's panels once stood at chord distances from its start and
// did not meet). Over every model of the examples.
TEST_F(FeaRuns, NeighbouringPanelsShareTheNodesOfTheirCommonEdge) {
    for (const char* example : {"two-towers", "brick-residence", "bottom-frame"}) {
        SCOPED_TRACE(example);
        TearDown();
        SetUp();
        // Each example with its own parameters, not those the one before saved.
        std::filesystem::remove(dir / "design-parameters.json");
        OpenExample(example);
        EnterTab();
        ASSERT_TRUE(Run(L"SetCalcByFea"));
        console.Clear();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFinite);
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ReadModelFile(dir / "ruvFiniteQT.txt", file));
        int pairs = 0, apart = 0;
        for (const ruvfea::Model& m : file.models) {
            for (size_t p = 0; p + 1 < m.parts.size(); ++p) {
                const ruvfea::Part& a = m.parts[p];
                const ruvfea::Part& b = m.parts[p + 1];
                if (b.id != a.id + 1 || a.nodes.empty() || b.nodes.empty())
                    continue;
                double length = 0.0;
                for (const ruvfea::PartNode& n : a.nodes) length = std::max(length, n.x);
                for (const ruvfea::PartNode& na : a.nodes) {
                    if (std::fabs(na.x - length) > 1e-6)
                        continue;
                    for (const ruvfea::PartNode& nb : b.nodes) {
                        if (std::fabs(nb.x) > 1e-6 || std::fabs(nb.y - na.y) > 1e-6)
                            continue;
                        ++pairs;
                        const auto ra = a.outNodes.find(na.id), rb = b.outNodes.find(nb.id);
                        if (ra == a.outNodes.end() || rb == b.outNodes.end() || ra->second != rb->second)
                            ++apart;
                    }
                }
            }
        }
        EXPECT_GT(pairs, 100);
        EXPECT_EQ(apart, 0);
        // Every wall has a value of its own or is counted as left to the
        // formula: none is.
        EXPECT_FALSE(PrintedPart(L"未得到有限元刚度"));
        EXPECT_FALSE(PrintedPart(L"墙刚度按公式计算"));
    }
}

}  // namespace
}  // namespace tolvektest
