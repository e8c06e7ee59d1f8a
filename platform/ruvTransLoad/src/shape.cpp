// Load shapes along a member: adding, cutting, moving and lintel reactions,
// with their forces and moments kept exactly.
#include "shape.h"

#include <ruvLoadAlong.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ruvtransload::detail {

namespace {

// Places along one member closer than this (mm) are one place: the ends of
// lines joined, point loads added.
constexpr double kCoincident = 1.0e-3;

// The intensity of a line at s (its end value outside it).
double At(const Shape::Line& l, double s)
{
    if (s <= l.s0) return l.q0;
    if (s >= l.s1) return l.q1;
    return l.q0 + (l.q1 - l.q0) * (s - l.s0) / (l.s1 - l.s0);
}

// Whether line l, next after p, goes on p's straight line: then the two are
// one.
bool Joins(const Shape::Line& p, const Shape::Line& l)
{
    const double scale = std::max({1.0, std::fabs(p.q1), std::fabs(l.q0), std::fabs(l.q1)});
    const double slopeP = (p.q1 - p.q0) / (p.s1 - p.s0), slopeL = (l.q1 - l.q0) / (l.s1 - l.s0);
    return p.s1 == l.s0 && std::fabs(p.q1 - l.q0) <= 1.0e-9 * scale &&
           std::fabs(slopeP - slopeL) * (l.s1 - p.s0) <= 1.0e-9 * scale;
}

// Room in `v` for `more` items more: exactly, or, when that is not more
// than twice what it holds, twice that.
template <class V>
void Grow(V& v, size_t more)
{
    const size_t need = v.size() + more;
    if (need > v.capacity()) v.reserve(std::max(need, 2 * v.capacity()));
}

// Force (kN) and moment about s = 0 (kN mm) of a line's part over [c, d].
ruvloadalong::Resultant LinePart(const Shape::Line& l, double c, double d)
{
    return ruvloadalong::LinePart(l.s0, l.s1, l.q0, l.q1, c, d);
}

}  // namespace

void Shape::AddLine(double s0, double s1, double q0, double q1)
{
    if (!(s1 > s0) || (q0 == 0.0 && q1 == 0.0)) return;
    m_lines.push_back(Line{s0, s1, q0, q1});
}

void Shape::AddPoint(double s, double P)
{
    if (P == 0.0) return;
    m_points.push_back(Point{s, P});
}

void Shape::AddRecord(const double (&r)[5], double L)
{
    ruvloadalong::ReadRecord(
        r, L, [&](double s0, double s1, double q0, double q1) { AddLine(s0, s1, q0, q1); },
        [&](double s, double P) { AddPoint(s, P); });
}

void Shape::Add(const Shape& other, double factor)
{
    if (&other == this) {
        const Shape copy = other;
        Add(copy, factor);
        return;
    }
    for (const Line& l : other.m_lines) AddLine(l.s0, l.s1, l.q0 * factor, l.q1 * factor);
    for (const Point& p : other.m_points) AddPoint(p.s, p.P * factor);
}

void Shape::AddPart(const Shape& other, double u0, double u1, double l0, double slope, bool closed)
{
    if (!(u1 >= u0) || slope == 0.0) return;
    auto map = [&](double u) { return l0 + slope * (u - u0); };
    const double scale = 1.0 / std::fabs(slope);
    // Room for all of it at once (most shapes take one part), else twice
    // the room there was.
    Grow(m_lines, other.m_lines.size());
    Grow(m_points, other.m_points.size());
    for (const Line& l : other.m_lines) {
        const double c = std::max(l.s0, u0), d = std::min(l.s1, u1);
        if (!(d > c)) continue;
        const double qc = At(l, c) * scale, qd = At(l, d) * scale;
        const double a = map(c), b = map(d);
        if (a < b)
            AddLine(a, b, qc, qd);
        else
            AddLine(b, a, qd, qc);
    }
    for (const Point& p : other.m_points) {
        if (p.s >= u0 && (p.s < u1 || (closed && p.s <= u1))) AddPoint(map(p.s), p.P);
    }
}

double Shape::Total() const
{
    double F = 0.0, M = 0.0;
    Over(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true, F, M);
    return F;
}

double Shape::Moment() const
{
    double F = 0.0, M = 0.0;
    Over(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true, F, M);
    return M;
}

void Shape::Over(double a, double b, bool closed, double& F, double& M) const
{
    const ruvloadalong::Resultant r = Over(a, b, closed);
    F = r.F;
    M = r.M;
}

ruvloadalong::Resultant Shape::Over(double a, double b, bool closed) const
{
    return ruvloadalong::Over(m_lines, m_points, a, b, closed);
}

void Shape::Reactions(double L, double& atStart, double& atEnd) const
{
    const double inf = std::numeric_limits<double>::infinity();
    ruvloadalong::SpanReactions(Over(-inf, inf, true), 0.0, L, atStart, atEnd);
}

void Shape::Lintel(double a, double b, ShapeScratch& scratch)
{
    if (!(b > a)) return;
    ruvloadalong::Resultant over;
    // The lines left outside (a, b), in their order, gathered in the
    // thread's scratch list and copied back (the shape keeps its storage).
    std::vector<Line>& kept = scratch.lines;
    kept.clear();
    for (const Line& l : m_lines) {
        if (!(l.s1 > a && l.s0 < b)) {
            kept.push_back(l);
            continue;
        }
        over += LinePart(l, a, b);
        if (l.s0 < a) kept.push_back(Line{l.s0, a, l.q0, At(l, a)});
        if (l.s1 > b) kept.push_back(Line{b, l.s1, At(l, b), l.q1});
    }
    m_lines.assign(kept.begin(), kept.end());
    // The points outside (a, b) close up in place, in their order.
    size_t w = 0;
    for (size_t r = 0; r < m_points.size(); ++r) {
        const Point p = m_points[r];
        if (p.s > a && p.s < b) {
            over += {p.P, p.P * p.s};
        } else {
            m_points[w++] = p;
        }
    }
    m_points.resize(w);
    double atA = 0.0, atB = 0.0;
    ruvloadalong::SpanReactions(over, a, b, atA, atB);
    AddPoint(a, atA);
    AddPoint(b, atB);
}

