// Towers: the tower-on-tower tree, how the share of a storey load spreads to
// the towers standing on a tower and is conserved, searches in the tree and
// its record; the tower record, its storey stiffness ratio at a bottom frame;
// the towers, links and trees of the two-tower example.
#include <gtest/gtest.h>

#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloorLoad.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtTowIDPara.h>
#include <kivelt/qtTowLink.h>
#include <kivelt/qtTower.h>
#include <ruvSPara.h>

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "ArchiveIO.h"
#include "test_project_fixture.h"

namespace {

qtTowIDPara Node(int tower, int storey, double ratio, std::vector<qtTowIDPara> children = {}) {
    qtTowIDPara n;
    n.SetTowID(tower);
    n.SetFloorID(storey);
    n.SetRatio(ratio);
    n.GetChildren() = std::move(children);
    n.ResetParent();
    return n;
}

std::vector<std::pair<int, double>> Flat(const qtTowIDPara& node, int seedTower) {
    std::vector<qtTowIDPara> list(1);
    list[0].SetTowID(seedTower);
    list[0].SetRatio(1.0);
    node.DistributeRatio(list);
    std::vector<std::pair<int, double>> out;
    for (const auto& e : list) out.emplace_back(e.GetTowID(), e.GetRatio());
    return out;
}

TEST(TowIDPara, RatiosSpreadAlongTheTree) {
    using Flat_t = std::vector<std::pair<int, double>>;
    const struct {
        const char* what;
        qtTowIDPara node;
        int seed;
        Flat_t expected;
    } cases[] = {
        {"one tower all the way up", Node(1, 0, 1.0, {Node(1, 1, 1.0, {Node(1, 2, 1.0)})}), 1, {{1, 1.0}}},
        {"continues and carries a second tower",
         Node(1, 0, 1.0, {Node(1, 1, 0.6, {Node(1, 2, 1.0)}), Node(2, 1, 0.4, {Node(2, 2, 1.0)})}), 1,
         {{1, 0.6}, {2, 0.4}}},
        {"ends under two towers", Node(1, 0, 1.0, {Node(2, 1, 0.5), Node(3, 1, 0.5)}), 1,
         {{1, 1.0}, {2, 0.5}, {3, 0.5}}},
        {"ratios multiply up the tree",
         Node(1, 0, 1.0, {Node(1, 1, 0.5, {Node(1, 2, 0.8), Node(3, 2, 0.2)}), Node(2, 1, 0.5)}), 1,
         {{1, 0.4}, {2, 0.5}, {3, 0.1}}},
        {"a list without the node's tower is left alone", Node(1, 0, 1.0, {Node(2, 1, 0.5)}), 7, {{7, 1.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Flat_t got = Flat(c.node, c.seed);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first) << i;
            EXPECT_DOUBLE_EQ(got[i].second, c.expected[i].second) << i;
        }
    }
}

TEST(TowIDPara, SearchesAndTowerLists) {
    const qtTowIDPara root = Node(0, 0, 1.0, {Node(0, 1, 0.5, {Node(2, 2, 1.0)}), Node(1, 1, 0.5, {Node(2, 2, 1.0)})});
    EXPECT_EQ(root.FindPara(0, 0), &root);  // the root itself before its children
    const qtTowIDPara* east = root.FindPara(1, 1);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->GetParent(), &root);
    EXPECT_EQ(root.FindPara(2, 2), &root.GetChildren()[0].GetChildren()[0]);  // depth first
    EXPECT_EQ(root.FindPara(2, 1), nullptr);
    std::vector<int> ids{9};
    root.GetAllTowIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{9, 0, 2, 1}));  // each tower once, even on two branches
    root.GetChildTowIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(qtTowIDPara::GetIndexOfTowID(1, root.GetChildren()), 1);
    EXPECT_EQ(qtTowIDPara::GetIndexOfTowID(5, root.GetChildren()), -1);
}

