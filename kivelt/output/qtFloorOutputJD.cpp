// The storey's appraisal and strengthening report blocks and the one-line
// summaries of the appraisal drawing (second-level appraisal of masonry
// buildings, GB 50023-2009 5.2.13 and 5.2.14).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "qtReportText.h"

namespace {

using Lists = std::vector<std::vector<double>>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
// A direction row belongs to a reference direction within 0.2 × 90°.
constexpr double kRowTolerance = 0.2 * kHalfPi;
constexpr double kMm2PerM2 = 1.0e6;

// A storey of the bottom frame has no masonry indices: its block and its
// drawing summary say where its appraisal belongs.
const wchar_t* const kFrameStoreyLine =
    L"     本层为底部框架层，其抗震鉴定按框架结构另行进行，不计算砌体抗震能力指数。\n";
const wchar_t* const kFrameStoreySummary = L"底部框架层：抗震鉴定按框架结构另行进行";

// Transverse first (d = 0, square to the tower's long axis), then
// longitudinal (d = 1, along it): the rows follow the building, not the
// drawing's axes (KiveltFun::GetPlanLongAxis).
const wchar_t* const kDirName[2] = {L"横向", L"纵向"};

// The reference direction of d for the tower's long axis.
double DirAngle(int d, double longAxis) { return d == 0 ? longAxis + kHalfPi : longAxis; }

// The long axis of the storey's tower.
double LongAxis(const qtFloor& storey, int towerID) {
    const qtGlobalData* g = storey.DataOwner();
    return g ? g->GetLongAxisOfTow(towerID) : 0.0;
}

// The angle between two directions, in [0, pi/2]: 179° and 0° lie 1° apart.
double DirGap(double a, double b) {
    const double g = std::fmod(std::fabs(a - b), kPi);
    return std::isfinite(g) ? std::min(g, kPi - g) : kPi;
}

// A list value; 0 where the list does not reach.
double At(const Lists& v, int i, int j) {
    if (i < 0 || j < 0 || static_cast<size_t>(i) >= v.size())
        return 0.0;
    const std::vector<double>& row = v[static_cast<size_t>(i)];
    return static_cast<size_t>(j) < row.size() ? row[static_cast<size_t>(j)] : 0.0;
}

// The row of a direction in the storey blocks: the first row within the
// tolerance of the reference direction, else row 0.
int BlockRow(const std::vector<__WallAngArea>& table, double reference) {
    for (size_t j = 0; j < table.size(); ++j) {
        if (DirGap(table[j].m_dAngle, reference) < kRowTolerance)
            return static_cast<int>(j);
    }
    return 0;
}

// The row of a direction in the summaries: the row closest to the
// reference direction, the first one on a tie.
int NearestRow(const std::vector<__WallAngArea>& table, double reference) {
    int best = 0;
    double gap = 0.0;
    for (size_t j = 0; j < table.size(); ++j) {
        const double g = DirGap(table[j].m_dAngle, reference);
        if (j == 0 || g < gap) {
            best = static_cast<int>(j);
            gap = g;
        }
    }
    return best;
}

double Psi(int storeyIndex, int towerID, int dir, int kind, int strengthened) {
    return static_cast<double>(KiveltFun::GetJDXS(storeyIndex, towerID, dir, kind, strengthened));
}

// Position of the tower whose appraisal can be printed, -1 when there is
// none: lists that do not fit, a tower the storey does not hold, or a tower
// without a direction row.
int JDTowerPos(const qtFloor& storey, int towerPos, const std::vector<std::vector<__WallAngArea>>& tables) {
    if (!storey.IsJDJGDataValid(1))
        return -1;
    if (towerPos < 0 || static_cast<size_t>(towerPos) >= tables.size() || tables[static_cast<size_t>(towerPos)].empty())
        return -1;
    return towerPos;
}

}  // namespace

