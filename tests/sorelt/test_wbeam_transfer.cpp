// The wall-beam calculation on a small bottom-frame building: the loads of
// the first masonry storey laid onto the beams, walls and joints of the top
// frame storey with their shape, worked by hand, a cross wall whose end
// stands on a beam at mid-span, their balance with the host's load
// take-down, the carrying-beam marks and the spans that find no upper joint.
#include "FrameLoadReference.h"
#include "bottom_frame_fixture.h"

#include <sorelt/MyCompress.h>
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamTransfer.h>

#include <GoxData/goxModelFloor.h>
#include <ruvTransLoad.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using framefixture::BottomFrame;

class WBeamTransfer : public BottomFrame {
protected:
    void TearDown() override {
        MyCompress::ClearData();
        BottomFrame::TearDown();
    }

    struct Options {
        bool middleColumn = true;   // a column at (6000, 0) of the frame storey
        bool upperWalls = false;    // masonry walls on the seven lines, rooms on both storeys
        double upperShift = 0.0;    // the masonry storey's joints moved up by this (mm)
        int masonryStoreys = 2;
        bool crossWall = false;     // with upperWalls: a cross wall x = 9000 from y = 0 to 5000
        bool frameJointLoad = false;  // 12 dead and 3 live at the frame's joint (0, -3000)
    };

    // Frame storey (joints by index): 0 (0, 0), 1 (6000, 0), 2 (12000, 0),
    // 3 (0, 5000), 4 (6000, 5000), 5 (12000, 5000), 6 (0, -3000); 400 x 400
    // columns on all of them; beams 250 x 500 b0 0-1, b1 1-2, b2 3-4, b3
    // 4-5, b4 0-3, b5 1-4, b6 2-5; a 200 mm wall on joints 0-1 (on b0)
    // with member loads 4 kN/m dead and 1 kN/m live. Masonry storey: the
    // same joints with 400 x 400 concrete columns, joint loads 30 dead and
    // 10 live at (0, 0) and 0.2 dead at (0, -3000). With upperWalls, 240 mm
    // brick walls (22 kN/m3) on the seven lines and rooms 4.0 + 2.0 kN/m2 of
    // 6000 x 5000; with crossWall one more at x = 9000, which halves the
    // right room into two of 3000 x 5000.
    void Install(const Options& o) {
        GoxData::ModelBuilder b(L"wbeam");
        const double xs[3] = {0.0, 6000.0, 12000.0}, ys[2] = {0.0, 5000.0};
        int j[2][3];
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) j[r][c] = b.Joint(xs[c], ys[r]);
        const int jx = b.Joint(0.0, -3000.0);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                if (o.middleColumn || r != 0 || c != 1)
                    b.Column(j[r][c], 400, 400);
        b.Column(jx, 400, 400);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) b.Beam(j[r][c], j[r][c + 1], 250, 500);
        for (int c = 0; c < 3; ++c) b.Beam(j[0][c], j[1][c], 250, 500);
        const int wall = b.Wall(j[0][0], j[0][1], 200).Index();
        b.MemberLoad(0, wall, 1, 1, 4.0);
        b.MemberLoad(0, wall, 2, 1, 1.0);
        if (o.frameJointLoad)
            b.JointLoad(jx, 1, 12.0).JointLoad(jx, 2, 3.0);
        if (o.upperWalls) {
            b.Room({j[0][0], j[0][1], j[1][1], j[1][0]}, 5.0, 2.0);
            b.Room({j[0][1], j[0][2], j[1][2], j[1][1]}, 5.0, 2.0);
        }

        const int upper = b.StandardStorey(L"masonry");
        int u[2][3];
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) u[r][c] = b.Joint(xs[c], ys[r] + o.upperShift);
        const int ux = b.Joint(0.0, -3000.0 + o.upperShift);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) b.Column(u[r][c], 400, 400).Concrete(30);
        b.Column(ux, 400, 400).Concrete(30);
        b.JointLoad(u[0][0], 1, 30.0).JointLoad(u[0][0], 2, 10.0).JointLoad(ux, 1, 0.2);
        if (o.upperWalls && !o.crossWall) {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) b.Wall(u[r][c], u[r][c + 1], 240);
            for (int c = 0; c < 3; ++c) b.Wall(u[0][c], u[1][c], 240);
            b.Room({u[0][0], u[0][1], u[1][1], u[1][0]}, 4.0, 2.0);
            b.Room({u[0][1], u[0][2], u[1][2], u[1][1]}, 4.0, 2.0);
        } else if (o.upperWalls) {
            const int m0 = b.Joint(9000.0, ys[0] + o.upperShift), m1 = b.Joint(9000.0, ys[1] + o.upperShift);
            for (int r = 0; r < 2; ++r) {
                const int m = r == 0 ? m0 : m1;
                b.Wall(u[r][0], u[r][1], 240);
                b.Wall(u[r][1], m, 240);
                b.Wall(m, u[r][2], 240);
            }
            for (int c = 0; c < 3; ++c) b.Wall(u[0][c], u[1][c], 240);
            b.Wall(m0, m1, 240);
            b.Room({u[0][0], u[0][1], u[1][1], u[1][0]}, 4.0, 2.0);
            b.Room({u[0][1], m0, m1, u[1][1]}, 4.0, 2.0);
            b.Room({m0, u[0][2], u[1][2], m1}, 4.0, 2.0);
        }
        b.Storey(0, 4000.0);
        for (int i = 0; i < o.masonryStoreys; ++i) b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        MakeModel(1);
    }

    void Switches(int byCode, int byExperience) {
        Global().GetProject().SetCalcBemLodByStd(byCode);
        Global().GetProject().SetCalcBemLodByExp(byExperience);
    }

    static double Length(const goxGridSeg& m) {
        return m.Joint1()->Point().DistanceTo(m.Joint2()->Point()) / 1000.0;
    }
    // Force (kN) of a member's records on a member of L m.
    static double Force(const MemberRecords& r, double L) {
        double F = 0.0, M = 0.0;
        RecordsResultant(r, L * 1000.0, F, M);
        return F;
    }
    // The lines said on the command window that contain `part`.
    int Said(const std::wstring& part) const {
        int n = 0;
        for (const std::wstring& p : console.Prints())
            if (p.find(part) != std::wstring::npos)
                ++n;
        return n;
    }
};

