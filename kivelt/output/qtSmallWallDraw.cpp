// The small wall on the storey plan: its label beside the wall by drawing
// type, the lines of its strengthening layers (in the strengthening layout
// and in the overlay over any drawing), the appraisal detail text and the
// short label builder.
#include "DrawLabels.h"
#include "DrawShared.h"
#include "kivelt/qtSmallWall.h"

#include <GoxData/goxGridSeg.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtProject.h"
#include "qtReportText.h"

namespace {

// Layer 1 "SmallWall" of the model's result layers.
constexpr int kLayerSmallWall = 1;
// Entry of the host colour table for a failing ratio.
constexpr int kColourFailed = 12;
// Centred above the label point.
constexpr int kAlignAbove = 0x11;
// Design shear = 1.3 x the shear of the seismic action (GB 50011-2010 5.4.1);
// a concrete wall of a frame storey of a bottom frame times that storey's
// amplification besides (7.2.4).
constexpr double kShearFactor = 1.3;
// Shear, axial force and appraisal ratio at or below this (or within it of
// it) count as missing.
constexpr double kSmall = 0.001;
// Walls shorter than this get no compression or appraisal label (mm).
constexpr double kMinCheckedLength = 250.0;
// The label stands this far beyond the wall face, on top of the project's
// label distance (mm).
constexpr double kLabelGap = 60.0;
// Strengthening lines stand this far outside the wall face (mm).
constexpr double kLayerLineGap = 50.0;
// Labels of walls running more than 9 degrees past the y axis, or downwards,
// are turned round so that they read from left to right.
constexpr double kTurnLimit = xAngle::D90 + xAngle::D45 / 5.0;
// The strengthening type's code for "none".
constexpr int kNoType = 0;

using drawshared::AllFinite;
using drawshared::IsFinitePoint;


// At or below 0.001, or within 0.001 of it (so below 0.002); not a number
// counts as missing too.
bool IsNegligible(double v) { return !(v > kSmall) || std::fabs(v - kSmall) < kSmall; }

bool IsZero(double v) { return std::fabs(v) < xTol::kTolDefault.Length(); }

// A wall whose end points or length lie within the length tolerance has no
// direction: it draws nothing.
bool HasDirection(const qtSmallWall& w) {
    const gePoint2d& s = w.GetStartPt();
    const gePoint2d& e = w.GetEntPt();
    const double tol = xTol::kTolDefault.Length();
    return IsFinitePoint(s) && IsFinitePoint(e) && s.DistanceTo(e) >= tol && w.GetLength() >= tol &&
           std::isfinite(w.GetThick());
}

// A wall of a storey of the bottom frame has no appraisal ratio (that
// storey is appraised as a frame structure), nor any wall of a
// strengthening model without the existing building's appraisal.
bool HasAppraisalRatio(const qtSmallWall& w, const qtGlobalData& g) {
    const qtFloor* storey = w.GetOwnerFloor();
    return (!storey || !storey->IsOfFrameFloor()) && g.CheckJDDataOfOld(0);
}

// The appraisal ratio shown: before strengthening in the appraisal of the
// existing building (model type -1), after it otherwise.
double AppraisalRatio(const qtSmallWall& w, const qtGlobalData& g) {
    return g.GetJDJGModelType() == -1 ? w.GetBetaCJD() : w.GetBetaSJG();
}

// Line type of a strengthening type's code in the overlay, by name: the
// drawing's line-type table has its own order.
const wchar_t* OverlayLineTypeName(int code) {
    switch (code) {
    case 1:
        return L"实线";
    case 2:
        return L"点划线";
    case 3:
        return L"虚线3";
    case 4:
        return L"虚线2";
    default:
        return nullptr;
    }
}

// Direction of travel of the segment's grid at p (the grid runs from its
// first joint to its second): the grid's own direction when straight, the
// tangent of the arc at p otherwise.
geVector2d GridTravelAt(const goxWallSeg& seg, const gePoint2d& p) {
    const geVector2d d1(seg.Direction1());
    if (!seg.IsArc())
        return d1;
    const gePoint2d c = seg.PointC();
    const bool counterClockwise = (seg.PointJT1() - c).Cross(d1) > 0.0;
    const geVector2d t = (p - c).Perp();
    return counterClockwise ? t : -t;
}

// Appends one part of the appraisal detail on a new line; a failing part is
// coloured and the colour is put back after it, so that the parts after it
// keep the text's own colour.
void AddDetailPart(CString& text, const CString& part, bool failing) {
    if (!KiveltFun::AddShowString(text, part, 1, failing ? 1 : 0))
        return;
    if (failing)
        text += qoiMText::ColorRestore();
}

}  // namespace

