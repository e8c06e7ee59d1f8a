// Common points and common stretches of lines and arcs.
//
// The carriers (infinite line, full circle) are intersected exactly; a
// carrier point counts when its perpendicular feet lie on both bounded
// curves within the length tolerance. Points within the tolerance of a
// curve's end are snapped onto that end, so that walls meeting at a joint
// report the joint itself with parameters exactly 0 or 1.

#include <GoxGeo/geCurve2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A common point with its parameter on the first curve (t1) and on the second (t2).
struct Cand {
    gePoint2d p;
    double t1 = 0.0;
    double t2 = 0.0;
};

// Feet are accepted slightly beyond an end, so a parameter such as -0.00005 is pulled back to 0.
double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

double Wrap2Pi(double v)
{
    double r = std::fmod(v, xAngle::PI2);
    if (r < 0.0)
        r += xAngle::PI2;
    return r;
}

gePoint2d OnCircle(const gePoint2d& c, double r, double angle)
{
    return gePoint2d(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

// Working state for one pair of curves. The helpers feed it points through Consider, ConsiderEnds
// or Add, and one of the Finish methods writes the result. It holds references to both curves,
// which must outlive it, and t1 belongs to the first curve whatever its kind.
class Solver {
public:
    Solver(const geCurve2d& c1, const geCurve2d& c2, const xTol& tol)
        : m_c1(c1), m_c2(c2), m_tol(tol.Length()), m_xtol(tol)
    {
        // The order matters: ConsiderEnds takes entries 0 and 1 as ends of the first curve and 2
        // and 3 as ends of the second.
        m_ends[0] = c1.Point1();
        m_ends[1] = c1.Point2();
        m_ends[2] = c2.Point1();
        m_ends[3] = c2.Point2();
    }

    // Replaces p by the nearest curve end within the tolerance.
    gePoint2d Snap(const gePoint2d& p) const
    {
        const gePoint2d* best = nullptr;
        double bestDist = m_tol;
        for (const gePoint2d& e : m_ends) {
            const double d = p.DistanceTo(e);
            // The strict comparison keeps the earlier entry on a tie, so an end of the first curve
            // wins over an equally near end of the second.
            if (d < bestDist) {
                bestDist = d;
                best = &e;
            }
        }
        return best ? *best : p;
    }

    // Parameter of an accepted point. A snapped point is a copy of a curve end, so the comparisons
    // give exactly 0 or 1 where a projection might round. If both ends coincide, as on a full
    // circle, the start wins and the result is 0.
    static double ParamOn(const geCurve2d& c, const gePoint2d& p)
    {
        if (p == c.Point1())
            return 0.0;
        if (p == c.Point2())
            return 1.0;
        double t = 0.0;
        double offset = 0.0;
        c.GetPerpFoot(p, t, offset);
        return Clamp01(t);
    }

    // Takes a carrier point when its feet lie on both curves.
    void Consider(const gePoint2d& raw)
    {
        double t1 = 0.0;
        double t2 = 0.0;
        double off = 0.0;
        // The offset is ignored: raw was computed on both carriers, so only its position along
        // each bounded curve is in question.
        m_c1.GetPerpFoot(raw, t1, off);
        if (!InRange(t1, m_c1.Length()))
            return;
        m_c2.GetPerpFoot(raw, t2, off);
        if (!InRange(t2, m_c2.Length()))
            return;
        // Snapping comes before Add so that the duplicate test and the stored parameters see the
        // final point.
        Add(Snap(raw));
    }

    // A curve end lying on the other curve (touching without a carrier
    // crossing inside the tolerance, e.g. nearly parallel lines).
    void ConsiderEnds(std::size_t maxPoints)
    {
        // The limit is tested before each end, so nothing is added once the carrier crossings have
        // filled the list.
        for (int k = 0; k < 4 && m_cands.size() < maxPoints; ++k) {
            const geCurve2d& other = k < 2 ? m_c2 : m_c1;
            if (other.PtOn(m_ends[k], m_xtol))
                Add(m_ends[k]);
        }
    }

    void Add(const gePoint2d& p)
    {
        // Points closer than the tolerance count as one and the first found stays, so a crossing
        // already snapped to a joint is not repeated by the end test.
        for (const Cand& c : m_cands)
            if (c.p.DistanceTo(p) < m_tol)
                return;
        m_cands.push_back(Cand{p, ParamOn(m_c1, p), ParamOn(m_c2, p)});
    }

    // Writes the collected points in order along the first curve; the code equals their number, so
    // 0 means nothing in common. maxPoints must fit the arrays in geIntersection; the callers pass
    // 1 or 2.
    int FinishPoints(geIntersection& out, std::size_t maxPoints)
    {
        // Cutting before sorting keeps the points found first, not those with the lowest
        // parameters.
        if (m_cands.size() > maxPoints)
            m_cands.resize(maxPoints);
        std::stable_sort(m_cands.begin(), m_cands.end(), [](const Cand& a, const Cand& b) { return a.t1 < b.t1; });
        out = geIntersection{};
        out.count = static_cast<int>(m_cands.size());
        out.code = out.count;
        for (std::size_t k = 0; k < m_cands.size(); ++k) {
            out.points[k] = m_cands[k].p;
            out.param1[k] = m_cands[k].t1;
            out.param2[k] = m_cands[k].t2;
        }
        return out.code;
    }

    // Stretch from a to b with their parameters on both curves.
    int FinishStretch(geIntersection& out, Cand a, Cand b) const
    {
        // The stretch runs in the direction of the first curve. When the second curve runs the
        // other way, its parameters come out descending.
        if (b.t1 < a.t1)
            std::swap(a, b);
        out = geIntersection{};
        // Code 3 sets a stretch apart from two separate points, which also have count 2.
        out.code = 3;
        out.count = 2;
        out.points[0] = a.p;
        out.points[1] = b.p;
        out.param1[0] = a.t1;
        out.param1[1] = b.t1;
        out.param2[0] = a.t2;
        out.param2[1] = b.t2;
        return 3;
    }

    // Measures the overshoot as a length, as PtOn does for the curves, but a point exactly at the
    // tolerance still counts here.
    bool InRange(double t, double len) const { return t * len >= -m_tol && (t - 1.0) * len <= m_tol; }

    const geCurve2d& m_c1;
    const geCurve2d& m_c2;
    double m_tol;
    xTol m_xtol;
    gePoint2d m_ends[4];
    std::vector<Cand> m_cands;
};

// --- line / line

int LineLine(const geLine2d& a, const geLine2d& b, Solver& s, geIntersection& out)
{
    const gePoint2d p1 = a.Point1();
    const gePoint2d q1 = b.Point1();
    const geVector2d da = a.Vector();
    const geVector2d db = b.Vector();
    const double la = da.Length();
    const double lb = db.Length();
    // geIntersect handles curves shorter than the tolerance before coming here, so with a positive
    // tolerance neither length is zero.
    const geVector2d ua = da / la;
    const geVector2d ub = db / lb;

    // Opposite directions count as parallel too. If no overlap or contact is found, control falls
    // through to the ordinary crossing, since lines within the angle tolerance can still meet.
    if (da.Direction().IsParallelTo(db.Direction(), s.m_xtol)) {
        // Range of b along a, in mm from p1, cut to a.
        const double s1 = (q1 - p1).Dot(ua);
        const double s2 = (b.Point2() - p1).Dot(ua);
        // With a from 0 to 10 and b running from 14 back to 6, s1 = 14 and s2 = 6, which leaves lo
        // = 6 and hi = 10.
        const double lo = std::max(0.0, std::min(s1, s2));
        const double hi = std::min(la, std::max(s1, s2));
        // hi may lie below lo by less than the tolerance, so lines meeting end to end across a
        // tiny gap still count as touching.
        if (hi > lo - s.m_tol) {
            const gePoint2d xlo = p1 + ua * lo;
            const gePoint2d xhi = p1 + ua * hi;
            // Checked at both ends of the overlap, because directions equal within the angle
            // tolerance can still drift apart by more than the length tolerance over a long line.
            const bool collinear = std::fabs(ub.Cross(xlo - q1)) < s.m_tol && std::fabs(ub.Cross(xhi - q1)) < s.m_tol;
            if (collinear) {
                if (hi - lo > s.m_tol) {
                    const gePoint2d P = s.Snap(xlo);
                    const gePoint2d Q = s.Snap(xhi);
                    return s.FinishStretch(out, Cand{P, Solver::ParamOn(a, P), Solver::ParamOn(b, P)},
                                           Cand{Q, Solver::ParamOn(a, Q), Solver::ParamOn(b, Q)});
                }
                // An overlap no longer than the tolerance is reported as a single point instead of
                // a stretch.
                s.Add(s.Snap(gePoint2d::MidPoint(xlo, xhi)));
                return s.FinishPoints(out, 1);
            }
        }
    }

    const double den = da.Cross(db);
    // Solves p1 + ta * da = q1 + tb * db with cross products. The exact zero test only prevents
    // the division; InRange decides whether the crossing lies on both lines.
    if (den != 0.0) {
        const geVector2d w = q1 - p1;
        const double ta = w.Cross(db) / den;
        const double tb = w.Cross(da) / den;
        if (s.InRange(ta, la) && s.InRange(tb, lb))
            s.Add(s.Snap(a.PointAt(ta)));
    }
    // With a limit of 1, the ends are tried only when no crossing was accepted.
    s.ConsiderEnds(1);
    return s.FinishPoints(out, 1);
}

// --- line / arc

void LineArcCarriers(const geLine2d& l, const geArc2d& c, Solver& s)
{
    // Splits the centre's position relative to the line into f along it and h across it. With
    // radius 5 and h = 3 the gap is -2, and the crossings lie sqrt(25 - 9) = 4 either side of the
    // foot.
    const double len = l.Length();
    const geVector2d u = l.Vector() / len;
    const geVector2d w = c.Center() - l.Point1();
    const double f = w.Dot(u);
    const double h = u.Cross(w);  // signed distance of the centre from the line
    const double r = c.Radius();
    const double gap = std::fabs(h) - r;
    if (gap > s.m_tol)
        return;
    const gePoint2d foot = l.Point1() + u * f;
    if (std::fabs(gap) <= s.m_tol) {
        // Tangent: midway between the line and the circle.
        const geVector2d toFoot = foot - c.Center();
        // A centre on the line gives d = 0, where no direction exists to scale; the foot itself is
        // used then.
        const double d = toFoot.Length();
        const gePoint2d onCircle = d > 0.0 ? c.Center() + toFoot * (r / d) : foot;
        s.Consider(gePoint2d::MidPoint(foot, onCircle));
        return;
    }
    // The gap is below -tolerance here, so |h| < r and the root is of a positive number.
    const double half = std::sqrt(r * r - h * h);
    s.Consider(foot - u * half);
    s.Consider(foot + u * half);
}

// --- arc / arc

// The arc as a counter-clockwise range of directions [lo, lo + sweep].
double CcwStart(const geArc2d& a)
{
    // A clockwise arc is read backwards, from its end: start 90 degrees with sweep 90 gives the
    // range 0..90.
    const double start = a.StartAngle().Value();
    return a.IsClockwise() ? start - a.SweepAngle() : start;
}

double ArcParamOfAngle(const geArc2d& a, double lo, double angle)
{
    // f is the fraction counted from lo; for a clockwise arc lo is its end, so the fraction is
    // reversed.
    const double f = (angle - lo) / a.SweepAngle();
    return Clamp01(a.IsClockwise() ? 1.0 - f : f);
}

// Overlap of two arcs on the same circle, worked out on ranges of angle. Returns the longest
// common stretch, or else up to two touching points.
int CoCircular(const geArc2d& a, const geArc2d& b, Solver& s, geIntersection& out)
{
    const double r = a.Radius();
    // The angle that spans the length tolerance on this circle, so that the range tests below keep
    // to the same tolerance.
    const double angTol = r > 0.0 ? s.m_tol / r : 0.0;
    const double loA = CcwStart(a);
    const double hiA = loA + a.SweepAngle();
    const double loB0 = loA + Wrap2Pi(CcwStart(b) - loA);

    struct Span {
        double lo, hi, loB;
    };
    std::vector<Span> stretches;
    std::vector<Span> touches;
    // b is tried at its first start at or after loA and once a full turn earlier. In degrees, a =
    // 0..90 and b = 300..400 share nothing directly, but b shifted to -60..40 gives the stretch
    // 0..40.
    for (const double loB : {loB0, loB0 - xAngle::PI2}) {
        const double lo = std::max(loA, loB);
        const double hi = std::min(hiA, loB + b.SweepAngle());
        if (hi - lo > angTol)
            stretches.push_back({lo, hi, loB});
        else if (hi - lo > -angTol)
            touches.push_back({lo, hi, loB});
    }

    if (!stretches.empty()) {
        // Two arcs can overlap in two places, while the result holds one stretch. In degrees, a =
        // 0..300 and b = 200..500 share 200..300 and 0..140; the longer, 0..140, is reported. The
        // first wins on a tie.
        const Span* best = &stretches.front();
        for (const Span& p : stretches)
            if (p.hi - p.lo > best->hi - best->lo)
                best = &p;
        auto end = [&](double angle) {
            const gePoint2d p = s.Snap(OnCircle(a.Center(), r, angle));
            // Parameters come from the angle within the chosen turn of b; an arc whose own end was
            // snapped to gets its exact 0 or 1 below.
            Cand c{p, ArcParamOfAngle(a, loA, angle), ArcParamOfAngle(b, best->loB, angle)};
            if (p == a.Point1() || p == a.Point2())
                c.t1 = Solver::ParamOn(a, p);
            if (p == b.Point1() || p == b.Point2())
                c.t2 = Solver::ParamOn(b, p);
            return c;
        };
        return s.FinishStretch(out, end(best->lo), end(best->hi));
    }
    // Two half circles that complete a circle touch at both joints, so both ranges can yield a
    // point.
    for (const Span& p : touches)
        s.Add(s.Snap(OnCircle(a.Center(), r, 0.5 * (p.lo + p.hi))));
    return s.FinishPoints(out, 2);
}

int ArcArc(const geArc2d& a, const geArc2d& b, Solver& s, geIntersection& out)
{
    const geVector2d cc = b.Center() - a.Center();
    const double dist = cc.Length();
    const double r1 = a.Radius();
    const double r2 = b.Radius();
    // Handled first because the direction between the centres, needed below, does not exist when
    // they coincide.
    if (dist < s.m_tol) {
        if (std::fabs(r1 - r2) < s.m_tol)
            return CoCircular(a, b, s, out);
        return s.FinishPoints(out, 2);  // concentric: nothing in common
    }
    const geVector2d u = cc / dist;
    if (dist - (r1 + r2) > s.m_tol || std::fabs(r1 - r2) - dist > s.m_tol) {
        // apart, or one inside the other
    } else if (std::fabs(dist - (r1 + r2)) <= s.m_tol) {
        // Touching from outside: each circle gives a point on the line of centres, and the
        // midpoint shares out the remaining gap.
        s.Consider(gePoint2d::MidPoint(a.Center() + u * r1, b.Center() - u * r2));
    } else if (std::fabs(dist - std::fabs(r1 - r2)) <= s.m_tol) {
        // Touching from inside: the contact lies beyond the smaller circle's centre, seen from the
        // larger one's. With r1 = 5, r2 = 3 and dist = 2 it is 5 from a's centre and 3 from b's,
        // both along u.
        const double sign = r1 >= r2 ? 1.0 : -1.0;
        s.Consider(gePoint2d::MidPoint(a.Center() + u * (sign * r1), b.Center() + u * (sign * r2)));
    } else {
        // Distance from a's centre to the common chord. With r1 = r2 = 5 and dist = 6, along =
        // 36/12 = 3 and half = 4. The max guards the root against a slightly negative rounding
        // result.
        const double along = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
        const double half = std::sqrt(std::max(0.0, r1 * r1 - along * along));
        const gePoint2d base = a.Center() + u * along;
        s.Consider(base + u.Perp() * half);
        s.Consider(base - u.Perp() * half);
    }
    // Also reached when the circles have no crossing, so an arc end lying on the other arc is
    // still found.
    s.ConsiderEnds(2);
    return s.FinishPoints(out, 2);
}

}  // namespace

// Dispatches on the kinds of the two curves and returns the code also stored in out: -1 when
// either is neither a line nor an arc, 0 to 2 for that many points, 3 for a stretch. Whatever out
// held before is discarded.
int geIntersect(const geCurve2d& c1, const geCurve2d& c2, const xTol& tol, geIntersection& out)
{
    out = geIntersection{};
    const auto* l1 = dynamic_cast<const geLine2d*>(&c1);
    const auto* l2 = dynamic_cast<const geLine2d*>(&c2);
    const auto* a1 = dynamic_cast<const geArc2d*>(&c1);
    const auto* a2 = dynamic_cast<const geArc2d*>(&c2);
    if ((!l1 && !a1) || (!l2 && !a2)) {
        out.code = -1;
        return -1;
    }

    Solver s(c1, c2, tol);
    // A curve shorter than the tolerance acts as a point.
    const bool short1 = c1.Length() < tol.Length();
    const bool short2 = c2.Length() < tol.Length();
    if (short1 || short2) {
        // The start stands for the whole short curve. When both are short, their starts are
        // compared directly instead of testing one against the other.
        const gePoint2d p = short1 ? c1.Point1() : c2.Point1();
        const geCurve2d& other = short1 ? c2 : c1;
        const bool on = (short1 && short2) ? c1.Point1().DistanceTo(c2.Point1()) < tol.Length() : other.PtOn(p, tol);
        if (on)
            s.Add(p);
        return s.FinishPoints(out, 1);
    }

    if (l1 && l2)
        return LineLine(*l1, *l2, s, out);
    if (a1 && a2)
        return ArcArc(*a1, *a2, s, out);
    // The line goes first in the call whatever the caller's order; the solver keeps c1 and c2 as
    // given, so param1 still belongs to c1.
    if (l1)
        LineArcCarriers(*l1, *a2, s);
    else
        LineArcCarriers(*l2, *a1, s);
    s.ConsiderEnds(2);
    return s.FinishPoints(out, 2);
}
