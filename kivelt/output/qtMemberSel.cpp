// Picking members on the result plan: the highlight of the member under
// the cursor, the wall filter of the host plan, the pick functions the
// commands call and the pick of a local-compression point.
#include "kivelt/qtMemberSel.h"

#include <GoxData/goxJointSeg.h>
#include <GoxGeo/xTol.h>
#include <GoxStPlan.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiXData.h>

#include <algorithm>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtHighlightSel.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtWallGHB.h"

namespace {

// Colour of the highlighted copies in the host colour table.
constexpr int kHighlightColour = 15;
// Within 50 mm of a wall's axis a point lies on it (no side).
constexpr double kSideTol = 50.0;

// Through the result drawing's picking data.
qtPickedMember PickedByXData(qoiObjectID e, const gePoint3d& pt) {
    qtPickedMember p;
    p.kind = KiveltFun::GetQTXDataType(e, pt, p.floor, p.bigWall, p.smallWall, p.locPress, p.wallGHB, p.column);
    return p;
}

// Through either picking set, a plan line by its middle.
qtPickedMember PickedByLineMiddle(qoiObjectID e) {
    qtPickedMember p;
    p.kind = qtMemberSel::GetQTXDataType(e, gePoint3d(0, 0, 0), p.floor, p.bigWall, p.smallWall, p.locPress,
                                         p.wallGHB, p.column, 1, &p.location);
    return p;
}

bool IsMemberKind(int kind) {
    return kind == KiveltFun::kPickBigWall || kind == KiveltFun::kPickSmallWall || kind == KiveltFun::kPickGHB || kind == KiveltFun::kPickLocPress ||
           kind == KiveltFun::kPickColumn;
}

int SideOf(const gePoint3d& p, const qtSmallWall* wall) {
    return KiveltFun::PtLocOfWall(gePoint2d(p.x, p.y), wall, xTol(kSideTol, 0.001));
}

int SideOf(const gePoint3d& p, const qtBigWall* wall) {
    return KiveltFun::PtLocOfWall(gePoint2d(p.x, p.y), wall, xTol(kSideTol, 0.001));
}

// Host IDs of segments given by their positions in the storey's host list.
std::vector<int> HostIDs(const qtFloor* floor, const std::vector<int>& indices) {
    std::vector<int> ids;
    if (!floor || !KiveltFun::GetPMWallIDFromIndex(floor->GetGoxModelFloor(), indices, ids))
        return {};
    return ids;
}

// The member's own ID, -1 without one.
int MemberID(int kind, const qtHighlightSel& h) {
    switch (kind) {
    case KiveltFun::kPickBigWall:
        return h.bigWall ? h.bigWall->GetID() : -1;
    case KiveltFun::kPickSmallWall:
        return h.smallWall ? h.smallWall->GetID() : -1;
    case KiveltFun::kPickGHB:
        return h.wallGHB ? h.wallGHB->m_nNo : -1;
    case KiveltFun::kPickLocPress:
        return h.locPress ? h.locPress->GetID() : -1;
    case KiveltFun::kPickColumn:
        return h.column ? h.column->GetID() : -1;
    default:
        return -1;
    }
}

// The member's object, to tell members of different kinds with equal IDs apart.
const void* MemberPtr(int kind, const qtHighlightSel& h) {
    switch (kind) {
    case KiveltFun::kPickBigWall:
        return h.bigWall;
    case KiveltFun::kPickSmallWall:
        return h.smallWall;
    case KiveltFun::kPickGHB:
        return h.wallGHB;
    case KiveltFun::kPickLocPress:
        return h.locPress;
    case KiveltFun::kPickColumn:
        return h.column;
    default:
        return nullptr;
    }
}

// The filter of the entities that show the member found, null when the
// member is not highlighted at this selection type.
std::unique_ptr<qoiCondition> HighlightFilter(const qtHighlightSel& h, const qtFloor* floor, int id) {
    const wchar_t* set = KiveltFun::GetQTXDataDictName();
    if (h.kind == KiveltFun::kPickLocPress)
        return std::make_unique<qoiFilter>(qocCompareXData(set, 0, L"==", KiveltFun::kPickLocPress),
                                           qocCompareXData(set, 2, L"==", id));
    if (h.kind == KiveltFun::kPickGHB && h.wallGHB) {
        std::vector<int> segs;
        h.wallGHB->GetWallSegIDs(segs);
        return std::make_unique<qtSelWallCondition>(HostIDs(floor, segs));
    }
    const int selType = qtHighlightSel::GetMemSelType();
    if (selType == KiveltFun::kPickSmallWall && h.smallWall) {
        std::vector<int> ids, codes;
        h.smallWall->GetPMWallIDVector(ids, codes);
        return std::make_unique<qtSelWallCondition>(ids, 1, codes);
    }
    if (selType == KiveltFun::kPickBigWall && h.bigWall)
        return std::make_unique<qtSelWallCondition>(HostIDs(floor, h.bigWall->GetPMWallIDVector()));
    if (h.kind == KiveltFun::kPickColumn && h.column && h.column->GetGoxCol())
        return std::make_unique<qoiFilter>(qocCompareXData(KiveltFun::GetSTPLANXDataDictName(), 0, L"==", KiveltFun::kPlanColumn),
                                           qocCompareXData(KiveltFun::GetSTPLANXDataDictName(), 1, L"==",
                                                           h.column->GetGoxCol()->ID()));
    return nullptr;
}

// Local-compression pick's highlight: the point under the cursor.
class HighlightDim : public qoiDynamicDraw {
public:
    int OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx) override;
    int OnTerm(int, qoiDynamicDrawContext& ctx) override { return ctx.RemoveAllFromModify(0); }

