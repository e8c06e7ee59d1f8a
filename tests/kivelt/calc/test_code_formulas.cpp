// Design-code formulas of masonry walls and the appraisal coefficients,
// against hand calculations and the codes' printed values: GB 50003-2011
// Tables 3.2.1-1/-4, 3.2.2, 3.2.5-1 and clause 3.2.3; GB 50011-2010 Tables
// 5.1.4-1, 7.2.3, 7.2.6 and 7.2.7; GB 50010-2010 Tables 4.1.3 to 4.1.5.
#include <gtest/gtest.h>

#include <Tivon.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtMaterial.h>
#include <kivelt/qtProject.h>
#include <ruvSPara/standin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTol = 1e-9;

// Sections in mm2.
constexpr double kBig = 1.0e6;     // 1 m2: no small-section factor
constexpr double kSmall = 2.0e5;   // 0.2 m2: factor 0.9

constexpr int kMixed = 0;
constexpr int kCement = 1;
constexpr int kA = 110201, kB = 110202, kC = 110203;

class CodeFormulas : public ::testing::Test {
protected:
    void SetUp() override {
        ruvspara::Close();  // the store's defaults: 313 = 0.08, 801 = 25, 803 = 78.5, ...
        qtGlobalData::InitInstance();
    }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        ruvspara::Close();
    }
    static qtProject& Project() { return qtGlobalData::Global()->GetProject(); }
    static void Appraisal(int on, int criterion) {
        Project().SetJDJG(on);
        Project().SetAppraiserCriterion(criterion);
    }
    static void Storeys(int n) { qtGlobalData::Global()->SetFloorVector(std::vector<qtFloor>(static_cast<size_t>(n))); }
};

// ---------------------------------------------------------------- fv

struct FvCase {
    const char* what;
    double M;
    int material;
    int quality;
    int mortar;
    double area;
    double expected;  // kPa
};

TEST_F(CodeFormulas, ShearStrength1989) {
    const FvCase cases[] = {
        {"M15 top of the brick table", 15.0, 1, 0, kMixed, kBig, 240.0},
        {"M15.1 held at the top", 15.1, 1, 0, kMixed, kBig, 240.0},
        {"M12.5 between 10 and 15", 12.5, 1, 0, kMixed, kBig, 210.0},
        {"M0.7 between 0.4 and 1.0", 0.7, 1, 0, kMixed, kBig, 50.0},
        {"autoclaved brick as brick", 5.0, 2, 0, kMixed, kBig, 120.0},
        {"concrete brick as brick", 7.5, 17, 0, kMixed, kBig, 150.0},
        {"quality ignored", 10.0, 1, kA, kMixed, kBig, 180.0},
        {"cement mortar 0.75", 5.0, 1, 0, kCement, kBig, 90.0},
        {"cement mortar at M10 too", 10.0, 1, 0, kCement, kBig, 135.0},
        {"0.2 m2: 0.9", 5.0, 1, 0, kMixed, kSmall, 108.0},
        {"0.2 m2 and cement", 5.0, 1, 0, kCement, kSmall, 81.0},
        {"0.3 m2: factor 1.0", 5.0, 1, 0, kMixed, 3.0e5, 120.0},
        {"block M6.25", 6.25, 3, 0, kMixed, kBig, 75.0},
        {"block M10", 10.0, 3, 0, kMixed, kBig, 100.0},
        {"block M15: last slope extended", 15.0, 3, 0, kMixed, kBig, 140.0},
        {"block M20: last slope extended", 20.0, 3, 0, kMixed, kBig, 180.0},
        {"concrete wall: no masonry value", 10.0, 6, 0, kMixed, kBig, 0.0},
        {"M0", 0.0, 1, 0, kMixed, kBig, 0.0},
        {"negative M", -2.5, 1, 0, kMixed, kBig, 0.0},
        {"M not a number", kNaN, 1, 0, kMixed, kBig, 0.0},
        {"infinite M", kInf, 3, 0, kMixed, kBig, 0.0},
        {"no section: 0.7", 5.0, 1, 0, kMixed, 0.0, 84.0},
        {"negative section as none", 5.0, 1, 0, kMixed, -1.0e5, 84.0},
        {"section not a number as none", 5.0, 1, 0, kMixed, kNaN, 84.0},
    };
    for (const FvCase& c : cases)
        EXPECT_NEAR(KiveltFun::GetFvOfQT1989(c.M, c.material, 0, c.quality, c.mortar, c.area), c.expected, kTol)
            << c.what;
}

