// Plane-stress elements (constant-strain triangle; four-node quadrilateral
// with incompatible modes, Taylor's form that passes the patch test on any
// shape) and the two-node frame member with restrained end rotations.
#include <fea/solver.h>

#include <Eigen/Dense>

#include <cmath>

namespace ruvfea {
namespace {

Eigen::Matrix3d PlaneStress(double E, double nu) {
    Eigen::Matrix3d D;
    const double c = E / (1.0 - nu * nu);
    D << c, c * nu, 0.0, c * nu, c, 0.0, 0.0, 0.0, c * (1.0 - nu) / 2.0;
    return D;
}

bool Triangle(const double* x, const double* y, const Eigen::Matrix3d& D, double t, std::vector<double>& k) {
    const double area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    const double scale = std::max({std::abs(x[1] - x[0]), std::abs(x[2] - x[0]), std::abs(y[1] - y[0]), std::abs(y[2] - y[0])});
    if (!(area2 > 1e-12 * scale * scale))
        return false;
    Eigen::Matrix<double, 3, 6> B = Eigen::Matrix<double, 3, 6>::Zero();
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, m = (i + 2) % 3;
        const double b = (y[j] - y[m]) / area2;
        const double c = (x[m] - x[j]) / area2;
        B(0, 2 * i) = b;
        B(1, 2 * i + 1) = c;
        B(2, 2 * i) = c;
        B(2, 2 * i + 1) = b;
    }
    const Eigen::Matrix<double, 6, 6> K = B.transpose() * D * B * (t * area2 / 2.0);
    k.assign(36, 0.0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            k[static_cast<size_t>(6 * r + c)] = K(r, c);
    return true;
}

bool Quad(const double* x, const double* y, const Eigen::Matrix3d& D, double t, std::vector<double>& k) {
    static const double xi[4] = {-1.0, 1.0, 1.0, -1.0};
    static const double eta[4] = {-1.0, -1.0, 1.0, 1.0};
    auto jacobian = [&](double s, double r) {
        Eigen::Matrix2d J = Eigen::Matrix2d::Zero();
        for (int i = 0; i < 4; ++i) {
            const double dNds = 0.25 * xi[i] * (1.0 + eta[i] * r);
            const double dNdr = 0.25 * eta[i] * (1.0 + xi[i] * s);
            J(0, 0) += dNds * x[i];
            J(0, 1) += dNds * y[i];
            J(1, 0) += dNdr * x[i];
            J(1, 1) += dNdr * y[i];
        }
        return J;
    };
    const Eigen::Matrix2d J0 = jacobian(0.0, 0.0);
    const double det0 = J0.determinant();
    const double scale = std::max(std::abs(x[2] - x[0]) + std::abs(y[2] - y[0]), std::abs(x[3] - x[1]) + std::abs(y[3] - y[1]));
    if (!(det0 > 1e-12 * scale * scale))
        return false;
    const Eigen::Matrix2d J0inv = J0.inverse();

    Eigen::Matrix<double, 8, 8> Kcc = Eigen::Matrix<double, 8, 8>::Zero();
    Eigen::Matrix<double, 8, 4> Kci = Eigen::Matrix<double, 8, 4>::Zero();
    Eigen::Matrix4d Kii = Eigen::Matrix4d::Zero();
    const double g = 1.0 / std::sqrt(3.0);
    for (int gp = 0; gp < 4; ++gp) {
        const double s = xi[gp] * g, r = eta[gp] * g;
        const Eigen::Matrix2d J = jacobian(s, r);
        const double det = J.determinant();
        if (!(det > 0.0))
            return false;  // not convex
        const Eigen::Matrix2d Jinv = J.inverse();
        Eigen::Matrix<double, 3, 8> Bc = Eigen::Matrix<double, 3, 8>::Zero();
        for (int i = 0; i < 4; ++i) {
            const Eigen::Vector2d dl(0.25 * xi[i] * (1.0 + eta[i] * r), 0.25 * eta[i] * (1.0 + xi[i] * s));
            const Eigen::Vector2d dg = Jinv * dl;
            Bc(0, 2 * i) = dg(0);
            Bc(1, 2 * i + 1) = dg(1);
            Bc(2, 2 * i) = dg(1);
            Bc(2, 2 * i + 1) = dg(0);
        }
        // Incompatible modes 1 - xi^2 and 1 - eta^2, differentiated with the
        // centre's Jacobian and scaled by det J0 / det J.
        Eigen::Matrix<double, 3, 4> Bi = Eigen::Matrix<double, 3, 4>::Zero();
        const Eigen::Vector2d d1 = J0inv * Eigen::Vector2d(-2.0 * s, 0.0) * (det0 / det);
        const Eigen::Vector2d d2 = J0inv * Eigen::Vector2d(0.0, -2.0 * r) * (det0 / det);
        const Eigen::Vector2d dm[2] = {d1, d2};
        for (int m = 0; m < 2; ++m) {
            Bi(0, 2 * m) = dm[m](0);
            Bi(1, 2 * m + 1) = dm[m](1);
            Bi(2, 2 * m) = dm[m](1);
            Bi(2, 2 * m + 1) = dm[m](0);
        }
        const double w = t * det;
        Kcc += Bc.transpose() * D * Bc * w;
        Kci += Bc.transpose() * D * Bi * w;
        Kii += Bi.transpose() * D * Bi * w;
    }
    const Eigen::Matrix<double, 8, 8> K = Kcc - Kci * Kii.ldlt().solve(Kci.transpose());
    k.assign(64, 0.0);
    for (int rr = 0; rr < 8; ++rr)
        for (int c = 0; c < 8; ++c)
            k[static_cast<size_t>(8 * rr + c)] = 0.5 * (K(rr, c) + K(c, rr));
    return true;
}

}  // namespace

bool PlanarStiffness(int nodeCount, const double* x, const double* y, double E, double nu, double t,
                     std::vector<double>& k) {
    if (!(E > 0.0) || !(t > 0.0) || !(nu > -1.0 && nu < 0.5) || !std::isfinite(E) || !std::isfinite(t))
        return false;
    const Eigen::Matrix3d D = PlaneStress(E, nu);
    if (nodeCount == 3)
        return Triangle(x, y, D, t, k);
    if (nodeCount == 4)
        return Quad(x, y, D, t, k);
    return false;
}

bool FrameStiffness(double x1, double z1, double x2, double z2, double E, double G, double A, double I, double As,
                    std::vector<double>& k) {
    const double dx = x2 - x1, dz = z2 - z1;
    const double L = std::hypot(dx, dz);
    if (!(L > 1e-9) || !(E > 0.0) || !(A > 0.0) || !(I > 0.0) || !std::isfinite(E * A * I))
        return false;
    const double c = dx / L, s = dz / L;
    const double phi = (G > 0.0 && As > 0.0) ? 12.0 * E * I / (G * As * L * L) : 0.0;
    const double ka = E * A / L;
    const double kt = 12.0 * E * I / (L * L * L * (1.0 + phi));
    const double va[4] = {-c, -s, c, s};
    const double vn[4] = {s, -c, -s, c};
    k.assign(16, 0.0);
    for (int r = 0; r < 4; ++r)
        for (int q = 0; q < 4; ++q)
            k[static_cast<size_t>(4 * r + q)] = ka * va[r] * va[q] + kt * vn[r] * vn[q];
    return true;
}

}  // namespace ruvfea
