// The module's window manager, the floating display bar with its dialog, the
// message window of the calculation warnings and the calculation options.
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvsmw.h>

#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "TolvekTextResult.h"
#include "qtMenuManager.h"
#include "qtPluginEntry.h"

// ---------------------------------------------------------------- templates
namespace {

using tolvekdlg::Item;
using tolvekdlg::kShown;


// Like the other three builders, this one only fills a template value. Nothing reaches the
// framework until RegisterTolvekDialogTemplates registers it, and the dialog class finds it by the
// id set here. WS_GROUP on the first check box and again on OK splits the controls into two
// groups.
AfxDialogTemplate CalcOptionsTemplate() {
    AfxDialogTemplate t;
    t.id = IDD_CALC_OPTIONS;
    t.caption = L"砌体结构计算选项";
    t.size = CSize(260, 150);
    using K = AfxControlKind;
    t.items.push_back(Item(CDlgCalcPara::IDC_MASONRY, K::CheckBox, L"砌体计算", kShown | WS_GROUP, {20, 15, 200, 35}));
    t.items.push_back(Item(CDlgCalcPara::IDC_FRAME, K::CheckBox, L"底框计算及设计", kShown, {20, 40, 200, 60}));
    t.items.push_back(
        Item(CDlgCalcPara::IDC_CONCRETE, K::CheckBox, L"混凝土构件计算及设计", kShown, {20, 65, 200, 85}));
    // The style is 0, so the note is created without WS_VISIBLE and stays hidden until some code
    // shows it.
    t.items.push_back(Item(CDlgCalcPara::IDC_NOTE, K::Static, L"提示：\r未完成砌体计算时不能单独选择砼构件计算或底框计算。",
                           0, {20, 90, 240, 110}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {60, 115, 120, 140}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {140, 115, 200, 140}));
    return t;
}

// The caption of a drawing type's radio button; empty for an unnamed one.
const wchar_t* DrawTypeCaption(int type) {
    // Types 10 and 12 to 16 have captions although IsVisibleDrawType keeps their buttons hidden.
    // The numbers between the named ranges, such as 11 or 17 to 20, fall to the empty default.
    switch (type) {
    case 1: return L"构件编号";
    case 2: return L"荷载图";
    case 3: return L"抗震结果";
    case 4: return L"墙剪力图";
    case 5: return L"受压结果";
    case 6: return L"墙轴力图";
    case 7: return L"高厚比";
    case 8: return L"局部承压";
    case 9: return L"二级鉴定";
    case 10: return L"10加固做法";
    case 12: return L"12承重墙绘图";
    case 13: return L"13纵横墙绘图";
    case 14: return L"14柱钢筋";
    case 15: return L"15新增墙";
    case 16: return L"16砌体材料强度";
    case 21: return L"地震 X向";
    case 22: return L"地震 Y向";
    case 23: return L"风 X向";
    case 24: return L"风 Y向";
    case 31: return L"墙梁荷载";
    case 32: return L"节点荷载";
    default: return L"";
    }
}

// A hidden type still gets its radio button in ShowParaTemplate. DDX_Radio counts the buttons of
// the group in window order, visible or not, so leaving one out would shift the index of every
// later type and break the rule that the index is the type minus 1.
bool IsVisibleDrawType(int type) {
    return (type >= 1 && type <= 9) || (type >= 21 && type <= 24) || type == 31 || type == 32;
}

AfxDialogTemplate ShowParaTemplate() {
    using K = AfxControlKind;
    using D = CDlgShowPara;
    AfxDialogTemplate t;
    t.id = IDD_SHOW_PARA;
    t.size = CSize(240, 520);
    t.items.push_back(Item(0, K::GroupBox, L"底框层倾覆力矩", WS_VISIBLE, {5, 180, 235, 230}));
    t.items.push_back(Item(0, K::GroupBox, L"墙梁荷载", WS_VISIBLE, {5, 235, 235, 285}));
    for (int type = 1; type <= D::kDrawTypeCount; ++type) {
        DWORD style = IsVisibleDrawType(type) ? kShown : WS_TABSTOP;
        // Only the first button opens a group, so all drawing types form one radio group, which
        // ends at the next WS_GROUP control, the font button. A WS_GROUP on a later type would cut
        // off the types behind it from DDX_Radio.
        if (type == 1)
            style |= WS_GROUP;
        // The buttons fill columns of twelve, 18 apart downwards and 75 apart sideways. Type 13
        // gives row 10 + 18 * 0 = 10 and column 10 + 75 * 1 = 85; type 31 gives row 10 + 18 * 6 =
        // 118 and column 10 + 75 * 2 = 160.
        const LONG row = 10 + 18 * ((type - 1) % 12);
        const LONG col = 10 + 75 * ((type - 1) / 12);
        t.items.push_back(Item(D::DrawTypeButton(type), K::RadioButton, DrawTypeCaption(type), style,
                               {col, row, col + 70, row + 16}));
    }
    // WS_GROUP here also closes the radio group of the drawing types, so this button has to follow
    // the last of them.
    t.items.push_back(Item(D::IDC_FONT_UP, K::PushButton, L"增大", kShown | WS_GROUP, {10, 300, 60, 320}));
    t.items.push_back(Item(D::IDC_FONT_DOWN, K::PushButton, L"减小", kShown, {65, 300, 115, 320}));
    t.items.push_back(Item(D::IDC_AMP_LABEL, K::Static, L"最大幅值", WS_VISIBLE, {10, 325, 70, 345}));
    t.items.push_back(Item(D::IDC_AMP_UP, K::PushButton, L"增大", kShown, {75, 325, 125, 345}));
    t.items.push_back(Item(D::IDC_AMP_DOWN, K::PushButton, L"减小", kShown, {130, 325, 180, 345}));
    t.items.push_back(Item(0, K::GroupBox, L"查看构件结果信息", WS_VISIBLE, {5, 350, 235, 395}));
    // This second radio group holds two buttons, and its index feeds m_nWallKind: 0 for the first,
    // 1 for the second. WallLevel depends on that order.
    t.items.push_back(Item(D::IDC_BIG_WALL, K::RadioButton, L"大片墙", kShown | WS_GROUP, {10, 365, 80, 385}));
    t.items.push_back(Item(D::IDC_SMALL_WALL, K::RadioButton, L"小片墙", kShown, {85, 365, 155, 385}));
    t.items.push_back(Item(D::IDC_MEMBER_INFO, K::PushButton, L"构件信息", kShown | WS_GROUP, {160, 365, 230, 385}));
    t.items.push_back(Item(0, K::GroupBox, L"加固数据显示内容", WS_VISIBLE, {5, 400, 235, 490}));
    t.items.push_back(Item(D::IDC_SHOW_LAYERS, K::CheckBox, L"面层显示", kShown | WS_GROUP, {10, 410, 110, 425}));
    t.items.push_back(Item(D::IDC_SHOW_DATA, K::CheckBox, L"数据显示", kShown, {115, 410, 215, 425}));
    t.items.push_back(Item(D::IDC_LAYER_PARA, K::CheckBox, L"显示面层/板墙参数", kShown, {10, 428, 230, 443}));
    t.items.push_back(Item(D::IDC_BAR_PARA, K::CheckBox, L"显示钢筋参数", kShown, {10, 446, 110, 461}));
    t.items.push_back(Item(D::IDC_WALL_NO, K::CheckBox, L"显示墙编号", kShown, {115, 446, 215, 461}));
    t.items.push_back(Item(D::IDC_JD2, K::CheckBox, L"显示第二级鉴定结果", kShown, {10, 464, 110, 479}));
    t.items.push_back(Item(D::IDC_SEIS, K::CheckBox, L"显示抗震计算结果", kShown, {115, 464, 230, 479}));
    // This box lacks WS_VISIBLE, yet it still carries a value: SyncWithDrawingType writes the
    // model's setting into it, and the next UpdateData(TRUE) reads the same setting back. Without
    // the control the setting could not make that round trip.
    t.items.push_back(Item(D::IDC_JG_NAME, K::CheckBox, L"显示加固名称", WS_TABSTOP, {10, 482, 110, 497}));
    t.items.push_back(Item(D::IDC_APPLY, K::PushButton, L"应用", kShown | WS_GROUP, {40, 495, 110, 515}));
    t.items.push_back(Item(D::IDC_CLOSE, K::PushButton, L"关闭", kShown, {130, 495, 200, 515}));
    return t;
}

AfxDialogTemplate MsgShowTemplate() {
    using K = AfxControlKind;
    AfxDialogTemplate t;
    t.id = IDD_MSG_SHOW;
    t.caption = L"提示";
    t.size = CSize(420, 300);
    t.items.push_back(Item(CDlgMsgShow::IDC_TEXT, K::Edit, L"", kShown | ES_MULTILINE | ES_READONLY, {5, 5, 415, 260}));
    t.items.push_back(Item(CDlgMsgShow::IDC_CLOSE, K::PushButton, L"关闭", kShown, {170, 268, 250, 292}));
    return t;
}

AfxDialogTemplate DWYOutputTemplate() {
    using K = AfxControlKind;
    using D = CDlgDWYOutput;
    AfxDialogTemplate t;
    t.id = IDD_DWY_OUTPUT;
    t.caption = L"图形文件批量输出（扩展名为dwy）";
    t.size = CSize(330, 250);
    t.items.push_back(Item(0, K::GroupBox, L"抗震计算", WS_VISIBLE, {5, 5, 160, 65}));
    t.items.push_back(Item(D::IDC_SEIS, K::CheckBox, L"抗震验算结果图(ZH*)", kShown | WS_GROUP, {12, 20, 155, 38}));
    t.items.push_back(Item(D::IDC_SHEAR, K::CheckBox, L"墙剪力图(ZV*)", kShown, {12, 42, 155, 60}));
    t.items.push_back(Item(0, K::GroupBox, L"构造验算", WS_VISIBLE, {170, 5, 325, 65}));
    t.items.push_back(Item(D::IDC_GHB, K::CheckBox, L"高厚比验算结果图(ZG*)", kShown, {177, 20, 320, 38}));
    t.items.push_back(Item(D::IDC_LOC_PRESS, K::CheckBox, L"局压验算结果图(ZJY*)", kShown, {177, 42, 320, 60}));
    t.items.push_back(Item(0, K::GroupBox, L"受压计算", WS_VISIBLE, {5, 70, 160, 130}));
    t.items.push_back(Item(D::IDC_COMPRESS, K::CheckBox, L"受压验算结果图(ZC*)", kShown, {12, 85, 155, 103}));
    t.items.push_back(Item(D::IDC_FORCE_N, K::CheckBox, L"墙轴力图(ZN*)", kShown, {12, 107, 155, 125}));
    // This group box has an id of its own where the others in this template take 0, so code can
    // reach it through GetDlgItem.
    t.items.push_back(Item(D::IDC_FRAME_GROUP, K::GroupBox, L"底框荷载", WS_VISIBLE, {170, 70, 325, 130}));
    t.items.push_back(Item(D::IDC_OVERTURN, K::CheckBox, L"倾覆力矩分配图(ZLJ*)", kShown, {177, 85, 320, 103}));
    t.items.push_back(Item(D::IDC_WALL_BEAM, K::CheckBox, L"墙梁荷载图(ZQL1、ZQL2)", kShown, {177, 107, 320, 125}));
    t.items.push_back(Item(0, K::GroupBox, L"其它", WS_VISIBLE, {5, 135, 325, 215}));
    t.items.push_back(Item(D::IDC_WALL_NO, K::CheckBox, L"墙编号图(ZNo*)", kShown, {12, 150, 155, 168}));
    t.items.push_back(Item(D::IDC_LOAD, K::CheckBox, L"墙荷载图(ZL*)", kShown, {177, 150, 320, 168}));
    t.items.push_back(Item(D::IDC_DWG, K::CheckBox, L"同时生成dwg", kShown, {12, 172, 100, 190}));
    t.items.push_back(Item(D::IDC_DWG_SETTINGS, K::PushButton, L"DWG设置", kShown, {105, 172, 160, 190}));
    t.items.push_back(Item(D::IDC_PDF, K::CheckBox, L"同时生成PDF", kShown, {177, 172, 265, 190}));
    t.items.push_back(Item(D::IDC_PDF_SETTINGS, K::PushButton, L"PDF设置", kShown, {270, 172, 320, 190}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {90, 222, 150, 244}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {180, 222, 240, 244}));
    return t;
}

}  // namespace

