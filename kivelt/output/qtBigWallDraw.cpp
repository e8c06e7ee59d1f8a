// The result labels of a big wall on the storey plan: one label beyond the
// wall's left (near-horizontal walls) or lower end by drawing type, and the
// height-thickness ratio of each checked stretch beside the stretch.
#include "DrawLabels.h"
#include "DrawShared.h"
#include "kivelt/qtBigWall.h"

#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiXData.h>

#include <cmath>
#include <initializer_list>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLoadDraw.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtWallGHB.h"
#include "qtReportText.h"

namespace {

// Layer 0 "BigWall" of the model's result layers.
constexpr int kLayerBigWall = 0;
// Entries of the host colour table.
constexpr int kColourGHBPassed = 11;
constexpr int kColourFailed = 12;
constexpr int kColourConcreteShear = 15;
// Alignment codes: centred above, centred below the point.
constexpr int kAlignAbove = 0x11;
constexpr int kAlignBelow = 0x31;
// Design shear = 1.3 x the shear of the seismic action (GB 50011-2010 5.4.1);
// a concrete wall of a frame storey of a bottom frame times that storey's
// amplification besides (7.2.4).
constexpr double kShearFactor = 1.3;
// A wall within 9 degrees of the x axis is labelled at its left end.
constexpr double kNearHorizontal = xAngle::D45 / 5.0;
// The label stands this far beyond the wall face, on top of 1.1 x the
// project's label distance (mm).
constexpr double kLabelGap = 60.0;
// Height-thickness labels: this far beside the wall line, on top of the
// label distance (mm).
constexpr double kGHBGap = 180.0;
// A height-thickness value below this is missing: the record is not labelled.
constexpr double kGHBMissing = 0.001;

using drawshared::AllFinite;
using drawshared::IsFinitePoint;


}  // namespace

void qtBigWall::Draw(int drawType) const { DrawNew(drawType); }

void qtBigWall::DrawNew(int drawType) const {
    const qtGlobalData* g = DataOwner();
    const double tol = xTol::kTolDefault.Length();
    // A wall shorter than the length tolerance has no direction to label by.
    if (!g || !(m_dLength >= tol) || !AllFinite({m_dAngle, m_dThick}) || !IsFinitePoint(m_ptStart) ||
        !IsFinitePoint(m_ptEnd))
        return;

    CString text;
    int colour = -1;  // the layer's
    switch (drawType) {
    case 1:
        text.Format(L"%d", m_nNoInFloor);
        break;
    case 2:
        if (!AllFinite({m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight, m_dAddWeight}))
            return;
        text = drawshared::WallLoadLabel(m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight, m_dAddWeight,
                                         g->GetJDJGModelType() > 0);
        break;
    case 3: {
        if (!(m_dShearV > 0.0) || !std::isfinite(m_dShearV))
            return;
        const double V = kShearFactor * m_dShearV;
        if (IsConcrete()) {
            // A concrete wall of a bottom frame takes the frame storey's
            // amplified shear (GB 50011-2010 7.2.4).
            text.Format(L"%0.2f", V * GetFrameShearRatio());
            colour = kColourConcreteShear;
            break;
        }
        if (!(m_dResistanceV > 0.0) || !std::isfinite(m_dResistanceV))
            return;
        const double r = m_dResistanceV / V;
        if (std::fabs(r) < tol)
            return;
        text.Format(L"%0.2f", r);
        // The verdict of the wall's report: Rv >= 1.3 V within the tolerance.
        if (!qtreport::IsNotLess(m_dResistanceV, V))
            colour = kColourFailed;
        break;
    }
    case 4:
        if (!std::isfinite(m_dShearV))
            return;
        text.Format(L"%.2f", kShearFactor * m_dShearV * (IsConcrete() ? GetFrameShearRatio() : 1.0));
        break;
    case 6:
        if (!std::isfinite(m_dForceN))
            return;
        text.Format(L"%0.2f", m_dForceN / m_dLength * KiveltFun::kUnitK1);
        break;
    case 256: {
        if (m_vJoints.empty())
            return;
        const double k = g->GetFloor(m_nFloorID) ? CalcKForShearV() : 0.0;
        if (!std::isfinite(k))
            return;
        text.Format(L"%0.3f", k);
        break;
    }
    default:
        return;
    }
    if (text.IsEmpty())
        return;

    const double h = 1.1 * g->GetFontSize();
    const double gap = 1.1 * g->GetDisLine() + 0.5 * m_dThick + kLabelGap;

    // The wall's direction folded into (-90, 90 + 0.01 rad] degrees.
    double a = xAngle(m_dAngle).Value();
    if (a < -xAngle::D90)
        a += xAngle::PI;
    else if (a > xAngle::D90 + 0.01)
        a -= xAngle::PI;

    double rotation = 0.0;
    gePoint2d P;
    int align = kAlignAbove;
    if (std::fabs(a) <= kNearHorizontal) {
        // Near-horizontal: beyond the left end, the text across the wall.
        rotation = a + xAngle::D90;
        P = m_ptEnd.x < m_ptStart.x ? m_ptEnd : m_ptStart;
        align = kAlignAbove;
    } else {
        // Any other wall: beyond its lower end.
        if (a < 0.0)
            a += xAngle::PI;
        rotation = a - xAngle::D90;
        P = m_ptEnd.y < m_ptStart.y ? m_ptEnd : m_ptStart;
        align = kAlignBelow;
    }
    const gePoint2d T = P + geVector2d::Polar(xAngle(a + xAngle::PI), gap);
    // Where the near end's place is taken: beyond the other end, hanging
    // the other way.
    const gePoint2d Q = P == m_ptStart ? m_ptEnd : m_ptStart;
    const gePoint2d T2 = Q + geVector2d::Polar(xAngle(a), gap);
    if (!IsFinitePoint(T) || !IsFinitePoint(T2))
        return;

    g->SetLayer(kLayerBigWall);
    ResetQTFont();

    qoiMText label;
    drawshared::SetResultLineSpacing(label);
    label.SetHeight(h);
    label.SetRotation(xAngle(rotation).Value());
    label.SetAlignMode(align);
    label.SetPosition(T);
    label.SetTextString(text.GetString());
    if (colour >= 0)
        label.SetColor(qoiColor::ColorCFG[colour]);
    // A label whose place is taken moves out along the wall's axis, first
    // at the near end, then at the other.
    drawshared::AddPlacedMText(
        label, {drawshared::SpotBeyond(label, T, align, geVector2d::Polar(xAngle(a + xAngle::PI), 1.0)),
                drawshared::SpotBeyond(label, T2, align == kAlignAbove ? kAlignBelow : kAlignAbove,
                                       geVector2d::Polar(xAngle(a), 1.0))});
}

