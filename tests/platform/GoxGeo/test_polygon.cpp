#include <GoxGeo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

gePolygon2d Poly(std::vector<gePoint2d> pts) { return gePolygon2d(std::move(pts)); }

void ExpectVertices(const gePolygon2d& poly, const std::vector<gePoint2d>& expected)
{
    ASSERT_EQ(poly.NumVertices(), static_cast<int>(expected.size()));
    for (int i = 0; i < poly.NumVertices(); ++i) {
        EXPECT_NEAR(poly.VertexAt(i).x, expected[static_cast<std::size_t>(i)].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(poly.VertexAt(i).y, expected[static_cast<std::size_t>(i)].y, 1e-9) << "vertex " << i;
    }
}

TEST(gePolygon2dTest, AreaIsPositiveAndOrientationComesFromTheSign)
{
    const gePolygon2d ccw = Poly({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    const gePolygon2d cw = Poly({{0, 0}, {0, 5}, {10, 5}, {10, 0}});
    EXPECT_DOUBLE_EQ(ccw.Area(), 50.0);
    EXPECT_DOUBLE_EQ(ccw.SignedArea(), 50.0);
    EXPECT_FALSE(ccw.IsClockwise());
    EXPECT_DOUBLE_EQ(cw.Area(), 50.0);
    EXPECT_DOUBLE_EQ(cw.SignedArea(), -50.0);
    EXPECT_TRUE(cw.IsClockwise());

    // Concave L far from the origin (a plan in mm).
    const double x0 = 3.0e6;
    const double y0 = -4.0e6;
    const gePolygon2d ell = Poly({{x0, y0}, {x0 + 10000, y0}, {x0 + 10000, y0 + 4000}, {x0 + 4000, y0 + 4000},
                                  {x0 + 4000, y0 + 10000}, {x0, y0 + 10000}});
    EXPECT_DOUBLE_EQ(ell.Area(), 64.0e6);
    EXPECT_EQ(Poly({{0, 0}, {1, 1}}).Area(), 0.0);
}

TEST(gePolygon2dTest, OffsetByMovesEachEdgeToItsLeftByItsOwnDistance)
{
    // Edge i runs from vertex i to vertex i+1; a positive distance moves it to
    // its left, so outward on a clockwise outline and inward on a counter-clockwise one.
    gePolygon2d ccw = Poly({{0, 0}, {10, 0}, {10, 5}, {0, 5}});  // bottom, right, top, left
    ASSERT_TRUE(ccw.OffsetBy({-1, -2, -3, -4}, xTol::kTolDefault));
    ExpectVertices(ccw, {{-4, -1}, {12, -1}, {12, 8}, {-4, 8}});
    EXPECT_DOUBLE_EQ(ccw.Area(), 144.0);

    gePolygon2d cw = Poly({{0, 0}, {0, 5}, {10, 5}, {10, 0}});  // left, top, right, bottom
    ASSERT_TRUE(cw.OffsetBy({4, 3, 2, 1}, xTol::kTolDefault));
    ExpectVertices(cw, {{-4, -1}, {-4, 8}, {12, 8}, {12, -1}});
    EXPECT_TRUE(cw.IsClockwise());

    // Positive distances move a counter-clockwise outline inward.
    gePolygon2d in = Poly({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(in.OffsetBy({1, 1, 1, 1}));
    ExpectVertices(in, {{1, 1}, {9, 1}, {9, 4}, {1, 4}});

    // The re-entrant corner of an L moves along its bisector.
    gePolygon2d ell = Poly({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    ASSERT_TRUE(ell.Offset(-1.0));
    ExpectVertices(ell, {{-1, -1}, {11, -1}, {11, 5}, {5, 5}, {5, 11}, {-1, 11}});
    EXPECT_DOUBLE_EQ(ell.Area(), 108.0);
}

TEST(gePolygon2dTest, OffsetByAtStraightVerticesAndOnBadInput)
{
    // Vertex (5, 0) lies in line; its two edges move by 1 and 2, giving a step.
    gePolygon2d p = Poly({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(p.OffsetBy({-1, -2, 0, 0, 0}));
    ExpectVertices(p, {{0, -1}, {5, -1}, {5, -2}, {10, -2}, {10, 5}, {0, 5}});
    // Equal distances keep a single vertex there.
    gePolygon2d q = Poly({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(q.OffsetBy({-1, -1, -1, -1, -1}));
    ExpectVertices(q, {{-1, -1}, {5, -1}, {11, -1}, {11, 6}, {-1, 6}});
    // A repeated vertex (zero-length edge) is dropped with its distance.
    gePolygon2d r = Poly({{0, 0}, {10, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(r.OffsetBy({-1, 99, -2, -3, -4}));
    ExpectVertices(r, {{-4, -1}, {12, -1}, {12, 8}, {-4, 8}});

    const std::vector<gePoint2d> rect = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    gePolygon2d bad = Poly(rect);
    EXPECT_FALSE(bad.OffsetBy({1, 2, 3}));
    EXPECT_FALSE(bad.OffsetBy({1, 2, 3, 4, 5}));
    ExpectVertices(bad, rect);
    gePolygon2d flat = Poly({{0, 0}, {5, 0}, {10, 0}});
    EXPECT_FALSE(flat.OffsetBy({1, 1, 1}));
    gePolygon2d two = Poly({{0, 0}, {5, 0}});
    EXPECT_FALSE(two.OffsetBy({1, 1}));
}

TEST(gePolygon2dTest, VertexCornerCountsOnlyTrueCorners)
{
    // Starts at a vertex lying in line with its neighbours, repeats one
    // vertex and closes on itself.
    const gePolygon2d p = Poly({{5, 0}, {10, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}, {5, 0}});
    EXPECT_EQ(p.NumCorners(), 4);
    EXPECT_EQ(p.VertexCorner(1, xTol::kTolDefault), gePoint2d(10, 0));
    EXPECT_EQ(p.VertexCorner(2), gePoint2d(10, 5));
    EXPECT_EQ(p.VertexCorner(4), gePoint2d(0, 0));
    EXPECT_THROW(p.VertexCorner(5), std::out_of_range);
    EXPECT_THROW(p.VertexCorner(0), std::out_of_range);
    EXPECT_THROW(gePolygon2d().VertexCorner(1), std::out_of_range);
    // A rectangle's corner 1 is its first vertex.
    EXPECT_EQ(Poly({{-200, -250}, {200, -250}, {200, 250}, {-200, 250}}).VertexCorner(1), gePoint2d(-200, -250));
}

}  // namespace
