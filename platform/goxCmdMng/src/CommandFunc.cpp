// The host's command services.

#include "Paper.h"
#include "State.h"

#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <exception>

using cmdmng::detail::EqualNoCase;
using cmdmng::detail::S;
using cmdmng::detail::View;

namespace {

// Commands that run commands: deeper nesting than this is refused.
constexpr size_t kMaxCommandDepth = 16;

cmdmng::detail::CommandEntry* FindCommand(std::wstring_view name)
{
    for (auto& c : S().commands)
        if (EqualNoCase(c.name, name))
            return &c;
    return nullptr;
}

// A pending abort ends the next interactive input.
bool TakeAbort()
{
    if (!S().abortPending)
        return false;
    S().abortPending = false;
    return true;
}

void PrintLine(const std::wstring& line) { cmdmng::CurrentConsole().Print(line); }

void RecordOutput(std::wstring call) { S().outputCalls.push_back(std::move(call)); }

// The entities in `ids` that the drawing holds, in their order.
qoiObjectIDVector ExistingEntities(const qoiObjectIDVector& ids)
{
    qoiObjectIDVector out;
    for (qoiObjectID id : ids)
        if (S().drawing.Find(id) && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

}  // namespace

int CommandFunc::RefPrint(const wchar_t* text, int /*flags*/)
{
    if (!text)
        return -1;
    cmdmng::CurrentConsole().Print(text);
    return 0;
}

int CommandFunc::ScriptMessageBox(const wchar_t* text, unsigned type, int /*helpId*/)
{
    cmdmng::Console& console = cmdmng::CurrentConsole();
    if (S().scriptRunning) {
        if (const std::optional<int> given = console.ScriptAnswer(View(text), type)) {
            S().lastAnswerConsent = false;
            return cmdmng::FitAnswer(type, *given);
        }
        const int answer = cmdmng::ConsentAnswer(type);
        console.Answered(View(text), type, answer);
        S().lastAnswerConsent = true;
        return answer;
    }
    const int answer = cmdmng::FitAnswer(type, console.Ask(View(text), type));
    S().lastAnswerConsent = console.LastAskConsented();
    return answer;
}

int CommandFunc::IsLastAnswerConsent() { return S().lastAnswerConsent ? 1 : 0; }

int CommandFunc::IsScriptRunning() { return S().scriptRunning ? 1 : 0; }

int CommandFunc::GetInt(int& value, const wchar_t* prompt)
{
    if (TakeAbort())
        return kQoiInputCancel;
    return cmdmng::CurrentConsole().GetInt(View(prompt), value);
}

// ---------------------------------------------------------------- command registry

int CommandFunc::AddCommand(const wchar_t* group, const wchar_t* name, CommandProc proc, ruvULong flags,
                            const wchar_t* description, const void* /*icon*/, int /*iconIndex*/,
                            const void* /*reserved*/)
{
    if (View(group).empty() || View(name).empty() || !proc || FindCommand(View(name)))
        return -1;
    cmdmng::detail::CommandEntry e;
    e.group = group;
    e.name = name;
    e.description = View(description);
    e.flags = flags;
    e.proc = std::move(proc);
    S().commands.push_back(std::move(e));
    return 0;
}

int CommandFunc::RemoveCmdGroup(const wchar_t* group)
{
    if (View(group).empty())
        return -1;
    auto& cmds = S().commands;
    const auto end = std::remove_if(cmds.begin(), cmds.end(),
                                    [&](const auto& c) { return !c.host && EqualNoCase(c.group, View(group)); });
    const bool removed = end != cmds.end();
    cmds.erase(end, cmds.end());
    return removed ? 0 : -1;
}

int CommandFunc::RunCommand(const wchar_t* name)
{
    const std::wstring wanted(View(name));
    const cmdmng::detail::CommandEntry* entry = FindCommand(wanted);
    if (!entry) {
        PrintLine(L"Unknown command: " + wanted);
        return -1;
    }
    auto& st = S();
    if (st.running.size() >= kMaxCommandDepth) {
        PrintLine(L"Command " + entry->name + L" not run: commands nested too deeply");
        return -2;
    }
    // The command may change the registry (even remove itself): run a copy.
    const cmdmng::detail::CommandEntry cmd = *entry;
    // The host's own commands (storey pick, drawing output) are no command
    // of the user's that would end the windows of the one before.
    if (!cmd.host) {
        const auto starting = st.startListeners;
        for (const auto& [key, listener] : starting)
            if (listener)
                listener(cmd.name);
    }
    st.running.push_back(cmd.name);
    int rc = 0;
    try {
        if (cmd.host)
            rc = cmd.hostProc();
        else
            cmd.proc();
    } catch (const std::exception& ex) {
        PrintLine(L"Command " + cmd.name + L" failed: " + cmdmng::detail::FromUtf8(ex.what()));
        rc = -3;
    } catch (...) {
        PrintLine(L"Command " + cmd.name + L" failed");
        rc = -3;
    }
    st.running.pop_back();
    if (st.running.empty())
        st.abortPending = false;
    const auto listeners = st.endListeners;
    for (const auto& [key, listener] : listeners)
        if (listener)
            listener(cmd.name);
    return rc;
}

// ---------------------------------------------------------------- dialogs and lists

int CommandFunc::BrowsePathDialog(const wchar_t* title, wchar_t* buffer, unsigned /*flags*/,
                                  const wchar_t* /*initialFolder*/, void* /*owner*/)
{
    if (!buffer)
        return -1;
    if (TakeAbort())
        return kQoiInputCancel;
    std::wstring folder;
    int rc = cmdmng::CurrentConsole().BrowseFolder(View(title), folder);
    if (rc != 0)
        return rc;
    if (folder.empty())
        return kQoiInputCancel;
    if (folder.size() >= static_cast<size_t>(kBrowsePathCapacity)) {
        PrintLine(L"Folder path too long (" + std::to_wstring(folder.size()) + L" characters, at most " +
                  std::to_wstring(kBrowsePathCapacity - 1) + L"): " + folder);
        return kQoiInputFailed;
    }
    std::copy(folder.begin(), folder.end(), buffer);
    buffer[folder.size()] = L'\0';
    return 0;
}

int CommandFunc::FloorComboResetContent()
{
    S().floorItems.clear();
    S().floorSel = -1;
    return 0;
}

int CommandFunc::FloorComboAddString(const wchar_t* text)
{
    if (!text)
        return -1;
    S().floorItems.emplace_back(text);
    return static_cast<int>(S().floorItems.size()) - 1;
}

int CommandFunc::FloorComboSetCurSel(int index)
{
    if (index < 0 || index >= static_cast<int>(S().floorItems.size())) {
        S().floorSel = -1;
        return -1;
    }
    S().floorSel = index;
    return index;
}

int CommandFunc::AbortCurrentInteractive()
{
    S().abortPending = true;
    ++S().abortRequests;
    return 0;
}

int CommandFunc::IsEnableChangeSelectMethodbyTab() { return S().tabSelectMethod; }

int CommandFunc::EnableChangeSelectMethodbyTab(int enable)
{
    const int previous = S().tabSelectMethod;
    S().tabSelectMethod = enable ? 1 : 0;
    return previous;
}

const qoiLineType* CommandFunc::DefaultLineTypeByName(const wchar_t* name)
{
    // Dash patterns in drawing units (mm) for plans at 1:100.
    static const std::vector<qoiLineType> kDefaults = {
        qoiLineType(L"实线", L"Solid ________", {}),
        qoiLineType(L"虚线", L"Dashed __ __ __", {400.0, -200.0}),
        qoiLineType(L"虚线2", L"Dashed (fine) _ _ _", {200.0, -100.0}),
        qoiLineType(L"虚线3", L"Dashed (long) ____ ____", {800.0, -400.0}),
        qoiLineType(L"点划线", L"Dash dot __ . __ .", {800.0, -200.0, 0.0, -200.0}),
    };
    for (const auto& lt : kDefaults)
        if (EqualNoCase(lt.Name(), View(name)))
            return &lt;
    return nullptr;
}

int CommandFunc::Zoome()
{
    ++S().zoomCount;
    return 0;
}

// ---------------------------------------------------------------- picks

int CommandFunc::DragMove(qoiDynamicDraw* dyn, const wchar_t* prompt, gePoint3d* point, qoiObjectIDVector& picked)
{
    picked.clear();
    qoiDynamicDrawContext ctx;
    if (dyn)
        dyn->OnInit(ctx);
    cmdmng::Pick pick;
    int rc = TakeAbort() ? kQoiInputCancel : cmdmng::CurrentConsole().NextPick(cmdmng::PickKind::Point, View(prompt), pick);
    if (rc > 0)
        rc = kQoiInputCancel;
    if (rc == kQoiInputOk) {
        for (const gePoint2d& m : pick.path) {
            if (dyn)
                dyn->OnDraw(qoiInputPoint(gePoint3d(m), cmdmng::EntitiesAt(m)), ctx);
            if (TakeAbort()) {
                rc = kQoiInputCancel;
                break;
            }
        }
    }
    if (rc == kQoiInputOk) {
        const qoiObjectIDVector hits =
            pick.entities ? ExistingEntities(*pick.entities) : cmdmng::EntitiesAt(pick.point);
        if (dyn)
            dyn->OnDraw(qoiInputPoint(gePoint3d(pick.point), hits), ctx);
        if (TakeAbort()) {
            rc = kQoiInputCancel;
        } else {
            if (point)
                *point = gePoint3d(pick.point);
            picked = hits;
        }
    }
    if (dyn)
        dyn->OnTerm(rc, ctx);
    return rc;
}

int CommandFunc::GetEntitiesM(qoiSelection& selection, const wchar_t* prompt)
{
    cmdmng::Pick pick;
    int rc = TakeAbort() ? kQoiInputCancel
                         : cmdmng::CurrentConsole().NextPick(cmdmng::PickKind::Multiple, View(prompt), pick);
    if (rc == kQoiInputNone)
        return kQoiInputOk;  // Enter on nothing ends the selection
    if (rc != kQoiInputOk)
        return rc < 0 ? rc : kQoiInputCancel;
    qoiObjectIDVector candidates;
    if (pick.entities) {
        candidates = ExistingEntities(*pick.entities);
    } else {
        std::vector<gePoint2d> clicks = pick.path;
        clicks.push_back(pick.point);
        for (const gePoint2d& p : clicks)
            for (qoiObjectID id : cmdmng::EntitiesAt(p))
                candidates.push_back(id);
    }
    bool took = false;
    for (qoiObjectID id : candidates) {
        const qoiEntity* e = S().drawing.Find(id);
        if (e && selection.Filter().Test(*e)) {
            selection.Add(id);
            took = true;
        }
    }
    return took ? kQoiInputOk : kQoiInputAgain;
}

// ---------------------------------------------------------------- output

int CommandFunc::SetUsePDFDefaultColor(int useDefault)
{
    const int previous = S().usePdfDefaultColor;
    S().usePdfDefaultColor = useDefault ? 1 : 0;
    return previous;
}

// The settings dialogs of drawing-file and PDF output have nothing to set
// here. The PDF document: Paper.h.

int CommandFunc::SetDefaultDWGFilterIndexbyDlg()
{
    RecordOutput(L"SetDefaultDWGFilterIndexbyDlg()");
    return 0;
}

int CommandFunc::SetPDFParam()
{
    RecordOutput(L"SetPDFParam()");
    return 0;
}

int CommandFunc::SetPDFColor(const qoiColorTable& colors)
{
    RecordOutput(L"SetPDFColor()");
    S().pdfColors = colors;
    return 0;
}

int CommandFunc::BeginRenderPDFFile(const wchar_t* path)
{
    RecordOutput(L"BeginRenderPDFFile(" + std::wstring(View(path)) + L")");
    if (View(path).empty())
        return -1;
    return cmdmng::detail::PdfBegin(cmdmng::detail::SystemPath(View(path)));
}

int CommandFunc::EndRenderPDFFile()
{
    RecordOutput(L"EndRenderPDFFile()");
    return cmdmng::detail::PdfEnd();
}

int CommandFunc::BeginPDFPage()
{
    RecordOutput(L"BeginPDFPage()");
    return cmdmng::detail::PdfBeginPage();
}

int CommandFunc::RenderPDF(void* /*view*/)
{
    RecordOutput(L"RenderPDF()");
    return cmdmng::detail::PdfRender();
}

int CommandFunc::EndPDFPage()
{
    RecordOutput(L"EndPDFPage()");
    return cmdmng::detail::PdfEndPage();
}

// ---------------------------------------------------------------- stand-in: commands

namespace cmdmng {

std::vector<CommandInfo> ListCommands()
{
    std::vector<CommandInfo> out;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : S().commands)
            if (c.host == (pass == 1))
                out.push_back({c.group, c.name, c.description, c.flags, c.host});
    return out;
}

bool HasCommand(const wchar_t* name) { return FindCommand(View(name)) != nullptr; }

int RegisterHostCommand(const wchar_t* name, std::function<int()> proc, const wchar_t* description)
{
    if (View(name).empty() || !proc || FindCommand(View(name)))
        return -1;
    detail::CommandEntry e;
    e.name = name;
    e.description = View(description);
    e.hostProc = std::move(proc);
    e.host = true;
    S().commands.push_back(std::move(e));
    return 0;
}

int RemoveHostCommand(const wchar_t* name)
{
    auto& cmds = S().commands;
    auto it = std::find_if(cmds.begin(), cmds.end(), [&](const auto& c) { return c.host && EqualNoCase(c.name, View(name)); });
    if (it == cmds.end())
        return -1;
    cmds.erase(it);
    return 0;
}

int AddCommandEndListener(std::function<void(std::wstring_view name)> listener)
{
    const int key = S().nextListenerKey++;
    S().endListeners.emplace(key, std::move(listener));
    return key;
}

void RemoveCommandEndListener(int key) { S().endListeners.erase(key); }

int AddCommandStartListener(std::function<void(std::wstring_view name)> listener)
{
    const int key = S().nextListenerKey++;
    S().startListeners.emplace(key, std::move(listener));
    return key;
}

void RemoveCommandStartListener(int key) { S().startListeners.erase(key); }

std::wstring RunningCommand() { return S().running.empty() ? std::wstring() : S().running.back(); }

size_t RunningDepth() { return S().running.size(); }

int AbortRequests() { return S().abortRequests; }

std::vector<std::wstring> FloorComboItems() { return S().floorItems; }

int FloorComboCurSel() { return S().floorSel; }

void SetFloorComboHandler(std::function<void(int index)> handler) { S().floorHandler = std::move(handler); }

int SelectFloorByUser(int index)
{
    if (index < 0 || index >= static_cast<int>(S().floorItems.size()))
        return -1;
    S().floorSel = index;
    if (auto handler = S().floorHandler)
        handler(index);
    return 0;
}

int ZoomExtentsCount() { return S().zoomCount; }
int UsePDFDefaultColor() { return S().usePdfDefaultColor; }
std::vector<std::wstring> OutputCalls() { return S().outputCalls; }

}  // namespace cmdmng
