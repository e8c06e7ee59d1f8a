// Rooms split to their edges by the 45-degree rule, and their outlines
// along arc grids.
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class GoxRooms : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }

    // The areas of room r of standard storey n of the installed model, in m^2.
    static std::vector<double> Areas(int r, int n = 0)
    {
        const auto& s = GoxData::CurrentModel()->standardStoreys[static_cast<size_t>(n)];
        std::vector<double> a = GoxData::RoomEdgeAreas(s, s.rooms[static_cast<size_t>(r)]);
        for (double& v : a) v /= 1.0e6;
        return a;
    }

    // The shares of room r of standard storey 0, in m^2.
    static std::vector<GoxData::RoomEdgeShare> Shares(int r)
    {
        const auto& s = GoxData::CurrentModel()->standardStoreys[0];
        std::vector<GoxData::RoomEdgeShare> a = GoxData::RoomEdgeShares(s, s.rooms[static_cast<size_t>(r)]);
        for (auto& v : a) v.area /= 1.0e6, v.atJoint1 /= 1.0e6, v.atJoint2 /= 1.0e6;
        return a;
    }

    // The load shapes of room r of standard storey 0, in mm and mm^2.
    static std::vector<GoxData::RoomEdgeProfile> Profiles(int r)
    {
        const auto& s = GoxData::CurrentModel()->standardStoreys[0];
        return GoxData::RoomEdgeProfiles(s, s.rooms[static_cast<size_t>(r)]);
    }
};

TEST_F(GoxRooms, RectangleGivesTrapezoidsToTheLongEdgesAndTrianglesToTheShortOnes)
{
    // 6 m x 4 m with its south edge split at x = 2000 by a joint: the
    // trapezoid of the south edge is cut square to the edge there. The
    // second standard storey has the same room drawn clockwise.
    GoxData::ModelBuilder b;
    for (int n = 0; n < 2; ++n) {
        if (n == 1) b.StandardStorey();
        const int a = b.Joint(0, 0), m = b.Joint(2000, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000), e = b.Joint(0, 4000);
        if (n == 0) b.Room({a, c, d, e}, 5.0, 2.0);
        if (n == 1) b.Room({a, e, d, c}, 5.0, 2.0);
        b.Grid(a, m);
        b.Grid(m, c);
        b.Grid(c, d);
        b.Grid(d, e);
        b.Grid(e, a);
    }
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    // Edges: a-m, m-c, c-d, d-e, e-a. South trapezoid 8 m2: the part under
    // x 0..2000 is a triangle 2 x 2 / 2 = 2 m2 plus nothing else, the rest 6.
    const std::vector<double> ccw = Areas(0);
    ASSERT_EQ(ccw.size(), 5u);
    EXPECT_NEAR(ccw[0], 2.0, 1e-9);
    EXPECT_NEAR(ccw[1], 6.0, 1e-9);
    EXPECT_NEAR(ccw[2], 4.0, 1e-9);
    EXPECT_NEAR(ccw[3], 8.0, 1e-9);
    EXPECT_NEAR(ccw[4], 4.0, 1e-9);
    // Clockwise: edges a-e, e-d, d-c, c-m, m-a.
    const std::vector<double> cw = Areas(0, 1);
    ASSERT_EQ(cw.size(), 5u);
    EXPECT_NEAR(cw[0], 4.0, 1e-9);
    EXPECT_NEAR(cw[1], 8.0, 1e-9);
    EXPECT_NEAR(cw[2], 4.0, 1e-9);
    EXPECT_NEAR(cw[3], 6.0, 1e-9);
    EXPECT_NEAR(cw[4], 2.0, 1e-9);
}

TEST_F(GoxRooms, RoomWithAReEntrantCornerSumsToItsArea)
{
    // An L of 6 x 6 m less its north-east 3 x 3 m: 27 m2, symmetric about
    // the diagonal, so its mirrored edges carry the same areas.
    GoxData::ModelBuilder b;
    const int p0 = b.Joint(0, 0), p1 = b.Joint(6000, 0), p2 = b.Joint(6000, 3000), p3 = b.Joint(3000, 3000),
              p4 = b.Joint(3000, 6000), p5 = b.Joint(0, 6000);
    const std::vector<int> ring{p0, p1, p2, p3, p4, p5};
    for (size_t i = 0; i < ring.size(); ++i) b.Grid(ring[i], ring[(i + 1) % ring.size()]);
    b.Room(ring, 4.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    const std::vector<double> a = Areas(0);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0), 27.0, 1e-9);
    EXPECT_NEAR(a[0], a[5], 1e-9);  // south and west
    EXPECT_NEAR(a[1], a[4], 1e-9);  // the two short outer edges
    EXPECT_NEAR(a[2], a[3], 1e-9);  // the two edges of the re-entrant corner
    for (double v : a) EXPECT_GT(v, 0.5);
}

// Builds a room on a ring of points (mm) with a grid between each pair of
// neighbours, the grids drawn in the room's direction.
int RingRoom(GoxData::ModelBuilder& b, const std::vector<std::pair<double, double>>& pts, double dead = 1.0)
{
    std::vector<int> ring;
    for (const auto& [x, y] : pts) ring.push_back(b.Joint(x, y));
    for (size_t i = 0; i < ring.size(); ++i) b.Grid(ring[i], ring[(i + 1) % ring.size()]);
    return b.Room(ring, dead, 0.5 * dead);
}

