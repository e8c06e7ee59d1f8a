// The overturning moment handed to the top frame storey (GB 50011-2010
// 7.2.5) does not depend on which way the walls' grids were drawn: along
// each line of lateral resistance the joints take the moment as a rigid
// section of their effective areas, each at its joint's own point (its
// column's centre), whatever the walls meeting there.
//
//   CrossedLine  one frame storey 4000 mm high under two brick storeys of
//                3000 mm; joints at x = 0, 6000, 12000 and y = 0, 5000,
//                10000; 400 x 400 C30 columns at all nine (the one at
//                (12000, 5000) stands 100 east of its joint), 250 x 500
//                beams on every grid. 200 mm C30 walls:
//                  on x = 6000, (6000, 0)-(6000, 5000) with a door 2000 wide
//                    at 2000 .. 4000 and (6000, 5000)-(6000, 10000) with one
//                    at 6000 .. 8000: three piers, 0 .. 2000 on (6000, 0),
//                    4000 .. 6000 across (6000, 5000), 8000 .. 10000 on
//                    (6000, 10000);
//                  on y = 5000, (6000, 5000)-(12000, 5000), solid: it meets
//                    the Y wall at its middle joint, and reaches the
//                    column's centre at its other end;
//                  on y = 10000, (0, 10000)-(6000, 10000) with a door 3000
//                    wide at x = 1000 .. 4000: it meets the Y wall at its
//                    end joint, with a pier 4000 .. 6000.
//
// Drawn as above, with the Y wall's grids drawn from their other ends (the
// door's offset o from the first joint becomes L - o - w), with the X walls'
// grids so drawn, with all of them, and each with the X walls drawn before
// the Y wall: every joint takes the same force in each of load cases 3 to
// 6.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtTower.h>
#include <ruvSPara/standin.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../model/test_project_fixture.h"
#include "OverturningCases.h"

