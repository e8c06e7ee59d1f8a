#include "ruvSModRel.h"

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kOnLine = 1.0;  // mm: a point within this of an axis lies on it
constexpr double kTwoPi = 6.283185307179586476925;

// Position of p along an axis: the distance from Point1 along a straight
// axis, the angle counter-clockwise from Point1 about the centre of an arc.
double AlongAxis(const goxAxis& a, const gePoint2d& p) {
    if (a.IsArc()) {
        const gePoint2d c = a.AsArc().Center();
        const gePoint2d p1 = a.Point1();
        double t = std::atan2(p.y - c.y, p.x - c.x) - std::atan2(p1.y - c.y, p1.x - c.x);
        while (t < -1.0e-9)
            t += kTwoPi;
        return t;
    }
    const gePoint2d p1 = a.Point1(), p2 = a.Point2();
    const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (!(len > 0.0))
        return 0.0;
    return ((p.x - p1.x) * (p2.x - p1.x) + (p.y - p1.y) * (p2.y - p1.y)) / len;
}

// Distance of p from the whole line (or circle) of an axis.
double OffAxis(const goxAxis& a, const gePoint2d& p) {
    if (a.IsArc()) {
        const gePoint2d c = a.AsArc().Center();
        return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - a.AsArc().Radius());
    }
    const gePoint2d p1 = a.Point1(), p2 = a.Point2();
    const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (!(len > 0.0))
        return std::hypot(p.x - p1.x, p.y - p1.y);
    return std::fabs((p2.x - p1.x) * (p.y - p1.y) - (p2.y - p1.y) * (p.x - p1.x)) / len;
}

// The joints of the grids of `on`, those lying on `along`, ordered along
// `along`, each once.
std::vector<const goxJoint*> JointsInOrder(const goxAxis& on, const goxAxis& along) {
    std::vector<std::pair<double, const goxJoint*>> keyed;
    for (const goxGrid* g : on.Grids()) {
        if (!g)
            continue;
        for (const goxJoint* j : {g->Joint1(), g->Joint2()}) {
            if (!j || OffAxis(along, j->Point()) > kOnLine)
                continue;
            const bool seen = std::any_of(keyed.begin(), keyed.end(), [j](const auto& k) { return k.second == j; });
            if (!seen)
                keyed.emplace_back(AlongAxis(along, j->Point()), j);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const goxJoint*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

// An axis of the upper storey on the same line or circle as `lower`.
bool SameLine(const goxAxis& lower, const goxAxis& upper) {
    if (lower.IsArc() != upper.IsArc())
        return false;
    if (lower.IsArc())
        return lower.AsArc().Center().DistanceTo(upper.AsArc().Center()) <= kOnLine &&
               std::fabs(lower.AsArc().Radius() - upper.AsArc().Radius()) <= kOnLine;
    return OffAxis(lower, upper.Point1()) <= kOnLine && OffAxis(lower, upper.Point2()) <= kOnLine;
}

// A storey of the current standard storey; null without one.
const goxModelFloor* CurrentStandardFloor() {
    const int standard = goxProjectInfo::CurrentStdFlr();
    if (standard < 0)
        return nullptr;
    for (int i = 0; i < goxProjectInfo::NumFloor(); ++i) {
        const goxModelFloor* f = goxProjectInfo::FloorAt(i);
        if (f && f->StdFlrNo() == standard)
            return f;
    }
    return nullptr;
}

// The matching prepared by GenMatchAxis2Flr, one entry per lower axis.
struct AxisMatch {
    std::vector<int> first;    // {0, upper axis number or 0}
    std::vector<int> matched;  // {0, n, [0 for an arc,] joints}
};
std::vector<AxisMatch> g_matches;

}  // namespace

void StructModelRelationExport::SortAxisJD(int& count, int* list, int* /*second*/) {
    const int capacity = std::max(0, count);
    std::vector<int> all;
    if (const goxModelFloor* f = CurrentStandardFloor()) {
        for (int a = 0; a < f->NumAxis(); ++a) {
            const goxAxis* axis = f->AxisAt(a);
            if (!axis)
                continue;
            const std::vector<const goxJoint*> joints = JointsInOrder(*axis, *axis);
            if (joints.empty())
                continue;
            all.push_back(-(a + 1));
            all.push_back(static_cast<int>(joints.size()));
            for (const goxJoint* j : joints) all.push_back(j->Index() + 1);
        }
    }
    if (list) {
        const size_t n = std::min(all.size(), static_cast<size_t>(capacity));
        std::copy_n(all.begin(), n, list);
    }
    count = static_cast<int>(all.size());
}

void StructModelRelationExport::GenMatchAxis2Flr(int lower, int upper) {
    g_matches.clear();
    const goxModelFloor* lo = goxProjectInfo::FloorAt(lower - 1);
    const goxModelFloor* up = goxProjectInfo::FloorAt(upper - 1);
    if (!lo)
        return;
    g_matches.resize(static_cast<size_t>(lo->NumAxis()));
    for (int a = 0; a < lo->NumAxis(); ++a) {
        AxisMatch& m = g_matches[static_cast<size_t>(a)];
        m.first = {0, 0};
        const goxAxis* axis = lo->AxisAt(a);
        m.matched = {0, 0};
        if (axis && axis->Kind() != 0)
            m.matched.push_back(0);
        if (!axis || !up)
            continue;
        std::vector<const goxJoint*> joints;
        for (int u = 0; u < up->NumAxis(); ++u) {
            const goxAxis* other = up->AxisAt(u);
            if (!other || !SameLine(*axis, *other))
                continue;
            if (m.first[1] == 0)
                m.first[1] = u + 1;
            for (const goxJoint* j : JointsInOrder(*other, *axis))
                if (std::find(joints.begin(), joints.end(), j) == joints.end())
                    joints.push_back(j);
        }
        std::stable_sort(joints.begin(), joints.end(), [axis](const goxJoint* p, const goxJoint* q) {
            return AlongAxis(*axis, p->Point()) < AlongAxis(*axis, q->Point());
        });
        m.matched[1] = static_cast<int>(joints.size());
        for (const goxJoint* j : joints) m.matched.push_back(j->Index() + 1);
    }
}

void StructModelRelationExport::GetMatchAxis2Flr(int axis, int& count, int*& first, int*& matched) {
    count = 0;
    first = nullptr;
    matched = nullptr;
    if (axis < 1 || static_cast<size_t>(axis) > g_matches.size())
        return;
    AxisMatch& m = g_matches[static_cast<size_t>(axis - 1)];
    count = m.matched[1];
    first = m.first.data();
    matched = m.matched.data();
}
