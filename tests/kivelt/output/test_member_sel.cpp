// Picking members on the result plan: the highlight of the member under the
// cursor, the host plan's wall filter, the pick functions of the commands,
// the local-compression pick, the tool tip and the member information file.
#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtHighlightSel.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtMemberSel.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>
#include <ruvSPre.h>
#include <win/standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../model/picking_helpers.h"
#include "../model/test_project_fixture.h"
#include "TempDir.h"

namespace {

constexpr int kWallAB = 101, kWallBC = 102, kWallAD = 103, kWallBF = 105, kColumnB = 201;

class MemberSel : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        qtHighlightSel::SetMemSelType(8);
        // Two storeys of one plan: a run A(0,0) - B(3600,0) - C(7200,0), cross
        // walls A-D(0,4000), B-F(3600,4000), C-E(7200,4000), a column on B.
        GoxData::ModelBuilder b(L"picks");
        const int a = b.Joint(0, 0), bj = b.Joint(3600, 0), c = b.Joint(7200, 0);
        b.Wall(a, bj, 240).Id(kWallAB);
        b.Wall(bj, c, 240).Id(kWallBC);
        b.Wall(a, b.Joint(0, 4000), 240).Id(kWallAD);
        b.Wall(c, b.Joint(7200, 4000), 240).Id(104);
        b.Wall(bj, b.Joint(3600, 4000), 240).Id(kWallBF);
        b.Column(bj, 240, 240).Id(kColumnB);
        b.Storeys(2, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 2);
        Global().GetProject().SetCurrentFloorID(0);
    }

    void TearDown() override {
        qtHighlightSel::SetMemSelType(8);
        ProjectHost::TearDown();
    }

    static qtFloor& F(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    static qtSmallWall* OnSeg(int i, int seg) {
        return pickingtest::SmallWallOnSeg(F(i), seg);
    }

    static qoiObjectID Entity(const wchar_t* set, const qoiXData::Int& values, const gePoint2d& a = {0, 0},
                              const gePoint2d& b = {1, 0}) {
        return pickingtest::XDataLine(set, values, a, b);
    }

    void Click(const gePoint2d& at, qoiObjectIDVector entities, std::vector<gePoint2d> path = {}) {
        cmdmng::Pick p;
        p.point = at;
        p.path = std::move(path);
        p.entities = std::move(entities);
        console.PushPick(std::move(p));
    }

    // The host set of each highlighted copy.
    static std::vector<qoiXData::Int> Highlighted(qoiDynamicDrawContext& ctx) {
        std::vector<qoiXData::Int> out;
        for (int i = 0; i < ctx.CountToModify(); ++i) {
            const qoiEntity* e = ctx.GetEntityByIndex(i);
            const qoiXData::Int* set = e ? e->XData().Find(L"STPLAN") : nullptr;
            out.push_back(set ? *set : qoiXData::Int{});
            EXPECT_TRUE(ctx.IsHighlighted(i));
            EXPECT_TRUE(e && e->Color() == qoiColor::ColorCFG[15]);
        }
        return out;
    }
};

// ---------------------------------------------------------------- highlight and wall filter

