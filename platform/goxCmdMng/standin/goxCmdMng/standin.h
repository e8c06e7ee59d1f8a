#pragma once
// What the host program and the tests need of the command and drawing
// stand-in beyond the host's own interface: the console through which every
// print, question, prompt and pick goes, the script-running state, the
// command registry, the storey list, and read access to the drawing
// database. System code never includes this header.
//
// Everything here runs on the host's user-interface thread: nothing is
// locked.

#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiInput.h>
#include <goxCmdMng/qoiTable.h>
#include <goxCmdMng/qoiText.h>

#include <GoxGeo/gePoint2d.h>

#include <cstdio>
#include <filesystem>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmdmng {

// ---------------------------------------------------------------- message boxes
// Buttons of the message boxes.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The button set of a message-box type: 0 OK, 1 OK/Cancel, 3
// Yes/No/Cancel, 4 Yes/No; any other set counts as OK. Icon bits ignored.
int ButtonSet(unsigned type);
// Consent for the type: OK, or Yes for the Yes/No sets.
int ConsentAnswer(unsigned type);
// The answer is one of the type's buttons.
bool IsValidAnswer(unsigned type, int answer);
// Fits an answer to the type's buttons: an affirmative answer (OK, Yes)
// becomes the type's affirmative button, a negative one (Cancel, No) its
// negative button (OK for an OK box); anything else becomes consent.
int FitAnswer(unsigned type, int answer);
// "OK", "Cancel", "Yes", "No", or the number.
std::wstring AnswerName(int answer);

// ---------------------------------------------------------------- console
// A pick of the user: cursor positions before the click (a drag's moves;
// for a multiple selection, further click points), the click, and either
// the entities explicitly picked or (when absent) the ones the drawing finds
// under the click points.
struct Pick {
    std::vector<gePoint2d> path;
    gePoint2d point;
    std::optional<qoiObjectIDVector> entities;
};

enum class PickKind {
    Point,     // a point pick or drag (DragMove)
    Multiple,  // a multiple selection (GetEntitiesM)
};

// The one interface through which every print, question, prompt and pick
// of the command services goes.
class Console {
public:
    virtual ~Console() = default;
    // One command-window line, as given.
    virtual void Print(std::wstring_view line) = 0;
    // A message box shown to the user; returns the button pressed.
    virtual int Ask(std::wstring_view text, unsigned type) = 0;
    // A message box answered without asking (a host script runs); shown
    // with its answer.
    virtual void Answered(std::wstring_view text, unsigned type, int answer) = 0;
    // A message box while a host script runs: the answer the script gives
    // for it (the console shows it with the question), or nullopt for
    // consent, which Answered then shows. Consent unless overridden.
    virtual std::optional<int> ScriptAnswer(std::wstring_view, unsigned) { return std::nullopt; }
    // Whether the last question put to Ask was answered with consent because
    // nobody could be asked (no terminal; a recording without an answer).
    virtual bool LastAskConsented() const { return false; }
    // An integer prompt; the codes of CommandFunc::GetInt.
    virtual int GetInt(std::wstring_view prompt, int& value) = 0;
    // The next pick: 0 with pick filled, or the negative code that ends it.
    virtual int NextPick(PickKind kind, std::wstring_view prompt, Pick& pick) = 0;
    // A folder dialog: 0 with folder filled, nonzero when cancelled.
    virtual int BrowseFolder(std::wstring_view title, std::wstring& folder) = 0;
};

// The terminal: prints lines to `out` (UTF-8); asks questions on `in` when
// interactive, else answers with consent; prints every question and its
// answer. Interactive prompts and picks read a line from `in` (an integer;
// "x,y" for a point); without a terminal they are cancelled.
class TerminalConsole : public Console {
public:
    enum class Mode { Auto, Interactive, Never };  // Auto: interactive when `in` is a terminal

    explicit TerminalConsole(Mode mode = Mode::Auto, std::FILE* in = stdin, std::FILE* out = stdout);

    bool IsInteractive() const { return m_interactive; }

    void Print(std::wstring_view line) override;
    int Ask(std::wstring_view text, unsigned type) override;
    void Answered(std::wstring_view text, unsigned type, int answer) override;
    int GetInt(std::wstring_view prompt, int& value) override;
    int NextPick(PickKind kind, std::wstring_view prompt, Pick& pick) override;
    int BrowseFolder(std::wstring_view title, std::wstring& folder) override;
    bool LastAskConsented() const override { return m_lastConsented; }

private:
    void Write(std::wstring_view text);
    // A line from `in` without its line end; nullopt at end of input.
    std::optional<std::wstring> ReadLine();

    std::FILE* m_in;
    std::FILE* m_out;
    bool m_interactive;
    bool m_lastConsented = false;
};

struct QuestionRecord {
    std::wstring text;
    unsigned type = 0;
    int answer = 0;
    bool byScript = false;  // answered with consent because a script ran
};
struct PromptRecord {
    std::wstring prompt;
    int code = 0;
    int value = 0;
};
struct PickRecord {
    PickKind kind = PickKind::Point;
    std::wstring prompt;
    int code = 0;
};

