// Big walls: accessors, the geometry of the whole wall, the material grades
// from its small walls, the rebinding to the host model and the wall's
// record in the result file.
#include "kivelt/qtBigWall.h"

#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>
#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtAxis.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtVersion.h"

namespace {

// A count read from the file: refused above the limit (compared unsigned, so
// a negative count too); a count the rest of the file cannot hold is an end
// of file before anything is allocated.
bool LoadCount(CArchive& ar, unsigned limit, unsigned elementSize, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) * elementSize > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

void StoreInts(CArchive& ar, const std::vector<int>& values) {
    ar << static_cast<int>(values.size());
    for (int v : values)
        ar << v;
}

bool LoadInts(CArchive& ar, std::vector<int>& values) {
    int n = 0;
    if (!LoadCount(ar, qtBigWall::kMaxRecordCount, 4, n))
        return false;
    values.assign(static_cast<size_t>(n), 0);
    for (int& v : values)
        ar >> v;
    return true;
}

}  // namespace

int qtBigWall::Serialize(CArchive&) {
    AfxMessageBox(L"To Del  qtBigWall::Serialize");
    return 1;
}

// ---------------------------------------------------------------- accessors

qtSmallWall* qtBigWall::GetSmallWall(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vSmallWalls.size())
        return nullptr;
    return m_vSmallWalls[static_cast<size_t>(i)];
}

void qtBigWall::SetSWallStiff(int i, double k) {
    if (qtSmallWall* sw = GetSmallWall(i))
        sw->SetStiffness(k);
}

void qtBigWall::SetIndexInFloor(int index) {
    ID = index;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetBigWallID(index);
    }
}

void qtBigWall::SetTowerID(int id) {
    m_nTowerID = id;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetTowerID(id);
    }
}

void qtBigWall::SetFloorID(int id) {
    m_nFloorID = id;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetFloorID(id);
    }
}

void qtBigWall::SetArcWall(int on) {
    m_nArc = on;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetArcWall(on);
    }
}

void qtBigWall::SetBHaveEndCol(int on) {
    m_nEndCol = on;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetBHaveEndCol(on);
    }
}

void qtBigWall::SetMortarType(int type, int toSmallWalls) {
    m_nMortarType = type;
    if (!toSmallWalls)
        return;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetMortarType(type);
    }
}

void qtBigWall::SetMatType(int type, int toSmallWalls) {
    m_nMatType = type;
    if (!toSmallWalls)
        return;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetMatType(type);
    }
}

// ---------------------------------------------------------------- derived queries

int qtBigWall::IsMainWall() const { return m_dWallWeight + m_dAddWeight > 0.9 * m_dGe ? 0 : 1; }

int qtBigWall::IsAcrossWall() const {
    if (m_nAcross >= 0)
        return m_nAcross;
    // Against the long axis of the wall's tower, as its small walls.
    const qtGlobalData* g = DataOwner();
    return KiveltFun::IsAcrossWall(m_dAngle, g ? g->GetLongAxisOfTow(m_nTowerID) : 0.0);
}

int qtBigWall::SetAcrossBySmallWalls() {
    int value = -1;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            return 0;
        const int across = sw->IsAcrossWall();
        if (value >= 0 && across != value)
            return 0;
        value = across;
    }
    if (value < 0)
        return 0;
    m_nAcross = value;
    return 1;
}

double qtBigWall::GetAllArea() const { return m_nArc ? 0.0 : m_dThick * m_dLength; }

double qtBigWall::GetLengthWithoutHole() const {
    double sum = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sum += sw->GetLength();
    }
    return sum;
}

int qtBigWall::IsEndNode(int jointID) const {
    if (m_vNodeIDs.empty())
        return 0;
    if (jointID == m_vNodeIDs.front())
        return -1;
    if (jointID == m_vNodeIDs.back())
        return 1;
    return 0;
}

goxJoint* qtBigWall::GetJoint(size_t i) const {
    if (!m_pCntWall || i >= static_cast<size_t>(std::max(m_pCntWall->NumJoint(), 0)))
        return nullptr;
    return m_pCntWall->JointAt(static_cast<int>(i));
}

int qtBigWall::GetJointIDByIndex(int i) const {
    if (i < 0)
        return 0;
    const goxJoint* j = GetJoint(static_cast<size_t>(i));
    return j ? j->Index() : 0;
}

