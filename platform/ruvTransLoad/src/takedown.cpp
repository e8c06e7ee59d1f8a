// The load take-down: what each standard storey's floor puts on its members
// and joints (the slab-load records and the member-load table of the host's
// model access), the self weights of walls and columns, and the loads that
// arrive at each storey's joints from the storeys above.
#include "takedown.h"

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <ruvSPara.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace ruvtransload::detail {

namespace {

// The keys of the members' slab-load records in the host's properties.
constexpr const wchar_t* kKeyDeadLoads = L"面倒恒载";
constexpr const wchar_t* kKeyLiveLoads = L"面倒活载";

// Lengths along a member within this are its ends (m).
constexpr double kEndTol = 1.0e-9;
// A load from above finds a grid of the storey below within this (mm).
constexpr double kOnGridTol = 1.0;

double Number(int no, double fallback)
{
    const ruvSParaRecord* r = ruvGetSPara(no);
    if (!r) return fallback;
    double v = fallback;
    if (r->type == ruvSParaRecord::kInt) v = r->iVal;
    if (r->type == ruvSParaRecord::kFloat) v = r->fVal;
    return std::isfinite(v) ? v : fallback;
}

double UnitWeight(int material, const Params& p)
{
    switch (material) {
    case 6: return p.concrete;
    case 5: return p.steel;
    case 1:
    case 17: return p.masonry;
    case 2:
    case 3: return p.block;
    default: return 0.0;
    }
}

// A load on a member as a simply supported member takes it: its sum and
// the part at the second joint (kN), and its member-top record.
struct Piece {
    bool any = false;
    double total = 0.0;
    double atEnd2 = 0.0;
    TopRecord record;
};

// A uniform load q (kN/m) from a to b (m, clipped to the member of length L).
Piece Uniform(double q, double a, double b, double L)
{
    Piece out;
    a = std::clamp(a, 0.0, L);
    b = std::clamp(b, 0.0, L);
    if (!(b > a)) return out;
    out.any = true;
    out.total = q * (b - a);
    out.atEnd2 = q * (b * b - a * a) / 2.0 / L;
    double* v = out.record.v;
    if (a <= kEndTol && b >= L - kEndTol) {
        v[0] = 1.0, v[1] = q;
    } else if (a <= kEndTol) {
        v[0] = 2.0, v[1] = q, v[2] = b * 1000.0;
    } else if (b >= L - kEndTol) {
        v[0] = 3.0, v[1] = q, v[2] = (L - a) * 1000.0;
    } else {
        v[0] = 10.0, v[1] = q, v[2] = a * 1000.0, v[3] = (b - a) * 1000.0;
    }
    return out;
}

// A load rising linearly from q1 to q2 (kN/m) over `length` from s (m),
// clipped to the member.
Piece Linear(double q1, double q2, double s, double length, double L)
{
    Piece out;
    if (!(length > 0.0)) return out;
    const double c1 = (q2 - q1) / length, c0 = q1 - c1 * s;
    const double a = std::clamp(s, 0.0, L), b = std::clamp(s + length, 0.0, L);
    if (!(b > a)) return out;
    out.any = true;
    out.total = c0 * (b - a) + c1 * (b * b - a * a) / 2.0;
    out.atEnd2 = (c0 * (b * b - a * a) / 2.0 + c1 * (b * b * b - a * a * a) / 3.0) / L;
    double* v = out.record.v;
    v[0] = 11.0, v[1] = c0 + c1 * a, v[2] = c0 + c1 * b, v[3] = a * 1000.0, v[4] = (b - a) * 1000.0;
    return out;
}

// A point load P (kN) at x (m) from the first joint.
Piece Point(double P, double x, double L)
{
    Piece out;
    x = std::clamp(x, 0.0, L);
    out.any = true;
    out.total = P;
    out.atEnd2 = P * x / L;
    out.record.v[0] = 4.0, out.record.v[1] = P, out.record.v[2] = x * 1000.0;
    return out;
}

// A slab-load record of the host's member properties: code, q (N/m, N for
// a point load), a (mm).
Piece SlabPiece(double code, double q, double a, double L)
{
    if (!(L > 0.0)) return {};
    const double qk = q / 1000.0, am = a / 1000.0;
    switch (static_cast<int>(std::lround(code))) {
    case 1: return Uniform(qk, 0.0, L, L);
    case 2: return Uniform(qk, 0.0, am, L);
    case 3: return Uniform(qk, L - am, L, L);
    case 4: return Point(qk, am, L);
    default: return {};
    }
}

// A load of the member-load table (values kN/m, kN, m) on a member of
// length L (m). Kinds other than these carry no vertical load.
Piece MemberPiece(double kind, const double (&p)[4], double L)
{
    if (!(L > 0.0)) return {};
    const double k = std::round(kind);
    if (std::fabs(kind - k) > 1.0e-6) return {};
    switch (static_cast<int>(k)) {
    case 1: return Uniform(p[0], 0.0, L, L);
    case 2: return Uniform(p[0], 0.0, p[1], L);
    case 3: return Uniform(p[0], L - p[1], L, L);
    case 4: return Point(p[0], p[1], L);
    case 6: return Uniform(p[0], p[1], L, L);
    case 10: return Uniform(p[0], p[1], p[1] + p[2], L);
    case 11: return Linear(p[0], p[1], p[2], p[3], L);
    default: return {};
    }
}

void AddRecord(RecordList& list, const Piece& piece)
{
    list.records.push_back(piece.record);
    list.total += piece.total;
    list.atEnd2 += piece.atEnd2;
}

int JointIndex(const goxJoint* j) { return j ? j->Index() : -1; }

void AddAt(std::vector<double>& v, int i, double value)
{
    if (i >= 0 && static_cast<size_t>(i) < v.size()) v[static_cast<size_t>(i)] += value;
}

// The slab-load records of a member (by its host ID), dead or live.
std::vector<Piece> SlabPieces(int id, bool dead, double L)
{
    double buf[kRuvPropertyCapacity] = {};
    int type = 0, n = 0;
    ruvGetLayerPropertyEx(id, dead ? kKeyDeadLoads : kKeyLiveLoads, &type, buf, &n);
    std::vector<Piece> out;
    if (type != kRuvPropDoubleArray) return out;
    n = std::clamp(n, 0, kRuvPropertyCapacity);
    const int stride = dead ? 3 : 4;
    for (int r = 0; r + stride <= n; r += stride) {
        Piece piece = SlabPiece(buf[r], buf[r + 1], buf[r + 2], L);
        if (piece.any) out.push_back(piece);
    }
    return out;
}

// The self weight of a beam per metre (kN/m): its section b x h times the
// unit weight of its material, as a structural modeller adds it. A virtual
// beam only ties the model and weighs nothing, nor does a steel beam, whose
// b x h is no solid section. On a grid that also carries a wall the wall's
// volume, taken joint to joint over its full height, already holds the
// beam's depth over the wall's thickness: the beam adds its own unit weight
// there less the wall's.
double BeamWeightPerMetre(const goxModelFloor& floor, const goxBeamSeg& beam, const Params& p)
{
    if (beam.IsVirtual() || beam.Material() == 5) return 0.0;
    const double b = beam.B() / 1000.0, h = beam.H() / 1000.0;
    if (!(b > 0.0) || !(h > 0.0)) return 0.0;
    const double gamma = UnitWeight(beam.Material(), p);
    double w = b * h * gamma;
    std::vector<goxGridSeg*> onGrid;
    floor.MembersOnGrid(beam.Grid(), onGrid);
    for (const goxGridSeg* m : onGrid) {
        if (!m || m->SegKind() != goxGridSeg::kWall) continue;
        const auto* wall = static_cast<const goxWallSeg*>(m);
        const double t = std::min(b, wall->Thickness() / 1000.0);
        w -= t * h * UnitWeight(wall->Material(), p);
        break;
    }
    return std::max(0.0, w);
}

// What the floor of the current standard storey puts on the members and
// joints of `floor` (a storey built from it), the beams' self weight with it.
void ReadFloorLoads(const goxModelFloor& floor, const Params& params, FloorLoads& out)
{
    const size_t nJ = static_cast<size_t>(floor.NumJointMain());
    const size_t nW = static_cast<size_t>(floor.NumWallSeg());
    const size_t nB = static_cast<size_t>(floor.NumBeamSegMain());
    out.jointDead.assign(nJ, 0.0);
    out.jointLive.assign(nJ, 0.0);
    out.wallDead1.assign(nW, 0.0);
    out.wallDead2.assign(nW, 0.0);
    out.wallLive1.assign(nW, 0.0);
    out.wallLive2.assign(nW, 0.0);
    out.wallTopDead.assign(nW, {});
    out.wallTopLive.assign(nW, {});
    out.beamTopDead.assign(nB, {});
    out.beamTopLive.assign(nB, {});

    auto toWall = [&](size_t k, bool dead, const Piece& piece) {
        (dead ? out.wallDead1 : out.wallLive1)[k] += piece.total - piece.atEnd2;
        (dead ? out.wallDead2 : out.wallLive2)[k] += piece.atEnd2;
    };
    auto toBeam = [&](const goxBeamSeg& beam, bool dead, const Piece& piece) {
        std::vector<double>& at = dead ? out.jointDead : out.jointLive;
        AddAt(at, JointIndex(beam.Joint1()), piece.total - piece.atEnd2);
        AddAt(at, JointIndex(beam.Joint2()), piece.atEnd2);
        AddRecord((dead ? out.beamTopDead : out.beamTopLive)[static_cast<size_t>(beam.MainIndex())], piece);
    };

    // The rooms' slab loads on walls and beams.
    for (size_t k = 0; k < nW; ++k) {
        const goxWallSeg* seg = floor.WallSegAt(static_cast<int>(k));
        if (!seg) continue;
        const double L = seg->Length() / 1000.0;
        for (bool dead : {true, false}) {
            for (const Piece& piece : SlabPieces(seg->ID(), dead, L)) {
                toWall(k, dead, piece);
                AddRecord((dead ? out.wallTopDead : out.wallTopLive)[k], piece);
            }
        }
    }
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(static_cast<int>(b));
        if (!beam || beam->MainIndex() < 0 || static_cast<size_t>(beam->MainIndex()) >= nB) continue;
        const double L = beam->Length() / 1000.0;
        for (bool dead : {true, false}) {
            for (const Piece& piece : SlabPieces(beam->ID(), dead, L)) toBeam(*beam, dead, piece);
        }
    }

    // The member-load table: member loads, joint loads, and the shares of
    // room edges without a wall or beam.
    ruvLoadRecord* table = nullptr;
    const int n = ruvGetLod(&table);
    for (int i = 0; table && i < n; ++i) {
        const ruvLoadRecord& r = table[i];
        if (r.loadCase != 1 && r.loadCase != 2) continue;
        const bool dead = r.loadCase == 1;
        const int index = r.memberNo - 1;
        const bool pointKind = std::fabs(r.kind - 4.0) < 1.0e-6;
        switch (r.memberKind) {
        case kRuvWallSegment:
            if (const goxWallSeg* seg = floor.WallSegAt(index)) {
                const Piece piece = MemberPiece(r.kind, r.p, seg->Length() / 1000.0);
                if (piece.any) toWall(static_cast<size_t>(index), dead, piece);
            }
            break;
        case kRuvBeam:
            if (const goxBeamSeg* beam = floor.BeamSegMainAt(index)) {
                const Piece piece = MemberPiece(r.kind, r.p, beam->Length() / 1000.0);
                if (piece.any && beam->MainIndex() >= 0 && static_cast<size_t>(beam->MainIndex()) < nB) {
                    toBeam(*beam, dead, piece);
                }
            }
            break;
        case kRuvColumn:
            // Only a point load acts along a column; line loads on it are
            // lateral.
            if (const goxColSeg* col = floor.ColSegAt(index); col && pointKind) {
                AddAt(dead ? out.jointDead : out.jointLive, JointIndex(col->Joint()), r.p[0]);
            }
            break;
        case kRuvJoint:
            if (pointKind) AddAt(dead ? out.jointDead : out.jointLive, index, r.p[0]);
            break;
        default: break;
        }
    }

    // The beams' self weight: a uniform dead load along each, its last
    // record.
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(static_cast<int>(b));
        if (!beam || beam->MainIndex() < 0 || static_cast<size_t>(beam->MainIndex()) >= nB) continue;
        const double L = beam->Length() / 1000.0;
        if (const double q = BeamWeightPerMetre(floor, *beam, params); q > 0.0 && L > 0.0) {
            toBeam(*beam, true, Uniform(q, 0.0, L, L));
        }
    }
}

