// The finite-element frames of a storey: which lines become frames, which
// big walls, joints, columns and wall links each frame holds, the grid
// order, the validity of a line of beams, and the placing of walls that
// stand on several axes.
#include <GoxData/goxAxis.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxJoint.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fea_frame_fixture.h"

namespace {

using featest::FeaStorey;

constexpr double kPi = 3.14159265358979323846;

// Two parallel wall lines y = 0 and y = 6000 (A-B-C and D-E-F, 3600 mm
// grids, a window in B-C), a cross wall on x = 3600 drawn downwards from E
// through M (3600, 3000) to B on a named axis pointing down, and a beam
// line C-F on x = 7200 with columns at C and F. Storey 3000 mm high.
class StoreyFrames : public FeaStorey {
protected:
    void SetUp() override {
        FeaStorey::SetUp();
        GoxData::ModelBuilder b;
        b.Axis(L"X", 3600, 6000, 3600, 0);
        A = b.Joint(0, 0), B = b.Joint(3600, 0), C = b.Joint(7200, 0);
        D = b.Joint(0, 6000), E = b.Joint(3600, 6000), F = b.Joint(7200, 6000);
        M = b.Joint(3600, 3000);
        b.Wall(A, B, 240);
        b.Wall(B, C, 240).Window(900, 1500);
        b.Wall(D, E, 240);
        b.Wall(E, F, 240);
        b.Wall(E, M, 240);
        b.Wall(M, B, 240);
        b.Beam(C, F, 250, 500);
        b.Column(C, 240, 240);
        b.Column(F, 240, 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(Convert(b));
    }

    // The frame whose grids hold the joint at (x, y) and (x2, y2).
    const qtFeaFrame* FrameThrough(double x, double y, double x2, double y2) const {
        for (const qtFeaFrame& f : *storey->GetFeaFrames()) {
            bool p = false, q = false;
            for (const goxJoint* j : f.m_vJoints) {
                p = p || j->Point() == gePoint2d(x, y);
                q = q || j->Point() == gePoint2d(x2, y2);
            }
            if (p && q)
                return &f;
        }
        return nullptr;
    }

    int A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, M = 0;
};

TEST_F(StoreyFrames, EveryLineBecomesOneFrameWithItsMembers) {
    ASSERT_EQ(storey->GetFeaFrameNum(), 4);
    EXPECT_EQ(mf->PreparedCount(), 0);  // every preparation released
    const std::vector<qtFeaFrame>& frames = *storey->GetFeaFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].GetID(), static_cast<int>(i));
        EXPECT_EQ(frames[i].m_nFloor, 0);
        EXPECT_EQ(frames[i].m_vWalls.size(), frames[i].m_vGrids.size());
        EXPECT_EQ(frames[i].m_vBeams.size(), frames[i].m_vGrids.size());
        EXPECT_EQ(frames[i].m_vJoints.size(), frames[i].m_vGrids.size() + 1);
    }

    // y = 0: A, B, C; one big wall, the column at C, both grids walled.
    const qtFeaFrame* f0 = FrameThrough(0, 0, 7200, 0);
    ASSERT_NE(f0, nullptr);
    ASSERT_EQ(f0->m_vBigWalls.size(), 1u);
    EXPECT_NEAR(f0->m_dAngle, 0.0, 1e-9);
    ASSERT_EQ(f0->GetGridNum(), 2);
    EXPECT_EQ(f0->m_vJoints.front()->Point(), gePoint2d(0, 0));
    EXPECT_EQ(f0->m_vJoints.back()->Point(), gePoint2d(7200, 0));
    EXPECT_TRUE(f0->HasWallSeg(0));
    EXPECT_TRUE(f0->HasWallSeg(1));
    EXPECT_FALSE(f0->HasWallSeg(2));
    EXPECT_EQ(f0->GetWallSeg(-1), nullptr);
    EXPECT_EQ(f0->GetWallSeg(1), mf->WallSegOnGrid(f0->GetGrid(1)));
    EXPECT_EQ(f0->GetGrid(2), nullptr);
    EXPECT_EQ(f0->m_vBeams[0], nullptr);
    ASSERT_EQ(f0->m_vCols.size(), 1u);
    EXPECT_EQ(f0->m_vCols[0]->GetGoxCol(), mf->ColSegAtJoint(mf->JointAt(C)));
    EXPECT_EQ(f0->m_nValid, 1);
    EXPECT_EQ(f0->GetMidPoint(), gePoint2d(3600, 0));
    EXPECT_EQ(f0->GetTowerID(), f0->m_vBigWalls[0]->GetTowerID());

    // y = 6000: D, E, F, one big wall, the column at F.
    const qtFeaFrame* f1 = FrameThrough(0, 6000, 7200, 6000);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->m_vBigWalls.size(), 1u);
    EXPECT_EQ(f1->m_vCols.size(), 1u);

    // x = 3600, drawn downwards on an axis pointing down: the wall's angle
    // is -90 degrees, yet the grids run bottom to top: B-M, then M-E, both
    // drawn against that order.
    const qtFeaFrame* f2 = FrameThrough(3600, 0, 3600, 6000);
    ASSERT_NE(f2, nullptr);
    ASSERT_EQ(f2->m_vBigWalls.size(), 1u);
    EXPECT_NEAR(f2->m_dAngle, -kPi / 2, 1e-9);
    ASSERT_EQ(f2->GetGridNum(), 2);
    EXPECT_EQ(f2->GetGrid(0), mf->GridByJoints(mf->JointAt(M), mf->JointAt(B)));
    EXPECT_EQ(f2->GetGrid(1), mf->GridByJoints(mf->JointAt(E), mf->JointAt(M)));
    EXPECT_TRUE(f2->IsGridReverse(0));
    EXPECT_TRUE(f2->IsGridReverse(1));
    EXPECT_EQ(f2->m_vJoints[0], mf->JointAt(B));
    EXPECT_EQ(f2->m_vJoints[1], mf->JointAt(M));
    EXPECT_EQ(f2->m_vJoints[2], mf->JointAt(E));
    EXPECT_TRUE(f2->m_vCols.empty());

    // x = 7200: the beam C-F, no walls, columns at C and F; its angle is the
    // axis's (+y); valid: beams 3000 mm high, two columns 3000 mm high.
    const qtFeaFrame* f3 = FrameThrough(7200, 0, 7200, 6000);
    ASSERT_NE(f3, nullptr);
    EXPECT_TRUE(f3->m_vBigWalls.empty());
    EXPECT_NEAR(f3->m_dAngle, kPi / 2, 1e-9);
    ASSERT_EQ(f3->GetGridNum(), 1);
    EXPECT_FALSE(f3->HasWallSeg(0));
    EXPECT_NE(f3->m_vBeams[0], nullptr);
    EXPECT_EQ(f3->m_vCols.size(), 2u);
    double wallHeight = -1, beamHeight = -1;
    f3->GetAverageHeights(wallHeight, beamHeight);
    EXPECT_DOUBLE_EQ(wallHeight, 0.0);
    EXPECT_DOUBLE_EQ(beamHeight, 3000.0);
    EXPECT_EQ(f3->m_nValid, 1);
    const qtNode* nodeC = storey->GetConstNodeByIndex(C);
    ASSERT_NE(nodeC, nullptr);
    EXPECT_EQ(f3->GetTowerID(), nodeC->GetTowerID());
}

