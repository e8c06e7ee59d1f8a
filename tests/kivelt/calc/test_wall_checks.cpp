// Checks of small and big walls against hand calculations: the seismic shear
// capacity of GB 50011-2010 7.2.7 with and without constructional columns,
// the column-steel limits, the gamma_RE cases of both editions, the axial
// compression capacity of GB 50003-2011 5.1.1, the small-section factor on f,
// the concrete-wall shear limit, horizontal bars for 1.3 V, and the sharing
// of a big wall's storey shear among its small walls (which must sum to the
// wall's shear).
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>

#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// A big wall whose small walls and load fields a test sets by hand.
struct BigWallProbe : qtBigWall {
    void Hold(std::vector<qtSmallWall>& walls) {
        m_vSmallWalls.clear();
        for (qtSmallWall& w : walls)
            m_vSmallWalls.push_back(&w);
    }
    void SetLoads(double weight, double added, double ge) {
        m_dWallWeight = weight;
        m_dAddWeight = added;
        m_dGe = ge;
    }
};

class WallCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtGlobalData::InitInstance();
        g = qtGlobalData::Global();
        ASSERT_NE(g, nullptr);
        g->GetProject().SetConstructQuality(110202);
        g->GetProject().SetJDJG(0);
    }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        cmdmng::ResetAll();
    }

    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    }

    // Storey 0 bound to its host storey, tower 1 of height 2800 mm, one
    // joint record per host joint and the host columns on their joints.
    qtFloor& MakeStorey() {
        g->GetFloorVector()->clear();
        g->GetFloorVector()->resize(1);
        g->GetTowerVector()->resize(1);
        qtFloor& floor = (*g->GetFloorVector())[0];
        floor.Init();
        floor.SetIndex(0);
        floor.ResetGoxModelPtr();
        floor.SetTowerIDVector({1});
        floor.ResizeTowerLists();
        floor.SetHeight(1, 2800.0);
        host = floor.GetGoxModelFloor();
        EXPECT_NE(host, nullptr);
        if (!host)
            return floor;
        ruvRedlyr(host->StdFlrNo() + 1);
        std::vector<qtNode> nodes(static_cast<size_t>(host->NumJointMain()));
        for (int i = 0; i < host->NumJointMain(); ++i)
            nodes[static_cast<size_t>(i)].SetData(i, host->JointMainAt(i), 0, 1);
        floor.SetNodeVector(nodes);
        std::vector<qtNode>* held = floor.GetNodeVector();
        for (int i = 0; i < host->NumJointMain(); ++i) {
            goxColSeg* hostCol = host->ColSegAtJoint(i);
            if (!hostCol)
                continue;
            auto col = std::make_unique<qtCol>();
            col->SetData(100 + i, hostCol, &(*held)[static_cast<size_t>(i)], -1);
            (*held)[static_cast<size_t>(i)].SetCol(col.get());
            (*held)[static_cast<size_t>(i)].SetHaveCol(1);
            cols.push_back(std::move(col));
        }
        return floor;
    }

    // Host continuous wall 0 as big wall 0 of the storey, tower 1, mixed mortar.
    qtBigWall& Import(qtFloor& floor) {
        floor.GetBigWallVector()->assign(1, qtBigWall());
        floor.GetSmallWallVector()->assign(30, qtSmallWall());
        qtBigWall& bw = floor.GetBigWallVector()->front();
        int next = -1;
        EXPECT_EQ(bw.CoverDataFromGox(host, host->CntWallAt(0), 0, 0, 0, *floor.GetSmallWallVector(), next), 1);
        floor.GetSmallWallVector()->resize(static_cast<size_t>(std::max(next, 0)));
        for (size_t i = 0; i < floor.GetSmallWallVector()->size(); ++i)
            (*floor.GetSmallWallVector())[i].SetID(static_cast<int>(i));
        bw.SetTowerID(1);
        bw.SetMortarType(0, 1);
        return bw;
    }

    // A straight wall 240 thick along x with joints at the given x, fired
    // brick MU10 / M5, and 240 x 240 columns (C25, 4A12) at the inner joints
    // named.
    qtSmallWall& OneWall(const std::vector<double>& xs, const std::vector<int>& columnsAt, double thick = 240.0) {
        GoxData::ModelBuilder b;
        std::vector<int> j;
        for (double x : xs)
            j.push_back(b.Joint(x, 0));
        for (size_t i = 0; i + 1 < j.size(); ++i)
            b.Wall(j[i], j[i + 1], thick).Masonry(5, 10);
        for (int k : columnsAt)
            b.Column(j[static_cast<size_t>(k)], 240, 240);
        b.Storeys(1, 0, 2800);
        Install(b);
        qtFloor& floor = MakeStorey();
        big = &Import(floor);
        EXPECT_EQ(big->GetSWallCount(), 1);
        return *big->GetSmallWall(0);
    }

    // A column rebar group of ID id with corner bars `bars` ("4A20").
    void AddBarGroup(int id, const wchar_t* bars) {
        qtColBarGroup group;
        group.SetID(id);
        group.SetAngBarByString(CString(bars));
        std::vector<qtColBarGroup> groups = g->GetColBarGroup();
        groups.push_back(group);
        g->SetColBarGroup(groups);
        for (auto& c : cols)
            c->SetBarID(id);
    }

    testsupport::TempDir dir;
    qtGlobalData* g = nullptr;
    goxModelFloor* host = nullptr;
    qtBigWall* big = nullptr;
    std::vector<std::unique_ptr<qtCol>> cols;
};

