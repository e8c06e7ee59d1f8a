// Column reinforcement groups: the list window of "ColBar" (4013), the input
// dialog of one group (4014) and the command itself.
#include "TolvekColBar.h"

#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtMemberSel.h>
#include <ruvsmw.h>

#include <algorithm>

#include "TolvekModule.h"
#include "qtPluginEntry.h"

namespace {

// The column-bar window (null when closed) and the drawing type that
// "ColBar" found; gTypeSaved while that type is still to be put back.
CDlgColBarList* gColBarList = nullptr;
int gColBarSavedType = 0;
bool gTypeSaved = false;

// The drawing type that shows the columns with their groups.
constexpr int kColumnBarDrawType = 14;
// A pick loop ends at the latest after this many picks (a script that never
// cancels cannot keep the window busy for ever).
constexpr int kMaxPicks = 10000;

void CloseColBarListCleaner(void*) { CloseColBarList(); }

AfxDialogTemplate ListTemplate() {
    AfxDialogTemplate t;
    t.id = IDD_COLBAR_LIST;
    t.caption = L"柱钢筋设置";
    t.size = CSize(300, 420);
    using K = AfxControlKind;
    auto button = [&t](UINT id, const wchar_t* text, DWORD style, CRect rect) {
        t.items.push_back(AfxDialogItem(id, K::PushButton, text, style, rect));
    };
    const DWORD shown = WS_VISIBLE | WS_TABSTOP;
    button(CDlgColBarList::IDC_ADD, L"添加", shown, CRect(5, 10, 55, 40));
    button(CDlgColBarList::IDC_DELETE, L"删除", shown, CRect(60, 10, 110, 40));
    button(CDlgColBarList::IDC_MODIFY, L"修改", shown, CRect(115, 10, 165, 40));
    button(CDlgColBarList::IDC_ASSIGN, L"指定", shown, CRect(170, 10, 220, 40));
    button(CDlgColBarList::IDC_CLEAN, L"清理", WS_TABSTOP, CRect(225, 10, 275, 40));
    button(IDCANCEL, L"关闭", WS_TABSTOP, CRect(225, 10, 275, 40));
    t.items.push_back(AfxDialogItem(CDlgColBarList::IDC_GRID, K::Custom, L"", 0, CRect(5, 50, 295, 415)));
    t.items.push_back(AfxDialogItem(CDlgColBarList::IDC_LIST, K::ListCtrl, L"",
                                    WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                                    CRect(5, 50, 295, 415)));
    return t;
}

AfxDialogTemplate InputTemplate() {
    AfxDialogTemplate t;
    t.id = IDD_COLBAR_INPUT;
    t.caption = L"柱钢筋输入";
    t.size = CSize(260, 210);
    using K = AfxControlKind;
    auto row = [&t](UINT id, const wchar_t* label, LONG top) {
        t.items.push_back(AfxDialogItem(static_cast<UINT>(-1), K::Static, label, WS_VISIBLE, CRect(10, top, 90, top + 20)));
        t.items.push_back(AfxDialogItem(id, K::Edit, L"", WS_VISIBLE | WS_TABSTOP, CRect(95, top, 245, top + 22)));
    };
    row(CDlgColBarInput::IDC_ANG_BAR, L"角筋", 10);
    row(CDlgColBarInput::IDC_BSIDE_BAR, L"B边纵筋", 40);
    row(CDlgColBarInput::IDC_HSIDE_BAR, L"H边纵筋", 70);
    row(CDlgColBarInput::IDC_HOOP_BAR, L"箍筋", 100);
    t.items.push_back(AfxDialogItem(CDlgColBarInput::IDC_GRADE_BY_FLR, K::CheckBox, L"钢筋等级随层",
                                    WS_VISIBLE | WS_TABSTOP, CRect(10, 132, 200, 152)));
    t.items.push_back(AfxDialogItem(IDOK, K::PushButton, L"确定", WS_VISIBLE | WS_TABSTOP, CRect(40, 170, 120, 198)));
    t.items.push_back(
        AfxDialogItem(IDCANCEL, K::PushButton, L"取消", WS_VISIBLE | WS_TABSTOP, CRect(140, 170, 220, 198)));
    return t;
}

}  // namespace

