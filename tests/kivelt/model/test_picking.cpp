// Picking: the member a drawn entity names through its picking data, in
// the masonry drawings ("qtXData") and in the host's plan ("STPLAN"), and
// the interactive placement of strengthening types on picked small walls.
#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picking_helpers.h"
#include "test_project_fixture.h"

namespace {

// Host IDs of the plan's members.
constexpr int kWallAB = 101, kWallBC = 102, kWallAD = 103, kConcrete = 104, kWallBF = 105, kColumnB = 201;

// The six outputs of a pick.
struct Picked {
    qtFloor* storey = nullptr;
    qtBigWall* bigWall = nullptr;
    qtSmallWall* smallWall = nullptr;
    qtLocPress* point = nullptr;
    qtWallGHB* record = nullptr;
    qtCol* column = nullptr;
    int kind = -99;
};

class Picking : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Build();
    }

    // Two storeys of one plan: a wall run A(0,0) - B(3600,0) - C(7200,0)
    // along y = 0 (one small wall over both segments), cross walls at A
    // (to D(0,4000)), at C (concrete, to E(7200,4000)) and at B (to
    // F(3600,4000)), a column on B.
    void Build() {
        GoxData::ModelBuilder b(L"picking");
        const int a = b.Joint(0, 0), bj = b.Joint(3600, 0), c = b.Joint(7200, 0), d = b.Joint(0, 4000),
                  e = b.Joint(7200, 4000);
        jointB = bj;
        b.Wall(a, bj, 240).Id(kWallAB);
        b.Wall(bj, c, 240).Id(kWallBC);
        b.Wall(a, d, 240).Id(kWallAD);
        b.Wall(c, e, 200).Material(6).Id(kConcrete);
        b.Wall(bj, b.Joint(3600, 4000), 240).Id(kWallBF);
        b.Column(bj, 240, 240).Id(kColumnB);
        b.Storeys(2, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 2);
    }

    static qtFloor& F(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The small wall of storey i on the host segment at position seg.
    static qtSmallWall* OnSeg(int i, int seg) {
        return pickingtest::SmallWallOnSeg(F(i), seg);
    }

    // A line drawn with one extended-data set on it.
    static qoiObjectID Entity(const wchar_t* set, const qoiXData::Int& values, const gePoint2d& a = {0, 0},
                              const gePoint2d& b = {1, 0}) {
        return pickingtest::XDataLine(set, values, a, b);
    }

    // The outputs are preset to something else, so that a test sees them reset.
    static Picked Pick(qoiObjectID id, const gePoint3d& at = gePoint3d(0, 0, 0)) {
        Picked p;
        qtFloor* junk = &F(1);
        p.storey = junk;
        p.bigWall = reinterpret_cast<qtBigWall*>(junk);
        p.smallWall = reinterpret_cast<qtSmallWall*>(junk);
        p.point = reinterpret_cast<qtLocPress*>(junk);
        p.record = reinterpret_cast<qtWallGHB*>(junk);
        p.column = reinterpret_cast<qtCol*>(junk);
        p.kind = KiveltFun::GetQTXDataType(id, at, p.storey, p.bigWall, p.smallWall, p.point, p.record, p.column);
        return p;
    }

    // Height-thickness records of the run along y = 0 on storey 0: A-B and B-C.
    qtBigWall* RunWithRecords() {
        qtSmallWall* ab = OnSeg(0, 0);
        if (!ab || !ab->GetBigWall())
            return nullptr;
        qtBigWall* run = ab->GetBigWall();
        std::vector<qtWallGHB>& records = run->GetWallGHBVector();
        records.assign(2, qtWallGHB());
        const int c = F(0).GetNodeVector()->size() > 2 ? 2 : 0;
        const int joints[2][2] = {{0, jointB}, {jointB, c}};
        for (int i = 0; i < 2; ++i) {
            records[static_cast<size_t>(i)].m_nNo = i;
            records[static_cast<size_t>(i)].m_nFloorID = 0;
            records[static_cast<size_t>(i)].m_nJointI = joints[i][0];
            records[static_cast<size_t>(i)].m_nJointJ = joints[i][1];
            records[static_cast<size_t>(i)].SetDataOwner(&Global());
        }
        return run;
    }

    int jointB = -1;
};

