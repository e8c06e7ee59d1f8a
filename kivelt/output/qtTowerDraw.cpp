// The bottom-frame overturning drawings of a tower (drawing types 21 to 24):
// the vertical joint forces by which the top frame storey carries the
// overturning moment, each as an arrow with its value, and a caption with
// the tower's overturning moment (kN m) and storey shear (kN).
//
// The forces keep the sign of the load file, where a joint load is positive
// downwards: a positive force presses on the joint (an arrow down onto it),
// a negative one lifts it (an arrow up from it), and the value is written
// with its sign.
#include "DrawShared.h"
#include "kivelt/qtTower.h"

#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"

namespace {

constexpr int kLayerTower = 4;
constexpr int kArrowColour = 12;
constexpr int kAlignAbove = 0x11;
// The arrow: 800 long, its head 200 deep and 200 wide, at the joint for a
// downward force and at the far end for an uplift (mm).
constexpr double kArrowLength = 800.0;
constexpr double kHeadDepth = 200.0;
constexpr double kHeadHalfWidth = 100.0;
// The caption stands 800 mm plus 1.32 text heights below the storey's
// bottom centre, 1.2 text heights high.
constexpr double kCaptionDrop = 800.0;
constexpr double kCaptionDropPerText = 1.32;
constexpr double kCaptionHeightFactor = 1.2;

// 1 when the storey holds a joint of the tower (its bottom centre is then a
// point of the tower's plan).
bool HasJointOfTower(const qtFloor& storey, int towerID) {
    for (int i = 0;; ++i) {
        const qtNode* node = storey.GetConstNodeByIndex(i);
        if (!node)
            return false;
        if (node->GetTowerID() == towerID)
            return true;
    }
}

}  // namespace

void qtTower::Draw(int drawType) const {
    const int n = m_nFrameFloorNum;
    if (n <= 0 || IsFrame() != 1 || m_vFloors.empty() || static_cast<size_t>(n) >= m_vFloors.size() ||
        m_outline.GetSize() <= 0)
        return;

    const wchar_t* title = nullptr;
    const std::vector<double>* values = nullptr;
    double M = 0.0, V = 0.0;
    switch (drawType) {
    case 21:
        title = L"底框地震 EX 简图 (单位 : KN, KN*m)";
        values = &m_vSeismFX;
        M = m_dSeismOverturnM;
        V = m_dSeismFX;
        break;
    case 22:
        title = L"底框地震 EY 简图 (单位 : KN, KN*m)";
        values = &m_vSeismFY;
        M = m_dSeismOverturnM;
        V = m_dSeismFY;
        break;
    case 23:
        title = L"底框风荷载 WX 简图 (单位 : KN, KN*m)";
        values = &m_vWindFX;
        M = m_dWindOverturnMX;
        V = m_dWindFX;
        break;
    case 24:
        title = L"底框风荷载 WY 简图 (单位 : KN, KN*m)";
        values = &m_vWindFY;
        M = m_dWindOverturnMY;
        V = m_dWindFY;
        break;
    default:
        return;
    }

    const qtGlobalData* g = DataOwner();
    const double h = g ? g->GetFontSize() : 210.0;
    qoiMText text;
    drawshared::SetResultLineSpacing(text);
    text.SetHeight(h);
    text.SetAlignMode(kAlignAbove);
    if (g)
        g->SetLayer(kLayerTower);

    // Only the joints that exist: a value list longer than the point list
    // draws no more than the points.
    const size_t count = std::min(values->size(), static_cast<size_t>(m_outline.GetSize()));
    const qoiColor& red = qoiColor::ColorCFG[kArrowColour];
    for (size_t i = 0; i < count; ++i) {
        const double v = (*values)[i];
        const gePoint2d p = m_outline[static_cast<int>(i)];
        if (!std::isfinite(v) || xTol::IsEqual(v, 0.0, xTol::kTolDefault) || !std::isfinite(p.x) ||
            !std::isfinite(p.y))
            continue;
        const gePoint2d top(p.x, p.y + kArrowLength);
        // The head at the joint for a force pressing on it, at the top for
        // one lifting it.
        const bool down = v > 0.0;
        const gePoint2d tip = down ? p : top;
        const double headY = down ? p.y + kHeadDepth : top.y - kHeadDepth;
        const gePoint2d lines[3][2] = {{down ? top : p, tip},
                                       {gePoint2d(p.x - kHeadHalfWidth, headY), tip},
                                       {gePoint2d(p.x + kHeadHalfWidth, headY), tip}};
        for (const auto& line : lines) {
            qoiObjectID id = kQoiNullID;
            if (GraphicFunc::AddLine2d(line[0], line[1], &id) == 0)
                GraphicFunc::SetEntColorAt(id, red);
        }
        CString value;
        value.Format(L"%.1f", v);
        text.SetTextString(value);
        text.SetPosition(top);
        GraphicFunc::AddMText(text, nullptr);
    }

    const qtFloor* frameTop = m_vFloors[static_cast<size_t>(n - 1)];
    if (!frameTop || !HasJointOfTower(*frameTop, ID))
        return;
    const gePoint2d C = frameTop->GetBottomCenter(ID);
    CString caption;
    if (g && g->GetTowNum() > 1)
        caption.Format(L"第%d塔 ", ID + 1);
    caption += title;
    caption += qoiMText::ParagraphBreak;
    caption.AppendFormat(L"M = %.2f  V = %0.2f", M / KiveltFun::kUnitK1, V);
    text.SetTextString(caption);
    text.SetHeight(kCaptionHeightFactor * h);
    text.SetPosition(gePoint2d(C.x, C.y - kCaptionDrop - kCaptionDropPerText * h));
    GraphicFunc::AddMText(text, nullptr);
}
