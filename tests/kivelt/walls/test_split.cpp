// The splitting of host continuous walls into small walls, the wall length
// with the crossing walls' end pieces, the cross-wall positions and the
// wall numbering, on hand-sized walls whose pieces are worked out below.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// The protected steps of the splitting.
struct Split : KiveltFun {
    using KiveltFun::Del0LenSWall;
    using KiveltFun::GetSmallWallVectorFromCntWall_ByPoint;
    using KiveltFun::GetWallSpanParaVector;
    using KiveltFun::SetWallSegFromCntWall;
};

// What a small wall is expected to be: its stretch along the wall (mm from
// the wall's first joint, crossing-wall pieces included), height, opening
// lengths beside it and the IDs of its joints.
struct Piece {
    double start, end, height, leftHole, rightHole;
    std::vector<int> joints;
};

std::vector<int> JointIDs(const qtSmallWall& w) { return w.GetJointIDVector(); }

class Splitting : public ::testing::Test {
protected:
    void SetUp() override { KiveltFun::SetWallLenConsiderCross(0); }
    void TearDown() override {
        KiveltFun::SetWallLenConsiderCross(1);
        KiveltFun::SetPEERSet(1, 0);
        goxProjectInfo::ClearData();
    }

    // Installs the model with one storey of 3000 mm and gives the host
    // continuous wall that holds wall `wall`.
    goxCntWall* Install(GoxData::ModelBuilder& b, int wall) {
        b.Storeys(1, 0, 3000);
        std::string error;
        EXPECT_EQ(b.Install(&error, dir.Path()), 0) << error;
        goxModelFloor* f = goxProjectInfo::FloorAt(0);
        if (!f || !f->WallSegAt(wall))
            return nullptr;
        return f->WallSegAt(wall)->CntWall();
    }

    // Splits the wall and compares every piece with the expected ones.
    std::vector<qtSmallWall> Check(goxCntWall* wall, double length, const std::vector<Piece>& expected,
                                   double thickness = 240.0) {
        std::vector<qtSmallWall> walls;
        std::vector<goxJoint*> joints;
        KiveltFun::GetSmallWallVectorFromCntWall(wall, walls, joints);
        EXPECT_EQ(joints.size(), static_cast<size_t>(wall->NumJoint()));
        EXPECT_EQ(walls.size(), expected.size());
        for (size_t i = 0; i < walls.size() && i < expected.size(); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i));
            const qtSmallWall& w = walls[i];
            const Piece& e = expected[i];
            EXPECT_NEAR(w.GetParaStart() * length, e.start, 1e-6);
            EXPECT_NEAR(w.GetParaEnd() * length, e.end, 1e-6);
            EXPECT_NEAR(w.GetLength(), e.end - e.start, 1e-6);
            EXPECT_NEAR(w.GetWallSeg().GetHeight(), e.height, 1e-6);
            EXPECT_NEAR(w.GetThick(), thickness, 1e-6);
            EXPECT_NEAR(w.GetWallSeg().GetLeftHoleLen(), e.leftHole, 1e-6);
            EXPECT_NEAR(w.GetWallSeg().GetRightHoleLen(), e.rightHole, 1e-6);
            EXPECT_EQ(JointIDs(w), e.joints);
        }
        return walls;
    }

    testsupport::TempDir dir;
};

TEST_F(Splitting, AWallWithoutDividingOpeningIsOnePiece) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0);
    b.Wall(a, c, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    const auto walls = Check(wall, 6000.0, {{0, 6000, 3000, 0, 0, {a, c}}});
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].GetStartPt(), gePoint2d(0, 0));
    EXPECT_EQ(walls[0].GetEntPt(), gePoint2d(6000, 0));
}

