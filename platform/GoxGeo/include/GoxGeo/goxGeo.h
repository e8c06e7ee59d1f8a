#pragma once
// Plan-graph services of the host geometry.

#include <GoxGeo/gePoint2dArray.h>

#include <utility>
#include <vector>

namespace goxGeo {

// Closed areas of a plan graph.
//   points: joint positions; joint number j (1-based) is points[j - 1].
//   edges:  edge number e (1-based) is edges[e - 1], a pair of joint numbers.
//   mode:   2, minimal closed areas (the only mode).
//   loops:  receives one list per closed area (a bounded face of the plane
//           graph): its edge numbers in order around the face,
//           counter-clockwise, starting at the lowest edge number in it.
//           Loops are ordered by that lowest edge number. The unbounded
//           outside of each connected group of edges is not a loop.
// Edges are taken to meet only at joints. Edges that lead nowhere (dangling
// ends, the trees hanging off a loop) belong to no loop; an edge joining a
// joint to itself, an edge between joints at the same position, and an edge
// repeating the joints of an earlier one (either way round) are skipped;
// joints closer than xTol::kTolDefault count as the same position.
// An edge that a face passes on both sides (a bridge to an island inside a
// room) is left out of that face's list.
// Returns the number of loops, or -1 for another mode, or -2 when an edge
// names a joint outside 1 .. points.GetSize(); loops is empty then.
int FormCloseAreaOutline(const gePoint2dArray& points, const std::vector<std::pair<int, int>>& edges, int mode,
                         std::vector<std::vector<int>>& loops);

}  // namespace goxGeo
