// The small wall's report blocks: identity, geometry, materials and loads, the
// seismic shear check (GB 50011-2010 5.4.2, 7.2.7) and the compression check
// (GB 50003-2011 5.1.1, 8.2.7). The same lines serve the storey reports
// (indented), the member information file and the tool tips (bare).
#include <GoxGeo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCompressTerms.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtShearTerms.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "qtReportText.h"

namespace {

// Seismic shear: design value over the standard value (GB 50011-2010 5.4.1).
constexpr double kSeismicFactor = 1.3;

// Shorter walls get no compression check (mm).
constexpr double kMinCompressLength = 250.0;

const wchar_t* const kDashLine =
    L"-----------------------------------------------------------------------------\n";

const qtGlobalData* Model(const qtSmallWall& w) { return w.DataOwner(); }

// Whether the wall's storey took its stiffness from finite elements.
bool ByFea(const qtSmallWall& w) { return qtreport::IsSmallWallStiffnessByFea(Model(w), w.GetOwnerFloor()); }

// The part of its big wall's stiffness (kN/m, as the big wall prints it) by
// which the formula route shares the big wall's shear to the small wall:
// the wall's K parted as its pier groups part it (qtBigWall::GetPierShareK:
// each pier's columns, the bands in series with it, its group), so that
// V = V_wall x K / K_wall. On a curved wall each piece's part works along
// the direction of the wall's shear by the mean |cos| of its own tangents
// (qtBigWall::PieceDirectionFactors), as qtBigWall::CalcSmallWallShearV
// weighs it, and the parts are those of the wall's K all the same.
double PierPartOfWallK(const qtSmallWall& w) {
    const qtBigWall* wall = w.GetBigWall();
    if (!wall)
        return 0.0;
    const std::vector<double> parts = wall->GetPierShareK();
    const std::vector<qtSmallWall*>& pieces = *wall->GetSmallVec();
    double own = 0.0, sum = 0.0;
    for (size_t i = 0; i < pieces.size() && i < parts.size(); ++i) {
        if (!pieces[i])
            continue;
        double k = parts[i];
        if (wall->IsArcWall()) {
            double c1 = 0.0, c2 = 0.0;
            wall->PieceDirectionFactors(*pieces[i], wall->GetMaxShearAng(), c1, c2);
            k *= c1;
        }
        if (!std::isfinite(k) || !(k > 0.0))
            continue;
        sum += k;
        if (pieces[i] == &w)
            own = k;
    }
    const double K = wall->GetStiffness();
    return sum > 0.0 && std::isfinite(K) ? K * own / sum : 0.0;
}

// The height-to-length ratio of a masonry pier that took no shear for being
// above 4 (GB 50011-2010 7.2.3); 0 for any other wall. By formula such a
// pier counts no stiffness (its clear height over its length, as its
// stiffness takes them); by finite elements the mesh strip joins it to the
// opening beside it (the ratio by which the strip judged it), so that it
// has no share of its frame and no stiffness.
double SlendernessTakingNoShear(const qtSmallWall& w) {
    if (w.IsConcrete() || w.GetShearV() > 0.0)
        return 0.0;
    if (ByFea(w)) {
        const double ratio = w.GetGKRatio();
        return ratio > qtSmallWall::kSlenderRatio && !(w.GetStiffness() > 0.0) ? ratio : 0.0;
    }
    const qtSWallSeg& seg = w.GetWallSeg();
    if (!(seg.GetLength() > 0.0))
        return 0.0;
    const double ratio = seg.GetHeight() / seg.GetLength();
    return ratio > qtSmallWall::kSlenderRatio ? ratio : 0.0;
}

// Whether the wall is a stretch of its wall narrower than 500 mm between
// two openings, which takes no shear by the formula route.
bool NarrowTakingNoShear(const qtSmallWall& w) {
    if (w.IsConcrete() || w.GetShearV() > 0.0 || ByFea(w))
        return false;
    return KiveltFun::IsNarrowBetweenOpenings(w.GetBigWall(), w.GetIndexInBigWall());
}

}  // namespace