// A load put down at a point of the storey above.
struct PointLoad {
    gePoint2d at;
    int joint = -1;  // its joint in the storey above; -1 when it came from higher up
    double dead = 0.0;
    double live = 0.0;
};

// What a wall segment carries down out of the bottom of its storey, as the
// end loads of a simply supported member: at its first and second joint.
struct WallLoad {
    const goxWallSeg* seg = nullptr;
    int storey = -1;  // index of the storey the segment stands in
    double dead1 = 0.0, dead2 = 0.0, live1 = 0.0, live2 = 0.0;
};

// A line load along a member, by the member's parameter t (0 at its first
// joint, 1 at its second): linear from q0 at t0 to q1 at t1, nothing
// outside; intensities per unit of t (kN over the member's length).
struct LineShape {
    double t0 = 0.0, t1 = 1.0, q0 = 0.0, q1 = 0.0;
};

// The line load whose end loads on a simply supported member are a (first
// joint) and b (second): linear between the end intensities 4a - 2b and
// 4b - 2a, uniform when a = b. Where one end load of a downward load is
// more than twice the other the linear form would lift the far end; a
// triangle from the heavier end then keeps the sum and both end loads with
// no part of the load turned upward.
LineShape ShapeOf(double a, double b)
{
    constexpr double kMinWidth = 1.0e-6;
    const double F = a + b;
    if (a >= 0.0 && b >= 0.0 && F > 0.0) {
        if (b > 2.0 * a) {
            const double c = std::max(3.0 * a / F, kMinWidth);
            return {1.0 - c, 1.0, 0.0, 2.0 * F / c};
        }
        if (a > 2.0 * b) {
            const double c = std::max(3.0 * b / F, kMinWidth);
            return {0.0, c, 2.0 * F / c, 0.0};
        }
    }
    return {0.0, 1.0, 4.0 * a - 2.0 * b, 4.0 * b - 2.0 * a};
}

