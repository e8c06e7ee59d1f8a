// Wall stiffness by formula: the small wall's pier formula at the aspect
// ratios of GB 50011-2010 7.2.3, the pier with boundary columns, the
// perforated run of a concrete wall, the storey's stiffness by wall
// direction with its columns, the tower totals, the limit of the storey
// stiffness ratio, and the ratio and shear amplification of the
// bottom-frame example.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtContBWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kThird = 0.333333333;

// A free column fixed at both ends in a storey h high, bending along its
// side B (H across it): B^3 H / h^3 (/ 1000) with its shear deformation,
// over 1 + 12 E I x 1.2 / (G B H h^2) = 1 + 2.88 B^2 / h^2 for concrete (G =
// E / 2.4, shear factor 1.2).
double FreeColumn(double B, double H, double h) {
    return B * B * B * H / (h * h * h) / 1000.0 / (1.0 + 2.88 * B * B / (h * h));
}

// ---------------------------------------------------------------- walls of a converted host model

class WallStiffness : public projecttest::ProjectHost {
protected:
    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
        Global().CoverDataFromGox();
        ASSERT_GE(Global().GetFloorNum(), 1);
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The big wall that starts at (0, y).
    static qtBigWall* WallAtY(qtFloor& f, double y) {
        for (qtBigWall& w : *f.GetBigWallVector())
            if (std::fabs(w.GetStartPt().y - y) < 1e-6 && std::fabs(w.GetStartPt().x) < 1e-6)
                return &w;
        return nullptr;
    }

    // The stiffness (K / E, t in m) of a 1100 mm 240 wall from joint A at
    // the origin along +x (direction 1) or -x (-1), M5 / MU10, with a cross
    // wall at A up to (0, 3000) and a 240 x 240 C30 column at A set off by
    // (dx, dy); one storey of 2900. Its one pier reaches over the cross
    // wall's half: 1220 mm.
    double EndPierWithColumn(double direction, double dx, double dy) {
        GoxData::ModelBuilder b(L"end pier");
        const int A = b.Joint(0, 0), B = b.Joint(1100 * direction, 0), C = b.Joint(0, 3000);
        b.Wall(A, B, 240).Masonry(5, 10);
        b.Wall(A, C, 240).Masonry(5, 10);
        b.Column(A, 240, 240).Concrete(30).Offset(dx, dy);
        b.Storeys(1, 0, 2900);
        Install(b);
        qtBigWall* w = nullptr;
        for (qtBigWall& x : *Floor(0).GetBigWallVector())
            if (std::fabs(std::sin(x.GetAngle())) < 1e-9)
                w = &x;
        EXPECT_NE(w, nullptr);
        if (HasFatalFailure() || !w)
            return -1.0;
        EXPECT_EQ(w->GetSWallCount(), 1);
        EXPECT_NEAR(w->GetSmallWall(0)->GetLength(), 1220.0, 1e-6);
        return KiveltFun::GetStiffOfBWall(w, {0}, 2900.0, 30000.0);
    }

    // The three solid 240 walls B-C-D-A that close a box behind its front
    // A-B, one storey of the given height; the front wall, found at y = 0.
    qtBigWall* CloseBoxAndInstall(GoxData::ModelBuilder& b, int A, int B, int C, int D, double storey) {
        b.Wall(B, C, 240).Masonry(5, 10);
        b.Wall(C, D, 240).Masonry(5, 10);
        b.Wall(D, A, 240).Masonry(5, 10);
        b.Storeys(1, 0, storey);
        Install(b);
        return HasFatalFailure() ? nullptr : WallAtY(Floor(0), 0.0);
    }
};

// One storey of 3000 mm with five solid 240 mm walls, apart from each other,
// of lengths giving h / l = 0.5, 1, 2, 4 and 5. A small wall has
// t / (3 r) below 1, t / (r^3 + 3 r) up to 4 and nothing above (GB
// 50011-2010 7.2.3 item 1, t in m); the pier formula gives the same (t in
// mm, / 1000), the wall's stiffness and its piers' shares one reading.
TEST_F(WallStiffness, SolidWallAtFiveAspectRatios) {
    struct Case {
        double ratio, length, small, pier;
    };
    const Case cases[] = {
        {0.5, 6000.0, 0.24 / 1.5, 240.0 / 1.5 / 1000.0 * 0.999999999},
        {1.0, 3000.0, 0.24 / 4.0, 240.0 / 4.0 / 1000.0 * 0.999999999},
        {2.0, 1500.0, 0.24 / 14.0, 240.0 / 14.0 / 1000.0 * 0.999999999},
        {4.0, 750.0, 0.24 / 76.0, 240.0 / 76.0 / 1000.0 * 0.999999999},
        {5.0, 600.0, 0.0, 0.0},
    };
    GoxData::ModelBuilder b(L"solid");
    for (size_t i = 0; i < 5; ++i) {
        const double y = 10000.0 * static_cast<double>(i);
        b.Wall(b.Joint(0, y), b.Joint(cases[i].length, y), 240).Masonry(5, 10);
    }
    b.Storeys(1, 0, 3000);
    Install(b);
    qtFloor& f = Floor(0);
    Project().SetEModularRatio(3.0);
    // M5 mortar, MU10 fired brick: f = 1.50 MPa, E = 1600 f (GB 50003-2011
    // 3.2.1, Table 3.2.5-1).
    const double Em = f.GetQTEc(0);
    ASSERT_NEAR(Em, 2400.0, 1e-3);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("h / l = " + std::to_string(cases[i].ratio));
        qtBigWall* w = WallAtY(f, 10000.0 * static_cast<double>(i));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetSWallCount(), 1);
        qtSmallWall& s = *w->GetSmallWall(0);
        ASSERT_NEAR(s.GetWallSeg().GetHeight() / s.GetLength(), cases[i].ratio, 1e-9);
        EXPECT_NEAR(s.GetStiffWithoutE(), cases[i].small, 1e-12);
        s.CalcStiffness(1);
        EXPECT_NEAR(s.GetStiffness(), cases[i].small * 3.0 * 1000.0, 1e-9);
        s.CalcStiffness(0);
        EXPECT_EQ(s.GetStiffness(), 0.0);

        EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 3000.0, 30000.0), cases[i].pier, 1e-12);
        EXPECT_NEAR(w->CalcKByJGJ(), cases[i].pier, 1e-12);
        EXPECT_NEAR(w->CalcKForShearV(), cases[i].pier, 1e-12);  // masonry: the pier groups
        w->CalcStiffness(1);
        EXPECT_NEAR(w->GetStiffness(), Em * cases[i].pier * 1000.0, 1e-6);
        // Not a bottom-frame building: no stiffness for the stiffness ratio.
        EXPECT_EQ(w->CalcKForGDB(0), 0.0);
    }
    // Zero height, length or thickness: no stiffness and no division by
    // zero; the pier of no piece or of a height of 0 as well.
    qtSmallWall s = *WallAtY(f, 0.0)->GetSmallWall(0);
    s.GetWallSeg().SetLength(0.0);
    EXPECT_EQ(s.GetStiffWithoutE(), 0.0);
    s = *WallAtY(f, 0.0)->GetSmallWall(0);
    s.GetWallSeg().SetThick(0.0);
    EXPECT_EQ(s.GetStiffWithoutE(), 0.0);
    s = *WallAtY(f, 0.0)->GetSmallWall(0);
    s.GetWallSeg().SetSpanPara(0.0, 1.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(s.GetStiffWithoutE(), 0.0);
    EXPECT_EQ(KiveltFun::GetStiffOfBWall(WallAtY(f, 0.0), {}, 3000.0, 30000.0), 0.0);
    EXPECT_EQ(KiveltFun::GetStiffOfBWall(WallAtY(f, 0.0), {0}, 0.0, 30000.0), 0.0);
    EXPECT_EQ(KiveltFun::GetStiffOfBWall(WallAtY(f, 0.0), {5, -1}, 3000.0, 30000.0), 0.0);
    // Walls not above the minimum wall height have no stiffness.
    Project().SetMinWallHeight(3000.0);
    EXPECT_EQ(WallAtY(f, 0.0)->GetSmallWall(0)->GetStiffWithoutE(), 0.0);
}

// A pier 3000 long (h / l = 1, the bending formula) with a 240 x 240 C30
// column at its first joint, M5 / MU10 masonry (Em = 2400), Ec = 30000:
// n = 12.5. The column's B lies along the wall: its 240 x 240 of wall comes
// off the masonry. One section, the gross wall with the column transformed,
// serves shear and bending (about the wall's start, mm):
//   An = 720000 - 57600 = 662400, Ae = 0.3 x 12.5 x 57600 + An = 878400,
//   At = 12.5 x 57600 + An = 1382400,
//   masonry moments 720000 x 1500 = 1.08e9, 240 x 3000^3 / 12 + 720000 x
//   1500^2 = 2.16e12 (the column stands at 0),
//   the column's own inertia about its axis, n Ac b^2 / 12 = 720000 x
//   240^2 / 12 = 3.456e9, in place of the wall's under it, 57600 x 240^2 /
//   12 = 2.7648e8: +3.17952e9,
//   y = 1.08e9 / 1382400 = 781.25, I = 2.16e12 + 3.17952e9 - 781.25^2 x
//   1382400 = 1.31942952e12,
//   K = 878400 / 3 / 3000 / 1000 / (1 + 0.4 x 878400 x 3000^2 / (14.4 x
//   1.31942952e12)) = 0.0976 / 1.1664356 = 0.0836737 (0.0836449 without
//   the column's own inertia).
TEST_F(WallStiffness, PierWithABoundaryColumn) {
    GoxData::ModelBuilder b(L"pier");
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0);
    b.Wall(a, c, 240).Masonry(5, 10);
    b.Column(a, 240, 240).Concrete(30);
    b.Storeys(1, 0, 3000);
    Install(b);
    qtFloor& f = Floor(0);
    qtBigWall* w = WallAtY(f, 0.0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 1);
    const qtSmallWall& s = *w->GetSmallWall(0);
    ASSERT_NEAR(s.GetArea(), 240.0 * 3000.0, 1e-6);
    ASSERT_NEAR(KiveltFun::GetMasonryEOfBWall(w), 2400.0, 1e-3);

    EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 3000.0, 30000.0), 0.0836737, 1e-7);
    // The column stiffens the pier against the plain wall's 0.06.
    EXPECT_GT(KiveltFun::GetStiffOfBWall(w, {0}, 3000.0, 30000.0), 240.0 / 4.0 / 1000.0);

    // A concrete wall takes n = 1 whatever the columns' concrete (the
    // column's own inertia then replaces the wall's under it exactly):
    //   Ae = 0.3 x 57600 + 662400 = 679680, At = 720000, y = 1500,
    //   I = 2.16e12 - 1500^2 x 720000 = 5.4e11,
    //   K = 679680 / 3 / 3000 / 1000 / (1 + 0.4 x 679680 x 9e6 / (14.4 x
    //   5.4e11)) = 0.0755200 / 1.3146667 = 0.0574442.
    w->SetMatType(6, 0);
    EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 3000.0, 30000.0), 0.0574442, 1e-7);
    EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 3000.0, 90000.0), 0.0574442, 1e-7);
}