    int lastID = -1;
    int kind = 0;
    qtFloor* floor = nullptr;
};

int HighlightDim::OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx) {
    int id = -1;
    for (qoiObjectID e : input.EntitiesPicked()) {
        const qtPickedMember hit = PickedByXData(e, input.PointComputed());
        if (hit.kind == KiveltFun::kPickLocPress && hit.locPress) {
            floor = hit.floor;
            kind = KiveltFun::kPickLocPress;
            id = hit.locPress->GetID();
            break;
        }
    }
    if (id == lastID)
        return 0;
    ctx.RemoveAllFromModify(0);
    lastID = id;
    if (id < 0)
        return 0;
    const wchar_t* set = KiveltFun::GetQTXDataDictName();
    qtHighlightSel::Highlight(qoiFilter(qocCompareXData(set, 2, L"==", id), qocCompareXData(set, 0, L"==", kind)), ctx);
    return 0;
}

// Asks for a selection of the host plan entities of `planKind` and hands the
// member under each (found as a click on its middle would find it), in the
// order given, to `take`, which answers whether it took the member. A pick
// that takes no member is said to the user and asked again; 0 once a pick
// took one or Enter ended the selection on nothing, else the code that
// ended it.
template <class Take>
int EachSelected(int planKind, const CString& prompt, Take take) {
    for (;;) {
        qoiSelection selection{qocStPlanCompare(planKind, 0)};
        const int rc = CommandFunc::GetEntitiesM(selection, prompt.GetString());
        if (rc < 0)
            return rc;
        if (rc == kQoiInputOk && selection.IsEmpty())
            return 0;
        bool took = false;
        if (rc == kQoiInputOk)
            for (qoiObjectID e : selection.Entities())
                took = take(PickedByLineMiddle(e)) || took;
        if (took)
            return 0;
        qtMemberSel::SayNoMemberPicked();
    }
}

}  // namespace

// ---------------------------------------------------------------- highlight

int qtHighlightSel::m_nMemSelType = KiveltFun::kPickSmallWall;

void qtHighlightSel::SetMemSelType(int k) { m_nMemSelType = k == KiveltFun::kPickBigWall ? KiveltFun::kPickBigWall : KiveltFun::kPickSmallWall; }

int qtHighlightSel::GetMemSelType() { return m_nMemSelType; }

void qtHighlightSel::Highlight(const qoiCondition& filter, qoiDynamicDrawContext& ctx) {
    ctx.RemoveAllFromModify(0);
    qoiSelection selection(filter);
    GraphicFunc::FilterEntities(selection);
    if (selection.IsEmpty())
        return;
    const int first = ctx.CountToModify();
    ctx.AddEntitiesToModify(selection, 1);
    for (int i = first; i < ctx.CountToModify(); ++i)
        if (qoiEntity* copy = ctx.GetEntityByIndex(i))
            copy->SetColor(qoiColor::ColorCFG[kHighlightColour]);
}

