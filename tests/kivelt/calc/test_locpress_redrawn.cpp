// Local compression under a beam end: sigma0 and N0 of GB 50003-2011 5.2.4
// over the bearing's section, the walls meeting at the bearing each from the
// bearing to its next junction, end or opening, by hand on a two-storey
// building; and the same numbers however that building is drawn: walls split
// at one and at two joints anywhere along them (at an opening's side too),
// mirrored about either axis, turned by 90, 180 and 270 degrees, every wall
// drawn from its other end.
#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtLocPress.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

#include "PlanDrawing.h"

namespace {

using plandrawing::Back;
using plandrawing::Drawing;
using plandrawing::Place;
using plandrawing::Pt;

using MemberLoad = GoxData::MemberLoadData;

// ---------------------------------------------------------------- the building
//
//   D(0,6000) ------------ F(3000,6000) ------------------------- C(9000,6000)
//      |                        | beam 250 x 500                        |
//   A(0,0) --------------- E(3000,0) ------ [window] -------------- B(9000,0)
//                                   5000 .. 6500 in storey 1
//
// 240 mm fired-brick walls, M5 mortar and MU10 bricks, unit weight 20
// kN/m3, two storeys of 3000 mm. Walls AE and EB carry 10 kN/m dead and
// 5 kN/m live (member loads, in both storeys); the beam EF 20 kN/m dead and
// 8 kN/m live. Storey 1's wall EB has a 1500 x 1500 window on a 900 sill
// from x = 5000 to 6500; storey 2 has none. No rooms: every load is one
// that can be followed by hand.

// A wall of the plan from a to b, its window (offset from a, width; none
// when the width is 0) and its member loads (kN/m, along its whole length).
struct PlanWall {
    Pt a, b;
    double window = 0.0, windowWidth = 0.0;
    double dead = 0.0, live = 0.0;
};

std::vector<PlanWall> Plan(int storey) {
    const Pt A{0, 0}, E{3000, 0}, B{9000, 0}, C{9000, 6000}, F{3000, 6000}, D{0, 6000};
    PlanWall eb{E, B, 0.0, 0.0, 10.0, 5.0};
    if (storey == 0) {
        eb.window = 2000.0;
        eb.windowWidth = 1500.0;
    }
    return {{A, E, 0.0, 0.0, 10.0, 5.0}, eb, {B, C}, {C, F}, {F, D}, {D, A}};
}

// The building as drawn: each plan wall as its pieces between the joints
// drawn along it, each piece with the wall's loads; the window on the piece
// where it starts the way the piece is drawn (reaching past the piece's end
// when a joint lies inside it).
void Draw(GoxData::ModelBuilder& b, const Drawing& d) {
    for (int s = 0; s < 2; ++s) {
        if (s == 1)
            b.StandardStorey();
        const std::vector<PlanWall> plan = Plan(s);
        int wallIndex = 0;
        for (size_t k = 0; k < plan.size(); ++k) {
            const PlanWall& w = plan[k];
            const double L = std::hypot(w.b.x - w.a.x, w.b.y - w.a.y);
            std::vector<double> cuts = {0.0};
            if (auto it = d.splits.find(static_cast<int>(k)); it != d.splits.end())
                cuts.insert(cuts.end(), it->second.begin(), it->second.end());
            cuts.push_back(L);
            auto at = [&](double u) {
                return Place(d, Pt{w.a.x + (w.b.x - w.a.x) * u / L, w.a.y + (w.b.y - w.a.y) * u / L});
            };
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                const double u0 = cuts[i], u1 = cuts[i + 1];
                const Pt p0 = at(u0), p1 = at(u1);
                const int j0 = b.Joint(p0.x, p0.y), j1 = b.Joint(p1.x, p1.y);
                GoxData::WallRef wall = d.reversed ? b.Wall(j1, j0, 240) : b.Wall(j0, j1, 240);
                wall.Masonry(5, 10);
                if (w.windowWidth > 0.0) {
                    const double o0 = w.window, o1 = w.window + w.windowWidth;
                    // The window's start the way the piece is drawn.
                    if (!d.reversed && o0 >= u0 && o0 < u1)
                        wall.Window(o0 - u0, w.windowWidth, 1500.0, 900.0);
                    if (d.reversed && o1 > u0 && o1 <= u1)
                        wall.Window(u1 - o1, w.windowWidth, 1500.0, 900.0);
                }
                if (w.dead != 0.0)
                    b.MemberLoad(MemberLoad::kWall, wallIndex, 1, 1, w.dead);
                if (w.live != 0.0)
                    b.MemberLoad(MemberLoad::kWall, wallIndex, 2, 1, w.live);
                ++wallIndex;
            }
        }
        const Pt E = Place(d, Pt{3000, 0}), F = Place(d, Pt{3000, 6000});
        const int e = b.Joint(E.x, E.y), f = b.Joint(F.x, F.y);
        if (d.reversed)
            b.Beam(f, e, 250, 500);
        else
            b.Beam(e, f, 250, 500);
        b.MemberLoad(MemberLoad::kBeam, 0, 1, 1, 20.0);
        b.MemberLoad(MemberLoad::kBeam, 0, 2, 1, 8.0);
    }
    b.Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0);
}

