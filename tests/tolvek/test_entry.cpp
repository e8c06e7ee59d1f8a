// The masonry module's face to the host: the exports, the command table in
// its order, the ribbon and tab handling with the storey list, the script
// keys of "SelCommand" and the integer prompts.
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

// The commands of the group "Masonry" in their registration order.
const std::vector<std::wstring> kCommandTable = {
    L"OpenProject",   L"SetPara",       L"CalcAll",        L"CalcQT",          L"CalcQT_3D",      L"CalcQT_DK",
    L"CalcByPara",    L"SetCalcByTow",  L"SetCalcByFea",   L"SetCalcNotByTow", L"SetCalcNotByFea", L"SetParaFromPre",
    L"ShowSeis",      L"ShowShear",     L"ShowCompress",   L"ShowForceN",      L"ShowLoad",       L"ShowWallNo",
    L"ShowOverTurnM", L"ShowTurnMXF",   L"ShowTurnMYF",    L"ShowTurnMXW",     L"ShowTurnMYW",    L"Show3D",
    L"SaveDWYFiles",  L"DKBeamLoad",    L"DKNodeLoad",     L"ShowPartPress",   L"ShowRatio",      L"InputPressBlock",
    L"TxtOut",        L"TotalTxt",      L"AllTxt",         L"CalcFlag",        L"Output",         L"ColBar",
    L"NewWall",       L"JDCalc",        L"JDShow",         L"JGSet",           L"JGDel",          L"JGShow",
    L"JGReset",       L"JGCopy",        L"SetCZQ",         L"SetZHQ",          L"ShowCZQ",        L"ShowZHQ",
    L"SetMat",        L"SetPMDKParaToFile", L"ShowT",      L"QTOpen",          L"Test1",          L"Test2",
    L"Test3",         L"Test4",         L"TT",             L"TOutCompare",     L"QTDraw",         L"SelCommand",
    L"TestQD",        L"path",
};

std::vector<std::wstring> RegisteredModuleCommands() {
    std::vector<std::wstring> names;
    for (const auto& c : cmdmng::ListCommands()) {
        if (!c.host) {
            EXPECT_EQ(c.group, L"Masonry") << c.name;
            EXPECT_EQ(c.flags, 0x1800000u) << c.name;
            names.push_back(c.name);
        }
    }
    return names;
}

// ---------------------------------------------------------------- exports

TEST(TolvekExports, RegistryRefusesEveryNullPointerAndWritesNothing) {
    struct Case {
        bool version, second, group;
    };
    const Case cases[] = {{false, true, true}, {true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        ruvULong version = 7, second = 7;
        const wchar_t* group = L"unchanged";
        EXPECT_EQ(ruvPluginRegistry(c.version ? &version : nullptr, c.second ? &second : nullptr,
                                    c.group ? &group : nullptr),
                  0x20000007u);
        EXPECT_EQ(version, 7u);
        EXPECT_EQ(second, 7u);
        EXPECT_STREQ(group, L"unchanged");
    }
    ruvULong version = 7, second = 7;
    const wchar_t* group = nullptr;
    EXPECT_EQ(ruvPluginRegistry(&version, &second, &group), 0u);
    EXPECT_EQ(version, 20110101u);
    EXPECT_EQ(second, 0u);
    EXPECT_STREQ(group, L"Masonry");
    EXPECT_EQ(ruvVMCL(), 20110616u);
}

TEST_F(TolvekHost, EntryObjectAnswersTitleGroupVersionAndItself) {
    const wchar_t* text = nullptr;
    ASSERT_EQ(ruvEntryPoint(kRuvEntryGetTitle, &text), 0u);
    EXPECT_STREQ(text, L"砌体模块");
    ASSERT_EQ(ruvEntryPoint(kRuvEntryGetGroupName, &text), 0u);
    EXPECT_STREQ(text, L"Masonry");
    EXPECT_EQ(ruvEntryPoint(kRuvEntryGetVersion, nullptr), 20110101u);
    PluginBase* entry = nullptr;
    ASSERT_EQ(ruvEntryPoint(kRuvEntryGetEntryObject, &entry), 0u);
    EXPECT_EQ(entry, &PluginEntry());
    EXPECT_TRUE(PluginEntry().IsLoaded());
    EXPECT_TRUE(PluginEntry().IsInitialised());
    // Starting the module registered the label save of the masonry tab.
    const auto saves = ruvsmw::RibbonLabelSaves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].tab, L"IDQT_MASONRY");
    EXPECT_EQ(saves[0].text, L"_Save");
    EXPECT_EQ(saves[0].command, L"_Save");
}

