// Loading building model files: the examples, broken files and their
// messages, the model that stays loaded after a failure, writing and
// reading back, and a fuzz run over damaged copies of the examples.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path SourceDir()
{
    const char* env = std::getenv("MASONRY_SOURCE_DIR");
    return env ? fs::path(env) : fs::path(".");
}

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Folders of this test program, removed when it ends.
struct TempRoot {
    fs::path root = fs::temp_directory_path() / ("goxdata-test-" + std::to_string(::getpid()));
    ~TempRoot()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

fs::path TempFolder(const std::string& name)
{
    static TempRoot temp;
    const fs::path p = temp.root / name;
    fs::create_directories(p);
    return p;
}

void WriteText(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A small valid model: one storey of a 7.2 m x 5.0 m room split at x = 3600
// on its south side, with a window, a column, a beam and a room.
json BaseModel()
{
    return json::parse(R"({
      "format": "masonry-building-model", "version": 1, "name": "base",
      "parameters": {"101": 10111, "214": [12.0, 1.0, 0.8, -0.5, -0.7]},
      "columnSections": [{"shape": "rect", "b": 240, "h": 240}],
      "standardStoreys": [{
        "joints": [[0, 0], [3600, 0], [7200, 0], [7200, 5000], [0, 5000]],
        "grids": [[0, 1], [1, 2], [2, 3], [3, 4], [4, 0]],
        "walls": [
          {"grid": 0, "thickness": 240, "opening": {"offset": 900, "width": 1500, "height": 1500, "sill": 900}},
          {"grid": 1, "thickness": 240}, {"grid": 2, "thickness": 240},
          {"grid": 3, "thickness": 240}, {"grid": 4, "thickness": 240}],
        "columns": [{"joint": 0, "section": 0, "constructional": true}],
        "beams": [{"grid": 1, "b": 250, "h": 500}],
        "rooms": [{"joints": [0, 2, 3, 4], "dead": 5.0, "live": 2.0}]
      }],
      "storeys": [{"standard": 0, "height": 3000}]
    })");
}

class GoxLoad : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }
};

