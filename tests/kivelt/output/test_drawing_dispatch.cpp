// The plan view by drawing type: what the model object and the storey put
// into the drawing database for each drawing-type word (captions, titles,
// picking sets, layers, the members asked to draw), the tower load line
// above the captions with its stiffness-ratio marks, the strengthening
// overlay, and the saving of result drawings storey by storey.
//
// The building: two rooms of 3000 x 4800 mm (joints at x = 0, 3000, 6000 and
// y = 0, 4800), three storeys of 3000 mm, converted and calculated. Its one
// tower's caption anchor is the middle of the joints' x range, 2000 below
// the lowest joint: (3000, -2000); the caption hangs at (+100, -h) from it,
// h = 210 x 1.6 = 336: (3100, -2336).
#include <GoxData/builder.h>
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtStdioFileEx.h>
#include <kivelt/qtTower.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "small_building.h"
#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

constexpr double kCaptionH = 210.0 * 1.6;  // 336

// The "qtXData" set of an entity; empty when it has none.
std::vector<int> PickOf(const qoiEntity& e) {
    const qoiXData::Int* set = e.XData().Find(L"qtXData");
    return set ? std::vector<int>(set->Values().begin(), set->Values().end()) : std::vector<int>{};
}

int KindOf(const qoiEntity& e) {
    const auto set = PickOf(e);
    return set.empty() ? -1 : set[0];
}

std::wstring LayerName(qoiObjectID id) {
    const qoiLayer* layer = cmdmng::FindLayer(id);
    return layer ? layer->Name() : L"";
}

// The storey captions (picking kind 2) in the order they were added.
std::vector<const qoiMText*> Captions() {
    std::vector<const qoiMText*> out;
    for (const qoiEntity* e : cmdmng::DrawingEntities())
        if (KindOf(*e) == 2 && e->Type() == qoiEntity::Kind::MText)
            out.push_back(static_cast<const qoiMText*>(e));
    return out;
}

class DrawingDispatch : public ProjectHost {
protected:
    // The two-room building of `storeys` storeys, converted and calculated.
    void OpenBuilding(int storeys = 3) {
        GoxData::ModelBuilder b(L"drawing");
        outputtest::BuildSmallBuilding(b, storeys);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        qtGlobalData& g = Global();
        ASSERT_EQ(g.SetProjectInfo(0), 1);
        g.CoverDataFromGox();
        ASSERT_EQ(g.GetFloorNum(), storeys);
        ASSERT_EQ(g.IsKiveltEqu2Model(), 1);
        g.AfterCoverDataFromGox();
        g.ResetFloorAreaByTower();
        g.CalcWallStiffness();
        g.CalcShearV();
        g.CalcResistanceV();
        g.CalcOverturnM();
        g.CalcResistanceN();
        g.CalcGHB();
        g.CalcLocPress(1);
    }

    static qtFloor& Storey(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The model drawn with the word on storey `storey` (no zoom).
    static void DrawWord(int word, int storey = 0) {
        Global().SetCurrentFloorID(storey);
        Global().SetDrawFlag(word);
        Global().Draw(0);
    }
};

// ---------------------------------------------------------------- captions and members by type

TEST_F(DrawingDispatch, EveryTypeCaptionsTheTowerAndAsksOnlyItsMembers) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    qtFloor& f = Storey(0);
    ASSERT_EQ(f.GetTowerNum(), 1);
    const int tower = f.GetTowerIDs()[0];
    // The load line of types 2 and 3, hand values rounded to one decimal.
    f.SetGe(tower, 1234.56);
    f.SetWallWeight(tower, 345.61);
    f.SetDeadLoad(tower, 456.72);
    f.SetLiveLoad(tower, 123.44);
    f.SetSeismForce(tower, 55.63);
    f.SetShear(tower, 77.84);
    const std::wstring load = L"Ge=1234.6 W=345.6 D=456.7 L=123.4 F=55.6 V=77.8 \\P";

