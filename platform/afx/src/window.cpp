// The headless windows: window records, CWnd and the controls.

#include "window.h"

#include <afx/standin.h>

#include <algorithm>
#include <cstdio>

namespace afx::wnd {

namespace {

// The state shared by all windows. Links between windows are handles looked up in records, so a
// handle whose record is gone simply finds nothing.
struct Registry {
    // Owns the records. A handle is the address of its Record, and the unique_ptr keeps that
    // address fixed when the map rehashes.
    std::unordered_map<HWND, std::unique_ptr<Record>> records;
    std::vector<HWND> zorder;  // top-level windows, topmost first
    HWND focus = nullptr;
    // Counts upwards only; the number of living windows is the size of records.
    int created = 0;
};

// Never destroyed: wrappers in other libraries may go away during the
// process's static destruction, in any order.
Registry& R() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

// Looks the handle up instead of casting it back to a pointer, so null or a handle no longer
// registered gives nullptr rather than a dangling record.
Record* Find(HWND h) {
    if (!h)
        return nullptr;
    auto& recs = R().records;
    const auto it = recs.find(h);
    return it == recs.end() ? nullptr : it->second.get();
}

// Registers a record and links it to its surroundings. For a child, parent is the window that
// contains it; for a top-level window the same argument is stored as the owner. The raw pointer is
// taken first because rec is moved into the map at the end, and Find knows the handle only from
// then on.
HWND NewRecord(std::unique_ptr<Record> rec, HWND parent, bool child) {
    Registry& reg = R();
    Record* raw = rec.get();
    const HWND h = reinterpret_cast<HWND>(raw);
    raw->self = h;
    raw->child = child;
    if (child) {
        raw->parent = parent;
        if (Record* p = Find(parent))
            p->children.push_back(h);
    } else {
        raw->owner = parent;
        // New top-level windows go on top of the z-order.
        reg.zorder.push_back(h);
        // Brings the entry just appended to the front and keeps the order of the others: A, B, C
        // becomes C, A, B.
        std::rotate(reg.zorder.begin(), reg.zorder.end() - 1, reg.zorder.end());
    }
    reg.records.emplace(h, std::move(rec));
    ++reg.created;
    return h;
}

// Takes a window down in a fixed order: its children, the windows it owns, its entries in the
// lists and the focus, its wrapper, and last the record itself. Unknown handles are ignored, so a
// handle that went away during the recursion does no harm.
void Destroy(HWND h) {
    Registry& reg = R();
    Record* rec = Find(h);
    if (!rec || rec->destroying)
        return;
    // Makes a nested call for the same window return at once.
    rec->destroying = true;
    // Children and owned windows go first.
    for (HWND c : std::vector<HWND>(rec->children))
        Destroy(c);
    // The handles are gathered before anything is destroyed, since each Destroy takes a node out
    // of records and could invalidate the loop's iterator. The copy of children above is needed
    // for a similar reason: each child erases itself from that list.
    std::vector<HWND> owned;
    for (const auto& [handle, r] : reg.records)
        if (!r->child && r->owner == h)
            owned.push_back(handle);
    for (HWND o : owned)
        Destroy(o);
    if (Record* p = Find(rec->parent))
        std::erase(p->children, h);
    std::erase(reg.zorder, h);
    if (reg.focus == h)
        reg.focus = nullptr;
    // A permanent wrapper can outlive the record. Clearing its handle makes its later destructor
    // do nothing.
    CWnd* wrapper = rec->wrapper;
    if (wrapper) {
        AfxWindowAccess::Detached(*wrapper);
        rec->wrapper = nullptr;
    }
    // extract takes the node out of the map before the Record is destroyed, so Find(h) already
    // gives nullptr while the destructor runs.
    const auto node = reg.records.extract(h);  // the temporary wrapper goes with it
    (void)node;
}

// Returns a copy, so a caller can walk it while windows are created or destroyed. ZOrder below
// gives the live list for editing.
std::vector<HWND> TopLevel() { return R().zorder; }
std::vector<HWND>& ZOrder() { return R().zorder; }

// Moves h to the front and keeps the order of the rest. Child windows are not in the list, so for
// them nothing happens.
void ToTop(HWND h) {
    auto& z = R().zorder;
    const auto it = std::find(z.begin(), z.end(), h);
    if (it == z.end())
        return;
    std::rotate(z.begin(), it, it + 1);
}

HWND Focus() { return R().focus; }
// Stores the handle unchecked; callers pass null or a handle they have just looked up.
void SetFocusTo(HWND h) { R().focus = h; }
int Created() { return R().created; }
int Alive() { return static_cast<int>(R().records.size()); }

// Searches direct children only. With duplicate ids the first in child order wins.
Record* Child(const Record* parent, int id) {
    if (!parent)
        return nullptr;
    for (HWND c : parent->children) {
        Record* r = Find(c);
        if (r && static_cast<int>(r->id) == id)
            return r;
    }
    return nullptr;
}

// A window counts as visible when it and each parent up to the top-level window are. The walk
// stops there, so a hidden owner does not matter; null gives false.
bool IsVisible(const Record* rec) {
    for (const Record* r = rec; r; r = r->child ? Find(r->parent) : nullptr)
        if (!r->visible)
            return false;
    return rec != nullptr;
}

// Adds up the positions along the parent chain, since a child's rect is relative to its parent. A
// child at (10, 20) in a top-level window at (100, 50) has its origin at (110, 70).
CPoint ScreenOrigin(const Record* rec) {
    CPoint p;
    for (const Record* r = rec; r; r = r->child ? Find(r->parent) : nullptr) {
        p.x += r->rect.left;
        p.y += r->rect.top;
    }
    return p;
}

// Returns the half-open range [first, last) of children in the group around index. The first loop
// goes back to the nearest child with WS_GROUP, which belongs to the group; the second goes on to
// the next one, which starts another group. With WS_GROUP on children 1 and 4, index 2 gives {1,
// 4}. index must be a valid position in children.
std::pair<size_t, size_t> RadioGroup(const Record* parent, size_t index) {
    const auto& kids = parent->children;
    size_t first = index;
    while (first > 0) {
        const Record* r = Find(kids[first]);
        if (r && (r->style & WS_GROUP))
            break;
        --first;
    }
    size_t last = index + 1;
    while (last < kids.size()) {
        const Record* r = Find(kids[last]);
        if (r && (r->style & WS_GROUP))
            break;
        ++last;
    }
    return {first, last};
}

}  // namespace afx::wnd

using afx::wnd::Find;
using afx::wnd::Record;

// ---------------------------------------------------------------- wrappers

void AfxWindowAccess::Detached(CWnd& wnd) {
    wnd.m_hWnd = nullptr;
    wnd.m_ownsWindow = false;
}

// Sets the wrapper's side only. A caller that wants FromHandle to return this wrapper must also
// set it in the record.
void AfxWindowAccess::Attach(CWnd& wnd, HWND h, bool owns) {
    wnd.m_hWnd = h;
    wnd.m_ownsWindow = owns;
}

// Prefers the permanent wrapper, then a temporary one that is made on demand and kept in the
// record. Repeated calls therefore give the same pointer while the wrapper is unchanged. The
// record owns the temporary wrapper: callers must not delete it or use it after the window is
// gone.
CWnd* CWnd::FromHandle(HWND hWnd) {
    Record* rec = Find(hWnd);
    if (!rec)
        return nullptr;
    if (rec->wrapper)
        return rec->wrapper;
    if (!rec->temp) {
        std::unique_ptr<CWnd> w;
        if (rec->control) {
            // The class follows the kind of control, so that a caller can cast the result to
            // CEdit, CComboBox and so on.
            switch (rec->kind) {
            case AfxControlKind::PushButton:
            case AfxControlKind::CheckBox:
            case AfxControlKind::RadioButton:
            case AfxControlKind::GroupBox:
                w = std::make_unique<CButton>();
                break;
            case AfxControlKind::Edit:
                w = std::make_unique<CEdit>();
                break;
            case AfxControlKind::Static:
                w = std::make_unique<CStatic>();
                break;
            case AfxControlKind::ComboBox:
                w = std::make_unique<CComboBox>();
                break;
            case AfxControlKind::Custom:
                w = std::make_unique<CWnd>();
                break;
            case AfxControlKind::ListCtrl:
                w = std::make_unique<CListCtrl>();
                break;
            }
        } else {
            w = std::make_unique<CWnd>();
        }
        // Attached without ownership, so that deleting the temporary wrapper does not destroy the
        // window.
        AfxWindowAccess::Attach(*w, hWnd, false);
        rec->temp = std::move(w);
    }
    return rec->temp.get();
}

afx::wnd::Record::~Record() {
    // The temporary wrapper does not own the window: detach it first so that
    // its destructor leaves the (vanishing) record alone.
    if (temp)
        AfxWindowAccess::Detached(*temp);
}

// An owning wrapper takes its window with it. One that does not own it just clears the record's
// pointer to itself, and a temporary wrapper, which is not the record's wrapper, leaves the record
// alone. PostNcDestroy is not called on this path.
CWnd::~CWnd() {
    if (!m_hWnd)
        return;
    if (m_ownsWindow) {
        afx::wnd::Destroy(m_hWnd);
    } else if (Record* rec = Find(m_hWnd); rec && rec->wrapper == this) {
        rec->wrapper = nullptr;
    }
    m_hWnd = nullptr;
}

// Fills a record from the arguments, registers it and makes this object its owning wrapper. It
// fails if the object already has a window.
BOOL CWnd::Create(LPCWSTR /*className*/, LPCWSTR windowName, DWORD style, const CRect& rect, CWnd* parent,
                  UINT id) {
    if (m_hWnd)
        return FALSE;
    const bool child = (style & WS_CHILD) != 0;
    const HWND parentHandle = parent ? parent->m_hWnd : nullptr;
    // A child cannot exist without a living parent, while a top-level window may have no owner.
    if (child && !Find(parentHandle))
        return FALSE;
    auto rec = std::make_unique<Record>();
    rec->id = id;
    rec->style = style;
    rec->text = windowName ? windowName : L"";
    rec->rect = rect;
    // Visibility and enabled state are kept as flags of their own from here on; GetStyle puts them
    // back into the style bits.
    rec->visible = (style & WS_VISIBLE) != 0;
    rec->enabled = (style & WS_DISABLED) == 0;
    rec->wrapper = this;
    const HWND h = afx::wnd::NewRecord(std::move(rec), parentHandle, child);
    m_hWnd = h;
    m_ownsWindow = true;
    // Called after the handle is set, so that an override can already use the window.
    OnCreated();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!Find(m_hWnd))
        return FALSE;
    afx::wnd::Destroy(m_hWnd);
    m_hWnd = nullptr;
    m_ownsWindow = false;
    // Comes last because an override may delete this object; no member may be touched afterwards.
    PostNcDestroy();
    return TRUE;
}

