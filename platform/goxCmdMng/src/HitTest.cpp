// Which entities lie under a pick: distance of a point from an entity's
// drawn shape. Texts are taken as the box their characters fill: a CJK
// character as wide as the text height, any other character 0.6 of it.

#include "Paper.h"
#include "State.h"

#include <goxCmdMng/qoiText.h>

#include <algorithm>
#include <cmath>

namespace cmdmng::detail {
namespace {

double SegmentDistance(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b)
{
    const geVector2d ab = b - a;
    const double len2 = ab.LengthSqrd();
    double t = len2 > 0.0 ? (p - a).Dot(ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.DistanceTo(a + ab * t);
}

double LineWidth(std::wstring_view line, double height, double widthFactor)
{
    return EstimatedTextWidth(line, height, widthFactor);
}

// The point p lies within `margin` of the box [x0, x1] x [y0, y1], given in
// the text's own axes with origin `at` and rotation `rotation`.
bool NearBox(const gePoint2d& p, const gePoint2d& at, double rotation, double x0, double x1, double y0, double y1,
             double margin)
{
    geVector2d d = p - at;
    d.RotateBy(xAngle(-rotation));
    const double dx = d.x < x0 ? x0 - d.x : (d.x > x1 ? d.x - x1 : 0.0);
    const double dy = d.y < y0 ? y0 - d.y : (d.y > y1 ? d.y - y1 : 0.0);
    return std::hypot(dx, dy) <= margin;
}

void HorizontalRange(int align, double width, double& x0, double& x1)
{
    switch (align & 0xF) {
    case 1: x0 = -width / 2.0; x1 = width / 2.0; break;
    case 2: x0 = -width; x1 = 0.0; break;
    default: x0 = 0.0; x1 = width; break;
    }
}

void VerticalRange(int align, double height, double& y0, double& y1)
{
    switch (align >> 4) {
    case 2: y0 = -height / 2.0; y1 = height / 2.0; break;
    case 3: y0 = -height; y1 = 0.0; break;
    default: y0 = 0.0; y1 = height; break;  // baseline and bottom
    }
}

}  // namespace

bool EntityNear(const qoiEntity& e, const gePoint2d& p, double aperture)
{
    switch (e.Type()) {
    case qoiEntity::Kind::Line: {
        const auto& l = static_cast<const qoiLine&>(e);
        return SegmentDistance(p, l.StartPoint(), l.EndPoint()) <= aperture;
    }
    case qoiEntity::Kind::Circle: {
        const auto& c = static_cast<const qoiCircle&>(e);
        return std::abs(p.DistanceTo(c.Center()) - c.Radius()) <= aperture;
    }
    case qoiEntity::Kind::Arc: {
        // Near the circle and within the swept angle, or near an end point.
        const geArc2d& a = static_cast<const qoiArc&>(e).Arc();
        if (p.DistanceTo(a.Point1()) <= aperture || p.DistanceTo(a.Point2()) <= aperture)
            return true;
        if (std::abs(p.DistanceTo(a.Center()) - a.Radius()) > aperture)
            return false;
        double param = 0.0, offset = 0.0;
        a.GetPerpFoot(p, param, offset);
        return param >= 0.0 && param <= 1.0;
    }
    case qoiEntity::Kind::PolyCurve: {
        const auto& pc = static_cast<const qoiPolyCurve&>(e);
        const gePolyCurve& curve = pc.Curve();
        double halfWidth = pc.Width() / 2.0;
        for (double w : pc.StartWidths())
            halfWidth = std::max(halfWidth, w / 2.0);
        for (double w : pc.EndWidths())
            halfWidth = std::max(halfWidth, w / 2.0);
        const int n = curve.GetSize();
        for (int i = 0; i + 1 < n; ++i)
            if (SegmentDistance(p, curve.PointAt(i), curve.PointAt(i + 1)) <= aperture + halfWidth)
                return true;
        return curve.IsClosed() && n > 2 &&
               SegmentDistance(p, curve.PointAt(n - 1), curve.PointAt(0)) <= aperture + halfWidth;
    }
    case qoiEntity::Kind::Text: {
        const auto& t = static_cast<const qoiText&>(e);
        const double h = std::max(ShownTextHeight(t), 0.0);
        const gePoint2d at = t.AlignMode() == 0 ? t.InsertPoint() : t.AlignPoint();
        double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
        HorizontalRange(t.AlignMode(), LineWidth(t.TextString(), h, t.WidthFactor()), x0, x1);
        VerticalRange(t.AlignMode(), h, y0, y1);
        return NearBox(p, at, t.Rotation(), x0, x1, y0, y1, aperture);
    }
    case qoiEntity::Kind::MText: {
        const auto& m = static_cast<const qoiMText&>(e);
        const double h = std::max(ShownTextHeight(m), 0.0);
        const auto lines = qoiMText::PlainLines(m.TextString());
        double width = 0.0;
        for (const auto& line : lines)
            width = std::max(width, LineWidth(line, h, 1.0));
        const double pitch = MTextLinePitch(m, h);  // as the writers lay the lines out
        const double height = h + pitch * static_cast<double>(lines.size() - 1);
        double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
        HorizontalRange(m.AlignMode(), width, x0, x1);
        // A multi-line text hangs from its point unless it is set on it.
        VerticalRange((m.AlignMode() >> 4) == 0 ? 0x30 : m.AlignMode(), height, y0, y1);
        return NearBox(p, m.Position(), m.Rotation(), x0, x1, y0, y1, aperture);
    }
    }
    return false;
}

}  // namespace cmdmng::detail