int qtHighlightSel::OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx) {
    const gePoint3d& pt = input.PointComputed();
    floor = nullptr;
    smallWall = nullptr;
    bigWall = nullptr;
    locPress = nullptr;
    wallGHB = nullptr;
    column = nullptr;
    location = 0;
    fromPlan = -1;
    const int lastKind = kind;
    const void* lastMember = m_pLastMember;
    kind = 0;
    int id = -1;
    for (qoiObjectID e : input.EntitiesPicked()) {
        const int source = KiveltFun::GetDrawXDataType(e);
        if (source < 0)
            continue;
        qtHighlightSel found;
        const int k = KiveltFun::GetQTXDataType(e, pt, found.floor, found.bigWall, found.smallWall, found.locPress,
                                                found.wallGHB, found.column);
        if (!IsMemberKind(k))
            continue;
        floor = found.floor;
        bigWall = found.bigWall;
        smallWall = found.smallWall;
        locPress = found.locPress;
        wallGHB = found.wallGHB;
        column = found.column;
        // A small wall belongs to its big wall, however it was found.
        if (smallWall && !bigWall)
            bigWall = smallWall->GetBigWall();
        fromPlan = source;
        kind = k;
        id = MemberID(k, *this);
        if (k == KiveltFun::kPickBigWall)
            location = SideOf(pt, bigWall);
        else if (k == KiveltFun::kPickSmallWall)
            location = SideOf(pt, smallWall);
        break;
    }
    m_pLastMember = MemberPtr(kind, *this);
    if (id == lastID && kind == lastKind && m_pLastMember == lastMember)
        return 0;
    ctx.RemoveAllFromModify(0);
    lastID = id;
    qtFloor* storey = floor;
    if (!storey)
        if (qtGlobalData* g = qtGlobalData::Global())
            storey = g->GetCurrentFloor();
    if (!storey || !storey->GetGoxModelFloor() || id < 0)
        return 0;
    if (std::unique_ptr<qoiCondition> filter = HighlightFilter(*this, storey, id))
        Highlight(*filter, ctx);
    return 0;
}

int qtHighlightSel::OnTerm(int, qoiDynamicDrawContext& ctx) { return ctx.RemoveAllFromModify(0); }

// ---------------------------------------------------------------- wall filter

int qtSelWallCondition::Test(const qoiEntity& entity) const {
    const qoiXData::Int* set = entity.XData().Find(KiveltFun::GetSTPLANXDataDictName());
    if (!set || set->size() < 2 || (*set)[0] != KiveltFun::kPlanWallSegment)
        return 0;
    const int hostID = (*set)[1];
    if (!pairMode)
        return std::find(ids.begin(), ids.end(), hostID) != ids.end() ? 1 : 0;
    if (ids.size() != second.size() || set->size() < 3)
        return 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == hostID && second[i] == (*set)[2])
            return 1;
    return 0;
}

// ---------------------------------------------------------------- picks

int qtMemberSel::SelMember(qtFloor*& floor, qtBigWall*& bigWall, qtSmallWall*& smallWall, qtLocPress*& locPress,
                           qtWallGHB*& wallGHB, qtCol*& column, int& location, CString prompt) {
    floor = nullptr;
    bigWall = nullptr;
    smallWall = nullptr;
    locPress = nullptr;
    wallGHB = nullptr;
    column = nullptr;
    location = 0;
    qtHighlightSel highlight;
    gePoint3d at;
    qoiObjectIDVector picked;
    for (;;) {
        if (CommandFunc::DragMove(highlight, prompt.GetString(), &at, picked) != 0)
            return -1;
        if (!picked.empty() && highlight.kind != 0)
            break;
        SayNoMemberPicked();
    }
    floor = highlight.floor;
    bigWall = highlight.bigWall;
    smallWall = highlight.smallWall;
    locPress = highlight.locPress;
    wallGHB = highlight.wallGHB;
    column = highlight.column;
    location = highlight.location;
    return highlight.kind;
}

