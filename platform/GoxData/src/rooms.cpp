// Rooms: their outlines with arcs followed, and the split of a room's slab
// to its edges by the 45-degree rule.
#include <GoxData/standin.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GoxData {

namespace {

struct P {
    double x = 0.0, y = 0.0;
};

P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double Len(P a) { return std::hypot(a.x, a.y); }

using Poly = std::vector<P>;

double SignedArea(const Poly& poly)
{
    double a = 0.0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += Cross(poly[i], poly[(i + 1) % n]);
    return 0.5 * a;
}

// The part of a polygon where n . x <= c (Sutherland-Hodgman against one
// half-plane; the polygon is convex wherever this is used).
Poly Clip(const Poly& poly, P n, double c)
{
    Poly out;
    const size_t m = poly.size();
    for (size_t i = 0; i < m; ++i) {
        const P a = poly[i], b = poly[(i + 1) % m];
        const double da = Dot(n, a) - c, db = Dot(n, b) - c;
        if (da <= 0.0) out.push_back(a);
        if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
            const double t = da / (da - db);
            out.push_back(a + t * (b - a));
        }
    }
    return out;
}

struct Edge {
    P a, b;
    int tag = 0;  // position in RoomData::edges
};

double SegmentDistance(P p, const Edge& e)
{
    const P d = e.b - e.a;
    const double l2 = Dot(d, d);
    double t = l2 > 0.0 ? Dot(p - e.a, d) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return Len(p - (e.a + t * d));
}

double LineDistance(P p, const Edge& e)
{
    const P d = e.b - e.a;
    const double l = Len(d);
    return l > 0.0 ? std::fabs(Cross(d, p - e.a)) / l : Len(p - e.a);
}

bool Inside(P p, const std::vector<Edge>& edges)
{
    bool in = false;
    for (const Edge& e : edges) {
        if ((e.a.y > p.y) != (e.b.y > p.y)) {
            const double x = e.a.x + (p.y - e.a.y) / (e.b.y - e.a.y) * (e.b.x - e.a.x);
            if (p.x < x) in = !in;
        }
    }
    return in;
}

constexpr double kParallel = 1.0e-7;  // sine of the angle under which two edges count as one line

// Convex room, edges counter-clockwise: the region nearest to an edge's line
// lies on the inner side of the bisectors with every other line; the edges
// of one straight line share its region, cut square to the line at the
// joints between them.
void SplitConvex(const std::vector<Edge>& edges, std::vector<double>& areas)
{
    const size_t n = edges.size();
    // Start at a true corner so that no straight line wraps round the start.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const Edge& prev = edges[(i + n - 1) % n];
        const P u0 = (1.0 / Len(prev.b - prev.a)) * (prev.b - prev.a);
        const P u1 = (1.0 / Len(edges[i].b - edges[i].a)) * (edges[i].b - edges[i].a);
        if (Cross(u0, u1) > kParallel) {
            start = i;
            break;
        }
    }
    struct Line {
        P a, u, nrm;  // a point, the direction, the inward normal
        std::vector<size_t> parts;
    };
    std::vector<Line> lines;
    for (size_t k = 0; k < n; ++k) {
        const Edge& e = edges[(start + k) % n];
        const P u = (1.0 / Len(e.b - e.a)) * (e.b - e.a);
        if (!lines.empty() && Cross(lines.back().u, u) <= kParallel && Dot(lines.back().u, u) > 0.0) {
            lines.back().parts.push_back((start + k) % n);
            continue;
        }
        lines.push_back(Line{e.a, u, P{-u.y, u.x}, {(start + k) % n}});
    }
    Poly room;
    for (const Edge& e : edges) room.push_back(e.a);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& li = lines[i];
        Poly region = room;
        // d_k(x) = nrm_k . (x - a_k), the distance inside from line k.
        for (size_t j = 0; j < lines.size() && region.size() >= 3; ++j) {
            if (j == i) continue;
            const Line& lj = lines[j];
            region = Clip(region, li.nrm - lj.nrm, Dot(li.nrm, li.a) - Dot(lj.nrm, lj.a));
        }
        if (region.size() < 3) continue;
        for (size_t k = 0; k < li.parts.size(); ++k) {
            const Edge& e = edges[li.parts[k]];
            Poly part = region;
            // Along the line: s(x) = u . x; the part lies between its edge's ends.
            if (k > 0) part = Clip(part, -1.0 * li.u, -Dot(li.u, e.a));
            if (k + 1 < li.parts.size() && part.size() >= 3) part = Clip(part, li.u, Dot(li.u, e.b));
            if (part.size() >= 3) areas[static_cast<size_t>(e.tag)] += std::fabs(SignedArea(part));
        }
    }
}

