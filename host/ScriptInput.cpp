#include "ScriptInput.h"

#include <RUVGridView/standin.h>
#include <afx/standin.h>
#include <afxcmn.h>
#include <goxCmdMng.h>
#include <ruvsmw.h>
#include <ruvsmw/standin.h>
#include <win/standin.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace ruvhost {
namespace {

std::string Utf8(std::wstring_view text) { return win::ToAnsi(text, CP_UTF8); }

std::wstring_view Trim(std::wstring_view s) {
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The text without the line ends it closes with.
std::wstring_view TrimLineEnd(std::wstring_view s) {
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
        s.remove_suffix(1);
    return s;
}

std::wstring Lower(std::wstring_view s) {
    std::wstring out(s);
    for (wchar_t& c : out)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return out;
}

// Splits off the first blank-separated word; `rest` is what follows, trimmed.
std::wstring_view NextWord(std::wstring_view& rest) {
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !std::iswspace(static_cast<wint_t>(rest[end])))
        ++end;
    const std::wstring_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

// A whole word as an integer within [low, high].
bool ParseInt(std::wstring_view word, long low, long high, long& value) {
    const std::wstring text(word);
    if (text.empty())
        return false;
    errno = 0;
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ParseDouble(std::wstring_view word, double& value) {
    const std::wstring text(Trim(word));
    if (text.empty())
        return false;
    errno = 0;
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// "X,Y" or "X Y".
bool ParsePoint(std::wstring_view text, double& x, double& y) {
    size_t cut = text.find(L',');
    if (cut == std::wstring_view::npos)
        cut = text.find_first_of(L" \t");
    if (cut == std::wstring_view::npos)
        return false;
    return ParseDouble(text.substr(0, cut), x) && ParseDouble(text.substr(cut + 1), y);
}

// The text of a "text" input: the rest of the line; in double quotes it may
// be empty or keep blanks at its ends.
std::wstring Unquote(std::wstring_view text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        return std::wstring(text.substr(1, text.size() - 2));
    return std::wstring(text);
}

bool ParseDialogInput(std::wstring_view rest, ScriptInput& input, std::string& why) {
    long id = 0;
    const std::wstring_view idWord = NextWord(rest);
    if (!ParseInt(idWord, 1, 65535, id)) {
        why = "the dialog's template id must be a number from 1 to 65535";
        return false;
    }
    input.dialog = static_cast<unsigned>(id);
    const std::wstring what = Lower(NextWord(rest));
    if (what == L"ok" || what == L"cancel") {
        if (!rest.empty()) {
            why = "nothing may follow \"" + Utf8(what) + "\"";
            return false;
        }
        input.action = what == L"ok" ? ScriptInput::Action::Ok : ScriptInput::Action::Cancel;
        return true;
    }
    if (what != L"click" && what != L"text" && what != L"select" && what != L"rows" && what != L"dblclick" &&
        what != L"key" && what != L"box") {
        why = "a dialog input is \"click CTRL\", \"text CTRL VALUE\", \"select CTRL INDEX\", \"rows CTRL R1,R2\", "
              "\"dblclick CTRL ROW\", \"key CTRL delete|return|escape\", \"box CTRL ROW,COL\", \"ok\" or \"cancel\"";
        return false;
    }
    long control = 0;
    if (!ParseInt(NextWord(rest), 1, 65535, control)) {
        why = "the control id after \"" + Utf8(what) + "\" must be a number from 1 to 65535";
        return false;
    }
    input.control = static_cast<int>(control);
    if (what == L"click") {
        input.action = ScriptInput::Action::Click;
        if (!rest.empty()) {
            why = "nothing may follow \"click CTRL\"";
            return false;
        }
        return true;
    }
    if (what == L"text") {
        input.action = ScriptInput::Action::Text;
        if (rest.empty()) {
            why = "\"text CTRL\" needs the text to type (\"\" for none)";
            return false;
        }
        input.argument = Unquote(rest);
        return true;
    }
    if (what == L"rows") {
        // Rows of a list view, 0 for the first, separated by commas.
        input.action = ScriptInput::Action::Rows;
        std::wstring_view list = NextWord(rest);
        if (list.empty() || !rest.empty()) {
            why = "\"rows CTRL\" needs the rows (0 for the first), separated by commas";
            return false;
        }
        while (!list.empty()) {
            const size_t comma = list.find(L',');
            long row = 0;
            if (!ParseInt(list.substr(0, comma), 0, INT_MAX, row)) {
                why = "\"rows CTRL\" needs the rows (0 for the first), separated by commas";
                return false;
            }
            input.rows.push_back(static_cast<int>(row));
            list = comma == std::wstring_view::npos ? std::wstring_view() : list.substr(comma + 1);
        }
        return true;
    }
    if (what == L"box") {
        // The check box of a grid cell, row 0 being the title row.
        input.action = ScriptInput::Action::Box;
        std::wstring_view cell = NextWord(rest);
        const size_t comma = cell.find(L',');
        long row = 0, col = 0;
        if (comma == std::wstring_view::npos || !ParseInt(cell.substr(0, comma), 0, INT_MAX, row) ||
            !ParseInt(cell.substr(comma + 1), 0, INT_MAX, col) || !rest.empty()) {
            why = "\"box CTRL\" needs the cell as ROW,COL (row 0 is the title row)";
            return false;
        }
        input.rows = {static_cast<int>(row), static_cast<int>(col)};
        return true;
    }
    if (what == L"dblclick") {
        input.action = ScriptInput::Action::DblClick;
        long row = 0;
        if (!ParseInt(NextWord(rest), -1, INT_MAX, row) || !rest.empty()) {
            why = "\"dblclick CTRL\" needs the row (0 for the first, -1 below the rows)";
            return false;
        }
        input.index = static_cast<int>(row);
        return true;
    }
    if (what == L"key") {
        input.action = ScriptInput::Action::Key;
        const std::wstring key = Lower(NextWord(rest));
        input.index = key == L"delete" ? VK_DELETE : key == L"return" ? VK_RETURN : key == L"escape" ? VK_ESCAPE : 0;
        if (!input.index || !rest.empty()) {
            why = "\"key CTRL\" needs the key: delete, return or escape";
            return false;
        }
        return true;
    }
    input.action = ScriptInput::Action::Select;
    long index = 0;
    const std::wstring_view indexWord = NextWord(rest);
    if (!ParseInt(indexWord, 0, INT_MAX, index) || !rest.empty()) {
        why = "\"select CTRL\" needs the item's index (0 for the first)";
        return false;
    }
    input.index = static_cast<int>(index);
    return true;
}

const wchar_t* ButtonsLabel(unsigned type) {
    switch (cmdmng::ButtonSet(type)) {
    case 1: return L"OK/Cancel";
    case 3: return L"Yes/No/Cancel";
    case 4: return L"Yes/No";
    default: return L"OK";
    }
}

// The input's words after its '>'.
std::wstring_view Words(const ScriptInput& input) {
    std::wstring_view t = input.text;
    if (!t.empty() && t.front() == L'>')
        t.remove_prefix(1);
    return Trim(t);
}

std::wstring Quoted(std::wstring_view text) { return L"\"" + std::wstring(TrimLineEnd(text)) + L"\""; }

std::wstring EndingName(int code) { return code == kQoiInputNone ? L"end" : L"cancel"; }

}  // namespace

bool ParseScriptInput(std::wstring_view line, ScriptInput& input, std::string& why) {
    std::wstring_view rest = Trim(line);
    if (rest.empty() || rest.front() != L'>') {
        why = "an input line starts with '>'";
        return false;
    }
    input = ScriptInput{};
    input.text = std::wstring(rest);
    rest.remove_prefix(1);
    const std::wstring kind = Lower(NextWord(rest));
    if (kind == L"answer") {
        const std::wstring a = Lower(NextWord(rest));
        input.kind = ScriptInput::Kind::Answer;
        if (a == L"yes")
            input.answer = cmdmng::kIdYes;
        else if (a == L"no")
            input.answer = cmdmng::kIdNo;
        else if (a == L"ok")
            input.answer = cmdmng::kIdOk;
        else if (a == L"cancel")
            input.answer = cmdmng::kIdCancel;
        if (input.answer == 0 || !rest.empty()) {
            why = "an answer is \"yes\", \"no\", \"ok\" or \"cancel\"";
            return false;
        }
        return true;
    }
    if (kind == L"int") {
        input.kind = ScriptInput::Kind::Int;
        const std::wstring_view word = NextWord(rest);
        long value = 0;
        if (Lower(word) == L"cancel" && rest.empty()) {
            input.code = kQoiInputCancel;
            return true;
        }
        if (!ParseInt(word, INT_MIN, INT_MAX, value) || !rest.empty()) {
            why = "\"int\" needs a whole number (or \"cancel\")";
            return false;
        }
        input.code = kQoiInputOk;
        input.value = static_cast<int>(value);
        return true;
    }
    if (kind == L"pick") {
        input.kind = ScriptInput::Kind::Pick;
        const std::wstring what = Lower(rest);
        if (what == L"end" || what == L"cancel") {
            input.code = what == L"end" ? kQoiInputNone : kQoiInputCancel;
            return true;
        }
        if (!ParsePoint(rest, input.x, input.y)) {
            why = "\"pick\" needs a point \"X,Y\" (or \"end\", \"cancel\")";
            return false;
        }
        input.code = kQoiInputOk;
        input.argument = std::wstring(rest);
        return true;
    }
    if (kind == L"folder" || kind == L"file") {
        input.kind = ScriptInput::Kind::Path;
        input.word = kind;
        input.argument = Unquote(rest);
        if (input.argument.empty()) {
            why = "\"" + Utf8(kind) + "\" needs a path";
            return false;
        }
        return true;
    }
    if (kind == L"dialog") {
        input.kind = ScriptInput::Kind::Dialog;
        return ParseDialogInput(rest, input, why);
    }
    why = "an input line is \"> answer ...\", \"> int ...\", \"> pick ...\", \"> folder ...\", \"> file ...\" or "
          "\"> dialog ...\"";
    return false;
}

// ---------------------------------------------------------------- the queue

void InputQueue::Begin(std::vector<ScriptInput> inputs) {
    m_entries.clear();
    for (auto& input : inputs)
        m_entries.push_back(Entry{std::move(input), false});
}

std::vector<ScriptInput> InputQueue::End() {
    std::vector<ScriptInput> unused;
    for (auto& e : m_entries)
        if (!e.used)
            unused.push_back(std::move(e.input));
    m_entries.clear();
    return unused;
}

const ScriptInput* InputQueue::Take(ScriptInput::Kind kind) {
    for (auto& e : m_entries) {
        if (!e.used && e.input.kind == kind) {
            e.used = true;
            return &e.input;
        }
    }
    return nullptr;
}

const ScriptInput* InputQueue::PeekDialog(unsigned templateId) const {
    for (const auto& e : m_entries)
        if (!e.used && e.input.kind == ScriptInput::Kind::Dialog && e.input.dialog == templateId)
            return &e.input;
    return nullptr;
}

void InputQueue::Use(const ScriptInput* input) {
    for (auto& e : m_entries)
        if (&e.input == input)
            e.used = true;
}

// ---------------------------------------------------------------- the console

void InputConsole::Print(std::wstring_view line) { m_terminal.Print(line); }

std::optional<int> InputConsole::Answer(std::wstring_view text, unsigned type) {
    const ScriptInput* input = m_inputs.Take(ScriptInput::Kind::Answer);
    if (!input)
        return std::nullopt;
    const int answer = cmdmng::FitAnswer(type, input->answer);
    m_terminal.Print(L"[?] " + std::wstring(TrimLineEnd(text)) + L" (" + ButtonsLabel(type) + L")");
    m_terminal.Print(L"[answer] " + cmdmng::AnswerName(answer) + L" (script input: " + std::wstring(Words(*input)) +
                     L")");
    return answer;
}

int InputConsole::Ask(std::wstring_view text, unsigned type) {
    if (const std::optional<int> answer = Answer(text, type)) {
        m_lastConsented = false;
        return *answer;
    }
    const int answer = m_terminal.Ask(text, type);
    m_lastConsented = m_terminal.LastAskConsented();
    return answer;
}

std::optional<int> InputConsole::ScriptAnswer(std::wstring_view text, unsigned type) { return Answer(text, type); }

void InputConsole::Answered(std::wstring_view text, unsigned type, int answer) {
    m_terminal.Answered(text, type, answer);
}

int InputConsole::GetInt(std::wstring_view prompt, int& value) {
    const ScriptInput* input = m_inputs.Take(ScriptInput::Kind::Int);
    if (!input)
        return m_terminal.GetInt(prompt, value);
    if (input->code == kQoiInputOk)
        value = input->value;
    m_terminal.Print(L"Int " + Quoted(prompt) + L": " +
                     (input->code == kQoiInputOk ? std::to_wstring(input->value) : EndingName(input->code)));
    return input->code;
}

int InputConsole::NextPick(cmdmng::PickKind kind, std::wstring_view prompt, cmdmng::Pick& pick) {
    const ScriptInput* input = m_inputs.Take(ScriptInput::Kind::Pick);
    if (!input)
        return m_terminal.NextPick(kind, prompt, pick);
    if (input->code == kQoiInputOk) {
        pick = cmdmng::Pick{};
        pick.point = gePoint2d(input->x, input->y);
    }
    m_terminal.Print(L"Pick " + Quoted(prompt) + L": " +
                     (input->code == kQoiInputOk ? input->argument : EndingName(input->code)));
    return input->code;
}

std::wstring InputConsole::InputPath(const ScriptInput& input) const {
    std::filesystem::path path = win::ToFsPath(input.argument);
    if (path.is_relative() && !m_inputs.BaseFolder().empty())
        path = m_inputs.BaseFolder() / path;
    return win::FromFsPath(path.lexically_normal());
}

int InputConsole::BrowseFolder(std::wstring_view title, std::wstring& folder) {
    const ScriptInput* input = m_inputs.Take(ScriptInput::Kind::Path);
    if (!input)
        return m_terminal.BrowseFolder(title, folder);
    folder = InputPath(*input);
    std::wstring word = input->word;
    if (!word.empty())
        word[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(word[0])));
    m_terminal.Print(word + L" " + Quoted(title) + L": " + folder);
    return 0;
}

int InputConsole::BrowseFile(bool open, std::wstring_view filter, std::wstring& file) {
    // The filter's first description names the files asked for.
    std::wstring title = open ? L"open " : L"save ";
    title += filter.substr(0, filter.find(L'|'));
    const ScriptInput* input = m_inputs.Take(ScriptInput::Kind::Path);
    if (!input)
        return m_terminal.BrowseFolder(title, file);
    file = InputPath(*input);
    m_terminal.Print(L"File " + Quoted(title) + L": " + file);
    return 0;
}

// ---------------------------------------------------------------- dialogs

// Works one control of a dialog as the input says (click, text, select).
void WorkControl(CDialog& dialog, const ScriptInput& input, const std::function<void(const std::wstring&)>& say);

int AnswerDialog(CDialog& dialog, unsigned templateId, int round, InputQueue& inputs) {
    CString caption;
    dialog.GetWindowText(caption);
    const std::wstring head = L"Dialog " + std::to_wstring(templateId) + L" \"" + caption.GetString() + L"\": ";
    auto say = [&head](const std::wstring& what) { CommandFunc::RefPrint((head + what).c_str(), 1); };
    if (round > 0) {
        // Still open after the answer: its values do not validate.
        say(L"Cancel");
        return IDCANCEL;
    }
    int close = IDOK;
    while (!dialog.IsEnded()) {
        const ScriptInput* next = inputs.PeekDialog(templateId);
        if (!next)
            break;
        // A copy: a click may show a dialog of its own that takes inputs too.
        const ScriptInput input = *next;
        inputs.Use(next);
        if (input.action == ScriptInput::Action::Ok || input.action == ScriptInput::Action::Cancel) {
            close = input.action == ScriptInput::Action::Ok ? IDOK : IDCANCEL;
            break;
        }
        WorkControl(dialog, input, say);
    }
    // A click of the script ended the dialog (its OK or Cancel button).
    if (dialog.IsEnded())
        return 0;
    say(close == IDOK ? L"OK" : L"Cancel");
    return close;
}

void WorkModelessDialog(CDialog& dialog, InputQueue& inputs, bool escapeCancels) {
    const HWND hwnd = dialog.GetSafeHwnd();
    if (!hwnd)
        return;
    const unsigned templateId = dialog.GetTemplateId();
    CString caption;
    dialog.GetWindowText(caption);
    const std::wstring head = L"Dialog " + std::to_wstring(templateId) + L" \"" + caption.GetString() + L"\": ";
    auto say = [&head](const std::wstring& what) { CommandFunc::RefPrint((head + what).c_str(), 1); };
    // The window may close (and its object go) by what the inputs do.
    while (CWnd::FromHandle(hwnd) == &dialog) {
        const ScriptInput* next = inputs.PeekDialog(templateId);
        if (!next)
            break;
        const ScriptInput input = *next;
        inputs.Use(next);
        if (input.action == ScriptInput::Action::Ok || input.action == ScriptInput::Action::Cancel) {
            const bool ok = input.action == ScriptInput::Action::Ok;
            say(ok ? L"OK" : L"Cancel");
            if (!ok && escapeCancels)
                AfxPressEscape(dialog);
            else
                AfxClickDlgItem(dialog, ok ? IDOK : IDCANCEL);
            break;
        }
        WorkControl(dialog, input, say);
    }
}

void WorkOpenDialogs(InputQueue& inputs) {
    // The dialogs in the module's bars, then its modeless top-level windows.
    std::vector<HWND> open;
    for (QControlBar* bar : ruvsmw::ControlBars())
        if (CDialog* dialog = bar ? bar->GetChildDialog() : nullptr; dialog && dialog->GetSafeHwnd())
            open.push_back(dialog->GetSafeHwnd());
    const size_t inBars = open.size();
    for (CWnd* window : AfxTopLevelWindows()) {
        auto* dialog = dynamic_cast<CDialog*>(window);
        if (dialog && !dialog->IsModal() && dialog->IsWindowVisible() &&
            std::find(open.begin(), open.end(), dialog->GetSafeHwnd()) == open.end())
            open.push_back(dialog->GetSafeHwnd());
    }
    for (size_t at = 0; at < open.size(); ++at) {
        // A window of its own is closed by Esc (it may have no button 2).
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(open[at])))
            WorkModelessDialog(*dialog, inputs, at >= inBars);
    }
}