void RegisterTolvekDialogTemplates() {
    // The early return needs all four templates to be present. If even one is missing, all four
    // are built and registered again. The show methods call this before each creation, so repeated
    // calls must stay cheap.
    if (AfxFindDialogTemplate(IDD_CALC_OPTIONS) && AfxFindDialogTemplate(IDD_SHOW_PARA) &&
        AfxFindDialogTemplate(IDD_MSG_SHOW) && AfxFindDialogTemplate(IDD_DWY_OUTPUT))
        return;
    AfxRegisterDialogTemplate(CalcOptionsTemplate());
    AfxRegisterDialogTemplate(ShowParaTemplate());
    AfxRegisterDialogTemplate(MsgShowTemplate());
    AfxRegisterDialogTemplate(DWYOutputTemplate());
}

// ---------------------------------------------------------------- calculation options
CDlgCalcPara::CDlgCalcPara(CWnd* parent) : CDialog(IDD_CALC_OPTIONS, parent) {}

void CDlgCalcPara::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CONCRETE, m_nConcrete);
    DDX_Check(pDX, IDC_FRAME, m_nFrame);
    DDX_Check(pDX, IDC_MASONRY, m_nMasonry);
}

// If the data exchange fails, the dialog stays open. Otherwise the members hold the choice, with
// the masonry calculation forced on while there is no model or no finished calculation: with only
// the frame box ticked on an uncalculated model, the caller gets m_nFrame 1 and m_nMasonry 1.
void CDlgCalcPara::OnOK() {
    if (!UpdateData(TRUE))
        return;
    qtGlobalData* model = Model();
    if (!model || !model->IsQTCalced())
        m_nMasonry = 1;
    // EndDialog is called directly instead of CDialog::OnOK, which would run UpdateData(TRUE)
    // again and overwrite the forced m_nMasonry with the state of the unticked box.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- display dialog
BEGIN_MESSAGE_MAP(CDlgShowPara, CDialog)
ON_BN_CLICKED(CDlgShowPara::IDC_APPLY, &CDlgShowPara::OnApply)
ON_BN_CLICKED(CDlgShowPara::IDC_SHOW_LAYERS, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_LAYER_PARA, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_BAR_PARA, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_JD2, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_SEIS, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_WALL_NO, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_JG_NAME, &CDlgShowPara::OnStrengtheningOption)
ON_BN_CLICKED(CDlgShowPara::IDC_SHOW_DATA, &CDlgShowPara::OnShowData)
ON_BN_CLICKED(CDlgShowPara::IDC_FONT_UP, &CDlgShowPara::OnFontUp)
ON_BN_CLICKED(CDlgShowPara::IDC_FONT_DOWN, &CDlgShowPara::OnFontDown)
ON_BN_CLICKED(CDlgShowPara::IDC_AMP_UP, &CDlgShowPara::OnAmplitudeUp)
ON_BN_CLICKED(CDlgShowPara::IDC_AMP_DOWN, &CDlgShowPara::OnAmplitudeDown)
ON_BN_CLICKED(CDlgShowPara::IDC_BIG_WALL, &CDlgShowPara::OnWallKind)
ON_BN_CLICKED(CDlgShowPara::IDC_SMALL_WALL, &CDlgShowPara::OnWallKind)
ON_BN_CLICKED(CDlgShowPara::IDC_MEMBER_INFO, &CDlgShowPara::OnMemberInfo)
ON_BN_CLICKED(CDlgShowPara::IDC_CLOSE, &CDlgShowPara::OnCloseBar)
END_MESSAGE_MAP()

UINT CDlgShowPara::DrawTypeButton(int type) {
    // Types 1 to 9 from 4070; from type 10 on the ids run from 4080.
    if (type >= 1 && type <= 9)
        return static_cast<UINT>(IDC_DRAW_FIRST + type - 1);
    // Type 10 gives 4080, type 21 gives 4091 and type 32 gives 4102. Id 4079 belongs to no type;
    // the gap does not disturb DDX_Radio, which goes by window order and not by id.
    return static_cast<UINT>(4080 + type - 10);
}

// The parent is null here because the real one is passed to Create later. The bar pointer is kept
// only so that OnCloseBar can close it; qtMenuManager owns the bar and deletes it.
CDlgShowPara::CDlgShowPara(QControlBar* bar) : CDialog(IDD_SHOW_PARA, nullptr), m_pBar(bar) {}

void CDlgShowPara::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The index counts from 0, so the member holds the drawing type minus 1. SyncWithDrawingType
    // and ApplyDrawingType convert in opposite directions.
    DDX_Radio(pDX, IDC_DRAW_FIRST, m_nDrawRadio);
    DDX_Radio(pDX, IDC_BIG_WALL, m_nWallKind);
    DDX_Check(pDX, IDC_SHOW_LAYERS, m_bShowLayers);
    DDX_Check(pDX, IDC_SHOW_DATA, m_bShowData);
    DDX_Check(pDX, IDC_LAYER_PARA, m_bLayerPara);
    DDX_Check(pDX, IDC_BAR_PARA, m_bBarPara);
    DDX_Check(pDX, IDC_WALL_NO, m_bWallNo);
    DDX_Check(pDX, IDC_JD2, m_bJD2);
    DDX_Check(pDX, IDC_SEIS, m_bSeis);
    DDX_Check(pDX, IDC_JG_NAME, m_bJGName);
}

