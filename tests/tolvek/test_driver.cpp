// The calculation driver on the example buildings: the run with its
// messages in order, the result file and the project restored from it, the
// refusals in front of the run and of the editing and display commands, and
// the model cleared when the stored state cannot be trusted.
#include <nlohmann/json.hpp>

#include <fstream>

#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

const wchar_t* const kDone = L"砌体计算完成。";
const wchar_t* const kClosing = L"计算结束：";
const wchar_t* const kNoDesign = L"本主机没有砼构件设计";
const wchar_t* const kModelNotLeftCalc = L"未正确退出建模模块，不能进行计算";
const wchar_t* const kModelNotLeft = L"未正确退出建模模块，请回到建模模块重新进行退出时相关处理。";
const wchar_t* const kNoResults = L"计算未顺利完成或计算结果文件读取失败，请重新计算。";

// The run's closing line: the last line printed, empty when that is not one.
std::wstring ClosingLine(const cmdmng::RecordingConsole& console) {
    const auto& p = console.Prints();
    return !p.empty() && p.back().rfind(kClosing, 0) == 0 ? p.back() : std::wstring();
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Position of a printed line, -1 when it was not printed.
long PrintIndex(const cmdmng::RecordingConsole& console, const std::wstring& line) {
    const auto& p = console.Prints();
    const auto it = std::find(p.begin(), p.end(), line);
    return it == p.end() ? -1 : static_cast<long>(it - p.begin());
}

// Position of the first progress event naming `part`, -1 when none did.
long FirstProgress(const std::wstring& part) {
    const auto& events = ferrox::Events();
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].text.find(part) != std::wstring::npos)
            return static_cast<long>(i);
    return -1;
}

TEST_F(TolvekHost, CalcAllCompletesWritesTheResultFileAndIsRestoredOnReentry) {
    OpenExample("brick-residence");
    EnterTab();
    console.Clear();
    ferrox::ClearEvents();
    ASSERT_TRUE(Run(L"CalcAll"));

    // The masonry run's line, then the run's one closing line, the last.
    // The building has concrete members (its beams) but no bottom frame:
    // this host has no concrete-member design, said once, in the closing
    // line, and nothing of a frame.
    ASSERT_TRUE(Global().BHaveConcreteMember());
    const long done = PrintIndex(console, kDone);
    const std::wstring closing = ClosingLine(console);
    ASSERT_GE(done, 0);
    ASSERT_FALSE(closing.empty());
    EXPECT_LT(done, static_cast<long>(console.Prints().size()) - 1);
    EXPECT_EQ(PrintedCount(kNoDesign), 1);
    EXPECT_EQ(PrintedCount(L"未完成"), 0);
    EXPECT_FALSE(PrintedPart(L"底框"));
    EXPECT_FALSE(Global().IsConMemCalced());
    // The progress sections in the driver's order: conversion and loads, the
    // storey calculation chain, the reports.
    const long conversion = FirstProgress(L"模型转换及荷载计算");
    const long shear = FirstProgress(L"墙剪力分配计算");
    const long local = FirstProgress(L"局部受压计算");
    const long reports = FirstProgress(L"砌体计算结果输出");
    ASSERT_GE(conversion, 0);
    EXPECT_LT(conversion, shear);
    EXPECT_LT(shear, local);
    EXPECT_LT(local, reports);
    EXPECT_FALSE(ferrox::Current().open);

    EXPECT_TRUE(std::filesystem::exists(ResultFile())) << ResultFile();
    EXPECT_TRUE(Global().IsQTCalced());
    EXPECT_EQ(Global().GetFloorNum(), 6);
    EXPECT_EQ(Global().GetDrawFlag(), 3);
    EXPECT_EQ(gCalcedInSession, 1);
    // The storeys are within the height rules: no warnings window.
    EXPECT_EQ(MenuManager().GetMsgShowDlg(), nullptr);

    // Back in the tab with the model unchanged: the results come from the
    // file, without a conversion.
    LeaveTab();
    Global().ClearData();
    ferrox::ClearEvents();
    console.Clear();
    EnterTab();
    EXPECT_FALSE(ProgressShowed(L"模型转换"));
    EXPECT_EQ(Global().GetFloorNum(), 6);
    EXPECT_TRUE(Global().IsQTCalced());
    EXPECT_TRUE(Global().IsKiveltEqu2Model());
    EXPECT_EQ(gCalcedInSession, 0);
    EXPECT_TRUE(Run(L"ShowSeis"));  // the results are there: the drawing is shown
    EXPECT_FALSE(Asked(kNoResults));
    EXPECT_EQ(Global().GetDrawFlag(), 3);
}

