// The small wall's appraisal and strengthening report blocks (second-level
// appraisal of a wall segment, GB 50023-2009 5.2; strengthening after
// JGJ 116-2009).
#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGGJSJMC.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "qtReportText.h"

namespace {

constexpr double kMm2PerM2 = 1.0e6;

const qtFloor* StoreyOf(const qtSmallWall& w) {
    const qtGlobalData* owner = w.DataOwner();
    return owner ? owner->GetFloor(w.GetFloorID()) : nullptr;
}

double Psi(const qtFloor& storey, const qtSmallWall& w, int kind, int strengthened) {
    // The wall's direction class against the long axis of its tower.
    const qtGlobalData* owner = w.DataOwner();
    const double axis = owner ? owner->GetLongAxisOfTow(w.GetTowerID()) : 0.0;
    return static_cast<double>(KiveltFun::GetJDXS(storey.GetIndex(), w.GetTowerID(),
                                                  KiveltFun::GetJDDirectionClass(w.GetAngle(), axis), kind, strengthened));
}

// Why the wall's strengthening type raises its capacity by nothing (JGJ
// 116-2009 5.3 gives the factors by mortar grade, face count, layer and
// mesh); empty when the type raises it, or the wall has no type.
CString NoGainReason(const qtSmallWall& w, const qtJGType* T) {
    CString why;
    if (!T || w.IsJGAdd(1, 0) || w.GetEta0() > 1.0 + 1.0e-9 || w.GetEta() > 1.0 + 1.0e-9)
        return why;
    if (!w.HasFactorTable(T))
        return L"钢绞线网-聚合物砂浆面层的增强系数只对烧结砖墙给出";
    if (qtJGType::HasMeshBars(T)) {
        // The bars of each direction must qualify (qtJGType::IsMeshQualified).
        if (!qtJGType::IsMeshQualified(T))
            return L"钢筋网钢筋直径小于6mm或间距大于300mm";
        if (T->GetThick() < 20.0)
            return L"钢筋网砂浆面层厚度小于20mm";
    }
    why.Format(L"原墙砂浆强度M%.1f时%s%s无增强系数", w.GetMatGradeM(), w.IsDblJG() ? L"双面" : L"单面",
               qtJGType::GetTypeString(T->GetType(), 0));
    return why;
}

}  // namespace

void qtSmallWall::OutputQTDetailJDJD(CStringArray& lines, int tipMode) const {
    const qtFloor* storey = StoreyOf(*this);
    if (!storey)
        return;
    const CString p = KiveltFun::GetOutputPre(tipMode);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };
    line.Format(L"%s   -----------------第二级鉴定计算结果-----------------\n", p.GetString());
    add();
    qtreport::AddLine(lines, KiveltFun::GetAcrossWall_MainWallString(p, GetAcrossWallStr(), IsMainWall()));
    // The mean compressive stress the base area ratio xi_0 is worked at
    // (KiveltFun::GetSigma0: a stress per storey times the storeys from
    // this one up, GB 50023-2009 Appendix B), not the wall's own sigma_0,
    // which its seismic block prints.
    line.Format(L"%sξ0计算用平均压应力σo(MPa)  =   %12.2f\n", p.GetString(), GetSigma0JD());
    add();
    line.Format(L"%s烈度影响系数λ               =   %12.2f\n", p.GetString(), KiveltFun::GetLambdOfJD());
    add();
    line.Format(L"%s体系影响系数                 =   %12.2f\n", p.GetString(), Psi(*storey, *this, 1, 0));
    add();
    line.Format(L"%s局部影响系数                 =   %12.2f\n", p.GetString(), Psi(*storey, *this, 0, 0));
    add();
    line.Format(L"%s本墙段高宽比                 =   %12.2f\n", p.GetString(), GetGKRatio());
    add();
    line.Format(L"%s本墙段1/2层高处的净截面面积   =   %12.4f\n", p.GetString(), GetAreaJD() / kMm2PerM2);
    add();
    line.Format(L"%s本墙段计及楼盖刚度的从属面积  =   %12.2f\n", p.GetString(), GetAreaOfFlrJD() / kMm2PerM2);
    add();
    if (!IsConcrete()) {
        double fvm = 0.0, fvk = 0.0;
        KiveltFun::JZMJLCLXS(GetMatGradeM(), fvm, fvk);
        line.Format(L"%s砖砌体抗剪强度 fvm = %6.4f, fvk = %6.4f\n", p.GetString(), fvm, fvk);
        add();
    }
    line.Format(L"%s分配系数                     =   %12.4f\n", p.GetString(), GetRatioOfKsi());
    add();
    line.Format(L"%s墙肢对整片墙的分配系数        =   %12.4f\n", p.GetString(), GetRatioOfBW());
    add();
    line.Format(L"%s整片墙的分配系数             =   %12.4f\n", p.GetString(), GetBigWallTowerRatioJD());
    add();
    line.Format(L"%s本墙段基准面积率ξ0          =   %12.4f\n", p.GetString(), GetKasioJD());
    add();
    if (IsGKBGreatThan4()) {
        // GB 50023-2009 5.2.12: a pier higher than four times its length
        // takes no part in the storey's wall area and has no index.
        line.Format(L"%s本墙段高宽比大于4，不计入楼层抗震能力指数\n", p.GetString());
        add();
        return;
    }
    line.Format(L"%s本墙段抗震能力指数β0        =   %12.3f\n", p.GetString(), GetBetaJD());
    add();
    line.Format(L"%s本墙段综合抗震能力指数β     =   %12.3f\n", p.GetString(), GetBetaCJD());
    add();
}

