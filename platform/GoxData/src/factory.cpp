// Building the host model objects from a checked model description: joints,
// grids, axes, members, and what a modeller derives from them (axes for
// grids that name none, the grids of each axis in order, continuous walls
// and beams, the joint and grid lookups).
#include "project.h"

#include <GoxGeo/xTol.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_map>

namespace GoxData::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double k2Pi = 2.0 * kPi;

// Angle of v in [0, 2 pi).
double Angle0(const geVector2d& v)
{
    // A zero vector gives 0 here, since atan2(0, 0) is 0. For other vectors the result lies
    // between -pi and pi, and the next two lines fold it.
    double a = std::atan2(v.y, v.x);
    if (a < 0.0) a += k2Pi;
    // Adding 2 pi to a tiny negative angle such as -1e-17 rounds to exactly 2 pi, which would
    // break the half-open range; this brings it back to 0.
    if (a >= k2Pi) a -= k2Pi;
    return a;
}

// a - ref brought into [0, 2 pi).
double RelAngle(double a, double ref)
{
    // fmod keeps the sign of a - ref, so a negative rest is lifted by one turn: a = 0.1 and ref =
    // 0.3 give -0.2, then about 6.083.
    double r = std::fmod(a - ref, k2Pi);
    if (r < 0.0) r += k2Pi;
    // A start that falls short of ref by rounding alone would come out as almost a full turn and
    // sort last instead of first; it is snapped to 0.
    if (r >= k2Pi - 1.0e-12) r = 0.0;
    return r;
}

// What the axis assignment needs to know of an axis while it is built.
struct AxisGeom {
    bool arc = false;
    // Set for axes read from the model description. A given arc axis keeps its start and sweep,
    // while a derived one has them worked out once its grids are known.
    bool given = false;
    // straight
    gePoint2d origin;
    // Must be of unit length: distances across the axis and positions along it are plain cross and
    // dot products with u.
    geVector2d u{1.0, 0.0};
    // Extent along u measured from origin. It starts at [0, 0] for a derived axis and is only ever
    // widened, so tmin <= 0 <= tmax holds.
    double tmin = 0.0, tmax = 0.0;
    // arc (always counter-clockwise from angle a0 over sweep)
    gePoint2d centre;
    double radius = 0.0;
    double a0 = 0.0;
    double sweep = 0.0;
    // Indices into the storey's grids, first in order of assignment and later rewritten in order
    // along the axis.
    std::vector<int> grids;
};

// The curve of a grid while the layout is made (before any storey exists).
struct GridCurve {
    bool arc = false;
    // Both pointers are set for either kind of grid, but only the one that the arc flag selects
    // leads to a curve that has been filled in.
    const geLine2d* line = nullptr;
    const geArc2d* arcCurve = nullptr;
    bool IsArc() const { return arc; }
    gePoint2d Point1() const { return arc ? arcCurve->Point1() : line->Point1(); }
    gePoint2d Point2() const { return arc ? arcCurve->Point2() : line->Point2(); }
    const geArc2d& AsArc() const { return *arcCurve; }
};

// Treats the axis as an endless line, so a point far beyond its ends can still be at distance 0.
double PerpDistance(const AxisGeom& a, const gePoint2d& p)
{
    const geVector2d d = p - a.origin;
    return std::fabs(a.u.Cross(d));
}

// Compares only the carrier line or circle, not the extent: two collinear grids with a wide gap
// between them share an axis, and so do two arcs on opposite sides of one circle.
bool GridFits(const AxisGeom& a, const GridCurve& g)
{
    if (a.arc != g.IsArc()) return false;
    if (!a.arc) return PerpDistance(a, g.Point1()) < kPlanTol && PerpDistance(a, g.Point2()) < kPlanTol;
    const geArc2d& arc = g.AsArc();
    return arc.Center().DistanceTo(a.centre) < kPlanTol && std::fabs(arc.Radius() - a.radius) < kPlanTol;
}

// Counter-clockwise start angle and sweep of an arc grid.
void ArcSpan(const GridCurve& g, double& start, double& sweep)
{
    const geArc2d& arc = g.AsArc();
    sweep = arc.SweepAngle();
    // Walking a clockwise arc backwards is walking it counter-clockwise, so its end point becomes
    // the start. An arc running clockwise from 90 to 0 degrees starts at 0.
    const gePoint2d s = arc.IsClockwise() ? arc.Point2() : arc.Point1();
    start = Angle0(s - arc.Center());
}

// Position of a grid along its axis (the sort key) and whether it runs
// against the axis.
double GridKey(const AxisGeom& a, const GridCurve& g)
{
    // The middle of the grid serves as key, so its own direction does not matter: ends at 3000 and
    // 0 give 1500 either way round.
    if (!a.arc) {
        const double t1 = (g.Point1() - a.origin).Dot(a.u);
        const double t2 = (g.Point2() - a.origin).Dot(a.u);
        return 0.5 * (t1 + t2);
    }
    double start = 0.0, sweep = 0.0;
    ArcSpan(g, start, sweep);
    // Depends on a.a0, so for a derived arc axis the key is meaningful only after MakeLayout has
    // settled the final start angle.
    return RelAngle(start, a.a0) + 0.5 * sweep;
}

// Arc axes run counter-clockwise, which makes every clockwise arc grid a reversed one; for
// straight grids the sign of the projection on u decides.
bool GridReversed(const AxisGeom& a, const GridCurve& g)
{
    if (!a.arc) return (g.Point2() - g.Point1()).Dot(a.u) < 0.0;
    return g.AsArc().IsClockwise();
}

