// Opening a synthetic building as the host program opens a project: the
// host model, the saved design parameters, the model access and the tower
// information, then the masonry model's project information.
#pragma once
#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <kivelt/qtGlobalData.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "synthetic_building.h"

namespace benchbuilding {

// The current model object over the opened building; null with the reason
// in `error`.
inline qtGlobalData* OpenBuilding(const Building& building, std::string& error) {
    const std::wstring folder = building.Folder();
    if (goxProjectInfo::LoadProjectInfo(folder.c_str()) != 0) {
        error = GoxData::LastError();
        return nullptr;
    }
    const fs::path dir(folder);
    if (!ruvspara::Open(dir / "Spara.par", {}, &error) || !ruvcad::OpenProject(dir, &error))
        return nullptr;
    StructureTowerInfo::AutoGenExport();
    qtGlobalData::InitInstance();
    qtGlobalData* g = qtGlobalData::Global();
    g->SetProjectInfo(0);
    return g;
}

// The benchmark's building (state.range(0) wall segments a storey) made and
// opened; null, with the benchmark skipped, when either fails.
inline qtGlobalData* MakeAndOpen(benchmark::State& state, const char* name, std::unique_ptr<Building>& building) {
    building = std::make_unique<Building>(static_cast<int>(state.range(0)), name);
    if (!building->Error().empty()) {
        state.SkipWithError(building->Error().c_str());
        return nullptr;
    }
    std::string error;
    qtGlobalData* g = OpenBuilding(*building, error);
    if (!g)
        state.SkipWithError(error.c_str());
    return g;
}

// Closes what OpenBuilding opened.
inline void CloseBuilding() {
    qtGlobalData::ExitInstance();
    ruvcad::CloseProject();
    ruvspara::Close();
    goxProjectInfo::ClearData();
}

}  // namespace benchbuilding
