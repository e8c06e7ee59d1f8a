// The model-access queries of the current standard storey: the cursor shared
// with goxProjectInfo::ReadStdFlr, storey parameters and grades, member
// properties and slab loads, the member-load table, rooms, member lookups,
// and the project queries.
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <ruvSPara/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSentinel = -777;

// Two standard storeys. "typical": two 6 m x 4 m rooms side by side,
//
//   d(0,4000) ---w2--- c(6000,4000) - - - - f(12000,4000)     f-c: a grid only
//      |                  |                    |
//     w3 (new)   A       w1        B        beam
//      |                  |                    |
//   a(0,0) ----w0---- b(6000,0) ----w4---- e(12000,0)
//
// room A 5.0 / 2.0 kN/m2, room B 4.0 / 3.0; columns at a and c (new);
// member loads on w0, the beam and w1. "roof": one 3 m x 3 m room.
class RuvStorey : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoxData::ModelBuilder b(L"two rooms");
        const int a = b.Joint(0, 0), bb = b.Joint(6000, 0), c = b.Joint(6000, 4000), d = b.Joint(0, 4000);
        const int e = b.Joint(12000, 0), f = b.Joint(12000, 4000);
        b.Wall(a, bb, 240).Masonry(7.5, 10).ShearReduction(0.9);
        b.Wall(bb, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, a, 240).New();
        b.Wall(bb, e, 240);
        b.Beam(e, f, 250, 500);
        b.Grid(f, c);
        b.Column(a, 240, 240).Constructional();
        b.Column(c, 240, 240).Constructional().New();
        b.Room({a, bb, c, d}, 5.0, 2.0, L"A");
        b.Room({bb, e, f, c}, 4.0, 3.0, L"B");
        b.MemberLoad(GoxData::MemberLoadData::kWall, 0, 1, 1, 3.5);
        b.MemberLoad(GoxData::MemberLoadData::kWall, 0, 2, 4, 10.0, 1.5);
        b.MemberLoad(GoxData::MemberLoadData::kBeam, 0, 1, 1, 2.0);
        b.MemberLoad(GoxData::MemberLoadData::kWall, 1, 1, 2, 6.0, 1.2);
        b.StoreyConcreteGrades(25, 35, 40).StoreyMasonryGrades(7.5, 15, 25, 1);
        b.Grades(GoxData::StoreyGrades{3, 6, 1, 1, 1});

        b.StandardStorey(L"roof");
        const int g = b.Joint(0, 0), h = b.Joint(3000, 0), i = b.Joint(3000, 3000), j = b.Joint(0, 3000);
        b.Wall(g, h, 240);
        b.Wall(h, i, 240);
        b.Wall(i, j, 240);
        b.Wall(j, g, 240);
        b.Room({g, h, i, j}, 6.5, 0.5, L"roof");

        b.Storey(0, 3300, -500).Storey(0, 2900).Storey(1, 3000);
        b.MasonryFlag();
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        ASSERT_EQ(ruvRedlyr(1), kRuvOk);
    }
    void TearDown() override
    {
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
    }

    static const GoxData::StandardStoreyData& Typical() { return GoxData::CurrentModel()->standardStoreys[0]; }
    static int WallId(int i) { return Typical().walls[static_cast<size_t>(i)].id; }
    static int ColumnId(int i) { return Typical().columns[static_cast<size_t>(i)].id; }
    static int BeamId() { return Typical().beams[0].id; }

    // The slab-load records of a member: q in kN/m per record.
    static std::vector<double> Slab(int id, bool dead)
    {
        int type = 1, n = -1;
        std::vector<double> buf(kRuvPropertyCapacity + 1, kSentinel);
        EXPECT_EQ(ruvGetLayerPropertyEx(id, dead ? L"面倒恒载" : L"面倒活载", &type, buf.data(), &n), kRuvOk);
        EXPECT_EQ(type, kRuvPropDoubleArray);
        EXPECT_EQ(buf[kRuvPropertyCapacity], kSentinel);
        const int stride = dead ? 3 : 4;
        EXPECT_EQ(n % stride, 0);
        std::vector<double> q;
        for (int k = 0; k + stride <= n; k += stride) {
            EXPECT_EQ(buf[static_cast<size_t>(k)], 1.0);  // uniform over the member
            q.push_back(buf[static_cast<size_t>(k + 1)] / 1000.0);
        }
        return q;
    }

    // A member's slab loads as the system reads them: the total and the
    // loads at its first and second end (kN), from its records and its
    // length L (m).
    struct EndLoads {
        double total = 0.0, start = 0.0, end = 0.0;
        std::vector<int> codes;
    };
    static EndLoads Read(int id, bool dead, double L)
    {
        EndLoads r;
        int count = 0, other = 0, kind = 1;
        double value = 0.0;
        ruvGetLayerProperty(id, dead ? L"倒恒个数" : L"倒活个数", &count, &other, &value, &kind);
        if (kind != kRuvPropInt || count <= 0) return r;
        int type = 1, n = 0;
        double buf[kRuvPropertyCapacity];
        ruvGetLayerPropertyEx(id, dead ? L"面倒恒载" : L"面倒活载", &type, buf, &n);
        if (type != kRuvPropDoubleArray) return r;
        const int stride = dead ? 3 : 4;
        for (int k = 0; k < count && (k + 1) * stride <= n; ++k) {
            const int code = static_cast<int>(buf[k * stride]);
            const double q = buf[k * stride + 1] / 1000.0, a = buf[k * stride + 2] / 1000.0;
            r.codes.push_back(code);
            switch (code) {
            case 1: r.start += q * L * 0.5, r.end += q * L * 0.5, r.total += q * L; break;
            case 2: r.start += (1.0 - a / L * 0.5) * a * q, r.end += a * q * a / L * 0.5, r.total += a * q; break;
            case 3: r.start += a * q * a / L * 0.5, r.end += (1.0 - a / L * 0.5) * a * q, r.total += a * q; break;
            case 4: r.start += (1.0 - a / L) * q, r.end += a * q / L, r.total += q; break;
            case 6: r.start += (L - a) * q * 0.5, r.end += (L - a) * q * 0.5, r.total += (L - a) * q; break;
            default: break;
            }
        }
        return r;
    }

    // The downward force at joint j (from 0) of the current standard storey
    // in the member-load table, kN, for the dead or the live case.
    static double JointForce(int j, bool dead)
    {
        ruvLoadRecord* table = nullptr;
        if (ruvGetLod(&table) <= 0) return 0.0;
        int m = 0, types[kRuvMaxMemberLoads], refs[kRuvMaxMemberLoads];
        EXPECT_EQ(ruvGetLoad(kRuvJoint, j + 1, &m, types, refs), kRuvOk);
        double f = 0.0;
        for (int i = 0; i < m; ++i) {
            const ruvLoadRecord& rec = table[refs[i] - 1];
            EXPECT_EQ(rec.memberKind, kRuvJoint);
            EXPECT_EQ(rec.memberNo, j + 1);
            EXPECT_EQ(rec.kind, 4.0);
            if (types[i] == (dead ? 1 : 2)) f += rec.p[0];
        }
        return f;
    }

    // The slab balance of the current standard storey s for one case: the
    // rooms' loads (area of the outline x area load), and what the members
    // and the joints receive (the model's own joint loads left out).
    static void Balance(const GoxData::StandardStoreyData& s, bool dead, double& rooms, double& members, double& joints)
    {
        rooms = members = joints = 0.0;
        for (const auto& r : s.rooms) {
            const GoxData::RoomOutlinePoints o = GoxData::RoomOutline(s, r);
            double area = 0.0;
            for (size_t k = 0; k < o.points.size(); ++k) {
                const gePoint2d p = o.points[k], q = o.points[(k + 1) % o.points.size()];
                area += 0.5 * ((p.x - o.points[0].x) * (q.y - o.points[0].y) - (q.x - o.points[0].x) * (p.y - o.points[0].y));
            }
            rooms += std::fabs(area) / 1.0e6 * (dead ? r.dead : r.live);
        }
        auto length = [&](int grid) {
            const auto& g = s.grids[static_cast<size_t>(grid)];
            const gePoint2d a = s.joints[static_cast<size_t>(g.joint1)], b = s.joints[static_cast<size_t>(g.joint2)];
            if (!g.arc) return std::hypot(b.x - a.x, b.y - a.y) / 1000.0;
            const double r = std::hypot(a.x - g.centre.x, a.y - g.centre.y);
            double sweep = std::atan2(b.y - g.centre.y, b.x - g.centre.x) - std::atan2(a.y - g.centre.y, a.x - g.centre.x);
            if (g.clockwise) sweep = -sweep;
            while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
            return r * sweep / 1000.0;
        };
        for (const auto& w : s.walls) {
            const EndLoads e = Read(w.id, dead, length(w.grid));
            EXPECT_NEAR(e.start + e.end, e.total, 1e-9 * std::max(1.0, e.total));
            members += e.total;
        }
        for (const auto& bm : s.beams) members += Read(bm.id, dead, length(bm.grid)).total;
        for (size_t j = 0; j < s.joints.size(); ++j) joints += JointForce(static_cast<int>(j), dead);
        for (const auto& l : s.jointLoads) {
            if (l.loadCase == (dead ? 1 : 2)) joints -= l.fz;
        }
    }

    static int Count(int id, bool dead)
    {
        int count = 0, other = kSentinel, kind = 1;
        double value = kSentinel;
        EXPECT_EQ(ruvGetLayerProperty(id, dead ? L"倒恒个数" : L"倒活个数", &count, &other, &value, &kind), kRuvOk);
        EXPECT_EQ(kind, kRuvPropInt);
        EXPECT_EQ(other, kSentinel);
        EXPECT_EQ(value, kSentinel);
        return count;
    }
};