    struct Case {
        int type;
        std::wstring caption;
        std::set<int> kinds;  // the member kinds the type may draw (besides the caption's 2)
    };
    const Case cases[] = {
        {0, L"第1层 ", {}},
        {1, L"第1层  墙编号图", {4, 8}},  // the caption's trailing blank, then the title's
        {2, load + L"第1层 荷载图", {4, 8}},
        {3, load + L"第1层 抗震计算结果", {4, 8}},
        {4, L"第1层  墙剪力图（KN）", {4, 8}},
        {5, L"第1层  抗压计算结果", {4, 8}},
        {6, L"第1层  墙轴力图（KN/M）", {4, 8}},
        {7, L"第1层  高厚比验算结果", {16}},
        {8, L"第1层  局部承压验算结果", {32}},
        {9, L"第1层 鉴定计算结果", {4, 8}},
        {10, L"第1层  加固平面布置图", {8}},
        {11, L"第1层 ", {}},
        {12, L"第1层  承重墙", {4, 8}},
        {13, L"第1层  纵横墙", {4, 8}},
        {14, L"第1层 ", {64}},
        {15, L"第1层 ", {8}},
        {16, L"第1层 ", {8}},
        {20, L"第1层 ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DrawWord(c.type);
        const auto captions = Captions();
        ASSERT_EQ(captions.size(), 1u);
        const qoiMText& t = *captions[0];
        EXPECT_EQ(std::wstring(t.TextString()), c.caption);
        EXPECT_DOUBLE_EQ(t.Position().x, 3100.0);
        EXPECT_DOUBLE_EQ(t.Position().y, -2000.0 - kCaptionH);
        EXPECT_DOUBLE_EQ(t.Height(), kCaptionH);
        EXPECT_EQ(t.AlignMode(), 0x31);
        EXPECT_EQ(t.LineSpacingStyle(), 1);
        EXPECT_DOUBLE_EQ(t.LineSpacingFactor(), 0.85);
        EXPECT_DOUBLE_EQ(t.Rotation(), 0.0);
        EXPECT_EQ(LayerName(t.LayerId()), L"Floor");
        EXPECT_EQ(PickOf(t), (std::vector<int>{2, 0, 0, 0}));

        // Members of other kinds are not asked; big walls before small
        // walls, the caption last.
        const auto entities = cmdmng::DrawingEntities();
        long lastBig = -1, firstSmall = static_cast<long>(entities.size());
        for (size_t i = 0; i < entities.size(); ++i) {
            const int kind = KindOf(*entities[i]);
            if (kind < 0 || kind == 2)
                continue;
            EXPECT_TRUE(c.kinds.count(kind)) << "kind " << kind;
            EXPECT_LT(static_cast<long>(i), static_cast<long>(entities.size()) - 1);
            if (kind == 4)
                lastBig = static_cast<long>(i);
            if (kind == 8)
                firstSmall = std::min(firstSmall, static_cast<long>(i));
            // Every member carries its own storey.
            EXPECT_EQ(PickOf(*entities[i])[1], 0);
        }
        EXPECT_LT(lastBig, firstSmall);
        // The database is closed again and the picking set cleared.
        EXPECT_EQ(cmdmng::OpenDepth(), 0);
        EXPECT_TRUE(GraphicFunc::GetOverrideXDataDict().IsEmpty());
    }
}

// Type 9 in appraisal mode: the tower's two appraisal summaries above the
// caption for the existing building, the strengthening summary for a
// strengthening model.
TEST_F(DrawingDispatch, AppraisalCaptionsCarryTheTowerSummaries) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    qtFloor& f = Storey(0);
    const int tower = f.GetTowerIDs()[0];
    std::vector<__WallAngArea> table;
    f.GetWallAngAreaVector(tower, table);
    ASSERT_FALSE(table.empty());
    const std::vector<double> row(table.size(), 1.5);
    f.SetJDLists(1.0, {row}, {row}, {row}, {row}, {row}, {row});
    Project().SetJDJG(1);
    Global().SetJDJGModelType(0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    DrawWord(9);
    ASSERT_EQ(Captions().size(), 1u);
    const std::wstring average = f.GetJDResultString(tower, 0).GetString();
    ASSERT_NE(average.find(L"βi=1.50"), std::wstring::npos);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()),
              average + L" \\P" + f.GetJDResultString(tower, 1).GetString() + L" \\P第1层 鉴定计算结果");

    Project().SetJGModel(1);
    Global().SetJDJGModelType(0);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    DrawWord(9);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()),
              std::wstring(f.GetJGResultString(tower, 1).GetString()) + L" \\P第1层 加固鉴定计算结果");
}

