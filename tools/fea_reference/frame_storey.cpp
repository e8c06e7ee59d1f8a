// Reference stiffness of the storeys of the bottom-frame example, line by
// line, worked without the system's mesher and finite-element library.
//
// The model. A line is one vertical plane of a storey: rectangular regions in
// (s, z), s along the line, 0 <= z <= H, each void or one or more material
// layers side by side (E, nu, thickness; the layers' stiffnesses add). Plane
// stress, plain bilinear quadrilaterals (2 x 2 Gauss points) on a mesh with a
// line at every region boundary in s and z, each interval cut into equal
// parts of about h (240 mm at the coarsest), every part halved at each of the
// finer levels (120, 60, 30 mm); the three finest are extrapolated
// (Richardson with the observed order q). Nodes with no material attached are
// no unknowns. Base z = 0 fixed wherever there is material; each top node is
// held (u = 1, v = 0) where the line's top is clamped and free elsewhere.
// K = minus the sum of the base's horizontal reactions under that unit drift
// (E in kN/m2, lengths in m: K in kN/m). Nodes numbered column by column
// along s, the stiffness in a skyline store (over a void below a beam only
// the beam's band is stored), factored U^T D U.
//
// The lines are read from the model file (examples/bottom-frame/building.json):
// collinear grids with a wall (or, in the frame storey, a beam) end to end
// form a line, a grid without either splits it; a line reaches past its end
// joints to the outer face of the column or of the walls crossing there. A
// wall runs joint to joint; an opening (offset from the grid's first joint,
// width, sill, height) is void; a column is a region as wide as its section
// along the line, as thick as its section across it, over the whole height,
// and replaces what lies under it.
//
// A. Frame storey F1 (standard storey 0), H = 4500: C30, E = 3.00e4 MPa (GB
// 50010-2010 Table 4.1.5), nu = 0.2; columns 500 x 500 at all 21 joints; 200
// walls between the columns' faces: BW1 on y = 5700, 12600..16800, solid;
// BW2 on y = 12000, 8400..12600 and 16800..21000, each with a door 1000 x
// 2400 from the floor 1600 from its first joint; Y walls on x = 0, 12600,
// 25200 over 0..5700 (door 2325 x 3800 at 2250) and 5700..12000 (door
// 2925 x 3800 at 1125): piers 0..2250, 4575..6825 (across the middle column),
// 9750..12000. Beams 300 x 700 on every grid, their tops at the storey's top.
// Top held over the columns and the walls. The choices (all eight sets run):
//   governing (G): over a walled grid the top 700 is the beam (300 thick, the
//     thicker of the two; the wall and the beam are one concrete there); the
//     beam's band over a door held like the wall top; over a grid with a beam
//     only the band's top free but over the columns (the slab does not stop
//     the beam bending);
//   w: the top 700 of a walled grid the wall (200);
//   d: the band's top over a door free;
//   b: the band's top over a beam-only grid held.
// Besides the lines: each wall alone with its own columns (grids with a
// beam only dropped), and a free column 500 x 500, fixed base, held top,
// beside 12EI/h3 / (1 + 12EI/(kappa G A h2)), kappa = 5/6.
//
// B. Storey F2 (standard storey 1), H = 2900: fired brick MU10 on M10, f =
// 1.89 MPa (GB 50003-2011 Table 3.2.1-1), E = 1600 f = 3024 MPa (Table
// 3.2.5-1), nu = 0.25, 240 walls; C25 tie columns 240 x 240 at every joint, E
// = 2.80e4 MPa, nu = 0.2; windows and doors as in the file; top held over
// every wall (over the openings too), base fixed.
//
// C. The two frame walls of the unit tests, built by hand: C30, 4500 high, a
// 200 wall between the axes of two 500 x 500 columns 4200 apart, a 300 x 700
// beam on it, the line 4700 from outer face to outer face; solid, and with a
// door 1000 x 2400 whose near edge is 1600 from the first axis.
//
// D. The five walls of tie_column_wall.cpp on that tool's meshes (parts of
// round(length / h), h = 120, 60, 30, 15 mm): the solver against its values.
//
// F. The frame walls of the formula's and the finite-element route's table
// test (tests/kivelt/fea/test_frame_walls.cpp): C30 walls 200 thick in a
// storey 4200 high between the axes of two 500 x 500 C30 columns, the line
// from outer face to outer face, solid, with doors, with windows on sills
// and coupled over a door; the top held over the whole line, no beam. And
// the door wall without columns of the unit tests' perforated run.
//
// Build and run from the repository's root (about a minute and a half on six threads;
// --threads N, or another model file as the argument):
//   g++ -std=c++20 -O2 tools/fea_reference/frame_storey.cpp -o /tmp/frame_storey && /tmp/frame_storey
//
// Results, K in kN/m (extrapolated; q the observed order):
//
// | F1 line (G) | K | q | w | d | b |
// |---|---|---|---|---|---|
// | X y = 0 (7 columns, beams) | 177,606 | 1.57 | | | 189,979 |
// | X y = 5700 (BW1, beams) | 2,342,564 | 1.36 | 2,269,558 | | 2,419,079 |
// | X y = 12000 (BW2, beams) | 2,726,567 | 1.31 | 2,663,786 | 2,704,000 | 2,781,456 |
// | Y x = 0, 12600, 25200 (each) | 2,167,819 | 1.42 | 2,060,389 | 2,095,738 | |
// | Y x = 4200, 8400, 16800, 21000 (each; columns, beams) | 72,474 | 1.58 | | | 79,285 |
// | X total (lines' sum) | 5,246,738 | | 5,110,949 | 5,224,170 | 5,390,514 |
// | Y total (lines' sum) | 6,793,353 | | 6,471,062 | 6,577,111 | 6,820,598 |
// | BW1 alone (4700) | 2,173,513 | 1.76 | 2,091,108 | | |
// | BW2 door wall alone (4700; each of two) | 1,309,502 | 1.33 | 1,274,600 | 1,297,322 | |
// | free column 500 x 500 | 19,912.7 | 1.96 | by hand 19,869.7 (12EI/h3 20,576.1) | | |
// | X walls alone + 15 free columns (FE) | 5,091,207 | | 4,938,998 | 5,066,847 | |
// | Y walls alone + 12 free columns (FE) | 6,742,410 | | 6,420,118 | 6,526,167 | |
// | X walls alone + 15 free columns at 12EI/h3 | 5,101,159 | | 4,948,950 | | |
// | Y walls alone + 12 free columns at 12EI/h3 | 6,750,371 | | 6,428,080 | | |
//
// | F2 line | K | q |
// |---|---|---|
// | X y = 0 (front, windows) | 1,297,847 | 1.26 |
// | X y = 5700 (spine, doors) | 1,894,771 | 1.44 |
// | X y = 12000 (back, windows) | 1,400,392 | 1.25 |
// | Y x = 0, 4200, 8400, 21000, 25200 (each) | 1,247,270 | 1.80 |
// | Y x = 12600, 16800 (each; a door) | 1,071,458 | 1.53 |
// | X total | 4,593,010 | |
// | Y total | 8,379,266 | |
//
// C: solid 2,173,513 (w 2,091,108), door 1,309,502 (w 1,274,600, d
// 1,297,322): the walls alone of A, as they should be. D: all five within
// 1e-5 % of 205296.86, 244397.78, 258941.32, 234817.83, 310892.12.
// The engineer's frame storey (X 4,948,360, Y 6,427,053) is the walls alone
// with the wall (200) to the top plus the free columns at 12EI/h3: +0.01 %
// and +0.02 % here; the governing lines' sums are 6.0 % and 5.7 % above it.
// Storey F2 against the engineer's 4,591,734 and 8,379,132: +0.03 %, +0.00 %.
//
// | F wall (grid between axes; openings: offset from the first axis, width x height, sill) | K | q |
// |---|---|---|
// | solid 4800 | 2,655,864 | 1.75 |
// | 4800, door 1200 x 2700 at 1800 (in the middle) | 1,459,285 | 1.34 |
// | 4800, door 1000 x 2400 at 600 (near an end) | 1,810,938 | 1.37 |
// | 4800, window 2400 x 2100 on 600 at 1200 (in the middle) | 896,271 | 1.23 |
// | 4800, window 1500 x 1800 on 900 at 600 (near an end) | 1,567,532 | 1.24 |
// | 6000, windows 1500 x 1800 on 900 at 900 and 3600 | 1,039,459 | 1.21 |
// | 6000, door 1000 x 2700 at 700, window 1800 x 1800 on 900 at 3000 | 1,042,179 | 1.23 |
// | 6000, door 1200 x 2400 at 2400 (coupled walls, lintel 1800) | 2,297,822 | 1.34 |
// | 6000, door 1200 x 3600 at 2400 (coupled walls, lintel 600) | 1,852,932 | 1.40 |
// | 4000, door 1500 x 2700 at 1250 | 859,622 | 1.34 |
// | 6000 without columns, storey 3000, door 1000 x 2100 at 1000 | 2,846,124 | 1.36 |
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The plane-stress line: rectangular regions in (s, z), s along the line, z up.

