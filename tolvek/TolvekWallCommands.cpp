// The beam pad of a local-compression point and the wall attribute
// commands: bearing or self-bearing walls, transverse or longitudinal walls,
// new walls and the masonry grades of single small walls. The picked walls
// keep the attribute in their record; the user settings are rebuilt and
// saved once at the end of a pick loop that changed anything.
#include "TolvekWallDialogs.h"
#include "TolvekDialogs.h"

#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtInputBounds.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtMemberSel.h>
#include <kivelt/qtSmallWall.h>
#include <ruvsmw.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "TolvekModule.h"
#include "qtPluginEntry.h"

namespace {

using tolvekdlg::Item;
using tolvekdlg::kShown;

constexpr int kKindSmallWall = KiveltFun::kPickSmallWall;

void BlockInputTemplate() {
    using K = AfxControlKind;
    using D = CDlgBlockInput;
    AfxDialogTemplate t;
    t.id = IDD_BLOCK_INPUT;
    t.caption = L"梁垫输入";
    t.size = CSize(420, 300);
    t.items.push_back(Item(0, K::GroupBox, L"梁垫类型", WS_VISIBLE, {5, 5, 205, 95}));
    t.items.push_back(Item(D::IDC_NO_PAD, K::RadioButton, L"没有梁垫", kShown | WS_GROUP, {12, 20, 200, 38}));
    t.items.push_back(Item(D::IDC_RIGID_PAD, K::RadioButton, L"混凝土刚性垫块(现浇或预制)", kShown, {12, 42, 200, 60}));
    t.items.push_back(Item(D::IDC_PAD_BEAM, K::RadioButton, L"长度大于πho的垫梁(含圈梁)", kShown, {12, 64, 200, 82}));
    t.items.push_back(Item(0, K::Static, D::kCaptionTb, WS_VISIBLE | WS_GROUP, {12, 105, 120, 123}));
    t.items.push_back(Item(D::IDC_TB, K::Edit, L"", kShown, {125, 105, 200, 123}));
    t.items.push_back(Item(0, K::Static, D::kCaptionBb, WS_VISIBLE, {12, 128, 120, 146}));
    t.items.push_back(Item(D::IDC_BB, K::Edit, L"", kShown, {125, 128, 200, 146}));
    t.items.push_back(Item(0, K::Static, D::kCaptionAb, WS_VISIBLE, {12, 151, 120, 169}));
    t.items.push_back(Item(D::IDC_AB, K::Edit, L"", kShown, {125, 151, 200, 169}));
    const wchar_t* const labels[6] = {L"上部荷载产生的轴力 No(kN)", L"平均压应力 σo (MPa)", L"梁端支承压力 Nl(kN)",
                                      L"梁端有效支承长度 ao(mm)", L"梁宽度 b(mm)", L"梁高度 h(mm)"};
    for (int i = 0; i < 6; ++i) {
        const LONG top = 10 + 23 * i;
        t.items.push_back(Item(0, K::Static, labels[i], WS_VISIBLE, {215, top, 340, top + 18}));
        t.items.push_back(Item(static_cast<UINT>(D::IDC_N0 + i), K::Edit, L"", WS_VISIBLE | ES_READONLY,
                               {345, top, 415, top + 18}));
    }
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {120, 260, 190, 285}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {230, 260, 300, 285}));
    AfxRegisterDialogTemplate(t);
}

void MatSetTemplate() {
    using K = AfxControlKind;
    AfxDialogTemplate t;
    t.id = IDD_MAT_SET;
    t.caption = L"修改砌体材料";
    t.size = CSize(220, 100);
    t.style = WS_VISIBLE;
    t.items.push_back(Item(0, K::Static, L"砂浆强度等级M", WS_VISIBLE, {10, 10, 110, 28}));
    t.items.push_back(Item(CDlgMatSet::IDC_M, K::Edit, L"", kShown | WS_GROUP, {115, 10, 210, 28}));
    t.items.push_back(Item(0, K::Static, L"块体强度等级Mu", WS_VISIBLE, {10, 35, 110, 53}));
    t.items.push_back(Item(CDlgMatSet::IDC_MU, K::Edit, L"", kShown, {115, 35, 210, 53}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {30, 65, 100, 90}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {120, 65, 190, 90}));
    AfxRegisterDialogTemplate(t);
}