// ---------------------------------------------------------------- "qtXData"

TEST_F(Picking, MasonryDrawingSetNamesItsMember) {
    qtSmallWall* ab = OnSeg(0, 0);
    qtSmallWall* bcUp = OnSeg(1, 1);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(bcUp, nullptr);
    qtBigWall* run = RunWithRecords();
    ASSERT_NE(run, nullptr);
    const int runID = run->GetID();
    ASSERT_NE(F(0).GetColByNodeID(jointB), nullptr);

    struct Case {
        const char* what;
        qoiXData::Int set;
        int kind;
        qtFloor* storey;
        qtBigWall* bigWall;
        qtSmallWall* smallWall;
        qtWallGHB* record;
        qtCol* column;
    };
    const Case cases[] = {
        {"big wall", {4, 0, runID, 0}, 4, &F(0), run, nullptr, nullptr, nullptr},
        {"small wall, upper storey", {8, 1, bcUp->GetID(), 0}, 8, &F(1), nullptr, bcUp, nullptr, nullptr},
        {"height-thickness record 1", {16, 0, runID, 1}, 16, &F(0), run, nullptr, run->GetWallGHB(1), nullptr},
        {"record beyond the list", {16, 0, runID, 5}, 16, &F(0), run, nullptr, nullptr, nullptr},
        {"column by its joint", {64, 0, jointB, 0}, 64, &F(0), nullptr, nullptr, nullptr, F(0).GetColByNodeID(jointB)},
        {"joint without column", {64, 0, 0, 0}, 64, &F(0), nullptr, nullptr, nullptr, nullptr},
        {"missing small wall: the kind all the same", {8, 0, 999, 0}, 8, &F(0), nullptr, nullptr, nullptr, nullptr},
        {"strengthened-wall kind: the storey only", {128, 1, 0, 0}, 128, &F(1), nullptr, nullptr, nullptr, nullptr},
        {"storey item", {2, 0, 0, 0}, 2, &F(0), nullptr, nullptr, nullptr, nullptr},
        {"no such storey", {8, 2, ab->GetID(), 0}, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"negative storey", {8, -1, ab->GetID(), 0}, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"a set too short to name a member", {8, 0}, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picked p = Pick(Entity(L"qtXData", c.set));
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.storey, c.storey);
        EXPECT_EQ(p.bigWall, c.bigWall);
        EXPECT_EQ(p.smallWall, c.smallWall);
        EXPECT_EQ(p.record, c.record);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(p.point, nullptr);
    }
}

TEST_F(Picking, LocalCompressionPointByPosition) {
    F(0).GetLocPressVector()->assign(2, qtLocPress());
    const Picked p = Pick(Entity(L"qtXData", {32, 0, 1, 0}));
    EXPECT_EQ(p.kind, 32);
    EXPECT_EQ(p.point, F(0).GetLocPressByID(1));
    EXPECT_NE(p.point, nullptr);
    EXPECT_EQ(Pick(Entity(L"qtXData", {32, 0, 2, 0})).point, nullptr);
}

TEST_F(Picking, EntityWithoutPickingDataNamesNothing) {
    for (qoiObjectID id : {Entity(L"other", {8, 0, 0, 0}), qoiObjectID(kQoiNullID), qoiObjectID(987654)}) {
        const Picked p = Pick(id);
        EXPECT_EQ(p.kind, 0);
        EXPECT_EQ(p.storey, nullptr);
        EXPECT_EQ(p.smallWall, nullptr);
        EXPECT_EQ(p.column, nullptr);
    }
}

// ---------------------------------------------------------------- "STPLAN"

