// The list view, the notifications, the recording drawing classes, window
// fonts, and the user's list, mouse and paint actions (afx/standin.h).

#include "window.h"

#include <afx/standin.h>
#include <win/standin.h>

#include <algorithm>

using afx::wnd::Find;
using afx::wnd::Record;

// ---------------------------------------------------------------- drawing objects

BOOL CGdiObject::DeleteObject() {
    // Only the flag changes. TRUE means there was an object to delete, and the create functions
    // accept this one again afterwards.
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    // An object has to be deleted before it is created anew; until then the call fails and the old
    // color stays.
    if (m_created)
        return FALSE;
    m_color = color;
    m_created = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* /*dc*/) {
    // The size comes in tenths of a point and the division cuts toward zero: 90 gives -9 and 125
    // gives -12. The device resolution plays no part.
    return CreateFontW(-pointSize / 10, faceName);
}

BOOL CFont::CreateFontW(int height, LPCWSTR faceName) {
    if (m_created)
        return FALSE;
    m_height = height;
    m_face = faceName ? faceName : L"";
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int width, int height) {
    if (m_created || width < 0 || height < 0)
        return FALSE;
    m_size = CSize(width, height);
    // A bitmap that was deleted and is created again would otherwise still hold its earlier
    // drawing.
    m_ops.clear();
    m_created = true;
    return TRUE;
}

// ---------------------------------------------------------------- DC

BOOL CDC::CreateCompatibleDC(CDC* /*dc*/) {
    if (m_memory)
        return FALSE;
    m_memory = true;
    // Until a bitmap is selected a memory DC has nowhere to record, and RecordOp drops what is
    // drawn.
    m_target = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    // Drawing on a memory DC lands in the bitmap's own list, through a pointer into the bitmap: it
    // must stay alive while it is selected. Other DCs keep their target, which is how a paint DC
    // goes on recording for its window.
    if (m_memory)
        m_target = bitmap ? &bitmap->Ops() : nullptr;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_brush;
    m_brush = brush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = m_font;
    m_font = font;
    return previous;
}

// Like the two setters below, returns the old value so that the caller can put it back.
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_text, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bk, color); }
int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

void CDC::RecordOp(AfxDrawOp op) {
    // A target takes precedence; a DC without one uses its own list, except for a memory DC, whose
    // operation is lost.
    if (m_target)
        m_target->push_back(std::move(op));
    else if (!m_memory)
        m_own.push_back(std::move(op));
}

const std::vector<AfxDrawOp>& CDC::Ops() const {
    // The same preference as in RecordOp, so a reader or a BitBlt sees the list that drawing goes
    // to.
    if (m_target)
        return *m_target;
    return m_own;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::FillRect;
    op.rect = rect;
    op.color = color;
    RecordOp(std::move(op));
}

void CDC::FillRect(const CRect& rect, CBrush* brush) {
    if (brush)
        FillSolidRect(rect, brush->GetColor());
}

void CDC::FrameRect(const CRect& rect, CBrush* brush) {
    if (!brush)
        return;
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::FrameRect;
    op.rect = rect;
    op.color = brush->GetColor();
    RecordOp(std::move(op));
}

BOOL CDC::Rectangle(const CRect& rect) {
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::Rectangle;
    op.rect = rect;
    op.color = m_pen;
    // With no brush selected the interior counts as white. The outline takes the pen color.
    op.fill = m_brush ? m_brush->GetColor() : RGB(255, 255, 255);
    RecordOp(std::move(op));
    return TRUE;
}

CPoint CDC::MoveTo(CPoint point) { return std::exchange(m_at, point); }

BOOL CDC::LineTo(CPoint point) {
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::Line;
    // Not a normalized rectangle: left and top hold the start, right and bottom the end, so a line
    // drawn leftward has right below left.
    op.rect = CRect(m_at.x, m_at.y, point.x, point.y);
    op.color = m_pen;
    RecordOp(std::move(op));
    // Lets calls chain: MoveTo(0,0), LineTo(10,0), LineTo(10,5) records a second line from (10,0)
    // to (10,5).
    m_at = point;
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::Text;
    // Text is not measured, so the rectangle is just the starting point with no extent.
    op.rect = CRect(x, y, x, y);
    op.color = m_text;
    op.text = text.GetString();
    op.font = m_font ? m_font->GetFaceName() : L"";
    RecordOp(std::move(op));
    return TRUE;
}

