// Where the loads of a storey land on the storey below: cells of the plan,
// the member under a point, the stretches of a wall above that stand on the
// walls and beams below, and the stretches of a beam in its storey's walls.
#include "placement.h"

#include <ruvStandsOn.h>

#include <GoxData/goxCntWall.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace ruvtransload::detail {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Box Grow(Box b, double m)
{
    b.x0 -= m, b.y0 -= m, b.x1 += m, b.y1 += m;
    return b;
}

Box PointBox(const gePoint2d& p) { return Box{p.x, p.y, p.x, p.y}; }

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The counter-clockwise range of directions an arc covers, [lo, lo + sweep].
double CcwStart(const geArc2d& a)
{
    const double start = a.StartAngle().Value();
    return a.IsClockwise() ? start - a.SweepAngle() : start;
}

// Distance along an arc from its first point to the direction `angle`
// (within its counter-clockwise range starting at lo).
double ArcPosition(const geArc2d& a, double lo, double angle)
{
    const double f = (angle - lo) * a.Radius();
    return a.IsClockwise() ? a.Length() - f : f;
}

bool LineOverlap(const geLine2d& up, double upShift, const geLine2d& lo, double loShift, double reach, Overlap& out)
{
    const gePoint2d p1 = up.Point1(), p2 = up.Point2(), q1 = lo.Point1();
    const double Lu = up.Length(), Ll = lo.Length();
    if (!(Lu > 0.0) || !(Ll > 0.0)) return false;
    const double dx = (lo.Point2().x - q1.x) / Ll, dy = (lo.Point2().y - q1.y) / Ll;
    const double ux = (p2.x - p1.x) / Lu, uy = (p2.y - p1.y) / Lu;
    if (std::fabs(Cross(ux, uy, dx, dy)) > kParallel) return false;
    // The ends of the grid above along the one below (mm from its first
    // point), and the distances of the centre line above from the centre
    // line below there (to the left of the lower grid's direction; the left
    // of the upper grid is the same side when the two run one way).
    const double shift = (ux * dx + uy * dy > 0.0 ? upShift : -upShift) - loShift;
    const double t1 = (p1.x - q1.x) * dx + (p1.y - q1.y) * dy, t2 = (p2.x - q1.x) * dx + (p2.y - q1.y) * dy;
    const double o1 = Cross(dx, dy, p1.x - q1.x, p1.y - q1.y) + shift, o2 = Cross(dx, dy, p2.x - q1.x, p2.y - q1.y) + shift;
    const double a = std::max(0.0, std::min(t1, t2)), b = std::min(Ll, std::max(t1, t2));
    if (!(b - a > kSamePlace) || t1 == t2) return false;
    auto u = [&](double t) { return (t - t1) / (t2 - t1) * Lu; };
    auto o = [&](double t) { return o1 + (o2 - o1) * (t - t1) / (t2 - t1); };
    const double offset = std::max(std::fabs(o(a)), std::fabs(o(b)));
    if (offset > reach) return false;
    const double ua = u(a), ub = u(b);
    out.offset = offset;
    out.slope = (t2 - t1) / Lu;
    if (ua <= ub) {
        out.u0 = ua, out.u1 = ub, out.l0 = a;
    } else {
        out.u0 = ub, out.u1 = ua, out.l0 = b;
    }
    return true;
}

// The radius of an arc grid's centre line moved by `shift` to its left
// (inwards along a counter-clockwise arc).
double ShiftedRadius(const geArc2d& a, double shift) { return a.IsClockwise() ? a.Radius() + shift : a.Radius() - shift; }

