// What a member stands on, worked by hand: a wall above on the wall below
// wherever their thickness bands overlap (and on nothing where they do
// not), a beam lying in a wall handing its loads and what stands on it to
// the wall, and a column standing in no wall weighing its whole section.
#include "TakeDownProbe.h"

#include <GoxData/builder.h>
#include <RUVCad/standin.h>

namespace {

using takedown::Along;
using takedown::ForceAndMoment;
using takedown::Read;
using takedown::StoreyLoads;

class Standing : public takedown::ProjectTest {};

// Storey 1: one brick wall A (0, 0) - B (6000, 0), `lower` thick with its
// eccentricity; storey 2: one 6 m wall drawn on the line y = `at`, `upper`
// thick with its eccentricity; 3 m storeys, 20 kN/m3, no rooms. The wall
// above weighs upper x 3 x 6 x 20: 86.4 kN for 240. Where the two walls'
// thickness bands (each its centre line, the grid moved by the
// eccentricity, +- half the thickness) overlap, the wall above stands on
// the wall below along its whole length: all of it arrives along A-B and
// nothing at A's and B's joints. Where they do not (faces touching, or
// apart) it stands on nothing: its two halves arrive at the nearest joints,
// A and B.
TEST_F(Standing, AWallStandsOnTheWallBelowWhereverTheirThicknessesOverlap)
{
    struct Case {
        const char* what;
        double lower, lowerEcc, upper, upperEcc, at;
        bool stands;
    };
    const Case cases[] = {
        {"centred", 240, 0, 240, 0, 0, true},
        {"equal walls 119 off", 240, 0, 240, 0, 119, true},
        {"equal walls 121 off", 240, 0, 240, 0, 121, true},
        {"equal walls overlapping by 2 mm", 240, 0, 240, 0, 238, true},
        {"equal walls face to face", 240, 0, 240, 0, 240, false},
        {"240 flush with the outer face of 490", 490, 0, 240, 0, -125, true},
        {"240 on the last 5 mm of 490", 490, 0, 240, 0, 360, true},
        {"240 beside 490", 490, 0, 240, 0, 366, false},
        // One grid, the two walls pushed apart by their eccentricities:
        // centre lines 260 apart.
        {"one grid, faces apart", 240, 130, 240, -130, 0, false},
        // Grids 200 apart, the wall below pushed 100 towards the one above.
        {"grids apart, centre lines 100 apart", 240, 100, 240, 0, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoxData::ModelBuilder b(L"standing");
        const int A = b.Joint(0, 0), B = b.Joint(6000, 0);
        b.Wall(A, B, c.lower).Eccentricity(c.lowerEcc);
        b.StandardStorey(L"upper");
        const int P = b.Joint(0, c.at), Q = b.Joint(6000, c.at);
        b.Wall(P, Q, c.upper).Eccentricity(c.upperEcc);
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, 20.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);

        const double upper = c.upper / 1000.0 * 3.0 * 6.0 * 20.0;
        const StoreyLoads s1 = Read(1, false);
        const double along = ForceAndMoment(Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead))[0];
        EXPECT_NEAR(along, c.stands ? upper : 0.0, 1e-4);
        EXPECT_NEAR(s1.topDead[static_cast<size_t>(A)], c.stands ? 0.0 : upper / 2.0, 1e-4);
        EXPECT_NEAR(s1.topDead[static_cast<size_t>(B)], c.stands ? 0.0 : upper / 2.0, 1e-4);
        TearDown();
    }
}

