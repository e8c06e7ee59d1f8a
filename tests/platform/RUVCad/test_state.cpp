// The module data state: kept in the project folder with the model and the
// saved design parameters it belongs to, written there only by a commit (a
// completed calculation), and 0 for a session whose model or parameters
// differ from those it was stored with.
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>

#include <TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RuvState : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoxData::ModelBuilder b(L"state");
        const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000), e = b.Joint(0, 4000);
        b.Wall(a, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        b.Wall(e, a, 240);
        b.Room({a, c, d, e}, 5.0, 2.0);
        std::string error;
        ASSERT_TRUE(b.WriteProject(m_dir.Path(), &error)) << error;
    }
    void TearDown() override
    {
        ruvcad::CloseProject();
        ruvspara::Close();
        goxProjectInfo::ClearData();
    }

    // Loads the project as the host program does and opens its state.
    void Open()
    {
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0) << GoxData::LastError();
        std::string error;
        ASSERT_TRUE(ruvcad::OpenProject(m_dir.Path(), &error)) << error;
    }

    static int State()
    {
        int s = -12345;
        EXPECT_EQ(ruvGetModuleDataState(&s), kRuvOk);
        return s;
    }

    // An engineer edits the model: a heavier room load each time.
    void EditModel()
    {
        GoxData::ModelDocument doc;
        std::string error;
        ASSERT_TRUE(GoxData::ReadModelFile(m_dir / "building.json", doc, error)) << error;
        doc.standardStoreys[0].rooms[0].dead += 0.5;
        ASSERT_TRUE(GoxData::WriteModelFile(doc, m_dir / "building.json", error)) << error;
    }

    testsupport::TempDir m_dir;
};

TEST_F(RuvState, StateIsKeptPerProjectAcrossSessionsOnlyWhenCommitted)
{
    Open();
    EXPECT_EQ(State(), 0);  // a project never calculated
    // Set (as the host's pre-processing does): the session's state only.
    EXPECT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    EXPECT_EQ(State(), 2000);
    EXPECT_FALSE(fs::exists(m_dir / ruvcad::kStateFileName));
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // Committed (as a completed calculation does): kept in the folder.
    EXPECT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    EXPECT_EQ(ruvCommitModuleDataState(), kRuvOk);
    EXPECT_TRUE(fs::exists(m_dir / ruvcad::kStateFileName));
    EXPECT_EQ(ruvcad::StateFile(), fs::absolute(m_dir.Path()) / ruvcad::kStateFileName);
    EXPECT_EQ(ruvcad::TakeStoreError(), "");

    // The next session finds it again; a state set there and not committed
    // leaves the file as it is.
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    EXPECT_EQ(ruvGetModuleDataState(nullptr), kRuvNullArgument);
    int none = 7;
    EXPECT_EQ(ruvGetModuleDataState(&none), kRuvNoProject);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(ruvCommitModuleDataState(), kRuvNoProject);
    Open();
    EXPECT_EQ(State(), 2000);
    const auto stored = testsupport::ReadBytes(m_dir / ruvcad::kStateFileName);
    EXPECT_EQ(ruvSetModuleDataState(3500), kRuvOk);
    EXPECT_EQ(testsupport::ReadBytes(m_dir / ruvcad::kStateFileName), stored);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 2000);
}

TEST_F(RuvState, EditingTheModelDropsTheStateToZeroWithoutWritingIt)
{
    Open();
    ASSERT_EQ(ruvSetModuleDataState(3500), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    const auto stored = testsupport::ReadBytes(m_dir / ruvcad::kStateFileName);

    // Edited between sessions: opening finds another model. The 0 is the
    // session's: the file keeps the state of the old model.
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    EditModel();
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(testsupport::ReadBytes(m_dir / ruvcad::kStateFileName), stored);
    // Pre-processed in this session, and the session ends without a
    // completed calculation: the next session is still at 0.
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(testsupport::ReadBytes(m_dir / ruvcad::kStateFileName), stored);
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);

    // Edited while the project is open, and reloaded by the host.
    EditModel();
    EXPECT_EQ(State(), 1000);  // still the model in memory
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(State(), 0);
    // The next session starts from 0 too, as the stored hash is the old
    // model's.
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // Reloading an unchanged file keeps the state.
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    EXPECT_EQ(State(), 2000);
}