TEST_F(GoxRooms, LRoomIsSplitByItsStraightSkeleton)
{
    // The L (0,0) (8,0) (8,2) (4,2) (4,8) (0,8) m, worked by hand. The lines
    // move in at unit speed:
    //   t = 1: the arm under y = 2 is 2 m deep. E1's ends (8-t, t) and
    //     (8-t, 2-t) meet at (7,1); the re-entrant corner (4,2) runs down its
    //     valley (4-t, 2-t) to (3,1) on the line of S (y = t). N1, whose ends
    //     move in step (its length stays 4), lies on S's line from (3,1) to
    //     (7,1): the ridge y = 1 closes the arm. N1's face is the
    //     parallelogram (8,2) (4,2) (3,1) (7,1): base 4, height 1, 4.00 m2.
    //   t = 2: what is left is the ring S, E2, N2, W: the corner S-E2 moves
    //     (3-s, 1+s) from (3,1) and meets W-S (t,t) at (2,2); E2-N2 (4-t, 8-t)
    //     meets N2-W (t, 8-t) at (2,6); the ridge x = 2 from (2,2) to (2,6)
    //     ends it. E2's face is (3,1) (4,2) (4,8) (2,6) (2,2): by the shoelace
    //     (2 + 24 + 8 - 8 - 4) / 2 = 11.00 m2.
    //   The others: S (0,0) (8,0) (7,1) (3,1) (2,2) 8, E1 the triangle (8,0)
    //   (8,2) (7,1) 1, N2 the triangle (4,8) (0,8) (2,6) 4, W the trapezoid
    //   (0,8) (0,0) (2,2) (2,6) 12: 8 + 1 + 4 + 11 + 4 + 12 = 40 = 16 + 24.
    // End shares (a simply supported member along the edge; the part of the
    // face beyond an end of the edge is taken at that end):
    //   N1, from (8,2) to (4,2), s = 8 - x: beyond s = 4 the triangle (4,2)
    //     (3,1) (4,1), 0.5, lever 4; between, the rectangle x 4..7 (3, lever
    //     2.5) and the triangle (7,1) (8,2) (7,2) (0.5, lever 2/3). Moment
    //     2 + 7.5 + 1/3 = 59/6; at (4,2) 59/24 = 2.4583, at (8,2) 37/24.
    //   E2, from (4,2) to (4,8), s = y - 2: before s = 0 the triangle (2,2)
    //     (3,1) (4,2), 1, lever 0; the rectangle x 2..4, y 2..6 (8, lever 2)
    //     and the triangle (2,6) (4,6) (4,8) (2, lever 14/3). Moment 76/3;
    //     at (4,8) 38/9 = 4.2222, at (4,2) 61/9.
    //   S, from (0,0): pieces x 0..2 (2, lever 4/3), x 2..3 (1.5, moment
    //     11/3), x 3..7 (4, lever 5), x 7..8 (0.5, moment 11/3): moment 30;
    //     at (8,0) 3.75, at (0,0) 4.25.
    GoxData::ModelBuilder b;
    RingRoom(b, {{0, 0}, {8000, 0}, {8000, 2000}, {4000, 2000}, {4000, 8000}, {0, 8000}});
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    struct Expect {
        const char* edge;
        double area, atJoint1, atJoint2;
    };
    const Expect want[] = {
        {"S", 8.0, 4.25, 3.75},       {"E1", 1.0, 0.5, 0.5}, {"N1", 4.0, 37.0 / 24.0, 59.0 / 24.0},
        {"E2", 11.0, 61.0 / 9.0, 38.0 / 9.0}, {"N2", 4.0, 2.0, 2.0}, {"W", 12.0, 6.0, 6.0},
    };
    const std::vector<GoxData::RoomEdgeShare> got = Shares(0);
    ASSERT_EQ(got.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(got[k].area, want[k].area, 1e-9) << want[k].edge;
        EXPECT_NEAR(got[k].atJoint1, want[k].atJoint1, 1e-9) << want[k].edge;
        EXPECT_NEAR(got[k].atJoint2, want[k].atJoint2, 1e-9) << want[k].edge;
    }
}

