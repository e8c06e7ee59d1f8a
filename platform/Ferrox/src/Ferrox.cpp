#include "Ferrox.h"
#include "Ferrox/standin.h"

#include <windows.h>
#include <win/standin.h>

#include <algorithm>

namespace ferrox {
namespace {

struct Window {
    Mode mode = Mode::Silent;
    std::FILE* out = stderr;
    bool recording = false;
    std::vector<Event> events;
    State state;
    bool barDrawn = false;
};

Window& W() {
    static Window w;
    return w;
}

std::string Utf8(std::wstring_view text) { return win::ToAnsi(text, CP_UTF8); }

void Record(const char* op, const wchar_t* text = nullptr, int a = 0, int b = 0, int c = 0) {
    Window& w = W();
    if (w.recording)
        w.events.push_back(Event{op, text ? std::wstring(text) : std::wstring(), a, b, c});
}

void ClearBarLine() {
    Window& w = W();
    if (w.barDrawn) {
        std::fputs("\r\x1b[2K", w.out);
        w.barDrawn = false;
    }
}

void DrawBar() {
    Window& w = W();
    if (w.mode != Mode::Bar || !w.state.open)
        return;
    const State& s = w.state;
    const int span = std::max(1, s.max - s.min);
    const int done = std::clamp(s.pos - s.min, 0, span);
    constexpr int kWidth = 30;
    const int filled = done * kWidth / span;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '-');
    ClearBarLine();
    std::fprintf(w.out, "[%s] %3d%% %s %s", bar.c_str(), done * 100 / span,
                 Utf8(s.stage).c_str(), Utf8(s.totalTime).c_str());
    std::fflush(w.out);
    w.barDrawn = true;
}

void PrintLine(const std::wstring& line) {
    Window& w = W();
    if (w.mode == Mode::Silent || !w.state.open)
        return;
    ClearBarLine();
    std::fprintf(w.out, "%s\n", Utf8(line).c_str());
    std::fflush(w.out);
    DrawBar();
}

}  // namespace

void SetMode(Mode mode, std::FILE* out) {
    W().mode = mode;
    W().out = out ? out : stderr;
}
Mode GetMode() { return W().mode; }

void SetRecording(bool on) {
    W().recording = on;
    W().events.clear();
}
const std::vector<Event>& Events() { return W().events; }
void ClearEvents() { W().events.clear(); }
const State& Current() { return W().state; }

}  // namespace ferrox

using ferrox::W;

void QStartProcessUI() {
    ferrox::Record("StartProcessUI");
    W().state = ferrox::State{};
    W().state.open = true;
}

void QEndProcessUI() {
    ferrox::Record("EndProcessUI");
    auto& w = W();
    if (!w.state.open)
        return;
    ferrox::ClearBarLine();
    if (w.mode != ferrox::Mode::Silent && !w.state.totalTime.empty()) {
        std::fprintf(w.out, "%s\n", ferrox::Utf8(w.state.totalTime).c_str());
        std::fflush(w.out);
    }
    w.state.open = false;
}

void QUpdateProcessUI() {
    ferrox::Record("UpdateProcessUI");
    ferrox::DrawBar();
}

void QProcessUI_SetProcessBar(int nMin, int nMax, int nStep) {
    ferrox::Record("SetProcessBar", nullptr, nMin, nMax, nStep);
    auto& s = W().state;
    s.min = nMin;
    s.max = nMax;
    s.step = nStep;
    s.pos = nMin;
}

void QProcessUI_SetPos(int nPos) {
    ferrox::Record("SetPos", nullptr, nPos);
    W().state.pos = nPos;
}

void QProcessUI_StepIt() {
    ferrox::Record("StepIt");
    W().state.pos += W().state.step;
}

void QProcessUI_SetStageInfo(const wchar_t* text) {
    ferrox::Record("SetStageInfo", text);
    std::wstring stage = text ? text : L"";
    auto& w = W();
    const bool changed = stage != w.state.stage;
    w.state.stage = stage;
    if (changed && w.mode == ferrox::Mode::Lines && !stage.empty())
        ferrox::PrintLine(L"== " + stage);
}

void QProcessUI_AddLogStr(const wchar_t* text) {
    ferrox::Record("AddLogStr", text);
    std::wstring line = text ? text : L"";
    W().state.log.push_back(line);
    ferrox::PrintLine(line);
}

void QProcessUI_SetTotalTime(const wchar_t* text) {
    ferrox::Record("SetTotalTime", text);
    W().state.totalTime = text ? text : L"";
}