// Window 1500 wide at 900 on AB, door 900 wide at 600 on BC: spans
// [900, 2400] (1500 high) and [4200, 5100] (2100 high), three piers; each
// takes the clear height of the taller opening beside it (the wall's ends
// are no openings).
TEST_F(Splitting, AWindowAndADoorCutThreePiers) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3600, 0), c = b.Joint(7200, 0);
    b.Wall(a, m, 240).Window(900, 1500, 1500, 900);
    b.Wall(m, c, 240).Door(600, 900, 2100);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    const auto walls = Check(wall, 7200.0,
                             {{0, 900, 1500, 0, 1500, {a}},
                              {2400, 4200, 2100, 1500, 900, {m}},
                              {5100, 7200, 2100, 900, 0, {c}}});
    ASSERT_EQ(walls.size(), 3u);
    goxModelFloor* f = goxProjectInfo::FloorAt(0);
    const std::vector<goxWallSeg*> both = {f->WallSegAt(0), f->WallSegAt(1)};
    EXPECT_EQ(*walls[1].GetPMWallVector(), both);
    EXPECT_EQ(walls[1].GetStartPt(), gePoint2d(2400, 0));
    EXPECT_EQ(walls[1].GetEntPt(), gePoint2d(4200, 0));
    EXPECT_EQ(walls[2].GetPMWallVector()->size(), 1u);
}

// An opening of 300 x 300 mm (a vent) does not divide the wall; one more
// millimetre in either size does.
TEST_F(Splitting, OnlyOpeningsAbove300mmDivide) {
    struct Case {
        double width, height;
        size_t pieces;
    };
    for (const Case& k : {Case{300, 300, 1}, Case{301, 300, 2}, Case{300, 301, 2}}) {
        SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), c = b.Joint(4000, 0);
        b.Wall(a, c, 240).Window(1000, k.width, k.height, 1200);
        goxCntWall* wall = Install(b, 0);
        ASSERT_NE(wall, nullptr);
        std::vector<qtSmallWall> walls;
        std::vector<goxJoint*> joints;
        KiveltFun::GetSmallWallVectorFromCntWall(wall, walls, joints);
        EXPECT_EQ(walls.size(), k.pieces);
        goxProjectInfo::ClearData();
    }
}

// Windows ending at 2900 on AB and starting at 3050 on BC leave a 150 mm
// pier, which is dropped: one span [1000, 4050] whose end carries the second
// window's height. Starting at 3100 the 200 mm pier stays, with joint B.
TEST_F(Splitting, APierUnder200mmIsDropped) {
    {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
        b.Wall(a, m, 240).Window(1000, 1900, 1500, 900);
        b.Wall(m, c, 240).Window(50, 1000, 1800, 600);
        goxCntWall* wall = Install(b, 0);
        ASSERT_NE(wall, nullptr);
        Check(wall, 6000.0, {{0, 1000, 1500, 0, 3050, {a}}, {4050, 6000, 1800, 3050, 0, {c}}});
        goxProjectInfo::ClearData();
    }
    {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
        b.Wall(a, m, 240).Window(1000, 1900, 1500, 900);
        b.Wall(m, c, 240).Window(100, 1000, 1800, 600);
        goxCntWall* wall = Install(b, 0);
        ASSERT_NE(wall, nullptr);
        Check(wall, 6000.0,
              {{0, 1000, 1500, 0, 1900, {a}}, {2900, 3100, 1800, 1900, 1000, {m}}, {4100, 6000, 1800, 1000, 0, {c}}});
    }
}

