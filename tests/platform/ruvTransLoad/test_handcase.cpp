// The load take-down of a two-storey building small enough to follow by
// hand: every joint and wall end of both storeys, the self weights, the
// member-top records, the floor dead load that the storey formula
// D = TD - TD' - W gives, and the column rule of a bottom-frame storey.
#include "TakeDownProbe.h"

#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>

namespace {

using T = StructModelTransLoad;
using takedown::Read;
using takedown::StoreyLoads;

// Two 3 m x 4 m rooms side by side, 240 mm brick walls round them, a beam
// between them, two storeys of 3000 mm built from one standard storey:
//
//   D(0,4000) ---- F(3000,4000) ---- C(6000,4000)
//      |               | beam            |
//   A(0,0) ------- E(3000,0) ------- B(6000,0)
//
// Joints A 0, E 1, B 2, C 3, F 4, D 5. Walls AE (a 1500 x 1500 window, sill
// 900), EB, BC, CF, FD, DA, in that order. A 240 x 240 concrete tie column
// at A, a 10 kN dead joint load at C, 3 kN/m dead on wall BC. Rooms 4.0
// dead and 2.0 live kN/m2. Unit weights: masonry 20, concrete 25 kN/m3.
// The 250 x 500 concrete beam weighs 0.25 x 0.5 x 25 = 3.125 kN/m, 12.5 kN
// over its 4 m, 6.25 kN at each end.
class HandCase : public ::testing::Test {
protected:
    void Install(int structType = 10111, int frameStoreys = 0)
    {
        GoxData::ModelBuilder b(L"hand");
        const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
        const int C = b.Joint(6000, 4000), F = b.Joint(3000, 4000), D = b.Joint(0, 4000);
        b.Wall(A, E, 240).Window(750, 1500);
        b.Wall(E, B, 240);
        b.Wall(B, C, 240);
        b.Wall(C, F, 240);
        b.Wall(F, D, 240);
        b.Wall(D, A, 240);
        b.Beam(E, F, 250, 500);
        b.Column(A, 240, 240).Constructional();
        b.JointLoad(C, 1, 10.0);
        b.MemberLoad(GoxData::MemberLoadData::kWall, 2, 1, 1, 3.0);
        b.Room({A, E, F, D}, 4.0, 2.0);
        b.Room({E, B, C, F}, 4.0, 2.0);
        b.Storeys(2, 0, 3000);
        b.Param(804, 20.0).Param(801, 25.0).Param(101, structType).Param(1110, frameStoreys);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);
    }
    void TearDown() override
    {
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
    }

    testsupport::TempDir m_dir;
};

constexpr double kTol = 1.0e-4;
constexpr double kBeamEnd = 0.25 * 0.5 * 25.0 * 4.0 / 2.0;  // 6.25 kN

void ExpectEach(const std::vector<float>& got, const std::vector<double>& want, const char* what, int storey)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << what << "[" << i << "] storey " << storey;
}

