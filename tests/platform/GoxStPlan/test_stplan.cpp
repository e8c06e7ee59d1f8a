// The host plan drawing of a storey: solid wall pieces on their centre lines
// with the position values the masonry module pairs them by, arcs on arc
// grids, column outlines, the picking set "STPLAN", the drawing state given
// back, the storey chosen and the host plan filter.
#include <GoxStPlan.h>

#include <GoxData.h>
#include <GoxData/builder.h>
#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-6;

class StPlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmdmng::ResetAll();
        cmdmng::SetConsole(&console);
    }
    void TearDown() override
    {
        goxProjectInfo::ClearData();
        cmdmng::ResetAll();
    }

    static void Install(GoxData::ModelBuilder& b)
    {
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
    }

    cmdmng::RecordingConsole console;
};

std::vector<int> Set(const qoiEntity& e)
{
    const qoiXData::Int* set = e.XData().Find(L"STPLAN");
    return set ? set->Values() : std::vector<int>{};
}

// A drawn straight wall piece: its ends and its picking set.
struct LinePiece {
    gePoint2d p1, p2;
    std::vector<int> set;
};

std::vector<LinePiece> Lines()
{
    std::vector<LinePiece> out;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (e->Type() != qoiEntity::Kind::Line)
            continue;
        const auto* l = static_cast<const qoiLine*>(e);
        out.push_back({l->StartPoint(), l->EndPoint(), Set(*e)});
    }
    return out;
}

std::vector<const qoiArc*> Arcs()
{
    std::vector<const qoiArc*> out;
    for (const qoiEntity* e : cmdmng::DrawingEntities())
        if (e->Type() == qoiEntity::Kind::Arc)
            out.push_back(static_cast<const qoiArc*>(e));
    return out;
}

void ExpectPoint(const gePoint2d& p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
}

struct ExpectedLine {
    double x1, y1, x2, y2;
    int code;
};

void ExpectLines(const std::vector<ExpectedLine>& expected, int wallID, const std::string& what)
{
    const std::vector<LinePiece> lines = Lines();
    ASSERT_EQ(lines.size(), expected.size()) << what;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string at = what + ", piece " + std::to_string(i);
        ExpectPoint(lines[i].p1, expected[i].x1, expected[i].y1, at);
        ExpectPoint(lines[i].p2, expected[i].x2, expected[i].y2, at);
        EXPECT_EQ(lines[i].set, (std::vector<int>{1, wallID, expected[i].code})) << at;
    }
}

// ---------------------------------------------------------------- one straight wall

// A 6000 mm wall from (0,0) to (6000,0), ID 101. Position values: 0 the
// piece reaches both joints (within 5 mm), 1 the piece at joint 1 only, 2 the
// piece at joint 2 only; the wall's continuous wall runs from joint 1.
TEST_F(StPlanTest, StraightWallDrawsEachSolidPieceWithItsPositionValue)
{
    struct Case {
        const char* name;
        bool opening;
        double offset, width;
        std::vector<ExpectedLine> lines;
    };
    const Case cases[] = {
        {"no opening: the whole segment", false, 0, 0, {{0, 0, 6000, 0, 0}}},
        // Solid 0..1000 and 2500..6000.
        {"window in the middle", true, 1000, 1500, {{0, 0, 1000, 0, 1}, {2500, 0, 6000, 0, 2}}},
        {"door at joint 1", true, 0, 900, {{900, 0, 6000, 0, 2}}},
        {"door at joint 2", true, 5000, 1000, {{0, 0, 5000, 0, 1}}},
        // The 0.0005 mm sliver before the opening is under the length
        // tolerance and draws nothing.
        {"sliver before the opening", true, 0.0005, 1000, {{1000.0005, 0, 6000, 0, 2}}},
        // A piece 3 mm long still draws; it ends 5997 mm short of joint 2.
        {"3 mm piece at joint 1", true, 3, 1000, {{0, 0, 3, 0, 1}, {1003, 0, 6000, 0, 2}}},
        {"opening over the whole segment", true, 0, 6000, {}},
    };
    for (const Case& c : cases) {
        cmdmng::ResetDrawing();
        GoxData::ModelBuilder b;
        auto w = b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Id(101);
        if (c.opening)
            w.Window(c.offset, c.width);
        Install(b);
        ASSERT_EQ(DrawPlanRaw(1), 0) << c.name;
        ExpectLines(c.lines, 101, c.name);
    }
}

