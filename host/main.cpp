#include "HostProgram.h"

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    ruvhost::Options options;
    std::string error;
    if (!ruvhost::ParseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "ruvhost: %s\n\n%s", error.c_str(),
                     ruvhost::Usage(ruvhost::DefaultPluginPath()).c_str());
        return ruvhost::kExitUsage;
    }
    if (options.help) {
        std::fputs(ruvhost::Usage(options.plugin.empty() ? ruvhost::DefaultPluginPath() : options.plugin).c_str(),
                   stdout);
        return ruvhost::kExitOk;
    }
    return ruvhost::Run(options);
}