TEST_F(HandCase, EveryJointAndWallEndOfBothStoreys)
{
    Install();
    // Self weights: wall AE 0.24 x (3 x 3 - 1.5 x 1.5) x 20 = 32.4, the 3 m
    // walls 43.2, the 4 m walls 57.6; the tie column 0.24^2 x 3 x (25 - 20)
    // = 0.864 (the walls' volume already holds masonry where it stands).
    // Slabs: each 3 x 4 room gives 2.25 m2 triangles to its 3 m edges and
    // 3.75 m2 trapezoids to its 4 m edges.
    struct Expected {
        std::vector<double> jointDead, jointLive, topDead, topLive;
    };
    // Storey 2 (the top): the beam's 2 x 3.75 x 4 = 30 kN dead and 15 kN
    // live, and its own 12.5 kN, go half to E and half to F: 15 + 6.25 =
    // 21.25; 0.864 column at A; 10 at C.
    const Expected top{{0.864, 21.25, 0.0, 10.0, 21.25, 0.0}, {0.0, 7.5, 0.0, 0.0, 7.5, 0.0}, {0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0}};
    // Storey 1: at its joints, what the joints and the column of storey 2
    // put down there (A: 0.864, E and F: 21.25, C: 10), plus its own loads
    // at the joints (E: 21.25 + 21.25 = 42.5). The walls of storey 2 stand
    // on the walls of storey 1 and hand their loads down along them, not
    // to the joints.
    const Expected first{{1.728, 42.5, 0.0, 20.0, 42.5, 0.0},
                         {0.0, 15.0, 0.0, 0.0, 15.0, 0.0},
                         {0.864, 21.25, 0.0, 10.0, 21.25, 0.0},
                         {0.0, 7.5, 0.0, 0.0, 7.5, 0.0}};
    // Each wall at each end: slab share + member load + half the self
    // weight. AE: 4.5 + 16.2; EB, CF, FD: 4.5 + 21.6; BC: 7.5 + 6 + 28.8;
    // DA: 7.5 + 28.8. Live: 2.25 at the 3 m walls, 3.75 at the 4 m ones.
    // The walls of storey 1 carry the same again from the wall above them.
    const std::vector<double> wallDead{20.7, 26.1, 42.3, 26.1, 26.1, 36.3};
    const std::vector<double> wallLive{2.25, 2.25, 3.75, 2.25, 2.25, 3.75};
    const std::vector<double> halfWeight{16.2, 21.6, 28.8, 21.6, 21.6, 28.8};
    auto twice = [](std::vector<double> v) {
        for (double& x : v) x *= 2.0;
        return v;
    };

    for (int storey : {2, 1}) {
        const Expected& e = storey == 2 ? top : first;
        for (bool ruv : {false, true}) {
            const StoreyLoads s = Read(storey, ruv);
            ExpectEach(s.jointDead, e.jointDead, "jointDead", storey);
            ExpectEach(s.jointLive, e.jointLive, "jointLive", storey);
            ExpectEach(s.topDead, e.topDead, "topDead", storey);
            ExpectEach(s.topLive, e.topLive, "topLive", storey);
            const std::vector<double> dead = storey == 2 ? wallDead : twice(wallDead);
            const std::vector<double> live = storey == 2 ? wallLive : twice(wallLive);
            ExpectEach(s.dead1, dead, "dead1", storey);
            ExpectEach(s.dead2, dead, "dead2", storey);
            ExpectEach(s.live1, live, "live1", storey);
            ExpectEach(s.live2, live, "live2", storey);
            ExpectEach(s.ww1, halfWeight, "ww1", storey);
            ExpectEach(s.ww3, halfWeight, "ww3", storey);
            ExpectEach(s.ww2, std::vector<double>(6, 0.0), "ww2", storey);
            ExpectEach(s.ww4, std::vector<double>(6, 0.0), "ww4", storey);
            ExpectEach(s.pw1, {0.864, 0, 0, 0, 0, 0}, "pw1", storey);
            ExpectEach(s.pw2, std::vector<double>(6, 0.0), "pw2", storey);
        }
    }
}

// The storey formula D = TD - TD' - W, with TD the storey's joint and wall
// loads summed and W its own wall and column weight, gives each storey its
// own floor dead load: 2 x 12 m2 x 4.0 + 10 + 3 x 4 + the beam's 12.5 =
// 130.5 kN; L = TL - TL' its own live load, 2 x 12 x 2.0 = 48 kN. Nothing
// is counted twice.
TEST_F(HandCase, StoreyFormulaGivesTheStoreysOwnFloorLoad)
{
    Install();
    const StoreyLoads s1 = Read(1, false), s2 = Read(2, false);
    const double W = 32.4 + 3 * 43.2 + 2 * 57.6 + 0.864;
    EXPECT_NEAR(s2.SelfWeight(), W, kTol);
    EXPECT_NEAR(s1.SelfWeight(), W, kTol);
    EXPECT_NEAR(s2.BottomDead(), 130.5 + W, kTol);
    EXPECT_NEAR(s1.BottomDead(), 2.0 * (130.5 + W), kTol);
    EXPECT_NEAR(s2.BottomDead() - 0.0 - W, 130.5, kTol);
    EXPECT_NEAR(s1.BottomDead() - s2.BottomDead() - W, 130.5, kTol);
    EXPECT_NEAR(s2.BottomLive(), 48.0, kTol);
    EXPECT_NEAR(s1.BottomLive() - s2.BottomLive(), 48.0, kTol);
    // What arrives at storey 1 is what leaves storey 2: at its joints what
    // storey 2's joints put down, the rest along its walls.
    EXPECT_NEAR(s1.TopDead(), takedown::Sum(s2.jointDead), kTol);
    EXPECT_NEAR(s1.TopLive(), takedown::Sum(s2.jointLive), kTol);
}

