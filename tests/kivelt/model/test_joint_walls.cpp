// The walls at a joint: a point load at a joint handed to the walls meeting
// there, joint loads and self weights split by the joints' shares, the big
// walls at a joint and the one two joints share, the shares the small walls
// register at their joints, a segment's end loads and self weight handed to
// its piers and joints, the joint record naming its small walls, and the
// storey's local-compression points.
//
// Most cases run on one hand-sized storey (3000 mm high, walls 240 mm):
//
//   D(3000,4000) --door 500-- F(4500,4000) ------ E(6000,4000)
//        |
//        |  cross wall B-D, 4000 mm
//        |
//   A(0,0) ------ B(3000,0) --window 1000 at 1000-- C(6000,0) ..beam.. G(9000,0)
//
// Line A-B-C is one big wall with two piers: A .. B+1000 and B+2000 .. C.
// Line D-F-E is one big wall with one pier D+500 .. E. A concrete column
// 240 x 240 stands at B; G carries a beam only.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveIO.h"
#include "test_project_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr double kEps = 1e-9;

// Self weight, dead and live load of one small wall.
struct WallLoad {
    double weight = 0, dead = 0, live = 0;
};

class JointWalls : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        GoxData::ModelBuilder b;
        a = b.Joint(0, 0);
        bj = b.Joint(3000, 0);
        c = b.Joint(6000, 0);
        d = b.Joint(3000, 4000);
        f = b.Joint(4500, 4000);
        e = b.Joint(6000, 4000);
        gj = b.Joint(9000, 0);
        b.Wall(a, bj, 240);                      // segment 0
        b.Wall(bj, c, 240).Window(1000, 1000);   // segment 1
        b.Wall(bj, d, 240);                      // segment 2
        b.Wall(d, f, 240).Door(0, 500);          // segment 3
        b.Wall(f, e, 240);                       // segment 4
        b.Beam(c, gj, 250, 500);
        b.Column(bj, 240, 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
        storey = Global().GetFloor(0);
        ASSERT_NE(storey, nullptr);
        host = storey->GetGoxModelFloor();
        ASSERT_NE(host, nullptr);
        // Unit weights (kN/m^3): concrete, steel, masonry.
        Project().SetMatVolWeight({25.0, 78.0, 22.0, 20.0});

        lineABC = BigWallOfSeg(0);
        lineBD = BigWallOfSeg(2);
        lineDFE = BigWallOfSeg(3);
        ASSERT_NE(lineABC, nullptr);
        ASSERT_NE(lineBD, nullptr);
        ASSERT_NE(lineDFE, nullptr);
        ASSERT_EQ(BigWallOfSeg(1), lineABC);
        ASSERT_EQ(BigWallOfSeg(4), lineDFE);
        ASSERT_NE(lineABC, lineBD);
        ASSERT_NE(lineDFE, lineBD);
        // The piers as drawn, by the length each link's walls cover.
        ASSERT_EQ(lineABC->GetSWallCount(), 2);
        ASSERT_EQ(lineBD->GetSWallCount(), 1);
        ASSERT_EQ(lineDFE->GetSWallCount(), 1);
        const double covered[] = {3000, 2000, 4000, 1000, 1500};
        for (int i = 0; i < 5; ++i)
            ASSERT_NEAR(storey->GetPM2QTWall(i)->GetSWallLength(), covered[i], 1e-6) << "segment " << i;
    }

    qtBigWall* BigWallOfSeg(int seg) { return storey->GetPM2QTWall(seg)->GetBigWall(); }
    qtNode* Node(int joint) { return storey->GetNodeByIndex(joint); }
    qtSmallWall* Pier(const qtBigWall* w, int i) { return w->GetSmallWall(i); }

    std::vector<WallLoad> Loads() const {
        std::vector<WallLoad> out;
        for (const qtSmallWall& w : *storey->GetSmallWallVector())
            out.push_back({w.GetWallWeight(), w.GetDeadLoad(), w.GetLiveLoad()});
        return out;
    }
    // What each small wall gained since `before`.
    std::vector<WallLoad> Gained(const std::vector<WallLoad>& before) const {
        std::vector<WallLoad> now = Loads();
        for (size_t i = 0; i < now.size(); ++i) {
            now[i].weight -= before[i].weight;
            now[i].dead -= before[i].dead;
            now[i].live -= before[i].live;
        }
        return now;
    }
    static WallLoad Sum(const std::vector<WallLoad>& list) {
        WallLoad s;
        for (const WallLoad& l : list) {
            s.weight += l.weight;
            s.dead += l.dead;
            s.live += l.live;
        }
        return s;
    }
    // What the small walls of one big wall gained together.
    WallLoad OfWall(const std::vector<WallLoad>& gained, const qtBigWall* w) const {
        WallLoad s;
        for (const qtSmallWall* sw : *w->GetSmallVec()) {
            const WallLoad& l = gained[static_cast<size_t>(sw->GetIndexInFloor())];
            s.weight += l.weight;
            s.dead += l.dead;
            s.live += l.live;
        }
        return s;
    }
    const WallLoad& OfPier(const std::vector<WallLoad>& gained, const qtSmallWall* sw) const {
        return gained[static_cast<size_t>(sw->GetIndexInFloor())];
    }

    int a = 0, bj = 0, c = 0, d = 0, f = 0, e = 0, gj = 0;
    qtFloor* storey = nullptr;
    goxModelFloor* host = nullptr;
    qtBigWall* lineABC = nullptr;
    qtBigWall* lineBD = nullptr;
    qtBigWall* lineDFE = nullptr;
};

