#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double DEG = xAngle::PI / 180.0;

gePoint2d Polar(const gePoint2d& c, double r, double deg)
{
    return gePoint2d(c.x + r * std::cos(deg * DEG), c.y + r * std::sin(deg * DEG));
}

std::shared_ptr<geCurve2d> Line(double x1, double y1, double x2, double y2)
{
    return std::make_shared<geLine2d>(gePoint2d(x1, y1), gePoint2d(x2, y2));
}

std::shared_ptr<geCurve2d> Arc(const gePoint2d& c, double r, double deg1, double deg2, int dirFlag)
{
    return std::make_shared<geArc2d>(c, Polar(c, r, deg1), Polar(c, r, deg2), dirFlag);
}

struct Expected {
    gePoint2d p;
    double t1;
    double t2;
};

struct Case {
    std::string what;
    std::shared_ptr<geCurve2d> a;
    std::shared_ptr<geCurve2d> b;
    int code;
    std::vector<Expected> points;  // in order of the parameter on a
    xTol tol = xTol::kTolDefault;
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.what);
    geIntersection out;
    out.code = 42;
    ASSERT_EQ(geIntersect(*c.a, *c.b, c.tol, out), c.code);
    EXPECT_EQ(out.code, c.code);
    ASSERT_EQ(out.count, static_cast<int>(c.points.size()));
    for (std::size_t k = 0; k < c.points.size(); ++k) {
        EXPECT_NEAR(out.points[k].x, c.points[k].p.x, 1e-6) << "point " << k;
        EXPECT_NEAR(out.points[k].y, c.points[k].p.y, 1e-6) << "point " << k;
        EXPECT_NEAR(out.param1[k], c.points[k].t1, 1e-9) << "param on the first curve, point " << k;
        EXPECT_NEAR(out.param2[k], c.points[k].t2, 1e-9) << "param on the second curve, point " << k;
    }
}

