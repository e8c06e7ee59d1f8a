// What the module writes when the user leaves its tab, and when it stores
// the module data state: only a completed calculation stores the state, and
// leaving saves only what the session changed.
#include "TolvekFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace tolvektest {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// After an edit of the model file alone, as the tests below make it.
const std::wstring kStale = L"模型在上次计算后已修改，已有的砌体计算结果已过期，不作为当前结果显示，计算完成后更新。";

class StateAndLeaving : public TolvekHost {
protected:
    // The example calculated (the state stored by the calculation), then
    // the tab left and the project closed, as a run of CalcAll ends.
    void Calculated(const std::string& name) {
        OpenExample(name, kRuvStatePreprocessed);
        EnterTab();
        ASSERT_TRUE(Run(L"CalcAll"));
        LeaveTab();
        ruvcad::CloseProject();
        ruvspara::Close();
    }
    // Opened again as the host opens it, the module entering its tab.
    void Reopen() {
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        std::string error;
        ASSERT_TRUE(ruvspara::Open(dir / "design-parameters.json", testsupport::ModelParameterValues(), &error))
            << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        console.Clear();
        EnterTab();
    }
};

TEST_F(StateAndLeaving, OnlyACompletedCalculationStoresTheState) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("two-towers", kRuvStatePreprocessed));
    const fs::path state = dir / ruvcad::kStateFileName;
    EnterTab();
    EXPECT_FALSE(fs::exists(state));  // set by the pre-processing: not stored
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_TRUE(fs::exists(state));
    LeaveTab();
    ruvcad::CloseProject();
    ruvspara::Close();

    // Opened again: the results are current.
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(qtProject::GetModuleDataState(), kRuvStatePreprocessed);
    EXPECT_TRUE(Global().IsQTCalced());
    EXPECT_FALSE(Printed(kStale));
    LeaveTab();
    ruvcad::CloseProject();
    ruvspara::Close();

    // The model edited, then a session that pre-processes it and calculates
    // nothing: the stored state is left as it was, and the next opening
    // says the results are stale and shows none of them.
    const std::string stored = Bytes(state);
    std::ofstream(dir / "building.json", std::ios::app) << "\n";
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_TRUE(Printed(kStale));
    EXPECT_FALSE(Global().IsQTCalced());
    ASSERT_EQ(ruvSetModuleDataState(kRuvStatePreprocessed), 0);
    LeaveTab();
    ruvcad::CloseProject();
    ruvspara::Close();
    EXPECT_EQ(Bytes(state), stored);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(qtProject::GetModuleDataState(), 0);
    EXPECT_TRUE(Printed(kStale));
    EXPECT_FALSE(Global().IsQTCalced());
    // Calculated again: stored with the edited model.
    ASSERT_EQ(ruvSetModuleDataState(kRuvStatePreprocessed), 0);
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_NE(Bytes(state), stored);
    LeaveTab();
    ruvcad::CloseProject();
    ruvspara::Close();
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_FALSE(Printed(kStale));
    EXPECT_TRUE(Global().IsQTCalced());
}

// A project never calculated has no results to call stale.
TEST_F(StateAndLeaving, AnEditedProjectWithoutResultsSaysNothingOfThem) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("two-towers", 0));
    EnterTab();
    EXPECT_FALSE(Printed(kStale));
}

// A calculation whose state cannot be stored (the state file is
// read-only) does not count as completed: the next opening finds the old
// state.
TEST_F(StateAndLeaving, ACalculationWhoseStateCannotBeStoredIsNotCompleted) {
    ASSERT_NO_FATAL_FAILURE(Calculated("two-towers"));
    const fs::path state = dir / ruvcad::kStateFileName;
    const std::string stored = Bytes(state);
    std::ofstream(dir / "building.json", std::ios::app) << "\n";
    ASSERT_EQ(chmod(state.c_str(), 0444), 0);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_EQ(ruvSetModuleDataState(kRuvStatePreprocessed), 0);
    console.Clear();
    EXPECT_FALSE(Run(L"CalcAll"));
    EXPECT_TRUE(Printed(L"计算状态未能保存，下次打开工程时本次计算结果将视为过期。"));
    EXPECT_TRUE(Printed(L"砌体计算未完成。"));
    const std::string error = ruvcad::TakeStoreError();
    EXPECT_NE(error.find(state.string()), std::string::npos) << error;
    EXPECT_EQ(Bytes(state), stored);
    chmod(state.c_str(), 0644);
}

// Opening a calculated project and leaving writes nothing; a change of the
// session is saved on leaving, and a save that fails is answered with 1 and
// said.
TEST_F(StateAndLeaving, LeavingSavesOnlyWhatTheSessionChanged) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> before;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.is_regular_file())
            before[e.path()] = {Bytes(e.path()), e.last_write_time()};
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_TRUE(Global().IsQTCalced());
    EXPECT_EQ(Global().IsModelChanged(), 0);
    EXPECT_EQ(Tab(kRuvEntryCanSwitchTab, L"IDQT_MASONRY", L"IDHOME"), 0u);
    EXPECT_EQ(Tab(kRuvEntryTabLeaving, L"IDQT_MASONRY", L"IDHOME"), 0u);
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> after;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.is_regular_file())
            after[e.path()] = {Bytes(e.path()), e.last_write_time()};
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, file] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after.at(name).first, file.first) << name;
        EXPECT_EQ(after.at(name).second, file.second) << name;
    }

    // Changed in the session (as a pad typed in does), and the result file
    // read-only: the save fails and leaving says so.
    EnterTab();
    ASSERT_TRUE(Global().IsQTCalced());
    Global().SetModelChanged(1);
    ASSERT_EQ(chmod(ResultFile().c_str(), 0444), 0);
    console.Clear();
    EXPECT_EQ(static_cast<int>(Tab(kRuvEntryTabLeaving, L"IDQT_MASONRY", L"IDHOME")), 1);
    EXPECT_TRUE(Printed(L"砌体计算结果文件未能保存，退出时修改未能保存。"));
    EXPECT_EQ(Bytes(ResultFile()), before.at(ResultFile()).first);
    chmod(ResultFile().c_str(), 0644);

    // Writable again: the change is saved.
    EnterTab();
    Global().SetModelChanged(1);
    EXPECT_EQ(Tab(kRuvEntryTabLeaving, L"IDQT_MASONRY", L"IDHOME"), 0u);
    EXPECT_EQ(Global().IsModelChanged(), 0);
    EXPECT_NE(fs::last_write_time(ResultFile()), before.at(ResultFile()).second);
}

}  // namespace
}  // namespace tolvektest