TEST_F(MemberSel, HighlightFollowsTheMemberAndTheSelectionType) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(ab->GetBigWall(), nullptr);
    // The plan's lines of the run: A-B whole, B-C whole, a piece of A-B at
    // its first joint, and the cross wall A-D.
    const qoiObjectID eAB = Entity(L"STPLAN", {1, kWallAB, 0}, {0, 0}, {3600, 0});
    Entity(L"STPLAN", {1, kWallBC, 0}, {3600, 0}, {7200, 0});
    Entity(L"STPLAN", {1, kWallAB, 1}, {0, 0}, {100, 0});
    Entity(L"STPLAN", {1, kWallAD, 0}, {0, 0}, {0, 4000});
    const qoiObjectID eBig = Entity(L"qtXData", {4, 0, ab->GetBigWall()->GetID(), 0});

    qtHighlightSel h;
    qoiDynamicDrawContext ctx;
    // Small walls: the pieces the small wall covers, by host ID and position
    // value. The run has no opening, so its one small wall covers A-B and
    // B-C whole (value 0); the piece of A-B at its first joint (value 1) and
    // the cross wall are not its own.
    h.OnDraw(qoiInputPoint(gePoint3d(1800, 0, 0), {eAB}), ctx);
    EXPECT_EQ(h.kind, 8);
    EXPECT_EQ(h.smallWall, ab);
    EXPECT_EQ(h.fromPlan, 1);
    EXPECT_EQ(Highlighted(ctx), (std::vector<qoiXData::Int>{{1, kWallAB, 0}, {1, kWallBC, 0}}));
    // Along the same wall the highlight is not drawn again (a mark on the
    // copy survives).
    ctx.GetEntityByIndex(0)->SetColor(qoiColor(1, 2, 3));
    h.OnDraw(qoiInputPoint(gePoint3d(2500, 0, 0), {eAB}), ctx);
    ASSERT_EQ(ctx.CountToModify(), 2);
    EXPECT_TRUE(ctx.GetEntityByIndex(0)->Color() == qoiColor(1, 2, 3));
    // Off every member: nothing.
    h.OnDraw(qoiInputPoint(gePoint3d(90000, 0, 0), {}), ctx);
    EXPECT_EQ(ctx.CountToModify(), 0);
    EXPECT_EQ(h.kind, 0);
    // A big wall found while small walls are picked: nothing highlighted.
    h.OnDraw(qoiInputPoint(gePoint3d(1800, 0, 0), {eBig}), ctx);
    EXPECT_EQ(h.kind, 4);
    EXPECT_EQ(ctx.CountToModify(), 0);
    // Big walls: every piece of the run's segments A-B and B-C, whatever its
    // position value.
    qtHighlightSel::SetMemSelType(4);
    qtHighlightSel big;
    big.OnDraw(qoiInputPoint(gePoint3d(1800, 0, 0), {eBig}), ctx);
    EXPECT_EQ(Highlighted(ctx),
              (std::vector<qoiXData::Int>{{1, kWallAB, 0}, {1, kWallBC, 0}, {1, kWallAB, 1}}));
    big.OnTerm(0, ctx);
    EXPECT_EQ(ctx.CountToModify(), 0);

    // The selection type keeps 4, and any other value means small walls.
    EXPECT_EQ(qtHighlightSel::GetMemSelType(), 4);
    for (int k : {5, 0, 8, -4}) {
        qtGlobalData::ResetMemberSelType(k);
        EXPECT_EQ(qtHighlightSel::GetMemSelType(), 8) << k;
    }
}

TEST_F(MemberSel, ColumnsAndCompressionPointsHighlightTheirOwnEntities) {
    std::vector<qtLocPress>& points = *F(0).GetLocPressVector();
    points.assign(2, qtLocPress());
    points[0].SetID(0);
    points[1].SetID(1);
    const qoiObjectID column = Entity(L"STPLAN", {11, kColumnB}, {3480, 0}, {3720, 0});
    Entity(L"STPLAN", {11, 999}, {0, 0}, {10, 0});  // another column
    const qoiObjectID point1 = Entity(L"qtXData", {32, 0, 1, 0});
    Entity(L"qtXData", {32, 0, 0, 0});  // the other point
    Entity(L"qtXData", {8, 0, 1, 0});   // a small wall of ID 1

    qtHighlightSel h;
    qoiDynamicDrawContext ctx;
    h.OnDraw(qoiInputPoint(gePoint3d(3600, 0, 0), {column}), ctx);
    EXPECT_EQ(h.kind, 64);
    EXPECT_EQ(h.column, F(0).GetColAt(0));
    EXPECT_EQ(Highlighted(ctx), (std::vector<qoiXData::Int>{{11, kColumnB}}));
    // The point: its own label only (kind 32 and ID 1), not the wall of ID 1.
    h.OnDraw(qoiInputPoint(gePoint3d(0, 0, 0), {point1}), ctx);
    EXPECT_EQ(h.kind, 32);
    ASSERT_EQ(ctx.CountToModify(), 1);
    const qoiXData::Int* set = ctx.GetEntityByIndex(0)->XData().Find(L"qtXData");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(*set, (qoiXData::Int{32, 0, 1, 0}));
}

