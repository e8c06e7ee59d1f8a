// The appraisal of an example building from the command line: a copy of
// the brick residence whose saved design parameters switch the appraisal on
// (they hold over building.json), calculated by the host program with the
// masonry module; and its strengthening model run before and after the
// existing building's appraisal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FileBytes.h"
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

}  // namespace
