// The queries of the current standard storey: the storey cursor, its
// parameters and grades, member properties, member loads, rooms and member
// lookups.
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include "view.h"

#include <GoxData/goxProjectInfo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cwchar>
#include <optional>

using ruvcad::detail::CurrentView;
using ruvcad::detail::MemberRef;
using ruvcad::detail::StoreyView;

namespace {

// The keys of the host's member properties.
constexpr const wchar_t* kKeyMortar = L"qtsjqd";
constexpr const wchar_t* kKeyBlock = L"qtsjktqd";
constexpr const wchar_t* kKeyShearReduction = L"qtkjzjxs";
constexpr const wchar_t* kKeyDeadCount = L"倒恒个数";
constexpr const wchar_t* kKeyLiveCount = L"倒活个数";
// The two load keys are answered by ruvGetLayerPropertyEx, the five above by ruvGetLayerProperty;
// each of the two functions returns kRuvNoItem for the other's keys.
constexpr const wchar_t* kKeyDeadLoads = L"面倒恒载";
constexpr const wchar_t* kKeyLiveLoads = L"面倒活载";

// Compares the whole key, case included. Neither pointer may be null, so callers test the key they
// were given first.
bool Is(const wchar_t* key, const wchar_t* name) { return std::wcscmp(key, name) == 0; }

// The tests' grades of standard storeys, by number from 1.
std::map<int, std::array<double, 4>>& MasonryOverrides()
{
    // Lives for the whole process and is keyed by storey number alone, so an entry stays in force
    // until ClearStoreyMasonryOverrides is called.
    static std::map<int, std::array<double, 4>> overrides;
    return overrides;
}

// The result points into the view's own map, so it is good only as long as that entry is; null
// means the id is not in this storey.
const MemberRef* FindMember(const StoreyView& v, int id)
{
    auto it = v.byId.find(id);
    return it == v.byId.end() ? nullptr : &it->second;
}

// The room r (from 1) of the current standard storey, or null.
const GoxData::RoomData* Room(const StoreyView* v, int r)
{
    // r < 1 is tested before the cast, since a negative number would turn into a huge size_t.
    if (!v || r < 1 || static_cast<size_t>(r) > v->storey->rooms.size()) return nullptr;
    return &v->storey->rooms[static_cast<size_t>(r - 1)];
}

// One block shared by all calls of ruvGetLayerPara, which hands out its address: the next call
// overwrites what an earlier caller still points to.
int LayerBlock[kRuvLayerParaSize];

}  // namespace

int ruvRedlyr(int n)
{
    if (!goxProjectInfo::IsProjectLoaded()) return kRuvNoProject;
    // ReadStdFlr reports success as 0; any other result becomes kRuvNoItem.
    return goxProjectInfo::ReadStdFlr(n) == 0 ? kRuvOk : kRuvNoItem;
}

int ruvGetLayerBT(double* height, double* bottomLevel)
{
    const StoreyView* v = CurrentView();
    // The outputs are filled before any error is returned, so a caller that ignores the code reads
    // 0 rather than an uninitialised value. Either pointer may be null, but not both.
    if (height) *height = v ? v->height : 0.0;
    if (bottomLevel) *bottomLevel = v ? v->bottom : 0.0;
    if (!v) return kRuvNoProject;
    if (!height && !bottomLevel) return kRuvNullArgument;
    // An unused storey still delivers its height and level; only the return code tells it apart.
    return v->used ? kRuvOk : kRuvNoItem;
}

int ruvGetLayerPara(int** block)
{
    // Cleared before the view is looked up, so that without a project the caller sees zeros and
    // not the numbers of the storey read before.
    std::fill(std::begin(LayerBlock), std::end(LayerBlock), 0);
    if (block) *block = LayerBlock;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const GoxData::StandardStoreyData& s = *v->storey;
    LayerBlock[0] = v->number;
    // Rounded to the nearest whole number, not cut: 2999.6 gives 3000.
    LayerBlock[1] = static_cast<int>(std::lround(v->height));
    LayerBlock[2] = s.grades.bar;
    LayerBlock[3] = s.grades.hoop;
    LayerBlock[4] = s.concrete.columns * 10;
    // The three concrete grades are passed on at ten times the stored number, so 30 becomes 300.
    LayerBlock[5] = s.concrete.beams * 10;
    LayerBlock[6] = s.concrete.walls * 10;
    LayerBlock[7] = s.masonry.mortarType;
    return block ? kRuvOk : kRuvNullArgument;
}