TEST_F(Picking, HostPlanEntityNamesTheMemberUnderThePoint) {
    qtBigWall* run = RunWithRecords();
    ASSERT_NE(run, nullptr);
    Global().GetProject().SetCurrentFloorID(1);
    struct Case {
        const char* what;
        qoiXData::Int set;
        gePoint2d at;
        int drawType;
        int kind;
        int storey;  // -1 none
        int seg;     // host segment of the small wall; -1 none
        bool column;
        bool record;
    };
    const Case cases[] = {
        {"wall segment A-B", {1, kWallAB}, {1800, 0}, 3, 8, 1, 0, false, false},
        {"a point beside the wall within its stretch", {1, kWallAB}, {1800, 200}, 3, 8, 1, 0, false, false},
        {"wall segment B-C: the run's one small wall", {1, kWallBC}, {5400, 0}, 3, 8, 1, 1, false, false},
        {"no small wall of the segment under the point", {1, kWallBC}, {9000, 0}, 3, 0, 1, -1, false, false},
        {"cross wall B-F", {1, kWallBF}, {3600, 2000}, 3, 8, 1, 4, false, false},
        {"column", {11, kColumnB}, {3600, 0}, 3, 64, 1, -1, true, false},
        {"a host kind that is not picked", {2, kWallAB}, {1800, 0}, 3, 0, -1, -1, false, false},
        {"an unknown host member", {1, 999}, {1800, 0}, 3, 0, -1, -1, false, false},
        {"a set of one entry", {1}, {1800, 0}, 3, 0, -1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global().SetDrawFlag(c.drawType);
        const Picked p = Pick(Entity(L"STPLAN", c.set), gePoint3d(c.at.x, c.at.y, 0));
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.storey, c.storey < 0 ? nullptr : &F(c.storey));
        qtSmallWall* w = c.seg < 0 ? nullptr : OnSeg(1, c.seg);
        EXPECT_EQ(p.smallWall, w);
        EXPECT_EQ(p.bigWall, w ? w->GetBigWall() : nullptr);
        EXPECT_EQ(p.column, c.column ? F(1).GetColAt(0) : nullptr);
        EXPECT_EQ(p.record, nullptr);
    }
}

TEST_F(Picking, HeightThicknessDrawingPicksTheRecordUnderThePoint) {
    qtBigWall* run = RunWithRecords();
    ASSERT_NE(run, nullptr);
    Global().GetProject().SetCurrentFloorID(0);
    const qoiObjectID bc = Entity(L"STPLAN", {1, kWallBC});
    // Drawing type 7 (height-thickness): the record of stretch B-C; the
    // type word's flag bits above the code do not matter.
    for (int flag : {7, 7 | 0x1000}) {
        Global().SetDrawFlag(flag);
        const Picked p = Pick(bc, gePoint3d(5400, 100, 0));
        EXPECT_EQ(p.kind, 16);
        EXPECT_EQ(p.record, run->GetWallGHB(1));
        EXPECT_EQ(p.smallWall, OnSeg(0, 1));
        EXPECT_EQ(p.bigWall, run);
    }
    // Without records under the point: the small wall.
    run->GetWallGHBVector().clear();
    EXPECT_EQ(Pick(bc, gePoint3d(5400, 100, 0)).kind, 8);
    // Any other drawing type: the small wall, records or not.
    RunWithRecords();
    Global().SetDrawFlag(5);
    const Picked p = Pick(bc, gePoint3d(5400, 100, 0));
    EXPECT_EQ(p.kind, 8);
    EXPECT_EQ(p.record, nullptr);
}

