#include "HostProgram.h"

#include "ProjectLock.h"

#include <Ferrox/standin.h>
#include <GoxData.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <afx/filedialog.h>
#include <afx/standin.h>
#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>
#include <ruvSPara/standin.h>
#include <ruvSPre/standin.h>
#include <ruvsmw.h>
#include <ruvsmw/standin.h>
#include <windows.h>
#include <win/standin.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <map>
#include <sstream>
#include <thread>

namespace ruvhost {
namespace {

constexpr const char* kPluginFileName = "libtolvek.so";
constexpr const char* kParameterFileName = ruvspara::kParameterFileName;

std::string Utf8(std::wstring_view text) { return win::ToAnsi(text, CP_UTF8); }
std::wstring Wide(std::string_view text) { return win::FromAnsi(text, CP_UTF8); }

void Error(const std::string& message) { std::fprintf(stderr, "ruvhost: %s\n", message.c_str()); }
void Info(const std::string& message) { std::fprintf(stdout, "%s\n", message.c_str()); std::fflush(stdout); }

// The model's parameters as its file writes them: their ranges are checked
// on the numbers as written.
ruvspara::WrittenValues ModelParameters(const GoxData::ModelDocument& doc) {
    ruvspara::WrittenValues values;
    for (const auto& [no, p] : doc.parameters) {
        if (p.isArray || !p.values.empty())
            values[no] = ruvspara::Written{p.values, p.isArray, p.isFloat};
    }
    return values;
}

// What an open project leaves set in the host's components, undone on every
// way out of a run (after the plug-in module, which is declared later, unloads).
struct OpenProjectScope {
    ~OpenProjectScope() {
        cmdmng::SetScriptRunning(false);
        AfxSetModalHook(nullptr);
        AfxSetModelessHook(nullptr);
        AfxSetFileDialogHook(nullptr);
        winSetMessageBoxHandler(nullptr);
        ruvspre::UnregisterHostCommands();
        ruvspara::SetDialogHook(nullptr);
        ruvcad::CloseProject();
    }
};

// The members of the building: every storey repeats its standard storey's.
void ShowModelSummary() {
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    if (!doc)
        return;
    size_t walls = 0, columns = 0, beams = 0;
    for (const auto& storey : doc->storeys) {
        const auto& st = doc->standardStoreys.at(static_cast<size_t>(storey.standard));
        walls += st.walls.size();
        columns += st.columns.size();
        beams += st.beams.size();
    }
    std::ostringstream s;
    s << "Project \"" << Utf8(doc->name) << "\": " << doc->storeys.size() << " storeys on "
      << doc->standardStoreys.size() << " standard storeys, " << walls << " wall segments, " << columns
      << " columns, " << beams << " beams";
    Info(s.str());
}

std::string FormatValue(const ruvspara::Value& value) {
    std::ostringstream s;
    auto number = [&s](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        s << buf;
    };
    auto list = [&](const auto& values) {
        constexpr size_t kShown = 12;
        s << '[';
        for (size_t i = 0; i < values.size() && i < kShown; ++i) {
            if (i)
                s << ", ";
            number(static_cast<double>(values[i]));
        }
        if (values.size() > kShown)
            s << ", ... (" << values.size() << " values)";
        s << ']';
    };
    if (const int* i = std::get_if<int>(&value))
        s << *i;
    else if (const float* f = std::get_if<float>(&value))
        number(static_cast<double>(*f));
    else if (const auto* ia = std::get_if<std::vector<int>>(&value))
        list(*ia);
    else
        list(std::get<std::vector<float>>(value));
    return s.str();
}

// Every parameter that the saved parameter file sets otherwise than the
// building model, with the value that holds (the saved one).
void ReportParameterOverrides() {
    const auto& overrides = ruvspara::Overrides();
    if (overrides.empty())
        return;
    Info("Design parameters on which " + std::string(GoxData::kModelFileName) + " and " + kParameterFileName +
         " differ (the saved value holds; delete it from " + kParameterFileName + " to use the model's):");
    for (const auto& o : overrides) {
        Info("  parameter " + std::to_string(o.no) + ": " + GoxData::kModelFileName + " " + FormatValue(o.model) +
             ", " + kParameterFileName + " " + FormatValue(o.saved) + " (holds)");
    }
}

// Maximum horizontal seismic influence coefficient of frequent earthquakes
// for each seismic intensity code (GB 50011 Table 5.1.4-1).
struct IntensityAlpha {
    int code;
    const char* intensity;
    float alphaMax;
};
constexpr IntensityAlpha kAlphaMax[] = {
    {30201, "6 (0.05 g)", 0.04f}, {30202, "7 (0.10 g)", 0.08f}, {30203, "7 (0.15 g)", 0.12f},
    {30204, "8 (0.20 g)", 0.16f}, {30205, "8 (0.30 g)", 0.24f}, {30206, "9 (0.40 g)", 0.32f},
};

// Why the opened project's model does not count as pre-processed, as the
// module data state says it.
std::string WhyNotPreProcessed() {
    int cause = kRuvStaleNone;
    int edits = 0;
    ruvGetModuleDataStateCause(&cause);
    ruvGetModuleDataStateEdits(&edits);
    switch (cause) {
    case kRuvStaleEdited: {
        std::string what;
        const std::pair<int, std::string> files[] = {
            {kRuvEditedModel, std::string("the model file ") + GoxData::kModelFileName},
            {kRuvEditedParameters, std::string("the design parameters ") + kParameterFileName},
            {kRuvEditedSettings, "the user settings qtUserSet.dat"},
        };
        for (const auto& [bit, name] : files) {
            if (!(edits & bit))
                continue;
            what += what.empty() ? name : " and " + name;
        }
        if (what.empty())
            what = "the model, its design parameters or the user settings";
        return what + " changed since the last completed calculation";
    }
    case kRuvStaleUnfinished:
        return "the last calculation did not finish";
    case kRuvStaleUnreadable:
        return std::string("the stored calculation state ") + ruvcad::kStateFileName + " cannot be read";
    case kRuvStaleUnknown:
        return std::string("the stored calculation state ") + ruvcad::kStateFileName +
               " does not say which user settings it had";
    default:
        return "the project has no completed calculation yet";
    }
}

// Warns when the seismic intensity (302) and alpha max (313) in force are not
// the code's pair. Returns the number of warnings.
int CheckSeismicParameters() {
    const ruvspara::Values values = ruvspara::Snapshot();
    const auto intensity = values.find(302);
    const auto alpha = values.find(313);
    const int* code = intensity == values.end() ? nullptr : std::get_if<int>(&intensity->second);
    const float* a = alpha == values.end() ? nullptr : std::get_if<float>(&alpha->second);
    if (!code) {
        Error("warning: the seismic intensity (design parameter 302) is not set as an intensity code");
        return 1;
    }
    const IntensityAlpha* row = nullptr;
    for (const auto& r : kAlphaMax)
        if (r.code == *code)
            row = &r;
    if (!row) {
        Error("warning: design parameter 302 = " + std::to_string(*code) +
              " is no seismic intensity code (30201 .. 30206)");
        return 1;
    }
    if (!a || std::fabs(*a - row->alphaMax) > 0.0005f) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(row->alphaMax));
        Error("warning: alpha max (design parameter 313) " + (a ? FormatValue(*a) : std::string("not set")) +
              " does not match seismic intensity " + row->intensity + " (design parameter 302 = " +
              std::to_string(*code) + "): GB 50011 Table 5.1.4-1 gives " + expected +
              " for frequent earthquakes");
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- windows of the module

// What a window shows, as lines: its caption and place, and the text of its
// visible edits (a message window's text).
std::string DescribeWindow(CWnd& wnd) {
    CString caption;
    wnd.GetWindowText(caption);
    std::ostringstream s;
    if (auto* bar = dynamic_cast<QControlBar*>(&wnd)) {
        s << "[bar" << (bar->IsFloating() ? ", floating" : bar->IsDocked() ? ", docked" : "");
        CWnd* content = bar->GetChildDialog() ? static_cast<CWnd*>(bar->GetChildDialog()) : bar->GetWndManager();
        if (content && content->GetSafeHwnd()) {
            CString inner;
            content->GetWindowText(inner);
            s << ": " << (bar->GetChildDialog() ? "dialog " + std::to_string(bar->GetChildDialog()->GetTemplateId())
                                                : std::string("window"));
            if (!inner.IsEmpty())
                s << " \"" << Utf8(inner.GetString()) << "\"";
        }
        s << "]";
        return s.str();
    }
    s << "[window \"" << Utf8(caption.GetString()) << "\"]";
    for (CWnd* child : AfxChildWindows(wnd)) {
        AfxControlKind kind{};
        if (!AfxIsControl(*child, &kind) || kind != AfxControlKind::Edit || !child->IsWindowVisible())
            continue;
        CString text;
        child->GetWindowText(text);
        std::wistringstream lines(std::wstring(text.GetString()));
        std::wstring line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            s << "\n  " << Utf8(line);
        }
    }
    return s.str();
}

// Shows the module's windows that opened, changed or closed since the last
// call (the main window and the view are the host's own).
class WindowDisplay {
public:
    void Update() {
        std::map<const CWnd*, std::string> now;
        for (CWnd* w : AfxTopLevelWindows()) {
            if (w == QGetMainCWnd() || !w->IsWindowVisible())
                continue;
            now[w] = DescribeWindow(*w);
        }
        for (const auto& [w, text] : m_shown)
            if (!now.count(w))
                Info(FirstLine(text) + " closed");
        for (const auto& [w, text] : now) {
            const auto it = m_shown.find(w);
            if (it == m_shown.end() || it->second != text)
                Info(text);
        }
        m_shown = std::move(now);
    }

private:
    static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
    std::map<const CWnd*, std::string> m_shown;
};

// ---------------------------------------------------------------- running one command

// Floor N: the user picks storey N in the storey list, which tells the module.
bool RunFloor(const Step& step, std::string& why) {
    const int n = std::stoi(step.params.at(0));
    const auto items = cmdmng::FloorComboItems();
    const int count = static_cast<int>(items.size());
    if (n < 1 || n > count) {
        why = "Floor " + std::to_string(n) + ": " +
              (count == 0 ? std::string("the storey list is empty")
                          : "the storey list holds storeys 1 to " + std::to_string(count));
        return false;
    }
    Info("Floor " + std::to_string(n) + ": \"" + Utf8(items[static_cast<size_t>(n - 1)]) +
         "\" picked in the storey list");
    if (cmdmng::SelectFloorByUser(n - 1) != 0) {
        why = "Floor " + std::to_string(n) + ": the storey list refused the storey";
        return false;
    }
    return true;
}

// SaveDrawing FILE: writes the drawing database as it stands.
bool RunSaveDrawing(const Step& step, const std::filesystem::path& folder, std::string& why) {
    std::filesystem::path file(Utf8(step.params.at(0)));
    if (file.is_relative())
        file = folder / file;
    file = file.lexically_normal();
    std::string error;
    if (!cmdmng::WriteDrawing(file, &error)) {
        why = "SaveDrawing " + Utf8(step.params.at(0)) + " failed: " +
              (error.empty() ? "cannot write " + file.string() : error);
        return false;
    }
    Info("SaveDrawing: the drawing is written to " + file.string());
    return true;
}

// Runs a command of the module (or an interface command) with its script
// parameters; true when it succeeded, else false with the reason.
bool RunModuleStep(const Step& step, std::string& why) {
    if (!cmdmng::HasCommand(step.command.c_str())) {
        ruvsmw::SetScriptParams(step.params);
        const auto r = ruvsmw::RunUICommand(step.command);
        ruvsmw::SetScriptParams({});
        if (!r) {
            why = "unknown command " + Utf8(step.command) + " (ruvhost --help lists the commands)";
            return false;
        }
        if (*r != 0) {
            why = "the interface command " + Utf8(step.command) + " failed (" + std::to_string(*r) + ")";
            return false;
        }
        return true;
    }
    ruvsmw::SetScriptParams(step.params);
    ruvsmw::TakeCommandResult();  // nothing left over from earlier
    const int r = CommandFunc::RunCommand(step.command.c_str());
    const int reported = ruvsmw::TakeCommandResult();
    const auto unused = ruvsmw::PendingScriptParams();
    ruvsmw::SetScriptParams({});
    if (!unused.empty()) {
        std::string list;
        for (const auto& p : unused)
            list += " " + Utf8(p);
        Info("note: the command " + Utf8(step.command) + " did not read its script parameters:" + list);
    }
    if (r != 0) {
        why = "the command " + Utf8(step.command) + " failed (" + std::to_string(r) + ")";
        return false;
    }
    if (reported != 0) {
        why = "the command " + Utf8(step.command) + " reported a failure (" + std::to_string(reported) + ")";
        return false;
    }
    return true;
}

// The shell calls of the module since the last report, one line each
// (`Shell open "FILE" (show 5)`), then forgotten.
void PrintShellCalls() {
    for (const WinShellCall& c : winShellCalls()) {
        if (c.viaWinExec) {
            Info("Shell exec \"" + Utf8(c.command) + "\" (show " + std::to_string(c.show) + ")");
            continue;
        }
        std::string line = "Shell " + (c.operation.empty() ? std::string("(default)") : Utf8(c.operation)) + " \"" +
                           Utf8(c.file) + "\"";
        if (!c.parameters.empty())
            line += " " + Utf8(c.parameters);
        if (!c.directory.empty())
            line += " in \"" + Utf8(c.directory) + "\"";
        Info(line + " (show " + std::to_string(c.show) + ")");
    }
    winClearShellCalls();
}

// Runs a step with its input lines; those it did not use are named in a note.
bool RunStep(const Step& step, const std::filesystem::path& folder, InputQueue& inputs, std::string& why) {
    inputs.Begin(step.inputs);
    const wchar_t* host = HostCommand(step.command);
    bool ok = false;
    if (!host)
        ok = RunModuleStep(step, why);
    else if (host == kFloorCommand)
        ok = RunFloor(step, why);
    else
        ok = RunSaveDrawing(step, folder, why);
    // The user works the bars the command left open. A failure the module
    // reports meanwhile (a value its window refused, which a script cannot
    // correct) fails the step.
    if (ok) {
        ruvsmw::TakeCommandResult();
        ruvsmw::SetWorkingCommandWindows(true);
        WorkOpenDialogs(inputs);
        ruvsmw::SetWorkingCommandWindows(false);
        if (const int reported = ruvsmw::TakeCommandResult(); reported != 0) {
            why = "the window that " + Utf8(step.command) + " left open reported a failure (" +
                  std::to_string(reported) + ")";
            ok = false;
        }
    }
    PrintShellCalls();
    for (const ScriptInput& input : inputs.End())
        Info("note: the command " + Utf8(step.command) + " did not use the input of line " +
             std::to_string(input.line) + ": " + Utf8(input.text));
    return ok;
}

// The module to load: the one named, else libtolvek.so beside the program,
// else by name on the library path.
std::string ModuleToLoad(const Options& options) {
    if (!options.plugin.empty())
        return options.plugin.string();
    const auto found = DefaultPluginPath();
    return found.empty() ? std::string(kPluginFileName) : found.string();
}

// The module is not there (as opposed to there but broken).
bool ModuleMissing(const std::string& module) {
    std::error_code ec;
    if (module.find('/') != std::string::npos)
        return !std::filesystem::exists(module, ec);
    void* h = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (h) {
        dlclose(h);
        return false;
    }
    h = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!h)
        return std::strstr(dlerror(), "No such file") != nullptr;
    dlclose(h);
    return false;
}

