#include <GoxGeo/xAngle.h>

#include <cmath>
#include <limits>

double xAngle::Normalize(double radians)
{
    if (!std::isfinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    if (radians > -PI && radians <= PI)
        return radians;
    // remainder() is exact and lands in [-pi, pi]; -pi belongs to +pi.
    double r = std::remainder(radians, PI2);
    if (r <= -PI)
        r += PI2;
    return r;
}

bool xAngle::IsEqualTo(const xAngle& a, const xTol& tol) const
{
    return std::fabs(Normalize(m_rad - a.m_rad)) < tol.Angle();
}

bool xAngle::IsParallelTo(const xAngle& a, const xTol& tol) const
{
    // Distance from the nearest multiple of pi.
    const double d = std::fabs(std::remainder(m_rad - a.m_rad, PI));
    return d < tol.Angle();
}

int xAngle::Round(int n, const xAngle& zero) const
{
    if (n <= 0)
        return 0;
    const double d = Normalize(m_rad - zero.m_rad);
    if (std::isnan(d))
        return 0;
    long k = std::lround(d * n / PI2);
    // Fold into (-n/2, n/2]: the whole turn -n/2 is the same as +n/2.
    while (2 * k > n)
        k -= n;
    while (2 * k <= -n)
        k += n;
    return static_cast<int>(k);
}