TEST_F(GoxRooms, TRoomAndItsMirrorImage)
{
    // A T: the stem x 3..6, y 0..4 m under the bar x 0..9, y 4..6 (30 m2).
    //   t = 1: the bar (2 m deep) closes: the ends E2, W2 shrink to (8,5) and
    //     (1,5); the re-entrant corners (6,4) and (3,4) run up their valleys
    //     to (5,5) and (4,5) on N's line (y = 6 - t). B1 and B2 keep their
    //     length 3 and lie on the ridge y = 5: parallelograms of 3 m2; E2, W2
    //     triangles of 1 m2.
    //   t = 1.5: the stem (3 m wide, left as x 4..5 at t = 1) closes: S is the
    //     triangle (3,0) (6,0) (4.5,1.5), 2.25; N's ends of the stem (5,5) and
    //     (4,5) meet at (4.5,4.5). N: the band y 5..6 ((9 + 7) / 2 = 8) and
    //     the triangle (4,5) (4.5,4.5) (5,5) (0.25): 8.25. E1 is (6,0) (6,4)
    //     (5,5) (4.5,4.5) (4.5,1.5): (24 + 10 + 0 - 13.5 - 9) / 2 = 5.75, and
    //     so is W1. 8.25 + 2 + 6 + 11.5 + 2.25 = 30.
    //   E1's shares, s = y from (6,0): beyond s = 4 the part (6,4) (5,5)
    //     (4.5,4.5) (4.5,4), 0.875, lever 4; the rectangle x 4.5..6, y 1.5..4
    //     (3.75, lever 2.75) and the triangle (6,0) (6,1.5) (4.5,1.5) (1.125,
    //     lever 1): moment 14.9375, at (6,4) 3.734375, at (6,0) 2.015625.
    GoxData::ModelBuilder b;
    const std::vector<std::pair<double, double>> t{{3000, 0}, {6000, 0}, {6000, 4000}, {9000, 4000}, {9000, 6000}, {0, 6000}, {0, 4000}, {3000, 4000}};
    RingRoom(b, t);
    b.StandardStorey();
    std::vector<std::pair<double, double>> mirrored;  // about x = 4.5 m, drawn clockwise
    for (const auto& [x, y] : t) mirrored.emplace_back(9000.0 - x, y);
    RingRoom(b, mirrored);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    const double want[] = {2.25, 5.75, 3.0, 1.0, 8.25, 1.0, 3.0, 5.75};  // S E1 B1 E2 N W2 B2 W1
    for (int n = 0; n < 2; ++n) {
        const std::vector<double> a = Areas(0, n);
        ASSERT_EQ(a.size(), 8u);
        for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(a[k], want[k], 1e-9) << "storey " << n << " edge " << k;
    }
    const std::vector<GoxData::RoomEdgeShare> e = Shares(0);
    EXPECT_NEAR(e[1].atJoint1, 2.015625, 1e-9);
    EXPECT_NEAR(e[1].atJoint2, 3.734375, 1e-9);
    EXPECT_NEAR(e[4].atJoint1, e[4].atJoint2, 1e-9);  // N is symmetric
}

