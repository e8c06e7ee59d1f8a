// The application object, message maps, the module's instance and resource
// handles, the message box, the wait cursor, and the headless window layer
// (windows, dialogs, controls, data exchange). The host drives what Windows
// would (see afx/standin.h).
#pragma once

#include <afx.h>

#include <memory>
#include <string>
#include <vector>

class CCmdTarget;
// A handler of a message-map entry: a member function without arguments.
typedef void (CCmdTarget::*AFX_PMSG)();

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    AFX_PMSG pfn;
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
    // Routes a command (nCode: BN_CLICKED, EN_CHANGE, ...) from control nID
    // through the message maps, the class's own first; TRUE when an entry
    // handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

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
// resource handle to a module and back. While the host has a plug-in module
// loaded, AfxGetInstanceHandle is that module's handle (the host sets it).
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

// ================================================================ headless windows
//
// Windows without a screen. A window is a record in the process (its handle,
// HWND, names it) that holds what the user would see: text, position, size,
// visibility, enabled state, check state and list items. A CWnd object is a
// wrapper attached to a window; GetDlgItem hands out a wrapper of the
// control's class (CButton, CEdit, CComboBox, CStatic) that the window owns.
// Everything runs on the host's user-interface thread: nothing is locked.
//
// Positions: a top-level window (a dialog, a bar, the main window) has its
// rectangle in screen coordinates, a child control in the client coordinates
// of its parent; windows have no frame, so the client area of a window is its
// whole rectangle.
//
// What the user does (clicking a button, typing into an edit, answering a
// modal dialog) comes from the host or a test through afx/standin.h.

// Window styles that the headless windows keep.
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_GROUP 0x00020000u    // starts a new group (ends the radio group before it)
#define WS_TABSTOP 0x00010000u
#define ES_MULTILINE 0x0004u
#define ES_READONLY 0x0800u

// Command notifications of controls.
#define WM_COMMAND 0x0111u
#define BN_CLICKED 0
#define EN_CHANGE 0x0300
#define EN_KILLFOCUS 0x0200
#define CBN_SELCHANGE 1

// Check states of buttons.
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u

#define CB_ERR (-1)

class CPoint {
public:
    CPoint() = default;
    CPoint(LONG px, LONG py) : x(px), y(py) {}
    bool operator==(const CPoint&) const = default;
    LONG x = 0;
    LONG y = 0;
};

class CSize {
public:
    CSize() = default;
    CSize(LONG w, LONG h) : cx(w), cy(h) {}
    bool operator==(const CSize&) const = default;
    LONG cx = 0;
    LONG cy = 0;
};

class CRect {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    CSize Size() const { return {Width(), Height()}; }
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    bool operator==(const CRect&) const = default;
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CDataExchange;
class CWnd;
class CDC;
class CFont;

// The kinds of controls a dialog template holds.
enum class AfxControlKind {
    PushButton,   // a command button; a click sends BN_CLICKED
    CheckBox,     // an automatic check box: a click toggles it
    RadioButton,  // an automatic radio button: a click checks it and clears its group
    Edit,         // a text edit (ES_READONLY, ES_MULTILINE)
    Static,       // a label
    GroupBox,     // a caption around other controls
    ComboBox,     // a drop-down list
    Custom,       // a control of the host (e.g. a grid): a plain window
    ListCtrl,     // a list view with columns and rows (CListCtrl, afxcmn.h)
};

// One control of a dialog template, in dialog (tab) order. style holds the
// WS_ and ES_ bits; WS_VISIBLE makes it visible (set it for every visible
// control), WS_GROUP starts a new group.
struct AfxDialogItem {
    AfxDialogItem() = default;
    AfxDialogItem(UINT itemId, AfxControlKind itemKind, std::wstring itemText = {}, DWORD itemStyle = WS_VISIBLE,
                  CRect itemRect = {})
        : id(itemId), kind(itemKind), text(std::move(itemText)), style(itemStyle), rect(itemRect) {}