TEST_F(GoxLoad, BaseModelIsValid)
{
    GoxData::ModelDocument doc;
    std::string error;
    ASSERT_TRUE(GoxData::ParseModelText(BaseModel().dump(), "base.json", doc, error)) << error;
    EXPECT_EQ(doc.standardStoreys[0].rooms[0].edges, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(doc.parameters.at(101).values, std::vector<double>{10111.0});
    EXPECT_FALSE(doc.parameters.at(101).isFloat);
    EXPECT_TRUE(doc.parameters.at(214).isArray);
    EXPECT_TRUE(doc.parameters.at(214).isFloat);
    // IDs were given to the members in order: walls, columns, beams.
    EXPECT_EQ(doc.standardStoreys[0].walls[4].id, 5);
    EXPECT_EQ(doc.standardStoreys[0].columns[0].id, 6);
    EXPECT_EQ(doc.standardStoreys[0].beams[0].id, 7);
}

TEST_F(GoxLoad, MaterialNamesGiveTheHostsCodes)
{
    // The host's masonry codes: 1 fired clay brick, 2 autoclaved brick,
    // 3 concrete block, 17 concrete brick; 6 concrete. A code may be written
    // as a number too.
    const struct {
        json material;
        int code;
    } cases[] = {
        {"brick", 1}, {"autoclaved brick", 2}, {"block", 3}, {"concrete brick", 17}, {"concrete", 6},
        {1, 1}, {2, 2}, {3, 3}, {17, 17},
    };
    for (const auto& c : cases) {
        json m = BaseModel();
        m["standardStoreys"][0]["walls"][1]["material"] = c.material;
        GoxData::ModelDocument doc;
        std::string error;
        ASSERT_TRUE(GoxData::ParseModelText(m.dump(), "base.json", doc, error)) << c.material << ": " << error;
        EXPECT_EQ(doc.standardStoreys[0].walls[1].material, c.code) << c.material;
    }
}

TEST_F(GoxLoad, BrokenModelsAreRefusedWithTheItemAndWhatIsWrong)
{
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* expected;
    };
    auto storey = [](json& m) -> json& { return m["standardStoreys"][0]; };
    const Case cases[] = {
        {"dangling joint", [&](json& m) { storey(m)["grids"][1] = {1, 9}; }, "standardStoreys[0].grids[1]: joint 9 does not exist"},
        {"wall on a missing grid", [&](json& m) { storey(m)["walls"][4]["grid"] = 12; }, "standardStoreys[0].walls[4]: grid 12 does not exist"},
        {"negative thickness", [&](json& m) { storey(m)["walls"][2]["thickness"] = -240; }, "standardStoreys[0].walls[2]: thickness -240 is not positive"},
        {"opening wider than its wall", [&](json& m) { storey(m)["walls"][0]["opening"]["width"] = 4000; },
         "standardStoreys[0].walls[0].opening: width 4000 is wider than its wall (3600 mm long)"},
        {"opening beyond the wall's end", [&](json& m) { storey(m)["walls"][0]["opening"]["offset"] = -300; },
         "standardStoreys[0].walls[0].opening: reaches 300 mm past joint 0, where its wall does not go on"},
        {"opening beyond the next segment", [&](json& m) {
             storey(m)["joints"][1] = {5000, 0};
             storey(m)["walls"][0]["opening"] = {{"offset", 3000}, {"width", 4500}, {"height", 1500}, {"sill", 900}};
         }, "standardStoreys[0].walls[0].opening: reaches 2500 mm past joint 1, beyond the end of walls[1] (2200 mm long)"},
        {"opening off its wall", [&](json& m) { storey(m)["walls"][0]["opening"]["offset"] = 3700; storey(m)["walls"][0]["opening"]["width"] = 500; },
         "standardStoreys[0].walls[0].opening: lies wholly beyond its wall (3600 mm long)"},
        {"openings overlapping over a joint", [&](json& m) {
             storey(m)["walls"][0]["opening"]["offset"] = 2600;
             storey(m)["walls"][1]["opening"] = {{"offset", 200}, {"width", 1000}, {"height", 2100}};
         }, "standardStoreys[0].walls[1].opening: overlaps the opening of walls[0] on walls[1]"},
        {"opening above the storey", [&](json& m) { m["storeys"][0]["height"] = 2000; },
         "storeys[0]: height 2000 puts the top of standardStoreys[0].walls[0] (2000) below the top of its opening (2400)"},
        {"duplicate ID", [&](json& m) { storey(m)["walls"][0]["id"] = 5; storey(m)["beams"][0]["id"] = 5; },
         "standardStoreys[0].beams[0]: ID 5 is already used by standardStoreys[0].walls[0]"},
        {"non-positive ID", [&](json& m) { storey(m)["columns"][0]["id"] = 0; }, "standardStoreys[0].columns[0].id: ID 0 is not positive"},
        {"missing standard storey", [&](json& m) { m["storeys"][0]["standard"] = 3; }, "storeys[0]: standard storey 3 does not exist (there are 1)"},
        {"too many storeys", [&](json& m) { m["storeys"] = json::array(); for (int i = 0; i < 301; ++i) m["storeys"].push_back({{"standard", 0}, {"height", 3000}}); },
         "storeys: 301 storeys, more than the 300 allowed"},
        {"no storey", [&](json& m) { m["storeys"] = json::array(); }, "storeys: the model has no storey"},
        {"second wall on a grid", [&](json& m) { storey(m)["walls"].push_back({{"grid", 3}, {"thickness", 120}}); },
         "standardStoreys[0].walls[5]: grid 3 already carries walls[3]"},
        {"two columns at a joint", [&](json& m) { storey(m)["columns"].push_back({{"joint", 0}, {"section", 0}}); },
         "standardStoreys[0].columns[1]: joint 0 already carries columns[0]"},
        {"column on a missing section", [&](json& m) { storey(m)["columns"][0]["section"] = 2; },
         "standardStoreys[0].columns[0]: column section 2 does not exist (there are 1)"},
        {"grid over a joint", [&](json& m) { storey(m)["joints"].push_back({1800, 0}); },
         "standardStoreys[0].grids[0]: passes over joint 5 without ending there"},
        {"same grid twice", [&](json& m) { storey(m)["grids"].push_back({1, 0}); },
         "standardStoreys[0].grids[5]: joins joint 1 and joint 0 as grids[0] does"},
        {"joints at one place", [&](json& m) { storey(m)["joints"].push_back({3600.4, 0.3}); },
         "standardStoreys[0].joints[5]: coincides with joint 1"},
        {"arc that misses a joint", [&](json& m) { storey(m)["grids"][1] = {{"joints", {1, 2}}, {"center", {5000, 100}}}; },
         "standardStoreys[0].grids[1]: an arc about (5000, 100) cannot pass both joints"},
        {"room off the grid lines", [&](json& m) { storey(m)["rooms"][0]["joints"] = {0, 3, 4}; },
         "standardStoreys[0].rooms[0]: no grid line runs from joint 0 to joint 3"},
        {"unknown material", [&](json& m) { storey(m)["walls"][3]["material"] = 9; },
         "standardStoreys[0].walls[3]: material code 9 is unknown"},
        {"unknown material name", [&](json& m) { storey(m)["walls"][3]["material"] = "stone"; },
         "standardStoreys[0].walls[3].material: unknown material \"stone\" (brick, autoclaved brick, block, concrete brick, concrete or a code)"},
        {"misspelt key", [&](json& m) { storey(m)["walls"][1]["thicknes"] = 240; },
         "standardStoreys[0].walls[1]: unknown key \"thicknes\""},
        {"text for a number", [&](json& m) { storey(m)["walls"][1]["thickness"] = "240"; },
         "standardStoreys[0].walls[1].thickness: expected a number, found a string"},
        {"float joint index", [&](json& m) { storey(m)["grids"][0] = {0.5, 1}; }, "standardStoreys[0].grids[0][0]: expected a whole number, found 0.5"},
        {"tower that does not exist", [&](json& m) { storey(m)["jointTowers"] = {1, 1, 2, 1, 1}; },
         "standardStoreys[0].jointTowers[2]: tower 2 is not one of the project's 1 towers"},
        {"load on a missing wall", [&](json& m) { storey(m)["memberLoads"] = {{{"wall", 7}, {"p", 3.0}}}; },
         "standardStoreys[0].memberLoads[0]: wall 7 does not exist (there are 5)"},
        {"bad parameter number", [&](json& m) { m["parameters"]["x1"] = 1; }, "parameters.\"x1\": a parameter is named by its number"},
        {"newer version", [&](json& m) { m["version"] = 2; }, "version: version 2 is not supported"},
        {"bad grade text", [&](json& m) { storey(m)["walls"][1]["mortar"] = "M seven"; }, "standardStoreys[0].walls[1].mortar: expected a number or a grade"},
        // Grades the strength tables of GB 50003-2011 cannot take: refused,
        // never replaced by a default (M0, fresh mortar, is a grade).
        {"mortar above M20", [&](json& m) { storey(m)["walls"][1]["mortar"] = "M25"; },
         "standardStoreys[0].walls[1].mortar: mortar grade M25 is outside M0 .. M20"},
        {"negative mortar", [&](json& m) { storey(m)["walls"][1]["mortar"] = -1; },
         "standardStoreys[0].walls[1].mortar: mortar grade M-1 is outside M0 .. M20"},
        {"block MU0", [&](json& m) { storey(m)["walls"][1]["block"] = "MU0"; },
         "standardStoreys[0].walls[1].block: block grade MU0 is outside MU0.1 .. MU100"},
        {"storey mortar M60", [&](json& m) { storey(m)["masonry"] = {{"mortar", "M60"}}; },
         "standardStoreys[0].masonry.mortar: mortar grade M60 is outside M0 .. M20"},
        {"storey block 0", [&](json& m) { storey(m)["masonry"] = {{"block", 0}}; },
         "standardStoreys[0].masonry.block: block grade MU0 is outside MU0.1 .. MU100"},
        {"shear reduction above 1", [&](json& m) { storey(m)["walls"][1]["shearReduction"] = 1.2; },
         "standardStoreys[0].walls[1].shearReduction: factor 1.200000 is not in (0, 1]"},
        {"unknown member status", [&](json& m) { storey(m)["walls"][1]["status"] = "added"; },
         "standardStoreys[0].walls[1].status: unknown status \"added\" (existing or new)"},
        {"unknown mortar type", [&](json& m) { storey(m)["masonry"] = {{"mortar", "M5"}, {"mortarType", 2}}; },
         "standardStoreys[0].masonry: mortar type 2 is unknown (0 mixed, 1 cement)"},
        {"storey concrete grade too low", [&](json& m) { storey(m)["concrete"] = {{"beams", "C5"}}; },
         "standardStoreys[0].concrete.beams: concrete grade C5 is outside C10 .. C100"},
        {"masonry flag as a number", [&](json& m) { m["masonry"] = 1; }, "masonry: expected true or false, found a number"},
    };
    for (const Case& c : cases) {
        json m = BaseModel();
        c.edit(m);
        GoxData::ModelDocument doc;
        std::string error;
        EXPECT_FALSE(GoxData::ParseModelText(m.dump(), "/p/building.json", doc, error)) << c.name;
        EXPECT_EQ(error.rfind("/p/building.json: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ":\n  got      " << error << "\n  expected " << c.expected;
    }
}

TEST_F(GoxLoad, BrokenTextIsRefusedWithWhereItBroke)
{
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"{\"format\": \"masonry-building-model\",\n \"name\": }", "/p/building.json: JSON syntax error at line 2, column 10"},
        {"", "JSON syntax error"},
        {"{\"name\": \"a\", \"name\": \"b\"}", "the key \"name\" appears twice in one object"},
        // Again after a nested object that has the key too, and among many keys.
        {"{\"a\": {\"b\": 1, \"a\": 2}, \"c\": [{\"a\": 1}], \"a\": 4}", "the key \"a\" appears twice in one object"},
        {"{" + [] { std::string t; for (int k = 0; k < 40; ++k) t += "\"k" + std::to_string(k) + "\": 1, "; return t; }() + "\"k7\": 2}", "the key \"k7\" appears twice in one object"},
        {std::string(200, '[') + std::string(200, ']'), "deeper than 32 levels"},
        {"[1, 2]", "the file: expected an object, found a list"},
        {"{\"storeys\": []}", "missing \"standardStoreys\""},
        {"{\"name\": \"\xff\"}", "JSON syntax error"},
    };
    for (const auto& c : cases) {
        GoxData::ModelDocument doc;
        std::string error;
        EXPECT_FALSE(GoxData::ParseModelText(c.text, "/p/building.json", doc, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // One key in sibling and nested objects, and 40 keys of one object, are
    // no repeat: the text gets past the parser and is refused for what its
    // keys are.
    std::string many = "{\"x\": {\"a\": 1}, \"y\": {\"a\": {\"a\": 2}}, \"z\": {";
    for (int k = 0; k < 40; ++k) many += (k ? ", \"k" : "\"k") + std::to_string(k) + "\": 1";
    many += "}}";
    GoxData::ModelDocument doc;
    std::string error;
    EXPECT_FALSE(GoxData::ParseModelText(many, "/p/building.json", doc, error));
    EXPECT_EQ(error.find("appears twice"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown key \"x\""), std::string::npos) << error;
}

// A model of several standard storeys is parsed storey by storey side by
// side. The same text with the list's key written with an escape ("S" as
// \u0053) is parsed whole: both must give the same model, or be refused with
// the same message, whichever storeys and other items are broken and however.
TEST_F(GoxLoad, AModelReadStoreyByStoreyIsTheModelReadWhole)
{
    auto model = [] {
        json m = BaseModel();
        for (int k = 1; k <= 2; ++k) {
            json s = m["standardStoreys"][0];
            s["name"] = "S" + std::to_string(k);
            m["standardStoreys"].push_back(s);
            m["storeys"].push_back({{"standard", k}, {"height", 3000}});
        }
        return m;
    };
    auto wholeText = [](std::string text) {
        const std::string key = "\"standardStoreys\"";
        const size_t at = text.find(key);
        return at == std::string::npos ? text : text.replace(at, key.size(), "\"standard\\u0053toreys\"");
    };
    // A text edit after the n-th occurrence of `after`.
    auto insertAfter = [](std::string text, const std::string& after, int n, const std::string& what) {
        size_t at = 0;
        for (int i = 0; i <= n; ++i) at = text.find(after, i ? at + 1 : 0);
        return text.insert(at + after.size(), what);
    };
    auto dumped = [&](const std::function<void(json&)>& edit) {
        json m = model();
        edit(m);
        return m.dump(2);
    };
    auto walls = [](json& m, int s) -> json& { return m["standardStoreys"][s]["walls"]; };
    // The file's object, the list and the storey's object are three levels.
    const std::string deep = std::string(30, '[') + std::string(30, ']');
    const struct {
        const char* name;
        std::string text;
        const char* expected;  // in the message; null for a valid model
    } cases[] = {
        {"valid", dumped([](json&) {}), nullptr},
        {"faults in two storeys", dumped([&](json& m) { walls(m, 2)[0]["thickness"] = -1; walls(m, 1)[2]["thickness"] = -240; }),
         "standardStoreys[1].walls[2]: thickness -240"},
        {"unknown keys in two storeys", dumped([](json& m) { m["standardStoreys"][2]["bogus2"] = 1; m["standardStoreys"][1]["bogus1"] = 1; }),
         "standardStoreys[1]: unknown key \"bogus1\""},
        {"an unknown key in a storey after a section's shape", dumped([](json& m) {
             m["standardStoreys"][1]["bogus"] = 1;
             m["columnSections"][0]["shape"] = "oval";
         }), "columnSections[0].shape"},
        {"an unknown key in a storey before one in the storey list", dumped([](json& m) {
             m["standardStoreys"][2]["bogus"] = 1;
             m["storeys"][0]["bogus"] = 1;
         }), "standardStoreys[2]: unknown key"},
        {"a storey's fault after a section's", dumped([&](json& m) { walls(m, 1)[2]["thickness"] = -240; m["columnSections"][0]["b"] = -1; }),
         "columnSections[0]"},
        {"a storey's fault before a storey list's", dumped([&](json& m) { walls(m, 2)[2]["thickness"] = -240; m["storeys"][0]["height"] = -1; }),
         "standardStoreys[2].walls[2]"},
        {"a key twice in a storey, a section broken", insertAfter(dumped([](json& m) { m["columnSections"][0]["b"] = -1; }), "\"name\": \"S2\"", 0, ", \"name\": \"S3\""),
         "the key \"name\" appears twice"},
        {"a key twice in the file's object", insertAfter(dumped([](json&) {}), "\"version\": 1", 0, ", \"version\": 1"), "the key \"version\" appears twice"},
        {"a comma missing in a storey", [&] { std::string t = dumped([](json&) {}); const size_t at = t.find("\"S1\","); return t.erase(at + 4, 1); }(),
         "JSON syntax error at line"},
        {"text after the object", dumped([](json&) {}) + "\n x", "JSON syntax error at line"},
        {"a storey's list unclosed", [&] { std::string t = dumped([](json&) {}); return t.substr(0, t.find("\"storeys\"")); }(), "JSON syntax error"},
        {"nesting too deep in a storey", insertAfter(dumped([](json&) {}), "\"name\": \"S1\"", 0, ", \"grades\": " + std::string(31, '[') + std::string(31, ']')),
         "deeper than 32 levels"},
        {"nesting at the limit in a storey", insertAfter(dumped([](json&) {}), "\"name\": \"S1\"", 0, ", \"grades\": " + deep),
         "standardStoreys[1].grades"},
        {"an entry of the list not an object", insertAfter(dumped([](json&) {}), "\"standardStoreys\": [", 0, "7, "), "standardStoreys[0]"},
    };
    for (const auto& c : cases) {
        GoxData::ModelDocument parts, whole;
        std::string partsError, wholeError;
        const bool partsOk = GoxData::ParseModelText(c.text, "/p/building.json", parts, partsError);
        const bool wholeOk = GoxData::ParseModelText(wholeText(c.text), "/p/building.json", whole, wholeError);
        EXPECT_EQ(partsOk, c.expected == nullptr) << c.name << ": " << partsError;
        EXPECT_EQ(partsOk, wholeOk) << c.name;
        EXPECT_EQ(partsError, wholeError) << c.name;
        if (c.expected) {
            EXPECT_NE(partsError.find(c.expected), std::string::npos) << c.name << ": " << partsError;
        }
        if (partsOk && wholeOk) {
            EXPECT_EQ(GoxData::WriteModelText(parts), GoxData::WriteModelText(whole)) << c.name;
        }
    }
}

TEST_F(GoxLoad, AFailedLoadKeepsTheModelThatWasLoaded)
{
    const fs::path good = TempFolder("good");
    const fs::path bad = TempFolder("bad");
    WriteText(good / "building.json", BaseModel().dump());
    json broken = BaseModel();
    broken["standardStoreys"][0]["walls"][2]["thickness"] = -240;
    WriteText(bad / "building.json", broken.dump());

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(good.wstring().c_str()), 0) << GoxData::LastError();
    goxModelFloor* floor = goxProjectInfo::FloorAt(0);
    const std::uint64_t generation = GoxData::ModelGeneration();

    EXPECT_NE(goxProjectInfo::LoadProjectInfo(bad.wstring().c_str()), 0);
    EXPECT_NE(GoxData::LastError().find((bad / "building.json").string() + ": standardStoreys[0].walls[2]: thickness -240"), std::string::npos)
        << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);
    EXPECT_EQ(floor->NumWallSeg(), 5);
    EXPECT_EQ(GoxData::ModelGeneration(), generation);
    EXPECT_EQ(GoxData::CurrentModelFile(), fs::absolute(good / "building.json"));

    // Missing folders and files are refused the same way.
    EXPECT_NE(goxProjectInfo::LoadProjectInfo((bad / "nowhere").wstring().c_str()), 0);
    EXPECT_NE(goxProjectInfo::LoadProjectInfo(L"/no/such/model.json"), 0);
    EXPECT_NE(GoxData::LastError().find("does not exist"), std::string::npos);
    EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);

    // A builder model that fails its check does not replace it either.
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(1000, 0), -1);
    std::string error;
    EXPECT_NE(b.Install(&error), 0);
    EXPECT_NE(error.find("model \"test\": standardStoreys[0].walls[0]: thickness -1 is not positive"), std::string::npos) << error;
    EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);

    // The project path has the system's form: backslashes and one at the end.
    const CString path = goxProjectInfo::ProjectPath();
    EXPECT_EQ(path.Find(L'/'), -1);
    EXPECT_EQ(path[path.GetLength() - 1], L'\\');
    // Reloading reads the file again.
    EXPECT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    EXPECT_EQ(goxProjectInfo::NumFloor(), 1);
}

