// The height-thickness check of GB 50003-2011 6.1 on small storeys worked
// out by hand: which walls brace a wall as cross walls (the 30-degree rule
// and free wall ends), the opening factor mu2 with low openings left out,
// gamma of the column factor muc by material, and no record for a stretch
// without wall. All storeys are 3000 mm high with M5 mortar, so [beta]0 =
// 24 (Table 6.1.1) and H / 5 = 600.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <RUVCad/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtWallGHB.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

constexpr double kH = 3000.0;

class HeightThickness : public projecttest::ProjectHost {
protected:
    // Installs the storey and converts it; every wall is a bearing wall (mu1 = 1).
    void Build(GoxData::ModelBuilder& b) {
        b.StoreyMasonryGrades(5.0, 10.0);
        b.Storeys(1, 0, kH);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
        Global().CoverDataFromGox();
        floor = Global().GetFloor(0);
        ASSERT_NE(floor, nullptr);
        ASSERT_DOUBLE_EQ(floor->GetHeight(0), kH);
    }

    // The big wall holding host wall segment `seg`, its height-thickness
    // records worked out.
    qtBigWall* Checked(int seg) {
        const goxCntWall* cnt = floor->GetGoxModelFloor()->WallSegAt(seg)->CntWall();
        for (qtBigWall& bw : *floor->GetBigWallVector()) {
            if (bw.GetCntWallPtr() != cnt)
                continue;
            bw.SetGe(1.0e6);  // bearing
            bw.CalcGHB();
            return &bw;
        }
        ADD_FAILURE() << "no big wall holds segment " << seg;
        return nullptr;
    }

    // A cross wall of 240 mm from joint j, 3000 mm long towards +y.
    static void CrossWall(GoxData::ModelBuilder& b, int j, double x, double y) {
        b.Wall(j, b.Joint(x, y + 3000.0), 240);
    }

    qtFloor* floor = nullptr;
};

// ---------------------------------------------------------------- cross walls

// An 8000 mm wall between two end walls, with a third wall meeting its middle
// joint at an angle. Braced at the middle: s = 4000 (H < s < 2H), H0 = 0.4 x
// 4000 + 0.2 x 3000 = 2200, beta = 2200 / 240.01 = 9.166. Not braced: s =
// 8000 >= 2H, H0 = H = 3000, beta = 3000 / 240.01 = 12.499. Only a wall
// within 30 degrees of square braces it; one at 20 degrees must not halve s.
TEST_F(HeightThickness, OnlyAWallWithin30DegreesOfSquareIsACrossWall) {
    struct Case {
        double degrees;
        bool braces;
    };
    const Case cases[] = {{20, false}, {45, false}, {59, false}, {60, true},
                          {90, true},  {120, true}, {135, false}, {160, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        goxProjectInfo::ClearData();
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), m = b.Joint(4000, 0), e = b.Joint(8000, 0);
        const int first = b.Wall(a, m, 240).Index();
        b.Wall(m, e, 240);
        CrossWall(b, a, 0, 0);
        CrossWall(b, e, 8000, 0);
        const double r = c.degrees * xAngle::PI / 180.0;
        b.Wall(m, b.Joint(4000.0 + 3000.0 * std::cos(r), 3000.0 * std::sin(r)), 240);
        ASSERT_NO_FATAL_FAILURE(Build(b));
        const qtBigWall* w = Checked(first);
        ASSERT_NE(w, nullptr);

        std::vector<double> p;
        std::vector<int> joints;
        double L = 0.0;
        KiveltFun::GetCrossWallDistanceVec(w->GetCntWallPtr(), p, L, &joints);
        EXPECT_EQ(joints, c.braces ? (std::vector<int>{0, 1, 2}) : (std::vector<int>{0, 2}));

        const std::vector<qtWallGHB>& recs = w->GetWallGHBVector();
        ASSERT_EQ(recs.size(), c.braces ? 2u : 1u);
        const double H0 = c.braces ? 2200.0 : 3000.0;
        for (const qtWallGHB& rec : recs) {
            EXPECT_NEAR(rec.m_dS, c.braces ? 4000.0 : 8000.0, 1e-9);
            EXPECT_NEAR(rec.m_dH0, H0, 1e-9);
            EXPECT_NEAR(rec.m_dBeta, c.braces ? 9.1663 : 12.4995, 5e-5);
        }
    }
}

