// The model check on what the form of a model file lets through: project
// names that are no plain file name, member IDs at the top of int, and
// buildings with nothing to calculate (no masonry wall, storeys inside one
// another, walls and storeys of no size); and the model writer on a
// read-only model file.
#include <GoxData.h>
#include <GoxData/standin.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One storey of four 240 mm brick walls round a 6.0 m x 4.5 m room, a window
// in the south wall, a tie column and a beam: seven members.
json SmallModel()
{
    return json::parse(R"({
      "format": "masonry-building-model", "version": 1, "name": "small",
      "columnSections": [{"shape": "rect", "b": 240, "h": 240}],
      "standardStoreys": [{
        "joints": [[0, 0], [6000, 0], [6000, 4500], [0, 4500]],
        "grids": [[0, 1], [1, 2], [2, 3], [3, 0]],
        "walls": [
          {"grid": 0, "thickness": 240, "opening": {"offset": 2000, "width": 1500, "height": 1500, "sill": 900}},
          {"grid": 1, "thickness": 240}, {"grid": 2, "thickness": 240}, {"grid": 3, "thickness": 240}],
        "columns": [{"joint": 0, "section": 0, "constructional": true}],
        "beams": [{"grid": 1, "b": 250, "h": 500}],
        "rooms": [{"joints": [0, 1, 2, 3], "dead": 5.0, "live": 2.0}]
      }],
      "storeys": [{"standard": 0, "height": 3000}, {"standard": 0, "height": 3000}]
    })");
}

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TempFolder {
public:
    TempFolder() : m_path(fs::temp_directory_path() / ("goxdata-check-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count)))
    {
        fs::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    static inline int s_count = 0;
    fs::path m_path;
};

// The message a model is refused with; empty when it is taken.
std::string Refusal(const json& m)
{
    GoxData::ModelDocument doc;
    std::string error;
    if (GoxData::ParseModelText(m.dump(), "/p/building.json", doc, error)) return {};
    EXPECT_FALSE(error.empty());
    return error;
}

class GoxCheck : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }
};

// ---------------------------------------------------------------- project name

TEST_F(GoxCheck, ANameThatIsNoPlainFileNameIsRefusedSayingWhy)
{
    const std::string chinese67 = [] {
        std::string s;
        for (int i = 0; i < 67; ++i) s += "砌";  // 3 bytes each: 201
        return s;
    }();
    const struct {
        std::string name;
        const char* expected;
    } cases[] = {
        {"../../escaped", "name: the project name holds the path separator '/'"},
        {"../other/Other", "name: the project name holds the path separator '/'"},
        {"sub/dir", "name: the project name holds the path separator '/'"},
        {"sub\\dir", "name: the project name holds the path separator '\\'"},
        {"C:escaped", "name: the project name holds ':', which a file name cannot hold"},
        {"..", "name: the project name holds \"..\", which names the folder above"},
        {"a..b", "name: the project name holds \"..\""},
        {".", "name: the project name starts with '.', which makes a hidden file"},
        {".hidden", "name: the project name starts with '.'"},
        {std::string("a\0b", 3), "name: the project name holds the control character U+0000"},
        {"line\nbreak", "name: the project name holds the control character U+000A"},
        {"tab\there", "name: the project name holds the control character U+0009"},
        {"del\x7f", "name: the project name holds the control character U+007F"},
        {"", "name: the project name is empty"},
        {std::string(201, 'a'), "name: the project name is 201 bytes long (UTF-8), more than the 200 allowed"},
        {std::string(300, 'a'), "name: the project name is 300 bytes long (UTF-8), more than the 200 allowed"},
        {chinese67, "name: the project name is 201 bytes long (UTF-8), more than the 200 allowed"},
    };
    for (const auto& c : cases) {
        json m = SmallModel();
        m["name"] = c.name;
        const std::string error = Refusal(m);
        EXPECT_EQ(error.rfind("/p/building.json: ", 0), 0u) << json(c.name).dump() << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << json(c.name).dump() << ":\n  got      " << error
                                                             << "\n  expected " << c.expected;
    }
}

TEST_F(GoxCheck, PlainNamesChineseIncludedAreTakenAsTheyAre)
{
    std::string chinese66;
    for (int i = 0; i < 66; ++i) chinese66 += "砌";  // 198 bytes
    const std::string names[] = {"small", "宿舍楼", "二号楼 (旧)", "v1.2 final", "a.", chinese66, std::string(200, 'a')};
    for (const std::string& name : names) {
        json m = SmallModel();
        m["name"] = name;
        GoxData::ModelDocument doc;
        std::string error;
        ASSERT_TRUE(GoxData::ParseModelText(m.dump(), "/p/building.json", doc, error)) << name << ": " << error;
        // Kept byte for byte: the writer gives it back as it was read.
        EXPECT_EQ(json::parse(GoxData::WriteModelText(doc))["name"], name);
    }
}

// Without "name" the project takes its folder's name; the writer leaves an
// empty name out, so that what it writes reads back.
TEST_F(GoxCheck, AModelWithoutANameIsWrittenWithoutOne)
{
    json m = SmallModel();
    m.erase("name");
    GoxData::ModelDocument doc;
    std::string error;
    ASSERT_TRUE(GoxData::ParseModelText(m.dump(), "/p/building.json", doc, error)) << error;
    EXPECT_TRUE(doc.name.empty());
    const std::string text = GoxData::WriteModelText(doc);
    EXPECT_EQ(text.find("\"name\": \"\""), std::string::npos);
    GoxData::ModelDocument back;
    ASSERT_TRUE(GoxData::ParseModelText(text, "written", back, error)) << error;
    EXPECT_EQ(GoxData::WriteModelText(back), text);
}

// A project whose model file names it "../../escaped" is not opened, so no
// file of it lands two folders up; the model loaded before stays.
TEST_F(GoxCheck, AProjectWhoseNameClimbsOutOfItsFolderIsNotOpened)
{
    TempFolder root;
    const fs::path good = root.Path() / "good";
    const fs::path project = root.Path() / "a" / "b" / "proj";
    fs::create_directories(good);
    fs::create_directories(project);
    std::ofstream(good / "building.json") << SmallModel().dump();
    json m = SmallModel();
    m["name"] = "../../escaped";
    std::ofstream(project / "building.json") << m.dump();

    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(good.wstring().c_str()), 0) << GoxData::LastError();
    EXPECT_NE(goxProjectInfo::LoadProjectInfo(project.wstring().c_str()), 0);
    EXPECT_NE(GoxData::LastError().find("building.json: name: the project name holds the path separator '/'"),
              std::string::npos)
        << GoxData::LastError();
    EXPECT_EQ(goxProjectInfo::ProjectName(), CString(L"small"));
    EXPECT_EQ(goxProjectInfo::ProjectPath().Find(L"proj"), -1);
    // Nothing beside the folders on the way.
    for (const auto& e : fs::recursive_directory_iterator(root.Path() / "a")) {
        EXPECT_TRUE(e.is_directory() || e.path() == project / "building.json") << e.path();
    }
}

