// The window records behind the headless windows (internal to afx).
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace afx::wnd {

// What a window holds; its address is its handle.
struct Record {
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();

    HWND self = nullptr;
    CWnd* wrapper = nullptr;     // the permanent wrapper (not owned)
    std::unique_ptr<CWnd> temp;  // the wrapper FromHandle made, when there is no permanent one
    bool child = false;          // a child of parent (else top-level, owned by owner)
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // in creation (dialog) order
    bool control = false;        // made from a dialog template item
    AfxControlKind kind = AfxControlKind::Custom;
    UINT id = 0;
    DWORD style = 0;
    std::wstring text;
    CRect rect;                  // parent's client coordinates (child) or screen
    bool visible = false;
    bool enabled = true;
    int check = 0;
    std::vector<std::wstring> items;
    int curSel = -1;
    int repaints = 0;
    CFont* font = nullptr;
    // A list view (AfxControlKind::ListCtrl): column titles, rows of cells
    // (column 0 first), the selected rows, the extended style.
    std::vector<std::wstring> columns;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<char> selected;
    DWORD exStyle = 0;
    std::vector<AfxDrawOp> paint;  // what the last OnPaint drew
    bool destroying = false;
};

Record* Find(HWND h);
// Takes the record into the registry: a child of parent, or a top-level
// window owned by parent (on top of the others). Returns its handle.
HWND NewRecord(std::unique_ptr<Record> rec, HWND parent, bool child);
// Destroys the window, its children and the windows it owns; the wrappers
// are detached, the temporary ones deleted.
void Destroy(HWND h);
std::vector<HWND> TopLevel();
std::vector<HWND>& ZOrder();
void ToTop(HWND h);
HWND Focus();
void SetFocusTo(HWND h);
int Created();
int Alive();
// The child with that control id (the first one), or null.
Record* Child(const Record* parent, int id);
// Visible itself and all its parents.
bool IsVisible(const Record* rec);
// The screen position of the window's client origin.
CPoint ScreenOrigin(const Record* rec);
// The radio group around parent->children[index]: [first, last).
std::pair<size_t, size_t> RadioGroup(const Record* parent, size_t index);

}  // namespace afx::wnd

// Access to the private state of a wrapper.
struct AfxWindowAccess {
    static void Detached(CWnd& wnd);
    static void Attach(CWnd& wnd, HWND h, bool owns);
};
