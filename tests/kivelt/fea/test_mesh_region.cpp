// The dealing of the mesher's meshes over the mesh regions of the frames.
#include <gtest/gtest.h>

#include <Ferrox/standin.h>
#include <kivelt/qtMeshRegion.h>
#include <kivelt/qtProcShow.h>

#include <algorithm>
#include <vector>

namespace {

// Meshes numbered as the mesher writes them over the whole input: wall i + 1,
// one node marked with the input node 10 * (i + 1).
std::vector<qtWallMesh> Meshes(int n) {
    std::vector<qtWallMesh> meshes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        meshes[static_cast<size_t>(i)].nWallNo = i + 1;
        qtMeshNode node;
        node.nNo = 1;
        node.nMark = 10 * (i + 1);
        meshes[static_cast<size_t>(i)].vNodes.push_back(node);
    }
    return meshes;
}

// Regions of the given panel counts, their bases following the mesher input:
// walls and nodes of all earlier regions (2n + 2 nodes for n panels).
std::vector<qtMeshRegion> Regions(const std::vector<int>& panels) {
    std::vector<qtMeshRegion> regions(panels.size());
    std::uint64_t walls = 0, nodes = 0;
    for (size_t r = 0; r < panels.size(); ++r) {
        regions[r].m_vecSeg.resize(static_cast<size_t>(panels[r]));
        regions[r].m_nFirstSeg = walls;
        regions[r].m_nFirstNode = nodes;
        walls += static_cast<std::uint64_t>(panels[r]);
        if (panels[r] > 0)
            nodes += 2 * static_cast<std::uint64_t>(panels[r]) + 2;
    }
    return regions;
}

class DealMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        ferrox::SetRecording(true);
        qtProcShow::TotalStart();
        ferrox::ClearEvents();
    }
    void TearDown() override {
        qtProcShow::TotalEnd();
        ferrox::SetRecording(false);
    }
    static long Steps() {
        const auto& ev = ferrox::Events();
        return std::count_if(ev.begin(), ev.end(), [](const ferrox::Event& e) { return e.op == "StepIt"; });
    }
};

}  // namespace

TEST_F(DealMeshes, EachRegionTakesItsPanelsMeshesRebasedToItsFirstWallAndNode) {
    // Regions of 2, 0 and 3 panels and 5 meshes: bases (walls, nodes) are
    // (0, 0), (2, 6) and (2, 6).
    auto regions = Regions({2, 0, 3});
    auto meshes = Meshes(5);
    EXPECT_EQ(DealWallMeshes(meshes, regions), 1);
    EXPECT_EQ(Steps(), 3);
    ASSERT_EQ(regions[0].m_vecMesh.size(), 2u);
    EXPECT_TRUE(regions[1].m_vecMesh.empty());
    ASSERT_EQ(regions[2].m_vecMesh.size(), 3u);
    // Region 1 starts at wall 0, node 0: meshes 1 and 2 keep their numbers.
    EXPECT_EQ(regions[0].m_vecMesh[1].nWallNo, 2);
    EXPECT_EQ(regions[0].m_vecMesh[1].vNodes[0].nMark, 20);
    // Region 3 holds meshes 3 to 5 as its walls 1 to 3, marks less 6.
    const int wall[3] = {1, 2, 3};
    const int mark[3] = {24, 34, 44};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(regions[2].m_vecMesh[i].nWallNo, wall[i]);
        EXPECT_EQ(regions[2].m_vecMesh[i].vNodes[0].nMark, mark[i]);
    }
    // The list dealt from is left as read.
    EXPECT_EQ(meshes[4].nWallNo, 5);
}

TEST_F(DealMeshes, ACountMismatchLeavesEveryRegionEmpty) {
    struct Case {
        std::vector<int> panels;
        int meshes;
        int result;
    };
    const Case cases[] = {
        {{2, 0, 3}, 4, 0},
        {{2, 0, 3}, 6, 0},
        {{}, 0, 1},
        {{}, 1, 0},
        {{0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        auto regions = Regions(c.panels);
        // Meshes of an earlier dealing go first.
        for (qtMeshRegion& r : regions)
            r.m_vecMesh = Meshes(static_cast<int>(r.m_vecSeg.size()));
        auto meshes = Meshes(c.meshes);
        ferrox::ClearEvents();
        EXPECT_EQ(DealWallMeshes(meshes, regions), c.result) << c.meshes;
        EXPECT_EQ(Steps(), 0) << c.meshes;
        for (const qtMeshRegion& r : regions)
            EXPECT_TRUE(r.m_vecMesh.empty());
    }
}

TEST(MeshRegion, RebasesAMeshReadWithWallSevenToRegionWallTwo) {
    // Mesh of wall 7 with node marks 0, 12 and 13, dealt to a region whose
    // first wall is 5 and first node 10: wall 2, marks 0, 2 and 3.
    std::vector<qtWallMesh> meshes(1);
    meshes[0].nWallNo = 7;
    for (int mark : {0, 12, 13}) {
        qtMeshNode node;
        node.nMark = mark;
        meshes[0].vNodes.push_back(node);
    }
    qtMeshRegion region;
    region.m_vecSeg.resize(1);
    region.m_nFirstSeg = 5;
    region.m_nFirstNode = 10;
    region.TakeMeshes(meshes, 0, 1);
    ASSERT_EQ(region.m_vecMesh.size(), 1u);
    EXPECT_EQ(region.m_vecMesh[0].nWallNo, 2);
    EXPECT_EQ(region.m_vecMesh[0].vNodes[0].nMark, 0);
    EXPECT_EQ(region.m_vecMesh[0].vNodes[1].nMark, 2);
    EXPECT_EQ(region.m_vecMesh[0].vNodes[2].nMark, 3);
}

TEST(MeshRegion, TakesNothingOutsideTheListOrAgainstItsPanelCount) {
    const auto meshes = Meshes(3);
    struct Case {
        size_t first, last;
    };
    // Two panels: ranges of 1 or 3 meshes, beyond the list or reversed.
    const Case cases[] = {{0, 1}, {0, 3}, {2, 4}, {2, 0}, {5, 7}};
    for (const Case& c : cases) {
        qtMeshRegion region;
        region.m_vecSeg.resize(2);
        region.TakeMeshes(meshes, c.first, c.last);
        EXPECT_TRUE(region.m_vecMesh.empty()) << c.first << "-" << c.last;
    }
    // A new region: no frame, empty lists and outline, zero bases.
    const qtMeshRegion fresh;
    EXPECT_EQ(fresh.m_pFrame, nullptr);
    EXPECT_TRUE(fresh.m_vecSeg.empty() && fresh.m_vecMesh.empty() && fresh.m_vecNode.empty());
    EXPECT_TRUE(fresh.m_outline.IsEmpty());
    EXPECT_EQ(fresh.m_nFirstSeg + fresh.m_nFirstLine + fresh.m_nFirstNode, 0u);
}