double gMortarGrade = 5.0;
double gBlockGrade = 10.0;
CDlgMatSet* gMatSetDialog = nullptr;

// The grade typed into an edit, in the engineers' notation or as a plain
// number: 1 with the grade when it reads and lies within its bound (the
// grade then stored in `grade`), else 0 with the message that says why.
int ReadGrade(CWnd& dialog, UINT id, qtInputBounds::GradeKind kind, double& grade, CString& why) {
    CWnd* edit = dialog.GetDlgItem(static_cast<int>(id));
    if (!edit)
        return 0;
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    double v = 0.0;
    if (!qtInputBounds::ParseGrade(text.GetString(), kind, v)) {
        why = qtInputBounds::UnreadableGradeText(kind, text.GetString());
        return 0;
    }
    const qtInputBound& bound = qtInputBounds::GradeBound(kind);
    if (!bound.Holds(v)) {
        why = qtInputBounds::OutOfRangeText(bound, v) + L"，请重新输入。";
        return 0;
    }
    grade = v;
    return 1;
}

// Puts the drawing type a command saved back on every way out of it, redraws
// and, when asked, closes the material dialog.
class RestoreDrawingType {
public:
    RestoreDrawingType(int saved, bool closeMatDialog) : m_saved(saved), m_close(closeMatDialog) {}
    ~RestoreDrawingType() {
        if (qtGlobalData* model = Model()) {
            model->SetDrawFlag(m_saved);
            model->Draw(1);
        }
        if (m_close)
            CloseMatSetDialog();
    }
    RestoreDrawingType(const RestoreDrawingType&) = delete;
    RestoreDrawingType& operator=(const RestoreDrawingType&) = delete;

private:
    int m_saved;
    bool m_close;
};

// The host's Tab pick setting, switched for the life of the guard.
class TabPickSetting {
public:
    explicit TabPickSetting(int enable) : m_saved(CommandFunc::IsEnableChangeSelectMethodbyTab()) {
        CommandFunc::EnableChangeSelectMethodbyTab(enable);
    }
    ~TabPickSetting() { CommandFunc::EnableChangeSelectMethodbyTab(m_saved); }
    TabPickSetting(const TabPickSetting&) = delete;
    TabPickSetting& operator=(const TabPickSetting&) = delete;

private:
    int m_saved;
};

// 1 when the settings file took the settings; the saver has said why not.
int SaveWallSettings(qtGlobalData& model) {
    model.ResetSWallSetData();
    return model.SaveUserSet2File() ? 1 : 0;
}

// Asks for one of the answers 1..max of an attribute; the host's "no number"
// (-1) takes the preset 1. 0 when the command is to end.
int AskAttribute(int max, const wchar_t* what) {
    int value = 1;
    const int code = PromptIntegerRange(&value, max, what);
    if (code == -1)
        return 1;
    return code == 0 ? value : 0;
}

// Picks small walls until the user cancels the pick, handing each pick's
// walls to `apply` (which answers whether it changed them) and redrawing
// after each; true when any pick changed walls.
template <typename Apply>
bool PickSmallWalls(qtGlobalData& model, Apply apply) {
    bool any = false;
    for (;;) {
        std::vector<qtSmallWall*> walls;
        if (qtMemberSel::SelSWall(walls, L"请选择要设置的小片墙：") != 0)
            break;
        if (!walls.empty() && apply(walls))
            any = true;
        model.Draw(0);
    }
    return any;
}

}  // namespace

void RegisterWallDialogTemplates() {
    if (!AfxFindDialogTemplate(IDD_BLOCK_INPUT))
        BlockInputTemplate();
    if (!AfxFindDialogTemplate(IDD_MAT_SET))
        MatSetTemplate();
}

