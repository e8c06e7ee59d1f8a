// Storey gravity loads and the seismic action of the towers: a two-storey
// building computed by hand (wall weight W, floor dead and live load D and
// L, Ge, FEk = alpha1 x 0.85 x sum G, Fi = Gi Hi / sum Gj Hj x FEk, shears),
// the balance of every storey's loads against the host's take-down, the
// restraint level in Ge, a tower with nothing to shake, the wall-beam
// hand-over, and the three example buildings.
#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBeam.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <ruvSPara/standin.h>
#include <ruvTransLoad.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

// The protected load steps of the model object, as the calculation chain
// runs them after a conversion.
struct LoadSteps : qtGlobalData {
    static void Floors(qtGlobalData& g) { (g.*&LoadSteps::CalcLoadOfFloor)(); }
    static void Towers(qtGlobalData& g) { (g.*&LoadSteps::CalcLoadOfTowerNew)(); }
    static void Run(qtGlobalData& g) {
        g.SetTowIDParas();
        Floors(g);
        g.SetTowIDParas();
        Towers(g);
    }
};

// What the host's take-down puts on one storey (n from 1): joint loads and
// both ends of every wall segment, and the self weights the walls carry.
struct TakeDown {
    double dead = 0.0, live = 0.0, weight = 0.0;
};