TEST(geIntersectTest, LineLine)
{
    const Case cases[] = {
        {"crossing", Line(0, 0, 10, 0), Line(4, -5, 4, 5), 1, {{gePoint2d(4, 0), 0.4, 0.5}}},
        {"crossing beyond an end", Line(0, 0, 10, 0), Line(12, -1, 12, 1), 0, {}},
        {"parallel apart", Line(0, 0, 10, 0), Line(0, 1, 10, 1), 0, {}},
        {"collinear apart", Line(0, 0, 10, 0), Line(12, 0, 20, 0), 0, {}},
        {"collinear overlap, opposite directions", Line(0, 0, 10, 0), Line(15, 0, 5, 0), 3,
         {{gePoint2d(5, 0), 0.5, 1.0}, {gePoint2d(10, 0), 1.0, 0.5}}},
        {"collinear, one inside the other", Line(0, 0, 10, 0), Line(2, 0, 6, 0), 3,
         {{gePoint2d(2, 0), 0.2, 0.0}, {gePoint2d(6, 0), 0.6, 1.0}}},
        {"collinear, end to end", Line(0, 0, 10, 0), Line(10, 0, 20, 0), 1, {{gePoint2d(10, 0), 1.0, 0.0}}},
        {"L corner at the ends", Line(0, 0, 10, 0), Line(10, 0, 10, 5), 1, {{gePoint2d(10, 0), 1.0, 0.0}}},
        {"T: end on the middle", Line(0, 0, 10, 0), Line(3, 8, 3, 0), 1, {{gePoint2d(3, 0), 0.3, 1.0}}},
        {"T: end short of the line by less than the tolerance", Line(0, 0, 10, 0), Line(3, 0.0004, 3, 5), 1,
         {{gePoint2d(3, 0.0004), 0.3, 0.0}}},
        {"T: end short of the line by more than the tolerance", Line(0, 0, 10, 0), Line(3, 0.002, 3, 5), 0, {}},
        {"nearly parallel, ends touching", Line(0, 0, 1000, 0), Line(1000, 0.0005, 2000, 1), 1,
         {{gePoint2d(1000, 0), 1.0, 0.0}}},
        {"parallel within a coarse angle, 10 mm apart", Line(0, 0, 5000, 0), Line(2000, 8, 9000, 8), 3,
         // P is snapped onto the end of the second line, 8 mm away.
         {{gePoint2d(2000, 8), 0.4, 0.0}, {gePoint2d(5000, 0), 1.0, 3.0 / 7.0}},
         xTol(10.0, 0.1)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(geIntersectTest, LineArc)
{
    const gePoint2d o(0, 0);
    const double h = std::sqrt(75.0);  // half chord at y = 5 on radius 10
    const Case cases[] = {
        {"two points", Line(-20, 5, 20, 5), Arc(o, 10, 0, 180, 0), 2,
         {{gePoint2d(-h, 5), (20 - h) / 40, 5.0 / 6.0}, {gePoint2d(h, 5), (20 + h) / 40, 1.0 / 6.0}}},
        {"arc first", Arc(o, 10, 0, 180, 0), Line(-20, 5, 20, 5), 2,
         {{gePoint2d(h, 5), 1.0 / 6.0, (20 + h) / 40}, {gePoint2d(-h, 5), 5.0 / 6.0, (20 - h) / 40}}},
        {"one of the two circle points on the arc", Line(0, -20, 0, 20), Arc(o, 10, 0, 180, 0), 1,
         {{gePoint2d(0, 10), 0.75, 0.5}}},
        {"tangent", Line(-20, 10, 20, 10), Arc(o, 10, 0, 180, 0), 1, {{gePoint2d(0, 10), 0.5, 0.5}}},
        {"tangent on a clockwise arc", Line(-20, 10, 20, 10), Arc(o, 10, 150, 60, 1), 1,
         {{gePoint2d(0, 10), 0.5, 60.0 / 90.0}}},
        {"misses", Line(-20, 11, 20, 11), Arc(o, 10, 0, 180, 0), 0, {}},
        {"circle point outside the arc", Line(-20, -5, 20, -5), Arc(o, 10, 0, 180, 0), 0, {}},
        {"line ends on the arc's end", Line(10, 0, 30, 0), Arc(o, 10, 0, 90, 0), 1,
         {{gePoint2d(10, 0), 0.0, 0.0}}},
        {"line ends inside the circle", Line(-20, 5, 0, 5), Arc(o, 10, 0, 180, 0), 1,
         {{gePoint2d(-h, 5), (20 - h) / 20, 5.0 / 6.0}}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(geIntersectTest, ArcArc)
{
    const gePoint2d o(0, 0);
    const gePoint2d c2(12, 0);
    const double a = std::atan2(8.0, 6.0) / DEG;  // 53.13 deg
    const double b = 180.0 - a;                    // 126.87 deg
    const Case cases[] = {
        {"two points", Arc(o, 10, -90, 90, 0), Arc(c2, 10, 90, 270, 0), 2,
         {{gePoint2d(6, -8), (90 - a) / 180, ((360 - b) - 90) / 180},
          {gePoint2d(6, 8), (90 + a) / 180, (b - 90) / 180}}},
        {"one point on both arcs", Arc(o, 10, 0, 90, 0), Arc(c2, 10, 90, 180, 0), 1,
         {{gePoint2d(6, 8), a / 90, (b - 90) / 90}}},
        {"circles cross outside the arcs", Arc(o, 10, 180, 270, 0), Arc(c2, 10, 90, 180, 0), 0, {}},
        {"touching outside", Arc(o, 10, -90, 90, 0), Arc(gePoint2d(20, 0), 10, 90, 270, 0), 1,
         {{gePoint2d(10, 0), 0.5, 0.5}}},
        {"touching inside", Arc(o, 10, -90, 90, 0), Arc(gePoint2d(5, 0), 5, -90, 90, 0), 1,
         {{gePoint2d(10, 0), 0.5, 0.5}}},
        {"concentric", Arc(o, 10, 0, 90, 0), Arc(o, 12, 0, 90, 0), 0, {}},
        {"common stretch", Arc(o, 10, 0, 90, 0), Arc(o, 10, 120, 45, 1), 3,
         {{Polar(o, 10, 45), 0.5, 1.0}, {gePoint2d(0, 10), 1.0, 30.0 / 75.0}}},
        {"common stretch across the seam", Arc(o, 10, 170, -170, 0), Arc(o, 10, 175, -150, 0), 3,
         {{Polar(o, 10, 175), 0.25, 0.0}, {Polar(o, 10, -170), 1.0, 15.0 / 35.0}}},
        {"same circle, end to end", Arc(o, 10, 0, 90, 0), Arc(o, 10, 90, 180, 0), 1,
         {{gePoint2d(0, 10), 1.0, 0.0}}},
        {"same circle, apart", Arc(o, 10, 0, 90, 0), Arc(o, 10, 100, 180, 0), 0, {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(geIntersectTest, ShortCurvesActAsPointsAndOtherCurvesAreRefused)
{
    Check({"zero-length line on a line", Line(5, 0, 5, 0), Line(0, 0, 10, 0), 1, {{gePoint2d(5, 0), 0.0, 0.5}}});
    Check({"zero-length line off a line", Line(5, 1, 5, 1), Line(0, 0, 10, 0), 0, {}});

    // A curve of a kind the intersection does not know.
    struct Odd : geCurve2d {
        gePoint2d Point1() const override { return gePoint2d(); }
        gePoint2d Point2() const override { return gePoint2d(1, 0); }
        double Length() const override { return 1.0; }
        gePoint2d PointAt(double t) const override { return gePoint2d(t, 0); }
        bool IsArc() const override { return false; }
        xAngle Direction1() const override { return xAngle(); }
        xAngle Direction2() const override { return xAngle(); }
        gePoint2d GetPerpFoot(const gePoint2d& p, double& t, double& off) const override
        {
            t = p.x;
            off = p.y;
            return gePoint2d(p.x, 0);
        }
        bool PtOn(const gePoint2d& p, double& t, const xTol& = xTol::kTolDefault) const override
        {
            t = p.x;
            return p.y == 0.0;
        }
    };
    const Odd odd;
    const geLine2d line(gePoint2d(0.5, -1), gePoint2d(0.5, 1));
    geIntersection out;
    out.count = 7;
    EXPECT_EQ(geIntersect(odd, line, out), -1);
    EXPECT_EQ(out.code, -1);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(line.IntersectWith(odd, out), -1);
    EXPECT_EQ(line.IntersectWith(geLine2d(gePoint2d(0, 0), gePoint2d(1, 0)), out), 1);
}

}  // namespace
