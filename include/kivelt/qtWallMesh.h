// The finite-element meshes of wall panels as the wall mesher returns them:
// one mesh per panel with its nodes (millimetres in the panel's own plane),
// its elements, its corner nodes and its opening, and the reader of the mesh
// result file. Also the piece record that describes one panel of a frame's
// wall strip.
#pragma once
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePoint2dArray.h>
#include <afx.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>


// One piece of a frame's wall strip: one rectangular panel with at most one
// opening (lengths in mm). A frame's piece is a stretch of its line of one
// kind (wall or beam) between the joints where something else meets the
// line (a column, a cross wall, a beam), or where the wall changes; a
// stretch with several openings is cut between them (docs/fea.md, "Mesh
// strips and the mesher input file"). A big wall's own strip has one piece
// per grid.
struct qtWallMeshSeg {
    int nReverse = 0;           // 1: the piece's (first) grid runs against the frame
    double dLength = 0.0;       // length of the piece along the strip
    double dHeight = 0.0;       // wall height (mean of the ends) or beam top
    int nNoWall = 0;            // 1: the grid has no wall segment
    int nHasHole = 0;           // 1: the panel carries an opening
    double dHoleX = 0.0;        // opening's near edge from the piece's start
    double dHoleBottom = 0.0;   // sill above the piece's bottom
    double dHoleHeight = 0.0;   // height of the opening
    double dHoleWidth = 0.0;    // width of the opening
    // Where the piece lies on its frame (-1 and 0 for a piece that is no
    // frame's): the frame grid holding its start, the frame joints at its
    // start and end (-1 where it starts or ends between joints), and its
    // stretch of the frame's line (mm from the frame's first joint along
    // its grids), which runs from dAxisAt to dAxisEndAt along the piece
    // (dAxisAt: the wall's reach beyond its end joint, or less than 0 where
    // the piece gave length to the wall beside it).
    int nFirstGrid = -1;
    int nStartJoint = -1;
    int nEndJoint = -1;
    double dAxisStart = 0.0;
    double dAxisEnd = 0.0;
    double dAxisAt = 0.0;
    double dAxisEndAt = 0.0;
    // The opening as the wall has it, from the piece's start, before a
    // slender pier beside it joins it or it is dropped as too small for the
    // mesh (width 0: none): the piers beside it take the piece's shear.
    double dWallHoleX = 0.0;
    double dWallHoleWidth = 0.0;
};

// A mesh node: its number in the file, the number of the mesher-input node
// that stands at this point (0 for a node the mesher added) and its position
// (x along the panel from its start, y up from its bottom; mm).
struct qtMeshNode {
    int nNo = 0;
    int nMark = 0;
    gePoint2d pt;
};

// Most nodes an element of a wall mesh may list.
inline constexpr int kWallMeshElemMaxNodes = 8;

// The node list of a mesh element, held in the element itself: a building's
// meshes have millions of elements, and a list of its own on the heap for
// each cost a block apiece. Reads as a std::vector<int> of at most
// kWallMeshElemMaxNodes entries; more throw std::length_error.
class qtMeshElemNodes {
public:
    using value_type = int;
    using size_type = std::size_t;
    using iterator = int*;
    using const_iterator = const int*;

    qtMeshElemNodes() = default;
    qtMeshElemNodes(std::initializer_list<int> nodes) { *this = nodes; }
    qtMeshElemNodes(const std::vector<int>& nodes) {  // NOLINT: reads as the list it holds
        Fit(nodes.size());
        std::copy(nodes.begin(), nodes.end(), m_nodes);
        m_count = static_cast<int>(nodes.size());
    }
    qtMeshElemNodes& operator=(std::initializer_list<int> nodes) {
        Fit(nodes.size());
        std::copy(nodes.begin(), nodes.end(), m_nodes);
        m_count = static_cast<int>(nodes.size());
        return *this;
    }

    std::size_t size() const { return static_cast<std::size_t>(m_count); }
    bool empty() const { return m_count == 0; }
    static constexpr std::size_t capacity() { return kWallMeshElemMaxNodes; }
    int& operator[](std::size_t i) { return m_nodes[i]; }
    int operator[](std::size_t i) const { return m_nodes[i]; }
    int front() const { return m_nodes[0]; }
    int back() const { return m_nodes[m_count - 1]; }
    int* begin() { return m_nodes; }
    int* end() { return m_nodes + m_count; }
    const int* begin() const { return m_nodes; }
    const int* end() const { return m_nodes + m_count; }
    const int* data() const { return m_nodes; }

    void clear() { m_count = 0; }
    void push_back(int node) {
        Fit(size() + 1);
        m_nodes[m_count++] = node;
    }
    void assign(std::size_t count, int node) {
        Fit(count);
        std::fill(m_nodes, m_nodes + count, node);
        m_count = static_cast<int>(count);
    }

