// Mesh regions: the dealing of the mesher's meshes over the frames of the
// whole-model run.
#include "kivelt/qtMeshRegion.h"

#include <climits>

#include "kivelt/qtProcShow.h"

// The frame record comes with the storey's frames; until it is built no
// region can carry a frame, and the grid count is not asked.
#if __has_include("kivelt/qtFeaFrame.h")
#include "kivelt/qtFeaFrame.h"
#define QT_MESH_REGION_HAS_FRAME 1
#else
#define QT_MESH_REGION_HAS_FRAME 0
#endif

namespace {

// Whether the region's frame has n grids; a region without a frame passes.
bool FrameGridsAre([[maybe_unused]] const qtFeaFrame* frame, [[maybe_unused]] std::size_t n) {
#if QT_MESH_REGION_HAS_FRAME
    return !frame || static_cast<std::size_t>(frame->GetGridNum()) == n;
#else
    return true;
#endif
}

}  // namespace

void qtMeshRegion::TakeMeshes(const std::vector<qtWallMesh>& meshes, std::size_t first, std::size_t last) {
    if (first > last || last > meshes.size())
        return;
    const std::size_t n = last - first;
    if (!FrameGridsAre(m_pFrame, n) || n != m_vecSeg.size())
        return;
    // The bases are counts of a file whose meshes are read into memory: they
    // fit an int, or the region takes nothing.
    if (m_nFirstSeg > static_cast<std::uint64_t>(INT_MAX) || m_nFirstNode > static_cast<std::uint64_t>(INT_MAX))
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
