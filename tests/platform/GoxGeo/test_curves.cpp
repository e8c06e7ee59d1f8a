/*
 * Checks how lines and arcs project a point onto themselves and decide whether it lies on them. A
 * projection yields the foot, a parameter running from 0 at the start to 1 at the end, and an
 * offset that is positive to the left of travel. The on-curve test reports the same kind of
 * parameter, but also requires the point to be within the length tolerance of the curve between
 * its ends. Cases cover both directions of travel, points beyond the ends, the seam at 180 degrees
 * and curves shrunk to a point.
 */
#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = xAngle::PI;
constexpr double DEG = PI / 180.0;

// Degrees count counter-clockwise from the +x axis. They need no reduction, since sine and cosine
// repeat: 185 and -175 give the same point up to rounding.
gePoint2d Polar(const gePoint2d& c, double r, double deg)
{
    return gePoint2d(c.x + r * std::cos(deg * DEG), c.y + r * std::sin(deg * DEG));
}

// The two outputs of GetPerpFoot are different numbers in every case, so a
// caller or an implementation that swaps them fails here.
struct FootCase {
    const char* what;
    gePoint2d p;
    // Fraction of the line's length, not clamped: x = -5 on a line from 0 to 10 gives -0.5.
    double param;
    double offset;
    gePoint2d foot;
};

TEST(geLine2dTest, PerpFootParamAndSignedOffset)
{
    const geLine2d line(gePoint2d(0.0, 0.0), gePoint2d(10.0, 0.0));
    const FootCase cases[] = {
        {"left", gePoint2d(3.0, 2.0), 0.3, 2.0, gePoint2d(3.0, 0.0)},
        {"right", gePoint2d(3.0, -2.0), 0.3, -2.0, gePoint2d(3.0, 0.0)},
        {"before start, left", gePoint2d(-5.0, 4.0), -0.5, 4.0, gePoint2d(-5.0, 0.0)},
        {"beyond end, right", gePoint2d(15.0, -1.0), 1.5, -1.0, gePoint2d(15.0, 0.0)},
        {"on the line", gePoint2d(7.0, 0.0), 0.7, 0.0, gePoint2d(7.0, 0.0)},
    };
    for (const FootCase& c : cases) {
        // No case expects -99, so an output that is left unwritten shows up as a failure.
        double param = -99.0;
        double offset = -99.0;
        const gePoint2d foot = line.GetPerpFoot(c.p, param, offset);
        EXPECT_NEAR(param, c.param, 1e-12) << c.what;
        EXPECT_NEAR(offset, c.offset, 1e-12) << c.what;
        EXPECT_TRUE(foot.IsEqualTo(c.foot, xTol(1e-9, 1e-9))) << c.what;
    }
}

TEST(geLine2dTest, PerpFootOnASlantedLine)
{
    // Length 5 along (0.8, 0.6); left normal (-0.6, 0.8).
    const geLine2d line(gePoint2d(1.0, 1.0), gePoint2d(5.0, 4.0));
    // Two units along and three to the left, so the parameter is 2 / 5 = 0.4, the offset 3 and the
    // foot (1 + 1.6, 1 + 1.2).
    const gePoint2d p = gePoint2d(1.0, 1.0) + geVector2d(0.8, 0.6) * 2.0 + geVector2d(-0.6, 0.8) * 3.0;
    double param = 0.0;
    double offset = 0.0;
    const gePoint2d foot = line.GetPerpFoot(p, param, offset);
    EXPECT_NEAR(param, 0.4, 1e-12);
    EXPECT_NEAR(offset, 3.0, 1e-12);
    EXPECT_NEAR(foot.x, 2.6, 1e-12);
    EXPECT_NEAR(foot.y, 2.2, 1e-12);

    // The same line walked the other way: parameter from the other end,
    // offset changes sign.
    const geLine2d back(gePoint2d(5.0, 4.0), gePoint2d(1.0, 1.0));
    back.GetPerpFoot(p, param, offset);
    EXPECT_NEAR(param, 0.6, 1e-12);
    EXPECT_NEAR(offset, -3.0, 1e-12);

    EXPECT_NEAR(line.Direction1(), std::atan2(3.0, 4.0), 1e-15);
    EXPECT_EQ(line.Direction2(), line.Direction1());
    EXPECT_DOUBLE_EQ(line.Length(), 5.0);
    EXPECT_EQ(line.PointAt(0.0), gePoint2d(1.0, 1.0));
    EXPECT_EQ(line.PointAt(1.0), gePoint2d(5.0, 4.0));
}