// The closing line of each example: the masonry storeys, the checks that
// did not pass by kind, and the concrete members the host's designs would
// take (the bottom frame's 21 columns among them), which this host leaves
// undesigned.
TEST_F(TolvekHost, CalcAllCompletesOnEveryExample) {
    struct Case {
        const char* name;
        const wchar_t* closing;
    };
    const Case cases[] = {
        {"brick-residence",
         L"计算结束：砌体6层，4项验算不满足（受压4），见各层计算书；本主机没有砼构件设计，砌体层砼构件（梁34根）未作设计。"},
        {"two-towers",
         L"计算结束：砌体4层，各项验算均满足；本主机没有砼构件设计，砌体层砼构件（梁1根）未作设计。"},
        {"bottom-frame",
         L"计算结束：砌体4层，各项验算均满足；本主机没有砼构件设计，底框（柱21根、梁32根）未作设计。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        OpenExampleIn(folder, c.name, kRuvStateResultsValid);
        EnterTab();
        console.Clear();
        EXPECT_TRUE(Run(L"CalcAll"));
        EXPECT_TRUE(Printed(kDone));
        EXPECT_EQ(ClosingLine(console), c.closing);
        EXPECT_TRUE(std::filesystem::exists(ResultFile()));
        if (qtGlobalData::IsFrame()) {
            // The host's frame design is not part of this host: the run says
            // so rather than claiming it.
            EXPECT_FALSE(PrintedPart(L"底框设计完成"));
            EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
            EXPECT_TRUE(std::filesystem::exists(ResultFile().parent_path() / "DKLoad.dat"));
            EXPECT_FALSE(Global().IsDKCalced());
        }
        LeaveTab();
    }
}

TEST_F(TolvekHost, CalcRefusesAModelThatChangedSinceTheModellingModule) {
    OpenExample("brick-residence", 0);
    EnterTab();
    console.Clear();
    EXPECT_FALSE(Run(L"CalcAll"));
    EXPECT_TRUE(Asked(kModelNotLeftCalc));
    EXPECT_FALSE(Printed(kDone));
    EXPECT_FALSE(ProgressShowed(L"模型转换及荷载计算"));
    EXPECT_FALSE(std::filesystem::exists(ResultFile()));
}

TEST_F(TolvekHost, StructureTypeQuestionDecidesWhetherTheRunGoesOn) {
    OpenExample("brick-residence");
    EnterTab();
    ruvspara::Set(101, 10114);
    ruvSParaSave();
    const std::wstring question = L"结构体系不是砌体/底框结构，程序将无法进行计算，是否强制设为砌体结构？";

    console.Clear();
    console.PushAnswer(cmdmng::kIdNo);
    EXPECT_FALSE(Run(L"CalcQT"));
    EXPECT_TRUE(Asked(question));
    EXPECT_FALSE(Printed(kDone));
    EXPECT_EQ(ruvGetSPara(101)->iVal, 10114);

    console.Clear();
    console.PushAnswer(cmdmng::kIdYes);
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_TRUE(Asked(question));
    EXPECT_EQ(ruvGetSPara(101)->iVal, qtProject::kTypeMasonry);
    EXPECT_TRUE(Printed(kDone));
    // "CalcQT" runs no host design.
    EXPECT_FALSE(Contains(ClosingLine(console), L"砼构件"));

    // A running host script counts as consent.
    ruvspara::Set(101, 10114);
    ruvSParaSave();
    console.Clear();
    cmdmng::SetScriptRunning(true);
    EXPECT_TRUE(Run(L"CalcQT"));
    cmdmng::SetScriptRunning(false);
    EXPECT_TRUE(Printed(kDone));
}

TEST_F(TolvekHost, CalcByParaWithEveryBoxClearedAndNoResultsRunsTheMasonryAlone) {
    OpenExample("brick-residence");
    EnterTab();
    UINT shown = 0;
    AfxSetModalHook([&shown](CDialog& dialog, UINT id, int) {
        shown = id;
        for (int box : {CDlgCalcPara::IDC_CONCRETE, CDlgCalcPara::IDC_FRAME, CDlgCalcPara::IDC_MASONRY})
            AfxClickDlgItem(dialog, box);
        return static_cast<int>(IDOK);
    });
    console.Clear();
    EXPECT_TRUE(Run(L"CalcByPara"));
    EXPECT_EQ(shown, 4006u);
    EXPECT_TRUE(Printed(kDone));
    EXPECT_FALSE(Contains(ClosingLine(console), L"砼构件"));

    // Cancel runs nothing.
    AfxSetModalHook([](CDialog&, UINT, int) { return static_cast<int>(IDCANCEL); });
    console.Clear();
    EXPECT_TRUE(Run(L"CalcByPara"));
    EXPECT_TRUE(console.Prints().empty());
}

TEST_F(TolvekHost, WarningsOfTheHeightRulesAppearInTheMessageWindow) {
    // Storey 2 raised to 3.9 m, above the 3.6 m of GB 50011-2010 7.1.3.
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    nlohmann::json model;
    {
        std::ifstream in(std::filesystem::path(source) / "examples" / "brick-residence" / "building.json");
        in >> model;
    }
    model["storeys"][1]["height"] = 3900;
    std::ofstream(dir / "building.json") << model.dump(1);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "design-parameters.json", testsupport::ModelParameterValues(), &error)) << error;
    ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
    ASSERT_EQ(ruvSetModuleDataState(kRuvStateResultsValid), 0);
    EnterTab();

    EXPECT_TRUE(Run(L"CalcQT"));
    CDlgMsgShow* window = MenuManager().GetMsgShowDlg();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    const std::wstring text = window->m_strText.GetString();
    EXPECT_EQ(text.rfind(L"警告：\r\n    ", 0), 0u) << win::ToAnsi(text, CP_UTF8);
    EXPECT_NE(text.find(L"第1塔第2层高度为3.90m"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 9), L"计算结果仅供参考。");
    CString shown;
    window->GetDlgItemText(CDlgMsgShow::IDC_TEXT, shown);
    EXPECT_EQ(shown, window->m_strText);
    EXPECT_TRUE(Printed(kDone));  // warnings never stop the run

    // A second run reuses the open window.
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_EQ(MenuManager().GetMsgShowDlg(), window);
}