// ---------------------------------------------------------------- hand case

TEST_F(WBeamTransfer, JointLoadsStayAtTheirJointsAndBeamsKeepTheirOwnLoads) {
    Install({.masonryStoreys = 1, .frameJointLoad = true});
    Switches(0, 0);
    // What arrives from above: the masonry storey has no walls here, so its
    // concrete columns stand in none and weigh their whole section, 0.4 x
    // 0.4 x 3.0 x 25 = 12 kN on each joint: 42 dead and 10 live at joint 0,
    // 12 at the others, 12.2 at joint 6.
    std::vector<float> dead(7, 0.0f), live(7, 0.0f);
    ASSERT_EQ(StructModelTransLoad::GetLoadPointTop(1, dead.data(), live.data(), 7), kTransLoadOk);
    EXPECT_NEAR(dead[0], 42.0, 1e-3);
    EXPECT_NEAR(live[0], 10.0, 1e-3);
    EXPECT_NEAR(dead[1], 12.0, 1e-3);
    EXPECT_NEAR(dead[6], 12.2, 1e-3);

    MyCompress::CalcWBeamLoad();
    ASSERT_EQ(MyCompress::HaveData(), 1);
    // The beams keep their own records as their own loads: 3.125 kN/m
    // (0.25 x 0.5 x 25), b0 under the wall (0.25 x 25 - 0.2 x 22) x 0.5 =
    // 0.925 kN/m. No wall stands on them: no masonry load.
    const double own[7] = {0.925, 3.125, 3.125, 3.125, 3.125, 3.125, 3.125};
    for (size_t b = 0; b < 7; ++b) {
        EXPECT_NEAR(gBeamOwnDead[b + 1], own[b], 1e-4) << b;
        EXPECT_NEAR(Force(gBeamOwnRecDead[b + 1], b == 4 || b == 5 || b == 6 ? 5.0 : 6.0),
                    own[b] * (b == 4 || b == 5 || b == 6 ? 5.0 : 6.0), 1e-4)
            << b;
        EXPECT_EQ(gBeamUniDead[b + 1], 0.0f) << b;
        EXPECT_EQ(gBeamUniLive[b + 1], 0.0f) << b;
        EXPECT_TRUE(gBeamLaidDead[b + 1].empty()) << b;
    }
    // The wall on b0: its member loads are its own, 4 and 1 kN/m; nothing
    // stands on it; flagged as lying on a beam.
    EXPECT_NEAR(gWallOwnDead[1], 4.0, 1e-6);
    EXPECT_NEAR(gWallOwnLive[1], 1.0, 1e-6);
    EXPECT_EQ(gWallDeadLoad[1], 0.0);
    EXPECT_EQ(gWallOnBeamFlag[1], -1);
    // Each joint keeps what arrives at it, exactly: 42 and 10 at joint 0,
    // 12 at joints 1 to 5, 12.2 at joint 6 (whole kN lost up to 0.5 kN a
    // joint).
    const float fz[7] = {42.0f, 12.0f, 12.0f, 12.0f, 12.0f, 12.0f, 12.2f};
    for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(gNodeLoadDead[j + 1].Fz, fz[j], 1e-4) << j;
    EXPECT_NEAR(gNodeLoadLive[1].Fz, 10.0f, 1e-4);
    // The frame storey's own joint load, 12 dead and 3 live at joint 6, a
    // load of its own; the beams' end loads are no joint load of the storey.
    for (size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(gJointOwnDead[j + 1], j == 6 ? 12.0 : 0.0, 1e-4) << j;
        EXPECT_NEAR(gJointOwnLive[j + 1], j == 6 ? 3.0 : 0.0, 1e-4) << j;
    }
    // Nothing is marked without the code's wall-beam check.
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(gBeamCarryMark[static_cast<size_t>(b)], 0);
    // The frame storey's joints received the joint loads.
    double fd = 0.0, fl = 0.0, mxd = 0.0, mxl = 0.0, myd = 0.0, myl = 0.0;
    Floor(0).GetNodeVector()->at(6).GetWBNodeLoad().GetData(fd, fl, mxd, mxl, myd, myl);
    EXPECT_NEAR(fd, 12.2, 1e-4);
}

