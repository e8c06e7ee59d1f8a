// The balance of the load take-down on the example buildings: per storey,
// what leaves its bottom is what arrives from above plus its own floor and
// its own walls and columns; at the base, every room, member and joint load
// and every self weight, per load case. Then the member loads of every
// kind, walls above handing their loads along the walls they stand on,
// loads from above where the storey below has no joint, and the bounds of
// the caller's arrays.
#include "TakeDownProbe.h"

#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <utility>
#include <string>

namespace {

using T = StructModelTransLoad;
using takedown::Read;

constexpr double kBeamEnd = 0.25 * 0.5 * 25.0 * 6.0 / 2.0;  // half a 250 x 500 beam of 6 m, kN
using takedown::StoreyLoads;

void CloseAll()
{
    ruvcad::CloseProject();
    goxProjectInfo::ClearData();
    ruvspara::Close();
}

class Examples : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { CloseAll(); }
    testsupport::TempDir m_dir;
};

// The balance of the loaded project, storey by storey and at the base.
void CheckBalance(const std::string& name)
{
    const GoxData::ModelDocument& doc = *GoxData::CurrentModel();

    takedown::UnitWeights u;
    auto number = [&](int no, double fallback) {
        auto it = doc.parameters.find(no);
        return it == doc.parameters.end() || it->second.values.empty() ? fallback : it->second.values[0];
    };
    u.concrete = number(801, 25.0);
    u.steel = number(803, 78.5);
    u.masonry = number(804, 22.0);
    u.block = number(805, 14.0);
    const bool bottomFrame = number(101, 10111) == 10112;
    const int frameStoreys = static_cast<int>(number(1110, 0));

    const int nF = goxProjectInfo::NumFloor();
    ASSERT_EQ(static_cast<size_t>(nF), doc.storeys.size());
    double allDead = 0.0, allLive = 0.0, aboveDead = 0.0, aboveLive = 0.0, aboveJointDead = 0.0, aboveJointLive = 0.0;
    for (int i = nF - 1; i >= 0; --i) {
        const GoxData::StoreyData& st = doc.storeys[static_cast<size_t>(i)];
        const GoxData::StandardStoreyData& s = doc.standardStoreys[static_cast<size_t>(st.standard)];
        u.frameStorey = bottomFrame && i < frameStoreys;
        const takedown::Pair rooms = takedown::RoomLoads(s);
        const takedown::Pair loads = takedown::MemberAndJointLoads(s);
        const double beams = takedown::BeamWeight(s, u);
        const double weight = takedown::SelfWeight(doc, s, st.height, u);
        const double ownDead = rooms.dead + loads.dead + beams + weight, ownLive = rooms.live + loads.live;
        allDead += ownDead;
        allLive += ownLive;

        const StoreyLoads got = Read(i + 1, false);
        constexpr double tol = 0.01;  // kN
        SCOPED_TRACE(name + " storey " + std::to_string(i + 1));
        EXPECT_NEAR(got.SelfWeight(), weight, tol);
        // What arrives at the joints is what the joints of the storey above
        // put down and the ends of walls above that stand on no wall here;
        // the walls above hand the rest down along the walls they stand on.
        EXPECT_GE(got.TopDead(), aboveJointDead - tol);
        EXPECT_LE(got.TopDead(), aboveDead + tol);
        EXPECT_GE(got.TopLive(), aboveJointLive - tol);
        EXPECT_LE(got.TopLive(), aboveLive + tol);
        EXPECT_NEAR(got.BottomDead() - aboveDead, ownDead, tol);
        EXPECT_NEAR(got.BottomLive() - aboveLive, ownLive, tol);
        // The storey formula: D = TD - TD' - W is the storey's own floor,
        // its beams with it.
        EXPECT_NEAR(got.BottomDead() - aboveDead - weight, rooms.dead + loads.dead + beams, tol);
        EXPECT_NEAR(got.BottomDead(), allDead, tol);
        EXPECT_NEAR(got.BottomLive(), allLive, tol);
        aboveDead = got.BottomDead();
        aboveLive = got.BottomLive();
        aboveJointDead = takedown::Sum(got.jointDead);
        aboveJointLive = takedown::Sum(got.jointLive);
        // Every room's slab load is on the storey's members and joints.
        EXPECT_GT(rooms.dead, 0.0);
    }
    // The base (what leaves storey 1) took it all.
    EXPECT_NEAR(aboveDead, allDead, 0.01);
    EXPECT_NEAR(aboveLive, allLive, 0.01);
}

