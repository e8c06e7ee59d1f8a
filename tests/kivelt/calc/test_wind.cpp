// Wind coefficients of the load code and the storey wind forces of a
// bottom-frame building. The height factor mu_z is checked against the
// printed tables (GB 50009-2012 Table 8.2.1, GB 50009-2001 Table 7.2.1), the
// amplification factor xi against GB 50009-2001 Table 7.4.3, and the
// wind-vibration factor beta_z of both editions (GB 50009-2012 clause 8.4,
// GB 50009-2001 clause 7.4) against values worked by hand from the clauses.
#include <gtest/gtest.h>

#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtTower.h>
#include <ruvSPara/standin.h>

#include <cmath>
#include <string>
#include <vector>

#include "WindCode.h"
#include "bottom_frame_fixture.h"

namespace {

constexpr int k2001 = 22101;
constexpr int k2012 = 22102;
constexpr double kTol = 1e-9;
// Storey wind forces: the host holds the shape coefficients and w0 in single
// precision (|0.8f - (-0.5f)| is 1.3 within 1e-8).
constexpr double kForceTol = 1e-6;

// ---------------------------------------------------------------- height factor

struct MuZRow {
    double z;         // m
    double v[4];      // A, B, C, D
};

// GB 50009-2012 Table 8.2.1.
const MuZRow kTable2012[] = {
    {5, {1.09, 1.00, 0.65, 0.51}},    {10, {1.28, 1.00, 0.65, 0.51}},   {15, {1.42, 1.13, 0.65, 0.51}},
    {20, {1.52, 1.23, 0.74, 0.51}},   {30, {1.67, 1.39, 0.88, 0.51}},   {40, {1.79, 1.52, 1.00, 0.60}},
    {50, {1.89, 1.62, 1.10, 0.69}},   {60, {1.97, 1.71, 1.20, 0.77}},   {70, {2.05, 1.79, 1.28, 0.84}},
    {80, {2.12, 1.87, 1.36, 0.91}},   {90, {2.18, 1.93, 1.43, 0.98}},   {100, {2.23, 2.00, 1.50, 1.04}},
    {150, {2.46, 2.25, 1.79, 1.33}},  {200, {2.64, 2.46, 2.03, 1.58}},  {250, {2.78, 2.63, 2.24, 1.81}},
    {300, {2.91, 2.77, 2.43, 2.02}},  {350, {2.91, 2.91, 2.60, 2.22}},  {400, {2.91, 2.91, 2.76, 2.40}},
    {450, {2.91, 2.91, 2.91, 2.58}},
};

// GB 50009-2001 Table 7.2.1.
const MuZRow kTable2001[] = {
    {5, {1.17, 1.00, 0.74, 0.62}},    {10, {1.38, 1.00, 0.74, 0.62}},   {15, {1.52, 1.14, 0.74, 0.62}},
    {20, {1.63, 1.25, 0.84, 0.62}},   {30, {1.80, 1.42, 1.00, 0.62}},   {40, {1.92, 1.56, 1.13, 0.73}},
    {50, {2.03, 1.67, 1.25, 0.84}},   {60, {2.12, 1.77, 1.35, 0.93}},   {70, {2.20, 1.86, 1.45, 1.02}},
    {80, {2.27, 1.95, 1.54, 1.11}},   {90, {2.34, 2.02, 1.62, 1.19}},   {100, {2.40, 2.09, 1.70, 1.27}},
    {150, {2.64, 2.38, 2.03, 1.61}},  {200, {2.83, 2.61, 2.30, 1.92}},  {250, {2.99, 2.80, 2.54, 2.19}},
    {300, {3.12, 2.97, 2.75, 2.45}},  {350, {3.12, 3.12, 2.94, 2.68}},  {400, {3.12, 3.12, 3.12, 2.91}},
    {450, {3.12, 3.12, 3.12, 3.12}},
};

// The printed values are the formulas rounded to two decimals. The
// commentary of the 2012 code prints the coefficient of roughness D as
// 0.262; the table was computed with 35^0.30 (10/550)^0.60 = 0.2624, which
// shows at the largest heights: 2.22 and 2.58 at 350 and 450 m against
// 2.212 and 2.572.
double Allowance(int edition, int roughness, double z) {
    return edition == k2012 && roughness == 4 && z >= 350.0 ? 0.0085 : 0.0051;
}

TEST(WindHeightFactor, PrintedTablesOfBothEditions) {
    for (const auto& [edition, table] : {std::pair{k2012, std::vector<MuZRow>(std::begin(kTable2012), std::end(kTable2012))},
                                         std::pair{k2001, std::vector<MuZRow>(std::begin(kTable2001), std::end(kTable2001))}}) {
        for (const MuZRow& row : table) {
            for (int r = 1; r <= 4; ++r) {
                SCOPED_TRACE(testing::Message() << edition << " z=" << row.z << " roughness " << "ABCD"[r - 1]);
                const double printed = row.v[r - 1];
                const double mu = KiveltFun::GetDKWindUZ(edition, r, row.z);
                EXPECT_NEAR(mu, printed, Allowance(edition, r, row.z));
                // The 2001 function takes mm, the 2012 one m.
                EXPECT_EQ(mu, edition == k2001 ? WindMuZ2001(row.z * 1000.0, r) : WindMuZ2012(row.z, r));
            }
        }
    }
}

TEST(WindHeightFactor, LowHeightsGradientHeightsAndUnknownRoughness) {
    // Roughness B: 1.0 up to 10 m in both editions.
    for (double z : {0.0, 1.0, 5.0, 9.99, 10.0}) {
        EXPECT_EQ(WindMuZ2001(z * 1000.0, 2), 1.0) << z;
        EXPECT_EQ(WindMuZ2012(z, 2), 1.0) << z;
    }
    EXPECT_EQ(WindMuZ2001(10000.0, 2), 1.0);
    EXPECT_EQ(WindMuZ2012(10.0, 2), 1.0);
    // Roughness A at 5 m and at the gradient height and above.
    EXPECT_EQ(WindMuZ2001(5000.0, 1), 1.17);
    EXPECT_EQ(WindMuZ2012(5.0, 1), 1.09);
    for (double z : {300.0, 320.0, 450.0, 1000.0}) {
        EXPECT_EQ(WindMuZ2001(z * 1000.0, 1), 3.12) << z;
        EXPECT_EQ(WindMuZ2012(z, 1), 2.91) << z;
    }
    // Roughness D below 30 m; its 2012 gradient height (550 m) is never
    // reached as the height is held at 450 m.
    EXPECT_EQ(WindMuZ2001(25000.0, 4), 0.62);
    EXPECT_EQ(WindMuZ2012(25.0, 4), 0.51);
    EXPECT_NEAR(WindMuZ2012(600.0, 4), 0.262 * std::pow(45.0, 0.6), kTol);
    // A height that is not a number counts as the lowest.
    EXPECT_EQ(WindMuZ2012(std::nan(""), 3), 0.65);
    // Codes outside A .. D have no factor; nor has an unknown edition.
    for (int r : {0, 5, 20102}) {
        EXPECT_EQ(WindMuZ2001(20000.0, r), 0.0) << r;
        EXPECT_EQ(WindMuZ2012(20.0, r), 0.0) << r;
    }
    EXPECT_EQ(KiveltFun::GetDKWindUZ(22103, 2, 20.0), 0.0);
}

// ---------------------------------------------------------------- 2001 vibration factor

class WindStore : public ::testing::Test {
protected:
    void SetUp() override { ruvspara::Close(); }  // 201 = 20102, 205 = 5.0 %
    void TearDown() override { ruvspara::Close(); }
};

// GB 50009-2001 Table 7.4.3, reinforced concrete and masonry structures
// (damping 0.05), by w0 T1^2; the table rounds the formula to two decimals.
TEST_F(WindStore, AmplificationFactorXiOfTheTable) {
    const struct {
        double x, xi;
    } table[] = {{0.01, 1.11}, {0.02, 1.14}, {0.04, 1.17}, {0.06, 1.19}, {0.08, 1.21}, {0.10, 1.23},
                 {0.20, 1.28}, {0.40, 1.34}, {0.60, 1.38}, {0.80, 1.42}, {1.00, 1.44}, {2.00, 1.54},
                 {4.00, 1.65}, {6.00, 1.72}, {8.00, 1.77}, {10.0, 1.82}, {20.0, 1.96}, {30.0, 2.06}};
    for (const auto& row : table) EXPECT_NEAR(WindXi2001(row.x, 1.0, 0, 2), row.xi, 0.005) << row.x;
    // Other roughness: w0 T1^2 times 1.38 (A), 0.62 (C), 0.32 (D).
    EXPECT_NEAR(WindXi2001(0.5, 1.0, 0, 3), WindXi2001(0.31, 1.0, 0, 2), kTol);
    EXPECT_NEAR(WindXi2001(1.0, 1.0, 0, 1), WindXi2001(1.38, 1.0, 0, 2), kTol);
    EXPECT_NEAR(WindXi2001(1.0, 1.0, 0, 4), WindXi2001(0.32, 1.0, 0, 2), kTol);
    // No pressure: finite.
    EXPECT_TRUE(std::isfinite(WindXi2001(0.0, 0.0, 0, 2)));
}

TEST_F(WindStore, PulsationCoefficientNu) {
    // H / B = 0.7, roughness B: 0.46 at 30 and 50 m, 0.42 at 100 m.
    EXPECT_NEAR(WindNu2001(40000.0, 40000.0 / 0.7, 0, 0, 2), 0.46, kTol);
    EXPECT_NEAR(WindNu2001(75000.0, 75000.0 / 0.7, 0, 0, 2), 0.44, kTol);
    // Below 30 m the 30 m value, above 350 m the 350 m value; the ratio is
    // taken with the held height (10 / 20 would be 0.5, 30 / 20 is 1.5).
    EXPECT_NEAR(WindNu2001(10000.0, 20000.0, 0, 0, 2), 0.48, kTol);
    EXPECT_NEAR(WindNu2001(500000.0, 50000.0, 0, 0, 4), 0.53, kTol);
    // Band edges belong to the lower band; bands are not interpolated.
    EXPECT_NEAR(WindNu2001(30000.0, 60000.0, 0, 0, 1), 0.44, kTol);
    EXPECT_NEAR(WindNu2001(30000.0, 59999.0, 0, 0, 1), 0.48, kTol);
    // A width below 1 mm counts as 1 mm (the top band).
    EXPECT_NEAR(WindNu2001(30000.0, 0.0, 0, 0, 3), 0.48, kTol);
    EXPECT_EQ(WindNu2001(30000.0, 10000.0, 0, 0, 0), 0.0);
}

// H = 40 m, B = 20 m (1 < H/B <= 2), roughness B, w0 = 0.5 kN/m2, T1 = 0.8 s:
//   xi: w0 T1^2 = 0.32, x1^2 = 900 / 0.32, xi = 1.3196682;
//   nu = 0.48 + (40 - 30) / 20 x (0.50 - 0.48) = 0.49;
//   at the top z = 40 m: phi = tan(pi/4) = 1, mu_z = 4^0.32 = 1.5583292,
//     beta = 1 + 1.3196682 x 0.49 / 1.5583292 = 1.4149556;
//   at z = 20 m: phi = tan(pi/4 x 0.5^0.7) = 0.5250284, mu_z = 2^0.32,
//     beta = 1.2719656.
TEST_F(WindStore, VibrationFactorOf2001) {
    EXPECT_NEAR(WindBetaZ2001(0.5, 0.8, 40000.0, 40000.0, 20000.0, 0, 0, 0, 2), 1.4149556, 1e-6);
    EXPECT_NEAR(WindBetaZ2001(0.5, 0.8, 20000.0, 40000.0, 20000.0, 0, 0, 0, 2), 1.2719656, 1e-6);
    EXPECT_NEAR(KiveltFun::GetDKWindBetaZ(k2001, 0.5, 2, 0.0, 10301, 40.0, 20.0, 20.0, 0.0, 0.8, 0.0), 1.2719656,
                1e-6);
    // A storey above the top counts as the top.
    EXPECT_NEAR(WindBetaZ2001(0.5, 0.8, 50000.0, 40000.0, 20000.0, 0, 0, 0, 2),
                1.0 + 1.3196682 * 0.49 / std::pow(5.0, 0.32), 1e-6);
    // Periods of 0.25 s and less: 1.0 whatever else.
    for (double T1 : {0.0, 0.1, 0.25}) EXPECT_EQ(WindBetaZ2001(3.0, T1, 1.0e5, 2.0e5, 1.0, 0, 0, 0, 4), 1.0) << T1;
}

// ---------------------------------------------------------------- 2012 vibration factor

// T1 = 0.8 s, w0 = 0.5 kN/m2, roughness B (kw = 1.0, I10 = 0.14, k = 0.670,
// a1 = 0.187), damping 0.05, H = 40 m, z = 30 m, B = 20 m:
//   x1 = 30 / (0.8 sqrt(0.5)) = 53.033, R = 0.8611179;
//   mu_z = 3^0.30 = 1.3903892, phi = tan(pi/4 0.75^0.7) = 0.7478824,
//   rho_x(20) = 0.9375503, rho_z(40) = 0.8217750,
//   Bz = 0.670 x 40^0.187 x 0.9375503 x 0.8217750 x 0.7478824 / 1.3903892 = 0.5534833,
//   beta = 1 + 2 x 2.5 x 0.14 x 0.5534833 x sqrt(1 + 0.8611179^2) = 1.5112900.
TEST_F(WindStore, VibrationFactorOf2012) {
    EXPECT_NEAR(WindR2012(0.8, 0.05, 0.5, 2), 0.8611179, 1e-6);
    EXPECT_NEAR(WindRhoX(20.0), 0.9375503, 1e-6);
    EXPECT_NEAR(WindRhoZ(40.0), 0.8217750, 1e-6);
    EXPECT_NEAR(WindBz2012(2, WindMuZ2012(30.0, 2), 30.0, 40.0, 20.0, 0, 0), 0.5534833, 1e-6);
    EXPECT_NEAR(WindBetaZ2012(0.8, 0.5, 2, 0.05, 30.0, 40.0, 20.0, 0.0, 0.0), 1.5112900, 1e-6);
    // Through the exported entry, with the store's roughness (B) and 5 %.
    EXPECT_NEAR(KiveltFun::GetDKWindBetaZ(k2012, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0), 1.5112900,
                1e-6);
    // The width is limited to 2H.
    EXPECT_NEAR(WindBz2012(2, 1.0, 10.0, 10.0, 50.0, 0, 0), WindBz2012(2, 1.0, 10.0, 10.0, 20.0, 0, 0), kTol);
}

TEST_F(WindStore, ResonanceAndCorrelationLimits) {
    // x1 = 30 / (T1 sqrt(kw w0)) held at 5: roughness A (kw = 1.28),
    // T1 = 6 s, w0 = 1.0 gives 4.42 and takes 5: R = 1.8436087.
    EXPECT_NEAR(WindR2012(6.0, 0.05, 1.0, 1), 1.8436087, 1e-6);
    EXPECT_NEAR(WindR2012(9.0, 0.05, 1.0, 1), 1.8436087, 1e-6);
    // Without period or pressure there is no resonant part.
    EXPECT_EQ(WindR2012(0.0, 0.05, 0.5, 2), 0.0);
    EXPECT_EQ(WindR2012(0.8, 0.05, 0.0, 2), 0.0);
    EXPECT_EQ(WindR2012(0.8, 0.0, 0.5, 2), 0.0);
    EXPECT_EQ(WindRhoX(0.0), 0.0);
    EXPECT_EQ(WindRhoZ(0.0), 0.0);
    EXPECT_EQ(WindRhoX(5e-7), 0.0);
    EXPECT_TRUE(std::isfinite(WindRhoX(1e-5)));
    // No height: phi = 1, rho_z = 0, so Bz = 0 and beta = 1.
    EXPECT_EQ(WindBz2012(2, 1.0, 0.0, 0.0, 10.0, 0, 0), 0.0);
    EXPECT_EQ(WindBz2012(2, 0.0, 10.0, 10.0, 10.0, 0, 0), 0.0);
}

TEST_F(WindStore, DampingRatioAndEditionOfTheExportedFactor) {
    // 205 is held in percent: 2 % there is a ratio of 0.02.
    ruvspara::Set(205, 2.0f);
    EXPECT_NEAR(KiveltFun::GetDKWindBetaZ(k2012, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0),
                WindBetaZ2012(0.8, 0.5, 2, 0.02, 30.0, 40.0, 20.0, 0.0, 0.0), kTol);
    // The 2012 edition takes the roughness from 201.
    ruvspara::Set(205, 5.0f);
    ruvspara::Set(201, 20104);
    EXPECT_NEAR(KiveltFun::GetDKWindBetaZ(k2012, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0),
                WindBetaZ2012(0.8, 0.5, 4, 0.05, 30.0, 40.0, 20.0, 0.0, 0.0), kTol);
    // An unknown edition has no factor.
    EXPECT_EQ(KiveltFun::GetDKWindBetaZ(22100, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0), 0.0);
    // A damping ratio of 0 (or below) is a parameter error: no factor, in
    // either edition, and never a division by zero.
    for (float d : {0.0f, -1.0f}) {
        ruvspara::Set(205, d);
        EXPECT_EQ(KiveltFun::GetDKWindBetaZ(k2012, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0), 0.0) << d;
        EXPECT_EQ(KiveltFun::GetDKWindBetaZ(k2001, 0.5, 2, 0.0, 10301, 40.0, 30.0, 20.0, 0.0, 0.8, 0.0), 0.0) << d;
        EXPECT_EQ(WindXi2001(0.5, 0.8, 0, 2), 1.0) << d;
        double zeta = 1.0;
        EXPECT_EQ(WindDampingRatio(zeta), 0) << d;
    }
}

// ---------------------------------------------------------------- the older set

TEST_F(WindStore, OlderCoefficients) {
    // mu_z of the 2001 rows in m, not held to 5 .. 450 m.
    EXPECT_EQ(KiveltFun::GetDKWindUZ2002(2, 0.0), 0.0);
    EXPECT_EQ(KiveltFun::GetDKWindUZ2002(2, 3.0), 1.0);
    EXPECT_EQ(KiveltFun::GetDKWindUZ2002(1, 2.0), 1.17);
    EXPECT_NEAR(KiveltFun::GetDKWindUZ2002(2, 40.0), std::pow(4.0, 0.32), kTol);
    EXPECT_EQ(KiveltFun::GetDKWindUZ2002(7, 20.0), 0.62);  // D's row
    EXPECT_EQ(KiveltFun::GetDKWindUZ2002(3, 500.0), 3.12);
    // xi: the formula with 5 % for kinds 10301 and 10304, stepped tables
    // for the others (the first bound not below w0 T1^2).
    EXPECT_NEAR(KiveltFun::GetDKWindXKX2002(0.5, 0.8, 2, 10301), 1.3196682, 1e-6);
    EXPECT_NEAR(KiveltFun::GetDKWindXKX2002(0.5, 0.8, 2, 10304), 1.3196682, 1e-6);
    EXPECT_EQ(KiveltFun::GetDKWindXKX2002(0.5, 0.8, 2, 10302), 1.73);  // w0 T1^2 = 0.32: bound 0.4
    EXPECT_EQ(KiveltFun::GetDKWindXKX2002(1.0, 1.0, 2, 10303), 2.53);
    EXPECT_EQ(KiveltFun::GetDKWindXKX2002(100.0, 1.0, 2, 10302), 3.14);
    EXPECT_EQ(KiveltFun::GetDKWindXKX2002(100.0, 1.0, 2, 10303), 4.14);
    // nu: the 2001 table; a host roughness code is accepted.
    EXPECT_NEAR(KiveltFun::GetDKWindBZ2CE2002(20102, 40000.0, 20000.0), 0.49, kTol);
    EXPECT_NEAR(KiveltFun::GetDKWindBZ2CE2002(2, 40000.0, 20000.0), 0.49, kTol);
    // beta_z: 1.0 for short periods or no mu_z; else 1 + phi nu xi / mu_z.
    EXPECT_EQ(KiveltFun::GetDKWindBetaZ2002(0.5, 2, 1.5, 10301, 40000.0, 40000.0, 20000.0, 0.25), 1.0);
    EXPECT_EQ(KiveltFun::GetDKWindBetaZ2002(0.5, 2, 0.0, 10301, 40000.0, 40000.0, 20000.0, 0.8), 1.0);
    EXPECT_NEAR(KiveltFun::GetDKWindBetaZ2002(0.5, 2, std::pow(4.0, 0.32), 10301, 40000.0, 40000.0, 20000.0, 0.8),
                1.4149556, 1e-6);
}

// ---------------------------------------------------------------- storey wind forces

using framefixture::BottomFrame;

// The fixture's building with one frame storey of 4 m and `masonry` storeys
// of 3 m, 2012 code, roughness B, w0 = 0.5 kN/m2: every storey top up to 10 m
// has mu_z = 1.0, mu_s = 1.3. The wind acts over the outer faces (GB
// 50009-2012 8.1.1), not between the axes (12 m by 5 m): the frame storey
// is 12.4 m by 5.4 m to the faces of its 400 x 400 columns, a masonry
// storey 12.25 m by 5.25 m to the faces of its 250 wide beams.
class StoreyWind : public BottomFrame {
protected:
    void Build(int masonry, int vibration = 0) {
        InstallHost(1, masonry);
        MakeModel(1);
        SetWind(k2012, 20102, 0.5f, vibration);
    }
    void Wind(std::vector<double>& wx, std::vector<double>& wy) { Tower().CalcDKWind(wx, wy, {0}); }
};

TEST_F(StoreyWind, ForcesOfTheStoreysAndTheirWidths) {
    Build(2);
    double xmin, xmax, ymin, ymax;
    for (int i = 0; i < 3; ++i) {
        const double half = i == 0 ? 200.0 : 125.0;  // the column's, the beam's
        ASSERT_EQ(Floor(i).GetDKWindLayerMaxWidth(0, xmin, xmax, ymin, ymax), 1) << i;
        EXPECT_NEAR(xmin, -half, 1e-9) << i;
        EXPECT_NEAR(xmax, 12000.0 + half, 1e-9) << i;
        EXPECT_NEAR(ymin, -half, 1e-9) << i;
        EXPECT_NEAR(ymax, 5000.0 + half, 1e-9) << i;
    }
    // 1.3 x 0.5 x 5.4 x 4 = 14.04 and 1.3 x 0.5 x 5.25 x 3 = 10.2375 kN
    // across y; 1.3 x 0.5 x 12.4 x 4 = 32.24 and 1.3 x 0.5 x 12.25 x 3 =
    // 23.8875 kN across x.
    std::vector<double> wx, wy;
    Wind(wx, wy);
    ASSERT_EQ(wx.size(), 3u);
    const double expectX[3] = {14.04, 10.2375, 10.2375}, expectY[3] = {32.24, 23.8875, 23.8875};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(wx[k], expectX[k], kForceTol) << k;
        EXPECT_NEAR(wy[k], expectY[k], kForceTol) << k;
    }
    EXPECT_TRUE(console.Questions().empty());