TEST_F(MemberSel, WallFilterAcceptsHostWallSegmentsOnly) {
    struct Case {
        const char* what;
        qoiXData::Int set;
        int pairMode;
        int expect;
    };
    const qtSelWallCondition byID({kWallAB, kWallBC});
    const qtSelWallCondition paired({kWallAB, kWallBC}, 1, {0, 2});
    const qtSelWallCondition uneven({kWallAB, kWallBC}, 1, {0});
    const Case cases[] = {
        {"wall by ID", {1, kWallBC, 7}, 0, 1},
        {"another wall", {1, kWallAD, 0}, 0, 0},
        {"a column of that ID", {11, kWallAB}, 0, 0},
        {"a set of one entry", {1}, 0, 0},
        {"pair: ID and position value", {1, kWallBC, 2}, 1, 1},
        {"pair: the other position value", {1, kWallBC, 0}, 1, 0},
        {"pair: no position value", {1, kWallAB}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qoiEntity* e = GraphicFunc::GetEntityAt(Entity(L"STPLAN", c.set));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ((c.pairMode ? paired : byID).Test(*e), c.expect);
    }
    const qoiEntity* e = GraphicFunc::GetEntityAt(Entity(L"STPLAN", {1, kWallAB, 0}));
    EXPECT_EQ(uneven.Test(*e), 0);  // lists of different lengths
    std::unique_ptr<qoiCondition> copy(paired.Clone());
    EXPECT_EQ(copy->Test(*e), 1);
}

// ---------------------------------------------------------------- picks

TEST_F(MemberSel, SelMemberHandsBackTheMemberUnderTheClick) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    const qoiObjectID eAB = Entity(L"qtXData", {8, 0, ab->GetID(), 0});
    const qoiObjectID eCaption = Entity(L"qtXData", {2, 0, 0, 0});
    // Moves over another member first; the click's member counts. 300 mm
    // north of A-B (running east) is on its left: side -1.
    Click({1800, 300}, {eCaption, eAB}, {{5400, 0}});
    Click({90000, 90000}, {});
    console.PushPickEnd();

    qtFloor* f = nullptr;
    qtBigWall* bw = nullptr;
    qtSmallWall* sw = nullptr;
    qtLocPress* lp = nullptr;
    qtWallGHB* ghb = nullptr;
    qtCol* col = nullptr;
    int loc = 99;
    EXPECT_EQ(qtMemberSel::SelMember(f, bw, sw, lp, ghb, col, loc, L"请选择："), 8);
    EXPECT_EQ(f, &F(0));
    EXPECT_EQ(sw, ab);
    EXPECT_EQ(bw, ab->GetBigWall());
    EXPECT_EQ(loc, -1);
    // The click on nothing is said and the pick asked again, which ends.
    console.Clear();
    EXPECT_EQ(qtMemberSel::SelMember(f, bw, sw, lp, ghb, col, loc, L"请选择："), -1);
    EXPECT_EQ(sw, nullptr);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{L"未选中构件"});
    ASSERT_EQ(console.Picks().size(), 2u);
    EXPECT_EQ(console.Picks()[1].prompt, L"请选择：");
}