// What a point says, keyed by storey and its joint's place in the building
// as given.
struct Bearing {
    double sigma0, N0, Nl, A0, N, R;
    double padLength;  // the longest pad along the wall the pad input takes (a rigid pad's bb)
};
using Bearings = std::map<std::string, Bearing>;

class LocPressRedrawn : public projecttest::ProjectHost {
protected:
    Bearings Calculate(const Drawing& d) {
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"bearing");
        Draw(b, d);
        std::string error;
        EXPECT_EQ(b.Install(&error, dir.Path()), 0) << d.name << ": " << error;
        OpenProjectAndStore(true);
        EXPECT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        Bearings out;
        for (int s = 0; s < Global().GetFloorNum(); ++s) {
            qtFloor& floor = (*Global().GetFloorVector())[static_cast<size_t>(s)];
            floor.CalcLocPress(1);
            const goxModelFloor* host = floor.GetGoxModelFloor();
            for (const qtLocPress& p : *floor.GetLocPressVector()) {
                const gePoint2d at = host->JointMainAt(p.GetJoint())->Point();
                const Pt back = Back(d, Pt{at.x, at.y});
                char key[64];
                std::snprintf(key, sizeof key, "%d (%.0f, %.0f)", s + 1, back.x + 0.0, back.y + 0.0);
                qtLocPress::PadLimits limits;
                EXPECT_TRUE(qtLocPress::GetPadLimits(host, p.GetJoint(), p.GetBeam(), qtLocPress::kPadBlock, limits));
                out[key] = Bearing{p.m_dSigma0, p.m_dN0, p.m_dNl, p.m_dA0, p.m_dN, p.m_dR, limits.bb.max};
            }
        }
        return out;
    }
};

double Combine(double dead, double live) { return std::max(1.2 * dead + 1.4 * live, 1.35 * dead + 0.98 * live); }

