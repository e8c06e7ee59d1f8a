#include "HeapTuning.h"
#include "HostProgram.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Whether the program is built with AddressSanitizer, whose leak check runs
// at exit and must see the whole teardown.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Ends the process once the run is over. Run has already left the tab (the
// module saved what it had to), stopped the module, closed the project and
// given up the lock, so every file the run wrote is closed; what is left at
// exit is the destruction of the model objects (the module's storeys and
// walls, the host's), work the operating system does at once by taking
// back the process's memory. The streams are flushed and the process ends
// without it; a sanitizer build tears down in full for its leak check.
[[noreturn]] void EndRun(int status) {
    std::fflush(nullptr);
    if constexpr (kSanitized)
        std::exit(status);
    ::_exit(status);
}

}  // namespace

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
    // The process ends with Run (EndRun): the module's objects need not be
    // torn down one by one, except for a sanitizer's leak check.
    options.endsWithRun = !kSanitized;
    // Caught so that the run's objects are unwound on the way out: the
    // project lock and the writers' temporary files are removed then.
    int status = ruvhost::kExitOk;
    try {
        status = ruvhost::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ruvhost: the run ended on an unexpected error: %s\n", e.what());
        return ruvhost::kExitCommand;
    }
    EndRun(status);
}
