#pragma once
// What the host program, the other stand-ins and the tests need of the
// building model beyond the host's own classes: the model description as the
// model file holds it (design parameters, rooms, loads and towers included),
// loading and checking it, and installing it as the current project.
// System code never includes this header.
//
// The file format is documented in docs/host-model.md.

#include <GoxGeo/gePoint2d.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace GoxData {

// Name of the model file in a project folder.
inline constexpr const char* kModelFileName = "building.json";

// ---------------------------------------------------------------- the model description

// A design parameter by number, carried as the file gives it. Integers are
// held exactly in the doubles.
struct ParamValue {
    bool isArray = false;
    bool isFloat = false;  // some value was written with a fraction or exponent
    std::vector<double> values;  // one value for a scalar
};

struct OpeningData {
    double offset = 0.0;  // from the segment's first joint along the grid
    double width = 0.0;
    double height = 0.0;
    double sill = 0.0;     // above the storey's bottom level
    int kind = 0;          // 0 window, 1 door, 2 other
    std::wstring name;
};

struct AxisData {
    std::wstring name;
    bool arc = false;
    gePoint2d from, to;    // straight: two points on it; arc: its ends
    gePoint2d centre;      // arc only
    bool clockwise = false;
};

struct GridData {
    int joint1 = -1, joint2 = -1;
    int axis = -1;         // -1: the loader finds or makes the axis
    bool arc = false;
    gePoint2d centre;      // arc only
    bool clockwise = false;
};

struct WallData {
    int id = 0;            // 0: assigned by the loader
    int grid = -1;
    double thickness = 240.0;
    double eccentricity = 0.0;
    int material = 1;
    int concrete = 0;      // concrete grade of a concrete wall (C..)
    // The wall's own masonry grades M.. and MU..; absent: the storey's. M0
    // is a grade (fresh mortar, GB 50003-2011 3.2.4), so "none" is not 0.
    std::optional<double> mortar;
    std::optional<double> block;
    // Reduction factor of the masonry's shear strength (an appraisal of an
    // existing building); 0: not given, taken as 1.0.
    double shearReduction = 0.0;
    double topOffset1 = 0.0, topOffset2 = 0.0;  // top against the storey top
    std::optional<OpeningData> opening;
    bool isNew = false;    // added by a strengthening (the model marks it "new"); else existing
};

struct ColumnData {
    int id = 0;
    int joint = -1;
    int section = -1;      // index in ModelDocument::columnSections
    int material = 6;
    int concrete = 25;
    bool constructional = false;
    double rotation = 0.0; // degrees
    double offsetX = 0.0, offsetY = 0.0;
    bool isNew = false;    // as WallData::isNew
};

struct BeamData {
    int id = 0;
    int grid = -1;
    double b = 250.0, h = 500.0;
    int material = 6;
    int concrete = 30;
    double eccentricity = 0.0;
    double topOffset1 = 0.0, topOffset2 = 0.0;
    bool isVirtual = false;
};

struct RoomData {
    std::wstring name;
    std::vector<int> joints;  // corners in order round the room
    double dead = 0.0;        // area loads, kN/m^2
    double live = 0.0;
    // Filled by the loader: the grids round the room in order (indices from
    // 0), and the outline through every joint passed.
    std::vector<int> edges;
    std::vector<gePoint2d> outline;
};

struct JointLoadData {
    int joint = -1;
    int loadCase = 1;         // 1 dead, 2 live
    double fz = 0.0;          // kN, downward positive
    double mx = 0.0, my = 0.0;  // kN m
};

struct MemberLoadData {
    enum Target { kWall = 0, kBeam = 1, kColumn = 2 };
    int target = kWall;
    int member = -1;          // index in that member list of the standard storey
    int loadCase = 1;         // 1 dead, 2 live
    int kind = 1;             // load shape: 1 uniform line load (p1 kN/m), others as the host defines
    double p[4] = {0.0, 0.0, 0.0, 0.0};
};

struct StoreyGrades {
    int bar = 3;              // longitudinal bars of columns and beams
    int hoop = 1;
    int wallHori = 1;
    int wallVert = 1;
    int wall = 1;
};

