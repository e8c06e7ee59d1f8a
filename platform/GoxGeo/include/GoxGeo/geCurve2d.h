#pragma once
// Plane curves: straight segments and circular arcs, each running from its
// first point (parameter 0) to its second point (parameter 1).

#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/xAngle.h>
#include <GoxGeo/xTol.h>

class geCurve2d;

// Result of geIntersect. Entry k (k < count) is a point with its parameter
// on the first curve (param1) and on the second (param2), both 0 at the
// curve's first point and 1 at its second.
//   code 0: no common point, count 0;
//   code 1: one point, count 1;
//   code 2: two points, count 2, ordered by param1;
//   code 3: a common stretch from P = points[0] to Q = points[1], count 2,
//           with param1[0] <= param1[1].
struct geIntersection {
    int code = 0;
    int count = 0;
    gePoint2d points[2];
    double param1[2] = {0.0, 0.0};
    double param2[2] = {0.0, 0.0};
};

// Common points or common stretch of two curves (segments and arcs as
// bounded, not their carrier lines and circles). Distances are compared
// with tol.Length() (a point counts as on a curve when it lies within that
// distance of it); tol.Angle() decides whether two lines are parallel.
// Two curves touching at a single point within the tolerance give code 1.
// Points within the tolerance of a curve end are reported as that end. Two
// arcs of one circle that share two separate stretches (together they go
// round more than once) report the longer stretch.
// Returns out.code; -1 (and out cleared) when a curve is neither a geLine2d
// nor a geArc2d.
int geIntersect(const geCurve2d& c1, const geCurve2d& c2, const xTol& tol, geIntersection& out);
inline int geIntersect(const geCurve2d& c1, const geCurve2d& c2, geIntersection& out)
{
    return geIntersect(c1, c2, xTol::kTolDefault, out);
}

class geCurve2d {
public:
    virtual ~geCurve2d() = default;

    virtual gePoint2d Point1() const = 0;
    virtual gePoint2d Point2() const = 0;
    virtual double Length() const = 0;
    // Point at parameter t; t = 0 and t = 1 give Point1 and Point2 exactly,
    // values outside 0..1 lie on the extension (the carrier line or circle).
    virtual gePoint2d PointAt(double t) const = 0;
    virtual bool IsArc() const = 0;
    // Direction of travel at Point1 and at Point2.
    virtual xAngle Direction1() const = 0;
    virtual xAngle Direction2() const = 0;

    // Foot of the perpendicular from p on the carrier (the infinite line, or
    // the full circle of an arc). param: the foot's parameter (0 at Point1,
    // 1 at Point2, below 0 or above 1 beyond the ends). offset: distance of p
    // from the carrier, positive when p lies to the left of the direction of
    // travel, negative to the right.
    virtual gePoint2d GetPerpFoot(const gePoint2d& p, double& param, double& offset) const = 0;

    // True when p lies on the curve within tol.Length(), ends included.
    // param always receives the parameter of p's perpendicular foot.
    virtual bool PtOn(const gePoint2d& p, double& param, const xTol& tol = xTol::kTolDefault) const = 0;
    bool PtOn(const gePoint2d& p, const xTol& tol = xTol::kTolDefault) const;

    int IntersectWith(const geCurve2d& other, geIntersection& out, const xTol& tol = xTol::kTolDefault) const
    {
        return geIntersect(*this, other, tol, out);
    }

protected:
    geCurve2d() = default;
    geCurve2d(const geCurve2d&) = default;
    geCurve2d& operator=(const geCurve2d&) = default;
};

// Straight segment from p1 to p2. A segment whose ends coincide has length
// 0: its feet all lie at p1 with parameter 0 and offset = distance from p1.
class geLine2d : public geCurve2d {
public:
    geLine2d() = default;
    geLine2d(const gePoint2d& p1, const gePoint2d& p2) : m_p1(p1), m_p2(p2) {}

    geLine2d& SetCoord(const gePoint2d& p1, const gePoint2d& p2)
    {
        m_p1 = p1;
        m_p2 = p2;
        return *this;
    }

    gePoint2d Point1() const override { return m_p1; }
    gePoint2d Point2() const override { return m_p2; }
    double Length() const override { return m_p1.DistanceTo(m_p2); }
    gePoint2d PointAt(double t) const override;
    bool IsArc() const override { return false; }
    // Both are the direction from p1 to p2.
    xAngle Direction1() const override { return m_p1.DirectionTo(m_p2); }
    xAngle Direction2() const override { return m_p1.DirectionTo(m_p2); }
    geVector2d Vector() const { return m_p2 - m_p1; }

    gePoint2d GetPerpFoot(const gePoint2d& p, double& param, double& offset) const override;
    bool PtOn(const gePoint2d& p, double& param, const xTol& tol = xTol::kTolDefault) const override;
    using geCurve2d::PtOn;

private:
    gePoint2d m_p1;
    gePoint2d m_p2;
};

// Circular arc about a centre from a start point to an end point, turning
// counter-clockwise or clockwise. Parameters run by angle (equally, by arc
// length) from 0 at the start to 1 at the end.
class geArc2d : public geCurve2d {
public:
    geArc2d() = default;
    geArc2d(const gePoint2d& centre, const gePoint2d& start, const gePoint2d& end, int dirFlag)
    {
        SetC2P(centre, start, end, dirFlag);
    }

    // dirFlag 0: the arc turns counter-clockwise from start to end; any
    // other value: clockwise. The radius is the mean distance of start and
    // end from the centre; Point1 and Point2 return start and end as given.
    // When start and end lie in the same direction from the centre the arc
    // is the full circle.
    geArc2d& SetC2P(const gePoint2d& centre, const gePoint2d& start, const gePoint2d& end, int dirFlag);

    gePoint2d Point1() const override { return m_start; }
    gePoint2d Point2() const override { return m_end; }
    double Length() const override { return m_radius * m_sweep; }
    gePoint2d PointAt(double t) const override;
    bool IsArc() const override { return true; }
    // Tangent directions of travel at the start and at the end.
    xAngle Direction1() const override;
    xAngle Direction2() const override;

    gePoint2d Center() const { return m_centre; }
    double Radius() const { return m_radius; }
    bool IsClockwise() const { return m_clockwise; }
    // Directions from the centre to the start and to the end.
    xAngle StartAngle() const { return xAngle(m_startAngle); }
    xAngle EndAngle() const { return xAngle(m_startAngle + (m_clockwise ? -m_sweep : m_sweep)); }
    // Angle swept from start to end, in (0, 2*pi].
    double SweepAngle() const { return m_sweep; }

    // The foot lies on the full circle; beyond the ends param continues past
    // 0 or 1 on whichever side is nearer by angle. offset is the distance
    // from the circle, positive to the left of travel: inside the circle
    // for a counter-clockwise arc, outside for a clockwise one. For p at the
    // centre the foot is taken in direction 0.
    gePoint2d GetPerpFoot(const gePoint2d& p, double& param, double& offset) const override;
    bool PtOn(const gePoint2d& p, double& param, const xTol& tol = xTol::kTolDefault) const override;
    using geCurve2d::PtOn;

private:
    gePoint2d m_centre;
    gePoint2d m_start;
    gePoint2d m_end;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_sweep = xAngle::PI2;
    bool m_clockwise = false;
};
