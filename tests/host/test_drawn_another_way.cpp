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

struct Building {
    const char* name;    // the test's name
    const char* source;  // a project folder or a model file under the source tree
    bool appraisal;      // parameter 1801 set: the appraisal reports too
    const char* commands = "CalcAll";
};

const Building kBuildings[] = {
    {"brick_residence", "examples/brick-residence", false},
    {"bottom_frame", "examples/bottom-frame", false},
    {"two_towers", "examples/two-towers", false},
    {"brick_residence_appraisal", "examples/brick-residence", true},
    {"bottom_frame_by_finite_elements", "examples/bottom-frame", false, "SetCalcByFea CalcAll"},
    {"arcs_corner_columns_doors", "tests/buildings/arcs-corner-columns-doors.json", false},
    {"block_walls_in_brick_project", "tests/buildings/block-walls-in-brick-project.json", false},
    {"column_in_a_room", "tests/buildings/column-in-a-room.json", false},
    {"cross_wall_on_slab", "tests/buildings/cross-wall-on-slab.json", false},
    {"door_and_window_in_one_wall", "tests/buildings/door-and-window-in-one-wall.json", false},
    {"door_wall_six_storeys", "tests/buildings/door-wall-six-storeys.json", false},
    {"door_wall_two_storeys", "tests/buildings/door-wall-two-storeys.json", false},
    {"frame_beam_under_wall_end", "tests/buildings/frame-beam-under-wall-end.json", false},
    {"frame_nine_by_twelve", "tests/buildings/frame-nine-by-twelve.json", false},
    {"pier_beside_tall_door", "tests/buildings/pier-beside-tall-door.json", false},
    {"ring_beam_on_door_wall", "tests/buildings/ring-beam-on-door-wall.json", false},
    {"storey_drawn_off", "tests/buildings/storey-drawn-off.json", false},
    {"wall_flush_on_wider_wall", "tests/buildings/wall-flush-on-wider-wall.json", false},
    {"wall_partly_on_beam", "tests/buildings/wall-partly-on-beam.json", false},
};

void PrintTo(const Building& b, std::ostream* os) { *os << b.name; }

std::string SplitText(const drawn::SplitNote& n) {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "standard storey %d: grid %d (%.0f,%.0f)-(%.0f,%.0f), %.0f mm, split at new joint %d (grid %d); "
                  "wall %d + wall %d%s; %d room(s) list the new joint",
                  n.storey, n.grid, n.a.x, n.a.y, n.b.x, n.b.y, n.length, n.newJoint, n.newGrid, n.wall, n.newWall,
                  n.beam >= 0 ? (", beam " + std::to_string(n.beam) + " + beam " + std::to_string(n.newBeam)).c_str() : "",
                  n.roomsWithMid);
    return buf;
}

class DrawnAnotherWay : public ::testing::TestWithParam<Building> {};