struct Material {
    double E, nu, t;  // kN/m2, -, m
};
using Layers = std::vector<Material>;  // side by side: their stiffnesses add

// A rectangle painted over the line; a later one replaces an earlier one where
// they overlap. No layers: void (an opening, or nothing there).
struct Rect {
    double s0, s1, z0, z1;
    Layers layers;
};

struct Line {
    std::string name;
    double H = 0.0;
    std::vector<Rect> rects;
    // Top nodes (z = H) whose s lies in one of these closed intervals are held
    // at u = 1, v = 0; the other top nodes are free.
    std::vector<std::pair<double, double>> clamped;

    double Begin() const {
        double b = 1e300;
        for (const Rect& r : rects) b = std::min(b, r.s0);
        return b;
    }
    double End() const {
        double e = -1e300;
        for (const Rect& r : rects) e = std::max(e, r.s1);
        return e;
    }
};

// Meshes: Nested cuts each interval at the coarsest level into parts of about
// h0 and halves every part at each finer level (nested meshes, as the
// extrapolation wants); Rounded cuts each interval into round(length / h)
// parts at every level (the tie column tool's meshes).
enum class Refinement { Nested, Rounded };

struct Levels {
    std::vector<double> h;
    Refinement refinement;
};

constexpr double kTol = 1e-9;

std::vector<double> Breaks(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v)
        if (out.empty() || x - out.back() > kTol)
            out.push_back(x);
    return out;
}

// The 8 x 8 stiffness of a rectangular bilinear element a x b (2 x 2 Gauss
// points), the layers' stiffnesses added. Nodes: (-,-), (+,-), (+,+), (-,+).
std::array<double, 64> ElementStiffness(double a, double b, const Layers& layers) {
    std::array<double, 64> k{};
    const double g = 1.0 / std::sqrt(3.0);
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1};
    for (const Material& m : layers) {
        const double c = m.E / (1.0 - m.nu * m.nu);
        const double D[3][3] = {{c, c * m.nu, 0.0}, {c * m.nu, c, 0.0}, {0.0, 0.0, c * (1.0 - m.nu) / 2.0}};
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
                    k[i * 8 + j] += v * w;
                }
        }
    }
    return k;
}

inline double Dot(const double* a, const double* b, int n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }
    for (; k < n; ++k) s0 += a[k] * b[k];
    return (s0 + s1) + (s2 + s3);
}

struct Solution {
    double K = 0.0;          // kN/m: minus the sum of the base's horizontal reactions
    double imbalance = 0.0;  // |base + top reactions| / K
    long long unknowns = 0, stored = 0;
    double seconds = 0.0;
    bool ok = false;
};