// The masonry walls standing on beams put what they carry down on those
// beams with its shape (GB 50003-2011 7.3.4, Q2 on the beam under the
// wall), not on the joints at their ends; the wall on joints 0-1 stands on
// the frame's wall, which takes its load. By hand (one masonry storey, 240
// brick walls 3000 high at 22 kN/m3: 15.84 kN/m; rooms 6000 x 5000 of 4.0
// + 2.0 kN/m2 by the 45-degree rule):
//   a 6000 wall on a long side: 6 x 15.84 = 95.04, its room's trapezoid
//     (6.0 + 1.0) / 2 x 2.5 = 8.75 m2 -> 35.0 dead, 17.5 live: 130.04;
//     along it 15.84 at its ends, rising to 15.84 + 4.0 x 2.5 = 25.84 at
//     2.5 m from each end;
//   a 5000 end wall: 5 x 15.84 = 79.2 and a triangle 5.0 x 2.5 / 2 = 6.25
//     m2 -> 25.0 dead, 12.5 live: 104.2;
//   the middle 5000 wall between two rooms: 79.2 + 50.0 = 129.2, live 25.0.
// The joints keep only the columns' weight and the joint loads.
TEST_F(WBeamTransfer, EachBeamCarriesTheWallOnIt) {
    Install({.upperWalls = true, .masonryStoreys = 1});
    Switches(0, 0);
    MyCompress::CalcWBeamLoad();
    struct Case {
        int beam;  // from 0: b1 .. b6 under the walls 1-2, 3-4, 4-5, 0-3, 1-4, 2-5
        double L, dead, live;
    } cases[] = {
        {1, 6.0, 130.04, 17.5}, {2, 6.0, 130.04, 17.5}, {3, 6.0, 130.04, 17.5},
        {4, 5.0, 104.2, 12.5},  {5, 5.0, 129.2, 25.0},  {6, 5.0, 104.2, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        const size_t k = static_cast<size_t>(c.beam) + 1;
        EXPECT_NEAR(Force(gBeamLaidDead[k], c.L), c.dead, 0.01);
        EXPECT_NEAR(Force(gBeamLaidLive[k], c.L), c.live, 0.01);
        EXPECT_NEAR(gBeamUniDead[k], c.dead / c.L, 0.01);
        EXPECT_NEAR(gBeamUniLive[k], c.live / c.L, 0.01);
    }
    // The shape along b1: 15.84 at each end, 25.84 from 2.5 to 3.5 m.
    double lowest = 1e9, highest = 0.0;
    for (const MemberRecord& r : gBeamLaidDead[2]) {
        ASSERT_EQ(std::lround(r[0]), 11);
        lowest = std::min({lowest, r[1], r[2]});
        highest = std::max({highest, r[1], r[2]});
        if (r[3] >= 2500.0 - 1e-6 && r[3] + r[4] <= 3500.0 + 1e-6) {
            EXPECT_NEAR(r[1], 25.84, 1e-3);
        }
    }
    EXPECT_NEAR(lowest, 15.84, 1e-3);
    EXPECT_NEAR(highest, 25.84, 1e-3);
    // b0 carries no wall: the frame wall under it does, 130.04 / 17.5.
    EXPECT_TRUE(gBeamLaidDead[1].empty());
    EXPECT_EQ(gBeamUniDead[1], 0.0f);
    EXPECT_NEAR(Force(gWallLaidDead[1], 6.0), 130.04, 0.01);
    EXPECT_NEAR(gWallDeadLoad[1] * 6.0, 130.04, 0.01);
    EXPECT_NEAR(gWallLiveLoad[1] * 6.0, 17.5, 0.01);
    // The columns on the walls' joints weigh 0.4 x 0.4 x 3.0 x (25 - 22) =
    // 1.44 kN (their walls already count masonry there); the one at (0,
    // -3000) stands in no wall: 0.4 x 0.4 x 3.0 x 25 = 12, and 0.2 of
    // joint load.
    const float fz[7] = {31.44f, 1.44f, 1.44f, 1.44f, 1.44f, 1.44f, 12.2f};
    for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(gNodeLoadDead[j + 1].Fz, fz[j], 1e-3) << j;
}

// A cross wall of the first masonry storey that stands on no wall or beam
// (x = 9000 from y = 0 to 5000, over the middle of the spans 6000-12000 of
// the two long sides) hands its two end reactions to the beams under its
// ends, at mid-span: a point load on each. By hand: the cross wall 5 x
// 15.84 = 79.2 and its two rooms' trapezoids 2 x (5.0 + 2.0) / 2 x 1.5 =
// 10.5 m2 -> 42.0 dead, 21.0 live: 121.2 dead, half at each end, 60.6 dead
// and 10.5 live at 3000 mm along b1 (and b3). b1 carries its walls too: 6 x
// 15.84 = 95.04 and two triangles 3.0 x 1.5 / 2 = 2.25 m2 -> 18.0 dead, 9.0
// live: 173.64 dead, 19.5 live in all. Such a span is no wall-beam (GB
// 50003-2011 7.3.2: the wall above is not the continuous wall that the
// rules assume) and keeps its whole load, by the code's check and by the
// experience ratios alike, and the run says so once per span.
TEST_F(WBeamTransfer, ACrossWallEndingAtMidSpanIsAPointLoadAndNoWallBeam) {
    struct Case {
        int byCode, byExperience;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byCode * 10 + c.byExperience);
        console.Clear();
        Install({.upperWalls = true, .masonryStoreys = 1, .crossWall = true});
        Switches(c.byCode, c.byExperience);
        Global().GetProject().SetRatioBemLodNoHole(0.8);
        Global().GetProject().SetRatioBemLodWithHole(0.6);
        MyCompress::CalcWBeamLoad();
        for (const size_t k : {size_t{2}, size_t{4}}) {
            SCOPED_TRACE(k);
            int points = 0;
            for (const auto& [records, P] : {std::pair{&gBeamLaidDead[k], 60.6}, std::pair{&gBeamLaidLive[k], 10.5}}) {
                for (const MemberRecord& r : *records) {
                    if (std::lround(r[0]) != 4)
                        continue;
                    ++points;
                    EXPECT_NEAR(r[1], P, 0.01);
                    EXPECT_NEAR(r[2], 3000.0, 1e-6);
                }
            }
            EXPECT_EQ(points, 2);
            EXPECT_NEAR(Force(gBeamLaidDead[k], 6.0), 173.64, 0.01);
            EXPECT_NEAR(Force(gBeamLaidLive[k], 6.0), 19.5, 0.01);
            EXPECT_NEAR(double(gBeamUniDead[k]) * 6.0, 173.64, 0.01);
            EXPECT_EQ(gBeamPart1StartDead[k], 0.0f);
            EXPECT_EQ(gBeamPart1EndDead[k], 0.0f);
        }
        EXPECT_EQ(Said(L"墙梁荷载：第1层第2号梁跨中有上层墙端（9000,0）的集中荷载，该跨不按墙梁计算。"), 1);
        EXPECT_EQ(Said(L"墙梁荷载：第1层第4号梁跨中有上层墙端（9000,5000）的集中荷载，该跨不按墙梁计算。"), 1);
        EXPECT_EQ(Said(L"跨中有上层墙端"), 2);
        MyCompress::ClearData();
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
        qtGlobalData::InitInstance();
    }
}