    // 2001 edition, roughness C: mu_z = 0.74 up to 15 m (2012: 0.65).
    std::vector<double> c2001, c2012, unused;
    ruvspara::Set(201, 20103);
    ruvspara::Set(221, k2001);
    Wind(c2001, unused);
    ruvspara::Set(221, k2012);
    Wind(c2012, unused);
    EXPECT_NEAR(c2001[1], 10.2375 * 0.74, kForceTol);
    EXPECT_NEAR(c2012[1], 10.2375 * 0.65, kForceTol);
}

TEST_F(StoreyWind, WidthsOfASetOfTowers) {
    Build(1);
    double wy = -1.0, wx = -1.0;
    // A tower without members on the storey: extents at their far values.
    double xmin, xmax, ymin, ymax;
    EXPECT_EQ(Floor(1).GetDKWindLayerMaxWidth(7, xmin, xmax, ymin, ymax), 0);
    EXPECT_EQ(xmin, 9999999.0);
    EXPECT_EQ(xmax, -9999999.0);
    Floor(1).GetDKWindLayerMaxWidth(7, wy, wx);
    EXPECT_EQ(wy, 0.0);
    EXPECT_EQ(wx, 0.0);
    Floor(1).GetDKWindLayerMaxWidth(0, wy, wx);
    EXPECT_NEAR(wy, 5250.0, 1e-9);
    EXPECT_NEAR(wx, 12250.0, 1e-9);
    // Merged over the towers with members; none of them: 0, not the far values.
    Floor(1).GetDKWindLayerMaxWidth(std::vector<int>{7, 0}, wy, wx, 0);
    EXPECT_NEAR(wy, 5250.0, 1e-9);
    EXPECT_NEAR(wx, 12250.0, 1e-9);
    Floor(1).GetDKWindLayerMaxWidth(std::vector<int>{7}, wy, wx, 0);
    EXPECT_EQ(wy, 0.0);
    EXPECT_EQ(wx, 0.0);
    // Summed tower by tower (the same tower twice counts twice).
    Floor(1).GetDKWindLayerMaxWidth(std::vector<int>{0, 0}, wy, wx, 1);
    EXPECT_NEAR(wy, 10500.0, 1e-9);
    EXPECT_NEAR(wx, 24500.0, 1e-9);
}

