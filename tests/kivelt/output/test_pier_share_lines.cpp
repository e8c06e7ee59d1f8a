// The K a small wall's block prints under the formula route is the part of
// its big wall's K by which the big wall's shear comes to it, in kN/m, so
// that a checker works V = V_wall x K / K_wall from the storey report
// alone: by hand on a wall with a corner column and a window, and on every
// wall of the examples (the arc wall of the two towers among them).
#include <GoxData/builder.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "../model/box_with_corner_column.h"
#include "../model/test_project_fixture.h"
#include "report_test_util.h"

namespace {

using projecttest::ProjectHost;

// A value the report did not print.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// A wall's block in a storey report: its name line ("BW=1", "SW=1-2"), its
// end points and its printed K and V.
struct Block {
    std::wstring name;
    double x1 = kMissing, y1 = kMissing, x2 = kMissing, y2 = kMissing;
    double K = kMissing, V = kMissing;
};

// A big wall with the blocks of its small walls.
struct WallOnPage {
    Block wall;
    std::vector<Block> pieces;
};

// The number after `label` on the line, kMissing when the line lacks the label.
double After(const std::wstring& line, const wchar_t* label) {
    const size_t at = line.find(label);
    return at == std::wstring::npos ? kMissing : std::wcstod(line.c_str() + at + std::wcslen(label), nullptr);
}

// The big and small walls of a storey report, in report order. The blocks
// of the height-thickness check and the local compression are none of
// them: a wall's block ends at the next dashed or double line.
std::vector<WallOnPage> WallsOnPage(const std::filesystem::path& report) {
    std::vector<WallOnPage> walls;
    Block* open = nullptr;
    for (const std::string& bytes : reporttest::ReadLines(report).bytes) {
        const std::wstring line = reporttest::Text(bytes);
        if (line.rfind(L"BW=", 0) == 0) {
            walls.push_back({});
            open = &walls.back().wall;
        } else if (line.rfind(L"SW=", 0) == 0 && !walls.empty()) {
            walls.back().pieces.push_back({});
            open = &walls.back().pieces.back();
        } else if (line.rfind(L"-----", 0) == 0 || line.rfind(L"=====", 0) == 0) {
            open = nullptr;
            continue;
        }
        if (!open)
            continue;
        if (open->name.empty())
            open->name = line.substr(0, line.find(L' '));
        auto take = [&line](double& v, const wchar_t* label) {
            const double x = After(line, label);
            if (!std::isnan(x))
                v = x;
        };
        take(open->x1, L"X1    (mm) =");
        take(open->y1, L"Y1    (mm) =");
        take(open->x2, L"X2    (mm) =");
        take(open->y2, L"Y2    (mm) =");
        take(open->K, L"K   (KN/m) =");
        take(open->V, L"V     (KN) =");
    }
    return walls;
}

class PierShareLines : public ProjectHost {
protected:
    // Converted and calculated by formula in the driver's order, the
    // reports written.
    void CalculateByFormula() {
        ASSERT_EQ(Global().SetProjectInfo(0), 1);
        Global().CoverDataFromGox();
        ASSERT_GT(Global().GetFloorNum(), 0);
        Global().GetProject().SetCalcWallStiffByFinite(0);
        qtGlobalData& g = Global();
        g.AfterCoverDataFromGox();
        g.ResetFloorAreaByTower();
        g.CalcWallStiffness();
        g.CalcShearV();
        g.CalcResistanceV();
        g.CalcOverturnM();
        g.CalcResistanceN();
        g.CalcGHB();
        g.CalcLocPress(1);
        ASSERT_EQ(g.OutputQTTotal(), 1);
        ASSERT_EQ(g.OutputQTDetail(), 1);
    }
};

// A 6000 x 5000 box of 240 walls, M5 / MU10 (E = 1600 f = 1600 x 1.50 =
// 2400 MPa, GB 50003-2011 Table 3.2.5-1), one storey of 3000, a C25 column
// 240 x 240 at the front's corner A (Ec = 2.80e4 MPa, GB 50010-2010 Table
// 4.1.5; n = 28000 / 2400, n Ac = 672000 mm2) and a window 1500 x 1500 (sill
// 900, top 2400) 2000 from A in the front. One column only: the wall is no
// small-opening wall with columns at both ends (GB 50011-2010 Table
// 7.2.3), so it is divided at the window. Both piers stand over the
// window's 1500:
//   pier 1, -120 .. 2000 (L 2120, h/b 0.708, shear only, c0 0.3 from h/b
//     0.5): Ae = 0.3 x 672000 + 240 x 2120 - 57600 = 652800,
//     k1 = 652800 / 3 / 1500 / 1000 = 0.1450667 (bare masonry 0.1130667);
//   pier 2, 3500 .. 6120 (L 2620, h/b 0.573): k2 = 0.24 / (3 x 0.572519) =
//     0.1397333.
// Side by side 0.2848, on the sill band 900 x 6240 (0.24 / (3 x 0.144231) =
// 0.5546667): 0.1881779; under the band over the window 600 x 6240
// (0.832): K = 1 / (5.314121 + 1.201923) = 0.1534674. The parts, K x k /
// 0.2848: 0.0781706 and 0.0752967 (shares 0.509363 and 0.490637). In kN/m
// (x 2400 x 1000): the wall 368,321.66, the piers 187,609.53 and
// 180,712.12, whose sum is the wall's. Before, the piers printed their bare
// strips, 0.1130667 and 0.1397333 (0.809 to 1), whatever the column, while
// their V stood 1.038 to 1.
TEST_F(PierShareLines, EachPiersVIsTheWallsVByItsPrintedPartOfTheWallsK) {
    GoxData::ModelBuilder b(L"pier parts");
    projecttest::BuildBoxWithCornerColumn(b, 1);
    ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
    ASSERT_NO_FATAL_FAILURE(CalculateByFormula());

    const std::vector<WallOnPage> walls = WallsOnPage(dir / "QTDetail1.out");
    const WallOnPage* front = nullptr;
    for (const WallOnPage& w : walls)
        if (w.wall.y1 == 0.0 && w.wall.y2 == 0.0)
            front = &w;
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->pieces.size(), 2u);
    EXPECT_NEAR(front->wall.K, 368321.66, 0.01);
    const double K[2] = {187609.53, 180712.12}, share[2] = {0.509363, 0.490637};
    ASSERT_GT(front->wall.V, 1.0);
    for (size_t i = 0; i < 2; ++i) {
        const Block& pier = front->pieces[i];
        SCOPED_TRACE(std::string(pier.name.begin(), pier.name.end()));
        EXPECT_NEAR(pier.K, K[i], 0.01);
        // From the page: V = V_wall x K / K_wall, within the printing's
        // rounding of the two V.
        EXPECT_NEAR(pier.V, front->wall.V * pier.K / front->wall.K, 0.011);
        EXPECT_NEAR(pier.V / front->wall.V, share[i], 1e-4 + 0.005 / front->wall.V);
    }

