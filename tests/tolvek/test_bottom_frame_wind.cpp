// The wind that the masonry puts on a bottom frame acts over the outer
// faces of the building (GB 50009-2012 8.1.1: the pressure on the windward
// surface), not between its outer axes: the widths run to the outer faces
// of the walls above, and of the frame's columns in the frame storey. The
// storey wind forces, the wind shears and overturning moments, and the
// joint forces of "DKLoad.dat" cases 5 and 6, worked by hand.
//
// Both buildings take the wind of the 2012 code in roughness B, w0 = 0.45
// kN/m2, mu_s = 0.8 + 0.5 = 1.3, with wind vibration (T1 = 0.3 s both ways,
// damping 5 %): beta_z = 1 + 2 g I10 Bz sqrt(1 + R^2) (8.4.3), g = 2.5, I10
// = 0.14; x1 = sqrt(900 / (0.3^2 x 0.45)) = 149.07, R = 0.61029 (8.4.4);
// Bz = tan(pi/4 (z/H)^0.7) rho_x rho_z 0.670 H^0.187 / mu_z (8.4.5, the
// mode of Appendix G), rho_x = 10 sqrt(B + 50 e^(-B/50) - 50) / B, rho_z =
// 10 sqrt(H + 60 e^(-H/60) - 60) / H (8.4.6); mu_z = 1.0 up to 10 m, (z /
// 10)^0.30 above (Table 8.2.1). A storey's force is mu_s beta_z mu_z w0 B h,
// the wind along X on the width B across Y.
#include <plunor/PlunorData.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <vector>

#include "FrameLoadFile.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

class FrameWind : public TolvekHost {
protected:
    void Calculate() {
        EnterTab();
        console.Clear();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
    }
    // Fz of joint record j in a load case (one record a case and joint).
    double JointForce(size_t j, int loadCase) const {
        double sum = 0.0;
        for (const qtPtLoad& p : file.nodes.at(j).GetLoad(loadCase))
            sum += p.m_dVal[0];
        return sum;
    }
    static const qtTower& Tower() { return Global().GetTowerVector()->front(); }

    tolvektest::FrameLoadFile file;
};

// tests/buildings/frame-nine-by-twelve.json: a frame storey of 4500 mm on
// 400 x 400 columns at the corners of 9.0 m by 12.0 m between axes (beams
// 250 x 600 on the four sides), two brick storeys of 2900 mm with 240
// walls on the four axes and 240 x 240 tie columns: the brick storeys are
// 9.24 m by 12.24 m to their faces, the frame storey 9.4 by 12.4 to its
// columns' faces. H = 10.3 m; storey tops z = 4.5, 7.4, 10.3 m (mu_z 1.0,
// 1.0, 1.00891).
//   Wind along X (B = 12.24 m, rho_x = 0.96081, rho_z = 0.88748):
//     z = 7.4: beta = 1.520737, 1.3 x 1.520737 x 0.45 x 12.24 x 2.9 =
//       31.57835 kN; z = 10.3: beta = 1.718240, 35.99733 kN;
//     the frame storey (B = 12.4 m): beta = 1.340881, 43.77038 kN.
//     Mx = 31.57835 x 2900 + 35.99733 x 5800 = 300361.72 kN mm (between
//     axes, 294561.66: +1.97 %); Vx = 111.3461 kN.
//   Wind along Y (B = 9.24 m): beta = 1.525785 and 1.725203: 23.91769 and
//     27.28457 kN; the frame storey (B = 9.4) 33.26250 kN. My = 227611.80
//     kN mm (221768.18 between axes: +2.64 %); Vy = 84.4648 kN.
// The two frame lines along each direction are alike: each takes half of
// the moment, over its two corner columns as a rigid section. Wind X:
// +-Mx / 2 / (2 x 4500) = +-16.6868 kN; wind Y: +-My / 2 / (2 x 6000) =
// +-9.4838 kN, on the far side of the centre positive. Without the tie
// columns the walls alone reach the same faces.
TEST_F(FrameWind, TheWindActsOverTheOuterFacesOfTheWalls) {
    for (const bool ties : {true, false}) {
        SCOPED_TRACE(ties ? "with tie columns" : "walls alone");
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadModel("tests/buildings/frame-nine-by-twelve.json", dir));
        if (!ties) {
            nlohmann::json doc;
            std::ifstream(dir / "building.json") >> doc;
            doc["standardStoreys"][1]["columns"] = nlohmann::json::array();
            std::ofstream(dir / "building.json") << doc.dump(1);
            ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        }
        ASSERT_NO_FATAL_FAILURE(OpenLoaded());
        ASSERT_NO_FATAL_FAILURE(Calculate());
        const qtTower& t = Tower();
        EXPECT_NEAR(t.GetWindOverturnMX(), 300361.72, 0.05);
        EXPECT_NEAR(t.GetWindOverturnMY(), 227611.80, 0.05);
        EXPECT_NEAR(t.GetWindFX(), 111.3461, 1e-3);
        EXPECT_NEAR(t.GetWindFY(), 84.4648, 1e-3);
        ASSERT_EQ(file.nodes.size(), 4u);
        // Joints (0, 0), (9000, 0), (9000, 12000), (0, 12000).
        const double sideX[4] = {-1.0, 1.0, 1.0, -1.0}, sideY[4] = {-1.0, -1.0, 1.0, 1.0};
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_NEAR(JointForce(j, 5), 16.6868 * sideX[j], 1e-3) << j;
            EXPECT_NEAR(JointForce(j, 6), 9.4838 * sideY[j], 1e-3) << j;
        }
        LeaveTab();
    }
}

