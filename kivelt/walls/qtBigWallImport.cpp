// Big walls from the host model: the import of one host continuous wall with
// its small walls, the tie to the storey's host-segment links, the small
// walls between two joints, the inner columns, the load totals and the
// hand-over of joint and segment loads to the small walls.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtSmallWall.h"

namespace {

// A host item the wall refers to is missing: the wall is not converted.
void WarnSkippedWall(int storeyID, int index, const wchar_t* what) {
    CString text;
    text.Format(L"第%d层第%d道墙：%s，此墙未转换。\n", storeyID + 1, index + 1, what);
    CommandFunc::RefPrint(text.GetString(), 1);
}

// Adds a joint or segment load to a small wall.
void AddLoad(qtSmallWall* sw, double weight, double dead, double live, double share = 1.0) {
    sw->AddWallWeight(weight * share);
    sw->AddDeadLoad(dead * share);
    sw->AddLiveLoad(live * share);
}

// "At least v" within a length tolerance.
bool AtLeast(double value, double v, double tol) { return value >= v || std::fabs(value - v) < tol; }

}  // namespace

// ---------------------------------------------------------------- import

int qtBigWall::CoverDataFromGox(goxModelFloor* floor, goxCntWall* wall, int index, int storeyID, int firstSlot,
                                std::vector<qtSmallWall>& smallWalls, int& nextSlot, int placed) {
    if (!wall || wall->NumGrid() < 1)
        return 0;
    // Every host item the wall refers to is checked before anything changes,
    // so a skipped wall stays as it was and holds no pointer into the host.
    if (!floor) {
        WarnSkippedWall(storeyID, index, L"找不到所在的模型层");
        return 0;
    }
    const int joints = wall->NumJoint();
    if (joints != wall->NumGrid() + 1) {
        WarnSkippedWall(storeyID, index, L"节点数与网格数不符");
        return 0;
    }
    for (int i = 0; i < joints; ++i) {
        if (!wall->JointAt(i)) {
            CString what;
            what.Format(L"找不到第%d个节点", i + 1);
            WarnSkippedWall(storeyID, index, what.GetString());
            return 0;
        }
    }
    for (int i = 0; i < wall->NumGrid(); ++i) {
        if (!wall->GridAt(i)) {
            CString what;
            what.Format(L"找不到第%d段网格", i + 1);
            WarnSkippedWall(storeyID, index, what.GetString());
            return 0;
        }
    }

    // The pieces of the splitting; the storey's list must already hold room
    // for them (entries, or capacity past its end), since it may not move
    // once big walls point into it.
    // Pieces cut ahead lie in the list already and must all be there.
    std::vector<qtSmallWall> pieces;
    if (placed < 0) {
        std::vector<goxJoint*> pieceJoints;
        KiveltFun::GetSmallWallVectorFromCntWall(wall, pieces, pieceJoints);
    }
    const size_t m = placed < 0 ? pieces.size() : static_cast<size_t>(placed);
    if (firstSlot < 0 || static_cast<size_t>(firstSlot) > smallWalls.size() ||
        m > smallWalls.capacity() - static_cast<size_t>(firstSlot) ||
        (placed >= 0 && m > smallWalls.size() - static_cast<size_t>(firstSlot)) ||
        static_cast<size_t>(firstSlot) + m > static_cast<size_t>(std::numeric_limits<int>::max())) {
        WarnSkippedWall(storeyID, index, L"墙段列表容量不足");
        return 0;
    }

    m_pCntWall = wall;
    DropPlacement();
    m_vNodeIDs.resize(static_cast<size_t>(joints));
    m_vJoints.resize(static_cast<size_t>(joints));
    m_vPMWalls.clear();
    double start = 0.0;
    GetWallLenAndStart(m_dLength, start);
    ResetAxisName();
    for (int i = 0; i < joints; ++i) {
        goxJoint* j = wall->JointAt(i);
        m_vNodeIDs[static_cast<size_t>(i)] = j->Index();
        m_vJoints[static_cast<size_t>(i)] = j;
    }
    for (int i = 0; i < wall->NumGrid(); ++i) {
        if (goxWallSeg* seg = wall->WallSegAt(i))
            m_vPMWalls.push_back(seg);
    }
    m_vPMWallIDs.resize(m_vPMWalls.size());
    for (size_t i = 0; i < m_vPMWalls.size(); ++i)
        m_vPMWallIDs[i] = m_vPMWalls[i]->Index();

    nextSlot = firstSlot + static_cast<int>(m);
    m_vSmallWalls.resize(m);
    m_vSmallWallIDs.resize(m);
    for (size_t i = 0; i < m; ++i) {
        // A slot past the list's end is appended within its capacity, so the
        // list stays where it is.
        const size_t slot = static_cast<size_t>(firstSlot) + i;
        if (placed < 0) {
            if (slot < smallWalls.size())
                smallWalls[slot] = std::move(pieces[i]);
            else
                smallWalls.push_back(std::move(pieces[i]));
        }
        qtSmallWall& sw = smallWalls[slot];
        m_vSmallWalls[i] = &sw;
        sw.SetIndexInBigWall(static_cast<int>(i));
        sw.SetBigWall(this);
        if (placed < 0)
            sw.ResetGoxWallID();  // pieces cut ahead have theirs
    }

    SetBHaveEndCol(floor->HasColAtJoint(wall->JointAt(0)) && floor->HasColAtJoint(wall->JointAt(joints - 1)) ? 1 : 0);
    SetIndexInFloor(index);
    SetFloorID(storeyID);
    m_nNoInFloor = ID + 1;
    SetMatType(wall->Material(), 1);
    CalcArea(placed < 0);
    CalcMatGrade(1);
    if (const qtGlobalData* g = qtGlobalData::Global(); g && g->GetConstProject().IsJDJG())
        CalcZXXS();
    CalcAngle();
    SetArcWall(wall->GridAt(0)->IsArc() ? 1 : 0);
    CalcColAreaAs();
    m_ptStart = wall->JointAt(0)->Point();
    m_ptEnd = wall->JointAt(joints - 1)->Point();
    return 1;
}

