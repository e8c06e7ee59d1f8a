// One storey built from its host storey: joints with their towers, columns,
// beams, the big walls of the host's continuous walls with their small
// walls, and the follow-up passes that tie them together; the storey's
// masonry material from its host wall segments; and the renumbering of its
// big walls by position.
#include <GoxData.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPre.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "../calc/CntWallGeometryScope.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

// Data the conversion asks the host storey for.
constexpr unsigned kFloorDataMask = 0x3FF7;

// Masonry material codes the storey counts.
constexpr int kFiredBrick = 1;
constexpr int kAutoclavedBrick = 2;
constexpr int kConcreteBlock = 3;
constexpr int kConcreteBrick = 17;

// The grid of a continuous wall whose end has no wall segment (a host
// continuous wall starts and ends with a walled grid, and holds at least
// one); -1 when its ends are walled.
int MissingEndSegment(const goxCntWall& wall) {
    const int n = wall.NumGrid();
    if (n < 1)
        return -1;
    if (!wall.WallSegAt(0))
        return 0;
    if (!wall.WallSegAt(n - 1))
        return n - 1;
    return -1;
}

// Room the splitting needs for a continuous wall: only a gap or an opening
// can divide it, each grid adds at most one such span, and k spans leave at
// most k + 1 solid pieces.
size_t MaxPieces(const goxCntWall* wall) {
    if (!wall)
        return 0;
    size_t spans = 0;
    for (int i = 0; i < wall->NumGrid(); ++i) {
        const goxWallSeg* seg = wall->WallSegAt(i);
        if (!seg || seg->HasHole())
            ++spans;
    }
    return spans + 1;
}

// Whether the conversion keeps continuous wall `cnt` of the host storey: the
// checks of the storey (the wall is there, its ends are walled) and of the
// big wall (grids, n + 1 joints, every grid and joint there). A wall that
// fails is reported and skipped by the conversion.
bool IsKeptWall(const goxModelFloor* floor, const goxCntWall* cnt) {
    if (!floor || !cnt || MissingEndSegment(*cnt) >= 0 || cnt->NumGrid() < 1 ||
        cnt->NumJoint() != cnt->NumGrid() + 1)
        return false;
    for (int i = 0; i < cnt->NumJoint(); ++i) {
        if (!cnt->JointAt(i))
            return false;
    }
    for (int i = 0; i < cnt->NumGrid(); ++i) {
        if (!cnt->GridAt(i))
            return false;
    }
    return true;
}

// Whether a cut made ahead fits the host storey: the same walls kept, their
// pieces cut from them, one after the other from the list's start, all
// within the room the list reserves. A cut of another storey does not fit.
bool SplitFits(const goxModelFloor* floor, const qtFloor::HostWallSplit& split, size_t room) {
    const int n = floor->NumCntWall();
    if (split.first.size() != static_cast<size_t>(std::max(n, 0)) || split.count.size() != split.first.size() ||
        split.pieces.capacity() < room)
        return false;
    size_t next = 0;
    for (int i = 0; i < n; ++i) {
        const bool kept = IsKeptWall(floor, floor->CntWallAt(i));
        const int first = split.first[static_cast<size_t>(i)];
        if (kept != (first >= 0))
            return false;
        if (!kept)
            continue;
        const int count = split.count[static_cast<size_t>(i)];
        if (static_cast<size_t>(first) != next || count < 0 || next + static_cast<size_t>(count) > split.pieces.size())
            return false;
        // The pieces were cut from this storey's wall.
        for (int k = 0; k < count; ++k) {
            if (split.pieces[next + static_cast<size_t>(k)].GetWallSeg().GetCntWallPtr() != floor->CntWallAt(i))
                return false;
        }
        next += static_cast<size_t>(count);
    }
    return next == split.pieces.size();
}

// Room the small-wall list reserves for the storey's pieces.
size_t PieceRoom(const goxModelFloor* floor) {
    size_t room = 0;
    for (int i = 0; i < floor->NumCntWall(); ++i)
        room += MaxPieces(floor->CntWallAt(i));
    return room;
}

}  // namespace

