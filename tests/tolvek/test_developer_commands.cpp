// The developer and test commands of the module and the run comparison
// driven by a host script, on the example buildings.
#include <gtest/gtest.h>

#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>

#include <fstream>
#include <string>

#include <afx/filedialog.h>
#include <kivelt/KiveltFun.h>

#include <optional>

#include "TolvekFixture.h"
#include "TolvekTestDialogs.h"

namespace {

using tolvektest::TolvekHost;

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TolvekHost, ScriptSavesBothRunsAndComparesThemWallByWall) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    cmdmng::SetScriptRunning(true);
    console.Clear();
    ruvsmw::SetScriptParams(
        {L"FeaType=0", L"SaveForCompare=1", L"FeaType=1", L"SaveForCompare=1", L"OutputCompare=1"});
    EXPECT_TRUE(Run(L"SelCommand"));
    cmdmng::SetScriptRunning(false);

    const auto& d = dir;
    for (const char* name : {"QTruvData_0.out", "QTruvData_1.out", "QTRUV_0.out", "QTRUV_1.out", "QTTotal_0.out",
                             "QTTotal_1.out", "qtCompare_Model.txt"})
        EXPECT_TRUE(std::filesystem::exists(d / name)) << name;
    const int storeys = Global().GetFloorNum();
    int walls = 0;
    for (int k = 1; k <= storeys; ++k) {
        EXPECT_TRUE(std::filesystem::exists(d / ("QTDetail" + std::to_string(k) + "_0.out"))) << k;
        EXPECT_TRUE(std::filesystem::exists(d / ("QTDetail" + std::to_string(k) + "_1.out"))) << k;
        qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(k - 1)];
        walls += static_cast<int>(f.GetBigWallVector()->size() + f.GetSmallWallVector()->size());
    }
    EXPECT_TRUE(std::filesystem::exists(d / win::ToFsPath((Project().GetProjectName() + L"_1.qt").GetString())));
    // The command window names the files while the script runs.
    EXPECT_TRUE(PrintedPart(L"qtCompare_Model.txt"));

    // Every wall of the model is compared once and passes: one pass mark
    // per big and small wall, no failure mark.
    const std::string table = ReadAll(d / "qtCompare_Model.txt");
    const std::string pass = win::ToAnsi(L"√", 936), fail = win::ToAnsi(L"×", 936);
    int passes = 0;
    for (size_t at = table.find(pass); at != std::string::npos; at = table.find(pass, at + 1))
        ++passes;
    EXPECT_GT(walls, 0);
    EXPECT_EQ(passes, walls);
    EXPECT_EQ(table.find(fail), std::string::npos);
}

}  // namespace

namespace {

TEST_F(TolvekHost, SaveForCompareCommandUsesTheRunNumberOfTheStiffnessSwitch) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    // The finite-element switch starts on: the set is run 1.
    ASSERT_EQ(qtGlobalData::GetTestFlag(2), 1);
    EXPECT_TRUE(Run(L"TOutCompare"));
    EXPECT_TRUE(std::filesystem::exists(dir / "QTruvData_1.out"));
    EXPECT_TRUE(std::filesystem::exists(dir / "QTRUV_1.out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "QTruvData_0.out"));
    // Without a script the file names are not printed.
    EXPECT_FALSE(PrintedPart(L"QTruvData_1.out"));

    // "TT" in a script switches the stiffness route; by hand it asks which.
    cmdmng::SetScriptRunning(true);
    EXPECT_TRUE(Run(L"TT"));
    cmdmng::SetScriptRunning(false);
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), 0);
    const int flag1 = qtGlobalData::GetTestFlag(1);
    console.PushInt(1);
    EXPECT_TRUE(Run(L"TT"));
    EXPECT_EQ(qtGlobalData::GetTestFlag(1), flag1 ? 0 : 1);
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), 0);
    qtGlobalData::SetTestFlag(1, flag1);
    qtGlobalData::SetTestFlag(2, 1);
}

TEST_F(TolvekHost, CalcFlagSetsTheDesignRunsAndACancelSetsBoth) {
    OpenExample("brick-residence");
    EnterTab();
    struct Case {
        int answer;  // -1: cancelled
        int frame, concrete;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{2, 1, 0}, Case{3, 1, 1}, Case{-1, 1, 1}}) {
        SCOPED_TRACE(c.answer);
        Project().SetCalcDK(c.answer == -1 ? 0 : 7);
        Project().SetCalcQT3D(c.answer == -1 ? 0 : 7);
        if (c.answer >= 0)
            console.PushInt(c.answer);
        else
            console.PushIntCode(kQoiInputCancel);
        EXPECT_TRUE(Run(L"CalcFlag"));
        EXPECT_EQ(Project().IsCalcDK(), c.frame);
        EXPECT_EQ(Project().IsCalcQT3D(), c.concrete);
    }
}