// The plug-in module mapped and relocated, its libraries loaded and their
// static objects made, on a thread of its own while the model file is read:
// none of it depends on the model. PluginHost::Load then finds the module
// loaded. The reference taken here is given back once the host holds its
// own, or at the end of the run; a module that fails to load here is loaded
// again by PluginHost::Load, which says why.
class ModulePreload {
public:
    explicit ModulePreload(std::string module)
        : m_thread([this, module = std::move(module)] { m_handle = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL); }) {}
    ~ModulePreload() { Release(); }
    ModulePreload(const ModulePreload&) = delete;
    ModulePreload& operator=(const ModulePreload&) = delete;

    void Wait() {
        if (m_thread.joinable())
            m_thread.join();
    }
    void Release() {
        Wait();
        if (m_handle)
            dlclose(m_handle);
        m_handle = nullptr;
    }

private:
    void* m_handle = nullptr;  // before the thread, which sets it
    std::thread m_thread;
};

}  // namespace

// ---------------------------------------------------------------- the plug-in module

PluginHost::~PluginHost() { Unload(); }

unsigned long long PluginHost::Call(unsigned long long code, void* data) {
    auto entry = reinterpret_cast<ruvEntryPointProc>(m_entry);
    return entry ? entry(code, data) : kRuvErrUnknownCode;
}

