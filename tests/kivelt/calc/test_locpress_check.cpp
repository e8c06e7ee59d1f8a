// Local compression under beam ends: the points of a storey found from the
// beam ends on masonry walls, their loads from the host's take-down, and the
// bearing check after GB 50003-2011 5.2 for each pad kind. One beam end is
// checked against a hand calculation; the arrangements of walls at a joint
// (one wall, a straight pair, a corner, three walls and more) against the
// influence areas and the caps on gamma; points that cannot be checked are
// never reported as passing; a changed pad survives recalculation in place.
#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtPM2QTWall.h>
#include <ruvSPara/standin.h>
#include <ruvTransLoad.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;
using MemberLoad = GoxData::MemberLoadData;

constexpr double kPi = std::numbers::pi;

class LocPress : public ProjectHost {
protected:
    void TearDown() override {
        qtGlobalData::SetTestFlag(1, 1);
        ProjectHost::TearDown();
    }

    // A builder model as the host project with its parameter store, converted.
    void InstallAndConvert(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenStore());
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), goxProjectInfo::NumFloor());
    }

    // The host model in hand opened with the store holding its parameters,
    // the project's settings read.
    void OpenStore() {
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    static std::vector<qtLocPress>& Points(int i) { return *Floor(i).GetLocPressVector(); }

    // Two 3 m x 6 m rooms side by side on a beam, 240 mm fired-brick walls
    // of M5 mortar and MU10 bricks round them, storeys of 3000 mm:
    //
    //   D(0,6000) ----- F(3000,6000) ----- C(6000,6000)
    //      |                | beam 250 x 500    |
    //   A(0,0) -------- E(3000,0) -------- B(6000,0)
    //
    // Rooms 4.0 dead and 2.0 live kN/m2. The beam ends at E and F, each on a
    // straight pair of walls. Optional line loads on walls AE and EB; the
    // model as edited later: a column at E, or no beam.
    void InstallHand(int storeys = 1, int wallLoadCase = 0, double wallLoad = 0.0, bool columnAtE = false,
                     bool beam = true) {
        GoxData::ModelBuilder b(L"hand");
        const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
        const int C = b.Joint(6000, 6000), F = b.Joint(3000, 6000), D = b.Joint(0, 6000);
        for (auto [j1, j2] : std::initializer_list<std::pair<int, int>>{{A, E}, {E, B}, {B, C}, {C, F}, {F, D}, {D, A}})
            b.Wall(j1, j2, 240).Masonry(5, 10);
        if (beam)
            b.Beam(E, F, 250, 500);
        else
            b.Grid(E, F);  // the rooms' edge, without a beam
        if (columnAtE)
            b.Column(E, 240, 240);
        b.Room({A, E, F, D}, 4.0, 2.0);
        b.Room({E, B, C, F}, 4.0, 2.0);
        if (wallLoadCase != 0) {
            b.MemberLoad(MemberLoad::kWall, 0, wallLoadCase, 1, wallLoad);
            b.MemberLoad(MemberLoad::kWall, 1, wallLoadCase, 1, wallLoad);
        }
        b.Storeys(storeys, 0, 3000);
        b.Param(804, 20.0);
        InstallAndConvert(b);
    }

    // The pad of point k of storey s, as the pad input sets it, then the
    // storey recalculated in place.
    static void SetPad(int s, int k, int type, double ab, double bb, double t) {
        qtLocPress pad = Points(s)[static_cast<size_t>(k)];
        pad.SetBlockData(type, ab, bb, t);
        ASSERT_EQ(Floor(s).SetLocPressBlock(pad), 1);
        Floor(s).CalcLocPress(0);
    }
};

void ExpectFinite(const qtLocPress& p) {
    for (double v : {p.m_dN, p.m_dR, p.m_dN0, p.m_dNl, p.m_dAl, p.m_dA0, p.m_dEffLen, p.m_dBeamB, p.m_dBeamH, p.m_dH0,
                     p.m_dSigma0, p.m_dF, p.m_dPsi, p.m_dGamma, p.m_dGamma1, p.m_dEta, p.m_dPhi})
        EXPECT_TRUE(std::isfinite(v)) << "joint " << p.GetJoint();
}

// ---------------------------------------------------------------- hand calculation

// By hand, the beam end at E on the top storey (nothing above it):
//  f   = 1.50 MPa (MU10, M5, fired brick, GB 50003-2011 Table 3.2.1-1).
//  Nl  : each room hands the beam its trapezoid, (6 + 3) / 2 x 1.5 = 6.75
//        m2, half of it at each end: 2 x 6.75 x 4.0 / 2 = 27 kN, and half
//        the beam's own weight, 0.25 x 0.5 x 25 x 6 / 2 = 9.375 kN: D =
//        36.375 kN, L = 13.5 kN; Nl = max(1.2 x 36.375 + 1.4 x 13.5, 1.35 x
//        36.375 + 0.98 x 13.5) = max(62.55, 62.33625) = 62.55 kN.
//  a0  = 10 sqrt(500 / 1.5) = 182.574 mm (below the wall thickness 240).
//  Al  = 250 x 182.574 = 45643.55 mm2.
//  A0  = 240^2 + 240^2 + 240 x 250 = 175200 mm2 (a straight wall).
//  gamma = 1 + 0.35 sqrt(175200 / 45643.55 - 1) = 1.58967 (cap 2.0).
//  psi = 1.5 - 0.5 x 3.8384 < 0: 0, so N = Nl = 62.55 kN.
//  sigma0: the section under the bearing is the wall from corner A to
//        corner B (the walls meeting at E, each to its next junction), 240
//        x 6000 mm2; each of its walls takes the triangle of its room, 3 x
//        1.5 / 2 = 2.25 m2: 18 kN dead, 9 kN live in all, max(1.2 x 18 +
//        1.4 x 9, 1.35 x 18 + 0.98 x 9) = 34.2 kN on 1.44e6 mm2: 2.375e-5
//        kN/mm2 (0.02375 MPa).
//  eta = 0.7 (a beam), R = 0.7 x 1.58967 x 1.5 x 45643.55 / 1000 = 76.186 kN.
constexpr double kF = 1.5;
constexpr double kNl = 62.55;
constexpr double kA0Hand = 175200.0;
constexpr double kSigmaHand = 17.1 / 720000.0;