TEST_F(RuvStorey, CursorIsSharedWithTheProjectsStandardStoreyRead)
{
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
    ASSERT_EQ(goxProjectInfo::ReadStdFlr(2), 0);
    double grades[4] = {};
    ASSERT_EQ(ruvGetQtclqd(grades), kRuvOk);
    EXPECT_EQ(grades[0], 5.0);  // the roof's default grades
    ASSERT_EQ(ruvRedlyr(1), kRuvOk);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
    ASSERT_EQ(ruvGetQtclqd(grades), kRuvOk);
    EXPECT_EQ(grades[0], 7.5);
    // No such standard storey: the current one stays.
    EXPECT_EQ(ruvRedlyr(3), kRuvNoItem);
    EXPECT_EQ(ruvRedlyr(0), kRuvNoItem);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);
}

TEST_F(RuvStorey, StoreyParametersAndGrades)
{
    struct Case {
        int n;
        double height, bottom;
        std::vector<int> block;
        std::vector<double> masonry;
    };
    const Case cases[] = {
        {1, 3300, -500, {1, 3300, 3, 6, 250, 350, 400, 1}, {7.5, 15, 25, 1}},
        {2, 3000, 5700, {2, 3000, 3, 1, 300, 300, 300, 0}, {5, 10, 20, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ruvRedlyr(c.n), kRuvOk);
        double height = 0, bottom = 0;
        EXPECT_EQ(ruvGetLayerBT(&height, &bottom), kRuvOk);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(bottom, c.bottom);
        int* block = nullptr;
        ASSERT_EQ(ruvGetLayerPara(&block), kRuvOk);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::vector<int>(block, block + 8), c.block) << "standard storey " << c.n;
        for (int k = 8; k < kRuvLayerParaSize; ++k) EXPECT_EQ(block[k], 0);
        double grades[4] = {};
        ASSERT_EQ(ruvGetQtclqd(grades), kRuvOk);
        EXPECT_EQ(std::vector<double>(grades, grades + 4), c.masonry) << "standard storey " << c.n;
    }
}