// A run that stops at step 1 or 2 leaves the arrays and the flag alone.
TEST_F(WBeamTransfer, BuildingWithoutMasonryOnTheFrameIsLeftAlone) {
    Install({});
    MyCompress::ClearData();
    Global().GetProject().SetStructType(-3);  // three frame storeys of three
    MyCompress::CalcWBeamLoad();
    EXPECT_EQ(MyCompress::HaveData(), 0);
    EXPECT_TRUE(gBeamUniDead.empty());
}

// ---------------------------------------------------------------- balance

// Everything the take-down puts on the top frame storey reaches the frame
// once: the sum over beams (their own records, the masonry's records or
// uniform loads, the wall-beam pattern's part loads), walls (their own
// uniform loads and the masonry's records) and joints (the storey's own
// joint loads, Fz and the extra joint loads) equals what leaves the
// storey above, plus the storey's own member records, joint loads and the
// wall's member loads (4 x 6 = 24 kN dead, 1 x 6 = 6 kN live, which the
// take-down's wall records leave out), within 0.1 kN in all: nothing is
// rounded away. With and without the cross wall whose ends stand on the
// beams, and a joint load of the frame storey.
class WBeamBalance : public WBeamTransfer, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(WBeamBalance, FrameReceivesWhatTheTakeDownLeaves) {
    const auto [byCode, byExperience, crossWall] = GetParam();
    Install({.upperWalls = true, .crossWall = crossWall, .frameJointLoad = true});
    Switches(byCode, byExperience);
    Global().GetProject().SetRatioBemLodNoHole(0.8);
    Global().GetProject().SetRatioBemLodWithHole(0.6);
    const goxModelFloor* frame = goxProjectInfo::FloorAt(0);
    const int nJ = frame->NumJointMain(), nW = frame->NumWallSeg(), nB = frame->NumBeamSegMain();