// Storey 1: a 240 brick wall A (0, 0) - B (6000, 0) and a 250 x 500
// concrete beam P (3000, 50) - Q (9000, 50) on its own grid, its centre
// line 50 mm off the wall's: over 3000 to 6000 it lies in the wall, beyond
// it spans from the wall's end to Q. The beam carries 10 kN/m dead and
// weighs 0.25 x 0.5 x 25 = 3.125 kN/m; in the wall its band [-75, 175]
// overlaps the wall's [-120, 120] by 195 mm, the masonry it replaces
// 0.195 x 0.5 x 20 = 1.95: 1.175 kN/m. (These values once took the whole
// 240 of the wall's thickness off, 2.4 kN/m, as if the 250 beam lay
// centred in the wall: 0.725 kN/m, 32.175 kN in the wall, 51.24375 at A,
// 108.61875 at B, 71.55 on the beam; 55 mm of its width lie outside the
// wall.) Storey 2: a 240 wall R (6000, 50) - S (9000, 50) standing on the
// beam's free part, 3 m x 14.4 = 43.2 kN. By hand, storey 1:
//   the beam's part in the wall, 11.175 x 3 = 33.525 kN uniform over 3000
//   to 6000 of A-B: 8.38125 at A, 25.14375 at B;
//   its free part, 13.125 x 3 = 39.375, from the wall's end (B) to Q: half
//   to each, 19.6875 at B's end of the wall and at Q;
//   the wall above on it, 43.2 over the same span: 21.6 at B and at Q;
//   A-B's own weight, 86.4: 43.2 at each end.
// A-B carries down 51.58125 at A and 43.2 + 25.14375 + 19.6875 + 21.6 =
// 109.63125 at B; P takes nothing, Q 19.6875 + 21.6 = 41.2875, 21.6 of it
// from above.
TEST_F(Standing, ABeamInAWallHandsItsLoadsToTheWallAndItsJointsWhatLiesBeyond)
{
    GoxData::ModelBuilder b(L"beam in a wall");
    const int A = b.Joint(0, 0), B = b.Joint(6000, 0), P = b.Joint(3000, 50), Q = b.Joint(9000, 50);
    b.Wall(A, B, 240);
    b.Beam(P, Q, 250, 500);
    b.MemberLoad(GoxData::MemberLoadData::kBeam, 0, 1, 1, 10.0);
    b.StandardStorey(L"upper");
    const int R = b.Joint(6000, 50), S = b.Joint(9000, 50);
    b.Wall(R, S, 240);
    b.Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0).Param(801, 25.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    takedown::OpenStore(m_dir);

    const StoreyLoads s1 = Read(1, false);
    EXPECT_NEAR(s1.dead1[0], 51.58125, 1e-4);
    EXPECT_NEAR(s1.dead2[0], 109.63125, 1e-4);
    EXPECT_NEAR(s1.jointDead[static_cast<size_t>(P)], 0.0, 1e-4);
    EXPECT_NEAR(s1.jointDead[static_cast<size_t>(Q)], 41.2875, 1e-4);
    EXPECT_NEAR(s1.topDead[static_cast<size_t>(Q)], 21.6, 1e-4);
    // What stands on the beam is still said along it (for the frame's
    // load file), and it stood there: 43.2 kN.
    EXPECT_NEAR(ForceAndMoment(Along(1, kTransLoadBeams, 0, kAlongAbove, kAlongDead))[0], 43.2, 1e-4);
    // The beam's own records keep its load and its weight: 60 + 3 x 3.125
    // + 3 x 1.175 = 72.9 kN.
    const auto top = takedown::ReadTop(1, kTransLoadBeams, false);
    EXPECT_NEAR(takedown::MemberForce(top.deadCount, top.deadFirst, top.dead, 0, 6.0), 72.9, 1e-3);
    // The storey balances: its own 72.9 + 86.4 and the 43.2 above.
    EXPECT_NEAR(s1.BottomDead(), 72.9 + 86.4 + 43.2, 1e-3);
}

// column-in-a-room (tests/buildings): a 240 x 240 concrete column at
// (3000, 2000), where only beams meet, stands in no wall and weighs its
// whole section, 0.0576 x 3 x 25 = 4.32 kN, on each storey; its joint
// carries it down with the two beams' ends. The storey's self weight: the
// walls 0.24 x 3 x 20 x 20 = 288 and the column: 292.32.
TEST_F(Standing, AColumnInNoWallWeighsItsWholeSection)
{
    takedown::LoadBuilding("column-in-a-room", m_dir);
    for (int storey : {1, 2}) {
        SCOPED_TRACE(storey);
        const StoreyLoads s = Read(storey, false);
        ASSERT_EQ(s.pw1.size(), 7u);
        EXPECT_NEAR(s.pw1[4], 4.32, 1e-4);
        EXPECT_NEAR(s.SelfWeight(), 292.32, 1e-3);
    }
    // Storey 1's column joint takes storey 2's: its column and beam ends.
    EXPECT_NEAR(Read(1, false).topDead[4], Read(2, false).jointDead[4], 1e-4);
}

