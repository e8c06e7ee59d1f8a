// The consoles: terminal, recording and scripted; message-box answers.

#include "State.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace cmdmng {

using detail::S;

// ---------------------------------------------------------------- message boxes

int ButtonSet(unsigned type)
{
    const unsigned set = type & 0xFu;
    return (set == 1 || set == 3 || set == 4) ? static_cast<int>(set) : 0;
}

int ConsentAnswer(unsigned type)
{
    const int set = ButtonSet(type);
    return (set == 3 || set == 4) ? kIdYes : kIdOk;
}

bool IsValidAnswer(unsigned type, int answer)
{
    switch (ButtonSet(type)) {
    case 1: return answer == kIdOk || answer == kIdCancel;
    case 3: return answer == kIdYes || answer == kIdNo || answer == kIdCancel;
    case 4: return answer == kIdYes || answer == kIdNo;
    default: return answer == kIdOk;
    }
}

int FitAnswer(unsigned type, int answer)
{
    if (IsValidAnswer(type, answer))
        return answer;
    const int set = ButtonSet(type);
    if (answer == kIdOk || answer == kIdYes)
        return ConsentAnswer(type);
    if (answer == kIdCancel || answer == kIdNo) {
        if (set == 1)
            return kIdCancel;
        if (set == 3 || set == 4)
            return kIdNo;
        return kIdOk;
    }
    return ConsentAnswer(type);
}

std::wstring AnswerName(int answer)
{
    switch (answer) {
    case kIdOk: return L"OK";
    case kIdCancel: return L"Cancel";
    case kIdYes: return L"Yes";
    case kIdNo: return L"No";
    default: return std::to_wstring(answer);
    }
}

namespace {

const wchar_t* ButtonsLabel(unsigned type)
{
    switch (ButtonSet(type)) {
    case 1: return L"OK/Cancel";
    case 3: return L"Yes/No/Cancel";
    case 4: return L"Yes/No";
    default: return L"OK";
    }
}

// The text without the line ends it closes with.
std::wstring_view TrimLineEnd(std::wstring_view s)
{
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
        s.remove_suffix(1);
    return s;
}

void WriteTo(std::FILE* out, std::wstring_view text)
{
    if (!out)
        return;
    const std::string bytes = detail::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
}

void ShowLine(std::FILE* out, std::wstring_view line)
{
    std::wstring s(TrimLineEnd(line));
    s += L'\n';
    WriteTo(out, s);
}

void ShowQuestion(std::FILE* out, std::wstring_view text, unsigned type)
{
    std::wstring s = L"[?] ";
    s += TrimLineEnd(text);
    s += L" (";
    s += ButtonsLabel(type);
    s += L")\n";
    WriteTo(out, s);
}

void ShowAnswer(std::FILE* out, int answer, const wchar_t* note)
{
    std::wstring s = L"[answer] " + AnswerName(answer);
    if (note && *note) {
        s += L" (";
        s += note;
        s += L")";
    }
    s += L'\n';
    WriteTo(out, s);
}

std::wstring Trim(std::wstring_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::iswspace(static_cast<wint_t>(s[b])))
        ++b;
    while (e > b && std::iswspace(static_cast<wint_t>(s[e - 1])))
        --e;
    return std::wstring(s.substr(b, e - b));
}

std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

// A whole-line integer within int range.
bool ParseInt(const std::wstring& text, int& value)
{
    if (text.empty())
        return false;
    errno = 0;
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseDouble(const std::wstring& text, double& value)
{
    const std::wstring t = Trim(text);
    if (t.empty())
        return false;
    errno = 0;
    wchar_t* end = nullptr;
    const double v = std::wcstod(t.c_str(), &end);
    if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// "x,y" or "x y".
bool ParsePoint(const std::wstring& text, gePoint2d& p)
{
    const std::wstring t = Trim(text);
    size_t cut = t.find(L',');
    if (cut == std::wstring::npos)
        cut = t.find_first_of(L" \t");
    if (cut == std::wstring::npos)
        return false;
    return ParseDouble(t.substr(0, cut), p.x) && ParseDouble(t.substr(cut + 1), p.y);
}

}  // namespace

// ---------------------------------------------------------------- terminal

TerminalConsole::TerminalConsole(Mode mode, std::FILE* in, std::FILE* out) : m_in(in), m_out(out)
{
    switch (mode) {
    case Mode::Interactive: m_interactive = in != nullptr; break;
    case Mode::Never: m_interactive = false; break;
    case Mode::Auto: m_interactive = in != nullptr && ::isatty(::fileno(in)) != 0; break;
    }
}

void TerminalConsole::Write(std::wstring_view text) { WriteTo(m_out, text); }

std::optional<std::wstring> TerminalConsole::ReadLine()
{
    if (!m_in)
        return std::nullopt;
    std::string bytes;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(m_in)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        bytes += static_cast<char>(c);
    }
    if (!any)
        return std::nullopt;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    return detail::FromUtf8(bytes);
}

