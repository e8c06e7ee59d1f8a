// Each pier carries what stands on it: the whole masonry calculation
// ("CalcAll") of the small buildings of tests/buildings, each pier's load
// worked by hand from the slab faces, walls, lintels and joint loads that
// stand on it.
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>

#include <cmath>
#include <string>

#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

class PiersByHand : public TolvekHost {
protected:
    void Calculate(const char* building) {
        ASSERT_NO_FATAL_FAILURE(OpenModel(std::filesystem::path("tests") / "buildings" / (std::string(building) + ".json")));
        EnterTab();
        ASSERT_TRUE(Run(L"CalcAll"));
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The small wall of storey `storey` (from 1) whose plan line passes
    // through (x, y).
    static const qtSmallWall* PierAt(int storey, double x, double y) {
        for (const qtSmallWall& s : *Floor(storey - 1).GetSmallWallVector()) {
            const gePoint2d a = s.GetStartPt(), b = s.GetEntPt(), p(x, y);
            if (std::fabs(a.DistanceTo(p) + p.DistanceTo(b) - a.DistanceTo(b)) < 1.0)
                return &s;
        }
        return nullptr;
    }
};

// door-wall-six-storeys: a 6000 x 4000 room (4.0 dead, 2.0 live kN/m2) in
// 240 brick walls (20 kN/m3: 14.4 kN/m over a 3 m storey), six storeys;
// the front wall has a door 1000 x 2100 at 800. On each storey the front
// wall's slab is the room's trapezoid (4 x its depth: 4x kN/m to 8 at 2 m,
// 8 to 4 m, back to 0 at 6 m). The pier [0, 800] carries its slab 1.28,
// its wall 11.52 and the door lintel's reaction at 800 (2.266667 of slab,
// 2.16 of the 0.9 m band over the door): 17.226667 dead, 1.773333 live;
// the pier [1800, 6000] carries 25.52 + 60.48 + 2.933333 + 2.16 =
// 91.093333 dead, 14.226667 live. Each pier stands on the pier under it,
// so storey k carries 7 - k storeys of its pier: 103.36 and 546.56 on
// storey 1. (Spread along the whole wall, as end loads that lose the shape
// did, the wall above put 11.6 % too much on the narrow pier by storey 1.)
TEST_F(PiersByHand, EachFrontPierCarriesItsOwnStackOfPiers) {
    ASSERT_NO_FATAL_FAILURE(Calculate("door-wall-six-storeys"));
    ASSERT_EQ(Global().GetFloorNum(), 6);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("storey " + std::to_string(k));
        const qtSmallWall* narrow = PierAt(k, 400.0, 0.0);
        const qtSmallWall* wide = PierAt(k, 4000.0, 0.0);
        ASSERT_NE(narrow, nullptr);
        ASSERT_NE(wide, nullptr);
        const double stack = 7 - k;
        EXPECT_NEAR(narrow->GetDeadLoad(), stack * 17.226667, 1e-3 * stack);
        EXPECT_NEAR(narrow->GetLiveLoad(), stack * 1.773333, 1e-3 * stack);
        EXPECT_NEAR(wide->GetDeadLoad(), stack * 91.093333, 1e-3 * stack);
        EXPECT_NEAR(wide->GetLiveLoad(), stack * 14.226667, 1e-3 * stack);
    }
}

// storey-drawn-off is door-wall-two-storeys with its second storey drawn
// 1.5 mm off in x and y, a drafting slip: its walls stand on the walls
// below as the aligned ones do, every pier of storey 1 carries what it
// carries in the aligned building (within 0.5 %), and the run says once
// that the storeys are offset.
TEST_F(PiersByHand, AStoreyDrawnOffByADraftingSlipLoadsThePiersAsAlignedOnesDo) {
    ASSERT_NO_FATAL_FAILURE(Calculate("door-wall-two-storeys"));
    std::vector<double> aligned;
    for (const qtSmallWall& s : *Floor(0).GetSmallWallVector())
        aligned.push_back(s.GetDeadLoad());
    LeaveTab();
    Global().ClearData();
    console.Clear();
    ASSERT_NO_FATAL_FAILURE(Calculate("storey-drawn-off"));
    const std::vector<qtSmallWall>& walls = *Floor(0).GetSmallWallVector();
    ASSERT_EQ(walls.size(), aligned.size());
    for (size_t i = 0; i < walls.size(); ++i)
        EXPECT_NEAR(walls[i].GetDeadLoad(), aligned[i], 5e-3 * aligned[i]) << "pier " << i;
    EXPECT_NEAR(PierAt(1, 400.0, 0.0)->GetDeadLoad(), 2.0 * 17.226667, 5e-3 * 34.45);
    EXPECT_EQ(PrintedCount(L"在平面上错开"), 1);
    EXPECT_TRUE(PrintedPart(L"第2层的墙与第1层的墙在平面上错开达1.5mm"));
}