// Records every print, question, prompt, pick and folder request. Questions
// are answered with consent, prompts, picks and folder dialogs cancelled.
// With echo, everything is also shown on stdout as the terminal shows it.
class RecordingConsole : public Console {
public:
    explicit RecordingConsole(bool echo = false);

    void Print(std::wstring_view line) override;
    int Ask(std::wstring_view text, unsigned type) override;
    void Answered(std::wstring_view text, unsigned type, int answer) override;
    int GetInt(std::wstring_view prompt, int& value) override;
    int NextPick(PickKind kind, std::wstring_view prompt, Pick& pick) override;
    int BrowseFolder(std::wstring_view title, std::wstring& folder) override;
    bool LastAskConsented() const override { return m_lastConsented; }

    const std::vector<std::wstring>& Prints() const { return m_prints; }
    const std::vector<QuestionRecord>& Questions() const { return m_questions; }
    const std::vector<PromptRecord>& Prompts() const { return m_prompts; }
    const std::vector<PickRecord>& Picks() const { return m_picks; }
    const std::vector<std::wstring>& FolderRequests() const { return m_folders; }
    // Every print and question text in order, as one list.
    const std::vector<std::wstring>& Transcript() const { return m_transcript; }
    void Clear();

protected:
    // Where the answers come from; the recording console's own answers are
    // consent and cancel.
    virtual int AnswerFor(std::wstring_view text, unsigned type);
    virtual int IntFor(std::wstring_view prompt, int& value);
    virtual int PickFor(PickKind kind, std::wstring_view prompt, Pick& pick);
    virtual int FolderFor(std::wstring_view title, std::wstring& folder);
    // Called by an AnswerFor that gives an answer of its own (not consent
    // for want of one).
    void AnswerGiven() { m_lastConsented = false; }

private:
    bool m_echo;
    bool m_lastConsented = false;
    std::vector<std::wstring> m_prints;
    std::vector<QuestionRecord> m_questions;
    std::vector<PromptRecord> m_prompts;
    std::vector<PickRecord> m_picks;
    std::vector<std::wstring> m_folders;
    std::vector<std::wstring> m_transcript;
};

// Answers from queues, for the host's script runs and for tests; records
// like RecordingConsole. An empty queue answers a question with consent and
// a prompt, pick or folder dialog with cancel, and counts a dry run.
class ScriptedConsole : public RecordingConsole {
public:
    using RecordingConsole::RecordingConsole;

    void PushAnswer(int button) { m_answers.push_back(button); }
    void PushInt(int value) { m_ints.push_back({kQoiInputOk, value}); }
    // A prompt result without a number (-1, -2, -3, -4, or positive).
    void PushIntCode(int code) { m_ints.push_back({code, 0}); }
    void PushPick(Pick pick) { m_picks.push_back({kQoiInputOk, std::move(pick)}); }
    void PushPickAt(const gePoint2d& point) { Pick p; p.point = point; PushPick(std::move(p)); }
    // A pick ended without a point (negative code).
    void PushPickEnd(int code = kQoiInputCancel) { m_picks.push_back({code, Pick{}}); }
    void PushFolder(std::wstring folder) { m_folders.push_back(std::move(folder)); }
    void PushFolderCancel() { m_folders.push_back(std::nullopt); }

    // Queued entries not used yet; requests that found their queue empty.
    int Unused() const;
    int DryRuns() const { return m_dryRuns; }

protected:
    int AnswerFor(std::wstring_view text, unsigned type) override;
    int IntFor(std::wstring_view prompt, int& value) override;
    int PickFor(PickKind kind, std::wstring_view prompt, Pick& pick) override;
    int FolderFor(std::wstring_view title, std::wstring& folder) override;

private:
    struct IntEntry {
        int code;
        int value;
    };
    struct PickEntry {
        int code;
        Pick pick;
    };
    std::deque<int> m_answers;
    std::deque<IntEntry> m_ints;
    std::deque<PickEntry> m_picks;
    std::deque<std::optional<std::wstring>> m_folders;
    int m_dryRuns = 0;
};

// Installs the console (not owned; it must outlive its use); null restores
// the default, a TerminalConsole that never reads input: prints to stdout
// and consents. Returns the console installed before (null for the default).
Console* SetConsole(Console* console);
Console& CurrentConsole();

// Installs a console for the lifetime of the guard.
class ConsoleScope {
public:
    explicit ConsoleScope(Console& console) : m_previous(SetConsole(&console)) {}
    ~ConsoleScope() { SetConsole(m_previous); }
    ConsoleScope(const ConsoleScope&) = delete;
    ConsoleScope& operator=(const ConsoleScope&) = delete;

private:
    Console* m_previous;
};

// The host script state: while it runs, questions count as consent.
void SetScriptRunning(bool running);

// ---------------------------------------------------------------- commands
struct CommandInfo {
    std::wstring group;        // empty for a host command
    std::wstring name;
    std::wstring description;
    ruvULong flags = 0;
    bool host = false;
};