// Makes this object the permanent wrapper of an existing direct child. Ownership stays out of it,
// so deleting the wrapper leaves the control in place. A control that already has another
// permanent wrapper is refused.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (m_hWnd || !parent)
        return FALSE;
    Record* rec = afx::wnd::Child(Find(parent->m_hWnd), static_cast<int>(id));
    if (!rec || (rec->wrapper && rec->wrapper != this))
        return FALSE;
    rec->wrapper = this;
    m_hWnd = rec->self;
    m_ownsWindow = false;
    return TRUE;
}

// Breaks the link on both sides and lets the window live on. Since nobody owns it through a
// wrapper now, it lasts until it is destroyed by handle or along with its parent or owner.
HWND CWnd::Detach() {
    const HWND h = m_hWnd;
    if (Record* rec = Find(h); rec && rec->wrapper == this)
        rec->wrapper = nullptr;
    m_hWnd = nullptr;
    m_ownsWindow = false;
    return h;
}

// Returns the earlier visibility, so FALSE means either hidden before or no window. Each command
// except SW_HIDE just shows the window; focus and z-order stay as they are.
BOOL CWnd::ShowWindow(int cmdShow) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return FALSE;
    const BOOL was = rec->visible ? TRUE : FALSE;
    rec->visible = cmdShow != SW_HIDE;
    return was;
}

