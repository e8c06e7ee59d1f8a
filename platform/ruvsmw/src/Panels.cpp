// The docked content windows, the owner-drawn list entries, the host's look
// and the registrar of custom window classes.
#include <ruvsmw/standin.h>
#include <ruvsmwpanel.h>

#include <map>
#include <string>

// ---------------------------------------------------------------- window manager
BEGIN_MESSAGE_MAP(QManagerWnd, CWnd)
END_MESSAGE_MAP()

BOOL QManagerWnd::CreateManager(CWnd* parent, const CRect& rect, UINT id) {
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int QManagerWnd::GetCommandSet() { return 0; }
int QManagerWnd::GetPaneOption1() { return 0; }
int QManagerWnd::GetPaneOption2() { return 0; }
int QManagerWnd::GetPaneOption3() { return 0; }

// ---------------------------------------------------------------- list entries
void QBaseButton::SetData(const CString& name, const CString& text) {
    m_name = name;
    m_text = text;
}

// Leaving out right and bottom lets neighbours share an edge: with one entry at 0 to 20 and the
// next at 20 to 40, y = 20 hits only the second. An empty rectangle holds no point.
BOOL QBaseButton::IsPointIn(CPoint point) const {
    return point.x >= m_rect.left && point.x < m_rect.right && point.y >= m_rect.top && point.y < m_rect.bottom
               ? TRUE
               : FALSE;
}

// Asked of the manager rather than stored, so moving the hover needs no update of the entry left
// behind. An entry without a manager is never hovered.
BOOL QBaseButton::IsHover() const { return m_manager && m_manager->GetHoverBtn() == this ? TRUE : FALSE; }

void QBaseButton::OnDraw(CDC* dc) {
    if (!dc)
        return;
    // Filled first, since the fill would cover the frame and the text.
    if (m_checked)
        dc->FillSolidRect(m_rect, kQEntryCheckedColor);
    if (IsHover()) {
        CBrush frame(kQEntryHoverColor);
        dc->FrameRect(m_rect, &frame);
    }
    CFont* previous = dc->SelectObject(QGetMenuFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect textRect = m_rect;
    textRect.left += 4;
    dc->DrawText(m_name, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!m_text.IsEmpty())
        dc->DrawText(m_text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(previous);
}

void QBaseButton::OnMouseMove(CPoint /*point*/) {}

// Null means that nothing is hovered. The old entry is only compared, never called.
BOOL QButtonManager::SetHoverBtn(QBaseButton* button) {
    if (m_hover == button)
        return FALSE;
    m_hover = button;
    return TRUE;
}

// The old entry is called to clear its check, so it must still be alive; null unchecks it and
// checks nothing. Checking the same entry again sets its check anew, even if it was cleared
// directly through SetCheck.
void QButtonManager::SetCheckBtn(QBaseButton* button) {
    if (m_checked && m_checked != button)
        m_checked->SetCheck(FALSE);
    m_checked = button;
    if (button)
        button->SetCheck(TRUE);
}

// Call this before the list's entries are destroyed: the checked one is still written to here.
void QButtonManager::ResetState() {
    if (m_checked)
        m_checked->SetCheck(FALSE);
    m_checked = nullptr;
    m_hover = nullptr;
}

// ---------------------------------------------------------------- host look
CFont* QGetMenuFont() {
    static CFont* font = [] {
        auto* f = new CFont;
        f->CreateFontW(-12, L"微软雅黑");
        return f;
    }();
    return font;
}

COLORREF QGetDockPanelBkColor() { return RGB(240, 240, 240); }

// ---------------------------------------------------------------- window classes
namespace {

std::map<std::wstring, UINT>& Classes() {
    static auto* classes = new std::map<std::wstring, UINT>;
    return *classes;
}

bool& RegistrarOffered() {
    static bool offered = true;
    return offered;
}

// A second registration of a name succeeds and replaces its style. Names are matched with their
// case.
BOOL RegisterCustomClass(LPCWSTR className, UINT classStyle) {
    if (!className || !*className)
        return FALSE;
    Classes()[className] = classStyle;
    return TRUE;
}

}  // namespace

QRegisterCustomClassProc mwGetRegisterCustomClass() { return RegistrarOffered() ? &RegisterCustomClass : nullptr; }

namespace ruvsmw {

// An unknown name leaves classStyle untouched, so the caller must check the result before reading
// it.
bool IsWindowClassRegistered(const std::wstring& name, UINT* classStyle) {
    const auto it = Classes().find(name);
    if (it == Classes().end())
        return false;
    if (classStyle)
        *classStyle = it->second;
    return true;
}

void OfferClassRegistrar(bool offer) { RegistrarOffered() = offer; }

void ResetWindowClasses() {
    Classes().clear();
    RegistrarOffered() = true;
}

}  // namespace ruvsmw