void RegisterColBarTemplates() {
    if (!AfxFindDialogTemplate(IDD_COLBAR_LIST))
        AfxRegisterDialogTemplate(ListTemplate());
    if (!AfxFindDialogTemplate(IDD_COLBAR_INPUT))
        AfxRegisterDialogTemplate(InputTemplate());
}

// ---------------------------------------------------------------- input dialog
BEGIN_MESSAGE_MAP(CDlgColBarInput, CDialog)
ON_EN_KILLFOCUS(CDlgColBarInput::IDC_ANG_BAR, &CDlgColBarInput::OnLeaveEdit)
ON_EN_KILLFOCUS(CDlgColBarInput::IDC_BSIDE_BAR, &CDlgColBarInput::OnLeaveEdit)
ON_EN_KILLFOCUS(CDlgColBarInput::IDC_HSIDE_BAR, &CDlgColBarInput::OnLeaveEdit)
ON_EN_KILLFOCUS(CDlgColBarInput::IDC_HOOP_BAR, &CDlgColBarInput::OnLeaveEdit)
END_MESSAGE_MAP()

CDlgColBarInput::CDlgColBarInput(const qtColBarGroup& group, CWnd* parent)
    : CDialog(IDD_COLBAR_INPUT, parent), m_group(group) {}

void CDlgColBarInput::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ANG_BAR, m_strAngBar);
    DDX_Text(pDX, IDC_BSIDE_BAR, m_strBSideBar);
    DDX_Text(pDX, IDC_HSIDE_BAR, m_strHSideBar);
    DDX_Text(pDX, IDC_HOOP_BAR, m_strHoopBar);
    DDX_Check(pDX, IDC_GRADE_BY_FLR, m_bGradeByFlr);
}

void CDlgColBarInput::FormatTexts() {
    m_strAngBar = m_group.GetAngBar().Format(0);
    m_strBSideBar = m_group.GetBSideBar().Format(0);
    m_strHSideBar = m_group.GetHSideBar().Format(0);
    m_strHoopBar = m_group.GetHoopBar().Format(0, 1);
    m_bGradeByFlr = m_group.IsBarGradeByFlr() ? 1 : 0;
}

bool CDlgColBarInput::IsBarText(const CString& text) {
    goxBarGroup bars;
    return bars.CreateFromString(text, 0, nullptr) == 1;
}

bool CDlgColBarInput::IsHoopText(const CString& text) {
    goxHoopBar hoop;
    return hoop.CreateFromString(text, 0, nullptr) == 1;
}

CString CDlgColBarInput::RefusalText(UINT id, const CString& text) {
    const wchar_t* field = id == IDC_ANG_BAR     ? L"角筋"
                           : id == IDC_BSIDE_BAR ? L"B边纵筋"
                           : id == IDC_HSIDE_BAR ? L"H边纵筋"
                                                 : L"箍筋";
    CString message;
    if (id == IDC_HOOP_BAR)
        message.Format(L"%s“%s”无法识别。请按钢筋等级字母(A～F)、直径、@间距输入，如A6@200，"
                       L"加密区间距在前如A8@100/200；不配时留空。",
                       field, text.GetString());
    else
        message.Format(L"%s“%s”无法识别。请按根数、钢筋等级字母(A～F)、直径输入，如4A12；不配时留空。", field,
                       text.GetString());
    return message;
}

UINT CDlgColBarInput::ParseAndFormat() {
    // A text that reads goes into its bar set and is shown again in normal
    // form; one that does not read is left in its edit as typed, its bar
    // set as it was, for the user to correct.
    struct Field {
        UINT id;
        CString* text;
        bool hoop;
    };
    const Field fields[] = {{IDC_ANG_BAR, &m_strAngBar, false},
                            {IDC_BSIDE_BAR, &m_strBSideBar, false},
                            {IDC_HSIDE_BAR, &m_strHSideBar, false},
                            {IDC_HOOP_BAR, &m_strHoopBar, true}};
    UINT refused = 0;
    for (const Field& f : fields) {
        const bool reads = f.hoop ? IsHoopText(*f.text) : IsBarText(*f.text);
        if (!reads) {
            if (!refused)
                refused = f.id;
            continue;
        }
        switch (f.id) {
        case IDC_ANG_BAR: m_group.SetAngBarByString(*f.text); *f.text = m_group.GetAngBar().Format(0); break;
        case IDC_BSIDE_BAR: m_group.SetBSideBarByString(*f.text); *f.text = m_group.GetBSideBar().Format(0); break;
        case IDC_HSIDE_BAR: m_group.SetHSideBarByString(*f.text); *f.text = m_group.GetHSideBar().Format(0); break;
        default: m_group.SetHoopBarByString(*f.text); *f.text = m_group.GetHoopBar().Format(0, 1); break;
        }
    }
    m_group.SetBarGradeByFlr(m_bGradeByFlr ? 1 : 0);
    return refused;
}

