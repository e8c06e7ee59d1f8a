// Joints of a storey: the host joint, the column standing there, its self
// weight, the hand-over of joint loads and self weights to the walls meeting
// at the joint, the big walls there, and the joint record.
#include "kivelt/qtNode.h"

#include <GoxData/goxModelFloor.h>
#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtSmallWall.h"

namespace {

// What the big walls at a joint need of the host storey: its joints, wall
// segments and continuous walls (0 answered when available).
constexpr unsigned kJointWallDataMask = 4087;

// A count read from the file: refused above the limit (unsigned, so a
// negative count too); one that the rest of the file cannot hold is an end of
// file before anything is allocated.
bool LoadCount(CArchive& ar, unsigned limit, unsigned elementSize, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) * elementSize > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

}  // namespace

int qtNode::Serialize(CArchive&) {
    AfxMessageBox(L"To Del  qtNode::Serialize");
    return 1;
}

int qtNode::SerializeForCreate(CArchive& ar, const goxModelFloor* floor) {
    if (ar.IsStoring()) {
        // The record names the host joint by its index: a joint without one
        // is not written.
        if (!m_pGoxJoint)
            return 0;
        if (!qtObject::SerializeForCreate(ar))
            return 0;
        KiveltFun::SerializePt2d(m_pt, ar);
        if (!m_wbLoad.SerializeForCreate(ar))
            return 0;
        ar << m_pGoxJoint->Index() << m_nFloorNum << m_nTowerID;
        ar << static_cast<int>(m_vShares.size());
        for (double s : m_vShares)
            ar << s;
        // The small walls by their IDs (positions) in the storey; an empty
        // entry as -1, which names no wall when read back.
        ar << static_cast<int>(m_vSmallWalls.size());
        for (const qtSmallWall* w : m_vSmallWalls)
            ar << (w ? w->GetIndexInFloor() : -1);
        int colMarker = 0;
        if (m_pCol)
            colMarker = (m_pCol->GetNode() ? m_pCol->GetNode()->GetID() : ID) + 1;
        ar << colMarker << m_nHaveCol;
        return 1;
    }
    if (!qtObject::SerializeForCreate(ar))
        return 0;
    KiveltFun::SerializePt2d(m_pt, ar);
    // A joint where no model can have one is a damaged record.
    qtReadValues v(L"第%d号节点", ID + 1);
    if (!v.Bound(qtInputBounds::kCoordinate, m_pt.x, L"x") || !v.Bound(qtInputBounds::kCoordinate, m_pt.y, L"y"))
        return 0;
    if (!m_wbLoad.SerializeForCreate(ar))
        return 0;
    int jointIndex = -1;
    ar >> jointIndex;
    m_pGoxJoint = floor ? floor->JointMainAt(jointIndex) : nullptr;
    ar >> m_nFloorNum >> m_nTowerID;
    int n = 0;
    if (!LoadCount(ar, kMaxRecordCount, 8, n))
        return 0;
    m_vShares.assign(static_cast<size_t>(n), 0.0);
    for (double& s : m_vShares)
        ar >> s;
    int m = 0;
    if (!LoadCount(ar, kMaxRecordCount, 4, m))
        return 0;
    // The small walls are named by their IDs in the storey of the joint's
    // storey number in the model being read; the storey reader has built its
    // small-wall map before the joints. Without that storey, or for an ID it
    // does not hold, the entry stays empty.
    qtGlobalData* model = qtGlobalData::GetPtrWhenReadFile();
    if (!model)
        model = qtGlobalData::Global();
    const qtFloor* storey = model ? model->GetFloor(m_nFloorNum) : nullptr;
    m_vSmallWalls.assign(static_cast<size_t>(m), nullptr);
    for (qtSmallWall*& w : m_vSmallWalls) {
        int wallID = -1;
        ar >> wallID;
        w = storey ? storey->GetSmallWall(wallID) : nullptr;
    }
    int colMarker = 0;
    ar >> colMarker;  // the column records bind the joint's column
    if (qtGlobalData::FileVersionAfter(qtVersion(1, 0, 0, 0, 4)))
        ar >> m_nHaveCol;
    return 1;
}

