// Rooms: their outlines with arcs followed, and the split of a room's slab
// to its edges by the 45-degree rule (the straight skeleton of the outline).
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

// The area of a polygon and its first moment about the line d . x = 0 (d a
// unit vector): the integral of d . x over the polygon.
void AreaMoment(const Poly& poly, P d, double& area, double& moment)
{
    area = 0.0;
    moment = 0.0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const P a = poly[i], b = poly[(i + 1) % n];
        const double c = Cross(a, b);
        area += 0.5 * c;
        moment += c * (Dot(d, a) + Dot(d, b)) / 6.0;
    }
}

// The part of a convex polygon where n . x <= c (Sutherland-Hodgman against
// one half-plane).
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

constexpr double kStraight = 1.0e-7;  // sine of the angle under which two pieces of the outline count as one line
constexpr double kParallel = 1.0e-9;  // sine of the angle under which two moving lines count as parallel

// One piece of the outline (a grid, or a chord of an arc grid), counter-
// clockwise round the room.
struct Edge {
    P a, b;
    int tag = 0;          // position in RoomData::edges
    bool reversed = false;  // the room passes it from b to a
};

// What a piece of the outline receives: its area, and the parts of it that
// a simply supported member along the piece takes at a and at b.
struct Share {
    double area = 0.0, atA = 0.0, atB = 0.0;
};

// ------------------------------------------------------------ straight skeleton
//
// The roof of equal 45-degree slopes over the room: every edge line moves
// inwards at unit speed, and the part of the room that the moving piece of a
// line sweeps before it vanishes is its face. The moving outline (the
// wavefront) is kept as rings of vertices; each vertex lies on the moved
// lines of its two edges, so between two events it moves on a straight line
// at constant speed and each piece sweeps a trapezoid. Events (a piece
// shrinking to nothing, a re-entrant vertex running into a piece of the
// outline) are found exactly in O(n^2) each, with O(n) of them.

struct Line {
    P u;         // direction, counter-clockwise round the room
    P n;         // inward unit normal
    double c = 0.0;  // n . x = c + t at time t
};

struct Vertex {
    int line = 0;    // the line of the piece that starts at this vertex
    P at;            // position at time t0
    double t0 = 0.0;
    P v;             // velocity
};

using Ring = std::vector<Vertex>;

class Skeleton {
public:
    Skeleton(std::vector<Line> lines, double scale) : L_(std::move(lines)), eps_(scale * 1.0e-9), pieces_(L_.size()) {}

    // The trapezoids swept by each line, from the ring given at time 0.
    std::vector<std::vector<Poly>> Run(const std::vector<P>& corners)
    {
        Ring ring;
        const size_t n = L_.size();
        for (size_t j = 0; j < n; ++j) {
            ring.push_back(Vertex{static_cast<int>(j), corners[j], 0.0, Velocity(static_cast<int>((j + n - 1) % n), static_cast<int>(j))});
        }
        rings_.push_back(ring);
        Resolve();
        const size_t guard = 8 * n * n + 64;
        for (size_t step = 0; step < guard && !rings_.empty(); ++step) {
            const double next = NextEvent();
            if (!std::isfinite(next)) break;
            Sweep(next);
            t_ = next;
            Resolve();
        }
        return std::move(pieces_);
    }

private:
    P Pos(const Vertex& v, double t) const { return v.at + (t - v.t0) * v.v; }

    // The velocity of the vertex between lines a (incoming) and b: on both
    // moved lines. Two lines running straight on part square to them; two
    // lines facing each other meet only where they already coincide.
    P Velocity(int a, int b) const
    {
        const Line& la = L_[static_cast<size_t>(a)];
        const Line& lb = L_[static_cast<size_t>(b)];
        const double det = Cross(la.n, lb.n);
        if (std::fabs(det) > kParallel) return {(lb.n.y - la.n.y) / det, (la.n.x - lb.n.x) / det};
        if (Dot(la.u, lb.u) > 0.0) return la.n;
        return {};
    }

    void Reset(Ring& r, size_t k)
    {
        const size_t m = r.size();
        Vertex& v = r[k];
        v.at = Pos(v, t_);
        v.t0 = t_;
        v.v = Velocity(r[(k + m - 1) % m].line, v.line);
    }

