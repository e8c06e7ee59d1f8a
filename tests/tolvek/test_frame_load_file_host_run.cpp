// The bottom-frame load file "DKLoad.dat" as a calculation by the host
// program leaves it when it cannot be saved: on a calculated copy of the
// bottom-frame example whose loads were then edited.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadByteString;
using testsupport::RunHost;

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Every floor dead load of 4.5 kN/m2 raised to 5.5: the next calculation
// hands other loads to the frame.
void RaiseDeadLoads(const fs::path& model) {
    std::string text = ReadByteString(model);
    const std::string from = "\"dead\": 4.5", to = "\"dead\": 5.5";
    int edits = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++edits)
        text.replace(at, from.size(), to);
    ASSERT_GT(edits, 0);
    std::ofstream(model, std::ios::binary) << text;
}

// A read-only load file is not replaced, renamed or written in part: the
// run fails (status 4) with one line that names the file and says why,
// and never says that the masonry calculation completed. Made writable
// again, the next run saves the edited loads.
TEST(FrameLoadFileHostRun, AReadOnlyLoadFileStaysAsItWasAndTheRunFails) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
    const fs::path file = project / "DKLoad.dat";
    std::string out = RunHost(project, "CalcAll");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::string previous = ReadByteString(file);
    ASSERT_FALSE(previous.empty());

    ASSERT_NO_FATAL_FAILURE(RaiseDeadLoads(project / "building.json"));
    fs::permissions(file, kReadOnly);
    out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    // The system writes the path with backslashes.
    std::string path = (project / "DKLoad.dat").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    const std::string line = "底框荷载文件" + path + "未能保存（文件为只读），原文件保持不变。";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find("砌体计算完成。"), std::string::npos) << out;
    EXPECT_NE(out.find("砌体计算未完成。"), std::string::npos) << out;
    EXPECT_EQ(ReadByteString(file), previous);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, kReadOnly);
    EXPECT_FALSE(fs::exists(project / "DKLoad.dat.old"));
    EXPECT_FALSE(fs::exists(project / "DKLoad.dat.tmp"));

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_NE(out.find("砌体计算完成。"), std::string::npos) << out;
    EXPECT_NE(ReadByteString(file), previous);
}

}  // namespace
