// The masonry module's face to the host: the module-wide objects, the
// exports, the entry object's notifications, the ribbon state, and what
// happens when the user enters or leaves the masonry tab or moves the host's
// storey list.
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <afxfile.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvsmw.h>

#include <cwctype>
#include <utility>

#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "qtMenuManager.h"
#include "qtPluginEntry.h"

// ---------------------------------------------------------------- module-wide objects
// Built in this order when the library is attached, destroyed in reverse.
namespace {
qtMenuManager gMenuManager;
}  // namespace
const CString kModuleTitle(L"砌体模块");
const CString RUV_M(L"RUV_M");
const CString IDQT_MASONRY(L"IDQT_MASONRY");
const CString IDDSN_DSP_QT(L"IDDSN_DSP_QT");
const CString IDDSN_DSP_QTCON(L"IDDSN_DSP_QTCON");
namespace {
qtPluginEntry gPluginEntry;
TolvekApp gTolvekApp;
HINSTANCE gModuleInstance = nullptr;
}  // namespace

int gModuleActive = 0;
int gCalcedInSession = 0;
int gTestMenuShown = 0;
const wchar_t* const kMasonryGroupName = L"Masonry";

qtMenuManager& MenuManager() { return gMenuManager; }
qtPluginEntry& PluginEntry() { return gPluginEntry; }

qtGlobalData* Model() { return qtGlobalData::Global(); }
qtProject* ModelProject() {
    qtGlobalData* model = Model();
    return model ? &model->GetProject() : nullptr;
}

bool SameTab(const wchar_t* id, const CString& tab) {
    if (!id)
        return false;
    const wchar_t* t = tab.GetString();
    for (; *id && *t; ++id, ++t) {
        if (std::towupper(static_cast<wint_t>(*id)) != std::towupper(static_cast<wint_t>(*t)))
            return false;
    }
    return *id == *t;
}

void PrintLine(const wchar_t* text) { CommandFunc::RefPrint(text, 1); }

void Notice(const wchar_t* text) { CommandFunc::ScriptMessageBox(text, 0, -1); }

void PrintNotAvailable(const wchar_t* what) {
    CString line;
    line.Format(L"%s功能尚未提供，本次未执行。", what);
    PrintLine(line.GetString());
}

int DrawPlan(int zoom) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    model->Draw(zoom);
    return 1;
}

// ---------------------------------------------------------------- application object and resources
TolvekApp::TolvekApp() : CWinApp(nullptr) {}

BOOL TolvekApp::InitInstance() {
    if (!CWinApp::InitInstance())
        return FALSE;
    gModuleInstance = AfxGetInstanceHandle();
    RegisterTolvekDialogTemplates();
    return TRUE;
}

HINSTANCE TolvekInstanceHandle() { return gModuleInstance ? gModuleInstance : AfxGetInstanceHandle(); }

MasonryLocalResource::MasonryLocalResource() : m_hOldResource(AfxGetResourceHandle()) {
    AfxSetResourceHandle(TolvekInstanceHandle());
}

MasonryLocalResource::~MasonryLocalResource() { AfxSetResourceHandle(m_hOldResource); }

// ---------------------------------------------------------------- exports
ruvULong ruvPluginRegistry(ruvULong* version, ruvULong* second, const wchar_t** group) {
    if (!version || !second || !group)
        return kRuvErrNullArgument;
    *version = gPluginEntry.GetVersion();
    *second = 0;
    *group = kMasonryGroupName;
    return 0;
}

ruvULong ruvEntryPoint(ruvULong code, void* data) { return gPluginEntry.EntryPoint(code, data); }

ruvULong ruvVMCL() { return qtPluginEntry::kInterfaceVersion; }

// ---------------------------------------------------------------- ribbon state
int RefreshRibbonState() {
    qtGlobalData* model = Model();
    QEnableElement(RUV_M.GetString(), 1);
    QEnableElement(IDQT_MASONRY.GetString(), 1);
    QEnableElement(IDDSN_DSP_QT.GetString(), model && model->IsDKCalced() ? 1 : 0);
    QEnableElement(IDDSN_DSP_QTCON.GetString(), model && model->IsConMemCalced() ? 1 : 0);
    QUpdateUiElement();
    return 1;
}

