// A wall that stands on nothing, or over a gap, drawn as several wall
// segments of one line: it is one wall however many joints are drawn along
// it (a joint where nothing else meets it is no end of it), so it spans
// between what its real ends and its stretches stand on, and the loads at
// such a joint ride on it. Worked by hand, for drawings split at one and
// two joints anywhere along the wall, drawn the other way round, mirrored
// and turned.
#include "TakeDownProbe.h"

#include <GoxData/builder.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using takedown::Along;
using takedown::ForceAndMoment;
using takedown::Read;
using takedown::Record;
using takedown::StoreyLoads;

class WallRuns : public takedown::ProjectTest {};

// How a plan is laid: as drawn, mirrored (x -> -x) or turned 90 degrees
// counter-clockwise ((x, y) -> (-y, x)).
enum class Lay { AsDrawn, Mirrored, Turned };

std::pair<double, double> Place(Lay lay, double x, double y)
{
    switch (lay) {
    case Lay::Mirrored: return {-x, y};
    case Lay::Turned: return {-y, x};
    default: return {x, y};
    }
}

// A joint at (x, y) as drawn, laid as `lay` puts it.
int PlacedJoint(GoxData::ModelBuilder& b, Lay lay, double x, double y)
{
    const auto [px, py] = Place(lay, x, y);
    return b.Joint(px, py);
}

// The 6000 x 4000 room's corners A (0, 0), B (6000, 0), C (6000, 4000) and
// D (0, 4000) laid as `lay` puts them, with 240 walls A-B, B-C and C-D.
std::array<int, 4> RoomOnThreeSides(GoxData::ModelBuilder& b, Lay lay)
{
    const std::array<int, 4> j = {PlacedJoint(b, lay, 0, 0), PlacedJoint(b, lay, 6000, 0),
                                  PlacedJoint(b, lay, 6000, 4000), PlacedJoint(b, lay, 0, 4000)};
    b.Wall(j[0], j[1], 240);
    b.Wall(j[1], j[2], 240);
    b.Wall(j[2], j[3], 240);
    return j;
}

// A wall from P to Q (mm, as drawn) drawn as wall segments between the
// joints at the fractions `cuts` of its length (ascending), each drawn from
// Q's side when `reversed`. Returns the joints along it, P first.
std::vector<int> DrawWall(GoxData::ModelBuilder& b, Lay lay, std::pair<double, double> P, std::pair<double, double> Q,
                          const std::vector<double>& cuts, bool reversed)
{
    std::vector<int> joints;
    auto joint = [&](double f) {
        const auto [x, y] = Place(lay, P.first + (Q.first - P.first) * f, P.second + (Q.second - P.second) * f);
        return b.Joint(x, y);
    };
    joints.push_back(joint(0.0));
    for (double f : cuts) joints.push_back(joint(f));
    joints.push_back(joint(1.0));
    for (size_t k = 0; k + 1 < joints.size(); ++k) {
        if (reversed)
            b.Wall(joints[k + 1], joints[k], 240);
        else
            b.Wall(joints[k], joints[k + 1], 240);
    }
    return joints;
}

struct Drawing {
    const char* what;
    std::vector<double> cuts;
    bool reversed = false;
    Lay lay = Lay::AsDrawn;
};