int qtMemberSel::GetQTXDataType(qoiObjectID entity, const gePoint3d& pt, qtFloor*& floor, qtBigWall*& bigWall,
                                qtSmallWall*& smallWall, qtLocPress*& locPress, qtWallGHB*& wallGHB, qtCol*& column,
                                int useLineMiddle, int* location) {
    floor = nullptr;
    bigWall = nullptr;
    smallWall = nullptr;
    locPress = nullptr;
    wallGHB = nullptr;
    column = nullptr;
    if (KiveltFun::GetDrawXDataType(entity) != 1)
        return KiveltFun::GetQTXDataType(entity, pt, floor, bigWall, smallWall, locPress, wallGHB, column);
    qoiXData::Int set;
    if (GraphicFunc::GetXDatasetAt(entity, KiveltFun::GetSTPLANXDataDictName(), &set) != 0 || set.size() < 2)
        return 0;
    if (set[0] == KiveltFun::kPlanColumn)
        return KiveltFun::GetQTXDataType(entity, pt, floor, bigWall, smallWall, locPress, wallGHB, column);
    if (set[0] != KiveltFun::kPlanWallSegment)
        return 0;
    gePoint3d p = pt;
    if (useLineMiddle) {
        const qoiEntity* e = GraphicFunc::GetEntityAt(entity);
        if (!e || e->Type() != qoiEntity::Kind::Line)
            return 0;
        const auto* line = static_cast<const qoiLine*>(e);
        const gePoint2d a = line->StartPoint(), b = line->EndPoint();
        p = gePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    }
    int kind = KiveltFun::GetQTXDataType(entity, p, floor, bigWall, smallWall, locPress, wallGHB, column);
    // A plan wall names its small wall, whatever drawing is shown.
    if (kind == KiveltFun::kPickGHB)
        kind = KiveltFun::kPickSmallWall;
    wallGHB = nullptr;
    if (kind != KiveltFun::kPickSmallWall || !smallWall) {
        floor = nullptr;
        bigWall = nullptr;
        smallWall = nullptr;
        return 0;
    }
    if (location)
        *location = SideOf(p, smallWall);
    return KiveltFun::kPickSmallWall;
}

int qtMemberSel::SelMember(qtPickedMember& out, CString prompt) {
    out = qtPickedMember();
    out.kind = SelMember(out.floor, out.bigWall, out.smallWall, out.locPress, out.wallGHB, out.column, out.location,
                         prompt);
    return out.kind;
}

int qtMemberSel::SelCol(std::vector<qtCol*>& columns, CString prompt) {
    columns.clear();
    return EachSelected(KiveltFun::kPlanColumn, prompt, [&](const qtPickedMember& hit) {
        if (hit.kind != KiveltFun::kPickColumn || !hit.column)
            return false;
        if (std::find(columns.begin(), columns.end(), hit.column) == columns.end())
            columns.push_back(hit.column);
        return true;
    });
}

int qtMemberSel::SelSWall(std::vector<qtSmallWall*>& walls, CString prompt) {
    std::vector<int> locations;
    return SelSWall(walls, locations, prompt);
}

int qtMemberSel::SelSWall(std::vector<qtSmallWall*>& walls, std::vector<int>& locations, CString prompt) {
    walls.clear();
    locations.clear();
    return EachSelected(KiveltFun::kPlanWallSegment, prompt, [&](const qtPickedMember& hit) {
        if (hit.kind != KiveltFun::kPickSmallWall || !hit.smallWall)
            return false;
        if (std::find(walls.begin(), walls.end(), hit.smallWall) == walls.end())
            walls.push_back(hit.smallWall);
        if (walls.size() > locations.size())
            locations.push_back(hit.location);
        return true;
    });
}

void qtMemberSel::SayNoMemberPicked() { CommandFunc::RefPrint(kNoMemberPicked, 1); }

int qtPartPressSel::SelPartPress(int, qtLocPress& out) {
    static const wchar_t* const kPrompt = L"请选择要设置梁垫的局压验算节点";
    HighlightDim highlight;
    qoiObjectIDVector picked;
    if (CommandFunc::DragMove(highlight, kPrompt, nullptr, picked) != 0)
        return 0;
    for (;;) {
        if (highlight.floor && highlight.kind == KiveltFun::kPickLocPress)
            if (const qtLocPress* point = highlight.floor->GetLocPressByID(highlight.lastID)) {
                out = *point;
                return 1;
            }
        if (!picked.empty()) {
            const qtPickedMember hit = PickedByXData(picked.front(), gePoint3d(0, 0, 0));
            if (hit.kind == KiveltFun::kPickLocPress && hit.locPress) {
                out = *hit.locPress;
                return 1;
            }
        }
        qtMemberSel::SayNoMemberPicked();
        if (CommandFunc::DragMove(highlight, kPrompt, nullptr, picked) != 0)
            return 0;
    }
}