BOOL CWnd::IsWindowVisible() const { return afx::wnd::IsVisible(Find(m_hWnd)) ? TRUE : FALSE; }

BOOL CWnd::EnableWindow(BOOL enable) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return FALSE;
    // The result tells whether the window was disabled before the call, not whether the call
    // succeeded.
    const BOOL wasDisabled = rec->enabled ? FALSE : TRUE;
    rec->enabled = enable != FALSE;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    const Record* rec = Find(m_hWnd);
    return rec && rec->enabled ? TRUE : FALSE;
}

// For a top-level window this gives the owner, not a containing window.
CWnd* CWnd::GetParent() const {
    const Record* rec = Find(m_hWnd);
    if (!rec)
        return nullptr;
    return FromHandle(rec->child ? rec->parent : rec->owner);
}

// Moves a window to another parent, or makes it top-level when newParent is null. All checks come
// before the first change, so a refused call leaves the links as they were.
CWnd* CWnd::SetParent(CWnd* newParent) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return nullptr;
    const HWND h = rec->self;
    if (newParent) {
        // Not under itself: the new parent may not be the window or one of its children.
        for (const Record* r = Find(newParent->m_hWnd); r; r = r->child ? Find(r->parent) : nullptr)
            if (r->self == h)
                return nullptr;
        if (!Find(newParent->m_hWnd))
            return nullptr;
    }
    // Must be read before the links change, since GetParent follows them.
    CWnd* previous = GetParent();
    auto& zorder = afx::wnd::ZOrder();
    if (rec->child) {
        if (Record* p = Find(rec->parent))
            std::erase(p->children, h);
    } else {
        std::erase(zorder, h);
    }
    // The child flag, the parent handle, WS_CHILD and the two lists have to change together: the
    // walks up the tree rely on child and parent, and Destroy on the lists.
    if (newParent) {
        rec->child = true;
        rec->owner = nullptr;
        rec->parent = newParent->m_hWnd;
        rec->style |= WS_CHILD;
        if (Record* p = Find(rec->parent))
            p->children.push_back(h);
    } else {
        rec->child = false;
        rec->parent = nullptr;
        rec->style &= ~WS_CHILD;
        // A window that becomes top-level goes on top, as a new one does.
        zorder.push_back(h);
        std::rotate(zorder.begin(), zorder.end() - 1, zorder.end());
    }
    return previous;
}

