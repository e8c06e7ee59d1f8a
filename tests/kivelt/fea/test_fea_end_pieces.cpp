// The small walls that take a finite-element panel's shear: each end piece
// of a panel (the solid wall between a panel edge and its opening) goes to
// the small wall it belongs to by its place along the big wall, and a piece
// too short to be a small wall (under 200 mm) to the small wall across the
// opening. A building whose openings stand 120 and 150 mm from the wall
// ends, run through the mesher and the finite-element library.
#include <GoxData/builder.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxModelFloor.h>
#include <fea/solver.h>
#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtFeaRun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtMeshFiles.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fea_host.h"

namespace {

using featest::kByFinite;

// Three rooms, 9900 x 6000, one storey of 2900 mm, 240 brick walls on the
// outer lines and on x = 3600 and x = 6600. The front line (y = 0): a
// window 1500 x 1500 (sill 900) at 150 in 0-3600, a door 1000 x 2100 at
// 1200 in 3600-6600 and a window 900 x 1500 at 2250 in 6600-9900. Its small
// walls are the two piers 1650-4800 and 5800-8850; the 150 mm pieces
// between the windows and the wall ends are none. With innerDoor the wall
// at x = 3600 has a door 900 x 2100 at 120 from its south end: its one
// small wall runs from 1020 to 6000, the 120 mm piece before the door is
// none.
void ThreeRooms(GoxData::ModelBuilder& b, bool innerDoor) {
    const int a = b.Joint(0, 0), c = b.Joint(3600, 0), d = b.Joint(6600, 0), e = b.Joint(9900, 0);
    const int f = b.Joint(9900, 6000), g = b.Joint(6600, 6000), h = b.Joint(3600, 6000), i = b.Joint(0, 6000);
    b.Wall(a, c, 240).Window(150, 1500, 1500, 900);
    b.Wall(c, d, 240).Door(1200, 1000, 2100);
    b.Wall(d, e, 240).Window(2250, 900, 1500, 900);
    b.Wall(e, f, 240);
    b.Wall(f, g, 240);
    b.Wall(g, h, 240);
    b.Wall(h, i, 240);
    b.Wall(i, a, 240);
    if (innerDoor)
        b.Wall(c, h, 240).Door(120, 900, 2100);
    else
        b.Wall(c, h, 240);
    b.Wall(d, g, 240);
    b.Storeys(1, 0, 2900);
}

class FeaEndPieces : public featest::FeaHost {
protected:
    void Convert(bool innerDoor) {
        GoxData::ModelBuilder b;
        ThreeRooms(b, innerDoor);
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
    }

    // The wall stiffness step by finite elements.
    void RunFea(bool innerDoor) {
        ASSERT_NO_FATAL_FAILURE(Convert(innerDoor));
        console.Clear();
        StiffnessStep(true);
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    }

    // The small wall of the storey from (x1, y1) to (x2, y2) within 1 mm
    // (either way round); null when none.
    static const qtSmallWall* WallFromTo(double x1, double y1, double x2, double y2) {
        for (const qtSmallWall& s : *Storey().GetSmallWallVector()) {
            const gePoint2d p = s.GetStartPt(), q = s.GetEntPt();
            const auto near = [](const gePoint2d& u, double x, double y) {
                return std::fabs(u.x - x) < 1.0 && std::fabs(u.y - y) < 1.0;
            };
            if ((near(p, x1, y1) && near(q, x2, y2)) || (near(p, x2, y2) && near(q, x1, y1)))
                return &s;
        }
        return nullptr;
    }

    // The small walls whose both ends lie on the line y = 0.
    static int FrontWallCount() {
        int n = 0;
        for (const qtSmallWall& s : *Storey().GetSmallWallVector())
            n += std::fabs(s.GetStartPt().y) < 1.0 && std::fabs(s.GetEntPt().y) < 1.0 ? 1 : 0;
        return n;
    }