// A pier 3000 long with 240 x 240 C30 columns at both ends (n = 12.5) just
// below and just above h / l = 1. Both branches take the same section:
//   An = 720000 - 2 x 57600 = 604800, Ae = 0.3 x 12.5 x 115200 + An =
//   1036800, At = 12.5 x 115200 + An = 2044800, symmetric: y = 1500,
//   I = 12.5 x 57600 x 3000^2 + (5.4e11 + 720000 x 1500^2 - 57600 x
//   3000^2) - 1500^2 x 2044800 = 6.48e12 + 1.6416e12 - 4.6008e12 =
//   3.5208e12, and each column's own inertia in place of the wall's under
//   it, (720000 - 57600) x 240^2 / 12 = 3.17952e9 twice: 3.52715904e12.
// h = 2940 (0.98, shear only): 1036800 / 3 / 2940 / 1000 = 0.1175510;
// h = 2975 (0.9917, still below 1: shear only) 0.1161681; h = 3025 (1.0083,
// with bending): 1036800 / 3 / 3025 / 1000 / (1 + 0.4 x 1036800 x 3025^2 /
// (14.4 x 3.52715904e12)) = 0.1142479 / 1.0747168 = 0.1063052 (0.1062918
// without the columns' own inertia): the pier loses
// 7 % over the step at 1, as the bending of the confined section allows,
// not the 36 % it lost when the bending branch took the bare masonry
// (720000) for its shear area.
TEST_F(WallStiffness, ConfinedPierAcrossRatioOne) {
    GoxData::ModelBuilder b(L"confined");
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0);
    b.Wall(a, c, 240).Masonry(5, 10);
    b.Column(a, 240, 240).Concrete(30);
    b.Column(c, 240, 240).Concrete(30);
    b.Storeys(1, 0, 3000);
    Install(b);
    const qtBigWall* w = WallAtY(Floor(0), 0.0);
    ASSERT_NE(w, nullptr);
    const double squat = KiveltFun::GetStiffOfBWall(w, {0}, 2940.0, 30000.0);
    const double below = KiveltFun::GetStiffOfBWall(w, {0}, 2975.0, 30000.0);
    const double slender = KiveltFun::GetStiffOfBWall(w, {0}, 3025.0, 30000.0);
    EXPECT_NEAR(squat, 0.1175510, 1e-7);
    EXPECT_NEAR(below, 0.1161681, 1e-7);
    EXPECT_NEAR(slender, 0.1063052, 1e-7);
    EXPECT_GT(slender / below, 0.9);
}

// Each column counts with its own concrete; the modulus handed in serves
// only a column without a grade. The pier above at h = 2940 (shear only)
// with C20 columns (Ec 25500, n = 10.625): Ae = 0.3 x 10.625 x 115200 +
// 604800 = 972000, K = 972000 / 3 / 2940 / 1000 = 0.1102041, whatever the
// storey's column grade says (30000 or 32500 passed); one C20 and one C40
// (Ec 32500, n = 13.5417): Ae = 0.3 x (10.625 + 13.5417) x 57600 + 604800
// = 1022400, K = 0.1159184.
TEST_F(WallStiffness, ColumnsCountWithTheirOwnConcrete) {
    for (const auto& [g1, g2, expected] : {std::tuple{20, 20, 0.1102041}, std::tuple{20, 40, 0.1159184}}) {
        SCOPED_TRACE(std::to_string(g1) + "/" + std::to_string(g2));
        GoxData::ModelBuilder b(L"grades");
        const int a = b.Joint(0, 0), c = b.Joint(3000, 0);
        b.Wall(a, c, 240).Masonry(5, 10);
        b.Column(a, 240, 240).Concrete(g1);
        b.Column(c, 240, 240).Concrete(g2);
        b.Storeys(1, 0, 3000);
        Install(b);
        const qtBigWall* w = WallAtY(Floor(0), 0.0);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 2940.0, 30000.0), expected, 1e-7);
        EXPECT_NEAR(KiveltFun::GetStiffOfBWall(w, {0}, 2940.0, 32500.0), expected, 1e-7);
        TearDown();
        SetUp();
    }
}

// A 240 mm M5 / MU10 wall 6000 long in a 3000 mm storey (h / l = 0.5) with
// one opening in its middle and no tie columns: openings count once. Without
// a column at each end Table 7.2.3 does not hold, whatever the opening
// ratio: the wall is cut at the opening into the band under it, the two
// piers over its height and the band over it, in series; a window taller
// than half the storey reaching above 0.8 of it keeps the table away (note
// 2) but cuts no pier group: the wall is cut at it the same way. (The table
// itself, with columns: OpeningsCutTheWallUnlessTiedAtBothEnds.)
TEST_F(WallStiffness, OpeningsCountOnce) {
    struct Case {
        const char* what;
        double offset, width, height, sill, expected;
    };
    const Case cases[] = {
        // 1200 wide (ratio 0.2): piers 2400 long under the 1500 high window,
        // h / l = 0.625: 240 x 2400 / 3 / 1500 / 1000 = 0.128 each; band
        // under 900 over 6000: 240 x 6000 / 3 / 900 / 1000 = 0.533333; band
        // over 600: 0.8; in series: 1 / (1 / 0.256 + 1 / 0.533333 + 1 /
        // 0.8) = 1 / 7.03125 = 0.142222 (0.94 x 0.16 = 0.1504 while the
        // table held without columns).
        {"window within the table's ratio", 2400.0, 1200.0, 1500.0, 900.0, 0.1422222},
        // 2400 wide (ratio 0.4): two piers 1800 long under the 1500 high
        // window, h / l = 0.833: 240 x 1800 / 3 / 1500 / 1000 = 0.096 each;
        // the bands under (900) and over (600) the window, shear only, over
        // 6000: 0.533333 and 0.8; in series: 1 / (1 / 0.192 + 1 / 0.533333 +
        // 1 / 0.8) = 1 / 8.333333 = 0.12.
        {"window beyond the table", 1800.0, 2400.0, 1500.0, 900.0, 0.12},
        // 1200 wide, sill 600, 2000 high: top 2600 > 2400 and 2000 > 1500:
        // piers 2400 long over the window's 2000 (h / l = 0.833): 240 x 2400
        // / 3 / 2000 / 1000 = 0.096 each; band under 600 (r = 0.1): 0.8;
        // band over 400 (r = 0.0667): 1.2; 1 / (1 / 0.192 + 1 / 0.8 + 1 /
        // 1.2) = 1 / 7.291667 = 0.137143 (two piers of the storey's height,
        // 0.084164, while such a window counted as a door reaching the
        // ceiling).
        {"tall window", 2400.0, 1200.0, 2000.0, 600.0, 0.1371429},
        // The same up to 0.8 of the storey (sill 600, 1800 high, top 2400)
        // stays one pier group: piers 2400 over 1800 (h / l = 0.75): 240 x
        // 2400 / 3 / 1800 / 1000 = 0.106667 each; bands under and over 600
        // (h / l = 0.1): 0.8 each; 1 / (1 / 0.213333 + 1 / 0.8 + 1 / 0.8) =
        // 1 / 7.1875 = 0.139130.
        {"window up to 0.8 H", 2400.0, 1200.0, 1800.0, 600.0, 0.1391304},
    };
    GoxData::ModelBuilder b(L"openings");
    for (size_t i = 0; i < 4; ++i) {
        const double y = 10000.0 * static_cast<double>(i);
        b.Wall(b.Joint(0, y), b.Joint(6000, y), 240)
            .Masonry(5, 10)
            .Window(cases[i].offset, cases[i].width, cases[i].height, cases[i].sill);
    }
    b.Storeys(1, 0, 3000);
    Install(b);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        const qtBigWall* w = WallAtY(Floor(0), 10000.0 * static_cast<double>(i));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetSWallCount(), 2);
        EXPECT_NEAR(w->CalcKByJGJ(), cases[i].expected, 1e-6);
    }
}