// fv of fired brick with M5 mixed mortar, GB 50003-2011 Table 3.2.2: 0.11 MPa.
constexpr double kFvM5 = 110.0;
// sigma0 = 3 fv gives zeta_N = 1.25 (GB 50011-2010 Table 7.2.6), fvE = 137.5.
constexpr double kSigma0 = 3.0 * kFvM5;
constexpr double kFvEM5 = 1.25 * kFvM5;

// ---------------------------------------------------------------- plain rules

TEST(WallCheckPlain, DesignAxialForceTakesTheGoverningCombination) {
    struct Case {
        double dead, live, n;
    };
    // 1.35 D + 0.98 L against 1.2 D + 1.4 L.
    const Case cases[] = {{100, 20, 154.6}, {100, 100, 260.0}, {0, 0, 0.0}, {100, 0, 135.0}};
    for (const Case& c : cases) {
        qtSmallWall sw;
        sw.AddDeadLoad(c.dead);
        sw.AddLiveLoad(c.live);
        sw.CalcForceN();
        EXPECT_NEAR(sw.GetForceN(), c.n, 1e-9) << c.dead << " " << c.live;
    }
    // The big wall stores each small wall's force and their sum.
    std::vector<qtSmallWall> walls(2);
    walls[0].AddDeadLoad(100);
    walls[0].AddLiveLoad(20);
    walls[1].AddDeadLoad(100);
    walls[1].AddLiveLoad(100);
    BigWallProbe bw;
    bw.Hold(walls);
    bw.CalcForceN();
    EXPECT_NEAR(walls[0].GetForceN(), 154.6, 1e-9);
    EXPECT_NEAR(bw.GetForceN(), 414.6, 1e-9);
}

TEST(WallCheckPlain, GammaREOfBothEditions) {
    // GB 50011-2010 7.2.7 with Table 5.4.2: 0.9 for a bearing wall with
    // columns at both ends, 1.0 for other bearing walls, 0.75 for a
    // self-bearing wall, as in the 2001 edition. Self-bearing: own weight +
    // added weight above 0.9 Ge.
    struct Case {
        double weight, added, ge;
        int endCol;
        double re, re2001;
    };
    const Case cases[] = {
        {10, 0, 100, 1, 0.9, 0.9},    // bearing, columns at both ends
        {10, 0, 100, 0, 1.0, 1.0},    // bearing, no end columns
        {91, 0, 100, 1, 0.75, 0.75},   // self-bearing
        {81, 10, 100, 0, 0.75, 0.75},  // self-bearing by the added weight
        {80, 10, 100, 1, 0.9, 0.9},   // 90 is not above 90
    };
    for (const Case& c : cases) {
        qtSmallWall sw;
        sw.SetWallWeight(c.weight);
        sw.SetAddWeight(c.added);
        sw.SetGe(c.ge);
        sw.SetBHaveEndCol(c.endCol);
        EXPECT_DOUBLE_EQ(sw.GetGamaRE(), c.re) << c.weight << "+" << c.added << " end " << c.endCol;
        EXPECT_DOUBLE_EQ(sw.GetGamaRE2001(), c.re2001) << c.weight << "+" << c.added << " end " << c.endCol;

        std::vector<qtSmallWall> none;
        BigWallProbe bw;
        bw.Hold(none);
        bw.SetLoads(c.weight, c.added, c.ge);
        bw.SetBHaveEndCol(c.endCol);
        EXPECT_DOUBLE_EQ(bw.GetGamaRE(), c.re);
        EXPECT_DOUBLE_EQ(bw.GetGamaRE2001(), c.re2001);
    }
    // A user's bearing choice overrides the weights.
    qtSmallWall sw;
    sw.SetWallWeight(100);
    sw.SetGe(100);
    sw.SetBHaveEndCol(1);
    sw.SetBMainWall(1);
    EXPECT_DOUBLE_EQ(sw.GetGamaRE(), 0.9);
}