// ---------------------------------------------------------------- a point load at a joint to the walls

// Joints where walls of different big walls meet share the load by the
// length the small walls cover on each segment there.
TEST_F(JointWalls, PointLoadSharedByCoveredLengthWhereBigWallsMeet) {
    const struct {
        const char* what;
        int joint;
        double dead, live;
        // dead load gained by ABC's first pier, ABC's second pier, BD, DFE
        double abc0, abc1, bd, dfe;
    } cases[] = {
        // B: AB 3000, BC 2000 (1000 on each pier), BD 4000 of 9000.
        {"T junction at B", bj, 90.0, 45.0, 30.0 + 10.0, 10.0, 40.0, 0.0},
        // D: BD 4000 and DF 1000 of 5000.
        {"corner at D", d, 70.0, 35.0, 0.0, 0.0, 56.0, 14.0},
        // C: BC alone, its two piers 1000 each.
        {"free end at C", c, 8.0, 4.0, 4.0, 4.0, 0.0, 0.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<WallLoad> before = Loads();
        EXPECT_EQ(Node(k.joint)->DistributeLoadToWalls(k.dead, k.live), 1);
        const std::vector<WallLoad> gained = Gained(before);
        const WallLoad total = Sum(gained);
        EXPECT_NEAR(total.dead, k.dead, kEps);
        EXPECT_NEAR(total.live, k.live, kEps);
        EXPECT_NEAR(total.weight, 0.0, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 0)).dead, k.abc0, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 1)).dead, k.abc1, kEps);
        EXPECT_NEAR(OfWall(gained, lineBD).dead, k.bd, kEps);
        EXPECT_NEAR(OfWall(gained, lineDFE).dead, k.dfe, kEps);
        // The live load goes the same way, at half the dead load here.
        EXPECT_NEAR(OfWall(gained, lineBD).live, k.bd / 2.0, kEps);
    }
}

// F lies inside line D-F-E: the big wall's own joint rule puts the whole
// load on the pier holding F.
TEST_F(JointWalls, PointLoadInsideOneBigWallGoesToThePierHoldingTheJoint) {
    const std::vector<WallLoad> before = Loads();
    EXPECT_EQ(Node(f)->DistributeLoadToWalls(60.0, 30.0), 1);
    const std::vector<WallLoad> gained = Gained(before);
    EXPECT_NEAR(OfPier(gained, Pier(lineDFE, 0)).dead, 60.0, kEps);
    EXPECT_NEAR(OfPier(gained, Pier(lineDFE, 0)).live, 30.0, kEps);
    EXPECT_NEAR(Sum(gained).dead, 60.0, kEps);
    EXPECT_NEAR(Sum(gained).live, 30.0, kEps);
}

TEST_F(JointWalls, PointLoadWithoutWallsOrStoreyIsRefusedUntouched) {
    const std::vector<WallLoad> before = Loads();
    // G carries a beam only.
    EXPECT_EQ(Node(gj)->DistributeLoadToWalls(50.0, 20.0), 0);
    // A joint whose storey the model does not hold, and one without host joint.
    qtNode elsewhere = *Node(bj);
    elsewhere.SetData(bj, host->JointMainAt(bj), 7, 0);
    EXPECT_EQ(elsewhere.DistributeLoadToWalls(50.0, 20.0), 0);
    qtNode bare;
    EXPECT_EQ(bare.DistributeLoadToWalls(50.0, 20.0), 0);
    // C's one segment with no small wall left on it: no length to share by.
    qtPM2QTWall& bc = *storey->GetPM2QTWall(1);
    bc = qtPM2QTWall();
    bc.SetPMWall(host->WallSegAt(1));
    EXPECT_EQ(Node(c)->DistributeLoadToWalls(50.0, 20.0), 0);
    const std::vector<WallLoad> gained = Gained(before);
    EXPECT_EQ(Sum(gained).dead, 0.0);
    EXPECT_EQ(Sum(gained).live, 0.0);
}