TEST(TowIDPara, RecordRoundTripRebuildsTheParentLinks) {
    testsupport::TempDir dir;
    qtTowIDPara root = Node(3, 0, 1.0, {Node(3, 1, 0.25, {Node(4, 2, 1.0)}), Node(5, 1, 0.75)});
    const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(root.SerializeForCreate(ar), 1); });
    // Per node: tower, storey, ratio, child count.
    EXPECT_EQ(bytes.size(), 4u * 20u);
    qtTowIDPara back;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar), 1); });
    ASSERT_EQ(back.GetChildren().size(), 2u);
    EXPECT_DOUBLE_EQ(back.GetChildren()[1].GetRatio(), 0.75);
    const qtTowIDPara& deep = back.GetChildren()[0].GetChildren()[0];
    EXPECT_EQ(deep.GetTowID(), 4);
    EXPECT_EQ(deep.GetParent(), &back.GetChildren()[0]);
    EXPECT_EQ(back.GetChildren()[0].GetParent(), &back);

    // A child count over the limit is refused; one the file cannot hold is
    // an end of file, never an allocation.
    for (int32_t count : {10000001, -1}) {
        std::vector<unsigned char> bad;
        testsupport::AppendInt(bad, 1);
        testsupport::AppendInt(bad, 0);
        testsupport::AppendDouble(bad, 1.0);
        testsupport::AppendInt(bad, count);
        qtTowIDPara n;
        testsupport::LoadFromBytes(dir, bad, [&](CArchive& ar) { EXPECT_EQ(n.SerializeForCreate(ar), 0) << count; });
    }
    std::vector<unsigned char> shortFile;
    testsupport::AppendInt(shortFile, 1);
    testsupport::AppendInt(shortFile, 0);
    testsupport::AppendDouble(shortFile, 1.0);
    testsupport::AppendInt(shortFile, 5000000);
    qtTowIDPara n;
    testsupport::LoadFromBytes(dir, shortFile, [&](CArchive& ar) {
        EXPECT_THROW(n.SerializeForCreate(ar), CArchiveException);
    });
    EXPECT_TRUE(n.GetChildren().empty());
}

TEST(TowLink, DataAndUpTowers) {
    qtTowLink link;
    EXPECT_EQ(link.BHaveDownTow(), 0);
    const std::vector<int> up{2, 3};
    link.SetData(1, &up, 0);
    EXPECT_EQ(link.BHaveUpTow(), 1);
    EXPECT_EQ(link.BHaveDownTow(), 1);
    std::vector<int> self;
    link.GetUpTowIDsHaveSelf(self);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 3}));
    link.SetData(1, nullptr, -1);
    EXPECT_EQ(link.BHaveUpTow(), 0);
}

TEST(TowIDPara, ARecordNestedDeeperThanAnyBuildingIsRefused) {
    testsupport::TempDir dir;
    // A chain of nodes, each the only child of the one before.
    auto chain = [](int nodes) {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < nodes; ++i) {
            testsupport::AppendInt(bytes, 0);
            testsupport::AppendInt(bytes, i);
            testsupport::AppendDouble(bytes, 1.0);
            testsupport::AppendInt(bytes, i + 1 < nodes ? 1 : 0);
        }
        return bytes;
    };
    const int limit = qtTowIDPara::kMaxDepth;
    for (const auto& [nodes, result] : {std::pair{limit + 1, 1}, std::pair{limit + 2, 0}}) {
        qtTowIDPara root;
        testsupport::LoadFromBytes(dir, chain(nodes), [&](CArchive& ar) {
            EXPECT_EQ(root.SerializeForCreate(ar), result) << nodes;
        });
    }
}

// ---------------------------------------------------------------- storey loads by tower