TEST_P(DrawnAnotherWay, GivesTheSameNumbersInEveryReport) {
    const Building& b = GetParam();
    const fs::path source = fs::path(MASONRY_SOURCE_DIR) / b.source;
    Json model = ReadJson(fs::is_directory(source) ? source / "building.json" : source);
    if (b.appraisal)
        model["parameters"]["1801"] = 1;

    Folders folders;
    const fs::path& original = folders.New(std::string(b.name) + " as drawn");
    WriteProject(original, source, model);
    const std::string run = testsupport::RunHost(original, b.commands);
    ASSERT_EQ(Status(run), 0) << run;
    ASSERT_TRUE(fs::exists(original / "QTTotal.out")) << run;
    if (b.appraisal) {
        ASSERT_TRUE(fs::exists(original / "QTTotalJD.out")) << run;
        ASSERT_TRUE(fs::exists(original / "QTDetailJD1.out")) << run;
    }
    const drawn::FrameLoads frame = drawn::ReadFrameLoads(original);
    if (fs::exists(original / "DKLoad.dat")) {
        ASSERT_TRUE(frame.read) << "DKLoad.dat of the original cannot be read";
    }

    const bool byFea = std::string(b.commands).find("SetCalcByFea") != std::string::npos;
    for (Variant v : drawn::kVariants) {
        drawn::Outcome o;
        o.relative = byFea ? 1e-4 : 0.0;
        std::vector<drawn::SplitNote> splits;
        const Json variant = drawn::Transform(model, v, &o.notes, &splits);
        for (const auto& s : splits)
            o.notes.push_back(SplitText(s));
        const fs::path& dir = folders.New(std::string(b.name) + " " + drawn::VariantName(v));
        WriteProject(dir, source, variant);
        const std::string load = testsupport::RunHost(dir, "");
        if (Status(load) != 0) {
            ADD_FAILURE() << b.name << " / " << drawn::VariantName(v) << ": the model is refused\n" << load;
            continue;
        }
        const std::string calc = testsupport::RunHost(dir, b.commands);
        if (Status(calc) != 0) {
            ADD_FAILURE() << b.name << " / " << drawn::VariantName(v) << ": the calculation fails\n" << calc;
            continue;
        }
        drawn::CompareReportFolders(original, model, dir, variant, v, o);
        drawn::CompareFrameLoads(frame, model, drawn::ReadFrameLoads(dir), variant, v, o);
        for (const std::string& n : o.notes)
            std::cout << "NOTE " << b.name << " " << drawn::VariantName(v) << ": " << n << std::endl;
        std::cout << "SUMMARY " << b.name << " " << drawn::VariantName(v) << " " << o.differences.size()
                  << " differences, " << o.Count("word") << " 纵墙/横墙 words (" << o.blocks << " blocks, " << o.values
                  << " numbers compared)" << std::endl;
        if (!o.differences.empty())
            ADD_FAILURE() << drawn::Listing(b.name, v, o, LinesPerVariant());
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, DrawnAnotherWay, ::testing::ValuesIn(kBuildings),
                         [](const ::testing::TestParamInfo<Building>& p) { return std::string(p.param.name); });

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
        for (Variant v : {Variant::Mirrored, Variant::Turned, Variant::Moved, Variant::MovedWhole}) {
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
    // Split: the 8 m grid at 4 m.
    std::vector<drawn::SplitNote> notes;
    const Json s = drawn::Split(m, &notes)["standardStoreys"][0];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].grid, 0);
    EXPECT_EQ(s["joints"][4], Json::array({4000, 0}));
    EXPECT_EQ(s["grids"][0], Json::array({0, 4}));
    EXPECT_EQ(s["grids"][4], Json::array({4, 1}));
    EXPECT_EQ(s["walls"][0]["topOffset"], Json::array({0, 100}));
    EXPECT_EQ(s["walls"][4]["topOffset"], Json::array({100, 200}));
    EXPECT_EQ(s["walls"][4]["eccentricity"], 60);
    EXPECT_FALSE(s["walls"][0].contains("opening"));
    EXPECT_EQ(s["walls"][4]["opening"]["offset"], 1000);
    EXPECT_EQ(s["beams"][1]["grid"], 4);
    EXPECT_EQ(s["rooms"][0]["joints"], Json::array({0, 4, 1, 2, 3}));
    // The uniform load on both halves; the point load at 6 m is the second
    // half's, 2 m from its start.
    ASSERT_EQ(s["memberLoads"].size(), 3u);
    EXPECT_EQ(s["memberLoads"][0]["wall"], 0);
    EXPECT_EQ(s["memberLoads"][1]["wall"], 4);
    EXPECT_EQ(s["memberLoads"][1]["p"], Json::array({5}));
    EXPECT_EQ(s["memberLoads"][2]["beam"], 1);
    EXPECT_EQ(s["memberLoads"][2]["p"], Json::array({10, 2}));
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