// A 240 mm M5 / MU10 wall (Em = 2400), 6000 long unless said, with openings
// inside one pier group, 240 x 240 C30 tie columns (n = 12.5) at some of its
// joints.
// Only a group with a column at each of its ends and an opening ratio up
// to 0.3 is gross x phi0 (GB 50011-2010 Table 7.2.3, 设置构造柱的小开口墙段);
// any other is the band under the openings, the piers over the openings'
// height and the band over them in series, each strip fixed at both ends:
// K / (E t) = 1 / (3 r) below r = 1, 1 / (r^3 + 3 r) up to 4, 0 beyond.
//
// Door 1000 x 2100 at 800 in a 2800 storey (not above 0.8 H: one group):
//   left pier 800, r = 2100 / 800 = 2.625: 1 / (18.088 + 7.875) = 0.038517;
//   right pier 4200, r = 0.5: 1 / 1.5 = 0.666667; no band under a door;
//   band over 700 x 6000, r = 0.116667: 1 / 0.35 = 2.857143;
//   K / (E t) = 1 / (1 / 0.705184 + 1 / 2.857143) = 0.565588, x 0.24 =
//   0.135741 (gross x phi0 gave 0.714 x 0.953 = 0.681, 20 % stiffer).
// With columns at both ends, the table (opening ratio 1000 / 6000 = 0.1667,
// phi0 = 0.98 - 0.4 x 0.0667 = 0.953333; r = 0.467 < 0.5: c0 = 0.26):
//   Ae = 0.26 x 12.5 x 115200 + 240 x 6000 - 115200 = 1699200,
//   gross x phi0 = 0.953333 x 1699200 / 3 / 2800 / 1000 = 0.192846; the
//   door's centre (1300) lies 1700 off the wall's centre, more than a
//   quarter of its length (1500): note 2 takes 0.9 of the table's factor,
//   K = 0.173561; the same with the first column on a joint 300 from the
//   wall's start (within 370 of the end; shear only, so where the column
//   stands does not matter).
// A column at the start only: strips, the left pier with its column at 0,
// at 2100: An = 192000 - 57600 = 134400, Ae = 0.3 x 720000 + 134400 =
//   350400, At = 720000 + 134400 = 854400; about the start, masonry S =
//   192000 x 400 = 7.68e7, I = 240 x 800^3 / 12 + 192000 x 400^2 = 4.096e10;
//   the column's own inertia in place of the wall's under it, (720000 -
//   57600) x 240^2 / 12 = 3.17952e9 (added in every pier with a column
//   below); y = 7.68e7 / 854400 = 89.888, I = 4.096e10 + 3.17952e9 -
//   89.888^2 x 854400 = 3.72361e10; K = 350400 / 3 / 2100 / 1000 / (1 + 0.4
//   x 350400 x 2100^2 / (14.4 x 3.72361e10)) = 0.0556190 / 2.152752 =
//   0.0258362; right pier 0.24 x 0.666667 = 0.16; band 0.24 x 2.857143 =
//   0.685714: K = 1 / (1 / 0.1858362 + 1 / 0.685714) = 0.146211 (0.145449
//   without the column's own inertia).
// The first column 500 from the start instead (beyond 370: strips), in the
//   left pier: column moments 720000 x 500 = 3.6e8 and x 500^2 = 1.8e11;
//   masonry S = 7.68e7 - 57600 x 500 = 4.8e7, I = 4.096e10 - 57600 x 500^2
//   = 2.656e10; y = 4.08e8 / 854400 = 477.528, I = 2.0656e11 + 3.17952e9 -
//   477.528^2 x 854400 = 1.49081e10; K = 0.0556190 / (1 + 6.181056e11 /
//   (14.4 x 1.49081e10)) = 0.0556190 / 3.879240 = 0.0143376; the right pier
//   4200 has its column at 6000: r = 0.5 (c0 = 0.3, shear only), Ae = 0.3 x
//   720000 + 1008000 - 57600 = 1166400, K = 1166400 / 3 / 2100 / 1000 =
//   0.185143; K = 1 / (1 / 0.1994806 + 1 / 0.685714) = 0.154527 (0.153082
//   without the column's own inertia).
// The door at 400: the left pier (r = 2100 / 400 = 5.25 > 4) adds nothing;
//   right pier 4600, r = 0.456522: 1 / 1.369565 = 0.730159;
//   K = 0.24 / (1 / 0.730159 + 1 / 2.857143) = 0.139570.
// Window 1200 x 1500 at 2400, sill 900 (top 2400) in a 3200 storey, no
// columns: piers 2400 over 1500 (r = 0.625): 2 x 0.533333 = 1.066667; band
//   under 900 (r = 0.15): 2.222222; band over 800 (r = 0.133333): 2.5;
//   K = 0.24 / (0.9375 + 0.45 + 0.4) = 0.134266.
// With columns at both ends (ratio 0.2, phi0 0.94; r = 0.533: c0 = 0.3):
//   Ae = 0.3 x 12.5 x 115200 + 1324800 = 1756800, K = 0.94 x 1756800 / 3 /
//   3200 / 1000 = 0.172020.
// A window 2400 wide at 1800 (ratio 0.4) with columns at both ends: strips;
//   each 1800 pier with its column, r = 0.833 (shear only): Ae = 0.3 x
//   12.5 x 57600 + 432000 - 57600 = 590400, K = 590400 / 3 / 1500 / 1000 =
//   0.1312; bands 0.24 / 0.45 = 0.533333 and 0.24 / 0.4 = 0.6;
//   K = 1 / (1 / 0.2624 + 1 / 0.533333 + 1 / 0.6) = 0.136006.
// A wall 9000 long on grids of 4500 with a door 1000 x 2100 at 1000 and a
// window 1200 x 1500 at 5000, sill 900, in a 3200 storey, no columns: no
//   band under (the door's sill is the lowest, 0), a band over of 800 x
//   9000 (r = 0.088889): 3.75; each pier over the clear height of the
//   openings beside it (7.2.3, note), the taller of two: 1000 beside the
//   door (r = 2.1): 1 / (9.261 + 6.3) = 0.064263; 3000 between the door
//   and the window, 2100 (r = 0.7): 1 / 2.1 = 0.476190; 2800 beside the
//   window, 1500 (r = 0.535714): 1 / 1.607143 = 0.622222;
//   K = 0.24 / (1 / 1.162675 + 1 / 3.75) = 0.24 x 0.887508 = 0.213002.
TEST_F(WallStiffness, OpeningsCutTheWallUnlessTiedAtBothEnds) {
    struct Opening {
        double offset, width, height, sill;  // from the wall's start; a door without sill
    };
    struct Case {
        const char* what;
        double storey;
        std::vector<double> joints;  // along the wall, its ends included
        std::vector<Opening> openings;
        std::vector<double> columns;  // joints with a tie column
        double expected;
    };
    const Opening door{800.0, 1000.0, 2100.0, 0.0}, window{2400.0, 1200.0, 1500.0, 900.0};
    const Case cases[] = {
        {"door, no columns", 2800.0, {0.0, 6000.0}, {door}, {}, 0.135741},
        {"door, columns at both ends", 2800.0, {0.0, 6000.0}, {door}, {0.0, 6000.0}, 0.173561},
        {"door, columns 300 from the start and at the end", 2800.0, {0.0, 300.0, 6000.0}, {door}, {300.0, 6000.0},
         0.173561},
        {"door, a column at the start only", 2800.0, {0.0, 6000.0}, {door}, {0.0}, 0.146211},
        {"door, columns 500 from the start and at the end", 2800.0, {0.0, 500.0, 6000.0}, {door}, {500.0, 6000.0},
         0.154527},
        {"door beside a slender pier", 2800.0, {0.0, 6000.0}, {{400.0, 1000.0, 2100.0, 0.0}}, {}, 0.139570},
        {"window, no columns", 3200.0, {0.0, 6000.0}, {window}, {}, 0.134266},
        {"window, columns at both ends", 3200.0, {0.0, 6000.0}, {window}, {0.0, 6000.0}, 0.172020},
        {"wide window, columns at both ends", 3200.0, {0.0, 6000.0}, {{1800.0, 2400.0, 1500.0, 900.0}},
         {0.0, 6000.0}, 0.136006},
        // The door's piers stand on the floor to its head, 2100: 1000 long,
        // 0.24 / (2.1^3 + 6.3) = 0.0154232; 3000 long, 0.24 / 2.1 =
        // 0.1142857. The window's pier 2800 over 1500 (0.24 / 1.607143 =
        // 0.1493333) stands on the 900 mm wall under the window, 4000 long
        // from the door's pier on (0.24 / 0.675 = 0.3555556): 0.1051643.
        // Under the 800 mm band over 9000 (0.9): 1 / (1 / 0.2348732 + 1 /
        // 0.9) = 0.186264 (0.213002 with the window's pier fixed at its sill
        // on nothing).
        {"door and window", 3200.0, {0.0, 4500.0, 9000.0},
         {{1000.0, 1000.0, 2100.0, 0.0}, {5000.0, 1200.0, 1500.0, 900.0}}, {}, 0.186264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoxData::ModelBuilder b(L"strips");
        std::vector<int> joints;
        for (double x : c.joints) joints.push_back(b.Joint(x, 0.0));
        for (size_t i = 0; i + 1 < joints.size(); ++i) {
            GoxData::WallRef w = b.Wall(joints[i], joints[i + 1], 240);
            w.Masonry(5, 10);
            for (const Opening& o : c.openings) {
                if (!(o.offset >= c.joints[i] && o.offset < c.joints[i + 1]))
                    continue;
                if (o.sill > 0.0)
                    w.Window(o.offset - c.joints[i], o.width, o.height, o.sill);
                else
                    w.Door(o.offset - c.joints[i], o.width, o.height);
            }
        }
        for (double x : c.columns) b.Column(b.Joint(x, 0.0), 240, 240).Concrete(30);
        b.Storeys(1, 0, c.storey);
        Install(b);
        const qtBigWall* w = WallAtY(Floor(0), 0.0);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetSWallCount(), static_cast<int>(c.openings.size()) + 1);
        ASSERT_NEAR(KiveltFun::GetMasonryEOfBWall(w), 2400.0, 1e-3);
        EXPECT_NEAR(w->CalcKByJGJ(), c.expected, 1e-6);
        TearDown();
        SetUp();
    }
}

// A wall on three grids of 3000 whose middle grid carries a door 1000 wide
// and 2900 high (above 0.8 of the 3000 storey) 1000 from the grid's first
// joint: two piers of 4000 over the door's clear height (h / l = 0.725),
// 240 x 4000 / 3 / 2900 / 1000 = 0.1103448 each, in series with the band
// over the door, 100 x 9000 (r = 0.0111): 7.2; K = 1 / (1 / 0.2206897 + 1
// / 7.2) = 0.2141264, whichever way the middle grid is drawn. Drawn against
// its wall, the piers beside the door used to join the wrong groups and
// count twice.
TEST_F(WallStiffness, DoorOnAGridDrawnAgainstItsWall) {
    GoxData::ModelBuilder b(L"reversed");
    for (int k = 0; k < 2; ++k) {
        const double y = 10000.0 * k;
        const int A = b.Joint(0, y), B = b.Joint(3000, y), C = b.Joint(6000, y), D = b.Joint(9000, y);
        b.Wall(A, B, 240).Masonry(5, 10);
        // With the wall: the door 1000 from B; against it: 1000 from C.
        (k == 0 ? b.Wall(B, C, 240) : b.Wall(C, B, 240)).Masonry(5, 10).Door(1000.0, 1000.0, 2900.0);
        b.Wall(C, D, 240).Masonry(5, 10);
    }
    b.Storeys(1, 0, 3000);
    Install(b);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "drawn with the wall" : "drawn against the wall");
        const qtBigWall* w = WallAtY(Floor(0), 10000.0 * k);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetSWallCount(), 2);
        EXPECT_NEAR(w->CalcKByJGJ(), 0.2141264, 1e-6);
    }
}

// The piers of one wall take one height everywhere, the clear height of
// the taller opening beside each (GB 50011-2010 7.2.3 note), and share its
// shear by the parts of its stiffness that they are. A 9000 x 5000 box of
// 240 walls, one storey of 3000; its front (0,0)-(9000,0) on two grids has
// a door 1000 x 2100 at 1000 (top 0.7 H: no cut) and a window 1500 x 1500
// at 5500, sill 900 (top 2400). No columns: divided at the openings. The
// piers beside the door stand on the floor up to its head (with the cross
// walls' 120 mm): 1120, r = 2100 / 1120 = 1.875, 0.24 / (6.591797 + 5.625)
// = 0.0196452; 3500 between the door and the window, r = 0.6, 0.24 / 1.8 =
// 0.133333. The pier beside the window, 2120 over its 1500 (r = 0.707547,
// 0.24 / 2.122642 = 0.113067), stands on the 900 mm wall under the window,
// from the door's pier to the wall's end, 3620 long (0.24 / 0.745856 =
// 0.321778): 1 / (1 / 0.113067 + 1 / 0.321778) = 0.0836677. Side by side
// 0.236646, under the band over of 600 x 9240 (0.24 x 9240 / 1800 = 1.232):
// K = 1 / (1 / 0.236646 + 1 / 1.232) = 0.198515. Shares 0.083016, 0.563430
// and 0.353556 (fixed at its sill on nothing the window's pier took 0.424991).
TEST_F(WallStiffness, PiersBesideADoorAndAWindowShareByTheWallsOwnHeights) {
    GoxData::ModelBuilder b(L"door and window");
    const int A = b.Joint(0, 0), M = b.Joint(4500, 0), B = b.Joint(9000, 0);
    const int C = b.Joint(9000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, M, 240).Masonry(5, 10).Door(1000, 1000, 2100);
    b.Wall(M, B, 240).Masonry(5, 10).Window(1000, 1500, 1500, 900);
    const qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 3000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 3);
    const double heights[3] = {2100.0, 2100.0, 1500.0}, shares[3] = {0.083016, 0.563430, 0.353556};
    const std::vector<double> parts = w->GetPierShareK();
    ASSERT_EQ(parts.size(), 3u);
    double sum = 0.0;
    for (double p : parts) sum += p;
    EXPECT_NEAR(sum, 0.198515, 1e-6);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pier " + std::to_string(i));
        EXPECT_NEAR(w->GetSmallWall(i)->GetWallSeg().GetHeight(), heights[i], 1e-6);
        EXPECT_NEAR(parts[static_cast<size_t>(i)] / sum, shares[i], 1e-5);
    }
    EXPECT_NEAR(w->CalcKByJGJ(), 0.198515, 1e-6);
}

// A door that cuts the wall (sill 0, top 2400 above 0.8 of a 2900 storey):
// each group stands over the door's clear height, in series with the band
// over the door. A 9000 x 5000 box of 240 walls; the front's door 1000 wide
// at 400. The pier 520 beside it (with the cross wall's 120) is 2400 / 520 =
// 4.6 times as high as long: it counts 0 (7.2.3 item 1; it counted 0.00526
// over the storey's 2900). The pier 7720 long, r = 2400 / 7720 = 0.310881:
// 1 / (3 r) = 1.072222 (0.887356 over 2900), x 0.24 = 0.257333; the band
// over the door 500 x 9240: 240 x 9240 / 3 / 500 / 1000 = 1.4784; K = 1 /
// (1 / 0.257333 + 1 / 1.4784) = 0.219182. The small pier takes no share of
// the wall's shear.
TEST_F(WallStiffness, APierBesideATallDoorTakesTheDoorsHeight) {
    GoxData::ModelBuilder b(L"tall door");
    const int A = b.Joint(0, 0), B = b.Joint(9000, 0), C = b.Joint(9000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, B, 240).Masonry(5, 10).Door(400, 1000, 2400);
    const qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 2900);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 2);
    EXPECT_NEAR(w->GetSmallWall(0)->GetLength(), 520.0, 1e-6);
    EXPECT_NEAR(w->GetSmallWall(0)->GetWallSeg().GetHeight(), 2400.0, 1e-6);
    EXPECT_EQ(w->GetSmallWall(0)->GetStiffWithoutE(), 0.0);
    EXPECT_NEAR(w->GetSmallWall(1)->GetStiffWithoutE(), 0.24 * 1.072222, 1e-6);
    EXPECT_NEAR(w->CalcKByJGJ(), 0.219182, 1e-6);
}