CString qtSmallWall::GetAcrossWallStr() const { return KiveltFun::GetAcrossWallStr(IsAcrossWall()); }

CString qtSmallWall::GetNoString() const {
    CString no;
    no.Format(L"%d-%d", GetBigWallNo(), m_nIndexInBWall + 1);
    return no;
}

void qtSmallWall::OutputQTDetailBasic(CStringArray& lines, int tipMode) const {
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    CString name;
    name.Format(L"SW=%s", GetNoString());
    KiveltFun::SetStringLeng(10, 1, L' ', name);
    CString kind;
    kind.Format(IsConcrete() ? L"%s         混凝土墙\n" : L"%s           砌体墙\n", p);
    line = name + kind;
    add();
    const wchar_t* axis = m_pBigWall ? m_pBigWall->GetAxisName() : nullptr;
    line = KiveltFun::GetAxisNo_AngString(p, CString(axis ? axis : L""),
                                          m_pBigWall ? KiveltFun::GetReportAngle(*m_pBigWall, this)
                                                     : KiveltFun::GetReportDirection(m_dAngle));
    add();
    line = KiveltFun::GetAcrossWall_MainWallString(p, GetAcrossWallStr(), IsMainWall());
    add();
    qtreport::AddWallFigures(lines, p,
                             {m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, GetThick(), GetLength(), m_dArea,
                              m_dGradeM, m_dGradeMU, m_dDeadLoad, m_dLiveLoad, m_dWallWeight, m_dGe, m_dAddWeight});
}

bool qtSmallWall::IsShearCheckFailed() const {
    return !IsConcrete() && !qtreport::IsNotLess(m_dResistanceV, kSeismicFactor * m_dShearV);
}

bool qtSmallWall::IsCompressionCheckFailed() const {
    return !IsConcrete() && GetLength() >= kMinCompressLength && !qtreport::IsNotLess(m_dResistanceN, m_dForceN);
}

