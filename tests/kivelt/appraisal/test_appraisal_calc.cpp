// The second-level appraisal of masonry buildings (GB 50023-2009 5.2.12 to
// 5.2.14) on small storeys built by hand: the wall factors of a
// strengthening (JGJ 116-2009 5.3), the layer weight in kN, the storey's
// base area ratio xi0, indices beta and beta_c, and in a strengthening model
// its increase factor eta and index beta_s. Every expected value is worked
// by hand in the comment beside it.
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGSNSJMC.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPara/standin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kTol = 5e-5;

// A type of that code from a dialog row: thickness, grade position, unit
// weight, then (codes 2..4) the bars.
qtJGType* Make(int code, int id, std::initializer_list<int> rest) {
    int row[qtJGType::kRowSize] = {code - 1};
    int i = 1;
    for (int v : rest)
        row[i++] = v;
    qtJGType* t = qtJGType::CreateByType(code);
    EXPECT_EQ(t->SetData(row), 1);
    t->ID = id;
    return t;
}

// A mortar layer whose thickness is not a whole millimetre, to reach a
// stiffness factor of the table between its columns.
class ThinMortar : public qtJGSNSJMC {
public:
    explicit ThinMortar(double d) : m_d(d) {}
    double GetThick() const override { return m_d;}

private:
    double m_d;
};

// A big wall holding small walls given by the test.
struct BigWallProbe : qtBigWall {
    void Hold(std::vector<qtSmallWall>& walls) {
        m_vSmallWalls.clear();
        for (size_t i = 0; i < walls.size(); ++i) {
            m_vSmallWalls.push_back(&walls[i]);
            walls[i].SetBigWall(this);
            walls[i].SetIndexInBigWall(static_cast<int>(i));
        }
    }
};

// A wall of storey `storey`, tower 0: plan points, direction (degrees),
// section area (mm2), height and length (mm).
qtSmallWall Wall(int storey, int id, double deg, double area, double h, double L, double x0 = 0.0) {
    qtSmallWall w;
    w.ID = id;
    w.SetFloorID(storey);
    w.SetTowerID(0);
    w.SetAngle(deg * kDeg);
    w.SetArea(area);
    w.GetWallSeg().SetSpanPara(0.0, 1.0, 0.0, 1.0, h, h);
    w.GetWallSeg().SetLength(L);
    w.GetWallSeg().SetThick(240.0);
    const double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    w.SetPoint(gePoint2d(x0, id * 10000.0), gePoint2d(x0 + L * c, id * 10000.0 + L * s));
    w.SetUserMat(5.0, 10.0);
    return w;
}