// Each pier takes the part of its wall's shear that its part of the wall's
// stiffness is: its strip with the columns at its joints, in series with
// what stands under and over it. The box of the test above with a 240 x 240
// C25 column at the corner A (n = 28000 / 2400 = 11.6667, n Ac = 672000):
// the pier beside the door, -120..1000 over 2100 (shear and bending), An =
// 268800 - 57600 = 211200, Ae = 0.3 x 672000 + 211200 = 412800, shear
// 412800 / 6300 / 1000 = 0.0655238; about its start, masonry S = 268800 x
// 560 - 57600 x 120, I = 240 x 1120^3 / 12 + 268800 x 560^2 - 57600 x
// 120^2 = 1.1156480e11; the column 672000 at 120 with its own inertia in
// place of the wall's under it, (672000 - 57600) x 240^2 / 12 =
// 2.94912e9; At = 883200, yc = 253.913, I = 6.43001e10 + 2.94912e9 =
// 6.72492e10; K = 0.0655238 / (1 + 0.4 x 412800 x 2100^2 / (14.4 I)) =
// 0.0655238 / 1.751950 = 0.0374005 (0.0366785 without the column's own
// inertia). With the pier between door and window (0.133333) and the
// window's pier on its sill band (0.0836677): 0.254401, under the band over
// (1.232): K = 0.210860. Shares 0.147014, 0.524106, 0.328880. Bare masonry
// (0.0196452) gave the corner pier 0.0738 of the wall's shear.
TEST_F(WallStiffness, ACornerPierSharesTheWallsShearWithItsColumn) {
    GoxData::ModelBuilder b(L"corner column");
    const int A = b.Joint(0, 0), M = b.Joint(4500, 0), B = b.Joint(9000, 0);
    const int C = b.Joint(9000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, M, 240).Masonry(5, 10).Door(1000, 1000, 2100);
    b.Wall(M, B, 240).Masonry(5, 10).Window(1000, 1500, 1500, 900);
    b.Column(A, 240, 240).Concrete(25);
    qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 3000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 3);
    EXPECT_NEAR(w->CalcKByJGJ(), 0.210860, 1e-6);
    // The shares of a shear of 100 kN under the formula route.
    Global().GetProject().SetCalcWallStiffByFinite(0);
    w->SetShearV(100.0);
    w->CalcSmallWallShearV();
    const double V[3] = {14.7014, 52.4106, 32.8880};
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pier " + std::to_string(i));
        EXPECT_NEAR(w->GetSmallWall(i)->GetShearV(), V[i], 2e-4);
        sum += w->GetSmallWall(i)->GetShearV();
    }
    EXPECT_NEAR(sum, 100.0, 1e-9);
}

// Two windows beside a door that does not cut the wall: the stretch of the
// window piers reaches from the door's pier to the wall's end, 7620 long,
// on one sill band. A 12000 x 5000 box of 240 walls, storey 3000; the front
// has a door 1000 x 2100 at 1000 and windows 1500 x 1500 (sill 900) at 4500
// and 8000. Door piers over 2100: 1120 (0.0196451), 2500 between the door
// and the first window (0.24 / 2.52 = 0.0952381). Window piers over 1500:
// 2000 (0.24 / 2.25 = 0.106667), 2620 (0.139733); the sill band 900 over
// 7620 (0.677333): 1 / (1 / 0.2464 + 1 / 0.677333) = 0.180674. Under the
// band over, 600 x 12240 (1.632): K = 1 / (1 / 0.295558 + 1 / 1.632) =
// 0.250239. Shares 0.066468, 0.322232, 0.264632, 0.346668.
TEST_F(WallStiffness, WindowPiersStandOnOneSillBandBesideADoor) {
    GoxData::ModelBuilder b(L"door and two windows");
    const int A = b.Joint(0, 0), P = b.Joint(3000, 0), M = b.Joint(6000, 0), Q = b.Joint(9000, 0);
    const int B = b.Joint(12000, 0), C = b.Joint(12000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, P, 240).Masonry(5, 10).Door(1000, 1000, 2100);
    b.Wall(P, M, 240).Masonry(5, 10).Window(1500, 1500, 1500, 900);
    b.Wall(M, Q, 240).Masonry(5, 10).Window(2000, 1500, 1500, 900);
    b.Wall(Q, B, 240).Masonry(5, 10);
    const qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 3000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 4);
    EXPECT_NEAR(w->CalcKByJGJ(), 0.250239, 1e-6);
    const std::vector<double> parts = w->GetPierShareK();
    ASSERT_EQ(parts.size(), 4u);
    double sum = 0.0;
    for (double p : parts) sum += p;
    EXPECT_NEAR(sum, 0.250239, 1e-6);
    const double shares[4] = {0.066468, 0.322232, 0.264632, 0.346668};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(parts[i] / sum, shares[i], 1e-5) << "pier " << i;
}

// A gap in a wall line is no opening (GB 50011-2010 7.2.3 note: the piers
// beside doors and windows take the opening's clear height). A 9000 x 5000
// box of 240 walls, storey 3400; its front has a wall 0..3000, a beam-only
// gap 3000..5700 and a wall 5700..9000 bonded to a cross wall at 5700, with
// a door 900 x 2100 at 7040. The pier between the gap and the door, 1340
// long, stands over the door's 2100 (r = 1.567164, 0.24 / (3.849 + 4.7015)
// = 0.0280687; over the storey's 3400 it counted 0.0100221); the pier
// 7940..9120 over 2100 (0.0218669); the band over the door, 1300 x 3420
// (0.210462): the group 1 / (1 / 0.0499355 + 1 / 0.210462) = 0.0403596. The
// pier -120..3000, with no opening beside it, over the storey's 3400 (r =
// 1.089744, 0.0525930). Shares 0.565805, 0.244060, 0.190135.
TEST_F(WallStiffness, APierBesideAGapTakesTheOpeningsHeightOnItsOtherSide) {
    GoxData::ModelBuilder b(L"gap");
    const int A = b.Joint(0, 0), M = b.Joint(3000, 0), N = b.Joint(5700, 0), B = b.Joint(9000, 0);
    const int C = b.Joint(9000, 5000), D = b.Joint(0, 5000), E = b.Joint(5700, 5000);
    b.Wall(A, M, 240).Masonry(5, 10);
    b.Beam(M, N, 240, 400);
    b.Wall(N, B, 240).Masonry(5, 10).Door(1340, 900, 2100);
    b.Wall(N, E, 240).Masonry(5, 10);
    b.Wall(B, C, 240).Masonry(5, 10);
    b.Wall(C, E, 240).Masonry(5, 10);
    b.Wall(E, D, 240).Masonry(5, 10);
    b.Wall(D, A, 240).Masonry(5, 10);
    b.Storeys(1, 0, 3400);
    Install(b);
    const qtBigWall* w = WallAtY(Floor(0), 0.0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 3);
    const double lengths[3] = {3120.0, 1340.0, 1180.0}, heights[3] = {3400.0, 2100.0, 2100.0};
    const double shares[3] = {0.565805, 0.244060, 0.190135};
    const std::vector<double> parts = w->GetPierShareK();
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pier " + std::to_string(i));
        EXPECT_NEAR(w->GetSmallWall(i)->GetLength(), lengths[i], 1e-6);
        EXPECT_NEAR(w->GetSmallWall(i)->GetWallSeg().GetHeight(), heights[i], 1e-6);
        EXPECT_NEAR(parts[static_cast<size_t>(i)] / 0.0929525, shares[i], 1e-5);
    }
    EXPECT_NEAR(w->CalcKByJGJ(), 0.0929525, 1e-6);
}

// Table 7.2.3 note 1: a stretch narrower than 500 mm between two openings
// counts as opening, and as no pier. A 6000 x 5000 box of 240 walls,
// storey 3000, C25 columns 240 x 240 at both ends of the front, which has
// two windows 800 x 1500 (sill 900) at 2400 and 3600, 400 mm apart. Their
// plan area with the 400 mm stretch is 2000 / 6240 = 0.321 of the gross
// wall, above the table's 0.3 (1600 / 6240 = 0.256 without it, which took
// the table: 0.906154 x (0.26 x 2 x 672000 + 1382400) / 9000 / 1000 =
// 0.174368). So the wall is divided at its openings: the piers -120..2400
// and 4400..6120 over 1500 with their columns, shear only, (0.3 x 672000 +
// 547200) / 4500 / 1000 = 0.1664 and (201600 + 355200) / 4500 / 1000 =
// 0.123733; the band under the windows 900 x 6240 (0.554667) and over them
// 600 x 6240 (0.832): K = 1 / (1 / 0.290133 + 1 / 0.554667 + 1 / 0.832) =
// 0.155003, 372,007 kN/m with E = 2400 MPa. The narrow stretch takes no
// shear.
TEST_F(WallStiffness, AStretchNarrowerThan500BetweenTwoOpeningsIsOpening) {
    GoxData::ModelBuilder b(L"narrow pier");
    const int A = b.Joint(0, 0), P = b.Joint(3000, 0), B = b.Joint(6000, 0);
    const int C = b.Joint(6000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, P, 240).Masonry(5, 10).Window(2400, 800, 1500, 900);
    b.Wall(P, B, 240).Masonry(5, 10).Window(600, 800, 1500, 900);
    b.Column(A, 240, 240).Concrete(25);
    b.Column(B, 240, 240).Concrete(25);
    qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 3000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 3);
    ASSERT_NEAR(w->GetSmallWall(1)->GetLength(), 400.0, 1e-6);
    EXPECT_NEAR(w->CalcKByJGJ(), 0.155003, 1e-6);
    w->CalcStiffness(1);
    EXPECT_NEAR(w->GetStiffness(), 372007.0, 1.0);
    const std::vector<double> parts = w->GetPierShareK();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], 0.0);
    EXPECT_NEAR(parts[0] / 0.155003, 0.1664 / 0.290133, 1e-5);

    // Its block says it takes no shear and why, not "Rv/V 0.00" over a pass.
    Global().GetProject().SetCalcWallStiffByFinite(0);
    w->SetShearV(100.0);
    w->CalcSmallWallShearV();
    EXPECT_EQ(w->GetSmallWall(1)->GetShearV(), 0.0);
    CStringArray block;
    w->GetSmallWall(1)->OutputQTDetailV(block, 0);
    ASSERT_GT(block.GetSize(), 1);
    EXPECT_NE(std::wstring(block[block.GetSize() - 2].GetString()).find(L"b     (mm) =       400.00"), std::wstring::npos);
    EXPECT_NE(std::wstring(block[block.GetSize() - 1].GetString()).find(L"两洞口间墙宽小于500mm，按洞口计，不承担地震剪力。"),
              std::wstring::npos);
}

// Table 7.2.3 note 2 takes 0.9 of the opening factor for openings that lie
// off the wall's centre together, not for evenly spaced ones. A 9000 x 5000
// box of 240 walls, storey 3000, C25 columns 240 x 240 at both ends of the
// front, which has three doors 900 x 2100 centred at 1500, 4500 and 7500:
// the outer ones lie 3000 from the centre (more than 9240 / 4), the three
// together at it. Opening ratio 2700 / 9240 = 0.292208, phi0 = 0.884675;
// Ae = 0.26 x 2 x 672000 + 240 x 9240 - 2 x 57600 = 2451840 (h / l =
// 0.325, shear only): K = 0.884675 x 2451840 / 9000 / 1000 = 0.241009
// (0.216908 with the 0.9). The piers share it by their own stiffness with
// their columns over 2100: the end piers -120..1050 with a column at 0
// (h / l = 1.79: shear and bending; n = 11.6667, n Ac = 672000): Ae = 0.3 x
// 672000 + 280800 - 57600 = 424800, shear 424800 / 6300 / 1000 =
// 0.0674286; about the joint, masonry S = 280800 x 465, I = 240 x 1170^3 /
// 12 + 280800 x 465^2 - 57600 x 240^2 / 12, the column 672000 at 0 with
// its own inertia 672000 x 240^2 / 12; At = 895200, yc = 145.858, I =
// 7.66524e10; K = 0.0674286 / (1 + 0.4 x 424800 x 2100^2 / (14.4 I)) =
// 0.0674286 / 1.678883 = 0.0401628 each (0.0395233 without the column's own
// inertia, 7.37033e10); the inner ones 2100 (0.24 / 4 = 0.06): 0.200488
// and 0.299512 (0.198563 and 0.301437 without it).
TEST_F(WallStiffness, EvenlySpacedOpeningsKeepTheFullOpeningFactor) {
    GoxData::ModelBuilder b(L"three doors");
    const int A = b.Joint(0, 0), P = b.Joint(3000, 0), Q = b.Joint(6000, 0), B = b.Joint(9000, 0);
    const int C = b.Joint(9000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, P, 240).Masonry(5, 10).Door(1050, 900, 2100);
    b.Wall(P, Q, 240).Masonry(5, 10).Door(1050, 900, 2100);
    b.Wall(Q, B, 240).Masonry(5, 10).Door(1050, 900, 2100);
    b.Column(A, 240, 240).Concrete(25);
    b.Column(B, 240, 240).Concrete(25);
    const qtBigWall* w = CloseBoxAndInstall(b, A, B, C, D, 3000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSWallCount(), 4);
    EXPECT_NEAR(w->CalcKByJGJ(), 0.241009, 1e-6);
    const std::vector<double> parts = w->GetPierShareK();
    ASSERT_EQ(parts.size(), 4u);
    const double shares[4] = {0.200488, 0.299512, 0.299512, 0.200488};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(parts[i] / 0.241009, shares[i], 1e-5) << "pier " << i;
}