// Every small wall of the storey lies in exactly one frame (no wall here
// drops out of the finite-element run).
TEST_F(StoreyFrames, EverySmallWallIsInOneFrame) {
    storey->CreateFeaFrames();
    std::vector<int> seen(storey->GetSmallWallVector()->size(), 0);
    for (const qtFeaFrame& f : *storey->GetFeaFrames()) {
        std::vector<int> ids = {99};
        f.GetSWallIDs(ids);
        for (int id : ids) {
            ASSERT_GE(id, 0);
            ASSERT_LT(static_cast<size_t>(id), seen.size());
            ++seen[static_cast<size_t>(id)];
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
}

TEST_F(StoreyFrames, ListIsRebuiltInPlaceAndFreed) {
    storey->CreateFeaFrames();
    std::vector<qtFeaFrame>* list = storey->GetFeaFrames();
    storey->CreateFeaFrames();
    EXPECT_EQ(storey->GetFeaFrames(), list);
    EXPECT_EQ(list->size(), 4u);
    storey->DelFeaFrames();
    EXPECT_EQ(storey->GetFeaFrames(), nullptr);
    storey->DelFeaFrames();
    EXPECT_EQ(storey->GetFeaFrameNum(), 4);  // builds them again
}

// Column owners: none while the frame's small-wall list is empty; with the
// small walls of its big wall listed, the column at C belongs to the pier
// that ends at C (the last small wall of the wall A-B-C).
TEST_F(StoreyFrames, ColumnOwnersComeFromTheFramesSmallWalls) {
    storey->CreateFeaFrames();
    qtFeaFrame f0 = *FrameThrough(0, 0, 7200, 0);
    std::vector<int> owners = {7, 7, 7};
    const std::vector<qtCol*>& cols = f0.GetMembers(owners);
    EXPECT_EQ(cols.size(), 1u);
    EXPECT_EQ(owners, (std::vector<int>{-1}));
    f0.m_vSmallWalls = *f0.m_vBigWalls[0]->GetSmallVec();
    f0.GetMembers(owners);
    EXPECT_EQ(owners, (std::vector<int>{f0.m_vSmallWalls.back()->GetID()}));
}

// A line of beams with two columns is valid only while the beams stand
// higher than the minimum wall height.
TEST_F(StoreyFrames, BeamLineIsValidOnlyAboveTheMinimumWallHeight) {
    Project().SetMinWallHeight(2999.0);
    storey->CreateFeaFrames();
    EXPECT_EQ(FrameThrough(7200, 0, 7200, 6000)->m_nValid, 1);
    Project().SetMinWallHeight(3000.0);  // beams at 3000 are not above it
    storey->CreateFeaFrames();
    EXPECT_EQ(FrameThrough(7200, 0, 7200, 6000)->m_nValid, 0);
    EXPECT_EQ(FrameThrough(0, 0, 7200, 0)->m_nValid, 0);  // walls 3000 high neither
}

// Parallel within 0.17365 rad, either sense; no walls: parallel to anything.
TEST(FeaFrame, WallsParallelWithinTenDegrees) {
    qtBigWall w0, w1;
    w0.SetAngle(0.0);
    w1.SetAngle(kPi);  // the same line drawn the other way
    qtFeaFrame f;
    EXPECT_TRUE(f.AreWallsParallelTo(xAngle(1.0)));
    f.m_vBigWalls = {&w0, &w1};
    struct Case {
        double angle;
        bool parallel;
    };
    for (const Case& c : {Case{0.0, true}, Case{0.17, true}, Case{-0.17, true}, Case{0.18, false},
                          Case{kPi - 0.17, true}, Case{kPi / 2, false}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(f.AreWallsParallelTo(xAngle(c.angle)), c.parallel);
    }
    // Walls without area (fresh records) leave the mean undefined: the
    // frame takes the first wall's direction, 0.1 rad, not 0/0.
    w0.SetAngle(0.1);
    w1.SetAngle(0.1 - kPi);
    EXPECT_NEAR(f.CalcAngle(), 0.1, 1e-12);
}

// A wall on several axes: the frames its runs reach, holding walls parallel
// to it, are gathered into its first frame, their walls with them; from a
// frame without walls or with walls across it, the wall takes its stretch
// into a frame of its own.
TEST_F(StoreyFrames, MultiAxisWallMergesParallelFramesAndCutsOthers) {
    const goxGrid* gAB = mf->GridByJoints(mf->JointAt(A), mf->JointAt(B));
    const goxGrid* gBC = mf->GridByJoints(mf->JointAt(B), mf->JointAt(C));
    const goxGrid* gDE = mf->GridByJoints(mf->JointAt(D), mf->JointAt(E));
    const goxGrid* gMB = mf->GridByJoints(mf->JointAt(M), mf->JointAt(B));
    std::vector<qtAxis> all;
    CollectFloorAxisRuns(mf, all);
    auto runOf = [&](const goxGrid* g) {
        for (const qtAxis& r : all) {
            if (r.GetGridIndex(g) >= 0)
                return r;
        }
        return qtAxis();
    };
    auto only = [](const qtAxis& r, const goxGrid* g) {
        qtAxis one;
        one.m_pAxis = r.m_pAxis;
        one.m_vGrids = {const_cast<goxGrid*>(g)};
        return one;
    };
    qtBigWall w0, w2, across, w;
    w0.SetAngle(0.0);
    w2.SetAngle(kPi);
    across.SetAngle(kPi / 2);
    w.SetAngle(0.0);

    // Merge: frames y0 (w0), y6000 (w2), x3600 (across); w on AB and DE.
    std::vector<qtFeaFrame> frames;
    CreateFramesFromAxisRuns(mf, {runOf(gAB), runOf(gDE), runOf(gMB)}, frames);
    frames[0].m_vBigWalls = {&w0};
    frames[1].m_vBigWalls = {&w2};
    frames[2].m_vBigWalls = {&across};
    PlaceMultiAxisWall(frames, &w, {only(runOf(gAB), gAB), only(runOf(gDE), gDE)}, mf);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].m_vAxis.size(), 2u);
    EXPECT_EQ(frames[0].m_vAxis[0].GetGridIndex(gDE), 0);  // the merged runs first
    EXPECT_EQ(frames[0].m_vAxis[1].GetGridIndex(gAB), 0);
    EXPECT_EQ(frames[0].m_vBigWalls, (std::vector<qtBigWall*>{&w0, &w, &w2}));
    EXPECT_EQ(frames[1].m_vBigWalls, (std::vector<qtBigWall*>{&across}));

    // Cut: w on AB (its frame has no walls) and on M-B (its frame's wall
    // runs across): both stretches leave and form w's new frame.
    CreateFramesFromAxisRuns(mf, {runOf(gAB), runOf(gMB)}, frames);
    frames[1].m_vBigWalls = {&across};
    PlaceMultiAxisWall(frames, &w, {only(runOf(gAB), gAB), only(runOf(gMB), gMB)}, mf);
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[0].m_vAxis.size(), 1u);
    EXPECT_EQ(frames[0].m_vAxis[0].m_vGrids, (std::vector<goxGrid*>{const_cast<goxGrid*>(gBC)}));
    ASSERT_EQ(frames[1].m_vAxis.size(), 1u);
    EXPECT_EQ(frames[1].m_vAxis[0].m_vGrids.size(), 1u);  // M-E stays
    EXPECT_EQ(frames[2].m_vBigWalls, (std::vector<qtBigWall*>{&w}));
    ASSERT_EQ(frames[2].m_vAxis.size(), 2u);
    EXPECT_EQ(frames[2].m_vAxis[0].GetGridIndex(gAB), 0);
    EXPECT_EQ(frames[2].m_vAxis[1].GetGridIndex(gMB), 0);
}