void TerminalConsole::Print(std::wstring_view line) { ShowLine(m_out, line); }

int TerminalConsole::Ask(std::wstring_view text, unsigned type)
{
    ShowQuestion(m_out, text, type);
    m_lastConsented = !m_interactive;
    if (!m_interactive) {
        const int answer = ConsentAnswer(type);
        ShowAnswer(m_out, answer, L"no terminal: consent");
        return answer;
    }
    const int set = ButtonSet(type);
    for (;;) {
        switch (set) {
        case 1: Write(L"OK or Cancel? [o/c] "); break;
        case 3: Write(L"Yes, No or Cancel? [y/n/c] "); break;
        case 4: Write(L"Yes or No? [y/n] "); break;
        default: Write(L"Press Enter "); break;
        }
        const std::optional<std::wstring> line = ReadLine();
        int answer = 0;
        if (!line) {
            // End of input: the negative button (OK for a notice).
            answer = set == 1 || set == 3 ? kIdCancel : set == 4 ? kIdNo : kIdOk;
        } else {
            const std::wstring a = Lower(Trim(*line));
            if (set == 0)
                answer = kIdOk;
            else if (set != 1 && (a == L"y" || a == L"yes" || a == L"是"))
                answer = kIdYes;
            else if (set != 1 && (a == L"n" || a == L"no" || a == L"否"))
                answer = kIdNo;
            else if (set == 1 && (a == L"o" || a == L"ok" || a == L"确定"))
                answer = kIdOk;
            else if (set != 4 && (a == L"c" || a == L"cancel" || a == L"取消"))
                answer = kIdCancel;
        }
        if (answer != 0) {
            ShowAnswer(m_out, answer, line ? nullptr : L"end of input");
            return answer;
        }
    }
}

void TerminalConsole::Answered(std::wstring_view text, unsigned type, int answer)
{
    ShowQuestion(m_out, text, type);
    ShowAnswer(m_out, answer, L"script running: consent");
}

int TerminalConsole::GetInt(std::wstring_view prompt, int& value)
{
    std::wstring p(TrimLineEnd(prompt));
    if (!m_interactive) {
        ShowLine(m_out, p + L" (no terminal: cancelled)");
        return kQoiInputCancel;
    }
    Write(p + L" ");
    const std::optional<std::wstring> line = ReadLine();
    if (!line)
        return kQoiInputCancel;
    const std::wstring t = Trim(*line);
    if (t.empty())
        return kQoiInputNone;
    if (!ParseInt(t, value)) {
        ShowLine(m_out, L"Not a whole number: " + t);
        return kQoiInputAgain;
    }
    return kQoiInputOk;
}

int TerminalConsole::NextPick(PickKind kind, std::wstring_view prompt, Pick& pick)
{
    std::wstring p(TrimLineEnd(prompt));
    if (!m_interactive) {
        ShowLine(m_out, p + L" (no terminal: cancelled)");
        return kQoiInputCancel;
    }
    for (;;) {
        Write(p + (kind == PickKind::Multiple ? L" [x,y; Enter ends] " : L" [x,y] "));
        const std::optional<std::wstring> line = ReadLine();
        if (!line)
            return kQoiInputCancel;
        const std::wstring t = Trim(*line);
        if (t.empty())
            return kQoiInputNone;
        gePoint2d pt;
        if (ParsePoint(t, pt)) {
            pick = Pick{};
            pick.point = pt;
            return kQoiInputOk;
        }
        ShowLine(m_out, L"Not a point: " + t);
    }
}

int TerminalConsole::BrowseFolder(std::wstring_view title, std::wstring& folder)
{
    std::wstring t(TrimLineEnd(title));
    if (!m_interactive) {
        ShowLine(m_out, t + L" (no terminal: cancelled)");
        return kQoiInputCancel;
    }
    Write(t + L": ");
    const std::optional<std::wstring> line = ReadLine();
    if (!line)
        return kQoiInputCancel;
    const std::wstring f = Trim(*line);
    if (f.empty())
        return kQoiInputCancel;
    folder = f;
    return 0;
}

// ---------------------------------------------------------------- recording

RecordingConsole::RecordingConsole(bool echo) : m_echo(echo) {}

void RecordingConsole::Print(std::wstring_view line)
{
    m_prints.emplace_back(line);
    m_transcript.emplace_back(line);
    if (m_echo)
        ShowLine(stdout, line);
}

