// Developer drawings of the finite-element wall stiffness: the frames of a
// storey, the mesh of one frame's walls as the mesher returns it, and the
// meshes of any mesher result file. Frames are coloured by layer: frame i on
// layer i mod 5 of the global layer list.
#include <GoxData/goxGrid.h>
#include <GoxGeo/gePoint2dArray.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiText.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFeaRun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtTestFun.h"
#include "kivelt/qtWallMesh.h"

namespace {

// Frames cycle through the first five layers ("BigWall" to "Tower").
constexpr int kFrameLayerCycle = 5;
// The frame number: a text 400 mm high, centred above its point.
constexpr double kFrameTextHeight = 400.0;
constexpr int kAlignAbove = 0x11;

bool FileExists(const CString& path) {
    return !path.IsEmpty() && GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

// Each frame on its layer; the layer stays as it is when the list does not
// have that layer.
void DrawFrames(const qtGlobalData* model, const std::vector<qtFeaFrame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        if (model)
            model->SetLayer(static_cast<int>(i % kFrameLayerCycle));
        frames[i].TestDraw();
    }
}

// The meshes side by side along x: each starts where the one before it
// ends (its length after the offset of the one before).
void DrawMeshesSideBySide(const std::vector<qtWallMesh>& meshes) {
    double offset = 0.0;
    for (const qtWallMesh& mesh : meshes) {
        mesh.Draw(offset);
        offset += mesh.GetLength();
    }
}

void ReportMissingFile(const CString& file) {
    CString text;
    text.Format(L"未打到文件%s。", file.GetString());
    CommandFunc::RefPrint(text.GetString(), 1);
}

}  // namespace

// ---------------------------------------------------------------- one frame

void qtFeaFrame::TestDraw() const {
    for (const goxGrid* grid : m_vGrids) {
        if (!grid)
            continue;
        if (grid->IsArc())
            GraphicFunc::AddArc2d(grid->AsArc(), nullptr);
        else
            GraphicFunc::AddLine2d(grid->Point1(), grid->Point2(), nullptr);
    }
    if (m_vGrids.empty())
        return;
    CString number;
    number.Format(L"%d", GetID());
    qoiText text;
    text.SetTextString(number.GetString());
    text.SetHeight(kFrameTextHeight);
    text.SetAlignMode(kAlignAbove);
    text.SetPosition(GetMidPoint());
    GraphicFunc::AddText(text, nullptr);
}

// ---------------------------------------------------------------- a storey's frames

void qtFloor::TestDrawFrames() {
    if (!m_pFeaFrames)
        CreateFeaFrames();
    GraphicFunc::OpenCurrentDB(1);
    DrawFrames(DataOwner(), *m_pFeaFrames);
    GraphicFunc::CloseCurrentDB();
    CommandFunc::Zoome();
}

void qtFloor::TestFrame(int /*flag*/) {
    if (!m_pFeaFrames)
        CreateFeaFrames();
}

void qtFloor::DrawFrameMesh(int frameIndex) {
    if (!m_pFeaFrames)
        CreateFeaFrames();
    std::vector<qtFeaFrame>& frames = *m_pFeaFrames;
    const int n = static_cast<int>(frames.size());
    if (n == 0)
        return;
    int k = frameIndex;
    if (k < 0 || k >= n) {
        k = 0;
        for (int i = 1; i < n; ++i)
            if (frames[static_cast<size_t>(i)].GetGridNum() > frames[static_cast<size_t>(k)].GetGridNum())
                k = i;
        if (frames[static_cast<size_t>(k)].GetGridNum() < 1)
            return;
    }
    qtFeaFrame& frame = frames[static_cast<size_t>(k)];
    if (frame.GetGridNum() < 1)
        return;  // nothing to mesh

    qtGlobalData* model = DataOwner();
    GraphicFunc::ClearCurrentMdl();
    if (model)
        model->TestAddLayer();
    GraphicFunc::OpenCurrentDB(1);

    const CString folder = model ? model->GetProject().GetProjectPath() : CString();
    const CString input = folder + L"ruvQTFrameMesh.dat";
    const CString result = folder + L"ruvQTFrameMeshResult.dat";

    int counter = 1;
    double height = 0.0;
    std::vector<qtWallMeshSeg> segs;
    gePoint2dArray outline;
    qtFeaFrame::WriteMeshFile(input, m_pGoxFloor, &frame, 0.0, counter, height, segs, outline);
    const double minHeight = model ? model->GetProject().GetMinWallHeight() : 0.0;
    if (segs.empty() || height < minHeight) {
        GraphicFunc::CloseCurrentDB();
        return;
    }

    // A result of an earlier run must not pass for this one's.
    DeleteFileW(result.GetString());
    RunWallMesher(input.GetString(), result.GetString());
    CommandFunc::ScriptMessageBox(L"change file name to ruvQTFrameMeshResult.dat", 0, -1);
    std::vector<qtWallMesh> meshes;
    ReadWallMeshFile(result, meshes, segs.size());

    DrawMeshesSideBySide(meshes);
    GraphicFunc::CloseCurrentDB();
    CommandFunc::Zoome();
}

// ---------------------------------------------------------------- every storey

void qtGlobalData::TestCreateFrames() {
    std::vector<qtFeaFrame> frames;
    for (qtFloor& storey : m_vFloors) {
        qtFloor::BuildFeaFrames(&storey, frames);
        frames.clear();
    }
}

void qtGlobalData::TestDrawFrame(int storeyID) {
    GraphicFunc::OpenCurrentDB(1);
    if (qtFloor* storey = GetFloor(storeyID)) {
        std::vector<qtFeaFrame> frames;
        qtFloor::BuildFeaFrames(storey, frames);
        DrawFrames(this, frames);
    }
    GraphicFunc::CloseCurrentDB();
    CommandFunc::Zoome();
}

// ---------------------------------------------------------------- mesher files

CString qtTestFun::MeshResultName(const CString& input) {
    const int dot = input.ReverseFind(L'.');
    const int slash = std::max(input.ReverseFind(L'\\'), input.ReverseFind(L'/'));
    const CString stem = dot > slash ? input.Left(dot) : input;
    return stem + L"Result.dat";
}

void qtTestFun::TestDrawMeshWall(CString file) {
    if (!FileExists(file)) {
        ReportMissingFile(file);
        return;
    }
    GraphicFunc::ClearCurrentMdl();
    GraphicFunc::OpenCurrentDB(1);
    std::vector<qtWallMesh> meshes;
    ReadWallMeshFile(file, meshes);
    DrawMeshesSideBySide(meshes);
    GraphicFunc::CloseCurrentDB();
    CommandFunc::Zoome();
}

void qtTestFun::TestCreateDrawMeshWall(CString file) {
    if (!FileExists(file)) {
        ReportMissingFile(file);
        return;
    }
    const CString result = MeshResultName(file);
    // Only what the mesher writes now is drawn.
    DeleteFileW(result.GetString());
    RunWallMesher(file.GetString(), result.GetString());
    if (FileExists(result))
        TestDrawMeshWall(result);
}

void qtTestFun::TestTransLoad(int /*flag*/) {}
