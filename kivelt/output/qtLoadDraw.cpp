// Load-diagram primitives of the result drawings: line-load diagrams along a
// member, load arrows, the load block of a joint, and the text style
// "QTFont" of every result text.
//
// Geometry is checked before anything is added: a member shorter than the
// length tolerance, a zero-length arrow or a non-finite value draws nothing,
// so no NaN or infinite point reaches the drawing database.
#include "DrawLabels.h"
#include "DrawShared.h"
#include "kivelt/qtLoadDraw.h"

#include <afxexc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>
#include <initializer_list>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"

namespace {

constexpr double kTol = xTol::kTolDefault.Length();
// Alignment codes: centred above, hanging centred below, centred on; the
// partial-load end labels attach left or right of their corner.
constexpr int kAlignAbove = 0x11;
constexpr int kAlignBelow = 0x31;
constexpr int kAlignCentre = 0x21;
constexpr int kAlignAboveLeft = 0x10;
constexpr int kAlignMiddleLeft = 0x20;
constexpr int kAlignAboveRight = 0x12;
constexpr int kAlignMiddleRight = 0x22;
// The two barbs of an arrow leave its head at +-0.5 rad from the shaft and
// are a quarter of its length.
constexpr double kBarbTurn = 0.5;
constexpr double kBarbShare = 0.25;

// The drawing settings of the current model (the defaults of a fresh project
// when there is no model object).
const qtProject& Settings() {
    static const qtProject defaults;
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetConstProject() : defaults;
}

using drawshared::AllFinite;
using drawshared::IsFinitePoint;


// The value(s) through a label format: a format with one or two
// floating-point fields takes a (and b), a finished label without fields is
// itself. A format the values do not fit is shown as it stands.
CString FormatLabel(const wchar_t* format, double a, double b) {
    if (!format)
        return CString();
    CString text;
    try {
        text.Format(format, a, b);
    } catch (const CException&) {
        text = format;
    }
    return text;
}

void AddOpenOutline(std::initializer_list<gePoint2d> points, qoiObjectID layer) {
    gePolyCurve curve;
    for (const gePoint2d& p : points)
        curve.AddPoint(p);
    curve.SetClosed(false);
    GraphicFunc::SetCurrentLayer(layer);
    GraphicFunc::AddPolyCurve2d(curve, nullptr, 0.0);
}

// A diagram's label on the member from S to E: where it is put, else along
// the member or on its other side where that place is taken.
void AddLabel(qoiText& label, const CString& text, const gePoint2d& at, int align, const gePoint2d& S,
              const gePoint2d& E) {
    label.SetTextString(text);
    drawshared::AddPlacedText(label, drawshared::SpotsBeside(label, S, E, at, align));
}

}  // namespace

void DrawLineLoadDiagram(const gePoint2d& start, const gePoint2d& end, const double* record, double scale,
                         double textHeight, qoiObjectID outlineLayer, qoiObjectID labelLayer, double offset,
                         const wchar_t* format, int placement) {
    if (!record)
        return;
    const double q1 = record[1], q2 = record[2], q3 = record[3], q4 = record[4];
    // The kind is the first value truncated; one that is no small number
    // names no kind.
    if (!AllFinite({record[0], q1, q2, q3, q4, scale, offset}) || std::fabs(record[0]) > 1.0e6 ||
        !IsFinitePoint(start) || !IsFinitePoint(end))
        return;
    const int kind = static_cast<int>(record[0]);

    geVector2d u = end - start;
    const double length = u.Length();
    if (!(length >= kTol))
        return;
    u = u / length;
    const geVector2d n = u.Perp();  // the left side seen from start
    gePoint2d S = start;
    gePoint2d E = end;
    if (std::fabs(offset) >= kTol) {
        S += n * offset;
        E += n * offset;
    }

    const bool outer = placement == 2;
    qoiText label;
    label.SetRotation(u.Direction());
    label.SetHeight(textHeight);

    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6: {
        gePoint2d A, B;
        if (kind == 6) {
            A = S + u * q2 + n * (scale * q1);
            B = E - u * q2 + n * (scale * q1);
        } else {
            if (kind == 2)
                E = S + u * q2;
            else if (kind == 3)
                S = S + u * (length - q2);
            A = S + n * (scale * q1);
            B = E + n * (scale * q1);
        }
        AddOpenOutline({S, A, B, E}, outlineLayer);
        GraphicFunc::SetCurrentLayer(labelLayer);
        const gePoint2d top = gePoint2d::MidPoint(A, B);
        const CString text = FormatLabel(format, q1, 0.0);
        if (outer)
            AddLabel(label, text, top, kAlignAbove, S, E);
        else
            AddLabel(label, text, gePoint2d::MidPoint(gePoint2d::MidPoint(S, E), top), kAlignCentre, S, E);
        break;
    }
    case 4: {
        // A point load: an arrow pointing down the drawing at its point,
        // whatever the member's direction.
        const gePoint2d C = S + u * q2;
        GraphicFunc::SetCurrentLayer(outlineLayer);
        DrawLoadArrow(C, geVector2d::kYAxis, scale * q1, 1.0);
        break;
    }
    case 10: {
        const gePoint2d S1 = S + u * q2;
        const gePoint2d E1 = S1 + u * (2.0 * q3);
        const gePoint2d M = S1 + u * q3;
        const gePoint2d P = M + n * (scale * q1);
        AddOpenOutline({S1, P, E1}, outlineLayer);
        GraphicFunc::SetCurrentLayer(labelLayer);
        const CString text = FormatLabel(format, q1, 0.0);
        if (outer)
            AddLabel(label, text, P, kAlignAbove, S, E);
        else
            AddLabel(label, text, gePoint2d::MidPoint(P, M), kAlignCentre, S, E);
        break;
    }
    case 11: {
        const gePoint2d S1 = S + u * q3;
        const gePoint2d E1 = S1 + u * q4;
        const gePoint2d A = S1 + n * (scale * q1);
        const gePoint2d B = E1 + n * (scale * q2);
        AddOpenOutline({S1, A, B, E1}, outlineLayer);
        GraphicFunc::SetCurrentLayer(labelLayer);
        // Each label stands half a text height inside its end, so that the
        // end label of one part and the start label of the next, where two
        // parts meet, keep a text height between them.
        const geVector2d inset = u * (0.5 * textHeight);
        if (q1 > 0.0) {
            const CString text = FormatLabel(format, q1, 0.0);
            if (outer)
                AddLabel(label, text, A + inset, kAlignAboveLeft, S, E);
            else
                AddLabel(label, text, gePoint2d::MidPoint(S1, A) + inset, kAlignMiddleLeft, S, E);
        }
        if (q2 > 0.0) {
            const CString text = FormatLabel(format, q2, 0.0);
            if (outer)
                AddLabel(label, text, B - inset, kAlignAboveRight, S, E);
            else
                AddLabel(label, text, gePoint2d::MidPoint(E1, B) - inset, kAlignMiddleRight, S, E);
        }
        break;
    }
    default:
        break;
    }
}

