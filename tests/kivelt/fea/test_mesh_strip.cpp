// The wall pieces of a frame's mesh strip built from a small host model:
// own openings, neighbour openings reaching in, beam-only grids, the strip
// height and top rules, slender piers, and the opening snap.
#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <goxCmdMng/standin.h>
#include <GoxData/goxJoint.h>
#include <GoxGeo/xAngle.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtMeshFiles.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <RUVCad/standin.h>
#include <ruvSPara/standin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

class MeshStrip : public projecttest::ProjectHost {
protected:
    // Installs the model (one storey of `height` mm), converts it and makes
    // a frame of the storey's grids in host order.
    void Build(GoxData::ModelBuilder& b, double height = 2800.0) {
        b.Storeys(1, 0, height);
        ASSERT_NO_FATAL_FAILURE(Frame(b, [](const goxGrid&) { return true; }));
    }
    // Installs the model as it is, converts it and makes a frame of the
    // storey's grids along y = 0, which must be `grids` of them.
    void FrontFrame(GoxData::ModelBuilder& b, size_t grids) {
        ASSERT_NO_FATAL_FAILURE(Frame(b, [](const goxGrid& g) {
            return g.Joint1()->Point().y == 0.0 && g.Joint2()->Point().y == 0.0;
        }));
        ASSERT_EQ(frame.m_vGrids.size(), grids);
    }
    template <class Take>
    void Frame(GoxData::ModelBuilder& b, Take take) {
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_GE(Global().GetFloorNum(), 1);
        mf = Global().GetFloor(0)->GetGoxModelFloor();
        ASSERT_NE(mf, nullptr);
        frame = qtFeaFrame(mf);
        for (int i = 0; i < mf->NumGrid(); ++i)
            if (take(*mf->GridAt(i)))
                frame.m_vGrids.push_back(mf->GridAt(i));
        frame.FillGridMembers();
    }
    int Run() { return BuildFrameMeshSegs(mf, &frame, 0.0, counter, height, segs, outline); }

    goxModelFloor* mf = nullptr;
    qtFeaFrame frame;
    int counter = 0;
    double height = -1.0;
    std::vector<qtWallMeshSeg> segs;
    gePoint2dArray outline;
};

void ExpectHole(const qtWallMeshSeg& s, int has, double x, double w, double sill, double h) {
    EXPECT_EQ(s.nHasHole, has);
    if (has != 1)
        return;
    EXPECT_NEAR(s.dHoleX, x, 1e-6);
    EXPECT_NEAR(s.dHoleWidth, w, 1e-6);
    EXPECT_NEAR(s.dHoleBottom, sill, 1e-6);
    EXPECT_NEAR(s.dHoleHeight, h, 1e-6);
}

// Pieces of 3000 and 2000 mm (a column at the joint between them), the
// second with a window 900 wide at 600, sill 900, 1500 high: the opening as
// the model gives it, the strip 2800 high, the outline along the bottom and
// the top.
TEST_F(MeshStrip, OwnOpeningAndOutline) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(5000, 0);
    b.Wall(j0, j1, 240);
    b.Wall(j1, j2, 240).Window(600, 900, 1500, 900);
    b.Column(j1, 240, 240).Concrete(25);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(counter, 1);
    EXPECT_DOUBLE_EQ(height, 2800.0);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 3000.0);
    EXPECT_DOUBLE_EQ(segs[1].dLength, 2000.0);
    EXPECT_DOUBLE_EQ(segs[1].dHeight, 2800.0);
    ExpectHole(segs[0], 0, 0, 0, 0, 0);
    // The 500 mm pier at the end: 2800 / 500 = 5.6 > 4 would be slender
    // only as a pier of its own; the converted pier is what decides.
    EXPECT_EQ(segs[1].nNoWall, 0);
    EXPECT_EQ(segs[1].nHasHole, 1);
    EXPECT_NEAR(segs[1].dHoleX, 600.0, 1e-6);
    EXPECT_NEAR(segs[1].dHoleWidth, 900.0, 1e-6);
    ASSERT_EQ(outline.GetSize(), 6);
    const double xs[] = {0, 3000, 5000, 0, 3000, 5000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(outline[i].x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(outline[i].y, i < 3 ? 0.0 : 2800.0) << i;
    }
}

