// Checking a model description: references, ranges and geometry, with the
// fields a modeller derives filled in (member IDs, storey bottom levels,
// room edges and outlines). Used for model files and for models made in code.
#include <GoxData/standin.h>

#include "failure.h"
#include "project.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <set>

namespace GoxData {

namespace detail {

namespace {

// The message in CheckMaterial spells these codes out by hand, so a code added here must be added
// there too. Code 6 is the one whose concrete grade is checked for columns and beams.
const std::set<int> kMaterials = {1, 2, 3, 5, 6, 17};
// These are the codes that have a row in kUnitTables. TakesStoreyGrades and CheckBuildingFile also
// decide by this set, so a new masonry code needs an entry here, in kMaterials and in the table.
const std::set<int> kMasonryMaterials = {1, 2, 3, 17};

// Members without an ID are numbered on from the largest given one, up to
// this; given IDs may be any positive int.
constexpr long long kMaxNumberedId = 1000000000;
// A wall or a storey thinner (lower) than this is no member but a slip of
// the pen: the stiffness and the stresses divide by it.
constexpr double kMinThickness = 1.0;  // mm
constexpr double kMinStoreyHeight = 1.0;  // mm
// Storeys may meet with this much overlap (rounded levels).
constexpr double kLevelTol = 1.0;  // mm
// The project name names the result file and the other project files in
// the project folder.
constexpr size_t kMaxNameBytes = 200;

// The number is the joint's zero-based place in the storey's joint list, the same one that grids,
// columns and rooms use to refer to it.
std::string J(int j) { return "joint " + std::to_string(j); }

// The checks here report through Fail, and the callers count on it not returning: they go on to
// subscript and divide by the value just checked. The ModelFault is caught in CheckModel or
// CheckBuildingFile.
void CheckFinite(double v, const std::string& item, const char* what)
{
    if (!std::isfinite(v)) Fail(item, std::string(what) + " is not a finite number");
}

// Both bounds are allowed values. The unit is only text for the message, so a caller whose value
// is no length has to pass its own, or an empty one.
void Range(double v, double lo, double hi, const std::string& item, const char* what, const char* unit = " mm")
{
    // A NaN compares false with both bounds and would slip through the test below, so it has to be
    // caught first.
    CheckFinite(v, item, what);
    if (v < lo || v > hi) {
        Fail(item, std::string(what) + " " + Num(v) + " is outside " + Num(lo) + " .. " + Num(hi) + unit);
    }
}

// Masonry grades as the strength tables of GB 50003-2011 3.2.1 take them:
// mortar from M0 (fresh mortar, clause 3.2.4) to M20 (Mb20, the strongest
// mortar the tables list); blocks from MU0.1 (no table has a unit of
// strength 0) to MU100 (stone); grout from 0 (not grouted) to Cb100. A grade
// the tables cannot take is refused here, never replaced by another.
constexpr double kMaxMortar = 20.0;
constexpr double kMinBlock = 0.1;
constexpr double kMaxBlock = 100.0;

// The limits M0 and M20 are written into the message as text, so a change of kMaxMortar needs a
// change there as well.
void MortarGrade(double v, const std::string& item)
{
    CheckFinite(v, item, "mortar grade");
    if (v < 0.0 || v > kMaxMortar) {
        Fail(item, "mortar grade M" + Num(v) + " is outside M0 .. M20 (GB 50003-2011 3.2.1; M0 is fresh mortar)");
    }
}

// This tests only the overall limits, whatever the wall is made of. MU5 passes here and is then
// refused by UnitGradeOf for fired brick (lowest MU10) but taken for concrete block (lowest MU5).
void BlockGrade(double v, const std::string& item, const char* what)
{
    CheckFinite(v, item, what);
    if (v < kMinBlock || v > kMaxBlock) {
        Fail(item, std::string(what) + " MU" + Num(v) + " is outside MU" + Num(kMinBlock) + " .. MU" + Num(kMaxBlock) +
                       " (GB 50003-2011 3.2.1: no unit has strength 0)");
    }
}

// The lowest unit grade of each masonry's strength table, as the material
// library holds the tables. A unit below it has no design strength in the
// tables, so it is refused here, with the table's lowest named, rather than
// calculated as that row (on the unsafe side). GB 50023-2009 gives no
// compressive strengths of weaker units for the appraisal of an existing
// building, so an appraisal is refused the same.
struct UnitTable {
    // The same code as WallData::material, with one row for each code in kMasonryMaterials.
    int material;
    // The lowest grade is itself accepted: MU10 passes where this is 10, and MU9.9 does not.
    double lowest;
    const char* words;  // the material and the table, for the message
};
constexpr UnitTable kUnitTables[] = {
    {1, 10.0, "fired brick in GB 50003-2011 Table 3.2.1-1"},
    // The 2011 Table 3.2.1-3 starts at MU15; the 2001 edition's MU10 row
    // serves existing buildings.
    {2, 10.0, "autoclaved brick in GB 50003-2001 Table 3.2.1-2 (the 2011 Table 3.2.1-3 starts at MU15)"},
    {3, 5.0, "concrete block in GB 50003-2011 Table 3.2.1-4"},
    // The 2011 Table 3.2.1-2 starts at MU15; below it fired brick's MU10
    // row of Table 3.2.1-1 is taken.
    {17, 10.0,
     "concrete brick (fired brick's MU10 row of GB 50003-2011 Table 3.2.1-1; Table 3.2.1-2 starts at MU15)"},
};

// A unit grade of a wall of the material against its table; `why` adds
// whose grade it is.
void UnitGradeOf(int material, double block, const std::string& item, const std::string& why = "")
{
    // A material without a row, such as concrete (6), matches nothing and passes, so callers may
    // hand in a wall of any material without testing it first.
    for (const UnitTable& t : kUnitTables) {
        if (t.material == material && block < t.lowest) {
            Fail(item, "block grade MU" + Num(block) + " is below MU" + Num(t.lowest) + ", the lowest grade of " +
                           t.words + why);
        }
    }
}

// A masonry wall without both grades of its own takes the storey's (docs/host-model.md).
bool TakesStoreyGrades(const WallData& w) { return kMasonryMaterials.count(w.material) && (!w.mortar || !w.block); }

// Zero is refused and `hi` itself is allowed. The message always says mm, so this is for lengths
// only.
void Positive(double v, double hi, const std::string& item, const char* what)
{
    CheckFinite(v, item, what);
    if (!(v > 0.0)) Fail(item, std::string(what) + " " + Num(v) + " is not positive");
    if (v > hi) Fail(item, std::string(what) + " " + Num(v) + " is larger than " + Num(hi) + " mm");
}

// The limit itself is still allowed. Callers run this before they loop over a list or turn its
// indices into int, so an oversized list is refused before any work is done on it.
void Count(size_t n, size_t limit, const std::string& item, const char* what)
{
    if (n > limit) Fail(item, std::to_string(n) + " " + what + ", more than the " + std::to_string(limit) + " allowed");
}

// Indices are zero-based, so with an empty list each index is refused. Callers subscript with `i`
// straight after this call, without another test.
void IndexIn(int i, size_t n, const std::string& item, const char* what)
{
    if (i < 0 || static_cast<size_t>(i) >= n) {
        Fail(item, std::string(what) + " " + std::to_string(i) + " does not exist (there are " + std::to_string(n) + ")");
    }
}

void CheckMaterial(int m, const std::string& item)
{
    if (!kMaterials.count(m)) Fail(item, "material code " + std::to_string(m) + " is unknown (1, 2, 3, 5, 6 or 17)");
}

void CheckRebar(int code, const std::string& item)
{
    if (code < 1 || code > 6) Fail(item, "rebar grade code " + std::to_string(code) + " is unknown (1 to 6)");
}

// Grade 0 is refused here. Walls use 0 for "no grade given" and skip this call for it; concrete
// columns and beams do not, so they must carry a grade.
void CheckConcrete(int grade, const std::string& item)
{
    if (grade < 10 || grade > 100) Fail(item, "concrete grade C" + std::to_string(grade) + " is outside C10 .. C100");
}

// The project name becomes the stem of files in the project folder
// (NAME.qt and the like), so it must be one plain file name there: no
// folder part, nothing that leaves the folder or hides the file, no control
// characters, no characters a Windows file name cannot hold, and short
// enough for the folder path to be added. Any other text, Chinese
// included, is kept as it is.
void CheckProjectName(const std::wstring& name)
{
    const std::string item = "name";
    // The limit counts UTF-8 bytes and not characters: a Chinese character usually takes three
    // bytes, so some 66 of them fill the 200.
    const std::string bytes = Utf8(name);
    // This has to come before name.front() further down, which is undefined for an empty string.
    if (name.empty()) Fail(item, "the project name is empty");
    if (bytes.size() > kMaxNameBytes) {
        Fail(item, "the project name is " + std::to_string(bytes.size()) + " bytes long (UTF-8), more than the " +
                       std::to_string(kMaxNameBytes) + " allowed");
    }
    for (wchar_t c : name) {
        // The cast gives the type that %04lX expects. The ranges tested are the control characters
        // below U+0020 and those from U+007F to U+009F, so the text in `code` is six characters
        // long at most.
        const auto u = static_cast<unsigned long>(c);
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04lX", u);
            Fail(item, std::string("the project name holds the control character ") + code);
        }
        // Both separators are plain ASCII, so the cast to char in the message loses nothing.
        if (c == L'/' || c == L'\\') {
            Fail(item, std::string("the project name holds the path separator '") + static_cast<char>(c) +
                           "': it names a file in the project folder, not a path");
        }
        // std::wcschr also finds the terminating null, so a null character would match here. The
        // control character test above has already refused it, which is why that test comes first.
        if (std::wcschr(L"<>:\"|?*", c)) {
            Fail(item, std::string("the project name holds '") + static_cast<char>(c) + "', which a file name cannot hold");
        }
    }
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.find(L"..") != std::wstring::npos) Fail(item, "the project name holds \"..\", which names the folder above");
    if (name.front() == L'.') Fail(item, "the project name starts with '.', which makes a hidden file");
}

// Geometry of a grid from the data (before any object exists).
struct GridGeo {
    // Says which of the two curves below has been set; the other stays as constructed.
    bool arc = false;
    geLine2d line;
    geArc2d arcCurve;
    // Lets the callers measure a straight grid and an arc in the same way. The reference is to a
    // member of this object, so it must not outlive the GridGeo.
    const geCurve2d& Curve() const
    {
        if (arc) return arcCurve;
        return line;
    }
};

// ---------------------------------------------------------------- room shapes

// A room's outline as a polygon about a local origin, with the grid of
// each piece, for the shape checks.
struct RoomShape {
    std::vector<gePoint2d> pts;  // about `origin`
    std::vector<int> grid;       // the grid of the piece from pts[k]
    // The first outline point, in plan coordinates. Taking it off keeps the numbers small, so the
    // cross products of a room far from the plan's origin lose less to rounding.
    gePoint2d origin;
    // Kept absolute so that the boxes of two rooms can be compared directly, whereas their
    // triangles must first be shifted by the difference of the origins.
    double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};  // bounding box, absolute
    std::vector<std::array<gePoint2d, 3>> triangles;  // about `origin`, counter-clockwise
};

