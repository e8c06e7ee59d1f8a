// A unit grade below the lowest row of its masonry's strength table, run by
// the host program on tests/buildings/door-wall-two-storeys (two storeys of
// 240 fired-brick walls round a 6000 x 4000 room; 1119 gives both storeys
// M10 / MU10; the walls have no grades of their own). GB 50003-2011 Table
// 3.2.1-1 starts at MU10: MU5 fired brick has no design strength there, and
// was once calculated as MU10 without a word (f 1.89 MPa at M10, on the
// unsafe side). Set in any of the model's places it is refused when the
// model is read, naming the grade and the table's lowest; the host exits
// with status 2 and no file of the project changes. An appraisal (1801 = 1)
// is refused the same (GB 50023-2009 has no weaker units' compressive
// strengths to take). A concrete-block wall of MU5 is held: Table 3.2.1-4
// starts there. A 1119 saved in design-parameters.json is checked against
// the walls when the calculation reads it, and the calculation is refused
// (status 4) with nothing written and the parameter left as it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFired =
    "block grade MU5 is below MU10, the lowest grade of fired brick in GB 50003-2011 Table 3.2.1-1";
// Where the records of 1119 start (after its header of four values), and
// the record of storey 2: storey, tower, M, MU, Cb, type.
constexpr size_t kStorey2 = 4 + 6;

json Building() {
    std::ifstream in(fs::path(MASONRY_SOURCE_DIR) / "tests" / "buildings" / "door-wall-two-storeys.json");
    return json::parse(in);
}

TEST(UnitGradesHostRun, AUnitBelowItsTableIsRefusedWhereverItIsSetAndNoFileChanges) {
    struct Case {
        const char* name;
        std::function<void(json& model, json& saved)> edit;
        int status;
        std::string message;  // a part of the output
    };
    auto storey = [](json& m) -> json& { return m["standardStoreys"][0]; };
    const Case cases[] = {
        {"a wall's own block",
         [&](json& m, json&) { storey(m)["walls"][1].update({{"mortar", "M10"}, {"block", "MU5"}}); }, 2,
         std::string("building.json: standardStoreys[0].walls[1].block: ") + kFired},
        {"the storey's masonry (1119 removed, so it reaches the walls)",
         [&](json& m, json&) {
             m["parameters"].erase("1119");
             storey(m)["masonry"]["block"] = "MU5";
         },
         2, std::string("building.json: standardStoreys[0].masonry.block: ") + kFired +
                " (walls[0] takes the storey's grades)"},
        {"1119 of the model file",
         [](json& m, json&) { m["parameters"]["1119"][kStorey2 + 3] = 5.0; }, 2,
         std::string("building.json: parameters.\"1119\": ") + kFired +
             " (the record of storey 2, tower 1, whose grades standardStoreys[0].walls[0] takes)"},
        {"an appraisal of the existing building",
         [&](json& m, json&) {
             m["parameters"]["1801"] = 1;
             storey(m)["walls"][1].update({{"mortar", "M10"}, {"block", "MU5"}});
         },
         2, std::string("building.json: standardStoreys[0].walls[1].block: ") + kFired},
        {"1119 saved below every table (MU3 < MU5 of concrete block)",
         [](json& m, json& saved) {
             json v = m["parameters"]["1119"];
             v[kStorey2 + 3] = 3.0;
             saved = {{"values", json::array({{{"no", 1119}, {"floats", v}}})}};
         },
         2,
         "design-parameters.json: design parameter 1119 (masonry grades per storey and tower): the record of "
         "storey 2, tower 1 has block grade MU3, below MU5"},
        {"1119 saved with MU5 for the storey's fired brick: the calculation is refused",
         [](json& m, json& saved) {
             json v = m["parameters"]["1119"];
             v[kStorey2 + 3] = 5.0;
             saved = {{"values", json::array({{{"no", 1119}, {"floats", v}}})}};
         },
         4,
         "设计参数1119（各层各塔砌体材料强度等级）中第2层第1塔的块体强度等级MU5低于烧结普通砖和烧结多孔砖的最低等级MU10"
         "（GB 50003-2011表3.2.1-1）（该层walls[0]取此等级），未采用"},
        // Control: the same wall of concrete block, MU5 being Table
        // 3.2.1-4's lowest row.
        {"a concrete-block wall of MU5 is held",
         [&](json& m, json&) {
             storey(m)["walls"][1].update({{"material", 3}, {"mortar", "M10"}, {"block", "MU5"}});
         },
         0, "砌体计算完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path project = dir.Path() / "p";
        fs::create_directories(project);
        json model = Building(), saved;
        c.edit(model, saved);
        std::ofstream(project / "building.json") << model.dump(1);
        if (!saved.is_null())
            std::ofstream(project / "design-parameters.json") << saved.dump(1);
        const auto before = testsupport::FolderBytes(project);
        const std::string out = testsupport::RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=" + std::to_string(c.status) + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        if (c.status == 2) {
            EXPECT_TRUE(testsupport::FolderBytes(project) == before) << out;
        } else if (c.status == 4) {
            // The calculation wrote nothing; the store, saved on entering
            // the tab, keeps the user's 1119 as it was given.
            EXPECT_FALSE(fs::exists(project / "QTTotal.out"));
            std::ifstream in(project / "design-parameters.json");
            const json store = json::parse(in);
            bool kept = false;
            for (const json& e : store["values"])
                if (e["no"] == 1119)
                    kept = e["floats"] == saved["values"][0]["floats"];
            EXPECT_TRUE(kept) << store.dump() << "\n" << saved.dump();
        }
    }
}

}  // namespace