void qtNode::SetData(int id, goxJoint* joint, int storeyNum, int towerID) {
    ID = id;
    m_pGoxJoint = joint;
    m_pt = joint ? joint->Point() : gePoint2d::kOrigin;
    m_nFloorNum = storeyNum;
    m_nTowerID = towerID;
}

double qtNode::GetColWeight(int netOfMasonry) const {
    if (!m_pGoxJoint)
        return 0.0;
    const goxModelFloor* floor = m_pGoxJoint->Floor();
    const goxColSeg* col = floor ? floor->ColSegAtJoint(m_pGoxJoint) : nullptr;
    if (!col || col->Joint() != m_pGoxJoint)
        return 0.0;
    const qtGlobalData* g = DataOwner();
    if (!g)
        return 0.0;
    const qtProject& project = g->GetConstProject();
    // Unit weights (kN/m^3, GB 50009-2012 Appendix A), as the take-down
    // weighs the column: 1 concrete (801), 2 steel (803), 3 fired and
    // concrete brick masonry (804), 4 autoclaved brick and block masonry
    // (805).
    double gamma = 0.0;
    // A concrete column in a wall (one ends at its joint) is net of the
    // masonry the wall's volume already counts there; one that stands in no
    // wall weighs its whole section, as the take-down weighs it.
    std::vector<goxWallSeg*> walls;
    switch (col->Material()) {
        case 6:
            gamma = project.GetMatVolWeight(1);
            if (netOfMasonry && floor->FindWallsByJoint(m_pGoxJoint, walls) > 0)
                gamma -= project.GetMatVolWeight(3);
            break;
        case 5: gamma = project.GetMatVolWeight(2); break;
        case 1:
        case 17: gamma = project.GetMatVolWeight(3); break;
        case 2:
        case 3: gamma = project.GetMatVolWeight(4); break;
        default: break;
    }
    const double area = col->Ac();
    if (g->IsCalcForCompare()) {
        if (!col->IsFullHeight())
            return 0.0;
        const qtFloor* storey = g->GetConstFloor(m_nFloorNum);
        return area * gamma * (storey ? storey->GetHeight(m_nTowerID) : 0.0);
    }
    return area * gamma * col->Height();
}

gePoint2d qtNode::GetPoint() const {
    if (m_pCol)
        return m_pCol->GetColCenterPt();
    return m_pGoxJoint ? m_pGoxJoint->Point() : gePoint2d::kOrigin;
}

qtFloor* qtNode::GetOwnerFloor() const {
    qtGlobalData* g = DataOwner();
    return g ? g->GetFloor(m_nFloorNum) : nullptr;
}

// ---------------------------------------------------------------- loads at the joint

int qtNode::DistributeLoadToWalls(double dead, double live) {
    qtFloor* storey = GetOwnerFloor();
    if (!storey)
        return 0;
    std::vector<goxWallSeg*> segs;
    if (const goxModelFloor* host = m_pGoxJoint ? m_pGoxJoint->Floor() : nullptr)
        host->FindWallsByJoint(m_pGoxJoint, segs, 0);
    if (segs.empty())
        return 0;
    // The storey's link of each host segment (the link at the segment's index).
    std::vector<qtPM2QTWall*> links;
    for (const goxWallSeg* seg : segs) {
        if (qtPM2QTWall* link = seg ? storey->GetPM2QTWall(seg->Index()) : nullptr)
            links.push_back(link);
    }
    // The joint lies inside one big wall (its two segments meet there): the
    // big wall places the load by its own joint rule. Should the wall not
    // take it, the load is shared by length below.
    if (segs.size() == 2 && links.size() == 2) {
        qtBigWall* wall = links[0]->GetBigWall();
        if (wall && wall == links[1]->GetBigWall() && wall->DistributeNodeLoadToSmlWall(m_pGoxJoint, 0.0, dead, live))
            return 1;
    }
    // Otherwise each segment's small walls take the share of the length they
    // cover among all the segments at the joint.
    double total = 0.0;
    for (const qtPM2QTWall* link : links)
        total += link->GetSWallLength();
    if (!(total > 0.0))
        return 0;
    for (qtPM2QTWall* link : links) {
        const double share = link->GetSWallLength() / total;
        if (share > 0.0)
            link->DistributeLoad(0.0, dead * share, live * share);
    }
    return 1;
}