TEST(FloorLoad, ARatioListGivesOutTheWholeStoreyLoad) {
    using Flat_t = std::vector<std::pair<int, double>>;
    const struct {
        const char* what;
        Flat_t list;
        std::vector<double> expected;  // first values of towers 1, 2, 3
    } cases[] = {
        {"continues and carries a second tower", {{1, 0.6}, {2, 0.4}}, {60.0, 40.0, 0.0}},
        {"ends under two towers: the ratios sum to 2", {{1, 1.0}, {2, 0.5}, {3, 0.5}}, {50.0, 25.0, 25.0}},
        {"the towers above weigh nothing", {{1, 0.0}, {2, 0.0}}, {100.0, 0.0, 0.0}},
        {"a tower on two branches", {{1, 0.5}, {2, 0.25}, {2, 0.25}}, {50.0, 50.0, 0.0}},
        {"one tower", {{3, 1.0}}, {0.0, 0.0, 100.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qtFloorLoad load;
        load.SetData(nullptr, 0.0, {1, 2, 3});
        std::vector<qtTowIDPara> list;
        for (const auto& [tower, ratio] : c.list) list.push_back(Node(tower, 0, ratio));
        load.AddLoadByTowIDParas(100.0, list);
        double total = 0.0;
        for (size_t i = 0; i < 3; ++i) {
            const double got = load.GetTowLoads()[i].GetValue(qtTowLoad::kGravity);
            EXPECT_NEAR(got, c.expected[i], 1e-9) << i;
            total += got;
        }
        EXPECT_NEAR(total, 100.0, 1e-9);  // nothing lost, nothing made
    }

    // A tower the storey does not hold is skipped; a second call adds.
    qtFloorLoad load;
    load.SetData(nullptr, 1.5, {1, 2});
    EXPECT_DOUBLE_EQ(load.GetLevel(), -1.5);  // no host storey: level 0
    load.AddLoadByTowIDParas(80.0, {Node(1, 0, 0.5), Node(5, 0, 0.5)});
    load.AddLoadByTowIDParas(20.0, {Node(2, 0, 1.0)});
    EXPECT_DOUBLE_EQ(load.GetTowLoads()[0].GetValue(qtTowLoad::kGravity), 40.0);
    EXPECT_DOUBLE_EQ(load.GetTowLoads()[1].GetValue(qtTowLoad::kGravity), 20.0);
    EXPECT_EQ(load.GetTowLoadIndex(2), 1);
    EXPECT_EQ(load.GetTowLoadIndex(5), -1);
    EXPECT_EQ(qtFloorLoad().GetTowLoadIndex(0), -1);
    EXPECT_EQ(load.GetTowLoadOfTow(5), nullptr);

    qtTowLoad t(4);
    EXPECT_EQ(t.GetID(), 4);
    t.SetValue(qtTowLoad::kShear, 7.0);
    t.AddValue(qtTowLoad::kShear, 1.0);
    t.SetValue(6, 9.0);  // no seventh value
    EXPECT_EQ(t.GetValue(qtTowLoad::kShear), 8.0);
    EXPECT_EQ(t.GetValue(6), 0.0);
    EXPECT_EQ(t.GetValue(-1), 0.0);
}

// ---------------------------------------------------------------- the tower record

// A tower record with a distinct value in every field: two wall directions,
// two outline points and storeys 0, 1 and 9.
std::vector<unsigned char> TowerRecord(int32_t points = 2, int32_t storeys = 3) {
    using testsupport::AppendDouble;
    using testsupport::AppendInt;
    std::vector<unsigned char> b;
    AppendInt(b, 0);  // ID
    AppendInt(b, 2);  // wall directions: angle, area, stiffness
    for (double v : {0.0, 4.0e6, 1000.0, std::acos(0.0), 3.0e6, 2000.0}) AppendDouble(b, v);
    for (int i = 1; i <= 13; ++i) AppendDouble(b, 1.0 + i);  // top factor ... lower frame storey Y
    AppendInt(b, 1);                                         // basement storeys
    AppendDouble(b, 450.0);                                  // embedding height
    AppendInt(b, 1);                                         // frame storeys
    AppendInt(b, 10112);
    AppendInt(b, 110902);
    AppendInt(b, 5);
    AppendDouble(b, -450.0);  // bottom level
    AppendDouble(b, 0.0);
    AppendInt(b, points);
    for (int p = 0; p < points && p < 2; ++p)
        for (int k = 0; k < 6; ++k) AppendDouble(b, 100.0 * (p + 1) + k);
    for (int i = 1; i <= 7; ++i) AppendDouble(b, i == 5 ? 1.2 : 20.0 + i);
    AppendInt(b, storeys);
    for (int id : {0, 1, 9}) AppendInt(b, id);
    for (int i = 0; i < 5; ++i) AppendInt(b, 0);
    for (int i = 0; i < 5; ++i) AppendDouble(b, 0.0);
    return b;
}

TEST(Tower, RecordRoundTripAndItsStoreysBoundByID) {
    testsupport::TempDir dir;
    qtTower t;
    testsupport::LoadFromBytes(dir, TowerRecord(), [&](CArchive& ar) { ASSERT_EQ(t.SerializeForCreate(ar), 1); });
    EXPECT_EQ(t.GetID(), 0);
    EXPECT_DOUBLE_EQ(t.GetTopSeismFactor(), 2.0);
    EXPECT_DOUBLE_EQ(t.GetSeismOverturnM(), 8.0);
    EXPECT_DOUBLE_EQ(t.GetStiffY(), 12.0);
    int id = -1;
    double v[8];
    t.GetDKLoad(id, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ((std::vector<double>(v, v + 8)), (std::vector<double>{9.0, 10.0, 13.0, 14.0, 23.0, 24.0, 26.0, 27.0}));
    int base = 0, structType = 0, floorType = 0, fifth = 0, frames = 0;
    double restrictH = 0.0;
    t.GetInfo(base, restrictH, structType, floorType, fifth, frames);
    EXPECT_EQ((std::vector<int>{base, structType, floorType, fifth, frames}),
              (std::vector<int>{1, 10112, 110902, 5, 1}));
    EXPECT_DOUBLE_EQ(t.GetLevelBottom(), -450.0);
    ASSERT_EQ(t.GetOutline().GetSize(), 2);
    EXPECT_DOUBLE_EQ(t.GetOutline()[1].y, 201.0);
    EXPECT_EQ(t.GetWindFYVec(), (std::vector<double>{105.0, 205.0}));
    EXPECT_DOUBLE_EQ(t.GetStiffByIndex(1), 2000.0);
    EXPECT_DOUBLE_EQ(t.GetStiffByIndex(2), 0.0);
    EXPECT_DOUBLE_EQ(t.GetStiffByAngle(std::acos(0.0) + 0.0005), 2000.0);
    EXPECT_DOUBLE_EQ(t.GetStiffByAngle(0.5), 0.0);
    // The storeys are IDs until bound: no pointer is made of them.
    EXPECT_TRUE(t.GetFloors().empty());
    EXPECT_EQ(t.GetTopFloorID(), 0);

    // Stored again, unbound or bound, the record is the same bytes.
    auto stored = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(t.SerializeForCreate(ar), 1); });
    EXPECT_EQ(stored, TowerRecord());

    qtGlobalData model;
    std::vector<qtFloor> floors(3);
    for (int i = 0; i < 3; ++i) floors[static_cast<size_t>(i)].SetIndex(i);
    model.SetFloorVector(floors);
    t.SetDataOwner(&model);
    t.ResetFloorPtr();
    ASSERT_EQ(t.GetFloors().size(), 3u);
    EXPECT_EQ(t.GetFloors()[1], model.GetFloor(1));
    EXPECT_EQ(t.GetFloors()[2], nullptr);  // no storey 9
    EXPECT_EQ(t.GetBottomFloorID(), 0);
    EXPECT_EQ(t.GetTopFloorID(), 0);
    stored = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(t.SerializeForCreate(ar), 1); });
    std::vector<unsigned char> unbound = TowerRecord();
    // The missing storey is stored as -1.
    const size_t last = unbound.size() - 5 * 4 - 5 * 8 - 4;
    for (size_t k = 0; k < 4; ++k) unbound[last + k] = 0xFF;
    EXPECT_EQ(stored, unbound);

    // Counts over their limits fail the record; a negative count is a huge
    // unsigned one; one the file cannot hold is an end of file.
    for (const auto& [points, storeys, result] :
         {std::tuple{10000001, 3, 0}, std::tuple{-1, 3, 0}, std::tuple{2, -1, 0}, std::tuple{2, 10000001, 0}}) {
        qtTower bad;
        testsupport::LoadFromBytes(dir, TowerRecord(points, storeys), [&](CArchive& ar) {
            EXPECT_EQ(bad.SerializeForCreate(ar), result) << points << " " << storeys;
        });
    }
    qtTower cut;
    testsupport::LoadFromBytes(dir, TowerRecord(900000, 3), [&](CArchive& ar) {
        EXPECT_THROW(cut.SerializeForCreate(ar), CArchiveException);
    });
    EXPECT_EQ(cut.GetOutline().GetSize(), 0);
}

