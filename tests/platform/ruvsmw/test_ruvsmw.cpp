// The main-window stand-in: ribbon elements, the tool window, interface
// commands, life cleaners, command results, script parameters, the main
// window and view, and the docking bars.
#include <ruvsmw.h>
#include <ruvsmw/standin.h>

#include <afx/standin.h>
#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Ruvsmw : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
        // Set after the reset, and passed by address: the pointer is good as long as the fixture
        // lives. A test that calls ResetAll itself sets the console again, as the command result
        // cases do.
        cmdmng::SetConsole(&m_console);
    }
    // Runs before the fixture's members are destroyed, so the resets happen while m_console still
    // exists.
    void TearDown() override {
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
    }
    // Registers a plug-in command that runs body.
    static void Command(const wchar_t* name, std::function<void()> body) {
        // A failed ASSERT leaves this helper but not the test that called it: the test is marked
        // failed and goes on without the command.
        ASSERT_EQ(CommandFunc::AddCommand(L"Masonry", name, std::move(body), 0x1800000, L"", nullptr, -1, nullptr), 0);
    }
    cmdmng::RecordingConsole m_console;
};

// At namespace scope so that cleaners without captures can write to it. The fixture does not clear
// it; a test that reads it clears it first.
std::vector<std::string> g_log;

// Settings are gathered and take effect together in QUpdateUiElement, which returns how many of
// them changed something: three are pending here, hiding the menu and disabling IDDSN_DSP_QT
// count, enabling RUV_M does not.
TEST_F(Ruvsmw, ElementChangesShowAfterTheUpdate) {
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_QTTEST_MENU")) << "an element never set is shown and enabled";
    EXPECT_TRUE(ruvsmw::IsElementEnabled(L"ID_QTTEST_MENU"));

    EXPECT_EQ(QShowElement(L"ID_QTTEST_MENU", 0), 0);
    EXPECT_EQ(QEnableElement(L"IDDSN_DSP_QT", 0), 0);
    EXPECT_EQ(QEnableElement(L"RUV_M", 1), 0);
    // A null or empty id is refused and leaves no entry behind, which the count of three elements
    // further down confirms.
    EXPECT_EQ(QShowElement(nullptr, 1), -1);
    EXPECT_EQ(QEnableElement(L"", 1), -1);
    EXPECT_TRUE(ruvsmw::HasPendingElementChanges());
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_QTTEST_MENU")) << "not before the update";
    EXPECT_EQ(QUpdateUiElement(), 2) << "RUV_M was enabled already";
    EXPECT_FALSE(ruvsmw::HasPendingElementChanges());

    struct Case {
        const wchar_t* id;
        bool shown, enabled;
    };
    // Each row checks both properties, so it also shows that hiding an element leaves it enabled
    // and disabling one leaves it shown.
    const Case cases[] = {
        {L"ID_QTTEST_MENU", false, true},
        {L"id_qttest_menu", false, true},  // ids without regard to case
        {L"IDDSN_DSP_QT", true, false},
        {L"RUV_M", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ruvsmw::IsElementShown(c.id), c.shown) << std::wstring(c.id);
        EXPECT_EQ(ruvsmw::IsElementEnabled(c.id), c.enabled) << std::wstring(c.id);
    }
    // The last setting before an update wins; the elements keep the order first set.
    QShowElement(L"ID_QTTEST_MENU", 1);
    QShowElement(L"ID_QTTEST_MENU", 0);
    QUpdateUiElement();
    EXPECT_FALSE(ruvsmw::IsElementShown(L"ID_QTTEST_MENU"));
    const auto elements = ruvsmw::Elements();
    ASSERT_EQ(elements.size(), 3u);
    // Setting the menu again for the second update did not move it behind the other two, and
    // asking for it in lower case added no element.
    EXPECT_EQ(elements[0].id, L"ID_QTTEST_MENU");
    EXPECT_EQ(elements[2].id, L"RUV_M");
    // Counts the updates, not the changes: the second one counts although the menu was hidden
    // before it and is hidden after it.
    EXPECT_EQ(ruvsmw::UiUpdateCount(), 2);
}