// A commit after the model was reloaded from an edited file stores the new
// model's hash: the results it stands for were calculated from that model.
TEST_F(RuvState, ACommitStoresTheModelTheSessionHolds)
{
    Open();
    EditModel();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 2000);
}

TEST_F(RuvState, EditingTheSavedParametersDropsTheStateToZero)
{
    const fs::path file = m_dir / ruvspara::kParameterFileName;
    auto openStore = [&]() {
        std::string error;
        ASSERT_TRUE(ruvspara::Open(file, {}, &error)) << error;
    };
    ASSERT_NO_FATAL_FAILURE(openStore());
    Open();
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);

    // The host's own saves, a new file and a changed value alike, belong to
    // the session's state: committed after them, the next session keeps it.
    ruvSetSPara(302, 30203);
    ASSERT_EQ(ruvSParaSave(), 1);
    ruvSetSPara(302, 30204);
    ASSERT_EQ(ruvSParaSave(), 1);
    EXPECT_FALSE(fs::exists(m_dir / ruvcad::kStateFileName));  // a save stores no state
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    ASSERT_NO_FATAL_FAILURE(openStore());
    Open();
    EXPECT_EQ(State(), 2000);

    // Saved by the host in a session that committed nothing (a run that
    // calculated nothing after changing a parameter): the stored state
    // belongs to the parameters before, so the next session is at 0.
    ruvSetSPara(302, 30205);
    ASSERT_EQ(ruvSParaSave(), 1);
    ruvcad::CloseProject();
    ASSERT_NO_FATAL_FAILURE(openStore());
    Open();
    EXPECT_EQ(State(), 0);
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);

    // Edited between sessions (even by one byte): 0, and nothing written.
    ruvcad::CloseProject();
    std::ofstream(file, std::ios::app) << " ";
    const auto stored = testsupport::ReadBytes(m_dir / ruvcad::kStateFileName);
    Open();
    EXPECT_EQ(State(), 0);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(testsupport::ReadBytes(m_dir / ruvcad::kStateFileName), stored);

    // A file saved by the store of another folder is not this project's.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    testsupport::TempDir other;
    {
        std::string error;
        ASSERT_TRUE(ruvspara::Open(other / ruvspara::kParameterFileName, {}, &error)) << error;
    }
    ASSERT_EQ(ruvSParaSave(), 1);
    std::ofstream(file, std::ios::app) << " ";  // edited meanwhile
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // Deleted: the parameters are no longer those of the state.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    fs::remove(file);
    Open();
    EXPECT_EQ(State(), 0);
    // No file then and now: the state stays.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 1000);
}

// A state stored before the parameters' hash was kept counts as stored
// with no parameter file: kept without one, 0 with one.
TEST_F(RuvState, AStateWithoutTheParametersHashBelongsToNoParameterFile)
{
    Open();
    const std::string model = ruvcad::CurrentModelHash();
    ruvcad::CloseProject();
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        {
            std::ofstream out(m_dir / ruvcad::kStateFileName, std::ios::trunc);
            out << R"({"format": "host-module-state", "moduleDataState": 2000, "model": ")" << model
                << R"(", "userSettings": "none"})";
        }
        if (withFile)
            std::ofstream(m_dir / ruvspara::kParameterFileName) << R"({"values": []})";
        Open();
        EXPECT_EQ(State(), withFile ? 0 : 2000);
        ruvcad::CloseProject();
    }
}

static int Cause()
{
    int c = -1;
    EXPECT_EQ(ruvGetModuleDataStateCause(&c), kRuvOk);
    return c;
}

// The user settings file belongs to the stored state as the model and the
// parameters do: added, changed or removed since the commit, the state is 0
// for the session. A state stored before the settings were recorded opens,
// at 0: its results may be stale.
TEST_F(RuvState, TheUserSettingsFileBelongsToTheStoredState)
{
    const fs::path settings = m_dir / "qtUserSet.dat";
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: no file
    };
    const Case cases[] = {{"added", "a"}, {"changed", "b"}, {"removed", nullptr}};
    Open();
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ruvcad::CloseProject();
        Open();
        EXPECT_EQ(State(), 2000);  // as committed
        EXPECT_EQ(Cause(), kRuvStaleNone);
        ruvcad::CloseProject();
        if (c.bytes)
            std::ofstream(settings, std::ios::binary | std::ios::trunc) << c.bytes;
        else
            fs::remove(settings);
        Open();
        EXPECT_EQ(State(), 0);
        EXPECT_EQ(Cause(), kRuvStaleEdited);
        ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
        ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    }

    // Stored without the field: opens, at 0.
    const std::string model = ruvcad::CurrentModelHash();
    ruvcad::CloseProject();
    std::ofstream(m_dir / ruvcad::kStateFileName, std::ios::trunc)
        << R"({"format": "host-module-state", "moduleDataState": 2000, "model": ")" << model
        << R"(", "parameters": ""})";
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Cause(), kRuvStaleUnknown);
}