void qtFloor::SplitHostWalls(goxModelFloor* floor, HostWallSplit& split) {
    split.pieces.clear();
    split.first.clear();
    split.count.clear();
    split.geometry.reset();
    if (!floor)
        return;
    const int n = std::max(floor->NumCntWall(), 0);
    split.pieces.reserve(PieceRoom(floor));
    split.first.assign(static_cast<size_t>(n), -1);
    split.count.assign(static_cast<size_t>(n), 0);
    // One memo of the walls' geometry for the storey, on this thread, handed
    // on with the pieces (it stays empty inside another scope).
    auto geometry = std::make_shared<CntWallGeometryMemo>();
    const CntWallGeometryScope scope(geometry);
    std::vector<qtSmallWall> pieces;
    std::vector<goxJoint*> joints;
    for (int i = 0; i < n; ++i) {
        goxCntWall* cnt = floor->CntWallAt(i);
        if (!IsKeptWall(floor, cnt))
            continue;
        KiveltFun::GetSmallWallVectorFromCntWall(cnt, pieces, joints);
        split.first[static_cast<size_t>(i)] = static_cast<int>(split.pieces.size());
        split.count[static_cast<size_t>(i)] = static_cast<int>(pieces.size());
        // What the conversion asks of a piece alone: its host segments'
        // indices and its area.
        for (qtSmallWall& piece : pieces) {
            piece.ResetGoxWallID();
            piece.CalcArea();
            split.pieces.push_back(std::move(piece));
        }
    }
    split.geometry = std::move(geometry);
}

int qtFloor::CoverDataFromGox(goxModelFloor* floor) { return CoverDataFromGox(floor, nullptr); }

int qtFloor::CoverDataFromGox(goxModelFloor* floor, HostWallSplit* split, bool leaveLocalSteps) {
    m_pGoxFloor = floor;
    m_vBigWalls.clear();
    m_vSmallWalls.clear();
    m_vNodes.clear();
    m_vCols.clear();
    m_vBeams.clear();
    m_vPM2QTWalls.clear();
    if (!m_pBigWallMap)
        m_pBigWallMap = std::make_unique<std::map<int, qtBigWall*>>();
    if (!m_pPMWallMap)
        m_pPMWallMap = std::make_unique<std::map<int, goxWallSeg*>>();
    m_nSmallWallsMapped = 0;
    m_pBigWallMap->clear();
    m_pPMWallMap->clear();
    if (!floor)
        return 1;
    floor->RequestData(kFloorDataMask);
    SetIndex(floor->ID());
    if (split && !SplitFits(floor, *split, PieceRoom(floor)))
        split = nullptr;
    // The walls' lengths and grids are asked for piece by piece; within the
    // storey's conversion each is worked out once (or was, while cutting).
    const CntWallGeometryScope scope(split ? split->geometry : nullptr);

    ruvRedlyr(floor->StdFlrNo() + 1);
    ResetParaOfTower();

    // A storey without a tower cannot be calculated: the conversion says so
    // once for the whole model.
    if (!ResetNodes())
        return 0;
    ResetColsBeams();
    ResetWalls(split);

    ResetMatType();
    if (!leaveLocalSteps)
        ResetWallMap();
    ResetPM2QtWallVec(!leaveLocalSteps);
    SetTowerIDofWall();
    if (!leaveLocalSteps)
        SetSmallWallIDofNode();
    SetMortarTypeOfWall();
    CalcWallAngArea();
    return 1;
}

void qtFloor::FinishCoverData() {
    // The passes read one another's results in this order; none of the
    // passes left in the conversion reads theirs.
    const CntWallGeometryScope scope;
    ResetWallMap();
    LinkWallsToSegments();
    SetSmallWallIDofNode();
}

int qtFloor::ResetNodes() {
    const qtGlobalData* owner = DataOwner();
    const bool byTower = owner && owner->GetConstProject().IsCalcByTower();
    const int n = m_pGoxFloor->NumJointMain();
    m_vNodes.resize(static_cast<size_t>(std::max(n, 0)));
    int inTower = 0;
    for (int j = 0; j < n; ++j) {
        goxJoint* joint = m_pGoxFloor->JointMainAt(j);
        // The host numbers towers from 1 and answers 0 for none.
        int tower = -1;
        if (joint)
            tower = StructureTowerInfo::GetJDTower(m_nIndex + 1, joint->ID()) - 1;
        if (tower >= 0 && !byTower)
            tower = 0;
        if (tower >= 0)
            inTower = 1;
        m_vNodes[static_cast<size_t>(j)].SetData(joint ? joint->ID() : j, joint, m_nIndex, tower);
    }
    return inTower;
}

void qtFloor::ResetColsBeams() {
    const int nc = m_pGoxFloor->NumColSeg();
    m_vCols.resize(static_cast<size_t>(std::max(nc, 0)));
    for (int i = 0; i < nc; ++i) {
        goxColSeg* col = m_pGoxFloor->ColSegAt(i);
        if (!col)
            continue;
        qtNode* node = col->Joint() ? GetNodeByIndex(col->Joint()->ID()) : nullptr;
        qtCol& c = m_vCols[static_cast<size_t>(i)];
        c.SetData(i, col, node, 0);
        if (node) {
            node->SetCol(&c);
            node->SetHaveCol(1);
        }
    }
    const int nb = m_pGoxFloor->NumBeamSegMain();
    m_vBeams.resize(static_cast<size_t>(std::max(nb, 0)));
    for (int i = 0; i < nb; ++i) {
        if (const goxBeamSeg* beam = m_pGoxFloor->BeamSegMainAt(i))
            m_vBeams[static_cast<size_t>(i)].CoverDataFromGoxBeam(beam, this);
    }
}

