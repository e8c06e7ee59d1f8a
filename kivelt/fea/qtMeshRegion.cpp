// Mesh regions: the dealing of the mesher's meshes over the frames of the
// whole-model run.
#include "kivelt/qtMeshRegion.h"

#include <climits>

#include "kivelt/qtProcShow.h"

// The frame record comes with the storey's frames; until it is built no
// region can carry a frame, and the grid count is not asked.
#include "kivelt/qtFeaFrame.h"

namespace {

// Whether the region's pieces are its frame's strip: the pieces placed on
// the frame end at its last joint (pieces made one per grid: one for each
// of its grids); a region without a frame passes.
bool PiecesOfFrame(const qtFeaFrame* frame, const std::vector<qtWallMeshSeg>& segs) {
    if (!frame || segs.empty())
        return true;
    if (segs.back().nFirstGrid < 0)
        return static_cast<std::size_t>(frame->GetGridNum()) == segs.size();
    return segs.back().nEndJoint == frame->GetGridNum();
}

}  // namespace

bool qtMeshRegion::TakesMeshes(std::size_t n) const {
    if (n != m_vecSeg.size() || !PiecesOfFrame(m_pFrame, m_vecSeg))
        return false;
    // The bases are counts of a file whose meshes are read into memory: they
    // fit an int, or the region takes nothing.
    return m_nFirstSeg <= static_cast<std::uint64_t>(INT_MAX) && m_nFirstNode <= static_cast<std::uint64_t>(INT_MAX);
}

void qtMeshRegion::TakeMesh(qtWallMesh& mesh) {
    m_vecMesh.push_back(std::move(mesh));
    m_vecMesh.back().OffsetNumbers(static_cast<int>(m_nFirstSeg), static_cast<int>(m_nFirstNode));
}

void qtMeshRegion::TakeMeshes(const std::vector<qtWallMesh>& meshes, std::size_t first, std::size_t last) {
    if (first > last || last > meshes.size())
        return;
    if (!TakesMeshes(last - first))
        return;
    m_vecMesh.assign(meshes.begin() + static_cast<std::ptrdiff_t>(first),
                     meshes.begin() + static_cast<std::ptrdiff_t>(last));
    for (qtWallMesh& mesh : m_vecMesh)
        mesh.OffsetNumbers(static_cast<int>(m_nFirstSeg), static_cast<int>(m_nFirstNode));
}

int DealWallMeshes(std::vector<qtWallMesh>& meshes, std::vector<qtMeshRegion>& regions) {
    std::size_t total = 0;
    for (qtMeshRegion& region : regions) {
        total += region.m_vecSeg.size();
        region.m_vecMesh.clear();
    }
    if (meshes.size() != total)
        return 0;
    if (total == 0)
        return 1;
    std::size_t first = 0;
    for (qtMeshRegion& region : regions) {
        const std::size_t count = region.m_vecSeg.size();
        region.TakeMeshes(meshes, first, first + count);
        qtProcShow::Step();
        first += count;
    }
    return 1;
}