TEST_F(LocPress, BeamEndOnAStraightWallAgreesWithTheHandCalculation) {
    InstallHand();
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);  // the beam's two ends, E and F
    const qtLocPress& p = Points(0)[0];
    EXPECT_EQ(p.GetJoint(), 1);  // E
    EXPECT_EQ(p.GetBeam(), 0);
    EXPECT_EQ(p.GetWallNum(), 2);
    EXPECT_EQ(p.GetID(), 0);
    EXPECT_EQ(p.GetFloorID(), Floor(0).GetID());
    EXPECT_EQ(p.GetType(), qtLocPress::kPadNone);
    EXPECT_EQ(Points(0)[1].GetJoint(), 4);  // F
    EXPECT_EQ(Points(0)[1].GetID(), 1);

    EXPECT_NEAR(p.m_dF, kF, 1e-6);
    EXPECT_DOUBLE_EQ(p.m_dBeamB, 250.0);
    EXPECT_DOUBLE_EQ(p.m_dBeamH, 500.0);
    EXPECT_NEAR(p.m_dNl, kNl, 1e-4);
    EXPECT_NEAR(p.m_dEffLen, 182.57419, 1e-4);
    EXPECT_NEAR(p.m_dAl, 45643.546, 1e-2);
    EXPECT_NEAR(p.m_dA0, kA0Hand, 1e-9);
    EXPECT_NEAR(p.m_dGamma, 1.589668, 1e-6);
    EXPECT_DOUBLE_EQ(p.m_dEta, 0.7);
    EXPECT_DOUBLE_EQ(p.m_dPsi, 0.0);
    EXPECT_DOUBLE_EQ(p.m_dPhi, 1.0);
    EXPECT_NEAR(p.m_dSigma0, kSigmaHand, 1e-11);
    EXPECT_NEAR(p.m_dN0, kSigmaHand * 45643.546, 1e-6);
    EXPECT_NEAR(p.m_dN, kNl, 1e-4);
    EXPECT_NEAR(p.m_dR, 76.18601, 1e-4);
    EXPECT_TRUE(p.IsChecked());
    EXPECT_TRUE(p.IsPassed());
}

// The walls' loads: a line load on walls AE and EB of the host's member
// loads counts in its own load case; on the first storey each wall carries
// the wall above it too (its loads and its weight, 0.24 x 3 x 3 x 20 =
// 43.2 kN, handed down along the wall), and the section at E takes the
// point load arriving at E from above once (the beam end of the storey
// above), and a share of what arrives at A and B (nothing: the walls above
// stand on the walls below along their length). The section is the wall
// from corner A to corner B, 240 x 6000 = 1.44e6 mm2.
TEST_F(LocPress, WallStressTakesMemberLoadsByCaseAndTheLoadFromAbove) {
    struct Case {
        const char* name;
        int loadCase;  // of 3 kN/m on walls AE and EB
        double dead, live;  // kN on each wall of the storey's own
    };
    const Case cases[] = {
        {"no member load", 0, 9.0, 4.5},
        {"dead member load", 1, 9.0 + 9.0, 4.5},
        {"live member load", 2, 9.0, 4.5 + 9.0},
    };
    auto combine = [](double d, double l) { return std::max(1.2 * d + 1.4 * l, 1.35 * d + 0.98 * l); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        InstallHand(2, c.loadCase, 3.0);
        for (int s = 0; s < 2; ++s)
            Floor(s).CalcLocPress(1);
        // Top storey: the storey's own loads only, on both walls.
        ASSERT_EQ(Points(1).size(), 2u);
        EXPECT_NEAR(Points(1)[0].m_dSigma0, combine(2.0 * c.dead, 2.0 * c.live) / 1.44e6, 1e-11);
        EXPECT_NEAR(Points(1)[0].m_dSigma0, combine(c.dead, c.live) / 720000.0, 1e-11);
        EXPECT_NEAR(Points(1)[0].m_dNl, kNl, 1e-4);  // wall loads are not the beam's
        // First storey: each wall its own loads and the wall above (its
        // loads and 43.2 kN of weight); the beam end of the storey above
        // at E (27 + 9.375 dead, 13.5 live) once; nothing at A and B. For
        // no member load: 2 x (9 + 9 + 43.2) + 36.375 = 158.775 kN dead,
        // 2 x (4.5 + 4.5) + 13.5 = 31.5 kN live, max(1.2 x 158.775 + 1.4
        // x 31.5, 1.35 x 158.775 + 0.98 x 31.5) = 245.216 kN on 1.44e6
        // mm2: 0.17029 MPa.
        std::vector<float> topDead(6), topLive(6);
        ASSERT_EQ(StructModelTransLoad::GetLoadPointTop(1, topDead.data(), topLive.data(), 6), kTransLoadOk);
        EXPECT_NEAR(topDead[1], 36.375, 1e-4);
        EXPECT_NEAR(topLive[1], 13.5, 1e-4);
        EXPECT_EQ(topDead[0] + topLive[0] + topDead[2] + topLive[2], 0.0f);  // A and B
        ASSERT_EQ(Points(0).size(), 2u);
        EXPECT_NEAR(Points(0)[0].m_dSigma0,
                    combine(2.0 * (2.0 * c.dead + 43.2) + 36.375, 2.0 * (2.0 * c.live) + 13.5) / 1.44e6, 1e-9);
        if (c.loadCase == 0) {
            EXPECT_NEAR(Points(0)[0].m_dSigma0 * 1000.0, 0.17029, 1e-5);
        }
        EXPECT_NEAR(Points(0)[0].m_dNl, kNl, 1e-4);
    }
}

// ---------------------------------------------------------------- pad kinds

