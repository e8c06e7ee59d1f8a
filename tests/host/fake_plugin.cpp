// A small plug-in module for the host program's tests: registers a few
// commands and reports its lifecycle on the command window.
#include <afx.h>
#include <goxCmdMng.h>

namespace {

class FakeEntry : public PluginBase {
public:
    ruvULong OnInit() override {
        CommandFunc::RefPrint(L"fake: init", 1);
        return PluginBase::OnInit();
    }
    int RegisterCommands() override {
        CommandFunc::AddCommand(L"Masonry", L"Hello", [] { CommandFunc::RefPrint(L"你好 from the plug-in", 1); },
                                0x1800000, L"", nullptr, -1, nullptr);
        CommandFunc::AddCommand(L"Masonry", L"Ask", [] {
            const int answer = CommandFunc::ScriptMessageBox(L"继续吗？", 4, -1);
            CommandFunc::RefPrint(answer == 6 ? L"answer: yes" : L"answer: no", 1);
        }, 0x1800000, L"", nullptr, -1, nullptr);
        CommandFunc::AddCommand(L"Masonry", L"Boom", [] { throw std::runtime_error("boom"); }, 0x1800000, L"",
                                nullptr, -1, nullptr);
        return 0;
    }
    int UnregisterCommands() override {
        CommandFunc::RemoveCmdGroup(L"Masonry");
        return 0;
    }
    int OnRibbonTabEntered(const wchar_t*, const wchar_t* newTab) override {
        CString line(L"fake: entered ");
        line += newTab ? newTab : L"(none)";
        CommandFunc::RefPrint(line, 1);
        return 0;
    }
    int OnRibbonTabLeaving(const wchar_t* oldTab, const wchar_t*) override {
        CString line(L"fake: left ");
        line += oldTab ? oldTab : L"(none)";
        CommandFunc::RefPrint(line, 1);
        return 0;
    }
};

FakeEntry theEntry;

}  // namespace

RUV_PLUGIN_EXPORT ruvULong ruvPluginRegistry(ruvULong* version, ruvULong* second, const wchar_t** group) {
    if (!version || !second || !group)
        return kRuvErrNullArgument;
    *version = 20110101;
    *second = 0;
    *group = L"Masonry";
    return 0;
}

RUV_PLUGIN_EXPORT ruvULong ruvEntryPoint(ruvULong code, void* data) { return theEntry.EntryPoint(code, data); }