TakeDown ReadTakeDown(int n) {
    const goxModelFloor* f = goxProjectInfo::FloorAt(n - 1);
    TakeDown t;
    if (!f)
        return t;
    const size_t J = static_cast<size_t>(f->NumJointMain()), S = static_cast<size_t>(f->NumWallSeg());
    std::vector<float> jd(J), jl(J), P(S), Q(S), R(S), T(S), pw1(J), pw2(J), ww1(S), ww2(S), ww3(S), ww4(S);
    StructModelTransLoad::GetLoadPoint(n, jd.data(), jl.data());
    StructModelTransLoad::GetLoadWall(n, P.data(), Q.data(), R.data(), T.data());
    StructModelTransLoad::GetLoadPointWa(n, pw1.data(), pw2.data());
    StructModelTransLoad::GetLoadWallWa(n, ww1.data(), ww2.data(), ww3.data(), ww4.data());
    auto sum = [](const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    t.dead = sum(jd) + sum(P) + sum(R);
    t.live = sum(jl) + sum(Q) + sum(T);
    t.weight = sum(pw1) + sum(ww1) + sum(ww3);
    return t;
}

class StoreyLoads : public ProjectHost {
protected:
    void TearDown() override {
        qtGlobalData::SetTestFlag(1, 1);
        ProjectHost::TearDown();
    }

    // A builder model as the host project, the parameter store holding the
    // model's values (the take-down and the project read the same unit
    // weights), converted.
    void InstallAndConvert(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ruvspara::Values values;
        for (const auto& [no, p] : GoxData::CurrentModel()->parameters) {
            if (p.values.empty() || p.isArray)
                continue;
            if (p.isFloat)
                values[no] = static_cast<float>(p.values[0]);
            else
                values[no] = static_cast<int>(p.values[0]);
        }
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", values, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), goxProjectInfo::NumFloor());
    }

    // Two 3 m x 4 m rooms side by side, 240 mm brick walls round them, a
    // beam between them, two storeys of 3000 mm from one standard storey:
    //
    //   D(0,4000) ---- F(3000,4000) ---- C(6000,4000)
    //      |               | beam            |
    //   A(0,0) ------- E(3000,0) ------- B(6000,0)
    //
    // Wall AE has a 1500 x 1500 window; a 240 x 240 tie column at A; 10 kN
    // dead at joint C; 3 kN/m dead on wall BC; rooms 4.0 dead, 2.0 live
    // kN/m2; masonry 20, concrete 25 kN/m3; alpha_max 0.08.
    // With other room loads for storey 1 (dead1, live1), or with only the
    // left room on storey 2 (oneRoomOnTop), the two storeys are built from
    // two standard storeys; topFactor sets the top-storey switch (1120).
    // The plan of the hand building on the builder's current standard
    // storey, its window `windowOffset` from A.
    static void HandPlan(GoxData::ModelBuilder& b, double dead, double live, bool bothRooms,
                         double windowOffset = 750.0) {
        const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
        const int C = b.Joint(6000, 4000), F = b.Joint(3000, 4000), D = b.Joint(0, 4000);
        b.Wall(A, E, 240).Window(windowOffset, 1500);
        b.Wall(E, B, 240);
        b.Wall(B, C, 240);
        b.Wall(C, F, 240);
        b.Wall(F, D, 240);
        b.Wall(D, A, 240);
        b.Beam(E, F, 250, 500);
        b.Column(A, 240, 240).Constructional();
        b.JointLoad(C, 1, 10.0);
        b.MemberLoad(GoxData::MemberLoadData::kWall, 2, 1, 1, 3.0);
        b.Room({A, E, F, D}, dead, live);
        if (bothRooms)
            b.Room({E, B, C, F}, dead, live);
    }

    void InstallHand(double dead1 = 4.0, double live1 = 2.0, bool oneRoomOnTop = false, bool topFactor = false) {
        GoxData::ModelBuilder b(L"hand");
        auto plan = [&b](double dead, double live, bool bothRooms) { HandPlan(b, dead, live, bothRooms); };
        if (dead1 == 4.0 && live1 == 2.0 && !oneRoomOnTop) {
            plan(4.0, 2.0, true);
            b.Storeys(2, 0, 3000);
        } else {
            b.StandardStorey();
            plan(dead1, live1, true);
            b.StandardStorey();
            plan(4.0, 2.0, !oneRoomOnTop);
            b.Storey(0, 3000).Storey(1, 3000);
        }
        b.Param(804, 20.0).Param(801, 25.0).Param(313, 0.08).Param(1120, topFactor ? 1 : 0);
        InstallAndConvert(b);
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // Two storeys of 3000 mm of one 6 m x 4 m room (4.0 dead, 2.0 live
    // kN/m2) in 240 brick walls (20 kN/m3), a door 1000 x 2100 in wall A-B
    // 800 mm from A; `point` kN dead on wall A-B at `at` m from A.
    void InstallDoorWall(double point = 0.0, double at = 0.0) {
        GoxData::ModelBuilder b(L"door wall");
        const int A = b.Joint(0, 0), B = b.Joint(6000, 0), C = b.Joint(6000, 4000), D = b.Joint(0, 4000);
        b.Wall(A, B, 240).Door(800, 1000);
        b.Wall(B, C, 240);
        b.Wall(C, D, 240);
        b.Wall(D, A, 240);
        b.Room({A, B, C, D}, 4.0, 2.0);
        if (point != 0.0)
            b.MemberLoad(GoxData::MemberLoadData::kWall, 0, 1, 4, point, at);
        b.Storeys(2, 0, 3000);
        b.Param(804, 20.0).Param(801, 25.0).Param(313, 0.08);
        InstallAndConvert(b);
        LoadSteps::Run(Global());
    }
};

// By hand. Self weight of each storey: wall AE 0.24 x (3 x 3 - 1.5 x 1.5)
// x 20 = 32.4, the three other 3 m walls 43.2 each, the two 4 m walls 57.6
// each, the tie column 0.24^2 x 3 x (25 - 20) = 0.864: W = 278.064 kN. Own
// floor of each storey: D = 2 x 12 m2 x 4.0 + 10 + 3 x 4 + the beam's own
// weight 0.25 x 0.5 x 25 x 4 = 12.5, 130.5 kN; L = 2 x 12 x 2.0 = 48 kN.
constexpr double kW = 278.064;
constexpr double kD = 130.5;
constexpr double kL = 48.0;
// Ge (GB 50011-2010 5.1.3): the top storey's floor is the roof, whose live
// load is not counted: 0.5 W + D = 269.532; the first storey adds half its
// floor's live load and half the walls above: W + D + 0.5 L = 432.564.
constexpr double kGe2 = 0.5 * kW + kD;
constexpr double kGe1 = 0.5 * kW + kD + 0.5 * kL + 0.5 * kW;
// FEk = 0.08 x 0.85 x (432.564 + 269.532) = 47.742528 kN; sum GH = 432.564
// x 3 + 269.532 x 6 = 2914.884; F1 = 1297.692 / 2914.884 x FEk =
// 21.254738, F2 = 1617.192 / 2914.884 x FEk = 26.487790.
constexpr double kFEk = 47.742528;
constexpr double kF1 = 21.254738;
constexpr double kF2 = 26.487790;

TEST_F(StoreyLoads, HandBuildingGivesEachStoreysLoadsGeAndSeismicForces) {
    InstallHand();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    LoadSteps::Run(Global());
    EXPECT_NEAR(kGe1, 432.564, 1e-9);
    EXPECT_NEAR(kGe2, 269.532, 1e-9);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        const qtFloor& f = Floor(i);
        ASSERT_EQ(f.GetTowerIDs(), std::vector<int>{0});
        EXPECT_NEAR(f.GetWallWeight(0), kW, 1e-3);
        EXPECT_NEAR(f.GetDeadLoad(0), kD, 1e-3);
        EXPECT_NEAR(f.GetLiveLoad(0), kL, 1e-3);
        double td = 0.0, tl = 0.0;
        f.GetTransLoadOfTow(0, td, tl);
        EXPECT_NEAR(td, (2 - i) * (kD + kW), 1e-3);  // this storey and everything above
        EXPECT_NEAR(tl, (2 - i) * kL, 1e-3);
    }
    EXPECT_NEAR(Floor(0).GetGe(0), kGe1, 1e-3);
    EXPECT_NEAR(Floor(1).GetGe(0), kGe2, 1e-3);
    EXPECT_NEAR(Floor(1).GetSeismForce(0), kF2, 1e-4);
    EXPECT_NEAR(Floor(0).GetSeismForce(0), kF1, 1e-4);
    EXPECT_NEAR(Floor(1).GetShear(0), kF2, 1e-4);
    EXPECT_NEAR(Floor(0).GetShear(0), kFEk, 1e-4);
    EXPECT_NEAR(kF1 + kF2, kFEk, 1e-5);
    EXPECT_DOUBLE_EQ(Global().GetTower(0)->GetTopSeismFactor(), 1.0);
    // Tower totals: Geq = 0.85 x 702.096 = 596.782, W and the floors summed
    // over both storeys, the base shear FEk.
    const CString total = Global().GetTower(0)->TestTotalLoad();
    const std::wstring text(total.GetString());
    EXPECT_EQ(text.substr(0, text.find(L", α")), L"m_dGe=596.782, ww=556.128, DL=261.000, LL=96.000") << text;
    EXPECT_NE(text.find(L"v=47.743,TopFactor=1.000\n"), std::wstring::npos) << text;
    // The walls' weight alone, in kN: W less the tie column, 277.2.
    Floor(0).CalcWallWeight();
    EXPECT_NEAR(Floor(0).GetWallWeight(0), kW - 0.864, 1e-3);
    for (const qtSmallWall& sw : *Floor(0).GetSmallWallVector())
        EXPECT_EQ(sw.GetWallWeight(0), 0.0);
}

// What goes in comes out: on every storey the small walls carry what the
// take-down puts on the storey's walls and joints (every joint of this
// building has walls) but for the wall under AE's window, which stands on
// the floor, 0.24 x 0.9 x 1.5 x 20 = 6.48 kN; the tower's transferred load
// is the whole sum, and the walls carry the host's self weights.
TEST_F(StoreyLoads, SmallWallsCarryWhatTheTakeDownPutsOnTheStorey) {
    InstallHand();
    LoadSteps::Run(Global());
    constexpr double kSill = 0.24 * 0.9 * 1.5 * 20.0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        const TakeDown host = ReadTakeDown(i + 1);
        double dead = 0.0, live = 0.0, weight = 0.0;
        for (const qtSmallWall& sw : *Floor(i).GetSmallWallVector()) {
            dead += sw.GetDeadLoad();
            live += sw.GetLiveLoad();
            weight += sw.GetWallWeight(0);
        }
        EXPECT_NEAR(dead, host.dead - kSill, 1e-3);
        EXPECT_NEAR(live, host.live, 1e-3);
        EXPECT_NEAR(weight, host.weight - kSill, 1e-3);
        double td = 0.0, tl = 0.0;
        Floor(i).GetTransLoadOfTow(0, td, tl);
        EXPECT_NEAR(td, host.dead, 1e-3);
        EXPECT_NEAR(tl, host.live, 1e-3);
    }
}