TEST_F(Splitting, TheSpanRulesOnPositions) {
    // Spans [100, 300] and [450, 800]: the 150 mm between them goes, with
    // the heights at those two places.
    std::vector<double> spans = {100, 300, 450, 800}, heights = {1, 2, 3, 4};
    Split::Del0LenSWall(spans, heights);
    EXPECT_EQ(spans, (std::vector<double>{100, 800}));
    EXPECT_EQ(heights, (std::vector<double>{1, 4}));
    spans = {100, 300, 500, 800};
    heights = {1, 2, 3, 4};
    Split::Del0LenSWall(spans, heights);
    EXPECT_EQ(spans.size(), 4u);
    // Three spans whose two piers are both short merge into one.
    spans = {0, 100, 150, 250, 300, 400};
    heights = {1, 2, 3, 4, 5, 6};
    Split::Del0LenSWall(spans, heights);
    EXPECT_EQ(spans, (std::vector<double>{0, 400}));
    EXPECT_EQ(heights, (std::vector<double>{1, 6}));
    // On fractions of a 10 m wall: a span of 100 mm (0.01) is dropped.
    spans = {0.1, 0.11, 0.5, 0.6};
    heights = {1, 2, 3, 4};
    Split::Del0LenSWall(10000.0, spans, heights);
    EXPECT_EQ(spans, (std::vector<double>{0.5, 0.6}));
    EXPECT_EQ(heights, (std::vector<double>{3, 4}));
}

// A window ending at B and a door starting 5 mm past B form one span whose
// end takes the higher of the two (2100).
TEST_F(Splitting, OpeningsWithin10mmFormOneSpan) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
    b.Wall(a, m, 240).Window(1000, 2000, 1500, 900);
    b.Wall(m, c, 240).Door(5, 1000, 2100);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    Check(wall, 6000.0, {{0, 1000, 1500, 0, 3005, {a}}, {4005, 6000, 2100, 3005, 0, {c}}});
}

// An opening at 2500 on AB, 1000 wide, reaches 500 mm over B into BC: the
// second pier starts on BC at parameter 1/6 and covers BC alone.
TEST_F(Splitting, AnOpeningReachingOverAJoint) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
    b.Wall(a, m, 240).Door(2500, 1000, 2100);
    b.Wall(m, c, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    const auto walls = Check(wall, 6000.0, {{0, 2500, 2100, 0, 1000, {a}}, {3500, 6000, 2100, 1000, 0, {c}}});
    ASSERT_EQ(walls.size(), 2u);
    goxModelFloor* f = goxProjectInfo::FloorAt(0);
    EXPECT_EQ(*walls[1].GetPMWallVector(), std::vector<goxWallSeg*>{f->WallSegAt(1)});
    EXPECT_NEAR(walls[1].GetWallSeg().GetStartPara(), 500.0 / 3000.0, 1e-12);
    EXPECT_TRUE(walls[1].GetStartPt().IsEqualTo(gePoint2d(3500, 0)));

    // The part of the opening in each segment, with its neighbour's reach.
    double width = 0, height = 0, sill = 0, left = 0, right = 0;
    EXPECT_EQ(KiveltFun::GetHoleWidthHeightInWall(f->WallSegAt(1), 1, 0, width, height, sill, left, right), 1);
    EXPECT_NEAR(width, 500.0, 1e-9);
    EXPECT_NEAR(height, 2100.0, 1e-9);
    EXPECT_NEAR(left, 0.0, 1e-9);
    EXPECT_NEAR(right, 2500.0, 1e-9);
    EXPECT_EQ(KiveltFun::GetHoleWidthHeightInWall(f->WallSegAt(0), 1, 0, width, height, sill, left, right), 1);
    EXPECT_NEAR(width, 500.0, 1e-9);
    EXPECT_NEAR(left, 2500.0, 1e-9);
    EXPECT_NEAR(right, 0.0, 1e-9);
    // Without the neighbours a segment of no opening of its own has none.
    EXPECT_EQ(KiveltFun::GetHoleWidthHeightInWall(nullptr, 1, 0, width, height, sill, left, right), 0);
    EXPECT_EQ(width, 0.0);
}