// Each member counts to its faces about its own centre line: on a 6000 x
// 5000 plan a beam along y = 0, 250 wide, 100 mm off its grid to the right
// (y from -225 to 25); a half-circle beam 300 wide from (6000, 0) to (6000,
// 5000) about (6000, 2500), bulging to x = 8500 + 150; a 400 x 200 column
// at (0, 5000) turned 90 degrees with its centre at (-100, 5050), x from
// -200 to 0 and y from 4850 to 5250; a virtual beam at x = 0, no section.
TEST_F(StoreyWind, MembersCountToTheirFacesAboutTheirOwnLines) {
    GoxData::ModelBuilder b(L"faces");
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
    b.Beam(a, c, 250, 500).Eccentricity(-100.0);
    b.BeamOnGrid(b.ArcGrid(c, d, 6000, 2500), 300, 600);
    b.Beam(d, e, 250, 500);
    b.Beam(e, a, 250, 500).Virtual();
    b.Column(e, 400, 200).Rotation(90.0).Offset(-100.0, 50.0);
    b.Storey(0, 3000.0);
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    MakeModel(0);
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    ASSERT_EQ(Floor(0).GetDKWindLayerMaxWidth(0, xmin, xmax, ymin, ymax), 1);
    EXPECT_NEAR(xmin, -200.0, 1e-6);
    EXPECT_NEAR(xmax, 8650.0, 1e-6);
    EXPECT_NEAR(ymin, -225.0, 1e-6);
    EXPECT_NEAR(ymax, 5250.0, 1e-6);
}