// Storeys 1, 3 and 4: a straight row of 1,100 brick walls 1 m long and 240
// thick, end to end along y = 0 from x = 0, wall 700 (x = 700 to 701 m)
// carrying a member load of 10 kN/m and the joint at x = 300 m a joint
// load of 10 kN; storeys 2 and 5: the row drawn with
// its joints 500 mm along, 1,101 walls from x = -500, a joint load of 10 kN
// at x = 700.5 m (the joint between its walls 700 and 701, over the middle
// of the other row's wall 700, where that row has no joint). 3 m storeys at
// 20 kN/m3: a wall weighs 0.24 x 3 x 20 = 14.4 kN/m. A wall stands on the
// wall under it, or, on the other row, half on each of the two walls under
// it, so a wall away from the row's ends and from x = 700 m carries, evenly
// over its length, 14.4 kN/m for itself and for each storey above it:
// storey s hands down (6 - s) x 7.2 kN at each end. By hand, beyond that:
//   storey 4: wall 700 takes its own 10 kN and storey 5's joint load at its
//     middle, 10 more at each end;
//   storey 3: its own 10 and storey 4's 20, 15 more at each end;
//   storey 2: walls 700 and 701 take storey 3's wall 700 over their halves
//     under it: the 20 kN even, 10 over each half: 2.5 and 7.5 more at
//     700's ends, 7.5 and 2.5 at 701's; the point at its middle stands on
//     701's first joint: 17.5 and 2.5 there;
//   storey 1: wall 700 takes those two halves, 20 kN evenly, and the point
//     at its middle, with storey 2's joint load there and its own 10: 25
//     more at each end. Along it arrive 4 x 14.4 + 40 = 97.6 kN, its
//     moment about the wall's first joint 48.8 kN m (57.6 and 28.8 along
//     the others).
// And the joint at x = 300 m: storey 4's joint load comes down on storey
// 3's joint there, which puts down 20 kN on storey 2, where the other row
// has no joint: at the middle of its wall 300, 10 more at each end; that
// wall stands on storey 1's walls 299 and 300, the middle on 300's first
// joint: 20 more there (77.6 kN arriving along it, 28.8 kN m).
// A storey of this many walls is worked out in several pieces, and the
// storeys of one row share what their walls stand on (the first row
// stands on itself and on the other) and how their joints match the joints
// below: every wall carries its own.
TEST_F(Standing, ARowOfWallsOnTheRowDrawnHalfAWallAlongTakesItsShareStoreyByStorey)
{
    constexpr int kWalls = 1100, kLoaded = 700;
    GoxData::ModelBuilder b(L"rows");
    for (int k = 0; k < kWalls; ++k) b.Wall(b.Joint(1000.0 * k, 0), b.Joint(1000.0 * (k + 1), 0), 240);
    b.MemberLoad(GoxData::MemberLoadData::kWall, kLoaded, 1, 1, 10.0);
    b.JointLoad(b.Joint(300000.0, 0), 1, 10.0);
    b.StandardStorey(L"along");
    for (int k = 0; k <= kWalls; ++k) b.Wall(b.Joint(1000.0 * k - 500.0, 0), b.Joint(1000.0 * k + 500.0, 0), 240);
    b.JointLoad(b.Joint(1000.0 * kLoaded + 500.0, 0), 1, 10.0);
    b.Storey(0, 3000).Storey(1, 3000).Storey(0, 3000).Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    takedown::OpenStore(m_dir);

    // Storey s's wall k: what it hands down at its ends beyond (6 - s) x 7.2.
    auto extra = [&](int storey, int k) -> std::pair<double, double> {
        switch (storey) {
        case 4: return k == kLoaded ? std::pair{10.0, 10.0} : std::pair{0.0, 0.0};
        case 3: return k == kLoaded ? std::pair{15.0, 15.0} : std::pair{0.0, 0.0};
        case 2:
            return k == kLoaded ? std::pair{2.5, 7.5}
                 : k == kLoaded + 1 ? std::pair{17.5, 2.5}
                 : k == 300 ? std::pair{10.0, 10.0}
                            : std::pair{0.0, 0.0};
        case 1: return k == kLoaded ? std::pair{25.0, 25.0} : k == 300 ? std::pair{20.0, 0.0} : std::pair{0.0, 0.0};
        default: return {0.0, 0.0};
        }
    };
    for (int storey = 1; storey <= 5; ++storey) {
        SCOPED_TRACE(storey);
        const StoreyLoads s = Read(storey, false);
        // Walls 10 and more from either end of the row, each one checked.
        int checked = 0, first = -1;
        for (size_t k = 10; k + 10 < s.dead1.size(); ++k, ++checked) {
            const auto [e1, e2] = extra(storey, static_cast<int>(k));
            const double base = (6 - storey) * 7.2;
            if (first < 0 &&
                (std::fabs(double{s.dead1[k]} - base - e1) > 1e-3 || std::fabs(double{s.dead2[k]} - base - e2) > 1e-3))
                first = static_cast<int>(k);
        }
        EXPECT_GE(checked, kWalls - 20);
        EXPECT_EQ(first, -1) << "wall " << first << ": " << s.dead1[static_cast<size_t>(std::max(first, 0))] << ", "
                             << s.dead2[static_cast<size_t>(std::max(first, 0))];
    }
    for (int k : {10, 300, 511, 512, kLoaded, 1023, 1024}) {
        SCOPED_TRACE(k);
        const auto fm = ForceAndMoment(Along(1, kTransLoadWalls, k, kAlongAbove, kAlongDead));
        EXPECT_NEAR(fm[0], k == kLoaded ? 97.6 : k == 300 ? 77.6 : 57.6, 1e-6);
        EXPECT_NEAR(fm[1], k == kLoaded ? 48.8 : 28.8, 1e-6);
    }
}

}  // namespace
