// The headless windows: dialog templates, modal and modeless dialogs, data
// exchange, what the user does to controls, message maps, positions and the
// lifetime of windows and their wrappers.
#include <afxwin.h>
#include <afx/standin.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kOptions = 7001;
constexpr UINT kDisplay = 7002;
constexpr UINT kNumbers = 7003;

// Three check boxes preset by the dialog, OK and Cancel.
void RegisterOptions() {
    AfxDialogTemplate t;
    t.id = kOptions;
    t.caption = L"计算选项";
    t.size = CSize(300, 200);
    // Items that name no style are visible, so the hint has to pass 0 to be hidden.
    t.items = {{4032, AfxControlKind::CheckBox, L"混凝土构件"},
               {4033, AfxControlKind::CheckBox, L"底框"},
               {4034, AfxControlKind::CheckBox, L"砌体"},
               {4035, AfxControlKind::Static, L"提示", 0},  // hidden
               {IDOK, AfxControlKind::PushButton, L"确定"},
               {IDCANCEL, AfxControlKind::PushButton, L"取消"}};
    // Registration answers 0 for a new id and 1 when it replaces one. Every fixture test registers
    // again, so both must pass.
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
}

// A radio group with a group box and a hidden button inside it, then a
// second group; two action buttons, one disabled.
void RegisterDisplay() {
    AfxDialogTemplate t;
    t.id = kDisplay;
    t.caption = L"";
    t.size = CSize(200, 400);
    // In the first group the radio buttons count 4070, 4071, 4080, 4091 as 0 to 3: the group box
    // is skipped and the hidden button is counted. WS_GROUP on 4059 starts the second group, and
    // on button 2 it ends that one.
    t.items = {{4070, AfxControlKind::RadioButton, L"构件编号", WS_VISIBLE | WS_GROUP},
               {4071, AfxControlKind::RadioButton, L"荷载图"},
               {4090, AfxControlKind::GroupBox, L"底框层倾覆力矩"},
               {4080, AfxControlKind::RadioButton, L"10加固做法", 0},
               {4091, AfxControlKind::RadioButton, L"地震 X向"},
               {4059, AfxControlKind::RadioButton, L"大片墙", WS_VISIBLE | WS_GROUP},
               {4060, AfxControlKind::RadioButton, L"小片墙"},
               {2, AfxControlKind::PushButton, L"应用", WS_VISIBLE | WS_GROUP},
               {4049, AfxControlKind::PushButton, L"增大", WS_VISIBLE | WS_DISABLED},
               {1, AfxControlKind::PushButton, L"关闭"}};
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
}

void RegisterNumbers() {
    AfxDialogTemplate t;
    t.id = kNumbers;
    t.caption = L"梁垫输入";
    // Edits 4040 and 4041 take typing while 4042 is read-only, which lets one dialog cover both
    // kinds.
    t.items = {{4040, AfxControlKind::Edit, L""},
               {4041, AfxControlKind::Edit, L""},
               {4042, AfxControlKind::Edit, L"", WS_VISIBLE | ES_READONLY},
               {IDOK, AfxControlKind::PushButton, L"确定"}};
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
}

class OptionsDialog : public CDialog {
public:
    OptionsDialog() : CDialog(kOptions) {}
    // All three boxes start ticked, so a single click in a test unticks one and shows up as a 0.
    int m_concrete = 1, m_frame = 1, m_masonry = 1;

protected:
    // The same function serves both directions; the exchange object decides whether members fill
    // the controls or the controls fill the members.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, 4032, m_concrete);
        DDX_Check(pDX, 4033, m_frame);
        DDX_Check(pDX, 4034, m_masonry);
    }
};

class DisplayDialog : public CDialog {
public:
    // Both members hold a position within a radio group, counted from 0, and not a control id; -1
    // means that nothing is checked.
    int m_type = 0;
    int m_wallKind = 0;
    std::vector<std::string> m_calls;

