// The openings and gaps of the walls standing on one wall-beam unit, on a
// two-storey host model: a frame storey with columns at the unit's two
// supports and a masonry storey whose walls (with their openings) run along
// the unit.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <sorelt/WBeamUnit.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A wall of the masonry storey from (x1, y1) to (x2, y2), with an optional
// opening: offset from its first joint, width, height and sill.
struct WallSpec {
    double x1, y1, x2, y2;
    double offset = 0.0, width = 0.0, height = 0.0, sill = 0.0;
};

WallSpec Along(double x1, double x2) { return {x1, 0.0, x2, 0.0}; }
WallSpec Along(double x1, double x2, double offset, double width, double height, double sill) {
    return {x1, 0.0, x2, 0.0, offset, width, height, sill};
}

struct Result {
    WBeamHoleTable openings, gaps;
    int openingCount = -1, gapCount = -1;
};

class WBeamHoles : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }

    // Frame storey 0: columns at `supportA` and `supportB` with a beam
    // between them. Masonry storey 1: the walls, in order.
    void Install(gePoint2d supportA, gePoint2d supportB, const std::vector<WallSpec>& walls) {
        GoxData::ModelBuilder b(L"wall-beam unit");
        const int a = b.Joint(supportA.x, supportA.y), c = b.Joint(supportB.x, supportB.y);
        b.Column(a, 400, 400);
        b.Column(c, 400, 400);
        b.Beam(a, c, 250, 600);
        const int upper = b.StandardStorey(L"masonry");
        for (const WallSpec& w : walls) {
            GoxData::WallRef ref = b.Wall(b.Joint(w.x1, w.y1), b.Joint(w.x2, w.y2), 240);
            if (w.width > 0.0)
                ref.Opening(w.offset, w.width, w.height, w.sill);
        }
        b.Storey(0, 4000.0);
        b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
    }

    // One span from support joint 1 to support joint 2 (1-based), the unit's
    // walls listed by their 0-based indices.
    Result Holes(const std::vector<int>& walls, int frameStoreys = 1) {
        TransferSettings settings;
        settings.frameStoreyCount = frameStoreys;
        std::vector<int> axisWalls{0};
        axisWalls.insert(axisWalls.end(), walls.begin(), walls.end());
        std::vector<WBeamSpan> spans(2);
        spans[1].jointA = 1;
        spans[1].jointB = 2;
        Result r;
        GetWBeamHoles(settings, axisWalls, static_cast<int>(walls.size()), 1, spans, r.openings, r.gaps,
                      r.openingCount, r.gapCount);
        return r;
    }

    static std::vector<double> Entry(const WBeamHoleTable& table, int i) {
        std::vector<double> values;
        for (const auto& row : table) values.push_back(row.at(static_cast<size_t>(i)));
        return values;
    }
};

void ExpectEntry(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " row " << i;
}

TEST_F(WBeamHoles, GapsBetweenWallsBeyondFourMillimetres) {
    struct Case {
        const char* name;
        double secondStart;  // the first wall runs 0 .. 6000, the second from here to 12000
        int gaps;
    } const cases[] = {
        {"walls meet at a joint", 6000.0, 0},
        {"4.0 mm apart", 6004.0, 0},
        {"4.5 mm apart", 6004.5, 1},
    };
    for (const Case& c : cases) {
        Install({0, 0}, {12000, 0}, {Along(0, 6000), Along(c.secondStart, 12000)});
        const Result r = Holes({0, 1});
        EXPECT_EQ(r.openingCount, 0) << c.name;
        ASSERT_EQ(r.gapCount, c.gaps) << c.name;
        if (c.gaps == 1)  // from the end of the first wall to the start of the second: 4.5 mm
            ExpectEntry(Entry(r.gaps, 1), {6000, 0, 6004.5, 0, 4.5}, c.name);
    }
}