CWnd* CWnd::GetDlgItem(int id) const {
    Record* rec = afx::wnd::Child(Find(m_hWnd), id);
    return rec ? FromHandle(rec->self) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    const Record* rec = Find(m_hWnd);
    return rec ? static_cast<int>(rec->id) : 0;
}

// The stored style may hold outdated WS_VISIBLE and WS_DISABLED bits, because ShowWindow and
// EnableWindow change just the flags. Both bits are therefore removed and set again from the
// flags.
DWORD CWnd::GetStyle() const {
    const Record* rec = Find(m_hWnd);
    if (!rec)
        return 0;
    DWORD style = rec->style & ~(WS_VISIBLE | WS_DISABLED);
    if (rec->visible)
        style |= WS_VISIBLE;
    if (!rec->enabled)
        style |= WS_DISABLED;
    return style;
}

// Sends no EN_CHANGE, unlike AfxTypeDlgItemText, which stands for typing by the user.
void CWnd::SetWindowText(LPCWSTR text) {
    if (Record* rec = Find(m_hWnd))
        rec->text = text ? text : L"";
}

void CWnd::GetWindowText(CString& text) const {
    const Record* rec = Find(m_hWnd);
    text = rec ? CString(rec->text) : CString();
}

int CWnd::GetWindowTextLength() const {
    const Record* rec = Find(m_hWnd);
    return rec ? static_cast<int>(rec->text.size()) : 0;
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) {
    if (Record* rec = afx::wnd::Child(Find(m_hWnd), id))
        rec->text = text ? text : L"";
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    const Record* rec = afx::wnd::Child(Find(m_hWnd), id);
    text = rec ? CString(rec->text) : CString();
    return text.GetLength();
}