    // The click changes the controls alone, so the handler reads them into the members first.
    // Without that it would note the value from the last exchange.
    void OnApply() {
        UpdateData(TRUE);
        m_calls.push_back("apply " + std::to_string(m_type));
    }
    void OnGrow() { m_calls.push_back("grow"); }
    // Both buttons of the second group are mapped here, so the handler learns which one is checked
    // from the exchange.
    void OnWallKind() {
        UpdateData(TRUE);
        m_calls.push_back("wall kind " + std::to_string(m_wallKind));
    }

protected:
    // Each call names the first button of its group and finds the others by itself, up to the next
    // WS_GROUP.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Radio(pDX, 4070, m_type);
        DDX_Radio(pDX, 4059, m_wallKind);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DisplayDialog, CDialog)
    ON_BN_CLICKED(2, &DisplayDialog::OnApply)
    ON_BN_CLICKED(4049, &DisplayDialog::OnGrow)
    ON_BN_CLICKED(4059, &DisplayDialog::OnWallKind)
    ON_BN_CLICKED(4060, &DisplayDialog::OnWallKind)
END_MESSAGE_MAP()

class NumbersDialog : public CDialog {
public:
    NumbersDialog() : CDialog(kNumbers) {}
    int m_thickness = 400;
    double m_width = 240.5;
    CString m_note = L"只读";
    std::vector<std::string> m_changes;

    // Mapped to edit 4040 alone, so changes in the other edits are not noted.
    void OnChange() { m_changes.push_back("change"); }

protected:
    // Each range check directly follows the exchange of its value, and a failure stops the rest.
    // The member already holds the refused value by then, as the test that types -5 shows.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 4040, m_thickness);
        DDV_MinMaxInt(pDX, m_thickness, 0, 100000);
        DDX_Text(pDX, 4041, m_width);
        DDV_MinMaxDouble(pDX, m_width, 0.0, 100000.0);
        DDX_Text(pDX, 4042, m_note);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NumbersDialog, CDialog)
    ON_EN_CHANGE(4040, &NumbersDialog::OnChange)
END_MESSAGE_MAP()

class ComboDialog : public CDialog {
public:
    // The dialog opens with an empty list, so this first index matches no item.
    int m_index = 1;
    int m_changes = 0;
    void OnPick() { ++m_changes; }

protected:
    // The selection travels as an index, so the member says nothing about the text of the item.
    void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, 1040, m_index); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ComboDialog, CDialog)
    ON_CBN_SELCHANGE(1040, &ComboDialog::OnPick)
END_MESSAGE_MAP()

// Installs a modal hook and a message-box recorder for one test.
class Windows : public ::testing::Test {
protected:
    // The window count is taken before the test body makes any window; TearDown compares against
    // it.
    void SetUp() override {
        RegisterOptions();
        RegisterDisplay();
        RegisterNumbers();
        m_alive = AfxWindowsAlive();
        // Each box is answered with OK at once, so no test waits for a user. The text is copied
        // because the view need not outlive the call.
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view, UINT) {
            m_messages.emplace_back(text);
            return IDOK;
        });
    }
    // Runs after the locals of the test body are gone, so a window still counted here is a leak.
    // The hook and the handler are dropped because they may refer to objects that no longer exist.
    void TearDown() override {
        AfxSetModalHook(nullptr);
        winSetMessageBoxHandler(nullptr);
        EXPECT_EQ(AfxWindowsAlive(), m_alive) << "every window made by the test is gone";
    }
    int m_alive = 0;
    std::vector<std::wstring> m_messages;
};

TEST(DialogTemplates, RegistrationRefusesBadTemplates) {
    struct Case {
        UINT id;
        std::vector<UINT> itemIds;
        int result;
    };
    // The order of the rows matters: the second is refused and registers nothing, so the third is
    // the first to use 7101 and answers 0, and the fourth replaces it and answers 1.
    const Case cases[] = {
        {0, {1}, -1},                                        // no id
        {7101, {1, 2, 1}, -1},                               // a control id twice
        {7101, {0, 0, static_cast<UINT>(-1), 0xFFFF, 0xFFFF}, 0},  // unnamed labels repeat
        {7101, {5}, 1},                                      // the same id again replaces
    };
    for (const Case& c : cases) {
        AfxDialogTemplate t;
        t.id = c.id;
        for (UINT id : c.itemIds)
            t.items.emplace_back(id, AfxControlKind::Static);
        EXPECT_EQ(AfxRegisterDialogTemplate(t), c.result) << c.id;
    }
    ASSERT_NE(AfxFindDialogTemplate(7101), nullptr);
    // One item is left from the last registration, not the five of the one before, so replacing
    // does not merge.
    EXPECT_EQ(AfxFindDialogTemplate(7101)->items.size(), 1u);
    EXPECT_EQ(AfxFindDialogTemplate(7199), nullptr);
}

