// The wall-beam load of a beam of the top frame storey on the plan (drawing
// type 31): a uniform load as an open diagram over the whole beam, a
// detailed load as its two part loads (closed trapezoids) with their
// ordinate labels and the beam's axial force.
#include "DrawLabels.h"
#include "DrawShared.h"
#include "kivelt/qtBeam.h"

#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>
#include <initializer_list>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLoadDraw.h"
#include "kivelt/qtProject.h"

namespace {

constexpr int kDrawType = 31;
// Layers of the model's list: load outlines, load labels, axial-force label.
constexpr int kLayerOutline = 5;
constexpr int kLayerLabel = 6;
constexpr int kLayerAxial = 7;
// Gap between a part load's corner (or the beam line) and its label, mm.
constexpr double kLabelGap = 50.0;
constexpr int kAlignAbove = 0x11;

using drawshared::AllFinite;

CString PairLabel(double first, double second) {
    CString text;
    text.Format(L"%0.2f/%0.2f", first, second);
    return text;
}

}  // namespace

void qtBeam::Draw(int drawType) const {
    if (drawType != kDrawType)
        return;
    const std::vector<double>& v = m_wbLoad.GetValues();
    const int kind = m_wbLoad.GetKind();
    if (kind == qtWBLoad::kNone || v.empty())
        return;
    const qtGlobalData* g = DataOwner();
    if (!g)
        return;
    const double scale = g->GetConstProject().GetLoadLineRatio();
    const double textH = g->GetFontSize();
    // A layer the list does not hold is the default layer (id 0).
    const qoiObjectID outline = g->GetLayerID(kLayerOutline);
    const qoiObjectID label = g->GetLayerID(kLayerLabel);
    const qoiObjectID axial = g->GetLayerID(kLayerAxial);

    if (kind == qtWBLoad::kUniform && v.size() == static_cast<size_t>(qtWBLoad::kUniformCount)) {
        const CString text = PairLabel(v[0], v[1]);
        const double record[5] = {1.0, v[0], 0.0, 0.0, 0.0};
        DrawLineLoadDiagram(m_pt1, m_pt2, record, scale, textH, outline, label, 0.0, text, 2);
    } else if (kind == qtWBLoad::kDetail && v.size() == static_cast<size_t>(qtWBLoad::kDetailCount)) {
        DrawLineLoad(m_pt1, m_pt2, v[10], v[11], v[0], v[1], v[2], v[3], scale, textH, outline, label, 0.0, 1, v[8],
                     v[9], axial);
        DrawLineLoad(m_pt1, m_pt2, v[12], v[13], v[4], v[5], v[6], v[7], scale, textH, outline, label, 0.0, 0, 0.0,
                     0.0, 0);
    }
}

void qtBeam::DrawLineLoad(gePoint2d start, gePoint2d end, double dist, double len, double qA, double qA2, double qB,
                          double qB2, double scale, double textH, qoiObjectID outlineLayer, qoiObjectID labelLayer,
                          double offset, int withN, double n1, double n2, qoiObjectID axialLayer) {
    if (!AllFinite({start.x, start.y, end.x, end.y, dist, len, qA, qA2, qB, qB2, scale, textH, offset, n1, n2}))
        return;
    geVector2d u = end - start;
    const double length = u.Length();
    if (!(length >= xTol::kTolDefault.Length()))
        return;
    u = u / length;
    const geVector2d n = u.Perp();
    const gePoint2d M = gePoint2d::MidPoint(start, end);
    if (std::fabs(offset) >= xTol::kTolDefault.Length()) {
        start += n * offset;
        end += n * offset;
    }
    qoiText label;
    label.SetRotation(u.Direction());
    label.SetHeight(textH);

    const gePoint2d S = start + u * dist;
    const gePoint2d E = S + u * len;
    const gePoint2d A = S + n * (qA * scale);
    const gePoint2d B = E + n * (qB * scale);
    if (qA > 0.0 || qB > 0.0) {
        // A closed trapezoid standing on the beam line.
        gePolyCurve curve;
        for (const gePoint2d& p : {S, E, B, A})
            curve.AddPoint(p);
        curve.SetClosed(true);
        GraphicFunc::SetCurrentLayer(outlineLayer);
        GraphicFunc::AddPolyCurve2d(curve, nullptr, 0.0);
    }

    GraphicFunc::SetCurrentLayer(labelLayer);
    label.SetAlignMode(kAlignAbove);
    // A label whose place is taken moves along its stretch of the beam, then
    // to the beam's other side.
    auto add = [&label](const CString& text, const gePoint2d& at, const gePoint2d& from, const gePoint2d& to) {
        label.SetTextString(text);
        drawshared::AddPlacedText(label, drawshared::SpotsBeside(label, from, to, at, kAlignAbove));
    };
    if (qA > 0.0)
        add(PairLabel(qA, qA2), A + n * kLabelGap, S, E);
    if (qB > 0.0)
        add(PairLabel(qB, qB2), B + n * kLabelGap, S, E);

    if (withN) {
        // On the other side of the beam, its top the gap below the beam line.
        GraphicFunc::SetCurrentLayer(axialLayer);
        if (n1 > 0.0)
            add(PairLabel(n1, n2), M - n * (kLabelGap + textH), start, end);
    }
}