TEST_F(GoxRooms, RandomRoomsAreSplitWholeAndConvexOnesByTheNearestLine)
{
    // Star-shaped rooms of 5 to 12 corners (re-entrant corners where the
    // radius drops), and convex ones on an ellipse, at a fixed seed. Every
    // split sums to the room's area with no negative share; on a convex room
    // the face of an edge is where its line is the nearest, which the test
    // cuts out of the room by the bisectors directly.
    unsigned seed = 20261212u;
    auto rnd = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    const double twoPi = 2.0 * kPi;
    // Shapes where several events fall at one instant: a U whose tips lie on
    // one line, a cross, an H, stairs, a comb, and a room whose south wall
    // line of three grids passes a notch.
    const std::vector<std::vector<std::pair<double, double>>> awkward = {
        {{0, 0}, {9000, 0}, {9000, 6000}, {6000, 6000}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}},
        {{2000, 0}, {4000, 0}, {4000, 2000}, {6000, 2000}, {6000, 4000}, {4000, 4000}, {4000, 6000}, {2000, 6000}, {2000, 4000}, {0, 4000}, {0, 2000}, {2000, 2000}},
        {{0, 0}, {2000, 0}, {2000, 2000}, {4000, 2000}, {4000, 0}, {6000, 0}, {6000, 6000}, {4000, 6000}, {4000, 4000}, {2000, 4000}, {2000, 6000}, {0, 6000}},
        {{0, 0}, {6000, 0}, {6000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}, {2000, 6000}, {0, 6000}},
        {{0, 0}, {7000, 0}, {7000, 5000}, {6000, 5000}, {6000, 2000}, {5000, 2000}, {5000, 5000}, {4000, 5000}, {4000, 2000}, {3000, 2000}, {3000, 5000}, {0, 5000}},
        {{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}, {9000, 4000}, {5000, 4000}, {5000, 2500}, {4000, 2500}, {4000, 4000}, {0, 4000}},
    };
    for (const auto& pts : awkward) {
        GoxData::ModelBuilder b;
        RingRoom(b, pts);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        double area = 0.0, sum = 0.0;
        for (size_t i = 0; i < pts.size(); ++i) {
            area += 0.5 * (pts[i].first * pts[(i + 1) % pts.size()].second - pts[(i + 1) % pts.size()].first * pts[i].second);
        }
        for (const auto& e : Shares(0)) {
            EXPECT_GE(e.atJoint1, -1e-9) << pts.size() << " corners";
            EXPECT_GE(e.atJoint2, -1e-9) << pts.size() << " corners";
            sum += e.area;
        }
        EXPECT_NEAR(sum, area / 1.0e6, 1e-9) << pts.size() << " corners";
    }
    for (int trial = 0; trial < 60; ++trial) {
        const bool convex = trial % 3 == 0;
        const int n = 5 + static_cast<int>(rnd() * 8.0);
        std::vector<std::pair<double, double>> pts;
        const double ox = 1.0e6 * rnd(), oy = -1.0e6 * rnd();  // far from the origin
        for (int i = 0; i < n; ++i) {
            // Each corner in its own sector of the circle, so that the room
            // is star-shaped about its centre.
            const double a = twoPi * (i + 0.8 * rnd()) / n;
            const double r = convex ? 1.0 : 0.35 + 0.65 * rnd();
            pts.emplace_back(std::round(ox + 6000.0 * r * std::cos(a)), std::round(oy + 4000.0 * r * std::sin(a)));
        }
        GoxData::ModelBuilder b;
        RingRoom(b, pts);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << "trial " << trial << ": " << error;
        double area = 0.0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& [x1, y1] = pts[i];
            const auto& [x2, y2] = pts[(i + 1) % pts.size()];
            area += 0.5 * ((x1 - ox) * (y2 - oy) - (x2 - ox) * (y1 - oy));
        }
        const std::vector<GoxData::RoomEdgeShare> sh = Shares(0);
        double sum = 0.0;
        for (const auto& e : sh) {
            EXPECT_GE(e.area, -1e-9) << "trial " << trial;
            EXPECT_GE(e.atJoint1, -1e-9) << "trial " << trial;
            EXPECT_GE(e.atJoint2, -1e-9) << "trial " << trial;
            EXPECT_NEAR(e.atJoint1 + e.atJoint2, e.area, 1e-9) << "trial " << trial;
            sum += e.area;
        }
        EXPECT_NEAR(sum, area / 1.0e6, 1e-9 * std::max(1.0, area / 1.0e6)) << "trial " << trial;
        if (!convex) continue;
        // Nearest line: the room cut by (n_i - n_j) . x <= c_i - c_j for every
        // other line j (distances d_k(x) = n_k . x - c_k, inward normals).
        using Pt = std::pair<double, double>;
        std::vector<Pt> ring;
        for (const auto& [x, y] : pts) ring.emplace_back((x - ox) / 1000.0, (y - oy) / 1000.0);
        std::vector<std::array<double, 3>> lines;  // nx, ny, c
        for (size_t i = 0; i < ring.size(); ++i) {
            const Pt a = ring[i], c = ring[(i + 1) % ring.size()];
            const double l = std::hypot(c.first - a.first, c.second - a.second);
            const double nx = -(c.second - a.second) / l, ny = (c.first - a.first) / l;
            lines.push_back({nx, ny, nx * a.first + ny * a.second});
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            std::vector<Pt> region = ring;
            for (size_t j = 0; j < lines.size() && region.size() >= 3; ++j) {
                if (j == i) continue;
                const double nx = lines[i][0] - lines[j][0], ny = lines[i][1] - lines[j][1], c = lines[i][2] - lines[j][2];
                std::vector<Pt> next;
                for (size_t k = 0; k < region.size(); ++k) {
                    const Pt p = region[k], q = region[(k + 1) % region.size()];
                    const double dp = nx * p.first + ny * p.second - c, dq = nx * q.first + ny * q.second - c;
                    if (dp <= 0.0) next.push_back(p);
                    if ((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0)) {
                        const double f = dp / (dp - dq);
                        next.emplace_back(p.first + f * (q.first - p.first), p.second + f * (q.second - p.second));
                    }
                }
                region = next;
            }
            double ra = 0.0;
            for (size_t k = 0; k < region.size() && region.size() >= 3; ++k) {
                const Pt p = region[k], q = region[(k + 1) % region.size()];
                ra += 0.5 * (p.first * q.second - q.first * p.second);
            }
            EXPECT_NEAR(sh[i].area, ra, 1e-7) << "trial " << trial << " edge " << i;
        }
    }
}