void qtFloor::OutputJDJDOfFloor(CStringArray& lines, int towerID) const {
    if (IsOfFrameFloor(towerID)) {
        qtreport::AddLine(lines, kFrameStoreyLine);
        return;
    }
    const int i = JDTowerPos(*this, GetTowerIndex(towerID), m_vWallAngAreas);
    if (i < 0)
        return;
    const auto& table = m_vWallAngAreas[static_cast<size_t>(i)];
    const double axis = LongAxis(*this, towerID);
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };
    line.Format(L"     烈度影响系数                 =   %12.2f\n", KiveltFun::GetLambdOfJD());
    add();
    qtGlobalData* owner = DataOwner();
    const double reduce = owner ? owner->GetProject().GetReduceOfRe() : 0.0;
    // Host parameter 1803, the reduction of γRE; a negative value prints 0.
    line.Format(L"     承载力抗震调整系数的折减系数 =   %12.2f\n", reduce < 0.0 ? 0.0 : reduce);
    add();
    for (int d = 0; d < 2; ++d) {
        const wchar_t* D = kDirName[d];
        const int j = BlockRow(table, DirAngle(d, axis));
        line.Format(L"     本层%s体系影响系数ψ1:              %10.2f\n", D, Psi(m_nIndex, towerID, d, 1, 0));
        add();
        line.Format(L"     本层%s局部影响系数ψ2:              %10.2f\n", D, Psi(m_nIndex, towerID, d, 0, 0));
        add();
        line.Format(L"     本层%s1/2层高处墙总截面面积(M2):    %10.4f\n", D, At(m_vvJDWallArea, i, j) * 0.000001);
        add();
        line.Format(L"     本层%s方向基准面积率:               %10.4f\n", D, At(m_vvJDKsio0, i, j));
        add();
        line.Format(L"     本层%s平均抗震能力指数:             %10.3f\n", D, At(m_vvJDBeta, i, j));
        add();
        line.Format(L"     本层%s综合抗震能力指数:             %10.3f\n", D, At(m_vvJDBetaC, i, j));
        add();
    }
}

void qtFloor::OutputJDJGOfFloor(CStringArray& lines, int towerID) const {
    if (IsOfFrameFloor(towerID)) {
        qtreport::AddLine(lines, kFrameStoreyLine);
        return;
    }
    const int i = JDTowerPos(*this, GetTowerIndex(towerID), m_vWallAngAreas);
    if (i < 0)
        return;
    const auto& table = m_vWallAngAreas[static_cast<size_t>(i)];
    const double axis = LongAxis(*this, towerID);
    const qtGlobalData* owner = DataOwner();
    const int s = owner && owner->GetJDJGModelType() > 0 ? 1 : 0;
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };
    for (int d = 0; d < 2; ++d) {
        const wchar_t* D = kDirName[d];
        const int j = BlockRow(table, DirAngle(d, axis));
        const double psi1 = Psi(m_nIndex, towerID, d, 1, s);
        const double psi2 = Psi(m_nIndex, towerID, d, 0, s);
        if (s) {
            line.Format(L"     本层%s%s体系影响系数ψ1:        %10.2f\n", L"加固后", D, psi1);
            add();
            line.Format(L"     本层%s%s局部影响系数ψ2:        %10.2f\n", L"加固后", D, psi2);
            add();
        } else {
            line.Format(L"     本层%s体系影响系数ψ1:              %10.2f\n", D, psi1);
            add();
            line.Format(L"     本层%s局部影响系数ψ2:              %10.2f\n", D, psi2);
            add();
        }
        qtreport::AddLine(lines, L"     由式(5.2.13) βi=Ai/(Abi*ξ0i*λ)计算得\n");
        line.Format(L"       本层%s平均抗震能力指数:           %10.3f\n", D, At(m_vvJDBeta, i, j));
        add();
        line.Format(L"     本层%s加固后楼层增强系数:           %10.3f\n", D, At(m_vvJGEta, i, j));
        add();
        // The strengthened index of JGJ 116-2009 5.3: the existing
        // building's β raised by the storey increase factor η.
        qtreport::AddLine(lines, L"     由 βs=η*ψ1*ψ2*β 计算得\n");
        line.Format(L"       本层%s加固后楼层抗震能力指数:     %10.3f\n", D, At(m_vvJGBetaS, i, j));
        add();
    }
}

void qtFloor::OutputJDOfFloor(CStringArray& lines, int towerID) const {
    const qtGlobalData* owner = DataOwner();
    if (!owner)
        return;
    const int type = owner->GetJDJGModelType();
    if (type == -1)
        OutputJDJDOfFloor(lines, towerID);
    else if (type == 1 || type == 2)
        OutputJDJGOfFloor(lines, towerID);
}