qtFloor* qtBigWall::GetOwnerFloor() const {
    qtGlobalData* model = DataOwner();
    return model ? model->GetFloor(m_nFloorID) : nullptr;
}

void qtBigWall::GetSWallIDs(std::vector<int>& out) const {
    out.resize(m_vSmallWalls.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int>(i);
}

void qtBigWall::GetSWallIDVecOfFloor(std::vector<int>& out) const {
    out.clear();
    out.reserve(m_vSmallWalls.size());
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            out.push_back(sw->GetID());
    }
}

qtWallGHB* qtBigWall::GetWallGHB(int i) {
    if (i < 0 || static_cast<size_t>(i) >= m_vWallGHB.size())
        return nullptr;
    return &m_vWallGHB[static_cast<size_t>(i)];
}

const qtWallGHB* qtBigWall::GetWallGHB(int i) const { return const_cast<qtBigWall*>(this)->GetWallGHB(i); }

void qtBigWall::GetCornerNodeID(int& a, int& b) const {
    const int n = m_pCntWall ? m_pCntWall->NumGrid() : 0;
    a = n + 2;
    b = 2 * n + 2;
}

// ---------------------------------------------------------------- geometry of the whole wall

const qtBigWall::Placement* qtBigWall::GetPlacement() const {
    if (!m_pCntWall)
        return nullptr;
    Placement& p = m_placement;
    const int cross = KiveltFun::s_bWallLenConsiderCross;
    const int peer = KiveltFun::UsePEERSet(1);
    if (p.wall == m_pCntWall && p.considerCross == cross && p.peerSet == peer)
        return &p;
    p = Placement();
    double end = 0.0;
    p.length = KiveltFun::GetCntWallLenEx(m_pCntWall, p.start, end);
    // Summed from joint 0 in grid order, as goxCntWall::Length(0, k) sums.
    const int joints = std::max(m_pCntWall->NumJoint(), 0);
    p.jointDistances.resize(static_cast<size_t>(joints), 0.0);
    double along = 0.0;
    for (int k = 1; k < joints; ++k) {
        along += m_pCntWall->GridLength(k - 1);
        p.jointDistances[static_cast<size_t>(k)] = along;
    }
    p.wall = m_pCntWall;
    p.considerCross = cross;
    p.peerSet = peer;
    return &p;
}

void qtBigWall::GetWallLenAndStart(double& length, double& start) const {
    length = 0.0;
    start = 0.0;
    if (const Placement* p = GetPlacement()) {
        length = p->length;
        start = p->start;
    }
}

double qtBigWall::GetJointDistance(int k) const {
    const Placement* p = GetPlacement();
    if (!p || k < 0 || static_cast<size_t>(k) >= p->jointDistances.size())
        return 0.0;
    return p->jointDistances[static_cast<size_t>(k)];
}

void qtBigWall::CalcArea() { CalcArea(true); }

void qtBigWall::CalcArea(bool recalcPieces) {
    m_dArea = 0.0;
    m_dThick = 0.0;
    double lengths = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        if (recalcPieces)
            sw->CalcArea();
        m_dArea += sw->GetArea();
        lengths += sw->GetLength();
    }
    if (lengths > 0.0)
        m_dThick = m_dArea / lengths;
}

void qtBigWall::CalcAngle() {
    m_dAngle = 0.0;
    if (m_vJoints.size() < 2 || !m_vJoints.front() || !m_vJoints.back())
        return;
    const geVector2d v = m_vJoints.back()->Point() - m_vJoints.front()->Point();
    m_dAngle = v.Direction();
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetAngle(m_dAngle);
    }
}

void qtBigWall::ResetAxisName() {
    m_strAxisName.Empty();
    if (!m_pCntWall || m_pCntWall->NumGrid() < 1)
        return;
    const goxGrid* g = m_pCntWall->GridAt(0);
    if (g && g->Axis())
        m_strAxisName = g->Axis()->Name();
}