void qtSmallWall::Draw(int drawType) const {
    const qtGlobalData* g = DataOwner();
    if (!g || !HasDirection(*this))
        return;
    g->SetLayer(kLayerSmallWall);

    // Label geometry: the text reads from left to right.
    gePoint2d p1 = m_ptStart, p2 = m_ptEnd;
    double a = p1.DirectionTo(p2).Value();
    if (a > kTurnLimit || a < -xAngle::D90) {
        std::swap(p1, p2);
        a = a < -xAngle::D90 ? a + xAngle::PI : a - xAngle::PI;
    }
    geVector2d u = (p2 - p1).Perp();
    u.SetLength(g->GetDisLine() + 0.5 * GetThick() + kLabelGap);
    const gePoint2d at = gePoint2d::MidPoint(m_ptStart, m_ptEnd) + u;

    const CString detail = GetShowJGDetail();
    const double V = m_dShearV;
    const double N = m_dForceN;
    CString text;
    bool failing = false;
    switch (drawType) {
    case 1:
        text = GetNoString();
        break;
    case 2:
        if (!AllFinite({m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight, m_dAddWeight}))
            return;
        text = drawshared::WallLoadLabel(m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight, m_dAddWeight,
                                         g->GetJDJGModelType() > 0);
        break;
    case 3:
        if (IsNegligible(V) || !std::isfinite(V))
            return;
        if (IsConcrete()) {
            if (g->GetJDJGModelType() > 0 && AllFinite({m_dResistanceV, m_dSteelAsByCalc}))
                text.Format(L"%.2f/%0.2f", m_dResistanceV, m_dSteelAsByCalc);
        } else {
            if (!std::isfinite(m_dResistanceV))
                return;
            const double r = m_dResistanceV / V / kShearFactor;
            // The verdict of the wall's report: Rv >= 1.3 V within the tolerance.
            if (qtreport::IsNotLess(m_dResistanceV, kShearFactor * V)) {
                text.Format(L"%0.2f", r);
            } else {
                if (IsZero(r) || !std::isfinite(m_dSteelAsByCalc))
                    return;
                text.Format(L"%0.2f (%0.0f)", r, m_dSteelAsByCalc);
                failing = true;
            }
        }
        break;
    case 4:
        if (IsZero(V) || !std::isfinite(V))
            return;
        text.Format(L"%.2f",
                    kShearFactor * V * (IsConcrete() && m_pBigWall ? m_pBigWall->GetFrameShearRatio() : 1.0));
        break;
    case 5: {
        if (GetLength() < kMinCheckedLength || IsConcrete() || IsNegligible(N) || !std::isfinite(N) ||
            !std::isfinite(m_dResistanceN))
            return;
        text.Format(L"%0.2f", m_dResistanceN / N);
        failing = !qtreport::IsNotLess(m_dResistanceN, N);
        break;
    }
    case 6:
        if (IsNegligible(N) || !std::isfinite(N))
            return;
        text.Format(L"%0.2f", N / GetLength() * KiveltFun::kUnitK1);
        break;
    case 9: {
        if (GetLength() < kMinCheckedLength || IsConcrete() || GetGKRatio() > kSlenderRatio ||
            !HasAppraisalRatio(*this, *g))
            return;
        const double v = AppraisalRatio(*this, *g);
        if (!std::isfinite(v))
            return;
        text.Format(L"%0.2f", v);
        failing = v < 1.0;
        break;
    }
    case 10: {
        // The strengthening lines on the wall's own end points; no label.
        const qtJGType* type = g->GetJGTypeByID(m_nJGTypeID);
        if (!type || type->GetType() == kNoType)
            break;
        geVector2d n = (m_ptEnd - m_ptStart).Perp();
        n.SetLength(0.5 * GetThick() + kLayerLineGap);
        GraphicFunc::AddLine2d(m_ptStart + n, m_ptEnd + n, nullptr);
        if (m_nJGLoc == 3)
            GraphicFunc::AddLine2d(m_ptStart - n, m_ptEnd - n, nullptr);
        break;
    }
    case 12:
        text = IsMainWall() ? L"承重墙" : L"自承重墙";
        break;
    case 13:
        text = IsAcrossWall() ? L"横墙" : L"纵墙";
        break;
    case 15:
        if (m_nJGAdd > 0)
            text = L"新增墙";
        break;
    case 16:
        if (IsConcrete() || !AllFinite({m_dGradeM, m_dGradeMU}))
            return;
        text.Format(L"M%.1f/Mu%.1f", m_dGradeM, m_dGradeMU);
        break;
    default:
        break;
    }
    // The appraisal detail takes the place of the seismic and appraisal
    // labels; it marks its own failing parts.
    if ((drawType == 3 || drawType == 9) && !detail.IsEmpty()) {
        text = detail;
        failing = false;
    }
    if (text.IsEmpty())
        return;

    qoiMText label;
    drawshared::SetResultLineSpacing(label);
    label.SetRotation(xAngle(a).Value());
    label.SetAlignMode(kAlignAbove);
    label.SetPosition(at);
    label.SetTextString(text.GetString());
    if (failing)
        label.SetColor(qoiColor::ColorCFG[kColourFailed]);
    // Beside the wall; where that is taken, along it, then hanging on its
    // other side.
    drawshared::AddPlacedMText(label, drawshared::SpotsBeside(label, p1, p2, at, kAlignAbove));
}