TEST_F(GoxRooms, EdgeProfilesFollowTheFacesWorkedByHand)
{
    // Depth of each face square to its edge, s from the grid's first joint.
    // The 6 x 4 m rectangle: the long edges' faces are trapezoids (the 45
    // degree hips meet the ridge y = 2 at x = 2 and 4), rising 0 -> 2 m over
    // s 0..2, flat to 4, falling to 0 at 6; the short edges' are triangles
    // 0 -> 2 -> 0 over 0..4. A joint m at x = 3 m splits the front line
    // square to it: a-m rises to 2 at s = 2 and stays flat to 3; m-b is flat
    // to s = 1 (x = 4) and falls to 0 at 3. A grid drawn from its far end
    // reads its shape mirrored: m->a gives m-b's shape, b->m a-m's.
    // The L (0,0) (8,0) (8,2) (4,2) (4,8) (0,8) m has the faces worked in
    // LRoomIsSplitByItsStraightSkeleton:
    //   S (0,0) (8,0) (7,1) (3,1) (2,2): depth x up to x = 2, 4 - x down to
    //     1 at x = 3, 1 to x = 7, 8 - x to 0 (2 + 1.5 + 4 + 0.5 = 8 m2).
    //   E1 the triangle (8,0) (8,2) (7,1): 0 -> 1 -> 0 over 0..2.
    //   N1 (8,2) (4,2) (3,1) (7,1), s = 8 - x: 0 -> 1 over s 0..1, flat 1
    //     to s = 4; beyond (4,2), the triangle (4,2) (3,1) (4,1), 0.5 m2.
    //   E2 (3,1) (4,2) (4,8) (2,6) (2,2), s = y - 2: 2 from s = 0 to 4,
    //     falling to 0 at 6; before (4,2), the triangle (2,2) (3,1) (4,2),
    //     1 m2 (base 2, height 1). Drawn from (4,8), mirrored: the 1 m2 at
    //     its second joint. The L drawn clockwise keeps every shape, each
    //     still read from its grid's first joint.
    //   N2 the triangle (4,8) (0,8) (2,6), W the trapezoid (0,8) (0,0) (2,2)
    //     (2,6): 0 -> 2 -> 2 -> 0 at s 0, 2, 6, 8.
    using Piece = GoxData::RoomEdgeProfile::Piece;
    struct Want {
        std::vector<Piece> pieces;
        double beyond1 = 0.0, beyond2 = 0.0;
    };
    const Want trap6{{{0, 2000, 0, 2000}, {2000, 4000, 2000, 2000}, {4000, 6000, 2000, 0}}};
    const Want tri4{{{0, 2000, 0, 2000}, {2000, 4000, 2000, 0}}};
    const Want rise3{{{0, 2000, 0, 2000}, {2000, 3000, 2000, 2000}}};
    const Want fall3{{{0, 1000, 2000, 2000}, {1000, 3000, 2000, 0}}};
    const Want lS{{{0, 2000, 0, 2000}, {2000, 3000, 2000, 1000}, {3000, 7000, 1000, 1000}, {7000, 8000, 1000, 0}}};
    const Want lE1{{{0, 1000, 0, 1000}, {1000, 2000, 1000, 0}}};
    const Want lN1{{{0, 1000, 0, 1000}, {1000, 4000, 1000, 1000}}, 0.0, 0.5e6};
    const Want lE2{{{0, 4000, 2000, 2000}, {4000, 6000, 2000, 0}}, 1.0e6, 0.0};
    const Want lE2back{{{0, 2000, 0, 2000}, {2000, 6000, 2000, 2000}}, 0.0, 1.0e6};
    const Want lW{{{0, 2000, 0, 2000}, {2000, 6000, 2000, 2000}, {6000, 8000, 2000, 0}}};
    const std::vector<std::pair<double, double>> box{{0, 0}, {3000, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};  // a m b c d
    const std::vector<std::pair<double, double>> ell{{0, 0}, {8000, 0}, {8000, 2000}, {4000, 2000}, {4000, 8000}, {0, 8000}};
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> pts;
        std::vector<std::pair<int, int>> grids;  // joint1, joint2 as drawn
        std::vector<int> corners;
        std::vector<Want> want;  // per edge, in the room's order
    };
    const Case cases[] = {
        {"rectangle", {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {0, 1, 2, 3}, {trap6, tri4, trap6, tri4}},
        {"front split at m", box, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {0, 2, 3, 4}, {rise3, fall3, tri4, trap6, tri4}},
        {"front grid drawn m->a", box, {{1, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {0, 2, 3, 4}, {fall3, fall3, tri4, trap6, tri4}},
        {"room drawn clockwise", box, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {0, 4, 3, 2}, {tri4, trap6, tri4, fall3, rise3}},
        {"L", ell, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}, {0, 1, 2, 3, 4, 5}, {lS, lE1, lN1, lE2, tri4, lW}},
        {"L, E2 drawn from (4,8)", ell, {{0, 1}, {1, 2}, {2, 3}, {4, 3}, {4, 5}, {5, 0}}, {0, 1, 2, 3, 4, 5}, {lS, lE1, lN1, lE2back, tri4, lW}},
        {"L drawn clockwise", ell, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}, {0, 5, 4, 3, 2, 1}, {lW, tri4, lE2, lN1, lE1, lS}},
    };
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        std::vector<int> j;
        for (const auto& [x, y] : c.pts) j.push_back(b.Joint(x, y));
        for (const auto& [j1, j2] : c.grids) b.Grid(j[static_cast<size_t>(j1)], j[static_cast<size_t>(j2)]);
        std::vector<int> corners;
        for (int k : c.corners) corners.push_back(j[static_cast<size_t>(k)]);
        b.Room(corners, 4.0, 2.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << c.what << ": " << error;
        const std::vector<GoxData::RoomEdgeProfile> got = Profiles(0);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            const Want& w = c.want[k];
            EXPECT_NEAR(got[k].beyondJoint1, w.beyond1, 1e-3) << c.what << " edge " << k;
            EXPECT_NEAR(got[k].beyondJoint2, w.beyond2, 1e-3) << c.what << " edge " << k;
            ASSERT_EQ(got[k].pieces.size(), w.pieces.size()) << c.what << " edge " << k;
            for (size_t i = 0; i < w.pieces.size(); ++i) {
                const Piece& g = got[k].pieces[i];
                const Piece& e = w.pieces[i];
                EXPECT_NEAR(g.s0, e.s0, 1e-6) << c.what << " edge " << k << " piece " << i;
                EXPECT_NEAR(g.s1, e.s1, 1e-6) << c.what << " edge " << k << " piece " << i;
                EXPECT_NEAR(g.d0, e.d0, 1e-6) << c.what << " edge " << k << " piece " << i;
                EXPECT_NEAR(g.d1, e.d1, 1e-6) << c.what << " edge " << k << " piece " << i;
            }
        }
        goxProjectInfo::ClearData();
    }
}

