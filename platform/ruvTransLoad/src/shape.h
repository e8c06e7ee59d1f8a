// Internal: a load along a member as its shape, line loads linear between
// their ends and point loads, by the distance s (mm) from the member's first
// joint along it (the arc length along an arc). Line loads in kN/m, point
// loads in kN; a line load q over ds mm carries q x ds / 1000 kN.
//
// A shape keeps its lines and points in the memory it was made with: the
// shapes of a storey in one arena of the storey (released with it, no heap
// block of their own), others on the heap. A copy is made on the heap; an
// assignment keeps the memory of the shape assigned to.
#pragma once

#include <ruvLoadAlong.h>

#include <memory_resource>
#include <vector>

namespace ruvtransload::detail {

struct ShapeScratch;

class Shape {
public:
    using Line = ruvloadalong::Line;
    using Point = ruvloadalong::Point;

    Shape() = default;
    explicit Shape(std::pmr::memory_resource* memory) : m_lines(memory), m_points(memory) {}

    // A line load from q0 at s0 to q1 at s1; nothing when s1 <= s0.
    void AddLine(double s0, double s1, double q0, double q1);
    void AddUniform(double s0, double s1, double q) { AddLine(s0, s1, q, q); }
    void AddPoint(double s, double P);
    // A member-top record along a member of length L (ruvloadalong::ReadRecord).
    void AddRecord(const double (&r)[5], double L);
    // Everything of another shape, times `factor`.
    void Add(const Shape& other, double factor = 1.0);
    // The part of `other` over [u0, u1] put where s = l0 + slope x (u - u0)
    // (slope 1 or -1 along a line; the ratio of the radii along an arc):
    // its lines clipped to the stretch, with their intensities divided by
    // |slope| so that each keeps its force, and its points u0 <= u < u1
    // (u <= u1 too when `closed`).
    void AddPart(const Shape& other, double u0, double u1, double l0, double slope, bool closed);

    // Force (kN) and moment about s = 0 (kN mm) of the whole shape.
    double Total() const;
    double Moment() const;
    // Force and moment about s = 0 of the lines over [a, b] and of the
    // points a <= s < b (a <= s <= b when `closed`).
    void Over(double a, double b, bool closed, double& F, double& M) const;
    ruvloadalong::Resultant Over(double a, double b, bool closed) const;
    // The reactions of a simply supported member of length L (mm) under the
    // shape: at s = 0 and at s = L.
    void Reactions(double L, double& atStart, double& atEnd) const;

    // What lies over (a, b) borne by a lintel from a to b: its lines there
    // and its points a < s < b become the two reactions, point loads at a
    // and at b; the rest is left as it is.
    // `scratch` is the caller's working lists (see ShapeScratch).
    void Lintel(double a, double b, ShapeScratch& scratch);

    // One line per stretch between the breakpoints of all lines (their
    // intensities added, stretches of no load left out, neighbours of one
    // straight line joined) and one point per place; the loads stay where
    // they are.
    void Normalize(ShapeScratch& scratch);

    bool Empty() const { return m_lines.empty() && m_points.empty(); }
    void Clear();
    const std::pmr::vector<Line>& Lines() const { return m_lines; }
    const std::pmr::vector<Point>& Points() const { return m_points; }

    // Member-top records {kind, p1, p2, p3, p4}: kind 11 for a line (q0,
    // q1, s0, length), kind 4 for a point (P, s); positions in mm. Writes
    // the first `capacity` of them into `out` and returns how many the
    // shape has.
    int Records(double (*out)[5], int capacity) const;

private:
    // The points in order, those at one place added, those of no load left
    // out.
    void NormalizePoints();
    // Whether the lines lie in order along the member, each longer than
    // the tolerance and after the one before it with no gap or with one
    // longer than the tolerance (their ends as the cuts of Normalize).
    bool LinesApart() const;

    std::pmr::vector<Line> m_lines;
    std::pmr::vector<Point> m_points;
};

// The lists Normalize and Lintel work in, and shapes for their callers to
// work in, kept by the caller from shape to shape so that reworking a shape
// allocates nothing once they have grown. One per thread: a shape's work
// leaves nothing in them that the next needs.
struct ShapeScratch {
    std::vector<double> cuts, qa, qb;
    std::vector<Shape::Line> lines;
    Shape dead, live, weight;
};

}  // namespace ruvtransload::detail