// The load of a shape over [u, v] (F) and its moment about t = 0 (M).
void Integrate(const LineShape& s, double u, double v, double& F, double& M)
{
    F = M = 0.0;
    u = std::max(u, s.t0);
    v = std::min(v, s.t1);
    if (!(v > u) || !(s.t1 > s.t0)) return;
    const double beta = (s.q1 - s.q0) / (s.t1 - s.t0), alpha = s.q0 - beta * s.t0;
    F = alpha * (v - u) + beta * (v * v - u * u) / 2.0;
    M = alpha * (v * v - u * u) / 2.0 + beta * (v * v * v - u * u * u) / 3.0;
}

// The plan box of a curve, widened by `margin`.
struct Box {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

Box BoxOf(const geCurve2d& c, double margin)
{
    // An arc by points along it; the chord of a 1/32 step lies within its
    // sagitta of the arc.
    const int steps = c.IsArc() ? 32 : 1;
    Box b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int k = 0; k <= steps; ++k) {
        const gePoint2d p = k == 0 ? c.Point1() : (k == steps ? c.Point2() : c.PointAt(double(k) / steps));
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    if (c.IsArc()) {
        const auto& arc = static_cast<const geArc2d&>(c);
        margin += arc.Radius() * (1.0 - std::cos(arc.SweepAngle() / steps / 2.0));
    }
    b.x0 -= margin, b.y0 -= margin, b.x1 += margin, b.y1 += margin;
    return b;
}

// The wall segments of a storey in square cells of the plan, so that a wall
// above finds the walls it may stand on without trying every one.
class WallCells {
public:
    explicit WallCells(const goxModelFloor& floor)
    {
        const int n = floor.NumWallSeg();
        std::vector<Box> boxes(static_cast<size_t>(std::max(n, 0)));
        Box all{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (int k = 0; k < n; ++k) {
            const goxWallSeg* seg = floor.WallSegAt(k);
            if (!seg || !seg->Grid()) continue;
            const Box b = BoxOf(seg->Grid()->Curve(), kOnGridTol);
            boxes[static_cast<size_t>(k)] = b;
            all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
            all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
        }
        if (!(all.x1 >= all.x0)) return;
        const double extent = std::max(all.x1 - all.x0, all.y1 - all.y0);
        m_cell = std::clamp(extent / std::sqrt(double(std::max(n, 1))), 500.0, 20000.0);
        m_x0 = all.x0, m_y0 = all.y0;
        m_nx = static_cast<int>((all.x1 - all.x0) / m_cell) + 1;
        m_ny = static_cast<int>((all.y1 - all.y0) / m_cell) + 1;
        m_cells.resize(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny));
        for (int k = 0; k < n; ++k) {
            const goxWallSeg* seg = floor.WallSegAt(k);
            if (!seg || !seg->Grid()) continue;
            ForCells(boxes[static_cast<size_t>(k)], [&](std::vector<int>& cell) { cell.push_back(k); });
        }
        m_stamp.assign(static_cast<size_t>(std::max(n, 0)), 0);
    }

