// The plane frame the stiffness of a frame storey's walls with openings is
// worked on, against frames solved by hand.
#include "PlaneFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using planeframe::Frame;

// A column h high, fixed at its base, its top moved one unit and held
// against rotation: 12 EI / (l^3 (1 + phi)) over its flexible length l
// (h less its rigid zones), phi = 12 EI / (GAs l^2).
TEST(PlaneFrame, AColumnFixedAtBothEndsWithRigidZonesAndShear) {
    struct Case {
        double EI, GAs, r1, r2;
    } const cases[] = {{3.0e12, 0.0, 0.0, 0.0}, {3.0e12, 2.0e8, 0.0, 0.0}, {3.0e12, 2.0e8, 300.0, 500.0}};
    const double h = 3000.0;
    for (const Case& c : cases) {
        Frame f;
        const int base = f.Node(0.0, 0.0), top = f.Node(0.0, h);
        f.Member(base, top, 1.0e12, c.EI, c.GAs, c.r1, c.r2);
        f.Clamp(base, 0.0);
        f.Clamp(top, 1.0);
        ASSERT_TRUE(f.Solve());
        const double l = h - c.r1 - c.r2;
        const double phi = c.GAs > 0.0 ? 12.0 * c.EI / (c.GAs * l * l) : 0.0;
        const double K = 12.0 * c.EI / (l * l * l * (1.0 + phi));
        EXPECT_NEAR(-f.Force(base, planeframe::kUx), K, 1e-9 * K);
        EXPECT_NEAR(f.Force(top, planeframe::kUx), K, 1e-9 * K);
        // The flexible part bends in double curvature, K l / 2 at each of
        // its ends; the rigid zones carry the shear on to the nodes.
        EXPECT_NEAR(std::fabs(f.Force(base, planeframe::kRot)), K * (0.5 * l + c.r1), 1e-9 * K * h);
        EXPECT_NEAR(std::fabs(f.Force(top, planeframe::kRot)), K * (0.5 * l + c.r2), 1e-9 * K * h);
    }
}

// A portal 4000 high and 6000 wide, fixed at its feet, its beam's ends
// moved one unit sideways, free to turn (no shear deformation, members
// inextensible): K = 24 E Ic / h^3 (6k + 1) / (6k + 4), k = (Ib / L) / (Ic
// / h) (the slope-deflection solution).
TEST(PlaneFrame, APortalFrameSwaysAsTheSlopeDeflectionSolution) {
    const double h = 4000.0, L = 6000.0, EIc = 2.0e12;
    for (double k : {0.0, 0.25, 1.0, 4.0}) {
        const double EIb = k * EIc / h * L;
        Frame f;
        const int a = f.Node(0.0, 0.0), b = f.Node(L, 0.0), c = f.Node(0.0, h), d = f.Node(L, h);
        f.Member(a, c, 1.0e16, EIc, 0.0);
        f.Member(b, d, 1.0e16, EIc, 0.0);
        if (k > 0.0)
            f.Member(c, d, 1.0e16, EIb, 0.0);
        f.Clamp(a, 0.0);
        f.Clamp(b, 0.0);
        f.Prescribe(c, planeframe::kUx, 1.0);
        f.Prescribe(d, planeframe::kUx, 1.0);
        if (k == 0.0) {
            // Without a beam nothing holds the tops vertically.
            f.Prescribe(c, planeframe::kUz, 0.0);
            f.Prescribe(d, planeframe::kUz, 0.0);
        }
        ASSERT_TRUE(f.Solve());
        const double K = 24.0 * EIc / (h * h * h) * (6.0 * k + 1.0) / (6.0 * k + 4.0);
        const double base = -f.Force(a, planeframe::kUx) - f.Force(b, planeframe::kUx);
        EXPECT_NEAR(base, K, 1e-6 * K) << "k = " << k;
    }
}

// A mechanism has no solution.
TEST(PlaneFrame, AFrameNothingHoldsIsRefused) {
    Frame f;
    const int a = f.Node(0.0, 0.0), b = f.Node(0.0, 3000.0);
    f.Member(a, b, 1.0e9, 1.0e12, 1.0e8);
    f.Prescribe(b, planeframe::kUx, 1.0);
    EXPECT_FALSE(f.Solve());
    Frame empty;
    EXPECT_FALSE(empty.Solve());
}

}  // namespace