// The beam end at E with each pad, against GB 50003-2011 5.2.5 and 5.2.6 by
// hand with the inputs above (f, Nl, sigma0).
TEST_F(LocPress, EachPadKindAgainstItsClause) {
    InstallHand();
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    const double f = kF, sigma0 = kSigmaHand;

    // Rigid pad (types 1 and 3): bb 600 along the wall, ab 370 capped at the
    // wall thickness 240, tb 180. Ab = 144000; A0 = 2 x 240^2 + 240 x 600 =
    // 259200; gamma = 1 + 0.35 sqrt(0.8) = 1.31305, gamma1 = 0.8 gamma =
    // 1.05044; sigma0 / f = 0.01583: delta1 = 5.4 + 0.3 x 0.01583 / 0.2 =
    // 5.42375, a0 = 5.42375 sqrt(500 / 1.5) = 99.024; N0 = sigma0 Ab = 3.42;
    // e = (120 - 0.4 a0) Nl / (N0 + Nl) = 80.391 x 62.55 / 65.97 = 76.222,
    // phi = 1 / (1 + 12 (e / 240)^2) = 0.45241; R = phi gamma1 f Ab =
    // 102.65 kN, N = 65.97 kN.
    for (int type : {qtLocPress::kPadBlock, qtLocPress::kPadBlockAlt}) {
        SCOPED_TRACE(type);
        qtLocPress pad = Points(0)[0];
        pad.SetBlockData(qtLocPress::kPadBlock, 370, 600, 180);
        pad.SetType(type);  // type 3 only comes from a file
        ASSERT_EQ(Floor(0).SetLocPressBlock(pad), 1);
        Floor(0).CalcLocPress(0);
        const qtLocPress& p = Points(0)[0];
        ASSERT_EQ(p.GetType(), type);
        const double Ab = 600.0 * 240.0, A0 = 2 * 240.0 * 240.0 + 240.0 * 600.0;
        const double gamma = 1.0 + 0.35 * std::sqrt(A0 / Ab - 1.0);
        const double delta1 = 5.4 + 0.3 * (sigma0 * 1000.0 / f) / 0.2;
        const double a0 = delta1 * std::sqrt(500.0 / f);
        const double N0 = sigma0 * Ab;
        const double e = (120.0 - 0.4 * a0) * kNl / (N0 + kNl + 0.001);
        const double phi = 1.0 / (1.0 + 12.0 * e * e / (240.0 * 240.0));
        EXPECT_DOUBLE_EQ(p.GetPadA(), 240.0);  // capped, and stays so
        EXPECT_DOUBLE_EQ(p.GetPadB(), 600.0);
        EXPECT_DOUBLE_EQ(p.m_dAl, Ab);
        EXPECT_DOUBLE_EQ(p.m_dA0, A0);
        EXPECT_NEAR(p.m_dGamma, 1.3130495, 1e-6);
        EXPECT_NEAR(p.m_dGamma, gamma, 1e-12);
        EXPECT_NEAR(p.m_dGamma1, 0.8 * gamma, 1e-12);
        EXPECT_NEAR(p.m_dEffLen, a0, 1e-6);
        EXPECT_NEAR(p.m_dEffLen, 99.02367, 1e-4);
        EXPECT_NEAR(p.m_dN0, 3.42, 1e-6);
        EXPECT_NEAR(p.m_dPhi, phi, 1e-9);
        EXPECT_NEAR(p.m_dPhi, 0.452414, 1e-5);
        EXPECT_DOUBLE_EQ(p.m_dPsi, 1.0);
        EXPECT_NEAR(p.m_dN, 65.97, 1e-4);
        EXPECT_NEAR(p.m_dR, phi * 0.8 * gamma * f * Ab / 1000.0, 1e-6);
        EXPECT_NEAR(p.m_dR, 102.6504, 1e-3);
        EXPECT_TRUE(p.IsPassed());
    }

    // Pad beam (type 2): bb 240, hb 180. E = 1600 f = 2400 MPa (GB
    // 50003-2011 Table 3.2.5-1); h0 = 2 (25500 / 2400 x 180^3 / 12)^(1/3) =
    // 345.5 mm; Al = bb h0; N0 = pi bb h0 sigma0 / 2; R = 2.4 x 0.8 f bb h0.
    SetPad(0, 0, qtLocPress::kPadBeam, 0, 240, 180);
    const qtLocPress& p = Points(0)[0];
    ASSERT_EQ(p.GetType(), qtLocPress::kPadBeam);
    const double h0 = 2.0 * std::cbrt(25500.0 / 2400.0 * 180.0 * 180.0 * 180.0 / 12.0);
    EXPECT_NEAR(p.m_dH0, h0, 1e-3 * h0);
    EXPECT_NEAR(p.m_dH0, 345.5, 0.5);
    EXPECT_NEAR(p.m_dAl, 240.0 * p.m_dH0, 1e-9);
    EXPECT_NEAR(p.m_dN0, kPi * p.m_dAl * sigma0 / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.m_dPsi, 1.0);
    EXPECT_DOUBLE_EQ(p.m_dPhi, 1.0);
    EXPECT_DOUBLE_EQ(p.m_dGamma, 1.0);
    EXPECT_NEAR(p.m_dN, p.m_dN0 + kNl, 1e-4);
    EXPECT_NEAR(p.m_dR, 1.92 * f * p.m_dAl / 1000.0, 1e-6);
    EXPECT_NEAR(p.m_dR, 238.8, 0.5);
    EXPECT_TRUE(p.IsPassed());

    // Back to no pad: the hand values again, the other point untouched.
    const qtLocPress other = Points(0)[1];
    SetPad(0, 0, qtLocPress::kPadNone, 0, 0, 0);
    EXPECT_NEAR(Points(0)[0].m_dR, 76.18601, 1e-4);
    EXPECT_DOUBLE_EQ(Points(0)[1].m_dR, other.m_dR);
    EXPECT_EQ(Points(0)[1].GetType(), qtLocPress::kPadNone);
}

// A pad beam runs along the wall it bears on, so its width bb lies across
// the wall's thickness (GB 50003-2011 5.2.6): a pad beam typed 1000 mm wide
// on the 240 mm wall at E bears as one 240 mm wide, R = 2.4 x 0.8 f bb h0 =
// 1.92 x 1.5 x 240 x 345.5 / 1000 = 238.8 kN, not 995 kN.
TEST_F(LocPress, PadBeamWiderThanTheWallBearsOnTheWallThickness) {
    InstallHand();
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    SetPad(0, 0, qtLocPress::kPadBeam, 0, 240, 180);
    const double R240 = Points(0)[0].m_dR;
    EXPECT_NEAR(R240, 238.8, 0.5);
    SetPad(0, 0, qtLocPress::kPadBeam, 0, 1000, 180);
    EXPECT_DOUBLE_EQ(Points(0)[0].GetPadB(), 240.0);
    EXPECT_DOUBLE_EQ(Points(0)[0].m_dR, R240);
    EXPECT_NEAR(Points(0)[0].m_dAl, 240.0 * Points(0)[0].m_dH0, 1e-9);
}

