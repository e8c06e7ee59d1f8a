// The take-down's loads as shapes along the members, worked by hand on
// small buildings (tests/buildings): the rooms' 45-degree faces along a
// wall, the loads over a door borne by its lintel at the door's sides, the
// wall under a window standing under it, a wall standing partly on a beam,
// a storey drawn 1.5 mm off the one below, and a cross wall whose ends stand
// on the walls below between their joints. Then the shapes' end loads
// against the end-load queries on the examples, and the bad calls.
#include "TakeDownProbe.h"

#include <RUVCad/standin.h>

#include <cstdlib>
#include <filesystem>

namespace {

using T = StructModelTransLoad;
using takedown::Along;
using takedown::ForceAndMoment;
using takedown::Record;

class Shapes : public takedown::ProjectTest {};

// The line records of a shape, in order along it, and its point loads.
std::vector<Record> Lines(const std::vector<Record>& r)
{
    std::vector<Record> out;
    for (const Record& x : r)
        if (std::lround(x[0]) == 11) out.push_back(x);
    return out;
}
std::vector<Record> Points(const std::vector<Record>& r)
{
    std::vector<Record> out;
    for (const Record& x : r)
        if (std::lround(x[0]) == 4) out.push_back(x);
    return out;
}

// door-wall-two-storeys: a 6000 x 4000 room (4.0 dead, 2.0 live kN/m2) in
// 240 brick walls of 20 kN/m3 (4.8 kN/m2 of face, 14.4 kN/m over a 3 m
// storey), two storeys; the front wall (0,0)-(6000,0) has a door 1000 x
// 2100 at 800, the back wall (6000,4000)-(0,4000) a window 1500 x 1500 at
// 1500 with its sill at 900.
TEST_F(Shapes, FacesLintelsAndTheWallUnderAWindowStandWhereTheyLie)
{
    takedown::LoadBuilding("door-wall-two-storeys", m_dir);
    constexpr double kTol = 1e-4;

    // The front wall's slab is the room's trapezoid: 4 x the face's depth,
    // rising to 8 kN/m at 2 m, level to 4 m, falling to 0 at 6 m.
    const std::vector<Record> face = Along(2, kTransLoadWalls, 0, kAlongOwn, kAlongDead);
    ASSERT_EQ(face.size(), 3u);
    const double want[3][4] = {{0.0, 8.0, 0.0, 2000.0}, {8.0, 8.0, 2000.0, 2000.0}, {8.0, 0.0, 4000.0, 2000.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(face[i][0], 11.0);
        for (int v = 0; v < 4; ++v) EXPECT_NEAR(face[i][static_cast<size_t>(v + 1)], want[i][v], kTol) << i << " " << v;
    }
    EXPECT_NEAR(ForceAndMoment(Along(2, kTransLoadWalls, 0, kAlongOwn, kAlongLive))[0], 16.0, kTol);

    // What the front wall carries down on the top storey: the slab over the
    // door (5.2 kN, moment about the door's left side 2.933333 kN m) and the
    // 0.9 m band over it (4.32 kN) bear on the door's sides: 2.266667 +
    // 2.16 at 800 and 2.933333 + 2.16 at 1800; nothing over the door.
    const std::vector<Record> bottom = Along(2, kTransLoadWalls, 0, kAlongBottom, kAlongDead);
    const std::vector<Record> points = Points(bottom);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0][2], 800.0, kTol);
    EXPECT_NEAR(points[0][1], 4.426667, kTol);
    EXPECT_NEAR(points[1][2], 1800.0, kTol);
    EXPECT_NEAR(points[1][1], 5.093333, kTol);
    for (const Record& l : Lines(bottom)) EXPECT_FALSE(l[3] < 1800.0 - kTol && l[3] + l[4] > 800.0 + kTol) << l[3];
    EXPECT_NEAR(ForceAndMoment(bottom)[0], 32.0 + 0.24 * (18.0 - 2.1) * 20.0, kTol);