// A wall that is one opening wide has no small wall; what its segment
// carries goes to the walls at its joints, and every storey's loads still
// balance. The hand building with wall E-F in place of the beam, 4000 wide
// with a door 4000 x 2100 (a lintel over the whole opening), and a free
// wall G-H (8000, 0) - (10000, 0) that is one 2000 x 2100 door and meets no
// other wall, two storeys of 3000:
//   E-F: 0.24 x (4 x 3 - 4 x 2.1) x 20 = 17.28 kN; the rooms' trapezoids,
//        2 x 3.75 m2 x 4.0 = 30 dead and 15 live: at each end 15 + 8.64 =
//        23.64 dead and 7.5 live, taken by the walls through E and F.
//   G-H: 0.24 x (2 x 3 - 2 x 2.1) x 20 = 8.64 kN, 4.32 at each end, no
//        wall to take it: it stays with the tower's totals.
//   W = 278.064 + 17.28 + 8.64 = 303.984 kN per storey; D = 2 x 12 x 4.0 +
//   10 + 3 x 4 = 118 kN; L = 48 kN.
TEST_F(StoreyLoads, AWallThatIsOneOpeningHandsItsLoadsToTheWallsAtItsJoints) {
    GoxData::ModelBuilder b(L"lintel");
    const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
    const int C = b.Joint(6000, 4000), F = b.Joint(3000, 4000), D = b.Joint(0, 4000);
    const int G = b.Joint(8000, 0), H = b.Joint(10000, 0);
    b.Wall(A, E, 240).Window(750, 1500);
    b.Wall(E, B, 240);
    b.Wall(B, C, 240);
    b.Wall(C, F, 240);
    b.Wall(F, D, 240);
    b.Wall(D, A, 240);
    b.Wall(E, F, 240).Door(0, 4000, 2100);
    b.Wall(G, H, 240).Door(0, 2000, 2100);
    b.Column(A, 240, 240).Constructional();
    b.JointLoad(C, 1, 10.0);
    b.MemberLoad(GoxData::MemberLoadData::kWall, 2, 1, 1, 3.0);
    b.Room({A, E, F, D}, 4.0, 2.0);
    b.Room({E, B, C, F}, 4.0, 2.0);
    b.Storeys(2, 0, 3000);
    b.Param(804, 20.0).Param(801, 25.0).Param(313, 0.08);
    InstallAndConvert(b);
    LoadSteps::Run(Global());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        qtFloor& f = Floor(i);
        // The two door walls have no piece.
        int empty = 0;
        for (const qtBigWall& bw : *f.GetBigWallVector())
            empty += bw.GetSWallCount() == 0 ? 1 : 0;
        EXPECT_EQ(empty, 2);
        EXPECT_NEAR(f.GetWallWeight(0), 303.984, 1e-3);
        EXPECT_NEAR(f.GetDeadLoad(0), 118.0, 1e-3);
        EXPECT_NEAR(f.GetLiveLoad(0), 48.0, 1e-3);
        // Balance: the walls carry the take-down's loads but for what reaches
        // G and H (G-H's ends on this storey and, on storey 1, what storey 2
        // puts down there) and the wall under AE's window (6.48 kN), which
        // the tower keeps.
        const TakeDown host = ReadTakeDown(i + 1);
        const double free = (i == 0 ? 2.0 : 1.0) * 8.64 + 0.24 * 0.9 * 1.5 * 20.0;
        double dead = 0.0, live = 0.0;
        for (const qtSmallWall& sw : *f.GetSmallWallVector()) {
            dead += sw.GetDeadLoad();
            live += sw.GetLiveLoad();
        }
        EXPECT_NEAR(dead, host.dead - free, 1e-3);
        EXPECT_NEAR(live, host.live, 1e-3);
        double td = 0.0, tl = 0.0;
        f.GetTransLoadOfTow(0, td, tl);
        EXPECT_NEAR(td, host.dead, 1e-3);
        EXPECT_NEAR(tl, host.live, 1e-3);
    }
}

// A window 60 mm from the corner A, where wall D-A crosses: the 180 mm
// between A's cross wall and the window (60 + the cross wall's piece 120)
// reaches nowhere beyond D-A's face, so it is no pier. What stands over the
// stretch from A to the pier (1560 mm) bears on D-A and on the pier by the
// lever rule; D-A is the one wall at A. On the top storey, by hand (rooms
// 4.0 / 2.0 kN/m2, 4.8 kN/m2 of wall face):
//   A-E's slab is the 3 m edge's triangle, 4x kN/m rising to 6 at 1.5 m.
//   Over the window [60, 1560] it is 4.8456 kN with its moment about A
//   5.039424 kN m; its lintel's reactions are 1.679808 at 60 and 3.165792
//   at 1560, and the 0.6 m band over the window, 2.88 kN/m x 1.5 = 4.32,
//   adds 2.16 to each: 3.839808 at 60 and 5.325792 at 1560, which the pier
//   takes. The wall under the window stands on the floor.
//   The stub [0, 60]: 14.4 kN/m x 0.06 = 0.864 of wall and 0.0072 of slab,
//   moment 0.026208 kN m about A; 0.8544 of it to A. The point at 60: 1500
//   / 1560 of it to A, 3.692123. A takes 4.546523 of A-E.
//   D-A carries its own 15 kN of slab and 57.6 of wall, the column's 0.864
//   at A, and 4.546523: 78.010523 dead. Live: its 7.5, the lintel's 0.839904
//   x 1500 / 1560 = 0.8076 and 0.0035 of the stub: 8.311108.
// Wall A-E-B keeps one piece, from the window to B.
TEST_F(StoreyLoads, AStubAtACornerIsNoPierAndItsLoadGoesToTheCrossWall) {
    GoxData::ModelBuilder b(L"stub");
    HandPlan(b, 4.0, 2.0, true, 60.0);
    b.Storeys(2, 0, 3000);
    b.Param(804, 20.0).Param(801, 25.0).Param(313, 0.08);
    InstallAndConvert(b);
    ASSERT_EQ(KiveltFun::WallLenConsiderCross(), 1);
    LoadSteps::Run(Global());
    const qtSmallWall* da = nullptr;
    const qtSmallWall* aeb = nullptr;
    int aebPieces = 0;
    for (const qtSmallWall& sw : *Floor(1).GetSmallWallVector()) {
        const gePoint2d p = sw.GetStartPt(), q = sw.GetEntPt();
        if (std::fabs(p.x) < 1.0 && std::fabs(q.x) < 1.0)
            da = &sw;
        if (std::fabs(p.y) < 1.0 && std::fabs(q.y) < 1.0) {
            aeb = &sw;
            ++aebPieces;
        }
    }
    ASSERT_NE(da, nullptr);
    ASSERT_NE(aeb, nullptr);
    EXPECT_EQ(aebPieces, 1);
    EXPECT_NEAR(aeb->GetLength(), 6240.0 - 1680.0, 1e-6);  // from the window's end (120 + 60 + 1500) to B's face
    EXPECT_NEAR(da->GetDeadLoad(), 78.010523, 1e-3);
    EXPECT_NEAR(da->GetLiveLoad(), 8.311108, 1e-3);
    // Nothing is lost: the walls carry the take-down's loads, but for the
    // wall under the window (6.48 kN), which stands on the floor.
    for (int i = 0; i < 2; ++i) {
        const TakeDown host = ReadTakeDown(i + 1);
        double dead = 0.0, live = 0.0;
        for (const qtSmallWall& sw : *Floor(i).GetSmallWallVector()) {
            dead += sw.GetDeadLoad();
            live += sw.GetLiveLoad();
        }
        EXPECT_NEAR(dead, host.dead - 0.24 * 0.9 * 1.5 * 20.0, 1e-3) << "storey " << i + 1;
        EXPECT_NEAR(live, host.live, 1e-3) << "storey " << i + 1;
    }
}