// The toolbar list is built apart from the one on show: QClearToolWnd and QAddToolbar work on the
// new list, and QUpdateToolWnd puts it in place of the shown one.
TEST_F(Ruvsmw, ToolWindowAndRibbonLabelSaves) {
    QClearToolWnd();
    EXPECT_EQ(QAddToolbar(L"IDT_COMMON"), 0);
    EXPECT_EQ(QAddToolbar(L"IDT_EDIT2D"), 0);
    // A repeat is no error: it returns 1 instead of 0, is found without regard to case, and the
    // spelling first given stays in the list.
    EXPECT_EQ(QAddToolbar(L"idt_common"), 1) << "listed once";
    EXPECT_EQ(QAddToolbar(nullptr), -1);
    EXPECT_EQ(QAddToolbar(L"IDT_EDITQT"), 0);
    EXPECT_TRUE(ruvsmw::ToolWindowBars().empty()) << "not before the update";
    QUpdateToolWnd();
    EXPECT_EQ(ruvsmw::ToolWindowBars(), (std::vector<std::wstring>{L"IDT_COMMON", L"IDT_EDIT2D", L"IDT_EDITQT"}));
    QClearToolWnd();
    QAddToolbar(L"IDT_COMMON");
    // Clearing and adding have touched the list being built alone; the three bars of the last
    // update are still on show.
    EXPECT_EQ(ruvsmw::ToolWindowBars().size(), 3u);
    QUpdateToolWnd();
    EXPECT_EQ(ruvsmw::ToolWindowBars(), (std::vector<std::wstring>{L"IDT_COMMON"}));

    EXPECT_EQ(QRegRibbonLabelSave(L"IDQT_MASONRY", L"_Save", L"_Save"), 0);
    // The same ribbon id in another case replaces the command of the existing entry and returns 1,
    // so one entry with _Save2 is left.
    EXPECT_EQ(QRegRibbonLabelSave(L"idqt_masonry", L"_Save", L"_Save2"), 1);
    EXPECT_EQ(QRegRibbonLabelSave(nullptr, L"_Save", L"_Save"), -1);
    ASSERT_EQ(ruvsmw::RibbonLabelSaves().size(), 1u);
    EXPECT_EQ(ruvsmw::RibbonLabelSaves()[0].command, L"_Save2");
}

TEST_F(Ruvsmw, InterfaceCommands) {
    // Returns the int it is handed, or -7 for null data, so the results below show what reached
    // the command: 12 through the pointer, -7 when no data is given.
    auto proc = [](void* data) -> std::int64_t { return data ? *static_cast<int*>(data) : -7; };
    EXPECT_EQ(QRegisterUICommand(L"qtt", proc, 0), 0);
    // Unlike a ribbon label, a second registration under a taken name is refused and does not
    // replace the first; here too case makes no difference.
    EXPECT_EQ(QRegisterUICommand(L"QTT", proc, 0), -1) << "the name is taken";
    EXPECT_EQ(QRegisterUICommand(L"", proc, 0), -1);
    EXPECT_EQ(QRegisterUICommand(L"other", nullptr, 0), -1);
    ASSERT_EQ(ruvsmw::UICommands().size(), 1u);
    int value = 12;
    EXPECT_EQ(ruvsmw::RunUICommand(L"qtt", &value), 12);
    EXPECT_EQ(ruvsmw::RunUICommand(L"qtt"), -7);
    // An unknown name gives an empty optional and not a number, since any number could be a
    // command's own result.
    EXPECT_FALSE(ruvsmw::RunUICommand(L"nothing").has_value());
}