void UpdateResultTabs() {
    qtGlobalData* model = Model();
    const int concrete = model && model->BHaveConcreteMember() ? 1 : 0;
    const int frame = qtGlobalData::IsFrame() ? 1 : 0;
    QShowElement(IDDSN_DSP_QTCON.GetString(), concrete);
    QEnableElement(IDDSN_DSP_QTCON.GetString(), model && model->IsConMemCalced() ? 1 : 0);
    QShowElement(IDDSN_DSP_QT.GetString(), frame);
    QShowElement(L"ID_QTDK_TURNM", frame);
    QShowElement(L"ID_QTDK_WBLOAD", frame);
    QEnableElement(IDDSN_DSP_QT.GetString(), model && model->IsDKCalced() ? 1 : 0);
    QEnableElement(L"ID_QTDK_TURNM", frame);
    QEnableElement(L"ID_QTDK_WBLOAD", frame);
    QUpdateUiElement();
}

void ShowLayerButtons(int show) {
    QShowElement(L"ID_ShowAllLayer", show ? 1 : 0);
    QShowElement(L"ID_ShowPartLayer", show ? 1 : 0);
    QShowElement(L"ID_SaveAs", show ? 0 : 1);
    QUpdateUiElement();
}

void ShowTestMenu(int show) {
    QShowElement(L"ID_QTTEST_MENU", show ? 1 : 0);
    QUpdateUiElement();
}

void SetupModuleToolbars() {
    static const wchar_t* const kHiddenViews[] = {
        L"ID_TopView", L"ID_LeftView", L"ID_FrontView", L"ID_ViewTRF", L"ID_orbit",
        L"ID_hideinvisible", L"ID_shader", L"ID_Copy", L"ID_Delete", L"ID_Stretch",
    };
    QClearToolWnd();
    QAddToolbar(L"IDT_COMMON");
    QAddToolbar(L"IDT_EDIT2D");
    QAddToolbar(L"IDT_EDITQT");
    for (const wchar_t* id : kHiddenViews)
        QShowElement(id, 0);
    QUpdateToolWnd();
}

// ---------------------------------------------------------------- storeys, saving, closing
int SelectFloorAndDraw(int index) {
    qtGlobalData* model = Model();
    if (gModuleActive != 1 || !model || !goxProjectInfo::IsProjectLoaded() || index < 0)
        return 0;
    // Before the first conversion of the session the model has no storey
    // yet: the pick among the host's storeys is kept, and the conversion
    // (the first model command) keeps it, so that the command works on the
    // storey picked. Nothing is drawn before then, as before.
    if (model->GetFloorNum() == 0) {
        if (index >= goxProjectInfo::NumFloor())
            return 0;
        model->SetCurrentFloorID(index);
        return 0;
    }
    if (index >= model->GetFloorNum())
        return 0;
    model->SetCurrentFloorID(index);
    KiveltFun::ReadStdFloorByZRCID(index);
    return DrawPlan(1);
}

int SelectFloor(int index) {
    SelectFloorAndDraw(index);
    return 0;
}

// Only what the session changed is saved: a model changed since it was
// read or last saved (the changed flag: the module's edits and new results
// raise it, a save clears it), and only a calculated one. A project that
// was only opened writes nothing. 0 when a save was due and
// failed (said in the command window), else 1.
int SaveResultsOnLeave() {
    qtGlobalData* model = Model();
    if (!model || !model->IsModelChanged() || gModuleActive != 1 || !model->IsQTCalced())
        return 1;
    const int saved = model->SaveResultToFile(CString());
    const int reports = model->OutputQTDetail();
    if (saved && reports)
        return 1;
    PrintLine(saved ? L"砌体计算书未能全部写出，退出时修改未能全部保存。"
                    : L"砌体计算结果文件未能保存，退出时修改未能保存。");
    return 0;
}

void CloseModuleWindows() {
    gModuleActive = 0;
    gMenuManager.CloseAll();
    qtGlobalData::RemoveInputMoniter();
    GraphicFunc::GetOverrideXDataDict().Clear();
    CloseColBarList();
}

