// Floor areas of the towers of a storey: the closed run of the beams and
// walls of each tower, widened to the outer faces of its members.
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxGeo/goxGeo.h>
#include <ruvSPre.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

constexpr int kTowerBuffer = 50;
// Area given to a tower whose members close no outline, so that a ratio by
// floor area never divides by 0.
constexpr double kNoOutlineArea = 1.0;

// 1-based positions (in the storey's joint list) of a member's two joints;
// false when either is missing or outside the list.
bool EdgeOf(const goxGridSeg* seg, int joints, std::pair<int, int>& edge) {
    if (!seg || !seg->Joint1() || !seg->Joint2())
        return false;
    const int a = seg->Joint1()->Index(), b = seg->Joint2()->Index();
    if (a < 0 || a >= joints || b < 0 || b >= joints)
        return false;
    edge = {a + 1, b + 1};
    return true;
}

bool Joins(const goxGridSeg* seg, const goxJoint* a, const goxJoint* b) {
    return seg && ((seg->Joint1() == a && seg->Joint2() == b) || (seg->Joint1() == b && seg->Joint2() == a));
}

// Distance from the line a-b to the face, on the right of a -> b, of the
// member standing on that line: the wall segment there, else the beam
// (a virtual beam has no width and no face: 0); 0 when no member joins a
// and b. The member's centre line lies its eccentricity e to the left of
// its own grid (Joint1 -> Joint2): on a grid drawn a -> b that is e to the
// left of a -> b, on one drawn b -> a e to the right, so the right face is
// t/2 - e or t/2 + e out from the line (t the wall's thickness or the
// beam's width). The face on the left of a -> b is RightFace(b, a).
double RightFace(goxModelFloor* floor, goxJoint* a, goxJoint* b) {
    std::vector<goxWallSeg*> walls;
    floor->FindWallsByJoint(b, walls, 0);
    for (const goxWallSeg* w : walls) {
        if (Joins(w, a, b))
            return w->Thickness() / 2.0 + (w->Joint1() == a ? -w->Eccentricity() : w->Eccentricity());
    }
    std::vector<goxBeamSeg*> beams;
    floor->FindBeamsByJoint(b, beams, 0);
    for (const goxBeamSeg* s : beams) {
        if (!Joins(s, a, b))
            continue;
        if (s->IsVirtual())
            return 0.0;
        return s->B() / 2.0 + (s->Joint1() == a ? -s->Eccentricity() : s->Eccentricity());
    }
    return 0.0;
}

// The closed run of joints with each edge a -> b moved out to the face of
// its member away from the floor, which lies on the left of the edges when
// floorOnLeft, else on their right. False (outline empty) with no storey,
// fewer than 3 joints or a missing one.
bool WidenToFaces(goxModelFloor* floor, const std::vector<goxJoint*>& joints, bool floorOnLeft,
                  gePolygon2d& outline) {
    outline.Vertices().RemoveAll();
    const size_t m = joints.size();
    if (!floor || m < 3)
        return false;
    for (const goxJoint* j : joints) {
        if (!j)
            return false;
    }
    for (const goxJoint* j : joints)
        outline.Vertices().Add(j->Point());
    // OffsetBy moves an edge to its left by a positive distance.
    std::vector<double> d(m, 0.0);
    for (size_t i = 0; i < m; ++i) {
        goxJoint* a = joints[i];
        goxJoint* b = joints[(i + 1) % m];
        d[i] = floorOnLeft ? -RightFace(floor, a, b) : RightFace(floor, b, a);
    }
    outline.OffsetBy(d, xTol::kTolDefault);
    return true;
}