// ---------------------------------------------------------------- command table

TEST_F(TolvekHost, RegistersTheSixtyTwoCommandsInOrderAndTheInterfaceCommand) {
    ASSERT_EQ(kCommandTable.size(), 62u);
    EXPECT_EQ(RegisteredModuleCommands(), kCommandTable);
    const auto ui = ruvsmw::UICommands();
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].name, L"qtt");
    EXPECT_EQ(ui[0].flags, 0);

    // A second registration is refused by the host for every name; removal
    // takes the whole group.
    EXPECT_EQ(static_cast<int>(ruvEntryPoint(kRuvEntryUnregisterCommands, nullptr)), 0);
    EXPECT_TRUE(RegisteredModuleCommands().empty());
    EXPECT_EQ(static_cast<int>(ruvEntryPoint(kRuvEntryUnregisterCommands, nullptr)), -1);
}

TEST_F(TolvekHost, CommandsWithoutEffectSucceedQuietly) {
    OpenExample("brick-residence");
    EnterTab();
    console.Clear();
    EXPECT_TRUE(Run(L"AllTxt"));
    EXPECT_TRUE(Run(L"JGShow"));
    EXPECT_TRUE(console.Prints().empty());
}

TEST_F(TolvekHost, ShowTTogglesTheTestMenuStartingWithHiding) {
    const int before = gTestMenuShown;
    ASSERT_TRUE(Run(L"ShowT"));
    EXPECT_EQ(ruvsmw::IsElementShown(L"ID_QTTEST_MENU"), before != 0);
    ASSERT_TRUE(Run(L"ShowT"));
    EXPECT_EQ(ruvsmw::IsElementShown(L"ID_QTTEST_MENU"), before == 0);
    EXPECT_EQ(gTestMenuShown, before);
}

// ---------------------------------------------------------------- tab handling

TEST_F(TolvekHost, EnteringTheTabSetsUpTheRibbonAndFillsTheStoreyList) {
    OpenExample("brick-residence");
    EnterTab();
    EXPECT_EQ(gModuleActive, 1);
    EXPECT_EQ(cmdmng::FloorComboItems(),
              (std::vector<std::wstring>{L"第1层", L"第2层", L"第3层", L"第4层", L"第5层", L"第6层"}));
    EXPECT_EQ(cmdmng::FloorComboCurSel(), 0);
    EXPECT_EQ(ruvsmw::ToolWindowBars(), (std::vector<std::wstring>{L"IDT_COMMON", L"IDT_EDIT2D", L"IDT_EDITQT"}));
    for (const wchar_t* hidden : {L"ID_TopView", L"ID_LeftView", L"ID_FrontView", L"ID_ViewTRF", L"ID_orbit",
                                  L"ID_hideinvisible", L"ID_shader", L"ID_Copy", L"ID_Delete", L"ID_Stretch",
                                  L"ID_ShowAllLayer", L"ID_ShowPartLayer", L"ID_QTTEST_MENU"})
        EXPECT_FALSE(ruvsmw::IsElementShown(hidden)) << win::ToAnsi(hidden, CP_UTF8);
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_SaveAs"));
    EXPECT_TRUE(ruvsmw::IsElementEnabled(L"RUV_M"));
    EXPECT_TRUE(ruvsmw::IsElementEnabled(L"IDQT_MASONRY"));
    // A masonry building without a frame: the frame result tab is hidden.
    EXPECT_FALSE(ruvsmw::IsElementShown(L"IDDSN_DSP_QT"));
    EXPECT_FALSE(ruvsmw::HasPendingElementChanges());
    EXPECT_EQ(cmdmng::Q3dRendMode(), 1);
    EXPECT_EQ(Global().GetDrawFlag(), 0);
}

