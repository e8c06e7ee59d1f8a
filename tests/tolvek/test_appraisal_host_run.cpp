// The appraisal of an example building from the command line: a copy of
// the brick residence whose saved design parameters switch the appraisal on
// (they hold over building.json), calculated by the host program with the
// masonry module.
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

}  // namespace
