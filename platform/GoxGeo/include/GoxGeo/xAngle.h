#pragma once
// An angle in radians, always held normalised into (-pi, pi].
//
// xAngle converts to double (the radian value) so that it can be compared
// with plain numbers and multiplied by DEGREE. Sums and differences of angles,
// or of an angle and a number, give a normalised xAngle; so a - b is the
// signed turn from b to a and lies symmetric about 0.
//
// A non-finite value (infinity, NaN) is held as NaN: it compares unequal to
// everything and Round() gives 0 for it.

#include <GoxGeo/xTol.h>

#include <type_traits>

class xAngle {
public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double PI2 = 2.0 * PI;  // a full turn
    static constexpr double D45 = PI / 4.0;
    static constexpr double D90 = PI / 2.0;
    // Degrees per radian (180 / pi): radians * DEGREE gives degrees.
    static constexpr double DEGREE = 180.0 / PI;

    constexpr xAngle() = default;
    xAngle(double radians) : m_rad(Normalize(radians)) {}  // NOLINT: implicit by design

    // The radian value in (-pi, pi].
    constexpr operator double() const { return m_rad; }  // NOLINT: implicit by design
    constexpr double Value() const { return m_rad; }
    constexpr double Degrees() const { return m_rad * DEGREE; }

    xAngle& operator+=(const xAngle& a) { m_rad = Normalize(m_rad + a.m_rad); return *this; }
    xAngle& operator-=(const xAngle& a) { m_rad = Normalize(m_rad - a.m_rad); return *this; }
    xAngle operator-() const { return xAngle(-m_rad); }

    friend xAngle operator+(const xAngle& a, const xAngle& b) { return xAngle(a.m_rad + b.m_rad); }
    friend xAngle operator-(const xAngle& a, const xAngle& b) { return xAngle(a.m_rad - b.m_rad); }
    // Mixed with plain numbers (radians); without these the implicit
    // conversions both ways would make "a - 0.5" ambiguous.
    template <class T> requires std::is_arithmetic_v<T>
    friend xAngle operator+(const xAngle& a, T b) { return xAngle(a.m_rad + static_cast<double>(b)); }
    template <class T> requires std::is_arithmetic_v<T>
    friend xAngle operator+(T a, const xAngle& b) { return xAngle(static_cast<double>(a) + b.m_rad); }
    template <class T> requires std::is_arithmetic_v<T>
    friend xAngle operator-(const xAngle& a, T b) { return xAngle(a.m_rad - static_cast<double>(b)); }
    template <class T> requires std::is_arithmetic_v<T>
    friend xAngle operator-(T a, const xAngle& b) { return xAngle(static_cast<double>(a) - b.m_rad); }

    // Exact comparison of the normalised values (so -pi == pi).
    friend bool operator==(const xAngle& a, const xAngle& b) { return a.m_rad == b.m_rad; }
    template <class T> requires std::is_arithmetic_v<T>
    friend bool operator==(const xAngle& a, T b) { return a.m_rad == xAngle(static_cast<double>(b)).m_rad; }

    // The turn from a to this, normalised, is smaller than the angle tolerance.
    bool IsEqualTo(const xAngle& a, const xTol& tol = xTol::kTolDefault) const;
    // As IsEqualTo, but the opposite direction also counts.
    bool IsParallelTo(const xAngle& a, const xTol& tol = xTol::kTolDefault) const;

    // The nearest whole number of 1/n turns in (this - zero). The result lies
    // in (-n/2, n/2]: for even n that is -n/2+1 .. n/2, so Round(360, 0) gives
    // whole degrees -179 .. 180 (an angle that rounds to -180 reports 180).
    // Halves round away from zero before that wrap. n <= 0 gives 0.
    int Round(int n, const xAngle& zero) const;
    int Round(int n) const { return Round(n, xAngle()); }

    // Maps any value into (-pi, pi]; non-finite values give NaN.
    static double Normalize(double radians);

private:
    double m_rad = 0.0;
};
