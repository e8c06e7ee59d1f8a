// Small walls and their placement on the host wall segments: covered
// lengths, areas, heights, cover codes, the shares at the joints and on the
// host wall-segment links, the loads handed on from the host wall (lever
// rule and covered fractions, with their balance), grades from the host's
// per-segment values, the columns on a wall's joints, the automatic flags
// and the small-wall record under every version gate.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSWallSeg.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtVersion.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveIO.h"
#include "TempDir.h"

namespace {

constexpr double kEps = 1e-6;
constexpr double kPi = 3.14159265358979323846;

using Bytes = std::vector<unsigned char>;

// Sets the version of the file being read, as the result-file reader does.
struct FileVersion : qtGlobalData {
    static void Set(unsigned year, unsigned monthDay) { SetFileVersion(year, monthDay, 0, 0, 0); }
};

class SmallWall : public ::testing::Test {
protected:
    void SetUp() override {
        qtGlobalData::InitInstance();
        m_savedSwitch = KiveltFun::s_bWallLenConsiderCross;
        FileVersion::Set(2016, 225);
    }
    void TearDown() override {
        KiveltFun::s_bWallLenConsiderCross = m_savedSwitch;
        FileVersion::Set(2016, 225);
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
    }

    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        host = goxProjectInfo::FloorAt(0);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->RequestData(0x3FF7), 0);
        ruvRedlyr(host->StdFlrNo() + 1);
    }

    // Places a piece as the splitting does: fractions f1..f2 of the wall,
    // grid parameters p1 on the first and p2 on the last covered segment.
    static void Place(qtSWallSeg& seg, goxCntWall* wall, double f1, double f2, double p1, double p2, double h1,
                      double h2, const std::vector<goxWallSeg*>& covered) {
        seg.SetCntWallPtr(wall);
        seg.SetSpanPara(f1, f2, p1, p2, h1, h2);
        for (goxWallSeg* s : covered)
            seg.AddPMWallPtr(s);
        seg.CalcThick();
        seg.ResetGoxWallID();
    }

    // A small wall with that placement, its joints and points.
    static void PlaceWall(qtSmallWall& w, goxCntWall* wall, double f1, double f2, double p1, double p2,
                          const std::vector<goxWallSeg*>& covered, const std::vector<goxJoint*>& joints) {
        qtSWallSeg seg;
        Place(seg, wall, f1, f2, p1, p2, 3000.0, 3000.0, covered);
        w.SetWallSeg(seg);
        w.SetJointPtrVector(joints);
        w.ResetStartEndPt();
        w.CalcArea();
    }

    // One link per host wall segment, at the segment's index.
    std::vector<qtPM2QTWall> Links() const {
        std::vector<qtPM2QTWall> links(static_cast<size_t>(host->NumWallSeg()));
        for (int i = 0; i < host->NumWallSeg(); ++i)
            links[static_cast<size_t>(i)].SetPMWall(host->WallSegAt(i));
        return links;
    }

    goxWallSeg* Seg(int i) const { return host->WallSegAt(i); }
    goxJoint* Joint(int i) const { return host->JointMainAt(i); }

    testsupport::TempDir dir;
    goxModelFloor* host = nullptr;
    int m_savedSwitch = 1;
};

// ---------------------------------------------------------------- covered lengths, area, thickness

TEST_F(SmallWall, APieceOnOneSegmentCoversItsShareOfTheWall) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0);
    const int s = b.Wall(a, c, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s)->CntWall();
    ASSERT_NE(W, nullptr);

    qtSWallSeg seg;
    Place(seg, W, 0.25, 0.75, 0.25, 0.75, 3000, 3000, {Seg(s)});
    EXPECT_NEAR(seg.GetLength(), 2000.0, kEps);
    EXPECT_NEAR(seg.GetSpanLength(), 2000.0, kEps);
    EXPECT_NEAR(seg.GetStartSegLength(), 2000.0, kEps);
    EXPECT_NEAR(seg.CalcArea(), 2000.0 * 240.0, kEps);
    EXPECT_NEAR(seg.GetThick(), 240.0, kEps);
    EXPECT_EQ(seg.IsAvailable(), 1);
    gePoint2d p0, p1;
    seg.GetStartPt(p0);
    seg.GetEndPt(p1);
    EXPECT_NEAR(p0.x, 1000.0, kEps);
    EXPECT_NEAR(p1.x, 3000.0, kEps);
    // A piece inside the segment touches neither end of the wall.
    EXPECT_EQ(seg.IsHaveCntWallStartEnd(0), 0);
    EXPECT_EQ(seg.IsHaveCntWallStartEnd(1), 0);
}

TEST_F(SmallWall, CoveredLengthsFollowTheGridDirection) {
    // A (0,0) - B (3000,0) - C (6000,0); the grid B-C is drawn from C to B,
    // so it runs against the wall. Segment B-C is 370 thick.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0);
    const int s1 = b.Wall(a, bj, 240).Index();
    const int s2 = b.Wall(c, bj, 370).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();
    ASSERT_EQ(W, Seg(s2)->CntWall());
    ASSERT_EQ(W->JointAt(0), Joint(a));
    ASSERT_FALSE(W->IsReversed(0));
    ASSERT_TRUE(W->IsReversed(1));

    // From 1200 (parameter 0.4 on A-B) to 4000 (1000 past B: parameter
    // 2/3 on the grid C-B).
    qtSWallSeg seg;
    Place(seg, W, 1200.0 / 6000.0, 4000.0 / 6000.0, 0.4, 2.0 / 3.0, 3000, 3000, {Seg(s1), Seg(s2)});
    EXPECT_NEAR(seg.GetStartSegLength(), 1800.0, kEps);
    EXPECT_NEAR(seg.GetEndSegLength(), 1000.0, kEps);
    EXPECT_NEAR(seg.GetSpanLength(), 1800.0, kEps);  // several segments: the first one's
    EXPECT_NEAR(seg.GetLength(), 2800.0, kEps);
    const double area = 240.0 * 1800.0 + 370.0 * 1000.0;
    EXPECT_NEAR(seg.CalcArea(), area, kEps);
    EXPECT_NEAR(seg.GetThick(), area / 2800.0, kEps);
    gePoint2d p1;
    seg.GetEndPt(p1);
    EXPECT_NEAR(p1.x, 4000.0, kEps);

    // Covered segments wholly inside, first and last: 1800 and 1500 mm.
    qtSWallSeg whole;
    Place(whole, W, 0.2, 0.75, 0.4, 0.5, 3000, 3000, {Seg(s1), Seg(s2)});
    EXPECT_NEAR(whole.GetStartSegLength(), 1800.0, kEps);
    EXPECT_NEAR(whole.GetEndSegLength(), 1500.0, kEps);
}

TEST_F(SmallWall, APieceWithinThreeHundredSeventyMillimetresStandsAtTheWallEnd) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(10000, 0);
    const int s = b.Wall(a, c, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    goxCntWall* W = Seg(s)->CntWall();
    struct Case {
        double start, end;
        int atStart, atEnd;
    };
    for (const Case& k : {Case{300, 5000, 1, 0}, Case{400, 5000, 0, 0}, Case{370, 9630, 1, 1}, Case{5000, 9700, 0, 1},
                          Case{5000, 9600, 0, 0}}) {
        qtSWallSeg seg;
        Place(seg, W, k.start / 10000, k.end / 10000, k.start / 10000, k.end / 10000, 3000, 3000, {Seg(s)});
        EXPECT_EQ(seg.IsHaveCntWallStartEnd(0), k.atStart) << k.start;
        EXPECT_EQ(seg.IsHaveCntWallStartEnd(1), k.atEnd) << k.end;
    }
}