// Storey and member objects are held by callers across a reload of the open
// project; they stay valid while the model file is unchanged.
TEST_F(GoxLoad, ReloadKeepsTheObjectsWhileTheFileIsUnchanged)
{
    const fs::path folder = TempFolder("reload");
    WriteText(folder / "building.json", BaseModel().dump());
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    goxModelFloor* floor = goxProjectInfo::FloorAt(0);
    ASSERT_NE(floor, nullptr);
    goxWallSeg* wall = floor->WallSegAt(0);
    ASSERT_NE(wall, nullptr);

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);
    // Used after the call: ASan reports a use after free if it was rebuilt.
    EXPECT_EQ(floor->WallSegAt(0), wall);
    EXPECT_EQ(wall->Thickness(), 240.0);

    // An edited file is read again.
    json edited = BaseModel();
    edited["standardStoreys"][0]["walls"][0]["thickness"] = 370;
    WriteText(folder / "building.json", edited.dump());
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);

    // Clear, then reload, opens the same project again.
    goxProjectInfo::ClearData();
    EXPECT_EQ(goxProjectInfo::IsProjectLoaded(), 0);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::IsProjectLoaded(), 1);
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);
}

// The plug-in clears the project and loads it again each time its tab is
// entered. An unchanged model file, old or just written (its text compared
// then), brings the closed project back as it was built: the same storey
// and member objects, with no standard storey current and no list
// prepared, as a fresh build has them. An edited file is built anew, and a
// project opened by its folder lets the closed one's storeys go.
TEST_F(GoxLoad, ReopeningAnUnchangedFileBringsTheClosedProjectBack)
{
    const fs::path folder = TempFolder("reopen");
    const fs::path file = folder / "building.json";
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "a file written an hour ago" : "a file just written");
        WriteText(file, BaseModel().dump());
        if (old) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
        goxModelFloor* floor = goxProjectInfo::FloorAt(0);
        ASSERT_NE(floor, nullptr);
        goxWallSeg* wall = floor->WallSegAt(0);
        ASSERT_EQ(goxProjectInfo::ReadStdFlr(1), 0);
        floor->PrepareAxisGrids(0);

        goxProjectInfo::ClearData();
        EXPECT_EQ(goxProjectInfo::FloorAt(0), nullptr);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
        EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);
        EXPECT_EQ(floor->WallSegAt(0), wall);
        EXPECT_EQ(wall->Thickness(), 240.0);
        EXPECT_EQ(goxProjectInfo::CurrentStdFlr(), -1);
        EXPECT_EQ(floor->PreparedCount(), 0);

        // Edited while closed (same size): read and built anew.
        goxProjectInfo::ClearData();
        json edited = BaseModel();
        edited["standardStoreys"][0]["walls"][0]["thickness"] = 370;
        WriteText(file, edited.dump());
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
        EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);

        // Closed, then another project opened by its folder that fails to
        // load: the closed one still opens again, built from what it was read
        // from.
        goxProjectInfo::ClearData();
        const fs::path other = TempFolder(old ? "reopen-other-old" : "reopen-other");
        WriteText(other / "building.json", "{ not a model");
        EXPECT_NE(goxProjectInfo::LoadProjectInfo(other.wstring().c_str()), 0);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
        EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);
        goxProjectInfo::ClearData();
    }
}