int CDC::DrawText(const CString& text, CRect rect, UINT /*format*/) {
    AfxDrawOp op;
    op.kind = AfxDrawOp::Kind::Text;
    op.rect = rect;
    op.color = m_text;
    op.text = text.GetString();
    op.font = m_font ? m_font->GetFaceName() : L"";
    RecordOp(std::move(op));
    // The height of the given rectangle, not of the text; a caller stacking lines by this value
    // advances by the full rectangle.
    return rect.Height();
}

BOOL CDC::BitBlt(int x, int y, int /*width*/, int /*height*/, CDC* source, int xSrc, int ySrc, DWORD /*rop*/) {
    if (!source || source == this)
        return FALSE;
    // A copy, because both DCs may have the same bitmap selected; RecordOp would then append to
    // the very list being walked and invalidate the iteration.
    const std::vector<AfxDrawOp> ops = source->Ops();
    for (AfxDrawOp op : ops) {
        // Copying from xSrc 10 to x 50 shifts each operation by 40. Width and height do not clip:
        // the whole list is replayed, including what lies outside the source area.
        op.rect.OffsetRect(x - xSrc, y - ySrc);
        RecordOp(std::move(op));
    }
    return TRUE;
}

// Keeps the handle, not the pointer, since the window may be destroyed before this DC is.
CPaintDC::CPaintDC(CWnd* window) : m_window(window ? window->GetSafeHwnd() : nullptr) {
    m_target = &m_ops;
}

CPaintDC::~CPaintDC() {
    // The drawing reaches the window only here, so it can be read once the paint DC has gone out
    // of scope. It replaces the previous paint, and if the window no longer exists it is dropped.
    if (Record* rec = Find(m_window)) {
        rec->paint = std::move(m_ops);
        ++rec->repaints;
    }
}

// ---------------------------------------------------------------- window fonts

void CWnd::SetFont(CFont* font, BOOL /*redraw*/) {
    // Only the pointer is stored: the font must live for as long as the window refers to it.
    if (Record* rec = Find(m_hWnd))
        rec->font = font;
}

CFont* CWnd::GetFont() const {
    const Record* rec = Find(m_hWnd);
    return rec ? rec->font : nullptr;
}

// ---------------------------------------------------------------- notifications

BOOL AfxSendNotify(CWnd& window, NMHDR* header, LRESULT* result) {
    if (!header)
        return FALSE;
    LRESULT ignored = 0;
    // Gives handlers a valid place for the result even when the caller passes null. It is zeroed
    // first, so an unhandled notification leaves 0.
    LRESULT* out = result ? result : &ignored;
    *out = 0;
    const CCmdTarget& target = window;
    // Goes from the most derived class to its bases and stops at the first match, so a derived
    // handler hides one in a base class for the same code and id.
    for (const AFX_MSGMAP* map = target.GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // Only an entry with neither message nor function ends the table.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && (e->nMessage != 0 || e->pfn); ++e) {
            // The id range includes both ends; an entry for a single control has the same value in
            // nID and nLastID.
            if (e->nMessage == WM_NOTIFY && e->nCode == header->code && header->idFrom >= e->nID &&
                header->idFrom <= e->nLastID && e->nSig) {
                // For these entries nSig carries a function pointer. The handler may destroy the
                // window, so nothing here touches it afterwards. TRUE says that a handler ran, not
                // what it answered.
                reinterpret_cast<AFX_PNOTIFY>(e->nSig)(&window, header, out);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- list view

namespace {

Record* ListRecord(HWND h) {
    Record* rec = Find(h);
    // A window of another kind is treated like a missing one, so the list methods return their
    // failure values instead of working on its record.
    return rec && rec->kind == AfxControlKind::ListCtrl ? rec : nullptr;
}

int RowCount(const Record* rec) { return static_cast<int>(rec->rows.size()); }

}  // namespace

BOOL CListCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, L"", style | WS_CHILD, rect, parent, id))
        return FALSE;
    // Must follow creation directly: until the kind is set, ListRecord refuses the window and the
    // other list methods fail.
    Find(m_hWnd)->kind = AfxControlKind::ListCtrl;
    return TRUE;
}

