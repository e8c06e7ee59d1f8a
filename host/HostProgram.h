// The stand-in host program: opens a project folder, loads its building model
// and design parameters, loads the plug-in module and runs its commands.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ruvhost {

// Exit codes of the program.
enum ExitCode {
    kExitOk = 0,
    kExitUsage = 1,
    kExitModel = 2,     // the building model or the parameter file could not be loaded
    kExitPlugin = 3,    // the plug-in module could not be loaded or started
    kExitCommand = 4,   // a command is unknown or failed
};

struct Options {
    std::filesystem::path project;
    std::vector<std::wstring> commands;
    std::filesystem::path script;   // commands from a file, one per line
    std::filesystem::path plugin;   // the plug-in module; empty: libtolvek.so beside the program
    bool help = false;
};

// Parses the command line; false with a message for a usage error.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error);

// Reads the commands of a script file: one per line, blank lines and lines
// starting with '#' skipped.
bool ReadScript(const std::filesystem::path& file, std::vector<std::wstring>& commands, std::string& error);

// The plug-in module the program loads when none is named.
std::filesystem::path DefaultPluginPath();

// Runs the program; returns its exit code.
int Run(const Options& options);

// The usage text, with the commands of the plug-in when it can be loaded.
std::string Usage(const std::filesystem::path& plugin);

}  // namespace ruvhost
