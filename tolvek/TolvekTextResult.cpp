// The text-result window, its owner-drawn list of the text reports and the
// list of the per-storey report files.
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvsmw.h>

#include <algorithm>

#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "TolvekTextResult.h"
#include "qtMenuManager.h"
#include "qtPluginEntry.h"

// These texts are also the keys that OpenEntry compares in full, so a changed blank changes both
// the display and the match. The heading equals no key there, and a double click on it does
// nothing.
const CString kTxtHeading = L"=============砌体结果文件===========";
const CString kTxtTotal = L"1. 砌体总体信息       QTTOTAL.OUT";
const CString kTxtDetail = L"2. 砌体详细信息       QTDETAIL*.OUT";
const CString kTxtTotalJD = L"3. 鉴定总体信息       QTTOTALJD.OUT";
const CString kTxtDetailJD = L"4. 鉴定详细信息       QTDETAILJD*.OUT";

namespace {

bool FileExists(const CString& path) {
    return !path.IsEmpty() && GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

// Opens the file in the system text editor, maximised (the editor is not
// waited for).
void OpenInEditor(const CString& path) {
    ShellExecuteW(nullptr, L"open", L"notepad.exe", path.GetString(), nullptr, SW_SHOWMAXIMIZED);
}

// Callers append the file name directly, so the project path has to bring its own trailing
// separator.
CString ProjectFolder() {
    qtGlobalData* model = Model();
    return model ? model->GetProject().GetProjectPath() : CString();
}

// The building report of that kind (1 masonry, 3 appraisal) opened, or the
// not-found line.
void OpenBuildingReport(int kind) {
    // Number 0 asks for the name of the building-wide file; ShowStoreyReports passes storey
    // numbers from 1 up.
    const CString path = ProjectFolder() + qtGlobalData::GetFileName(kind, 0);
    if (FileExists(path))
        OpenInEditor(path);
    else
        PrintLine(L"未找到总体信息结果文件，请确认已经完成计算。\n");
}

// The per-storey reports of that kind (2 masonry, 4 appraisal) handed to the
// file list, storeys of the bottom frame left out.
void ShowStoreyReports(int kind) {
    qtGlobalData* model = Model();
    if (!model)
        return;
    // Storey n is the n-th of the list; the bottom frame holds the first
    // GetFramNum of them, which get no report.
    const qtProject& project = model->GetProject();
    // With a frame of 2 storeys in a building of 6, the loop starts at 3 and names storeys 3 to 6.
    // Without a frame it starts at 1, and max keeps a negative count from starting it lower.
    const int frame = project.IsFrame() ? project.GetFramNum() : 0;
    CStringArray names;
    for (int n = std::max(frame, 0) + 1; n <= model->GetFloorNum(); ++n)
        names.Add(qtGlobalData::GetFileName(kind, n));
    qtMenuManager& manager = MenuManager();
    // Has to come before GetFileList, because ShowFileList may delete the old dialog object and
    // put a new one in its place.
    manager.ShowFileList();
    CDlgFileList* list = manager.GetFileList();
    if (!list || !list->GetSafeHwnd())
        return;
    // Report kinds 2 and 4 become the list's own kinds 0 and 1.
    list->SetFiles(names, kind == 4 ? 1 : 0);
    // A list that was already open may lie behind other windows, so it is shown and raised each
    // time.
    list->ShowWindow(SW_SHOW);
    list->BringWindowToTop();
}

}  // namespace

// ---------------------------------------------------------------- template
void RegisterTextResultTemplates() {
    if (AfxFindDialogTemplate(IDD_FILE_LIST))
        return;
    AfxDialogTemplate t;
    t.id = IDD_FILE_LIST;
    t.caption = L"选择文件";
    t.size = CSize(220, 300);
    t.items.push_back(AfxDialogItem(CDlgFileList::IDC_LIST, AfxControlKind::ListCtrl, L"",
                                    WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                    CRect(5, 5, 215, 260)));
    // Created without WS_VISIBLE, so the user sees just the close button.
    t.items.push_back(AfxDialogItem(IDOK, AfxControlKind::PushButton, L"确定", WS_TABSTOP, CRect(20, 268, 90, 292)));
    // IDC_CLOSE is 2, the value of IDCANCEL, so a click reaches OnCancel without a message map
    // entry.
    t.items.push_back(AfxDialogItem(CDlgFileList::IDC_CLOSE, AfxControlKind::PushButton, L"关闭",
                                    WS_VISIBLE | WS_TABSTOP, CRect(130, 268, 200, 292)));
    AfxRegisterDialogTemplate(t);
}

// ---------------------------------------------------------------- owner-drawn list
QListWnd::~QListWnd() { RemoveAll(); }

BOOL QListWnd::CreateList(CWnd* parent, const CRect& rect, UINT id) {
    // The class style must include CS_DBLCLKS (8, part of 11 = 8 + 2 + 1), or Windows would send
    // no double clicks and OnLButtonDblClk would not run.
    const QRegisterCustomClassProc registrar = mwGetRegisterCustomClass();
    if (!registrar || !registrar(L"QListWnd", 11))
        return FALSE;
    return CWnd::Create(L"QListWnd", L"", kStyle, rect, parent, id);
}

void QListWnd::RemoveAll() {
    // The manager and m_pPressed can refer to entries, so both are reset before the buttons are
    // deleted; the other order would leave them pointing at freed memory.
    m_manager.ResetState();
    m_pPressed = nullptr;
    for (QBaseButton* button : m_buttons)
        delete button;
    m_buttons.clear();
}

// The new button belongs to m_buttons and is freed by RemoveAll. It gets its rectangle in
// LayoutEntries, so call that after the last entry is added.
void QListWnd::AddEntry(const CString& name) {
    auto* button = new QBaseButton;
    button->SetData(name, CString());
    button->SetManager(&m_manager);
    m_buttons.push_back(button);
}

QBaseButton* QListWnd::GetEntry(int index) const {
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

// Gives null for a point on no entry, such as the space below the last one; the mouse handlers
// rely on this.
QBaseButton* QListWnd::EntryAt(CPoint point) const {
    for (QBaseButton* button : m_buttons)
        if (button->IsPointIn(point))
            return button;
    return nullptr;
}

void QListWnd::LayoutEntries() {
    CRect client;
    GetClientRect(&client);
    // Entries follow each other without a gap: at height 26 the first spans 2 to 28 and the second
    // 28 to 54. There is no scroll offset, so entries past the bottom edge are cut off.
    LONG top = client.top + 2;
    for (QBaseButton* button : m_buttons) {
        button->SetRect(CRect(client.left + 2, top, client.right - 2, top + m_nItemHeight));
        top += m_nItemHeight;
    }
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void QListWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Everything is drawn into a memory bitmap and copied in one step, which avoids flicker when
    // hovering causes repaints.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(client, RGB(255, 255, 255));
    CBrush border(kBorderColor);
    memory.FrameRect(client, &border);
    for (QBaseButton* button : m_buttons)
        button->OnDraw(&memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back in before the locals are destroyed, since a bitmap still selected
    // into a DC cannot be deleted properly.
    memory.SelectObject(previous);
}

void QListWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
    // A TME_LEAVE request is used up by one leave message, so OnMouseLeave clears the flag and the
    // next move asks again. If the request fails, the flag stays FALSE and the next move retries.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = GetSafeHwnd();
        m_bTracking = TrackMouseEvent(&track);
    }
    QBaseButton* button = EntryAt(point);
    if (button)
        button->OnMouseMove(point);
    // Null is passed on as well, so moving from an entry to blank space drops the hover.
    if (m_manager.SetHoverBtn(button))
        Invalidate();
}

void QListWnd::OnMouseLeave() {
    m_bTracking = FALSE;
    if (m_manager.SetHoverBtn(nullptr))
        Invalidate();
}

void QListWnd::OnLButtonDown(UINT /*flags*/, CPoint point) { m_pPressed = EntryAt(point); }

void QListWnd::OnLButtonUp(UINT /*flags*/, CPoint point) {
    QBaseButton* button = EntryAt(point);
    // A click counts when press and release hit the same entry; dragging to another one before
    // releasing checks nothing.
    if (button && button == m_pPressed) {
        m_manager.SetCheckBtn(button);
        Invalidate();
    }
    m_pPressed = nullptr;
}

// Windows sends a full click first, so the entry is already checked by now. The release that
// follows finds m_pPressed null and changes nothing.
void QListWnd::OnLButtonDblClk(UINT /*flags*/, CPoint point) {
    if (QBaseButton* button = EntryAt(point))
        OpenEntry(button->GetName());
}

void QListWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) { LayoutEntries(); }

