// Converting the host model into the masonry model (qtGlobalData::
// CoverDataFromGox): a building of 30 storeys with 2,000 wall segments per
// storey, and one with a quarter of that (500), so that the ratio of the two
// times shows whether a storey costs time in proportion to its walls.
//
// The plan is a square mesh of wall lines 3.6 m apart in x and 3.0 m in y
// (n x n joints, 2 n (n - 1) segments) with single-segment walls standing
// out of its top row and right column to make up the count. Every
// x-direction segment has a window in its middle, so an x-line of 31
// segments is cut into 32 piers; every third y-direction segment has a door.
//
// Besides the time, the counter convert_peak_MB gives the growth of the
// resident set over the conversion alone (the model is loaded before it is
// measured), and the counters segments and small_walls what one storey held.

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <ruvSPre.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "synthetic_building.h"

namespace {

using benchbuilding::Building;
using benchbuilding::ResetPeak;
using benchbuilding::StatusKb;

void BM_ConvertBuilding(benchmark::State& state) {
    auto building = std::make_unique<Building>(static_cast<int>(state.range(0)), "bench-convert");
    if (!building->Error().empty()) {
        state.SkipWithError(building->Error().c_str());
        return;
    }
    const std::wstring folder = building->Folder();
    if (goxProjectInfo::LoadProjectInfo(folder.c_str()) != 0) {
        state.SkipWithError(GoxData::LastError().c_str());
        return;
    }
    StructureTowerInfo::AutoGenExport();
    qtGlobalData::InitInstance();
    qtGlobalData* model = qtGlobalData::Global();

    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model->ClearData();
        ResetPeak();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();

        model->CoverDataFromGox();

        state.PauseTiming();
        peak = std::max(peak, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    size_t smallWalls = 0;
    if (model->GetFloorNum() > 0)
        smallWalls = model->GetFloorVector()->front().GetSmallWallVector()->size();
    state.counters["storeys"] = static_cast<double>(model->GetFloorNum());
    state.counters["segments"] = building->Segments();
    state.counters["small_walls"] = static_cast<double>(smallWalls);
    state.counters["convert_peak_MB"] = peak / 1024.0;
    state.counters["rss_MB"] = StatusKb("VmRSS") / 1024.0;
    qtGlobalData::ExitInstance();
    goxProjectInfo::ClearData();
}

}  // namespace

BENCHMARK(BM_ConvertBuilding)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
