// The reinforcement text of a column on the plan (drawing type 14): the
// rebar group's lines hanging to the right and downward from corner 1 of the
// host column's outline, or from the joint when no host column is bound.
#include "DrawShared.h"
#include "kivelt/qtCol.h"

#include <GoxData/goxJointSeg.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>
#include <stdexcept>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"

namespace {

constexpr int kLayerColumn = 12;
constexpr int kAlignBelowRight = 0x30;

}  // namespace

void qtCol::Draw(int /*drawType*/) const {
    // The current layer stays as it is when the list has no column layer.
    if (const qtGlobalData* g = DataOwner())
        g->SetLayer(kLayerColumn);

    gePoint2d anchor;
    bool placed = false;
    if (m_pGoxCol) {
        // An outline without corners (no section) falls back to the joint.
        try {
            anchor = m_pGoxCol->Outline(1.0).VertexCorner(1, xTol::kTolDefault);
            placed = true;
        } catch (const std::out_of_range&) {
        }
    }
    if (!placed && m_pNode) {
        anchor = m_pNode->GetJointPt();
        placed = true;
    }
    if (!placed || !std::isfinite(anchor.x) || !std::isfinite(anchor.y))
        return;

    qoiMText text;
    drawshared::SetResultLineSpacing(text);
    text.SetAlignMode(kAlignBelowRight);
    text.SetTextString(BarGroup().DrawString());
    text.SetPosition(anchor);
    GraphicFunc::AddMText(text, nullptr);
}
