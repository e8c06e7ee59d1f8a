// The member-load table (ruvGetLod, ruvGetLoad) read the way the
// local-compression check reads it, against the vertical load take-down
// built from the same table: a wall's member loads plus its wall-top records
// (and what the wall above it hands down along it) are the load the
// take-down carries down the wall, neither counted twice nor lost; the table answers for the standard storey that ruvRedlyr
// selected, also after the take-down has walked every standard storey; and
// a beam end's reaction is what the beam carries, its member loads and its
// own weight included.
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <ruvTransLoad.h>

#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <ruvSPara/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using T = StructModelTransLoad;
constexpr double kTol = 1e-3;  // kN: the take-down hands floats

// Two standard storeys on one plan, a 6 m x 4 m block split by the beam e-f:
//
//   d(0,4000) --- f(3000,4000) --- c(6000,4000)
//      |              |beam            |
//   a(0,0) ------ e(3000,0) ------- b(6000,0)
//
// walls a-e (0), e-b (1), b-c (2), c-f (3), f-d (4), d-a (5); rooms 5.0 /
// 2.0 kN/m2 on both halves. Standard storey 0 (storeys 1, 2) loads wall
// a-e with every kind the check reads and the beam with 2 kN/m; standard
// storey 1 (storey 3) loads wall a-e with 9 kN/m and the beam with a point
// load of 10 kN 1 m from e.
class MemberLoadsAndTakeDown : public ::testing::Test {
protected:
    void SetUp() override {
        GoxData::ModelBuilder b(L"member loads");
        for (int standard = 0; standard < 2; ++standard) {
            if (standard == 1)
                b.StandardStorey(L"top");
            const int a = b.Joint(0, 0), e = b.Joint(3000, 0), bb = b.Joint(6000, 0);
            const int c = b.Joint(6000, 4000), f = b.Joint(3000, 4000), d = b.Joint(0, 4000);
            b.Wall(a, e, 240);
            b.Wall(e, bb, 240);
            b.Wall(bb, c, 240);
            b.Wall(c, f, 240);
            b.Wall(f, d, 240);
            b.Wall(d, a, 240);
            b.Beam(e, f, 250, 500);
            b.Room({a, e, f, d}, 5.0, 2.0);
            b.Room({e, bb, c, f}, 5.0, 2.0);
            constexpr int kWall = GoxData::MemberLoadData::kWall, kBeam = GoxData::MemberLoadData::kBeam;
            if (standard == 0) {
                b.MemberLoad(kWall, 0, 1, 1, 3.5);                 // 3.5 x 3        = 10.5
                b.MemberLoad(kWall, 0, 1, 2, 10.0, 1.5);           // 10 x 1.5       = 15
                b.MemberLoad(kWall, 0, 1, 3, 8.0, 5.0);            // 8 x min(5, 3)  = 24
                b.MemberLoad(kWall, 0, 1, 4, 12.0, 1.0);           //                  12
                b.MemberLoad(kWall, 0, 1, 6, 6.0, 1.0);            // 6 x (3 - 1)    = 12
                b.MemberLoad(kWall, 0, 1, 10, 4.0, 0.5, 2.0);      // 4 x 2          = 8
                b.MemberLoad(kWall, 0, 1, 11, 2.0, 6.0, 0.5, 2.0); // (2 + 6) / 2 x 2 = 8
                b.MemberLoad(kWall, 0, 1, 7, 100.0);               // carries no vertical load
                b.MemberLoad(kWall, 0, 2, 1, 1.5);                 // 1.5 x 3        = 4.5
                b.MemberLoad(kWall, 0, 2, 4, 5.0, 2.0);            //                  5
                b.MemberLoad(kBeam, 0, 1, 1, 2.0);
            } else {
                b.MemberLoad(kWall, 0, 1, 1, 9.0);                 // 27
                b.MemberLoad(kBeam, 0, 1, 4, 10.0, 1.0);
            }
        }
        b.Storey(0, 3000).Storey(0, 3000).Storey(1, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        ASSERT_TRUE(ruvspara::Open(m_dir / "para.json", {}, &error)) << error;
    }
    void TearDown() override {
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
    }

    // The member loads of wall segment s (from 0) of the selected standard
    // storey as the check adds them: kN, dead and live.
    static std::array<double, 2> WallMemberLoads(int s, double Lw) {
        std::array<double, 2> out{0.0, 0.0};
        ruvLoadRecord* table = nullptr;
        const int n = ruvGetLod(&table);
        if (n <= 0 || !table)
            return out;
        int m = 0, types[kRuvMaxMemberLoads], refs[kRuvMaxMemberLoads];
        EXPECT_EQ(ruvGetLoad(kRuvWallSegment, s + 1, &m, types, refs), kRuvOk);
        for (int q = 0; q < m; ++q) {
            EXPECT_GE(refs[q], 1);
            EXPECT_LE(refs[q], n);
            const ruvLoadRecord& r = table[refs[q] - 1];
            const int kind = static_cast<int>(r.kind);
            const double* p = r.p;
            double f = 0.0;
            switch (kind) {
            case 1: f = p[0] * Lw; break;
            case 2:
            case 3: f = std::min(p[1], Lw) * p[0]; break;
            case 4: f = p[0]; break;
            case 6: f = (Lw - p[1]) * p[0]; break;
            case 10: f = p[2] * p[0]; break;
            case 11: f = (p[0] + p[1]) / 2.0 * p[3]; break;
            default: break;
            }
            if (types[q] == 1)
                out[0] += f;
            if (types[q] == 2)
                out[1] += f;
        }
        return out;
    }

    // The wall-top records of wall s: kN, dead and live, as the check adds them.
    struct WallTop {
        std::vector<int> dc, df, lc, lf;
        std::vector<std::array<float, 5>> dead, live;
    };
    static WallTop ReadWallTop(int storey, int nW) {
        WallTop t;
        for (auto* v : {&t.dc, &t.df, &t.lc, &t.lf})
            v->assign(static_cast<size_t>(nW), 0);
        t.dead.assign(static_cast<size_t>(5 * nW), {});
        t.live.assign(static_cast<size_t>(5 * nW), {});
        EXPECT_EQ(T::ruvGetLoadWallTop(storey, kTransLoadWalls, t.dc.data(), t.df.data(),
                                       reinterpret_cast<float(*)[5]>(t.dead.data()), t.lc.data(), t.lf.data(),
                                       reinterpret_cast<float(*)[5]>(t.live.data())),
                  kTransLoadOk);
        return t;
    }
    static double RecordsForce(const std::vector<int>& count, const std::vector<int>& first,
                               const std::vector<std::array<float, 5>>& records, int s, double Lw) {
        double sum = 0.0;
        for (int k = 0; k < count[static_cast<size_t>(s)]; ++k) {
            const std::array<float, 5>& rec = records[static_cast<size_t>(first[static_cast<size_t>(s)] - 1 + k)];
            const double r[5] = {rec[0], rec[1], rec[2], rec[3], rec[4]};
            switch (static_cast<int>(r[0])) {
            case 1: sum += r[1] * Lw; break;
            case 2:
            case 3: sum += r[2] * r[1] / 1000.0; break;
            case 4: sum += r[1]; break;
            case 10: sum += r[3] * r[1] / 1000.0; break;
            case 11: sum += (r[1] + r[2]) / 2.0 * r[4] / 1000.0; break;
            default: break;
            }
        }
        return sum;
    }

    testsupport::TempDir m_dir;
};

TEST_F(MemberLoadsAndTakeDown, TableStaysWithTheSelectedStoreyWhileTheTakeDownWalksTheOthers) {
    ASSERT_EQ(ruvRedlyr(2), kRuvOk);
    ruvLoadRecord* before = nullptr;
    const int n = ruvGetLod(&before);
    ASSERT_EQ(n, 2);  // standard storey 1: the wall's and the beam's load
    // The take-down is derived now, reading both standard storeys.
    std::vector<float> dead(6), live(6);
    ASSERT_EQ(T::ruvGetLoadPoint(1, dead.data(), live.data()), kTransLoadOk);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 1);
    ruvLoadRecord* after = nullptr;
    EXPECT_EQ(ruvGetLod(&after), n);
    EXPECT_EQ(after, before);  // a pointer held across the take-down stays good
    EXPECT_EQ(before[0].kind, 1.0);
    EXPECT_EQ(before[0].p[0], 9.0);
}