TEST_F(WBeamHoles, EndGapsFromTheSupportsOfTenMillimetresOrMore) {
    struct Case {
        const char* name;
        double start, end;  // the one wall's ends; the supports are at 0 and 12000
        std::vector<std::vector<double>> gaps;
    } const cases[] = {
        {"9 mm from the first support", 9.0, 12000.0, {}},
        {"10 mm from the first support", 10.0, 12000.0, {{0, 0, 10, 0, 10}}},
        {"9.9 mm short of the last support", 0.0, 11990.1, {}},
        // Start gap first (support -> wall), then the end gap (support -> wall).
        {"both ends", 15.0, 11980.0, {{0, 0, 15, 0, 15}, {12000, 0, 11980, 0, 20}}},
    };
    for (const Case& c : cases) {
        Install({0, 0}, {12000, 0}, {Along(c.start, c.end)});
        const Result r = Holes({0});
        ASSERT_EQ(r.gapCount, static_cast<int>(c.gaps.size())) << c.name;
        for (size_t i = 0; i < c.gaps.size(); ++i)
            ExpectEntry(Entry(r.gaps, static_cast<int>(i) + 1), c.gaps[i], c.name);
    }
}

TEST_F(WBeamHoles, OpeningsOfAdjacentWallsCloserThanTwoMillimetresMerge) {
    // First wall 0 .. 6000 with a window from 4000 (sill 900, height 1500:
    // top 2400); second wall 6000 .. 12000 with a door at its start 1000 wide
    // (height 2100: top 2100).
    // 1.5 mm: window 4000 .. 5998.5, door 6000 .. 7000 -> one opening
    //         4000 .. 7000, width 3000, keeping the window's top 2400.
    // 2.0 mm: window 4000 .. 5998 stays apart from the door.
    Install({0, 0}, {12000, 0}, {Along(0, 6000, 4000, 1998.5, 1500, 900), Along(6000, 12000, 0, 1000, 2100, 0)});
    Result r = Holes({0, 1});
    ASSERT_EQ(r.openingCount, 1);
    ExpectEntry(Entry(r.openings, 1), {4000, 0, 7000, 0, 3000, 2400}, "1.5 mm apart");
    EXPECT_EQ(r.gapCount, 0);

    Install({0, 0}, {12000, 0}, {Along(0, 6000, 4000, 1998.0, 1500, 900), Along(6000, 12000, 0, 1000, 2100, 0)});
    r = Holes({0, 1});
    ASSERT_EQ(r.openingCount, 2);
    ExpectEntry(Entry(r.openings, 1), {4000, 0, 5998, 0, 1998, 2400}, "2.0 mm apart, window");
    ExpectEntry(Entry(r.openings, 2), {6000, 0, 7000, 0, 1000, 2100}, "2.0 mm apart, door");

    // The other way round, a window 600 .. 2100 then a door 2400 high: the
    // merged opening is as high as the door, 2400 (keeping the first one's
    // top would take the wall over the door for 300 mm of masonry).
    Install({0, 0}, {12000, 0}, {Along(0, 6000, 4000, 1998.5, 1500, 600), Along(6000, 12000, 0, 1000, 2400, 0)});
    r = Holes({0, 1});
    ASSERT_EQ(r.openingCount, 1);
    ExpectEntry(Entry(r.openings, 1), {4000, 0, 7000, 0, 3000, 2400}, "the higher top");
}

TEST_F(WBeamHoles, NarrowOpeningsIgnoredAndAWallListedTwiceCountsOnce) {
    // Wall 0: 0 .. 4000, opening 0.1 mm wide (ignored). Wall 1: 4000 .. 8000,
    // opening 0.2 mm wide at 1000 (kept: 5000 .. 5000.2). Wall 2: 8000 ..
    // 12000, window at 1000, 1500 wide, top 900 + 1500 = 2400.
    Install({0, 0}, {12000, 0},
            {Along(0, 4000, 1000, 0.1, 1500, 900), Along(4000, 8000, 1000, 0.2, 1500, 900),
             Along(8000, 12000, 1000, 1500, 1500, 900)});
    const Result r = Holes({0, 1, 2, 2});
    ASSERT_EQ(r.openingCount, 2);
    ExpectEntry(Entry(r.openings, 1), {5000, 0, 5000.2, 0, 0.2, 2400}, "0.2 mm opening");
    ExpectEntry(Entry(r.openings, 2), {9000, 0, 10500, 0, 1500, 2400}, "wall listed twice");
    EXPECT_EQ(r.gapCount, 0);
    // Nothing written past the counted entries.
    EXPECT_EQ(r.openings[4].at(3), 0.0);
}