// Stores the value as given, while CButton::SetCheck reduces it to checked or unchecked.
void CWnd::CheckDlgButton(int id, UINT check) {
    if (Record* rec = afx::wnd::Child(Find(m_hWnd), id))
        rec->check = static_cast<int>(check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    const Record* rec = afx::wnd::Child(Find(m_hWnd), id);
    return rec ? static_cast<UINT>(rec->check) : 0;
}

// Goes by the id range alone, not by WS_GROUP or the kind of control. If check lies outside the
// range, the whole range is cleared.
void CWnd::CheckRadioButton(int first, int last, int check) {
    const Record* rec = Find(m_hWnd);
    if (!rec)
        return;
    for (HWND c : rec->children) {
        Record* r = Find(c);
        const int id = r ? static_cast<int>(r->id) : 0;
        if (r && id >= first && id <= last)
            r->check = id == check ? BST_CHECKED : BST_UNCHECKED;
    }
}

// Returns the first checked radio button in child order whose id is in the range, or 0 if there is
// none.
int CWnd::GetCheckedRadioButton(int first, int last) const {
    const Record* rec = Find(m_hWnd);
    if (!rec)
        return 0;
    for (HWND c : rec->children) {
        const Record* r = Find(c);
        const int id = r ? static_cast<int>(r->id) : 0;
        if (r && id >= first && id <= last && r->kind == AfxControlKind::RadioButton && r->check)
            return id;
    }
    return 0;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return;
    const CSize before = rec->rect.Size();
    rec->rect = CRect(x, y, x + width, y + height);
    if (repaint)
        ++rec->repaints;
    // OnSize is called on a real change of size, not for a mere move. It comes last because an
    // override may destroy the window, and rec with it.
    if (!(before == rec->rect.Size()))
        OnSize(0, width, height);
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// Each SWP_NO flag leaves out one step. With SWP_NOSIZE, a window at (10, 10, 110, 60) moved to 0,
// 0 becomes (0, 0, 100, 50). The insertAfter argument is ignored: unless SWP_NOZORDER is given, a
// top-level window goes to the top.
BOOL CWnd::SetWindowPos(const CWnd* /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return FALSE;
    CRect r = rec->rect;
    if (!(flags & SWP_NOMOVE))
        r = CRect(x, y, x + r.Width(), y + r.Height());
    if (!(flags & SWP_NOSIZE))
        r.right = r.left + cx, r.bottom = r.top + cy;
    if (flags & SWP_SHOWWINDOW)
        rec->visible = true;
    if (flags & SWP_HIDEWINDOW)
        rec->visible = false;
    if (!(flags & SWP_NOZORDER) && !rec->child)
        afx::wnd::ToTop(rec->self);
    if (!(flags & SWP_NOREDRAW))
        ++rec->repaints;
    // Compared before the record gets the new rect; afterwards the two sizes would be equal.
    // OnSize then runs with the record already up to date.
    const bool resized = !(r.Size() == rec->rect.Size());
    rec->rect = r;
    if (resized)
        OnSize(0, r.Width(), r.Height());
    return TRUE;
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!rect)
        return;
    const Record* rec = Find(m_hWnd);
    if (!rec) {
        *rect = CRect();
        return;
    }
    const CPoint o = afx::wnd::ScreenOrigin(rec);
    *rect = CRect(o.x, o.y, o.x + rec->rect.Width(), o.y + rec->rect.Height());
}

// No border or caption is modelled, so the client area is the whole window, moved to 0, 0.
void CWnd::GetClientRect(CRect* rect) const {
    if (!rect)
        return;
    const Record* rec = Find(m_hWnd);
    *rect = rec ? CRect(0, 0, rec->rect.Width(), rec->rect.Height()) : CRect();
}

// Leaves the point unchanged if the window does not exist. ScreenToClient subtracts the same
// origin, so the two undo each other.
void CWnd::ClientToScreen(CPoint* point) const {
    const Record* rec = Find(m_hWnd);
    if (!point || !rec)
        return;
    const CPoint o = afx::wnd::ScreenOrigin(rec);
    point->x += o.x;
    point->y += o.y;
}

void CWnd::ClientToScreen(CRect* rect) const {
    const Record* rec = Find(m_hWnd);
    if (!rect || !rec)
        return;
    const CPoint o = afx::wnd::ScreenOrigin(rec);
    rect->OffsetRect(o.x, o.y);
}

void CWnd::ScreenToClient(CPoint* point) const {
    const Record* rec = Find(m_hWnd);
    if (!point || !rec)
        return;
    const CPoint o = afx::wnd::ScreenOrigin(rec);
    point->x -= o.x;
    point->y -= o.y;
}

void CWnd::ScreenToClient(CRect* rect) const {
    const Record* rec = Find(m_hWnd);
    if (!rect || !rec)
        return;
    const CPoint o = afx::wnd::ScreenOrigin(rec);
    rect->OffsetRect(-o.x, -o.y);
}

// A child has no place in the z-order, so for it the call succeeds without effect.
BOOL CWnd::BringWindowToTop() {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return FALSE;
    if (!rec->child)
        afx::wnd::ToTop(rec->self);
    return TRUE;
}

// Nothing is drawn; the request is counted, and AfxRepaintCount reads the counter.
void CWnd::Invalidate(BOOL /*erase*/) {
    if (Record* rec = Find(m_hWnd))
        ++rec->repaints;
}

void CWnd::UpdateWindow() {
    if (Record* rec = Find(m_hWnd))
        ++rec->repaints;
}

// The previous focus is read before it changes. No EN_KILLFOCUS is sent here, unlike in MoveFocus,
// and an object without a window leaves the focus where it was.
CWnd* CWnd::SetFocus() {
    CWnd* previous = FromHandle(afx::wnd::Focus());
    if (Find(m_hWnd))
        afx::wnd::SetFocusTo(m_hWnd);
    return previous;
}

void CWnd::OnClose() { DestroyWindow(); }

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(m_hWnd, text, caption ? caption : L"", type);
}