int ruvGetQtclqd(double* grades)
{
    if (!grades) return kRuvNullArgument;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const auto over = MasonryOverrides().find(v->number);
    // An override replaces all four values together; none of them is mixed with the storey's own
    // data.
    if (over != MasonryOverrides().end()) {
        std::copy(over->second.begin(), over->second.end(), grades);
        return kRuvOk;
    }
    const GoxData::StoreyMasonry& m = v->storey->masonry;
    grades[0] = m.mortar;
    grades[1] = m.block;
    grades[2] = m.grout;
    grades[3] = m.mortarType;
    return kRuvOk;
}

int ruvGetLayerProperty(int memberID, const wchar_t* key, int* count, int* /*other*/, double* value, int* kind)
{
    if (!key) {
        if (kind) *kind = kRuvPropNone;
        return kRuvNullArgument;
    }
    // The key decides which output is used: a grade is answered as a double in value, a record
    // count as an integer in count. The other output is left untouched.
    const bool grade = Is(key, kKeyMortar) || Is(key, kKeyBlock) || Is(key, kKeyShearReduction);
    const bool records = Is(key, kKeyDeadCount) || Is(key, kKeyLiveCount);
    if (!grade && !records) {
        if (kind) *kind = kRuvPropNone;
        return kRuvNoItem;
    }
    // Nothing found: kind 0 and a zero answer.
    if (grade && value) *value = 0.0;
    if (records && count) *count = 0;
    if (kind) *kind = kRuvPropNone;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const MemberRef* m = FindMember(*v, memberID);
    if (!m) return kRuvNoItem;
    if (grade) {
        // Grades are kept for wall segments only; this test also guards the next line, where the
        // index is valid for the walls list alone.
        if (m->kind != kRuvWallSegment) return kRuvNoItem;
        const GoxData::WallData& w = v->storey->walls[static_cast<size_t>(m->index)];
        // A grade the wall does not have of its own is no value (kind 0):
        // mortar M0 is a grade, so 0 cannot stand for "none".
        const std::optional<double> own = Is(key, kKeyMortar) ? w.mortar
                                            : Is(key, kKeyBlock) ? w.block
                                                                 : std::optional<double>(w.shearReduction);
        // Success with the kind still kRuvPropNone: the caller must look at the kind, not at the
        // return code or the zero in value, to learn that the wall has no such grade.
        if (!own) return kRuvOk;
        // Set before value is checked, so a call with a null value still learns the kind although
        // it returns kRuvNullArgument.
        if (kind) *kind = kRuvPropDouble;
        if (!value) return kRuvNullArgument;
        *value = *own;
        return kRuvOk;
    }
    if (kind) *kind = kRuvPropInt;
    if (!count) return kRuvNullArgument;
    auto it = v->slab.find(memberID);
    // A member without a slab entry keeps the count of 0 set above and is still a valid answer.
    if (it != v->slab.end()) *count = Is(key, kKeyDeadCount) ? it->second.deadCount : it->second.liveCount;
    return kRuvOk;
}

