// Reference stiffness of a masonry wall with a concrete tie column in it,
// worked without the system's mesher and finite-element library: plane
// stress, plain bilinear quadrilaterals (2 x 2 Gauss points) on meshes of
// equal parts over each band of the wall along its length (so that a mesh
// line falls on every face of a column), a banded Cholesky solve, then
// Richardson extrapolation of the three finest meshes.
//
// The walls: 2900 mm high, 240 mm thick, fired brick MU10 on M5 mortar,
// f = 1.50 MPa (GB 50003-2011 Table 3.2.1-1), E = 1600 f = 2400 MPa (Table
// 3.2.5-1), nu = 0.25; C25 columns, E = 2.80e4 MPa (GB 50010-2010 Table
// 4.1.5), nu = 0.2. Fixed base; a rigid top (every top node moves 1
// horizontally and 0 vertically). K = the base shear under that drift, kN/m
// (E in kN/m2, lengths in m). The cases:
//
// - a wall 3600 long without column; with a 240 x 240 column in its last
//   240 mm, x in [3360, 3600]; with a column 370 along the wall, 240 across
//   it, x in [3230, 3600];
// - a free wall 3480 long between its joints whose 240 x 240 column stands
//   centred on its end joint is the second of these: masonry up to the
//   column's inner face at 3360, the column on to 3600;
// - the same column moved inside the wall's 3480 mm, x in [3240, 3480];
// - the 3600 mm wall with its 240 x 240 column, strengthened with a layer
//   that makes the masonry eta_k = 1.29 times as stiff (JGJ 116-2009
//   5.3.2): the layer, (eta_k - 1) x 240 mm of masonry, runs over the
//   column's faces too (an element there is the concrete and the layer
//   side by side, their stiffnesses added);
// - the 3600 mm wall with a window 1500 x 1500 (sill 900) from 1320 to
//   2820, without column;
// - the 3600 mm wall with a door 1000 x 2100 from 1180 to 2180 and a
//   240 x 240 column set 60 mm in from the corner, x in [3300, 3540] (the
//   60 mm of the side wall's half beyond it is masonry).
//
// An opening is void over its x band from its sill to its top; the mesh has
// a line at every band's ends and at every sill and opening top, each
// interval in equal parts of about h. Nodes that no element uses are no
// unknowns.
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

// A band of the wall along its length: its length (m) and the layers that
// stand side by side in it (their stiffnesses add).
struct Band {
    double length;
    std::vector<Material> layers;
};

// The 8 x 8 stiffness of a rectangular bilinear element a x b, added to k.
void AddElementStiffness(double a, double b, const Material& m, double k[8][8]) {
    const double c = m.E / (1.0 - m.nu * m.nu);
    const double D[3][3] = {{c, c * m.nu, 0.0}, {c * m.nu, c, 0.0}, {0.0, 0.0, c * (1.0 - m.nu) / 2.0}};
    const double g = 1.0 / std::sqrt(3.0);
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1};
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

void ElementStiffness(double a, double b, const Band& band, double k[8][8]) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) k[i][j] = 0.0;
    for (const Material& m : band.layers) AddElementStiffness(a, b, m, k);
}

// An opening: void over x in [x0, x1] (the ends of bands) from y0 to y1 (m).
struct Hole {
    double x0, x1, y0, y1;
};

// Equal parts of about h over each interval between the cuts.
std::vector<double> Divide(const std::vector<double>& cuts, double h) {
    std::vector<double> out{cuts.front()};
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        const int parts = std::max(1, static_cast<int>(std::lround((b - a) / h)));
        for (int i = 1; i <= parts; ++i) out.push_back(a + (b - a) * i / parts);
    }
    return out;
}