// By hand, the bearing at E. Its section: wall AE from E to the corner A
// (3000) and wall EB from E to the window's side at x = 5000 in storey 1
// (2000) or to the corner B in storey 2 (6000), 240 thick.
//
// Storey 2 (the roof; nothing arrives from above): AE 10 x 3 = 30 kN dead,
// 5 x 3 = 15 live; EB 60 and 30. Section 240 x 9000 = 2.16e6 mm2:
// sigma0 = max(1.2 x 90 + 1.4 x 45, 1.35 x 90 + 0.98 x 45) / 2.16e6 = 171 /
// 2.16e6 kN/mm2 = 0.079167 MPa.
//
// Storey 1: the walls of storey 2 stand on those of storey 1 and hand down
// their loads and weights along them (0.24 x 3.0 x 20 = 14.4 kN/m); the
// beam end of storey 2 arrives at E as a point load, (20 + 0.25 x 0.5 x
// 25) x 6 / 2 = 69.375 kN dead and 8 x 6 / 2 = 24 kN live; nothing arrives
// at A. The window's lintel carries what lies over the window (the 10 and
// 5 kN/m of storey 1 and the 24.4 and 5 kN/m of storey 2 above, over 1.5
// m) to its two sides, half to x = 5000.
//   AE: (10 + 10 + 14.4) x 3 = 103.2 kN dead, (5 + 5) x 3 = 30 live;
//   EB to the window: (10 + 24.4) x 2 = 68.8 and the lintel's (10 + 24.4)
//     x 1.5 / 2 = 25.8 dead; (5 + 5) x 2 = 20 and 10 x 1.5 / 2 = 7.5 live;
//   at E: 69.375 dead, 24 live.
// D = 267.175, L = 81.5 kN; max(1.2 D + 1.4 L, 1.35 D + 0.98 L) =
// max(434.71, 440.55625) on 240 x 5000 = 1.2e6 mm2: sigma0 = 0.367130 MPa.
// The beam's reaction at E in each storey is Nl = max(1.2 x 69.375 + 1.4 x
// 24, 1.35 x 69.375 + 0.98 x 24) = 117.17625 kN, and N0 = sigma0 Al.
TEST_F(LocPressRedrawn, SigmaZeroOverTheBearingsSectionAgreesWithTheHandCalculation) {
    const Bearings drawn = Calculate(Drawing{"as given", false, 0, false, {}});
    ASSERT_EQ(drawn.size(), 4u);  // E and F on both storeys
    const Bearing& roof = drawn.at("2 (3000, 0)");
    EXPECT_NEAR(roof.sigma0, 171.0 / 2.16e6, 1e-12);
    EXPECT_NEAR(roof.sigma0 * 1000.0, 0.079167, 1e-6);
    const Bearing& first = drawn.at("1 (3000, 0)");
    EXPECT_NEAR(first.sigma0, Combine(267.175, 81.5) / 1.2e6, 1e-9);
    EXPECT_NEAR(first.sigma0 * 1000.0, 0.367130, 1e-6);
    for (const Bearing* b : {&roof, &first}) {
        EXPECT_NEAR(b->Nl, 117.17625, 1e-4);
        EXPECT_GT(b->N0, 0.0);
        EXPECT_GT(b->R, 0.0);
    }
    // N0 = sigma0 Al with Al = 250 a0, a0 = 10 sqrt(500 / 1.5) = 182.574 mm.
    EXPECT_NEAR(first.N0, first.sigma0 * 250.0 * 10.0 * std::sqrt(500.0 / 1.5), 1e-6);
    // A pad at E lies along AE and EB: at most 3000 + 6000 mm, corner to
    // corner.
    EXPECT_DOUBLE_EQ(roof.padLength, 9000.0);
    EXPECT_DOUBLE_EQ(first.padLength, 9000.0);
}