// A command's window lives until the user starts the next command (the
// host's own commands do not count), leaves the tab or the module exits.
TEST_F(Ruvsmw, LifeCleanersRunWhenTheNextCommandStarts) {
    g_log.clear();
    // The data are string literals, which outlive the command that registers them; the cleaner
    // runs later and still needs them. The const_cast serves the void* parameter, and the text is
    // only read.
    auto cleaner = [](void* data) { g_log.push_back(static_cast<const char*>(data)); };
    EXPECT_EQ(QRegisterCommandLifeCleaner(cleaner, const_cast<char*>("outside")), -1) << "no command runs";
    EXPECT_EQ(QRegisterCommandLifeCleaner(nullptr, nullptr), -1);

    ASSERT_EQ(cmdmng::RegisterHostCommand(L"ruvSPre_GenData", [] {
        g_log.push_back("host command");
        return 0;
    }), 0);
    Command(L"Show3D", [cleaner] {
        EXPECT_EQ(QRegisterCommandLifeCleaner(cleaner, const_cast<char*>("first")), 0);
        EXPECT_EQ(QRegisterCommandLifeCleaner(cleaner, const_cast<char*>("second")), 0);
        // A command run inside this one ends first: the cleaners wait.
        CommandFunc::RunCommand(L"ruvSPre_GenData");
        g_log.push_back("body ends");
    });
    Command(L"Hello", [] { g_log.push_back("hello"); });
    // Registers its cleaner before it throws, so the test can tell whether the exception drops the
    // cleaner or leaves it pending.
    Command(L"ColBar", [cleaner] {
        QRegisterCommandLifeCleaner(cleaner, const_cast<char*>("colbar"));
        throw std::runtime_error("pick failed");
    });
    EXPECT_EQ(CommandFunc::RunCommand(L"Show3D"), 0);
    // Neither "first" nor "second" is in the log: the end of the host command inside and the end
    // of Show3D itself both leave the cleaners pending.
    EXPECT_EQ(g_log, (std::vector<std::string>{"host command", "body ends"}));
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 2);
    // A host command does not end the window; the next command does, first.
    EXPECT_EQ(CommandFunc::RunCommand(L"ruvSPre_GenData"), 0);
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 2);
    EXPECT_EQ(CommandFunc::RunCommand(L"Hello"), 0);
    // Hello's start runs the cleaners in the order they were registered, before its own body,
    // hence "first", "second", "hello".
    EXPECT_EQ(g_log, (std::vector<std::string>{"host command", "body ends", "host command", "first", "second", "hello"}));
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 0);

    g_log.clear();
    // RunCommand turns the exception into the return value -3 and does not let it through to the
    // caller.
    EXPECT_EQ(CommandFunc::RunCommand(L"ColBar"), -3);
    EXPECT_TRUE(g_log.empty()) << "also a command ended by an exception keeps its window";
    ruvsmw::RunLifeCleaners();  // the tab is left
    EXPECT_EQ(g_log, (std::vector<std::string>{"colbar"}));
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 0);
}

