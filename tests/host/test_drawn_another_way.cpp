// One building, one answer: the same building drawn another way (mirrored,
// turned by 90 degrees, every grid drawn the other way round, moved far from
// the origin, a long wall's grid split in two) gives the same numbers in
// every report and in the bottom-frame load file, but for its coordinates,
// angles, member numbers and the last printed digit.
//
// MASONRY_DRAWN_KEEP=1 keeps the project folders of the runs and prints
// where they are; MASONRY_DRAWN_LINES=N prints N lines of differences per
// variant instead of 60.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tolvek/HostRun.h"
#include "DrawnAnotherWay.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using drawn::Json;
using drawn::Variant;
using testsupport::TempDir;

namespace {

bool KeepFolders() {
    const char* e = std::getenv("MASONRY_DRAWN_KEEP");
    return e && std::string(e) == "1";
}

size_t LinesPerVariant() {
    const char* e = std::getenv("MASONRY_DRAWN_LINES");
    const long n = e ? std::strtol(e, nullptr, 10) : 0;
    return n > 0 ? static_cast<size_t>(n) : 60;
}

Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Json::parse(in);
}

// The project folders of one test: removed at the end, or kept (and named)
// with MASONRY_DRAWN_KEEP=1.
class Folders {
public:
    Folders() = default;
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders() {
        if (!KeepFolders())
            return;
        for (auto& [what, dir] : m_dirs) {
            std::cout << "kept " << what << ": " << dir->Path().string() << std::endl;
            (void)dir.release();
        }
    }
    const fs::path& New(const std::string& what) {
        m_dirs.emplace_back(what, std::make_unique<TempDir>());
        return m_dirs.back().second->Path();
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TempDir>>> m_dirs;
};

// A project folder: the model as building.json, beside the other files of
// the source folder (an example's README).
void WriteProject(const fs::path& dir, const fs::path& source, const Json& model) {
    if (fs::is_directory(source))
        for (const auto& e : fs::directory_iterator(source))
            if (e.is_regular_file() && e.path().filename() != "building.json")
                fs::copy_file(e.path(), dir / e.path().filename());
    std::ofstream(dir / "building.json", std::ios::binary) << model.dump(1) << "\n";
}

// The exit status RunHost appends to the output ("rc=N").
int Status(const std::string& output) {
    const size_t p = output.rfind("rc=");
    return p == std::string::npos ? -1 : std::atoi(output.c_str() + p + 3);
}

// The three routes a building is calculated by.
enum class Route { Formula, FiniteElements, Appraisal };

struct Building {
    const char* name;    // the test's name
    const char* source;  // a project folder or a model file under the source tree
    // A plan with no long axis (docs/appraisal.md, "A plan with no long
    // axis"): turned by a quarter, its walls' words 纵墙/横墙 swap and the
    // values that follow them move, as documented. Nothing else may.
    bool noLongAxis = false;
};

const Building kBuildings[] = {
    {"brick_residence", "examples/brick-residence"},
    {"bottom_frame", "examples/bottom-frame"},
    {"two_towers", "examples/two-towers"},
    {"arcs_corner_columns_doors", "tests/buildings/arcs-corner-columns-doors.json"},
    {"block_walls_in_brick_project", "tests/buildings/block-walls-in-brick-project.json"},
    {"column_in_a_room", "tests/buildings/column-in-a-room.json"},
    {"cross_wall_on_slab", "tests/buildings/cross-wall-on-slab.json"},
    {"door_and_window_in_one_wall", "tests/buildings/door-and-window-in-one-wall.json"},
    {"door_wall_six_storeys", "tests/buildings/door-wall-six-storeys.json"},
    {"door_wall_two_storeys", "tests/buildings/door-wall-two-storeys.json"},
    {"frame_beam_under_wall_end", "tests/buildings/frame-beam-under-wall-end.json"},
    {"frame_nine_by_twelve", "tests/buildings/frame-nine-by-twelve.json"},
    {"frame_wall_beam_moments", "tests/buildings/frame-wall-beam-moments.json"},
    {"frame_windows_on_sills", "tests/buildings/frame-windows-on-sills.json"},
    {"pier_beside_tall_door", "tests/buildings/pier-beside-tall-door.json"},
    {"ring_beam_on_door_wall", "tests/buildings/ring-beam-on-door-wall.json"},
    // Nine rooms of 3.6 m on a square grid: as much wall either way, alike
    // turned by a quarter.
    {"square_grid_of_rooms", "tests/buildings/square-grid-of-rooms.json", true},
    {"storey_drawn_off", "tests/buildings/storey-drawn-off.json"},
    {"wall_flush_on_wider_wall", "tests/buildings/wall-flush-on-wider-wall.json"},
    {"wall_over_open_room", "tests/buildings/wall-over-open-room.json"},
    {"wall_partly_on_beam", "tests/buildings/wall-partly-on-beam.json"},
    {"walls_off_the_walls_below", "tests/buildings/walls-off-the-walls-below.json"},
};

// One building by one route, drawn every way.
struct Sweep {
    Building building;
    Route route;
    std::vector<Variant> variants;