TEST(Tower, TheOldArchiveFormOnlyShowsItsMessage) {
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    testsupport::TempDir dir;
    qtTower t;
    EXPECT_EQ(t.GetID(), -1);
    EXPECT_EQ(t.GetTopSeismFactor(), 1.0);
    EXPECT_EQ(t.BHaveMember(), 1);
    const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(t.Serialize(ar), 1); });
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(console.Questions().size(), 1u);
    EXPECT_EQ(console.Questions()[0].text, L"To Del  qtTower::Serialize");
}

// ---------------------------------------------------------------- bottom frame

class TowerProbe : public qtTower {
public:
    using qtTower::IsFrameUpFloor;
    using qtTower::IsOfFrameFloor;
};

using TowerHost = projecttest::ProjectHost;

// A bottom frame of one storey under two masonry storeys, one tower. The
// stiffness of the first masonry storey over that of the frame storey is the
// ratio; the frame's shear grows from 1.2 at ratio 1.0 to 1.5 at the
// largest ratio permitted (2.5 at the store's default intensity 6),
// linearly, held at 1.2 and 1.5 outside: ratio 2.0 gives
// 1.2 + 0.3 x (2.0 - 1.0) / 1.5 = 1.4.
TEST_F(TowerHost, StoreyStiffnessRatioAtTheBottomFrame) {
    OpenHostProject(3);
    MakeModelStoreys();
    Project().SetStructType(-1);  // bottom frame of one storey
    ASSERT_EQ(Project().GetFramNum(), 1);
    for (qtFloor& f : *Global().GetFloorVector()) {
        f.SetTowerIDVector({0});
        f.ResizeTowerLists();
    }
    qtFloor* frame = Global().GetFloor(0);
    qtFloor* above = Global().GetFloor(1);
    frame->SetStiffX(0, 2.0e6);
    above->SetStiffX(0, 5.0e6);
    frame->SetStiffY(0, 2.0e6);
    above->SetStiffY(0, 0.0);
    // Rows 0, 45 and 90 degrees: ratios 2, 0.5 and 4.
    const double q = std::acos(0.0) / 2.0;
    frame->SetWallAngAreaVector(0, {{0.0, 1.0, 1000.0}, {q, 1.0, 2000.0}, {2 * q, 1.0, 2000.0}});
    above->SetWallAngAreaVector(0, {{0.0, 1.0, 2000.0}, {q, 1.0, 1000.0}, {2 * q, 1.0, 8000.0}});
    Global().GetTowIDParas() = {Node(0, 0, 1.0, {Node(0, 1, 1.0, {Node(0, 2, 1.0)})})};

    TowerProbe t;
    t.SetID(0);
    t.SetFrameFloorNum(1);
    for (int i = 0; i < 3; ++i) t.AddFloor(Global().GetFloor(i));
    EXPECT_EQ(t.IsFrame(), 1);
    EXPECT_EQ(t.IsOfFrameFloor(frame), 1);
    EXPECT_EQ(t.IsOfFrameFloor(1), 0);
    EXPECT_EQ(t.IsFrameUpFloor(above), 1);
    EXPECT_EQ(t.IsFrameUpFloor(2), 0);
    EXPECT_EQ(t.IsOfFrameFloor(nullptr), 0);
    EXPECT_EQ(t.IsOfFrameFloor(7), 0);  // no such storey
    EXPECT_DOUBLE_EQ(t.GetGDBX(), 2.5);
    EXPECT_DOUBLE_EQ(t.GetGDBY(), 0.0);
    const struct {
        double angle, ratio, shear;
    } rows[] = {{0.0, 2.0, 1.4}, {q, 0.5, 1.2}, {2 * q, 4.0, 1.5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.angle);
        EXPECT_DOUBLE_EQ(t.GetGDBByAngle(r.angle), r.ratio);
        EXPECT_DOUBLE_EQ(t.GetDKShearRatioByAngle(r.angle), r.shear);
    }
    EXPECT_DOUBLE_EQ(t.GetGDBByIndex(0), 0.0);  // the tower has no rows of its own

    // Frame storey stiffness below 0.001: no ratio.
    frame->SetStiffX(0, 0.0005);
    EXPECT_DOUBLE_EQ(t.GetGDBX(), 0.0);
    // Every storey of the tower a frame storey: no transition.
    TowerProbe low;
    low.SetID(0);
    low.SetFrameFloorNum(1);
    low.AddFloor(frame);
    EXPECT_DOUBLE_EQ(low.GetGDBX(), 1.0);
    EXPECT_DOUBLE_EQ(low.GetGDBByAngle(0.0), 1.0);
    // A tower standing on the masonry is no frame tower.
    TowerProbe up;
    up.SetID(0);
    up.AddFloor(above);
    EXPECT_EQ(up.IsFrame(), 0);
    EXPECT_DOUBLE_EQ(up.GetGDBX(), 1.0);
    EXPECT_DOUBLE_EQ(up.GetGDBByAngle(0.0), 0.0);
    EXPECT_DOUBLE_EQ(up.GetDKShearRatioByAngle(0.0), 1.2);
    // Without storeys a tower is a frame tower of a bottom-frame model.
    EXPECT_EQ(qtTower().IsFrame(), 1);
    Project().SetStructType(0);
    EXPECT_EQ(qtTower().IsFrame(), 0);
    EXPECT_EQ(t.IsOfFrameFloor(frame), 0);
}

