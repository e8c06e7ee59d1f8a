// The host plan's wall pieces against the masonry model converted from the
// same host model: every (host ID, position value) pair that a small wall
// gives for the segments it covers names drawn pieces of the plan, and every
// drawn piece is named by a small wall, so that a picked small wall finds
// its pieces on the plan and a picked piece its small wall.
#include <GoxStPlan.h>

#include <kivelt/qtSmallWall.h>

#include <set>
#include <utility>

#include "test_project_fixture.h"

namespace {

using Pairs = std::set<std::pair<int, int>>;

class PlanPairs : public projecttest::ProjectHost {
protected:
    // The pairs of the small walls of storey 1 after a conversion.
    static Pairs ModelPairs()
    {
        Pairs out;
        qtFloor& floor = (*qtGlobalData::Global()->GetFloorVector())[0];
        for (const qtSmallWall& w : *floor.GetSmallWallVector()) {
            std::vector<int> ids, codes;
            w.GetPMWallIDVector(ids, codes);
            for (size_t i = 0; i < ids.size(); ++i)
                out.emplace(ids[i], codes[i]);
        }
        return out;
    }

    // The pairs the host plan of storey 1 carries on its wall pieces.
    static Pairs PlanPairsOfStorey1()
    {
        Pairs out;
        EXPECT_EQ(DrawPlanRaw(1), 0);
        for (const qoiEntity* e : cmdmng::DrawingEntities()) {
            const qoiXData::Int* set = e->XData().Find(L"STPLAN");
            if (set && set->size() == 3 && (*set)[0] == 1)
                out.emplace((*set)[1], (*set)[2]);
        }
        return out;
    }
};

// j0 (0,0) - j1 (3000,0) - j2 (9000,0) along y = 0, segment A (ID 11) from
// j0 to j1 and B (ID 12) between j1 and j2, either way round; every opening
// is wide enough to divide the wall. A cross wall (ID 13) stands at j1 where
// the wall is to be cut there.
TEST_F(PlanPairs, SmallWallsAndPlanPiecesNameEachOther)
{
    struct Case {
        const char* name;
        double aOffset, aWidth;  // width 0: no opening
        bool bReversed;
        double bOffset, bWidth;
        bool crossWall;
        Pairs expected;
    };
    const Case cases[] = {
        {"two whole segments, one small wall", 0, 0, false, 0, 0, false, {{11, 0}, {12, 0}}},
        {"two whole segments cut at a cross wall", 0, 0, true, 0, 0, true, {{11, 0}, {12, 0}, {13, 0}}},
        // Solid A 0..1000 (value 1) and one small wall from 2000 over j1 to
        // j2: A's piece at j1 (2), B whole (0).
        {"small wall over the rest of A and all of B", 1000, 1000, false, 0, 0, false, {{11, 1}, {11, 2}, {12, 0}}},
        // A's opening reaches 500 into B; B's opening 6000..7000.
        {"reaching opening, B along", 2500, 1000, false, 3000, 1000, false, {{11, 1}, {12, 2}}},
        {"reaching opening, B against", 2500, 1000, true, 2000, 1000, false, {{11, 1}, {12, 1}}},
        {"600 mm reach, B against", 2000, 1600, true, 0, 0, false, {{11, 1}, {12, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"pairs");
        const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(9000, 0);
        auto wa = b.Wall(j0, j1, 240).Id(11);
        if (c.aWidth > 0)
            wa.Window(c.aOffset, c.aWidth);
        auto wb = c.bReversed ? b.Wall(j2, j1, 240) : b.Wall(j1, j2, 240);
        wb.Id(12);
        if (c.bWidth > 0)
            wb.Window(c.bOffset, c.bWidth);
        if (c.crossWall)
            b.Wall(j1, b.Joint(3000, 4000), 240).Id(13);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        qtGlobalData::Global()->CoverDataFromGox();

        const Pairs model = ModelPairs();
        EXPECT_EQ(model, c.expected);
        EXPECT_EQ(PlanPairsOfStorey1(), model);
    }
}

}  // namespace