void qtSmallWall::OutputQTDetailV(CStringArray& lines, int tipMode) const {
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    // The figures the capacity was worked out of.
    const qtShearTerms t = GetShearTerms();
    const double V = kSeismicFactor * m_dShearV;

    line.Format(L"%s   --------------------抗震计算结果--------------------\n", p);
    add();
    line.Format(L"%sAc   (mm2) =   %12.2f      fyAs  (KN) = %12.2f\n", p, t.Ac, t.fyAs * 0.001);
    add();
    qtreport::AddSeismicFigures(lines, p,
                                {t.gammaRE, t.fvE * 0.001, t.etaC, t.zetaC, t.ft, t.fy, V, m_dSigma0 / 1000.0});
    const qtGlobalData* g = Model(*this);
    if (g && g->GetConstProject().IsJDJG()) {
        line.Format(L"%sγzj       =   %12.2f", p, std::max(0.0, g->GetConstProject().GetReduceOfRe()));
        if (qtreport::IsStrengtheningModel())
            line.AppendFormat(L"      ηp        = %12.2f", GetEtaForShow());
        line += L"\n";
        add();
        line.Format(L"%s震损系数   =   %12.2f\n", p, m_dZXXS);
        add();
    }
    // The stiffness by which the big wall's shear came to this wall, in
    // kN/m: its own finite-element stiffness, or by formula its part of the
    // big wall's K.
    line.Format(L"%sK   (KN/m) =   %12.2f\n", p, ByFea(*this) ? m_dStiff : PierPartOfWallK(*this));
    add();
    const double slenderness = SlendernessTakingNoShear(*this);
    const bool narrow = slenderness == 0.0 && NarrowTakingNoShear(*this);
    // A masonry wall that took no shear by any other cause has no Rv/V
    // either: a ratio of 0.00 would stand under a pass it does not support.
    const bool noShear = !IsConcrete() && !(m_dShearV > 0.0);
    if (narrow) {
        // A stretch narrower than 500 mm between two openings counts as
        // opening (GB 50011-2010 Table 7.2.3 note 1): no Rv/V either.
        line.Format(L"%sRv    (KN) =   %12.2f      b     (mm) = %12.2f\n", p, m_dResistanceV, GetLength());
        add();
    } else if (slenderness > 0.0) {
        // A pier more than four times as high as it is long takes no part
        // of its wall's shear (GB 50011-2010 7.2.3): there is no Rv/V to
        // give.
        line.Format(L"%sRv    (KN) =   %12.2f      h/b        = %12.2f\n", p, m_dResistanceV, slenderness);
        add();
    } else if (noShear) {
        line.Format(L"%sRv    (KN) =   %12.2f\n", p, m_dResistanceV);
        add();
    } else {
        line.Format(L"%sRv    (KN) =   %12.2f      Rv/V       = %12.2f\n", p, m_dResistanceV,
                    m_dShearV > 0.0 ? m_dResistanceV / V : 0.0);
        add();
    }
    qtreport::AddWallBeamFactorLine(lines, p, GetRvWallBeamFactor(), m_dResistanceV);
    const wchar_t* verdict = L"混凝土墙不做抗震验算。";
    if (!IsConcrete()) {
        if (narrow) {
            verdict = L"两洞口间墙宽小于500mm，按洞口计，不承担地震剪力。";
        } else if (slenderness > 0.0) {
            verdict = L"h/b > 4，不承担地震剪力。";
        } else if (noShear) {
            verdict = L"V = 0，不承担地震剪力。";
        } else if (!IsShearCheckFailed()) {
            verdict = L"  Rv >= V 抗震验算通过。";
        } else {
            line.Format(L"%sWAs  (mm2) =   %12.2f      ζs        = %12.2f\n", p, m_dSteelAsByCalc,
                        KiveltFun::GetZataSOfSmallWall(GetGKRatio()));
            add();
            verdict = L"Rv < V  抗震验算未通过！请注意！";
        }
    }
    line.Format(L"%s                                  %s\n", p, verdict);
    add();
}

void qtSmallWall::OutputQTDetailV_old(CStringArray& lines) const {
    const qtShearTerms t = GetShearTerms();
    const double V = kSeismicFactor * m_dShearV;
    const bool pass = qtreport::IsNotLess(m_dResistanceV, V);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line = L"            --------------------抗震计算结果--------------------             \n";
    add();
    line.Format(L"        Ac (mm2) =   %12.2f          fyAs(KN) = %12.2f\n", t.Ac, t.fyAs / 1000.0);
    add();
    qtreport::AddSeismicFiguresWide(lines, {t.gammaRE, t.fvE * 0.001, t.etaC, t.zetaC, t.ft, t.fy, V, m_dSigma0 * 0.001});
    line.Format(L"        K (KN/m) =   %12.2f\n", ByFea(*this) ? m_dStiff : PierPartOfWallK(*this));
    add();
    // The angle of the owning big wall; a small wall without one shows its own.
    const double angle = KiveltFun::GetReportDirection(m_pBigWall ? m_pBigWall->GetAngle() : m_dAngle);
    line.Format(L"        产生最大剪力的地震力角度                      %12.2f\n", angle * xAngle::DEGREE);
    add();
    line.Format(L"        Rv  (KN) =   %12.2f          Rv/V     = %12.2f\n", m_dResistanceV,
                m_dShearV > 0.0 ? m_dResistanceV / V : 0.0);
    add();
    if (!pass) {
        line.Format(L"        WAs(mm2) =   %12.2f          ζs      = %12.2f\n", m_dSteelAsByCalc,
                    KiveltFun::GetZataSOfSmallWall(GetGKRatio()));
        add();
    }
    line.Format(L"                                                           %s\n",
                pass ? L"Rv >= V 抗震验算通过。" : L"Rv < V 抗震验算未通过！请注意！");
    add();
}