TEST_F(MemberLoadsAndTakeDown, WallLoadAsTheCheckReadsItIsTheLoadTheTakeDownCarries) {
    // Member loads of wall a-e by hand (kN).
    const struct {
        int standard;
        double dead, live;
    } byHand[] = {{0, 89.5, 9.5}, {1, 27.0, 0.0}};
    for (const auto& h : byHand) {
        ASSERT_EQ(ruvRedlyr(h.standard + 1), kRuvOk);
        const auto loads = WallMemberLoads(0, 3.0);
        EXPECT_NEAR(loads[0], h.dead, 1e-9) << h.standard;
        EXPECT_NEAR(loads[1], h.live, 1e-9) << h.standard;
    }

    // The storeys repeat one plan: each wall below carries, besides its own
    // loads, all that the wall above it carries down.
    std::vector<double> aboveDead(6, 0.0), aboveLive(6, 0.0);
    for (int storey = 3; storey >= 1; --storey) {
        SCOPED_TRACE("storey " + std::to_string(storey));
        const goxModelFloor* floor = goxProjectInfo::FloorAt(storey - 1);
        ASSERT_NE(floor, nullptr);
        const int nW = floor->NumWallSeg();
        ASSERT_EQ(nW, 6);
        const WallTop top = ReadWallTop(storey, nW);
        std::vector<float> d1(6), l1(6), d2(6), l2(6), w1(6), w3(6);
        ASSERT_EQ(T::ruvGetLoadWall(storey, d1.data(), l1.data(), d2.data(), l2.data()), kTransLoadOk);
        ASSERT_EQ(T::ruvGetLoadWallWa(storey, w1.data(), nullptr, w3.data(), nullptr), kTransLoadOk);
        // The check selects the storey's standard storey before it reads the table.
        ASSERT_EQ(ruvRedlyr(floor->StdFlrNo() + 1), kRuvOk);
        double slabDead = 0.0;
        for (int s = 0; s < nW; ++s) {
            const double Lw = floor->WallSegAt(s)->Length() / 1000.0;
            const auto member = WallMemberLoads(s, Lw);
            const double dead = RecordsForce(top.dc, top.df, top.dead, s, Lw) + member[0];
            const double live = RecordsForce(top.lc, top.lf, top.live, s, Lw) + member[1];
            const size_t k = static_cast<size_t>(s);
            EXPECT_NEAR(dead + aboveDead[k], d1[k] + d2[k] - w1[k] - w3[k], kTol) << "wall " << s;
            EXPECT_NEAR(live + aboveLive[k], l1[k] + l2[k], kTol) << "wall " << s;
            aboveDead[k] = double(d1[k]) + double(d2[k]);
            aboveLive[k] = double(l1[k]) + double(l2[k]);
            slabDead += RecordsForce(top.dc, top.df, top.dead, s, Lw);
        }
        // The walls' records hold the slab that the beam does not: 48 m2 x 5
        // less the beam's two trapezoids of 3.75 m2.
        EXPECT_NEAR(slabDead, (24.0 - 7.5) * 5.0, kTol);
    }
}

