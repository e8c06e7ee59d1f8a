#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr double PI = xAngle::PI;

TEST(gePoint2dTest, ExactAndTolerantEquality)
{
    const gePoint2d p(1000.0, 2000.0);
    const gePoint2d q(1000.0 + 1e-9, 2000.0);
    EXPECT_FALSE(p == q);
    EXPECT_TRUE(p != q);
    EXPECT_TRUE(p.IsEqualTo(q));
    EXPECT_TRUE(p.IsEqualTo(gePoint2d(1000.0006, 2000.0006)));    // 0.00085 mm apart
    EXPECT_FALSE(p.IsEqualTo(gePoint2d(1000.0008, 2000.0008)));   // 0.00113 mm apart
    EXPECT_TRUE(p.IsEqualTo(gePoint2d(1030.0, 2039.0), xTol(50.0, 0.1)));
    EXPECT_FALSE(p.IsEqualTo(gePoint2d(1030.0, 2040.0), xTol(50.0, 0.1)));  // 50 mm is not below 50
    EXPECT_TRUE(gePoint2d::kOrigin == gePoint2d(0.0, 0.0));
}

TEST(gePoint2dTest, DistanceDirectionAndArithmetic)
{
    const gePoint2d p(1.0, 1.0);
    EXPECT_DOUBLE_EQ(p.DistanceTo(gePoint2d(4.0, 5.0)), 5.0);
    EXPECT_NEAR(p.DirectionTo(gePoint2d(1.0, 3.0)), PI / 2.0, 1e-15);
    EXPECT_NEAR(p.DirectionTo(gePoint2d(1.0, -3.0)), -PI / 2.0, 1e-15);
    // Due west is +pi, never -pi, even from a negative zero.
    EXPECT_EQ(p.DirectionTo(gePoint2d(-1.0, 1.0)).Value(), PI);
    EXPECT_EQ(geVector2d(-1.0, -0.0).Direction().Value(), PI);

    const geVector2d v = gePoint2d(4.0, 5.0) - p;
    EXPECT_EQ(v, geVector2d(3.0, 4.0));
    EXPECT_EQ(p + v, gePoint2d(4.0, 5.0));
    EXPECT_EQ(gePoint2d(4.0, 5.0) - v, p);
    gePoint2d r = p;
    r += v;
    r -= geVector2d(1.0, 1.0);
    EXPECT_EQ(r, gePoint2d(3.0, 4.0));
    EXPECT_EQ(gePoint2d::MidPoint(p, gePoint2d(3.0, -1.0)), gePoint2d(2.0, 0.0));

    const gePoint3d pick(1.0, 2.0, 3.0);
    EXPECT_EQ(pick.Convert2d(), gePoint2d(1.0, 2.0));
    EXPECT_DOUBLE_EQ(pick.DistanceTo(gePoint3d(3.0, 4.0, 4.0)), 3.0);
}

TEST(geVector2dTest, SignedTurnBetweenVectors)
{
    EXPECT_NEAR(geVector2d::kXAxis.DirectionTo(geVector2d::kYAxis), PI / 2.0, 1e-15);
    EXPECT_NEAR(geVector2d::kYAxis.DirectionTo(geVector2d::kXAxis), -PI / 2.0, 1e-15);
    EXPECT_EQ(geVector2d::kXAxis.DirectionTo(-geVector2d::kXAxis).Value(), PI);
    // From 170 deg to -170 deg is a +20 deg turn.
    const geVector2d a(xAngle(170.0 * PI / 180.0));
    const geVector2d b(xAngle(-170.0 * PI / 180.0));
    EXPECT_NEAR(a.DirectionTo(b), 20.0 * PI / 180.0, 1e-12);
}