TEST_F(RuvStorey, LayerPropertiesOfMembers)
{
    struct Case {
        int id;
        const wchar_t* key;
        int kind;
        double value;
    };
    const Case cases[] = {
        {WallId(0), L"qtsjqd", kRuvPropDouble, 7.5},     // its own mortar
        {WallId(0), L"qtsjktqd", kRuvPropDouble, 10.0},  // its own blocks
        {WallId(1), L"qtsjqd", kRuvPropNone, 0.0},       // none of its own (no value): the caller takes the storey's
        {WallId(0), L"qtkjzjxs", kRuvPropDouble, 0.9},   // its shear-strength reduction
        {WallId(1), L"qtkjzjxs", kRuvPropDouble, 0.0},   // none given: the caller takes 1.0
        {ColumnId(0), L"qtsjqd", kRuvPropNone, 0.0},     // not a wall
        {999, L"qtsjqd", kRuvPropNone, 0.0},             // no such member
        {WallId(0), L"qtsjqd2", kRuvPropNone, -1.0},     // unknown key: only the kind is written
    };
    for (const Case& c : cases) {
        int count = kSentinel, other = kSentinel, kind = 1;
        double value = -1.0;
        ruvGetLayerProperty(c.id, c.key, &count, &other, &value, &kind);
        EXPECT_EQ(kind, c.kind) << c.id;
        EXPECT_EQ(value, c.value) << c.id;
        EXPECT_EQ(count, kSentinel);
        EXPECT_EQ(other, kSentinel);
    }
    // The record counts come in the first int output.
    EXPECT_EQ(Count(WallId(0), true), 1);
    EXPECT_EQ(Count(WallId(1), true), 2);  // from both rooms
    EXPECT_EQ(Count(WallId(1), false), 2);
    EXPECT_EQ(Count(BeamId(), true), 1);
    EXPECT_EQ(Count(ColumnId(0), true), 0);
    int count = kSentinel, kind = 1;
    EXPECT_EQ(ruvGetLayerProperty(999, L"倒恒个数", &count, nullptr, nullptr, &kind), kRuvNoItem);
    EXPECT_EQ(kind, kRuvPropNone);
    EXPECT_EQ(count, 0);
}

