// The plug-in base: the entry-point dispatch and the default operations.

#include <goxCmdMng/PluginBase.h>

#include <cstdint>

namespace {

// An int result travels sign-extended.
ruvULong FromInt(int v) { return static_cast<ruvULong>(static_cast<std::int64_t>(v)); }

}  // namespace

PluginBase::~PluginBase() = default;

// The code decides what `data` really points to, and each case casts it without a check, so a
// caller that pairs a code with the wrong structure gets undefined behaviour. Handlers that return
// int pass through FromInt: a -1 is widened with its sign, so the caller reads -1 again after
// narrowing the result to int.
ruvULong PluginBase::EntryPoint(ruvULong code, void* data)
{
    switch (code) {
    case kRuvEntryLoad: {
        // Null is accepted here, unlike in the other cases that read a structure: OnLoad then runs
        // with both host values 0.
        const auto* args = static_cast<const ruvLoadArgs*>(data);
        return args ? OnLoad(args->host1, args->host2) : OnLoad(0, 0);
    }
    case kRuvEntryInit:
        return OnInit();
    case kRuvEntryRegisterCommands:
        return FromInt(RegisterCommands());
    case kRuvEntryUnregisterCommands:
        return FromInt(UnregisterCommands());
    case kRuvEntryCanSwitchTab:
    case kRuvEntryTabLeaving:
    case kRuvEntryTabEntered:
    case kRuvEntryTabNotify: {
        // The four tab codes share one argument structure, so a single null check covers them
        // before the code is tested again. The last return is reached only for kRuvEntryTabNotify.
        const auto* args = static_cast<const ruvTabArgs*>(data);
        if (!args)
            return kRuvErrNullArgument;
        if (code == kRuvEntryCanSwitchTab)
            return FromInt(CanSwitchRibbonTab(args->oldTab, args->newTab));
        if (code == kRuvEntryTabLeaving)
            return FromInt(OnRibbonTabLeaving(args->oldTab, args->newTab));
        if (code == kRuvEntryTabEntered)
            return FromInt(OnRibbonTabEntered(args->oldTab, args->newTab));
        return FromInt(OnRibbonTabNotify(args->oldTab, args->newTab));
    }
    case kRuvEntryQuery:
        return FromInt(OnQueryState());
    case kRuvEntryFloorComboChanged: {
        const auto* index = static_cast<const int*>(data);
        if (!index)
            return kRuvErrNullArgument;
        return FromInt(OnFloorComboChanged(*index));
    }
    // Here `data` is the string itself and is not checked, so an override of OnExitModule has to
    // cope with null.
    case kRuvEntryExitModule:
        return FromInt(OnExitModule(static_cast<const wchar_t*>(data)));
    case kRuvEntryPluginEvent: {
        const auto* args = static_cast<const ruvPluginEventArgs*>(data);
        if (!args)
            return kRuvErrNullArgument;
        return OnRespondPluginEvent(args->name, args->code, args->data);
    }
    case kRuvEntryCreatePackage: {
        const auto* args = static_cast<const ruvCreatePackageArgs*>(data);
        if (!args)
            return kRuvErrNullArgument;
        return OnCreatePackage(args->path, args->data);
    }
    case kRuvEntryTerm:
        return OnTerm();
    case kRuvEntryUnload:
        return OnUnload();
    case kRuvEntryGetTitle:
    case kRuvEntryGetGroupName: {
        // Only the pointer is handed out, not a copy of the text, so an override must return a
        // string that outlives the call.
        auto* out = static_cast<const wchar_t**>(data);
        if (!out)
            return kRuvErrNullArgument;
        *out = code == kRuvEntryGetTitle ? GetTitle() : GetGroupName();
        return 0;
    }
    case kRuvEntryGetVersion:
        return GetVersion();
    case kRuvEntryGetEntryObject: {
        // The caller must pass the address of a PluginBase pointer, not of a derived-class
        // pointer, because the base pointer is stored through it unadjusted.
        auto* out = static_cast<PluginBase**>(data);
        if (!out)
            return kRuvErrNullArgument;
        *out = GetEntryObject();
        return 0;
    }
    default:
        return kRuvErrUnknownCode;
    }
}

ruvULong PluginBase::OnLoad(std::uint64_t host1, std::uint64_t host2)
{
    m_loaded = true;
    m_host1 = host1;
    m_host2 = host2;
    return 0;
}

// The host values stay stored after unloading; only a later OnLoad replaces them.
ruvULong PluginBase::OnUnload()
{
    m_loaded = false;
    return 0;
}

// The loaded flag is not consulted, so calling load before init is left to the caller.
ruvULong PluginBase::OnInit()
{
    m_initialised = true;
    return 0;
}

ruvULong PluginBase::OnTerm()
{
    m_initialised = false;
    return 0;
}

// A literal has static storage, so the pointer EntryPoint hands out stays valid and is not null.
const wchar_t* PluginBase::GetTitle() { return L""; }
const wchar_t* PluginBase::GetGroupName() { return L""; }
PluginBase* PluginBase::GetEntryObject() { return this; }
ruvULong PluginBase::GetVersion() { return 0; }
int PluginBase::RegisterCommands() { return 0; }
int PluginBase::UnregisterCommands() { return 0; }
int PluginBase::CanSwitchRibbonTab(const wchar_t*, const wchar_t*) { return 0; }
int PluginBase::OnRibbonTabLeaving(const wchar_t*, const wchar_t*) { return 0; }
int PluginBase::OnRibbonTabEntered(const wchar_t*, const wchar_t*) { return 0; }
int PluginBase::OnQueryState() { return 0; }
int PluginBase::OnFloorComboChanged(int) { return 0; }
int PluginBase::OnExitModule(const wchar_t*) { return 0; }
ruvULong PluginBase::OnRespondPluginEvent(const wchar_t*, ruvULong, void*) { return 0; }
int PluginBase::OnRibbonTabNotify(const wchar_t*, const wchar_t*) { return 0; }
ruvULong PluginBase::OnCreatePackage(const wchar_t*, void*) { return 0; }