TEST_F(Windows, ModalDialogWithoutAHookIsAcceptedAsShown) {
    OptionsDialog dlg;
    // The value 0 must travel into the box and back, which tells a real exchange from members left
    // alone.
    dlg.m_frame = 0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_concrete, 1);
    EXPECT_EQ(dlg.m_frame, 0);
    EXPECT_EQ(dlg.m_masonry, 1);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "the window goes when DoModal returns";
}

TEST_F(Windows, ModalHookWorksTheControlsAndPresses) {
    struct Case {
        const char* what;
        std::vector<int> clicks;  // before the press
        int press;
        INT_PTR result;
        int concrete, frame, masonry;
    };
    // Each case starts from a new dialog with all boxes ticked, so the expected values are 1
    // except where a box was clicked an odd number of times and OK followed.
    const Case cases[] = {
        {"untick one box, OK", {4033}, IDOK, IDOK, 1, 0, 1},
        {"untick two boxes, OK", {4032, 4034}, IDOK, IDOK, 0, 1, 0},
        {"tick twice, OK", {4033, 4033}, IDOK, IDOK, 1, 1, 1},
        {"untick, Cancel: the members keep their values", {4033}, IDCANCEL, IDCANCEL, 1, 1, 1},
        {"a hidden control cannot be clicked", {4035}, IDOK, IDOK, 1, 1, 1},
    };
    for (const Case& c : cases) {
        UINT seen = 0;
        CString caption;
        // The hook runs while the dialog is open and its return value is the button to press. It
        // captures locals of this loop pass, and DoModal finishes within the same pass.
        AfxSetModalHook([&](CDialog& d, UINT id, int) {
            seen = id;
            d.GetWindowText(caption);
            for (int click : c.clicks)
                AfxClickDlgItem(d, click);
            return c.press;
        });
        OptionsDialog dlg;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        // The hook must have run with this template's id; a hook that was never called would leave
        // 0 here.
        EXPECT_EQ(seen, kOptions) << c.what;
        EXPECT_EQ(caption, L"计算选项") << c.what;
        EXPECT_EQ(dlg.m_concrete, c.concrete) << c.what;
        EXPECT_EQ(dlg.m_frame, c.frame) << c.what;
        EXPECT_EQ(dlg.m_masonry, c.masonry) << c.what;
    }
}