// One line on one mesh. Nodes column by column along s (z inner); the
// stiffness in a skyline (profile) store, factored U^T D U (Crout, column by
// column), so a column of nodes over a void below a beam costs only the band
// of the beam.
Solution Solve(const Line& line, const Levels& levels, int level) {
    const auto t0 = std::chrono::steady_clock::now();
    const double H = line.H, begin = line.Begin(), end = line.End();
    std::vector<double> sb{begin, end}, zb{0.0, H};
    for (const Rect& r : line.rects) {
        sb.push_back(std::clamp(r.s0, begin, end));
        sb.push_back(std::clamp(r.s1, begin, end));
        zb.push_back(std::clamp(r.z0, 0.0, H));
        zb.push_back(std::clamp(r.z1, 0.0, H));
    }
    for (const auto& c : line.clamped) {
        sb.push_back(std::clamp(c.first, begin, end));
        sb.push_back(std::clamp(c.second, begin, end));
    }
    sb = Breaks(sb);
    zb = Breaks(zb);
    const int ncs = static_cast<int>(sb.size()) - 1, ncz = static_cast<int>(zb.size()) - 1;
    // Each cell between the breaks takes the last rectangle over its centre.
    std::vector<const Layers*> cell(static_cast<size_t>(ncs) * ncz, nullptr);
    for (int a = 0; a < ncs; ++a)
        for (int b = 0; b < ncz; ++b) {
            const double sc = 0.5 * (sb[a] + sb[a + 1]), zc = 0.5 * (zb[b] + zb[b + 1]);
            for (auto it = line.rects.rbegin(); it != line.rects.rend(); ++it)
                if (sc > it->s0 && sc < it->s1 && zc > it->z0 && zc < it->z1) {
                    cell[static_cast<size_t>(a) * ncz + b] = it->layers.empty() ? nullptr : &it->layers;
                    break;
                }
        }
    auto subdivide = [&](const std::vector<double>& br, std::vector<double>& xs, std::vector<int>& of,
                         std::vector<int>& parts) {
        xs.assign(1, br[0]);
        of.clear();
        parts.clear();
        for (size_t c = 0; c + 1 < br.size(); ++c) {
            const double len = br[c + 1] - br[c];
            int p;
            if (levels.refinement == Refinement::Nested)
                p = std::max(1, static_cast<int>(std::lround(len / levels.h[0]))) << level;
            else
                p = std::max(1, static_cast<int>(std::lround(len / levels.h[level])));
            parts.push_back(p);
            for (int i = 1; i <= p; ++i) {
                xs.push_back(i == p ? br[c + 1] : br[c] + len * i / p);
                of.push_back(static_cast<int>(c));
            }
        }
    };
    std::vector<double> xs, zs;
    std::vector<int> xCell, zCell, xParts, zParts;
    subdivide(sb, xs, xCell, xParts);
    subdivide(zb, zs, zCell, zParts);
    const int nx = static_cast<int>(xs.size()) - 1, nz = static_cast<int>(zs.size()) - 1, rows = nz + 1;
    const size_t nodes = static_cast<size_t>(nx + 1) * rows;
    auto mat = [&](int i, int j) { return cell[static_cast<size_t>(xCell[i]) * ncz + zCell[j]]; };

    // Element stiffness per cell (every element of a cell has the same size).
    std::vector<std::array<double, 64>> kCell(static_cast<size_t>(ncs) * ncz);
    for (int a = 0; a < ncs; ++a)
        for (int b = 0; b < ncz; ++b) {
            const Layers* L = cell[static_cast<size_t>(a) * ncz + b];
            if (L)
                kCell[static_cast<size_t>(a) * ncz + b] = ElementStiffness(
                    (sb[a + 1] - sb[a]) / xParts[a], (zb[b + 1] - zb[b]) / zParts[b], *L);
        }
    auto ke = [&](int i, int j) -> const std::array<double, 64>& {
        return kCell[static_cast<size_t>(xCell[i]) * ncz + zCell[j]];
    };

    // Nodes: with no material attached not unknowns; base fixed; top held
    // where clamped.
    std::vector<char> active(nodes, 0);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j)
            if (mat(i, j)) {
                active[static_cast<size_t>(i) * rows + j] = 1;
                active[static_cast<size_t>(i + 1) * rows + j] = 1;
                active[static_cast<size_t>(i + 1) * rows + j + 1] = 1;
                active[static_cast<size_t>(i) * rows + j + 1] = 1;
            }
    auto clampedAt = [&](double s) {
        for (const auto& c : line.clamped)
            if (s >= c.first - kTol && s <= c.second + kTol)
                return true;
        return false;
    };
    std::vector<char> topHeld(nx + 1, 0);
    for (int i = 0; i <= nx; ++i) topHeld[i] = clampedAt(xs[i]) ? 1 : 0;
    std::vector<int> eq(2 * nodes, -1);
    int n = 0;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= nz; ++j) {
            const size_t node = static_cast<size_t>(i) * rows + j;
            if (!active[node] || j == 0 || (j == nz && topHeld[i]))
                continue;
            eq[2 * node] = n++;
            eq[2 * node + 1] = n++;
        }
    auto prescribed = [&](size_t node, int dof) {
        return (dof == 0 && static_cast<int>(node % rows) == nz && topHeld[node / rows]) ? 1.0 : 0.0;
    };
    auto elementNodes = [&](int i, int j, size_t nd[4]) {
        nd[0] = static_cast<size_t>(i) * rows + j;
        nd[1] = static_cast<size_t>(i + 1) * rows + j;
        nd[2] = static_cast<size_t>(i + 1) * rows + j + 1;
        nd[3] = static_cast<size_t>(i) * rows + j + 1;
    };

    // Profile.
    std::vector<int> first(n);
    for (int e = 0; e < n; ++e) first[e] = e;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            if (!mat(i, j))
                continue;
            size_t nd[4];
            elementNodes(i, j, nd);
            int mn = n;
            for (int p = 0; p < 8; ++p) {
                const int e = eq[2 * nd[p / 2] + p % 2];
                if (e >= 0)
                    mn = std::min(mn, e);
            }
            for (int p = 0; p < 8; ++p) {
                const int e = eq[2 * nd[p / 2] + p % 2];
                if (e >= 0)
                    first[e] = std::min(first[e], mn);
            }
        }
    std::vector<size_t> start(static_cast<size_t>(n) + 1, 0);
    for (int e = 0; e < n; ++e) start[e + 1] = start[e] + static_cast<size_t>(e - first[e] + 1);
    std::vector<double> A(start[n], 0.0), f(n, 0.0);
    // Entry (r, c), r <= c, of column c.
    auto at = [&](int r, int c) -> double& { return A[start[c] + (r - first[c])]; };

    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            if (!mat(i, j))
                continue;
            const std::array<double, 64>& k = ke(i, j);
            size_t nd[4];
            elementNodes(i, j, nd);
            for (int p = 0; p < 8; ++p) {
                const int ep = eq[2 * nd[p / 2] + p % 2];
                if (ep < 0)
                    continue;
                for (int q = 0; q < 8; ++q) {
                    const int eqq = eq[2 * nd[q / 2] + q % 2];
                    if (eqq >= 0) {
                        if (eqq >= ep)
                            at(ep, eqq) += k[p * 8 + q];
                    } else {
                        f[ep] -= k[p * 8 + q] * prescribed(nd[q / 2], q % 2);
                    }
                }
            }
        }

    Solution sol;
    sol.unknowns = n;
    sol.stored = static_cast<long long>(start[n]);
    // Crout: column j of U^T D U. First g_ij = d_i u_ij, then u_ij and d_j.
    for (int j = 0; j < n; ++j) {
        const int fj = first[j];
        double* cj = &A[start[j]];
        for (int i = fj + 1; i < j; ++i) {
            const int m = std::max(first[i], fj);
            if (m < i)
                cj[i - fj] -= Dot(&A[start[i] + (m - first[i])], cj + (m - fj), i - m);
        }
        double d = cj[j - fj];
        for (int i = fj; i < j; ++i) {
            const double g = cj[i - fj];
            const double u = g / A[start[i] + (i - first[i])];
            cj[i - fj] = u;
            d -= u * g;
        }
        if (!(d > 0.0)) {
            std::fprintf(stderr, "%s: the stiffness is not positive definite at unknown %d\n", line.name.c_str(), j);
            return sol;
        }
        cj[j - fj] = d;
    }
    // U^T y = f, D z = y, U x = z.
    std::vector<double> u(f);
    for (int j = 0; j < n; ++j) u[j] -= Dot(&A[start[j]], &u[first[j]], j - first[j]);
    for (int j = 0; j < n; ++j) u[j] /= A[start[j] + (j - first[j])];
    for (int j = n - 1; j >= 0; --j) {
        const double x = u[j];
        const double* cj = &A[start[j]];
        for (int r = first[j]; r < j; ++r) u[r] -= cj[r - first[j]] * x;
    }
    auto disp = [&](size_t node, int dof) {
        const int e = eq[2 * node + dof];
        return e >= 0 ? u[e] : prescribed(node, dof);
    };
    // Reactions: the base's horizontal ones and, as a check, the held top's.
    double base = 0.0, top = 0.0;
    for (int i = 0; i < nx; ++i)
        for (int j : {0, nz - 1}) {
            if (!mat(i, j))
                continue;
            const std::array<double, 64>& k = ke(i, j);
            size_t nd[4];
            elementNodes(i, j, nd);
            for (int p = 0; p < 4; ++p) {
                const size_t node = nd[p];
                const bool atBase = (j == 0 && p < 2), atTop = (j == nz - 1 && p >= 2 && topHeld[node / rows]);
                if (!atBase && !atTop)
                    continue;
                double r = 0.0;
                for (int q = 0; q < 8; ++q) r += k[2 * p * 8 + q] * disp(nd[q / 2], q % 2);
                (atBase ? base : top) += r;
            }
        }
    sol.K = -base;
    sol.imbalance = std::abs(base + top) / std::max(1e-30, std::abs(base));
    sol.ok = true;
    sol.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return sol;
}