BOOL CDlgColBarInput::OnInitDialog() {
    FormatTexts();
    ParseAndFormat();
    return CDialog::OnInitDialog();
}

void CDlgColBarInput::OnLeaveEdit() {
    if (!UpdateData(TRUE))
        return;
    ParseAndFormat();
    UpdateData(FALSE);
}

void CDlgColBarInput::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const UINT refused = ParseAndFormat();
    UpdateData(FALSE);
    if (refused) {
        // The dialog stays open with the text as typed; nothing is taken.
        CString text;
        GetDlgItemText(static_cast<int>(refused), text);
        m_refusal = RefusalText(refused, text);
        MessageBox(m_refusal, L"提示", MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(static_cast<int>(refused)))
            edit->SetFocus();
        return;
    }
    m_refusal.Empty();
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- list window
BEGIN_MESSAGE_MAP(CDlgColBarList, CDialog)
ON_BN_CLICKED(CDlgColBarList::IDC_ADD, &CDlgColBarList::OnAdd)
ON_BN_CLICKED(CDlgColBarList::IDC_DELETE, &CDlgColBarList::OnDelete)
ON_BN_CLICKED(CDlgColBarList::IDC_MODIFY, &CDlgColBarList::OnModify)
ON_BN_CLICKED(CDlgColBarList::IDC_CLEAN, &CDlgColBarList::OnClean)
ON_BN_CLICKED(CDlgColBarList::IDC_ASSIGN, &CDlgColBarList::OnAssign)
ON_NOTIFY(NM_DBLCLK, CDlgColBarList::IDC_LIST, &CDlgColBarList::OnDblClkList)
END_MESSAGE_MAP()

CDlgColBarList::CDlgColBarList(CWnd* parent) : CDialog(IDD_COLBAR_LIST, parent) {}

CListCtrl* CDlgColBarList::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST)); }

BOOL CDlgColBarList::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const qtGlobalData* model = Model())
        m_groups = model->GetColBarGroup();
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRect rect;
        list->GetClientRect(&rect);
        list->InsertColumn(0, L"序号", LVCFMT_LEFT, kNumberColumnWidth);
        list->InsertColumn(1, L"钢筋", LVCFMT_LEFT, std::max<int>(rect.Width() - kNumberColumnWidth, 0));
    }
    FillList();
    DrawPlan(0);
    return TRUE;
}

void CDlgColBarList::OnSize(UINT /*type*/, int cx, int cy) {
    CListCtrl* list = List();
    if (!list)
        return;
    // From (5, 50) to 5 pixels inside the right and bottom edges.
    list->MoveWindow(5, 50, std::max(cx - 10, 0), std::max(cy - 55, 0));
}

void CDlgColBarList::OnCancel() {
    if (m_bBusy)
        return;
    // The object stays until the command's cleaner deletes it.
    DestroyWindow();
    RestoreColBarDrawType(true);
}

