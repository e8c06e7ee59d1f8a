// ruvLoadAlong: a load along a member as the take-down gives it
// (StructModelTransLoad::GetLoadAlong): line loads linear between their
// ends (kN/m) and point loads (kN), by the distance s (mm) from the
// member's first joint. A member-top record is read into that shape, what
// lies over a stretch is summed, and a span's load is split between its two
// sides, by these functions alone: the take-down with them hands a wall's
// load down onto what it stands on, and its readers hand a wall's load onto
// its piers, so both read, sum and split the same shape the same way.
#pragma once

#include <algorithm>
#include <cmath>

namespace ruvloadalong {

// A line load rising linearly from q0 at s0 to q1 at s1 (kN/m; s0 < s1,
// mm), and a point load P (kN) at s (mm).
struct Line {
    double s0 = 0.0, s1 = 0.0;
    double q0 = 0.0, q1 = 0.0;
};
struct Point {
    double s = 0.0;
    double P = 0.0;
};

// A member-top record {kind, p1, p2, p3, p4} (kN/m, kN and mm) on a member
// of length L (mm) as the loads along it: kind 1 uniform p1 over the whole,
// 2 (3) uniform p1 over p2 from the first (second) joint, 4 a point load p1
// at p2, 10 uniform p1 over p3 from p2, 11 rising from p1 to p2 over p4
// from p3; other kinds carry no load along it. What lies beyond the
// member's ends is cut off there, a rising line keeping its intensity at
// the cut; a line of no length or of no load is none. Each line goes to
// line(s0, s1, q0, q1), each point to point(s, P).
template <class OnLine, class OnPoint>
void ReadRecord(const double (&r)[5], double L, OnLine&& line, OnPoint&& point)
{
    auto part = [&](double s0, double s1, double q0, double q1) {
        const double a = std::max(s0, 0.0), b = std::min(s1, L);
        if (!(b > a)) return;
        auto q = [&](double s) { return q0 + (q1 - q0) * (s - s0) / (s1 - s0); };
        const double qa = q(a), qb = q(b);
        if (qa != 0.0 || qb != 0.0) line(a, b, qa, qb);
    };
    switch (std::lround(r[0])) {
    case 1: part(0.0, L, r[1], r[1]); break;
    case 2: part(0.0, r[2], r[1], r[1]); break;
    case 3: part(L - r[2], L, r[1], r[1]); break;
    case 4:
        if (r[1] != 0.0) point(std::clamp(r[2], 0.0, L), r[1]);
        break;
    case 10: part(r[2], r[2] + r[3], r[1], r[1]); break;
    case 11:
        if (r[4] > 0.0) part(r[3], r[3] + r[4], r[1], r[2]);
        break;
    default: break;
    }
}

// Force (kN) and moment about s = 0 (kN mm) of a load.
struct Resultant {
    double F = 0.0;
    double M = 0.0;
    Resultant& operator+=(const Resultant& o)
    {
        F += o.F;
        M += o.M;
        return *this;
    }
};

// The part over [a, b] of a line load rising linearly from q0 at s0 to q1
// at s1 (kN/m; s0 < s1, mm): exact for the trapezoid it is.
inline Resultant LinePart(double s0, double s1, double q0, double q1, double a, double b)
{
    const double c = std::max(a, s0), d = std::min(b, s1);
    if (!(d > c) || !(s1 > s0)) return {};
    auto q = [&](double s) { return s <= s0 ? q0 : s >= s1 ? q1 : q0 + (q1 - q0) * (s - s0) / (s1 - s0); };
    const double qc = q(c), qd = q(d), h = d - c;
    return {(qc + qd) * h / 2.0 / 1000.0, (c * (qc + qd) * h / 2.0 + h * h * (qc / 6.0 + qd / 3.0)) / 1000.0};
}

// The force and moment about s = 0 of the lines over [a, b]; with
// `points`, those at a <= s < b (a <= s <= b when `closed`) added.
template <class Lines>
Resultant LinesOver(const Lines& lines, double a, double b)
{
    Resultant r;
    for (const Line& l : lines) r += LinePart(l.s0, l.s1, l.q0, l.q1, a, b);
    return r;
}
template <class Lines, class Points>
Resultant Over(const Lines& lines, const Points& points, double a, double b, bool closed)
{
    Resultant r = LinesOver(lines, a, b);
    for (const Point& p : points) {
        if (p.s >= a && (p.s < b || (closed && p.s <= b))) r += {p.P, p.P * p.s};
    }
    return r;
}

// A span shorter than this (mm) has no length: its sides are one place.
inline constexpr double kNoSpan = 1.0e-3;

// The lever rule: the reactions at s = a and s = b of a simply supported
// span from a to b under a load of force F and moment M about s = 0. A
// span of no length puts the whole load at a.
inline void SpanReactions(const Resultant& load, double a, double b, double& atA, double& atB)
{
    atB = b - a > kNoSpan ? (load.M - load.F * a) / (b - a) : 0.0;
    atA = load.F - atB;
}

}  // namespace ruvloadalong
