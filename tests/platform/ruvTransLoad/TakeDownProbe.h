// What the tests of the load take-down share: opening the parameter store
// with a model's values, reading every query of a storey into arrays of
// exactly the storey's sizes, and the loads a storey's floor and members
// put on it, computed here from the model description.
#pragma once

#include <ruvTransLoad.h>

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <RUVCad/standin.h>
#include <ruvSPara/standin.h>

#include <gtest/gtest.h>

#include "FrameLoadReference.h"
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace takedown {

// A test that opens a project in its own folder and closes it, the
// geometry and the parameter store after it.
class ProjectTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        ruvspara::Close();
    }
    testsupport::TempDir m_dir;
};

// The design-parameter store as the host opens it for a model: defaults,
// then the model's values.
inline void OpenStore(const testsupport::TempDir& dir)
{
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    ASSERT_NE(doc, nullptr);
    ruvspara::Values values;
    for (const auto& [no, p] : doc->parameters) {
        if (p.values.empty() || p.isArray) continue;
        if (p.isFloat)
            values[no] = static_cast<float>(p.values[0]);
        else
            values[no] = static_cast<int>(p.values[0]);
    }
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", values, &error)) << error;
}

inline double Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

struct Counts {
    int joints = 0, walls = 0, beams = 0;
};

inline Counts CountsOf(int storey)
{
    const goxModelFloor* f = goxProjectInfo::FloorAt(storey - 1);
    if (!f) return {};
    return {f->NumJointMain(), f->NumWallSeg(), f->NumBeamSegMain()};
}

// Every array query of one storey, through the plain or the ruv-prefixed
// queries, into vectors of exactly the storey's sizes.
struct StoreyLoads {
    std::vector<float> jointDead, jointLive;                // GetLoadPoint
    std::vector<float> dead1, live1, dead2, live2;          // GetLoadWall
    std::vector<float> topDead, topLive;                    // GetLoadPointTop
    std::vector<float> pw1, pw2, ww1, ww2, ww3, ww4;        // the self-weight queries

    // What leaves the bottom of the storey, what arrives at its top, and
    // its own self weight.
    double BottomDead() const { return Sum(jointDead) + Sum(dead1) + Sum(dead2); }
    double BottomLive() const { return Sum(jointLive) + Sum(live1) + Sum(live2); }
    double TopDead() const { return Sum(topDead); }
    double TopLive() const { return Sum(topLive); }
    double SelfWeight() const { return Sum(pw1) + Sum(ww1) + Sum(ww3); }
};

inline StoreyLoads Read(int storey, bool ruv)
{
    using T = StructModelTransLoad;
    const Counts c = CountsOf(storey);
    const size_t nJ = static_cast<size_t>(c.joints), nW = static_cast<size_t>(c.walls);
    StoreyLoads s;
    for (auto* v : {&s.jointDead, &s.jointLive, &s.topDead, &s.topLive, &s.pw1, &s.pw2}) v->assign(nJ, 0.0f);
    for (auto* v : {&s.dead1, &s.live1, &s.dead2, &s.live2, &s.ww1, &s.ww2, &s.ww3, &s.ww4}) v->assign(nW, 0.0f);
    if (ruv) {
        EXPECT_EQ(T::ruvGetLoadPoint(storey, s.jointDead.data(), s.jointLive.data()), kTransLoadOk);
        EXPECT_EQ(T::ruvGetLoadWall(storey, s.dead1.data(), s.live1.data(), s.dead2.data(), s.live2.data()),
                  kTransLoadOk);
        EXPECT_EQ(T::ruvGetLoadPointTop(storey, s.topDead.data(), s.topLive.data()), kTransLoadOk);
        EXPECT_EQ(T::ruvGetLoadPointWa(storey, s.pw1.data(), s.pw2.data()), kTransLoadOk);
        EXPECT_EQ(T::ruvGetLoadWallWa(storey, s.ww1.data(), s.ww2.data(), s.ww3.data(), s.ww4.data()), kTransLoadOk);
    } else {
        EXPECT_EQ(T::GetLoadPoint(storey, s.jointDead.data(), s.jointLive.data()), kTransLoadOk);
        EXPECT_EQ(T::GetLoadWall(storey, s.dead1.data(), s.live1.data(), s.dead2.data(), s.live2.data()),
                  kTransLoadOk);
        EXPECT_EQ(T::GetLoadPointTop(storey, s.topDead.data(), s.topLive.data()), kTransLoadOk);
        EXPECT_EQ(T::GetLoadPointWa(storey, s.pw1.data(), s.pw2.data()), kTransLoadOk);
        EXPECT_EQ(T::GetLoadWallWa(storey, s.ww1.data(), s.ww2.data(), s.ww3.data(), s.ww4.data()), kTransLoadOk);
    }
    return s;
}

