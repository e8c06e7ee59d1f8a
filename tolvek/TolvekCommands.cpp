// The command table of the masonry module, the guards in front of the
// editing and display commands, and the small commands that switch the
// drawing, change a project option or open a file.
//
// Every command reports its outcome to the host: a command that stops,
// is refused or reaches a part of the module that is not built yet marks
// itself failed (QSetCommandResult), so that the host's script and command
// line see it.
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/CStdioFileEx.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara.h>
#include <ruvSPre.h>
#include <ruvsmw.h>
#include <sorelt/MyCompress.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "qtMenuManager.h"
#include "qtPluginEntry.h"

namespace {


const wchar_t* const kMsgModelNotLeft = L"未正确退出建模模块，请回到建模模块重新进行退出时相关处理。";
const wchar_t* const kMsgNoResults = L"计算未顺利完成或计算结果文件读取失败，请重新计算。";

// A command of the table: its name and its body, 1 when it did its work.
struct ModuleCommand {
    const wchar_t* name;
    int (*run)();
};

// A command whose work belongs to a part of the module that is not built
// yet: it says so and fails.
int NotAvailable(const wchar_t* what) {
    PrintNotAvailable(what);
    return 0;
}

int SetDrawingAndShow(int type) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    model->SetDrawFlag(type);
    PrepareDrawingWindows();
    return DrawPlan(1);
}

// Display command: results required, then the drawing type is shown.
int DisplayCommand(int type) {
    if (CheckResultsReady())
        return 0;
    return SetDrawingAndShow(type);
}

// Display command of a bottom-frame drawing, shown on the top frame storey.
int FrameDisplayCommand(int type) {
    qtGlobalData* model = Model();
    if (!model || CheckResultsReady())
        return 0;
    model->SetDrawFlag(type);
    int drawn = 0;
    return ShowFrameDrawing(&drawn) ? drawn : 0;
}

// The project options that a command switches and hands back to the host.
int SetProjectOption(void (qtProject::*set)(int), int on) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    (model->GetProject().*set)(on);
    model->SetProjectParaToPre();
    return 1;
}

int OpenProject() {
    BrowseProject();
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    model->SetProjectInfo(1);
    return ConvertModelAndLoads();
}

int CalcByPara() {
    MasonryLocalResource resource;
    RegisterTolvekDialogTemplates();
    CDlgCalcPara dialog(QGetMainCWnd());
    if (dialog.DoModal() != IDOK)
        return 1;  // cancelled: nothing to run
    return RunMasonryCalculation(dialog.m_nMasonry, dialog.m_nConcrete, dialog.m_nFrame);
}

void QuitTowerView(void*) {
    StructureTowerInfo::OnQuitModule();
    StructureTowerInfo::Init();
}

int Show3D() {
    StructureTowerInfo::OnEnterModule();
    qtGlobalData::AutoGenTowerInfo();
    StructureTowerInfo::Draw3D();
    QRegisterCommandLifeCleaner(&QuitTowerView, nullptr);
    return 1;
}

int TotalTxt() {
    RefreshRibbonState();
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const CString name = qtGlobalData::GetFileName(1, 0);
    if (name.IsEmpty())
        return NotAvailable(L"计算书查看");
    CString path = name;
    if (name.Find(L'\\') < 0 && name.Find(L'/') < 0)
        path = model->GetProject().GetProjectPath() + name;
    const CString command = CString(L"notepad ") + path;
    const int size = CStdioFileEx::GetRequiredMultiByteLengthForUnicodeString(command.GetString());
    if (size <= 0)
        return 0;
    std::vector<char> ansi(static_cast<size_t>(size), '\0');
    if (CStdioFileEx::GetMultiByteStringFromUnicodeString(command.GetString(), ansi.data(), size) <= 0)
        return 0;
    return WinExec(ansi.data(), SW_SHOWNORMAL) > 31 ? 1 : 0;
}

int NewWall() {
    if (!CheckStrengtheningModel() || !EnsureModelConverted())
        return 0;
    RefreshRibbonState();
    return NotAvailable(L"新增墙");
}

// "SetCZQ" / "SetZHQ": the wall attribute commands on an up-to-date model.
int SetWallAttribute(int type, const wchar_t* what) {
    if (!EnsureModelConverted())
        return 0;
    if (!CheckResultsReady())
        SetDrawingAndShow(type);
    return NotAvailable(what);
}

// "Test4": the wall-beam calculation's own drawing of what it transferred,
// on the beams for drawing type 31 and at the columns for type 32.
int DrawTransferredLoads() {
    qtGlobalData* model = Model();
    if (!model || !goxProjectInfo::IsProjectLoaded())
        return 0;
    const int type = model->GetDrawFlag() & 0xFFF;
    if (type == 31)
        MyCompress::DrawDKLoad(1);
    else if (type == 32)
        MyCompress::DrawDKLoad(2);
    return 1;
}

