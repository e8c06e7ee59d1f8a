// The appraisal of one building drawn many ways: a two-storey box with walls
// leaving its corners and a wall running through at 45 degrees, in
// appraisal mode, mirrored about either axis, turned by 90, 180 and 270
// degrees, its walls drawn from their other ends and with joints drawn along
// them. Every wall keeps its word, sigma0, net section, xi0, beta0 and beta,
// and every storey its transverse and longitudinal lines (GB 50023-2009
// 5.2.13, docs/appraisal.md).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tolvek/HostRun.h"
#include "AppraisalReport.h"
#include "PlanDrawing.h"
#include "TempDir.h"

namespace {

using plandrawing::Drawing;
using plandrawing::Place;
using plandrawing::Pt;

using Json = nlohmann::json;
using appraisalreport::Reading;

// The box A(0, 0), B(6000, 0), C(6000, 4000), D(0, 4000) of 240 walls, one
// room, 4.0 + 2.0 kN/m2, a door in AB; walls at 45 degrees from the corners
// D and C outwards (to P(-1000, 5000), Q(7000, 5000)), from A into the box
// (to S(1000, 1000)) and from M(3000, 0) on AB outwards (to R(4000,
// -1000)). Two storeys of 3000 mm.
struct PlanWall {
    Pt a, b;
    bool door = false;  // 1000 wide, 2100 high, 1000 from a
};

std::vector<PlanWall> Plan() {
    const Pt A{0, 0}, B{6000, 0}, C{6000, 4000}, D{0, 4000}, M{3000, 0};
    return {{A, M, true}, {M, B}, {B, C}, {C, D}, {D, A}, {D, {-1000, 5000}}, {C, {7000, 5000}}, {A, {1000, 1000}},
            {M, {4000, -1000}}};
}
constexpr size_t kBoxWalls = 5;  // the first five go round the room

std::pair<double, double> Back(const Drawing& d, double x, double y) {
    const Pt p = plandrawing::Back(d, Pt{x, y});
    return {p.x, p.y};
}

std::string Model(const Drawing& d) {
    Json s;
    s["joints"] = Json::array();
    s["grids"] = Json::array();
    s["walls"] = Json::array();
    auto joint = [&](Pt p) {
        const Pt q = Place(d, p);
        const double x = std::round(q.x * 1e6) / 1e6 + 0.0, y = std::round(q.y * 1e6) / 1e6 + 0.0;
        for (size_t i = 0; i < s["joints"].size(); ++i)
            if (std::fabs(s["joints"][i][0].get<double>() - x) < 0.01 && std::fabs(s["joints"][i][1].get<double>() - y) < 0.01)
                return static_cast<int>(i);
        s["joints"].push_back({x, y});
        return static_cast<int>(s["joints"].size()) - 1;
    };
    std::vector<int> room;
    const std::vector<PlanWall> plan = Plan();
    for (size_t k = 0; k < plan.size(); ++k) {
        const PlanWall& w = plan[k];
        const double L = std::hypot(w.b.x - w.a.x, w.b.y - w.a.y);
        std::vector<double> cuts = {0.0};
        if (auto it = d.splits.find(static_cast<int>(k)); it != d.splits.end())
            cuts.insert(cuts.end(), it->second.begin(), it->second.end());
        cuts.push_back(1.0);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            auto at = [&](double f) { return Pt{w.a.x + (w.b.x - w.a.x) * f, w.a.y + (w.b.y - w.a.y) * f}; };
            const int j0 = joint(at(cuts[i])), j1 = joint(at(cuts[i + 1]));
            if (k < kBoxWalls)
                room.push_back(j0);
            s["grids"].push_back(d.reversed ? Json::array({j1, j0}) : Json::array({j0, j1}));
            Json wall = {{"grid", s["grids"].size() - 1}, {"thickness", 240}};
            const double u0 = cuts[i] * L, u1 = cuts[i + 1] * L;
            if (w.door && 1000.0 >= u0 && 2000.0 <= u1) {
                const double offset = d.reversed ? u1 - 2000.0 : 1000.0 - u0;
                wall["opening"] = {{"offset", offset}, {"width", 1000}, {"height", 2100}, {"kind", "door"}};
            }
            s["walls"].push_back(wall);
        }
    }
    if (d.mirrored)
        std::reverse(room.begin(), room.end());
    s["rooms"] = Json::array({{{"joints", room}, {"dead", 4.0}, {"live", 2.0}}});
    Json m = {{"format", "masonry-building-model"},
              {"version", 1},
              {"name", "corners at 45 degrees"},
              {"masonry", true},
              {"parameters", {{"1801", 1}}},
              {"standardStoreys", Json::array({s})},
              {"storeys", Json::array({{{"standard", 0}, {"height", 3000}}, {{"standard", 0}, {"height", 3000}}})}};
    return m.dump(1);
}