TEST_F(SmallWall, TheCrossWallAtTheStartLengthensTheWallAndShiftsPositions) {
    // A 240 wall crossing at A: the wall starts half its thickness earlier.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0), d = b.Joint(0, 3000);
    const int s1 = b.Wall(a, bj, 240).Index();
    const int s2 = b.Wall(bj, c, 240).Index();
    b.Wall(a, d, 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    goxCntWall* W = Seg(s1)->CntWall();
    ASSERT_EQ(W->JointAt(0), Joint(a));
    KiveltFun::s_bWallLenConsiderCross = 1;
    double e0 = 0.0, e1 = 0.0;
    EXPECT_NEAR(qtSWallSeg::GetCntWallLength(W, &e0, &e1), 6120.0, kEps);
    EXPECT_NEAR(e0, 120.0, kEps);
    EXPECT_NEAR(e1, 0.0, kEps);

    // The first piece runs from the wall's start (with the crossing piece)
    // to 1000 mm along the grids, into segment B-C: 1120 + ... along L.
    qtSWallSeg seg;
    Place(seg, W, 0.0, (3000.0 + 1000.0 + 120.0) / 6120.0, 0.0, 1000.0 / 3000.0, 3000, 3000, {Seg(s1), Seg(s2)});
    EXPECT_NEAR(seg.GetLength(), 4120.0, kEps);
    EXPECT_NEAR(seg.GetStartSegLength(), 3000.0 + 120.0, kEps);  // the crossing piece counts at the start
    EXPECT_NEAR(seg.GetEndSegLength(), 1000.0, kEps);
    EXPECT_NEAR(seg.CalcArea(), 240.0 * 4120.0, kEps);
    // The cover code measures along the grids: the piece ends inside B-C,
    // so it covers that segment's part at its first joint.
    EXPECT_EQ(qtSWallSeg::GetCoverCode(W, Seg(s2), seg.GetParaStart(), seg.GetParaEnd()), 1);
    EXPECT_EQ(qtSWallSeg::GetCoverCode(W, Seg(s1), seg.GetParaStart(), seg.GetParaEnd()), 0);

    // The height-to-length ratio counts the crossing piece, unless the
    // convention switch measures the pier without it.
    qtSmallWall w;
    w.SetWallSeg(seg);
    EXPECT_NEAR(w.GetGKRatio(), 3000.0 / 4120.0, kEps);
    KiveltFun::SetPEERSet(1, 1);
    EXPECT_NEAR(w.GetGKRatio(), 3000.0 / 4000.0, kEps);
    KiveltFun::SetPEERSet(1, 0);

    KiveltFun::s_bWallLenConsiderCross = 0;
    EXPECT_NEAR(qtSWallSeg::GetCntWallLength(W, &e0, &e1), 6000.0, kEps);
    EXPECT_EQ(e0, 0.0);
}

TEST_F(SmallWall, HeightsAndThicknessFallBacks) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0);
    const int s = b.Wall(a, c, 190).TopOffsets(0.0, -600.0).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    goxCntWall* W = Seg(s)->CntWall();
    ASSERT_NEAR(Seg(s)->HeightJT1(), 3000.0, kEps);
    ASSERT_NEAR(Seg(s)->HeightJT2(), 2400.0, kEps);

    qtSWallSeg seg;
    // Openings on both sides: the taller one's height.
    Place(seg, W, 0.25, 0.75, 0.25, 0.75, 2800, 3000, {Seg(s)});
    EXPECT_NEAR(seg.GetHeight(), 3000.0, kEps);
    // Heights along the segment: 3000 - 600 x parameter.
    EXPECT_NEAR(seg.GetLeftH(), 2850.0, kEps);
    EXPECT_NEAR(seg.GetRightH(), 2550.0, kEps);

    qtSWallSeg equal;
    equal.SetSpanPara(0, 1, 0, 1, 2900, 2900);
    EXPECT_NEAR(equal.GetHeight(), 2900.0, kEps);
    // Without covered segments the stored heights stand.
    EXPECT_NEAR(equal.GetLeftH(), 2900.0, kEps);
    EXPECT_NEAR(equal.GetRightH(), 2900.0, kEps);

    // Thickness without length: the first covered segment's; without one,
    // the wall's first segment's; without wall, 240.
    qtSWallSeg zero;
    zero.AddPMWallPtr(Seg(s));
    zero.CalcThick();
    EXPECT_NEAR(zero.GetThick(), 190.0, kEps);
    qtSWallSeg wallOnly;
    wallOnly.SetCntWallPtr(W);
    wallOnly.CalcThick();
    EXPECT_NEAR(wallOnly.GetThick(), 190.0, kEps);
    qtSWallSeg none;
    none.CalcThick();
    EXPECT_NEAR(none.GetThick(), 240.0, kEps);
}

TEST_F(SmallWall, APlacementIsValidOnlyWithWallSegmentLengthAndThickness) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0);
    const int s = b.Wall(a, c, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    goxCntWall* W = Seg(s)->CntWall();
    struct Case {
        const char* what;
        goxCntWall* wall;
        double f1, f2, p1, p2;
        bool covered;
        int valid;
    };
    const Case cases[] = {
        {"placed", W, 0.0, 0.5, 0.0, 0.5, true, 1},
        {"no wall", nullptr, 0.0, 0.5, 0.0, 0.5, true, 0},
        {"no segment", W, 0.0, 0.5, 0.0, 0.5, false, 0},
        {"equal fractions", W, 0.5, 0.5, 0.0, 0.5, true, 0},
        {"equal parameters", W, 0.0, 0.5, 0.3, 0.3, true, 0},
        {"0.8 mm long", W, 0.0, 0.0002, 0.0, 0.0002, true, 0},
    };
    for (const Case& k : cases) {
        qtSWallSeg seg;
        Place(seg, k.wall, k.f1, k.f2, k.p1, k.p2, 3000, 3000,
              k.covered ? std::vector<goxWallSeg*>{Seg(s)} : std::vector<goxWallSeg*>{});
        EXPECT_EQ(seg.IsAvailable(), k.valid) << k.what;
    }
}

// ---------------------------------------------------------------- shares on segments and joints

// Hand-sized straight walls along x, 3000 high; each test draws its own.
class SmallWallShares : public SmallWall {};

TEST_F(SmallWallShares, CoverCodesAndAreasPerCoveredSegment) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0);
    const int s1 = b.Wall(a, bj, 240).Window(1000, 1000).Index();
    const int s2 = b.Wall(bj, c, 370).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();

    // Piece 1: 0..1000 on A-B; piece 2: 2000..6000 over A-B and B-C.
    qtSWallSeg p1, p2;
    Place(p1, W, 0.0, 1000.0 / 6000.0, 0.0, 1.0 / 3.0, 3000, 3000, {Seg(s1)});
    Place(p2, W, 2000.0 / 6000.0, 1.0, 2.0 / 3.0, 1.0, 3000, 3000, {Seg(s1), Seg(s2)});

    std::vector<int> ids, codes, numbers;
    std::vector<double> areas;
    p1.GetPMWallIDVector(ids, codes);
    EXPECT_EQ(ids, (std::vector<int>{Seg(s1)->ID()}));
    EXPECT_EQ(codes, (std::vector<int>{1}));  // the part at A-B's first joint
    p2.GetPMWallIDVector(ids, codes);
    EXPECT_EQ(ids, (std::vector<int>{Seg(s1)->ID(), Seg(s2)->ID()}));
    EXPECT_EQ(codes, (std::vector<int>{2, 0}));  // A-B's part at B, B-C whole

    p2.GetPMWallAreaID(numbers, areas);
    EXPECT_EQ(numbers, (std::vector<int>{s1, s2}));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 240.0 * 1000.0, kEps);
    EXPECT_NEAR(areas[1], 370.0 * 3000.0, kEps);
    EXPECT_NEAR(areas[0] + areas[1], p2.CalcArea(), kEps);
    p1.GetPMWallAreaID(numbers, areas);
    EXPECT_EQ(numbers, (std::vector<int>{s1}));
    EXPECT_NEAR(areas[0], 240.0 * 1000.0, kEps);

    // A grid drawn against the wall swaps the joint codes.
    EXPECT_EQ(qtSWallSeg::GetCoverCode(nullptr, Seg(s1), 0.0, 0.5), 0);
    EXPECT_EQ(qtSWallSeg::GetCoverCode(W, nullptr, 0.0, 0.5), 0);
}

