// The big wall's report blocks: identity, geometry, materials and loads, the
// seismic shear check of the whole wall (GB 50011-2010 5.4.2, 7.2.7), and the
// containers that add its small walls and height-thickness records. The same
// lines serve the storey reports (indented), the member information file and
// the tool tips (bare).
#include <GoxGeo.h>

#include <string>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtShearTerms.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "qtReportText.h"

namespace {

// Seismic shear: design value over the standard value (GB 50011-2010 5.4.1).
constexpr double kSeismicFactor = 1.3;

const wchar_t* const kEqualsLine =
    L"=============================================================================\n";

}  // namespace

CString qtBigWall::GetAcrossWallStr() const { return KiveltFun::GetAcrossWallStr(IsAcrossWall()); }

void qtBigWall::OutputQTDetailBasic(CStringArray& lines, int tipMode) const {
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    CString name;
    name.Format(L"BW=%d", m_nNoInFloor);
    KiveltFun::SetStringLeng(8, 1, L' ', name);
    CString kind;
    if (IsConcrete())
        kind.Format(L"%s           %s混凝土墙", name, p);
    else
        kind.Format(L"%s             %s砌体墙", name, p);
    line.Format(L"%s      小片墙数     %12d\n", kind, GetSWallCount());
    add();
    if (IsConcrete()) {
        line = L"\n";
        add();
        return;
    }
    if (!m_vNodeIDs.empty()) {
        CString joints;
        for (size_t i = 0; i < m_vNodeIDs.size(); ++i)
            joints.AppendFormat(i == 0 ? L"%d" : L", %d", m_vNodeIDs[i] + 1);
        line.Format(L"%s包含的节点墙有: %s\n", p, joints);
        add();
    }
    line = KiveltFun::GetAxisNo_AngString(p, m_strAxisName, KiveltFun::GetReportAngle(*this));
    add();
    line = KiveltFun::GetAcrossWall_MainWallString(p, GetAcrossWallStr(), IsMainWall());
    add();
    qtreport::AddWallFigures(lines, p,
                             {m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, m_dThick, m_dLength, m_dArea, m_dM,
                              m_dMU, m_dDeadLoad, m_dLiveLoad, m_dWallWeight, m_dGe, m_dAddWeight});
    // The inner columns as the shear capacity counts them.
    const qtShearTerms t = GetShearTerms();
    line.Format(L"%sAc   (mm2) =   %12.2f      fyAs  (KN) = %12.2f\n", p, t.Ac, t.fyAs / 1000.0);
    add();
}

namespace {

// 100 x the wall's shear over the storey shear of its tower; the storey
// shear counts 1.0 when the storey is missing, does not hold the tower or
// has no shear.
double ShareOfStoreyShear(const qtFloor* storey, int towerID, double shear) {
    double total = 1.0;
    if (storey && storey->BHaveTowerID(towerID) && storey->GetShear(towerID) > 0.0)
        total = storey->GetShear(towerID);
    return 100.0 * shear / total;
}

}  // namespace

bool qtBigWall::IsShearCheckFailed() const {
    return !IsConcrete() && !qtreport::IsNotLess(m_dResistanceV, kSeismicFactor * m_dShearV);
}

void qtBigWall::OutputQTDetailV(CStringArray& lines, int tipMode) const {
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    // The figures the capacity was worked out of.
    const qtShearTerms t = GetShearTerms();
    const double V = kSeismicFactor * m_dShearV;

    line.Format(L"%s   --------------------抗震计算结果--------------------\n", p);
    add();
    qtreport::AddSeismicFigures(lines, p,
                                {t.gammaRE, t.fvE * 0.001, t.etaC, t.zetaC, t.ft, t.fy, V, m_dSigma0 * 0.001});
    line.Format(L"%sK   (KN/m) =   %12.2f      V_Ratio    = %11.2f%%\n", p, m_dStiffness,
                ShareOfStoreyShear(GetOwnerFloor(), m_nTowerID, m_dShearV));
    add();
    line.Format(L"%s产生最大剪力的地震力角度                      %12.2f\n", p,
                KiveltFun::GetReportDirection(m_dMaxShearAng) * xAngle::DEGREE);
    add();
    // A masonry wall that took no shear (all its piers above h/b 4, say)
    // has no Rv/V: a ratio of 0.00 would stand under a pass it does not
    // support.
    const bool noShear = !IsConcrete() && !(V > 0.0);
    if (noShear)
        line.Format(L"%sRv    (KN) =   %12.2f\n", p, m_dResistanceV);
    else
        line.Format(L"%sRv    (KN) =   %12.2f      Rv/V       = %12.2f\n", p, m_dResistanceV,
                    V > 0.0 ? m_dResistanceV / V : 0.0);
    add();
    qtreport::AddWallBeamFactorLine(lines, p, GetRvWallBeamFactor(), m_dResistanceV);
    const wchar_t* verdict = IsConcrete()            ? L"混凝土墙不做抗震验算。"
                             : noShear               ? L"V = 0，不承担地震剪力。"
                             : !IsShearCheckFailed() ? L"  Rv >= V 抗震验算通过。"
                                                     : L"Rv < V  抗震验算未通过！请注意！";
    line.Format(L"%s                                  %s\n", p, verdict);
    add();
}

