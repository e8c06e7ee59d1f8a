#pragma once
// The host's docked content windows and their owner-drawn list entries: the
// window-manager base of a docked pane (QManagerWnd), an entry of an
// owner-drawn list (QBaseButton) with the keeper of its hovered and checked
// entries (QButtonManager), the host's menu font and panel colour, and the
// registrar of custom window classes. All headless (afxcmn.h draws by
// recording).

#include <afxcmn.h>
#include <afxwin.h>

// ---------------------------------------------------------------- window manager
// The base of a window that fills a docked bar (QControlBar::SetWndManager).
// Create makes it a child of the parent with the manager's window class;
// OnCreated (afxwin.h) is where a derived manager builds its controls.
class QManagerWnd : public CWnd {
public:
    QManagerWnd() = default;
    ~QManagerWnd() override = default;

    // A visible child window of parent filling rect. FALSE as CWnd::Create.
    virtual BOOL CreateManager(CWnd* parent, const CRect& rect = CRect(0, 0, 250, 250), UINT id = 0);

    // The host asks the manager for its command set and three options of
    // its pane (the host's own meaning); the base answers 0 to each.
    virtual int GetCommandSet();
    virtual int GetPaneOption1();
    virtual int GetPaneOption2();
    virtual int GetPaneOption3();

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- list entries
class QButtonManager;

// One entry of an owner-drawn list: a name (what the program matches on), a
// second text, a rectangle in the list's client coordinates, a hovered and a
// checked state.
class QBaseButton {
public:
    QBaseButton() = default;
    virtual ~QBaseButton() = default;

    void SetData(const CString& name, const CString& text);
    const CString& GetName() const { return m_name; }
    const CString& GetText() const { return m_text; }
    void SetManager(QButtonManager* manager) { m_manager = manager; }
    QButtonManager* GetManager() const { return m_manager; }

    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    // Inside the rectangle (left and top included, right and bottom not).
    BOOL IsPointIn(CPoint point) const;

    void SetCheck(BOOL check) { m_checked = check ? TRUE : FALSE; }
    BOOL GetCheck() const { return m_checked; }
    BOOL IsHover() const;

    // Draws the entry: a checked one filled in the host's selection colour,
    // a hovered one framed, then the name (and the text right of it) in the
    // menu font.
    virtual void OnDraw(CDC* dc);
    // The mouse moved over the entry; the base does nothing (the list's
    // manager keeps the hovered entry).
    virtual void OnMouseMove(CPoint point);

private:
    CString m_name;
    CString m_text;
    QButtonManager* m_manager = nullptr;
    CRect m_rect;
    BOOL m_checked = FALSE;
};

// The hovered and the checked entry of one list (neither owned).
class QButtonManager {
public:
    // Returns TRUE when the hovered entry changed (the list repaints then).
    BOOL SetHoverBtn(QBaseButton* button);
    QBaseButton* GetHoverBtn() const { return m_hover; }
    // Checks the entry and clears the check of the one checked before.
    void SetCheckBtn(QBaseButton* button);
    QBaseButton* GetCheckBtn() const { return m_checked; }
    // Nothing hovered, nothing checked (the entries' checks cleared).
    void ResetState();

private:
    QBaseButton* m_hover = nullptr;
    QBaseButton* m_checked = nullptr;
};

// Colours of the entries (for tests and owner-drawn lists).
constexpr COLORREF kQEntryCheckedColor = RGB(255, 231, 162);
constexpr COLORREF kQEntryHoverColor = RGB(51, 153, 255);

// ---------------------------------------------------------------- host look
// The host's menu font (lives for the process) and the background colour of
// its docked panels.
CFont* QGetMenuFont();
COLORREF QGetDockPanelBkColor();

// ---------------------------------------------------------------- window classes
// Registers a window class by name with its class style: TRUE when it is
// registered (also when it was already).
using QRegisterCustomClassProc = BOOL (*)(LPCWSTR className, UINT classStyle);
// The host's registrar (null when the host offers none).
QRegisterCustomClassProc mwGetRegisterCustomClass();