TEST_F(Picking, HostPlanMembersAreThoseOfTheStoreyShown) {
    // Storeys 0 and 1 on the plan above, storey 2 on a plan of one wall
    // G(0,0) - H(5000,0) of host ID 301.
    GoxData::ModelBuilder b(L"two plans");
    const int a = b.Joint(0, 0), c = b.Joint(7200, 0);
    b.Wall(a, c, 240).Id(kWallAB);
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
    const qoiObjectID top = Entity(L"STPLAN", {1, 301});
    const qoiObjectID low = Entity(L"STPLAN", {1, kWallAB});

    // The host's own cursor on the lower plan: the top storey's member is
    // found all the same, and the lower plan's is not on the top storey.
    Global().GetProject().SetCurrentFloorID(2);
    ASSERT_EQ(ruvRedlyr(1), 0);
    Picked p = Pick(top, gePoint3d(2500, 0, 0));
    EXPECT_EQ(p.kind, 8);
    EXPECT_EQ(p.storey, &F(2));
    EXPECT_EQ(p.smallWall, OnSeg(2, 0));
    ASSERT_EQ(ruvRedlyr(1), 0);
    EXPECT_EQ(Pick(low, gePoint3d(2500, 0, 0)).kind, 0);
    // And the other way round.
    Global().GetProject().SetCurrentFloorID(1);
    ASSERT_EQ(ruvRedlyr(2), 0);
    p = Pick(low, gePoint3d(2500, 0, 0));
    EXPECT_EQ(p.kind, 8);
    EXPECT_EQ(p.smallWall, OnSeg(1, 0));
    EXPECT_EQ(Pick(top, gePoint3d(2500, 0, 0)).kind, 0);
}

// ---------------------------------------------------------------- placing strengthening types

// A console whose plan shows walls by their edge lines, as the host draws
// them: a queued edge is drawn when its pick is asked for (the placement
// redraws the plan before each selection) and the pick names it.
class EdgeConsole : public cmdmng::ScriptedConsole {
public:
    struct Edge {
        int wallID;
        gePoint2d a, b;
    };
    void PushEdge(const Edge& edge) {
        m_edges.push_back(edge);
        cmdmng::Pick p;
        p.point = gePoint2d((edge.a.x + edge.b.x) / 2, (edge.a.y + edge.b.y) / 2);
        PushPick(std::move(p));
    }

protected:
    int PickFor(cmdmng::PickKind kind, std::wstring_view prompt, cmdmng::Pick& pick) override {
        const int rc = ScriptedConsole::PickFor(kind, prompt, pick);
        if (rc == kQoiInputOk && m_next < m_edges.size()) {
            const Edge& e = m_edges[m_next++];
            qoiXDataDict& over = GraphicFunc::GetOverrideXDataDict();
            over.Clear();
            over.Set(L"STPLAN", {1, e.wallID, 0});
            qoiObjectID id = 0;
            GraphicFunc::AddLine2d(e.a, e.b, &id);
            over.Clear();
            pick.entities = qoiObjectIDVector{id};
        }
        return rc;
    }

private:
    std::vector<Edge> m_edges;
    size_t m_next = 0;
};

class Placing : public Picking {
protected:
    void SetUp() override {
        Picking::SetUp();
        qtJGType* t = qtJGType::CreateByType(1);
        t->SetID(2);
        Global().GetJGType().push_back(t);
        Global().GetProject().SetCurrentFloorID(0);
    }

    static std::vector<std::wstring> Prompts(const cmdmng::ScriptedConsole& from) {
        std::vector<std::wstring> out;
        for (const auto& r : from.Picks())
            out.push_back(r.prompt);
        return out;
    }
};