TEST_F(RuvStorey, SlabLoadsFollowTheFortyFiveDegreeRule)
{
    // Room A, 6 m x 4 m: the long walls take trapezoids of 8 m2, the short
    // ones triangles of 4 m2, as uniform loads over their lengths.
    EXPECT_NEAR(Slab(WallId(0), true).at(0), 5.0 * 8.0 / 6.0, 1e-9);
    EXPECT_NEAR(Slab(WallId(0), false).at(0), 2.0 * 8.0 / 6.0, 1e-9);
    EXPECT_NEAR(Slab(WallId(2), true).at(0), 5.0 * 8.0 / 6.0, 1e-9);
    EXPECT_NEAR(Slab(WallId(3), true).at(0), 5.0 * 4.0 / 4.0, 1e-9);
    double total = 0.0;
    for (int w = 0; w < 4; ++w) {
        const double length = w % 2 == 0 ? 6.0 : 4.0;
        total += Slab(WallId(w), true).at(0) * length;
    }
    EXPECT_NEAR(total, 24.0 * 5.0, 1e-9);

    // The wall between the rooms carries a triangle of each.
    const std::vector<double> shared = Slab(WallId(1), true);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_NEAR(shared[0], 5.0, 1e-9);
    EXPECT_NEAR(shared[1], 4.0, 1e-9);
    const std::vector<double> sharedLive = Slab(WallId(1), false);
    ASSERT_EQ(sharedLive.size(), 2u);
    EXPECT_NEAR(sharedLive[0], 2.0, 1e-9);
    EXPECT_NEAR(sharedLive[1], 3.0, 1e-9);

    // Room B: the beam carries its edge without a wall; the edge with
    // neither (f-c) hands its trapezoid of 8 m2 to its joints, half to each.
    EXPECT_NEAR(Slab(WallId(4), true).at(0), 4.0 * 8.0 / 6.0, 1e-9);
    EXPECT_NEAR(Slab(BeamId(), false).at(0), 3.0 * 4.0 / 4.0, 1e-9);
    EXPECT_NEAR(JointForce(2, true), 4.0 * 4.0, 1e-9);  // c
    EXPECT_NEAR(JointForce(5, true), 4.0 * 4.0, 1e-9);  // f
    EXPECT_NEAR(JointForce(5, false), 3.0 * 4.0, 1e-9);
    EXPECT_EQ(JointForce(4, true), 0.0);                // e: its edges have members

    // A column carries none; an unknown member or key gives nothing.
    EXPECT_TRUE(Slab(ColumnId(0), true).empty());
    int type = 1, n = 5;
    double buf[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    EXPECT_EQ(ruvGetLayerPropertyEx(999, L"面倒恒载", &type, buf, &n), kRuvNoItem);
    EXPECT_EQ(type, kRuvPropNone);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ruvGetLayerPropertyEx(WallId(0), L"面倒", &type, buf, &n), kRuvNoItem);
    EXPECT_EQ(buf[0], kSentinel);
}

TEST_F(RuvStorey, EndLoadsOfAnLRoomAreTheReactionsOfItsFaces)
{
    // The L (0,0) (8,0) (8,2) (4,2) (4,8) (0,8) m at 5 / 2 kN/m2, a wall on
    // every edge but N1 (8,2)-(4,2). Faces and their end shares (m2, by hand
    // in the GoxData room tests): S 8 (4.25 at (0,0), 3.75 at (8,0)), E1 1
    // (0.5, 0.5), N1 4 (37/24 at (8,2), 59/24 at (4,2)), E2 11 (61/9 at
    // (4,2), 38/9 at (4,8)), N2 4 (2, 2), W 12 (6, 6). Each member's records
    // read back as its face's total and reactions, each record no more than
    // needed; N1's share reaches its two joints.
    GoxData::ModelBuilder b;
    const std::vector<std::pair<double, double>> pts{{0, 0}, {8000, 0}, {8000, 2000}, {4000, 2000}, {4000, 8000}, {0, 8000}};
    std::vector<int> ring;
    for (const auto& [x, y] : pts) ring.push_back(b.Joint(x, y));
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i == 2) {
            b.Grid(ring[i], ring[i + 1]);
        } else {
            b.Wall(ring[i], ring[(i + 1) % ring.size()], 240);
        }
    }
    b.Room(ring, 5.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    ASSERT_EQ(ruvRedlyr(1), kRuvOk);
    const auto& s = Typical();
    struct Expect {
        const char* edge;
        double length, area, start, end;
        int code;  // 1 uniform; 2, 3 uniform from the heavier end
    };
    const Expect want[] = {
        {"S", 8.0, 8.0, 4.25, 3.75, 2},
        {"E1", 2.0, 1.0, 0.5, 0.5, 1},
        {"E2", 6.0, 11.0, 61.0 / 9.0, 38.0 / 9.0, 2},
        {"N2", 4.0, 4.0, 2.0, 2.0, 1},
        {"W", 8.0, 12.0, 6.0, 6.0, 1},
    };
    ASSERT_EQ(s.walls.size(), 5u);
    for (size_t w = 0; w < 5; ++w) {
        for (bool dead : {true, false}) {
            const double q = dead ? 5.0 : 2.0;
            const EndLoads e = Read(s.walls[w].id, dead, want[w].length);
            EXPECT_NEAR(e.total, q * want[w].area, 1e-9) << want[w].edge;
            EXPECT_NEAR(e.start, q * want[w].start, 1e-9) << want[w].edge;
            EXPECT_NEAR(e.end, q * want[w].end, 1e-9) << want[w].edge;
            EXPECT_EQ(e.codes, std::vector<int>{want[w].code}) << want[w].edge;
        }
    }
    EXPECT_NEAR(JointForce(ring[2], true), 5.0 * 37.0 / 24.0, 1e-9);
    EXPECT_NEAR(JointForce(ring[3], true), 5.0 * 59.0 / 24.0, 1e-9);
    EXPECT_NEAR(JointForce(ring[3], false), 2.0 * 59.0 / 24.0, 1e-9);
    EXPECT_EQ(JointForce(ring[0], true), 0.0);
}

