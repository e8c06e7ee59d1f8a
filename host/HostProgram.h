// The stand-in host program: opens a project folder, loads its building model
// and design parameters, loads the plug-in module and runs its commands.
//
// A command succeeds when CommandFunc::RunCommand returns 0 (it ran and threw
// nothing) and the command did not mark itself failed with
// QSetCommandResult (ruvsmw.h) while it ran. The first command that fails
// ends the run: the tab is left and the exit status is kExitCommand.
#pragma once
#include "ScriptInput.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ruvhost {

// Exit codes of the program.
enum ExitCode {
    kExitOk = 0,
    kExitUsage = 1,
    kExitModel = 2,     // the building model or the parameter file could not be loaded
    kExitPlugin = 3,    // the plug-in module could not be loaded or started
    kExitCommand = 4,   // a command is unknown or failed
    kExitBusy = 5,      // another ruvhost holds the project folder's lock
    kExitSave = 6,      // the module's changes could not be saved when the tab was left
};

// The ribbon tabs the host switches between: it starts on its modelling
// tab, enters the masonry tab to run the commands and goes back.
inline constexpr const wchar_t* kMasonryTab = L"IDQT_MASONRY";
inline constexpr const wchar_t* kModelTab = L"ID_MODEL";

// The host's own commands. They run between the module's commands and end
// nothing of them (no command-end notice goes to the module).
//   Floor N           the user picks storey N (from 1) in the storey list
//   SaveDrawing FILE  writes the drawing as it stands (.svg, .pdf or .dxf; a
//                     relative FILE is relative to the project folder)
inline constexpr const wchar_t* kFloorCommand = L"Floor";
inline constexpr const wchar_t* kSaveDrawingCommand = L"SaveDrawing";

// One command to run, with the script parameters it is given
// (GetScriptParam hands them to the command in order), or a host command
// with its one argument; and the script's input lines for its interactions.
struct Step {
    std::wstring command;
    std::vector<std::wstring> params;
    std::vector<ScriptInput> inputs;
};

// The host command of that name (any ASCII case), in its own spelling; null
// for any other name.
const wchar_t* HostCommand(std::wstring_view name);
// A host command step with its argument checked (Floor: a whole number;
// SaveDrawing: a file ending .svg, .pdf or .dxf); false with the reason.
bool MakeHostStep(const wchar_t* command, std::wstring_view argument, Step& step, std::string& error);

// The largest script read: 1 MiB, some 30 000 lines of commands and inputs,
// far more than a run of the module takes. A larger file is no script (a
// log, a model file given by mistake) and is not read.
inline constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t{1} << 20;

struct Options {
    std::filesystem::path project;
    std::vector<Step> steps;        // from the command line, then the script
    std::filesystem::path script;   // commands from a file, one per line
    std::filesystem::path plugin;   // the plug-in module; empty: libtolvek.so found as DefaultPluginPath says
    bool help = false;
    // The process ends as soon as Run returns (the program's own run, not a
    // test's): the module's objects are left to the operating system.
    bool endsWithRun = false;
};

// Parses the command line; false with a message for a usage error. Every
// argument after the project folder is a command (without parameters), or
// a host command with its argument after '=' ("Floor=2",
// "SaveDrawing=ZH2.pdf").
bool ParseArguments(int argc, char** argv, Options& options, std::string& error);

// Reads a script: one command per line, "COMMAND [KEY=VALUE ...]"; the words
// after the command (separated by blanks) are its script parameters, passed
// as written. A host command takes its argument: "Floor N" one number,
// "SaveDrawing FILE" the rest of the line. A line starting with '>' is an
// input for the interactions of the last command above it (ScriptInput.h).
// Blank lines and lines starting with '#' are skipped. false with a message
// naming the line for a malformed line. The script is read as the model and
// parameter files are (win::ReadRegularFile): a regular file of at most
// kMaxScriptBytes; a folder, a device, a FIFO or a larger file is refused
// unread, as is a file that cannot be opened, the message naming the cause.
// A pipe the shell hands over (`--script <(...)`, /dev/fd/N) is read to its
// end within the same bound: its writer runs, unlike a FIFO's.
bool ReadScript(const std::filesystem::path& file, std::vector<Step>& steps, std::string& error);

// The plug-in module the program loads when none is named: libtolvek.so in
// the program's folder, else in ../lib beside it; empty when neither exists
// (then the module is looked up by name on the library path).
std::filesystem::path DefaultPluginPath();

// Runs the program; returns its exit code.
int Run(const Options& options);

// The usage text, with the commands of the plug-in when it can be loaded.
std::string Usage(const std::filesystem::path& plugin);

// The plug-in module, loaded with dlopen and driven through its exports as
// the host application does. The project must be open before EnterTab.
class PluginHost {
public:
    PluginHost() = default;
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;
    ~PluginHost();  // Unload

    // Loads the module (a path, or a bare file name searched on the library
    // path), starts the application objects, asks the registry, sends Load
    // and Init, registers the commands and forwards the user's storey-list
    // changes to the module. false with a message on a failure (the module
    // is unloaded again).
    bool Load(const std::string& module, std::string& error);
    // Switches from the modelling tab to the masonry tab: may-switch, leaving
    // (old modelling tab, new masonry tab), entered (same ids). false when
    // the module refuses the switch.
    bool EnterTab(std::string& error);
    // Switches back (old masonry tab, new modelling tab); nothing when not in
    // it. false when the module could not save its changes on leaving (it
    // answers the leaving notice with nonzero and says why).
    bool LeaveTab();
    // Leaves the tab, then module exit (the masonry tab's id), command
    // removal, Term and Unload; stops the application objects and unloads.
    void Unload();
    // The same for a process that ends straight after: the module exits,
    // removes its commands and gets Term and Unload, but its application
    // objects are not stopped and the module stays mapped. What stopping
    // them would do is free the module's model, which the operating system
    // takes back at once with the process (the module keeps no file open
    // between commands; its results were saved on leaving the tab).
    void UnloadAtProcessEnd();

    bool IsLoaded() const { return m_handle != nullptr; }
    bool InTab() const { return m_inTab; }
    const std::wstring& Group() const { return m_group; }
    unsigned long long Version() const { return m_version; }
    // ruvVMCL's value, 0 when the module does not export it.
    unsigned long long InterfaceVersion() const { return m_interface; }

private:
    unsigned long long Call(unsigned long long code, void* data);
    bool SwitchTab(const wchar_t* from, const wchar_t* to);
    // Leaves the tab and sends the module's exit, command removal, Term and
    // Unload.
    void StopModule();

    void* m_handle = nullptr;
    void* m_registry = nullptr;
    void* m_entry = nullptr;
    std::wstring m_group;
    unsigned long long m_version = 0;
    unsigned long long m_interface = 0;
    bool m_appsStarted = false;
    bool m_started = false;
    bool m_inTab = false;
};

}  // namespace ruvhost
