// The axis-joint list of a standard storey and the matching of the axes of
// two storeys.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <ruvSModRel.h>

#include <string>
#include <vector>

namespace {

using R = StructModelRelationExport;

std::vector<int> SortedList() {
    int count = 0;
    R::SortAxisJD(count, nullptr, nullptr);
    std::vector<int> list(static_cast<size_t>(count) + 1, 0);
    R::SortAxisJD(count, list.data(), nullptr);
    list.resize(static_cast<size_t>(count));
    return list;
}

// The matched joints of an axis of the lower storey from matched[start].
std::vector<int> Matched(int axis, int* upperAxis = nullptr) {
    int count = -1;
    int* first = nullptr;
    int* matched = nullptr;
    R::GetMatchAxis2Flr(axis, count, first, matched);
    EXPECT_NE(matched, nullptr);
    if (!matched)
        return {};
    EXPECT_EQ(count, matched[1]);
    if (upperAxis)
        *upperAxis = first ? first[1] : -1;
    std::vector<int> out(matched + 2, matched + 2 + matched[1] + (matched[1] > 0 && matched[2] == 0 ? 1 : 0));
    return out;
}

class AxisRelation : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }
};

// Frame storey: rows y = 0 (joints 0, 1, 2 at x = 0, 6000, 12000, the
// beams laid right to left) and y = 5000 (joints 3, 4), an arc from joint 2
// round (14500, 2500) to joint 5 at (12000, 5000) through joint 6.
// Masonry storey: the row y = 0 with joints at x = 12000, 0 and 6000 (made
// in that order: 0, 1, 2), the row y = 5000 moved 5 mm up (joints 3, 4),
// a joint 7 at (6000, 300) off the first row, and the same arc (joints 0,
// 5, 6 there).
void InstallTwoStoreys() {
    GoxData::ModelBuilder b(L"axes");
    const int a0 = b.Joint(0, 0), a1 = b.Joint(6000, 0), a2 = b.Joint(12000, 0);
    b.Beam(a2, a1, 250, 500);
    b.Beam(a1, a0, 250, 500);
    const int c0 = b.Joint(0, 5000), c1 = b.Joint(6000, 5000);
    b.Beam(c0, c1, 250, 500);
    const int top = b.Joint(12000, 5000), mid = b.Joint(14500, 2500);
    b.ArcGrid(a2, mid, 12000, 2500);
    b.ArcGrid(mid, top, 12000, 2500);
    const int upper = b.StandardStorey(L"masonry");
    const int u0 = b.Joint(12000, 0), u1 = b.Joint(0, 0), u2 = b.Joint(6000, 0);
    b.Wall(u1, u2, 240);
    b.Wall(u2, u0, 240);
    const int v0 = b.Joint(0, 5005), v1 = b.Joint(6000, 5005);
    b.Wall(v0, v1, 240);
    const int utop = b.Joint(12000, 5000), umid = b.Joint(14500, 2500);
    b.ArcWall(u0, umid, 12000, 2500, 240);
    b.ArcWall(umid, utop, 12000, 2500, 240);
    const int off = b.Joint(6000, 300);
    b.Wall(off, v1, 240);
    b.Storey(0, 4000.0);
    b.Storey(upper, 3000.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
}

TEST_F(AxisRelation, ListHoldsEachAxisWithItsJointsInOrder) {
    InstallTwoStoreys();
    ASSERT_EQ(goxProjectInfo::ReadStdFlr(1), 0);
    // Axis 1 the row y = 0 (its joints in order from the axis's Point1,
    // whichever end the loader made it), axis 2 the row y = 5000, axis 3
    // the arc counter-clockwise from joint 2 (numbers from 1).
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->NumAxis(), 3);
    const std::vector<int> list = SortedList();
    // Joints of the first row, ordered from the axis's Point1.
    const bool fromLeft = f->AxisAt(0)->Point1().x < 1.0;
    const std::vector<int> row1 = fromLeft ? std::vector<int>{1, 2, 3} : std::vector<int>{3, 2, 1};
    const std::vector<int> expected = {-1, 3, row1[0], row1[1], row1[2], -2, 2, 4, 5, -3, 3, 3, 7, 6};
    EXPECT_EQ(list, expected);
}

