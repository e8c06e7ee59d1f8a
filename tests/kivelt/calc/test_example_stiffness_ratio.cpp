// The examples' storey stiffness by formula as a checking engineer tries it:
// the bottom-frame example's frame storey against a plane-stress solution of
// the same walls, its ratio of GB 50011-2010 clause 7.1.8 whatever masonry
// grade the frame storey is given; and lowering the mortar of a storey's
// walls lowers its stiffness with the masonry's modulus.
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../model/test_project_fixture.h"

namespace {

class ExampleStiffnessRatio : public projecttest::ProjectHost {
protected:
    // The example `name` with its model file edited by `edit`, opened as the
    // host program opens it.
    void OpenEditedExample(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
        const char* source = std::getenv("MASONRY_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::ifstream in(std::filesystem::path(source) / "examples" / name / "building.json");
        nlohmann::json model = nlohmann::json::parse(in);
        edit(model);
        std::ofstream(dir / "building.json") << model.dump();
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
    }

    // The stiffness step by formula on every storey, as the chain runs it.
    void RunStiffness() {
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Project().GetMatGradesFromPre(0, 0, 0);
        Global().CoverDataFromGox();
        Global().SetTowIDParas();
        Project().SetCalcWallStiffByFinite(0);
        for (qtFloor& f : *Global().GetFloorVector()) {
            for (qtSmallWall& s : *f.GetSmallWallVector()) s.CalcStiffness(1);
            for (qtBigWall& w : *f.GetBigWallVector()) w.CalcStiffness(1);
            f.CalcKForGDB();
        }
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
};

// The frame storey by formula (its walls with the frame columns as flanges,
// the columns in no wall along a direction on their own) against a
// plane-stress solution (tools/fea_reference/frame_storey.cpp: fixed base,
// rigid top): the storey's lines with the beams of the grids without a wall
// as bands free at the top but over the columns, X 5,110,949 and Y
// 6,471,062 kN/m; the walls alone (the wall up to the top) with the free
// columns as plane-stress members (19,912.7 kN/m each), 4,938,998 and
// 6,420,118. By formula (C30: x 3.0e7 on the relative stiffness):
//   X: BW1, solid, 4700 between the columns' outer faces over 4500 (shear
//     only): 890000 / 3 / 4500 / 1000 = 0.0659259, 1,977,778 (plane stress
//     alone 2,091,108: -5.4 %); BW2 twice, each the frame of its stretches
//     beside the door 1000 x 2400 and the band over it (docs/code-formulas.md;
//     the wall of WallStiffness.AFrameWallTakesItsColumnsAsFlangesToTheirFaces):
//     1,407,602 (1,274,600: +10.4 %; 1,309,502 with its beam: +7.5 %); the
//     15 columns in no X wall, 500^4 / 4500^3 x 30000 = 20576.13 over 1 +
//     2.88 x 500^2 / 4500^2 for shear, 19869.66 each: 5,091,026.
//   Y: the walls on x = 0, 12.6 and 25.2 m alike, -250 .. 12250 with the
//     doors 2325 and 2925 wide, 3800 high: the frame of the stretches
//     -250..2250, 4575..6825 and 9750..12250, each with its column (n = 1),
//     under the 700 band: 0.0674103, 2,022,309 each (plane stress alone
//     2,060,389: -1.8 %; the same frame worked apart from the system gives
//     the same); the 12 columns in no Y wall: 6,305,361.
// The formula lies within 10 % of both references (X -0.4 % and +3.1 %, Y
// -2.6 % and -1.8 %); the perforated runs it took before gave 4,201,333 (X
// -17.8 %), the strips of 7.2.3 5,160,895 and 6,577,570. The first brick
// storey by formula: X 5,763,192.06 (the tie columns' own inertia in its
// piers with bending: 5,761,520.95 without it), Y 7,703,084.65. The ratio
// by formula, X 5763192.06 / 5091025.86 = 1.13 and Y 7703084.65 /
// 6305361.40 = 1.22, passes (1.0 .. 2.5 at intensity 7 with one frame
// storey) on storey 2 worked by the code's strips, which plane stress puts
// 25 % lower in X (4,593,010): the example fails 7.1.8 in X by finite
// elements (0.91), and the building report says that the two routes differ
// (docs/code-formulas.md).
TEST_F(ExampleStiffnessRatio, TheFrameStoreyByFormulaIsWithinTenPercentOfPlaneStress) {
    OpenExample("bottom-frame");
    ASSERT_NO_FATAL_FAILURE(RunStiffness());
    ASSERT_EQ(Project().GetStructType(), qtProject::kTypeBottomFrame);
    ASSERT_EQ(Project().GetFramNum(), 1);
    qtTower& tower = *Global().GetTower(0);
    ASSERT_EQ(tower.GetFrameFloorNum(), 1);
    // The first brick storey is laid in M10 with MU10 bricks: Ec / Em =
    // 30000 / (1600 x 1.89) for the C30 frame walls.
    EXPECT_NEAR(tower.GetEModularRatio(), 3.0e4 / (1600.0 * 1.89), 1e-3);
    struct Reference {
        const char* name;
        double x, y;
    } const references[] = {{"the lines", 5110949.0, 6471062.0}, {"the walls alone", 4938998.0, 6420118.0}};
    for (const Reference& r : references) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(Floor(0).GetStiffX(0) / r.x, 1.0, 0.10);
        EXPECT_NEAR(Floor(0).GetStiffY(0) / r.y, 1.0, 0.10);
    }
    EXPECT_NEAR(Floor(0).GetStiffX(0), 5091025.9, 0.1);
    EXPECT_NEAR(Floor(0).GetStiffY(0), 6305361.4, 0.1);
    EXPECT_EQ(KiveltFun::GetGDBMax(), 2.5);
    EXPECT_NEAR(tower.GetGDBX(), 5763192.06 / 5091025.86, 1e-6);
    EXPECT_NEAR(tower.GetGDBY(), 7703084.65 / 6305361.40, 1e-6);
}

// Parameter 1119 gives the frame storey no masonry grades (0, read as the
// defaults M5 / MU10: E = 1600 x 1.50 = 2400); setting it to M10 / MU10
// (E = 3024) changes nothing of the concrete frame: its walls and columns
// count with the C30 modulus, so the storey stiffnesses, the ratios of
// clause 7.1.8 and the frame's shear amplification (GB 50011-2010 7.2.4)
// stay. (With the masonry modulus times the modulus ratio, the ratio fell
// from 1.32 to 1.04 in X and from 1.72 to 1.36 in Y.) The frame storey's
// columns that stand in no wall along Y (12 of 21; the other nine are the
// flanges of the Y walls), each 500^4 / 4500^3 / 1000 x 30000 x 1000 =
// 20576.13 kN/m in bending over 1 + 2.88 x 500^2 / 4500^2 = 1.035556 for
// shear: 12 x 19869.655 = 238435.86 kN/m in Y beyond its walls.
TEST_F(ExampleStiffnessRatio, FrameStoreyGradeDoesNotMoveTheRatio) {
    double gdb[2][2] = {}, k[2][2] = {}, amp[2] = {};
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "frame storey as given" : "frame storey at M10 / MU10");
        ASSERT_NO_FATAL_FAILURE(OpenEditedExample("bottom-frame", [v](nlohmann::json& m) {
            nlohmann::json& grades = m["parameters"]["1119"];
            ASSERT_EQ(grades[4].get<double>(), 1.0);  // the record of storey 1, tower 1
            if (v == 1) {
                grades[6] = 10.0;
                grades[7] = 10.0;
            }
        }));
        ASSERT_NO_FATAL_FAILURE(RunStiffness());
        qtTower& tower = *Global().GetTower(0);
        EXPECT_NEAR(Floor(0).GetQTEc(0), v == 0 ? 2400.0 : 3024.0, 1e-3);
        gdb[v][0] = tower.GetGDBX();
        gdb[v][1] = tower.GetGDBY();
        k[v][0] = Floor(0).GetStiffX(0);
        k[v][1] = Floor(0).GetStiffY(0);
        amp[v] = tower.GetDKShearRatioByAngle(0.0);
        double walls = 0.0;
        for (const qtBigWall& w : *Floor(0).GetBigWallVector())
            walls += std::fabs(std::sin(w.GetAngle())) *
                     (w.IsConcrete() ? w.CalcKForShearV() * 30000.0 * 1000.0 : w.GetStiffness());
        EXPECT_NEAR(k[v][1] - walls, 238435.86, 0.01);
        for (const double ratio : {gdb[v][0], gdb[v][1]}) {
            EXPECT_GE(ratio, 1.0);
            EXPECT_LE(ratio, 2.5);
        }
        TearDown();
        SetUp();
    }
    for (int d = 0; d < 2; ++d) {
        EXPECT_NEAR(gdb[1][d], gdb[0][d], 1e-9 * gdb[0][d]);
        EXPECT_NEAR(k[1][d], k[0][d], 1e-9 * k[0][d]);
    }
    EXPECT_NEAR(amp[1], amp[0], 1e-12);
}