void WorkControl(CDialog& dialog, const ScriptInput& input, const std::function<void(const std::wstring&)>& say) {
    std::wstring what;
    const wchar_t* refused = nullptr;
    switch (input.action) {
    case ScriptInput::Action::Click:
        what = L"click " + std::to_wstring(input.control);
        if (!AfxClickDlgItem(dialog, input.control))
            refused = L"no such control, or it is hidden or disabled";
        break;
    case ScriptInput::Action::Text:
        what = L"text " + std::to_wstring(input.control) + L" \"" + input.argument + L"\"";
        if (!AfxTypeDlgItemText(dialog, input.control, input.argument.c_str()))
            refused = L"no such edit, or it is hidden, disabled or read-only";
        break;
    case ScriptInput::Action::Rows: {
        what = L"rows " + std::to_wstring(input.control) + L" ";
        for (size_t i = 0; i < input.rows.size(); ++i)
            what += (i ? L"," : L"") + std::to_wstring(input.rows[i]);
        if (!AfxSelectListRows(dialog, input.control, input.rows))
            refused = L"no such list or row, or it is hidden or disabled";
        break;
    }
    case ScriptInput::Action::DblClick:
        what = L"dblclick " + std::to_wstring(input.control) + L" " + std::to_wstring(input.index);
        if (!AfxDblClickListRow(dialog, input.control, input.index))
            refused = L"no such list or row, or it is hidden or disabled";
        break;
    case ScriptInput::Action::Box:
        what = L"box " + std::to_wstring(input.control) + L" " + std::to_wstring(input.rows.at(0)) + L"," +
               std::to_wstring(input.rows.at(1));
        if (!RUVGridToggleCheckBox(dialog, input.control, input.rows.at(0), input.rows.at(1)))
            refused = L"no such grid or check box, or it is hidden or disabled";
        break;
    case ScriptInput::Action::Key:
        what = L"key " + std::to_wstring(input.control) + L" " + std::to_wstring(input.index);
        if (!AfxPressListKey(dialog, input.control, static_cast<WORD>(input.index)))
            refused = L"no such list, or it is hidden or disabled";
        break;
    default:
        what = L"select " + std::to_wstring(input.control) + L" " + std::to_wstring(input.index);
        if (!AfxSelectDlgItem(dialog, input.control, input.index))
            refused = L"no such combo box or item, or it is hidden or disabled";
        break;
    }
    say(refused ? what + L" refused (" + refused + L")" : what);
}

}  // namespace ruvhost