// The small wall of storey i that covers plan point p (on its centre line).
const qtSmallWall* WallAt(qtFloor& f, double x, double y) {
    for (const qtSmallWall& sw : *f.GetSmallWallVector()) {
        const gePoint2d a = sw.GetStartPt(), b = sw.GetEntPt();
        const double len = a.DistanceTo(b);
        if (len > 0.0 && std::fabs(a.DistanceTo(gePoint2d(x, y)) + gePoint2d(x, y).DistanceTo(b) - len) < 1.0)
            return &sw;
    }
    return nullptr;
}

// A door wall: each pier beside a door carries what stands on it, its own
// length of the wall's loads and the reaction of the door's lintel (GB
// 50003-2011 5.1.1, GB 50011-2010 7.2.6 take each pier's own axial force).
// Two storeys of 3000 mm of one 6 m x 4 m room (4.0 dead, 2.0 live kN/m2)
// in 240 brick walls (20 kN/m3, 4.8 kN/m2 of face) with no opening but a
// door 1000 x 2100 in wall A-B, 800 mm from A. By hand, on each storey:
//   wall A-B's slab is the room's 45-degree trapezoid, 4x kN/m rising to 8
//   at 2 m, 8 to 4 m, falling to 0 at 6 m (32 dead, 16 live).
//   left pier [0, 800]: slab 2 x 0.8^2 = 1.28; wall 14.4 x 0.8 = 11.52.
//   door [800, 1800]: slab 5.2 kN, moment about A 9.6 kN m... the lintel's
//     reactions 2.266667 at 800 and 2.933333 at 1800; the 0.9 m band over
//     the door, 4.32 kN, 2.16 to each side.
//   right pier [1800, 6000]: slab 32 - 1.28 - 5.2 = 25.52; wall 60.48.
// Storey 2 (roof): left DL 1.28 + 2.266667 + 2.16 + 11.52 = 17.226667, LL
//   half the slab's, 1.773333; WW 13.68; Ge = DL (roof live out); sigma0 at
//   half height takes off the pier's own weight below it, half its strip
//   (the band over the door lies wholly above): (17.226667 - 5.76) /
//   220800 mm2 = 51.932 kN/m2 (47.041 with half the band off too). Right DL
//   25.52 + 2.933333 + 2.16 + 60.48 = 91.093333, LL 14.226667, WW 62.64.
// Storey 1: each pier of storey 2 stands on the pier under it: left DL
//   34.453333, LL 3.546667; half the live load is roof live (48 of 96 on
//   the storey): Ge = 34.453333 + 0.5 x 3.546667 x 0.5 = 35.34; sigma0 =
//   (35.34 - 5.76) / 0.2208 = 133.967 kN/m2; N = 1.35 x 34.453333 + 0.98
//   x 3.546667 = 49.987. Right DL 182.186667, LL 28.453333. Both piers of
//   A-B carry 2 x 108.32 = 216.64 kN dead.
TEST_F(StoreyLoads, PiersBesideADoorCarryWhatStandsOnThem) {
    InstallDoorWall();
    struct Pier {
        double dead, live, ge, sigma0, n;
    };
    const struct {
        int storey;
        double x;
        Pier want;
    } cases[] = {
        {1, 400.0, {17.226667, 1.773333, 17.226667, 51.932, 1.35 * 17.226667 + 0.98 * 1.773333}},
        {1, 4000.0, {91.093333, 14.226667, 91.093333, (91.093333 - 30.24) / 1.0368, 1.35 * 91.093333 + 0.98 * 14.226667}},
        {0, 400.0, {34.453333, 3.546667, 35.34, 133.967, 1.35 * 34.453333 + 0.98 * 3.546667}},
        {0, 4000.0, {182.186667, 28.453333, 182.186667 + 0.25 * 28.453333, (182.186667 + 0.25 * 28.453333 - 30.24) / 1.0368, 1.35 * 182.186667 + 0.98 * 28.453333}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("storey " + std::to_string(c.storey + 1) + " pier at x = " + std::to_string(c.x));
        qtSmallWall* sw = const_cast<qtSmallWall*>(WallAt(Floor(c.storey), c.x, 0.0));
        ASSERT_NE(sw, nullptr);
        sw->CalcForceN();
        sw->CalcSigma0();
        EXPECT_NEAR(sw->GetDeadLoad(), c.want.dead, 2e-3);
        EXPECT_NEAR(sw->GetLiveLoad(), c.want.live, 2e-3);
        EXPECT_NEAR(sw->GetGe(), c.want.ge, 2e-3);
        EXPECT_NEAR(sw->GetSigma0(), c.want.sigma0, 2e-2);
        EXPECT_NEAR(sw->GetForceN(), c.want.n, 2e-3);
    }
    EXPECT_NEAR(WallAt(Floor(0), 400.0, 0.0)->GetDeadLoad() + WallAt(Floor(0), 4000.0, 0.0)->GetDeadLoad(), 216.64, 2e-3);
}

// A load near one end of a segment stays where it is: 40 kN at 5.7 m from
// A on the door wall stands on the right pier [1800, 6000] and adds to it
// alone, on both storeys; the left pier keeps what stands on it, 17.226667
// on the top storey (above) and twice that on storey 1; the two piers carry
// both storeys' 2 x 148.32 = 296.64.
TEST_F(StoreyLoads, ALoadNearOneEndOfASegmentLiftsNoPier) {
    InstallDoorWall(40.0, 5.7);
    EXPECT_NEAR(WallAt(Floor(1), 400.0, 0.0)->GetDeadLoad(), 17.226667, 2e-3);
    EXPECT_NEAR(WallAt(Floor(1), 4000.0, 0.0)->GetDeadLoad(), 91.093333 + 40.0, 2e-3);
    EXPECT_NEAR(WallAt(Floor(0), 400.0, 0.0)->GetDeadLoad(), 2.0 * 17.226667, 2e-3);
    EXPECT_NEAR(WallAt(Floor(0), 400.0, 0.0)->GetDeadLoad() + WallAt(Floor(0), 4000.0, 0.0)->GetDeadLoad(), 296.64,
                2e-3);
}

// A wall that stands on a beam of the storey below bears on the beam's
// joints. A 6 m x 4 m block of 240 brick walls (20 kN/m3), no rooms, two
// storeys of 3000 mm: on storey 1 a 250 x 500 beam E-F across the middle
// (E on A-B, F on C-D), on storey 2 a wall E-F in its place. By hand:
//   storey 2's wall E-F weighs 0.24 x 4 x 3 x 20 = 57.6 kN: 28.8 at E and
//   at F of storey 1, with storey 1's beam end, 0.25 x 0.5 x 25 x 4 / 2 =
//   6.25: 35.05 at each joint, which the one pier of A-B takes at E.
//   A-B of storey 1: its own 2 x 43.2, storey 2's A-E and E-B standing on
//   it, 86.4, and E's 35.05: 207.85 kN. B-C: 57.6 and 57.6 from above.
TEST_F(StoreyLoads, AWallOnABeamBearsOnTheBeamsJoints) {
    GoxData::ModelBuilder b(L"wall on beam");
    for (int standard = 0; standard < 2; ++standard) {
        if (standard == 1)
            b.StandardStorey();
        const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
        const int C = b.Joint(6000, 4000), F = b.Joint(3000, 4000), D = b.Joint(0, 4000);
        b.Wall(A, E, 240);
        b.Wall(E, B, 240);
        b.Wall(B, C, 240);
        b.Wall(C, F, 240);
        b.Wall(F, D, 240);
        b.Wall(D, A, 240);
        if (standard == 0)
            b.Beam(E, F, 250, 500);
        else
            b.Wall(E, F, 240);
    }
    b.Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0).Param(801, 25.0).Param(313, 0.08);
    InstallAndConvert(b);
    LoadSteps::Run(Global());
    const qtSmallWall* ab = WallAt(Floor(0), 1500.0, 0.0);
    const qtSmallWall* cd = WallAt(Floor(0), 1500.0, 4000.0);
    const qtSmallWall* bc = WallAt(Floor(0), 6000.0, 2000.0);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(cd, nullptr);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(ab, WallAt(Floor(0), 4500.0, 0.0));  // one pier from A to B
    EXPECT_NEAR(ab->GetDeadLoad(), 207.85, 1e-3);
    EXPECT_NEAR(cd->GetDeadLoad(), 207.85, 1e-3);
    EXPECT_NEAR(bc->GetDeadLoad(), 115.2, 1e-3);
    // Storey 1 carries both storeys: 288 + 12.5 of its own, 345.6 above.
    double dead = 0.0;
    for (const qtSmallWall& sw : *Floor(0).GetSmallWallVector())
        dead += sw.GetDeadLoad();
    EXPECT_NEAR(dead, 646.1, 1e-3);
}

