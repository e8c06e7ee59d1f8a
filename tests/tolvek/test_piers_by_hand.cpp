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

}  // namespace
