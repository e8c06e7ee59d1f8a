// The mesh region of one frame in the whole-model finite-element run: the
// panels the frame gives the mesher and the outline of its wall strip, where
// its walls, lines and nodes start in the one mesher input file of all
// frames, and the wall meshes that came back for it.
#pragma once
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePoint2dArray.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kivelt/qtWallMesh.h"

class qtFeaFrame;

class qtMeshRegion {
public:
    qtMeshRegion() = default;
    qtMeshRegion(const qtMeshRegion&) = default;
    qtMeshRegion& operator=(const qtMeshRegion&) = default;
    qtMeshRegion(qtMeshRegion&&) noexcept = default;
    qtMeshRegion& operator=(qtMeshRegion&&) noexcept = default;
    ~qtMeshRegion() = default;

    // Takes copies of meshes[first, last), rebased to the region, when their
    // number equals the region's panel count and the panels are its frame's
    // strip (they end at the frame's last joint; a region without a frame is
    // checked against its panels alone); else the mesh list is left as it is.
    void TakeMeshes(const std::vector<qtWallMesh>& meshes, std::size_t first, std::size_t last);
    // Whether the region takes n meshes: n is its panel count, the panels
    // are its frame's strip, and its bases fit an int.
    bool TakesMeshes(std::size_t n) const;
    // Appends the mesh, moved from, rebased to the region (only after
    // TakesMeshes said yes for the count that is being dealt).
    void TakeMesh(qtWallMesh& mesh);

    qtFeaFrame* m_pFrame = nullptr;                     // not owned
    std::vector<qtWallMeshSeg> m_vecSeg;                // the panels given to the mesher
    std::vector<qtWallMesh> m_vecMesh;                  // the meshes dealt to the region
    gePoint2dArray m_outline;                           // outline of the wall strip
    std::vector<std::pair<int, gePoint2d>> m_vecNode;   // numbered plan points; kept empty
    std::uint64_t m_nFirstSeg = 0;    // walls of all earlier regions in the mesher input
    std::uint64_t m_nFirstLine = 0;   // lines of all earlier regions
    std::uint64_t m_nFirstNode = 0;   // nodes of all earlier regions
};

// Deals the meshes, in order, over the regions, each taking as many as it
// has panels, with one progress step per region. Every region is emptied
// first; 1 when the mesh count equals the total panel count, else 0 (and no
// region holds a mesh).
int DealWallMeshes(std::vector<qtWallMesh>& meshes, std::vector<qtMeshRegion>& regions);