    bool Reflex(const Ring& r, size_t k) const
    {
        const size_t m = r.size();
        return Cross(L_[static_cast<size_t>(r[(k + m - 1) % m].line)].u, L_[static_cast<size_t>(r[k].line)].u) < -kParallel;
    }

    double NextEvent() const
    {
        double best = INFINITY;
        for (const Ring& r : rings_) {
            const size_t m = r.size();
            for (size_t k = 0; k < m; ++k) {
                // The piece from vertex k to k + 1 shrinks to nothing.
                const Vertex& a = r[k];
                const Vertex& b = r[(k + 1) % m];
                const P u = L_[static_cast<size_t>(a.line)].u;
                const double s0 = Dot(u, Pos(b, t_) - Pos(a, t_));
                const double ds = Dot(u, b.v - a.v);
                if (ds < -1.0e-12) best = std::min(best, t_ + std::max(0.0, -s0 / ds));
            }
            for (size_t k = 0; k < m; ++k) {
                if (!Reflex(r, k)) continue;
                // The re-entrant vertex k runs into the piece from e to e + 1.
                const P p = Pos(r[k], t_);
                for (size_t e = 0; e < m; ++e) {
                    if (e == k || (e + 1) % m == k) continue;
                    const Line& le = L_[static_cast<size_t>(r[e].line)];
                    const double h0 = Dot(le.n, p) - (le.c + t_);
                    const double rate = Dot(le.n, r[k].v) - 1.0;
                    if (h0 < -eps_ || rate > -1.0e-12) continue;
                    const double t = t_ + std::max(0.0, h0 / -rate);
                    if (t >= best) continue;
                    const P hit = Pos(r[k], t);
                    const double s = Dot(le.u, hit);
                    const double s1 = Dot(le.u, Pos(r[e], t)), s2 = Dot(le.u, Pos(r[(e + 1) % m], t));
                    if (s2 < s1 - eps_ || s < s1 - eps_ || s > s2 + eps_) continue;
                    best = t;
                }
            }
        }
        return best;
    }

    void Sweep(double t)
    {
        for (const Ring& r : rings_) {
            const size_t m = r.size();
            for (size_t k = 0; k < m; ++k) {
                const Vertex& a = r[k];
                const Vertex& b = r[(k + 1) % m];
                pieces_[static_cast<size_t>(a.line)].push_back(Poly{Pos(a, t_), Pos(b, t_), Pos(b, t), Pos(a, t)});
            }
        }
    }

    // Brings the rings at the current time to a proper state: pieces of no
    // length removed, spikes of two coincident lines folded away, rings
    // split where a re-entrant vertex touches a piece, and empty rings
    // dropped.
    void Resolve()
    {
        for (size_t guard = 0; guard < 100000; ++guard) {
            if (!Step()) return;
        }
    }