// Type 9 of a bottom-frame building with one frame storey: the frame
// storey's caption carries the one-line note in place of the summaries (no
// empty line for the missing composite one), in the appraisal and in a
// strengthening model, whatever its lists hold, and its walls no appraisal
// label; the storey above keeps its summaries and labels (in a
// strengthening model once the existing building's appraisal is there).
TEST_F(DrawingDispatch, AFrameStoreyIsCaptionedAsAppraisedAsAFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    const auto wallLabels = [] {
        int n = 0;
        for (const qoiEntity* e : cmdmng::DrawingEntities())
            n += KindOf(*e) == KiveltFun::kPickSmallWall && e->Type() == qoiEntity::Kind::MText ? 1 : 0;
        return n;
    };
    Project().SetJDJG(1);
    Global().SetJDJGModelType(0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    Global().Jianding();  // a masonry building: storey 1 has its values
    DrawWord(9, 0);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()).rfind(L"楼层平均抗震能力指数", 0), 0u);
    const int labelsOfMasonry = wallLabels();
    EXPECT_GT(labelsOfMasonry, 0);

    Project().SetStructType(-1);  // storey 1 becomes the frame
    const std::wstring note = L"底部框架层：抗震鉴定按框架结构另行进行";
    // Its lists still hold the masonry values: not shown.
    ASSERT_FALSE(Storey(0).GetJDBeta().empty());
    DrawWord(9, 0);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), note + L" \\P第1层 鉴定计算结果");
    EXPECT_EQ(wallLabels(), 0);

    // The appraisal run leaves the frame storey without values.
    Global().Jianding();
    EXPECT_TRUE(Storey(0).GetJDBeta().empty());
    EXPECT_TRUE(Storey(0).GetJDWallArea().empty());
    EXPECT_EQ(Storey(0).GetJDLambda(), 0.0);
    EXPECT_FALSE(Storey(1).GetJDBeta().empty());
    DrawWord(9, 0);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), note + L" \\P第1层 鉴定计算结果");
    EXPECT_EQ(wallLabels(), 0);
    DrawWord(9, 1);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()).rfind(L"楼层平均抗震能力指数", 0), 0u);
    EXPECT_GT(wallLabels(), 0);

    Project().SetJGModel(1);
    Global().SetJDJGModelType(0);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    DrawWord(9, 0);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), note + L" \\P第1层 加固鉴定计算结果");
    EXPECT_EQ(wallLabels(), 0);

    // The brick storey above: no wall label while the existing building's
    // appraisal is missing (an index of 1.00 on every wall would look like a
    // result), its labels once it is there.
    DrawWord(9, 1);
    EXPECT_EQ(wallLabels(), 0);
    qtGlobalData::InitInstanceOld();
    qtGlobalData::GlobalOld()->SetFloorVector(*Global().GetFloorVector());
    ASSERT_EQ(Global().CheckJDDataOfOld(0), 1);
    DrawWord(9, 1);
    EXPECT_GT(wallLabels(), 0);
    DrawWord(9, 0);
    EXPECT_EQ(wallLabels(), 0);
}