bool PluginHost::Load(const std::string& module, std::string& error) {
    if (m_handle) {
        error = "a plug-in module is loaded already";
        return false;
    }
    m_handle = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!m_handle) {
        const char* why = dlerror();
        error = "cannot load the plug-in module " + module + ": " + (why ? why : "unknown error");
        return false;
    }
    // The module's own handle, as the platform reports it inside the module.
    AfxSetInstanceHandle(static_cast<HINSTANCE>(m_handle));
    // The libraries' application objects start as they would when attached.
    m_appsStarted = true;
    if (AfxInitApps() != 0) {
        error = "a library of the plug-in module " + module + " failed to start";
        Unload();
        return false;
    }
    m_registry = dlsym(m_handle, kRuvPluginRegistryName);
    m_entry = dlsym(m_handle, kRuvEntryPointName);
    if (!m_registry || !m_entry) {
        error = "the plug-in module " + module + " does not export " + kRuvPluginRegistryName + " and " +
                kRuvEntryPointName;
        Unload();
        return false;
    }
    if (void* vmcl = dlsym(m_handle, kRuvVMCLName))
        m_interface = reinterpret_cast<ruvVMCLProc>(vmcl)();
    ruvULong version = 0, second = 0;
    const wchar_t* group = nullptr;
    if (reinterpret_cast<ruvPluginRegistryProc>(m_registry)(&version, &second, &group) != 0 || !group) {
        error = "the plug-in module " + module + " refused to register";
        Unload();
        return false;
    }
    m_group = group;
    m_version = version;
    ruvLoadArgs args;
    m_started = true;
    if (Call(kRuvEntryLoad, &args) != 0 || Call(kRuvEntryInit, nullptr) != 0) {
        error = "the plug-in module " + module + " failed to start";
        Unload();
        return false;
    }
    const int registered = static_cast<int>(Call(kRuvEntryRegisterCommands, nullptr));
    if (registered != 0)
        Error("warning: the plug-in module's command registration reported " + std::to_string(registered));
    // A move of the storey list by the user reaches the module.
    cmdmng::SetFloorComboHandler([this](int index) { Call(kRuvEntryFloorComboChanged, &index); });
    return true;
}