// The direction goes into dx, and the virtual DoDataExchange does the transfer. Success is judged
// afterwards from m_failed.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    if (!Find(m_hWnd))
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.m_failed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

// ---------------------------------------------------------------- controls

int CButton::GetCheck() const {
    const Record* rec = Find(m_hWnd);
    return rec ? rec->check : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    if (Record* rec = Find(m_hWnd))
        rec->check = check ? BST_CHECKED : BST_UNCHECKED;
}

// The flag stops AfxTypeDlgItemText; SetWindowText and ReplaceSel still change the text.
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return FALSE;
    if (readOnly)
        rec->style |= ES_READONLY;
    else
        rec->style &= ~static_cast<DWORD>(ES_READONLY);
    return TRUE;
}

void CEdit::SetSel(int /*start*/, int /*end*/, BOOL /*noScroll*/) {}

// No selection is kept, so the text is appended at the end. No notification is sent.
void CEdit::ReplaceSel(LPCWSTR text, BOOL /*canUndo*/) {
    if (Record* rec = Find(m_hWnd); rec && text)
        rec->text += text;
}

int CComboBox::AddString(LPCWSTR text) {
    Record* rec = Find(m_hWnd);
    if (!rec || !text)
        return CB_ERR;
    rec->items.emplace_back(text);
    return static_cast<int>(rec->items.size()) - 1;
}

// A negative index appends, and an index equal to the count inserts at the end.
int CComboBox::InsertString(int index, LPCWSTR text) {
    Record* rec = Find(m_hWnd);
    if (!rec || !text || index > static_cast<int>(rec->items.size()))
        return CB_ERR;
    if (index < 0)
        return AddString(text);
    rec->items.insert(rec->items.begin() + index, text);
    // Keeps the same item selected: with curSel 2, inserting at 1 makes it 3. The value -1 stays,
    // since index is at least 0 here.
    if (rec->curSel >= index)
        ++rec->curSel;
    return index;
}

int CComboBox::DeleteString(int index) {
    Record* rec = Find(m_hWnd);
    if (!rec || index < 0 || index >= static_cast<int>(rec->items.size()))
        return CB_ERR;
    rec->items.erase(rec->items.begin() + index);
    // Deleting the selected item clears the selection. Deleting an earlier one shifts it: with
    // curSel 2, removing item 0 makes it 1.
    if (rec->curSel == index)
        rec->curSel = -1;
    else if (rec->curSel > index)
        --rec->curSel;
    return static_cast<int>(rec->items.size());
}

void CComboBox::ResetContent() {
    if (Record* rec = Find(m_hWnd)) {
        rec->items.clear();
        rec->curSel = -1;
    }
}