void Shape::Normalize(ShapeScratch& scratch)
{
    if (LinesApart()) {
        // The cuts are the lines' ends, and each stretch between two cuts
        // is one line's or none's: the way below gives each line its end
        // values added to nothing (which turns -0 into 0), leaves out
        // those of no load and joins neighbours of one straight line.
        size_t kept = 0;
        for (size_t r = 0; r < m_lines.size(); ++r) {
            const Line l{m_lines[r].s0, m_lines[r].s1, 0.0 + m_lines[r].q0, 0.0 + m_lines[r].q1};
            if (l.q0 == 0.0 && l.q1 == 0.0) continue;
            if (kept > 0 && Joins(m_lines[kept - 1], l)) {
                m_lines[kept - 1].s1 = l.s1;
                m_lines[kept - 1].q1 = l.q1;
                continue;
            }
            m_lines[kept++] = l;
        }
        m_lines.resize(kept);
        NormalizePoints();
        return;
    }
    if (!m_lines.empty()) {
        // The cuts: the lines' ends in order, those within the tolerance of
        // the cut before them left out.
        std::vector<double>& cuts = scratch.cuts;
        cuts.clear();
        for (const Line& l : m_lines) {
            cuts.push_back(l.s0);
            cuts.push_back(l.s1);
        }
        std::sort(cuts.begin(), cuts.end());
        size_t n = 0;
        for (const double x : cuts) {
            if (n == 0 || x - cuts[n - 1] > kCoincident) cuts[n++] = x;
        }
        cuts.resize(n);
        std::vector<double>& qa = scratch.qa;
        std::vector<double>& qb = scratch.qb;
        qa.assign(n, 0.0);
        qb.assign(n, 0.0);
        auto index = [&](double x) {
            // The cut that stands for x (the last one not beyond it by more
            // than the tolerance).
            const auto it = std::upper_bound(cuts.begin(), cuts.end(), x + kCoincident);
            return static_cast<size_t>(std::max<std::ptrdiff_t>(0, it - cuts.begin() - 1));
        };
        for (const Line& l : m_lines) {
            const size_t i0 = index(l.s0), i1 = index(l.s1);
            for (size_t i = i0; i < i1; ++i) {
                qa[i] += At(l, cuts[i]);
                qb[i] += At(l, cuts[i + 1]);
            }
        }
        std::vector<Line>& lines = scratch.lines;
        lines.clear();
        for (size_t i = 0; i + 1 < n; ++i) {
            if (qa[i] == 0.0 && qb[i] == 0.0) continue;
            const Line l{cuts[i], cuts[i + 1], qa[i], qb[i]};
            if (!lines.empty() && Joins(lines.back(), l)) {
                lines.back().s1 = l.s1;
                lines.back().q1 = l.q1;
                continue;
            }
            lines.push_back(l);
        }
        m_lines.assign(lines.begin(), lines.end());
    }
    NormalizePoints();
}

bool Shape::LinesApart() const
{
    for (size_t k = 0; k < m_lines.size(); ++k) {
        const Line& l = m_lines[k];
        if (!(l.s1 - l.s0 > kCoincident && l.s0 + kCoincident < l.s1)) return false;
        if (k == 0) continue;
        const double end = m_lines[k - 1].s1;
        if (!(l.s0 == end || (l.s0 - end > kCoincident && end + kCoincident < l.s0))) return false;
    }
    return true;
}

void Shape::NormalizePoints()
{
    if (!m_points.empty()) {
        std::sort(m_points.begin(), m_points.end(), [](const Point& a, const Point& b) { return a.s < b.s; });
        // Points at one place added into the first of them, in place; then
        // those of no load left out.
        size_t w = 0;
        for (size_t r = 0; r < m_points.size(); ++r) {
            const Point p = m_points[r];
            if (w > 0 && p.s - m_points[w - 1].s <= kCoincident)
                m_points[w - 1].P += p.P;
            else
                m_points[w++] = p;
        }
        m_points.resize(w);
        m_points.erase(std::remove_if(m_points.begin(), m_points.end(), [](const Point& p) { return p.P == 0.0; }),
                       m_points.end());
    }
}

void Shape::Clear()
{
    m_lines.clear();
    m_points.clear();
}

int Shape::Records(double (*out)[5], int capacity) const
{
    const size_t room = static_cast<size_t>(std::max(capacity, 0));
    size_t at = 0;
    for (const Line& l : m_lines) {
        if (at < room) {
            double* r = out[at];
            r[0] = 11.0, r[1] = l.q0, r[2] = l.q1, r[3] = l.s0, r[4] = l.s1 - l.s0;
        }
        ++at;
    }
    for (const Point& p : m_points) {
        if (at < room) {
            double* r = out[at];
            r[0] = 4.0, r[1] = p.P, r[2] = p.s, r[3] = 0.0, r[4] = 0.0;
        }
        ++at;
    }
    return static_cast<int>(at);
}

}  // namespace ruvtransload::detail