void qtSmallWall::DrawJGWall(int drawType) const {
    if (drawType != 10)
        return;
    const qtGlobalData* g = DataOwner();
    const qtJGType* type = g ? g->GetJGTypeByID(m_nJGTypeID) : nullptr;
    if (!type || type->GetType() == kNoType || !HasDirection(*this))
        return;
    const bool first = m_nJGLoc == 1 || m_nJGLoc == 3;
    const bool second = m_nJGLoc == 2 || m_nJGLoc == 3;
    if (!first && !second)
        return;

    // The line type of the code, when the drawing has it; the layer's again
    // afterwards, so that nothing drawn later inherits it.
    const wchar_t* name = OverlayLineTypeName(type->GetType());
    const qoiObjectID lineType = name ? GraphicFunc::GetLineTypeIDByName(name) : 0;
    if (lineType)
        GraphicFunc::SetOverrideLineTypeID(lineType);

    gePoint2d p1, p2;
    OffsetSmallWallLine(this, p1, p2);
    geVector2d n = (m_ptEnd - m_ptStart).Perp();
    n.SetLength(0.5 * GetThick() + kLayerLineGap);
    if (first)
        GraphicFunc::AddLine2d(p1 + n, p2 + n, nullptr);
    if (second)
        GraphicFunc::AddLine2d(p1 - n, p2 - n, nullptr);

    if (lineType)
        GraphicFunc::SetOverrideLineTypeID(0);
}

CString qtSmallWall::GetShowJGDetail() const {
    CString text;
    const qtGlobalData* g = DataOwner();
    if (!g || !g->GetConstProject().IsJDJG())
        return text;
    int s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;
    g->GetShowJDDetail(s1, s2, s3, s4, s5, s6);

    if (s1 || s2 || s3) {
        if (const qtJGType* type = g->GetJGTypeByID(m_nJGTypeID))
            AddDetailPart(text, type->GetShowString(s1, s2, s3), false);
    }
    if (s5 && GetLength() >= kMinCheckedLength && !IsConcrete() && !IsNegligible(GetBetaCJD()) &&
        HasAppraisalRatio(*this, *g)) {
        const double v = AppraisalRatio(*this, *g);
        if (std::isfinite(v)) {
            CString part;
            part.Format(L"RJ:%0.2f", v);
            AddDetailPart(text, part, v < 1.0);
        }
    }
    if (s6 && !IsNegligible(m_dShearV) && std::isfinite(m_dShearV) && !IsConcrete() &&
        std::isfinite(m_dResistanceV)) {
        const double r = m_dResistanceV / m_dShearV / kShearFactor;
        CString part;
        if (qtreport::IsNotLess(m_dResistanceV, kShearFactor * m_dShearV)) {
            part.Format(L"KZ:%0.2f", r);
            AddDetailPart(text, part, false);
        } else if (!IsZero(r) && std::isfinite(m_dSteelAsByCalc)) {
            part.Format(L"KZ:%0.2f (%0.0f)", r, m_dSteelAsByCalc);
            AddDetailPart(text, part, true);
        }
    }
    if (s4)
        AddDetailPart(text, GetNoString(), false);
    return text;
}

