#include "kivelt/qtInputMoniter.h"

#include <afx.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"

// The tool tip of the first entity under the cursor that names a member
// with one: that member's report lines for the drawing shown.
std::int64_t qtInputMoniter::Monitor(const qoiInputPoint& input, qoiInputPointMonitorResult& result) {
    const qoiObjectIDVector& entities = input.EntitiesPicked();
    qtGlobalData* g = qtGlobalData::Global();
    if (entities.empty() || !g || !g->GetCurrentFloor())
        return 0;
    for (qoiObjectID e : entities) {
        CString text;
        if (KiveltFun::GetToolTipByXData(e, input.PointComputed(), text)) {
            result.SetTooltipString(text.GetString());
            return 0;
        }
    }
    return 0;
}