// Richardson with the observed order from the three finest: K = K3 - (K2 -
// K3) / (2^q - 1), q = log2((K1 - K2) / (K2 - K3)).
struct Extrapolated {
    double q = NAN, K = NAN;
};
Extrapolated Richardson(double k1, double k2, double k3) {
    Extrapolated x;
    const double ratio = (k1 - k2) / (k2 - k3);
    if (!(ratio > 1.0)) {  // not converging monotonically: keep the finest
        x.K = k3;
        return x;
    }
    x.q = std::log(ratio) / std::log(2.0);
    x.K = k3 - (k2 - k3) / (std::pow(2.0, x.q) - 1.0);
    return x;
}

// ---------------------------------------------------------------------------
// Running many lines on a few threads; a line asked for twice is solved once.

std::string KeyOf(const Line& line, const Levels& levels) {
    std::string key;
    char buf[128];
    auto add = [&](double v) {
        std::snprintf(buf, sizeof buf, "%.9g,", v);
        key += buf;
    };
    add(line.H);
    for (const Rect& r : line.rects) {
        key += "R";
        add(r.s0), add(r.s1), add(r.z0), add(r.z1);
        for (const Material& m : r.layers) add(m.E), add(m.nu), add(m.t);
    }
    key += "C";
    for (const auto& c : line.clamped) add(c.first), add(c.second);
    key += levels.refinement == Refinement::Nested ? "N" : "R";
    for (double h : levels.h) add(h);
    return key;
}

struct Result {
    Line line;
    Levels levels;
    std::vector<Solution> sol;
    Extrapolated x;
    double Finest() const { return sol.back().K; }
};

class Runner {
public:
    int Add(const Line& line, const Levels& levels) {
        const std::string key = KeyOf(line, levels);
        auto it = byKey_.find(key);
        if (it != byKey_.end())
            return it->second;
        results_.push_back({line, levels, std::vector<Solution>(levels.h.size()), {}});
        byKey_[key] = static_cast<int>(results_.size()) - 1;
        return static_cast<int>(results_.size()) - 1;
    }
    void Run(int threads) {
        struct Job {
            int id, level;
            double cost;
        };
        std::vector<Job> jobs;
        for (size_t id = 0; id < results_.size(); ++id) {
            const Result& r = results_[id];
            for (size_t l = 0; l < r.levels.h.size(); ++l) {
                const double h = r.levels.h[l], H = r.line.H;
                jobs.push_back({static_cast<int>(id), static_cast<int>(l),
                                (r.line.End() - r.line.Begin()) / h * std::pow(H / h, 3.0)});
            }
        }
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t k; (k = next++) < jobs.size();) {
                Result& r = results_[jobs[k].id];
                r.sol[jobs[k].level] = Solve(r.line, r.levels, jobs[k].level);
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        for (Result& r : results_) {
            const size_t m = r.sol.size();
            r.x = Richardson(r.sol[m - 3].K, r.sol[m - 2].K, r.sol[m - 1].K);
        }
    }
    const Result& operator[](int id) const { return results_[id]; }
    const std::vector<Result>& All() const { return results_; }

private:
    std::vector<Result> results_;
    std::map<std::string, int> byKey_;
};

// ---------------------------------------------------------------------------
// Materials.

// Ec of concrete, kN/m2 (GB 50010-2010 Table 4.1.5).
double ConcreteE(const std::string& grade) {
    static const std::map<std::string, double> table = {{"C20", 2.55e7}, {"C25", 2.80e7}, {"C30", 3.00e7},
                                                        {"C35", 3.15e7}, {"C40", 3.25e7}};
    auto it = table.find(grade);
    if (it == table.end()) {
        std::fprintf(stderr, "concrete %s is not in the table\n", grade.c_str());
        std::exit(2);
    }
    return it->second;
}

// f of fired brick masonry, MPa (GB 50003-2011 Table 3.2.1-1), MU10 only.
double BrickF(const std::string& block, const std::string& mortar) {
    static const std::map<std::string, double> mu10 = {
        {"M15", 2.31}, {"M10", 1.89}, {"M7.5", 1.69}, {"M5", 1.50}, {"M2.5", 1.30}};
    auto it = mu10.find(mortar);
    if (block != "MU10" || it == mu10.end()) {
        std::fprintf(stderr, "masonry %s / %s is not in the table\n", block.c_str(), mortar.c_str());
        std::exit(2);
    }
    return it->second;
}

Material Concrete(const std::string& grade, double t) { return {ConcreteE(grade), 0.2, t}; }
// E = 1600 f for fired brick on mortar of M2.5 and above (GB 50003-2011 Table 3.2.5-1).
Material Brick(const std::string& block, const std::string& mortar, double t) {
    return {1600.0 * BrickF(block, mortar) * 1000.0, 0.25, t};
}

// ---------------------------------------------------------------------------
// A standard storey of the model file, and its lines.

struct Storey {
    std::string name;
    double H = 0.0;
    std::vector<std::array<double, 2>> joints;  // m
    std::vector<std::array<int, 2>> grids;
    struct Opening {
        double offset, width, height, sill;
    };
    struct Wall {
        bool present = false;
        Material m{};
        bool hasOpening = false;
        Opening opening{};
    };
    struct Column {
        bool present = false;
        double bx = 0, hy = 0;  // along x, along y
        Material m{};           // thickness set per line
    };
    struct Beam {
        bool present = false;
        double b = 0, h = 0;
        Material m{};
    };
    std::vector<Wall> walls;      // by grid
    std::vector<Beam> beams;      // by grid
    std::vector<Column> columns;  // by joint
};

