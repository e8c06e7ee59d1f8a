// Transverse (横墙) and longitudinal (纵墙) walls follow the building's long
// axis, not the axes the plan was drawn in (GB 50011-2010, GB 50023-2009:
// transverse walls run across the building's length, longitudinal walls
// along it).
//
// The long axis of a plan by hand, turned three ways; the kind of a wall
// against an axis; and a whole appraisal run of a 12 m x 6 m building drawn
// along x, turned by 90 degrees and by 30 degrees: every wall keeps its word
// and its appraisal values, and the storeys' transverse and longitudinal
// lines keep theirs.
#include <gtest/gtest.h>
#include <kivelt/KiveltFun.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "../tolvek/HostRun.h"
#include "AppraisalReport.h"
#include "GbkReport.h"
#include "TempDir.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

using Walls = std::vector<KiveltFun::PlanWall>;

KiveltFun::PlanWall Wall(double x1, double y1, double x2, double y2) {
    return KiveltFun::PlanWall{gePoint2d(x1, y1), gePoint2d(x2, y2), 240.0};
}

// The plan turned counter-clockwise by `degrees` about the origin.
Walls Turned(const Walls& walls, double degrees) {
    const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    auto turn = [&](const gePoint2d& p) { return gePoint2d(p.x * c - p.y * s, p.x * s + p.y * c); };
    Walls out;
    for (const KiveltFun::PlanWall& w : walls)
        out.push_back(KiveltFun::PlanWall{turn(w.start), turn(w.end), w.thick});
    return out;
}

// Two directions alike (radians): 0 and pi are one direction.
double DirGap(double a, double b) {
    const double g = std::fmod(std::fabs(a - b), kPi);
    return std::min(g, kPi - g);
}

// 12 m x 6 m, its outer walls and one cross wall at x = 6 m.
Walls Rectangle() {
    return {Wall(0, 0, 12000, 0), Wall(12000, 0, 12000, 6000), Wall(12000, 6000, 0, 6000), Wall(0, 6000, 0, 0),
            Wall(6000, 0, 6000, 6000)};
}

// 10.8 m square, three walls along x (y = 0, 5.4, 10.8 m) and four along y
// (x = 0, 3.6, 7.2, 10.8 m).
Walls Square3By4(double dx = 0.0) {
    Walls w;
    for (double y : {0.0, 5400.0, 10800.0})
        w.push_back(Wall(dx, y, dx + 10800, y));
    for (double x : {0.0, 3600.0, 7200.0, 10800.0})
        w.push_back(Wall(dx + x, 0, dx + x, 10800));
    return w;
}

// 6 m square, its outer walls only.
Walls Square() {
    return {Wall(0, 0, 6000, 0), Wall(6000, 0, 6000, 6000), Wall(6000, 6000, 0, 6000), Wall(0, 6000, 0, 0)};
}

// An L of two equal wings, 12 m long and 6 m wide, from the corner (0, 0)
// along x and along y: its outer walls and the cross wall closing each
// wing's square at the corner.
Walls EqualWingsL() {
    return {Wall(0, 0, 12000, 0),     Wall(12000, 0, 12000, 6000), Wall(12000, 6000, 6000, 6000),
            Wall(6000, 6000, 6000, 12000), Wall(6000, 12000, 0, 12000), Wall(0, 12000, 0, 0),
            Wall(6000, 0, 6000, 6000),    Wall(0, 6000, 6000, 6000)};
}

// A square grid of 3 x 3 rooms of 3.6 m.
Walls SquareGrid() {
    Walls w;
    for (double a : {0.0, 3600.0, 7200.0, 10800.0}) {
        w.push_back(Wall(0, a, 10800, a));
        w.push_back(Wall(a, 0, a, 10800));
    }
    return w;
}