// Finds the first axis (lowest index) that a grid fits without trying every
// axis. A straight grid fits an axis when both its ends lie within the
// tolerance of the axis line, so the line's direction differs from the
// grid's by at most asin(2 tol / length), and its distance from the grid's
// first point is within the tolerance. Straight axes are filed by the angle
// of their normal (bins of width `m_bin` over [0, pi)) and, within a bin, by
// their distance from the plan's centre measured along their own normal;
// with every distance measured from a centre at most m_radius away, the
// normal of the bin and that of an axis in it give distances that differ by
// at most m_radius * m_bin / 2. The search takes every axis within those
// bounds (a few more, for rounding) and tests each. Arc axes are found by
// their centre.
class AxisFinder {
public:
    // Sizes the bins and cells from the bounding box of the joints. Grid ends are joints, so every
    // point that Find measures from lies within m_radius of m_centre, which the error bound relies
    // on. With no joints the box is a point and the radius is just the slack.
    explicit AxisFinder(const std::vector<gePoint2d>& joints)
    {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
        for (size_t i = 0; i < joints.size(); ++i) {
            const gePoint2d& p = joints[i];
            if (i == 0 || p.x < x0) x0 = p.x;
            if (i == 0 || p.x > x1) x1 = p.x;
            if (i == 0 || p.y < y0) y0 = p.y;
            if (i == 0 || p.y > y1) y1 = p.y;
        }
        m_centre = gePoint2d(0.5 * (x0 + x1), 0.5 * (y0 + y1));
        m_radius = 0.5 * std::hypot(x1 - x0, y1 - y0) + 2.0 * kPlanTol;
        // The bin width shrinks as the plan grows, to hold m_radius * m_bin / 2 near 50 for radii
        // from 1e5 to 1e7. Radius 50000 asks for 0.002, is clamped to 0.001 and gives 3142 bins;
        // radius 200000 asks for 0.0005 and gives 6284.
        m_bins = static_cast<int>(std::ceil(kPi / std::clamp(100.0 / m_radius, 1.0e-5, 1.0e-3)));
        // Recomputed from the rounded-up count so that a whole number of bins covers [0, pi)
        // exactly; the wrap-around in Find needs this.
        m_bin = kPi / m_bins;
        // The three terms are the shift from using the bin's normal in place of the axis's own,
        // the fitting tolerance, and slack for rounding. Too small a window would make Find miss
        // axes, while a larger one only costs extra tests.
        m_window = m_radius * (0.5 * m_bin) * (1.0 + 1.0e-6) + kPlanTol * (1.0 + 1.0e-6) + 1.0e-6 * (1.0 + m_radius);
        // With cells twice the window, the interval d - m_window to d + m_window touches about two
        // cells per bin.
        m_cell = 2.0 * m_window;
    }

    // The caller must pass k as the axis's index in the vector later given to Find, and must add
    // an axis before any grid is meant to find it.
    void Add(int k, const AxisGeom& a)
    {
        if (a.arc) {
            m_arcs[Key(CentreCell(a.centre.x), CentreCell(a.centre.y))].push_back(k);
            return;
        }
        const double phi = NormalAngle(a.u);
        int bin = static_cast<int>(std::floor(phi / m_bin));
        // For phi just under pi the quotient can round up to m_bins, which is no valid bin.
        bin = std::clamp(bin, 0, m_bins - 1);
        const geVector2d n(-std::sin(phi), std::cos(phi));
        const double d = n.Dot(a.origin - m_centre);
        m_lines[Key(bin, Cell(d))].push_back(k);
    }

    // The lowest-numbered axis of geo that g fits; -1 when none.
    int Find(const std::vector<AxisGeom>& geo, const GridCurve& g) const
    {
        int best = -1;
        auto test = [&](const std::vector<int>& ks) {
            for (int k : ks) {
                // Cells are visited in no useful order, so the lowest index has to be tracked.
                // Checking k < best first spares the geometric test for axes that could not win
                // anyway.
                if ((best < 0 || k < best) && GridFits(geo[static_cast<size_t>(k)], g)) best = k;
            }
        };
        if (g.IsArc()) {
            const gePoint2d c = g.AsArc().Center();
            const long long cx = CentreCell(c.x), cy = CentreCell(c.y);
            // Cells are kPlanTol wide and a fitting centre is less than kPlanTol away, so it lies
            // in the same cell or a direct neighbour.
            for (long long dx = -1; dx <= 1; ++dx) {
                for (long long dy = -1; dy <= 1; ++dy) {
                    auto it = m_arcs.find(Key(cx + dx, cy + dy));
                    if (it != m_arcs.end()) test(it->second);
                }
            }
            return best;
        }
        const gePoint2d p = g.Point1();
        geVector2d u = g.Point2() - p;
        const double len = u.Length();
        u.Normalize();
        const double phi = NormalAngle(u);
        // The length check keeps the argument of asin below 1. A grid no longer than twice the
        // tolerance can fit axes of any direction, so its spread is pi and all bins are searched.
        // With 2 tol / len = 0.001 the spread is about 0.00101, which covers three or four bins of
        // width 0.001.
        const double spread = len > 2.0 * kPlanTol ? std::asin(2.0 * kPlanTol / len) * 1.01 + 1.0e-9 : kPi;
        long long b0 = static_cast<long long>(std::floor((phi - spread) / m_bin));
        long long b1 = static_cast<long long>(std::floor((phi + spread) / m_bin));
        // A range of m_bins or more would wrap round and visit bins twice; one pass over all of
        // them is enough.
        if (b1 - b0 + 1 >= m_bins) {
            b0 = 0;
            b1 = m_bins - 1;
        }
        for (long long b = b0; b <= b1; ++b) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // 3142 bins, b = -1 gives -1, then 3141.
            const int bin = static_cast<int>(((b % m_bins) + m_bins) % m_bins);
            const double phiBin = (bin + 0.5) * m_bin;
            // The normal is built from the wrapped bin, not from b, because it turns round between
            // angle 0 and angle pi. A grid at angle 0 that looks into the last bin must measure
            // its distance with the sign that Add used for the axes filed there.
            const geVector2d n(-std::sin(phiBin), std::cos(phiBin));
            const double d = n.Dot(p - m_centre);
            for (long long c = Cell(d - m_window); c <= Cell(d + m_window); ++c) {
                auto it = m_lines.find(Key(bin, c));
                if (it != m_lines.end()) test(it->second);
            }
        }
        return best;
    }

