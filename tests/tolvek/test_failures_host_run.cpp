// Failures that used to end the host program with status 0: each ends the
// command with status 4, says what was not done, and leaves the files as
// they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;
using testsupport::RunHost;

// A copy of an example, calculated.
class FailuresHostRun : public ::testing::Test {
protected:
    void Copy(const char* example) {
        project = dir.Path() / example;
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / example, project, fs::copy_options::recursive);
    }
    void Calculated(const char* example) {
        Copy(example);
        const std::string out = RunHost(project, "CalcAll");
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    }
    testsupport::TempDir dir;
    fs::path project;
};

// The one-page PDF of "SaveDrawing" on a disk that fills up while it is
// written (a file-size limit of 8 KiB: the drawing takes about 15 KiB): the
// run fails naming the file and the cause, and the drawing of that name
// written before keeps its bytes. It used to say "the drawing is written"
// and leave a cut PDF in its place.
TEST_F(FailuresHostRun, APdfDrawingOnAFullDiskFailsAndKeepsTheOldDrawing) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    const fs::path pdf = project / "ZH1.pdf";
    const std::string old = "%PDF-1.4 the drawing of the previous run";
    std::ofstream(pdf, std::ios::binary) << old;
    std::string out;
    {
        const testsupport::FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.Set());
        out = RunHost(project, "Floor=1 ShowSeis SaveDrawing=ZH1.pdf");
    }
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("SaveDrawing ZH1.pdf failed: cannot write " + pdf.string() + ": File too large"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("the drawing is written"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(pdf), old);
    for (const auto& e : fs::directory_iterator(project))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // With room, the same line writes the drawing.
    out = RunHost(project, "Floor=1 ShowSeis SaveDrawing=ZH1.pdf");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_GT(fs::file_size(pdf), 8192u);
}

// "SetCalcByFea" (and its three siblings that switch an option) saves the
// design parameters, so that the switch holds for the next run. A file that
// cannot be saved (read-only here) fails the command, naming the file and
// what was not kept, and the commands after it do not run; the file keeps
// its bytes. The switch used to end with status 0, and the next run quietly
// calculated by the formula.
TEST_F(FailuresHostRun, AnOptionWhoseParametersCannotBeSavedFailsItsCommand) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    const fs::path params = project / "design-parameters.json";
    const std::string before = ReadByteString(params);
    fs::permissions(params, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string out = RunHost(project, "SetCalcByFea CalcAll");
    fs::permissions(params, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("设计参数未能保存到design-parameters.json，“墙刚度按有限元计算”未保存，下次运行仍按原来的设置。"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("计算结束"), std::string::npos) << out;  // CalcAll did not run
    EXPECT_EQ(ReadByteString(params), before);
}

// A bar text that the column-bar dialog (4014) refuses, "4J14" (no grade
// J): a script cannot correct it as the user would, so the group is not
// added, the window closes without taking the script's later inputs (the
// assignment to a column, which would give the column the group selected
// instead), and the command's line fails naming what was not done; the
// commands after it do not run. It used to end with status 0 and a settings
// file without the group.
TEST_F(FailuresHostRun, ARefusedColumnBarTextFailsTheColBarLine) {
    ASSERT_NO_FATAL_FAILURE(Copy("brick-residence"));
    std::ofstream(project / "script.txt") << "ColBar\n"
                                             "> dialog 4013 click 4075\n"
                                             "> dialog 4014 text 4080 4J14\n"
                                             "> dialog 4014 text 4032 A8@150\n"
                                             "> dialog 4014 ok\n"
                                             "> dialog 4013 click 4079\n"
                                             "> pick 3420,4920\n"
                                             "> pick end\n"
                                             "SaveDrawing after.svg\n";
    const std::string out = RunHost(project, "--script '" + (project / "script.txt").string() + "'");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("[?] 角筋“4J14”无法识别。"), std::string::npos) << out;
    EXPECT_NE(out.find("角筋“4J14”无法识别，柱钢筋组未加入；脚本不能改正输入，柱钢筋设置窗口已关闭，其后的输入未执行。"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Pick \"请选择要布置的柱：\""), std::string::npos) << out;
    EXPECT_NE(out.find("did not use the input of line 6: > dialog 4013 click 4079"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(project / "after.svg"));
    EXPECT_FALSE(fs::exists(project / "qtUserSet.dat"));
}

// A disk that fills up while the mesher writes its result (a file-size
// limit of 1 MiB: the mesher's input takes about 100 KiB, its result of the
// brick residence about 9 MiB): the calculation stops naming the cause and
// the file, and the command fails, as when the model file cannot be written
// for the same cause; the reports of the run before stay. The run used to
// say only that the mesher gave no result, take the formula and end with
// status 0.
TEST_F(FailuresHostRun, AFullDiskUnderTheMesherFailsTheCalculation) {
    ASSERT_NO_FATAL_FAILURE(Calculated("brick-residence"));
    const std::string report = ReadByteString(project / "QTTotal.out");
    std::string out;
    {
        const testsupport::FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(limit.Set());
        out = RunHost(project, "SetCalcByFea CalcAll");
    }
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_NE(out.find("磁盘空间不足，网格划分结果文件ruvQTMeshResult.dat未能写出，墙刚度未能计算。"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("墙刚度按公式计算"), std::string::npos) << out;
    EXPECT_EQ(out.find("砌体计算完成。"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(project / "QTTotal.out"), report);
    EXPECT_FALSE(fs::exists(project / "ruvQTMeshResult.dat"));
}

}  // namespace