// An opening reaching over a joint (a column at it) into the next segment:
// each piece takes its part of it, the second at its start; a part may be
// narrower than half a mesh when the whole opening is not, on either side
// of the joint and whichever segment the opening is drawn in (it used to be
// dropped from the segment that holds it and kept in the other).
TEST_F(MeshStrip, NeighbourOpeningReachesIn) {
    struct Case {
        double offset, width;      // window of the first 3000 mm segment
        bool inSecond;             // drawn in the second segment instead
        double firstWidth;         // its part in the first piece
        double reach;              // into the second segment
    };
    // Half the project's mesh length (250 mm by default): 125 mm.
    const Case cases[] = {
        // 1000 wide, 100 into the next: the 100 mm end stays (1000 >= 125).
        {2100, 1000, false, 900, 100},
        // 1000 wide, 900 in: the first piece keeps its 100 (1000 >= 125).
        {2900, 1000, false, 100, 900},
        {2900, 1000, true, 100, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << (c.inSecond ? " in the second" : ""));
        TearDown();
        SetUp();
        GoxData::ModelBuilder b;
        const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(5000, 0);
        auto first = b.Wall(j0, j1, 240);
        auto second = b.Wall(j1, j2, 240);
        if (c.inSecond)
            second.Window(c.offset - 3000.0, c.width, 1500, 900);
        else
            first.Window(c.offset, c.width, 1500, 900);
        b.Column(j1, 240, 240).Concrete(25);
        ASSERT_NO_FATAL_FAILURE(Build(b));
        ASSERT_EQ(Run(), 1);
        ASSERT_EQ(segs.size(), 2u);
        ExpectHole(segs[0], 1, c.offset, c.firstWidth, 900, 1500);
        ExpectHole(segs[1], 1, 0.0, c.reach, 900, 1500);
    }
}

// The strip of a wall does not follow how the wall is drawn: its joints
// where nothing else meets it (no column, no cross wall, no beam) are no
// edges of its panels, and the grids may run either way. The line y = 0
// from 0 to 6000, a window 1500 wide at 2400 (sill 900, 1500 high): one
// piece 6000 long with the window at 2400 from x = 0, however the line is
// cut into grids (at 1000; at 3000, inside the window, which then reaches
// past the joint; at 2000 and 5000) and whichever way each grid is drawn.
// (A frame of one grid runs as its grid does: the piece from x = 6000 has
// the window at 2100.)
TEST_F(MeshStrip, AWallDrawnInPiecesIsOnePanel) {
    struct Drawing {
        std::vector<double> joints;  // inner joints along the line
        bool reversed;               // every grid drawn from its far joint
    };
    const Drawing drawings[] = {{{}, false},     {{}, true},      {{1000}, false},
                                {{3000}, false}, {{3000}, true},  {{2000, 5000}, true}};
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(testing::Message() << d.joints.size() << " inner joints" << (d.reversed ? ", reversed" : ""));
        TearDown();
        SetUp();
        GoxData::ModelBuilder b;
        std::vector<double> at{0.0};
        at.insert(at.end(), d.joints.begin(), d.joints.end());
        at.push_back(6000.0);
        std::vector<int> j;
        for (double x : at)
            j.push_back(b.Joint(x, 0));
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            auto wall = d.reversed ? b.Wall(j[k + 1], j[k], 240) : b.Wall(j[k], j[k + 1], 240);
            // The window in the grid that holds its start, measured from the
            // grid's first joint.
            if (at[k] <= 2400.0 && 2400.0 < at[k + 1]) {
                const double length = at[k + 1] - at[k];
                wall.Window(d.reversed ? length - (2400.0 - at[k]) - 1500.0 : 2400.0 - at[k], 1500, 1500, 900);
            }
        }
        ASSERT_NO_FATAL_FAILURE(Build(b));
        ASSERT_EQ(Run(), 1);
        ASSERT_EQ(segs.size(), 1u);
        EXPECT_DOUBLE_EQ(segs[0].dLength, 6000.0);
        const bool fromFar = frame.m_vJoints.front()->Point().x > 0.0;
        ExpectHole(segs[0], 1, fromFar ? 2100 : 2400, 1500, 900, 1500);
        ASSERT_EQ(outline.GetSize(), 4);
        EXPECT_DOUBLE_EQ(outline[1].x, 6000.0);
    }
}