TEST_F(SmallWallShares, NodeAreasOfAPieceOverThreeSegmentsBalanceItsArea) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(6000, 0), d = b.Joint(9000, 0);
    const int s1 = b.Wall(a, j1, 240).Index();
    const int s2 = b.Wall(j1, j2, 240).Index();
    const int s3 = b.Wall(j2, d, 370).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();

    // From 1000 to 8000: 2000 on A-J1, 3000 on J1-J2, 2000 on J2-D.
    qtSWallSeg seg;
    Place(seg, W, 1000.0 / 9000.0, 8000.0 / 9000.0, 1.0 / 3.0, 2.0 / 3.0, 3000, 3000, {Seg(s1), Seg(s2), Seg(s3)});
    std::vector<int> ids;
    std::vector<double> areas;
    gePoint2dArray points;
    seg.GetNodeArea({Joint(j1), Joint(j2)}, ids, points, areas);
    EXPECT_EQ(ids, (std::vector<int>{j1, j2}));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 240.0 * 2000.0 + 240.0 * 3000.0 / 2.0, kEps);
    EXPECT_NEAR(areas[1], 240.0 * 3000.0 / 2.0 + 370.0 * 2000.0, kEps);
    EXPECT_NEAR(areas[0] + areas[1], seg.CalcArea(), kEps);
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_NEAR(points[0].x, 3000.0, kEps);
    EXPECT_NEAR(points[1].x, 6000.0, kEps);

    // From joint A to joint D: every segment shared in halves.
    qtSWallSeg whole;
    Place(whole, W, 0.0, 1.0, 0.0, 1.0, 3000, 3000, {Seg(s1), Seg(s2), Seg(s3)});
    whole.GetNodeArea({Joint(a), Joint(j1), Joint(j2), Joint(d)}, ids, areas);
    EXPECT_EQ(ids, (std::vector<int>{a, j1, j2, d}));
    const std::vector<double> expected = {360000.0, 720000.0, 360000.0 + 555000.0, 555000.0};
    ASSERT_EQ(areas.size(), expected.size());
    double sum = 0.0;
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_NEAR(areas[i], expected[i], kEps) << i;
        sum += areas[i];
    }
    EXPECT_NEAR(sum, whole.CalcArea(), kEps);

    // Fewer joints than the covered segments need: bounded, no joint is
    // invented.
    whole.GetNodeArea({Joint(a)}, ids, areas);
    EXPECT_EQ(ids, (std::vector<int>{a}));
    whole.GetNodeArea({}, ids, areas);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(areas.empty());
}

TEST_F(SmallWallShares, NodeAreasOfAPieceOnOneSegment) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(8000, 0);
    const int s = b.Wall(a, c, 240).Index();
    b.Wall(c, d, 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s)->CntWall();
    qtSWallSeg seg;
    Place(seg, W, 0.0, 0.25, 0.0, 0.5, 3000, 3000, {Seg(s)});
    const double area = 240.0 * 2000.0;
    ASSERT_NEAR(seg.CalcArea(), area, kEps);

    std::vector<int> ids;
    std::vector<double> areas;
    seg.GetNodeArea({}, ids, areas);  // the segment's two joints, in halves
    EXPECT_EQ(ids, (std::vector<int>{a, c}));
    EXPECT_EQ(areas, (std::vector<double>{area / 2, area / 2}));
    seg.GetNodeArea({Joint(a)}, ids, areas);  // the one joint takes it all
    EXPECT_EQ(ids, (std::vector<int>{a}));
    EXPECT_EQ(areas, (std::vector<double>{area}));
    seg.GetNodeArea({Joint(a), Joint(c), Joint(d)}, ids, areas);
    EXPECT_TRUE(ids.empty());

    // Between the column faces: without columns or crossing walls the piece
    // keeps its length.
    qtFloor storey;
    storey.Init();
    storey.SetIndex(0);
    storey.ResetGoxModelPtr();
    gePoint2dArray points;
    seg.GetNodeAreaConsiderCol(&storey, {Joint(a)}, ids, points, areas);
    EXPECT_EQ(ids, (std::vector<int>{a}));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0], area, kEps);
}

TEST_F(SmallWallShares, PiecesRegisterTheFractionOfEachSegmentTheyCover) {
    // A-B with a window at 1000..2000; B-C whole.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0);
    const int s1 = b.Wall(a, bj, 240).Window(1000, 1000).Index();
    const int s2 = b.Wall(bj, c, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();

    qtBigWall big;
    std::vector<qtSmallWall> walls(2);
    PlaceWall(walls[0], W, 0.0, 1000.0 / 6000.0, 0.0, 1.0 / 3.0, {Seg(s1)}, {Joint(a)});
    PlaceWall(walls[1], W, 2000.0 / 6000.0, 1.0, 2.0 / 3.0, 1.0, {Seg(s1), Seg(s2)}, {Joint(bj), Joint(c)});
    for (qtSmallWall& w : walls)
        w.SetBigWall(&big);

    std::vector<qtPM2QTWall> links = Links();
    for (qtSmallWall& w : walls)
        w.SetPM2QTWallData(links);
    const qtPM2QTWall& l1 = links[static_cast<size_t>(s1)];
    const qtPM2QTWall& l2 = links[static_cast<size_t>(s2)];
    ASSERT_EQ(l1.GetSmallWallNum(), 2);
    EXPECT_EQ((*l1.GetSmlWallVec())[0], &walls[0]);
    EXPECT_EQ((*l1.GetSmlWallVec())[1], &walls[1]);
    EXPECT_NEAR(l1.GetFractions()[0], 1.0 / 3.0, kEps);
    EXPECT_NEAR(l1.GetFractions()[1], 1.0 / 3.0, kEps);
    ASSERT_EQ(l2.GetSmallWallNum(), 1);
    EXPECT_EQ((*l2.GetSmlWallVec())[0], &walls[1]);
    EXPECT_NEAR(l2.GetFractions()[0], 1.0, kEps);
    EXPECT_EQ(l1.GetBigWall(), &big);
    EXPECT_EQ(l2.GetBigWall(), &big);

    // The registered fractions are the covered lengths: the solid wall of
    // A-B (2000 of 3000) and all of B-C.
    EXPECT_NEAR(l1.GetSWallLength(), 2000.0, kEps);
    EXPECT_NEAR(l2.GetSWallLength(), 3000.0, kEps);

    // Segment loads (weight, dead, live) shared by covered fraction, and
    // their balance.
    links[static_cast<size_t>(s1)].DistributeLoad(30.0, 12.0, 6.0);
    links[static_cast<size_t>(s2)].DistributeLoad(45.0, 18.0, 9.0);
    EXPECT_NEAR(walls[0].GetWallWeight(), 15.0, kEps);
    EXPECT_NEAR(walls[0].GetDeadLoad(), 6.0, kEps);
    EXPECT_NEAR(walls[0].GetLiveLoad(), 3.0, kEps);
    EXPECT_NEAR(walls[1].GetWallWeight(), 15.0 + 45.0, kEps);
    EXPECT_NEAR(walls[1].GetDeadLoad(), 6.0 + 18.0, kEps);
    EXPECT_NEAR(walls[1].GetLiveLoad(), 3.0 + 9.0, kEps);
    EXPECT_NEAR(walls[0].GetDeadLoad() + walls[1].GetDeadLoad(), 30.0, kEps);
    EXPECT_NEAR(walls[0].GetWallWeight() + walls[1].GetWallWeight(), 75.0, kEps);
}

TEST_F(SmallWallShares, APieceStartingAndEndingAtJointsCoversItsSegmentsWhole) {
    // A-B-C-D, a gap-free wall; one piece from B to D over B-C and C-D,
    // another from A to B. A piece inside A-B..C-D registers partial ends.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0), d = b.Joint(9000, 0);
    const int s1 = b.Wall(a, bj, 240).Index();
    const int s2 = b.Wall(bj, c, 240).Index();
    const int s3 = b.Wall(c, d, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();

    struct Case {
        double f1, f2, p1, p2;
        std::vector<int> segs;
        std::vector<double> fractions;  // per segment, 0 where none registered
    };
    const Case cases[] = {
        {1.0 / 3.0, 1.0, 0.0, 1.0, {s2, s3}, {0.0, 1.0, 1.0}},
        {0.0, 1.0 / 3.0, 0.0, 1.0, {s1}, {1.0, 0.0, 0.0}},
        {0.5 / 9.0, 8.0 / 9.0, 0.5 / 3.0, 2.0 / 3.0, {s1, s2, s3}, {2.5 / 3.0, 1.0, 2.0 / 3.0}},
        {0.0, 2.0 / 3.0, 0.0, 1.0, {s1, s2}, {1.0, 1.0, 0.0}},
    };
    for (const Case& k : cases) {
        std::vector<goxWallSeg*> covered;
        for (int i : k.segs)
            covered.push_back(Seg(i));
        qtSmallWall w;
        PlaceWall(w, W, k.f1, k.f2, k.p1, k.p2, covered, {});
        std::vector<qtPM2QTWall> links = Links();
        w.SetPM2QTWallData(links);
        for (int i : {s1, s2, s3}) {
            const qtPM2QTWall& link = links[static_cast<size_t>(i)];
            const double want = k.fractions[static_cast<size_t>(i)];
            if (want == 0.0) {
                EXPECT_EQ(link.GetSmallWallNum(), 0) << k.f1 << " segment " << i;
            } else {
                ASSERT_EQ(link.GetSmallWallNum(), 1) << k.f1 << " segment " << i;
                EXPECT_NEAR(link.GetFractions()[0], want, 1e-9) << k.f1 << " segment " << i;
            }
        }
        // The fractions registered add up to the piece's length.
        double covered_length = 0.0;
        for (const qtPM2QTWall& link : links)
            covered_length += link.GetSWallLength();
        EXPECT_NEAR(covered_length, w.GetLength(), 1e-6) << k.f1;
    }
}

TEST_F(SmallWallShares, ALinkListWithoutTheSegmentRegistersNothing) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0);
    const int s = b.Wall(a, c, 240).Index();
    b.Storeys(1, 0, 3000);
    Install(b);
    qtSmallWall w;
    PlaceWall(w, Seg(s)->CntWall(), 0.0, 1.0, 0.0, 1.0, {Seg(s)}, {Joint(a), Joint(c)});
    std::vector<qtPM2QTWall> none;
    w.SetPM2QTWallData(none);
    std::vector<qtPM2QTWall> other(1);  // a link of no segment
    w.SetPM2QTWallData(other);
    EXPECT_EQ(other[0].GetSmallWallNum(), 0);
    // A link list in another order is searched.
    std::vector<qtPM2QTWall> shifted(3);
    shifted[2].SetPMWall(Seg(s));
    w.SetPM2QTWallData(shifted);
    EXPECT_EQ(shifted[2].GetSmallWallNum(), 1);
}

