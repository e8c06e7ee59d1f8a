// The module data state: kept in the project folder with the model and the
// saved design parameters it belongs to, dropped to 0 when either file was
// edited outside the host.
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

TEST_F(RuvState, StateIsKeptPerProjectAcrossSessions)
{
    Open();
    EXPECT_EQ(State(), 0);  // a project never calculated
    EXPECT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    EXPECT_EQ(State(), 2000);
    EXPECT_TRUE(fs::exists(m_dir / ruvcad::kStateFileName));
    EXPECT_EQ(ruvcad::StateFile(), fs::absolute(m_dir.Path()) / ruvcad::kStateFileName);

    // The next session finds it again.
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    EXPECT_EQ(ruvGetModuleDataState(nullptr), kRuvNullArgument);
    int none = 7;
    EXPECT_EQ(ruvGetModuleDataState(&none), kRuvNoProject);
    EXPECT_EQ(none, 0);
    Open();
    EXPECT_EQ(State(), 2000);
}

TEST_F(RuvState, EditingTheModelDropsTheStateToZero)
{
    Open();
    ASSERT_EQ(ruvSetModuleDataState(3500), kRuvOk);

    // Edited between sessions: opening finds another model.
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    EditModel();
    Open();
    EXPECT_EQ(State(), 0);
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);

    // Edited while the project is open, and reloaded by the host.
    EditModel();
    EXPECT_EQ(State(), 1000);  // still the model in memory
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(State(), 0);
    // The drop is stored: the next session starts from 0 too.
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // Reloading an unchanged file keeps the state.
    ASSERT_EQ(ruvSetModuleDataState(2000), kRuvOk);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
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
    // the state: the next session keeps it.
    ruvSetSPara(302, 30203);
    ASSERT_EQ(ruvSParaSave(), 1);
    ruvSetSPara(302, 30204);
    ASSERT_EQ(ruvSParaSave(), 1);
    ruvcad::CloseProject();
    ASSERT_NO_FATAL_FAILURE(openStore());
    Open();
    EXPECT_EQ(State(), 2000);

    // Edited between sessions (even by one byte): 0, stored at once.
    ruvcad::CloseProject();
    std::ofstream(file, std::ios::app) << " ";
    Open();
    EXPECT_EQ(State(), 0);
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // A file saved by the store of another folder is not this project's.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    testsupport::TempDir other;
    {
        std::string error;
        ASSERT_TRUE(ruvspara::Open(other / ruvspara::kParameterFileName, {}, &error)) << error;
    }
    ASSERT_EQ(ruvSParaSave(), 1);
    std::ofstream(file, std::ios::app) << " ";  // edited meanwhile
    ruvcad::CloseProject();
    Open();
    EXPECT_EQ(State(), 0);

    // Deleted: the parameters are no longer those of the state.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
    ruvcad::CloseProject();
    fs::remove(file);
    Open();
    EXPECT_EQ(State(), 0);
    // No file then and now: the state stays.
    ASSERT_EQ(ruvSetModuleDataState(1000), kRuvOk);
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
            out << R"({"format": "host-module-state", "moduleDataState": 2000, "model": ")" << model << R"("})";
        }
        if (withFile)
            std::ofstream(m_dir / ruvspara::kParameterFileName) << R"({"values": []})";
        Open();
        EXPECT_EQ(State(), withFile ? 0 : 2000);
        ruvcad::CloseProject();
    }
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
        EXPECT_EQ(ruvSetModuleDataState(2000), kRuvOk);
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
    EXPECT_TRUE(fs::exists(m_dir / ruvcad::kStateFileName));

    // Another project loaded: its own state.
    testsupport::TempDir other;
    GoxData::ModelBuilder b(L"other");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    std::string error;
    ASSERT_EQ(b.Install(&error, other.Path()), 0) << error;
    EXPECT_EQ(State(), 0);
    ASSERT_EQ(ruvSetModuleDataState(1200), kRuvOk);
    EXPECT_TRUE(fs::exists(other / ruvcad::kStateFileName));

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0);
    EXPECT_EQ(State(), 2500);
}

}  // namespace