TEST(geLine2dTest, PtOnUsesTheLengthToleranceAtTheSideAndTheEnds)
{
    geLine2d line;
    line.SetCoord(gePoint2d(0.0, 0.0), gePoint2d(10.0, 0.0));
    struct Case {
        gePoint2d p;
        bool on;
        double param;
    };
    // The parameter is checked even where the answer is false. Just past an end it stays
    // unclamped: x = 10.0005 is on the line with 1.00005, while 10.01 is off.
    const Case cases[] = {
        {gePoint2d(5.0, 0.0005), true, 0.5},  {gePoint2d(5.0, -0.002), false, 0.5},
        {gePoint2d(10.0005, 0.0), true, 1.00005}, {gePoint2d(10.01, 0.0), false, 1.001},
        {gePoint2d(-0.0005, 0.0), true, -0.00005}, {gePoint2d(0.0, 0.0), true, 0.0},
    };
    for (const Case& c : cases) {
        double t = -9.0;
        EXPECT_EQ(line.PtOn(c.p, t), c.on) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(t, c.param, 1e-12) << c.p.x << "," << c.p.y;
    }
    // Through the base class, with a coarse tolerance.
    const geCurve2d& curve = line;
    EXPECT_TRUE(curve.PtOn(gePoint2d(5.0, 0.9), xTol(1.0, 0.01)));
    // Without an explicit tolerance the same point, 0.9 away, is rejected; the call above accepts
    // it because 0.9 is below 1.0.
    EXPECT_FALSE(curve.PtOn(gePoint2d(5.0, 0.9)));
}

TEST(geLine2dTest, ZeroLengthLineActsAsItsPoint)
{
    const geLine2d line(gePoint2d(2.0, 2.0), gePoint2d(2.0, 2.0));
    double param = 9.0;
    double offset = 9.0;
    // With no length there is no direction to project on or take a side from. The foot is the
    // point itself, the parameter 0 and the offset the plain distance, sqrt(9 + 16) = 5.
    EXPECT_EQ(line.GetPerpFoot(gePoint2d(5.0, 6.0), param, offset), gePoint2d(2.0, 2.0));
    EXPECT_EQ(param, 0.0);
    EXPECT_EQ(offset, 5.0);
    EXPECT_TRUE(line.PtOn(gePoint2d(2.0, 2.0005), param));
    EXPECT_FALSE(line.PtOn(gePoint2d(2.0, 2.1), param));
}

