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
constexpr double kAlongTol = 0.001;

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

// The joints of a loop in order round it: the joint that each edge shares
// with the next one (1-based joint numbers).
std::vector<int> LoopJoints(const std::vector<std::pair<int, int>>& edges, const std::vector<int>& loop) {
    std::vector<int> chain;
    for (size_t i = 0; i < loop.size(); ++i) {
        const int e1 = loop[i], e2 = loop[(i + 1) % loop.size()];
        if (e1 < 1 || e2 < 1 || static_cast<size_t>(e1) > edges.size() || static_cast<size_t>(e2) > edges.size())
            continue;
        const std::pair<int, int>& p = edges[static_cast<size_t>(e1 - 1)];
        const std::pair<int, int>& q = edges[static_cast<size_t>(e2 - 1)];
        if (p.first == q.first || p.first == q.second)
            chain.push_back(p.first);
        else if (p.second == q.first || p.second == q.second)
            chain.push_back(p.second);
    }
    return chain;
}

// Area of the floor that the closed areas of a tower's members make up,
// widened to the outer faces of the members round it. The closed areas are
// the rooms (minimal faces); the floor is their union, so its outline is
// made of the edges that only one room has, walked in the rooms' own
// (counter-clockwise) direction: an outer outline runs counter-clockwise,
// the outline of a courtyard clockwise. Outer outlines count widened; a
// courtyard's area, unwidened, is taken off. 0 when no outline closes.
double OutlineArea(goxModelFloor* host, const std::vector<std::pair<int, int>>& edges,
                   const std::vector<std::vector<int>>& loops) {
    std::map<std::pair<int, int>, int> uses;  // undirected edge -> number of rooms holding it
    std::vector<std::pair<int, int>> directed;
    for (const std::vector<int>& loop : loops) {
        const std::vector<int> chain = LoopJoints(edges, loop);
        if (chain.size() < 3)
            continue;
        for (size_t i = 0; i < chain.size(); ++i) {
            const int a = chain[i], b = chain[(i + 1) % chain.size()];
            directed.emplace_back(a, b);
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::multimap<int, int> next;  // boundary edges by their start joint
    for (const auto& [a, b] : directed) {
        if (uses[{std::min(a, b), std::max(a, b)}] == 1)
            next.emplace(a, b);
    }
    double area = 0.0;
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
        std::vector<goxJoint*> joints;
        for (int j : cycle)
            joints.push_back(host->JointMainAt(j - 1));
        gePolygon2d plain;
        for (const goxJoint* j : joints) {
            if (j)
                plain.Vertices().Add(j->Point());
        }
        if (plain.SignedArea() >= 0.0) {
            area += KiveltFun::GetAreaOfFlr(host, joints);
        } else {
            area -= plain.Area();
        }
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
    auto towerOfFirst = [&](const goxGridSeg* seg) {
        const goxJoint* j = seg ? seg->Joint1() : nullptr;
        const int i = j ? j->Index() : -1;
        return i >= 0 && i < J ? tower[static_cast<size_t>(i)] : -1;
    };

    for (int n : numbers) {
        const int t = n - 1;
        std::vector<std::pair<int, int>> edges;
        std::pair<int, int> e;
        for (int b = 0; b < host->NumBeamSegMain(); ++b) {
            const goxGridSeg* seg = host->BeamSegMainAt(b);
            if (towerOfFirst(seg) == t && EdgeOf(seg, J, e))
                edges.push_back(e);
        }
        for (int w = 0; w < host->NumWallSeg(); ++w) {
            const goxGridSeg* seg = host->WallSegAt(w);
            if (towerOfFirst(seg) == t && EdgeOf(seg, J, e))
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
    outline.Vertices().RemoveAll();
    const size_t m = joints.size();
    if (!floor || m < 3)
        return 0.0;
    for (const goxJoint* j : joints) {
        if (!j)
            return 0.0;
    }
    for (const goxJoint* j : joints)
        outline.Vertices().Add(j->Point());
    const bool cw = outline.IsClockwise();
    std::vector<double> d(m, 0.0);
    std::vector<goxWallSeg*> walls;
    std::vector<goxBeamSeg*> beams;
    for (size_t i = 0; i < m; ++i) {
        const goxJoint* a = joints[i];
        const goxJoint* b = joints[(i + 1) % m];
        const double dx = b->Point().x - a->Point().x;
        bool dir = std::fabs(dx) >= kAlongTol ? dx > 0.0 : b->Point().y > a->Point().y;
        if (!cw)
            dir = !dir;
        walls.clear();
        floor->FindWallsByJoint(b, walls, 0);
        bool found = false;
        for (const goxWallSeg* w : walls) {
            if (!Joins(w, a, b))
                continue;
            const double half = w->Thickness() / 2.0;
            d[i] = dir ? half + w->Eccentricity() : half - w->Eccentricity();
            found = true;
            break;
        }
        if (found)
            continue;
        beams.clear();
        floor->FindBeamsByJoint(b, beams, 0);
        for (const goxBeamSeg* s : beams) {
            if (Joins(s, a, b)) {
                d[i] = s->B() / 2.0 + s->Eccentricity();
                break;
            }
        }
    }
    if (!cw) {
        for (double& v : d)
            v = -v;
    }
    outline.OffsetBy(d, xTol::kTolDefault);
    return outline.Area();
}

double KiveltFun::GetAreaOfFlr(goxModelFloor* floor, std::vector<goxJoint*>& joints) {
    gePolygon2d outline;
    return GetAreaOfFlr(floor, joints, outline);
}