private:
    // Angle in [0, pi) of the normal (-u.y, u.x) of a line along u, taken
    // the same for u and -u.
    static double NormalAngle(const geVector2d& u)
    {
        double a = std::atan2(u.y, u.x);
        // Opposite directions must land on one angle: (0, -1) gives -pi/2 and is lifted to pi/2,
        // the value of (0, 1). The next line does the same for (-1, 0), whose pi becomes 0.
        if (a < 0.0) a += kPi;
        if (a >= kPi) a -= kPi;
        return a;
    }
    long long Cell(double d) const { return static_cast<long long>(std::floor(d / m_cell)); }
    static long long CentreCell(double v) { return static_cast<long long>(std::floor(v / kPlanTol)); }
    static unsigned long long Key(long long x, long long y)
    {
        // Different cells may share a key. That is harmless, since the key only selects candidates
        // and GridFits decides on each of them. Negative cell numbers wrap in the unsigned cast,
        // which is well defined.
        return (static_cast<unsigned long long>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<unsigned long long>(y);
    }

    gePoint2d m_centre;
    double m_radius = 0.0, m_bin = 1.0e-3, m_window = 0.0, m_cell = 1.0;
    int m_bins = 1;
    std::unordered_map<unsigned long long, std::vector<int>> m_lines;
    std::unordered_map<unsigned long long, std::vector<int>> m_arcs;
};

// Lists by item from (item, entry) pairs given in entry order.
IndexLists MakeLists(size_t items, const std::vector<std::pair<int, int>>& pairs)
{
    IndexLists l;
    // A counting sort. Counts go one slot late, so the running sum turns start[k] into the first
    // position of item k and start[k + 1] into its end. Pairs (0,5), (2,7), (0,9) with 3 items
    // give start 0, 2, 2, 3 and items 5, 9, 7.
    l.start.assign(items + 1, 0);
    for (const auto& [item, entry] : pairs) ++l.start[static_cast<size_t>(item) + 1];
    for (size_t i = 0; i < items; ++i) l.start[i + 1] += l.start[i];
    l.items.resize(pairs.size());
    // A moving write position for each item, kept apart from start, which has to stay intact.
    // Filling in pair order keeps the entries of an item in the order they were given.
    std::vector<int> at(l.start.begin(), l.start.end() - 1);
    for (const auto& [item, entry] : pairs) l.items[static_cast<size_t>(at[static_cast<size_t>(item)]++)] = entry;
    return l;
}

}  // namespace

// Replaces the whole array, so it has to run with the final size before the address of any element
// is handed out. A size of 0 leaves a null pointer and a count of 0.
template <class List>
void FloorFactory::Allocate(List& list, size_t n)
{
    using T = std::remove_reference_t<decltype(*list.items.get())>;
    list.items.reset(n ? new T[n] : nullptr);
    list.count = static_cast<int>(n);
}

// Position of a joint in the joint sequence of a run, or -1 when an index is out of range or the
// joint does not touch the run. It looks only at the grids meeting at the joint, so the cost does
// not grow with the run.
int StoreyLayout::JointPosInRun(bool wall, int run, int joint) const
{
    const std::vector<Run>& runs = wall ? cntWalls : cntBeams;
    const std::vector<int>& gridRun = wall ? gridCntWall : gridCntBeam;
    const std::vector<int>& gridPos = wall ? gridCntWallPos : gridCntBeamPos;
    if (run < 0 || run >= static_cast<int>(runs.size()) || joint < 0 || joint + 1 >= static_cast<int>(gridsAtJoint.start.size())) return -1;
    const Run& r = runs[static_cast<size_t>(run)];
    int best = -1;
    // The joint is an end of one of the run's grids.
    for (const int* g = gridsAtJoint.begin(joint); g != gridsAtJoint.end(joint); ++g) {
        if (gridRun[static_cast<size_t>(*g)] != run) continue;
        const int pos = gridPos[static_cast<size_t>(*g)];
        // A run has one joint more than it has grids, and the grid at pos lies between joints[pos]
        // and joints[pos + 1]. In a run over joints 4, 7, 9, joint 7 gives 1 from either grid.
        const int at = r.joints[static_cast<size_t>(pos)] == joint ? pos : pos + 1;
        // In a closed run the first joint is also the last: joints 4, 7, 4 offer 0 and 2 for joint
        // 4, and the smaller one is returned.
        if (best < 0 || at < best) best = at;
    }
    return best;
}

std::vector<std::unique_ptr<goxColSect>> FloorFactory::MakeSections(const ModelDocument& doc)
{
    std::vector<std::unique_ptr<goxColSect>> out;
    out.reserve(doc.columnSections.size());
    for (size_t k = 0; k < doc.columnSections.size(); ++k) {
        // The order of the document is kept, since columns name their section by its position in
        // this list.
        const auto& s = doc.columnSections[k];
        const geShape shape = s.shape == 1 ? geShape::Circle(s.b) : geShape::Rect(s.b, s.h);
        out.push_back(std::make_unique<goxColSect>(static_cast<int>(k), shape));
    }
    return out;
}

