// Operations of the load records: case selection, adding, merging.

#include "PlunorTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// A beam and a node with one load per case whose first value names the case.
PlunorBeam BeamWithCaseMarks()
{
    PlunorBeam beam;
    for (int c = 1; c <= 6; ++c)
        beam.AddLoad(c, 1.0, 100.0 * c, 0.0, 0.0, 0.0);
    return beam;
}

PlunorNode NodeWithCaseMarks()
{
    PlunorNode node;
    for (int c = 1; c <= 6; ++c)
        node.AddLoad(c, 0, 100.0 * c);
    return node;
}

struct CaseRow
{
    int asked;
    int served;
};

class PlunorCaseSelection : public ::testing::TestWithParam<CaseRow>
{
};

TEST_P(PlunorCaseSelection, UnknownCasesReadCaseOne)
{
    const CaseRow row = GetParam();
    const PlunorBeam beam = BeamWithCaseMarks();
    const PlunorNode node = NodeWithCaseMarks();
    ASSERT_EQ(beam.GetLoad(row.asked).size(), 1u);
    EXPECT_EQ(beam.GetLoad(row.asked)[0].m_dVal[qtLineLoad::kP1], 100.0 * row.served);
    ASSERT_EQ(node.GetLoad(row.asked).size(), 1u);
    EXPECT_EQ(node.GetLoad(row.asked)[0].m_dVal[qtPtLoad::kFz], 100.0 * row.served);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlunorCaseSelection,
                         ::testing::Values(CaseRow{1, 1}, CaseRow{2, 2}, CaseRow{3, 3},
                                           CaseRow{4, 4}, CaseRow{5, 5}, CaseRow{6, 6},
                                           CaseRow{0, 1}, CaseRow{7, 1}, CaseRow{-1, 1},
                                           CaseRow{1000, 1}));

TEST(PlunorRecords, NewRecordsAreEmptyWithTowerMinusOne)
{
    const PlunorBeam beam;
    EXPECT_EQ(beam.GetID(), 0);
    EXPECT_EQ(beam.GetIndex(), 0);
    EXPECT_EQ(beam.GetTowerID(), -1);
    EXPECT_EQ(beam.GetLoadTotal(), 0);
    float f1 = 1.0f, f2 = 1.0f;
    beam.GetForceN(f1, f2);
    EXPECT_EQ(f1, 0.0f);
    EXPECT_EQ(f2, 0.0f);
    const qtLineLoad line;
    const qtPtLoad point;
    for (double d : line.m_dVal)
        EXPECT_EQ(d, 0.0);
    for (double d : point.m_dVal)
        EXPECT_EQ(d, 0.0);
    EXPECT_EQ(PlunorNode().GetTowerID(), -1);
}

TEST(PlunorRecords, CasesOutsideOneToSixAreRefused)
{
    PlunorBeam beam = BeamWithCaseMarks();
    PlunorNode node = NodeWithCaseMarks();
    for (int c : {0, 7, -3})
    {
        EXPECT_EQ(beam.AddLoad(c, 1.0, 5.0, 0.0, 0.0, 0.0), 0) << c;
        EXPECT_EQ(beam.AddLoad(c, qtLineLoad(1.0, 5.0)), 0) << c;
        EXPECT_EQ(beam.SetLoad(c, {}), 0) << c;
        EXPECT_EQ(node.AddLoad(c, 0, 5.0), 0) << c;
        EXPECT_EQ(node.AddLoad(c, qtPtLoad(5.0)), 0) << c;
        EXPECT_EQ(node.SetLoad(c, {}), 0) << c;
    }
    EXPECT_EQ(beam, BeamWithCaseMarks());
    EXPECT_EQ(node, NodeWithCaseMarks());
}

TEST(PlunorRecords, NodeComponentLoadSetsOnlyThatComponent)
{
    for (int k = 0; k < 6; ++k)
    {
        PlunorNode node;
        ASSERT_EQ(node.AddLoad(2, k, 7.5), 1);
        ASSERT_EQ(node.GetLoad(2).size(), 1u);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(node.GetLoad(2)[0].m_dVal[j], j == k ? 7.5 : 0.0) << k << " " << j;
    }
    PlunorNode node;
    EXPECT_EQ(node.AddLoad(2, 6, 7.5), 0);
    EXPECT_EQ(node.AddLoad(2, -1, 7.5), 0);
    EXPECT_EQ(node.GetLoadTotal(), 0);
}

TEST(PlunorRecords, AddingAnotherRecordKeepsKeysAndForces)
{
    PlunorBeam beam = BeamWithCaseMarks();
    beam.SetIDIndex(11, 3, 1);
    beam.SetForceN(5.0, 6.0);
    PlunorBeam other = BeamWithCaseMarks();
    other.SetIDIndex(99, 98, 97);
    other.SetForceN(-1.0, -2.0);
    other.AddLoad(4, 11.0, 1.0, 2.0, 3.0, 4.0);

    beam.AddLoad(other);
    EXPECT_EQ(beam.GetID(), 11);
    EXPECT_EQ(beam.GetIndex(), 3);
    EXPECT_EQ(beam.GetTowerID(), 1);
    EXPECT_EQ(beam.GetForceN(0), 5.0);
    EXPECT_EQ(beam.GetForceN(1), 6.0);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(beam.GetLoad(c).size(), c == 4 ? 3u : 2u) << c;
    EXPECT_EQ(beam.GetLoad(4)[2], qtLineLoad(11.0, 1.0, 2.0, 3.0, 4.0));
}

