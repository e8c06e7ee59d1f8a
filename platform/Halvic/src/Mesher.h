// The mesher's inner steps: reading the input layout, the panels in
// millimetres, the structured grid of each panel and the result text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace halvic {

// Lengths closer than this (mm) are one position: the input holds metres to
// three decimals, so distinct positions lie at least 1 mm apart.
inline constexpr double kTol = 0.5;

// The input as read, lengths in metres.
struct InputNode {
    int no = 0;
    double x = 0.0;  // along the strip
    double y = 0.0;  // plane number
    double z = 0.0;  // elevation
};
struct InputLine {
    int no = 0;
    int n1 = 0;
    int n2 = 0;
};
struct InputWall {
    int no = 0;
    std::vector<int> lines;
    double holeX = 0.0, holeSill = 0.0, holeWidth = 0.0, holeHeight = 0.0;
};
struct MeshInput {
    std::vector<InputNode> nodes;
    std::vector<InputLine> lines;
    std::vector<InputWall> walls;
};

// Reads the whole input text. Returns an empty string on success, otherwise
// what is wrong (with the line number), and `out` is then unusable.
std::string ParseMeshInput(std::string_view text, MeshInput& out);

// One wall panel in millimetres. A panel that is not a rectangle of positive
// size (`valid` false) still keeps its place and number: it gets an empty mesh.
struct Panel {
    int wallNo = 0;
    bool valid = false;
    long long plane = 0;        // the plane number, as an exact key
    double x0 = 0.0, z0 = 0.0;  // lower start corner along the strip
    double length = 0.0, height = 0.0;
    // Input node numbers at the corners: lower start, lower end, upper end, upper start.
    std::array<int, 4> cornerNodes{};
    // Opening clipped to the panel, in the panel's plane; none when hx1 <= hx0.
    double hx0 = 0.0, hx1 = 0.0, hy0 = 0.0, hy1 = 0.0;
    bool HasHole() const { return hx1 - hx0 > kTol && hy1 - hy0 > kTol; }
};

// Panels of every wall, in input order. Fails (non-empty text) only on a
// reference to a line or node the input does not hold.
std::string BuildPanels(const MeshInput& input, std::vector<Panel>& panels);

// One panel's mesh: nodes in the panel's plane (mm) with their marks (the
// input node at a panel corner, else 0) and quadrilaterals of 1-based node
// positions, counter-clockwise from the lower left.
struct MeshNode {
    double x = 0.0, y = 0.0;
    int mark = 0;
};
struct PanelMesh {
    std::vector<MeshNode> nodes;
    std::vector<std::array<int, 4>> elements;
};

// The most grid cells one run may take (and so one panel, and one plane
// rows); a finer request fails.
inline constexpr double kMaxCells = 4.0e6;

// The structured mesher of a whole input: per plane one set of heights,
// per panel its own positions along the strip.
class StructuredMesher {
public:
    // Fails (non-empty text) when the mesh length is not a positive number or
    // the planes would need more rows than kMaxCells in all.
    std::string Prepare(const std::vector<Panel>& panels, double meshLength);
    // The mesh of panel `index` (an invalid panel gives an empty one). Fails
    // when the panel would need more than kMaxCells cells.
    std::string Mesh(std::size_t index, PanelMesh& mesh) const;

private:
    struct PlaneLevels {
        long long plane = 0;
        std::vector<double> coarse;  // merged elevations (mm)
        std::vector<double> fine;    // the coarse bands cut to the mesh length
        std::vector<std::size_t> fineOfCoarse;
    };
    const PlaneLevels* LevelsOf(long long plane) const;

    const std::vector<Panel>* m_panels = nullptr;
    double m_meshLength = 0.0;
    std::vector<PlaneLevels> m_planes;
};

// The result text of one mesh record: panel number, node count, nodes
// "no,x,y,mark", element count, elements "no,4,n1,n2,n3,n4"; CR LF line ends.
void AppendMeshRecord(int wallNo, const PanelMesh& mesh, std::string& out);

}  // namespace halvic
