// Rooms split to their edges by the 45-degree rule, and their outlines
// along arc grids.
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

constexpr double kPi = 3.14159265358979323846;

class GoxRooms : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }

    // The areas of room r of the installed model, in m^2.
    static std::vector<double> Areas(int r)
    {
        const auto& s = GoxData::CurrentModel()->standardStoreys[0];
        std::vector<double> a = GoxData::RoomEdgeAreas(s, s.rooms[static_cast<size_t>(r)]);
        for (double& v : a) v /= 1.0e6;
        return a;
    }
};

TEST_F(GoxRooms, RectangleGivesTrapezoidsToTheLongEdgesAndTrianglesToTheShortOnes)
{
    // 6 m x 4 m with its south edge split at x = 2000 by a joint: the
    // trapezoid of the south edge is cut square to the edge there.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(2000, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000), e = b.Joint(0, 4000);
    b.Room({a, c, d, e}, 5.0, 2.0);
    b.Room({a, e, d, c}, 5.0, 2.0);  // the same room drawn clockwise
    b.Grid(a, m);
    b.Grid(m, c);
    b.Grid(c, d);
    b.Grid(d, e);
    b.Grid(e, a);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    // Edges: a-m, m-c, c-d, d-e, e-a. South trapezoid 8 m2: the part under
    // x 0..2000 is a triangle 2 x 2 / 2 = 2 m2 plus nothing else, the rest 6.
    const std::vector<double> ccw = Areas(0);
    ASSERT_EQ(ccw.size(), 5u);
    EXPECT_NEAR(ccw[0], 2.0, 1e-9);
    EXPECT_NEAR(ccw[1], 6.0, 1e-9);
    EXPECT_NEAR(ccw[2], 4.0, 1e-9);
    EXPECT_NEAR(ccw[3], 8.0, 1e-9);
    EXPECT_NEAR(ccw[4], 4.0, 1e-9);
    // Clockwise: edges a-e, e-d, d-c, c-m, m-a.
    const std::vector<double> cw = Areas(1);
    ASSERT_EQ(cw.size(), 5u);
    EXPECT_NEAR(cw[0], 4.0, 1e-9);
    EXPECT_NEAR(cw[1], 8.0, 1e-9);
    EXPECT_NEAR(cw[2], 4.0, 1e-9);
    EXPECT_NEAR(cw[3], 6.0, 1e-9);
    EXPECT_NEAR(cw[4], 2.0, 1e-9);
}

TEST_F(GoxRooms, RoomWithAReEntrantCornerSumsToItsArea)
{
    // An L of 6 x 6 m less its north-east 3 x 3 m: 27 m2, symmetric about
    // the diagonal, so its mirrored edges carry the same areas.
    GoxData::ModelBuilder b;
    const int p0 = b.Joint(0, 0), p1 = b.Joint(6000, 0), p2 = b.Joint(6000, 3000), p3 = b.Joint(3000, 3000),
              p4 = b.Joint(3000, 6000), p5 = b.Joint(0, 6000);
    const std::vector<int> ring{p0, p1, p2, p3, p4, p5};
    for (size_t i = 0; i < ring.size(); ++i) b.Grid(ring[i], ring[(i + 1) % ring.size()]);
    b.Room(ring, 4.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    const std::vector<double> a = Areas(0);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0), 27.0, 1e-9);
    EXPECT_NEAR(a[0], a[5], 0.2);  // south and west
    EXPECT_NEAR(a[1], a[4], 0.2);  // the two short outer edges
    EXPECT_NEAR(a[2], a[3], 0.2);  // the two edges of the re-entrant corner
    for (double v : a) EXPECT_GT(v, 0.5);
}

