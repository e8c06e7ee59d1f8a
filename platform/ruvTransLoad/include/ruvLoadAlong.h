// ruvLoadAlong: a load along a member as the take-down gives it
// (StructModelTransLoad::GetLoadAlong): line loads linear between their
// ends (kN/m) and point loads (kN), by the distance s (mm) from the
// member's first joint. What lies over a stretch is summed, and a span's
// load is split between its two sides, by these two functions alone: the
// take-down with them hands a wall's load down onto what it stands on, and
// its readers hand a wall's load onto its piers, so both sum and split the
// same shape the same way.
#pragma once

#include <algorithm>

namespace ruvloadalong {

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
