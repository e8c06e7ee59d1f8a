// The support moments of a wall-beam unit are vectors in the plan's own
// axes: the unit walked the other way, mirrored or turned gives each joint
// the same moment, mirrored (as an axial vector: x -> -x keeps Mx and turns
// My) or turned. Worked by hand from the coefficients of the unit.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamUnit.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

struct Vec {
    double x = 0.0, y = 0.0;
};

// How the plan of the unit is laid: its joints (mm) as drawn, mirrored
// (x -> -x) or turned counter-clockwise by `turn` degrees; and what that
// does to a moment vector.
struct Plan {
    const char* what;
    bool mirrored = false;
    double turn = 0.0;
    Vec Point(Vec p) const {
        if (mirrored)
            p.x = -p.x;
        const double a = turn * std::numbers::pi / 180.0;
        return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    }
    Vec Moment(Vec m) const {
        if (mirrored)
            m.y = -m.y;  // an axial vector: x -> -x keeps Mx, turns My
        const double a = turn * std::numbers::pi / 180.0;
        return {m.x * std::cos(a) - m.y * std::sin(a), m.x * std::sin(a) + m.y * std::cos(a)};
    }
};

class WBeamMoments : public ::testing::Test {
protected:
    void TearDown() override { goxProjectInfo::ClearData(); }

    // A frame storey with a joint at each of `at` (mm), beams between
    // neighbours, and a brick storey on it; the unit's spans from joint k
    // to k + 1 (main joints from 1), walked from the first or the last.
    void Install(const std::vector<Vec>& at, bool backwards) {
        GoxData::ModelBuilder b(L"moments");
        std::vector<int> j;
        for (const Vec& p : at) j.push_back(b.Joint(p.x, p.y));
        for (size_t k = 0; k + 1 < j.size(); ++k) b.Beam(j[k], j[k + 1], 250, 700);
        const int upper = b.StandardStorey(L"masonry");
        std::vector<int> u;
        for (const Vec& p : at) u.push_back(b.Joint(p.x, p.y));
        for (size_t k = 0; k + 1 < u.size(); ++k) b.Wall(u[k], u[k + 1], 240);
        b.Storey(0, 4000.0);
        b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        n = static_cast<int>(at.size()) - 1;
        spans.assign(static_cast<size_t>(n) + 1, WBeamSpan());
        for (int s = 1; s <= n; ++s) {
            const int a = backwards ? n + 2 - s : s, c = backwards ? n + 1 - s : s + 1;
            spans[static_cast<size_t>(s)].jointA = j[static_cast<size_t>(a - 1)] + 1;
            spans[static_cast<size_t>(s)].jointB = j[static_cast<size_t>(c - 1)] + 1;
        }
    }

    // The unit's coefficients (by span as drawn, from the first joint):
    // alphaS and lambda, spans of 4 m under 10 kN/m dead and 2 kN/m live;
    // laid walked from the first joint or from the last.
    std::array<Vec, 4> LayMoments(const std::array<double, 3>& alphaS, const std::array<double, 3>& lambda, bool backwards) {
        gWBJointDead.assign(10, WBJointForce());
        gWBJointLive.assign(10, WBJointForce());
        for (auto& row : gWBCoef)
            row.assign(50, 1.0f);
        gSpanMaxMomentDead.assign(50, 0.0f);
        gSpanMaxMomentLive.assign(50, 0.0f);
        gTransferSettings = TransferSettings();
        gTransferSettings.frameStoreyCount = 1;
        for (int s = 1; s <= 3; ++s) {
            const size_t k = static_cast<size_t>(backwards ? 4 - s : s) - 1;
            gWBCoef[0][static_cast<size_t>(s)] = static_cast<float>(alphaS[k]);
            gWBCoef[2][static_cast<size_t>(s)] = static_cast<float>(lambda[k]);
        }
        const std::vector<float> lenM(5, 4.0f), qD(5, 10.0f), qL(5, 2.0f);
        LayWBeamJointMoments(spans, n, lenM, qD, qL);
        std::array<Vec, 4> out;
        for (int j = 0; j < 4; ++j) out[static_cast<size_t>(j)] = {gWBJointDead[static_cast<size_t>(j) + 1].Mx,
                                                                  gWBJointDead[static_cast<size_t>(j) + 1].My};
        return out;
    }

    testsupport::TempDir dir;
    int n = 0;
    std::vector<WBeamSpan> spans;
};