    bool Step()
    {
        for (size_t ri = 0; ri < rings_.size(); ++ri) {
            Ring& r = rings_[ri];
            const size_t m = r.size();
            if (m < 3 || std::fabs(RingArea(r)) <= eps_ * Scale()) {
                rings_.erase(rings_.begin() + static_cast<std::ptrdiff_t>(ri));
                return true;
            }
            for (size_t k = 0; k < m; ++k) {
                const size_t k1 = (k + 1) % m;
                // The piece from k to k + 1 along its line: gone when no
                // longer than the tolerance, or run past itself by the
                // round-off of the event's time (its length then negative,
                // an event at the current time that moves nothing).
                const P piece = Pos(r[k1], t_) - Pos(r[k], t_);
                if (Len(piece) > eps_ && Dot(L_[static_cast<size_t>(r[k].line)].u, piece) > eps_) continue;
                // Vertices k and k + 1 meet: one vertex between the lines
                // before k and after k + 1.
                r[k].line = r[k1].line;
                r[k].at = Pos(r[k], t_);
                r[k].t0 = t_;
                r.erase(r.begin() + static_cast<std::ptrdiff_t>(k1));
                Reset(r, k1 < k ? k - 1 : k);
                return true;
            }
            for (size_t k = 0; k < m; ++k) {
                const size_t kp = (k + m - 1) % m, kn = (k + 1) % m;
                const Line& la = L_[static_cast<size_t>(r[kp].line)];
                const Line& lb = L_[static_cast<size_t>(r[k].line)];
                if (std::fabs(Cross(la.u, lb.u)) > kParallel || Dot(la.u, lb.u) > 0.0) continue;
                // A spike: the piece before k runs back along the piece after
                // it. The shorter folds onto the longer.
                const double before = Len(Pos(r[k], t_) - Pos(r[kp], t_));
                const double after = Len(Pos(r[kn], t_) - Pos(r[k], t_));
                if (after <= before) {
                    r.erase(r.begin() + static_cast<std::ptrdiff_t>(k));
                    Reset(r, k < r.size() ? k : 0);
                } else {
                    r[kp].line = r[k].line;
                    Reset(r, kp);
                    r.erase(r.begin() + static_cast<std::ptrdiff_t>(k));
                }
                return true;
            }
            for (size_t k = 0; k < m; ++k) {
                if (!Reflex(r, k)) continue;
                const P p = Pos(r[k], t_);
                for (size_t e = 0; e < m; ++e) {
                    if (e == k || (e + 1) % m == k) continue;
                    const Line& le = L_[static_cast<size_t>(r[e].line)];
                    if (std::fabs(Dot(le.n, p) - (le.c + t_)) > eps_) continue;
                    const double s = Dot(le.u, p);
                    const double s1 = Dot(le.u, Pos(r[e], t_)), s2 = Dot(le.u, Pos(r[(e + 1) % m], t_));
                    if (s < s1 - eps_ || s > s2 + eps_) continue;
                    Split(ri, k, e, p);
                    return true;
                }
            }
        }
        return false;
    }

    // Vertex k of ring ri touches the piece from e to e + 1 at p: the ring
    // becomes two, k .. e closed by the rest of piece e, and e + 1 .. k - 1
    // closed by its first part.
    void Split(size_t ri, size_t k, size_t e, P p)
    {
        const Ring r = rings_[ri];
        const size_t m = r.size();
        Ring one, two;
        one.push_back(Vertex{r[k].line, p, t_, {}});
        for (size_t i = (k + 1) % m; i != (e + 1) % m; i = (i + 1) % m) one.push_back(r[i]);
        two.push_back(Vertex{r[e].line, p, t_, {}});
        for (size_t i = (e + 1) % m; i != k; i = (i + 1) % m) two.push_back(r[i]);
        // In `one` the piece of line e now ends at p, where line k starts.
        if (!one.empty()) {
            one.front().v = Velocity(r[e].line, r[k].line);
        }
        two.front().v = Velocity(r[(k + m - 1) % m].line, r[e].line);
        rings_[ri] = std::move(one);
        rings_.push_back(std::move(two));
    }

    double RingArea(const Ring& r) const
    {
        Poly p;
        for (const Vertex& v : r) p.push_back(Pos(v, t_));
        return SignedArea(p);
    }

    double Scale() const { return eps_ * 1.0e9; }

    std::vector<Line> L_;
    double eps_;
    double t_ = 0.0;
    std::vector<Ring> rings_;
    std::vector<std::vector<Poly>> pieces_;
};

// The part of its line's face that falls to one piece of the outline, in the
// frame of the piece: s = u . x runs along it, from s0 at a to s1 at b. The
// polygons are counter-clockwise (trapezoids swept by the line, cut square to
// the line where the piece ends at a joint with the next piece of the line).
struct PieceFace {
    P u;
    double s0 = 0.0, s1 = 0.0;
    std::vector<Poly> polys;
};