// A result is kept apart from RunCommand's return value. The first failure set since the last take
// is held until TakeCommandResult hands it out and puts it back to 0.
TEST_F(Ruvsmw, CommandResultsBelongToTheOutermostCommand) {
    struct Case {
        const char* what;
        std::vector<int> outer;  // results the command sets, in order
        std::vector<int> inner;  // results a command it runs sets
        int expected;
    };
    const Case cases[] = {
        {"no result: success", {}, {}, 0},
        {"success set", {0}, {}, 0},
        {"failure", {2}, {}, 2},
        {"a later success does not clear a failure", {3, 0}, {}, 3},
        {"the first failure stays", {4, 5}, {}, 4},
        {"a failure inside fails the whole", {}, {6}, 6},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case resets by itself: Inner and Outer are
        // registered anew under the same names, and no result of the case before may be left.
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
        cmdmng::SetConsole(&m_console);
        Command(L"Inner", [&c] {
            for (int r : c.inner)
                EXPECT_EQ(QSetCommandResult(r), 0);
        });
        Command(L"Outer", [&c] {
            for (int r : c.outer)
                EXPECT_EQ(QSetCommandResult(r), 0);
            // Inner runs after Outer has set its own results. With {} and {6} the outer command
            // has set nothing, and the 6 from inside becomes the result of the whole.
            CommandFunc::RunCommand(L"Inner");
        });
        // RunCommand reports 0 even where a command set a failure; the failure shows only in
        // TakeCommandResult.
        EXPECT_EQ(CommandFunc::RunCommand(L"Outer"), 0) << c.what;
        EXPECT_EQ(ruvsmw::TakeCommandResult(), c.expected) << c.what;
        EXPECT_EQ(ruvsmw::TakeCommandResult(), 0) << c.what << ": taken";
    }
    // The refused 1 is not kept either: were it held as the first failure, the take further down
    // would give 1 and not 9.
    EXPECT_EQ(QSetCommandResult(1), -1) << "no command runs";
    // A failure waits until it is taken, also across a command that set none.
    Command(L"Fails", [] { QSetCommandResult(9); });
    Command(L"Works", [] {});
    CommandFunc::RunCommand(L"Fails");
    CommandFunc::RunCommand(L"Works");
    EXPECT_EQ(ruvsmw::TakeCommandResult(), 9);
    CommandFunc::RunCommand(L"Works");
    EXPECT_EQ(ruvsmw::TakeCommandResult(), 0);
    // While the host works the windows a command left open, a failure the
    // module reports from them counts for that command; the first stays.
    ruvsmw::SetWorkingCommandWindows(true);
    // Accepted with no command running, because the window flag is on. Of 0, 7 and 8 the 0 is no
    // failure and 8 comes second, so 7 is taken below.
    EXPECT_EQ(QSetCommandResult(0), 0);
    EXPECT_EQ(QSetCommandResult(7), 0);
    EXPECT_EQ(QSetCommandResult(8), 0);
    ruvsmw::SetWorkingCommandWindows(false);
    EXPECT_EQ(QSetCommandResult(1), -1) << "no command runs, no window is worked";
    EXPECT_EQ(ruvsmw::TakeCommandResult(), 7);
    EXPECT_EQ(ruvsmw::TakeCommandResult(), 0);
}

// Key and value are trimmed of spaces and tabs around the first equals sign. An empty value is
// accepted, while a missing sign or a key that is empty after trimming fails the parse.
TEST_F(Ruvsmw, ParametersSplitAtTheFirstEqualsSign) {
    struct Case {
        const wchar_t* param;
        int ok;
        const wchar_t* key;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"CalcQT=1", 1, L"CalcQT", L"1"},
        {L"  SetParaFea = -1 ", 1, L"SetParaFea", L"-1"},
        {L"SetParaFromPre=", 1, L"SetParaFromPre", L""},
        {L"a=b=c", 1, L"a", L"b=c"},
        {L"FeaType\t=\t0", 1, L"FeaType", L"0"},
        {L"SavePara", 0, L"", L""},
        {L"=5", 0, L"", L""},
        {L"  =5", 0, L"", L""},
        {L"", 0, L"", L""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a failed parse has to empty both strings: had it left them
        // alone, "stale" would show.
        CString key = L"stale", value = L"stale";
        EXPECT_EQ(ParseParm(c.param, key, value), c.ok) << std::wstring(c.param);
        EXPECT_EQ(key, c.key) << std::wstring(c.param);
        EXPECT_EQ(value, c.value) << std::wstring(c.param);
    }
}

TEST_F(Ruvsmw, ScriptParametersGoToTheRunningCommandInOrder) {
    ruvsmw::SetScriptParams({L"SetParaTow=1", L"CalcQT=2"});
    CString param;
    // The refused read takes nothing from the queue: the command below still gets both parameters.
    EXPECT_EQ(GetScriptParam(param), 0) << "no command runs";
    std::vector<std::wstring> read;
    Command(L"SelCommand", [&read] {
        CString p;
        while (GetScriptParam(p))
            read.emplace_back(p.GetString());
        EXPECT_EQ(GetScriptParam(p), 0) << "used up";
    });
    EXPECT_EQ(CommandFunc::RunCommand(L"SelCommand"), 0);
    EXPECT_EQ(read, (std::vector<std::wstring>{L"SetParaTow=1", L"CalcQT=2"}));
    EXPECT_TRUE(ruvsmw::PendingScriptParams().empty());

    // A command that reads one leaves the rest for the host to see.
    ruvsmw::SetScriptParams({L"a=1", L"b=2"});
    // Reads take from the front: "a=1" is gone afterwards, and "b=2" stays pending even after the
    // command has ended.
    Command(L"ReadsOne", [] {
        CString p;
        GetScriptParam(p);
    });
    CommandFunc::RunCommand(L"ReadsOne");
    EXPECT_EQ(ruvsmw::PendingScriptParams(), (std::vector<std::wstring>{L"b=2"}));
    // A new list replaces what is pending and is not added to it, so an empty one drops "b=2".
    ruvsmw::SetScriptParams({});
    EXPECT_TRUE(ruvsmw::PendingScriptParams().empty());
}

