// Reference stiffness of a masonry wall with a concrete tie column in it,
// worked without the system's mesher and finite-element library: plane
// stress, plain bilinear quadrilaterals (2 x 2 Gauss points) on meshes of
// equal parts over the masonry and over the column (so that a mesh line
// falls on the column's inner face), a banded Cholesky solve, then
// Richardson extrapolation of the three finest meshes.
//
// The wall: 3600 mm long, 2900 mm high, 240 mm thick, fired brick MU10 on
// M5 mortar, f = 1.50 MPa (GB 50003-2011 Table 3.2.1-1), E = 1600 f = 2400
// MPa (Table 3.2.5-1), nu = 0.25; a C25 column 240 x 240 (E = 2.80e4 MPa, GB 50010-2010
// Table 4.1.5, nu = 0.2) at its end, x in [3360, 3600]; and a C25 column
// 370 along the wall, 240 across it, x in [3230, 3600]. Fixed base; a rigid
// top (every top node moves 1 horizontally and 0 vertically). K = the base
// shear under that drift, kN/m (E in kN/m2, lengths in m).
//
// Build and run: g++ -std=c++20 -O2 tie_column_wall.cpp -o tie && ./tie
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Material {
    double E, nu, t;
};

// The 8 x 8 stiffness of a rectangular bilinear element a x b.
void ElementStiffness(double a, double b, const Material& m, double k[8][8]) {
    const double c = m.E / (1.0 - m.nu * m.nu);
    const double D[3][3] = {{c, c * m.nu, 0.0}, {c * m.nu, c, 0.0}, {0.0, 0.0, c * (1.0 - m.nu) / 2.0}};
    const double g = 1.0 / std::sqrt(3.0);
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) k[i][j] = 0.0;
    for (int gp = 0; gp < 4; ++gp) {
        const double s = (gp == 0 || gp == 3) ? -g : g;
        const double r = (gp < 2) ? -g : g;
        double B[3][8] = {};
        for (int n = 0; n < 4; ++n) {
            const double dNdx = 0.25 * xi[n] * (1.0 + eta[n] * r) * 2.0 / a;
            const double dNdy = 0.25 * eta[n] * (1.0 + xi[n] * s) * 2.0 / b;
            B[0][2 * n] = dNdx;
            B[1][2 * n + 1] = dNdy;
            B[2][2 * n] = dNdy;
            B[2][2 * n + 1] = dNdx;
        }
        const double w = a * b / 4.0 * m.t;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                double v = 0.0;
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q) v += B[p][i] * D[p][q] * B[q][j];
                k[i][j] += v * w;
            }
    }
}