// Switch 1 off: the plain queries, and GetLoadToBase for the first storey
// with its wall arrays in the order P, R, Q, T; the loads are the same.
TEST_F(StoreyLoads, PlainQueriesGiveTheSameLoadsAsTheRuvTwins) {
    InstallHand();
    LoadSteps::Run(Global());
    std::vector<std::vector<double>> on;
    for (int i = 0; i < 2; ++i) {
        for (const qtSmallWall& sw : *Floor(i).GetSmallWallVector())
            on.push_back({sw.GetDeadLoad(), sw.GetLiveLoad(), sw.GetWallWeight(0)});
    }
    const double ge1 = Floor(0).GetGe(0), ge2 = Floor(1).GetGe(0);
    qtGlobalData::SetTestFlag(1, 0);
    EXPECT_EQ(qtGlobalData::GetTestFlag(1), 0);
    LoadSteps::Run(Global());
    size_t k = 0;
    for (int i = 0; i < 2; ++i) {
        for (const qtSmallWall& sw : *Floor(i).GetSmallWallVector()) {
            ASSERT_LT(k, on.size());
            EXPECT_NEAR(sw.GetDeadLoad(), on[k][0], 1e-9) << "storey " << i << " wall " << sw.GetID();
            EXPECT_NEAR(sw.GetLiveLoad(), on[k][1], 1e-9);
            EXPECT_NEAR(sw.GetWallWeight(0), on[k][2], 1e-9);
            ++k;
        }
    }
    EXPECT_NEAR(Floor(0).GetGe(0), ge1, 1e-9);
    EXPECT_NEAR(Floor(1).GetGe(0), ge2, 1e-9);
}

TEST_F(StoreyLoads, TestSwitchesStartOnAndOnlyTwoAreKept) {
    EXPECT_EQ(qtGlobalData::GetTestFlag(1), 1);
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), 1);
    qtGlobalData::SetTestFlag(3, 7);
    EXPECT_EQ(qtGlobalData::GetTestFlag(3), 0);
    EXPECT_EQ(qtGlobalData::GetTestFlag(0), 0);
}