// The largest pad sizes at E, where the beam bears on the straight pair AE,
// EB (240 mm thick, 3000 mm long each, 3000 mm high): a rigid pad goes
// 240 mm into the wall (ab) and along it at most the 6000 mm of the pair
// (bb); a pad beam is at most 240 mm wide (bb) and 6000 mm long (ab); tb is
// within the 3000 mm wall height.
TEST_F(LocPress, PadLimitsAreThoseOfTheWallsAtTheJoint) {
    InstallHand();
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    const qtLocPress& e = Points(0)[0];
    using Q = qtLocPress;
    struct Case {
        int type;
        Q::PadLimit ab, bb, tb;
    };
    const Case cases[] = {
        {Q::kPadBlock, {240, Q::kLimitThickness}, {6000, Q::kLimitLength}, {3000, Q::kLimitHeight}},
        {Q::kPadBlockAlt, {240, Q::kLimitThickness}, {6000, Q::kLimitLength}, {3000, Q::kLimitHeight}},
        {Q::kPadBeam, {6000, Q::kLimitLength}, {240, Q::kLimitThickness}, {3000, Q::kLimitHeight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Q::PadLimits limits;
        ASSERT_TRUE(Q::GetPadLimits(Floor(0).GetGoxModelFloor(), e.GetJoint(), e.GetBeam(), c.type, limits));
        EXPECT_DOUBLE_EQ(limits.ab.max, c.ab.max);
        EXPECT_EQ(limits.ab.by, c.ab.by);
        EXPECT_DOUBLE_EQ(limits.bb.max, c.bb.max);
        EXPECT_EQ(limits.bb.by, c.bb.by);
        EXPECT_DOUBLE_EQ(limits.tb.max, c.tb.max);
        EXPECT_EQ(limits.tb.by, c.tb.by);
    }
    Q::PadLimits none;
    EXPECT_FALSE(Q::GetPadLimits(Floor(0).GetGoxModelFloor(), e.GetJoint(), -1, Q::kPadBlock, none));
    EXPECT_FALSE(Q::GetPadLimits(nullptr, e.GetJoint(), e.GetBeam(), Q::kPadBlock, none));
}

// The pads the user typed go through a new conversion and calculation by
// their joints with the same check; after the host model changed, a pad
// whose joint has no point any more is said once in the command window.
TEST_F(LocPress, TypedPadsGoThroughANewCalculationByTheirJoints) {
    InstallHand();
    Global().CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    SetPad(0, 0, qtLocPress::kPadBlock, 240, 600, 180);  // E
    SetPad(0, 1, qtLocPress::kPadBeam, 0, 240, 180);     // F
    const std::vector<qtLocPress> typed = Points(0);
    ASSERT_NEAR(typed[0].m_dR, 102.65, 0.01);  // as by hand above

    // A new conversion and calculation of the same model.
    Global().CoverDataFromGox();
    EXPECT_TRUE(Points(0).empty());
    Global().CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Points(0)[i].GetJoint(), typed[i].GetJoint());
        EXPECT_EQ(Points(0)[i].GetType(), typed[i].GetType());
        EXPECT_DOUBLE_EQ(Points(0)[i].GetPadA(), typed[i].GetPadA());
        EXPECT_DOUBLE_EQ(Points(0)[i].GetPadB(), typed[i].GetPadB());
        EXPECT_DOUBLE_EQ(Points(0)[i].GetPadT(), typed[i].GetPadT());
        EXPECT_DOUBLE_EQ(Points(0)[i].m_dR, typed[i].m_dR);
    }
    EXPECT_TRUE(console.Prints().empty());
    EXPECT_TRUE(Global().GetKeptPads().empty());

    // A column set on E: its point goes, F keeps its pad beam.
    InstallHand(1, 0, 0.0, true);
    Global().CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 1u);
    EXPECT_EQ(Points(0)[0].GetJoint(), typed[1].GetJoint());
    EXPECT_EQ(Points(0)[0].GetType(), qtLocPress::kPadBeam);
    EXPECT_DOUBLE_EQ(Points(0)[0].m_dR, typed[1].m_dR);
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{L"第1层节点编号2的砼刚性垫块已无对应的局压节点，未予保留。"});
    Global().CalcLocPress(1);  // said once
    EXPECT_EQ(console.Prints().size(), 1u);

    // The beam taken out: no point at all.
    console.Clear();
    InstallHand(1, 0, 0.0, true, false);
    Global().CalcLocPress(1);
    EXPECT_TRUE(Points(0).empty());
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{L"第1层节点编号5的垫梁(或圈梁)已无对应的局压节点，未予保留。"});
}

// delta1 of a rigid pad follows sigma0 / f up to 7.8 from 0.8 on; a heavy
// wall load (300 kN/m dead on both walls) gives sigma0 / f = 1.14.
TEST_F(LocPress, RigidPadUnderAHighWallStressTakesTheLastDelta1) {
    InstallHand(1, 1, 300.0);
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    SetPad(0, 0, qtLocPress::kPadBlock, 240, 600, 180);
    const qtLocPress& p = Points(0)[0];
    // max(1.2 x 909 + 1.4 x 4.5, 1.35 x 909 + 0.98 x 4.5) / 720000 kN/mm2
    EXPECT_NEAR(p.m_dSigma0, 1231.56 / 720000.0, 1e-9);  // the take-down hands floats
    EXPECT_GT(p.m_dSigma0 * 1000.0 / kF, 0.8);
    EXPECT_NEAR(p.m_dEffLen, 7.8 * std::sqrt(500.0 / kF), 1e-6);
}

// ---------------------------------------------------------------- arrangements of walls

