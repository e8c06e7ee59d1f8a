// The bottom-frame overturning step on a building sized for hand
// calculation (bottom_frame_fixture.h): the seismic and wind overturning
// moments about the top of the frame, the shears and forces handed to the
// frame, and the joint forces of the top frame storey, which balance the
// moments (they sum to zero and their moment about the centroid of the
// joint areas is the overturning moment).
#include <gtest/gtest.h>

#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <ruvSPara/standin.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "bottom_frame_fixture.h"

namespace {

using framefixture::BottomFrame;
using framefixture::FloorProbe;

constexpr double kTol = 1e-6;
// The host holds the wind coefficients in single precision (0.8f - (-0.5f)
// is 1.3 within 1e-8): wind moments agree with the hand values to 0.01 kN mm.
constexpr double kWindMomentTol = 0.01;

// Sum of the forces, and their moment about the centroid (xc, yc) along x
// or y.
double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }
double MomentX(const std::vector<double>& v, const gePoint2dArray& pts, double xc) {
    double m = 0.0;
    for (size_t i = 0; i < v.size(); ++i) m += v[i] * (pts[static_cast<int>(i)].x - xc);
    return m;
}
double MomentY(const std::vector<double>& v, const gePoint2dArray& pts, double yc) {
    double m = 0.0;
    for (size_t i = 0; i < v.size(); ++i) m += v[i] * (pts[static_cast<int>(i)].y - yc);
    return m;
}

// The building with `frames` frame storeys, 4000 mm in all, and two masonry
// storeys above, seismic forces 100 and 150 kN on the masonry storeys,
// 250 kN of shear on the top frame storey, and wind after the 2012 code in
// roughness B with w0 = 0.5 kN/m2 and no wind vibration.
class Overturning : public BottomFrame {
protected:
    void Build(int frames) {
        InstallHost(frames, 2, 4000.0 / frames);
        MakeModel(frames);
        const int t = frames - 1;  // the top frame storey
        Floor(t).SetSeismForceShear(0, 40.0, 250.0);
        Floor(t + 1).SetSeismForceShear(0, 100.0, 250.0);
        Floor(t + 2).SetSeismForceShear(0, 150.0, 150.0);
        if (frames > 1)
            Floor(t - 1).SetSeismForceShear(0, 30.0, 280.0);
        // Storey stiffness ratio 2.0 in X, 3.0 in Y. The shear factor runs
        // from 1.2 at ratio 1.0 to 1.5 at the largest ratio permitted
        // (intensity 6: 2.5 with one frame storey, 2.0 with two): one frame
        // storey 1.2 + 0.3 x (2.0 - 1.0) / 1.5 = 1.4 in X, 3.0 beyond 2.5
        // gives 1.5 in Y; two frame storeys 1.5 in both.
        SetStiffness(t, 1000.0, 1000.0);
        SetStiffness(t + 1, 2000.0, 3000.0);
        SetWind(22102, 20102, 0.5f, 0);
    }
};

