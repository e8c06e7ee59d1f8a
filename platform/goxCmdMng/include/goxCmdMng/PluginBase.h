#pragma once
// The base of a plug-in's entry object, the codes and data with which the
// host drives it through the exported entry point, and the exports the host
// looks up by name.
//
// The host calls the plug-in's exported ruvEntryPoint(code, data), which
// forwards to its entry object's EntryPoint; the base EntryPoint calls the
// virtual operation that the code names. The virtual operations keep this
// order.

#include <goxCmdMng/qoiTypes.h>

#include <cstdint>

class PluginBase;

// Codes of ruvEntryPoint / PluginBase::EntryPoint and what `data` points at.
// An int result comes back sign-extended: (int) of the result recovers it.
enum ruvEntryCode : ruvULong {
    kRuvEntryLoad = 1,                // ruvLoadArgs* (null: both values 0)
    kRuvEntryInit = 2,                // -
    kRuvEntryRegisterCommands = 3,    // -
    kRuvEntryUnregisterCommands = 4,  // -
    kRuvEntryCanSwitchTab = 5,        // ruvTabArgs*
    kRuvEntryTabLeaving = 6,          // ruvTabArgs*
    kRuvEntryTabEntered = 7,          // ruvTabArgs*
    kRuvEntryTabNotify = 8,           // ruvTabArgs*
    kRuvEntryQuery = 9,               // -
    kRuvEntryFloorComboChanged = 10,  // const int* (the new index)
    kRuvEntryExitModule = 11,         // const wchar_t* (the tab id, may be null)
    kRuvEntryPluginEvent = 12,        // ruvPluginEventArgs*
    kRuvEntryCreatePackage = 13,      // ruvCreatePackageArgs*
    kRuvEntryTerm = 14,               // -
    kRuvEntryUnload = 15,             // -
    kRuvEntryGetTitle = 16,           // const wchar_t** (receives the title)
    kRuvEntryGetGroupName = 17,       // const wchar_t** (receives the group name)
    kRuvEntryGetVersion = 18,         // -; the result is the version
    kRuvEntryGetEntryObject = 19,     // PluginBase** (receives the entry object)
};

// Errors of the entry point and of the plug-in registry export.
inline constexpr ruvULong kRuvErrNullArgument = 0x20000007;  // a required pointer is null
inline constexpr ruvULong kRuvErrUnknownCode = 0x20000001;   // no such entry code

struct ruvLoadArgs {
    std::uint64_t host1 = 0;
    std::uint64_t host2 = 0;
};

// Ribbon tab ids are wide strings, either may be null.
struct ruvTabArgs {
    const wchar_t* oldTab = nullptr;
    const wchar_t* newTab = nullptr;
};

struct ruvPluginEventArgs {
    const wchar_t* name = nullptr;
    ruvULong code = 0;
    void* data = nullptr;
};

struct ruvCreatePackageArgs {
    const wchar_t* path = nullptr;
    void* data = nullptr;
};

class PluginBase {
public:
    PluginBase() = default;
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    virtual ~PluginBase();
    // Calls the operation that code names (see ruvEntryCode).
    virtual ruvULong EntryPoint(ruvULong code, void* data);
    // The base operations record the lifecycle state and return 0.
    virtual ruvULong OnLoad(std::uint64_t host1, std::uint64_t host2);
    virtual ruvULong OnUnload();
    virtual ruvULong OnInit();
    virtual ruvULong OnTerm();
    virtual const wchar_t* GetTitle();
    virtual const wchar_t* GetGroupName();
    virtual PluginBase* GetEntryObject();
    virtual ruvULong GetVersion();
    virtual int RegisterCommands();
    virtual int UnregisterCommands();
    // Tab notifications; 0 = allow / handled.
    virtual int CanSwitchRibbonTab(const wchar_t* oldTab, const wchar_t* newTab);
    virtual int OnRibbonTabLeaving(const wchar_t* oldTab, const wchar_t* newTab);
    virtual int OnRibbonTabEntered(const wchar_t* oldTab, const wchar_t* newTab);
    // A state query of the host without arguments; the base answers 0.
    virtual int OnQueryState();
    virtual int OnFloorComboChanged(int index);
    virtual int OnExitModule(const wchar_t* tab);
    virtual ruvULong OnRespondPluginEvent(const wchar_t* name, ruvULong code, void* data);
    // A further tab notification (old, new); the base answers 0.
    virtual int OnRibbonTabNotify(const wchar_t* oldTab, const wchar_t* newTab);
    virtual ruvULong OnCreatePackage(const wchar_t* path, void* data);

    // Lifecycle state recorded by the base operations.
    bool IsLoaded() const { return m_loaded; }
    bool IsInitialised() const { return m_initialised; }
    std::uint64_t HostValue1() const { return m_host1; }
    std::uint64_t HostValue2() const { return m_host2; }

private:
    bool m_loaded = false;
    bool m_initialised = false;
    std::uint64_t m_host1 = 0;
    std::uint64_t m_host2 = 0;
};

// The exports a plug-in module offers (C linkage); the host looks them up by
// these names.
//   ruvPluginRegistry: writes the module's version, a second value and its
//     command-group name; kRuvErrNullArgument when a pointer is null.
//   ruvEntryPoint: forwards to the entry object's EntryPoint.
//   ruvVMCL: the module's interface version.
extern "C" {
using ruvPluginRegistryProc = ruvULong (*)(ruvULong* version, ruvULong* second, const wchar_t** group);
using ruvEntryPointProc = ruvULong (*)(ruvULong code, void* data);
using ruvVMCLProc = ruvULong (*)();
}
inline constexpr const char* kRuvPluginRegistryName = "ruvPluginRegistry";
inline constexpr const char* kRuvEntryPointName = "ruvEntryPoint";
inline constexpr const char* kRuvVMCLName = "ruvVMCL";

// Marks a plug-in export: C linkage, visible from the module.
#define RUV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