namespace {

// An id without a control is passed over, so callers need not check that the control exists.
void EnableItem(CWnd& dialog, UINT id, int enable) {
    if (CWnd* item = dialog.GetDlgItem(static_cast<int>(id)))
        item->EnableWindow(enable ? TRUE : FALSE);
}

// The model kind of the appraisal: positive for a strengthening model.
bool IsStrengtheningModel() {
    const qtGlobalData* model = Model();
    return model && model->GetJDJGModelType() > 0;
}

}  // namespace

// The controls depend on different conditions: the layer and data boxes need a strengthening
// model, the button of type 9 needs a project for which IsJDJG holds, and the detail boxes need
// both a strengthening model and m_bShowData. The member is read, not the check box, so UpdateData
// must run before this.
void CDlgShowPara::EnableStrengtheningControls() {
    const qtProject* project = ModelProject();
    const int strengthening = IsStrengtheningModel() ? 1 : 0;
    EnableItem(*this, IDC_SHOW_LAYERS, strengthening);
    EnableItem(*this, IDC_SHOW_DATA, strengthening);
    EnableItem(*this, DrawTypeButton(9), project && project->IsJDJG() ? 1 : 0);
    const int details = strengthening && m_bShowData ? 1 : 0;
    for (UINT id : {IDC_LAYER_PARA, IDC_BAR_PARA, IDC_JD2, IDC_SEIS, IDC_WALL_NO, IDC_JG_NAME})
        EnableItem(*this, id, details);
}

