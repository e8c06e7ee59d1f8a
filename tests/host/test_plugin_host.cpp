// The host's side of the plug-in interface, driven in-process with the test
// plug-in module: loading and registration, the tab ids that the module's
// enter and leave rules need, the storey list and its changes, and the
// clean-up on leaving and unloading.
#include <gtest/gtest.h>

#include <GoxData.h>
#include <GoxData/standin.h>
#include <HostProgram.h>
#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>
#include <ruvsmw/standin.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

fs::path Example(const char* name) { return fs::path(MASONRY_SOURCE_DIR) / "examples" / name; }

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
        m_scope.emplace(m_console);
        fs::copy(Example("brick-residence"), m_dir.Path(), fs::copy_options::recursive);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(m_dir.WinFolder().c_str()), 0) << GoxData::LastError();
    }
    void TearDown() override {
        m_host.Unload();
        m_scope.reset();
        goxProjectInfo::ClearData();
        cmdmng::ResetAll();
        ruvsmw::ResetAll();
    }
    // Index of the first print equal to `line` at or after `from`; -1 if none.
    int Find(const std::wstring& line, int from = 0) const {
        const auto& p = m_console.Prints();
        for (int i = from; i < static_cast<int>(p.size()); ++i)
            if (p[static_cast<size_t>(i)] == line)
                return i;
        return -1;
    }

    TempDir m_dir;
    cmdmng::RecordingConsole m_console;
    std::optional<cmdmng::ConsoleScope> m_scope;
    ruvhost::PluginHost m_host;
};

TEST_F(PluginHostTest, LoadsRegistersAndUnloadsTheModule) {
    std::string error;
    ASSERT_TRUE(m_host.Load(FAKE_PLUGIN_PATH, error)) << error;
    EXPECT_EQ(m_host.Group(), L"Masonry");
    EXPECT_EQ(m_host.Version(), 20110101u);
    EXPECT_EQ(m_host.InterfaceVersion(), 20110616u);
    // The module's commands in registration order, then its interface command.
    std::vector<std::wstring> names;
    for (const auto& c : cmdmng::ListCommands())
        if (!c.host)
            names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Hello", L"OpenFile", L"Ask", L"Boom", L"Fail", L"Params", L"Cleanup",
                                                 L"Options", L"Form", L"Input", L"Message", L"Storey", L"SaveAs", L"Calc",
                                                 L"Unsaved"}));
    ASSERT_EQ(ruvsmw::UICommands().size(), 1u);
    EXPECT_EQ(ruvsmw::UICommands()[0].name, L"qtt");
    ASSERT_EQ(ruvsmw::RibbonLabelSaves().size(), 1u);
    EXPECT_EQ(ruvsmw::RibbonLabelSaves()[0].tab, L"IDQT_MASONRY");

    // A second load is refused; the module stays.
    EXPECT_FALSE(m_host.Load(FAKE_PLUGIN_PATH, error));
    EXPECT_TRUE(m_host.IsLoaded());

    m_host.Unload();
    EXPECT_FALSE(m_host.IsLoaded());
    EXPECT_FALSE(cmdmng::HasCommand(L"Hello"));
    EXPECT_TRUE(ruvsmw::UICommands().empty()) << "no interface command may outlive the module's code";
    EXPECT_NE(Find(L"fake: exit IDQT_MASONRY"), -1);
}