TEST(geVector2dTest, InPlaceOperations)
{
    geVector2d v(1.0, 0.0);
    v.RotateBy(xAngle(PI / 2.0));
    EXPECT_NEAR(v.x, 0.0, 1e-15);
    EXPECT_NEAR(v.y, 1.0, 1e-15);

    geVector2d w(3.0, 4.0);
    w.SetLength(10.0);
    EXPECT_NEAR(w.x, 6.0, 1e-12);
    EXPECT_NEAR(w.y, 8.0, 1e-12);
    w.Normalize();
    EXPECT_NEAR(w.Length(), 1.0, 1e-15);
    w.Reverse();
    EXPECT_NEAR(w.x, -0.6, 1e-15);

    geVector2d zero;
    zero.Normalize();
    EXPECT_EQ(zero, geVector2d(0.0, 0.0));

    const geVector2d u = geVector2d::Polar(xAngle(PI / 3.0), 2.0);
    EXPECT_NEAR(u.x, 1.0, 1e-12);
    EXPECT_NEAR(u.y, std::sqrt(3.0), 1e-12);
    EXPECT_DOUBLE_EQ(geVector2d(1.0, 2.0).Dot(geVector2d(3.0, -4.0)), -5.0);
    EXPECT_DOUBLE_EQ(geVector2d(1.0, 2.0).Cross(geVector2d(3.0, -4.0)), -10.0);
    EXPECT_EQ(2.0 * geVector2d(1.0, 2.0), geVector2d(2.0, 4.0));
    EXPECT_EQ(geVector2d(1.0, 2.0) * 2.0, geVector2d(2.0, 4.0));
}

TEST(geMatrix2dTest, RotationAboutACentre)
{
    geMatrix2d m;
    m.SetToRotation(xAngle(PI / 2.0), gePoint2d(1.0, 1.0));
    const gePoint2d p = m * gePoint2d(2.0, 1.0);
    EXPECT_NEAR(p.x, 1.0, 1e-15);
    EXPECT_NEAR(p.y, 2.0, 1e-15);
    gePoint2d q(1.0, 1.0);
    q.TransformBy(m);
    EXPECT_NEAR(q.x, 1.0, 1e-15);
    EXPECT_NEAR(q.y, 1.0, 1e-15);

    // Two quarter turns about the same centre make a half turn.
    const gePoint2d r = (m * m) * gePoint2d(2.0, 1.0);
    EXPECT_NEAR(r.x, 0.0, 1e-15);
    EXPECT_NEAR(r.y, 1.0, 1e-15);
    EXPECT_EQ(m.Entry(2, 2), 1.0);
    EXPECT_EQ(m.Entry(3, 0), 0.0);
}

TEST(gePoint2dArrayTest, SizeAccessAndBadIndices)
{
    gePoint2dArray a;
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[2], gePoint2d::kOrigin);
    a.SetAt(1, gePoint2d(1.0, 2.0));
    a[2] = gePoint2d(3.0, 4.0);
    EXPECT_EQ(a.Add(gePoint2d(5.0, 6.0)), 3);
    EXPECT_EQ(a[1], gePoint2d(1.0, 2.0));
    EXPECT_EQ(a.GetAt(3), gePoint2d(5.0, 6.0));
    a.SetSize(2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], gePoint2d(1.0, 2.0));

    EXPECT_THROW(a[2], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.SetAt(5, gePoint2d()), std::out_of_range);
    EXPECT_THROW(a.SetSize(-1), std::invalid_argument);
    EXPECT_EQ(a.GetSize(), 2);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_THROW(a[0], std::out_of_range);

    gePolyCurve pc;
    pc.SetSize(2);
    pc.SetPointAt(1, gePoint2d(7.0, 8.0));
    EXPECT_EQ(pc.PointAt(1), gePoint2d(7.0, 8.0));
    EXPECT_FALSE(pc.IsClosed());
    EXPECT_EQ(pc.Width(), 0.0);
    EXPECT_THROW(pc.SetPointAt(2, gePoint2d()), std::out_of_range);
}

}  // namespace