TEST(geArc2dTest, CounterClockwiseAndClockwiseQuarterArcs)
{
    const gePoint2d c(100.0, 200.0);
    geArc2d ccw;
    // The arguments are centre, start, end and flag, where 0 means counter-clockwise and 1
    // clockwise.
    ccw.SetC2P(c, Polar(c, 10.0, 0.0), Polar(c, 10.0, 90.0), 0);
    EXPECT_FALSE(ccw.IsClockwise());
    EXPECT_NEAR(ccw.Radius(), 10.0, 1e-12);
    EXPECT_NEAR(ccw.Length(), 5.0 * PI, 1e-12);
    // Directions are tangents along the travel: at 0 degrees a counter-clockwise arc heads up
    // (pi/2), and at 90 degrees it heads towards -x (pi).
    EXPECT_NEAR(ccw.Direction1(), PI / 2.0, 1e-12);
    EXPECT_NEAR(ccw.Direction2(), PI, 1e-12);
    EXPECT_EQ(ccw.PointAt(1.0), Polar(c, 10.0, 90.0));
    EXPECT_TRUE(ccw.PointAt(0.5).IsEqualTo(Polar(c, 10.0, 45.0), xTol(1e-9, 0.0)));

    const geArc2d cw(c, Polar(c, 10.0, 90.0), Polar(c, 10.0, 0.0), 1);
    EXPECT_TRUE(cw.IsClockwise());
    EXPECT_NEAR(cw.Length(), 5.0 * PI, 1e-12);
    EXPECT_NEAR(cw.Direction1(), 0.0, 1e-12);
    EXPECT_NEAR(cw.Direction2(), -PI / 2.0, 1e-12);
    // A third of the 90 degree sweep, walked clockwise from 90, ends at 60.
    EXPECT_TRUE(cw.PointAt(1.0 / 3.0).IsEqualTo(Polar(c, 10.0, 60.0), xTol(1e-9, 0.0)));

    // The flag decides the way round: flag 0 from 0 to 90 deg the long way
    // round is the other three quarters.
    const geArc2d longWay(c, Polar(c, 10.0, 90.0), Polar(c, 10.0, 0.0), 0);
    // The remaining sweep is 270 degrees, so the length is 10 * 1.5 pi = 15 pi.
    EXPECT_NEAR(longWay.Length(), 15.0 * PI, 1e-12);
}

TEST(geArc2dTest, PerpFootParamByAngleAndOffsetLeftOfTravel)
{
    const gePoint2d c(0.0, 0.0);
    const geArc2d ccw(c, Polar(c, 10.0, 0.0), Polar(c, 10.0, 90.0), 0);
    const geArc2d cw(c, Polar(c, 10.0, 90.0), Polar(c, 10.0, 0.0), 1);
    struct Case {
        const char* what;
        const geArc2d* arc;
        double deg;
        double dist;
        double param;
        double offset;
    };
    // The parameter is the angle travelled from the start over the 90 degree sweep. Points in the
    // 270 degree gap go to the nearer end, the split being at 225: 260 counts as 100 before the
    // start (-100/90), 200 as past the end (200/90). The offset is 10 minus the distance for the
    // counter-clockwise arc, and the opposite for the clockwise one.
    const Case cases[] = {
        // Counter-clockwise: the inside is on the left.
        {"ccw outside", &ccw, 30.0, 12.0, 1.0 / 3.0, -2.0},
        {"ccw inside", &ccw, 60.0, 7.0, 2.0 / 3.0, 3.0},
        {"ccw before start", &ccw, -10.0, 11.0, -1.0 / 9.0, -1.0},
        {"ccw past end", &ccw, 100.0, 9.0, 10.0 / 9.0, 1.0},
        {"ccw far side, nearer the start", &ccw, 260.0, 10.0, -100.0 / 90.0, 0.0},
        {"ccw far side, nearer the end", &ccw, 200.0, 10.0, 200.0 / 90.0, 0.0},
        // Clockwise: the outside is on the left.
        {"cw outside", &cw, 30.0, 12.0, 2.0 / 3.0, 2.0},
        {"cw inside", &cw, 60.0, 7.0, 1.0 / 3.0, -3.0},
        {"cw before start", &cw, 100.0, 11.0, -1.0 / 9.0, 1.0},
        {"cw past end", &cw, -10.0, 9.0, 10.0 / 9.0, -1.0},
    };
    for (const Case& k : cases) {
        double param = -99.0;
        double offset = -99.0;
        const gePoint2d foot = k.arc->GetPerpFoot(Polar(c, k.dist, k.deg), param, offset);
        EXPECT_NEAR(param, k.param, 1e-12) << k.what;
        EXPECT_NEAR(offset, k.offset, 1e-12) << k.what;
        // The foot lies on the full circle at the point's own angle, even outside the arc's sweep.
        EXPECT_TRUE(foot.IsEqualTo(Polar(c, 10.0, k.deg), xTol(1e-9, 0.0))) << k.what;
    }
}

