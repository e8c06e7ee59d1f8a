// The plane geometry of the wall-beam calculation against values worked by
// hand: directions in degrees, distances along a line, the nearest ends of
// two segments, offset points and the column size at a span's supports.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <sorelt/WBeamGeometry.h>

#include <cmath>
#include <string>

namespace {

struct AngleCase {
    const char* name;
    gePoint2d p1, p2;
    double degrees;
};

TEST(WBeamGeometry, LineAngleByQuadrantAndTheNearlyLevelCases) {
    const AngleCase cases[] = {
        {"east", {0, 0}, {1000, 0}, 0.0},
        {"north", {0, 0}, {0, 1000}, 90.0},
        {"west", {0, 0}, {-1000, 0}, 180.0},
        {"south", {0, 0}, {0, -1000}, 270.0},
        // P1 = P2 has no direction: 270 like any non-rising vertical.
        {"degenerate", {500, 500}, {500, 500}, 270.0},
        // dx below 0.001 mm counts as vertical.
        {"nearly vertical", {0, 0}, {0.0009, 1000}, 90.0},
        // atan(1) = 45; atan(-1) + 180 = 135; atan(1) + 180 = 225; atan(-1) + 360 = 315.
        {"first quadrant", {0, 0}, {1000, 1000}, 45.0},
        {"second quadrant", {0, 0}, {-1000, 1000}, 135.0},
        {"third quadrant", {0, 0}, {-1000, -1000}, 225.0},
        {"fourth quadrant", {0, 0}, {1000, -1000}, 315.0},
        // atan(3000 / 4000) = 36.8698976 deg, from an offset start point.
        {"3-4-5", {100, 200}, {4100, 3200}, 36.86989764584402},
        // Falling by 0.0005 over 1000: atan(-5e-7) = -2.8648e-5 deg, + 360.
        {"just below 360", {0, 0}, {1000, -0.0005}, 360.0 - 2.864788975654116e-05},
        // Rising by 0.0005: the first-quadrant row gives +2.8648e-5 deg.
        {"just above 0", {0, 0}, {1000, 0.0005}, 2.864788975654116e-05},
        // Leftwards and rising by 0.0005: atan(-5e-7) + 180.
        {"just below 180", {0, 0}, {-1000, 0.0005}, 180.0 - 2.864788975654116e-05},
    };
    for (const AngleCase& c : cases) {
        double angle = -1.0;
        GetLineAngle(angle, c.p1, c.p2);
        EXPECT_NEAR(angle, c.degrees, 1e-9) << c.name;
    }
    // Level to the east is exactly 0, not a value near 360.
    double angle = -1.0;
    GetLineAngle(angle, {0, 0}, {1000, 0});
    EXPECT_EQ(angle, 0.0);
    GetLineAngle(angle, {0, 0}, {1000, -0.0005});
    EXPECT_LT(angle, 360.0);
    EXPECT_GT(angle, 359.9999);
}

TEST(WBeamGeometry, LineAngleOfANonFinitePointIsZero) {
    double angle = -1.0;
    GetLineAngle(angle, {0, 0}, {NAN, 1000});
    EXPECT_EQ(angle, 0.0);
}

TEST(WBeamGeometry, OffsetPointAlongADirectionInDegrees) {
    struct Case {
        double angle, distance, x, y;
    } const cases[] = {
        // From (100, 200): 0 deg -> (100 + d, 200); 90 deg -> (100, 200 + d);
        // 180 deg -> (100 - d, 200); 36.8699 deg with d = 5000 -> +4000, +3000.
        {0.0, 1500.0, 1600.0, 200.0},
        {90.0, 1500.0, 100.0, 1700.0},
        {180.0, 1500.0, -1400.0, 200.0},
        {270.0, 1500.0, 100.0, -1300.0},
        {36.86989764584402, 5000.0, 4100.0, 3200.0},
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        OffsetPointByAngle({100, 200}, c.angle, c.distance, x, y);
        EXPECT_NEAR(x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(y, c.y, 1e-9) << c.angle;
    }
}

TEST(WBeamGeometry, SignedFootDistanceIsNegativeBehindTheStartAndHeld) {
    struct Case {
        const char* name;
        gePoint2d p1, p2, p;
        double dist;
    } const cases[] = {
        // Line (0,0) -> (1000,0): P = (1500, 300) has its foot at x = 1500.
        {"beyond P2", {0, 0}, {1000, 0}, {1500, 300}, 1500.0},
        {"between", {0, 0}, {1000, 0}, {400, -300}, 400.0},
        {"behind P1", {0, 0}, {1000, 0}, {-250, 80}, -250.0},
        // Line at 45 deg through (0,0), (1000,1000): P = (0, 1000) has its
        // foot at (500, 500), sqrt(2) * 500 = 707.10678 from P1.
        {"diagonal", {0, 0}, {1000, 1000}, {0, 1000}, 707.1067811865476},
        // P = (-1000, 0): foot at (-500, -500), behind P1.
        {"diagonal behind", {0, 0}, {1000, 1000}, {-1000, 0}, -707.1067811865476},
        // Near the 0/360 seam: P2 just below the level, P well ahead.
        {"seam", {0, 0}, {1000, -0.0005}, {3000, 0}, 3000.0},
        {"held", {0, 0}, {1000, 0}, {400000, 0}, 327670.0},
        {"held behind", {0, 0}, {1000, 0}, {-400000, 0}, -327670.0},
        // A line without length: every foot is P1.
        {"degenerate line", {50, 50}, {50, 50}, {400, 0}, 0.0},
    };
    for (const auto& c : cases) {
        double dist = 1e9;
        GetSignedFootDist(c.p1, c.p2, c.p, dist);
        EXPECT_NEAR(dist, c.dist, 1e-6) << c.name;
    }
}

TEST(WBeamGeometry, FootEndDistanceInsideIsNegativeOutsidePositive) {
    struct Case {
        const char* name;
        gePoint2d p;
        double dist;
    } const cases[] = {
        // Segment A (0,0) - B (1000,0).
        {"middle", {500, 700}, -500.0},      // -|AB| / 2
        {"near A", {200, -50}, -200.0},      // t = 0.2: -1000 * 0.2
        {"near B", {900, 50}, -100.0},       // t = 0.9: -1000 * (1 - 0.9)
        {"beyond B", {1020, 300}, 20.0},     // foot 20 mm past B
        {"behind A", {-35, -10}, 35.0},      // foot 35 mm before A
        {"at A", {0, 10}, 0.0},
    };
    for (const auto& c : cases) {
        double dist = 1e9;
        GetFootEndDist(dist, {0, 0}, {1000, 0}, c.p);
        EXPECT_NEAR(dist, c.dist, 1e-9) << c.name;
    }
    // Reversed segment B -> A: the same answers, measured from the other end.
    double dist = 0.0;
    GetFootEndDist(dist, {1000, 0}, {0, 0}, {1020, 300});
    EXPECT_NEAR(dist, 20.0, 1e-9);
}

TEST(WBeamGeometry, SegMinDistPicksTheFirstNearestPairOfEnds) {
    struct Case {
        const char* name;
        gePoint2d a, b, c, d;
        double dist;
        double points[4];
    } const cases[] = {
        // B = C = (6000, 0): distance 0 and that point twice.
        {"shared end", {0, 0}, {6000, 0}, {6000, 0}, {12000, 0}, 0.0, {6000, 0, 6000, 0}},
        // |BC| = 4.5 is the smallest of AC 6004.5, BC 4.5, AD 12000, BD 6000.
        {"collinear gap", {0, 0}, {6000, 0}, {6004.5, 0}, {12000, 0}, 4.5, {6000, 0, 6004.5, 0}},
        // Reversed second wall: |BD| = 3-4-5 triangle, 5.
        {"reversed", {0, 0}, {6000, 0}, {9000, 0}, {6003, 4}, 5.0, {6000, 0, 6003, 4}},
        // A = D: AD = 0 (third in the order).
        {"start meets end", {0, 0}, {0, 3000}, {-2000, 0}, {0, 0}, 0.0, {0, 0, 0, 0}},
        // Two equal distances: AC = BC = 500; AC comes first.
        {"tie", {-300, 0}, {300, 0}, {0, 400}, {0, 5000}, 500.0, {-300, 0, 0, 400}},
    };
    for (const auto& c : cases) {
        double dist = -1.0, points[4] = {-1, -1, -1, -1};
        GetSegMinDist(c.a, c.b, c.c, c.d, dist, points);
        EXPECT_NEAR(dist, c.dist, 1e-9) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(points[i], c.points[i], 1e-9) << c.name << " point value " << i;
    }
}

// The first masonry storey holds columns 400 x 500 at (0, 0) and 600 x 300
// at (6000, 0); (3000, 0) is a joint without a column.
class MaxJointSize : public ::testing::Test {
protected:
    void SetUp() override {
        GoxData::ModelBuilder b(L"columns");
        const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
        b.Column(a, 400, 500);
        b.Column(c, 600, 300);
        b.Beam(a, m, 250, 500);
        b.Beam(m, c, 250, 500);
        b.Storey(0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        storey = goxProjectInfo::FloorAt(0);
        ASSERT_NE(storey, nullptr);
    }
    void TearDown() override {
        gUpperModelStorey = nullptr;
        goxProjectInfo::ClearData();
    }
    WBeamSpan Span(int a, int b) const {
        WBeamSpan s;
        s.upJointA = storey->JointMainAt(a);
        s.upJointB = storey->JointMainAt(b);
        return s;
    }
    goxModelFloor* storey = nullptr;
};

TEST_F(MaxJointSize, LargestSideOfTheTwoColumns) {
    gUpperModelStorey = storey;
    // 400 x 500 -> 500; 600 x 300 -> 600; the larger is 600 either way round.
    EXPECT_DOUBLE_EQ(GetMaxJointSize(Span(0, 2)), 600.0);
    EXPECT_DOUBLE_EQ(GetMaxJointSize(Span(2, 0)), 600.0);
    EXPECT_DOUBLE_EQ(GetMaxJointSize(Span(0, 0)), 500.0);
}

TEST_F(MaxJointSize, ZeroWithoutAColumnAJointOrTheStorey) {
    gUpperModelStorey = storey;
    EXPECT_EQ(GetMaxJointSize(Span(0, 1)), 0.0);  // no column at (3000, 0)
    WBeamSpan noJoint = Span(0, 2);
    noJoint.upJointB = nullptr;
    EXPECT_EQ(GetMaxJointSize(noJoint), 0.0);
    gUpperModelStorey = nullptr;
    EXPECT_EQ(GetMaxJointSize(Span(0, 2)), 0.0);
}

}  // namespace