// The gross section of a pier with a column is centred on the pier's own
// ends. A 1100 mm wall with a cross wall at its start (the pier runs from
// -120 to 1100, L = 1220) and a 240 x 240 C30 column at that joint, M5 /
// MU10 (n = 12.5), storey 2900 (r = 2.377: shear and bending). About the
// joint: An = 292800 - 57600 = 235200, Ae = 0.3 x 720000 + An = 451200, At =
// 955200; the masonry's centre at 490: S = 292800 x 490 = 1.43472e8, I =
// 240 x 1220^3 / 12 + 292800 x 490^2 = 1.0661824e11; the column's own
// inertia in place of the wall's under it, (720000 - 57600) x 240^2 / 12 =
// 3.17952e9; y = 150.2010, I = 8.5068601e10 + 3.17952e9 = 8.8248121e10; K =
// 451200 / 3 / 2900 / 1000 / (1 + 0.4 x 451200 x 2900^2 / (14.4 x
// 8.8248121e10)) = 0.0518621 / 2.194420 = 0.0236336 (0.0231624 without the
// column's own inertia; centred at 550, between the joint and the far end,
// it came out 0.0253671).
TEST_F(WallStiffness, TheGrossSectionIsCentredOnThePiersOwnEnds) {
    EXPECT_NEAR(EndPierWithColumn(1.0, 0.0, 0.0), 0.0236336, 1e-7);
}

// A column set off its joint stands where its centre is along the wall,
// before the wall's first joint when set off outwards; an offset across the
// wall does not move it. The pier above (-120 .. 1100, L = 1220, r =
// 2.377), the column's centre at d along it from the joint: columns' moments
// 720000 d and 720000 (d^2 + 240^2 / 12); the masonry's S = 1.43472e8 -
// 57600 d, I = 1.0661824e11 - 57600 (d^2 + 240^2 / 12) (the column's own
// inertia in place of the wall's under it: +3.17952e9 whatever d). d = -60
// (set off 60 outwards): S = 1.46928e8, I = 1.0641088e11 + 3.17952e9, y =
// (-4.32e7 + 1.46928e8) / 955200 = 108.5930, I = 2.592e9 + 1.0959040e11 -
// 108.593^2 x 955200 = 1.00918269e11, K = 0.0518621 / (1 + 1.51784e12 /
// (14.4 x 1.00918269e11)) = 0.0518621 / 2.044462 = 0.0253671. d = +60
// (inwards): S = 1.40016e8, y = 191.8090, I = 7.7039914e10, K = 0.0218994.
// On its joint: 0.0236336. (Without the column's own inertia 0.0249524,
// 0.0213680 and 0.0231624.) The column was placed by its plain distance
// from the wall's start, 84.85 for (-60, -60), on the wrong side of the
// joint: K 0.0211910, a confined end pier 16 % soft at one end of a wall
// and not at the other.
TEST_F(WallStiffness, AColumnSetOffItsJointStandsWhereItsCentreIsAlongTheWall) {
    struct Case {
        const char* name;
        double direction;  // +1: the wall runs along +x from the column's joint; -1: along -x
        double dx, dy;     // the column's offset from its joint
        double k;
    } cases[] = {
        {"outwards and across", 1.0, -60.0, -60.0, 0.0253671},
        {"outwards, across the other way", 1.0, -60.0, 60.0, 0.0253671},
        {"inwards", 1.0, 60.0, 0.0, 0.0218994},
        {"outwards on a wall drawn along -x", -1.0, 60.0, -60.0, 0.0253671},
        {"on its joint", -1.0, 0.0, 0.0, 0.0236336},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EndPierWithColumn(c.direction, c.dx, c.dy), c.k, 1e-7);
        TearDown();
        SetUp();
    }
}

// A curved wall works along a direction by its tangents (a point of the arc
// slips along its tangent by the cosine of the angle to the direction): a
// quarter circle of radius 5000 about (0, 0) from 45 to 135 degrees (chord
// along x, tangents from -45 to 45 degrees off it), one storey, no opening.
// Along x: mean cos^2 = 1/2 + 1/pi = 0.818310, mean |cos| = 2 sin 45 / (pi
// / 2) = 0.900316; along y: 1/2 - 1/pi = 0.181690, mean |sin| = 2 (1 - cos
// 45) / (pi / 2) = 0.372923. The storey's X and Y stiffness take its
// stiffness by the means of cos^2 (it counted wholly in x, by its chord).
TEST_F(WallStiffness, ACurvedWallCountsAlongEachDirectionByItsTangents) {
    GoxData::ModelBuilder b(L"arc");
    const double r = 5000.0, a = r * std::sqrt(0.5);
    b.ArcWall(b.Joint(a, a), b.Joint(-a, a), 0.0, 0.0, 240).Masonry(5, 10);
    b.Storeys(1, 0, 3000);
    Install(b);
    qtFloor& f = Floor(0);
    ASSERT_EQ(f.GetBigWallVector()->size(), 1u);
    qtBigWall& w = f.GetBigWallVector()->front();
    ASSERT_TRUE(w.IsArcWall());
    double c1 = 0.0, c2 = 0.0;
    w.DirectionFactors(0.0, 0, c1, c2);
    EXPECT_NEAR(c2, 0.818310, 2e-4);
    EXPECT_NEAR(c1, 0.900316, 2e-4);
    w.DirectionFactors(kPi / 2.0, 0, c1, c2);
    EXPECT_NEAR(c2, 0.181690, 2e-4);
    EXPECT_NEAR(c1, 0.372923, 2e-4);
    Global().CalcWallStiffness();
    ASSERT_GT(w.GetStiffness(), 0.0);
    EXPECT_NEAR(f.GetStiffX(0), 0.818310 * w.GetStiffness(), 2e-4 * w.GetStiffness());
    EXPECT_NEAR(f.GetStiffY(0), 0.181690 * w.GetStiffness(), 2e-4 * w.GetStiffness());
}

// A 200 mm C30 wall 6000 long in a 3000 mm masonry storey with a door 1000
// wide and 2100 high at 1000 from its start: one run from joint 0 to 1.
// Piers: 1000 long and 2100 high before the door (r = 2.1), 4000 long after
// it (r = 2100 / 4000); the door closes the first group; the band above
// the door is 900 over 6000.
TEST_F(WallStiffness, PerforatedRunOfAConcreteWall) {
    GoxData::ModelBuilder b(L"run");
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 200).Concrete(30).Door(1000, 1000, 2100);
    b.Storeys(1, 0, 3000);
    Install(b);
    qtFloor& f = Floor(0);
    qtBigWall* w = WallAtY(f, 0.0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetMatType(), 6);

    auto pier = [](double t, double r) { return t / (3.0 * r + r * r * r); };
    const double A1 = pier(200.0, 2.1);
    const double A2 = pier(200.0, 2100.0 / 4000.0);
    const double sumA = A1 + A2;
    const double r = (3000.0 - 2100.0) / 6000.0;
    const double Kt = pier(200.0, r);
    const double x = 2100.0 / 3000.0;
    const double expected = std::exp(-0.45 * 0.5) * (0.4 * x * std::log(x) - 0.9 * 1000.0 / 6000.0 + 1.33) /
                            (1.0 / Kt + 1.0 / sumA) / 1000.0;

    const qtContBWall run(0, 0, w->GetCntWallPtr(), 0, 1);
    EXPECT_NEAR(run.GetLength(), 6000.0, 1e-9);
    EXPECT_NEAR(run.GetAverageThick(), 200.0, 1e-9);
    EXPECT_NEAR(run.GetDKArea(), 1000.0 * 2100.0, 1e-6);
    double k = -1.0;
    run.AdjustShearStiff(k);
    EXPECT_NEAR(k, expected, 1e-12);
    // The door does not reach 0.8 of the storey: one pier group, which
    // counts, so a concrete wall takes the run instead.
    EXPECT_GT(w->CalcKByJGJ(), 0.0);
    EXPECT_NEAR(w->CalcKForShearV(), expected, 1e-12);

    // Not a bottom frame: no stiffness-ratio value.
    EXPECT_EQ(run.CalcKForGDB(), 0.0);
    // A frame storey (the storey of a bottom frame of one or two storeys):
    // the wall is the frame of its stretches and the band over the door
    // (docs/code-formulas.md), the same for the ratio as for the shear (no
    // columns here). E = 1, G = E / 2.4, shear areas A / 1.2, t = 200:
    //   stretches 0..1000 (axis x = 500, A = 2.0e5, I = 1.6667e10) and
    //   2000..6000 (x = 4000, A = 8.0e5, I = 1.06667e12), fixed at the floor,
    //   moved one unit and held against turning at 3000;
    //   the band over the door 900 deep on its axis z = 2550 (A = 1.8e5, I =
    //   1.215e10), rigid from each stretch's axis to a quarter of its depth
    //   short of the door's edge (500..775 and 2225..4000), flexible 1450;
    //   the first stretch rigid over 2550 -+ (450 - 1000 / 4), the second
    //   (4000 wide) nowhere;
    //   the band's middle (1500, 2550) tied to the storey's top by the wall
    //   over the door, 1000 wide and 450 high.
    // The stretches' base shears 7.8038 and 79.5110 N/mm: K = 0.0873148
    // (the same frame worked apart from the system, by flexibilities of its
    // members with their rigid ends). Plane stress of the same wall under the
    // same bounds (base fixed, top moved one unit and held over its length,
    // C30, nu = 0.2; the solver of tools/fea_reference/frame_storey.cpp on
    // meshes of 240 down to 30 mm, extrapolated): 2,846,124 kN/m at E = 3.0e4
    // MPa, 0.0948708: the frame lies 8.0 % below it. The strips of GB
    // 50011-2010 7.2.3 (piers 1000 and 4000 over 2100 side by side, in series
    // with the band 900 over 6000) gave 0.1080143, 13.9 % above it.
    const double frameK = 0.0873148, planeStress = 0.0948708;
    for (int type : {-2, -1}) {
        Project().SetStructType(type);
        EXPECT_NEAR(w->CalcKForShearV(), frameK, 1e-7);
        EXPECT_NEAR(w->CalcKForShearV() / planeStress, 1.0, 0.10);
        EXPECT_NEAR(w->CalcKForGDB(0), frameK, 1e-7);
        EXPECT_NEAR(run.CalcKForGDB(), frameK, 1e-7);
    }
    // A run of no length has none.
    const qtContBWall empty(0, 0, w->GetCntWallPtr(), 1, 1);
    EXPECT_EQ(empty.CalcKForGDB(), 0.0);
    EXPECT_EQ(empty.GetLength(), 0.0);
    double k0 = 0.0;
    empty.AdjustShearStiff(k0);
    EXPECT_EQ(k0, 0.0);
}