    // The back wall: the wall under the window (0.9 m x 4.8 = 4.32 kN/m)
    // stands under it; the 0.6 m band over it (2.88 kN/m x 1.5) goes half to
    // each side. The self weight along the wall has the end loads that
    // GetLoadWallWa gives.
    const std::vector<Record> sill = Along(2, kTransLoadWalls, 2, kAlongBottom, kAlongSill);
    ASSERT_EQ(sill.size(), 1u);
    EXPECT_NEAR(sill[0][1], 4.32, kTol);
    EXPECT_NEAR(sill[0][2], 4.32, kTol);
    EXPECT_NEAR(sill[0][3], 1500.0, kTol);
    EXPECT_NEAR(sill[0][4], 1500.0, kTol);
    const std::vector<Record> weight = Along(2, kTransLoadWalls, 2, kAlongBottom, kAlongWeight);
    const std::vector<Record> hung = Points(weight);
    ASSERT_EQ(hung.size(), 2u);
    EXPECT_NEAR(hung[0][1], 2.16, kTol);
    EXPECT_NEAR(hung[1][1], 2.16, kTol);
    const takedown::StoreyLoads s2 = takedown::Read(2, false);
    const auto fm = ForceAndMoment(weight);
    EXPECT_NEAR(fm[0], 0.24 * (18.0 - 2.25) * 20.0, kTol);
    EXPECT_NEAR(fm[1] / 6.0, s2.ww3[2], 1e-3);
    EXPECT_NEAR(fm[0] - fm[1] / 6.0, s2.ww1[2], 1e-3);

    // Storey 1's front wall receives the front wall above where it stands:
    // the same shape, its points at the door's sides.
    const std::vector<Record> above = Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead);
    EXPECT_NEAR(ForceAndMoment(above)[0], ForceAndMoment(bottom)[0], kTol);
    EXPECT_NEAR(ForceAndMoment(above)[1], ForceAndMoment(bottom)[1], kTol);
    ASSERT_EQ(Points(above).size(), 2u);
    EXPECT_NEAR(Points(above)[1][2], 1800.0, kTol);
}

// storey-drawn-off: the same two storeys, the second drawn 1.5 mm off in x
// and y. Its walls stand on the walls below (1.5 mm is within half their
// thickness): the front wall below receives the front wall above, its
// points 1.5 mm along, and nothing goes to the corners but the last 1.5 mm
// of the wall above, which stands past the wall below's end on its joint.
TEST_F(Shapes, AStoreyDrawnOffTheOneBelowStandsOnItsWalls)
{
    takedown::LoadBuilding("storey-drawn-off", m_dir);
    const std::vector<Record> above = Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead);
    const std::vector<Record> points = Points(above);
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points[0][2], 801.5, 1e-6);
    EXPECT_NEAR(points[1][2], 1801.5, 1e-6);
    const double upper = 32.0 + 0.24 * (18.0 - 2.1) * 20.0;
    // The 1.5 mm past the wall's end: 22.4 kN/m falling to 14.4 there, about
    // 0.02 kN, on the joint.
    EXPECT_NEAR(ForceAndMoment(above)[0], upper, 0.03);
    const takedown::StoreyLoads s1 = takedown::Read(1, false);
    EXPECT_LT(s1.TopDead(), 0.1);
}

// wall-partly-on-beam: storey 1 has a wall from 0 to 3000 and a 250 x 500
// beam from 3000 to 6000 on columns along the front; storey 2 one wall from
// 0 to 6000 over both. The wall above (slab trapezoid 4 x depth, 14.4 kN/m
// of wall) puts 16 + 43.2 = 59.2 kN on the wall below and 59.2 kN on the
// beam, whose moment about the beam's first joint (3000) is 17.3333 of slab
// and 64.8 of wall: 82.1333 kN m. The beam hands 27.3778 to (6000, 0) and
// 31.8222 to (3000, 0), where they arrive from above.
TEST_F(Shapes, AWallPartlyOnABeamBearsOnTheBeamWhereItStands)
{
    takedown::LoadBuilding("wall-partly-on-beam", m_dir);
    const auto onWall = ForceAndMoment(Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead));
    EXPECT_NEAR(onWall[0], 59.2, 1e-4);
    const auto onBeam = ForceAndMoment(Along(1, kTransLoadBeams, 0, kAlongAbove, kAlongDead));
    EXPECT_NEAR(onBeam[0], 59.2, 1e-4);
    EXPECT_NEAR(onBeam[1], 82.133333, 1e-4);
    const takedown::StoreyLoads s1 = takedown::Read(1, false);
    EXPECT_NEAR(s1.topDead[1], 31.822222, 1e-3);
    EXPECT_NEAR(s1.topDead[2], 27.377778, 1e-3);
    EXPECT_NEAR(s1.topDead[0], 0.0, 1e-6);
}