TEST_F(GoxRooms, OutlineFollowsArcGridsEitherWayRound)
{
    // A quarter disc of radius 5 m: two straight edges and an arc, the room
    // drawn once counter-clockwise and once the other way.
    GoxData::ModelBuilder b;
    const int o = b.Joint(0, 0), e = b.Joint(5000, 0), n = b.Joint(0, 5000);
    b.Grid(o, e);
    b.ArcGrid(e, n, 0, 0);
    b.Grid(n, o);
    b.Room({o, e, n}, 5.0, 2.0);
    b.Room({o, n, e}, 5.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    const auto& s = GoxData::CurrentModel()->standardStoreys[0];
    for (int r = 0; r < 2; ++r) {
        const GoxData::RoomOutlinePoints out = GoxData::RoomOutline(s, s.rooms[static_cast<size_t>(r)]);
        ASSERT_EQ(out.points.size(), out.edge.size());
        int onArc = 0;
        double area = 0.0;
        for (size_t k = 0; k < out.points.size(); ++k) {
            const gePoint2d p = out.points[k], q = out.points[(k + 1) % out.points.size()];
            area += 0.5 * (p.x * q.y - q.x * p.y);
            if (s.rooms[static_cast<size_t>(r)].edges[static_cast<size_t>(out.edge[k])] != 1) continue;
            ++onArc;
            EXPECT_NEAR(std::hypot(p.x, p.y), 5000.0, 1e-6) << "room " << r << " point " << k;
        }
        EXPECT_GE(onArc, 18);  // 90 degrees in steps of at most 5
        EXPECT_NEAR(std::fabs(area), kPi * 5000.0 * 5000.0 / 4.0, 0.005 * kPi * 5000.0 * 5000.0 / 4.0) << "room " << r;
        // The arc takes the most, the straight edges share the rest equally.
        const std::vector<double> a = Areas(r);
        EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0), std::fabs(area) / 1.0e6, 1e-6);
        EXPECT_NEAR(a[0], a[2], 1e-6);
        EXPECT_GT(a[1], a[0]);
    }
}

TEST_F(GoxRooms, GradesMarkersAndMasonryFlagReadBack)
{
    GoxData::ModelBuilder b(L"marked");
    const int a = b.Joint(0, 0), c = b.Joint(4000, 0), d = b.Joint(4000, 3000);
    b.Wall(a, c, 240).New();
    b.Wall(c, d, 240);
    b.Column(a, 240, 240).New();
    b.Column(c, 240, 240);
    b.StoreyConcreteGrades(25, 35, 40).StoreyMasonryGrades(7.5, 15, 25, 1).MasonryFlag();
    b.Storey(0, 3000);
    GoxData::ModelDocument doc = b.Document();
    std::string error;
    ASSERT_TRUE(GoxData::CheckModel(doc, "marked", error)) << error;
    const std::string text = GoxData::WriteModelText(doc);
    GoxData::ModelDocument back;
    ASSERT_TRUE(GoxData::ParseModelText(text, "marked", back, error)) << error;
    EXPECT_TRUE(back.masonry);
    const auto& s = back.standardStoreys[0];
    EXPECT_TRUE(s.walls[0].isNew);
    EXPECT_FALSE(s.walls[1].isNew);
    EXPECT_TRUE(s.columns[0].isNew);
    EXPECT_FALSE(s.columns[1].isNew);
    EXPECT_EQ(s.concrete.columns, 25);
    EXPECT_EQ(s.concrete.beams, 35);
    EXPECT_EQ(s.concrete.walls, 40);
    EXPECT_EQ(s.masonry.mortar, 7.5);
    EXPECT_EQ(s.masonry.block, 15.0);
    EXPECT_EQ(s.masonry.grout, 25.0);
    EXPECT_EQ(s.masonry.mortarType, 1);
    EXPECT_EQ(GoxData::WriteModelText(back), text);

    // Absent, they take their defaults: not masonry, existing, C30, M5 MU10 Cb20 mixed.
    GoxData::ModelDocument plain;
    ASSERT_TRUE(GoxData::ParseModelText(R"({"standardStoreys": [{"joints": [[0, 0], [3000, 0]], "grids": [[0, 1]],
        "walls": [{"grid": 0, "thickness": 240}]}], "storeys": [{"standard": 0, "height": 3000}]})", "plain", plain, error))
        << error;
    EXPECT_FALSE(plain.masonry);
    EXPECT_FALSE(plain.standardStoreys[0].walls[0].isNew);
    EXPECT_EQ(plain.standardStoreys[0].concrete.walls, 30);
    EXPECT_EQ(plain.standardStoreys[0].masonry.mortar, 5.0);
    EXPECT_EQ(plain.standardStoreys[0].masonry.grout, 20.0);
    EXPECT_EQ(plain.standardStoreys[0].masonry.mortarType, 0);
}

}  // namespace
