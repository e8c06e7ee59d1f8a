// A small host for the masonry module, driven in-process: the module is
// loaded, started and its commands registered as the host does it; an
// example building (or a small model) is opened as the host program opens
// it; a console records every line, question and prompt and answers from
// queues.
#pragma once
#include <gtest/gtest.h>

#include <Ferrox/standin.h>
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <afx/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>
#include <ruvsmw/standin.h>
#include <win/standin.h>

#include <TolvekDialogs.h>
#include <TolvekModule.h>
#include <qtMenuManager.h>
#include <qtPluginEntry.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostProject.h"
#include "TempDir.h"

namespace tolvektest {

// Message boxes of the platform, recorded for the test's lifetime.
class MessageBoxes {
public:
    MessageBoxes() {
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view, UINT) {
            texts.emplace_back(text);
            return IDOK;
        });
    }
    ~MessageBoxes() { winSetMessageBoxHandler({}); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    std::vector<std::wstring> texts;
};

class TolvekHost : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
        m_scope = std::make_unique<cmdmng::ConsoleScope>(console);
        ruvspara::Close();
        qtGlobalData::InitInstance();
        ferrox::SetRecording(true);
        RegisterTolvekDialogTemplates();
        ASSERT_EQ(ruvEntryPoint(kRuvEntryLoad, nullptr), 0u);
        ASSERT_EQ(ruvEntryPoint(kRuvEntryInit, nullptr), 0u);
        ASSERT_EQ(static_cast<int>(ruvEntryPoint(kRuvEntryRegisterCommands, nullptr)), 0);
    }

    void TearDown() override {
        ruvEntryPoint(kRuvEntryExitModule, const_cast<wchar_t*>(L"IDQT_MASONRY"));
        ruvEntryPoint(kRuvEntryUnregisterCommands, nullptr);
        ruvEntryPoint(kRuvEntryTerm, nullptr);
        ruvEntryPoint(kRuvEntryUnload, nullptr);
        MenuManager().CloseAll();
        AfxSetModalHook({});
        m_scope.reset();
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
        ruvspara::Close();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
        ferrox::SetRecording(false);
    }

    // The example `name` of examples/ copied into `folder` and opened as the
    // host program opens it; `state` is the host's module data state (1000:
    // the modelling module was left properly).
    void OpenExample(const std::string& name, int state = kRuvStateResultsValid) { OpenExampleIn(dir, name, state); }

    void OpenExampleIn(const testsupport::TempDir& folder, const std::string& name, int state) {
        OpenModelIn(folder, std::filesystem::path("examples") / name / "building.json", state);
    }

    // The model file at `relative` in the source tree opened as the example
    // is (see OpenExample).
    void OpenModel(const std::filesystem::path& relative, int state = kRuvStateResultsValid) {
        OpenModelIn(dir, relative, state);
    }

    void OpenModelIn(const testsupport::TempDir& folder, const std::filesystem::path& relative, int state) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadModel(relative, folder));
        OpenLoadedIn(folder, state);
    }

    // The model already loaded from `folder` opened as the host program
    // opens it: the parameter store with the model's values, the project,
    // and the host's module data state.
    void OpenLoaded(int state = kRuvStateResultsValid) { OpenLoadedIn(dir, state); }

    void OpenLoadedIn(const testsupport::TempDir& folder, int state) {
        const ruvspara::Values values = testsupport::ModelParameterValues();
        std::string error;
        ASSERT_TRUE(ruvspara::Open(folder / "design-parameters.json", values, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(folder.Path(), &error)) << error;
        ASSERT_EQ(ruvSetModuleDataState(state), 0);
    }

    static ruvULong Tab(ruvULong code, const wchar_t* oldTab, const wchar_t* newTab) {
        ruvTabArgs args{oldTab, newTab};
        return ruvEntryPoint(code, &args);
    }
    // The user comes to the masonry tab from another one, and leaves it.
    static void EnterTab(const wchar_t* from = L"IDHOME") {
        Tab(kRuvEntryCanSwitchTab, from, L"IDQT_MASONRY");
        Tab(kRuvEntryTabEntered, from, L"IDQT_MASONRY");
    }
    static void LeaveTab(const wchar_t* to = L"IDHOME") {
        ruvsmw::RunLifeCleaners();  // as the host does: the last command's windows close
        Tab(kRuvEntryCanSwitchTab, L"IDQT_MASONRY", to);
        Tab(kRuvEntryTabLeaving, L"IDQT_MASONRY", to);
    }

    // Runs a command as the host runs it: true when it succeeded.
    static bool Run(const wchar_t* name) {
        const int ran = CommandFunc::RunCommand(name);
        EXPECT_EQ(ran, 0) << "the command did not run";
        return ran == 0 && ruvsmw::TakeCommandResult() == 0;
    }

    bool Printed(const std::wstring& line) const {
        const auto& p = console.Prints();
        return std::find(p.begin(), p.end(), line) != p.end();
    }
    bool PrintedPart(const std::wstring& part) const { return PrintedCount(part) > 0; }
    // How many lines of the command window contain `part`.
    int PrintedCount(const std::wstring& part) const {
        int n = 0;
        for (const auto& p : console.Prints())
            n += p.find(part) != std::wstring::npos ? 1 : 0;
        return n;
    }
    bool Asked(const std::wstring& text) const {
        for (const auto& q : console.Questions())
            if (q.text == text)
                return true;
        return false;
    }
    // The progress display showed a stage or log line containing `part`.
    static bool ProgressShowed(const std::wstring& part) {
        for (const auto& e : ferrox::Events())
            if (e.text.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }

    // The small wall of storey 1 that starts at (x, y); null when none.
    static qtSmallWall* WallAt(double x, double y) {
        qtFloor* storey = Global().GetFloor(0);
        if (!storey)
            return nullptr;
        for (qtSmallWall& w : *storey->GetSmallWallVector())
            if (std::fabs(w.GetStartPt().x - x) < 1.0 && std::fabs(w.GetStartPt().y - y) < 1.0)
                return &w;
        return nullptr;
    }
    // The model's strengthening types as the dialog's ten-int rows.
    static std::vector<std::array<int, 10>> ModelTypes() {
        int rows[20][10];
        int n = 0;
        Global().GetJGType(rows, n);
        std::vector<std::array<int, 10>> out;
        for (int i = 0; i < n; ++i) {
            std::array<int, 10> r;
            std::memcpy(r.data(), rows[i], sizeof rows[i]);
            out.push_back(r);
        }
        return out;
    }
    // The example opened with the appraisal switched on (1801), and the
    // bottom-frame storeys set when given.
    void OpenInAppraisalMode(const std::string& example, int frameStoreys = 0) {
        OpenExample(example);
        ruvspara::Set(1801, 1);  // the appraisal switch
        if (frameStoreys > 0)
            ruvspara::Set(1110, frameStoreys);
        ruvSParaSave();
        EnterTab();
        ASSERT_TRUE(Project().IsJDJG());
    }

    // The model switched to the strengthening model (1818), as the user
    // switches it in the parameters.
    void SwitchToStrengtheningModel() {
        ruvspara::Set(1818, 1);
        ruvSParaSave();
        LeaveTab();
        EnterTab();
        ASSERT_GT(Global().GetJDJGModelType(), 0);
    }

    // A mortar layer on both faces of the first small wall of storey 1, the
    // user settings saved to "qtUserSet.dat".
    static void PlaceAType() {
        int rows[20][10] = {{0, 20, 5, 20, 0, 0, 0, 0, 0, 0}};
        Global().SetJGType(rows, 1);
        ASSERT_EQ(Global().GetJGType().size(), 1u);
        (*Global().GetFloor(0)->GetSmallWallVector())[0].SetJGType(Global().GetJGType()[0]->GetID(), 3);
        Global().ResetUserSetData();
        ASSERT_EQ(Global().SaveUserSet2File(), 1);
    }
    static qtProject& Project() { return Global().GetProject(); }
    std::filesystem::path ResultFile() const {
        return win::ToFsPath(Project().GetProResultFileName().GetString());
    }

    testsupport::TempDir dir;
    cmdmng::ScriptedConsole console;

private:
    std::unique_ptr<cmdmng::ConsoleScope> m_scope;
};

}  // namespace tolvektest