    std::string Name() const {
        static const char* kRoute[] = {"by_formula", "by_finite_elements", "appraisal"};
        return std::string(building.name) + "_" + kRoute[static_cast<int>(route)];
    }
    const char* Commands() const { return route == Route::FiniteElements ? "SetCalcByFea CalcAll" : "CalcAll"; }
};

void PrintTo(const Sweep& s, std::ostream* os) { *os << s.Name(); }

// Every building by every route, every drawing. The sanitizer build
// (MASONRY_DRAWN_FULL_SWEEP 0) runs the examples by every route and the
// test buildings by the formula, each with two drawings (a quarter turn and
// the walls split at two joints): the full sweep is the default build's.
std::vector<Sweep> Sweeps() {
    std::vector<Sweep> out;
    const std::vector<Variant> all(std::begin(drawn::kVariants), std::end(drawn::kVariants));
    for (const Building& b : kBuildings)
        for (Route r : {Route::Formula, Route::FiniteElements, Route::Appraisal}) {
#if MASONRY_DRAWN_FULL_SWEEP
            out.push_back(Sweep{b, r, all});
#else
            const bool example = std::string(b.source).rfind("examples/", 0) == 0;
            if (example || r == Route::Formula)
                out.push_back(Sweep{b, r, {Variant::Turned, Variant::SplitTwice}});
#endif
        }
    return out;
}

std::string SplitText(const std::vector<drawn::SplitNote>& splits) {
    int cuts = 0, moved = 0;
    for (const auto& n : splits) {
        cuts += static_cast<int>(n.at.size());
        moved += n.moved ? 1 : 0;
    }
    return std::to_string(splits.size()) + " walls drawn in pieces at " + std::to_string(cuts) + " new joints (" +
           std::to_string(moved) + " cuts moved out of an opening)";
}

class DrawnAnotherWay : public ::testing::TestWithParam<Sweep> {};

TEST_P(DrawnAnotherWay, GivesTheSameNumbersInEveryReport) {
    const Sweep& sweep = GetParam();
    const Building& b = sweep.building;
    const std::string name = sweep.Name();
    const fs::path source = fs::path(MASONRY_SOURCE_DIR) / b.source;
    Json model = ReadJson(fs::is_directory(source) ? source / "building.json" : source);
    const bool appraisal = sweep.route == Route::Appraisal;
    if (appraisal)
        model["parameters"]["1801"] = 1;

    Folders folders;
    const fs::path& original = folders.New(name + " as drawn");
    WriteProject(original, source, model);
    const std::string run = testsupport::RunHost(original, sweep.Commands());
    ASSERT_EQ(Status(run), 0) << run;
    ASSERT_TRUE(fs::exists(original / "QTTotal.out")) << run;
    if (appraisal) {
        ASSERT_TRUE(fs::exists(original / "QTTotalJD.out")) << run;
        // A storey report of the appraisal for every masonry storey (a
        // bottom frame's start above it).
        const auto names = drawn::ReportNames(original);
        ASSERT_TRUE(std::any_of(names.begin(), names.end(),
                                [](const std::string& n) { return drawn::StartsWith(n, "QTDetailJD"); }))
            << run;
    }
    const drawn::FrameLoads frame = drawn::ReadFrameLoads(original);
    if (fs::exists(original / "DKLoad.dat")) {
        ASSERT_TRUE(frame.read) << "DKLoad.dat of the original cannot be read";
    }

    for (Variant v : sweep.variants) {
        drawn::Outcome o;
        // The finite-element route agrees with itself to the solver's
        // round-off: its mesh is laid from each wall itself (docs/fea.md,
        // "One wall, one mesh").
        o.relative = sweep.route == Route::FiniteElements ? 1e-6 : 0.0;
        o.noLongAxisTurned = b.noLongAxis && drawn::IsQuarterTurn(v);
        std::vector<drawn::SplitNote> splits;
        const Json variant = drawn::Transform(model, v, &o.notes, &splits);
        if (!drawn::SplitFractions(v).empty())
            o.notes.push_back(SplitText(splits));
        const fs::path& dir = folders.New(name + " " + drawn::VariantName(v));
        WriteProject(dir, source, variant);
        const std::string load = testsupport::RunHost(dir, "");
        if (Status(load) != 0) {
            ADD_FAILURE() << name << " / " << drawn::VariantName(v) << ": the model is refused\n" << load;
            continue;
        }
        const std::string calc = testsupport::RunHost(dir, sweep.Commands());
        if (Status(calc) != 0) {
            ADD_FAILURE() << name << " / " << drawn::VariantName(v) << ": the calculation fails\n" << calc;
            continue;
        }
        drawn::CompareReportFolders(original, model, dir, variant, v, o);
        drawn::CompareFrameLoads(frame, model, drawn::ReadFrameLoads(dir), variant, v, o);
        if (o.noLongAxisTurned)
            o.notes.push_back("a plan with no long axis turned by a quarter: every word 纵墙/横墙 swapped, " +
                              std::to_string(o.followed) + " numbers that follow the word not compared");
        for (const std::string& n : o.notes)
            std::cout << "NOTE " << name << " " << drawn::VariantName(v) << ": " << n << std::endl;
        std::cout << "SUMMARY " << name << " " << drawn::VariantName(v) << " " << o.differences.size()
                  << " differences, " << o.Count("word") << " 纵墙/横墙 words (" << o.blocks << " blocks, " << o.values
                  << " numbers compared)" << std::endl;
        if (!o.differences.empty())
            ADD_FAILURE() << drawn::Listing(name, v, o, LinesPerVariant());
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, DrawnAnotherWay, ::testing::ValuesIn(Sweeps()),
                         [](const ::testing::TestParamInfo<Sweep>& p) { return p.param.Name(); });

// ---------------------------------------------------------------------------
// The transforms themselves.

// The model without members that are false or 0, which read as absent ones
// (a column turned to rotation 0, an arc back to counter-clockwise).
Json Pruned(const Json& j) {
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& e : j)
            out.push_back(Pruned(e));
        return out;
    }
    if (!j.is_object())
        return j;
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!(it.value() == false || (it.value().is_number() && it.value().get<double>() == 0.0)))
            out[it.key()] = Pruned(it.value());
    return out;
}