TEST(WallCheckPlain, FactorsByMaterialAndMortar) {
    qtSmallWall sw;
    const std::pair<int, double> beta[] = {{1, 1.0}, {2, 1.2}, {3, 1.1}, {17, 1.1}, {6, 1.0}};
    for (const auto& [mat, v] : beta) {
        sw.SetMatType(mat);
        EXPECT_DOUBLE_EQ(sw.GetGamabeta(), v) << mat;
    }
    const std::pair<double, double> alpha[] = {{10, 0.0015}, {5, 0.0015}, {2.5, 0.002}, {1, 0.003},
                                               {0.4, 0.0045}, {0, 0.009}};
    for (const auto& [m, v] : alpha) {
        sw.SetUserMat(m, 10);
        EXPECT_DOUBLE_EQ(sw.GetAlpha(), v) << m;
    }
}

// ---------------------------------------------------------------- shear sharing

TEST(WallCheckPlain, StoreyShearSharedByStiffnessSumsToTheWallShear) {
    qtGlobalData::InitInstance();
    qtGlobalData::Global()->GetProject().SetCalcWallStiffByFinite(1);
    std::vector<qtSmallWall> walls(3);
    walls[0].SetStiffness(1.0);
    walls[1].SetStiffness(3.0);
    walls[2].SetStiffness(4.0);
    BigWallProbe bw;
    bw.Hold(walls);
    bw.SetShearV(80.0);
    bw.CalcSmallWallShearV();
    EXPECT_DOUBLE_EQ(walls[0].GetShearV(), 10.0);
    EXPECT_DOUBLE_EQ(walls[1].GetShearV(), 30.0);
    EXPECT_DOUBLE_EQ(walls[2].GetShearV(), 40.0);
    EXPECT_NEAR(walls[0].GetShearV() + walls[1].GetShearV() + walls[2].GetShearV(), 80.0, 1e-9);

    // A stiffness that is not a number takes no share; the rest still sum.
    walls[1].SetStiffness(std::numeric_limits<double>::quiet_NaN());
    bw.CalcSmallWallShearV();
    EXPECT_EQ(walls[1].GetShearV(), 0.0);
    EXPECT_NEAR(walls[0].GetShearV(), 16.0, 1e-12);
    EXPECT_NEAR(walls[2].GetShearV(), 64.0, 1e-12);

    // All stiffnesses 0: every share 0, nothing divided by 0.
    for (qtSmallWall& w : walls)
        w.SetStiffness(0.0);
    bw.CalcSmallWallShearV();
    for (const qtSmallWall& w : walls) {
        EXPECT_EQ(w.GetShearV(), 0.0);
        EXPECT_TRUE(std::isfinite(w.GetShearV()));
    }

    // No shear: the shares stay as they were; SetShearV0 clears them all.
    walls[0].SetShearV(5.0);
    bw.SetShearV(0.0);
    bw.CalcSmallWallShearV();
    EXPECT_EQ(walls[0].GetShearV(), 5.0);
    bw.SetShearV(7.0);
    bw.SetShearV0();
    EXPECT_EQ(bw.GetShearV(), 0.0);
    EXPECT_EQ(walls[0].GetShearV(), 0.0);
    qtGlobalData::ExitInstance();
}

// ---------------------------------------------------------------- seismic shear capacity