void qtFloor::OutputJDAll(CStringArray& lines, int towerID) const {
    OutputQTTotal(lines, towerID);
}

CString qtFloor::GetJDResultString(int towerID, int part) const {
    // A frame storey: one summary, no composite part.
    if (IsOfFrameFloor(towerID))
        return part == 1 ? CString() : CString(kFrameStoreySummary);
    const int i = JDTowerPos(*this, GetTowerIndex(towerID), m_vWallAngAreas);
    if (i < 0)
        return CString();
    const auto& table = m_vWallAngAreas[static_cast<size_t>(i)];
    const double axis = LongAxis(*this, towerID);
    const int L = NearestRow(table, DirAngle(1, axis));
    const int T = NearestRow(table, DirAngle(0, axis));
    const double ab = GetFloorArea(towerID) / kMm2PerM2;
    const double lambda = m_dJDLambda;

    CString lon, tra, average, composite;
    lon.Format(L"纵向： βi=%0.2f Ai=%.2fm2 ξoi=%.4f Abi=%0.2fm2, λ=%.2f", At(m_vvJDBeta, i, L),
               At(m_vvJDWallArea, i, L) / kMm2PerM2, At(m_vvJDKsio0, i, L), ab, lambda);
    tra.Format(L"横向： βi=%0.2f Ai=%.2fm2 ξoi=%.4f Abi=%0.2fm2, λ=%.2f", At(m_vvJDBeta, i, T),
               At(m_vvJDWallArea, i, T) / kMm2PerM2, At(m_vvJDKsio0, i, T), ab, lambda);
    average.Format(L"楼层平均抗震能力指数 %s %s", lon.GetString(), tra.GetString());
    lon.Format(L"纵向： βci=%0.2f ψ1=%.2f ψ2=%.2f βi=%.2f", At(m_vvJDBetaC, i, L), Psi(m_nIndex, towerID, 1, 1, 0),
               Psi(m_nIndex, towerID, 1, 0, 0), At(m_vvJDBeta, i, L));
    tra.Format(L"横向： βci=%0.2f ψ1=%.2f ψ2=%.2f βi=%.2f", At(m_vvJDBetaC, i, T), Psi(m_nIndex, towerID, 0, 1, 0),
               Psi(m_nIndex, towerID, 0, 0, 0), At(m_vvJDBeta, i, T));
    composite.Format(L"楼层综合抗震能力指数 %s %s", lon.GetString(), tra.GetString());
    if (part == 0)
        return qtreport::SafeLine(average);
    if (part == 1)
        return qtreport::SafeLine(composite);
    return qtreport::SafeLine(average + L" " + composite);
}

CString qtFloor::GetJGResultString(int towerID, int) const {
    if (IsOfFrameFloor(towerID))
        return CString(kFrameStoreySummary);
    const int i = JDTowerPos(*this, GetTowerIndex(towerID), m_vWallAngAreas);
    if (i < 0)
        return CString();
    const auto& table = m_vWallAngAreas[static_cast<size_t>(i)];
    const double axis = LongAxis(*this, towerID);
    const int L = NearestRow(table, DirAngle(1, axis));
    const int T = NearestRow(table, DirAngle(0, axis));
    CString lon, tra, s;
    lon.Format(L"纵向： βs=%0.2f η=%.2f ψ1=%.2f ψ2=%.2f β0=%.2f", At(m_vvJGBetaS, i, L), At(m_vvJGEta, i, L),
               Psi(m_nIndex, towerID, 1, 1, 1), Psi(m_nIndex, towerID, 1, 0, 1), At(m_vvJDBeta, i, L));
    tra.Format(L"横向： βs=%0.2f η=%.2f ψ1=%.2f ψ2=%.2f β0=%.2f", At(m_vvJGBetaS, i, T), At(m_vvJGEta, i, T),
               Psi(m_nIndex, towerID, 0, 1, 1), Psi(m_nIndex, towerID, 0, 0, 1), At(m_vvJDBeta, i, T));
    s.Format(L"楼层综合抗震能力指数 %s %s", lon.GetString(), tra.GetString());
    return qtreport::SafeLine(s);
}