// The storey limit of GB 50011-2010 Table 7.1.2 warns with the height rules
// and never stops the run: the six-storey example at 8 degrees (0.30 g),
// where brick masonry may have 5 storeys and 15 m.
TEST_F(TolvekHost, StoreyCountAboveTheCodeLimitWarnsAndTheRunGoesOn) {
    OpenExample("brick-residence");
    ruvSetSPara(302, 30205);
    ruvSetSPara(313, 0.24f);
    ASSERT_EQ(ruvSParaSave(), 1);
    EnterTab();
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_TRUE(Printed(kDone));
    EXPECT_EQ(Project().GetSeismIntensity(), 30205);
    CDlgMsgShow* window = MenuManager().GetMsgShowDlg();
    ASSERT_NE(window, nullptr);
    const std::wstring text = window->m_strText.GetString();
    EXPECT_EQ(text.rfind(L"警告：\r\n    ", 0), 0u) << win::ToAnsi(text, CP_UTF8);
    EXPECT_NE(text.find(L"    塔1层数为6层，超过规范限值(5层)。"), std::wstring::npos) << win::ToAnsi(text, CP_UTF8);
    EXPECT_EQ(text.substr(text.size() - 9), L"计算结果仅供参考。");

    // At 8 degrees (0.20 g) six storeys are allowed: no storey line.
    ruvSetSPara(302, 30204);
    ruvSetSPara(313, 0.16f);
    ASSERT_EQ(ruvSParaSave(), 1);
    window->m_strText.Empty();
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_EQ(std::wstring(window->m_strText.GetString()).find(L"层数为"), std::wstring::npos);
}