TEST_F(RuvStorey, SlabLoadIsConservedInEveryExampleAndInRandomRooms)
{
    // Whatever the rooms put down reaches a wall, a beam or a joint:
    // rooms = members + joints, per standard storey and case.
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    const std::filesystem::path examples = std::filesystem::path(env ? env : ".") / "examples";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (!std::filesystem::exists(entry.path() / "building.json")) continue;
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(entry.path().wstring().c_str()), 0) << GoxData::LastError();
        const GoxData::ModelDocument& doc = *GoxData::CurrentModel();
        for (size_t n = 0; n < doc.standardStoreys.size(); ++n) {
            ASSERT_EQ(ruvRedlyr(static_cast<int>(n) + 1), kRuvOk);
            for (bool dead : {true, false}) {
                double rooms = 0.0, members = 0.0, joints = 0.0;
                Balance(doc.standardStoreys[n], dead, rooms, members, joints);
                EXPECT_NEAR(members + joints, rooms, 1e-9 * std::max(1.0, rooms))
                    << entry.path().filename() << " standard storey " << n + 1 << (dead ? " dead" : " live");
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 6);

    // Random rooms, each in its own 20 m cell: star-shaped outlines of 4 to
    // 9 corners, every edge a wall, a beam or bare at random.
    unsigned seed = 7u;
    auto rnd = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int trial = 0; trial < 5; ++trial) {
        GoxData::ModelBuilder b;
        for (int cell = 0; cell < 9; ++cell) {
            const double cx = 20000.0 * (cell % 3), cy = 20000.0 * (cell / 3);
            const int n = 4 + static_cast<int>(rnd() * 6.0);
            std::vector<int> ring;
            for (int i = 0; i < n; ++i) {
                const double a = 2.0 * std::numbers::pi * (i + 0.8 * rnd()) / n;
                const double r = 3000.0 + 5000.0 * rnd();
                ring.push_back(b.Joint(std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a))));
            }
            for (int i = 0; i < n; ++i) {
                const int j1 = ring[static_cast<size_t>(i)], j2 = ring[static_cast<size_t>((i + 1) % n)];
                const double pick = rnd();
                if (pick < 0.4) {
                    b.Wall(j1, j2, 240);
                } else if (pick < 0.6) {
                    b.Beam(j1, j2, 250, 500);
                } else {
                    b.Grid(j1, j2);
                }
            }
            b.Room(ring, 1.0 + 9.0 * rnd(), 0.5 + 3.0 * rnd());
        }
        b.JointLoad(0, 1, 12.5);  // the model's own joint loads stay apart
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << "trial " << trial << ": " << error;
        ASSERT_EQ(ruvRedlyr(1), kRuvOk);
        for (bool dead : {true, false}) {
            double rooms = 0.0, members = 0.0, joints = 0.0;
            Balance(Typical(), dead, rooms, members, joints);
            EXPECT_NEAR(members + joints, rooms, 1e-9 * rooms) << "trial " << trial << (dead ? " dead" : " live");
            EXPECT_GT(joints, 0.0) << "trial " << trial;
            EXPECT_GT(members, 0.0) << "trial " << trial;
        }
    }
}