// Every drawing gives every point the numbers of the building as given:
// the section does not end at a joint drawn along a wall, wherever it lies
// (beside the bearing, in the stretch, at the window's side, past it), nor
// does its load or area follow the way the walls are drawn or turned; nor
// does the longest pad the pad input takes.
TEST_F(LocPressRedrawn, EveryDrawingOfTheBuildingGivesTheSameBearings) {
    const Bearings given = Calculate(Drawing{"as given", false, 0, false, {}});
    ASSERT_EQ(given.size(), 4u);
    std::vector<Drawing> drawings;
    auto add = [&](const std::string& name, bool mirrored, int turns, bool reversed) {
        Drawing d;
        d.name = name;
        d.mirrored = mirrored;
        d.quarterTurns = turns;
        d.reversed = reversed;
        drawings.push_back(d);
        return &drawings.back();
    };
    add("mirrored about the y axis", true, 0, false);
    add("mirrored about the x axis", true, 2, false);
    add("turned by 90 degrees", false, 1, false);
    add("turned by 180 degrees", false, 2, false);
    add("turned by 270 degrees", false, 3, false);
    add("every wall drawn from its other end", false, 0, true);
    // Walls (indices of Plan: 0 AE, 1 EB, 2 BC, 3 CF, 4 FD, 5 DA) split.
    add("AE split at one joint", false, 0, false)->splits = {{0, {1234.5}}};
    add("EB split at two joints before the window", false, 0, false)->splits = {{1, {200.0, 1700.0}}};
    add("EB split at the window's side", false, 0, false)->splits = {{1, {2000.0}}};
    add("EB split beside and past the window", false, 0, false)->splits = {{1, {1999.0, 4321.0}}};
    add("AE and FD split, CF at two joints", false, 0, false)->splits = {{0, {2900.0}}, {3, {100.0, 5000.0}}, {4, {1500.0}}};
    add("EB split at two joints, turned by 90 and drawn the other way", false, 1, true)->splits = {
        {1, {777.0, 4321.0}}};
    add("AE split, mirrored and turned by 270", true, 3, false)->splits = {{0, {1000.0, 2000.0}}};
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        const Bearings got = Calculate(d);
        ASSERT_EQ(got.size(), given.size());
        for (const auto& [where, a] : given) {
            SCOPED_TRACE(where);
            const auto it = got.find(where);
            ASSERT_NE(it, got.end());
            const Bearing& b = it->second;
            EXPECT_NEAR(b.sigma0, a.sigma0, 1e-6 * a.sigma0);
            EXPECT_NEAR(b.N0, a.N0, 1e-6 * a.N0 + 1e-9);
            EXPECT_NEAR(b.Nl, a.Nl, 1e-6 * a.Nl);
            EXPECT_NEAR(b.A0, a.A0, 1e-6 * a.A0);
            EXPECT_NEAR(b.N, a.N, 1e-6 * a.N);
            EXPECT_NEAR(b.R, a.R, 1e-6 * a.R);
            EXPECT_NEAR(b.padLength, a.padLength, 1e-6);
        }
    }
}

// A beam ending on a T: a 370 wall running through the joint across the
// beam and a 240 wall behind the bearing. A0 takes the walls by where they
// lie (t1 = t3 = 370 across the beam, t2 = 240 behind it), in whatever
// order they were drawn. By hand, b = 250, a0 = 10 sqrt(500 / 1.5) =
// 182.574 (below 370): A0 = 2 x (125 + 370) x 370 + (240 + 182.574 - 370)
// x 240 = 366300 + 12617.8 = 378917.8 mm2 (taking the walls in the order
// stem, left, right gave 362350.9).
TEST_F(LocPressRedrawn, TheThreeWallsOfTheInfluenceAreaAreTakenByWhereTheyLie) {
    const double a0 = 10.0 * std::sqrt(500.0 / 1.5);
    const double A0 = 2.0 * (125.0 + 370.0) * 370.0 + (240.0 + a0 - 370.0) * 240.0;
    EXPECT_NEAR(A0, 378917.8, 0.1);
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"tee");
        const int O = b.Joint(0, 0), W = b.Joint(-3000, 0), E = b.Joint(3000, 0), N = b.Joint(0, 3000);
        const auto through = [&] {
            b.Wall(W, O, 370).Masonry(5, 10);
            b.Wall(E, O, 370).Masonry(5, 10);
        };
        const auto stem = [&] { b.Wall(O, N, 240).Masonry(5, 10); };
        if (order == 0) {
            stem();
            through();
        } else if (order == 1) {
            through();
            stem();
        } else {
            b.Wall(O, E, 370).Masonry(5, 10);
            stem();
            b.Wall(O, W, 370).Masonry(5, 10);
        }
        b.Beam(O, b.Joint(0, -4000), 250, 500);
        b.Storeys(1, 0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        qtFloor& floor = (*Global().GetFloorVector())[0];
        floor.CalcLocPress(1);
        ASSERT_EQ(floor.GetLocPressVector()->size(), 1u);
        const qtLocPress& p = floor.GetLocPressVector()->front();
        EXPECT_EQ(p.GetWallNum(), 3);
        EXPECT_NEAR(p.m_dEffLen, a0, 1e-6);
        EXPECT_NEAR(p.m_dA0, A0, 1e-6);
    }
}

}  // namespace
