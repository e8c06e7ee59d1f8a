// A calculation by the host program in a project folder that takes no file,
// on a calculated copy of the bottom-frame example (a building report,
// storey reports written in the calculation and again when the module is
// left, and the bottom-frame load file): the folder is named with why, once
// for all the reports and once for the load file; no file is said to be
// read-only or named as one that cannot be opened; the run fails (status 4)
// and every file stays as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "OtherUser.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Every file of the folder with its bytes.
std::map<fs::path, std::string> Files(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder)] = testsupport::ReadByteString(e.path());
    return files;
}

// Run as an ordinary user (under the super-user as "nobody", whom the
// folder refuses as it would its owner, on a copy of the host that nobody
// can reach wherever the checkout lies), with the files 644 as a
// calculation left them.
TEST(UnwritableFolderHostRun, TheFolderIsNamedOnceWithWhy) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
    const std::string calculated = testsupport::RunHost(project, "CalcAll");
    ASSERT_NE(calculated.find("rc=0"), std::string::npos) << calculated;
    ASSERT_TRUE(fs::exists(project / "DKLoad.dat")) << calculated;
    ASSERT_TRUE(fs::exists(project / "QTTotal.out")) << calculated;

    std::string why;
    const std::string host = testsupport::AsAnotherUser(RUVHOST_PATH, dir.Path(), why);
    ASSERT_FALSE(host.empty()) << why;
    if (::geteuid() == 0) {
        for (const auto& e : fs::recursive_directory_iterator(project))
            fs::permissions(e.path(), e.is_directory() ? fs::perms::others_read | fs::perms::others_exec
                                                       : fs::perms::others_read,
                            fs::perm_options::add);
    }
    const auto before = Files(project);
    fs::permissions(project, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string out = testsupport::Shell(host + " " + testsupport::ShellQuote(project.string()) +
                                               " CalcAll </dev/null 2>&1; echo \"rc=$?\"");
    fs::permissions(project, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    // The system writes the path with backslashes.
    std::string folder = project.string();
    std::replace(folder.begin(), folder.end(), '/', '\\');
    const std::string reports = "项目文件夹" + folder + "不能写入（拒绝访问），计算书未写出。";
    const std::string load = "文件夹" + folder + "不能写入（拒绝访问），底框荷载文件" + folder +
                             "\\DKLoad.dat未能保存，原文件保持不变。";
    // Once in the command window, once in the message box.
    EXPECT_EQ(Count(out, reports), 2u) << out;
    EXPECT_EQ(Count(out, load), 1u) << out;
    EXPECT_EQ(Count(out, "无法打开文件"), 0u) << out;
    EXPECT_EQ(Count(out, "只读"), 0u) << out;
    EXPECT_EQ(Count(out, "砌体计算完成。"), 0u) << out;
    EXPECT_EQ(Files(project), before);
}

}  // namespace