// Each edge of a loop (edge numbers, 1-based, in order round a face
// counter-clockwise) as joints (a, b) walked with the face on its left: an
// edge ends at the joint it shares with the next edge of the loop, or else
// (where the face's list jumps, the bridge to an island inside the face
// being left out of it) starts at the joint it shares with the one before.
std::vector<std::pair<int, int>> LoopEdges(const std::vector<std::pair<int, int>>& edges,
                                           const std::vector<int>& loop) {
    auto edgeAt = [&](size_t i, std::pair<int, int>& e) {
        const int n = loop[i % loop.size()];
        if (n < 1 || static_cast<size_t>(n) > edges.size())
            return false;
        e = edges[static_cast<size_t>(n - 1)];
        return true;
    };
    auto shares = [](const std::pair<int, int>& e, int j) { return e.first == j || e.second == j; };
    std::vector<std::pair<int, int>> walked;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        std::pair<int, int> e, next, prev;
        if (!edgeAt(i, e))
            continue;
        const bool hasNext = edgeAt(i + 1, next), hasPrev = edgeAt(i + n - 1, prev);
        if (hasNext && shares(next, e.second) && !shares(next, e.first))
            walked.emplace_back(e.first, e.second);
        else if (hasNext && shares(next, e.first) && !shares(next, e.second))
            walked.emplace_back(e.second, e.first);
        else if (hasPrev && shares(prev, e.first) && !shares(prev, e.second))
            walked.emplace_back(e.first, e.second);
        else if (hasPrev && shares(prev, e.second) && !shares(prev, e.first))
            walked.emplace_back(e.second, e.first);
    }
    return walked;
}