TEST_F(Windows, ModalDialogThatDoesNotValidateStaysOpenUntilCancelled) {
    // The default answer: OK is refused by the range check, then Cancel.
    AfxSetModalHook([](CDialog& d, UINT, int round) {
        if (round == 0)
            AfxTypeDlgItemText(d, 4040, L"-5");
        // Round 0 types a bad value and presses OK. The dialog stays open, and in later rounds 0
        // means that the hook has no answer.
        return round == 0 ? IDOK : 0;
    });
    NumbersDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "no answer ended it: cancelled after the last round";
    EXPECT_EQ(dlg.m_thickness, -5) << "the text was read before the range check refused it";
    // One message for the one refused OK; cancelling reads no controls and so checks nothing.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], L"请输入一个介于 0 和 100000 之间的整数。");
    // The typing is the single change noted, so filling the edit when the dialog opened was not
    // reported.
    EXPECT_EQ(dlg.m_changes.size(), 1u);

    // Without the hook the second dialog is accepted as it stands, with 400 and 240.5 inside their
    // ranges.
    AfxSetModalHook(nullptr);
    m_messages.clear();
    NumbersDialog plain;
    EXPECT_EQ(plain.DoModal(), IDOK) << "the values it shows read back";
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(Windows, TextExchangeReadsNumbersStrictly) {
    struct Case {
        const wchar_t* thickness;
        const wchar_t* width;
        bool ok;
        const wchar_t* message;  // null: none
    };
    // Blanks around a number and an exponent are accepted, so "2.5e2" reads as 250. Empty text,
    // trailing letters, a value too large for an int and "inf" are not numbers here, while 100001
    // reads well but misses the range by one.
    const Case cases[] = {
        {L"370", L"240", true, nullptr},
        {L" 370 ", L"2.5e2", true, nullptr},
        {L"", L"240", false, L"请输入一个整数。"},
        {L"12abc", L"240", false, L"请输入一个整数。"},
        {L"99999999999", L"240", false, L"请输入一个整数。"},
        {L"370", L"x", false, L"请输入一个数字。"},
        {L"370", L"inf", false, L"请输入一个数字。"},
        {L"370", L"100001", false, L"请输入一个介于 0 和 100000 之间的数字。"},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        NumbersDialog dlg;
        ASSERT_TRUE(dlg.Create(kNumbers, nullptr));
        // Create has already filled the edits from the members, so the texts of the case go in
        // afterwards.
        dlg.SetDlgItemText(4040, c.thickness);
        dlg.SetDlgItemText(4041, c.width);
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE) << std::wstring(c.thickness) << " " << c.width;
        if (c.message) {
            ASSERT_EQ(m_messages.size(), 1u) << "the first failure stops the exchange";
            EXPECT_EQ(m_messages[0], c.message);
        } else {
            EXPECT_TRUE(m_messages.empty());
        }
        dlg.DestroyWindow();
    }
    // Shown: integers as they are, reals to 15 significant digits.
    NumbersDialog dlg;
    // The sum is 0.30000000000000004 as a double; cut to 15 significant digits it shows as 0.3.
    dlg.m_width = 0.1 + 0.2;
    ASSERT_TRUE(dlg.Create(kNumbers, nullptr));
    CString text;
    dlg.GetDlgItemText(4040, text);
    EXPECT_EQ(text, L"400");
    dlg.GetDlgItemText(4041, text);
    EXPECT_EQ(text, L"0.3");
    // The program can fill the read-only edit through the exchange, although typing into it is
    // refused below.
    dlg.GetDlgItemText(4042, text);
    EXPECT_EQ(text, L"只读");
    EXPECT_FALSE(AfxTypeDlgItemText(dlg, 4042, L"改")) << "a read-only edit takes no typing";
}

TEST_F(Windows, RadioGroupsEndAtTheNextGroupAndCountOnlyRadioButtons) {
    DisplayDialog dlg;
    dlg.m_type = 3;  // 地震 X向: after the group box and the hidden button
    dlg.m_wallKind = 1;
    ASSERT_TRUE(dlg.Create(kDisplay, nullptr));
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the template has no WS_VISIBLE";
    // Index 3 lands on 4091, which shows that the hidden button took index 2 and the group box
    // none.
    EXPECT_EQ(dlg.GetCheckedRadioButton(4070, 4091), 4091);
    EXPECT_EQ(dlg.GetCheckedRadioButton(4059, 4060), 4060);
    dlg.ShowWindow(SW_SHOW);

    // A click checks the button and clears the rest of its group only.
    EXPECT_TRUE(AfxClickDlgItem(dlg, 4071));
    // 4071 and 4091 share a group, so the click moves the check. Button 4060 belongs to the next
    // group and keeps its own.
    EXPECT_EQ(dlg.IsDlgButtonChecked(4091), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(4060), 1u);
    EXPECT_TRUE(AfxClickDlgItem(dlg, 2));
    EXPECT_TRUE(AfxClickDlgItem(dlg, 4059));
    EXPECT_FALSE(AfxClickDlgItem(dlg, 4049)) << "disabled";
    EXPECT_FALSE(AfxClickDlgItem(dlg, 4080)) << "hidden";
    EXPECT_FALSE(AfxClickDlgItem(dlg, 9999)) << "missing";
    // Two entries for six clicks: 4071 has no handler, and the disabled, hidden and missing
    // controls ran none. Index 1 is 4071 and index 0 is 4059.
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"apply 1", "wall kind 0"}));

    // Enabled again, the handler runs.
    dlg.GetDlgItem(4049)->EnableWindow(TRUE);
    EXPECT_TRUE(AfxClickDlgItem(dlg, 4049));
    EXPECT_EQ(dlg.m_calls.back(), "grow");

    // Nothing checked in a group reads as -1.
    dlg.CheckRadioButton(4070, 4091, 0);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_type, -1);

    // "关闭" (1) is IDOK: the base closes a modeless dialog by hiding it.
    EXPECT_TRUE(AfxClickDlgItem(dlg, 1));
    // The window is hidden but not destroyed, so the end flag and the result can still be read
    // from the dialog.
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), IDOK);
}

