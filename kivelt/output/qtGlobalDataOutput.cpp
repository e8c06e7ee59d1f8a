// The text reports of the building and of its storeys: file names, the title
// box and the symbol legend they share, the building report "QTTotal.out",
// the storey reports "QTDetail%d.out", and the debug result file.
//
// Every report is written whole into a temporary file beside it and then
// moved over the old one, so that a run that fails half-way never leaves a
// report that looks whole (qtreport::WriteReportFile).
#include <GoxData/goxGridSeg.h>
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "kivelt/CStdioFileEx.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTower.h"
#include "kivelt/qtWallGHB.h"
#include "../model/SideBySide.h"
#include "qtReportText.h"

namespace {

// Width of the legend's content between its two frame stars, in columns
// of the double-byte report code page.
constexpr int kLegendWidth = 68;

// The title box: its width in columns, and the columns of the project name
// between "|工程名称 : " and the designer's label.
constexpr int kTitleWidth = 75;
constexpr int kTitleNameColumns = 20;

const wchar_t* const kStarLine75 =
    L"***************************************************************************\n";
const wchar_t* const kLegendStars = L"     **********************************************************************\n";
const wchar_t* const kTowerDashes =
    L"-----------------------------------------------------------------------------\n";

// Columns a text takes in the report: its bytes in the report code page.
int Columns(const CString& text) {
    if (text.IsEmpty())
        return 0;
    const int n = CStdioFileEx::GetRequiredMultiByteLengthForUnicodeString(text.GetString(), CP_THREAD_ACP) - 1;
    return n > 0 ? n : text.GetLength();
}

// The text followed by blanks up to `columns` columns (nothing cut).
CString PadTo(const CString& text, int columns) {
    const int missing = columns - Columns(text);
    return missing > 0 ? text + CString(std::wstring(static_cast<size_t>(missing), L' ')) : text;
}

// One legend line: the content framed by "     *" and "*".
CString Framed(const CString& content) { return L"     *" + PadTo(content, kLegendWidth) + L"*\n"; }

struct LegendEntry {
    const wchar_t* symbol;  // null: a continuation line of the entry before
    const wchar_t* meaning;
};

// A section heading: the text and dashes filling 46 columns.
CString Heading(const wchar_t* text) {
    const CString t(text);
    const int dashes = 46 - Columns(t);
    return L"  " + t + (dashes > 0 ? CString(std::wstring(static_cast<size_t>(dashes), L'-')) : CString());
}

const LegendEntry kGeneral[] = {
    {L"BW,SW", L"大片墙编号、小片墙编号"},
    {L"X1,Y1,X2,Y2", L"起点坐标、终点坐标(mm)"},
    {L"B,L,A", L"墙截面厚度、宽度、截面面积(mm, mm2)"},
    {L"M,MU", L"砂浆强度、砖强度(MPa)"},
    {L"DL,LL", L"墙承担的恒荷载、活荷载(kN)"},
    {L"WW,Ge", L"墙自重荷载、重力荷载代表值(kN)"},
};

// The seismic section up to K; the entries that depend on the model follow
// (OutputQTDetailExplain), then kSeismicEnd.
const LegendEntry kSeismic[] = {
    {L"Ac", L"中部构造柱砼截面面积(mm2)"},
    {L"fyAs", L"即fy*As，为中部构造柱砼纵向钢筋抗剪承载力(kN)"},
    {L"γRe", L"承载力抗震调整系数"},
    {L"fve", L"砖砌体沿阶梯截面破坏的抗震抗剪强度设计值(MPa)"},
    {L"ηc", L"墙体约束修正系数"},
    {L"ζ", L"中部构造柱参与工作系数"},
    {L"ft", L"构造柱砼轴心抗拉强度设计值(MPa)"},
    {L"fy", L"构造柱砼纵向钢筋抗拉强度设计值(MPa)"},
    {L"V", L"墙承担的地震剪力设计值(kN)"},
    {L"σo", L"对于重力荷载代表值的砌体截面平均压应力(MPa)"},
    {L"K,V_Ratio", L"墙刚度(KN/m)、大片墙剪力占层剪力的百分比"},
};

// The small walls' K of the formula route: each one's part of its big wall's
// K, by which the big wall's shear is shared (the finite elements' K is the
// small wall's own, and the big wall's K their sum).
const LegendEntry kPierPartK[] = {
    {L"K(小片墙)", L"小片墙在所在大片墙刚度K中所占的部分(KN/m)，"},
    {nullptr, L"大片墙的地震剪力按此分到各小片墙："},
    {nullptr, L"V小片墙 = V大片墙 × K小片墙 / K大片墙"},
};
const LegendEntry kRv = {L"Rv", L"墙体的抗震抗剪承载力(kN)"};

const LegendEntry kSeismicEnd[] = {
    {L"ζs", L"水平钢筋参与工作系数(抗震验算未过时输出)"},
    {L"Rv/V", L"抗震抗力效应比(Rv/V >= 1表示抗震验算通过)"},
};

const LegendEntry kCompression[] = {
    {L"f", L"砌体抗压强度设计值(MPa)"},
    {L"φ", L"无筋砌体时为高厚比对轴心受压构件承载力的影响系数"},
    {nullptr, L"组合墙时为组合墙稳定系数"},
    {L"β", L"墙的高厚比"},
    {L"H0", L"受压构件的计算高度(mm)"},
    {L"fc", L"构造柱砼轴心抗压强度设计值(MPa)"},
    {L"fy", L"构造柱纵向钢筋抗拉强度设计值(MPa)"},
    {L"Ac", L"墙中所有构造柱截面面积(mm2)"},
    {L"As", L"墙中所有构造柱纵向钢筋总面积(mm2)"},
    {L"fcAc", L"即fc*Ac，为所有构造柱抗压承载力(kN)"},
    {L"fyAs", L"即fy*As，为所有构造柱钢筋抗压承载力(kN)"},
    {L"l", L"沿墙长方向构造柱的平均间距(mm)"},
    {L"bc", L"沿墙长方向构造柱的宽度(mm)"},
    {L"η", L"强度系数"},
    {L"s", L"房屋横墙间距(mm)"},
    {L"N", L"墙承担的轴力设计值(kN)"},
    {L"Rn", L"墙的抗压承载力(kN)"},
    {L"Rn/N", L"抗压抗力效应比(Rn/N >= 1表示受压验算通过)"},
};

const LegendEntry kHeightThickness[] = {
    {L"X1,Y1,X2,Y2", L"起点坐标、终点坐标(mm)"},
    {L"μ1", L"自承重墙修正系数"},
    {L"μ2", L"门窗洞口修正系数"},
    {L"μc", L"构造柱提高系数"},
    {L"S", L"横墙间距(mm)"},
    {L"Ho", L"计算高度(mm)"},
    {L"h", L"墙厚(mm)"},
    {L"β", L"计算高厚比"},
    {L"[β]", L"允许高厚比"},
};

const LegendEntry kLocalCompression[] = {
    {L"bb", L"梁垫宽度(预制砼刚性垫块时)(mm)"},
    {nullptr, L"或垫梁墙厚方向宽度(垫梁或圈梁)"},
    {L"ab", L"梁垫长度(mm)"},
    {L"tb", L"梁垫厚度(mm)"},
    {L"hb", L"垫梁高度(mm)"},
    {L"b", L"梁支承宽度(mm)"},
    {L"h", L"梁高度(mm)"},
    {L"ao", L"梁端有效支承长度(mm)"},
    {L"ab", L"垫块伸入墙内长度(mm)"},
    {L"σo", L"上部荷载产生的平均压应力(MPa)"},
    {L"ho", L"垫梁的折算高度(mm)"},
    {L"Al", L"局部受压面积(mm2)"},
    {L"Ao", L"影响砌体局部抗压强度的计算面积(mm2)"},
    {L"Nl", L"梁端支承压力(kN)"},
    {L"No", L"上部荷载产生的轴力(kN)"},
    {L"ψ", L"上部荷载折减系数"},
    {L"η", L"压应力图形完整系数"},
    {L"γ", L"砌体局部抗压强度提高系数"},
    {L"φ", L"垫块上合力影响系数"},
    {L"γ1", L"垫块外砌体面积有利影响系数"},
    {L"f", L"砌体抗压强度设计值(MPa)"},
    {L"N", L"局部受压荷载效应值(kN)"},
    {L"R", L"局部受压抗力值(kN)"},
};

void WriteEntry(qtStdioFileEx& file, const LegendEntry& e) {
    if (e.symbol)
        file.WriteString(Framed(L"  " + PadTo(e.symbol, 12) + L"--- " + e.meaning));
    else
        file.WriteString(Framed(CString(std::wstring(18, L' ')) + e.meaning));
}

template <size_t N>
void WriteEntries(qtStdioFileEx& file, const LegendEntry (&entries)[N]) {
    for (const LegendEntry& e : entries)
        WriteEntry(file, e);
}

}  // namespace