// Brings the dialog into line with the model: members first, then the controls from the members.
// It returns the model's calculated flag, or 0 without a model, and may be called before the
// window exists.
int CDlgShowPara::SyncWithDrawingType() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    if (IsStrengtheningModel()) {
        m_bShowLayers = model->GetShowJDType();
        // The six values are passed in the same order as to SetShowJDDetail in
        // OnStrengtheningOption, which differs from the order of the boxes on the dialog. Change
        // both calls together. m_bShowData is not held in the model, so here it keeps its last
        // value.
        model->GetShowJDDetail(m_bLayerPara, m_bBarPara, m_bJGName, m_bWallNo, m_bJD2, m_bSeis);
    } else {
        m_bShowLayers = m_bShowData = 0;
        m_bLayerPara = m_bBarPara = m_bJGName = m_bWallNo = m_bJD2 = m_bSeis = 0;
    }
    // Types 41 and 42 have no buttons of their own and select those of 31 and 32. The mapping is
    // therefore not reversible: flag 42 gives index 31, and ApplyDrawingType turns that into type
    // 32. A flag without a match, such as 16, selects the first button.
    const int t = model->GetDrawFlag();
    if ((t >= 1 && t <= 9) || (t >= 21 && t <= 24))
        m_nDrawRadio = t - 1;
    else if (t == 31 || t == 41)
        m_nDrawRadio = 30;
    else if (t == 32 || t == 42)
        m_nDrawRadio = 31;
    else
        m_nDrawRadio = 0;
    // Without a window there are no controls to fill or enable; the members are already set, and
    // UpdateData would need the window.
    if (!GetSafeHwnd())
        return model->IsQTCalced();
    const int amplitude = t == 31 || t == 32 || t == 41 || t == 42 ? 1 : 0;
    EnableItem(*this, IDC_AMP_UP, amplitude);
    EnableItem(*this, IDC_AMP_DOWN, amplitude);
    EnableItem(*this, IDC_AMP_LABEL, amplitude);
    UpdateData(FALSE);
    const int calced = model->IsQTCalced();
    EnableItem(*this, IDC_APPLY, calced);
    // The earthquake, wind and load drawings need both a finished calculation and a frame model,
    // so their six buttons stay grey otherwise.
    const int frame = calced && qtGlobalData::IsFrame() ? 1 : 0;
    for (int type : {21, 22, 23, 24, 31, 32})
        EnableItem(*this, DrawTypeButton(type), frame);
    EnableStrengtheningControls();
    return calced;
}