bool ArcOverlap(const geArc2d& up, double upShift, const geArc2d& lo, double loShift, double reach, Overlap& out)
{
    const double dc = up.Center().DistanceTo(lo.Center());
    const double dr = std::fabs(ShiftedRadius(up, upShift) - ShiftedRadius(lo, loShift));
    if (dc + dr > reach || !(up.Radius() > 0.0) || !(lo.Radius() > 0.0)) return false;
    const double twoPi = 2.0 * std::numbers::pi;
    const double loA = CcwStart(up), hiA = loA + up.SweepAngle();
    double loB0 = CcwStart(lo);
    loB0 = loA + std::fmod(std::fmod(loB0 - loA, twoPi) + twoPi, twoPi);
    double bestLo = 0.0, bestHi = -1.0;
    for (double loB : {loB0, loB0 - twoPi}) {
        const double a = std::max(loA, loB), b = std::min(hiA, loB + lo.SweepAngle());
        if (b - a > bestHi - bestLo) bestLo = a, bestHi = b, out.l0 = loB;
    }
    if (!((bestHi - bestLo) * up.Radius() > kSamePlace)) return false;
    const double loB = out.l0;
    const double ua = ArcPosition(up, loA, bestLo), ub = ArcPosition(up, loA, bestHi);
    const double la = ArcPosition(lo, loB, bestLo), lb = ArcPosition(lo, loB, bestHi);
    out.offset = dc + dr;
    out.slope = (lb - la) / (ub - ua);
    if (ua <= ub) {
        out.u0 = ua, out.u1 = ub, out.l0 = la;
    } else {
        out.u0 = ub, out.u1 = ua, out.l0 = lb;
    }
    return true;
}

// A wall meeting another at less than 30 degrees fills the junction no
// further along the other's line than its own thickness.
constexpr double kSteepest = 0.5;

// How far past joint j the junction there reaches along the line of the
// straight wall segment `wall`, which ends at j (mm): to the far face of the
// walls meeting it there. The wall's line carried on past the joint crosses
// each such wall's band, [e - t/2, e + t/2] about its grid; the corner
// between the walls is masonry bonded with both. 0 when another wall
// carries the line on past the joint (its own band holds what stands
// there), when no wall meets the joint, and on an arc. `at` is a list to
// work in.
double JunctionReach(const goxModelFloor& floor, const goxWallSeg& wall, const goxJoint* j, std::vector<goxWallSeg*>& at)
{
    if (!j || wall.IsArc()) return 0.0;
    const double a = wall.DirectionAtJT(j).Value();
    const double ax = std::cos(a), ay = std::sin(a);
    floor.FindWallsByJoint(j, at);
    double reach = 0.0;
    for (const goxWallSeg* k : at) {
        if (!k || k == &wall || !k->Grid()) continue;
        const double b = k->DirectionAtJT(j).Value();
        const double bx = std::cos(b), by = std::sin(b);
        if (std::fabs(Cross(ax, ay, bx, by)) <= kParallel) {
            if (ax * bx + ay * by < 0.0) return 0.0;
            continue;
        }
        // The left of k's grid (it runs from its first joint), and the
        // offset from k's grid of the point s past the joint, -s (a . n):
        // within k's band up to its face on that side.
        const bool first = k->Joint1() == j;
        const double gx = first ? bx : -bx, gy = first ? by : -by;
        const double sigma = -(ax * -gy + ay * gx);
        const double half = k->Thickness() / 2.0, e = k->Eccentricity();
        const double face = sigma > 0.0 ? e + half : half - e;
        reach = std::max(reach, face / std::max(std::fabs(sigma), kSteepest));
    }
    return reach;
}

// Sorts stretches along the member and cuts each where the one before it
// ends; a stretch left no longer than kSamePlace is dropped.
void SortAndClip(std::vector<Support>& list)
{
    std::sort(list.begin(), list.end(), [](const Support& a, const Support& b) { return a.u0 < b.u0; });
    // The stretches kept close up in place, in their order.
    size_t kept = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Support s = list[r];
        if (kept > 0 && s.u0 < list[kept - 1].u1) {
            const double cut = list[kept - 1].u1;
            s.l0 = s.PositionAt(cut);
            s.u0 = cut;
        }
        if (s.u1 - s.u0 > kSamePlace) list[kept++] = s;
    }
    list.resize(kept);
}

}  // namespace

}  // namespace ruvtransload::detail