// ---------------------------------------------------------------- member IDs

// Members without an ID are numbered on from the largest given one: the
// numbers may reach 1000000000, and a given ID may be any positive int. The
// small model has six members (four walls, a column, a beam).
TEST_F(GoxCheck, IdsAtTheTopOfIntNeverWrapRound)
{
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* refused;           // empty: taken
        std::vector<int> ids;          // walls, column, beam as loaded
    };
    auto s = [](json& m) -> json& { return m["standardStoreys"][0]; };
    auto all = [&](json& m, std::vector<int> ids) {
        for (int i = 0; i < 4; ++i) s(m)["walls"][i]["id"] = ids[static_cast<size_t>(i)];
        s(m)["columns"][0]["id"] = ids[4];
        s(m)["beams"][0]["id"] = ids[5];
    };
    const Case cases[] = {
        {"INT_MAX given, six to number", [&](json& m) { s(m)["walls"][0]["id"] = INT_MAX; },
         "standardStoreys[0]: member IDs above 1000000000 leave no room to number the 5 members without one (the largest given is 2147483647)", {}},
        {"INT_MAX - 1 given on the beam", [&](json& m) { s(m)["beams"][0]["id"] = INT_MAX - 1; },
         "standardStoreys[0]: member IDs above 1000000000 leave no room to number the 5 members without one (the largest given is 2147483646)", {}},
        {"every ID given, INT_MAX among them", [&](json& m) { all(m, {INT_MAX, INT_MAX - 1, INT_MAX - 2, 1, 2, 3}); }, "",
         {INT_MAX, INT_MAX - 1, INT_MAX - 2, 1, 2, 3}},
        {"INT_MAX twice", [&](json& m) { all(m, {INT_MAX, 1, 2, 3, 4, INT_MAX}); },
         "standardStoreys[0].beams[0]: ID 2147483647 is already used by standardStoreys[0].walls[0]", {}},
        {"one past int", [&](json& m) { s(m)["walls"][2]["id"] = 2147483648LL; }, "standardStoreys[0].walls[2].id: the number is too large", {}},
        {"numbering reaches 1000000000 exactly", [&](json& m) { s(m)["walls"][0]["id"] = 999999995; }, "",
         {999999995, 999999996, 999999997, 999999998, 999999999, 1000000000}},
        {"numbering one past 1000000000", [&](json& m) { s(m)["walls"][0]["id"] = 999999996; },
         "standardStoreys[0]: member IDs above 1000000000 leave no room to number the 5 members without one", {}},
        {"INT_MIN", [&](json& m) { s(m)["walls"][0]["id"] = INT_MIN; }, "standardStoreys[0].walls[0].id: ID -2147483648 is not positive", {}},
    };
    for (const Case& c : cases) {
        json m = SmallModel();
        c.edit(m);
        GoxData::ModelDocument doc;
        std::string error;
        const bool ok = GoxData::ParseModelText(m.dump(), "/p/building.json", doc, error);
        if (*c.refused) {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(error.find(c.refused), std::string::npos) << c.name << ":\n  got      " << error << "\n  expected " << c.refused;
            continue;
        }
        ASSERT_TRUE(ok) << c.name << ": " << error;
        const auto& st = doc.standardStoreys[0];
        const std::vector<int> got = {st.walls[0].id, st.walls[1].id, st.walls[2].id, st.walls[3].id, st.columns[0].id, st.beams[0].id};
        EXPECT_EQ(got, c.ids) << c.name;
    }
}

