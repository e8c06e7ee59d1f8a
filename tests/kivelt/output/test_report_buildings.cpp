// The reports of whole buildings after the calculation chain.
//
// Golden files: a small two-storey building (two rooms of 3000 x 4800 mm
// with 240 mm brick walls, a window and a door, constructional columns at
// the corners, a 250 x 500 beam between the rooms bearing on the long walls,
// 5.0 and 2.0 kN/m2 on the floors, the project's default grades and
// intensity 7) is converted, calculated and reported; the building report
// and both storey reports are compared byte for byte with the files in
// tests/kivelt/output/golden/. After a deliberate change of a report or of
// the calculation, regenerate them with
//
//     MASONRY_UPDATE_GOLDEN=1 build/<dir>/bin/test_kivelt_report_buildings
//
// (MASONRY_SOURCE_DIR must name the source tree, as CTest sets it), then
// read the difference before keeping it.
//
// Examples: every example building converted and calculated writes the
// building report and one storey report per masonry storey, in the report
// code page with CR LF line ends and no value that is not a number
// (MASONRY_REPORT_DUMP=folder keeps a copy of them to read).
#include <GoxData/builder.h>
#include <RUVCad/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "small_building.h"
#include "../model/test_project_fixture.h"
#include "report_test_util.h"

namespace {

using projecttest::ProjectHost;
using reporttest::Gbk;

class BuildingReports : public ProjectHost {
protected:
    // The steps after the conversion, in the driver's order (no appraisal).
    static void Calculate() {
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
    }

    // Both reports written; the names of the files written.
    std::vector<std::string> WriteReports() {
        EXPECT_EQ(Global().OutputQTTotal(), 1);
        EXPECT_EQ(Global().OutputQTDetail(), 1);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            const std::string n = e.path().filename().string();
            if (n.size() > 4 && n.substr(n.size() - 4) == ".out" && n.rfind("QT", 0) == 0)
                names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every line of a report: CR LF ends, text of the report code page, no
    // value that is not a number.
    void ExpectWellFormed(const std::string& name) {
        SCOPED_TRACE(name);
        const auto bytes = testsupport::ReadBytes(dir / name);
        ASSERT_FALSE(bytes.empty());
        const auto f = reporttest::SplitLines(bytes);
        EXPECT_FALSE(f.bareLineFeed);
        EXPECT_TRUE(f.endsWithLine);
        for (size_t i = 0; i < f.bytes.size(); ++i) {
            bool ok = true;
            const std::wstring text = win::FromAnsi(f.bytes[i], 936, &ok);
            EXPECT_TRUE(ok) << "line " << i + 1 << " is not GBK";
            EXPECT_EQ(Gbk(text), f.bytes[i]) << "line " << i + 1;
            EXPECT_FALSE(reporttest::HasNonNumber(text)) << "line " << i + 1 << ": " << f.bytes[i];
        }
    }
};

// ---------------------------------------------------------------- golden files

using outputtest::BuildSmallBuilding;

TEST_F(BuildingReports, SmallBuildingMatchesGoldenFiles) {
    GoxData::ModelBuilder b(L"golden");
    BuildSmallBuilding(b);
    ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
    ASSERT_EQ(Global().SetProjectInfo(0), 1);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    Calculate();

    const auto names = WriteReports();
    ASSERT_EQ(names, (std::vector<std::string>{"QTDetail1.out", "QTDetail2.out", "QTTotal.out"}));
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto golden = std::filesystem::path(source) / "tests" / "kivelt" / "output" / "golden";
    const char* update = std::getenv("MASONRY_UPDATE_GOLDEN");
    for (const std::string& name : names) {
        ExpectWellFormed(name);
        const auto bytes = testsupport::ReadBytes(dir / name);
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(golden);
            testsupport::WriteBytes(golden / name, bytes);
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(golden / name)) << "no golden file " << name;
        const auto want = reporttest::SplitLines(testsupport::ReadBytes(golden / name));
        const auto got = reporttest::SplitLines(bytes);
        // Line by line first, so that a difference names its line.
        for (size_t i = 0; i < std::min(want.bytes.size(), got.bytes.size()); ++i)
            ASSERT_EQ(reporttest::Text(got.bytes[i]), reporttest::Text(want.bytes[i]))
                << name << " line " << i + 1;
        EXPECT_EQ(got.bytes.size(), want.bytes.size()) << name;
        EXPECT_EQ(bytes, testsupport::ReadBytes(golden / name)) << name;
    }
}

// ---------------------------------------------------------------- examples

class ExampleReports : public BuildingReports, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleReports, BuildingReportAndOneStoreyReportPerMasonryStorey) {
    OpenExample(GetParam());
    ASSERT_EQ(Global().SetProjectInfo(0), 1);
    Global().CoverDataFromGox();
    ASSERT_GT(Global().GetFloorNum(), 0);
    Calculate();

    const qtProject& p = Global().GetConstProject();
    const int frames = p.IsFrame() ? p.GetFramNum() : 0;
    std::vector<std::string> expected{"QTTotal.out"};
    for (int i = frames; i < Global().GetFloorNum(); ++i)
        expected.push_back("QTDetail" + std::to_string(i + 1) + ".out");
    std::sort(expected.begin(), expected.end());
    const auto names = WriteReports();
    EXPECT_EQ(names, expected);
    for (const std::string& name : names)
        ExpectWellFormed(name);
    // MASONRY_REPORT_DUMP=folder keeps a copy of the reports for reading.
    if (const char* keep = std::getenv("MASONRY_REPORT_DUMP")) {
        const auto to = std::filesystem::path(keep) / GetParam();
        std::filesystem::create_directories(to);
        for (const std::string& name : names)
            std::filesystem::copy_file(dir / name, to / name, std::filesystem::copy_options::overwrite_existing);
    }

    // Every storey of every tower reaches the building report, and every big
    // wall its storey's report.
    std::wstring total;
    for (const auto& line : reporttest::ReadLines(dir / "QTTotal.out").bytes)
        total += reporttest::Text(line) + L"\n";
    EXPECT_NE(total.find(L"总体计算结果"), std::wstring::npos);
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        wchar_t head[64];
        std::swprintf(head, 64, i < frames ? L"第 %2d 层底部框架结构计算结果" : L"第 %2d 层砌体墙结构计算结果", i + 1);
        EXPECT_NE(total.find(head), std::wstring::npos) << i + 1;
    }
    for (int i = frames; i < Global().GetFloorNum(); ++i) {
        qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(i)];
        std::wstring detail;
        for (const auto& line : reporttest::ReadLines(dir / ("QTDetail" + std::to_string(i + 1) + ".out")).bytes)
            detail += reporttest::Text(line) + L"\n";
        size_t walls = 0;
        for (size_t at = detail.find(L"\nBW="); at != std::wstring::npos; at = detail.find(L"\nBW=", at + 1))
            ++walls;
        EXPECT_EQ(walls, f.GetBigWallVector()->size()) << "storey " << i + 1;
        size_t points = 0;
        for (size_t at = detail.find(L"局压计算结果-"); at != std::wstring::npos; at = detail.find(L"局压计算结果-", at + 1))
            ++points;
        EXPECT_EQ(points, f.GetLocPressVector()->size()) << "storey " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReports, ::testing::Values("brick-residence", "two-towers", "bottom-frame"));

}  // namespace