// Two 3000 mm C30 walls with a 1500 mm beam-only grid between them on
// the first and the second of two equal 3000 mm storeys. The gap is an
// opening up to the beam's top, which the host measures from the storey's
// own bottom (3000 mm on both storeys): the run is as stiff on the second
// storey as on the first.
TEST_F(WallStiffness, ABeamOnlyGapIsAsHighOnEveryStorey) {
    GoxData::ModelBuilder b(L"gap");
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), n = b.Joint(4500, 0), c = b.Joint(7500, 0);
    b.Wall(a, m, 200).Concrete(30);
    b.Beam(m, n, 200, 500);
    b.Wall(n, c, 200).Concrete(30);
    b.Storeys(2, 0, 3000);
    Install(b);
    double k[2] = {-1.0, -1.0};
    for (int i = 0; i < 2; ++i) {
        qtBigWall* w = WallAtY(Floor(i), 0.0);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->GetCntWallPtr(), nullptr);
        const unsigned last = static_cast<unsigned>(w->GetCntWallPtr()->NumJoint()) - 1;
        ASSERT_EQ(last, 3u);  // the run spans the beam-only grid
        const qtContBWall run(0, i, w->GetCntWallPtr(), 0, last);
        k[i] = 0.0;
        run.AdjustShearStiff(k[i]);
    }
    EXPECT_GT(k[0], 0.0);
    EXPECT_NEAR(k[1], k[0], 1e-12 * k[0]);
}

// The bottom-frame example: one frame storey (4.5 m, C30 walls and 500 x
// 500 columns) under brick storeys of 2.9 m, intensity 7. The stiffness
// step on every storey, then the tower totals; the storey stiffness ratio
// in X and Y is the first brick storey's stiffness over the frame
// storey's, and the frame's shear amplification follows it (GB 50011-2010
// 7.2.4: 1.2 to 1.5 rising with the ratio).
TEST_F(WallStiffness, BottomFrameExample) {
    OpenExample("bottom-frame");
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    Global().SetTowIDParas();  // the towers standing on each tower
    Project().SetCalcWallStiffByFinite(0);
    ASSERT_EQ(Project().GetStructType(), qtProject::kTypeBottomFrame);
    ASSERT_EQ(Project().GetFramNum(), 1);
    ASSERT_GE(Global().GetFloorNum(), 2);

    for (qtFloor& f : *Global().GetFloorVector()) {
        f.ResetStiff();
        for (int id : f.GetTowerIDs()) {
            f.SetStiffX(id, 0.0);
            f.SetStiffY(id, 0.0);
        }
        for (qtSmallWall& s : *f.GetSmallWallVector()) s.CalcStiffness(1);
        for (qtBigWall& w : *f.GetBigWallVector()) w.CalcStiffness(1);
        f.CalcKForGDB();
    }
    for (qtTower& t : *Global().GetTowerVector()) t.CalcTotalStiffness();

    qtTower& tower = *Global().GetTower(0);
    ASSERT_EQ(tower.IsFrame(), 1);
    ASSERT_EQ(tower.GetFrameFloorNum(), 1);
    qtFloor& frame = Floor(0);
    qtFloor& brick = Floor(1);

    // Frame storey X: every concrete wall along x by its relative stiffness
    // times the C30 modulus 30000 x 1000, and the 15 of the 21 columns that
    // stand in no wall along x (the six in BW1 and BW2 are their flanges),
    // each fixed at both ends with its shear deformation, B^3 H / h^3 / 1000
    // x 30000 x 1000 = 20576.13 kN/m in bending over 1 + 2.88 B^2 / h^2 =
    // 1.035556 (G = E / 2.4, shear factor 1.2): 19869.66 kN/m each; in Y the
    // 12 that stand in no wall along y.
    double walls = 0.0, wallsY = 0.0;
    for (const qtBigWall& w : *frame.GetBigWallVector()) {
        const double k = w.IsConcrete() ? w.CalcKForShearV() * 30000.0 * 1000.0 : w.GetStiffness();
        walls += std::fabs(std::cos(w.GetAngle())) * k;
        wallsY += std::fabs(std::sin(w.GetAngle())) * k;
    }
    const double column = 19869.6551;
    EXPECT_NEAR(frame.GetStiffX(0), walls + 15.0 * column, 1e-7 * (walls + 15.0 * column));
    EXPECT_NEAR(frame.GetStiffY(0), wallsY + 12.0 * column, 1e-7 * (wallsY + 12.0 * column));
    // The brick storey: its walls; the tie columns stand at wall joints.
    double brickX = 0.0;
    for (const qtBigWall& w : *brick.GetBigWallVector())
        brickX += std::fabs(std::cos(w.GetAngle())) * w.GetStiffness();
    EXPECT_NEAR(brick.GetStiffX(0), brickX, 1e-6 * brickX);

    const double gdbX = tower.GetGDBX(), gdbY = tower.GetGDBY();
    EXPECT_NEAR(gdbX, brick.GetStiffX(0) / frame.GetStiffX(0), 1e-12);
    EXPECT_NEAR(gdbY, brick.GetStiffY(0) / frame.GetStiffY(0), 1e-12);
    EXPECT_NEAR(tower.GetGDBByAngle(0.0), gdbX, 1e-9);
    EXPECT_NEAR(tower.GetGDBByAngle(xAngle::D90), gdbY, 1e-9);
    // Its limit at intensity 7 with one frame storey.
    EXPECT_EQ(KiveltFun::GetGDBMax(), 2.5);
    // The frame's shear amplification (GB 50011-2010 7.2.4) runs from 1.2 at
    // ratio 1.0 to 1.5 at that limit: 1.2 + 0.3 (r - 1.0) / 1.5 within it.
    for (double g : {gdbX, gdbY}) {
        ASSERT_GE(g, 1.0);
        ASSERT_LE(g, 2.5);
        EXPECT_NEAR(tower.GetDKShearRatioByAngle(g == gdbX ? 0.0 : xAngle::D90), 1.2 + 0.2 * (g - 1.0), 1e-12);
    }

    // Tower totals: the storeys' sums.
    double sx = 0.0;
    for (const qtFloor* f : tower.GetFloors()) sx += f->GetStiffX(0);
    EXPECT_NEAR(tower.GetStiffX(), sx, 1e-9 * sx);
}

// Columns of a masonry storey 3000 high: a 240 x 240 column at the end of
// a wall, and two free-standing ones (400 x 600, 300 x 300). Only the free
// ones count in a masonry storey: B^3 H / h^3 in x, H^3 B / h^3 in y
// (/ 1000), each over its shear deformation 1 + 2.88 (side bent)^2 / h^2,
// times Em x 1000 x the modulus ratio; rows above 45 up to 135 degrees take
// the y value, the others the x value. By hand (/ 1000):
//   400 x 600 in x: 400^3 x 600 / 3000^3 = 1.422222e-3 over 1 + 2.88 x
//     400^2 / 3000^2 = 1.0512: 1.352951e-3; in y: 3.2e-3 / 1.1152 =
//     2.869440e-3;
//   300 x 300: 3.0e-4 / 1.0288 = 2.916019e-4 each way;
//   240 x 240: 1.2288e-4 / 1.018432 = 1.206561e-4 each way;
//   kx = 1.644553e-3, ky = 3.161042e-3.
TEST_F(WallStiffness, ColumnsByDirection) {
    GoxData::ModelBuilder b(L"columns");
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0);
    b.Wall(a, c, 240).Masonry(5, 10);
    b.Column(a, 240, 240).Concrete(30);
    b.Column(b.Joint(10000, 0), 400, 600).Concrete(30);
    b.Column(b.Joint(10000, 5000), 300, 300).Concrete(30);
    b.Storeys(1, 0, 3000);
    Install(b);
    Project().SetEModularRatio(3.0);
    Project().SetCalcWallStiffByFinite(0);
    qtFloor& f = Floor(0);
    ASSERT_EQ(f.GetColNum(), 3u);
    const double kx = FreeColumn(400.0, 600.0, 3000.0) + FreeColumn(300.0, 300.0, 3000.0);
    const double ky = FreeColumn(600.0, 400.0, 3000.0) + FreeColumn(300.0, 300.0, 3000.0);
    const double k240 = FreeColumn(240.0, 240.0, 3000.0);
    ASSERT_NEAR(kx, 1.644553e-3, 1e-9);
    ASSERT_NEAR(ky, 3.161042e-3, 1e-9);
    ASSERT_NEAR(k240, 1.206561e-4, 1e-10);
    double x = 0.0, y = 0.0;
    f.CalcKofColForGDB(0, 0, x, y);
    EXPECT_NEAR(x, kx, 1e-12);
    EXPECT_NEAR(y, ky, 1e-12);
    // In a frame storey every column counts, but along a wall whose flange
    // it is: the column at the wall's end counts across the wall only,
    // whatever the boundary-column switch (1108) says.
    f.CalcKofColForGDB(0, 1, x, y);
    EXPECT_NEAR(x, kx, 1e-12);
    EXPECT_NEAR(y, ky + k240, 1e-12);
    Project().ConsiderBColStiff(0);
    f.CalcKofColForGDB(0, 1, x, y);
    EXPECT_NEAR(x, kx, 1e-12);
    EXPECT_NEAR(y, ky + k240, 1e-12);
    Project().ConsiderBColStiff(1);
    f.CalcKofColForGDB(7, 1, x, y);  // a tower the storey does not hold
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    const double Kcx = kx * f.GetQTEc(0) * 1000.0 * 3.0, Kcy = ky * f.GetQTEc(0) * 1000.0 * 3.0;
    std::vector<__WallAngArea> rows;
    for (double deg : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0}) rows.emplace_back(deg * kDeg, 1.0, 0.0);
    rows.emplace_back(xAngle::D45, 1.0, 0.0);
    rows.emplace_back(xAngle::D45 + xAngle::D90, 1.0, 0.0);
    f.SetWallAngAreaVector(0, rows);
    WallAtY(f, 0.0)->SetStiffness(0.0);  // the columns alone
    f.CalcKForGDB();
    std::vector<__WallAngArea> t;
    f.GetWallAngAreaVector(0, t);
    const double expected[] = {Kcx, Kcx, Kcy, Kcy, Kcy, Kcx, Kcx, Kcy};
    ASSERT_EQ(t.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(t[i].m_dStiff, expected[i], 1e-9) << "row " << i;
    EXPECT_NEAR(f.GetStiffX(0), Kcx, 1e-9);
    EXPECT_NEAR(f.GetStiffY(0), Kcy, 1e-9);

    // A second tower on the storey: each column counts for the tower of its
    // joint only, not for both.
    f.SetTowerIDVector({0, 1});
    f.ResizeTowerLists();
    f.SetHeight(1, 3000.0);
    for (int i = 0; i < 3; ++i)
        if (f.GetColAt(i)->GetB() == 300.0)
            f.GetColAt(i)->GetNode()->SetTowerID(1);
    f.CalcKofColForGDB(0, 0, x, y);
    EXPECT_NEAR(x, FreeColumn(400.0, 600.0, 3000.0), 1e-12);
    EXPECT_NEAR(y, FreeColumn(600.0, 400.0, 3000.0), 1e-12);
    f.CalcKofColForGDB(1, 0, x, y);
    EXPECT_NEAR(x, FreeColumn(300.0, 300.0, 3000.0), 1e-12);
    EXPECT_NEAR(y, FreeColumn(300.0, 300.0, 3000.0), 1e-12);

    // A storey height of 0 gives no column stiffness.
    f.SetHeight(0, 0.0);
    f.CalcKofColForGDB(0, 1, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

// A free 400 x 600 column turned by 90 and by 30 degrees in a 3000 storey:
// it bends along its B side with B^3 H / h^3 and along its H side with H^3 B
// / h^3, each over its own shear deformation (1.0512 and 1.1152:
// 1.352951e-3 and 2.869440e-3, ColumnsByDirection), so turned by 90 degrees
// x and y swap (as the same column drawn in a building turned by 90
// degrees), and turned by 30 degrees x takes cos^2 30 of the first and sin^2
// 30 of the second.
TEST_F(WallStiffness, AColumnBendsAlongItsOwnSides) {
    const double kb = FreeColumn(400.0, 600.0, 3000.0), kh = FreeColumn(600.0, 400.0, 3000.0);
    ASSERT_NEAR(kb, 1.352951e-3, 1e-9);
    ASSERT_NEAR(kh, 2.869440e-3, 1e-9);
    for (const double degrees : {0.0, 90.0, 30.0, -120.0}) {
        SCOPED_TRACE(degrees);
        GoxData::ModelBuilder b(L"turned");
        b.Column(b.Joint(0, 0), 400, 600).Concrete(30).Rotation(degrees);
        b.Wall(b.Joint(5000, 0), b.Joint(8000, 0), 240).Masonry(5, 10);
        b.Storeys(1, 0, 3000);
        Install(b);
        double x = 0.0, y = 0.0;
        Floor(0).CalcKofColForGDB(0, 0, x, y);
        const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
        EXPECT_NEAR(x, kb * c * c + kh * s * s, 1e-12);
        EXPECT_NEAR(y, kb * s * s + kh * c * c, 1e-12);
        TearDown();
        SetUp();
    }
}

// Constructional columns along a 10,000 mm wall: two inner ones stand
// 3,333 mm apart (eta_c 1.0, zeta 0.4), three 2,500 mm apart (eta_c 1.1);
// one gives zeta 0.5. GB 50011-2010 7.2.7 takes 1.1 only for spacings up
// to 3.0 m.
TEST_F(WallStiffness, ConstructionalColumnFactors) {
    struct Case {
        int grids;
        std::vector<int> inner;  // joints with a column
        double etac, zeta;
    };
    const Case cases[] = {{3, {1, 2}, 1.0, 0.4}, {4, {1, 2, 3}, 1.1, 0.4}, {2, {1}, 1.0, 0.5}, {2, {}, 1.0, 0.5}};
    GoxData::ModelBuilder b(L"ties");
    for (size_t k = 0; k < 4; ++k) {
        const double y = 10000.0 * static_cast<double>(k);
        const int n = cases[k].grids;
        std::vector<int> j;
        for (int i = 0; i <= n; ++i) j.push_back(b.Joint(10000.0 * i / n, y));
        for (int i = 0; i < n; ++i) b.Wall(j[static_cast<size_t>(i)], j[static_cast<size_t>(i) + 1], 240);
        b.Column(j.front(), 240, 240);  // end columns do not count
        b.Column(j.back(), 240, 240);
        for (int i : cases[k].inner) b.Column(j[static_cast<size_t>(i)], 240, 240);
    }
    b.Storeys(1, 0, 3000);
    Install(b);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        struct Probe : qtBigWall {
            using qtBigWall::GetEtacZeta;
        };
        const qtBigWall* w = WallAtY(Floor(0), 10000.0 * static_cast<double>(k));
        ASSERT_NE(w, nullptr);
        Probe p;
        static_cast<qtBigWall&>(p) = *w;
        double etac = 0.0, zeta = 0.0;
        p.GetEtacZeta(etac, zeta);
        EXPECT_EQ(etac, cases[k].etac);
        EXPECT_EQ(zeta, cases[k].zeta);
    }
}

// A frame storey 4000 high (bottom frame, one frame storey) with 500 x 500
// C30 columns at the corners of 6000 x 5000 and a 200 mm C30 wall along x,
// under a brick storey. Its concrete counts with Ec = 30000 (GB 50010-2010
// Table 4.1.5) whatever masonry grade the frame storey is given: the four
// columns 4 x 500^4 / 4000^3 / 1000 x 30000 x 1000 = 117187.5 kN/m in
// bending, over their shear deformation 1 + 2.88 x 500^2 / 4000^2 = 1.045:
// 112141.15 kN/m in y, in x the two that stand in no wall along x (the
// other two are the wall's flanges), the wall its relative stiffness x
// 30000 x 1000 in x.
// With the masonry modulus and the modulus ratio the columns took 2400 /
// 3024 of that at M5 and all of it at M10.
TEST_F(WallStiffness, FrameStoreyTakesConcreteModulus) {
    GoxData::ModelBuilder b(L"frame");
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
    for (int j : {a, c, d, e}) b.Column(j, 500, 500).Concrete(30);
    b.Wall(a, c, 200).Concrete(30);
    const int brick = b.StandardStorey(L"brick");
    b.Use(brick);
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Masonry(10, 10);
    b.Wall(b.Joint(6000, 0), b.Joint(6000, 5000), 240).Masonry(10, 10);
    b.Wall(b.Joint(6000, 5000), b.Joint(0, 5000), 240).Masonry(10, 10);
    b.Wall(b.Joint(0, 5000), b.Joint(0, 0), 240).Masonry(10, 10);
    b.Storey(0, 4000).Storey(brick, 3000);
    Install(b);
    Project().SetStructType(-1);  // bottom frame, one frame storey
    Project().SetCalcWallStiffByFinite(0);
    ASSERT_EQ(Global().GetFloorNum(), 2);
    qtFloor& frame = Floor(0);
    qtBigWall* wall = WallAtY(frame, 0.0);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->IsConcrete());

    auto run = [&](double m) {
        frame.SetMatGradeM(0, m);
        frame.SetMatGradeMu(0, 10.0);
        for (qtFloor& f : *Global().GetFloorVector()) {
            for (qtBigWall& w : *f.GetBigWallVector()) w.CalcStiffness(1);
            f.CalcKForGDB();
        }
    };
    const double columns = 4.0 * FreeColumn(500.0, 500.0, 4000.0) * 30000.0 * 1000.0;
    ASSERT_NEAR(columns, 112141.148, 1e-3);
    run(5.0);
    ASSERT_NEAR(frame.GetQTEc(0), 2400.0, 1e-3);
    const double kx = frame.GetStiffX(0), ky = frame.GetStiffY(0);
    EXPECT_NEAR(ky, columns, 1e-6);
    EXPECT_NEAR(kx, columns / 2.0 + wall->CalcKForShearV() * 30000.0 * 1000.0, 1e-6);
    EXPECT_GT(kx, columns);
    run(10.0);
    ASSERT_NEAR(frame.GetQTEc(0), 3024.0, 1e-3);
    EXPECT_NEAR(frame.GetStiffX(0), kx, 1e-9 * kx);
    EXPECT_NEAR(frame.GetStiffY(0), ky, 1e-9 * ky);
}