void qtFloor::ResetWalls(HostWallSplit* split) {
    const int n = m_pGoxFloor->NumCntWall();
    if (n <= 0)
        return;
    // The small-wall list reserves once what the splitting can make and is
    // filled in place: the big walls, links and joints point into it, so it
    // must never move. Pieces cut ahead are the list itself, each wall's
    // where the conversion would put them.
    const size_t room = PieceRoom(m_pGoxFloor);
    m_vSmallWalls.clear();
    if (split)
        m_vSmallWalls = std::move(split->pieces);
    else
        m_vSmallWalls.reserve(room);
    m_vBigWalls.reserve(static_cast<size_t>(n));

    int next = 0;
    for (int i = 0; i < n; ++i) {
        goxCntWall* cnt = m_pGoxFloor->CntWallAt(i);
        if (!cnt) {
            CString text;
            text.Format(L"第%d层第%d道墙：找不到该墙，此墙未转换。\n", m_nIndex + 1, i + 1);
            CommandFunc::RefPrint(text.GetString(), 1);
            continue;
        }
        const int missing = MissingEndSegment(*cnt);
        if (missing >= 0) {
            CString text;
            text.Format(L"第%d层第%d道墙：找不到第%d段网格上的墙段，此墙未转换。\n", m_nIndex + 1, i + 1, missing + 1);
            CommandFunc::RefPrint(text.GetString(), 1);
            continue;
        }
        // Built aside and moved into the list only when complete, so a wall
        // the host cannot give whole leaves nothing behind.
        qtBigWall wall;
        int slot = next;
        const int first = split ? split->first[static_cast<size_t>(i)] : -1;
        const int cut = split ? (first >= 0 ? split->count[static_cast<size_t>(i)] : 0) : -1;
        if (first >= 0 && first != next) {
            // A wall before this one was not built after all: its pieces
            // give way to this wall's, as the cutting here would place them.
            const size_t from = static_cast<size_t>(first);
            for (size_t k = 0; k < static_cast<size_t>(cut); ++k)
                m_vSmallWalls[static_cast<size_t>(next) + k] = std::move(m_vSmallWalls[from + k]);
        }
        if (!wall.CoverDataFromGox(m_pGoxFloor, cnt, i, m_nIndex, next, m_vSmallWalls, slot, cut))
            continue;
        m_vBigWalls.push_back(std::move(wall));
        qtBigWall* placed = &m_vBigWalls.back();
        for (qtSmallWall* sw : *placed->GetSmallVec())
            sw->SetBigWall(placed);
        next = slot;
    }
    // Cutting back keeps every small wall where it is.
    m_vSmallWalls.resize(static_cast<size_t>(next));
    for (size_t k = 0; k < m_vSmallWalls.size(); ++k)
        m_vSmallWalls[k].SetIndexInFloor(static_cast<int>(k));
    for (qtBigWall& w : m_vBigWalls)
        w.SetSWallID();
}

void qtFloor::ResetMatType() {
    m_nMatType = kDefaultMatType;
    if (!m_pGoxFloor)
        return;
    int c1 = 0, c2 = 0, c3 = 0, c17 = 0;
    for (int i = 0; i < m_pGoxFloor->NumWallSeg(); ++i) {
        const goxWallSeg* seg = m_pGoxFloor->WallSegAt(i);
        if (!seg)
            continue;
        switch (seg->Material()) {
            case kFiredBrick:
                ++c1;
                break;
            case kAutoclavedBrick:
                ++c2;
                break;
            case kConcreteBlock:
                ++c3;
                break;
            case kConcreteBrick:
                ++c17;
                break;
            default:
                break;
        }
    }
    // Each kind is compared with fired brick only; the later one wins.
    if (c2 > c1)
        m_nMatType = kAutoclavedBrick;
    if (c3 > c1)
        m_nMatType = kConcreteBlock;
    if (c17 > c1)
        m_nMatType = kConcreteBrick;
}

void qtFloor::SortWallNo() {
    const std::vector<int> towers = m_vTowerIDs;
    for (int t : towers) {
        std::vector<qtBigWall*> walls;
        GetBigWallVectorOfTow(t, walls);
        for (qtBigWall* w : walls)
            w->SetShearV(0.0);
        if (!walls.empty())
            KiveltFun::SortWallNo(walls);
    }
}