// A reload may trust an unchanged size and modification time only for a file
// written well before it was read; an edit of the same size is read either
// way: right after the read (above) and long after an old file was read,
// with the project open or closed (ClearData) in between.
TEST_F(GoxLoad, ReloadReadsASameSizeEditOfAnOldFile)
{
    const fs::path folder = TempFolder("reload-old");
    const fs::path file = folder / "building.json";
    WriteText(file, BaseModel().dump());
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    goxModelFloor* floor = goxProjectInfo::FloorAt(0);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    EXPECT_EQ(goxProjectInfo::FloorAt(0), floor);

    json edited = BaseModel();
    edited["standardStoreys"][0]["walls"][0]["thickness"] = 370;
    const std::string text = edited.dump();
    ASSERT_EQ(text.size(), BaseModel().dump().size());
    WriteText(file, text);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);

    // Closed and opened again, an old file that has not changed is built
    // again as it was; one edited (same size) while the project was closed is
    // read anew.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    goxProjectInfo::ClearData();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 370.0);
    goxProjectInfo::ClearData();
    edited["standardStoreys"][0]["walls"][0]["thickness"] = 490;
    WriteText(file, edited.dump());
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 490.0);
    goxProjectInfo::ClearData();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0) << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::FloorAt(0)->WallSegAt(0)->Thickness(), 490.0);
}