TEST_F(TolvekHost, DisplayCommandsNeedResults) {
    OpenExample("brick-residence");
    EnterTab();
    console.Clear();
    EXPECT_FALSE(Run(L"ShowSeis"));
    EXPECT_TRUE(Asked(kNoResults));
    EXPECT_EQ(Global().GetDrawFlag(), 0);
    EXPECT_FALSE(Run(L"ShowOverTurnM"));

    ASSERT_TRUE(Run(L"CalcQT"));
    console.Clear();
    EXPECT_TRUE(Run(L"ShowOverTurnM"));
    // A frame drawing on a building without a frame: the notice, the type
    // kept, the plan not drawn again.
    EXPECT_FALSE(Run(L"DKBeamLoad"));
    EXPECT_TRUE(Asked(L"非底框结构不能显示底框墙梁荷载。"));
    EXPECT_EQ(Global().GetDrawFlag(), 31);
    EXPECT_FALSE(PrintedPart(L"结果图绘制功能尚未提供"));
    EXPECT_FALSE(Run(L"ShowTurnMXF"));
    EXPECT_TRUE(Asked(L"非底框结构不能显示底框倾覆力矩。"));
    // The display bar shows the drawing type.
    CDlgShowPara* bar = MenuManager().GetShowParaDlg();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_nDrawRadio, 20);
    ASSERT_NE(bar->GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar->GetCheckedRadioButton(4070, 4106), 4091);  // "地震 X向"
    // The amplitude buttons belong to the wall-beam load drawings only; the
    // frame drawings are disabled on a building without a frame.
    EXPECT_FALSE(bar->GetDlgItem(CDlgShowPara::IDC_AMP_UP)->IsWindowEnabled());
    EXPECT_FALSE(bar->GetDlgItem(4091)->IsWindowEnabled());
    EXPECT_TRUE(bar->GetDlgItem(CDlgShowPara::IDC_APPLY)->IsWindowEnabled());
    Global().SetDrawFlag(31);
    bar->SyncWithDrawingType();
    EXPECT_EQ(bar->GetCheckedRadioButton(4070, 4106), 4101);  // "墙梁荷载"
    EXPECT_TRUE(bar->GetDlgItem(CDlgShowPara::IDC_AMP_UP)->IsWindowEnabled());
}

TEST_F(TolvekHost, EditingCommandsStopOnAnOutOfDateModelOrARefusedStrengthening) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    console.Clear();
    EXPECT_FALSE(Run(L"NewWall"));
    EXPECT_TRUE(Asked(L"当前不是加固模型，请先到参数的鉴定加固页勾选鉴定加固，并指定为加固模型。"));
    EXPECT_FALSE(PrintedPart(L"新增墙功能尚未提供"));

    ASSERT_EQ(ruvSetModuleDataState(0), 0);
    console.Clear();
    for (const wchar_t* name : {L"SetCZQ", L"SetZHQ"}) {
        EXPECT_FALSE(Run(name));
        EXPECT_TRUE(Asked(kModelNotLeft));
    }
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_EQ(Global().GetDrawFlag(), 3);
}