class AppraisalCalc : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        ruvspara::Close();
        qtGlobalData::InitInstance();
        qtGlobalData::InitInstanceOld();
        qtProject& p = Global().GetProject();
        p.SetSeismIntensity(30204);  // 8 degrees: lambda 1.5 (GB 50023-2009 5.2.13)
        p.SetJD5216(0);
        // psi table: p = 1, q = 8, storey 0 tower 0 from position 5 on:
        // psi1 long, psi1 trans, psi2 long, psi2 trans, then the same for
        // the strengthened building.
        p.SetJDXSTable({0.f, 0.f, 1.f, 8.f, 0.f, 0.90f, 0.95f, 0.80f, 0.85f, 0.92f, 0.97f, 0.82f, 0.87f});
        qtGlobalData::ResetIndexOfFlr(1);
        qtGlobalData::ResetIndexOfSmallWall(1);
    }
    void TearDown() override {
        qtGlobalData::ResetIndexOfFlr(1);
        qtGlobalData::ResetIndexOfSmallWall(1);
        qtGlobalData::ExitInstance();
        ruvspara::Close();
        cmdmng::ResetAll();
    }

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }
    static qtGlobalData& Old() { return *qtGlobalData::GlobalOld(); }

    // Appraisal on (model type -1) or strengthening (type > 0, no result file).
    static void Mode(int appraisal, int strengthening) {
        Global().GetProject().SetJDJG(appraisal);
        Global().GetProject().SetJGModel(strengthening);
        Global().SetJDJGModelType(0);
    }

    // A storey of tower 0 with direction rows at `rows` degrees, storey area
    // Ab (mm2), storey shear V of the tower and the walls.
    static qtFloor Storey(int index, const std::vector<double>& rows, double Ab, const std::vector<qtSmallWall>& walls,
                          double V = 100.0) {
        qtFloor f;
        f.Init();
        f.SetIndex(index);
        f.SetTowerIDVector({0});
        f.ResizeTowerLists();
        f.SetFloorArea(0, Ab);
        f.SetShear(0, V);
        f.SetHeight(0, 2800.0);
        f.SetWallAngAreaVectorsSize(1);
        std::vector<__WallAngArea> table;
        for (double d : rows) table.emplace_back(d * kDeg, 0.0, 0.0);
        f.SetWallAngAreaVector(0, table);
        f.SetSmallWallVector(walls);
        return f;
    }

    static qtFloor& F(qtGlobalData& g, size_t i) { return (*g.GetFloorVector())[i]; }

    // The storeys into the model, owned by it, their wall maps filled.
    static void Install(qtGlobalData& g, const std::vector<qtFloor>& floors) {
        g.SetFloorVector(floors);
        for (qtFloor& f : *g.GetFloorVector()) {
            const std::vector<qtSmallWall> walls = *f.GetSmallWallVector();
            f.SetSmallWallVector(walls);
        }
        g.SetDataOwner();
    }

    // The appraisal storey of the fixture: row 0 degrees holds a wall of
    // 2e6 mm2 with xi 0.04 (ratio exactly 4.0), one of 1e6 with xi 0.02
    // (ratio 1.0) and a slender one (ratio 4.1) of 5e6 with xi 0.01; row 90
    // degrees a wall of 1.5e6 with xi 0.05; row 45 degrees no wall.
    static std::vector<qtSmallWall> AppraisalWalls() {
        std::vector<qtSmallWall> w = {Wall(0, 0, 0.0, 2.0e6, 4000.0, 1000.0), Wall(0, 1, 0.0, 1.0e6, 1000.0, 1000.0),
                                      Wall(0, 2, 0.0, 5.0e6, 4100.0, 1000.0), Wall(0, 3, 90.0, 1.5e6, 1000.0, 1000.0)};
        const double ksi[] = {0.04, 0.02, 0.01, 0.05};
        for (size_t i = 0; i < w.size(); ++i) w[i].SetJDValue(5, ksi[i]);
        return w;
    }
};

// ---------------------------------------------------------------- storey appraisal

