// Compression capacity and height-thickness ratio of masonry walls (GB
// 50003-2011 clauses 5.1, 6.1 and 8.2.3): the effective height, the
// stability factor phi of plain and composite walls, the cross-wall spacing,
// the allowed ratio [beta], the column factor muc, and the height-thickness
// record's report and geometry, on tables of the code's values and on small
// host storeys worked out by hand.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad/standin.h>
#include <afx.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtStdioFileEx.h>
#include <kivelt/qtWallGHB.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// phi of a wall whose effective height is beta x 100 mm on a thickness of
// 100 mm (material 1, no cross walls nearby: H0 = H).
double PhiAt(double beta, double m, double rho, double* betaOut = nullptr) {
    double H0 = 0.0, b = 0.0;
    const double phi = KiveltFun::GetFaiOfWallCompress(beta * 100.0, 1.0e9, 100.0, 1, m, rho, H0, b);
    if (betaOut)
        *betaOut = b;
    return phi;
}

// ---------------------------------------------------------------- effective height and beta

TEST(WallCompression, EffectiveHeightByCrossWallSpacing) {
    struct Case {
        double H, s, H0;
    };
    const Case cases[] = {
        {3000, 7000, 3000},  // s > 2H
        {3000, 6000, 3000},  // s = 2H
        {3000, 5000, 2600},  // 0.4 s + 0.2 H
        {3000, 3000, 1800},  // s = H: 0.6 s
        {3000, 2000, 1200},  // 0.6 s
        // No spacing found: no bracing assumed, never H0 = 0.
        {3000, 0, 3000},
        {3000, -500, 3000},
        {3000, kNaN, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H=" << c.H << " s=" << c.s);
        EXPECT_DOUBLE_EQ(KiveltFun::GetH0ByWallDis(c.H, c.s), c.H0);
        double H0 = 0.0, beta = 0.0;
        KiveltFun::GetFaiOfWallCompress(c.H, c.s, 240.0, 1, 5.0, 0.0, H0, beta);
        EXPECT_DOUBLE_EQ(H0, c.H0);
        EXPECT_DOUBLE_EQ(beta, c.H0 / 240.0);
    }
}

TEST(WallCompression, GammaBetaAndAlphaByMaterialAndMortar) {
    const std::pair<int, double> gammas[] = {{1, 1.0}, {2, 1.2}, {3, 1.1}, {17, 1.1}, {6, 1.0}, {5, 1.0}, {0, 1.0}};
    for (const auto& [mat, g] : gammas) {
        EXPECT_DOUBLE_EQ(KiveltFun::GetGamabetaOfWallCompress(mat), g) << "material " << mat;
        // H0 / h = 10 gives beta = 10 gamma_beta (material 2: 12).
        double H0 = 0.0, beta = 0.0;
        KiveltFun::GetFaiOfWallCompress(2400.0, 1.0e9, 240.0, mat, 5.0, 0.0, H0, beta);
        EXPECT_NEAR(beta, 10.0 * g, 1e-12) << "material " << mat;
    }
    // GB 50003-2011 D.0.1: alpha 0.0015 from M5, 0.002 at M2.5, 0 mortar 0.009;
    // the older grades M1 and M0.4 between.
    const std::pair<double, double> alphas[] = {
        {10.0, 0.0015}, {5.0, 0.0015},  {4.9999, 0.0015}, {4.99, 0.002},    {2.5, 0.002}, {2.49999, 0.002},
        {2.4, 0.003},   {1.0, 0.003},   {0.99, 0.0045},   {0.4, 0.0045},    {0.39, 0.009}, {0.0, 0.009},
        {-1.0, 0.009},  {kNaN, 0.009},
    };
    for (const auto& [m, a] : alphas)
        EXPECT_DOUBLE_EQ(KiveltFun::GetAlphaOfWallCompress(m), a) << "m " << m;
}

// ---------------------------------------------------------------- phi of plain walls

TEST(WallCompression, PlainWallPhiFollowsTheCodeFormula) {
    // phi0 = 1 / (1 + alpha beta^2), 1.0 up to beta 3.
    EXPECT_NEAR(PhiAt(8.0, 5.0, 0.0), 1.0 / 1.096, 1e-12);  // 0.91241
    EXPECT_NEAR(PhiAt(8.0, 5.0, 0.0), 0.91241, 5e-6);
    EXPECT_NEAR(PhiAt(8.0, 0.3, 0.0), 1.0 / 1.576, 1e-12);  // 0.63452
    EXPECT_NEAR(PhiAt(8.0, 0.3, 0.0), 0.63452, 5e-6);
    EXPECT_DOUBLE_EQ(PhiAt(3.0, 5.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(PhiAt(3.0, 0.0, 0.0), 1.0);
    EXPECT_NEAR(PhiAt(3.01, 5.0, 0.0), 1.0 / (1.0 + 0.0015 * 3.01 * 3.01), 1e-12);
    EXPECT_NEAR(PhiAt(12.0, 2.5, 0.0), 1.0 / 1.288, 1e-12);
    EXPECT_NEAR(PhiAt(12.0, 1.0, 0.0), 1.0 / 1.432, 1e-12);
    EXPECT_NEAR(PhiAt(12.0, 0.4, 0.0), 1.0 / 1.648, 1e-12);
    // A reinforcement ratio below 0.0001 % is a plain wall.
    EXPECT_DOUBLE_EQ(PhiAt(12.0, 5.0, 0.00009), PhiAt(12.0, 5.0, 0.0));
}

// GB 50003-2011 Table D.0.1-1 (mortar M5 and above), column e/h = 0, printed
// to two decimals; the composite table's rho = 0 column repeats it.
TEST(WallCompression, PlainPhiAtM5MatchesTableD011AndTheCompositeRhoZeroColumn) {
    const std::pair<double, double> table[] = {
        {3, 1.00},  {4, 0.98},  {6, 0.95},  {8, 0.91},  {10, 0.87}, {12, 0.82}, {14, 0.77},
        {16, 0.72}, {18, 0.67}, {20, 0.62}, {22, 0.58}, {24, 0.54}, {26, 0.50}, {28, 0.46},
    };
    for (const auto& [beta, printed] : table) {
        SCOPED_TRACE(testing::Message() << "beta " << beta);
        EXPECT_NEAR(PhiAt(beta, 5.0, 0.0), printed, 0.0051);
        if (beta >= 8) {
            EXPECT_NEAR(PhiAt(beta, 5.0, 0.0001), printed, 1e-4);
        }
    }
}

// ---------------------------------------------------------------- phi of walls with inner columns

// GB 50003-2011 Table 8.2.3, stability factor phi_com of composite brick
// members, reinforcement ratio in percent across.
const double kCompositeTable[11][6] = {
    {0.91, 0.93, 0.95, 0.97, 0.99, 1.00}, {0.87, 0.90, 0.92, 0.94, 0.96, 0.98}, {0.82, 0.85, 0.88, 0.91, 0.93, 0.95},
    {0.77, 0.80, 0.83, 0.86, 0.89, 0.92}, {0.72, 0.75, 0.78, 0.81, 0.84, 0.87}, {0.67, 0.70, 0.73, 0.76, 0.79, 0.81},
    {0.62, 0.65, 0.68, 0.71, 0.73, 0.75}, {0.58, 0.61, 0.64, 0.66, 0.68, 0.70}, {0.54, 0.57, 0.59, 0.61, 0.63, 0.65},
    {0.50, 0.52, 0.54, 0.56, 0.58, 0.60}, {0.46, 0.48, 0.50, 0.52, 0.54, 0.56},
};

TEST(WallCompression, CompositePhiAtEveryPrintedEntry) {
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 6; ++c) {
            const double beta = 8.0 + 2.0 * r;
            const double rho = c == 0 ? 0.0001 : 0.2 * c;
            SCOPED_TRACE(testing::Message() << "beta " << beta << " rho " << rho);
            EXPECT_NEAR(PhiAt(beta, 5.0, rho), kCompositeTable[r][c], 1e-4);
        }
    }
}

TEST(WallCompression, CompositePhiInterpolatesAndHoldsItsBounds) {
    struct Case {
        double beta, rho, phi, betaOut;
    };
    const Case cases[] = {
        // Rows 10 and 12 at rho 0.3: 0.91 and 0.865, averaged.
        {11.0, 0.3, 0.8875, 11.0},
        {27.0, 0.0001, 0.48, 27.0},
        {28.0, 0.0001, 0.46, 28.0},
        {28.0001, 0.0001, 0.0, 28.0001},  // beyond the table: no capacity
        {40.0, 1.0, 0.0, 40.0},
        {5.0, 0.0001, 0.91, 8.0},  // beta taken as at least 8
        {5.0, 1.0, 1.00, 8.0},
        {9.0, 0.1, (0.92 + 0.885) / 2.0, 9.0},
        {27.0, 1.0, 0.58, 27.0},  // the last interval (26, 28] too
        {27.0, 0.9, (0.59 + 0.55) / 2.0, 27.0},
        {19.0, 0.7, (0.775 + 0.72) / 2.0, 19.0},  // rows 18 and 20 at rho 0.7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "beta " << c.beta << " rho " << c.rho);
        double beta = 0.0;
        EXPECT_NEAR(PhiAt(c.beta, 5.0, c.rho, &beta), c.phi, 1e-4);
        EXPECT_NEAR(beta, c.betaOut, 1e-9);
    }
    // rho above 1.0 counts as 1.0; the mortar does not enter.
    for (double beta : {8.0, 13.0, 21.5, 28.0})
        EXPECT_DOUBLE_EQ(PhiAt(beta, 5.0, 1.5), PhiAt(beta, 0.4, 1.0)) << beta;
    // phi falls as beta grows and rises with rho.
    double last = 2.0;
    for (double beta = 8.0; beta <= 28.0; beta += 0.25) {
        const double phi = PhiAt(beta, 5.0, 0.5);
        EXPECT_LE(phi, last + 1e-12) << beta;
        EXPECT_LE(PhiAt(beta, 5.0, 0.3), phi + 1e-12) << beta;
        last = phi;
    }
}

TEST(WallCompression, BadInputGivesNoCapacityAndNothingNonFinite) {
    struct Case {
        const char* name;
        double H, s, h, m, rho;
    };
    const Case cases[] = {
        {"no thickness", 3000, 5000, 0, 5, 0},   {"negative thickness", 3000, 5000, -240, 5, 0},
        {"no height", 0, 5000, 240, 5, 0},       {"height no number", kNaN, 5000, 240, 5, 0},
        {"infinite height", kInf, 5000, 240, 5, 0}, {"thickness no number", 3000, 5000, kNaN, 5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double H0 = -1.0, beta = -1.0;
        EXPECT_EQ(KiveltFun::GetFaiOfWallCompress(c.H, c.s, c.h, 1, c.m, c.rho, H0, beta), 0.0);
        EXPECT_EQ(H0, 0.0);
        EXPECT_EQ(beta, 0.0);
    }
    // A mortar grade or ratio that is no number: the strictest alpha, a plain wall.
    double H0 = 0.0, beta = 0.0;
    EXPECT_NEAR(KiveltFun::GetFaiOfWallCompress(2400, 1e9, 240, 1, kNaN, 0, H0, beta), 1.0 / 1.9, 1e-12);
    EXPECT_NEAR(KiveltFun::GetFaiOfWallCompress(2400, 1e9, 240, 1, 5.0, kNaN, H0, beta), 1.0 / 1.15, 1e-12);
}

// ---------------------------------------------------------------- cross-wall spacing

TEST(WallCompression, CrossWallSpacingOfAStretch) {
    const std::vector<double> p = {0.0, 0.4, 1.0};
    struct Case {
        double start, end, s;
    };
    const Case cases[] = {
        {0.1, 0.3, 4000},   // inside the first interval
        {0.1, 0.8, 6000},   // spans 4000 and 6000: the longer (GB 50003-2011 5.1.3)
        {0.0, 1.0, 6000},
        {0.4, 1.0, 6000},   // starts at a cross wall
        {0.0, 0.4, 4000},   // ends at one
        {0.3995, 0.9, 6000},  // within the tolerance of 0.4
        {0.4005, 0.9, 6000},
        {0.1, 0.4009, 4000},
        {0.1, 1.2, 0},      // reaches beyond the last position: none found
        {1.1, 1.3, 0},      // beyond the wall altogether
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.start << ", " << c.end << "]");
        EXPECT_NEAR(KiveltFun::GetCrossWallDistance(10000.0, p, c.start, c.end), c.s, 1e-6);
    }
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, {}, 0.1, 0.3), 0.0);
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, {0.0}, 0.0, 0.0), 0.0);
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(kNaN, p, 0.1, 0.3), 0.0);
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(kInf, p, 0.1, 0.3), 0.0);
    // A tiny total is returned as it is.
    EXPECT_NEAR(KiveltFun::GetCrossWallDistance(1.0e-4, p, 0.1, 0.3), 0.4e-4, 1e-12);

    // A long wall line of cross walls at 0, 0.1, ..., 1.0 (10 m, 1 m apart
    // but for a 2 m bay from 0.5 to 0.7 where 0.6 is missing): a stretch
    // spans only the bays it meets. [0.25, 0.45]: bays of 1000, 1000, 1000
    // mm, s = 1000; [0.45, 0.65]: 1000 and 2000 mm, the longer, 2000 (the
    // mean weighted by length, 1666.67, made the 2 m bay look shorter than
    // it is); [0.55, 0.65] inside the 2 m bay: 2000;
    // [0.85, 1.0]: the last bay, 1000; [0.95, 1.05] past the end: none.
    const std::vector<double> line = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.8, 0.9, 1.0};
    const Case along[] = {
        {0.25, 0.45, 1000.0}, {0.45, 0.65, 2000.0}, {0.55, 0.65, 2000.0}, {0.85, 1.0, 1000.0}, {0.95, 1.05, 0.0},
    };
    for (const Case& c : along) {
        SCOPED_TRACE(testing::Message() << "line [" << c.start << ", " << c.end << "]");
        EXPECT_NEAR(KiveltFun::GetCrossWallDistance(10000.0, line, c.start, c.end), c.s, 1e-6);
    }

    // A small wall's own stretch.
    EXPECT_EQ(KiveltFun::GetCrossWallDistance(10000.0, p, static_cast<const qtSmallWall*>(nullptr)), 0.0);
    qtSmallWall w;
    w.GetWallSeg().SetParaSpan(0.1, 0.3);
    EXPECT_NEAR(KiveltFun::GetCrossWallDistance(10000.0, p, &w), 4000.0, 1e-6);
}