TEST_F(CodeFormulas, ShearStrength2010) {
    // GB 50003-2011 Table 3.2.2 prints 0.17 / 0.14 / 0.11 / 0.08 MPa (brick),
    // 0.12 / 0.10 / 0.08 (autoclaved brick), 0.09 / 0.08 / 0.06 (blocks).
    const FvCase cases[] = {
        {"brick M10", 10.0, 1, kB, kMixed, kBig, 170.0},
        {"brick M7.5", 7.5, 1, kB, kMixed, kBig, 140.0},
        {"brick M5", 5.0, 1, kB, kMixed, kBig, 110.0},
        {"brick M2.5", 2.5, 1, kB, kMixed, kBig, 80.0},
        {"brick M0.4", 0.4, 1, kB, kMixed, kBig, 37.0},
        {"brick M1.0", 1.0, 1, kB, kMixed, kBig, 56.0},
        {"brick M15 held at M10", 15.0, 1, kB, kMixed, kBig, 170.0},
        {"concrete brick M7.5", 7.5, 17, kB, kMixed, kBig, 140.0},
        {"autoclaved M10", 10.0, 2, kB, kMixed, kBig, 120.0},
        {"autoclaved M5", 5.0, 2, kB, kMixed, kBig, 80.0},
        {"autoclaved M3.75", 3.75, 2, kB, kMixed, kBig, 70.0},
        {"autoclaved M20 held", 20.0, 2, kB, kMixed, kBig, 120.0},
        {"block Mb10", 10.0, 3, kB, kMixed, kBig, 90.0},
        {"block Mb8.75", 8.75, 3, kB, kMixed, kBig, 85.0},
        {"block Mb5", 5.0, 3, kB, kMixed, kBig, 60.0},
        {"block Mb2.5 towards zero", 2.5, 3, kB, kMixed, kBig, 30.0},
        {"block Mb15 held", 15.0, 3, kB, kMixed, kBig, 90.0},
        {"M2.5 cement C 0.2 m2", 2.5, 1, kC, kCement, kSmall, 80.0 * 0.9 * 0.8 * 0.89},
        {"M4.999 cement: 1.0", 4.999, 1, kB, kCement, kBig, 80.0 + 30.0 * 2.499 / 2.5},
        {"M4.99 cement: 0.8", 4.99, 1, kB, kCement, kBig, 0.8 * (80.0 + 30.0 * 2.49 / 2.5)},
        {"M5 cement: 1.0", 5.0, 1, kB, kCement, kBig, 110.0},
        {"quality A", 10.0, 1, kA, kMixed, kBig, 170.0 * 1.05},
        {"quality C", 10.0, 1, kC, kMixed, kBig, 170.0 * 0.89},
        {"another quality code as B", 10.0, 1, 4711, kMixed, kBig, 170.0},
        {"concrete wall", 10.0, 6, kB, kMixed, kBig, 0.0},
        {"M0", 0.0, 1, kB, kMixed, kBig, 0.0},
        {"M not a number", kNaN, 1, kB, kMixed, kBig, 0.0},
    };
    for (const FvCase& c : cases)
        EXPECT_NEAR(KiveltFun::GetFvOfQT2010(c.M, c.material, 0, c.quality, c.mortar, c.area), c.expected, kTol)
            << c.what;
}

TEST_F(CodeFormulas, EditionInForce) {
    struct {
        int on, criterion;
        double fv, fve;  // brick M10, quality A, mixed mortar; fvE at sigma0 = 0 on fv = 100
    } cases[] = {
        {0, 160201, 170.0 * 1.05, 80.0},
        {1, 160201, 180.0, 100.0 / 1.2},
        {1, 160202, 180.0, 100.0 / 1.2},
        {1, 160203, 170.0 * 1.05, 80.0},
    };
    for (const auto& c : cases) {
        Appraisal(c.on, c.criterion);
        EXPECT_NEAR(KiveltFun::GetFvOfQT(10.0, 1, 0, kA, kMixed, kBig), c.fv, kTol) << c.on << " " << c.criterion;
        EXPECT_NEAR(KiveltFun::CalcFve(100.0, kBig, 1, 0.0), c.fve, kTol) << c.on << " " << c.criterion;
    }
    // The 1989 route knows no block formula.
    Appraisal(1, 160201);
    EXPECT_NEAR(KiveltFun::CalcFve(100.0, kBig, 3, 100.0), std::sqrt(1.45) / 1.2 * 100.0, kTol);

    // Without a model object the current editions apply.
    qtGlobalData::ExitInstance();
    EXPECT_NEAR(KiveltFun::GetFvOfQT(10.0, 1, 0, kB, kMixed, kBig), 170.0, kTol);
}

// ---------------------------------------------------------------- fvE

struct FveCase {
    const char* what;
    double fv, area;
    int material;
    double sigma0;
    double expected;
};

TEST_F(CodeFormulas, SeismicShearStrength1989) {
    const FveCase cases[] = {
        {"no compression", 100.0, kBig, 1, 0.0, 100.0 / 1.2},
        {"sigma0 / fv = 3", 100.0, kBig, 1, 300.0, std::sqrt(1.0 + 0.45 * 3.0) / 1.2 * 100.0},
        {"sigma0 / fv = 15", 120.0, kBig, 3, 1800.0, std::sqrt(1.0 + 0.45 * 15.0) / 1.2 * 120.0},
        {"tension counts as none", 100.0, kBig, 1, -500.0, 100.0 / 1.2},
        {"no section", 100.0, 0.0, 1, 300.0, 0.0},
        {"no strength", 0.0, kBig, 1, 300.0, 0.0},
        {"negative strength", -10.0, kBig, 1, 300.0, 0.0},
        {"sigma0 not a number", 100.0, kBig, 1, kNaN, 0.0},
        {"infinite sigma0", 100.0, kBig, 1, kInf, 0.0},
        {"section not a number", 100.0, kNaN, 1, 300.0, 0.0},
    };
    for (const FveCase& c : cases)
        EXPECT_NEAR(KiveltFun::CalcFve1989(c.fv, c.area, c.material, c.sigma0), c.expected, kTol) << c.what;
}

TEST_F(CodeFormulas, SeismicShearStrength2010) {
    // GB 50011-2010 Table 7.2.6: zeta_N by sigma0 / fv.
    //   brick  0.80 0.99 1.25 1.47 1.65 1.90 2.05 at 0, 1, 3, 5, 7, 10, 12
    //   block   --  1.23 1.69 2.15 2.57 3.02 3.32 3.92 at 1 ... 12, >= 16
    const double fv = 100.0;
    const FveCase cases[] = {
        {"brick 0", fv, kBig, 1, 0.0, 80.0},
        {"brick 1", fv, kBig, 1, 100.0, 99.0},
        {"brick 3", fv, kBig, 1, 300.0, 125.0},
        {"brick 5", fv, kBig, 1, 500.0, 147.0},
        {"brick 7", fv, kBig, 1, 700.0, 165.0},
        {"brick 10", fv, kBig, 1, 1000.0, 190.0},
        {"brick 12", fv, kBig, 1, 1200.0, 205.0},
        {"brick 2 interpolated", fv, kBig, 1, 200.0, 112.0},
        {"brick 6 interpolated", fv, kBig, 1, 600.0, 156.0},
        {"brick 16 held at 12", fv, kBig, 1, 1600.0, 205.0},
        {"autoclaved brick as brick", fv, kBig, 2, 500.0, 147.0},
        {"concrete brick as brick", fv, kBig, 17, 500.0, 147.0},
        {"brick tension as none", fv, kBig, 1, -300.0, 80.0},
        {"block 0", fv, kBig, 3, 0.0, 100.0},
        {"block 1", fv, kBig, 3, 100.0, 123.0},
        {"block 3", fv, kBig, 3, 300.0, 169.0},
        {"block 5", fv, kBig, 3, 500.0, 215.0},
        {"block 6.5", fv, kBig, 3, 650.0, 249.5},
        {"block just above 6.5", fv, kBig, 3, 650.0 + 1e-7, 249.5},
        {"block 7", fv, kBig, 3, 700.0, 257.0},
        {"block 10", fv, kBig, 3, 1000.0, 302.0},
        {"block 12", fv, kBig, 3, 1200.0, 332.0},
        {"block 16", fv, kBig, 3, 1600.0, 392.0},
        {"block 30 held", fv, kBig, 3, 3000.0, 392.0},
        {"no section", fv, 0.0, 3, 300.0, 0.0},
        {"no strength", 0.0, kBig, 3, 300.0, 0.0},
        {"sigma0 not a number", fv, kBig, 3, kNaN, 0.0},
    };
    for (const FveCase& c : cases)
        EXPECT_NEAR(KiveltFun::CalcFve2010(c.fv, c.area, c.material, c.sigma0), c.expected, 1e-6) << c.what;
}