// A beam end bearing on a wall at E: the load this storey adds at the joint
// (joint load less the load from above) is the beam's reaction, 15 kN of
// slab and 6.25 kN of its own weight dead and 7.5 kN live, on both storeys.
TEST_F(HandCase, BeamReactionIsWhatTheStoreyAddsAtItsJoint)
{
    Install();
    for (int storey : {1, 2}) {
        const StoreyLoads s = Read(storey, true);
        EXPECT_NEAR(s.jointDead[1] - s.topDead[1], 15.0 + kBeamEnd, kTol) << storey;
        EXPECT_NEAR(s.jointLive[1] - s.topLive[1], 7.5, kTol) << storey;
    }
}

// In a frame storey of a bottom-frame building the column stands free and
// counts with the full concrete unit weight: 0.24^2 x 3 x 25 = 4.32 kN.
// The masonry storey above keeps 0.864.
TEST_F(HandCase, FrameStoreyColumnCountsInFull)
{
    Install(10112, 1);
    const StoreyLoads s1 = Read(1, false), s2 = Read(2, false);
    EXPECT_NEAR(s1.pw1[0], 4.32, kTol);
    EXPECT_NEAR(s2.pw1[0], 0.864, kTol);
    EXPECT_NEAR(s1.jointDead[0] - s1.topDead[0], 4.32, kTol);
    EXPECT_NEAR(s1.topDead[0], 0.864, kTol);
}

// The slab loads along the members as records: each wall has one record per
// room beside it, the beam one from each room (3.75 m2 x 4.0 / 4 m = 3.75
// kN/m, uniform since the trapezoids are even) and a last one of its own
// weight, 3.125 kN/m; wall BC's member load is not among its records (the
// member-load table holds it).
TEST_F(HandCase, MemberTopRecordsHoldTheSlabLoads)
{
    Install();
    for (bool ruv : {false, true}) {
        const auto walls = takedown::ReadTop(2, kTransLoadWalls, ruv);
        const std::vector<double> lengths{3.0, 3.0, 4.0, 3.0, 3.0, 4.0};
        const std::vector<double> slabDead{9.0, 9.0, 15.0, 9.0, 9.0, 15.0};
        for (size_t m = 0; m < 6; ++m) {
            EXPECT_EQ(walls.deadCount[m], 1) << m;
            EXPECT_EQ(walls.liveCount[m], 1) << m;
            EXPECT_NEAR(takedown::MemberForce(walls.deadCount, walls.deadFirst, walls.dead, m, lengths[m]), slabDead[m], kTol);
            EXPECT_NEAR(takedown::MemberForce(walls.liveCount, walls.liveFirst, walls.live, m, lengths[m]), slabDead[m] / 2.0, kTol);
        }
        const auto& bc = walls.dead[static_cast<size_t>(walls.deadFirst[2] - 1)];
        EXPECT_FLOAT_EQ(bc[0], 1.0f);
        EXPECT_NEAR(bc[1], 3.75, kTol);

        const auto beams = takedown::ReadTop(2, kTransLoadBeams, ruv);
        ASSERT_EQ(beams.deadCount.size(), 1u);
        EXPECT_EQ(beams.deadCount[0], 3);
        EXPECT_EQ(beams.deadFirst[0], 1);
        EXPECT_EQ(beams.liveCount[0], 2);
        for (int k = 0; k < 2; ++k) {
            EXPECT_FLOAT_EQ(beams.dead[static_cast<size_t>(k)][0], 1.0f);
            EXPECT_NEAR(beams.dead[static_cast<size_t>(k)][1], 3.75, kTol);
            EXPECT_NEAR(beams.live[static_cast<size_t>(k)][1], 1.875, kTol);
        }
        EXPECT_FLOAT_EQ(beams.dead[2][0], 1.0f);
        EXPECT_NEAR(beams.dead[2][1], 3.125, kTol);
        EXPECT_NEAR(takedown::MemberForce(beams.deadCount, beams.deadFirst, beams.dead, 0, 4.0), 30.0 + 12.5, kTol);
    }
}

