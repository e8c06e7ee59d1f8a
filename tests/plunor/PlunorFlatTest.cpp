// The flat query interface: counts, starts, rows, the storey test and the
// guards against small arrays and stale data.

#include "PlunorTestUtil.h"

#include <plunor/qtDKStructLoad.h>

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace
{
constexpr int kStorey = 3; // Index 2 + 1
constexpr int kFill = -7;
constexpr float kFillF = -7.5f;

class PlunorFlat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestData writer;
        writer.SetProjPath(dir.Folder().c_str(), L"底框");
        PlunorFloor floor;
        floor.SetIDIndex(100, kStorey - 1, 0);

        // Two beams: the first with two loads of case 1, the second with one.
        std::vector<PlunorBeam> beams(2);
        beams[0].SetIDIndex(21, 0, 0);
        beams[0].AddLoad(1, 1.0, 12.5, 0.0, 0.0, 0.0);
        beams[0].AddLoad(1, 11.0, 1.0, 2.0, 300.0, 1500.0);
        beams[0].SetForceN(4.5, -1.25);
        beams[1].SetIDIndex(22, 1, 0);
        beams[1].AddLoad(1, 1.0, 8.0, 0.0, 0.0, 0.0);
        beams[1].AddLoad(3, 1.0, 99.0, 0.0, 0.0, 0.0);
        beams[1].SetForceN(1e300, 2.0); // beyond float: saturates
        floor.SetBeamLoad(beams);

        std::vector<PlunorBeam> walls(1);
        walls[0].SetIDIndex(31, 5, 1);
        walls[0].AddLoad(2, 1.0, 3.25, 0.0, 0.0, 0.0);
        floor.SetWallLoad(walls);

        std::vector<PlunorNode> nodes(2);
        nodes[0].SetIDIndex(41, 0, 0);
        nodes[0].AddLoad(1, qtPtLoad(1, 2, 3, 4, 5, 6));
        nodes[1].SetIDIndex(42, 1, 0);
        nodes[1].AddLoad(1, qtPtLoad(-1, -2, -3, -4, -5, -6));
        nodes[1].AddLoad(1, 0, 10.0);
        floor.SetNodeLoad(nodes);

        std::vector<PlunorV> shears(2);
        for (int t = 0; t < 2; ++t)
        {
            shears[t].m_nID = t;
            for (int k = 0; k < 8; ++k)
                shears[t].m_dVal[k] = 10.0 * t + k;
        }
        floor.SetLoadVVec(shears);
        writer.SetFloorLoad(floor);
        ASSERT_EQ(writer.SaveResultToFile(), 1);

        ASSERT_EQ(qtDKStructLoad::ReadDKLoad(dir.Folder().c_str(), L"底框"), 1);
        ids.fill(kFill);
        counts.fill(kFill);
        starts.fill(kFill);
        rows.fill(kFillF);
    }
    void TearDown() override { qtDKStructLoad::ReleaseDKLoad(); }

    bool Untouched() const
    {
        for (int v : ids)
            if (v != kFill)
                return false;
        for (int v : counts)
            if (v != kFill)
                return false;
        for (int v : starts)
            if (v != kFill)
                return false;
        for (float v : rows)
            if (v != kFillF)
                return false;
        return true;
    }

    ScratchFolder dir;
    std::array<int, 8> ids{};
    std::array<int, 8> counts{};
    std::array<int, 8> starts{};
    std::array<float, 64> rows{};
};

TEST_F(PlunorFlat, BeamLoadsOfCaseOneAndAnEmptyCase)
{
    using namespace qtDKStructLoad;
    ASSERT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), 2);
    EXPECT_EQ(ids[0], 21);
    EXPECT_EQ(ids[1], 22);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], 2);
    const float expected[15] = {1, 12.5f, 0, 0, 0, 11, 1, 2, 300, 1500, 1, 8, 0, 0, 0};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_EQ(rows[15], kFillF) << "three rows only";

    rows.fill(kFillF);
    ASSERT_EQ(GetBeamLoad(kStorey, 2, ids.data(), counts.data(), starts.data(), rows.data()), 2);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], 0);
    for (float v : rows)
        EXPECT_EQ(v, kFillF);
}

