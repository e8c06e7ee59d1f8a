// The piers of a wall with a row of windows do not depend on where or which
// way the wall is drawn: placed far from the origin (coordinates of 1e5 to
// 1e6 mm, not whole millimetres), drawn towards -x or up +y, it splits into
// the same piers, of the same heights, and has the same stiffness as at the
// origin; a front symmetric about its middle has mirror-equal piers.
//
// The wall: four 3600 mm bays of 240 mm brick, each with a 1500 x 2100
// window 1050 mm from its first joint, sill 600 (top 2700); one storey of
// 3000. Along the wall from its first joint the windows span
// [1050, 2550], [4650, 6150], [8250, 9750], [11850, 13350]; the piers are
// the two 1050 mm ends and three 2100 mm piers between windows. Every pier
// takes the 2100 clear height of the windows beside it (GB 50011-2010
// 7.2.3), so the inner piers have h / l = 1 exactly and deform in shear and
// bending: K / E = t / (r^3 + 3 r) = 0.24 / 4 = 0.06 (t in m), not the
// shear-only t / (3 r) = 0.08 of a pier lower than it is long. The ends have
// h / l = 2: 0.24 / 14.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

// The factor the section formula writes for one third.
constexpr double kThird = 0.333333333;

constexpr int kBays = 4;
constexpr double kBay = 3600.0, kWindowAt = 1050.0, kWindowWidth = 1500.0, kWindowHeight = 2100.0,
                 kSill = 600.0, kStorey = 3000.0, kThick = 240.0;

// Where the wall's first joint lies and which way it runs.
struct Placement {
    const char* name;
    double x0, y0, ux, uy;
};

const Placement kPlacements[] = {
    {"at_origin_along_plus_x", 0.0, 0.0, 1.0, 0.0},
    {"far_along_plus_x", 123456.7, 98765.4, 1.0, 0.0},
    {"farther_along_plus_x", 987654.3, 345678.9, 1.0, 0.0},
    {"at_origin_along_minus_x", 0.0, 0.0, -1.0, 0.0},
    {"far_along_minus_x", -123456.7, 98765.4, -1.0, 0.0},
    {"far_along_plus_y", -98765.4, 123456.7, 0.0, 1.0},
};

// A pier as the split and the stiffness give it.
struct PierReading {
    double from = 0.0, length = 0.0, height = 0.0, own = 0.0, group = 0.0;
};

class PierHeightsFarFromOrigin : public projecttest::ProjectHost,
                                 public ::testing::WithParamInterface<Placement> {
protected:
    // The wall drawn at `p`, converted; its piers in order along it from
    // its first joint, and the whole wall's stiffness over the storey.
    void Read(const Placement& p, std::vector<PierReading>& piers, double& whole) {
        GoxData::ModelBuilder b(L"row of windows");
        std::vector<int> joints;
        for (int k = 0; k <= kBays; ++k)
            joints.push_back(b.Joint(p.x0 + p.ux * kBay * k, p.y0 + p.uy * kBay * k));
        for (int k = 0; k < kBays; ++k)
            b.Wall(joints[static_cast<size_t>(k)], joints[static_cast<size_t>(k + 1)], kThick)
                .Masonry(5, 10)
                .Window(kWindowAt, kWindowWidth, kWindowHeight, kSill);
        b.Storeys(1, 0, kStorey);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenFreshStore());
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
        std::vector<qtBigWall>& walls = *(*Global().GetFloorVector())[0].GetBigWallVector();
        ASSERT_EQ(walls.size(), 1u);
        qtBigWall& w = walls[0];
        const gePoint2d start(p.x0, p.y0);
        const double L = w.GetLength();
        // The big wall may run from either end of the drawn wall.
        const bool fromFirstJoint = w.GetStartPt().DistanceTo(start) < 1e-6;
        std::vector<int> all;
        for (int i = 0; i < w.GetSWallCount(); ++i) {
            all.push_back(i);
            const qtSmallWall& s = *w.GetSmallWall(i);
            PierReading r;
            r.from = fromFirstJoint ? s.GetParaStart() * L : L - s.GetParaEnd() * L;
            r.length = s.GetLength();
            r.height = s.GetWallSeg().GetHeight();
            r.own = s.GetStiffWithoutE();
            r.group = KiveltFun::GetStiffOfBWall(&w, {i}, r.height, 30000.0);
            piers.push_back(r);
        }
        std::sort(piers.begin(), piers.end(),
                  [](const PierReading& a, const PierReading& c) { return a.from < c.from; });
        whole = KiveltFun::GetStiffOfBWall(&w, all, kStorey, 30000.0);
    }
};

TEST_P(PierHeightsFarFromOrigin, AreThoseOfTheWallAtTheOrigin) {
    // Piers along the wall: start, length, h / l, K / E of the small wall.
    struct Expected {
        double from, length, ratio, own;
    };
    const Expected expected[] = {
        {0.0, 1050.0, 2.0, 0.24 / 14.0},     {2550.0, 2100.0, 1.0, 0.24 / 4.0},
        {6150.0, 2100.0, 1.0, 0.24 / 4.0},   {9750.0, 2100.0, 1.0, 0.24 / 4.0},
        {13350.0, 1050.0, 2.0, 0.24 / 14.0},
    };
    // The whole wall over the storey: the piers (the section formula, its
    // third written 0.333333333) side by side, under them the 600 mm of
    // wall below the sills and over them the 300 mm above the window heads,
    // each band shear only over the wall's 14400 mm: 0.24 / (3 h / l).
    const double piers = (2.0 * 0.24 / 14.0 + 3.0 * 0.24 / 4.0) * kThird * 3.0;
    const double below = 0.24 / (3.0 * 600.0 / 14400.0), above = 0.24 / (3.0 * 300.0 / 14400.0);
    const double whole = 1.0 / (1.0 / piers + 1.0 / below + 1.0 / above);

    std::vector<PierReading> got;
    double wallK = 0.0;
    ASSERT_NO_FATAL_FAILURE(Read(GetParam(), got, wallK));
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("pier " + std::to_string(i + 1));
        const Expected& e = expected[i];
        EXPECT_NEAR(got[i].from, e.from, 1e-6);
        EXPECT_NEAR(got[i].length, e.length, 1e-6);
        EXPECT_NEAR(got[i].height / got[i].length, e.ratio, 1e-9);
        EXPECT_EQ(got[i].height, kWindowHeight);
        EXPECT_NEAR(got[i].own, e.own, 1e-12);
        EXPECT_NEAR(got[i].group, e.own * kThird * 3.0, 1e-12);
        // The front is symmetric about its middle.
        const PierReading& mirror = got[got.size() - 1 - i];
        EXPECT_NEAR(got[i].own, mirror.own, 1e-12);
        EXPECT_NEAR(got[i].group, mirror.group, 1e-12);
    }
    EXPECT_NEAR(wallK, whole, 1e-12);
}

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Placements, PierHeightsFarFromOrigin, ::testing::ValuesIn(kPlacements), PlacementName);

}  // namespace