void QListWnd::OpenEntry(const CString& name) {
    if (name == kTxtTotal)
        OpenBuildingReport(1);
    else if (name == kTxtTotalJD)
        OpenBuildingReport(3);
    else if (name == kTxtDetail)
        ShowStoreyReports(2);
    else if (name == kTxtDetailJD)
        ShowStoreyReports(4);
}

// ---------------------------------------------------------------- text-result window
BEGIN_MESSAGE_MAP(QPostProcessWnd, QManagerWnd)
ON_BN_CLICKED(QPostProcessWnd::IDC_TEXT_OUTPUT, &QPostProcessWnd::OnTextOutput)
END_MESSAGE_MAP()

QPostProcessWnd::QPostProcessWnd() { m_brush.CreateSolidBrush(QGetDockPanelBkColor()); }

QPostProcessWnd::~QPostProcessWnd() = default;

void QPostProcessWnd::OnCreated() {
    SetWindowTextW(L"分析结果文本显示");
    CRect client;
    GetClientRect(&client);
    m_group.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(2, 2, client.right - 2, 26), this, IDC_GROUP);
    m_radio.Create(nullptr, L"文本文件输出", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(8, 6, 160, 24), this,
                   IDC_TEXT_OUTPUT);
    m_radio.SetCheck(BST_CHECKED);
    // The margins here (5 left and right, 28 above, 6 below) must agree with OnSize, which uses cx
    // - 10 and cy - 34. A client area of 250 by 250 gives a list of 240 by 216 in both.
    m_list.CreateList(this, CRect(5, 28, client.right - 5, client.bottom - 6), IDC_LIST);
    m_pFont = QGetMenuFont();
    m_radio.SetFont(m_pFont);
    // Runs last because LayoutEntries needs the list window to take its size from.
    ShowResultFiles();
}