// The joint forces of the top frame storey and the totals, by hand:
//
//  Seismic moment about the frame top (4000 mm above the base):
//    M = 100 x 3000 + 150 x 6000 = 1.2e6 kN mm.
//  Wind (2012, roughness B, every storey top at or below 10 m: mu_z = 1.0;
//  mu_s = |0.8 - (-0.5)| = 1.3; over the outer faces: a masonry storey
//  5.25 m across y and 12.25 m across x to its 250 wide beams' faces, a
//  frame storey 5.4 m and 12.4 m to its 400 x 400 columns' faces):
//    masonry storey  wx = 1.3 x 1.0 x 0.5 x 5.25 x 3 = 10.2375, wy = 1.3 x 0.5 x 12.25 x 3 = 23.8875
//    frame storey    wx = 1.3 x 0.5 x 5.4 x 4 / f = 14.04 / f,   wy = 1.3 x 0.5 x 12.4 x 4 / f = 32.24 / f
//    Mwx = 10.2375 x (3000 + 6000) = 92137.5, Mwy = 23.8875 x 9000 = 214987.5 kN mm;
//    wind shears 2 x 10.2375 + 14.04 / f and 2 x 23.8875 + 32.24 / f kN.
//  Joints: six equal column areas A, on frame lines alike in each
//    direction, so the lines share alike: the two X lines M / 2 each, over
//    three joints at 0, 6000, 12000 (I = 2 A 6000^2): a joint at x = 0
//    takes -6000 (M / 2) / (7.2e7) = -M / 24000 = -50 kN; the three Y lines
//    M / 3 each over two joints 5000 apart: at y = 0 -M / 15000 = -80 kN;
//    the wind -92137.5 / 24000 = -3.8390625 and -214987.5 / 15000 =
//    -14.3325 kN.
TEST_F(Overturning, MomentsShearsAndJointForcesOfTheTopFrameStorey) {
    for (int frames : {1, 2}) {
        SCOPED_TRACE(frames);
        Build(frames);
        qtTower& tower = Tower();
        tower.CalcOverturnM();

        EXPECT_NEAR(tower.GetSeismOverturnM(), 1.2e6, kTol);
        EXPECT_NEAR(tower.GetWindOverturnMX(), 92137.5, kWindMomentTol);
        EXPECT_NEAR(tower.GetWindOverturnMY(), 214987.5, kWindMomentTol);
        int id = -1;
        double sx, sy, lsx, lsy, wx, wy, lwx, lwy;
        tower.GetDKLoad(id, sx, sy, lsx, lsy, wx, wy, lwx, lwy);
        EXPECT_EQ(id, 0);
        const double ampX = frames == 1 ? 1.4 : 1.5;
        EXPECT_NEAR(sx, 250.0 * ampX, kTol);
        EXPECT_NEAR(sy, 250.0 * 1.5, kTol);
        EXPECT_NEAR(wx, 20.475 + 14.04 / frames, kTol);
        EXPECT_NEAR(wy, 47.775 + 32.24 / frames, kTol);
        EXPECT_EQ(tower.GetSeismFX(), sx);
        EXPECT_EQ(tower.GetWindFX(), wx);
        // The frame storey below the top one: only with two frame storeys.
        EXPECT_NEAR(lsx, frames > 1 ? 30.0 * ampX : 0.0, kTol);
        EXPECT_NEAR(lsy, frames > 1 ? 30.0 * 1.5 : 0.0, kTol);
        EXPECT_NEAR(lwx, frames > 1 ? 7.02 : 0.0, kTol);
        EXPECT_NEAR(lwy, frames > 1 ? 16.12 : 0.0, kTol);

        const std::vector<qtNode*>& joints = tower.GetNodePtrVec();
        const gePoint2dArray& pts = tower.GetOutline();
        ASSERT_EQ(joints.size(), 6u);
        ASSERT_EQ(pts.GetSize(), 6);
        const auto& seisX = tower.GetSeismFXVec();
        const auto& seisY = tower.GetSeismFYVec();
        const auto& windX = tower.GetWindFXVec();
        const auto& windY = tower.GetWindFYVec();
        ASSERT_EQ(seisX.size(), 6u);
        ASSERT_EQ(windY.size(), 6u);
        for (size_t i = 0; i < joints.size(); ++i) {
            const gePoint2d p = pts[static_cast<int>(i)];
            EXPECT_EQ(joints[i], Floor(frames - 1).GetNodeByIndex(static_cast<int>(i)));
            const double sideX = p.x < 1.0 ? -1.0 : p.x > 11999.0 ? 1.0 : 0.0;
            const double sideY = p.y < 1.0 ? -1.0 : 1.0;
            EXPECT_NEAR(seisX[i], 50.0 * sideX, kTol) << i;
            EXPECT_NEAR(seisY[i], 80.0 * sideY, kTol) << i;
            EXPECT_NEAR(windX[i], 3.8390625 * sideX, kTol) << i;
            EXPECT_NEAR(windY[i], 14.3325 * sideY, kTol) << i;
        }
        // Balance: no net vertical force, and the moment of the joint
        // forces about the centroid is the overturning moment.
        EXPECT_NEAR(Sum(seisX), 0.0, kTol);
        EXPECT_NEAR(Sum(seisY), 0.0, kTol);
        EXPECT_NEAR(Sum(windX), 0.0, kTol);
        EXPECT_NEAR(Sum(windY), 0.0, kTol);
        EXPECT_NEAR(MomentX(seisX, pts, 6000.0), 1.2e6, 1e-3);
        EXPECT_NEAR(MomentY(seisY, pts, 2500.0), 1.2e6, 1e-3);
        EXPECT_NEAR(MomentX(windX, pts, 6000.0), 92137.5, kWindMomentTol);
        EXPECT_NEAR(MomentY(windY, pts, 2500.0), 214987.5, kWindMomentTol);
        TearDown();
        SetUp();
    }
}