int qtBigWall::GetAxisNum() const {
    if (m_vPMWalls.empty() || !m_vPMWalls.front())
        return 0;
    int n = 1;
    const goxAxis* last = m_vPMWalls.front()->Axis();
    for (size_t i = 1; i < m_vPMWalls.size(); ++i) {
        const goxAxis* axis = m_vPMWalls[i] ? m_vPMWalls[i]->Axis() : nullptr;
        if (axis != last)
            ++n;
        last = axis;
    }
    return n;
}

void qtBigWall::GetQTAxis(std::vector<qtAxis>& runs) const {
    runs.clear();
    if (!m_pCntWall || m_pCntWall->NumGrid() < 1)
        return;
    const int n = m_pCntWall->NumSeg();
    goxGrid* first = m_pCntWall->GridAt(0);
    qtAxis run(first ? first->Axis() : nullptr, first);
    for (int i = 1; i < n; ++i) {
        goxGrid* g = m_pCntWall->GridAt(i);
        if (!g)
            continue;
        if (g->Axis() == run.m_pAxis) {
            run.m_vGrids.push_back(g);
        } else {
            runs.push_back(run);
            run = qtAxis(g->Axis(), g);
        }
    }
    runs.push_back(run);
    for (qtAxis& r : runs)
        r.CalcReverse();
}

double qtBigWall::GetDKArea() const {
    if (!m_pCntWall)
        return 0.0;
    double area = 0.0;
    for (int i = 0; i < m_pCntWall->NumGrid(); ++i) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(i);
        if (seg && seg->HasHole())
            area += seg->HoleHeight() * seg->HoleWidth();
    }
    return area;
}

void qtBigWall::GetBKZArea(double& first, double& last) const {
    first = 0.0;
    last = 0.0;
    const qtFloor* floor = GetOwnerFloor();
    if (!floor || !m_pCntWall || m_pCntWall->NumJoint() < 2)
        return;
    const goxJoint* a = m_pCntWall->JointAt(0);
    const goxJoint* b = m_pCntWall->JointAt(m_pCntWall->NumGrid());
    if (const qtCol* col = a ? floor->GetColByNodeID(a->Index()) : nullptr)
        first = col->GetAc();
    if (const qtCol* col = b ? floor->GetColByNodeID(b->Index()) : nullptr)
        last = col->GetAc();
}

double qtBigWall::GetAverageHeight() const {
    // The length-weighted mean of the segments' mean heights.
    return KiveltFun::GetWallAverageHeight(m_pCntWall);
}

void qtBigWall::SetWallPtr() {
    m_vSmallWalls.assign(m_vSmallWallIDs.size(), nullptr);
    qtFloor* floor = GetOwnerFloor();
    if (!floor)
        return;
    for (size_t i = 0; i < m_vSmallWallIDs.size(); ++i) {
        qtSmallWall* sw = floor->GetSmallWall(m_vSmallWallIDs[i]);
        m_vSmallWalls[i] = sw;
        if (sw)
            sw->SetBigWall(this);
    }
}

void qtBigWall::SetSWallID() {
    m_vSmallWallIDs.resize(m_vSmallWalls.size());
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i)
        m_vSmallWallIDs[i] = m_vSmallWalls[i] ? m_vSmallWalls[i]->GetID() : -1;
}

void qtBigWall::ResetGoxModelPtr(goxModelFloor* floor) {
    m_pCntWall = floor ? floor->CntWallAt(ID) : nullptr;
    DropPlacement();
    m_vJoints.resize(m_vNodeIDs.size());
    for (size_t i = 0; i < m_vNodeIDs.size(); ++i)
        m_vJoints[i] = floor ? floor->JointMainAt(m_vNodeIDs[i]) : nullptr;
    m_vPMWalls.resize(m_vPMWallIDs.size());
    for (size_t i = 0; i < m_vPMWallIDs.size(); ++i)
        m_vPMWalls[i] = floor ? floor->WallSegAt(m_vPMWallIDs[i]) : nullptr;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetCntWallPtr(m_pCntWall);
    }
}

void qtBigWall::CalcColAreaAs() {
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->CalcColAreaAs();
    }
}

// ---------------------------------------------------------------- material