TEST_F(TolvekHost, QTDrawShowsTheNaturalStoreyAskedForAndRefusesOtherNumbers) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    const int storeys = Global().GetFloorNum();
    ASSERT_GE(storeys, 3);
    console.Clear();
    console.PushInt(storeys + 1);  // refused, asked again
    console.PushInt(3);
    console.PushInt(7);            // refused, asked again
    console.PushInt(4);
    EXPECT_TRUE(Run(L"QTDraw"));
    CString refused;
    refused.Format(L"输入的自然层号无效, 请输入1到%d之间的整数", storeys);
    EXPECT_TRUE(Printed(refused.GetString()));
    EXPECT_TRUE(Printed(L"输入的绘制类型无效, 请输入1到6之间的整数"));
    // Natural storey 3 is the storey of index 2.
    EXPECT_EQ(Global().GetCurrentFloorID(), 2);
    EXPECT_EQ(Global().GetDrawFlag(), 4);

    // A cancel ends it without a change.
    console.PushIntCode(kQoiInputCancel);
    EXPECT_TRUE(Run(L"QTDraw"));
    EXPECT_EQ(Global().GetCurrentFloorID(), 2);
}

TEST_F(TolvekHost, Test3ShowsTheFrameLoadDrawingsInTurnAndPathOpensTheProjectFolder) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    console.Clear();
    console.PushInt(1);
    Run(L"Test3");
    console.PushInt(1);
    Run(L"Test3");
    EXPECT_TRUE(Printed(L"非底框结构不能显示底框恒荷载。") || Asked(L"非底框结构不能显示底框恒荷载。"));
    EXPECT_TRUE(Printed(L"非底框结构不能显示底框活荷载。") || Asked(L"非底框结构不能显示底框活荷载。"));

    winClearShellCalls();
    EXPECT_TRUE(Run(L"path"));
    const auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, L"open");
    EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
    EXPECT_NE(calls[0].file.find(L"masonry-test-"), std::wstring::npos);
}

TEST_F(TolvekHost, TestMenuSwitchesTheWallLengthRuleAndOpensMeshFilesThroughTheFileDialog) {
    OpenExample("brick-residence");
    EnterTab();
    const int before = KiveltFun::WallLenConsiderCross();
    console.Clear();
    console.PushInt(1);
    console.PushInt(1);
    EXPECT_TRUE(Run(L"Test1"));
    EXPECT_EQ(KiveltFun::WallLenConsiderCross(), before ? 0 : 1);
    CString line;
    line.Format(L"墙长是否端部 %d", before ? 0 : 1);
    EXPECT_TRUE(Printed(line.GetString()));
    KiveltFun::SetWallLenConsiderCross(before);

    // Entry 6: the open dialog offers the mesh files; a cancel draws nothing,
    // a missing file is not drawn.
    std::vector<CString> filters;
    int answers = 0;
    AfxSetFileDialogHook([&](const CFileDialog& d, CString& path) {
        filters.push_back(d.GetFilter());
        path = (dir.WinFolder() + L"none.dat").c_str();
        return answers++ == 0 ? IDCANCEL : IDOK;
    });
    console.PushInt(6);
    EXPECT_TRUE(Run(L"Test1"));
    console.PushInt(6);
    EXPECT_TRUE(Run(L"Test1"));
    AfxSetFileDialogHook(nullptr);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0], L"dat files (*.dat)|*.dat|txt files (*.txt)|*.txt|all files (*.*)|*.*||");
}