TEST_F(AppraisalCalc, StoreyBaseAreaRatioIndicesAndTheSlenderLimit) {
    // The walls keep the ratios the test gives: the storey sums run with
    // the appraisal switch off, where a wall's own appraisal does nothing.
    Mode(0, 0);
    Install(Global(), {Storey(0, {0.0, 45.0, 90.0}, 1.0e8, AppraisalWalls())});
    qtFloor& f = F(Global(), 0);
    f.CalcKsioOfTowForJD();
    f.CalcBetaJD();
    ASSERT_EQ(f.IsJDJGDataValid(0), 1);
    // Row 0: A = 2e6 + 1e6 (ratio 4.0 counts, 4.1 does not) = 3e6;
    // xi0 = 3e6 / (2e6/0.04 + 1e6/0.02) = 3e6 / (5e7 + 5e7) = 0.03.
    EXPECT_NEAR(f.GetJDWallArea()[0][0], 3.0e6, 1e-6);
    EXPECT_NEAR(f.GetJDKsio0()[0][0], 0.03, 1e-12);
    // lambda 1.5 at 8 degrees; beta = 3e6 / (1e8 x 0.03 x 1.5) = 0.6667;
    // longitudinal: beta_c = 0.90 x 0.80 x 0.6667 = 0.48.
    EXPECT_DOUBLE_EQ(f.GetJDLambda(), 1.5);
    EXPECT_NEAR(f.GetJDBeta()[0][0], 2.0 / 3.0, kTol);
    EXPECT_NEAR(f.GetJDBetaC()[0][0], 0.48, kTol);
    // Row 45 (transverse from 45 on): no wall, A = xi0 = beta = beta_c = 0.
    EXPECT_EQ(f.GetJDWallArea()[0][1], 0.0);
    EXPECT_EQ(f.GetJDKsio0()[0][1], 0.0);
    EXPECT_EQ(f.GetJDBeta()[0][1], 0.0);
    EXPECT_EQ(f.GetJDBetaC()[0][1], 0.0);
    // Row 90: xi0 = 0.05; beta = 1.5e6 / (1e8 x 0.05 x 1.5) = 0.2;
    // transverse: beta_c = 0.95 x 0.85 x 0.2 = 0.1615.
    EXPECT_NEAR(f.GetJDKsio0()[0][2], 0.05, 1e-12);
    EXPECT_NEAR(f.GetJDBeta()[0][2], 0.2, kTol);
    EXPECT_NEAR(f.GetJDBetaC()[0][2], 0.1615, kTol);
    // Lookups by tower and angle; an unknown tower or angle gives 0, a
    // wall of another storey 1.0.
    EXPECT_NEAR(f.GetKsioOfTowForJD(0, 90.0 * kDeg), 0.05, 1e-12);
    EXPECT_NEAR(f.GetWallAreaOfTowForJD(0, 180.0 * kDeg), 3.0e6, 1e-6);
    EXPECT_EQ(f.GetKsioOfTowForJD(7, 0.0), 0.0);
    EXPECT_EQ(f.GetWallAreaOfTowForJD(0, 30.0 * kDeg), 0.0);
    qtSmallWall foreign = Wall(5, 0, 0.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(f.GetWallAreaOfTowForJDBySMWall(&foreign), 1.0);
    EXPECT_NEAR(f.GetWallAreaOfTowForJDBySMWall(&(*f.GetSmallWallVector())[1]), 3.0e6, 1e-6);
}

TEST_F(AppraisalCalc, StoreyStrengtheningIncreaseFactorAndNewDirection) {
    // The existing building: the appraisal storey above, run as the
    // appraisal left it.
    Mode(0, 0);
    Install(Old(), {Storey(0, {0.0}, 1.0e8, AppraisalWalls())});
    F(Old(), 0).CalcKsioOfTowForJD();
    F(Old(), 0).CalcBetaJD();
    ASSERT_NEAR(F(Old(), 0).GetJDBeta()[0][0], 2.0 / 3.0, kTol);

    // The strengthened building: the same walls at 0 degrees, an added
    // brick wall of 1e6 mm2 at 0 degrees (eta 2.0 as a new wall), a wall at
    // 90 degrees (a direction the existing building lacks), and a second
    // storey that the existing building does not have.
    std::vector<qtSmallWall> walls = AppraisalWalls();
    walls.pop_back();
    // Their own ratios are unknown until taken over.
    for (qtSmallWall& w : walls) w.SetJDValue(5, 0.0);
    qtSmallWall added = Wall(0, 3, 0.0, 1.0e6, 1000.0, 1000.0, 50000.0);
    added.SetJGAdd(1);
    walls.push_back(added);
    walls.push_back(Wall(0, 4, 90.0, 1.5e6, 1000.0, 1000.0, 90000.0));
    qtFloor upper = Storey(1, {0.0}, 1.0e8, {Wall(1, 0, 0.0, 2.0e6, 1000.0, 1000.0)});
    Install(Global(), {Storey(0, {0.0, 90.0}, 1.0e8, walls), upper});
    F(Global(), 1).CalcWallAreaOfTowForJD();
    Mode(1, 1);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);

    qtFloor& f = F(Global(), 0);
    f.Jianding();
    ASSERT_EQ(f.IsJDJGDataValid(0), 1);
    const qtSmallWall& newWall = (*f.GetSmallWallVector())[3];
    EXPECT_NEAR(newWall.GetEta(), 2.0, 1e-12);
    // Row 0: sum A (eta_all - 1) = 1e6 x (2.0 - 1) = 1e6 over the existing
    // building's A 3e6: eta = 1 + 1/3 = 1.3333; beta and A taken over
    // (0.6667, 3e6); beta_s = 0.92 x 0.82 x 1.3333 x 0.6667 = 0.670578.
    EXPECT_NEAR(f.GetJGEta()[0][0], 4.0 / 3.0, kTol);
    EXPECT_NEAR(f.GetJDBeta()[0][0], 2.0 / 3.0, kTol);
    EXPECT_NEAR(f.GetJDWallArea()[0][0], 3.0e6, 1e-6);
    EXPECT_NEAR(f.GetJDKsio0()[0][0], 0.03, 1e-12);
    EXPECT_NEAR(f.GetJGBetaS()[0][0], 0.670578, kTol);
    // Row 90: only in the strengthened building: xi0 = beta = beta_c = 1,
    // A = 0, eta = 1; beta_s = 0.97 x 0.87 = 0.8439.
    EXPECT_EQ(f.GetJDKsio0()[0][1], 1.0);
    EXPECT_EQ(f.GetJDBeta()[0][1], 1.0);
    EXPECT_EQ(f.GetJDBetaC()[0][1], 1.0);
    EXPECT_EQ(f.GetJDWallArea()[0][1], 0.0);
    EXPECT_EQ(f.GetJGEta()[0][1], 1.0);
    EXPECT_NEAR(f.GetJGBetaS()[0][1], 0.8439, kTol);
    // The added wall has no counterpart: beta_w = beta_cw = 1 and
    // beta_s = (1 + 2 - 1) x 0.92 x 1 x 0.82 = 1.5088.
    EXPECT_EQ(newWall.GetBetaJD(), 1.0);
    EXPECT_NEAR(newWall.GetBetaSJG(), 1.5088, kTol);
    // An existing wall takes its values over from the existing building.
    EXPECT_NEAR((*f.GetSmallWallVector())[0].GetKasioJD(), 0.04, 1e-12);

    // The storey without counterpart keeps its lists (A as computed, no
    // eta) and gets lambda.
    qtFloor& u = F(Global(), 1);
    u.Jianding();
    EXPECT_DOUBLE_EQ(u.GetJDLambda(), 1.5);
    EXPECT_NEAR(u.GetJDWallArea()[0][0], 2.0e6, 1e-6);
    EXPECT_TRUE(u.GetJGEta().empty());
}