// The sound reading of a stretch whose cross walls cannot be found: the
// spacing is 0, and the wall takes its full storey height as H0 instead of
// counting as braced (phi 1.0).
TEST(WallCompression, UnfoundSpacingGivesFullHeightNotPhiOne) {
    const std::vector<double> p = {0.0, 0.4, 1.0};
    const double s = KiveltFun::GetCrossWallDistance(10000.0, p, 0.1, 1.2);
    ASSERT_EQ(s, 0.0);
    double H0 = 0.0, beta = 0.0;
    const double phi = KiveltFun::GetFaiOfWallCompress(3000.0, s, 240.0, 1, 5.0, 0.0, H0, beta);
    EXPECT_DOUBLE_EQ(H0, 3000.0);
    EXPECT_DOUBLE_EQ(beta, 12.5);
    EXPECT_NEAR(phi, 1.0 / (1.0 + 0.0015 * 156.25), 1e-12);  // 0.81013
    EXPECT_LT(phi, 1.0);
}

// ---------------------------------------------------------------- allowed ratio

// GB 50003-2011 Table 6.1.1, walls / columns: M2.5 22 / 15, M5 24 / 16,
// M7.5 and above 26 / 17; M0.4 16 / 12 and M1 20 / 14 from GBJ 3-88. M0 is
// fresh mortar, whose allowed ratios note 3 of the table gives: 14 for walls,
// 10 for columns. (These cases once had M0 give 0 and M0.2 give 8, a line
// from 0 to M0.4's 16: masonry in fresh mortar then failed every
// height-thickness check, and M0.2 was allowed less than fresh mortar.)
TEST(WallHeightThickness, AllowedRatioByMortarGrade) {
    const struct {
        double m, wall, column;
    } cases[] = {
        {0.0, 14, 10},  {0.2, 15, 11},  {0.4, 16, 12},  {0.7, 18, 13},  {1.0, 20, 14},   {1.75, 21, 14.5},
        {2.5, 22, 15},  {3.75, 23, 15.5}, {5.0, 24, 16}, {6.25, 25, 16.5}, {7.5, 26, 17}, {10.0, 26, 17},
        {15.0, 26, 17},
        // Not a grade: no allowed ratio, so the check fails.
        {-1.0, 0, 0},   {kNaN, 0, 0},   {kInf, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(KiveltFun::GetAllowGHB(c.m), c.wall, 1e-12) << "m " << c.m;
        EXPECT_NEAR(KiveltFun::GetAllowGHBOfColumn(c.m), c.column, 1e-12) << "m " << c.m;
    }
    // Continuous at every break point.
    for (double m : {0.4, 1.0, 2.5, 5.0, 7.5}) {
        EXPECT_NEAR(KiveltFun::GetAllowGHB(m + 1e-9), KiveltFun::GetAllowGHB(m), 1e-6) << m;
        EXPECT_NEAR(KiveltFun::GetAllowGHBOfColumn(m + 1e-9), KiveltFun::GetAllowGHBOfColumn(m), 1e-6) << m;
    }
}

// ---------------------------------------------------------------- storeys built by hand

class CompressionStorey : public projecttest::ProjectHost {
protected:
    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    }

    // The big wall of the continuous wall that holds host wall segment `seg`.
    static qtBigWall* WallOfSeg(qtFloor& f, int seg) {
        const goxCntWall* cnt = f.GetGoxModelFloor()->WallSegAt(seg)->CntWall();
        for (qtBigWall& bw : *f.GetBigWallVector())
            if (bw.GetCntWallPtr() == cnt)
                return &bw;
        return nullptr;
    }
};