// A joint stays an edge of the strip's panels where something else meets
// the wall there, or where the wall changes: a column, a cross wall, a beam
// ending on it, another thickness. Without any of them the line is one
// panel.
TEST_F(MeshStrip, AJointWhereSomethingMeetsTheWallStaysAnEdge) {
    enum class At { kNothing, kColumn, kCrossWall, kBeam, kThickness };
    for (const At at : {At::kNothing, At::kColumn, At::kCrossWall, At::kBeam, At::kThickness}) {
        SCOPED_TRACE(static_cast<int>(at));
        TearDown();
        SetUp();
        GoxData::ModelBuilder b;
        const int j0 = b.Joint(0, 0), j1 = b.Joint(2500, 0), j2 = b.Joint(6000, 0);
        b.Wall(j0, j1, 240);
        b.Wall(j1, j2, at == At::kThickness ? 370 : 240);
        if (at == At::kColumn)
            b.Column(j1, 240, 240).Concrete(25);
        if (at == At::kCrossWall)
            b.Wall(j1, b.Joint(2500, 3000), 240);
        if (at == At::kBeam)
            b.Beam(j1, b.Joint(2500, 3000), 240, 400);
        b.Storeys(1, 0, 2800);
        ASSERT_NO_FATAL_FAILURE(FrontFrame(b, 2u));
        ASSERT_EQ(Run(), 1);
        if (at == At::kNothing) {
            ASSERT_EQ(segs.size(), 1u);
            EXPECT_DOUBLE_EQ(segs[0].dLength, 6000.0);
            EXPECT_EQ(segs[0].nStartJoint, 0);
            EXPECT_EQ(segs[0].nEndJoint, 2);
        } else {
            ASSERT_EQ(segs.size(), 2u);
            EXPECT_DOUBLE_EQ(segs[0].dLength, 2500.0);
            EXPECT_DOUBLE_EQ(segs[1].dLength, 3500.0);
            EXPECT_EQ(segs[1].nStartJoint, 1);
        }
    }
}

// A stretch of wall with two openings is cut in the middle of the pier
// between them, so that each panel has one. The line y = 0 from 0 to 7000
// drawn as two grids of 3500 with nothing at their joint, a window 1200
// wide at 1000 in the first and one 1500 wide at 1500 in the second (at
// 5000 on the line): the pier between them runs from 2200 to 5000, cut at
// 3600. Pieces 3600 (window at 1000) and 3400 (window at 5000 - 3600 =
// 1400).
TEST_F(MeshStrip, TwoOpeningsInAStretchAreCutInThePierBetween) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3500, 0), j2 = b.Joint(7000, 0);
    b.Wall(j0, j1, 240).Window(1000, 1200, 1500, 900);
    b.Wall(j1, j2, 240).Window(1500, 1500, 1500, 900);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 3600.0);
    ExpectHole(segs[0], 1, 1000, 1200, 900, 1500);
    EXPECT_DOUBLE_EQ(segs[1].dLength, 3400.0);
    ExpectHole(segs[1], 1, 1400, 1500, 900, 1500);
    EXPECT_EQ(segs[0].nStartJoint, 0);
    EXPECT_EQ(segs[0].nEndJoint, -1);
    EXPECT_EQ(segs[1].nStartJoint, -1);
    EXPECT_EQ(segs[1].nEndJoint, 2);
    EXPECT_DOUBLE_EQ(segs[1].dAxisStart, 3600.0);
}