// Works out everything about a standard storey that does not depend on its level or height, which
// is why storeys of one standard can share the result. Joint, grid and axis indices in sd are used
// unchecked and must be in range; a negative axis means that none is named.
std::shared_ptr<const StoreyLayout> FloorFactory::MakeLayout(const StandardStoreyData& sd)
{
    auto L = std::make_shared<StoreyLayout>();
    const size_t nGrids = sd.grids.size(), nJoints = sd.joints.size();

    // Grid curves.
    L->gridLines.resize(nGrids);
    L->gridArcs.resize(nGrids);
    std::vector<GridCurve> curves(nGrids);
    for (size_t i = 0; i < nGrids; ++i) {
        const GridData& gd = sd.grids[i];
        const gePoint2d p1 = sd.joints[static_cast<size_t>(gd.joint1)], p2 = sd.joints[static_cast<size_t>(gd.joint2)];
        if (gd.arc) {
            L->gridArcs[i].SetC2P(gd.centre, p1, p2, gd.clockwise ? 1 : 0);
        } else {
            L->gridLines[i].SetCoord(p1, p2);
        }
        // Keeps addresses of elements of the two curve vectors, and BuildFloor later does the same
        // for its grids. Neither vector may be resized from here on.
        curves[i] = GridCurve{gd.arc, &L->gridLines[i], &L->gridArcs[i]};
    }

    // Axes: those of the file first, then one for each line or circle that
    // grids naming no axis lie on, in the order of their first grid. A grid
    // naming no axis takes the first axis that it lies on.
    std::vector<AxisGeom> geo;
    AxisFinder finder(sd.joints);
    for (const AxisData& ad : sd.axes) {
        AxisGeom a;
        a.given = true;
        a.arc = ad.arc;
        if (!ad.arc) {
            a.origin = ad.from;
            a.u = (ad.to - ad.from);
            a.u.Normalize();
            a.tmin = 0.0;
            a.tmax = ad.from.DistanceTo(ad.to);
        } else {
            a.centre = ad.centre;
            // A clockwise axis has its ends swapped so that it is stored counter-clockwise: from
            // 90 to 0 degrees clockwise becomes start 0 with sweep pi/2.
            const gePoint2d s = ad.clockwise ? ad.to : ad.from;
            const gePoint2d e = ad.clockwise ? ad.from : ad.to;
            // The two ends may lie at slightly different distances from the centre; the mean
            // serves as radius.
            a.radius = 0.5 * (s.DistanceTo(a.centre) + e.DistanceTo(a.centre));
            a.a0 = Angle0(s - a.centre);
            a.sweep = RelAngle(Angle0(e - a.centre), a.a0);
            // Coinciding ends give a relative angle of 0, which is taken as a full circle rather
            // than an empty arc.
            if (a.sweep <= 0.0) a.sweep = k2Pi;
        }
        finder.Add(static_cast<int>(geo.size()), a);
        geo.push_back(a);
    }
    for (size_t i = 0; i < nGrids; ++i) {
        const GridCurve& g = curves[i];
        // A named axis is accepted without testing the fit. The index can be used directly because
        // the axes of the file occupy the front of geo in their own order.
        int ax = sd.grids[i].axis;
        if (ax < 0) ax = finder.Find(geo, g);
        if (ax < 0) {
            AxisGeom a;
            a.arc = g.IsArc();
            if (!a.arc) {
                a.origin = g.Point1();
                a.u = g.Point2() - g.Point1();
                a.u.Normalize();
                // Derived axes run towards +x (towards +y when vertical).
                if (a.u.x < -1.0e-9 || (std::fabs(a.u.x) <= 1.0e-9 && a.u.y < 0.0)) a.u.Reverse();
            } else {
                a.centre = g.AsArc().Center();
                a.radius = g.AsArc().Radius();
                double start = 0.0, sweep = 0.0;
                ArcSpan(g, start, sweep);
                // Only a provisional zero angle. The final start and sweep are set below, when all
                // grids of the circle are known.
                a.a0 = start;
            }
            ax = static_cast<int>(geo.size());
            // Registered at once, so that later grids on the same line or circle join this axis
            // instead of starting another.
            finder.Add(ax, a);
            geo.push_back(a);
        }
        geo[static_cast<size_t>(ax)].grids.push_back(static_cast<int>(i));
    }
    std::vector<char> reversed(nGrids, 0);
    L->axes.resize(geo.size());
    for (size_t k = 0; k < geo.size(); ++k) {
        AxisGeom& a = geo[k];
        const AxisData* ad = k < sd.axes.size() ? &sd.axes[k] : nullptr;
        if (!a.arc) {
            for (int gi : a.grids) {
                const GridCurve& g = curves[static_cast<size_t>(gi)];
                for (const gePoint2d& p : {g.Point1(), g.Point2()}) {
                    // A derived axis starts at its first grid's first point (t = 0).
                    const double t = (p - a.origin).Dot(a.u);
                    // Given axes are stretched too when a grid reaches past their ends. For a
                    // derived axis whose first grid runs from (5000, 0) to (0, 0), u is turned to
                    // +x, the origin stays at x = 5000 and tmin becomes -5000.
                    a.tmin = std::min(a.tmin, t);
                    a.tmax = std::max(a.tmax, t);
                }
            }
        } else if (!a.given && !a.grids.empty()) {
            // Start the derived arc axis after the widest stretch of the
            // circle that no grid covers.
            std::vector<std::pair<double, double>> spans;
            for (int gi : a.grids) {
                double start = 0.0, sweep = 0.0;
                ArcSpan(curves[static_cast<size_t>(gi)], start, sweep);
                const double s = RelAngle(start, a.a0);
                spans.emplace_back(s, s + sweep);
            }
            std::sort(spans.begin(), spans.end());
            // The sweep over the sorted spans keeps the farthest covered angle, so overlapping
            // spans open no false gap. In degrees, spans 0-30, 30-60 and 200-260 have gaps 0 and
            // 140, and 100 across the wrap; the axis starts at 200.
            double reach = spans.front().second, bestGap = -1.0, bestStart = spans.front().first;
            for (size_t i = 1; i < spans.size(); ++i) {
                const double gap = spans[i].first - reach;
                if (gap > bestGap) {
                    bestGap = gap;
                    bestStart = spans[i].first;
                }
                reach = std::max(reach, spans[i].second);
            }
            const double wrapGap = k2Pi + spans.front().first - reach;
            // On a tie the wrap gap wins. A circle closed by touching grids, where all gaps are 0,
            // therefore starts at its first span, and so does an axis with a single grid.
            if (wrapGap >= bestGap) bestStart = spans.front().first;
            // The sum can pass a full turn, so it is folded back into [0, 2 pi).
            a.a0 = RelAngle(a.a0 + bestStart, 0.0);
            double extent = 0.0;
            for (int gi : a.grids) {
                double start = 0.0, sweep = 0.0;
                ArcSpan(curves[static_cast<size_t>(gi)], start, sweep);
                // Measured again from the new start: in the example above, start 200 puts the
                // spans at 0-60, 160-190 and 190-220, so the extent is 220 degrees.
                extent = std::max(extent, RelAngle(start, a.a0) + sweep);
            }
            a.sweep = std::min(extent, k2Pi);
        }
        std::vector<std::pair<double, int>> keyed;
        keyed.reserve(a.grids.size());
        for (int gi : a.grids) keyed.emplace_back(GridKey(a, curves[static_cast<size_t>(gi)]), gi);
        // Must follow the choice of a0 above, on which the arc keys depend. Grids with equal keys
        // keep their index order, so the result is repeatable.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < keyed.size(); ++i) a.grids[i] = keyed[i].second;

        StoreyLayout::Axis& axis = L->axes[k];
        // Axes beyond those of the file are derived ones and get an empty name.
        axis.name = ad ? CString(ad->name) : CString();
        axis.arc = a.arc;
        if (!a.arc) {
            axis.line.SetCoord(a.origin + a.u * a.tmin, a.origin + a.u * a.tmax);
        } else {
            const gePoint2d s = a.centre + geVector2d::Polar(xAngle(a.a0), a.radius);
            const gePoint2d e = a.centre + geVector2d::Polar(xAngle(a.a0 + a.sweep), a.radius);
            axis.arcCurve.SetC2P(a.centre, s, e, 0);
        }
        axis.grids = a.grids;
        // Remembered per grid, because the runs below need the joints in axis order while a grid
        // keeps its own joint order.
        for (int gi : a.grids) reversed[static_cast<size_t>(gi)] = GridReversed(a, curves[static_cast<size_t>(gi)]) ? 1 : 0;
    }

    // Members on grids and joints, by ID.
    L->wallOnGrid.assign(nGrids, -1);
    L->beamOnGrid.assign(nGrids, -1);
    L->colAtJoint.assign(nJoints, -1);
    std::vector<std::pair<int, int>> gridPairs, wallPairs, beamPairs;
    gridPairs.reserve(2 * nGrids);
    for (size_t i = 0; i < nGrids; ++i) {
        gridPairs.emplace_back(sd.grids[i].joint1, static_cast<int>(i));
        gridPairs.emplace_back(sd.grids[i].joint2, static_cast<int>(i));
    }
    wallPairs.reserve(2 * sd.walls.size());
    L->wallById.reserve(sd.walls.size());
    for (size_t i = 0; i < sd.walls.size(); ++i) {
        const GridData& g = sd.grids[static_cast<size_t>(sd.walls[i].grid)];
        // One slot per grid, with -1 for no wall; the run building below and the members of each
        // run read walls through it.
        L->wallOnGrid[static_cast<size_t>(sd.walls[i].grid)] = static_cast<int>(i);
        wallPairs.emplace_back(g.joint1, static_cast<int>(i));
        wallPairs.emplace_back(g.joint2, static_cast<int>(i));
        L->wallById.emplace(sd.walls[i].id, static_cast<int>(i));
    }
    beamPairs.reserve(2 * sd.beams.size());
    L->beamById.reserve(sd.beams.size());
    for (size_t i = 0; i < sd.beams.size(); ++i) {
        const GridData& g = sd.grids[static_cast<size_t>(sd.beams[i].grid)];
        L->beamOnGrid[static_cast<size_t>(sd.beams[i].grid)] = static_cast<int>(i);
        beamPairs.emplace_back(g.joint1, static_cast<int>(i));
        beamPairs.emplace_back(g.joint2, static_cast<int>(i));
        L->beamById.emplace(sd.beams[i].id, static_cast<int>(i));
    }
    L->colById.reserve(sd.columns.size());
    for (size_t i = 0; i < sd.columns.size(); ++i) {
        L->colAtJoint[static_cast<size_t>(sd.columns[i].joint)] = static_cast<int>(i);
        L->colById.emplace(sd.columns[i].id, static_cast<int>(i));
    }
    // The pairs were collected by rising index, so each joint lists its grids, walls and beams in
    // that order too.
    L->gridsAtJoint = MakeLists(nJoints, gridPairs);
    L->wallsAtJoint = MakeLists(nJoints, wallPairs);
    L->beamsAtJoint = MakeLists(nJoints, beamPairs);

    // Continuous walls and beams, axis by axis along each axis.
    L->gridCntWall.assign(nGrids, -1);
    L->gridCntWallPos.assign(nGrids, -1);
    L->gridCntBeam.assign(nGrids, -1);
    L->gridCntBeamPos.assign(nGrids, -1);
    // A grid as met when walking along the axis: from and to are its joints in axis direction,
    // already swapped when rev is set.
    struct Step {
        int g;
        bool rev;
        int from;
        int to;
    };
    // Closes a run and stores it, then clears it for reuse; an empty run is ignored, so callers
    // need not check. A grid gets its run number from the current size of runs, so that must be
    // read before the push.
    auto flush = [&](bool wall, int axis, std::vector<Step>& run) {
        if (run.empty()) return;
        std::vector<StoreyLayout::Run>& runs = wall ? L->cntWalls : L->cntBeams;
        std::vector<int>& gridRun = wall ? L->gridCntWall : L->gridCntBeam;
        std::vector<int>& gridPos = wall ? L->gridCntWallPos : L->gridCntBeamPos;
        const std::vector<int>& on = wall ? L->wallOnGrid : L->beamOnGrid;
        StoreyLayout::Run r;
        r.axis = axis;
        r.joints.push_back(run.front().from);
        for (const Step& s : run) {
            gridRun[static_cast<size_t>(s.g)] = static_cast<int>(runs.size());
            gridPos[static_cast<size_t>(s.g)] = static_cast<int>(r.grids.size());
            r.grids.push_back(s.g);
            // The entry is -1 for a grid that a wall run merely passes over. Such a grid still
            // belongs to the run and takes up a position in it.
            r.members.push_back(on[static_cast<size_t>(s.g)]);
            r.reversed.push_back(s.rev ? 1 : 0);
            r.joints.push_back(s.to);
        }
        runs.push_back(std::move(r));
        run.clear();
    };
    for (size_t k = 0; k < L->axes.size(); ++k) {
        const int axis = static_cast<int>(k);
        std::vector<std::vector<Step>> chains;
        for (int gi : L->axes[k].grids) {
            const GridData& gd = sd.grids[static_cast<size_t>(gi)];
            const bool rev = reversed[static_cast<size_t>(gi)] != 0;
            const Step s{gi, rev, rev ? gd.joint2 : gd.joint1, rev ? gd.joint1 : gd.joint2};
            // Neighbours in axis order are linked only if they share a joint, compared by index
            // and not by distance. Steps 1-2, 2-5, 6-7 give two chains. A new chain receives its
            // first step right away, so back().back() is always valid.
            if (chains.empty() || chains.back().back().to != s.from) chains.emplace_back();
            chains.back().push_back(s);
        }
        for (const auto& chain : chains) {
            std::vector<Step> run, pending;
            bool concrete = false;
            for (const Step& s : chain) {
                const int w = L->wallOnGrid[static_cast<size_t>(s.g)];
                if (w < 0) {
                    // Grids without a wall wait here until another wall follows. Those before the
                    // first wall are dropped, as are those after the last one, so a wall run
                    // starts and ends on a wall.
                    if (!run.empty()) pending.push_back(s);
                    continue;
                }
                // Only the split between material 6 and the rest counts; walls of two different
                // other materials still join into one run.
                const bool isConcrete = sd.walls[static_cast<size_t>(w)].material == 6;
                if (!run.empty() && isConcrete == concrete) {
                    // The waiting grids become part of the run once a wall of the same kind
                    // follows: wall, empty, wall gives members a, -1, b. If the kind differs, the
                    // run is closed without them and a new one starts at this wall.
                    run.insert(run.end(), pending.begin(), pending.end());
                } else {
                    flush(true, axis, run);
                    concrete = isConcrete;
                }
                pending.clear();
                run.push_back(s);
            }
            flush(true, axis, run);
        }
        for (const auto& chain : chains) {
            std::vector<Step> run;
            for (const Step& s : chain) {
                if (L->beamOnGrid[static_cast<size_t>(s.g)] >= 0) {
                    run.push_back(s);
                } else {
                    // Unlike walls, beams do not reach across an empty grid, so the members of a
                    // beam run are never -1.
                    flush(false, axis, run);
                }
            }
            flush(false, axis, run);
        }
    }
    return L;
}