DWORD CListCtrl::GetExtendedStyle() const {
    const Record* rec = ListRecord(m_hWnd);
    return rec ? rec->exStyle : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    Record* rec = ListRecord(m_hWnd);
    // Replaces the whole style and returns the old one; a caller adding a bit has to pass the
    // existing bits as well.
    return rec ? std::exchange(rec->exStyle, exStyle) : 0;
}

int CListCtrl::InsertColumn(int col, LPCWSTR heading, int /*format*/, int /*width*/, int /*subItem*/) {
    Record* rec = ListRecord(m_hWnd);
    if (!rec || col < 0)
        return -1;
    // A position past the end appends: with three columns, 10 becomes 3, and that real index is
    // returned.
    const int at = std::min(col, static_cast<int>(rec->columns.size()));
    rec->columns.insert(rec->columns.begin() + at, heading ? heading : L"");
    // Moves the cells along so that each stays under its heading. Rows store cells only as far as
    // they were set; a row ending before the new column needs no change.
    for (auto& row : rec->rows)
        if (static_cast<int>(row.size()) > at)
            row.insert(row.begin() + at, L"");
    return at;
}

int CListCtrl::GetColumnCount() const {
    const Record* rec = ListRecord(m_hWnd);
    return rec ? static_cast<int>(rec->columns.size()) : 0;
}

CString CListCtrl::GetColumnHeading(int col) const {
    const Record* rec = ListRecord(m_hWnd);
    if (!rec || col < 0 || col >= static_cast<int>(rec->columns.size()))
        return CString();
    return CString(rec->columns[static_cast<size_t>(col)].c_str());
}

int CListCtrl::InsertItem(int item, LPCWSTR text) {
    Record* rec = ListRecord(m_hWnd);
    if (!rec || item < 0)
        return -1;
    const int at = std::min(item, RowCount(rec));
    rec->rows.insert(rec->rows.begin() + at, std::vector<std::wstring>{text ? text : L""});
    // selected runs parallel to rows, one flag per row. Every insertion or removal has to change
    // both, or the flags would belong to the wrong rows.
    rec->selected.insert(rec->selected.begin() + at, 0);
    return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text) {
    Record* rec = ListRecord(m_hWnd);
    // The maximum with 1 lets the first cell be set while the list has no columns yet.
    if (!rec || item < 0 || item >= RowCount(rec) || subItem < 0 ||
        subItem >= std::max(1, static_cast<int>(rec->columns.size())))
        return FALSE;
    auto& row = rec->rows[static_cast<size_t>(item)];
    // Rows grow on demand: setting cell 3 of a row with one cell adds empty cells 1 and 2 on the
    // way.
    if (static_cast<int>(row.size()) <= subItem)
        row.resize(static_cast<size_t>(subItem) + 1);
    row[static_cast<size_t>(subItem)] = text ? text : L"";
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    const Record* rec = ListRecord(m_hWnd);
    if (!rec || item < 0 || item >= RowCount(rec) || subItem < 0)
        return CString();
    const auto& row = rec->rows[static_cast<size_t>(item)];
    // A cell that was never set reads as empty, just as an invalid index does.
    if (subItem >= static_cast<int>(row.size()))
        return CString();
    return CString(row[static_cast<size_t>(subItem)].c_str());
}