bool PluginHost::SwitchTab(const wchar_t* from, const wchar_t* to) {
    ruvTabArgs args{from, to};
    if (static_cast<int>(Call(kRuvEntryCanSwitchTab, &args)) != 0)
        return false;
    Call(kRuvEntryTabLeaving, &args);
    Call(kRuvEntryTabEntered, &args);
    return true;
}

bool PluginHost::EnterTab(std::string& error) {
    if (!m_started) {
        error = "no plug-in module is loaded";
        return false;
    }
    if (m_inTab)
        return true;
    if (!SwitchTab(kModelTab, kMasonryTab)) {
        error = "the plug-in refused to enter its ribbon tab";
        return false;
    }
    m_inTab = true;
    return true;
}

bool PluginHost::LeaveTab() {
    if (!m_inTab)
        return true;
    // Leaving is not refused: the host closes the tab whatever the answer.
    // The windows of the last command close with the tab.
    ruvsmw::RunLifeCleaners();
    ruvTabArgs args{kMasonryTab, kModelTab};
    Call(kRuvEntryCanSwitchTab, &args);
    const int left = static_cast<int>(Call(kRuvEntryTabLeaving, &args));
    Call(kRuvEntryTabEntered, &args);
    m_inTab = false;
    return left == 0;
}

void PluginHost::Unload() {
    StopModule();
    if (m_appsStarted) {
        AfxTermApps();
        m_appsStarted = false;
    }
    if (m_handle) {
        // Nothing of the module may stay registered once its code is gone.
        ruvsmw::ResetAll();
        AfxSetInstanceHandle(nullptr);
        dlclose(m_handle);
        m_handle = nullptr;
    }
    m_registry = m_entry = nullptr;
}

