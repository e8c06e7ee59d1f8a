// Axis runs: the runs that a chain of host grids gives, the matching of two
// runs on one axis, and the cutting and merging of a frame's runs.
#include <GoxData/goxAxis.h>
#include <GoxData/goxGrid.h>
#include <kivelt/qtAxis.h>
#include <kivelt/qtFeaFrame.h>

#include <gtest/gtest.h>

#include <vector>

#include "fea_frame_fixture.h"

namespace {

using featest::FeaStorey;

enum Kind { W, B, V, N };  // wall, real beam, virtual beam, nothing

// Grid positions of each run in the chain.
std::vector<std::vector<int>> Positions(const std::vector<qtAxis>& runs, const std::vector<goxGrid*>& chain) {
    std::vector<std::vector<int>> out;
    for (const qtAxis& r : runs) {
        std::vector<int> p;
        for (const goxGrid* g : r.m_vGrids)
            p.push_back(static_cast<int>(std::find(chain.begin(), chain.end(), g) - chain.begin()));
        out.push_back(p);
    }
    return out;
}

class AxisRuns : public FeaStorey {
protected:
    // A chain of grids of 3000 mm along y = 0 from x = 0, members by kind,
    // columns at the listed joints (joint k at x = 3000 k).
    void BuildChain(const std::vector<Kind>& kinds, const std::vector<int>& columns) {
        GoxData::ModelBuilder b;
        std::vector<int> j;
        for (size_t k = 0; k <= kinds.size(); ++k)
            j.push_back(b.Joint(3000.0 * static_cast<double>(k), 0));
        for (size_t k = 0; k < kinds.size(); ++k) {
            switch (kinds[k]) {
            case W: b.Wall(j[k], j[k + 1], 240); break;
            case B: b.Beam(j[k], j[k + 1], 250, 500); break;
            case V: b.Beam(j[k], j[k + 1], 250, 500).Virtual(); break;
            case N: b.Grid(j[k], j[k + 1]); break;
            }
        }
        for (int c : columns)
            b.Column(j[static_cast<size_t>(c)], 240, 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(Convert(b));
        ASSERT_GE(mf->NumAxis(), 1);
        axis = mf->AxisAt(0);
        mf->GridsOnAxis(axis, chain, 0);
        ASSERT_EQ(chain.size(), kinds.size());
    }

    qtAxis Run(std::vector<int> positions) const {
        qtAxis r;
        r.m_pAxis = axis;
        for (int p : positions)
            r.m_vGrids.push_back(chain[static_cast<size_t>(p)]);
        r.CalcReverse();
        return r;
    }

    goxAxis* axis = nullptr;
    std::vector<goxGrid*> chain;
};

// A stretch ends at a grid with neither wall nor real beam; it is kept when
// it holds a wall or a column stands at one of its joints start .. k; the
// stretch reaching the chain's end is always kept.
TEST_F(AxisRuns, ChainsSplitIntoRuns) {
    struct Case {
        std::vector<Kind> kinds;
        std::vector<int> columns;
        std::vector<std::vector<int>> runs;
    };
    const std::vector<Case> cases = {
        {{W, W, N, B}, {}, {{0, 1}, {3}}},   // the last stretch needs no wall or column
        {{B, B, N, W}, {1}, {{0, 1}, {3}}},  // beams with a column at their joint 1
        {{B, B, N, W}, {}, {{3}}},           // beams alone are dropped
        {{B, B, N, W}, {3}, {{3}}},          // joint 3 is past the beams' joints 0..2
        {{W, V, W, W}, {}, {{0}, {2, 3}}},   // a virtual beam breaks the run
        {{N, W, W, N}, {}, {{1, 2}}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(BuildChain(cases[c].kinds, cases[c].columns));
        std::vector<qtAxis> runs;
        CollectFloorAxisRuns(mf, runs);
        EXPECT_EQ(Positions(runs, chain), cases[c].runs);
        for (const qtAxis& r : runs) {
            EXPECT_EQ(r.m_pAxis, axis);
            EXPECT_EQ(r.m_nReversed, 0);  // drawn along the axis (+x)
        }
        EXPECT_EQ(mf->PreparedCount(), 0);
    }
}

// Two walls on one line with no grid between them: two chains, two runs,
// two frames each with its own wall.
TEST_F(AxisRuns, CollinearWallsWithAGapGiveTwoRunsAndTwoFrames) {
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    b.Wall(b.Joint(6000, 0), b.Joint(9000, 0), 240);
    b.Storeys(1, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(Convert(b));
    std::vector<qtAxis> runs;
    CollectFloorAxisRuns(mf, runs);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].m_vGrids.size(), 1u);
    ASSERT_EQ(runs[1].m_vGrids.size(), 1u);
    EXPECT_EQ(runs[0].m_pAxis, runs[1].m_pAxis);
    EXPECT_EQ(runs[0].GetStartPoint(), gePoint2d(0, 0));
    EXPECT_EQ(runs[1].GetEndPoint(), gePoint2d(9000, 0));
    EXPECT_EQ(MatchAxisRuns(runs[0], runs[1]), -1);

    ASSERT_EQ(storey->GetFeaFrameNum(), 2);
    const std::vector<qtFeaFrame>& frames = *storey->GetFeaFrames();
    ASSERT_EQ(storey->GetBigWallVector()->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(frames[i].m_vBigWalls.size(), 1u);
        EXPECT_EQ(frames[i].m_vBigWalls[0], &(*storey->GetBigWallVector())[i]);
        EXPECT_EQ(frames[i].GetGridNum(), 1);
        EXPECT_EQ(frames[i].GetID(), static_cast<int>(i));
    }
}

// Overlaps on a chain of four walls g0..g3 (3000 mm each along +x).
TEST_F(AxisRuns, MatchGivesTheCommonStretch) {
    ASSERT_NO_FATAL_FAILURE(BuildChain({W, W, W, W}, {}));
    struct Case {
        std::vector<int> a, b;
        int result, a1, a2, b1, b2;
    };
    const std::vector<Case> cases = {
        {{1, 2}, {0, 1, 2, 3}, 2, 0, 1, 1, 2},  // a inside b
        {{0, 1, 2, 3}, {1, 2}, 2, 1, 2, 0, 1},  // b inside a
        {{0, 1}, {1, 2, 3}, 1, 1, 1, 0, 0},     // a's tail on b's head: g1
        {{2, 3}, {0, 1, 2}, 1, 0, 0, 2, 2},     // a's head on b's tail: g2
        {{0, 1, 2}, {3, 2, 1}, 2, 1, 2, 2, 1},  // b chained against the axis
        {{0}, {1}, 0, -1, -1, -1, -1},          // touch at x = 3000
        {{0}, {2}, -1, -1, -1, -1, -1},         // 3000 mm apart
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const qtAxis a = Run(cases[c].a), b = Run(cases[c].b);
        int a1 = 9, a2 = 9, b1 = 9, b2 = 9;
        EXPECT_EQ(MatchAxisRuns(a, b, a1, a2, b1, b2), cases[c].result);
        EXPECT_EQ((std::vector<int>{a1, a2, b1, b2}),
                  (std::vector<int>{cases[c].a1, cases[c].a2, cases[c].b1, cases[c].b2}));
    }
    // The run chained 3, 2, 1 runs against the axis; its start point in the
    // axis's direction is the free end of g1 (x = 3000).
    const qtAxis back = Run({3, 2, 1});
    EXPECT_EQ(back.m_nReversed, 1);
    EXPECT_EQ(back.GetChainFirstPoint(), gePoint2d(12000, 0));
    EXPECT_EQ(back.GetStartPoint(), gePoint2d(3000, 0));
    EXPECT_EQ(back.GetEndPoint(), gePoint2d(12000, 0));
    EXPECT_EQ(back.GetGridIndex(chain[1]), 2);
    EXPECT_EQ(back.GetGridIndex(chain[0]), -1);
    EXPECT_EQ(back.GetGridIndex(nullptr), -1);

    // A run on another axis never matches, however it lies.
    qtAxis other = Run({0, 1});
    other.m_pAxis = nullptr;
    EXPECT_EQ(MatchAxisRuns(Run({0, 1}), other), -2);
    EXPECT_TRUE(HasMatchingAxisRun(Run({2}), {Run({0}), Run({1, 2, 3})}));
    EXPECT_FALSE(HasMatchingAxisRun(Run({2}), {Run({0}), other}));
}

TEST_F(AxisRuns, CutAndMergeEditAFramesRuns) {
    ASSERT_NO_FATAL_FAILURE(BuildChain({W, W, W, W}, {}));
    qtFeaFrame f(mf);
    auto first = [&](size_t r) { return f.m_vAxis[r].m_vGrids; };
    f.m_vAxis = {Run({0, 1, 2, 3})};
    f.CutAxisRun(Run({2, 3}));  // the wall's stretch leaves the run
    ASSERT_EQ(f.m_vAxis.size(), 1u);
    EXPECT_EQ(first(0), (std::vector<goxGrid*>{chain[0], chain[1]}));
    f.CutAxisRun(Run({3}));  // only touches the rest: nothing
    EXPECT_EQ(first(0).size(), 2u);
    f.CutAxisRun(Run({0, 1, 2}));  // covers the whole run: the run goes
    EXPECT_TRUE(f.m_vAxis.empty());
    EXPECT_FALSE(f.HasGrids());

    // Merging puts the other frame's runs first: (R1) with (R2, R3) gives
    // (R2, R3, R1).
    qtFeaFrame f1(mf), f2(mf);
    f1.m_vAxis = {Run({0})};
    f2.m_vAxis = {Run({1}), Run({2})};
    f1.MergeAxisRuns(f2);
    ASSERT_EQ(f1.m_vAxis.size(), 3u);
    EXPECT_EQ(f1.m_vAxis[0].m_vGrids[0], chain[1]);
    EXPECT_EQ(f1.m_vAxis[1].m_vGrids[0], chain[2]);
    EXPECT_EQ(f1.m_vAxis[2].m_vGrids[0], chain[0]);
    f1.MergeAxisRuns(f1);  // itself: nothing
    qtFeaFrame elsewhere;  // on no host storey: nothing
    elsewhere.m_vAxis = {Run({3})};
    f1.MergeAxisRuns(elsewhere);
    EXPECT_EQ(f1.m_vAxis.size(), 3u);

    std::vector<qtFeaFrame> frames;
    CreateFramesFromAxisRuns(mf, {Run({0}), Run({2, 3})}, frames);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].m_pModelFloor, mf);
    ASSERT_EQ(frames[1].m_vAxis.size(), 1u);
    EXPECT_EQ(frames[1].m_vAxis[0].m_vGrids.size(), 2u);
    EXPECT_EQ(frames[1].m_nValid, 1);
}

}  // namespace
