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
#include <kivelt/qtCompressTerms.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtShearTerms.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"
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

    // A column at joint position `at` of a wall line, b x h (rotation 0: b
    // runs along x).
    struct ColumnAt {
        int at;
        double b, h;
    };

    // A straight wall line along x (along y with `alongY`) with joints at
    // `xs`: grid i carries a wall `thick` thick (fired brick MU10 / M5)
    // unless it is listed in `gaps`; C25 columns as given; walls parallel to
    // it (the same length) at the offsets `parallels` across it. Imported as
    // big wall 0 of storey 0.
    qtBigWall& Line(const std::vector<double>& xs, const std::vector<ColumnAt>& columns,
                    const std::vector<int>& gaps = {}, double thick = 240.0, const std::vector<double>& parallels = {},
                    bool alongY = false) {
        GoxData::ModelBuilder b;
        auto joint = [&](double along, double across) {
            return alongY ? b.Joint(across, along) : b.Joint(along, across);
        };
        std::vector<int> j;
        for (double x : xs)
            j.push_back(joint(x, 0.0));
        for (size_t i = 0; i + 1 < j.size(); ++i) {
            if (std::find(gaps.begin(), gaps.end(), static_cast<int>(i)) != gaps.end())
                b.Grid(j[i], j[i + 1]);
            else
                b.Wall(j[i], j[i + 1], thick).Masonry(5, 10);
        }
        for (const ColumnAt& c : columns)
            b.Column(j[static_cast<size_t>(c.at)], c.b, c.h);
        for (double off : parallels)
            b.Wall(joint(xs.front(), off), joint(xs.back(), off), thick).Masonry(5, 10);
        b.Storeys(1, 0, 2800);
        Install(b);
        qtFloor& floor = MakeStorey();
        big = &Import(floor);
        return *big;
    }

    // Gives a small wall the dead load that makes sigma0 = kSigma0.
    static void LoadToSigma0(qtSmallWall& sw, double sigma0) {
        sw.AddDeadLoad(sigma0 * sw.GetArea() / 1.0e6);
        sw.CalcGe();
        sw.CalcSigma0();
    }

    void Reset() {
        goxProjectInfo::ClearData();
        cols.clear();
    }

    // A column rebar group of ID id with corner bars `bars` ("4A20") and
    // B-side bars `bSide` (on each B face).
    void AddBarGroup(int id, const wchar_t* bars, const wchar_t* bSide = nullptr) {
        qtColBarGroup group;
        group.SetID(id);
        group.SetAngBarByString(CString(bars));
        if (bSide)
            group.SetBSideBarByString(CString(bSide));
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
    // 240 x 6000 (A = 1.44 m2), 240 x 240 columns at both ends and inner ones
    // at 2000 and 4000 mm: Ac = 115200 (below 0.25 A), columns 2000 apart ->
    // eta_c 1.1, two middle columns -> zeta_c 0.4, columns at both ends ->
    // gamma_RE 0.9; C25 ft = 1.27; the default group 4A12 at the storey's
    // bar grade (HRB400, fy = 360): As = 452.4, rho = 0.785 % (inside 0.6 ..
    // 1.4 %). GB 50011-2010 7.2.7-3:
    // V = [eta_c fvE (A - Ac) + zeta_c ft Ac + 0.08 fy As] / gamma_RE.
    qtSmallWall& sw = OneWall({0, 2000, 4000, 6000}, {0, 1, 2, 3});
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
    const double v =
        ((1440000.0 - Ac) * kFvEM5 * 1.1 + 1.27 * 0.4 * Ac * 1000.0 + 0.08 * steel * 1000.0) / 1.0e6 / 0.9;
    EXPECT_DOUBLE_EQ(sw.GetAtaC(), 1.1);
    EXPECT_DOUBLE_EQ(sw.GetZtaC(), 0.4);
    EXPECT_DOUBLE_EQ(sw.GetMidColArea(), Ac);
    EXPECT_NEAR(sw.GetAsOfMidCol(), 2.0 * As, 1e-3);
    EXPECT_NEAR(sw.GetResistanceV(), v, 1e-3);
    EXPECT_NEAR(v, 284.955 / 0.9, 1e-3);  // 316.617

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
    // Two middle 240 x 240 columns 2000 apart, columns at the wall's ends
    // (gamma_RE 0.9): Ac = 2 x 57600.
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
        qtSmallWall& sw = OneWall({0, 2000, 4000, 6000}, {0, 1, 2, 3});
        AddBarGroup(id++, c.bars);
        sw.AddDeadLoad(kSigma0 * 1.44);
        sw.CalcGe();
        sw.CalcResistanceV(0);
        const double Ac = 2.0 * 57600.0;
        const double v =
            ((1440000.0 - Ac) * kFvEM5 * 1.1 + 1.27 * 0.4 * Ac * 1000.0 + 0.08 * c.steel * 1000.0) / 1.0e6 / 0.9;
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

// ---------------------------------------------------------------- constructional columns in the shear check

TEST_F(WallCheckTest, ColumnAtThePiersEndIsNoMiddleColumn) {
    // A wall line 0 .. 3000 wall, 3000 .. 4000 gap (a staircase), 4000 ..
    // 7000 wall; one 240 x 240 column at joint 4000, where the second pier
    // starts. It stands at the pier's end, so GB 50011-2010 7.2.7-1 holds:
    // V_R = fvE A / gamma_RE = 137.5 kPa x 0.72 m2 / 1.0 = 99.0 kN (a column
    // at one end only: gamma_RE 1.0). Counted as a middle column it would
    // have given 1.1 x 137.5 x 0.6624 + 0.5 x 1.27 x 57.6 + 0.08 x 360 x
    // 452.4 / 1000 = 100.19 + 36.58 + 13.03 = 149.8 kN.
    qtBigWall& bw = Line({0, 3000, 4000, 7000}, {{2, 240, 240}}, {1});
    ASSERT_EQ(bw.GetSWallCount(), 2);
    qtSmallWall& pier = *bw.GetSmallWall(1);
    ASSERT_DOUBLE_EQ(pier.GetArea(), 720000.0);
    LoadToSigma0(pier, kSigma0);
    std::vector<qtCol*> inner, all;
    pier.GetMidCol(inner, 1, 1);
    pier.GetMidCol(all, 0, 0);
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(all.size(), 1u);
    pier.SetShearV(80.0);
    pier.CalcResistanceV(0);
    EXPECT_EQ(pier.BHaveEndCol(), 0);
    EXPECT_DOUBLE_EQ(pier.GetGamaRE(), 1.0);
    EXPECT_EQ(pier.GetMidColArea(), 0.0);
    EXPECT_DOUBLE_EQ(pier.GetAtaC(), 1.0);
    EXPECT_NEAR(pier.GetResistanceV(), 99.0, 1e-9);
    EXPECT_LT(pier.GetResistanceV(), 1.3 * 80.0);  // 99.0 < 104.0: it fails
    Reset();

    // A column at each end of that pier: still no middle column, but
    // gamma_RE 0.9 (Table 5.4.2): 99.0 / 0.9 = 110.0 kN. The first pier,
    // without columns, keeps 1.0 whatever the big wall's end joints hold.
    qtBigWall& bw2 = Line({0, 3000, 4000, 7000}, {{2, 240, 240}, {3, 240, 240}}, {1});
    qtSmallWall& first = *bw2.GetSmallWall(0);
    qtSmallWall& second = *bw2.GetSmallWall(1);
    LoadToSigma0(first, kSigma0);
    LoadToSigma0(second, kSigma0);
    first.CalcResistanceV(0);
    second.CalcResistanceV(0);
    EXPECT_EQ(second.BHaveEndCol(), 1);
    EXPECT_NEAR(second.GetResistanceV(), 110.0, 1e-9);
    EXPECT_EQ(first.BHaveEndCol(), 0);
    EXPECT_NEAR(first.GetResistanceV(), 99.0, 1e-9);
}

TEST_F(WallCheckTest, MiddleColumnsCountByTheirSizeAndActualSpacing) {
    // GB 50011-2010 7.2.7-3 on one pier 240 thick (M5: fvE = 137.5 kPa),
    // C25 columns (ft = 1.27) with 4A12 at the storey's HRB400 (452.4 mm2,
    // fy As = 162.86 kN; 0.785 % of a 240 x 240 section). A 240 x 240
    // column stands at each end of the wall (gamma_RE 0.9). The middle
    // columns count where no gap between them and the pier's ends exceeds
    // 4 m; eta_c is 1.1 where the columns, end columns included, stand at
    // most 3.0 m apart. Hand values:
    // V = [eta_c fvE (A - Ac) + zeta_c ft Ac + 0.08 fy As] / 0.9.
    const double steel = 0.08 * 4.0 * M_PI * 36.0 * 360.0 / 1000.0;  // 13.029 kN per column
    struct Case {
        const char* what;
        double thick;
        std::vector<double> xs;
        std::vector<ColumnAt> columns;  // the middle ones
        int counted;
        double etaC, zetaC, v;
    };
    const Case cases[] = {
        // 6000 long, columns at 0, 2000, 4000 and 6000: 2000 apart, eta_c 1.1.
        {"two at 2 m", 240, {0, 2000, 4000, 6000}, {{1, 240, 240}, {2, 240, 240}}, 2, 1.1, 0.4,
         (1.1 * 137.5 * (1.44 - 0.1152) + 0.4 * 1.27 * 115.2 + 2 * steel) / 0.9},  // 316.617
        // 8000 long, columns at 2500 and 4500: gaps 2500, 2000, 3500, so
        // eta_c 1.0, though 8000 / 3 = 2667 is below 3 m.
        {"uneven within 4 m", 240, {0, 2500, 4500, 8000}, {{1, 240, 240}, {2, 240, 240}}, 2, 1.0, 0.4,
         (137.5 * (1.92 - 0.1152) + 0.4 * 1.27 * 115.2 + 2 * steel) / 0.9},  // 369.70
        // 8000 long, columns at 1000 and 2000: a gap of 6000 to the end, so
        // 7.2.7-1: 137.5 x 1.92 / 0.9 = 293.33 (8000 / 3 would have passed them).
        {"a gap above 4 m", 240, {0, 1000, 2000, 8000}, {{1, 240, 240}, {2, 240, 240}}, 0, 1.0, 0.5,
         137.5 * 1.92 / 0.9},
        // 240 x 190 columns do not count in a 240 wall: 137.5 x 1.44 / 0.9 = 220.0.
        {"240 x 190 in a 240 wall", 240, {0, 2000, 4000, 6000}, {{1, 240, 190}, {2, 240, 190}}, 0, 1.0, 0.5,
         137.5 * 1.44 / 0.9},
        // ... but do in a 190 wall (240 along the wall): A = 1.14 m2, Ac =
        // 91200, 0.785 x 240 / 190 > 0.6 %: steel counts in full.
        {"240 x 190 in a 190 wall", 190, {0, 2000, 4000, 6000}, {{1, 240, 190}, {2, 240, 190}}, 2, 1.1, 0.4,
         (1.1 * 137.5 * (1.14 - 0.0912) + 0.4 * 1.27 * 91.2 + 2 * steel) / 0.9},  // 256.57
        // ... and not turned across the wall (190 along it).
        {"190 along a 190 wall", 190, {0, 2000, 4000, 6000}, {{1, 190, 240}, {2, 190, 240}}, 0, 1.0, 0.5,
         137.5 * 1.14 / 0.9},
        // A 120 wall takes 240 x 240 only.
        {"240 x 190 in a 120 wall", 120, {0, 2000, 4000, 6000}, {{1, 240, 190}, {2, 240, 190}}, 0, 1.0, 0.5,
         137.5 * 0.72 / 0.9},
        // 7000 long: a counting column at 3500 (3500 from the end columns:
        // eta_c 1.0, zeta_c 0.5) and 180 x 240 columns at 1750 and 5250 that
        // do not count and lend it neither eta_c 1.1 nor zeta_c 0.4.
        {"small columns lend nothing", 240, {0, 1750, 3500, 5250, 7000},
         {{1, 180, 240}, {2, 240, 240}, {3, 180, 240}}, 1, 1.0, 0.5,
         (137.5 * (1.68 - 0.0576) + 0.5 * 1.27 * 57.6 + steel) / 0.9},  // 302.96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ColumnAt> columns = c.columns;
        columns.push_back({0, 240, 240});
        columns.push_back({static_cast<int>(c.xs.size()) - 1, 240, 240});
        qtBigWall& bw = Line(c.xs, columns, {}, c.thick);
        ASSERT_EQ(bw.GetSWallCount(), 1);
        qtSmallWall& sw = *bw.GetSmallWall(0);
        LoadToSigma0(sw, kSigma0);
        sw.CalcResistanceV(0);
        const qtShearTerms t = sw.GetShearTerms();
        EXPECT_EQ(t.columns, c.counted);
        EXPECT_DOUBLE_EQ(sw.GetGamaRE(), 0.9);
        EXPECT_DOUBLE_EQ(sw.GetAtaC(), c.etaC);
        EXPECT_DOUBLE_EQ(sw.GetZtaC(), c.zetaC);
        EXPECT_NEAR(sw.GetResistanceV(), c.v, 1e-3);
        // The big wall, one pier long, follows the same rules.
        bw.SetGe(sw.GetGe());
        bw.SetShearV(50.0);
        bw.CalcResistanceV(0);
        EXPECT_DOUBLE_EQ(bw.GetAtaC(), c.etaC);
        EXPECT_DOUBLE_EQ(bw.GetZtaC(), c.zetaC);
        EXPECT_NEAR(bw.GetResistanceV(), c.v, 1e-3);
        Reset();
    }
}

TEST_F(WallCheckTest, EtaCTakesTheColumnsSpacingNotTheGapsToTheOpenings) {
    // A wall line 240 thick with C25 240 x 240 columns at joints 0, s and
    // 2 s; a window 1500 wide at 600 from joint 0 and another at 800 beyond
    // joint s. The pier between the windows runs 2100 .. s + 800 with its
    // middle column at s: its gaps to the window edges are 800 .. 1000, but
    // GB 50011-2010 7.2.7 takes eta_c 1.1 only where the constructional
    // columns stand at most 3.0 m apart, column to column: here s on both
    // sides. M5, sigma0 330 kPa: fvE 137.5; one middle column: zeta_c 0.5,
    // Ac 57600 (0.25 A of an outer wall is more), ft 1.27, 4A12 HRB400:
    // 0.08 fy As = 13.029 kN; no column at the pier's own ends: gamma_RE 1.0.
    // V = eta_c x 137.5 x (A - 0.0576) + 0.5 x 1.27 x 57.6 + 13.029.
    struct Case {
        const char* what;
        double s;
        bool firstColumn;   // a column at joint 0
        double firstOffset; // its centre set off along the wall (mm)
        double etaC, v;
    };
    const Case cases[] = {
        // A = 240 x 1600 = 0.384 m2: 1.1 x 137.5 x 0.3264 + 36.576 + 13.029.
        {"columns 2.9 m apart", 2900, true, 0.0, 1.1, 98.973},
        // A = 0.432 m2: 137.5 x 0.3744 + 49.605 (1.1 by the gaps: 106.233).
        {"columns 3.1 m apart", 3100, true, 0.0, 1.0, 101.085},
        // No column bounds the pier on the side of joint 0: 137.5 x 0.3264
        // + 49.605.
        {"no column at the wall's start", 2900, false, 0.0, 1.0, 94.485},
        // Joints 2950 apart, but the first column's centre stands 60 before
        // its joint: 3010 apart. A = 0.396: 137.5 x 0.3384 + 49.605.
        {"a column set off its joint", 2950, true, -60.0, 1.0, 96.135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoxData::ModelBuilder b;
        const int j0 = b.Joint(0, 0), j1 = b.Joint(c.s, 0), j2 = b.Joint(2.0 * c.s, 0);
        b.Wall(j0, j1, 240).Masonry(5, 10).Window(600, 1500);
        b.Wall(j1, j2, 240).Masonry(5, 10).Window(800, 1500);
        if (c.firstColumn)
            b.Column(j0, 240, 240).Offset(c.firstOffset, 0.0);
        b.Column(j1, 240, 240);
        b.Column(j2, 240, 240);
        b.Storeys(1, 0, 2800);
        Install(b);
        qtFloor& floor = MakeStorey();
        qtBigWall& bw = Import(floor);
        qtSmallWall* pier = nullptr;
        for (int i = 0; i < bw.GetSWallCount(); ++i)
            if (std::fabs(bw.GetSmallWall(i)->GetLength() - (c.s - 1300.0)) < 1.0)
                pier = bw.GetSmallWall(i);
        ASSERT_NE(pier, nullptr);
        LoadToSigma0(*pier, kSigma0);
        pier->CalcResistanceV(0);
        const qtShearTerms t = pier->GetShearTerms();
        EXPECT_EQ(t.columns, 1);
        EXPECT_DOUBLE_EQ(pier->GetGamaRE(), 1.0);
        EXPECT_DOUBLE_EQ(pier->GetAtaC(), c.etaC);
        EXPECT_DOUBLE_EQ(pier->GetZtaC(), 0.5);
        EXPECT_NEAR(pier->GetResistanceV(), c.v, 1e-3);
        // The wall as a whole reads the same columns the same way.
        EXPECT_DOUBLE_EQ(bw.GetShearTerms().etaC, c.etaC);
        Reset();
    }
}

TEST_F(WallCheckTest, ColumnAreaHeldByWallPositionAndSteelByTheColumnsOwnSection) {
    // A pier 240 x 3000 (A = 0.72 m2) with one 490 x 240 column (Ac =
    // 117600) at its middle and none at its ends: eta_c 1.0 (no column
    // spacing to take), zeta_c 0.5. GB
    // 50011-2010 7.2.7: Ac held to 0.15 A = 108000 for transverse and inner
    // longitudinal walls, to 0.25 A = 180000 for outer longitudinal walls.
    // Bars 4A12 corner + 1A12 on each B face (HPB300 by the group: fy 210):
    // As = 6 x 113.1 = 678.6 mm2, 0.577 % of the column's own 117600 (below
    // 0.6 %: no steel term), though 0.628 % of the held 108000.
    struct Case {
        const char* what;
        std::vector<double> parallels;
        bool alongY;
        double Ac;
    };
    const Case cases[] = {
        {"outer longitudinal", {3000}, false, 117600.0},
        {"inner longitudinal", {3000, -3000}, false, 108000.0},
        {"outer transverse", {3000}, true, 108000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qtBigWall& bw = Line({0, 1500, 3000}, {{1, c.alongY ? 240.0 : 490.0, c.alongY ? 490.0 : 240.0}}, {}, 240.0,
                             c.parallels, c.alongY);
        AddBarGroup(9, L"4A12", L"1A12");
        qtSmallWall& sw = *bw.GetSmallWall(0);
        ASSERT_DOUBLE_EQ(sw.GetArea(), 720000.0);
        LoadToSigma0(sw, kSigma0);
        sw.CalcResistanceV(0);
        const qtShearTerms t = sw.GetShearTerms();
        EXPECT_NEAR(t.As, 6.0 * M_PI * 36.0, 1e-3);
        EXPECT_EQ(t.AsCounted, 0.0);
        EXPECT_EQ(t.fyAs, 0.0);
        EXPECT_DOUBLE_EQ(sw.GetMidColArea(), c.Ac);
        const double v = 137.5 * (0.72 - c.Ac / 1.0e6) + 0.5 * 1.27 * c.Ac / 1000.0;
        EXPECT_NEAR(sw.GetResistanceV(), v, 1e-3);  // 157.51 outer, 152.73 inner
        // The big wall, one pier long, holds its Ac the same way.
        bw.SetGe(sw.GetGe());
        bw.SetShearV(50.0);
        bw.CalcResistanceV(0);
        EXPECT_DOUBLE_EQ(bw.GetAc(), c.Ac);
        EXPECT_NEAR(bw.GetResistanceV(), v, 1e-3);
        // The report prints what the capacity used.
        CStringArray lines;
        sw.OutputQTDetailV(lines, 1);
        CString ac;
        ac.Format(L"Ac   (mm2) =   %12.2f      fyAs  (KN) = %12.2f\n", c.Ac, 0.0);
        EXPECT_EQ(lines.GetAt(1), ac);
        EXPECT_EQ(lines.GetAt(2), CString(L"γRe       =           1.00      fve  (MPa) =         0.14\n"));
        EXPECT_EQ(lines.GetAt(3), CString(L"ηc        =           1.00      ζ         =         0.50\n"));
        Reset();
    }
}

TEST_F(WallCheckTest, SteelWithinTheLimitsOfTheColumnsOwnSection) {
    // A 240 x 240 column (57600) at the middle of a 240 x 1000 pier of an
    // inner wall: Ac held to 0.15 x 240000 = 36000. Corner bars 4A22 (1520.5
    // mm2, fy 210): 2.64 % of the column's own section, so 1.4 % of 57600 =
    // 806.4 mm2 count (not 1.4 % of the held 36000 = 504); no column at
    // the pier's ends: eta_c 1.0, zeta_c 0.5. V = 1.0 x 131.42 x 0.204 +
    // 0.5 x 1.27 x 36.0 + 0.08 x 210 x 806.4 / 1000 = 26.81 + 22.86 +
    // 13.548 = 63.22 kN.
    qtBigWall& bw = Line({0, 500, 1000}, {{1, 240, 240}}, {}, 240.0, {3000, -3000});
    AddBarGroup(11, L"4A22");
    qtSmallWall& sw = *bw.GetSmallWall(0);
    ASSERT_DOUBLE_EQ(sw.GetArea(), 240000.0);
    LoadToSigma0(sw, kSigma0);
    // fv of a section below 0.3 m2 takes 0.7 + A (GB 50003-2011 3.2.3):
    // 110 x 0.94, sigma0 / fv = 330 / 103.4 = 3.19: zeta_N = 1.25 + 0.22 x
    // 0.19 / 2 = 1.2710, fvE = 131.42.
    const double fv = 110.0 * 0.94, fvE = fv * (1.25 + 0.22 * (kSigma0 / fv - 3.0) / 2.0);
    EXPECT_NEAR(sw.GetFve(), fvE, 1e-6);
    sw.CalcResistanceV(0);
    const qtShearTerms t = sw.GetShearTerms();
    EXPECT_DOUBLE_EQ(t.Ac, 36000.0);
    EXPECT_NEAR(t.AsCounted, 806.4, 1e-9);
    EXPECT_NEAR(t.fyAs, 210.0 * 806.4, 1e-6);
    EXPECT_NEAR(sw.GetResistanceV(), fvE * 0.204 + 0.5 * 1.27 * 36.0 + 0.08 * 210.0 * 806.4 / 1000.0, 1e-6);
    CStringArray lines;
    sw.OutputQTDetailV(lines, 1);
    CString ac;
    ac.Format(L"Ac   (mm2) =   %12.2f      fyAs  (KN) = %12.2f\n", 36000.0, 169.34);
    EXPECT_EQ(lines.GetAt(1), ac);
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
    // Mortar grade 0 is fresh mortar (GB 50003-2011 3.2.4): the zero column
    // of Table 3.2.1-1, MU10 0.67 MPa, times 0.89 of quality C: 596.3
    // kN/m2. (This once expected 0, which failed every wall in fresh mortar
    // in compression.)
    sw.SetUserMat(0.0, 10.0);
    EXPECT_NEAR(sw.Getf(), 670.0 * 0.89, 1e-3);
}

TEST_F(WallCheckTest, BigWallGivesEachSmallWallItsCrossWallSpacing) {
    // A 6000 mm wall between end walls, crossed by a wall at 3000 mm: the
    // small wall spanning both stretches gets s = (3000^2 + 3000^2) / 6000 =
    // 3000, hence H0 = 0.4 s + 0.2 H = 1760 and N = phi f A as in GB
    // 50003-2011 5.1.1.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), e = b.Joint(6000, 0), t = b.Joint(3000, 3000);
    b.Wall(a, m, 240).Masonry(5, 10);
    b.Wall(m, e, 240).Masonry(5, 10);
    b.Wall(m, t, 240).Masonry(5, 10);
    b.Wall(a, b.Joint(0, 3000), 240).Masonry(5, 10);
    b.Wall(e, b.Joint(6000, 3000), 240).Masonry(5, 10);
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 1);
    qtSmallWall& sw = *bw.GetSmallWall(0);
    // The end walls lengthen the pier by half their thickness each: 6240 mm.
    ASSERT_DOUBLE_EQ(sw.GetArea(), 240.0 * 6240.0);
    bw.CalcResistanceN();
    EXPECT_NEAR(sw.GetDisOfCrossWall(), 3000.0, 1e-6);
    const double beta = 1760.0 / 240.0;
    EXPECT_NEAR(sw.GetResistanceN(), 1500.0 * 1.4976 / (1.0 + 0.0015 * beta * beta), 1e-3);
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
        // The wall between two cross walls.
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), e = b.Joint(c.length, 0);
        auto wall = b.Wall(a, e, c.thick);
        wall.Masonry(5, 10);
        if (c.windowWidth > 0)
            wall.Window(1000, c.windowWidth, 1500, 900);
        b.Wall(a, b.Joint(0, 3000), 240).Masonry(5, 10);
        b.Wall(e, b.Joint(c.length, 3000), 240).Masonry(5, 10);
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

// ---------------------------------------------------------------- composite walls in compression

// Storeys converted as the calculation converts them (joint shares, links),
// from a builder model: fired brick MU10 / M5, 240 walls, storey 3000 mm,
// C25 columns with the default bars 4A12 at the storey's HRB400.
class CompositeWall : public projecttest::ProjectHost {
protected:
    void Convert(GoxData::ModelBuilder& b) {
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
        floor = Global().GetFloor(0);
        ASSERT_NE(floor, nullptr);
        for (qtBigWall& bw : *floor->GetBigWallVector())
            bw.CalcResistanceN();
    }

    // The one small wall of the big wall between the two points (either way).
    qtSmallWall* Pier(double x1, double y1, double x2, double y2) const {
        const gePoint2d a(x1, y1), c(x2, y2);
        for (qtBigWall& bw : *floor->GetBigWallVector()) {
            const bool same = (bw.GetStartPt().DistanceTo(a) < 1.0 && bw.GetEndPt().DistanceTo(c) < 1.0) ||
                              (bw.GetStartPt().DistanceTo(c) < 1.0 && bw.GetEndPt().DistanceTo(a) < 1.0);
            if (same)
                return bw.GetSWallCount() > 0 ? bw.GetSmallWall(0) : nullptr;
        }
        return nullptr;
    }

    // A rectangular room w x d of 240 walls with columns at its corners.
    static void Room(GoxData::ModelBuilder& b, double w, double d) {
        const int j0 = b.Joint(0, 0), j1 = b.Joint(w, 0), j2 = b.Joint(w, d), j3 = b.Joint(0, d);
        b.Wall(j0, j1, 240).Masonry(5, 10);
        b.Wall(j1, j2, 240).Masonry(5, 10);
        b.Wall(j2, j3, 240).Masonry(5, 10);
        b.Wall(j3, j0, 240).Masonry(5, 10);
        for (int j : {j0, j1, j2, j3})
            b.Column(j, 240, 240);
    }

    qtFloor* floor = nullptr;
};

// GB 50003-2011 8.2.7 on a 3000 x 3000 room with a 240 x 240 column in
// each corner. Each wall is one pier 3000 + 2 x 120 (the crossing walls'
// half thickness) = 3240 long, A = 777600 mm2, with a column at each end
// 3000 apart (8.2.9 holds). Each corner column is shared by the two walls
// meeting there, by equal shares here: per wall Ac = 2 x 28800 = 57600, As
// = 2 x 226.19 = 452.39 mm2, fc Ac = 685.44 kN, fy As = 162.86 kN. Cross
// walls at both ends: s = 3000 = H, H0 = 0.6 s = 1800, beta = 7.5 (phi_com
// is read on the row beta = 8). rho = As / A = 0.05818 %: phi_com = 0.91 +
// 0.02 x 0.05818 / 0.2 = 0.915818. eta = (1 / (3000 / 240 - 3))^(1/4) =
// 9.5^-0.25 = 0.569599. N = 0.915818 x (1.50 MPa x 720000 + 0.569599 x
// (685.44 + 162.86) kN) = 0.915818 x (1080 + 483.19) = 1431.60 kN.
// (Each wall taking both columns whole, with rho of the columns' own 0.785
// %, would give 0.98854 x (1.5 x 662400 + 0.569599 x 1696.6) = 1937.52 kN.)
TEST_F(CompositeWall, JunctionColumnsAreSharedAndPhiComReadsTheSectionRatio) {
    GoxData::ModelBuilder b;
    Room(b, 3000, 3000);
    ASSERT_NO_FATAL_FAILURE(Convert(b));
    const double As = 4.0 * M_PI * 36.0;
    const double rho = As / 777600.0 * 100.0;
    const double phi = 0.91 + 0.02 * rho / 0.2;
    const double eta = std::pow(1.0 / 9.5, 0.25);
    const double n = phi * (1500.0 * 0.72 + eta * (11.9 * 57600.0 + 360.0 * As) / 1000.0);
    EXPECT_NEAR(phi, 0.915818, 1e-6);
    EXPECT_NEAR(n, 1431.60, 0.01);
    double sharedAc = 0.0;
    for (qtSmallWall* sw : {Pier(0, 0, 3000, 0), Pier(3000, 0, 3000, 3000), Pier(3000, 3000, 0, 3000),
                            Pier(0, 3000, 0, 0)}) {
        ASSERT_NE(sw, nullptr);
        EXPECT_NEAR(sw->GetLength(), 3240.0, 1e-6);
        const qtCompressTerms t = sw->GetCompressTerms();
        EXPECT_EQ(t.composite, 1);
        EXPECT_EQ(t.columns, 2);
        EXPECT_NEAR(t.Ac, 57600.0, 1e-6);
        EXPECT_NEAR(t.As, As, 1e-3);
        EXPECT_NEAR(t.rho, rho, 1e-9);
        EXPECT_NEAR(t.spacing, 3000.0, 1e-6);
        EXPECT_NEAR(t.width, 240.0, 1e-9);
        EXPECT_NEAR(t.eta, eta, 1e-12);
        EXPECT_NEAR(sw->GetH0(), 1800.0, 1e-6);
        EXPECT_NEAR(sw->GetBeta(), 7.5, 1e-9);  // the wall's own beta, not the table's 8
        EXPECT_NEAR(sw->GetCompressFai(), phi, 1e-6);
        EXPECT_NEAR(sw->GetResistanceN(), n, 0.01);
        sharedAc += t.Ac;
        CStringArray lines;
        sw->OutputQTDetailN(lines, 1);
        ASSERT_GE(lines.GetSize(), 5);
        EXPECT_EQ(lines.GetAt(2), CString(L"β         =           7.50      H0    (mm) =      1800.00\n"));
        EXPECT_EQ(lines.GetAt(4), CString(L"Ac   (mm2) =       57600.00      As   (mm2) =       452.39\n"));
    }
    // Each column is counted once over the walls that share it.
    EXPECT_NEAR(sharedAc, 4.0 * 57600.0, 1e-6);
}

TEST_F(CompositeWall, PlainPhiFAWhereTheColumnsDoNotMakeACompositeWall) {
    // A 5000 x 3000 room: the 5000 walls have their columns 5000 apart
    // (8.2.9 allows 4 m), so GB 50003-2011 5.1.1 holds: A = 240 x 5240 =
    // 1257600, s = 5000: H0 = 0.4 x 5000 + 0.2 x 3000 = 2600, beta = 10.8333,
    // phi = 1 / (1 + 0.0015 x 117.361) = 0.850310, N = phi f A = 0.850310 x
    // 1500 x 1.2576 = 1604.02 kN. The 3000 walls stay composite, as in the
    // square room (equal shares: each wall brings 240 x 3000 to its corners).
    GoxData::ModelBuilder b;
    Room(b, 5000, 3000);
    ASSERT_NO_FATAL_FAILURE(Convert(b));
    qtSmallWall* longWall = Pier(0, 0, 5000, 0);
    ASSERT_NE(longWall, nullptr);
    const qtCompressTerms t = longWall->GetCompressTerms();
    EXPECT_EQ(t.composite, 0);
    EXPECT_EQ(t.columns, 2);
    EXPECT_EQ(t.Ac, 0.0);
    EXPECT_NEAR(longWall->GetBeta(), 2600.0 / 240.0, 1e-9);
    EXPECT_NEAR(longWall->GetCompressFai(), 0.850310, 1e-6);
    EXPECT_NEAR(longWall->GetResistanceN(), 1604.02, 0.01);
    qtSmallWall* shortWall = Pier(5000, 0, 5000, 3000);
    ASSERT_NE(shortWall, nullptr);
    EXPECT_EQ(shortWall->GetCompressTerms().composite, 1);
    EXPECT_NEAR(shortWall->GetResistanceN(), 1431.60, 0.01);
}

TEST_F(CompositeWall, APierWithAColumnAtOneEndIsNoCompositeWall) {
    // A 3000 x 3000 room whose south wall has a door 900 wide 1500 from its
    // west end: the pier west of the door (1500 + 120 = 1620 long, A =
    // 388800) has a column at its west end only, so phi f A: s = 3000, H0 =
    // 1800, beta = 7.5, phi = 1 / (1 + 0.0015 x 56.25) = 0.922190, N =
    // 0.922190 x 1500 x 0.3888 = 537.82 kN.
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(3000, 3000), j3 = b.Joint(0, 3000);
    b.Wall(j0, j1, 240).Masonry(5, 10).Door(1500, 900);
    b.Wall(j1, j2, 240).Masonry(5, 10);
    b.Wall(j2, j3, 240).Masonry(5, 10);
    b.Wall(j3, j0, 240).Masonry(5, 10);
    for (int j : {j0, j1, j2, j3})
        b.Column(j, 240, 240);
    ASSERT_NO_FATAL_FAILURE(Convert(b));
    qtBigWall* south = nullptr;
    for (qtBigWall& bw : *floor->GetBigWallVector())
        if (std::fabs(bw.GetStartPt().y) < 1.0 && std::fabs(bw.GetEndPt().y) < 1.0)
            south = &bw;
    ASSERT_NE(south, nullptr);
    ASSERT_EQ(south->GetSWallCount(), 2);
    qtSmallWall* west = south->GetSmallWall(0);
    if (west->GetStartPt().x > 1.0 && west->GetEntPt().x > 1.0)
        west = south->GetSmallWall(1);
    ASSERT_NEAR(west->GetLength(), 1620.0, 1e-6);
    EXPECT_EQ(west->GetCompressTerms().composite, 0);
    EXPECT_NEAR(west->GetCompressFai(), 1.0 / (1.0 + 0.0015 * 56.25), 1e-9);
    EXPECT_NEAR(west->GetResistanceN(), 537.82, 0.01);
}

// ---------------------------------------------------------------- an example building at intensity 8

// The brick residence at intensity 8 (0.20 g: parameter 302 = 30204, alpha
// max 0.16), storey 1, after the calculation steps up to the compression
// check.
class ExampleAtIntensity8 : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        projecttest::ProjectHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
        Put(302, 30204);
        Put(313, 0.16f);
        ASSERT_EQ(Global().SetProjectInfo(0), 1);
        Global().CoverDataFromGox();
        ASSERT_GT(Global().GetFloorNum(), 0);
        Global().AfterCoverDataFromGox();
        Global().ResetFloorAreaByTower();
        Global().CalcWallStiffness();
        Global().CalcShearV();
        Global().CalcResistanceV();
        Global().CalcResistanceN();
    }

    // Small wall `piece` (from 1) of big wall number `wall` on storey 1.
    static qtSmallWall* Pier(int wall, int piece) {
        for (qtBigWall& bw : *Global().GetFloor(0)->GetBigWallVector())
            if (bw.GetNoInFloor() == wall)
                return bw.GetSmallWall(piece - 1);
        return nullptr;
    }
};