void DrawLoadArrow(const gePoint2d& tip, const geVector2d& dir, double length, double factor) {
    const double l = length * factor;
    if (!IsFinitePoint(tip) || !AllFinite({dir.x, dir.y, l}) || !(dir.Length() * std::fabs(l) >= kTol))
        return;
    GraphicFunc::AddLine2d(tip, tip + dir * l, nullptr);
    geVector2d barb = dir;
    barb.RotateBy(xAngle(kBarbTurn));
    GraphicFunc::AddLine2d(tip, tip + barb * (l * kBarbShare), nullptr);
    barb = dir;
    barb.RotateBy(xAngle(-kBarbTurn));
    GraphicFunc::AddLine2d(tip, tip + barb * (l * kBarbShare), nullptr);
}

void DrawNodeLoad(const gePoint2d& joint, const double* values, double lengthFactor, double lineStep,
                  qoiObjectID arrowLayer, qoiObjectID textLayer, double offset, const wchar_t* format,
                  int withSecond, const double* second) {
    static const wchar_t* const kLabels[6] = {L"Fz", L"Mx", L"My", L"Px", L"Py", L"Txy"};
    if (!values || !IsFinitePoint(joint) || !AllFinite({lengthFactor, lineStep, offset}))
        return;
    const double* w = withSecond ? second : nullptr;
    const geVector2d up = geVector2d::kYAxis;
    gePoint2d J = joint;
    if (std::fabs(offset) >= kTol)
        J += up * offset;

    // A component is shown when its value, or with a second set the second
    // value, is not below the tolerance; a non-finite value is not shown.
    auto present = [&](int i) {
        const double a = values[i];
        const double b = w ? w[i] : 0.0;
        return AllFinite({a, b}) && (std::fabs(a) >= kTol || std::fabs(b) >= kTol);
    };

    gePoint2d anchor = J + up * lineStep;
    if (present(0)) {
        const double k = Settings().GetArrowLen();
        GraphicFunc::SetCurrentLayer(arrowLayer);
        DrawLoadArrow(J, up, k, lengthFactor);
        if (std::isfinite(k * lengthFactor))
            anchor = J + up * (k * lengthFactor);
    }

    CString block;
    for (int i = 0; i < 6; ++i) {
        if (!present(i))
            continue;
        if (!block.IsEmpty())
            block += qoiMText::ParagraphBreak;
        block += kLabels[i];
        block += FormatLabel(format, values[i], w ? w[i] : 0.0);
    }
    if (block.IsEmpty())
        return;
    qoiMText text;
    drawshared::SetResultLineSpacing(text);
    text.SetAlignMode(kAlignAbove);
    text.SetTextString(block);
    GraphicFunc::SetCurrentLayer(textLayer);
    // A block whose place is taken moves up along its arrow, else it hangs
    // below the joint and moves down.
    drawshared::AddPlacedMText(text, {drawshared::SpotBeyond(text, anchor, kAlignAbove, up),
                                      drawshared::SpotBeyond(text, J - up * lineStep, kAlignBelow, -up)});
}

void ResetQTFont() {
    qoiTextStyle style;
    style.SetName(L"QTFont");
    style.SetFontName(L"宋体");
    style.SetFlags(style.Flags() & ~1u);
    style.SetHeight(Settings().GetFontSize());
    style.SetWidthFactor(0.7);
    GraphicFunc::SetTextStyle(style, 1, nullptr);
}
