// The host commands of the pre-processing module and of the concrete member
// design, as the masonry system runs them by name.
#include <ruvSPre.h>
#include <ruvSPre/standin.h>

#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/standin.h>

#include <string>

namespace ruvspre {

namespace {

constexpr const wchar_t* kGenData = L"ruvSPre_GenData";
constexpr const wchar_t* kGenDataQt3d = L"ruvspre_gendata_qt3d";
constexpr const wchar_t* kDesign = L"RUVDesign_dsnCalculating_Cal_Design";

void Line(const std::wstring& text) { CommandFunc::RefPrint(text.c_str(), 1); }

// The slab loads of every standard storey: the host splits each room to its
// members and builds the member-load table. A storey that cannot be read
// fails the step. The standard-storey cursor is put back afterwards.
bool DeriveSlabLoads(int& storeys)
{
    const int before = goxProjectInfo::CurrentStdFlr();
    bool ok = true;
    storeys = 0;
    for (int n = 1;; ++n) {
        const int read = ruvRedlyr(n);
        if (read == kRuvNoItem) break;  // past the last standard storey
        ruvLoadRecord* table = nullptr;
        int rooms = 0;
        if (read != kRuvOk || ruvGetLod(&table) < 0 || ruvGetRoomCnt(&rooms) != kRuvOk) {
            Line(L"Pre-processing: the loads of standard storey " + std::to_wstring(n) + L" could not be derived.");
            ok = false;
            break;
        }
        ++storeys;
    }
    if (before >= 0) ruvRedlyr(before + 1);
    return ok && storeys > 0;
}

// Pre-processing: the tower information and the slab loads of every
// standard storey are derived again. Only when every step succeeded does
// the model count as pre-processed; a failed step leaves the module data
// state as it was and the command fails. The state is raised for the
// session only: the project folder keeps the state of the last completed
// calculation, which the module stores with its result file, so a run that
// pre-processes an edited model and calculates nothing leaves the old
// results marked as belonging to the old model.
int PreProcess()
{
    if (!goxProjectInfo::IsProjectLoaded()) {
        Line(L"Pre-processing: no project is open.");
        return -1;
    }
    if (StructureTowerInfo::AutoGenExport() != 0) {
        Line(L"Pre-processing: the tower information could not be derived; the model is not pre-processed.");
        return -1;
    }
    int standards = 0;
    if (!DeriveSlabLoads(standards)) {
        Line(L"Pre-processing: the model is not pre-processed.");
        return -1;
    }
    NotePreProcessed();
    int state = 0;
    ruvGetModuleDataState(&state);
    if (state < kRuvStatePreprocessed) {
        state = kRuvStatePreprocessed;
        ruvSetModuleDataState(state);
    }
    int towers = 0;
    int buf[100];
    for (int f = 1; f <= goxProjectInfo::NumFloor(); ++f) towers += StructureTowerInfo::GetFzTower(f, buf, 100);
    Line(L"Pre-processing: tower information of " + std::to_wstring(goxProjectInfo::NumFloor()) + L" storeys (" +
         std::to_wstring(towers) + L" storey towers) and slab loads of " + std::to_wstring(standards) +
         L" standard storeys derived; module data state " + std::to_wstring(state) + L".");
    return 0;
}

// Whether the model already counts as pre-processed (its state says so).
bool PreProcessed()
{
    int state = 0;
    ruvGetModuleDataState(&state);
    return goxProjectInfo::IsProjectLoaded() && state >= kRuvStatePreprocessed;
}

// The pre-processing the masonry module asks for from one of its commands
// (before the host's frame design), and the one before the host's 3D design
// of its concrete members: a model already pre-processed has nothing to
// derive again, and nothing is said, so that a calculation shows the
// pre-processing line once. Run by the user (or the host), it always runs.
int PreProcessRequested()
{
    if (cmdmng::RunningDepth() > 1 && PreProcessed()) return 0;
    return PreProcess();
}

int PreProcessFor3D()
{
    if (PreProcessed()) return 0;
    return PreProcess();
}

// The concrete member design belongs to another module of the host, which
// this host does not have. A module that runs it from one of its commands
// says so itself, once, in what it reports of the run; run on its own, the
// command says it here.
int Design()
{
    if (cmdmng::RunningDepth() > 1)
        return 1;
    int state = 0;
    ruvGetModuleDataState(&state);
    Line(L"Concrete member design is not available in this host: nothing was designed (module data state stays " +
         std::to_wstring(state) + L").");
    return 1;
}

}  // namespace

int RegisterHostCommands()
{
    int failed = 0;
    const struct {
        const wchar_t* name;
        int (*proc)();
        const wchar_t* description;
    } commands[] = {
        {kGenData, PreProcessRequested, L"pre-processing: tower information and slab loads, model pre-processed"},
        {kGenDataQt3d, PreProcessFor3D, L"pre-processing for the masonry 3D calculation (none when pre-processed)"},
        {kDesign, Design, L"concrete member design (not available in this host)"},
    };
    for (const auto& c : commands) {
        cmdmng::RemoveHostCommand(c.name);
        if (cmdmng::RegisterHostCommand(c.name, c.proc, c.description) != 0) ++failed;
    }
    return failed;
}

void UnregisterHostCommands()
{
    for (const wchar_t* name : {kGenData, kGenDataQt3d, kDesign}) cmdmng::RemoveHostCommand(name);
}

}  // namespace ruvspre
