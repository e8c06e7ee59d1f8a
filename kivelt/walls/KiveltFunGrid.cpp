// Grids, joints and columns: walking runs of host grids, ordering them along
// their axis, cutting them into continuous runs, finding the masonry columns
// at joints or with a rebar group; the drawing's X/Y split of the wall
// directions, and transverse and longitudinal walls by the long axis of the
// building's plan.
#include <GoxData/goxModelFloor.h>
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

using GridVec = std::vector<goxGrid*>;

// Position of joint j on grid g: 1 first joint, 2 second, 0 not on it (also
// for a missing grid or joint).
int JointIn(const goxGrid* g, const goxJoint* j) { return g && j ? g->JointInGrid(j) : 0; }
goxJoint* First(const goxGrid* g) { return g ? g->Joint1() : nullptr; }
goxJoint* Second(const goxGrid* g) { return g ? g->Joint2() : nullptr; }

// The joint at the other end of g from j: the second joint when j is g's
// first joint, else the first.
goxJoint* Other(const goxGrid* g, const goxJoint* j) { return JointIn(g, j) == 1 ? Second(g) : First(g); }

// The start joint of the run g[i], g[i + 1], ...: g[i]'s first joint, or its
// second when the next grid of the run holds the first one.
goxJoint* StartJoint(const GridVec& grids, size_t i, size_t end) {
    goxJoint* start = First(grids[i]);
    if (i + 1 < end && JointIn(grids[i + 1], start) != 0)
        start = Second(grids[i]);
    return start;
}

bool HasCol(const goxModelFloor* storey, const goxJoint* j) { return j && storey->ColSegAtJoint(j) != nullptr; }

// Angle of v counter-clockwise from +x in [0, 2 pi); a vector on the x axis
// counts as the upper half plane.
double CcwAngle(double x, double y) {
    if (y == 0.0)
        return x >= 0.0 ? 0.0 : xAngle::PI;
    const double a = std::atan2(y, x);
    return a < 0.0 ? a + xAngle::PI2 : a;
}

// Sorts by precomputed keys (a strict weak ordering on the keys); grids
// without a key (missing) go last.
template <class Key>
void SortByKey(GridVec& grids, const std::vector<Key>& keys) {
    std::vector<std::pair<Key, goxGrid*>> tagged;
    tagged.reserve(grids.size());
    for (size_t i = 0; i < grids.size(); ++i)
        tagged.emplace_back(keys[i], grids[i]);
    std::sort(tagged.begin(), tagged.end(),
              [](const std::pair<Key, goxGrid*>& a, const std::pair<Key, goxGrid*>& b) { return a.first < b.first; });
    for (size_t i = 0; i < grids.size(); ++i)
        grids[i] = tagged[i].second;
}

qtGlobalData* Model() { return qtGlobalData::Global(); }

}  // namespace

// ---------------------------------------------------------------- runs of grids

int KiveltFun::BHaveCol(const goxModelFloor* storey, const std::vector<goxJoint*>& joints, int i, int j) {
    if (!storey || i < 0 || i > j || static_cast<size_t>(j) >= joints.size())
        return 0;
    for (int k = i; k <= j; ++k) {
        if (HasCol(storey, joints[static_cast<size_t>(k)]))
            return 1;
    }
    return 0;
}

int KiveltFun::BHaveCol(const goxModelFloor* storey, const std::vector<goxGrid*>& grids, int i, int e) {
    if (!storey || i < 0 || i >= e || static_cast<size_t>(e) > grids.size())
        return 0;
    const size_t first = static_cast<size_t>(i), end = static_cast<size_t>(e);
    if (end - first == 1)
        return HasCol(storey, First(grids[first])) || HasCol(storey, Second(grids[first])) ? 1 : 0;
    const goxJoint* at = StartJoint(grids, first, end);
    if (HasCol(storey, at))
        return 1;
    for (size_t k = first; k < end; ++k) {
        at = Other(grids[k], at);
        if (HasCol(storey, at))
            return 1;
    }
    return 0;
}

void KiveltFun::DelGrids(const std::vector<goxGrid*>& remove, std::vector<goxGrid*>& grids) {
    std::erase_if(grids, [&](const goxGrid* g) { return std::find(remove.begin(), remove.end(), g) != remove.end(); });
}