// The concrete grades (C..) a standard storey gives its columns, beams and
// walls: the host's storey parameters.
struct StoreyConcrete {
    int columns = 30;
    int beams = 30;
    int walls = 30;
};

// The masonry grades of a standard storey: mortar M, units MU, grout Cb and
// the mortar type (1 cement mortar, 0 mixed mortar).
struct StoreyMasonry {
    double mortar = 5.0;
    double block = 10.0;
    double grout = 20.0;
    int mortarType = 0;
};

struct StandardStoreyData {
    std::wstring name;
    std::vector<gePoint2d> joints;
    std::vector<int> jointTowers;  // per joint, from 1 (0 none); empty: all 1
    std::vector<AxisData> axes;
    std::vector<GridData> grids;
    std::vector<WallData> walls;
    std::vector<ColumnData> columns;
    std::vector<BeamData> beams;
    std::vector<RoomData> rooms;
    std::vector<JointLoadData> jointLoads;
    std::vector<MemberLoadData> memberLoads;
    StoreyGrades grades;
    StoreyConcrete concrete;
    StoreyMasonry masonry;
};

struct ColumnSectionData {
    int shape = 0;             // 0 rectangle, 1 circle
    double b = 0.0, h = 0.0;   // a circle: b = h = diameter
};

struct StoreyData {
    std::wstring name;
    int standard = 0;          // index of its standard storey
    double height = 3000.0;
    std::optional<double> bottom;  // filled by the loader when absent
};

struct TowerData {
    int number = 1;
    std::wstring name;
};

struct ModelDocument {
    std::wstring name;
    bool masonry = false;  // the host's masonry flag of the model
    std::map<int, ParamValue> parameters;
    std::vector<ColumnSectionData> columnSections;
    std::vector<StandardStoreyData> standardStoreys;
    std::vector<StoreyData> storeys;
    std::vector<TowerData> towers;  // empty: one tower, number 1
};

// ---------------------------------------------------------------- loading

// The largest model file read (a file larger is refused unread).
inline constexpr std::size_t kMaxModelFileBytes = std::size_t{64} << 20;

// Reads and checks a model file without installing it. The message names
// the file, the item (e.g. "standardStoreys[1].walls[4]") and what is
// wrong. A checked document has every derived field filled (IDs, bottom
// levels, room edges and outlines).
bool ReadModelFile(const std::filesystem::path& file, ModelDocument& out, std::string& error);
// The same from text; `source` names the text in messages.
bool ParseModelText(const std::string& text, const std::string& source, ModelDocument& out, std::string& error);
// Checks a document (and fills its derived fields); `source` as above.
bool CheckModel(ModelDocument& doc, const std::string& source, std::string& error);

// Checks a document and makes it the current project, with the project folder
// given (created when missing). The previous model stays when it fails.
bool InstallModel(ModelDocument doc, const std::filesystem::path& projectFolder, std::string& error);

// The message of the last failed load (LoadProjectInfo, InstallModel); ""
// after a success.
const std::string& LastError();

// ---------------------------------------------------------------- the loaded model

// The description of the current project; null when none is loaded.
const ModelDocument* CurrentModel();
// The model file of the current project (empty for an installed model that
// was never written).
std::filesystem::path CurrentModelFile();
// Increases by one each time a model is loaded, installed or cleared.
std::uint64_t ModelGeneration();

// ---------------------------------------------------------------- rooms

// A room's plan outline: the joints passed in order round the room
// (RoomData::outline) with points added along arc grids, no two more than
// `maxArcStep` radians apart on the arc. edge[k] is the position in
// RoomData::edges of the edge that starts at points[k]. Empty for a room
// of a document that was not checked.
struct RoomOutlinePoints {
    std::vector<gePoint2d> points;
    std::vector<int> edge;
};
RoomOutlinePoints RoomOutline(const StandardStoreyData& storey, const RoomData& room, double maxArcStep = 0.0872664626);