// A grid without wall under a beam: the opening fills the piece under the
// beam; under a low beam it reaches to the strip top less the beam depth.
// Hand values: strip H = 2800 (the wall alone); beam 250 x 500 with its top
// 600 below the storey top: 2200, opening 2200 - 500 = 1700, raised to
// 2800 - 500 = 2300.
TEST_F(MeshStrip, BeamOnlyGridAndLowBeam) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(6000, 0);
    b.Wall(j0, j1, 240);
    b.Beam(j1, j2, 250, 500).TopOffsets(-600, -600);
    b.Column(j2, 400, 400);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_DOUBLE_EQ(height, 2800.0);
    EXPECT_EQ(segs[1].nNoWall, 1);
    EXPECT_DOUBLE_EQ(segs[1].dHeight, 2200.0);
    ExpectHole(segs[1], 1, 0.0, 3000.0, 0.0, 2300.0);
}

// Beams alone: the strip height is the length-weighted beam top:
// (3000 x 2800 + 1000 x 2400) / 4000 = 2700.
TEST_F(MeshStrip, BeamsAloneGiveTheHeight) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(4000, 0);
    b.Beam(j0, j1, 250, 500);
    b.Beam(j1, j2, 250, 500).TopOffsets(-400, -400);
    b.Column(j0, 400, 400);
    b.Column(j2, 400, 400);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    ASSERT_EQ(Run(), 1);
    EXPECT_DOUBLE_EQ(height, 2700.0);
}

// Opening tops near the strip top, small openings and low strips. An
// opening too small for the mesh leaves the wall solid; where the piers on
// its two sides are two small walls, the piece is cut at the opening's
// middle, so that each part's shear goes to its own pier (a solid part's
// shear goes to one small wall, which would be the one the drawing put
// first).
TEST_F(MeshStrip, TopRulesSmallOpeningsAndLowStrips) {
    struct Case {
        double storey, top1;       // storey height, wall top against it
        double w, h, sill;         // window at 1000 in a 4000 mm wall
        int built, has;
        double holeHeight;
        double cut;                // where a dropped opening cuts the piece (0: none)
    };
    const Case cases[] = {
        {2800, 0, 900, 1897, 900, 1, 1, 1800, 0},   // top 2797 >= 2795: 2800 - 900 - 100
        {2800, 0, 900, 1894, 900, 1, 1, 1894, 0},   // top 2794 stays
        // Against the default mesh length of 250 mm: narrower than half of
        // it, or lower than it, the opening is dropped.
        {2800, 0, 120, 1500, 900, 1, 0, 0, 1060},   // 120 < 125: dropped
        {2800, 0, 130, 1500, 900, 1, 1, 1500, 0},   // 130 >= 125 stays
        {2800, 0, 900, 240, 900, 1, 0, 0, 1450},    // 240 < 250: dropped
        {2800, 0, 900, 400, 900, 1, 1, 400, 0},     // 400 >= 250 stays
        {2800, -2600, 0, 0, 0, 0, 0, 0, 0},         // 200 high: no strip
        {2800, -2599, 0, 0, 0, 1, 0, 0, 0},         // 201 high: a strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top1 << " " << c.w << " " << c.h);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b;
        auto wall = b.Wall(b.Joint(0, 0), b.Joint(4000, 0), 240);
        wall.TopOffsets(c.top1, c.top1);
        if (c.w > 0)
            wall.Window(1000, c.w, c.h, c.sill);
        ASSERT_NO_FATAL_FAILURE(Build(b, c.storey));
        ASSERT_EQ(Run(), c.built);
        if (!c.built) {
            EXPECT_TRUE(segs.empty());
            EXPECT_EQ(outline.GetSize(), 0);
            EXPECT_EQ(height, 0.0);
            continue;
        }
        if (c.cut > 0.0) {
            ASSERT_EQ(segs.size(), 2u);
            EXPECT_EQ(segs[0].nHasHole + segs[1].nHasHole, 0);
            EXPECT_DOUBLE_EQ(segs[0].dLength, c.cut);
            EXPECT_DOUBLE_EQ(segs[1].dLength, 4000.0 - c.cut);
            continue;
        }
        ASSERT_EQ(segs.size(), 1u);
        EXPECT_EQ(segs[0].nHasHole, c.has);
        if (c.has) {
            EXPECT_NEAR(segs[0].dHoleHeight, c.holeHeight, 1e-6);
        }
    }
}