void QPostProcessWnd::ShowResultFiles() {
    if (m_bFilled)
        return;
    m_list.RemoveAll();
    m_list.AddEntry(kTxtHeading);
    m_list.AddEntry(kTxtTotal);
    m_list.AddEntry(kTxtDetail);
    const qtGlobalData* model = Model();
    // Whether the two appraisal entries appear is settled at this first fill; without a model they
    // are left out.
    if (model && model->GetJDJGModelType() != 0) {
        m_list.AddEntry(kTxtTotalJD);
        m_list.AddEntry(kTxtDetailJD);
    }
    m_bFilled = TRUE;
    m_list.LayoutEntries();
}

void QPostProcessWnd::OnTextOutput() { ShowResultFiles(); }

void QPostProcessWnd::OnSize(UINT /*type*/, int cx, int cy) {
    // A size message can arrive before OnCreated has made the list, hence the handle check.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(5, 28, cx - 10, cy - 34);
}

HBRUSH QPostProcessWnd::OnCtlColor(CDC* /*dc*/, CWnd* control, UINT /*ctlColor*/) {
    if (control && control->GetSafeHwnd() == m_list.GetSafeHwnd())
        return nullptr;
    // The brush is a member because Windows goes on using the returned handle after this call; a
    // local one would already be deleted.
    return m_brush;
}

// ---------------------------------------------------------------- file list
BEGIN_MESSAGE_MAP(CDlgFileList, CDialog)
ON_NOTIFY(NM_DBLCLK, CDlgFileList::IDC_LIST, &CDlgFileList::OnDblclkList)
END_MESSAGE_MAP()

