// Closed areas of a plan graph by face tracing.
//
// Around every joint the edges are sorted by direction. Walking an edge
// from joint u to joint v and leaving v by the edge that comes next
// clockwise after the way back keeps the face on the left, so each bounded
// face is traced once counter-clockwise (positive area) and the outside of
// each connected group once clockwise (negative area).

#include <GoxGeo/goxGeo.h>

#include <GoxGeo/xTol.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

struct HalfEdge {
    int from;  // 0-based joint
    int to;
    int edge;  // 1-based edge number
    double angle;
    std::size_t twin;
    std::size_t next = 0;
    bool used = false;
};

}  // namespace

int goxGeo::FormCloseAreaOutline(const gePoint2dArray& points, const std::vector<std::pair<int, int>>& edges, int mode,
                                 std::vector<std::vector<int>>& loops)
{
    loops.clear();
    if (mode != 2)
        return -1;
    const int npts = points.GetSize();
    for (const auto& [a, b] : edges)
        if (a < 1 || a > npts || b < 1 || b > npts)
            return -2;

    // Usable edges: no self-loops, no zero-length edges, no repeats.
    struct Edge {
        int a, b, number;
    };
    std::vector<Edge> kept;
    std::set<std::pair<int, int>> seen;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const int a = edges[e].first - 1;
        const int b = edges[e].second - 1;
        if (a == b || points[a].IsEqualTo(points[b], xTol::kTolDefault))
            continue;
        if (!seen.insert(std::minmax(a, b)).second)
            continue;
        kept.push_back(Edge{a, b, static_cast<int>(e) + 1});
    }

    // Prune the trees: edges at a joint of degree 1 enclose nothing.
    std::vector<int> degree(static_cast<std::size_t>(npts), 0);
    for (const Edge& e : kept) {
        ++degree[static_cast<std::size_t>(e.a)];
        ++degree[static_cast<std::size_t>(e.b)];
    }
    std::vector<bool> alive(kept.size(), true);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!alive[i])
                continue;
            const auto a = static_cast<std::size_t>(kept[i].a);
            const auto b = static_cast<std::size_t>(kept[i].b);
            if (degree[a] == 1 || degree[b] == 1) {
                alive[i] = false;
                --degree[a];
                --degree[b];
                changed = true;
            }
        }
    }

    std::vector<HalfEdge> half;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!alive[i])
            continue;
        const Edge& e = kept[i];
        const gePoint2d pa = points[e.a];
        const gePoint2d pb = points[e.b];
        const std::size_t h = half.size();
        half.push_back(HalfEdge{e.a, e.b, e.number, std::atan2(pb.y - pa.y, pb.x - pa.x), h + 1});
        half.push_back(HalfEdge{e.b, e.a, e.number, std::atan2(pa.y - pb.y, pa.x - pb.x), h});
    }

    // Outgoing half-edges of each joint, counter-clockwise by direction.
    std::vector<std::vector<std::size_t>> around(static_cast<std::size_t>(npts));
    for (std::size_t h = 0; h < half.size(); ++h)
        around[static_cast<std::size_t>(half[h].from)].push_back(h);
    std::vector<std::size_t> posAround(half.size(), 0);
    for (auto& list : around) {
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t x, std::size_t y) { return half[x].angle < half[y].angle; });
        for (std::size_t i = 0; i < list.size(); ++i)
            posAround[list[i]] = i;
    }
    for (std::size_t h = 0; h < half.size(); ++h) {
        const std::size_t back = half[h].twin;
        const auto& list = around[static_cast<std::size_t>(half[back].from)];
        const std::size_t i = posAround[back];
        half[h].next = list[(i + list.size() - 1) % list.size()];
    }

    // Zero-area faces (a cycle lying on one line) are not areas either.
    const double minArea = xTol::kTolDefault.Length() * xTol::kTolDefault.Length();
    for (std::size_t start = 0; start < half.size(); ++start) {
        if (half[start].used)
            continue;
        std::vector<int> face;
        double twiceArea = 0.0;
        const gePoint2d origin = points[half[start].from];
        for (std::size_t h = start; !half[h].used; h = half[h].next) {
            half[h].used = true;
            face.push_back(half[h].edge);
            const geVector2d p = points[half[h].from] - origin;
            const geVector2d q = points[half[h].to] - origin;
            twiceArea += p.Cross(q);
        }
        if (0.5 * twiceArea <= minArea)
            continue;
        // An edge walked on both sides is a bridge into the face, not part
        // of its outline.
        std::vector<int> outline;
        for (const int e : face)
            if (std::count(face.begin(), face.end(), e) == 1)
                outline.push_back(e);
        if (outline.empty())
            continue;
        std::rotate(outline.begin(), std::min_element(outline.begin(), outline.end()), outline.end());
        loops.push_back(std::move(outline));
    }
    std::stable_sort(loops.begin(), loops.end(),
                     [](const std::vector<int>& x, const std::vector<int>& y) { return x.front() < y.front(); });
    return static_cast<int>(loops.size());
}