// The frame's shear amplification (GB 50011-2010 7.2.4) against the
// stiffness ratio r of the first masonry storey over the frame storey, by
// hand: linear from 1.2 at r = 1.0 to 1.5 at the largest r of 7.1.8, 2.5 at
// intensities 6 and 7 and 2.0 at 8 with one frame storey (2.0 and 1.5 with
// two), held at 1.2 and 1.5 outside.
TEST_F(TowerHost, FrameShearAmplificationRunsWithTheStiffnessRatio) {
    OpenHostProject(3);
    MakeModelStoreys();
    for (qtFloor& f : *Global().GetFloorVector()) {
        f.SetTowerIDVector({0});
        f.ResizeTowerLists();
    }
    qtFloor* frame = Global().GetFloor(0);
    qtFloor* above = Global().GetFloor(1);
    Global().GetTowIDParas() = {Node(0, 0, 1.0, {Node(0, 1, 1.0, {Node(0, 2, 1.0)})})};
    struct Case {
        int frames;
        int intensity;
        double ratio;
        double factor;
    };
    const Case cases[] = {
        {1, 30202, 1.75, 1.35},  // 7: 1.2 + 0.3 x 0.75 / 1.5
        {1, 30202, 1.0, 1.2},    // the lower end
        {1, 30202, 2.5, 1.5},    // the upper end
        {1, 30201, 1.3, 1.26},   // 6: 1.2 + 0.3 x 0.3 / 1.5
        {1, 30203, 2.2, 1.44},   // 7 (0.15 g): 1.2 + 0.3 x 1.2 / 1.5
        {1, 30204, 1.5, 1.35},   // 8: 1.2 + 0.3 x 0.5 / 1.0
        {1, 30205, 2.2, 1.5},    // 8 (0.30 g): beyond 2.0
        {1, 30202, 0.8, 1.2},    // below 1.0
        {1, 30202, 3.0, 1.5},    // beyond 2.5
        {2, 30202, 1.5, 1.35},   // two frame storeys at 7: 1.2 + 0.3 x 0.5 / 1.0
        {2, 30204, 1.25, 1.35},  // two at 8: 1.2 + 0.3 x 0.25 / 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frame storeys, intensity " << c.intensity << ", ratio "
                                        << c.ratio);
        Project().SetStructType(-c.frames);
        Project().SetSeismIntensity(c.intensity);
        TowerProbe t;
        t.SetID(0);
        t.SetFrameFloorNum(1);
        for (int i = 0; i < 3; ++i) t.AddFloor(Global().GetFloor(i));
        frame->SetWallAngAreaVector(0, {{0.0, 1.0, 1000.0}});
        above->SetWallAngAreaVector(0, {{0.0, 1.0, 1000.0 * c.ratio}});
        ASSERT_DOUBLE_EQ(t.GetGDBByAngle(0.0), c.ratio);
        EXPECT_NEAR(t.GetDKShearRatioByAngle(0.0), c.factor, 1e-12);
    }
}