TEST_F(Ruvsmw, MainWindowAndView) {
    CWnd* main = QGetMainCWnd();
    CWnd* view = QGetActiveViewCWnd();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(view, nullptr);
    // Repeated calls give the same window object, so pointers can be compared, as the docking bar
    // test does with parents and frames.
    EXPECT_EQ(QGetMainCWnd(), main);
    EXPECT_EQ(view->GetParent(), main);
    EXPECT_TRUE(view->IsWindowVisible());
    CPoint corner(0, 0);
    view->ClientToScreen(&corner);
    EXPECT_EQ(corner, CPoint(200, 150));
    // The view's client corner coincides with the top left of its screen rectangle, which is 1400
    // wide (1600 - 200) and 800 high (950 - 150).
    EXPECT_EQ(ruvsmw::ActiveViewScreenRect(), CRect(200, 150, 1600, 950));
}

// Needs no members: its size and its control come from dialog template 7301 when Create is called.
class ShowPara : public CDialog {};

// Takes a bar through its states with a dialog in it, then deletes the contents before the bar,
// then the bar while its window is open. The count of living windows shows that nothing is left
// over.
TEST_F(Ruvsmw, BarsFloatDockShowAndClose) {
    AfxDialogTemplate t;
    t.id = 7301;
    t.size = CSize(180, 420);
    t.items = {{4070, AfxControlKind::RadioButton, L"构件编号"}};
    ASSERT_GE(AfxRegisterDialogTemplate(t), 0);
    QGetActiveViewCWnd();  // the host's windows exist before any bar
    // The baseline for the checks at the end. Taken before the main window and view existed, it
    // would be too low and those checks would fail.
    const int alive = AfxWindowsAlive();
    {
        QControlBar bar;
        EXPECT_EQ(QFloatingUnmanagedWnd(&bar, 0), -1) << "no window yet";
        EXPECT_EQ(QShowControlBar(nullptr), -1);
        ASSERT_TRUE(bar.Create(L"", QGetMainCWnd()));
        // A second Create on a bar that has its window fails and leaves the first one's parent in
        // place.
        EXPECT_FALSE(bar.Create(L"", nullptr));
        EXPECT_EQ(bar.GetParent(), QGetMainCWnd());
        EXPECT_FALSE(bar.IsWindowVisible()) << "created hidden";
        bar.SetIntProperty(6);
        bar.SetZonalStamp(4);
        EXPECT_EQ(bar.GetIntProperty(), 6);
        EXPECT_EQ(bar.GetZonalStamp(), 4);
        ASSERT_EQ(ruvsmw::ControlBars(), (std::vector<QControlBar*>{&bar}));

        ShowPara dlg;
        // The dialog's window has to be created first; SetChildDialog then moves it from the main
        // window, its parent at creation, to the bar.
        EXPECT_FALSE(bar.SetChildDialog(&dlg, 0)) << "a dialog without a window";
        ASSERT_TRUE(dlg.Create(7301, QGetMainCWnd()));
        ASSERT_TRUE(bar.SetChildDialog(&dlg, 0));
        EXPECT_EQ(bar.GetChildDialog(), &dlg);
        EXPECT_EQ(dlg.GetParent(), &bar);
        EXPECT_FALSE(dlg.IsWindowVisible()) << "shown through the bar, which is hidden";

        // Floated: at the content's size, shown, its own frame.
        EXPECT_EQ(QFloatingUnmanagedWnd(&bar, 0), 0);
        EXPECT_EQ(QAdjustFloatWnd(&bar, 1), 0);
        EXPECT_TRUE(bar.IsFloating());
        EXPECT_TRUE(dlg.IsWindowVisible());
        CRect r;
        bar.GetWindowRect(&r);
        // No free size has been set on this bar: the 180 x 420 is the size in the dialog's
        // template.
        EXPECT_EQ(r.Size(), CSize(180, 420));
        EXPECT_EQ(bar.GetParentFrame(), &bar);
        EXPECT_EQ(bar.AdjustCount(), 1);

        // Closed by its own button, shown again where it was.
        EXPECT_EQ(QCloseWindow(&bar), 0);
        EXPECT_TRUE(bar.IsClosed());
        EXPECT_FALSE(dlg.IsWindowVisible());
        // Closing hides the bar but keeps its window and its floating state, so showing it needs
        // no new placement.
        EXPECT_EQ(QShowControlBar(&bar), 0);
        EXPECT_FALSE(bar.IsClosed());
        EXPECT_TRUE(bar.IsFloating());
        EXPECT_TRUE(dlg.IsWindowVisible());

        // Docked at its free width; the main window is then its frame.
        bar.SetFreeSize(250, 250);
        EXPECT_EQ(bar.GetFreeSize(), CSize(250, 250));
        EXPECT_EQ(QDockUnmanagedPane(&bar), 0);
        EXPECT_TRUE(bar.IsDocked());
        EXPECT_EQ(bar.GetParentFrame(), QGetMainCWnd());
        bar.GetWindowRect(&r);
        // The width alone is checked: docking takes 250 from the free size, and the test makes no
        // demand on the height.
        EXPECT_EQ(r.Width(), 250);

        // Destroying the bar takes the dialog's window; the object stays.
        EXPECT_TRUE(bar.DestroyWindow());
        // dlg itself is a local object and outlives its window, so it can still be asked for its
        // handle, now null.
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        EXPECT_EQ(bar.GetChildDialog(), nullptr);
        EXPECT_TRUE(ruvsmw::ControlBars().empty());
        EXPECT_EQ(QCloseWindow(&bar), -1);
    }
    EXPECT_EQ(AfxWindowsAlive(), alive);
    // A content object deleted while the bar lives is no longer handed out.
    {
        QControlBar bar;
        ASSERT_TRUE(bar.Create(L"", nullptr));
        // On the heap, as is the manager below, so that both can be deleted while the bar is
        // alive. The test deletes them itself: handing them to the bar does not pass on ownership.
        auto* dlg = new ShowPara;
        ASSERT_TRUE(dlg->Create(7301, nullptr));
        ASSERT_TRUE(bar.SetChildDialog(dlg, 0));
        auto* manager = new CWnd;
        ASSERT_TRUE(manager->Create(nullptr, L"结果", 0, CRect(0, 0, 250, 600), nullptr, 0));
        ASSERT_TRUE(bar.SetWndManager(manager));
        EXPECT_EQ(bar.GetWndManager(), manager);
        delete dlg;
        delete manager;
        EXPECT_EQ(bar.GetChildDialog(), nullptr);
        EXPECT_EQ(bar.GetWndManager(), nullptr);
        // A bar that has lost both its contents still has its window and can be floated.
        EXPECT_EQ(QFloatingUnmanagedWnd(&bar, 0), 0);
    }
    // A bar deleted with its window open closes it.
    auto* bar = new QControlBar;
    ASSERT_TRUE(bar->Create(L"文本结果", nullptr));
    bar->SetFreeSize(300, 200);
    EXPECT_EQ(QShowControlBar(bar), 0) << "never placed: it floats";
    EXPECT_TRUE(bar->IsFloating());
    CRect r;
    bar->GetWindowRect(&r);
    // With no content to size it, the bar floats at its free size.
    EXPECT_EQ(r.Size(), CSize(300, 200));
    delete bar;
    EXPECT_EQ(AfxWindowsAlive(), alive);
    // The list holds plain pointers, so a deleted bar has to leave it or a later reader would
    // follow a dangling one.
    EXPECT_TRUE(ruvsmw::ControlBars().empty());
}

}  // namespace