// One beam end at joint O = (0, 0) on the walls listed (directions leaving
// O, in the host's order), with A0 after GB 50003-2011 5.2.3 and gamma
// capped by the arrangement: the end of a wall 1.25, a straight wall and
// three or more walls 2.0 (hollow blocks 1.5), a corner 1.5.
TEST_F(LocPress, InfluenceAreaAndGammaCapByTheWallsAtTheJoint) {
    enum Formula { kWallEnd, kStraight, kCornerFirstAcross, kCornerFirstAlong, kThree };
    struct WallAt {
        double degrees;
        double t;
    };
    struct Case {
        const char* name;
        std::vector<WallAt> walls;
        int material;
        double beamDegrees, b;
        double a0Cap, bCap;  // expected caps of a0 and b (0: none)
        Formula formula;
        double gammaCap;
    };
    const Case cases[] = {
        {"end of a wall, beam across", {{0, 240}}, 1, 90, 120, 240, 0, kWallEnd, 1.25},
        {"end of a wall, beam along it", {{0, 240}}, 1, 180, 300, 0, 240, kWallEnd, 1.25},
        {"straight pair", {{180, 240}, {0, 240}}, 1, 90, 120, 240, 0, kStraight, 2.0},
        {"straight pair of hollow blocks", {{180, 240}, {0, 240}}, 3, 90, 120, 240, 0, kStraight, 1.5},
        {"corner, first wall across", {{180, 370}, {-90, 240}}, 1, 90, 120, 370, 0, kCornerFirstAcross, 1.5},
        {"corner, first wall along", {{-90, 240}, {180, 370}}, 1, 90, 120, 370, 0, kCornerFirstAlong, 1.5},
        // Angles are taken between the directions leaving the joint: a corner
        // turned by 45 degrees stays a corner.
        {"corner turned by 45 degrees", {{45, 240}, {-45, 240}}, 1, 180, 120, 0, 0, kCornerFirstAcross, 1.5},
        {"three walls", {{180, 240}, {0, 240}, {-90, 240}}, 1, 90, 120, 240, 0, kThree, 2.0},
        {"three walls of hollow blocks", {{180, 240}, {0, 240}, {-90, 240}}, 3, 90, 120, 240, 0, kThree, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"joint");
        const int O = b.Joint(0, 0);
        auto at = [&](double degrees, double r) {
            const double a = degrees * kPi / 180.0;
            return b.Joint(std::round(r * std::cos(a)), std::round(r * std::sin(a)));
        };
        for (const WallAt& w : c.walls)
            b.Wall(O, at(w.degrees, 3000), w.t).Material(c.material).Masonry(5, 10);
        b.Beam(O, at(c.beamDegrees, 4000), c.b, 200);
        b.Storeys(1, 0, 3000);
        InstallAndConvert(b);
        Floor(0).CalcLocPress(1);
        ASSERT_EQ(Points(0).size(), 1u);
        const qtLocPress& p = Points(0)[0];
        EXPECT_EQ(p.GetJoint(), O);
        EXPECT_EQ(p.GetWallNum(), static_cast<int>(c.walls.size()));

        // a0 = 10 sqrt(h / f) and b, each at most the thickness of a wall
        // across (along) the beam.
        ASSERT_GT(p.m_dF, 0.0);
        double a0 = 10.0 * std::sqrt(200.0 / p.m_dF);
        if (c.a0Cap > 0.0)
            a0 = std::min(a0, c.a0Cap);
        const double W = c.bCap > 0.0 ? std::min(c.b, c.bCap) : c.b;
        EXPECT_NEAR(p.m_dEffLen, a0, 1e-9 * a0);
        EXPECT_DOUBLE_EQ(p.m_dBeamB, W);
        const double Al = W * a0;
        EXPECT_NEAR(p.m_dAl, Al, 1e-9 * Al);

        const double t1 = c.walls[0].t;
        const double t2 = c.walls.size() > 1 ? c.walls[1].t : 0.0;
        const double t3 = c.walls.size() > 2 ? c.walls[2].t : 0.0;
        double A0 = 0.0;
        switch (c.formula) {
        case kWallEnd:
            A0 = t1 * (W + t1);
            break;
        case kStraight:
            A0 = t1 * t1 + t2 * t2 + (t1 + t2) / 2.0 * W;
            break;
        case kCornerFirstAcross:
            A0 = (t1 + W - t2) * t1 + (t2 + a0) * t2;
            break;
        case kCornerFirstAlong:
            A0 = (t2 + W - t1) * t2 + (t1 + a0) * t1;
            break;
        case kThree:
            A0 = (W / 2 + t1) * t1 + (W / 2 + t3) * t3 + (t2 + a0 - (t1 + t3) / 2) * t2;
            break;
        }
        EXPECT_NEAR(p.m_dA0, A0, 1e-9 * A0);
        const double g = 1.0 + 0.35 * std::sqrt(A0 / Al - 1.0);
        EXPECT_GT(g, c.gammaCap);  // every case reaches its cap
        EXPECT_DOUBLE_EQ(p.m_dGamma, c.gammaCap);
        EXPECT_NEAR(p.m_dR, 0.7 * c.gammaCap * p.m_dF * Al / 1000.0, 1e-9 * p.m_dR);
        EXPECT_TRUE(p.IsChecked());
    }
}

// Seven walls at one joint, three of them oblique: the working lists grow
// with the walls; A0 of the first three walls.
TEST_F(LocPress, AJointOfSevenWallsIsChecked) {
    GoxData::ModelBuilder b(L"star");
    const int O = b.Joint(0, 0);
    for (double degrees : {0.0, 30.0, 60.0, 135.0, 180.0, 225.0, 270.0}) {
        const double a = degrees * kPi / 180.0;
        b.Wall(O, b.Joint(std::round(3000 * std::cos(a)), std::round(3000 * std::sin(a))), 240).Masonry(5, 10);
    }
    b.Beam(O, b.Joint(0, 4000), 250, 500);
    b.Storeys(1, 0, 3000);
    InstallAndConvert(b);
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 1u);
    const qtLocPress& p = Points(0)[0];
    EXPECT_EQ(p.GetWallNum(), 7);
    ExpectFinite(p);
    EXPECT_TRUE(p.IsChecked());
    EXPECT_GE(p.m_dGamma, 1.0);
    EXPECT_LE(p.m_dGamma, 2.0);
    const double W = p.m_dBeamB, a0 = p.m_dEffLen;
    EXPECT_NEAR(p.m_dA0, (W / 2 + 240) * 240 * 2 + std::max(0.0, a0 * 240), 1e-6);
}

// ---------------------------------------------------------------- which joints are points