    UINT id = 0;
    AfxControlKind kind = AfxControlKind::Static;
    std::wstring text;
    DWORD style = WS_VISIBLE;
    CRect rect;  // in the dialog's client coordinates
};

// A dialog template: what the resource compiler puts into a module. A module
// registers its templates (AfxRegisterDialogTemplate) before it creates its
// dialogs, e.g. in its application object's InitInstance. WS_VISIBLE in
// style shows a modeless dialog when it is created.
struct AfxDialogTemplate {
    UINT id = 0;
    std::wstring caption;
    CSize size;  // of the client area
    DWORD style = 0;
    std::vector<AfxDialogItem> items;
};

// Registers a template in the process's resource table (a copy is kept).
// 0 when registered; 1 when it replaced a template of the same id; -1 for id
// 0 or two items with the same id (0 and -1, the unnamed labels, may repeat).
int AfxRegisterDialogTemplate(const AfxDialogTemplate& dialogTemplate);
// The registered template of that id, or null.
const AfxDialogTemplate* AfxFindDialogTemplate(UINT id);

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window this object created (not one it is only attached to).
    ~CWnd() override;

    // The attached window, or null.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The wrapper attached to a window (the permanent one, else the
    // window's own temporary one); null for a handle that names no window.
    static CWnd* FromHandle(HWND hWnd);

    // Creates a window owned by this object: a child (WS_CHILD) of parent with
    // rect in the parent's client coordinates, else top-level with rect on
    // the screen. FALSE when this object has a window already, or WS_CHILD
    // without a parent window.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const CRect& rect, CWnd* parent,
                        UINT id);
    // Destroys the window and its children (their wrappers are detached).
    // FALSE without a window.
    virtual BOOL DestroyWindow();
    // Attaches this object to the control `id` of parent (the control's
    // state stays the window's). FALSE when there is no such control or this
    // object has a window.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND Detach();

    // SW_HIDE hides, any other command shows; returns whether the window was
    // visible before.
    BOOL ShowWindow(int cmdShow);
    // Visible itself and every parent visible.
    BOOL IsWindowVisible() const;
    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;

    // The parent of a child window, the owner of a top-level one.
    CWnd* GetParent() const;
    // Makes the window a child of newParent (its rectangle is then read in
    // newParent's client coordinates), or top-level for null. Returns the
    // previous parent; null also when the window or the new parent has no
    // window (nothing changes then).
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetDlgItem(int id) const;   // null when there is no such control
    int GetDlgCtrlID() const;
    DWORD GetStyle() const;

    void SetWindowText(LPCWSTR text);  // null is empty
    void SetWindowTextW(LPCWSTR text) { SetWindowText(text); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, CString& text) const;

    // Button states of the controls of this window.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other radio buttons first..last.
    void CheckRadioButton(int first, int last, int check);
    // The checked radio button first..last, 0 for none.
    int GetCheckedRadioButton(int first, int last) const;

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    // Position and size as the flags allow; SWP_SHOWWINDOW / SWP_HIDEWINDOW
    // show or hide; SWP_NOZORDER keeps the stacking, otherwise the window
    // goes to the top. insertAfter is not used.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(CRect* rect) const;  // on the screen
    void GetClientRect(CRect* rect) const;  // (0, 0, width, height)
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    // Brings the window to the top of the stacking order.
    BOOL BringWindowToTop();
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    CWnd* SetFocus();

    // Data exchange: TRUE reads the controls into the members (validating
    // them), FALSE shows the members in the controls. FALSE when a control
    // is missing or a value failed its validation (the user was told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Notification of a resize; the base does nothing.
    virtual void OnSize(UINT type, int cx, int cy);

    // Painting and the mouse (the drawing classes are in afxcmn.h; the
    // actions that send these in afx/standin.h). Points are in the window's
    // client coordinates. The base handlers do nothing; OnCtlColor answers
    // null (the default brush).
    virtual void OnPaint() {}
    virtual void OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
    virtual void OnMouseLeave() {}
    virtual void OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {}
    virtual HBRUSH OnCtlColor(CDC* /*dc*/, CWnd* /*control*/, UINT /*ctlColor*/) { return nullptr; }
    // The close box (afx/standin.h: AfxCloseWindow). A plain window is
    // destroyed; a dialog takes it as Cancel (IDCANCEL).
    virtual void OnClose();
    // The platform message box owned by this window, with its caption
    // (null: an empty caption); the button pressed (IDOK, IDYES, ...).
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);
    // The font the window draws its text with (not owned); null is the
    // system font.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

protected:
    // The window was created / is about to be destroyed.
    virtual void OnCreated() {}
    virtual void PostNcDestroy() {}

private:
    friend struct AfxWindowAccess;
    bool m_ownsWindow = false;
};

class CButton : public CWnd {
public:
    int GetCheck() const;         // BST_CHECKED or BST_UNCHECKED
    void SetCheck(int check);     // nonzero checks
};