// ---------------------------------------------------------------- a continuous wall of two segments

// j0 (0,0) - j1 (3000,0) - j2 (9000,0), one continuous wall from j0. Segment
// A (ID 11) runs j0 -> j1; segment B (ID 12) runs j1 -> j2, or j2 -> j1
// against its wall. A's opening may reach past j1 into B.
TEST_F(StPlanTest, OpeningsReachingOverAJointAndSegmentsAgainstTheirWall)
{
    struct Case {
        const char* name;
        double aOffset, aWidth;
        bool bReversed;
        double bOffset, bWidth;  // width 0: no opening in B
        std::vector<ExpectedLine> lines;  // A's pieces, then B's
    };
    const Case cases[] = {
        // A's opening 2500..3500 reaches 500 into B; B's own opening is
        // 6000..7000 (offset 3000 from j1). B's middle piece 3500..6000
        // touches neither joint: it takes the value of the joint that comes
        // last along the wall, B's joint 2.
        {"B along its wall", 2500, 1000, false, 3000, 1000,
         {{0, 0, 2500, 0, 1}, {3500, 0, 6000, 0, 2}, {7000, 0, 9000, 0, 2}}},
        // The same openings with B from j2 (offset 2000 from j2): B's solid
        // 0..2000 lies at its joint 1 (value 1); the middle piece, clear of
        // both joints, again takes the joint that comes last along the wall,
        // now B's joint 1.
        {"B against its wall", 2500, 1000, true, 2000, 1000,
         {{0, 0, 2500, 0, 1}, {9000, 0, 7000, 0, 1}, {6000, 0, 3500, 0, 1}}},
        // A's opening 2000..3003 reaches 3 mm into B: B's piece 3003..9000
        // starts within 5 mm of j1 and counts as the whole segment.
        {"3 mm reach, B along its wall", 2000, 1003, false, 0, 0, {{0, 0, 2000, 0, 1}, {3003, 0, 9000, 0, 0}}},
        {"3 mm reach, B against its wall", 2000, 1003, true, 0, 0, {{0, 0, 2000, 0, 1}, {9000, 0, 3003, 0, 0}}},
        // 600 mm reach: B's piece 3600..9000 is the piece at j2.
        {"600 mm reach, B along its wall", 2000, 1600, false, 0, 0, {{0, 0, 2000, 0, 1}, {3600, 0, 9000, 0, 2}}},
        {"600 mm reach, B against its wall", 2000, 1600, true, 0, 0, {{0, 0, 2000, 0, 1}, {9000, 0, 3600, 0, 1}}},
    };
    for (const Case& c : cases) {
        cmdmng::ResetDrawing();
        GoxData::ModelBuilder b;
        const int j0 = b.Joint(0, 0), j1 = b.Joint(3000, 0), j2 = b.Joint(9000, 0);
        b.Wall(j0, j1, 240).Id(11).Window(c.aOffset, c.aWidth);
        auto wb = c.bReversed ? b.Wall(j2, j1, 240) : b.Wall(j1, j2, 240);
        wb.Id(12);
        if (c.bWidth > 0)
            wb.Window(c.bOffset, c.bWidth);
        Install(b);
        const goxWallSeg* seg = goxProjectInfo::FloorAt(0)->WallSegAt(1);
        ASSERT_NE(seg->CntWall(), nullptr);
        ASSERT_EQ(seg->CntWall()->JointAt(0)->Point().x, 0.0) << "the wall runs from j0";
        ASSERT_EQ(seg->CntWall()->IsReversed(seg->CntWallPos()), c.bReversed) << c.name;

        ASSERT_EQ(DrawPlanRaw(1), 0) << c.name;
        const std::vector<LinePiece> lines = Lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string at = std::string(c.name) + ", piece " + std::to_string(i);
            ExpectPoint(lines[i].p1, c.lines[i].x1, c.lines[i].y1, at);
            ExpectPoint(lines[i].p2, c.lines[i].x2, c.lines[i].y2, at);
            EXPECT_EQ(lines[i].set, (std::vector<int>{1, i == 0 ? 11 : 12, c.lines[i].code})) << at;
        }
    }
}

// ---------------------------------------------------------------- eccentric walls