// A pier beside the opening too slender to act (height over length above
// 4) joins the opening, which then runs to the piece's edge. Window 1500
// high at 1000 in a 4000 mm wall: an end pier of 300 mm (1500 / 300 = 5)
// goes, the opening 4000 - 1000 = 3000 wide; one of 400 mm (3.75) stays.
TEST_F(MeshStrip, SlenderPierJoinsTheOpening) {
    struct Case {
        double width, expected;
    };
    for (const Case c : {Case{2700, 3000}, Case{2600, 2600}}) {
        SCOPED_TRACE(c.width);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b;
        b.Wall(b.Joint(0, 0), b.Joint(4000, 0), 240).Window(1000, c.width, 1500, 900);
        ASSERT_NO_FATAL_FAILURE(Build(b));
        ASSERT_EQ(Run(), 1);
        ASSERT_EQ(segs.size(), 1u);
        ExpectHole(segs[0], 1, 1000, c.expected, 900, 1500);
    }
}

// A storey check that fails builds nothing and does not count.
TEST_F(MeshStrip, ForeignModelFloorBuildsNothing) {
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(4000, 0), 240);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    EXPECT_EQ(BuildFrameMeshSegs(nullptr, &frame, 0.0, counter, height, segs, outline), 0);
    EXPECT_EQ(BuildFrameMeshSegs(mf, nullptr, 0.0, counter, height, segs, outline), 0);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(segs.empty());
}

// A wall's first and last piece reach the wall's outer face, as the
// formula's pier lengths do (the cross walls' half thickness beyond the
// axis): at the strip's ends the strip grows, into a grid without wall the
// piece beside it gives up that length. The line y = 0: a wall of 3000 with
// a window 900 wide at 1000 (cross walls of 240 at both ends: an L and a
// T), then a grid of 1500 under a beam to a column: pieces 3240 | 1380,
// the window at 1120, the opening under the beam the whole 1380, the strip
// 4500 + 120 long. The piers beside the window are as long: 1120 + 1220.
TEST_F(MeshStrip, WallEndsReachTheCrossWallsOuterFaces) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(4500, 0);
    b.Wall(j0, j1, 240).Window(1000, 900, 1500, 900);
    b.Beam(j1, j2, 240, 400);
    b.Column(j2, 400, 400);
    b.Wall(j0, b.Joint(0, 4000), 240);
    b.Wall(j1, b.Joint(3000, 4000), 240);
    b.Storeys(1, 0, 2800);
    ASSERT_NO_FATAL_FAILURE(FrontFrame(b, 2u));
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 3240.0);
    ExpectHole(segs[0], 1, 1120, 900, 900, 1500);
    EXPECT_DOUBLE_EQ(segs[1].dLength, 1380.0);
    EXPECT_EQ(segs[1].nNoWall, 1);
    EXPECT_EQ(segs[1].nHasHole, 1);
    EXPECT_DOUBLE_EQ(segs[1].dHoleX, 0.0);
    EXPECT_DOUBLE_EQ(segs[1].dHoleWidth, 1380.0);
    ASSERT_EQ(outline.GetSize(), 6);
    EXPECT_DOUBLE_EQ(outline[2].x, 4620.0);
    double wallLength = 0.0;
    for (const qtSmallWall& w : *Global().GetFloor(0)->GetSmallWallVector())
        if (w.GetStartPt().y == 0.0 && w.GetEntPt().y == 0.0)
            wallLength += w.GetLength();
    EXPECT_DOUBLE_EQ(wallLength, 3240.0 - 900.0);
}