// A simple polygon given counter-clockwise by its pieces: each piece's face
// of the straight skeleton. Consecutive pieces on one straight line share the
// face of the line, divided square to the line at the joints between them;
// the face's parts beyond the ends of the line go to its first and last
// pieces.
std::vector<PieceFace> FacesBySkeleton(const std::vector<Edge>& edges)
{
    const size_t n = edges.size();
    std::vector<PieceFace> out(n);
    // Start at a true corner so that no straight line wraps round the start.
    auto dir = [&](size_t i) { return (1.0 / Len(edges[i].b - edges[i].a)) * (edges[i].b - edges[i].a); };
    auto straightOn = [&](size_t i, size_t j) { return std::fabs(Cross(dir(i), dir(j))) <= kStraight && Dot(dir(i), dir(j)) > 0.0; };
    for (size_t i = 0; i < n; ++i) {
        out[i].u = dir(i);
        out[i].s0 = Dot(out[i].u, edges[i].a);
        out[i].s1 = Dot(out[i].u, edges[i].b);
    }
    size_t start = n;
    for (size_t i = 0; i < n && start == n; ++i) {
        if (!straightOn((i + n - 1) % n, i)) start = i;
    }
    if (start == n) return out;
    std::vector<Line> lines;
    std::vector<std::vector<size_t>> parts;
    std::vector<P> corners;
    P lo = edges[0].a, hi = edges[0].a;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        lo = {std::min(lo.x, edges[i].a.x), std::min(lo.y, edges[i].a.y)};
        hi = {std::max(hi.x, edges[i].a.x), std::max(hi.y, edges[i].a.y)};
        if (k > 0 && straightOn(parts.back().back(), i)) {
            parts.back().push_back(i);
            continue;
        }
        // The line through the first piece; later pieces of it lie on it
        // within the tolerance of the joints.
        const P u = dir(i);
        const P nrm{-u.y, u.x};
        lines.push_back(Line{u, nrm, Dot(nrm, edges[i].a)});
        parts.push_back({i});
        corners.push_back(edges[i].a);
    }
    if (lines.size() < 3) return out;
    Skeleton sk(lines, Len(hi - lo));
    const std::vector<std::vector<Poly>> faces = sk.Run(corners);
    for (size_t j = 0; j < lines.size(); ++j) {
        const P u = lines[j].u;
        const std::vector<size_t>& ps = parts[j];
        for (size_t k = 0; k < ps.size(); ++k) {
            const Edge& e = edges[ps[k]];
            PieceFace& f = out[ps[k]];
            f.u = u;
            f.s0 = Dot(u, e.a);
            f.s1 = Dot(u, e.b);
            for (const Poly& face : faces[j]) {
                Poly mine = face;
                if (k > 0) mine = Clip(mine, -1.0 * u, -f.s0);
                if (k + 1 < ps.size() && mine.size() >= 3) mine = Clip(mine, u, f.s1);
                if (mine.size() >= 3) f.polys.push_back(std::move(mine));
            }
        }
    }
    return out;
}

// What a simply supported member along a piece takes of its face.
Share ShareOf(const PieceFace& f)
{
    const P u = f.u;
    const double s0 = f.s0, s1 = f.s1, len = s1 - s0;
    Share sh;
    double moment = 0.0;  // about a, with the load beyond the piece's ends at its ends
    for (const Poly& mine : f.polys) {
        double area = 0.0, m = 0.0;
        AreaMoment(mine, u, area, m);
        sh.area += area;
        // Between the ends, the lever arm from a; beyond b, the whole
        // length; before a, nothing.
        const Poly mid = Clip(Clip(mine, -1.0 * u, -s0), u, s1);
        if (mid.size() >= 3) {
            double am = 0.0, mm = 0.0;
            AreaMoment(mid, u, am, mm);
            moment += mm - s0 * am;
        }
        const Poly beyond = Clip(mine, -1.0 * u, -s1);
        if (beyond.size() >= 3) {
            double ab = 0.0, mb = 0.0;
            AreaMoment(beyond, u, ab, mb);
            moment += len * ab;
        }
    }
    sh.atB = len > 0.0 ? moment / len : 0.5 * sh.area;
    sh.atA = sh.area - sh.atB;
    return sh;
}

// ------------------------------------------------------------ load shapes

using Piece = RoomEdgeProfile::Piece;