// The centre line lies to the left of the grid's direction (joint 1 to
// joint 2) by a positive eccentricity.
TEST_F(StPlanTest, EccentricWallIsDrawnOnItsCentreLine)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2, e;
        std::vector<ExpectedLine> lines;
    };
    const Case cases[] = {
        // Travel +x, left is +y.
        {"+x, e = +100", 0, 0, 6000, 0, 100, {{0, 100, 6000, 100, 0}}},
        // Travel +y, left is -x.
        {"+y, e = +120", 0, 0, 0, 6000, 120, {{-120, 0, -120, 6000, 0}}},
        // Travel -x, left is -y; a negative eccentricity goes to +y.
        {"-x, e = -100", 6000, 0, 0, 0, -100, {{6000, 100, 0, 100, 0}}},
    };
    for (const Case& c : cases) {
        cmdmng::ResetDrawing();
        GoxData::ModelBuilder b;
        b.Wall(b.Joint(c.x1, c.y1), b.Joint(c.x2, c.y2), 240).Id(7).Eccentricity(c.e);
        Install(b);
        ASSERT_EQ(DrawPlanRaw(1), 0) << c.name;
        ExpectLines(c.lines, 7, c.name);
    }

    // The opening's pieces move with the line: solid 0..1000 and 2500..6000.
    cmdmng::ResetDrawing();
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Id(7).Eccentricity(100).Window(1000, 1500);
    Install(b);
    ASSERT_EQ(DrawPlanRaw(1), 0);
    ExpectLines({{0, 100, 1000, 100, 1}, {2500, 100, 6000, 100, 2}}, 7, "eccentric wall with a window");
}

// ---------------------------------------------------------------- arc walls

// Quarter-circle grids about the origin of radius R between (R,0) and (0,R).
// The centre line is concentric: radius R - e for a counter-clockwise arc
// (left of travel is inside), R + e for a clockwise one. With R = 5000 an
// opening at 2000 mm of width 1000 along the grid takes 2000/5000 = 0.4 rad
// to 3000/5000 = 0.6 rad.
TEST_F(StPlanTest, ArcWallIsDrawnAsArcsOnItsCentreLine)
{
    struct Arc {
        double radius, start, end;
        bool clockwise;
        int code;
    };
    struct Case {
        const char* name;
        double R;
        bool clockwise;
        double e;
        bool opening;
        std::vector<Arc> arcs;
    };
    const Case cases[] = {
        {"ccw, window", 5000, false, 0, true, {{5000, 0, 0.4, false, 1}, {5000, 0.6, kPi / 2, false, 2}}},
        {"ccw, e = +100, window", 5000, false, 100, true, {{4900, 0, 0.4, false, 1}, {4900, 0.6, kPi / 2, false, 2}}},
        // From (0,5000) clockwise to (5000,0).
        {"cw, e = +100", 5000, true, 100, false, {{5100, kPi / 2, 0, true, 0}}},
        {"cw, e = -1000", 3000, true, -1000, false, {{2000, kPi / 2, 0, true, 0}}},
        // Moved onto the centre, or through it to the far side (3000 - 4000
        // = -1000): no wall line is left.
        {"ccw, e = R", 5000, false, 5000, false, {}},
        {"ccw, e > R", 3000, false, 4000, false, {}},
    };
    for (const Case& c : cases) {
        cmdmng::ResetDrawing();
        GoxData::ModelBuilder b;
        const int a = b.Joint(c.R, 0), d = b.Joint(0, c.R);
        auto w = c.clockwise ? b.ArcWall(d, a, 0, 0, 240, true) : b.ArcWall(a, d, 0, 0, 240);
        w.Id(31).Eccentricity(c.e);
        if (c.opening)
            w.Window(2000, 1000);
        Install(b);
        ASSERT_EQ(DrawPlanRaw(1), 0) << c.name;
        EXPECT_TRUE(Lines().empty()) << c.name;
        const std::vector<const qoiArc*> arcs = Arcs();
        ASSERT_EQ(arcs.size(), c.arcs.size()) << c.name;
        for (size_t i = 0; i < arcs.size(); ++i) {
            const std::string at = std::string(c.name) + ", piece " + std::to_string(i);
            const geArc2d& arc = arcs[i]->Arc();
            ExpectPoint(arc.Center(), 0, 0, at);
            EXPECT_NEAR(arc.Radius(), c.arcs[i].radius, kTol) << at;
            EXPECT_NEAR(arc.StartAngle().Value(), c.arcs[i].start, 1e-9) << at;
            EXPECT_NEAR(arc.EndAngle().Value(), c.arcs[i].end, 1e-9) << at;
            EXPECT_EQ(arc.IsClockwise(), c.arcs[i].clockwise) << at;
            EXPECT_EQ(Set(*arcs[i]), (std::vector<int>{1, 31, c.arcs[i].code})) << at;
        }
    }
}

