// The wall-beam calculation on a small bottom-frame building: the loads of
// the first masonry storey laid onto the beams, walls and joints of the top
// frame storey, worked by hand, their balance with the host's load
// take-down, the carrying-beam marks and the spans that find no upper joint.
#include "FrameLoadReference.h"
#include "bottom_frame_fixture.h"

#include <sorelt/MyCompress.h>
#include <sorelt/WBeamTransfer.h>

#include <GoxData/goxModelFloor.h>
#include <ruvTransLoad.h>

#include <cmath>
#include <string>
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
    };

    // Frame storey (joints by index): 0 (0, 0), 1 (6000, 0), 2 (12000, 0),
    // 3 (0, 5000), 4 (6000, 5000), 5 (12000, 5000), 6 (0, -3000); 400 x 400
    // columns on all of them; beams 250 x 500 b0 0-1, b1 1-2, b2 3-4, b3
    // 4-5, b4 0-3, b5 1-4, b6 2-5; a 200 mm wall on joints 0-1 (on b0)
    // with member loads 4 kN/m dead and 1 kN/m live. Masonry storey: the
    // same joints with 400 x 400 concrete columns, joint loads 30 dead and
    // 10 live at (0, 0) and 0.2 dead at (0, -3000).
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
        if (o.upperWalls) {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) b.Wall(u[r][c], u[r][c + 1], 240);
            for (int c = 0; c < 3; ++c) b.Wall(u[0][c], u[1][c], 240);
            b.Room({u[0][0], u[0][1], u[1][1], u[1][0]}, 4.0, 2.0);
            b.Room({u[0][1], u[0][2], u[1][2], u[1][1]}, 4.0, 2.0);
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
};

// ---------------------------------------------------------------- hand case

TEST_F(WBeamTransfer, JointLoadsStayAtTheirJointsAndBeamsKeepTheirOwnLoads) {
    Install({.masonryStoreys = 1});
    Switches(0, 0);
    // What arrives from above (per masonry storey the take-down puts 1.44 kN
    // of column weight on each joint): 31.44 dead and 10 live at joint 0,
    // 1.44 at the others, 1.64 at joint 6.
    std::vector<float> dead(7, 0.0f), live(7, 0.0f);
    ASSERT_EQ(StructModelTransLoad::GetLoadPointTop(1, dead.data(), live.data(), 7), kTransLoadOk);
    EXPECT_NEAR(dead[0], 31.44, 1e-3);
    EXPECT_NEAR(live[0], 10.0, 1e-3);
    EXPECT_NEAR(dead[1], 1.44, 1e-3);
    EXPECT_NEAR(dead[6], 1.64, 1e-3);

    MyCompress::CalcWBeamLoad();
    ASSERT_EQ(MyCompress::HaveData(), 1);
    // The beams keep their own records as their own loads: 3.125 kN/m
    // (0.25 x 0.5 x 25), b0 under the wall 0.925 kN/m. No wall stands on
    // them: no masonry load.
    const double own[7] = {0.925, 3.125, 3.125, 3.125, 3.125, 3.125, 3.125};
    for (size_t b = 0; b < 7; ++b) {
        EXPECT_NEAR(gBeamOwnDead[b + 1], own[b], 1e-4) << b;
        EXPECT_EQ(gBeamUniDead[b + 1], 0.0f) << b;
        EXPECT_EQ(gBeamUniLive[b + 1], 0.0f) << b;
    }
    // The wall on b0: its member loads are its own, 4 x 6 / 6.0001 =
    // 3.99993 and 1 x 6 / 6.0001 = 0.99998; nothing stands on it; flagged as
    // lying on a beam.
    EXPECT_NEAR(gWallOwnDead[1], 3.99993, 1e-4);
    EXPECT_NEAR(gWallOwnLive[1], 0.99998, 1e-4);
    EXPECT_EQ(gWallDeadLoad[1], 0.0);
    EXPECT_EQ(gWallOnBeamFlag[1], -1);
    // Each joint keeps what arrives at it, rounded to whole kN: 31 and 10 at
    // joint 0, 1 at joints 1 to 5, 2 at joint 6 (truncation would give 1).
    const float fz[7] = {31.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f};
    for (size_t j = 0; j < 7; ++j) EXPECT_EQ(gNodeLoadDead[j + 1].Fz, fz[j]) << j;
    EXPECT_EQ(gNodeLoadLive[1].Fz, 10.0f);
    // Nothing is marked without the code's wall-beam check.
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(gBeamCarryMark[static_cast<size_t>(b)], 0);
    // The frame storey's joints received the joint loads.
    double fd = 0.0, fl = 0.0, mxd = 0.0, mxl = 0.0, myd = 0.0, myl = 0.0;
    Floor(0).GetNodeVector()->at(6).GetWBNodeLoad().GetData(fd, fl, mxd, mxl, myd, myl);
    EXPECT_EQ(fd, 2.0);
}

