#pragma once
// Plane affine transformation: p' = (a b; c d) p + (tx, ty).

#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/xAngle.h>

class geMatrix2d {
public:
    geMatrix2d() = default;  // identity

    geMatrix2d& SetToIdentity();
    // Rotation by angle (counter-clockwise positive) about centre.
    geMatrix2d& SetToRotation(const xAngle& angle, const gePoint2d& centre = gePoint2d::kOrigin);
    geMatrix2d& SetToTranslation(const geVector2d& v);

    // The point transformed; a vector transforms without the translation.
    gePoint2d Apply(const gePoint2d& p) const;
    geVector2d Apply(const geVector2d& v) const;

    // (m1 * m2) applied to p is m1 applied to (m2 applied to p).
    friend geMatrix2d operator*(const geMatrix2d& m1, const geMatrix2d& m2);
    friend gePoint2d operator*(const geMatrix2d& m, const gePoint2d& p) { return m.Apply(p); }
    friend geVector2d operator*(const geMatrix2d& m, const geVector2d& v) { return m.Apply(v); }

    // Entry (row, col) of the 3x3 homogeneous form, rows and columns 0..2;
    // out-of-range indices give 0.
    double Entry(int row, int col) const;

private:
    double m_a = 1.0, m_b = 0.0, m_tx = 0.0;
    double m_c = 0.0, m_d = 1.0, m_ty = 0.0;
};