// wall-partly-on-beam: storey 1 has a wall (0,0)-(3000,0) and a 250 x 500
// beam (3000,0)-(6000,0) on 240 x 240 columns; storey 2 one wall from 0 to
// 6000 over both. The storey-1 pier carries its slab (the trapezoid over
// 0..3000, 16) and wall (43.2), the wall above over it (16 + 43.2) and, at
// the beam's end (3000, 0), the beam's reaction of its own slab (16 kN,
// heavier at 3000: 10.2222), half its weight (4.6875), the column's 0.864
// and the reaction of the wall above on the beam (59.2 kN, 82.1333 kN m
// about 3000: 31.8222): 165.9959 dead. Live: 8 + 8 + 5.1111 + 5.1111 =
// 26.2222. (With the part on the beam handed to the wall's own far joint,
// the pier was 13.6 % short.)
TEST_F(PiersByHand, APierAtABeamsEndTakesTheBeamsShareOfTheWallOnIt) {
    ASSERT_NO_FATAL_FAILURE(Calculate("wall-partly-on-beam"));
    const qtSmallWall* pier = PierAt(1, 1500.0, 0.0);
    ASSERT_NE(pier, nullptr);
    EXPECT_NEAR(pier->GetDeadLoad(), 165.9959, 1e-3);
    EXPECT_NEAR(pier->GetLiveLoad(), 26.2222, 1e-3);
}

// cross-wall-on-slab: three storeys of a 6000 x 4000 box; storey 2 adds a
// cross wall at x = 2000 whose ends stand on the front and back walls
// between their joints. By hand, dead: storey 3's front wall 32 + 86.4;
// storey 2's 4 + 16 of slab (the triangles of the 2 x 4 and 4 x 4 rooms)
// and 86.4 of wall; the cross wall's 57.6 + 12 + 16 = 85.6, half of it at
// each end, 42.8 on the front wall at x = 2000; storey 1's own 32 + 86.4:
// the front wall of storey 1 carries 386.0. The left wall: 16 + 57.6 on
// storeys 3 and 1, 12 + 57.6 on storey 2 (the 2 x 4 room's trapezoid):
// 216.8. The run names the cross wall, which stands on nothing below.
TEST_F(PiersByHand, ACrossWallEndStandingOnAWallLoadsThatWallWhereItStands) {
    ASSERT_NO_FATAL_FAILURE(Calculate("cross-wall-on-slab"));
    ASSERT_NE(PierAt(1, 3000.0, 0.0), nullptr);
    ASSERT_NE(PierAt(1, 0.0, 2000.0), nullptr);
    EXPECT_NEAR(PierAt(1, 3000.0, 0.0)->GetDeadLoad(), 386.0, 1e-3);
    EXPECT_NEAR(PierAt(1, 3000.0, 0.0)->GetLiveLoad(), 49.0, 1e-3);
    EXPECT_NEAR(PierAt(1, 0.0, 2000.0)->GetDeadLoad(), 216.8, 1e-3);
    EXPECT_EQ(PrintedCount(L"（2000,0）-（2000,4000）下方无墙无梁承托"), 1);
}

