// The plug-in base: the entry-point dispatch reaches the right operation with
// the right arguments, and the overrides that call the base keep its state.

#include "Fixture.h"

#include <string>
#include <vector>

namespace {

std::wstring Str(const wchar_t* s) { return s ? s : L"(null)"; }

class RecordingPlugin : public PluginBase {
public:
    std::vector<std::wstring> log;

    ruvULong EntryPoint(ruvULong code, void* data) override { return PluginBase::EntryPoint(code, data); }
    ruvULong OnLoad(std::uint64_t a, std::uint64_t b) override
    {
        log.push_back(L"OnLoad " + std::to_wstring(a) + L" " + std::to_wstring(b));
        return PluginBase::OnLoad(a, b);
    }
    ruvULong OnUnload() override { log.push_back(L"OnUnload"); return PluginBase::OnUnload(); }
    ruvULong OnInit() override { log.push_back(L"OnInit"); return PluginBase::OnInit(); }
    ruvULong OnTerm() override { log.push_back(L"OnTerm"); return PluginBase::OnTerm(); }
    const wchar_t* GetTitle() override { return L"砌体模块"; }
    const wchar_t* GetGroupName() override { return L"Masonry"; }
    ruvULong GetVersion() override { return 20110101; }
    int RegisterCommands() override
    {
        log.push_back(L"RegisterCommands");
        return CommandFunc::AddCommand(GetGroupName(), L"CalcAll", [] {}, 0x1800000, L"", nullptr, -1, nullptr);
    }
    int UnregisterCommands() override
    {
        log.push_back(L"UnregisterCommands");
        return CommandFunc::RemoveCmdGroup(GetGroupName());
    }
    int CanSwitchRibbonTab(const wchar_t* o, const wchar_t* n) override { return Tab(L"CanSwitch", o, n, 0); }
    int OnRibbonTabLeaving(const wchar_t* o, const wchar_t* n) override { return Tab(L"Leaving", o, n, 0); }
    int OnRibbonTabEntered(const wchar_t* o, const wchar_t* n) override { return Tab(L"Entered", o, n, 0); }
    int OnQueryState() override { log.push_back(L"Query"); return 3; }
    int OnFloorComboChanged(int index) override
    {
        log.push_back(L"Floor " + std::to_wstring(index));
        return -5;
    }
    int OnExitModule(const wchar_t* tab) override { log.push_back(L"Exit " + Str(tab)); return 0; }
    ruvULong OnRespondPluginEvent(const wchar_t* name, ruvULong code, void* data) override
    {
        log.push_back(L"Event " + Str(name) + L" " + std::to_wstring(code) + (data ? L" data" : L" null"));
        return 11;
    }
    int OnRibbonTabNotify(const wchar_t* o, const wchar_t* n) override { return Tab(L"Notify", o, n, 0); }
    ruvULong OnCreatePackage(const wchar_t* path, void*) override
    {
        log.push_back(L"Package " + Str(path));
        return 12;
    }

private:
    int Tab(const wchar_t* what, const wchar_t* o, const wchar_t* n, int r)
    {
        log.push_back(std::wstring(what) + L" " + Str(o) + L" " + Str(n));
        return r;
    }
};

// Stand-ins for a module's exports, to check the shapes the host looks up.
RecordingPlugin* g_entry = nullptr;
ruvULong TestEntryPoint(ruvULong code, void* data) { return g_entry->EntryPoint(code, data); }
ruvULong TestVMCL() { return 20110616; }
[[maybe_unused]] const ruvEntryPointProc kEntryShape = &TestEntryPoint;
[[maybe_unused]] const ruvVMCLProc kVMCLShape = &TestVMCL;

}  // namespace

using PluginTest = CmdMngTest;

