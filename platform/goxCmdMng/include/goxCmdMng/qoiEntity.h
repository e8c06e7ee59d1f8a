#pragma once
// Drawing entities: the common base and the geometric entities (line,
// circle, arc, polyline). The texts are in qoiText.h.
//
// The caller builds an entity and hands it to GraphicFunc, which stores its
// own copy and gives the copy its id, the current layer, the override line
// type and a copy of the override extended data. Those four are read-only
// here; the colour is the caller's (by layer unless set).

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiTypes.h>
#include <goxCmdMng/qoiXData.h>

#include <GoxGeo/geCurve2d.h>
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePolygon2d.h>

#include <memory>
#include <vector>

namespace cmdmng::detail {
struct EntityAccess;
}

class qoiEntity {
public:
    enum class Kind { Line, Circle, PolyCurve, Text, MText, Arc };

    virtual ~qoiEntity() = default;
    virtual Kind Type() const = 0;
    virtual std::unique_ptr<qoiEntity> Clone() const = 0;

    // 0 until the drawing database has stored the entity.
    qoiObjectID Id() const { return m_id; }
    qoiObjectID LayerId() const { return m_layer; }
    // 0: the layer's line type.
    qoiObjectID LineTypeId() const { return m_lineType; }
    const qoiXDataDict& XData() const { return m_xdata; }

    const qoiColor& Color() const { return m_color; }
    void SetColor(const qoiColor& c) { m_color = c; }

protected:
    qoiEntity() = default;
    qoiEntity(const qoiEntity&) = default;
    qoiEntity& operator=(const qoiEntity&) = default;

private:
    friend struct cmdmng::detail::EntityAccess;

    qoiObjectID m_id = kQoiNullID;
    qoiObjectID m_layer = kQoiNullID;
    qoiObjectID m_lineType = kQoiNullID;
    qoiColor m_color;
    qoiXDataDict m_xdata;
};

// Straight line.
class qoiLine : public qoiEntity {
public:
    qoiLine() = default;
    qoiLine(const gePoint2d& p1, const gePoint2d& p2) : m_p1(p1), m_p2(p2) {}
    explicit qoiLine(const geLine2d& line) : m_p1(line.Point1()), m_p2(line.Point2()) {}

    Kind Type() const override { return Kind::Line; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiLine>(*this); }

    gePoint2d StartPoint() const { return m_p1; }
    gePoint2d EndPoint() const { return m_p2; }
    geLine2d Line() const { return geLine2d(m_p1, m_p2); }
    void Set(const gePoint2d& p1, const gePoint2d& p2) { m_p1 = p1; m_p2 = p2; }

private:
    gePoint2d m_p1;
    gePoint2d m_p2;
};

// Full circle.
class qoiCircle : public qoiEntity {
public:
    qoiCircle() = default;
    qoiCircle(const gePoint2d& centre, double radius) : m_centre(centre), m_radius(radius) {}

    Kind Type() const override { return Kind::Circle; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiCircle>(*this); }

    gePoint2d Center() const { return m_centre; }
    double Radius() const { return m_radius; }

private:
    gePoint2d m_centre;
    double m_radius = 0.0;
};

// Circular arc (a wall on an arc grid).
class qoiArc : public qoiEntity {
public:
    qoiArc() = default;
    explicit qoiArc(const geArc2d& arc) : m_arc(arc) {}

    Kind Type() const override { return Kind::Arc; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiArc>(*this); }

    const geArc2d& Arc() const { return m_arc; }
    void Set(const geArc2d& arc) { m_arc = arc; }

private:
    geArc2d m_arc;
};

// Polyline with a constant width and, optionally, a start and an end width
// for each segment (one value per segment: points - 1, or points when
// closed).
class qoiPolyCurve : public qoiEntity {
public:
    qoiPolyCurve() = default;
    explicit qoiPolyCurve(const gePolyCurve& curve, double width = 0.0) : m_curve(curve), m_width(width) {}

    Kind Type() const override { return Kind::PolyCurve; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiPolyCurve>(*this); }

    const gePolyCurve& Curve() const { return m_curve; }
    double Width() const { return m_width; }
    const std::vector<double>& StartWidths() const { return m_startWidths; }
    const std::vector<double>& EndWidths() const { return m_endWidths; }
    int NumSegments() const;

    void SetCurve(const gePolyCurve& curve) { m_curve = curve; }
    void SetWidth(double w) { m_width = w; }
    // false (and nothing changed) when a list is neither empty nor one value
    // per segment.
    bool SetSegmentWidths(const std::vector<double>& startWidths, const std::vector<double>& endWidths);

private:
    gePolyCurve m_curve;
    double m_width = 0.0;
    std::vector<double> m_startWidths;
    std::vector<double> m_endWidths;
};