TEST_F(DrawingDispatch, LocalCompressionRecordsDrawOnTypeEightWithTheirPickingSets) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    // The beam bears on the two long walls: its ends are the storey's
    // local-compression points, drawn by the records themselves.
    const size_t points = Storey(1).GetLocPressVector()->size();
    ASSERT_GT(points, 0u);
    DrawWord(8, 1);
    std::set<int> ids;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (KindOf(*e) != 32)
            continue;
        EXPECT_EQ(PickOf(*e)[1], 1);
        ids.insert(PickOf(*e)[2]);
    }
    EXPECT_EQ(ids.size(), points);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), L"第2层  局部承压验算结果");
    EXPECT_EQ(PickOf(*Captions()[0]), (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(DrawingDispatch, SeveralTowersEachGetACaptionAndATowerWithoutJointsNone) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    qtFloor& f = Storey(0);
    // The joints at x = 6000 become tower 1; tower 5 has no joint here.
    for (qtNode& n : *f.GetNodeVector())
        n.SetTowerID(n.GetJointPt().x > 5999.0 ? 1 : 0);
    f.SetTowerIDVector({0, 1, 5});
    f.ResizeTowerLists();
    DrawWord(1);
    const auto captions = Captions();
    ASSERT_EQ(captions.size(), 2u);
    // Tower 0: joints x 0 .. 3000, y 0 .. 4800: anchor (1500, -2000).
    EXPECT_EQ(std::wstring(captions[0]->TextString()), L"第1层  第1塔 墙编号图");
    EXPECT_DOUBLE_EQ(captions[0]->Position().x, 1600.0);
    EXPECT_DOUBLE_EQ(captions[0]->Position().y, -2336.0);
    // Tower 1: joints x 6000: anchor (6000, -2000).
    EXPECT_EQ(std::wstring(captions[1]->TextString()), L"第1层  第2塔 墙编号图");
    EXPECT_DOUBLE_EQ(captions[1]->Position().x, 6100.0);
    EXPECT_DOUBLE_EQ(captions[1]->Position().y, -2336.0);
}

// ---------------------------------------------------------------- words that draw less

TEST_F(DrawingDispatch, TheTestFlagAndTheCodesWithoutDrawingLeaveNoResultEntity) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    struct Case {
        int word;
        bool plan;  // the storey's plan is drawn (the host's entities, no result set)
    };
    const Case cases[] = {
        {0x1000 | 3, true}, {0x1000 | 1, true}, {0x1000 | 256, true}, {0x1000, true},
        {25, false},        {29, false},        {33, false},          {41, false},
        {42, false},        {300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Something of an earlier drawing, which the redraw removes.
        GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 1), nullptr);
        DrawWord(c.word);
        for (const qoiEntity* e : cmdmng::DrawingEntities()) {
            EXPECT_TRUE(c.plan);
            EXPECT_FALSE(e->XData().Contains(L"qtXData"));
        }
        EXPECT_TRUE(Captions().empty());
        EXPECT_EQ(cmdmng::OpenDepth(), 0);
    }
}

TEST_F(DrawingDispatch, OverturningTypesOnAMasonryBuildingSayItOnceAndDrawNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    for (int type : {21, 24}) {
        console.Clear();
        GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 1), nullptr);
        DrawWord(type);
        ASSERT_EQ(console.Questions().size(), 1u);
        EXPECT_EQ(console.Questions()[0].text, L"不是底框结构，不能绘制倾覆力矩。");
        EXPECT_EQ(console.Questions()[0].type, 0u);
        EXPECT_TRUE(cmdmng::DrawingEntities().empty());
        EXPECT_EQ(cmdmng::OpenDepth(), 0);
    }
}

