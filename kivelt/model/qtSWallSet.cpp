// The user's settings of small walls and columns: their records in the
// settings file, their matching to walls and columns by position, and the
// per-storey lists of wall settings.
#include "kivelt/qtSWallSet.h"

#include <GoxData/goxJointSeg.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtColSet.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtSmallWall.h"

const xTol qtSWallSet::s_xt(50.0, 0.1);
const xTol qtColSet::s_xt(50.0, 0.1);

namespace {

// The position of a column's joint; the origin without joint.
gePoint2d JointPoint(const qtCol& col) {
    const qtNode* node = col.GetNode();
    return node ? node->GetJointPt() : gePoint2d();
}

}  // namespace

// ---------------------------------------------------------------- small-wall settings

int qtSWallSet::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nFloor;
        KiveltFun::SerializePt2d(m_ptStart, ar);
        KiveltFun::SerializePt2d(m_ptEnd, ar);
        ar << m_nJGType << m_nJGSide << m_nAcross << m_nCZQ << m_nJGAdd << m_nUserMat;
        ar << m_dM << m_dMU;
    } else {
        ar >> m_nFloor;
        KiveltFun::SerializePt2d(m_ptStart, ar);
        KiveltFun::SerializePt2d(m_ptEnd, ar);
        ar >> m_nJGType >> m_nJGSide >> m_nAcross >> m_nCZQ >> m_nJGAdd >> m_nUserMat;
        ar >> m_dM >> m_dMU;
    }
    KiveltFun::SerializeReserved(ar, 4, 5);
    // The grades are checked against their bounds by the reader of the file
    // (qtInputBounds), which leaves a record outside them out.
    return 1;
}

int qtSWallSet::IsValid(const std::vector<qtJGType*>& types) const {
    return m_nFloor >= 0 && qtJGType::IsValidID(m_nJGType, types) ? 1 : 0;
}

void qtSWallSet::SetByWall(const qtSmallWall* wall) {
    if (!wall) {
        Init();
        return;
    }
    m_nFloor = wall->GetFloorID();
    m_ptStart = wall->GetStartPt();
    m_ptEnd = wall->GetEntPt();
    m_nJGType = wall->GetJGTypeID();
    m_nJGSide = wall->GetJGLoc();
    m_nAcross = wall->GetAcrossWall();
    m_nCZQ = wall->GetMainWall();
    m_nJGAdd = wall->IsJGAddByHost() ? -1 : wall->GetJGAdd();
    if (wall->IsUserSetMat()) {
        m_nUserMat = 1;
        m_dM = wall->GetMatGradeM();
        m_dMU = wall->GetMatGradeMu();
    } else {
        m_nUserMat = 0;
        m_dM = 5.0;
        m_dMU = 10.0;
    }
}

int qtSWallSet::IsEquWallTo(const qtSWallSet& other) const {
    return m_nFloor == other.m_nFloor && m_ptStart.IsEqualTo(other.m_ptStart, s_xt) &&
                   m_ptEnd.IsEqualTo(other.m_ptEnd, s_xt)
               ? 1
               : 0;
}

int qtSWallSet::IsEquWallTo(const qtSmallWall* wall) const {
    return wall && m_ptStart.IsEqualTo(wall->GetStartPt(), s_xt) && m_ptEnd.IsEqualTo(wall->GetEntPt(), s_xt) ? 1
                                                                                                            : 0;
}

bool qtSWallSet::operator==(const qtSWallSet& other) const {
    if (!IsEquWallTo(other))
        return false;
    if (m_nJGType != other.m_nJGType || m_nJGSide != other.m_nJGSide || m_nAcross != other.m_nAcross ||
        m_nCZQ != other.m_nCZQ || m_nJGAdd != other.m_nJGAdd || m_nUserMat != other.m_nUserMat)
        return false;
    if (m_nUserMat == 1)
        return std::fabs(m_dM - other.m_dM) < 0.001 && std::fabs(m_dMU - other.m_dMU) < 0.001;
    return true;
}

int qtSWallSet::IsUserSetJG(const std::vector<qtJGType*>& types) const {
    return qtJGType::IsValidID(m_nJGType, types) && m_nJGSide >= 1 ? 1 : 0;
}

int qtSWallSet::IsUserSet(const std::vector<qtJGType*>& types) const {
    if (m_nFloor < 0)
        return 0;
    return IsUserSetJG(types) || IsUserSetCZQ() || IsUserSetZHQ() || IsUserSetJGAdd() || IsUserSetMat() ? 1 : 0;
}