// A concrete column at a wall's end stands on its joint: where no cross
// wall meets the end, the strip reaches the column's outer face. The line
// y = 0: a wall of 3000 with no cross wall at either end; at (0, 0) a
// column 240 x 240 set 60 mm off outwards (its face 180 beyond the joint),
// at (3000, 0) one 370 along the wall (185 beyond); then a grid of 1500
// under a beam to a column. The wall's piece is 180 + 3000 + 185 = 3365
// long, the beam's piece gives up its 185 (1315 left, still an opening the
// whole width), the strip is 180 + 4500 long.
TEST_F(MeshStrip, AColumnAtAFreeWallEndReachesTheStripToItsOuterFace) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(4500, 0);
    b.Wall(j0, j1, 240);
    b.Beam(j1, j2, 240, 400);
    b.Column(j0, 240, 240).Concrete(25).Offset(-60.0, 0.0);
    b.Column(j1, 370, 240).Concrete(25);
    b.Column(j2, 400, 400);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    ASSERT_EQ(frame.m_vGrids.size(), 2u);
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 3365.0);
    EXPECT_EQ(segs[0].nHasHole, 0);
    EXPECT_DOUBLE_EQ(segs[1].dLength, 1315.0);
    EXPECT_EQ(segs[1].nNoWall, 1);
    EXPECT_DOUBLE_EQ(segs[1].dHoleX, 0.0);
    EXPECT_DOUBLE_EQ(segs[1].dHoleWidth, 1315.0);
    ASSERT_EQ(outline.GetSize(), 6);
    EXPECT_DOUBLE_EQ(outline[2].x, 4680.0);
}

// A gap in a wall line (a grid under a beam that one continuous wall
// bridges) is no end of the wall, so no cross wall's piece reaches into it;
// a column standing at the gap's end does, as at a free end. The line
// y = 0: walls of 3000 either side of a gap of 1500, cross walls at the
// line's two ends, columns 240 x 240 at the gap's ends: the walls reach 120
// into the gap (3120 + 120 | 1500 - 240 | 120 + 3000 + 120).
TEST_F(MeshStrip, AColumnBesideAGapReachesIntoIt) {
    GoxData::ModelBuilder b;
    const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(4500, 0), j3 = b.Joint(7500, 0);
    b.Wall(j0, j1, 240);
    b.Beam(j1, j2, 240, 400);
    b.Wall(j2, j3, 240);
    b.Wall(j0, b.Joint(0, 4000), 240);
    b.Wall(j3, b.Joint(7500, 4000), 240);
    b.Column(j1, 240, 240).Concrete(25);
    b.Column(j2, 240, 240).Concrete(25);
    b.Storeys(1, 0, 2800);
    ASSERT_NO_FATAL_FAILURE(FrontFrame(b, 3u));
    // One continuous wall across the gap.
    ASSERT_EQ(Global().GetFloor(0)->GetBigWallVector()->size(), 3u);
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 3240.0);
    EXPECT_DOUBLE_EQ(segs[1].dLength, 1260.0);
    EXPECT_EQ(segs[1].nNoWall, 1);
    EXPECT_DOUBLE_EQ(segs[1].dHoleWidth, 1260.0);
    EXPECT_DOUBLE_EQ(segs[2].dLength, 3240.0);
}