void qtBigWall::SetBigWallInPM2QTWall(std::vector<qtPM2QTWall>& links) {
    for (int id : m_vPMWallIDs) {
        // Links are held in host order, so the link at the segment's index
        // is the one to try first.
        if (id >= 0 && static_cast<size_t>(id) < links.size()) {
            qtPM2QTWall& link = links[static_cast<size_t>(id)];
            if (link.GetPMWall() && link.GetPMWall()->Index() == id) {
                link.SetBigWall(this);
                continue;
            }
        }
        for (qtPM2QTWall& link : links) {
            if (link.GetPMWall() && link.GetPMWall()->Index() == id) {
                link.SetBigWall(this);
                break;
            }
        }
    }
}

size_t qtBigWall::GetSmallWallsBetweenJoints(const goxJoint* a, const goxJoint* b,
                                             std::vector<qtSmallWall*>& out) const {
    out.clear();
    if (!m_pCntWall)
        return 0;
    const int n = m_pCntWall->NumJoint();
    int ia = m_pCntWall->JointPos(a);
    int ib = m_pCntWall->JointPos(b);
    if (ia < 0 || ia >= n || ib < 0 || ib >= n)
        return 0;
    if (ib < ia)
        std::swap(ia, ib);
    double length = 0.0;
    double e0 = 0.0;
    GetWallLenAndStart(length, e0);
    const double pa = GetJointDistance(ia) + e0;
    const double pb = GetJointDistance(ib) + e0;
    // A piece lies between the joints when it covers more than 5 mm of the
    // stretch from a to b: one that starts or ends between them, and one that
    // reaches past both (a pier passing the two joints of a short segment).
    const double t = 5.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        double x1 = length * sw->GetParaStart();
        double x2 = length * sw->GetParaEnd();
        if (x2 < x1)
            std::swap(x1, x2);
        if (x1 < pb - t && x2 > pa + t)
            out.push_back(sw);
    }
    return out.size();
}

