// The whole masonry calculation on the synthetic building (30 storeys of
// 2,000 wall segments, and a quarter of that): the conversion of the host
// model, the storey and tower loads, and the calculation chain in the
// driver's order (wall stiffness by formula, shear distribution, shear
// capacity, overturning, compression, height-thickness ratio, local
// compression). The ratio of the two times shows whether the cost grows in
// proportion to the walls.
//
// Counters: the mean time of each step (ms) to show what dominates,
// chain_peak_MB the growth of the resident set over one whole run, and
// what one storey held.

#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "open_building.h"
#include "synthetic_building.h"

namespace {

using benchbuilding::ResetPeak;
using benchbuilding::StatusKb;

constexpr std::array<const char*, 11> kSteps = {"convert",   "loads",      "area",   "stiffness",
                                                "shear",     "resist_v",   "overturn", "resist_n",
                                                "ghb",       "loc_press",  "total"};

// Runs `work` and adds its time (s) to `sum`.
template <class Work>
void Timed(double& sum, Work work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    sum += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ChainBuilding(benchmark::State& state) {
    // The console takes the command-window lines (none are expected).
    cmdmng::ScriptedConsole console;
    cmdmng::ConsoleScope scope(console);
    std::unique_ptr<benchbuilding::Building> building;
    qtGlobalData* g = benchbuilding::MakeAndOpen(state, "bench-chain", building);
    if (!g)
        return;
    g->GetProject().SetCalcWallStiffByFinite(0);

    std::array<double, kSteps.size()> seconds{};
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g->ClearData();
        ResetPeak();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        Timed(seconds[0], [g] { g->CoverDataFromGox(); });
        Timed(seconds[1], [g] { g->AfterCoverDataFromGox(); });
        Timed(seconds[2], [g] { g->ResetFloorAreaByTower(); });
        Timed(seconds[3], [g] { g->CalcWallStiffness(); });
        Timed(seconds[4], [g] { g->CalcShearV(); });
        Timed(seconds[5], [g] { g->CalcResistanceV(); });
        Timed(seconds[6], [g] { g->CalcOverturnM(); });
        Timed(seconds[7], [g] { g->CalcResistanceN(); });
        Timed(seconds[8], [g] { g->CalcGHB(); });
        Timed(seconds[9], [g] { g->CalcLocPress(1); });
        seconds[10] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        state.PauseTiming();
        peak = std::max(peak, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (size_t i = 0; i < kSteps.size(); ++i)
        state.counters[std::string(kSteps[i]) + "_ms"] = seconds[i] / runs * 1000.0;
    size_t smallWalls = 0;
    if (g->GetFloorNum() > 0)
        smallWalls = g->GetFloorVector()->front().GetSmallWallVector()->size();
    state.counters["storeys"] = static_cast<double>(g->GetFloorNum());
    state.counters["segments"] = building->Segments();
    state.counters["small_walls"] = static_cast<double>(smallWalls);
    state.counters["chain_peak_MB"] = peak / 1024.0;
    state.counters["rss_MB"] = StatusKb("VmRSS") / 1024.0;
    state.counters["lines"] = static_cast<double>(console.Prints().size());
    benchbuilding::CloseBuilding();
}

}  // namespace

BENCHMARK(BM_ChainBuilding)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
