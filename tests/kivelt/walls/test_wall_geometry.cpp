// Wall-segment geometry: centre-line points at joints, lengths and areas
// between end points moved onto crossing walls or columns, and the columns
// of the masonry model on host joints.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

void ExpectPoint(const gePoint2d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

class WallGeometry : public ::testing::Test {
protected:
    void SetUp() override { qtGlobalData::InitInstance(); }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
    }

    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    }

    // Storey `index` of the masonry model bound to its host storey, with one
    // joint record per host joint and the given columns on their joints
    // (columns are held by the test).
    void MakeStorey(qtFloor& floor, int index, int jointRecords) {
        floor.Init();
        floor.SetIndex(index);
        floor.ResetGoxModelPtr();
        goxModelFloor* host = floor.GetGoxModelFloor();
        ASSERT_NE(host, nullptr);
        std::vector<qtNode> nodes(static_cast<size_t>(jointRecords));
        for (int i = 0; i < jointRecords && i < host->NumJointMain(); ++i) {
            nodes[static_cast<size_t>(i)].SetData(i, host->JointMainAt(i), index, 0);
        }
        floor.SetNodeVector(nodes);
        std::vector<qtNode>* held = floor.GetNodeVector();
        for (int i = 0; i < jointRecords; ++i) {
            goxColSeg* hostCol = host->ColSegAtJoint(i);
            if (!hostCol) continue;
            auto col = std::make_unique<qtCol>();
            col->SetData(100 + i, hostCol, &(*held)[static_cast<size_t>(i)], -1);
            (*held)[static_cast<size_t>(i)].SetCol(col.get());
            (*held)[static_cast<size_t>(i)].SetHaveCol(1);
            cols.push_back(std::move(col));
        }
    }

    testsupport::TempDir dir;
    std::vector<std::unique_ptr<qtCol>> cols;
};

TEST_F(WallGeometry, CentrePointsAtJointsFollowTheEccentricity) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(8000, 0);
    b.Wall(a, c, 240).Eccentricity(100);  // left of +x: y = 100
    // A counter-clockwise half circle from (8000, 0) to (4000, 0) about
    // (6000, 0); left of the travel is towards the centre: radius 1900.
    b.ArcWall(d, c, 6000, 0, 240).Eccentricity(100);
    b.Storeys(1, 0, 3000);
    Install(b);
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    ASSERT_NE(f, nullptr);
    const goxWallSeg* line = f->WallSegAt(0);
    const goxWallSeg* arc = f->WallSegAt(1);
    ASSERT_TRUE(arc->IsArc());

    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(line, f->JointMainAt(a)), 0, 100);
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(line, f->JointMainAt(c)), 4000, 100);
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(arc, f->JointMainAt(d)), 7900, 0);
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(arc, f->JointMainAt(c)), 4100, 0);
    // Not the segment's joint, or nothing given: the origin.
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(line, f->JointMainAt(d)), 0, 0);
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(nullptr, f->JointMainAt(a)), 0, 0);
    ExpectPoint(KiveltFun::GetWallCenterPtAtJoint(line, nullptr), 0, 0);
}

// A wall A(0, 0) -> B(4000, 0) that goes on to C(8000, 0); at B a wall runs
// north whose centre line lies 60 west of its grid (x = 3940); a column at A
// stands 120 west and 50 north of the joint.
class CrossingWalls : public WallGeometry {
protected:
    void Build(double crossingEccentricity, bool columnAtB) {
        GoxData::ModelBuilder b;
        A = b.Joint(0, 0);
        B = b.Joint(4000, 0);
        C = b.Joint(8000, 0);
        N = b.Joint(4000, 3000);
        b.Wall(A, B, 240);
        b.Wall(B, C, 240);
        b.Wall(B, N, 240).Eccentricity(crossingEccentricity);
        b.Column(A, 240, 240).Offset(-120, 50);
        if (columnAtB) b.Column(B, 240, 240).Offset(30, 0);
        b.Storeys(1, 0, 3000);
        Install(b);
        host = goxProjectInfo::FloorAt(0);
        ASSERT_NE(host, nullptr);
        MakeStorey(floor, 0, host->NumJointMain());
        seg = host->WallSegAt(0);
    }

    int A = 0, B = 0, C = 0, N = 0;
    const goxModelFloor* host = nullptr;
    const goxWallSeg* seg = nullptr;
    qtFloor floor;
};

TEST_F(CrossingWalls, EndsMoveOntoTheCrossingWallElseOntoTheColumn) {
    Build(60.0, false);
    const gePoint2d pA = host->JointMainAt(A)->Point(), pB = host->JointMainAt(B)->Point();
    gePoint2d out1, out2;
    // A: one wall only, so the column's foot (-120, 0), marked; B: the
    // crossing wall's centre line at x = 3940 (the collinear wall to C is
    // not a crossing), not marked: out2 is the centre line's end.
    const double length = KiveltFun::GetWallLengthConsiderColPX(&floor, seg, pA, pB, host->JointMainAt(A),
                                                                host->JointMainAt(B), &out1, &out2);
    EXPECT_NEAR(length, 4060.0, 1e-6);
    ExpectPoint(out1, -120, 0);
    ExpectPoint(out2, 4000, 0);
    EXPECT_NEAR(KiveltFun::GetWallAreaConsiderColPX(&floor, seg, pA, pB, host->JointMainAt(A), host->JointMainAt(B)),
                4060.0 * 240.0, 1e-3);

    // Without the joints nothing moves.
    EXPECT_NEAR(KiveltFun::GetWallLengthConsiderColPX(&floor, seg, pA, pB, nullptr, nullptr, &out1, &out2), 4000.0, 1e-6);
    ExpectPoint(out1, 0, 0);
    ExpectPoint(out2, 4000, 0);
}

