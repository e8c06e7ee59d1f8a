// The wall-beam calculation's global arrays and the axis-joint list lookup.
#include <gtest/gtest.h>

#include <sorelt/MyCompress.h>
#include <sorelt/WBeamTransfer.h>

#include <vector>

namespace {

TEST(WBeamState, InitDataRefillsEveryArrayAndClearDataEmptiesThem) {
    MyCompress::InitData();
    gBeamUniDead[7] = 3.0f;
    gNodeLoadDead[9].Fz = 5.0f;
    gQLWallSeismRatio[2] = 0.4;
    gWBCoef[2][3] = 0.2f;
    MyCompress::InitData();
    EXPECT_EQ(MyCompress::HaveData(), 1);
    // The least capacities: 4,000 beams, 5,000 joints, 3,000 walls, 50 spans.
    EXPECT_EQ(gBeamUniDead.size(), 4000u);
    EXPECT_EQ(gNodeLoadDead.size(), 5000u);
    EXPECT_EQ(gWallDeadLoad.size(), 3000u);
    EXPECT_EQ(gWBCoef[4].size(), 50u);
    EXPECT_EQ(gBeamUniDead[7], 0.0f);
    EXPECT_EQ(gNodeLoadDead[9].Fz, 0.0f);
    EXPECT_EQ(gQLWallSeismRatio[2], 1.0);
    EXPECT_EQ(gWBCoef[2][3], 1.0f);

    MyCompress::ClearData();
    EXPECT_EQ(MyCompress::HaveData(), 0);
    EXPECT_TRUE(gBeamUniDead.empty());
    EXPECT_TRUE(gNodeLoadLive.empty());
    EXPECT_TRUE(gAxisJointList.empty());
    EXPECT_EQ(gWBCoef.size(), 5u);
    EXPECT_TRUE(gWBCoef[0].empty());
}

// A storey larger than the least capacities gets arrays of its own size:
// member i uses entry i + 1, so 4,500 walls need 4,501 entries.
TEST(WBeamState, ArraysGrowWithTheStorey) {
    MyCompress::InitData(4500, 6000, 7000, 3500);
    EXPECT_EQ(gWallDeadLoad.size(), 4501u);
    EXPECT_EQ(gWallOnBeamFlag.size(), 4501u);
    EXPECT_EQ(gBeamUniLive.size(), 6001u);
    EXPECT_EQ(gBeamPartPos.size(), 6001u);
    EXPECT_EQ(gCarryDead.size(), 6001u);
    EXPECT_EQ(gNodeLoadLive.size(), 7001u);
    EXPECT_EQ(gWBJointDead.size(), 7001u);
    EXPECT_EQ(gQLWallSeismRatio.size(), 3501u);
    MyCompress::ClearData();
}

TEST(WBeamState, FindAxisInListCases) {
    TransferSettings s;
    // Axis 1 with joints 5, 6; axis 2 with joints 7, 8, 9.
    gAxisJointList = {-1, 2, 5, 6, -2, 3, 7, 8, 9, 0};
    gAxisJointCount = 9;
    struct Case {
        int axis, first, count, position;
    };
    const Case cases[] = {
        {1, 5, 2, 0},   // header at position 0: count at 1, first joint at 2
        {2, 7, 3, 4},
        {3, 0, -7, -7},  // not in the list: first 0, the others untouched
    };
    for (const Case& c : cases) {
        int first = -7, count = -7, position = -7;
        FindAxisInList(s, c.axis, 1, first, count, position);
        EXPECT_EQ(first, c.first) << c.axis;
        EXPECT_EQ(count, c.count) << c.axis;
        EXPECT_EQ(position, c.position) << c.axis;
    }
    gAxisJointList.clear();
    gAxisJointCount = 0;
}

}  // namespace