TEST_F(PluginHostTest, EnteringTheTabOpensTheProjectAndLeavingClearsTheOverrideData) {
    std::string error;
    ASSERT_TRUE(m_host.Load(FAKE_PLUGIN_PATH, error)) << error;
    EXPECT_TRUE(cmdmng::FloorComboItems().empty());

    // The module acts on entering only when both tab ids are given and the
    // old one is another tab: the storey list is then filled.
    ASSERT_TRUE(m_host.EnterTab(error)) << error;
    EXPECT_TRUE(m_host.InTab());
    EXPECT_EQ(cmdmng::FloorComboItems(),
              (std::vector<std::wstring>{L"第1层", L"第2层", L"第3层", L"第4层", L"第5层", L"第6层"}));
    EXPECT_EQ(cmdmng::FloorComboCurSel(), 0);
    EXPECT_EQ(goxProjectInfo::NumFloor(), 6) << "the project cleared on entering was opened again";
    // Entering twice sends nothing more.
    const size_t prints = m_console.Prints().size();
    ASSERT_TRUE(m_host.EnterTab(error));
    EXPECT_EQ(m_console.Prints().size(), prints);

    // A storey picked by the user reaches the module.
    EXPECT_EQ(cmdmng::SelectFloorByUser(3), 0);
    EXPECT_NE(Find(L"fake: storey 3"), -1);

    // Leaving for another tab: the module empties the override extended data.
    GraphicFunc::GetOverrideXDataDict().Add(L"qtXData") = qoiXData::Int{1, 0, 7, 0};
    m_host.LeaveTab();
    EXPECT_FALSE(m_host.InTab());
    EXPECT_TRUE(GraphicFunc::GetOverrideXDataDict().IsEmpty());

    // The notifications in the host's order: leave the modelling tab for the
    // masonry tab, enter it; then the way back.
    const int leftModel = Find(L"fake: left ID_MODEL");
    const int entered = Find(L"fake: entered IDQT_MASONRY");
    const int leftMasonry = Find(L"fake: left IDQT_MASONRY");
    const int back = Find(L"fake: entered ID_MODEL");
    ASSERT_NE(leftModel, -1);
    EXPECT_LT(leftModel, entered);
    EXPECT_LT(entered, leftMasonry);
    EXPECT_LT(leftMasonry, back);

    // Once the module is gone, the storey list no longer calls it.
    m_host.Unload();
    const size_t before = m_console.Prints().size();
    cmdmng::SelectFloorByUser(1);
    EXPECT_EQ(m_console.Prints().size(), before);
}

TEST_F(PluginHostTest, AModuleThatCannotLoadIsReportedAndLeavesNothingBehind) {
    std::string error;
    EXPECT_FALSE(m_host.Load((m_dir / "libnothing.so").string(), error));
    EXPECT_NE(error.find("cannot load the plug-in module"), std::string::npos) << error;
    EXPECT_FALSE(m_host.IsLoaded());
    EXPECT_FALSE(m_host.EnterTab(error));
    EXPECT_TRUE(cmdmng::ListCommands().empty());
}

}  // namespace

namespace {

TEST(HostScript, LinesGiveCommandsWithTheirParameters) {
    TempDir dir;
    std::ofstream(dir / "run.txt") << "# a script\r\n"
                                      "\r\n"
                                      "  CalcAll  \r\n"
                                      "SelCommand SetParaFromPre=1\tCalcQT=2\r\n"
                                      "\t# indented comment\n"
                                      "SelCommand bad a=1 # not a comment here\n"
                                      "ShowSeis";
    std::vector<ruvhost::Step> steps;
    std::string error;
    ASSERT_TRUE(ruvhost::ReadScript(dir / "run.txt", steps, error)) << error;
    struct Expected {
        const wchar_t* command;
        std::vector<std::wstring> params;
    };
    const Expected expected[] = {
        {L"CalcAll", {}},
        {L"SelCommand", {L"SetParaFromPre=1", L"CalcQT=2"}},
        {L"SelCommand", {L"bad", L"a=1", L"#", L"not", L"a", L"comment", L"here"}},
        {L"ShowSeis", {}},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].command, expected[i].command) << i;
        EXPECT_EQ(steps[i].params, expected[i].params) << i;
    }
    EXPECT_FALSE(ruvhost::ReadScript(dir / "missing.txt", steps, error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

TEST(HostScript, CommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::vector<std::wstring> commands;
        const char* script;
        const char* plugin;
    };
    const Case cases[] = {
        {{"ruvhost", "proj", "CalcAll", "ShowSeis"}, true, {L"CalcAll", L"ShowSeis"}, "", ""},
        {{"ruvhost", "proj", "--script", "s.txt", "--plugin", "m.so"}, true, {}, "s.txt", "m.so"},
        {{"ruvhost", "proj", "--script"}, false, {}, "", ""},
        {{"ruvhost", "--bogus", "proj"}, false, {}, "", ""},
        {{"ruvhost"}, false, {}, "", ""},
        {{"ruvhost", "--help"}, true, {}, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        ruvhost::Options options;
        std::string error;
        EXPECT_EQ(ruvhost::ParseArguments(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
            << c.args.size() << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        std::vector<std::wstring> commands;
        for (const auto& s : options.steps) {
            commands.push_back(s.command);
            EXPECT_TRUE(s.params.empty()) << "no parameters on the command line";
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(options.script.string(), c.script);
        EXPECT_EQ(options.plugin.string(), c.plugin);
    }
}

}  // namespace