// The member-top records of one storey for one selector.
struct TopRecords {
    std::vector<int> deadCount, deadFirst, liveCount, liveFirst;
    std::vector<std::array<float, 5>> dead, live;
};

inline TopRecords ReadTop(int storey, int selector, bool ruv)
{
    const Counts c = CountsOf(storey);
    const size_t n = static_cast<size_t>(selector == kTransLoadWalls ? c.walls : c.beams);
    TopRecords t;
    for (auto* v : {&t.deadCount, &t.deadFirst, &t.liveCount, &t.liveFirst}) v->assign(n, 0);
    t.dead.assign(n * kTransLoadRecordsPerMember, {});
    t.live.assign(n * kTransLoadRecordsPerMember, {});
    auto* d = reinterpret_cast<float(*)[5]>(t.dead.data());
    auto* l = reinterpret_cast<float(*)[5]>(t.live.data());
    const int r = ruv ? StructModelTransLoad::ruvGetLoadWallTop(storey, selector, t.deadCount.data(),
                                                                t.deadFirst.data(), d, t.liveCount.data(),
                                                                t.liveFirst.data(), l)
                      : StructModelTransLoad::GetLoadWallTop(storey, selector, t.deadCount.data(), t.deadFirst.data(),
                                                             d, t.liveCount.data(), t.liveFirst.data(), l);
    EXPECT_EQ(r, kTransLoadOk);
    return t;
}

// The force of one member-top record on a member of length L (m), as the
// readers of the records add it up.
inline double RecordForce(const std::array<float, 5>& rec, double L)
{
    const double r[5] = {rec[0], rec[1], rec[2], rec[3], rec[4]};
    return testsupport::LineLoadForce(r, L);
}

inline double MemberForce(const std::vector<int>& count, const std::vector<int>& first,
                          const std::vector<std::array<float, 5>>& records, size_t m, double L)
{
    double f = 0.0;
    for (int k = 0; k < count[m]; ++k) f += RecordForce(records[static_cast<size_t>(first[m] - 1 + k)], L);
    return f;
}

// ---------------------------------------------------------------- loads from the model description

inline double GridLength(const GoxData::StandardStoreyData& s, int grid)
{
    const GoxData::GridData& g = s.grids[static_cast<size_t>(grid)];
    const gePoint2d p1 = s.joints[static_cast<size_t>(g.joint1)], p2 = s.joints[static_cast<size_t>(g.joint2)];
    if (!g.arc) return std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double r = std::hypot(p1.x - g.centre.x, p1.y - g.centre.y);
    const double a1 = std::atan2(p1.y - g.centre.y, p1.x - g.centre.x);
    const double a2 = std::atan2(p2.y - g.centre.y, p2.x - g.centre.x);
    const double twoPi = 2.0 * std::numbers::pi;
    double sweep = g.clockwise ? a1 - a2 : a2 - a1;
    while (sweep <= 0.0) sweep += twoPi;
    return r * sweep;
}

struct Pair {
    double dead = 0.0, live = 0.0;
};

// The rooms' area loads of a standard storey (kN): area of the outline
// (arcs followed as the host follows them) times the area loads.
inline Pair RoomLoads(const GoxData::StandardStoreyData& s)
{
    Pair out;
    for (const auto& room : s.rooms) {
        const auto o = GoxData::RoomOutline(s, room);
        double a = 0.0;
        for (size_t i = 0; i < o.points.size(); ++i) {
            const gePoint2d p = o.points[i], q = o.points[(i + 1) % o.points.size()];
            a += p.x * q.y - q.x * p.y;
        }
        a = std::fabs(a) / 2.0 / 1.0e6;
        out.dead += room.dead * a;
        out.live += room.live * a;
    }
    return out;
}

// The vertical force of the model's member and joint loads (kN); loads
// within their members.
inline Pair MemberAndJointLoads(const GoxData::StandardStoreyData& s)
{
    Pair out;
    for (const auto& l : s.memberLoads) {
        double L = 0.0;
        if (l.target == GoxData::MemberLoadData::kWall) L = GridLength(s, s.walls[static_cast<size_t>(l.member)].grid) / 1000.0;
        if (l.target == GoxData::MemberLoadData::kBeam) L = GridLength(s, s.beams[static_cast<size_t>(l.member)].grid) / 1000.0;
        double f = 0.0;
        if (l.target == GoxData::MemberLoadData::kColumn) {
            f = l.kind == 4 ? l.p[0] : 0.0;  // only a point load acts along a column
        } else {
            switch (l.kind) {
            case 1: f = l.p[0] * L; break;
            case 2:
            case 3: f = l.p[0] * std::min(l.p[1], L); break;
            case 4: f = l.p[0]; break;
            case 6: f = l.p[0] * (L - l.p[1]); break;
            case 10: f = l.p[0] * l.p[2]; break;
            case 11: f = (l.p[0] + l.p[1]) / 2.0 * l.p[3]; break;
            default: break;
            }
        }
        (l.loadCase == 1 ? out.dead : out.live) += f;
    }
    for (const auto& l : s.jointLoads) (l.loadCase == 1 ? out.dead : out.live) += l.fz;
    return out;
}

