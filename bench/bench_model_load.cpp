// Loading a building model file of 30 storeys (five standard storeys) with
// about 2,500 and about 10,000 walls per storey on an irregular plan.
//
// The plan is a row of strips 3.6 m wide. Each strip is divided into rooms
// by cross walls whose line is shifted by a different amount in every strip,
// so no cross wall lines up with one of the next strip: every row of cross
// walls of every strip is an axis of its own, and the long walls between two
// strips are cut at the joints of both. That is the plan of a terraced or
// stepped block, and the one on which a lookup over all axes or all grids
// for each grid costs the most. Some walls have openings, the strip ends
// carry concrete walls, the joints at the plan's corners columns, and every
// cell is a room.
//
// Besides the time, the counter load_peak_MB gives the growth of the
// resident set over the load alone (the file is made before it is measured).

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "synthetic_building.h"

namespace {

namespace fs = std::filesystem;

using benchbuilding::kStoreys;
using benchbuilding::ResetPeak;
using benchbuilding::StatusKb;

constexpr int kStandards = 5;

// One standard storey: `strips` strips of `rows` rooms. Standard storey s
// differs from the others in its wall thickness and in which walls have
// openings, not in its plan.
GoxData::StandardStoreyData Plan(int strips, int rows, int s)
{
    GoxData::StandardStoreyData sd;
    sd.name = L"std " + std::to_wstring(s + 1);
    constexpr double kWidth = 3600.0, kDepth = 3000.0;
    auto shift = [](int strip) { return static_cast<double>((strip * 517) % 1500); };
    std::map<std::pair<long long, long long>, int> jointAt;
    auto joint = [&](double x, double y) {
        const auto key = std::make_pair(std::llround(x), std::llround(y));
        auto [it, fresh] = jointAt.emplace(key, static_cast<int>(sd.joints.size()));
        if (fresh) sd.joints.emplace_back(x, y);
        return it->second;
    };
    auto wall = [&](int j1, int j2, double thickness) {
        const size_t n = sd.walls.size();
        GoxData::WallData& w = benchbuilding::AddWall(sd, j1, j2, thickness);
        w.mortar = 7.5;
        w.block = 10.0;
        const double len = sd.joints[static_cast<size_t>(j1)].DistanceTo(sd.joints[static_cast<size_t>(j2)]);
        if ((n + static_cast<size_t>(s)) % 3 == 0 && len > 1500.0) {
            GoxData::OpeningData o;
            o.offset = 0.5 * (len - 900.0);
            o.width = 900.0;
            o.height = 1500.0;
            o.sill = 900.0;
            w.opening = o;
        }
    };
    // Cross walls and rooms, strip by strip; y of cross wall r of strip i.
    auto crossY = [&](int i, int r) { return r * kDepth + shift(i); };
    std::vector<std::vector<int>> left(static_cast<size_t>(strips)), right(static_cast<size_t>(strips));
    for (int i = 0; i < strips; ++i) {
        for (int r = 0; r <= rows; ++r) {
            const int a = joint(i * kWidth, crossY(i, r)), b = joint((i + 1) * kWidth, crossY(i, r));
            wall(a, b, 240.0 + 10.0 * s);
            left[static_cast<size_t>(i)].push_back(a);
            right[static_cast<size_t>(i)].push_back(b);
        }
    }
    // Long walls: line i carries the right ends of strip i - 1 and the left
    // ends of strip i; consecutive joints along it are joined.
    std::vector<std::vector<int>> onLine(static_cast<size_t>(strips) + 1);
    for (int i = 0; i < strips; ++i) {
        for (int j : left[static_cast<size_t>(i)]) onLine[static_cast<size_t>(i)].push_back(j);
        for (int j : right[static_cast<size_t>(i)]) onLine[static_cast<size_t>(i) + 1].push_back(j);
    }
    std::map<std::pair<int, int>, int> gridOf;
    for (size_t l = 0; l <= static_cast<size_t>(strips); ++l) {
        auto& js = onLine[l];
        std::sort(js.begin(), js.end(), [&](int p, int q) { return sd.joints[static_cast<size_t>(p)].y < sd.joints[static_cast<size_t>(q)].y; });
        const bool end = l == 0 || l == static_cast<size_t>(strips);
        for (size_t k = 0; k + 1 < js.size(); ++k) {
            gridOf[std::minmax(js[k], js[k + 1])] = static_cast<int>(sd.grids.size());
            wall(js[k], js[k + 1], end ? 370.0 : 240.0);
            if (end && k % 4 == 0) {
                sd.walls.back().material = 6;
                sd.walls.back().concrete = 30;
                sd.walls.back().opening.reset();
            }
        }
    }
    // A column at each end of the end lines.
    for (size_t l : {size_t{0}, static_cast<size_t>(strips)}) {
        for (int j : {onLine[l].front(), onLine[l].back()}) {
            GoxData::ColumnData c;
            c.joint = j;
            c.section = 0;
            sd.columns.push_back(c);
        }
    }
    // Every cell is a room: its four corners (the long sides pass joints of
    // the neighbouring strip, which the loader follows).
    for (int i = 0; i < strips; ++i) {
        for (int r = 0; r < rows; ++r) {
            GoxData::RoomData room;
            room.joints = {left[static_cast<size_t>(i)][static_cast<size_t>(r)], right[static_cast<size_t>(i)][static_cast<size_t>(r)],
                           right[static_cast<size_t>(i)][static_cast<size_t>(r) + 1], left[static_cast<size_t>(i)][static_cast<size_t>(r) + 1]};
            room.dead = 4.0 + 0.5 * s;
            room.live = 2.0;
            sd.rooms.push_back(room);
        }
    }
    return sd;
}

// The building with about `walls` walls per storey, written to a project
// folder; the folder is removed with the object.
class Building {
public:
    explicit Building(int walls)
    {
        // About 3 strips x rows walls: cross walls strips x (rows + 1), long
        // walls (strips + 1) x (2 rows + 1).
        const int side = static_cast<int>(std::lround(std::sqrt(walls / 3.0)));
        GoxData::ModelDocument doc;
        doc.name = L"bench " + std::to_wstring(walls);
        doc.masonry = true;
        doc.columnSections.push_back(GoxData::ColumnSectionData{0, 370.0, 370.0});
        for (int s = 0; s < kStandards; ++s) doc.standardStoreys.push_back(Plan(side, side, s));
        for (int i = 0; i < kStoreys; ++i) {
            GoxData::StoreyData st;
            st.standard = i * kStandards / kStoreys;
            st.height = i == 0 ? 3300.0 : 2900.0;
            doc.storeys.push_back(st);
        }
        m_walls = static_cast<int>(doc.standardStoreys[0].walls.size());
        m_project.emplace(doc, "bench-model-load", walls);
        m_bytes = m_project->Error().empty() ? static_cast<double>(fs::file_size(m_project->ModelFile())) : 0.0;
    }