int qtSmallWall::GetShowString(CString& text, int& failed, int drawType) const {
    text.Empty();
    failed = 0;
    const double V = m_dShearV;
    const double N = m_dForceN;
    switch (drawType) {
    case 1:
        text = GetNoString();
        return 1;
    case 2:
        if (!AllFinite({m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight, m_dAddWeight}))
            return 0;
        text.Format(L"D%.2f,L%.2f\\PG%.2f, W%.2f", m_dDeadLoad, m_dLiveLoad, m_dGe, m_dWallWeight + m_dAddWeight);
        return 1;
    case 3: {
        if (IsNegligible(V) || !std::isfinite(V) || IsConcrete() || !std::isfinite(m_dResistanceV))
            return 0;
        const double r = m_dResistanceV / V / kShearFactor;
        if (qtreport::IsNotLess(m_dResistanceV, kShearFactor * V)) {
            text.Format(L"%0.2f", r);
            return 1;
        }
        if (IsZero(r) || !std::isfinite(m_dSteelAsByCalc))
            return 0;
        text.Format(L"%0.2f (%0.0f)", r, m_dSteelAsByCalc);
        failed = 1;
        return 1;
    }
    case 4:
        if (IsZero(V) || !std::isfinite(V))
            return 0;
        text.Format(L"%.2f", kShearFactor * V);
        return 1;
    case 5:
        if (GetLength() < kMinCheckedLength || IsConcrete() || IsNegligible(N) || !std::isfinite(N) ||
            !std::isfinite(m_dResistanceN))
            return 0;
        text.Format(L"%0.2f", m_dResistanceN / N);
        failed = qtreport::IsNotLess(m_dResistanceN, N) ? 0 : 1;
        return 1;
    case 6:
        if (IsNegligible(N) || !std::isfinite(N) || !(GetLength() >= xTol::kTolDefault.Length()))
            return 0;
        text.Format(L"%0.2f", N / GetLength() * KiveltFun::kUnitK1);
        return 1;
    case 9: {
        const qtGlobalData* g = DataOwner();
        if (!g || GetLength() < kMinCheckedLength || IsConcrete() || IsNegligible(GetBetaCJD()))
            return 0;
        const double v = AppraisalRatio(*this, *g);
        if (!std::isfinite(v))
            return 0;
        text.Format(L"%0.2f", v);
        failed = v < 1.0 ? 1 : 0;
        return 1;
    }
    default:
        return 1;
    }
}

int OffsetSmallWallLine(const qtSmallWall* wall, gePoint2d& start, gePoint2d& end) {
    if (!wall) {
        start = end = gePoint2d::kOrigin;
        return 0;
    }
    start = wall->GetStartPt();
    end = wall->GetEntPt();
    const geVector2d dir = end - start;
    if (!IsFinitePoint(start) || !IsFinitePoint(end) || dir.Length() < xTol::kTolDefault.Length())
        return 0;
    const std::vector<goxWallSeg*>* segs = wall->GetPMWallVector();
    if (!segs)
        return 0;
    for (const goxWallSeg* seg : *segs) {
        if (!seg || !seg->Grid())
            continue;
        const double e = seg->Eccentricity();
        if (e == 0.0 || !std::isfinite(e))
            continue;
        // The host moves the wall's centre line to the left of its grid's
        // direction; the wall may run either way along the grid.
        const bool alongGrid = dir.Dot(GridTravelAt(*seg, gePoint2d::MidPoint(start, end))) >= 0.0;
        geVector2d k = dir.Perp();
        k.SetLength(alongGrid ? e : -e);
        start += k;
        end += k;
        return 1;
    }
    return 0;
}