// ---------------------------------------------------------------- pier factors

TEST_F(CodeFormulas, ParticipationOfHorizontalBars) {
    // GB 50011-2010 Table 7.2.7: 0.10 0.12 0.14 0.15 0.12 at 0.4 ... 1.2.
    const struct {
        double ratio, expected;
    } cases[] = {{0.2, 0.10}, {0.4, 0.10}, {0.5, 0.11},   {0.6, 0.12}, {0.8, 0.14}, {0.9, 0.145},
                 {1.0, 0.15}, {1.1, 0.135}, {1.2, 0.12}, {2.0, 0.12}, {kNaN, 0.10}, {-kInf, 0.10}};
    for (const auto& c : cases)
        EXPECT_NEAR(KiveltFun::GetZataSOfSmallWall(c.ratio), c.expected, kTol) << c.ratio;
}

TEST_F(CodeFormulas, OpeningFactor) {
    // GB 50011-2010 Table 7.2.3: 0.98, 0.94, 0.88 at opening ratios 0.1, 0.2, 0.3.
    const struct {
        double opening, gross, expected;
    } cases[] = {
        {0.0, 10.0, 1.0},  {0.5, 10.0, 0.99}, {1.0, 10.0, 0.98},   {1.5, 10.0, 0.96},
        {2.0, 10.0, 0.94}, {2.5, 10.0, 0.91}, {3.0, 10.0, 0.88},   {5.0, 10.0, 0.88},
        {-1.0, 10.0, 1.0},  // a negative opening: held at 1.0
        {1.0, 0.0, 0.88},   // no gross area
        {0.0, 0.0, 0.88},   {kNaN, 10.0, 0.88},  {1.0, -10.0, 0.88},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(KiveltFun::GetFai0ByDKRatio(c.opening, c.gross), c.expected, kTol)
            << c.opening << " / " << c.gross;
}

// ---------------------------------------------------------------- gamma_a

TEST_F(CodeFormulas, StrengthAdjustment) {
    enum Form { k89, k2010, k2002 };
    const struct {
        const char* what;
        Form form;
        double M;
        int mortar, quality, kind;
        double area;
        double expected;
    } cases[] = {
        {"89 plain", k89, 5.0, kMixed, kB, 1, kBig, 1.0},
        {"89 cement", k89, 5.0, kCement, kB, 1, kBig, 0.75},
        {"89 0.2 m2 cement", k89, 10.0, kCement, kC, 2, kSmall, 0.9 * 0.75},
        // M0 is fresh mortar, a grade: its masonry has the compressive
        // strength of the tables' zero column, which gamma_a adjusts as any
        // other (these three cases once gave 0, so f x gamma_a of fresh
        // masonry was 0).
        {"89 M0", k89, 0.0, kMixed, kB, 1, kBig, 1.0},
        {"89 M below 0", k89, -1.0, kMixed, kB, 1, kBig, 0.0},
        {"2010 plain", k2010, 5.0, kMixed, kB, 1, kBig, 1.0},
        {"2010 shear cement M2.5 C 0.2 m2", k2010, 2.5, kCement, kC, 2, kSmall, 0.9 * 0.8 * 0.89},
        {"2010 compression cement M2.5 C 0.2 m2", k2010, 2.5, kCement, kC, 1, kSmall, 0.9 * 0.89},
        {"2010 shear cement M5", k2010, 5.0, kCement, kB, 2, kBig, 1.0},
        {"2010 shear cement M4.999", k2010, 4.999, kCement, kB, 2, kBig, 1.0},
        {"2010 shear cement M4.99", k2010, 4.99, kCement, kB, 2, kBig, 0.8},
        {"2010 quality A", k2010, 5.0, kMixed, kA, 1, kBig, 1.05},
        {"2010 M0", k2010, 0.0, kMixed, kA, 1, kBig, 1.05},
        {"2010 M0 shear cement 0.2 m2", k2010, 0.0, kCement, kB, 2, kSmall, 0.9 * 0.8},
        {"2010 M below 0", k2010, -1.0, kMixed, kA, 1, kBig, 0.0},
        {"2010 M not a number", k2010, kNaN, kMixed, kA, 1, kBig, 0.0},
        {"2002 area 0.2 in m2", k2002, 5.0, kMixed, kB, 1, 0.2, 0.9},
        {"2002 area 0.2 m2 passed in mm2", k2002, 5.0, kMixed, kB, 1, kSmall, 1.0},
        {"2002 cement compression", k2002, 10.0, kCement, kB, 1, 1.0, 0.9},
        {"2002 cement shear", k2002, 10.0, kCement, kB, 2, 1.0, 0.8},
        {"2002 quality C", k2002, 10.0, kMixed, kC, 2, 1.0, 0.89},
        {"2002 all factors", k2002, 2.5, kCement, kA, 2, 0.1, 0.8 * 0.8 * 1.05},
        {"2002 M0", k2002, 0.0, kMixed, kB, 1, 1.0, 1.0},
        {"2002 M below 0", k2002, -1.0, kMixed, kB, 1, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        double v = -1.0;
        switch (c.form) {
        case k89:
            v = KiveltFun::GetGamaAOfWallStrength89(c.M, c.mortar, c.quality, c.kind, c.area);
            break;
        case k2010:
            v = KiveltFun::GetGamaAOfWallStrength(c.M, c.mortar, c.quality, c.kind, c.area);
            break;
        case k2002:
            v = KiveltFun::GetGamaAOfWallStrength2002(c.M, c.mortar, c.quality, c.kind, c.area);
            break;
        }
        EXPECT_NEAR(v, c.expected, kTol) << c.what;
    }
}

// ---------------------------------------------------------------- material library

// What the material library answers for the arguments it should be given.
double LibraryF(int kind, float MU, float M, int mortar) {
    int k = kind, t = mortar, q = 2;
    float f = -1.0f;
    masonry_f(&k, &MU, &M, &t, &q, &f);
    return static_cast<double>(f);
}

double LibraryE(int kind, float M, float f) {
    int k = kind;
    float e = -1.0f, g = -1.0f;
    get_masonry_ec(&M, &f, &k, &e, &g);
    return static_cast<double>(e);
}

// A unit grade below its table's lowest row goes to the library as it is
// and has no strength (0): it is never raised to the lowest row, which would
// be on the unsafe side (MU7.5 fired brick once got MU10's 1.50 MPa at M5);
// the model's readers refuse such a grade before any calculation. A unit
// grade that is no number has no strength either (it once got the lowest
// row's).
TEST_F(CodeFormulas, MasonryStrengthArguments) {
    const float kNaNf = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float MU, M;
        int mortar, material;
        int kind;          // what the library must receive
        float mu, m;
        bool strength;     // whether the tables give it a strength
    } cases[] = {
        {"brick as given", 15.0f, 7.5f, kMixed, 1, 1, 15.0f, 7.5f, true},
        {"brick MU7.5 is not raised to MU10", 7.5f, 5.0f, kMixed, 1, 1, 7.5f, 5.0f, false},
        {"brick MU35 held at MU30", 35.0f, 5.0f, kMixed, 1, 1, 30.0f, 5.0f, true},
        {"M0.005 as zero mortar", 10.0f, 0.005f, kMixed, 1, 1, 10.0f, 0.0f, true},
        {"M25 held at M20", 20.0f, 25.0f, kMixed, 3, 3, 20.0f, 20.0f, true},
        {"concrete brick is kind 4", 20.0f, 10.0f, kMixed, 17, 4, 20.0f, 10.0f, true},
        {"autoclaved brick", 20.0f, 7.5f, kMixed, 2, 2, 20.0f, 7.5f, true},
        {"another material as fired brick", 10.0f, 5.0f, kMixed, 9, 1, 10.0f, 5.0f, true},
        {"block keeps MU7.5", 7.5f, 7.5f, kMixed, 3, 3, 7.5f, 7.5f, true},
        {"block MU4 is not raised to MU5", 4.0f, 7.5f, kMixed, 3, 3, 4.0f, 7.5f, false},
        {"cement mortar passed on", 10.0f, 2.5f, kCement, 1, 1, 10.0f, 2.5f, true},
        {"MU not a number: no strength", kNaNf, 5.0f, kMixed, 1, 1, kNaNf, 5.0f, false},
        {"M not a number: zero mortar", 10.0f, kNaNf, kMixed, 1, 1, 10.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        double f = -1.0;
        KiveltFun::GetMasonryStrength(c.MU, c.M, c.mortar, c.material, &f, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(f, LibraryF(c.kind, c.mu, c.m, c.mortar)) << c.what;
        if (c.strength)
            EXPECT_GT(f, 0.0) << c.what;
        else
            EXPECT_EQ(f, 0.0) << c.what;
    }
}

// The unit grades the strength tables hold, by material: fired, autoclaved
// and concrete brick from MU10 (Table 3.2.1-1; the autoclaved row of the
// 2001 edition; fired brick's row for concrete brick), concrete block from
// MU5 (Table 3.2.1-4). Below, the refusal names the grade, the lowest and
// the table; materials without a masonry table (5 steel, 6 concrete) pass.
TEST_F(CodeFormulas, UnitGradeBelowItsTableIsRefusedWithTheTablesLowest) {
    const struct {
        int material;
        double MU;
        const wchar_t* refusal;  // empty: held
    } cases[] = {
        {1, 10.0, L""},
        {1, 5.0, L"块体强度等级MU5低于烧结普通砖和烧结多孔砖的最低等级MU10（GB 50003-2011表3.2.1-1）"},
        {1, 9.9, L"块体强度等级MU9.9低于烧结普通砖和烧结多孔砖的最低等级MU10（GB 50003-2011表3.2.1-1）"},
        {2, 10.0, L""},
        {2, 7.5, L"块体强度等级MU7.5低于蒸压灰砂普通砖和蒸压粉煤灰普通砖的最低等级MU10（GB 50003-2001表3.2.1-2，2011版表3.2.1-3始于MU15）"},
        {3, 5.0, L""},
        {3, 3.5, L"块体强度等级MU3.5低于混凝土小型空心砌块的最低等级MU5（GB 50003-2011表3.2.1-4）"},
        {17, 10.0, L""},
        {17, 5.0, L"块体强度等级MU5低于混凝土普通砖和混凝土多孔砖的最低等级MU10（取GB 50003-2011表3.2.1-1烧结砖MU10一行，表3.2.1-2始于MU15）"},
        {6, 0.0, L""},
        {5, 0.0, L""},
    };
    for (const auto& c : cases) {
        CString why;
        EXPECT_EQ(KiveltFun::CheckMasonryUnitGrade(c.material, c.MU, &why), *c.refusal ? 0 : 1)
            << c.material << " MU" << c.MU;
        EXPECT_EQ(std::wstring(why.GetString()), std::wstring(c.refusal)) << c.material << " MU" << c.MU;
    }
    EXPECT_EQ(KiveltFun::CheckMasonryUnitGrade(1, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(CodeFormulas, MasonryStrengthPrintedValues) {
    double f = 0.0, E = 0.0, G = 0.0;
    // GB 50003-2011 Table 3.2.1-1, MU10 / M5: 1.50 MPa; Table 3.2.5-1: E = 1600 f; G = 0.4 E.
    KiveltFun::GetMasonryStrength(10.0f, 5.0f, kMixed, 1, &f, &E, &G);
    EXPECT_NEAR(f, 1500.0, 0.01);
    EXPECT_NEAR(E, 2400.0, 0.01);
    EXPECT_NEAR(G, 960.0, 0.01);

    // MU10 / M2.5 in cement mortar: f = 0.9 x 1.30 MPa; the modulus from the
    // unreduced 1.30: E = 1390 x 1.30.
    KiveltFun::GetMasonryStrength(10.0f, 2.5f, kCement, 1, &f, &E, &G);
    EXPECT_NEAR(f, 1170.0, 0.01);
    EXPECT_NEAR(E, 1390.0 * 1.30, 0.01);
    EXPECT_NEAR(G, 0.4 * 1390.0 * 1.30, 0.01);
    EXPECT_NEAR(E, LibraryE(1, 2.5f, static_cast<float>(f) / 0.9f), 1e-3);

    // The outputs are independent: E alone.
    double E2 = 0.0;
    KiveltFun::GetMasonryStrength(10.0f, 2.5f, kCement, 1, nullptr, &E2, nullptr);
    EXPECT_DOUBLE_EQ(E2, E);
    KiveltFun::GetMasonryStrength(10.0f, 2.5f, kCement, 1, nullptr, nullptr, nullptr);

    // Table 3.2.1-4, concrete block MU7.5 / Mb7.5: 1.93 MPa (not the 2.50 of MU10).
    KiveltFun::GetMasonryStrength(7.5f, 7.5f, kMixed, 3, &f, &E, nullptr);
    EXPECT_NEAR(f, 1930.0, 0.01);
    EXPECT_NEAR(E, 1600.0 * 1.93, 0.01);

    // Zero mortar (M below 0.01): MU10 / 0 gives 0.67 MPa.
    KiveltFun::GetMasonryStrength(10.0f, 0.005f, kMixed, 1, &f, nullptr, nullptr);
    EXPECT_NEAR(f, 670.0, 0.01);

    // Looked-up values are kept per thread: after many other masonries (more
    // than are kept), each still gets its own printed values.
    for (int round = 0; round < 2; ++round) {
        for (float mu = 10.0f; mu <= 30.0f; mu += 5.0f) {
            for (float m = 2.5f; m <= 15.0f; m += 2.5f)
                KiveltFun::GetMasonryStrength(mu, m, kMixed, 1, &f, &E, &G);
        }
        KiveltFun::GetMasonryStrength(10.0f, 5.0f, kMixed, 1, &f, &E, &G);
        EXPECT_NEAR(f, 1500.0, 0.01);
        EXPECT_NEAR(E, 2400.0, 0.01);
        // Table 3.2.1-1, MU30 / M15: 3.94 MPa.
        KiveltFun::GetMasonryStrength(30.0f, 15.0f, kMixed, 1, &f, nullptr, nullptr);
        EXPECT_NEAR(f, 3940.0, 0.01);
        KiveltFun::GetMasonryStrength(10.0f, 2.5f, kCement, 1, &f, nullptr, nullptr);
        EXPECT_NEAR(f, 1170.0, 0.01);
    }
}

TEST_F(CodeFormulas, ConcreteStrength) {
    // GB 50010-2010, C30: fck 20.1, fc 14.3, ft 1.43, ftk 2.01, Ec 3.00e4 N/mm2.
    double o[5] = {0, 0, 0, 0, 0};
    KiveltFun::GetConcreteStrength(30.0, &o[0], &o[1], &o[2], &o[3], &o[4]);
    EXPECT_NEAR(o[0], 20.1, 1e-5);
    EXPECT_NEAR(o[1], 14.3, 1e-5);
    EXPECT_NEAR(o[2], 1.43, 1e-5);
    EXPECT_NEAR(o[3], 2.01, 1e-5);
    EXPECT_NEAR(o[4], 3.0e4, 1e-2);
    double ec = 0.0;
    KiveltFun::GetConcreteStrength(25.0, nullptr, nullptr, nullptr, nullptr, &ec);
    EXPECT_NEAR(ec, 2.80e4, 1e-2);
}

// Masonry G = 0.4 E (GB 50003-2011 3.2.5): nu = 1 / (2 x 0.4) - 1 = 0.25;
// concrete 0.2 (GB 50010-2010 4.1.8); steel 0.3.
TEST_F(CodeFormulas, PoissonRatio) {
    const struct {
        int kind;
        double nu;
    } cases[] = {{1, 0.25}, {2, 0.25}, {3, 0.25}, {6, 0.2}, {17, 0.25}, {5, 0.3}, {4, 0.0}, {0, 0.0}, {-1, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KiveltFun::GetPoissonRatio(c.kind), c.nu) << c.kind;
}

TEST_F(CodeFormulas, MaterialRecord) {
    // Unit weights of the store's defaults: 801 concrete 25, 803 steel 78.5,
    // 804 masonry 22, 805 blocks 14 kN/m3.
    double brickE = 0.0, blockE = 0.0;
    KiveltFun::GetMasonryStrength(15.0f, 7.5f, kMixed, 1, nullptr, &brickE, nullptr);
    KiveltFun::GetMasonryStrength(10.0f, 7.5f, kMixed, 3, nullptr, &blockE, nullptr);
    ASSERT_GT(brickE, 0.0);

    const struct {
        int kind;
        int material;  // the material argument, which chooses the masonry table
        double E, nu, weight, thermal;
    } cases[] = {
        {1, 1, brickE, 0.25, 22.0, 5e-6},    {17, 1, brickE, 0.25, 22.0, 5e-6},
        {2, 1, brickE, 0.25, 14.0, 8e-6},    {3, 3, blockE, 0.25, 14.0, 1e-5},
        {6, 1, 3.0e4, 0.2, 25.0, 5e-6},      {5, 1, 123.0, 0.3, 78.5, 5e-6},  // steel: E left as it was
        {9, 1, 123.0, 0.0, -1.0, -1.0},                                       // unknown kind: Poisson only
    };
    for (const auto& c : cases) {
        qtMaterial m;
        m.m_nKind = c.kind;
        m.m_dConcreteGrade = 30.0;
        m.m_dM = 7.5;
        m.m_dMU = c.material == 3 ? 10.0 : 15.0;
        m.m_dE = 123.0;
        m.m_dUnitWeight = -1.0;
        m.m_dThermal = -1.0;
        KiveltFun::CalcMatPara(kMixed, c.material, m);
        EXPECT_NEAR(m.m_dE, c.E, 1e-2) << c.kind;
        EXPECT_DOUBLE_EQ(m.m_dPoisson, c.nu) << c.kind;
        EXPECT_NEAR(m.m_dUnitWeight, c.weight, 1e-5) << c.kind;
        EXPECT_DOUBLE_EQ(m.m_dThermal, c.thermal) << c.kind;
    }
}

// ---------------------------------------------------------------- seismic influence coefficients

TEST_F(CodeFormulas, MaximumSeismicInfluence) {
    // Rare earthquakes, GB 50011-2010 Table 5.1.4-1.
    const struct {
        int intensity;
        double rare;
    } cases[] = {{30201, 0.28}, {30202, 0.50}, {30203, 0.72}, {30204, 0.90}, {30205, 1.20}, {30206, 1.40}};
    for (const auto& c : cases) {
        double a = -1.0, r = -1.0;
        KiveltFun::AlphaMax(c.intensity, a, r);
        EXPECT_DOUBLE_EQ(a, static_cast<double>(0.08f)) << c.intensity;  // parameter 313 for every intensity
        EXPECT_NEAR(r, c.rare, 1e-6) << c.intensity;
    }
    double a = -1.0, r = -7.0;
    KiveltFun::AlphaMax(30299, a, r);
    EXPECT_DOUBLE_EQ(r, -7.0);  // another code leaves the rare value
    EXPECT_DOUBLE_EQ(a, static_cast<double>(0.08f));

    ruvspara::Set(313, 0.16f);
    KiveltFun::AlphaMax(30202, a, r);
    EXPECT_DOUBLE_EQ(a, static_cast<double>(0.16f));

    // A parameter 313 that is not a number: the frequent value of Table 5.1.4-1.
    ruvspara::Set(313, std::vector<float>{1.0f, 0.5f});
    KiveltFun::AlphaMax(30204, a, r);
    EXPECT_NEAR(a, 0.16, 1e-6);
    KiveltFun::AlphaMax(30205, a, r);
    EXPECT_NEAR(a, 0.24, 1e-6);
}

TEST_F(CodeFormulas, AppraisalReduction) {
    const struct {
        int on, criterion;
        double factor;
    } cases[] = {{0, 160201, 1.0}, {0, 160202, 1.0}, {1, 160201, 0.75}, {1, 160202, 0.88}, {1, 160203, 1.0}};
    for (const auto& c : cases) {
        Appraisal(c.on, c.criterion);
        EXPECT_DOUBLE_EQ(KiveltFun::GetZJRatioOfJDJG(), c.factor);
        double a = 0.0, r = 0.0;
        KiveltFun::AlphaMaxConsiderJDJG(30204, a, r);
        EXPECT_NEAR(a, 0.08 * c.factor, 1e-7) << c.on << " " << c.criterion;
        EXPECT_NEAR(r, 0.90 * c.factor, 1e-7) << c.on << " " << c.criterion;
    }
    qtGlobalData::ExitInstance();
    EXPECT_DOUBLE_EQ(KiveltFun::GetZJRatioOfJDJG(), 1.0);
}

// ---------------------------------------------------------------- appraisal coefficients

TEST_F(CodeFormulas, IntensityInfluenceTables) {
    const struct {
        int intensity;
        double plain5213, plain5318, frame;
    } cases[] = {
        {30200, 0.7, 0.7, 0.7},   {30201, 0.7, 0.7, 0.7},   {30202, 1.0, 1.0, 1.0},
        {30203, 1.25, 1.5, 1.35}, {30204, 1.5, 2.0, 1.7},   {30205, 2.0, 3.0, 2.35},
        {30206, 2.5, 4.0, 3.0},   {30207, 2.5, 4.0, 3.0},
    };
    for (const auto& c : cases) {
        Project().SetSeismIntensity(c.intensity);
        Project().SetStructType(0);
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5213(2), c.plain5213) << c.intensity;
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5318(2), c.plain5318) << c.intensity;
        Project().SetStructType(-3);  // bottom frame of three frame storeys
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5213(2), c.frame) << c.intensity;
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5318(2), c.frame) << c.intensity;
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5213(3), c.plain5213) << c.intensity;  // n not below 3
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD5318(3), c.plain5318) << c.intensity;
    }
}

TEST_F(CodeFormulas, IntensityInfluenceOfTheBuilding) {
    Project().SetSeismIntensity(30203);
    Project().SetStructType(-3);
    const struct {
        int storeys, on, skipTop, table5318;
        double lambda;
    } cases[] = {
        {3, 0, 0, 0, 1.25},  // n = 3, not below the 3 frame storeys
        {3, 0, 1, 0, 1.25},  // 1812 without the appraisal switch: n stays 3
        {3, 1, 1, 0, 1.35},  // n = 2: frame branch
        {3, 1, 0, 1, 1.5},   // parameter 1815: the 5.3.18 table
        {4, 1, 1, 1, 1.5},
        {2, 0, 0, 1, 1.35},
        {1, 1, 1, 0, 1.35},  // one storey stays 1, below 3
    };
    for (const auto& c : cases) {
        Storeys(c.storeys);
        Project().SetJDJG(c.on);
        Project().SetValidfloor(c.skipTop);
        Project().SetJD5216(c.table5318);
        EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD(), c.lambda)
            << c.storeys << " " << c.on << " " << c.skipTop << " " << c.table5318;
    }
    // A one-storey plain masonry model with the top storey left out keeps n = 1.
    Project().SetStructType(0);
    Project().SetStructType(-1);  // one frame storey: n = 1 is not below it
    Storeys(1);
    Project().SetJDJG(1);
    Project().SetValidfloor(1);
    Project().SetJD5216(0);
    EXPECT_DOUBLE_EQ(KiveltFun::GetLambdOfJD(), 1.25);
}

