// The tower information derived from the model (the two-tower example and
// small models), the storey tower list within its buffer, and the host
// commands of pre-processing and concrete design.
#include <ruvSPre.h>
#include <ruvSPre/standin.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using Tow = StructureTowerInfo;

std::vector<int> Towers(int storey)
{
    int buf[50];
    std::fill(std::begin(buf), std::end(buf), -5);
    const int n = Tow::GetFzTower(storey, buf, 50);
    EXPECT_EQ(buf[n], -1);
    return std::vector<int>(buf, buf + n);
}

std::vector<std::pair<int, int>> Pairs(const std::vector<Tow::FloorTower>& v)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& f : v) out.emplace_back(f.floor, f.tower);
    return out;
}

class RuvSPre : public ::testing::Test {
protected:
    void SetUp() override { ruvspre::Reset(); }
    void TearDown() override
    {
        ruvspre::Reset();
        cmdmng::ResetAll();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
    }

    static void LoadExample(const char* name)
    {
        const char* env = std::getenv("MASONRY_SOURCE_DIR");
        const std::filesystem::path folder = std::filesystem::path(env ? env : ".") / "examples" / name;
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    }
};

TEST_F(RuvSPre, TwoTowersStandOnThePodium)
{
    LoadExample("two-towers");
    ASSERT_EQ(Tow::AutoGenExport(), 0);
    EXPECT_EQ(Towers(1), (std::vector<int>{1}));
    for (int f = 2; f <= 4; ++f) EXPECT_EQ(Towers(f), (std::vector<int>{1, 2})) << f;
    EXPECT_TRUE(Towers(5).empty());

    const Tow::STow* podium = Tow::GetSTow(1, 1);
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(Pairs(podium->towsOn), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
    EXPECT_TRUE(podium->towsUnder.empty());
    const Tow::STow* east = Tow::GetSTow(2, 2);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->towerNo, 2);
    EXPECT_EQ(east->floorNo, 2);
    EXPECT_EQ(Pairs(east->towsUnder), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Pairs(east->towsOn), (std::vector<std::pair<int, int>>{{3, 2}}));
    // The towers above the podium stand each on its own tower only.
    EXPECT_EQ(Pairs(Tow::GetSTow(3, 1)->towsUnder), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Pairs(Tow::GetSTow(4, 2)->towsUnder), (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_TRUE(Tow::GetSTow(4, 2)->towsOn.empty());
    EXPECT_EQ(Tow::GetSTow(1, 2), nullptr);
    EXPECT_EQ(Tow::GetSTow(0, 1), nullptr);

    // The east tower's outline: the rectangle of its joints, counter-clockwise.
    ASSERT_EQ(east->outline.size(), 4u);
    long long twice = 0;
    int xmin = 1 << 30, xmax = -(1 << 30);
    for (size_t k = 0; k < 4; ++k) {
        const auto p = east->outline[k], q = east->outline[(k + 1) % 4];
        twice += static_cast<long long>(p.x) * q.y - static_cast<long long>(q.x) * p.y;
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    }
    EXPECT_EQ(twice, 2LL * 10800 * 10800);
    EXPECT_EQ(xmin, 18000);
    EXPECT_EQ(xmax, 28800);

    // Base levels in metres: the podium's bottom, the east tower's first storey.
    float level = 99.0f, top = 99.0f;
    EXPECT_EQ(Tow::GetTowerQ(1, 1, level, top), 1);
    EXPECT_FLOAT_EQ(level, -0.45f);
    EXPECT_FLOAT_EQ(top, 12.15f);
    EXPECT_EQ(Tow::GetTowerQ(3, 2, level, top), 1);
    EXPECT_FLOAT_EQ(level, 3.15f);
    level = 99.0f;
    EXPECT_EQ(Tow::GetTowerQ(1, 2, level, top), 0);  // the podium holds no tower 2
    EXPECT_EQ(Tow::GetTowerQ(2, 0, level, top), 0);
    EXPECT_EQ(Tow::GetTowerQ(2, -1, level, top), 0);
    EXPECT_EQ(level, 99.0f);

    // Joint towers: every podium joint is tower 1; the upper storeys' east joints are 2.
    const goxModelFloor* upper = goxProjectInfo::FloorAt(1);
    int east2 = 0;
    for (int j = 0; j < upper->NumJointMain(); ++j) {
        const int t = Tow::GetJDTower(2, j);
        EXPECT_EQ(t, upper->JointMainAt(j)->Point().x > 14400 ? 2 : 1) << j;
        east2 += t == 2;
    }
    EXPECT_EQ(east2, 12);
    EXPECT_EQ(Tow::GetJDTower(1, 0), 1);
    EXPECT_EQ(Tow::GetJDTower(2, upper->NumJointMain()), 0);
    EXPECT_EQ(Tow::GetJDTower(9, 0), 0);
}

TEST_F(RuvSPre, StoreyTowerListNeverPassesItsBuffer)
{
    LoadExample("two-towers");
    struct Case {
        int size;
        std::vector<int> expected;  // the whole buffer after the call
        int result;
    };
    const Case cases[] = {
        {1, {1, -5, -5}, 1},
        {2, {1, 2, -5}, 2},
        {3, {1, 2, -1}, 2},
        {0, {-5, -5, -5}, 0},
    };
    for (const Case& c : cases) {
        int buf[3] = {-5, -5, -5};
        EXPECT_EQ(Tow::GetFzTower(2, buf, c.size), c.result) << c.size;
        EXPECT_EQ(std::vector<int>(buf, buf + 3), c.expected) << c.size;
    }
    EXPECT_EQ(Tow::GetFzTower(2, nullptr, 50), 0);
    int buf[2] = {-5, -5};
    EXPECT_EQ(Tow::GetFzTower(7, buf, 2), 0);
    EXPECT_EQ(buf[0], -1);
}

TEST_F(RuvSPre, ModelWithoutTowersHasOneAndJointsOfNoTowerAreLeftOut)
{
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000), e = b.Joint(0, 4000);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    b.Storeys(2, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    EXPECT_EQ(Towers(1), (std::vector<int>{1}));
    EXPECT_EQ(Pairs(Tow::GetSTow(1, 1)->towsOn), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Tow::GetJDTower(2, d), 1);

    // A joint that the file puts in no tower (0) has none, and the hull leaves it out.
    b.Joint(9000, 0);
    b.Document().standardStoreys[0].jointTowers = {1, 1, 1, 1, 0};
    ASSERT_EQ(b.Install(&error), 0) << error;
    EXPECT_EQ(Tow::GetJDTower(1, 4), 0);
    EXPECT_EQ(Tow::GetSTow(1, 1)->outline.size(), 4u);
}

TEST_F(RuvSPre, InformationIsDerivedAgainWhenTheModelChanges)
{
    LoadExample("two-towers");
    Towers(2);
    EXPECT_EQ(ruvspre::GetCounts().generations, 1);
    EXPECT_EQ(ruvspre::GetCounts().exports, 0);
    Tow::AutoGenExport();
    Towers(2);
    EXPECT_EQ(ruvspre::GetCounts().generations, 2);
    EXPECT_EQ(ruvspre::GetCounts().exports, 1);
    LoadExample("brick-residence");
    EXPECT_EQ(Towers(2), (std::vector<int>{1}));
    EXPECT_EQ(ruvspre::GetCounts().generations, 3);

    // Show3D: enter, generate, draw; then quit and init clear it.
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    Tow::OnEnterModule();
    Tow::AutoGenExport();
    EXPECT_EQ(Tow::Draw3D(), -1);  // this host has no 3-D view, and says so
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_NE(console.Prints()[0].find(L"no 3-D view"), std::wstring::npos);
    Tow::OnQuitModule();
    Tow::Init();
    const ruvspre::Counts n = ruvspre::GetCounts();
    EXPECT_EQ(n.enters, 1);
    EXPECT_EQ(n.draws, 1);
    EXPECT_EQ(n.quits, 1);
    EXPECT_EQ(n.inits, 1);
    EXPECT_EQ(n.exports, 2);
    EXPECT_EQ(Towers(6), (std::vector<int>{1}));  // derived again after Init
    EXPECT_EQ(ruvspre::GetCounts().generations, 5);
}

TEST_F(RuvSPre, HostCommandsPreProcessAndReportTheMissingDesign)
{
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    ASSERT_EQ(ruvspre::RegisterHostCommands(), 0);
    ASSERT_EQ(ruvspre::RegisterHostCommands(), 0);  // again: replaced, not refused

    // Without a project nothing runs.
    EXPECT_EQ(CommandFunc::RunCommand(L"ruvSPre_GenData"), -1);
    EXPECT_EQ(ruvspre::GetCounts().exports, 0);

    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    int state = -1;
    ruvGetModuleDataState(&state);
    ASSERT_EQ(state, 0);

    struct Case {
        const wchar_t* command;
        int before;
        int result;
        int after;
    };
    const Case cases[] = {
        {L"ruvSPre_GenData", 0, 0, 2000},
        {L"ruvspre_gendata_qt3d", 1000, 0, 2000},
        {L"ruvSPre_GenData", 3600, 0, 3600},          // already further on
        {L"RUVDesign_dsnCalculating_Cal_Design", 2000, 1, 2000},
    };
    int exports = 0;
    for (const Case& c : cases) {
        ruvSetModuleDataState(c.before);
        console.Clear();
        EXPECT_EQ(CommandFunc::RunCommand(c.command), c.result);
        ruvGetModuleDataState(&state);
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(console.Prints().size(), 1u);
        if (c.result == 0) ++exports;
        EXPECT_EQ(ruvspre::GetCounts().exports, exports);
        EXPECT_EQ(ruvspre::GetCounts().preprocessed, exports);
    }
    EXPECT_NE(console.Prints().at(0).find(L"not available"), std::wstring::npos);

    // Run from inside a command (a module's calculation), the design leaves
    // the saying to that command, which reports the run once.
    ASSERT_EQ(CommandFunc::AddCommand(
                  L"Test", L"RunsTheDesign", [] { CommandFunc::RunCommand(L"RUVDesign_dsnCalculating_Cal_Design"); },
                  0, L"", nullptr, -1, nullptr),
              0);
    console.Clear();
    EXPECT_EQ(CommandFunc::RunCommand(L"RunsTheDesign"), 0);
    EXPECT_TRUE(console.Prints().empty());
    CommandFunc::RemoveCmdGroup(L"Test");

    ruvspre::UnregisterHostCommands();
    EXPECT_FALSE(cmdmng::HasCommand(L"ruvSPre_GenData"));
}

// Pre-processing derives the slab loads of every standard storey before the
// model counts as pre-processed, and leaves the host's standard-storey cursor
// where it was.
TEST_F(RuvSPre, PreProcessingCoversEveryStandardStorey)
{
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    ASSERT_EQ(ruvspre::RegisterHostCommands(), 0);
    // A copy: pre-processing stores the module state in the project folder.
    testsupport::TempDir dir;
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    std::filesystem::copy(std::filesystem::path(env ? env : ".") / "examples" / "brick-residence", dir.Path());
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    int standards = 0;
    while (goxProjectInfo::ReadStdFlr(standards + 1) == 0) ++standards;
    ASSERT_GT(standards, 1);
    ASSERT_EQ(goxProjectInfo::ReadStdFlr(2), 0);
    ruvSetModuleDataState(0);

    EXPECT_EQ(CommandFunc::RunCommand(L"ruvSPre_GenData"), 0);
    int state = 0;
    ruvGetModuleDataState(&state);
    EXPECT_EQ(state, 2000);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 1);
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_NE(console.Prints()[0].find(L"slab loads of " + std::to_wstring(standards) + L" standard storeys"),
              std::wstring::npos)
        << console.Prints()[0];
    ruvspre::UnregisterHostCommands();
}

}  // namespace