// No shape along a wall or beam of the loaded project holds a record of no
// load: a line load over no length (shorter than 1e-3 mm, a place's
// round-off) or of no intensity, or a point load of less than 1e-9 kN.
void CheckNoRecordsOfNoLoad(const std::string& name)
{
    for (int storey = 1; storey <= goxProjectInfo::NumFloor(); ++storey) {
        const takedown::Counts c = takedown::CountsOf(storey);
        for (const auto& [selector, count] : {std::pair{kTransLoadWalls, c.walls}, std::pair{kTransLoadBeams, c.beams}})
            for (int m = 0; m < count; ++m)
                for (int part : {kAlongBottom, kAlongAbove, kAlongOwn})
                    for (int loadCase : {kAlongDead, kAlongLive}) {
                        if (selector == kTransLoadBeams && part == kAlongBottom) continue;
                        for (const takedown::Record& r : takedown::Along(storey, selector, m, part, loadCase)) {
                            SCOPED_TRACE(name + " storey " + std::to_string(storey) + (selector == kTransLoadWalls ? " wall " : " beam ") +
                                         std::to_string(m) + " part " + std::to_string(part));
                            if (std::lround(r[0]) == 4)
                                EXPECT_GT(std::fabs(r[1]), 1e-9) << "a point load of no load at " << r[2];
                            else
                                EXPECT_TRUE(r[4] >= 1e-3 && (r[1] != 0.0 || r[2] != 0.0))
                                    << "a line load of no load: " << r[1] << ", " << r[2] << " over " << r[4] << " from " << r[3];
                        }
                    }
    }
}

// The model as loaded, turned counter-clockwise by `degrees` about the
// origin: joints, axes, arc centres, columns' sections and offsets, and
// the joint loads' moments (vectors) with it.
GoxData::ModelDocument Turned(GoxData::ModelDocument doc, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // Places as a model file holds them, to a millionth of a millimetre.
    auto round = [](double v) { return std::round(v * 1.0e6) / 1.0e6; };
    auto turn = [&](gePoint2d& p) { p = gePoint2d(round(p.x * c - p.y * s), round(p.x * s + p.y * c)); };
    for (GoxData::StandardStoreyData& st : doc.standardStoreys) {
        for (gePoint2d& p : st.joints) turn(p);
        for (GoxData::AxisData& ax : st.axes) {
            turn(ax.from);
            turn(ax.to);
            turn(ax.centre);
        }
        for (GoxData::GridData& g : st.grids) turn(g.centre);
        for (GoxData::ColumnData& col : st.columns) {
            col.rotation += degrees;
            gePoint2d o(col.offsetX, col.offsetY);
            turn(o);
            col.offsetX = o.x, col.offsetY = o.y;
        }
        for (GoxData::JointLoadData& l : st.jointLoads) {
            gePoint2d m(l.mx, l.my);
            turn(m);
            l.mx = m.x, l.my = m.y;
        }
    }
    return doc;
}

// Every storey balances, as drawn and with the plan turned by an angle that
// lines up with nothing (17.3 degrees), where arcs, rooms and walls meet at
// places that the round-off of the turn moves by a hair; and no shape holds
// a record of no load (turned so, the frame storey of the bottom-frame
// example once held lines of 1.07e-6 mm where the faces of two rooms met a
// hair apart, and point loads of 1.2e-13 kN where a wall above stopped
// 3.4e-7 mm short of a beam's end). (Turned so, the
// faces of the room beside the arc walls of arcs-corner-columns-doors lost
// 13535 mm2 of the room, 0.054 kN dead and 0.027 live on the top storey:
// the skeleton of the room stopped at a piece that round-off had turned
// back on itself by 1e-5 mm, an event at the same time over and over.)
TEST_P(Examples, EveryStoreyBalancesAndTheBaseTakesEverything)
{
    const std::string name = GetParam();
    if (name.starts_with("examples/")) {
        const char* env = std::getenv("MASONRY_SOURCE_DIR");
        const std::filesystem::path folder = std::filesystem::path(env ? env : ".") / name;
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
        takedown::OpenStore(m_dir);
    } else {
        ASSERT_NO_FATAL_FAILURE(takedown::LoadBuilding(name.c_str(), m_dir));
    }
    ASSERT_NO_FATAL_FAILURE(CheckBalance(name + " as drawn"));
    CheckNoRecordsOfNoLoad(name + " as drawn");
    const GoxData::ModelDocument turned = Turned(*GoxData::CurrentModel(), 17.3);
    CloseAll();
    std::string error;
    ASSERT_TRUE(GoxData::InstallModel(turned, m_dir.Path(), error)) << error;
    takedown::OpenStore(m_dir);
    ASSERT_NO_FATAL_FAILURE(CheckBalance(name + " turned 17.3 degrees"));
    CheckNoRecordsOfNoLoad(name + " turned 17.3 degrees");
}