TEST_F(RuvStorey, MemberLoadTableAndTheLoadsOnAWall)
{
    // The four member loads of the file, then the joint loads of room B's
    // bare edge f-c: c dead and live, f dead and live.
    ruvLoadRecord* table = nullptr;
    ASSERT_EQ(ruvGetLod(&table), 8);
    ASSERT_NE(table, nullptr);
    // The host's layout: kind at byte 8, p1 .. p4 at bytes 16 .. 40, 56 bytes a record.
    const auto* bytes = reinterpret_cast<const unsigned char*>(table);
    auto at = [&](int record, int offset) {
        double v;
        std::memcpy(&v, bytes + 56 * record + offset, sizeof v);
        return v;
    };
    EXPECT_EQ(at(0, 8), 1.0);
    EXPECT_EQ(at(0, 16), 3.5);
    EXPECT_EQ(at(1, 8), 4.0);
    EXPECT_EQ(at(1, 16), 10.0);
    EXPECT_EQ(at(1, 24), 1.5);
    EXPECT_EQ(at(3, 8), 2.0);
    EXPECT_EQ(at(3, 24), 1.2);
    EXPECT_EQ(at(3, 40), 0.0);

    struct Case {
        int kind, no;
        int result;
        std::vector<int> types, refs;
    };
    const Case cases[] = {
        {kRuvWallSegment, 1, kRuvOk, {1, 2}, {1, 2}},
        {kRuvWallSegment, 2, kRuvOk, {1}, {4}},
        {kRuvWallSegment, 3, kRuvOk, {}, {}},
        {kRuvBeam, 1, kRuvOk, {1}, {3}},
        {kRuvColumn, 2, kRuvOk, {}, {}},
        {kRuvJoint, 3, kRuvOk, {1, 2}, {5, 6}},
        {kRuvJoint, 6, kRuvOk, {1, 2}, {7, 8}},
        {kRuvJoint, 1, kRuvOk, {}, {}},
        {kRuvJoint, 7, kRuvNoItem, {}, {}},
        {kRuvWallSegment, 0, kRuvNoItem, {}, {}},
        {kRuvWallSegment, 6, kRuvNoItem, {}, {}},
        {7, 1, kRuvNoItem, {}, {}},
    };
    for (const Case& c : cases) {
        int m = kSentinel, types[kRuvMaxMemberLoads], refs[kRuvMaxMemberLoads];
        EXPECT_EQ(ruvGetLoad(c.kind, c.no, &m, types, refs), c.result) << c.kind << "/" << c.no;
        EXPECT_EQ(std::vector<int>(types, types + std::max(m, 0)), c.types) << c.kind << "/" << c.no;
        EXPECT_EQ(std::vector<int>(refs, refs + std::max(m, 0)), c.refs) << c.kind << "/" << c.no;
    }

    // The roof has no member loads: no table.
    ASSERT_EQ(ruvRedlyr(2), kRuvOk);
    EXPECT_EQ(ruvGetLod(&table), 0);
    EXPECT_EQ(table, nullptr);
}

TEST_F(RuvStorey, AtMostAHundredLoadsOnAMember)
{
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    for (int i = 0; i < 120; ++i) b.MemberLoad(GoxData::MemberLoadData::kWall, 0, 1 + i % 2, 1, 0.1 * i);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    ASSERT_EQ(ruvRedlyr(1), kRuvOk);
    std::vector<int> types(kRuvMaxMemberLoads + 1, kSentinel), refs(kRuvMaxMemberLoads + 1, kSentinel);
    int m = 0;
    EXPECT_EQ(ruvGetLoad(kRuvWallSegment, 1, &m, types.data(), refs.data()), kRuvCut);
    EXPECT_EQ(m, kRuvMaxMemberLoads);
    EXPECT_EQ(types[kRuvMaxMemberLoads], kSentinel);
    EXPECT_EQ(refs[kRuvMaxMemberLoads], kSentinel);
    EXPECT_EQ(types[99], 2);
    EXPECT_EQ(refs[99], 100);
}

TEST_F(RuvStorey, RoomsTheirEdgesCentreAndOutline)
{
    int n = 0;
    ASSERT_EQ(ruvGetRoomCnt(&n), kRuvOk);
    EXPECT_EQ(n, 2);
    int edges[kRuvMaxRoomEdges];
    ASSERT_EQ(ruvGetRoomEdge(2, &n, edges), kRuvOk);
    ASSERT_EQ(n, 4);
    // Grid numbers from 1, as the storey's grid list takes them.
    const goxModelFloor* floor = goxProjectInfo::FloorAt(0);
    const int joints[][2] = {{1, 4}, {4, 5}, {5, 2}, {2, 1}};  // b-e, e-f, f-c, c-b
    for (int k = 0; k < 4; ++k) {
        const goxGrid* g = floor->GridByID(edges[k]);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(std::min(g->Joint1()->Index(), g->Joint2()->Index()), std::min(joints[k][0], joints[k][1])) << k;
        EXPECT_EQ(std::max(g->Joint1()->Index(), g->Joint2()->Index()), std::max(joints[k][0], joints[k][1])) << k;
    }
    double x = 0, y = 0;
    ASSERT_EQ(ruvGetRoomCenter(1, &x, &y), kRuvOk);
    EXPECT_NEAR(x, 3000.0, 1e-9);
    EXPECT_NEAR(y, 2000.0, 1e-9);
    double xs[kRuvMaxRoomPoints], ys[kRuvMaxRoomPoints];
    ASSERT_EQ(ruvGetRoomPoly(1, &n, xs, ys), kRuvOk);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<double>(xs, xs + 4), (std::vector<double>{0, 6000, 6000, 0}));
    EXPECT_EQ(std::vector<double>(ys, ys + 4), (std::vector<double>{0, 0, 4000, 4000}));
    EXPECT_EQ(ruvGetRoomEdge(3, &n, edges), kRuvNoItem);
    EXPECT_EQ(ruvGetRoomPoly(0, &n, xs, ys), kRuvNoItem);
    EXPECT_EQ(n, 0);
}