// A piece may run against its segment's grid (a wall drawn B -> A under a
// grid A -> B): each end is still reported on its own side, B at the centre
// line's end (4000, 0), A at the column's foot (-120, 0), and the length is
// the same 4060.
TEST_F(CrossingWalls, EachEndIsReportedOnItsOwnSideWhicheverWayThePieceRuns) {
    Build(60.0, false);
    const goxJoint* jA = host->JointMainAt(A);
    const goxJoint* jB = host->JointMainAt(B);
    struct Way {
        const goxJoint* first;
        const goxJoint* second;
        double x1, x2;
    };
    for (const Way& w : {Way{jA, jB, -120.0, 4000.0}, Way{jB, jA, 4000.0, -120.0}}) {
        SCOPED_TRACE(w.x1);
        gePoint2d out1(9, 9), out2(9, 9);
        EXPECT_NEAR(KiveltFun::GetWallLengthConsiderColPX(&floor, seg, w.first->Point(), w.second->Point(), w.first,
                                                          w.second, &out1, &out2),
                    4060.0, 1e-6);
        ExpectPoint(out1, w.x1, 0);
        ExpectPoint(out2, w.x2, 0);
    }
}

TEST_F(CrossingWalls, PointsAwayFromTheJointsTakeTheirFeet) {
    Build(60.0, false);
    gePoint2d out1(9, 9), out2(9, 9);
    const double length = KiveltFun::GetWallLengthConsiderColPX(&floor, seg, gePoint2d(500, 300), gePoint2d(2500, -200),
                                                                host->JointMainAt(A), host->JointMainAt(B), &out1, &out2);
    EXPECT_NEAR(length, 2000.0, 1e-6);
    ExpectPoint(out1, 0, 0);
    ExpectPoint(out2, 4000, 0);
}

TEST_F(CrossingWalls, ACrossingThatMissesTheCentreLineFallsBackToTheColumn) {
    // The crossing wall's centre line at x = 4060 lies beyond the end of the
    // segment's centre line: no crossing point, so the column at B (its
    // centre 30 east of B) moves the end, marked.
    Build(-60.0, true);
    const gePoint2d pA = host->JointMainAt(A)->Point(), pB = host->JointMainAt(B)->Point();
    gePoint2d out2;
    const double length = KiveltFun::GetWallLengthConsiderColPX(&floor, seg, pA, pB, host->JointMainAt(A),
                                                                host->JointMainAt(B), nullptr, &out2);
    EXPECT_NEAR(length, 4030.0 + 120.0, 1e-6);
    ExpectPoint(out2, 4030, 0);
}

TEST_F(CrossingWalls, MissingStoreyOrSegmentGivesZero) {
    Build(60.0, false);
    const gePoint2d pA = host->JointMainAt(A)->Point(), pB = host->JointMainAt(B)->Point();
    EXPECT_EQ(KiveltFun::GetWallLengthConsiderColPX(nullptr, seg, pA, pB, nullptr, nullptr), 0.0);
    EXPECT_EQ(KiveltFun::GetWallLengthConsiderColPX(&floor, nullptr, pA, pB, nullptr, nullptr), 0.0);
    EXPECT_EQ(KiveltFun::GetWallAreaConsiderColPX(&floor, nullptr, pA, pB, nullptr, nullptr), 0.0);
    // A storey without joint records: no column, and the crossing still
    // counts through the host storey.
    qtFloor bare;
    bare.Init();
    bare.SetIndex(0);
    bare.ResetGoxModelPtr();
    EXPECT_NEAR(KiveltFun::GetWallLengthConsiderColPX(&bare, seg, pA, pB, host->JointMainAt(A), host->JointMainAt(B)),
                3940.0, 1e-6);
}

TEST_F(WallGeometry, ColumnsOnHostJointsAreListedOnceInJointOrder) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(8000, 0), e = b.Joint(8000, 4000);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Column(a, 240, 240);
    b.Column(d, 240, 240);
    b.Column(e, 240, 240);
    b.Storeys(2, 0, 3000);
    Install(b);
    qtGlobalData* global = qtGlobalData::Global();
    ASSERT_NE(global, nullptr);
    // Storey 0 with joint records for the first three joints only.
    global->GetFloorVector()->resize(1);
    MakeStorey((*global->GetFloorVector())[0], 0, 3);
    const goxModelFloor* f0 = goxProjectInfo::FloorAt(0);
    const goxModelFloor* f1 = goxProjectInfo::FloorAt(1);
    ASSERT_NE(f1, nullptr);

    const std::vector<goxJoint*> joints = {f0->JointMainAt(d), f0->JointMainAt(c), f0->JointMainAt(a), f0->JointMainAt(d),
                                           f1->JointMainAt(a),  // another storey's joint
                                           f0->JointMainAt(e),  // beyond the joint records
                                           nullptr};
    std::vector<qtCol*> out = {nullptr, nullptr};
    KiveltFun::GetQTColByGoxJoint(0, joints, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->ID, 100 + d);
    EXPECT_EQ(out[1]->ID, 100 + a);

    KiveltFun::GetQTColByGoxJoint(5, joints, out);  // no such storey
    EXPECT_TRUE(out.empty());
}

}  // namespace
