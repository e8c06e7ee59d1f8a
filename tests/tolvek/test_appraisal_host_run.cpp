// The appraisal of an example building from the command line: a copy of
// the brick residence whose saved design parameters switch the appraisal on
// (they hold over building.json), calculated by the host program with the
// masonry module; and its strengthening model run before and after the
// existing building's appraisal, and a strengthening placed and
// calculated in one run against the same in three runs.
#include <gtest/gtest.h>
#include <win/standin.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;
using testsupport::AllLinesCrLf;

namespace fs = std::filesystem;

TEST(AppraisalHostRun, CalcAllOnTheBrickResidenceInAppraisalMode) {
    testsupport::TempDir dir;
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", dir.Path(),
             fs::copy_options::recursive);
    std::ofstream(dir.Path() / "design-parameters.json") << R"({"values": [{"no": 1801, "int": 1}]})";

    const std::string command =
        std::string("'") + RUVHOST_PATH + "' '" + dir.Path().string() + "' CalcAll </dev/null 2>&1; echo \"rc=$?\"";
    const std::string out = testsupport::Shell(command);
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find("parameter 1801: building.json 0, design-parameters.json 1 (holds)"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("功能尚未提供"), std::string::npos) << out;

    // "鉴定" in GBK: the appraisal reports are written in the report code page.
    const std::string gbkAppraisal = "\xBC\xF8\xB6\xA8";
    std::set<std::string> expected = {"JDJG.qt", "QTTotalJD.out", "qtUserSet.dat", "building.json",
                                      "design-parameters.json", "host-state.json"};
    const std::string total = ReadByteString(dir.Path() / "QTTotalJD.out");
    EXPECT_TRUE(AllLinesCrLf(total));
    for (int no = 1; no <= 6; ++no) {
        const std::string name = "QTDetailJD" + std::to_string(no) + ".out";
        const std::string detail = ReadByteString(dir.Path() / name);
        EXPECT_TRUE(AllLinesCrLf(detail)) << name;
        EXPECT_NE(detail.find(gbkAppraisal), std::string::npos) << name;
        expected.insert(name);
    }
    std::set<std::string> held;
    for (const auto& e : fs::directory_iterator(dir.Path() / "JDJG"))
        held.insert(e.path().filename().string());
    EXPECT_EQ(held, expected);
    EXPECT_EQ(ReadByteString(dir.Path() / "JDJG" / "building.json"), ReadByteString(dir.Path() / "building.json"));
    EXPECT_EQ(ReadByteString(dir.Path() / "JDJG" / "QTTotalJD.out"), total);
}

// The host program's run of a strengthening model (1801 and 1818 on) before
// the existing building was appraised: the command fails and so does the
// run (status 4), with the message naming the missing appraisal. Run as the
// message says, the existing building first, then the strengthening model,
// both complete.
TEST(AppraisalHostRun, AStrengtheningModelBeforeTheExistingBuildingsAppraisalFails) {
    testsupport::TempDir dir;
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", dir.Path(),
             fs::copy_options::recursive);
    const auto run = [&](int strengthening) {
        std::ofstream(dir.Path() / "design-parameters.json")
            << R"({"values": [{"no": 1801, "int": 1}, {"no": 1818, "int": )" << strengthening << "}]}";
        return testsupport::Shell(std::string("'") + RUVHOST_PATH + "' '" + dir.Path().string() +
                                  "' CalcAll </dev/null 2>&1; echo \"rc=$?\"");
    };
    const std::string refused = run(1);
    EXPECT_NE(refused.find("rc=4"), std::string::npos) << refused;
    EXPECT_NE(refused.find("未找到砌体计算结果文件JDJG\\JDJG.qt，请先关闭加固模型(1818)对原结构进行鉴定计算。"),
              std::string::npos)
        << refused;
    EXPECT_NE(refused.find("砌体计算未完成。"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("砌体计算完成。"), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(dir.Path() / "QTTotalJD.out"));

    const std::string existing = run(0);
    EXPECT_NE(existing.find("rc=0"), std::string::npos) << existing;
    EXPECT_TRUE(fs::exists(dir.Path() / "JDJG" / "JDJG.qt"));
    const std::string strengthened = run(1);
    EXPECT_NE(strengthened.find("rc=0"), std::string::npos) << strengthened;
    EXPECT_NE(strengthened.find("砌体计算完成。"), std::string::npos) << strengthened;
    EXPECT_EQ(strengthened.find("JDJG.qt"), std::string::npos) << strengthened;
    EXPECT_TRUE(fs::exists(dir.Path() / "QTTotalJD.out"));
}

// A project folder with tests/buildings/door-wall-two-storeys.json, its
// existing building appraised by CalcAll, then set to the strengthening
// model (1818) for the runs that follow.
void AppraiseThenModelStrengthening(const fs::path& project) {
    fs::create_directory(project);
    fs::copy_file(fs::path(MASONRY_SOURCE_DIR) / "tests" / "buildings" / "door-wall-two-storeys.json",
                  project / "building.json");
    std::ofstream(project / "design-parameters.json") << R"({"values": [{"no": 1801, "int": 1}]})";
    const std::string appraised = testsupport::RunHost(project, "CalcAll");
    ASSERT_NE(appraised.find("rc=0"), std::string::npos) << appraised;
    std::ofstream(project / "design-parameters.json")
        << R"({"values": [{"no": 1801, "int": 1}, {"no": 1818, "int": 1}]})";
}

