// Interface commands, command life cleaners, command results and script
// parameters.

#include "State.h"

#include <goxCmdMng/standin.h>

using ruvsmw::detail::EqualNoCase;
using ruvsmw::detail::S;

namespace {

bool Empty(const wchar_t* s) { return !s || !*s; }

bool CommandRunning() { return !cmdmng::RunningCommand().empty(); }

// Runs the cleaners whose command has ended (every cleaner when `all`), in
// the order they were registered. A cleaner may register or run commands:
// each is taken out of the list before it runs.
void RunEndedCleaners(bool all) {
    for (;;) {
        auto& cleaners = S().cleaners;
        auto it = cleaners.begin();
        while (it != cleaners.end() && !all && !it->second.ended)
            ++it;
        if (it == cleaners.end())
            break;
        const ruvsmw::detail::Cleaner c = it->second;
        cleaners.erase(it);
        if (c.listener)
            cmdmng::RemoveCommandEndListener(c.listener);
        c.proc(c.data);
    }
    auto& st = S();
    if (st.cleaners.empty() && st.startListener) {
        cmdmng::RemoveCommandStartListener(st.startListener);
        st.startListener = 0;
    }
}

// The cleaner `key`'s command has ended: its windows stay open until the
// next command starts, the tab is left or the module exits.
void OnCommandEnd(int key, std::wstring_view ended) {
    auto& cleaners = S().cleaners;
    const auto it = cleaners.find(key);
    if (it == cleaners.end() || it->second.command != ended || it->second.ended)
        return;
    it->second.ended = true;
    cmdmng::RemoveCommandEndListener(it->second.listener);
    it->second.listener = 0;
}

// Moves the result of the outermost command once it has ended.
void OnResultCommandEnd(std::wstring_view) {
    if (CommandRunning())
        return;
    auto& st = S();
    st.lastResult = st.commandResult;
    st.commandResult = 0;
    cmdmng::RemoveCommandEndListener(st.resultListener);
    st.resultListener = 0;
}

}  // namespace

int QRegisterUICommand(const wchar_t* name, QUICommandProc proc, int flags) {
    if (Empty(name) || !proc)
        return -1;
    for (const auto& c : S().uiCommands)
        if (EqualNoCase(c.name, name))
            return -1;
    S().uiCommands.push_back(ruvsmw::detail::UICommandEntry{name, proc, flags});
    return 0;
}

int QRegisterCommandLifeCleaner(QCommandLifeCleaner proc, void* data) {
    if (!proc || !CommandRunning())
        return -1;
    auto& st = S();
    const int key = st.nextCleaner++;
    ruvsmw::detail::Cleaner c;
    c.proc = proc;
    c.data = data;
    c.command = cmdmng::RunningCommand();
    c.listener = cmdmng::AddCommandEndListener([key](std::wstring_view ended) { OnCommandEnd(key, ended); });
    st.cleaners.emplace(key, std::move(c));
    if (!st.startListener)
        st.startListener = cmdmng::AddCommandStartListener([](std::wstring_view) { RunEndedCleaners(false); });
    return 0;
}

int QSetCommandResult(int result) {
    auto& st = S();
    if (!CommandRunning()) {
        // Work in a window the command left open, with that command's
        // inputs, reports for it.
        if (!st.workingWindows)
            return -1;
        if (result != 0 && st.lastResult == 0)
            st.lastResult = result;
        return 0;
    }
    if (result != 0 && st.commandResult == 0)
        st.commandResult = result;
    if (st.resultListener == 0)
        st.resultListener = cmdmng::AddCommandEndListener(OnResultCommandEnd);
    return 0;
}

int GetScriptParam(CString& param) {
    auto& queue = S().scriptParams;
    if (queue.empty() || !CommandRunning())
        return 0;
    param = CString(queue.front());
    queue.pop_front();
    return 1;
}

int ParseParm(const CString& param, CString& key, CString& value) {
    key.Empty();
    value.Empty();
    const std::wstring text(param.GetString());
    const auto eq = text.find(L'=');
    if (eq == std::wstring::npos)
        return 0;
    auto trim = [](const std::wstring& s) {
        const auto first = s.find_first_not_of(L" \t");
        if (first == std::wstring::npos)
            return std::wstring();
        return s.substr(first, s.find_last_not_of(L" \t") - first + 1);
    };
    const std::wstring k = trim(text.substr(0, eq));
    if (k.empty())
        return 0;
    key = CString(k);
    value = CString(trim(text.substr(eq + 1)));
    return 1;
}

namespace ruvsmw {

std::vector<UICommand> UICommands() {
    std::vector<UICommand> out;
    for (const auto& c : S().uiCommands)
        out.push_back(UICommand{c.name, c.flags});
    return out;
}

std::optional<std::int64_t> RunUICommand(const std::wstring& name, void* data) {
    for (const auto& c : S().uiCommands)
        if (EqualNoCase(c.name, name))
            return c.proc(data);
    return std::nullopt;
}

int PendingLifeCleaners() { return static_cast<int>(S().cleaners.size()); }

void RunLifeCleaners() { RunEndedCleaners(true); }

void SetWorkingCommandWindows(bool on) { S().workingWindows = on; }

int TakeCommandResult() {
    const int r = S().lastResult;
    S().lastResult = 0;
    return r;
}

void SetScriptParams(std::vector<std::wstring> params) {
    S().scriptParams.assign(std::make_move_iterator(params.begin()), std::make_move_iterator(params.end()));
}

std::vector<std::wstring> PendingScriptParams() {
    return std::vector<std::wstring>(S().scriptParams.begin(), S().scriptParams.end());
}

void ResetAll() {
    auto& st = S();
    for (const auto& [key, c] : st.cleaners)
        if (c.listener)
            cmdmng::RemoveCommandEndListener(c.listener);
    if (st.startListener)
        cmdmng::RemoveCommandStartListener(st.startListener);
    if (st.resultListener)
        cmdmng::RemoveCommandEndListener(st.resultListener);
    std::vector<QControlBar*> bars = std::move(st.bars);
    st = detail::State{};
    // The bars belong to the module that made them: they stay listed while they live.
    st.bars = std::move(bars);
    ResetWindowClasses();
}

}  // namespace ruvsmw