void qtBigWall::DrawGHB(qoiXDataDict& pick) const {
    const qtGlobalData* g = DataOwner();
    if (!g || !(m_dLength >= xTol::kTolDefault.Length()) || !std::isfinite(m_dAngle) ||
        !IsFinitePoint(m_ptStart) || !IsFinitePoint(m_ptEnd))
        return;

    g->SetLayer(kLayerBigWall);
    // The labels stand on the left of the wall's direction.
    geVector2d n = (m_ptEnd - m_ptStart).Perp();
    n.SetLength(g->GetDisLine() + kGHBGap);

    qoiText text;
    text.SetHeight(g->GetFontSize());
    text.SetRotation(m_dAngle);
    text.SetAlignMode(kAlignAbove);

    for (size_t i = 0; i < m_vWallGHB.size(); ++i) {
        const qtWallGHB& r = m_vWallGHB[i];
        bool missing = false;
        for (double v : {r.m_dBeta, r.m_dBetaAllow, r.m_dMu1, r.m_dMu2, r.m_dMuc, r.m_dH0, r.m_dh, r.m_dS})
            missing = missing || !(v >= kGHBMissing) || !std::isfinite(v);
        if (missing)
            continue;
        gePoint2d p1, p2;
        r.GetEndPoints(p1, p2);
        const gePoint2d at = gePoint2d::MidPoint(p1, p2) + n;
        if (!IsFinitePoint(at))
            continue;

        // The picking set names the record by its place in the wall's list.
        KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickGHB, m_nFloorID, ID, static_cast<int>(i));
        CString s;
        s.Format(L"%0.2f/%0.2f", r.m_dBeta, r.m_dBetaAllow);
        text.SetTextString(s.GetString());
        text.SetColor(qoiColor::ColorCFG[r.IsPassed() ? kColourGHBPassed : kColourFailed]);
        drawshared::AddPlacedText(text, drawshared::SpotsBeside(text, p1, p2, at, kAlignAbove));
    }
}
