// The module data state: kept in the project folder with the model it
// belongs to, dropped to 0 when the model file was edited.
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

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
