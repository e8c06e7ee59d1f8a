// The tower block of the building report: the tower's totals, the bottom
// frame's stiffness ratio, overturning moments and shears (GB 50011-2010
// 7.1.8, 7.2.4), and the storey summary of each of its storeys.
#include <GoxGeo.h>

#include <algorithm>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTower.h"
#include "qtReportText.h"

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
        if (f >= 1 && m_vFloors.size() > static_cast<size_t>(f)) {
            const double upper = KiveltFun::GetGDBMax();
            line.Format(L"     层间侧向刚度比限值为:             [%4.2f -- %4.2f]\n", 1.0, upper);
            add();
            for (int dir = 0; dir < 2; ++dir) {
                double ratio = 0.0;
                const bool pass = GDBPasses(dir, ratio) != 0;
                line.Format(dir == 0 ? L"     X向层间侧向刚度比:            %10.2f  %s满足\n"
                                     : L"     Y向层间侧向刚度比:            %10.2f  %s满足\n",
                            ratio, pass ? L"  " : L"不");
                add();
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