CDlgFileList::CDlgFileList(CWnd* parent) : CDialog(IDD_FILE_LIST, parent) {}

BOOL CDlgFileList::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST))) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // A report-view list shows its rows under columns, so the column is inserted before
        // FillList adds any.
        list->InsertColumn(0, L"文件列表", LVCFMT_LEFT, 200);
    }
    FillList();
    return TRUE;
}

// CDialog::OnCancel would merely hide a modeless dialog. Here the window is destroyed while the
// C++ object stays, to be deleted by the next ShowFileList.
void CDlgFileList::OnCancel() { DestroyWindow(); }

void CDlgFileList::SetFiles(const CStringArray& names, int kind) {
    // Copied, so the caller's array may be a local one. Names set before the window exists are
    // kept and shown by OnInitDialog.
    m_arrFiles.Copy(names);
    m_nKind = kind;
    if (GetSafeHwnd())
        FillList();
}

void CDlgFileList::FillList() {
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!list)
        return;
    list->DeleteAllItems();
    // Stays -1 for an empty list, so nothing is selected; otherwise the last name added ends up
    // selected.
    int last = -1;
    for (INT_PTR i = 0; i < m_arrFiles.GetSize(); ++i)
        last = list->InsertItem(list->GetItemCount(), m_arrFiles.GetAt(i).GetString());
    if (last >= 0)
        list->SetItemState(last, LVIS_SELECTED, LVIS_SELECTED);
}

void CDlgFileList::OnDblclkList(NMHDR* header, LRESULT* result) {
    if (result)
        *result = 0;
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    const auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A double click on the blank area below the rows reports item -1.
    if (!list || !item || item->iItem < 0 || item->iItem >= list->GetItemCount())
        return;
    // The folder is asked for at each double click, so the path follows the project that is
    // current then.
    const CString path = ProjectFolder() + list->GetItemText(item->iItem, 0);
    if (FileExists(path))
        OpenInEditor(path);
    else
        PrintLine(L"未找到当前层计算结果文件，请确认已经完成计算。\n");
}

// ---------------------------------------------------------------- window manager
void qtMenuManager::ShowTextResultBar() {
    qtGlobalData* model = Model();
    if (!model || model->GetCADFlag() != 1)
        return;
    // An existing bar is just docked again, with its window and entries kept.
    if (m_pTextResultBar) {
        QDockUnmanagedPane(m_pTextResultBar);
        return;
    }
    m_pTextResultBar = new QControlBar();
    m_pTextResultBar->Create(L"", QGetMainCWnd());
    delete m_pTextResultWnd;
    m_pTextResultWnd = new QPostProcessWnd();
    // The bar is the parent, so it must be created first; the docking call comes last, once the
    // window and the bar's properties are set.
    m_pTextResultWnd->CreateManager(m_pTextResultBar, CRect(0, 0, 250, 250));
    m_pTextResultBar->SetWndManager(m_pTextResultWnd);
    m_pTextResultBar->SetIntProperty(6);
    m_pTextResultBar->SetFreeSize(250, 250);
    m_pTextResultBar->SetZonalStamp(2);
    QDockUnmanagedPane(m_pTextResultBar);
}

void qtMenuManager::ShowFileList() {
    // An open dialog is left as it is, and the caller replaces its names through SetFiles.
    if (m_pFileList && m_pFileList->GetSafeHwnd())
        return;
    // Reached when there is no dialog yet (deleting null does nothing) or when the user closed it
    // and just the object is left.
    delete m_pFileList;
    MasonryLocalResource resource;
    RegisterTextResultTemplates();
    m_pFileList = new CDlgFileList(QGetMainCWnd());
    // The template must be registered by now. OnInitDialog runs inside this call with no names
    // yet, so the list starts empty until SetFiles.
    m_pFileList->Create(IDD_FILE_LIST, QGetMainCWnd());
    m_pFileList->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pFileList->ShowWindow(SW_SHOW);
}