// ---------------------------------------------------------------- loads from the host wall

// A-B-C, 240 thick; segment A-B has a door from 2250 to 3250 along the wall
// (it reaches 250 over joint B into B-C). Pieces: P0 = 0..2250 on A-B and
// P1 = 3250..6000 on B-C. Joint B (at 3000) lies in the door, 750 from P0 and
// 250 from P1.
class SmallWallLoads : public SmallWall {
protected:
    void Build() {
        GoxData::ModelBuilder b;
        a = b.Joint(0, 0);
        bj = b.Joint(3000, 0);
        c = b.Joint(6000, 0);
        s1 = b.Wall(a, bj, 240).Door(2250, 1000).Index();
        s2 = b.Wall(bj, c, 240).Index();
        b.Storeys(1, 0, 3000);
        Install(b);
        KiveltFun::s_bWallLenConsiderCross = 0;
        W = Seg(s1)->CntWall();
        ASSERT_NE(W, nullptr);
        ASSERT_NEAR(Seg(s1)->SolidLengthAfter(), -250.0, kEps);

        // The pieces placed by hand, as the splitting must place them.
        hand.assign(2, qtSmallWall());
        PlaceWall(hand[0], W, 0.0, 2250.0 / 6000.0, 0.0, 0.75, {Seg(s1)}, {Joint(a)});
        PlaceWall(hand[1], W, 3250.0 / 6000.0, 1.0, 250.0 / 3000.0, 1.0, {Seg(s2)}, {Joint(c)});
        // The big wall imported from the host wall, with its small walls in
        // the storey's list.
        walls.assign(2, qtSmallWall());
        int next = -1;
        ASSERT_EQ(big.CoverDataFromGox(host, W, W->Index(), 0, 0, walls, next), 1);
        ASSERT_EQ(next, 2);
        ASSERT_EQ(big.GetSWallCount(), 2);
    }

    double Sum(double (qtSmallWall::*get)() const) const {
        double s = 0.0;
        for (const qtSmallWall& w : walls)
            s += (w.*get)();
        return s;
    }

    int a = 0, bj = 0, c = 0, s1 = 0, s2 = 0;
    goxCntWall* W = nullptr;
    qtBigWall big;
    std::vector<qtSmallWall> walls;  // the storey's list: the big wall points into it
    std::vector<qtSmallWall> hand;
};

TEST_F(SmallWallLoads, AJointLoadGoesToItsPieceOrByTheLeverRuleAcrossAnOpening) {
    Build();
    struct Case {
        const char* what;
        int joint;
        double share0, share1;  // of each value
    };
    const Case cases[] = {
        {"first joint", 0, 1.0, 0.0},
        {"last joint", 2, 0.0, 1.0},
        {"joint in the door, a quarter of it from the right piece", 1, 0.25, 0.75},
    };
    for (const Case& k : cases) {
        for (qtSmallWall& w : walls)
            w.ResetLoad();
        const int joint = k.joint == 0 ? a : (k.joint == 1 ? bj : c);
        ASSERT_EQ(big.DistributeNodeLoadToSmlWall(Joint(joint), 8.0, 40.0, 20.0), 1) << k.what;
        EXPECT_NEAR(walls[0].GetWallWeight(), 8.0 * k.share0, kEps) << k.what;
        EXPECT_NEAR(walls[0].GetDeadLoad(), 40.0 * k.share0, kEps) << k.what;
        EXPECT_NEAR(walls[0].GetLiveLoad(), 20.0 * k.share0, kEps) << k.what;
        EXPECT_NEAR(walls[1].GetDeadLoad(), 40.0 * k.share1, kEps) << k.what;
        EXPECT_NEAR(walls[1].GetLiveLoad(), 20.0 * k.share1, kEps) << k.what;
        // Nothing is lost or made on the way.
        EXPECT_NEAR(Sum(&qtSmallWall::GetDeadLoad), 40.0, kEps) << k.what;
        EXPECT_NEAR(Sum(&qtSmallWall::GetLiveLoad), 20.0, kEps) << k.what;
        EXPECT_NEAR(walls[0].GetWallWeight() + walls[1].GetWallWeight(), 8.0, kEps) << k.what;
    }
}

TEST_F(SmallWallLoads, TheLoadsOfAHostWallAddUpOnItsSmallWalls) {
    Build();
    std::vector<qtPM2QTWall> links = Links();
    for (qtSmallWall& w : walls)
        w.SetPM2QTWallData(links);
    // A-B carries only P0 (its solid 2250 of 3000), B-C only P1.
    ASSERT_EQ(links[static_cast<size_t>(s1)].GetSmallWallNum(), 1);
    EXPECT_NEAR(links[static_cast<size_t>(s1)].GetFractions()[0], 0.75, kEps);
    ASSERT_EQ(links[static_cast<size_t>(s2)].GetSmallWallNum(), 1);
    EXPECT_NEAR(links[static_cast<size_t>(s2)].GetFractions()[0], 2750.0 / 3000.0, kEps);

    // Host loads: segment loads, joint loads at every joint, a point load.
    const double segDead[] = {27.0, 33.0}, segLive[] = {9.0, 11.0};
    const double jointDead[] = {5.0, 12.0, 7.0}, jointLive[] = {2.0, 4.0, 3.0};
    double dead = 0.0, live = 0.0;
    links[static_cast<size_t>(s1)].DistributeLoad(0.0, segDead[0], segLive[0]);
    links[static_cast<size_t>(s2)].DistributeLoad(0.0, segDead[1], segLive[1]);
    const int joints[] = {a, bj, c};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(big.DistributeNodeLoadToSmlWall(Joint(joints[i]), 0.0, jointDead[i], jointLive[i]), 1);
        dead += jointDead[i];
        live += jointLive[i];
    }
    ASSERT_EQ(big.DistributeNodeLoadToSmlWall(gePoint2d(4000, 0), 10.0, 5.0), 1);
    dead += segDead[0] + segDead[1] + 10.0;
    live += segLive[0] + segLive[1] + 5.0;

    // By hand: P0 = 27 + 5 + 12/4 = 35 dead, 9 + 2 + 4/4 = 12 live;
    // P1 = 33 + 7 + 12 x 3/4 + 10 = 59 dead, 11 + 3 + 3 + 5 = 22 live.
    EXPECT_NEAR(walls[0].GetDeadLoad(), 35.0, kEps);
    EXPECT_NEAR(walls[0].GetLiveLoad(), 12.0, kEps);
    EXPECT_NEAR(walls[1].GetDeadLoad(), 59.0, kEps);
    EXPECT_NEAR(walls[1].GetLiveLoad(), 22.0, kEps);
    EXPECT_NEAR(Sum(&qtSmallWall::GetDeadLoad), dead, kEps);
    EXPECT_NEAR(Sum(&qtSmallWall::GetLiveLoad), live, kEps);
}