// A segment "up to storey n" covers storeys 1 to n (storey number = index
// + 1, the frame storey being storey 1). A storey reaching below the base is
// loaded over its part above the base only.
TEST_F(StoreyWind, SegmentsAndTheBaseLevel) {
    Build(4);  // storeys 1 (frame, 0 .. 4 m) and 2 .. 5 (3 m each, tops 7, 10, 13, 16 m)
    ruvspara::Set(212, 1);
    ruvspara::Set(213, std::vector<int>{4, 3, 0, 0});
    std::vector<double> wx, wy;
    Wind(wx, wy);
    ASSERT_EQ(wx.size(), 5u);
    // Storey 3 (top 10 m, mu_z = 1.0): 1.3 x 1.0 x 0.5 kN/m2 x 5.25 m x 3 m
    // = 10.2375 kN across y, 1.3 x 0.5 x 12.25 x 3 = 23.8875 kN across x.
    EXPECT_NEAR(wx[2], 10.2375, kForceTol);
    EXPECT_NEAR(wy[2], 23.8875, kForceTol);
    // Storeys 4 and 5 lie above the segment: no wind.
    for (size_t k : {3u, 4u}) {
        EXPECT_EQ(wx[k], 0.0) << k;
        EXPECT_EQ(wy[k], 0.0) << k;
    }
    // Up to storey 5 (the top): every storey loaded. Storey 4 (top 13 m,
    // mu_z = (13/10)^0.30 = 1.0818): 1.3 x 1.0818 x 0.5 x 5.25 x 3 = 11.076 kN.
    ruvspara::Set(213, std::vector<int>{4, 5, 0, 0});
    Wind(wx, wy);
    EXPECT_NEAR(wx[3], 10.2375 * std::pow(1.3, 0.30), kForceTol);
    EXPECT_NEAR(wx[3], 11.076, 1e-3);
    EXPECT_GT(wx[4], 0.0);

    // A count of 5 segments is held at the three the record keeps. Segment
    // 1 (up to storey 1) covers the frame storey only: 1.3 x 0.5 x 5.4 x 4 =
    // 14.04 kN. Segment 2 (coefficients 1.0, 0.6, -0.6, -0.7: mu_s = 1.2)
    // covers storeys 2 to 9: storey 2 (top 7 m) 1.2 x 0.5 x 5.25 x 3 = 9.45
    // kN.
    ruvspara::Set(212, 5);
    ruvspara::Set(213, std::vector<int>{6, 1, 9, 9, 9, 9});
    ruvspara::Set(214, std::vector<float>{20.0f, 1.0f, 0.8f, -0.5f, -0.7f, 1.0f, 0.6f, -0.6f, -0.7f, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0});
    Wind(wx, wy);
    EXPECT_NEAR(wx[0], 14.04, kForceTol);
    EXPECT_NEAR(wx[1], 9.45, kForceTol);
    EXPECT_NEAR(wx[2], 9.45, kForceTol);

    // Embedded 2 m: the frame storey (0 .. 4 m) takes wind over 2 m, and
    // mu_z at z = 2 m is the 5 m value.
    ruvspara::Set(212, 1);
    ruvspara::Set(213, std::vector<int>{4, 99, 0, 0});
    Tower().SetRestrictH(2000.0);
    Wind(wx, wy);
    EXPECT_NEAR(wx[0], 1.3 * 0.5 * 5.4 * 2.0, kForceTol);
    EXPECT_NEAR(wy[0], 1.3 * 0.5 * 12.4 * 2.0, kForceTol);
    // At or below the base: none.
    Tower().SetRestrictH(4000.0);
    Wind(wx, wy);
    EXPECT_EQ(wx[0], 0.0);
    EXPECT_GT(wx[1], 0.0);
}

