#include "PlaneFrame.h"

#include <algorithm>
#include <cmath>

namespace planeframe {

int Frame::Node(double x, double z) {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (std::fabs(nodes_[i].x - x) < 1.0e-9 && std::fabs(nodes_[i].z - z) < 1.0e-9)
            return static_cast<int>(i);
    nodes_.push_back({x, z});
    held_.resize(3 * nodes_.size(), 0);
    value_.resize(3 * nodes_.size(), 0.0);
    return static_cast<int>(nodes_.size()) - 1;
}

void Frame::Member(int a, int b, double EA, double EI, double GAs, double r1, double r2) {
    bars_.push_back({a, b, EA, EI, GAs, std::max(0.0, r1), std::max(0.0, r2)});
}

void Frame::Prescribe(int node, Dof dof, double value) {
    const size_t d = 3 * static_cast<size_t>(node) + dof;
    held_[d] = 1;
    value_[d] = value;
}

void Frame::Clamp(int node, double ux) {
    Prescribe(node, kUx, ux);
    Prescribe(node, kUz, 0.0);
    Prescribe(node, kRot, 0.0);
}

void Frame::GlobalStiffness(const Bar& m, double k[6][6]) const {
    const Point& p = nodes_[static_cast<size_t>(m.a)];
    const Point& q = nodes_[static_cast<size_t>(m.b)];
    const double Lt = std::hypot(q.x - p.x, q.z - p.z);
    const double c = (q.x - p.x) / Lt, s = (q.z - p.z) / Lt;
    double r1 = m.r1, r2 = m.r2;
    if (r1 + r2 > 0.999 * Lt) {
        const double f = 0.999 * Lt / (r1 + r2);
        r1 *= f;
        r2 *= f;
    }
    const double l = Lt - r1 - r2;
    // The flexible part in its own axes (axial u, transverse v, rotation):
    // a Timoshenko member, phi = 12 EI / (GAs l^2).
    const double phi = m.GAs > 0.0 ? 12.0 * m.EI / (m.GAs * l * l) : 0.0;
    const double b = m.EI / (l * l * l * (1.0 + phi));
    const double a = m.EA / l;
    double kl[6][6] = {};
    kl[0][0] = kl[3][3] = a;
    kl[0][3] = kl[3][0] = -a;
    const int idx[4] = {1, 2, 4, 5};
    const double t[4][4] = {{12.0, 6.0 * l, -12.0, 6.0 * l},
                            {6.0 * l, (4.0 + phi) * l * l, -6.0 * l, (2.0 - phi) * l * l},
                            {-12.0, -6.0 * l, 12.0, -6.0 * l},
                            {6.0 * l, (2.0 - phi) * l * l, -6.0 * l, (4.0 + phi) * l * l}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            kl[idx[i]][idx[j]] = b * t[i][j];
    // The rigid zones: the flexible part's end displacements from the
    // nodes' (v' = v + r theta at the first end, v - r theta at the second).
    double T[6][6] = {};
    for (int i = 0; i < 6; ++i)
        T[i][i] = 1.0;
    T[1][2] = r1;
    T[4][5] = -r2;
    // Into the plane's axes: R per node.
    double R[6][6] = {};
    for (int n = 0; n < 2; ++n) {
        const int o = 3 * n;
        R[o][o] = c;
        R[o][o + 1] = s;
        R[o + 1][o] = -s;
        R[o + 1][o + 1] = c;
        R[o + 2][o + 2] = 1.0;
    }
    double A[6][6] = {};  // T R: local flexible-end displacements from global ones
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int m2 = 0; m2 < 6; ++m2)
                A[i][j] += T[i][m2] * R[m2][j];
    double KA[6][6] = {};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int m2 = 0; m2 < 6; ++m2)
                KA[i][j] += kl[i][m2] * A[m2][j];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double v = 0.0;
            for (int m2 = 0; m2 < 6; ++m2)
                v += A[m2][i] * KA[m2][j];
            k[i][j] = v;
        }
}

bool Frame::Solve() {
    const size_t n = 3 * nodes_.size();
    u_.assign(n, 0.0);
    force_.assign(n, 0.0);
    if (n == 0 || bars_.empty())
        return false;
    std::vector<double> K(n * n, 0.0);
    for (const Bar& m : bars_) {
        double k[6][6];
        GlobalStiffness(m, k);
        const size_t dofs[6] = {3 * static_cast<size_t>(m.a),     3 * static_cast<size_t>(m.a) + 1,
                                3 * static_cast<size_t>(m.a) + 2, 3 * static_cast<size_t>(m.b),
                                3 * static_cast<size_t>(m.b) + 1, 3 * static_cast<size_t>(m.b) + 2};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                K[dofs[i] * n + dofs[j]] += k[i][j];
    }
    std::vector<size_t> freeDofs;
    for (size_t d = 0; d < n; ++d) {
        if (held_[d])
            u_[d] = value_[d];
        else
            freeDofs.push_back(d);
    }
    const size_t f = freeDofs.size();
    if (f > 0) {
        // K_ff u_f = -K_fp u_p, by Cholesky.
        std::vector<double> L(f * f, 0.0), rhs(f, 0.0);
        for (size_t i = 0; i < f; ++i) {
            for (size_t j = 0; j < f; ++j)
                L[i * f + j] = K[freeDofs[i] * n + freeDofs[j]];
            double r = 0.0;
            for (size_t d = 0; d < n; ++d)
                if (held_[d])
                    r -= K[freeDofs[i] * n + d] * u_[d];
            rhs[i] = r;
        }
        // The largest diagonal sets the scale below which a pivot counts as
        // none (a degree of freedom nothing holds).
        double scale = 0.0;
        for (size_t i = 0; i < f; ++i)
            scale = std::max(scale, std::fabs(L[i * f + i]));
        for (size_t j = 0; j < f; ++j) {
            double d = L[j * f + j];
            for (size_t k = 0; k < j; ++k)
                d -= L[j * f + k] * L[j * f + k];
            if (!(d > 1.0e-14 * scale))
                return false;
            const double ljj = std::sqrt(d);
            L[j * f + j] = ljj;
            for (size_t i = j + 1; i < f; ++i) {
                double v = L[i * f + j];
                for (size_t k = 0; k < j; ++k)
                    v -= L[i * f + k] * L[j * f + k];
                L[i * f + j] = v / ljj;
            }
        }
        for (size_t i = 0; i < f; ++i) {
            double v = rhs[i];
            for (size_t k = 0; k < i; ++k)
                v -= L[i * f + k] * rhs[k];
            rhs[i] = v / L[i * f + i];
        }
        for (size_t i = f; i-- > 0;) {
            double v = rhs[i];
            for (size_t k = i + 1; k < f; ++k)
                v -= L[k * f + i] * rhs[k];
            rhs[i] = v / L[i * f + i];
        }
        for (size_t i = 0; i < f; ++i)
            u_[freeDofs[i]] = rhs[i];
    }
    for (size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (size_t j = 0; j < n; ++j)
            v += K[i * n + j] * u_[j];
        force_[i] = v;
    }
    return true;
}

double Frame::Force(int node, Dof dof) const {
    const size_t d = 3 * static_cast<size_t>(node) + dof;
    return d < force_.size() ? force_[d] : 0.0;
}

double Frame::Displacement(int node, Dof dof) const {
    const size_t d = 3 * static_cast<size_t>(node) + dof;
    return d < u_.size() ? u_[d] : 0.0;
}

}  // namespace planeframe