TEST_F(SmallWallLoads, TheSplitOfTheHostWallPlacesThePiecesAsByHand) {
    // The big wall's import cuts the wall at the door: the same fractions,
    // covered segments, parameters and areas as the hand placement.
    Build();
    for (int i = 0; i < 2; ++i) {
        const qtSmallWall& got = walls[static_cast<size_t>(i)];
        const qtSmallWall& want = hand[static_cast<size_t>(i)];
        EXPECT_NEAR(got.GetParaStart(), want.GetParaStart(), 1e-9) << i;
        EXPECT_NEAR(got.GetParaEnd(), want.GetParaEnd(), 1e-9) << i;
        EXPECT_NEAR(got.GetWallSeg().GetStartPara(), want.GetWallSeg().GetStartPara(), 1e-9) << i;
        EXPECT_NEAR(got.GetWallSeg().GetEndPara(), want.GetWallSeg().GetEndPara(), 1e-9) << i;
        EXPECT_EQ(*got.GetPMWallVector(), *want.GetPMWallVector()) << i;
        EXPECT_EQ(got.GetWallSeg().GetPMWallIDs(), want.GetWallSeg().GetPMWallIDs()) << i;
        EXPECT_NEAR(got.GetArea(), want.GetArea(), 1e-6) << i;
        EXPECT_NEAR(got.GetLength(), want.GetLength(), 1e-6) << i;
        EXPECT_NEAR(got.GetStartPt().x, want.GetStartPt().x, 1e-6) << i;
        EXPECT_NEAR(got.GetEntPt().x, want.GetEntPt().x, 1e-6) << i;
        EXPECT_EQ(got.GetBigWall(), &big) << i;
        EXPECT_EQ(got.GetIndexInBigWall(), i);
    }
    EXPECT_NEAR(walls[0].GetArea(), 240.0 * 2250.0, 1e-6);
    EXPECT_NEAR(walls[1].GetArea(), 240.0 * 2750.0, 1e-6);
    // The door beside the pieces, and the wall ends.
    EXPECT_NEAR(walls[0].GetWallSeg().GetRightHoleLen(), 1000.0, 1e-6);
    EXPECT_NEAR(walls[1].GetWallSeg().GetLeftHoleLen(), 1000.0, 1e-6);
    EXPECT_NEAR(walls[0].GetWallSeg().GetLeftHoleLen(), 0.0, 1e-6);
}

// ---------------------------------------------------------------- grades from the host

TEST_F(SmallWall, GradesAndStrengthReductionFromTheHostSegments) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0), d = b.Joint(9000, 0),
              e = b.Joint(12000, 0);
    const int s1 = b.Wall(a, bj, 240).Masonry(5.0, 10.0).Index();
    const int s2 = b.Wall(bj, c, 240).Masonry(10.0, 15.0).Index();
    const int s3 = b.Wall(c, d, 240).ShearReduction(0.8).Index();  // no grades of its own
    const int s4 = b.Wall(d, e, 240).Masonry(7.5, 10.0).ShearReduction(0.8).Index();
    const int s5 = b.Wall(e, b.Joint(15000, 0), 240).Masonry(7.5, 10.0).Index();  // no factor of its own
    b.Storeys(1, 0, 3000);
    Install(b);
    KiveltFun::s_bWallLenConsiderCross = 0;
    goxCntWall* W = Seg(s1)->CntWall();
    qtGlobalData* g = qtGlobalData::Global();
    g->GetFloorVector()->resize(1);
    qtFloor& storey = (*g->GetFloorVector())[0];
    storey.Init();
    storey.SetIndex(0);
    storey.SetTowerIDVector({0});
    storey.ResizeTowerLists();
    storey.SetMatGradeM(0, 7.5);
    storey.SetMatGradeMu(0, 20.0);

    // 2000 of A-B (M5, MU10) and 1000 of B-C (M10, MU15): area means.
    qtSmallWall w;
    PlaceWall(w, W, 1000.0 / 12000.0, 4000.0 / 12000.0, 1.0 / 3.0, 1.0 / 3.0, {Seg(s1), Seg(s2)}, {});
    w.CalcMatGrade();
    EXPECT_NEAR(w.GetMatGradeM(), (5.0 * 2000 + 10.0 * 1000) / 3000, kEps);
    EXPECT_NEAR(w.GetMatGradeMu(), (10.0 * 2000 + 15.0 * 1000) / 3000, kEps);

    // A segment without grades takes the storey's: 1000 of B-C, 2000 of C-D.
    qtSmallWall fill;
    PlaceWall(fill, W, 5000.0 / 12000.0, 8000.0 / 12000.0, 2.0 / 3.0, 2.0 / 3.0, {Seg(s2), Seg(s3)}, {});
    fill.CalcMatGrade();
    EXPECT_NEAR(fill.GetMatGradeM(), (10.0 * 1000 + 7.5 * 2000) / 3000, kEps);
    EXPECT_NEAR(fill.GetMatGradeMu(), (15.0 * 1000 + 20.0 * 2000) / 3000, kEps);

    // Strength reduction: the factor the model gives the segments (0.8 on
    // both, so any mean of the two is 0.8), never their mortar grade (M7.5
    // would multiply the shear strength by 7.5); a segment without a factor
    // counts as 1.0.
    qtSmallWall z;
    PlaceWall(z, W, 7000.0 / 12000.0, 11000.0 / 12000.0, 1.0 / 3.0, 2.0 / 3.0, {Seg(s3), Seg(s4)}, {});
    z.SetZXXS(0.5);
    z.CalcZXXS();
    EXPECT_NEAR(z.GetZXXS(), 0.8, kEps);
    qtSmallWall plain;
    PlaceWall(plain, Seg(s5)->CntWall(), 0.0, 1.0, 0.0, 1.0, {Seg(s5)}, {});
    plain.SetZXXS(0.5);
    plain.CalcZXXS();
    EXPECT_NEAR(plain.GetZXXS(), 1.0, kEps);

    // Without its storey nothing is read: the grades stay 0.
    qtSmallWall lost;
    PlaceWall(lost, W, 0.0, 0.25, 0.0, 1.0, {Seg(s1)}, {});
    lost.SetFloorID(5);
    lost.CalcMatGrade();
    EXPECT_EQ(lost.GetMatGradeM(), 0.0);
    EXPECT_EQ(lost.GetMatGradeMu(), 0.0);
}

// ---------------------------------------------------------------- columns on the wall's joints

TEST_F(SmallWall, ColumnAreaAndSteelOfTheColumnsOnTheJoints) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bj = b.Joint(3000, 0), c = b.Joint(6000, 0);
    b.Wall(a, bj, 240);
    b.Wall(bj, c, 240);
    b.Column(bj, 240, 240);
    b.Column(c, 240, 370);
    b.Storeys(1, 0, 3000);
    Install(b);
    qtGlobalData* g = qtGlobalData::Global();
    qtColBarGroup group;
    group.SetID(7);
    group.SetAngBarByString(L"4A16");
    g->SetColBarGroup({group});
    g->GetFloorVector()->resize(1);
    qtFloor& storey = (*g->GetFloorVector())[0];
    storey.Init();
    storey.SetIndex(0);
    storey.ResetGoxModelPtr();
    std::vector<qtNode> nodes(3);
    for (int i = 0; i < 3; ++i)
        nodes[static_cast<size_t>(i)].SetData(i, host->JointMainAt(i), 0, 0);
    storey.SetNodeVector(nodes);
    std::vector<qtNode>& held = *storey.GetNodeVector();
    qtCol colB, colC;
    colB.SetData(0, host->ColSegAtJoint(bj), &held[static_cast<size_t>(bj)], 7);
    colC.SetData(1, host->ColSegAtJoint(c), &held[static_cast<size_t>(c)], -1);
    held[static_cast<size_t>(bj)].SetCol(&colB);
    held[static_cast<size_t>(c)].SetCol(&colC);

    qtSmallWall w;
    w.SetFloorID(0);
    w.SetJointPtrVector({Joint(a), Joint(bj), Joint(c)});
    w.SetMidColArea(1.0);
    w.CalcColAreaAs();
    EXPECT_NEAR(w.GetMidColArea(), 240.0 * 240.0 + 240.0 * 370.0, kEps);
    // 4 bars of 16 mm in the group of B; C uses the default group, 4 of 12 mm.
    EXPECT_NEAR(w.GetAsOfMidCol(), kPi * 256.0 + kPi * 144.0, 1e-3);

    qtSmallWall bare;
    bare.SetFloorID(0);
    bare.SetJointPtrVector({Joint(a)});
    bare.CalcColAreaAs();
    EXPECT_EQ(bare.GetMidColArea(), 0.0);
    EXPECT_EQ(bare.GetAsOfMidCol(), 0.0);
}