// A 9000 mm wall on y = 0 with a transverse wall at x = 3600 and end walls,
// 240 mm brick, storey height 3000 mm, worked out by hand: cross walls at 0,
// 0.4 and 1.0.
TEST_F(CompressionStorey, WallWithACrossWallByHand) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3600, 0), c = b.Joint(9000, 0), t = b.Joint(3600, 5000);
    const int first = b.Wall(a, m, 240).Index();
    b.Wall(m, c, 240);
    b.Wall(m, t, 240);
    b.Wall(a, b.Joint(0, 5000), 240);
    b.Wall(c, b.Joint(9000, 5000), 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    const goxModelFloor* host = goxProjectInfo::FloorAt(0);
    ASSERT_NE(host, nullptr);
    const goxCntWall* wall = host->WallSegAt(first)->CntWall();
    ASSERT_NE(wall, nullptr);

    std::vector<double> p;
    std::vector<int> joints;
    double L = 0.0;
    KiveltFun::GetCrossWallDistanceVec(wall, p, L, &joints);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(L, 9000.0);
    EXPECT_EQ(joints, (std::vector<int>{0, 1, 2}));
    // The host may run the wall either way; stretches below are given from x = 0.
    const bool reversed = wall->JointAt(0)->Point().x > 1.0;
    EXPECT_NEAR(p[1], reversed ? 0.6 : 0.4, 1e-12);
    const auto spacing = [&](double from, double to) {
        return reversed ? KiveltFun::GetCrossWallDistance(L, p, 1.0 - to, 1.0 - from)
                        : KiveltFun::GetCrossWallDistance(L, p, from, to);
    };

    const double H = 3000.0;
    // A pier in the first bay: s = 3600, H < s < 2H: H0 = 0.4 x 3600 + 0.2 x
    // 3000 = 2040, beta = 8.5, phi = 1 / (1 + 0.0015 x 72.25) = 0.902222.
    double H0 = 0.0, beta = 0.0;
    double s = spacing(0.1, 0.3);
    EXPECT_NEAR(s, 3600.0, 1e-9);
    double phi = KiveltFun::GetFaiOfWallCompress(H, s, 240.0, 1, 5.0, 0.0, H0, beta);
    EXPECT_NEAR(H0, 2040.0, 1e-9);
    EXPECT_NEAR(beta, 8.5, 1e-12);
    EXPECT_NEAR(phi, 0.902222, 1e-6);
    // A pier over the cross wall: of the stretches 3600 and 5400 that bound
    // it, the longer, s = 5400 (GB 50003-2011 5.1.3; the length-weighted
    // mean 4680 took it 13 % shorter), H < s < 2H: H0 = 0.4 x 5400 + 600 =
    // 2760, beta = 11.5, phi = 1 / (1 + 0.0015 x 132.25) = 0.834463.
    s = spacing(0.3, 0.6);
    EXPECT_NEAR(s, 5400.0, 1e-9);
    phi = KiveltFun::GetFaiOfWallCompress(H, s, 240.0, 1, 5.0, 0.0, H0, beta);
    EXPECT_NEAR(H0, 2760.0, 1e-9);
    EXPECT_NEAR(beta, 11.5, 1e-12);
    EXPECT_NEAR(phi, 0.834463, 1e-6);
    // The same pier with constructional columns of rho = 0.4 %: rows 10 and
    // 12 at 0.4 give 0.92 and 0.88, at beta 11.5: 0.89.
    phi = KiveltFun::GetFaiOfWallCompress(H, s, 240.0, 1, 5.0, 0.4, H0, beta);
    EXPECT_NEAR(phi, 0.89, 1e-9);
}