TEST_F(MemberLoadsAndTakeDown, BeamEndReactionIsWhatTheBeamCarries) {
    // Slab on the beam: two trapezoids of 3.75 m2 (the long sides of 3 m x
    // 4 m panels), 37.5 kN dead and 15 kN live, half at each end; its own
    // weight 0.25 x 0.5 x 25 x 4 = 12.5 kN, 6.25 at each end. Storeys 1 and
    // 2 add 2 kN/m over 4 m; storey 3 a point load of 10 kN 1 m from e
    // (7.5 kN at e, 2.5 at f).
    const struct {
        int storey;
        double deadE, deadF;
    } cases[] = {{1, 29.0, 29.0}, {2, 29.0, 29.0}, {3, 32.5, 27.5}};
    for (const auto& c : cases) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(c.storey - 1);
        ASSERT_NE(floor, nullptr);
        const goxBeamSeg* beam = floor->BeamSegMainAt(0);
        ASSERT_NE(beam, nullptr);
        const int e = beam->Joint1()->Index(), f = beam->Joint2()->Index();
        const size_t nJ = static_cast<size_t>(floor->NumJointMain());
        std::vector<float> dead(nJ), live(nJ), topDead(nJ), topLive(nJ);
        ASSERT_EQ(T::ruvGetLoadPoint(c.storey, dead.data(), live.data()), kTransLoadOk);
        ASSERT_EQ(T::ruvGetLoadPointTop(c.storey, topDead.data(), topLive.data()), kTransLoadOk);
        const size_t ke = static_cast<size_t>(e), kf = static_cast<size_t>(f);
        EXPECT_NEAR(dead[ke] - topDead[ke], c.deadE, kTol) << c.storey;
        EXPECT_NEAR(dead[kf] - topDead[kf], c.deadF, kTol) << c.storey;
        EXPECT_NEAR(live[ke] - topLive[ke], 7.5, kTol) << c.storey;
        EXPECT_NEAR(live[kf] - topLive[kf], 7.5, kTol) << c.storey;
    }
}

}  // namespace