// wall-partly-on-beam, storey 1: the front of the 6000 x 4000 room (4.0
// dead, 2.0 live kN/m2) is a wall from (0, 0) to (3000, 0) and a 250 x 500
// beam from there to (6000, 0). The beam takes the room's trapezoid where
// it lies, from its first joint: 2 m deep (8 kN/m dead) to 1000, falling
// to 0 at 3000; and its weight 0.25 x 0.5 x 25 = 3.125 kN/m. Live: 4 kN/m,
// falling from 1000: 4 + 4 = 8 kN, 4 x 0.5 + 4 x (1 + 2/3) = 8.6667 kN m
// about (3000, 0). Its records give the same sum and end loads as uniform
// parts, and those are what its joints take.
TEST_F(Shapes, ABeamTakesTheRoomsSlabByItsFace)
{
    takedown::LoadBuilding("wall-partly-on-beam", m_dir);
    constexpr double kTol = 1e-4;
    const std::vector<Record> dead = Along(1, kTransLoadBeams, 0, kAlongOwn, kAlongDead);
    ASSERT_EQ(dead.size(), 2u);
    const double want[2][4] = {{11.125, 11.125, 0.0, 1000.0}, {11.125, 3.125, 1000.0, 2000.0}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dead[i][0], 11.0);
        for (int v = 0; v < 4; ++v) EXPECT_NEAR(dead[i][static_cast<size_t>(v + 1)], want[i][v], kTol) << i << " " << v;
    }
    const auto live = ForceAndMoment(Along(1, kTransLoadBeams, 0, kAlongOwn, kAlongLive));
    EXPECT_NEAR(live[0], 8.0, kTol);
    EXPECT_NEAR(live[1], 8.666667, kTol);

    // The records: force and moment about the first joint (kinds 1, 2, 3
    // uniform over the member or a part from an end, 4 a point load).
    const takedown::TopRecords top = takedown::ReadTop(1, kTransLoadBeams, false);
    for (bool isDead : {true, false}) {
        const auto& count = isDead ? top.deadCount : top.liveCount;
        const auto& first = isDead ? top.deadFirst : top.liveFirst;
        const auto& records = isDead ? top.dead : top.live;
        double F = 0.0, M = 0.0;
        constexpr double L = 3.0;
        for (int k = 0; k < count[0]; ++k) {
            const auto& r = records[static_cast<size_t>(first[0] - 1 + k)];
            const double q = r[1], a = double(r[2]) / 1000.0;
            switch (std::lround(r[0])) {
            case 1: F += q * L, M += q * L * L / 2.0; break;
            case 2: F += q * a, M += q * a * a / 2.0; break;
            case 3: F += q * a, M += q * a * (L - a / 2.0); break;
            case 4: F += q, M += q * a; break;
            default: ADD_FAILURE() << r[0];
            }
        }
        const auto shape = ForceAndMoment(Along(1, kTransLoadBeams, 0, kAlongOwn, isDead ? kAlongDead : kAlongLive));
        EXPECT_NEAR(F, shape[0], 1e-3) << isDead;
        EXPECT_NEAR(M, shape[1], 1e-3) << isDead;
    }
    // The wall beside it keeps its own part of the face: 2 x 2 / 2 x 2.0
    // rising, then level 1 m: 4 + 4 kN live.
    EXPECT_NEAR(ForceAndMoment(Along(1, kTransLoadWalls, 0, kAlongOwn, kAlongLive))[0], 4.0 + 4.0, kTol);
}

// cross-wall-on-slab: storey 2 adds a cross wall at x = 2000 (4 m, 57.6 kN
// of wall, 12 + 16 kN of slab from its two rooms) that stands on no wall of
// storey 1 along its length: its ends bear on the front and back walls
// below, 42.8 kN on each at x = 2000, between their joints.
TEST_F(Shapes, ACrossWallOverTheFloorBearsOnTheWallsUnderItsEnds)
{
    takedown::LoadBuilding("cross-wall-on-slab", m_dir);
    const std::vector<Record> above = Along(1, kTransLoadWalls, 0, kAlongAbove, kAlongDead);
    const std::vector<Record> points = Points(above);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0][2], 2000.0, 1e-6);
    EXPECT_NEAR(points[0][1], 42.8, 1e-4);
    // With the front wall of storey 2 (4 + 16 of slab, 86.4 of wall and
    // 118.4 from storey 3 standing on it): 267.6.
    EXPECT_NEAR(ForceAndMoment(above)[0], 224.8 + 42.8, 1e-4);
}