// Grids CB and DC run against the wall (drawn from C back to B, from D back
// to C). CB's door at 300 from C, 1000 wide, lies from 4700 to 5700 along the
// wall. The wall's end height is that of DC at D (its first joint): 1500;
// the last pier takes the 2000 mm door beside it, the middle one the taller
// of its two doors.
TEST_F(Splitting, ReversedGrids) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0), d = b.Joint(9000, 0);
    b.Wall(a, m, 240).Door(1000, 1000, 2100);
    b.Wall(c, m, 240).Door(300, 1000, 2000);
    b.Wall(d, c, 240).TopOffsets(-1500, 0);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->NumGrid(), 3);
    ASSERT_FALSE(wall->IsReversed(0));
    ASSERT_TRUE(wall->IsReversed(1));
    ASSERT_TRUE(wall->IsReversed(2));
    const auto walls = Check(wall, 9000.0,
                             {{0, 1000, 2100, 0, 1000, {a}},
                              {2000, 4700, 2100, 1000, 1000, {m}},
                              {5700, 9000, 2000, 1000, 0, {c, d}}});
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_NEAR(walls[1].GetWallSeg().GetEndPara(), 1.0 - 1700.0 / 3000.0, 1e-12);
    EXPECT_TRUE(walls[1].GetEntPt().IsEqualTo(gePoint2d(4700, 0)));
    EXPECT_NEAR(walls[2].GetWallSeg().GetStartPara(), 0.1, 1e-12);
    EXPECT_NEAR(walls[2].GetWallSeg().GetEndPara(), 0.0, 1e-12);
    EXPECT_EQ(walls[2].GetPMWallVector()->size(), 2u);
    EXPECT_TRUE(walls[2].GetStartPt().IsEqualTo(gePoint2d(5700, 0)));
    EXPECT_TRUE(walls[2].GetEntPt().IsEqualTo(gePoint2d(9000, 0)));

    // Grid and parameter of fractions along this wall.
    struct Case {
        double f;
        size_t grid;
        double param;
    };
    for (const Case& k : {Case{0.0, 0, 0.0}, Case{1.0, 2, 0.0}, Case{0.25, 0, 0.75}, Case{0.6, 1, 0.2}}) {
        size_t grid = 9;
        double param = -1;
        KiveltFun::GetParaOfGrid(wall, k.f, grid, param);
        EXPECT_EQ(grid, k.grid) << k.f;
        EXPECT_NEAR(param, k.param, 1e-12) << k.f;
    }
}

// A gap (grid BC without wall): AB is 3000 high, CD 2400, so the average
// height is 2700. The pier before the gap ends with it, the one after
// starts with it; each takes the gap's height, the wall's average (the
// wall's ends are no openings).
TEST_F(Splitting, AGapDividesTheWall) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), n = b.Joint(6000, 0), d = b.Joint(9000, 0);
    b.Wall(a, m, 240);
    b.Grid(m, n);
    b.Wall(n, d, 240).TopOffsets(-600, -600);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->NumGrid(), 3);
    ASSERT_EQ(wall->WallSegAt(1), nullptr);
    const auto walls = Check(wall, 9000.0, {{0, 3000, 2700, 0, 3000, {a, m}}, {6000, 9000, 2700, 3000, 0, {n, d}}});
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].GetPMWallVector()->size(), 1u);
    EXPECT_NEAR(walls[0].GetWallSeg().GetEndPara(), 1.0, 1e-12);
    EXPECT_NEAR(walls[1].GetWallSeg().GetStartPara(), 0.0, 1e-12);

    std::vector<double> spans;
    std::vector<const goxWallHoleDef*> holes;
    KiveltFun::GetHoleSpanParaVector(wall, spans, holes);
    EXPECT_EQ(spans, (std::vector<double>{1.0 / 3.0, 2.0 / 3.0}));
    EXPECT_EQ(holes, std::vector<const goxWallHoleDef*>{nullptr});
}

// A wall whose every grid is one opening wide leaves nothing.
TEST_F(Splitting, AWallCoveredByItsOpeningHasNoPiece) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(2000, 0);
    b.Wall(a, c, 240).Door(0, 2000, 2100);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    Check(wall, 2000.0, {});
}