TEST_F(MemberSel, SelSWallListsEachWallOnceWithItsFirstSide) {
    qtSmallWall* ab = OnSeg(0, 0);
    qtSmallWall* bf = OnSeg(0, 4);
    ASSERT_TRUE(ab && bf);
    // The two edge lines of A-B (north: left of its travel, -1; south:
    // right, 1), the east edge of B-F (running north: east is right, 1), an
    // arc drawn for A-B (no line: ignored) and the column (not a wall).
    const qoiObjectID north = Entity(L"STPLAN", {1, kWallAB, 0}, {0, 120}, {3600, 120});
    const qoiObjectID south = Entity(L"STPLAN", {1, kWallAB, 0}, {0, -120}, {3600, -120});
    const qoiObjectID bfEast = Entity(L"STPLAN", {1, kWallBF, 0}, {3720, 0}, {3720, 4000});
    qoiXDataDict& over = GraphicFunc::GetOverrideXDataDict();
    over.Clear();
    over.Set(L"STPLAN", {1, kWallAB, 0});
    qoiObjectID arc = 0;
    GraphicFunc::AddArc2d(geArc2d(gePoint2d(1800, -1000), gePoint2d(3800, -1000), gePoint2d(-200, -1000), 1), &arc);
    over.Clear();
    const qoiObjectID column = Entity(L"STPLAN", {11, kColumnB});

    Click({0, 0}, {arc, north, column, south, bfEast});
    std::vector<qtSmallWall*> walls;
    std::vector<int> sides;
    ASSERT_EQ(qtMemberSel::SelSWall(walls, sides, L"选墙："), 0);
    EXPECT_EQ(walls, (std::vector<qtSmallWall*>{ab, bf}));
    EXPECT_EQ(sides, (std::vector<int>{-1, 1}));
    // The short form; a cancelled selection leaves the list empty.
    Click({0, 0}, {south});
    ASSERT_EQ(qtMemberSel::SelSWall(walls, L"选墙："), 0);
    EXPECT_EQ(walls, (std::vector<qtSmallWall*>{ab}));
    console.PushPickEnd();
    EXPECT_LT(qtMemberSel::SelSWall(walls, L"选墙："), 0);
    EXPECT_TRUE(walls.empty());
}

TEST_F(MemberSel, SelColListsPickedColumnsOnce) {
    const qoiObjectID column = Entity(L"STPLAN", {11, kColumnB}, {3480, -120}, {3720, -120});
    const qoiObjectID again = Entity(L"STPLAN", {11, kColumnB}, {3480, 120}, {3720, 120});
    const qoiObjectID wall = Entity(L"STPLAN", {1, kWallAB, 0}, {0, 120}, {3600, 120});
    Click({0, 0}, {wall, column, again});
    std::vector<qtCol*> columns;
    ASSERT_EQ(qtMemberSel::SelCol(columns, L"请选择要布置的柱："), 0);
    ASSERT_NE(F(0).GetColAt(0), nullptr);
    EXPECT_EQ(columns, (std::vector<qtCol*>{F(0).GetColAt(0)}));
    console.PushPickEnd();
    EXPECT_LT(qtMemberSel::SelCol(columns, L"请选择要布置的柱："), 0);
    EXPECT_TRUE(columns.empty());
}

