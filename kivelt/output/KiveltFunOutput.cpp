// Model functions of the results output: the tool tip of a picked member.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtWallGHB.h"
#include "qtReportText.h"

namespace {

// The drawing-type code in the low 12 bits of the drawing-type word.
constexpr int kDrawTypeMask = 0xFFF;

}  // namespace

int KiveltFun::GetToolTipByXData(qoiObjectID entity, const gePoint3d& pick, CString& text) {
    text.Empty();
    qtFloor* storey = nullptr;
    qtBigWall* bigWall = nullptr;
    qtSmallWall* smallWall = nullptr;
    qtLocPress* point = nullptr;
    qtWallGHB* record = nullptr;
    qtCol* column = nullptr;
    const int kind = GetQTXDataType(entity, pick, storey, bigWall, smallWall, point, record, column);
    if (kind <= 0 || kind > 32)
        return 0;
    if (kind == 1 || kind == 2)
        return 1;
    const qtGlobalData* g = qtGlobalData::Global();
    const int drawType = g ? g->GetDrawFlag() & kDrawTypeMask : 0;
    CStringArray lines;
    switch (kind) {
    case 4:
        if (bigWall)
            bigWall->OutputQTDetail(drawType, lines);
        break;
    case 8:
        if (smallWall)
            smallWall->OutputQTDetail(drawType, lines);
        break;
    case 16:
        if (record)
            record->OutputDetail(lines, 1);
        break;
    case 32:
        if (point)
            point->OutputDetail(lines, 1);
        break;
    default:
        return 0;
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        text += qtreport::SafeLine(lines[i]);
    return 1;
}
