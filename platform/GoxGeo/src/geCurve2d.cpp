/*
 * Evaluates straight segments and circular arcs, and projects points onto them, with a parameter
 * that runs from 0 at the start to 1 at the end. A perpendicular foot is taken on the unbounded
 * line or full circle, so its parameter may fall outside 0..1; the point-on-curve tests then check
 * the offset and the parameter separately. For arcs, SetC2P derives the radius, start angle and
 * sweep that the other methods read.
 */
#include <GoxGeo/geCurve2d.h>

#include <cmath>

namespace {

// Remainder of v in [0, 2*pi).
double Wrap2Pi(double v)
{
    // fmod keeps the sign of v, so a negative remainder needs one more turn: -pi/2 becomes 3*pi/2.
    double r = std::fmod(v, xAngle::PI2);
    if (r < 0.0)
        r += xAngle::PI2;
    return r;
}

// The parameter t of a foot on a curve of length len lies on the curve,
// ends included, within the length tolerance.
bool ParamOnCurve(double t, double len, double tolLen)
{
    // Multiplying by len turns the overshoot into a length: with tolerance 0.001, t = 1.00005
    // passes on a 10 mm curve (0.0005 over) but fails on a 100 mm one (0.005 over).
    return t * len > -tolLen && (t - 1.0) * len < tolLen;
}

}  // namespace

bool geCurve2d::PtOn(const gePoint2d& p, const xTol& tol) const
{
    double t = 0.0;
    return PtOn(p, t, tol);
}

// ---------------------------------------------------------------- geLine2d

gePoint2d geLine2d::PointAt(double t) const
{
    // The stored ends are returned untouched, because the interpolation below could miss m_p2 by a
    // rounding error.
    if (t == 0.0)
        return m_p1;
    if (t == 1.0)
        return m_p2;
    return m_p1 + (m_p2 - m_p1) * t;
}

gePoint2d geLine2d::GetPerpFoot(const gePoint2d& p, double& param, double& offset) const
{
    const geVector2d d = m_p2 - m_p1;
    const double len2 = d.LengthSqrd();
    // A line without length has no direction to project on; its start is the foot and the offset
    // becomes the plain, unsigned distance.
    if (len2 <= 0.0) {
        param = 0.0;
        offset = m_p1.DistanceTo(p);
        return m_p1;
    }
    const geVector2d w = p - m_p1;
    // For (0,0)-(10,0) and p = (5,2) this gives param 50/100 = 0.5 and offset 20/10 = 2, positive
    // because p lies left of the line.
    param = w.Dot(d) / len2;
    offset = d.Cross(w) / std::sqrt(len2);
    return PointAt(param);
}

bool geLine2d::PtOn(const gePoint2d& p, double& param, const xTol& tol) const
{
    double offset = 0.0;
    GetPerpFoot(p, param, offset);
    return std::fabs(offset) < tol.Length() && ParamOnCurve(param, Length(), tol.Length());
}

// ----------------------------------------------------------------- geArc2d

geArc2d& geArc2d::SetC2P(const gePoint2d& centre, const gePoint2d& start, const gePoint2d& end, int dirFlag)
{
    m_centre = centre;
    m_start = start;
    m_end = end;
    m_clockwise = dirFlag != 0;
    // The two given points may lie at slightly different distances from the centre, so the radius
    // is their mean; PointAt still returns both points exactly at t = 0 and 1.
    m_radius = 0.5 * (centre.DistanceTo(start) + centre.DistanceTo(end));
    m_startAngle = centre.DirectionTo(start).Value();
    const double endAngle = centre.DirectionTo(end).Value();
    const double sweep = Wrap2Pi(m_clockwise ? m_startAngle - endAngle : endAngle - m_startAngle);
    // Equal start and end directions mean a full circle, so the sweep stays in (0, 2*pi] and can
    // serve as a divisor.
    m_sweep = sweep > 0.0 ? sweep : xAngle::PI2;
    return *this;
}

gePoint2d geArc2d::PointAt(double t) const
{
    if (t == 0.0)
        return m_start;
    if (t == 1.0)
        return m_end;
    const double a = m_startAngle + (m_clockwise ? -t : t) * m_sweep;
    return gePoint2d(m_centre.x + m_radius * std::cos(a), m_centre.y + m_radius * std::sin(a));
}

xAngle geArc2d::Direction1() const
{
    return xAngle(m_startAngle + (m_clockwise ? -xAngle::D90 : xAngle::D90));
}

xAngle geArc2d::Direction2() const
{
    const double s = m_clockwise ? -1.0 : 1.0;
    // The tangent is a quarter turn ahead of the radius in the travel direction: start angle 0
    // with a counter-clockwise sweep of 90 degrees ends heading at 180.
    return xAngle(m_startAngle + s * (m_sweep + xAngle::D90));
}

gePoint2d geArc2d::GetPerpFoot(const gePoint2d& p, double& param, double& offset) const
{
    const geVector2d v = p - m_centre;
    const double dist = v.Length();
    const double phi = dist > 0.0 ? std::atan2(v.y, v.x) : 0.0;
    // Angle travelled from the start to the foot's direction, in [0, 2*pi).
    const double u = Wrap2Pi(m_clockwise ? m_startAngle - phi : phi - m_startAngle);
    if (u <= m_sweep) {
        param = u / m_sweep;
    } else {
        // Beyond the ends: continue from whichever end is nearer by angle.
        const double pastEnd = u - m_sweep;
        const double beforeStart = xAngle::PI2 - u;
        // With a counter-clockwise sweep of 90 degrees from 0, a point at 100 degrees gets 100/90
        // = 1.11, and one at 350 gets -10/90 = -0.11.
        param = pastEnd <= beforeStart ? u / m_sweep : -beforeStart / m_sweep;
    }
    // Positive means left of the travel direction, as for lines: inside a counter-clockwise arc,
    // outside a clockwise one.
    offset = m_clockwise ? dist - m_radius : m_radius - dist;
    return gePoint2d(m_centre.x + m_radius * std::cos(phi), m_centre.y + m_radius * std::sin(phi));
}

bool geArc2d::PtOn(const gePoint2d& p, double& param, const xTol& tol) const
{
    double offset = 0.0;
    GetPerpFoot(p, param, offset);
    return std::fabs(offset) < tol.Length() && ParamOnCurve(param, Length(), tol.Length());
}