// The masonry walls standing on beams put what they carry down on those
// beams (GB 50003-2011 7.3.4, Q2 on the beam under the wall), not on the
// joints at their ends: each beam takes the end loads of the wall above it
// (one masonry storey; the wall on joints 0-1 stands on the frame's wall,
// which takes its load), and the joints keep only the columns' weight and
// the joint loads.
TEST_F(WBeamTransfer, EachBeamCarriesTheWallOnIt) {
    Install({.upperWalls = true, .masonryStoreys = 1});
    Switches(0, 0);
    const size_t nU = 7;
    std::vector<float> P(nU), Q(nU), R(nU), T(nU);
    ASSERT_EQ(StructModelTransLoad::GetLoadWall(2, P.data(), Q.data(), R.data(), T.data(), 7), kTransLoadOk);
    MyCompress::CalcWBeamLoad();
    // Upper walls in order: 0-1, 1-2, 3-4, 4-5, 0-3, 1-4, 2-5 (beams b0 ..
    // b6 under them).
    for (size_t w = 1; w < nU; ++w) {
        const double L = Length(*goxProjectInfo::FloorAt(0)->BeamSegMainAt(static_cast<int>(w))) + 0.0001;
        EXPECT_NEAR(gBeamUniDead[w + 1], (double(P[w]) + double(R[w])) / L, 1e-3) << w;
        EXPECT_NEAR(gBeamUniLive[w + 1], (double(Q[w]) + double(T[w])) / L, 1e-3) << w;
    }
    EXPECT_EQ(gBeamUniDead[1], 0.0f);
    EXPECT_NEAR(gWallDeadLoad[1], (double(P[0]) + double(R[0])) / 6.0001, 1e-3);
    const float fz[7] = {31.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f};
    for (size_t j = 0; j < 7; ++j) EXPECT_EQ(gNodeLoadDead[j + 1].Fz, fz[j]) << j;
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

// Everything the take-down leaves on the top frame storey reaches the frame
// once: sum over beams (uniform and partial loads x lengths), walls (line
// load x length) and joints (Fz and the extra joint loads) equals the
// point loads arriving from above plus the storey's own member records and
// the wall's member loads (4 x 6 = 24 kN dead, 1 x 6 = 6 kN live), within
// 0.5 kN per joint (the joint values are whole kN).
class WBeamBalance : public WBeamTransfer, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WBeamBalance, FrameReceivesWhatTheTakeDownLeaves) {
    const auto [byCode, byExperience] = GetParam();
    Install({.upperWalls = true});
    Switches(byCode, byExperience);
    const goxModelFloor* frame = goxProjectInfo::FloorAt(0);
    const int nJ = frame->NumJointMain(), nW = frame->NumWallSeg(), nB = frame->NumBeamSegMain();

    // The reference: the host's queries, read here on their own, and the
    // fixture's wall member loads, which the take-down's wall records leave
    // out.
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

    const std::vector<float>* uni[2] = {&gBeamUniDead, &gBeamUniLive};
    const std::vector<float>* ownBeam[2] = {&gBeamOwnDead, &gBeamOwnLive};
    const std::vector<double>* ownWall[2] = {&gWallOwnDead, &gWallOwnLive};
    const std::vector<float>* s1[2] = {&gBeamPart1StartDead, &gBeamPart1StartLive};
    const std::vector<float>* e1[2] = {&gBeamPart1EndDead, &gBeamPart1EndLive};
    const std::vector<float>* s2[2] = {&gBeamPart2StartDead, &gBeamPart2StartLive};
    const std::vector<float>* e2[2] = {&gBeamPart2EndDead, &gBeamPart2EndLive};
    const std::vector<double>* wall[2] = {&gWallDeadLoad, &gWallLiveLoad};
    const std::vector<_qtNodeLoad>* node[2] = {&gNodeLoadDead, &gNodeLoadLive};
    const std::vector<float>* extra[2] = {&gJointExtraDead, &gJointExtraLive};
    for (int c = 0; c < 2; ++c) {
        double sum = 0.0;
        for (int b = 0; b < nB; ++b) {
            const size_t k = static_cast<size_t>(b) + 1;
            const _qtWBDis& d = gBeamPartPos[k];
            sum += (double((*uni[c])[k]) + double((*ownBeam[c])[k])) * (Length(*frame->BeamSegMainAt(b)) + 0.0001);
            sum += double((*s1[c])[k] + (*e1[c])[k]) / 2.0 * double(d.length1) / 1000.0;
            sum += double((*s2[c])[k] + (*e2[c])[k]) / 2.0 * double(d.length2) / 1000.0;
        }
        for (int w = 0; w < nW; ++w)
            sum += ((*wall[c])[static_cast<size_t>(w) + 1] + (*ownWall[c])[static_cast<size_t>(w) + 1]) *
                   (Length(*frame->WallSegAt(w)) + 0.0001);
        for (int j = 1; j <= nJ; ++j)
            sum += double((*node[c])[static_cast<size_t>(j)].Fz) + double((*extra[c])[static_cast<size_t>(j)]);
        EXPECT_NEAR(sum, reference[c], 0.5 * nJ) << (c == 0 ? "dead" : "live");
    }
}

// 1104 / 1115: 0/0 and 0/1 balance with the transfer alone; 1/0 and 1/1
// need the wall-beam unit routines.
INSTANTIATE_TEST_SUITE_P(Switches, WBeamBalance,
                         ::testing::Values(std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 0}));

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