TEST_F(TolvekHost, ADamagedResultFileClearsTheModelOnEntering) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    LeaveTab();
    const auto file = ResultFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);

    EnterTab();
    EXPECT_EQ(Global().GetFloorNum(), 0);
    EXPECT_FALSE(Global().IsQTCalced());
    EXPECT_FALSE(Global().IsKiveltEqu2Model());
    // The next editing command converts the host model anew.
    ferrox::ClearEvents();
    EXPECT_EQ(EnsureModelConverted(), 1);
    EXPECT_EQ(Global().GetFloorNum(), 6);
}

// An edit of the saved design parameters counts like an edit of the model:
// the next session does not restore results calculated with the old
// intensity, and the next calculation converts anew with the new one. The
// host's own saves of the parameters (every calculation makes one) do not.
TEST_F(TolvekHost, AnEditOfTheDesignParametersDropsTheStoredResults) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    EXPECT_EQ(Project().GetSeismIntensity(), 30202);
    LeaveTab();
    const std::filesystem::path parameters = dir / ruvspara::kParameterFileName;
    ASSERT_TRUE(std::filesystem::exists(parameters));  // saved by the run

    // The host opens the project again, as it opens it at start.
    auto reopen = [&]() {
        ruvcad::CloseProject();
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        std::string error;
        ASSERT_TRUE(ruvspara::Open(parameters, testsupport::ModelParameterValues(), &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
    };

    // Unchanged: the results come from the result file.
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(qtProject::GetModuleDataState(), kRuvStateResultsValid);
    EnterTab();
    EXPECT_TRUE(Global().IsQTCalced());
    EXPECT_EQ(Global().GetFloorNum(), 6);
    LeaveTab();

    // The intensity edited in the file: 7 degrees (0.10 g) to 8 degrees (0.20 g),
    // with its alpha max.
    nlohmann::json doc;
    {
        std::ifstream in(parameters);
        in >> doc;
    }
    int edited = 0;
    for (auto& entry : doc["values"]) {
        if (entry["no"] == 302) {
            entry["int"] = 30204;
            ++edited;
        }
        if (entry["no"] == 313) {
            entry["float"] = 0.16;
            ++edited;
        }
    }
    ASSERT_EQ(edited, 2);
    std::ofstream(parameters) << doc.dump(1) << "\n";
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(qtProject::GetModuleDataState(), 0);
    EnterTab();
    EXPECT_FALSE(Global().IsQTCalced());
    EXPECT_EQ(Global().GetFloorNum(), 0);
    EXPECT_FALSE(Run(L"CalcQT"));  // as after a model edit: back to the modelling module first
    EXPECT_TRUE(Asked(kModelNotLeftCalc));

    // Pre-processed by the host: the calculation converts anew, with 8 degrees.
    ASSERT_EQ(ruvSetModuleDataState(kRuvStatePreprocessed), 0);
    ferrox::ClearEvents();
    ASSERT_TRUE(Run(L"CalcQT"));
    EXPECT_TRUE(ProgressShowed(L"模型转换"));
    EXPECT_EQ(Project().GetSeismIntensity(), 30204);
    EXPECT_TRUE(Global().IsQTCalced());
    LeaveTab();
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(qtProject::GetModuleDataState(), kRuvStatePreprocessed);
}

TEST_F(TolvekHost, AnotherProjectStartsFromAClearedModel) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    LeaveTab();

    testsupport::TempDir other;
    OpenExampleIn(other, "two-towers", kRuvStateResultsValid);
    EnterTab();
    EXPECT_EQ(Global().GetFloorNum(), 0);
    EXPECT_FALSE(Global().IsQTCalced());
    EXPECT_EQ(cmdmng::FloorComboItems().size(), 4u);
    EXPECT_EQ(win::ToFsPath(Project().GetProjectPath().GetString()), win::ToFsPath(other.WinFolder()));
}