TEST_F(FeaStorey, StoreyWithoutAxesHasNoFrames) {
    GoxData::ModelBuilder b;
    b.Column(b.Joint(0, 0), 240, 240);
    b.Storeys(1, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(Convert(b));
    EXPECT_EQ(storey->GetFeaFrameNum(), 0);
    std::vector<qtFeaFrame> frames(2);
    qtFloor::BuildFeaFrames(nullptr, frames);
    EXPECT_TRUE(frames.empty());
}

}  // namespace

namespace {

// Every storey of the example residence: each big wall stands in exactly one
// frame, and every grid of a frame is a grid of its host storey.
TEST_F(FeaStorey, ExampleStoreysPutEveryWallInOneFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 0);
    for (qtFloor& f : *Global().GetFloorVector()) {
        SCOPED_TRACE(f.GetIndex());
        ASSERT_GT(f.GetFeaFrameNum(), 0);
        for (qtBigWall& w : *f.GetBigWallVector()) {
            int holders = 0;
            for (const qtFeaFrame& frame : *f.GetFeaFrames())
                holders += static_cast<int>(std::count(frame.m_vBigWalls.begin(), frame.m_vBigWalls.end(), &w));
            EXPECT_EQ(holders, 1) << "big wall " << w.GetID();
        }
        for (const qtFeaFrame& frame : *f.GetFeaFrames()) {
            for (const goxGrid* g : frame.m_vGrids)
                EXPECT_EQ(g->Floor(), f.GetGoxModelFloor());
        }
        EXPECT_EQ(f.GetGoxModelFloor()->PreparedCount(), 0);
    }
}

}  // namespace