namespace {

using overturningtest::Case;
using overturningtest::kCases;

struct Drawing {
    const char* name;
    bool reverseYWall;
    bool reverseXWalls;
    bool xWallsFirst;
};

const Drawing kDrawings[] = {
    {"as drawn", false, false, false},
    {"Y wall's grids reversed", true, false, false},
    {"X walls' grids reversed", false, true, false},
    {"every wall's grid reversed", true, true, false},
    {"X walls first", false, false, true},
    {"X walls first, Y wall's grids reversed", true, false, true},
    {"X walls first, X walls' grids reversed", false, true, true},
};

// A line of lateral resistance: its three joints (the fixed coordinate and
// the three along it), where the section takes them along the line (the
// column's centre), and, by hand, the share of the line's moment each joint
// takes per mm of lever, c = A d / sum(A d^2) (1/mm), so that joint i takes
// F_i = M_line c_i.
struct Line {
    bool alongY;
    double at;
    double along[3];
    double lever[3];
    double c[3];
};

// The joint areas (mm2, times the modulus ratio, which cancels on a line):
// a column 160000; a pier on a joint its whole area, 2000 x 200 = 400000
// (the middle pier 1000 + 1000 across its joint); the solid X wall, from
// the Y wall's centre line to the foot of the column's centre, 6100 long,
// half its 6100 x 200 at each end, 610000; the door's other pier 1000 x 200
// on (0, 10000).
//   (6000, 0)     160000 + 400000                   =  560000
//   (6000, 5000)  160000 + 400000 + 610000          = 1170000
//   (6000, 10000) 160000 + 400000 + 400000          =  960000
//   (12000, 5000) 160000 + 610000 = 770000, at (12100, 5000);
//   (0, 10000) 160000 + 200000 = 360000; the other joints 160000.
// In units of 10000 mm2 the line x = 6000 holds 56, 117, 96 at y = 0, 5000,
// 10000: yc = (117 x 5000 + 96 x 10000) / 269 = 5743.494, d = -1545000 /
// 269, -200000 / 269, 1145000 / 269, I = sum(A d^2) = 9.822e11 / 269
// (x 10000): c = -721 / 8185000, -39 / 1637000, 229 / 2046250. With the
// points of (6000, 5000) and (6000, 10000) swapped, as the Y wall's reversed
// grids gave, (6000, 5000) took +1.13e-4 instead of -2.38e-5 per mm.
// The other lines likewise:
//   x = 0      16, 16, 36:  yc = 110000 / 17: c = -11 / 122500, -1 / 49000, 27 / 245000
//   x = 12000  16, 77, 16:  yc = 5000:        c = -1 / 10000, 0, 1 / 10000
//   y = 0      16, 56, 16:  xc = 6000:        c = -1 / 12000, 0, 1 / 12000
//   y = 5000   16, 117, 77 at x = 0, 6000, 12100: xc = 163370 / 21 =
//              7779.524, d = -163370 / 21, -37370 / 21, 90730 / 21,
//              I = 5.82994010e10 / 21: c = -65348 / 1457485025,
//              -437229 / 5829940100, 698621 / 5829940100
//   y = 10000  36, 96, 16:  xc = 192000 / 37: c = -1 / 9500, 1 / 22800, 7 / 114000
const Line kLines[] = {
    {true, 0.0, {0.0, 5000.0, 10000.0}, {0.0, 5000.0, 10000.0}, {-11.0 / 122500.0, -1.0 / 49000.0, 27.0 / 245000.0}},
    {true, 6000.0, {0.0, 5000.0, 10000.0}, {0.0, 5000.0, 10000.0}, {-721.0 / 8185000.0, -39.0 / 1637000.0, 229.0 / 2046250.0}},
    {true, 12000.0, {0.0, 5000.0, 10000.0}, {0.0, 5000.0, 10000.0}, {-1.0 / 10000.0, 0.0, 1.0 / 10000.0}},
    {false, 0.0, {0.0, 6000.0, 12000.0}, {0.0, 6000.0, 12000.0}, {-1.0 / 12000.0, 0.0, 1.0 / 12000.0}},
    {false, 5000.0, {0.0, 6000.0, 12000.0}, {0.0, 6000.0, 12100.0},
     {-65348.0 / 1457485025.0, -437229.0 / 5829940100.0, 698621.0 / 5829940100.0}},
    {false, 10000.0, {0.0, 6000.0, 12000.0}, {0.0, 6000.0, 12000.0}, {-1.0 / 9500.0, 1.0 / 22800.0, 7.0 / 114000.0}},
};

using Point = std::pair<long, long>;

class CrossedLine : public projecttest::ProjectHost {
protected:
    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The building, its walls' grids drawn as `d` says; the walls go in
    // first, so that the beams on their grids follow their direction.
    void Build(const Drawing& d) {
        GoxData::ModelBuilder b(L"crossed line");
        int j[3][3];
        auto joints = [&] {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) j[r][c] = b.Joint(6000.0 * c, 5000.0 * r);
        };
        joints();
        // A concrete wall from p to q of length L with a door of width w at
        // o from p, or drawn from q with the door at L - o - w.
        auto wall = [&](int p, int q, double L, double o, double w, bool reverse) {
            if (reverse)
                std::swap(p, q);
            auto ref = b.Wall(p, q, 200);
            ref.Concrete(30);
            if (w > 0.0)
                ref.Door(reverse ? L - o - w : o, w, 3000.0);
        };
        auto yWall = [&] {
            wall(j[0][1], j[1][1], 5000.0, 2000.0, 2000.0, d.reverseYWall);
            wall(j[1][1], j[2][1], 5000.0, 1000.0, 2000.0, d.reverseYWall);
        };
        auto xWalls = [&] {
            wall(j[1][1], j[1][2], 6000.0, 0.0, 0.0, d.reverseXWalls);
            wall(j[2][0], j[2][1], 6000.0, 1000.0, 3000.0, d.reverseXWalls);
        };
        if (d.xWallsFirst)
            xWalls();
        yWall();
        if (!d.xWallsFirst)
            xWalls();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto column = b.Column(j[r][c], 400, 400);
                column.Concrete(30);
                if (r == 1 && c == 2)
                    column.Offset(100.0, 0.0);
            }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) b.Beam(j[r][c], j[r][c + 1], 250, 500).Concrete(30);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) b.Beam(j[r][c], j[r + 1][c], 250, 500).Concrete(30);
        b.StoreyConcreteGrades(30, 30, 30);

        const int upper = b.StandardStorey(L"brick");
        joints();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) b.Wall(j[r][c], j[r][c + 1], 240);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) b.Wall(j[r][c], j[r + 1][c], 240);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) b.Room({j[r][c], j[r][c + 1], j[r + 1][c + 1], j[r + 1][c]}, 5.0, 2.0);
        b.Storey(0, 4000.0, 0.0);
        b.Storey(upper, 3000.0);
        b.Storey(upper, 3000.0);
        b.Param(101, 10112);  // bottom frame
        b.Param(1110, 1);     // of one storey
        b.Param(302, 30202);  // intensity 7 (0.10 g)
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        ASSERT_EQ(Global().GetFloorNum(), 3);
        Global().CalcWallStiffness();
        // Wind after the 2012 code, roughness B, w0 = 0.5, no vibration.
        ruvspara::Set(221, 22102);
        ruvspara::Set(201, 20102);
        ruvspara::Set(202, 0.5f);
        Global().GetProject().GetWindPara()->m_nSwitch206 = 0;
        // M = 100 x 3000 + 150 x 6000 = 1.2e6 kN mm.
        Floor(1).SetSeismForceShear(0, 100.0, 250.0);
        Floor(2).SetSeismForceShear(0, 150.0, 150.0);
    }
};