// A joint of another tower: it takes nothing, and the lines of lateral
// resistance (GB 50011-2010 7.2.5) share the moment among the tower's own
// columns by their D-values. The joint at (12000, 5000) (host joint 5)
// leaves the tower; the fixture has no walls, so every line is a frame of
// 400 x 400 columns (ic = 400^4 / 12 / 4000 = 533333 mm3) under 250 x 500
// beams (Ib = 2.6042e9 mm4), and the modulus cancels in the shares:
//
//  X (spans 6000, ib = 434028): an end column K = ib / ic = 0.813802,
//    alpha = (K + 0.5) / (K + 2) = 0.466913; the middle one K = 1.627604,
//    alpha = 0.586504.
//    Line y = 0 (joints 0, 1, 2): 2 x 0.466913 + 0.586504 = 1.520330;
//    line y = 5000 (joints 3, 4; the column of joint 5 is the other
//    tower's): 0.466913 + 0.586504 = 1.053417.
//    M0 = 1.2e6 x 1.520330 / 2.573747 = 708848.3 on three equal joints at
//    0, 6000, 12000: -+M0 / 12000 = -+59.0707 at the ends, 0 in the middle;
//    M1 = 491151.7 on two joints 6000 apart: -+M1 / 6000 = -+81.8586.
//  Y (span 5000): lines x = 0 and x = 6000 two columns each, equal; the
//    line x = 12000 keeps one joint of the tower (joint 2), which cannot
//    carry a moment along y: it takes no share. Each of the two takes
//    M / 2 over 5000 mm: -+120 kN; joint 2 takes 0.
TEST_F(Overturning, JointOfAnotherTowerLeavesItsLines) {
    Build(1);
    framefixture::SetJointTower(Floor(0), 5, 1);
    qtTower& tower = Tower();
    tower.CalcOverturnM();
    const gePoint2dArray& pts = tower.GetOutline();
    const auto& seisX = tower.GetSeismFXVec();
    const auto& seisY = tower.GetSeismFYVec();
    ASSERT_EQ(seisX.size(), 6u);
    const double x[6] = {-59.070690, 0.0, 59.070690, -81.858620, 81.858620, 0.0};
    const double y[6] = {-120.0, -120.0, 0.0, 120.0, 120.0, 0.0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(seisX[i], x[i], 1e-5) << i;
        EXPECT_NEAR(seisY[i], y[i], 1e-9) << i;
    }
    EXPECT_EQ(seisX[5], 0.0);
    EXPECT_EQ(seisY[5], 0.0);
    EXPECT_NEAR(Sum(seisX), 0.0, kTol);
    EXPECT_NEAR(Sum(seisY), 0.0, kTol);
    EXPECT_NEAR(MomentX(seisX, pts, 4800.0), 1.2e6, 1e-3);
    EXPECT_NEAR(MomentY(seisY, pts, 2000.0), 1.2e6, 1e-3);
}

// The same moment on two joints of equal area at (-a, 0) and (a, 0) gives
// -M / 2a and +M / 2a in X and nothing in Y, whose second moment is 0 (and
// is taken as 0.1 mm4, which keeps the values finite).
TEST_F(Overturning, TwoJointsOnOneLine) {
    Build(1);
    // Only the joints at y = 0, x = 0 and x = 12000 stay in the tower:
    // centroid x = 6000, a = 6000.
    for (int joint : {1, 3, 4, 5}) framefixture::SetJointTower(Floor(0), joint, 1);
    Tower().CalcOverturnM();
    const auto& seisX = Tower().GetSeismFXVec();
    const auto& seisY = Tower().GetSeismFYVec();
    ASSERT_EQ(seisX.size(), 6u);
    EXPECT_NEAR(seisX[0], -1.2e6 / 12000.0, kTol);
    EXPECT_NEAR(seisX[2], 1.2e6 / 12000.0, kTol);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(seisY[i], 0.0) << i;
        EXPECT_TRUE(std::isfinite(seisX[i])) << i;
    }
}

