// The masonry module's plug-in entry object: the host drives the module
// through its virtual operations (forwarded by the export ruvEntryPoint), and
// the exports that the host looks up by name.
#pragma once
#include <afxwin.h>
#include <goxCmdMng/PluginBase.h>

class qtPluginEntry : public PluginBase {
public:
    static constexpr ruvULong kVersion = 20110101;
    static constexpr ruvULong kInterfaceVersion = 20110616;

    qtPluginEntry() = default;
    ~qtPluginEntry() override;

    ruvULong EntryPoint(ruvULong code, void* data) override;
    ruvULong OnLoad(std::uint64_t host1, std::uint64_t host2) override;
    ruvULong OnUnload() override;
    // Registers the label save of the masonry tab, then the base's start.
    ruvULong OnInit() override;
    ruvULong OnTerm() override;
    const wchar_t* GetTitle() override;
    const wchar_t* GetGroupName() override;
    PluginBase* GetEntryObject() override;
    ruvULong GetVersion() override;
    // The 62 commands of the group and the interface command "qtt".
    int RegisterCommands() override;
    int UnregisterCommands() override;
    int CanSwitchRibbonTab(const wchar_t* oldTab, const wchar_t* newTab) override;
    int OnRibbonTabLeaving(const wchar_t* oldTab, const wchar_t* newTab) override;
    int OnRibbonTabEntered(const wchar_t* oldTab, const wchar_t* newTab) override;
    int OnFloorComboChanged(int index) override;
    int OnExitModule(const wchar_t* tab) override;

    // Opens the host's project on entering the masonry tab: the storey list,
    // the stored results (or a cleared model), the parameters.
    void OpenProjectOnEnter();
};

// The module's one entry object.
qtPluginEntry& PluginEntry();

// The module's application object: its start-up is the platform's.
class TolvekApp : public CWinApp {
public:
    TolvekApp();
    BOOL InitInstance() override;
};

// Makes the module's own library the source of dialog resources for the
// guard's lifetime, and puts the previous source back afterwards.
class MasonryLocalResource {
public:
    MasonryLocalResource();
    ~MasonryLocalResource();
    MasonryLocalResource(const MasonryLocalResource&) = delete;
    MasonryLocalResource& operator=(const MasonryLocalResource&) = delete;

private:
    HINSTANCE m_hOldResource;
};

// The platform instance handle of the module's own library.
HINSTANCE TolvekInstanceHandle();

RUV_PLUGIN_EXPORT ruvULong ruvPluginRegistry(ruvULong* version, ruvULong* second, const wchar_t** group);
RUV_PLUGIN_EXPORT ruvULong ruvEntryPoint(ruvULong code, void* data);
RUV_PLUGIN_EXPORT ruvULong ruvVMCL();
