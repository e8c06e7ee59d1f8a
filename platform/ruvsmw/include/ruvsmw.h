#pragma once
// The host's main window: ribbon and toolbar elements, the tool window,
// interface commands, command life cleaners, script parameters, the main
// window and the active drawing view, and the docking bars.
//
// Element ids, toolbar ids and command names are wide strings compared
// without regard to ASCII case. Results are plain codes: 0 (or a nonzero
// "yes" where stated) on success, -1 for a missing argument. Everything runs
// on the host's user-interface thread.

#include <afxwin.h>

#include <cstdint>

// ---------------------------------------------------------------- ribbon and tool window
// Visibility and enabled state of a ribbon or toolbar element; the changes
// appear with the next QUpdateUiElement. -1 for a null or empty id.
int QShowElement(const wchar_t* id, int show);
int QEnableElement(const wchar_t* id, int enable);
// Applies the pending element changes. Returns how many elements changed.
int QUpdateUiElement();

// Registers the save button of a ribbon tab's label (tab, text, command).
// 0; 1 when the tab had one already (replaced); -1 for a null argument.
int QRegRibbonLabelSave(const wchar_t* tab, const wchar_t* text, const wchar_t* command);

// The tool window: emptied, toolbars added in order, shown by QUpdateToolWnd.
void QClearToolWnd();
int QAddToolbar(const wchar_t* id);  // 0; 1 when already listed (not added twice); -1 for null
void QUpdateToolWnd();

// ---------------------------------------------------------------- commands
// An interface command of the host's user interface (e.g. a ribbon button
// without a command-line command): the callback gets the host's data.
using QUICommandProc = std::int64_t (*)(void* data);
// 0; -1 for a null or empty name, a null callback or a name that is taken.
int QRegisterUICommand(const wchar_t* name, QUICommandProc proc, int flags);

// Calls proc(data) once, when the command that is running now ends (also
// when it ends by an exception). 0; -1 for a null callback or when no
// command is running.
using QCommandLifeCleaner = void (*)(void* data);
int QRegisterCommandLifeCleaner(QCommandLifeCleaner proc, void* data);

// The result of the command that is running now, for the host's script and
// command line (the host reports a failed command and its script stops):
// a command that does not call this succeeded. Any nonzero code marks the
// outermost running command failed and stays until it ends (a later 0 does
// not clear it). Returns 0; -1 when no command is running.
int QSetCommandResult(int result);

// ---------------------------------------------------------------- script parameters
// The next parameter that the running host script passes to the running
// command, written into param: nonzero while there was one, 0 when the
// command's parameters are used up (or no command runs).
int GetScriptParam(CString& param);
// Splits "key=value" at the first '=': key and value without surrounding
// blanks. Nonzero on success; 0 (key and value emptied) when there is no
// '=' or the key is empty. The value may be empty.
int ParseParm(const CString& param, CString& key, CString& value);

// ---------------------------------------------------------------- windows
// The host's main window and its active drawing view (a child of the main
// window); both exist for the whole process.
CWnd* QGetMainCWnd();
CWnd* QGetActiveViewCWnd();

// A docking or floating bar of the main window. Created hidden; floated,
// docked or shown by the functions below. Its content is a child dialog or a
// window manager, which becomes a child of the bar.
class QControlBar : public CWnd {
public:
    enum class Place { None, Floating, Docked };

    QControlBar() = default;
    ~QControlBar() override;

    // A top-level window with the title, owned by parent (the main window
    // when null). FALSE when the bar has a window already.
    BOOL Create(LPCWSTR title, CWnd* parent);
    using CWnd::Create;

    // A value of the host's bar kept as given.
    void SetIntProperty(int value) { m_intProperty = value; }
    int GetIntProperty() const { return m_intProperty; }
    // The zones in which the bar may dock (e.g. 4, 2).
    void SetZonalStamp(int stamp) { m_zonalStamp = stamp; }
    int GetZonalStamp() const { return m_zonalStamp; }
    // The dialog shown in the bar (not owned): it becomes a child of the bar
    // and is shown. FALSE for a dialog without a window or a bar without one.
    BOOL SetChildDialog(CDialog* dialog, int flags);
    // The dialog, or null once its window is gone.
    CDialog* GetChildDialog() const;
    // The window that fills the bar instead of a dialog (not owned): it
    // becomes a child of the bar and is shown. FALSE as for SetChildDialog.
    BOOL SetWndManager(CWnd* manager);
    // The window, or null once its window is gone.
    CWnd* GetWndManager() const;
    // The bar's size while it floats.
    void SetFreeSize(int width, int height);
    CSize GetFreeSize() const { return m_freeSize; }
    // The frame that shows the bar: the bar itself while it floats, else
    // the main window.
    CWnd* GetParentFrame() const;

    Place GetPlace() const { return m_place; }
    BOOL IsFloating() const { return m_place == Place::Floating; }
    BOOL IsDocked() const { return m_place == Place::Docked; }
    // QCloseWindow closed the bar (until it is shown, floated or docked again).
    BOOL IsClosed() const { return m_closed; }
    int AdjustCount() const { return m_adjusted; }

private:
    friend int QFloatingUnmanagedWnd(QControlBar*, int);
    friend int QAdjustFloatWnd(QControlBar*, int);
    friend int QDockUnmanagedPane(QControlBar*);
    friend int QShowControlBar(QControlBar*);
    friend int QCloseWindow(QControlBar*);

    int m_intProperty = 0;
    int m_zonalStamp = 0;
    CDialog* m_childDialog = nullptr;
    HWND m_childWindow = nullptr;
    CWnd* m_manager = nullptr;
    HWND m_managerWindow = nullptr;
    CSize m_freeSize;
    Place m_place = Place::None;
    bool m_closed = false;
    int m_adjusted = 0;
};

// Each returns 0; -1 for a null bar or a bar without a window.
int QFloatingUnmanagedWnd(QControlBar* bar, int flags);  // floats and shows the bar
int QAdjustFloatWnd(QControlBar* bar, int flags);        // fits the floating bar to its content
int QDockUnmanagedPane(QControlBar* bar);                // docks and shows the bar
int QShowControlBar(QControlBar* bar);                   // shows the bar again where it was
int QCloseWindow(QControlBar* bar);                      // hides the bar (the window stays)