Storey ReadStorey(const nlohmann::json& model, const std::string& storeyName) {
    Storey st;
    int standard = -1;
    for (const auto& s : model.at("storeys"))
        if (s.at("name").get<std::string>() == storeyName) {
            standard = s.at("standard").get<int>();
            st.H = s.at("height").get<double>() / 1000.0;
        }
    if (standard < 0) {
        std::fprintf(stderr, "no storey %s in the model\n", storeyName.c_str());
        std::exit(2);
    }
    const auto& ss = model.at("standardStoreys").at(standard);
    st.name = storeyName + " (" + ss.at("name").get<std::string>() + ")";
    for (const auto& j : ss.at("joints")) st.joints.push_back({j[0].get<double>() / 1000.0, j[1].get<double>() / 1000.0});
    for (const auto& g : ss.at("grids")) st.grids.push_back({g[0].get<int>(), g[1].get<int>()});
    st.walls.resize(st.grids.size());
    st.beams.resize(st.grids.size());
    st.columns.resize(st.joints.size());
    const std::string concreteWalls = ss.value("concrete", nlohmann::json::object()).value("walls", "C30");
    for (const auto& w : ss.value("walls", nlohmann::json::array())) {
        Storey::Wall& wall = st.walls.at(w.at("grid").get<int>());
        wall.present = true;
        const double t = w.at("thickness").get<double>() / 1000.0;
        if (w.value("material", 1) == 6)
            wall.m = Concrete(w.value("concrete", concreteWalls), t);
        else {
            const auto& mas = ss.at("masonry");
            wall.m = Brick(w.value("block", mas.value("block", "")), w.value("mortar", mas.value("mortar", "")), t);
        }
        if (w.contains("opening")) {
            const auto& o = w.at("opening");
            wall.hasOpening = true;
            wall.opening = {o.at("offset").get<double>() / 1000.0, o.at("width").get<double>() / 1000.0,
                            o.at("height").get<double>() / 1000.0, o.value("sill", 0.0) / 1000.0};
        }
    }
    for (const auto& b : ss.value("beams", nlohmann::json::array())) {
        Storey::Beam& beam = st.beams.at(b.at("grid").get<int>());
        beam.present = true;
        beam.b = b.at("b").get<double>() / 1000.0;
        beam.h = b.at("h").get<double>() / 1000.0;
        beam.m = Concrete(b.value("concrete", "C30"), beam.b);
    }
    for (const auto& c : ss.value("columns", nlohmann::json::array())) {
        Storey::Column& col = st.columns.at(c.at("joint").get<int>());
        const auto& sec = model.at("columnSections").at(c.at("section").get<int>());
        if (sec.at("shape").get<std::string>() != "rect" || c.value("rotation", 0.0) != 0.0) {
            std::fprintf(stderr, "only unrotated rectangular columns\n");
            std::exit(2);
        }
        col.present = true;
        col.bx = sec.at("b").get<double>() / 1000.0;
        col.hy = sec.at("h").get<double>() / 1000.0;
        col.m = Concrete(c.value("concrete", "C25"), 0.0);
    }
    return st;
}

// An axis line: collinear grids with a wall or a beam, end to end.
struct Axis {
    char dir;      // 'X': s = x at y = coord; 'Y': s = y at x = coord
    double coord;  // m
    std::vector<int> grids;  // in order along s
};

double SOf(const Storey& st, char dir, int joint) { return st.joints[joint][dir == 'X' ? 0 : 1]; }

// Runs of grids along each axis line; a grid for which keep() is false is a
// gap that splits the line.
template <class Keep>
std::vector<Axis> Runs(const Storey& st, Keep keep) {
    std::map<std::pair<char, long>, std::vector<int>> byAxis;
    for (size_t g = 0; g < st.grids.size(); ++g) {
        if (!keep(static_cast<int>(g)))
            continue;
        const auto& a = st.joints[st.grids[g][0]];
        const auto& b = st.joints[st.grids[g][1]];
        if (std::abs(a[1] - b[1]) < 1e-6)
            byAxis[{'X', std::lround(a[1] * 1000.0)}].push_back(static_cast<int>(g));
        else if (std::abs(a[0] - b[0]) < 1e-6)
            byAxis[{'Y', std::lround(a[0] * 1000.0)}].push_back(static_cast<int>(g));
        else
            std::fprintf(stderr, "grid %zu is not along x or y: left out\n", g);
    }
    std::vector<Axis> out;
    for (auto& [k, grids] : byAxis) {
        const char dir = k.first;
        auto lo = [&](int g) { return std::min(SOf(st, dir, st.grids[g][0]), SOf(st, dir, st.grids[g][1])); };
        auto hi = [&](int g) { return std::max(SOf(st, dir, st.grids[g][0]), SOf(st, dir, st.grids[g][1])); };
        std::sort(grids.begin(), grids.end(), [&](int a, int b) { return lo(a) < lo(b); });
        for (int g : grids) {
            if (out.empty() || out.back().dir != dir || out.back().coord != k.second / 1000.0 ||
                std::abs(hi(out.back().grids.back()) - lo(g)) > 1e-6)
                out.push_back({dir, k.second / 1000.0, {}});
            out.back().grids.push_back(g);
        }
    }
    return out;
}

// The modelling choices of a frame storey's line.
struct Choices {
    bool bandIsBeam = true;     // over a walled grid the beam's band (300) rather than the wall (200)
    bool doorsClamped = true;   // the band over a door of a walled grid held like the wall top
    bool beamTopFree = true;    // over a grid with a beam only the band's top free but over the columns
    std::string Tag() const {
        std::string t;
        if (!bandIsBeam) t += "w";
        if (!doorsClamped) t += "d";
        if (!beamTopFree) t += "b";
        return t.empty() ? "G" : t;
    }
};

// Column at a joint, seen in a line: half its width along the line and its
// thickness across it.
std::pair<double, double> ColumnInLine(const Storey::Column& c, char dir) {
    return dir == 'X' ? std::make_pair(c.bx / 2.0, c.hy) : std::make_pair(c.hy / 2.0, c.bx);
}

// How far past its end joint a line reaches: to the outer face of the column
// there or of the walls that cross it.
double Reach(const Storey& st, char dir, int joint) {
    double r = 0.0;
    if (st.columns[joint].present)
        r = ColumnInLine(st.columns[joint], dir).first;
    for (size_t g = 0; g < st.grids.size(); ++g) {
        if (!st.walls[g].present || (st.grids[g][0] != joint && st.grids[g][1] != joint))
            continue;
        const auto& a = st.joints[st.grids[g][0]];
        const auto& b = st.joints[st.grids[g][1]];
        const bool along = dir == 'X' ? std::abs(a[1] - b[1]) < 1e-6 : std::abs(a[0] - b[0]) < 1e-6;
        if (!along)
            r = std::max(r, st.walls[g].m.t / 2.0);
    }
    return r;
}

struct BuiltLine {
    Line line;
    std::vector<int> joints;  // the joints in it with a column
};