// ---------------------------------------------------------------- loads by the joint's shares

// The shares the small walls register at their joints: thickness x the
// wall length within the wall height (3000 mm) on either side of the joint.
TEST_F(JointWalls, SmallWallsRegisterTheWallAreaTheyBringToEachJoint) {
    const qtSmallWall* abc0 = Pier(lineABC, 0);
    const qtSmallWall* bd = Pier(lineBD, 0);
    // A: the pier starts there; 3000 mm of it within reach.
    ASSERT_EQ(Node(a)->GetSmallWalls(), (std::vector<qtSmallWall*>{const_cast<qtSmallWall*>(abc0)}));
    EXPECT_NEAR(Node(a)->GetShares()[0], 240.0 * 3000.0, 1e-6);
    // B: ABC's first pier passes it (3000 before, 1000 after); the cross
    // wall starts there beyond B by the end piece, so all 3000 mm count on
    // its far side.
    const qtNode* b = Node(bj);
    ASSERT_EQ(b->GetSmallWalls().size(), b->GetShares().size());
    std::map<const qtSmallWall*, double> shares;
    for (size_t i = 0; i < b->GetSmallWalls().size(); ++i)
        shares[b->GetSmallWalls()[i]] = b->GetShares()[i];
    ASSERT_EQ(shares.count(abc0), 1u);
    ASSERT_EQ(shares.count(bd), 1u);
    EXPECT_NEAR(shares[abc0], 240.0 * (3000.0 + 1000.0), 1e-6);
    EXPECT_NEAR(shares[bd], 240.0 * 3000.0, 1e-6);

    // Registering again replaces the shares instead of adding walls.
    std::vector<qtNode>& nodes = *storey->GetNodeVector();
    const std::vector<double> first = b->GetShares();
    for (qtSmallWall& w : *storey->GetSmallWallVector())
        w.SetSmallWallIDofNode(nodes);
    EXPECT_EQ(b->GetShares(), first);
    // A joint list shorter than the wall's joints registers nothing past it.
    std::vector<qtNode> few(1);
    Pier(lineABC, 0)->SetSmallWallIDofNode(few);
    EXPECT_EQ(few[0].GetSmallWalls().size(), 1u);  // joint A is position 0
}

TEST_F(JointWalls, JointLoadSplitByTheSharesWithTheColumnWeight) {
    const qtNode* b = Node(bj);
    ASSERT_GE(b->GetSmallWalls().size(), 2u);
    double total = 0.0;
    for (double s : b->GetShares())
        total += s;
    ASSERT_GT(total, 0.0);
    const std::vector<WallLoad> before = Loads();
    Node(bj)->DistributeLoadToSmallWalls(12.0, 6.0, 0);
    const std::vector<WallLoad> gained = Gained(before);
    // Column 0.24 x 0.24 m, 3.0 m high, 25 kN/m^3.
    const double column = 0.24 * 0.24 * 3.0 * 25.0;
    EXPECT_NEAR(Sum(gained).dead, 12.0, kEps);
    EXPECT_NEAR(Sum(gained).live, 6.0, kEps);
    EXPECT_NEAR(Sum(gained).weight, column, kEps);
    for (size_t i = 0; i < b->GetSmallWalls().size(); ++i) {
        const double r = b->GetShares()[i] / total;
        EXPECT_NEAR(OfPier(gained, b->GetSmallWalls()[i]).dead, r * 12.0, kEps);
        EXPECT_NEAR(OfPier(gained, b->GetSmallWalls()[i]).weight, r * column, kEps);
    }
    // Net of masonry: 25 - 22 kN/m^3.
    const std::vector<WallLoad> again = Loads();
    Node(bj)->DistributeLoadToSmallWalls(0.0, 0.0, 1);
    EXPECT_NEAR(Sum(Gained(again)).weight, 0.24 * 0.24 * 3.0 * 3.0, kEps);

    // Shares that sum to nothing still leave nothing behind: the joint's
    // walls take the load and the column in equal parts.
    qtNode zero = *b;
    std::fill(zero.GetShares().begin(), zero.GetShares().end(), 0.0);
    const std::vector<WallLoad> still = Loads();
    zero.DistributeLoadToSmallWalls(12.0, 6.0, 0);
    const std::vector<WallLoad> equal = Gained(still);
    EXPECT_NEAR(Sum(equal).dead, 12.0, kEps);
    EXPECT_NEAR(Sum(equal).live, 6.0, kEps);
    EXPECT_NEAR(Sum(equal).weight, column, kEps);
    const double parts = static_cast<double>(b->GetSmallWalls().size());
    for (const qtSmallWall* w : b->GetSmallWalls())
        EXPECT_NEAR(OfPier(equal, w).dead, 12.0 / parts, kEps);
}