TEST_F(GoxLoad, WrittenModelsReadBackTheSame)
{
    GoxData::ModelBuilder b(L"round trip 砌体");
    const int a = b.Joint(0, 0), c = b.Joint(4500, 0), d = b.Joint(4500, 3900), e = b.Joint(0, 3900);
    b.Wall(a, c, 370).Eccentricity(-65).Window(1200, 1800).Masonry(7.5, 10);
    b.Wall(c, d, 240).Door(300, 900).Masonry(0.0, 10);  // its own M0: fresh mortar
    b.ArcWall(d, e, 2250, 1950 - 2250 * 1.0, 240);
    b.Wall(e, a, 200).Concrete(30).TopOffsets(0, -300);
    b.Column(a, 240, 240).Constructional().Rotation(30);
    b.CircleColumn(d, 400);
    b.Beam(a, c, 250, 500).Virtual();
    b.Room({a, c, d, e}, 4.5, 2.0, L"卧室");
    b.JointLoad(c, 2, 10.0, 1.0);
    b.MemberLoad(GoxData::MemberLoadData::kBeam, 0, 1, 1, 3.5);
    b.Param(101, 10111).Param(202, 0.45).ParamInts(213, {4, 6, 0, 0}).ParamFloats(214, {12.0, 1.0, 0.8, -0.5, -0.7, 0, 0, 0, 0, 0, 0, 0, 0});
    b.Storeys(2, 0, 2900);
    const fs::path folder = TempFolder("roundtrip");
    std::string error;
    ASSERT_TRUE(b.WriteProject(folder, &error)) << error;

    GoxData::ModelDocument doc;
    ASSERT_TRUE(GoxData::ReadModelFile(folder / "building.json", doc, error)) << error;
    EXPECT_EQ(doc.name, L"round trip 砌体");
    EXPECT_EQ(doc.standardStoreys[0].rooms[0].name, L"卧室");
    EXPECT_EQ(GoxData::WriteModelText(doc), ReadText(folder / "building.json"));

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
    goxModelFloor* f = goxProjectInfo::FloorAt(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LevelBottom(), 2900.0);
    EXPECT_EQ(f->WallSegAt(0)->MortarGrade(), 7.5);
    // M0 is a grade of the wall's own, not the absence of one.
    EXPECT_TRUE(f->WallSegAt(1)->HasMortarGrade());
    EXPECT_EQ(f->WallSegAt(1)->MortarGrade(), 0.0);
    EXPECT_FALSE(f->WallSegAt(2)->HasMortarGrade());
    EXPECT_FALSE(f->WallSegAt(2)->HasBlockGrade());
    EXPECT_EQ(f->WallSegAt(0)->Eccentricity(), -65.0);
    EXPECT_TRUE(f->WallSegAt(2)->IsArc());
    EXPECT_EQ(f->WallSegAt(3)->Material(), 6);
    EXPECT_EQ(f->WallSegAt(3)->LevelTop2(), 2600.0);
    EXPECT_TRUE(f->ColSegAt(1)->Section()->IsCircle());
    EXPECT_TRUE(f->BeamSegAt(0)->IsVirtual());
    EXPECT_EQ(GoxData::CurrentModel()->parameters.at(213).values, (std::vector<double>{4, 6, 0, 0}));
    EXPECT_FALSE(GoxData::CurrentModel()->parameters.at(213).isFloat);
}