// The examples, and the small buildings of tests/buildings (by name).
INSTANTIATE_TEST_SUITE_P(Buildings, Examples,
                         ::testing::Values("examples/brick-residence", "examples/bottom-frame", "examples/two-towers",
                                           "arcs-corner-columns-doors", "block-walls-in-brick-project", "column-in-a-room", "cross-wall-on-slab",
                                           "door-and-window-in-one-wall", "door-wall-six-storeys",
                                           "door-wall-two-storeys", "frame-beam-under-wall-end",
                                           "pier-beside-tall-door", "ring-beam-on-door-wall", "storey-drawn-off",
                                           "wall-flush-on-wider-wall", "wall-partly-on-beam", "wall-over-open-room",
                                           "walls-off-the-walls-below", "frame-wall-beam-moments"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string n = param.param;
                             if (n.starts_with("examples/")) n = n.substr(9);
                             for (char& c : n)
                                 if (c == '-' || c == '/') c = '_';
                             return n;
                         });

// ---------------------------------------------------------------- member loads of every kind

class MemberLoads : public ::testing::Test {
protected:
    void TearDown() override { CloseAll(); }

    // One 6 m beam P-Q between two columns and a 6 m wall R-S beside it,
    // one storey of 3000 mm, no rooms; the load on the beam or on the wall.
    // The beam weighs 0.25 x 0.5 x 25 = 3.125 kN/m, 9.375 kN at each end,
    // its last record.
    void Install(int target, int kind, double p1, double p2, double p3, double p4)
    {
        GoxData::ModelBuilder b(L"kinds");
        const int P = b.Joint(0, 0), Q = b.Joint(6000, 0), R = b.Joint(0, 3000), S = b.Joint(6000, 3000);
        b.Beam(P, Q, 250, 500);
        b.Column(P, 300, 300);
        b.Column(Q, 300, 300);
        b.Wall(R, S, 240);
        b.MemberLoad(target, 0, 1, kind, p1, p2, p3, p4);
        b.Param(101, 10112).Param(1110, 1);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);
    }

    testsupport::TempDir m_dir;
};

struct KindCase {
    int kind;
    double p1, p2, p3, p4;
    double atFirst, atSecond;       // kN at P and at Q
    std::array<float, 5> record;    // the beam's record; kind 0: none
};