void qtBigWall::GetMidCol(std::vector<qtCol*>& out, int inner, int sizeRule) const {
    out.clear();
    if (m_vNodeIDs.empty())
        return;
    const qtFloor* floor = GetOwnerFloor();
    if (!floor)
        return;
    const double tol = 2.0;
    const bool thickWall = AtLeast(m_dThick, 240.0, tol);
    size_t first = 0;
    size_t last = m_vNodeIDs.size();
    if (inner) {
        first = 1;
        last = m_vNodeIDs.size() - 1;
    }
    for (size_t i = first; i < last; ++i) {
        qtCol* col = floor->GetColByNodeID(m_vNodeIDs[i]);
        if (!col || !col->IsConcrete())
            continue;
        if (inner && sizeRule) {
            const double b = col->GetB();
            const double h = col->GetH();
            const bool b240 = AtLeast(b, 240.0, tol);
            const bool h240 = AtLeast(h, 240.0, tol);
            bool pass = false;
            if (b240 && h240) {
                pass = true;
            } else if (thickWall || (!b240 && !h240)) {
                pass = false;
            } else {
                // One side of at least 240 on a thinner wall: that side must
                // run along the wall and the other be at least 190.
                const double d = xAngle(m_dAngle - col->GetRotation());
                if (std::fabs(xAngle::D90 - std::fabs(d)) >= xAngle::D45)
                    pass = b240 && AtLeast(h, 190.0, tol);
                else
                    pass = h240 && AtLeast(b, 190.0, tol);
            }
            if (!pass)
                continue;
        }
        if (!qtCol::BHaveCol(out, *col))
            out.push_back(col);
    }
}

// ---------------------------------------------------------------- totals

void qtBigWall::ResetLoad() {
    m_dWallWeight = 0.0;
    m_dDeadLoad = 0.0;
    m_dLiveLoad = 0.0;
    m_dShearV = 0.0;
    m_dForceN = 0.0;
    m_dGe = 0.0;
    m_dAddWeight = 0.0;
}

void qtBigWall::CalcWallWeight() {
    m_dWallWeight = 0.0;
    m_dAddWeight = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        m_dWallWeight += sw->GetWallWeight(0);
        m_dAddWeight += sw->GetAddWeight();
    }
}

void qtBigWall::CalcDeadLoad() {
    m_dDeadLoad = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            m_dDeadLoad += sw->GetDeadLoad();
    }
}

void qtBigWall::CalcLiveLoad() {
    m_dLiveLoad = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            m_dLiveLoad += sw->GetLiveLoad();
    }
}

void qtBigWall::CalcGe(double roofLiveRatio) {
    m_dGe = 0.0;
    const qtGlobalData* g = qtGlobalData::Global();
    const bool withAdded = g && g->GetJDJGModelType() > 0;
    const double live = 0.5 * (1.0 - std::clamp(roofLiveRatio, 0.0, 1.0));
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        double ge = sw->GetDeadLoad() + live * sw->GetLiveLoad();
        if (withAdded)
            ge += sw->GetAddWeight();
        sw->SetGe(ge);
        m_dGe += ge;
    }
}

// ---------------------------------------------------------------- loads to the small walls