namespace ruvtransload {

Box BoxOf(const geCurve2d& c, double margin)
{
    // An arc by points along it; the chord of a 1/32 step lies within its
    // sagitta of the arc.
    const int steps = c.IsArc() ? 32 : 1;
    Box b{detail::kInf, detail::kInf, -detail::kInf, -detail::kInf};
    for (int k = 0; k <= steps; ++k) {
        const gePoint2d p = k == 0 ? c.Point1() : (k == steps ? c.Point2() : c.PointAt(double(k) / steps));
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    if (c.IsArc()) {
        const auto& arc = static_cast<const geArc2d&>(c);
        margin += arc.Radius() * (1.0 - std::cos(arc.SweepAngle() / steps / 2.0));
    }
    return detail::Grow(b, margin);
}

}  // namespace ruvtransload

namespace ruvtransload::detail {

// ---------------------------------------------------------------- cells

template <class F>
void Cells::ForCells(const Box& b, F&& f) const
{
    const auto col = [&](double x) { return std::clamp(static_cast<int>(std::floor((x - m_x0) / m_cell)), 0, m_nx - 1); };
    const auto row = [&](double y) { return std::clamp(static_cast<int>(std::floor((y - m_y0) / m_cell)), 0, m_ny - 1); };
    for (int r = row(b.y0); r <= row(b.y1); ++r)
        for (int c = col(b.x0); c <= col(b.x1); ++c)
            f(static_cast<size_t>(r) * static_cast<size_t>(m_nx) + static_cast<size_t>(c));
}

Cells::Cells(std::vector<Box> items) : m_boxes(std::move(items))
{
    const std::vector<Box>& boxes = m_boxes;
    Box all{kInf, kInf, -kInf, -kInf};
    for (const Box& b : boxes) {
        if (!(b.x1 >= b.x0)) continue;
        all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
        all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
    }
    if (!(all.x1 >= all.x0)) return;
    const double n = static_cast<double>(std::max<size_t>(boxes.size(), 1));
    const double extent = std::max({all.x1 - all.x0, all.y1 - all.y0, 1.0});
    m_cell = std::clamp(extent / std::sqrt(n), 500.0, 20000.0);
    m_x0 = all.x0, m_y0 = all.y0;
    m_nx = static_cast<int>((all.x1 - all.x0) / m_cell) + 1;
    m_ny = static_cast<int>((all.y1 - all.y0) / m_cell) + 1;
    // The items of cell c are m_items[m_first[c] .. m_first[c + 1]), in
    // increasing order: counted first, then put in place.
    const size_t nCells = static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny);
    m_first.assign(nCells + 1, 0);
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (!(boxes[k].x1 >= boxes[k].x0)) continue;
        ForCells(boxes[k], [&](size_t cell) { ++m_first[cell + 1]; });
    }
    for (size_t c = 0; c < nCells; ++c) m_first[c + 1] += m_first[c];
    m_items.resize(m_first[nCells]);
    std::vector<size_t> fill(m_first.begin(), m_first.end() - 1);
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (!(boxes[k].x1 >= boxes[k].x0)) continue;
        ForCells(boxes[k], [&](size_t cell) { m_items[fill[cell]++] = static_cast<int>(k); });
    }
}

