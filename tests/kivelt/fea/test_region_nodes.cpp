// The region nodes of a frame's model: the outline points first, then each
// edge node of the meshes once, the marks that tie mesh nodes to them, the
// corners of each mesh and the openings.
#include <gtest/gtest.h>

#include <kivelt/qtFeaModel.h>

#include <vector>

namespace {

constexpr double kH = 2800.0;

// A mesh from its node points (numbered 1 ..) and its element outlines.
qtWallMesh Mesh(const std::vector<gePoint2d>& pts, const std::vector<std::vector<int>>& elems) {
    qtWallMesh mesh;
    for (size_t k = 0; k < pts.size(); ++k) {
        qtMeshNode node;
        node.nNo = static_cast<int>(k) + 1;
        node.pt = pts[k];
        mesh.vNodes.push_back(node);
    }
    for (size_t e = 0; e < elems.size(); ++e)
        mesh.vElems.push_back({static_cast<int>(e) + 1, elems[e]});
    return mesh;
}

// The strip outline of pieces of the given lengths: bottom points at the
// running sums, then the top points in the same order.
gePoint2dArray Outline(const std::vector<double>& lengths) {
    gePoint2dArray pts;
    std::vector<double> xs{0.0};
    for (double l : lengths)
        xs.push_back(xs.back() + l);
    for (double x : xs)
        pts.Add(gePoint2d(x, 0.0));
    for (double x : xs)
        pts.Add(gePoint2d(x, kH));
    return pts;
}

qtWallMeshSeg Piece(double length, double holeX = 0.0, double holeW = 0.0, double sill = 0.0, double holeH = 0.0) {
    qtWallMeshSeg s;
    s.dLength = length;
    s.dHeight = kH;
    s.nHasHole = holeW > 0.0 ? 1 : 0;
    s.dHoleX = holeX;
    s.dHoleWidth = holeW;
    s.dHoleBottom = sill;
    s.dHoleHeight = holeH;
    return s;
}

std::vector<int> Marks(const qtWallMesh& mesh) {
    std::vector<int> marks;
    for (const qtMeshNode& n : mesh.vNodes)
        marks.push_back(n.nMark);
    return marks;
}

std::vector<int> CornerNos(const qtWallMesh& mesh) {
    std::vector<int> nos;
    for (const qtMeshNode& n : mesh.vCorners)
        nos.push_back(n.nNo);
    return nos;
}

}  // namespace

// One 2400 mm wall, a door 1200 x 2000 at 600 between two piers of 600:
//
//   9 --- 10 ------------ 11 --- 12      y 2800
//   |  3  |       4       |  5   |
//   5 --- 6 ------------- 7 ---- 8       y 2000
//   |  1  |    (door)     |  2   |
//   1 --- 2               3 ---- 4       y 0
//   x 0   600             1800   2400
//
// Outline (n = 1): 1 (0,0), 2 (2400,0), 3 (0,2800), 4 (2400,2800). Corners:
// bottom start 1, bottom end 2, top end n + 3 = 4, top start n + 2 = 3. Edge
// nodes in node order: 2 -> 5 (600,0), 3 -> 6 (1800,0), 5 -> 7 (0,2000),
// 8 -> 8 (2400,2000), 10 -> 9 (600,2800), 11 -> 10 (1800,2800); 6 and 7 inside.
TEST(RegionNodes, TwoPiersAndADoorMarkEveryBoundaryNodeOnce) {
    std::vector<qtWallMesh> meshes{Mesh({{0, 0}, {600, 0}, {1800, 0}, {2400, 0}, {0, 2000}, {600, 2000}, {1800, 2000},
                                         {2400, 2000}, {0, 2800}, {600, 2800}, {1800, 2800}, {2400, 2800}},
                                        {{1, 2, 6, 5}, {3, 4, 8, 7}, {5, 6, 10, 9}, {6, 7, 11, 10}, {7, 8, 12, 11}})};
    const std::vector<qtWallMeshSeg> segs{Piece(2400.0, 600.0, 1200.0, 0.0, 2000.0)};
    std::vector<qtRegionNode> nodes;
    BuildRegionNodes(segs, Outline({2400.0}), 0.0, kH, meshes, nodes);
    PairWallMeshSegs(meshes, segs);

    struct Expect { int source, no; double x, y; };
    const Expect expected[] = {{1, 1, 0, 0},      {2, 2, 2400, 0},    {3, 3, 0, 2800},    {4, 4, 2400, 2800},
                               {2, 5, 600, 0},    {3, 6, 1800, 0},    {5, 7, 0, 2000},    {8, 8, 2400, 2000},
                               {10, 9, 600, 2800}, {11, 10, 1800, 2800}};
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t k = 0; k < nodes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(nodes[k].nSource, expected[k].source);
        EXPECT_EQ(nodes[k].nNo, expected[k].no);
        EXPECT_DOUBLE_EQ(nodes[k].x, expected[k].x);
        EXPECT_DOUBLE_EQ(nodes[k].y, expected[k].y);
    }
    EXPECT_EQ(Marks(meshes[0]), (std::vector<int>{1, 5, 6, 2, 7, 0, 0, 8, 3, 9, 10, 4}));
    EXPECT_EQ(CornerNos(meshes[0]), (std::vector<int>{1, 4, 12, 9}));
    EXPECT_EQ(meshes[0].vNodes.size(), 12u);  // every corner was there
    ASSERT_EQ(meshes[0].vHoles.size(), 1u);
    EXPECT_EQ(meshes[0].vHoles[0].vNodes, (std::vector<int>{2, 3, 7, 6}));
}

