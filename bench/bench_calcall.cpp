// The whole host program's "CalcAll", one process per run as a user starts
// it: the synthetic building of 1,984 and 7,936 wall segments a storey (30
// storeys, written by make_building), the same with every other storey's
// joints moved by up to 300 mm (7,936), and the six-storey example. Each run
// starts from a fresh copy of the project folder. Counters: peak_MB the
// largest peak resident set of the host process over the runs.
//
// The host program and make_building are found beside this program.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs the program with its arguments, output to /dev/null; the exit code,
// and the peak resident set of the child (kB) in `peakKb`.
int Run(const std::vector<std::string>& args, long& peakKb) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return -1;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times CalcAll on copies of `source`, a project folder.
void TimeCalcAll(benchmark::State& state, const fs::path& source) {
    const fs::path host = BinDir() / "ruvhost";
    const fs::path work = fs::temp_directory_path() / ("bench-calcall-" + std::to_string(::getpid()));
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work);
        fs::copy(source, work, fs::copy_options::recursive);
        state.ResumeTiming();
        long kb = 0;
        if (Run({host.string(), work.string(), "CalcAll"}, kb) != 0) {
            state.SkipWithError("ruvhost CalcAll failed");
            break;
        }
        peak = std::max(peak, kb);
    }
    fs::remove_all(work);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

// The synthetic building of `segments` walls a storey; `misaligned`, every
// other storey on the plan with its joints moved by up to 300 mm.
void CalcAllGenerated(benchmark::State& state, bool misaligned) {
    const int segments = static_cast<int>(state.range(0));
    const fs::path source = fs::temp_directory_path() / ("bench-calcall-model-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(segments) + (misaligned ? "-moved" : ""));
    long kb = 0;
    std::vector<std::string> args{(BinDir() / "make_building").string(), std::to_string(segments), source.string()};
    if (misaligned)
        args.emplace_back("misaligned");
    if (Run(args, kb) != 0) {
        state.SkipWithError("make_building failed");
        return;
    }
    TimeCalcAll(state, source);
    fs::remove_all(source);
    state.counters["segments"] = segments;
}

void BM_CalcAllGenerated(benchmark::State& state) { CalcAllGenerated(state, false); }
void BM_CalcAllMisaligned(benchmark::State& state) { CalcAllGenerated(state, true); }

void BM_CalcAllSixStoreyExample(benchmark::State& state) {
    TimeCalcAll(state, fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence");
}

}  // namespace

BENCHMARK(BM_CalcAllGenerated)->Arg(1984)->Arg(7936)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// The misaligned building of the same size as the larger aligned one.
BENCHMARK(BM_CalcAllMisaligned)->Arg(7936)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CalcAllSixStoreyExample)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