// Crossing walls at the ends: at A a 370 wall whose centre line lies 65 mm
// off A (piece 185 + 65 = 250), at B a 240 wall on its axis (piece 120).
TEST_F(Splitting, CrossWallsLengthenTheWall) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), p = b.Joint(0, 3000), q = b.Joint(6000, 3000);
    b.Wall(a, c, 240).Window(1000, 1000, 1500, 900);
    b.Wall(a, p, 370).Eccentricity(-65);
    b.Wall(c, q, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    double e0 = -1, e1 = -1;
    EXPECT_NEAR(KiveltFun::GetCntWallLen(wall, &e0, &e1, 3), 6370.0, 1e-9);
    EXPECT_NEAR(e0, 250.0, 1e-9);
    EXPECT_NEAR(e1, 120.0, 1e-9);
    EXPECT_NEAR(KiveltFun::GetCntWallLen(wall, nullptr, nullptr, 1), 6250.0, 1e-9);
    EXPECT_NEAR(KiveltFun::GetCntWallLen(wall, nullptr, nullptr, 2), 6120.0, 1e-9);
    EXPECT_NEAR(KiveltFun::GetCntWallLen(wall, nullptr, nullptr, 0), 6000.0, 1e-9);
    EXPECT_EQ(KiveltFun::GetCntWallLen(nullptr, &e0, &e1, 3), 0.0);
    EXPECT_EQ(e0, 0.0);

    // Switch off: the host length and no pieces.
    EXPECT_NEAR(KiveltFun::GetCntWallLenEx(wall, e0, e1), 6000.0, 1e-9);
    EXPECT_EQ(e0, 0.0);
    EXPECT_EQ(e1, 0.0);

    // Switch on: positions shift by 250; the window spans [1250, 2250] of
    // 6370, the end pieces belong to the end piers.
    KiveltFun::SetWallLenConsiderCross(1);
    EXPECT_NEAR(KiveltFun::GetCntWallLenEx(wall, e0, e1), 6370.0, 1e-9);
    const auto walls = Check(wall, 6370.0, {{0, 1250, 1500, 0, 1000, {a}}, {2250, 6370, 1500, 1000, 0, {c}}});
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_NEAR(walls[1].GetWallSeg().GetStartPara(), 2000.0 / 6000.0, 1e-12);
    EXPECT_TRUE(walls[1].GetStartPt().IsEqualTo(gePoint2d(2000, 0)));

    // The compatibility switch takes every piece above 10 mm as 120 mm.
    KiveltFun::SetPEERSet(1, 1);
    EXPECT_EQ(KiveltFun::UsePEERSet(1), 1);
    EXPECT_NEAR(KiveltFun::GetCntWallLen(wall, &e0, &e1, 3), 6240.0, 1e-9);
    EXPECT_NEAR(e0, 120.0, 1e-9);
}

// With the crossing wall's piece at the start, an opening right at the
// wall's start is not shifted: the wall starts with a span.
TEST_F(Splitting, AnOpeningAtTheStartStaysAtTheStart) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), p = b.Joint(0, 3000);
    b.Wall(a, c, 240).Door(0, 1000, 2100);
    b.Wall(a, p, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    KiveltFun::SetWallLenConsiderCross(1);
    // L = 6000 + 120; the door's end moves to 1120.
    Check(wall, 6120.0, {{1120, 6120, 2100, 1120, 0, {c}}});
}

