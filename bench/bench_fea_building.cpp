// The finite-element wall stiffness of the synthetic building's storeys of
// 200 wall segments (30 storeys on one standard storey): the frames of every
// storey, the mesher input, the mesher, the model file and the library's
// solve of the whole model, as the calculation chain runs it. Counters: the
// time per storey, whether the run fell back to the formula and the peak
// resident set of the process (MB).
//
// Two heaps: host_heap:0 with glibc's defaults, as the plug-in runs inside
// a host that makes no heap settings, and host_heap:1 with the settings of
// the host program (host/HeapTuning.h). The settings hold for the whole
// process, so each variant runs in a process of its own:
//   bench_fea_building --benchmark_filter=host_heap:0
//   bench_fea_building --benchmark_filter=host_heap:1
// A run of both in one process runs the default heap first; the peak
// resident set (getrusage) is the process's, so the second's includes the
// first's.

#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "../host/HeapTuning.h"
#include "open_building.h"
#include "synthetic_building.h"

namespace {

bool g_hostHeapSet = false;

// The peak resident set of the process so far, in MB.
double PeakResidentMB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void BM_FeaStiffnessBuilding(benchmark::State& state) {
    if (state.range(1) != 0) {
        // The heap as the host program sets it.
        if (!ruvhost::KeepFreedMemoryForReuse())
            state.SkipWithError("the heap settings of the host program were refused");
        g_hostHeapSet = true;
    } else if (g_hostHeapSet) {
        state.SkipWithError("the host's heap settings hold in this process: run host_heap:0 in a process of its own");
        return;
    }
    cmdmng::ScriptedConsole console;
    cmdmng::ConsoleScope scope(console);
    std::unique_ptr<benchbuilding::Building> building;
    qtGlobalData* g = benchbuilding::MakeAndOpen(state, "bench-fea", building);
    if (!g)
        return;
    g->CoverDataFromGox();
    g->AfterCoverDataFromGox();
    g->ResetFloorAreaByTower();
    g->GetProject().SetCalcWallStiffByFinite(1);

    int read = 0;
    for (auto _ : state) read = g->CalcWallStiffnessOfFloorByFea();
    if (read != 1) {
        // The run fell back to the formula: say why (its command-window line).
        std::string why = "the finite-element run did not read back";
        for (const std::wstring& line : console.Prints())
            why += " | " + std::string(line.begin(), line.end());
        state.SkipWithError(why.c_str());
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["storeys"] = static_cast<double>(g->GetFloorNum());
    state.counters["segments"] = building->Segments();
    state.counters["read_back"] = read;
    state.counters["lines"] = static_cast<double>(console.Prints().size());
    state.counters["s_per_storey"] = benchmark::Counter(
        runs * g->GetFloorNum(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MB"] = PeakResidentMB();
    benchbuilding::CloseBuilding();
}

}  // namespace

BENCHMARK(BM_FeaStiffnessBuilding)
    ->ArgNames({"segments", "host_heap"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