void PluginHost::UnloadAtProcessEnd() {
    StopModule();
    // Left as they are: the process ends next.
    m_appsStarted = false;
    m_handle = nullptr;
    m_registry = m_entry = nullptr;
}

void PluginHost::StopModule() {
    LeaveTab();
    if (m_started) {
        Call(kRuvEntryExitModule, const_cast<wchar_t*>(kMasonryTab));
        Call(kRuvEntryUnregisterCommands, nullptr);
        Call(kRuvEntryTerm, nullptr);
        Call(kRuvEntryUnload, nullptr);
        m_started = false;
    }
    cmdmng::SetFloorComboHandler(nullptr);
}

// ---------------------------------------------------------------- program

std::filesystem::path DefaultPluginPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path();
    for (const auto& candidate : {dir / kPluginFileName, dir.parent_path() / "lib" / kPluginFileName})
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    return {};
}

const wchar_t* HostCommand(std::wstring_view name) {
    for (const wchar_t* command : {kFloorCommand, kSaveDrawingCommand})
        if (CString(command).CompareNoCase(std::wstring(name).c_str()) == 0)
            return command;
    return nullptr;
}

bool MakeHostStep(const wchar_t* command, std::wstring_view argument, Step& step, std::string& error) {
    step = Step{};
    step.command = command;
    const std::string commandName = Utf8(command);
    if (command == kFloorCommand) {
        errno = 0;
        const std::wstring text(argument);
        wchar_t* end = nullptr;
        const long n = std::wcstol(text.c_str(), &end, 10);
        if (text.empty() || errno != 0 || end != text.c_str() + text.size() || n < INT_MIN || n > INT_MAX) {
            error = commandName + " needs a storey number (1 for the first storey in the storey list), not \"" +
                    Utf8(argument) + "\"";
            return false;
        }
        step.params.push_back(std::to_wstring(n));
        return true;
    }
    std::wstring file(argument);
    if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"')
        file = file.substr(1, file.size() - 2);
    // The extension of the file's name (after the last '/'), in lower case.
    const size_t name = file.find_last_of(L'/') == std::wstring::npos ? 0 : file.find_last_of(L'/') + 1;
    const size_t dot = file.find_last_of(L'.');
    std::wstring extension = dot == std::wstring::npos || dot <= name ? std::wstring() : file.substr(dot);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (extension != L".svg" && extension != L".pdf" && extension != L".dxf") {
        error = commandName + " needs a file ending .svg, .pdf or .dxf, not \"" + Utf8(argument) + "\"";
        return false;
    }
    step.params.push_back(file);
    return true;
}

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--script" || arg == "--plugin") {
            if (i + 1 >= argc) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--script" ? options.script : options.plugin) = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.project.empty()) {
            options.project = arg;
        } else {
            const std::wstring wide = Wide(arg);
            const size_t equals = wide.find(L'=');
            const wchar_t* host = HostCommand(std::wstring_view(wide).substr(0, equals));
            if (!host) {
                options.steps.push_back(Step{wide, {}, {}});
                continue;
            }
            if (equals == std::wstring::npos) {
                error = "the host command " + Utf8(host) + " takes its argument after '=' on the command line (" +
                        (host == kFloorCommand ? "Floor=2" : "SaveDrawing=ZH2.pdf") + ")";
                return false;
            }
            Step step;
            if (!MakeHostStep(host, wide.substr(equals + 1), step, error))
                return false;
            options.steps.push_back(std::move(step));
        }
    }
    if (!options.help && options.project.empty()) {
        error = "no project folder given";
        return false;
    }
    return true;
}

namespace {

// The position of the first byte of the line that is not text: NUL, another
// control byte below 0x20 (tab aside) or DEL; npos when there is none.
size_t ControlByteAt(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return i;
    }
    return std::string::npos;
}

// Whether `file` names a pipe the shell hands the program, not a FIFO of
// the file system: `--script <(...)` gives /dev/fd/N, whose link leads to
// "pipe:[INODE]", a pipe with its writer running.
bool IsShellPipe(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path at = file;
    for (int hop = 0; hop < 8 && std::filesystem::is_symlink(at, ec); ++hop) {
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec)
            return false;
        if (to.native().rfind("pipe:[", 0) == 0)
            return true;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return false;
}