TEST_F(DrawingDispatch, FrameTypesDrawTheTopFrameStoreyWhateverStoreyIsCurrent) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    // Storeys 1 and 2 are the bottom frame: the top frame storey is index 1.
    Global().GetProject().SetStructType(-2);
    struct Case {
        int type;
        std::wstring caption;
        double y;  // the overturning drawings hang 1000 lower
    };
    const Case cases[] = {
        {21, L"第2层 ", -3336.0},
        {23, L"第2层 ", -3336.0},
        {31, L"第2层  上部砌体传递到托梁上的荷载（恒/活）（KN/m）", -2336.0},
        {32, L"第2层  上部砌体传递到托梁端部的荷载（恒/活）（KN, KN*m）", -2336.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DrawWord(c.type, 2);
        const auto captions = Captions();
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(std::wstring(captions[0]->TextString()), c.caption);
        EXPECT_EQ(PickOf(*captions[0]), (std::vector<int>{2, 1, 0, 0}));
        EXPECT_DOUBLE_EQ(captions[0]->Position().x, 3100.0);
        EXPECT_DOUBLE_EQ(captions[0]->Position().y, c.y);
    }
    // A storey asked for title-only code 29 directly gets that title.
    cmdmng::ResetDrawing();
    Storey(1).Draw(29);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), L"第2层  框架梁、柱上的上部砌体传递梁上荷载（恒/活）（KN）");
}

TEST_F(DrawingDispatch, AnUnconvertedModelOrNoProjectDrawsNoResults) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    Global().SetKiveltEqu2Model(0);
    const int zooms = cmdmng::ZoomExtentsCount();
    Global().SetDrawFlag(3);
    Global().Draw(1);
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(cmdmng::OpenDepth(), 0);
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), zooms);  // no zoom on the bare plan

    // A converted model draws and zooms when asked.
    Global().SetKiveltEqu2Model(1);
    Global().Draw(1);
    EXPECT_EQ(Captions().size(), 1u);
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), zooms + 1);
    Global().Draw(0);
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), zooms + 1);

    // Without a host project nothing happens, not even the clearing.
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    ASSERT_FALSE(goxProjectInfo::IsProjectLoaded());
    const size_t before = cmdmng::DrawingEntities().size();
    Global().Draw(1);
    EXPECT_EQ(cmdmng::DrawingEntities().size(), before);
}

// ---------------------------------------------------------------- strengthening overlay

TEST_F(DrawingDispatch, TheOverlayDrawsOnItsLayerAndLeavesNoOverrideBehind) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    Global().GetProject().SetJDJG(1);
    Global().SetShowJDType(1);
    ASSERT_EQ(Global().GetShowJDType(), 1);
    // As an earlier overlay would have left them.
    Global().TestAddLayer();
    const qoiObjectID dashed = Global().GetLineTypeID(1);
    ASSERT_NE(dashed, kQoiNullID);
    ASSERT_EQ(GraphicFunc::SetOverrideLineTypeID(dashed), 0);
    KiveltFun::SetQTXDataDict(GraphicFunc::GetOverrideXDataDict(), 128, 0, 3, 0);

    DrawWord(1);
    // The wall numbers with their caption, then the overlay on "JGWall".
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()), L"第1层  墙编号图");
    EXPECT_EQ(LayerName(cmdmng::CurrentLayer()), L"JGWall");
    for (const qoiEntity* e : cmdmng::DrawingEntities())
        EXPECT_EQ(LayerName(e->LayerId()) == L"JGWall", KindOf(*e) == 128);
    EXPECT_EQ(cmdmng::OverrideLineType(), kQoiNullID);
    EXPECT_TRUE(GraphicFunc::GetOverrideXDataDict().IsEmpty());

    // The storey's overlay alone: layer "JGWall", each small wall's set in
    // turn, the last one left in the dictionary.
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    qtFloor& f = Storey(0);
    const std::vector<qtSmallWall>& walls = *f.GetSmallWallVector();
    ASSERT_FALSE(walls.empty());
    f.DrawJGWall(10);
    EXPECT_EQ(LayerName(cmdmng::CurrentLayer()), L"JGWall");
    const qoiXData::Int* set = GraphicFunc::GetOverrideXDataDict().Find(L"qtXData");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Values(), (std::vector<std::int32_t>{128, 0, walls.back().GetID(), 0}));
}

