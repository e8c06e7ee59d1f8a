// The library's elements and assembly against closed forms: a panel in
// simple shear (every boundary node moved by gamma z) must carry G A gamma on
// any mesh; the frame member's fixed-guided stiffness.
#include <fea/solver.h>

#include <gtest/gtest.h>

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct PanelMesh {
    std::vector<double> x, y;
    std::vector<std::vector<int>> elems;
};

// An nx x ny grid over b x h; shift moves interior nodes; triangles splits
// every other cell into two triangles.
PanelMesh Grid(double b, double h, int nx, int ny, const std::function<void(double&, double&)>& shift, bool triangles) {
    PanelMesh m;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            double px = b * i / nx, py = h * j / ny;
            if (i > 0 && i < nx && j > 0 && j < ny)
                shift(px, py);
            m.x.push_back(px);
            m.y.push_back(py);
        }
    auto id = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = id(i, j), b2 = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            if (triangles && (i + j) % 2 == 0) {
                m.elems.push_back({a, b2, c});
                m.elems.push_back({a, c, d});
            } else {
                m.elems.push_back({a, b2, c, d});
            }
        }
    return m;
}

TEST(FeaElements, SimpleShearCarriesGAgammaOnAnyMesh) {
    // b = 2.0 m, h = 1.5 m, t = 0.24 m, E = 1.0e6 kN/m2, nu = 0.25:
    // G = E / 2.5 = 4.0e5 kN/m2; gamma = 1/h; the horizontal force on the top
    // edge is G b t gamma = 4.0e5 * 2.0 * 0.24 / 1.5 = 128000 kN.
    const double b = 2.0, h = 1.5, t = 0.24, E = 1.0e6, nu = 0.25, gamma = 1.0 / h;
    const double expected = 128000.0;
    struct Case {
        const char* name;
        PanelMesh mesh;
    };
    const auto none = [](double&, double&) {};
    const auto skew = [](double& px, double& py) {
        px += 0.11 * std::sin(7.0 * px + 3.0 * py);
        py += 0.09 * std::cos(5.0 * px - 2.0 * py);
    };
    const Case cases[] = {
        {"regular 4 x 3", Grid(b, h, 4, 3, none, false)},
        {"distorted 6 x 5", Grid(b, h, 6, 5, skew, false)},
        {"distorted, triangles mixed in", Grid(b, h, 5, 4, skew, true)},
        {"one element", Grid(b, h, 1, 1, none, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ruvfea::Assembly a;
        const int nn = static_cast<int>(c.mesh.x.size());
        for (int i = 0; i < nn; ++i)
            a.AddNode();
        for (const auto& el : c.mesh.elems) {
            ruvfea::Assembly::Element ae;
            double ex[4], ey[4];
            for (size_t k = 0; k < el.size(); ++k) {
                ex[k] = c.mesh.x[static_cast<size_t>(el[k])];
                ey[k] = c.mesh.y[static_cast<size_t>(el[k])];
            }
            ASSERT_TRUE(ruvfea::PlanarStiffness(static_cast<int>(el.size()), ex, ey, E, nu, t, ae.k));
            ae.nodes = el;
            a.elements.push_back(ae);
        }
        auto onBoundary = [&](int i) {
            const double px = c.mesh.x[static_cast<size_t>(i)], py = c.mesh.y[static_cast<size_t>(i)];
            return std::abs(px) < 1e-12 || std::abs(px - b) < 1e-12 || std::abs(py) < 1e-12 || std::abs(py - h) < 1e-12;
        };
        for (int i = 0; i < nn; ++i)
            if (onBoundary(i))
                a.Prescribe(i, gamma * c.mesh.y[static_cast<size_t>(i)], 0.0);
        const ruvfea::Solution s = ruvfea::Solve(a);
        ASSERT_TRUE(s.ok) << s.error;
        double top = 0.0, base = 0.0;
        for (int i = 0; i < nn; ++i) {
            const double py = c.mesh.y[static_cast<size_t>(i)];
            if (std::abs(py - h) < 1e-12)
                top += s.forces[static_cast<size_t>(2 * i)];
            if (std::abs(py) < 1e-12)
                base += s.forces[static_cast<size_t>(2 * i)];
            // The exact field is reproduced inside too.
            EXPECT_NEAR(s.u[static_cast<size_t>(2 * i)], gamma * py, 1e-9);
            EXPECT_NEAR(s.u[static_cast<size_t>(2 * i + 1)], 0.0, 1e-9);
        }
        EXPECT_NEAR(top, expected, 1e-6 * expected);
        EXPECT_NEAR(base, -expected, 1e-6 * expected);
    }
}

TEST(FeaElements, SolveGivesTheBitsOfTheTextbookAssemblyAndFactorisation) {
    // The solver finds each entry's place by pairs of element nodes and
    // orders the matrix's own pattern; the displacements must be those of
    // the free dofs' matrix summed by setFromTriplets and solved by
    // SimplicialLDLT with its AMD ordering, to the bit. The meshes hold
    // nodes with one dof prescribed and one free (rows of a node that are
    // not side by side), triangles, a node listed twice in an element, and
    // a two-node member.
    const double b = 3.6, h = 2.8, t = 0.24, E = 3.0e6, nu = 0.2;
    const auto skew = [](double& px, double& py) {
        px += 0.07 * std::sin(5.0 * px + 2.0 * py);
        py += 0.05 * std::cos(3.0 * px - py);
    };
    for (const bool triangles : {false, true}) {
        SCOPED_TRACE(triangles ? "triangles mixed in" : "quadrilaterals");
        const PanelMesh mesh = Grid(b, h, 9, 7, skew, triangles);
        ruvfea::Assembly a;
        const int nn = static_cast<int>(mesh.x.size());
        for (int i = 0; i < nn; ++i)
            a.AddNode();
        for (const auto& el : mesh.elems) {
            ruvfea::Assembly::Element ae;
            double ex[4], ey[4];
            for (size_t k = 0; k < el.size(); ++k) {
                ex[k] = mesh.x[static_cast<size_t>(el[k])];
                ey[k] = mesh.y[static_cast<size_t>(el[k])];
            }
            ASSERT_TRUE(ruvfea::PlanarStiffness(static_cast<int>(el.size()), ex, ey, E, nu, t, ae.k));
            ae.nodes = el;
            a.elements.push_back(ae);
        }
        // A member from a corner of the top row to the middle of the panel,
        // and the same small element given with one node twice.
        ruvfea::Assembly::Element member;
        const int top0 = 7 * 10, mid = 3 * 10 + 4;
        ASSERT_TRUE(ruvfea::FrameStiffness(mesh.x[top0], mesh.y[top0], mesh.x[mid], mesh.y[mid], 2.8e7, 1.2e7, 0.0576,
                                           2.7648e-4, 0.048, member.k));
        member.nodes = {top0, mid};
        a.elements.push_back(member);
        ruvfea::Assembly::Element twice = member;
        twice.nodes = {mid, mid};
        a.elements.push_back(twice);
        // Bottom fixed; the top moved by a unit horizontally with no
        // vertical movement; the left edge's inner nodes held horizontally
        // only, the right edge's vertically only.
        for (int i = 0; i <= 9; ++i) {
            a.Prescribe(i, 0.0, 0.0);
            a.Prescribe(70 + i, 1.0, 0.0);
        }
        for (int j = 1; j < 7; ++j) {
            a.prescribed[2 * (10 * j)] = 0.0;
            a.prescribed[2 * (10 * j + 9) + 1] = 0.0;
        }
        const ruvfea::Solution s = ruvfea::Solve(a);
        ASSERT_TRUE(s.ok) << s.error;

        // The reference: a list of entries over the free dofs.
        std::vector<int> freeIndex(static_cast<size_t>(2 * nn), -1);
        int nfree = 0;
        for (int d = 0; d < 2 * nn; ++d)
            if (!a.prescribed.count(d))
                freeIndex[static_cast<size_t>(d)] = nfree++;
        std::vector<Eigen::Triplet<double>> entries;
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(nfree);
        for (const auto& e : a.elements) {
            const size_t m = 2 * e.nodes.size();
            for (size_t r = 0; r < m; ++r) {
                const int fr = freeIndex[2 * static_cast<size_t>(e.nodes[r / 2]) + r % 2];
                if (fr < 0)
                    continue;
                for (size_t c = 0; c < m; ++c) {
                    const int gc = 2 * e.nodes[c / 2] + static_cast<int>(c % 2);
                    const int fc = freeIndex[static_cast<size_t>(gc)];
                    if (fc >= 0)
                        entries.emplace_back(fr, fc, e.k[r * m + c]);
                    else
                        rhs(fr) -= e.k[r * m + c] * a.prescribed.at(gc);
                }
            }
        }
        Eigen::SparseMatrix<double> K(nfree, nfree);
        K.setFromTriplets(entries.begin(), entries.end());
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(K);
        ASSERT_EQ(ldlt.info(), Eigen::Success);
        const Eigen::VectorXd x = ldlt.solve(rhs);
        int differing = 0;
        for (int d = 0; d < 2 * nn; ++d) {
            const int f = freeIndex[static_cast<size_t>(d)];
            if (f >= 0 && std::memcmp(&x(f), &s.u[static_cast<size_t>(d)], sizeof(double)) != 0)
                ++differing;
        }
        EXPECT_EQ(differing, 0) << "of " << nfree << " free dofs";
    }
}

TEST(FeaElements, ElementsStayInEquilibriumUnderRigidMotion) {
    // A rigid rotation of a skewed quad and a triangle produces no forces.
    const double x[4] = {0.0, 1.3, 1.5, -0.1}, y[4] = {0.0, 0.2, 1.1, 0.9};
    for (int count : {3, 4}) {
        std::vector<double> k;
        ASSERT_TRUE(ruvfea::PlanarStiffness(count, x, y, 2.0e6, 0.2, 0.3, k));
        const int m = 2 * count;
        for (int r = 0; r < m; ++r) {
            double f = 0.0;
            for (int c = 0; c < count; ++c)
                f += k[static_cast<size_t>(r * m + 2 * c)] * (-y[c]) + k[static_cast<size_t>(r * m + 2 * c + 1)] * x[c];
            EXPECT_NEAR(f, 0.0, 1e-6);
        }
    }
}

TEST(FeaElements, DegenerateShapesAreRefused) {
    const double x[4] = {0.0, 1.0, 2.0, 3.0}, y[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<double> k;
    EXPECT_FALSE(ruvfea::PlanarStiffness(3, x, y, 1e6, 0.25, 0.24, k));
    EXPECT_FALSE(ruvfea::PlanarStiffness(4, x, y, 1e6, 0.25, 0.24, k));
    const double sq[4] = {0.0, 1.0, 1.0, 0.0}, sy[4] = {0.0, 0.0, 1.0, 1.0};
    EXPECT_FALSE(ruvfea::PlanarStiffness(4, sq, sy, 1e6, 0.6, 0.24, k));  // nu out of range
    EXPECT_FALSE(ruvfea::PlanarStiffness(4, sq, sy, std::nan(""), 0.25, 0.24, k));
    EXPECT_FALSE(ruvfea::FrameStiffness(0.0, 0.0, 0.0, 0.0, 3e7, 1.25e7, 0.0576, 2.7648e-4, 0.048, k));
}

TEST(FeaElements, FrameMemberIsFixedGuidedWithShear) {
    // Column 0.24 x 0.24 m, L = 2.8 m, E = 3.0e7, G = 1.25e7 kN/m2:
    // I = 0.24^4/12 = 2.7648e-4 m4, As = A/1.2 = 0.048 m2;
    // 12EI/L^3 = 99532.8 / 21.952 = 4534.111 kN/m;
    // phi = 12EI/(G As L^2) = 99532.8 / (1.25e7 * 0.048 * 7.84) = 0.0211592;
    // k = 4534.111 / 1.0211592 = 4440.16 kN/m; axial EA/L = 3e7 * 0.0576 / 2.8 = 617142.9 kN/m.
    std::vector<double> k;
    ASSERT_TRUE(ruvfea::FrameStiffness(0.0, 0.0, 0.0, 2.8, 3.0e7, 1.25e7, 0.0576, 2.7648e-4, 0.048, k));
    EXPECT_NEAR(k[0], 4440.16, 0.01);            // u1 u1
    EXPECT_NEAR(k[2], -4440.16, 0.01);           // u1 u2
    EXPECT_NEAR(k[5], 617142.857, 0.001);        // w1 w1
    EXPECT_NEAR(k[1], 0.0, 1e-9);                // no coupling of a vertical member
}

}  // namespace
