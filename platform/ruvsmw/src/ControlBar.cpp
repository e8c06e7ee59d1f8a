// The main window, the active view and the docking bars.

#include "State.h"

#include <algorithm>

using ruvsmw::detail::S;

namespace {

// The main window fills the screen; the view sits inside it.
const CRect kMainRect(0, 0, 1920, 1080);
// The last two numbers are edges, not sizes: 1600 - 200 gives a width of 1400, 950 - 150 a height
// of 800. Docked bars take their top and height from here too.
const CRect kViewRect(200, 150, 1600, 950);  // in the main window's client area
constexpr UINT kViewId = 0xE900;
// Where a bar floats when it first floats, on the screen.
constexpr LONG kFloatX = 240;
constexpr LONG kFloatY = 190;

// Measures the live content of the bar, the child dialog before the manager. Without content, or
// once the content was moved to another parent, the size is 0 x 0, which callers must expect.
CSize ContentSize(const QControlBar& bar) {
    CWnd* content = bar.GetChildDialog() ? static_cast<CWnd*>(bar.GetChildDialog()) : bar.GetWndManager();
    CRect r;
    if (content && content->GetSafeHwnd() && content->GetParent() == &bar)
        content->GetWindowRect(&r);
    return r.Size();
}

}  // namespace

CWnd* QGetMainCWnd() {
    static CWnd* main = [] {
        auto* w = new CWnd;
        w->Create(nullptr, L"ruvhost", WS_VISIBLE, kMainRect, nullptr, 0);
        return w;
    }();
    return main;
}

CWnd* QGetActiveViewCWnd() {
    static CWnd* view = [] {
        auto* w = new CWnd;
        w->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, kViewRect, QGetMainCWnd(), kViewId);
        return w;
    }();
    return view;
}

// Takes the bar off the shared list, which holds plain pointers: ControlBars would otherwise call
// into a destroyed object.
QControlBar::~QControlBar() { std::erase(S().bars, this); }

// Starts hidden with no size and no place, so that the first QShowControlBar floats it. A bar
// whose window was destroyed may be created again; it is then still listed, hence the search
// before it is added.
BOOL QControlBar::Create(LPCWSTR title, CWnd* parent) {
    if (GetSafeHwnd())
        return FALSE;
    if (!CWnd::Create(nullptr, title, 0, CRect(0, 0, 0, 0), parent ? parent : QGetMainCWnd(), 0))
        return FALSE;
    m_place = Place::None;
    m_closed = false;
    if (std::find(S().bars.begin(), S().bars.end(), this) == S().bars.end())
        S().bars.push_back(this);
    return TRUE;
}

namespace {

// The size is read before the move to the bar and kept, while the position becomes the bar's top
// left corner. Bar and content must both have windows already.
BOOL Adopt(QControlBar& bar, CWnd* content) {
    if (!bar.GetSafeHwnd() || !content || !content->GetSafeHwnd())
        return FALSE;
    CRect r;
    content->GetWindowRect(&r);
    content->SetParent(&bar);
    content->MoveWindow(0, 0, r.Width(), r.Height(), FALSE);
    content->ShowWindow(SW_SHOW);
    return TRUE;
}

}  // namespace

BOOL QControlBar::SetChildDialog(CDialog* dialog, int /*flags*/) {
    if (!Adopt(*this, dialog))
        return FALSE;
    m_childDialog = dialog;
    m_childWindow = dialog->GetSafeHwnd();
    return TRUE;
}

// The object is compared, never used, until its window shows it is alive.
CDialog* QControlBar::GetChildDialog() const {
    return m_childDialog && CWnd::FromHandle(m_childWindow) == m_childDialog ? m_childDialog : nullptr;
}

CWnd* QControlBar::GetWndManager() const {
    return m_manager && CWnd::FromHandle(m_managerWindow) == m_manager ? m_manager : nullptr;
}