TEST_F(RuvStorey, RoomBuffersHoldAHundredEdgesAndTheOutlineFollowsArcs)
{
    // A room of 120 straight edges round a circle, and a half disc with an arc.
    GoxData::ModelBuilder b;
    std::vector<int> ring;
    for (int k = 0; k < 120; ++k) {
        const double t = 2.0 * std::numbers::pi * k / 120.0;
        ring.push_back(b.Joint(10000.0 * std::cos(t), 10000.0 * std::sin(t)));
    }
    for (size_t k = 0; k < ring.size(); ++k) b.Grid(ring[k], ring[(k + 1) % ring.size()]);
    b.Room(ring, 5.0, 2.0);
    const int w = b.Joint(20000, 0), o = b.Joint(25000, 0), e = b.Joint(30000, 0);
    b.Grid(w, o);
    b.Grid(o, e);
    b.ArcGrid(e, w, 25000, 0);
    b.Room({w, o, e}, 5.0, 2.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    ASSERT_EQ(ruvRedlyr(1), kRuvOk);

    std::vector<int> edges(kRuvMaxRoomEdges + 1, kSentinel);
    int n = 0;
    EXPECT_EQ(ruvGetRoomEdge(1, &n, edges.data()), kRuvCut);
    EXPECT_EQ(n, kRuvMaxRoomEdges);
    EXPECT_EQ(edges[kRuvMaxRoomEdges], kSentinel);

    std::vector<double> xs(kRuvMaxRoomPoints + 1, kSentinel), ys(kRuvMaxRoomPoints + 1, kSentinel);
    ASSERT_EQ(ruvGetRoomPoly(1, &n, xs.data(), ys.data()), kRuvOk);
    EXPECT_EQ(n, 120);
    ASSERT_EQ(ruvGetRoomPoly(2, &n, xs.data(), ys.data()), kRuvOk);
    ASSERT_GE(n, 3 + 30);  // 180 degrees in steps of at most 5
    double area = 0.0;
    for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(k), j = static_cast<size_t>((k + 1) % n);
        area += 0.5 * (xs[i] * ys[j] - xs[j] * ys[i]);
        if (ys[i] > 1.0) {
            EXPECT_NEAR(std::hypot(xs[i] - 25000.0, ys[i]), 5000.0, 1e-6);
        }
    }
    EXPECT_NEAR(std::fabs(area), std::numbers::pi * 5000.0 * 5000.0 / 2.0, 0.005 * std::fabs(area));
    EXPECT_EQ(xs[kRuvMaxRoomPoints], kSentinel);
}

TEST_F(RuvStorey, MembersByHostIdAndWhetherTheyExisted)
{
    struct Case {
        int id;
        int kind, index;
        int existing;  // ruvGetJGZF with the flag preset 0
    };
    const Case cases[] = {
        {WallId(0), kRuvWallSegment, 1, 1},
        {WallId(3), kRuvWallSegment, 4, 0},  // marked new
        {ColumnId(0), kRuvColumn, 1, 1},
        {ColumnId(1), kRuvColumn, 2, 0},     // marked new
        {BeamId(), kRuvBeam, 1, 1},
    };
    for (const Case& c : cases) {
        int kind = -1, storey = -1, index = -1;
        EXPECT_EQ(ruvGetGJById(c.id, &kind, &storey, &index), kRuvOk);
        EXPECT_EQ(kind, c.kind) << c.id;
        EXPECT_EQ(storey, 1) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
        int flag = 0;
        EXPECT_EQ(ruvGetJGZF(c.id, &flag), kRuvOk);
        EXPECT_EQ(flag, c.existing) << c.id;
    }
    int kind = -1, storey = -1, index = -1;
    EXPECT_EQ(ruvGetGJById(999, &kind, &storey, &index), kRuvNoItem);
    EXPECT_EQ(kind + storey + index, 0);
    int flag = 0;
    EXPECT_EQ(ruvGetJGZF(999, &flag), kRuvNoItem);
    EXPECT_EQ(flag, 0);

    // The roof's members are another storey's: the lookup follows the cursor.
    ASSERT_EQ(ruvRedlyr(2), kRuvOk);
    const int roofWall = GoxData::CurrentModel()->standardStoreys[1].walls[2].id;
    EXPECT_EQ(ruvGetGJById(roofWall, &kind, &storey, &index), kRuvOk);
    EXPECT_EQ(storey, 2);
    EXPECT_EQ(index, 3);
}

