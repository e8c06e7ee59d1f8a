#pragma once
// What the host program and the tests need of the main-window stand-in
// beyond the host's own interface: the state of the ribbon elements, the
// tool window, the interface commands, the life cleaners, the script
// parameters, the command results and the bars. System code never includes
// this header.

#include <ruvsmw.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruvsmw {

// ---------------------------------------------------------------- ribbon elements
// The state the user sees (after QUpdateUiElement). An element that was never
// set is shown and enabled.
bool IsElementShown(const std::wstring& id);
bool IsElementEnabled(const std::wstring& id);
// Set but not yet applied by QUpdateUiElement.
bool HasPendingElementChanges();
int UiUpdateCount();
// Every element that was set and applied, with its state, by id in the
// order first set.
struct ElementState {
    std::wstring id;
    bool shown = true;
    bool enabled = true;
};
std::vector<ElementState> Elements();

struct RibbonLabelSave {
    std::wstring tab;
    std::wstring text;
    std::wstring command;
};
std::vector<RibbonLabelSave> RibbonLabelSaves();

// The tool window's toolbars as shown (after QUpdateToolWnd), in order.
std::vector<std::wstring> ToolWindowBars();
int ToolWindowUpdates();

// ---------------------------------------------------------------- commands
struct UICommand {
    std::wstring name;
    int flags = 0;
};
std::vector<UICommand> UICommands();
// Runs an interface command as the user would; nullopt for an unknown name.
std::optional<std::int64_t> RunUICommand(const std::wstring& name, void* data = nullptr);

// Life cleaners registered and not yet run. A cleaner runs when the next
// command of the user starts after its command ended (the host's own
// commands do not count), or through RunLifeCleaners.
int PendingLifeCleaners();
// Runs every pending cleaner now: the host calls it when the tab is left and
// before the module exits.
void RunLifeCleaners();

// The failure an outermost command reported (QSetCommandResult) when it
// ended, 0 when none did since the last call; the result is taken (a second
// call returns 0). The host calls this before and after every command it
// runs.
int TakeCommandResult();
// While on, the host works the windows that the last command left open (a
// bar, the module's own modeless windows) with that command's script
// inputs: a failure reported then (QSetCommandResult outside any command)
// counts for that command, and TakeCommandResult returns it afterwards.
void SetWorkingCommandWindows(bool on);

// ---------------------------------------------------------------- script parameters
// The parameters the host script passes to the next command it runs (replaces
// any left over). The host clears them (empty list) after the command.
void SetScriptParams(std::vector<std::wstring> params);
std::vector<std::wstring> PendingScriptParams();

// ---------------------------------------------------------------- bars
// The bars that have a window now, in creation order.
std::vector<QControlBar*> ControlBars();

// The active view's client area on the screen (the main window fills the
// screen from (0, 0); the view sits at (200, 150) in it, 1400 x 800).
CRect ActiveViewScreenRect();

// ---------------------------------------------------------------- window classes
// Whether a window class was registered through mwGetRegisterCustomClass,
// and its class style. OfferClassRegistrar(false) makes the host offer no
// registrar (mwGetRegisterCustomClass answers null). ResetAll clears both.
bool IsWindowClassRegistered(const std::wstring& name, UINT* classStyle = nullptr);
void OfferClassRegistrar(bool offer);
void ResetWindowClasses();

// ---------------------------------------------------------------- reset
// Everything back to the start (the main window and view stay). For tests;
// call it after cmdmng::ResetAll.
void ResetAll();

}  // namespace ruvsmw