std::unique_ptr<goxModelFloor> FloorFactory::BuildFloor(const StandardStoreyData& sd,
                                                        const std::vector<std::unique_ptr<goxColSect>>& sects, int index,
                                                        int stdIndex, const std::wstring& name, double bottom,
                                                        double height)
{
    // Makes a layout for this floor alone; callers with several storeys of one standard should
    // pass a shared layout to the other overload.
    return BuildFloor(sd, MakeLayout(sd), sects, index, stdIndex, name, bottom, height);
}

// The layout must have been made from the same sd, since the indices of both are used together.
// Objects point at each other inside the floor's arrays, so the order is fixed: joints, grids,
// axes, members, then runs. Sections are borrowed, so sects must outlive the floor.
std::unique_ptr<goxModelFloor> FloorFactory::BuildFloor(const StandardStoreyData& sd, std::shared_ptr<const StoreyLayout> layout,
                                                        const std::vector<std::unique_ptr<goxColSect>>& sects, int index,
                                                        int stdIndex, const std::wstring& name, double bottom, double height)
{
    std::unique_ptr<goxModelFloor> f(new goxModelFloor());
    goxModelFloor* F = f.get();
    // Taken before the pointer is moved from. The layout object itself stays where it is, and the
    // floor's m_layout keeps it alive for the raw pointers into it that are set below.
    const StoreyLayout& L = *layout;
    F->m_layout = std::move(layout);
    F->m_index = index;
    F->m_stdFlr = stdIndex;
    F->m_name = CString(name);
    F->m_bottom = bottom;
    F->m_height = height;
    F->m_barGrade = goxRebarGrade(sd.grades.bar, 0, 0);
    F->m_hoopGrade = goxRebarGrade(sd.grades.hoop, 0, 0);
    F->m_wallHoriGrade = goxRebarGrade(sd.grades.wallHori, 0, 0);
    F->m_wallVertGrade = goxRebarGrade(sd.grades.wallVert, 0, 0);
    F->m_wallBarGrade = goxRebarGrade(sd.grades.wall, 0, 0);

    // Joints.
    Allocate(F->m_joints, sd.joints.size());
    for (size_t i = 0; i < sd.joints.size(); ++i) {
        goxJoint& j = F->m_joints.items[i];
        j.m_index = static_cast<int>(i);
        j.m_point = sd.joints[i];
        // Without a tower list every joint belongs to tower 1.
        j.m_tower = sd.jointTowers.empty() ? 1 : sd.jointTowers[i];
        j.m_floor = F;
    }

    // Grids.
    Allocate(F->m_grids, sd.grids.size());
    for (size_t i = 0; i < sd.grids.size(); ++i) {
        const GridData& gd = sd.grids[i];
        goxGrid& g = F->m_grids.items[i];
        g.m_index = static_cast<int>(i);
        g.m_joint1 = &F->m_joints.items[static_cast<size_t>(gd.joint1)];
        g.m_joint2 = &F->m_joints.items[static_cast<size_t>(gd.joint2)];
        g.m_floor = F;
        g.m_isArc = gd.arc;
        g.m_line = &L.gridLines[i];
        g.m_arc = &L.gridArcs[i];
    }

    // Axes.
    Allocate(F->m_axes, L.axes.size());
    for (size_t k = 0; k < L.axes.size(); ++k) {
        const StoreyLayout::Axis& la = L.axes[k];
        goxAxis& axis = F->m_axes.items[k];
        axis.m_index = static_cast<int>(k);
        axis.m_name = la.name;
        axis.m_arc = la.arc;
        axis.m_floor = F;
        axis.m_line = la.line;
        axis.m_arcCurve = la.arcCurve;
        axis.m_grids.reserve(la.grids.size());
        for (int gi : la.grids) {
            goxGrid* g = &F->m_grids.items[static_cast<size_t>(gi)];
            // MakeLayout puts each grid on exactly one axis, so every grid gets its axis here and
            // none is set twice.
            g->m_axis = &axis;
            axis.m_grids.push_back(g);
        }
    }

    // Members.
    Allocate(F->m_walls, sd.walls.size());
    for (size_t i = 0; i < sd.walls.size(); ++i) {
        const WallData& wd = sd.walls[i];
        goxWallSeg& w = F->m_walls.items[i];
        w.m_index = static_cast<int>(i);
        w.m_id = wd.id;
        w.m_grid = &F->m_grids.items[static_cast<size_t>(wd.grid)];
        w.m_floor = F;
        w.m_eccentricity = wd.eccentricity;
        // Relative to the storey, as the bottom level is not added: height 3000 with an offset of
        // -200 gives 2800.
        w.m_levelTop1 = height + wd.topOffset1;
        w.m_levelTop2 = height + wd.topOffset2;
        w.m_material = wd.material;
        w.m_concrete = goxConcreteGrade(wd.concrete);
        w.m_thickness = wd.thickness;
        // The flags keep a value that is absent apart from one given as 0, which value_or alone
        // would merge.
        w.m_hasMortar = wd.mortar.has_value();
        w.m_hasBlock = wd.block.has_value();
        w.m_mortar = wd.mortar.value_or(0.0);
        w.m_block = wd.block.value_or(0.0);
        if (wd.opening) {
            const OpeningData& o = *wd.opening;
            w.m_hasHole = true;
            w.m_hole = goxWallHoleDef(o.offset, o.width, o.height, o.sill, o.kind, CString(o.name));
        }
    }
    Allocate(F->m_beams, sd.beams.size());
    for (size_t i = 0; i < sd.beams.size(); ++i) {
        const BeamData& bd = sd.beams[i];
        goxBeamSeg& b = F->m_beams.items[i];
        b.m_index = static_cast<int>(i);
        b.m_id = bd.id;
        b.m_grid = &F->m_grids.items[static_cast<size_t>(bd.grid)];
        b.m_floor = F;
        b.m_eccentricity = bd.eccentricity;
        b.m_levelTop1 = height + bd.topOffset1;
        b.m_levelTop2 = height + bd.topOffset2;
        b.m_material = bd.material;
        b.m_concrete = goxConcreteGrade(bd.concrete);
        b.m_section = goxBeamSect(bd.b, bd.h);
        b.m_virtual = bd.isVirtual;
    }
    Allocate(F->m_cols, sd.columns.size());
    for (size_t i = 0; i < sd.columns.size(); ++i) {
        const ColumnData& cd = sd.columns[i];
        goxColSeg& c = F->m_cols.items[i];
        c.m_index = static_cast<int>(i);
        c.m_id = cd.id;
        c.m_joint = &F->m_joints.items[static_cast<size_t>(cd.joint)];
        c.m_floor = F;
        c.m_offset = geVector2d(cd.offsetX, cd.offsetY);
        c.m_rotation = xAngle(cd.rotation / xAngle::DEGREE).Value();
        c.m_height = height;
        c.m_section = sects[static_cast<size_t>(cd.section)].get();
        c.m_material = cd.material;
        c.m_concrete = goxConcreteGrade(cd.concrete);
        c.m_constructional = cd.constructional;
    }

    // Continuous walls and beams.
    Allocate(F->m_cntWalls, L.cntWalls.size());
    for (size_t k = 0; k < L.cntWalls.size(); ++k) {
        const StoreyLayout::Run& r = L.cntWalls[k];
        goxCntWall& cw = F->m_cntWalls.items[k];
        cw.m_index = static_cast<int>(k);
        cw.m_floor = F;
        cw.m_axis = &F->m_axes.items[static_cast<size_t>(r.axis)];
        cw.m_layout = &L;
        for (size_t i = 0; i < r.members.size(); ++i) {
            // A grid that the run passes over has no wall to link. Positions still count it, so in
            // a run a, -1, b the wall b gets position 2.
            if (r.members[i] < 0) continue;
            goxWallSeg& w = F->m_walls.items[static_cast<size_t>(r.members[i])];
            w.m_cntWall = &cw;
            w.m_cntWallPos = static_cast<int>(i);
        }
    }
    Allocate(F->m_cntBeams, L.cntBeams.size());
    for (size_t k = 0; k < L.cntBeams.size(); ++k) {
        const StoreyLayout::Run& r = L.cntBeams[k];
        goxCntBeam& cb = F->m_cntBeams.items[k];
        cb.m_index = static_cast<int>(k);
        cb.m_floor = F;
        cb.m_axis = &F->m_axes.items[static_cast<size_t>(r.axis)];
        cb.m_layout = &L;
        for (size_t i = 0; i < r.members.size(); ++i) {
            // Used without a check for -1, relying on MakeLayout to end beam runs at grids without
            // a beam.
            goxBeamSeg& b = F->m_beams.items[static_cast<size_t>(r.members[i])];
            b.m_cntBeam = &cb;
            b.m_cntBeamPos = static_cast<int>(i);
        }
    }
    return f;
}