BOOL QControlBar::SetWndManager(CWnd* manager) {
    if (!Adopt(*this, manager))
        return FALSE;
    m_manager = manager;
    m_managerWindow = manager->GetSafeHwnd();
    return TRUE;
}

// A floating bar is resized at once. Otherwise the size waits for the next QFloatingUnmanagedWnd
// or QDockUnmanagedPane, and docking uses only the width.
void QControlBar::SetFreeSize(int width, int height) {
    m_freeSize = CSize(width, height);
    if (m_place == Place::Floating && GetSafeHwnd()) {
        CRect r;
        GetWindowRect(&r);
        MoveWindow(r.left, r.top, width, height);
    }
}

CWnd* QControlBar::GetParentFrame() const {
    if (m_place == Place::Docked)
        return QGetMainCWnd();
    return const_cast<QControlBar*>(this);
}

int QFloatingUnmanagedWnd(QControlBar* bar, int /*flags*/) {
    if (!bar || !bar->GetSafeHwnd())
        return -1;
    CSize size = bar->m_freeSize;
    // One missing dimension drops the whole free size: 300 x 0 gives way to the content's size,
    // not to a width of 300.
    if (size.cx <= 0 || size.cy <= 0)
        size = ContentSize(*bar);
    bar->MoveWindow(kFloatX, kFloatY, size.cx, size.cy);
    bar->m_place = QControlBar::Place::Floating;
    bar->m_closed = false;
    bar->ShowWindow(SW_SHOW);
    bar->BringWindowToTop();
    return 0;
}

int QAdjustFloatWnd(QControlBar* bar, int /*flags*/) {
    if (!bar || !bar->GetSafeHwnd())
        return -1;
    ++bar->m_adjusted;
    const CSize content = ContentSize(*bar);
    if (bar->m_place == QControlBar::Place::Floating && content.cx > 0 && content.cy > 0) {
        CRect r;
        bar->GetWindowRect(&r);
        bar->MoveWindow(r.left, r.top, content.cx, content.cy);
    }
    return 0;
}

int QDockUnmanagedPane(QControlBar* bar) {
    if (!bar || !bar->GetSafeHwnd())
        return -1;
    // Docked along the right edge of the main window, at its free width.
    const LONG width = bar->m_freeSize.cx > 0 ? bar->m_freeSize.cx : 250;
    // With a free width of 300 the bar spans 1620 to 1920 across and 150 to 950 down; without one
    // it starts at 1670.
    bar->MoveWindow(kMainRect.right - width, kViewRect.top, width, kViewRect.Height());
    bar->m_place = QControlBar::Place::Docked;
    bar->m_closed = false;
    bar->ShowWindow(SW_SHOW);
    return 0;
}

int QShowControlBar(QControlBar* bar) {
    if (!bar || !bar->GetSafeHwnd())
        return -1;
    // Only a bar that was never placed is floated here; a closed one comes back where it was,
    // docked or floating.
    if (bar->m_place == QControlBar::Place::None)
        return QFloatingUnmanagedWnd(bar, 0);
    bar->m_closed = false;
    bar->ShowWindow(SW_SHOW);
    bar->BringWindowToTop();
    return 0;
}

int QCloseWindow(QControlBar* bar) {
    if (!bar || !bar->GetSafeHwnd())
        return -1;
    // Hides but does not destroy: the place is kept for QShowControlBar, and ControlBars goes on
    // listing the bar.
    bar->ShowWindow(SW_HIDE);
    bar->m_closed = true;
    return 0;
}

namespace ruvsmw {

std::vector<QControlBar*> ControlBars() {
    std::vector<QControlBar*> out;
    for (QControlBar* b : S().bars)
        if (b->GetSafeHwnd())
            out.push_back(b);
    return out;
}

CRect ActiveViewScreenRect() {
    CRect r;
    QGetActiveViewCWnd()->GetWindowRect(&r);
    return r;
}

}  // namespace ruvsmw
