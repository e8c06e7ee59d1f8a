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
#include <afxdlgs.h>
#include <kivelt/CStdioFileEx.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtMemberSel.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTestFun.h>
#include <ruvSPara.h>
#include <ruvSPre.h>
#include <ruvsmw.h>
#include <sorelt/MyCompress.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TolvekColBar.h"
#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "TolvekStrengthening.h"
#include "TolvekTestDialogs.h"
#include "TolvekWallDialogs.h"
#include "qtMenuManager.h"
#include "qtPluginEntry.h"

namespace {


const wchar_t* const kMsgModelNotLeft = L"未正确退出建模模块，请回到建模模块重新进行退出时相关处理。";
const wchar_t* const kMsgNoResults = L"计算未顺利完成或计算结果文件读取失败，请重新计算。";

// A command of the table: its name, a few words on it (the host lists
// them) and its body, 1 when it did its work.
struct ModuleCommand {
    const wchar_t* name;
    const wchar_t* description;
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
// The switch holds for later runs only through the saved design
// parameters: when they cannot be saved the command fails and says which
// switch was not kept (`what`), rather than the next run quietly taking the
// old one.
int SetProjectOption(void (qtProject::*set)(int), int on, const wchar_t* what) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    (model->GetProject().*set)(on);
    if (model->SetProjectParaToPre())
        return 1;
    CString line;
    line.Format(L"设计参数未能保存到design-parameters.json，“%s”未保存，下次运行仍按原来的设置。", what);
    PrintLine(line.GetString());
    return 0;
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
    // A report of results that are not the current model's (stale, or none
    // calculated in this project) is not opened as if it were.
    if (!model->IsQTCalced()) {
        PrintLine(L"没有当前模型的砌体计算结果（尚未计算，或模型、参数、用户设置修改后已过期），"
                  L"计算书QTTotal.out未打开；计算完成后可查看。");
        return 0;
    }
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
    return SwitchNewWalls();
}

// "SetCZQ" / "SetZHQ": the wall attribute commands on an up-to-date model.
int SetWallAttribute(int type, int (*command)()) {
    if (!EnsureModelConverted())
        return 0;
    if (!CheckResultsReady())
        SetDrawingAndShow(type);
    return command();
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

// ---------------------------------------------------------------- developer and test commands

// Drawing type of the next "Test3": the frame dead-load drawing first, then
// the live-load drawing, in turn.
int gFrameLoadTestType = 41;

int RunTableCommand(const wchar_t* name);

// "CalcFlag": which host design runs follow the masonry calculation.
int SetDesignRunFlags() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int answer = PromptInteger(0, 3,
                                     L"砼构件和底框的计算标识(0-3)(0-两者都不算；1-只计算砼构件；2-只计算底框；3-两者都计算)");
    switch (answer) {
    case 0: model->SetCalcFlag(0, 0); break;
    case 1: model->SetCalcFlag(0, 1); break;
    case 2: model->SetCalcFlag(1, 0); break;
    default: model->SetCalcFlag(1, 1); break;  // 3, and a cancelled prompt
    }
    return 1;
}

// One pick of a member on the plan, walls by the wanted kind (4 big walls,
// 8 small walls): 0 with the member (kind 0 when the pick hit nothing),
// negative when the pick ended.
int PickMember(int wanted, const wchar_t* prompt, qtPickedMember& out) {
    qtGlobalData::ResetMemberSelType(wanted);
    return qtMemberSel::SelMember(out, CString(prompt)) < 0 ? -1 : 0;
}

// "Test2" (redraw = true) and "qtt" (redraw = false): members picked one by
// one, each redrawn or re-checked for the current drawing type.
int MemberTest(bool redraw) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    for (;;) {
        int choice = 1;
        const int code = PromptIntegerRange(&choice, 2, L"测试输入要选择的内容，1--小墙，2--大墙");
        if (code != 0 && code != -1)
            return 1;
        const int kind = code == 0 && choice == 2 ? 4 : 8;
        const int t = model->GetDrawFlag() & 0xFFF;
        const wchar_t* prompt = L"";
        if (t == 7)
            prompt = L"请选择高厚比墙段：";
        else if (t == 8)
            prompt = kind == 4 ? L"请选择要输出的大片墙或局压点：" : L"请选择要输出的小片墙或局压点：";
        else
            prompt = kind == 4 ? L"请选择要输出的大片墙：" : L"请选择要输出的小片墙：";
        qtPickedMember m;
        if (PickMember(kind, prompt, m) < 0)
            return 1;
        if (t == 7 || (t == 8 && m.kind == 32))
            continue;
        qtBigWall* big = m.bigWall;
        qtSmallWall* small = kind == 8 ? m.smallWall : nullptr;
        const bool frameUp = big && big->GetOwnerFloor() && big->GetOwnerFloor()->IsFrameUpFloor();
        if (redraw) {
            if ((t == 3 || t == 4) && big && frameUp)
                big->Draw(t);
            if ((t >= 3 && t <= 6) || t == 9) {
                if (small)
                    small->Draw(t);
                if (big && t != 3 && t != 4)
                    big->Draw(t);
            }
            continue;
        }
        if (t == 3 || t == 4) {
            if (big && frameUp)
                big->CalcResistanceV(0);
            if (small)
                small->CalcResistanceV(0);
        } else if (t == 5 || t == 6) {
            if (big)
                big->CalcResistanceN();
            if (small)
                small->CalcResistanceN();
        } else if (t == 9 && small) {
            small->Jianding();
        }
    }
}

