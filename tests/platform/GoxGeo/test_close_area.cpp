#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Edges = std::vector<std::pair<int, int>>;
using Loops = std::vector<std::vector<int>>;

// Joints 1..6: two rooms 5 x 4 side by side, wall 7 between them.
//   6 --5-- 5 --4-- 4
//   |       |       |
//   6       7       3
//   |       |       |
//   1 --1-- 2 --2-- 3
const gePoint2dArray kTwoRooms{{0, 0}, {5000, 0}, {10000, 0}, {10000, 4000}, {5000, 4000}, {0, 4000}};
const Edges kTwoRoomEdges{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {2, 5}};

TEST(FormCloseAreaOutlineTest, TwoRoomsSharingAWall)
{
    Loops loops;
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, kTwoRoomEdges, 2, loops), 2);
    // Counter-clockwise from each loop's lowest edge number.
    EXPECT_EQ(loops, (Loops{{1, 7, 5, 6}, {2, 3, 4, 7}}));

    // Edge directions in the input do not matter.
    const Edges flipped{{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {1, 6}, {5, 2}};
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, flipped, 2, loops), 2);
    EXPECT_EQ(loops, (Loops{{1, 7, 5, 6}, {2, 3, 4, 7}}));
}

TEST(FormCloseAreaOutlineTest, DanglingEdgesAndRepeatsBelongToNoLoop)
{
    // Room 1-2-3-4 with a stub into the room (1-5), a stub out of it
    // (3-6, 6-7), a beam repeating wall 2-3, and a self-loop.
    const gePoint2dArray pts{{0, 0}, {6000, 0}, {6000, 3000}, {0, 3000}, {1500, 1000}, {8000, 3000}, {8000, 5000}};
    const Edges edges{{1, 5}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 6}, {6, 7}, {3, 2}, {4, 4}};
    Loops loops;
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(pts, edges, 2, loops), 1);
    EXPECT_EQ(loops, (Loops{{2, 3, 4, 5}}));
}

TEST(FormCloseAreaOutlineTest, SeparateRoomsAndABridge)
{
    // Two rooms apart, joined by a corridor wall 3-5 (edge 9): the wall
    // encloses nothing.
    const gePoint2dArray pts{{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000},
                             {6000, 3000}, {9000, 3000}, {9000, 6000}, {6000, 6000}};
    const Edges edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {3, 5}};
    Loops loops;
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(pts, edges, 2, loops), 2);
    EXPECT_EQ(loops, (Loops{{1, 2, 3, 4}, {5, 6, 7, 8}}));
}

TEST(FormCloseAreaOutlineTest, NoLoopAndBadInput)
{
    Loops loops{{99}};
    // A lone chain: nothing closed.
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, Edges{{1, 2}, {2, 3}}, 2, loops), 0);
    EXPECT_TRUE(loops.empty());
    // A triangle lying on one line encloses nothing.
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, Edges{{1, 2}, {2, 3}, {3, 1}}, 2, loops), 0);

    loops = {{99}};
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, kTwoRoomEdges, 1, loops), -1);
    EXPECT_TRUE(loops.empty());
    loops = {{99}};
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, Edges{{1, 2}, {2, 7}}, 2, loops), -2);
    EXPECT_TRUE(loops.empty());
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(kTwoRooms, Edges{{0, 2}}, 2, loops), -2);
    EXPECT_EQ(goxGeo::FormCloseAreaOutline(gePoint2dArray(), Edges{}, 2, loops), 0);
}

}  // namespace