    // The legend says what the line holds.
    std::wstring text;
    for (const std::string& line : reporttest::ReadLines(dir / "QTDetail1.out").bytes)
        text += reporttest::Text(line) + L"\n";
    EXPECT_NE(text.find(L"K(小片墙)   --- 小片墙在所在大片墙刚度K中所占的部分(KN/m)，"), std::wstring::npos);
    EXPECT_NE(text.find(L"V小片墙 = V大片墙 × K小片墙 / K大片墙"), std::wstring::npos);
    EXPECT_EQ(text.find(L"相对值"), std::wstring::npos);
}

// Every wall of the examples by formula: the printed parts of a big wall's
// K add up to its printed K, and each small wall's printed V is the big
// wall's by its part. The two towers' arc wall (BW5 of storey 1: SW5-1
// and SW5-2) weighs each piece's part by the mean |cos| of its tangents
// along the wall's shear and scales the weighed parts to the wall's K
// again, so the same rule holds for it.
class PierShareLinesOfExamples : public PierShareLines, public ::testing::WithParamInterface<const char*> {};

TEST_P(PierShareLinesOfExamples, EveryPiersVIsItsWallsByItsPrintedK) {
    OpenExample(GetParam());
    ASSERT_NO_FATAL_FAILURE(CalculateByFormula());
    const qtProject& p = Global().GetConstProject();
    size_t checked = 0;
    for (int n = (p.IsFrame() ? p.GetFramNum() : 0) + 1; n <= Global().GetFloorNum(); ++n) {
        const std::string name = "QTDetail" + std::to_string(n) + ".out";
        for (const WallOnPage& w : WallsOnPage(dir / name)) {
            SCOPED_TRACE(name + " " + std::string(w.wall.name.begin(), w.wall.name.end()));
            ASSERT_FALSE(std::isnan(w.wall.K));
            double sum = 0.0;
            for (const Block& s : w.pieces) {
                ASSERT_FALSE(std::isnan(s.K));
                sum += s.K;
            }
            // Each printed K within 0.005 of its value.
            EXPECT_NEAR(sum, w.wall.K, 0.005 * (w.pieces.size() + 1));
            if (!(w.wall.V > 0.0) || !(w.wall.K > 0.0))
                continue;
            for (const Block& s : w.pieces) {
                EXPECT_NEAR(s.V, w.wall.V * s.K / w.wall.K, 0.011) << std::string(s.name.begin(), s.name.end());
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50u);
}

INSTANTIATE_TEST_SUITE_P(Examples, PierShareLinesOfExamples,
                         ::testing::Values("brick-residence", "two-towers", "bottom-frame"));

}  // namespace
