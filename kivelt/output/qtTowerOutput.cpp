// The tower block of the building report: the tower's totals, the bottom
// frame's stiffness ratio, overturning moments and shears (GB 50011-2010
// 7.1.8, 7.2.4), and the storey summary of each of its storeys.
#include <GoxGeo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTower.h"
#include "qtReportText.h"

namespace {

// Wall-stiffness method "by finite elements".
constexpr int kStiffByFinite = 111201;

// How far the formula's storey stiffness ratio lies from the finite-element
// route's, as a fraction of the latter (0 without one), and whether that is
// more than 10 %.
double RatioDifference(double formula, double fea) { return fea > 0.0 ? std::fabs(formula - fea) / fea : 0.0; }
bool RatiosDiffer(double formula, double fea) { return RatioDifference(formula, fea) > 0.10; }

}  // namespace

void qtTower::OutputQTTotal(qtStdioFileEx& file) const {
    if (!m_nHaveMember)
        return;
    const qtGlobalData* g = DataOwner();
    if (!g)
        return;
    const qtProject& project = g->GetConstProject();
    CStringArray lines;
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line.Format(L"     塔总高度(m):                          %10.2f\n", GetTowH() / 1000.0);
    add();
    // The tower's total is the equivalent total gravity load of the
    // base-shear method, 0.85 of the storeys' sum (their whole sum for a
    // single storey; GB 50011-2010 5.2.1), from which its seismic force is
    // worked; each storey's summary below gives its own representative load.
    line.Format(L"     等效总重力荷载Geq(kN):                %10.2f\n", m_dGe);
    add();
    line.Format(L"     墙体自重荷载标准值(kN):               %10.2f\n", m_dWallWeight);
    add();
    line.Format(L"     楼面恒荷载标准值(kN):                 %10.2f\n", m_dDeadLoad);
    add();
    line.Format(L"     楼面活荷载标准值(kN):                 %10.2f\n", m_dLiveLoad);
    add();
    // The sum of the storeys' stiffnesses, no stiffness of the tower.
    line.Format(L"     X向各层刚度之和:                  %14.2f\n", m_dStiffX);
    add();
    line.Format(L"     Y向各层刚度之和:                  %14.2f\n", m_dStiffY);
    add();
    line = L"     各方向角墙体面积和:          角度       面积(m2)\n";
    add();
    for (const __WallAngArea& row : m_vWallAreas) {
        line.Format(L"                                 %5.1f     %10.2f\n", row.m_dAngle * xAngle::DEGREE,
                    row.m_dArea / 1.0e6);
        add();
    }
    const int seism = project.IsCalcSeism();
    if (seism) {
        line.Format(L"     水平地震作用标准值(kN):               %10.2f\n", m_dShear);
        add();
        line.Format(L"     顶层地震力增大系数:                   %10.2f\n", m_dTopSeismFactor);
        add();
    }
    if (m_nStructType == qtProject::kTypeBottomFrame) {
        const int f = m_nFrameFloorNum;
        if (IsGDBChecked()) {
            const double upper = KiveltFun::GetGDBMax();
            line.Format(L"     层间侧向刚度比限值为:             [%4.2f -- %4.2f]\n", 1.0, upper);
            add();
            // The ratio of the route the run's stiffnesses took (a storey of
            // a finite-element run that fell back to the formula is named by
            // its own route), the two storeys' stiffnesses beside it.
            const qtFloor* down = FloorAt(f - 1);
            const qtFloor* up = FloorAt(f);
            const bool feaRun = g->GetWallStiffMethodUsed() == kStiffByFinite;
            auto route = [&](const qtFloor* storey) {
                const std::vector<int>& byFormula = g->GetStoreysByFormulaStiffness();
                const bool formula = !feaRun || (storey && std::find(byFormula.begin(), byFormula.end(),
                                                                     storey->GetIndex() + 1) != byFormula.end());
                return formula ? L"常规算法" : L"有限元法";
            };
            const wchar_t* axis[2] = {L"X", L"Y"};
            bool passes[2] = {false, false};
            double feaRatio[2] = {0.0, 0.0};
            for (int dir = 0; dir < 2; ++dir) {
                double ratio = 0.0, kUp = 0.0, kDown = 0.0;
                passes[dir] = GDBPasses(dir, ratio, kUp, kDown) != 0;
                feaRatio[dir] = ratio;
                line.Format(L"     第%d层%s向刚度(%s,kN/m):          %14.2f\n", up ? up->GetIndex() + 1 : f + 1,
                            axis[dir], route(up), kUp);
                add();
                line.Format(L"     第%d层%s向刚度(%s,kN/m):          %14.2f\n", down ? down->GetIndex() + 1 : f,
                            axis[dir], route(down), kDown);
                add();
                line.Format(dir == 0 ? L"     X向层间侧向刚度比:            %10.2f  %s满足\n"
                                     : L"     Y向层间侧向刚度比:            %10.2f  %s满足\n",
                            ratio, passes[dir] ? L"  " : L"不");
                add();
            }
            // A finite-element run also gives the formula's ratio, and says
            // where the two routes reach different verdicts (GB 50011-2010
            // 7.2.3's strips and the plane-stress solution differ most for
            // walls with windows).
            if (feaRun) {
                for (int dir = 0; dir < 2; ++dir) {
                    double ratio = 0.0, kUp = 0.0, kDown = 0.0;
                    const bool pass = GDBPassesByFormula(dir, ratio, kUp, kDown) != 0;
                    line.Format(L"     %s向层间侧向刚度比(常规算法):  %14.2f / %.2f = %.2f  %s满足\n", axis[dir], kUp,
                                kDown, ratio, pass ? L"  " : L"不");
                    add();
                    if (pass != passes[dir]) {
                        line.Format(L"     %s向层间侧向刚度比按有限元法%s满足、按常规算法%s满足，两种算法结论不同\n",
                                    axis[dir], passes[dir] ? L"" : L"不", pass ? L"" : L"不");
                        add();
                    } else if (RatiosDiffer(ratio, feaRatio[dir])) {
                        // The same verdict by ratios more than 10 % apart:
                        // the margin one route shows, the other may not.
                        line.Format(L"     %s向层间侧向刚度比按有限元法%.2f、按常规算法%.2f，相差%.0f%%，两种算法结论相同\n",
                                    axis[dir], feaRatio[dir], ratio, RatioDifference(ratio, feaRatio[dir]) * 100.0);
                        add();
                    }
                }
            }
        }
        if (seism) {
            line.Format(L"     底框地震作用倾覆力矩(kN*m):           %10.2f\n", m_dSeismOverturnM / 1000.0);
            add();
            line.Format(L"     底框地震作用剪力X向(kN):              %10.2f\n", m_dSeismFX);
            add();
            line.Format(L"     底框地震作用剪力Y向(kN):              %10.2f\n", m_dSeismFY);
            add();
            line.Format(L"     地震底框层剪力增大系数X向:            %10.2f\n", GetDKShearRatioByAngle(0.0));
            add();
            line.Format(L"     地震底框层剪力增大系数Y向:            %10.2f\n",
                        GetDKShearRatioByAngle(xAngle::PI / 2.0));
            add();
        }
        if (project.IsCalcWind()) {
            line.Format(L"     底框风荷载作用倾覆力矩X向(kN*m):      %10.2f\n", m_dWindOverturnMX / 1000.0);
            add();
            line.Format(L"     底框风荷载作用倾覆力矩Y向(kN*m):      %10.2f\n", m_dWindOverturnMY / 1000.0);
            add();
            line.Format(L"     底框风荷载作用剪力X向(kN):            %10.2f\n", m_dWindFX);
            add();
            line.Format(L"     底框风荷载作用剪力Y向(kN):            %10.2f\n", m_dWindFY);
            add();
        }
    }
    line = L"\n";
    add();
    for (const qtFloor* storey : m_vFloors) {
        if (storey)
            storey->OutputQTTotal(lines, ID);
    }
    qtreport::WriteLines(file, lines);
}
