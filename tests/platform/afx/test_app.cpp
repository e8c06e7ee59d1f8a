/*
 * Checks application start-up and shutdown, the module handles, and the message box and wait
 * cursor hooks. Application objects register when constructed, AfxInitApps and AfxTermApps then
 * drive them, and their overrides append to a shared log that is compared as a whole sequence. The
 * other tests change process-wide handles and hooks, so each puts them back before it ends.
 */
#include <afxwin.h>
#include <afx/standin.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by all RecordingApp objects so that order across them shows; cleared before each start
// round.
std::vector<std::string> g_calls;

class RecordingApp : public CWinApp {
public:
    RecordingApp(std::string name, int behaviour) : CWinApp(L"recording"), m_name(std::move(name)), m_behaviour(behaviour) {}
    BOOL InitInstance() override {
        g_calls.push_back("init " + m_name);
        // Thrown after the log entry, so the attempt is recorded even though the start fails.
        if (m_behaviour == 2)
            throw std::runtime_error("cannot start");
        return m_behaviour == 0 ? CWinApp::InitInstance() : FALSE;
    }
    int ExitInstance() override {
        g_calls.push_back("exit " + m_name);
        return CWinApp::ExitInstance();
    }

    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
    int m_behaviour;  // 0 starts, 1 refuses, 2 throws
};

BEGIN_MESSAGE_MAP(RecordingApp, CWinApp)
END_MESSAGE_MAP()

TEST(Application, StartedInOrderAndStoppedInReverse) {
    g_calls.clear();
    // Construction order sets the start order.
    auto a = std::make_unique<RecordingApp>("a", 0);
    auto b = std::make_unique<RecordingApp>("b", 1);
    auto c = std::make_unique<RecordingApp>("c", 2);
    EXPECT_STREQ(a->m_pszAppName, L"recording");
    testing::internal::CaptureStderr();
    // The result counts failed starts: b refuses and c throws, giving 2. Neither stops the
    // sequence, and both still get ExitInstance.
    EXPECT_EQ(AfxInitApps(), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(AfxInitApps(), 0);  // nothing left to start
    AfxTermApps();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init a", "init b", "init c", "exit c", "exit b", "exit a"}));

    // A destroyed object is no longer registered.
    g_calls.clear();
    b.reset();
    // AfxTermApps made a and c startable again; only c fails now, hence 1.
    EXPECT_EQ(AfxInitApps(), 1);
    AfxTermApps();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init a", "init c", "exit c", "exit a"}));

    const CCmdTarget& target = *a;
    const AFX_MSGMAP* map = target.GetMessageMap();
    ASSERT_NE(map, nullptr);
    // CWinApp adds no message map of its own, so the base link leads straight to CCmdTarget's.
    EXPECT_EQ(map->pfnGetBaseMap(), CCmdTarget().GetMessageMap());
}

TEST(Application, ResourceHandleSwitch) {
    const HINSTANCE program = AfxGetInstanceHandle();
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), program);
    // Any distinct non-null address serves as a handle here; it is only compared.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(&g_calls);
    const HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    EXPECT_EQ(AfxGetResourceHandle(), module);
    AfxSetResourceHandle(saved);
    EXPECT_EQ(AfxGetResourceHandle(), program);

    AfxSetInstanceHandle(module);
    EXPECT_EQ(AfxGetInstanceHandle(), module);
    // Null drops the override and brings back the program's own handle.
    AfxSetInstanceHandle(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), program);
}

TEST(Application, MessageBoxAndWaitCursorHooks) {
    std::vector<std::wstring> boxes;
    winSetMessageBoxHandler([&](std::wstring_view text, std::wstring_view caption, UINT type) {
        boxes.push_back(std::wstring(caption) + L"|" + std::wstring(text));
        // The mask strips icon and button flags before the type is compared.
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    std::vector<AfxWaitCursorEvent> events;
    AfxSetWaitCursorHook([&](AfxWaitCursorEvent e) { events.push_back(e); });
    {
        CWaitCursor wait;
        EXPECT_EQ(AfxMessageBox(L"PDF文件正被其他程序占用，无法打印！"), IDOK);
        wait.Restore();
        EXPECT_EQ(AfxMessageBox(L"删除？", MB_YESNO), IDNO);
    }
    // Both lambdas capture locals by reference, so they must be removed before those locals go
    // away.
    winSetMessageBoxHandler(nullptr);
    AfxSetWaitCursorHook(nullptr);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"|PDF文件正被其他程序占用，无法打印！", L"|删除？"}));
    EXPECT_EQ(events, (std::vector<AfxWaitCursorEvent>{AfxWaitCursorEvent::Begin, AfxWaitCursorEvent::Restore,
                                                       AfxWaitCursorEvent::End}));
}

}  // namespace