// muc of clause 6.1.2 on walls of 6000 mm with joints every 2000 mm.
TEST_F(CompressionStorey, ColumnFactorOfWallsWithColumns) {
    GoxData::ModelBuilder b;
    struct Line {
        double y = 0.0, thickness = 0.0;
        int firstSeg = -1;
        std::vector<int> joints;
    };
    std::vector<Line> lines;
    for (const auto& [y, t] : {std::pair{0.0, 240.0}, {10000.0, 240.0}, {20000.0, 120.0}, {30000.0, 240.0},
                               {40000.0, 240.0}}) {
        lines.emplace_back();
        lines.back().y = y;
        lines.back().thickness = t;
    }
    for (Line& l : lines) {
        for (int k = 0; k <= 3; ++k)
            l.joints.push_back(b.Joint(2000.0 * k, l.y));
        for (int k = 0; k < 3; ++k) {
            const int seg = b.Wall(l.joints[k], l.joints[k + 1], l.thickness).Index();
            if (k == 0)
                l.firstSeg = seg;
        }
    }
    // Line 0: two 240 columns on a 240 wall.
    b.Column(lines[0].joints[1], 240, 240).Constructional();
    b.Column(lines[0].joints[2], 240, 240).Constructional();
    // Line 1: 180 columns on a 240 wall do not count (b <= t - 1).
    b.Column(lines[1].joints[1], 180, 180).Constructional();
    b.Column(lines[1].joints[2], 180, 180).Constructional();
    // Line 2: on a 120 wall a 179 column does not count (b <= 179), a 180 one does.
    b.Column(lines[2].joints[1], 179, 179).Constructional();
    b.Column(lines[2].joints[2], 180, 180).Constructional();
    // Line 3: 240 x 370 columns turned square to the wall, one each way:
    // their 370 side lies along the wall.
    b.Column(lines[3].joints[1], 240, 370).Constructional().Rotation(90);
    b.Column(lines[3].joints[2], 240, 370).Constructional().Rotation(-90);
    // Line 4: a steel column inside, concrete columns only at the ends.
    b.Column(lines[4].joints[1], 240, 240).Material(5);
    b.Column(lines[4].joints[0], 240, 240).Constructional();
    b.Column(lines[4].joints[3], 240, 240).Constructional();
    b.Storeys(1, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    qtFloor* f = Global().GetFloor(0);
    ASSERT_NE(f, nullptr);

    std::vector<qtBigWall*> walls;
    for (const Line& l : lines) {
        qtBigWall* w = WallOfSeg(*f, l.firstSeg);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetJointPtrVector().size(), 4u);
        ASSERT_EQ(w->GetMatType(), 1);
        walls.push_back(w);
    }
    // r = 240 / ((6000 + 0.01) / 3) = 0.119998, muc = 1 + 1.5 r.
    const double r0 = 240.0 / (6000.01 / 3.0);
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, 6000.0), 1.0 + 1.5 * r0, 1e-12);
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, 6000.0), 1.18, 1e-5);
    // Without storey the model's storey of the wall is taken.
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(nullptr, walls[0], 0, 3, 240.0, 6000.0), 1.0 + 1.5 * r0, 1e-12);
    // A stretch from joint 1 to joint 3 holds only the column at joint 2:
    // r = 240 / (4000.01 / 2) = 0.12.
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], 1, 3, 240.0, 4000.0), 1.0 + 1.5 * 240.0 / (4000.01 / 2.0),
                1e-12);
    // The end joints of the stretch never count.
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, walls[0], 1, 2, 240.0, 2000.0), 1.0);
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, walls[1], 0, 3, 240.0, 6000.0), 1.0);
    // One counted column: r = 180 / (6000.01 / 2) = 0.06.
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[2], 0, 3, 120.0, 6000.0), 1.0 + 1.5 * 180.0 / 3000.005, 1e-12);
    // 370 along the wall either way round: r = 370 / 2000 = 0.185.
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[3], 0, 3, 240.0, 6000.0), 1.0 + 1.5 * 370.0 / (6000.01 / 3.0),
                1e-12);
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, walls[4], 0, 3, 240.0, 6000.0), 1.0);

    // r is held to 0.25 and dropped below 0.05; gamma by material.
    // gamma = 1.5 for fired and autoclaved brick, 1.0 for concrete block and
    // concrete brick: 1 + 1.5 x 0.25 = 1.375, 1 + 1.0 x 0.25 = 1.25.
    const std::pair<int, double> byMaterial[] = {{1, 1.375}, {2, 1.375}, {17, 1.25}, {3, 1.25},
                                                 {6, 1.25},  {5, 1.0},   {0, 1.0}};
    for (const auto& [mat, muc] : byMaterial) {
        walls[0]->SetMatType(mat, 0);
        // r = 240 / (1600.01 / 3) = 0.45 -> 0.25
        EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, 1600.0), muc, 1e-12) << mat;
    }
    walls[0]->SetMatType(1, 0);
    // r = 240 / (15000.01 / 3) = 0.048 -> 0.
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, 15000.0), 1.0);
    // r = 240 / (14000 / 3) = 0.0514: kept.
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, 14000.0), 1.0 + 1.5 * 240.0 / (14000.01 / 3.0),
                1e-12);

    // No wall, a length that is no number, positions outside the joint list.
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, nullptr, 0, 3, 240.0, 6000.0), 1.0);
    EXPECT_DOUBLE_EQ(KiveltFun::GetUcOfWallGHB(f, walls[0], 0, 3, 240.0, kNaN), 1.0);
    EXPECT_NEAR(KiveltFun::GetUcOfWallGHB(f, walls[0], -10, 100, 240.0, 6000.0), 1.0 + 1.5 * r0, 1e-12);
}

