// The mesher's default mesh against the converged stiffness: three walls of a
// brick storey meshed by the mesher at the project's default mesh length and
// solved by the finite-element library as the stiffness run solves a frame
// (fixed base, rigid floor moved by one unit; K = the force on the floor).
#include <Halvic.h>
#include <Halvic/standin.h>
#include <fea/solver.h>

#include "TempDir.h"
#include "halvic_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

using namespace halvictest;
using testsupport::TempDir;

namespace {

// The project's default mesh length (qtProject), mm.
constexpr double kDefaultMeshLength = 250.0;

// Fired brick (Poisson's ratio 0.25 as the model file writes it: G = 0.4 E,
// GB 50003-2011 3.2.5), a 370 mm wall; K is proportional to E, so E = 1e6
// kN/m2 keeps the numbers plain.
constexpr double kE = 1.0e6, kNu = 0.25, kThick = 0.37;

// The strip's meshes joined along their shared edges into one frame, solved
// with the floor moved one unit along the strip. K in kN/m; 0 when the
// mesher or the solve fails.
double FrameStiffness(const Strip& strip, double meshLength, int* elements = nullptr) {
    TempDir dir;
    std::ofstream(dir / "ruvQTMesh.dat", std::ios::binary) << StripsInput({strip});
    std::wstring in = dir.WinPath("ruvQTMesh.dat"), out = dir.WinPath("ruvQTMeshResult.dat");
    halvicjlqwgzcx(meshLength, in.data(), out.data());
    EXPECT_EQ(halvicLastError(), "");
    const std::vector<ResultMesh> meshes = ReadResult(dir / "ruvQTMeshResult.dat");
    EXPECT_EQ(meshes.size(), strip.pieces.size());
    if (meshes.size() != strip.pieces.size())
        return 0.0;

    // Nodes by their place along the strip (the mesher prints mm to three
    // decimals, the pieces start at whole mm): the end edge of a piece and
    // the start edge of the next one meet in the same nodes.
    ruvfea::Assembly a;
    std::map<std::pair<long long, long long>, int> nodeAt;
    double offset = 0.0;
    int count = 0;
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        std::vector<int> node;
        for (const ResultNode& n : meshes[m].nodes) {
            const std::pair<long long, long long> key{std::llround((offset + n.x) * 1000.0), std::llround(n.y * 1000.0)};
            auto it = nodeAt.find(key);
            if (it == nodeAt.end()) {
                it = nodeAt.emplace(key, a.AddNode()).first;
                if (n.y == 0.0)
                    a.Prescribe(it->second, 0.0, 0.0);
                else if (n.y == strip.height)
                    a.Prescribe(it->second, 1.0, 0.0);
            }
            node.push_back(it->second);
        }
        for (const auto& el : meshes[m].elements) {
            double x[4], y[4];
            ruvfea::Assembly::Element e;
            for (std::size_t k = 0; k < 4; ++k) {
                const ResultNode& n = meshes[m].nodes[static_cast<std::size_t>(el[k] - 1)];
                x[k] = (offset + n.x) / 1000.0;
                y[k] = n.y / 1000.0;
                e.nodes.push_back(node[static_cast<std::size_t>(el[k] - 1)]);
            }
            EXPECT_TRUE(ruvfea::PlanarStiffness(4, x, y, kE, kNu, kThick, e.k));
            a.elements.push_back(std::move(e));
            ++count;
        }
        offset += strip.pieces[m].length;
    }
    if (elements)
        *elements = count;
    const ruvfea::Solution s = ruvfea::Solve(a);
    EXPECT_TRUE(s.ok) << s.error;
    if (!s.ok)
        return 0.0;
    double top = 0.0, base = 0.0;
    for (const auto& [dof, value] : a.prescribed) {
        if (dof % 2 != 0)
            continue;
        (value == 1.0 ? top : base) += s.forces[static_cast<std::size_t>(dof)];
    }
    EXPECT_NEAR(top, -base, 1e-8 * top);  // the floor's force and the base reactions balance
    return top;
}

// The front wall of the brick residence's storeys: ten bays along 33 m, the
// windows 900 above the floor and 1500 high; the corner piers 1050 wide, the
// piers between the windows 1800 to 1950 (two pieces each).
Strip Facade(double height) {
    Strip s{{}, height};
    const double bay[] = {3300, 3600, 2700, 3600, 3300, 3300, 3600, 2700, 3600, 3300};
    const double offset[] = {1050, 900, 900, 900, 900, 900, 900, 900, 900, 1050};
    const double width[] = {1200, 1800, 900, 1800, 1500, 1500, 1800, 900, 1800, 1200};
    for (int i = 0; i < 10; ++i)
        s.pieces.push_back({bay[i], offset[i], 900, width[i], 1500});
    return s;
}

// Each wall's K within 2 % of the converged value at the default mesh
// length; on the two small walls a mesh of half that length lies closer
// still (on the facade that mesh would take most of the test's time).
//
// The converged values (kN/m) were worked out once with the library's
// elements on uniform meshes of equal parts of 31.25, 15.625 and 7.8125 mm
// and extrapolated to a zero mesh length by K = K3 - (K2 - K3) / (2^q - 1).
// For the solid pier the three meshes (101214.3, 101198.3, 101193.3) give
// q = 1.69 (a halving changes K 3.2 times less than the one before; K3
// already lies 0.002 % above the limit). For the walls with windows the error
// comes from the re-entrant corners of the openings, where the stress grows
// as r^-0.4555 and the energy error falls as h^(2 x 0.5445): q = 1.089 (the
// meshes themselves give 1.13 and 1.12). The window bay's meshes give
// 31125.9, 31017.0 and 30967.1, the facade's 662904.5, 661235.6 and
// 660466.6: K3 lies 0.14 % and 0.10 % above the limit. The limits change by
// less than 0.01 % between q = 1.089 and the observed q.
TEST(HalvicStiffness, DefaultMeshWithinTwoPerCentOfTheConvergedStiffness) {
    struct Case {
        const char* what;
        Strip strip;
        double converged;
        bool finer;
    };
    const Case cases[] = {
        {"solid pier 3000 x 2900", {{{3000}}, 2900}, 101191.1, true},
        {"window 1500 x 1500 in a 3300 bay", {{{3300, 900, 900, 1500, 1500}}, 2900}, 30922.9, true},
        {"33 m facade", Facade(2900), 659784.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int elements = 0;
        const double K = FrameStiffness(c.strip, kDefaultMeshLength, &elements);
        std::printf("%-34s K %.1f (%+.2f %% over the converged value, %d elements)\n", c.what, K,
                    (K / c.converged - 1) * 100, elements);
        // The displacement method is too stiff on a coarse mesh.
        EXPECT_GT(K, c.converged);
        EXPECT_LT(K, 1.02 * c.converged);
        if (!c.finer)
            continue;
        const double fine = FrameStiffness(c.strip, kDefaultMeshLength / 2);
        std::printf("%-34s at half the mesh length K %.1f (%+.2f %%)\n", "", fine, (fine / c.converged - 1) * 100);
        EXPECT_GT(fine, c.converged);
        EXPECT_LT(fine, K);
    }
}

}  // namespace