int ShowTestMenuCommand() {
    ShowTestMenu(gTestMenuShown);
    gTestMenuShown = gTestMenuShown ? 0 : 1;
    return 1;
}

int SetParaFromPre() {
    qtProject* project = ModelProject();
    if (!project)
        return 0;
    project->SetParaFromPre(0, 1);
    return 1;
}

int SetPMDKParaToFile() {
    qtProject::SetPMDKParaToFile();
    return 1;
}

// The 62 commands of the group "Masonry", in their registration order.
const ModuleCommand kCommands[] = {
    {L"OpenProject", &OpenProject},
    {L"SetPara", [] { return EditParametersLoop(); }},
    {L"CalcAll", [] { return RunMasonryCalculation(1, 1, 1); }},
    {L"CalcQT", [] { return RunMasonryCalculation(1, 0, 0); }},
    {L"CalcQT_3D", [] { return RunMasonryCalculation(1, 1, 0); }},
    {L"CalcQT_DK", [] { return RunMasonryCalculation(1, 0, 1); }},
    {L"CalcByPara", &CalcByPara},
    {L"SetCalcByTow", [] { return SetProjectOption(&qtProject::CalcByTower, 1); }},
    {L"SetCalcByFea", [] { return SetProjectOption(&qtProject::SetCalcWallStiffByFinite, 1); }},
    {L"SetCalcNotByTow", [] { return SetProjectOption(&qtProject::CalcByTower, 0); }},
    {L"SetCalcNotByFea", [] { return SetProjectOption(&qtProject::SetCalcWallStiffByFinite, 0); }},
    {L"SetParaFromPre", &SetParaFromPre},
    {L"ShowSeis", [] { return DisplayCommand(3); }},
    {L"ShowShear", [] { return DisplayCommand(4); }},
    {L"ShowCompress", [] { return DisplayCommand(5); }},
    {L"ShowForceN", [] { return DisplayCommand(6); }},
    {L"ShowLoad", [] { return DisplayCommand(2); }},
    {L"ShowWallNo", [] { return DisplayCommand(1); }},
    {L"ShowOverTurnM", [] { return CheckResultsReady() ? 0 : 1; }},
    {L"ShowTurnMXF", [] { return FrameDisplayCommand(21); }},
    {L"ShowTurnMYF", [] { return FrameDisplayCommand(22); }},
    {L"ShowTurnMXW", [] { return FrameDisplayCommand(23); }},
    {L"ShowTurnMYW", [] { return FrameDisplayCommand(24); }},
    {L"Show3D", &Show3D},
    {L"SaveDWYFiles", &SaveResultDrawings},
    {L"DKBeamLoad", [] { return FrameDisplayCommand(31); }},
    {L"DKNodeLoad", [] { return FrameDisplayCommand(32); }},
    {L"ShowPartPress", [] { return DisplayCommand(8); }},
    {L"ShowRatio", [] { return DisplayCommand(7); }},
    {L"InputPressBlock", [] { return NotAvailable(L"梁垫输入"); }},
    {L"TxtOut", [] { RefreshRibbonState(); MenuManager().ShowTextResultBar(); return 1; }},
    {L"TotalTxt", &TotalTxt},
    {L"AllTxt", [] { return 1; }},
    {L"CalcFlag", [] { return NotAvailable(L"计算标志设置"); }},
    {L"Output", [] { return NotAvailable(L"底框风荷载输出设置"); }},
    {L"ColBar", [] { return NotAvailable(L"构造柱配筋"); }},
    {L"NewWall", &NewWall},
    {L"JDCalc", [] { return RunAppraisalCalculation(); }},
    {L"JDShow", [] { return ShowAppraisalDrawing(); }},
    {L"JGSet", [] { return NotAvailable(L"加固布置"); }},
    {L"JGDel", [] { return NotAvailable(L"加固删除"); }},
    {L"JGShow", [] { return 1; }},
    {L"JGReset", [] { return NotAvailable(L"加固重置"); }},
    {L"JGCopy", [] { return NotAvailable(L"加固复制"); }},
    {L"SetCZQ", [] { return SetWallAttribute(12, L"承重墙设置"); }},
    {L"SetZHQ", [] { return SetWallAttribute(13, L"纵横墙设置"); }},
    {L"ShowCZQ", [] { return DisplayCommand(12); }},
    {L"ShowZHQ", [] { return DisplayCommand(13); }},
    {L"SetMat", [] { return NotAvailable(L"砌体材料设置"); }},
    {L"SetPMDKParaToFile", &SetPMDKParaToFile},
    {L"ShowT", &ShowTestMenuCommand},
    {L"QTOpen", [] { BrowseProject(); return 1; }},
    {L"Test1", [] { return NotAvailable(L"测试菜单"); }},
    {L"Test2", [] { return NotAvailable(L"测试命令"); }},
    {L"Test3", [] { return NotAvailable(L"测试命令"); }},
    {L"Test4", &DrawTransferredLoads},
    {L"TT", [] { return NotAvailable(L"测试命令"); }},
    {L"TOutCompare", [] { return NotAvailable(L"计算结果对比保存"); }},
    {L"QTDraw", [] { return NotAvailable(L"测试绘图"); }},
    {L"SelCommand", [] { return RunScriptCommands(); }},
    {L"TestQD", [] { return NotAvailable(L"测试命令"); }},
    {L"path", [] { return NotAvailable(L"路径测试"); }},
};
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 62, "the group has 62 commands");