BOOL CListCtrl::DeleteItem(int item) {
    Record* rec = ListRecord(m_hWnd);
    if (!rec || item < 0 || item >= RowCount(rec))
        return FALSE;
    rec->rows.erase(rec->rows.begin() + item);
    // The remaining flags move up with their rows: deleting row 1 while row 2 is selected leaves
    // row 1 selected.
    rec->selected.erase(rec->selected.begin() + item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    Record* rec = ListRecord(m_hWnd);
    if (!rec)
        return FALSE;
    rec->rows.clear();
    rec->selected.clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    const Record* rec = ListRecord(m_hWnd);
    return rec ? RowCount(rec) : 0;
}

int CListCtrl::GetSelectedCount() const {
    const Record* rec = ListRecord(m_hWnd);
    // Counts flags equal to 1, so code that sets a flag must store exactly 0 or 1.
    return rec ? static_cast<int>(std::count(rec->selected.begin(), rec->selected.end(), 1)) : 0;
}

// A position is the row index + 1 (so that null ends the enumeration).
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const Record* rec = ListRecord(m_hWnd);
    if (!rec)
        return nullptr;
    for (size_t i = 0; i < rec->selected.size(); ++i)
        if (rec->selected[i])
            return reinterpret_cast<POSITION>(i + 1);
    return nullptr;
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const Record* rec = ListRecord(m_hWnd);
    const size_t at = reinterpret_cast<size_t>(pos);
    // Rows may have been deleted since the position was obtained. One beyond the end gives -1 and
    // a null position, which ends the caller's loop.
    if (!rec || at == 0 || at > rec->selected.size()) {
        pos = nullptr;
        return -1;
    }
    const int item = static_cast<int>(at - 1);
    pos = nullptr;
    // Since a position is index + 1, at is already the row after the returned one. With rows 1 and
    // 4 selected, position 2 returns 1 and becomes 5, then position 5 returns 4 and becomes null.
    for (size_t i = at; i < rec->selected.size(); ++i)
        if (rec->selected[i]) {
            pos = reinterpret_cast<POSITION>(i + 1);
            break;
        }
    return item;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    Record* rec = ListRecord(m_hWnd);
    if (!rec || item < 0 || item >= RowCount(rec))
        return FALSE;
    // Selection is the only state kept; other bits in the mask are ignored and the call still
    // succeeds. Unlike Select, this sends no notification.
    if (mask & LVIS_SELECTED) {
        const bool on = (state & LVIS_SELECTED) != 0;
        // In a single-selection list the new row replaces the old one, so all flags are cleared
        // first.
        if (on && (rec->style & LVS_SINGLESEL))
            std::fill(rec->selected.begin(), rec->selected.end(), 0);
        rec->selected[static_cast<size_t>(item)] = on ? 1 : 0;
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    const Record* rec = ListRecord(m_hWnd);
    if (!rec || item < 0 || item >= RowCount(rec))
        return 0;
    return rec->selected[static_cast<size_t>(item)] ? (LVIS_SELECTED & mask) : 0;
}

// ---------------------------------------------------------------- what the user does

namespace {

// The usable list view `id` of the window.
Record* UsableList(CWnd& window, int id) {
    Record* rec = afx::wnd::Child(Find(window.m_hWnd), id);
    // A user cannot reach a hidden or disabled list, so the simulated actions fail on one.
    if (!rec || rec->kind != AfxControlKind::ListCtrl || !afx::wnd::IsVisible(rec) || !rec->enabled)
        return nullptr;
    return rec;
}

NMLISTVIEW ListNotice(const Record* rec, UINT code, int item) {
    NMLISTVIEW n{};
    n.hdr.hwndFrom = rec->self;
    n.hdr.idFrom = rec->id;
    n.hdr.code = code;
    n.iItem = item;
    n.iSubItem = 0;
    return n;
}

// Sets the selection to exactly `rows`; LVN_ITEMCHANGED for each row whose
// state changed. The window may be gone after a handler: the caller checks.
void Select(CWnd& window, HWND list, const std::vector<int>& rows) {
    Record* rec = Find(list);
    if (!rec)
        return;
    std::vector<char> wanted(rec->selected.size(), 0);
    for (int r : rows)
        if (r >= 0 && r < RowCount(rec))
            wanted[static_cast<size_t>(r)] = 1;
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Looked up again on each pass, because the previous handler may have destroyed the list
        // or deleted rows.
        rec = Find(list);
        if (!rec || i >= rec->selected.size() || rec->selected[i] == wanted[i])
            continue;
        // Changed before the notice, so that the handler sees the new state of this row; later
        // rows still have their old one. Moving the selection from row 3 to row 1 reports row 1 as
        // selected before row 3 as cleared.
        rec->selected[i] = wanted[i];
        NMLISTVIEW n = ListNotice(rec, LVN_ITEMCHANGED, static_cast<int>(i));
        n.uChanged = 0x8;  // LVIF_STATE
        n.uNewState = wanted[i] ? LVIS_SELECTED : 0;
        n.uOldState = wanted[i] ? 0 : LVIS_SELECTED;
        LRESULT result = 0;
        // Saved beforehand, because the handler may destroy the window object and m_hWnd could
        // then no longer be read. The loop ends if the window has gone, since the next notice
        // would need it.
        const HWND self = window.m_hWnd;
        AfxSendNotify(window, &n.hdr, &result);
        if (!Find(self))
            return;
    }
}

}  // namespace

