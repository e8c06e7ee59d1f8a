// The command registry, running commands by name, the storey list, the
// folder dialog and the recorded output calls.

#include "Fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> g_ran;

int Add(const wchar_t* group, const wchar_t* name)
{
    const std::wstring n = name;
    return CommandFunc::AddCommand(group, name, [n] { g_ran.push_back(n); }, 0x1800000, L"", nullptr, -1, nullptr);
}

std::vector<std::wstring> Names()
{
    std::vector<std::wstring> out;
    for (const auto& c : cmdmng::ListCommands())
        out.push_back(c.name);
    return out;
}

}  // namespace

class CommandTest : public CmdMngTest {
protected:
    void SetUp() override
    {
        CmdMngTest::SetUp();
        g_ran.clear();
    }
};

TEST_F(CommandTest, RegisterRunByNameAndRemoveTheGroup)
{
    EXPECT_EQ(Add(L"Masonry", L"OpenProject"), 0);
    EXPECT_EQ(Add(L"Masonry", L"CalcAll"), 0);
    EXPECT_EQ(Add(L"Other", L"Draw"), 0);
    EXPECT_EQ(cmdmng::RegisterHostCommand(L"ruvSPre_GenData", [] { g_ran.push_back(L"host"); return 0; }), 0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"OpenProject", L"CalcAll", L"Draw", L"ruvSPre_GenData"}));

    EXPECT_EQ(CommandFunc::RunCommand(L"calcall"), 0);  // names ignore ASCII case
    EXPECT_EQ(CommandFunc::RunCommand(L"RUVSPRE_GENDATA"), 0);
    EXPECT_EQ(g_ran, (std::vector<std::wstring>{L"CalcAll", L"host"}));

    EXPECT_EQ(CommandFunc::RemoveCmdGroup(L"masonry"), 0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Draw", L"ruvSPre_GenData"}));
    EXPECT_EQ(CommandFunc::RemoveCmdGroup(L"Masonry"), -1);  // gone already
    EXPECT_EQ(CommandFunc::RunCommand(L"CalcAll"), -1);
    EXPECT_EQ(console.Prints().back(), L"Unknown command: CalcAll");
    // Registering again after the removal works.
    EXPECT_EQ(Add(L"Masonry", L"CalcAll"), 0);
}

TEST_F(CommandTest, RefusesBadOrDuplicateRegistrations)
{
    EXPECT_EQ(Add(L"Masonry", L"CalcQT"), 0);
    EXPECT_EQ(Add(L"Masonry", L"calcqt"), -1);
    EXPECT_EQ(Add(L"Other", L"CalcQT"), -1);
    EXPECT_EQ(cmdmng::RegisterHostCommand(L"CalcQT", [] { return 0; }), -1);
    EXPECT_EQ(Add(nullptr, L"X"), -1);
    EXPECT_EQ(Add(L"Masonry", L""), -1);
    EXPECT_EQ(CommandFunc::AddCommand(L"Masonry", L"Y", nullptr, 0, L"", nullptr, -1, nullptr), -1);
    EXPECT_EQ(CommandFunc::RemoveCmdGroup(nullptr), -1);
    EXPECT_EQ(CommandFunc::RunCommand(nullptr), -1);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"CalcQT"}));
}

TEST_F(CommandTest, RunIsSynchronousAndSurvivesWhatTheCommandDoes)
{
    // A command that runs another, removes its own group, and one that throws.
    CommandFunc::AddCommand(L"Masonry", L"Outer", [] {
        g_ran.push_back(cmdmng::RunningCommand());
        CommandFunc::RunCommand(L"Inner");
        CommandFunc::RemoveCmdGroup(L"Masonry");
        g_ran.push_back(L"after");
    }, 0, L"", nullptr, -1, nullptr);
    CommandFunc::AddCommand(L"Masonry", L"Inner", [] { g_ran.push_back(cmdmng::RunningCommand()); }, 0, L"",
                            nullptr, -1, nullptr);
    CommandFunc::AddCommand(L"Tools", L"Broken", [] { throw std::runtime_error("bad model"); }, 0, L"", nullptr,
                            -1, nullptr);
    std::vector<std::wstring> ended;
    const int key = cmdmng::AddCommandEndListener([&](std::wstring_view n) { ended.emplace_back(n); });

    EXPECT_EQ(CommandFunc::RunCommand(L"Outer"), 0);
    EXPECT_EQ(g_ran, (std::vector<std::wstring>{L"Outer", L"Inner", L"after"}));
    EXPECT_FALSE(cmdmng::HasCommand(L"Inner"));
    EXPECT_EQ(cmdmng::RunningCommand(), L"");

    EXPECT_EQ(CommandFunc::RunCommand(L"Broken"), -3);
    EXPECT_EQ(console.Prints().back(), L"Command Broken failed: bad model");
    EXPECT_EQ(ended, (std::vector<std::wstring>{L"Inner", L"Outer", L"Broken"}));

    cmdmng::RemoveCommandEndListener(key);
    cmdmng::RegisterHostCommand(L"RUVDesign_dsnCalculating_Cal_Design", [] { return 7; });
    EXPECT_EQ(CommandFunc::RunCommand(L"RUVDesign_dsnCalculating_Cal_Design"), 7);
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(CommandTest, RunawayRecursionIsStopped)
{
    int depth = 0;
    CommandFunc::AddCommand(L"Masonry", L"Again", [&] {
        ++depth;
        CommandFunc::RunCommand(L"Again");
    }, 0, L"", nullptr, -1, nullptr);
    EXPECT_EQ(CommandFunc::RunCommand(L"Again"), 0);
    EXPECT_EQ(depth, 16);
    EXPECT_EQ(console.Prints().back(), L"Command Again not run: commands nested too deeply");
}

TEST_F(CommandTest, AbortEndsWithTheCommand)
{
    CommandFunc::AddCommand(L"Masonry", L"Abort", [] { CommandFunc::AbortCurrentInteractive(); }, 0, L"", nullptr,
                            -1, nullptr);
    CommandFunc::RunCommand(L"Abort");
    console.PushInt(2);
    int v = 0;
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), 0);  // the abort did not outlive its command
    EXPECT_EQ(v, 2);
}