TEST_F(PlunorFlat, CasesOutsideOneToSixAnswerAsCaseOne)
{
    using namespace qtDKStructLoad;
    std::array<int, 8> ids1 = ids, counts1 = counts, starts1 = starts;
    std::array<float, 64> rows1 = rows;
    ASSERT_EQ(GetBeamLoad(kStorey, 1, ids1.data(), counts1.data(), starts1.data(), rows1.data()), 2);
    for (int c : {0, 7, -1, 100})
    {
        rows.fill(kFillF);
        ASSERT_EQ(GetBeamLoad(kStorey, c, ids.data(), counts.data(), starts.data(), rows.data()), 2);
        EXPECT_EQ(counts, counts1) << c;
        EXPECT_EQ(starts, starts1) << c;
        EXPECT_EQ(rows, rows1) << c;
    }
    ASSERT_EQ(GetBeamLoad(kStorey, 3, ids.data(), counts.data(), starts.data(), rows.data()), 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(rows[1], 99.0f);
}

TEST_F(PlunorFlat, WallAndNodeRows)
{
    using namespace qtDKStructLoad;
    ASSERT_EQ(GetWallLoad(kStorey, 2, ids.data(), counts.data(), starts.data(), rows.data()), 1);
    EXPECT_EQ(ids[0], 31);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(rows[0], 1.0f);
    EXPECT_EQ(rows[1], 3.25f);

    rows.fill(kFillF);
    ASSERT_EQ(GetNodeLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), 2);
    EXPECT_EQ(ids[0], 41);
    EXPECT_EQ(ids[1], 42);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(starts[1], 1);
    const float expected[18] = {1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6, 10, 0, 0, 0, 0, 0};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_EQ(rows[18], kFillF);
}

TEST_F(PlunorFlat, BeamForcesAndStoreyShears)
{
    using namespace qtDKStructLoad;
    std::array<float, 8> first{}, second{};
    ASSERT_EQ(GetBeamForce(kStorey, ids.data(), first.data(), second.data()), 2);
    EXPECT_EQ(ids[0], 21);
    EXPECT_EQ(first[0], 4.5f);
    EXPECT_EQ(second[0], -1.25f);
    EXPECT_EQ(first[1], std::numeric_limits<float>::infinity());
    EXPECT_EQ(second[1], 2.0f);

    int storey = 0;
    ASSERT_EQ(GetFloorVNum(), 2);
    ASSERT_EQ(GetFloorV(storey, ids.data(), first.data(), second.data()), 2);
    EXPECT_EQ(storey, kStorey);
    EXPECT_EQ(ids[0], 1); // tower numbers count from 1
    EXPECT_EQ(ids[1], 2);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(first[k], float(k));
        EXPECT_EQ(second[k], float(4 + k));
        EXPECT_EQ(first[4 + k], float(10 + k));
        EXPECT_EQ(second[4 + k], float(14 + k));
    }
}

TEST_F(PlunorFlat, WrongStoreyAnswersMinusOneAndWritesNothing)
{
    using namespace qtDKStructLoad;
    float* r = rows.data();
    for (int storey : {kStorey - 1, kStorey + 1, 0, -1})
    {
        EXPECT_EQ(GetBeamLoad(storey, 1, ids.data(), counts.data(), starts.data(), r), -1);
        EXPECT_EQ(GetWallLoad(storey, 2, ids.data(), counts.data(), starts.data(), r), -1);
        EXPECT_EQ(GetNodeLoad(storey, 1, ids.data(), counts.data(), starts.data(), r), -1);
        EXPECT_EQ(GetBeamLoad(storey, 1, ids.data(), counts.data(), starts.data(), r, 8, 8), -1);
        EXPECT_EQ(GetBeamForce(storey, ids.data(), r, r + 8), -1);
        int n = 0;
        EXPECT_EQ(GetNodeLoadSize(storey, 1, n), -1);
        EXPECT_TRUE(Untouched()) << storey;
    }
}

struct CapacityRow
{
    int maxRecords;
    int maxRows;
    int expected;
};