void Cells::Near(const Box& b, std::vector<int>& out) const
{
    out.clear();
    if (m_first.empty()) return;
    ForCells(b, [&](size_t cell) {
        for (size_t i = m_first[cell]; i < m_first[cell + 1]; ++i) {
            const int k = m_items[i];
            const Box& o = m_boxes[static_cast<size_t>(k)];
            if (o.Meets(b)) out.push_back(k);
        }
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// ---------------------------------------------------------------- overlaps

Target Support::At(double u) const { return Target{kind, index, std::clamp(PositionAt(u), 0.0, length)}; }

double BandWidth(const goxGridSeg& m)
{
    return m.SegKind() == goxGridSeg::kWall ? static_cast<const goxWallSeg&>(m).Thickness()
                                            : static_cast<const goxBeamSeg&>(m).B();
}

bool BandsOverlap(const goxGridSeg& upper, const goxGridSeg& lower, Overlap& out)
{
    out = Overlap{};
    if (!upper.Grid() || !lower.Grid()) return false;
    // Two bands overlap where the centre lines lie closer than the sum of
    // the half widths, by more than kSamePlace.
    const double reach = (BandWidth(upper) + BandWidth(lower)) / 2.0 - kSamePlace;
    return FindOverlap(upper.Grid()->Curve(), upper.Eccentricity(), lower.Grid()->Curve(), lower.Eccentricity(),
                       reach, out);
}

bool FindOverlap(const geCurve2d& upper, double upperShift, const geCurve2d& lower, double lowerShift, double reach,
                 Overlap& out)
{
    out = Overlap{};
    if (upper.IsArc() != lower.IsArc()) return false;
    if (!upper.IsArc())
        return LineOverlap(static_cast<const geLine2d&>(upper), upperShift, static_cast<const geLine2d&>(lower),
                           lowerShift, reach, out);
    return ArcOverlap(static_cast<const geArc2d&>(upper), upperShift, static_cast<const geArc2d&>(lower), lowerShift,
                      reach, out);
}

// ---------------------------------------------------------------- the storey's members

namespace {

std::vector<Box> JointBoxes(const goxModelFloor& f)
{
    std::vector<Box> boxes(static_cast<size_t>(std::max(f.NumJointMain(), 0)), Box{kInf, kInf, -kInf, -kInf});
    for (int j = 0; j < f.NumJointMain(); ++j) {
        if (const goxJoint* joint = f.JointMainAt(j)) boxes[static_cast<size_t>(j)] = PointBox(joint->Point());
    }
    return boxes;
}

template <class Member>
std::vector<Box> MemberBoxes(const goxModelFloor& f, int n, Member at, double (*half)(const goxGridSeg&))
{
    std::vector<Box> boxes(static_cast<size_t>(std::max(n, 0)), Box{kInf, kInf, -kInf, -kInf});
    for (int k = 0; k < n; ++k) {
        const goxGridSeg* m = at(f, k);
        if (m && m->Grid())
            boxes[static_cast<size_t>(k)] = BoxOf(m->Grid()->Curve(), half(*m) + std::fabs(m->Eccentricity()) + kSamePlace);
    }
    return boxes;
}

double HalfWall(const goxGridSeg& m) { return static_cast<const goxWallSeg&>(m).Thickness() / 2.0; }
double HalfBeam(const goxGridSeg& m) { return static_cast<const goxBeamSeg&>(m).B() / 2.0; }

const goxGridSeg* WallAt(const goxModelFloor& f, int k) { return f.WallSegAt(k); }
const goxGridSeg* BeamAt(const goxModelFloor& f, int k) { return f.BeamSegMainAt(k); }

}  // namespace

bool PassesThrough(const goxCntWall& cnt, int k, std::vector<goxWallSeg*>& walls, std::vector<goxBeamSeg*>& beams)
{
    if (k <= 0 || k >= cnt.NumJoint() - 1) return false;
    const goxWallSeg* a = cnt.WallSegAt(k - 1);
    const goxWallSeg* b = cnt.WallSegAt(k);
    const goxJoint* j = cnt.JointAt(k);
    const goxModelFloor* floor = cnt.Floor();
    if (!a || !b || a == b || !j || !floor || floor->HasColAtJoint(j)) return false;
    if (floor->FindWallsByJoint(j, walls) != 2) return false;
    for (const goxWallSeg* w : walls) {
        if (w != a && w != b) return false;
    }
    floor->FindBeamsByJoint(j, beams);
    for (const goxBeamSeg* beam : beams) {
        if (!beam || (beam->Grid() != a->Grid() && beam->Grid() != b->Grid())) return false;
    }
    return true;
}

StoreyPlan::StoreyPlan(const goxModelFloor& floor)
    : m_floor(floor),
      m_joints(JointBoxes(floor)),
      m_walls(MemberBoxes(floor, floor.NumWallSeg(), WallAt, HalfWall)),
      m_beams(MemberBoxes(floor, floor.NumBeamSegMain(), BeamAt, HalfBeam))
{
    const size_t nJ = static_cast<size_t>(std::max(floor.NumJointMain(), 0));
    std::vector<double> walls(nJ, kInf), beams(nJ, kInf);
    auto note = [](std::vector<double>& v, const goxJoint* j, double half) {
        if (j && j->Index() >= 0 && static_cast<size_t>(j->Index()) < v.size())
            v[static_cast<size_t>(j->Index())] = std::min(v[static_cast<size_t>(j->Index())], half);
    };
    for (int k = 0; k < floor.NumWallSeg(); ++k) {
        const goxWallSeg* w = floor.WallSegAt(k);
        if (!w) continue;
        note(walls, w->Joint1(), w->Thickness() / 2.0);
        note(walls, w->Joint2(), w->Thickness() / 2.0);
    }
    m_beamOnWall.assign(static_cast<size_t>(std::max(floor.NumBeamSegMain(), 0)), 0);
    std::vector<goxGridSeg*> onGrid;
    for (int b = 0; b < floor.NumBeamSegMain(); ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(b);
        if (!beam || !beam->Grid()) continue;
        note(beams, beam->Joint1(), beam->B() / 2.0);
        note(beams, beam->Joint2(), beam->B() / 2.0);
        floor.MembersOnGrid(beam->Grid(), onGrid);
        for (const goxGridSeg* m : onGrid) {
            if (m && m->SegKind() == goxGridSeg::kWall) m_beamOnWall[static_cast<size_t>(b)] = 1;
        }
    }
    m_alongWall.assign(nJ, 0);
    std::vector<goxWallSeg*> atJoint;
    std::vector<goxBeamSeg*> beamsAtJoint;
    for (int c = 0; c < floor.NumCntWall(); ++c) {
        const goxCntWall* cnt = floor.CntWallAt(c);
        if (!cnt) continue;
        for (int k = 1; k + 1 < cnt->NumJoint(); ++k) {
            const goxJoint* j = cnt->JointAt(k);
            if (j && j->Index() >= 0 && static_cast<size_t>(j->Index()) < nJ && PassesThrough(*cnt, k, atJoint, beamsAtJoint))
                m_alongWall[static_cast<size_t>(j->Index())] = 1;
        }
    }
    m_reach.assign(nJ, kSamePlace);
    for (size_t j = 0; j < nJ; ++j) {
        const double half = std::isfinite(walls[j]) ? walls[j] : beams[j];
        if (std::isfinite(half)) m_reach[j] = std::max(kSamePlace, half);
        m_maxReach = std::max(m_maxReach, m_reach[j]);
    }
}

Target StoreyPlan::Land(const gePoint2d& p, int lowerJoint, bool anywhere) const
{
    const int nJ = m_floor.NumJointMain();
    if (lowerJoint >= 0 && lowerJoint < nJ) return Target{Target::kJoint, lowerJoint, 0.0};
    std::vector<int>& near = m_search.near;

    // A joint within its reach: the nearest of them.
    m_joints.Near(Grow(PointBox(p), m_maxReach), near);
    Target best;
    double bestDistance = kInf;
    for (int j : near) {
        const double d = m_floor.JointMainAt(j)->Point().DistanceTo(p);
        if (d <= m_reach[static_cast<size_t>(j)] && d < bestDistance) best = Target{Target::kJoint, j, 0.0}, bestDistance = d;
    }
    if (best.kind != Target::kNone) return best;

    // A wall, else a beam, passing under the place.
    auto along = [&](const Cells& cells, int n, bool walls) {
        Target found;
        double foundOffset = kInf;
        cells.Near(PointBox(p), near);
        for (int k : near) {
            if (k >= n) continue;
            const goxGridSeg* m = walls ? static_cast<const goxGridSeg*>(m_floor.WallSegAt(k))
                                        : static_cast<const goxGridSeg*>(m_floor.BeamSegMainAt(k));
            if (!m || !m->Grid()) continue;
            if (!walls && m_beamOnWall[static_cast<size_t>(k)]) continue;
            const double half = walls ? HalfWall(*m) : HalfBeam(*m);
            double t = 0.0, offset = 0.0;
            m->Grid()->Curve().GetPerpFoot(p, t, offset);
            if (std::fabs(offset) > std::max(half, kSamePlace) || t < 0.0 || t > 1.0) continue;
            if (std::fabs(offset) >= foundOffset) continue;
            foundOffset = std::fabs(offset);
            const double L = m->Length(), s = std::clamp(t, 0.0, 1.0) * L;
            const goxJoint* j1 = m->Joint1();
            const goxJoint* j2 = m->Joint2();
            if (j1 && s <= m_reach[static_cast<size_t>(j1->Index())])
                found = Target{Target::kJoint, j1->Index(), 0.0};
            else if (j2 && L - s <= m_reach[static_cast<size_t>(j2->Index())])
                found = Target{Target::kJoint, j2->Index(), 0.0};
            else
                found = Target{walls ? Target::kWall : Target::kBeam, k, s};
        }
        return found;
    };
    best = along(m_walls, m_floor.NumWallSeg(), true);
    if (best.kind == Target::kNone) best = along(m_beams, m_floor.NumBeamSegMain(), false);
    if (best.kind != Target::kNone || !anywhere) return best;

    // Nothing under it: the nearest joint of the storey, looked for in
    // growing squares (one found within the square's half side is the
    // nearest of all). A joint drawn along a wall is no joint of the plan
    // as built: the nearest of the others, if there are any.
    const bool others = std::find(m_alongWall.begin(), m_alongWall.end(), 0) != m_alongWall.end();
    auto counts = [&](int j) { return !others || !m_alongWall[static_cast<size_t>(j)]; };
    for (double r = 1000.0; nJ > 0; r *= 2.0) {
        m_joints.Near(Grow(PointBox(p), r), near);
        for (int j : near) {
            if (!counts(j)) continue;
            const double d = m_floor.JointMainAt(j)->Point().DistanceTo(p);
            if (d < bestDistance || (d == bestDistance && j < best.index)) best = Target{Target::kJoint, j, 0.0}, bestDistance = d;
        }
        if (best.kind != Target::kNone && bestDistance <= r) break;
        if (r > 1.0e9) {
            for (int j = 0; j < nJ; ++j) {
                if (!counts(j)) continue;
                const double d = m_floor.JointMainAt(j)->Point().DistanceTo(p);
                if (d < bestDistance) best = Target{Target::kJoint, j, 0.0}, bestDistance = d;
            }
            break;
        }
    }
    return best;
}

PlanGeometry::PlanGeometry(const goxModelFloor& floor)
{
    std::vector<double>& v = m_values;
    auto index = [](const goxJoint* j) { return j ? static_cast<double>(j->Index()) : -1.0; };
    // A member: whether it has a grid, its joints, its grid line, its
    // eccentricity, width and length.
    auto member = [&](const goxGridSeg* m, double width) {
        if (!m || !m->Grid()) {
            v.push_back(m ? 1.0 : 0.0);
            return;
        }
        const geCurve2d& c = m->Grid()->Curve();
        if (c.IsArc()) m_comparable = false;
        const gePoint2d p1 = c.Point1(), p2 = c.Point2();
        v.insert(v.end(), {2.0, index(m->Joint1()), index(m->Joint2()), p1.x, p1.y, p2.x, p2.y, m->Eccentricity(),
                           width, m->Length()});
    };
    v.push_back(static_cast<double>(floor.NumJointMain()));
    for (int j = 0; j < floor.NumJointMain(); ++j) {
        const goxJoint* joint = floor.JointMainAt(j);
        const gePoint2d p = joint ? joint->Point() : gePoint2d();
        v.insert(v.end(), {joint ? 1.0 : 0.0, p.x, p.y});
    }
    v.push_back(static_cast<double>(floor.NumWallSeg()));
    for (int k = 0; k < floor.NumWallSeg(); ++k) {
        const goxWallSeg* w = floor.WallSegAt(k);
        member(w, w ? w->Thickness() : 0.0);
    }
    v.push_back(static_cast<double>(floor.NumBeamSegMain()));
    std::vector<goxGridSeg*> onGrid;
    for (int b = 0; b < floor.NumBeamSegMain(); ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(b);
        member(beam, beam ? beam->B() : 0.0);
        double onWall = 0.0;
        if (beam && beam->Grid()) {
            floor.MembersOnGrid(beam->Grid(), onGrid);
            for (const goxGridSeg* m : onGrid) {
                if (m && m->SegKind() == goxGridSeg::kWall) onWall = 1.0;
            }
        }
        v.push_back(onWall);
    }
}

bool PlanGeometry::SameAs(const PlanGeometry& other) const
{
    return m_comparable && other.m_comparable && m_values.size() == other.m_values.size() &&
           (m_values.empty() ||
            std::memcmp(m_values.data(), other.m_values.data(), m_values.size() * sizeof(double)) == 0);
}

template <class Overlaps>
void StoreyPlan::OnWalls(const goxGridSeg& upper, double half, Overlaps overlap, std::vector<Support>& out,
                         double& offset) const
{
    const geCurve2d& curve = upper.Grid()->Curve();
    std::vector<int>& near = m_search.near;
    m_walls.Near(BoxOf(curve, half + std::fabs(upper.Eccentricity()) + kSamePlace), near);
    for (int k : near) {
        const goxWallSeg* w = m_floor.WallSegAt(k);
        if (!w || !w->Grid()) continue;
        Overlap o;
        if (!overlap(*w, o)) continue;
        out.push_back(Support{o.u0, o.u1, Target::kWall, k, o.l0, o.slope, w->Length()});
        offset = std::max(offset, o.offset);
    }
    SortAndClip(out);
}

void StoreyPlan::Supports(const goxWallSeg& upper, std::vector<Support>& out, double& offset) const
{
    out.clear();
    offset = 0.0;
    if (!upper.Grid()) return;
    const geCurve2d& curve = upper.Grid()->Curve();
    const double half = upper.Thickness() / 2.0;
    SearchLists& lists = m_search;
    std::vector<Support>& walls = lists.walls;
    walls.clear();
    OnWalls(upper, half, [&](const goxWallSeg& w, Overlap& o) { return BandsOverlap(upper, w, o); }, walls, offset);
    std::vector<Support>& beams = lists.beams;
    beams.clear();
    std::vector<int>& near = lists.near;
    m_beams.Near(BoxOf(curve, half + std::fabs(upper.Eccentricity()) + kSamePlace), near);
    for (int b : near) {
        const goxBeamSeg* beam = m_floor.BeamSegMainAt(b);
        if (!beam || !beam->Grid() || m_beamOnWall[static_cast<size_t>(b)]) continue;
        Overlap o;
        if (!BandsOverlap(upper, *beam, o)) continue;
        beams.push_back(Support{o.u0, o.u1, Target::kBeam, b, o.l0, o.slope, beam->Length()});
        offset = std::max(offset, o.offset);
    }
    SortAndClip(beams);
    // Walls first: a beam takes only what no wall under the wall above holds.
    out.assign(walls.begin(), walls.end());
    for (const Support& b : beams) {
        // The parts of the beam's stretch between the walls' stretches.
        double from = b.u0;
        for (const Support& w : walls) {
            if (w.u1 <= from || w.u0 >= b.u1) continue;
            if (w.u0 > from) {
                Support part = b;
                part.u0 = from, part.u1 = w.u0, part.l0 = b.PositionAt(from);
                out.push_back(part);
            }
            from = std::max(from, w.u1);
        }
        if (b.u1 > from) {
            Support part = b;
            part.u0 = from, part.l0 = b.PositionAt(from);
            out.push_back(part);
        }
    }
    SortAndClip(out);
}

void StoreyPlan::InWalls(int beam, std::vector<Support>& out) const
{
    out.clear();
    const goxBeamSeg* b = m_floor.BeamSegMainAt(beam);
    if (!b || !b->Grid()) return;
    // On the wall's own grid whatever the two eccentricities, else with the
    // beam's centre line over the wall's masonry.
    double offset = 0.0;
    OnWalls(
        *b, b->B() / 2.0,
        [&](const goxWallSeg& w, Overlap& o) {
            return FindOverlap(b->Grid()->Curve(), b->Eccentricity(), w.Grid()->Curve(), w.Eccentricity(),
                               w.Grid() == b->Grid() ? kInf : w.Thickness() / 2.0, o);
        },
        out, offset);
}

void StoreyPlan::WallOverlaps(int beam, std::vector<WallOverlap>& out) const
{
    out.clear();
    const goxBeamSeg* b = m_floor.BeamSegMainAt(beam);
    if (!b || !b->Grid()) return;
    const double half = b->B() / 2.0;
    std::vector<int>& near = m_search.near;
    m_walls.Near(BoxOf(b->Grid()->Curve(), half + std::fabs(b->Eccentricity()) + kSamePlace), near);
    for (int k : near) {
        const goxWallSeg* w = m_floor.WallSegAt(k);
        if (!w || !w->Grid()) continue;
        Overlap o;
        if (!BandsOverlap(*b, *w, o)) continue;
        // Across the two centre lines, o.offset apart: the beam's band
        // [d - b/2, d + b/2] against the wall's [-t/2, t/2].
        const double t = w->Thickness() / 2.0;
        const double width = std::min(o.offset + half, t) - std::max(o.offset - half, -t);
        if (width > kSamePlace) out.push_back(WallOverlap{o.u0, o.u1, k, width});
    }
    // In order along the beam, each cut where the one before it ends.
    std::sort(out.begin(), out.end(), [](const WallOverlap& x, const WallOverlap& y) { return x.u0 < y.u0; });
    size_t kept = 0;
    for (size_t r = 0; r < out.size(); ++r) {
        WallOverlap s = out[r];
        if (kept > 0) s.u0 = std::max(s.u0, out[kept - 1].u1);
        if (s.u1 - s.u0 > kSamePlace) out[kept++] = s;
    }
    out.resize(kept);
}

void StoreyPlan::OverJunctions(const goxWallSeg& upper, std::vector<std::pair<double, double>>& over) const
{
    over.clear();
    if (!upper.Grid()) return;
    const size_t nW = static_cast<size_t>(std::max(m_floor.NumWallSeg(), 0));
    if (m_junctionReach.size() != nW) {
        m_junctionReach.assign(nW, {0.0, 0.0});
        std::vector<goxWallSeg*> at;
        for (size_t k = 0; k < nW; ++k) {
            const goxWallSeg* w = m_floor.WallSegAt(static_cast<int>(k));
            if (!w || !w->Grid()) continue;
            m_junctionReach[k] = {JunctionReach(m_floor, *w, w->Joint1(), at), JunctionReach(m_floor, *w, w->Joint2(), at)};
            m_maxJunctionReach = std::max({m_maxJunctionReach, m_junctionReach[k][0], m_junctionReach[k][1]});
        }
    }
    // The stretches of the wall above over the junctions: where its band
    // overlaps a junction, each the band of the wall below carried on past
    // its joint by the junction's reach.
    const geCurve2d& curve = upper.Grid()->Curve();
    std::vector<int>& near = m_search.near;
    m_walls.Near(BoxOf(curve, upper.Thickness() / 2.0 + std::fabs(upper.Eccentricity()) + kSamePlace + m_maxJunctionReach),
                 near);
    for (int k : near) {
        const goxWallSeg* w = m_floor.WallSegAt(k);
        if (!w || !w->Grid() || w->IsArc()) continue;
        const gePoint2d p1 = w->PointJT1(), p2 = w->PointJT2();
        const double L = p1.DistanceTo(p2);
        if (!(L > 0.0)) continue;
        const double gx = (p2.x - p1.x) / L, gy = (p2.y - p1.y) / L;
        const double reach = (upper.Thickness() + w->Thickness()) / 2.0 - kSamePlace;
        const std::array<double, 2>& r = m_junctionReach[static_cast<size_t>(k)];
        // Each junction's line runs the way the wall's grid does, so that
        // the eccentricity lies to the same side.
        const geLine2d ends[2] = {geLine2d(gePoint2d(p1.x - r[0] * gx, p1.y - r[0] * gy), p1),
                                  geLine2d(p2, gePoint2d(p2.x + r[1] * gx, p2.y + r[1] * gy))};
        for (int e = 0; e < 2; ++e) {
            Overlap o;
            if (r[static_cast<size_t>(e)] > kSamePlace &&
                FindOverlap(curve, upper.Eccentricity(), ends[e], w->Eccentricity(), reach, o))
                over.emplace_back(o.u0, o.u1);
        }
    }
    std::sort(over.begin(), over.end());
}

double StoreyPlan::LongestOffJunctions(const goxWallSeg& upper, double u0, double u1) const
{
    if (!(u1 > u0)) return 0.0;
    if (!upper.Grid()) return u1 - u0;
    std::vector<std::pair<double, double>> over;
    OverJunctions(upper, over);
    return LongestOutside(over, u0, u1);
}

double LongestOutside(const std::vector<std::pair<double, double>>& over, double u0, double u1)
{
    if (!(u1 > u0)) return 0.0;
    double longest = 0.0, at = u0;
    for (const auto& [a, b] : over) {
        if (a > at) longest = std::max(longest, std::min(a, u1) - at);
        at = std::max(at, b);
        if (at >= u1) break;
    }
    return std::max(longest, u1 - at);
}

}  // namespace ruvtransload::detail

bool ruvtransload::StandsOn(const goxGridSeg& upper, const goxGridSeg& lower, double& u0, double& u1)
{
    detail::Overlap o;
    if (!detail::BandsOverlap(upper, lower, o)) return false;
    u0 = o.u0;
    u1 = o.u1;
    return true;
}