// Why the stored results of the project just opened are not shown. Said as
// the project opens, before the commands (a calculation among them, maybe):
// what happened, and that a calculation brings current results, not an
// order to calculate.
static CString StaleResultsLine() {
    int cause = kRuvStaleEdited;
    ruvGetModuleDataStateCause(&cause);
    switch (cause) {
    case kRuvStaleUnfinished:
        return L"上次计算未完成，计算结果文件和计算书可能不全或新旧混杂，已有的砌体计算结果已过期，不作为当前结果显示，计算完成后更新。";
    case kRuvStaleUnreadable:
        return L"计算状态文件host-state.json已损坏或无法读取，无法确认已有的砌体计算结果是否为当前结果，不作为当前结果显示，计算完成后更新（该文件随之重新写出）。";
    case kRuvStaleUnknown:
        return L"计算状态文件未记录上次计算所用的用户设置（qtUserSet.dat），已有的砌体计算结果可能已过期，不作为当前结果显示，计算完成后更新。";
    default:
        break;
    }
    int edits = 0;
    ruvGetModuleDataStateEdits(&edits);
    CString what;
    const std::pair<int, const wchar_t*> parts[] = {
        {kRuvEditedModel, L"模型"}, {kRuvEditedParameters, L"设计参数"}, {kRuvEditedSettings, L"用户设置（qtUserSet.dat）"}};
    for (const auto& [bit, name] : parts) {
        if (edits & bit)
            what += (what.IsEmpty() ? L"" : L"和") + CString(name);
    }
    if (what.IsEmpty())
        what = L"模型、设计参数或用户设置";
    return what + L"在上次计算后已修改，已有的砌体计算结果已过期，不作为当前结果显示，计算完成后更新。";
}

// The model after the host project was opened: the stored results when the
// host model is unchanged since they were calculated; otherwise a cleared
// model, so that the next command converts the host model anew and nothing
// of another project's or an outdated model is edited or saved.
void LoadProjectState() {
    qtGlobalData* model = Model();
    if (!model)
        return;
    qtProject& project = model->GetProject();
    if (project.IsProjChanged()) {
        model->ResetProjPathName();
        model->ClearData();
        model->SetAllCalced(0);
    }
    // What follows is read from the files or cleared: nothing of it is to be
    // saved until the user edits it.
    model->SetModelChanged(0);
    model->SetProjectInfo(1);
    if (qtProject::IsRUVModelChanged()) {
        // Results stored for an older model or older design parameters are
        // not shown: the user is told why they are gone.
        CFileFind find;
        if (find.FindFile(project.GetProResultFileName()))
            PrintLine(StaleResultsLine());
        // The pads the user gave local-compression points wait for the next
        // calculation, which puts them back by their joints.
        model->ClearDataKeepingPads();
        qtGlobalData::WaitForClearedStoreys();
        model->SetAllCalced(0);
        project.GetMatGradesFromPre(0, 0, 1);
        return;
    }
    if (!model->ReadResultFromFile(CString())) {
        // The reader has said why; a model left from before is not this
        // project's stored state.
        model->ClearData();
        model->SetAllCalced(0);
        if (qtProject::IsMdlParaQTDKStruct())
            project.GetMatGradesFromPre(0, 1, 1);
        return;
    }
    model->ReadJGDataAll();
    model->SetCalced(0, 1);
    qtGlobalData::AddInputMoniter();
    project.GetMatGradesFromPre(1, 0, 1);
}

// ---------------------------------------------------------------- the entry object
qtPluginEntry::~qtPluginEntry() = default;

ruvULong qtPluginEntry::EntryPoint(ruvULong code, void* data) { return PluginBase::EntryPoint(code, data); }

ruvULong qtPluginEntry::OnLoad(std::uint64_t host1, std::uint64_t host2) { return PluginBase::OnLoad(host1, host2); }

ruvULong qtPluginEntry::OnUnload() { return PluginBase::OnUnload(); }

ruvULong qtPluginEntry::OnInit() {
    QRegRibbonLabelSave(IDQT_MASONRY.GetString(), L"_Save", L"_Save");
    return PluginBase::OnInit();
}

ruvULong qtPluginEntry::OnTerm() { return PluginBase::OnTerm(); }

const wchar_t* qtPluginEntry::GetTitle() { return kModuleTitle.GetString(); }

const wchar_t* qtPluginEntry::GetGroupName() { return kMasonryGroupName; }

PluginBase* qtPluginEntry::GetEntryObject() { return this; }

ruvULong qtPluginEntry::GetVersion() { return kVersion; }

int qtPluginEntry::RegisterCommands() { return RegisterModuleCommands(); }

int qtPluginEntry::UnregisterCommands() { return CommandFunc::RemoveCmdGroup(GetGroupName()); }

namespace {

bool IsModuleTab(const wchar_t* id) {
    return SameTab(id, IDQT_MASONRY) || SameTab(id, IDDSN_DSP_QT) || SameTab(id, IDDSN_DSP_QTCON);
}

bool IsFrameDrawing(int type) { return (type >= 21 && type <= 24) || type == 31 || type == 32; }

}  // namespace