void KiveltFun::GetJointsFromGrids(const std::vector<goxGrid*>& grids, std::vector<goxJoint*>& joints) {
    joints.clear();
    if (grids.empty())
        return;
    if (grids.size() == 1) {
        joints = {First(grids[0]), Second(grids[0])};
        return;
    }
    goxJoint* at = StartJoint(grids, 0, grids.size());
    joints.push_back(at);
    for (const goxGrid* g : grids) {
        at = Other(g, at);
        joints.push_back(at);
    }
}

void KiveltFun::FindGridsByAxis(const goxAxis* /*axis*/, std::vector<std::vector<goxGrid*>>& runs) {
    // What the runs of an axis are is not settled: nothing is handed back.
    runs.clear();
}

void KiveltFun::DispartGridVecs(const std::vector<goxGrid*>& grids, std::vector<std::vector<goxGrid*>>& runs) {
    runs.clear();
    GridVec sorted = grids;
    SortGrids(sorted);
    DelSameGrids(sorted);
    GridVec run;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && JointIn(sorted[i], First(sorted[i - 1])) == 0 && JointIn(sorted[i], Second(sorted[i - 1])) == 0) {
            runs.push_back(std::move(run));
            run.clear();
        }
        run.push_back(sorted[i]);
    }
    runs.push_back(std::move(run));
}

int KiveltFun::HaveSameJoint(const goxGrid* a, const goxGrid* b, int* position, int* side) {
    int count = 0, s = 0;
    if (JointIn(a, First(b)) != 0) {
        count = 1;
        s = 1;
    }
    if (JointIn(a, Second(b)) != 0) {
        count += 1;
        s = -1;
    }
    if (position)
        *position = JointIn(a, Second(b));
    if (side)
        *side = s;
    return count;
}

int KiveltFun::IsContinuousGrids(const std::vector<goxGrid*>& grids) {
    for (size_t i = 1; i < grids.size(); ++i) {
        if (JointIn(grids[i], First(grids[i - 1])) == 0 && JointIn(grids[i], Second(grids[i - 1])) == 0)
            return -static_cast<int>(i);
    }
    return 1;
}

void KiveltFun::DelSameGrids(std::vector<goxGrid*>& grids) {
    grids.erase(std::unique(grids.begin(), grids.end()), grids.end());
}

int KiveltFun::IsGridSameAxis(const std::vector<goxGrid*>& grids) {
    if (grids.empty())
        return 1;
    const goxAxis* axis = grids[0] ? grids[0]->Axis() : nullptr;
    for (const goxGrid* g : grids) {
        if (!g || g->Axis() != axis)
            return 0;
    }
    return 1;
}

void KiveltFun::SortGrids(std::vector<goxGrid*>& grids) {
    if (grids.size() < 2 || !grids[0] || !grids[0]->Axis())
        return;
    const goxAxis* axis = grids[0]->Axis();
    constexpr double kMissing = std::numeric_limits<double>::infinity();
    if (axis->IsArc()) {
        // Counter-clockwise from the direction of the axis's first point.
        const gePoint2d c = axis->PointC();
        const gePoint2d p1 = axis->Point1();
        const double a0 = CcwAngle(p1.x - c.x, p1.y - c.y);
        std::vector<std::pair<int, double>> keys;
        keys.reserve(grids.size());
        for (const goxGrid* g : grids) {
            if (!g) {
                keys.emplace_back(2, kMissing);
                continue;
            }
            const gePoint2d p = g->Point2();
            const double a = CcwAngle(p.x - c.x, p.y - c.y);
            keys.emplace_back(a >= a0 ? 0 : 1, a);
        }
        SortByKey(grids, keys);
        return;
    }
    const gePoint2d p1 = axis->Point1(), p2 = axis->Point2();
    const bool alongX = std::fabs(p2.x - p1.x) >= std::fabs(p2.y - p1.y);
    const bool ascending = alongX ? p2.x > p1.x : p2.y > p1.y;
    std::vector<double> keys;
    keys.reserve(grids.size());
    for (const goxGrid* g : grids) {
        if (!g) {
            keys.push_back(kMissing);
            continue;
        }
        const gePoint2d a = g->Point1(), b = g->Point2();
        const double sum = alongX ? a.x + b.x : a.y + b.y;
        keys.push_back(ascending ? sum : -sum);
    }
    SortByKey(grids, keys);
}

