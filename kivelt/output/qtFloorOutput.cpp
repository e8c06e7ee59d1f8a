// The storey's parts of the text reports: the storey summary of the building
// report, the storey block of one tower, and the storey's detail report with
// its big walls and local-compression points.
#include <algorithm>
#include <vector>

#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtStdioFileEx.h"
#include "../calc/CntWallGeometryScope.h"
#include "../calc/WallCheckCommon.h"
#include "qtReportText.h"

namespace {

const wchar_t* const kStoreyDashes = L"          ------------------------------------------------\n";

// The report file a storey's detail report is written through to
// (qtreport::WriteThrough). After each big wall and each local-compression
// point the lines the list still holds (those not given through AddLine) are
// handed on, so the list never holds more than one wall's lines.
thread_local qtStdioFileEx* t_streamTo = nullptr;

void Stream(CStringArray& lines) {
    if (t_streamTo) {
        qtreport::WriteLines(*t_streamTo, lines);
        lines.RemoveAll();
    }
}

// The storey's heading; a storey of the bottom frame is no masonry storey.
void AddStoreyHeader(CStringArray& lines, int no, bool frame) {
    CString line;
    qtreport::AddLine(lines, kStoreyDashes);
    line.Format(frame ? L"          |        第 %2d 层底部框架结构计算结果          |\n"
                      : L"          |        第 %2d 层砌体墙结构计算结果            |\n",
                no);
    qtreport::AddLine(lines, line);
    qtreport::AddLine(lines, kStoreyDashes);
    qtreport::AddLine(lines, L"\n");
}

}  // namespace

void qtFloor::OutputQTTotal(CStringArray& lines, int towerID) const {
    AddStoreyHeader(lines, m_nIndex + 1, IsOfFrameFloor() != 0);
    OutputQTDetailEx(lines, towerID);
    if (qtGlobalData::ShowJD())
        OutputJDOfFloor(lines, towerID);
}

void qtFloor::OutputQTTotal(qtStdioFileEx& file, int towerID) const {
    qtreport::WriteThrough(file, [&](CStringArray& lines) { OutputQTTotal(lines, towerID); });
}

void qtFloor::OutputQTDetailEx(CStringArray& lines, int towerID) const {
    if (GetTowerIndex(towerID) < 0)
        return;
    const qtGlobalData* owner = DataOwner();
    const bool strengthening = owner && owner->GetJDJGModelType() > 0;
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line.Format(L"     层高(mm):                             %10.2f\n", GetHeight(towerID));
    add();
    line.Format(L"     重力荷载代表值(kN):                   %10.2f\n", GetGe(towerID));
    add();
    line.Format(L"     墙体自重荷载标准值(kN):               %10.2f\n", GetWallWeight(towerID));
    add();
    if (strengthening) {
        line.Format(L"     墙体加固自重荷载标准值(kN):           %10.2f\n", GetAddWeight(towerID));
        add();
    }
    line.Format(L"     楼面恒荷载标准值(kN):                 %10.2f\n", GetDeadLoad(towerID));
    add();
    line.Format(L"     楼面活荷载标准值(kN):                 %10.2f\n", GetLiveLoad(towerID));
    add();
    line.Format(L"     水平地震作用标准值(kN):               %10.2f\n", GetSeismForce(towerID));
    add();
    line.Format(L"     地震剪力标准值(kN):                   %10.2f\n", GetShear(towerID));
    add();
    line.Format(L"     当前塔当前层面积(m2):                 %10.2f\n", GetFloorArea(towerID) / 1.0e6);
    add();
    line.Format(L"     X向总刚度:                          %12.2f\n", GetStiffX(towerID));
    add();
    line.Format(L"     Y向总刚度:                          %12.2f\n", GetStiffY(towerID));
    add();
    // The masonry grades belong to storeys with masonry walls: a storey of
    // the bottom frame built of concrete alone has none.
    const bool masonry = !IsOfFrameFloor() || std::any_of(m_vBigWalls.begin(), m_vBigWalls.end(), [&](const qtBigWall& w) {
                             return w.GetTowerID() == towerID && !w.IsConcrete();
                         });
    if (masonry) {
        double m = 0.0, mu = 0.0;
        int cement = 0, matType = 0;
        GetMatKivelt(towerID, m, mu, cement, matType);
        line.Format(L"     块体强度等级MU:                       %10.2f\n", mu);
        add();
        line.Format(L"     砂浆强度等级 M:                       %10.2f\n", m);
        add();
        line.Format(L"     砂浆类型:                               %s\n", cement ? L"水泥砂浆" : L"混合砂浆");
        add();
    }
    line.Format(L"     砼墙强度等级:                         %10.2f\n", GetMatGradeCWall(towerID));
    add();
    line.Format(L"     砼柱强度等级:                         %10.2f\n", GetMatGradeCCol(towerID));
    add();
    line.Format(L"     砼梁强度等级:                         %10.2f\n", GetMatGradeCBeam(towerID));
    add();
    const auto walls = std::count_if(m_vBigWalls.begin(), m_vBigWalls.end(),
                                     [towerID](const qtBigWall& w) { return w.GetTowerID() == towerID; });
    line.Format(L"     大片墙数:                             %10d\n", static_cast<int>(walls));
    add();
    line = L"\n";
    add();
}