constexpr double kRoomTol = 1.0e-3;           // mm: pieces closer than this touch
constexpr double kRoomOverlapArea = 100.0;    // mm^2: rooms sharing more than this overlap

// Twice the signed area of the triangle o, a, b: positive if b lies to the left of the line from o
// to a, zero if the three are in line. For (0,0), (1,0), (0,1) it is 1. The clipping, the ear test
// and the crossing test all rest on this sign.
double Cross2(const gePoint2d& o, const gePoint2d& a, const gePoint2d& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Projects p on the line a-b and holds the foot between the ends. For a (0,0) and b (10,0), the
// point (5,3) gives t = 0.5 and distance 3; the point (14,3) gives t = 1.4, held to 1, and
// distance 5.
double PointSegment(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // A segment of no length has no direction to project on, so t = 0 gives the distance to its
    // one point.
    double t = l2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether two segments come closer than the tolerance.
bool SegmentsTouch(const gePoint2d& a, const gePoint2d& b, const gePoint2d& c, const gePoint2d& d)
{
    // The signs tell on which side of one segment the ends of the other lie. The segments truly
    // cross if both pairs of ends are on strictly opposite sides. A zero (an end on the line, or
    // all four in line) is left to the distances below.
    const double d1 = Cross2(a, b, c), d2 = Cross2(a, b, d), d3 = Cross2(c, d, a), d4 = Cross2(c, d, b);
    if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0))) return true;
    // Segments that do not cross are closest at one of their four ends, so these four distances
    // are enough.
    return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)}) < kRoomTol;
}

// Rooms need not have a name; the message's path still tells which one is meant.
std::string RoomName(const RoomData& r)
{
    return r.name.empty() ? std::string("the room") : "room \"" + Utf8(r.name) + "\"";
}