    // The wall segments whose boxes meet b, each once.
    void Near(const Box& b, std::vector<int>& out)
    {
        out.clear();
        if (m_cells.empty()) return;
        ++m_round;
        ForCells(b, [&](std::vector<int>& cell) {
            for (int k : cell) {
                if (m_stamp[static_cast<size_t>(k)] == m_round) continue;
                m_stamp[static_cast<size_t>(k)] = m_round;
                out.push_back(k);
            }
        });
        std::sort(out.begin(), out.end());
    }

private:
    template <class F>
    void ForCells(const Box& b, F&& f)
    {
        const auto col = [&](double x) { return std::clamp(static_cast<int>(std::floor((x - m_x0) / m_cell)), 0, m_nx - 1); };
        const auto row = [&](double y) { return std::clamp(static_cast<int>(std::floor((y - m_y0) / m_cell)), 0, m_ny - 1); };
        for (int r = row(b.y0); r <= row(b.y1); ++r)
            for (int c = col(b.x0); c <= col(b.x1); ++c) f(m_cells[static_cast<size_t>(r) * static_cast<size_t>(m_nx) + static_cast<size_t>(c)]);
    }

    double m_cell = 1.0, m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<int>> m_cells;
    std::vector<unsigned> m_stamp;
    unsigned m_round = 0;
};

// Puts what a wall above carries down on the wall segments of `floor` that
// it stands on (on the same line or arc, overlapping by more than 1 mm):
// its line load over each overlap goes on the segment below as that
// segment's end loads. What stands on no wall (a wall on a beam, over an
// opening's gap or over nothing) goes on at the wall's own two joints, as
// end loads of the unsupported part, to be placed like any load from above.
// The wall segment of `floor` on the grid between the joints under the two
// joints of a wall of the storey above, when that grid is the wall's own
// line (within 1 mm at its middle); null otherwise. `same` tells whether it
// runs the wall's way.
const goxWallSeg* WallUnder(const WallLoad& w, const goxModelFloor& floor, const goxFloorRelation* rel, bool& same)
{
    const goxJoint* a = w.seg->Joint1();
    const goxJoint* b = w.seg->Joint2();
    if (!rel || !a || !b) return nullptr;
    const int la = rel->LowerJointIndex(a->Index()), lb = rel->LowerJointIndex(b->Index());
    if (la < 0 || lb < 0) return nullptr;
    const goxJoint* ja = floor.JointMainAt(la);
    const goxJoint* jb = floor.JointMainAt(lb);
    const goxGrid* grid = ja && jb ? floor.GridByJoints(ja, jb) : nullptr;
    if (!grid) return nullptr;
    static thread_local std::vector<goxGridSeg*> onGrid;
    floor.MembersOnGrid(grid, onGrid);
    for (const goxGridSeg* m : onGrid) {
        if (!m || m->SegKind() != goxGridSeg::kWall) continue;
        if (!w.seg->Grid()->Curve().PtOn(grid->PointAt(0.5), xTol(kOnGridTol, 1.0e-4))) return nullptr;
        same = grid->Joint1() == ja;
        return static_cast<const goxWallSeg*>(m);
    }
    return nullptr;
}

void PlaceWallLoad(const WallLoad& w, const goxModelFloor& floor, int storey, const goxFloorRelation* rel,
                   std::optional<WallCells>& cells, StoreyTop& top, std::vector<PointLoad>& ends)
{
    // A wall standing on the wall of the same two joints below hands it its
    // end loads as they are.
    bool same = true;
    if (const goxWallSeg* under = w.storey == storey + 1 ? WallUnder(w, floor, rel, same) : nullptr) {
        const size_t k = static_cast<size_t>(under->Index());
        top.wallDead1[k] += same ? w.dead1 : w.dead2;
        top.wallDead2[k] += same ? w.dead2 : w.dead1;
        top.wallLive1[k] += same ? w.live1 : w.live2;
        top.wallLive2[k] += same ? w.live2 : w.live1;
        return;
    }
    const geCurve2d& upper = w.seg->Grid()->Curve();
    const LineShape dead = ShapeOf(w.dead1, w.dead2), live = ShapeOf(w.live1, w.live2);
    double restDead = w.dead1 + w.dead2, restLive = w.live1 + w.live2;
    double restDeadM = w.dead2, restLiveM = w.live2;  // moments about the first joint, per unit of t
    static thread_local std::vector<int> near;
    if (!cells) cells.emplace(floor);
    cells->Near(BoxOf(upper, kOnGridTol), near);
    const xTol tol(kOnGridTol, 1.0e-4);
    for (int k : near) {
        const goxWallSeg* lower = floor.WallSegAt(k);
        geIntersection x;
        if (geIntersect(upper, lower->Grid()->Curve(), tol, x) != 3) continue;
        const double u0 = x.param1[0], u1 = x.param1[1];
        if (!((u1 - u0) * upper.Length() > kOnGridTol)) continue;
        // Lower parameter as an affine function of the upper one over the
        // common stretch (the same line or circle).
        const double l0 = x.param2[0], slope = (x.param2[1] - x.param2[0]) / (u1 - u0);
        const size_t kk = static_cast<size_t>(k);
        for (int c = 0; c < 2; ++c) {
            double F = 0.0, M = 0.0;
            Integrate(c == 0 ? dead : live, u0, u1, F, M);
            // Moment about the lower segment's first joint, per unit of its
            // parameter: its end load at the second joint.
            const double atEnd2 = l0 * F + slope * (M - u0 * F);
            (c == 0 ? top.wallDead1 : top.wallLive1)[kk] += F - atEnd2;
            (c == 0 ? top.wallDead2 : top.wallLive2)[kk] += atEnd2;
            (c == 0 ? restDead : restLive) -= F;
            (c == 0 ? restDeadM : restLiveM) -= M;
        }
    }
    // The unsupported rest as end loads of the wall above.
    const double scale = std::max({std::fabs(w.dead1) + std::fabs(w.dead2) + std::fabs(w.live1) + std::fabs(w.live2), 1.0});
    auto tiny = [scale](double v) { return std::fabs(v) <= 1.0e-9 * scale; };
    const goxJoint* j[2] = {w.seg->Joint1(), w.seg->Joint2()};
    const double endDead[2] = {restDead - restDeadM, restDeadM}, endLive[2] = {restLive - restLiveM, restLiveM};
    for (int e = 0; e < 2; ++e) {
        if ((tiny(endDead[e]) && tiny(endLive[e])) || !j[e]) continue;
        ends.push_back(PointLoad{j[e]->Point(), w.storey == storey + 1 ? j[e]->Index() : -1, endDead[e], endLive[e]});
    }
}

// The joint of `floor` within 1 mm of p; -1 when none.
int JointNear(const goxModelFloor& floor, const gePoint2d& p)
{
    for (int j = 0; j < floor.NumJointMain(); ++j) {
        if (floor.JointMainAt(j)->Point().DistanceTo(p) < kOnGridTol) return j;
    }
    return -1;
}

// Puts a load from above on the joints of `floor`: on the joint at its
// place; else, on a grid through its place, shared by the lever rule to
// the grid's joints; else on the nearest joint. A storey without joints
// passes it on (to `carried`).
void PlaceLoad(const PointLoad& load, const goxModelFloor& floor, const goxFloorRelation* rel, StoreyTop& top,
               std::vector<PointLoad>& carried)
{
    auto add = [&](int j, double share) {
        AddAt(top.dead, j, load.dead * share);
        AddAt(top.live, j, load.live * share);
    };
    int j = rel && load.joint >= 0 ? rel->LowerJointIndex(load.joint) : -1;
    if (j < 0) j = JointNear(floor, load.at);
    if (j >= 0 && j < floor.NumJointMain()) {
        add(j, 1.0);
        return;
    }
    for (int g = 0; g < floor.NumGrid(); ++g) {
        const goxGrid* grid = floor.GridAt(g);
        if (!grid || !grid->Joint1() || !grid->Joint2()) continue;
        double t = 0.0, offset = 0.0;
        grid->Curve().GetPerpFoot(load.at, t, offset);
        if (std::fabs(offset) <= kOnGridTol && t >= 0.0 && t <= 1.0) {
            add(grid->Joint1()->Index(), 1.0 - t);
            add(grid->Joint2()->Index(), t);
            return;
        }
    }
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int k = 0; k < floor.NumJointMain(); ++k) {
        const double d = floor.JointMainAt(k)->Point().DistanceTo(load.at);
        if (d < best) best = d, nearest = k;
    }
    if (nearest >= 0) {
        add(nearest, 1.0);
        return;
    }
    PointLoad on = load;
    on.joint = -1;
    carried.push_back(on);
}