// The text of a shell's pipe, read to its end; false past the bound.
bool ReadShellPipe(const std::filesystem::path& file, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = file.string() + ": cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
            break;
        }
        if (got == 0)
            break;
        text.append(buf, static_cast<size_t>(got));
        if (text.size() > kMaxScriptBytes) {
            error = file.string() + ": is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                    " MiB, far more than a script holds; it is not read";
            break;
        }
    }
    ::close(fd);
    return error.empty();
}

}  // namespace

bool ReadScript(const std::filesystem::path& file, std::vector<Step>& steps, std::string& error) {
    // Read as the model and the parameter files are: a folder, a device, a
    // FIFO or a file past the bound is refused unread, naming the cause. A
    // pipe of the shell's is read up to the same bound.
    std::string text;
    error.clear();
    if (IsShellPipe(file) ? !ReadShellPipe(file, text, error)
                          : !win::ReadRegularFile(file, kMaxScriptBytes, "a script", text, error)) {
        error = "cannot read the script: " + error;
        return false;
    }
    std::istringstream in(text);
    const size_t first = steps.size();  // the script's steps start here
    std::string bytes;
    int number = 0;
    while (std::getline(in, bytes)) {
        ++number;
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        const auto where = [&] { return file.filename().string() + " line " + std::to_string(number) + ": "; };
        // A byte that is not text (NUL or another control byte, tab aside)
        // would cut the line where the command reads it and run what stands
        // before it: the line is malformed, and nothing runs.
        if (const size_t bad = ControlByteAt(bytes); bad != std::string::npos) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
            error = where() + "byte " + std::to_string(bad + 1) + " is " + code +
                    ", a control byte, not text: a malformed line";
            return false;
        }
        const std::wstring line = Wide(bytes);
        std::wistringstream words(line);
        std::wstring word;
        if (!(words >> word) || word[0] == L'#')
            continue;
        if (word[0] == L'>') {
            ScriptInput input;
            std::string why;
            if (steps.size() == first) {
                error = where() + "the input line \"" + Utf8(line) + "\" has no command above it";
                return false;
            }
            if (!ParseScriptInput(line, input, why)) {
                error = where() + "\"" + Utf8(line) + "\": " + why;
                return false;
            }
            input.line = number;
            steps.back().inputs.push_back(std::move(input));
            continue;
        }
        if (const wchar_t* host = HostCommand(word)) {
            // The rest of the line: a file name may hold blanks.
            std::wstring rest;
            std::getline(words, rest);
            const size_t b = rest.find_first_not_of(L" \t");
            const size_t e = rest.find_last_not_of(L" \t");
            rest = b == std::wstring::npos ? std::wstring() : rest.substr(b, e - b + 1);
            Step step;
            if (!MakeHostStep(host, rest, step, error)) {
                error = where() + error;
                return false;
            }
            steps.push_back(std::move(step));
            continue;
        }
        Step step;
        step.command = word;
        while (words >> word)
            step.params.push_back(word);
        steps.push_back(std::move(step));
    }
    return true;
}