struct Example {
    const char* folder;
    int storeys;
    int standards;
    int structure;   // parameter 101
    int intensity;   // parameter 302
    int towers;
};

const Example kExamples[] = {
    {"brick-residence", 6, 5, 10111, 30202, 1},
    {"bottom-frame", 5, 4, 10112, 30202, 1},
    {"two-towers", 4, 3, 10111, 30203, 2},
};

TEST_F(GoxLoad, ExamplesLoad)
{
    for (const Example& ex : kExamples) {
        SCOPED_TRACE(ex.folder);
        const fs::path folder = SourceDir() / "examples" / ex.folder;
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.wstring().c_str()), 0) << GoxData::LastError();
        ASSERT_EQ(goxProjectInfo::NumFloor(), ex.storeys);
        const GoxData::ModelDocument* doc = GoxData::CurrentModel();
        EXPECT_EQ(static_cast<int>(doc->standardStoreys.size()), ex.standards);
        EXPECT_EQ(doc->parameters.at(101).values.front(), ex.structure);
        EXPECT_EQ(doc->parameters.at(302).values.front(), ex.intensity);
        EXPECT_EQ(std::max<int>(1, static_cast<int>(doc->towers.size())), ex.towers);
        // Parameters that every storey calculation reads are all there.
        for (int no : {302, 303, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 801, 803, 804, 805, 1113, 1112, 1812,
                       901, 106, 1111, 101, 1109, 1813, 1110, 212, 213, 214}) {
            EXPECT_TRUE(doc->parameters.count(no)) << "parameter " << no;
        }
        double level = goxProjectInfo::FloorAt(0)->LevelBottom();
        for (int i = 0; i < goxProjectInfo::NumFloor(); ++i) {
            goxModelFloor* f = goxProjectInfo::FloorAt(i);
            EXPECT_EQ(f->LevelBottom(), level);
            level = f->LevelTop();
            EXPECT_GT(f->NumCntWall(), 0);
            // Every wall segment belongs to a continuous wall at its position.
            for (int w = 0; w < f->NumWallSeg(); ++w) {
                const goxWallSeg* s = f->WallSegAt(w);
                ASSERT_NE(s->CntWall(), nullptr);
                EXPECT_EQ(s->CntWall()->WallSegAt(s->CntWallPos()), s);
            }
            // Every room has an area load.
            for (const auto& r : doc->standardStoreys[static_cast<size_t>(f->StdFlrNo())].rooms) {
                EXPECT_GT(r.dead, 0.0);
                EXPECT_FALSE(r.edges.empty());
            }
        }
    }
}

