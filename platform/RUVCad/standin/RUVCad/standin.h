// What the host program and the tests need of the model-access stand-in
// beyond the host's own functions: opening and closing the project's module
// data state. System code never includes this header.
#pragma once

#include <filesystem>
#include <string>

namespace ruvcad {

// The file in the project folder that keeps the module data state together
// with the hashes of the model file, of the saved design parameters
// (ruvspara::kParameterFileName) and of the module's user settings file
// ("qtUserSet.dat", or its absence) it was stored with.
inline constexpr const char* kStateFileName = "host-state.json";

// Opens the module data state of a project (call it after GoxData loaded the
// project's model): the state stored in the folder when the model file, the
// saved design parameters and the user settings file are still the ones it
// was stored with, else 0 for the session (one of them was edited since the
// last completed calculation, or the state was stored before the user
// settings were recorded; the file is left as it is; ruvGetModuleDataStateCause
// tells which). While the project is
// open, every save of its parameters by the store (ruvSParaSave) updates the
// parameters' hash the session holds, so the host's own saves never count
// as edits; only ruvCommitModuleDataState writes the file. A missing state
// file gives 0. A damaged one gives 0 and false with the message in *error;
// the project is open all the same and the next commit replaces the file.
// Queries made without OpenProject open the loaded project's folder
// themselves; a model reloaded from a changed file drops the session's
// state to 0.
bool OpenProject(const std::filesystem::path& folder, std::string* error = nullptr);
// Forgets the open project (its stored state stays in its folder) and stops
// recording the store's saves. The
// state is 0 until a project is opened again, by OpenProject or by the next
// query while a project is loaded.
void CloseProject();

// The open project's state file; empty when none is open.
std::filesystem::path StateFile();

// Why the last ruvCommitModuleDataState failed (naming the file), then
// forgotten; empty when it did not fail.
std::string TakeStoreError();

// The hash of the current model that the state is stored with: of the model
// file's bytes, or of the model's text for a model installed without a file;
// empty without a project.
std::string CurrentModelHash();

// Tests: the masonry grades ruvGetQtclqd gives for standard storey
// `standard` (from 1) in place of the model's, as a host whose modelling
// module holds grades that the model file's checks refuse (mortar M60, say);
// ClearStoreyMasonryOverrides gives the model's again.
void OverrideStoreyMasonry(int standard, double mortar, double block, double grout, int mortarType);
void ClearStoreyMasonryOverrides();

}  // namespace ruvcad
