// Arbitrary bytes read as the project's user-settings file "qtUserSet.dat"
// and applied to the converted brick-residence example, as every conversion
// ends. A read either fails cleanly or takes the file over; it never crashes.
#include <kivelt/qtColSet.h>
#include <kivelt/qtInputBounds.h>
#include <kivelt/qtSWallSet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fuzz_host.h"

namespace {

fuzzhost::Host* g_host = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(fuzzhost::WriteSeeds(seeds, true));
    g_host = new fuzzhost::Host;
    // The temporary folder removed when the run ends (the host itself is
    // left alone: the platform's own state may be gone by then).
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_host->dir.Path(), ec);
    });
    if (!g_host->OpenExample("brick-residence") || !g_host->ConvertAndCalc())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testsupport::WriteBytes(g_host->dir / "qtUserSet.dat", std::vector<unsigned char>(data, data + size));
    qtGlobalData& g = fuzzhost::Host::Global();
    g.ReadUserSetFromFile(1);
    // Every setting taken stands in the list of its own storey, within the
    // plan bounds of the model loader.
    auto inPlan = [](const gePoint2d& p) {
        return qtInputBounds::kCoordinate.Holds(p.x) && qtInputBounds::kCoordinate.Holds(p.y);
    };
    for (size_t i = 0; i < g.GetSWallSets().size(); ++i) {
        for (const qtSWallSet& w : g.GetSWallSets()[i]) {
            if (w.m_nFloor != static_cast<int>(i) || !inPlan(w.m_ptStart) || !inPlan(w.m_ptEnd))
                std::abort();
        }
    }
    for (size_t i = 0; i < g.GetColSets().size(); ++i) {
        for (const qtColSet& c : g.GetColSets()[i]) {
            if (c.m_nFloor != static_cast<int>(i) || !inPlan(c.m_pt))
                std::abort();
        }
    }
    // The settings of this input dropped so the next starts from none.
    g.ClearSWallSetData(1, 1, 1, 1);
    g.ClearColSetData();
    g.ClearSWallSetOfWall(1, 1, 1, 1);
    g.ClearColSetOfCol();
    qtJGType::ClearJGType(g.GetJGType());
    g_host->console.Clear();
    return 0;
}
