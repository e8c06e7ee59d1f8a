// Dialog templates, message routing, dialogs (modal and modeless) and data
// exchange for the headless windows.

#include "window.h"

#include <afx/standin.h>
#include <win/standin.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <map>
#include <set>

using afx::wnd::Find;
using afx::wnd::Record;

// ---------------------------------------------------------------- templates

namespace {

// The map is allocated once and not freed, so lookups still work while other static objects are
// being destroyed at exit. Its nodes do not move, which keeps a pointer to one template usable
// while others are registered.
std::map<UINT, AfxDialogTemplate>& Templates() {
    static auto* templates = new std::map<UINT, AfxDialogTemplate>;
    return *templates;
}

AfxModalHook& ModalHook() {
    static auto* hook = new AfxModalHook;
    return *hook;
}

AfxModelessHook& ModelessHook() {
    static auto* hook = new AfxModelessHook;
    return *hook;
}

// Together with 0 and 0xFFFF, this id may occur on several controls of one template;
// AfxRegisterDialogTemplate leaves all three out of its duplicate check.
constexpr UINT kUnnamedId = static_cast<UINT>(-1);
// Upper bound on the presses DoModal tries, so a hook that does not close the dialog cannot keep
// the loop running.
constexpr int kModalRounds = 16;

}  // namespace

// Returns -1 for a zero template id or a repeated control id, 0 for a new template and 1 for a
// replaced one. The checks run before the map is touched, so a refused template leaves the
// registered one as it was.
int AfxRegisterDialogTemplate(const AfxDialogTemplate& dialogTemplate) {
    if (dialogTemplate.id == 0)
        return -1;
    std::set<UINT> ids;
    for (const auto& item : dialogTemplate.items) {
        // Controls with ids 1, 0xFFFF, 0xFFFF and 2 pass, while 1, 2 and 1 are refused.
        if (item.id == 0 || item.id == kUnnamedId || item.id == 0xFFFFu)
            continue;
        if (!ids.insert(item.id).second)
            return -1;
    }
    auto& t = Templates();
    // This has to be asked before the assignment, because operator[] creates the entry.
    const bool replaced = t.count(dialogTemplate.id) != 0;
    t[dialogTemplate.id] = dialogTemplate;
    return replaced ? 1 : 0;
}

// The pointer leads into the map itself, not to a copy: registering the same id again changes the
// template behind it. An unknown id gives nullptr.
const AfxDialogTemplate* AfxFindDialogTemplate(UINT id) {
    const auto& t = Templates();
    const auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second;
}

// Hands back the replaced hook so that a caller can restore it later. An empty hook is allowed and
// gives DoModal its built-in answers.
AfxModalHook AfxSetModalHook(AfxModalHook hook) {
    AfxModalHook previous = std::move(ModalHook());
    ModalHook() = std::move(hook);
    return previous;
}

AfxModelessHook AfxSetModelessHook(AfxModelessHook hook) {
    AfxModelessHook previous = std::move(ModelessHook());
    ModelessHook() = std::move(hook);
    return previous;
}

// ---------------------------------------------------------------- message routing

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    // The walk starts at the map GetMessageMap returns and goes on through the base maps, so an
    // entry in a derived class is found before one for the same command in its base.
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // A table ends at an entry with both a zero message and a null handler.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && (e->nMessage != 0 || e->pfn); ++e) {
            // The ids of an entry form an inclusive range: with nID 100 and nLastID 105, command
            // 103 matches. The notification code must match exactly.
            if (e->nMessage == WM_COMMAND && static_cast<int>(e->nCode) == nCode && nID >= e->nID &&
                nID <= e->nLastID && e->pfn) {
                (this->*(e->pfn))();
                return TRUE;
            }
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- dialogs

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// Both DoModal and Create come through here. The window is made first because each control record
// needs its handle as parent.
BOOL CDialog::BuildFromTemplate(CWnd* parent) {
    const AfxDialogTemplate* t = AfxFindDialogTemplate(m_templateId);
    if (!t) {
        std::fprintf(stderr, "dialog template %u is not in the resources\n", m_templateId);
        return FALSE;
    }
    // Create through the base so that the window belongs to this object.
    if (!CWnd::Create(nullptr, t->caption.c_str(), t->style & ~static_cast<DWORD>(WS_CHILD),
                      CRect(0, 0, t->size.cx, t->size.cy), parent, 0))
        return FALSE;
    for (const auto& item : t->items) {
        auto rec = std::make_unique<Record>();
        rec->control = true;
        rec->kind = item.kind;
        rec->id = item.id;
        // Controls always get WS_CHILD, whatever the template says, while the dialog window above
        // has that bit removed.
        rec->style = item.style | WS_CHILD;
        rec->text = item.text;
        rec->rect = item.rect;
        rec->visible = (item.style & WS_VISIBLE) != 0;
        // The style bit says disabled, so the flag is its inverse; visibility above is taken over
        // directly.
        rec->enabled = (item.style & WS_DISABLED) == 0;
        afx::wnd::NewRecord(std::move(rec), m_hWnd, true);
    }
    return TRUE;
}