std::string Usage(const std::filesystem::path& plugin) {
    const std::string module = plugin.empty() ? std::string(kPluginFileName) : plugin.string();
    std::ostringstream s;
    s << "Usage: ruvhost PROJECT_FOLDER [COMMAND ...]\n"
         "       ruvhost PROJECT_FOLDER [COMMAND ...] --script FILE\n"
         "       ruvhost --help\n\n"
         "Opens the project folder, loads its building model (" << GoxData::kModelFileName
      << ") and design\nparameters (" << kParameterFileName
      << "), loads the plug-in module, enters the masonry tab, runs\n"
         "the commands in order (those of the command line, then those of the script) and leaves the tab.\n"
         "A model (or its design parameters) edited since it was last pre-processed is pre-processed first\n"
         "(ruvSPre_GenData).\n"
         "Command-window lines, questions with their answers, dialogs and the module's windows are\n"
         "printed; progress goes to stderr.\n"
         "Questions are asked on the terminal; without one, or while a script runs, they are answered with\n"
         "consent (OK, Yes), unless the script's input lines answer them. Dialogs are accepted as shown\n"
         "(OK) after the script's inputs for them.\n\n"
         "Host commands (they run between the module's commands and end nothing of them):\n"
         "  Floor N           the user picks storey N (1 for the first) in the storey list\n"
         "  SaveDrawing FILE  writes the drawing as it stands to FILE: .svg, .pdf or .dxf; a relative\n"
         "                    FILE is relative to the project folder\n"
         "On the command line they take their argument after '=': Floor=2 SaveDrawing=ZH2.pdf\n\n"
         "Script: one command per line, \"COMMAND [KEY=VALUE ...]\"; the words after the command are its\n"
         "script parameters, handed to it in order (e.g. \"SelCommand SetParaFromPre=1 CalcQT=1\").\n"
         "Blank lines and lines starting with '#' are skipped.\n"
         "A line starting with '>' is an input for the interactions of the command above it; each\n"
         "interaction takes the first unused input of its kind, in order, and every input is printed as\n"
         "it is used; one the command never uses is named in a note after it:\n"
         "  > answer yes|no|ok|cancel        the next message box\n"
         "  > int N|cancel                   the next integer prompt\n"
         "  > pick X,Y|end|cancel            the next point pick (end: Enter on nothing)\n"
         "  > folder PATH, > file NAME       the next folder or file request (relative to the project)\n"
         "  > dialog ID click CTRL           when modal dialog ID shows: ticks a box, presses a button\n"
         "  > dialog ID text CTRL VALUE      types VALUE into an edit (\"\" for none)\n"
         "  > dialog ID select CTRL INDEX    picks item INDEX (0 first) of a combo box\n"
         "  > dialog ID ok|cancel            closes the dialog (default ok); the next showing of dialog ID\n"
         "                                   takes the inputs after this line\n"
         "Example:\n"
         "  CalcAll\n"
         "  Floor 2\n"
         "  ShowWallNo\n"
         "  SaveDrawing ZNo2.pdf\n"
         "  SaveDWYFiles\n"
         "  > dialog 4009 click 4041\n"
         "  > dialog 4009 click 4043\n\n"
         "Options:\n"
         "  --script FILE   run the commands listed in FILE (a regular file or a shell's pipe, at most "
      << (kMaxScriptBytes >> 20) << " MiB)\n"
         "  --plugin FILE   the plug-in module to load (default: " << kPluginFileName
      << " beside ruvhost, in ../lib, or on the library path)\n\n"
         "Exit status: 0 when every command succeeded, 1 usage, 2 model or parameters, 3 plug-in,\n"
         "4 a command was unknown or failed (the commands after it do not run), 5 another ruvhost\n"
         "is running in the project folder (it holds " << kLockFileName << "), 6 the module's changes could not\n"
         "be saved when the tab was left.\n\n";
    if (ModuleMissing(module)) {
        s << "Commands: none, the plug-in module " << module << " is not built.\n";
        return s.str();
    }
    PluginHost p;
    std::string error;
    cmdmng::RecordingConsole quiet;
    cmdmng::ConsoleScope scope(quiet);
    if (!p.Load(module, error)) {
        s << "Commands: unavailable (" << error << ").\n";
        return s.str();
    }
    // One line a command: its name in a column as wide as the longest, then
    // the module's words on it.
    const auto commands = cmdmng::ListCommands();
    const auto ui = ruvsmw::UICommands();
    size_t width = 0;
    for (const auto& c : commands)
        width = std::max(width, c.host ? 0 : Utf8(c.name).size());
    for (const auto& c : ui)
        width = std::max(width, Utf8(c.name).size());
    auto line = [&](const std::wstring& name, const std::string& words) {
        const std::string n = Utf8(name);
        s << "  " << n;
        if (!words.empty())
            s << std::string(width + 2 - n.size(), ' ') << words;
        s << "\n";
    };
    s << "Commands of the group \"" << Utf8(p.Group()) << "\":\n";
    for (const auto& c : commands) {
        if (!c.host)
            line(c.name, Utf8(c.description));
    }
    if (!ui.empty()) {
        s << "Interface commands of the module:\n";
        for (const auto& c : ui)
            line(c.name, "interface command; it fails when it answers nonzero");
    }
    return s.str();
}