// Each drawing: along every line the joints take the line's moment
// M_line = sum(F u) as the hand shares c give it, the lines' moments add up
// to the case's moment, the forces sum to 0, and each joint (found by its
// own point) takes what it takes as drawn.
TEST_F(CrossedLine, TheJointForcesDoNotDependOnTheWallsDrawingDirection) {
    std::map<Point, std::vector<double>> asDrawn;
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(Build(d));
        qtTower& t = *Global().GetTower(0);
        t.CalcOverturnM();
        ASSERT_NEAR(t.GetSeismOverturnM(), 1.2e6, 1e-6);

        const std::vector<qtNode*>& joints = t.GetNodePtrVec();
        ASSERT_EQ(joints.size(), 9u);
        ASSERT_EQ(t.GetOutline().GetSize(), 9);
        std::map<Point, size_t> at;
        for (size_t i = 0; i < joints.size(); ++i) {
            const gePoint2d p = joints[i]->GetJointPt();
            at[{std::lround(p.x), std::lround(p.y)}] = i;
            // The section takes the joint at its own point.
            EXPECT_NEAR(t.GetOutline()[static_cast<int>(i)].DistanceTo(joints[i]->GetPoint()), 0.0, 1e-9) << i;
        }
        ASSERT_EQ(at.size(), 9u);

        std::map<Point, std::vector<double>> forces;
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "case " << c.loadCase);
            const std::vector<double>& F = (t.*c.list)();
            ASSERT_EQ(F.size(), joints.size());
            const double M = (t.*c.moment)();
            ASSERT_GT(M, 0.0);
            double sum = 0.0, sumLines = 0.0;
            for (const Line& line : kLines) {
                if (line.alongY != c.alongY)
                    continue;
                SCOPED_TRACE(testing::Message() << (line.alongY ? "x = " : "y = ") << line.at);
                size_t k[3];
                double Mline = 0.0;
                for (int n = 0; n < 3; ++n) {
                    const Point p = line.alongY ? Point{std::lround(line.at), std::lround(line.along[n])}
                                                : Point{std::lround(line.along[n]), std::lround(line.at)};
                    ASSERT_EQ(at.count(p), 1u);
                    k[n] = at[p];
                    Mline += F[k[n]] * line.lever[n];
                }
                EXPECT_GT(Mline, 0.0);
                for (int n = 0; n < 3; ++n) {
                    EXPECT_NEAR(F[k[n]], Mline * line.c[n], 1e-9 * M) << n;
                    sum += F[k[n]];
                    const Point p{std::lround(joints[k[n]]->GetJointPt().x), std::lround(joints[k[n]]->GetJointPt().y)};
                    forces[p].push_back(F[k[n]]);
                }
                sumLines += Mline;
            }
            EXPECT_NEAR(sum, 0.0, 1e-9 * M);
            EXPECT_NEAR(sumLines, M, 1e-9 * M);
        }
        if (asDrawn.empty()) {
            asDrawn = forces;
        } else {
            for (const auto& [p, f] : forces) {
                SCOPED_TRACE(testing::Message() << "(" << p.first << ", " << p.second << ")");
                ASSERT_EQ(f.size(), asDrawn[p].size());
                for (size_t n = 0; n < f.size(); ++n)
                    EXPECT_NEAR(f[n], asDrawn[p][n], 1e-9 * std::fabs(asDrawn[p][n]) + 1e-9) << n;
            }
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