// Walls held outside a storey: the lists as a record may leave them.
TEST(JointShares, EmptyEntriesAndShortListsKeepTheWholeLoad) {
    std::vector<qtSmallWall> walls(3);
    qtNode n;
    n.GetSmallWalls() = {&walls[0], nullptr, &walls[2]};
    n.GetShares() = {1.0, 5.0, 2.0};
    n.DistributeLoadToSmallWalls(9.0, 3.0, 0);
    EXPECT_NEAR(walls[0].GetDeadLoad(), 3.0, kEps);
    EXPECT_NEAR(walls[2].GetDeadLoad(), 6.0, kEps);
    EXPECT_NEAR(walls[0].GetLiveLoad() + walls[2].GetLiveLoad(), 3.0, kEps);
    EXPECT_EQ(walls[0].GetWallWeight(), 0.0);  // no host joint, no column

    // More walls than shares: the walls with a share take it all.
    qtNode m;
    m.GetSmallWalls() = {&walls[1], &walls[2]};
    m.GetShares() = {4.0};
    m.DistributeLoadToSmallWalls(5.0, 0.0, 0);
    EXPECT_NEAR(walls[1].GetDeadLoad(), 5.0, kEps);
    EXPECT_NEAR(walls[2].GetDeadLoad(), 6.0, kEps);

    // Nothing at all without walls or shares.
    qtNode none;
    none.DistributeLoadToSmallWalls(5.0, 5.0, 0);
    none.DistributeWeightToSmallWalls(5.0);
}

// A wall ending at the joint takes one part of a self weight, a wall passing
// it two.
TEST(JointShares, SelfWeightOnePartForAWallEndingTwoForOnePassing) {
    std::vector<qtSmallWall> walls(3);
    walls[0].SetPoint(gePoint2d(0, 0), gePoint2d(3000, 0));      // ends at the joint
    walls[1].SetPoint(gePoint2d(0, -2000), gePoint2d(0, 2000));  // passes it
    walls[2].SetPoint(gePoint2d(-3000, 0), gePoint2d(0, 0));     // ends at it
    qtNode n;
    n.SetData(0, nullptr, 0, 0);
    n.GetSmallWalls() = {&walls[0], &walls[1], nullptr};
    n.GetShares() = {1.0, 1.0, 1.0};
    n.DistributeWeightToSmallWalls(3.0);
    EXPECT_NEAR(walls[0].GetWallWeight(), 1.0, kEps);
    EXPECT_NEAR(walls[1].GetWallWeight(), 2.0, kEps);
    n.GetSmallWalls()[2] = &walls[2];
    n.DistributeWeightToSmallWalls(8.0);  // parts 1 + 2 + 1
    EXPECT_NEAR(walls[0].GetWallWeight(), 1.0 + 2.0, kEps);
    EXPECT_NEAR(walls[1].GetWallWeight(), 2.0 + 4.0, kEps);
    EXPECT_NEAR(walls[2].GetWallWeight(), 2.0, kEps);
}

// ---------------------------------------------------------------- big walls at a joint

TEST_F(JointWalls, BigWallsAtAJointAndTheOneTwoJointsShare) {
    std::vector<qtBigWall*> at;
    Node(bj)->GetBigWalls(at);
    // Segments AB, BC and BD in host order; repeats kept.
    EXPECT_EQ(at, (std::vector<qtBigWall*>{lineABC, lineABC, lineBD}));
    Node(gj)->GetBigWalls(at);
    EXPECT_TRUE(at.empty());

    EXPECT_EQ(Node(a)->GetCommonBigWall(Node(c)), lineABC);
    EXPECT_EQ(Node(bj)->GetCommonBigWall(Node(d)), lineBD);
    EXPECT_EQ(Node(d)->GetCommonBigWall(Node(e)), lineDFE);
    EXPECT_EQ(Node(a)->GetCommonBigWall(Node(d)), nullptr);
    EXPECT_EQ(Node(a)->GetCommonBigWall(Node(gj)), nullptr);
    EXPECT_EQ(Node(a)->GetCommonBigWall(nullptr), nullptr);

    // The storey's small walls between two joints go through the big wall
    // the two joints share.
    std::vector<qtSmallWall*> between;
    EXPECT_EQ(storey->GetSWallsBy2Joints(host->JointMainAt(e), host->JointMainAt(d), between), 1);
    EXPECT_EQ(between, (std::vector<qtSmallWall*>{Pier(lineDFE, 0)}));
    EXPECT_EQ(storey->GetSWallsBy2Joints(host->JointMainAt(a), host->JointMainAt(e), between), 0);
    EXPECT_TRUE(between.empty());
}

