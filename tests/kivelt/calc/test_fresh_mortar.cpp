// Mortar M0 as an engineer checks a building under construction: masonry
// laid in fresh mortar has the strength of the tables' zero column (GB
// 50003-2011 3.2.4), and its shear strength along the bed joints is zero
// (Appendix B: fv,m = k5 sqrt(f2) with f2 = 0), so the seismic shear
// strength fvE = zetaN fv is zero too. The top storey of the brick residence
// (standard storey 5, M5 and MU10 fired brick) is given M0 in each of the
// three ways a grade is set: its record in parameter 1119 (walls without
// grades of their own), the walls' own "mortar": "M0" in the model file,
// and the user's grades of "SetMat" on its walls. None of them may come back
// as the default M5 (fv 0.11 MPa).
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../model/test_project_fixture.h"

namespace {

constexpr int kTop = 5;        // storey 6, from 0
constexpr int kTopStd = 4;     // its standard storey, from 0
constexpr int kMasonry = 1;    // fired brick

class FreshMortar : public projecttest::ProjectHost {
protected:
    // The brick residence with its model file edited, opened, converted with
    // the grades of parameter 1119 and calculated up to the walls' shear
    // capacity; `beforeChain` runs on the converted model.
    void Calculate(const std::function<void(nlohmann::json&)>& edit,
                   const std::function<void()>& beforeChain = nullptr) {
        const char* source = std::getenv("MASONRY_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::ifstream in(std::filesystem::path(source) / "examples" / "brick-residence" / "building.json");
        nlohmann::json model = nlohmann::json::parse(in);
        edit(model);
        std::ofstream(dir / "building.json") << model.dump();
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
        // As the calculation driver does it: the grades of 1119, then the
        // conversion with the loads.
        ASSERT_EQ(Project().GetMatGradesFromPre(0, 0, 0), 1);
        ASSERT_NO_FATAL_FAILURE(ConvertOpenedModel());
        ASSERT_EQ(Global().GetFloorNum(), 6);
        if (beforeChain)
            beforeChain();
        Global().CalcWallStiffness();
        Global().CalcShearV();
        Global().CalcResistanceV();
    }

    static qtFloor& Top() { return (*Global().GetFloorVector())[kTop]; }

    // The masonry small walls of the top storey that carry shear.
    static std::vector<const qtSmallWall*> TopWalls() {
        std::vector<const qtSmallWall*> walls;
        for (const qtSmallWall& s : *Top().GetSmallWallVector())
            if (s.GetMatType() == kMasonry && s.GetShearV() > 0.0)
                walls.push_back(&s);
        return walls;
    }
};

TEST_F(FreshMortar, MortarM0GivesNoShearStrengthWhicheverWayItIsSet) {
    auto topStorey = [](nlohmann::json& m) -> nlohmann::json& { return m["standardStoreys"][kTopStd]; };
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        bool userGrades;
        double m;  // the walls' mortar grade
    };
    const Case cases[] = {
        {"as given: M5", [](nlohmann::json&) {}, false, 5.0},
        {"1119 gives the top storey M0, its walls have no grades of their own",
         [&](nlohmann::json& m) {
             for (nlohmann::json& w : topStorey(m)["walls"]) {
                 w.erase("mortar");
                 w.erase("block");
             }
             nlohmann::json& grades = m["parameters"]["1119"];
             ASSERT_EQ(grades[4 + 6 * kTop].get<double>(), 6.0);  // the record of storey 6
             ASSERT_EQ(grades[4 + 6 * kTop + 2].get<double>(), 5.0);
             grades[4 + 6 * kTop + 2] = 0.0;
         },
         false, 0.0},
        {"the walls' own mortar M0",
         [&](nlohmann::json& m) {
             for (nlohmann::json& w : topStorey(m)["walls"])
                 if (w.contains("mortar"))
                     w["mortar"] = "M0";
         },
         false, 0.0},
        {"SetMat's grades M0 / MU10 on the walls", [](nlohmann::json&) {}, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Calculate(c.edit, [&c] {
            if (!c.userGrades)
                return;
            for (qtSmallWall& s : *Top().GetSmallWallVector())
                if (s.GetMatType() == kMasonry)
                    s.SetUserMat(0.0, 10.0);
        }));
        const std::vector<const qtSmallWall*> walls = TopWalls();
        ASSERT_GT(walls.size(), 20u);
        for (const qtSmallWall* s : walls) {
            SCOPED_TRACE("small wall " + std::to_string(s->GetID()));
            EXPECT_EQ(s->GetMatGradeM(), c.m);
            if (c.m == 0.0) {
                EXPECT_EQ(s->GetFv(), 0.0);
                EXPECT_EQ(s->GetFve(), 0.0);
            } else {
                // M5 fired brick: fv 0.11 MPa (GB 50003-2011 Table 3.2.2)
                // times the small-section factor (A + 0.7, 3.2.3) for piers
                // below 0.3 m2; fvE at least 0.80 fv (GB 50011-2010 7.2.6).
                EXPECT_GT(s->GetFv(), 0.7 * 110.0);
                EXPECT_LE(s->GetFv(), 110.0 + 1e-9);
                EXPECT_GE(s->GetFve(), 0.8 * s->GetFv());
            }
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