// A frame wall of a one-storey bottom frame (4500 mm, C30: Ec = 30000 MPa,
// GB 50010-2010 Table 4.1.5): 200 mm between the axes of two 500 x 500 C30
// columns 4200 apart, a 300 x 700 beam on it. The frame columns are flanges
// of its section, which reaches their outer faces: L = 4700.
//   Solid: rho = 4500 / 4700 = 0.957, shear only (c0 = 0.3): An = 200 x
//     4700 - 2 x 500 x 200 = 740000, Ae = 0.3 x 2 x 250000 + 740000 =
//     890000 mm2, K = 890000 / 3 / 4500 / 1000 x 3e7 = 1977778 kN/m.
//   A door 1000 x 2400 1600 from the first axis: the frame of its two
//     stretches and the band over the door (docs/code-formulas.md; E = 1,
//     G = E / 2.4, shear areas A / 1.2). Each stretch 1850 long with its
//     column as concrete over its footprint (n = 1): A = 250000 + 270000 =
//     520000 mm2, its axis 480.29 from the column's axis (from the outer
//     face y = (250000 x 250 + 270000 x 1175) / 520000 = 730.29), I =
//     500^4 / 12 + 250000 x 480.29^2 + 200 x 1350^3 / 12 + 270000 x
//     444.71^2 = 1.572813e11 mm4 (the column's own inertia in it; the
//     section formula took 1.541563e11 without it); fixed at the floor,
//     moved one unit and held against turning at 4500; rigid over the
//     band's depth less a quarter of its width, 3450 -+ (1050 - 462.5).
//     The band 2100 deep on its axis z = 3450 (A = 420000, I = 1.5435e11),
//     rigid from each stretch's axis to 525 short of the door's edge,
//     flexible over 1075..3125; its middle tied to the storey's top by the
//     wall over the door, 1000 wide and 1050 high. Base shears 23.46003
//     N/mm each: K/E = 0.0469201, 1407602 kN/m (the same frame worked apart
//     from the system). The strips of 7.2.3 (each pier fixed at both ends
//     over 2400, 0.0352827, in series with the band as a shear strip,
//     0.1492063) gave 1437237.
// Against a plane-stress solution of the same walls with their beam
// (tools/fea_reference/frame_storey.cpp: fixed base, rigid top; 2173513 and
// 1309502 kN/m): -9.0 % and +7.5 %. (Without the beam over the wall,
// 2091108 and 1274600: -5.4 % and +10.4 %.) The perforated runs gave
// 1.90e6 for the solid wall between the axes and 0.94e6 for the door wall.
// The storey: in X the wall alone (its columns are its flanges), in Y the
// two columns, 500^4 / 4500^3 x 30 = 20576.13 kN/m each in bending, over 1 +
// 2.88 x 500^2 / 4500^2 = 1.035556 for shear: 19869.66 kN/m. The
// boundary-column switch (1108) changes none of it: the frame's columns are
// cast with its walls (it took them out of the wall, which stopped at their
// inner faces, 1101392 kN/m solid, and counted them on their own).
TEST_F(WallStiffness, AFrameWallTakesItsColumnsAsFlangesToTheirFaces) {
    struct Case {
        bool door;
        double byHand, reference;
    } const cases[] = {{false, 1977777.8, 2173513.0}, {true, 1407601.6, 1309502.0}};
    const double column = FreeColumn(500.0, 500.0, 4500.0) * 3.0e7;
    ASSERT_NEAR(column, 19869.66, 0.01);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door ? "door" : "solid");
        GoxData::ModelBuilder b(L"frame wall");
        const int a = b.Joint(0, 0), e = b.Joint(4200, 0);
        b.Column(a, 500, 500).Concrete(30);
        b.Column(e, 500, 500).Concrete(30);
        GoxData::WallRef w = b.Wall(a, e, 200).Concrete(30);
        if (c.door)
            w.Door(1600, 1000, 2400);
        b.Beam(a, e, 300, 700).Concrete(30);
        b.StoreyConcreteGrades(30, 30, 30);
        const int brick = b.StandardStorey(L"brick");
        b.Use(brick);
        b.Wall(b.Joint(0, 0), b.Joint(4200, 0), 240).Masonry(10, 10);
        b.Storey(0, 4500).Storey(brick, 3000);
        Install(b);
        Project().SetStructType(-1);  // bottom frame, one frame storey
        Project().SetCalcWallStiffByFinite(0);
        qtFloor& frame = Floor(0);
        qtBigWall* wall = WallAtY(frame, 0.0);
        ASSERT_NE(wall, nullptr);
        for (const int boundaryColumns : {1, 0}) {
            SCOPED_TRACE(boundaryColumns ? "1108 = 1" : "1108 = 0");
            Project().ConsiderBColStiff(boundaryColumns);
            const double K = wall->CalcKForShearV() * 3.0e7;
            EXPECT_NEAR(K, c.byHand, 0.5);
            EXPECT_NEAR(K / c.reference, 1.0, 0.10);
            EXPECT_NEAR(wall->CalcKForGDB(0) * 3.0e7, K, 1e-6 * K);
            for (qtBigWall& x : *frame.GetBigWallVector()) x.CalcStiffness(1);
            frame.CalcKForGDB();
            EXPECT_NEAR(frame.GetStiffX(0), K, 1e-6 * K);
            EXPECT_NEAR(frame.GetStiffY(0), 2.0 * column, 1e-6);
        }
        TearDown();
        SetUp();
    }
}