void qtSWallSet::Clear(int jg, int czq, int zhq, int add) {
    if (jg)
        ClearJGSet();
    if (czq)
        ClearCZQData();
    if (zhq)
        ClearZHQData();
    if (add)
        ClearJGAddData();
}

void qtSWallSet::ClearJGSet(std::vector<qtSWallSet>& list) {
    for (auto& s : list)
        s.ClearJGSet();
}

void qtSWallSet::ClearJGSet(std::vector<std::vector<qtSWallSet>>& lists) {
    for (auto& list : lists)
        ClearJGSet(list);
}

int qtSWallSet::GetJGIDBySmlWall(const qtSmallWall* wall, const std::vector<qtSWallSet>& list) {
    if (!wall)
        return 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsEquWallTo(wall))
            return static_cast<int>(i);
    }
    return -1;
}

int qtSWallSet::AddJGWall(const qtSmallWall* wall, std::vector<qtSWallSet>& list,
                          const std::vector<qtJGType*>& types) {
    if (!wall || !qtJGType::IsValidID(wall->GetJGTypeID(), types))
        return -1;
    const int i = GetJGIDBySmlWall(wall, list);
    if (i >= 0) {
        list[static_cast<size_t>(i)].m_nJGType = wall->GetJGTypeID();
        return 2;
    }
    list.emplace_back(wall);
    return 1;
}

void qtSWallSet::ClearInvalidData(std::vector<qtSWallSet>& list, const std::vector<qtJGType*>& types) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const qtSWallSet& s) { return !s.IsUserSet(types); }),
               list.end());
}

void qtSWallSet::ClearInvalidData(std::vector<std::vector<qtSWallSet>>& lists, const std::vector<qtJGType*>& types) {
    for (auto& list : lists)
        ClearInvalidData(list, types);
}

int qtSWallSet::SetData2FlrVec(std::vector<std::vector<qtSWallSet>>& lists, const std::vector<qtSWallSet>& flat,
                               int n) {
    if (n < 1) {
        for (const qtSWallSet& s : flat)
            n = std::max(n, s.m_nFloor);
    }
    lists.clear();
    lists.resize(static_cast<size_t>(std::max(n, 0)) + 1);
    for (const qtSWallSet& s : flat) {
        if (s.m_nFloor < 0)
            continue;
        const size_t storey = static_cast<size_t>(s.m_nFloor);
        if (lists.size() < storey + 1)
            lists.resize(storey + 1);
        lists[storey].push_back(s);
    }
    return 1;
}

int qtSWallSet::SetDataByFlrVec(std::vector<qtSWallSet>& flat, const std::vector<std::vector<qtSWallSet>>& lists) {
    flat.clear();
    for (const auto& list : lists)
        flat.insert(flat.end(), list.begin(), list.end());
    return 1;
}

// ---------------------------------------------------------------- column settings

int qtColSet::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_nFloor << m_nCol << m_nGoxCol << m_nBarID;
    else
        ar >> m_nFloor >> m_nCol >> m_nGoxCol >> m_nBarID;
    KiveltFun::SerializePt2d(m_pt, ar);
    KiveltFun::SerializeReserved(ar, 5, 5);
    return 1;
}

void qtColSet::SetByCol(const qtCol* col) {
    Init();
    if (!col)
        return;
    if (const goxColSeg* host = col->GetGoxCol())
        m_nGoxCol = host->ID();
    m_nCol = col->GetID();
    m_nFloor = col->GetFlrIndex();
    m_pt = JointPoint(*col);
    m_nBarID = col->GetBarID();
}

int qtColSet::IsEquPtTo(const gePoint2d& p) const { return m_pt.IsEqualTo(p, s_xt) ? 1 : 0; }

int qtColSet::IsEquPtToCol(const qtCol* col) const { return col && IsEquPtTo(JointPoint(*col)) ? 1 : 0; }

int qtColSet::IsEquColTo(const qtCol* col) const {
    return col && col->GetFlrIndex() == m_nFloor && IsEquPtTo(JointPoint(*col)) ? 1 : 0;
}

int qtColSet::IsEquColTo(const qtColSet& other) const {
    return m_nFloor == other.m_nFloor && IsEquPtTo(other.m_pt) ? 1 : 0;
}