int qtBigWall::DistributeNodeLoadToSmlWall(const goxJoint* j, double weight, double dead, double live) {
    if (!m_pCntWall || !j)
        return 0;
    const int k = m_pCntWall->JointPos(j);
    qtSmallWall* first = nullptr;
    qtSmallWall* last = nullptr;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        if (!first)
            first = sw;
        last = sw;
    }
    if (!first || k < 0)
        return 0;
    double length = 0.0;
    double e0 = 0.0;
    GetWallLenAndStart(length, e0);
    const double tol = xTol::kTolDefault.Length();
    const bool lastJoint = k >= m_pCntWall->NumGrid();
    if (k == 0 || lastJoint) {
        // An end joint: the end piece takes the load when it reaches the
        // joint. An opening between the joint and the piece spans from the
        // walls meeting at the joint, which the caller hands the load to.
        qtSmallWall* end = lastJoint ? last : first;
        if (length > 0.0) {
            const double t = (GetJointDistance(k) + e0) / length;
            if (lastJoint ? end->GetParaEnd() < t - tol : end->GetParaStart() > t + tol)
                return 0;
        }
        AddLoad(end, weight, dead, live);
        return 1;
    }
    if (!(length > 0.0)) {
        // No length to place the joint on: the first piece takes the load.
        AddLoad(first, weight, dead, live);
        return 1;
    }
    const double t = (GetJointDistance(k) + e0) / length;
    qtSmallWall* prev = nullptr;
    double prevEnd = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        const double s = sw->GetParaStart();
        const double e = sw->GetParaEnd();
        if (s <= t + tol && e >= t - tol) {
            AddLoad(sw, weight, dead, live);
            return 1;
        }
        if (e < t - tol) {
            prev = sw;
            prevEnd = e;
            continue;
        }
        if (std::fabs(s - t) < tol || std::fabs(e - t) < tol) {
            AddLoad(sw, weight, dead, live);
            return 1;
        }
        if (s > t) {
            if (!prev) {
                AddLoad(sw, weight, dead, live);
                return 1;
            }
            // The joint lies in the opening between prev and this piece: the
            // lever rule, the nearer piece taking the larger share.
            const double d1 = std::fabs(s - t) * m_dLength;
            const double d2 = std::fabs(prevEnd - t) * m_dLength;
            const double sum = d1 + d2;
            const double toPrev = sum > 0.0 ? d1 / sum : 0.5;
            AddLoad(prev, weight, dead, live, toPrev);
            AddLoad(sw, weight, dead, live, 1.0 - toPrev);
            return 1;
        }
    }
    AddLoad(prev ? prev : last, weight, dead, live);
    return 1;
}

int qtBigWall::DistributeNodeLoadToSmlWall(const gePoint2d& p, double dead, double live) {
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw && sw->IsPtOnWall(p)) {
            AddLoad(sw, 0.0, dead, live);
            return 1;
        }
    }
    qtSmallWall* sw = GetMinDisWallTo(p);
    if (!sw)
        return 0;
    AddLoad(sw, 0.0, dead, live);
    return 1;
}

qtSmallWall* qtBigWall::GetMinDisWallTo(const gePoint2d& p) const {
    // The small wall whose plan line (start to end point) passes nearest p.
    qtSmallWall* best = nullptr;
    double bestDistance = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        const gePoint2d& a = sw->GetStartPt();
        const gePoint2d& b = sw->GetEntPt();
        const geVector2d ab = b - a;
        const double len2 = ab.x * ab.x + ab.y * ab.y;
        double t = 0.0;
        if (len2 > 0.0)
            t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0);
        const gePoint2d foot(a.x + ab.x * t, a.y + ab.y * t);
        const double d = foot.DistanceTo(p);
        if (!best || d < bestDistance) {
            best = sw;
            bestDistance = d;
        }
    }
    return best;
}

void qtBigWall::DistributePMWallLoad(int segmentIndex, double dead, double live, double weight) {
    qtFloor* floor = GetOwnerFloor();
    if (!floor || segmentIndex < 0 || !m_pCntWall)
        return;
    qtPM2QTWall* link = floor->GetPM2QTWall(segmentIndex);
    if (!link)
        return;
    int grid = -1;
    for (int g = 0; g < m_pCntWall->NumGrid(); ++g) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(g);
        if (seg && seg->Index() == segmentIndex) {
            grid = g;
            break;
        }
    }
    if (grid < 0 || m_vSmallWalls.empty())
        return;
    // The small walls lying on the segment share its loads by the fraction
    // each covers.
    if (link->GetSmallWallNum() > 0) {
        link->DistributeLoad(weight, dead, live);
        return;
    }
    // None lies on it (the segment is covered by an opening): the first
    // piece from the segment's start on takes the loads, else the last.
    double length = 0.0;
    double e0 = 0.0;
    GetWallLenAndStart(length, e0);
    const double pos = length > 0.0 ? (GetJointDistance(grid) + e0) / length : 0.0;
    qtSmallWall* taker = nullptr;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        taker = sw;
        if (sw->GetParaStart() >= pos - xTol::kTolDefault.Length())
            break;
    }
    if (taker)
        AddLoad(taker, weight, dead, live);
}