class CEdit : public CWnd {
public:
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);  // with no selection tracking: appends
};

class CStatic : public CWnd {};

class CComboBox : public CWnd {
public:
    int AddString(LPCWSTR text);  // index of the new item, CB_ERR for null
    int InsertString(int index, LPCWSTR text);  // -1 appends
    int DeleteString(int index);   // items left, CB_ERR for a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;         // CB_ERR without a selection
    int SetCurSel(int index);      // CB_ERR (and no selection) outside the list
    int GetLBText(int index, CString& text) const;  // CB_ERR for a bad index
    int FindStringExact(int startAfter, LPCWSTR text) const;
};

// ---------------------------------------------------------------- dialogs

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal: builds the window and its controls from the template, runs
    // OnInitDialog, then lets the host answer (afx/standin.h: the modal
    // hook; without one the dialog is accepted as it is, i.e. OK) until the
    // dialog ends; the window is destroyed and the result returned (IDOK,
    // IDCANCEL or the EndDialog value). -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Modeless: builds the window from the template (visible when the
    // template has WS_VISIBLE) and runs OnInitDialog. FALSE when the
    // template is missing or this object has a window.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;

    // Called once the controls exist: shows the members (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    // OK: reads the controls (UpdateData(TRUE)) and ends with IDOK; a failed
    // read keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel();  // ends with IDCANCEL
    // The close box: IDCANCEL goes to the dialog, as by Esc.
    void OnClose() override;
    // Ends a modal dialog with the result; hides a modeless one.
    void EndDialog(int result);

    BOOL OnCmdMsg(UINT nID, int nCode) override;

    UINT GetTemplateId() const { return m_templateId; }
    BOOL IsModal() const { return m_modal; }
    // A modal dialog that EndDialog ended (still shown until DoModal returns).
    BOOL IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }

protected:
    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL BuildFromTemplate(CWnd* parent);
    bool m_modal = false;
    bool m_ended = false;
    int m_result = 0;
};

// ---------------------------------------------------------------- data exchange

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // Marks the exchange failed at the control (the caller's message told the
    // user why); UpdateData then returns FALSE.
    void Fail();
    // The control of the dialog that an exchange works on; marks the
    // exchange failed (and says so on stderr) when it is missing.
    CWnd* PrepareCtrl(int id);
    void PrepareEditCtrl(int id) { m_lastEdit = id; PrepareCtrl(id); }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    BOOL m_failed = FALSE;
    int m_lastControl = 0;
    int m_lastEdit = 0;
};

// Check box <-> int (0 / 1).
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Radio group starting at `id` <-> index of the checked button, -1 for none.
// The group runs in dialog order from `id` up to the next control with
// WS_GROUP; only radio buttons count.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Edit text <-> value. Reading a number that does not parse tells the user
// ("请输入一个整数。" / "请输入一个数字。" in the message box) and fails.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
// Combo box selection <-> index (CB_ERR for none).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// Attaches the member wrapper to the control (once).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Range checks after a DDX_Text read: outside the range the user is told
// ("请输入一个介于 %d 和 %d 之间的整数。" / "... 数字。") and the exchange fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue);

// ---------------------------------------------------------------- message-map entries
// Inside BEGIN_MESSAGE_MAP(TheClass, TheBase) ... END_MESSAGE_MAP(), e.g.
// ON_BN_CLICKED(2, &TheClass::OnApply): the handler is a member without arguments.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), 0, static_cast<AFX_PMSG>(memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), static_cast<UINT>(id), 0, static_cast<AFX_PMSG>(memberFxn)},
#define ON_EN_CHANGE(id, memberFxn) \
    {WM_COMMAND, EN_CHANGE, static_cast<UINT>(id), static_cast<UINT>(id), 0, static_cast<AFX_PMSG>(memberFxn)},
// An edit lost the focus (afx/standin.h: AfxLeaveDlgItem, or another
// control of the window taking the focus).
#define ON_EN_KILLFOCUS(id, memberFxn) \
    {WM_COMMAND, EN_KILLFOCUS, static_cast<UINT>(id), static_cast<UINT>(id), 0, static_cast<AFX_PMSG>(memberFxn)},
#define ON_CBN_SELCHANGE(id, memberFxn) \
    {WM_COMMAND, CBN_SELCHANGE, static_cast<UINT>(id), static_cast<UINT>(id), 0, \
     static_cast<AFX_PMSG>(memberFxn)},