TEST_F(PlunorFlat, SizedQueriesRefuseArraysThatAreTooSmall)
{
    using namespace qtDKStructLoad;
    int nRows = 0;
    ASSERT_EQ(GetBeamLoadSize(kStorey, 1, nRows), 2);
    ASSERT_EQ(nRows, 3);
    ASSERT_EQ(GetNodeLoadSize(kStorey, 1, nRows), 2);
    ASSERT_EQ(nRows, 3);
    ASSERT_EQ(GetWallLoadSize(kStorey, 1, nRows), 1);
    ASSERT_EQ(nRows, 0);

    const CapacityRow table[] = {{2, 3, 2}, {8, 8, 2}, {1, 3, -1}, {2, 2, -1},
                                 {0, 0, -1}, {-1, 3, -1}, {2, -1, -1}};
    for (const CapacityRow& row : table)
    {
        ids.fill(kFill);
        counts.fill(kFill);
        starts.fill(kFill);
        rows.fill(kFillF);
        const int n = GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data(),
                                  row.maxRecords, row.maxRows);
        EXPECT_EQ(n, row.expected) << row.maxRecords << "/" << row.maxRows;
        if (row.expected < 0)
        {
            EXPECT_TRUE(Untouched()) << row.maxRecords << "/" << row.maxRows;
        }
        else
        {
            EXPECT_EQ(rows[3 * 5], kFillF);
        }
    }

    std::array<float, 8> first{}, second{};
    int storey = 0;
    EXPECT_EQ(GetBeamForce(kStorey, ids.data(), first.data(), second.data(), 1), -1);
    EXPECT_EQ(GetFloorV(storey, ids.data(), first.data(), second.data(), 1), -1);
    EXPECT_EQ(storey, 0);
    EXPECT_EQ(GetFloorV(storey, ids.data(), first.data(), second.data(), 2), 2);

    // A null array is never written through.
    EXPECT_EQ(GetBeamLoad(kStorey, 1, nullptr, counts.data(), starts.data(), rows.data()), -1);
    EXPECT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), nullptr), -1);
    EXPECT_EQ(GetBeamLoad(kStorey, 2, ids.data(), counts.data(), starts.data(), nullptr), 2)
        << "no rows to write";
}

TEST_F(PlunorFlat, AFailedReadServesNoEarlierData)
{
    using namespace qtDKStructLoad;
    ScratchFolder other;
    EXPECT_EQ(ReadDKLoad(other.Folder().c_str(), L"另一个"), 0);
    EXPECT_EQ(std::wstring(GetDKLoadFileName()), other.Folder());

    int storey = 0, n = 0;
    std::array<float, 8> first{}, second{};
    EXPECT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), -1);
    EXPECT_EQ(GetWallLoad(kStorey, 2, ids.data(), counts.data(), starts.data(), rows.data()), -1);
    EXPECT_EQ(GetNodeLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), -1);
    EXPECT_EQ(GetBeamForce(kStorey, ids.data(), first.data(), second.data()), -1);
    EXPECT_EQ(GetFloorV(storey, ids.data(), first.data(), second.data()), -1);
    EXPECT_EQ(GetBeamLoadSize(kStorey, 1, n), -1);
    EXPECT_EQ(GetFloorVNum(), -1);
    EXPECT_TRUE(Untouched());

    // A damaged file in the first project's folder: the same.
    ASSERT_EQ(ReadDKLoad(dir.Folder().c_str(), L"底框"), 1);
    std::vector<std::uint8_t> bytes = ReadBytes(dir.File());
    bytes.resize(bytes.size() - 1);
    WriteBytes(dir.File(), bytes);
    EXPECT_EQ(ReadDKLoad(dir.Folder().c_str(), L"底框"), 0);
    EXPECT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), -1);
    EXPECT_TRUE(Untouched());
}

TEST_F(PlunorFlat, ReleaseEmptiesTheDataSet)
{
    using namespace qtDKStructLoad;
    EXPECT_EQ(std::wstring(GetDKLoadFileName()), dir.Folder());
    ReleaseDKLoad();
    EXPECT_EQ(std::wstring(GetDKLoadFileName()), L"");
    EXPECT_EQ(PlunorData::s_instance.IsDataLoaded(), 0);
    EXPECT_EQ(PlunorData::s_instance.GetFloorLoad().GetBeamLoadNum(), 0);
    EXPECT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), -1);
    EXPECT_TRUE(Untouched());
    ASSERT_EQ(ReadDKLoad(dir.Folder().c_str(), L"底框"), 1);
    EXPECT_EQ(GetBeamLoad(kStorey, 1, ids.data(), counts.data(), starts.data(), rows.data()), 2);
}
} // namespace