// An opening close to a wall end where a cross wall stands leaves a stub
// that is no pier of its own when it reaches less than half the wall's
// thickness (120) beyond the cross wall's face: the span then runs to the
// wall's end. Wall A-C, 6000 long, 240 thick, window 1000 wide at offset o;
// at A a 240 cross wall on its axis (face 120 from A, piece e0 = 120) or a
// 370 cross wall whose centre line lies 65 mm inside (face 185 + 65 = 250,
// e0 = 250); no wall at C. Switch on: L = 6000 + e0, the window spans
// [e0 + o, e0 + o + 1000].
//   240, o = 6    stub 126 (6 beyond A, 114 short of the face): dropped
//   240, o = 200  stub 320 (80 beyond the face): dropped
//   240, o = 239  stub 359 (119 beyond): dropped
//   240, o = 240  pier 360 (120 beyond, half the thickness): kept
//   370, o = 300  stub 550 (50 beyond its face): dropped
//   370, o = 400  pier 650 (150 beyond): kept
// At a free end (no cross wall) the rule does not apply: o = 6 leaves a
// 6 mm piece as before.
TEST_F(Splitting, AStubAtACrossWallIsNoPier) {
    KiveltFun::SetWallLenConsiderCross(1);
    struct Case {
        double cross;  // 0: no cross wall at A
        double ecc;
        double o;
        bool kept;
    };
    const Case cases[] = {{240, 0, 6, false},   {240, 0, 200, false}, {240, 0, 239, false}, {240, 0, 240, true},
                          {370, -65, 300, false}, {370, -65, 400, true}, {0, 0, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cross " + std::to_string(c.cross) + " o " + std::to_string(c.o));
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), e = b.Joint(6000, 0), p = b.Joint(0, 3000);
        b.Wall(a, e, 240).Window(c.o, 1000, 1500, 900);
        if (c.cross > 0)
            b.Wall(a, p, c.cross).Eccentricity(c.ecc);
        goxCntWall* wall = Install(b, 0);
        ASSERT_NE(wall, nullptr);
        const double e0 = c.cross > 0 ? 0.5 * c.cross - c.ecc : 0.0;
        const double L = 6000.0 + e0, end = e0 + c.o + 1000.0;
        if (c.kept)
            Check(wall, L, {{0, e0 + c.o, 1500, 0, 1000, {a}}, {end, L, 1500, 1000, 0, {e}}});
        else
            Check(wall, L, {{end, L, 1500, end, 0, {e}}});
        goxProjectInfo::ClearData();
    }
    // At the wall's end: a cross wall at C (240, on its axis, e1 = 120,
    // face 120 before C) and a window ending 100 mm before C: the 220 mm
    // piece after it (100 + e1) reaches nowhere beyond the face and goes
    // too. L = 6120.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), e = b.Joint(6000, 0), q = b.Joint(6000, 3000);
    b.Wall(a, e, 240).Window(4900, 1000, 1500, 900);
    b.Wall(e, q, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    Check(wall, 6120.0, {{0, 4900, 1500, 0, 1220, {a}}});
}

TEST_F(Splitting, CrossWallPositions) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0), p = b.Joint(3000, 3000);
    const int n = b.Joint(9000, 0), q = b.Joint(6000, -2000);
    b.Wall(a, m, 240);
    b.Wall(m, c, 240);
    b.Wall(c, n, 240);
    b.Wall(m, p, 240);  // a cross wall at B
    b.Column(c, 240, 240);  // a column at C is no cross wall
    b.Beam(c, q, 250, 500);  // nor is a beam
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    std::vector<double> positions;
    std::vector<int> joints;
    double length = 0;
    KiveltFun::GetCrossWallDistanceVec(wall, positions, length, &joints);
    EXPECT_NEAR(length, 9000.0, 1e-9);
    // Both ends are free (no wall meets A or D): only B braces the wall.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0], 1.0 / 3.0, 1e-12);
    EXPECT_EQ(joints, (std::vector<int>{1}));

    std::vector<double> extra1 = {1}, extra2 = {2};
    KiveltFun::GetCrossWallDistanceVec(wall, positions, extra1, extra2, length, nullptr);
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_TRUE(extra1.empty());
    EXPECT_TRUE(extra2.empty());
    KiveltFun::GetCrossWallDistanceVec(nullptr, positions, length, &joints);
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(joints.empty());
    EXPECT_EQ(length, 0.0);
}

