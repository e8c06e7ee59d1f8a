// The derived data of a standard storey: members by ID, the slab loads that
// the rooms put on their walls and beams, and the member-load table.
#include "view.h"

#include <GoxData/goxProjectInfo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace ruvcad::detail {

namespace {

struct Cache {
    bool valid = false;
    std::uint64_t generation = 0;
    std::map<int, std::unique_ptr<StoreyView>> views;  // by standard storey, from 0
};

Cache& C()
{
    static Cache c;
    return c;
}

// What one room puts on one member: the total (kN) and the part of it that
// the member takes at its second joint as a simply supported member (kN).
struct Part {
    double total = 0.0;
    double atEnd = 0.0;
};

// The record of one part on a member of length L (m), in the host's units
// (q in N/m, or N for a point load; a in mm). Its total and its two end
// loads are the part's: a load even on both ends is uniform (code 1); one
// heavier at an end is uniform over the length a = 2 L x (lighter end) /
// total at that end (code 2 from the first joint, 3 from the second), whose
// resultant lies where the part's does; when that length is below a
// millimetre, a point load at the resultant (code 4).
void PutRecord(const Part& p, double L, int stride, std::vector<double>& out)
{
    const double T = p.total;
    const double toEnd = T != 0.0 ? std::clamp(p.atEnd / T, 0.0, 1.0) : 0.5;  // fraction at the second joint
    double code = 1.0, q = 1000.0 * T / L, a = 0.0;
    if (std::fabs(toEnd - 0.5) > 1.0e-9) {
        const double lighter = std::min(toEnd, 1.0 - toEnd);
        const double length = 2.0 * L * lighter;  // m
        if (length * 1000.0 >= 1.0) {
            code = toEnd > 0.5 ? 3.0 : 2.0;
            q = 1000.0 * T / length;
            a = 1000.0 * length;
        } else {
            code = 4.0;
            q = 1000.0 * T;
            a = 1000.0 * L * toEnd;
        }
    }
    out.push_back(code);
    out.push_back(q);
    out.push_back(a);
    if (stride == 4) out.push_back(0.0);
}

// The records of a member, one per room; when more than fit the caller's
// 128 doubles, one record of their sum, which keeps the total and both end
// loads.
void PutRecords(const std::vector<Part>& parts, double L, int stride, std::vector<double>& out, int& count)
{
    out.clear();
    count = 0;
    if (parts.empty() || !(L > 0.0)) return;
    if (static_cast<int>(parts.size()) * stride > kRuvPropertyCapacity) {
        Part sum;
        for (const Part& p : parts) sum.total += p.total, sum.atEnd += p.atEnd;
        PutRecord(sum, L, stride, out);
        count = 1;
        return;
    }
    for (const Part& p : parts) PutRecord(p, L, stride, out);
    count = static_cast<int>(parts.size());
}

// `shares`: RoomEdgeShares of each of the storey's rooms, in its order.
std::unique_ptr<StoreyView> Build(const GoxData::ModelDocument& doc, int standard,
                                  const std::vector<std::vector<GoxData::RoomEdgeShare>>& shares)
{
    auto v = std::make_unique<StoreyView>();
    const GoxData::StandardStoreyData& s = doc.standardStoreys[static_cast<size_t>(standard)];
    v->doc = &doc;
    v->storey = &s;
    v->number = standard + 1;
    for (const auto& st : doc.storeys) {
        if (st.standard != standard) continue;
        v->used = true;
        v->height = st.height;
        v->bottom = st.bottom.value_or(0.0);
        break;
    }

    std::vector<int> wallOn(s.grids.size(), -1), beamOn(s.grids.size(), -1);
    for (size_t i = 0; i < s.walls.size(); ++i) {
        v->byId.emplace(s.walls[i].id, MemberRef{kRuvWallSegment, static_cast<int>(i)});
        const int g = s.walls[i].grid;
        if (g >= 0 && static_cast<size_t>(g) < wallOn.size()) wallOn[static_cast<size_t>(g)] = static_cast<int>(i);
    }
    for (size_t i = 0; i < s.columns.size(); ++i) v->byId.emplace(s.columns[i].id, MemberRef{kRuvColumn, static_cast<int>(i)});
    for (size_t i = 0; i < s.beams.size(); ++i) {
        v->byId.emplace(s.beams[i].id, MemberRef{kRuvBeam, static_cast<int>(i)});
        const int g = s.beams[i].grid;
        if (g >= 0 && static_cast<size_t>(g) < beamOn.size() && beamOn[static_cast<size_t>(g)] < 0) {
            beamOn[static_cast<size_t>(g)] = static_cast<int>(i);
        }
    }

    // Slab loads: each room's area goes to its edges by the 45-degree rule;
    // an edge's share is carried by the wall segment on its grid, else by the
    // beam on it, with the end loads of its face (RoomEdgeShares). An edge
    // with neither hands its share to the joints at its ends, as the
    // reactions of its face, so that the load take-down carries it down there.
    struct MemberSlab {
        double length = 0.0;  // m
        std::vector<Part> dead, live;
    };
    std::map<int, MemberSlab> onMembers;            // member ID
    std::map<int, std::pair<double, double>> atJoints;  // joint -> dead, live (kN)
    for (size_t r = 0; r < s.rooms.size() && r < shares.size(); ++r) {
        const GoxData::RoomData& room = s.rooms[r];
        for (size_t k = 0; k < room.edges.size() && k < shares[r].size(); ++k) {
            const int g = room.edges[k];
            const GoxData::RoomEdgeShare& sh = shares[r][k];
            if (g < 0 || static_cast<size_t>(g) >= s.grids.size() || !(sh.area > 0.0)) continue;
            int id = 0;
            if (wallOn[static_cast<size_t>(g)] >= 0) {
                id = s.walls[static_cast<size_t>(wallOn[static_cast<size_t>(g)])].id;
            } else if (beamOn[static_cast<size_t>(g)] >= 0) {
                id = s.beams[static_cast<size_t>(beamOn[static_cast<size_t>(g)])].id;
            }
            // kN/m2 x mm2 = 1e-6 kN.
            if (id == 0) {
                const GoxData::GridData& grid = s.grids[static_cast<size_t>(g)];
                auto& j1 = atJoints[grid.joint1];
                auto& j2 = atJoints[grid.joint2];
                j1.first += room.dead * sh.atJoint1 / 1.0e6;
                j1.second += room.live * sh.atJoint1 / 1.0e6;
                j2.first += room.dead * sh.atJoint2 / 1.0e6;
                j2.second += room.live * sh.atJoint2 / 1.0e6;
                continue;
            }
            MemberSlab& m = onMembers[id];
            m.length = GridLength(s, g) / 1000.0;
            if (room.dead != 0.0) m.dead.push_back(Part{room.dead * sh.area / 1.0e6, room.dead * sh.atJoint2 / 1.0e6});
            if (room.live != 0.0) m.live.push_back(Part{room.live * sh.area / 1.0e6, room.live * sh.atJoint2 / 1.0e6});
        }
    }
    for (const auto& [id, m] : onMembers) {
        SlabRecords& r = v->slab[id];
        PutRecords(m.dead, m.length, 3, r.dead, r.deadCount);
        PutRecords(m.live, m.length, 4, r.live, r.liveCount);
    }

    // The member-load table: the member loads in the order of the model
    // file, then its joint loads, then the joint loads of the slabs' bare
    // edges (per joint, dead then live).
    v->loadsOf[kWallSlot].resize(s.walls.size());
    v->loadsOf[kBeamSlot].resize(s.beams.size());
    v->loadsOf[kColumnSlot].resize(s.columns.size());
    v->loadsOf[kJointSlot].resize(s.joints.size());
    auto add = [&](int slotIndex, int memberKind, int member, int loadCase, double kind, const double (&p)[4]) {
        auto& slot = v->loadsOf[slotIndex];
        if (member < 0 || static_cast<size_t>(member) >= slot.size()) return;
        ruvLoadRecord rec{};
        rec.memberKind = memberKind;
        rec.memberNo = member + 1;
        rec.kind = kind;
        for (int i = 0; i < 4; ++i) rec.p[i] = p[i];
        rec.loadCase = loadCase;
        slot[static_cast<size_t>(member)].push_back(static_cast<int>(v->loads.size()));
        v->loads.push_back(rec);
    };
    for (const auto& l : s.memberLoads) {
        static const int kinds[] = {kRuvWallSegment, kRuvBeam, kRuvColumn};
        if (l.target < 0 || l.target > 2) continue;
        add(l.target, kinds[l.target], l.member, l.loadCase, l.kind, l.p);
    }
    for (const auto& l : s.jointLoads) add(kJointSlot, kRuvJoint, l.joint, l.loadCase, 4.0, {l.fz, l.mx, l.my, 0.0});
    for (const auto& [joint, load] : atJoints) {
        if (load.first != 0.0) add(kJointSlot, kRuvJoint, joint, 1, 4.0, {load.first, 0.0, 0.0, 0.0});
        if (load.second != 0.0) add(kJointSlot, kRuvJoint, joint, 2, 4.0, {load.second, 0.0, 0.0, 0.0});
    }
    return v;
}

// The views of every standard storey. The rooms' shares, most of the work,
// are worked out side by side, room by room: the storeys are read one after
// another in a calculation, and each is asked for as soon as the one before
// is done.
void BuildAll(const GoxData::ModelDocument& doc, std::map<int, std::unique_ptr<StoreyView>>& views)
{
    const auto shares = GoxData::AllRoomEdgeShares(doc);
    for (size_t s = 0; s < shares.size(); ++s) views[static_cast<int>(s)] = Build(doc, static_cast<int>(s), shares[s]);
}

}  // namespace