    // The host wall segment from (x1, y1) to (x2, y2) as drawn.
    static const goxWallSeg* SegmentFromTo(double x1, double y1, double x2, double y2) {
        const goxModelFloor* mf = Storey().GetGoxModelFloor();
        for (int i = 0; mf && i < mf->NumWallSeg(); ++i) {
            const goxWallSeg* s = mf->WallSegAt(i);
            const gePoint2d p = s->Joint1()->Point(), q = s->Joint2()->Point();
            if (std::fabs(p.x - x1) < 1.0 && std::fabs(p.y - y1) < 1.0 && std::fabs(q.x - x2) < 1.0 &&
                std::fabs(q.y - y2) < 1.0)
                return s;
        }
        return nullptr;
    }
};

// The end pieces of the front line's panels, by hand from the openings:
// each pier takes its own pieces, the 150 mm pieces at the wall ends the
// pier across the window, in either direction of the piece.
TEST_F(FeaEndPieces, AShortEndPieceJoinsThePierAcrossTheOpening) {
    ASSERT_NO_FATAL_FAILURE(Convert(false));
    // The premise: the 150 mm pieces are no small walls of their own.
    ASSERT_EQ(FrontWallCount(), 2);
    const qtSmallWall* west = WallFromTo(1650, 0, 4800, 0);
    const qtSmallWall* east = WallFromTo(5800, 0, 8850, 0);
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    struct Case {
        double x1, x2;           // the segment along y = 0
        int reverse;             // the piece runs from x2 to x1
        const qtSmallWall* start;
        double startLen;
        bool startJoined;
        const qtSmallWall* end;
        double endLen;
        bool endJoined;
    };
    const Case cases[] = {
        {0, 3600, 0, west, 150, true, west, 1950, false},
        {0, 3600, 1, west, 1950, false, west, 150, true},
        {3600, 6600, 0, west, 1200, false, east, 800, false},
        {3600, 6600, 1, east, 800, false, west, 1200, false},
        {6600, 9900, 0, east, 2250, false, east, 150, true},
        {6600, 9900, 1, east, 150, true, east, 2250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "-" << c.x2 << " reverse " << c.reverse);
        const goxWallSeg* s = SegmentFromTo(c.x1, 0, c.x2, 0);
        ASSERT_NE(s, nullptr);
        qtPieceEnd start, end;
        ASSERT_TRUE(GetPieceEndWalls(Storey(), *s, c.reverse, start, end));
        EXPECT_EQ(start.id, c.start->GetID());
        EXPECT_NEAR(start.length, c.startLen, 1e-6);
        EXPECT_EQ(start.joined, c.startJoined);
        EXPECT_EQ(end.id, c.end->GetID());
        EXPECT_NEAR(end.length, c.endLen, 1e-6);
        EXPECT_EQ(end.joined, c.endJoined);
    }
    // A solid segment is one piece at the start whichever way it runs.
    const goxWallSeg* side = SegmentFromTo(9900, 0, 9900, 6000);
    ASSERT_NE(side, nullptr);
    for (int reverse : {0, 1}) {
        qtPieceEnd start, end;
        ASSERT_TRUE(GetPieceEndWalls(Storey(), *side, reverse, start, end));
        EXPECT_GE(start.id, 0);
        EXPECT_NEAR(start.length, 6000.0, 1e-6);
        EXPECT_FALSE(start.joined);
        EXPECT_EQ(end.id, -1);
    }
}

// The front line's two piers share its stiffness as the mesh of the whole
// line finds it. Due: 50.9 % / 49.1 % with every panel's shear given to its
// piers, confirmed by hand with the pier formula of GB 50011-2010 7.2.3 on
// the two piers, each as high as the door beside it (2100, the taller
// opening): the west pier 3150 long, rho = 0.667, K ~ t / (3 rho) = 0.500
// t; the east 3050, rho = 0.689, 0.484 t: 50.8 % / 49.2 %. The piers are
// nearly alike and so are their stubs, so the mesh must split the line
// nearly evenly too. When the panels of the two windows lost their shear
// (no small wall named for them) the split came out 65.8 % / 34.2 %.
TEST_F(FeaEndPieces, TheFrontPiersShareTheLineAsTheirLengthsDue) {
    ASSERT_NO_FATAL_FAILURE(RunFea(false));
    const qtSmallWall* west = WallFromTo(1650, 0, 4800, 0);
    const qtSmallWall* east = WallFromTo(5800, 0, 8850, 0);
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    const double kw = west->GetStiffness(), ke = east->GetStiffness();
    ASSERT_GT(kw + ke, 0.0);
    EXPECT_NEAR(kw / (kw + ke), 0.509, 0.01);
    EXPECT_NEAR(ke / (kw + ke), 0.491, 0.01);
    EXPECT_FALSE(Printed(L"未得到有限元刚度"));
}

// The wall at x = 3600 with a door 120 mm from its south end: the panel's
// short piece joins the wall's one small wall, which takes the panel's
// shear and so a finite-element stiffness of its own. Left out of the model
// (both keys empty) it fell back to its formula stiffness, 37 % above what
// its frame solved to; it now lies clearly below the formula's.
TEST_F(FeaEndPieces, AWallWithADoorNearItsEndGetsAFiniteElementStiffness) {
    ASSERT_NO_FATAL_FAILURE(RunFea(true));
    EXPECT_FALSE(Printed(L"未得到有限元刚度"));
    const qtSmallWall* inner = WallFromTo(3600, 1020, 3600, 6000);
    ASSERT_NE(inner, nullptr);
    const double formula = FormulaStiffnessOfFeaUnits(Storey(), *inner);
    ASSERT_GT(formula, 0.0);
    EXPECT_GT(inner->GetStiffness(), 0.0);
    EXPECT_LT(inner->GetStiffness(), 0.85 * formula);
}

// In the model file no part of either building writes two empty wall keys:
// every grid there has a wall, and every wall has small walls.
TEST_F(FeaEndPieces, NoPartOfTheModelFileLosesItsShear) {
    for (const bool innerDoor : {false, true}) {
        SCOPED_TRACE(innerDoor ? "inner door" : "front only");
        Restart();
        ASSERT_NO_FATAL_FAILURE(RunFea(innerDoor));
        ruvfea::ModelFile file;
        std::string error;
        ASSERT_TRUE(ruvfea::ReadModelFile(ModelPath(), file, &error)) << error;
        int parts = 0, joined = 0;
        for (const ruvfea::Model& m : file.models)
            for (const ruvfea::Part& p : m.parts) {
                ++parts;
                EXPECT_TRUE(p.lid > 0 || p.rid > 0) << "model " << m.id << " part " << p.id;
                // A key of 0 has no length; here every key's piece has
                // wall (no opening reaches a panel edge), so a key has one.
                EXPECT_EQ(p.lid > 0, p.lh > 0.0) << "model " << m.id << " part " << p.id;
                EXPECT_EQ(p.rid > 0, p.rh > 0.0) << "model " << m.id << " part " << p.id;
                joined += p.lid > 0 && p.lid == p.rid ? 1 : 0;
            }
        // Ten grids, one panel each.
        EXPECT_EQ(parts, 10);
        // The panels whose short piece joined the pier across the opening.
        EXPECT_EQ(joined, innerDoor ? 3 : 2);
    }
}

// The strengthening factor of a piece is that of the small wall it belongs
// to: with the wall at x = 3600 strengthened (a mortar layer on M2.5
// masonry, eta_k > 1, JGJ 116-2009 5.3.2) every element of its panel is
// eta_k times as thick, those of the 120 mm piece before the door too (it
// joins that wall); every other panel keeps its 240 mm.
TEST_F(FeaEndPieces, AShortPieceIsStrengthenedWithTheWallItJoins) {
    ASSERT_NO_FATAL_FAILURE(Convert(true));
    qtSmallWall* inner = const_cast<qtSmallWall*>(WallFromTo(3600, 1020, 3600, 6000));
    ASSERT_NE(inner, nullptr);
    inner->SetUserMat(2.5, 10.0);
    ASSERT_NO_FATAL_FAILURE(StrengthenWithMortarLayer(*inner));
    StiffnessStep(true);
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    const double eta = inner->GetEtaK();
    ASSERT_GT(eta, 1.05);

    ruvfea::ModelFile file;
    std::string error;
    ASSERT_TRUE(ruvfea::ReadModelFile(ModelPath(), file, &error)) << error;
    int strengthened = 0;
    for (const ruvfea::Model& m : file.models)
        for (const ruvfea::Part& p : m.parts) {
            ASSERT_FALSE(p.elems.empty());
            const auto [lo, hi] = std::minmax_element(p.elems.begin(), p.elems.end(),
                                                      [](const auto& x, const auto& y) { return x.thick < y.thick; });
            if (hi->thick > 0.241) {
                ++strengthened;
                EXPECT_NEAR(lo->thick, 0.24 * eta, 1e-4) << "part " << p.id;
            }
            EXPECT_NEAR(hi->thick, lo->thick, 1e-4) << "part " << p.id;
        }
    EXPECT_EQ(strengthened, 1);
}

// A short end piece beside an opening whose pier across is too slender to
// act: the slender pier goes into the opening, the short piece stays. A
// wall of 4000 with a window 2400 high (sill 300) at 150, 3400 wide: the
// pier 3550-4000 (450 mm, 2400 / 450 = 5.3) joins the opening, which runs
// on to the axis at 4000; the 150 mm piece before it is meshed as it
// stands. The strip reaches 120 mm beyond the axes to the cross walls'
// faces: 4240 long, the opening from 270, 3850 wide.
TEST_F(FeaEndPieces, ASlenderPierAcrossDoesNotTakeTheShortPieceIntoTheOpening) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(4000, 5000), e = b.Joint(0, 5000);
    b.Wall(a, c, 240).Window(150, 3400, 2400, 300);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    b.Storeys(1, 0, 2900);
    ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
    Global().CoverDataFromGox();
    goxModelFloor* mf = Storey().GetGoxModelFloor();
    ASSERT_NE(mf, nullptr);
    ASSERT_EQ(FrontWallCount(), 1);
    const qtSmallWall* pier = WallFromTo(3550, 0, 4000, 0);
    ASSERT_NE(pier, nullptr);
    ASSERT_GT(pier->GetGKRatio(), kMeshSlenderPierRatio);
    qtFeaFrame frame(mf);
    for (int i = 0; i < mf->NumGrid(); ++i)
        if (mf->GridAt(i)->Joint1()->Point().y == 0.0 && mf->GridAt(i)->Joint2()->Point().y == 0.0)
            frame.m_vGrids.push_back(mf->GridAt(i));
    ASSERT_EQ(frame.m_vGrids.size(), 1u);
    frame.FillGridMembers();
    int counter = 0;
    double height = 0.0;
    std::vector<qtWallMeshSeg> segs;
    gePoint2dArray outline;
    ASSERT_EQ(BuildFrameMeshSegs(mf, &frame, 0.0, counter, height, segs, outline), 1);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_DOUBLE_EQ(segs[0].dLength, 4240.0);
    EXPECT_EQ(segs[0].nHasHole, 1);
    EXPECT_NEAR(segs[0].dHoleX, 270.0, 1e-6);
    EXPECT_NEAR(segs[0].dHoleWidth, 3850.0, 1e-6);
}

}  // namespace