TEST_F(TolvekHost, StrengthTableOfBurntBrickAgainstTheCodeTables) {
    OpenExample("brick-residence");
    EnterTab();
    AfxSetModalHook([](CDialog& d, UINT id, int round) {
        if (id != IDD_TEST_STRENGTH || round > 0)
            return IDCANCEL;
        AfxTypeDlgItemText(d, CDlgTestQD::IDC_M_FROM, L"5");
        AfxTypeDlgItemText(d, CDlgTestQD::IDC_M_TO, L"7.5");
        AfxTypeDlgItemText(d, CDlgTestQD::IDC_MU_FROM, L"10");
        AfxTypeDlgItemText(d, CDlgTestQD::IDC_MU_TO, L"10");
        return IDOK;
    });
    const std::wstring out = dir.WinFolder() + L"strength";
    AfxSetFileDialogHook([&](const CFileDialog& d, CString& path) {
        EXPECT_FALSE(d.IsOpenDialog());
        path = out.c_str();
        return IDOK;
    });
    winClearShellCalls();
    EXPECT_TRUE(Run(L"TestQD"));
    AfxSetFileDialogHook(nullptr);
    AfxSetModalHook({});
    // The save dialog adds ".txt"; the table opens in the shell.
    const std::string text = ReadAll(dir / "strength.txt");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(winShellCalls().size(), 1u);
    const std::wstring table = win::FromAnsi(text, 936);
    EXPECT_EQ(table.rfind(std::wstring(77, L'=') + L"\r\n", 0), 0u);
    // GB 50003-2011: burnt brick MU10 with M5 mortar f = 1.50 MPa (Table
    // 3.2.1-1), E = 1600 f = 2400 MPa, G = 0.4 E = 960 MPa (3.2.5), fv =
    // 0.11 MPa (Table 3.2.2); with M7.5 f = 1.69, E = 2704, G = 1081.6,
    // fv = 0.14. Mixed mortar, 5 m2 and quality B: no reduction (3.2.3,
    // 4.1.5). Strengths in kN/m2, moduli in MPa.
    EXPECT_NE(table.find(L"烧结砖     B     0    5.0   10.0  1500.00,    2400.00,     960.00,     110.00\r\n\r\n"),
              std::wstring::npos);
    EXPECT_NE(table.find(L"烧结砖     B     0    7.5   10.0  1690.00,    2704.00,    1081.60,     140.00\r\n\r\n"),
              std::wstring::npos);
    EXPECT_EQ(winShellCalls()[0].operation, L"open");
}

TEST(StrengthTableGrades, RangesOfTheGradeLists) {
    const std::vector<double> M = {0.0, 2.5, 5.0, 7.5, 10.0, 15.0, 20.0};
    EXPECT_EQ(CDlgTestQD::GradeRange(M, 2.5, 20.0), (std::vector<double>{2.5, 5.0, 7.5, 10.0, 15.0, 20.0}));
    EXPECT_EQ(CDlgTestQD::GradeRange(M, 5.2, 7.2), (std::vector<double>{5.0, 7.5}));
    EXPECT_EQ(CDlgTestQD::GradeRange(M, 5.2, 7.0), (std::vector<double>{5.0}));
    // Nothing above from: the first of the list; nothing below to: the last.
    EXPECT_EQ(CDlgTestQD::GradeRange(M, 40.0, 60.0), M);
    EXPECT_EQ(CDlgTestQD::GradeRange(M, 7.5, 5.0), (std::vector<double>{}));
}

}  // namespace

namespace {

TEST_F(TolvekHost, QttRechecksThePickedSmallWallAndTest2RedrawsIt) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(Run(L"ShowCompress"));  // drawing type 5
    qtGlobalData& g = Global();
    qtFloor* storey = g.GetFloor(g.GetCurrentFloorID());
    ASSERT_NE(storey, nullptr);
    qtSmallWall* wall = nullptr;
    for (qtSmallWall& w : *storey->GetSmallWallVector())
        if (!wall || w.GetLength() > wall->GetLength())
            wall = &w;
    ASSERT_NE(wall, nullptr);
    const double resistance = wall->GetResistanceN();
    ASSERT_GT(resistance, 0.0);
    wall->SetResistanceN(0.0);
    const gePoint2d a = wall->GetStartPt(), b = wall->GetEntPt();

    // Small walls, one pick at the wall's midpoint, then the prompt cancelled.
    console.PushInt(1);
    console.PushPickAt(gePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    // It ran: an interface command answers 0, so a script goes on.
    EXPECT_EQ(ruvsmw::RunUICommand(L"qtt"), std::optional<std::int64_t>(0));
    EXPECT_DOUBLE_EQ(wall->GetResistanceN(), resistance);

    // "Test2" only redraws: the value stays as it is.
    wall->SetResistanceN(0.0);
    console.PushInt(1);
    console.PushPickAt(gePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    EXPECT_TRUE(Run(L"Test2"));
    EXPECT_EQ(wall->GetResistanceN(), 0.0);
    EXPECT_EQ(console.Unused(), 0);
}

}  // namespace

namespace {

TEST_F(TolvekHost, AStoreyTooLongForTheReaderIsNotSavedForComparison) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    // 1001 small walls on storey 2: one more than a set may hold. The
    // storey's own list is swapped back afterwards, so the members that
    // point into it stay valid.
    std::vector<qtSmallWall>& walls = *Global().GetFloor(1)->GetSmallWallVector();
    ASSERT_FALSE(walls.empty());
    std::vector<qtSmallWall> many(walls);
    many.resize(1001, walls.front());
    walls.swap(many);
    console.Clear();
    EXPECT_FALSE(Run(L"TOutCompare"));
    walls.swap(many);
    EXPECT_TRUE(PrintedPart(L"第2层的墙体记录")) << "the refusal names the storey";
    EXPECT_FALSE(std::filesystem::exists(dir / "QTruvData_1.out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "QTRUV_1.out"));
}

}  // namespace