TEST_F(TolvekHost, EnterNotificationsWithoutBothIdsOrForAnotherTabChangeNothing) {
    OpenExample("brick-residence");
    Tab(kRuvEntryTabEntered, nullptr, L"IDQT_MASONRY");
    Tab(kRuvEntryTabEntered, L"IDHOME", nullptr);
    Tab(kRuvEntryTabEntered, L"IDHOME", L"IDDSN_DSP_QT");
    EXPECT_EQ(gModuleActive, 0);
    EXPECT_TRUE(cmdmng::FloorComboItems().empty());
    // Tab ids are compared without regard to case.
    Tab(kRuvEntryTabEntered, L"idhome", L"idqt_masonry");
    EXPECT_EQ(gModuleActive, 1);
    EXPECT_EQ(cmdmng::FloorComboItems().size(), 6u);
}

TEST_F(TolvekHost, EnteringTheTabFromItselfChangesNothing) {
    OpenExample("brick-residence");
    EnterTab();
    CommandFunc::FloorComboSetCurSel(3);
    Global().SetDrawFlag(5);
    const auto prints = console.Prints().size();
    Tab(kRuvEntryTabEntered, L"IDQT_MASONRY", L"IDQT_MASONRY");
    EXPECT_EQ(gModuleActive, 1);
    EXPECT_EQ(cmdmng::FloorComboCurSel(), 3);
    EXPECT_EQ(Global().GetDrawFlag(), 5);
    EXPECT_EQ(console.Prints().size(), prints);
}

TEST_F(TolvekHost, LeavingTheTabClosesTheModuleWindowsAndClearsThePickingData) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"Show3D"));
    GraphicFunc::GetOverrideXDataDict().Set(L"qtXData", qoiXData::Int{4, 0, 1, 0});
    MenuManager().SetMessageText(L"警告");
    ASSERT_NE(MenuManager().GetMsgShowDlg(), nullptr);

    LeaveTab();
    EXPECT_EQ(gModuleActive, 0);
    EXPECT_EQ(gCalcedInSession, 0);
    EXPECT_TRUE(GraphicFunc::GetOverrideXDataDict().IsEmpty());
    EXPECT_EQ(MenuManager().GetMsgShowDlg(), nullptr);
    EXPECT_EQ(MenuManager().GetDisplayBar(), nullptr);
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_ShowAllLayer"));
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_ShowPartLayer"));
    EXPECT_FALSE(ruvsmw::IsElementShown(L"ID_SaveAs"));
}

TEST_F(TolvekHost, LeavingForAResultTabSetsTheDesignFlag) {
    OpenExample("brick-residence");
    EnterTab();
    struct Case {
        const wchar_t* oldTab;
        const wchar_t* newTab;
        int flag;
    };
    const Case cases[] = {
        {L"IDQT_MASONRY", L"IDDSN_DSP_QT", 1},
        {L"IDDSN_DSP_QT", L"IDDSN_DSP_QTCON", 2},
        {L"IDDSN_DSP_QTCON", L"IDHOME", 0},
    };
    for (const Case& c : cases) {
        Global().SetCalc3DParaByFlag(9);
        Tab(kRuvEntryTabLeaving, c.oldTab, c.newTab);
        EXPECT_EQ(Global().GetConstCalc3DPara().m_nCalc3DFlag, c.flag) << win::ToAnsi(c.newTab, CP_UTF8);
    }
    // Leaving with no new tab does nothing.
    Global().SetCalc3DParaByFlag(9);
    Tab(kRuvEntryTabLeaving, L"IDDSN_DSP_QT", nullptr);
    EXPECT_EQ(Global().GetConstCalc3DPara().m_nCalc3DFlag, 9);
}

TEST_F(TolvekHost, ExitingTheModuleMakesItInactive) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_EQ(gModuleActive, 1);
    EXPECT_EQ(ruvEntryPoint(kRuvEntryExitModule, const_cast<wchar_t*>(L"IDHOME")), 0u);
    EXPECT_EQ(gModuleActive, 1);
    EXPECT_EQ(ruvEntryPoint(kRuvEntryExitModule, const_cast<wchar_t*>(L"idqt_masonry")), 0u);
    EXPECT_EQ(gModuleActive, 0);
    EXPECT_TRUE(ruvsmw::IsElementShown(L"ID_ShowAllLayer"));
}