// examples/bottom-frame: four brick storeys of 2900 mm with 240 walls on
// axes 25.2 m by 12.0 m (25.44 by 12.24 to their faces) over a frame storey
// of 4500 mm from -0.5 m on 500 x 500 columns (25.7 by 12.5). H = 16.1 m;
// storey tops z = 4.5, 7.4, 10.3, 13.2, 16.1 m, 2.9 to 11.6 m above the
// frame top.
//   Wind along X (B = 12.24): beta = 1.38023, 1.49767, 1.58119, 1.67236 for
//     the brick storeys: 28.6608, 31.3763, 35.6855, 40.0603 kN; the frame
//     storey (B = 12.5) beta 1.25835, 41.4077 kN. Mx = 1040261.97 kN mm
//     (1020154.23 between axes, +1.97 %); Vx = 177.1906 kN (172.9207).
//   Wind along Y (B = 25.44): beta = 1.36485, 1.47753, 1.55767, 1.64515:
//     58.9053, 64.3366, 73.0666, 81.9078 kN; the frame storey (B = 25.7)
//     84.4275 kN. My = 2129787.17 kN mm (2110252.95, +0.93 %); Vy =
//     362.6437 kN (358.4707).
// The joints share a moment among the lines of lateral resistance as
// docs/wind-and-overturning.md works it for the seismic case, so each wind
// joint force is the wind moment times the joint's share of a moment, the
// seismic case's (cases 3 and 4: the same lines and joints). By hand along
// Y: the wall lines x = 0, 12.6 and 25.2 m take 642453.9 / 2070406.8 =
// 0.310303 of the moment each, the four frame lines 35761.3 / 2070406.8 =
// 0.017273 (the line stiffnesses as test_bottom_frame_handover.cpp works
// them: each wall line the frame of its wall, 2022309 kN/m, x 0.30 and its
// columns' D-values); on the lines x = 0, 4.2 and 25.2 m, whose three
// joints at y = 0, 5700, 12000 have equal areas (no wall along X ends
// there), a joint takes share x My x d / 72.06e6, d = -5900, -200, 6100 mm
// from their centre (72.06e6 = 5900^2 + 200^2 + 6100^2): (0, 0) -0.310303
// x 2129787.17 x 5900 / 72.06e6 = -54.11 kN (-54.28 when the walls were
// worked by the strips of GB 50011-2010 7.2.3). The line stiffnesses carry
// five or six digits: within 0.1 %.
TEST_F(FrameWind, TheExampleTakesTheWindOverItsFaces) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("bottom-frame"));
    ASSERT_NO_FATAL_FAILURE(Calculate());
    const qtTower& t = Tower();
    constexpr double Mx = 1040261.97, My = 2129787.17;
    EXPECT_NEAR(t.GetWindOverturnMX(), Mx, 0.1);
    EXPECT_NEAR(t.GetWindOverturnMY(), My, 0.1);
    EXPECT_NEAR(t.GetWindFX(), 177.1906, 1e-3);
    EXPECT_NEAR(t.GetWindFY(), 362.6437, 1e-3);

    const goxModelFloor& frame = *goxProjectInfo::FloorAt(0);
    ASSERT_EQ(file.nodes.size(), 21u);
    const double Ms = t.GetSeismOverturnM();
    ASSERT_GT(Ms, 0.0);
    int byHand = 0;
    for (size_t j = 0; j < file.nodes.size(); ++j) {
        SCOPED_TRACE(j);
        const double fx = JointForce(j, 5), fy = JointForce(j, 6);
        EXPECT_NEAR(fx, Mx * JointForce(j, 3) / Ms, 1e-4 * std::fabs(fx) + 1e-4);
        EXPECT_NEAR(fy, My * JointForce(j, 4) / Ms, 1e-4 * std::fabs(fy) + 1e-4);
        const gePoint2d p = frame.JointMainAt(static_cast<int>(j))->Point();
        if (p.x != 0.0 && p.x != 4200.0 && p.x != 25200.0)
            continue;
        const double share = p.x == 4200.0 ? 0.017273 : 0.310303;
        const double want = share * My * (p.y - 5900.0) / 72.06e6;
        EXPECT_NEAR(fy, want, 1e-3 * std::fabs(want) + 1e-3);
        ++byHand;
    }
    EXPECT_EQ(byHand, 9);
    EXPECT_NEAR(JointForce(0, 6), -54.11, 0.05);
    LeaveTab();
}

}  // namespace