// "CalcAll", "JGSet" and "JDCalc" in one run of the host program leave the
// project folder byte for byte as the three commands in three runs, each
// loading the project anew, leave it: reports, result file, settings. The
// small building tests/buildings/door-wall-two-storeys.json, its existing
// building appraised, then as a strengthening model: cement mortar M10,
// 20 mm, 20 kN/m3 (the types dialog's defaults of method 0) on both faces
// of the cross wall x = 6000 of storey 1, big wall 2 with the one small
// wall 2-1, 4240 long over the halves of the walls at its ends and 3000
// high, with no opening. By hand its layer weighs
//   2 x 0.020 m x 4.240 m x 3.000 m x 20 kN/m3 = 10.176 kN,
// on the small wall, its big wall and the storey alike.
TEST(AppraisalHostRun, CalcAllJGSetAndJDCalcInOneRunLeaveWhatThreeRunsLeave) {
    testsupport::TempDir dir;
    const fs::path one = dir.Path() / "one", three = dir.Path() / "three";
    for (const fs::path& project : {one, three})
        ASSERT_NO_FATAL_FAILURE(AppraiseThenModelStrengthening(project));
    const std::string placement = "JGSet\n"
                                  "> dialog 4012 select 1057 0\n"  // cement mortar: M10, 20 mm, 20 kN/m3
                                  "> dialog 4012 click 1031\n"     // 新建
                                  "> dialog 4012 click 4069\n"     // 双面加固
                                  "> dialog 4012 rows 1026 0\n"
                                  "> dialog 4012 click 1021\n"     // 布置
                                  "> pick 6000,2000\n"  // the host wall segment of small wall 2-1
                                  "> pick end\n"
                                  "> dialog 4012 cancel\n";
    std::ofstream(dir.Path() / "one.txt") << "CalcAll\n" << placement << "JDCalc\n";
    std::ofstream(dir.Path() / "placement.txt") << placement;

    const auto script = [&](const char* name) {
        return "--script " + testsupport::ShellQuote((dir.Path() / name).string());
    };
    const std::string run = testsupport::RunHost(one, script("one.txt"));
    ASSERT_NE(run.find("rc=0"), std::string::npos) << run;
    EXPECT_EQ(run.find("did not use"), std::string::npos) << run;
    for (const std::string& commands : {std::string("CalcAll"), script("placement.txt"), std::string("JDCalc")}) {
        const std::string out = testsupport::RunHost(three, commands);
        ASSERT_NE(out.find("rc=0"), std::string::npos) << commands << "\n" << out;
        EXPECT_EQ(out.find("did not use"), std::string::npos) << out;
    }

    const auto oneFiles = testsupport::FolderBytes(one);
    const auto threeFiles = testsupport::FolderBytes(three);
    std::set<fs::path> oneNames, threeNames;
    for (const auto& f : oneFiles)
        oneNames.insert(f.first);
    for (const auto& f : threeFiles)
        threeNames.insert(f.first);
    EXPECT_EQ(oneNames, threeNames);
    EXPECT_TRUE(oneNames.count("QTDetailJD1.out") && oneNames.count("QTTotalJD.out") && oneNames.count("m7.qt"));
    for (const auto& [name, bytes] : oneFiles) {
        const auto other = threeFiles.find(name);
        EXPECT_TRUE(other != threeFiles.end() && other->second == bytes) << name;
    }

    // Both carry the layer: big wall 2 and small wall 2-1, and storey 1.
    const std::wstring report = win::FromAnsi(ReadByteString(one / "QTDetailJD1.out"), 936);
    size_t walls = 0;
    for (size_t at = report.find(L"WWADD (KN) =          10.18"); at != std::wstring::npos;
         at = report.find(L"WWADD (KN) =          10.18", at + 1))
        ++walls;
    EXPECT_EQ(walls, 2u);
    EXPECT_NE(report.find(L"墙体加固自重荷载标准值(kN):                10.18"), std::wstring::npos);
}

// The layer weighs what it covers: the piers' faces and, over half of the
// door beside each, the wall over and under it, not the door. The front
// wall A-B of tests/buildings/door-wall-two-storeys.json (3000 mm storeys,
// a door 1000 x 2100 at 800 from A), cement mortar 20 mm on both faces, 20
// kN/m3. The pier -120..800 (over the cross wall's half): 920 x 3000 =
// 2.76e6 mm2 and 500 x (3000 - 2100) = 0.45e6 beside the door: 3.21e6 x
// 0.020 x 20 x 2 / 1e6 = 2.568 kN (3.768 when a full-height strip over half
// the door was counted); the pier 1800..6120: 4320 x 3000 + 0.45e6 =
// 13.41e6 mm2, 10.728 kN.
TEST(AppraisalHostRun, ALayerWeighsTheWallItCoversBesideADoor) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "p";
    ASSERT_NO_FATAL_FAILURE(AppraiseThenModelStrengthening(project));
    std::ofstream(dir.Path() / "layer.txt") << "JGSet\n"
                                               "> dialog 4012 select 1057 0\n"
                                               "> dialog 4012 click 1031\n"
                                               "> dialog 4012 click 4069\n"
                                               "> dialog 4012 rows 1026 0\n"
                                               "> dialog 4012 click 1021\n"
                                               "> pick 400,0\n"   // the pier beside the door
                                               "> pick 3000,0\n"  // the long pier
                                               "> pick end\n"
                                               "> dialog 4012 cancel\n"
                                               "JDCalc\n";
    const std::string run =
        testsupport::RunHost(project, "--script " + testsupport::ShellQuote((dir.Path() / "layer.txt").string()));
    ASSERT_NE(run.find("rc=0"), std::string::npos) << run;
    const std::wstring report = win::FromAnsi(ReadByteString(project / "QTDetailJD1.out"), 936);
    EXPECT_NE(report.find(L"WWADD (KN) =           2.57"), std::wstring::npos);
    EXPECT_NE(report.find(L"WWADD (KN) =          10.73"), std::wstring::npos);
}

}  // namespace
