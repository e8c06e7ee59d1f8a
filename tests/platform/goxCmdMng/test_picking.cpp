// Scripted picks: drags with dynamic drawing, multiple selection, tool-tip
// monitors and what lies under a point.

#include "Fixture.h"

#include <string>
#include <vector>

namespace {

// Highlights the small wall under the cursor, the way a member pick does.
class WallHighlight : public qoiDynamicDraw {
public:
    int inits = 0;
    std::vector<qoiInputPoint> moves;
    std::vector<int> highlighted;  // copies after each move
    int termCode = 99;
    bool abortOnDraw = false;

    int OnInit(qoiDynamicDrawContext& ctx) override
    {
        ++inits;
        return qoiDynamicDraw::OnInit(ctx);
    }
    int OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx) override
    {
        moves.push_back(input);
        if (abortOnDraw)
            CommandFunc::AbortCurrentInteractive();
        ctx.RemoveAllFromModify(0);
        for (qoiObjectID id : input.EntitiesPicked()) {
            qoiXData::Int set;
            if (GraphicFunc::GetXDatasetAt(id, L"qtXData", &set) != 0 || set[0] != 8)
                continue;
            qoiSelection sel(qoiFilter(qocCompareXData(L"qtXData", 0, "==", 8),
                                       qocCompareXData(L"qtXData", 2, "==", set[2])));
            GraphicFunc::FilterEntities(sel);
            ctx.AddEntitiesToModify(sel, 1);
            for (int i = 0; i < ctx.CountToModify(); ++i)
                ctx.GetEntityByIndex(i)->SetColor(qoiColor::ColorCFG[15]);
            break;
        }
        highlighted.push_back(ctx.CountToModify());
        return 0;
    }
    int OnTerm(int code, qoiDynamicDrawContext& ctx) override
    {
        termCode = code;
        return ctx.RemoveAllFromModify(0);
    }
};

class TipMonitor : public qoiInputPointMoniter {
public:
    std::int64_t Monitor(const qoiInputPoint& input, qoiInputPointMonitorResult& result) override
    {
        for (qoiObjectID id : input.EntitiesPicked()) {
            qoiXData::Int set;
            if (GraphicFunc::GetXDatasetAt(id, L"qtXData", &set) == 0) {
                result.SetTooltipString((L"墙" + std::to_wstring(set[2])).c_str());
                break;
            }
        }
        return 0;
    }
};

}  // namespace

// A small wall drawn as two lines (ID 3), a column (host member 501) and a
// label far away.
class PickTest : public CmdMngTest {
protected:
    void SetUp() override
    {
        CmdMngTest::SetUp();
        qoiXDataDict& dict = GraphicFunc::GetOverrideXDataDict();
        GraphicFunc::OpenCurrentDB(1);
        dict.Set(L"qtXData", {8, 0, 3, 0});
        GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1800, 0), &wallA);
        GraphicFunc::AddLine2d(gePoint2d(1800, 0), gePoint2d(3600, 0), &wallB);
        dict.Clear();
        dict.Set(L"STPLAN", {11, 501});
        GraphicFunc::AddCircle2d(gePoint2d(3600, 3000), 150.0, &column);
        dict.Clear();
        qoiText t;
        t.SetTextString(L"12");
        t.SetAlignMode(0x11);
        t.SetHeight(400.0);
        t.SetPosition(gePoint2d(10000, 0));
        GraphicFunc::AddText(t, &label);
        GraphicFunc::CloseCurrentDB();
    }

    qoiObjectID wallA = 0, wallB = 0, column = 0, label = 0;
};

TEST_F(PickTest, DragDrawsOnEveryMoveAndReturnsTheClick)
{
    cmdmng::Pick pick;
    pick.path = {gePoint2d(1800, 5000), gePoint2d(500, 30)};
    pick.point = gePoint2d(2500, -20);
    console.PushPick(pick);

    WallHighlight hl;
    gePoint3d at(-1, -1, -1);
    qoiObjectIDVector picked{42};
    EXPECT_EQ(CommandFunc::DragMove(hl, L"请选择墙", &at, picked), 0);

    EXPECT_EQ(hl.inits, 1);
    ASSERT_EQ(hl.moves.size(), 3u);
    EXPECT_TRUE(hl.moves[0].EntitiesPicked().empty());
    EXPECT_EQ(hl.moves[1].EntitiesPicked(), qoiObjectIDVector{wallA});
    EXPECT_EQ(hl.moves[2].PointComputed(), gePoint3d(2500, -20, 0));
    EXPECT_EQ(hl.highlighted, (std::vector<int>{0, 2, 2}));  // both lines of wall 3
    EXPECT_EQ(hl.termCode, 0);
    EXPECT_EQ(at, gePoint3d(2500, -20, 0));
    EXPECT_EQ(picked, qoiObjectIDVector{wallB});
    // The highlight coloured copies, not the drawing.
    EXPECT_TRUE(GraphicFunc::GetEntityAt(wallA)->Color().IsByLayer());
    ASSERT_EQ(console.Picks().size(), 1u);
    EXPECT_EQ(console.Picks()[0].prompt, L"请选择墙");
}

TEST_F(PickTest, DragEndedWithoutAPoint)
{
    console.PushPickEnd(kQoiInputCancel);
    WallHighlight hl;
    gePoint3d at(7, 7, 7);
    qoiObjectIDVector picked{42};
    EXPECT_EQ(CommandFunc::DragMove(hl, L"p", &at, picked), kQoiInputCancel);
    EXPECT_TRUE(hl.moves.empty());
    EXPECT_EQ(hl.termCode, kQoiInputCancel);
    EXPECT_EQ(at, gePoint3d(7, 7, 7));
    EXPECT_TRUE(picked.empty());

    // Nothing scripted: the drag is cancelled, never blocks.
    EXPECT_EQ(CommandFunc::DragMove(nullptr, L"p", nullptr, picked), kQoiInputCancel);
    EXPECT_EQ(console.DryRuns(), 1);
}