std::unique_ptr<TakeDown> Build(std::uint64_t generation, const Params& params)
{
    auto td = std::make_unique<TakeDown>();
    td->generation = generation;
    td->params = params;
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    const int nF = goxProjectInfo::NumFloor();
    td->floors.resize(doc ? doc->standardStoreys.size() : 0);
    td->tops.resize(static_cast<size_t>(std::max(nF, 0)));

    // What each standard storey's floor puts on its members, read through
    // the host's model access, which answers for its current standard
    // storey: it is put back as the caller had it.
    const int cursor = goxProjectInfo::CurrentStdFlr();
    std::vector<bool> read(td->floors.size(), false);
    for (int i = 0; i < nF; ++i) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(i);
        if (!floor) continue;
        const int s = floor->StdFlrNo();
        if (s < 0 || static_cast<size_t>(s) >= read.size() || read[static_cast<size_t>(s)]) continue;
        read[static_cast<size_t>(s)] = true;
        if (ruvRedlyr(s + 1) != kRuvOk) continue;
        ReadFloorLoads(*floor, params, td->floors[static_cast<size_t>(s)]);
    }
    if (cursor >= 0) goxProjectInfo::ReadStdFlr(cursor + 1);

    // The self weights of every storey, worked out side by side: each reads
    // only its own storey.
    td->weights.resize(td->tops.size());
    {
        std::atomic<int> next{0};
        auto work = [&] {
            for (int i = next++; i < nF; i = next++) {
                if (const goxModelFloor* floor = goxProjectInfo::FloorAt(i))
                    td->weights[static_cast<size_t>(i)] = ComputeSelfWeights(*floor, params);
            }
        };
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(nF, 1));
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }

    // From the top storey down: each storey takes what the storey above
    // puts down, the walls' loads along the walls they stand on and the
    // rest at its joints.
    std::vector<PointLoad> arriving;
    std::vector<WallLoad> arrivingWalls;
    for (int i = nF - 1; i >= 0; --i) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(i);
        StoreyTop& top = td->tops[static_cast<size_t>(i)];
        const int s = floor ? floor->StdFlrNo() : -1;
        // A storey the take-down cannot read passes everything on.
        if (!floor || s < 0 || static_cast<size_t>(s) >= td->floors.size()) continue;
        const size_t nJ = static_cast<size_t>(floor->NumJointMain());
        const size_t nW = static_cast<size_t>(floor->NumWallSeg());
        top.dead.assign(nJ, 0.0);
        top.live.assign(nJ, 0.0);
        for (auto* v : {&top.wallDead1, &top.wallDead2, &top.wallLive1, &top.wallLive2}) v->assign(nW, 0.0);
        const goxFloorRelation* rel = i + 1 < nF ? goxProjectInfo::FloorRelationAt(i, i + 1) : nullptr;

        std::vector<PointLoad> ends;
        std::optional<WallCells> cells;  // made when a wall above needs a search
        for (const WallLoad& w : arrivingWalls) PlaceWallLoad(w, *floor, i, rel, cells, top, ends);
        std::vector<PointLoad> carried;
        for (const PointLoad& load : arriving) PlaceLoad(load, *floor, rel, top, carried);
        for (const PointLoad& load : ends) PlaceLoad(load, *floor, rel, top, carried);

        // What leaves the bottom of this storey: per joint, and along each
        // wall segment.
        const FloorLoads& fl = td->floors[static_cast<size_t>(s)];
        const SelfWeights& sw = td->weights[static_cast<size_t>(i)];
        std::vector<double> dead = top.dead, live = top.live;
        for (size_t j = 0; j < nJ && j < fl.jointDead.size(); ++j) {
            dead[j] += fl.jointDead[j] + sw.joint[j];
            live[j] += fl.jointLive[j];
        }
        arriving = std::move(carried);
        for (size_t j = 0; j < nJ; ++j) {
            if (dead[j] == 0.0 && live[j] == 0.0) continue;
            const gePoint2d at = floor->JointMainAt(static_cast<int>(j))->Point();
            arriving.push_back(PointLoad{at, static_cast<int>(j), dead[j], live[j]});
        }
        arrivingWalls.clear();
        for (size_t k = 0; k < nW && k < fl.wallDead1.size(); ++k) {
            const goxWallSeg* seg = floor->WallSegAt(static_cast<int>(k));
            if (!seg || !seg->Grid()) continue;
            const double half = sw.wall[k] / 2.0;
            WallLoad w{seg, i, fl.wallDead1[k] + half + top.wallDead1[k], fl.wallDead2[k] + half + top.wallDead2[k],
                       fl.wallLive1[k] + top.wallLive1[k], fl.wallLive2[k] + top.wallLive2[k]};
            if (w.dead1 != 0.0 || w.dead2 != 0.0 || w.live1 != 0.0 || w.live2 != 0.0) arrivingWalls.push_back(w);
        }
    }
    return td;
}

}  // namespace