// ---------------------------------------------------------------- beam pad dialog
BEGIN_MESSAGE_MAP(CDlgBlockInput, CDialog)
ON_BN_CLICKED(CDlgBlockInput::IDC_NO_PAD, &CDlgBlockInput::OnPadKind)
ON_BN_CLICKED(CDlgBlockInput::IDC_RIGID_PAD, &CDlgBlockInput::OnPadKind)
ON_BN_CLICKED(CDlgBlockInput::IDC_PAD_BEAM, &CDlgBlockInput::OnPadKind)
END_MESSAGE_MAP()

CDlgBlockInput::CDlgBlockInput(CWnd* parent) : CDialog(IDD_BLOCK_INPUT, parent) {}

void CDlgBlockInput::SetPoint(const qtLocPress& point) {
    m_point = point;
    const int type = point.GetType();
    // A rigid block of the alternative kind is the same pad as kind 1: shown
    // so, an unchanged OK keeps the pad.
    if (qtLocPress::IsRigidPad(type))
        m_nPadKind = qtLocPress::kPadBlock;
    else
        m_nPadKind = type == qtLocPress::kPadBeam ? qtLocPress::kPadBeam : qtLocPress::kPadNone;
    m_dTb = point.GetPadT();
    m_dBb = point.GetPadB();
    m_dAb = point.GetPadA();
    // sigma0 is held in kN/mm2; shown in MPa, as the report shows it.
    const double values[6] = {point.GetN0(),     point.GetSigma0() * 1000.0, point.GetNl(),
                              point.GetEffLen(), point.GetBeamB(),           point.GetBeamH()};
    for (int i = 0; i < 6; ++i)
        m_strValues[i].Format(L"%0.3f", values[i]);
}

void CDlgBlockInput::SetPadLimits(const qtLocPress::PadLimits& rigidPad, const qtLocPress::PadLimits& padBeam) {
    m_limits[0] = rigidPad;
    m_limits[1] = padBeam;
}

namespace {

// The limit of a size as it is applied: the walls' limit up to kMaxSize,
// kMaxSize alone when the walls give none.
qtLocPress::PadLimit Applied(const qtLocPress::PadLimit& limit) {
    if (limit.max > 0.0 && limit.max <= CDlgBlockInput::kMaxSize)
        return limit;
    return qtLocPress::PadLimit{CDlgBlockInput::kMaxSize, 0};
}

const wchar_t* LimitWord(int by) {
    switch (by) {
    case qtLocPress::kLimitThickness: return L"墙厚";
    case qtLocPress::kLimitLength: return L"墙长";
    case qtLocPress::kLimitHeight: return L"墙高";
    default: return L"";
    }
}

}  // namespace

CString CDlgBlockInput::SizeRefusal(const wchar_t* caption, const qtLocPress::PadLimit& limit, const CString& typed) {
    const qtLocPress::PadLimit applied = Applied(limit);
    CString text;
    if (typed.IsEmpty())
        text.Format(L"%s应大于0且不大于%s%g（未输入）。", caption, LimitWord(applied.by), applied.max);
    else
        text.Format(L"%s应大于0且不大于%s%g（输入为%s）。", caption, LimitWord(applied.by), applied.max,
                    typed.GetString());
    return text;
}

bool CDlgBlockInput::ReadSize(UINT id, const wchar_t* caption, const qtLocPress::PadLimit& limit, double& size) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    text.Trim();
    wchar_t* end = nullptr;
    const double v = text.IsEmpty() ? 0.0 : std::wcstod(text.GetString(), &end);
    const bool number = !text.IsEmpty() && end && *end == L'\0' && std::isfinite(v);
    if (number && v > 0.0 && v <= Applied(limit).max) {
        size = v;
        return true;
    }
    m_strRefusal = SizeRefusal(caption, limit, text);
    MessageBox(m_strRefusal, L"梁垫输入", MB_OK | MB_ICONWARNING);
    if (CWnd* edit = GetDlgItem(static_cast<int>(id)))
        edit->SetFocus();
    return false;
}

BOOL CDlgBlockInput::OnInitDialog() {
    const BOOL shown = CDialog::OnInitDialog();
    EnableSizes();
    return shown;
}