TEST_F(CodeFormulas, BrickShearStrengthByMortar) {
    const struct {
        double M, fvm, fvk;
    } cases[] = {
        {kNaN, 0.08, 0.05}, {-1.0, 0.08, 0.05}, {0.0, 0.08, 0.05}, {0.4, 0.08, 0.05},  {0.7, 0.1025, 0.065},
        {1.0, 0.125, 0.08}, {2.5, 0.20, 0.13},  {5.0, 0.28, 0.19}, {7.5, 0.34, 0.23},  {10.0, 0.40, 0.27},
        {15.0, 0.40, 0.27}, {kInf, 0.40, 0.27},
    };
    for (const auto& c : cases) {
        double fvm = -1.0, fvk = -1.0;
        KiveltFun::JZMJLCLXS(c.M, fvm, fvk);
        EXPECT_NEAR(fvm, c.fvm, kTol) << c.M;
        EXPECT_NEAR(fvk, c.fvk, kTol) << c.M;
    }
}

TEST_F(CodeFormulas, MeanCompressiveStress) {
    const struct {
        int transverse, bearing, window, n, i;
        double sigma0;
    } cases[] = {
        {0, 1, 0, 5, 5, 0.16}, {0, 1, 1, 5, 5, 0.16}, {0, 1, 0, 5, 6, 0.0},  {0, 1, 0, 5, 1, 0.80},
        {1, 1, 0, 5, 3, 0.30}, {1, 1, 1, 5, 3, 0.36}, {0, 0, 1, 4, 1, 0.36}, {0, 0, 0, 4, 1, 0.24},
        {1, 0, 1, 4, 2, 0.18}, {1, 0, 0, 4, 2, 0.18}, {0, 1, 0, 0, 1, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(KiveltFun::GetSigma0(c.transverse, c.bearing, c.window, c.n, c.i), c.sigma0, kTol)
            << c.transverse << c.bearing << c.window << " " << c.n << " " << c.i;
        EXPECT_NEAR(KiveltFun::GetSigma0XS(c.transverse, c.bearing, c.window) *
                        std::max(c.n - c.i + 1, 0),
                    c.sigma0, kTol);
    }
}

TEST_F(CodeFormulas, ReferenceAreaRatio) {
    // Hand calculation: xi0 = base x (1 bearing, 0.75 not) / (sqrt(sigma0 / fvm + 1) fvk)
    //                        x (n - i + 1)(n + i) / (n + 1), x 0.85 for storey 1 of a
    //                        bottom-frame building.
    // M5: fvm 0.28, fvk 0.19 MPa.
    const double one = 0.00192 / (std::sqrt(0.16 / 0.28 + 1.0) * 0.19);           // n = 1, bearing longitudinal
    const double three = 0.00192 / (std::sqrt(0.48 / 0.28 + 1.0) * 0.19) * 3.0;    // n = 3, i = 1: 3 x 4 / 4
    const double top = 0.00192 / (std::sqrt(0.16 / 0.28 + 1.0) * 0.19) * 1.5;      // n = 3, i = 3: 1 x 6 / 4
    const struct {
        const char* what;
        int useGe, frame;
        double g, M;
        int transverse, bearing, window, n, i;
        double expected;
    } cases[] = {
        {"one storey: storey factor 1", 0, 0, 0.0, 5.0, 0, 1, 0, 1, 1, one},
        {"bottom of three", 0, 0, 0.0, 5.0, 0, 1, 0, 3, 1, three},
        {"top of three", 0, 0, 0.0, 5.0, 0, 1, 0, 3, 3, top},
        {"not bearing, longitudinal with window",
         0, 0, 0.0, 5.0, 0, 0, 1, 3, 1, 0.00192 * 0.75 / (std::sqrt(0.27 / 0.28 + 1.0) * 0.19) * 3.0},
        {"base from the storey's gravity (1814)", 1, 0, 15.0, 5.0, 0, 1, 0, 1, 1, one * 15.0 * 0.00016 / 0.00192},
        {"frame storey: 0.85", 0, 2, 0.0, 5.0, 0, 1, 0, 3, 1, three * 0.85},
        {"above the frame storeys", 0, 2, 0.0, 5.0, 0, 1, 0, 3, 3, top},
        {"storey beyond n", 0, 0, 0.0, 5.0, 0, 1, 0, 3, 4, 0.0},
        {"storey 0", 0, 0, 0.0, 5.0, 0, 1, 0, 3, 0, 0.0},
        {"no storeys", 0, 0, 0.0, 5.0, 0, 1, 0, 0, 0, 0.0},
        {"n = -1", 0, 0, 0.0, 5.0, 0, 1, 0, -1, -1, 0.0},
        {"gravity not a number", 1, 0, kNaN, 5.0, 0, 1, 0, 1, 1, 0.0},
    };
    for (const auto& c : cases) {
        Project().SetJDBZUseGe(c.useGe);
        Project().SetStructType(c.frame ? -c.frame : 0);
        const double v = KiveltFun::CalcKsioOfJD(c.g, c.M, c.transverse, c.bearing, c.window, c.n, c.i);
        EXPECT_NEAR(v, c.expected, 1e-12) << c.what;
        EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
    EXPECT_NEAR(one, 0.0080611, 1e-6);  // the figure worked by hand
}

// GB 50023-2009 B.0.2 item 2: the bottom storey of a bottom-frame brick
// building takes 0.85 of the multi-storey brick value, whatever the number
// of frame storeys; no other storey does, nor a building without a frame.
// Worked by hand for n = 3, M5 (fvm 0.28, fvk 0.19 MPa), a bearing
// longitudinal wall without window (sigma0 0.16 MPa a storey), base 0.00192:
//   i = 1: sigma0 0.48, sqrt(0.48/0.28 + 1) = 1.647509,
//          0.00192 / (1.647509 x 0.19) x (3 x 4 / 4) = 0.0184010, x 0.85 = 0.0156408;
//   i = 2: sigma0 0.32, sqrt(0.32/0.28 + 1) = 1.463850,
//          0.00192 / (1.463850 x 0.19) x (2 x 5 / 4) = 0.0172580.
TEST_F(CodeFormulas, ReferenceAreaRatioOfTheBottomStoreyOfABottomFrameBuilding) {
    const struct {
        int frameStoreys;  // 0: a brick building
        int i;
        double expected;
    } cases[] = {
        {0, 1, 0.0184010}, {0, 2, 0.0172580},  // no frame
        {1, 1, 0.0156408}, {1, 2, 0.0172580},  // one frame storey: the bottom one
        {2, 1, 0.0156408}, {2, 2, 0.0172580},  // two: still the bottom one only
        {3, 2, 0.0172580},
        {0, 1, 0.0184010},  // a brick building that keeps the frame count of 1110
    };
    Project().SetJDBZUseGe(0);
    for (const auto& c : cases) {
        Project().SetStructType(-c.frameStoreys);
        ASSERT_EQ(Project().IsFrame(), c.frameStoreys > 0 ? 1 : 0);
        EXPECT_NEAR(KiveltFun::CalcKsioOfJD(0.0, 5.0, 0, 1, 0, 3, c.i), c.expected, 5e-8)
            << c.frameStoreys << " frame storeys, i = " << c.i;
    }
}

TEST_F(CodeFormulas, ColumnFactor) {
    const struct {
        int a, b;
        double r;
        int flag;
        double eta;
    } cases[] = {
        {0, 0, 1.0, 0, 1.0}, {0, 0, 5.0, 1, 1.0}, {1, 0, 2.5, 0, 1.1}, {1, 1, 2.0, 0, 1.2},
        {2, 0, 2.0, 0, 1.3}, {3, 1, 2.0, 0, 1.3}, {2, 0, 2.0, 1, 1.2}, {0, 1, 2.0, 0, 1.2},
        {1, 0, 3.0, 0, 1.0}, {0, 1, 3.0, 0, 1.1}, {2, 0, 3.0, 0, 1.1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KiveltFun::GetEataCol5314(c.a, c.b, c.r, c.flag), c.eta)
            << c.a << " " << c.b << " " << c.r << " " << c.flag;
}

TEST_F(CodeFormulas, AppraisalCoefficientForwarded) {
    EXPECT_EQ(KiveltFun::GetJDXS(0, 0, 1, 1, 0), Project().GetJDXS(0, 0, 1, 1, 0));
    qtGlobalData::ExitInstance();
    EXPECT_EQ(KiveltFun::GetJDXS(0, 0, 1, 1, 0), 1.0f);
}

// No result of these formulas is ever NaN or infinite, whatever the input.
TEST_F(CodeFormulas, NoNonFiniteResult) {
    const double odd[] = {kNaN, kInf, -kInf, -1.0, 0.0, 1e300};
    for (double x : odd) {
        for (int mat : {1, 2, 3, 17, 6}) {
            EXPECT_TRUE(std::isfinite(KiveltFun::GetFvOfQT1989(x, mat, 0, 0, kCement, x))) << x;
            EXPECT_TRUE(std::isfinite(KiveltFun::GetFvOfQT2010(x, mat, 0, kC, kCement, x))) << x;
            EXPECT_TRUE(std::isfinite(KiveltFun::CalcFve1989(x, kBig, mat, x))) << x;
            EXPECT_TRUE(std::isfinite(KiveltFun::CalcFve2010(x, kBig, mat, x))) << x;
            EXPECT_TRUE(std::isfinite(KiveltFun::CalcFve2010(100.0, x, mat, 300.0))) << x;
        }
        EXPECT_TRUE(std::isfinite(KiveltFun::GetZataSOfSmallWall(x))) << x;
        EXPECT_TRUE(std::isfinite(KiveltFun::GetFai0ByDKRatio(x, x))) << x;
        EXPECT_TRUE(std::isfinite(KiveltFun::GetGamaAOfWallStrength89(x, 1, 0, 0, x))) << x;
        EXPECT_TRUE(std::isfinite(KiveltFun::GetGamaAOfWallStrength(x, 1, kA, 2, x))) << x;
        EXPECT_TRUE(std::isfinite(KiveltFun::GetGamaAOfWallStrength2002(5.0, 1, kA, 2, x))) << x;
        double f = kNaN, E = kNaN, G = kNaN;
        KiveltFun::GetMasonryStrength(static_cast<float>(x), static_cast<float>(x), 1, 1, &f, &E, &G);
        EXPECT_TRUE(std::isfinite(f) && std::isfinite(E) && std::isfinite(G)) << x;
        double fvm = kNaN, fvk = kNaN;
        KiveltFun::JZMJLCLXS(x, fvm, fvk);
        EXPECT_TRUE(std::isfinite(fvm) && std::isfinite(fvk) && fvk > 0.0) << x;
        Project().SetJDBZUseGe(1);
        EXPECT_TRUE(std::isfinite(KiveltFun::CalcKsioOfJD(x, x, 0, 1, 0, 3, 1))) << x;
    }
}

}  // namespace