TEST_F(TolvekHost, TheStoreyListSelectsTheStorey) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    Global().SetDrawFlag(0);
    for (int index : {2, 5}) {
        ruvEntryPoint(kRuvEntryFloorComboChanged, &index);
        EXPECT_EQ(Global().GetCurrentFloorID(), index);
    }
    int outside = 6;
    ruvEntryPoint(kRuvEntryFloorComboChanged, &outside);
    EXPECT_EQ(Global().GetCurrentFloorID(), 5);
    // Inactive after leaving: nothing moves.
    LeaveTab();
    int first = 0;
    ruvEntryPoint(kRuvEntryFloorComboChanged, &first);
    EXPECT_EQ(Global().GetCurrentFloorID(), 5);
}

TEST_F(TolvekHost, TheFrameDrawingHoldsTheStoreyListOnTheFrameStorey) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(qtGlobalData::IsFrame());
    const int f = Global().GetFrameNum();
    ASSERT_GE(f, 1);
    // A frame drawing moves the storey list to the frame storey and draws it.
    CommandFunc::FloorComboSetCurSel(3);
    console.Clear();
    EXPECT_TRUE(Run(L"DKBeamLoad"));
    EXPECT_EQ(Global().GetDrawFlag(), 31);
    EXPECT_EQ(cmdmng::FloorComboCurSel(), f - 1);
    EXPECT_EQ(Global().GetCurrentFloorID(), f - 1);
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    struct Case {
        int type;
        const wchar_t* line;
    };
    const Case cases[] = {{21, L"当前正绘制底框倾覆力矩图,不能切换楼层"}, {32, L"当前正绘制底框墙梁荷载图,不能切换楼层"}};
    for (const Case& c : cases) {
        Global().SetDrawFlag(c.type);
        CommandFunc::FloorComboSetCurSel(2);
        console.Clear();
        int index = 2;
        ruvEntryPoint(kRuvEntryFloorComboChanged, &index);
        EXPECT_TRUE(Printed(c.line));
        EXPECT_EQ(cmdmng::FloorComboCurSel(), f - 1);
        // Onto the frame storey itself: nothing happens.
        console.Clear();
        index = f - 1;
        ruvEntryPoint(kRuvEntryFloorComboChanged, &index);
        EXPECT_TRUE(console.Prints().empty());
    }
}

TEST_F(TolvekHost, TotalTxtOpensTheBuildingReport) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    winClearShellCalls();
    EXPECT_TRUE(Run(L"TotalTxt"));
    const auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].viaWinExec);
    EXPECT_EQ(calls[0].command.rfind(L"notepad ", 0), 0u);
    EXPECT_NE(calls[0].command.find(L"QTTotal.out"), std::wstring::npos);
}

TEST_F(TolvekHost, AppraisalCommandsOutsideAppraisalModeDoNothing) {
    OpenExample("brick-residence");
    EnterTab();
    console.Clear();
    EXPECT_TRUE(Run(L"JDCalc"));
    EXPECT_TRUE(Run(L"JDShow"));
    EXPECT_TRUE(console.Prints().empty());
    EXPECT_FALSE(Global().IsShowJD());
}

TEST_F(TolvekHost, OpenProjectWithTheFolderDialogCancelledConvertsTheCurrentProject) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_EQ(Global().GetFloorNum(), 0);
    console.Clear();
    EXPECT_TRUE(Run(L"OpenProject"));
    ASSERT_EQ(console.FolderRequests().size(), 1u);
    EXPECT_EQ(console.FolderRequests()[0], L"选择工程所在路径");
    EXPECT_EQ(Global().GetFloorNum(), 6);
    EXPECT_TRUE(Global().IsKiveltEqu2Model());
    EXPECT_FALSE(Global().IsQTCalced());
}