// ---------------------------------------------------------------- flags and tests

TEST(SmallWallFlags, TransverseByUserChoiceElseByAngle) {
    struct Case {
        double degrees;
        int flag, across;
    };
    for (const Case& k : {Case{-45, -1, 1}, Case{0, -1, 0}, Case{45, -1, 1}, Case{135, -1, 1}, Case{44, -1, 0},
                          Case{136, -1, 0}, Case{-90, -1, 1}, Case{90, 0, 0}, Case{0, 1, 1}}) {
        qtSmallWall w;
        w.SetAngle(k.degrees * kPi / 180.0);
        w.SetBAcrossWall(k.flag);
        EXPECT_EQ(w.IsAcrossWall(), k.across) << k.degrees << " flag " << k.flag;
        EXPECT_EQ(w.IsZHQUser(), k.flag > -1 ? 1 : 0);
    }
}

TEST(SmallWallFlags, BearingWhenItsOwnWeightIsNotAboveNineTenthsOfGe) {
    struct Case {
        double weight, added, ge;
        int flag, bearing;
    };
    for (const Case& k : {Case{90, 0, 100, -1, 1}, Case{91, 0, 100, -1, 0}, Case{80, 11, 100, -1, 0},
                          Case{0, 0, 0, -1, 1}, Case{91, 0, 100, 1, 1}, Case{0, 0, 100, 0, 0}}) {
        qtSmallWall w;
        w.SetWallWeight(k.weight);
        w.SetAddWeight(k.added);
        w.SetGe(k.ge);
        w.SetBMainWall(k.flag);
        EXPECT_EQ(w.IsMainWall(), k.bearing) << k.weight << " + " << k.added << " of " << k.ge;
    }
}

TEST(SmallWallFlags, UserSettingsAreFoundAndCleared) {
    qtSmallWall w;
    EXPECT_EQ(w.IsHaveUserSet(1, 1, 1, 1), 0);
    w.SetJGType(2, 3);
    EXPECT_EQ(w.IsDblJG(), 1);
    EXPECT_EQ(w.IsHaveUserSet(1, 0, 0, 0), 1);
    EXPECT_EQ(w.IsHaveUserSet(0, 1, 1, 1), 0);  // the fourth switch is not consulted
    w.ClearSWallSetOfWall(1, 0, 0, 0);
    EXPECT_EQ(w.GetJGTypeID(), 0);
    EXPECT_EQ(w.GetJGLoc(), 0);
    w.SetBMainWall(0);
    EXPECT_EQ(w.IsHaveUserSet(0, 1, 0, 0), 1);
    w.SetJGAdd(1);
    EXPECT_EQ(w.IsJGAdd(), 1);
    EXPECT_EQ(w.IsHaveUserSet(1, 0, 0, 0), 1);  // the added-wall choice goes with jg
    w.ClearSWallSetOfWall(0, 1, 1, 1);
    EXPECT_EQ(w.GetMainWall(), -1);
    EXPECT_EQ(w.GetJGAdd(), -1);
    EXPECT_EQ(w.IsJGAdd(), 0);
    EXPECT_EQ(w.IsHaveUserSet(1, 1, 1, 1), 0);
    w.SetUserMat(7.5, 15.0);
    EXPECT_EQ(w.IsHaveUserSet(0, 0, 0, 0), 1);  // whatever is asked
    EXPECT_EQ(w.GetMatGradeM(), 7.5);
    EXPECT_EQ(w.GetMatGradeMu(), 15.0);
}

TEST(SmallWallFlags, PointsSpansLoadsAndCopies) {
    qtSmallWall w, same, reversed;
    w.SetPoint(gePoint2d(0, 0), gePoint2d(3000, 0));
    same.SetPoint(gePoint2d(0.0005, 0), gePoint2d(3000, 0.0005));
    reversed.SetPoint(gePoint2d(3000, 0), gePoint2d(0, 0));
    EXPECT_EQ(w.IsPointEquTo(&same, xTol::kTolDefault), 1);
    EXPECT_EQ(w.IsPointEquTo(&reversed, xTol::kTolDefault), 0);
    EXPECT_EQ(w.IsPointEquToEx(&reversed, xTol::kTolDefault), 1);
    EXPECT_EQ(w.IsPointEquTo(nullptr, xTol::kTolDefault), 0);
    EXPECT_EQ(w.IsPointEquToEx(nullptr, xTol::kTolDefault), 0);
    EXPECT_EQ(w.IsPointEquTo(&w, xTol(0.0, 0.0)), 1);
    EXPECT_NEAR(w.GetCenterPt().x, 1500.0, kEps);

    EXPECT_EQ(w.IsPtOnWall(gePoint2d(1500, 400)), 1);  // projects onto the piece
    // The ends hold within the default tolerance on the parameter: 0.1 %
    // of the piece's length, 3 mm here.
    EXPECT_EQ(w.IsPtOnWall(gePoint2d(3002, 0)), 1);
    EXPECT_EQ(w.IsPtOnWall(gePoint2d(3004, 0)), 0);
    EXPECT_EQ(w.IsPtOnWall(gePoint2d(-4, 0)), 0);

    w.SetParaSpan(0.25, 0.5);
    EXPECT_EQ(w.IsInParaSpan(0.5), 1);
    EXPECT_EQ(w.IsInParaSpan(0.25), 1);
    EXPECT_EQ(w.IsInParaSpan(0.5009), 1);
    EXPECT_EQ(w.IsInParaSpan(0.5011), 0);
    EXPECT_EQ(w.IsInParaSpan(0.1), 0);

    w.SetIndexInBigWall(2);
    EXPECT_EQ(w.GetNoInBWall(), 3);
    w.AddWallWeight(10);
    w.AddDeadLoad(20);
    w.AddLiveLoad(30);
    w.SetAddWeight(4);
    EXPECT_EQ(w.GetWallWeight(1), 14.0);
    EXPECT_EQ(w.GetWallWeight(), 10.0);
    w.SetForceN(200);
    w.SetResistanceN(300);
    EXPECT_NEAR(w.GetResistanceNRatio(), 1.5, kEps);
    w.ResetLoad();
    EXPECT_EQ(w.GetWallWeight(1), 0.0);
    EXPECT_EQ(w.GetDeadLoad(), 0.0);
    EXPECT_EQ(w.GetLiveLoad(), 0.0);
    EXPECT_EQ(w.GetForceN(), 0.0);
    EXPECT_EQ(w.GetResistanceNRatio(), 0.0);  // no axial force, no ratio

    // A joint the host gave as null grows the joint list only.
    w.AddJointPtr(nullptr);
    EXPECT_EQ(w.GetJointPtrVector().size(), 1u);
    EXPECT_TRUE(w.GetJointIDVector().empty());

    qtBigWall big;
    w.SetBigWall(&big);
    w.SetStiffness(5);
    const qtSmallWall copy(w);
    EXPECT_EQ(copy.GetBigWall(), &big);
    EXPECT_EQ(copy.GetStiffness(), 5.0);
    EXPECT_EQ(copy.GetJointPtrVector().size(), 1u);
    EXPECT_EQ(copy.GetParaEnd(), 0.5);
}

TEST(SmallWallFlags, FirstAndLastPiecesOfTheBigWallPastSlenderPieces) {
    // Pieces of height 3000 and lengths giving height-to-length ratios.
    const double ratios[] = {5.0, 6.0, 2.0, 1.0};
    std::vector<qtSmallWall> walls(4);
    qtBigWall big;
    for (size_t i = 0; i < walls.size(); ++i) {
        qtSWallSeg seg;
        seg.SetSpanPara(0, 0, 0, 0, 3000, 3000);
        seg.SetLength(3000.0 / ratios[i]);
        walls[i].SetWallSeg(seg);
        walls[i].SetIndexInBigWall(static_cast<int>(i));
        walls[i].SetBigWall(&big);
        big.GetSmallVec()->push_back(&walls[i]);
    }
    EXPECT_NEAR(walls[0].GetGKRatio(), 5.0, kEps);
    EXPECT_EQ(walls[0].IsGKBGreatThan4(), 1);
    EXPECT_EQ(walls[2].IsGKBGreatThan4(), 0);
    EXPECT_EQ(walls[0].IsCntWallStartSWall(0), 1);
    EXPECT_EQ(walls[2].IsCntWallStartSWall(0), 0);
    EXPECT_EQ(walls[2].IsCntWallStartSWall(1), 0);  // the third is not slender
    EXPECT_EQ(walls[3].IsCntWallEndSWall(0), 1);
    EXPECT_EQ(walls[2].IsCntWallEndSWall(1), 0);
    qtSWallSeg slender = walls[2].GetWallSeg();
    slender.SetLength(600.0);
    walls[2].SetWallSeg(slender);
    EXPECT_EQ(walls[2].IsCntWallStartSWall(1), 1);  // ratios 5, 6, 5
    EXPECT_EQ(walls[1].IsCntWallStartSWall(1), 1);

    qtSmallWall alone;
    EXPECT_EQ(alone.IsCntWallStartSWall(0), 0);  // no big wall
    EXPECT_EQ(alone.GetGKRatio(), 0.0);          // no length
}