BuiltLine BuildLine(const Storey& st, const Axis& ax, const Choices& ch) {
    BuiltLine out;
    Line& line = out.line;
    line.H = st.H;
    const char dir = ax.dir;
    const int n = static_cast<int>(ax.grids.size());
    std::vector<int> joints;
    auto ends = [&](int g) {
        int a = st.grids[g][0], b = st.grids[g][1];
        if (SOf(st, dir, a) > SOf(st, dir, b))
            std::swap(a, b);
        return std::make_pair(a, b);
    };
    const int firstJoint = ends(ax.grids.front()).first, lastJoint = ends(ax.grids.back()).second;
    const double sBegin = SOf(st, dir, firstJoint) - Reach(st, dir, firstJoint);
    const double sEnd = SOf(st, dir, lastJoint) + Reach(st, dir, lastJoint);
    std::vector<Rect> walls, voids, bands, columns;
    for (int k = 0; k < n; ++k) {
        const int g = ax.grids[k];
        const auto [ja, jb] = ends(g);
        if (k == 0 || joints.back() != ja)
            joints.push_back(ja);
        joints.push_back(jb);
        const double lo = k == 0 ? sBegin : SOf(st, dir, ja), hi = k == n - 1 ? sEnd : SOf(st, dir, jb);
        const Storey::Wall& w = st.walls[g];
        const Storey::Beam& b = st.beams[g];
        if (w.present) {
            line.rects.push_back({lo, hi, 0.0, st.H, {w.m}});
            double o0 = 0, o1 = 0;
            if (w.hasOpening) {
                const double s1 = SOf(st, dir, st.grids[g][0]);
                const double sign = SOf(st, dir, st.grids[g][1]) > s1 ? 1.0 : -1.0;
                o0 = s1 + sign * w.opening.offset;
                o1 = s1 + sign * (w.opening.offset + w.opening.width);
                if (o0 > o1)
                    std::swap(o0, o1);
                voids.push_back({o0, o1, w.opening.sill, std::min(st.H, w.opening.sill + w.opening.height), {}});
            }
            if (w.hasOpening && w.opening.sill <= 0.0 && !ch.doorsClamped) {
                line.clamped.push_back({lo, o0});
                line.clamped.push_back({o1, hi});
            } else {
                line.clamped.push_back({lo, hi});
            }
        } else if (b.present && !ch.beamTopFree) {
            line.clamped.push_back({lo, hi});
        }
        if (b.present) {
            const bool thicker = b.b >= (w.present ? w.m.t : 0.0);
            const bool beamGoverns = !w.present || (ch.bandIsBeam ? thicker : !thicker);
            if (beamGoverns)
                bands.push_back({lo, hi, st.H - b.h, st.H, {b.m}});
        }
    }
    for (int j : joints) {
        if (!st.columns[j].present)
            continue;
        const auto [half, thick] = ColumnInLine(st.columns[j], dir);
        Material m = st.columns[j].m;
        m.t = thick;
        const double s = SOf(st, dir, j);
        columns.push_back({s - half, s + half, 0.0, st.H, {m}});
        line.clamped.push_back({s - half, s + half});
        out.joints.push_back(j);
    }
    for (auto* v : {&voids, &bands, &columns}) line.rects.insert(line.rects.end(), v->begin(), v->end());
    char buf[160];
    std::snprintf(buf, sizeof buf, "%c %s=%-5.0f s %6.0f..%-6.0f", dir, dir == 'X' ? "y" : "x", ax.coord * 1000.0,
                  sBegin * 1000.0, sEnd * 1000.0);
    line.name = buf;
    return out;
}

// ---------------------------------------------------------------------------
// Printing.

void PrintResult(const char* label, const Result& r, bool withLevels = true) {
    std::printf("  %-44s", label);
    if (withLevels)
        for (const Solution& s : r.sol) std::printf(" %11.1f", s.K);
    if (std::isnan(r.x.q))
        std::printf("  q   -   K %11.1f (finest; not monotone)\n", r.x.K);
    else
        std::printf("  q %4.2f  K %11.1f\n", r.x.q, r.x.K);
}

