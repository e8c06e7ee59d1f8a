/*
 * Checks that an angle is reduced to one value per direction, above -pi and up to and including
 * +pi, and that a tolerance pair keeps its length and angle apart. Tables of hand-worked cases are
 * run through the constructor, the rounding and the comparisons, and a sweep fills in the values
 * between. Many cases sit at the seam at 180 degrees, where an unreduced result would be a full
 * turn off. The tests share only two constants, so their order does not matter.
 */
#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = xAngle::PI;
constexpr double DEG = PI / 180.0;

TEST(xAngleTest, NormalisesIntoHalfOpenRangeAboutZero)
{
    struct Case {
        double in;
        double expected;
    };
    // Whole turns come off until the value fits: 3.5 pi less 4 pi is -pi/2, and pi + 0.25 less 2
    // pi is -pi + 0.25.
    const Case cases[] = {
        {0.0, 0.0},
        {PI, PI},
        {-PI, PI},  // -pi belongs to +pi
        {3.0 * PI, PI},
        {-3.0 * PI, PI},
        {2.0 * PI, 0.0},
        {-2.0 * PI, 0.0},
        {4.0 * PI + 0.5, 0.5},
        {-PI / 2.0, -PI / 2.0},
        {3.5 * PI, -PI / 2.0},
        {PI + 0.25, -PI + 0.25},
        {-PI - 0.25, PI - 0.25},
    };
    for (const Case& c : cases) {
        const xAngle a(c.in);
        EXPECT_NEAR(a.Value(), c.expected, 1e-12) << "input " << c.in;
        EXPECT_GT(a.Value(), -PI) << "input " << c.in;
        EXPECT_LE(a.Value(), PI) << "input " << c.in;
    }
    // The exact boundaries: -pi turns into exactly +pi, so they compare equal.
    EXPECT_EQ(xAngle(-PI).Value(), PI);
    EXPECT_TRUE(xAngle(-PI) == xAngle(PI));
    // Doubles near pi lie about 4.4e-16 apart, so this input differs from PI and is already in
    // range; it must come back unaltered.
    EXPECT_EQ(xAngle(PI - 1e-15).Value(), PI - 1e-15);
}

TEST(xAngleTest, SweepOfLargeValuesStaysInRange)
{
    for (double v = -1000.0; v <= 1000.0; v += 0.37) {
        const double a = xAngle(v).Value();
        ASSERT_GT(a, -PI) << v;
        ASSERT_LE(a, PI) << v;
        // Cosine alone would also accept -a; cosine and sine together fix the direction.
        ASSERT_NEAR(std::cos(a), std::cos(v), 1e-9) << v;
        ASSERT_NEAR(std::sin(a), std::sin(v), 1e-9) << v;
    }
}

TEST(xAngleTest, NonFiniteValueIsHeldAsNaN)
{
    const xAngle a(INFINITY);
    EXPECT_TRUE(std::isnan(a.Value()));
    EXPECT_FALSE(a == a);
    // NaN has no integer value, so Round answers 0 instead of converting it.
    EXPECT_EQ(a.Round(360), 0);
}

TEST(xAngleTest, ArithmeticResultsAreNormalised)
{
    EXPECT_NEAR(xAngle(3.0) + xAngle(1.0), 4.0 - 2.0 * PI, 1e-12);
    // The turn from 170 deg to -170 deg is +20 deg, not -340 deg.
    EXPECT_NEAR(xAngle(-170 * DEG) - xAngle(170 * DEG), 20 * DEG, 1e-12);
    EXPECT_NEAR(xAngle(170 * DEG) - xAngle(-170 * DEG), -20 * DEG, 1e-12);

    // Crosses the seam both ways: 170 + 20 = 190 becomes -170, then -170 - 20 = -190 becomes 170.
    xAngle a(170 * DEG);
    a += 20 * DEG;
    EXPECT_NEAR(a, -170 * DEG, 1e-12);
    a -= xAngle(20 * DEG);
    EXPECT_NEAR(a, 170 * DEG, 1e-12);

    // Plain negation would give -pi, which is outside the range, so the result is reduced again.
    EXPECT_EQ((-xAngle(PI)).Value(), PI);
    EXPECT_NEAR(-xAngle(0.5), -0.5, 0.0);
    // Mixed with plain numbers the result is still an angle.
    const xAngle b = xAngle(PI - 0.1) + 0.2;
    EXPECT_NEAR(b, -PI + 0.1, 1e-12);
    const xAngle c = 0.2 - xAngle(PI);
    EXPECT_NEAR(c, -PI + 0.2, 1e-12);
    EXPECT_TRUE(xAngle(0.5) == 0.5);
    EXPECT_TRUE(xAngle(2.0 * PI + 0.5) == 0.5);
    EXPECT_TRUE(xAngle(0.5) != 0.6);
}