// Works from m_nDrawRadio alone, so the caller must have read the controls first. The flag is set
// before drawing, and the type then decides between ShowFrameDrawing and the ordinary plan.
void CDlgShowPara::ApplyDrawingType() {
    qtGlobalData* model = Model();
    if (!model)
        return;
    const int t = m_nDrawRadio + 1;
    model->SetDrawFlag(t);
    if ((t >= 21 && t <= 24) || t == 31 || t == 32 || t == 41 || t == 42)
        ShowFrameDrawing();
    else
        DrawPlan(1);
}

void CDlgShowPara::OnApply() {
    UpdateData(TRUE);
    // A nonzero answer means that the results are not ready. The handler then leaves before the
    // model's drawing type is touched.
    if (CheckResultsReady())
        return;
    ApplyDrawingType();
}

// Shared by all the strengthening check boxes. The settings go to the model only for a
// strengthening model in a project for which IsJDJG holds; the redraw below happens in either
// case.
void CDlgShowPara::OnStrengtheningOption() {
    UpdateData(TRUE);
    if (CheckResultsReady())
        return;
    qtGlobalData* model = Model();
    const qtProject* project = ModelProject();
    if (model && project && project->IsJDJG() && IsStrengtheningModel()) {
        model->SetShowJDType(m_bShowLayers);
        // With the data display off, the details stored in the model are left as they are.
        if (m_bShowData)
            model->SetShowJDDetail(m_bLayerPara, m_bBarPara, m_bJGName, m_bWallNo, m_bJD2, m_bSeis);
    }
    // UpdateData has read the radio group too, so a drawing type that was selected but not yet
    // applied takes effect with this click.
    ApplyDrawingType();
}

