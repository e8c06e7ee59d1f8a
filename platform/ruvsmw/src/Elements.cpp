// Ribbon and toolbar elements, ribbon label saves and the tool window.

#include "State.h"

#include <algorithm>

namespace ruvsmw::detail {

// Never deleted: a bar destroyed during static destruction still erases itself from this state.
State& S() {
    static State* state = new State;
    return *state;
}

// Folds only A to Z, so ids that differ in the case of another letter, such as an accented one,
// count as different.
bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z')
            x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return true;
}

// The pointer holds only until the list next grows, so use it before adding an entry.
Element* FindElement(std::vector<Element>& list, std::wstring_view id) {
    for (auto& e : list)
        if (EqualNoCase(e.id, id))
            return &e;
    return nullptr;
}

}  // namespace ruvsmw::detail

using ruvsmw::detail::Element;
using ruvsmw::detail::EqualNoCase;
using ruvsmw::detail::S;

namespace {

bool Empty(const wchar_t* s) { return !s || !*s; }

// The element's entry, made on first use (shown and enabled, as the host starts).
Element& Entry(std::vector<Element>& list, const wchar_t* id) {
    if (Element* e = ruvsmw::detail::FindElement(list, id))
        return *e;
    list.push_back(Element{id, true, true});
    return list.back();
}

}  // namespace

// Changes the pending state alone; IsElementShown keeps its old answer until QUpdateUiElement.
int QShowElement(const wchar_t* id, int show) {
    if (Empty(id))
        return -1;
    Entry(S().pending, id).shown = show != 0;
    // Known to the applied list from now on, so that the order of first use holds.
    Entry(S().applied, id);
    S().hasPending = true;
    return 0;
}

int QEnableElement(const wchar_t* id, int enable) {
    if (Empty(id))
        return -1;
    // Shown and enabled share one pending entry, so setting one leaves the other as last asked
    // for.
    Entry(S().pending, id).enabled = enable != 0;
    Entry(S().applied, id);
    S().hasPending = true;
    return 0;
}

// Copies the pending states over the applied ones and returns how many elements changed: one both
// hidden and disabled counts once. The pending entries stay, so a second call without new settings
// returns 0 but still raises the update counter.
int QUpdateUiElement() {
    auto& st = S();
    int changed = 0;
    for (auto& e : st.applied) {
        const Element* p = ruvsmw::detail::FindElement(st.pending, e.id);
        if (!p)
            continue;
        if (p->shown != e.shown || p->enabled != e.enabled)
            ++changed;
        e.shown = p->shown;
        e.enabled = p->enabled;
    }
    st.hasPending = false;
    ++st.uiUpdates;
    return changed;
}

// Keeps one entry per tab, compared without case: a second save for a tab replaces the first in
// its position and returns 1. The text and command may be empty, the tab may not.
int QRegRibbonLabelSave(const wchar_t* tab, const wchar_t* text, const wchar_t* command) {
    if (Empty(tab) || !text || !command)
        return -1;
    for (auto& s : S().labelSaves) {
        if (EqualNoCase(s.tab, tab)) {
            s = ruvsmw::RibbonLabelSave{tab, text, command};
            return 1;
        }
    }
    S().labelSaves.push_back(ruvsmw::RibbonLabelSave{tab, text, command});
    return 0;
}

void QClearToolWnd() { S().toolPending.clear(); }

// A toolbar already waiting keeps its position and answers 1.
int QAddToolbar(const wchar_t* id) {
    if (Empty(id))
        return -1;
    auto& bars = S().toolPending;
    if (std::any_of(bars.begin(), bars.end(), [&](const std::wstring& b) { return EqualNoCase(b, id); }))
        return 1;
    bars.emplace_back(id);
    return 0;
}

// The waiting list is copied, not emptied: without QClearToolWnd first, later toolbars are added
// to those already shown.
void QUpdateToolWnd() {
    S().toolShown = S().toolPending;
    ++S().toolUpdates;
}

namespace ruvsmw {

bool IsElementShown(const std::wstring& id) {
    const Element* e = detail::FindElement(S().applied, id);
    return !e || e->shown;
}

bool IsElementEnabled(const std::wstring& id) {
    const Element* e = detail::FindElement(S().applied, id);
    return !e || e->enabled;
}

bool HasPendingElementChanges() { return S().hasPending; }
int UiUpdateCount() { return S().uiUpdates; }

std::vector<ElementState> Elements() {
    std::vector<ElementState> out;
    for (const auto& e : S().applied)
        out.push_back(ElementState{e.id, e.shown, e.enabled});
    return out;
}

std::vector<RibbonLabelSave> RibbonLabelSaves() { return S().labelSaves; }
std::vector<std::wstring> ToolWindowBars() { return S().toolShown; }
int ToolWindowUpdates() { return S().toolUpdates; }

}  // namespace ruvsmw