void qtNode::DistributeLoadToSmallWalls(double dead, double live, int netOfMasonry) {
    // The small-wall and share lists run in parallel; an empty entry (a wall
    // a record could not name) takes no share, so that the walls there are
    // carry the whole load.
    const size_t n = std::min(m_vSmallWalls.size(), m_vShares.size());
    if (n == 0)
        return;
    double total = 0.0;
    int walls = 0;
    for (size_t i = 0; i < n; ++i) {
        if (m_vSmallWalls[i]) {
            total += m_vShares[i];
            ++walls;
        }
    }
    if (walls == 0)
        return;
    // Shares that add up to nothing (walls whose share could not be
    // measured) still leave the load at the joint: the walls take it in
    // equal parts.
    const bool equal = !(total > 0.0) || !std::isfinite(total);
    const double colWeight = GetColWeight(netOfMasonry) / KiveltFun::kUnitK3;  // mm3 x kN/m3 to kN
    for (size_t i = 0; i < n; ++i) {
        qtSmallWall* w = m_vSmallWalls[i];
        if (!w)
            continue;
        const double r = equal ? 1.0 / walls : m_vShares[i] / total;
        w->AddDeadLoad(r * dead);
        w->AddLiveLoad(r * live);
        w->AddWallWeight(r * colWeight);
    }
}

void qtNode::DistributeWeightToSmallWalls(double weight) {
    // A wall passing the joint has wall on both sides of it and takes two
    // parts; a wall ending there takes one.
    const gePoint2d at = m_pGoxJoint ? m_pGoxJoint->Point() : m_pt;
    std::vector<int> factors(m_vSmallWalls.size(), 0);
    int parts = 0;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i) {
        const qtSmallWall* w = m_vSmallWalls[i];
        if (!w)
            continue;
        factors[i] = (w->GetStartPt() == at || w->GetEntPt() == at) ? 1 : 2;
        parts += factors[i];
    }
    if (parts == 0)
        return;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i) {
        if (factors[i] > 0)
            m_vSmallWalls[i]->AddWallWeight(factors[i] * weight / parts);
    }
}

// ---------------------------------------------------------------- big walls at the joint

void qtNode::GetBigWalls(std::vector<qtBigWall*>& out) const {
    out.clear();
    goxModelFloor* host = m_pGoxJoint ? m_pGoxJoint->Floor() : nullptr;
    if (!host) {
        for (const qtSmallWall* w : m_vSmallWalls)
            out.push_back(w ? w->GetBigWall() : nullptr);
        return;
    }
    qtFloor* storey = GetOwnerFloor();
    if (!storey || host->RequestData(kJointWallDataMask) != 0)
        return;
    std::vector<goxWallSeg*> segs;
    host->FindWallsByJoint(m_pGoxJoint, segs, 0);
    for (const goxWallSeg* seg : segs) {
        const qtPM2QTWall* link = seg ? storey->GetPM2QTWall(seg->Index()) : nullptr;
        if (link && link->GetBigWall())
            out.push_back(link->GetBigWall());
    }
}

qtBigWall* qtNode::GetCommonBigWall(const qtNode* other) const {
    if (!other)
        return nullptr;
    std::vector<qtBigWall*> mine, theirs;
    GetBigWalls(mine);
    other->GetBigWalls(theirs);
    for (qtBigWall* w : mine) {
        // An empty entry (a small wall without big wall) names no wall.
        if (w && std::find(theirs.begin(), theirs.end(), w) != theirs.end())
            return w;
    }
    return nullptr;
}