void CDlgBlockInput::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_NO_PAD, m_nPadKind);
    // The sizes are shown here; OK reads and checks them (ReadSize).
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_TB, m_dTb);
        DDX_Text(pDX, IDC_BB, m_dBb);
        DDX_Text(pDX, IDC_AB, m_dAb);
    }
    for (int i = 0; i < 6; ++i)
        DDX_Text(pDX, static_cast<int>(IDC_N0 + i), m_strValues[i]);
}

void CDlgBlockInput::EnableSizes() {
    const BOOL on = m_nPadKind == qtLocPress::kPadBlock || m_nPadKind == qtLocPress::kPadBeam ? TRUE : FALSE;
    for (UINT id : {IDC_TB, IDC_BB, IDC_AB})
        if (CWnd* edit = GetDlgItem(static_cast<int>(id)))
            edit->EnableWindow(on);
}

void CDlgBlockInput::OnPadKind() {
    // Only the radio group: the sizes may be half typed.
    CDataExchange dx(this, TRUE);
    DDX_Radio(&dx, IDC_NO_PAD, m_nPadKind);
    EnableSizes();
}

void CDlgBlockInput::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const int kind = m_nPadKind >= qtLocPress::kPadNone && m_nPadKind <= qtLocPress::kPadBeam ? m_nPadKind : 0;
    if (kind != qtLocPress::kPadNone) {
        // Nothing is written before every size holds.
        const qtLocPress::PadLimits& limits = m_limits[kind - 1];
        double tb = 0.0, bb = 0.0, ab = 0.0;
        if (!ReadSize(IDC_TB, kCaptionTb, limits.tb, tb) || !ReadSize(IDC_BB, kCaptionBb, limits.bb, bb) ||
            !ReadSize(IDC_AB, kCaptionAb, limits.ab, ab))
            return;
        m_dTb = tb;
        m_dBb = bb;
        m_dAb = ab;
    }
    m_point.SetBlockData(kind, m_dAb, m_dBb, m_dTb);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- material dialog
BEGIN_MESSAGE_MAP(CDlgMatSet, CDialog)
ON_EN_CHANGE(CDlgMatSet::IDC_M, &CDlgMatSet::OnGradeChanged)
ON_EN_CHANGE(CDlgMatSet::IDC_MU, &CDlgMatSet::OnGradeChanged)
END_MESSAGE_MAP()

CDlgMatSet::CDlgMatSet(CWnd* parent) : CDialog(IDD_MAT_SET, parent) {}

void CDlgMatSet::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Shown only: the edits are read on every change (OnGradeChanged).
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_M, gMortarGrade);
        DDX_Text(pDX, IDC_MU, gBlockGrade);
    }
}

void CDlgMatSet::OnGradeChanged() {
    // A value that is being typed and does not read yet, or lies outside its
    // bound, leaves the grade as it was and raises no message here: OK and
    // every pick check the edits and say what is wrong.
    CString why;
    ReadGrade(*this, IDC_M, qtInputBounds::kMortar, gMortarGrade, why);
    ReadGrade(*this, IDC_MU, qtInputBounds::kBlock, gBlockGrade, why);
}