// ---------------------------------------------------------------- names

CString qtGlobalData::GetFileName(int kind, int n) {
    CString name;
    switch (kind) {
    case 1:
        name = L"QTTotal.out";
        break;
    case 2:
        name.Format(L"QTDetail%d.out", n);
        break;
    case 3:
        name = L"QTTotalJD.out";
        break;
    case 4:
        name.Format(L"QTDetailJD%d.out", n);
        break;
    default:
        break;
    }
    return name;
}

CString qtGlobalData::GetFilePathName(int kind, int n) const {
    return m_project.GetProjectPath() + GetFileName(kind, n);
}

// ---------------------------------------------------------------- title box and legend

void qtGlobalData::OutputFileTitle(qtStdioFileEx& file, int kind, int n) const {
    file.WriteString(kStarLine75);
    file.WriteString(L"| 公司名称:                                                               |\n");
    file.WriteString(L"|                                                                         |\n");
    CString line;
    switch (kind) {
    case 1:
    case 3:
        file.WriteString(L"|                          砌体结构的总体信息                             |\n");
        break;
    case 2:
        file.WriteString(L"|                          砌体结构的详细信息                             |\n");
        line.Format(L"|                      第 %d 层砌体墙结构计算结果                          |\n", n);
        file.WriteString(line);
        break;
    case 4:
        line.Format(L"|                      第 %d 层砌体墙结构鉴定结果                          |\n", n);
        file.WriteString(line);
        break;
    default:
        break;
    }
    line.Format(L"|                          文件名: %14s                         |\n", GetFileName(kind, n));
    file.WriteString(line);
    file.WriteString(L"|                                                                         |\n");
    // The project's name in its field; a name too long for it takes the
    // whole line, and the designer's label moves to a line of its own.
    const CString name = m_project.GetProjectName();
    if (Columns(name) <= kTitleNameColumns) {
        file.WriteString(L"|工程名称 : " + PadTo(name, kTitleNameColumns) + L"设计人 :                                  |\n");
    } else {
        file.WriteString(L"|工程名称 : " + PadTo(name, kTitleWidth - 13) + L"|\n");
        file.WriteString(L"|                               设计人 :                                  |\n");
    }
    file.WriteString(L"|工程代号 :                     校核人 :                  日期:           |\n");
    file.WriteString(kStarLine75);
    file.WriteString(L"\n");
    file.WriteString(L"\n");
}