// The roof's live load leaves Ge (GB 50011-2010 5.1.3). Two separate
// one-room towers, each a 3 m x 4 m room (4.0 dead, 2.0 live kN/m2) in 240
// mm brick walls 3 m high (20 kN/m3): W = 0.24 x 3 x (2 x 3 + 2 x 4) x 20 =
// 201.6 kN, D = 48 kN, L = 24 kN per tower and storey. Tower 1 has two
// storeys, tower 2 only the first.
//   by tower: storey 2, tower 1 (its roof): 0.5 W + D = 148.8;
//             storey 1, tower 1: W + D + 0.5 L = 261.6;
//             storey 1, tower 2 (its roof): 0.5 W + D = 148.8.
//   one tower for the building: storey 2 is the roof, 148.8; storey 1 is
//   not, and its whole floor counts as a floor, tower 2's roof with it
//   (a terrace of the building's storey 1): 0.5 x 403.2 + 96 + 0.5 x 48 +
//   0.5 x 201.6 = 422.4.
// The walls' Ge leaves the roof's live load out as well. By tower: the
// walls of tower 1 on storey 1 carry 2 x (201.6 + 48) dead and 48 live, of
// which the 24 of the roof do not count: Ge = 499.2 + 0.5 x 24 = 511.2; on
// the roofs (storey 2 of tower 1, storey 1 of tower 2) Ge is the dead load,
// 249.6. One tower: storey 1's walls carry 24 of roof live out of 72, so
// they count two thirds of their live load: 748.8 + 0.5 x 48 = 772.8.
TEST_F(StoreyLoads, TheRoofsLiveLoadLeavesGe) {
    auto wallGe = [](qtFloor& f, int tower) {
        double ge = 0.0;
        for (const qtBigWall& w : *f.GetBigWallVector()) {
            if (w.GetTowerID() != tower)
                continue;
            double sum = 0.0;
            for (const qtSmallWall* sw : *w.GetSmallVec())
                sum += sw->GetGe();
            EXPECT_NEAR(w.GetGe(), sum, 1e-9);
            ge += sum;
        }
        return ge;
    };
    for (int byTower : {1, 0}) {
        SCOPED_TRACE(byTower ? "by tower" : "one tower");
        GoxData::ModelBuilder b(L"towers");
        auto tower = [&b](double x0, int number) {
            const int a = b.Joint(x0, 0), c = b.Joint(x0 + 3000, 0), d = b.Joint(x0 + 3000, 4000),
                      e = b.Joint(x0, 4000);
            for (int j : {a, c, d, e})
                b.JointTower(j, number);
            b.Wall(a, c, 240);
            b.Wall(c, d, 240);
            b.Wall(d, e, 240);
            b.Wall(e, a, 240);
            b.Room({a, c, d, e}, 4.0, 2.0);
        };
        b.Tower(1).Tower(2);
        b.StandardStorey();
        tower(0, 1);
        tower(6000, 2);
        b.StandardStorey();
        tower(0, 1);
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, 20.0).Param(313, 0.08).Param(1118, byTower);
        InstallAndConvert(b);
        ASSERT_EQ(Project().IsCalcByTower(), byTower);
        LoadSteps::Run(Global());
        if (byTower) {
            ASSERT_EQ(Floor(0).GetTowerIDs(), (std::vector<int>{0, 1}));
            ASSERT_EQ(Floor(1).GetTowerIDs(), std::vector<int>{0});
            for (int t : {0, 1}) {
                EXPECT_NEAR(Floor(0).GetWallWeight(t), 201.6, 1e-3) << t;
                EXPECT_NEAR(Floor(0).GetDeadLoad(t), 48.0, 1e-3) << t;
                EXPECT_NEAR(Floor(0).GetLiveLoad(t), 24.0, 1e-3) << t;
            }
            EXPECT_NEAR(Floor(1).GetGe(0), 148.8, 1e-3);
            EXPECT_NEAR(Floor(0).GetGe(0), 261.6, 1e-3);
            EXPECT_NEAR(Floor(0).GetGe(1), 148.8, 1e-3);
            EXPECT_NEAR(wallGe(Floor(0), 0), 511.2, 1e-3);
            EXPECT_NEAR(wallGe(Floor(0), 1), 249.6, 1e-3);
            EXPECT_NEAR(wallGe(Floor(1), 0), 249.6, 1e-3);
        } else {
            EXPECT_NEAR(Floor(0).GetLiveLoad(0), 48.0, 1e-3);
            EXPECT_NEAR(Floor(1).GetGe(0), 148.8, 1e-3);
            EXPECT_NEAR(Floor(0).GetGe(0), 422.4, 1e-3);
            EXPECT_NEAR(wallGe(Floor(0), 0), 772.8, 1e-3);
            EXPECT_NEAR(wallGe(Floor(1), 0), 249.6, 1e-3);
        }
        TearDown();
        SetUp();
    }
}

// A podium that is a tower of its own (tower 1, storey 1 only) carrying two
// towers (2 and 3) on storey 2, calculated by tower. Each tower storey is
// one 3 m x 4 m room in 240 brick walls 3 m high (W = 201.6, D = 48, L =
// 24 kN, as above); the podium is the 9 m x 4 m box round both (walls 0.24
// x 3 x (2 x 9 + 2 x 4) x 20 = 374.4 kN, inner wall at x = 3000 and 6000
// 0.24 x 3 x 4 x 20 = 57.6 each, 489.6 in all), its floor three 3 m x 4 m
// rooms, 144 dead and 72 live. Half the walls of the towers above belong to
// the podium's mass: Ge = 0.5 x 489.6 + 144 + 0.5 x 72 + 0.5 x (201.6 +
// 201.6) = 626.4 kN.
TEST_F(StoreyLoads, APodiumTowerTakesHalfTheWallsOfTheTowersOnIt) {
    GoxData::ModelBuilder b(L"podium");
    b.Tower(1).Tower(2).Tower(3);
    b.StandardStorey();
    {
        int j[2][4];
        for (int k = 0; k < 4; ++k) {
            j[0][k] = b.Joint(3000.0 * k, 0);
            j[1][k] = b.Joint(3000.0 * k, 4000);
        }
        for (int k = 0; k < 3; ++k) {
            b.Wall(j[0][k], j[0][k + 1], 240);
            b.Wall(j[1][k], j[1][k + 1], 240);
            b.Room({j[0][k], j[0][k + 1], j[1][k + 1], j[1][k]}, 4.0, 2.0);
        }
        for (int k = 0; k < 4; ++k)
            b.Wall(j[0][k], j[1][k], 240);
    }
    b.StandardStorey();
    auto tower = [&b](double x0, int number) {
        const int a = b.Joint(x0, 0), c = b.Joint(x0 + 3000, 0), d = b.Joint(x0 + 3000, 4000), e = b.Joint(x0, 4000);
        for (int jt : {a, c, d, e})
            b.JointTower(jt, number);
        b.Wall(a, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        b.Wall(e, a, 240);
        b.Room({a, c, d, e}, 4.0, 2.0);
    };
    tower(0, 2);
    tower(6000, 3);
    b.Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0).Param(313, 0.08).Param(1118, 1);
    InstallAndConvert(b);
    LoadSteps::Run(Global());
    ASSERT_EQ(Floor(0).GetTowerIDs(), std::vector<int>{0});
    ASSERT_EQ(Floor(1).GetTowerIDs(), (std::vector<int>{1, 2}));
    EXPECT_NEAR(Floor(0).GetWallWeight(0), 489.6, 1e-3);
    EXPECT_NEAR(Floor(0).GetDeadLoad(0), 144.0, 1e-3);
    EXPECT_NEAR(Floor(0).GetLiveLoad(0), 72.0, 1e-3);
    EXPECT_NEAR(Floor(1).GetWallWeight(1), 201.6, 1e-3);
    EXPECT_NEAR(Floor(0).GetGe(0), 626.4, 1e-3);
    EXPECT_NEAR(Floor(1).GetGe(1), 0.5 * 201.6 + 48.0, 1e-3);
}