TEST_F(PickTest, AbortDuringTheDragEndsIt)
{
    cmdmng::Pick pick;
    pick.path = {gePoint2d(100, 0), gePoint2d(200, 0)};
    pick.point = gePoint2d(300, 0);
    console.PushPick(pick);
    WallHighlight hl;
    hl.abortOnDraw = true;
    qoiObjectIDVector picked;
    EXPECT_EQ(CommandFunc::DragMove(hl, L"p", nullptr, picked), kQoiInputCancel);
    EXPECT_EQ(hl.moves.size(), 1u);
    EXPECT_EQ(hl.termCode, kQoiInputCancel);
    EXPECT_TRUE(picked.empty());
}

TEST_F(PickTest, ExplicitEntitiesAreCheckedAgainstTheDrawing)
{
    cmdmng::Pick pick;
    pick.point = gePoint2d(0, 0);
    pick.entities = qoiObjectIDVector{label, 999999, label};
    console.PushPick(pick);
    qoiObjectIDVector picked;
    EXPECT_EQ(CommandFunc::DragMove(nullptr, L"p", nullptr, picked), 0);
    EXPECT_EQ(picked, qoiObjectIDVector{label});
}

TEST_F(PickTest, MultipleSelectionKeepsWhatPassesTheFilter)
{
    qoiSelection sel(qocCompareXData(L"STPLAN", 0, "==", 11));
    cmdmng::Pick pick;
    pick.path = {gePoint2d(900, 10)};       // a wall: filtered out
    pick.point = gePoint2d(3600, 3150);     // on the column's outline
    console.PushPick(pick);
    console.PushPickEnd(kQoiInputNone);     // Enter: done
    console.PushPickEnd(kQoiInputCancel);

    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), 0);
    EXPECT_EQ(sel.Entities(), qoiObjectIDVector{column});
    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), 0);
    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), kQoiInputCancel);
    EXPECT_EQ(sel.size(), 1);
    EXPECT_EQ(console.Picks()[0].kind, cmdmng::PickKind::Multiple);
}

// A click that takes nothing asks for another pick; Enter on nothing is
// the end of the selection.
TEST_F(PickTest, MultipleSelectionClickThatTakesNothingAsksAgain)
{
    qoiSelection sel(qocCompareXData(L"STPLAN", 0, "==", 11));
    console.PushPickAt(gePoint2d(3600, 3000));  // inside the column, on nothing
    console.PushPickAt(gePoint2d(900, 10));     // on a wall only: filtered out
    console.PushPickEnd(kQoiInputNone);

    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), kQoiInputAgain);
    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), kQoiInputAgain);
    EXPECT_TRUE(sel.IsEmpty());
    EXPECT_EQ(CommandFunc::GetEntitiesM(sel, L"选择柱"), kQoiInputOk);
    EXPECT_TRUE(sel.IsEmpty());
    EXPECT_EQ(console.Unused(), 0);
}

TEST_F(PickTest, WhatLiesUnderAPoint)
{
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(1800, 50)), (qoiObjectIDVector{wallA, wallB}));
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(3600, 3000)), qoiObjectIDVector{});  // inside, not on the circle
    cmdmng::SetPickAperture(10.0);
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(10000, 200)), qoiObjectIDVector{label});  // in the text's box
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(9700, 100)), qoiObjectIDVector{});
    // The same point falls in the box of the text turned a quarter.
    qoiText turned(*dynamic_cast<const qoiText*>(GraphicFunc::GetEntityAt(label)));
    turned.SetRotation(xAngle::D90);
    qoiObjectID turnedId = 0;
    GraphicFunc::AddText(turned, &turnedId);
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(9700, 100)), qoiObjectIDVector{turnedId});

    qoiMText m;  // two lines hanging above the point
    m.SetTextString(L"Fz12.50\\PMx3.00");
    m.SetAlignMode(0x11);
    m.SetHeight(200.0);
    m.SetLineSpacing(1, 0.85);
    m.SetPosition(gePoint2d(20000, 0));
    qoiObjectID mid = 0;
    GraphicFunc::AddMText(m, &mid);
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(20000, 450)), qoiObjectIDVector{mid});
    EXPECT_EQ(cmdmng::EntitiesAt(gePoint2d(20000, 520)), qoiObjectIDVector{});
}

TEST_F(PickTest, MonitorsGiveToolTipsWhileEnabled)
{
    {
        TipMonitor tips;
        EXPECT_EQ(tips.IsEnabled(), 0);
        tips.Enable(0);
        tips.Enable(0);
        EXPECT_EQ(cmdmng::EnabledMonitorCount(), 1);
        EXPECT_EQ(cmdmng::HoverAt(gePoint2d(2000, 40)), std::vector<std::wstring>{L"墙3"});
        EXPECT_TRUE(cmdmng::HoverAt(gePoint2d(2000, 4000)).empty());
        tips.Disable();
        EXPECT_TRUE(cmdmng::HoverAt(gePoint2d(2000, 40)).empty());
        tips.Enable(0);
    }
    // Destroyed while enabled: no longer called.
    EXPECT_EQ(cmdmng::EnabledMonitorCount(), 0);
    EXPECT_TRUE(cmdmng::HoverAt(gePoint2d(2000, 40)).empty());
}