void qtBigWall::CalcMatGrade(int recalc) {
    m_dM = 0.0;
    m_dMU = 0.0;
    if (m_vSmallWalls.empty())
        return;
    double area = 0.0;
    double m = 0.0;
    double mu = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        if (recalc)
            sw->CalcMatGrade();
        m += sw->GetMatGradeM() * sw->GetArea();
        mu += sw->GetMatGradeMu() * sw->GetArea();
        area += sw->GetArea();
    }
    // The wall's area is the sum of its small walls' areas (CalcArea); a
    // wall without area has no mean and keeps 0.
    if (m_dArea > 0.0) {
        m_dM = m / m_dArea;
        m_dMU = mu / m_dArea;
    } else if (area > 0.0) {
        m_dM = m / area;
        m_dMU = mu / area;
    }
}

void qtBigWall::CalcZXXS() {
    m_dZXXS = 1.0;
    if (m_vSmallWalls.empty())
        return;
    double sum = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sum += sw->GetZXXS() * sw->GetArea();
    }
    // A wall without area keeps the factor 1.0 (no reduction).
    if (m_dArea > 0.0)
        m_dZXXS = sum / m_dArea;
}

double qtBigWall::GetMatGradeM() const { return m_vSmallWalls.empty() ? m_dM : 0.0; }

double qtBigWall::GetMatGradeMu() const { return m_vSmallWalls.empty() ? m_dMU : 0.0; }

// ---------------------------------------------------------------- record

