// Small walls: identity and owner lookups, the automatic transverse and
// bearing flags, user settings, geometry tests, host rebinding, the columns
// on the wall's joints and the small-wall record.
#include "kivelt/qtSmallWall.h"

#include <GoxData.h>
#include <afxwin.h>

#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtVersion.h"

namespace {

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

// ---------------------------------------------------------------- identity

qtFloor* qtSmallWall::GetOwnerFloor() const {
    qtGlobalData* g = DataOwner();
    return g ? g->GetFloor(m_nFloorID) : nullptr;
}

int qtSmallWall::GetBigWallNo() const {
    if (m_pBigWall)
        return m_pBigWall->GetNoInFloor();
    // The storey's big-wall map, by ID.
    const qtFloor* storey = GetOwnerFloor();
    if (!storey || !storey->m_pBigWallMap)
        return 0;
    const auto it = storey->m_pBigWallMap->find(m_nBigWallID);
    return it != storey->m_pBigWallMap->end() && it->second ? it->second->GetNoInFloor() : 0;
}

const wchar_t* qtSmallWall::GetAxisName() const { return m_pBigWall ? m_pBigWall->GetAxisName() : nullptr; }

// ---------------------------------------------------------------- geometry and material

void qtSmallWall::CalcArea() { m_dArea = m_seg.CalcArea(); }

double qtSmallWall::CalcWallI() const {
    const double l = GetLength();
    return l * l * l * GetThick() / 12.0;
}

void qtSmallWall::ResetStartEndPt() {
    m_seg.GetStartPt(m_ptStart);
    m_seg.GetEndPt(m_ptEnd);
}

void qtSmallWall::CalcMatGrade() {
    m_dGradeM = 0.0;
    m_dGradeMU = 0.0;
    qtGlobalData* g = DataOwner();
    m_seg.CalcMatGrade(g ? g->GetFloor(m_nFloorID) : nullptr, m_nTowerID, m_dArea, m_dGradeM, m_dGradeMU);
}

void qtSmallWall::CalcZXXS() {
    m_dZXXS = 0.0;
    qtGlobalData* g = DataOwner();
    m_seg.CalcZXXS(g ? g->GetFloor(m_nFloorID) : nullptr, m_nTowerID, m_dArea, m_dZXXS);
}

void qtSmallWall::CalcColAreaAs() {
    m_dMidColArea = 0.0;
    m_dMidColAs = 0.0;
    std::vector<qtCol*> cols;
    KiveltFun::GetQTColByGoxJoint(m_nFloorID, m_vJoints, cols);
    const qtGlobalData* g = DataOwner();
    for (const qtCol* col : cols) {
        const goxColSeg* host = col ? col->GetGoxCol() : nullptr;
        if (!host)
            continue;
        if (const goxColSect* sect = host->Section())
            m_dMidColArea += sect->B() * sect->H();
        const qtNode* joint = col->GetNode();
        if (g)
            m_dMidColAs += g->GetColBarGroupArea(col->GetBarID(), joint ? joint->GetFloorNum() : -1);
    }
}

// ---------------------------------------------------------------- flags and user settings

int qtSmallWall::IsAcrossWall() const {
    if (m_nAcross >= 0)
        return m_nAcross;
    // Against the long axis of the wall's tower: across the building's
    // length a transverse wall, along it a longitudinal one.
    const qtGlobalData* g = DataOwner();
    return KiveltFun::IsAcrossWall(m_dAngle, g ? g->GetLongAxisOfTow(m_nTowerID) : 0.0);
}

int qtSmallWall::IsMainWall() const {
    if (m_nMainWall >= 0)
        return m_nMainWall;
    return m_dWallWeight + m_dAddWeight > 0.9 * m_dGe ? 0 : 1;
}

int qtSmallWall::IsHaveUserSet(int jg, int bearing, int transverse, int /*fourth*/) const {
    if (jg && m_nJGTypeID >= 1 && m_nJGLoc)
        return 1;
    if (bearing && m_nMainWall > -1)
        return 1;
    if (transverse && m_nAcross > -1)
        return 1;
    if (jg && m_nJGAdd > -1 && !m_bJGAddByHost)
        return 1;
    return m_nUserMat ? 1 : 0;
}

void qtSmallWall::ClearSWallSetOfWall(int jg, int bearing, int transverse, int added) {
    if (jg)
        SetJGType(0, 0);
    if (bearing)
        m_nMainWall = -1;
    if (transverse)
        m_nAcross = -1;
    if (added)
        SetJGAdd(-1);
}

// ---------------------------------------------------------------- joints and loads

void qtSmallWall::SetJointPtrVector(const std::vector<goxJoint*>& joints) {
    m_vJoints.clear();
    m_vJointIDs.clear();
    for (goxJoint* j : joints)
        AddJointPtr(j);
}

void qtSmallWall::AddJointPtr(goxJoint* joint) {
    m_vJoints.push_back(joint);
    if (joint)
        m_vJointIDs.push_back(joint->ID());
}

void qtSmallWall::ResetLoad() {
    m_dWallWeight = 0.0;
    m_dWeightBelowMidExtra = 0.0;
    m_dDeadLoad = 0.0;
    m_dLiveLoad = 0.0;
    m_dShearV = 0.0;
    m_dForceN = 0.0;
    m_dGe = 0.0;
    m_dAddWeight = 0.0;
}

double qtSmallWall::GetResistanceNRatio() const { return m_dForceN != 0.0 ? m_dResistanceN / m_dForceN : 0.0; }

// ---------------------------------------------------------------- height-to-length ratio

double qtSmallWall::GetGKRatio() const {
    const double h = m_seg.GetHeight();
    double l = m_seg.GetLength();
    if (l <= 0.0 || h <= 0.0)
        return 0.0;
    // The convention that measures the pier without the crossing walls'
    // pieces at the continuous wall's ends.
    if (KiveltFun::UsePEERSet(1) && KiveltFun::s_bWallLenConsiderCross) {
        const int atStart = m_seg.IsHaveCntWallStartEnd(0);
        const int atEnd = m_seg.IsHaveCntWallStartEnd(1);
        if (atStart || atEnd) {
            double e0 = 0.0, e1 = 0.0;
            KiveltFun::GetCntWallLen(m_seg.GetCntWallPtr(), &e0, &e1, 3);
            if (atStart)
                l -= e0;
            if (atEnd)
                l -= e1;
        }
        if (l <= 0.0)
            return 0.0;
    }
    return h / l;
}

// ---------------------------------------------------------------- tests

int qtSmallWall::IsPointEquTo(const qtSmallWall* other, const xTol& tol) const {
    if (!other)
        return 0;
    if (other == this)
        return 1;
    return m_ptStart.IsEqualTo(other->m_ptStart, tol) && m_ptEnd.IsEqualTo(other->m_ptEnd, tol) ? 1 : 0;
}

int qtSmallWall::IsPointEquToEx(const qtSmallWall* other, const xTol& tol) const {
    if (IsPointEquTo(other, tol))
        return 1;
    if (!other)
        return 0;
    return m_ptStart.IsEqualTo(other->m_ptEnd, tol) && m_ptEnd.IsEqualTo(other->m_ptStart, tol) ? 1 : 0;
}

int qtSmallWall::IsPtOnWall(const gePoint2d& p) const {
    double param = 0.0, offset = 0.0;
    const std::vector<goxWallSeg*>& segs = *m_seg.GetPMWallVector();
    const goxWallSeg* first = segs.empty() ? nullptr : segs.front();
    if (m_nArc && first) {
        // The piece's arc about its grid's centre, the shorter way round
        // from start to end.
        const gePoint2d centre = first->PointC();
        const double a1 = std::atan2(m_ptStart.y - centre.y, m_ptStart.x - centre.x);
        const double a2 = std::atan2(m_ptEnd.y - centre.y, m_ptEnd.x - centre.x);
        double sweep = a2 - a1;
        while (sweep < 0.0)
            sweep += 2.0 * xAngle::PI;
        geArc2d arc(centre, m_ptStart, m_ptEnd, sweep <= xAngle::PI ? 0 : 1);
        arc.GetPerpFoot(p, param, offset);
    } else {
        geLine2d line(m_ptStart, m_ptEnd);
        line.GetPerpFoot(p, param, offset);
    }
    const double tol = xTol::kTolDefault.Length();
    if (param < 0.0 && std::fabs(param) >= tol)
        return 0;
    if (param > 1.0 && std::fabs(param - 1.0) >= tol)
        return 0;
    return 1;
}

int qtSmallWall::IsInParaSpan(double f) const {
    const double tol = xTol::kTolDefault.Length();
    const double s = m_seg.GetParaStart();
    const double e = m_seg.GetParaEnd();
    const double lo = s < e ? s : e;
    const double hi = s < e ? e : s;
    return (f > lo || std::fabs(f - lo) < tol) && (f < hi || std::fabs(f - hi) < tol) ? 1 : 0;
}

int qtSmallWall::IsCntWallStartEndSWall(int atEnd, int skipSlender) const {
    if (!m_pBigWall)
        return 0;
    const int count = m_pBigWall->GetSWallCount();
    const int i = m_nIndexInBWall;
    if (i < 0 || i >= count)
        return 0;
    const int t = atEnd ? count - 1 : 0;
    if (i == t)
        return 1;
    if (!skipSlender)
        return 0;
    // Every piece from that end up to this one must be slender (or missing).
    const int step = atEnd ? -1 : 1;
    for (int k = t;; k += step) {
        const qtSmallWall* piece = m_pBigWall->GetSmallWall(k);
        if (piece && piece->GetGKRatio() <= kSlenderRatio)
            return 0;
        if (k == i)
            break;
    }
    return 1;
}

// ---------------------------------------------------------------- host binding

void qtSmallWall::ResetGoxModelPtr(const goxModelFloor* floor) {
    m_vJoints.assign(m_vJointIDs.size(), nullptr);
    if (floor)
        for (size_t i = 0; i < m_vJointIDs.size(); ++i)
            m_vJoints[i] = floor->JointMainAt(m_vJointIDs[i]);
    m_seg.ResetGoxModelPtr(floor);
}

// ---------------------------------------------------------------- record

int qtSmallWall::Serialize(CArchive&) {
    AfxMessageBox(L"To Del  qtSmallWall::Serialize");
    return 1;
}

int qtSmallWall::SerializeForCreate(CArchive& ar, const goxModelFloor* floor) {
    const int base = qtObject::SerializeForCreate(ar);
    if (!base)
        return base;
    if (ar.IsStoring()) {
        ar << m_nNoInBWall << m_nIndexInBWall << m_nTowerID << m_nFloorID << m_nBigWallID;
        ar << m_dArea << m_nMatType << m_nMortarType << m_dGradeM << m_dGradeMU << m_nEndCol << m_dAngle << m_nArc
           << m_nAcross << m_dStiff;
        ar << m_dWallWeight << m_dDeadLoad << m_dLiveLoad << m_dShearV << m_dForceN << m_dGe << m_dResistanceN
           << m_dResistanceV << m_dMidColArea << m_dMidColAs << m_dAtaC << m_dZtaC << m_dSigma0 << m_dSteelAsByCalc
           << m_dDisOfCrossWall << m_dH0 << m_dBeta << m_dFai;
        ar << m_dAddWeight << m_dWeightBelowMidExtra;
        KiveltFun::SerializePt2d(m_ptStart, ar);
        KiveltFun::SerializePt2d(m_ptEnd, ar);
        m_seg.Serialize(ar, floor);
        // The joints by their host IDs (a joint the host gave as null has no
        // ID and is not in the list).
        ar << static_cast<int>(m_vJointIDs.size());
        for (int id : m_vJointIDs)
            ar << id;
        for (double v : m_dJD)
            ar << v;
        ar << m_nJGAdd << m_nJGTypeID << m_nJGLoc << m_dEta0;
        ar << m_dJD[1] << m_dJD[2] << m_dJD[0];
        ar << m_dEta << m_dEtaK0 << m_dEtaK;
        ar << m_dColJGRatio << m_dBetaSJG;
        ar << m_nMainWall;
        ar << m_dZXXS << m_nUserMat;
        for (int i = 0; i < 5; ++i)
            ar << 0;
        for (int i = 0; i < 5; ++i)
            ar << 0.0;
        return 1;
    }

    ar >> m_nNoInBWall >> m_nIndexInBWall >> m_nTowerID >> m_nFloorID >> m_nBigWallID;
    if (!floor)
        return 0;
    ar >> m_dArea >> m_nMatType >> m_nMortarType >> m_dGradeM >> m_dGradeMU >> m_nEndCol >> m_dAngle >> m_nArc >>
        m_nAcross >> m_dStiff;
    ar >> m_dWallWeight >> m_dDeadLoad >> m_dLiveLoad >> m_dShearV >> m_dForceN >> m_dGe >> m_dResistanceN >>
        m_dResistanceV >> m_dMidColArea >> m_dMidColAs >> m_dAtaC >> m_dZtaC >> m_dSigma0 >> m_dSteelAsByCalc >>
        m_dDisOfCrossWall >> m_dH0 >> m_dBeta >> m_dFai;
    ar >> m_dAddWeight >> m_dWeightBelowMidExtra;
    KiveltFun::SerializePt2d(m_ptStart, ar);
    KiveltFun::SerializePt2d(m_ptEnd, ar);
    // A segment record that refuses its count leaves the rest of the record
    // out of step: the wall fails with it.
    if (!m_seg.Serialize(ar, floor))
        return 0;
    int n = 0;
    if (!LoadCount(ar, kMaxRecordCount, 4, n))
        return 0;
    m_vJointIDs.assign(static_cast<size_t>(n), -1);
    m_vJoints.assign(static_cast<size_t>(n), nullptr);
    for (size_t i = 0; i < m_vJointIDs.size(); ++i) {
        ar >> m_vJointIDs[i];
        m_vJoints[i] = floor->JointMainAt(m_vJointIDs[i]);
    }
    if (qtGlobalData::FileVersionFrom(kVer2015_1225)) {
        for (double& v : m_dJD)
            ar >> v;
        ar >> m_nJGAdd >> m_nJGTypeID >> m_nJGLoc >> m_dEta0;
        ar >> m_dJD[1] >> m_dJD[2] >> m_dJD[0];
        ar >> m_dEta >> m_dEtaK0 >> m_dEtaK;
    }
    if (qtGlobalData::FileVersionFrom(kVer2015_1226))
        ar >> m_dColJGRatio >> m_dBetaSJG;
    if (qtGlobalData::FileVersionFrom(kVer2016_201))
        ar >> m_nMainWall;
    else
        m_nAcross = -1;  // older files decided the transverse flag themselves
    if (qtGlobalData::FileVersionFrom(kVer2016_225))
        ar >> m_dZXXS >> m_nUserMat;
    int reservedInt = 0;
    double reservedDouble = 0.0;
    for (int i = 0; i < 5; ++i)
        ar >> reservedInt;
    for (int i = 0; i < 5; ++i)
        ar >> reservedDouble;
    // Grades the user set were bounded when they were typed and when the
    // settings file was read (qtInputBounds): outside those bounds the
    // record is damaged.
    if (m_nUserMat && !qtInputBounds::CheckWallGrades(m_dGradeM, m_dGradeMU))
        return 0;
    // Plan points and lengths where a model can have them, forces and
    // weights a building can carry, numbers everywhere else.
    using B = qtInputBounds;
    qtReadValues v(L"第%d层第%d号小片墙", m_nFloorID + 1, ID + 1);
    const bool ok = v.Bound(B::kCoordinate, m_ptStart.x, L"起点x") && v.Bound(B::kCoordinate, m_ptStart.y, L"起点y") &&
                    v.Bound(B::kCoordinate, m_ptEnd.x, L"终点x") && v.Bound(B::kCoordinate, m_ptEnd.y, L"终点y") &&
                    v.Bound(B::kCoordinate, m_dH0, L"计算高度H0") &&
                    v.Bound(B::kCoordinate, m_dDisOfCrossWall, L"横墙间距") &&
                    v.Bound(B::kForce, m_dWallWeight, L"墙自重") && v.Bound(B::kForce, m_dDeadLoad, L"恒载") &&
                    v.Bound(B::kForce, m_dLiveLoad, L"活载") && v.Bound(B::kForce, m_dShearV, L"剪力V") &&
                    v.Bound(B::kForce, m_dForceN, L"轴力N") && v.Bound(B::kForce, m_dGe, L"Ge") &&
                    v.Bound(B::kForce, m_dResistanceN, L"受压承载力") &&
                    v.Bound(B::kForce, m_dResistanceV, L"抗剪承载力") && v.Bound(B::kForce, m_dAddWeight, L"附加重量");
    if (!ok)
        return 0;
    for (double d : {m_dArea, m_dGradeM, m_dGradeMU, m_dAngle, m_dStiff, m_dMidColArea, m_dMidColAs, m_dAtaC, m_dZtaC,
                     m_dSigma0, m_dSteelAsByCalc, m_dBeta, m_dFai, m_dWeightBelowMidExtra, m_dEta0, m_dEta, m_dEtaK0, m_dEtaK,
                     m_dColJGRatio, m_dBetaSJG, m_dZXXS}) {
        if (!v.Finite(d, L"计算数据"))
            return 0;
    }
    for (double d : m_dJD) {
        if (!v.Finite(d, L"鉴定数据"))
            return 0;
    }
    return 1;
}