TEST_F(LocPress, AJointIsAPointForOneBeamEndingOnMasonryWallsWithoutColumn) {
    enum Variant { kPlain, kColumn, kTwoBeams, kAlongThenAcross, kAcrossThenAlong, kConcreteWall };
    struct Case {
        const char* name;
        Variant variant;
        size_t points;
    };
    const Case cases[] = {
        {"one beam end on a straight wall", kPlain, 1},
        {"a column on the joint", kColumn, 0},
        {"two beams end on the wall", kTwoBeams, 0},
        {"a beam along the wall listed first", kAlongThenAcross, 1},
        {"a beam along the wall listed second", kAcrossThenAlong, 1},
        {"a concrete wall at the joint", kConcreteWall, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"search");
        const int A = b.Joint(-3000, 0), O = b.Joint(0, 0), B = b.Joint(3000, 0);
        b.Wall(A, O, 240).Masonry(5, 10);
        if (c.variant == kConcreteWall)
            b.Wall(O, B, 240).Concrete(30);
        else
            b.Wall(O, B, 240).Masonry(5, 10);
        int across = -1;
        if (c.variant == kAcrossThenAlong)
            across = b.Beam(O, b.Joint(0, 4000), 250, 500).Index();
        if (c.variant == kAlongThenAcross || c.variant == kAcrossThenAlong)
            b.Beam(O, B, 250, 500);
        if (across < 0)
            across = b.Beam(O, b.Joint(0, 4000), 250, 500).Index();
        if (c.variant == kTwoBeams)
            b.Beam(O, b.Joint(0, -4000), 250, 500);
        if (c.variant == kColumn)
            b.Column(O, 240, 240).Constructional();
        b.Storeys(1, 0, 3000);
        InstallAndConvert(b);
        Floor(0).CalcLocPress(1);
        ASSERT_EQ(Points(0).size(), c.points);
        if (c.points == 1) {
            EXPECT_EQ(Points(0)[0].GetJoint(), O);
            EXPECT_EQ(Points(0)[0].GetBeam(), across);
            EXPECT_TRUE(Points(0)[0].IsChecked());
        }
    }
}

// ---------------------------------------------------------------- points that cannot be checked

// No strength, no bearing area, an unknown pad, a joint that no longer
// holds the beam, a storey without host floor: the point is reported
// unchecked, never passing, and holds no value that is not a number.
TEST_F(LocPress, PointsThatCannotBeCheckedAreUncheckedAndNeverPass) {
    InstallHand();
    qtFloor& f = Floor(0);
    f.CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    ASSERT_TRUE(Points(0)[0].IsPassed());

    auto expectUnchecked = [](const qtLocPress& p) {
        EXPECT_FALSE(p.IsChecked());
        EXPECT_FALSE(p.IsPassed());
        ExpectFinite(p);
        EXPECT_GE(p.m_dGamma, 0.0);
        EXPECT_LE(p.m_dGamma, 2.0);
        CStringArray lines;
        p.OutputDetail(lines, 1);
        ASSERT_GT(lines.GetSize(), 0);
        const std::wstring verdict(lines[lines.GetSize() - 1].GetString());
        EXPECT_NE(verdict.find(L"未能验算"), std::wstring::npos) << verdict;
    };

    // A pad without sizes has no bearing area.
    SetPad(0, 0, qtLocPress::kPadBlock, 0, 0, 0);
    expectUnchecked(Points(0)[0]);
    EXPECT_DOUBLE_EQ(Points(0)[0].m_dGamma, 1.0);
    EXPECT_TRUE(Points(0)[1].IsPassed());

    // An unknown pad type (only a damaged file holds one).
    Points(0)[0].SetType(7);
    f.CalcLocPress(0);
    expectUnchecked(Points(0)[0]);

    // The point's joint no longer carries a beam end: it is not matched and
    // keeps no check.
    Points(0)[0].SetType(qtLocPress::kPadNone);
    Points(0)[0].m_nJoint = 0;  // A
    f.CalcLocPress(0);
    expectUnchecked(Points(0)[0]);
    EXPECT_TRUE(Points(0)[1].IsPassed());

    // Mortar grade 0 is fresh mortar (GB 50003-2011 3.2.4), checked with
    // the zero column of Table 3.2.1-1: MU10 0.67 MPa. (This case once gave
    // M0 no strength and the points no check.)
    for (int i = 0; i < static_cast<int>(f.GetPM2QTWallVector()->size()); ++i)
        f.GetPM2QTWall(i)->SetMMU(0.0, 10.0);
    f.CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    for (const qtLocPress& p : Points(0)) {
        EXPECT_TRUE(p.IsChecked());
        EXPECT_NEAR(p.m_dF, 0.67, 1e-9);
    }
    // A mortar grade below 0 is none: no strength, f = 0.
    for (int i = 0; i < static_cast<int>(f.GetPM2QTWallVector()->size()); ++i)
        f.GetPM2QTWall(i)->SetMMU(-1.0, 10.0);
    f.CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    for (const qtLocPress& p : Points(0)) {
        expectUnchecked(p);
        EXPECT_DOUBLE_EQ(p.m_dF, 0.0);
    }

    // A storey without host floor cannot recheck the points it holds.
    qtFloor bare;
    qtLocPress checked;
    checked.SetCheckResult(1.0, 2.0);
    ASSERT_TRUE(checked.IsPassed());
    bare.GetLocPressVector()->push_back(checked);
    bare.CalcLocPress(0);
    expectUnchecked((*bare.GetLocPressVector())[0]);
}

// A rigid pad longer than the influence area (A0 / Al below 1): gamma = 1.
TEST_F(LocPress, GammaIsOneWhenTheInfluenceAreaIsNotLargerThanTheBearingArea) {
    GoxData::ModelBuilder b(L"long pad");
    const int O = b.Joint(0, 0);
    b.Wall(O, b.Joint(3000, 0), 240).Masonry(5, 10);
    b.Beam(O, b.Joint(-4000, 0), 250, 500);  // along the wall's line
    b.Storeys(1, 0, 3000);
    InstallAndConvert(b);
    Floor(0).CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 1u);
    SetPad(0, 0, qtLocPress::kPadBlock, 1000, 400, 180);
    const qtLocPress& p = Points(0)[0];
    EXPECT_DOUBLE_EQ(p.GetPadB(), 240.0);  // bb capped by the wall along the beam
    EXPECT_DOUBLE_EQ(p.m_dAl, 240.0 * 1000.0);
    EXPECT_DOUBLE_EQ(p.m_dA0, 240.0 * (240.0 + 240.0));
    EXPECT_DOUBLE_EQ(p.m_dGamma, 1.0);
    EXPECT_DOUBLE_EQ(p.m_dGamma1, 1.0);  // 0.8 gamma, not below 1.0
    ExpectFinite(p);
    EXPECT_TRUE(p.IsChecked());
}