Params ReadParams()
{
    Params p;
    p.concrete = Number(801, p.concrete);
    p.steel = Number(803, p.steel);
    p.masonry = Number(804, p.masonry);
    p.block = Number(805, p.block);
    p.structType = static_cast<int>(std::lround(Number(101, p.structType)));
    p.frameStoreys = static_cast<int>(std::lround(Number(1110, p.frameStoreys)));
    return p;
}

SelfWeights ComputeSelfWeights(const goxModelFloor& floor, const Params& p)
{
    SelfWeights out;
    out.wall.assign(static_cast<size_t>(floor.NumWallSeg()), 0.0);
    out.joint.assign(static_cast<size_t>(floor.NumJointMain()), 0.0);

    // A wall: thickness x its face less the openings in it x unit weight.
    // An opening that reaches past a joint is taken off where it lies: the
    // part beyond the joint from the segment beside.
    for (int k = 0; k < floor.NumWallSeg(); ++k) {
        const goxWallSeg* seg = floor.WallSegAt(k);
        if (!seg) continue;
        const double L = seg->Length();
        double face = L * (seg->HeightJT1() + seg->HeightJT2()) / 2.0;
        for (int endFlag : {1, 0}) {
            goxWallSeg* adjacent = nullptr;
            double reach = 0.0;
            if (floor.FindNeighbourHole(seg, endFlag, &adjacent, &reach) && adjacent) {
                face -= adjacent->HoleHeight() * std::clamp(reach, 0.0, L);
            }
        }
        if (seg->HasHole()) {
            const double width = seg->HoleWidth() + std::min(0.0, seg->SolidLengthBefore()) +
                                 std::min(0.0, seg->SolidLengthAfter());
            face -= seg->HoleHeight() * std::max(0.0, width);
        }
        const double gamma = UnitWeight(seg->Material(), p);
        out.wall[static_cast<size_t>(k)] = seg->Thickness() * std::max(0.0, face) * gamma / 1.0e9;
    }

    // A column: section x height x unit weight. A concrete column of a
    // masonry storey stands within its walls, whose volume already counts
    // masonry there: it adds its unit weight less the masonry's. In the
    // frame storeys of a bottom-frame building it counts in full.
    const bool frameStorey = p.structType == 10112 && floor.Index() < p.frameStoreys;
    for (int c = 0; c < floor.NumColSeg(); ++c) {
        const goxColSeg* col = floor.ColSegAt(c);
        if (!col) continue;
        double gamma = UnitWeight(col->Material(), p);
        if (col->Material() == 6 && !frameStorey) gamma = std::max(0.0, p.concrete - p.masonry);
        AddAt(out.joint, JointIndex(col->Joint()), col->Ac() * col->Height() * gamma / 1.0e9);
    }
    return out;
}

