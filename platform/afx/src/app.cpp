// The application objects, the module handles, the message box and the wait cursor.

#include <afxwin.h>
#include <afx/standin.h>
#include <win/standin.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

// ---------------------------------------------------------------- message maps

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The lone zeroed entry ends the scan of this map's entries, and the null base link ends the
    // walk up the class chain in AfxSendNotify.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CWinThread::InitInstance() { return TRUE; }
int CWinThread::ExitInstance() { return 0; }

// ---------------------------------------------------------------- registry

namespace {

struct Registered {
    CWinApp* app;
    bool started;
};

struct Registry {
    // Recursive, because AfxInitApps and AfxTermApps hold it while they run InitInstance and
    // ExitInstance, and those may construct or destroy application objects, which lock it again on
    // the same thread.
    std::recursive_mutex mutex;
    std::vector<Registered> apps;
};

// Never destroyed: application objects of other libraries may unregister
// during the process's static destruction, in any order.
Registry& Apps() {
    // Built on first use, so that an application object constructed during static initialization
    // finds it whatever the order of the source files.
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) {
    if (appName) {
        m_appName = appName;
        // Points into m_appName's own storage, so it must be set again whenever m_appName changes.
        m_pszAppName = m_appName.c_str();
    }
    Registry& r = Apps();
    std::lock_guard lock(r.mutex);
    // Only noted here: the derived part of the object does not exist yet, so InitInstance has to
    // wait for AfxInitApps.
    r.apps.push_back({this, false});
}

CWinApp::~CWinApp() {
    Registry& r = Apps();
    std::lock_guard lock(r.mutex);
    r.apps.erase(std::remove_if(r.apps.begin(), r.apps.end(), [this](const Registered& e) { return e.app == this; }),
                 r.apps.end());
}

BOOL CWinApp::InitInstance() { return CWinThread::InitInstance(); }
int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int AfxInitApps() {
    Registry& r = Apps();
    std::lock_guard lock(r.mutex);
    int failed = 0;
    // By index: an InitInstance may construct (and so register) another application object.
    for (size_t i = 0; i < r.apps.size(); ++i) {
        if (r.apps[i].started)
            continue;
        // Set before the call, so that a nested AfxInitApps does not start the object twice. It
        // stays set after a failure: a later call does not retry, and AfxTermApps still calls
        // ExitInstance.
        r.apps[i].started = true;
        // Copied out because a registration during InitInstance may reallocate the vector.
        CWinApp* app = r.apps[i].app;
        try {
            if (!app->InitInstance())
                ++failed;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "application object failed to start: %s\n", e.what());
            ++failed;
        } catch (...) {
            std::fprintf(stderr, "application object failed to start\n");
            ++failed;
        }
    }
    // A count, not a flag: with three objects, one returning FALSE and one throwing, all three are
    // tried and the result is 2.
    return failed;
}

void AfxTermApps() {
    Registry& r = Apps();
    std::lock_guard lock(r.mutex);
    // Last started, first stopped. The test comes before the decrement, so three objects give 2,
    // 1, 0 and an empty registry gives no pass at all.
    for (size_t i = r.apps.size(); i-- > 0;) {
        // The size is checked again because an ExitInstance may have destroyed other application
        // objects and shortened the vector.
        if (i >= r.apps.size() || !r.apps[i].started)
            continue;
        r.apps[i].started = false;
        CWinApp* app = r.apps[i].app;
        try {
            app->ExitInstance();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "application object failed to stop: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "application object failed to stop\n");
        }
    }
}

// ---------------------------------------------------------------- module handles

namespace {

HINSTANCE ProgramHandle() {
    static const HINSTANCE handle = static_cast<HINSTANCE>(dlopen(nullptr, RTLD_LAZY));
    return handle;
}

std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resource{nullptr};

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
    HINSTANCE h = g_instance.load();
    // Works on the one loaded value, so a concurrent set cannot turn a handle that was tested as
    // non-null into null.
    return h ? h : ProgramHandle();
}

void AfxSetInstanceHandle(HINSTANCE instance) { g_instance = instance; }

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = g_resource.load();
    // The fallback runs from resource handle to instance handle to the program itself; setting
    // null restores it.
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resource) { g_resource = resource; }

// ---------------------------------------------------------------- message box and wait cursor

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*helpId*/) { return MessageBoxW(nullptr, text, L"", type); }

namespace {

std::mutex g_cursorMutex;
std::function<void(AfxWaitCursorEvent)> g_cursorHook;

void CursorEvent(AfxWaitCursorEvent event) {
    std::function<void(AfxWaitCursorEvent)> hook;
    {
        // The hook is copied under the lock and called outside it, so a hook may itself replace
        // the hook or create a CWaitCursor without deadlock. A call already under way can
        // therefore outlast its replacement.
        std::lock_guard lock(g_cursorMutex);
        hook = g_cursorHook;
    }
    if (hook)
        hook(event);
}

}  // namespace

void AfxSetWaitCursorHook(std::function<void(AfxWaitCursorEvent)> hook) {
    std::lock_guard lock(g_cursorMutex);
    g_cursorHook = std::move(hook);
}

CWaitCursor::CWaitCursor() { CursorEvent(AfxWaitCursorEvent::Begin); }

CWaitCursor::~CWaitCursor() {
    // An exception leaving a destructor would end the process. The constructor and Restore do let
    // a hook's exception through.
    try {
        CursorEvent(AfxWaitCursorEvent::End);
    } catch (...) {
    }
}

void CWaitCursor::Restore() { CursorEvent(AfxWaitCursorEvent::Restore); }