TEST_F(GoxLoad, ExamplesAreWhatAnEngineerDrew)
{
    // Brick residence: 370 outer walls with a window in every south bay, tie
    // columns at the corners, the staircase bays leave gaps in the B line.
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo((SourceDir() / "examples" / "brick-residence").wstring().c_str()), 0)
        << GoxData::LastError();
    goxModelFloor* f = goxProjectInfo::FloorAt(2);
    int gaps = 0, windows = 0, corners = 0;
    for (int i = 0; i < f->NumCntWall(); ++i) {
        const goxCntWall* w = f->CntWallAt(i);
        for (int g = 0; g < w->NumGrid(); ++g) gaps += w->WallSegAt(g) ? 0 : 1;
    }
    for (int i = 0; i < f->NumWallSeg(); ++i) {
        const goxWallSeg* s = f->WallSegAt(i);
        if (s->HasHole() && s->HoleDef()->Kind() == goxWallHoleDef::kWindow) ++windows;
    }
    for (int j = 0; j < f->NumJointMain(); ++j) {
        std::vector<goxWallSeg*> ws;
        if (f->FindWallsByJoint(f->JointMainAt(j), ws) == 2 && f->ColSegAtJoint(j) && f->ColSegAtJoint(j)->IsGouZao()) ++corners;
    }
    EXPECT_EQ(gaps, 4);      // lines B and C in both staircases
    EXPECT_GE(windows, 20);
    EXPECT_EQ(corners, 4);

    // Two towers: the podium's curved front is one continuous arc wall with a
    // reversed grid; the tower storeys' joints belong to towers 1 and 2.
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo((SourceDir() / "examples" / "two-towers").wstring().c_str()), 0)
        << GoxData::LastError();
    const goxModelFloor* podium = goxProjectInfo::FloorAt(0);
    const goxCntWall* arc = nullptr;
    for (int i = 0; i < podium->NumCntWall(); ++i) {
        if (podium->CntWallAt(i)->IsArc()) arc = podium->CntWallAt(i);
    }
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->NumGrid(), 2);
    EXPECT_NE(arc->IsReversed(0), arc->IsReversed(1));
    const goxModelFloor* tower = goxProjectInfo::FloorAt(1);
    int t1 = 0, t2 = 0;
    for (int j = 0; j < tower->NumJointMain(); ++j) (tower->JointMainAt(j)->TowerNo() == 1 ? t1 : t2)++;
    EXPECT_EQ(t1, 12);
    EXPECT_EQ(t2, 12);

    // Bottom frame: concrete walls and columns in the frame storey, walls on
    // frame beams above.
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo((SourceDir() / "examples" / "bottom-frame").wstring().c_str()), 0)
        << GoxData::LastError();
    const goxModelFloor* frame = goxProjectInfo::FloorAt(0);
    EXPECT_EQ(frame->NumColSeg(), 21);
    for (int i = 0; i < frame->NumWallSeg(); ++i) EXPECT_EQ(frame->WallSegAt(i)->Material(), 6);
    const goxFloorRelation* rel = goxProjectInfo::FloorRelationAt(0, 1, 0);
    ASSERT_NE(rel, nullptr);
    for (int j = 0; j < frame->NumJointMain(); ++j) EXPECT_GE(rel->UpperJointIndex(j), 0);
}