    const std::string& Error() const { return m_project->Error(); }
    std::wstring Folder() const { return m_project->Folder(); }
    int Walls() const { return m_walls; }
    double Bytes() const { return m_bytes; }

private:
    int m_walls = 0;
    double m_bytes = 0.0;
    std::optional<benchbuilding::ProjectFolder> m_project;
};

void BM_LoadBuilding(benchmark::State& state)
{
    auto building = std::make_unique<Building>(static_cast<int>(state.range(0)));
    if (!building->Error().empty()) {
        state.SkipWithError(building->Error().c_str());
        return;
    }
    const std::wstring folder = building->Folder();
    goxProjectInfo::ClearData();
    ResetPeak();
    const long before = StatusKb("VmRSS");
    long peak = 0;
    for (auto _ : state) {
        if (goxProjectInfo::LoadProjectInfo(folder.c_str()) != 0) {
            state.SkipWithError(GoxData::LastError().c_str());
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, StatusKb("VmHWM"));
        benchmark::DoNotOptimize(goxProjectInfo::FloorAt(kStoreys - 1));
        goxProjectInfo::ClearData();
        state.ResumeTiming();
    }
    state.counters["walls_per_storey"] = building->Walls();
    state.counters["file_MB"] = building->Bytes() / 1.0e6;
    state.counters["load_peak_MB"] = static_cast<double>(peak - before) / 1024.0;
}

}  // namespace

BENCHMARK(BM_LoadBuilding)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
