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
constexpr double kCoincident = 1.0e-6;

// The intensity of a line at s (its end value outside it).
double At(const Shape::Line& l, double s)
{
    if (s <= l.s0) return l.q0;
    if (s >= l.s1) return l.q1;
    return l.q0 + (l.q1 - l.q0) * (s - l.s0) / (l.s1 - l.s0);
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
    ruvloadalong::Resultant r;
    for (const Line& l : m_lines) r += LinePart(l, a, b);
    for (const Point& p : m_points) {
        if (p.s >= a && (p.s < b || (closed && p.s <= b))) r += {p.P, p.P * p.s};
    }
    return r;
}

void Shape::Reactions(double L, double& atStart, double& atEnd) const
{
    const double inf = std::numeric_limits<double>::infinity();
    ruvloadalong::SpanReactions(Over(-inf, inf, true), 0.0, L, atStart, atEnd);
}

void Shape::Lintel(double a, double b)
{
    if (!(b > a)) return;
    ruvloadalong::Resultant over;
    std::vector<Line> kept;
    kept.reserve(m_lines.size() + 2);
    for (const Line& l : m_lines) {
        if (!(l.s1 > a && l.s0 < b)) {
            kept.push_back(l);
            continue;
        }
        over += LinePart(l, a, b);
        if (l.s0 < a) kept.push_back(Line{l.s0, a, l.q0, At(l, a)});
        if (l.s1 > b) kept.push_back(Line{b, l.s1, At(l, b), l.q1});
    }
    m_lines = std::move(kept);
    std::vector<Point> points;
    points.reserve(m_points.size() + 2);
    for (const Point& p : m_points) {
        if (p.s > a && p.s < b) {
            over += {p.P, p.P * p.s};
        } else {
            points.push_back(p);
        }
    }
    m_points = std::move(points);
    double atA = 0.0, atB = 0.0;
    ruvloadalong::SpanReactions(over, a, b, atA, atB);
    AddPoint(a, atA);
    AddPoint(b, atB);
}

void Shape::Normalize()
{
    if (!m_lines.empty()) {
        std::vector<double> xs;
        xs.reserve(2 * m_lines.size());
        for (const Line& l : m_lines) {
            xs.push_back(l.s0);
            xs.push_back(l.s1);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<double> cuts;
        cuts.reserve(xs.size());
        for (double x : xs) {
            if (cuts.empty() || x - cuts.back() > kCoincident) cuts.push_back(x);
        }
        const size_t n = cuts.size();
        std::vector<double> qa(n, 0.0), qb(n, 0.0);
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
        std::vector<Line> lines;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (qa[i] == 0.0 && qb[i] == 0.0) continue;
            const Line l{cuts[i], cuts[i + 1], qa[i], qb[i]};
            if (!lines.empty()) {
                Line& p = lines.back();
                const double scale = std::max({1.0, std::fabs(p.q1), std::fabs(l.q0), std::fabs(l.q1)});
                const double slopeP = (p.q1 - p.q0) / (p.s1 - p.s0), slopeL = (l.q1 - l.q0) / (l.s1 - l.s0);
                if (p.s1 == l.s0 && std::fabs(p.q1 - l.q0) <= 1.0e-9 * scale &&
                    std::fabs(slopeP - slopeL) * (l.s1 - p.s0) <= 1.0e-9 * scale) {
                    p.s1 = l.s1;
                    p.q1 = l.q1;
                    continue;
                }
            }
            lines.push_back(l);
        }
        m_lines = std::move(lines);
    }
    if (!m_points.empty()) {
        std::sort(m_points.begin(), m_points.end(), [](const Point& a, const Point& b) { return a.s < b.s; });
        std::vector<Point> points;
        for (const Point& p : m_points) {
            if (!points.empty() && p.s - points.back().s <= kCoincident)
                points.back().P += p.P;
            else
                points.push_back(p);
        }
        points.erase(std::remove_if(points.begin(), points.end(), [](const Point& p) { return p.P == 0.0; }),
                     points.end());
        m_points = std::move(points);
    }
}

void Shape::Clear()
{
    m_lines.clear();
    m_points.clear();
}

void Shape::Records(std::vector<std::array<double, 5>>& out) const
{
    for (const Line& l : m_lines) out.push_back({11.0, l.q0, l.q1, l.s0, l.s1 - l.s0});
    for (const Point& p : m_points) out.push_back({4.0, p.P, p.s, 0.0, 0.0});
}

}  // namespace ruvtransload::detail