// A bottom-frame building with one frame storey: the frame storey is
// appraised as a frame, so the building's appraisal leaves it (and its
// walls) without values, in the existing building and in a strengthening
// model, while the storey above gets its own.
TEST_F(AppraisalCalc, TheFrameStoreyKeepsNoAppraisalValues) {
    Global().GetProject().SetStructType(-1);
    std::vector<qtSmallWall> upperWalls = AppraisalWalls();
    for (qtSmallWall& w : upperWalls) w.SetFloorID(1);

    // The existing building as the appraisal leaves it: each storey's sums
    // run directly (the switch off, the walls keep the ratios given).
    Mode(0, 0);
    Install(Old(), {Storey(0, {0.0}, 1.0e8, AppraisalWalls()), Storey(1, {0.0}, 1.0e8, upperWalls)});
    for (size_t i = 0; i < 2; ++i) {
        F(Old(), i).CalcKsioOfTowForJD();
        F(Old(), i).CalcBetaJD();
    }
    ASSERT_NEAR(F(Old(), 1).GetJDBeta()[0][0], 2.0 / 3.0, kTol);

    // The appraisal of the existing building.
    Install(Global(), {Storey(0, {0.0, 90.0}, 1.0e8, AppraisalWalls()), Storey(1, {0.0, 90.0}, 1.0e8, upperWalls)});
    Mode(1, 0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    // Values left from before (a result file of an older run).
    F(Global(), 0).SetJDLists(1.5, {{3.0e6, 1.5e6}}, {{0.03, 0.05}}, {{0.7, 0.2}}, {{0.5, 0.16}}, {}, {});
    Global().Jianding();
    qtFloor& frame = F(Global(), 0);
    EXPECT_TRUE(frame.GetJDWallArea().empty());
    EXPECT_TRUE(frame.GetJDKsio0().empty());
    EXPECT_TRUE(frame.GetJDBeta().empty());
    EXPECT_TRUE(frame.GetJDBetaC().empty());
    EXPECT_EQ(frame.GetJDLambda(), 0.0);
    EXPECT_EQ(frame.IsJDJGDataValid(0), 0);  // its direction table has rows
    for (const qtSmallWall& w : *frame.GetSmallWallVector()) {
        EXPECT_EQ(w.GetKasioJD(), 0.0);
        EXPECT_EQ(w.GetBetaCJD(), 0.0);
    }
    const qtFloor& above = F(Global(), 1);
    EXPECT_EQ(above.IsJDJGDataValid(0), 1);
    EXPECT_DOUBLE_EQ(above.GetJDLambda(), 1.5);
    // Row 0: the walls of ratio 4.0 and 1.0 count, 2e6 + 1e6 mm2.
    EXPECT_NEAR(above.GetJDWallArea()[0][0], 3.0e6, 1e-6);

    // The strengthening model: no eta or beta_s on the frame storey; the
    // storey above takes beta 2/3 of the existing building and eta 1.
    Install(Global(), {Storey(0, {0.0, 90.0}, 1.0e8, AppraisalWalls()), Storey(1, {0.0}, 1.0e8, upperWalls)});
    Mode(1, 1);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);
    Global().Jianding();
    EXPECT_TRUE(F(Global(), 0).GetJGEta().empty());
    EXPECT_TRUE(F(Global(), 0).GetJGBetaS().empty());
    EXPECT_TRUE(F(Global(), 0).GetJDBeta().empty());
    ASSERT_EQ(F(Global(), 1).GetJGEta().size(), 1u);
    EXPECT_NEAR(F(Global(), 1).GetJGEta()[0][0], 1.0, 1e-12);
    EXPECT_NEAR(F(Global(), 1).GetJDBeta()[0][0], 2.0 / 3.0, kTol);
    // beta_s = psi1 psi2 eta beta = 1 x 1 x 1 x 2/3: the factor table has
    // no row for storey 2 (psi 1.0).
    EXPECT_NEAR(F(Global(), 1).GetJGBetaS()[0][0], 2.0 / 3.0, kTol);
}