TEST_F(MemberSel, PickOnAStoreyOfAnotherStandardStorey) {
    // Storeys 0 and 1 on one plan, storey 2 on a plan of one wall
    // G(0,0) - H(5000,0) of host ID 301.
    GoxData::ModelBuilder b(L"two plans");
    b.Wall(b.Joint(0, 0), b.Joint(7200, 0), 240).Id(kWallAB);
    b.Storeys(2, 0, 3000);
    b.StandardStorey(L"top");
    b.Wall(b.Joint(0, 0), b.Joint(5000, 0), 240).Id(301);
    b.Storey(1, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
    ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 3);
    const qoiObjectID top = Entity(L"STPLAN", {1, 301, 0}, {0, 120}, {5000, 120});
    const qoiObjectID low = Entity(L"STPLAN", {1, kWallAB, 0}, {0, 120}, {7200, 120});
    std::vector<int> ids;
    F(2).GetSmallWallIDByPMWallID(0, ids);
    ASSERT_EQ(ids.size(), 1u);
    qtSmallWall* topWall = F(2).GetSmallWall(ids[0]);

    // The top storey is shown while the host's current standard storey is
    // the lower one: its wall is found, the lower plan's is not.
    Global().GetProject().SetCurrentFloorID(2);
    ASSERT_EQ(ruvRedlyr(1), 0);
    Click({0, 0}, {low, top});
    std::vector<qtSmallWall*> walls;
    ASSERT_EQ(qtMemberSel::SelSWall(walls, L"选墙："), 0);
    EXPECT_EQ(walls, (std::vector<qtSmallWall*>{topWall}));

    ASSERT_EQ(ruvRedlyr(1), 0);
    Click({2500, 120}, {top});
    qtFloor* f = nullptr;
    qtBigWall* bw = nullptr;
    qtSmallWall* sw = nullptr;
    qtLocPress* lp = nullptr;
    qtWallGHB* ghb = nullptr;
    qtCol* col = nullptr;
    int loc = 0;
    EXPECT_EQ(qtMemberSel::SelMember(f, bw, sw, lp, ghb, col, loc, L"请选择："), 8);
    EXPECT_EQ(f, &F(2));
    EXPECT_EQ(sw, topWall);
}

TEST_F(MemberSel, SelPartPressAsksUntilAPointIsClicked) {
    std::vector<qtLocPress>& points = *F(0).GetLocPressVector();
    points.assign(2, qtLocPress());
    for (int i = 0; i < 2; ++i) {
        points[static_cast<size_t>(i)].SetID(i);
        points[static_cast<size_t>(i)].SetType(i + 1);
    }
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    // A wall, then the second point.
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    Click({3600, 0}, {Entity(L"qtXData", {32, 0, 1, 0})});
    qtLocPress out;
    EXPECT_EQ(qtPartPressSel::SelPartPress(0, out), 1);
    EXPECT_EQ(out.GetType(), 2);
    ASSERT_EQ(console.Picks().size(), 2u);
    for (const auto& p : console.Picks())
        EXPECT_EQ(p.prompt, L"请选择要设置梁垫的局压验算节点");
    // Ended: nothing picked.
    qtLocPress untouched;
    untouched.SetType(0);
    console.PushPickEnd();
    EXPECT_EQ(qtPartPressSel::SelPartPress(0, untouched), 0);
    EXPECT_EQ(untouched.GetType(), 0);
}

// ---------------------------------------------------------------- tool tip

TEST_F(MemberSel, HoverOverASmallWallShowsItsSeismicLines) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    ab->SetShearV(6.0);
    Global().SetDrawFlag(3);
    Global().Draw(0);
    qtGlobalData::AddInputMoniter();
    // The wall's own tool tip, as the monitor must show it.
    const qoiObjectIDVector under = cmdmng::EntitiesAt(gePoint2d(1800, 0));
    ASSERT_FALSE(under.empty());
    CString expected;
    for (qoiObjectID e : under)
        if (KiveltFun::GetToolTipByXData(e, gePoint3d(1800, 0, 0), expected))
            break;
    const std::vector<std::wstring> tips = cmdmng::HoverAt(gePoint2d(1800, 0));
    qtGlobalData::RemoveInputMoniter();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::wstring(expected.GetString()));
    EXPECT_NE(tips[0].find(L"抗震计算结果"), std::wstring::npos);
    // Nothing under the cursor: no tip.
    qtGlobalData::AddInputMoniter();
    EXPECT_TRUE(cmdmng::HoverAt(gePoint2d(90000, 90000)).empty());
    qtGlobalData::RemoveInputMoniter();
}

// ---------------------------------------------------------------- member information file

