// The host's load take-down on the synthetic building (30 storeys of
// 1,984 and 7,936 wall segments, and the misaligned building of 7,936,
// every other storey on the plan with its wall lines moved):
//
// - BM_TakeDownBuild: deriving the take-down of the whole building (the
//   first query after the model or a unit weight changed; the masonry unit
//   weight is changed between runs so that each run derives it anew).
// - BM_TakeDownQueries: the queries the masonry calculation makes of every
//   storey: the joint and wall end loads, the self weights, and the four
//   shapes along each wall segment (dead, live, self weight, sill), into
//   one record table of 64.
//
// Both run on the calling thread, as the host's calculation calls them.
// Counter held_MB: the growth of the resident set over deriving the
// take-down the first time (what it holds, and what deriving it needed
// beyond that at its peak: peak_MB).

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>
#include <ruvTransLoad.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "synthetic_building.h"

namespace {

// The building of state.range(0) segments a storey (misaligned when
// state.range(1) is 1) written and opened; false, with the benchmark
// skipped, when that fails.
bool Open(benchmark::State& state, std::optional<benchbuilding::ProjectFolder>& folder)
{
    GoxData::ModelDocument doc =
        benchbuilding::Document(static_cast<int>(state.range(0)), state.range(1) != 0);
    folder.emplace(doc, "bench-takedown", static_cast<int>(state.range(0)));
    std::string error = folder->Error();
    const std::wstring dir = folder->Folder();
    if (error.empty() && goxProjectInfo::LoadProjectInfo(dir.c_str()) != 0) error = GoxData::LastError();
    if (error.empty() && !ruvspara::Open(std::filesystem::path(dir) / "Spara.par", {}, &error)) error += " (store)";
    if (error.empty() && !ruvcad::OpenProject(std::filesystem::path(dir), &error)) error += " (model access)";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void Close()
{
    ruvcad::CloseProject();
    ruvspara::Close();
    goxProjectInfo::ClearData();
}

// The first storey's joint loads: derives the take-down when it is not.
int FirstQuery()
{
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    const size_t nJ = f ? static_cast<size_t>(f->NumJointMain()) : 0;
    std::vector<float> dead(nJ), live(nJ);
    return StructModelTransLoad::GetLoadPoint(1, dead.data(), live.data());
}

void BM_TakeDownBuild(benchmark::State& state)
{
    cmdmng::ScriptedConsole console;  // takes the take-down's notes
    cmdmng::ConsoleScope scope(console);
    std::optional<benchbuilding::ProjectFolder> folder;
    if (!Open(state, folder)) return;
    benchbuilding::ResetPeak();
    const long before = benchbuilding::StatusKb("VmRSS");
    FirstQuery();
    state.counters["held_MB"] = static_cast<double>(benchbuilding::StatusKb("VmRSS") - before) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(benchbuilding::StatusKb("VmHWM") - before) / 1024.0;
    float masonry = 22.0f;
    for (auto _ : state) {
        state.PauseTiming();
        masonry = masonry == 22.0f ? 22.5f : 22.0f;
        ruvSetSPara(804, masonry);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FirstQuery());
    }
    Close();
}

void BM_TakeDownQueries(benchmark::State& state)
{
    cmdmng::ScriptedConsole console;
    cmdmng::ConsoleScope scope(console);
    std::optional<benchbuilding::ProjectFolder> folder;
    if (!Open(state, folder)) return;
    if (FirstQuery() < 0) {
        state.SkipWithError("no take-down");
        Close();
        return;
    }
    const int storeys = goxProjectInfo::NumFloor();
    double records[64][5];
    long long shapes = 0;
    for (auto _ : state) {
        for (int n = 1; n <= storeys; ++n) {
            const goxModelFloor* f = goxProjectInfo::FloorAt(n - 1);
            const int J = f->NumJointMain(), S = f->NumWallSeg();
            std::vector<float> jd(static_cast<size_t>(J)), jl(jd), p(static_cast<size_t>(S)), q(p), r(p), t(p);
            StructModelTransLoad::GetLoadPoint(n, jd.data(), jl.data());
            StructModelTransLoad::GetLoadWall(n, p.data(), q.data(), r.data(), t.data());
            StructModelTransLoad::GetLoadPointWa(n, jd.data(), jl.data());
            StructModelTransLoad::GetLoadWallWa(n, p.data(), q.data(), r.data(), t.data());
            for (int k = 0; k < S; ++k) {
                for (int c : {kAlongDead, kAlongLive, kAlongWeight, kAlongSill}) {
                    benchmark::DoNotOptimize(
                        StructModelTransLoad::GetLoadAlong(n, kTransLoadWalls, k, kAlongBottom, c, records, 64));
                    ++shapes;
                }
            }
        }
    }
    state.counters["shapes_per_s"] = benchmark::Counter(static_cast<double>(shapes), benchmark::Counter::kIsRate);
    Close();
}

}  // namespace

BENCHMARK(BM_TakeDownBuild)
    ->Args({1984, 0})
    ->Args({7936, 0})
    ->Args({7936, 1})
    ->ArgNames({"segments", "misaligned"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TakeDownQueries)
    ->Args({7936, 0})
    ->Args({7936, 1})
    ->ArgNames({"segments", "misaligned"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
