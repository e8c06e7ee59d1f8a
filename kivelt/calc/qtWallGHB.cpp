// The height-thickness check record: its file form inside the big-wall
// record, its report block and the geometry of its stretch.
#include "kivelt/qtWallGHB.h"

#include <GoxData.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtStdioFileEx.h"
#include "../output/qtReportText.h"

namespace {

const wchar_t* const kHeaderReport =
    L"------------------------------ 高厚比计算结果 -------------------------------\n";
const wchar_t* const kHeaderTip = L"   -------------------高厚比计算结果-------------------\n";
const wchar_t* const kVerdictPass = L"  β <= [β] 高厚比验算通过。";
const wchar_t* const kVerdictFail = L"β >  [β] 高厚比验算未通过！请注意！";

}  // namespace

int qtWallGHB::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << ID << m_nNo << m_nBigWallID << m_nFloorID << m_nJointI << m_nJointJ;
        ar << m_dBeta << m_dBetaAllow << m_dMu1 << m_dMu2 << m_dMuc << m_dH0 << m_dh << m_dS;
        ar << 0 << 0;
        ar << m_dReserved1 << m_dReserved2;
        return 1;
    }
    ar >> ID >> m_nNo >> m_nBigWallID >> m_nFloorID >> m_nJointI >> m_nJointJ;
    ar >> m_dBeta >> m_dBetaAllow >> m_dMu1 >> m_dMu2 >> m_dMuc >> m_dH0 >> m_dh >> m_dS;
    int reserved = 0;
    ar >> reserved >> reserved;
    ar >> m_dReserved1 >> m_dReserved2;
    return 1;
}

bool qtWallGHB::PassRule(double beta, double allowed) {
    if (!std::isfinite(beta) || !std::isfinite(allowed))
        return false;
    return beta <= allowed || std::fabs(beta - allowed) < xTol::kTolDefault.Length();
}

// ---------------------------------------------------------------- geometry

void qtWallGHB::GetEndPoints(gePoint2d& p1, gePoint2d& p2) const {
    p1 = gePoint2d();
    p2 = gePoint2d();
    const qtGlobalData* model = DataOwner();
    const qtFloor* storey = model ? model->GetFloor(m_nFloorID) : nullptr;
    if (!storey)
        return;
    if (const qtNode* n = storey->GetConstNodeByIndex(m_nJointI))
        p1 = n->GetJointPt();
    if (const qtNode* n = storey->GetConstNodeByIndex(m_nJointJ))
        p2 = n->GetJointPt();
}

void qtWallGHB::GetWallSegIDs(std::vector<int>& ids) const {
    ids.clear();
    const qtGlobalData* model = DataOwner();
    const qtFloor* storey = model ? model->GetFloor(m_nFloorID) : nullptr;
    const goxModelFloor* host = storey ? storey->GetGoxModelFloor() : nullptr;
    const qtBigWall* wall = storey ? storey->GetBigWall(m_nBigWallID) : nullptr;
    const goxCntWall* cnt = wall ? wall->GetCntWallPtr() : nullptr;
    if (!host || !cnt)
        return;
    const goxJoint* j1 = host->JointAt(m_nJointI);
    const goxJoint* j2 = host->JointAt(m_nJointJ);
    if (!j1 || !j2)
        return;
    int a = cnt->JointPos(j1);
    int b = cnt->JointPos(j2);
    if (a < 0 || b < 0)
        return;
    if (a > b)
        std::swap(a, b);
    for (int i = a; i < b; ++i) {
        if (const goxWallSeg* seg = cnt->WallSegAt(i))
            ids.push_back(seg->Index());
    }
}

// ---------------------------------------------------------------- report

void qtWallGHB::OutputDetail(CStringArray& lines, int style) const {
    const CString p = KiveltFun::GetOutputPre(style);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line = style == 0 ? kHeaderReport : kHeaderTip;
    add();

    // The big wall's number; its ID + 1 when the storey or the wall is gone.
    int wallNo = m_nBigWallID + 1;
    const qtGlobalData* model = DataOwner();
    if (const qtFloor* storey = model ? model->GetFloor(m_nFloorID) : nullptr) {
        if (const qtBigWall* wall = storey->GetBigWall(m_nBigWallID))
            wallNo = wall->GetNoInFloor();
    }
    CString name;
    name.Format(L"%d-%d", wallNo, m_nNo + 1);
    CString padded;
    padded.Format(L"%10s", name);
    line.Format(L"%s墙段编号         %s\n", p, padded);
    add();

    gePoint2d p1, p2;
    GetEndPoints(p1, p2);
    line.Format(L"%sX1    (mm) =   %12.2f      Y1    (mm) = %12.2f\n", p, p1.x, p1.y);
    add();
    line.Format(L"%sX2    (mm) =   %12.2f      Y2    (mm) = %12.2f\n", p, p2.x, p2.y);
    add();
    line.Format(L"%sμ1        =   %12.2f      μ2        = %12.2f\n", p, m_dMu1, m_dMu2);
    add();
    line.Format(L"%sμc        =   %12.2f      S     (mm) = %12.2f\n", p, m_dMuc, m_dS);
    add();
    line.Format(L"%sHo    (mm) =   %12.2f      h     (mm) = %12.2f\n", p, m_dH0, m_dh);
    add();
    line.Format(L"%sβ         =   %12.2f      [β]       = %12.2f\n", p, m_dBeta,
                m_dBetaAllow);
    add();
    line.Format(L"%s                             %s\n", p,
                IsPassed() ? kVerdictPass : kVerdictFail);
    add();
}

void qtWallGHB::OutputQTDetail(qtStdioFileEx& file) const {
    CStringArray lines;
    OutputDetail(lines, 0);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        file.WriteString(lines[i]);
}