// On a curved wall a column's side along the wall is the one along the
// arc's tangent at its joint. An arc wall of 120 degrees about (0, 0),
// radius 5000, from 210 to 330 degrees: its chord runs along X, its tangent
// at the end (330 degrees) at 60 degrees. A column 370 x 240 turned 60
// degrees has its 370 side along the tangent (by the chord, 60 degrees off,
// it would be the 240 side): its footprint runs 185 either side of the end
// joint, the arc's length 5000 x 2 pi / 3 = 10471.98 from the first, and
// the free end's strip reaches 185 beyond the joint: 10656.98, laid out to
// whole millimetres from its middle, as the mesher reads it (so that it
// rounds alike drawn either way): 10656.
TEST_F(MeshStrip, AColumnOnACurvedWallLiesAlongTheArcsTangent) {
    GoxData::ModelBuilder b;
    const double c = 5000.0 * std::cos(xAngle::PI / 6.0);
    const int j0 = b.Joint(-c, -2500.0), j1 = b.Joint(c, -2500.0);
    b.ArcWall(j0, j1, 0.0, 0.0, 240);
    b.Column(j1, 370, 240).Concrete(25).Rotation(60.0);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    qtFloor& storey = *Global().GetFloor(0);
    ASSERT_EQ(storey.GetBigWallVector()->size(), 1u);
    const qtBigWall& wall = storey.GetBigWallVector()->front();
    ASSERT_GE(storey.GetColNum(), 1u);
    const qtCol& col = *storey.GetColAt(0);
    ASSERT_NE(col.GetNode(), nullptr);
    const goxJoint* joint = col.GetNode()->GetGoxJoint();
    ASSERT_NE(joint, nullptr);
    double from = 0.0, to = 0.0, depth = 0.0;
    ASSERT_TRUE(ColumnFootprintAlongWall(wall, *joint, col, from, to, depth));
    const double arc = 5000.0 * 2.0 * xAngle::PI / 3.0;
    EXPECT_NEAR(from, arc - 185.0, 0.01);
    EXPECT_NEAR(to, arc + 185.0, 0.01);
    EXPECT_DOUBLE_EQ(depth, 240.0);
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 10656.0);
}

// The snap: limits 90 mm along and 180 mm up, both inclusive.
TEST(MeshSegSnap, EdgesWithinTheLimits) {
    struct Case {
        double x, w, sill, h;        // before (piece 2000 x 2800)
        double x2, w2, sill2, h2;    // after
    };
    const Case cases[] = {
        {90, 900, 900, 1500, 0, 990, 900, 1500},        // 90 from the start: to the start
        {91, 900, 900, 1500, 91, 900, 900, 1500},       // 91: stays
        {600, 1310, 900, 1500, 600, 1400, 900, 1500},   // 90 short of the end: to the end
        {600, 900, 180, 1500, 600, 900, 0, 1680},       // sill 180: to the bottom
        {600, 900, 900, 1720, 600, 900, 900, 1900},     // 180 under the top: to the top
        {600, 900, 900, 1719, 600, 900, 900, 1719},     // 181: stays
    };
    for (const Case& c : cases) {
        qtWallMeshSeg s;
        s.dLength = 2000;
        s.dHeight = 2800;
        s.nHasHole = 1;
        s.dHoleX = c.x;
        s.dHoleWidth = c.w;
        s.dHoleBottom = c.sill;
        s.dHoleHeight = c.h;
        SnapMeshSegHole(s);
        EXPECT_DOUBLE_EQ(s.dHoleX, c.x2) << c.x;
        EXPECT_DOUBLE_EQ(s.dHoleWidth, c.w2) << c.x;
        EXPECT_DOUBLE_EQ(s.dHoleBottom, c.sill2) << c.x;
        EXPECT_DOUBLE_EQ(s.dHoleHeight, c.h2) << c.x;
    }
    qtWallMeshSeg none;
    none.dLength = 2000;
    none.dHoleX = 50;
    SnapMeshSegHole(none);
    EXPECT_DOUBLE_EQ(none.dHoleX, 50.0);
}

}  // namespace