TEST_F(TolvekHost, ShowThreeDLeavesTheTowerViewWhenTheNextCommandStarts) {
    OpenExample("two-towers");
    EnterTab();
    ASSERT_TRUE(Run(L"Show3D"));
    // The view stays while the user looks at it, until the next command.
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 1);
    ASSERT_TRUE(Run(L"Show3D"));
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 1);
    LeaveTab();
    EXPECT_EQ(ruvsmw::PendingLifeCleaners(), 0);
}

// ---------------------------------------------------------------- script keys

struct ScriptCase {
    const char* name;
    std::vector<std::wstring> params;
    bool succeeds;
    std::function<void(qtProject&)> expect;
};

TEST_F(TolvekHost, ScriptKeysOfSelCommand) {
    OpenExample("brick-residence");
    EnterTab();
    const int stiffBefore = Project().IsCalcWallStiffByFinite();
    const std::vector<ScriptCase> cases = {
        {"finite elements on", {L"SetParaFea=1"}, true,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcWallStiffByFinite(), 111201); }},
        {"finite elements off", {L"SetParaFea=0"}, true,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcWallStiffByFinite(), 111202); }},
        {"negative value keeps finite elements", {L"SetParaFea=1", L"SetParaFea=-1"}, true,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcWallStiffByFinite(), 111201); }},
        {"by tower", {L"SetParaTow=1"}, true, [](qtProject& p) { EXPECT_EQ(p.IsCalcByTower(), 1); }},
        {"by tower with -1 keeps it", {L"SetParaTow=0", L"SetParaTow=-1"}, true,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcByTower(), 0); }},
        {"bottom frame of two storeys", {L"SetParaJGTX=-2"}, true,
         [](qtProject& p) {
             EXPECT_EQ(p.GetStructType(), qtProject::kTypeBottomFrame);
             EXPECT_EQ(p.GetFramNum(), 2);
         }},
        {"back to masonry", {L"SetParaJGTX=-2", L"SetParaJGTX=0"}, true,
         [](qtProject& p) { EXPECT_EQ(p.GetStructType(), qtProject::kTypeMasonry); }},
        {"positive JGTX changes nothing", {L"SetParaJGTX=3"}, true,
         [](qtProject& p) { EXPECT_EQ(p.GetStructType(), qtProject::kTypeMasonry); }},
        {"a frame of all six storeys is refused", {L"SetParaJGTX=-6"}, false,
         [](qtProject& p) { EXPECT_EQ(p.GetStructType(), qtProject::kTypeMasonry); }},
        {"module data state", {L"SetModuleDataState=2000"}, true,
         [](qtProject&) { EXPECT_EQ(qtProject::GetModuleDataState(), 2000); }},
        {"unknown keys are ignored", {L"NoSuchKey=5", L"SetParaTow=1"}, true,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcByTower(), 1); }},
        {"a parameter that does not parse stops the rest", {L"SetParaTow=0", L"broken", L"SetParaTow=1"}, false,
         [](qtProject& p) { EXPECT_EQ(p.IsCalcByTower(), 0); }},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project().SetStructType(0);
        Project().SetCalcWallStiffByFinite(stiffBefore == 111201 ? 1 : 0);
        cmdmng::SetScriptRunning(true);
        ruvsmw::SetScriptParams(c.params);
        EXPECT_EQ(Run(L"SelCommand"), c.succeeds);
        cmdmng::SetScriptRunning(false);
        c.expect(Project());
    }
    EXPECT_TRUE(PrintedPart(L"底框层数6"));
}

TEST_F(TolvekHost, SetParaFromPreIsNotTakenForASetParaKey) {
    OpenExample("brick-residence");
    EnterTab();
    // The record in memory differs from the host's parameter 302; reading the
    // parameters from the host puts it back.
    Project().SetSeismIntensity(30206);
    cmdmng::SetScriptRunning(true);
    ruvsmw::SetScriptParams({L"SetParaFromPre=1"});
    EXPECT_TRUE(Run(L"SelCommand"));
    cmdmng::SetScriptRunning(false);
    EXPECT_EQ(Project().GetSeismIntensity(), 30202);
}

TEST_F(TolvekHost, FeaTypeScriptKeySwitchesTheWholeModelRoute) {
    OpenExample("brick-residence");
    EnterTab();
    cmdmng::SetScriptRunning(true);
    ruvsmw::SetScriptParams({L"FeaType=0"});
    EXPECT_TRUE(Run(L"SelCommand"));
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), 0);
    ruvsmw::SetScriptParams({L"FeaType=3"});
    EXPECT_TRUE(Run(L"SelCommand"));
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), 1);
    cmdmng::SetScriptRunning(false);
}

