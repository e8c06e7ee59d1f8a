#include "HostProgram.h"

#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // A calculation frees a building's model and builds the next one of the
    // same size straight after (the stored results read at opening, then
    // the conversion). Large blocks come from the heap and freed memory stays
    // with the process, so the next model reuses pages already mapped
    // instead of faulting fresh ones in.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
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