void CDlgShowPara::OnShowData() {
    UpdateData(TRUE);
    // The detail boxes are switched before the option handler runs, because that handler returns
    // early when there are no results, and the boxes would then not follow the data box.
    EnableStrengtheningControls();
    OnStrengtheningOption();
}

// The controls are not read here, so a drawing type selected but not yet applied stays pending and
// the current flag is kept for the redraw. The other three size buttons work the same way.
void CDlgShowPara::OnFontUp() {
    if (qtGlobalData* model = Model())
        model->FontSizeUp();
    DrawPlan(0);
}

void CDlgShowPara::OnFontDown() {
    if (qtGlobalData* model = Model())
        model->FontSizeDown();
    DrawPlan(0);
}

// SyncWithDrawingType enables the two amplitude buttons only for the drawing types 31, 32, 41 and
// 42.
void CDlgShowPara::OnAmplitudeUp() {
    if (qtGlobalData* model = Model())
        model->LoadLineRatioUp();
    DrawPlan(0);
}

void CDlgShowPara::OnAmplitudeDown() {
    if (qtGlobalData* model = Model())
        model->LoadLineRatioDown();
    DrawPlan(0);
}

// Index 0 gives 4; anything else gives 8, including the -1 that DDX_Radio stores when no button is
// checked.
int CDlgShowPara::WallLevel() const { return m_nWallKind == 0 ? 4 : 8; }