// A wall end that no cross wall meets is free: it braces nothing. A 7000
// mm wall from a cross wall at A, braced again at B (x = 3000), free at its
// east end C. A-B: s = 3000, H0 = 0.6 x 3000 = 1800, beta = 7.4997. B-C:
// 4000 mm with one free end, H0 = H = 3000 and beta = 12.4995, where a
// braced end would give s = 4000, H0 = 2200 and beta = 9.166.
TEST_F(HeightThickness, AFreeWallEndIsNoSupport) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), e = b.Joint(7000, 0);
    const int first = b.Wall(a, m, 240).Index();
    b.Wall(m, e, 240);
    CrossWall(b, a, 0, 0);
    CrossWall(b, m, 3000, 0);
    // A column at the free end is no cross wall either.
    b.Column(e, 240, 240).Constructional();
    ASSERT_NO_FATAL_FAILURE(Build(b));
    const qtBigWall* w = Checked(first);
    ASSERT_NE(w, nullptr);
    const bool reversed = w->GetCntWallPtr()->JointAt(0)->Point().x > 1.0;
    ASSERT_FALSE(reversed);  // the host runs the wall towards +x

    std::vector<double> p;
    std::vector<int> joints;
    double L = 0.0;
    KiveltFun::GetCrossWallDistanceVec(w->GetCntWallPtr(), p, L, &joints);
    EXPECT_DOUBLE_EQ(L, 7000.0);
    EXPECT_EQ(joints, (std::vector<int>{0, 1}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[1], 3000.0 / 7000.0, 1e-12);

    const std::vector<qtWallGHB>& recs = w->GetWallGHBVector();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].m_nNo, 0);
    EXPECT_NEAR(recs[0].m_dS, 3000.0, 1e-9);
    EXPECT_NEAR(recs[0].m_dH0, 1800.0, 1e-9);
    EXPECT_NEAR(recs[0].m_dBeta, 7.4997, 5e-5);
    EXPECT_EQ(recs[1].m_nNo, 1);
    EXPECT_NEAR(recs[1].m_dS, 4000.0, 1e-9);
    EXPECT_NEAR(recs[1].m_dH0, 3000.0, 1e-9);
    EXPECT_NEAR(recs[1].m_dBeta, 12.4995, 5e-5);
    gePoint2d p1, p2;
    recs[1].GetEndPoints(p1, p2);
    EXPECT_EQ(p1, gePoint2d(3000, 0));
    EXPECT_EQ(p2, gePoint2d(7000, 0));

    // The compression check's spacing: a pier between A and B has s = 3000;
    // one reaching past B towards the free end has none, and takes H0 = H.
    EXPECT_NEAR(KiveltFun::GetCrossWallDistance(L, p, 0.05, 0.4), 3000.0, 1e-9);
    const double s = KiveltFun::GetCrossWallDistance(L, p, 0.5, 0.9);
    EXPECT_EQ(s, 0.0);
    double H0 = 0.0, beta = 0.0;
    KiveltFun::GetFaiOfWallCompress(kH, s, 240.0, 1, 5.0, 0.0, H0, beta);
    EXPECT_DOUBLE_EQ(H0, kH);
}

// A free-standing wall (no cross wall at all) is one stretch with H0 = H:
// 2400 mm long, s <= H would give 0.6 x 2400 = 1440 were its ends braced.
TEST_F(HeightThickness, AFreeStandingWallIsOneUnbracedStretch) {
    GoxData::ModelBuilder b;
    const int seg = b.Wall(b.Joint(0, 0), b.Joint(2400, 0), 240).Index();
    ASSERT_NO_FATAL_FAILURE(Build(b));
    const qtBigWall* w = Checked(seg);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GetCrossWallJoints().empty());
    ASSERT_EQ(w->GetWallGHBVector().size(), 1u);
    const qtWallGHB& rec = w->GetWallGHBVector().front();
    EXPECT_NEAR(rec.m_dS, 2400.0, 1e-9);
    EXPECT_NEAR(rec.m_dH0, 3000.0, 1e-9);
    EXPECT_NEAR(rec.m_dBeta, 12.4995, 5e-5);
}

// The spacing search with a free start: cross walls at 0.4 and 1.0 of a
// 10000 mm wall. A pier at [0.1, 0.3] lies beyond the first cross wall, on
// the free side: no spacing (it used to get the 6000 of the next bay).
TEST(CrossWallSpacing, APierOnTheFreeSideOfTheFirstCrossWallHasNoSpacing) {
    const std::vector<double> p = {0.4, 1.0};
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, p, 0.1, 0.3), 0.0);
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, p, 0.3, 0.6), 0.0);
    EXPECT_NEAR(KiveltFun::GetCrossWallDistance(10000.0, p, 0.4, 0.6), 6000.0, 1e-9);
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, {0.4}, 0.4, 0.6), 0.0);
}