TEST(PlanLongAxis, FollowsThePlanHoweverItIsTurned) {
    // Second moments of the centre lines about the centroid, each wall
    // weighted by w = L t, its own length adding w L^2/12 along it.
    Walls twoTowers = Square3By4();
    for (const KiveltFun::PlanWall& w : Square3By4(18000.0))
        twoTowers.push_back(w);
    struct Case {
        const char* plan;
        Walls tower, building;
        double expected[3];  // degrees, drawn as given, turned by 30 and by 90 degrees
    } const cases[] = {
        // Centroid (6000, 3000). Along x: the gables' offsets 6000^2 w and
        // the long walls' own 12000^2/12, I_x = (2 x 12000 x 12e6 + 2 x 6000
        // x 36e6) t = 720e9 t; across: the long walls' offsets 3000^2 and
        // the three short walls' own 6000^2/12, I_y = (2 x 12000 x 9e6 + 3 x
        // 6000 x 3e6) t = 270e9 t: x is the long axis, and turns with it.
        {"12 x 6 m with a cross wall", Rectangle(), Rectangle(), {0.0, 30.0, 90.0}},
        // Centroid (5400, 5400). I_x = 10800 t (64.8e6 + 3 x 9.72e6) =
        // 10800 t 93.96e6, I_y = 10800 t (58.32e6 + 4 x 9.72e6) = 10800 t
        // 97.2e6: 3.4 % apart, no clear long axis; the walls along y are
        // longer in all (43.2 m against 32.4 m) and are the longitudinal ones.
        {"10.8 m square, more walls along y", Square3By4(), Square3By4(), {90.0, 120.0, 0.0}},
        // The same square as one of two towers 18 m apart: the building
        // (28.8 x 10.8 m) is long along x, I_x = 1.4277e13 t against I_y =
        // 2.0995e12 t, and the tower takes its length.
        {"that square beside another", Square3By4(), twoTowers, {0.0, 30.0, 90.0}},
        // Alike every way, as much wall either way: the wall direction
        // nearer the drawing's x axis.
        {"6 m square", Square(), Square(), {0.0, 30.0, 0.0}},
        // Plans with no long axis: an L of two equal wings (its second
        // moments alike along x and y by its symmetry about the diagonal,
        // 30 m of wall each way) and a square grid of rooms. Nothing of such
        // a plan tells one wall direction from the other in a way a turn and
        // a mirror image both carry along (docs/appraisal.md): the grid
        // direction nearer the drawing's x axis, so that turned by 90
        // degrees the walls along the drawing's x axis are the longitudinal
        // ones again, the one turn that moves the words.
        {"L of two equal wings", EqualWingsL(), EqualWingsL(), {0.0, 30.0, 0.0}},
        {"square grid of 3 x 3 rooms", SquareGrid(), SquareGrid(), {0.0, 30.0, 0.0}},
    };
    const double turns[3] = {0.0, 30.0, 90.0};
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) {
            const double axis = KiveltFun::GetPlanLongAxis(Turned(c.tower, turns[k]), Turned(c.building, turns[k]));
            EXPECT_GE(axis, 0.0) << c.plan << " turned " << turns[k];
            EXPECT_LT(axis, kPi) << c.plan << " turned " << turns[k];
            EXPECT_NEAR(DirGap(axis, c.expected[k] * kDeg), 0.0, 1e-9) << c.plan << " turned " << turns[k];
        }
    }
    // No wall of any length: the drawing's x axis.
    EXPECT_EQ(KiveltFun::GetPlanLongAxis({}, {}), 0.0);
    EXPECT_EQ(KiveltFun::GetPlanLongAxis({Wall(5, 5, 5, 5)}, {}), 0.0);
}

TEST(PlanLongAxis, AWallWithin45DegreesOfTheLongAxisIsLongitudinal) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double wall, axis;  // degrees
        int transverse;
    } cases[] = {
        {30, 30, 0},  {120, 30, 1}, {-150, 30, 0}, {74.9, 30, 0}, {75, 30, 1}, {-15, 30, 1},  {170, 30, 0},
        {-90, 90, 0}, {0, 90, 1},   {45, 0, 1},    {44.9, 0, 0},  {135, 0, 1}, {179.9, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KiveltFun::IsAcrossWall(c.wall * kDeg, c.axis * kDeg), c.transverse) << c.wall << " / " << c.axis;
        // The appraisal's direction class is the other way round: 1 longitudinal.
        EXPECT_EQ(KiveltFun::GetJDDirectionClass(c.wall * kDeg, c.axis * kDeg), 1 - c.transverse) << c.wall;
    }
    EXPECT_EQ(KiveltFun::IsAcrossWall(nan, 0.0), 0);
    EXPECT_EQ(KiveltFun::GetJDDirectionClass(nan, 0.0), 1);
}

// ---------------------------------------------------------------------------
// A whole appraisal run.

// The two-storey building of Rectangle() turned by `degrees`, every wall
// 240 mm, floors of 4 and 2 kN/m2, appraisal mode (parameter 1801).
std::string Model(double degrees) {
    const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    const double pts[6][2] = {{0, 0}, {6000, 0}, {12000, 0}, {12000, 6000}, {6000, 6000}, {0, 6000}};
    std::ostringstream o;
    o.precision(17);
    o << R"({"format": "masonry-building-model", "version": 1, "name": "long axis", "masonry": true,
 "parameters": {"1801": 1},
 "standardStoreys": [{"joints": [)";
    for (int i = 0; i < 6; ++i) {
        const double x = pts[i][0] * c - pts[i][1] * s, y = pts[i][0] * s + pts[i][1] * c;
        o << (i ? ", " : "") << "[" << std::round(x * 1e6) / 1e6 << ", " << std::round(y * 1e6) / 1e6 << "]";
    }
    o << R"(],
  "grids": [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 0], [1, 4]],
  "walls": [{"grid": 0, "thickness": 240}, {"grid": 1, "thickness": 240}, {"grid": 2, "thickness": 240},
            {"grid": 3, "thickness": 240}, {"grid": 4, "thickness": 240}, {"grid": 5, "thickness": 240},
            {"grid": 6, "thickness": 240}],
  "rooms": [{"joints": [0, 1, 4, 5], "dead": 4.0, "live": 2.0}, {"joints": [1, 2, 3, 4], "dead": 4.0, "live": 2.0}]}],
 "storeys": [{"standard": 0, "height": 3000}, {"standard": 0, "height": 3000}]})";
    return o.str();
}

