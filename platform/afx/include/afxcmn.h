// The common controls and drawing of the headless windows: the list view
// (CListCtrl) with its notifications (ON_NOTIFY), and the drawing classes
// (CDC, CPaintDC, memory DCs with CBitmap, CBrush, CFont).
//
// Drawing paints no pixels: a DC records what is drawn into a list of
// operations (AfxDrawOp). A window's paint DC (CPaintDC) records into the
// window's last paint (afx/standin.h: AfxPaintWindow, AfxLastPaint); a memory
// DC records into the bitmap selected into it, and BitBlt copies those
// operations, moved to the target point, into the target DC.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

// ================================================================ drawing

// One drawing operation as a DC recorded it.
struct AfxDrawOp {
    enum class Kind {
        FillRect,       // rect filled with color (FillRect, FillSolidRect)
        FrameRect,      // a 1-pixel border of color around rect
        Rectangle,      // border in the pen colour (color), filled with the brush (fill)
        Line,           // from (rect.left, rect.top) to (rect.right, rect.bottom) in color
        Text,           // text at rect.left/top (TextOut) or in rect (DrawText), color, font
    };
    Kind kind = Kind::FillRect;
    CRect rect;
    COLORREF color = 0;
    COLORREF fill = 0;
    std::wstring text;
    std::wstring font;  // the face name of the selected font, empty for the system font
};

// A drawing object with a handle (its address). Deleting the C++ object
// deletes the object.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() override = default;
    HGDIOBJ GetSafeHandle() const { return m_created ? reinterpret_cast<HGDIOBJ>(const_cast<CGdiObject*>(this)) : nullptr; }
    BOOL DeleteObject();  // FALSE when nothing was created

protected:
    bool m_created = false;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    operator HBRUSH() const { return GetSafeHandle(); }

private:
    COLORREF m_color = 0;
};

class CFont : public CGdiObject {
public:
    // height in logical units (negative: character height), the face name.
    BOOL CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc = nullptr);
    BOOL CreateFontW(int height, LPCWSTR faceName);
    const std::wstring& GetFaceName() const { return m_face; }
    int GetHeight() const { return m_height; }
    operator HFONT() const { return GetSafeHandle(); }

private:
    std::wstring m_face;
    int m_height = 0;
};

// An off-screen bitmap: what a memory DC drew while it was selected.
class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    CSize GetSize() const { return m_size; }
    const std::vector<AfxDrawOp>& Ops() const { return m_ops; }
    std::vector<AfxDrawOp>& Ops() { return m_ops; }
    operator HBITMAP() const { return GetSafeHandle(); }

private:
    CSize m_size;
    std::vector<AfxDrawOp> m_ops;
};

#define SRCCOPY 0x00CC0020u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_VCENTER 0x0004u
#define DT_SINGLELINE 0x0020u
#define TRANSPARENT 1
#define OPAQUE 2

// A device context that records. A DC made by the default constructor has no
// target until CreateCompatibleDC makes it a memory DC (then it records into
// the bitmap selected into it; without one it records nothing).
class CDC : public CObject {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override = default;

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL IsMemoryDC() const { return m_memory; }

    // Selection: the previous object of that kind (null for none).
    CBitmap* SelectObject(CBitmap* bitmap);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CFont* GetCurrentFont() const { return m_font; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);

    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillRect(const CRect& rect, CBrush* brush);
    void FrameRect(const CRect& rect, CBrush* brush);
    // Border in the pen colour (SetPenColor), inside in the selected brush.
    BOOL Rectangle(const CRect& rect);
    void SetPenColor(COLORREF color) { m_pen = color; }
    CPoint MoveTo(CPoint point);
    BOOL LineTo(CPoint point);
    BOOL TextOut(int x, int y, const CString& text);
    int DrawText(const CString& text, CRect rect, UINT format);
    // Copies the source DC's recorded operations (a memory DC's bitmap)
    // into this DC, moved so that (xSrc, ySrc) lands on (x, y).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);

    // What this DC has recorded (a memory DC: its bitmap's operations).
    const std::vector<AfxDrawOp>& Ops() const;

protected:
    void RecordOp(AfxDrawOp op);
    std::vector<AfxDrawOp>* m_target = nullptr;  // where operations go, or nowhere

private:
    std::vector<AfxDrawOp> m_own;
    bool m_memory = false;
    CBitmap* m_bitmap = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    COLORREF m_text = 0;
    COLORREF m_bk = RGB(255, 255, 255);
    COLORREF m_pen = 0;
    int m_bkMode = OPAQUE;
    CPoint m_at;
};

