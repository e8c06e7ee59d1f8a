// The host both fuzz targets read against: an example project opened in a
// temporary folder and converted, as the model tests set it up. With
// MASONRY_FUZZ_SEEDS=<folder> in the environment the program instead writes
// seed files from the three examples into that folder and exits.
#pragma once
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace fuzzhost {

inline const char* const kExamples[] = {"brick-residence", "two-towers", "bottom-frame"};

class Host {
public:
    Host() : m_scope(console) {
        cmdmng::ResetAll();
        ruvspara::Close();
        qtGlobalData::InitInstance();
    }
    ~Host() { Close(); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }

    // The example copied into the folder and opened as the host program
    // opens it; false (with a line on stderr) when it cannot be.
    bool OpenExample(const std::string& name) {
        const std::filesystem::path source = std::filesystem::path(MASONRY_SOURCE_DIR) / "examples" / name;
        std::filesystem::copy_file(source / "building.json", dir / "building.json",
                                   std::filesystem::copy_options::overwrite_existing);
        if (goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()) != 0)
            return Fail("cannot load " + name + ": " + GoxData::LastError());
        ruvspara::WrittenValues values;
        for (const auto& [no, p] : GoxData::CurrentModel()->parameters)
            values[no] = ruvspara::Written{p.values, p.isArray, p.isFloat};
        std::filesystem::remove(dir / "Spara.par");
        std::string error;
        if (!ruvspara::OpenWritten(dir / "Spara.par", values, &error))
            return Fail(error);
        if (!ruvcad::OpenProject(dir.Path(), &error))
            return Fail(error);
        if (StructureTowerInfo::AutoGenExport() != 0)
            return Fail("tower information of " + name);
        return true;
    }

    // The host model converted and marked calculated, as after a run.
    bool ConvertAndCalc() {
        if (Global().SetProjectInfo(1) != 1)
            return Fail("project information");
        Global().CoverDataFromGox();
        if (ruvSetModuleDataState(1000) != 0)
            return Fail("module state");
        Global().SetCalced(0, 1);
        return Global().GetFloorNum() > 0 || Fail("no storeys");
    }

    // The whole host taken down, ready for another example.
    void Close() {
        // Freed here so that a failed exit still leaves nothing behind.
        if (qtGlobalData::Global())
            qtJGType::ClearJGType(Global().GetJGType());
        cmdmng::ResetAll();
        ruvspara::Close();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
    }
    void Reopen() {
        Close();
        // No settings or result file of the example before.
        std::error_code ec;
        std::filesystem::remove(dir / "qtUserSet.dat", ec);
        std::filesystem::remove(dir / "seed.qt", ec);
        cmdmng::ResetAll();
        qtGlobalData::InitInstance();
    }

    CString PathOf(const std::string& name) const { return CString(dir.WinPath(name).c_str()); }

    testsupport::TempDir dir;
    cmdmng::RecordingConsole console;

private:
    static bool Fail(const std::string& what) {
        std::fprintf(stderr, "fuzz host: %s\n", what.c_str());
        return false;
    }
    cmdmng::ConsoleScope m_scope;
};

// Settings on the first walls and columns of every storey, so that the
// settings file of an example holds every kind of record.
inline void PutSettings(qtGlobalData& g) {
    qtJGType* t = qtJGType::CreateByType(1);
    const int row[qtJGType::kRowSize] = {0, 40, 5, 20};
    t->SetData(row);
    t->SetID(1);
    g.GetJGType().push_back(t);
    std::vector<qtColBarGroup> groups = g.GetColBarGroup();
    qtColBarGroup bars;
    bars.SetID(static_cast<int>(groups.size()));
    bars.SetAngBarByString(L"4C18");
    bars.SetBSideBarByString(L"2C14");
    groups.push_back(bars);
    g.SetColBarGroup(groups);
    for (qtFloor& f : *g.GetFloorVector()) {
        std::vector<qtSmallWall>& walls = *f.GetSmallWallVector();
        if (!walls.empty()) {
            walls[0].SetJGType(1, 3);
            walls[0].SetUserMat(10.0, 15.0);
        }
        if (walls.size() > 1) {
            walls[1].SetBAcrossWall(1);
            walls[1].SetJGAdd(1);
        }
        if (f.GetColNum() > 0)
            f.GetColAt(0)->SetBarID(bars.GetID());
    }
    g.ResetUserSetData();
}

// Writes "<example>.qt" and "<example>.dat" for every example into `out`;
// the process exit code.
inline int WriteSeeds(const std::filesystem::path& out, bool settings) {
    std::filesystem::create_directories(out);
    Host host;
    for (const char* example : kExamples) {
        host.Reopen();
        if (!host.OpenExample(example) || !host.ConvertAndCalc())
            return 1;
        if (!settings) {
            if (Host::Global().SaveResultToFile(host.PathOf("seed.qt")) != 1)
                return 1;
            std::filesystem::copy_file(host.dir / "seed.qt", out / (std::string(example) + ".qt"),
                                       std::filesystem::copy_options::overwrite_existing);
        } else {
            PutSettings(Host::Global());
            if (Host::Global().SaveUserSet2File() != 1)
                return 1;
            std::filesystem::copy_file(host.dir / "qtUserSet.dat", out / (std::string(example) + ".dat"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::printf("seed: %s\n", example);
    }
    return 0;
}

}  // namespace fuzzhost