class MemberInfo : public MemberSel {
protected:
    void SetUp() override {
        MemberSel::SetUp();
        Global().GetProject().SetProjectPath(dir.WinFolder().c_str());
        winClearShellCalls();
    }

    std::filesystem::path File() const { return dir / "qtMemInf.out"; }

    // The lines as the file must hold them: ANSI (GBK), CR LF.
    static std::string Ansi(const CStringArray& lines) {
        std::wstring text;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            text += lines[i].GetString();
        std::wstring crlf;
        for (wchar_t c : text) {
            if (c == L'\n')
                crlf += L'\r';
            crlf += c;
        }
        const int n = WideCharToMultiByte(936, 0, crlf.c_str(), static_cast<int>(crlf.size()), nullptr, 0, nullptr,
                                          nullptr);
        std::string out(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(936, 0, crlf.c_str(), static_cast<int>(crlf.size()), out.data(), n, nullptr, nullptr);
        return out;
    }
};

TEST_F(MemberInfo, TwoPicksLeaveTheSecondMemberInTheFile) {
    qtSmallWall* ab = OnSeg(0, 0);
    qtSmallWall* bf = OnSeg(0, 4);
    ASSERT_TRUE(ab && bf && ab != bf);
    Global().SetDrawFlag(3);
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    Click({3600, 2000}, {Entity(L"qtXData", {8, 0, bf->GetID(), 0})});
    qtGlobalData::OutputMemberInfo(5);  // 5 counts as small walls

    CStringArray second;
    bf->OutputMemDetail(second);
    ASSERT_GT(second.GetSize(), 1);
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(File());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text, Ansi(second));
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_NE(text.find("\xC7\xBD"), std::string::npos);  // "墙" in GBK: C7 BD
    const auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& c : calls) {
        EXPECT_EQ(c.operation, L"open");
        EXPECT_EQ(c.file, dir.WinPath("qtMemInf.out"));
        EXPECT_EQ(c.show, 5);
    }
    ASSERT_EQ(console.Picks().size(), 3u);  // two picks and the end
    EXPECT_EQ(console.Picks()[0].prompt, L"请选择要输出的小片墙：");
    EXPECT_EQ(qtHighlightSel::GetMemSelType(), 8);
}

TEST_F(MemberInfo, BigWallsAndTheDrawingShown) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_TRUE(ab && ab->GetBigWall());
    // Big walls on the local-compression drawing: a small wall's click
    // writes its big wall.
    Global().SetDrawFlag(8);
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    qtGlobalData::OutputMemberInfo(4);
    CStringArray big;
    ab->GetBigWall()->OutputMemDetail(big);
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(File());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Ansi(big));
    EXPECT_EQ(console.Picks()[0].prompt, L"请选择要输出的大片墙或局压点：");
    EXPECT_EQ(qtHighlightSel::GetMemSelType(), 4);

    // The height-thickness drawing: a wall outside any stretch asks again
    // and writes nothing.
    std::filesystem::remove(File());
    winClearShellCalls();
    console.Clear();
    Global().SetDrawFlag(7);
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    qtGlobalData::OutputMemberInfo(8);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(winShellCalls().empty());
    ASSERT_EQ(console.Picks().size(), 2u);
    EXPECT_EQ(console.Picks()[1].prompt, L"请选择要输出高厚比结果的墙段：");
}

TEST_F(MemberInfo, AFileThatCannotBeCreatedEndsWithOneLine) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    std::filesystem::create_directory(File());  // a folder of that name
    Global().SetDrawFlag(3);
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    Click({1800, 0}, {Entity(L"qtXData", {8, 0, ab->GetID(), 0})});
    qtGlobalData::OutputMemberInfo(8);
    EXPECT_TRUE(winShellCalls().empty());
    EXPECT_EQ(console.Picks().size(), 1u);  // the second click was not asked for
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_NE(console.Prints()[0].find(L"qtMemInf.out"), std::wstring::npos);
}

}  // namespace