// Without host joint the big walls come from the joint's small walls, and
// the first shared one in the first joint's order wins.
TEST(JointBigWalls, FromTheSmallWallsWithoutHostJoint) {
    std::vector<qtBigWall> big(2);
    std::vector<qtSmallWall> walls(4);
    walls[0].SetBigWall(&big[1]);
    walls[1].SetBigWall(&big[0]);
    walls[2].SetBigWall(&big[0]);
    walls[3].SetBigWall(&big[1]);
    qtNode p, q, r;
    p.GetSmallWalls() = {&walls[0], nullptr, &walls[1]};
    q.GetSmallWalls() = {&walls[2], &walls[3]};
    std::vector<qtBigWall*> at;
    p.GetBigWalls(at);
    EXPECT_EQ(at, (std::vector<qtBigWall*>{&big[1], nullptr, &big[0]}));
    EXPECT_EQ(p.GetCommonBigWall(&q), &big[1]);
    EXPECT_EQ(q.GetCommonBigWall(&p), &big[0]);
    // Empty entries on both sides name no common wall.
    qtSmallWall loose;
    r.GetSmallWalls() = {nullptr, &loose};
    EXPECT_EQ(p.GetCommonBigWall(&r), nullptr);
    const qtNode none;
    EXPECT_EQ(p.GetCommonBigWall(&none), nullptr);
}

// ---------------------------------------------------------------- a segment's loads at its joints

// What the take-down puts at a segment's two joints (its point-load
// records, kind 4, at s = 0 and s = L) and its self weight spread evenly
// along it (kind 1), as the link reads them.
qtPM2QTWall::AlongLoads AtTheJoints(double L, double w, double d1, double d2, double l1, double l2) {
    qtPM2QTWall::AlongLoads out;
    auto point = [L](qtPM2QTWall::AlongLoad& load, double P, double s) {
        const double r[5] = {4.0, P, s, 0.0, 0.0};
        load.AddRecord(r, L);
    };
    point(out.dead, d1, 0.0);
    point(out.dead, d2, L);
    point(out.live, l1, 0.0);
    point(out.live, l2, L);
    const double uniform[5] = {1.0, w / L * 1000.0, 0.0, 0.0, 0.0};  // kN/m
    out.weight.AddRecord(uniform, L);
    return out;
}

// End loads go to the pier standing at each joint; at a joint where an
// opening leaves the segment no pier, to the walls meeting there by their
// shares; an uplift the same way. The self weight lies along the segment:
// each pier takes what stands on it and half of what spans the opening
// beside it.
TEST_F(JointWalls, EndLoadsGoToThePierAtEachJointOrByTheJointsShares) {
    const struct {
        const char* what;
        int seg;
        double w, d1, d2, l1, l2;
        // dead load gained by ABC's first pier, ABC's second pier, BD, DFE
        double abc0, abc1, bd, dfe;
        // self weight gained by ABC's two piers
        double w0, w1;
    } cases[] = {
        // AB: the first pier stands on A and on B, and takes all of AB.
        {"both ends on one pier", 0, 6.0, 10.0, 20.0, 4.0, 8.0, 30.0, 0.0, 0.0, 0.0, 6.0, 0.0},
        // BC: B on the first pier, C on the second; the weight 2 kN/m, 1000
        // mm on each pier and the window's 1000 between them half each.
        {"ends on two piers", 1, 6.0, 10.0, 20.0, 4.0, 8.0, 10.0, 20.0, 0.0, 0.0, 3.0, 3.0},
        // Opposite signs: each end as it is.
        {"opposite signs", 1, 0.0, -10.0, 30.0, 0.0, 0.0, -10.0, 30.0, 0.0, 0.0, 0.0, 0.0},
        // DF: the door takes D, so D's load goes to the walls at D by their
        // shares: BD's alone (DF's pier starts 500 past D, behind the door,
        // and brings no wall to D), not DF's own pier. F is on the pier.
        {"an end without pier", 3, 0.0, 55.0, 5.0, 0.0, 0.0, 0.0, 0.0, 55.0, 5.0, 0.0, 0.0},
        // An uplift at D is handed on the same way.
        {"an uplift without pier", 3, 0.0, -11.0, 0.0, 0.0, 0.0, 0.0, 0.0, -11.0, 0.0, 0.0, 0.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<WallLoad> before = Loads();
        qtPM2QTWall::EndRest rest[2];
        const double L = host->WallSegAt(k.seg)->Length();
        storey->GetPM2QTWall(k.seg)->DistributeLoadAlong(AtTheJoints(L, k.w, k.d1, k.d2, k.l1, k.l2), rest);
        const std::vector<WallLoad> gained = Gained(before);
        EXPECT_NEAR(Sum(gained).dead, k.d1 + k.d2, kEps);
        EXPECT_NEAR(Sum(gained).live, k.l1 + k.l2, kEps);
        EXPECT_NEAR(Sum(gained).weight, k.w, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 0)).dead, k.abc0, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 1)).dead, k.abc1, kEps);
        EXPECT_NEAR(OfWall(gained, lineBD).dead, k.bd, kEps);
        EXPECT_NEAR(OfWall(gained, lineDFE).dead, k.dfe, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 0)).weight, k.w0, kEps);
        EXPECT_NEAR(OfPier(gained, Pier(lineABC, 1)).weight, k.w1, kEps);
        for (const qtPM2QTWall::EndRest& r : rest) {
            EXPECT_EQ(r.dead, 0.0);
            EXPECT_EQ(r.live, 0.0);
            EXPECT_EQ(r.weight, 0.0);
        }
    }
}