double GridLength(const GoxData::StandardStoreyData& s, int grid)
{
    if (grid < 0 || static_cast<size_t>(grid) >= s.grids.size()) return 0.0;
    const GoxData::GridData& g = s.grids[static_cast<size_t>(grid)];
    if (g.joint1 < 0 || g.joint2 < 0 || static_cast<size_t>(std::max(g.joint1, g.joint2)) >= s.joints.size()) return 0.0;
    const gePoint2d p1 = s.joints[static_cast<size_t>(g.joint1)];
    const gePoint2d p2 = s.joints[static_cast<size_t>(g.joint2)];
    if (!g.arc) return std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double twoPi = 2.0 * std::numbers::pi;
    const double r = std::hypot(p1.x - g.centre.x, p1.y - g.centre.y);
    const double a1 = std::atan2(p1.y - g.centre.y, p1.x - g.centre.x);
    const double a2 = std::atan2(p2.y - g.centre.y, p2.x - g.centre.x);
    const double sweep = g.clockwise ? std::fmod(a1 - a2 + 2.0 * twoPi, twoPi) : std::fmod(a2 - a1 + 2.0 * twoPi, twoPi);
    return r * sweep;
}

const StoreyView* CurrentView()
{
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    if (!doc) return nullptr;
    const int standard = goxProjectInfo::CurrentStdFlr();
    if (standard < 0 || static_cast<size_t>(standard) >= doc->standardStoreys.size()) return nullptr;
    Cache& c = C();
    if (!c.valid || c.generation != GoxData::ModelGeneration()) {
        c.views.clear();
        c.valid = true;
        c.generation = GoxData::ModelGeneration();
    }
    auto at = c.views.find(standard);
    if (at == c.views.end() || !at->second || at->second->doc != doc) {
        c.views.clear();
        BuildAll(*doc, c.views);
        at = c.views.find(standard);
    }
    return at->second.get();
}

}  // namespace ruvcad::detail
