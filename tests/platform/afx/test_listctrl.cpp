// The list view of the headless windows and its notifications, the
// recording DC and the mouse actions.
#include <afx/standin.h>
#include <afxcmn.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 39001;
constexpr int kList = 100;

// A dialog with one list view that notes what its list tells it; Delete
// removes the selected rows, as a list of groups does.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kTemplate) {}
    std::vector<std::wstring> events;

protected:
    // The handler reads the row through the larger structure that begins with the generic header.
    // A non-zero result is how a handler reports the notification as dealt with.
    void OnDblclk(NMHDR* header, LRESULT* result) {
        events.push_back(L"dbl " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
        *result = 1;
    }
    // The selected bit of the new state decides the sign, so a row that gains the selection is
    // noted as "chg 1+" and one that loses it as "chg 1-".
    void OnChanged(NMHDR* header, LRESULT*) {
        const auto* n = reinterpret_cast<NMLISTVIEW*>(header);
        events.push_back(L"chg " + std::to_wstring(n->iItem) + ((n->uNewState & LVIS_SELECTED) ? L"+" : L"-"));
    }
    // Keys other than Delete leave both the rows and the event log untouched.
    void OnKey(NMHDR* header, LRESULT*) {
        if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey != VK_DELETE)
            return;
        // The selection is copied into a vector before anything is deleted, because deleting while
        // walking the positions would shift the rows under the walk.
        auto* list = static_cast<CListCtrl*>(GetDlgItem(kList));
        std::vector<int> rows;
        for (POSITION pos = list->GetFirstSelectedItemPosition(); pos;)
            rows.push_back(list->GetNextSelectedItem(pos));
        // Deleting from the highest index down keeps the remaining indices valid. With rows 0 and
        // 2 selected, going upwards would remove row 0 first, and index 2 would then name the old
        // row 3.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            list->DeleteItem(*it);
        events.push_back(L"del " + std::to_wstring(rows.size()));
    }
    DECLARE_MESSAGE_MAP()
};

// The map matches both the notification code and the control id, so a list with another id would
// not reach these handlers.
BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_NOTIFY(NM_DBLCLK, kList, &ListDialog::OnDblclk)
ON_NOTIFY(LVN_ITEMCHANGED, kList, &ListDialog::OnChanged)
ON_NOTIFY(LVN_KEYDOWN, kList, &ListDialog::OnKey)
END_MESSAGE_MAP()

void RegisterTemplate(DWORD listStyle) {
    // The template keeps the same id whatever the style, so each test registers its own variant
    // before it creates the dialog.
    AfxDialogTemplate t;
    t.id = kTemplate;
    t.caption = L"list";
    t.size = CSize(200, 200);
    t.items.push_back(AfxDialogItem(kList, AfxControlKind::ListCtrl, L"", WS_VISIBLE | LVS_REPORT | listStyle,
                                    CRect(0, 0, 200, 180)));
    AfxRegisterDialogTemplate(t);
}

// Returns null when the dialog has no list view under that id, so callers assert on the result
// before using it. The dialog must already have been created.
CListCtrl* FilledList(ListDialog& dialog) {
    auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(kList));
    if (!list)
        return nullptr;
    list->InsertColumn(0, L"组号");
    list->InsertColumn(1, L"纵筋");
    for (const wchar_t* name : {L"0", L"1", L"2", L"3"}) {
        // Using the current count as the index appends the row. The index that comes back
        // addresses the second cell, so the row named "2" holds "4B12" there.
        const int row = list->InsertItem(list->GetItemCount(), name);
        list->SetItemText(row, 1, (std::wstring(L"4B1") + name).c_str());
    }
    return list;
}

}  // namespace