// Triangles of a simple counter-clockwise polygon (ear clipping; points
// running straight on are dropped first).
std::vector<std::array<gePoint2d, 3>> Triangulate(std::vector<gePoint2d> p)
{
    std::vector<std::array<gePoint2d, 3>> out;
    // Drops points with no real corner. The test is relative: the cross product is base times
    // height, so a point goes if its height over the line a-c is at most 1e-12 of that line's
    // length. The loop ends if fewer than three points remain, and then no triangle comes out.
    for (size_t k = 0; p.size() >= 3 && k < p.size();) {
        const size_t m = p.size();
        const gePoint2d& a = p[(k + m - 1) % m];
        const gePoint2d& b = p[k];
        const gePoint2d& c = p[(k + 1) % m];
        const double len = std::hypot(c.x - a.x, c.y - a.y);
        if (std::fabs(Cross2(a, b, c)) <= 1.0e-12 * len * len) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(k));
            // Removing a point gives its neighbours a new angle, so the points already passed are
            // looked at again from the start.
            k = 0;
            continue;
        }
        ++k;
    }
    // Each round cuts off one corner whose triangle holds no other point, so a polygon of n
    // corners ends as n - 2 triangles, all counter-clockwise like the polygon.
    while (p.size() > 3) {
        const size_t m = p.size();
        size_t ear = m;
        for (size_t k = 0; k < m && ear == m; ++k) {
            const gePoint2d& a = p[(k + m - 1) % m];
            const gePoint2d& b = p[k];
            const gePoint2d& c = p[(k + 1) % m];
            // In a counter-clockwise polygon a corner that does not turn left is a notch or
            // straight, and its triangle would lie outside the polygon.
            if (Cross2(a, b, c) <= 0.0) continue;
            bool empty = true;
            for (size_t i = 0; i < m && empty; ++i) {
                if (i == k || i == (k + 1) % m || i == (k + m - 1) % m) continue;
                const gePoint2d& q = p[i];
                // A point on the triangle's border counts as inside, so a corner that only just
                // touches another one is not cut off in this round.
                if (Cross2(a, b, q) >= 0.0 && Cross2(b, c, q) >= 0.0 && Cross2(c, a, q) >= 0.0) empty = false;
            }
            if (empty) ear = k;
        }
        if (ear == m) ear = 0;  // rounding on a sliver: cut it off anyway
        // The order previous, corner, next keeps the triangle counter-clockwise, which CommonArea
        // needs of both its arguments.
        out.push_back({p[(ear + m - 1) % m], p[ear], p[(ear + 1) % m]});
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// The area common to two counter-clockwise triangles.
double CommonArea(const std::array<gePoint2d, 3>& t, const std::array<gePoint2d, 3>& u)
{
    // Starts with all of t and cuts it along each side of u in turn, keeping what lies to the
    // left. This works only if u is counter-clockwise, since otherwise the outside would be kept.
    std::vector<gePoint2d> poly{t[0], t[1], t[2]};
    for (size_t e = 0; e < 3 && poly.size() >= 3; ++e) {
        const gePoint2d a = u[e], b = u[(e + 1) % 3];
        std::vector<gePoint2d> next;
        for (size_t i = 0, m = poly.size(); i < m; ++i) {
            const gePoint2d p = poly[i], q = poly[(i + 1) % m];
            const double dp = Cross2(a, b, p), dq = Cross2(a, b, q);
            // A point on the cutting line is kept here, and the test below asks for strictly
            // opposite signs, so such a point is not added a second time as a crossing.
            if (dp >= 0.0) next.push_back(p);
            if ((dp > 0.0 && dq < 0.0) || (dp < 0.0 && dq > 0.0)) {
                // The share of the way from p to q at which the line is met, from the two signed
                // distances: dp = 3 and dq = -1 give 3 / 4, so the crossing lies three quarters of
                // the way along.
                const double s = dp / (dp - dq);
                next.emplace_back(p.x + s * (q.x - p.x), p.y + s * (q.y - p.y));
            }
        }
        poly = std::move(next);
    }
    double area = 0.0;
    // Twice the area by the cross products of neighbouring corners. If the cutting left fewer than
    // three points the sum stays 0, so triangles that only touch have nothing in common.
    for (size_t i = 0, m = poly.size(); i < m && m >= 3; ++i) area += poly[i].x * poly[(i + 1) % m].y - poly[(i + 1) % m].x * poly[i].y;
    return 0.5 * std::fabs(area);
}

// A room's outline must be a simple polygon with an area; its triangles
// are kept for the overlap check.
RoomShape CheckRoomShape(const StandardStoreyData& s, const RoomData& r, const std::string& ip)
{
    // r.edges must be filled before this runs, since the outline's pieces are looked up in it to
    // name their grids.
    RoomShape shape;
    const RoomOutlinePoints o = RoomOutline(s, r);
    // A shape without points has no triangles either, so it takes no part in the overlap check,
    // but it still holds the room's place in the list.
    if (o.points.empty()) return shape;
    shape.origin = o.points[0];
    shape.lo[0] = shape.hi[0] = o.points[0].x;
    shape.lo[1] = shape.hi[1] = o.points[0].y;
    for (size_t k = 0; k < o.points.size(); ++k) {
        const gePoint2d p = o.points[k];
        shape.pts.emplace_back(p.x - shape.origin.x, p.y - shape.origin.y);
        // o.edge[k] is a place in r.edges and not a grid number; the grid is what a modeller can
        // find, so that is what is kept for the messages.
        shape.grid.push_back(r.edges[static_cast<size_t>(o.edge[k])]);
        shape.lo[0] = std::min(shape.lo[0], p.x), shape.hi[0] = std::max(shape.hi[0], p.x);
        shape.lo[1] = std::min(shape.lo[1], p.y), shape.hi[1] = std::max(shape.hi[1], p.y);
    }
    const std::vector<gePoint2d>& p = shape.pts;
    const size_t n = p.size();
    auto grids = [&](size_t i, size_t j) {
        return "its edges on grids " + std::to_string(shape.grid[i]) + " and " + std::to_string(shape.grid[j]);
    };
    // Each piece is compared with the one before it and with the later ones that are not its
    // neighbours. Neighbours share a corner and would always count as touching, so for them only a
    // turn straight back is a fault.
    for (size_t i = 0; i < n; ++i) {
        const gePoint2d a = p[i], b = p[(i + 1) % n];
        // Turning straight back along the piece before.
        const gePoint2d z = p[(i + n - 1) % n];
        const double lz = std::hypot(a.x - z.x, a.y - z.y), lb = std::hypot(b.x - a.x, b.y - a.y);
        // The cross product over both lengths is the sine of the angle between the pieces, so the
        // first part asks for practically parallel ones. The negative dot product then tells a
        // turn back from a line running straight on, which is allowed.
        if (std::fabs(Cross2(z, a, b)) <= 1.0e-9 * lz * lb && (a.x - z.x) * (b.x - a.x) + (a.y - z.y) * (b.y - a.y) < 0.0) {
            Fail(ip, RoomName(r) + " is not a simple polygon: " + grids((i + n - 1) % n, i) + " run back along each other");
        }
        // Starting at i + 2 skips the next neighbour and takes each pair once. For a room of four
        // pieces this leaves the pairs 0-2 and 1-3.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours round the start
            const gePoint2d c = p[j], d = p[(j + 1) % n];
            // Cheap rejection of pieces whose boxes lie apart. The tolerance is allowed for here
            // too, so pieces that only touch still reach the exact test.
            if (std::max(a.x, b.x) < std::min(c.x, d.x) - kRoomTol || std::max(c.x, d.x) < std::min(a.x, b.x) - kRoomTol ||
                std::max(a.y, b.y) < std::min(c.y, d.y) - kRoomTol || std::max(c.y, d.y) < std::min(a.y, b.y) - kRoomTol) {
                continue;
            }
            if (SegmentsTouch(a, b, c, d)) Fail(ip, RoomName(r) + " is not a simple polygon: " + grids(i, j) + " cross or touch");
        }
    }
    // The sign tells the direction: positive for corners given counter-clockwise, negative for
    // clockwise. Either is accepted from the modeller.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    area *= 0.5;
    // The limit is 1 mm^2. Written with the negation, it also refuses an area that came out as
    // NaN.
    if (!(std::fabs(area) >= 1.0)) Fail(ip, RoomName(r) + " has no area");
    std::vector<gePoint2d> ccw = p;
    // Triangulate looks for left turns, so a clockwise room has to be turned round. Only the copy
    // is reversed: shape.pts must keep its order to stay in step with shape.grid.
    if (area < 0.0) std::reverse(ccw.begin(), ccw.end());
    shape.triangles = Triangulate(std::move(ccw));
    return shape;
}

// No two rooms of a standard storey may cover the same part of the plan
// (a slab would count twice).
void CheckRoomOverlaps(const StandardStoreyData& s, const std::vector<RoomShape>& shapes, const std::string& path)
{
    // The rooms are taken from left to right by the left side of their boxes, through a list of
    // places, because shapes[i] must go on belonging to s.rooms[i] for the messages.
    std::vector<size_t> order(shapes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return shapes[a].lo[0] < shapes[b].lo[0]; });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const RoomShape& A = shapes[order[oi]];
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            const RoomShape& B = shapes[order[oj]];
            // The rooms still to come start at least as far right as B, so none of them can reach
            // A either, and the loop may end. The y test below can only skip one room, since y is
            // not sorted.
            if (B.lo[0] >= A.hi[0]) break;
            if (B.lo[1] >= A.hi[1] || A.lo[1] >= B.hi[1]) continue;
            // The triangles of A and B are about different origins; this shift brings B's into A's
            // frame. `tb` is a copy, so the shift does not pile up from one `ta` to the next.
            const double dx = B.origin.x - A.origin.x, dy = B.origin.y - A.origin.y;
            double common = 0.0;
            for (const auto& ta : A.triangles) {
                for (auto tb : B.triangles) {
                    for (gePoint2d& q : tb) q = gePoint2d(q.x + dx, q.y + dy);
                    // The triangles of one room do not overlap each other, so the areas common to
                    // each pair simply add up to the area common to the two rooms.
                    common += CommonArea(ta, tb);
                }
            }
            if (common > kRoomOverlapArea) {
                // The fault is reported on the later room in the modeller's list, whichever of the
                // two lies further left.
                const size_t first = std::min(order[oi], order[oj]), second = std::max(order[oi], order[oj]);
                Fail(Idx(path + ".rooms", second), RoomName(s.rooms[second]) + " overlaps rooms[" + std::to_string(first) + "] (" +
                                                     RoomName(s.rooms[first]) + ") by " + Num(common / 1.0e6) + " m2");
            }
        }
    }
}