// The cross-section of a counter-clockwise polygon by the line u . x = c, for
// c from c0 to c1 with no corner of the polygon projecting strictly between:
// its length at c0 and at c1 (the limits from inside), linear between. Along
// such a line the outline crosses going in +u where the polygon begins
// (seen along the inward normal n) and in -u where it ends, so the length
// inside is the sum over the crossings of -sign(du) n . x, however often
// the line goes in and out. Its integral over c is the polygon's signed area,
// as AreaMoment gives it.
void AddChord(const Poly& poly, P u, double c0, double c1, double& d0, double& d1)
{
    const P n{-u.y, u.x};
    const double mid = 0.5 * (c0 + c1);
    for (size_t i = 0, m = poly.size(); i < m; ++i) {
        const P a = poly[i], b = poly[(i + 1) % m];
        const double ua = Dot(u, a), ub = Dot(u, b);
        if ((ua < mid) == (ub < mid)) continue;
        const double sign = ub > ua ? -1.0 : 1.0;
        auto at = [&](double c) { return Dot(n, a + std::clamp((c - ua) / (ub - ua), 0.0, 1.0) * (b - a)); };
        d0 += sign * at(c0);
        d1 += sign * at(c1);
    }
}

// A piece's face as a depth along the piece, s from a (0 .. s1 - s0), with
// the parts before a and beyond b as areas.
struct LocalProfile {
    std::vector<Piece> pieces;
    double beforeA = 0.0, beyondB = 0.0;
};

LocalProfile ProfileOf(const PieceFace& f)
{
    LocalProfile out;
    std::vector<double> cuts{f.s0, f.s1};
    for (const Poly& poly : f.polys) {
        for (const P& p : poly) cuts.push_back(Dot(f.u, p));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double c0 = cuts[i], c1 = cuts[i + 1];
        double d0 = 0.0, d1 = 0.0;
        for (const Poly& poly : f.polys) AddChord(poly, f.u, c0, c1, d0, d1);
        if (c1 <= f.s0) {
            out.beforeA += 0.5 * (d0 + d1) * (c1 - c0);
        } else if (c0 >= f.s1) {
            out.beyondB += 0.5 * (d0 + d1) * (c1 - c0);
        } else {
            out.pieces.push_back(Piece{c0 - f.s0, c1 - f.s0, d0, d1});
        }
    }
    return out;
}

// The area of a piece and its first moment about s = from.
void PieceAreaMoment(const Piece& p, double from, double& area, double& moment)
{
    const double w = p.s1 - p.s0;
    area += 0.5 * w * (p.d0 + p.d1);
    moment += w * ((p.s0 - from) * 0.5 * (p.d0 + p.d1) + w * (p.d0 + 2.0 * p.d1) / 6.0);
}