TEST_F(MemberLoads, EndLoadsAndRecordsOfEveryKind)
{
    const KindCase cases[] = {
        {1, 10, 0, 0, 0, 30.0, 30.0, {1, 10, 0, 0, 0}},                  // uniform over 6 m
        {2, 10, 1.5, 0, 0, 13.125, 1.875, {2, 10, 1500, 0, 0}},          // 15 kN with its resultant 0.75 m from P
        {3, 10, 1.5, 0, 0, 1.875, 13.125, {3, 10, 1500, 0, 0}},          // the same from Q
        {4, 12, 2.0, 0, 0, 8.0, 4.0, {4, 12, 2000, 0, 0}},               // point load 2 m from P
        {6, 10, 4.5, 0, 0, 1.875, 13.125, {3, 10, 1500, 0, 0}},          // from 4.5 m to Q
        {10, 10, 1.0, 3.0, 0, 17.5, 12.5, {10, 10, 1000, 3000, 0}},      // 30 kN over 1 .. 4 m
        {11, 0, 12, 0, 6.0, 12.0, 24.0, {11, 0, 12, 0, 6000}},           // triangle rising to Q: 36 kN at 4 m
        {2, 10, 8.0, 0, 0, 30.0, 30.0, {1, 10, 0, 0, 0}},                // longer than the beam: up to Q
        {7, 10, 1.0, 0, 0, 0.0, 0.0, {0, 0, 0, 0, 0}},                   // a kind that carries no vertical load
    };
    // Each column 0.09 m2 x 3 m x 25 kN/m3 (a frame storey) at P and Q,
    // and half the beam's weight.
    const double column = 0.09 * 3.0 * 25.0 + kBeamEnd;
    for (const KindCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " p1 " + std::to_string(c.p1) + " p2 " + std::to_string(c.p2));
        Install(GoxData::MemberLoadData::kBeam, c.kind, c.p1, c.p2, c.p3, c.p4);
        const StoreyLoads s = Read(1, false);
        EXPECT_NEAR(s.jointDead[0], c.atFirst + column, 1e-4);
        EXPECT_NEAR(s.jointDead[1], c.atSecond + column, 1e-4);
        const auto top = takedown::ReadTop(1, kTransLoadBeams, true);
        if (c.record[0] == 0.0f) {
            EXPECT_EQ(top.deadCount[0], 1);  // its weight only
            EXPECT_EQ(top.deadFirst[0], 1);
            EXPECT_NEAR(takedown::RecordForce(top.dead[0], 6.0), 2.0 * kBeamEnd, 1e-4);
        } else {
            ASSERT_EQ(top.deadCount[0], 2);
            ASSERT_EQ(top.deadFirst[0], 1);
            EXPECT_NEAR(takedown::RecordForce(top.dead[1], 6.0), 2.0 * kBeamEnd, 1e-4);
            for (int v = 0; v < 5; ++v) EXPECT_NEAR(top.dead[0][static_cast<size_t>(v)], c.record[static_cast<size_t>(v)], 1e-3) << v;
            EXPECT_NEAR(takedown::RecordForce(top.dead[0], 6.0), c.atFirst + c.atSecond, 1e-4);
        }
        CloseAll();

        // The same load on the wall: at its ends, and not among its records.
        Install(GoxData::MemberLoadData::kWall, c.kind, c.p1, c.p2, c.p3, c.p4);
        const StoreyLoads w = Read(1, false);
        EXPECT_NEAR(w.dead1[0] - w.ww1[0], c.atFirst, 1e-4);
        EXPECT_NEAR(w.dead2[0] - w.ww3[0], c.atSecond, 1e-4);
        const auto wallTop = takedown::ReadTop(1, kTransLoadWalls, false);
        EXPECT_EQ(wallTop.deadCount[0], 0);
        CloseAll();
    }
}

// A column takes a point load along it; a line load on a column is lateral
// and does not enter the take-down.
TEST_F(MemberLoads, ColumnTakesOnlyPointLoads)
{
    Install(GoxData::MemberLoadData::kColumn, 4, 20.0, 0, 0, 0);
    const double column = 0.09 * 3.0 * 25.0 + kBeamEnd;
    StoreyLoads s = Read(1, false);
    EXPECT_NEAR(s.jointDead[0], 20.0 + column, 1e-4);
    CloseAll();
    Install(GoxData::MemberLoadData::kColumn, 1, 20.0, 0, 0, 0);
    s = Read(1, false);
    EXPECT_NEAR(s.jointDead[0], column, 1e-4);
}

// More records than the caller's table holds: a beam with twelve point
// loads and its weight (masonry storey's defaults: concrete 25 kN/m3,
// 9.375 kN at each end), and a table of 5 records for its one beam. The
// beam gets one record with the same sum and the same load at each end.
TEST_F(MemberLoads, RecordsThatDoNotFitAreMergedKeepingSumAndEndLoads)
{
    GoxData::ModelBuilder b(L"many");
    const int P = b.Joint(0, 0), Q = b.Joint(6000, 0);
    b.Beam(P, Q, 250, 500);
    double total = 0.0, atQ = 0.0;
    for (int k = 1; k <= 12; ++k) {
        const double x = 0.4 * k, f = 1.0 + k;
        b.MemberLoad(GoxData::MemberLoadData::kBeam, 0, 1, 4, f, x);
        total += f;
        atQ += f * x / 6.0;
    }
    total += 2.0 * kBeamEnd;
    atQ += kBeamEnd;
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    takedown::OpenStore(m_dir);

    const auto top = takedown::ReadTop(1, kTransLoadBeams, false);
    ASSERT_EQ(top.deadCount[0], 1);
    EXPECT_NEAR(takedown::RecordForce(top.dead[0], 6.0), total, 1e-3);
    // The record read as a load on a simply supported member: uniform q over
    // a from its heavier end.
    const auto& r = top.dead[0];
    ASSERT_TRUE(r[0] == 2.0f || r[0] == 3.0f);
    const double a = static_cast<double>(r[2]) / 1000.0, f = static_cast<double>(r[1]) * a;
    const double nearEnd = f * (6.0 - a / 2.0) / 6.0;  // at the heavier end
    EXPECT_NEAR(r[0] == 3.0f ? nearEnd : f - nearEnd, atQ, 1e-3);

    const StoreyLoads s = Read(1, false);
    // No wall: the wall arrays may be left out.
    EXPECT_EQ(T::GetLoadWall(1, nullptr, nullptr, nullptr, nullptr), kTransLoadOk);
    EXPECT_EQ(T::GetLoadWallTop(1, kTransLoadWalls, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), kTransLoadOk);
    EXPECT_NEAR(s.jointDead[1], atQ, 1e-4);
    EXPECT_NEAR(s.jointDead[0], total - atQ, 1e-4);
}