TEST_F(TolvekHost, SelCommandTypedByHandOnlyAsksForANumber) {
    OpenExample("brick-residence");
    EnterTab();
    console.Clear();
    console.PushInt(4);
    EXPECT_TRUE(Run(L"SelCommand"));
    ASSERT_EQ(console.Prompts().size(), 1u);
    EXPECT_EQ(console.Prompts()[0].prompt, L"请输入测试输入(1~9):");
}

// ---------------------------------------------------------------- integer prompts

// One answer of the host's integer prompt: a number, or a code without one.
struct Answer {
    bool number;
    int value;
};

void Queue(cmdmng::ScriptedConsole& console, const std::vector<Answer>& answers) {
    for (const Answer& a : answers) {
        if (a.number)
            console.PushInt(a.value);
        else
            console.PushIntCode(a.value);
    }
}

TEST_F(TolvekHost, PromptIntegerCodes) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int result;
        int prompts;
        const wchar_t* message;  // a line printed, or null for none
    };
    const Case cases[] = {
        {"a number in range", {{true, 5}}, 5, 1, nullptr},
        {"the lower bound", {{true, 2}}, 2, 1, nullptr},
        {"out of range, then in range", {{true, 12}, {true, 3}}, 3, 2, L"输入无效, 请输入2到9之间的整数"},
        {"cancelled", {{false, -2}}, -1, 1, nullptr},
        {"input failed", {{false, -3}}, -1, 1, L"输入失败。"},
        {"input failed (-4)", {{false, -4}}, -1, 1, L"输入失败。"},
        {"nothing entered asks again", {{false, -1}, {true, 4}}, 4, 2, nullptr},
        {"no number yet asks again", {{false, 1}, {false, -7}, {true, 9}}, 9, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.Clear();
        Queue(console, c.answers);
        EXPECT_EQ(PromptInteger(2, 9, L"楼层号"), c.result);
        ASSERT_EQ(static_cast<int>(console.Prompts().size()), c.prompts);
        EXPECT_EQ(console.Prompts()[0].prompt, L"请输入楼层号(2~9):");
        if (c.message)
            EXPECT_TRUE(Printed(c.message));
        else
            EXPECT_TRUE(console.Prints().empty());
    }
}

TEST_F(TolvekHost, PromptIntegerRangeCodes) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int result;
        int value;  // *value afterwards
        int prompts;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"a number in range", {{true, 3}}, 0, 3, 1, nullptr},
        {"zero is out of range", {{true, 0}, {true, 6}}, 0, 6, 2, L"输入无效, 请输入1到6之间的整数"},
        {"nothing entered returns quietly", {{false, -1}}, -1, 1, 1, nullptr},
        {"cancelled returns quietly", {{false, -2}}, -2, 1, 1, nullptr},
        {"input failed", {{false, -3}}, -3, 1, 1, L"输入失败。"},
        {"input failed (-4)", {{false, -4}}, -4, 1, 1, L"输入失败。"},
        {"other codes ask again", {{false, 2}, {false, -9}, {true, 1}}, 0, 1, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.Clear();
        Queue(console, c.answers);
        int value = -5;
        EXPECT_EQ(PromptIntegerRange(&value, 6, L"加固类型"), c.result);
        EXPECT_EQ(value, c.value);
        ASSERT_EQ(static_cast<int>(console.Prompts().size()), c.prompts);
        EXPECT_EQ(console.Prompts()[0].prompt, L"请输入加固类型(1~6):");
        if (c.message)
            EXPECT_TRUE(Printed(c.message));
        else
            EXPECT_TRUE(console.Prints().empty());
    }
    EXPECT_EQ(PromptIntegerRange(nullptr, 6, L"加固类型"), -4);
}

TEST_F(TolvekHost, PromptsThatNeverGetAnAnswerGiveUp) {
    console.Clear();
    for (int i = 0; i < 150; ++i)
        console.PushIntCode(1);
    EXPECT_EQ(PromptInteger(1, 9, L"值"), -1);
    int value = 0;
    EXPECT_EQ(PromptIntegerRange(&value, 9, L"值"), -2);
}

}  // namespace