// ---------------------------------------------------------------- the record

class SmallWallRecord : public SmallWall {
protected:
    void Build() {
        GoxData::ModelBuilder b;
        a = b.Joint(0, 0);
        bj = b.Joint(3000, 0);
        c = b.Joint(6000, 0);
        s1 = b.Wall(a, bj, 240).Index();
        s2 = b.Wall(bj, c, 370).Index();
        b.Storeys(1, 0, 3000);
        Install(b);
        KiveltFun::s_bWallLenConsiderCross = 0;
        W = Seg(s1)->CntWall();
    }

    // A wall with a distinct value in every stored field.
    qtSmallWall Filled() {
        qtSmallWall w;
        w.SetID(4);
        w.SetNoInBWall(9);
        w.SetIndexInBigWall(1);
        w.SetTowerID(2);
        w.SetFloorID(0);
        w.SetBigWallID(3);
        qtSWallSeg seg;
        Place(seg, W, 0.1, 0.8, 0.2, 0.6, 2800, 2900, {Seg(s1), Seg(s2)});
        seg.SetHoleLen(600, 700);
        w.SetWallSeg(seg);
        w.ResetStartEndPt();
        w.CalcArea();
        w.SetMatType(2);
        w.SetMortarType(0);
        w.SetUserMat(7.5, 15.0);
        w.SetBHaveEndCol(1);
        w.SetAngle(0.25);
        w.SetArcWall(1);
        w.SetBAcrossWall(0);
        w.SetStiffness(11.0);
        w.SetJointPtrVector({Joint(bj)});
        w.SetWallWeight(21);
        w.AddDeadLoad(22);
        w.SetLiveLoad(23);
        w.SetShearV(24);
        w.SetForceN(25);
        w.SetGe(26);
        w.SetResistanceN(27);
        w.SetResistanceV(28);
        w.SetMidColArea(29);
        w.SetAsOfMidCol(30);
        w.SetAtaC(31);
        w.SetZtaC(32);
        w.SetSigma0(33);
        w.SetSteelAsByCalc(34);
        w.SetDisOfCrossWall(35);
        w.SetAddWeight(36);
        w.SetBMainWall(0);
        w.SetJGAdd(1);
        w.SetJGType(5, 3);
        w.SetZXXS(0.85);
        return w;
    }

    Bytes Store(qtSmallWall& w) {
        return testsupport::StoreToBytes(dir, [&](CArchive& ar) { ASSERT_EQ(w.SerializeForCreate(ar, host), 1); });
    }

    int Load(qtSmallWall& w, const Bytes& bytes, const goxModelFloor* floor) {
        int result = -1;
        testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { result = w.SerializeForCreate(ar, floor); });
        return result;
    }

    int a = 0, bj = 0, c = 0, s1 = 0, s2 = 0;
    goxCntWall* W = nullptr;
};

TEST_F(SmallWallRecord, ARecordWrittenNowReadsBackEveryField) {
    Build();
    qtSmallWall w = Filled();
    const Bytes bytes = Store(w);
    // ID, row 2 (5 ints), row 3 (60 bytes), 18 loads and results, 2
    // doubles, 2 points, the segment record (two segments), one joint,
    // appraisal and strengthening rows, bearing flag, reduction and flag,
    // the reserved ints and doubles.
    EXPECT_EQ(bytes.size(), 4u + 20 + 60 + 144 + 16 + 32 + 104 + 8 + 64 + 12 + 8 + 24 + 24 + 16 + 4 + 12 + 20 + 40);

    qtSmallWall back;
    ASSERT_EQ(Load(back, bytes, host), 1);
    EXPECT_EQ(Store(back), bytes);  // every stored field came back
    EXPECT_EQ(back.GetID(), 4);
    EXPECT_EQ(back.GetBigWallID(), 3);
    EXPECT_EQ(back.GetAcrossWall(), 0);
    EXPECT_EQ(back.GetMainWall(), 0);
    EXPECT_EQ(back.GetZXXS(), 0.85);
    EXPECT_EQ(back.IsUserSetMat(), 1);
    EXPECT_EQ(back.GetJGTypeID(), 5);
    EXPECT_EQ(back.GetJointPtrVector(), (std::vector<goxJoint*>{Joint(bj)}));
    EXPECT_EQ(*back.GetPMWallVector(), (std::vector<goxWallSeg*>{Seg(s1), Seg(s2)}));
    EXPECT_EQ(back.GetCntWallPtr(), W);
    EXPECT_EQ(back.GetWallSeg().GetLeftHoleLen(), 600.0);
    qtSWallSeg stored = back.GetWallSeg();
    stored.ClearPMWalls();
    EXPECT_EQ(stored.GetLeftH(), 2800.0);
    EXPECT_EQ(stored.GetRightH(), 2900.0);
    EXPECT_NEAR(back.GetArea(), w.GetArea(), 0.0);
    EXPECT_EQ(qtGlobalData::Global()->IsQTEquModel_Load(), 1);
}