TEST_F(TolvekHost, QTOpenSaysWhetherTheFolderOpened) {
    OpenExample("brick-residence");
    EnterTab();
    testsupport::TempDir empty;
    console.Clear();
    console.PushFolder(empty.WinFolder());
    EXPECT_TRUE(Run(L"QTOpen"));
    EXPECT_TRUE(Printed(L"打开工程失败，请检查工程路径是否正确。"));

    console.Clear();
    console.PushFolder(dir.WinFolder());
    EXPECT_TRUE(Run(L"QTOpen"));
    EXPECT_TRUE(Printed(L"成功打开工程，工程名为\"Brick residence, two units, six storeys\"."));
}

TEST_F(TolvekHost, ParametersThatNeverPassTheirCheckEndTheRun) {
    OpenExample("brick-residence");
    EnterTab();
    // A bottom frame of no storeys never passes the parameter check.
    ruvspara::Set(101, qtProject::kTypeBottomFrame);
    ruvspara::Set(1110, 0);
    ruvSParaSave();
    const std::wstring again = L"是否重新设置参数？";
    auto questionsAgain = [&] {
        return std::count_if(console.Questions().begin(), console.Questions().end(),
                             [&](const cmdmng::QuestionRecord& q) { return q.text == again; });
    };

    // Asked again and again with consent: the loop gives up.
    console.Clear();
    EXPECT_FALSE(Run(L"SetPara"));
    EXPECT_EQ(questionsAgain(), 9);
    EXPECT_TRUE(Printed(L"参数检查未通过，未能完成参数设置。"));

    // The calculation goes through the same loop; the user gives up at the
    // first question and nothing runs.
    console.Clear();
    // The check's notice before the loop and in its first round, then No.
    console.PushAnswer(cmdmng::kIdOk);
    console.PushAnswer(cmdmng::kIdOk);
    console.PushAnswer(cmdmng::kIdNo);
    EXPECT_FALSE(Run(L"CalcQT"));
    EXPECT_EQ(questionsAgain(), 1);
    EXPECT_TRUE(Asked(L"底框结构中底框层数不能为0。"));
    EXPECT_FALSE(Printed(kDone));
    EXPECT_EQ(ClosingLine(console), L"计算结束：砌体计算未完成（设计参数检查未通过）。");
    EXPECT_FALSE(ProgressShowed(L"模型转换及荷载计算"));

    // A host script cannot change the parameters between two rounds.
    console.Clear();
    cmdmng::SetScriptRunning(true);
    EXPECT_FALSE(Run(L"CalcQT"));
    cmdmng::SetScriptRunning(false);
    EXPECT_EQ(questionsAgain(), 0);
    EXPECT_FALSE(Printed(kDone));
}

TEST_F(TolvekHost, ScriptCalcQTValuesChooseTheRuns) {
    OpenExample("brick-residence");
    EnterTab();
    struct Case {
        const wchar_t* param;
        bool concrete;  // the concrete design named in the closing line
    };
    const Case cases[] = {
        {L"CalcQT=1", false}, {L"CalcQT=3", false}, {L"CalcQT=2", false}, {L"CalcQT=4", true}, {L"CalcQT=7", true},
    };
    cmdmng::SetScriptRunning(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(win::ToAnsi(c.param, CP_UTF8));
        console.Clear();
        ruvsmw::SetScriptParams({c.param});
        EXPECT_TRUE(Run(L"SelCommand"));
        EXPECT_TRUE(Printed(kDone));
        const std::wstring closing = ClosingLine(console);
        ASSERT_FALSE(closing.empty());
        // No bottom frame: nothing of a frame design, whatever is asked.
        EXPECT_FALSE(Contains(closing, L"底框"));
        EXPECT_EQ(Contains(closing, L"砌体层砼构件"), c.concrete);
        EXPECT_EQ(Contains(closing, kNoDesign), c.concrete);
        // Nothing but the run's lines: no calculation-state word of a
        // script run among them.
        for (const std::wstring& line : console.Prints())
            EXPECT_FALSE(!line.empty() && line.find_first_not_of(L"0123456789") == std::wstring::npos)
                << win::ToAnsi(line, CP_UTF8);
    }
    cmdmng::SetScriptRunning(false);
}