TEST(ListCtrl, RowsCellsAndColumnsOfAReportView) {
    RegisterTemplate(0);
    ListDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.ShowWindow(SW_SHOW);
    CListCtrl* list = FilledList(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(list->GetColumnHeading(1), CString(L"纵筋"));
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(2, 1), CString(L"4B12"));
    // A row inserted in the middle moves the others down; bad cells answer empty / FALSE.
    EXPECT_EQ(list->InsertItem(1, L"x"), 1);
    // The former row 1 answers at index 2 now, and the new row's second cell is empty because no
    // text was set for it.
    EXPECT_EQ(list->GetItemText(2, 0), CString(L"1"));
    EXPECT_EQ(list->GetItemText(1, 1), CString(L""));
    // Row 9 lies past the five rows and column 2 past the two columns, so each call fails on one
    // coordinate alone.
    EXPECT_FALSE(list->SetItemText(9, 0, L"y"));
    EXPECT_FALSE(list->SetItemText(0, 2, L"y"));
    EXPECT_EQ(list->GetItemText(-1, 0), CString(L""));
    // Five rows end at index 4, so 5 is the first index to be refused.
    EXPECT_FALSE(list->DeleteItem(5));
    EXPECT_TRUE(list->DeleteItem(1));
    EXPECT_EQ(list->GetItemCount(), 4);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(list->GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The program's own selection sends nothing.
    EXPECT_TRUE(list->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    // The selection did change, so the empty log below it shows a missing notification and not a
    // call without effect.
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_TRUE(dialog.events.empty());
    // Row 3 is still selected here, so this also checks that the selection goes away together with
    // the rows.
    EXPECT_TRUE(list->DeleteAllItems());
    EXPECT_EQ(list->GetSelectedCount(), 0);
    EXPECT_EQ(list->GetFirstSelectedItemPosition(), nullptr);
}

TEST(ListCtrl, TheUserSelectsDoubleClicksAndDeletesRows) {
    RegisterTemplate(0);
    ListDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.ShowWindow(SW_SHOW);
    CListCtrl* list = FilledList(dialog);
    ASSERT_NE(list, nullptr);
    // Nothing was selected before, so both rows change and each sends one notification, in row
    // order.
    ASSERT_TRUE(AfxSelectListRows(dialog, kList, {1, 3}));
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"chg 1+", L"chg 3+"}));
    EXPECT_EQ(list->GetSelectedCount(), 2);
    // Selecting row 3 alone clears row 1 only.
    dialog.events.clear();
    ASSERT_TRUE(AfxSelectListRows(dialog, kList, {3}));
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"chg 1-"}));
    // This selection sends notifications of its own. They are cleared so that the next comparison
    // sees the Delete key's events alone.
    ASSERT_TRUE(AfxSelectListRows(dialog, kList, {0, 2}));
    dialog.events.clear();
    ASSERT_TRUE(AfxPressListKey(dialog, kList, VK_DELETE));
    // The two deletions add no change events; the handler's own note is the single entry.
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"del 2"}));
    ASSERT_EQ(list->GetItemCount(), 2);
    // Rows 0 and 2 are gone, so the old rows 1 and 3 have moved up to indices 0 and 1.
    EXPECT_EQ(list->GetItemText(0, 0), CString(L"1"));
    EXPECT_EQ(list->GetItemText(1, 0), CString(L"3"));
    dialog.events.clear();
    ASSERT_TRUE(AfxDblClickListRow(dialog, kList, 1));
    // The double click selects the row first and reports itself second, as the order of the events
    // shows.
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"chg 1+", L"dbl 1"}));
    // Below the rows: the double click names no row.
    dialog.events.clear();
    ASSERT_TRUE(AfxDblClickListRow(dialog, kList, -1));
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"dbl -1"}));
    // Rows out of range, a missing list and a hidden list are refused.
    EXPECT_FALSE(AfxSelectListRows(dialog, kList, {2}));
    // Two rows are left after the deletion, which makes index 2 the first one out of range.
    EXPECT_FALSE(AfxDblClickListRow(dialog, kList, 2));
    EXPECT_FALSE(AfxPressListKey(dialog, kList + 1, VK_DELETE));
    // Row 0 exists and the list is enabled, so hiding the list is what makes the double click
    // fail.
    list->ShowWindow(SW_HIDE);
    EXPECT_FALSE(AfxDblClickListRow(dialog, kList, 0));
}

TEST(ListCtrl, ASingleSelectionListKeepsOneRow) {
    RegisterTemplate(LVS_SINGLESEL);
    ListDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.ShowWindow(SW_SHOW);
    CListCtrl* list = FilledList(dialog);
    ASSERT_NE(list, nullptr);
    // Two rows in one request are refused when the list has LVS_SINGLESEL, while a single row is
    // accepted.
    EXPECT_FALSE(AfxSelectListRows(dialog, kList, {0, 1}));
    EXPECT_TRUE(AfxSelectListRows(dialog, kList, {1}));
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The program's calls obey the same limit: selecting row 2 drops row 0, which had replaced row
    // 1.
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // The call returns the current row and moves the position on. A null position after the first
    // row proves that no second row is selected.
    POSITION pos = list->GetFirstSelectedItemPosition();
    EXPECT_EQ(list->GetNextSelectedItem(pos), 2);
    EXPECT_EQ(pos, nullptr);
}