// ---------------------------------------------------------------- loads from above off the joints below

// Storey 1: a 3 m square of walls A B C D. Storey 2: a wall from A to G at
// (1500, 0), on storey 1's wall A-B but at no joint of it, with 8 kN dead at
// G; a column at H (5000, 5000), off every grid below, with 10 kN dead.
TEST(LoadsFromAbove, StayOnTheWallBelowWhereTheyArriveElseGoToTheNearestJoint)
{
    testsupport::TempDir dir;
    GoxData::ModelBuilder b(L"offset");
    const int A = b.Joint(0, 0), B = b.Joint(3000, 0), C = b.Joint(3000, 3000), D = b.Joint(0, 3000);
    b.Wall(A, B, 240);
    b.Wall(B, C, 240);
    b.Wall(C, D, 240);
    b.Wall(D, A, 240);
    b.StandardStorey(L"upper");
    const int A2 = b.Joint(0, 0), G = b.Joint(1500, 0), H = b.Joint(5000, 5000);
    b.Wall(A2, G, 240);
    b.Column(H, 240, 240);
    b.JointLoad(G, 1, 8.0).JointLoad(H, 1, 10.0);
    b.Storey(0, 3000).Storey(1, 3000);
    b.Param(804, 20.0).Param(801, 25.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    takedown::OpenStore(dir);

    // Storey 2's joints put down 8 at G and 14.32 at H (10 + the column,
    // which stands in no wall and weighs its whole section: 0.0576 x 3 x
    // 25). G lies half-way along A-B: the 8 kN stays there, on the wall,
    // and reaches A-B's ends as 4 and 4, not A's and B's joints; H stands
    // on nothing and goes to the nearest joint, C. The 1.5 m wall
    // A-G (21.6 kN) stands on wall A-B: its weight, centred 750 mm from A,
    // goes along A-B, 16.2 at A's end and 5.4 at B's.
    const StoreyLoads s1 = Read(1, false), s2 = Read(2, false);
    ASSERT_EQ(s1.topDead.size(), 4u);
    EXPECT_NEAR(s1.topDead[static_cast<size_t>(A)], 0.0, 1e-6);
    EXPECT_NEAR(s1.topDead[static_cast<size_t>(B)], 0.0, 1e-6);
    EXPECT_NEAR(s1.topDead[static_cast<size_t>(C)], 14.32, 1e-4);
    EXPECT_NEAR(s1.topDead[static_cast<size_t>(D)], 0.0, 1e-6);
    const double ab = 0.24 * 3.0 * 3.0 * 20.0 / 2.0;  // wall A-B's own half weight
    EXPECT_NEAR(s1.dead1[0], ab + 16.2 + 4.0, 1e-4);
    EXPECT_NEAR(s1.dead2[0], ab + 5.4 + 4.0, 1e-4);
    EXPECT_NEAR(s1.TopDead() + 21.6 + 8.0, s2.BottomDead(), 1e-4);
    CloseAll();
}

// A wall above that stands on two walls below, and a wall on a beam: each
// wall below takes the load over its overlap, where it lies; the wall on
// the beam bears on the beam, which hands it to its joints.
class WallOnWalls : public ::testing::Test {
protected:
    void TearDown() override { CloseAll(); }

    // Storey 1: walls A-B (0 to 3000) and B-C (3000 to 6000) on one line,
    // a virtual beam D-E (weightless). Storey 2: a 4 m wall P-Q from 1000
    // to 5000 over A-B and B-C, a 3 m wall D2-E2 on the beam, and a point
    // load on P-Q; `masonry` the unit weight of the walls.
    void Install(double masonry, double point, double at)
    {
        GoxData::ModelBuilder b(L"walls on walls");
        const int A = b.Joint(0, 0), B = b.Joint(3000, 0), C = b.Joint(6000, 0);
        const int D = b.Joint(0, 4000), E = b.Joint(3000, 4000);
        b.Wall(A, B, 240);
        b.Wall(B, C, 240);
        b.Beam(D, E, 250, 500).Virtual();
        b.StandardStorey(L"upper");
        const int P = b.Joint(1000, 0), Q = b.Joint(5000, 0), D2 = b.Joint(0, 4000), E2 = b.Joint(3000, 4000);
        b.Wall(P, Q, 240);
        b.Wall(D2, E2, 240);
        b.MemberLoad(GoxData::MemberLoadData::kWall, 0, 1, 4, point, at);
        b.Storey(0, 3000).Storey(1, 3000);
        b.Param(804, masonry > 0.0 ? masonry : 20.0).Param(801, 25.0);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);
        // Weightless walls are no material a model file may give (the store
        // refuses a unit weight below 5 kN/m3): set in the open store.
        if (masonry <= 0.0)
            ruvspara::Set(804, static_cast<float>(masonry));
    }

    testsupport::TempDir m_dir;
};