// On every example, each wall's shapes have the end loads of the end-load
// queries: what it carries down (GetLoadWall) and its self weight
// (GetLoadWallWa).
class ShapeEndLoads : public Shapes, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShapeEndLoads, AreTheEndLoadQueries)
{
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(env, nullptr);
    const std::filesystem::path folder = std::filesystem::path(env) / "examples" / GetParam();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    takedown::OpenStore(m_dir);
    for (int n = 1; n <= goxProjectInfo::NumFloor(); ++n) {
        const takedown::StoreyLoads s = takedown::Read(n, false);
        const goxModelFloor* f = goxProjectInfo::FloorAt(n - 1);
        for (int k = 0; k < f->NumWallSeg(); ++k) {
            const size_t i = static_cast<size_t>(k);
            const double L = f->WallSegAt(k)->Length() / 1000.0;
            const auto dead = ForceAndMoment(Along(n, kTransLoadWalls, k, kAlongBottom, kAlongDead));
            const auto live = ForceAndMoment(Along(n, kTransLoadWalls, k, kAlongBottom, kAlongLive));
            const auto weight = ForceAndMoment(Along(n, kTransLoadWalls, k, kAlongBottom, kAlongWeight));
            const double tol = 1e-3 * std::max(1.0, dead[0]);
            EXPECT_NEAR(dead[1] / L, s.dead2[i], tol) << "storey " << n << " wall " << k;
            EXPECT_NEAR(dead[0] - dead[1] / L, s.dead1[i], tol) << "storey " << n << " wall " << k;
            EXPECT_NEAR(live[1] / L, s.live2[i], tol) << "storey " << n << " wall " << k;
            EXPECT_NEAR(live[0] - live[1] / L, s.live1[i], tol) << "storey " << n << " wall " << k;
            EXPECT_NEAR(weight[1] / L, s.ww3[i], tol) << "storey " << n << " wall " << k;
            EXPECT_NEAR(weight[0] - weight[1] / L, s.ww1[i], tol) << "storey " << n << " wall " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, ShapeEndLoads, ::testing::Values("brick-residence", "bottom-frame", "two-towers"));

TEST_F(Shapes, BadCallsWriteNothingAndASmallTableGetsItsFirstRecords)
{
    takedown::LoadBuilding("door-wall-two-storeys", m_dir);
    double rec[4][5];
    for (auto& r : rec)
        for (double& v : r) v = -777.0;
    const struct {
        int storey, selector, member, part, loadCase;
    } bad[] = {
        {0, kTransLoadWalls, 0, kAlongBottom, kAlongDead}, {3, kTransLoadWalls, 0, kAlongBottom, kAlongDead},
        {1, kTransLoadWalls, 4, kAlongBottom, kAlongDead}, {1, kTransLoadWalls, -1, kAlongBottom, kAlongDead},
        {1, 7, 0, kAlongBottom, kAlongDead},               {1, kTransLoadWalls, 0, 9, kAlongDead},
        {1, kTransLoadWalls, 0, kAlongAbove, kAlongSill},  {1, kTransLoadBeams, 0, kAlongAbove, kAlongDead},
        {1, kTransLoadWalls, 0, kAlongBottom, 0},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(T::GetLoadAlong(c.storey, c.selector, c.member, c.part, c.loadCase, rec, 4), kTransLoadNoItem)
            << c.storey << " " << c.selector << " " << c.member << " " << c.part << " " << c.loadCase;
    }
    EXPECT_EQ(T::GetLoadAlong(1, kTransLoadWalls, 0, kAlongBottom, kAlongDead, nullptr, 4), kTransLoadNullArgument);
    EXPECT_EQ(T::GetLoadAlong(1, kTransLoadWalls, 0, kAlongBottom, kAlongDead, rec, -1), kTransLoadBadSize);
    for (auto& r : rec)
        for (double v : r) EXPECT_EQ(v, -777.0);
    // The front wall of storey 1 carries down four lines and two points; a
    // table of two gets the first two and the count.
    EXPECT_EQ(T::GetLoadAlong(1, kTransLoadWalls, 0, kAlongBottom, kAlongDead, rec, 2), 6);
    EXPECT_EQ(rec[0][0], 11.0);
    EXPECT_EQ(rec[2][0], -777.0);
    EXPECT_EQ(T::GetLoadAlong(1, kTransLoadWalls, 0, kAlongBottom, kAlongDead, nullptr, 0), 6);
}

}  // namespace
