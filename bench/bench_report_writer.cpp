// The report writer alone on the synthetic building (30 storeys of 1,984
// wall segments): after the calculation chain, the building report
// "QTTotal.out" and the 30 storey reports "QTDetail%d.out" are written into
// the project folder; bytes_per_second is the bytes of the reports over
// the wall-clock time of writing them (MB/s; the storey reports are written
// side by side), per_core_MB_s the bytes over the processor time of all
// threads (what one core writes a second), report_MB what one pass writes.

#include <goxCmdMng/standin.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "open_building.h"
#include "synthetic_building.h"

namespace {

namespace fs = std::filesystem;

// Processor time of the whole process so far (user + system, all threads).
double ProcessSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Bytes of the reports in the folder.
long long ReportBytes(const fs::path& folder) {
    long long bytes = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && n.rfind("QT", 0) == 0 && e.path().extension() == ".out")
            bytes += static_cast<long long>(e.file_size());
    }
    return bytes;
}

void BM_ReportWriter(benchmark::State& state) {
    cmdmng::ScriptedConsole console;
    cmdmng::ConsoleScope scope(console);
    std::unique_ptr<benchbuilding::Building> building;
    qtGlobalData* g = benchbuilding::MakeAndOpen(state, "bench-report", building);
    if (!g)
        return;
    g->GetProject().SetCalcWallStiffByFinite(0);
    g->CoverDataFromGox();
    g->AfterCoverDataFromGox();
    g->ResetFloorAreaByTower();
    g->CalcWallStiffness();
    g->CalcShearV();
    g->CalcResistanceV();
    g->CalcOverturnM();
    g->CalcResistanceN();
    g->CalcGHB();
    g->CalcLocPress(1);

    long long bytes = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        if (g->OutputQTTotal() != 1 || g->OutputQTDetail() != 1) {
            state.SkipWithError("a report could not be written");
            break;
        }
        cpu += ProcessSeconds() - start;
        state.PauseTiming();
        bytes = ReportBytes(fs::path(building->Folder()));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    if (cpu > 0.0)
        state.counters["per_core_MB_s"] =
            static_cast<double>(state.iterations()) * static_cast<double>(bytes) / (1024.0 * 1024.0) / cpu;
    state.counters["report_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["segments"] = building->Segments();
    benchbuilding::CloseBuilding();
}

}  // namespace

BENCHMARK(BM_ReportWriter)->Arg(1984)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