void qtGlobalData::OutputQTDetailExplain(qtStdioFileEx& file, const qtFloor* storey) const {
    file.WriteString(L"\n");
    file.WriteString(kLegendStars);
    file.WriteString(Framed(CString()));
    file.WriteString(Framed(L"          符号说明："));
    file.WriteString(Framed(CString()));
    WriteEntries(file, kGeneral);
    file.WriteString(Framed(Heading(L"抗震计算中")));
    WriteEntries(file, kSeismic);
    if (!qtreport::IsSmallWallStiffnessByFea(this, storey))
        WriteEntries(file, kPierPartK);
    WriteEntry(file, kRv);
    // The horizontal bars for the capacity a failing wall lacks (GB
    // 50011-2010 7.2.7-3: Ash, the horizontal bars across the wall's
    // vertical section), in the grade the storey's walls take.
    const CString was = L"墙体水平钢筋面积(" + qtSmallWall::GetShearBarGrade(storey).GradeName() +
                        L")(抗震验算未过时输出)(mm2)";
    WriteEntry(file, {L"WAs", was.GetString()});
    WriteEntries(file, kSeismicEnd);
    file.WriteString(Framed(Heading(L"抗压计算中")));
    WriteEntries(file, kCompression);
    file.WriteString(Framed(Heading(L"高厚比计算中")));
    WriteEntries(file, kHeightThickness);
    file.WriteString(Framed(Heading(L"局部受压计算中")));
    WriteEntries(file, kLocalCompression);
    file.WriteString(kLegendStars);
    file.WriteString(L"\n");
}