int qtBigWall::SerializeForCreate(CArchive& ar, const goxModelFloor* floor) {
    if (!qtObject::SerializeForCreate(ar))
        return 0;
    if (ar.IsStoring()) {
        KiveltFun::SerializePt2d(m_ptStart, ar);
        KiveltFun::SerializePt2d(m_ptEnd, ar);
        ar << m_nNoInFloor << m_nTowerID << m_nFloorID << m_nAxialID;
        ar << m_nMortarType << m_nMatType << m_dM << m_dMU;
        ar << m_nEndCol;
        ar << m_dAngle << m_dArea << m_dThick << m_dLength;
        ar << m_dStiffness << m_dMaxShearAng << m_dWallWeight << m_dDeadLoad << m_dLiveLoad << m_dAtaC << m_dZtaC
           << m_dSigma0 << m_dAc << m_dAs;
        for (double v : m_dSpare)
            ar << v;
        ar << m_dShearV << m_dForceN << m_dGe << m_dResistanceV;
        ar << m_nArc << m_nAcross;
        ar << m_dAddWeight;
        ar << m_nSpare;
        ar << m_dZXXS;
        ar << static_cast<int>(m_vWallGHB.size());
        for (qtWallGHB& r : m_vWallGHB) {
            if (!r.Serialize(ar))
                return 0;
        }
        StoreInts(ar, m_vCrossJoints);
        ar << (m_pCntWall ? m_pCntWall->Index() : -1);
        StoreInts(ar, m_vSmallWallIDs);
        StoreInts(ar, m_vNodeIDs);
        StoreInts(ar, m_vPMWallIDs);
        qtObject::SerializeString(ar, m_strAxisName);
        for (int i = 0; i < 5; ++i)
            ar << 0;
        for (int i = 0; i < 5; ++i)
            ar << 0.0;
        return 1;
    }

    KiveltFun::SerializePt2d(m_ptStart, ar);
    KiveltFun::SerializePt2d(m_ptEnd, ar);
    ar >> m_nNoInFloor >> m_nTowerID >> m_nFloorID >> m_nAxialID;
    if (qtGlobalData::GetFileVersion().CompareTo(qtVersion(1, 0, 0, 0, 8)) == COMPARE_LESS)
        m_nNoInFloor = ID + 1;
    if (!floor)
        return 0;
    ar >> m_nMortarType >> m_nMatType >> m_dM >> m_dMU;
    ar >> m_nEndCol;
    ar >> m_dAngle >> m_dArea >> m_dThick >> m_dLength;
    ar >> m_dStiffness >> m_dMaxShearAng >> m_dWallWeight >> m_dDeadLoad >> m_dLiveLoad >> m_dAtaC >> m_dZtaC >>
        m_dSigma0 >> m_dAc >> m_dAs;
    for (double& v : m_dSpare)
        ar >> v;
    ar >> m_dShearV >> m_dForceN >> m_dGe >> m_dResistanceV;
    ar >> m_nArc >> m_nAcross;
    if (qtGlobalData::FileVersionFrom(kVer2016_130))
        ar >> m_dAddWeight;
    if (qtGlobalData::FileVersionFrom(kVer2016_202))
        ar >> m_nSpare;
    else
        m_nAcross = -1;
    if (qtGlobalData::FileVersionFrom(kVer2016_225))
        ar >> m_dZXXS;
    // Plan points and lengths where a model can have them, forces and
    // weights a building can carry, numbers everywhere else.
    {
        using B = qtInputBounds;
        qtReadValues v(L"第%d层第%d号大片墙", m_nFloorID + 1, ID + 1);
        const bool ok =
            v.Bound(B::kCoordinate, m_ptStart.x, L"起点x") && v.Bound(B::kCoordinate, m_ptStart.y, L"起点y") &&
            v.Bound(B::kCoordinate, m_ptEnd.x, L"终点x") && v.Bound(B::kCoordinate, m_ptEnd.y, L"终点y") &&
            v.Bound(B::kCoordinate, m_dThick, L"墙厚") && v.Bound(B::kCoordinate, m_dLength, L"墙长") &&
            v.Bound(B::kForce, m_dWallWeight, L"墙自重") && v.Bound(B::kForce, m_dDeadLoad, L"恒载") &&
            v.Bound(B::kForce, m_dLiveLoad, L"活载") && v.Bound(B::kForce, m_dShearV, L"剪力V") &&
            v.Bound(B::kForce, m_dForceN, L"轴力N") && v.Bound(B::kForce, m_dGe, L"Ge") &&
            v.Bound(B::kForce, m_dResistanceV, L"抗剪承载力") && v.Bound(B::kForce, m_dAddWeight, L"附加重量");
        if (!ok)
            return 0;
        for (double d : {m_dM, m_dMU, m_dAngle, m_dArea, m_dStiffness, m_dMaxShearAng, m_dAtaC, m_dZtaC, m_dSigma0,
                         m_dAc, m_dAs, m_dZXXS}) {
            if (!v.Finite(d, L"计算数据"))
                return 0;
        }
    }

    int n = 0;
    if (!LoadCount(ar, kMaxRecordCount, 112, n))
        return 0;
    m_vWallGHB.assign(static_cast<size_t>(n), qtWallGHB());
    for (qtWallGHB& r : m_vWallGHB) {
        if (!r.Serialize(ar))
            return 0;
    }
    if (!LoadInts(ar, m_vCrossJoints))
        return 0;

    // Host items that no longer resolve leave null pointers and mark the
    // model as no longer equal to the host model.
    bool matches = true;
    int wallIndex = -1;
    ar >> wallIndex;
    m_pCntWall = floor->CntWallAt(wallIndex);
    DropPlacement();
    if (!m_pCntWall)
        matches = false;
    if (!LoadInts(ar, m_vSmallWallIDs))
        return 0;
    if (!LoadInts(ar, m_vNodeIDs))
        return 0;
    m_vJoints.resize(m_vNodeIDs.size());
    for (size_t i = 0; i < m_vNodeIDs.size(); ++i) {
        m_vJoints[i] = floor->JointMainAt(m_vNodeIDs[i]);
        if (!m_vJoints[i])
            matches = false;
    }
    if (m_pCntWall && static_cast<size_t>(std::max(m_pCntWall->NumJoint(), 0)) != m_vNodeIDs.size())
        matches = false;
    if (!LoadInts(ar, m_vPMWallIDs))
        return 0;
    m_vPMWalls.resize(m_vPMWallIDs.size());
    for (size_t i = 0; i < m_vPMWallIDs.size(); ++i) {
        m_vPMWalls[i] = floor->WallSegAt(m_vPMWallIDs[i]);
        if (!m_vPMWalls[i])
            matches = false;
    }
    if (qtGlobalData::FileVersionAfter(qtVersion(1, 0, 0, 0, 0)))
        qtObject::SerializeString(ar, m_strAxisName);
    int spareInt = 0;
    for (int i = 0; i < 5; ++i)
        ar >> spareInt;
    double spareDouble = 0.0;
    for (int i = 0; i < 5; ++i)
        ar >> spareDouble;
    if (!matches) {
        if (qtGlobalData* g = qtGlobalData::Global())
            g->SetQTEquModel_Load(0);
    }
    return 1;
}
