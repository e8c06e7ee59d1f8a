/*
 * Builds, combines and applies plane transforms, held as a 2x2 linear part plus a translation; the
 * constant third row appears only in Entry.
 */
#include <GoxGeo/geMatrix2d.h>

#include <cmath>

geMatrix2d& geMatrix2d::SetToIdentity()
{
    *this = geMatrix2d();
    return *this;
}

geMatrix2d& geMatrix2d::SetToRotation(const xAngle& angle, const gePoint2d& centre)
{
    // A quarter turn about (1,0) gives m_tx = 1 and m_ty = -1, so (2,0) goes to (1,1) while the
    // centre stays put.
    const double c = std::cos(angle.Value());
    const double s = std::sin(angle.Value());
    m_a = c;
    m_b = -s;
    m_c = s;
    m_d = c;
    // p' = R (p - centre) + centre
    m_tx = centre.x - (c * centre.x - s * centre.y);
    m_ty = centre.y - (s * centre.x + c * centre.y);
    return *this;
}

geMatrix2d& geMatrix2d::SetToTranslation(const geVector2d& v)
{
    *this = geMatrix2d();
    m_tx = v.x;
    m_ty = v.y;
    return *this;
}

gePoint2d geMatrix2d::Apply(const gePoint2d& p) const
{
    return gePoint2d(m_a * p.x + m_b * p.y + m_tx, m_c * p.x + m_d * p.y + m_ty);
}

geVector2d geMatrix2d::Apply(const geVector2d& v) const
{
    // A vector is a difference of points, so the translation is left out.
    return geVector2d(m_a * v.x + m_b * v.y, m_c * v.x + m_d * v.y);
}

// The product applies m2 first and then m1, hence m1's linear part acts on m2's translation.
geMatrix2d operator*(const geMatrix2d& m1, const geMatrix2d& m2)
{
    geMatrix2d r;
    r.m_a = m1.m_a * m2.m_a + m1.m_b * m2.m_c;
    r.m_b = m1.m_a * m2.m_b + m1.m_b * m2.m_d;
    r.m_c = m1.m_c * m2.m_a + m1.m_d * m2.m_c;
    r.m_d = m1.m_c * m2.m_b + m1.m_d * m2.m_d;
    r.m_tx = m1.m_a * m2.m_tx + m1.m_b * m2.m_ty + m1.m_tx;
    r.m_ty = m1.m_c * m2.m_tx + m1.m_d * m2.m_ty + m1.m_ty;
    return r;
}

double geMatrix2d::Entry(int row, int col) const
{
    const double rows[3][3] = {{m_a, m_b, m_tx}, {m_c, m_d, m_ty}, {0.0, 0.0, 1.0}};
    // Indices are 0-based; outside 0..2 the result is 0, not an error.
    if (row < 0 || row > 2 || col < 0 || col > 2)
        return 0.0;
    return rows[row][col];
}

gePoint2d& gePoint2d::TransformBy(const geMatrix2d& m)
{
    *this = m.Apply(*this);
    return *this;
}