void qtFloor::OutputQTDetail(CStringArray& lines) {
    // The host model stands still while the report is written: the geometry
    // of each continuous wall (its length and end pieces, which every small
    // wall's column and compression lines ask for) is worked out once.
    const CntWallGeometryScope geometry;
    // Nor do the walls' columns change: each pier's are worked out once for
    // its several report lines.
    const wallcheck::WallColumnsScope columns;
    const int no = m_nIndex + 1;
    AddStoreyHeader(lines, no, IsOfFrameFloor() != 0);
    const int towers = GetTowerNum();
    CString line;
    for (const int towerID : m_vTowerIDs) {
        // A tower the per-tower lists do not reach (a storey record cut
        // short) is left out.
        const int t = GetTowerIndex(towerID);
        if (t < 0 || static_cast<size_t>(t) >= m_vHeight.size())
            continue;
        qtreport::AddLine(lines, L"*****************************************************************************\n");
        line.Format(L"*                              第 %2d 塔  共 %2d 塔                           *\n", towerID + 1,
                    towers);
        qtreport::AddLine(lines, line);
        qtreport::AddLine(lines, L"*****************************************************************************\n");
        OutputQTDetailEx(lines, towerID);
        if (qtGlobalData::ShowJD())
            OutputJDOfFloor(lines, towerID);

        // Big walls by ascending number (equal numbers keep their list order).
        std::vector<const qtBigWall*> walls;
        for (const qtBigWall& w : m_vBigWalls) {
            if (w.GetTowerID() == towerID)
                walls.push_back(&w);
        }
        std::stable_sort(walls.begin(), walls.end(), [](const qtBigWall* a, const qtBigWall* b) {
            return a->GetNoInFloor() < b->GetNoInFloor();
        });
        for (const qtBigWall* w : walls) {
            w->OutputQTDetail(lines);
            Stream(lines);
        }

        std::vector<qtLocPress*> points;
        GetLocPressVecByTowID(towerID, points);
        if (points.empty())
            continue;
        qtreport::AddLine(lines, L"                --------------------------------------------\n");
        line.Format(L"                |         第 %2d 层局压计算结果            |\n", no);
        qtreport::AddLine(lines, line);
        qtreport::AddLine(lines, L"                --------------------------------------------\n");
        qtreport::AddLine(lines, L"\n");
        for (const qtLocPress* p : points) {
            p->OutputDetail(lines, 0);
            qtreport::AddLine(lines, L"\n");
            Stream(lines);
        }
    }
}

void qtFloor::OutputQTDetail(qtStdioFileEx& file) {
    qtStdioFileEx* const outer = t_streamTo;
    t_streamTo = &file;
    try {
        qtreport::WriteThrough(file, [this](CStringArray& lines) { OutputQTDetail(lines); });
    } catch (...) {
        t_streamTo = outer;
        throw;
    }
    t_streamTo = outer;
}
