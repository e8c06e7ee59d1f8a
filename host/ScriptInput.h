// The input lines of a host script: what the user does in the interactions
// of the command above them (answers to message boxes, integers, picks,
// folders, the controls of modal dialogs), and the console and dialog
// answers that hand them out while that command runs.
//
// A script line "> WORDS" belongs to the last command line above it. Each
// interaction of that command takes the first unused input of its kind; a
// modal dialog takes the unused "dialog ID" inputs of its template id in
// order, up to and including the first "ok" or "cancel". An interaction
// without an input of its kind is left to the terminal, as without a script.
#pragma once
#include <goxCmdMng/standin.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDialog;

namespace ruvhost {

struct ScriptInput {
    enum class Kind { Answer, Int, Pick, Path, Dialog };
    // What a dialog input does; Rows, DblClick and Key act on a list view,
    // Box on a check box of a grid (rows holds its row and column).
    enum class Action { Click, Text, Select, Ok, Cancel, Rows, DblClick, Key, Box };

    Kind kind = Kind::Answer;
    int line = 0;        // line number in the script (0: given otherwise)
    std::wstring text;   // the line as written, from its '>'
    int code = 0;        // Int, Pick: kQoiInputOk, or the code that ends the input
    int answer = 0;      // Answer: the button (cmdmng::kIdYes, kIdNo, kIdOk, kIdCancel)
    int value = 0;       // Int: the number
    double x = 0.0;      // Pick: the point
    double y = 0.0;
    std::wstring word;   // Path: "folder" or "file"
    std::wstring argument;  // Pick: the point as written; Path: the path; Dialog Text: the text typed
    unsigned dialog = 0; // Dialog: the template id
    Action action = Action::Ok;
    int control = 0;     // Dialog Click, Text, Select: the control id
    int index = 0;       // Dialog Select: the item; DblClick: the row (-1 below the rows); Key: the key code
    std::vector<int> rows;  // Dialog Rows: the rows to select
};

// Parses an input line (from its '>'); false with the reason.
bool ParseScriptInput(std::wstring_view line, ScriptInput& input, std::string& why);

// The inputs of the command that runs now.
class InputQueue {
public:
    // The command's inputs, all unused.
    void Begin(std::vector<ScriptInput> inputs);
    // Ends the command: returns its inputs that were not used.
    std::vector<ScriptInput> End();

    // The first unused input of the kind (not Dialog), now used; null if none.
    const ScriptInput* Take(ScriptInput::Kind kind);
    // The first unused input for the dialog, not yet taken; null if none.
    const ScriptInput* PeekDialog(unsigned templateId) const;
    // Marks the input PeekDialog returned used.
    void Use(const ScriptInput* input);

    // The folder relative paths of Path inputs are taken from.
    void SetBaseFolder(std::filesystem::path folder) { m_base = std::move(folder); }
    const std::filesystem::path& BaseFolder() const { return m_base; }

private:
    struct Entry {
        ScriptInput input;
        bool used = false;
    };
    std::vector<Entry> m_entries;
    std::filesystem::path m_base;
};

// The host's console while commands run: the command's inputs answer its
// interactions and are printed as they are used; everything else goes to the
// terminal console it wraps.
class InputConsole : public cmdmng::Console {
public:
    InputConsole(cmdmng::Console& terminal, InputQueue& inputs) : m_terminal(terminal), m_inputs(inputs) {}

    void Print(std::wstring_view line) override;
    int Ask(std::wstring_view text, unsigned type) override;
    std::optional<int> ScriptAnswer(std::wstring_view text, unsigned type) override;
    void Answered(std::wstring_view text, unsigned type, int answer) override;
    int GetInt(std::wstring_view prompt, int& value) override;
    int NextPick(cmdmng::PickKind kind, std::wstring_view prompt, cmdmng::Pick& pick) override;
    int BrowseFolder(std::wstring_view title, std::wstring& folder) override;
    bool LastAskConsented() const override { return m_lastConsented; }
    // A file dialog of the module (afx/filedialog.h): the next "> file" (or
    // "> folder") input names the file, relative to the project folder; without
    // one the terminal is asked for a path. 0 with the path, else the code
    // that cancelled.
    int BrowseFile(bool open, std::wstring_view filter, std::wstring& file);

private:
    // The answer of a message-box input, shown with the question; nullopt
    // without one.
    std::optional<int> Answer(std::wstring_view text, unsigned type);
    // The path a "> file" or "> folder" input names, a relative one taken
    // from the folder the script's paths are relative to.
    std::wstring InputPath(const ScriptInput& input) const;

    cmdmng::Console& m_terminal;
    InputQueue& m_inputs;
    bool m_lastConsented = false;
};

// Answers a modal dialog of the module (afx/standin.h, AfxModalHook): works
// its controls as the dialog's inputs say, then closes it (OK unless an input
// says "cancel"); one that stays open (its values do not validate) is
// cancelled. Every step is printed as "Dialog ID "CAPTION": WHAT".
int AnswerDialog(CDialog& dialog, unsigned templateId, int round, InputQueue& inputs);
// Works the open modeless dialogs of the module's bars (ruvsmw) as their
// unused inputs say, once the command that left them open has returned, as
// the user would work a bar between commands: clicks, text and selections;
// "ok" and "cancel" press the dialog's button 1 or 2. Printed as above.
void WorkOpenDialogs(InputQueue& inputs);
// Works one open modeless dialog as its unused inputs say (the same steps),
// e.g. as soon as a command has created it and before the command's picks.
void WorkModelessDialog(CDialog& dialog, InputQueue& inputs, bool escapeCancels = false);

}  // namespace ruvhost