TEST_F(AxisRelation, UpperJointsFollowTheLowerAxisAndOffLineJointsAreLeftOut) {
    InstallTwoStoreys();
    R::GenMatchAxis2Flr(1, 2);
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    const bool fromLeft = f->AxisAt(0)->Point1().x < 1.0;
    // Row y = 0 upstairs: x = 0 is joint 2, 6000 joint 3, 12000 joint 1;
    // the joint at (6000, 300) is 300 mm off the line and gets no entry.
    int upperAxis = -1;
    const std::vector<int> row = Matched(1, &upperAxis);
    EXPECT_EQ(row, fromLeft ? (std::vector<int>{2, 3, 1}) : (std::vector<int>{1, 3, 2}));
    EXPECT_GT(upperAxis, 0);
    // The row moved 5 mm up matches nothing.
    EXPECT_TRUE(Matched(2, &upperAxis).empty());
    EXPECT_EQ(upperAxis, 0);
}

TEST_F(AxisRelation, ArcAxisEntriesStartOneLater) {
    InstallTwoStoreys();
    R::GenMatchAxis2Flr(1, 2);
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    ASSERT_EQ(f->AxisAt(2)->Kind(), 1);
    int count = 0;
    int* first = nullptr;
    int* matched = nullptr;
    R::GetMatchAxis2Flr(3, count, first, matched);
    ASSERT_NE(matched, nullptr);
    // Counter-clockwise from (12000, 0): joints 1, 7 (14500, 2500) and 6
    // (12000, 5000) of the masonry storey; [1] the count, [2] the 0.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(matched[1], 3);
    EXPECT_EQ(matched[2], 0);
    EXPECT_EQ(matched[3], 1);
    EXPECT_EQ(matched[4], 7);
    EXPECT_EQ(matched[5], 6);
    // No such axis: nothing.
    R::GetMatchAxis2Flr(4, count, first, matched);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(matched, nullptr);
}

// 200 rows of three beams: 200 x (2 + 4) = 1200 entries. A first call
// sized 1000 writes 1000 of them, no more, and returns the full length.
TEST_F(AxisRelation, LongListIsCutToTheCallersSizeAndItsLengthReturned) {
    GoxData::ModelBuilder b(L"rows");
    for (int r = 0; r < 200; ++r) {
        int j[4];
        for (int c = 0; c < 4; ++c) j[c] = b.Joint(3000.0 * c, 1000.0 * r);
        for (int c = 0; c < 3; ++c) b.Beam(j[c], j[c + 1], 250, 500);
    }
    b.Storey(0, 3000.0);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    ASSERT_EQ(goxProjectInfo::ReadStdFlr(1), 0);

    int count = 1000;
    std::vector<int> scratch(1100, 77);
    R::SortAxisJD(count, scratch.data(), nullptr);
    EXPECT_EQ(count, 1200);
    EXPECT_EQ(scratch[0], -1);
    EXPECT_EQ(scratch[1], 4);
    EXPECT_NE(scratch[999], 77);  // the 1000th entry is written
    for (size_t i = 1000; i < scratch.size(); ++i) ASSERT_EQ(scratch[i], 77) << i;

    std::vector<int> all(static_cast<size_t>(count) + 1, 0);
    R::SortAxisJD(count, all.data(), nullptr);
    EXPECT_EQ(count, 1200);
    EXPECT_EQ(all[1194], -200);
    EXPECT_EQ(all[1195], 4);
    EXPECT_EQ(all[1200], 0);
    EXPECT_TRUE(std::equal(all.begin(), all.begin() + 1000, scratch.begin()));
}

}  // namespace
