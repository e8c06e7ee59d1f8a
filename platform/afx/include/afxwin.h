// The application object, message maps (empty until the dialogs need entries),
// the module's instance and resource handles, the message box and the wait
// cursor. The host drives what Windows would (see afx/standin.h).
#pragma once

#include <afx.h>

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    void (*pfn)();
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// In the class: DECLARE_MESSAGE_MAP(). In its source file:
// BEGIN_MESSAGE_MAP(TheClass, TheBase) END_MESSAGE_MAP().
#define DECLARE_MESSAGE_MAP()                    \
protected:                                       \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
        typedef baseClass TheBaseClass;                                                  \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
        {0, 0, 0, 0, 0, nullptr}};                                                        \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries}; \
        return &messageMap;                                                               \
    }

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

class CWinThread : public CCmdTarget {
public:
    CWinThread() = default;
    ~CWinThread() override = default;
    virtual BOOL InitInstance();
    virtual int ExitInstance();
};

// Every application object registers itself when constructed (at library load
// for the usual static object) and unregisters when destroyed. The host then
// starts them with AfxInitApps and stops them with AfxTermApps, standing in
// for the library attach and detach notifications.
class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    ~CWinApp() override;

    BOOL InitInstance() override;  // TRUE
    int ExitInstance() override;   // 0

    const wchar_t* m_pszAppName = nullptr;

private:
    std::wstring m_appName;
};

// The handle that resources are loaded from, and the module's own instance.
// Both start as the running program's handle; a scope guard switches the
// resource handle to a module and back.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);
HINSTANCE AfxGetInstanceHandle();

// MessageBoxW with an empty caption.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);

// Shows the wait cursor for its lifetime; Restore shows it again after
// something (a message box) changed the cursor.
class CWaitCursor {
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor();
    void Restore();
};