BOOL AfxSelectListRows(CWnd& window, int id, const std::vector<int>& rows) {
    Record* rec = UsableList(window, id);
    if (!rec)
        return FALSE;
    // All rows are checked before focus or selection changes, so a bad index leaves the list as it
    // was. An empty vector is valid and clears the selection.
    for (int r : rows)
        if (r < 0 || r >= RowCount(rec))
            return FALSE;
    // Counts entries, not distinct rows: {2, 2} is refused for a single-selection list.
    if (rows.size() > 1 && (rec->style & LVS_SINGLESEL))
        return FALSE;
    afx::wnd::SetFocusTo(rec->self);
    Select(window, rec->self, rows);
    return TRUE;
}

BOOL AfxDblClickListRow(CWnd& window, int id, int row) {
    Record* rec = UsableList(window, id);
    // Row -1 is a double click that hits no row: the selection stays, and the notification is
    // still sent with item -1.
    if (!rec || row < -1 || row >= RowCount(rec))
        return FALSE;
    // Both handles are copied because the handlers run by Select can invalidate rec and window.
    const HWND list = rec->self;
    const HWND self = window.m_hWnd;
    afx::wnd::SetFocusTo(list);
    if (row >= 0)
        Select(window, list, {row});
    rec = Find(list);
    // The click did take place, so the result is TRUE even if a handler removed the list or the
    // window before the double click could be reported.
    if (!rec || !Find(self))
        return TRUE;
    NMITEMACTIVATE n = ListNotice(rec, NM_DBLCLK, row);
    LRESULT result = 0;
    AfxSendNotify(window, &n.hdr, &result);
    return TRUE;
}

BOOL AfxPressListKey(CWnd& window, int id, WORD virtualKey) {
    Record* rec = UsableList(window, id);
    if (!rec)
        return FALSE;
    afx::wnd::SetFocusTo(rec->self);
    NMLVKEYDOWN n{};
    n.hdr.hwndFrom = rec->self;
    n.hdr.idFrom = rec->id;
    n.hdr.code = LVN_KEYDOWN;
    n.wVKey = virtualKey;
    LRESULT result = 0;
    // The key is only reported: nothing here moves the selection, and TRUE is returned whether or
    // not a handler took it.
    AfxSendNotify(window, &n.hdr, &result);
    return TRUE;
}

BOOL AfxMouseAt(CWnd& window, AfxMouseAction action, CPoint point) {
    const Record* rec = Find(window.m_hWnd);
    if (!rec || !afx::wnd::IsVisible(rec) || !rec->enabled)
        return FALSE;
    // The handlers are called directly, not through the message map. Nothing uses the window after
    // them, so a handler may destroy it.
    switch (action) {
    case AfxMouseAction::Move:
        window.OnMouseMove(0, point);
        break;
    case AfxMouseAction::Leave:
        // Windows sends the leave only to a window that asked for it.
        if (!winTakeMouseLeaveRequest(window.m_hWnd))
            return FALSE;
        window.OnMouseLeave();
        break;
    case AfxMouseAction::LButtonDown:
        window.OnLButtonDown(0x0001, point);
        break;
    case AfxMouseAction::LButtonUp:
        window.OnLButtonUp(0, point);
        break;
    case AfxMouseAction::LButtonDblClk:
        window.OnLButtonDblClk(0x0001, point);
        break;
    }
    return TRUE;
}

int AfxPaintWindow(CWnd& window) {
    const HWND self = window.m_hWnd;
    if (!Find(self))
        return -1;
    window.OnPaint();
    // Looked up again because OnPaint may destroy the window, which gives -1, whereas 0 means a
    // paint with no operations. The count comes from the last finished CPaintDC, so an OnPaint
    // that creates none leaves the earlier count.
    const Record* rec = Find(self);
    return rec ? static_cast<int>(rec->paint.size()) : -1;
}

std::vector<AfxDrawOp> AfxLastPaint(const CWnd& window) {
    const Record* rec = Find(window.m_hWnd);
    // Returns a copy, which stays valid after the next paint or the end of the window.
    return rec ? rec->paint : std::vector<AfxDrawOp>{};
}