// ---------------------------------------------------------------- recalculation in place

// The pad input changes one point; recalculation in place keeps every
// record's pad, matching records to joints even when the list was reordered,
// and gives what a fresh calculation with the same pads gives.
TEST_F(LocPress, RecalculationKeepsPadsAndMatchesRecordsByJoint) {
    InstallHand(2);
    qtFloor& f = Floor(0);
    f.CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    SetPad(0, 1, qtLocPress::kPadBeam, 0, 240, 180);
    const std::vector<qtLocPress> expected = Points(0);
    ASSERT_EQ(expected[1].GetType(), qtLocPress::kPadBeam);
    ASSERT_TRUE(expected[1].IsChecked());

    std::swap(Points(0)[0], Points(0)[1]);
    f.CalcLocPress(0);
    ASSERT_EQ(Points(0).size(), 2u);
    for (const qtLocPress& p : Points(0)) {
        const qtLocPress& e = expected[p.GetJoint() == expected[0].GetJoint() ? 0 : 1];
        SCOPED_TRACE(p.GetJoint());
        EXPECT_EQ(p.GetJoint(), e.GetJoint());
        EXPECT_EQ(p.GetType(), e.GetType());
        EXPECT_DOUBLE_EQ(p.GetPadB(), e.GetPadB());
        EXPECT_DOUBLE_EQ(p.GetPadT(), e.GetPadT());
        EXPECT_DOUBLE_EQ(p.m_dN, e.m_dN);
        EXPECT_DOUBLE_EQ(p.m_dR, e.m_dR);
        EXPECT_DOUBLE_EQ(p.m_dSigma0, e.m_dSigma0);
        EXPECT_TRUE(p.IsChecked());
    }
    // Regenerating gives the pad back to the point of its joint, with the
    // same check; the point without pad stays without.
    f.CalcLocPress(1);
    ASSERT_EQ(Points(0).size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Points(0)[i].GetJoint(), expected[i].GetJoint());
        EXPECT_EQ(Points(0)[i].GetType(), expected[i].GetType());
        EXPECT_DOUBLE_EQ(Points(0)[i].GetPadB(), expected[i].GetPadB());
        EXPECT_DOUBLE_EQ(Points(0)[i].m_dR, expected[i].m_dR);
    }
    // The other storey was not touched.
    EXPECT_TRUE(Points(1).empty());
}

// ---------------------------------------------------------------- an example building

// The brick residence with the tie columns at its beam ends taken out, so
// that its beams bear on the masonry: every storey gets the eight ends of the
// beams on axes B and C as points, and below the roof the four ends of the
// staircases' landing beams as well, each checked with finite values, the
// same with the plain load queries of the take-down as with the ruv twins,
// and again when recalculated in place; the points of each tower are those
// of its joints.
TEST_F(LocPress, ExampleStoreysGetTheirPointsAndChecks) {
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    nlohmann::json model;
    {
        std::ifstream in(std::filesystem::path(source) / "examples" / "brick-residence" / "building.json");
        ASSERT_TRUE(in.good());
        in >> model;
    }
    for (auto& storey : model["standardStoreys"]) {
        std::set<int> beamJoints;
        for (const auto& beam : storey["beams"])
            for (const auto& j : storey["grids"][beam["grid"].get<size_t>()])
                beamJoints.insert(j.get<int>());
        auto& cols = storey["columns"];
        for (auto it = cols.begin(); it != cols.end();)
            it = beamJoints.count((*it)["joint"].get<int>()) ? cols.erase(it) : it + 1;
    }
    {
        std::ofstream out(dir / "building.json");
        out << model.dump(1);
    }
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 1);

    std::vector<std::vector<qtLocPress>> ruvResults;
    for (int s = 0; s < Global().GetFloorNum(); ++s) {
        SCOPED_TRACE("storey " + std::to_string(s + 1));
        Floor(s).CalcLocPress(1);
        ASSERT_EQ(Points(s).size(), s + 1 < Global().GetFloorNum() ? 12u : 8u);
        for (const qtLocPress& p : Points(s)) {
            ExpectFinite(p);
            EXPECT_TRUE(p.IsChecked());
            EXPECT_EQ(p.IsPassed(), qtLocPress::PassRule(p.m_dR, p.m_dN));
            EXPECT_GT(p.m_dNl, 0.0);
            EXPECT_GT(p.m_dSigma0, 0.0);
            EXPECT_GT(p.m_dR, 0.0);
            EXPECT_GE(p.m_dGamma, 1.0);
            EXPECT_LE(p.m_dGamma, 2.0);
        }
        ruvResults.push_back(Points(s));

        // Per tower: the points of the tower's joints, in list order.
        std::vector<qtLocPress*> all;
        for (int t : Floor(s).GetTowerIDs()) {
            std::vector<qtLocPress*> of;
            Floor(s).GetLocPressVecByTowID(t, of);
            for (qtLocPress* p : of)
                EXPECT_EQ(Floor(s).GetNodeByIndex(p->GetJoint())->GetTowerID(), t);
            all.insert(all.end(), of.begin(), of.end());
        }
        EXPECT_EQ(all.size(), Points(s).size());
        std::vector<qtLocPress*> none{nullptr};
        Floor(s).GetLocPressVecByTowID(9999, none);
        EXPECT_TRUE(none.empty());
    }

    auto expectSame = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int s = 0; s < Global().GetFloorNum(); ++s) {
            ASSERT_EQ(Points(s).size(), ruvResults[static_cast<size_t>(s)].size());
            for (size_t k = 0; k < Points(s).size(); ++k) {
                const qtLocPress &a = Points(s)[k], &e = ruvResults[static_cast<size_t>(s)][k];
                EXPECT_EQ(a.GetJoint(), e.GetJoint());
                EXPECT_DOUBLE_EQ(a.m_dN, e.m_dN);
                EXPECT_DOUBLE_EQ(a.m_dR, e.m_dR);
                EXPECT_DOUBLE_EQ(a.m_dSigma0, e.m_dSigma0);
            }
        }
    };
    for (int s = 0; s < Global().GetFloorNum(); ++s)
        Floor(s).CalcLocPress(0);
    expectSame("recalculated in place");
    qtGlobalData::SetTestFlag(1, 0);
    for (int s = 0; s < Global().GetFloorNum(); ++s)
        Floor(s).CalcLocPress(1);
    expectSame("plain load queries");
}