int CDlgMatSet::CheckGrades() {
    CString why;
    if (!ReadGrade(*this, IDC_M, qtInputBounds::kMortar, gMortarGrade, why) ||
        !ReadGrade(*this, IDC_MU, qtInputBounds::kBlock, gBlockGrade, why)) {
        MessageBoxW(GetSafeHwnd(), why.GetString(), L"修改砌体材料", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

double CurrentMortarGrade() { return gMortarGrade; }
double CurrentBlockGrade() { return gBlockGrade; }
void SetCurrentGrades(double M, double Mu) {
    gMortarGrade = M;
    gBlockGrade = Mu;
}

CDlgMatSet* MatSetDialog() { return gMatSetDialog; }

void ShowMatSetDialog() {
    MasonryLocalResource resource;
    RegisterWallDialogTemplates();
    CloseMatSetDialog();
    auto* dialog = new CDlgMatSet(QGetMainCWnd());
    gMatSetDialog = dialog;
    if (!dialog->Create(IDD_MAT_SET, QGetMainCWnd())) {
        CloseMatSetDialog();
        return;
    }
    if (gMatSetDialog != dialog)
        return;  // closed while it was shown
    dialog->ShowWindow(SW_SHOW);
    CPoint corner(0, 0);
    if (CWnd* view = QGetActiveViewCWnd())
        view->ClientToScreen(&corner);
    dialog->SetWindowPos(nullptr, corner.x + 20, corner.y + 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CloseMatSetDialog() {
    CDlgMatSet* dialog = gMatSetDialog;
    gMatSetDialog = nullptr;
    if (!dialog)
        return;
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    delete dialog;
}

// ---------------------------------------------------------------- commands
int InputPressBlock() {
    if (CheckResultsReady())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    if ((model->GetDrawFlag() & 0xFFF) != 8) {
        // Obeyed as answered, by the user or a script's input line.
        const int answer = CommandFunc::ScriptMessageBox(
            L"当前显示图不是局压验算结果图，是否改为局压计算结果图？", MB_YESNO, -1);
        if (answer != IDYES) {
            PrintLine(L"未改为局压验算结果图，梁垫未设置。");
            return 0;
        }
        model->SetDrawFlag(8);
        model->Draw(1);
    }
    qtFloor* storey = model->GetCurrentFloor();
    if (!storey) {
        PrintLine(L"未找到当前层数据，请确认已经完成计算。\n");
        return 0;
    }
    if (!storey->BHaveLocPress()) {
        PrintLine(L"当前层不含局压节点。\n");
        return 0;
    }
    qtLocPress point;
    int picked = 0;
    {
        TabPickSetting tab(0);
        picked = qtPartPressSel::SelPartPress(storey->GetID(), point);
    }
    if (!picked)
        return 1;  // no point: nothing to change
    MasonryLocalResource resource;
    RegisterWallDialogTemplates();
    CDlgBlockInput dialog(QGetMainCWnd());
    dialog.SetPoint(point);
    // The walls at the point hold the pad's sizes.
    qtLocPress::PadLimits rigidPad, padBeam;
    const goxModelFloor* host = storey->GetGoxModelFloor();
    if (qtLocPress::GetPadLimits(host, point.GetJoint(), point.GetBeam(), qtLocPress::kPadBlock, rigidPad) &&
        qtLocPress::GetPadLimits(host, point.GetJoint(), point.GetBeam(), qtLocPress::kPadBeam, padBeam))
        dialog.SetPadLimits(rigidPad, padBeam);
    if (dialog.DoModal() != IDOK) {
        // The user corrects a refused size and presses OK again; a script
        // cannot, so a size refused while it runs fails its line, naming
        // what was not done.
        if (dialog.Refusal().IsEmpty() || !CommandFunc::IsScriptRunning())
            return 1;
        CString why = dialog.Refusal();
        why.TrimRight(L'。');
        CString line;
        line.Format(L"%s，梁垫未设置；脚本不能改正输入，梁垫输入对话框已关闭。", why.GetString());
        PrintLine(line.GetString());
        return 0;
    }
    point = dialog.GetPoint();
    if (storey->SetLocPressBlock(point) > 0)
        model->SetModelChanged(1);
    storey->CalcLocPress(0);
    model->OutputQTFloorDetail(storey->GetID());
    model->Draw(0);
    return 1;
}

int SetBearingWalls() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int answer = AskAttribute(3, L"设定承重墙属性：( 1-承重墙，2-自承重墙，3-取消用户指定 )");
    if (answer == 0)
        return 0;
    const int attribute = answer == 1 ? 1 : answer == 2 ? 0 : -1;
    MasonryLocalResource resource;
    model->SetDrawFlag(12);
    qtGlobalData::ResetMemberSelType(kKindSmallWall);
    model->Draw(0);
    const bool any = PickSmallWalls(*model, [attribute](const std::vector<qtSmallWall*>& walls) {
        for (qtSmallWall* wall : walls)
            wall->SetBMainWall(attribute);
        return true;
    });
    return any ? SaveWallSettings(*model) : 1;
}

int SetTransverseWalls() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int answer = AskAttribute(2, L"设定纵横属性：( 1-横墙，2-纵墙 )");
    if (answer == 0)
        return 0;
    const int across = answer == 1 ? 1 : 0;
    MasonryLocalResource resource;
    model->SetDrawFlag(13);
    qtGlobalData::ResetMemberSelType(kKindSmallWall);
    model->Draw(0);
    const bool any = PickSmallWalls(*model, [across](const std::vector<qtSmallWall*>& walls) {
        std::vector<qtBigWall*> bigWalls;
        for (qtSmallWall* wall : walls) {
            wall->SetBAcrossWall(across);
            qtBigWall* big = wall->GetBigWall();
            if (big && std::find(bigWalls.begin(), bigWalls.end(), big) == bigWalls.end())
                bigWalls.push_back(big);
        }
        // A big wall follows its small walls when they all agree.
        for (qtBigWall* big : bigWalls)
            big->SetAcrossBySmallWalls();
        return true;
    });
    return any ? SaveWallSettings(*model) : 1;
}

int SwitchNewWalls() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    RestoreDrawingType restore(model->GetDrawFlag(), false);
    model->SetDrawFlag(15);
    model->Draw(1);
    MasonryLocalResource resource;
    qtGlobalData::ResetMemberSelType(kKindSmallWall);
    model->Draw(0);
    bool any = false;
    for (;;) {
        qtPickedMember m;
        const int kind = qtMemberSel::SelMember(m, L"请选择要设置或取消的小片墙：");
        qtSmallWall* smallWall = m.smallWall;
        if (kind < 0)
            break;
        if (kind != kKindSmallWall || !smallWall) {
            qtMemberSel::SayNoMemberPicked();  // a member, but no small wall
            continue;
        }
        smallWall->SetJGAdd(smallWall->GetJGAdd() < 0 ? 1 : -1);
        any = true;
        model->Draw(0);
    }
    return any ? SaveWallSettings(*model) : 1;
}

int SetWallMaterial() {
    if (!EnsureModelConverted())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    RestoreDrawingType restore(model->GetDrawFlag(), true);
    model->SetDrawFlag(16);
    model->Draw(1);
    CloseMatSetDialog();
    ShowMatSetDialog();
    bool refused = false;
    const bool any = PickSmallWalls(*model, [&refused](const std::vector<qtSmallWall*>& walls) {
        // The grades in the dialog are what the user sees: an edit that does
        // not hold a grade within its bound gives the walls nothing.
        CDlgMatSet* dialog = MatSetDialog();
        if (dialog && dialog->GetSafeHwnd() && !dialog->CheckGrades()) {
            refused = true;
            return false;
        }
        // A unit grade below the strength table of a picked wall's masonry
        // has no strength there (GB 50003-2011 3.2.1): the pick changes no
        // wall rather than have one calculated as the table's lowest grade.
        for (const qtSmallWall* wall : walls) {
            CString why;
            if (!KiveltFun::CheckMasonryUnitGrade(wall->GetMatType(), gBlockGrade, &why)) {
                MessageBoxW(dialog ? dialog->GetSafeHwnd() : nullptr, (why + L"，所选的墙未修改，请重新输入。").GetString(),
                            L"修改砌体材料", MB_OK | MB_ICONEXCLAMATION);
                refused = true;
                return false;
            }
        }
        for (qtSmallWall* wall : walls)
            wall->SetUserMat(gMortarGrade, gBlockGrade);
        return true;
    });
    const int saved = any ? SaveWallSettings(*model) : 1;
    // The user corrects a refused grade and picks again; a script cannot, so
    // a grade refused while it runs fails its line (the walls picked with
    // valid grades before keep them).
    if (refused && CommandFunc::IsScriptRunning())
        return 0;
    return saved;
}

int SetWindOutputFlag() {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    model->SetDKWindOutput(PromptInteger(0, 1, L"是否输出底框中风荷载计算结果(0-1)(0-不算；1-计算)"));
    return 1;
}