TEST(PlunorRecords, AddingARecordToItselfDoublesEveryList)
{
    PlunorBeam beam = BeamWithCaseMarks();
    beam.AddLoad(beam);
    PlunorNode node = NodeWithCaseMarks();
    node.AddLoad(node);
    for (int c = 1; c <= 6; ++c)
    {
        ASSERT_EQ(beam.GetLoad(c).size(), 2u);
        EXPECT_EQ(beam.GetLoad(c)[0], beam.GetLoad(c)[1]);
        ASSERT_EQ(node.GetLoad(c).size(), 2u);
        EXPECT_EQ(node.GetLoad(c)[0], node.GetLoad(c)[1]);
    }
}

TEST(PlunorRecords, ClearLoadEmptiesListsAndForcesButKeepsKeys)
{
    PlunorBeam beam = BeamWithCaseMarks();
    beam.SetIDIndex(1, 2, 3);
    beam.SetForceN(4.0, 5.0);
    beam.ClearLoad();
    EXPECT_EQ(beam.GetLoadTotal(), 0);
    EXPECT_EQ(beam.GetForceN(0), 0.0);
    EXPECT_EQ(beam.GetForceN(1), 0.0);
    EXPECT_EQ(beam.GetID(), 1);
    PlunorNode node = NodeWithCaseMarks();
    node.ClearLoad();
    EXPECT_EQ(node.GetLoadTotal(), 0);
}

TEST(PlunorFloorMerge, MergesByPositionAndGrowsAShorterList)
{
    PlunorFloor floor;
    std::vector<PlunorNode> written(2);
    written[0].SetIDIndex(10, 0, 0);
    written[0].AddLoad(3, 0, -1.0);
    written[1].SetIDIndex(11, 1, 0);
    floor.SetNodeLoad(written);

    std::vector<PlunorNode> extra(3);
    extra[0].AddLoad(1, 0, 5.0);
    extra[1].AddLoad(2, 1, 6.0);
    extra[2].SetIDIndex(0, 0, -1);
    extra[2].AddLoad(1, 2, 7.0);
    floor.AddNodeLoad(extra);

    const auto& nodes = floor.NodeLoads();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].GetID(), 10); // keys of the storey's record stay
    EXPECT_EQ(nodes[0].GetLoad(3).size(), 1u);
    EXPECT_EQ(nodes[0].GetLoad(1).size(), 1u);
    EXPECT_EQ(nodes[1].GetID(), 11);
    EXPECT_EQ(nodes[1].GetLoad(2)[0].m_dVal[1], 6.0);
    EXPECT_EQ(nodes[2], extra[2]); // appended as given, nothing lost

    PlunorFloor beams;
    std::vector<PlunorBeam> given(2);
    given[1].AddLoad(1, 1.0, 2.0, 0.0, 0.0, 0.0);
    beams.AddBeamLoad(given);
    beams.AddWallLoad(given);
    EXPECT_EQ(beams.BeamLoads(), given);
    EXPECT_EQ(beams.WallLoads(), given);
}

TEST(PlunorDataState, ClearDataKeepsOnlyTheStoreyKeys)
{
    ScratchFolder dir;
    TestData data;
    data.SetProjPath(dir.Folder().c_str(), L"工程一");
    data.SetFloorLoad(MakeRichFloor());
    data.SetFloorList({PlunorFloor()});
    data.SetDataLoaded(1);

    data.ClearData();
    EXPECT_EQ(data.IsDataLoaded(), 0);
    EXPECT_TRUE(data.GetFloorList().empty());
    EXPECT_EQ(data.GetFloorLoad().GetBeamLoadNum(), 0);
    EXPECT_EQ(data.GetFloorLoad().GetWallLoadNum(), 0);
    EXPECT_EQ(data.GetFloorLoad().GetNodeLoadNum(), 0);
    EXPECT_EQ(data.GetFloorLoad().GetLoadVVecNum(), 0);
    EXPECT_EQ(data.GetFloorLoad().GetID(), 1001);
    EXPECT_EQ(data.GetFloorLoad().GetIndex(), 2);
    EXPECT_TRUE(data.GetProjectPath().IsEmpty());
    EXPECT_TRUE(data.GetProjectName().IsEmpty());
    EXPECT_EQ(std::wstring(data.GetFilePathName().GetString()), L"DKLoad.dat");
}

TEST(PlunorDataState, TheOneInstanceIsReachedThroughGlobalData)
{
    EXPECT_EQ(PlunorData::GlobalData(), &PlunorData::s_instance);
    EXPECT_EQ(std::wstring(PlunorData::GetDKFileName().GetString()), L"DKLoad.dat");
}
} // namespace