int RecordingConsole::Ask(std::wstring_view text, unsigned type)
{
    m_lastConsented = true;
    const int answer = FitAnswer(type, AnswerFor(text, type));
    m_questions.push_back({std::wstring(text), type, answer, false});
    m_transcript.emplace_back(text);
    if (m_echo) {
        ShowQuestion(stdout, text, type);
        ShowAnswer(stdout, answer, nullptr);
    }
    return answer;
}

void RecordingConsole::Answered(std::wstring_view text, unsigned type, int answer)
{
    m_questions.push_back({std::wstring(text), type, answer, true});
    m_transcript.emplace_back(text);
    if (m_echo) {
        ShowQuestion(stdout, text, type);
        ShowAnswer(stdout, answer, L"script running: consent");
    }
}

int RecordingConsole::GetInt(std::wstring_view prompt, int& value)
{
    int v = value;
    const int code = IntFor(prompt, v);
    if (code == kQoiInputOk)
        value = v;
    m_prompts.push_back({std::wstring(prompt), code, code == kQoiInputOk ? v : 0});
    if (m_echo)
        ShowLine(stdout, std::wstring(TrimLineEnd(prompt)) + L" " +
                             (code == kQoiInputOk ? std::to_wstring(v) : L"(code " + std::to_wstring(code) + L")"));
    return code;
}

int RecordingConsole::NextPick(PickKind kind, std::wstring_view prompt, Pick& pick)
{
    const int code = PickFor(kind, prompt, pick);
    m_picks.push_back({kind, std::wstring(prompt), code});
    if (m_echo)
        ShowLine(stdout, std::wstring(TrimLineEnd(prompt)) + (code == kQoiInputOk ? L" (picked)" : L" (ended)"));
    return code;
}

int RecordingConsole::BrowseFolder(std::wstring_view title, std::wstring& folder)
{
    m_folders.emplace_back(title);
    const int code = FolderFor(title, folder);
    if (m_echo)
        ShowLine(stdout, std::wstring(TrimLineEnd(title)) + L": " + (code == 0 ? folder : std::wstring(L"(cancelled)")));
    return code;
}

void RecordingConsole::Clear()
{
    m_prints.clear();
    m_questions.clear();
    m_prompts.clear();
    m_picks.clear();
    m_folders.clear();
    m_transcript.clear();
}

int RecordingConsole::AnswerFor(std::wstring_view, unsigned type) { return ConsentAnswer(type); }
int RecordingConsole::IntFor(std::wstring_view, int&) { return kQoiInputCancel; }
int RecordingConsole::PickFor(PickKind, std::wstring_view, Pick&) { return kQoiInputCancel; }
int RecordingConsole::FolderFor(std::wstring_view, std::wstring&) { return kQoiInputCancel; }

// ---------------------------------------------------------------- scripted

int ScriptedConsole::Unused() const
{
    return static_cast<int>(m_answers.size() + m_ints.size() + m_picks.size() + m_folders.size());
}

int ScriptedConsole::AnswerFor(std::wstring_view, unsigned type)
{
    if (m_answers.empty()) {
        ++m_dryRuns;
        return ConsentAnswer(type);
    }
    const int a = m_answers.front();
    m_answers.pop_front();
    AnswerGiven();
    return a;
}

int ScriptedConsole::IntFor(std::wstring_view, int& value)
{
    if (m_ints.empty()) {
        ++m_dryRuns;
        return kQoiInputCancel;
    }
    const IntEntry e = m_ints.front();
    m_ints.pop_front();
    if (e.code == kQoiInputOk)
        value = e.value;
    return e.code;
}

int ScriptedConsole::PickFor(PickKind, std::wstring_view, Pick& pick)
{
    if (m_picks.empty()) {
        ++m_dryRuns;
        return kQoiInputCancel;
    }
    const int code = m_picks.front().code;
    if (code == kQoiInputOk)
        pick = std::move(m_picks.front().pick);
    m_picks.pop_front();
    return code;
}

int ScriptedConsole::FolderFor(std::wstring_view, std::wstring& folder)
{
    if (m_folders.empty()) {
        ++m_dryRuns;
        return kQoiInputCancel;
    }
    std::optional<std::wstring> f = std::move(m_folders.front());
    m_folders.pop_front();
    if (!f)
        return kQoiInputCancel;
    folder = std::move(*f);
    return 0;
}

// ---------------------------------------------------------------- installation

Console* SetConsole(Console* console)
{
    Console* previous = S().console;
    S().console = console;
    return previous;
}

Console& CurrentConsole()
{
    if (Console* c = S().console)
        return *c;
    static TerminalConsole* fallback = new TerminalConsole(TerminalConsole::Mode::Never, nullptr, stdout);
    return *fallback;
}

void SetScriptRunning(bool running) { S().scriptRunning = running; }

}  // namespace cmdmng