TEST_F(CmdMngTest, FloorComboKeepsTheListAndReportsUserChanges)
{
    std::vector<int> notified;
    cmdmng::SetFloorComboHandler([&](int i) { notified.push_back(i); });

    CommandFunc::FloorComboResetContent();
    EXPECT_EQ(CommandFunc::FloorComboAddString(L"第1层"), 0);
    EXPECT_EQ(CommandFunc::FloorComboAddString(L"第2层"), 1);
    EXPECT_EQ(CommandFunc::FloorComboAddString(nullptr), -1);
    EXPECT_EQ(cmdmng::FloorComboCurSel(), -1);
    EXPECT_EQ(CommandFunc::FloorComboSetCurSel(1), 1);
    EXPECT_EQ(cmdmng::FloorComboCurSel(), 1);
    EXPECT_TRUE(notified.empty());  // the plug-in's own change is no user change

    EXPECT_EQ(cmdmng::SelectFloorByUser(0), 0);
    EXPECT_EQ(cmdmng::SelectFloorByUser(2), -1);
    EXPECT_EQ(notified, std::vector<int>{0});
    EXPECT_EQ(cmdmng::FloorComboCurSel(), 0);

    EXPECT_EQ(CommandFunc::FloorComboSetCurSel(5), -1);
    EXPECT_EQ(cmdmng::FloorComboCurSel(), -1);
    EXPECT_EQ(cmdmng::FloorComboItems(), (std::vector<std::wstring>{L"第1层", L"第2层"}));
    CommandFunc::FloorComboResetContent();
    EXPECT_TRUE(cmdmng::FloorComboItems().empty());
}

TEST_F(CmdMngTest, BrowsePathDialogWritesOnlyWhatFits)
{
    wchar_t buf[CommandFunc::kBrowsePathCapacity];
    buf[0] = L'#';
    console.PushFolder(L"D:\\工程\\住宅");
    console.PushFolderCancel();
    console.PushFolder(std::wstring(CommandFunc::kBrowsePathCapacity, L'a'));

    EXPECT_EQ(CommandFunc::BrowsePathDialog(L"选择工程所在路径", buf, 592, nullptr, nullptr), 0);
    EXPECT_STREQ(buf, L"D:\\工程\\住宅");
    buf[0] = L'#';
    EXPECT_NE(CommandFunc::BrowsePathDialog(L"选择工程所在路径", buf, 592, nullptr, nullptr), 0);
    EXPECT_NE(CommandFunc::BrowsePathDialog(L"选择工程所在路径", buf, 592, nullptr, nullptr), 0);
    EXPECT_EQ(buf[0], L'#');
    EXPECT_NE(CommandFunc::BrowsePathDialog(L"t", nullptr, 592, nullptr, nullptr), 0);
    EXPECT_EQ(console.FolderRequests().size(), 3u);
}

TEST_F(CmdMngTest, SettingsAndOutputCallsAreKept)
{
    EXPECT_EQ(CommandFunc::IsEnableChangeSelectMethodbyTab(), 1);
    EXPECT_EQ(CommandFunc::EnableChangeSelectMethodbyTab(0), 1);
    EXPECT_EQ(CommandFunc::IsEnableChangeSelectMethodbyTab(), 0);
    CommandFunc::Zoome();
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), 1);
    EXPECT_EQ(CommandFunc::SetUsePDFDefaultColor(0), 1);
    EXPECT_EQ(cmdmng::UsePDFDefaultColor(), 0);

    // Recorded as called. The folder "D:\p" does not exist: every write
    // into it fails; the colour table is taken.
    EXPECT_EQ(CommandFunc::SetPDFColor(qoiColor::ColorCFG), 0);
    EXPECT_EQ(CommandFunc::BeginRenderPDFFile(L"D:\\p\\砌体计算结果.pdf"), -1);
    EXPECT_EQ(CommandFunc::BeginPDFPage(), -1);
    EXPECT_EQ(CommandFunc::RenderPDF(nullptr), -1);
    EXPECT_EQ(CommandFunc::EndPDFPage(), -1);
    EXPECT_EQ(CommandFunc::EndRenderPDFFile(), -1);
    EXPECT_EQ(GraphicFunc::SaveAs(L"D:\\p\\墙体", L""), -1);
    EXPECT_EQ(GraphicFunc::SaveDwg(L"D:\\p\\墙体"), -1);
    EXPECT_EQ(cmdmng::OutputCalls(),
              (std::vector<std::wstring>{L"SetPDFColor()", L"BeginRenderPDFFile(D:\\p\\砌体计算结果.pdf)",
                                         L"BeginPDFPage()", L"RenderPDF()", L"EndPDFPage()", L"EndRenderPDFFile()",
                                         L"SaveAs(D:\\p\\墙体)", L"SaveDwg(D:\\p\\墙体)"}));
}