// Writes the record in the layout of an older file: the gated rows are
// left out as the file's version says.
Bytes OldRecord(const qtVersion& v, int cntWall, const std::vector<int>& segs, const std::vector<int>& joints) {
    Bytes out;
    using testsupport::AppendDouble;
    using testsupport::AppendInt;
    auto from = [&](const qtVersion& gate) { return v.CompareTo(gate) != COMPARE_LESS; };
    AppendInt(out, 6);  // ID
    for (int i : {1, 0, 0, 0, 2})
        AppendInt(out, i);  // number, index, tower, storey, big wall
    AppendDouble(out, 480000.0);
    AppendInt(out, 1);
    AppendInt(out, 1);
    AppendDouble(out, 5.0);
    AppendDouble(out, 10.0);
    AppendInt(out, 0);
    AppendDouble(out, 0.0);
    AppendInt(out, 0);
    AppendInt(out, 1);  // transverse flag as stored
    AppendDouble(out, 0.0);
    for (int i = 0; i < 18; ++i)
        AppendDouble(out, 100.0 + i);
    AppendDouble(out, 0.0);
    AppendDouble(out, 0.0);
    for (int i = 0; i < 4; ++i)
        AppendDouble(out, 0.0);  // points
    // Segment record.
    AppendInt(out, cntWall);
    for (double d : {0.0, 0.5, 0.0, 1.0, 2700.0, 3000.0, 240.0})
        AppendDouble(out, d);
    AppendInt(out, static_cast<int>(segs.size()));
    for (int s : segs)
        AppendInt(out, s);
    if (from(kVer2016_120))
        for (double d : {2600.0, 2800.0, 500.0, 900.0})
            AppendDouble(out, d);
    AppendInt(out, static_cast<int>(joints.size()));
    for (int j : joints)
        AppendInt(out, j);
    if (from(kVer2015_1225)) {
        for (int i = 0; i < 8; ++i)
            AppendDouble(out, 200.0 + i);
        AppendInt(out, 0);   // added wall
        AppendInt(out, 4);   // strengthening type
        AppendInt(out, 3);   // faces
        AppendDouble(out, 1.1);
        AppendDouble(out, 301.0);  // second copies of fields 46, 47 and 45
        AppendDouble(out, 302.0);
        AppendDouble(out, 300.0);
        for (double d : {1.2, 1.3, 1.4})
            AppendDouble(out, d);
    }
    if (from(kVer2015_1226)) {
        AppendDouble(out, 1.5);
        AppendDouble(out, 1.6);
    }
    if (from(kVer2016_201))
        AppendInt(out, 0);  // bearing flag
    if (from(kVer2016_225)) {
        AppendDouble(out, 0.9);
        AppendInt(out, 1);
    }
    for (int i = 0; i < 5; ++i)
        AppendInt(out, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(out, 0.0);
    return out;
}

TEST_F(SmallWallRecord, OlderFilesLeaveTheFieldsTheyDoNotCarryAtTheirDefaults) {
    Build();
    struct Case {
        qtVersion version;
        int across, bearing, jgType, userMat;
        double zxxs, eta0, colRatio, sigma0JD, ratioKsi, leftH, leftHole;
    };
    const Case cases[] = {
        {qtVersion(2016, 225), 1, 0, 4, 1, 0.9, 1.1, 1.5, 300.0, 302.0, 2600.0, 500.0},
        {qtVersion(2016, 201), 1, 0, 4, 0, 1.0, 1.1, 1.5, 300.0, 302.0, 2600.0, 500.0},
        {qtVersion(2016, 120), -1, -1, 4, 0, 1.0, 1.1, 1.5, 300.0, 302.0, 2600.0, 500.0},
        {qtVersion(2015, 1225), -1, -1, 4, 0, 1.0, 1.1, 1.0, 300.0, 302.0, 2700.0, 0.0},
        {qtVersion(2015, 1201), -1, -1, -1, 0, 1.0, 1.0, 1.0, 0.0, 0.0, 2700.0, 0.0},
    };
    for (const Case& k : cases) {
        FileVersion::Set(k.version.GetAt(0), k.version.GetAt(1));
        const Bytes bytes = OldRecord(k.version, W->Index(), {s1}, {a, bj});
        qtSmallWall w;
        ASSERT_EQ(Load(w, bytes, host), 1) << k.version.GetAt(0) << "/" << k.version.GetAt(1);
        const std::string at = std::to_string(k.version.GetAt(0)) + "/" + std::to_string(k.version.GetAt(1));
        EXPECT_EQ(w.GetAcrossWall(), k.across) << at;
        EXPECT_EQ(w.GetMainWall(), k.bearing) << at;
        EXPECT_EQ(w.GetJGTypeID(), k.jgType) << at;
        EXPECT_EQ(w.IsUserSetMat(), k.userMat) << at;
        EXPECT_EQ(w.GetZXXS(), k.zxxs) << at;
        EXPECT_EQ(w.GetEta0(), k.eta0) << at;
        EXPECT_EQ(w.GetColJGRatio(), k.colRatio) << at;
        EXPECT_EQ(w.GetSigma0JD(), k.sigma0JD) << at;
        EXPECT_EQ(w.GetRatioOfKsi(), k.ratioKsi) << at;
        EXPECT_EQ(w.GetSWallLeftH(), 3000.0) << at;  // from the host segment
        EXPECT_EQ(w.GetWallSeg().GetLeftHoleLen(), k.leftHole) << at;
        // The stored heights: the file's, or the one height of an old file.
        qtSWallSeg seg = w.GetWallSeg();
        seg.ClearPMWalls();
        EXPECT_EQ(seg.GetLeftH(), k.leftH) << at;
        EXPECT_EQ(w.GetDeadLoad(), 101.0) << at;
        EXPECT_EQ(w.GetJointIDVector(), (std::vector<int>{a, bj})) << at;
        EXPECT_EQ(w.GetJointPtrVector(), (std::vector<goxJoint*>{Joint(a), Joint(bj)})) << at;
        EXPECT_EQ(qtGlobalData::Global()->IsQTEquModel_Load(), 1) << at;
    }
}

TEST_F(SmallWallRecord, MissingHostItemsLoadAsNoneAndMarkTheModel) {
    Build();
    const Bytes bytes = OldRecord(qtVersion(2016, 225), 99, {s1, 77}, {a, 55});
    qtSmallWall w;
    ASSERT_EQ(Load(w, bytes, host), 1);
    EXPECT_EQ(w.GetCntWallPtr(), nullptr);
    EXPECT_EQ(*w.GetPMWallVector(), (std::vector<goxWallSeg*>{Seg(s1), nullptr}));
    EXPECT_EQ(w.GetJointPtrVector(), (std::vector<goxJoint*>{Joint(a), nullptr}));
    EXPECT_EQ(qtGlobalData::Global()->IsQTEquModel_Load(), 0);

    // What is computed from the record skips what is gone.
    EXPECT_EQ(w.GetWallSeg().GetEndSegLength(), 0.0);
    EXPECT_EQ(w.GetWallSeg().CalcArea(), 0.0);
    std::vector<int> ids, codes;
    w.GetPMWallIDVector(ids, codes);
    EXPECT_EQ(ids, (std::vector<int>{Seg(s1)->ID(), -1}));
    std::vector<double> areas;
    w.GetNodeArea(ids, areas);
    std::vector<qtPM2QTWall> links = Links();
    w.SetPM2QTWallData(links);
    // Storing it again writes what was stored.
    FileVersion::Set(2016, 225);
    const Bytes again = Store(w);
    qtSmallWall back;
    ASSERT_EQ(Load(back, again, host), 1);
    EXPECT_EQ(back.GetWallSeg().GetPMWallIDs(), (std::vector<int>{s1, 77}));
    EXPECT_EQ(back.GetJointIDVector(), (std::vector<int>{a, 55}));

    // Rebinding to another host storey, or to none.
    back.ResetGoxModelPtr(nullptr);
    EXPECT_EQ(back.GetJointPtrVector(), (std::vector<goxJoint*>{nullptr, nullptr}));
    EXPECT_EQ(*back.GetPMWallVector(), (std::vector<goxWallSeg*>{nullptr, nullptr}));
    back.ResetGoxModelPtr(host);
    EXPECT_EQ(back.GetJointPtrVector(), (std::vector<goxJoint*>{Joint(a), nullptr}));
    EXPECT_EQ(*back.GetPMWallVector(), (std::vector<goxWallSeg*>{Seg(s1), nullptr}));
}

TEST_F(SmallWallRecord, RefusedRecords) {
    Build();
    qtSmallWall w;
    // Without a host storey the record stops after its identity.
    EXPECT_EQ(Load(w, OldRecord(qtVersion(2016, 225), W->Index(), {s1}, {a}), nullptr), 0);
    EXPECT_EQ(w.GetBigWallID(), 2);

    // A negative joint count, and a segment count above the limit.
    Bytes badJoints = OldRecord(qtVersion(2016, 225), W->Index(), {s1}, {});
    Bytes prefix = OldRecord(qtVersion(2016, 225), W->Index(), {s1}, {});
    // The joint count sits right after the segment record: find it by
    // building the same record up to there.
    const size_t jointCountAt = 4 + 20 + 60 + 144 + 16 + 32 + 4 + 56 + 4 + 4 + 32;
    ASSERT_LT(jointCountAt + 4, badJoints.size());
    for (int i = 0; i < 4; ++i)
        badJoints[jointCountAt + static_cast<size_t>(i)] = 0xFF;
    qtSmallWall neg;
    EXPECT_EQ(Load(neg, badJoints, host), 0);

    Bytes badSegs = prefix;
    const size_t segCountAt = 4 + 20 + 60 + 144 + 16 + 32 + 4 + 56;
    const int tooMany = 10000001;
    for (int i = 0; i < 4; ++i)
        badSegs[segCountAt + static_cast<size_t>(i)] = static_cast<unsigned char>((tooMany >> (8 * i)) & 0xFF);
    qtSmallWall many;
    EXPECT_EQ(Load(many, badSegs, host), 0);

    // A count the file cannot hold ends the read as a short file would.
    Bytes shortSegs = prefix;
    const int large = 5000000;
    for (int i = 0; i < 4; ++i)
        shortSegs[segCountAt + static_cast<size_t>(i)] = static_cast<unsigned char>((large >> (8 * i)) & 0xFF);
    qtSmallWall cut;
    EXPECT_THROW(Load(cut, shortSegs, host), CArchiveException);
}

TEST_F(SmallWallRecord, TheOldOneArgumentFormsOnlyShowTheirMessage) {
    std::vector<std::wstring> shown;
    winSetMessageBoxHandler([&](std::wstring_view text, std::wstring_view, UINT) {
        shown.emplace_back(text);
        return IDOK;
    });
    qtSmallWall w;
    qtSWallSeg seg;
    const Bytes bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) {
        EXPECT_EQ(w.Serialize(ar), 1);
        EXPECT_EQ(seg.Serialize(ar), 1);
    });
    winSetMessageBoxHandler(nullptr);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"To Del  qtSmallWall::Serialize", L"To Del  qtSWallSeg::Serialize"}));
}

}  // namespace
