// The finite-element library's solver, for its modules and tests: the model
// file reader, the plane-stress and frame elements, the assembly and the
// lateral-stiffness solve of one model. Units: metres, kN/m^2, kN.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruvfea {

// ------------------------------------------------------------ model file
struct Material {
    double E = 0.0;   // kN/m^2
    double nu = 0.0;
};

// P=A,I1,I2,J,kA1,kA2 CM=len1,len2,I12: area, the inertias about the
// section's local x and y axes, torsion constant, shape factor times area
// for shear along local x and y (A/kA is the shear factor), the two extents
// (m) and the product inertia (mm^4, as written).
struct Section {
    double A = 0.0, I1 = 0.0, I2 = 0.0, J = 0.0, kA1 = 0.0, kA2 = 0.0;
    double len1 = 0.0, len2 = 0.0, I12 = 0.0;
};

struct RegionNode {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct ColumnLine {
    int id = 0, n1 = 0, n2 = 0, mat = 0, sec = 0;
    double dir[3] = {1.0, 0.0, 0.0};
};

struct PartNode {
    int id = 0;
    double x = 0.0, y = 0.0;  // in the wall's own plane
};

struct PlanarElem {
    int id = 0;
    std::vector<int> nodes;  // part node numbers
    int mat = 0;
    double thick = 0.0;
};

struct HoleLine {
    int id = 0;
    std::vector<int> nodes;
    bool hasPos = false;
    double pos[4] = {0.0, 0.0, 0.0, 0.0};  // x of the near edge, width, sill, height
};

struct Part {
    int id = 0;
    std::vector<PartNode> nodes;
    std::map<int, int> outNodes;  // part node -> region node
    std::vector<PlanarElem> elems;
    std::vector<int> corners;
    std::vector<HoleLine> holes;
    int lid = 0, rid = 0;
    double lh = 0.0, rh = 0.0;
};

struct MemberLine {
    int id = 0, n1 = 0, n2 = 0;
};

struct Model {
    int id = 0;
    int cp[2] = {0, 0};
    std::map<int, Material> materials;
    std::map<int, Section> sections;
    std::map<int, RegionNode> nodes;
    std::vector<int> top, bottom;
    std::vector<ColumnLine> columns;
    std::vector<Part> parts;
    std::vector<MemberLine> members;
};

struct ModelFile {
    std::vector<Model> models;
    std::vector<std::string> warnings;  // lines that were skipped, with their line numbers
};

// Reads the text of a model file. Lines ending in "&" continue on the next
// line. Returns false only when the text holds no model file at all (no
// keyword line); unreadable lines are skipped with a warning.
bool ParseModelText(std::string_view text, ModelFile& out, std::string* error = nullptr);
bool ReadModelFile(const std::filesystem::path& path, ModelFile& out, std::string* error = nullptr);

// ------------------------------------------------------------ elements
using Vec8 = std::array<double, 8>;

// Stiffness (row-major, dofs u1 w1 u2 w2 ...) of a plane-stress element with
// 3 (constant strain) or 4 (incompatible modes, internal dofs condensed)
// nodes given counter-clockwise. Returns false for a degenerate shape.
bool PlanarStiffness(int nodeCount, const double* x, const double* y, double E, double nu, double t,
                     std::vector<double>& k);

// Stiffness of a two-node frame member with both end rotations restrained,
// dofs u1 w1 u2 w2: axial EA/L and transverse 12EI/(L^3 (1 + phi)),
// phi = 12EI/(G As L^2).
bool FrameStiffness(double x1, double z1, double x2, double z2, double E, double G, double A, double I, double As,
                    std::vector<double>& k);

// ------------------------------------------------------------ assembly
// Nodes with two translations each; elements as element stiffnesses over
// node lists; any dof may be prescribed.
struct Assembly {
    struct Element {
        std::vector<int> nodes;  // assembly node indices
        std::vector<double> k;   // (2n x 2n), row-major
    };
    int nodeCount = 0;
    std::vector<Element> elements;
    std::map<int, double> prescribed;  // dof (2 node + 0/1) -> value

    int AddNode() { return nodeCount++; }
    void Prescribe(int node, double u, double w) {
        prescribed[2 * node] = u;
        prescribed[2 * node + 1] = w;
    }
};

struct Solution {
    bool ok = false;
    std::string error;
    std::vector<double> u;       // displacements, 2 per node
    std::vector<double> forces;  // sum of element forces per dof (reactions at prescribed dofs)
};

// Solves for the free dofs with a sparse Cholesky factorisation. Dofs that
// no element touches are left at 0 (or their prescribed value).
Solution Solve(const Assembly& assembly);
// The forces element e puts on its nodes, K_e u_e.
std::vector<double> ElementForces(const Assembly& assembly, int e, const std::vector<double>& u);

// ------------------------------------------------------------ a model's solve
struct ModelResult {
    int id = 0;
    bool solved = false;
    std::string error;
    double K = 0.0;          // kN/m, the sum of the horizontal base reactions
    double topForce = 0.0;   // kN, the force on the top nodes (equals K)
    std::map<int, double> wallShares;    // member number -> shear / base shear
    std::map<int, double> columnShares;  // column line number -> shear / base shear
    int dofs = 0;     // free dofs solved for
    int skipped = 0;  // element and column lines that could not be used
};

ModelResult SolveModel(const Model& model);

// ------------------------------------------------------------ result file
// The older library's result file: a text file of "MODEL id K", "W key share"
// and "C key share" lines (models that could not be solved are left out).
bool WriteResultFile(const std::filesystem::path& path, const std::vector<ModelResult>& results);
// -1 when the file cannot be read or is not such a file, else the model count.
int ReadResultFile(const std::filesystem::path& path, std::vector<ModelResult>& results);

}  // namespace ruvfea