    friend bool operator==(const qtMeshElemNodes& a, const qtMeshElemNodes& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const qtMeshElemNodes& a, const std::vector<int>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static void Fit(std::size_t count) {
        if (count > capacity())
            throw std::length_error("a wall mesh element lists at most 8 nodes");
    }

    int m_count = 0;
    int m_nodes[kWallMeshElemMaxNodes] = {};
};

// A mesh element: its number and its outline, each entry the 1-based
// position of the node in its mesh's node list (0 refers to no node).
struct qtMeshElem {
    int nNo = 0;
    qtMeshElemNodes vNodes;
};

// One opening of a panel: kind 1, the node numbers at its four corners
// (lower start, lower end, upper end, upper start; 0 where no mesh node lies
// near the corner) and its values (near-edge offset, width, sill, height; mm).
class qtWallMeshHole {
public:
    int nKind = 1;
    std::vector<int> vNodes;
    std::vector<double> vValues;

    // The four corners (x, b), (x + w, b), (x + w, b + h), (x, b + h) of the
    // values (x, w, b, h); no points unless there are exactly four values.
    void GetPoints(gePoint2dArray& pts) const;
};

class qtWallMesh {
public:
    // Corner places in vCorners.
    enum { kLowerStart = 0, kLowerEnd = 1, kUpperEnd = 2, kUpperStart = 3, kCornerNum = 4 };
    // Tolerance of the corner search and of the squareness check (mm).
    static constexpr double kCornerTol = 10.0;
    // An opening corner takes the nearest node within this in x and in y (mm).
    static constexpr double kHoleNodeReach = 181.0;

    qtWallMesh();
    qtWallMesh(const qtWallMesh&) = default;
    qtWallMesh& operator=(const qtWallMesh&) = default;
    qtWallMesh(qtWallMesh&&) noexcept = default;
    qtWallMesh& operator=(qtWallMesh&&) noexcept = default;
    ~qtWallMesh() = default;

    // Exchanges every member with other's.
    void Swap(qtWallMesh& other) noexcept;

    // The four corners become number 0, mark 0, point (0, 0).
    void ResetCorners();
    // 1 when the four corners have numbers and marks of at least 1 and lie
    // square: both sides' x and both rows' y agree within kCornerTol; else 0.
    int CheckCorners() const;
    // Completes the corners whose number or mark is below 1 from the nodes:
    // each ends at the lowest (highest) row of nodes and, within kCornerTol
    // of that row, at its outermost node. A corner that no node can take
    // (a mesh without nodes) is reset.
    void FindCorners();
    // The opening record from the piece (none when the piece has no
    // opening), its corners tied to the nearest mesh nodes.
    void SetHole(const qtWallMeshSeg& seg);
    // Rebases the numbers that count over the whole mesher input to a region:
    // nWallNo -= wallShift, and every mark above 0 drops by markShift.
    void OffsetNumbers(int wallShift, int markShift);
    // The element outlines as 2-D lines, moved by xOffset along x.
    void Draw(double xOffset) const;
    // The largest minus the smallest node x (0 without nodes).
    double GetLength() const;

    int nWallNo = 0;
    std::vector<qtMeshNode> vNodes;
    std::vector<qtMeshElem> vElems;
    std::vector<qtWallMeshHole> vHoles;
    std::vector<qtWallMeshHole> vHoles2;
    gePoint2d ptOffset;
    std::vector<qtMeshNode> vCorners;
};

inline void swap(qtWallMesh& a, qtWallMesh& b) noexcept { a.Swap(b); }

// No limit on the number of meshes besides the file's own size.
inline constexpr std::size_t kWallMeshNoLimit = std::numeric_limits<std::size_t>::max();
// Where and why a mesh result file was refused: the 1-based line that is
// wrong (0 when the file is refused as a whole: missing, unreadable, empty,
// ending inside a record) and what is wrong with it.
struct WallMeshReadError {
    int line = 0;
    CString what;
};

// Reads the mesh result file into meshes, one per panel in file order.
// Returns 1 when the file was read whole (a first line of 0 reads no mesh),
// 0 when it is missing, unreadable or refused; meshes is then empty and
// *error (when given) says where and why. Every line is read whole: each
// field a number from its first to its last character (blanks around it
// allowed), counts from 0, panel numbers from 1, node lines "no,x,y,mark"
// with the node's position as its number, finite coordinates within 100 km
// and a mark from 0, element lines "no,count,n1..ncount" with the element's
// position as its number, 1 to kWallMeshElemMaxNodes nodes of its own mesh
// and exactly count of them; nothing but blank lines after the last record.
// A file is also refused when it announces more meshes than maxMeshes (the
// number of walls given to the mesher) or more records, nodes or elements
// than its remaining size can hold, or when it ends inside a record.
// The file is read in chunks of a few megabytes, line by line.
int ReadWallMeshFile(CString path, std::vector<qtWallMesh>& meshes, std::size_t maxMeshes = kWallMeshNoLimit,
                     WallMeshReadError* error = nullptr);
// The same read, handing each mesh on as soon as it is read instead of
// keeping them all: count hears the number of meshes before the first, take
// each mesh with its 0-based place in the file (take may move from it). The
// return value and *error are ReadWallMeshFile's; on 0 the meshes handed on
// so far were those of a refused file.
int ReadWallMeshFileEach(CString path, std::size_t maxMeshes, WallMeshReadError* error,
                         const std::function<void(std::size_t)>& count,
                         const std::function<void(std::size_t, qtWallMesh&)>& take);