// The interface command "qtt": the member recalculation test.
std::int64_t RunQtt(void*) {
    PrintNotAvailable(L"构件重算测试");
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- guards
int EnsureModelConverted() {
    RefreshRibbonState();
    if (qtProject::IsRUVModelChanged()) {
        Notice(kMsgModelNotLeft);
        return 0;
    }
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    if (model->IsKiveltEqu2Model())
        return 1;
    return ConvertModel();
}

int CheckResultsReady() {
    RefreshRibbonState();
    if (qtProject::IsRUVModelChanged()) {
        Notice(kMsgModelNotLeft);
        return 0;
    }
    qtGlobalData* model = Model();
    if (model && model->IsQTCalced())
        return 0;
    Notice(kMsgNoResults);
    return 1;
}

int CheckStrengtheningModel() {
    const ruvSParaRecord* record = ruvGetSPara(1818);
    const int choice = record && record->type == ruvSParaRecord::kInt ? record->iVal : 0;
    const qtProject* project = ModelProject();
    if (project && project->IsJDJG()) {
        if (choice != 0)
            return 1;
        Notice(L"当前不是加固模型，请先到参数的鉴定加固页指定为加固模型。");
        return 0;
    }
    Notice(L"当前不是加固模型，请先到参数的鉴定加固页勾选鉴定加固，并指定为加固模型。");
    return 0;
}

int PrepareDrawingWindows() {
    RefreshRibbonState();
    qtMenuManager& manager = MenuManager();
    manager.ShowDisplayBar();
    if (CDlgShowPara* dialog = manager.GetShowParaDlg())
        dialog->SyncWithDrawingType();
    return 1;
}

int ShowFrameDrawing(int* drawn) {
    if (drawn)
        *drawn = 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int frame = qtGlobalData::IsFrame();
    if (!frame) {
        const int t = model->GetDrawFlag();
        if (t >= 21 && t <= 24)
            Notice(L"非底框结构不能显示底框倾覆力矩。");
        else if (t == 31 || t == 32)
            Notice(L"非底框结构不能显示底框墙梁荷载。");
        else if (t == 41)
            Notice(L"非底框结构不能显示底框恒荷载。");
        else if (t == 42)
            Notice(L"非底框结构不能显示底框活荷载。");
    } else {
        const int f = model->GetFrameNum();
        CommandFunc::FloorComboSetCurSel(f - 1);
        const int shown = SelectFloorAndDraw(f - 1);
        if (drawn)
            *drawn = shown;
    }
    PrepareDrawingWindows();
    return frame;
}

int ShowAppraisalDrawing() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    if (!model->GetProject().IsJDJG()) {
        model->SetShowJD(0);
        return 1;
    }
    model->SetShowJD(1);
    return SetDrawingAndShow(9);
}

void BrowseProject() {
    wchar_t folder[CommandFunc::kBrowsePathCapacity] = {};
    if (CommandFunc::BrowsePathDialog(L"选择工程所在路径", folder, 592, nullptr, nullptr) != 0)
        return;
    folder[CommandFunc::kBrowsePathCapacity - 1] = L'\0';
    if (goxProjectInfo::LoadProjectInfo(folder) != 0) {
        PrintLine(L"打开工程失败，请检查工程路径是否正确。");
        return;
    }
    CString line;
    line.Format(L"成功打开工程，工程名为\"%s\".", goxProjectInfo::ProjectName().GetString());
    PrintLine(line.GetString());
}

void CloseColBarList() {}

// ---------------------------------------------------------------- registration
int RegisterModuleCommands() {
    const wchar_t* group = PluginEntry().GetGroupName();
    for (const ModuleCommand& c : kCommands) {
        int (*run)() = c.run;
        CommandFunc::AddCommand(
            group, c.name,
            [run] {
                if (!run())
                    QSetCommandResult(1);
            },
            0x1800000, L"", nullptr, -1, nullptr);
    }
    return QRegisterUICommand(L"qtt", &RunQtt, 0);
}
