// The storey area of a tower ("当前塔当前层面积", the Ab of the appraisal's
// area ratios): the outline of the tower's rooms moved out to the outer
// faces of the walls and beams round it. A member's centre line lies its
// eccentricity to the left of its own grid, so which face is outside
// depends on which way its grid runs along the outline; the area must not
// depend on how the plan is drawn (mirrored, turned, grids drawn from their
// other end, far from the origin).
#include <GoxData/builder.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <GoxGeo/gePolygon2d.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using Point = std::pair<double, double>;

// One way of drawing the same building: where a plan point goes, whether
// the plan is mirrored (left and right of every grid swap) and whether
// every grid runs from its other end.
struct Drawing {
    const char* name;
    Point (*place)(Point);
    bool mirrored;
    bool reversed;
};

void PrintTo(const Drawing& d, std::ostream* os) { *os << d.name; }

const Drawing kDrawings[] = {
    {"AsDrawn", [](Point p) { return p; }, false, false},
    {"Mirrored", [](Point p) { return Point{-p.first, p.second}; }, true, false},
    {"Turned90", [](Point p) { return Point{-p.second, p.first}; }, false, false},
    {"GridsReversed", [](Point p) { return p; }, false, true},
    {"Moved", [](Point p) { return Point{p.first + 123456.7, p.second + 98765.4}; }, false, false},
};

class StoreyArea : public projecttest::ProjectHost {
protected:
    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
};

class StoreyAreaDrawn : public StoreyArea, public ::testing::WithParamInterface<Drawing> {};

// Two rooms of 3 x 4 m, one storey of 3000 mm, as first drawn (axes):
//
//   D(0,4000) -------- F(3000,4000) -------- C(6000,4000)
//      |  240, e +60       |  240                 | beam 250 x 500, e +50
//      |  drawn A -> D     |                      | drawn B -> C
//   A(0,0) ----------- E(3000,0) ------------ B(6000,0)
//        370, e -65, drawn A -> E    370, e +65, drawn B -> E
//
// By hand, each side's outer face from its axis:
// - south, A -> E: the grid runs east, its left is north (inside); e = -65
//   puts the centre line 65 south, the face 65 + 185 = 250 south of y = 0;
//   B -> E runs west, its left is south; e = +65 is 65 south again: the
//   whole south face at y = -250;
// - east, beam B -> C runs north, its left is west (inside); e = +50 puts
//   its centre 50 inside, its face 125 - 50 = 75 out: x = 6075;
// - north, 240 walls on the axis: y = 4000 + 120 = 4120;
// - west, A -> D runs north, its left is west (outside); e = +60: the face
//   120 + 60 = 180 out: x = -180.
// Area (6075 + 180) x (4120 + 250) = 6255 x 4370 = 27 334 350 mm2.
constexpr double kSmallArea = 27334350.0;

TEST_P(StoreyAreaDrawn, ReachesTheOuterFacesHoweverThePlanIsDrawn) {
    const Drawing& d = GetParam();
    GoxData::ModelBuilder b(L"storey area");
    auto joint = [&](double x, double y) {
        const Point p = d.place({x, y});
        return b.Joint(p.first, p.second);
    };
    const int A = joint(0, 0), E = joint(3000, 0), B = joint(6000, 0);
    const int C = joint(6000, 4000), F = joint(3000, 4000), D = joint(0, 4000);
    // The eccentricity is to the left of the grid: a mirror or a grid drawn
    // the other way round puts the same centre line on the other side.
    const double flip = (d.mirrored != d.reversed) ? -1.0 : 1.0;
    auto wall = [&](int j1, int j2, double t, double e) {
        if (d.reversed)
            std::swap(j1, j2);
        b.Wall(j1, j2, t).Eccentricity(flip * e);
    };
    wall(A, E, 370, -65);
    wall(B, E, 370, 65);
    wall(C, F, 240, 0);
    wall(F, D, 240, 0);
    wall(A, D, 240, 60);
    wall(E, F, 240, 0);
    {
        int j1 = B, j2 = C;
        if (d.reversed)
            std::swap(j1, j2);
        b.Beam(j1, j2, 250, 500).Eccentricity(flip * 50);
    }
    // Rooms listed counter-clockwise in the drawing.
    auto room = [&](std::vector<int> corners) {
        if (d.mirrored)
            std::reverse(corners.begin(), corners.end());
        b.Room(corners, 4.0, 2.0);
    };
    room({A, E, F, D});
    room({E, B, C, F});
    b.Storeys(1, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));

    EXPECT_NEAR(Floor(0).GetFloorArea(0), kSmallArea, 1.0) << d.name;

    // The outline's run of joints given either way round encloses the same
    // floor.
    goxModelFloor* host = goxProjectInfo::FloorAt(0);
    ASSERT_NE(host, nullptr);
    std::vector<goxJoint*> run;
    for (int j : {A, E, B, C, F, D})
        run.push_back(host->JointMainAt(j));
    gePolygon2d outline;
    EXPECT_NEAR(KiveltFun::GetAreaOfFlr(host, run, outline), kSmallArea, 1.0) << d.name;
    EXPECT_EQ(outline.NumVertices(), 6) << d.name;  // the south face runs on at y = -250: no step
    std::reverse(run.begin(), run.end());
    EXPECT_NEAR(KiveltFun::GetAreaOfFlr(host, run, outline), kSmallArea, 1.0) << d.name;
}