// A straight unit of three 4 m spans, P0 .. P3, at 30 degrees to x, walked
// from P0: alphaS 0.4, 0.5, 0.6 and lambda 0.5, 0.45, 0.7 by span, q l2 =
// 10 x 16 = 160 dead. By hand (M from P0 towards P3):
//   P0: 0.5 (lambda1 - alphaS1) 160 / 12 = 0.66667;
//   P1: c = (0.4 + 0.5) / 2, equal spans: -(0.5 - 0.45) 160 / 12 = -0.66667;
//   P2: c = 0.55: -(0.45 - 0.7) 160 / 12 = 3.33333;
//   P3: 0.5 (alphaS3 - lambda3) 160 / 12 = -0.66667;
// each about the axis square to the unit, M (sin 30, -cos 30). Walked from
// P3 the scalars change sign and the direction turns with them: the same
// vectors. Mirrored and turned (by 90, 180 and 17.3 degrees) the vectors
// are those mirrored and turned. (The moments once took their direction
// from the unit's line alone: walked from P3, mirrored or turned by 180
// degrees they changed sign, turned by 90 degrees a joint's (M, 0) became
// (0, -M).)
TEST_F(WBeamMoments, AreVectorsInThePlansAxes) {
    const std::array<double, 3> alphaS{0.4, 0.5, 0.6}, lambda{0.5, 0.45, 0.7};
    const std::array<double, 4> M{0.5 * 0.1 * 160.0 / 12.0, -0.05 * 160.0 / 12.0, 0.25 * 160.0 / 12.0,
                                  0.5 * -0.1 * 160.0 / 12.0};
    const double a = 30.0 * std::numbers::pi / 180.0;
    std::vector<Vec> line;
    for (int k = 0; k < 4; ++k) line.push_back({4000.0 * k * std::cos(a), 4000.0 * k * std::sin(a)});
    const Plan plans[] = {{"as drawn"}, {"mirrored", true}, {"turned 90", false, 90.0}, {"turned 180", false, 180.0},
                        {"turned 17.3", false, 17.3}, {"mirrored and turned 90", true, 90.0}};
    for (const Plan& lay : plans)
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(lay.what) + (backwards ? ", walked from P3" : ""));
            std::vector<Vec> at;
            for (const Vec& p : line) at.push_back(lay.Point(p));
            ASSERT_NO_FATAL_FAILURE(Install(at, backwards));
            const std::array<Vec, 4> got = LayMoments(alphaS, lambda, backwards);
            for (size_t j = 0; j < 4; ++j) {
                const Vec want = lay.Moment({M[j] * std::sin(a), -M[j] * std::cos(a)});
                EXPECT_NEAR(got[j].x, want.x, 1e-5) << "P" << j;
                EXPECT_NEAR(got[j].y, want.y, 1e-5) << "P" << j;
            }
            TearDown();
        }
}

// A unit along an arc (joints at 0, 30, 60 and 90 degrees on a circle of
// 8 m): each support's moment is about the axis square to the unit there,
// the chord of its span at an end support, the mean of the two chords at an
// inner one (the chords run at 105, 135 and 165 degrees: P1 takes 120, P2
// 150). Walked the other way and mirrored, each joint keeps its vector
// (mirrored as an axial vector). (The moments once took one direction for
// the whole unit, its first span's chord.)
TEST_F(WBeamMoments, FollowAnArcUnitJointByJoint) {
    const std::array<double, 3> alphaS{0.4, 0.5, 0.6}, lambda{0.5, 0.45, 0.7};
    const std::array<double, 4> M{0.5 * 0.1 * 160.0 / 12.0, -0.05 * 160.0 / 12.0, 0.25 * 160.0 / 12.0,
                                  0.5 * -0.1 * 160.0 / 12.0};
    // The direction of the unit at each joint, degrees.
    const std::array<double, 4> along{105.0, 120.0, 150.0, 165.0};
    std::vector<Vec> arc;
    for (int k = 0; k < 4; ++k) {
        const double t = 30.0 * k * std::numbers::pi / 180.0;
        arc.push_back({8000.0 * std::cos(t), 8000.0 * std::sin(t)});
    }
    const Plan plans[] = {{"as drawn"}, {"mirrored", true}};
    for (const Plan& lay : plans)
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(lay.what) + (backwards ? ", walked from P3" : ""));
            std::vector<Vec> at;
            for (const Vec& p : arc) at.push_back(lay.Point(p));
            ASSERT_NO_FATAL_FAILURE(Install(at, backwards));
            const std::array<Vec, 4> got = LayMoments(alphaS, lambda, backwards);
            for (size_t j = 0; j < 4; ++j) {
                const double t = along[j] * std::numbers::pi / 180.0;
                const Vec want = lay.Moment({M[j] * std::sin(t), -M[j] * std::cos(t)});
                EXPECT_NEAR(got[j].x, want.x, 1e-5) << "P" << j;
                EXPECT_NEAR(got[j].y, want.y, 1e-5) << "P" << j;
            }
            TearDown();
        }
}

// Along y, walked towards +y, a support moment lies wholly in Mx (M, 0);
// along x, walked towards +x, in My (0, -M): the directions the load file
// has always had for units walked that way.
TEST_F(WBeamMoments, KeepTheirDirectionForUnitsWalkedTowardsXOrY) {
    const std::array<double, 3> alphaS{0.4, 0.5, 0.6}, lambda{0.5, 0.45, 0.7};
    const double m0 = 0.5 * 0.1 * 160.0 / 12.0;
    struct Case {
        const char* what;
        Vec step, want;
    } cases[] = {{"along y", {0, 4000}, {m0, 0}}, {"along x", {4000, 0}, {0, -m0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec> at;
        for (int k = 0; k < 4; ++k) at.push_back({c.step.x * k, c.step.y * k});
        ASSERT_NO_FATAL_FAILURE(Install(at, false));
        const std::array<Vec, 4> got = LayMoments(alphaS, lambda, false);
        EXPECT_NEAR(got[0].x, c.want.x, 1e-5);
        EXPECT_NEAR(got[0].y, c.want.y, 1e-5);
        TearDown();
    }
}

}  // namespace