// A tower that is not on a bottom frame, and a bottom-frame tower whose top
// frame storey has no tower-on-tower node: nothing is handed to the frame,
// and the joint list never outlives its force lists.
TEST_F(Overturning, WithoutAFrameBelowNothingIsHandedDown) {
    Build(1);
    qtTower& tower = Tower();
    tower.CalcOverturnM();
    ASSERT_EQ(tower.GetNodePtrVec().size(), 6u);

    Global().GetTowIDParas().clear();
    tower.CalcOverturnM();
    EXPECT_EQ(tower.GetSeismOverturnM(), 0.0);
    EXPECT_EQ(tower.GetWindOverturnMX(), 0.0);
    EXPECT_EQ(tower.GetSeismFX(), 0.0);
    EXPECT_EQ(tower.GetWindFY(), 0.0);
    EXPECT_TRUE(tower.GetNodePtrVec().empty());
    EXPECT_EQ(tower.GetOutline().GetSize(), 0);
    EXPECT_TRUE(tower.GetSeismFXVec().empty());
    EXPECT_TRUE(tower.GetWindFYVec().empty());

    // A masonry building: the step leaves the tower as it is.
    TearDown();
    SetUp();
    InstallHost(1, 2);
    MakeModel(0);
    Floor(1).SetSeismForceShear(0, 100.0, 100.0);
    Tower().CalcOverturnM();
    EXPECT_EQ(Tower().GetSeismOverturnM(), 0.0);
    EXPECT_TRUE(Tower().GetNodePtrVec().empty());
}

// The wind shear holds the top frame storey's own wind; the wind moments do
// not (the moment arm of that storey's wind about its own top is not
// counted). Without wind (an edition the code does not know) only the
// seismic values remain.
TEST_F(Overturning, WindOfTheTopFrameStoreyAndNoWind) {
    Build(1);
    ruvspara::Set(221, 0);
    Tower().CalcOverturnM();
    EXPECT_NEAR(Tower().GetSeismOverturnM(), 1.2e6, kTol);
    EXPECT_EQ(Tower().GetWindOverturnMX(), 0.0);
    EXPECT_EQ(Tower().GetWindFX(), 0.0);
    for (double v : Tower().GetWindFXVec()) EXPECT_EQ(v, 0.0);

    ruvspara::Set(221, 22102);
    // Only the frame storey gets wind: one segment up to storey 1.
    ruvspara::Set(213, std::vector<int>{4, 1, 0, 0});
    Tower().CalcOverturnM();
    EXPECT_EQ(Tower().GetWindOverturnMX(), 0.0);
    EXPECT_NEAR(Tower().GetWindFX(), 14.04, kTol);
    EXPECT_NEAR(Tower().GetWindFY(), 32.24, kTol);
}

// The small walls of the tower add their areas at the joints they span: a
// masonry wall as it is, a concrete wall (material 6) times the modulus
// ratio of the storey, a wall of material 5 times the project's ratio.
TEST_F(Overturning, WallsAddTheirAreasByMaterial) {
    InstallHost(1, 2, 4000.0, true);
    MakeModel(1);
    Global().GetProject().SetEModularRatio(4.0);
    qtFloor& frameTop = Floor(0);
    const goxModelFloor* host = frameTop.GetGoxModelFloor();
    ASSERT_EQ(host->NumCntWall(), 1);
    std::vector<qtSmallWall> pieces;
    std::vector<goxJoint*> pieceJoints;
    KiveltFun::GetSmallWallVectorFromCntWall(host->CntWallAt(0), pieces, pieceJoints);
    ASSERT_FALSE(pieces.empty());

    auto areasWith = [&](int material) {
        std::vector<qtSmallWall> walls = pieces;
        for (qtSmallWall& w : walls) {
            w.SetTowerID(material < 0 ? 1 : 0);
            w.SetMatType(material < 0 ? 1 : material);
        }
        frameTop.SetSmallWallVector(walls);
        std::vector<qtNode*> joints;
        gePoint2dArray points;
        std::vector<double> areas;
        FloorProbe::NodeEArea(frameTop, 0, joints, points, areas);
        EXPECT_EQ(joints.size(), 6u);
        return areas;
    };
    const std::vector<double> columns = areasWith(-1);  // the walls in another tower
    const std::vector<double> masonry = areasWith(1);
    const std::vector<double> concrete = areasWith(6);
    const std::vector<double> other = areasWith(5);
    const double r = frameTop.GetEModularRatio(0);
    ASSERT_GT(r, 0.0);
    double wallArea = 0.0;
    for (size_t i = 0; i < 6; ++i) {
        const double share = masonry[i] - columns[i];
        wallArea += share;
        EXPECT_NEAR(concrete[i] - columns[i], r * share, 1e-6) << i;
        EXPECT_NEAR(other[i] - columns[i], 4.0 * share, 1e-6) << i;
        if (i >= 2) {
            EXPECT_EQ(share, 0.0) << i;  // the wall spans joints 0 and 1 only
        }
    }
    EXPECT_GT(wallArea, 0.0);
    // Every joint of the tower keeps its column: 400 x 400 times r.
    EXPECT_NEAR(columns[5], 160000.0 * r, 1e-6);
}