TEST_F(TolvekHost, AResultFileThatCannotBeSavedIsAFailedRun) {
    OpenExample("brick-residence");
    EnterTab();
    // The save writes beside the target first: a folder in that place makes
    // it fail.
    std::filesystem::path blocked = ResultFile();
    blocked += ".tmp";
    std::filesystem::create_directory(blocked);
    console.Clear();
    EXPECT_FALSE(Run(L"CalcQT"));
    EXPECT_TRUE(Printed(L"砌体计算结果文件未能保存。"));
    EXPECT_TRUE(Printed(L"砌体计算未完成。"));
    EXPECT_FALSE(Printed(kDone));
    EXPECT_TRUE(Contains(ClosingLine(console), L"计算结束：砌体计算未完成"));
    EXPECT_FALSE(std::filesystem::exists(ResultFile()));
}

TEST_F(TolvekHost, LeavingTheTabSavesTheResultsOfAChangedModel) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    // The calculation saved its results: leaving writes nothing again.
    const std::filesystem::path detail = dir.Path() / "QTDetail1.out";
    ASSERT_TRUE(std::filesystem::remove(detail));
    LeaveTab();
    EXPECT_FALSE(std::filesystem::exists(detail));
    EnterTab();

    ASSERT_TRUE(std::filesystem::remove(ResultFile()));
    Global().SetModelChanged(1);
    console.Clear();
    LeaveTab();
    EXPECT_TRUE(std::filesystem::exists(ResultFile()));
    EXPECT_TRUE(console.Questions().empty());

    // A model without results is not saved (and not complained about).
    EnterTab();
    Global().SetAllCalced(0);
    ASSERT_TRUE(std::filesystem::remove(ResultFile()));
    console.Clear();
    LeaveTab();
    EXPECT_FALSE(std::filesystem::exists(ResultFile()));
    EXPECT_TRUE(console.Questions().empty());
}

// "CalcFlag" 1 (the concrete members only): CalcAll on a bottom-frame
// building says the frame design was skipped, not that it was done nor that
// the host lacks it.
TEST_F(TolvekHost, AFrameDesignSkippedByTheFlagsIsSaidSo) {
    OpenExample("bottom-frame");
    EnterTab();
    console.PushInt(1);
    ASSERT_TRUE(Run(L"CalcFlag"));
    console.Clear();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_TRUE(qtGlobalData::IsFrame());
    std::wstring closing = ClosingLine(console);
    EXPECT_TRUE(Contains(closing, L"底框设计按计算标识未进行")) << win::ToAnsi(closing, CP_UTF8);
    EXPECT_FALSE(Contains(closing, L"底框（"));
    EXPECT_FALSE(Contains(closing, L"底框设计完成"));

    // 2 (the frame only) on a building with concrete members above the
    // masonry: the concrete design is the one skipped.
    LeaveTab();
    testsupport::TempDir other;
    OpenExampleIn(other, "brick-residence", kRuvStateResultsValid);
    EnterTab();
    console.PushInt(2);
    ASSERT_TRUE(Run(L"CalcFlag"));
    console.Clear();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_TRUE(Global().BHaveConcreteMember());
    closing = ClosingLine(console);
    EXPECT_TRUE(Contains(closing, L"砼构件设计按计算标识未进行")) << win::ToAnsi(closing, CP_UTF8);
    EXPECT_FALSE(Contains(closing, kNoDesign));
}

}  // namespace