void qtSmallWall::OutputQTDetailJDJG(CStringArray& lines, int tipMode) const {
    qtGlobalData* global = qtGlobalData::Global();
    if (!global || global->GetJDJGModelType() <= 0)
        return;
    const qtFloor* storey = StoreyOf(*this);
    if (!storey)
        return;
    const CString p = KiveltFun::GetOutputPre(tipMode);
    const qtSmallWall* old = qtGlobalData::GetSmallWallByNew(this);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };
    line.Format(L"%s   ---------------加固后墙肢抗震鉴定结果---------------\n", p.GetString());
    add();
    qtreport::AddLine(lines, KiveltFun::GetAcrossWall_MainWallString(p, GetAcrossWallStr(), IsMainWall()));
    const qtJGType* T = global->GetJGTypeByID(GetJGTypeID());
    const bool partlyNew = GetJGAdd() <= 0 && GetNewLenRatio() > 0.0;
    if (!T && !partlyNew && IsJGAdd(1, 1)) {
        line.Format(L"%s墙段加固信息:\n", p.GetString());
        add();
        line.Format(L"%s新增墙体\n", p.GetString());
        add();
    } else {
        qtJGType::GetScriptString(lines, T, tipMode, GetJGLoc() == 3 ? 1 : 0);
    }
    if (partlyNew) {
        line.Format(L"%s本墙段部分为新增墙体，新增长度占墙长 %.1f%%\n", p.GetString(), 100.0 * GetNewLenRatio());
        add();
    }
    const CString why = NoGainReason(*this, T);
    if (!why.IsEmpty()) {
        line.Format(L"%s无加固提高：%s\n", p.GetString(), why.GetString());
        add();
    }
    line.Format(L"%s加固计算信息\n", p.GetString());
    add();
    line.Format(L"%s原墙体厚度(mm)               =   %12.2f\n", p.GetString(), old ? old->GetThick() : 0.0);
    add();
    line.Format(L"%s墙刚度基准增强系数ηk0       =   %12.2f\n", p.GetString(), GetEtaK0());
    add();
    line.Format(L"%s加固后的墙刚度增加系数ηk    =   %12.2f\n", p.GetString(), GetEtaK());
    add();
    line.Format(L"%s体系影响系数                 =   %12.2f\n", p.GetString(), Psi(*storey, *this, 1, 1));
    add();
    line.Format(L"%s局部影响系数                 =   %12.2f\n", p.GetString(), Psi(*storey, *this, 0, 1));
    add();
    line.Format(L"%s本墙段高宽比                 =   %12.2f\n", p.GetString(), GetGKRatio());
    add();
    line.Format(L"%s原墙段1/2层高处的净截面面积  =   %12.4f\n", p.GetString(), old ? old->GetAreaJD() / kMm2PerM2 : 0.0);
    add();
    if (IsGKBGreatThan4()) {
        line.Format(L"%s本墙段高宽比大于4，不计入楼层抗震能力指数\n", p.GetString());
        add();
    } else {
        line.Format(L"%s原墙段抗震能力指数β0        =   %12.3f\n", p.GetString(), GetBetaJD());
        add();
    }
    line.Format(L"%s墙加固基准增强系数η0        =   %12.3f\n", p.GetString(), GetEta0ForShow());
    add();
    line.Format(L"%s墙加固抗震能力增强系数ηp    =   %12.3f\n", p.GetString(), GetEtaForShow());
    add();
    line.Format(L"%s墙加固后综合抗震能力指数βs  =   %12.3f\n", p.GetString(), GetBetaSJG());
    add();
    line.Format(L"%s墙段外加柱加固的增强系数     =   %12.3f\n", p.GetString(), GetColJGRatio());
    add();
    line.Format(L"%s承载力抗震调整系数的折减系数 =   %12.3f\n", p.GetString(), global->GetProject().GetReduceOfRe());
    add();
    if (old) {
        line.Format(L"%s本墙体加固前抗力            =   %12.3f\n", p.GetString(), old->GetResistanceV());
        add();
    }
    line.Format(L"%s本墙体加固后抗力            =   %12.3f\n", p.GetString(), GetResistanceV());
    add();
}

void qtSmallWall::OutputQTDetailJD(CStringArray& lines, int tipMode) const {
    const qtGlobalData* owner = DataOwner();
    if (!owner)
        return;
    const int type = owner->GetJDJGModelType();
    if (type == -1)
        OutputQTDetailJDJD(lines, tipMode);
    else if (type == 1 || type == 2)
        OutputQTDetailJDJG(lines, tipMode);
}
