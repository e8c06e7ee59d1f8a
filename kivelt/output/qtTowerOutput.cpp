// The tower block of the building report: the tower's totals, the bottom
// frame's stiffness ratio, overturning moments and shears (GB 50011-2010
// 7.1.8, 7.2.4), and the storey summary of each of its storeys.
#include <GoxGeo.h>

#include <algorithm>

#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTower.h"
#include "qtReportText.h"

namespace {

constexpr int kIntensity8 = 30204;  // intensity codes 30204 .. 30206: 8 degrees and above

// Upper limit of the stiffness ratio of the first masonry storey to the top
// frame storey (GB 50011-2010 7.1.8): 2.5 with one frame storey, 2.0 with
// more; at intensity 8 and above 2.0 and 1.5.
double UpperRatioLimit(const qtProject& project) {
    const bool high = project.GetSeismIntensity() >= kIntensity8 && project.GetSeismIntensity() <= 30206;
    if (!project.IsFrame())
        return 2.5;
    if (project.GetFramNum() == 1)
        return high ? 2.0 : 2.5;
    if (project.GetFramNum() > 1)
        return high ? 1.5 : 2.0;
    return 2.5;
}

// The frame storey's stiffness below which no ratio is formed.
constexpr double kMinFrameStiff = 0.001;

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
    line.Format(L"     重力荷载代表值(kN):                   %10.2f\n", m_dGe);
    add();
    line.Format(L"     墙体自重荷载标准值(kN):               %10.2f\n", m_dWallWeight);
    add();
    line.Format(L"     楼面恒荷载标准值(kN):                 %10.2f\n", m_dDeadLoad);
    add();
    line.Format(L"     楼面活荷载标准值(kN):                 %10.2f\n", m_dLiveLoad);
    add();
    line.Format(L"     X向总刚度:                        %14.2f\n", m_dStiffX);
    add();
    line.Format(L"     Y向总刚度:                        %14.2f\n", m_dStiffY);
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
            const double upper = UpperRatioLimit(project);
            line.Format(L"     层间侧向刚度比限值为:             [%4.2f -- %4.2f]\n", 1.0, upper);
            add();
            const qtFloor* up = FloorAt(f);
            const qtFloor* down = FloorAt(f - 1);
            for (int dir = 0; dir < 2; ++dir) {
                auto stiff = [&](const qtFloor* s) {
                    if (!s || !s->BHaveTowerID(ID))
                        return 0.0;
                    return dir == 0 ? s->GetStiffX(ID) : s->GetStiffY(ID);
                };
                const double kDown = stiff(down);
                double ratio = 0.0;
                bool pass = false;
                if (down && down->BHaveTowerID(ID) && kDown >= kMinFrameStiff) {
                    ratio = stiff(up) / kDown;
                    pass = ratio >= 1.0 && ratio <= upper;
                }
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
