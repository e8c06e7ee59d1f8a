// The state of the main-window stand-in (internal).
#pragma once

#include <ruvsmw.h>
#include <ruvsmw/standin.h>

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruvsmw::detail {

struct Element {
    std::wstring id;
    bool shown = true;
    bool enabled = true;
};

struct UICommandEntry {
    std::wstring name;
    QUICommandProc proc = nullptr;
    int flags = 0;
};

struct Cleaner {
    QCommandLifeCleaner proc = nullptr;
    void* data = nullptr;
    std::wstring command;  // the command it belongs to
    int listener = 0;      // its command-end listener, 0 once the command ended
    bool ended = false;    // its command has ended: it runs when the next command starts
};

struct State {
    std::vector<Element> pending;  // as set
    std::vector<Element> applied;  // as shown (after QUpdateUiElement)
    bool hasPending = false;
    int uiUpdates = 0;
    std::vector<RibbonLabelSave> labelSaves;
    std::vector<std::wstring> toolPending;
    std::vector<std::wstring> toolShown;
    int toolUpdates = 0;
    std::vector<UICommandEntry> uiCommands;
    std::map<int, Cleaner> cleaners;  // by key
    int startListener = 0;            // runs the cleaners of ended commands; 0 when none
    int nextCleaner = 1;
    int commandResult = 0;       // of the outermost command running now
    int lastResult = 0;          // of the outermost command that ended last
    int resultListener = 0;      // the end listener that moves the result, 0 when none
    bool workingWindows = false; // the host works the windows the last command left open
    std::deque<std::wstring> scriptParams;
    std::vector<QControlBar*> bars;
};

State& S();
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
Element* FindElement(std::vector<Element>& list, std::wstring_view id);

}  // namespace ruvsmw::detail