void qtSmallWall::OutputQTDetailN(CStringArray& lines, int tipMode) const {
    if (IsConcrete() || GetLength() < kMinCompressLength)
        return;
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line.Format(L"%s   --------------------受压计算结果--------------------\n", p);
    add();
    line.Format(L"%sf    (MPa) =   %12.2f      φ         = %12.2f\n", p, Getf() / 1000.0, m_dFai);
    add();
    line.Format(L"%sβ         =   %12.2f      H0    (mm) = %12.2f\n", p, m_dBeta, m_dH0);
    add();
    // The composite wall's figures (all 0 where the plain phi f A holds).
    const qtCompressTerms c = GetCompressTerms();
    line.Format(L"%sfc   (MPa) =   %12.2f      fy   (MPa) = %12.2f\n", p, c.fc, c.fy);
    add();
    line.Format(L"%sAc   (mm2) =   %12.2f      As   (mm2) = %12.2f\n", p, c.Ac, c.As);
    add();
    line.Format(L"%sfcAc  (kN) =   %12.2f      fyAs  (KN) = %12.2f\n", p, c.fcAc / 1000.0, c.fyAs / 1000.0);
    add();
    line.Format(L"%sl     (mm) =   %12.2f      bc    (mm) = %12.2f\n", p, c.spacing, c.width);
    add();
    line.Format(L"%sη         =   %12.2f      \n", p, c.eta);
    add();
    line.Format(L"%ss     (mm) =   %12.2f      N     (KN) = %12.2f\n", p, m_dDisOfCrossWall, m_dForceN);
    add();
    // Without an axial force there is no Rn/N to give.
    if (m_dForceN > 0.0)
        line.Format(L"%sRn    (kN) =   %12.2f      Rn/N       = %12.2f\n", p, m_dResistanceN,
                    m_dResistanceN / m_dForceN);
    else
        line.Format(L"%sRn    (kN) =   %12.2f\n", p, m_dResistanceN);
    add();
    line.Format(L"%s                                  %s\n", p,
                !IsCompressionCheckFailed() ? L"  Rn >= N 受压验算通过。"
                                                              : L"Rn < N  受压验算未通过！请注意！");
    add();
}

void qtSmallWall::OutputQTDetail(CStringArray& lines) const {
    qtreport::AddLine(lines, kDashLine);
    OutputQTDetailBasic(lines, 0);
    qtreport::AddLine(lines, L"\n");
    OutputQTDetailV(lines, 0);
    qtreport::AddLine(lines, L"\n");
    OutputQTDetailN(lines, 0);
    qtreport::AddLine(lines, L"\n");
    if (qtGlobalData::ShowJD()) {
        OutputQTDetailJD(lines, 0);
        qtreport::AddLine(lines, L"\n");
    }
}

void qtSmallWall::OutputQTDetail(qtStdioFileEx& file) const {
    CStringArray lines;
    OutputQTDetail(lines);
    qtreport::WriteLines(file, lines);
}

void qtSmallWall::OutputQTDetail(int drawType, CStringArray& lines) const {
    switch (drawType) {
    case 3:
    case 4:
        OutputQTDetailV(lines, 1);
        break;
    case 5:
    case 6:
        OutputQTDetailN(lines, 1);
        break;
    case 7:
    case 8:
        break;
    case 9:
        if (qtGlobalData::ShowJD())
            OutputQTDetailJD(lines, 1);
        break;
    default:
        OutputQTDetailBasic(lines, 1);
        break;
    }
}

void qtSmallWall::OutputMemDetail(CStringArray& lines) const {
    qtreport::AddLine(lines, kDashLine);
    OutputQTDetailBasic(lines, 0);
    OutputQTDetailV(lines, 0);
    OutputQTDetailN(lines, 0);
    if (qtGlobalData::ShowJD())
        OutputQTDetailJD(lines, 0);
}

void qtSmallWall::OutputMemDetail(qtStdioFileEx& file) const { OutputQTDetail(file); }