// ---------------------------------------------------------------- debug result file and appraisal file

void qtGlobalData::OutputResult(const CStringArray& lines, int newFile) {
    CString folder, name;
    if (const qtGlobalData* g = Global()) {
        folder = g->m_project.GetProjectPath();
        name = g->m_project.GetProjectName();
    } else {
        folder = KiveltFun::GetRUVPrjPath();
        name = KiveltFun::GetRUVPrjName();
    }
    const CString path = folder + name + L"_qt.out";
    UINT flags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText;
    CFileFind find;
    if (!newFile && find.FindFile(path))
        flags |= CFile::modeNoTruncate;
    qtStdioFileEx file;
    if (!file.Open(path, flags)) {
        CommandFunc::ScriptMessageBox(qtreport::UnopenedMessage(path), 0, -1);
        return;
    }
    try {
        file.SeekToEnd();
        qtreport::WriteLines(file, lines);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        CString message;
        message.Format(L"无法写入文件%s。", path.GetString());
        CommandFunc::ScriptMessageBox(message, 0, -1);
    }
}

int qtGlobalData::CheckJDResultFile(int showBox, int print) {
    if (const qtGlobalData* g = Global()) {
        CFileFind find;
        if (find.FindFile(g->m_project.GetJDResultFilePathName()))
            return 1;
    }
    const wchar_t* text = L"鉴定结果文件不存在，不能进行鉴定计算";
    if (print)
        CommandFunc::RefPrint(text, 1);
    if (showBox)
        CommandFunc::ScriptMessageBox(text, 0, -1);
    return 0;
}

int qtGlobalData::GetBigWallIDByPMWallPtr(int storeyIndex, const goxWallSeg* seg) const {
    if (storeyIndex < 0 || static_cast<size_t>(storeyIndex) >= m_vFloors.size())
        return -1;
    return m_vFloors[static_cast<size_t>(storeyIndex)].GetBigWallIDByPMWallPtr(seg);
}

// ---------------------------------------------------------------- building report

// The building report opens the reports of a calculation's results: a new
// report set.
int qtGlobalData::OutputQTTotal() const {
    qtreport::BeginReportSet();
    return WriteBuildingReport(1);
}

int qtGlobalData::WriteBuildingReport(int kind) const {
    return qtreport::WriteReportFile(GetFilePathName(kind, 0), [this, kind](qtStdioFileEx& file) {
        OutputFileTitle(file, kind, 0);
        m_project.OutputQTTotal(file);
        file.WriteString(L"     **********************************************************\n");
        file.WriteString(L"     *                      总体计算结果                      *\n");
        file.WriteString(L"     **********************************************************\n");
        file.WriteString(L"\n");
        const int count = static_cast<int>(m_vTowers.size());
        for (const qtTower& tower : m_vTowers) {
            CString line;
            line.Format(L"|                              第 %2d 塔  共 %2d 塔                           |\n",
                        tower.GetID() + 1, count);
            file.WriteString(kTowerDashes);
            file.WriteString(line);
            file.WriteString(kTowerDashes);
            tower.OutputQTTotal(file);
        }
    });
}