int qtPluginEntry::CanSwitchRibbonTab(const wchar_t* oldTab, const wchar_t* newTab) {
    if (oldTab && newTab && IsModuleTab(newTab))
        RefreshRibbonState();
    return 0;
}

int qtPluginEntry::OnRibbonTabLeaving(const wchar_t* oldTab, const wchar_t* newTab) {
    if (!newTab)
        return 0;
    qtGlobalData* model = Model();
    if (model) {
        if (SameTab(newTab, IDDSN_DSP_QT))
            model->SetCalc3DParaByFlag(1);
        else if (SameTab(newTab, IDDSN_DSP_QTCON))
            model->SetCalc3DParaByFlag(2);
        else if (SameTab(newTab, IDQT_MASONRY) || SameTab(oldTab, IDDSN_DSP_QT) || SameTab(oldTab, IDDSN_DSP_QTCON))
            model->SetCalc3DParaByFlag(0);
    }
    if (IsModuleTab(newTab))
        RefreshRibbonState();
    // Leaving the tab is never refused; a save on leaving that failed is
    // answered with 1, so that the host can tell the user.
    int result = 0;
    if (SameTab(oldTab, IDQT_MASONRY) && !SameTab(newTab, IDQT_MASONRY)) {
        result = SaveResultsOnLeave() ? 0 : 1;
        ShowLayerButtons(1);
        CloseModuleWindows();
        GraphicFunc::ClearCurrentMdl();
        gCalcedInSession = 0;
    }
    return result;
}

int qtPluginEntry::OnRibbonTabEntered(const wchar_t* oldTab, const wchar_t* newTab) {
    if (!oldTab || !newTab || !SameTab(newTab, IDQT_MASONRY))
        return 0;
    // Entering the tab from itself: the module stays as it is (still active,
    // with its project and results).
    if (SameTab(oldTab, IDQT_MASONRY))
        return 0;
    RefreshRibbonState();
    SetupModuleToolbars();
    ShowLayerButtons(0);
    ShowTestMenu(0);
    gModuleActive = 1;
    if (qtGlobalData* model = Model())
        model->SetAllCalced(0);
    OpenProjectOnEnter();
    GraphicFunc::SetQ3dRendMode(1);
    gCalcedInSession = 0;
    return 0;
}

void qtPluginEntry::OpenProjectOnEnter() {
    // Opening reads and shows; it writes no file and changes no setting of
    // the user's: the questions that would change one are asked where a
    // calculation starts (CheckPara), where a script can answer them.
    qtProject::OpeningScope opening;
    if (qtGlobalData* model = Model())
        model->GetProject().StartSession();
    goxProjectInfo::ClearData();
    CommandFunc::FloorComboResetContent();
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0)
        return;
    for (int i = 1; i <= goxProjectInfo::NumFloor(); ++i) {
        CString item;
        item.Format(L"第%d层", i);
        CommandFunc::FloorComboAddString(item.GetString());
    }
    LoadProjectState();
    UpdateResultTabs();
    CommandFunc::FloorComboSetCurSel(0);
    qtGlobalData* model = Model();
    if (!model)
        return;
    model->SetDrawFlag(0);
    OnFloorComboChanged(0);
    qtProject& project = model->GetProject();
    project.CheckFrameStoreys();
    project.InitATowState();
}

int qtPluginEntry::OnFloorComboChanged(int index) {
    if (gModuleActive != 1)
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int type = model->GetDrawFlag();
    if (qtGlobalData::IsFrame() && IsFrameDrawing(type)) {
        const int f = model->GetFrameNum();
        if (f == index + 1)
            return 0;
        CString line;
        line.Format(L"当前正绘制底框%s,不能切换楼层", type <= 24 ? L"倾覆力矩图" : L"墙梁荷载图");
        PrintLine(line.GetString());
        CommandFunc::FloorComboSetCurSel(f - 1);
        return 0;
    }
    SelectFloor(index);
    return 0;
}

int qtPluginEntry::OnExitModule(const wchar_t* tab) {
    if (!SameTab(tab, IDQT_MASONRY))
        return 0;
    const int result = SaveResultsOnLeave() ? 0 : 1;
    gModuleActive = 0;
    gMenuManager.CloseAll();
    qtGlobalData::RemoveInputMoniter();
    GraphicFunc::GetOverrideXDataDict().Clear();
    CloseColBarList();
    ShowLayerButtons(1);
    return result;
}