INSTANTIATE_TEST_SUITE_P(Drawings, StoreyAreaDrawn, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<Drawing>& i) { return std::string(i.param.name); });

// A closed box of walls 1 x 1 m inside a 6 x 4 m room, tied to the room's
// west wall by one wall W-T (the room's face runs round the box and back)
// or standing free. Either way the box lies within the floor, so the
// storey area is the room's to its walls' outer faces, 240 walls on their
// axes: 6240 x 4240 = 26 457 600 mm2 (the free box counted once more would
// add 1240 x 1240).
//
//   D(0,4000) ----------------------------- C(6000,4000)
//      |          S(2000,2500) -- R(3000,2500)      |
//   W(0,2000) ---- T(2000,2000)     |               |
//      |          P(2000,1500) -- Q(3000,1500)      |
//   A(0,0) ------------------------------- B(6000,0)
class StoreyAreaBox : public StoreyArea, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreyAreaBox, ABoxOfWallsInARoomLiesWithinTheFloor) {
    const bool tied = GetParam();
    GoxData::ModelBuilder b(L"box in a room");
    const int A = b.Joint(0, 0), B = b.Joint(6000, 0), C = b.Joint(6000, 4000), D = b.Joint(0, 4000);
    const int W = b.Joint(0, 2000), P = b.Joint(2000, 1500), Q = b.Joint(3000, 1500);
    const int R = b.Joint(3000, 2500), S = b.Joint(2000, 2500), T = b.Joint(2000, 2000);
    for (auto [j1, j2] : std::vector<std::pair<int, int>>{
             {A, B}, {B, C}, {C, D}, {D, W}, {W, A}, {P, Q}, {Q, R}, {R, S}, {S, T}, {T, P}})
        b.Wall(j1, j2, 240);
    if (tied)
        b.Wall(W, T, 240);
    b.Room({A, B, C, D, W}, 4.0, 2.0);
    b.Storeys(1, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
    EXPECT_NEAR(Floor(0).GetFloorArea(0), 6240.0 * 4240.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, StoreyAreaBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "TiedByOneWall" : "StandingFree");
                         });

// The brick residence: every outer wall is 370 thick with its centre line
// 65 outside its axis (south walls drawn east with e = -65, north walls
// drawn east with e = +65, west walls drawn north with e = +65, east walls
// drawn north with e = -65), so each outer face lies 65 + 185 = 250 outside
// the axes x = 0, 33000 and y = 0, 10800. All 26 outer grids carry such a
// wall, none steps in: the plan is a plain rectangle with no re-entrant
// corner, 33500 x 11300 = 378 550 000 mm2 on each of the six storeys.
// Mirrored (x -> -x, eccentricities and column offsets mirrored), it is
// the same building.
class StoreyAreaExample : public StoreyArea, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreyAreaExample, BrickResidenceReachesTheFacesOfItsOuterWalls) {
    const bool mirrored = GetParam();
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::filesystem::path(source) / "examples" / "brick-residence" / "building.json");
    nlohmann::json model = nlohmann::json::parse(in);
    if (mirrored) {
        auto negate = [](nlohmann::json& o, const char* key) {
            if (o.contains(key))
                o[key] = -o[key].get<double>();
        };
        for (nlohmann::json& s : model.at("standardStoreys")) {
            for (nlohmann::json& p : s.at("joints"))
                p[0] = -p[0].get<double>();
            for (nlohmann::json& w : s.at("walls"))
                negate(w, "eccentricity");
            for (nlohmann::json& bm : s.at("beams"))
                negate(bm, "eccentricity");
            for (nlohmann::json& c : s.at("columns")) {
                if (c.contains("offset"))
                    c["offset"][0] = -c["offset"][0].get<double>();
            }
            for (nlohmann::json& r : s.at("rooms"))
                std::reverse(r.at("joints").begin(), r.at("joints").end());
        }
    }
    std::ofstream(dir / "building.json") << model.dump();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
    ASSERT_NO_FATAL_FAILURE(ConvertOpenedModel());
    ASSERT_EQ(Global().GetFloorNum(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(Floor(i).GetFloorArea(0), 33500.0 * 11300.0, 1.0) << "storey " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Drawings, StoreyAreaExample, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Mirrored" : "AsDrawn");
                         });

}  // namespace