using appraisalreport::Reading;

// A storey's appraisal report of the building turned by `degrees`, keyed as
// the building drawn along x has it.
Reading Read(const std::filesystem::path& file, double degrees) {
    const double c = std::cos(-degrees * kDeg), s = std::sin(-degrees * kDeg);
    return appraisalreport::Read(file, [c, s](double x, double y) { return std::make_pair(x * c - y * s, x * s + y * c); });
}

TEST(WallKindByLongAxis, ARectangleTurnedBy90Or30KeepsItsWordsAndItsAppraisal) {
    const double turns[] = {0.0, 90.0, 30.0};
    std::vector<Reading> storey1, storey2;
    for (double t : turns) {
        testsupport::TempDir dir;
        std::ofstream(dir / "building.json", std::ios::binary) << Model(t);
        const std::string run = testsupport::RunHost(dir.Path(), "CalcAll");
        ASSERT_NE(run.find("rc=0"), std::string::npos) << "turned " << t << "\n" << run;
        storey1.push_back(Read(dir / "QTDetailJD1.out", t));
        storey2.push_back(Read(dir / "QTDetailJD2.out", t));
    }

    // Drawn along x, by hand. The long wall (0,0)-(12000,0) is longitudinal
    // and bears the floors: sigma0 = 0.16 MPa per storey from it to the top,
    // 2 x 0.16 = 0.32 on storey 1; the cross wall (6000,0)-(6000,6000) is
    // transverse, bearing, without an opening: 2 x 0.10 = 0.20 (GB
    // 50023-2009 5.2.13).
    const Reading& drawn = storey1[0];
    ASSERT_EQ(drawn.walls.size(), 5u);
    const auto& longWall = drawn.walls.at("(0,0)-(12000,0)");
    const auto& crossWall = drawn.walls.at("(6000,0)-(6000,6000)");
    ASSERT_GE(longWall.size(), 2u);
    ASSERT_GE(crossWall.size(), 2u);
    EXPECT_EQ(longWall[0], L"纵墙");
    EXPECT_EQ(crossWall[0], L"横墙");
    EXPECT_NE(std::find(longWall.begin(), longWall.end(), L"ξ0计算用平均压应力σo 0.32"), longWall.end());
    EXPECT_NE(std::find(crossWall.begin(), crossWall.end(), L"ξ0计算用平均压应力σo 0.20"), crossWall.end());
    // The storey's net wall sections by direction, each junction counted
    // once (GB 50023-2009 5.2.13, docs/appraisal.md): the longitudinal
    // walls are the two long ones, 240 mm thick, each 12000 mm between its
    // end joints, half of each corner's 240 x 240 to each wall meeting
    // there, the junction with the cross wall kept by the long wall that
    // runs through it: 2 x 0.240 x 12.000 = 5.7600 m2; the transverse walls
    // the two end walls, 2 x 0.240 x 6.000, and the cross wall between the
    // long walls' inner faces, 0.240 x 5.760: 4.2624 m2. The two add up to
    // the plan's masonry, 12.24 x 6.24 - 2 x 5.76 x 5.76 = 10.0224 m2.
    // (Every wall taken to the outer faces of the walls at its ends, 5.8752
    // and 4.4928 were printed, the junctions counted twice.)
    const auto has = [&](const std::wstring& text) {
        return std::find(drawn.storey.begin(), drawn.storey.end(), text) != drawn.storey.end();
    };
    EXPECT_TRUE(has(L"     本层纵向1/2层高处墙总截面面积(M2) 5.7600"));
    EXPECT_TRUE(has(L"     本层横向1/2层高处墙总截面面积(M2) 4.2624"));

    // Turned, the same words and numbers, wall by wall and storey by storey.
    for (size_t k = 1; k < 3; ++k) {
        SCOPED_TRACE("turned by " + std::to_string(static_cast<int>(turns[k])) + " degrees");
        for (const auto* storeys : {&storey1, &storey2}) {
            const Reading& a = (*storeys)[0];
            const Reading& b = (*storeys)[k];
            ASSERT_EQ(a.storey.size(), 12u);  // six lines each way
            EXPECT_EQ(a.storey, b.storey);
            ASSERT_EQ(a.walls.size(), b.walls.size());
            for (const auto& [key, values] : a.walls) {
                const auto it = b.walls.find(key);
                ASSERT_NE(it, b.walls.end()) << key;
                EXPECT_EQ(values, it->second) << key;
            }
        }
    }
}

}  // namespace