// The storeys built from a model with IDs at the top of int carry them, all
// positive: the calculations skip a member whose ID is not.
TEST_F(GoxCheck, StoreysCarryIdsAtTheTopOfInt)
{
    TempFolder folder;
    json m = SmallModel();
    auto& s = m["standardStoreys"][0];
    s["walls"][0]["id"] = INT_MAX;
    s["walls"][1]["id"] = INT_MAX - 1;
    s["walls"][2]["id"] = 7;
    s["walls"][3]["id"] = 8;
    s["columns"][0]["id"] = 9;
    s["beams"][0]["id"] = INT_MAX - 2;
    std::ofstream(folder.Path() / "building.json") << m.dump();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.Path().wstring().c_str()), 0) << GoxData::LastError();
    for (int f = 0; f < 2; ++f) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(f);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->WallSegAt(0)->ID(), INT_MAX);
        EXPECT_EQ(floor->WallSegAt(1)->ID(), INT_MAX - 1);
        EXPECT_EQ(floor->BeamSegAt(0)->ID(), INT_MAX - 2);
        EXPECT_EQ(floor->WallSegByID(INT_MAX), floor->WallSegAt(0));
        EXPECT_EQ(floor->BeamSegByID(INT_MAX - 2), floor->BeamSegAt(0));
    }
}

// ---------------------------------------------------------------- degenerate buildings

