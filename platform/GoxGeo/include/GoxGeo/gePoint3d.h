#pragma once
// A point in space (mm); picks from the drawing arrive in this form and
// the plane code uses their x and y.

#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/xTol.h>

#include <cmath>

class gePoint3d {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr gePoint3d() = default;
    constexpr gePoint3d(double px, double py, double pz) : x(px), y(py), z(pz) {}
    constexpr explicit gePoint3d(const gePoint2d& p, double pz = 0.0) : x(p.x), y(p.y), z(pz) {}

    friend constexpr bool operator==(const gePoint3d& a, const gePoint3d& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    double DistanceTo(const gePoint3d& p) const { return std::hypot(p.x - x, p.y - y, p.z - z); }
    bool IsEqualTo(const gePoint3d& p, const xTol& tol = xTol::kTolDefault) const { return DistanceTo(p) < tol.Length(); }
    // The plan point (x, y).
    constexpr gePoint2d Convert2d() const { return gePoint2d(x, y); }

    static const gePoint3d kOrigin;
};

inline constexpr gePoint3d gePoint3d::kOrigin{0.0, 0.0, 0.0};