// Two models alike: the same members, numbers within 1e-6.
bool Alike(const Json& a, const Json& b, std::string& where, const std::string& path = "") {
    bool same = false;
    if (a.is_number() && b.is_number()) {
        same = std::fabs(a.get<double>() - b.get<double>()) <= 1e-6;
    } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) {
                where = path + "." + it.key() + ": only in the first";
                return false;
            }
            if (!Alike(it.value(), b.at(it.key()), where, path + "." + it.key()))
                return false;
        }
        return true;
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Alike(a[i], b[i], where, path + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    } else {
        same = a == b;
    }
    if (!same && where.empty())
        where = path + ": " + a.dump() + " vs " + b.dump();
    return same;
}

TEST(DrawnAnotherWayModel, EachTransformIsUndoneByItsInverseAndItsPointsMapBack) {
    // Two-towers has arc grids and tower numbers, brick-residence column
    // offsets and eccentric walls.
    for (const char* example : {"brick-residence", "two-towers"}) {
        SCOPED_TRACE(example);
        const Json m = ReadJson(fs::path(MASONRY_SOURCE_DIR) / "examples" / example / "building.json");
        struct Case {
            const char* name;
            Json twice;
        };
        const Case cases[] = {
            {"mirrored twice", drawn::Mirrored(drawn::Mirrored(m))},
            {"turned four times", drawn::Turned(drawn::Turned(drawn::Turned(drawn::Turned(m))))},
            {"grids reversed twice", drawn::Reversed(drawn::Reversed(m))},
            {"moved and back", drawn::Moved(drawn::Moved(m, drawn::kMoveX, drawn::kMoveY), -drawn::kMoveX, -drawn::kMoveY)},
        };
        for (const Case& c : cases) {
            std::string where;
            EXPECT_TRUE(Alike(Pruned(m), Pruned(c.twice), where)) << c.name << " at " << where;
        }
        for (Variant v : {Variant::Mirrored, Variant::MirroredX, Variant::Turned, Variant::Turned180, Variant::Turned270,
                          Variant::Moved, Variant::MovedWhole}) {
            const Json t = drawn::Transform(m, v);
            for (size_t s = 0; s < m["standardStoreys"].size(); ++s)
                for (size_t j = 0; j < m["standardStoreys"][s]["joints"].size(); ++j) {
                    const drawn::Pt p = drawn::ReadPt(m["standardStoreys"][s]["joints"][j]);
                    const drawn::Pt q = drawn::MapBack(v, drawn::ReadPt(t["standardStoreys"][s]["joints"][j]));
                    ASSERT_NEAR(p.x, q.x, 1e-6) << drawn::VariantName(v) << " joint " << j;
                    ASSERT_NEAR(p.y, q.y, 1e-6) << drawn::VariantName(v) << " joint " << j;
                }
        }
        // A turned plan's walls along x lie along y; the wall-area table's
        // angles map back.
        EXPECT_DOUBLE_EQ(drawn::AngleBack(Variant::Turned, 90.0), 0.0);
        EXPECT_DOUBLE_EQ(drawn::AngleBack(Variant::Turned, 0.0), 90.0);
        EXPECT_DOUBLE_EQ(drawn::AngleBack(Variant::Mirrored, 30.0), 150.0);
        EXPECT_DOUBLE_EQ(drawn::AngleBack(Variant::Reversed, 180.0), 0.0);
        EXPECT_NEAR(drawn::AngleBack(Variant::MirroredX, 30.0), 150.0, 1e-9);
        EXPECT_NEAR(drawn::AngleBack(Variant::Turned270, 30.0), 120.0, 1e-9);
        EXPECT_NEAR(drawn::AngleBack(Variant::Turned180, 30.0), 30.0, 1e-9);
        // Moments are axial vectors: M = det(R) R^T M'.
        const drawn::Pt moment{1.0, 2.0};
        const std::pair<Variant, drawn::Pt> moments[] = {
            {Variant::Mirrored, {1.0, -2.0}}, {Variant::MirroredX, {-1.0, 2.0}}, {Variant::Turned, {2.0, -1.0}},
            {Variant::Turned180, {-1.0, -2.0}}, {Variant::Turned270, {-2.0, 1.0}}, {Variant::Reversed, {1.0, 2.0}}};
        for (const auto& [v, back] : moments) {
            EXPECT_EQ(drawn::MomentBack(v, moment).x, back.x) << drawn::VariantName(v);
            EXPECT_EQ(drawn::MomentBack(v, moment).y, back.y) << drawn::VariantName(v);
        }
    }
}