// ---------------------------------------------------------------- mu2

// A 6000 mm stretch between cross walls, two segments of 3000 mm with one
// opening each. GB 50003-2011 6.1.4: mu2 = 1 - 0.4 bs / s over the openings
// higher than H / 5 = 600; an opening no higher than that is left out of bs
// and never cancels a window's reduction. [beta] = 24 mu2.
TEST_F(HeightThickness, LowOpeningsAreLeftOutOfTheOpeningWidth) {
    struct Opening {
        double offset, width, height;  // height 0: no opening
    };
    struct Case {
        const char* what;
        Opening first, second;
        double allowed;
    };
    const Case cases[] = {
        // A 1500 window and a 500 mm high vent: bs = 1500, mu2 = 1 - 0.4 x
        // 0.25 = 0.9, [beta] = 21.6 (the vent used to lift it to 24.0).
        {"window and vent", {750, 1500, 1500}, {1000, 2000, 500}, 21.6},
        // An opening exactly H / 5 high is low.
        {"window and a 600 high vent", {750, 1500, 1500}, {1000, 2000, 600}, 21.6},
        // Both high: bs = 2500, mu2 = 1 - 0.4 x 2500 / 6000 = 0.8333, [beta] = 20.
        {"window and a 601 high opening", {750, 1500, 1500}, {1000, 1000, 601}, 20.0},
        // Only vents: mu2 = 1.0.
        {"two vents", {500, 2000, 500}, {1000, 2000, 300}, 24.0},
        // A 1000 window reaching 500 mm over the middle joint counts once:
        // bs = 1000, mu2 = 1 - 0.4 / 6 = 0.93333, [beta] = 22.4.
        {"window over the joint", {2500, 1000, 1500}, {0, 0, 0}, 22.4},
        // A 4800 window: 1 - 0.32 = 0.68, held at 0.7: [beta] = 16.8.
        {"two wide windows", {100, 2900, 1500}, {0, 1900, 1500}, 16.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goxProjectInfo::ClearData();
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), m = b.Joint(3000, 0), e = b.Joint(6000, 0);
        auto w1 = b.Wall(a, m, 240);
        auto w2 = b.Wall(m, e, 240);
        const int first = w1.Index();
        if (c.first.height > 0)
            w1.Opening(c.first.offset, c.first.width, c.first.height, 900);
        if (c.second.height > 0)
            w2.Opening(c.second.offset, c.second.width, c.second.height, 900);
        CrossWall(b, a, 0, 0);
        CrossWall(b, e, 6000, 0);
        ASSERT_NO_FATAL_FAILURE(Build(b));
        const qtBigWall* w = Checked(first);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetWallGHBVector().size(), 1u);
        const qtWallGHB& rec = w->GetWallGHBVector().front();
        EXPECT_NEAR(rec.m_dS, 6000.0, 1e-9);
        EXPECT_NEAR(rec.m_dMu1, 1.0, 1e-12);
        EXPECT_NEAR(rec.m_dMuc, 1.0, 1e-12);
        EXPECT_NEAR(rec.m_dBetaAllow, c.allowed, 1e-4);
    }
}

// ---------------------------------------------------------------- muc

// GB 50003-2011 6.1.2: muc = 1 + gamma bc / l. A 6000 mm stretch between
// cross walls with 240 x 240 tie columns at x = 2000 and 4000: bc / l = 240
// / (6000.01 / 3) = 0.12. gamma = 1.5 for fired and autoclaved brick
// (muc = 1.18, [beta] = 24 x 1.18 = 28.32), 1.0 for concrete block and
// concrete brick (muc = 1.12, [beta] = 26.88).
TEST_F(HeightThickness, ColumnFactorByMaterialOfTheWall) {
    const std::pair<int, double> cases[] = {{1, 1.18}, {2, 1.18}, {3, 1.12}, {17, 1.12}};
    for (const auto& [material, muc] : cases) {
        SCOPED_TRACE(testing::Message() << "material " << material);
        goxProjectInfo::ClearData();
        GoxData::ModelBuilder b;
        std::vector<int> j;
        for (int k = 0; k <= 3; ++k)
            j.push_back(b.Joint(2000.0 * k, 0));
        int first = -1;
        for (int k = 0; k < 3; ++k) {
            const int seg = b.Wall(j[k], j[k + 1], 240).Material(material).Index();
            if (k == 0)
                first = seg;
        }
        CrossWall(b, j[0], 0, 0);
        CrossWall(b, j[3], 6000, 0);
        b.Column(j[1], 240, 240).Constructional();
        b.Column(j[2], 240, 240).Constructional();
        ASSERT_NO_FATAL_FAILURE(Build(b));
        const qtBigWall* w = Checked(first);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetMatType(), material);
        ASSERT_EQ(w->GetWallGHBVector().size(), 1u);
        const qtWallGHB& rec = w->GetWallGHBVector().front();
        EXPECT_NEAR(rec.m_dMuc, muc, 1e-5);
        EXPECT_NEAR(rec.m_dBetaAllow, 24.0 * muc, 1e-4);
    }
}