// Load pieces that may overlap summed into pieces in increasing s that do
// not, each the sum of the given ones over it. Neighbours that lie on one
// straight line within `tolD` (slivers narrower than `tolS` aside) become one
// piece with the same area and first moment as theirs; pieces of no depth
// are dropped.
std::vector<Piece> SumPieces(const std::vector<Piece>& given, double tolS, double tolD)
{
    std::vector<double> cuts;
    for (const Piece& p : given) {
        if (!(p.s1 > p.s0)) continue;
        cuts.push_back(p.s0);
        cuts.push_back(p.s1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.size() < 2) return {};
    const size_t m = cuts.size() - 1;
    std::vector<double> lo(m, 0.0), hi(m, 0.0);
    std::vector<bool> covered(m, false);
    auto index = [&](double s) { return static_cast<size_t>(std::lower_bound(cuts.begin(), cuts.end(), s) - cuts.begin()); };
    for (const Piece& p : given) {
        if (!(p.s1 > p.s0)) continue;
        const double slope = (p.d1 - p.d0) / (p.s1 - p.s0);
        const size_t first = index(p.s0), end = index(p.s1);
        for (size_t i = first; i < end; ++i) {
            lo[i] += i == first ? p.d0 : p.d0 + slope * (cuts[i] - p.s0);
            hi[i] += i + 1 == end ? p.d1 : p.d0 + slope * (cuts[i + 1] - p.s0);
            covered[i] = true;
        }
    }
    std::vector<Piece> simple;
    for (size_t i = 0; i < m; ++i) {
        if (covered[i]) simple.push_back(Piece{cuts[i], cuts[i + 1], lo[i], hi[i]});
    }
    // Runs of neighbours on one line.
    auto fits = [&](const Piece& line, size_t first, size_t last) {
        const double slope = (line.d1 - line.d0) / (line.s1 - line.s0);
        for (size_t i = first; i <= last; ++i) {
            const Piece& p = simple[i];
            if (p.s1 - p.s0 <= tolS) continue;
            if (std::fabs(line.d0 + slope * (p.s0 - line.s0) - p.d0) > tolD) return false;
            if (std::fabs(line.d0 + slope * (p.s1 - line.s0) - p.d1) > tolD) return false;
        }
        return true;
    };
    std::vector<Piece> out;
    for (size_t i = 0; i < simple.size();) {
        Piece run = simple[i];
        size_t last = i;
        for (size_t j = i + 1; j < simple.size() && simple[j].s0 == simple[j - 1].s1; ++j) {
            double area = 0.0, moment = 0.0;
            for (size_t k = i; k <= j; ++k) PieceAreaMoment(simple[k], simple[i].s0, area, moment);
            const double w = simple[j].s1 - simple[i].s0;
            const Piece line{simple[i].s0, simple[j].s1, 4.0 * area / w - 6.0 * moment / (w * w), 6.0 * moment / (w * w) - 2.0 * area / w};
            if (!fits(line, i, j)) break;
            run = line;
            last = j;
        }
        if (std::fabs(run.d0) > tolD || std::fabs(run.d1) > tolD) out.push_back(run);
        i = last + 1;
    }
    return out;
}

// The pieces of a room's outline, counter-clockwise; false for a room with
// no area.
bool RoomPieces(const StandardStoreyData& s, const RoomData& room, std::vector<Edge>& edges, double& area)
{
    const RoomOutlinePoints outline = RoomOutline(s, room);
    edges.clear();
    const size_t n = outline.points.size();
    if (n < 3) return false;
    // Work about the first corner, so that the skeleton's arithmetic is
    // done on the room's own size and not on its distance from the origin.
    const P o{outline.points[0].x, outline.points[0].y};
    for (size_t k = 0; k < n; ++k) {
        const gePoint2d a = outline.points[k], b = outline.points[(k + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) < 1.0e-6) continue;
        edges.push_back(Edge{P{a.x, a.y} - o, P{b.x, b.y} - o, outline.edge[k], false});
    }
    if (edges.size() < 3) return false;
    Poly poly;
    for (const Edge& e : edges) poly.push_back(e.a);
    const double signedArea = SignedArea(poly);
    area = std::fabs(signedArea);
    if (area < 1.0) return false;  // below 1 mm^2: no slab
    if (signedArea < 0.0) {
        std::reverse(edges.begin(), edges.end());
        for (Edge& e : edges) {
            std::swap(e.a, e.b);
            e.reversed = true;
        }
    }
    return true;
}

// The pieces of a room's outline and their faces; false for a room with no
// area.
bool RoomFaces(const StandardStoreyData& s, const RoomData& room, std::vector<Edge>& edges, std::vector<PieceFace>& faces)
{
    double area = 0.0;
    if (!RoomPieces(s, room, edges, area)) return false;
    faces = FacesBySkeleton(edges);
    return true;
}

// The grid of edge k of a room; null when the room names none.
const GridData* EdgeGrid(const StandardStoreyData& s, const RoomData& room, size_t k)
{
    if (k >= room.edges.size()) return nullptr;
    const int gi = room.edges[k];
    if (gi < 0 || static_cast<size_t>(gi) >= s.grids.size()) return nullptr;
    return &s.grids[static_cast<size_t>(gi)];
}

// Whether the room passes the grid of edge k from its second joint to its
// first.
bool EntersAtJoint2(const StandardStoreyData& s, const RoomData& room, size_t k)
{
    const GridData* g = EdgeGrid(s, room, k);
    if (g == nullptr || k >= room.outline.size() || g->joint1 < 0 || static_cast<size_t>(g->joint1) >= s.joints.size()) return false;
    const gePoint2d p1 = s.joints[static_cast<size_t>(g->joint1)];
    return std::hypot(room.outline[k].x - p1.x, room.outline[k].y - p1.y) > 1.0e-6;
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

std::vector<RoomEdgeShare> RoomEdgeShares(const StandardStoreyData& s, const RoomData& room)
{
    std::vector<RoomEdgeShare> out(room.edges.size());
    std::vector<Edge> edges;
    std::vector<PieceFace> faces;
    if (!RoomFaces(s, room, edges, faces)) return out;
    // Back to the room's own order of pieces, each with its parts at the
    // point where the room enters it and where it leaves it.
    struct Piece {
        int tag;
        double length, atIn, atOut, area;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const Share sh = ShareOf(faces[i]);
        pieces.push_back(Piece{e.tag, Len(e.b - e.a), e.reversed ? sh.atB : sh.atA, e.reversed ? sh.atA : sh.atB, sh.area});
    }
    if (!edges.empty() && edges.front().reversed) std::reverse(pieces.begin(), pieces.end());
    // An edge of several pieces (an arc grid): each piece's parts go to the
    // edge's ends by the lever rule along the edge.
    std::vector<double> length(out.size(), 0.0), moment(out.size(), 0.0);
    for (const Piece& p : pieces) {
        const size_t k = static_cast<size_t>(p.tag);
        if (k >= out.size()) continue;
        moment[k] += length[k] * (p.atIn + p.atOut) + p.length * p.atOut;
        length[k] += p.length;
        out[k].area += p.area;
    }
    for (size_t k = 0; k < out.size(); ++k) {
        const double atEnd = length[k] > 0.0 ? moment[k] / length[k] : 0.5 * out[k].area;
        double atJoint1 = out[k].area - atEnd, atJoint2 = atEnd;
        if (EntersAtJoint2(s, room, k)) std::swap(atJoint1, atJoint2);
        out[k].atJoint1 = atJoint1;
        out[k].atJoint2 = atJoint2;
    }
    return out;
}

namespace {

// of(storey, room) for every room of the standard storeys `wanted` (all
// when empty), by standard storey and room, the rooms side by side.
template <class Of>
auto EveryRoom(const ModelDocument& doc, const std::vector<bool>& wanted, Of of)
{
    using Result = decltype(of(doc.standardStoreys.front(), doc.standardStoreys.front().rooms.front()));
    std::vector<std::vector<Result>> out(doc.standardStoreys.size());
    std::vector<std::pair<size_t, size_t>> rooms;  // standard storey, room
    for (size_t s = 0; s < out.size(); ++s) {
        if (!wanted.empty() && !(s < wanted.size() && wanted[s])) continue;
        out[s].resize(doc.standardStoreys[s].rooms.size());
        for (size_t r = 0; r < out[s].size(); ++r) rooms.emplace_back(s, r);
    }
    // A room's faces take about ten microseconds: a thread for every few.
    SideBySide(rooms.size(), 4, [&](size_t k) {
        const auto [s, r] = rooms[k];
        const StandardStoreyData& sd = doc.standardStoreys[s];
        out[s][r] = of(sd, sd.rooms[r]);
    });
    return out;
}

}  // namespace

std::vector<std::vector<std::vector<RoomEdgeShare>>> AllRoomEdgeShares(const ModelDocument& doc)
{
    return EveryRoom(doc, {}, RoomEdgeShares);
}

std::vector<std::vector<std::vector<RoomEdgeProfile>>> AllRoomEdgeProfiles(const ModelDocument& doc,
                                                                           const std::vector<bool>& wanted)
{
    return EveryRoom(doc, wanted, RoomEdgeProfiles);
}

std::vector<RoomEdgeProfile> RoomEdgeProfiles(const StandardStoreyData& s, const RoomData& room)
{
    std::vector<RoomEdgeProfile> out(room.edges.size());
    std::vector<Edge> edges;
    std::vector<PieceFace> faces;
    if (!RoomFaces(s, room, edges, faces)) return out;
    P lo = edges[0].a, hi = edges[0].a;
    for (const Edge& e : edges) {
        lo = {std::min(lo.x, e.a.x), std::min(lo.y, e.a.y)};
        hi = {std::max(hi.x, e.a.x), std::max(hi.y, e.a.y)};
    }
    // Depths within a millionth of a millimetre per metre of room are one.
    const double tol = 1.0e-9 * Len(hi - lo);
    // Each piece's profile in the room's direction of travel (s from where
    // the room enters it, the part before that first), laid on its stretch
    // of the grid: an arc's chord on its arc, s and depth scaled so that its
    // area stays.
    struct Laid {
        size_t edge;
        double length;  // along the grid
        LocalProfile load;
    };
    std::vector<Laid> laid;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const PieceFace& f = faces[i];
        const size_t k = static_cast<size_t>(e.tag);
        const double len = f.s1 - f.s0;
        if (k >= out.size() || !(len > 0.0)) continue;
        LocalProfile load = ProfileOf(f);
        const double chord = Len(e.b - e.a);
        double along = chord;
        const GridData* g = EdgeGrid(s, room, k);
        if (g != nullptr && g->arc && g->joint1 >= 0 && static_cast<size_t>(g->joint1) < s.joints.size()) {
            const gePoint2d p1 = s.joints[static_cast<size_t>(g->joint1)];
            const double r = std::hypot(p1.x - g->centre.x, p1.y - g->centre.y);
            if (r > 0.0) along = 2.0 * r * std::asin(std::min(1.0, chord / (2.0 * r)));
        }
        if (e.reversed) {
            for (Piece& p : load.pieces) p = Piece{len - p.s1, len - p.s0, p.d1, p.d0};
            std::reverse(load.pieces.begin(), load.pieces.end());
            std::swap(load.beforeA, load.beyondB);
        }
        const double stretch = along / len;
        for (Piece& p : load.pieces) p = Piece{p.s0 * stretch, p.s1 * stretch, p.d0 / stretch, p.d1 / stretch};
        laid.push_back(Laid{k, along, std::move(load)});
    }
    if (edges.front().reversed) std::reverse(laid.begin(), laid.end());
    std::vector<std::vector<size_t>> chords(out.size());
    for (size_t i = 0; i < laid.size(); ++i) chords[laid[i].edge].push_back(i);
    for (size_t k = 0; k < out.size(); ++k) {
        const std::vector<size_t>& c = chords[k];
        std::vector<Piece> load;
        double atIn = 0.0, atOut = 0.0, length = 0.0;
        // The part of a chord's face beyond an end inside the arc (where the
        // arc turns into the room) is taken at that point of the arc, as a
        // simply supported chord would pass it on: spread as a triangle
        // about the point over the shorter neighbouring chord each way, it
        // keeps its area and its moment about the point.
        auto atPoint = [&load](double at, double area, double half) {
            if (area == 0.0 || !(half > 0.0)) return;
            load.push_back(Piece{at - half, at, 0.0, area / half});
            load.push_back(Piece{at, at + half, area / half, 0.0});
        };
        for (size_t j = 0; j < c.size(); ++j) {
            const Laid& l = laid[c[j]];
            for (const Piece& p : l.load.pieces) load.push_back(Piece{length + p.s0, length + p.s1, p.d0, p.d1});
            if (j == 0) {
                atIn += l.load.beforeA;
            } else {
                atPoint(length, l.load.beforeA, std::min(l.length, laid[c[j - 1]].length));
            }
            if (j + 1 == c.size()) {
                atOut += l.load.beyondB;
            } else {
                atPoint(length + l.length, l.load.beyondB, std::min(l.length, laid[c[j + 1]].length));
            }
            length += l.length;
        }
        RoomEdgeProfile& prof = out[k];
        prof.pieces = SumPieces(load, tol, tol);
        prof.beyondJoint1 = atIn;
        prof.beyondJoint2 = atOut;
        if (EntersAtJoint2(s, room, k)) {
            for (Piece& p : prof.pieces) p = Piece{length - p.s1, length - p.s0, p.d1, p.d0};
            std::reverse(prof.pieces.begin(), prof.pieces.end());
            std::swap(prof.beyondJoint1, prof.beyondJoint2);
        }
    }
    return out;
}

std::vector<double> RoomEdgeAreas(const StandardStoreyData& s, const RoomData& room)
{
    const std::vector<RoomEdgeShare> shares = RoomEdgeShares(s, room);
    std::vector<double> areas;
    areas.reserve(shares.size());
    for (const RoomEdgeShare& sh : shares) areas.push_back(sh.area);
    return areas;
}

}  // namespace GoxData