// A joint whose walls take nothing: the segment's own piers take its end
// load by covered fraction; a segment without piers leaves it to the
// storey's totals (the rest at that end), placing nothing.
TEST_F(JointWalls, AnEndLoadTheJointCannotPlace) {
    Node(d)->GetSmallWalls().clear();
    const double L = host->WallSegAt(3)->Length();
    std::vector<WallLoad> before = Loads();
    qtPM2QTWall::EndRest rest[2];
    storey->GetPM2QTWall(3)->DistributeLoadAlong(AtTheJoints(L, 0.0, 50.0, 0.0, 10.0, 0.0), rest);
    std::vector<WallLoad> gained = Gained(before);
    EXPECT_NEAR(OfPier(gained, Pier(lineDFE, 0)).dead, 50.0, kEps);
    EXPECT_NEAR(OfPier(gained, Pier(lineDFE, 0)).live, 10.0, kEps);
    EXPECT_NEAR(Sum(gained).dead, 50.0, kEps);
    EXPECT_EQ(rest[0].dead, 0.0);

    qtPM2QTWall& df = *storey->GetPM2QTWall(3);
    df = qtPM2QTWall();
    df.SetPMWall(host->WallSegAt(3));
    df.SetBigWall(lineDFE);
    before = Loads();
    df.DistributeLoadAlong(AtTheJoints(L, 0.0, 50.0, 0.0, 10.0, 0.0), rest);
    gained = Gained(before);
    EXPECT_EQ(Sum(gained).dead, 0.0);
    EXPECT_EQ(Sum(gained).live, 0.0);
    EXPECT_NEAR(rest[0].dead, 50.0, kEps);
    EXPECT_NEAR(rest[0].live, 10.0, kEps);
    EXPECT_EQ(rest[1].dead, 0.0);
}

// ---------------------------------------------------------------- the joint record

