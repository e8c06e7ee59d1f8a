// The finite-element wall stiffness of the synthetic building's storeys of
// 200 wall segments (30 storeys on one standard storey): the frames of every
// storey, the mesher input, the mesher, the model file and the library's
// solve of the whole model, as the calculation chain runs it. Counters: the
// time per storey and whether the run fell back to the formula.

#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../host/HeapTuning.h"
#include "open_building.h"
#include "synthetic_building.h"

namespace {


void BM_FeaStiffnessBuilding(benchmark::State& state) {
    // The heap as the host program sets it.
    if (!ruvhost::KeepFreedMemoryForReuse())
        state.SkipWithError("the heap settings of the host program were refused");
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
    benchbuilding::CloseBuilding();
}

}  // namespace

BENCHMARK(BM_FeaStiffnessBuilding)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