// ---------------------------------------------------------------- storey reports

namespace {

// Writes the report of one storey: the title box, the legend and the
// storey's results; 1 when written, else 0 (reported).
int WriteStoreyReport(const qtGlobalData& model, qtFloor& storey) {
    const int no = storey.GetIndex() + 1;
    return qtreport::WriteReportFile(model.GetFilePathName(2, no), [&](qtStdioFileEx& file) {
        model.OutputFileTitle(file, 2, no);
        model.OutputQTDetailExplain(file, &storey);
        storey.OutputQTDetail(file);
    });
}

}  // namespace

int qtGlobalData::OutputQTDetail() {
    // Each storey's report reads the model and writes its own file: they are
    // written side by side.
    const std::vector<qtFloor*> due = GetMasonryFloors();
    const int all =
        qtreport::WriteReportsSideBySide(due.size(), [&](size_t i) { return WriteStoreyReport(*this, *due[i]); });
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        qtProcShow::Step();
    return all;
}

qtGlobalData::FailedChecks qtGlobalData::CountFailedChecks() const {
    // Each storey counted on a thread of its own (the checks' verdicts are
    // worked out again from the walls' values), the counts added up after.
    std::vector<FailedChecks> counts(m_vFloors.size());
    sidebyside::ForEach(m_vFloors.size(), [&](size_t s) {
        const qtFloor& storey = m_vFloors[s];
        if (IsFrameStorey(storey))
            return;
        FailedChecks& failed = counts[s];
        for (const qtBigWall& wall : storey.m_vBigWalls) {
            // A wall of one pier and that pier are one section under one
            // shear: their two verdicts are one check, counted once (failed
            // when either block says so).
            const bool onePier = wall.GetSWallCount() == 1;
            int piersFailed = 0;
            for (const qtSmallWall* w : *wall.GetSmallVec()) {
                if (!w)
                    continue;
                piersFailed += w->IsShearCheckFailed() ? 1 : 0;
                failed.compression += w->IsCompressionCheckFailed() ? 1 : 0;
            }
            const int wallFailed = wall.IsShearCheckFailed() ? 1 : 0;
            failed.shear += onePier ? std::max(wallFailed, piersFailed) : wallFailed + piersFailed;
            for (const qtWallGHB& r : wall.GetWallGHBVector())
                failed.heightThickness += r.IsPassed() ? 0 : 1;
        }
        for (const qtLocPress& p : storey.m_vLocPress)
            failed.localCompression += p.IsPassed() ? 0 : 1;
    });
    FailedChecks failed;
    for (const FailedChecks& c : counts) {
        failed.shear += c.shear;
        failed.compression += c.compression;
        failed.heightThickness += c.heightThickness;
        failed.localCompression += c.localCompression;
    }
    for (const qtTower& t : m_vTowers) {
        if (!t.IsGDBChecked())
            continue;
        for (int dir = 0; dir < 2; ++dir) {
            double ratio = 0.0;
            failed.stiffnessRatio += t.GDBPasses(dir, ratio) ? 0 : 1;
        }
    }
    return failed;
}

// 1 only when the storey's report was written: 0 for an ID no storey has, a
// storey of the bottom frame (which has no report) or a report that could
// not be written (reported).
int qtGlobalData::OutputQTFloorDetail(int storeyID) {
    qtFloor* storey = GetFloor(storeyID);
    if (!storey || IsFrameStorey(*storey))
        return 0;
    qtreport::BeginReportSet();
    return WriteStoreyReport(*this, *storey);
}