std::unique_ptr<Project> FloorFactory::BuildProject(ModelDocument doc, const std::filesystem::path& folder,
                                                    const std::filesystem::path& file)
{
    auto p = std::make_unique<Project>();
    p->folder = folder;
    p->file = file;
    // Has to come before the floors, whose columns keep plain pointers to these sections; the
    // project owns both.
    p->colSects = MakeSections(doc);
    // Each standard storey's layout is made once, for its first storey, and
    // shared by the others.
    std::vector<std::shared_ptr<const StoreyLayout>> layouts(doc.standardStoreys.size());
    for (size_t i = 0; i < doc.storeys.size(); ++i) {
        const StoreyData& s = doc.storeys[i];
        // A storey without a bottom level is placed at 0, in the floor and in its record alike.
        const double bottom = s.bottom.value_or(0.0);
        const StandardStoreyData& sd = doc.standardStoreys[static_cast<size_t>(s.standard)];
        auto& layout = layouts[static_cast<size_t>(s.standard)];
        if (!layout) layout = MakeLayout(sd);
        p->floors.push_back(BuildFloor(sd, layout, p->colSects, static_cast<int>(i), s.standard, s.name, bottom, s.height));
        p->recordset.m_records.emplace_back(static_cast<int>(i), s.standard, bottom, s.height, CString(s.name));
    }
    // Moved last, because the loop above reads the storeys and standard storeys by reference out
    // of doc.
    p->doc = std::move(doc);
    return p;
}