// ---------------------------------------------------------------- the tower's load line

TEST_F(DrawingDispatch, LoadLineCarriesPrefixAddedWeightAndNothingForAStrangeTower) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    qtFloor& f = Storey(1);
    const int tower = f.GetTowerIDs()[0];
    f.SetGe(tower, 10.04);
    f.SetWallWeight(tower, 2.0);
    f.SetDeadLoad(tower, 3.0);
    f.SetLiveLoad(tower, 4.0);
    f.SetSeismForce(tower, 5.0);
    f.SetShear(tower, 6.06);
    f.SetAddWeight(tower, 7.25);
    CString want;
    want.Format(L"F=2, T=%d Ge=10.0 W=2.0 D=3.0 L=4.0 F=5.0 V=6.1", tower + 1);
    EXPECT_EQ(std::wstring(f.GetLoadString(tower, 1).GetString()), std::wstring(want.GetString()));
    EXPECT_EQ(std::wstring(f.GetLoadString(tower, 0).GetString()), L"Ge=10.0 W=2.0 D=3.0 L=4.0 F=5.0 V=6.1");
    EXPECT_TRUE(f.GetLoadString(tower + 7, 1).IsEmpty());

    // A strengthening model adds the strengthening weight.
    Global().GetProject().SetJDJG(1);
    Global().GetProject().SetJGModel(1);
    Global().ResetJDJGModelType();
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    EXPECT_EQ(std::wstring(f.GetLoadString(tower, 0).GetString()),
              L"Ge=10.0 W=2.0 D=3.0 L=4.0 F=5.0 V=6.1 WAdd=7.2");

    // The developer text, three decimals, one line per tower.
    CString line;
    line.Format(L"__TestOutputLoad()__ F=1, T=%d Ge=10.040 W=2.000,D=3.000,L=4.000 F 5.00 V 6.06, WAdd=7.250\n",
                tower);
    EXPECT_EQ(std::wstring(f.TestOutputLoad().GetString()), std::wstring(line.GetString()));
}