// The restraint level H (mm above the base): a storey whose bottom reaches
// it counts in full; one that straddles it counts the part r of its own
// walls above H and its whole floor (the roof without its live load); one
// wholly below counts nothing.
TEST_F(StoreyLoads, RestraintLevelCutsTheStoreysOwnWallsFromGe) {
    InstallHand();
    LoadSteps::Run(Global());
    struct Case {
        double H;
        double ge1, ge2;
    };
    const double halfW = 0.5 * kW, floor = kD + 0.5 * kL, roof = kD;
    const Case cases[] = {
        {0.0, halfW + floor + halfW, halfW + roof},
        {1500.0, 0.5 * halfW + floor + halfW, halfW + roof},  // r = 0.5 in storey 1
        {3000.0, floor + halfW, halfW + roof},                // storey 1 top just reaches: r = 0
        {4000.0, 0.0, (2.0 / 3.0) * halfW + roof},            // storey 1 below; r = 2/3 in storey 2
        {7000.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("H = " + std::to_string(c.H));
        Global().GetTower(0)->SetRestrictH(c.H);
        Floor(0).CalcGe();
        Floor(1).CalcGe();
        EXPECT_NEAR(Floor(0).GetGe(0), c.ge1, 1e-3);
        EXPECT_NEAR(Floor(1).GetGe(0), c.ge2, 1e-3);
    }
}

// Nothing of the tower lies above the restraint level: sum GH is 0, the
// storeys get no force and no shear (never NaN), and a warning says so.
TEST_F(StoreyLoads, TowerWithoutLoadedStoreyGetsNoForceAndAWarning) {
    InstallHand();
    Global().GetTower(0)->SetRestrictH(7000.0);
    LoadSteps::Run(Global());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Floor(i).GetGe(0), 0.0);
        EXPECT_EQ(Floor(i).GetSeismForce(0), 0.0);
        EXPECT_EQ(Floor(i).GetShear(0), 0.0);
    }
    bool warned = false;
    for (const std::wstring& line : console.Prints())
        warned = warned || line.find(L"第1塔没有位于地面以上且有重力荷载的楼层") != std::wstring::npos;
    EXPECT_TRUE(warned);
}

// A floor whose own load works out negative (here an uplift on storey 1's
// rooms, -10 dead and -2 live kN/m2) is clamped at 0, dead and live alike;
// the storey above keeps its own loads.
TEST_F(StoreyLoads, NegativeOwnFloorLoadsAreClampedAtZero) {
    InstallHand(-10.0, -2.0);
    ASSERT_EQ(Global().GetFloorNum(), 2);
    LoadSteps::Run(Global());
    double td = 0.0, tl = 0.0, tdUp = 0.0, tlUp = 0.0;
    Floor(0).GetTransLoadOfTow(0, td, tl);
    Floor(1).GetTransLoadOfTow(0, tdUp, tlUp);
    ASSERT_LT(td - tdUp - Floor(0).GetWallWeight(0), 0.0);  // 2 x 12 x -10 + 10 + 12 = -218
    ASSERT_LT(tl - tlUp, 0.0);                              // 2 x 12 x -2 = -48
    EXPECT_EQ(Floor(0).GetDeadLoad(0), 0.0);
    EXPECT_EQ(Floor(0).GetLiveLoad(0), 0.0);
    EXPECT_NEAR(Floor(1).GetDeadLoad(0), kD, 1e-3);
    EXPECT_NEAR(Floor(1).GetLiveLoad(0), kL, 1e-3);
    EXPECT_NEAR(Floor(0).GetGe(0), kW, 1e-3);  // half its own walls and half those above
}

// The top storey holds half the room area of the storey below: f = (1 -
// 0.5) x 3.5 = 1.75 raises the top storey's shear, not its force and not
// the shears below. Without the switch the factor stays 1.0.
TEST_F(StoreyLoads, SmallTopStoreyRaisesItsShearByTheTopFactor) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        InstallHand(4.0, 2.0, true, on);
        ASSERT_EQ(Project().IsTopFlrFactor(), on ? 1 : 0);
        LoadSteps::Run(Global());
        EXPECT_NEAR(Floor(0).GetRoomAreasOfTower(0), 24.0e6, 1.0);
        EXPECT_NEAR(Floor(1).GetRoomAreasOfTower(0), 12.0e6, 1.0);
        const double f = on ? 1.75 : 1.0;
        EXPECT_NEAR(Global().GetTower(0)->GetTopSeismFactor(), f, 1e-9);
        const double F1 = Floor(0).GetSeismForce(0), F2 = Floor(1).GetSeismForce(0);
        EXPECT_GT(F2, 0.0);
        EXPECT_NEAR(Floor(1).GetShear(0), F2 * f, 1e-9);
        EXPECT_NEAR(Floor(0).GetShear(0), F1 + F2, 1e-9);
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
        qtGlobalData::InitInstance();
    }
}

// The floor area of the storey's tower: the outline of its two rooms
// together (the beam between them inside), each edge moved out to the outer
// face of its 240 mm wall: 6240 x 4240 mm. A tower whose members close no
// outline (a single wall) gets 1.0, never 0.
TEST_F(StoreyLoads, FloorAreaOfTheTowerReachesTheWallsOuterFaces) {
    InstallHand();
    for (int i = 0; i < 2; ++i) {
        Floor(i).ResetFloorAreaByTower();
        EXPECT_NEAR(Floor(i).GetFloorArea(0), 6240.0 * 4240.0, 1.0) << "storey " << i + 1;
    }
    std::vector<int> ids;
    std::vector<double> areas;
    KiveltFun::GetFloorAreaByTowerEx(0, ids, areas);
    EXPECT_EQ(ids, std::vector<int>{0});
    ASSERT_EQ(areas.size(), 1u);
}

TEST_F(StoreyLoads, FloorAreaWithoutClosedOutlineIsOne) {
    OpenHostProject(1);
    ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), nullptr));
    ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 1);
    Floor(0).ResetFloorAreaByTower();
    EXPECT_DOUBLE_EQ(Floor(0).GetFloorArea(0), 1.0);
}