// Storeys 1 and 2 of a drawing's appraisal reports.
std::vector<Reading> Calculate(const Drawing& d) {
    testsupport::TempDir dir;
    std::ofstream(dir / "building.json", std::ios::binary) << Model(d);
    const std::string run = testsupport::RunHost(dir.Path(), "CalcAll");
    EXPECT_NE(run.find("rc=0"), std::string::npos) << d.name << "\n" << run;
    const auto back = [&d](double x, double y) { return Back(d, x, y); };
    return {appraisalreport::Read(dir / "QTDetailJD1.out", back), appraisalreport::Read(dir / "QTDetailJD2.out", back)};
}

TEST(AppraisalRedrawn, EveryDrawingKeepsEveryWallsValuesAndTheStoreysIndices) {
    const std::vector<Reading> given = Calculate(Drawing{"as given", false, 0, false, {}});
    ASSERT_EQ(given.size(), 2u);
    // Eight walls (AB runs through M), the one with the door in two piers;
    // six storey lines each way.
    ASSERT_EQ(given[0].walls.size(), 9u);
    ASSERT_EQ(given[0].storey.size(), 12u);
    // The wall from A out of the corner into the box starts at the box's
    // inner corner, 169.706 mm along it from A (120 / sin 45): 0.24 x
    // 1.244508 = 0.2987 m2; the one from D outwards at the box's outer
    // corner, the same.
    for (const char* key : {"(0,0)-(1000,1000)", "(-1000,5000)-(0,4000)"}) {
        ASSERT_EQ(given[0].walls.count(key), 1u) << key;
        const auto& v = given[0].walls.at(key);
        EXPECT_NE(std::find(v.begin(), v.end(), L"本墙段1/2层高处的净截面面积 0.2987"), v.end()) << key;
    }
    const std::vector<Drawing> drawings = {
        {"mirrored about the y axis", true, 0, false, {}},
        {"mirrored about the x axis", true, 2, false, {}},
        {"turned by 90 degrees", false, 1, false, {}},
        {"turned by 180 degrees", false, 2, false, {}},
        {"turned by 270 degrees", false, 3, false, {}},
        {"drawn from the other ends", false, 0, true, {}},
        // Plan walls: 0 AM (with the door), 1 MB, 2 BC, 3 CD, 4 DA, 5 DP,
        // 6 CQ, 7 AS, 8 MR.
        {"joints drawn along the walls", false, 0, false, {{1, {0.31}}, {3, {0.25, 0.8}}, {5, {0.5}}, {8, {0.1, 0.6}}}},
        {"joints drawn along, mirrored and turned by 90", true, 1, true, {{3, {0.6}}, {4, {0.2, 0.7}}}},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        const std::vector<Reading> got = Calculate(d);
        ASSERT_EQ(got.size(), given.size());
        for (size_t s = 0; s < given.size(); ++s) {
            SCOPED_TRACE("storey " + std::to_string(s + 1));
            EXPECT_EQ(got[s].storey, given[s].storey);
            ASSERT_EQ(got[s].walls.size(), given[s].walls.size());
            for (const auto& [key, values] : given[s].walls) {
                const auto it = got[s].walls.find(key);
                ASSERT_NE(it, got[s].walls.end()) << key;
                EXPECT_EQ(it->second, values) << key;
            }
        }
    }
}

}  // namespace
