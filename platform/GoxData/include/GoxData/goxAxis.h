#pragma once
// An axis of a host storey: the line or circle that a row of grids lies on.
// A straight axis runs from Point1 to Point2 over all its grids; an arc axis
// runs counter-clockwise about PointC from Point1 to Point2.

#include <GoxData/goxFwd.h>
#include <GoxGeo/geCurve2d.h>

#include <afxstr.h>

#include <vector>

class goxAxis {
public:
    goxAxis(const goxAxis&) = delete;
    goxAxis& operator=(const goxAxis&) = delete;

    int Index() const { return m_index; }
    // Name from the model file; "" for an axis the loader derived.
    const CString& Name() const { return m_name; }
    bool IsArc() const { return m_arc; }
    // 0 straight, 1 arc.
    int Kind() const { return m_arc ? 1 : 0; }
    gePoint2d Point1() const { return m_arc ? m_arcCurve.Point1() : m_line.Point1(); }
    gePoint2d Point2() const { return m_arc ? m_arcCurve.Point2() : m_line.Point2(); }
    // Centre of an arc axis; the midpoint of a straight one.
    gePoint2d PointC() const;
    geLine2d AsLine() const { return geLine2d(Point1(), Point2()); }
    // The arc (meaningful for an arc axis only).
    const geArc2d& AsArc() const { return m_arcCurve; }
    // Direction of a straight axis (from Point1 to Point2); the tangent at
    // Point1 of an arc axis.
    xAngle Direction() const;

    // Its grids in order along the axis.
    int NumGrid() const { return static_cast<int>(m_grids.size()); }
    goxGrid* GridAt(int i) const;
    const std::vector<goxGrid*>& Grids() const { return m_grids; }
    goxModelFloor* Floor() const { return m_floor; }

private:
    friend class GoxData::detail::FloorFactory;
    goxAxis() = default;

    int m_index = -1;
    CString m_name;
    bool m_arc = false;
    geLine2d m_line;
    geArc2d m_arcCurve;
    std::vector<goxGrid*> m_grids;
    goxModelFloor* m_floor = nullptr;
};