int ruvGetLayerPropertyEx(int memberID, const wchar_t* key, int* type, double* buf, int* n)
{
    if (n) *n = 0;
    if (type) *type = kRuvPropNone;
    if (!key) return kRuvNullArgument;
    const bool dead = Is(key, kKeyDeadLoads);
    if (!dead && !Is(key, kKeyLiveLoads)) return kRuvNoItem;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    if (!FindMember(*v, memberID)) return kRuvNoItem;
    // Any member found has the array type, even with no records; then n stays 0 and buf is not
    // needed, so it is checked only once there is something to copy.
    if (type) *type = kRuvPropDoubleArray;
    auto it = v->slab.find(memberID);
    if (it == v->slab.end()) return kRuvOk;
    const std::vector<double>& values = dead ? it->second.dead : it->second.live;
    if (values.empty()) return kRuvOk;
    if (!buf) return kRuvNullArgument;
    // The records are made to fit the caller's 128 doubles.
    const size_t written = std::min(values.size(), static_cast<size_t>(kRuvPropertyCapacity));
    std::copy_n(values.begin(), written, buf);
    if (n) *n = static_cast<int>(written);
    return written < values.size() ? kRuvCut : kRuvOk;
}

// On success the return value is the number of records, not kRuvOk. The table is the view's own
// storage, not a copy, so the caller must neither free nor change it.
int ruvGetLod(ruvLoadRecord** table)
{
    if (table) *table = nullptr;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    if (!table) return kRuvNullArgument;
    if (v->loads.empty()) return 0;
    *table = const_cast<ruvLoadRecord*>(v->loads.data());
    return static_cast<int>(v->loads.size());
}

int ruvGetLoad(int memberKind, int memberNo, int* m, int* types, int* refs)
{
    if (m) *m = 0;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    // Stays -1 for a member kind that has no load lists, which is then refused before it can index
    // loadsOf.
    int slot = -1;
    if (memberKind == kRuvWallSegment) slot = ruvcad::detail::kWallSlot;
    if (memberKind == kRuvBeam) slot = ruvcad::detail::kBeamSlot;
    if (memberKind == kRuvColumn) slot = ruvcad::detail::kColumnSlot;
    if (memberKind == kRuvJoint) slot = ruvcad::detail::kJointSlot;
    if (slot < 0) return kRuvNoItem;
    const auto& lists = v->loadsOf[slot];
    if (memberNo < 1 || static_cast<size_t>(memberNo) > lists.size()) return kRuvNoItem;
    if (!m || !types || !refs) return kRuvNullArgument;
    const std::vector<int>& list = lists[static_cast<size_t>(memberNo - 1)];
    const size_t written = std::min(list.size(), static_cast<size_t>(kRuvMaxMemberLoads));
    for (size_t i = 0; i < written; ++i) {
        const int at = list[i];
        types[i] = v->loads[static_cast<size_t>(at)].loadCase;
        // The lists hold positions from 0, the caller gets them from 1: position 4 is returned as
        // 5 and means the record table[4] of ruvGetLod.
        refs[i] = at + 1;
    }
    *m = static_cast<int>(written);
    return written < list.size() ? kRuvCut : kRuvOk;
}

int ruvGetRoomCnt(int* count)
{
    if (count) *count = 0;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    if (!count) return kRuvNullArgument;
    *count = static_cast<int>(v->storey->rooms.size());
    return kRuvOk;
}

int ruvGetRoomEdge(int room, int* n, int* edges)
{
    if (n) *n = 0;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const GoxData::RoomData* r = Room(v, room);
    if (!r) return kRuvNoItem;
    if (!n || !edges) return kRuvNullArgument;
    const size_t written = std::min(r->edges.size(), static_cast<size_t>(kRuvMaxRoomEdges));
    // Edge numbers are stored from 0 and returned from 1.
    for (size_t i = 0; i < written; ++i) edges[i] = r->edges[i] + 1;
    *n = static_cast<int>(written);
    return written < r->edges.size() ? kRuvCut : kRuvOk;
}