std::string Thousands(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    std::string s = buf, out;
    int c = 0;
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        out.insert(out.begin(), s[i]);
        if (std::isdigit(static_cast<unsigned char>(s[i])) && ++c % 3 == 0 && i > 0 && s[i - 1] != '-')
            out.insert(out.begin(), ',');
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = "examples/bottom-frame/building.json";
    int threads = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else
            path = a;
    }
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s (run from the repository's root or give the model file)\n", path.c_str());
        return 2;
    }
    const nlohmann::json model = nlohmann::json::parse(in);
    const auto t0 = std::chrono::steady_clock::now();

    const Levels levels{{0.24, 0.12, 0.06, 0.03}, Refinement::Nested};
    Runner run;

    // A. The frame storey, every choice set.
    const Storey f1 = ReadStorey(model, "F1");
    const auto memberRuns = Runs(f1, [&](int g) { return f1.walls[g].present || f1.beams[g].present; });
    const auto wallRuns = Runs(f1, [&](int g) { return f1.walls[g].present; });
    std::vector<Choices> choiceSets;
    for (int bits = 0; bits < 8; ++bits) choiceSets.push_back({!(bits & 1), !(bits & 2), !(bits & 4)});
    std::vector<std::vector<int>> lineIds(choiceSets.size()), wallIds(choiceSets.size());
    std::vector<std::string> lineNames, wallNames;
    for (size_t c = 0; c < choiceSets.size(); ++c) {
        for (const Axis& ax : memberRuns) {
            BuiltLine b = BuildLine(f1, ax, choiceSets[c]);
            if (c == 0)
                lineNames.push_back(b.line.name);
            lineIds[c].push_back(run.Add(b.line, levels));
        }
        for (const Axis& ax : wallRuns) {
            BuiltLine b = BuildLine(f1, ax, choiceSets[c]);
            if (c == 0)
                wallNames.push_back(b.line.name);
            wallIds[c].push_back(run.Add(b.line, levels));
        }
    }
    // The columns standing in no wall of a direction.
    auto freeColumns = [&](char dir) {
        int count = 0;
        for (const Axis& ax : memberRuns) {
            if (ax.dir != dir)
                continue;
            for (int j : BuildLine(f1, ax, Choices{}).joints) {
                bool inWall = false;
                for (const Axis& w : wallRuns)
                    if (w.dir == dir && w.coord == ax.coord)
                        for (int k : BuildLine(f1, w, Choices{}).joints) inWall |= k == j;
                count += inWall ? 0 : 1;
            }
        }
        return count;
    };
    const int freeX = freeColumns('X'), freeY = freeColumns('Y');
    // The free column: 500 x 500, fixed base, clamped top.
    const Material c30col = Concrete("C30", 0.5);
    Line column{"column 500 x 500 C30", f1.H, {{-0.25, 0.25, 0.0, f1.H, {c30col}}}, {{-0.25, 0.25}}};
    const int columnId = run.Add(column, levels);

    // B. The first masonry storey.
    const Storey f2 = ReadStorey(model, "F2");
    const auto masonryRuns = Runs(f2, [&](int g) { return f2.walls[g].present; });
    std::vector<int> masonryIds;
    std::vector<std::string> masonryNames;
    for (const Axis& ax : masonryRuns) {
        BuiltLine b = BuildLine(f2, ax, Choices{});
        masonryNames.push_back(b.line.name);
        masonryIds.push_back(run.Add(b.line, levels));
    }

    // C. Two frame walls built by hand: 200 mm C30 between the axes of two
    // 500 x 500 columns 4200 apart, a 300 x 700 beam on it, 4500 high.
    auto unitWall = [&](bool door, const Choices& ch) {
        const double H = 4.5;
        const Material wall = Concrete("C30", 0.2), beam = Concrete("C30", 0.3), col = Concrete("C30", 0.5);
        Line l{door ? "wall 4200, door 1000 x 2400 at 1600" : "wall 4200, solid", H, {}, {}};
        l.rects.push_back({-0.25, 4.45, 0.0, H, {wall}});
        if (door)
            l.rects.push_back({1.6, 2.6, 0.0, 2.4, {}});
        if (ch.bandIsBeam)
            l.rects.push_back({-0.25, 4.45, H - 0.7, H, {beam}});
        l.rects.push_back({-0.25, 0.25, 0.0, H, {col}});
        l.rects.push_back({3.95, 4.45, 0.0, H, {col}});
        if (door && !ch.doorsClamped)
            l.clamped = {{-0.25, 1.6}, {2.6, 4.45}};
        else
            l.clamped = {{-0.25, 4.45}};
        return l;
    };
    std::vector<std::array<int, 2>> unitIds;
    for (const Choices& ch : choiceSets)
        unitIds.push_back({run.Add(unitWall(false, ch), levels), run.Add(unitWall(true, ch), levels)});

    // D. The tie column walls, on that tool's meshes.
    const Material masonry{2.4e6, 0.25, 0.24}, concrete{2.80e7, 0.2, 0.24};
    const double etaK = 1.29;
    const Material strengthened{2.4e6, 0.25, 0.24 * etaK}, layer{2.4e6, 0.25, 0.24 * (etaK - 1.0)};
    struct TieCase {
        const char* name;
        std::vector<std::pair<double, Layers>> bands;
        double reference;
    };
    const std::vector<TieCase> tieCases = {
        {"3600 without column", {{3.6, {masonry}}}, 205296.86},
        {"3600, column 240 at its end", {{3.36, {masonry}}, {0.24, {concrete}}}, 244397.78},
        {"3600, column 370 at its end", {{3.23, {masonry}}, {0.37, {concrete}}}, 258941.32},
        {"3480, column 240 inside its end", {{3.24, {masonry}}, {0.24, {concrete}}}, 234817.83},
        {"3600, column 240, strengthened 1.29", {{3.36, {strengthened}}, {0.24, {concrete, layer}}}, 310892.12},
    };
    const Levels tieLevels{{3.6 / 30, 3.6 / 60, 3.6 / 120, 3.6 / 240}, Refinement::Rounded};
    std::vector<int> tieIds;
    for (const TieCase& tc : tieCases) {
        Line l{tc.name, 2.9, {}, {}};
        double s = 0.0;
        for (const auto& [len, layers] : tc.bands) {
            l.rects.push_back({s, s + len, 0.0, 2.9, layers});
            s += len;
        }
        l.clamped = {{0.0, s}};
        tieIds.push_back(run.Add(l, tieLevels));
    }

    // E. A free wall end under a beam that runs on to a column: the 3480 mm
    // wall of D with its C25 column 240 x 240 on its end joint (masonry to
    // 3360, the column to 3600), a C30 beam 240 x 500 on to a C25 column
    // 240 x 240 centred 2520 further (5880 .. 6120); the beam's band free at
    // the top but over the columns. The wall's part: the line less the far
    // column alone.
    const Material c25tie{2.80e7, 0.2, 0.24}, c30beam{3.0e7, 0.2, 0.24};
    Line endLine{"wall 3480, its column, a beam on to a column", 2.9, {}, {}};
    endLine.rects = {{0.0, 3.36, 0.0, 2.9, {masonry}},
                     {3.36, 3.6, 0.0, 2.9, {c25tie}},
                     {3.6, 5.88, 2.4, 2.9, {c30beam}},
                     {5.88, 6.12, 0.0, 2.9, {c25tie}}};
    endLine.clamped = {{0.0, 3.6}, {5.88, 6.12}};
    Line farColumn{"the far column alone", 2.9, {{5.88, 6.12, 0.0, 2.9, {c25tie}}}, {{5.88, 6.12}}};
    const Levels endLevels{{0.12, 0.06, 0.03, 0.015}, Refinement::Nested};
    const int endId = run.Add(endLine, endLevels), farId = run.Add(farColumn, endLevels);

    // F. Frame walls with windows and doors (the table test of the formula
    // and the finite-element route): C30 walls between two square C30
    // columns at the grid's ends, the line from outer face to outer face,
    // the top held over the whole line, no beam.
    struct FrameWall {
        const char* name;
        double axes, H, t, col;
        std::vector<std::array<double, 4>> openings;  // offset from the first axis, width, height, sill (mm)
    };
    const std::vector<FrameWall> frameWalls = {
        {"solid 4800", 4800, 4200, 200, 500, {}},
        {"door in the middle", 4800, 4200, 200, 500, {{1800, 1200, 2700, 0}}},
        {"door near an end", 4800, 4200, 200, 500, {{600, 1000, 2400, 0}}},
        {"window in the middle", 4800, 4200, 200, 500, {{1200, 2400, 2100, 600}}},
        {"window near an end", 4800, 4200, 200, 500, {{600, 1500, 1800, 900}}},
        {"two windows", 6000, 4200, 200, 500, {{900, 1500, 1800, 900}, {3600, 1500, 1800, 900}}},
        {"a door and a window", 6000, 4200, 200, 500, {{700, 1000, 2700, 0}, {3000, 1800, 1800, 900}}},
        {"coupled walls, deep lintel", 6000, 4200, 200, 500, {{2400, 1200, 2400, 0}}},
        {"coupled walls, shallow lintel", 6000, 4200, 200, 500, {{2400, 1200, 3600, 0}}},
        {"door 1500 in a 4000 grid", 4000, 4200, 200, 500, {{1250, 1500, 2700, 0}}},
        {"6000 without columns, door 1000 x 2100 at 1000, storey 3000", 6000, 3000, 200, 0, {{1000, 1000, 2100, 0}}},
    };
    std::vector<int> frameWallIds;
    for (const FrameWall& fw : frameWalls) {
        const double a = fw.axes / 1000.0, H = fw.H / 1000.0, half = fw.col / 2000.0;
        Line l{fw.name, H, {}, {{-half, a + half}}};
        l.rects.push_back({-half, a + half, 0.0, H, {Concrete("C30", fw.t / 1000.0)}});
        for (const auto& o : fw.openings)
            l.rects.push_back({o[0] / 1000.0, (o[0] + o[1]) / 1000.0, o[3] / 1000.0,
                               std::min(H, (o[3] + o[2]) / 1000.0), {}});
        if (fw.col > 0.0)
            for (double x : {0.0, a})
                l.rects.push_back({x - half, x + half, 0.0, H, {Concrete("C30", fw.col / 1000.0)}});
        frameWallIds.push_back(run.Add(l, levels));
    }

    run.Run(threads);
    double worstImbalance = 0.0, slowest = 0.0;
    long long largest = 0;
    for (const Result& r : run.All())
        for (const Solution& s : r.sol) {
            if (!s.ok) {
                std::fprintf(stderr, "%s: no solution\n", r.line.name.c_str());
                return 1;
            }
            worstImbalance = std::max(worstImbalance, s.imbalance);
            slowest = std::max(slowest, s.seconds);
            largest = std::max(largest, s.stored);
        }

    // ---- A.
    std::printf("A. %s, H %.0f mm; K in kN/m at h = 240, 120, 60, 30 mm, observed order q, extrapolated K\n",
                f1.name.c_str(), f1.H * 1000.0);
    std::printf("   governing choices: band over a walled grid the beam (300), doors' band held, beam-only band free\n");
    double sumX = 0.0, sumY = 0.0;
    for (size_t i = 0; i < lineNames.size(); ++i) {
        const Result& r = run[lineIds[0][i]];
        PrintResult(lineNames[i].c_str(), r);
        (lineNames[i][0] == 'X' ? sumX : sumY) += r.x.K;
    }
    std::printf("  lines' sum: X %s  Y %s\n", Thousands(sumX).c_str(), Thousands(sumY).c_str());
    std::printf("  each wall alone with its own columns:\n");
    double wallsX = 0.0, wallsY = 0.0;
    for (size_t i = 0; i < wallNames.size(); ++i) {
        const Result& r = run[wallIds[0][i]];
        PrintResult(wallNames[i].c_str(), r);
        (wallNames[i][0] == 'X' ? wallsX : wallsY) += r.x.K;
    }
    const Result& col = run[columnId];
    PrintResult("free column 500 x 500 (plane stress)", col);
    // By hand: a fixed-fixed Timoshenko column, kappa = 5/6.
    const double E = 3.0e7, G = E / (2.0 * (1.0 + 0.2)), cb = 0.5, ch = f1.H;
    const double I = cb * cb * cb * cb / 12.0, kappa = 5.0 / 6.0;
    const double flexural = 12.0 * E * I / (ch * ch * ch), phi = 12.0 * E * I / (kappa * G * cb * cb * ch * ch);
    const double byHand = flexural / (1.0 + phi);
    std::printf("  free column by hand: 12EI/h3 %.1f, /(1 + %.4f) = %.1f kN/m (plane stress %+.2f %%)\n", flexural,
                phi, byHand, (col.x.K / byHand - 1.0) * 100.0);
    std::printf("  walls alone + free columns (X %d, Y %d at %.1f): X %s  Y %s\n", freeX, freeY, col.x.K,
                Thousands(wallsX + freeX * col.x.K).c_str(), Thousands(wallsY + freeY * col.x.K).c_str());

    std::printf("\n  choice sets (w: band over walled grids the wall 200; d: doors' band free; b: beam-only band "
                "held);\n  extrapolated K of each line and the totals, kN/m\n");
    std::printf("  %-30s", "");
    for (const Choices& ch : choiceSets) std::printf(" %10s", ch.Tag().c_str());
    std::printf("\n");
    std::vector<double> tx(choiceSets.size(), 0.0), ty(choiceSets.size(), 0.0), cx(tx), cy(ty);
    for (size_t i = 0; i < lineNames.size(); ++i) {
        std::printf("  %-30s", lineNames[i].c_str());
        for (size_t c = 0; c < choiceSets.size(); ++c) {
            const double k = run[lineIds[c][i]].x.K;
            std::printf(" %10.0f", k);
            (lineNames[i][0] == 'X' ? tx : ty)[c] += k;
        }
        std::printf("\n");
    }
    for (size_t i = 0; i < wallNames.size(); ++i) {
        std::printf("  alone %-24s", wallNames[i].c_str());
        for (size_t c = 0; c < choiceSets.size(); ++c) {
            const double k = run[wallIds[c][i]].x.K;
            std::printf(" %10.0f", k);
            (wallNames[i][0] == 'X' ? cx : cy)[c] += k;
        }
        std::printf("\n");
    }
    const double engX = 4948360.0, engY = 6427053.0;
    auto totals = [&](const char* label, const std::vector<double>& v, double add, double eng) {
        std::printf("  %-30s", label);
        for (double k : v) std::printf(" %10.0f", k + add);
        std::printf("\n  %-30s", "  against the engineer");
        for (double k : v) std::printf(" %+9.2f%%", ((k + add) / eng - 1.0) * 100.0);
        std::printf("\n");
    };
    totals("X lines' sum", tx, 0.0, engX);
    totals("Y lines' sum", ty, 0.0, engY);
    totals("X walls + free cols (FE)", cx, freeX * col.x.K, engX);
    totals("Y walls + free cols (FE)", cy, freeY * col.x.K, engY);
    totals("X walls + free cols (12EI/h3)", cx, freeX * flexural, engX);
    totals("Y walls + free cols (12EI/h3)", cy, freeY * flexural, engY);

    // ---- B.
    std::printf("\nB. %s, H %.0f mm, every wall's top held, base fixed\n", f2.name.c_str(), f2.H * 1000.0);
    double mx = 0.0, my = 0.0;
    for (size_t i = 0; i < masonryNames.size(); ++i) {
        const Result& r = run[masonryIds[i]];
        PrintResult(masonryNames[i].c_str(), r);
        (masonryNames[i][0] == 'X' ? mx : my) += r.x.K;
    }
    std::printf("  storey F2: X %s (engineer 4,591,734, formula 5,761,520)  Y %s (engineer 8,379,132, formula "
                "7,703,085)\n",
                Thousands(mx).c_str(), Thousands(my).c_str());
    for (size_t i = 0; i < masonryNames.size(); ++i)
        if (masonryNames[i].rfind("X y=0 ", 0) == 0)
            std::printf("  line y = 0 (BW1 of storey 2): %s (the formula's 1,683,061 is %+.2f %% on it)\n",
                        Thousands(run[masonryIds[i]].x.K).c_str(),
                        (1683061.0 / run[masonryIds[i]].x.K - 1.0) * 100.0);
    std::printf("  ratio F2 / F1 (GB 50011-2010 7.1.8): governing lines' sums X %.3f  Y %.3f; walls (band the "
                "wall) + free columns at 12EI/h3 X %.3f  Y %.3f\n",
                mx / tx[0], my / ty[0], mx / (cx[1] + freeX * flexural), my / (cy[1] + freeY * flexural));

    // ---- C.
    std::printf("\nC. frame walls for the unit tests (C30, 4500 high, 200 wall between 500 x 500 columns 4200 "
                "apart, 300 x 700 beam; the line 4700)\n");
    PrintResult("solid", run[unitIds[0][0]]);
    PrintResult("door 1000 x 2400, near edge 1600 from the axis", run[unitIds[0][1]]);
    std::printf("  %-30s", "variants:");
    for (const Choices& ch : choiceSets) std::printf(" %10s", ch.Tag().c_str());
    std::printf("\n  %-30s", "solid");
    for (const auto& ids : unitIds) std::printf(" %10.0f", run[ids[0]].x.K);
    std::printf("\n  %-30s", "door");
    for (const auto& ids : unitIds) std::printf(" %10.0f", run[ids[1]].x.K);
    std::printf("\n");

    // ---- D.
    std::printf("\nD. the tie column walls (meshes of 120, 60, 30, 15 mm, as tie_column_wall.cpp)\n");
    for (size_t i = 0; i < tieCases.size(); ++i) {
        const Result& r = run[tieIds[i]];
        PrintResult(tieCases[i].name, r);
        std::printf("  %-44s reference %.2f, %+.5f %%\n", "", tieCases[i].reference,
                    (r.x.K / tieCases[i].reference - 1.0) * 100.0);
    }
    // ---- E.
    std::printf("\nE. a free wall end under a beam that runs on to a column (meshes of 120, 60, 30, 15 mm)\n");
    PrintResult(endLine.name.c_str(), run[endId]);
    PrintResult(farColumn.name.c_str(), run[farId]);
    std::printf("  the wall's part: %.1f kN/m (the wall alone, D: 244397.8)\n", run[endId].x.K - run[farId].x.K);
    // ---- F.
    std::printf("\nF. frame walls with windows and doors (C30, columns as flanges, top held, no beam)\n");
    for (size_t i = 0; i < frameWalls.size(); ++i) PrintResult(frameWalls[i].name, run[frameWallIds[i]]);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("\n%zu lines solved; largest store %.0f MB; slowest solve %.1f s; worst |base + top| / base %.1e; "
                "%.0f s on %d threads\n",
                run.All().size(), largest * 8.0 / 1e6, slowest, worstImbalance, total, threads);
}