TEST_F(WallCheckTest, PlainWallShearCapacityByHand) {
    // 240 x 3000: A = 0.72 m2; sigma0 = 330 kPa -> Ge = 237.6 kN; fvE = 137.5.
    // GB 50011-2010 7.2.7-1: V = fvE A / gamma_RE, gamma_RE 0.9 only with a
    // column at each end of the wall (end columns are no middle columns).
    struct Case {
        std::vector<int> columnsAt;
        double gammaRE, v;
    };
    const Case cases[] = {{{}, 1.0, 0.72 * kFvEM5},              // 99.0 kN
                          {{0}, 1.0, 0.72 * kFvEM5},             // one end only
                          {{0, 1}, 0.9, 0.72 * kFvEM5 / 0.9}};  // 110.0 kN
    for (const Case& c : cases) {
        qtSmallWall& sw = OneWall({0, 3000}, c.columnsAt);
        ASSERT_DOUBLE_EQ(sw.GetArea(), 720000.0);
        EXPECT_DOUBLE_EQ(sw.GetMatGradeM(), 5.0);
        sw.AddDeadLoad(kSigma0 * 0.72);
        sw.CalcGe();
        sw.CalcSigma0();
        EXPECT_NEAR(sw.GetSigma0(), kSigma0, 1e-9);
        EXPECT_NEAR(sw.GetFv(), kFvM5, 1e-9);
        EXPECT_NEAR(sw.GetFve(), kFvEM5, 1e-9);
        sw.SetBHaveEndCol(1 - sw.BHaveEndCol());  // the check sets it from the wall's own ends
        sw.CalcResistanceV(0);
        const size_t n = c.columnsAt.size();
        EXPECT_EQ(sw.BHaveEndCol(), n == 2 ? 1 : 0) << n;
        EXPECT_DOUBLE_EQ(sw.GetGamaRE(), c.gammaRE) << n;
        EXPECT_NEAR(sw.GetResistanceV(), c.v, 1e-9) << n;
        EXPECT_DOUBLE_EQ(sw.GetAtaC(), 1.0);
        EXPECT_DOUBLE_EQ(sw.GetZtaC(), 0.5);
        EXPECT_EQ(sw.GetMidColArea(), 0.0);
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

TEST_F(WallCheckTest, ShearCapacityWithConstructionalColumnsByHand) {
    // 240 x 6000 (A = 1.44 m2), inner 240 x 240 columns at 2000 and 4000 mm:
    // Ac = 115200 (below 0.25 A), spacing 2000 -> eta_c 1.1, two columns ->
    // zeta_c 0.4; C25 ft = 1.27; the default group 4A12 at the storey's bar
    // grade (HRB400, fy = 360): As = 452.4, rho = 0.785 % (inside 0.6 ..
    // 1.4 %). GB 50011-2010 7.2.7-3:
    // V = [eta_c fvE (A - Ac) + zeta_c ft Ac + 0.08 fy As] / gamma_RE.
    qtSmallWall& sw = OneWall({0, 2000, 4000, 6000}, {1, 2});
    ASSERT_DOUBLE_EQ(sw.GetArea(), 1440000.0);
    sw.AddDeadLoad(kSigma0 * 1.44);
    sw.CalcGe();
    std::vector<qtCol*> inner;
    sw.GetMidCol(inner, 1, 1);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[0]->GetFt(), 1.27, 1e-6);
    EXPECT_NEAR(inner[0]->GetFy(), 360.0, 1e-9);
    const double As = 4.0 * M_PI * 36.0;
    EXPECT_NEAR(inner[0]->GetAs(), As, 1e-3);

    sw.CalcResistanceV(0);
    const double Ac = 2.0 * 57600.0;
    const double steel = 2.0 * As * 360.0;
    const double v = ((1440000.0 - Ac) * kFvEM5 * 1.1 + 1.27 * 0.4 * Ac * 1000.0 + 0.08 * steel * 1000.0) / 1.0e6;
    EXPECT_DOUBLE_EQ(sw.GetAtaC(), 1.1);
    EXPECT_DOUBLE_EQ(sw.GetZtaC(), 0.4);
    EXPECT_DOUBLE_EQ(sw.GetMidColArea(), Ac);
    EXPECT_NEAR(sw.GetAsOfMidCol(), 2.0 * As, 1e-3);
    EXPECT_NEAR(sw.GetResistanceV(), v, 1e-3);
    EXPECT_NEAR(v, 284.955, 1e-3);

    // The big wall, one small wall long, gives the same capacity.
    big->SetGe(sw.GetGe());
    big->SetShearV(100.0);
    big->CalcResistanceV(0);
    EXPECT_DOUBLE_EQ(big->GetAtaC(), 1.1);
    EXPECT_DOUBLE_EQ(big->GetZtaC(), 0.4);
    EXPECT_DOUBLE_EQ(big->GetAc(), Ac);
    EXPECT_NEAR(big->GetResistanceV(), v, 1e-3);
}

TEST_F(WallCheckTest, ColumnSteelCountsBetween06And14Percent) {
    // Two 240 x 240 columns 2000 apart: Ac = 2 x 57600.
    struct Case {
        const wchar_t* bars;
        double steel;  // 0.08 fy As term before x 0.08
    };
    const double a10 = 4.0 * M_PI * 25.0, a20 = 4.0 * M_PI * 100.0;
    const Case cases[] = {
        {L"4A10", 0.0},                       // 0.55 %: no steel term
        {L"4A12", 2.0 * 4.0 * M_PI * 36.0 * 210.0},  // 0.79 %: As fy
        {L"4A20", 0.014 * 2.0 * 57600.0 * 210.0},    // 2.2 %: 1.4 % of Ac
    };
    ASSERT_LT(a10 / 57600.0, 0.006);
    ASSERT_GT(a20 / 57600.0, 0.014);
    int id = 7;
    for (const Case& c : cases) {
        qtSmallWall& sw = OneWall({0, 2000, 4000, 6000}, {1, 2});
        AddBarGroup(id++, c.bars);
        sw.AddDeadLoad(kSigma0 * 1.44);
        sw.CalcGe();
        sw.CalcResistanceV(0);
        const double Ac = 2.0 * 57600.0;
        const double v =
            ((1440000.0 - Ac) * kFvEM5 * 1.1 + 1.27 * 0.4 * Ac * 1000.0 + 0.08 * c.steel * 1000.0) / 1.0e6;
        EXPECT_NEAR(sw.GetResistanceV(), v, 1e-3) << std::wstring(c.bars).size();
        big->SetGe(sw.GetGe());
        big->SetShearV(50.0);
        big->CalcResistanceV(0);
        EXPECT_NEAR(big->GetResistanceV(), v, 1e-3);
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

TEST_F(WallCheckTest, ColumnsMoreThan4000ApartDoNotCount) {
    // 13 m wall, inner columns at 4333 and 8667: spacing above 4000 mm.
    qtSmallWall& sw = OneWall({0, 13000.0 / 3.0, 26000.0 / 3.0, 13000}, {1, 2});
    const double A = 240.0 * 13000.0;
    ASSERT_DOUBLE_EQ(sw.GetArea(), A);
    sw.AddDeadLoad(kSigma0 * A / 1.0e6);
    sw.CalcGe();
    sw.CalcResistanceV(0);
    EXPECT_DOUBLE_EQ(sw.GetAtaC(), 1.0);
    EXPECT_DOUBLE_EQ(sw.GetZtaC(), 0.5);  // no column counts: 7.2.7-1
    EXPECT_EQ(sw.GetMidColArea(), 0.0);
    EXPECT_NEAR(sw.GetResistanceV(), A * kFvEM5 / 1.0e6, 1e-6);

    big->SetGe(sw.GetGe());
    big->SetShearV(50.0);
    big->CalcResistanceV(0);
    EXPECT_EQ(big->GetAc(), 0.0);
    EXPECT_GT(big->GetAs(), 0.0);  // the bar areas are kept
    EXPECT_NEAR(big->GetResistanceV(), A * kFvEM5 / 1.0e6, 1e-6);
    EXPECT_EQ(big->GetMidColArea(), 0.0);
}

TEST_F(WallCheckTest, HorizontalBarsForTheShareOf13VNotCarried) {
    // 240 x 3000, h / l = 2800 / 3000: zeta_s = 0.14 + 0.01 x (0.9333 - 0.8)
    // / 0.2 (GB 50011-2010 Table 7.2.7); bars of code 1, fy = 210.
    qtSmallWall& sw = OneWall({0, 3000}, {});
    sw.AddDeadLoad(kSigma0 * 0.72);
    sw.CalcGe();
    const double vr = 0.72 * kFvEM5;
    const double zetaS = 0.14 + 0.01 * (2800.0 / 3000.0 - 0.8) / 0.2;

    sw.SetShearV(100.0);
    sw.CalcResistanceV(0);
    ASSERT_NEAR(sw.GetResistanceV(), vr, 1e-9);
    EXPECT_NEAR(sw.GetSteelAsByCalc(), (130.0 - vr) * 1.0 / 210.0 / zetaS * 1000.0, 1e-6);

    sw.SetShearV(vr / 1.3);  // capacity equal to 1.3 V: no bars
    sw.CalcResistanceV(0);
    EXPECT_EQ(sw.GetSteelAsByCalc(), 0.0);
}

TEST_F(WallCheckTest, AppraisalReductionThatIsNotPositiveGivesNoCapacity) {
    qtSmallWall& sw = OneWall({0, 3000}, {});
    sw.AddDeadLoad(kSigma0 * 0.72);
    sw.CalcGe();
    g->GetProject().SetJDJG(1);
    g->GetProject().SetAppraiserCriterion(0);
    sw.SetZXXS(1.0);
    g->GetProject().SetReduceOfRe(0.9);
    sw.CalcResistanceV(0);
    EXPECT_NEAR(sw.GetResistanceV(), 0.72 * kFvEM5 / 0.9, 1e-9);
    for (double r : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        g->GetProject().SetReduceOfRe(r);
        sw.CalcResistanceV(0);
        EXPECT_EQ(sw.GetResistanceV(), 0.0) << r;
        big->SetGe(sw.GetGe());
        big->SetShearV(10.0);
        big->CalcResistanceV(0);
        EXPECT_EQ(big->GetResistanceV(), 0.0) << r;
    }
}

// ---------------------------------------------------------------- compression capacity

TEST_F(WallCheckTest, PlainWallCompressionCapacityByHand) {
    // GB 50003-2011 5.1.1 with e = 0: N = phi f A, phi = 1 / (1 + alpha beta^2)
    // (D.0.1-2, alpha 0.0015 for M5); f = 1.50 MPa for MU10 / M5 (Table
    // 3.2.1-1). H = 2800; H0 by Table 5.1.3 (rigid scheme).
    struct Case {
        double s, H0;
    };
    const Case cases[] = {
        {3000.0, 0.4 * 3000.0 + 0.2 * 2800.0},  // H < s <= 2H
        {6000.0, 2800.0},                         // s > 2H
        {2000.0, 0.6 * 2000.0},                   // s <= H
    };
    for (const Case& c : cases) {
        qtSmallWall& sw = OneWall({0, 3000}, {});
        EXPECT_NEAR(sw.Getf(), 1500.0, 1e-3);
        sw.SetDisOfCrossWall(c.s);
        sw.CalcResistanceN();
        const double beta = c.H0 / 240.0;
        const double phi = 1.0 / (1.0 + 0.0015 * beta * beta);
        EXPECT_NEAR(sw.GetH0(), c.H0, 1e-6) << c.s;
        EXPECT_NEAR(sw.GetBeta(), beta, 1e-9) << c.s;
        EXPECT_NEAR(sw.GetCompressFai(), phi, 1e-9) << c.s;
        EXPECT_NEAR(sw.GetResistanceN(), phi * 1500.0 * 0.72, 1e-3) << c.s;
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

TEST_F(WallCheckTest, CompressionCapacityWithConstructionalColumns) {
    // GB 50003-2011 8.2.7: N = phi_com [f An + eta (fc Ac + fy As)], eta =
    // (1 / (l / bc - 3))^(1/4). Columns at all four joints of a 6000 mm wall
    // (spacing 2000, bc 240: l / bc = 8.33, eta = 0.6594); C25 fc = 11.9;
    // the default group 4A12 at the storey's HRB400, fy = 360.
    qtSmallWall& sw = OneWall({0, 2000, 4000, 6000}, {0, 1, 2, 3});
    sw.SetDisOfCrossWall(6000.0);
    sw.CalcResistanceN();
    const double Ac = 4.0 * 57600.0, As = 4.0 * 4.0 * M_PI * 36.0;
    const double eta = std::pow(1.0 / (2000.0 / 240.0 - 3.0), 0.25);
    const double phi = sw.GetCompressFai();
    EXPECT_GT(phi, 0.0);
    EXPECT_LE(phi, 1.0);
    const double n = ((11.9 * Ac + 360.0 * As) * eta / 1000.0 + (1440000.0 - Ac) / 1.0e6 * 1500.0) * phi;
    EXPECT_NEAR(sw.GetResistanceN(), n, 1e-2);
    double eOut = 0.0, s = 0.0, b = 0.0, ac = 0.0, fc = 0.0, as = 0.0, fy = 0.0;
    sw.GetAllMidColPara(ac, fc, as, fy, nullptr, nullptr, &s, &b, &eOut);
    EXPECT_NEAR(eOut, eta, 1e-12);
    EXPECT_DOUBLE_EQ(s, 2000.0);
    EXPECT_DOUBLE_EQ(b, 240.0);
    EXPECT_NEAR(fc, 11.9, 1e-6);
}

TEST_F(WallCheckTest, CompressionStrengthTakesTheSmallSectionFactor) {
    // GB 50003-2011 3.2.3: gamma_a = A + 0.7 below 0.3 m2.
    struct Case {
        double length, thick, factor;
    };
    const Case cases[] = {{1000.0, 250.0, 0.95}, {1250.0, 240.0, 1.0}};
    for (const Case& c : cases) {
        qtSmallWall& sw = OneWall({0, c.length}, {}, c.thick);
        EXPECT_NEAR(sw.Getf(), 1500.0 * c.factor, 1e-3) << c.length;
        goxProjectInfo::ClearData();
        cols.clear();
    }
    // Construction quality A and C (GB 50003-2011 4.1.5).
    qtSmallWall& sw = OneWall({0, 3000}, {});
    g->GetProject().SetConstructQuality(110201);
    EXPECT_NEAR(sw.Getf(), 1500.0 * 1.05, 1e-3);
    g->GetProject().SetConstructQuality(110203);
    EXPECT_NEAR(sw.Getf(), 1500.0 * 0.89, 1e-3);
    // Mortar grade 0: no strength.
    sw.SetUserMat(0.0, 10.0);
    EXPECT_EQ(sw.Getf(), 0.0);
}

TEST_F(WallCheckTest, BigWallGivesEachSmallWallItsCrossWallSpacing) {
    // A 6000 mm wall crossed by a wall at 3000 mm: the small wall spanning
    // both stretches gets s = (3000^2 + 3000^2) / 6000 = 3000, hence H0 =
    // 0.4 s + 0.2 H = 1760 and N = phi f A as in GB 50003-2011 5.1.1.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), e = b.Joint(6000, 0), t = b.Joint(3000, 3000);
    b.Wall(a, m, 240).Masonry(5, 10);
    b.Wall(m, e, 240).Masonry(5, 10);
    b.Wall(m, t, 240).Masonry(5, 10);
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 1);
    qtSmallWall& sw = *bw.GetSmallWall(0);
    ASSERT_DOUBLE_EQ(sw.GetArea(), 1440000.0);
    bw.CalcResistanceN();
    EXPECT_NEAR(sw.GetDisOfCrossWall(), 3000.0, 1e-6);
    const double beta = 1760.0 / 240.0;
    EXPECT_NEAR(sw.GetResistanceN(), 1500.0 * 1.44 / (1.0 + 0.0015 * beta * beta), 1e-3);
}

TEST_F(WallCheckTest, HeightThicknessRatioOfTheStretches) {
    // GB 50003-2011 6.1.1: beta = H0 / h against mu1 mu2 muc [beta], [beta]
    // = 24 for M5 (Table 6.1.1); mu1 of a self-bearing wall 1.2 at 240 mm to
    // 1.5 at 90 mm (6.1.3); mu2 = 1 - 0.4 bs / s (6.1.4). H = 2800.
    struct Case {
        double length, thick;
        int selfBearing;
        double windowWidth;
        double H0, mu1, mu2;
    };
    const Case cases[] = {
        {6000, 120, 1, 0, 2800, 1.44, 1.0},  // s >= 2H: H0 = H
        {6000, 90, 1, 0, 2800, 1.5, 1.0},
        {6000, 370, 1, 0, 2800, 1.0, 1.0},
        {6000, 120, 0, 0, 2800, 1.0, 1.0},   // bearing wall
        {2000, 240, 0, 0, 1200, 1.0, 1.0},   // s <= H: H0 = 0.6 s
        {3000, 240, 0, 1000, 0.4 * 3000 + 0.2 * 2800, 1.0, 1.0 - 0.4 * 1000 / 3000.01},
    };
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), e = b.Joint(c.length, 0);
        auto wall = b.Wall(a, e, c.thick);
        wall.Masonry(5, 10);
        if (c.windowWidth > 0)
            wall.Window(1000, c.windowWidth, 1500, 900);
        b.Storeys(1, 0, 2800);
        Install(b);
        qtFloor& floor = MakeStorey();
        qtBigWall& bw = Import(floor);
        ASSERT_GE(bw.GetSWallCount(), 1);
        bw.GetSmallWall(0)->SetWallWeight(c.selfBearing ? 10.0 : 0.0);
        bw.CalcWallWeight();
        bw.SetGe(5.0);
        bw.CalcGHB();
        ASSERT_EQ(bw.GetWallGHBVector().size(), 1u) << c.length << " " << c.thick;
        const qtWallGHB& r = bw.GetWallGHBVector().front();
        EXPECT_NEAR(r.m_dH0, c.H0, 1e-6) << c.length << " " << c.thick;
        EXPECT_NEAR(r.m_dMu1, c.mu1, 1e-9) << c.thick;
        EXPECT_NEAR(r.m_dMu2, c.mu2, 1e-9) << c.windowWidth;
        EXPECT_DOUBLE_EQ(r.m_dMuc, 1.0);
        EXPECT_DOUBLE_EQ(r.m_dh, c.thick);
        EXPECT_DOUBLE_EQ(r.m_dS, c.length);
        EXPECT_NEAR(r.m_dBeta, c.H0 / (c.thick + 0.01), 1e-9);
        EXPECT_NEAR(r.m_dBetaAllow, 24.0 * c.mu1 * c.mu2, 1e-9);
        EXPECT_EQ(r.m_nJointI, bw.GetJointIDByIndex(0));
        EXPECT_EQ(r.m_nJointJ, bw.GetJointIDByIndex(1));
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

// ---------------------------------------------------------------- concrete walls

TEST_F(WallCheckTest, ConcreteWallShearLimitAndNoMasonryChecks) {
    // 200 x 3000 C30 wall: 0.15 fc A / 0.85 with fc = 14.3 (GB 50011-2010 6.2.9).
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0);
    b.Wall(a, c, 200).Concrete(30);
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 1);
    qtSmallWall& sw = *bw.GetSmallWall(0);
    ASSERT_EQ(sw.GetMatType(), 6);
    EXPECT_DOUBLE_EQ(sw.GetMatGradeCWall(), 30.0);
    sw.CalcResistanceVHNT(0);
    EXPECT_NEAR(sw.GetResistanceV(), 14.3 * 0.15 * 600000.0 / 0.85 / 1000.0, 1e-2);
    EXPECT_EQ(sw.GetSteelAsByCalc(), 0.0);
    // 1.3 V above the limit: horizontal bars for 1.3 V - 0.4 ft A / 0.85 over
    // fyh 0.8 H, with ft = 1.43, the storey's horizontal wall bars (code 1,
    // fyh = 210) and H = 2800.
    sw.SetShearV(2000.0);
    sw.CalcResistanceVHNT(0);
    EXPECT_NEAR(sw.GetSteelAsByCalc(),
                1000.0 * (2600.0 - 1.43 * 0.4 * 600000.0 / 0.85 / 1000.0) / (210.0 * 0.8 * 2800.0), 1e-3);
    sw.SetShearV(0.0);
    sw.SetResistanceN(5.0);
    sw.SetDisOfCrossWall(3000.0);
    sw.CalcResistanceN();
    EXPECT_EQ(sw.GetResistanceN(), 0.0);
    sw.CalcResistanceV(0);
    EXPECT_EQ(sw.GetResistanceV(), 0.0);
    bw.SetShearV(10.0);
    bw.CalcResistanceV(0);
    EXPECT_EQ(bw.GetResistanceV(), 0.0);
    sw.CalcResistanceVHNT(0);
    bw.CalcResistanceVHNT(0);
    EXPECT_DOUBLE_EQ(bw.GetResistanceV(), sw.GetResistanceV());
    EXPECT_DOUBLE_EQ(bw.GetAreaOfHNT(0), bw.GetArea());
    bw.CalcGHB();
    EXPECT_TRUE(bw.GetWallGHBVector().empty());
}

}  // namespace