TEST(DrawnAnotherWayModel, EachTransformMovesWhatItMust) {
    // One 8 m wall (the longest) with its window at 5 m, a sloping top and
    // a line load; a 3 m wall; a room closed by both; a turned column off
    // its joint; a joint load with moments.
    const Json m = Json::parse(R"({
      "standardStoreys": [ {
        "joints": [[0, 0], [8000, 0], [8000, 3000], [0, 3000]],
        "grids": [[0, 1], [1, 2], [2, 3], [3, 0]],
        "walls": [ { "grid": 0, "thickness": 240, "eccentricity": 60, "topOffset": [0, 200],
                     "opening": { "offset": 5000, "width": 1500, "height": 1500, "sill": 900 } },
                   { "grid": 1, "thickness": 240 }, { "grid": 2, "thickness": 240 }, { "grid": 3, "thickness": 240 } ],
        "beams": [ { "grid": 0, "b": 240, "h": 300 } ],
        "columns": [ { "joint": 1, "section": 0, "rotation": 30, "offset": [10, 20] } ],
        "jointLoads": [ { "joint": 2, "case": "dead", "fz": 5, "mx": 1, "my": 2 } ],
        "rooms": [ { "joints": [0, 1, 2, 3], "dead": 4, "live": 2 } ],
        "memberLoads": [ { "wall": 0, "case": "dead", "kind": 1, "p": [5] },
                         { "beam": 0, "case": "live", "kind": 4, "p": [10, 6] } ] } ],
      "parameters": { "203": 0.3, "204": 0.5 },
      "storeys": [ { "standard": 0, "height": 3000 } ] })");
    // Mirrored: left and right of every grid swap, moments are
    // pseudo-vectors, the room keeps its turning sense.
    const Json mi = drawn::Mirrored(m)["standardStoreys"][0];
    EXPECT_EQ(mi["joints"][1], Json::array({-8000, 0}));
    EXPECT_EQ(mi["walls"][0]["eccentricity"], -60);
    EXPECT_EQ(mi["walls"][0]["opening"]["offset"], 5000);
    EXPECT_EQ(mi["columns"][0]["rotation"], -30);
    EXPECT_EQ(mi["columns"][0]["offset"], Json::array({-10, 20}));
    EXPECT_EQ(mi["jointLoads"][0]["mx"], 1);
    EXPECT_EQ(mi["jointLoads"][0]["my"], -2);
    EXPECT_EQ(mi["rooms"][0]["joints"], Json::array({3, 2, 1, 0}));
    // Turned: (x, y) -> (-y, x), and the periods in X and Y swap.
    const Json tu = drawn::Turned(m);
    const Json& ts = tu["standardStoreys"][0];
    EXPECT_EQ(ts["joints"][2], Json::array({-3000, 8000}));
    EXPECT_EQ(ts["walls"][0]["eccentricity"], 60);
    EXPECT_EQ(ts["columns"][0]["rotation"], 120);
    EXPECT_EQ(ts["columns"][0]["offset"], Json::array({-20, 10}));
    EXPECT_EQ(ts["jointLoads"][0]["mx"], -2);
    EXPECT_EQ(ts["jointLoads"][0]["my"], 1);
    EXPECT_EQ(tu["parameters"]["203"], 0.5);
    EXPECT_EQ(tu["parameters"]["204"], 0.3);
    // Split at 0.41: the 8 m grid at 3280 mm, the wall's window (5000 to
    // 6500) on its second piece, the beam and its loads with it; the 3 m
    // grid at 1230; the room lists the new joints in its own order.
    std::vector<drawn::SplitNote> notes;
    const Json s = drawn::Split(m, {0.41}, &notes)["standardStoreys"][0];
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].grid, 0);
    EXPECT_EQ(notes[0].at, std::vector<double>{3280.0});
    EXPECT_FALSE(notes[0].moved);
    EXPECT_EQ(s["joints"][4], Json::array({3280, 0}));
    EXPECT_EQ(s["joints"][5], Json::array({8000, 1230}));
    EXPECT_EQ(s["grids"][0], Json::array({0, 4}));
    EXPECT_EQ(s["grids"][4], Json::array({4, 1}));
    EXPECT_EQ(s["grids"][1], Json::array({1, 5}));
    EXPECT_EQ(s["grids"][5], Json::array({5, 2}));
    EXPECT_EQ(s["walls"][0]["topOffset"], Json::array({0, 82}));
    EXPECT_EQ(s["walls"][4]["topOffset"], Json::array({82, 200}));
    EXPECT_EQ(s["walls"][4]["eccentricity"], 60);
    EXPECT_FALSE(s["walls"][0].contains("opening"));
    EXPECT_EQ(s["walls"][4]["opening"]["offset"], 1720);
    EXPECT_EQ(s["beams"][1]["grid"], 4);
    EXPECT_EQ(s["rooms"][0]["joints"], Json::array({0, 4, 1, 5, 2, 6, 3, 7}));
    // The uniform load on both pieces; the point load at 6 m is the second
    // piece's, 2.72 m from its start.
    ASSERT_EQ(s["memberLoads"].size(), 3u);
    EXPECT_EQ(s["memberLoads"][0]["wall"], 0);
    EXPECT_EQ(s["memberLoads"][1]["wall"], 4);
    EXPECT_EQ(s["memberLoads"][1]["p"], Json::array({5}));
    EXPECT_EQ(s["memberLoads"][2]["beam"], 1);
    EXPECT_EQ(s["memberLoads"][2]["p"], Json::array({10, 2.72}));
    // At 0.23 and 0.71: 1840 and 5680, inside the window, which moves 100
    // mm before it (its nearer side), the window on the third piece.
    notes.clear();
    const Json t = drawn::Split(m, {0.23, 0.71}, &notes)["standardStoreys"][0];
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].at, (std::vector<double>{1840.0, 4900.0}));
    EXPECT_TRUE(notes[0].moved);
    EXPECT_EQ(t["grids"][0], Json::array({0, 4}));
    EXPECT_EQ(t["grids"][4], Json::array({4, 5}));
    EXPECT_EQ(t["grids"][5], Json::array({5, 1}));
    EXPECT_EQ(t["walls"][5]["opening"]["offset"], 100);
    EXPECT_FALSE(t["walls"][4].contains("opening"));
    // A partial load cut with the wall: 3 kN/m over 1 m to 6 m.
    const auto parts = drawn::SplitMemberLoad(Json::parse(R"({"kind": 10, "p": [3, 1, 5]})"), 8.0, {1.84, 4.9}, nullptr);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->at("p"), Json::array({3, 1, 0.84}));
    EXPECT_EQ(parts[1]->at("p"), Json::array({3, 0, 3.06}));
    EXPECT_EQ(parts[2]->at("p"), Json::array({3, 0, 1.1}));
    // Reversing measures the opening from the other end.
    const Json r = drawn::Reversed(m)["standardStoreys"][0];
    EXPECT_EQ(r["grids"][0], Json::array({1, 0}));
    EXPECT_EQ(r["walls"][0]["opening"]["offset"], 1500);
    EXPECT_EQ(r["walls"][0]["eccentricity"], -60);
    EXPECT_EQ(r["walls"][0]["topOffset"], Json::array({200, 0}));
    EXPECT_EQ(r["memberLoads"][1]["p"], Json::array({10, 2}));
}