void KiveltFun::SortLineGrids(std::vector<goxGrid*>& grids) {
    // Keys: the midpoints of the grids' joints. x values closer than 0.1 form
    // one column of keys, ordered by y; the columns are formed once, so the
    // order is a strict weak ordering on (column, y).
    constexpr double kClose = 0.1;
    struct Entry {
        double x, y;
        goxGrid* grid;
    };
    std::vector<Entry> entries;
    entries.reserve(grids.size());
    for (goxGrid* g : grids) {
        const goxJoint* j1 = First(g);
        const goxJoint* j2 = Second(g);
        if (!j1 || !j2) {
            const double inf = std::numeric_limits<double>::infinity();
            entries.push_back({inf, inf, g});
            continue;
        }
        entries.push_back({(j1->Point().x + j2->Point().x) / 2.0, (j1->Point().y + j2->Point().y) / 2.0, g});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    std::vector<std::pair<std::pair<int, double>, goxGrid*>> keyed;
    keyed.reserve(entries.size());
    int column = -1;
    double columnStart = 0.0;
    for (const Entry& e : entries) {
        if (column < 0 || !(e.x - columnStart < kClose)) {
            ++column;
            columnStart = e.x;
        }
        keyed.push_back({{column, e.y}, e.grid});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < grids.size(); ++i)
        grids[i] = keyed[i].second;
}

int KiveltFun::GetJointIndex(const std::vector<goxJoint*>& joints, const goxJoint* joint) {
    if (!joint)
        return -1;
    const auto it = std::find(joints.begin(), joints.end(), joint);
    return it == joints.end() ? -1 : static_cast<int>(it - joints.begin());
}

int KiveltFun::FindCntBeamSpan(const goxCntBeam* beam, const std::vector<int>& segments, int& start, int& end,
                               double& length) {
    if (!beam || segments.empty())
        return 0;
    const goxModelFloor* storey = beam->Floor();
    const int segCount = beam->NumSeg();
    // The span runs from the first joint of the lowest listed segment to the
    // last joint of the highest.
    int first = segCount, last = -1;
    double sum = 0.0;
    for (int index : segments) {
        const goxBeamSeg* seg = storey ? storey->BeamSegAt(index) : nullptr;
        if (!seg)
            continue;
        sum += seg->Length();
        const int pos = beam->SegPos(seg);
        first = std::min(first, pos);
        last = std::max(last, pos + 1);
    }
    length = sum;
    if (first < 0 || first >= segCount || last < 1 || last >= beam->NumJoint())
        return 0;
    const goxJoint* j1 = beam->JointAt(first);
    const goxJoint* j2 = beam->JointAt(last);
    if (!j1 || !j2)
        return 0;
    start = j1->ID();
    end = j2->ID();
    return length > 1.0 ? 1 : 0;
}

// ---------------------------------------------------------------- masonry columns

void KiveltFun::GetColsFromJoints(int storeyID, const std::vector<goxJoint*>& joints, std::vector<qtCol*>& cols,
                                  std::vector<int>* indices) {
    GetColsFromJoints(storeyID, joints, 0, static_cast<int>(joints.size()) - 1, cols, indices);
}

void KiveltFun::GetColsFromJoints(int storeyID, const std::vector<goxJoint*>& joints, int i, int j,
                                  std::vector<qtCol*>& cols, std::vector<int>* indices) {
    cols.clear();
    if (indices)
        indices->clear();
    if (joints.empty() || i < 0 || j >= static_cast<int>(joints.size()))
        return;
    qtGlobalData* model = Model();
    const qtFloor* storey = model ? model->GetFloor(storeyID) : nullptr;
    if (!storey)
        return;
    for (int k = i; k <= j; ++k) {
        const goxJoint* joint = joints[static_cast<size_t>(k)];
        qtCol* col = joint ? storey->GetColByNodeID(joint->ID()) : nullptr;
        if (!col || !col->GetGoxCol() || !col->GetGoxCol()->IsValid())
            continue;
        cols.push_back(col);
        if (indices)
            indices->push_back(k);
    }
}

int KiveltFun::IsAcrossWall(double angle) {
    const double a = angle < 0.0 ? angle + xAngle::PI : angle;
    return std::fabs(a - xAngle::D90) <= xAngle::D45 ? 1 : 0;
}

// ---------------------------------------------------------------- transverse and longitudinal walls
//
// GB 50011-2010 and GB 50023-2009 call transverse (横墙) the walls across
// the building's length and longitudinal (纵墙) the walls along it: the
// rule follows the building's plan, not the axes it was drawn in.

namespace {

// A wall this close to 45 degrees from the long axis (rad) is transverse:
// rounding of the axis does not move it from one kind to the other.
constexpr double kAcrossEdge = 1.0e-9;
// A plan has a clear long axis when its second moment along one direction
// of the wall grid exceeds the one along the other by more than this share.
constexpr double kClearAxis = 0.05;
// Two total wall lengths within this share of each other are equal.
constexpr double kSameLength = 1.0e-6;
// An axis this close to 0 or pi (rad) is the drawing's x axis.
constexpr double kAxisSnap = 1.0e-12;

// A direction in [0, pi).
double PlanDirection(double a) {
    double d = std::fmod(a, xAngle::PI);
    if (d < 0.0)
        d += xAngle::PI;
    return d < kAxisSnap || xAngle::PI - d < kAxisSnap ? 0.0 : d;
}

// The walls' plan seen from its centroid: the second moments of the centre
// lines (each wall weighted by length x thickness, its own length adding
// L^2/12 along it) and the direction u of the wall grid in (-45, 45]
// degrees, v being square to it.
struct PlanMoments {
    double jxx = 0.0, jyy = 0.0, jxy = 0.0;
    double grid = 0.0;
    bool any = false;
};

bool Usable(const KiveltFun::PlanWall& w, double& dx, double& dy, double& length) {
    dx = w.end.x - w.start.x;
    dy = w.end.y - w.start.y;
    length = std::hypot(dx, dy);
    const double k = length * w.thick;
    return std::isfinite(k) && k > 0.0 && std::isfinite(w.start.x) && std::isfinite(w.start.y);
}

PlanMoments MomentsOf(const std::vector<KiveltFun::PlanWall>& walls) {
    PlanMoments m;
    double weight = 0.0, sx = 0.0, sy = 0.0, c4 = 0.0, s4 = 0.0;
    double dx = 0.0, dy = 0.0, L = 0.0;
    for (const KiveltFun::PlanWall& w : walls) {
        if (!Usable(w, dx, dy, L))
            continue;
        const double k = L * w.thick;
        weight += k;
        sx += k * (w.start.x + 0.5 * dx);
        sy += k * (w.start.y + 0.5 * dy);
        // Four times the direction: a wall and one square to it point alike.
        const double a4 = 4.0 * std::atan2(dy, dx);
        c4 += k * std::cos(a4);
        s4 += k * std::sin(a4);
    }
    if (!(weight > 0.0) || !std::isfinite(sx) || !std::isfinite(sy))
        return m;
    const double cx = sx / weight, cy = sy / weight;
    for (const KiveltFun::PlanWall& w : walls) {
        if (!Usable(w, dx, dy, L))
            continue;
        const double k = L * w.thick, own = L * L / 12.0;
        const double mx = w.start.x + 0.5 * dx - cx, my = w.start.y + 0.5 * dy - cy;
        const double ux = dx / L, uy = dy / L;
        m.jxx += k * (mx * mx + own * ux * ux);
        m.jyy += k * (my * my + own * uy * uy);
        m.jxy += k * (mx * my + own * ux * uy);
    }
    // Walls with no mean direction (as many at 0 as at 45 degrees, say):
    // the principal axis of the plan, 0 for a plan alike in all directions.
    double g = std::hypot(c4, s4) > 1.0e-9 * weight ? 0.25 * std::atan2(s4, c4)
                                                     : 0.5 * std::atan2(2.0 * m.jxy, m.jxx - m.jyy);
    while (g > xAngle::D45)
        g -= xAngle::D90;
    while (g <= -xAngle::D45)
        g += xAngle::D90;
    m.grid = g;
    m.any = std::isfinite(m.jxx + m.jyy + m.jxy + g);
    return m;
}

// Second moment of the plan along direction a.
double Along(const PlanMoments& m, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return m.jxx * c * c + 2.0 * m.jxy * s * c + m.jyy * s * s;
}

// The clear long axis of the plan, u or v, when there is one.
bool ClearLongAxis(const PlanMoments& m, double& axis) {
    if (!m.any)
        return false;
    const double u = m.grid, v = m.grid + xAngle::D90;
    const double iu = Along(m, u), iv = Along(m, v);
    if (iu > (1.0 + kClearAxis) * iv) {
        axis = u;
        return true;
    }
    if (iv > (1.0 + kClearAxis) * iu) {
        axis = v;
        return true;
    }
    return false;
}

}  // namespace

int KiveltFun::IsAcrossWall(double angle, double longAxis) {
    if (!std::isfinite(angle))
        return 0;
    if (!std::isfinite(longAxis))
        longAxis = 0.0;
    double d = std::fmod(angle - longAxis, xAngle::PI);
    if (d < 0.0)
        d += xAngle::PI;
    d = std::min(d, xAngle::PI - d);
    return d < xAngle::D45 - kAcrossEdge ? 0 : 1;
}

double KiveltFun::GetPlanLongAxis(const std::vector<PlanWall>& tower, const std::vector<PlanWall>& building) {
    const PlanMoments m = MomentsOf(tower);
    if (!m.any)
        return 0.0;
    double axis = 0.0;
    if (ClearLongAxis(m, axis))
        return PlanDirection(axis);
    const double u = m.grid, v = m.grid + xAngle::D90;
    // A tower square in plan on a longer building (a tower on a podium, or
    // beside others): the building's length decides, as the one of u and v
    // within 45 degrees of it.
    double whole = 0.0;
    if (ClearLongAxis(MomentsOf(building), whole)) {
        if (!IsAcrossWall(u, whole))
            return PlanDirection(u);
        if (!IsAcrossWall(v, whole))
            return PlanDirection(v);
    }
    // No long side anywhere: the walls along the direction that has more of
    // them by length are the longitudinal ones.
    double lu = 0.0, lv = 0.0, dx = 0.0, dy = 0.0, L = 0.0;
    for (const PlanWall& w : tower) {
        if (!Usable(w, dx, dy, L))
            continue;
        const double a = std::atan2(dy, dx);
        if (!IsAcrossWall(a, u))
            lu += L;
        else if (!IsAcrossWall(a, v))
            lv += L;
    }
    if (lv > (1.0 + kSameLength) * lu)
        return PlanDirection(v);
    // As many either way: the grid direction nearer the drawing's x axis.
    // Such a plan (a square grid, an L of equal wings) has nothing that a
    // quarter turn and a mirror image both carry along: here alone the
    // drawing decides, and a quarter turn swaps the words.
    return PlanDirection(u);
}

unsigned KiveltFun::GetColsByColBarID(std::vector<qtCol*>& cols, int id) {
    cols.clear();
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    for (int s = 0; s < model->GetFloorNum(); ++s) {
        qtFloor* storey = model->GetFloor(s);
        if (!storey)
            continue;
        for (size_t c = 0; c < storey->GetColNum(); ++c) {
            qtCol* col = storey->GetColAt(static_cast<int>(c));
            if (col && col->GetBarID() == id)
                cols.push_back(col);
        }
    }
    return static_cast<unsigned>(cols.size());
}

int KiveltFun::CheckColBarID(int id, int act, int ask, int newId) {
    std::vector<qtCol*> cols;
    const unsigned n = GetColsByColBarID(cols, id);
    if (n == 0)
        return 2;
    if (act == 0)
        return 1;
    if (ask != 0) {
        CString text;
        text.Format(L"模型中有%d个柱使用钢筋%d，是否进行删除？\n若删除，将指定这些柱钢筋为%d", static_cast<int>(n), id + 1,
                    newId + 1);
        // OK/Cancel: only OK (1) deletes.
        if (CommandFunc::ScriptMessageBox(text.GetString(), 1) != 1)
            return 1;
    }
    qtGlobalData* model = Model();
    std::vector<qtColBarGroup> groups = model->GetColBarGroup();
    const auto it =
        std::find_if(groups.begin(), groups.end(), [id](const qtColBarGroup& g) { return g.GetID() == id; });
    if (it != groups.end()) {
        groups.erase(it);
        model->SetColBarGroup(groups);
    }
    for (qtCol* col : cols)
        col->SetBarID(newId);
    return 0;
}