// The drawing marks a ratio red exactly when the building report says
// "不满足" for it: GB 50011-2010 7.1.8 asks for 1.0 <= K2/K1 <= 2.5 (one
// frame storey, intensity 7), on the ratio as calculated, so 0.996 fails
// though it prints as 1.00, and 2.495 passes though it prints as 2.50.
TEST_F(DrawingDispatch, StiffnessRatiosOfTheTopFrameStoreyAreRedWhereTheReportFailsThem) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    Global().GetProject().SetStructType(-1);
    ASSERT_DOUBLE_EQ(KiveltFun::GetGDBMax(), 2.5);
    qtFloor& frame = Storey(0);
    qtFloor& up = Storey(1);
    const int tower = frame.GetTowerIDs()[0];
    qtTower t;
    t.ID = tower;
    t.SetStructType(qtProject::kTypeBottomFrame);
    t.SetFrameFloorNum(1);
    t.AddFloor(&frame);
    t.AddFloor(&up);
    std::vector<qtTower> towers(static_cast<size_t>(tower) + 1);
    towers[static_cast<size_t>(tower)] = t;
    Global().SetTowerVector(towers);
    frame.SetStiffX(tower, 1000.0);
    frame.SetStiffY(tower, 1000.0);
    const std::wstring red = L"\\C255|0|0;";
    const std::wstring back = L"\\C*;";
    // The tower's block of the building report, as the report writes it.
    auto report = [&] {
        const std::wstring path = dir.WinPath("QTTotal.out");
        qtStdioFileEx file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        Global().GetTower(tower)->OutputQTTotal(file);
        file.Close();
        return win::FromAnsi(testsupport::ReadByteString(dir / "QTTotal.out"), 936);
    };
    auto verdict = [](const std::wstring& text, const wchar_t* label) {
        const size_t at = text.find(label);
        if (at == std::wstring::npos)
            return std::wstring(L"missing");
        const std::wstring line = text.substr(at, text.find(L'\n', at) - at);
        return std::wstring(line.find(L"不满足") != std::wstring::npos ? L"fail" : L"pass");
    };
    struct Case {
        double upperX, upperY;  // the first masonry storey's stiffness over 1000
        std::wstring x, y;      // the drawing's texts
        const wchar_t* reportX;
        const wchar_t* reportY;
    };
    const Case cases[] = {
        {985.0, 990.0, red + L"K2x/K1x=0.98" + back, red + L"K2y/K1y=0.99" + back, L"fail", L"fail"},
        {996.0, 1000.0, red + L"K2x/K1x=1.00" + back, L"K2y/K1y=1.00", L"fail", L"pass"},
        {2495.0, 2500.0, L"K2x/K1x=2.50", L"K2y/K1y=2.50", L"pass", L"pass"},
        {1500.0, 2505.0, L"K2x/K1x=1.50", red + L"K2y/K1y=2.50" + back, L"pass", L"fail"},
    };
    for (const Case& c : cases) {
        up.SetStiffX(tower, c.upperX);
        up.SetStiffY(tower, c.upperY);
        const std::wstring s = frame.GetLoadString(tower, 0).GetString();
        const std::wstring tail = L" " + c.x + L" " + c.y;
        ASSERT_GE(s.size(), tail.size()) << s;
        EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
        const std::wstring text = report();
        EXPECT_EQ(verdict(text, L"X向层间侧向刚度比"), c.reportX) << c.upperX;
        EXPECT_EQ(verdict(text, L"Y向层间侧向刚度比"), c.reportY) << c.upperY;
    }
    // Only the top frame storey shows the ratios.
    EXPECT_EQ(std::wstring(up.GetLoadString(tower, 0).GetString()).find(L"K2x"), std::wstring::npos);
}

TEST_F(DrawingDispatch, AColumnStandsOutsideTheWallsOnlyWhenNoneOfItsJointsHasOne) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding(1));
    qtFloor& f = Storey(0);
    ASSERT_EQ(f.GetColNum(), 4u);
    // The corner columns stand in the walls; one of them is enough.
    EXPECT_EQ(f.BHaveColNotInWall(), 0);
    for (int i = 0; i < 3; ++i)
        if (qtNode* n = f.GetColAt(i)->GetNode())
            n->GetSmallWalls().clear();
    EXPECT_EQ(f.BHaveColNotInWall(), 0);
    if (qtNode* n = f.GetColAt(3)->GetNode())
        n->GetSmallWalls().clear();
    EXPECT_EQ(f.BHaveColNotInWall(), 1);
    // A storey without columns.
    EXPECT_EQ(qtFloor().BHaveColNotInWall(), 1);
}

// ---------------------------------------------------------------- saving result drawings

// The drawing-file and PDF calls recorded since `from`.
std::vector<std::wstring> OutputSince(size_t from) {
    const auto all = cmdmng::OutputCalls();
    return std::vector<std::wstring>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}