// Whether p lies inside the polygon (crossing count; a point on an edge may
// go either way).
bool Inside(const gePolygon2d& polygon, const gePoint2d& p) {
    const gePoint2dArray& v = polygon.Vertices();
    const int n = v.GetSize();
    bool in = false;
    for (int i = 0, k = n - 1; i < n; k = i++) {
        const gePoint2d& a = v[i];
        const gePoint2d& b = v[k];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Area of the floor that the closed areas of a tower's members make up,
// widened to the outer faces of the members round it. The closed areas are
// the rooms (minimal faces); the floor is their union, so its outline is
// made of the edges that only one room has, walked in the rooms' own
// (counter-clockwise) direction, the floor on their left: an outer outline
// runs counter-clockwise, the outline of a courtyard clockwise. Each is
// moved to the faces of its members away from the floor and counts by its
// signed area: an outer outline adds the area within the outer faces, a
// courtyard takes off the void between the faces round it. An outer
// outline standing free inside the floor (a box of walls in a room, tied to
// nothing) is already within the room's outline and adds nothing. 0 when no
// outline closes.
double OutlineArea(goxModelFloor* host, const std::vector<std::pair<int, int>>& edges,
                   const std::vector<std::vector<int>>& loops) {
    std::map<std::pair<int, int>, int> uses;  // undirected edge -> number of rooms holding it
    std::vector<std::pair<int, int>> directed;
    for (const std::vector<int>& loop : loops) {
        if (loop.size() < 3)
            continue;
        for (const auto& [a, b] : LoopEdges(edges, loop)) {
            directed.emplace_back(a, b);
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::multimap<int, int> next;  // boundary edges by their start joint
    for (const auto& [a, b] : directed) {
        if (uses[{std::min(a, b), std::max(a, b)}] == 1)
            next.emplace(a, b);
    }
    struct Outline {
        std::vector<goxJoint*> joints;
        gePolygon2d plain;
    };
    std::vector<Outline> outlines;
    const size_t limit = next.size() + 1;
    while (!next.empty()) {
        auto it = next.begin();
        const int start = it->first;
        std::vector<int> cycle{start};
        int at = it->second;
        next.erase(it);
        while (at != start && cycle.size() < limit) {
            cycle.push_back(at);
            auto n = next.find(at);
            if (n == next.end())
                break;
            at = n->second;
            next.erase(n);
        }
        if (at != start || cycle.size() < 3)
            continue;  // an outline that does not close adds nothing
        Outline o;
        for (int j : cycle) {
            goxJoint* joint = host->JointMainAt(j - 1);
            o.joints.push_back(joint);
            if (joint)
                o.plain.Vertices().Add(joint->Point());
        }
        outlines.push_back(std::move(o));
    }
    double area = 0.0;
    for (const Outline& o : outlines) {
        const double sign = o.plain.SignedArea();
        if (sign > 0.0 && !o.joints.empty() && o.joints.front()) {
            // Within the floor when more outer outlines than courtyards hold it.
            const gePoint2d p = o.joints.front()->Point();
            int depth = 0;
            for (const Outline& other : outlines) {
                if (&other == &o || std::find(other.joints.begin(), other.joints.end(), o.joints.front()) !=
                                        other.joints.end())
                    continue;
                if (Inside(other.plain, p))
                    depth += other.plain.SignedArea() > 0.0 ? 1 : -1;
            }
            if (depth > 0)
                continue;
        }
        gePolygon2d faces;
        if (WidenToFaces(host, o.joints, true, faces))
            area += faces.SignedArea();
    }
    return area;
}

}  // namespace

void KiveltFun::GetFloorAreaByTowerEx(int floorIndex, std::vector<int>& towerIDs, std::vector<double>& areas) {
    GetFloorAreaOfTowers(floorIndex, GetHostTowersOfFloor(floorIndex), towerIDs, areas);
}

std::vector<int> KiveltFun::GetHostTowersOfFloor(int floorIndex) {
    int buf[kTowerBuffer];
    std::fill(std::begin(buf), std::end(buf), -1);
    StructureTowerInfo::GetFzTower(floorIndex + 1, buf, kTowerBuffer);
    std::vector<int> numbers;
    for (int v : buf) {
        if (v < 0)
            break;
        numbers.push_back(v);
    }
    return numbers;
}

void KiveltFun::GetFloorAreaOfTowers(int floorIndex, const std::vector<int>& numbers, std::vector<int>& towerIDs,
                                     std::vector<double>& areas) {
    towerIDs.clear();
    areas.clear();
    goxModelFloor* host = goxProjectInfo::FloorAt(floorIndex);
    qtGlobalData* global = qtGlobalData::Global();
    const qtFloor* storey = global ? global->GetConstFloor(floorIndex) : nullptr;
    if (!host || !storey)
        return;

    const int J = host->NumJointMain();
    gePoint2dArray points;
    std::vector<int> tower(static_cast<size_t>(std::max(J, 0)), -1);
    for (int j = 0; j < J; ++j) {
        const goxJoint* joint = host->JointMainAt(j);
        points.Add(joint ? joint->Point() : gePoint2d());
        const qtNode* node = storey->GetConstNodeByIndex(j);
        if (joint && node && node->GetGoxJoint() == joint)
            tower[static_cast<size_t>(j)] = node->GetTowerID();
    }
    auto towerAt = [&](const goxJoint* j) {
        const int i = j ? j->Index() : -1;
        return i >= 0 && i < J ? tower[static_cast<size_t>(i)] : -1;
    };
    // A member is the tower's when its joints are: one joint of the tower
    // and the other of it or of none. A member from one tower to another
    // belongs to neither, whichever end its grid starts from.
    auto inTower = [&](const goxGridSeg* seg, int t) {
        if (!seg)
            return false;
        const int t1 = towerAt(seg->Joint1()), t2 = towerAt(seg->Joint2());
        return (t1 == t && (t2 == t || t2 < 0)) || (t2 == t && t1 < 0);
    };

    for (int n : numbers) {
        const int t = n - 1;
        std::vector<std::pair<int, int>> edges;
        std::pair<int, int> e;
        for (int b = 0; b < host->NumBeamSegMain(); ++b) {
            const goxGridSeg* seg = host->BeamSegMainAt(b);
            if (inTower(seg, t) && EdgeOf(seg, J, e))
                edges.push_back(e);
        }
        for (int w = 0; w < host->NumWallSeg(); ++w) {
            const goxGridSeg* seg = host->WallSegAt(w);
            if (inTower(seg, t) && EdgeOf(seg, J, e))
                edges.push_back(e);
        }
        std::vector<std::vector<int>> loops;
        double area = kNoOutlineArea;
        if (!edges.empty() && goxGeo::FormCloseAreaOutline(points, edges, 2, loops) > 0 && !loops.empty() &&
            loops.front().size() >= 2) {
            const double a = OutlineArea(host, edges, loops);
            if (a > 0.0)
                area = a;
        }
        areas.push_back(area);
        towerIDs.push_back(t);
    }
}

double KiveltFun::GetAreaOfFlr(goxModelFloor* floor, std::vector<goxJoint*>& joints, gePolygon2d& outline) {
    // The run encloses the floor whichever way round it is given: on the
    // left of its edges when it runs counter-clockwise.
    gePolygon2d plain;
    for (const goxJoint* j : joints) {
        if (j)
            plain.Vertices().Add(j->Point());
    }
    if (!WidenToFaces(floor, joints, !plain.IsClockwise(), outline))
        return 0.0;
    return outline.Area();
}

double KiveltFun::GetAreaOfFlr(goxModelFloor* floor, std::vector<goxJoint*>& joints) {
    gePolygon2d outline;
    return GetAreaOfFlr(floor, joints, outline);
}
