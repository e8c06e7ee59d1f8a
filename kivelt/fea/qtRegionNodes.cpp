// The region nodes of a frame's model: the offsets of its wall meshes along
// the frame, the common node list that ties the meshes' boundary nodes
// together, the meshes' corners and their openings.
#include <GoxData/goxJoint.h>

#include <algorithm>
#include <cmath>

#include "kivelt/qtFeaModel.h"

namespace {

// Nodes of a mesh within this of a panel edge count as on it (mm).
constexpr double kEdgeTol = 10.0;
const xTol kRegionTol(kEdgeTol, 0.1);
// A node further than this from the point never counts as nearest (mm).
constexpr double kFarDistance = 100000.0;

enum class Side { kStart, kEnd, kInside };

}  // namespace

void SetWallMeshOffsets(const std::vector<qtWallMeshSeg>& segs, std::vector<qtWallMesh>& meshes) {
    // Each panel starts where the pieces before it end, as the strip's
    // outline places it: along the strip, so that on a curved frame too a
    // panel's end edge meets its neighbour's start edge.
    if (segs.size() != meshes.size())
        return;
    double x = 0.0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        meshes[i].ptOffset.x = x;
        x += segs[i].dLength;
    }
}

int FindRegionNode(const std::vector<qtRegionNode>& nodes, double x, double y, const xTol& tol) {
    int best = -1;
    double bestDist = kFarDistance;
    for (size_t k = 0; k < nodes.size(); ++k) {
        const double dx = nodes[k].x - x;
        const double dy = nodes[k].y - y;
        if (std::fabs(dx) >= tol.Length() || std::fabs(dy) >= tol.Length())
            continue;
        const double d = std::hypot(dx, dy);
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

void BuildRegionNodes(const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline, double bottom,
                      double top, std::vector<qtWallMesh>& meshes, std::vector<qtRegionNode>& nodes) {
    nodes.clear();
    for (int k = 0; k < outline.GetSize(); ++k)
        nodes.push_back({k + 1, k + 1, outline[k].x, outline[k].y});

    const double H = top - bottom;
    const int n = static_cast<int>(segs.size());
    const size_t count = std::min(meshes.size(), segs.size());
    for (size_t m = 0; m < count; ++m) {
        qtWallMesh& mesh = meshes[m];
        if (mesh.vElems.empty())
            continue;
        const int i = static_cast<int>(m);
        const double L = segs[m].dLength;
        // Region numbers of the corners: bottom start, bottom end, top end, top start.
        const int expected[qtWallMesh::kCornerNum] = {i + 1, i + 2, n + 3 + i, n + 2 + i};
        mesh.ResetCorners();
        for (qtMeshNode& node : mesh.vNodes) {
            const double x = node.pt.x;
            const double y = node.pt.y;
            const Side ix = std::fabs(x) < kEdgeTol ? Side::kStart : std::fabs(x - L) < kEdgeTol ? Side::kEnd : Side::kInside;
            const Side iy = std::fabs(y) < kEdgeTol ? Side::kStart : std::fabs(y - H) < kEdgeTol ? Side::kEnd : Side::kInside;
            int corner = -1;
            if (ix == Side::kInside && iy == Side::kInside) {
                node.nMark = 0;
                continue;
            }
            if (ix == Side::kStart && iy == Side::kStart)
                corner = qtWallMesh::kLowerStart;
            else if (ix == Side::kEnd && iy == Side::kStart)
                corner = qtWallMesh::kLowerEnd;
            else if (ix == Side::kEnd && iy == Side::kEnd)
                corner = qtWallMesh::kUpperEnd;
            else if (ix == Side::kStart && iy == Side::kEnd)
                corner = qtWallMesh::kUpperStart;
            if (corner >= 0) {
                node.nMark = expected[corner];
                mesh.vCorners[static_cast<size_t>(corner)] = node;
                continue;
            }
            // An edge node: the region node already there, or a new one. A
            // node on the strip's bottom or top edge stands exactly there:
            // the mesher saw the strip height to the millimetre only, and
            // the model's supports are found by these heights.
            const double rx = mesh.ptOffset.x + x;
            const double ry = iy == Side::kStart ? bottom : iy == Side::kEnd ? top : bottom + y;
            const int k = FindRegionNode(nodes, rx, ry, kRegionTol);
            if (k >= 0) {
                node.nMark = k + 1;
            } else {
                const int no = static_cast<int>(nodes.size()) + 1;
                nodes.push_back({node.nNo, no, rx, ry});
                node.nMark = no;
            }
        }
        if (segs[m].nHasHole != 0) {
            // An opening at a corner leaves no mesh node there: the corner
            // is added to the mesh so that the panel still reaches it.
            const gePoint2d place[qtWallMesh::kCornerNum] = {{0.0, 0.0}, {L, 0.0}, {L, H}, {0.0, H}};
            for (int c = 0; c < qtWallMesh::kCornerNum; ++c) {
                qtMeshNode& corner = mesh.vCorners[static_cast<size_t>(c)];
                if (corner.nNo != 0 && corner.nMark == expected[c])
                    continue;
                qtMeshNode added;
                added.nNo = static_cast<int>(mesh.vNodes.size()) + 1;
                added.nMark = expected[c];
                added.pt = place[c];
                mesh.vNodes.push_back(added);
                corner = added;
            }
        }
        if (!mesh.CheckCorners())
            mesh.FindCorners();
    }
}

void PairWallMeshSegs(std::vector<qtWallMesh>& meshes, const std::vector<qtWallMeshSeg>& segs) {
    const size_t count = std::min(meshes.size(), segs.size());
    for (size_t i = 0; i < count; ++i) {
        if (!meshes[i].vElems.empty())
            meshes[i].SetHole(segs[i]);
    }
}