void qtBigWall::OutputQTDetailV_old(CStringArray& lines) const {
    const qtShearTerms t = GetShearTerms();
    const double V = kSeismicFactor * m_dShearV;
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line = L"            --------------------抗震计算结果--------------------             \n";
    add();
    qtreport::AddSeismicFiguresWide(lines, {t.gammaRE, t.fvE * 0.001, t.etaC, t.zetaC, t.ft, t.fy, V, m_dSigma0 * 0.001});
    line.Format(L"        K (KN/m) =   %12.2f          V_Ratio  = %11.2f%%\n", m_dStiffness,
                ShareOfStoreyShear(GetOwnerFloor(), m_nTowerID, m_dShearV));
    add();
    line.Format(L"        产生最大剪力的地震力角度                      %12.2f\n",
                KiveltFun::GetReportDirection(m_dAngle) * xAngle::DEGREE);
    add();
    line.Format(L"        Rv  (KN) =   %12.2f          Rv/V     = %12.2f\n", m_dResistanceV,
                V > 0.0 ? m_dResistanceV / V : 0.0);
    add();
    line.Format(L"                                                           %s\n",
                qtreport::IsNotLess(m_dResistanceV, V) ? L"Rv >= V 抗震验算通过。" : L"Rv < V 抗震验算未通过！请注意！");
    add();
}

void qtBigWall::OutputQTDetail(CStringArray& lines) const {
    qtreport::AddLine(lines, kEqualsLine);
    OutputQTDetailBasic(lines, 0);
    qtreport::AddLine(lines, L"\n");
    OutputQTDetailV(lines, 0);
    qtreport::AddLine(lines, L"\n");
    for (const qtSmallWall* w : m_vSmallWalls) {
        if (w)
            w->OutputQTDetail(lines);
    }
    for (const qtWallGHB& r : m_vWallGHB)
        r.OutputDetail(lines, 0);
}

void qtBigWall::OutputQTDetail(qtStdioFileEx& file) const {
    CStringArray lines;
    OutputQTDetail(lines);
    qtreport::WriteLines(file, lines);
}

void qtBigWall::OutputQTDetail(int drawType, CStringArray& lines) const {
    switch (drawType) {
    case 3:
    case 4:
        OutputQTDetailV(lines, 1);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        break;
    default:
        OutputQTDetailBasic(lines, 1);
        break;
    }
}

void qtBigWall::OutputMemDetail(CStringArray& lines) const {
    qtreport::AddLine(lines, kEqualsLine);
    OutputQTDetailBasic(lines, 0);
    OutputQTDetailV(lines, 0);
    for (const qtSmallWall* w : m_vSmallWalls) {
        if (w)
            w->OutputMemDetail(lines);
    }
    for (const qtWallGHB& r : m_vWallGHB)
        r.OutputDetail(lines, 0);
}

void qtBigWall::OutputMemDetail(qtStdioFileEx& file) const {
    CStringArray lines;
    OutputQTDetailBasic(lines, 0);
    qtreport::AddLine(lines, L"\n");
    OutputQTDetailV(lines, 0);
    qtreport::AddLine(lines, L"\n");
    qtreport::WriteLines(file, lines);
    for (const qtSmallWall* w : m_vSmallWalls) {
        if (w)
            w->OutputQTDetail(file);
    }
    for (const qtWallGHB& r : m_vWallGHB)
        r.OutputQTDetail(file);
}