int ruvGetRoomCenter(int room, double* x, double* y)
{
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const GoxData::RoomData* r = Room(v, room);
    if (!r) return kRuvNoItem;
    if (!x || !y) return kRuvNullArgument;
    const GoxData::RoomOutlinePoints o = GoxData::RoomOutline(*v->storey, *r);
    // Centre of area; the mean of the points for an outline without area.
    double a = 0.0, cx = 0.0, cy = 0.0, mx = 0.0, my = 0.0;
    const size_t np = o.points.size();
    for (size_t i = 0; i < np; ++i) {
        // The modulo closes the outline: with four points, the last one is paired with point 0.
        const gePoint2d p = o.points[i], q = o.points[(i + 1) % np];
        // The cross product of each side. Their sum a is twice the signed area, hence the division
        // by 3a below; the sign cancels, so the direction of the outline does not matter. For a
        // square from (0,0) to (2,2), a is 8 and cx is 24, which gives x = 24 / 24 = 1.
        const double c = p.x * q.y - q.x * p.y;
        a += c;
        cx += (p.x + q.x) * c;
        cy += (p.y + q.y) * c;
        mx += p.x;
        my += p.y;
    }
    // Must come before the mean below, which would divide by zero; x and y are left unwritten
    // here.
    if (np == 0) return kRuvNoItem;
    if (std::fabs(a) > 1.0e-9) {
        *x = cx / (3.0 * a);
        *y = cy / (3.0 * a);
    } else {
        *x = mx / static_cast<double>(np);
        *y = my / static_cast<double>(np);
    }
    return kRuvOk;
}

int ruvGetRoomPoly(int room, int* n, double* xs, double* ys)
{
    if (n) *n = 0;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const GoxData::RoomData* r = Room(v, room);
    if (!r) return kRuvNoItem;
    if (!n || !xs || !ys) return kRuvNullArgument;
    GoxData::RoomOutlinePoints o = GoxData::RoomOutline(*v->storey, *r);
    if (o.points.size() > static_cast<size_t>(kRuvMaxRoomPoints)) {
        // Follow arcs more coarsely before cutting the outline.
        o = GoxData::RoomOutline(*v->storey, *r, 1.0e9);
    }
    // If even the coarser outline is too long, its first points are returned with kRuvCut, so the
    // polygon then lacks its end.
    const size_t written = std::min(o.points.size(), static_cast<size_t>(kRuvMaxRoomPoints));
    for (size_t i = 0; i < written; ++i) {
        xs[i] = o.points[i].x;
        ys[i] = o.points[i].y;
    }
    *n = static_cast<int>(written);
    return written < o.points.size() ? kRuvCut : kRuvOk;
}

int ruvGetGJById(int hostID, int* kind, int* storey, int* index)
{
    if (kind) *kind = 0;
    if (storey) *storey = 0;
    if (index) *index = 0;
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const MemberRef* m = FindMember(*v, hostID);
    if (!m) return kRuvNoItem;
    // Each pointer that is given gets its value even when another is null, though the call then
    // returns kRuvNullArgument.
    if (kind) *kind = m->kind;
    if (storey) *storey = v->number;
    if (index) *index = m->index + 1;
    return kind && storey && index ? kRuvOk : kRuvNullArgument;
}

int ruvGetJGZF(int memberID, int* flag)
{
    const StoreyView* v = CurrentView();
    if (!v) return kRuvNoProject;
    const MemberRef* m = FindMember(*v, memberID);
    if (!m) return kRuvNoItem;
    if (!flag) return kRuvNullArgument;
    // Only walls and columns are looked up, so a member of another kind is always reported with
    // flag 1, as not new.
    bool isNew = false;
    if (m->kind == kRuvWallSegment) isNew = v->storey->walls[static_cast<size_t>(m->index)].isNew;
    if (m->kind == kRuvColumn) isNew = v->storey->columns[static_cast<size_t>(m->index)].isNew;
    *flag = isNew ? 0 : 1;
    return kRuvOk;
}

void ruvcad::OverrideStoreyMasonry(int standard, double mortar, double block, double grout, int mortarType)
{
    // The order must match the grades array of ruvGetQtclqd, which copies it as it stands. A
    // second call for the same storey replaces the first.
    MasonryOverrides()[standard] = {mortar, block, grout, static_cast<double>(mortarType)};
}

void ruvcad::ClearStoreyMasonryOverrides() { MasonryOverrides().clear(); }