// Any room: sample points on a fine grid, each given to the nearest edge,
// the shares scaled to the room's area.
void SplitBySamples(const std::vector<Edge>& edges, double area, std::vector<double>& areas)
{
    double x0 = edges[0].a.x, x1 = x0, y0 = edges[0].a.y, y1 = y0;
    for (const Edge& e : edges) {
        x0 = std::min(x0, e.a.x), x1 = std::max(x1, e.a.x);
        y0 = std::min(y0, e.a.y), y1 = std::max(y1, e.a.y);
    }
    const double h = std::max(x1 - x0, y1 - y0) / 400.0;
    if (!(h > 0.0)) return;
    std::vector<double> got(areas.size(), 0.0);
    double total = 0.0;
    for (double y = y0 + 0.5 * h; y < y1; y += h) {
        for (double x = x0 + 0.5 * h; x < x1; x += h) {
            const P p{x, y};
            if (!Inside(p, edges)) continue;
            // Nearest edge; a point nearest to a re-entrant corner goes to the
            // nearer of the corner's two edge lines, so the corner's sector is
            // halved as a 45-degree line halves it.
            size_t best = 0;
            double bestD = SegmentDistance(p, edges[0]), bestL = LineDistance(p, edges[0]);
            for (size_t k = 1; k < edges.size(); ++k) {
                const double d = SegmentDistance(p, edges[k]);
                if (d < bestD - 1.0e-9 * h) {
                    bestD = d, bestL = LineDistance(p, edges[k]), best = k;
                } else if (d <= bestD + 1.0e-9 * h) {
                    const double l = LineDistance(p, edges[k]);
                    if (l < bestL) bestD = std::min(bestD, d), bestL = l, best = k;
                }
            }
            got[static_cast<size_t>(edges[best].tag)] += 1.0;
            total += 1.0;
        }
    }
    if (total <= 0.0) return;
    for (size_t k = 0; k < areas.size(); ++k) areas[k] += got[k] / total * area;
}

}  // namespace

RoomOutlinePoints RoomOutline(const StandardStoreyData& s, const RoomData& room, double maxArcStep)
{
    RoomOutlinePoints out;
    const size_t n = std::min(room.edges.size(), room.outline.size());
    if (!(maxArcStep > 1.0e-3)) maxArcStep = 1.0e-3;
    for (size_t k = 0; k < n; ++k) {
        const gePoint2d start = room.outline[k];
        out.points.push_back(start);
        out.edge.push_back(static_cast<int>(k));
        const int gi = room.edges[k];
        if (gi < 0 || static_cast<size_t>(gi) >= s.grids.size()) continue;
        const GridData& g = s.grids[static_cast<size_t>(gi)];
        if (!g.arc || g.joint1 < 0 || g.joint2 < 0 || static_cast<size_t>(std::max(g.joint1, g.joint2)) >= s.joints.size()) continue;
        const gePoint2d p1 = s.joints[static_cast<size_t>(g.joint1)];
        const gePoint2d p2 = s.joints[static_cast<size_t>(g.joint2)];
        const double cx = g.centre.x, cy = g.centre.y;
        const double r = std::hypot(p1.x - cx, p1.y - cy);
        const double a1 = std::atan2(p1.y - cy, p1.x - cx), a2 = std::atan2(p2.y - cy, p2.x - cx);
        const double twoPi = 2.0 * std::numbers::pi;
        double sweep = g.clockwise ? -std::fmod(a1 - a2 + 2.0 * twoPi, twoPi) : std::fmod(a2 - a1 + 2.0 * twoPi, twoPi);
        double from = a1;
        // The room may pass the grid from its second joint to its first.
        if (std::hypot(start.x - p1.x, start.y - p1.y) > std::hypot(start.x - p2.x, start.y - p2.y)) {
            from = a2;
            sweep = -sweep;
        }
        const int steps = static_cast<int>(std::min(1000.0, std::ceil(std::fabs(sweep) / maxArcStep)));
        for (int i = 1; i < steps; ++i) {
            const double a = from + sweep * i / steps;
            out.points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
            out.edge.push_back(static_cast<int>(k));
        }
    }
    return out;
}

std::vector<double> RoomEdgeAreas(const StandardStoreyData& s, const RoomData& room)
{
    std::vector<double> areas(room.edges.size(), 0.0);
    const RoomOutlinePoints outline = RoomOutline(s, room);
    std::vector<Edge> edges;
    const size_t n = outline.points.size();
    for (size_t k = 0; k < n; ++k) {
        const gePoint2d a = outline.points[k], b = outline.points[(k + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) < 1.0e-6) continue;
        edges.push_back(Edge{P{a.x, a.y}, P{b.x, b.y}, outline.edge[k]});
    }
    if (edges.size() < 3) return areas;
    Poly poly;
    for (const Edge& e : edges) poly.push_back(e.a);
    const double signedArea = SignedArea(poly);
    const double area = std::fabs(signedArea);
    if (area < 1.0) return areas;  // below 1 mm^2: no slab
    if (signedArea < 0.0) {
        std::reverse(edges.begin(), edges.end());
        for (Edge& e : edges) std::swap(e.a, e.b);
    }
    // Convex: it turns left (or runs straight on) at every point, once round.
    bool convex = true;
    double turning = 0.0;
    for (size_t k = 0; k < edges.size() && convex; ++k) {
        const Edge& e0 = edges[k];
        const Edge& e1 = edges[(k + 1) % edges.size()];
        const P u0 = (1.0 / Len(e0.b - e0.a)) * (e0.b - e0.a);
        const P u1 = (1.0 / Len(e1.b - e1.a)) * (e1.b - e1.a);
        if (Cross(u0, u1) < -kParallel || (Cross(u0, u1) <= kParallel && Dot(u0, u1) < 0.0)) convex = false;
        turning += std::atan2(Cross(u0, u1), Dot(u0, u1));
    }
    if (std::fabs(turning - 2.0 * std::numbers::pi) > 1.0e-6) convex = false;
    if (convex) {
        SplitConvex(edges, areas);
    } else {
        SplitBySamples(edges, area, areas);
    }
    return areas;
}

}  // namespace GoxData