// K of the wall on a mesh of nx x ny elements: equal parts of about L / nx
// over the masonry [0, L - c] and over the column [L - c, L] (c = its side
// along the wall, 0 for none), equal parts of H / ny up the wall.
double Stiffness(int nx, int ny, double c) {
    const double L = 3.6, H = 2.9, b = H / ny;
    const bool column = c > 0.0;
    const int nc = column ? std::max(1, static_cast<int>(std::lround(c / (L / nx)))) : 0;
    const int nm = nx - nc;
    std::vector<double> xs(nx + 1);
    for (int i = 0; i <= nx; ++i)
        xs[i] = i <= nm ? (L - c) * i / nm : (L - c) + c * (i - nm) / nc;
    const Material masonry{2.4e6, 0.25, 0.24}, concrete{2.80e7, 0.2, 0.24};
    // Nodes column by column (x outer): node (i, j) = i (ny + 1) + j.
    const int rows = ny + 1, nodes = (nx + 1) * rows;
    // Unknowns: the nodes of rows 1 .. ny - 1 (base fixed, top prescribed).
    auto free = [&](int j) { return j >= 1 && j <= ny - 1; };
    std::vector<int> eq(2 * static_cast<size_t>(nodes), -1);
    int n = 0;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            if (free(j)) {
                eq[2 * (i * rows + j)] = n++;
                eq[2 * (i * rows + j) + 1] = n++;
            }
    const int bw = 2 * (rows + 1) + 2;  // half band width
    std::vector<double> K(static_cast<size_t>(n) * bw, 0.0), f(n, 0.0);
    auto at = [&](int r, int c) -> double& { return K[static_cast<size_t>(r) * bw + (c - r)]; };
    // Prescribed values: top row u = 1, v = 0; base 0.
    auto prescribed = [&](int node, int dof) { return (node % rows == ny && dof == 0) ? 1.0 : 0.0; };
    double ktop[8][8];
    double kk[2][8][8];
    double baseShear = 0.0;
    for (int i = 0; i < nx; ++i) {
        const double a = xs[i + 1] - xs[i];
        ElementStiffness(a, b, masonry, kk[0]);
        ElementStiffness(a, b, concrete, kk[1]);
        for (int j = 0; j < ny; ++j) {
            const bool inColumn = column && i >= nm;
            const int nd[4] = {i * rows + j, (i + 1) * rows + j, (i + 1) * rows + j + 1, i * rows + j + 1};
            for (int p = 0; p < 8; ++p)
                for (int q = 0; q < 8; ++q) ktop[p][q] = kk[inColumn ? 1 : 0][p][q];
            for (int p = 0; p < 8; ++p) {
                const int gp = 2 * nd[p / 2] + p % 2;
                const int ep = eq[gp];
                for (int q = 0; q < 8; ++q) {
                    const int gq = 2 * nd[q / 2] + q % 2;
                    const int eqq = eq[gq];
                    if (ep >= 0 && eqq >= 0) {
                        if (eqq >= ep)
                            at(ep, eqq) += ktop[p][q];
                    } else if (ep >= 0) {
                        f[ep] -= ktop[p][q] * prescribed(nd[q / 2], q % 2);
                    }
                }
            }
        }
    }
    // Banded Cholesky.
    for (int r = 0; r < n; ++r) {
        for (int k = std::max(0, r - bw + 1); k < r; ++k) {
            const double lk = at(k, r);
            if (lk == 0.0)
                continue;
            for (int c = r; c < std::min(n, k + bw); ++c) at(r, c) -= lk * at(k, c) / at(k, k);
        }
    }
    // Forward (L D) and backward substitution on the upper factor U = D L^T.
    std::vector<double> y(f);
    for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < std::min(n, r + bw); ++c) y[c] -= at(r, c) / at(r, r) * y[r];
    std::vector<double> u(n, 0.0);
    for (int r = n - 1; r >= 0; --r) {
        double s = y[r];
        for (int c = r + 1; c < std::min(n, r + bw); ++c) s -= at(r, c) * u[c];
        u[r] = s / at(r, r);
    }
    // Base shear: the horizontal reactions of the base row's nodes.
    auto disp = [&](int node, int dof) {
        const int e = eq[2 * node + dof];
        return e >= 0 ? u[e] : prescribed(node, dof);
    };
    for (int i = 0; i < nx; ++i) {
        const int j = 0;
        const bool inColumn = column && i >= nm;
        ElementStiffness(xs[i + 1] - xs[i], b, inColumn ? concrete : masonry, kk[0]);
        const int nd[4] = {i * rows + j, (i + 1) * rows + j, (i + 1) * rows + j + 1, i * rows + j + 1};
        for (int p : {0, 2}) {  // u of the two base nodes
            double r = 0.0;
            for (int q = 0; q < 8; ++q) r += kk[0][p][q] * disp(nd[q / 2], q % 2);
            baseShear += r;
        }
    }
    return -baseShear;
}

}  // namespace

int main() {
    // No column; a 240 x 240 column; a column 370 along the wall (240
    // across, the wall's thickness).
    for (const double c : {0.0, 0.24, 0.37}) {
        double k[4];
        const int nxs[4] = {30, 60, 120, 240};
        for (int m = 0; m < 4; ++m) {
            const int nx = nxs[m];
            const int ny = static_cast<int>(std::lround(nx * 2.9 / 3.6));
            k[m] = Stiffness(nx, ny, c);
            std::printf("column %.0f mm  nx %3d ny %3d  h %.1f mm  K = %.2f kN/m\n", c * 1000.0, nx, ny, 3600.0 / nx,
                        k[m]);
        }
        // Richardson: K = K3 - (K2 - K3) / (2^q - 1), q from the three finest.
        const double q = std::log((k[1] - k[2]) / (k[2] - k[3])) / std::log(2.0);
        const double limit = k[3] - (k[2] - k[3]) / (std::pow(2.0, q) - 1.0);
        std::printf("column %.0f mm  observed order q = %.3f  extrapolated K = %.2f kN/m\n", c * 1000.0, q, limit);
    }
}