// GetLoadToBase gives in its wall arrays dead at the first end, dead at the
// second, live at the first, live at the second: a storey read with it
// (switch 1 off) holds in P, R, Q, T what the ruv-prefixed joint and wall
// queries (switch 1 on) put in P, Q, R, T.
TEST_F(HandCase, LoadToBaseMatchesTheTwinQueriesInItsOrder)
{
    Install();
    for (int storey : {1, 2}) {
        const auto c = takedown::CountsOf(storey);
        const size_t nJ = static_cast<size_t>(c.joints), nW = static_cast<size_t>(c.walls);
        std::vector<float> onD(nJ), onL(nJ), onP(nW), onQ(nW), onR(nW), onT(nW);
        ASSERT_EQ(T::ruvGetLoadPoint(storey, onD.data(), onL.data()), kTransLoadOk);
        ASSERT_EQ(T::ruvGetLoadWall(storey, onP.data(), onQ.data(), onR.data(), onT.data()), kTransLoadOk);
        std::vector<float> offD(nJ), offL(nJ), offP(nW), offQ(nW), offR(nW), offT(nW);
        ASSERT_EQ(T::GetLoadToBase(storey, offD.data(), offL.data(), offP.data(), offR.data(), offQ.data(), offT.data()),
                  kTransLoadOk);
        EXPECT_EQ(onD, offD);
        EXPECT_EQ(onL, offL);
        EXPECT_EQ(onP, offP);
        EXPECT_EQ(onQ, offQ);
        EXPECT_EQ(onR, offR);
        EXPECT_EQ(onT, offT);
        // P and Q are the dead and live load at the first end (storey 1
        // carries storey 2's wall BC too).
        EXPECT_NEAR(offP[2], 42.3 * (3 - storey), kTol);
        EXPECT_NEAR(offQ[2], 3.75 * (3 - storey), kTol);
    }
}

// The plain queries and their twins give the same numbers on every storey,
// and the member-top tables agree too.
TEST_F(HandCase, TwinsAgree)
{
    Install();
    for (int storey : {1, 2}) {
        const StoreyLoads a = Read(storey, false), b = Read(storey, true);
        EXPECT_EQ(a.jointDead, b.jointDead);
        EXPECT_EQ(a.jointLive, b.jointLive);
        EXPECT_EQ(a.dead1, b.dead1);
        EXPECT_EQ(a.dead2, b.dead2);
        EXPECT_EQ(a.live1, b.live1);
        EXPECT_EQ(a.live2, b.live2);
        EXPECT_EQ(a.topDead, b.topDead);
        EXPECT_EQ(a.topLive, b.topLive);
        EXPECT_EQ(a.pw1, b.pw1);
        EXPECT_EQ(a.ww1, b.ww1);
        EXPECT_EQ(a.ww3, b.ww3);
        for (int selector : {kTransLoadWalls, kTransLoadBeams}) {
            const auto x = takedown::ReadTop(storey, selector, false), y = takedown::ReadTop(storey, selector, true);
            EXPECT_EQ(x.deadCount, y.deadCount);
            EXPECT_EQ(x.deadFirst, y.deadFirst);
            EXPECT_EQ(x.liveCount, y.liveCount);
            EXPECT_EQ(x.liveFirst, y.liveFirst);
            EXPECT_EQ(x.dead, y.dead);
            EXPECT_EQ(x.live, y.live);
        }
    }
}

// Changed unit weights are taken at the next query: masonry 18 makes every
// wall 10 % lighter and the tie column heavier (25 - 18).
TEST_F(HandCase, UnitWeightsAreReadAgain)
{
    Install();
    const StoreyLoads before = Read(2, false);
    ruvspara::Set(804, 18.0f);
    const StoreyLoads after = Read(2, false);
    EXPECT_NEAR(after.ww1[1], static_cast<double>(before.ww1[1]) * 0.9, kTol);
    EXPECT_NEAR(after.pw1[0], 0.0576 * 3.0 * 7.0, kTol);
}

}  // namespace