// ---------------------------------------------------------------- wall factors

TEST_F(AppraisalCalc, StiffnessFactorOfAOneFaceLayerOnA370Wall) {
    // One face, d 23.4375 at M 0.4: eta_k0 = 1.39 + (1.71 - 1.39) x 0.34375
    // = 1.5; t 370: r = 240/370 = 0.648649,
    // eta_k = 0.648649 x 1.5 - (0.648649 - 1) x 0.75 = 0.972973 + 0.263514
    // = 1.2365.
    auto* t = new ThinMortar(23.4375);
    t->ID = 1;
    Global().GetJGType().push_back(t);
    qtSmallWall w = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
    w.GetWallSeg().SetThick(370.0);
    w.SetUserMat(0.4, 10.0);
    w.SetJGType(1, 1);
    w.CalcJGEtak();
    EXPECT_NEAR(w.GetEtaK0(), 1.5, kTol);
    EXPECT_NEAR(w.GetEtaK(), 1.2365, kTol);
    // Without a type both factors stay 1.0.
    w.SetJGType(9, 1);
    w.CalcJGEtak();
    EXPECT_EQ(w.GetEtaK0(), 1.0);
    EXPECT_EQ(w.GetEtaK(), 1.0);
}

TEST_F(AppraisalCalc, SlabWallOnBothFacesCountsAsNewFrom139mm) {
    Global().GetProject().SetJD5383(1);
    // Concrete slab walls of 70 and 69 mm layers.
    Global().GetJGType().push_back(Make(qtJGType::kHNTBQ, 1, {70, 1, 25, 12, 200, 1, 10, 150, 1}));
    Global().GetJGType().push_back(Make(qtJGType::kHNTBQ, 2, {69, 1, 25, 12, 200, 1, 10, 150, 1}));
    struct Case {
        int type, faces;
        double M;
        int added;
        double eta0;
    } cases[] = {
        // 2 x 70 = 140 >= 139: a new wall; M10: 3.8 - 0.3 x 2.5/2.5 = 3.5.
        {1, 3, 10.0, 1, 3.5},
        // M5 (up to 7.5): 3.8.
        {1, 3, 5.0, 1, 3.8},
        // M20: 3.8 - 0.3 x 12.5/2.5 = 2.3.
        {1, 3, 20.0, 1, 2.3},
        // M40 would give 3.8 - 0.3 x 32.5/2.5 = -0.1: held at 1.0.
        {1, 3, 40.0, 1, 1.0},
        // 2 x 69 = 138 < 139, and one face of 70: not new.
        {2, 3, 10.0, 0, -1.0},
        {1, 1, 10.0, 0, -1.0},
    };
    for (const Case& c : cases) {
        qtSmallWall w = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
        w.SetUserMat(c.M, 10.0);
        w.SetJGType(c.type, c.faces);
        EXPECT_EQ(w.IsJGAdd(1, 0), c.added) << c.type << " " << c.faces;
        w.CalcJGEta();
        if (c.eta0 > 0.0) {
            EXPECT_NEAR(w.GetEta0(), c.eta0, kTol) << c.M;
            EXPECT_NEAR(w.GetEta(), c.eta0, kTol) << c.M;
            // Shown as the increase over a new wall: less 1.
            EXPECT_NEAR(w.GetEta0ForShow(), c.eta0 - 1.0, kTol);
        } else {
            EXPECT_EQ(w.GetEta0ForShow(), w.GetEta0());
        }
        EXPECT_TRUE(std::isfinite(w.GetEta()));
    }
    // The switch off: the 70 mm slab is an ordinary layer.
    Global().GetProject().SetJD5383(0);
    qtSmallWall w = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
    w.SetJGType(1, 3);
    EXPECT_EQ(w.IsJGAdd(1, 0), 0);
}