// A calculation stores 0 before it replaces its first file: a session that
// ends before the final commit leaves the results marked unfinished. Where
// the stored state already makes no results current, the file is left as
// it is.
TEST_F(RuvState, AStateBelowValidMarksTheResultsUnfinished)
{
    Open();
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ASSERT_EQ(ruvSetModuleDataState(0), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Cause(), kRuvStaleUnfinished);
    ruvcad::CloseProject();

    // Stored for another model: a commit of 0 leaves the file.
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    ruvcad::CloseProject();
    EditModel();
    Open();
    EXPECT_EQ(Cause(), kRuvStaleEdited);
    const auto stored = testsupport::ReadBytes(m_dir / ruvcad::kStateFileName);
    ASSERT_EQ(ruvSetModuleDataState(0), kRuvOk);
    EXPECT_EQ(ruvCommitModuleDataState(), kRuvOk);
    EXPECT_EQ(testsupport::ReadBytes(m_dir / ruvcad::kStateFileName), stored);
}

TEST_F(RuvState, DamagedStateFileStartsAtZeroAndIsReplaced)
{
    for (const char* text : {"{ not json", "[1, 2]", R"({"format": "host-module-state", "moduleDataState": "high", "model": "x"})",
                             R"({"format": "host-module-state", "moduleDataState": 99999999999, "model": "x"})"}) {
        {
            std::ofstream out(m_dir / ruvcad::kStateFileName, std::ios::trunc);
            out << text;
        }
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0);
        std::string error;
        EXPECT_FALSE(ruvcad::OpenProject(m_dir.Path(), &error)) << text;
        EXPECT_NE(error.find(ruvcad::kStateFileName), std::string::npos) << error;
        EXPECT_EQ(State(), 0) << text;
        EXPECT_EQ(Cause(), kRuvStaleUnreadable) << text;
        EXPECT_EQ(ruvSetModuleDataState(2000), kRuvOk);
        EXPECT_EQ(ruvCommitModuleDataState(), kRuvOk);
        ruvcad::CloseProject();
        ASSERT_TRUE(ruvcad::OpenProject(m_dir.Path(), &error)) << error;
        EXPECT_EQ(State(), 2000) << text;
        ruvcad::CloseProject();
    }
}

TEST_F(RuvState, QueriesOpenTheLoadedProjectWithoutBeingAsked)
{
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0);
    ASSERT_EQ(ruvSetModuleDataState(2500), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    EXPECT_TRUE(fs::exists(m_dir / ruvcad::kStateFileName));

    // Another project loaded: its own state.
    testsupport::TempDir other;
    GoxData::ModelBuilder b(L"other");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    std::string error;
    ASSERT_EQ(b.Install(&error, other.Path()), 0) << error;
    EXPECT_EQ(State(), 0);
    ASSERT_EQ(ruvSetModuleDataState(1200), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    EXPECT_TRUE(fs::exists(other / ruvcad::kStateFileName));

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0);
    EXPECT_EQ(State(), 2500);
}

// A read-only state file is the user's: a commit does not replace it (a
// rename would), fails and names it; the file keeps its bytes and its mode.
TEST_F(RuvState, AReadOnlyStateFileIsNotReplaced)
{
    Open();
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ASSERT_EQ(ruvCommitModuleDataState(), kRuvOk);
    const fs::path file = m_dir / ruvcad::kStateFileName;
    const auto stored = testsupport::ReadBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    EXPECT_EQ(ruvCommitModuleDataState(), kRuvNotStored);
    const std::string error = ruvcad::TakeStoreError();
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(ruvcad::TakeStoreError(), "");  // taken once
    EXPECT_EQ(testsupport::ReadBytes(file), stored);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    // No temporary file is left beside it.
    for (const auto& e : fs::directory_iterator(m_dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_EQ(State(), 2000);  // the session keeps its state
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