// The slab of a room split to its edges by the 45-degree rule: the straight
// skeleton of the outline (the ridges and valleys of a roof of equal slopes
// over it), which gives each edge line the face of the roof that drains to
// it; a rectangle gives trapezoids to its long edges and triangles to its
// short ones, and at a re-entrant corner the 45-degree valley runs into the
// room. Edges of one straight line (a wall line of several grids) share the
// face of the line, divided square to the line at the joints between them;
// the parts of the face beyond the line's ends go to its end edges. Arc
// grids are split as the polyline of RoomOutline. Exact for every simple
// polygon, up to rounding.
//
// Per entry of RoomData::edges: its area (mm^2), and what a simply
// supported member along the edge's grid takes of it at the grid's first
// and second joint (the reactions, in mm^2: the face's area distribution
// with the parts beyond the grid's ends taken at those ends; the two sum to
// the area). For an arc grid the chords' parts go to the joints by the
// lever rule along the arc. The areas sum to the outline's area; all zero
// for a room with no area.
struct RoomEdgeShare {
    double area = 0.0;
    double atJoint1 = 0.0;
    double atJoint2 = 0.0;
};
std::vector<RoomEdgeShare> RoomEdgeShares(const StandardStoreyData& storey, const RoomData& room);
// RoomEdgeShares of every room of every standard storey of `doc` (by
// standard storey, then room), the rooms worked out side by side.
std::vector<std::vector<std::vector<RoomEdgeShare>>> AllRoomEdgeShares(const ModelDocument& doc);
// The face of each edge as a load shape along the edge's grid: the depth of
// the face measured square to the grid (mm) at each point, a piecewise-linear
// function of the distance s (mm) from the grid's first joint (GridData::joint1)
// along the grid (the arc length along an arc grid). The parts of the face
// beyond the grid's ends (beside a re-entrant corner) are given as areas taken
// at those ends. Per entry of RoomData::edges; empty pieces for a room with no area.
//
// The same faces as RoomEdgeShares: per edge, the depth's integral plus the
// two areas beyond the ends is the edge's area, and its moment about the
// first joint (the area beyond the second joint at the grid's length) over
// the grid's length is atJoint2. An arc's chords are laid on the arc, their
// depths scaled by chord over arc length; the part of a chord's face beyond
// a corner inside the arc is spread as a triangle about that point.
struct RoomEdgeProfile {
    struct Piece {
        double s0 = 0.0, s1 = 0.0;  // mm from the grid's first joint, s0 < s1
        double d0 = 0.0, d1 = 0.0;  // depth (mm) at s0 and s1, linear between
    };
    std::vector<Piece> pieces;      // in increasing s, not overlapping, within [0, grid length]
    double beyondJoint1 = 0.0;      // mm^2 of face beyond the first joint, taken at it
    double beyondJoint2 = 0.0;      // mm^2 beyond the second joint
};
std::vector<RoomEdgeProfile> RoomEdgeProfiles(const StandardStoreyData& storey, const RoomData& room);
// RoomEdgeProfiles of every room of the standard storeys of `doc` that are
// `wanted` (by standard storey, then room; none for the others), the rooms
// worked out side by side.
std::vector<std::vector<std::vector<RoomEdgeProfile>>> AllRoomEdgeProfiles(const ModelDocument& doc,
                                                                           const std::vector<bool>& wanted);
// The areas alone (mm^2), one per entry of RoomData::edges.
std::vector<double> RoomEdgeAreas(const StandardStoreyData& storey, const RoomData& room);

// ---------------------------------------------------------------- work side by side

// Runs work(i) for every i < count, each once, on up to as many threads as
// the machine has cores and there are items over `perThread` (the calling
// thread one of them), and returns once all are done. An exception ends its
// own item only; then the first by item order is thrown again on the calling
// thread, so that work that stops at the first fault in order stops at the
// same one. Work must change nothing another item reads, and may read the
// model and its storeys but not move the host's current storey. The threads
// are kept between calls; a call from inside an item, or while another
// thread's call holds them, gets threads of its own.
void SideBySide(size_t count, size_t perThread, const std::function<void(size_t)>& work);

// ---------------------------------------------------------------- writing

// The document as model-file text (pretty-printed JSON). Member IDs and
// storey bottom levels are written as they stand; room edges and outlines
// are not (the loader derives them).
std::string WriteModelText(const ModelDocument& doc);
// Writes the text to a file beside the target and renames it into place.
bool WriteModelFile(const ModelDocument& doc, const std::filesystem::path& file, std::string& error);

}  // namespace GoxData