// The steps of the splitting on a wall with a window on AB and nothing on
// BC: spans, heights and joint fractions, and a piece placed by fractions.
TEST_F(Splitting, SpansAndPlacementSteps) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
    b.Wall(a, m, 240).Window(1200, 600, 1500, 900);
    b.Wall(m, c, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    std::vector<double> pieces, heights, joints;
    Split::GetWallSpanParaVector(wall, pieces, heights, joints);
    EXPECT_EQ(pieces, (std::vector<double>{0.0, 0.2, 0.3, 1.0}));
    EXPECT_EQ(heights, (std::vector<double>{3000, 1500, 1500, 3000}));
    EXPECT_EQ(joints, (std::vector<double>{0.0, 0.5, 1.0}));
    Split::GetWallSpanParaVector(nullptr, pieces, heights, joints);
    EXPECT_TRUE(pieces.empty() && heights.empty() && joints.empty());

    // A piece from the joint B on: placed from the start of BC, not the end of AB.
    qtSWallSeg seg;
    Split::SetWallSegFromCntWall(wall, 0.5, 1.0, 3000, 3000, seg);
    EXPECT_EQ(seg.IsAvailable(), 1);
    EXPECT_EQ(*seg.GetPMWallVector(), std::vector<goxWallSeg*>{goxProjectInfo::FloorAt(0)->WallSegAt(1)});
    EXPECT_EQ(seg.GetStartPara(), 0.0);
    EXPECT_NEAR(seg.GetLength(), 3000.0, 1e-9);
    // And one ending at B ends on AB.
    Split::SetWallSegFromCntWall(wall, 0.1, 0.5, 3000, 3000, seg);
    EXPECT_EQ(*seg.GetPMWallVector(), std::vector<goxWallSeg*>{goxProjectInfo::FloorAt(0)->WallSegAt(0)});
    EXPECT_EQ(seg.GetEndPara(), 1.0);
    Split::SetWallSegFromCntWall(nullptr, 0.1, 0.5, 3000, 3000, seg);
    EXPECT_EQ(seg.IsAvailable(), 0);
}

// The split by points: one small wall per solid part of a segment; the door
// reaching 500 mm over B cuts BC's part.
TEST_F(Splitting, SplitByPoints) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0), d = b.Joint(9000, 0);
    b.Wall(a, m, 240).Window(1000, 1000, 1500, 900);
    b.Wall(m, c, 240).Door(2500, 1000, 2100);
    b.Wall(c, d, 240);
    goxCntWall* wall = Install(b, 0);
    ASSERT_NE(wall, nullptr);
    std::vector<qtSmallWall> walls;
    std::vector<goxJoint*> joints;
    Split::GetSmallWallVectorFromCntWall_ByPoint(wall, walls, joints);
    ASSERT_EQ(joints.size(), 4u);
    EXPECT_EQ(joints.front()->ID(), a);
    const std::vector<std::pair<double, double>> expected = {{0, 1000}, {2000, 3000}, {3000, 5500}, {6500, 9000}};
    ASSERT_EQ(walls.size(), expected.size());
    for (size_t i = 0; i < walls.size(); ++i) {
        EXPECT_TRUE(walls[i].GetStartPt().IsEqualTo(gePoint2d(expected[i].first, 0))) << i;
        EXPECT_TRUE(walls[i].GetEntPt().IsEqualTo(gePoint2d(expected[i].second, 0))) << i;
        EXPECT_EQ(walls[i].GetPMWallVector()->size(), 1u);
    }
}

// ---------------------------------------------------------------- numbering

// A big wall with its end points set by hand.
struct PlacedWall : qtBigWall {
    PlacedWall(double x1, double y1, double x2, double y2, int no = 5) {
        m_ptStart = gePoint2d(x1, y1);
        m_ptEnd = gePoint2d(x2, y2);
        SetNoInFloor(no);
        SetAngle(m_ptStart.DirectionTo(m_ptEnd));
    }
};