void CDlgShowPara::OnWallKind() {
    // WallLevel reads the member, so the clicked button has to be read first or the previous wall
    // kind would be used.
    UpdateData(TRUE);
    qtGlobalData::ResetMemberSelType(WallLevel());
}

void CDlgShowPara::OnMemberInfo() {
    UpdateData(TRUE);
    // The member picks may switch the selection method by Tab while they
    // run; the host's own setting is put back afterwards.
    const int tabSwitch = CommandFunc::IsEnableChangeSelectMethodbyTab();
    CommandFunc::EnableChangeSelectMethodbyTab(1);
    qtGlobalData::OutputMemberInfo(WallLevel());
    CommandFunc::EnableChangeSelectMethodbyTab(tabSwitch);
}

// Nothing is deleted here. The manager's pointer to the bar stays set, so the next ShowDisplayBar
// takes its short path and shows the same bar again.
void CDlgShowPara::OnCloseBar() {
    if (m_pBar)
        QCloseWindow(m_pBar);
}

// ---------------------------------------------------------------- message window
CDlgMsgShow::CDlgMsgShow(CWnd* parent) : CDialog(IDD_MSG_SHOW, parent) {}

void CDlgMsgShow::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

// The window is modeless, and EndDialog would only hide it. Destroying it clears the handle while
// the C++ object lives on, which is how ShowMessageWindow recognises that it must build a new one.
void CDlgMsgShow::OnCancel() { DestroyWindow(); }

// ---------------------------------------------------------------- window manager
qtMenuManager::~qtMenuManager() {
    // CloseAll does most of the work and nulls the pointers it frees, so the deletes below do
    // nothing for those. The display dialog and the column bar list are not covered by it and are
    // released here.
    CloseAll();
    delete m_pFileList;
    m_pFileList = nullptr;
    if (m_pDisplayBar) {
        QCloseWindow(m_pDisplayBar);
        delete m_pDisplayBar;
        m_pDisplayBar = nullptr;
    }
    delete m_pShowPara;
    m_pShowPara = nullptr;
    delete m_pMsgShow;
    m_pMsgShow = nullptr;
    CloseColBarList();
}