// ---------------------------------------------------------------- the height-thickness record

qtWallGHB ReportRecord() {
    qtWallGHB r;
    r.m_nNo = 1;
    r.m_nFloorID = 0;
    r.m_nBigWallID = 4;
    r.m_nJointI = 1;
    r.m_nJointJ = 2;
    r.m_dBeta = 11.1111;
    r.m_dBetaAllow = 24.0 * 0.8 * 1.18;  // 22.656
    r.m_dMu1 = 1.0;
    r.m_dMu2 = 0.8;
    r.m_dMuc = 1.18;
    r.m_dH0 = 2666.0;
    r.m_dh = 240.0;
    r.m_dS = 6000.0;
    return r;
}

std::vector<std::wstring> Lines(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].GetString());
    return out;
}

TEST(WallHeightThickness, VerdictWithinTheToleranceAndNeverOnANonFiniteValue) {
    struct Case {
        double beta, allowed;
        bool pass;
    };
    const Case cases[] = {
        {20.0, 22.0, true},     {22.0, 22.0, true}, {22.0009, 22.0, true}, {22.002, 22.0, false},
        {kNaN, 22.0, false},    {20.0, kNaN, false}, {kInf, kInf, false},  {20.0, kInf, false},
        {0.0, 0.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtWallGHB::PassRule(c.beta, c.allowed), c.pass) << c.beta << " vs " << c.allowed;
}

class HeightThicknessRecord : public CompressionStorey {
protected:
    void SetUp() override {
        CompressionStorey::SetUp();
        GoxData::ModelBuilder b;
        // Joints 0 .. 3 along y = 0 and a transverse wall from joint 1.
        const int a = b.Joint(0, 0), m = b.Joint(2000, 0), n = b.Joint(5000, 0), c = b.Joint(9000, 0);
        const int t = b.Joint(2000, 4000);
        segs = {b.Wall(a, m, 240).Index(), b.Wall(m, n, 240).Index(), b.Wall(n, c, 240).Index()};
        other = b.Wall(m, t, 240).Index();
        b.Storeys(1, 0, 3000);
        Install(b);
        Global().CoverDataFromGox();
        floor = Global().GetFloor(0);
        ASSERT_NE(floor, nullptr);
        wall = WallOfSeg(*floor, segs[0]);
        ASSERT_NE(wall, nullptr);
        hostJoints = {a, m, n, c};
    }

    // A record of the big wall from host joint i to host joint j.
    qtWallGHB Record(int i, int j) const {
        qtWallGHB r = ReportRecord();
        r.m_nBigWallID = wall->GetID();
        r.m_nJointI = i;
        r.m_nJointJ = j;
        return r;
    }

    std::vector<int> segs, hostJoints;
    int other = -1;
    qtFloor* floor = nullptr;
    qtBigWall* wall = nullptr;
};

TEST_F(HeightThicknessRecord, EndPointsAndSegmentsOfTheStretch) {
    const goxModelFloor* host = floor->GetGoxModelFloor();
    qtWallGHB r = Record(hostJoints[0], hostJoints[2]);
    gePoint2d p1, p2;
    r.GetEndPoints(p1, p2);
    EXPECT_EQ(p1, gePoint2d(0, 0));
    EXPECT_EQ(p2, gePoint2d(5000, 0));

    const auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<int> ids = {99};
    r.GetWallSegIDs(ids);
    EXPECT_EQ(sorted(ids), sorted({host->WallSegAt(segs[0])->Index(), host->WallSegAt(segs[1])->Index()}));
    // The joints either way round give the same segments.
    std::vector<int> back;
    Record(hostJoints[2], hostJoints[0]).GetWallSegIDs(back);
    EXPECT_EQ(back, ids);
    Record(hostJoints[1], hostJoints[3]).GetWallSegIDs(ids);
    EXPECT_EQ(sorted(ids), sorted({segs[1], segs[2]}));

    // A joint not on the wall, a joint the storey lacks, a big wall the storey
    // lacks, a storey the model lacks: no segments; missing points at the origin.
    const int offWall = host->NumJointMain() - 1;  // the transverse wall's far joint
    ASSERT_EQ(host->JointAt(offWall)->Point(), gePoint2d(2000, 4000));
    Record(hostJoints[0], offWall).GetWallSegIDs(ids);
    EXPECT_TRUE(ids.empty());
    qtWallGHB far = Record(hostJoints[0], 1000);
    far.GetWallSegIDs(ids);
    EXPECT_TRUE(ids.empty());
    far.GetEndPoints(p1, p2);
    EXPECT_EQ(p1, gePoint2d(0, 0));
    EXPECT_EQ(p2, gePoint2d());
    qtWallGHB noWall = Record(hostJoints[0], hostJoints[2]);
    noWall.m_nBigWallID = 1000;
    noWall.GetWallSegIDs(ids);
    EXPECT_TRUE(ids.empty());
    qtWallGHB noStorey = Record(hostJoints[0], hostJoints[2]);
    noStorey.m_nFloorID = 5;
    noStorey.GetWallSegIDs(ids);
    EXPECT_TRUE(ids.empty());
    noStorey.GetEndPoints(p1, p2);
    EXPECT_EQ(p1, gePoint2d());
    EXPECT_EQ(p2, gePoint2d());
}

TEST_F(HeightThicknessRecord, ReportBlockInBothStyles) {
    const qtWallGHB r = Record(hostJoints[0], hostJoints[2]);
    CString name;
    name.Format(L"%d-2", wall->GetNoInFloor());
    std::wstring padded(10 - static_cast<size_t>(name.GetLength()), L' ');
    padded += name.GetString();

    const std::vector<std::wstring> tip = {
        L"   -------------------高厚比计算结果-------------------\n",
        L"墙段编号         " + padded + L"\n",
        L"X1    (mm) =           0.00      Y1    (mm) =         0.00\n",
        L"X2    (mm) =        5000.00      Y2    (mm) =         0.00\n",
        L"μ1        =           1.00      μ2        =         0.80\n",
        L"μc        =           1.18      S     (mm) =      6000.00\n",
        L"Ho    (mm) =        2666.00      h     (mm) =       240.00\n",
        L"β         =          11.11      [β]       =        22.66\n",
        L"                               β <= [β] 高厚比验算通过。\n",
    };
    CStringArray lines;
    lines.Add(L"before\n");
    r.OutputDetail(lines, 1);
    std::vector<std::wstring> got = Lines(lines);
    ASSERT_EQ(got.size(), tip.size() + 1);
    EXPECT_EQ(got[0], L"before\n");
    for (size_t i = 0; i < tip.size(); ++i)
        EXPECT_EQ(got[i + 1], tip[i]) << "line " << i + 1;

    // Style 0: its own header, and the eight-blank indent on every other line.
    CStringArray report;
    r.OutputDetail(report, 0);
    got = Lines(report);
    ASSERT_EQ(got.size(), tip.size());
    EXPECT_EQ(got[0], L"------------------------------ 高厚比计算结果 -------------------------------\n");
    for (size_t i = 1; i < tip.size(); ++i)
        EXPECT_EQ(got[i], L"        " + tip[i]) << "line " << i + 1;
}

TEST_F(HeightThicknessRecord, VerdictLinesAndARecordWhoseStoreyIsGone) {
    qtWallGHB r = Record(hostJoints[0], hostJoints[2]);
    r.m_dBeta = r.m_dBetaAllow;  // exactly equal: passes
    CStringArray lines;
    r.OutputDetail(lines, 1);
    EXPECT_EQ(std::wstring(lines[8].GetString()), L"                               β <= [β] 高厚比验算通过。\n");
    r.m_dBeta = r.m_dBetaAllow + 0.01;
    lines.RemoveAll();
    r.OutputDetail(lines, 1);
    EXPECT_EQ(std::wstring(lines[8].GetString()), L"                             β >  [β] 高厚比验算未通过！请注意！\n");
    r.m_dBeta = kNaN;
    lines.RemoveAll();
    r.OutputDetail(lines, 1);
    EXPECT_EQ(std::wstring(lines[8].GetString()), L"                             β >  [β] 高厚比验算未通过！请注意！\n");

    // The storey removed: the name from the big-wall ID + 1 and the number +
    // 1, both points at the origin.
    qtWallGHB gone = ReportRecord();  // big wall 4, number 1
    gone.m_nFloorID = 7;
    lines.RemoveAll();
    gone.OutputDetail(lines, 1);
    EXPECT_EQ(std::wstring(lines[1].GetString()), L"墙段编号                5-2\n");
    EXPECT_EQ(std::wstring(lines[2].GetString()), L"X1    (mm) =           0.00      Y1    (mm) =         0.00\n");
    EXPECT_EQ(std::wstring(lines[3].GetString()), L"X2    (mm) =           0.00      Y2    (mm) =         0.00\n");
}

TEST_F(HeightThicknessRecord, DetailFileHoldsTheReportLinesWithCrLf) {
    const qtWallGHB r = Record(hostJoints[1], hostJoints[3]);
    {
        qtStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("ghb.out").c_str(), 0x5002));  // create, text, read-write
        r.OutputQTDetail(file);
        file.Close();
    }
    CStringArray lines;
    r.OutputDetail(lines, 0);
    ASSERT_EQ(lines.GetSize(), 9);
    std::string expected;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        std::string line = CStringA(lines[i]).GetString();  // the code page's bytes
        line.insert(line.size() - 1, "\r");
        expected += line;
    }
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(dir / "ghb.out");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// The height-thickness check of a storey built by hand: 240 mm brick walls
// with M5 mortar, storey height 3000 mm, cross walls every 6000 mm, so s =
// 2H, H0 = H = 3000 and beta = 3000 / 240.01 = 12.4995 in every stretch.
TEST_F(HeightThicknessRecord, StretchesOfAStoreyByHand) {
    GoxData::ModelBuilder b;
    b.StoreyMasonryGrades(5.0, 10.0);
    const int a = b.Joint(0, 0), m = b.Joint(6000, 0), c = b.Joint(12000, 0);
    // A 1500 x 1500 window (higher than H / 5): mu2 = 1 - 0.4 x 1500 / 6000.01.
    const int s1 = b.Wall(a, m, 240).Window(2000, 1500, 1500, 900).Index();
    // A 500 mm high vent (not above H / 5 = 600): mu2 = 1.0.
    const int s2 = b.Wall(m, c, 240).Opening(2000, 2000, 500, 2000).Index();
    b.Wall(a, b.Joint(0, 4000), 240);
    b.Wall(m, b.Joint(6000, 4000), 240);
    b.Wall(c, b.Joint(12000, 4000), 240);
    // A second line with a 4800 mm window: 1 - 0.32 = 0.68, held at 0.7.
    const int d = b.Joint(0, 20000), e = b.Joint(6000, 20000);
    const int s3 = b.Wall(d, e, 240).Window(600, 4800, 1500, 900).Index();
    b.Wall(d, b.Joint(0, 24000), 240);
    b.Wall(e, b.Joint(6000, 24000), 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    qtFloor* f = Global().GetFloor(0);
    ASSERT_NE(f, nullptr);
    ASSERT_DOUBLE_EQ(f->GetHeight(0), 3000.0);

    struct Expect {
        int seg;
        double mu2;
    };
    for (const Expect& x : {Expect{s1, 1.0 - 0.4 * 1500.0 / 6000.01}, Expect{s2, 1.0}, Expect{s3, 0.7}}) {
        SCOPED_TRACE(testing::Message() << "segment " << x.seg);
        qtBigWall* w = WallOfSeg(*f, x.seg);
        ASSERT_NE(w, nullptr);
        w->CalcGHB();
        const qtWallGHB* rec = nullptr;
        for (const qtWallGHB& r : w->GetWallGHBVector()) {
            std::vector<int> ids;
            r.GetWallSegIDs(ids);
            if (ids == std::vector<int>{x.seg})
                rec = &r;
        }
        ASSERT_NE(rec, nullptr);
        const qtPM2QTWall* link = f->GetPM2QTWall(x.seg);
        ASSERT_NE(link, nullptr);
        ASSERT_DOUBLE_EQ(link->GetM(), 5.0);
        EXPECT_NEAR(rec->m_dS, 6000.0, 1e-9);
        EXPECT_NEAR(rec->m_dH0, 3000.0, 1e-9);
        EXPECT_NEAR(rec->m_dh, 240.0, 1e-9);
        EXPECT_NEAR(rec->m_dBeta, 3000.0 / 240.01, 1e-9);
        EXPECT_NEAR(rec->m_dMu2, x.mu2, 1e-9);
        EXPECT_DOUBLE_EQ(rec->m_dMuc, 1.0);  // no columns
        const double mu1 = w->IsMainWall() ? 1.0 : 1.2;
        EXPECT_NEAR(rec->m_dMu1, mu1, 1e-9);
        EXPECT_NEAR(rec->m_dBetaAllow, 24.0 * mu1 * x.mu2, 1e-9);
        EXPECT_EQ(rec->IsPassed(), 3000.0 / 240.01 <= 24.0 * mu1 * x.mu2);
        // The record's end joints are the segment's own.
        gePoint2d p1, p2;
        rec->GetEndPoints(p1, p2);
        const goxWallSeg* seg = f->GetGoxModelFloor()->WallSegAt(x.seg);
        const gePoint2d q1 = seg->Joint1()->Point(), q2 = seg->Joint2()->Point();
        EXPECT_TRUE((p1 == q1 && p2 == q2) || (p1 == q2 && p2 == q1));
    }
}

// Every masonry wall of an example building: cross-wall positions from 0 to
// 1 in order, and for every small wall a finite spacing and a stability
// factor in (0, 1] from its storey height, thickness and mortar.
TEST_F(CompressionStorey, EveryWallOfTheBrickResidenceHasAFiniteStabilityFactor) {
    OpenExample("brick-residence");
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 0);
    size_t checked = 0;
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        qtFloor* f = Global().GetFloor(i);
        ASSERT_NE(f, nullptr);
        for (qtBigWall& bw : *f->GetBigWallVector()) {
            if (bw.IsConcrete())
                continue;
            std::vector<double> p;
            double L = 0.0;
            KiveltFun::GetCrossWallDistanceVec(bw.GetCntWallPtr(), p, L);
            ASSERT_GE(p.size(), 2u);
            EXPECT_EQ(p.front(), 0.0);
            EXPECT_NEAR(p.back(), 1.0, 1e-12);
            EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
            const double H = f->GetHeight(bw.GetTowerID());
            ASSERT_GT(H, 0.0);
            for (const qtSmallWall* sw : *bw.GetSmallVec()) {
                const double s = KiveltFun::GetCrossWallDistance(L, p, sw);
                ASSERT_TRUE(std::isfinite(s));
                EXPECT_GE(s, 0.0);
                EXPECT_LE(s, L + 1e-6);
                double H0 = 0.0, beta = 0.0;
                const double phi =
                    KiveltFun::GetFaiOfWallCompress(H, s, sw->GetThick(), sw->GetMatType(), sw->GetMatGradeM(), 0.0,
                                                    H0, beta);
                EXPECT_GT(phi, 0.0);
                EXPECT_LE(phi, 1.0);
                EXPECT_GT(H0, 0.0);  // a wall without spacing takes H
                EXPECT_LE(H0, H);
                EXPECT_TRUE(std::isfinite(beta));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10u);
}

TEST(WallHeightThickness, CopyKeepsEveryField) {
    qtWallGHB r = ReportRecord();
    r.ID = 3;
    r.m_dReserved1 = 1.5;
    r.m_dReserved2 = 2.5;
    const qtWallGHB copy(r);
    EXPECT_EQ(copy.ID, 3);
    EXPECT_EQ(copy.m_nNo, r.m_nNo);
    EXPECT_EQ(copy.m_nBigWallID, r.m_nBigWallID);
    EXPECT_EQ(copy.m_nJointI, r.m_nJointI);
    EXPECT_EQ(copy.m_nJointJ, r.m_nJointJ);
    EXPECT_EQ(copy.m_dBetaAllow, r.m_dBetaAllow);
    EXPECT_EQ(copy.m_dReserved1, 1.5);
    EXPECT_EQ(copy.m_dReserved2, 2.5);
}

}  // namespace
