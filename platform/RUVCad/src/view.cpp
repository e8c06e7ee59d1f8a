// The derived data of a standard storey: members by ID, the slab loads that
// the rooms put on their walls and beams, and the member-load table.
#include "view.h"

#include <GoxData/goxProjectInfo.h>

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

// Records of code 1 (uniform over the member) with q in N/m; when more than
// fit the caller's 128 doubles, one record with their sum, so the total on
// the member stays.
void PutRecords(const std::vector<double>& qs, int stride, std::vector<double>& out, int& count)
{
    out.clear();
    count = 0;
    if (qs.empty()) return;
    std::vector<double> use = qs;
    if (static_cast<int>(use.size()) * stride > kRuvPropertyCapacity) {
        double sum = 0.0;
        for (double q : qs) sum += q;
        use.assign(1, sum);
    }
    for (double q : use) {
        out.push_back(1.0);
        out.push_back(q);
        out.push_back(0.0);
        if (stride == 4) out.push_back(0.0);
    }
    count = static_cast<int>(use.size());
}

std::unique_ptr<StoreyView> Build(const GoxData::ModelDocument& doc, int standard)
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
    // beam on it, as a uniform load over the member's length. An edge with
    // neither puts its share on no member (it goes down at the joints).
    std::map<int, std::pair<std::vector<double>, std::vector<double>>> qs;  // member ID -> dead, live (N/m)
    for (const auto& room : s.rooms) {
        const std::vector<double> areas = GoxData::RoomEdgeAreas(s, room);
        for (size_t k = 0; k < room.edges.size() && k < areas.size(); ++k) {
            const int g = room.edges[k];
            if (g < 0 || static_cast<size_t>(g) >= s.grids.size() || !(areas[k] > 0.0)) continue;
            int id = 0;
            if (wallOn[static_cast<size_t>(g)] >= 0) {
                id = s.walls[static_cast<size_t>(wallOn[static_cast<size_t>(g)])].id;
            } else if (beamOn[static_cast<size_t>(g)] >= 0) {
                id = s.beams[static_cast<size_t>(beamOn[static_cast<size_t>(g)])].id;
            } else {
                continue;
            }
            const double length = GridLength(s, g);
            if (!(length > 0.0)) continue;
            // kN/m2 x mm2 / mm = N/m.
            auto& [dead, live] = qs[id];
            if (room.dead != 0.0) dead.push_back(room.dead * areas[k] / length);
            if (room.live != 0.0) live.push_back(room.live * areas[k] / length);
        }
    }
    for (const auto& [id, q] : qs) {
        SlabRecords& r = v->slab[id];
        PutRecords(q.first, 3, r.dead, r.deadCount);
        PutRecords(q.second, 4, r.live, r.liveCount);
    }

    // The member-load table, in the order of the model file.
    v->loadsOf[kWallSlot].resize(s.walls.size());
    v->loadsOf[kBeamSlot].resize(s.beams.size());
    v->loadsOf[kColumnSlot].resize(s.columns.size());
    for (const auto& l : s.memberLoads) {
        static const int kinds[] = {kRuvWallSegment, kRuvBeam, kRuvColumn};
        if (l.target < 0 || l.target > 2) continue;
        auto& slot = v->loadsOf[l.target];
        if (l.member < 0 || static_cast<size_t>(l.member) >= slot.size()) continue;
        ruvLoadRecord rec{};
        rec.memberKind = kinds[l.target];
        rec.memberNo = l.member + 1;
        rec.kind = l.kind;
        for (int i = 0; i < 4; ++i) rec.p[i] = l.p[i];
        rec.loadCase = l.loadCase;
        slot[static_cast<size_t>(l.member)].push_back(static_cast<int>(v->loads.size()));
        v->loads.push_back(rec);
    }
    return v;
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
    auto& slot = c.views[standard];
    if (!slot || slot->doc != doc) slot = Build(*doc, standard);
    return slot.get();
}

}  // namespace ruvcad::detail