TEST_F(DrawingDispatch, SavingATypeWritesOneDrawingPerStoreyNamedByItsCode) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    const std::wstring p = Project().GetProjectPath().GetString();
    ASSERT_EQ(p.back(), L'\\');
    const size_t from = cmdmng::OutputCalls().size();
    const int zooms = cmdmng::ZoomExtentsCount();
    const int result = Global().SaveDWYFile(3, -1, 1, 1);
    std::vector<std::wstring> want;
    for (int i = 1; i <= 3; ++i) {
        const std::wstring name = p + L"ZH" + std::to_wstring(i);  // one separator
        want.insert(want.end(), {L"SaveAs(" + name + L")", L"SaveDwg(" + name + L".dwg)", L"BeginPDFPage()",
                                 L"RenderPDF()", L"EndPDFPage()"});
    }
    EXPECT_EQ(OutputSince(from), want);
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), zooms + 3);
    // The type and the last storey stay as the saving left them.
    EXPECT_EQ(Global().GetDrawFlag(), 3);
    EXPECT_EQ(Global().GetCurrentFloorID(), 2);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_EQ(std::wstring(Captions()[0]->TextString()).substr(0, 3), L"Ge=");
    // A file or page not written is said, and the result says so too.
    EXPECT_TRUE(result == 1 || result == -1);
    const bool anyFailed = std::any_of(console.Prints().begin(), console.Prints().end(), [](const std::wstring& l) {
        return l.find(L"未能") != std::wstring::npos;
    });
    EXPECT_EQ(result == -1, anyFailed);

    // One storey, no exchange file, no PDF.
    const size_t one = cmdmng::OutputCalls().size();
    Global().SaveDWYFile(7, 1, 0, 0);
    EXPECT_EQ(OutputSince(one), (std::vector<std::wstring>{L"SaveAs(" + p + L"ZG2)"}));
    EXPECT_EQ(Global().GetCurrentFloorID(), 1);
    // A storey the model does not have: nothing.
    const size_t none = cmdmng::OutputCalls().size();
    EXPECT_EQ(Global().SaveDWYFile(3, 7, 0, 0), 0);
    EXPECT_TRUE(OutputSince(none).empty());
}

TEST_F(DrawingDispatch, SavingAFrameTypeDrawsTheTopFrameStoreyOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    Global().GetProject().SetStructType(-2);
    const std::wstring p = Project().GetProjectPath().GetString();
    const size_t from = cmdmng::OutputCalls().size();
    Global().SaveDWYFile(31, -1, 0, 0);
    EXPECT_EQ(OutputSince(from), (std::vector<std::wstring>{L"SaveAs(" + p + L"ZQL1)"}));
    EXPECT_EQ(Global().GetCurrentFloorID(), 1);
    EXPECT_EQ(Global().GetDrawFlag(), 31);
}

TEST_F(DrawingDispatch, SavingWithoutStoreysDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenHostProject());
    Global().SetDrawFlag(5);
    ASSERT_EQ(Global().GetFloorNum(), 0);
    EXPECT_EQ(Global().SaveDWYFile(3, -1, 1, 1), 0);
    EXPECT_EQ(Global().GetDrawFlag(), 5);
    EXPECT_TRUE(cmdmng::OutputCalls().empty());
}

TEST_F(DrawingDispatch, ADrawingThatCannotBeWrittenIsNamedAndTheOthersFollow) {
    ASSERT_NO_FATAL_FAILURE(OpenBuilding());
    // Folders stand where the first storey's drawing would be written.
    std::filesystem::create_directory(dir / "ZH1");
    std::filesystem::create_directory(dir / "ZH1.svg");
    const std::wstring p = Project().GetProjectPath().GetString();
    const size_t from = cmdmng::OutputCalls().size();
    console.Clear();
    EXPECT_EQ(Global().SaveDWYFile(3, -1, 0, 0), -1);
    // The host names the file it could not write (with its extension, one
    // separator) and why; the module which drawing was lost.
    const std::wstring said = L"The drawing was not saved: cannot write " +
                              win::FromAnsi(win::ToFsPath(p + L"ZH1.svg").string(), CP_UTF8) + L": ";
    EXPECT_TRUE(std::any_of(console.Prints().begin(), console.Prints().end(),
                            [&](const std::wstring& l) { return l.rfind(said, 0) == 0; }))
        << win::ToAnsi(said, CP_UTF8);
    EXPECT_NE(std::find(console.Prints().begin(), console.Prints().end(), L"结果图ZH1未能写出。"), console.Prints().end());
    EXPECT_EQ(OutputSince(from), (std::vector<std::wstring>{L"SaveAs(" + p + L"ZH1)", L"SaveAs(" + p + L"ZH2)",
                                                            L"SaveAs(" + p + L"ZH3)"}));
}

}  // namespace