// Pairs joints of two floors that lie above each other, one to one: m_up and m_down always mirror
// each other, and -1 marks a joint without a partner. The relation stores both floor pointers
// without owning them.
std::unique_ptr<goxFloorRelation> FloorFactory::MakeRelation(goxModelFloor* lower, goxModelFloor* upper)
{
    auto r = std::make_unique<goxFloorRelation>();
    r->m_lower = lower;
    r->m_upper = upper;
    r->m_up.assign(static_cast<size_t>(lower->NumJointMain()), -1);
    r->m_down.assign(static_cast<size_t>(upper->NumJointMain()), -1);
    // Bucket the upper joints by 1 mm cells and look in the 3 x 3 cells
    // around each lower joint.
    auto cell = [](double v) { return static_cast<long long>(std::floor(v / kPlanTol)); };
    auto key = [](long long x, long long y) { return (static_cast<unsigned long long>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<unsigned long long>(y); };
    std::unordered_multimap<unsigned long long, int> buckets;
    for (int j = 0; j < upper->NumJointMain(); ++j) {
        const gePoint2d& p = upper->JointMainAt(j)->Point();
        buckets.emplace(key(cell(p.x), cell(p.y)), j);
    }
    for (int i = 0; i < lower->NumJointMain(); ++i) {
        const gePoint2d& p = lower->JointMainAt(i)->Point();
        int best = -1;
        // Starting at the tolerance with a strict comparison means that a joint exactly kPlanTol
        // away does not match.
        double bestD = kPlanTol;
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto range = buckets.equal_range(key(cell(p.x) + dx, cell(p.y) + dy));
                for (auto it = range.first; it != range.second; ++it) {
                    const double d = upper->JointMainAt(it->second)->Point().DistanceTo(p);
                    // Equal distances go to the lower index, so the result does not depend on the
                    // order in which the hash map returns its entries. The test on best keeps this
                    // rule from accepting a joint at exactly the starting distance.
                    if (d < bestD || (d == bestD && best >= 0 && it->second < best)) {
                        bestD = d;
                        best = it->second;
                    }
                }
            }
        }
        // The first lower joint to claim an upper joint keeps it. A later one with the same
        // nearest joint stays unmatched and does not fall back to its second nearest.
        if (best >= 0 && r->m_down[static_cast<size_t>(best)] < 0) {
            r->m_up[static_cast<size_t>(i)] = best;
            r->m_down[static_cast<size_t>(best)] = i;
        }
    }
    return r;
}

}  // namespace GoxData::detail