// Goes from what is referred to towards what refers to it: joints, axes, grids, then members,
// rooms and loads, each relying on the lists before it being in order. It also writes to `s`:
// missing member IDs, the grade of concrete walls, and the rooms' edges and outlines. The other
// arguments are only read, which matters because CheckModel runs several of these side by side.
void CheckStandard(StandardStoreyData& s, size_t nSections, size_t nTowers, const std::vector<int>& towerNumbers,
                   const std::string& path)
{
    // The lists' paths, for naming their items.
    const std::string jointsPath = path + ".joints", axesPath = path + ".axes", gridsPath = path + ".grids",
                      wallsPath = path + ".walls", columnsPath = path + ".columns", beamsPath = path + ".beams",
                      roomsPath = path + ".rooms", jointLoadsPath = path + ".jointLoads",
                      memberLoadsPath = path + ".memberLoads";
    Count(s.joints.size(), kMaxJoints, path + ".joints", "joints");
    Count(s.grids.size(), kMaxItems, path + ".grids", "grids");
    Count(s.walls.size(), kMaxItems, path + ".walls", "walls");
    Count(s.columns.size(), kMaxItems, path + ".columns", "columns");
    Count(s.beams.size(), kMaxItems, path + ".beams", "beams");
    Count(s.axes.size(), kMaxAxes, path + ".axes", "axes");
    Count(s.rooms.size(), kMaxRooms, path + ".rooms", "rooms");
    Count(s.jointLoads.size(), kMaxItems, path + ".jointLoads", "loads");
    Count(s.memberLoads.size(), kMaxItems, path + ".memberLoads", "loads");

    // Joints: finite, in range, no two at one place.
    std::map<std::pair<long long, long long>, std::vector<int>> cells;
    for (size_t i = 0; i < s.joints.size(); ++i) {
        const std::string ip = Idx(jointsPath, i);
        Range(s.joints[i].x, -kMaxCoordinate, kMaxCoordinate, ip, "x");
        Range(s.joints[i].y, -kMaxCoordinate, kMaxCoordinate, ip, "y");
        // The cells are kPlanTol wide, so a joint closer than that can only be in the same cell or
        // one of the eight round it, and only those are searched. Range has bounded the coordinate
        // before it is divided and cast.
        const long long cx = static_cast<long long>(std::floor(s.joints[i].x / kPlanTol));
        const long long cy = static_cast<long long>(std::floor(s.joints[i].y / kPlanTol));
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells.find({cx + dx, cy + dy});
                if (it == cells.end()) continue;
                for (int other : it->second) {
                    if (s.joints[static_cast<size_t>(other)].DistanceTo(s.joints[i]) < kPlanTol) {
                        Fail(ip, "coincides with " + J(other) + " (closer than " + Num(kPlanTol) + " mm)");
                    }
                }
            }
        }
        // Entered only after the search, so a joint is not compared with itself and the message
        // names the earlier of the two.
        cells[{cx, cy}].push_back(static_cast<int>(i));
    }
    // The list may be left out; CheckGradeParameter then counts each joint to tower 1. If it is
    // given it must run in step with the joints, because it is read by joint number.
    if (!s.jointTowers.empty()) {
        if (s.jointTowers.size() != s.joints.size()) {
            Fail(path + ".jointTowers", "has " + std::to_string(s.jointTowers.size()) + " entries for " +
                                            std::to_string(s.joints.size()) + " joints");
        }
        for (size_t i = 0; i < s.jointTowers.size(); ++i) {
            const int t = s.jointTowers[i];
            // Tower 0 is accepted although it is not in the list. It matches no record in
            // CheckGradeParameter, where the tower numbers start at 1.
            if (t != 0 && std::find(towerNumbers.begin(), towerNumbers.end(), t) == towerNumbers.end()) {
                Fail(Idx(path + ".jointTowers", i), "tower " + std::to_string(t) + " is not one of the project's " +
                                                        std::to_string(nTowers) + " towers");
            }
        }
    }

    // Axes.
    for (size_t i = 0; i < s.axes.size(); ++i) {
        const std::string ip = Idx(axesPath, i);
        AxisData& a = s.axes[i];
        Range(a.from.x, -kMaxCoordinate, kMaxCoordinate, ip + ".from", "x");
        Range(a.from.y, -kMaxCoordinate, kMaxCoordinate, ip + ".from", "y");
        Range(a.to.x, -kMaxCoordinate, kMaxCoordinate, ip + ".to", "x");
        Range(a.to.y, -kMaxCoordinate, kMaxCoordinate, ip + ".to", "y");
        // A straight axis needs two separate ends, because its direction is normalized when grids
        // are compared with it. An arc takes its shape from the centre, so its ends may coincide.
        if (a.from.DistanceTo(a.to) < kPlanTol && !a.arc) Fail(ip, "the axis has no length");
        if (a.arc) {
            Range(a.centre.x, -kMaxCoordinate, kMaxCoordinate, ip + ".center", "x");
            Range(a.centre.y, -kMaxCoordinate, kMaxCoordinate, ip + ".center", "y");
            const double r1 = a.from.DistanceTo(a.centre), r2 = a.to.DistanceTo(a.centre);
            if (r1 < kPlanTol) Fail(ip, "the arc has no radius");
            if (std::fabs(r1 - r2) > kPlanTol) Fail(ip, "its ends lie " + Num(r1) + " and " + Num(r2) + " mm from the centre");
        }
    }

    // Grids: joints, no zero length, no duplicates, arcs that fit, and no
    // grid passing over a joint without stopping there.
    std::vector<GridGeo> geo(s.grids.size());
    // Maps a pair of joints, smaller number first, to the grid between them. The rooms below look
    // up their sides in it.
    std::map<std::pair<int, int>, size_t> byJoints;
    // The grids ending at each joint; the walk along a room's side chooses its next step from
    // these.
    std::vector<std::vector<int>> gridsAt(s.joints.size());
    for (size_t i = 0; i < s.grids.size(); ++i) {
        const std::string ip = Idx(gridsPath, i);
        GridData& g = s.grids[i];
        IndexIn(g.joint1, s.joints.size(), ip, "joint");
        IndexIn(g.joint2, s.joints.size(), ip, "joint");
        if (g.joint1 == g.joint2) Fail(ip, "both ends are " + J(g.joint1));
        // A negative axis means that the grid belongs to none.
        if (g.axis >= 0) IndexIn(g.axis, s.axes.size(), ip, "axis");
        // Sorting the ends makes the direction irrelevant: a grid from 7 to 3 has the same key (3,
        // 7) as one from 3 to 7, and the second is refused. So two joints are joined by one grid
        // at most, even if one would be an arc, and a room's corners name their grid without
        // doubt.
        const auto key = std::minmax(g.joint1, g.joint2);
        auto [it, fresh] = byJoints.emplace(key, i);
        if (!fresh) Fail(ip, "joins " + J(g.joint1) + " and " + J(g.joint2) + " as grids[" + std::to_string(it->second) + "] does");
        const gePoint2d p1 = s.joints[static_cast<size_t>(g.joint1)], p2 = s.joints[static_cast<size_t>(g.joint2)];
        geo[i].arc = g.arc;
        if (g.arc) {
            Range(g.centre.x, -kMaxCoordinate, kMaxCoordinate, ip + ".center", "x");
            Range(g.centre.y, -kMaxCoordinate, kMaxCoordinate, ip + ".center", "y");
            const double r1 = p1.DistanceTo(g.centre), r2 = p2.DistanceTo(g.centre);
            if (r1 < kPlanTol) Fail(ip, "the arc has no radius");
            // Both joints must be at the same distance from the centre, or no circle about it
            // passes through them. This has to hold before the curve is made below.
            if (std::fabs(r1 - r2) > kPlanTol) {
                Fail(ip, "an arc about (" + Num(g.centre.x) + ", " + Num(g.centre.y) + ") cannot pass both joints: they lie " +
                             Num(r1) + " and " + Num(r2) + " mm from the centre");
            }
            geo[i].arcCurve.SetC2P(g.centre, p1, p2, g.clockwise ? 1 : 0);
        } else {
            geo[i].line.SetCoord(p1, p2);
        }
        if (g.axis >= 0) {
            const AxisData& a = s.axes[static_cast<size_t>(g.axis)];
            bool fits = a.arc == g.arc;
            if (fits && !a.arc) {
                geVector2d u = a.to - a.from;
                u.Normalize();
                // With `u` of length 1 the cross product is the distance in mm from the axis's
                // line. The line is taken as endless, so a grid may reach past the ends of its
                // axis.
                fits = std::fabs(u.Cross(p1 - a.from)) < kPlanTol && std::fabs(u.Cross(p2 - a.from)) < kPlanTol;
            } else if (fits) {
                // Same centre and same radius. One end is enough for the radius, as both ends of
                // the grid were found equally far from the centre above.
                fits = a.centre.DistanceTo(g.centre) < kPlanTol &&
                       std::fabs(a.from.DistanceTo(a.centre) - p1.DistanceTo(g.centre)) < kPlanTol;
            }
            if (!fits) Fail(ip, "does not lie on axes[" + std::to_string(g.axis) + "]");
        }
        gridsAt[static_cast<size_t>(g.joint1)].push_back(static_cast<int>(i));
        gridsAt[static_cast<size_t>(g.joint2)].push_back(static_cast<int>(i));
    }
    // Joints lying on a grid's inside, bucketed by grid bounding box cells.
    {
        // Joints are sorted into squares of 2 m, and each grid looks only in the squares its box
        // touches. A grid from (0, 0) to (6000, 0), with the tolerance added on all sides, looks
        // in columns -1 to 3 and rows -1 to 0, ten squares.
        const double cell = 2000.0;
        std::map<std::pair<long long, long long>, std::vector<int>> jcells;
        for (size_t j = 0; j < s.joints.size(); ++j) {
            jcells[{static_cast<long long>(std::floor(s.joints[j].x / cell)), static_cast<long long>(std::floor(s.joints[j].y / cell))}]
                .push_back(static_cast<int>(j));
        }
        for (size_t i = 0; i < s.grids.size(); ++i) {
            const geCurve2d& c = geo[i].Curve();
            double x0 = std::min(c.Point1().x, c.Point2().x), x1 = std::max(c.Point1().x, c.Point2().x);
            double y0 = std::min(c.Point1().y, c.Point2().y), y1 = std::max(c.Point1().y, c.Point2().y);
            // An arc can bulge beyond the box of its ends, so the box of the whole circle is
            // taken.
            if (geo[i].arc) {
                const double r = geo[i].arcCurve.Radius();
                const gePoint2d ce = geo[i].arcCurve.Center();
                x0 = ce.x - r, x1 = ce.x + r, y0 = ce.y - r, y1 = ce.y + r;
            }
            const long long cx0 = static_cast<long long>(std::floor((x0 - kPlanTol) / cell));
            const long long cx1 = static_cast<long long>(std::floor((x1 + kPlanTol) / cell));
            const long long cy0 = static_cast<long long>(std::floor((y0 - kPlanTol) / cell));
            const long long cy1 = static_cast<long long>(std::floor((y1 + kPlanTol) / cell));
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 1000000) continue;  // only huge arcs; coordinates are bounded
            for (long long cx = cx0; cx <= cx1; ++cx) {
                for (long long cy = cy0; cy <= cy1; ++cy) {
                    auto it = jcells.find({cx, cy});
                    if (it == jcells.end()) continue;
                    for (int j : it->second) {
                        if (j == s.grids[i].joint1 || j == s.grids[i].joint2) continue;
                        double t = 0.0;
                        // Only places strictly between t = 0 and t = 1 count as inside, so a joint
                        // found at an end of the curve is no fault.
                        if (c.PtOn(s.joints[static_cast<size_t>(j)], t, xTol(kPlanTol, 1.0e-4)) && t > 0.0 && t < 1.0) {
                            Fail(Idx(path + ".grids", i), "passes over " + J(j) + " without ending there (split the grid at the joint)");
                        }
                    }
                }
            }
        }
    }

    // Member IDs: given ones positive and unique, the rest numbered on from
    // the largest given one. The numbering is worked in 64 bits: a given ID
    // near the top of int must not wrap the next ones round to negative
    // numbers (the calculations skip a member whose ID is not positive).
    // Each given ID with the list and place of its member, named only when
    // a fault is reported.
    std::map<int, std::pair<const std::string*, size_t>> ids;
    size_t unnumbered = 0;
    // ID 0 stands for "none given" and is only counted. Walls, columns and beams share one set of
    // numbers, so a beam may not repeat a wall's ID. The map keeps a pointer to the list's path,
    // which must therefore outlive it; the path strings at the top of the function do.
    auto claim = [&](int id, const std::string& list, size_t i) {
        if (id == 0) {
            ++unnumbered;
            return;
        }
        if (id < 0) Fail(Idx(list, i), "ID " + std::to_string(id) + " is not positive");
        auto [it, fresh] = ids.emplace(id, std::make_pair(&list, i));
        if (!fresh) {
            Fail(Idx(list, i), "ID " + std::to_string(id) + " is already used by " + Idx(*it->second.first, it->second.second));
        }
    };
    for (size_t i = 0; i < s.walls.size(); ++i) claim(s.walls[i].id, wallsPath, i);
    for (size_t i = 0; i < s.columns.size(); ++i) claim(s.columns[i].id, columnsPath, i);
    for (size_t i = 0; i < s.beams.size(); ++i) claim(s.beams[i].id, beamsPath, i);
    // The map is sorted, so its last key is the largest ID. It is widened before 1 is added: a
    // given 2147483647 makes `first` 2147483648, which an int cannot hold.
    const long long first = ids.empty() ? 1LL : static_cast<long long>(ids.rbegin()->first) + 1;
    // first - 1 is the largest given ID, so the sum is the last number that would be handed out.
    // With 999999998 given, two members without an ID still fit and three do not. If all members
    // have IDs, no limit applies to them.
    if (unnumbered > 0 && first - 1 + static_cast<long long>(unnumbered) > kMaxNumberedId) {
        Fail(path, "member IDs above " + std::to_string(kMaxNumberedId) + " leave no room to number the " +
                       std::to_string(unnumbered) + " members without one (the largest given is " +
                       std::to_string(ids.rbegin()->first) + ")");
    }
    // Used only if some member has no ID, and then the check above has made sure that the numbers
    // fit an int.
    int next = static_cast<int>(first);
    auto assign = [&](int& id) {
        if (id == 0) id = next++;
    };
    // Handed out in a fixed order, walls then columns then beams, so the same model always gets
    // the same numbers. Gaps are not filled: with 5 and 9 given, the first one handed out is 10.
    for (auto& w : s.walls) assign(w.id);
    for (auto& c : s.columns) assign(c.id);
    for (auto& b : s.beams) assign(b.id);

    // Walls.
    std::vector<int> wallOnGrid(s.grids.size(), -1);
    for (size_t i = 0; i < s.walls.size(); ++i) {
        const std::string ip = Idx(wallsPath, i);
        WallData& w = s.walls[i];
        IndexIn(w.grid, s.grids.size(), ip, "grid");
        // -1 marks a free grid. Walls and beams have separate tables, so a grid may carry one of
        // each but not two of a kind.
        if (wallOnGrid[static_cast<size_t>(w.grid)] >= 0) {
            Fail(ip, "grid " + std::to_string(w.grid) + " already carries walls[" + std::to_string(wallOnGrid[static_cast<size_t>(w.grid)]) + "]");
        }
        wallOnGrid[static_cast<size_t>(w.grid)] = static_cast<int>(i);
        Positive(w.thickness, 5000.0, ip, "thickness");
        // Positive lets through anything above zero, such as 0.4 mm, so the lower limit needs its
        // own test.
        if (w.thickness < kMinThickness) {
            Fail(ip, "thickness " + Num(w.thickness) + " is thinner than " + Num(kMinThickness) + " mm");
        }
        Range(w.eccentricity, -5000.0, 5000.0, ip, "eccentricity");
        CheckMaterial(w.material, ip);
        if (w.material == 6 && w.concrete == 0) w.concrete = 30;  // a concrete wall without a grade is C30
        // After the line above, 0 can only remain on a wall that is not concrete, and there it
        // means that no grade was given.
        if (w.concrete != 0) CheckConcrete(w.concrete, ip);
        // Either grade may be left out; such a masonry wall takes the storey's grades, which are
        // checked against its material at the end of this function.
        if (w.mortar) MortarGrade(*w.mortar, ip + ".mortar");
        if (w.block) {
            BlockGrade(*w.block, ip + ".block", "block grade");
            UnitGradeOf(w.material, *w.block, ip + ".block");
        }
        Range(w.topOffset1, -100000.0, 100000.0, ip, "top offset");
        Range(w.topOffset2, -100000.0, 100000.0, ip, "top offset");
        if (w.opening) {
            const std::string op = ip + ".opening";
            OpeningData& o = *w.opening;
            // Measured along the curve, so on an arc the opening's offset and width are compared
            // with the arc's length and not with the distance between its ends.
            const double len = geo[static_cast<size_t>(w.grid)].Curve().Length();
            // A negative offset is allowed: the opening then begins before the wall's first joint
            // and reaches into the wall next to it. Whether there is one is checked by
            // CheckOpenings.
            Range(o.offset, -kMaxCoordinate, kMaxCoordinate, op, "offset");
            Positive(o.width, 100000.0, op, "width");
            Positive(o.height, 100000.0, op, "height");
            Range(o.sill, 0.0, 100000.0, op, "sill");
            if (o.kind < 0 || o.kind > 2) Fail(op, "opening kind " + std::to_string(o.kind) + " is unknown");
            // Some of the opening must lie on its own wall. On a wall 3000 mm long, offset 3000 is
            // refused, and so is offset -900 with width 900; offset -300 with width 900 passes,
            // with 600 mm on the wall.
            if (o.offset >= len - kLenTol || o.offset + o.width <= kLenTol) {
                Fail(op, "lies wholly beyond its wall (" + Num(len) + " mm long)");
            }
            if (o.width > len + kLenTol) {
                Fail(op, "width " + Num(o.width) + " is wider than its wall (" + Num(len) + " mm long)");
            }
        }
    }

    // Columns.
    std::vector<int> colAt(s.joints.size(), -1);
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const std::string ip = Idx(columnsPath, i);
        ColumnData& c = s.columns[i];
        IndexIn(c.joint, s.joints.size(), ip, "joint");
        IndexIn(c.section, nSections, ip, "column section");
        // A joint carries one column at most; -1 marks a free one.
        if (colAt[static_cast<size_t>(c.joint)] >= 0) {
            Fail(ip, J(c.joint) + " already carries columns[" + std::to_string(colAt[static_cast<size_t>(c.joint)]) + "]");
        }
        colAt[static_cast<size_t>(c.joint)] = static_cast<int>(i);
        CheckMaterial(c.material, ip);
        // Unlike a concrete wall, a concrete column gets no grade filled in, so a missing one (0)
        // is refused.
        if (c.material == 6) CheckConcrete(c.concrete, ip);
        Range(c.rotation, -360.0, 360.0, ip, "rotation", " degrees");
        Range(c.offsetX, -5000.0, 5000.0, ip, "offset x");
        Range(c.offsetY, -5000.0, 5000.0, ip, "offset y");
    }

    // Beams.
    std::vector<int> beamOnGrid(s.grids.size(), -1);
    for (size_t i = 0; i < s.beams.size(); ++i) {
        const std::string ip = Idx(beamsPath, i);
        BeamData& b = s.beams[i];
        IndexIn(b.grid, s.grids.size(), ip, "grid");
        if (beamOnGrid[static_cast<size_t>(b.grid)] >= 0) {
            Fail(ip, "grid " + std::to_string(b.grid) + " already carries beams[" + std::to_string(beamOnGrid[static_cast<size_t>(b.grid)]) + "]");
        }
        beamOnGrid[static_cast<size_t>(b.grid)] = static_cast<int>(i);
        Positive(b.b, 5000.0, ip, "width b");
        Positive(b.h, 10000.0, ip, "depth h");
        CheckMaterial(b.material, ip);
        if (b.material == 6) CheckConcrete(b.concrete, ip);
        Range(b.eccentricity, -5000.0, 5000.0, ip, "eccentricity");
        Range(b.topOffset1, -100000.0, 100000.0, ip, "top offset");
        Range(b.topOffset2, -100000.0, 100000.0, ip, "top offset");
    }

    // Rooms: corners joined by grids, directly or along a straight line of
    // grids through the joints between them; simple polygons with an area,
    // no two overlapping.
    std::vector<RoomShape> roomShapes;
    for (size_t i = 0; i < s.rooms.size(); ++i) {
        const std::string ip = Idx(roomsPath, i);
        RoomData& r = s.rooms[i];
        Range(r.dead, -1000.0, 1000.0, ip, "dead load", " kN/m2");
        Range(r.live, -1000.0, 1000.0, ip, "live load", " kN/m2");
        if (r.joints.size() < 3) Fail(ip, "a room needs at least 3 corners");
        Count(r.joints.size(), kMaxRoomCorners, ip + ".joints", "corners");
        for (size_t k = 0; k < r.joints.size(); ++k) IndexIn(r.joints[k], s.joints.size(), Idx(ip + ".joints", k), "joint");
        // Both lists are derived, so they are built afresh. A model that is checked a second time
        // would otherwise get each edge twice.
        r.edges.clear();
        r.outline.clear();
        for (size_t k = 0; k < r.joints.size(); ++k) {
            const int a = r.joints[k], b = r.joints[(k + 1) % r.joints.size()];
            // This covers neighbouring corners only, the last and first included. A corner that
            // comes back later makes the outline touch itself, which CheckRoomShape refuses.
            if (a == b) Fail(ip, "corner " + J(a) + " is given twice in a row");
            auto direct = byJoints.find(std::minmax(a, b));
            // Only the start of each side is added, since its end is the start of the next. So
            // r.outline and r.edges stay equally long, and outline[k] is where edges[k] begins.
            // With corners 0 and 4 and joint 2 halfway, the side adds the points of joints 0 and 2
            // and the grids 0-2 and 2-4.
            r.outline.push_back(s.joints[static_cast<size_t>(a)]);
            if (direct != byJoints.end()) {
                r.edges.push_back(static_cast<int>(direct->second));
                continue;
            }
            // Walk straight grids from a towards b.
            const gePoint2d pb = s.joints[static_cast<size_t>(b)];
            int at = a;
            size_t steps = 0;
            while (at != b) {
                const gePoint2d pa = s.joints[static_cast<size_t>(at)];
                geVector2d toB = pb - pa;
                // The distance must be taken before Normalize, which brings the vector to length
                // 1.
                const double dist = toB.Length();
                toB.Normalize();
                int step = -1;
                for (int gi : gridsAt[static_cast<size_t>(at)]) {
                    if (s.grids[static_cast<size_t>(gi)].arc) continue;
                    const int other = s.grids[static_cast<size_t>(gi)].joint1 == at ? s.grids[static_cast<size_t>(gi)].joint2
                                                                                   : s.grids[static_cast<size_t>(gi)].joint1;
                    const geVector2d d = s.joints[static_cast<size_t>(other)] - pa;
                    // The step must stay on the line towards b (sideways distance below the
                    // tolerance), lead forwards and not go past b. The direction is worked out
                    // anew from each joint reached. Arcs were left out above, so an arc can only
                    // be a room's side when it joins two corners directly.
                    if (std::fabs(toB.Cross(d)) < kPlanTol && toB.Dot(d) > 0.0 && d.Length() <= dist + kPlanTol) {
                        step = gi;
                        break;
                    }
                }
                // A walk that takes more steps than there are grids must be going round, so the
                // count makes sure that the loop ends.
                if (step < 0 || ++steps > s.grids.size()) {
                    Fail(ip, "no grid line runs from " + J(a) + " to " + J(b));
                }
                const GridData& g = s.grids[static_cast<size_t>(step)];
                r.edges.push_back(step);
                at = g.joint1 == at ? g.joint2 : g.joint1;
                if (at != b) r.outline.push_back(s.joints[static_cast<size_t>(at)]);
            }
        }
        // Runs after all sides are done, because the shape is read from the edges. One shape is
        // added for each room, so that shapes and rooms keep the same numbering in
        // CheckRoomOverlaps.
        roomShapes.push_back(CheckRoomShape(s, r, ip));
    }
    CheckRoomOverlaps(s, roomShapes, path);

    // Loads.
    for (size_t i = 0; i < s.jointLoads.size(); ++i) {
        const std::string ip = Idx(jointLoadsPath, i);
        const JointLoadData& l = s.jointLoads[i];
        IndexIn(l.joint, s.joints.size(), ip, "joint");
        if (l.loadCase != 1 && l.loadCase != 2) Fail(ip, "load case " + std::to_string(l.loadCase) + " is unknown (1 dead, 2 live)");
        Range(l.fz, -1.0e6, 1.0e6, ip, "fz", " kN");
        Range(l.mx, -1.0e6, 1.0e6, ip, "mx", " kN m");
        Range(l.my, -1.0e6, 1.0e6, ip, "my", " kN m");
    }
    for (size_t i = 0; i < s.memberLoads.size(); ++i) {
        const std::string ip = Idx(memberLoadsPath, i);
        const MemberLoadData& l = s.memberLoads[i];
        // The order of the names must match the numbers of `target`: 0 wall, 1 beam, 2 column.
        static const char* names[] = {"wall", "beam", "column"};
        const size_t n = l.target == MemberLoadData::kWall ? s.walls.size()
                         : l.target == MemberLoadData::kBeam ? s.beams.size()
                                                             : s.columns.size();
        // An unknown target has been given the number of columns above, so it must be refused here
        // before that number or names[l.target] is used.
        if (l.target < 0 || l.target > 2) Fail(ip, "unknown member kind " + std::to_string(l.target));
        IndexIn(l.member, n, ip, names[l.target]);
        if (l.loadCase != 1 && l.loadCase != 2) Fail(ip, "load case " + std::to_string(l.loadCase) + " is unknown (1 dead, 2 live)");
        if (l.kind < 1 || l.kind > 99) Fail(ip, "load kind " + std::to_string(l.kind) + " is outside 1 .. 99");
        for (double p : l.p) Range(p, -1.0e6, 1.0e6, ip, "load value", "");
    }

    CheckRebar(s.grades.bar, path + ".grades.bar");
    CheckRebar(s.grades.hoop, path + ".grades.hoop");
    CheckRebar(s.grades.wallHori, path + ".grades.wallHorizontal");
    CheckRebar(s.grades.wallVert, path + ".grades.wallVertical");
    CheckRebar(s.grades.wall, path + ".grades.wall");

    CheckConcrete(s.concrete.columns, path + ".concrete.columns");
    CheckConcrete(s.concrete.beams, path + ".concrete.beams");
    CheckConcrete(s.concrete.walls, path + ".concrete.walls");
    MortarGrade(s.masonry.mortar, path + ".masonry.mortar");
    BlockGrade(s.masonry.block, path + ".masonry.block", "block grade");
    // The storey's block grade is held against a table only if some wall takes it. MU7.5 is
    // accepted for a storey whose masonry walls are concrete block, or whose walls all have both
    // grades of their own, but one brick wall without them makes it a fault.
    for (size_t i = 0; i < s.walls.size(); ++i) {
        if (TakesStoreyGrades(s.walls[i])) {
            UnitGradeOf(s.walls[i].material, s.masonry.block, path + ".masonry.block",
                        " (" + Idx("walls", i) + " takes the storey's grades)");
        }
    }
    Range(s.masonry.grout, 0.0, 100.0, path + ".masonry.grout", "grout grade Cb", " (0: not grouted)");
    if (s.masonry.mortarType != 0 && s.masonry.mortarType != 1) {
        Fail(path + ".masonry", "mortar type " + std::to_string(s.masonry.mortarType) + " is unknown (0 mixed, 1 cement)");
    }
}