TEST_F(JointWalls, JointRecordNamesItsSmallWallsByTheirIDs) {
    const qtNode& b = *Node(bj);
    ASSERT_GE(b.GetSmallWalls().size(), 2u);
    const Bytes bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) {
        EXPECT_EQ(const_cast<qtNode&>(b).SerializeForCreate(ar, host), 1);
    });
    qtNode back;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(back.GetSmallWalls(), b.GetSmallWalls());
    EXPECT_EQ(back.GetShares(), b.GetShares());
    EXPECT_EQ(back.GetGoxJoint(), b.GetGoxJoint());
    // The restored joint hands a load on as the original does.
    const std::vector<WallLoad> before = Loads();
    back.DistributeLoadToSmallWalls(10.0, 0.0, 0);
    EXPECT_NEAR(Sum(Gained(before)).dead, 10.0, kEps);

    // An empty entry is written as -1 and read back empty; an ID the storey
    // does not hold reads as empty; so does every entry of a joint whose
    // storey the model does not hold.
    qtNode odd = b;
    odd.GetSmallWalls()[0] = nullptr;
    const Bytes oddBytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) {
        EXPECT_EQ(odd.SerializeForCreate(ar, host), 1);
    });
    qtNode oddBack;
    testsupport::LoadFromBytes(dir, oddBytes, [&](CArchive& ar) { EXPECT_EQ(oddBack.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(oddBack.GetSmallWalls(), odd.GetSmallWalls());

    qtNode far = b;
    far.SetData(bj, host->JointMainAt(bj), 5, 0);
    const Bytes farBytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) {
        EXPECT_EQ(far.SerializeForCreate(ar, host), 1);
    });
    qtNode farBack;
    testsupport::LoadFromBytes(dir, farBytes, [&](CArchive& ar) { EXPECT_EQ(farBack.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(farBack.GetSmallWalls(), std::vector<qtSmallWall*>(b.GetSmallWalls().size(), nullptr));
}

// ---------------------------------------------------------------- local-compression points

TEST(StoreyLocPress, LookupsAndPadDataByPositionOrJoint) {
    qtFloor storey;
    storey.SetIndex(2);
    EXPECT_EQ(storey.BHaveLocPress(), 0);
    EXPECT_EQ(storey.GetLocPressByID(0), nullptr);
    std::vector<qtLocPress>& points = *storey.GetLocPressVector();
    points.resize(3);
    const int joints[] = {4, 7, 7};
    for (int i = 0; i < 3; ++i) {
        points[static_cast<size_t>(i)].SetFloorID(2, i);
        points[static_cast<size_t>(i)].SetJointBeamWall(joints[i], i, 2);
    }
    EXPECT_EQ(storey.BHaveLocPress(), 1);
    EXPECT_EQ(storey.GetLocPressByID(2), &points[2]);
    EXPECT_EQ(storey.GetLocPressByID(3), nullptr);
    EXPECT_EQ(storey.GetLocPressByID(-1), nullptr);

    auto pad = [](int floorID, int id, int joint, int type) {
        qtLocPress p;
        p.SetFloorID(floorID, id);
        p.SetJointBeamWall(joint, 0, 0);
        p.SetBlockData(type, 600.0, 400.0, 180.0);
        return p;
    };
    // At its own position.
    EXPECT_EQ(storey.SetLocPressBlock(pad(2, 2, 7, qtLocPress::kPadBlock)), 1);
    EXPECT_EQ(points[2].GetType(), qtLocPress::kPadBlock);
    EXPECT_EQ(points[2].GetPadA(), 600.0);
    EXPECT_EQ(points[1].GetType(), qtLocPress::kPadNone);
    // Its position holds another joint: the first point of its joint.
    EXPECT_EQ(storey.SetLocPressBlock(pad(2, 0, 7, qtLocPress::kPadBeam)), 1);
    EXPECT_EQ(points[1].GetType(), qtLocPress::kPadBeam);
    EXPECT_EQ(points[1].GetPadB(), 400.0);
    EXPECT_EQ(points[1].GetPadT(), 180.0);
    EXPECT_EQ(points[0].GetType(), qtLocPress::kPadNone);
    // A position past the list: by joint as well, the first point found at
    // position 0 counting as success.
    EXPECT_EQ(storey.SetLocPressBlock(pad(2, 9, 4, qtLocPress::kPadBlock)), 1);
    EXPECT_EQ(points[0].GetType(), qtLocPress::kPadBlock);
    // Another storey's point, or a joint without point: nothing changes.
    const std::vector<qtLocPress> kept = points;
    EXPECT_EQ(storey.SetLocPressBlock(pad(1, 0, 4, qtLocPress::kPadBeam)), 0);
    EXPECT_EQ(storey.SetLocPressBlock(pad(2, 0, 5, qtLocPress::kPadBeam)), 0);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].GetType(), kept[i].GetType());

    // A copy of the storey holds copies of the points.
    const qtFloor copy(storey);
    qtFloor assigned;
    assigned = storey;
    for (const qtFloor* s : {static_cast<const qtFloor*>(&copy), static_cast<const qtFloor*>(&assigned)}) {
        EXPECT_EQ(s->BHaveLocPress(), 1);
        EXPECT_EQ(const_cast<qtFloor*>(s)->GetLocPressVector()->size(), 3u);
        EXPECT_NE(const_cast<qtFloor*>(s)->GetLocPressByID(1), &points[1]);
        EXPECT_EQ(const_cast<qtFloor*>(s)->GetLocPressByID(1)->GetType(), qtLocPress::kPadBeam);
    }
}

// ---------------------------------------------------------------- a wall drawn in pieces

// A box A(0,0) B(6000,0) C(6000,4000) D(0,4000) of 240 walls, one storey of
// 4000 mm; A-B with a window 3000 wide from 1500 to 4500 mm (sill 900,
// 1500 high), so that its two piers run from A to 1500 and from 4500 to B.
// A-B is drawn as one wall segment, or in pieces at joints where nothing
// else meets it, from A or from B.
class JointWallsDrawnInPieces : public projecttest::ProjectHost {
protected:
    // `cuts`: the joints along A-B, mm from A, outside the window.
    void Open(const std::vector<double>& cuts, bool fromB) {
        GoxData::ModelBuilder b;
        a = b.Joint(0, 0);
        bj = b.Joint(6000, 0);
        const int c = b.Joint(6000, 4000), d = b.Joint(0, 4000);
        std::vector<double> at{0.0};
        std::vector<int> joints{a};
        for (double x : cuts) {
            at.push_back(x);
            joints.push_back(b.Joint(x, 0));
        }
        at.push_back(6000.0);
        joints.push_back(bj);
        for (size_t k = 0; k + 1 < joints.size(); ++k) {
            GoxData::WallRef w = fromB ? b.Wall(joints[k + 1], joints[k], 240) : b.Wall(joints[k], joints[k + 1], 240);
            if (at[k] <= 1500.0 && 4500.0 <= at[k + 1])
                w.Window(fromB ? at[k + 1] - 4500.0 : 1500.0 - at[k], 3000.0);
        }
        b.Wall(bj, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, a, 240);
        b.Storeys(1, 0, 4000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
        storey = Global().GetFloor(0);
        ASSERT_NE(storey, nullptr);
    }

    // The share that the pier of A-B registers at joint j, and how many
    // walls share the joint.
    std::pair<double, size_t> PierShare(int j) {
        const qtNode* node = storey->GetNodeByIndex(j);
        EXPECT_NE(node, nullptr);
        if (!node)
            return {0.0, 0};
        double share = -1.0;
        for (size_t i = 0; i < node->GetSmallWalls().size() && i < node->GetShares().size(); ++i) {
            const qtSmallWall* w = node->GetSmallWalls()[i];
            if (w && std::fabs(w->GetStartPt().y) < 1.0 && std::fabs(w->GetEntPt().y) < 1.0)
                share = node->GetShares()[i];
        }
        return {share, node->GetSmallWalls().size()};
    }

    int a = 0, bj = 0;
    qtFloor* storey = nullptr;
};

// Each pier brings its corner joint its whole length within the wall
// height: 1500 mm of wall to the window and the junction's 120 mm (half the
// cross wall) beyond the joint, 240 x 1620 = 388800 mm2, however many
// joints A-B is drawn with. (Drawn in pieces, the pier's segment at the
// corner counted joint to joint: 240 x 1500 = 360000, and a joint load at
// the corner went 5 % less to the pier, more to the cross wall.)
TEST_F(JointWallsDrawnInPieces, ACornerPierBringsItsWholeLengthToTheCorner) {
    struct Drawing {
        const char* what;
        std::vector<double> cuts;
        bool fromB;
    };
    const Drawing drawings[] = {
        {"one segment", {}, false},
        {"one segment, from B", {}, true},
        {"cut at 600", {600.0}, false},
        {"cut at 600 and 4800", {600.0, 4800.0}, false},
        {"cut at 600 and 4800, from B", {600.0, 4800.0}, true},
        {"cut at 1000, 4600 and 5500", {1000.0, 4600.0, 5500.0}, false},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        ASSERT_NO_FATAL_FAILURE(Open(d.cuts, d.fromB));
        for (int j : {a, bj}) {
            const auto [share, walls] = PierShare(j);
            EXPECT_EQ(walls, 2u) << "joint " << j;
            EXPECT_NEAR(share, 240.0 * 1620.0, 1e-6) << "joint " << j;
        }
        // A joint load at A: the cross wall D-A brings 240 x 4000 (its
        // height), the pier 240 x 1620: 10 kN x 1620 / 5620 to the pier.
        const qtNode* nodeA = storey->GetNodeByIndex(a);
        ASSERT_NE(nodeA, nullptr);
        double before = 0.0;
        const qtSmallWall* pier = nullptr;
        for (const qtSmallWall* w : nodeA->GetSmallWalls())
            if (w && std::fabs(w->GetEntPt().y) < 1.0 && std::fabs(w->GetStartPt().y) < 1.0)
                pier = w, before = w->GetDeadLoad();
        ASSERT_NE(pier, nullptr);
        storey->GetNodeByIndex(a)->DistributeLoadToSmallWalls(10.0, 0.0, 0);
        EXPECT_NEAR(pier->GetDeadLoad() - before, 10.0 * 1620.0 / 5620.0, 1e-9);
        TearDown();
        SetUp();
    }
}

}  // namespace