// K of the wall on a mesh of parts of about h (m): each band in equal parts
// (at least one), the height in equal parts between the openings' sills and
// tops.
double Stiffness(const std::vector<Band>& bands, double H, double h, const std::vector<Hole>& holes = {}) {
    std::vector<double> xs{0.0};
    std::vector<int> bandOf;
    for (size_t k = 0; k < bands.size(); ++k) {
        const int parts = std::max(1, static_cast<int>(std::lround(bands[k].length / h)));
        const double x0 = xs.back();
        for (int i = 1; i <= parts; ++i) {
            xs.push_back(x0 + bands[k].length * i / parts);
            bandOf.push_back(static_cast<int>(k));
        }
    }
    std::vector<double> yCuts{0.0, H};
    for (const Hole& o : holes)
        for (double y : {o.y0, o.y1})
            if (y > 1e-9 && y < H - 1e-9)
                yCuts.push_back(y);
    std::sort(yCuts.begin(), yCuts.end());
    yCuts.erase(std::unique(yCuts.begin(), yCuts.end(), [](double a, double b) { return b - a < 1e-9; }), yCuts.end());
    const std::vector<double> ys = Divide(yCuts, h);
    const int nx = static_cast<int>(xs.size()) - 1;
    const int ny = static_cast<int>(ys.size()) - 1;
    const auto inHole = [&](int i, int j) {
        const double xc = 0.5 * (xs[i] + xs[i + 1]), yc = 0.5 * (ys[j] + ys[j + 1]);
        return std::any_of(holes.begin(), holes.end(),
                           [&](const Hole& o) { return xc > o.x0 && xc < o.x1 && yc > o.y0 && yc < o.y1; });
    };
    // Nodes column by column (x outer): node (i, j) = i (ny + 1) + j.
    const int rows = ny + 1, nodes = (nx + 1) * rows;
    std::vector<char> used(static_cast<size_t>(nodes), 0);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            if (!inHole(i, j))
                for (int node : {i * rows + j, (i + 1) * rows + j, (i + 1) * rows + j + 1, i * rows + j + 1})
                    used[static_cast<size_t>(node)] = 1;
    // Unknowns: the used nodes of rows 1 .. ny - 1 (base fixed, top prescribed).
    auto free = [&](int node) { const int j = node % rows; return j >= 1 && j <= ny - 1 && used[static_cast<size_t>(node)]; };
    std::vector<int> eq(2 * static_cast<size_t>(nodes), -1);
    int n = 0;
    for (int node = 0; node < nodes; ++node)
        if (free(node)) {
            eq[2 * node] = n++;
            eq[2 * node + 1] = n++;
        }
    const int bw = 2 * (rows + 1) + 2;  // half band width
    std::vector<double> K(static_cast<size_t>(n) * bw, 0.0), f(n, 0.0);
    auto at = [&](int r, int c) -> double& { return K[static_cast<size_t>(r) * bw + (c - r)]; };
    // Prescribed values: top row u = 1, v = 0; base 0.
    auto prescribed = [&](int node, int dof) { return (node % rows == ny && dof == 0) ? 1.0 : 0.0; };
    double ke[8][8];
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            if (inHole(i, j))
                continue;
            ElementStiffness(xs[i + 1] - xs[i], ys[j + 1] - ys[j], bands[bandOf[i]], ke);
            const int nd[4] = {i * rows + j, (i + 1) * rows + j, (i + 1) * rows + j + 1, i * rows + j + 1};
            for (int p = 0; p < 8; ++p) {
                const int gp = 2 * nd[p / 2] + p % 2;
                const int ep = eq[gp];
                for (int q = 0; q < 8; ++q) {
                    const int gq = 2 * nd[q / 2] + q % 2;
                    const int eqq = eq[gq];
                    if (ep >= 0 && eqq >= 0) {
                        if (eqq >= ep)
                            at(ep, eqq) += ke[p][q];
                    } else if (ep >= 0) {
                        f[ep] -= ke[p][q] * prescribed(nd[q / 2], q % 2);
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
    double baseShear = 0.0;
    for (int i = 0; i < nx; ++i) {
        if (inHole(i, 0))
            continue;
        ElementStiffness(xs[i + 1] - xs[i], ys[1] - ys[0], bands[bandOf[i]], ke);
        const int nd[4] = {i * rows, (i + 1) * rows, (i + 1) * rows + 1, i * rows + 1};
        for (int p : {0, 2}) {  // u of the two base nodes
            double r = 0.0;
            for (int q = 0; q < 8; ++q) r += ke[p][q] * disp(nd[q / 2], q % 2);
            baseShear += r;
        }
    }
    return -baseShear;
}

}  // namespace

int main() {
    const Material masonry{2.4e6, 0.25, 0.24}, concrete{2.80e7, 0.2, 0.24};
    // The strengthened masonry and the layer over the column (eta_k 1.29).
    const double etaK = 1.29;
    const Material strengthened{2.4e6, 0.25, 0.24 * etaK}, layer{2.4e6, 0.25, 0.24 * (etaK - 1.0)};
    struct Case {
        const char* name;
        std::vector<Band> bands;
        std::vector<Hole> holes = {};
    } const cases[] = {
        {"3600 without column", {{3.6, {masonry}}}},
        {"3600, column 240 at its end (the free wall of 3480, column on its end joint)",
         {{3.36, {masonry}}, {0.24, {concrete}}}},
        {"3600, column 370 along the wall at its end", {{3.23, {masonry}}, {0.37, {concrete}}}},
        {"3480, column 240 moved inside its end", {{3.24, {masonry}}, {0.24, {concrete}}}},
        {"3600, column 240 at its end, strengthened (eta_k 1.29)",
         {{3.36, {strengthened}}, {0.24, {concrete, layer}}}},
        {"3600, window 1500 x 1500 (sill 900) at 1320",
         {{1.32, {masonry}}, {1.5, {masonry}}, {0.78, {masonry}}},
         {{1.32, 2.82, 0.9, 2.4}}},
        {"3600, door 1000 x 2100 at 1180, column 240 at 3300",
         {{1.18, {masonry}}, {1.0, {masonry}}, {1.12, {masonry}}, {0.24, {concrete}}, {0.06, {masonry}}},
         {{1.18, 2.18, 0.0, 2.1}}},
    };
    for (const Case& c : cases) {
        double length = 0.0;
        for (const Band& band : c.bands) length += band.length;
        double k[4];
        const int nxs[4] = {30, 60, 120, 240};
        for (int m = 0; m < 4; ++m) {
            const double h = 3.6 / nxs[m];
            k[m] = Stiffness(c.bands, 2.9, h, c.holes);
            std::printf("%s  h %.1f mm  K = %.2f kN/m\n", c.name, h * 1000.0, k[m]);
        }
        // Richardson: K = K3 - (K2 - K3) / (2^q - 1), q from the three finest.
        const double q = std::log((k[1] - k[2]) / (k[2] - k[3])) / std::log(2.0);
        const double limit = k[3] - (k[2] - k[3]) / (std::pow(2.0, q) - 1.0);
        std::printf("%s  (%.0f mm)  observed order q = %.3f  extrapolated K = %.2f kN/m\n\n", c.name,
                    length * 1000.0, q, limit);
    }
}