// P-Q weighs 0.24 x 4 x 3 x 20 = 57.6 kN, 14.4 kN/m, and carries 12 kN at
// 1 m from P (x = 2000). On A-B (1000 to 3000) stand 28.8 kN of wall
// centred at 2000 and the 12 kN: 9.6 + 4 = 13.6 at A's end of A-B, 19.2 +
// 8 = 27.2 at B's. On B-C (3000 to 5000) 28.8 kN centred at 4000: 19.2 at
// B's end, 9.6 at C's. The 3 m wall on the beam (43.2 kN) goes half to D
// and half to E.
TEST_F(WallOnWalls, EachWallBelowTakesItsOverlap)
{
    Install(20.0, 12.0, 1.0);
    const StoreyLoads s1 = Read(1, false), s2 = Read(2, false);
    const double own = 0.24 * 3.0 * 3.0 * 20.0 / 2.0;  // 21.6, half of each wall below
    ASSERT_EQ(s1.dead1.size(), 2u);
    EXPECT_NEAR(s1.dead1[0], own + 13.60, 1e-3);
    EXPECT_NEAR(s1.dead2[0], own + 27.20, 1e-3);
    EXPECT_NEAR(s1.dead1[1], own + 19.20, 1e-3);
    EXPECT_NEAR(s1.dead2[1], own + 9.60, 1e-3);
    // Joints A, B, C, D, E: only the wall on the beam reaches them.
    EXPECT_NEAR(s1.topDead[0], 0.0, 1e-4);
    EXPECT_NEAR(s1.topDead[1], 0.0, 1e-4);
    EXPECT_NEAR(s1.topDead[2], 0.0, 1e-4);
    EXPECT_NEAR(s1.topDead[3], 21.6, 1e-4);
    EXPECT_NEAR(s1.topDead[4], 21.6, 1e-4);
    // What leaves storey 2 arrives at storey 1, along its walls or at its
    // joints: 57.6 + 12 + 43.2.
    EXPECT_NEAR(s2.BottomDead(), 112.8, 1e-3);
    EXPECT_NEAR(s1.BottomDead() - s1.SelfWeight(), 112.8, 1e-3);
}

// A weightless wall with 40 kN at 200 mm from P (at 1200): the point load
// stays where it is, on wall A-B, 24 at A and 16 at B; B-C takes nothing,
// neither up nor down.
TEST_F(WallOnWalls, ALoadNearOneEndIsNotTurnedUpwardAtTheOther)
{
    Install(0.0, 40.0, 0.2);
    const StoreyLoads s1 = Read(1, false);
    EXPECT_NEAR(s1.dead1[0], 24.0, 1e-3);
    EXPECT_NEAR(s1.dead2[0], 16.0, 1e-3);
    EXPECT_NEAR(s1.dead1[1], 0.0, 1e-4);
    EXPECT_NEAR(s1.dead2[1], 0.0, 1e-4);
}

// ---------------------------------------------------------------- bounds, bad calls, the host's storey

class Bounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoxData::ModelBuilder b(L"bounds");
        const int A = b.Joint(0, 0), B = b.Joint(4000, 0), C = b.Joint(4000, 4000), D = b.Joint(0, 4000);
        b.Wall(A, B, 240);
        b.Wall(B, C, 240);
        b.Wall(C, D, 240);
        b.Wall(D, A, 240);
        b.Beam(A, C, 250, 500);
        b.Room({A, B, C}, 4.0, 2.0);
        b.Room({A, C, D}, 4.0, 2.0);
        b.StandardStorey(L"roof");
        const int A2 = b.Joint(0, 0), B2 = b.Joint(4000, 0), C2 = b.Joint(4000, 4000), D2 = b.Joint(0, 4000);
        b.Wall(A2, B2, 240);
        b.Wall(B2, C2, 240);
        b.Wall(C2, D2, 240);
        b.Wall(D2, A2, 240);
        b.Room({A2, B2, C2, D2}, 6.5, 0.5);
        b.Storey(0, 3000).Storey(1, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        takedown::OpenStore(m_dir);
    }
    void TearDown() override { CloseAll(); }
    testsupport::TempDir m_dir;
};

constexpr float kSentinel = -777.0f;

// With a size below the storey's count only that many entries are written
// and the result says the rest was cut; with the storey's count all are.
TEST_F(Bounds, NoQueryWritesPastTheCallersSize)
{
    const std::vector<float> full = Read(1, false).jointDead;
    ASSERT_EQ(full.size(), 4u);
    std::vector<float> d(3, kSentinel), l(3, kSentinel);
    EXPECT_EQ(T::GetLoadPoint(1, d.data(), l.data(), 2), kTransLoadCut);
    EXPECT_EQ(d[0], full[0]);
    EXPECT_EQ(d[1], full[1]);
    EXPECT_EQ(d[2], kSentinel);
    EXPECT_EQ(l[2], kSentinel);

    std::vector<float> w(5, kSentinel), x(5, kSentinel), y(5, kSentinel), z(5, kSentinel);
    EXPECT_EQ(T::ruvGetLoadWall(1, w.data(), x.data(), y.data(), z.data(), 4), kTransLoadOk);
    EXPECT_EQ(w[4], kSentinel);
    EXPECT_EQ(T::GetLoadWallWa(2, w.data(), x.data(), y.data(), z.data(), 1), kTransLoadCut);
    std::vector<float> jd(2, kSentinel), jl(2, kSentinel), p(2, kSentinel), q(2, kSentinel), r(2, kSentinel),
        t(2, kSentinel);
    EXPECT_EQ(T::GetLoadToBase(1, jd.data(), jl.data(), p.data(), r.data(), q.data(), t.data(), 1, 2), kTransLoadCut);
    EXPECT_EQ(jd[1], kSentinel);
    EXPECT_NE(t[1], kSentinel);
    std::vector<float> top(4, kSentinel), topL(4, kSentinel);
    EXPECT_EQ(T::GetLoadPointTop(1, top.data(), topL.data(), 0), kTransLoadCut);
    EXPECT_EQ(top[0], kSentinel);
    std::vector<float> pw(4, kSentinel);
    EXPECT_EQ(T::ruvGetLoadPointWa(1, pw.data(), nullptr), kTransLoadOk);  // pw2 may be null
}

// The record tables: count and first arrays of `members` entries, record
// tables of 5 x members records, nothing beyond; a smaller `members` keeps
// to it.
TEST_F(Bounds, RecordTablesStayWithinTheirSize)
{
    for (int members : {kTransLoadAll, 2}) {
        const size_t n = members == kTransLoadAll ? 4u : 2u;
        std::vector<int> dc(n + 1, -7), df(n + 1, -7), lc(n + 1, -7), lf(n + 1, -7);
        std::vector<std::array<float, 5>> dr(5 * n + 1), lr(5 * n + 1);
        dr.back().fill(kSentinel);
        lr.back().fill(kSentinel);
        const int r = T::GetLoadWallTop(1, kTransLoadWalls, dc.data(), df.data(), reinterpret_cast<float(*)[5]>(dr.data()),
                                        lc.data(), lf.data(), reinterpret_cast<float(*)[5]>(lr.data()), members);
        EXPECT_EQ(r, members == kTransLoadAll ? kTransLoadOk : kTransLoadCut);
        EXPECT_EQ(dc[n], -7);
        EXPECT_EQ(df[n], -7);
        EXPECT_EQ(lc[n], -7);
        EXPECT_EQ(lf[n], -7);
        EXPECT_EQ(dr.back()[0], kSentinel);
        EXPECT_EQ(lr.back()[0], kSentinel);
        for (size_t m = 0; m < n; ++m) {
            EXPECT_GE(dc[m], 1);
            EXPECT_LE(static_cast<size_t>(df[m] - 1 + dc[m]), 5 * n);
        }
    }
}