// With wind vibration: beta_z of the 2012 code. The top storey of the 10 m
// building (z = H = 10 m, mu_z = 1.0, phi = 1): T1x = 0.8 s with B = 5.25 m
// gives beta = 1.8310278, T1y = 0.6 s with B = 12.25 m gives 1.7816714 (R
// = 0.861118 and 0.782459, Bz as in clause 8.4; rho_x = 0.9828020 and
// 0.9607809, rho_z(10) = 0.8882024). Between the axes (B = 5 and 12 m) they
// were 1.8317089 and 1.7822971: a wider building correlates a little less.
TEST_F(StoreyWind, WindVibrationSwitch) {
    Build(2, 1);
    ruvspara::Set(203, 0.8f);
    ruvspara::Set(204, 0.6f);
    std::vector<double> wx, wy;
    Wind(wx, wy);
    EXPECT_NEAR(wx[2], 10.2375 * 1.8310278, 1e-5);
    EXPECT_NEAR(wy[2], 23.8875 * 1.7816714, 1e-5);
    // z = 7 m: phi = tan(pi/4 0.7^0.7) = 0.7017046, beta = 1.5831360.
    EXPECT_NEAR(wx[1], 10.2375 * 1.5831360, 1e-5);
    // Switched off: beta = 1.0 in both directions.
    Global().GetProject().GetWindPara()->m_nSwitch206 = 0;
    Wind(wx, wy);
    EXPECT_NEAR(wx[2], 10.2375, kForceTol);
    EXPECT_NEAR(wy[2], 23.8875, kForceTol);
}