// An open-file dialog of the mesh files; empty when none was chosen.
CString ChooseMeshFile() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"dat files (*.dat)|*.dat|txt files (*.txt)|*.txt|all files (*.*)|*.*||");
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

int RunFeaStiffnessTest(bool current) {
    qtGlobalData* model = Model();
    if (!model || !model->IsQTCalced())
        return 1;
    qtProcShow::TotalStart();
    const int ok = current ? model->CalcWallStiffnessOfFloorByFea() : model->CalcWallStiffnessOfFloorByFea_Old();
    qtProcShow::TotalEnd();
    return ok;
}

// "Test1": the numbered test menu.
int TestMenu() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    switch (PromptInteger(1, 11, L"测试输入")) {
    case 1:
        if (PromptInteger(1, 2, L"修改设置：1--墙长是否端部") == 1) {
            KiveltFun::SetWallLenConsiderCross(KiveltFun::WallLenConsiderCross() ? 0 : 1);
            CString line;
            line.Format(L"墙长是否端部 %d", KiveltFun::WallLenConsiderCross());
            PrintLine(line.GetString());
        }
        return 1;
    case 2: return MemberTest(false);
    case 3: return RunTableCommand(L"ColBar");
    case 4: return model->SaveJGData2File();
    case 5: return model->ReadUserSetFromFile(0);
    case 6: {
        const CString file = ChooseMeshFile();
        if (!file.IsEmpty() && GetFileAttributesW(file.GetString()) != INVALID_FILE_ATTRIBUTES)
            qtTestFun::TestDrawMeshWall(file);
        return 1;
    }
    case 7: {
        const CString file = ChooseMeshFile();
        if (!file.IsEmpty())
            qtTestFun::TestCreateDrawMeshWall(file);
        return 1;
    }
    case 8: return RunFeaStiffnessTest(false);
    case 9: return RunFeaStiffnessTest(true);
    case 10: return RunComparisonOutput();
    case 11: return model->TestSaveResultForCompare(nullptr, nullptr);
    default: return 1;  // cancelled
    }
}

// "Test3": the frame dead-load and live-load drawings in turn.
int FrameLoadTest() {
    qtGlobalData* model = Model();
    if (!model || PromptInteger(1, 11, L"测试输入") != 1)
        return 1;
    if (CheckResultsReady())
        return 0;
    model->SetDrawFlag(gFrameLoadTestType);
    gFrameLoadTestType = gFrameLoadTestType == 41 ? 42 : 41;
    int drawn = 0;
    return ShowFrameDrawing(&drawn) ? drawn : 0;
}

// "TT": switches a developer test flag (2, the finite-element stiffness
// route, while a script runs).
int SwitchTestFlag() {
    const int kind = CommandFunc::IsScriptRunning() ? 2 : PromptInteger(1, 2, L"测试输入(1-导荷，2-有限元计算:");
    if (kind != 1 && kind != 2)
        return 1;  // cancelled
    qtGlobalData::SetTestFlag(kind, qtGlobalData::GetTestFlag(kind) ? 0 : 1);
    return 1;
}

// A number from 1 to max asked with the command's own texts; -1 when
// cancelled or failed (after the failure line).
int PromptNumber(const wchar_t* promptFormat, const wchar_t* invalidFormat, const wchar_t* failed, int max) {
    CString prompt;
    prompt.Format(promptFormat, max);
    for (int tries = 0; tries < 100; ++tries) {
        int value = 1;
        const int code = CommandFunc::GetInt(value, prompt.GetString());
        if (code == 0) {
            if (value >= 1 && value <= max)
                return value;
            CString line;
            line.Format(invalidFormat, max);
            PrintLine(line.GetString());
            continue;
        }
        if (code == -3 || code == -4) {
            PrintLine(failed);
            return -1;
        }
        if (code == -1 || code == -2)
            return -1;
    }
    return -1;
}