// ---------------------------------------------------------------- columns

// A 400 x 600 column (B along x before rotation) at joint (1000,2000).
TEST_F(StPlanTest, ColumnOutlineIsAClosedPolyCurve)
{
    struct Case {
        const char* name;
        double rotation, dx, dy;
        gePoint2d corners[4];
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, {{800, 1700}, {1200, 1700}, {1200, 2300}, {800, 2300}}},
        // (x, y) -> (-y, x) about the joint: (-200,-300) -> (300,-200) ...
        {"turned 90 degrees", 90, 0, 0, {{1300, 1800}, {1300, 2200}, {700, 2200}, {700, 1800}}},
        {"offset (50,-50)", 0, 50, -50, {{850, 1650}, {1250, 1650}, {1250, 2250}, {850, 2250}}},
    };
    for (const Case& c : cases) {
        cmdmng::ResetDrawing();
        GoxData::ModelBuilder b;
        b.Column(b.Joint(1000, 2000), 400, 600).Id(55).Rotation(c.rotation).Offset(c.dx, c.dy);
        Install(b);
        ASSERT_EQ(DrawPlanRaw(1), 0) << c.name;
        const auto entities = cmdmng::DrawingEntities();
        ASSERT_EQ(entities.size(), 1u) << c.name;
        ASSERT_EQ(entities[0]->Type(), qoiEntity::Kind::PolyCurve) << c.name;
        const gePolyCurve& curve = static_cast<const qoiPolyCurve*>(entities[0])->Curve();
        EXPECT_TRUE(curve.IsClosed()) << c.name;
        ASSERT_EQ(curve.GetSize(), 4) << c.name;
        for (int i = 0; i < 4; ++i)
            ExpectPoint(curve.PointAt(i), c.corners[i].x, c.corners[i].y, std::string(c.name) + " corner " + std::to_string(i));
        EXPECT_EQ(Set(*entities[0]), (std::vector<int>{11, 55})) << c.name;
    }
}

// ---------------------------------------------------------------- layer, line type, extended data

// The plug-in leaves its strengthening set {128, ...}, its own layer and a
// line type current; the plan carries "STPLAN" only, on the host layer in
// colour 5, and leaves the three as it found them, as well as the host's
// current standard storey.
TEST_F(StPlanTest, PlanCarriesOnlyItsSetAndGivesBackLayerLineTypeAndExtendedData)
{
    GoxData::ModelBuilder b;
    b.StandardStorey();
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Id(101).Window(1000, 1500);
    b.Column(b.Joint(0, 0), 400, 400).Id(102);
    b.StandardStorey();
    b.Wall(b.Joint(0, 0), b.Joint(0, 6000), 240).Id(201);
    b.Storey(0, 3000).Storey(1, 3000);
    Install(b);
    ASSERT_EQ(goxProjectInfo::ReadStdFlr(2), 0);

    qoiObjectID layer = 0;
    ASSERT_EQ(GraphicFunc::AddLayer(qoiLayer(L"PMWall", qoiColor::ColorCFG[9]), 1, &layer), 0);
    ASSERT_EQ(GraphicFunc::SetCurrentLayer(layer), 0);
    const qoiObjectID dashed = GraphicFunc::AddLineType(qoiLineType(L"虚线2", L"dashed", {5.0, -2.0}));
    ASSERT_EQ(GraphicFunc::SetOverrideLineTypeID(dashed), 0);
    qoiXDataDict& dict = GraphicFunc::GetOverrideXDataDict();
    dict.Set(L"qtXData", qoiXData::Int{128, 0, 7, 0});
    const qoiXDataDict before = dict;
    const size_t layersBefore = cmdmng::DrawingLayers().size();

    for (int pass = 0; pass < 2; ++pass)  // a redraw finds its layer again
        ASSERT_EQ(DrawPlanRaw(1), 0);

    EXPECT_EQ(cmdmng::CurrentLayer(), layer);
    EXPECT_EQ(cmdmng::OverrideLineType(), dashed);
    EXPECT_EQ(GraphicFunc::GetOverrideXDataDict(), before);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 1);
    EXPECT_EQ(cmdmng::OpenDepth(), 0);
    EXPECT_EQ(cmdmng::AddsWhileClosed(), 0);
    ASSERT_EQ(cmdmng::DrawingLayers().size(), layersBefore + 1);

    const auto entities = cmdmng::DrawingEntities();
    ASSERT_EQ(entities.size(), 6u);  // two wall pieces and a column, twice
    const qoiLayer* host = cmdmng::FindLayer(entities[0]->LayerId());
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->Name(), L"STPLAN");
    for (const qoiEntity* e : entities) {
        EXPECT_EQ(e->LayerId(), entities[0]->LayerId());
        EXPECT_EQ(e->LineTypeId(), kQoiNullID);
        EXPECT_EQ(cmdmng::ShownColor(*e), qoiColor::ColorCFG[5]);
        ASSERT_EQ(e->XData().size(), 1);
        EXPECT_EQ(e->XData().NameAt(0), L"STPLAN");
    }

    // What is added next carries the plug-in's set again.
    qoiObjectID next = 0;
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &next), 0);
    EXPECT_EQ(cmdmng::DrawingEntity(next)->XData(), before);
    EXPECT_EQ(cmdmng::DrawingEntity(next)->LayerId(), layer);
}