// Calls that cannot be answered write nothing and say why.
TEST_F(Bounds, BadCallsWriteNothing)
{
    std::vector<float> a(8, kSentinel), b(8, kSentinel), c(8, kSentinel), d(8, kSentinel), e(8, kSentinel), f(8, kSentinel);
    std::vector<int> i1(8, -7), i2(8, -7), i3(8, -7), i4(8, -7);
    std::vector<std::array<float, 5>> r1(40), r2(40);
    auto* rec1 = reinterpret_cast<float(*)[5]>(r1.data());
    auto* rec2 = reinterpret_cast<float(*)[5]>(r2.data());
    struct Call {
        const char* what;
        int result;
        int expected;
    };
    const Call calls[] = {
        {"storey 0", T::GetLoadPoint(0, a.data(), b.data()), kTransLoadNoItem},
        {"storey 3 of 2", T::ruvGetLoadWall(3, a.data(), b.data(), c.data(), d.data()), kTransLoadNoItem},
        {"negative storey", T::GetLoadPointTop(-1, a.data(), b.data()), kTransLoadNoItem},
        {"null live", T::GetLoadPoint(1, a.data(), nullptr), kTransLoadNullArgument},
        {"null wall array", T::GetLoadToBase(1, a.data(), b.data(), c.data(), nullptr, e.data(), f.data()),
         kTransLoadNullArgument},
        {"null pw1", T::GetLoadPointWa(1, nullptr, a.data()), kTransLoadNullArgument},
        {"null ww3", T::ruvGetLoadWallWa(1, a.data(), b.data(), nullptr, d.data()), kTransLoadNullArgument},
        {"negative size", T::GetLoadPoint(1, a.data(), b.data(), -5), kTransLoadBadSize},
        {"unknown selector", T::GetLoadWallTop(1, 7, i1.data(), i2.data(), rec1, i3.data(), i4.data(), rec2), kTransLoadNoItem},
        {"null record table", T::ruvGetLoadWallTop(1, 1, i1.data(), i2.data(), nullptr, i3.data(), i4.data(), rec2),
         kTransLoadNullArgument},
    };
    for (const Call& call : calls) EXPECT_EQ(call.result, call.expected) << call.what;
    for (const auto* v : {&a, &b, &c, &d, &e, &f}) {
        for (float x : *v) EXPECT_EQ(x, kSentinel);
    }
    for (const auto* v : {&i1, &i2, &i3, &i4}) {
        for (int x : *v) EXPECT_EQ(x, -7);
    }
    goxProjectInfo::ClearData();
    EXPECT_EQ(T::GetLoadPoint(1, a.data(), b.data()), kTransLoadNoProject);
    EXPECT_EQ(a[0], kSentinel);
}

// Deriving the take-down reads every standard storey through the host's
// model access and leaves the host's current standard storey as it was.
TEST_F(Bounds, TheHostsCurrentStoreyStays)
{
    ASSERT_EQ(ruvRedlyr(2), kRuvOk);
    Read(1, false);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 1);
    ruvspara::Set(804, 18.0f);  // derived again at the next query
    ASSERT_EQ(ruvRedlyr(1), kRuvOk);
    Read(2, true);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
}

// A model installed in place of another is taken down anew.
TEST_F(Bounds, ANewModelIsTakenDownAnew)
{
    const double before = Read(1, false).BottomLive();
    GoxData::ModelBuilder b(L"other");
    const int A = b.Joint(0, 0), B = b.Joint(3000, 0), C = b.Joint(3000, 3000), D = b.Joint(0, 3000);
    b.Wall(A, B, 240);
    b.Wall(B, C, 240);
    b.Wall(C, D, 240);
    b.Wall(D, A, 240);
    b.Room({A, B, C, D}, 5.0, 3.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    EXPECT_NEAR(before, 16.0 * 2.0 + 16.0 * 0.5, 1e-4);
    EXPECT_NEAR(Read(1, false).BottomLive(), 9.0 * 3.0, 1e-4);
}

}  // namespace