    // The reference: the host's queries, read here on their own, and the
    // fixture's wall member loads.
    const std::array<double, 2> top = testsupport::LoadOnTopOf(1, *frame);
    const double reference[2] = {top[0] + 24.0, top[1] + 6.0};
    ASSERT_GT(reference[0], 100.0);

    MyCompress::CalcWBeamLoad();
    ASSERT_EQ(MyCompress::HaveData(), 1);

    // Settings with the code's check (1104 = 1) need the wall-beam unit
    // routines (carrying-beam analysis, unit check, laying of the loads):
    // while they lay nothing at all, the marked beams' loads are nowhere.
    if (byCode == 1) {
        double carried = 0.0, laid = 0.0;
        for (size_t b = 0; b < static_cast<size_t>(nB); ++b) {
            carried += gCarryDead[b];
            if (gBeamCarryMark[b + 1] != 0)
                laid += double(std::fabs(gBeamUniDead[b + 1]) + std::fabs(gBeamWallLoadDead[b + 1]) +
                               std::fabs(gBeamPart1StartDead[b + 1]) + std::fabs(gBeamPart2StartDead[b + 1]));
        }
        EXPECT_FALSE(carried > 0.0 && laid == 0.0) << "the wall-beam unit routines laid none of the carried load";
    }