// Storey 1: a 6000 x 4000 box of 240 brick walls, A (0, 0) - B (6000, 0)
// - C (6000, 4000) - D (0, 4000), joints only at its corners; storey 2 the
// same box with a cross wall E (3000, 0) - F (3000, 4000) over the open
// room below, two rooms 3000 x 4000 of 4.0 + 2.0 kN/m2, and 10 kN dead
// 1640 mm from E along the cross wall (a joint load where a joint is drawn
// there, else a point load on the wall segment there). 3 m storeys, 20
// kN/m3. By hand, the cross wall: its weight 0.24 x 3.0 x 20 x 4.0 = 57.6
// and the rooms' trapezoids on it, (4.0 + 1.0) / 2 x 1.5 = 3.75 m2 each
// side: 2 x 3.75 x 4.0 = 30 dead, 15 live; a simply supported span from E
// to F: 43.8 dead and 7.5 live at each end, and of the 10 kN 5.9 at E and
// 4.1 at F. E stands over A-B at 3000 mm, F over C-D (drawn from C) at
// 3000 mm: A-B takes a point load of 49.7 kN dead there and C-D one of 47.9
// kN, 7.5 kN live each, and nothing of it reaches the corners A to D. The
// storey's bottom carries both storeys: walls 2 x 0.24 x 3 x 20 x 20 = 576
// and the cross wall 57.6, the rooms 96 + 10: 739.6 kN dead, 48 kN live.
// (Split at 1640 mm, each piece once handed its reaction at the joint
// drawn along the wall, the 10 kN with it, to the nearest corner of storey
// 1: 58.15 kN reached a corner, and C-D took 24.06 kN where 47.9 stand.)
TEST_F(WallRuns, AWallOverAnOpenRoomSpansEndToEndHoweverItIsDrawn)
{
    const Drawing drawings[] = {
        {"one wall segment", {}},
        {"one wall segment, drawn from F", {}, true},
        {"split at 1640", {0.41}},
        {"split at 920 and 2840", {0.23, 0.71}},
        {"split at 1640 and 3990, drawn from F", {0.41, 0.9975}, true},
        {"split 5 mm from E and at 1640", {0.00125, 0.41}},
        {"split at 1640, mirrored", {0.41}, false, Lay::Mirrored},
        {"split at 920 and 2840, turned", {0.23, 0.71}, true, Lay::Turned},
        {"one wall segment, turned", {}, false, Lay::Turned},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        GoxData::ModelBuilder b(L"open room");
        auto at = [&](double x, double y) { return PlacedJoint(b, d.lay, x, y); };
        const auto [A, B, C, D] = RoomOnThreeSides(b, d.lay);
        b.Wall(D, A, 240);
        b.StandardStorey(L"cross wall");
        const int A2 = at(0, 0), E = at(3000, 0), B2 = at(6000, 0), C2 = at(6000, 4000), F = at(3000, 4000),
                  D2 = at(0, 4000);
        b.Wall(A2, E, 240);
        b.Wall(E, B2, 240);
        b.Wall(B2, C2, 240);
        b.Wall(C2, F, 240);
        b.Wall(F, D2, 240);
        b.Wall(D2, A2, 240);
        const int firstCross = 6;
        const std::vector<int> cross = DrawWall(b, d.lay, {3000, 0}, {3000, 4000}, d.cuts, d.reversed);
        b.Room({A2, E, F, D2}, 4.0, 2.0);
        b.Room({E, B2, C2, F}, 4.0, 2.0);
        // The 10 kN at 1640 mm from E.
        bool onJoint = false;
        for (size_t k = 0; k < d.cuts.size(); ++k) {
            if (d.cuts[k] == 0.41) {
                b.JointLoad(cross[k + 1], 1, 10.0);
                onJoint = true;
            }
        }
        if (!onJoint) {
            size_t piece = 0;
            while (piece < d.cuts.size() && d.cuts[piece] < 0.41) ++piece;
            const double from = piece == 0 ? 0.0 : d.cuts[piece - 1], to = piece < d.cuts.size() ? d.cuts[piece] : 1.0;
            const double x = d.reversed ? (to - 0.41) * 4.0 : (0.41 - from) * 4.0;
            b.MemberLoad(GoxData::MemberLoadData::kWall, firstCross + static_cast<int>(piece), 1, 4, 10.0, x);
        }
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, 20.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);

        // The point loads on A-B (wall 0) and C-D (wall 2) of storey 1.
        struct Side {
            int wall;
            double dead, live;
        };
        for (const Side& s : {Side{0, 49.7, 7.5}, Side{2, 47.9, 7.5}}) {
            SCOPED_TRACE(s.wall);
            for (const auto& [loadCase, value] : {std::pair{kAlongDead, s.dead}, std::pair{kAlongLive, s.live}}) {
                int points = 0;
                for (const Record& r : Along(1, kTransLoadWalls, s.wall, kAlongAbove, loadCase)) {
                    if (std::lround(r[0]) != 4) continue;
                    ++points;
                    EXPECT_NEAR(r[1], value, 1e-6);
                    EXPECT_NEAR(r[2], 3000.0, 1e-6);
                }
                EXPECT_EQ(points, 1);
            }
        }
        const StoreyLoads s1 = Read(1, false);
        for (float top : s1.topDead) EXPECT_NEAR(top, 0.0, 1e-6);
        EXPECT_NEAR(s1.BottomDead(), 739.6, 1e-3);
        EXPECT_NEAR(s1.BottomLive(), 48.0, 1e-3);
        // A-B and C-D carry down alike but for the 10 kN's shares.
        EXPECT_NEAR(s1.dead1[0] + s1.dead2[0] - (s1.dead1[2] + s1.dead2[2]), 5.9 - 4.1, 1e-3);
        EXPECT_NEAR(s1.dead1[1] + s1.dead2[1], s1.dead1[3] + s1.dead2[3], 1e-3);
        TearDown();
    }
}