// Two 1000 mm walls, each meshed as two elements with edge nodes at
// y = 1400. Outline (n = 2): bottoms 1, 2, 3 at x 0, 1000, 2000, tops 4, 5, 6.
// Wall 0 appends 7 (0,1400) and 8 (1000,1400); wall 1's start edge node
// (drawn 5 mm and 4 mm off) finds 8 within 10 mm, its end node appends 9.
// Wall 1's corners: i + 1 = 2, i + 2 = 3, n + 3 + i = 6, n + 2 + i = 5.
TEST(RegionNodes, AdjacentWallsShareTheNodesOfTheirCommonEdge) {
    const std::vector<std::vector<int>> elems{{1, 2, 4, 3}, {3, 4, 6, 5}};
    std::vector<qtWallMesh> meshes{
        Mesh({{0, 0}, {1000, 0}, {0, 1400}, {1000, 1400}, {0, 2800}, {1000, 2800}}, elems),
        Mesh({{0, 0}, {1000, 0}, {5, 1404}, {1000, 1400}, {0, 2800}, {1000, 2800}}, elems)};
    meshes[1].ptOffset.x = 1000.0;
    const std::vector<qtWallMeshSeg> segs{Piece(1000.0), Piece(1000.0)};
    std::vector<qtRegionNode> nodes;
    BuildRegionNodes(segs, Outline({1000.0, 1000.0}), 0.0, kH, meshes, nodes);

    ASSERT_EQ(nodes.size(), 9u);
    EXPECT_DOUBLE_EQ(nodes[7].x, 1000.0);
    EXPECT_DOUBLE_EQ(nodes[8].x, 2000.0);
    EXPECT_DOUBLE_EQ(nodes[8].y, 1400.0);
    EXPECT_EQ(Marks(meshes[0]), (std::vector<int>{1, 2, 7, 8, 4, 5}));
    EXPECT_EQ(Marks(meshes[1]), (std::vector<int>{2, 3, 8, 9, 5, 6}));
    EXPECT_EQ(CornerNos(meshes[1]), (std::vector<int>{1, 2, 6, 5}));
    EXPECT_EQ(meshes[1].CheckCorners(), 1);
}

// An opening 400 x 2000 at the start of a 1000 mm wall leaves no mesh node at
// (0, 0): the corner is appended as node 9 with the region number 1.
TEST(RegionNodes, AnOpeningAtACornerGetsTheCornerNodeAppended) {
    std::vector<qtWallMesh> meshes{Mesh({{400, 0}, {1000, 0}, {0, 2000}, {400, 2000}, {1000, 2000}, {0, 2800},
                                         {400, 2800}, {1000, 2800}},
                                        {{1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}})};
    const std::vector<qtWallMeshSeg> segs{Piece(1000.0, 0.0, 400.0, 0.0, 2000.0)};
    std::vector<qtRegionNode> nodes;
    BuildRegionNodes(segs, Outline({1000.0}), 0.0, kH, meshes, nodes);

    ASSERT_EQ(meshes[0].vNodes.size(), 9u);
    const qtMeshNode& added = meshes[0].vNodes.back();
    EXPECT_EQ(added.nNo, 9);
    EXPECT_EQ(added.nMark, 1);
    EXPECT_DOUBLE_EQ(added.pt.x, 0.0);
    EXPECT_DOUBLE_EQ(added.pt.y, 0.0);
    EXPECT_EQ(CornerNos(meshes[0]), (std::vector<int>{9, 2, 8, 6}));
    // (400,0) -> 5, (0,2000) -> 6, (1000,2000) -> 7, (400,2800) -> 8.
    EXPECT_EQ(Marks(meshes[0]), (std::vector<int>{5, 2, 6, 0, 7, 3, 8, 4, 1}));
}

TEST(RegionNodes, AMeshWithoutElementsOrWithoutAPieceIsLeftAlone) {
    std::vector<qtWallMesh> meshes{Mesh({{0, 0}, {500, 0}}, {}), Mesh({{0, 0}, {500, 0}}, {{1, 2}})};
    meshes[0].vNodes[0].nMark = 77;
    meshes[1].vNodes[0].nMark = 88;
    const std::vector<qtWallMeshSeg> segs{Piece(500.0, 0.0, 100.0, 0.0, 100.0)};  // one piece for two meshes
    std::vector<qtRegionNode> nodes;
    BuildRegionNodes(segs, Outline({500.0}), 0.0, kH, meshes, nodes);
    PairWallMeshSegs(meshes, segs);
    EXPECT_EQ(nodes.size(), 4u);
    EXPECT_EQ(meshes[0].vNodes[0].nMark, 77);
    EXPECT_TRUE(meshes[0].vHoles.empty());
    EXPECT_EQ(meshes[1].vNodes[0].nMark, 88);
}

TEST(RegionNodes, FindTakesTheNearestWithinTheToleranceInBothDirections) {
    const std::vector<qtRegionNode> nodes{{1, 1, 0.0, 0.0}, {2, 2, 8.0, 0.0}, {3, 3, 3.0, 4.0}, {4, 4, 6.0, 8.0}};
    const xTol tol(10.0, 0.1);
    struct Case { double x, y; int index; };
    const Case cases[] = {
        {4.0, 0.0, 0},    // 0 and 8 both 4 away: the first wins
        {7.0, 0.5, 1},    // nearest is (8, 0)
        {3.0, 3.0, 2},    // (3, 4) at 1
        {15.0, 0.0, 1},   // (8, 0): dx 7 within, (6, 8) dx 9 dy 8 at 12.0 further
        {-9.0, 9.0, 0},   // only (0, 0) lies within 10 in x (9) and y (9); (3, 4) is 12 off in x
        {20.0, 20.0, -1}, // nothing within 10 in both x and y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(FindRegionNode(nodes, c.x, c.y, tol), c.index);
    }
}
