// "ColBar" run by the host program from a script on a copy of the brick
// residence: a group added and assigned to a column, the window open until
// the next command starts, Esc on it, and the refused deletion of group 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileBytes.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;

namespace fs = std::filesystem;

TEST(ColBarHostRun, AddAssignEscAndRefusedDeletion) {
    testsupport::TempDir dir;
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", dir.Path(),
             fs::copy_options::recursive);
    // The column on joint (3300, 4800) of storey 1 is 240 x 240: its outline
    // passes through (3420, 4920).
    std::ofstream(dir.Path() / "script.txt") << "ColBar\n"
                                                "> dialog 4013 click 4075\n"
                                                "> dialog 4014 text 4080 4B14\n"
                                                "> dialog 4014 text 4032 A8@150\n"
                                                "> dialog 4014 ok\n"
                                                "> dialog 4013 click 4079\n"
                                                "> pick 3420,4920\n"
                                                "> pick end\n"
                                                "> dialog 4013 rows 4025 0\n"
                                                "> dialog 4013 click 4076\n"
                                                "SaveDrawing open.svg\n"
                                                "AllTxt\n"
                                                "ColBar\n"
                                                "> dialog 4013 cancel\n"
                                                "SaveDrawing closed.svg\n";
    const std::string command = std::string("'") + RUVHOST_PATH + "' '" + dir.Path().string() + "' --script '" +
                                (dir.Path() / "script.txt").string() + "' </dev/null 2>&1; echo \"rc=$?\"";
    const std::string out = testsupport::Shell(command);
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_EQ(out.find("did not use"), std::string::npos) << out;
    EXPECT_NE(out.find("[?] 第一组钢筋不能删除，用于默认配筋。"), std::string::npos) << out;
    EXPECT_NE(out.find("Pick \"请选择要布置的柱：\": 3420,4920"), std::string::npos) << out;

    // Open while the host saves the drawing; the start of AllTxt closes it.
    const size_t saved = out.find("open.svg");
    const size_t firstClose = out.find("[window \"柱钢筋设置\"] closed");
    ASSERT_NE(saved, std::string::npos) << out;
    ASSERT_NE(firstClose, std::string::npos) << out;
    EXPECT_LT(saved, firstClose) << out;
    EXPECT_NE(out.find("Dialog 4013 \"柱钢筋设置\": Cancel"), std::string::npos) << out;

    // Type 14 shows the new group (number 2) at the column; after Esc the
    // plan is drawn by the type ColBar found, without the groups.
    const std::string open = ReadByteString(dir.Path() / "open.svg");
    EXPECT_NE(open.find(">4B14<"), std::string::npos);
    EXPECT_NE(open.find(">A8@150<"), std::string::npos);
    const std::string closed = ReadByteString(dir.Path() / "closed.svg");
    EXPECT_FALSE(closed.empty());
    EXPECT_EQ(closed.find(">4B14<"), std::string::npos);
    EXPECT_EQ(closed.find("A6@200<"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.Path() / "qtUserSet.dat"));
}

}  // namespace