struct UnitWeights {
    double concrete = 25.0, steel = 78.5, masonry = 22.0, block = 14.0;
    bool frameStorey = false;

    double Of(int material) const
    {
        switch (material) {
        case 6: return concrete;
        case 5: return steel;
        case 1:
        case 17: return masonry;
        case 2:
        case 3: return block;
        default: return 0.0;
        }
    }
};

// The self weight of the walls and columns of a storey of height H (kN):
// walls by their face less the openings, concrete columns of a masonry
// storey at a wall's end less the masonry they stand in, other columns in
// full.
inline double SelfWeight(const GoxData::ModelDocument& doc, const GoxData::StandardStoreyData& s, double H,
                         const UnitWeights& u)
{
    double w = 0.0;
    for (const auto& wall : s.walls) {
        const double L = GridLength(s, wall.grid);
        double face = L * (2.0 * H + wall.topOffset1 + wall.topOffset2) / 2.0;
        if (wall.opening) face -= wall.opening->width * wall.opening->height;
        w += wall.thickness * face * u.Of(wall.material) / 1.0e9;
    }
    for (const auto& col : s.columns) {
        const auto& sec = doc.columnSections[static_cast<size_t>(col.section)];
        const double area = sec.shape == 1 ? std::numbers::pi * sec.b * sec.b / 4.0 : sec.b * sec.h;
        const bool inWall = std::any_of(s.walls.begin(), s.walls.end(), [&](const auto& wall) {
            const GoxData::GridData& g = s.grids[static_cast<size_t>(wall.grid)];
            return g.joint1 == col.joint || g.joint2 == col.joint;
        });
        double gamma = u.Of(col.material);
        if (col.material == 6 && !u.frameStorey && inWall) gamma = u.concrete - u.masonry;
        w += area * H * gamma / 1.0e9;
    }
    return w;
}

// The self weight of a standard storey's beams (kN): b x h x the unit
// weight of its material along the beam, less the wall's unit weight over
// the wall's thickness where a wall stands on the same grid; virtual and
// steel beams weigh nothing.
inline double BeamWeight(const GoxData::StandardStoreyData& s, const UnitWeights& u)
{
    double w = 0.0;
    for (const auto& beam : s.beams) {
        if (beam.isVirtual || beam.material == 5) continue;
        const double b = beam.b / 1000.0, h = beam.h / 1000.0;
        double q = b * h * u.Of(beam.material);
        for (const auto& wall : s.walls) {
            if (wall.grid == beam.grid) {
                q -= std::min(b, wall.thickness / 1000.0) * h * u.Of(wall.material);
                break;
            }
        }
        w += std::max(0.0, q) * GridLength(s, beam.grid) / 1000.0;
    }
    return w;
}

// A load shape of the take-down (GetLoadAlong) as its records.
using Record = std::array<double, 5>;
inline std::vector<Record> Along(int storey, int selector, int member, int part, int loadCase)
{
    std::vector<Record> out(256);
    const int n = StructModelTransLoad::GetLoadAlong(storey, selector, member, part, loadCase,
                                                     reinterpret_cast<double(*)[5]>(out.data()),
                                                     static_cast<int>(out.size()));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::clamp(n, 0, static_cast<int>(out.size()))));
    return out;
}

// Force (kN) and moment about the member's first joint (kN m) of a shape's
// records (kinds 11 and 4, positions in mm).
inline std::array<double, 2> ForceAndMoment(const std::vector<Record>& records)
{
    std::array<double, 2> fm{0.0, 0.0};
    for (const Record& r : records) {
        if (std::lround(r[0]) == 4) {
            fm[0] += r[1];
            fm[1] += r[1] * r[2] / 1000.0;
        } else if (std::lround(r[0]) == 11) {
            const double a = r[3] / 1000.0, h = r[4] / 1000.0;
            fm[0] += (r[1] + r[2]) / 2.0 * h;
            fm[1] += a * (r[1] + r[2]) / 2.0 * h + h * h * (r[1] / 6.0 + r[2] / 3.0);
        }
    }
    return fm;
}

// The building tests/buildings/NAME.json in `dir` as the loaded project
// with its parameter store.
inline void LoadBuilding(const char* name, const testsupport::TempDir& dir)
{
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(env, nullptr);
    std::filesystem::copy_file(std::filesystem::path(env) / "tests" / "buildings" / (std::string(name) + ".json"),
                               dir / "building.json", std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    OpenStore(dir);
}

}  // namespace takedown