TopRecord EquivalentRecord(double total, double atEnd2, double L)
{
    TopRecord r;
    double* v = r.v;
    if (!(L > 0.0)) {
        v[0] = 4.0, v[1] = total;
        return r;
    }
    const double toEnd = total != 0.0 ? std::clamp(atEnd2 / total, 0.0, 1.0) : 0.5;
    if (std::fabs(toEnd - 0.5) <= 1.0e-9) {
        v[0] = 1.0, v[1] = total / L;
        return r;
    }
    // Uniform from the heavier end over the length that puts the resultant
    // where the loads' is; a point load there when that is below 1 mm.
    const double length = 2.0 * L * std::min(toEnd, 1.0 - toEnd);
    if (length * 1000.0 >= 1.0) {
        v[0] = toEnd > 0.5 ? 3.0 : 2.0, v[1] = total / length, v[2] = length * 1000.0;
    } else {
        v[0] = 4.0, v[1] = total, v[2] = L * toEnd * 1000.0;
    }
    return r;
}

const TakeDown* Current()
{
    static std::unique_ptr<TakeDown> cache;
    if (!goxProjectInfo::IsProjectLoaded() || !GoxData::CurrentModel()) {
        cache.reset();
        return nullptr;
    }
    const std::uint64_t generation = GoxData::ModelGeneration();
    const Params params = ReadParams();
    if (!cache || cache->generation != generation || !(cache->params == params)) cache = Build(generation, params);
    return cache.get();
}

}  // namespace ruvtransload::detail