TEST_F(GoxRooms, EdgeProfilesCarryTheSameLoadsAsTheShares)
{
    // Each edge's shape, integrated along its grid with the areas beyond its
    // ends, gives the share's area; its moment about the first joint (the
    // area beyond the second joint at the grid's length) over the grid's
    // length gives atJoint2. The shapes cover the whole grid, 0 to its length
    // (an arc's length, not its chords'), in order. The rooms: a rectangle
    // with a grid of its split front drawn backwards, the L with a re-entrant
    // corner, a triangle drawn clockwise, a quarter disc with its arc drawn
    // either way, and a square under an arc bulging into it (every corner of
    // its chords re-entrant, so the chords' faces reach past their ends).
    struct Side {
        int from, to;
        bool arc = false;
        double cx = 0.0, cy = 0.0;
        bool clockwise = false;
    };
    struct Room {
        const char* what;
        std::vector<std::pair<double, double>> pts;
        std::vector<Side> grids;
        std::vector<int> corners;
    };
    const Room rooms[] = {
        {"rectangle", {{0, 0}, {3000, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, {{0, 1}, {2, 1}, {2, 3}, {3, 4}, {4, 0}}, {0, 2, 3, 4}},
        {"L", {{0, 0}, {8000, 0}, {8000, 2000}, {4000, 2000}, {4000, 8000}, {0, 8000}}, {{0, 1}, {1, 2}, {2, 3}, {4, 3}, {4, 5}, {5, 0}}, {0, 1, 2, 3, 4, 5}},
        {"triangle", {{0, 0}, {7000, 0}, {2000, 5000}}, {{0, 1}, {1, 2}, {2, 0}}, {0, 2, 1}},
        {"quarter disc", {{0, 0}, {5000, 0}, {0, 5000}}, {{0, 1}, {1, 2, true, 0, 0}, {2, 0}}, {0, 1, 2}},
        {"quarter disc, arc drawn back", {{0, 0}, {5000, 0}, {0, 5000}}, {{0, 1}, {2, 1, true, 0, 0, true}, {2, 0}}, {0, 2, 1}},
        {"arc bulging in", {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, {{0, 1}, {1, 2}, {3, 2, true, 3000, 9000}, {3, 0}}, {0, 1, 2, 3}},
    };
    for (const Room& r : rooms) {
        GoxData::ModelBuilder b;
        std::vector<int> j;
        for (const auto& [x, y] : r.pts) j.push_back(b.Joint(x, y));
        for (const Side& g : r.grids) {
            const int j1 = j[static_cast<size_t>(g.from)], j2 = j[static_cast<size_t>(g.to)];
            if (g.arc) {
                b.ArcGrid(j1, j2, g.cx, g.cy, g.clockwise);
            } else {
                b.Grid(j1, j2);
            }
        }
        std::vector<int> corners;
        for (int k : r.corners) corners.push_back(j[static_cast<size_t>(k)]);
        b.Room(corners, 4.0, 2.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << r.what << ": " << error;
        const auto& s = GoxData::CurrentModel()->standardStoreys[0];
        const std::vector<GoxData::RoomEdgeShare> shares = GoxData::RoomEdgeShares(s, s.rooms[0]);
        const std::vector<GoxData::RoomEdgeProfile> got = Profiles(0);
        ASSERT_EQ(got.size(), shares.size()) << r.what;
        for (size_t k = 0; k < got.size(); ++k) {
            const GoxData::GridData& g = s.grids[static_cast<size_t>(s.rooms[0].edges[k])];
            const gePoint2d p1 = s.joints[static_cast<size_t>(g.joint1)], p2 = s.joints[static_cast<size_t>(g.joint2)];
            double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
            if (g.arc) {
                // Radius times the angle (all the arcs here are under half a turn).
                const double r1 = std::hypot(p1.x - g.centre.x, p1.y - g.centre.y), r2 = std::hypot(p2.x - g.centre.x, p2.y - g.centre.y);
                const double cosine = ((p1.x - g.centre.x) * (p2.x - g.centre.x) + (p1.y - g.centre.y) * (p2.y - g.centre.y)) / (r1 * r2);
                length = r1 * std::acos(cosine);
            }
            const GoxData::RoomEdgeProfile& p = got[k];
            ASSERT_FALSE(p.pieces.empty()) << r.what << " edge " << k;
            EXPECT_NEAR(p.pieces.front().s0, 0.0, 1e-6) << r.what << " edge " << k;
            EXPECT_NEAR(p.pieces.back().s1, length, 1e-6) << r.what << " edge " << k;
            double area = p.beyondJoint1 + p.beyondJoint2, moment = p.beyondJoint2 * length, last = 0.0;
            for (const auto& piece : p.pieces) {
                EXPECT_LT(piece.s0, piece.s1) << r.what << " edge " << k;
                EXPECT_GE(piece.s0, last - 1e-9) << r.what << " edge " << k;
                EXPECT_GE(std::min(piece.d0, piece.d1), -1e-6) << r.what << " edge " << k;
                last = piece.s1;
                // A trapezoid: its area, and its moment about s = 0 as a
                // rectangle of d0 and a triangle of d1 - d0.
                const double w = piece.s1 - piece.s0;
                area += 0.5 * w * (piece.d0 + piece.d1);
                moment += w * piece.d0 * (piece.s0 + 0.5 * w) + 0.5 * w * (piece.d1 - piece.d0) * (piece.s0 + 2.0 * w / 3.0);
            }
            EXPECT_LE(last, length + 1e-6) << r.what << " edge " << k;
            EXPECT_NEAR(area, shares[k].area, 1e-3) << r.what << " edge " << k;
            EXPECT_NEAR(moment / length, shares[k].atJoint2, 1e-3) << r.what << " edge " << k;
            EXPECT_NEAR(area - moment / length, shares[k].atJoint1, 1e-3) << r.what << " edge " << k;
        }
        goxProjectInfo::ClearData();
    }
}

TEST_F(GoxRooms, ModelCheckRefusesRoomsThatAreNotSimpleHaveNoAreaOrOverlap)
{
    // A 6 m square cut into two 3 m halves, with a mid joint on each side:
    //   d(0,6) - m2(3,6) - c(6,6)
    //   |          |        |
    //   a(0,0) - m1(3,0) - bb(6,0)
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rooms;  // corners by letter index: a bb c d m1 m2
        const char* message;                  // "" when the model is good
    };
    const Case cases[] = {
        {"two halves side by side", {{0, 4, 5, 3}, {4, 1, 2, 5}}, ""},
        {"the whole and a half beside it", {{0, 1, 2, 3}, {4, 1, 2, 5}}, "rooms[1]: room \"r1\" overlaps rooms[0] (room \"r0\") by 18 m2"},
        {"the same room twice, once the other way", {{0, 4, 5, 3}, {3, 5, 4, 0}}, "rooms[1]: room \"r1\" overlaps rooms[0] (room \"r0\") by 18 m2"},
        {"a bow tie", {{0, 1, 3, 2}}, "rooms[0]: room \"r0\" is not a simple polygon: its edges on grids"},
        {"there and back", {{0, 4, 1}}, "rooms[0]: room \"r0\" is not a simple polygon: its edges on grids"},
        {"a figure of eight through m1", {{0, 4, 5, 3, 0}}, "corner joint 0 is given twice in a row"},
    };
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        const int j[] = {b.Joint(0, 0), b.Joint(6000, 0), b.Joint(6000, 6000), b.Joint(0, 6000), b.Joint(3000, 0), b.Joint(3000, 6000)};
        b.Grid(j[0], j[4]);
        b.Grid(j[4], j[1]);
        b.Grid(j[1], j[2]);
        b.Grid(j[2], j[5]);
        b.Grid(j[5], j[3]);
        b.Grid(j[3], j[0]);
        b.Grid(j[4], j[5]);
        b.Grid(j[0], j[2]);
        b.Grid(j[1], j[3]);
        for (size_t r = 0; r < c.rooms.size(); ++r) {
            std::vector<int> corners;
            for (int k : c.rooms[r]) corners.push_back(j[k]);
            b.Room(corners, 4.0, 2.0, L"r" + std::to_wstring(r));
        }
        std::string error;
        const int result = b.Install(&error);
        if (std::string(c.message).empty()) {
            EXPECT_EQ(result, 0) << c.what << ": " << error;
        } else {
            EXPECT_NE(result, 0) << c.what;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST_F(GoxRooms, OutlineFollowsArcGridsEitherWayRound)
{
    // A quarter disc of radius 5 m: two straight edges and an arc, the room
    // drawn once counter-clockwise and once the other way.
    GoxData::ModelBuilder b;
    const int o = b.Joint(0, 0), e = b.Joint(5000, 0), n = b.Joint(0, 5000);
    b.Grid(o, e);
    b.ArcGrid(e, n, 0, 0);
    b.Grid(n, o);
    b.Room({o, e, n}, 5.0, 2.0);
    b.StandardStorey();
    {
        const int o2 = b.Joint(0, 0), e2 = b.Joint(5000, 0), n2 = b.Joint(0, 5000);
        b.Grid(o2, e2);
        b.ArcGrid(e2, n2, 0, 0);
        b.Grid(n2, o2);
        b.Room({o2, n2, e2}, 5.0, 2.0);
    }
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    for (int r = 0; r < 2; ++r) {
        const auto& s = GoxData::CurrentModel()->standardStoreys[static_cast<size_t>(r)];
        const GoxData::RoomOutlinePoints out = GoxData::RoomOutline(s, s.rooms[0]);
        ASSERT_EQ(out.points.size(), out.edge.size());
        int onArc = 0;
        double area = 0.0;
        for (size_t k = 0; k < out.points.size(); ++k) {
            const gePoint2d p = out.points[k], q = out.points[(k + 1) % out.points.size()];
            area += 0.5 * (p.x * q.y - q.x * p.y);
            if (s.rooms[0].edges[static_cast<size_t>(out.edge[k])] != 1) continue;
            ++onArc;
            EXPECT_NEAR(std::hypot(p.x, p.y), 5000.0, 1e-6) << "room " << r << " point " << k;
        }
        EXPECT_GE(onArc, 18);  // 90 degrees in steps of at most 5
        EXPECT_NEAR(std::fabs(area), kPi * 5000.0 * 5000.0 / 4.0, 0.005 * kPi * 5000.0 * 5000.0 / 4.0) << "room " << r;
        // The arc takes the most, the straight edges share the rest equally.
        const std::vector<double> a = Areas(0, r);
        EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0), std::fabs(area) / 1.0e6, 1e-6);
        EXPECT_NEAR(a[0], a[2], 1e-6);
        EXPECT_GT(a[1], a[0]);
    }
}

TEST_F(GoxRooms, RoomUnderAnArcThatBulgesIntoIt)
{
    // A 6 m square whose north side is an arc about (3, 9) m bulging down
    // into the room to y = 4.76 m: every chord corner of the arc is
    // re-entrant. The split sums to the outline's area and is symmetric.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 6000), e = b.Joint(0, 6000);
    b.Grid(a, c);
    b.Grid(c, d);
    b.ArcGrid(e, d, 3000, 9000);  // counter-clockwise about the centre: from e below it to d
    b.Grid(e, a);
    b.Room({a, c, d, e}, 5.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    const auto& s = GoxData::CurrentModel()->standardStoreys[0];
    const GoxData::RoomOutlinePoints out = GoxData::RoomOutline(s, s.rooms[0]);
    double area = 0.0;
    double lowest = 1e9;
    for (size_t k = 0; k < out.points.size(); ++k) {
        const gePoint2d p = out.points[k], q = out.points[(k + 1) % out.points.size()];
        area += 0.5 * (p.x * q.y - q.x * p.y);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, 4800.0);  // the arc does bulge in
    const std::vector<GoxData::RoomEdgeShare> sh = Shares(0);
    ASSERT_EQ(sh.size(), 4u);
    double sum = 0.0;
    for (const auto& v : sh) {
        EXPECT_GE(v.atJoint1, -1e-9);
        EXPECT_GE(v.atJoint2, -1e-9);
        sum += v.area;
    }
    EXPECT_NEAR(sum, area / 1.0e6, 1e-9);
    EXPECT_NEAR(sh[1].area, sh[3].area, 1e-9);          // east and west
    EXPECT_NEAR(sh[0].atJoint1, sh[0].atJoint2, 1e-9);  // south, symmetric
    EXPECT_NEAR(sh[2].atJoint1, sh[2].atJoint2, 1e-9);  // the arc, symmetric
}

TEST_F(GoxRooms, GradesMarkersAndMasonryFlagReadBack)
{
    GoxData::ModelBuilder b(L"marked");
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(4000, 3000);
    b.Wall(a, c, 240).New();
    b.Wall(c, d, 240);
    b.Column(a, 240, 240).New();
    b.Column(c, 240, 240);
    b.StoreyConcreteGrades(25, 35, 40).StoreyMasonryGrades(7.5, 15, 25, 1).MasonryFlag();
    b.Storey(0, 3000);
    GoxData::ModelDocument doc = b.Document();
    std::string error;
    ASSERT_TRUE(GoxData::CheckModel(doc, "marked", error)) << error;
    const std::string text = GoxData::WriteModelText(doc);
    GoxData::ModelDocument back;
    ASSERT_TRUE(GoxData::ParseModelText(text, "marked", back, error)) << error;
    EXPECT_TRUE(back.masonry);
    const auto& s = back.standardStoreys[0];
    EXPECT_TRUE(s.walls[0].isNew);
    EXPECT_FALSE(s.walls[1].isNew);
    EXPECT_TRUE(s.columns[0].isNew);
    EXPECT_FALSE(s.columns[1].isNew);
    EXPECT_EQ(s.concrete.columns, 25);
    EXPECT_EQ(s.concrete.beams, 35);
    EXPECT_EQ(s.concrete.walls, 40);
    EXPECT_EQ(s.masonry.mortar, 7.5);
    EXPECT_EQ(s.masonry.block, 15.0);
    EXPECT_EQ(s.masonry.grout, 25.0);
    EXPECT_EQ(s.masonry.mortarType, 1);
    EXPECT_EQ(GoxData::WriteModelText(back), text);

    // Absent, they take their defaults: not masonry, existing, C30, M5 MU10 Cb20 mixed.
    GoxData::ModelDocument plain;
    ASSERT_TRUE(GoxData::ParseModelText(R"({"standardStoreys": [{"joints": [[0, 0], [3000, 0]], "grids": [[0, 1]],
        "walls": [{"grid": 0, "thickness": 240}]}], "storeys": [{"standard": 0, "height": 3000}]})", "plain", plain, error))
        << error;
    EXPECT_FALSE(plain.masonry);
    EXPECT_FALSE(plain.standardStoreys[0].walls[0].isNew);
    EXPECT_EQ(plain.standardStoreys[0].concrete.walls, 30);
    EXPECT_EQ(plain.standardStoreys[0].masonry.mortar, 5.0);
    EXPECT_EQ(plain.standardStoreys[0].masonry.grout, 20.0);
    EXPECT_EQ(plain.standardStoreys[0].masonry.mortarType, 0);
}

}  // namespace