// Openings that reach past a joint need the wall to go on there, and no two
// openings may overlap. Checked on a storey built from the standard storey.
void CheckOpenings(const goxModelFloor& f, const std::string& path)
{
    // The walls of the built storey are reported under the same numbers as in the data, so
    // BuildFloor has to keep their order.
    const int n = f.NumWallSeg();
    // Per wall: the stretches (from its first joint) that openings take.
    std::vector<std::vector<std::pair<double, double>>> taken(static_cast<size_t>(n));
    // Runs in step with `taken`: owner[i][k] names the wall whose opening takes the stretch
    // taken[i][k]. `take` fills both together.
    std::vector<std::vector<std::string>> owner(static_cast<size_t>(n));
    auto take = [&](int wall, double a, double b, const std::string& who) {
        taken[static_cast<size_t>(wall)].emplace_back(a, b);
        owner[static_cast<size_t>(wall)].push_back(who);
    };
    for (int i = 0; i < n; ++i) {
        const goxWallSeg* w = f.WallSegAt(i);
        if (!w->HasHole()) continue;
        const std::string ip = Idx(path + ".walls", static_cast<size_t>(i)) + ".opening";
        const std::string who = Idx("walls", static_cast<size_t>(i));
        const double len = w->Length();
        // These are negative if the opening reaches past the joint at that end, and the amount is
        // how far it does. With a wall of 3000 mm, offset -300 and width 900, before is -300 and
        // after is 2400.
        const double before = w->SolidLengthBefore(), after = w->SolidLengthAfter();
        // Only the part on this wall is entered, from 0 to 600 in that example. The part beyond
        // the joint goes to the neighbouring wall below.
        take(i, std::max(0.0, before), std::min(len, len - after), who);
        // end 1 is the wall's first joint and end 0 its second. An opening may reach past both.
        for (int end = 1; end >= 0; --end) {
            const double over = end ? -before : -after;
            if (!(over > kLenTol)) continue;
            const goxJoint* joint = end ? w->Joint1() : w->Joint2();
            const goxCntWall* cw = w->CntWall();
            const int pos = w->CntWallPos();
            // The wall's direction need not be that of the continuous wall it belongs to, so the
            // position of the joint decides whether the neighbour is the piece before or the piece
            // after.
            const int np = cw->JointPos(joint) == pos ? pos - 1 : pos + 1;
            const goxWallSeg* t = cw->WallSegAt(np);
            if (!t) {
                Fail(ip, "reaches " + Num(over) + " mm past " + J(joint->Index()) + ", where its wall does not go on");
            }
            // The opening may run on into the next wall but not through it into a third one.
            if (over > t->Length() + kLenTol) {
                Fail(ip, "reaches " + Num(over) + " mm past " + J(joint->Index()) + ", beyond the end of walls[" +
                             std::to_string(t->Index()) + "] (" + Num(t->Length()) + " mm long)");
            }
            // Stretches are measured from the first joint of `t`, so the shared joint may be at
            // either end. With 300 mm taken from a neighbour of 2000 mm, that is 0 to 300 if they
            // meet at its first joint, otherwise 1700 to 2000.
            if (t->Joint1() == joint) {
                take(t->Index(), 0.0, over, who);
            } else {
                take(t->Index(), t->Length() - over, t->Length(), who);
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        auto& spans = taken[static_cast<size_t>(i)];
        if (spans.size() < 2) continue;
        std::vector<size_t> order(spans.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        // Sorted by start, it is enough to compare neighbours: if a stretch reaches into a later
        // one, it also reaches into the one straight after it. Places are sorted and not the
        // stretches, so that the owners can still be found.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spans[a] < spans[b]; });
        for (size_t k = 1; k < order.size(); ++k) {
            const auto& prev = spans[order[k - 1]];
            const auto& cur = spans[order[k]];
            if (cur.first < prev.second - kLenTol) {
                const std::string& a = owner[static_cast<size_t>(i)][order[k - 1]];
                const std::string& b = owner[static_cast<size_t>(i)][order[k]];
                // Puts the two names in a fixed order, whichever opening starts first. They are
                // compared as text, so walls[10] comes before walls[9].
                const std::string first = std::min(a, b), second = std::max(a, b);
                Fail(path + "." + second + ".opening", "overlaps the opening of " + first + " on walls[" + std::to_string(i) + "]");
            }
        }
    }
}

// The unit grades of the model's parameter 1119 (per storey and tower:
// storey, tower, M, MU, Cb, mortar type after a header of count, storeys,
// towers and values a record) against the walls that take them: the masonry
// walls of the storey, in the record's tower, without both grades of their
// own. The header and the other grades are checked against the model when
// the calculation reads the parameter.
void CheckGradeParameter(const ModelDocument& doc)
{
    // The parameter is optional, and one that is missing or holds a single value leaves nothing to
    // check here.
    const auto it = doc.parameters.find(1119);
    if (it == doc.parameters.end() || !it->second.isArray) return;
    const std::vector<double>& v = it->second.values;
    constexpr size_t kHeader = 4;
    if (v.size() < kHeader) return;
    // Anything but a whole number from 1 to 100000 becomes 0, which ends the check below. The test
    // comes before the cast, because a double out of range may not be converted.
    auto count = [](double d) { return d >= 1.0 && d <= 100000.0 && d == std::floor(d) ? static_cast<size_t>(d) : 0; };
    const size_t storeys = count(v[1]), towers = count(v[2]), k = count(v[3]);
    if (storeys == 0 || towers == 0 || k < 5 || k > 6) return;
    // Records beyond the model's storeys are passed over, and so are storeys without a record.
    for (size_t f = 0; f < storeys && f < doc.storeys.size(); ++f) {
        const int standard = doc.storeys[f].standard;
        if (standard < 0 || static_cast<size_t>(standard) >= doc.standardStoreys.size()) continue;
        const StandardStoreyData& s = doc.standardStoreys[static_cast<size_t>(standard)];
        for (size_t t = 0; t < towers; ++t) {
            // Records run storey by storey and within that tower by tower. With 2 towers and 6
            // values a record, the second storey's first tower starts at 4 + (1 * 2 + 0) * 6 = 16,
            // and its block grade is value 19. Storey and tower follow from the place; the numbers
            // written in the record are not read.
            const size_t base = kHeader + (f * towers + t) * k;
            if (base + k > v.size()) return;
            const double block = v[base + 3];
            // A record without grades gives the storey none.
            if (v[base + 2] == 0.0 && block == 0.0 && v[base + 4] == 0.0) continue;
            for (size_t i = 0; i < s.walls.size(); ++i) {
                const WallData& w = s.walls[i];
                if (!TakesStoreyGrades(w)) continue;
                // With one record a storey, every tower's walls take it;
                // else the walls with a joint in the record's tower.
                if (towers > 1) {
                    // w.grid and its joints are used without a test, which holds because
                    // CheckModel calls this only after each standard storey has passed.
                    const GridData& g = s.grids[static_cast<size_t>(w.grid)];
                    auto towerOf = [&s](int j) {
                        return s.jointTowers.empty() ? 1 : s.jointTowers[static_cast<size_t>(j)];
                    };
                    const int number = static_cast<int>(t) + 1;
                    // A wall whose joints are in two towers is tested against the records of both.
                    if (towerOf(g.joint1) != number && towerOf(g.joint2) != number) continue;
                }
                const std::string wall = Idx(Idx("standardStoreys", static_cast<size_t>(standard)) + ".walls", i);
                UnitGradeOf(w.material, block, "parameters.\"1119\"",
                            " (the record of storey " + std::to_string(f + 1) + ", tower " + std::to_string(t + 1) +
                                ", whose grades " + wall + " takes)");
            }
        }
    }
}

}  // namespace

}  // namespace detail

// Fills in `doc` as it checks it and stops at the first fault, so after a return of false the
// model may be partly filled in and should not be used as checked. On success `error` is emptied.
// Only ModelFault is turned into a message; any other exception goes on to the caller.
bool CheckModel(ModelDocument& doc, const std::string& source, std::string& error)
{
    using namespace detail;
    try {
        // The sizes come first, so that no loop below runs over a list beyond its limit.
        Count(doc.standardStoreys.size(), kMaxStandardStoreys, "standardStoreys", "standard storeys");
        Count(doc.storeys.size(), kMaxStoreys, "storeys", "storeys");
        Count(doc.columnSections.size(), kMaxSections, "columnSections", "sections");
        Count(doc.parameters.size(), kMaxParameters, "parameters", "parameters");
        Count(doc.towers.size(), kMaxTowers, "towers", "towers");
        if (doc.standardStoreys.empty()) Fail("standardStoreys", "the model has no standard storey");
        if (doc.storeys.empty()) Fail("storeys", "the model has no storey");
        for (const auto& [no, v] : doc.parameters) {
            const std::string ip = "parameters.\"" + std::to_string(no) + "\"";
            if (no < 1 || no > 999999) Fail(ip, "parameter numbers run from 1 to 999999");
            if (!v.isArray && v.values.size() != 1) Fail(ip, "a scalar parameter holds one value");
            Count(v.values.size(), kMaxParameterValues, ip, "values");
            for (double d : v.values) CheckFinite(d, ip, "a value");
        }
        for (size_t i = 0; i < doc.columnSections.size(); ++i) {
            const std::string ip = Idx("columnSections", i);
            const ColumnSectionData& c = doc.columnSections[i];
            if (c.shape != 0 && c.shape != 1) Fail(ip, "unknown shape " + std::to_string(c.shape));
            // Both measures are tested whatever the shape, so a section of shape 1 needs a
            // positive `h` as well as `b`.
            Positive(c.b, 10000.0, ip, c.shape == 1 ? "diameter" : "width b");
            Positive(c.h, 10000.0, ip, c.shape == 1 ? "diameter" : "depth h");
        }
        std::vector<int> towerNumbers;
        for (size_t i = 0; i < doc.towers.size(); ++i) {
            const std::string ip = Idx("towers", i);
            const int t = doc.towers[i].number;
            // The message has 99 written in it, so it must be changed together with kMaxTowers.
            if (t < 1 || t > static_cast<int>(kMaxTowers)) Fail(ip, "tower number " + std::to_string(t) + " is outside 1 .. 99");
            if (std::find(towerNumbers.begin(), towerNumbers.end(), t) != towerNumbers.end()) {
                Fail(ip, "tower number " + std::to_string(t) + " is given twice");
            }
            towerNumbers.push_back(t);
        }
        // A model without a list of towers has one, number 1, so its joints may still be given
        // tower 1 (or 0).
        if (towerNumbers.empty()) towerNumbers.push_back(1);
        // Made after the sections have been checked, and then shared by all the storeys built
        // below.
        auto sections = FloorFactory::MakeSections(doc);
        // Each standard storey is checked on its own.
        SideBySide(doc.standardStoreys.size(), 1, [&](size_t i) {
            const std::string ip = Idx("standardStoreys", i);
            // Each call changes only its own standard storey and reads the rest, which is what
            // lets them run side by side. Anything added here that writes to shared data would
            // break that.
            StandardStoreyData& s = doc.standardStoreys[i];
            CheckStandard(s, doc.columnSections.size(), towerNumbers.size(), towerNumbers, ip);
            // The storey is built only after CheckStandard has found its references in order. The
            // last two arguments are fixed values, since a standard storey may serve storeys of
            // different heights; openings are held against the real heights in the loop below.
            auto f = FloorFactory::BuildFloor(s, sections, 0, static_cast<int>(i), s.name, 0.0, 3000.0);
            CheckOpenings(*f, ip);
        });
        // The top of the storey before, or 0 for the first. Without given levels, storeys of 3000
        // and 3300 mm get the bottoms 0 and 3000, and the level ends at 6300.
        double level = 0.0;
        for (size_t i = 0; i < doc.storeys.size(); ++i) {
            const std::string ip = Idx("storeys", i);
            StoreyData& st = doc.storeys[i];
            IndexIn(st.standard, doc.standardStoreys.size(), ip, "standard storey");
            Positive(st.height, 100000.0, ip, "height");
            if (st.height < kMinStoreyHeight) {
                Fail(ip, "height " + Num(st.height) + " is lower than " + Num(kMinStoreyHeight) + " mm");
            }
            if (st.bottom) {
                Range(*st.bottom, -1.0e6, 1.0e6, ip, "bottom level");
                // Storeys stand one on another in the order given: a storey
                // may not start inside the one below it.
                if (i > 0 && *st.bottom < level - kLevelTol) {
                    Fail(ip, "bottom level " + Num(*st.bottom) + " is below the top of storeys[" + std::to_string(i - 1) +
                                 "] (" + Num(level) + "): the storeys overlap");
                }
                // A given level restarts the count, so a gap above the storey below is accepted
                // and small overlaps do not add up over many storeys.
                level = *st.bottom;
            } else {
                st.bottom = level;
            }
            level += st.height;
            // Openings and wall tops against this storey's height.
            const StandardStoreyData& s = doc.standardStoreys[static_cast<size_t>(st.standard)];
            for (size_t w = 0; w < s.walls.size(); ++w) {
                const WallData& wd = s.walls[w];
                // The lower end of a sloping wall top decides. With height 3000 and offsets 0 and
                // -200 it is 2800: an opening with sill 900 and height 1800 ends at 2700 and fits,
                // one with height 2000 ends at 2900 and does not.
                const double top = st.height + std::min(wd.topOffset1, wd.topOffset2);
                const std::string wp = Idx(Idx("standardStoreys", static_cast<size_t>(st.standard)) + ".walls", w);
                if (!(top > 0.0)) Fail(ip, "height " + Num(st.height) + " leaves no wall at " + wp);
                if (wd.opening && wd.opening->sill + wd.opening->height > top + kLenTol) {
                    Fail(ip, "height " + Num(st.height) + " puts the top of " + wp + " (" + Num(top) +
                                 ") below the top of its opening (" + Num(wd.opening->sill + wd.opening->height) + ")");
                }
            }
        }
        // Comes last because it relies on the storeys' references and the walls' grids having been
        // checked.
        CheckGradeParameter(doc);
    } catch (const ModelFault& f) {
        error = FaultMessage(source, f);
        return false;
    }
    error.clear();
    return true;
}

namespace detail {

// Further demands on a model that CheckModel has already passed: st.standard is used below as an
// index without a test.
bool CheckBuildingFile(const ModelDocument& doc, const std::string& source, std::string& error)
{
    try {
        // A missing name is accepted here; the rules for names apply only to one that is given.
        if (!doc.name.empty()) CheckProjectName(doc.name);
        bool masonry = false;
        for (const StoreyData& st : doc.storeys) {
            // Goes by the storeys of the building and not by the list of standard storeys, so
            // masonry in a standard storey that no storey uses does not count.
            for (const WallData& w : doc.standardStoreys[static_cast<size_t>(st.standard)].walls) {
                if (kMasonryMaterials.count(w.material)) masonry = true;
            }
        }
        if (!masonry) {
            Fail("storeys", "no storey has a masonry wall (material 1, 2, 3 or 17): there is no masonry building to check");
        }
    } catch (const ModelFault& f) {
        error = FaultMessage(source, f);
        return false;
    }
    error.clear();
    return true;
}

}  // namespace detail

}  // namespace GoxData
