// What the host program and the tests need of the afx stand-in beyond the class
// library itself. System code never includes this header.
#pragma once

#include <afx.h>
#include <afxcmn.h>

#include <functional>
#include <vector>

// Calls InitInstance, in construction order, on every registered application
// object not yet started, and returns how many failed (returned FALSE or threw).
int AfxInitApps();
// Calls ExitInstance, in reverse order, on every started application object
// (also those whose InitInstance failed, so that they can clean up).
// Call it before unloading a library that holds one.
void AfxTermApps();

// The module's instance handle reported by AfxGetInstanceHandle.
void AfxSetInstanceHandle(HINSTANCE instance);

enum class AfxWaitCursorEvent { Begin, Restore, End };
// Receives every wait-cursor change; an empty function ignores them (the default).
void AfxSetWaitCursorHook(std::function<void(AfxWaitCursorEvent)> hook);

// ---------------------------------------------------------------- headless windows
class CDialog;
class CWnd;

// Answers a modal dialog for the user. Called once the dialog shows its
// controls (round 0), and again as long as the dialog stays open (rounds 1,
// 2, ...; after 16 the dialog is cancelled with a message on stderr). The hook may work
// the controls (AfxClickDlgItem, AfxTypeDlgItemText, AfxSelectDlgItem) and
// returns the id of the button to press next (IDOK, IDCANCEL, another button
// id), or 0 to press nothing (e.g. its own clicks ended the dialog).
using AfxModalHook = std::function<int(CDialog& dialog, UINT templateId, int round)>;
// Installs the hook; an empty function restores the default, which presses
// OK once and, when the dialog stays open (its values do not validate),
// Cancel. Returns the hook installed before.
AfxModalHook AfxSetModalHook(AfxModalHook hook);
// Called once a modeless dialog has been created and initialised (the user
// may work it from then on, while the command that created it goes on).
// Returns the hook installed before; an empty function: nothing is called.
using AfxModelessHook = std::function<void(CDialog& dialog, UINT templateId)>;
AfxModelessHook AfxSetModelessHook(AfxModelessHook hook);

// What the user does to a control of a window. Each returns FALSE (and does
// nothing) when the control is missing, hidden or disabled.
// A click: a check box toggles, a radio button is checked and the other
// radio buttons of its group cleared; then BN_CLICKED goes to the window
// (a dialog presses OK / Cancel for IDOK / IDCANCEL unless its message map
// handles them).
BOOL AfxClickDlgItem(CWnd& window, int id);
// Typing: the edit's text is replaced and EN_CHANGE goes to the window
// (refused for a read-only edit).
BOOL AfxTypeDlgItemText(CWnd& window, int id, LPCWSTR text);
// Picking a combo box item; CBN_SELCHANGE goes to the window.
BOOL AfxSelectDlgItem(CWnd& window, int id, int index);

// The focus: typing into an edit or clicking a control gives it the focus;
// the edit that had it gets EN_KILLFOCUS first. Leaving: the edit loses the
// focus (EN_KILLFOCUS to the window); FALSE for a missing, hidden or
// disabled edit.
BOOL AfxLeaveDlgItem(CWnd& window, int id);
// Esc in a dialog: IDCANCEL goes to it (its OnCancel or its map's entry),
// also when it has no visible button 2. FALSE for a hidden or disabled
// window.
BOOL AfxPressEscape(CWnd& window);
// The close box of a window: its OnClose (a dialog's cancels). FALSE for a
// hidden window.
BOOL AfxCloseWindow(CWnd& window);

// The windows that exist now: the top-level ones in the stacking order,
// topmost first. For the host program's display and for tests.
std::vector<CWnd*> AfxTopLevelWindows();
// Windows created and destroyed so far (a test's check for leaks).
int AfxWindowsCreated();
int AfxWindowsAlive();
// Times the window was repainted (Invalidate / UpdateWindow).
int AfxRepaintCount(const CWnd& window);
// The child windows of a window in creation (dialog) order.
std::vector<CWnd*> AfxChildWindows(const CWnd& window);
// Whether the window is a control made from a dialog template, and its kind.
bool AfxIsControl(const CWnd& window, AfxControlKind* kind = nullptr);

// ---------------------------------------------------------------- lists, mouse and painting
// The user's actions on the list view `id` of a window (afxcmn.h); each
// returns FALSE (and does nothing) when the list is missing, hidden or
// disabled, or a row is out of range. The notifications go to the window's
// message map (ON_NOTIFY).
// Selects exactly these rows (more than one is refused with LVS_SINGLESEL):
// LVN_ITEMCHANGED for every row whose state changed.
BOOL AfxSelectListRows(CWnd& window, int id, const std::vector<int>& rows);
// A double click on a row (selected first, as by AfxSelectListRows), or on
// the empty area below the rows for -1: NM_DBLCLK with iItem = row.
BOOL AfxDblClickListRow(CWnd& window, int id, int row);
// A key pressed while the list has the focus (VK_DELETE, ...): LVN_KEYDOWN.
BOOL AfxPressListKey(CWnd& window, int id, WORD virtualKey);

// The mouse at a point of the window's client area. Leave goes to the
// window only when it asked for it (TrackMouseEvent with TME_LEAVE, once per
// request); FALSE otherwise, and for a hidden or disabled window.
enum class AfxMouseAction { Move, Leave, LButtonDown, LButtonUp, LButtonDblClk };
BOOL AfxMouseAt(CWnd& window, AfxMouseAction action, CPoint point);

// Paints the window (its OnPaint); the operations its CPaintDC recorded, -1
// without a window. AfxLastPaint gives them (empty before any paint).
int AfxPaintWindow(CWnd& window);
std::vector<AfxDrawOp> AfxLastPaint(const CWnd& window);