TEST(geArc2dTest, PtOnParametersAlongTheArc)
{
    const gePoint2d c(5000.0, -3000.0);
    // 170 deg to -170 deg counter-clockwise: a 20 deg arc across the seam.
    const geArc2d seam(c, Polar(c, 4000.0, 170.0), Polar(c, 4000.0, -170.0), 0);
    // The same ends clockwise: 340 deg.
    const geArc2d seamCw(c, Polar(c, 4000.0, 170.0), Polar(c, 4000.0, -170.0), 1);
    struct Case {
        const geArc2d* arc;
        double deg;
        double dist;
        bool on;
        double param;
    };
    // Angles are measured along the travel, through the seam: 175 is 5 of 20 degrees, so 0.25. On
    // the clockwise arc 185 is 345 degrees from the start, past the 340 degree sweep and so off
    // the arc. Radially, 0.0005 is within the default length tolerance and 0.01 is not.
    const Case cases[] = {
        {&seam, 180.0, 4000.0, true, 0.5},
        {&seam, 175.0, 4000.0005, true, 0.25},
        {&seam, 175.0, 4000.01, false, 0.25},
        {&seam, 170.0, 4000.0, true, 0.0},
        {&seam, -170.0, 4000.0, true, 1.0},
        {&seam, 10.0, 4000.0, false, -160.0 / 20.0},
        {&seamCw, 0.0, 4000.0, true, 0.5},
        {&seamCw, 90.0, 3999.9995, true, 80.0 / 340.0},
        {&seamCw, 185.0, 4000.0, false, 345.0 / 340.0},
    };
    for (const Case& k : cases) {
        double t = -99.0;
        EXPECT_EQ(k.arc->PtOn(Polar(c, k.dist, k.deg), t), k.on) << k.deg << " cw " << k.arc->IsClockwise();
        EXPECT_NEAR(t, k.param, 1e-9) << k.deg << " cw " << k.arc->IsClockwise();
    }
    // The end points themselves give exactly 0 and 1.
    double t = -1.0;
    EXPECT_TRUE(seam.PtOn(seam.Point1(), t));
    EXPECT_EQ(t, 0.0);
    EXPECT_TRUE(seam.PtOn(seam.Point2(), t));
    EXPECT_EQ(t, 1.0);
    EXPECT_TRUE(seamCw.PtOn(seamCw.Point2(), t));
    EXPECT_EQ(t, 1.0);
}

TEST(geArc2dTest, DegenerateArcs)
{
    // Start and end in the same direction: the full circle.
    const geArc2d full(gePoint2d(0.0, 0.0), gePoint2d(10.0, 0.0), gePoint2d(10.0, 0.0), 0);
    // A sweep of zero is read as a whole turn, giving 2 pi * 10, and the point opposite the start
    // is halfway.
    EXPECT_NEAR(full.Length(), 20.0 * PI, 1e-12);
    double t = 0.0;
    EXPECT_TRUE(full.PtOn(gePoint2d(-10.0, 0.0), t));
    EXPECT_NEAR(t, 0.5, 1e-12);
    // Zero radius: a point.
    const geArc2d dot(gePoint2d(1.0, 1.0), gePoint2d(1.0, 1.0), gePoint2d(1.0, 1.0), 0);
    EXPECT_EQ(dot.Length(), 0.0);
    double offset = 0.0;
    dot.GetPerpFoot(gePoint2d(4.0, 5.0), t, offset);
    // Only the size is checked, since a point has no inside or outside to give the offset a sign.
    EXPECT_NEAR(std::fabs(offset), 5.0, 1e-12);
    EXPECT_TRUE(dot.PtOn(gePoint2d(1.0, 1.0), t));
    // Any finite parameter will do here; the check rules out the NaN or infinity that a division
    // by a zero length would give.
    EXPECT_TRUE(std::isfinite(t));
}

}  // namespace