// The placement picks host plan walls through the multiple selection and
// redraws the plan after each selection.
TEST_F(Placing, PickedWallsTakeTheTypeOnTheFacePicked) {
    qtSmallWall* ab = OnSeg(0, 0);
    qtSmallWall* ad = OnSeg(0, 2);
    qtSmallWall* concrete = OnSeg(0, 3);
    qtSmallWall* bf = OnSeg(0, 4);
    ASSERT_TRUE(ab && ad && concrete && bf);
    ASSERT_TRUE(concrete->IsConcrete());

    // A-B runs east: its north edge lies left of its travel, face 1. A-D
    // runs north: its east edge is on its right, face 2. B-F runs north:
    // its west edge, face 1. The concrete wall C-E keeps what it had.
    EdgeConsole edges;
    {
        cmdmng::ConsoleScope scope(edges);
        edges.PushEdge({kWallAB, {0, 120}, {3600, 120}});
        edges.PushEdge({kWallAD, {120, 0}, {120, 4000}});
        edges.PushEdge({kConcrete, {7300, 0}, {7300, 4000}});
        edges.PushEdge({kWallBF, {3480, 0}, {3480, 4000}});
        EXPECT_LT(Global().SetJGTypeToWallBySel(2, 0), 0);  // the empty queue cancels
    }
    EXPECT_EQ(ab->GetJGTypeID(), 2);
    EXPECT_EQ(ab->GetJGLoc(), 1);
    EXPECT_EQ(ad->GetJGTypeID(), 2);
    EXPECT_EQ(ad->GetJGLoc(), 2);
    EXPECT_EQ(bf->GetJGTypeID(), 2);
    EXPECT_EQ(bf->GetJGLoc(), 1);
    EXPECT_NE(concrete->GetJGTypeID(), 2);  // concrete walls are not strengthened so
    EXPECT_EQ(concrete->GetJGLoc(), 0);
    // Four selections and the end, each asked with the placing prompt.
    const std::vector<std::wstring> prompts = Prompts(edges);
    ASSERT_EQ(prompts.size(), 5u);
    for (const std::wstring& p : prompts)
        EXPECT_EQ(p, L"请选择要布置的小片墙：");

    // A click on the axis of A-B as the plan stand-in draws it: on neither
    // side, face 1; both faces wherever the pick.
    ab->SetJGType(2, 2);
    console.PushPickAt({1800, 0});
    Global().SetJGTypeToWallBySel(2, 0);
    EXPECT_EQ(ab->GetJGLoc(), 1);
    console.PushPickAt({1800, 0});
    Global().SetJGTypeToWallBySel(2, 1);
    EXPECT_EQ(ab->GetJGLoc(), 3);
}

TEST_F(Placing, AnIDOfNoTypeRemovesTheStrengthening) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    ab->SetJGType(2, 3);
    console.PushPickAt({1800, 0});
    Global().SetJGTypeToWallBySel(-1, 0);
    // No type, and no face either.
    EXPECT_EQ(ab->GetJGTypeID(), -1);
    EXPECT_EQ(ab->GetJGLoc(), 0);
    ASSERT_FALSE(Prompts(console).empty());
    EXPECT_EQ(Prompts(console).front(), L"请选择要删除的小片墙：");
    // The wall's entry dropped from the stored settings as invalid.
    Global().ResetSWallSetData();
    for (const auto& list : Global().GetSWallSets())
        EXPECT_TRUE(list.empty());
}

TEST_F(Placing, ASelectionOfNoWallEndsThisTypesPlacement) {
    qtSmallWall* ab = OnSeg(0, 0);
    ASSERT_NE(ab, nullptr);
    const int before = ab->GetJGTypeID();
    ASSERT_NE(before, 2);
    // Enter on nothing hands back 0 (the caller offers the next type); the
    // click after it is not asked for.
    console.PushPickEnd(kQoiInputNone);
    console.PushPickAt({1800, 0});
    EXPECT_EQ(Global().SetJGTypeToWallBySel(2, 0), 0);
    EXPECT_EQ(ab->GetJGTypeID(), before);
    EXPECT_EQ(console.Unused(), 1);
    // A click on nothing is no end: it is said and asked again, and the
    // queued click above places the type.
    console.Clear();
    console.PushPickAt({90000, 90000});
    console.PushPickEnd(kQoiInputNone);
    EXPECT_EQ(Global().SetJGTypeToWallBySel(2, 0), 0);
    EXPECT_EQ(ab->GetJGTypeID(), 2);
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{L"未选中构件"});
    EXPECT_EQ(console.Unused(), 0);
}

}  // namespace