TEST(WallNumbering, ColumnWallsFirstThenRowWallsInBands) {
    // Column walls at x 0 and 4 (same band: by y), x 10 (next band).
    PlacedWall c1(4, 1000, 4, 3000), c2(0, 5000, 0, 7000), c3(10, 0, 10, 2000);
    // Row walls at y 0 (x from 2000) and y 3000; a wall with equal dx and dy is a row wall.
    PlacedWall r1(2000, 3000, 4000, 3000), r2(2000, 0, 4000, 0), r3(0, 0, 1000, 1000);
    PlacedWall keep(0, 0, 0, 500, -1);
    KiveltFun::SortWallNo(std::vector<qtBigWall*>{&r1, &c2, &keep, &c3, nullptr, &r2, &c1, &r3});
    EXPECT_EQ(c1.GetNoInFloor(), 1);  // midpoint y 2000 before c2's 6000
    EXPECT_EQ(c2.GetNoInFloor(), 2);
    EXPECT_EQ(c3.GetNoInFloor(), 3);
    EXPECT_EQ(r2.GetNoInFloor(), 4);  // midpoint y 0
    EXPECT_EQ(r3.GetNoInFloor(), 5);  // midpoint y 500
    EXPECT_EQ(r1.GetNoInFloor(), 6);
    EXPECT_EQ(keep.GetNoInFloor(), -1);
}

TEST(WallNumbering, TwoWallsOrLessKeepTheirNumbers) {
    PlacedWall w(0, 0, 1000, 0, 7);
    KiveltFun::SortWallNo(std::vector<qtBigWall*>{&w});
    EXPECT_EQ(w.GetNoInFloor(), 7);
}

// Walls along x (d = 0): numbered by the x of their left end, then, within
// 5 mm, from the highest y down (the second line runs towards -y).
TEST(WallNumbering, OneDirection) {
    PlacedWall a(0, 0, 3000, 0), b(2, 6000, 3000, 6000), c(5000, 3000, 1000, 3000), d(0, 3000, 2000, 3000);
    KiveltFun::SortWallNo(xAngle(0.0), 10, std::vector<qtBigWall*>{&a, &b, &c, &d});
    EXPECT_EQ(b.GetNoInFloor(), 10);
    EXPECT_EQ(d.GetNoInFloor(), 11);
    EXPECT_EQ(a.GetNoInFloor(), 12);
    EXPECT_EQ(c.GetNoInFloor(), 13);  // its left end is at x 1000
}

TEST(WallNumbering, ByTheDirectionsOfTheTable) {
    std::vector<__WallAngArea> table(2);
    table[0].m_dAngle = xAngle::PI / 2;  // walls along y first
    table[1].m_dAngle = 0.0;
    PlacedWall x1(0, 0, 3000, 0), y1(0, 0, 0, 3000), y2(3000, 3000, 3000, 0);
    // 3 degrees off both directions: keeps its number.
    PlacedWall skew(0, 0, 3000 * std::cos(3 * xAngle::PI / 180), 3000 * std::sin(3 * xAngle::PI / 180), 42);
    KiveltFun::SortWallNo(table, std::vector<qtBigWall*>{&x1, &y1, &skew, &y2});
    EXPECT_EQ(skew.GetNoInFloor(), 42);
    // Along y the lines give the lower end's x as the second key: y1 first.
    EXPECT_EQ(y1.GetNoInFloor(), 1);
    EXPECT_EQ(y2.GetNoInFloor(), 2);
    EXPECT_EQ(x1.GetNoInFloor(), 3);
}

TEST(WallNumbering, ReadStdFloorOfAStorey) {
    GoxData::ModelBuilder b;
    const int s0 = b.StandardStorey(L"a");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    const int s1 = b.StandardStorey(L"b");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    b.Storey(s0, 3000).Storey(s1, 3000);
    testsupport::TempDir dir;
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    KiveltFun::ReadStdFloorByZRCID(1);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 1);
    KiveltFun::ReadStdFloorByZRCID(0);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
    KiveltFun::ReadStdFloorByZRCID(7);  // no such storey: nothing read
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
    goxProjectInfo::ClearData();
}

}  // namespace