// block-walls-in-brick-project: a two-storey box whose walls are concrete
// block (material 3, 805 = 14 kN/m3) in a brick project (804 = 20). Storey
// 2's walls weigh by their own material: 0.24 x 14 x (2 x 6 x 3 + 2 x 4 x 3
// - 2.1 - 2.25) = 186.984 kN, and its floor is 6 x 4 x 4.0 = 96 kN dead,
// whatever unit weight the tower's type would give.
TEST_F(PiersByHand, WallsWeighByTheirOwnMaterialAndTheFloorIsTheFloor) {
    ASSERT_NO_FATAL_FAILURE(Calculate("block-walls-in-brick-project"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        EXPECT_NEAR(Floor(i).GetWallWeight(0), 186.984, 1e-3);
        EXPECT_NEAR(Floor(i).GetDeadLoad(0), 96.0, 1e-3);
        EXPECT_NEAR(Floor(i).GetLiveLoad(0), 48.0, 1e-3);
    }
}

// wall-flush-on-wider-wall: storey 1 a 6000 x 4000 box of 490 brick walls
// (20 kN/m3: 29.4 kN/m over 3 m) on its grid, the door 1000 x 2100 at 800
// in the front wall; storey 2 a box of 240 walls (14.4 kN/m) built flush
// with the outer faces below: its grid 125 mm outside, (-125, -125) to
// (6125, 4125), the door over the door below (x 800 to 1800). Each wall
// above lies wholly on the wall below, 125 mm off its axis, and stands on
// it. Storey 1's wide pier [1800, 6000] carries, dead:
//   its own slab 25.52 (the room's trapezoid, 4 x depth), the door's
//   lintel reaction of the slab over the door 2.933333, half the 0.9 m
//   band over the door 0.49 x 0.9 x 20 / 2 = 4.41, its wall 4.2 x 29.4 =
//   123.48: 156.343333;
//   storey 2's wide pier standing on it, x 1800 to 6125: its wall 4.325 x
//   14.4 = 62.28, its room's slab (6250 x 4250: the face deepens to 2125)
//   over it 6.9128125 m2 x 4 = 27.65125, the lintel reaction of the slab
//   over its door 3.183333 and half its band 2.16: 95.274583.
// The 125 mm of the front wall above past x = 6000 stand on the corner of
// the walls below (1.8 of wall and 0.03125 of slab), and so does the 125
// mm of the side wall above: the corner of two equal walls and equal loads
// is shared by the two long piers meeting there, so the wide pier takes one
// of the two, 1.83125: 251.617917 in all, every part of the pier above on
// the pier below as a wall centred on it would stand. (Taken as standing on
// nothing, the walls above went to the corners: 206.28.) Live, 2.0 kN/m2 on
// the same faces: 12.76 + 1.466667 of storey 1, 13.825625 + 1.591667 of
// storey 2: 29.643958. The run says once how far the walls stand off, and
// names no wall as standing on nothing: the ends past the walls below lie
// over their corners, masonry bonded with both.
TEST_F(PiersByHand, AWallFlushWithTheFaceOfAWiderWallStandsOnIt) {
    ASSERT_NO_FATAL_FAILURE(Calculate("wall-flush-on-wider-wall"));
    const qtSmallWall* wide = PierAt(1, 4000.0, 0.0);
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(wide->GetDeadLoad(), 251.617917, 1e-3);
    EXPECT_NEAR(wide->GetLiveLoad(), 29.643958, 1e-3);
    EXPECT_EQ(PrintedCount(L"第2层的墙与第1层的墙在平面上错开达125.0mm（墙厚范围相互重叠）"), 1);
    // Each wall above reaches 125 mm past the wall below at each end, over
    // the corners of the walls below: on masonry. (The run named all four
    // walls as standing 125 mm on nothing there, where the corner's piece
    // belongs to neither wall's own band; the count was 4.)
    EXPECT_EQ(PrintedCount(L"坐落在下层无墙无梁处"), 0);
}

// ring-beam-on-door-wall: door-wall-two-storeys with a 240 x 300 concrete
// ring beam on the front wall's grid carrying 5 kN/m dead. The beam lies in
// the wall: its load and its weight (0.24 x 0.3 x 25 less the masonry it
// replaces, 0.24 x 0.3 x 20: 0.36 kN/m) stand on the wall along it, and
// over the door on the door's lintel. The top storey's wide pier [1800,
// 6000]: 91.093333 as without the beam, 5.36 x 4.2 = 22.512 over it and
// half of the 5.36 over the door, 2.68: 116.285333; the narrow pier
// 17.226667 + 5.36 x 0.8 + 2.68 = 24.194667. Storey 1 carries the same
// again. (Handed to the beam's two joints, the corners, the wide pier got
// 99.13.)
TEST_F(PiersByHand, ARingBeamOnAWallLoadsThePiersUnderIt) {
    ASSERT_NO_FATAL_FAILURE(Calculate("ring-beam-on-door-wall"));
    for (int k : {1, 2}) {
        SCOPED_TRACE("storey " + std::to_string(k));
        const double stack = 3 - k;
        ASSERT_NE(PierAt(k, 4000.0, 0.0), nullptr);
        ASSERT_NE(PierAt(k, 400.0, 0.0), nullptr);
        EXPECT_NEAR(PierAt(k, 4000.0, 0.0)->GetDeadLoad(), stack * 116.285333, 1e-3 * stack);
        EXPECT_NEAR(PierAt(k, 400.0, 0.0)->GetDeadLoad(), stack * 24.194667, 1e-3 * stack);
        EXPECT_NEAR(PierAt(k, 4000.0, 0.0)->GetLiveLoad(), stack * 14.226667, 1e-3 * stack);
        // The side walls carry what stands on them alone: 73.6 a storey.
        EXPECT_NEAR(PierAt(k, 6000.0, 2000.0)->GetDeadLoad(), stack * 73.6, 1e-3 * stack);
    }
}

// column-in-a-room: two 3 m storeys of a 6000 x 4000 box of 240 brick
// walls (20 kN/m3) without openings, split into two rooms by two 250 x 500
// beams along y = 2000 that meet on a 240 x 240 concrete column at (3000,
// 2000). The column stands in no wall and weighs its whole section: 0.0576
// x 3 x 25 = 4.32 kN (as if it stood in a wall, 801 less 804, 0.864). Each
// storey: W = the walls 0.24 x 3 x 20 x 20 = 288.0 and the column 4.32:
// 292.32; D its floor, 2 x 12 m2 x 4.0 = 96 and the beams 2 x 0.25 x 0.5 x
// 25 x 3 = 18.75: 114.75.
TEST_F(PiersByHand, AColumnInARoomWeighsItsWholeSection) {
    ASSERT_NO_FATAL_FAILURE(Calculate("column-in-a-room"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        EXPECT_NEAR(Floor(i).GetWallWeight(0), 292.32, 1e-3);
        EXPECT_NEAR(Floor(i).GetDeadLoad(0), 114.75, 1e-3);
        EXPECT_NEAR(Floor(i).GetLiveLoad(0), 48.0, 1e-3);
    }
}

}  // namespace