void CDlgColBarList::FillList() {
    CListCtrl* list = List();
    if (!list)
        return;
    list->DeleteAllItems();
    for (const qtColBarGroup& g : m_groups) {
        const int row = list->InsertItem(list->GetItemCount(), g.ListID().GetString());
        list->SetItemText(row, 1, g.GetListString().GetString());
    }
    const int count = list->GetItemCount();
    if (count > 0) {
        const int row = m_nCurRow >= 0 && m_nCurRow < count ? m_nCurRow : 0;
        list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    list->SetFocus();
}

void CDlgColBarList::StoreList() {
    qtGlobalData* model = Model();
    if (!model)
        return;
    model->SetColBarGroup(m_groups);
    // Columns may have been given group 0 by a deletion.
    model->ResetColSetData();
    model->SaveUserSet2File();
}

std::vector<int> CDlgColBarList::SelectedRows() {
    std::vector<int> rows;
    CListCtrl* list = List();
    if (!list)
        return rows;
    POSITION pos = list->GetFirstSelectedItemPosition();
    while (pos)
        rows.push_back(list->GetNextSelectedItem(pos));
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CDlgColBarList::EditGroup(qtColBarGroup& group, const wchar_t* notDone) {
    MasonryLocalResource resource;
    RegisterColBarTemplates();
    CDlgColBarInput dialog(group, this);
    m_bBusy = true;
    const INT_PTR answer = dialog.DoModal();
    m_bBusy = false;
    if (answer != IDOK && !dialog.Refusal().IsEmpty() && CommandFunc::IsScriptRunning()) {
        // The refusal names the field and the text ("角筋“4J14”无法识别。…"):
        // its first sentence, then what was not done.
        CString why = dialog.Refusal();
        const int stop = why.Find(L'。');
        if (stop >= 0)
            why = why.Left(stop);
        CString line;
        line.Format(L"%s，柱钢筋组%s；脚本不能改正输入，柱钢筋设置窗口已关闭，其后的输入未执行。", why.GetString(),
                    notDone);
        PrintLine(line.GetString());
        QSetCommandResult(1);
        OnCancel();
        return false;
    }
    if (answer != IDOK)
        return false;
    const int id = group.GetID();
    group = dialog.GetGroup();
    group.SetID(id);
    return true;
}

void CDlgColBarList::OnAdd() {
    qtColBarGroup group;
    group.SetAngBarByString(L"4A12");
    group.SetHoopBarByString(L"A6@200");
    if (!EditGroup(group, L"未加入"))
        return;
    int id = 0;
    if (!m_groups.empty()) {
        const auto largest = std::max_element(m_groups.begin(), m_groups.end(),
                                              [](const qtColBarGroup& a, const qtColBarGroup& b) {
                                                  return a.GetID() < b.GetID();
                                              });
        id = largest->GetID() + 1;
    }
    group.SetID(id);
    m_groups.push_back(group);
    StoreList();
    m_nCurRow = static_cast<int>(m_groups.size()) - 1;
    FillList();
    DrawPlan(0);
}

void CDlgColBarList::OnModify() {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() >= 2) {
        MessageBox(L"只能对一组钢筋进行修改，请重新选择。", L"提示", MB_OK);
        return;
    }
    if (rows.empty() || rows.front() >= static_cast<int>(m_groups.size()))
        return;
    const int row = rows.front();
    qtColBarGroup group = m_groups[static_cast<size_t>(row)];
    if (!EditGroup(group, L"未修改"))
        return;
    m_groups[static_cast<size_t>(row)] = group;
    StoreList();
    m_nCurRow = row;
    FillList();
    DrawPlan(0);
}

void CDlgColBarList::OnDblClkList(NMHDR* header, LRESULT* result) {
    if (result)
        *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (!item || item->iItem < 0 || item->iItem >= static_cast<int>(m_groups.size()))
        return;
    m_nCurRow = item->iItem;
    OnModify();
}

void CDlgColBarList::OnDelete() {
    CListCtrl* list = List();
    if (!list)
        return;
    if (list->GetItemCount() <= 1) {
        CommandFunc::ScriptMessageBox(L"至少保留一组钢筋数据，删除失败。", MB_OK);
        return;
    }
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        MessageBox(L"请选择要删除的行。", L"提示", MB_OK);
        return;
    }
    // Every selected row is checked against the default group: group 0 is
    // what columns fall back to.
    for (int row : rows) {
        if (row == 0 || row >= static_cast<int>(m_groups.size()) || m_groups[static_cast<size_t>(row)].GetID() == 0) {
            CommandFunc::ScriptMessageBox(L"第一组钢筋不能删除，用于默认配筋。", MB_OK);
            return;
        }
    }
    // Each group in use by columns is asked about on its own; a declined
    // one stays, the others go and their columns take group 0. A script's
    // No refuses the deletion as the user's does, and fails its line: the
    // groups after it are not asked about, the window closes without the
    // script's later inputs.
    std::vector<int> removed;
    int declinedId = -1;
    std::size_t declinedColumns = 0;
    m_bBusy = true;
    for (int row : rows) {
        const int id = m_groups[static_cast<size_t>(row)].GetID();
        std::vector<qtCol*> users;
        const std::size_t columns = KiveltFun::GetColsByColBarID(users, id);
        if (KiveltFun::CheckColBarID(id, 1, 1, 0) != 1) {
            removed.push_back(row);
        } else if (CommandFunc::IsScriptRunning()) {
            declinedId = id;
            declinedColumns = columns;
            break;
        }
    }
    m_bBusy = false;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        m_groups.erase(m_groups.begin() + *it);
    // Stored at once, so that the model, the settings file and the list agree.
    if (!removed.empty())
        StoreList();
    m_nCurRow = -1;
    FillList();
    DrawPlan(0);
    if (declinedId >= 0) {
        CString line;
        line.Format(L"删除钢筋%d（模型中有%d个柱使用）的询问回答为否，钢筋%d未删除；柱钢筋设置窗口已关闭，其后的输入未执行。",
                    declinedId + 1, static_cast<int>(declinedColumns), declinedId + 1);
        PrintLine(line.GetString());
        QSetCommandResult(1);
        OnCancel();
    }
}