// Registered commands: the plug-in's in registration order, then the
// host's.
std::vector<CommandInfo> ListCommands();
bool HasCommand(const wchar_t* name);
// A command of the host itself (e.g. "ruvSPre_GenData"), run by
// CommandFunc::RunCommand; its result is RunCommand's. 0, or -1 for a
// missing name or procedure or a name that is taken.
int RegisterHostCommand(const wchar_t* name, std::function<int()> proc, const wchar_t* description = nullptr);
int RemoveHostCommand(const wchar_t* name);
// Called with the command's name whenever a command run by RunCommand
// ends (also by an exception). Returns a key for RemoveCommandEndListener.
int AddCommandEndListener(std::function<void(std::wstring_view name)> listener);
void RemoveCommandEndListener(int key);
// Called with the command's name whenever a command run by RunCommand
// starts, before it runs; not for the host's own commands
// (RegisterHostCommand). Returns a key for RemoveCommandStartListener.
int AddCommandStartListener(std::function<void(std::wstring_view name)> listener);
void RemoveCommandStartListener(int key);
// The name of the command running now (the innermost), empty when none.
std::wstring RunningCommand();
// How many commands are running now: 1 for a command the user started, more
// while it runs others (RunCommand from inside a command).
size_t RunningDepth();
// AbortCurrentInteractive calls so far.
int AbortRequests();

// ---------------------------------------------------------------- storey list
std::vector<std::wstring> FloorComboItems();
int FloorComboCurSel();
// Receives a change of the storey list by the user; the host program passes
// it to the plug-in's OnFloorComboChanged.
void SetFloorComboHandler(std::function<void(int index)> handler);
// The user picks entry `index`: the selection moves and the handler is
// called. -1 (nothing changed, no call) for an index outside the list.
int SelectFloorByUser(int index);

// ---------------------------------------------------------------- view and output
int ZoomExtentsCount();
int UsePDFDefaultColor();
// Writes the drawing as it stands to a file chosen by its extension: .svg
// (the host's own drawing format), .dxf (the exchange format) or .pdf (one
// page). false with a message naming the file when it cannot be written;
// the file is written beside its target and renamed into place.
bool WriteDrawing(const std::filesystem::path& file, std::string* error = nullptr);
// The file a drawing name of the system is written to: backslashes become
// separators, a doubled separator (a folder ending in one joined with
// "%s\%s") a single one, and a drawing extension of the name (.svg, .dxf,
// .dwg) is replaced by `extension` (e.g. L".svg"), which is appended to
// any other name.
std::filesystem::path DrawingFilePath(std::wstring_view name, std::wstring_view extension);
// Every drawing-file and PDF output call so far, e.g. L"BeginRenderPDFFile(C:\\a.pdf)".
std::vector<std::wstring> OutputCalls();

// ---------------------------------------------------------------- drawing database
struct LayerRecord {
    qoiObjectID id = kQoiNullID;
    qoiLayer layer;
};
struct LineTypeRecord {
    qoiObjectID id = kQoiNullID;
    qoiLineType def;
};
struct TextStyleRecord {
    qoiObjectID id = kQoiNullID;
    qoiTextStyle style;
};

// The entities in the order they were added (valid until the drawing
// changes).
std::vector<const qoiEntity*> DrawingEntities();
const qoiEntity* DrawingEntity(qoiObjectID id);
// The tables; the default layer "0" (id 0) and the default text style
// "Standard" always exist.
std::vector<LayerRecord> DrawingLayers();
std::vector<LineTypeRecord> DrawingLineTypes();
std::vector<TextStyleRecord> DrawingTextStyles();
const qoiLayer* FindLayer(qoiObjectID id);
const qoiLineType* FindLineType(qoiObjectID id);
// The style of that name (without regard to ASCII case), or null.
const qoiTextStyle* FindTextStyle(const wchar_t* name);
qoiObjectID CurrentLayer();
qoiObjectID OverrideLineType();
std::wstring CurrentTextStyle();
int OpenDepth();
int Q3dRendMode();
// Entities added while the database was not open.
int AddsWhileClosed();
// The colour an entity shows: its own, or its layer's when by layer.
qoiColor ShownColor(const qoiEntity& entity);
// The height a text shows: its own, or its style's.
double ShownTextHeight(const qoiEntity& entity);

// Picking: the entities whose drawn shape passes within the aperture
// (drawing units, 100 by default) of the point, in the order they were
// added.
void SetPickAperture(double aperture);
double PickAperture();
qoiObjectIDVector EntitiesAt(const gePoint2d& point);

// The cursor rests at the point: every enabled monitor is called with the
// entities under it; returns their non-empty tool tips.
std::vector<std::wstring> HoverAt(const gePoint2d& point);
int EnabledMonitorCount();

// ---------------------------------------------------------------- resets
// Empties the drawing database, its tables and overrides.
void ResetDrawing();
// Everything back to the start: drawing, commands, listeners, storey list,
// console, script state, settings and records. For tests.
void ResetAll();

}  // namespace cmdmng