TEST_F(Windows, ExchangeWithAMissingControlFails) {
    class Broken : public CDialog {
    public:
        int m_value = 0;

    protected:
        // Template 7001 has the box 4032 but no control 5555, so the first exchange works and the
        // second fails.
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_Check(pDX, 4032, m_value);
            DDX_Check(pDX, 5555, m_value);
        }
    };
    Broken dlg;
    ASSERT_TRUE(dlg.Create(kOptions, nullptr)) << "a failed exchange at start does not stop the creation";
    // The failed exchange at creation left the member at 0, so a 1 afterwards must come from this
    // tick.
    dlg.CheckDlgButton(4032, BST_CHECKED);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_value, 1) << "controls before the missing one were read";

    // No template has this id. DoModal reports that with -1, Create with FALSE.
    CDialog missing(7777, nullptr);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create(7777, nullptr));
}

TEST_F(Windows, PositionsAreRelativeToTheParentsClientArea) {
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_VISIBLE, CRect(100, 50, 1100, 850), nullptr, 0));
    CWnd view;
    // A child's rectangle is relative to its parent: (200, 150) inside a frame at (100, 50) is
    // (300, 200) on the screen, with a size of 700 by 600.
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(200, 150, 900, 750), &frame, 0xE900));
    EXPECT_FALSE(CWnd().Create(nullptr, L"", WS_CHILD, CRect(), nullptr, 0)) << "a child needs a parent";

    CPoint p(0, 0);
    view.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(300, 200));
    CRect r;
    view.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(300, 200, 1000, 800));
    // The client rectangle starts at (0, 0) whatever the window's place, and equals the full size
    // here.
    view.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 700, 600));
    CPoint back(320, 220);
    view.ScreenToClient(&back);
    EXPECT_EQ(back, CPoint(20, 20));

    // A dialog placed 20 pixels right of and below the view's corner, size kept.
    OptionsDialog dlg;
    ASSERT_TRUE(dlg.Create(kOptions, &frame));
    CPoint corner(0, 0);
    view.ClientToScreen(&corner);
    // The width and height of 0 are ignored because of SWP_NOSIZE; without that flag the dialog
    // would shrink to nothing. SWP_SHOWWINDOW shows it in the same call.
    ASSERT_TRUE(dlg.SetWindowPos(nullptr, corner.x + 20, corner.y + 20, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    dlg.GetWindowRect(&r);
    // The corner (300, 200) plus 20 each way gives (320, 220), and the template's 300 by 200 gives
    // the far corner (620, 420).
    EXPECT_EQ(r, CRect(320, 220, 620, 420));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetParent(), &frame) << "the owner of a top-level window";

    // Hiding the frame hides its children, not the windows it owns.
    frame.ShowWindow(SW_HIDE);
    // A child is visible only while its parent is, so the view reads as hidden although its own
    // style did not change.
    EXPECT_FALSE(view.IsWindowVisible());
    EXPECT_TRUE(dlg.IsWindowVisible());

    // Destroying the frame takes its children and owned windows with it.
    frame.DestroyWindow();
    // Both objects outlive their windows here, so their handles must be cleared and not left
    // pointing at destroyed windows.
    EXPECT_EQ(view.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(Windows, StackingSizeNotificationsAndRepaints) {
    class Sized : public CWnd {
    public:
        std::vector<CSize> sizes;
        // Notes each size the window is told, so the test can count the notifications as well as
        // compare them.
        void OnSize(UINT, int cx, int cy) override { sizes.emplace_back(cx, cy); }
    };
    Sized a;
    CWnd b;
    ASSERT_TRUE(a.Create(nullptr, L"a", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(b.Create(nullptr, L"b", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(AfxTopLevelWindows().front(), &b) << "a new window comes on top";
    a.BringWindowToTop();
    EXPECT_EQ(AfxTopLevelWindows().front(), &a);
    // The call moves the window under another one, and a z-order change would show at once because
    // b was on top before a was raised.
    b.SetWindowPos(nullptr, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(AfxTopLevelWindows().front(), &a) << "SWP_NOZORDER keeps the order";

    a.MoveWindow(5, 5, 10, 10);  // moved, same size
    a.MoveWindow(5, 5, 40, 30);
    a.SetWindowPos(nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER);
    // Creating the window and moving it without a new size add no entry, so the two real size
    // changes are all that is left.
    EXPECT_EQ(a.sizes, (std::vector<CSize>{CSize(40, 30), CSize(50, 60)}));
    // Earlier moves may have caused repaints, so the test compares with the count at this point.
    // The two calls add one each.
    const int before = AfxRepaintCount(a);
    a.Invalidate();
    a.UpdateWindow();
    EXPECT_EQ(AfxRepaintCount(a), before + 2);
}

TEST_F(Windows, WrappersFollowTheirWindows) {
    OptionsDialog dlg;
    ASSERT_TRUE(dlg.Create(kOptions, nullptr));
    // GetDlgItem hands out a wrapper of the control's class, the same each time.
    CWnd* item = dlg.GetDlgItem(4034);
    ASSERT_NE(item, nullptr);
    // Callers may keep the pointer, since a second request returns the same object and not a new
    // one.
    EXPECT_EQ(dlg.GetDlgItem(4034), item);
    EXPECT_EQ(item->GetDlgCtrlID(), 4034);
    EXPECT_EQ(item->GetParent(), &dlg);
    auto* box = dynamic_cast<CButton*>(item);
    ASSERT_NE(box, nullptr);
    // The box is checked because m_masonry starts as 1 and creation ran the exchange.
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    box->SetCheck(0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(4034), 0u);
    EXPECT_EQ(dlg.GetDlgItem(4099), nullptr);
    EXPECT_EQ(CWnd::FromHandle(dlg.GetSafeHwnd()), &dlg);

    {
        // A member attached to a control works the window's state; when it
        // goes, the control stays.
        CButton member;
        // Attaching makes the member the wrapper of the control, so GetDlgItem returns its address
        // from now on. A control takes one such object at a time.
        EXPECT_TRUE(member.SubclassDlgItem(4032, &dlg));
        EXPECT_FALSE(CButton().SubclassDlgItem(4032, &dlg)) << "attached already";
        EXPECT_EQ(dlg.GetDlgItem(4032), &member);
        member.SetCheck(0);
        EXPECT_EQ(dlg.IsDlgButtonChecked(4032), 0u);
    }
    // The member is gone, so a new wrapper is handed out. The cleared check is still there because
    // the window holds it and not the wrapper.
    ASSERT_NE(dlg.GetDlgItem(4032), nullptr);
    EXPECT_EQ(dlg.IsDlgButtonChecked(4032), 0u);

    // The handle is saved first because the dialog forgets it on destruction, and the lookup below
    // needs the old value.
    const HWND handle = dlg.GetSafeHwnd();
    EXPECT_TRUE(dlg.DestroyWindow());
    // The window is already gone, so a second call reports failure and does nothing more.
    EXPECT_FALSE(dlg.DestroyWindow());
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(4032), nullptr);

    // A dialog object that goes first takes its window along.
    const int alive = AfxWindowsAlive();
    // The object is on the heap so that the test can destroy it while its window is still open.
    auto owned = std::make_unique<OptionsDialog>();
    ASSERT_TRUE(owned->Create(kOptions, nullptr));
    EXPECT_GT(AfxWindowsAlive(), alive);
    owned.reset();
    EXPECT_EQ(AfxWindowsAlive(), alive);
}

TEST_F(Windows, ComboBoxesAndReparenting) {
    AfxDialogTemplate t;
    t.id = 7004;
    t.items = {{1040, AfxControlKind::ComboBox}};
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
    ComboDialog dlg;
    ASSERT_TRUE(dlg.Create(7004, nullptr));
    auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(1040));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "index 1 of an empty list selects nothing";
    EXPECT_EQ(combo->AddString(L"M5"), 0);
    EXPECT_EQ(combo->AddString(L"M7.5"), 1);
    // Inserting at 0 shifts the others, so the list is M2.5, M5, M7.5 and the last is found at
    // index 2.
    EXPECT_EQ(combo->InsertString(0, L"M2.5"), 0);
    EXPECT_EQ(combo->AddString(nullptr), CB_ERR);
    EXPECT_EQ(combo->FindStringExact(-1, L"M7.5"), 2);
    // Three items end at index 2; the refused index leaves nothing selected.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    dlg.ShowWindow(SW_SHOW);
    // A user's choice sends one notification, and the refused choice of index 3 sends none, hence
    // the count of 1.
    EXPECT_TRUE(AfxSelectDlgItem(dlg, 1040, 2));
    EXPECT_FALSE(AfxSelectDlgItem(dlg, 1040, 3));
    EXPECT_EQ(dlg.m_changes, 1);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_index, 2);
    CString text;
    // The call returns the length of the text, 4 for "M7.5", and fills the string.
    EXPECT_EQ(combo->GetLBText(2, text), 4);
    EXPECT_EQ(text, L"M7.5");
    // The result is the number of items left. The selected item was at 2 and slides to 1.
    EXPECT_EQ(combo->DeleteString(0), 2);
    EXPECT_EQ(combo->GetCurSel(), 1) << "the selection moves with its item";

    // Made a child of another window, the dialog shows through it.
    CWnd bar;
    ASSERT_TRUE(bar.Create(nullptr, L"bar", 0, CRect(50, 60, 350, 460), nullptr, 0));
    // SetParent returns the former parent, and the dialog had none.
    EXPECT_EQ(dlg.SetParent(&bar), nullptr);
    // The dialog is already the bar's child, so this would close a loop of parents. The null here
    // stands for a refusal, and the parent stays as it was.
    EXPECT_EQ(bar.SetParent(&dlg), nullptr) << "not under its own child";
    EXPECT_EQ(dlg.GetParent(), &bar);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the bar is hidden";
    bar.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Coordinates now count from the bar, so (0, 0) is the bar's corner (50, 60) on the screen.
    dlg.MoveWindow(0, 0, 100, 100, FALSE);
    CRect r;
    dlg.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 60, 150, 160));
    bar.DestroyWindow();
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "a child goes with its parent";
}

// ---------------------------------------------------------------- focus, Esc and the close box
constexpr UINT kFocus = 7010;

// Two edits, a push button and a hidden button 2: the modeless window of a
// list that cannot be closed by a visible 关闭.
class FocusDialog : public CDialog {
public:
    FocusDialog() : CDialog(kFocus) {}
    // Replaces the base's hiding with destruction. The dialog object itself stays, so a test can
    // still read the count after its window is gone.
    void OnCancel() override {
        ++cancels;
        DestroyWindow();
    }
    void OnLeaveFirst() { left.push_back(4080); }
    void OnLeaveSecond() { left.push_back(4081); }
    void OnPress() { left.push_back(-1); }
    // One list for both kinds of events keeps their order, so a test can tell whether the edit was
    // left before the click ran.
    std::vector<int> left;  // edits left, -1 for the button's click
    int cancels = 0;
    DECLARE_MESSAGE_MAP()
};

// Both edits report the loss of focus to separate handlers, because the handlers take no argument
// that names the control.
BEGIN_MESSAGE_MAP(FocusDialog, CDialog)
ON_EN_KILLFOCUS(4080, &FocusDialog::OnLeaveFirst)
ON_EN_KILLFOCUS(4081, &FocusDialog::OnLeaveSecond)
ON_BN_CLICKED(4079, &FocusDialog::OnPress)
END_MESSAGE_MAP()

void RegisterFocus() {
    AfxDialogTemplate t;
    t.id = kFocus;
    t.caption = L"柱钢筋设置";
    t.size = CSize(200, 100);
    // Button 2 exists but is hidden, so a click cannot reach it while Esc and the close box still
    // can call OnCancel.
    t.items = {{4080, AfxControlKind::Edit, L""},
               {4081, AfxControlKind::Edit, L""},
               {4079, AfxControlKind::PushButton, L"指定"},
               {IDCANCEL, AfxControlKind::PushButton, L"关闭", 0}};  // hidden
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
}

TEST_F(Windows, LeavingAnEditNotifiesItsWindowOnce) {
    RegisterFocus();
    FocusDialog dlg;
    ASSERT_TRUE(dlg.Create(kFocus));
    dlg.ShowWindow(SW_SHOW);
    // Typing moves the focus to the edit. None was left before it, so the list stays empty.
    ASSERT_TRUE(AfxTypeDlgItemText(dlg, 4080, L"4B14"));
    EXPECT_TRUE(dlg.left.empty());
    ASSERT_TRUE(AfxTypeDlgItemText(dlg, 4080, L"4B16"));  // the focus stays
    ASSERT_TRUE(AfxTypeDlgItemText(dlg, 4081, L"2B14"));  // leaves 4080
    ASSERT_TRUE(AfxClickDlgItem(dlg, 4079));              // leaves 4081, then the click
    ASSERT_TRUE(AfxClickDlgItem(dlg, 4079));              // a button had the focus: nothing left
    // 4080 is noted when typing starts in 4081, and 4081 when the button takes the focus; the two
    // clicks follow as -1 each.
    EXPECT_EQ(dlg.left, (std::vector<int>{4080, 4081, -1, -1}));
    ASSERT_TRUE(AfxLeaveDlgItem(dlg, 4081));
    EXPECT_EQ(dlg.left.back(), 4081);
    EXPECT_FALSE(AfxLeaveDlgItem(dlg, 4079)) << "not an edit";
    EXPECT_FALSE(AfxLeaveDlgItem(dlg, 4999));
    dlg.DestroyWindow();
}

TEST_F(Windows, EscAndTheCloseBoxReachAModelessDialogWithoutButton2) {
    RegisterFocus();
    // Both ways of closing must behave alike, so each pass makes a new dialog and tries one of
    // them.
    for (const bool esc : {true, false}) {
        FocusDialog dlg;
        ASSERT_TRUE(dlg.Create(kFocus));
        // A window that is not shown takes no input from the user, so nothing is cancelled yet.
        EXPECT_FALSE(esc ? AfxPressEscape(dlg) : AfxCloseWindow(dlg)) << "hidden";
        dlg.ShowWindow(SW_SHOW);
        EXPECT_FALSE(AfxClickDlgItem(dlg, IDCANCEL)) << "button 2 is hidden";
        EXPECT_EQ(dlg.cancels, 0);
        ASSERT_TRUE(esc ? AfxPressEscape(dlg) : AfxCloseWindow(dlg));
        EXPECT_EQ(dlg.cancels, 1);
        // OnCancel has destroyed the window inside the call, so the handle is already empty when
        // the helper returns.
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    }
    // A plain window's close box destroys it.
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, L"w", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(AfxCloseWindow(plain));
    EXPECT_EQ(plain.GetSafeHwnd(), nullptr);
}

TEST_F(Windows, MessageBoxOfAWindowPassesItsCaption) {
    std::wstring caption;
    // Takes the place of the fixture's recorder for this test, to look at the caption and to give
    // another answer. TearDown removes it.
    winSetMessageBoxHandler([&caption](std::wstring_view, std::wstring_view c, UINT) {
        caption = std::wstring(c);
        return IDYES;
    });
    RegisterFocus();
    FocusDialog dlg;
    ASSERT_TRUE(dlg.Create(kFocus));
    // The answer of the handler comes back unchanged, so the caller sees IDYES.
    EXPECT_EQ(dlg.MessageBox(L"请选择要删除的行。", L"提示", MB_YESNO), IDYES);
    EXPECT_EQ(caption, L"提示");
    dlg.MessageBox(L"x");
    // Without a caption argument the handler receives an empty one; the title of the dialog is not
    // put in its place.
    EXPECT_EQ(caption, L"");
    dlg.DestroyWindow();
}

}  // namespace