// One brick wall 3000 long in a 3000 storey (h / l = 1: 0.24 / 4 / 1000 x
// 0.999999999 without the modulus) laid in M2.5 with MU10 bricks, its
// grade coming from the wall itself under a storey of M10, or from a
// storey of M2.5: E = 1390 x 1.30 = 1807 MPa (GB 50003-2011 Tables 3.2.1-1
// and 3.2.5-1), so the wall's stiffness is 1807 x 0.06 x 1000 = 108420
// kN/m, not the 3024 x 0.06 x 1000 = 181440 of M10, and the storey reports
// the M2.5 its walls are laid in.
TEST_F(WallStiffness, ModulusFollowsTheWallsGrade) {
    GoxData::ModelBuilder b(L"grades");
    b.StoreyMasonryGrades(10.0, 10.0);
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240).Masonry(2.5, 10);
    const int plain = b.StandardStorey(L"plain");
    b.Use(plain);
    b.StoreyMasonryGrades(2.5, 10.0);
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    b.Storey(0, 3000).Storey(plain, 3000);
    Install(b);
    Project().GetMatGradesFromPre(0, 0, 0);  // the storeys' grades of the model
    Global().CoverDataFromGox();
    Project().SetCalcWallStiffByFinite(0);
    ASSERT_EQ(Global().GetFloorNum(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the wall's own grade" : "the storey's grade");
        qtFloor& f = Floor(i);
        qtBigWall* w = WallAtY(f, 0.0);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetSWallCount(), 1);
        EXPECT_NEAR(w->GetSmallWall(0)->GetMatGradeM(), 2.5, 1e-9);
        EXPECT_NEAR(f.GetQTEc(0), 1807.0, 1e-3);
        w->CalcStiffness(1);
        EXPECT_NEAR(w->GetStiffness(), 108420.0 * 0.999999999, 1e-6);
        f.CalcKForGDB();
        EXPECT_NEAR(f.GetStiffX(0), 108420.0 * 0.999999999, 1e-6);
        double m = 0.0, mu = 0.0;
        int mortar = 0, type = 0;
        f.GetMatKivelt(0, m, mu, mortar, type);
        EXPECT_NEAR(m, 2.5, 1e-9);
        EXPECT_NEAR(mu, 10.0, 1e-9);
        CStringArray lines;
        f.OutputQTTotal(lines, 0);
        bool printed = false;
        for (int k = 0; k < lines.GetSize(); ++k)
            printed = printed || lines[k].Find(L"砂浆强度等级 M:                             2.50") >= 0;
        EXPECT_TRUE(printed);
    }
}

// ---------------------------------------------------------------- the storey by direction

class StoreyStiffness : public ::testing::Test {
protected:
    void SetUp() override {
        qtGlobalData::InitInstance();
        Global().GetProject().SetCalcWallStiffByFinite(0);  // by formula
    }
    void TearDown() override { qtGlobalData::ExitInstance(); }
    static qtGlobalData& Global() { return *qtGlobalData::Global(); }

    // A storey of index `index`, tower 0, height 3000, walls (angle in
    // degrees, stiffness, material) and a table of rows (degrees).
    static qtFloor MakeStorey(int index, const std::vector<std::tuple<double, double, int>>& walls,
                              const std::vector<double>& rows) {
        qtFloor f;
        f.SetIndex(index);
        f.SetTowerIDVector({0});
        f.ResizeTowerLists();
        f.SetHeight(0, 3000.0);
        std::vector<qtBigWall> list;
        for (const auto& [deg, k, mat] : walls) {
            qtBigWall w;
            w.ID = static_cast<int>(list.size());
            w.SetTowerID(0);
            w.SetAngle(deg * kDeg);
            w.SetStiffness(k);
            w.SetMatType(mat, 0);
            list.push_back(w);
        }
        f.SetBigWallVector(list);
        std::vector<__WallAngArea> table;
        for (double deg : rows) table.emplace_back(deg * kDeg, 1.0, 0.0);
        f.SetWallAngAreaVector(0, table);
        return f;
    }
};

// Walls at 30 and 120 degrees only: the table has no 0 or 90 degree row,
// and X and Y still come out as the walls' projections.
TEST_F(StoreyStiffness, RowsAndAxesByProjection) {
    Global().GetProject().SetEModularRatio(3.0);
    qtFloor f = MakeStorey(0, {{30.0, 100.0, 1}, {120.0, 50.0, 1}}, {30.0, 120.0});
    f.SetDataOwner(&Global());
    f.CalcKForGDB();
    const double c30 = std::cos(30.0 * kDeg), c60 = std::cos(60.0 * kDeg);
    std::vector<__WallAngArea> t;
    f.GetWallAngAreaVector(0, t);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].m_dStiff, 100.0 + 50.0 * std::fabs(std::cos(90.0 * kDeg)), 1e-9);
    EXPECT_NEAR(t[1].m_dStiff, 50.0 + 100.0 * std::fabs(std::cos(90.0 * kDeg)), 1e-9);
    EXPECT_NEAR(f.GetStiffX(0), 100.0 * c30 + 50.0 * c60, 1e-9);
    EXPECT_NEAR(f.GetStiffY(0), 100.0 * c60 + 50.0 * c30, 1e-9);

    // With axis rows the same values come from the rows.
    qtFloor g = MakeStorey(0, {{30.0, 100.0, 1}, {120.0, 50.0, 1}}, {0.0, 30.0, 90.0, 120.0});
    g.SetDataOwner(&Global());
    g.CalcKForGDB();
    EXPECT_NEAR(g.GetStiffX(0), 100.0 * c30 + 50.0 * c60, 1e-9);
    EXPECT_NEAR(g.GetStiffByAngle(0, 0.0), g.GetStiffX(0), 1e-12);
    EXPECT_NEAR(g.GetStiffByAngle(0, 90.0 * kDeg), g.GetStiffY(0), 1e-12);

    // After a finite-element run: big walls sum their small walls, rows and
    // axes take the projections, without concrete factor or columns.
    qtFloor e = MakeStorey(0, {{30.0, 0.0, 6}, {120.0, 0.0, 1}}, {30.0, 120.0});
    e.SetDataOwner(&Global());
    std::vector<qtSmallWall> smalls(3);
    e.SetSmallWallVector(smalls);
    std::vector<qtBigWall>& bigs = *e.GetBigWallVector();
    std::vector<qtSmallWall>& mine = *e.GetSmallWallVector();
    bigs[0].GetSmallVec()->assign({&mine[0], &mine[1]});
    bigs[1].GetSmallVec()->assign({&mine[2]});
    mine[0].SetStiffness(60.0);
    mine[1].SetStiffness(40.0);
    mine[2].SetStiffness(50.0);
    e.ResetStiff();
    e.CalcFloorStiffAfterModelFea();
    EXPECT_EQ(bigs[0].GetStiffness(), 100.0);
    EXPECT_EQ(bigs[1].GetStiffness(), 50.0);
    EXPECT_NEAR(e.GetStiffByAngle(0, 30.0 * kDeg), 100.0, 1e-9);
    EXPECT_NEAR(e.GetStiffX(0), 100.0 * c30 + 50.0 * c60, 1e-9);
    EXPECT_NEAR(e.GetStiffY(0), 100.0 * c60 + 50.0 * c30, 1e-9);

    // A finite-element project leaves the tables to the finite-element run.
    Global().GetProject().SetCalcWallStiffByFinite(1);
    qtFloor h = MakeStorey(0, {{0.0, 100.0, 1}}, {0.0});
    h.SetDataOwner(&Global());
    h.CalcKForGDB();
    EXPECT_EQ(h.GetStiffByAngle(0, 0.0), 0.0);
    EXPECT_EQ(h.GetStiffX(0), 0.0);
}

// Concrete walls count 8 times in a masonry storey; masonry walls by their
// stored stiffness. (In a frame storey a concrete wall takes its concrete's
// modulus: WallStiffness.FrameStoreyTakesConcreteModulus.)
TEST_F(StoreyStiffness, ConcreteWallFactor) {
    Global().GetProject().SetEModularRatio(3.0);
    std::vector<qtFloor> floors;
    for (int i = 0; i < 3; ++i) floors.push_back(MakeStorey(i, {{0.0, 10.0, 6}, {90.0, 4.0, 1}}, {0.0, 90.0}));
    Global().SetFloorVector(floors);
    qtTower t;
    t.ID = 0;
    for (int i = 0; i < 3; ++i) t.AddFloor(&(*Global().GetFloorVector())[static_cast<size_t>(i)]);
    Global().SetTowerVector({t});
    Global().SetDataOwner();
    for (qtFloor& f : *Global().GetFloorVector()) f.CalcKForGDB();
    const std::vector<qtFloor>& fl = *Global().GetFloorVector();
    for (const qtFloor& f : fl) {
        EXPECT_NEAR(f.GetStiffX(0), 10.0 * 8.0, 1e-9);
        EXPECT_NEAR(f.GetStiffY(0), 4.0 + 80.0 * std::fabs(std::cos(90.0 * kDeg)), 1e-9);
    }

    // Tower totals over the storeys; a second run gives the same.
    qtTower& tower = *Global().GetTower(0);
    tower.CalcTotalStiffness();
    const double total = tower.GetStiffX();
    EXPECT_NEAR(total, 240.0, 1e-9);
    EXPECT_NEAR(tower.GetStiffY(), 12.0 + 240.0 * std::fabs(std::cos(90.0 * kDeg)), 1e-9);
    for (qtFloor& f : *Global().GetFloorVector()) f.CalcKForGDB();
    tower.CalcTotalStiffness();
    EXPECT_EQ(tower.GetStiffX(), total);
}

TEST(StiffnessFunctions, GDBMax) {
    qtGlobalData::InitInstance();
    qtProject& p = qtGlobalData::Global()->GetProject();
    struct Case {
        int frames, intensity;
        double limit;
    };
    const Case cases[] = {{0, 30205, 2.5}, {1, 30205, 2.0}, {1, 30202, 2.5}, {3, 30202, 2.0},
                          {2, 30206, 1.5}, {2, 30204, 1.5}, {1, 30203, 2.5}};
    for (const Case& c : cases) {
        p.SetStructType(-c.frames);
        p.SetSeismIntensity(c.intensity);
        EXPECT_EQ(KiveltFun::GetGDBMax(), c.limit) << c.frames << " frame storeys at " << c.intensity;
    }
    qtGlobalData::ExitInstance();
}

TEST(StiffnessFunctions, AngleFolding) {
    EXPECT_NEAR(KiveltFun::CoverAng(100.0 * kDeg, 1), -80.0 * kDeg, 1e-12);
    EXPECT_NEAR(KiveltFun::CoverAng(-100.0 * kDeg, 1), 80.0 * kDeg, 1e-12);
    EXPECT_NEAR(KiveltFun::CoverAng(90.0 * kDeg, 1), 90.0 * kDeg, 1e-12);
    EXPECT_NEAR(KiveltFun::CoverAng(-90.0 * kDeg, 1), -90.0 * kDeg, 1e-12);
    EXPECT_NEAR(KiveltFun::CoverAng(-30.0 * kDeg, 2), 330.0 * kDeg, 1e-12);
    EXPECT_NEAR(KiveltFun::CoverAng(-30.0 * kDeg, 7), -30.0 * kDeg, 1e-12);
    EXPECT_EQ(KiveltFun::IsXAngle(30.0 * kDeg), 1);
    EXPECT_EQ(KiveltFun::IsXAngle(90.0 * kDeg), 0);
    EXPECT_EQ(KiveltFun::IsXAngle(150.0 * kDeg), 1);
    double y = 0.0;
    KiveltFun::GetLineInter(0.0, 10.0, 1.0, 3.0, 5.0, y);
    EXPECT_DOUBLE_EQ(y, 2.0);
    KiveltFun::GetLineInter(4.0, 4.0, 1.0, 3.0, 5.0, y);
    EXPECT_DOUBLE_EQ(y, 5.0);
    double out = 0.0;
    KiveltFun::GetPlanLineInter(0.0, 10.0, 0.0, 10.0, 20.0, 40.0, 0.0, 1.0, 0.5, 5.0, out);
    EXPECT_DOUBLE_EQ(out, 0.5 * (5.0 + 30.0));
    KiveltFun::GetPlanLineInter(0.0, 10.0, 0.0, 10.0, 20.0, 40.0, 1.0, 1.0, 0.5, 5.0, out);
    EXPECT_DOUBLE_EQ(out, 0.5 * (5.0 + 30.0));
    EXPECT_EQ(KiveltFun::IsEquPoint(gePoint2d(0, 0), gePoint2d(0.5, -0.5), 1.0), 1);
    EXPECT_EQ(KiveltFun::IsEquPoint(gePoint2d(0, 0), gePoint2d(1.5, 0), 1.0), 0);
}

}  // namespace