// Returns -1 if the object already has a window or none can be built, otherwise the result given
// to EndDialog, or IDCANCEL if nothing ended the dialog.
INT_PTR CDialog::DoModal() {
    if (m_hWnd)
        return -1;
    if (!BuildFromTemplate(m_pParentWnd))
        return -1;
    // This state must be set before OnInitDialog, which may itself call EndDialog: the loop is
    // then skipped and that result returned. Setting it later would wipe the answer.
    m_modal = true;
    m_ended = false;
    m_result = 0;
    // Handlers may destroy the window during the loop, so its existence is checked through this
    // saved handle.
    const HWND self = m_hWnd;
    ShowWindow(SW_SHOW);
    OnInitDialog();
    // A copy, so that a hook which installs another one while running does not replace the
    // function being executed.
    const AfxModalHook hook = ModalHook();
    for (int round = 0; round < kModalRounds && !m_ended && Find(self); ++round) {
        // Without a hook, round 0 presses IDOK. If OnOK refuses because the data does not
        // validate, round 1 presses IDCANCEL.
        const int press = hook ? hook(*this, m_templateId, round) : (round == 0 ? IDOK : IDCANCEL);
        // A press of 0 means no button, yet it still uses up a round.
        if (press == 0 || m_ended || !Find(self))
            continue;
        if (press == IDOK || press == IDCANCEL) {
            // Enter and Escape reach the dialog even without an OK / Cancel button.
            OnCmdMsg(static_cast<UINT>(press), BN_CLICKED);
        } else {
            AfxClickDlgItem(*this, press);
        }
    }
    // Reached when the rounds ran out or the window vanished without a call to EndDialog.
    if (!m_ended) {
        std::fprintf(stderr, "dialog %u: no answer closed it; cancelled\n", m_templateId);
        m_result = IDCANCEL;
    }
    // Taken before the window is destroyed, so that nothing run during destruction can alter the
    // returned value.
    const int result = m_result;
    if (Find(self))
        DestroyWindow();
    m_modal = false;
    return result;
}

// Refuses an object that already has a window. Unlike DoModal it returns with the window still in
// place, and the caller ends the dialog later.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd)
        return FALSE;
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (!BuildFromTemplate(parent))
        return FALSE;
    m_modal = false;
    m_ended = false;
    m_result = 0;
    OnInitDialog();
    // OnInitDialog may have destroyed the window, so the hook runs only if it is still there. The
    // hook may destroy it too, hence the second test in the return.
    if (m_hWnd) {
        const AfxModelessHook hook = ModelessHook();
        if (hook)
            hook(*this, templateId);
    }
    return m_hWnd ? TRUE : FALSE;
}

// Fills the controls from the members. DoModal and Create both ignore the return value.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// When validation fails the dialog stays open, and in DoModal the next round gets its turn.
void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Goes through the command route instead of calling OnCancel, so that a message map entry for
// IDCANCEL also sees the close.
void CDialog::OnClose() { OnCmdMsg(IDCANCEL, BN_CLICKED); }