TEST_F(ExampleAtIntensity8, PiersWithAColumnAtOneEndOnlyAreCheckedAsPlainMasonry) {
    // SW 14-4, 240 x 2340 on line B from the staircase gap to a door: its
    // only column stands on the gap's joint, at the pier's start. 7.2.7-1
    // with gamma_RE 1.0: V_R = fvE A, no middle column (counted as one it
    // made 176.16 kN, far above fvE A).
    qtSmallWall* sw = Pier(14, 4);
    ASSERT_NE(sw, nullptr);
    ASSERT_DOUBLE_EQ(sw->GetArea(), 240.0 * 2340.0);
    std::vector<qtCol*> all, inner;
    sw->GetMidCol(all, 0, 0);
    sw->GetMidCol(inner, 1, 1);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(sw->BHaveEndCol(), 0);
    EXPECT_DOUBLE_EQ(sw->GetGamaRE(), 1.0);
    EXPECT_EQ(sw->GetMidColArea(), 0.0);
    EXPECT_DOUBLE_EQ(sw->GetAtaC(), 1.0);
    EXPECT_NEAR(sw->GetResistanceV(), sw->GetFve() * sw->GetArea() / 1.0e6, 1e-9);
    EXPECT_LT(sw->GetResistanceV(), 150.0);

    // SW 15-4 (360 long, line C) and 7-2 (1050 long, a cross wall) meet at
    // the column on joint (9600, 6600) and have no column at their other
    // ends: no composite wall, phi f A. The 360 mm pier is too narrow for
    // what stands on it and fails. SW 7-2, between two doors, lies in the
    // 4200 mm stretch of its wall between lines C and D, which a cross wall
    // bounds (GB 50003-2011 5.1.3): H0 = 0.4 x 4200 + 0.2 x 3400 = 2360
    // (2072 with the length-weighted mean of the stretches, 3480), and it
    // fails narrowly (Rn / N 0.99; 1.02 with the mean).
    for (qtSmallWall* p : {Pier(15, 4), Pier(7, 2)}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetCompressTerms().composite, 0);
        EXPECT_EQ(p->GetCompressTerms().columns, 1);
        EXPECT_NEAR(p->GetResistanceN(), p->Getf() * p->GetCompressFai() * p->GetArea() / 1.0e6, 1e-9);
    }
    EXPECT_LT(Pier(15, 4)->GetResistanceN(), Pier(15, 4)->GetForceN());
    EXPECT_NEAR(Pier(7, 2)->GetH0(), 2360.0, 1e-6);
    EXPECT_NEAR(Pier(7, 2)->GetResistanceN() / Pier(7, 2)->GetForceN(), 0.99, 0.005);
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