// The brick residence with every wall of its ground storey, and the storey
// itself, laid in M2.5 while parameter 1119 keeps M10 for it: the walls use
// M2.5 with MU10 bricks, E = 1390 x 1.30 = 1807 MPa against 1600 x 1.89 =
// 3024 at M10 (GB 50003-2011 Tables 3.2.1-1 and 3.2.5-1), and the storey
// stiffness falls with it: by the modulus alone to 1807 / 3024 = 0.598 of
// itself, a little less far as the tie columns count more against the
// softer masonry. (It rose by 19 % when only the tie columns' modulus
// ratio saw the mortar.) The storey block prints the walls' M2.5.
TEST_F(ExampleStiffnessRatio, SofterMortarMakesASofterStorey) {
    double kx[2] = {}, ky[2] = {};
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "as given" : "ground storey in M2.5");
        ASSERT_NO_FATAL_FAILURE(OpenEditedExample("brick-residence", [v](nlohmann::json& m) {
            if (v == 0)
                return;
            nlohmann::json& storey = m["standardStoreys"][0];
            storey["masonry"]["mortar"] = "M2.5";
            for (nlohmann::json& w : storey["walls"])
                if (w.contains("mortar"))
                    w["mortar"] = "M2.5";
            ASSERT_EQ(m["parameters"]["1119"][6].get<double>(), 10.0);
        }));
        ASSERT_NO_FATAL_FAILURE(RunStiffness());
        qtFloor& f = Floor(0);
        EXPECT_NEAR(f.GetQTEc(0), v == 0 ? 3024.0 : 1807.0, 1e-3);
        double m = 0.0, mu = 0.0;
        int mortar = 0, type = 0;
        f.GetMatKivelt(0, m, mu, mortar, type);
        EXPECT_NEAR(m, v == 0 ? 10.0 : 2.5, 1e-9);
        CStringArray lines;
        f.OutputQTTotal(lines, 0);
        const std::wstring expected = v == 0 ? L"砂浆强度等级 M:                            10.00"
                                             : L"砂浆强度等级 M:                             2.50";
        bool printed = false;
        for (int i = 0; i < lines.GetSize(); ++i)
            printed = printed || lines[i].Find(expected.c_str()) >= 0;
        EXPECT_TRUE(printed);
        kx[v] = f.GetStiffX(0);
        ky[v] = f.GetStiffY(0);
        TearDown();
        SetUp();
    }
    for (const double r : {kx[1] / kx[0], ky[1] / ky[0]}) {
        EXPECT_GT(r, 1807.0 / 3024.0);
        EXPECT_LT(r, 0.7);
    }
}

}  // namespace