// Does not destroy the window. A modal dialog is torn down by DoModal once it sees m_ended; a
// modeless one is only hidden and keeps its handle.
void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (!m_modal)
        ShowWindow(SW_HIDE);
}

// The message maps come first, so an entry for IDOK or IDCANCEL replaces the default call to OnOK
// or OnCancel. Those defaults answer only BN_CLICKED.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    if (nCode != BN_CLICKED)
        return FALSE;
    if (nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- data exchange

void CDataExchange::Fail() { m_failed = TRUE; }

// The id is recorded before the lookup, so it is kept even when the control is missing. A missing
// control also fails the whole exchange.
CWnd* CDataExchange::PrepareCtrl(int id) {
    m_lastControl = id;
    CWnd* ctrl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!ctrl) {
        std::fprintf(stderr, "data exchange: the window has no control %d\n", id);
        Fail();
    }
    return ctrl;
}

namespace {

// Gate for the DDX functions that work on a record: after the first failure it returns nullptr, so
// later ones leave their values alone and the user sees one message, not a series.
Record* Control(CDataExchange* pDX, int id) {
    if (!pDX || pDX->m_failed)
        return nullptr;
    CWnd* ctrl = pDX->PrepareCtrl(id);
    return ctrl ? Find(ctrl->m_hWnd) : nullptr;
}

void Tell(const std::wstring& text) { MessageBoxW(nullptr, text.c_str(), L"", MB_OK | MB_ICONEXCLAMATION); }

std::wstring Trimmed(const std::wstring& s) {
    const auto first = s.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return {};
    // Cannot be npos, since a character outside the blanks was found above.
    const auto last = s.find_last_not_of(L" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The whole text as an integer in [lo, hi].
bool ParseInteger(const std::wstring& text, long long lo, long long hi, long long& out) {
    const std::wstring t = Trimmed(text);
    if (t.empty())
        return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be mistaken for a new one.
    errno = 0;
    const long long v = std::wcstoll(t.c_str(), &end, 10);
    // The test on *end demands that the whole text was used: " 42 " gives 42 after trimming, while
    // "12abc" is refused. The output is written only on success.
    if (errno == ERANGE || !end || *end != L'\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool ParseReal(const std::wstring& text, double& out) {
    const std::wstring t = Trimmed(text);
    if (t.empty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double v = std::wcstod(t.c_str(), &end);
    // wcstod also accepts words such as "inf" and "nan", which the isfinite test turns away.
    if (errno == ERANGE || !end || *end != L'\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

std::wstring RealText(double v, int digits) {
    wchar_t buf[64];
    // The precision counts significant digits, not decimals: with 6 digits, 1234567.0 becomes
    // "1.23457e+06".
    std::swprintf(buf, 64, L"%.*g", digits, v);
    return buf;
}

// The limits of the variable's own type serve as the accepted range. On bad input the variable
// keeps its old value and the exchange is marked as failed.
template <class Int>
void ExchangeInteger(CDataExchange* pDX, int id, Int& value) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    pDX->m_lastEdit = id;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(rec->text, static_cast<long long>(std::numeric_limits<Int>::min()),
                          static_cast<long long>(std::numeric_limits<Int>::max()), v)) {
            Tell(L"请输入一个整数。");
            pDX->Fail();
            return;
        }
        value = static_cast<Int>(v);
    } else {
        rec->text = std::to_wstring(value);
    }
}

template <class Real>
void ExchangeReal(CDataExchange* pDX, int id, Real& value, int digits) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    pDX->m_lastEdit = id;
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        // The magnitude is checked before narrowing: "1e39" is a valid double but too large for a
        // float, so it is refused instead of being cast.
        if (!ParseReal(rec->text, v) || std::fabs(v) > static_cast<double>(std::numeric_limits<Real>::max())) {
            Tell(L"请输入一个数字。");
            pDX->Fail();
            return;
        }
        value = static_cast<Real>(v);
    } else {
        rec->text = RealText(static_cast<double>(value), digits);
    }
}

}  // namespace

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    if (pDX->m_bSaveAndValidate)
        value = rec->check;
    else
        rec->check = value;
}

