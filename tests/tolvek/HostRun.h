// Runs of the host program on a project folder, for the host-run tests.
#pragma once
#include <filesystem>
#include <string>

#include "Shell.h"

namespace testsupport {

// ruvhost on the project with the commands; its output with "rc=<status>".
inline std::string RunHost(const std::filesystem::path& project, const std::string& commands) {
    return Shell(ShellQuote(RUVHOST_PATH) + " " + ShellQuote(project.string()) + " " + commands +
                 " </dev/null 2>&1; echo \"rc=$?\"");
}

}  // namespace testsupport