TEST_F(PluginTest, EntryPointCallsTheOperationTheCodeNames)
{
    RecordingPlugin plugin;
    g_entry = &plugin;
    ruvLoadArgs load{7, 9};
    ruvTabArgs tabs{L"IDQT_MASONRY", nullptr};
    int floor = 2;
    int eventData = 0;
    ruvPluginEventArgs event{L"evt", 4, &eventData};
    ruvCreatePackageArgs package{L"D:\\p", nullptr};

    struct Case {
        ruvULong code;
        void* data;
        const wchar_t* logged;  // null: nothing logged
        ruvULong result;
    };
    const Case cases[] = {
        {kRuvEntryLoad, &load, L"OnLoad 7 9", 0},
        {kRuvEntryLoad, nullptr, L"OnLoad 0 0", 0},
        {kRuvEntryInit, nullptr, L"OnInit", 0},
        {kRuvEntryRegisterCommands, nullptr, L"RegisterCommands", 0},
        {kRuvEntryCanSwitchTab, &tabs, L"CanSwitch IDQT_MASONRY (null)", 0},
        {kRuvEntryTabLeaving, &tabs, L"Leaving IDQT_MASONRY (null)", 0},
        {kRuvEntryTabEntered, &tabs, L"Entered IDQT_MASONRY (null)", 0},
        {kRuvEntryTabNotify, &tabs, L"Notify IDQT_MASONRY (null)", 0},
        {kRuvEntryQuery, nullptr, L"Query", 3},
        {kRuvEntryFloorComboChanged, &floor, L"Floor 2", static_cast<ruvULong>(-5)},
        {kRuvEntryExitModule, const_cast<wchar_t*>(L"IDQT_MASONRY"), L"Exit IDQT_MASONRY", 0},
        {kRuvEntryExitModule, nullptr, L"Exit (null)", 0},
        {kRuvEntryPluginEvent, &event, L"Event evt 4 data", 11},
        {kRuvEntryCreatePackage, &package, L"Package D:\\p", 12},
        {kRuvEntryGetVersion, nullptr, nullptr, 20110101},
        {kRuvEntryUnregisterCommands, nullptr, L"UnregisterCommands", 0},
        {kRuvEntryTerm, nullptr, L"OnTerm", 0},
        {kRuvEntryUnload, nullptr, L"OnUnload", 0},
        // Required data missing, and an unknown code: refused, nothing called.
        {kRuvEntryTabEntered, nullptr, nullptr, kRuvErrNullArgument},
        {kRuvEntryFloorComboChanged, nullptr, nullptr, kRuvErrNullArgument},
        {kRuvEntryPluginEvent, nullptr, nullptr, kRuvErrNullArgument},
        {kRuvEntryGetTitle, nullptr, nullptr, kRuvErrNullArgument},
        {0, nullptr, nullptr, kRuvErrUnknownCode},
        {999, &floor, nullptr, kRuvErrUnknownCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        plugin.log.clear();
        EXPECT_EQ(kEntryShape(c.code, c.data), c.result);
        if (c.logged)
            EXPECT_EQ(plugin.log, std::vector<std::wstring>{c.logged});
        else
            EXPECT_TRUE(plugin.log.empty());
    }
    EXPECT_EQ(static_cast<int>(plugin.EntryPoint(kRuvEntryFloorComboChanged, &floor)), -5);
    EXPECT_EQ(kVMCLShape(), 20110616u);
}

TEST_F(PluginTest, OutputsAndLifecycleThroughTheBase)
{
    RecordingPlugin plugin;
    const wchar_t* text = nullptr;
    EXPECT_EQ(plugin.EntryPoint(kRuvEntryGetTitle, &text), 0u);
    EXPECT_STREQ(text, L"砌体模块");
    EXPECT_EQ(plugin.EntryPoint(kRuvEntryGetGroupName, &text), 0u);
    EXPECT_STREQ(text, L"Masonry");
    PluginBase* entry = nullptr;
    EXPECT_EQ(plugin.EntryPoint(kRuvEntryGetEntryObject, &entry), 0u);
    EXPECT_EQ(entry, &plugin);

    ruvLoadArgs load{1, 2};
    plugin.EntryPoint(kRuvEntryLoad, &load);
    plugin.EntryPoint(kRuvEntryInit, nullptr);
    EXPECT_TRUE(plugin.IsLoaded());
    EXPECT_TRUE(plugin.IsInitialised());
    EXPECT_EQ(plugin.HostValue2(), 2u);

    plugin.EntryPoint(kRuvEntryRegisterCommands, nullptr);
    EXPECT_TRUE(cmdmng::HasCommand(L"CalcAll"));
    EXPECT_EQ(plugin.EntryPoint(kRuvEntryRegisterCommands, nullptr), static_cast<ruvULong>(-1));  // taken
    plugin.EntryPoint(kRuvEntryUnregisterCommands, nullptr);
    EXPECT_FALSE(cmdmng::HasCommand(L"CalcAll"));

    plugin.EntryPoint(kRuvEntryTerm, nullptr);
    plugin.EntryPoint(kRuvEntryUnload, nullptr);
    EXPECT_FALSE(plugin.IsInitialised());
    EXPECT_FALSE(plugin.IsLoaded());

    // The base's own answers.
    class Bare : public PluginBase {} bare;
    EXPECT_EQ(bare.EntryPoint(kRuvEntryGetVersion, nullptr), 0u);
    EXPECT_EQ(bare.EntryPoint(kRuvEntryRegisterCommands, nullptr), 0u);
    EXPECT_STREQ(bare.GetTitle(), L"");
}