// "QTDraw": one storey drawn with a chosen result type.
int DrawStoreyType() {
    qtGlobalData* model = Model();
    if (!model || model->GetFloorNum() < 1)
        return 0;
    const int n = PromptNumber(L"请输入需要绘制的自然层号(1~%d):", L"输入的自然层号无效, 请输入1到%d之间的整数",
                               L"自然层号输入失败。", model->GetFloorNum());
    if (n < 1)
        return 1;
    const int t = PromptNumber(
        L"请输入绘制类型(1-墙编号，2-荷载，3-剪力设计值, 4-抗力效应比, 5-轴力, 6-抗压):", L"输入的绘制类型无效, 请输入1到%d之间的整数",
        L"绘制类型输入失败。", 6);
    if (t < 1)
        return 1;
    // Storey n is the storey of index n - 1.
    model->SetDrawFlag(t);
    CommandFunc::FloorComboSetCurSel(n - 1);
    return SelectFloorAndDraw(n - 1);
}

// "path": the project folder in the shell.
int OpenProjectFolder() {
    const CString path = KiveltFun::GetRUVPrjPath();
    if (path.GetLength() <= 2)
        return 1;
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", path.GetString(), nullptr, nullptr,
                                                   SW_SHOWNORMAL)) > 32
               ? 1
               : 0;
}

