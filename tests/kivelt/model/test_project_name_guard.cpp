// The module names the result file and the other project files from the
// host's project name inside the project folder. A host name that is no
// plain file stem (a model made in code may carry any) gives way to the
// folder's own name, so the files never land outside the folder or hidden.
#include <gtest/gtest.h>

#include <kivelt/qtProject.h>

#include <string>

#include "test_project_fixture.h"

using projecttest::ProjectHost;

TEST_F(ProjectHost, AHostNameThatWouldLeaveTheFolderGivesWayToTheFolderName) {
    const std::wstring folder = dir.Path().filename().wstring();
    const struct {
        std::wstring host;   // the host's project name
        std::wstring stem;   // the stem of the project's files
    } cases[] = {
        {L"demo", L"demo"},
        {L"宿舍楼", L"宿舍楼"},
        {L"C:\\work\\demo", L"demo"},  // the host's folder part is dropped, as before
        {L"../../escaped", folder},
        {L"../other/Other", folder},
        {L"sub/dir", folder},
        {L"C:\\work\\..", folder},
        {L".", folder},
        {L".hidden", folder},
        {L"line\nbreak", folder},
        {std::wstring(L"a\0b", 3), folder},
        {std::wstring(201, L'x'), folder},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenHostProject(1, true, c.host));
        qtProject p;
        p.ResetProjPathName();
        EXPECT_EQ(std::wstring(p.GetProjectName().GetString()), c.stem);
        EXPECT_EQ(std::wstring(p.GetProResultFileName().GetString()), dir.WinFolder() + c.stem + L".qt");
        EXPECT_EQ(p.IsProjChanged(), 0);
        ruvspara::Close();
        goxProjectInfo::ClearData();
    }
}