void CDlgColBarList::OnClean() { StoreList(); }

void CDlgColBarList::OnAssign() {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() >= 2) {
        MessageBox(L"只能选择一组钢筋进行指定，请重新选择。", L"提示", MB_OK);
        return;
    }
    if (rows.empty() || rows.front() >= static_cast<int>(m_groups.size())) {
        MessageBox(L"选择行出错，请重新选择。", L"提示", MB_OK);
        FillList();
        DrawPlan(0);
        return;
    }
    m_nCurRow = rows.front();
    // No command waits for input here: the next command's start closes the
    // window, so the window is only worked between commands. An abort would
    // only end the window's own first pick, so none is sent.
    AssignToColumns(m_groups[static_cast<size_t>(m_nCurRow)].GetID());
}

void CDlgColBarList::AssignToColumns(int groupID) {
    qtGlobalData* model = Model();
    if (!model)
        return;
    m_bBusy = true;
    model->SetDrawFlag(kColumnBarDrawType);
    qtGlobalData::ResetMemberSelType(KiveltFun::kPickSmallWall);
    DrawPlan(0);
    for (int pick = 0; pick < kMaxPicks; ++pick) {
        std::vector<qtCol*> columns;
        if (qtMemberSel::SelCol(columns, L"请选择要布置的柱：") < 0)
            break;
        // Enter on nothing (no column taken) ends the picks as well.
        if (columns.empty())
            break;
        for (qtCol* col : columns)
            col->SetBarID(groupID);
        DrawPlan(0);
    }
    model->ResetColSetData();
    model->SaveUserSet2File();
    m_bBusy = false;
}

// ---------------------------------------------------------------- command
CDlgColBarList* ColBarListWindow() { return gColBarList; }

void RestoreColBarDrawType(bool redraw) {
    if (!gTypeSaved)
        return;
    gTypeSaved = false;
    qtGlobalData* model = Model();
    if (!model)
        return;
    model->SetDrawFlag(gColBarSavedType);
    if (redraw)
        DrawPlan(0);
}

void DestroyColBarList() {
    CDlgColBarList* window = gColBarList;
    gColBarList = nullptr;
    if (!window)
        return;
    if (window->GetSafeHwnd()) {
        window->DestroyWindow();
        RestoreColBarDrawType(false);
    }
    delete window;
}

void ShowColBarList() {
    MasonryLocalResource resource;
    RegisterColBarTemplates();
    DestroyColBarList();
    auto* window = new CDlgColBarList(QGetMainCWnd());
    if (!window->Create(IDD_COLBAR_LIST, QGetMainCWnd())) {
        delete window;
        return;
    }
    gColBarList = window;
    window->ShowWindow(SW_SHOW);
    if (CWnd* view = QGetActiveViewCWnd()) {
        CRect rect;
        view->GetWindowRect(&rect);
        window->SetWindowPos(nullptr, rect.left + 20, rect.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int RunColBarCommand() {
    // A window of an earlier "ColBar" still open puts its type back first.
    CloseColBarList();
    if (!EnsureModelConverted())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    gColBarSavedType = model->GetDrawFlag();
    gTypeSaved = true;
    QRegisterCommandLifeCleaner(&CloseColBarListCleaner, nullptr);
    RefreshRibbonState();
    model->SetDrawFlag(kColumnBarDrawType);
    model->Draw(1);
    ShowColBarList();
    if (ColBarListWindow() && ColBarListWindow()->GetSafeHwnd())
        return 1;
    RestoreColBarDrawType(true);
    return 0;
}
