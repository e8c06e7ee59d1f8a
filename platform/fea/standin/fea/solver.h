// The finite-element library's solver, for its modules and tests: the model
// file reader, the plane-stress and frame elements, the assembly and the
// lateral-stiffness solve of one model. Units: metres, kN/m^2, kN.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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
    int id = 0;
    double x = 0.0, y = 0.0, z = 0.0;
};

struct ColumnLine {
    int id = 0, n1 = 0, n2 = 0, mat = 0, sec = 0;
    int line = 0;  // of the model file
    double dir[3] = {1.0, 0.0, 0.0};
};

struct PartNode {
    int id = 0;
    double x = 0.0, y = 0.0;  // in the wall's own plane
};

struct PlanarElem {
    int id = 0;
    int line = 0;  // of the model file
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
    std::map<int, int> outLines;  // part node -> the line of its link
    std::vector<PlanarElem> elems;
    std::vector<int> corners;
    std::vector<HoleLine> holes;
    int lid = 0, rid = 0;
    double lh = 0.0, rh = 0.0;
    int wcolLine = 0;  // the line of LID and RID
};

struct MemberLine {
    int id = 0, n1 = 0, n2 = 0;
    int line = 0;
};

struct Model {
    int id = 0;
    int line = 0;  // of its *MODEL line
    int cp[2] = {0, 0};
    std::map<int, Material> materials;
    std::map<int, Section> sections;
    std::vector<RegionNode> nodes;  // in file order; of two with one number the later counts
    std::vector<int> top, bottom;
    std::vector<std::pair<int, int>> topLines, bottomLines;  // (node, line) of each listed node
    std::vector<ColumnLine> columns;
    std::vector<Part> parts;
    std::vector<MemberLine> members;
    int damaged = 0;  // lines of the model that were refused: it is not solved
};

// A line the reader refused: its number in the file (a joined "&" line
// counts as its first line), the model it lies in (index into
// ModelFile::models, -1 outside every model) and what is wrong with it.
struct LineWarning {
    int line = 0;
    int model = -1;
    std::wstring what;
};

struct ModelFile {
    std::vector<Model> models;
    std::vector<LineWarning> warnings;  // at most kMaxWarnings; every refused line counts in its model
    int cutShort = 0;  // the last line of a file that ends without its end line *END (0: it has one)
};

constexpr size_t kMaxWarnings = 1000;

// Takes each model as soon as its block (*MODEL to *ENDMODEL; a block that
// the next *MODEL or the end line *END closes instead is refused) is read
// and its references checked:
// its index in ModelFile::models and the model, whose data the sink may
// keep or drop. ModelFile::models then keeps only each model's ID, line and
// damage count. A model whose ID a later block gives again becomes damaged
// only after the sink has seen it.
using ModelSink = std::function<void(int index, Model& model)>;

// Reads the text of a model file. Lines ending in "&" continue on the next
// line. Returns false when the text holds no model file at all (no keyword
// line) or a cut one: a model file ends with the end line "*END" after its
// last model (only blank lines may follow), so that a file cut at any
// point, a line end after a model's *ENDMODEL included, is refused whole
// (ModelFile::cutShort names its last line). A line that cannot be read
// whole is refused with a warning:
// a field that is not a number from its first to its last character, a
// number that is not finite or out of its range, a missing field, a
// reference to a node, material, section or member that the model does not
// give. A model with a refused line is counted damaged and not solved.
// Without a sink every model stays in ModelFile::models.
bool ParseModelText(std::string_view text, ModelFile& out, std::string* error = nullptr, const ModelSink& sink = {});
// The same from a file, read in chunks of a few megabytes: with a sink no
// more than one model block is held at a time. false also when the file
// cannot be opened or read.
bool ReadModelFile(const std::filesystem::path& path, ModelFile& out, std::string* error = nullptr,
                   const ModelSink& sink = {});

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
    // Why a model without a refused line was not solved, as the library
    // tells its caller (empty when solved or refused).
    std::wstring why;
    double K = 0.0;          // kN/m, the sum of the horizontal base reactions
    double topForce = 0.0;   // kN, the force on the top nodes (equals K)
    std::map<int, double> wallShares;    // member number -> shear / base shear
    std::map<int, double> columnShares;  // column line number -> shear / base shear
    int dofs = 0;     // free dofs solved for
    int skipped = 0;  // element and column lines that could not be used
    std::vector<LineWarning> warnings;  // those lines, with what is wrong
};

// A damaged model (Model::damaged) is not solved. An element of a
// degenerate shape or a column of no length is a refused line too: it is
// reported in the result's warnings and the model is not solved.
ModelResult SolveModel(const Model& model);

// ------------------------------------------------------------ result file
// The older library's result file: a text file of "MODEL id K", "W key share"
// and "C key share" lines (models that could not be solved are left out).
// A file without write permission is never replaced: false with why set.
bool WriteResultFile(const std::filesystem::path& path, const std::vector<ModelResult>& results,
                     std::string* why = nullptr);
// -1 when the file cannot be read or is not such a file, else the model
// count. Every line is read whole ("TAG key value", nothing after it, the
// key an int, the value finite: a stiffness above 0 and at most 1e15 kN/m, a
// share within +-1000, a share line within a model, a model ID and a key
// within its model at most once); a line that is not is refused with the
// whole file, its 1-based number in *badLine and what is wrong with it in
// *why (0 and empty when the file is refused as a whole: missing, no magic
// line, no END). Read against the results of the run that wrote it (`run`),
// a model must be one the run solved, a key one of that model's walls (W)
// or columns (C) with a share, and the shares of a model the run gave
// shares must add up to 1 within 5 % (refused at its MODEL line).
int ReadResultFile(const std::filesystem::path& path, std::vector<ModelResult>& results, int* badLine = nullptr,
                   std::wstring* why = nullptr, const std::vector<ModelResult>* run = nullptr);
// The file exists and no one may write it.
bool IsReadOnlyFile(const std::filesystem::path& path);

}  // namespace ruvfea