// ---------------------------------------------------------------------------
// The comparison of two reports.

TEST(DrawnAnotherWayReports, WallsAreMatchedByTheirPlaceAndOnlyRealChangesCount) {
    // The variant (mirrored) numbers and orders its walls another way, prints
    // mirrored coordinates, one value one unit of its last digit off, one
    // value two units off, a verdict in other words and another wall kind.
    const std::string a =
        "     当前塔当前层面积(m2):                     378.55\n"
        "BW=1                         砌体墙      小片墙数               2\n"
        "        包含的节点墙有: 1, 5\n"
        "        AxisNo     =         未编号      Ang(角度)  =         0.00\n"
        "        纵墙/横墙              纵墙      是否承重墙             是\n"
        "        X1    (mm) =           0.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =        3300.00      Y2    (mm) =         0.00\n"
        "        K   (KN/m) =     3080085.89      V_Ratio    =       30.43%\n"
        "SW=1-1                       砌体墙\n"
        "        X1    (mm) =           0.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =        1050.00      Y2    (mm) =         0.00\n"
        "        Rv    (KN) =          97.72      Rv/V       =         1.74\n"
        "                                            Rv >= V 抗震验算通过。\n"
        "SW=2-1                       砌体墙\n"
        "        X1    (mm) =           0.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =           0.00      Y2    (mm) =      4800.00\n"
        "        纵墙/横墙              横墙      是否承重墙             是\n"
        "        Rv    (KN) =          50.00      Rv/V       =         1.10\n";
    const std::string b =
        "     当前塔当前层面积(m2):                     378.56\n"
        "BW=7                         砌体墙      小片墙数               2\n"
        "        包含的节点墙有: 3, 9\n"
        "        AxisNo     =         未编号      Ang(角度)  =       180.00\n"
        "        纵墙/横墙              纵墙      是否承重墙             是\n"
        "        X1    (mm) =       -3300.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =           0.00      Y2    (mm) =         0.00\n"
        "        K   (KN/m) =     3080085.87      V_Ratio    =       30.43%\n"
        "SW=4-1                       砌体墙\n"
        "        X1    (mm) =           0.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =           0.00      Y2    (mm) =      4800.00\n"
        "        纵墙/横墙              纵墙      是否承重墙             是\n"
        "        Rv    (KN) =          50.00      Rv/V       =         1.10\n"
        "SW=7-2                       砌体墙\n"
        "        X1    (mm) =       -1050.00      Y1    (mm) =         0.00\n"
        "        X2    (mm) =           0.00      Y2    (mm) =         0.00\n"
        "        Rv    (KN) =          97.73      Rv/V       =         1.74\n"
        "                                            Rv < V 抗震验算未通过！\n";
    const drawn::Reading ra{Variant::Mirrored, true, nullptr, -1}, rb{Variant::Mirrored, false, nullptr, -1};
    drawn::Outcome o;
    drawn::CompareReports("QTDetail1.out", drawn::ReadReport(a, ra), drawn::ReadReport(b, rb), rb, o);
    ASSERT_EQ(o.differences.size(), 3u) << drawn::Listing("synthetic", Variant::Mirrored, o, 60);
    EXPECT_EQ(o.differences[0].kind, "value");
    EXPECT_EQ(o.differences[0].original, "3080085.89");
    EXPECT_EQ(o.differences[1].kind, "text");
    EXPECT_EQ(o.differences[1].block, "SW=1-1 (0,0)-(1050,0)");
    EXPECT_EQ(o.differences[2].kind, "word");
    EXPECT_EQ(o.differences[2].original, "横墙");
}

}  // namespace
