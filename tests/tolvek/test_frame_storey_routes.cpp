// The frame storey of a bottom-frame building by both stiffness routes, as
// the building report prints them: the formula (its walls with openings as
// frames of their stretches and bands) and the finite elements agree within
// 10 % whatever the boundary-column switch (1108) says, and a run by finite
// elements says where the two routes' storey stiffness ratios lie more than
// 10 % apart under the same verdict.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "GbkReport.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadGbkReport;
using testsupport::RunHost;

double ValueAfter(const std::wstring& text, const std::wstring& label) {
    const size_t at = text.find(label);
    if (at == std::wstring::npos)
        return std::nan("");
    const size_t p = text.find_first_of(L"=:", at + label.size());
    return p == std::wstring::npos ? std::nan("") : std::wcstod(text.c_str() + p + 1, nullptr);
}

std::wstring LineWith(const std::wstring& text, const std::wstring& part) {
    const size_t at = text.find(part);
    if (at == std::wstring::npos)
        return {};
    const size_t begin = text.rfind(L'\n', at) + 1;
    const size_t end = text.find_first_of(L"\r\n", at);
    return text.substr(begin, end - begin);
}

// A project folder holding `model` (a model file of the source tree) with
// parameter 1108 set.
fs::path Project(const testsupport::TempDir& dir, const fs::path& model, int boundaryColumns) {
    const fs::path project = dir.Path() / "p";
    fs::create_directories(project);
    std::ifstream in(fs::path(MASONRY_SOURCE_DIR) / model);
    nlohmann::json m = nlohmann::json::parse(in);
    m["parameters"]["1108"] = boundaryColumns;
    std::ofstream(project / "building.json") << m.dump(1);
    return project;
}

// The frame storey's stiffness in X and Y by the route a run took.
struct FrameStorey {
    double x = 0.0, y = 0.0;
};

FrameStorey RunStorey(const fs::path& model, int boundaryColumns, bool byFea, std::wstring* total = nullptr) {
    testsupport::TempDir dir;
    const fs::path project = Project(dir, model, boundaryColumns);
    const std::string out = RunHost(project, byFea ? "SetCalcByFea CalcAll" : "CalcAll");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::wstring text = ReadGbkReport(project / "QTTotal.out");
    if (total)
        *total = text;
    const wchar_t* route = byFea ? L"有限元法" : L"常规算法";
    return {ValueAfter(text, std::wstring(L"第1层X向刚度(") + route + L",kN/m)"),
            ValueAfter(text, std::wstring(L"第1层Y向刚度(") + route + L",kN/m)")};
}

// The bottom-frame example and a frame storey 4200 high whose C30 walls 200
// thick between 500 x 500 columns hold windows on sills (2400 x 2100 on a
// 600 sill, 1800 x 1800 on 900) and doors, one near a column
// (tests/buildings/frame-windows-on-sills.json).
TEST(FrameStoreyRoutes, BothRoutesAgreeWithinTenPercentWhateverTheBoundaryColumnSwitch) {
    for (const char* model : {"examples/bottom-frame/building.json", "tests/buildings/frame-windows-on-sills.json"}) {
        FrameStorey byFormula[2], byFea[2];
        for (int bc : {0, 1}) {
            SCOPED_TRACE(std::string(model) + ", 1108 = " + std::to_string(bc));
            byFormula[bc] = RunStorey(model, bc, false);
            byFea[bc] = RunStorey(model, bc, true);
            ASSERT_GT(byFea[bc].x, 0.0);
            ASSERT_GT(byFea[bc].y, 0.0);
            EXPECT_NEAR(byFormula[bc].x / byFea[bc].x, 1.0, 0.10);
            EXPECT_NEAR(byFormula[bc].y / byFea[bc].y, 1.0, 0.10);
        }
        // The switch does not take the frame's columns out of its walls.
        EXPECT_NEAR(byFormula[0].x, byFormula[1].x, 0.01);
        EXPECT_NEAR(byFormula[0].y, byFormula[1].y, 0.01);
        EXPECT_NEAR(byFea[0].x, byFea[1].x, 0.01);
        EXPECT_NEAR(byFea[0].y, byFea[1].y, 0.01);
    }
}

// The test building by finite elements: X 3395571.56 / 3292579.01 = 1.03
// (the formula 3492299.88 / 3270895.63 = 1.07, 4 % apart: no line); Y
// 3579322.38 / 4802190.73 = 0.75 against the formula's 3999401.33 /
// 4537570.10 = 0.88, both failing 1.0 .. 2.5 and 18 % apart: the line says
// so.
TEST(FrameStoreyRoutes, RatiosMoreThanTenPercentApartUnderOneVerdictAreSaidToDiffer) {
    std::wstring total;
    RunStorey("tests/buildings/frame-windows-on-sills.json", 1, true, &total);
    EXPECT_EQ(LineWith(total, L"X向层间侧向刚度比按"), L"");
    const std::wstring y = LineWith(total, L"Y向层间侧向刚度比按");
    const double fea = ValueAfter(total, L"\n     Y向层间侧向刚度比");
    const double formula = 3999401.33 / 4537570.10;
    EXPECT_NEAR(fea, 0.75, 0.005);
    wchar_t want[200];
    std::swprintf(want, 200, L"     Y向层间侧向刚度比按有限元法%.2f、按常规算法%.2f，相差%.0f%%，两种算法结论相同", fea,
                  formula, std::fabs(formula - 3579322.38 / 4802190.73) / (3579322.38 / 4802190.73) * 100.0);
    EXPECT_EQ(y, want);
    EXPECT_EQ(total.find(L"两种算法结论不同"), std::wstring::npos);
}

// A frame storey of columns and beams only, on a parallelogram grid (its
// cross grids at 76 degrees; tests/buildings/frame-wall-beam-moments.json):
// eight C30 columns 400 x 400, 4500 high, fixed at both ends, each
// 12 E I / (h^3 (1 + 2.88 B^2 / h^2)) = 12 x 3.0e7 x 0.4^4 / 12 / 4.5^3 /
// 1.02276 = 8240.47 kN/m along any direction, 65923.74 kN/m for the storey
// along X and along Y by either route. Each column stands on an X frame and
// on a frame at 76 degrees: by finite elements each once per direction,
// not once per frame with |cos| of the frame's angle (X 81912.58 and Y 0,
// a ratio of 0.00). The storeys above have no wall along Y either: the
// frame's seismic shear factor in Y follows the ratio the report prints
// (GB 50011-2010 7.2.4: above 2.5, 1.5), not a table row at 90 degrees the
// plan does not have (it gave 1.2).
TEST(FrameStoreyRoutes, AFrameOfColumnsOnASkewedGridCountsEachColumnOnceAlongXAndAlongY) {
    for (bool byFea : {false, true}) {
        SCOPED_TRACE(byFea ? "finite elements" : "formula");
        std::wstring total;
        const FrameStorey storey = RunStorey("tests/buildings/frame-wall-beam-moments.json", 1, byFea, &total);
        EXPECT_NEAR(storey.x, 65923.74, 0.05);
        EXPECT_NEAR(storey.y, 65923.74, 0.05);
        EXPECT_GT(ValueAfter(total, L"\n     Y向层间侧向刚度比"), 2.5);
        EXPECT_DOUBLE_EQ(ValueAfter(total, L"地震底框层剪力增大系数X向"), 1.5);
        EXPECT_DOUBLE_EQ(ValueAfter(total, L"地震底框层剪力增大系数Y向"), 1.5);
    }
}

}  // namespace
