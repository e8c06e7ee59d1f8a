#pragma once
// Tolerance pair of the plane geometry: a length (mm) and an angle (radians).

#include <cmath>

class xTol {
public:
    // Built from the length tolerance and then the angle tolerance.
    constexpr xTol() = default;
    constexpr xTol(double length, double angle) : m_length(length), m_angle(angle) {}

    // Length tolerance in mm. Distances, and any other scalar compared with
    // the tolerance (fractions, areas), are equal when they differ by less.
    constexpr double Length() const { return m_length; }
    // Angle tolerance in radians: directions closer than this are equal.
    constexpr double Angle() const { return m_angle; }

    constexpr void SetLength(double length) { m_length = length; }
    constexpr void SetAngle(double angle) { m_angle = angle; }

    // |a - b| < tol.Length().
    static bool IsEqual(double a, double b, const xTol& tol);
    static bool IsEqual(double a, double b);
    // |v| < tol.Length().
    static bool IsZero(double v, const xTol& tol);

    // Library default: 1.0e-3 mm and 1.0e-4 rad.
    static const xTol kTolDefault;
    // Coarser pair for matching model coordinates that went through input
    // and rounding: 0.1 mm and 1.0e-3 rad.
    static const xTol kTolModel;

private:
    double m_length = 1.0e-3;
    double m_angle = 1.0e-4;
};

inline constexpr xTol xTol::kTolDefault{1.0e-3, 1.0e-4};
inline constexpr xTol xTol::kTolModel{0.1, 1.0e-3};

inline bool xTol::IsEqual(double a, double b, const xTol& tol) { return std::fabs(a - b) < tol.Length(); }
inline bool xTol::IsEqual(double a, double b) { return IsEqual(a, b, kTolDefault); }
inline bool xTol::IsZero(double v, const xTol& tol) { return std::fabs(v) < tol.Length(); }