// Truncated and corrupted copies of the examples are refused with a message
// (or, rarely, still valid) and never crash. Fixed seed, bounded count.
TEST_F(GoxLoad, DamagedExamplesNeverCrash)
{
    std::mt19937 rng(20240611u);
    const std::string bytes = "{}[],:\"0123456789.-eE \nxtrue";
    int refused = 0, accepted = 0;
    for (const Example& ex : kExamples) {
        const fs::path file = SourceDir() / "examples" / ex.folder / "building.json";
        const std::string text = ReadText(file);
        ASSERT_FALSE(text.empty()) << file;
        for (int round = 0; round < 120; ++round) {
            std::string copy = text;
            if (round < 40) {
                copy.resize(std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng));
            } else {
                const int hits = 1 + static_cast<int>(rng() % 4);
                for (int h = 0; h < hits; ++h) {
                    const size_t at = std::uniform_int_distribution<size_t>(0, copy.size() - 1)(rng);
                    copy[at] = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : bytes[rng() % bytes.size()];
                }
            }
            GoxData::ModelDocument doc;
            std::string error;
            if (GoxData::ParseModelText(copy, file.string(), doc, error)) {
                ++accepted;
            } else {
                ++refused;
                EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
            }
        }
    }
    EXPECT_GT(refused, 200);
    RecordProperty("accepted", accepted);
}

}  // namespace