int CComboBox::GetCount() const {
    const Record* rec = Find(m_hWnd);
    return rec ? static_cast<int>(rec->items.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const {
    const Record* rec = Find(m_hWnd);
    return rec ? rec->curSel : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    Record* rec = Find(m_hWnd);
    if (!rec)
        return CB_ERR;
    // An index out of range clears the selection and still returns CB_ERR, so SetCurSel(-1) clears
    // it with that result.
    if (index < 0 || index >= static_cast<int>(rec->items.size())) {
        rec->curSel = -1;
        return CB_ERR;
    }
    rec->curSel = index;
    return index;
}

// On failure text keeps its old content.
int CComboBox::GetLBText(int index, CString& text) const {
    const Record* rec = Find(m_hWnd);
    if (!rec || index < 0 || index >= static_cast<int>(rec->items.size()))
        return CB_ERR;
    text = CString(rec->items[static_cast<size_t>(index)]);
    return text.GetLength();
}

// Searches in a circle and looks at startAfter itself last: with three items and startAfter 1 the
// order is 2, 0, 1. A negative startAfter begins at 0. For an empty list the loop does not run, so
// there is no division by zero.
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
    const Record* rec = Find(m_hWnd);
    if (!rec || !text)
        return CB_ERR;
    const int n = static_cast<int>(rec->items.size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((startAfter < 0 ? -1 : startAfter) + k) % n;
        if (rec->items[static_cast<size_t>(i)] == text)
            return i;
    }
    return CB_ERR;
}

// ---------------------------------------------------------------- what the user does

namespace {

// Finds a direct child the user could act on: visible together with its parents, and itself
// enabled.
Record* UsableControl(CWnd& window, int id) {
    Record* rec = afx::wnd::Child(Find(window.m_hWnd), id);
    if (!rec || !afx::wnd::IsVisible(rec) || !rec->enabled)
        return nullptr;
    return rec;
}

// Gives the control `to` of window the focus; the edit of window that had
// it is told first (EN_KILLFOCUS). False when that handler destroyed the
// window or the control.
bool MoveFocus(CWnd& window, HWND to) {
    const HWND old = afx::wnd::Focus();
    // The focus moves before the handler runs, so the handler already sees the new one.
    afx::wnd::SetFocusTo(to);
    const Record* left = Find(old);
    // Nobody is told if the focus was nowhere or already on this control, or if the control that
    // had it is no edit or belongs to another window.
    if (!left || old == to || !left->control || left->kind != AfxControlKind::Edit || left->parent != window.m_hWnd)
        return true;
    // The handle is copied because the handler may delete the window object; after the call only
    // handles are checked.
    const HWND self = window.m_hWnd;
    window.OnCmdMsg(left->id, EN_KILLFOCUS);
    return Find(self) && Find(to);
}

}  // namespace

// Sends EN_KILLFOCUS even if the edit did not have the focus. If it had, the focus is cleared
// first and goes to no other control.
BOOL AfxLeaveDlgItem(CWnd& window, int id) {
    Record* rec = UsableControl(window, id);
    if (!rec || rec->kind != AfxControlKind::Edit)
        return FALSE;
    if (afx::wnd::Focus() == rec->self)
        afx::wnd::SetFocusTo(nullptr);
    window.OnCmdMsg(static_cast<UINT>(id), EN_KILLFOCUS);
    return TRUE;
}

// Sends the same command as a click on IDCANCEL, whether or not the window has such a button.
BOOL AfxPressEscape(CWnd& window) {
    const Record* rec = Find(window.m_hWnd);
    if (!rec || !afx::wnd::IsVisible(rec) || !rec->enabled)
        return FALSE;
    window.OnCmdMsg(IDCANCEL, BN_CLICKED);
    return TRUE;
}

// TRUE means that OnClose was called. An override may have kept the window open.
BOOL AfxCloseWindow(CWnd& window) {
    const Record* rec = Find(window.m_hWnd);
    if (!rec || !afx::wnd::IsVisible(rec))
        return FALSE;
    window.OnClose();
    return TRUE;
}

// Moves the focus, changes the check state and then sends BN_CLICKED, so the handler sees the new
// state. FALSE means the control could not be clicked; TRUE is also returned if the focus handler
// ended the click early.
BOOL AfxClickDlgItem(CWnd& window, int id) {
    Record* rec = UsableControl(window, id);
    if (!rec || !rec->control)
        return FALSE;
    if (!MoveFocus(window, rec->self))
        return TRUE;
    // Looked up again because the EN_KILLFOCUS handler may have hidden, disabled or destroyed the
    // control, which would leave the old pointer dangling.
    rec = UsableControl(window, id);
    if (!rec)
        return TRUE;
    switch (rec->kind) {
    case AfxControlKind::CheckBox:
        rec->check = rec->check ? BST_UNCHECKED : BST_CHECKED;
        break;
    case AfxControlKind::RadioButton: {
        // The parent exists, since rec was just found among its children. The radio buttons of the
        // group are cleared before this one is set; other kinds of control within the range are
        // passed over.
        Record* parent = Find(rec->parent);
        const auto& kids = parent->children;
        const size_t at = static_cast<size_t>(std::find(kids.begin(), kids.end(), rec->self) - kids.begin());
        const auto [first, last] = afx::wnd::RadioGroup(parent, at);
        for (size_t i = first; i < last; ++i)
            if (Record* r = Find(kids[i]); r && r->kind == AfxControlKind::RadioButton)
                r->check = BST_UNCHECKED;
        rec->check = BST_CHECKED;
        break;
    }
    case AfxControlKind::PushButton:
        break;
    // Other kinds take the focus but send no click.
    default:
        return FALSE;
    }
    // The handler may destroy the window and its wrapper: nothing is touched after it.
    window.OnCmdMsg(static_cast<UINT>(id), BN_CLICKED);
    return TRUE;
}

// Replaces the whole text and sends EN_CHANGE, even if the text is the same as before. Read-only
// edits are refused.
BOOL AfxTypeDlgItemText(CWnd& window, int id, LPCWSTR text) {
    Record* rec = UsableControl(window, id);
    if (!rec || rec->kind != AfxControlKind::Edit || (rec->style & ES_READONLY))
        return FALSE;
    // As with a click, the control is looked up again after the focus handler, and the typing is
    // dropped if it is no longer usable.
    if (!MoveFocus(window, rec->self) || !(rec = UsableControl(window, id)))
        return TRUE;
    rec->text = text ? text : L"";
    window.OnCmdMsg(static_cast<UINT>(id), EN_CHANGE);
    return TRUE;
}

// The selection is stored before CBN_SELCHANGE, so the handler reads the new index. The focus does
// not move, and choosing the current item again still notifies.
BOOL AfxSelectDlgItem(CWnd& window, int id, int index) {
    Record* rec = UsableControl(window, id);
    if (!rec || rec->kind != AfxControlKind::ComboBox || index < 0 ||
        index >= static_cast<int>(rec->items.size()))
        return FALSE;
    rec->curSel = index;
    window.OnCmdMsg(static_cast<UINT>(id), CBN_SELCHANGE);
    return TRUE;
}

// Lists the wrappers topmost first. FromHandle makes temporary ones where needed, so the pointers
// last no longer than their windows.
std::vector<CWnd*> AfxTopLevelWindows() {
    std::vector<CWnd*> out;
    for (HWND h : afx::wnd::TopLevel())
        if (CWnd* w = CWnd::FromHandle(h))
            out.push_back(w);
    return out;
}

int AfxWindowsCreated() { return afx::wnd::Created(); }
int AfxWindowsAlive() { return afx::wnd::Alive(); }

int AfxRepaintCount(const CWnd& window) {
    const Record* rec = Find(window.m_hWnd);
    return rec ? rec->repaints : 0;
}

// Covers direct children only, in child order.
std::vector<CWnd*> AfxChildWindows(const CWnd& window) {
    std::vector<CWnd*> out;
    const Record* rec = Find(window.m_hWnd);
    if (!rec)
        return out;
    for (HWND c : std::vector<HWND>(rec->children))
        if (CWnd* w = CWnd::FromHandle(c))
            out.push_back(w);
    return out;
}

// kind may be null, and is written only when the window is a control.
bool AfxIsControl(const CWnd& window, AfxControlKind* kind) {
    const Record* rec = Find(window.m_hWnd);
    if (!rec || !rec->control)
        return false;
    if (kind)
        *kind = rec->kind;
    return true;
}