TEST_F(RuvStorey, ProjectPathNameFlagAndDesignParameters)
{
    wchar_t path[kRuvPathCapacity], name[kRuvPathCapacity];
    ASSERT_EQ(ruvGetPrjPath(path), kRuvOk);
    const std::wstring p = path;
    EXPECT_EQ(p, std::wstring(goxProjectInfo::ProjectPath().GetString()));
    EXPECT_EQ(p.back(), L'\\');
    ASSERT_EQ(ruvGetPrjName(name, 0), kRuvOk);
    EXPECT_EQ(std::wstring(name), L"two rooms");
    ASSERT_EQ(ruvGetPrjName(name, 520), kRuvOk);
    EXPECT_EQ(std::wstring(name), p + L"two rooms");

    int flag = -1;
    EXPECT_EQ(ruvGetIsQik(&flag), kRuvOk);
    EXPECT_EQ(flag, 1);

    ruvspara::Set(901, 1.1f);
    ruvspara::Set(1110, 1);
    ruvspara::Set(801, 25.0f);
    ruvspara::Set(803, 78.0f);
    ruvspara::Set(804, 19.0f);
    ruvspara::Set(805, 14.0f);
    std::vector<double> block(kRuvDesignParameterCount + 1, kSentinel);
    ASSERT_EQ(ruvGetDesignParameter(block.data()), kRuvOk);
    EXPECT_NEAR(block[2], 1.1, 1e-6);
    EXPECT_EQ(block[3], 1.0);
    EXPECT_EQ(block[9], 25.0);
    EXPECT_EQ(block[11], 78.0);
    EXPECT_EQ(block[14], 19.0);
    EXPECT_EQ(block[49], 14.0);
    EXPECT_EQ(block[0], 0.0);
    EXPECT_EQ(block[99], 0.0);
    EXPECT_EQ(block[kRuvDesignParameterCount], kSentinel);

    // A name too long for the buffer is refused, not cut.
    GoxData::ModelBuilder b(std::wstring(600, L'x'));
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    name[0] = L'?';
    EXPECT_EQ(ruvGetPrjName(name, 0), kRuvTooLong);
    EXPECT_EQ(name[0], L'\0');
    EXPECT_EQ(ruvGetIsQik(&flag), kRuvOk);
    EXPECT_EQ(flag, 0);
}

TEST_F(RuvStorey, EverySlabOfTheBrickResidenceReachesAWallOrBeam)
{
    // Every room edge of the example has a wall, or a landing beam in the
    // staircases: the members carry the whole slab of every standard storey
    // and no joint takes any.
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    const std::filesystem::path folder = std::filesystem::path(env ? env : ".") / "examples" / "brick-residence";
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    const GoxData::ModelDocument& doc = *GoxData::CurrentModel();
    for (size_t n = 0; n < doc.standardStoreys.size(); ++n) {
        ASSERT_EQ(ruvRedlyr(static_cast<int>(n) + 1), kRuvOk);
        for (bool dead : {true, false}) {
            double rooms = 0.0, members = 0.0, joints = 0.0;
            Balance(doc.standardStoreys[n], dead, rooms, members, joints);
            EXPECT_GT(rooms, 0.0);
            EXPECT_NEAR(members, rooms, 1e-9 * rooms) << "standard storey " << n + 1 << (dead ? " dead" : " live");
            EXPECT_NEAR(joints, 0.0, 1e-9) << "standard storey " << n + 1 << (dead ? " dead" : " live");
        }
    }
}

TEST_F(RuvStorey, NullArgumentsAndNoCurrentStoreyAreAnsweredWithoutACrash)
{
    EXPECT_EQ(ruvGetLayerBT(nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLayerPara(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetQtclqd(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLayerProperty(WallId(0), nullptr, nullptr, nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLayerProperty(WallId(0), L"qtsjqd", nullptr, nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLayerProperty(WallId(0), L"倒恒个数", nullptr, nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLayerPropertyEx(WallId(0), L"面倒恒载", nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLod(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetLoad(kRuvWallSegment, 1, nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetRoomCnt(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetRoomEdge(1, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetRoomCenter(1, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetRoomPoly(1, nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetGJById(WallId(0), nullptr, nullptr, nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetJGZF(WallId(0), nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetPrjPath(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetPrjName(nullptr, 0), kRuvNullArgument);
    EXPECT_EQ(ruvGetDesignParameter(nullptr), kRuvNullArgument);
    EXPECT_EQ(ruvGetIsQik(nullptr), kRuvNullArgument);

    // A project just loaded has no current standard storey until one is read.
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), 0);  // a reload keeps it
    goxProjectInfo::ClearData();
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    int* block = nullptr;
    EXPECT_EQ(ruvGetLayerPara(&block), kRuvNoProject);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[4], 0);
    int n = kSentinel;
    EXPECT_EQ(ruvGetRoomCnt(&n), kRuvNoProject);
    EXPECT_EQ(n, 0);

    // And without a project nothing is answered.
    goxProjectInfo::ClearData();
    EXPECT_EQ(ruvRedlyr(1), kRuvNoProject);
    wchar_t path[kRuvPathCapacity] = L"old";
    EXPECT_EQ(ruvGetPrjPath(path), kRuvNoProject);
    EXPECT_EQ(path[0], L'\0');
    int flag = -1;
    EXPECT_EQ(ruvGetIsQik(&flag), kRuvNoProject);
    EXPECT_EQ(flag, 0);
}

}  // namespace
