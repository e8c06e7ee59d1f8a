// Run by the host program: a building model whose project name is a path
// ("../../escaped", "../other/Other", "sub/dir", a line break) is refused
// when the project opens, so no file is written outside the project folder,
// another project's result file is kept, and the run fails naming the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "Shell.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;
namespace fs = std::filesystem;

using testsupport::RunHost;

// Everything under `folder` but inside `skip`: files with their bytes,
// folders marked.
std::map<fs::path, std::string> TreeBytes(const fs::path& folder, const fs::path& skip) {
    std::map<fs::path, std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        files[fs::relative(it->path(), folder)] = it->is_regular_file() ? ReadByteString(it->path()) : std::string("<dir>");
    }
    return files;
}

// The model file of the project with its "name" replaced (the examples
// write it on one line of its own).
void SetName(const fs::path& model, const std::string& jsonName) {
    std::string text = ReadByteString(model);
    const size_t at = text.find("\"name\": ");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at);
    const bool comma = text[end - 1] == ',';
    text.replace(at, end - at, "\"name\": " + jsonName + (comma ? "," : ""));
    std::ofstream(model, std::ios::binary | std::ios::trunc) << text;
}

TEST(ProjectNameHostRun, ANameThatLeavesTheFolderWritesNothingAnywhere) {
    const struct {
        const char* name;      // as JSON
        const char* expected;  // in the output
    } cases[] = {
        {"\"../../escaped\"", "name: the project name holds the path separator '/'"},
        {"\"../other/Other\"", "name: the project name holds the path separator '/'"},
        {"\"sub/dir\"", "name: the project name holds the path separator '/'"},
        {"\"line\\nbreak\"", "name: the project name holds the control character U+000A"},
        {"\".\"", "name: the project name starts with '.'"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const fs::path project = dir.Path() / "w" / "p";
        fs::create_directories(project.parent_path());
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project, fs::copy_options::recursive);
        ASSERT_NO_FATAL_FAILURE(SetName(project / "building.json", c.name));
        // Another project beside it, with its result file.
        fs::create_directories(dir.Path() / "w" / "other");
        std::ofstream(dir.Path() / "w" / "other" / "Other.qt", std::ios::binary) << "the other project's results";
        const auto outside = TreeBytes(dir.Path(), project);
        const std::string model = ReadByteString(project / "building.json");

        const std::string out = RunHost(project, "CalcAll");
        EXPECT_EQ(out.find("rc=0"), std::string::npos) << c.name << "\n" << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << "\n" << out;
        // Nothing new or changed outside the project folder, no result file
        // inside it, and the model file as it was.
        EXPECT_EQ(TreeBytes(dir.Path(), project), outside) << c.name;
        for (const auto& e : fs::recursive_directory_iterator(project))
            EXPECT_NE(e.path().extension(), ".qt") << c.name << ": " << e.path();
        EXPECT_EQ(ReadByteString(project / "building.json"), model) << c.name;
    }
}

}  // namespace
