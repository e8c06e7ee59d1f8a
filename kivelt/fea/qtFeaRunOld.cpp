// The older finite-element routes with the older library "ruvfea.dll": the
// storey-by-storey run of the calculation chain (one mesher call per frame,
// one model file per storey, keys that repeat from model to model), the
// older whole-model run (one mesher file pair per frame) and the
// per-big-wall model writer. The older library writes its results to
// "SFEA-RESULT.DAT" beside the model file and has no releasing entry point.
#include <Halvic.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvFeaInterface.h>
#include <windows.h>

#include <cmath>
#include <vector>

#include "kivelt/qtBigWall.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFeaModel.h"
#include "kivelt/qtFeaRun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtWallMesh.h"

namespace {

constexpr int kStiffByFinite = 111201;
constexpr UINT kModelFileFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText;
const wchar_t* const kResultFile = L"SFEA-RESULT.DAT";

// The older library's interface, or null with the failure printed.
RUVFeaInterface* OldInterface(HMODULE library) {
    auto create = reinterpret_cast<GetRUVFeaInterfaceFn>(GetProcAddress(library, RUVFEA_ENTRY_CREATE_OLD));
    if (!create) {
        ReportFeaFailure(L"有限元计算库ruvfea.dll缺少入口GetRUVFeaInterface");
        return nullptr;
    }
    RUVFeaInterface* iface = create();
    if (!iface)
        ReportFeaFailure(L"有限元计算库未能创建计算接口");
    return iface;
}

// Solves modelFile with the older library and opens its result file; null
// with the failure printed. The caller gives the result back.
// Refused lines of the model file are printed and kept in `log`, the active
// FeaRunLog, which also hears why a line of the result file was refused.
RUVFeaResult* OldSolve(HMODULE library, const CString& modelFile, const FeaRunLog& log) {
    RUVFeaInterface* iface = OldInterface(library);
    if (!iface)
        return nullptr;
    const int solved = iface->Run(modelFile.GetString(), &FeaRunLog::Callback);
    if (solved < 0) {
        CString text;
        text.Format(L"有限元计算失败（返回%d）", solved);
        ReportFeaFailure(text);
        return nullptr;
    }
    RUVFeaResult* result = iface->GetResult();
    if (!result) {
        ReportFeaFailure(L"有限元计算结果不可读取");
        return nullptr;
    }
    const int opened = result->OpenResultFile(kResultFile, 0);
    if (opened < 0) {
        result->Release();
        if (opened < -1) {
            // The library names the first line it refused, and why.
            CString text;
            text.Format(L"有限元计算结果文件SFEA-RESULT.DAT第%d行有误", -opened - 1);
            if (!log.ResultLineRefusal().IsEmpty())
                text += L"（" + log.ResultLineRefusal() + L"）";
            ReportFeaFailure(text);
        } else {
            ReportFeaFailure(L"有限元计算结果文件SFEA-RESULT.DAT不可读");
        }
        return nullptr;
    }
    return result;
}

// Meshes one frame's strip written to meshIn and reads the meshes; false
// with the failure printed when the mesher gives no complete answer of one
// mesh per piece.
bool MeshFrame(const CString& meshIn, const CString& meshOut, std::size_t pieces, std::vector<qtWallMesh>& meshes) {
    meshes.clear();
    if (!ClearScratchFile(meshOut, L"不能写出网格划分结果文件" + meshOut.Mid(meshOut.ReverseFind(L'\\') + 1)))
        return false;
    RunWallMesher(meshIn.GetString(), meshOut.GetString());
    if (GetFileAttributesW(meshOut.GetString()) == INVALID_FILE_ATTRIBUTES) {
        ReportFeaFailure(L"网格划分未给出结果文件" + meshOut.Mid(meshOut.ReverseFind(L'\\') + 1));
        return false;
    }
    WallMeshReadError error;
    if (!ReadWallMeshFile(meshOut, meshes, pieces, &error)) {
        ReportFeaFailure(WallMeshRefusal(meshOut.Mid(meshOut.ReverseFind(L'\\') + 1), error));
        return false;
    }
    if (meshes.size() != pieces) {
        ReportFeaFailure(L"网格划分结果的墙数与输入不符");
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- per storey

int qtFloor::CalcWallStiffnessByFea(HMODULE feLibrary) {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return 0;
    const qtProject& project = g->GetConstProject();
    const CString folder = project.GetProjectPath();
    const CString meshIn = folder + L"ruvQTMesh.dat";
    const CString meshOut = folder + L"ruvQTMeshResult.dat";
    CString modelFile;
    modelFile.Format(L"%sruvFiniteQT%d.txt", folder.GetString(), m_nIndex + 1);
    // The library's answer of an earlier storey or run must not be taken for
    // this one's; a name that stays taken (a folder, a read-only file) takes
    // no result of this run either: refused before anything is meshed, as
    // the route's other files.
    if (!ClearScratchFile(folder + kResultFile, CString(L"不能写出有限元计算结果文件") + kResultFile))
        return 0;
    // The strengthening's stiffness factors go into the model's walls.
    CalcJGEtak();

    qtStdioFileEx file;
    if (!file.Open(modelFile.GetString(), kModelFileFlags)) {
        ReportFeaFileRefusal(L"不能创建有限元计算数据" + modelFile.Mid(folder.GetLength()), modelFile, GetLastError());
        return 0;
    }
    WriteFeaModelHeader(file);
    int counter = 1;
    if (!m_pFeaFrames)
        CreateFeaFrames();
    std::vector<qtFeaFrame>& frames = *m_pFeaFrames;
    CString stage;
    stage.Format(L"    第%2d 层 墙刚度计算", GetID() + 1);
    qtProcShow::StartSection(2 * static_cast<int>(frames.size()), stage.GetString(), 0, nullptr, 0);
    for (qtFeaFrame& frame : frames) {
        qtProcShow::Step(nullptr);
        if (frame.m_nValid != 1)
            continue;
        std::vector<qtWallMeshSeg> segs;
        gePoint2dArray outline;
        double wallHeight = 0.0;
        SetLastError(ERROR_SUCCESS);
        qtFeaFrame::WriteMeshFile(meshIn, m_pGoxFloor, &frame, 0.0, counter, wallHeight, segs, outline);
        const DWORD meshInError = GetLastError();
        // A strip too low to be a wall leaves its frame invalid and out of
        // the model; a strip that should have been written but was not
        // stops the storey, so that it takes the formula stiffness rather
        // than a model that lacks a line of its walls.
        if (frame.m_nValid != 1)
            continue;
        if (!(wallHeight > project.GetMinWallHeight())) {
            ReportFeaFileRefusal(L"不能写出网格划分数据" + meshIn.Mid(folder.GetLength()), meshIn, meshInError);
            file.Close();
            qtProcShow::End(nullptr);
            return 0;
        }
        std::vector<qtWallMesh> meshes;
        if (!MeshFrame(meshIn, meshOut, segs.size(), meshes)) {
            file.Close();
            qtProcShow::End(nullptr);
            return 0;
        }
        std::vector<qtRegionNode> nodes;
        SetWallMeshOffsets(segs, meshes);
        AlignMeshesToTieColumns(frame, segs, meshes);
        BuildRegionNodes(segs, outline, 0.0, wallHeight, meshes, nodes);
        PairWallMeshSegs(meshes, segs);
        frame.WriteFeaModel(file, nodes, meshes, 0.0, wallHeight, segs);
    }
    WriteFeaModelEnd(file);
    file.Close();
    if (!feLibrary) {
        qtProcShow::End(nullptr);
        return 0;
    }

    FeaRunLog log(modelFile.Mid(folder.GetLength()));
    RUVFeaResult* result = OldSolve(feLibrary, modelFile, log);
    if (result && (log.Damaged() || !log.UnsolvedModels().empty())) {
        // Any refused line of the storey's own file, or a frame the
        // library could not solve: the storey stops here, as for every
        // other failure of its pass.
        result->Release();
        result = nullptr;
        ReportStoreyFeaDamaged(*this, log.Damaged() ? kFeaStoreyRefusedLine : kFeaStoreyUnsolved);
    }
    if (!result) {
        qtProcShow::End(nullptr);
        return 0;
    }
    std::vector<char> fea;
    PrepareFeaReadBack(*this, fea);
    for (qtFeaFrame& frame : frames) {
        qtProcShow::Step(nullptr);
        if (frame.m_nValid == 1)
            ReadBackFeaFrame(*result, frame, *this, frame.GetID() + 1, 0, fea);
    }
    result->Release();
    ReportWallsWithoutFea(*this, fea);
    qtProcShow::End(nullptr);
    return 1;
}

// ---------------------------------------------------------------- per big wall

void qtFloor::CalcWallStiffnessByFea_Old(HMODULE /*feLibrary*/) {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return;
    const CString folder = g->GetConstProject().GetProjectPath();
    const CString meshIn = folder + L"ruvQTMesh.dat";
    const CString meshOut = folder + L"ruvQTMeshResult.dat";
    CString modelFile;
    modelFile.Format(L"%sruvFiniteQT%d.txt", folder.GetString(), m_nIndex + 1);
    qtStdioFileEx file;
    if (!file.Open(modelFile.GetString(), kModelFileFlags))
        return;
    WriteFeaModelHeader(file);
    int counter = 1;
    double wallHeight = 0.0;
    for (qtBigWall& wall : m_vBigWalls) {
        std::vector<qtWallMeshSeg> segs;
        gePoint2dArray outline;
        wall.WriteMeshFile(meshIn, m_pGoxFloor, 0.0, counter, wallHeight, segs, outline);
        std::vector<qtWallMesh> meshes;
        DeleteFileW(meshOut.GetString());
        RunWallMesher(meshIn.GetString(), meshOut.GetString());
        ReadWallMeshFile(meshOut, meshes, segs.size());
        std::vector<qtRegionNode> nodes;
        SetWallMeshOffsets(segs, meshes);
        BuildRegionNodes(segs, outline, 0.0, wallHeight, meshes, nodes);
        PairWallMeshSegs(meshes, segs);
        WriteBigWallFeaModel(wall, file, nodes, meshes, 0.0, wallHeight, segs);
    }
    WriteFeaModelEnd(file);
    file.Close();
}

// ---------------------------------------------------------------- older storey step

void qtFloor::CalcWallStiffness_old(int byFormula, HMODULE feLibrary) {
    ResetStiff();
    for (int id : m_vTowerIDs) {
        SetStiffX(id, 0.0);
        SetStiffY(id, 0.0);
    }
    if (byFormula != 0) {
        for (qtSmallWall& s : m_vSmallWalls) s.CalcStiffness(1);
        for (qtBigWall& w : m_vBigWalls) w.CalcStiffness(byFormula);
        CalcColStiffByDValue();
    } else {
        CalcWallStiffnessByFea(feLibrary);
        for (qtBigWall& w : m_vBigWalls) w.CalcStiffness(0);
    }
    // Each wall along a direction as the storey step folds it: a straight
    // wall by |cos|, a curved one by its tangents along its length
    // (qtBigWall::DirectionFactors, its pieces weighted by the stiffness
    // this step gave them).
    const int byFinite = byFormula == 0 ? 1 : 0;
    const auto along = [byFinite](const qtBigWall& w, double theta) {
        double c1 = 0.0, c2 = 0.0;
        w.DirectionFactors(theta, byFinite, c1, c2);
        return w.IsArcWall() ? c2 : c1;
    };
    for (const qtBigWall& w : m_vBigWalls) {
        int t = GetTowerIndex(w.GetTowerID());
        if (t < 0 || m_vTowerIDs.empty())
            continue;
        const double k = w.GetStiffness();
        const int id = m_vTowerIDs[static_cast<size_t>(t)];
        SetStiffX(id, GetStiffX(id) + along(w, 0.0) * k);
        SetStiffY(id, GetStiffY(id) + along(w, xAngle::D90) * k);
        if (static_cast<size_t>(t) < m_vWallAngAreas.size())
            for (__WallAngArea& row : m_vWallAngAreas[static_cast<size_t>(t)])
                row.m_dStiff += along(w, row.m_dAngle) * k;
    }
}

// ---------------------------------------------------------------- older whole model

int qtGlobalData::CalcWallStiffnessOfFloorByFea_Old() {
    for (qtFloor& f : m_vFloors) f.ResetStiff();
    qtProcShow::StartSection(GetFloorNum() + 1, L"墙刚度计算", 1, nullptr, 0);
    if (m_project.IsCalcWallStiffByFinite() != kStiffByFinite)
        return 0;
    for (qtFloor& f : m_vFloors) f.CalcJGEtak();
    // The library frees itself on every way out.
    struct Library {
        HMODULE h = LoadLibraryW(L"ruvfea.dll");
        ~Library() {
            if (h)
                FreeLibrary(h);
        }
    } library;

    std::vector<qtFeaFrame> frames;
    CollectValidFeaFrames(m_vFloors, frames, false);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].SetID(static_cast<int>(i));
        frames[i].m_nModelBase = (static_cast<int>(i) + 1) * kFeaModelBaseStep;
    }
    const CString folder = m_project.GetProjectPath();
    const CString modelFile = folder + L"ruvFiniteQT.txt";
    if (!ClearScratchFile(folder + kResultFile, CString(L"不能写出有限元计算结果文件") + kResultFile))
        return 0;
    qtStdioFileEx file;
    if (!file.Open(modelFile.GetString(), kModelFileFlags)) {
        ReportFeaFileRefusal(L"不能创建有限元计算数据ruvFiniteQT.txt", modelFile, GetLastError());
        return 0;
    }
    WriteFeaModelHeader(file);
    int counter = 1;
    double wallHeight = 0.0;
    qtProcShow::StartSection(2 * static_cast<int>(frames.size()), L"", 0, nullptr, 0);
    auto storeyOf = [this](const qtFeaFrame& fr) -> qtFloor* {
        for (qtFloor& f : m_vFloors)
            if (f.GetIndex() == fr.m_nFloor)
                return &f;
        return nullptr;
    };
    for (qtFeaFrame& frame : frames) {
        CString meshIn, meshOut;
        meshIn.Format(L"%sruvQTMesh%d.dat", folder.GetString(), frame.GetID() + 1);
        meshOut.Format(L"%sruvQTMeshResult%d.dat", folder.GetString(), frame.GetID() + 1);
        qtProcShow::Step(nullptr);
        qtFloor* storey = storeyOf(frame);
        goxModelFloor* host = frame.m_pModelFloor ? frame.m_pModelFloor : (storey ? storey->GetGoxModelFloor() : nullptr);
        std::vector<qtWallMeshSeg> segs;
        gePoint2dArray outline;
        if (!BuildFrameMeshSegs(host, &frame, 0.0, counter, wallHeight, segs, outline))
            continue;
        if (!WriteFrameMeshFile(meshIn, host, &frame, segs, outline))
            continue;
        std::vector<qtWallMesh> meshes;
        DeleteFileW(meshOut.GetString());
        RunWallMesher(meshIn.GetString(), meshOut.GetString());
        WallMeshReadError error;
        if (!ReadWallMeshFile(meshOut, meshes, segs.size(), &error)) {
            // The frame stays out of the model; its walls keep the formula.
            CommandFunc::RefPrint(WallMeshRefusal(meshOut.Mid(meshOut.ReverseFind(L'\\') + 1), error) + L"。", 1);
            continue;
        }
        if (meshes.empty())
            continue;
        std::vector<qtRegionNode> nodes;
        SetWallMeshOffsets(segs, meshes);
        AlignMeshesToTieColumns(frame, segs, meshes);
        BuildRegionNodes(segs, outline, 0.0, wallHeight, meshes, nodes);
        PairWallMeshSegs(meshes, segs);
        frame.WriteFeaModelInBase(file, nodes, meshes, 0.0, wallHeight, segs);
    }
    WriteFeaModelEnd(file);
    file.Close();
    if (!library.h) {
        ReportFeaFailure(L"未能加载有限元计算库ruvfea.dll");
        return 0;
    }
    FeaRunLog log(L"ruvFiniteQT.txt");
    RUVFeaResult* result = OldSolve(library.h, modelFile, log);
    if (!result)
        return 0;
    // A storey with a refused line keeps the formula for all its walls.
    const std::vector<char> damaged =
        StoreysWithDamagedFea(m_vFloors, frames, log, *result, [](const qtFeaFrame& f) { return f.m_nModelBase; });
    std::vector<std::vector<char>> fea(m_vFloors.size());
    for (size_t s = 0; s < m_vFloors.size(); ++s) PrepareFeaReadBack(m_vFloors[s], fea[s]);
    for (qtFeaFrame& frame : frames) {
        qtProcShow::Step(nullptr);
        qtFloor* storey = storeyOf(frame);
        if (frame.m_nValid == 0 || !storey)
            continue;
        const size_t s = static_cast<size_t>(storey - m_vFloors.data());
        if (!damaged[s])
            ReadBackFeaFrame(*result, frame, *storey, frame.m_nModelBase, frame.m_nModelBase, fea[s]);
    }
    result->Release();
    m_vStoreysByFormula = StoreysByFormula(m_vFloors, damaged);
    return ReportFeaStoreys(m_vFloors, damaged, fea);
}
