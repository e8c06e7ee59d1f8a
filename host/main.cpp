#include "HeapTuning.h"
#include "HostProgram.h"

#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    ruvhost::KeepFreedMemoryForReuse();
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
    // Caught so that the run's objects are unwound on the way out: the
    // project lock and the writers' temporary files are removed then.
    try {
        return ruvhost::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ruvhost: the run ended on an unexpected error: %s\n", e.what());
        return ruvhost::kExitCommand;
    }
}