// Parameters the code cannot take: a damping ratio of 0 with wind
// vibration on, or an unknown roughness, is reported and no wind is put on
// the tower. Without vibration the damping ratio does not matter.
TEST_F(StoreyWind, ParameterErrorsAreReported) {
    Build(2, 1);
    ruvspara::Set(205, 0.0f);
    std::vector<double> wx, wy;
    Wind(wx, wy);
    ASSERT_EQ(wx.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(wx[k], 0.0);
        EXPECT_EQ(wy[k], 0.0);
    }
    ASSERT_EQ(console.Questions().size(), 1u);
    EXPECT_NE(console.Questions()[0].text.find(L"阻尼比"), std::wstring::npos);

    Global().GetProject().GetWindPara()->m_nSwitch206 = 0;
    Wind(wx, wy);
    EXPECT_NEAR(wx[1], 10.2375, kForceTol);
    EXPECT_EQ(console.Questions().size(), 1u);

    ruvspara::Set(201, 20107);
    Wind(wx, wy);
    EXPECT_EQ(wx[1], 0.0);
    ASSERT_EQ(console.Questions().size(), 2u);
    EXPECT_NE(console.Questions()[1].text.find(L"粗糙度"), std::wstring::npos);
}

TEST_F(StoreyWind, ATowerWithoutMembersLeavesTheListsAlone) {
    Build(1);
    Tower().SetHaveMember(0);
    std::vector<double> wx{7.0}, wy{8.0};
    Wind(wx, wy);
    EXPECT_EQ(wx, std::vector<double>{7.0});
    EXPECT_EQ(wy, std::vector<double>{8.0});
    double x = 1.0, y = 1.0;
    Tower().GetDKWindOfFloorNew(1, x, y, {0});
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

// The older storey force: mu_z of the 2001 table whatever the edition, the
// older beta_z, and the storey's own widths.
TEST_F(StoreyWind, OlderStoreyForce) {
    Build(2);
    ruvspara::Set(201, 20103);
    double x = 0.0, y = 0.0;
    Tower().GetDKWindOfFloor(1, x, y, {0});
    EXPECT_NEAR(x, 10.2375 * 0.74, kForceTol);
    EXPECT_NEAR(y, 23.8875 * 0.74, kForceTol);
}

}  // namespace
