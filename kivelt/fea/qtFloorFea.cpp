// The finite-element frames of a storey: the storey's frame list and the
// builder that cuts the storey into frames, one per line of walls and beams.
#include <GoxData/goxModelFloor.h>
#include <goxCmdMng/GraphicFunc.h>

#include <algorithm>

#include "kivelt/qtAxis.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"

namespace {

void FreeFrames(std::vector<qtFeaFrame>* list) { delete list; }

// The first frame (frame order, then run order) with a run sharing a
// stretch with a; -1 when none.
int FindFrame(const std::vector<qtFeaFrame>& frames, const qtAxis& a) {
    for (size_t j = 0; j < frames.size(); ++j) {
        if (HasMatchingAxisRun(a, frames[j].m_vAxis))
            return static_cast<int>(j);
    }
    return -1;
}

bool Holds(const qtFeaFrame& frame, const qtBigWall* wall) {
    return std::find(frame.m_vBigWalls.begin(), frame.m_vBigWalls.end(), wall) != frame.m_vBigWalls.end();
}

// A wall standing on one axis joins the first frame its first run lies on.
void PlaceSingleAxisWall(std::vector<qtFeaFrame>& frames, qtBigWall* wall) {
    std::vector<qtAxis> runs;
    wall->GetQTAxis(runs);
    if (runs.empty())
        return;
    const int j = FindFrame(frames, runs.front());
    if (j >= 0)
        frames[static_cast<size_t>(j)].AddBigWall(wall, runs.front());
}

// A wall turning over several axes gathers the frames its runs lie on into
// one frame, as long as those frames hold only walls parallel to it; from a
// frame of other walls (or of no walls) it takes its own stretch out.
void PlaceMultiAxisWall(std::vector<qtFeaFrame>& frames, qtBigWall* wall, goxModelFloor* mf) {
    std::vector<qtAxis> runs;
    wall->GetQTAxis(runs);
    const xAngle angle(wall->GetAngle());
    int A = -1;  // the frame the wall belongs to
    for (const qtAxis& a : runs) {
        const int j = FindFrame(frames, a);
        if (j < 0)
            continue;
        qtFeaFrame& fj = frames[static_cast<size_t>(j)];
        if (!fj.m_vBigWalls.empty() && fj.AreWallsParallelTo(angle)) {
            if (A >= 0 && A != j) {
                // Frame j goes into the wall's frame with its runs and its
                // walls, so its walls keep a frame.
                qtFeaFrame& fa = frames[static_cast<size_t>(A)];
                fa.MergeAxisRuns(fj);
                for (qtBigWall* w : fj.m_vBigWalls) {
                    if (!Holds(fa, w))
                        fa.AddBigWall(w, a);
                }
                if (j < A)
                    --A;
                frames.erase(frames.begin() + j);
            } else if (A < 0) {
                A = j;
                if (!Holds(fj, wall))
                    fj.AddBigWall(wall, a);
            }
            continue;
        }
        fj.CutAxisRun(a);
        if (A >= 0) {
            qtFeaFrame& fa = frames[static_cast<size_t>(A)];
            if (!HasMatchingAxisRun(a, fa.m_vAxis))
                fa.m_vAxis.push_back(a);
        } else {
            qtFeaFrame frame(mf);
            frame.m_vAxis.push_back(a);
            frame.AddBigWall(wall, a);
            A = static_cast<int>(frames.size());
            frames.push_back(std::move(frame));
        }
    }
}

}  // namespace

void qtFloor::CreateFeaFrames() {
    if (!m_pFeaFrames)
        m_pFeaFrames = std::unique_ptr<FeaFrameList, qtFeaFrameListFree>(new FeaFrameList, qtFeaFrameListFree{FreeFrames});
    else
        m_pFeaFrames->clear();
    BuildFeaFrames(this, *m_pFeaFrames);
}

void qtFloor::DelFeaFrames() { m_pFeaFrames.reset(); }

int qtFloor::GetFeaFrameNum() {
    if (!m_pFeaFrames)
        CreateFeaFrames();
    return static_cast<int>(m_pFeaFrames->size());
}

void qtFloor::BuildFeaFrames(qtFloor* storey, std::vector<qtFeaFrame>& frames) {
    frames.clear();
    goxModelFloor* mf = storey ? storey->GetGoxModelFloor() : nullptr;
    if (!mf)
        return;
    mf->PrepareAxisGrids(0);
    mf->PrepareMembersOnGrid(0);
    mf->PrepareJointLinks(0);

    std::vector<qtAxis> runs;
    CollectFloorAxisRuns(mf, runs);
    CreateFramesFromAxisRuns(mf, runs, frames);

    std::vector<qtBigWall*> single, multi;
    for (qtBigWall& wall : storey->m_vBigWalls)
        (wall.GetAxisNum() < 2 ? single : multi).push_back(&wall);
    for (qtBigWall* wall : single)
        PlaceSingleAxisWall(frames, wall);
    for (qtBigWall* wall : multi)
        PlaceMultiAxisWall(frames, wall, mf);

    mf->ReleaseAxisGrids();
    mf->ReleaseMembersOnGrid();
    mf->ReleaseJointLinks();

    int i = 0;
    for (auto it = frames.begin(); it != frames.end();) {
        if (!it->HasGrids()) {
            it = frames.erase(it);
            continue;
        }
        it->m_nFloor = storey->GetIndex();
        it->SetID(i++);
        it->OrderGrids();
        it->FillGridMembers();
        it->CalcValid();
        ++it;
    }
}

void qtFloor::DrawBigMesh(int /*flag*/) {
    GraphicFunc::ClearCurrentMdl();
    qtGlobalData* model = DataOwner();
    if (model)
        model->TestAddLayer();  // the global layers and line types anew
    GraphicFunc::OpenCurrentDB(1);
    const CString folder = model ? model->GetProject().GetProjectPath() : CString();
    const CString meshFile = folder + L"ruvQTMesh.dat";
    const CString resultFile = folder + L"ruvQTMeshResult.dat";
    (void)meshFile;
    (void)resultFile;
}