// Storey 1: two 240 brick walls on one line, P (0, 0) - Q (2000, 0) and R
// (4000, 0) - S (6000, 0), with a 2 m gap between them; storey 2: one wall
// from (0, 0) to (6000, 0) over them, drawn as one wall segment or split
// anywhere (over the walls below, over the gap, at the end of a wall
// below), at 20 kN/m3 and 3 m: 14.4 kN/m. The 2 m over the gap, 28.8 kN,
// span from Q to R: 14.4 at each side. P-Q carries 28.8 along it and 14.4
// at its end (moment about P 28.8 x 1 + 14.4 x 2 = 57.6 kN m), R-S 14.4 at
// its start and 28.8 along it (28.8 kN m). (Split at 2600 mm, the piece
// over Q once cantilevered its 0.6 m over the gap from Q: P-Q took 8.64 and
// R-S 20.16.)
TEST_F(WallRuns, AWallOverAGapSpansTheGapHoweverItIsDrawn)
{
    const Drawing drawings[] = {
        {"one wall segment", {}},
        {"split over the gap", {2600.0 / 6000.0}},
        {"split twice over the gap, drawn the other way", {3000.0 / 6000.0, 3300.0 / 6000.0}, true},
        {"split over each wall below", {1000.0 / 6000.0, 5000.0 / 6000.0}},
        {"split at the end of the wall below and over the gap", {2000.0 / 6000.0, 3700.0 / 6000.0}},
        {"split over the gap, mirrored", {2600.0 / 6000.0}, false, Lay::Mirrored},
        {"split over the gap, turned", {3100.0 / 6000.0}, false, Lay::Turned},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        GoxData::ModelBuilder b(L"gap");
        auto at = [&](double x, double y) { return PlacedJoint(b, d.lay, x, y); };
        b.Wall(at(0, 0), at(2000, 0), 240);
        b.Wall(at(4000, 0), at(6000, 0), 240);
        b.StandardStorey(L"upper");
        DrawWall(b, d.lay, {0, 0}, {6000, 0}, d.cuts, d.reversed);
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, 20.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);

        const auto pq = ForceAndMoment(Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead));
        const auto rs = ForceAndMoment(Along(1, kTransLoadWalls, 1, kAlongAbove, kAlongDead));
        EXPECT_NEAR(pq[0], 43.2, 1e-6);
        EXPECT_NEAR(pq[1], 57.6, 1e-6);
        EXPECT_NEAR(rs[0], 43.2, 1e-6);
        EXPECT_NEAR(rs[1], 28.8, 1e-6);
        const StoreyLoads s1 = Read(1, false);
        for (float top : s1.topDead) EXPECT_NEAR(top, 0.0, 1e-6);
        TearDown();
    }
}

// Storey 1: a 6000 x 4000 box of 240 brick walls, A (0, 0) - B (6000, 0) -
// C (6000, 4000) - D (0, 4000), its wall D-A drawn as one wall segment or
// in pieces at joints where nothing else meets it (1640 mm from D, nearer
// the point G below than D is); storey 2 the same box without rooms and a
// stub wall E (2000, 0) - G (2000, 2500) standing on nothing but at E: 0.24
// x 3.0 x 20 x 2.5 = 36 kN, 18 kN at each end. E stands over A-B, G over
// nothing: its 18 kN goes to the nearest joint of storey 1, D (2500 mm
// away; A 3202). A joint drawn along D-A is no joint of the building: the
// 18 kN reaches D however D-A is drawn. (Before, it went to the joint drawn
// 1640 mm from D, 2005 mm from G, down the middle of the wall D-A.)
TEST_F(WallRuns, AnEndOverNothingGoesToTheNearestJointThatIsNotDrawnAlongAWall)
{
    const Drawing drawings[] = {
        {"one wall segment", {}},
        {"split at 1640 from D", {0.41}},
        {"split at 920 and 2840 from D, drawn from A", {0.23, 0.71}, true},
        {"split at 1640 from D, mirrored", {0.41}, false, Lay::Mirrored},
        {"split at 920 and 2840 from D, turned", {0.23, 0.71}, false, Lay::Turned},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        GoxData::ModelBuilder b(L"stub");
        auto at = [&](double x, double y) { return PlacedJoint(b, d.lay, x, y); };
        const auto [A, B, C, D] = RoomOnThreeSides(b, d.lay);
        const std::vector<int> along = DrawWall(b, d.lay, {0, 4000}, {0, 0}, d.cuts, d.reversed);
        ASSERT_EQ(along.front(), D);
        ASSERT_EQ(along.back(), A);
        b.StandardStorey(L"stub");
        const int A2 = at(0, 0), E = at(2000, 0), B2 = at(6000, 0), C2 = at(6000, 4000), D2 = at(0, 4000),
                  G = at(2000, 2500);
        b.Wall(A2, E, 240);
        b.Wall(E, B2, 240);
        b.Wall(B2, C2, 240);
        b.Wall(C2, D2, 240);
        b.Wall(D2, A2, 240);
        b.Wall(E, G, 240);
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, 20.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);

        const StoreyLoads s1 = Read(1, false);
        ASSERT_GT(s1.topDead.size(), static_cast<size_t>(D));
        EXPECT_NEAR(s1.topDead[static_cast<size_t>(D)], 18.0, 1e-4);
        EXPECT_NEAR(s1.TopDead(), 18.0, 1e-4);
        // E's 18 kN on A-B, 2000 mm from A.
        int points = 0;
        for (const Record& r : Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead)) {
            if (std::lround(r[0]) != 4) continue;
            ++points;
            EXPECT_NEAR(r[1], 18.0, 1e-6);
            EXPECT_NEAR(r[2], 2000.0, 1e-6);
        }
        EXPECT_EQ(points, 1);
        TearDown();
    }
}

}  // namespace