// The examples as they are. The staircases of the brick residence have a
// landing beam below the roof whose ends bear on the cross walls without tie
// columns (four points on each of storeys 1 to 5), the lobby beam of the
// two towers' podium bears on its curved front (one point), and the bottom
// frame has tie columns under every beam end of its brick storeys (none).
// Every point is checked, with finite numbers, and passes: the examples are
// buildings that meet the code.
//
// By hand, a landing beam end of the brick residence (240 x 400 beam on two
// 240 walls in line, nothing at the joint but the beam):
//  Nl : the landing, 2700 x 1500, hands the beam its trapezoid, (2.7 + 1.2)
//       / 2 x 0.75 = 1.4625 m2; the flights, 2700 x 3300, their triangle,
//       2.7 x 1.35 / 2 = 1.8225 m2; half of 3.285 m2 at each end, 7.0 dead
//       and 3.5 live kN/m2: 11.4975 kN dead, L = 5.74875 kN; and half the
//       beam's weight, 0.24 x 0.4 x 25 x 2.7 / 2 = 3.24 kN: D = 14.7375;
//       Nl = max(1.2 D + 1.4 L, 1.35 D + 0.98 L) = max(25.73325, 25.52939)
//       = 25.73325 kN.
//  R  : MU10 bricks (Table 3.2.1-1): f = 1.89 MPa in M10 (storeys 1, 2),
//       1.69 in M7.5 (3, 4), 1.50 in M5 (5); a0 = 10 sqrt(400 / f), Al =
//       240 a0, A0 = 2 x 240^2 + 240 x 240 = 172800 mm2, gamma = 1 + 0.35
//       sqrt(A0 / Al - 1); R = 0.7 gamma f Al: 78.3210, 73.0075, 67.7447 kN.
//       A0 / Al is above 3, so psi = 0 and N = Nl.
// The lobby beam of the two towers (300 x 700 on the two arcs of the curved
// front, which leave the top of the curve in line, M10): a0 = 10 sqrt(700 /
// 1.89) = 192.450 mm, Al = 300 a0 = 57735.0 mm2, A0 = 2 x 240^2 + (240 +
// 240) x 300 / 2 = 187200 mm2, gamma = 1 + 0.35 sqrt(A0 / Al - 1) = 1.52411,
// R = 0.7 gamma 1.89 Al = 116.417 kN. Its end there takes 8.7279 m2 of the
// terrace (6.0 dead, 2.0 live kN/m2: 52.367 and 17.456 kN) and half its own
// weight, 0.3 x 0.7 x 25 x 6.8912 m / 2 = 18.0895 kN: D = 70.4568; Nl =
// max(1.2 D + 1.4 L, 1.35 D + 0.98 L) = max(108.986, 112.223) = 112.223 kN,
// R / N = 1.037 (without the beam's weight N was 87.80, R / N 1.33).
TEST_F(LocPress, ExamplesGetTheirBeamEndsOnWallsCheckedAndPassing) {
    struct Case {
        const char* name;
        std::vector<size_t> points;  // per storey
    };
    const Case cases[] = {{"brick-residence", {4, 4, 4, 4, 4, 0}},
                          {"two-towers", {1, 0, 0, 0}},
                          {"bottom-frame", {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenExample(c.name);
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), static_cast<int>(c.points.size()));
        for (int s = 0; s < Global().GetFloorNum(); ++s) {
            SCOPED_TRACE("storey " + std::to_string(s + 1));
            Floor(s).CalcLocPress(1);
            ASSERT_EQ(Points(s).size(), c.points[static_cast<size_t>(s)]);
            for (const qtLocPress& p : Points(s)) {
                ExpectFinite(p);
                EXPECT_TRUE(p.IsChecked());
                EXPECT_TRUE(p.IsPassed()) << "N " << p.m_dN << " R " << p.m_dR;
                EXPECT_EQ(p.GetType(), qtLocPress::kPadNone);
                EXPECT_GT(p.m_dNl, 0.0);
                EXPECT_GT(p.m_dR, p.m_dN);
                if (std::string(c.name) == "brick-residence") {
                    const double r[] = {78.32096, 78.32096, 73.00747, 73.00747, 67.74469};
                    ASSERT_LT(static_cast<size_t>(s), std::size(r));
                    EXPECT_DOUBLE_EQ(p.m_dBeamB, 240.0);
                    EXPECT_DOUBLE_EQ(p.m_dBeamH, 400.0);
                    EXPECT_EQ(p.GetWallNum(), 2);
                    EXPECT_NEAR(p.m_dA0, 172800.0, 1e-6);
                    EXPECT_NEAR(p.m_dNl, 25.73325, 1e-4);
                    EXPECT_DOUBLE_EQ(p.m_dPsi, 0.0);
                    EXPECT_NEAR(p.m_dN, 25.73325, 1e-4);
                    EXPECT_NEAR(p.m_dR, r[s], 1e-4);
                } else if (std::string(c.name) == "two-towers") {
                    EXPECT_DOUBLE_EQ(p.m_dBeamB, 300.0);
                    EXPECT_DOUBLE_EQ(p.m_dBeamH, 700.0);
                    EXPECT_EQ(p.GetWallNum(), 2);  // the two arcs, leaving the top of the curve in line
                    EXPECT_NEAR(p.m_dA0, 187200.0, 1e-6);
                    EXPECT_NEAR(p.m_dR, 116.41696, 1e-4);
                    EXPECT_NEAR(p.m_dNl, 112.2234, 1e-3);
                    EXPECT_DOUBLE_EQ(p.m_dPsi, 0.0);
                    EXPECT_NEAR(p.m_dN, 112.2234, 1e-3);
                    EXPECT_NEAR(p.m_dR / p.m_dN, 1.037, 1e-3);
                }
            }
        }
    }
}

}  // namespace
