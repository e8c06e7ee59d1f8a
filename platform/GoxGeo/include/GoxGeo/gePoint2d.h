#pragma once
// Plane points and vectors (mm).

#include <GoxGeo/xAngle.h>
#include <GoxGeo/xTol.h>

#include <cmath>

class geMatrix2d;
class geVector2d;

class gePoint2d {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr gePoint2d() = default;
    constexpr gePoint2d(double px, double py) : x(px), y(py) {}

    // Exact comparison of the coordinates.
    friend constexpr bool operator==(const gePoint2d& a, const gePoint2d& b) { return a.x == b.x && a.y == b.y; }

    // The distance is below the length tolerance.
    bool IsEqualTo(const gePoint2d& p, const xTol& tol = xTol::kTolDefault) const { return DistanceTo(p) < tol.Length(); }
    double DistanceTo(const gePoint2d& p) const { return std::hypot(p.x - x, p.y - y); }
    // Direction of the line from this point to p (0 when they coincide).
    xAngle DirectionTo(const gePoint2d& p) const { return xAngle(std::atan2(p.y - y, p.x - x)); }

    gePoint2d& TransformBy(const geMatrix2d& m);

    static constexpr gePoint2d MidPoint(const gePoint2d& a, const gePoint2d& b)
    {
        return gePoint2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
    }
    static constexpr gePoint2d Midpoint(const gePoint2d& a, const gePoint2d& b) { return MidPoint(a, b); }

    static const gePoint2d kOrigin;

    inline gePoint2d& operator+=(const geVector2d& v);
    inline gePoint2d& operator-=(const geVector2d& v);
};

inline constexpr gePoint2d gePoint2d::kOrigin{0.0, 0.0};

class geVector2d {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr geVector2d() = default;
    constexpr geVector2d(double vx, double vy) : x(vx), y(vy) {}
    // Unit vector pointing in direction a.
    explicit geVector2d(const xAngle& a) : x(std::cos(a.Value())), y(std::sin(a.Value())) {}
    // Vector of the given length pointing in direction a.
    static geVector2d Polar(const xAngle& a, double length = 1.0)
    {
        return geVector2d(length * std::cos(a.Value()), length * std::sin(a.Value()));
    }

    friend constexpr bool operator==(const geVector2d& a, const geVector2d& b) { return a.x == b.x && a.y == b.y; }
    bool IsEqualTo(const geVector2d& v, const xTol& tol = xTol::kTolDefault) const
    {
        return std::hypot(v.x - x, v.y - y) < tol.Length();
    }

    double Length() const { return std::hypot(x, y); }
    constexpr double LengthSqrd() const { return x * x + y * y; }
    // Direction of the vector (0 for the zero vector).
    xAngle Direction() const { return xAngle(std::atan2(y, x)); }
    // Signed turn from this vector to v, in (-pi, pi]; positive is
    // counter-clockwise.
    xAngle DirectionTo(const geVector2d& v) const { return xAngle(std::atan2(Cross(v), Dot(v))); }

    constexpr double Dot(const geVector2d& v) const { return x * v.x + y * v.y; }
    // z of the cross product: positive when v lies counter-clockwise of this.
    constexpr double Cross(const geVector2d& v) const { return x * v.y - y * v.x; }
    // This vector turned a quarter turn counter-clockwise (to its left).
    constexpr geVector2d Perp() const { return geVector2d(-y, x); }

    // In-place operations; each returns *this.
    geVector2d& RotateBy(const xAngle& a)
    {
        const double c = std::cos(a.Value());
        const double s = std::sin(a.Value());
        const double nx = c * x - s * y;
        y = s * x + c * y;
        x = nx;
        return *this;
    }
    // Scales to unit length; the zero vector stays zero.
    geVector2d& Normalize() { return SetLength(1.0); }
    // Scales to length d (negative d reverses); the zero vector stays zero.
    geVector2d& SetLength(double d)
    {
        const double len = Length();
        if (len > 0.0) {
            x *= d / len;
            y *= d / len;
        }
        return *this;
    }
    constexpr geVector2d& Reverse() { x = -x; y = -y; return *this; }

    constexpr geVector2d operator-() const { return geVector2d(-x, -y); }
    constexpr geVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr geVector2d& operator+=(const geVector2d& v) { x += v.x; y += v.y; return *this; }
    constexpr geVector2d& operator-=(const geVector2d& v) { x -= v.x; y -= v.y; return *this; }
    friend constexpr geVector2d operator*(const geVector2d& v, double s) { return geVector2d(v.x * s, v.y * s); }
    friend constexpr geVector2d operator*(double s, const geVector2d& v) { return geVector2d(v.x * s, v.y * s); }
    friend constexpr geVector2d operator/(const geVector2d& v, double s) { return geVector2d(v.x / s, v.y / s); }
    friend constexpr geVector2d operator+(const geVector2d& a, const geVector2d& b) { return geVector2d(a.x + b.x, a.y + b.y); }
    friend constexpr geVector2d operator-(const geVector2d& a, const geVector2d& b) { return geVector2d(a.x - b.x, a.y - b.y); }

    static const geVector2d kXAxis;
    static const geVector2d kYAxis;
};

inline constexpr geVector2d geVector2d::kXAxis{1.0, 0.0};
inline constexpr geVector2d geVector2d::kYAxis{0.0, 1.0};

constexpr geVector2d operator-(const gePoint2d& a, const gePoint2d& b) { return geVector2d(a.x - b.x, a.y - b.y); }
constexpr gePoint2d operator+(const gePoint2d& p, const geVector2d& v) { return gePoint2d(p.x + v.x, p.y + v.y); }
constexpr gePoint2d operator-(const gePoint2d& p, const geVector2d& v) { return gePoint2d(p.x - v.x, p.y - v.y); }

inline gePoint2d& gePoint2d::operator+=(const geVector2d& v) { x += v.x; y += v.y; return *this; }
inline gePoint2d& gePoint2d::operator-=(const geVector2d& v) { x -= v.x; y -= v.y; return *this; }