// Only current results are exported: with none (stale results are not read
// on opening) the old files would be copied as if they were this model's.
int SaveResultForCompare() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    if (!model->IsQTCalced()) {
        Notice(kMsgNoResults);
        return 0;
    }
    return model->TestSaveResultForCompare(nullptr, nullptr);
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
    {L"OpenProject", L"choose the project folder, then convert the model and its loads", &OpenProject},
    {L"SetPara", L"design parameters dialog, until they pass their check", [] { return EditParametersLoop(); }},
    {L"CalcAll", L"whole calculation: masonry, then the host's frame and concrete designs",
     [] { return RunMasonryCalculation(1, 1, 1); }},
    {L"CalcQT", L"masonry calculation only", [] { return RunMasonryCalculation(1, 0, 0); }},
    {L"CalcQT_3D", L"masonry calculation and the host's concrete-member design",
     [] { return RunMasonryCalculation(1, 1, 0); }},
    {L"CalcQT_DK", L"masonry calculation and the host's bottom-frame design",
     [] { return RunMasonryCalculation(1, 0, 1); }},
    {L"CalcByPara", L"calculation options dialog (4006), then the runs ticked there", &CalcByPara},
    {L"SetCalcByTow", L"switch calculation by tower on (parameter 1118); saved in the design parameters, it holds until SetCalcNotByTow",
     [] { return SetProjectOption(&qtProject::CalcByTower, 1, L"自动分塔计算"); }},
    {L"SetCalcByFea", L"switch wall stiffness by finite elements on (parameter 1112); saved in the design parameters, it holds until SetCalcNotByFea",
     [] { return SetProjectOption(&qtProject::SetCalcWallStiffByFinite, 1, L"墙刚度按有限元计算"); }},
    {L"SetCalcNotByTow", L"switch calculation by tower off (1118); saved in the design parameters, it holds until SetCalcByTow",
     [] { return SetProjectOption(&qtProject::CalcByTower, 0, L"不自动分塔计算"); }},
    {L"SetCalcNotByFea", L"switch wall stiffness by finite elements off (1112); saved in the design parameters, it holds until SetCalcByFea",
     [] { return SetProjectOption(&qtProject::SetCalcWallStiffByFinite, 0, L"墙刚度按公式计算"); }},
    {L"SetParaFromPre", L"read the design parameters from the host's parameter store", &SetParaFromPre},
    {L"ShowSeis", L"drawing: seismic shear check (Rv / V)", [] { return DisplayCommand(3); }},
    {L"ShowShear", L"drawing: wall shear", [] { return DisplayCommand(4); }},
    {L"ShowCompress", L"drawing: compression check", [] { return DisplayCommand(5); }},
    {L"ShowForceN", L"drawing: wall axial force", [] { return DisplayCommand(6); }},
    {L"ShowLoad", L"drawing: wall loads", [] { return DisplayCommand(2); }},
    {L"ShowWallNo", L"drawing: wall numbers", [] { return DisplayCommand(1); }},
    {L"ShowOverTurnM", L"checks that results are there; changes no drawing",
     [] { return CheckResultsReady() ? 0 : 1; }},
    {L"ShowTurnMXF", L"drawing: bottom-frame overturning moment, seismic X", [] { return FrameDisplayCommand(21); }},
    {L"ShowTurnMYF", L"drawing: bottom-frame overturning moment, seismic Y", [] { return FrameDisplayCommand(22); }},
    {L"ShowTurnMXW", L"drawing: bottom-frame overturning moment, wind X", [] { return FrameDisplayCommand(23); }},
    {L"ShowTurnMYW", L"drawing: bottom-frame overturning moment, wind Y", [] { return FrameDisplayCommand(24); }},
    {L"Show3D", L"the host's 3-D tower view", &Show3D},
    {L"SaveDWYFiles", L"batch output of the result drawings (dialog 4009)", &SaveResultDrawings},
    {L"DKBeamLoad", L"drawing: wall-beam loads on the bottom frame", [] { return FrameDisplayCommand(31); }},
    {L"DKNodeLoad", L"drawing: joint loads on the bottom frame", [] { return FrameDisplayCommand(32); }},
    {L"ShowPartPress", L"drawing: local compression under beam ends", [] { return DisplayCommand(8); }},
    {L"ShowRatio", L"drawing: height-thickness ratio check", [] { return DisplayCommand(7); }},
    {L"InputPressBlock", L"pad of one local-compression point (pick, dialog)", &InputPressBlock},
    {L"TxtOut", L"text-result window (reports, member information)",
     [] { RefreshRibbonState(); MenuManager().ShowTextResultBar(); return 1; }},
    {L"TotalTxt", L"opens the building report QTTotal.out", &TotalTxt},
    {L"AllTxt", L"no effect", [] { return 1; }},
    {L"CalcFlag", L"developer: which host designs a calculation runs (0-3)", &SetDesignRunFlags},
    {L"Output", L"developer: bottom-frame wind output switch", &SetWindOutputFlag},
    {L"ColBar", L"column reinforcement window (4013)", &RunColBarCommand},
    {L"NewWall", L"strengthening: mark new walls", &NewWall},
    {L"JDCalc", L"appraisal calculation", [] { return RunAppraisalCalculation(); }},
    {L"JDShow", L"drawing: appraisal results", [] { return ShowAppraisalDrawing(); }},
    {L"JGSet", L"strengthening: place strengthening on walls", [] { return RunJGSet(); }},
    {L"JGDel", L"strengthening: remove strengthening from walls", [] { return RunJGDel(); }},
    {L"JGShow", L"no effect", [] { return 1; }},
    {L"JGReset", L"strengthening: reset the placements of storeys", [] { return RunJGReset(); }},
    {L"JGCopy", L"strengthening: copy between storeys (shows the list, copies nothing)", [] { return RunJGCopy(); }},
    {L"SetCZQ", L"mark walls bearing or self-bearing (picks)", [] { return SetWallAttribute(12, &SetBearingWalls); }},
    {L"SetZHQ", L"mark walls transverse or longitudinal (picks)",
     [] { return SetWallAttribute(13, &SetTransverseWalls); }},
    {L"ShowCZQ", L"drawing: bearing and self-bearing walls", [] { return DisplayCommand(12); }},
    {L"ShowZHQ", L"drawing: transverse and longitudinal walls", [] { return DisplayCommand(13); }},
    {L"SetMat", L"masonry grades of picked walls (dialog 4015)", &SetWallMaterial},
    {L"SetPMDKParaToFile", L"structure type and frame storeys from the plan-module files", &SetPMDKParaToFile},
    {L"ShowT", L"hides or shows the developer test menu", &ShowTestMenuCommand},
    {L"QTOpen", L"choose the project folder", [] { BrowseProject(); return 1; }},
    {L"Test1", L"developer: test menu (1-11)", &TestMenu},
    {L"Test2", L"developer: member re-check test (picks)", [] { return MemberTest(true); }},
    {L"Test3", L"developer: bottom-frame load test", &FrameLoadTest},
    {L"Test4", L"developer: drawing of the transferred loads", &DrawTransferredLoads},
    {L"TT", L"developer: switch a test flag", &SwitchTestFlag},
    {L"TOutCompare", L"developer: save the results for a comparison of two runs", &SaveResultForCompare},
    {L"QTDraw", L"developer: drawing of one storey by type", &DrawStoreyType},
    {L"SelCommand", L"script interface: runs the steps its parameters name", [] { return RunScriptCommands(); }},
    {L"TestQD", L"developer: masonry strength table to a text file", &RunStrengthTable},
    {L"path", L"developer: opens the project folder in the shell", &OpenProjectFolder},
};
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 62, "the group has 62 commands");

int RunTableCommand(const wchar_t* name) {
    for (const ModuleCommand& c : kCommands)
        if (std::wstring(c.name) == name)
            return c.run();
    return 0;
}

// The interface command "qtt": the member re-check test. An interface
// command answers 0 when it ran.
std::int64_t RunQtt(void*) { return MemberTest(false) ? 0 : 1; }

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

void CloseColBarList() { DestroyColBarList(); }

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
            0x1800000, c.description, nullptr, -1, nullptr);
    }
    return QRegisterUICommand(L"qtt", &RunQtt, 0);
}
