// The text-result window: "TxtOut" docks the list of the text reports; a
// double click opens the building report in the text editor or lists the
// storey reports, from which a double click opens one.
#include <afxcmn.h>
#include <windows.h>

#include "TolvekFixture.h"

#include <TolvekTextResult.h>

namespace {

using tolvektest::TolvekHost;

// The middle of the list entry `index` (entries 26 high from y = 2).
CPoint EntryPoint(int index) { return CPoint(20, 2 + 26 * index + 13); }

std::vector<std::wstring> EntryNames(const QListWnd& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetEntry(i)->GetName().GetString());
    return out;
}

std::vector<std::wstring> FileRows(CDlgFileList& dialog) {
    std::vector<std::wstring> out;
    auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CDlgFileList::IDC_LIST));
    if (!list)
        return out;
    for (int i = 0; i < list->GetItemCount(); ++i)
        out.push_back(list->GetItemText(i, 0).GetString());
    return out;
}

const std::vector<std::wstring> kMasonryEntries = {
    L"=============砌体结果文件===========",
    L"1. 砌体总体信息       QTTOTAL.OUT",
    L"2. 砌体详细信息       QTDETAIL*.OUT",
};

}  // namespace

TEST_F(TolvekHost, TxtOutDocksTheReportListAndTheStoreyEntryListsOneReportPerStorey) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    winClearShellCalls();
    ASSERT_TRUE(Run(L"TxtOut"));
    QControlBar* bar = MenuManager().GetTextResultBar();
    QPostProcessWnd* wnd = MenuManager().GetTextResultWnd();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(bar->IsDocked());
    EXPECT_EQ(bar->GetIntProperty(), 6);
    EXPECT_EQ(bar->GetZonalStamp(), 2);
    EXPECT_EQ(bar->GetFreeSize(), CSize(250, 250));
    EXPECT_EQ(bar->GetWndManager(), wnd);
    CString title;
    wnd->GetWindowText(title);
    EXPECT_EQ(title, CString(L"分析结果文本显示"));
    EXPECT_EQ(wnd->GetPaneOption2(), 6);
    UINT classStyle = 0;
    EXPECT_TRUE(ruvsmw::IsWindowClassRegistered(L"QListWnd", &classStyle));
    EXPECT_EQ(classStyle, 11u);

    QListWnd& list = wnd->List();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(EntryNames(list), kMasonryEntries);
    // The list fills the window less 5 pixels a side, from y = 28, 34 less than its height.
    CRect rect;
    list.GetWindowRect(&rect);
    wnd->ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(5, 28, 245, 244));

    // Painted white with the border, the entries in it.
    ASSERT_GT(AfxPaintWindow(list), 0);
    const auto ops = AfxLastPaint(list);
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].color, 0xFFFFFFu);
    EXPECT_EQ(ops[1].kind, AfxDrawOp::Kind::FrameRect);
    EXPECT_EQ(ops[1].color, 12164479u);

    // Hover and leave; a click checks the entry under both press and release.
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::Move, EntryPoint(1)));
    EXPECT_EQ(list.Manager().GetHoverBtn(), list.GetEntry(1));
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::Leave, CPoint()));
    EXPECT_EQ(list.Manager().GetHoverBtn(), nullptr);
    AfxMouseAt(list, AfxMouseAction::LButtonDown, EntryPoint(1));
    AfxMouseAt(list, AfxMouseAction::LButtonUp, EntryPoint(2));
    EXPECT_EQ(list.Manager().GetCheckBtn(), nullptr);
    AfxMouseAt(list, AfxMouseAction::LButtonDown, EntryPoint(2));
    AfxMouseAt(list, AfxMouseAction::LButtonUp, EntryPoint(2));
    EXPECT_EQ(list.Manager().GetCheckBtn(), list.GetEntry(2));
    EXPECT_TRUE(list.GetEntry(2)->GetCheck());

    // The building report opens in the text editor, maximised.
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(1)));
    auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, L"open");
    EXPECT_EQ(calls[0].file, L"notepad.exe");
    EXPECT_EQ(calls[0].parameters, (Project().GetProjectPath() + L"QTTotal.out").GetString());
    EXPECT_EQ(calls[0].show, SW_SHOWMAXIMIZED);

    // The storey reports: one per storey of this all-masonry building.
    const int storeys = Global().GetFloorNum();
    ASSERT_GE(storeys, 2);
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(2)));
    CDlgFileList* files = MenuManager().GetFileList();
    ASSERT_NE(files, nullptr);
    ASSERT_NE(files->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(files->IsWindowVisible());
    CString caption;
    files->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"选择文件"));
    std::vector<std::wstring> expected;
    for (int n = 1; n <= storeys; ++n)
        expected.push_back(L"QTDetail" + std::to_wstring(n) + L".out");
    EXPECT_EQ(FileRows(*files), expected);
    EXPECT_EQ(files->m_nKind, 0);
    // The last row is selected; a double click on the second opens it.
    auto* rows = dynamic_cast<CListCtrl*>(files->GetDlgItem(CDlgFileList::IDC_LIST));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetColumnHeading(0), CString(L"文件列表"));
    EXPECT_EQ(rows->GetItemState(storeys - 1, LVIS_SELECTED), LVIS_SELECTED);
    winClearShellCalls();
    ASSERT_TRUE(AfxDblClickListRow(*files, CDlgFileList::IDC_LIST, 1));
    calls = winShellCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters, (Project().GetProjectPath() + L"QTDetail2.out").GetString());

    // A missing storey file: the not-found line, nothing opened.
    std::filesystem::remove(dir / "QTDetail1.out");
    winClearShellCalls();
    console.Clear();
    ASSERT_TRUE(AfxDblClickListRow(*files, CDlgFileList::IDC_LIST, 0));
    EXPECT_TRUE(winShellCalls().empty());
    EXPECT_TRUE(PrintedPart(L"未找到当前层计算结果文件，请确认已经完成计算。"));

    // "TxtOut" again docks the same bar; "关闭" closes the file list.
    ASSERT_TRUE(Run(L"TxtOut"));
    EXPECT_EQ(MenuManager().GetTextResultBar(), bar);
    ASSERT_TRUE(AfxClickDlgItem(*files, CDlgFileList::IDC_CLOSE));
    EXPECT_EQ(files->GetSafeHwnd(), nullptr);
}