// The wall-beam hand-over of the top frame storey: the uniform load, a
// detailed one, the axial forces alone (no load), and joint loads with the
// 0.01 threshold on the moments.
TEST_F(StoreyLoads, WallBeamLoadsAreHandedToBeamsAndJoints) {
    InstallHand();
    qtFloor& f = Floor(0);
    ASSERT_EQ(f.GetBeamByIndex(0) != nullptr, true);
    const size_t nodes = f.GetNodeVector()->size();
    struct BeamCase {
        float a1, a3, a7, a11;
        int kind;
    };
    const BeamCase cases[] = {
        {5.0f, 0.0f, 0.0f, 0.0f, qtWBLoad::kUniform},
        {0.0f, 0.0f, 0.0f, 12.0f, qtWBLoad::kNone},  // the axial force alone makes no load
        {0.0f, 0.0f, 1.0f, 12.0f, qtWBLoad::kDetail},
        {0.0f, 2.0f, 0.0f, 0.0f, qtWBLoad::kDetail},
    };
    for (const BeamCase& c : cases) {
        // first = 1: element 0 of every list is not used.
        std::vector<float> a(2, 0.0f);
        std::vector<std::vector<float>> lists(12, a);
        lists[0][1] = c.a1;
        lists[1][1] = 1.5f;
        lists[2][1] = c.a3;
        lists[6][1] = c.a7;
        lists[10][1] = c.a11;
        lists[11][1] = 4.0f;
        std::vector<_qtWBDis> dis(2);
        dis[1] = {100.0f, 200.0f, 300.0f, 400.0f};
        std::vector<_qtNodeLoad> dead(nodes + 1), live(nodes + 1);
        dead[1].Fz = 0.0f;
        dead[1].Mx = 0.005f;
        live[1].Mx = 0.005f;
        dead[2].Mx = -0.02f;
        live[3].Fz = 3.0f;
        f.SetWBLoad(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7], lists[8],
                    lists[9], lists[10], lists[11], dis, dead, live, 1);
        const qtWBLoad& load = f.GetBeamByIndex(0)->GetWBLoad();
        EXPECT_EQ(load.GetKind(), c.kind);
        if (c.kind == qtWBLoad::kUniform) {
            EXPECT_EQ(load.GetValues(), (std::vector<double>{5.0, 1.5}));
        } else if (c.kind == qtWBLoad::kDetail) {
            ASSERT_EQ(load.GetValues().size(), 14u);
            EXPECT_DOUBLE_EQ(load.GetValues()[8], c.a11);  // values 9 and 10: the axial forces
            EXPECT_DOUBLE_EQ(load.GetValues()[9], 4.0);
            EXPECT_DOUBLE_EQ(load.GetValues()[13], 400.0);
            // Read back: the ten span values in b3 .. b12, the positions as
            // the four beam-end values, the joint loads as dead and live rows.
            std::vector<std::vector<float>> b(12);
            float ends[2][4] = {};
            std::vector<float[3]> nd(nodes + 1), nl(nodes + 1);
            f.GetWBLoad(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], ends, nd.data(),
                        nl.data(), 1);
            EXPECT_EQ(b[0][1], 0.0f);
            EXPECT_EQ(b[10][1], c.a11);
            EXPECT_EQ(b[11][1], 4.0f);
            EXPECT_EQ(ends[1][0], 100.0f);
            EXPECT_EQ(ends[1][3], 400.0f);
            EXPECT_FLOAT_EQ(nd[2][1], -0.02f);  // joint 1 (row 2): dead Mx
            EXPECT_EQ(nl[3][0], 3.0f);          // joint 2 (row 3): live Fz
            EXPECT_EQ(nd[4][0], 0.0f);          // joint 3 (row 4): no load
        } else {
            EXPECT_TRUE(load.GetValues().empty());
        }
        EXPECT_EQ((*f.GetNodeVector())[0].GetWBNodeLoad().GetKind(), qtWBNodeLoad::kNone);
        EXPECT_EQ((*f.GetNodeVector())[1].GetWBNodeLoad().GetKind(), qtWBNodeLoad::kSet);
        EXPECT_EQ((*f.GetNodeVector())[2].GetWBNodeLoad().GetKind(), qtWBNodeLoad::kSet);
        EXPECT_EQ((*f.GetNodeVector())[3].GetWBNodeLoad().GetKind(), qtWBNodeLoad::kNone);
    }
    // Lists shorter than first + count leave the rest without load.
    const std::vector<float> none;
    f.SetWBLoad(none, none, none, none, none, none, none, none, none, none, none, none, {}, {}, {}, 1);
    EXPECT_EQ(f.GetBeamByIndex(0)->GetWBLoad().GetKind(), qtWBLoad::kNone);
}

// ---------------------------------------------------------------- example buildings

class ExampleLoads : public StoreyLoads, public ::testing::WithParamInterface<const char*> {};

// Every storey of every example has, per tower, its gravity representative
// value, seismic force and shear; the loads of every storey balance against
// the take-down; the forces of a tower sum to its base shear.
TEST_P(ExampleLoads, EveryStoreyHasGeForceAndShearPerTower) {
    OpenExample(GetParam());
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 0);
    LoadSteps::Run(Global());
    const double ground = Global().GetGroundH();
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        qtFloor& f = Floor(i);
        SCOPED_TRACE(std::string(GetParam()) + " storey " + std::to_string(i + 1));
        const TakeDown host = ReadTakeDown(i + 1);
        double td = 0.0, tl = 0.0;
        for (int t : f.GetTowerIDs()) {
            SCOPED_TRACE("tower " + std::to_string(t));
            double d = 0.0, l = 0.0;
            f.GetTransLoadOfTow(t, d, l);
            td += d;
            tl += l;
            EXPECT_GE(f.GetDeadLoad(t), 0.0);
            EXPECT_GE(f.GetLiveLoad(t), 0.0);
            EXPECT_TRUE(std::isfinite(f.GetSeismForce(t)));
            EXPECT_TRUE(std::isfinite(f.GetShear(t)));
            if (f.GetLevelBottom() >= ground - 1.0) {
                EXPECT_GT(f.GetGe(t), 0.0);
                EXPECT_GT(f.GetSeismForce(t), 0.0);
                EXPECT_GE(f.GetShear(t), f.GetSeismForce(t) - 1e-9);
            }
        }
        EXPECT_NEAR(td, host.dead, 1e-5 * host.dead + 1e-3);
        EXPECT_NEAR(tl, host.live, 1e-5 * host.live + 1e-3);
        // The floor reaches the outer faces of its walls: never less than
        // its rooms.
        f.ResetFloorAreaByTower();
        double floorArea = 0.0, rooms = 0.0;
        for (int t : f.GetTowerIDs()) {
            floorArea += f.GetFloorArea(t);
            rooms += f.GetRoomAreasOfTower(t);
        }
        EXPECT_GE(floorArea, rooms);
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, ExampleLoads, ::testing::Values("brick-residence", "bottom-frame", "two-towers"));

}  // namespace