// The DC of a window's paint (inside OnPaint): records into the window's
// last paint, which it replaces.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

private:
    HWND m_window = nullptr;
    std::vector<AfxDrawOp> m_ops;
};

// ================================================================ notifications

#define WM_NOTIFY 0x004Eu

typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

// A list view's change, double click (iItem: the row, -1 for none) and key.
typedef struct tagNMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    CPoint ptAction;
    LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;
typedef NMLISTVIEW NMITEMACTIVATE;
typedef NMLISTVIEW* LPNMITEMACTIVATE;
typedef struct tagLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
} NMLVKEYDOWN, *LPNMLVKEYDOWN;

#define NM_CLICK (0u - 2u)
#define NM_DBLCLK (0u - 3u)
#define LVN_ITEMCHANGED (0u - 100u - 1u)
#define LVN_KEYDOWN (0u - 100u - 55u)

#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_DELETE 0x2E

// The handler of an ON_NOTIFY entry: void OnX(NMHDR* header, LRESULT* result).
// The entry keeps a thunk that calls the member on the right class.
typedef void (*AFX_PNOTIFY)(CCmdTarget* target, NMHDR* header, LRESULT* result);
template <auto Member>
struct AfxNotifyThunk;
template <class C, void (C::*Member)(NMHDR*, LRESULT*)>
struct AfxNotifyThunk<Member> {
    static void Call(CCmdTarget* target, NMHDR* header, LRESULT* result) {
        (static_cast<C*>(target)->*Member)(header, result);
    }
};

// ON_NOTIFY(NM_DBLCLK, 4025, &TheClass::OnDblclkList) inside a message map.
#define ON_NOTIFY(code, id, memberFxn)                                                         \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),      \
     reinterpret_cast<UINT_PTR>(&AfxNotifyThunk<memberFxn>::Call), nullptr},

// Sends a notification from a control to the window's message map (the
// class's own entries first). TRUE when an entry handled it; *result is
// what the handler left (0 before it runs).
BOOL AfxSendNotify(CWnd& window, NMHDR* header, LRESULT* result);

// ================================================================ list view

// List-view styles (the window style) and extended styles.
#define LVS_REPORT 0x0001u
#define LVS_SINGLESEL 0x0004u
#define LVS_SHOWSELALWAYS 0x0008u
#define LVS_EX_GRIDLINES 0x00000001u
#define LVS_EX_FULLROWSELECT 0x00000020u
#define LVCFMT_LEFT 0
#define LVIS_FOCUSED 0x0001u
#define LVIS_SELECTED 0x0002u
#define LVNI_SELECTED 0x0002u

// A position in an enumeration of selected rows.
typedef struct __POSITION* POSITION;

// A list view in report view: columns with titles, rows of text cells, a
// selection of rows (one row with LVS_SINGLESEL). It is a control kind of
// the dialog templates (AfxControlKind::ListCtrl, GetDlgItem gives a
// CListCtrl) or created by Create. The user's actions (select rows, double
// click a row, press a key) are in afx/standin.h; each sends its
// notification (LVN_ITEMCHANGED, NM_DBLCLK, LVN_KEYDOWN) to the parent's
// message map. Changes made by the program send none.
class CListCtrl : public CWnd {
public:
    // A child list view of parent (WS_CHILD added).
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD exStyle);  // the previous extended style

    // Index of the new column (appended when col is past the end), -1 on failure.
    int InsertColumn(int col, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int GetColumnCount() const;
    CString GetColumnHeading(int col) const;

    // Inserts a row with the text of column 0 (appended when item is past
    // the end); its index, -1 on failure.
    int InsertItem(int item, LPCWSTR text);
    // FALSE for a bad row or column.
    BOOL SetItemText(int item, int subItem, LPCWSTR text);
    CString GetItemText(int item, int subItem) const;  // empty for a bad row or column
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;

    int GetSelectedCount() const;
    // The first selected row's position (null for none); GetNextSelectedItem
    // gives the row and moves on (null after the last).
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    // LVIS_SELECTED in mask: the row is selected when state has it (with
    // LVS_SINGLESEL the others are cleared).
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
};