// Exchanges a zero-based index within a group of radio buttons, where id names the button at which
// counting starts. An index of -1 stands for no button checked.
void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    if (rec->kind != AfxControlKind::RadioButton) {
        std::fprintf(stderr, "data exchange: control %d is no radio button\n", id);
        pDX->Fail();
        return;
    }
    const Record* parent = Find(rec->parent);
    const auto& kids = parent->children;
    size_t at = 0;
    while (at < kids.size() && kids[at] != rec->self)
        ++at;
    // From the first button up to the next control that starts a group.
    size_t end = at + 1;
    while (end < kids.size()) {
        // A child without a record does not end the group; only a WS_GROUP style does.
        const Record* r = Find(kids[end]);
        if (r && (r->style & WS_GROUP))
            break;
        ++end;
    }
    int index = 0;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (size_t i = at; i < end; ++i) {
        Record* r = Find(kids[i]);
        // Other controls in between do not count: for radio, radio, label, radio, the last button
        // has index 2.
        if (!r || r->kind != AfxControlKind::RadioButton)
            continue;
        if (pDX->m_bSaveAndValidate) {
            // The first checked button wins if several are checked.
            if (r->check && value < 0)
                value = index;
        } else {
            // Each button is written, so the old choice is cleared, and a value of -1 clears them
            // all.
            r->check = index == value ? BST_CHECKED : BST_UNCHECKED;
        }
        ++index;
    }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    pDX->m_lastEdit = id;
    if (pDX->m_bSaveAndValidate)
        value = CString(rec->text);
    else
        rec->text = static_cast<const wchar_t*>(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) { ExchangeInteger(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, long& value) { ExchangeInteger(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, double& value) { ExchangeReal(pDX, id, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int id, float& value) { ExchangeReal(pDX, id, value, FLT_DIG); }

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    Record* rec = Control(pDX, id);
    if (!rec)
        return;
    if (pDX->m_bSaveAndValidate) {
        index = rec->curSel;
    } else {
        // An index outside the list becomes "no selection": with three items, 5 is stored as -1.
        const bool inList = index >= 0 && index < static_cast<int>(rec->items.size());
        rec->curSel = inList ? index : -1;
    }
}

// Attaches in either direction of the exchange. A control that already has a window is skipped, so
// repeated UpdateData calls do not attach it twice.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (!pDX || pDX->m_failed || control.m_hWnd)
        return;
    pDX->m_lastControl = id;
    if (!control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd)) {
        std::fprintf(stderr, "data exchange: control %d cannot be attached\n", id);
        pDX->Fail();
    }
}

// Checks only while saving, and only if nothing has failed before, so it belongs after the DDX
// call that fills the value. Both bounds are allowed values.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (!pDX || pDX->m_failed || !pDX->m_bSaveAndValidate)
        return;
    if (value < minValue || value > maxValue) {
        Tell(L"请输入一个介于 " + std::to_wstring(minValue) + L" 和 " + std::to_wstring(maxValue) +
             L" 之间的整数。");
        pDX->Fail();
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue) {
    if (!pDX || pDX->m_failed || !pDX->m_bSaveAndValidate)
        return;
    // Written as a negated "inside" test so that a NaN, for which each comparison is false, is
    // refused.
    if (!(value >= minValue && value <= maxValue)) {
        Tell(L"请输入一个介于 " + RealText(minValue, DBL_DIG) + L" 和 " + RealText(maxValue, DBL_DIG) +
             L" 之间的数字。");
        pDX->Fail();
    }
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue) {
    if (!pDX || pDX->m_failed || !pDX->m_bSaveAndValidate)
        return;
    // Negated for NaN as in the double version; the bounds are shown with FLT_DIG digits to hide
    // the noise of widening a float.
    if (!(value >= minValue && value <= maxValue)) {
        Tell(L"请输入一个介于 " + RealText(static_cast<double>(minValue), FLT_DIG) + L" 和 " +
             RealText(static_cast<double>(maxValue), FLT_DIG) + L" 之间的数字。");
        pDX->Fail();
    }
}