// ---------------------------------------------------------------- storeys

TEST_F(StPlanTest, StoreyNumberPicksItsStandardStoreyAndOutOfRangeDrawsNothing)
{
    GoxData::ModelBuilder b;
    b.StandardStorey();
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Id(101);
    b.StandardStorey();
    b.Wall(b.Joint(0, 0), b.Joint(0, 4000), 240).Id(201);
    b.Storey(0, 3000).Storey(1, 3000).Storey(1, 3000);
    Install(b);

    ASSERT_EQ(DrawPlanRaw(3), 0);
    ExpectLines({{0, 0, 0, 4000, 0}}, 201, "storey 3 of standard storey 2");
    cmdmng::ResetDrawing();
    ASSERT_EQ(DrawPlanRaw(1), 0);
    ExpectLines({{0, 0, 6000, 0, 0}}, 101, "storey 1 of standard storey 1");

    for (int n : {0, -1, 4}) {
        cmdmng::ResetDrawing();
        EXPECT_EQ(DrawPlanRaw(n), -1) << n;
        EXPECT_TRUE(cmdmng::DrawingEntities().empty()) << n;
        EXPECT_EQ(cmdmng::DrawingLayers().size(), 1u) << n;
    }

    goxProjectInfo::ClearData();
    cmdmng::ResetDrawing();
    EXPECT_EQ(DrawPlanRaw(1), -1);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// ---------------------------------------------------------------- the filter

TEST_F(StPlanTest, FilterAcceptsHostPlanEntitiesOfOneMemberType)
{
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0);
    b.Wall(a, c, 240).Id(101).Window(1000, 1500);
    b.Column(c, 400, 400).Id(102);
    Install(b);
    ASSERT_EQ(DrawPlanRaw(1), 0);  // two wall pieces, one column

    // Entities of the plug-in, and a host set without its ID.
    GraphicFunc::GetOverrideXDataDict().Set(L"qtXData", qoiXData::Int{8, 0, 1, 0});
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), nullptr), 0);
    GraphicFunc::GetOverrideXDataDict().Clear();
    GraphicFunc::GetOverrideXDataDict().Set(L"STPLAN", qoiXData::Int{1});
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), nullptr), 0);
    GraphicFunc::GetOverrideXDataDict().Clear();

    const struct {
        int type;
        std::vector<int> ids;
    } rows[] = {{1, {101, 101}}, {11, {102}}, {4, {}}};
    for (const auto& r : rows) {
        qoiSelection sel(qoiFilter(qocStPlanCompare(r.type, 0)));
        ASSERT_EQ(GraphicFunc::FilterEntities(sel), static_cast<int>(r.ids.size())) << r.type;
        for (int i = 0; i < sel.size(); ++i) {
            qoiXData::Int set;
            ASSERT_EQ(GraphicFunc::GetXDatasetAt(sel[i], L"STPLAN", &set), 0);
            EXPECT_EQ(set[0], r.type);
            EXPECT_EQ(set[1], r.ids[static_cast<size_t>(i)]);
        }
    }
}

}  // namespace
