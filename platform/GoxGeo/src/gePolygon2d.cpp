/*
 * Measures closed outlines, offsets their edges and finds their true corners. The closing edge
 * from the last vertex to the first is implied. Offsetting moves each edge sideways by its own
 * distance and joins neighbouring edges anew, replacing the vertices only on success. Corner
 * queries share one walk that ignores repeated vertices and those in the middle of a straight
 * side, so they leave the outline unchanged.
 */
#include <GoxGeo/gePolygon2d.h>

#include <cmath>
#include <stdexcept>
#include <string>

double gePolygon2d::SignedArea() const
{
    const int n = m_pts.GetSize();
    if (n < 3)
        return 0.0;
    // Shoelace about the first vertex, which keeps the products small for
    // outlines far from the origin.
    const gePoint2d o = m_pts[0];
    double twice = 0.0;
    // Sums a fan of triangles from vertex 0, counter-clockwise positive: the square (0,0), (10,0),
    // (10,10), (0,10) gives 100 + 100 = 200, halved to 100.
    for (int i = 1; i + 1 < n; ++i)
        twice += (m_pts[i] - o).Cross(m_pts[i + 1] - o);
    return 0.5 * twice;
}

double gePolygon2d::Area() const { return std::fabs(SignedArea()); }

bool gePolygon2d::IsClockwise() const { return SignedArea() < 0.0; }

bool gePolygon2d::Offset(double distance, const xTol& tol)
{
    return OffsetBy(std::vector<double>(static_cast<std::size_t>(m_pts.GetSize()), distance), tol);
}

// distances[i] belongs to the edge from vertex i to the next, so one entry per vertex is required.
// False is returned, with the outline unchanged, for a wrong count, a zero or non-finite area, or
// fewer than three usable edges.
bool gePolygon2d::OffsetBy(const std::vector<double>& distances, const xTol& tol)
{
    const int n = m_pts.GetSize();
    if (n < 3 || distances.size() != static_cast<std::size_t>(n))
        return false;
    const double area = SignedArea();
    if (area == 0.0 || !std::isfinite(area))
        return false;

    struct Edge {
        gePoint2d start;
        geVector2d dir;     // unit
        geVector2d normal;  // unit, outward
        double dist;
    };
    std::vector<Edge> edges;
    for (int i = 0; i < n; ++i) {
        const gePoint2d a = m_pts[i];
        const gePoint2d b = m_pts[(i + 1) % n];
        const geVector2d d = b - a;
        const double len = d.Length();
        // An edge shorter than the tolerance has no reliable direction; it is dropped together
        // with its distance, and its neighbours are joined directly.
        if (len < tol.Length())
            continue;
        const geVector2d u = d / len;
        // A positive distance moves the edge to its left: outward for a
        // clockwise outline, inward for a counter-clockwise one.
        edges.push_back(Edge{a, u, u.Perp(), distances[static_cast<std::size_t>(i)]});
    }
    const std::size_t m = edges.size();
    if (m < 3)
        return false;

    gePoint2dArray result;
    for (std::size_t k = 0; k < m; ++k) {
        const Edge& prev = edges[(k + m - 1) % m];
        const Edge& cur = edges[k];
        const gePoint2d onPrev = cur.start + prev.normal * prev.dist;
        const gePoint2d onCur = cur.start + cur.normal * cur.dist;
        // Parallel edges have no usable intersection. Equal distances on a straight run give one
        // point; different distances, or an edge doubling back, give two, so the vertex count may
        // grow.
        if (prev.dir.Direction().IsParallelTo(cur.dir.Direction(), tol)) {
            if (onPrev.DistanceTo(onCur) < tol.Length()) {
                result.Add(onCur);
            } else {
                result.Add(onPrev);
                result.Add(onCur);
            }
            continue;
        }
        // Intersection of the two moved edge lines.
        const double t = (onCur - onPrev).Cross(cur.dir) / prev.dir.Cross(cur.dir);
        // t is the distance along the previous moved edge to the current one. The parallel test
        // above keeps the divisor away from zero.
        result.Add(onPrev + prev.dir * t);
    }
    m_pts = result;
    return true;
}

namespace {

// Vertices with consecutive repeats (and a closing repeat of the first)
// removed.
std::vector<gePoint2d> DistinctVertices(const gePoint2dArray& pts, double tolLen)
{
    std::vector<gePoint2d> out;
    for (const gePoint2d& p : pts)
        if (out.empty() || !out.back().IsEqualTo(p, xTol(tolLen, 0.0)))
            out.push_back(p);
    // Keeps at least one point, so an outline shrunk to a single spot does not become empty.
    while (out.size() > 1 && out.back().IsEqualTo(out.front(), xTol(tolLen, 0.0)))
        out.pop_back();
    return out;
}

template <class F>
void ForEachCorner(const gePoint2dArray& pts, const xTol& tol, F&& f)
{
    // Calls f for each vertex where the direction turns by at least the angle tolerance, until f
    // returns false. Fewer than three distinct vertices yield no corner.
    const std::vector<gePoint2d> v = DistinctVertices(pts, tol.Length());
    const std::size_t n = v.size();
    if (n < 3)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        const gePoint2d& prev = v[(i + n - 1) % n];
        const gePoint2d& next = v[(i + 1) % n];
        const xAngle in = prev.DirectionTo(v[i]);
        const xAngle outDir = v[i].DirectionTo(next);
        if (!in.IsEqualTo(outDir, tol) && !f(v[i]))
            return;
    }
}

}  // namespace

gePoint2d gePolygon2d::VertexCorner(int k, const xTol& tol) const
{
    int seen = 0;
    gePoint2d found;
    bool ok = false;
    // k counts from 1 in outline order. If vertex 0 lies mid-side, corner 1 is the first real turn
    // after it.
    if (k >= 1) {
        ForEachCorner(m_pts, tol, [&](const gePoint2d& p) {
            if (++seen == k) {
                found = p;
                ok = true;
                return false;
            }
            return true;
        });
    }
    if (!ok)
        throw std::out_of_range("gePolygon2d::VertexCorner: no corner " + std::to_string(k) + " (the outline has " +
                                std::to_string(NumCorners(tol)) + ")");
    return found;
}

int gePolygon2d::NumCorners(const xTol& tol) const
{
    // A square with an extra vertex halfway along one side counts 4, not 5.
    int count = 0;
    ForEachCorner(m_pts, tol, [&](const gePoint2d&) {
        ++count;
        return true;
    });
    return count;
}