// ---------------------------------------------------------------- stretches without wall

// A wall run A-B, gap B-C, C-D with cross walls at A, B, C and D: the gap is
// a stretch of zero wall length and gets no record; the others keep their
// stretch numbers 1 and 3 in the report.
TEST_F(HeightThickness, AGapBetweenCrossWallsGetsNoRecord) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), bb = b.Joint(3000, 0), c = b.Joint(5700, 0), d = b.Joint(9000, 0);
    const int first = b.Wall(a, bb, 240).Index();
    b.Beam(bb, c, 240, 400);  // a landing beam over the gap
    b.Wall(c, d, 240);
    for (const auto& [j, x] : {std::pair{a, 0.0}, {bb, 3000.0}, {c, 5700.0}, {d, 9000.0}})
        CrossWall(b, j, x, 0);
    ASSERT_NO_FATAL_FAILURE(Build(b));
    const qtBigWall* w = Checked(first);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetCntWallPtr()->NumGrid(), 3);
    ASSERT_EQ(w->GetCntWallPtr()->WallSegAt(1), nullptr);

    const std::vector<qtWallGHB>& recs = w->GetWallGHBVector();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].m_nNo, 0);
    EXPECT_EQ(recs[1].m_nNo, 2);
    for (const qtWallGHB& rec : recs) {
        EXPECT_GT(rec.m_dS, 0.0);
        EXPECT_GT(rec.m_dh, 0.0);
    }
    // C-D: s = 3300, H0 = 0.4 x 3300 + 0.2 x 3000 = 1920.
    EXPECT_NEAR(recs[1].m_dS, 3300.0, 1e-9);
    EXPECT_NEAR(recs[1].m_dH0, 1920.0, 1e-9);

    CStringArray lines;
    w->OutputQTDetail(lines);
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const std::wstring line = lines[i].GetString();
        if (line.find(L"墙段编号") != std::wstring::npos)
            names.push_back(line.substr(line.find_last_of(L' ') + 1));
    }
    const std::wstring no = std::to_wstring(w->GetNoInFloor());
    EXPECT_EQ(names, (std::vector<std::wstring>{no + L"-1\n", no + L"-3\n"}));
}

// The brick residence: its walls on lines B and C run through the stairs as
// gaps between the stair walls. No storey has a record of a stretch without
// wall (they printed as "1-1" with beta 0 <= [beta] 0), and every record
// names its own wall.
TEST_F(HeightThickness, TheBrickResidenceHasNoEmptyStretch) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 0);
    int gapWalls = 0;
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        qtFloor* f = Global().GetFloor(i);
        ASSERT_NE(f, nullptr);
        for (qtBigWall& bw : *f->GetBigWallVector()) {
            bw.CalcGHB();
            if (bw.IsConcrete())
                continue;
            ASSERT_FALSE(bw.GetWallGHBVector().empty());
            std::set<int> numbers;
            for (const qtWallGHB& rec : bw.GetWallGHBVector()) {
                EXPECT_GT(rec.m_dS, 0.0);
                EXPECT_GT(rec.m_dh, 0.0);
                EXPECT_GT(rec.m_dBeta, 0.0);
                EXPECT_GT(rec.m_dBetaAllow, 0.0);
                EXPECT_EQ(rec.m_nBigWallID, bw.GetIndexInFloor());
                EXPECT_TRUE(numbers.insert(rec.m_nNo).second);
            }
            const goxCntWall* cnt = bw.GetCntWallPtr();
            bool gap = false;
            for (int g = 0; g < cnt->NumGrid(); ++g)
                gap = gap || cnt->WallSegAt(g) == nullptr;
            if (gap) {
                ++gapWalls;
                // Lines B and C: ten bays, two of them stair gaps.
                EXPECT_EQ(bw.GetWallGHBVector().size(), 8u);
            }
        }
    }
    EXPECT_EQ(gapWalls, 2 * Global().GetFloorNum());
}

}  // namespace