// ---------------------------------------------------------------- the two-tower example

// A brick podium (tower 1 only) under three storeys of two towers: tower 1
// continues in the west, tower 2 stands on the podium in the east.
TEST_F(TowerHost, TowersLinksAndTreesOfTheTwoTowerExample) {
    OpenExample("two-towers");
    // The towers are linked whether or not the calculation goes by tower;
    // the example leaves it off, the trees are those of the switch on.
    ruvSetSPara(1118, 1);
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    ASSERT_EQ(Project().IsCalcByTower(), 1);
    MakeModelStoreys();
    Global().SetDataOwner();
    Global().ResetTowerData();

    ASSERT_EQ(Global().GetTowNum(), 2);
    const qtTower* west = Global().GetTower(0);
    const qtTower* east = Global().GetTower(1);
    EXPECT_EQ(west->GetFloors().size(), 4u);
    ASSERT_EQ(east->GetFloors().size(), 3u);
    EXPECT_EQ(east->GetBottomFloorID(), 1);
    EXPECT_EQ(east->GetTopFloorID(), 3);
    EXPECT_NEAR(west->GetLevelBottom(), -450.0, 1e-3);
    EXPECT_NEAR(east->GetLevelBottom(), 3150.0, 1e-3);
    // The east tower stands on the west tower (the podium); nothing stands on it.
    const std::vector<qtTowLink>& links = Global().GetTowLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].GetConstUpTowIDs(), (std::vector<int>{1}));
    EXPECT_EQ(links[1].BHaveUpTow(), 0);
    std::vector<int> ids;
    EXPECT_EQ(KiveltFun::GetTowIDsOnTow(0, ids, 1), 2);  // the podium continues as the west tower
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(KiveltFun::GetTowIDsOnTow(0, ids, 0), 1);
    EXPECT_EQ(KiveltFun::GetTowIDsOfFloor(1, ids), 2);
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));

    // Gravity representative values of the tower storeys: the west flats
    // 1500 kN a storey, the east 1000 kN, the roofs 1200 and 800; the
    // podium 4000 kN. The podium's tower shares 0.6 / 0.4 above it.
    for (qtFloor& f : *Global().GetFloorVector()) f.ResizeTowerLists();
    const double ge[4][2] = {{4000.0, 0.0}, {1500.0, 1000.0}, {1500.0, 1000.0}, {1200.0, 800.0}};
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 2; ++t) Global().GetFloor(s)->SetGe(t, ge[s][t]);
    Global().SetTowIDParas();
    ASSERT_EQ(Global().GetTowIDParas().size(), 1u);
    const qtTowIDPara& root = Global().GetTowIDParas()[0];
    EXPECT_EQ(root.GetTowID(), 0);
    EXPECT_EQ(root.GetFloorID(), 0);
    ASSERT_EQ(root.GetChildren().size(), 2u);
    const qtTowIDPara& w1 = root.GetChildren()[0];
    const qtTowIDPara& e1 = root.GetChildren()[1];
    EXPECT_EQ(w1.GetTowID(), 0);
    EXPECT_EQ(e1.GetTowID(), 1);
    EXPECT_EQ(e1.GetFloorID(), 1);
    EXPECT_DOUBLE_EQ(w1.GetRatio(), 0.6);
    EXPECT_DOUBLE_EQ(e1.GetRatio(), 0.4);
    EXPECT_EQ(e1.GetParent(), &root);
    // Each tower continues alone above: ratio 1 up to the roof.
    for (const qtTowIDPara* n : {&w1, &e1}) {
        int storey = 1;
        while (!n->GetChildren().empty()) {
            ASSERT_EQ(n->GetChildren().size(), 1u);
            n = &n->GetChildren()[0];
            EXPECT_EQ(n->GetFloorID(), ++storey);
            EXPECT_DOUBLE_EQ(n->GetRatio(), 1.0);
        }
        EXPECT_EQ(storey, 3);
        EXPECT_EQ(Global().GetConstTowPara(n->GetTowID(), 3), n);
    }
    root.GetAllTowIDs(ids = {});
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));

    // The storey loads by tower, as the tower load step shares them: every
    // storey's Ge goes out whole; the podium's 4000 kN as 2400 / 1600.
    std::vector<int> all;
    Global().GetTowIDs(all);
    double given = 0.0, shared = 0.0;
    std::vector<qtFloorLoad> loads(4);
    for (int s = 0; s < 4; ++s) {
        const qtFloor* f = Global().GetFloor(s);
        loads[static_cast<size_t>(s)].SetData(f, 0.0, all);
        for (int t : f->GetTowerIDs()) {
            const qtTowIDPara* node = Global().GetConstTowPara(t, s);
            ASSERT_NE(node, nullptr) << s << " " << t;
            std::vector<qtTowIDPara> list(1);
            list[0].SetTowID(node->GetTowID());
            node->DistributeRatio(list);
            loads[static_cast<size_t>(s)].AddLoadByTowIDParas(f->GetGe(t), list);
            given += f->GetGe(t);
        }
        for (const qtTowLoad& tl : loads[static_cast<size_t>(s)].GetTowLoads())
            shared += tl.GetValue(qtTowLoad::kGravity);
    }
    EXPECT_NEAR(shared, given, 1e-9);
    EXPECT_DOUBLE_EQ(loads[0].GetTowLoads()[0].GetValue(qtTowLoad::kGravity), 2400.0);
    EXPECT_DOUBLE_EQ(loads[0].GetTowLoads()[1].GetValue(qtTowLoad::kGravity), 1600.0);
    EXPECT_DOUBLE_EQ(loads[3].GetTowLoads()[1].GetValue(qtTowLoad::kGravity), 800.0);
    // Levels above the base: the podium's top at 3.15 m.
    EXPECT_NEAR(loads[0].GetLevel(), 3.15, 1e-9);
}

}  // namespace
