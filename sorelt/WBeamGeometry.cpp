// Plane geometry of the wall-beam calculation. Points are plan points of the
// host model in mm; angles travel between these routines in degrees
// (0 to 360, counter-clockwise from +x) and are turned into radians with
// the exact factor pi/180 only where a sine or cosine needs them.
#include <sorelt/WBeamGeometry.h>

#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>

#include <cmath>

namespace {

// Distances handed out by these routines are held within +-327670 mm (a
// non-finite one counts as the far limit).
constexpr double kFarDistance = 327670.0;
constexpr double kRadToDeg = xAngle::DEGREE;       // 180 / pi
constexpr double kDegToRad = xAngle::PI / 180.0;   // pi / 180

double HoldDistance(double d) {
    if (!std::isfinite(d))
        return kFarDistance;
    if (d > kFarDistance)
        return kFarDistance;
    if (d < -kFarDistance)
        return -kFarDistance;
    return d;
}

// The larger side of the column section standing on `joint`, or a negative
// value when there is no column.
double ColumnSize(const goxModelFloor& storey, const goxJoint* joint) {
    if (!joint)
        return -1.0;
    const goxColSeg* col = storey.ColSegAtJoint(joint);
    if (!col)
        return -1.0;
    return col->B() > col->H() ? col->B() : col->H();
}

}  // namespace

double GetMaxJointSize(const WBeamSpan& span) {
    if (!gUpperModelStorey)
        return 0.0;
    const double sA = ColumnSize(*gUpperModelStorey, span.upJointA);
    const double sB = ColumnSize(*gUpperModelStorey, span.upJointB);
    if (sA < 0.0 || sB < 0.0)
        return 0.0;
    return sA > sB ? sA : sB;
}

void GetSignedFootDist(const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& p, double& dist) {
    double param = 0.0, offset = 0.0;
    const gePoint2d foot = geLine2d(p1, p2).GetPerpFoot(p, param, offset);
    double d = p1.DistanceTo(foot);
    // The foot lies behind P1 exactly when its parameter along P1 -> P2 is
    // negative (the direction P1 -> foot is then opposite to P1 -> P2).
    if (param < 0.0)
        d = -d;
    dist = HoldDistance(d);
}

void GetFootEndDist(double& dist, const gePoint2d& a, const gePoint2d& b, const gePoint2d& p) {
    double t = 0.0, offset = 0.0;
    const gePoint2d foot = geLine2d(a, b).GetPerpFoot(p, t, offset);
    const double length = a.DistanceTo(b);
    if (!std::isfinite(t) || !std::isfinite(length))
        dist = kFarDistance;
    else if (t < 0.0)
        dist = foot.DistanceTo(a);
    else if (t > 1.0)
        dist = foot.DistanceTo(b);
    else if (t <= 0.5)
        dist = -length * t;
    else
        dist = -length * (1.0 - t);
}

void GetSegMinDist(const gePoint2d& a, const gePoint2d& b, const gePoint2d& c, const gePoint2d& d, double& dist,
                   double points[4]) {
    // Candidate pairs in the order AC, BC, AD, BD: the first pair at the
    // smallest distance gives the points.
    const gePoint2d* pairs[4][2] = {{&a, &c}, {&b, &c}, {&a, &d}, {&b, &d}};
    double lengths[4];
    for (int i = 0; i < 4; ++i)
        GetSignedFootDist(*pairs[i][0], *pairs[i][1], *pairs[i][1], lengths[i]);
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (lengths[i] < lengths[best])
            best = i;
    dist = lengths[best];
    points[0] = pairs[best][0]->x;
    points[1] = pairs[best][0]->y;
    points[2] = pairs[best][1]->x;
    points[3] = pairs[best][1]->y;
}

void GetLineAngle(double& angle, const gePoint2d& p1, const gePoint2d& p2) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        angle = 0.0;
        return;
    }
    if (std::fabs(dx) < 0.001) {
        // Vertical, or no direction at all (P1 = P2 gives 270).
        angle = p2.y > p1.y ? 90.0 : 270.0;
        return;
    }
    // Level within 0.001 mm: 0 or 180, unless a quadrant below applies
    // (a slope of -0.0005 in 1000 mm is just below 360, not 0).
    angle = p2.x > p1.x ? 0.0 : 180.0;
    const double slope = std::atan(dy / dx) * kRadToDeg;
    if (p2.x > p1.x && p2.y > p1.y)
        angle = slope;
    else if (p2.x < p1.x && p2.y != p1.y)
        angle = slope + 180.0;
    else if (p2.x > p1.x && p2.y < p1.y)
        angle = slope + 360.0;
}

void OffsetPointByAngle(const gePoint2d& start, double angle, double distance, double& x, double& y) {
    const double theta = angle * kDegToRad;
    x = start.x + distance * std::cos(theta);
    y = start.y + distance * std::sin(theta);
}
