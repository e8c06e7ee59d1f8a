// The appraisal's net wall sections (GB 50023-2009 5.2.13, each piece of
// masonry once) where a wall leaves a joint at 45 degrees to the walls
// there: at a corner of an x wall and a y wall, inside the corner and
// outside it, and from a wall running through. What meets at the joint
// decides which wall keeps the junction, worked by hand; mirrored about
// either axis, turned by 90, 180 and 270 degrees, drawn from the walls'
// other ends or with joints drawn along them, every wall keeps its section.
#include <GoxData/builder.h>
#include <GoxData/goxCntWall.h>
#include <GoxData/goxJoint.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../model/test_project_fixture.h"

#include "PlanDrawing.h"

namespace {

using plandrawing::Back;
using plandrawing::Drawing;
using plandrawing::Place;
using plandrawing::Pt;

// The storey: a 6 m x 4 m box of 240 walls on their grids, A(0, 0),
// B(6000, 0), C(6000, 4000), D(0, 4000), 3000 high, no openings, with four
// walls at 45 degrees: from the corners D and C outwards, D-P to
// P(-1000, 5000) and C-Q to Q(7000, 5000), mirror images; from the corner A
// into the box, A-S to S(1000, 1000); and from M(3000, 0) on AB, which runs
// through M, outwards, M-R to R(4000, -1000).
struct PlanWall {
    Pt a, b;
};

const Pt kA{0, 0}, kB{6000, 0}, kC{6000, 4000}, kD{0, 4000}, kM{3000, 0};
const Pt kP{-1000, 5000}, kQ{7000, 5000}, kS{1000, 1000}, kR{4000, -1000};

std::vector<PlanWall> Plan() {
    return {{kA, kM}, {kM, kB}, {kB, kC}, {kC, kD}, {kD, kA}, {kD, kP}, {kC, kQ}, {kA, kS}, {kM, kR}};
}

std::string Key(Pt a, Pt b) {
    char s[2][32];
    std::snprintf(s[0], sizeof s[0], "(%.0f, %.0f)", a.x + 0.0, a.y + 0.0);
    std::snprintf(s[1], sizeof s[1], "(%.0f, %.0f)", b.x + 0.0, b.y + 0.0);
    std::string p = s[0], q = s[1];
    if (q < p)
        std::swap(p, q);
    return p + "-" + q;
}

class AppraisalJunctions : public projecttest::ProjectHost {
protected:
    // Each small wall's net section (m2) by the ends of its host wall in the
    // storey as given.
    std::map<std::string, double> Sections(const Drawing& d) {
        TearDown();
        SetUp();
        GoxData::ModelBuilder b(L"junctions");
        const std::vector<PlanWall> plan = Plan();
        for (size_t k = 0; k < plan.size(); ++k) {
            const PlanWall& w = plan[k];
            std::vector<double> cuts = {0.0};
            if (auto it = d.splits.find(static_cast<int>(k)); it != d.splits.end())
                cuts.insert(cuts.end(), it->second.begin(), it->second.end());
            cuts.push_back(1.0);
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                const Pt p0 = Place(d, Pt{w.a.x + (w.b.x - w.a.x) * cuts[i], w.a.y + (w.b.y - w.a.y) * cuts[i]});
                const Pt p1 =
                    Place(d, Pt{w.a.x + (w.b.x - w.a.x) * cuts[i + 1], w.a.y + (w.b.y - w.a.y) * cuts[i + 1]});
                const int j0 = b.Joint(p0.x, p0.y), j1 = b.Joint(p1.x, p1.y);
                (d.reversed ? b.Wall(j1, j0, 240) : b.Wall(j0, j1, 240)).Masonry(5, 10);
            }
        }
        b.Storeys(1, 0, 3000);
        std::string error;
        EXPECT_EQ(b.Install(&error, dir.Path()), 0) << d.name << ": " << error;
        OpenProjectAndStore(true);
        EXPECT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        std::map<std::string, double> out;
        qtFloor* storey = Global().GetFloor(0);
        if (!storey)
            return out;
        for (const qtSmallWall& s : *storey->GetSmallWallVector()) {
            const goxCntWall* w = s.GetCntWallPtr();
            if (!w)
                continue;
            const gePoint2d a = w->JointAt(0)->Point(), z = w->JointAt(w->NumJoint() - 1)->Point();
            const std::string key = Key(Back(d, Pt{a.x, a.y}), Back(d, Pt{z.x, z.y}));
            EXPECT_EQ(out.count(key), 0u) << key;
            out[key] = s.GetAreaJD() / 1.0e6;
        }
        return out;
    }
};