TEST_F(WBeamHoles, OpeningEdgesFollowTheWallsDirection) {
    // A run drawn north along x = 0 (90 deg), then a wall drawn backwards from
    // (0, 9000) to (0, 6000) (270 deg): its opening 1000 from its first joint
    // lies at y = 8000 .. 7100. The supports are at (0, 0) and (0, 9000).
    Install({0, 0}, {0, 9000},
            {{0, 0, 0, 6000, 2000, 900, 2100, 0}, {0, 9000, 0, 6000, 1000, 900, 1500, 900}});
    const Result r = Holes({0, 1});
    ASSERT_EQ(r.openingCount, 2);
    ExpectEntry(Entry(r.openings, 1), {0, 2000, 0, 2900, 900, 2100}, "northwards");
    ExpectEntry(Entry(r.openings, 2), {0, 8000, 0, 7100, 900, 2400}, "southwards");
    // Walls share (0, 6000): no gap between them, and the run reaches both
    // supports: the wall drawn backwards ends at (0, 9000), the support,
    // whichever of its joints comes second.
    EXPECT_EQ(r.gapCount, 0);
}

TEST_F(WBeamHoles, TablesGrowPastNinetyNineEntries) {
    // 120 walls of 100 mm, wall k from 105 k to 105 k + 100, each with an
    // opening 20 .. 70 mm along it: 120 openings (50 mm apart, never merged)
    // and 119 gaps of 5 mm. Supports at 0 and 105 * 119 + 100 = 12595.
    std::vector<WallSpec> walls;
    std::vector<int> list;
    for (int k = 0; k < 120; ++k) {
        walls.push_back(Along(105.0 * k, 105.0 * k + 100.0, 20, 50, 1000, 900));
        list.push_back(k);
    }
    Install({0, 0}, {12595, 0}, walls);
    const Result r = Holes(list);
    ASSERT_EQ(r.openingCount, 120);
    ASSERT_EQ(r.gapCount, 119);
    ExpectEntry(Entry(r.openings, 120), {12515, 0, 12565, 0, 50, 1900}, "last opening");
    ExpectEntry(Entry(r.gaps, 119), {12490, 0, 12495, 0, 5}, "last gap");
    for (const auto& row : r.openings) EXPECT_GT(row.size(), 120u);
    for (const auto& row : r.gaps) EXPECT_GT(row.size(), 119u);
}

TEST_F(WBeamHoles, EmptyResultsWithoutProjectWallsOrStorey) {
    Install({0, 0}, {12000, 0}, {Along(500, 6000, 1000, 900, 1500, 900)});
    // No walls on the unit: no openings and not even end gaps.
    Result r = Holes({});
    EXPECT_EQ(r.openingCount, 0);
    EXPECT_EQ(r.gapCount, 0);
    // A frame-storey count without a masonry storey above, or none at all.
    for (int frames : {0, 2}) {
        r = Holes({0}, frames);
        EXPECT_EQ(r.openingCount, 0) << frames;
        EXPECT_EQ(r.gapCount, 0) << frames;
    }
    // A wall index the storey does not have is passed over.
    // Wall 0 then starts the run: gaps 0 -> 500 and 12000 -> 6000.
    r = Holes({7, 0});
    EXPECT_EQ(r.openingCount, 1);
    ASSERT_EQ(r.gapCount, 2);
    ExpectEntry(Entry(r.gaps, 1), {0, 0, 500, 0, 500}, "start gap");
    ExpectEntry(Entry(r.gaps, 2), {12000, 0, 6000, 0, 6000}, "end gap");

    goxProjectInfo::ClearData();
    r = Holes({0});
    EXPECT_EQ(r.openingCount, 0);
    EXPECT_EQ(r.gapCount, 0);
    ASSERT_EQ(r.openings.size(), 6u);
    ASSERT_EQ(r.gaps.size(), 5u);
    for (const auto& row : r.openings)
        for (double v : row) EXPECT_EQ(v, 0.0);
}

}  // namespace