TEST_F(TolvekHost, TxtOutBeforeAnyCalculationAndInAppraisalMode) {
    OpenExample("brick-residence");
    ruvspara::Set(1801, 1);  // the appraisal switch
    ruvSParaSave();
    EnterTab();
    // An appraisal model shows the two appraisal entries as well (the list is
    // fixed when the window is made).
    Global().SetJDJGModelType(0);
    ASSERT_NE(Global().GetJDJGModelType(), 0);
    winClearShellCalls();
    console.Clear();
    ASSERT_TRUE(Run(L"TxtOut"));
    QPostProcessWnd* wnd = MenuManager().GetTextResultWnd();
    ASSERT_NE(wnd, nullptr);
    QListWnd& list = wnd->List();
    std::vector<std::wstring> expected = kMasonryEntries;
    expected.push_back(L"3. 鉴定总体信息       QTTOTALJD.OUT");
    expected.push_back(L"4. 鉴定详细信息       QTDETAILJD*.OUT");
    EXPECT_EQ(EntryNames(list), expected);
    // No report yet: the not-found line, no editor.
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(1)));
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(3)));
    EXPECT_TRUE(winShellCalls().empty());
    const auto& prints = console.Prints();
    EXPECT_EQ(std::count_if(prints.begin(), prints.end(),
                            [](const std::wstring& p) {
                                return p.find(L"未找到总体信息结果文件，请确认已经完成计算。") != std::wstring::npos;
                            }),
              2);
    // Without a model the storey list is empty.
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(4)));
    CDlgFileList* files = MenuManager().GetFileList();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->m_nKind, 1);
    EXPECT_TRUE(FileRows(*files).empty());
    // After a calculation: the appraisal storey reports by their names, one
    // per storey, in the same (open) file list.
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_EQ(MenuManager().GetTextResultWnd(), wnd);
    ASSERT_TRUE(AfxMouseAt(list, AfxMouseAction::LButtonDblClk, EntryPoint(4)));
    ASSERT_EQ(MenuManager().GetFileList(), files);
    const std::vector<std::wstring> rows = FileRows(*files);
    ASSERT_EQ(static_cast<int>(rows.size()), Global().GetFloorNum());
    EXPECT_EQ(rows.front(), L"QTDetailJD1.out");
    EXPECT_EQ(rows.back(), L"QTDetailJD" + std::to_wstring(rows.size()) + L".out");
    // Leaving the tab closes the bar and the file list.
    LeaveTab();
    EXPECT_EQ(MenuManager().GetTextResultBar(), nullptr);
    EXPECT_EQ(MenuManager().GetFileList(), nullptr);
}

TEST_F(TolvekHost, TheStoreyReportsOfABottomFrameBuildingLeaveTheFrameStoreysOut) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(qtGlobalData::IsFrame());
    ASSERT_TRUE(Run(L"TxtOut"));
    QPostProcessWnd* wnd = MenuManager().GetTextResultWnd();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(AfxMouseAt(wnd->List(), AfxMouseAction::LButtonDblClk, EntryPoint(2)));
    CDlgFileList* files = MenuManager().GetFileList();
    ASSERT_NE(files, nullptr);
    const int frame = Global().GetFrameNum();
    ASSERT_GE(frame, 1);
    std::vector<std::wstring> expected;
    for (int n = frame + 1; n <= Global().GetFloorNum(); ++n)
        expected.push_back(L"QTDetail" + std::to_wstring(n) + L".out");
    EXPECT_EQ(FileRows(*files), expected);
}

TEST_F(TolvekHost, WithoutTheHostsClassRegistrarTheListIsNotCreated) {
    OpenExample("brick-residence");
    EnterTab();
    ruvsmw::OfferClassRegistrar(false);
    ASSERT_TRUE(Run(L"TxtOut"));
    QPostProcessWnd* wnd = MenuManager().GetTextResultWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->List().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(AfxMouseAt(wnd->List(), AfxMouseAction::LButtonDblClk, EntryPoint(1)));
}
