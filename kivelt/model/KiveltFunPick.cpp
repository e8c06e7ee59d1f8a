// Model functions of picking: the member that a drawn entity's picking data
// names, in the masonry drawings ("qtXData") and in the host's plan drawing
// ("STPLAN").
#include <RUVCad.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiXData.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtWallGHB.h"

namespace {

// The height-thickness drawing type, in the low 12 bits of the drawing-type word.
constexpr int kDrawGHB = 7;
constexpr int kDrawTypeMask = 0xFFF;

// The member of a "qtXData" set: {kind, storey ID, member ID, sub-index}.
int FromMasonryDrawing(qtGlobalData& model, const qoiXData::Int& set, qtFloor*& storey, qtBigWall*& bigWall,
                       qtSmallWall*& smallWall, qtLocPress*& point, qtWallGHB*& record, qtCol*& column) {
    // A set written by this library has four entries; a shorter one names
    // nothing.
    if (set.size() < 4)
        return 0;
    const int kind = set[0];
    storey = model.GetFloor(set[1]);
    if (!storey)
        return 0;
    const int id = set[2];
    switch (kind) {
    case KiveltFun::kPickBigWall:
        bigWall = storey->GetBigWall(id);
        break;
    case KiveltFun::kPickSmallWall:
        smallWall = storey->GetSmallWall(id);
        break;
    case KiveltFun::kPickGHB:
        bigWall = storey->GetBigWall(id);
        if (bigWall)
            record = bigWall->GetWallGHB(set[3]);
        break;
    case KiveltFun::kPickLocPress:
        point = storey->GetLocPressByID(id);
        break;
    case KiveltFun::kPickColumn:
        // A column's entry is the ID of the joint it stands on.
        column = storey->GetColByNodeID(id);
        break;
    default:
        break;
    }
    return kind;
}

// The member of a host plan entity's "STPLAN" set {host kind, host ID} on
// the current storey.
int FromHostPlan(qtGlobalData& model, const qoiXData::Int& set, const gePoint3d& pick, qtFloor*& storey,
                 qtBigWall*& bigWall, qtSmallWall*& smallWall, qtWallGHB*& record, qtCol*& column) {
    if (set.size() < 2)
        return 0;
    const int hostKind = set[0];
    if (hostKind != KiveltFun::kPlanWallSegment && hostKind != KiveltFun::kPlanColumn)
        return 0;
    // The host looks members up in its current standard storey: make it
    // the one of the storey the plan shows.
    const int current = model.GetCurrentFloorID();
    qtFloor* shown = model.GetFloor(current);
    if (shown)
        KiveltFun::ReadStdFloorByZRCID(current);
    int kind = 0, standard = 0, index = 0;
    ruvGetGJById(set[1], &kind, &standard, &index);
    if (standard < 1 || index < 1)
        return 0;
    storey = shown;
    if (!storey)
        return 0;
    // A member of another standard storey is not on this plan.
    if (storey->GetGoxModelFloor() && standard != storey->GetStdFlrIndex() + 1)
        return 0;
    if (hostKind == KiveltFun::kPlanColumn) {
        column = storey->GetColAt(index - 1);
        return column ? KiveltFun::kPickColumn : 0;
    }
    const qtPM2QTWall* link = storey->GetPM2QTWall(index - 1);
    if (!link)
        return 0;
    const gePoint2d at(pick.x, pick.y);
    smallWall = link->GetSmallWallByPt(at);
    if (!smallWall)
        return 0;
    bigWall = smallWall->GetBigWall();
    if (bigWall && (model.GetDrawFlag() & kDrawTypeMask) == kDrawGHB) {
        record = bigWall->GetWallGHBByPt(at);
        if (record)
            return KiveltFun::kPickGHB;
    }
    return KiveltFun::kPickSmallWall;
}

}  // namespace

int KiveltFun::GetQTXDataType(qoiObjectID entity, const gePoint3d& pick, qtFloor*& storey, qtBigWall*& bigWall,
                              qtSmallWall*& smallWall, qtLocPress*& point, qtWallGHB*& record, qtCol*& column) {
    storey = nullptr;
    bigWall = nullptr;
    smallWall = nullptr;
    point = nullptr;
    record = nullptr;
    column = nullptr;
    qtGlobalData* model = qtGlobalData::Global();
    if (!model)
        return 0;
    qoiXData::Int set;
    if (GraphicFunc::GetXDatasetAt(entity, GetQTXDataDictName(), &set) == 0)
        return FromMasonryDrawing(*model, set, storey, bigWall, smallWall, point, record, column);
    if (GraphicFunc::GetXDatasetAt(entity, GetSTPLANXDataDictName(), &set) == 0)
        return FromHostPlan(*model, set, pick, storey, bigWall, smallWall, record, column);
    return 0;
}