    // A member's records where it has any (as the load file holds them),
    // else its uniform load.
    auto records = [](const MemberRecords& r, double uniform, double L) {
        return r.empty() ? uniform * L : Force(r, L);
    };
    for (int c = 0; c < 2; ++c) {
        const bool dead = c == 0;
        double sum = 0.0;
        for (int b = 0; b < nB; ++b) {
            const size_t k = static_cast<size_t>(b) + 1;
            const double L = Length(*frame->BeamSegMainAt(b));
            const _qtWBDis& d = gBeamPartPos[k];
            sum += records(dead ? gBeamOwnRecDead[k] : gBeamOwnRecLive[k], dead ? gBeamOwnDead[k] : gBeamOwnLive[k], L);
            sum += records(dead ? gBeamLaidDead[k] : gBeamLaidLive[k], dead ? gBeamUniDead[k] : gBeamUniLive[k], L);
            const auto& s1 = dead ? gBeamPart1StartDead : gBeamPart1StartLive;
            const auto& e1 = dead ? gBeamPart1EndDead : gBeamPart1EndLive;
            const auto& s2 = dead ? gBeamPart2StartDead : gBeamPart2StartLive;
            const auto& e2 = dead ? gBeamPart2EndDead : gBeamPart2EndLive;
            sum += double(s1[k] + e1[k]) / 2.0 * double(d.length1) / 1000.0;
            sum += double(s2[k] + e2[k]) / 2.0 * double(d.length2) / 1000.0;
        }
        for (int w = 0; w < nW; ++w) {
            const size_t k = static_cast<size_t>(w) + 1;
            const double L = Length(*frame->WallSegAt(w));
            sum += (dead ? gWallOwnDead[k] : gWallOwnLive[k]) * L;
            sum += records(dead ? gWallLaidDead[k] : gWallLaidLive[k], dead ? gWallDeadLoad[k] : gWallLiveLoad[k], L);
        }
        for (int j = 1; j <= nJ; ++j) {
            const size_t k = static_cast<size_t>(j);
            sum += double((dead ? gNodeLoadDead : gNodeLoadLive)[k].Fz);
            sum += double((dead ? gJointExtraDead : gJointExtraLive)[k]);
            sum += double((dead ? gJointOwnDead : gJointOwnLive)[k]);
        }
        EXPECT_NEAR(sum, reference[c], 0.1) << (dead ? "dead" : "live");
    }
}

// 1104 / 1115: 0/0 and 0/1 balance with the transfer alone; 1/0 and 1/1
// need the wall-beam unit routines.
INSTANTIATE_TEST_SUITE_P(Switches, WBeamBalance,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1), ::testing::Bool()));

// ---------------------------------------------------------------- units

// Columns at (0, 0) and (12000, 0) but none at (6000, 0): b0 and b1 form
// one column-to-column chain and are marked; b5 runs from the column-less
// joint 1 to the column at 4 and starts no chain; every other beam is a
// chain of its own between two columns.
TEST_F(WBeamTransfer, BeamsOfColumnToColumnChainsAreMarked) {
    Install({.middleColumn = false});
    Switches(1, 0);
    MyCompress::InitData();
    InitWBeamCalc(gTransferSettings);
    MarkCarryingBeams(gTransferSettings);
    const int expected[8] = {0, 1, 1, 1, 1, 1, 0, 1};
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(gBeamCarryMark[static_cast<size_t>(b)], expected[b]) << b;
}

// The masonry storey 5 mm off the frame's joints: no span finds its upper
// joints (the relation matches within 1 mm), one line per axis with spans;
// in place, none.
TEST_F(WBeamTransfer, SpansWithoutUpperJointsAreReportedOncePerAxis) {
    for (double shift : {0.0, 5.0}) {
        SCOPED_TRACE(shift);
        console.Clear();
        Install({.upperWalls = true, .upperShift = shift});
        Switches(0, 0);
        MyCompress::InitData();
        InitWBeamCalc(gTransferSettings);
        CalcWBeamUnits(gTransferSettings, 0);
        int lines = 0;
        for (const std::wstring& p : console.Prints())
            if (p.find(L"找不到对应节点") != std::wstring::npos)
                ++lines;
        // Five axes, each with spans from column to column.
        EXPECT_EQ(lines, shift > 0.0 ? 5 : 0);
        EXPECT_EQ(gUpperModelStorey, goxProjectInfo::FloorAt(1));
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
        qtGlobalData::InitInstance();
    }
}

// A relation kept from an earlier run is never used again.
TEST_F(WBeamTransfer, SetUpStartsWithoutTheEarlierRelation) {
    Install({});
    Global().GetProject().SetRatioBemLodNoHole(0.8);
    Global().GetProject().SetRatioBemLodWithHole(0.6);
    struct Case {
        int byExperience;
        double noHole, withHole;
    };
    for (const Case& c : {Case{0, 1.0, 1.0}, Case{1, 0.8, 0.6}}) {
        Switches(1, c.byExperience);
        InitWBeamCalc(gTransferSettings);
        EXPECT_EQ(gTransferSettings.ratioNoHole, c.noHole);
        EXPECT_EQ(gTransferSettings.ratioWithHole, c.withHole);
        EXPECT_NE(gTransferSettings.storeyRelation, nullptr);
    }
    // Frame storeys beyond the model: no upper storey, so no relation.
    Global().GetProject().SetStructType(-5);
    InitWBeamCalc(gTransferSettings);
    EXPECT_EQ(gTransferSettings.storeyRelation, nullptr);
    EXPECT_EQ(gTransferSettings.upperMatType, 1);
}

}  // namespace