// By hand, walls centred on their grids, 240 thick. Where an x wall and a y
// wall meet at a corner they share it, each to the other's grid line,
// whatever leaves the corner at 45 degrees: AB and DC 6000 long, 1.44 m2;
// AD and BC 4000, 0.96 m2. AB runs through M: the wall leaving M at 45
// degrees does not cut it. A wall at 45 degrees that meets only walls at
// 45 degrees to it ends on them: D-P, C-Q and M-R start at the outer faces
// of the walls they leave (at D and C the box's outer corner), A-S at the
// inner corner of the box, 120 / sin 45 = 169.706 mm from the joint along
// it: 1414.214 - 169.706 = 1244.508 mm, 0.298682 m2 each.
TEST_F(AppraisalJunctions, AWallAt45DegreesLeavesTheJunctionToTheSquareWalls) {
    const std::map<std::string, double> given = Sections(Drawing{"as given", false, 0, false, {}});
    const double diagonal = 0.24 * (std::sqrt(2.0) * 1000.0 - 120.0 * std::sqrt(2.0)) / 1000.0;
    EXPECT_NEAR(diagonal, 0.298682, 1e-6);
    const std::map<std::string, double> expected = {
        {Key(kA, kB), 1.44},        {Key(kB, kC), 0.96},        {Key(kC, kD), 1.44},
        {Key(kD, kA), 0.96},        {Key(kD, kP), diagonal},    {Key(kC, kQ), diagonal},
        {Key(kA, kS), diagonal},    {Key(kM, kR), diagonal},
    };
    ASSERT_EQ(given.size(), expected.size());
    for (const auto& [key, area] : expected) {
        SCOPED_TRACE(key);
        ASSERT_EQ(given.count(key), 1u);
        EXPECT_NEAR(given.at(key), area, 1e-6);
    }
}

TEST_F(AppraisalJunctions, EveryDrawingGivesEveryWallItsSection) {
    const std::map<std::string, double> given = Sections(Drawing{"as given", false, 0, false, {}});
    ASSERT_EQ(given.size(), 8u);
    std::vector<Drawing> drawings = {
        {"mirrored about the y axis", true, 0, false, {}},
        {"mirrored about the x axis", true, 2, false, {}},
        {"turned by 90 degrees", false, 1, false, {}},
        {"turned by 180 degrees", false, 2, false, {}},
        {"turned by 270 degrees", false, 3, false, {}},
        {"drawn from the other ends", false, 0, true, {}},
        {"mirrored, turned by 90 and drawn from the other ends", true, 1, true, {}},
        // Plan walls: 0 AM, 1 MB, 2 BC, 3 CD, 4 DA, 5 DP, 6 CQ, 7 AS, 8 MR.
        {"DC at one joint, DA at two", false, 0, false, {{3, {0.37}}, {4, {0.21, 0.64}}}},
        {"the diagonals split", false, 0, false, {{5, {0.5}}, {6, {0.13, 0.71}}, {7, {0.4}}, {8, {0.9}}}},
        {"split and turned by 270, drawn from the other ends", false, 3, true, {{3, {0.02, 0.98}}, {5, {0.3}}}},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        const std::map<std::string, double> got = Sections(d);
        ASSERT_EQ(got.size(), given.size());
        for (const auto& [key, area] : given) {
            SCOPED_TRACE(key);
            ASSERT_EQ(got.count(key), 1u);
            EXPECT_NEAR(got.at(key), area, 1e-9);
        }
    }
}

}  // namespace