// The modulus ratio that the frame storeys use: concrete walls of the top
// frame storey (C30, Ec = 3.00e4 MPa, GB 50010-2010 Table 4.1.5) over the
// masonry of the first storey above (fired brick MU10, M5: f = 1.50 MPa,
// E = 1600 f = 2400 MPa, GB 50003-2011 Tables 3.2.1-1 and 3.2.5-1): 12.5.
// The masonry storeys, and every storey of a masonry building, use the
// project's ratio.
TEST_F(Overturning, ModulusRatioAtTheTransition) {
    Build(1);
    EXPECT_NEAR(Tower().GetEModularRatio(), 12.5, 1e-3);
    EXPECT_NEAR(Floor(0).GetEModularRatio(0), 12.5, 1e-3);
    EXPECT_EQ(Floor(1).GetEModularRatio(0), Global().GetConstProject().GetEModularRatio());
    EXPECT_EQ(Floor(0).GetEModularRatio(4), Global().GetConstProject().GetEModularRatio());
    TearDown();
    SetUp();
    InstallHost(1, 2);
    MakeModel(0);
    Global().GetProject().SetEModularRatio(4.0);
    EXPECT_EQ(Floor(0).GetEModularRatio(0), 4.0);
    EXPECT_EQ(Tower().GetEModularRatio(), 4.0);
}

// The older seismic-only form shares the moment of the tower's own storey
// forces over the joints that carry an area, at the host joints' points.
// The older, protected form on a tower of the model (a qtTower, not a
// probe: called through a member pointer).
class OverturningProbe : public qtTower {
public:
    using qtTower::DistributeOverturnM;
    static void Distribute(qtTower& t, std::vector<qtNode*>& joints, std::vector<double>& x, std::vector<double>& y) {
        using Fn = void (qtTower::*)(std::vector<qtNode*>&, std::vector<double>&, std::vector<double>&);
        const Fn fn = &OverturningProbe::DistributeOverturnM;
        (t.*fn)(joints, x, y);
    }
};

TEST_F(Overturning, OlderSeismicOnlyForm) {
    Build(1);
    framefixture::SetJointTower(Floor(0), 5, 1);
    std::vector<qtNode*> joints;
    std::vector<double> seisX, seisY;
    OverturningProbe::Distribute(Tower(), joints, seisX, seisY);
    EXPECT_NEAR(Tower().GetSeismOverturnM(), 1.2e6, kTol);
    // The joint of the other tower carries no area and is left out.
    ASSERT_EQ(joints.size(), 5u);
    ASSERT_EQ(seisX.size(), 5u);
    for (size_t i = 0; i < joints.size(); ++i) {
        const gePoint2d& p = joints[i]->GetJointPt();
        EXPECT_NEAR(seisX[i], (p.x - 4800.0) * 1.2e6 / 1.008e8, kTol) << i;
        EXPECT_NEAR(seisY[i], (p.y - 2000.0) * 1.2e6 / 3.0e7, kTol) << i;
    }
}

}  // namespace
