#pragma once
// Closed plane polygon given by its vertices (the closing edge from the
// last vertex back to the first is implied), and the polyline record used
// for drawing outlines.

#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePoint2dArray.h>
#include <GoxGeo/xTol.h>

#include <vector>

class gePolygon2d {
public:
    gePolygon2d() = default;
    explicit gePolygon2d(const gePoint2dArray& pts) : m_pts(pts) {}
    explicit gePolygon2d(std::vector<gePoint2d> pts) : m_pts(std::move(pts)) {}

    gePoint2dArray& Vertices() { return m_pts; }
    const gePoint2dArray& Vertices() const { return m_pts; }
    void SetVertices(const gePoint2dArray& pts) { m_pts = pts; }
    int NumVertices() const { return m_pts.GetSize(); }
    gePoint2d VertexAt(int i) const { return m_pts[i]; }

    // Enclosed area (mm^2), never negative; 0 for fewer than 3 vertices.
    double Area() const;
    // Shoelace area: positive when the vertices run counter-clockwise.
    double SignedArea() const;
    // The vertices run clockwise (signed area below 0).
    bool IsClockwise() const;

    // Moves edge i (from vertex i to vertex i+1, the last edge back to
    // vertex 0) to its left by distances[i] (outward on a clockwise outline,
    // inward on a counter-clockwise one); a negative distance moves it to its
    // right. The new vertices are the intersections of
    // neighbouring moved edges. Where two neighbouring edges run on in one
    // line (within tol.Angle()) and are moved by different distances, the
    // vertex between them becomes two, joined by a short step. Edges shorter
    // than tol.Length() are dropped with their distances first.
    // Returns false and leaves the polygon unchanged when distances does
    // not hold one value per vertex, or fewer than 3 edges remain, or the
    // polygon encloses no area. The result is not checked for folding: an
    // inward move wider than the outline turns it inside out.
    bool OffsetBy(const std::vector<double>& distances, const xTol& tol = xTol::kTolDefault);
    // Every edge by the same distance.
    bool Offset(double distance, const xTol& tol = xTol::kTolDefault);

    // Corner k (1-based): the k-th vertex, in stored order, at which the
    // outline turns by more than tol.Angle() (vertices lying in line with
    // their neighbours, and repeated vertices, are not corners). Throws
    // std::out_of_range when there is no k-th corner.
    gePoint2d VertexCorner(int k, const xTol& tol = xTol::kTolDefault) const;
    // Number of corners in that sense.
    int NumCorners(const xTol& tol = xTol::kTolDefault) const;

private:
    gePoint2dArray m_pts;
};

// Polyline for drawing: points, an open or closed flag and a constant width.
class gePolyCurve {
public:
    gePolyCurve() = default;

    int GetSize() const { return m_pts.GetSize(); }
    void SetSize(int n) { m_pts.SetSize(n); }
    void SetPointAt(int i, const gePoint2d& p) { m_pts.SetAt(i, p); }
    gePoint2d PointAt(int i) const { return m_pts[i]; }
    int AddPoint(const gePoint2d& p) { return m_pts.Add(p); }
    const gePoint2dArray& Points() const { return m_pts; }

    // A closed polyline also draws the edge from its last point to its first.
    void SetClosed(bool closed) { m_closed = closed; }
    bool IsClosed() const { return m_closed; }
    void SetWidth(double w) { m_width = w; }
    double Width() const { return m_width; }

private:
    gePoint2dArray m_pts;
    bool m_closed = false;
    double m_width = 0.0;
};