// The strand mesh's factors (JGJ 116-2009) are given for fired-brick walls
// by the wall's own mortar grade; other masonry earns nothing from them
// (not the table's most favourable row). A wall new over part of its length
// counts that part as a new wall and the rest as the wall with its layer.
TEST_F(AppraisalCalc, StrandMeshByMasonryAndAWallNewOverPartOfItsLength) {
    // Strand mesh, 25 mm, strands at 80 mm both ways.
    Global().GetJGType().push_back(Make(qtJGType::kGJXSJ, 1, {25, 7, 21, 3, 80, 0, 3, 80, 0}));
    struct Case {
        int material;
        double eta0, etaK0;
    } cases[] = {
        // Fired brick, M10, both faces, s 80: the 2.5 to 5.0 line continued,
        // 1.65 + (1.65 - 1.89) x 2 = 1.17; stiffness 1.45 + (1.45 - 1.88) x 2
        // = 0.59, held at 1.0.
        {1, 1.17, 1.0},
        // Autoclaved brick, concrete block, concrete brick: nothing.
        {2, 1.0, 1.0},
        {3, 1.0, 1.0},
        {17, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        qtSmallWall w = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
        w.SetMatType(c.material);
        w.SetUserMat(10.0, 10.0);
        w.SetJGType(1, 3);
        w.CalcJGEtak();
        w.CalcJGEta();
        EXPECT_NEAR(w.GetEta0(), c.eta0, kTol) << c.material;
        EXPECT_NEAR(w.GetEtaK0(), c.etaK0, kTol) << c.material;
        if (c.material != 1) {
            EXPECT_EQ(w.GetEta(), 1.0) << c.material;
            EXPECT_EQ(w.GetEtaK(), 1.0) << c.material;
        }
    }

    // A fired-brick wall new over 40 % of its length: a new brick wall
    // counts 2.0, so eta = 1 + 0.4 x 1.0 = 1.4 without a layer; with the
    // strand mesh on the existing 60 %: 1 + 0.4 + 0.6 x 0.17 = 1.502.
    qtSmallWall w = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
    w.SetMatType(1);
    w.SetUserMat(10.0, 10.0);
    w.SetNewLenRatio(0.4);
    w.CalcJGEta();
    EXPECT_NEAR(w.GetEta(), 1.4, kTol);
    EXPECT_NEAR(w.GetEtaForShow(), 1.4, kTol);
    w.SetJGType(1, 3);
    w.CalcJGEta();
    EXPECT_NEAR(w.GetEta0(), 1.502, kTol);
    // The user's "added" holds over the share: the whole wall is new.
    w.SetJGType(-1, 0);
    w.SetJGAdd(1);
    w.CalcJGEta();
    EXPECT_NEAR(w.GetEta(), 2.0, kTol);
}

TEST_F(AppraisalCalc, WallAppraisalBearingAt45Of45AndZeroDivisors) {
    Mode(1, 0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    // Self weight 40 + layer 5 = 45 <= 0.9 x 50 = 45: bearing; with 6 the
    // 46 > 45 makes the wall self-bearing.
    qtSmallWall bearing = Wall(0, 0, 0.0, 1.0e6, 2800.0, 3000.0);
    bearing.SetWallWeight(40.0);
    bearing.SetAddWeight(5.0);
    bearing.SetGe(50.0);
    bearing.SetShearV(25.0);
    qtSmallWall selfBearing = bearing;
    selfBearing.ID = 1;
    selfBearing.SetAddWeight(6.0);
    EXPECT_EQ(bearing.IsMainWall(), 1);
    EXPECT_EQ(selfBearing.IsMainWall(), 0);
    Install(Global(), {Storey(0, {0.0}, 1.0e8, {bearing, selfBearing}, 100.0)});
    qtFloor& f = F(Global(), 0);
    f.SetGe(0, 500.0);
    qtSmallWall& b = (*f.GetSmallWallVector())[0];
    qtSmallWall& s = (*f.GetSmallWallVector())[1];
    b.Jianding();
    s.Jianding();
    // One storey of one: sigma0 by the flags, longitudinal wall (0 degrees).
    EXPECT_DOUBLE_EQ(b.GetSigma0JD(), KiveltFun::GetSigma0(0, 1, 0, 1, 1));
    EXPECT_DOUBLE_EQ(s.GetSigma0JD(), KiveltFun::GetSigma0(0, 0, 0, 1, 1));
    // Shear share 25/100 = 0.25; storey-area share 0.25 x 1e8 = 2.5e7;
    // beta_w = 1e6 / (1.5 x xi_w x 2.5e7), beta_cw = 0.9 x 0.8 beta_w.
    EXPECT_NEAR(b.GetRatioOfKsi(), 0.25, 1e-12);
    EXPECT_NEAR(b.GetAreaOfFlrJD(), 2.5e7, 1e-3);
    ASSERT_GT(b.GetKasioJD(), 0.0);
    EXPECT_NEAR(b.GetBetaJD(), 1.0e6 / (1.5 * b.GetKasioJD() * 2.5e7), 1e-9);
    EXPECT_NEAR(b.GetBetaCJD(), 0.72 * b.GetBetaJD(), 1e-6);

    // No storey shear: every quotient is 0, never a NaN.
    f.SetShear(0, 0.0);
    b.Jianding();
    EXPECT_EQ(b.GetRatioOfKsi(), 0.0);
    EXPECT_EQ(b.GetAreaOfFlrJD(), 0.0);
    EXPECT_EQ(b.GetBetaJD(), 0.0);
    EXPECT_EQ(b.GetBetaCJD(), 0.0);
}

// ---------------------------------------------------------------- layer weight

TEST_F(AppraisalCalc, LayerWeightInKNWithOpeningsSummedByTheBigWall) {
    // Mortar layer, 40 mm, unit weight 20 kN/m3.
    Global().GetJGType().push_back(Make(qtJGType::kSNSJMC, 1, {40, 5, 20}));
    // Three walls of one big wall, 3000 mm long; the middle one 2800 high
    // with a 900 mm opening on its left (neighbour 2000 high) and a 1200 mm
    // one on its right (neighbour 2800 high).
    std::vector<qtSmallWall> walls = {Wall(0, 0, 0.0, 7.2e5, 2000.0, 3000.0, 0.0),
                                      Wall(0, 1, 0.0, 7.2e5, 2800.0, 3000.0, 0.0),
                                      Wall(0, 2, 0.0, 7.2e5, 2800.0, 3000.0, 0.0)};
    walls[1].SetHoleLen(900.0, 1200.0);
    for (qtSmallWall& w : walls) w.SetJGType(1, 3);
    Install(Old(), {Storey(0, {0.0}, 1.0e8, walls)});
    Install(Global(), {Storey(0, {0.0}, 1.0e8, walls)});
    Mode(1, 1);
    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);

    std::vector<qtSmallWall>& now = *F(Global(), 0).GetSmallWallVector();
    BigWallProbe big;
    big.Hold(now);
    // E = 2800 x 3000 = 8.4e6. The openings are as high as the wall at the
    // pier's edges (2800): over their halves there is no wall to cover.
    // Left: the wall over the half, (2800 + 2400) / 2 x 450 = 1.17e6, less
    // the opening's half, 2800 x 450 = 1.26e6: none; right: 2800 x 600 -
    // 2800 x 600: none. (A full-height strip over each half, 2.76e6 in all,
    // was counted before.)
    EXPECT_NEAR(now[1].GetWallElevation(1, 1, 1), 8.4e6, 1e-3);
    EXPECT_NEAR(now[1].GetWallElevation(0, 0, 1), 8.4e6, 1e-3);
    // Both faces: 8.4e6 x 40 / 1e9 m3 x 20 kN/m3 x 2 = 13.44 kN; the outer
    // walls 6e6 (resp. 8.4e6) x 40e-9 x 20 x 2 = 9.6 (13.44) kN.
    EXPECT_NEAR(now[1].CalcJGWeight(), 13.44, 1e-9);
    big.CalcJGWeight();
    EXPECT_NEAR(now[0].GetAddWeight(), 9.6, 1e-9);
    EXPECT_NEAR(now[2].GetAddWeight(), 13.44, 1e-9);
    EXPECT_NEAR(big.GetAddWeight(), 9.6 + 13.44 + 13.44, 1e-9);
    // An added wall carries no layer weight of an existing wall.
    now[2].SetJGAdd(1);
    now[2].ResetJGWeight();
    EXPECT_EQ(now[2].GetAddWeight(), 0.0);
    // Outside a strengthening model: 0.
    Mode(1, 0);
    EXPECT_EQ(now[1].CalcJGWeight(), 0.0);
}

}  // namespace