int Run(const Options& options) {
    // The terminal, through which the script's input lines answer the
    // interactions of their commands.
    cmdmng::TerminalConsole terminal(cmdmng::TerminalConsole::Mode::Auto);
    InputQueue inputs;
    InputConsole console(terminal, inputs);
    cmdmng::ConsoleScope scope(console);
    ferrox::SetMode(isatty(fileno(stderr)) ? ferrox::Mode::Bar : ferrox::Mode::Lines, stderr);

    std::vector<Step> steps = options.steps;
    std::string error;
    if (!options.script.empty() && !ReadScript(options.script, steps, error)) {
        Error(error);
        return kExitUsage;
    }

    std::error_code ec;
    const auto folder = std::filesystem::absolute(options.project, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        // A file in the folder's place is most often the model file itself.
        if (!ec && std::filesystem::exists(folder, ec))
            Error(options.project.string() + " is a file, not a project folder: give the folder that holds " +
                  GoxData::kModelFileName + " (" + folder.parent_path().string() + ")");
        else
            Error("the project folder " + options.project.string() + " does not exist");
        return kExitModel;
    }
    inputs.SetBaseFolder(folder);
    // One run at a time in a project folder. Declared before everything of
    // the project, it is given up last, after the module has unloaded; the
    // temporary files of the run's writers go with it.
    ProjectLock lock;
    switch (lock.Take(folder, error)) {
    case ProjectLock::Outcome::kTaken:
        for (const std::string& name : RemoveTemporaryFiles(
                 folder, lock.PreviousRunDied() ? Leftovers::kOpeningAfterKill : Leftovers::kOpening))
            Info("Removed " + (folder / name).string() +
                 (IsTemporaryFileName(name) ? ", a temporary file left by a run that ended while writing."
                                            : ", a finite-element scratch file left by a run that was killed."));
        break;
    case ProjectLock::Outcome::kNotWritable:
        Info("note: " + error + "; the run goes on without the lock, and nothing can be saved in the folder.");
        break;
    case ProjectLock::Outcome::kBusy:
        Error(error);
        return kExitBusy;
    case ProjectLock::Outcome::kFailed:
        Error(error);
        return kExitModel;
    }
    const std::string module = ModuleToLoad(options);
    ModulePreload preload(module);
    const std::wstring winFolder = win::FromFsPath(folder);
    const int loaded = goxProjectInfo::LoadProjectInfo(winFolder.c_str());
    // The module's static objects are all made before anything else of the
    // run goes on.
    preload.Wait();
    if (loaded != 0) {
        Error(GoxData::LastError());
        return kExitModel;
    }
    if (!ruvspara::OpenWritten(folder / kParameterFileName, ModelParameters(*GoxData::CurrentModel()), &error)) {
        Error(error);
        return kExitModel;
    }
    OpenProjectScope projectScope;
    if (!ruvcad::OpenProject(folder, &error)) {
        // A folder in its place takes no state file: the calculations cannot
        // store theirs until it is gone.
        std::error_code kind;
        const bool folderInTheWay =
            std::filesystem::is_directory(std::filesystem::symlink_status(folder / ruvcad::kStateFileName, kind));
        Error(error + (folderInTheWay ? "; a calculation cannot store its state until the folder is removed"
                                      : "; a completed calculation writes it anew"));
    }
    ShowModelSummary();
    ReportParameterOverrides();
    CheckSeismicParameters();
    // The host's parameter dialog: here the parameters are edited in the files.
    ruvspara::SetDialogHook([file = folder / kParameterFileName](int) {
        CommandFunc::RefPrint(Wide("Design parameters: edit " + file.string() +
                                   " (or the parameters of the building model) and run the command again.").c_str(),
                              1);
    });

    if (ModuleMissing(module)) {
        if (steps.empty()) {
            Info("The building model is valid. The plug-in module " + module + " is not built, so no command can run.");
            return kExitOk;
        }
        Error("cannot run commands: the plug-in module " + module + " is not built");
        return kExitPlugin;
    }
    // The platform's message box and the module's dialogs are answered here.
    winSetMessageBoxHandler([](std::wstring_view text, std::wstring_view, UINT type) {
        return CommandFunc::ScriptMessageBox(std::wstring(text).c_str(), type);
    });
    AfxSetModalHook([&inputs](CDialog& dialog, UINT templateId, int round) {
        return AnswerDialog(dialog, templateId, round, inputs);
    });
    // A modeless dialog a command opens visible while it runs (the material
    // grades of "SetMat") is worked at once, before the command's picks.
    // The dialog of a bar, and a window the command shows only after making
    // it (the column bar list), are worked after the command, as the user
    // works such a window.
    AfxSetModelessHook([&inputs](CDialog& dialog, UINT) {
        if (!dynamic_cast<QControlBar*>(dialog.GetParent()) && dialog.IsWindowVisible())
            WorkModelessDialog(dialog, inputs);
    });
    AfxSetFileDialogHook([&console](const CFileDialog& dialog, CString& path) {
        std::wstring file;
        if (console.BrowseFile(dialog.IsOpenDialog() != FALSE, dialog.GetFilter().GetString(), file) != 0)
            return IDCANCEL;
        path = file.c_str();
        return IDOK;
    });
    ruvspre::RegisterHostCommands();
    PluginHost plugin;
    const bool started = plugin.Load(module, error);
    preload.Release();
    if (!started) {
        Error(error);
        return kExitPlugin;
    }
    WindowDisplay windows;
    if (!plugin.EnterTab(error)) {
        Error(error);
        return kExitPlugin;
    }
    windows.Update();
    int result = kExitOk;
    // A model edited since it was last pre-processed (module data state below
    // 1000; an edit of the saved design parameters counts the same) is
    // pre-processed now, as leaving the modelling module properly does. The
    // module has seen the edit on entering the tab (and dropped results of
    // the old model); without this its calculations would refuse.
    int state = 0;
    ruvGetModuleDataState(&state);
    if (!steps.empty() && state < kRuvStateResultsValid) {
        Info("The host pre-processes the model (ruvSPre_GenData) before the commands: " + WhyNotPreProcessed() + ".");
        if (CommandFunc::RunCommand(L"ruvSPre_GenData") != 0) {
            Error("the model could not be pre-processed, so no command can run");
            steps.clear();
            result = kExitModel;
        }
    }
    cmdmng::SetScriptRunning(!options.script.empty());
    for (const auto& step : steps) {
        std::string why;
        const bool ok = RunStep(step, folder, inputs, why);
        windows.Update();
        // A calculation whose state could not be stored says so in the
        // command window; the reason names the file.
        if (const std::string stored = ruvcad::TakeStoreError(); !stored.empty())
            Error(stored);
        if (!ok) {
            Error(why);
            result = kExitCommand;
            break;
        }
    }
    cmdmng::SetScriptRunning(false);
    const bool saved = plugin.LeaveTab();
    windows.Update();
    if (options.endsWithRun)
        plugin.UnloadAtProcessEnd();
    else
        plugin.Unload();
    if (!saved) {
        Error("the module could not save its changes when the tab was left (its reason is in the command window)");
        if (result == kExitOk)
            result = kExitSave;
    }
    return result;
}

}  // namespace ruvhost