void qtMenuManager::ShowDisplayBar() {
    qtGlobalData* model = Model();
    if (!model || model->GetCADFlag() != 1)
        return;
    // The bar is built once and reused while the pointer is set. The model's drawing type may have
    // changed since, so the dialog is synchronised again.
    if (m_pDisplayBar) {
        QShowControlBar(m_pDisplayBar);
        if (m_pShowPara)
            m_pShowPara->SyncWithDrawingType();
        return;
    }
    MasonryLocalResource resource;
    RegisterTolvekDialogTemplates();
    m_pDisplayBar = new QControlBar();
    m_pDisplayBar->Create(L"", QGetMainCWnd());
    m_pDisplayBar->SetIntProperty(6);
    m_pDisplayBar->SetZonalStamp(4);
    // CloseAll deletes the bar but leaves its dialog object, which may therefore still exist here.
    // It is freed before the new dialog is tied to the new bar.
    delete m_pShowPara;
    m_pShowPara = new CDlgShowPara(m_pDisplayBar);
    // The bar must already have its window, since it is the parent here, and the dialog must be
    // created before SetChildDialog receives it.
    m_pShowPara->Create(IDD_SHOW_PARA, m_pDisplayBar);
    m_pDisplayBar->SetChildDialog(m_pShowPara, 0);
    QFloatingUnmanagedWnd(m_pDisplayBar, 0);
    QAdjustFloatWnd(m_pDisplayBar, 1);
    if (CWnd* frame = m_pDisplayBar->GetParentFrame()) {
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
    }
}

// An open window is left untouched, with its text and position. If the user has closed it, the
// object remains without a handle and is replaced.
void qtMenuManager::ShowMessageWindow() {
    if (m_pMsgShow && m_pMsgShow->GetSafeHwnd())
        return;
    delete m_pMsgShow;
    MasonryLocalResource resource;
    RegisterTolvekDialogTemplates();
    m_pMsgShow = new CDlgMsgShow(QGetMainCWnd());
    m_pMsgShow->Create(IDD_MSG_SHOW, QGetMainCWnd());
    m_pMsgShow->SetWindowPos(nullptr, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pMsgShow->ShowWindow(SW_SHOW);
}

void qtMenuManager::SetMessageText(const CString& text) {
    ShowMessageWindow();
    // Creation may have failed, and UpdateData needs a real window.
    if (!m_pMsgShow || !m_pMsgShow->GetSafeHwnd())
        return;
    m_pMsgShow->m_strText = text;
    // Without SWP_NOZORDER the null argument means HWND_TOP, so the window comes to the front
    // without being moved or resized.
    m_pMsgShow->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    m_pMsgShow->UpdateData(FALSE);
    m_pMsgShow->Invalidate();
    // Paints at once instead of waiting for the message loop, so the text appears even if the
    // caller goes on working.
    m_pMsgShow->UpdateWindow();
}

void qtMenuManager::CloseAll() {
    // The loop runs over the addresses of the two members so that each can be set to null after
    // its delete. That makes a second call harmless and lets ShowDisplayBar build a new bar.
    for (QControlBar** bar : {&m_pTextResultBar, &m_pDisplayBar}) {
        if (*bar) {
            // The window is closed and destroyed while the bar object is still whole; the delete
            // comes last.
            QCloseWindow(*bar);
            (*bar)->DestroyWindow();
            delete *bar;
            *bar = nullptr;
        }
    }
    // The text window is deleted only after the bars, the text result bar among them, are gone.
    delete m_pTextResultWnd;
    m_pTextResultWnd = nullptr;
    delete m_pMsgShow;
    m_pMsgShow = nullptr;
    delete m_pFileList;
    m_pFileList = nullptr;
}
