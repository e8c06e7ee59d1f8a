// The wall-beam load at a joint of the top frame storey (drawing type 32):
// the dead and live Fz, Mx and My that the masonry above puts on the joint,
// as an arrow of Fz and one "dead/live" line per component.
#include "kivelt/qtNode.h"

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLoadDraw.h"

namespace {

constexpr int kDrawType = 32;
constexpr int kLayerArrow = 5;  // "BeamLoad"
constexpr int kLayerText = 6;   // "BeamLoadFont"

}  // namespace

void qtNode::Draw(int drawType) const {
    if (drawType != kDrawType)
        return;
    double dead[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double live[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    if (!m_wbLoad.GetData(dead[0], dead[1], dead[2], live[0], live[1], live[2]))
        return;
    const qtGlobalData* g = DataOwner();
    if (!g)
        return;
    // The arrow is the joint-arrow length times the load-diagram scale long;
    // without Fz the text block starts one text height above the joint, as
    // the bottom-frame load drawing places its joint loads.
    const double scale = g->GetConstProject().GetLoadLineRatio();
    const double step = g->GetFontSize();
    DrawNodeLoad(m_pt, dead, scale, step, g->GetLayerID(kLayerArrow), g->GetLayerID(kLayerText), 0.0, L"%0.2f/%0.2f",
                 1, live);
}