TEST(xAngleTest, ConstantsAndDegreeFactor)
{
    EXPECT_DOUBLE_EQ(xAngle::PI2, 2.0 * PI);
    EXPECT_DOUBLE_EQ(xAngle::D45, PI / 4.0);
    EXPECT_DOUBLE_EQ(xAngle::D90, PI / 2.0);
    // DEGREE is degrees per radian: callers multiply radians by it.
    EXPECT_NEAR(xAngle(xAngle::D90) * xAngle::DEGREE, 90.0, 1e-12);
    EXPECT_NEAR(xAngle(-3.0 * PI / 4.0) * xAngle::DEGREE, -135.0, 1e-12);
}

TEST(xAngleTest, RoundToWholeDegreesWrapsMinus180To180)
{
    struct Case {
        double deg;
        int expected;
    };
    // Results run from -179 to 180: -179.6 rounds to -180, which is reported as 180.
    const Case cases[] = {
        {179.6, 180}, {-179.6, 180}, {180.0, 180}, {-180.0, 180}, {179.4, 179}, {-179.4, -179},
        {0.49, 0},    {-0.49, 0},    {0.51, 1},    {-0.51, -1},   {89.7, 90},   {360.0 + 45.2, 45},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xAngle(c.deg * DEG).Round(360, xAngle(0.0)), c.expected) << c.deg << " deg";
}

TEST(xAngleTest, RoundCountsFromZeroAndOtherDivisions)
{
    // Measured from the zero direction.
    EXPECT_EQ(xAngle(10 * DEG).Round(360, xAngle(20 * DEG)), -10);
    EXPECT_EQ(xAngle(-175 * DEG).Round(360, xAngle(10 * DEG)), 175);
    EXPECT_EQ(xAngle(-170 * DEG).Round(360, xAngle(15 * DEG)), 175);
    // Quarter turns: -n/2+1 .. n/2 = -1 .. 2.
    EXPECT_EQ(xAngle(100 * DEG).Round(4), 1);
    EXPECT_EQ(xAngle(-100 * DEG).Round(4), -1);
    EXPECT_EQ(xAngle(170 * DEG).Round(4), 2);
    // -170 / 90 is about -1.9 and rounds to -2, the same direction as 2, the value kept.
    EXPECT_EQ(xAngle(-170 * DEG).Round(4), 2);
    EXPECT_EQ(xAngle(1.0).Round(0), 0);
    EXPECT_EQ(xAngle(1.0).Round(-4), 0);
}

TEST(xAngleTest, EqualityAndParallelismUseTheAngleTolerance)
{
    const xTol tol = xTol::kTolDefault;  // 1e-4 rad
    struct Case {
        double a;
        double b;
        bool equal;
        bool parallel;
    };
    // Parallel also accepts a difference within tolerance of half a turn. Across the seam the raw
    // values differ by nearly 2 pi, yet the directions are only 2e-5 apart.
    const Case cases[] = {
        {0.0, 0.5e-4, true, true},
        {0.0, 2e-4, false, false},
        {0.0, PI, false, true},  // opposite directions are parallel
        {0.1, 0.1 + PI, false, true},
        {0.1, 0.1 - PI, false, true},
        {0.0, PI / 2.0, false, false},
        {PI - 1e-5, -PI + 1e-5, true, true},  // across the seam
        {PI / 2.0, -PI / 2.0 + 0.5e-4, false, true},
        {PI / 2.0, -PI / 2.0 + 2e-4, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xAngle(c.a).IsEqualTo(xAngle(c.b), tol), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(xAngle(c.a).IsParallelTo(xAngle(c.b), tol), c.parallel) << c.a << " vs " << c.b;
    }
    // A coarser tolerance pair: its second value is the angle.
    EXPECT_TRUE(xAngle(0.0).IsParallelTo(xAngle(PI + 0.05), xTol(50.0, 0.1)));
    // The deviation of 0.05 lies between the two angle tolerances; using the length 50 by mistake
    // would make both calls true.
    EXPECT_FALSE(xAngle(0.0).IsParallelTo(xAngle(PI + 0.05), xTol(50.0, 0.01)));
}

TEST(xTolTest, LengthThenAngleAndDefaults)
{
    const xTol t(50.0, 0.1);
    EXPECT_EQ(t.Length(), 50.0);
    EXPECT_EQ(t.Angle(), 0.1);
    EXPECT_EQ(xTol::kTolDefault.Length(), 1.0e-3);
    EXPECT_EQ(xTol::kTolDefault.Angle(), 1.0e-4);
    EXPECT_EQ(xTol::kTolModel.Length(), 0.1);
    // 0.1f widened to double is off by about 1.5e-9, so an exact comparison would fail.
    const xTol fromFloat(0.1f, 0.17365);
    EXPECT_NEAR(fromFloat.Length(), 0.1, 1e-8);

    EXPECT_TRUE(xTol::IsEqual(0.0, 0.0009, xTol::kTolDefault));
    // A difference equal to the tolerance already counts as unequal.
    EXPECT_FALSE(xTol::IsEqual(0.0, 0.001, xTol::kTolDefault));
    EXPECT_TRUE(xTol::IsEqual(1000.0, 1049.0, t));
    EXPECT_FALSE(xTol::IsEqual(1000.0, 1051.0, t));
    EXPECT_TRUE(xTol::IsEqual(2.0, 2.0005));
}

}  // namespace