namespace {

// A window that paints a white field with a border through a memory DC and
// notes the mouse.
class PaintedWnd : public CWnd {
public:
    std::vector<std::wstring> mouse;
    void OnPaint() override {
        CPaintDC dc(this);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        // In Win32 a new memory DC holds a bitmap of one pixel, so a bitmap of the field's size
        // has to be selected before drawing.
        bitmap.CreateCompatibleBitmap(&dc, 50, 40);
        CBitmap* previous = memory.SelectObject(&bitmap);
        memory.FillSolidRect(CRect(0, 0, 50, 40), RGB(255, 255, 255));
        CBrush border(RGB(1, 2, 3));
        memory.FrameRect(CRect(0, 0, 50, 40), &border);
        memory.SetTextColor(RGB(9, 9, 9));
        memory.TextOut(4, 5, CString(L"文字"));
        // The copy moves everything drawn in the memory DC by (10, 20), so the text put at (4, 5)
        // ends up at (14, 25).
        dc.BitBlt(10, 20, 50, 40, &memory, 0, 0, SRCCOPY);
        // The old bitmap goes back first because locals are destroyed in reverse order: the bitmap
        // goes before the memory DC and must not be selected in it then.
        memory.SelectObject(previous);
    }
    void OnMouseMove(UINT, CPoint p) override {
        mouse.push_back(L"move " + std::to_wstring(p.x));
        // The request is used up by one leave notification, so each move makes it again. The size
        // field must be filled in or the call fails.
        TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        TrackMouseEvent(&t);
    }
    void OnMouseLeave() override { mouse.push_back(L"leave"); }
    // A double click notes y where a move notes x, so the two entries check different coordinates.
    void OnLButtonDblClk(UINT, CPoint p) override { mouse.push_back(L"dbl " + std::to_wstring(p.y)); }
};

}  // namespace

TEST(Drawing, APaintThroughAMemoryDCLandsMovedInTheWindowsLastPaint) {
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    EXPECT_TRUE(AfxLastPaint(wnd).empty());
    // The count covers the fill, the frame and the text. Selecting objects, setting the colour and
    // the copy itself add no operation of their own.
    ASSERT_EQ(AfxPaintWindow(wnd), 3);
    const std::vector<AfxDrawOp> ops = AfxLastPaint(wnd);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, AfxDrawOp::Kind::FillRect);
    // The field (0, 0, 50, 40) moved by (10, 20) gives (10, 20, 60, 60).
    EXPECT_EQ(ops[0].rect, CRect(10, 20, 60, 60));
    EXPECT_EQ(ops[0].color, 0xFFFFFFu);
    EXPECT_EQ(ops[1].kind, AfxDrawOp::Kind::FrameRect);
    EXPECT_EQ(ops[1].color, 0x030201u);  // RGB(1, 2, 3) is 0x00BBGGRR
    EXPECT_EQ(ops[2].text, L"文字");
    // Comparing the corner alone keeps the test independent of how wide the text is measured.
    EXPECT_EQ(ops[2].rect.TopLeft(), CPoint(14, 25));
    // A second paint replaces the first.
    ASSERT_EQ(AfxPaintWindow(wnd), 3);
}

TEST(Drawing, TheMouseLeavesOnlyAWindowThatAskedToBeTold) {
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    // No move has come yet, so the window has made no request and the leave is refused.
    EXPECT_FALSE(AfxMouseAt(wnd, AfxMouseAction::Leave, CPoint()));
    ASSERT_TRUE(AfxMouseAt(wnd, AfxMouseAction::Move, CPoint(7, 8)));
    EXPECT_TRUE(winIsMouseLeaveTracked(wnd.GetSafeHwnd()));
    EXPECT_TRUE(AfxMouseAt(wnd, AfxMouseAction::Leave, CPoint()));
    // One notification per request.
    EXPECT_FALSE(AfxMouseAt(wnd, AfxMouseAction::Leave, CPoint()));
    EXPECT_TRUE(AfxMouseAt(wnd, AfxMouseAction::LButtonDblClk, CPoint(1, 33)));
    EXPECT_EQ(wnd.mouse, (std::vector<std::wstring>{L"move 7", L"leave", L"dbl 33"}));
    // A structure size of 0 is invalid, so the request is refused although its other fields are
    // good.
    TRACKMOUSEEVENT bad{0, TME_LEAVE, wnd.GetSafeHwnd(), 0};
    EXPECT_FALSE(TrackMouseEvent(&bad));
    // Tracking is held outside the window object, so it is cleared here to keep a request from
    // reaching a later test.
    winClearMouseTracking();
}