TEST_F(GoxCheck, BuildingsWithNothingToCalculateAreRefusedNamingTheMemberOrStorey)
{
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* expected;  // empty: taken
    };
    auto s = [](json& m) -> json& { return m["standardStoreys"][0]; };
    const char* noMasonry = "/p/building.json: storeys: no storey has a masonry wall (material 1, 2, 3 or 17)";
    const Case cases[] = {
        {"no walls", [&](json& m) { s(m)["walls"] = json::array(); }, noMasonry},
        {"concrete walls only", [&](json& m) { for (auto& w : s(m)["walls"]) w["material"] = "concrete"; }, noMasonry},
        {"masonry only in a standard storey no storey uses", [&](json& m) {
             json concrete = s(m);
             for (auto& w : concrete["walls"]) w["material"] = 6;
             m["standardStoreys"].push_back(concrete);
             for (auto& st : m["storeys"]) st["standard"] = 1;
         }, noMasonry},
        {"one block wall is enough", [&](json& m) {
             for (auto& w : s(m)["walls"]) w["material"] = 6;
             s(m)["walls"][3]["material"] = "block";
         }, ""},
        {"wall 1e-300 mm thick", [&](json& m) { s(m)["walls"][2]["thickness"] = 1e-300; },
         "standardStoreys[0].walls[2]: thickness 1e-300 is thinner than 1 mm"},
        {"wall 0.999 mm thick", [&](json& m) { s(m)["walls"][1]["thickness"] = 0.999; },
         "standardStoreys[0].walls[1]: thickness 0.999 is thinner than 1 mm"},
        {"wall 1 mm thick", [&](json& m) { s(m)["walls"][1]["thickness"] = 1; }, ""},
        {"second storey starting 1 m inside the first", [&](json& m) { m["storeys"][1]["bottom"] = 2000; },
         "storeys[1]: bottom level 2000 is below the top of storeys[0] (3000): the storeys overlap"},
        {"second storey on the first's bottom", [&](json& m) { m["storeys"][1]["bottom"] = 0; },
         "storeys[1]: bottom level 0 is below the top of storeys[0] (3000): the storeys overlap"},
        {"second storey below the first", [&](json& m) { m["storeys"][1]["bottom"] = -3000; },
         "storeys[1]: bottom level -3000 is below the top of storeys[0] (3000): the storeys overlap"},
        {"levels rounded within 1 mm", [&](json& m) { m["storeys"][1]["bottom"] = 2999.5; }, ""},
        {"second storey on the first's top", [&](json& m) { m["storeys"][1]["bottom"] = 3000; }, ""},
        {"a gap between storeys", [&](json& m) { m["storeys"][1]["bottom"] = 3500; }, ""},
        {"first storey given a bottom", [&](json& m) { m["storeys"][0]["bottom"] = -500; }, ""},
        {"storey of height 0", [&](json& m) { m["storeys"][1]["height"] = 0; }, "storeys[1]: height 0 is not positive"},
        {"storey of negative height", [&](json& m) { m["storeys"][0]["height"] = -3000; }, "storeys[0]: height -3000 is not positive"},
        {"storey 1e-300 mm high", [&](json& m) { m["storeys"][1]["height"] = 1e-300; },
         "storeys[1]: height 1e-300 is lower than 1 mm"},
    };
    for (const Case& c : cases) {
        json m = SmallModel();
        c.edit(m);
        const std::string error = Refusal(m);
        if (!*c.expected) {
            EXPECT_TRUE(error.empty()) << c.name << ": " << error;
            continue;
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ":\n  got      " << error << "\n  expected " << c.expected;
    }
}

// ---------------------------------------------------------------- writer

TEST_F(GoxCheck, AReadOnlyModelFileIsNeverReplaced)
{
    TempFolder folder;
    const fs::path file = folder.Path() / "building.json";
    GoxData::ModelDocument doc;
    std::string error;
    ASSERT_TRUE(GoxData::ParseModelText(SmallModel().dump(), "small", doc, error)) << error;
    ASSERT_TRUE(GoxData::WriteModelFile(doc, file, error)) << error;
    const std::string before = ReadText(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    doc.name = L"changed";
    EXPECT_FALSE(GoxData::WriteModelFile(doc, file, error));
    EXPECT_EQ(error, file.string() + ": the model file is read-only and is not replaced");
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // No temporary is left beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1u);

    // Writable again, it is replaced.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(GoxData::WriteModelFile(doc, file, error)) << error;
    EXPECT_NE(ReadText(file).find("\"name\": \"changed\""), std::string::npos);
}

}  // namespace