namespace {

// A window of wall A-E reaching 500 mm past E into wall E-B: each segment
// loses the part of the opening that lies in it, 0.5 m x 1.5 m each:
// 0.24 x (3 x 3 - 0.75) x 20 = 39.6 kN for both.
TEST(OpeningPastAJoint, IsTakenOffWhereItLies)
{
    testsupport::TempDir dir;
    GoxData::ModelBuilder b(L"reach");
    const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
    b.Wall(A, E, 240).Window(2500, 1000);
    b.Wall(E, B, 240);
    b.Param(804, 20.0);
    b.Storeys(1, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    takedown::OpenStore(dir);
    const StoreyLoads s = Read(1, false);
    EXPECT_NEAR(s.ww1[0] + s.ww3[0], 39.6, 1e-4);
    EXPECT_NEAR(s.ww1[1] + s.ww3[1], 39.6, 1e-4);
    EXPECT_NEAR(s.BottomDead(), 79.2, 1e-4);
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    ruvspara::Close();
}

}  // namespace

namespace {

// A beam's self weight, b x h x the unit weight of its material along its
// length; unit weights concrete 25, masonry 20 kN/m3. One 6 m beam P-Q of
// 300 x 700 between two joints, alone (half of it at each joint) or on a
// wall of the same grid, whose volume already holds the beam's depth over
// the wall's thickness, and which carries it along its length (half of it
// at each end of the wall, nothing at the joints):
//   free concrete beam   0.3 x 0.7 x 25 = 5.25 kN/m x 6 = 31.5 kN
//   over a 240 brick wall (5.25 - 0.24 x 0.7 x 20) x 6 = 1.89 x 6 = 11.34
//   over a 370 brick wall (wider than the beam): (5.25 - 0.3 x 0.7 x 20) x 6 = 6.3
//   over a 200 concrete wall (5.25 - 0.2 x 0.7 x 25) x 6 = 1.75 x 6 = 10.5
//   a virtual beam, a steel beam: nothing.
TEST(BeamSelfWeight, SectionTimesUnitWeightLessTheWallItSitsOn)
{
    struct Case {
        const char* what;
        int material;
        bool isVirtual;
        double wallThickness;  // 0: no wall on the grid
        int wallMaterial;
        double total;
    };
    const Case cases[] = {
        {"free concrete beam", 6, false, 0.0, 1, 31.5},
        {"over a 240 brick wall", 6, false, 240.0, 1, 11.34},
        {"over a 370 brick wall", 6, false, 370.0, 1, 6.3},
        {"over a 200 concrete wall", 6, false, 200.0, 6, 10.5},
        {"virtual beam", 6, true, 0.0, 1, 0.0},
        {"steel beam", 5, false, 0.0, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        GoxData::ModelBuilder b(L"beam");
        const int P = b.Joint(0, 0), Q = b.Joint(6000, 0);
        GoxData::BeamRef beam = b.Beam(P, Q, 300, 700).Virtual(c.isVirtual);
        beam.Data().material = c.material;
        if (c.wallThickness > 0.0) b.Wall(P, Q, c.wallThickness).Material(c.wallMaterial);
        b.Storeys(1, 0, 3000);
        b.Param(804, 20.0).Param(801, 25.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(dir);
        const StoreyLoads s = Read(1, false);
        const double atJoint = c.wallThickness > 0.0 ? 0.0 : c.total / 2.0;
        EXPECT_NEAR(s.jointDead[0], atJoint, kTol);
        EXPECT_NEAR(s.jointDead[1], atJoint, kTol);
        if (c.wallThickness > 0.0) {
            EXPECT_NEAR(s.dead1[0] - s.ww1[0], c.total / 2.0, kTol);
            EXPECT_NEAR(s.dead2[0] - s.ww3[0], c.total / 2.0, kTol);
        }
        // Not a self weight of walls or columns: the storey's own floor.
        EXPECT_NEAR(s.BottomDead() - s.SelfWeight(), c.total, kTol);
        const auto top = takedown::ReadTop(1, kTransLoadBeams, false);
        EXPECT_EQ(top.deadCount[0], c.total > 0.0 ? 1 : 0);
        if (c.total > 0.0) {
            EXPECT_NEAR(takedown::RecordForce(top.dead[0], 6.0), c.total, kTol);
        }
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
    }
}

}  // namespace
