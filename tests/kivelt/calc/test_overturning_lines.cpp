// The overturning moment of the masonry above a bottom frame shared among
// the frame's lines of lateral resistance by their effective lateral
// stiffness (GB 50011-2010 7.2.5: frames unreduced by their D-values,
// concrete walls x 0.30, masonry walls x 0.20), and along each line over its
// joints like a rigid section, on small buildings converted as the driver
// converts them:
//
//   FrameLines  one frame storey 4000 mm high under two brick storeys of
//               3000 mm; joints at x = 0, 6000, 12000 and y = 0, 5000;
//               400 x 400 C30 columns at all six, 250 x 500 beams on every
//               grid, and a 200 mm C30 wall on the line x = 0 from (0, 0) to
//               (0, 5000).
//   TwoTowers   the same frame four bays of 6000 long (x = 0 .. 18000),
//               tower 1 on x = 0 and 6000, tower 2 on x = 12000 and 18000,
//               a C30 wall of tower 1 from (6000, 0) to (12000, 0) that ends
//               on a joint of tower 2, and a brick tower over each.
//
// In both the cases are load cases 3 to 6 of the load file: seismic X and Y
// (one moment M for both), wind X and Y; each balances for its tower: the
// forces sum to 0 and their moment sum(F x) (or sum(F y)) is the moment.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <plunor/PlunorData.h>
#include <ruvSPara/standin.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"
#include "OverturningCases.h"

namespace {

using overturningtest::Case;
using overturningtest::kCases;

class FrameLines : public projecttest::ProjectHost {
protected:
    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // `bays` bays of 6000 mm along x, two rows 5000 apart. Columns and beams
    // on the frame storey; the concrete wall on (0, 0)-(0, 5000) (one
    // tower) or on (6000, 0)-(12000, 0) (two towers, split after x = 6000);
    // brick walls round each tower's bays above, with rooms for their
    // gravity loads. Converted, with the wall stiffnesses of the chain.
    void Build(int bays, bool twoTowers) {
        GoxData::ModelBuilder b(L"frame lines");
        const int n = bays + 1;
        auto tower = [&](int c) { return twoTowers && c >= 2 ? 2 : 1; };
        if (twoTowers)
            b.Tower(1).Tower(2);
        std::vector<int> j[2];
        auto joints = [&] {
            for (int r = 0; r < 2; ++r) {
                j[r].clear();
                for (int c = 0; c < n; ++c) {
                    j[r].push_back(b.Joint(6000.0 * c, 5000.0 * r));
                    if (twoTowers)
                        b.JointTower(j[r].back(), tower(c));
                }
            }
        };
        joints();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < n; ++c) b.Column(j[r][c], 400, 400).Concrete(30);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c + 1 < n; ++c) b.Beam(j[r][c], j[r][c + 1], 250, 500).Concrete(30);
        for (int c = 0; c < n; ++c) b.Beam(j[0][c], j[1][c], 250, 500).Concrete(30);
        if (twoTowers)
            b.Wall(j[0][1], j[0][2], 200).Concrete(30);
        else
            b.Wall(j[0][0], j[1][0], 200).Concrete(30);
        b.StoreyConcreteGrades(30, 30, 30);

        const int upper = b.StandardStorey(L"brick");
        joints();
        for (int c = 0; c + 1 < n; ++c) {
            if (tower(c) != tower(c + 1))
                continue;  // the link bay between the towers is open
            for (int r = 0; r < 2; ++r) b.Wall(j[r][c], j[r][c + 1], 240);
            b.Room({j[0][c], j[0][c + 1], j[1][c + 1], j[1][c]}, 5.0, 2.0);
        }
        for (int c = 0; c < n; ++c) b.Wall(j[0][c], j[1][c], 240);
        b.Storey(0, 4000.0, 0.0);
        b.Storey(upper, 3000.0);
        b.Storey(upper, 3000.0);
        b.Param(101, 10112);  // bottom frame
        b.Param(1110, 1);     // of one storey
        b.Param(302, 30202);  // intensity 7 (0.10 g)
        if (twoTowers)
            b.Param(1118, 1);  // calculated by tower
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        ASSERT_EQ(Global().GetFloorNum(), 3);
        Global().CalcWallStiffness();
        // Wind after the 2012 code, roughness B, w0 = 0.5, no vibration.
        ruvspara::Set(221, 22102);
        ruvspara::Set(201, 20102);
        ruvspara::Set(202, 0.5f);
        Global().GetProject().GetWindPara()->m_nSwitch206 = 0;
    }

    // Per tower: no force on a joint of another tower, and each case sums to
    // 0 with the moment of its forces equal to the tower's moment.
    static void ExpectBalance(const qtTower& t) {
        SCOPED_TRACE(t.GetID());
        const std::vector<qtNode*>& joints = t.GetNodePtrVec();
        const gePoint2dArray& pts = t.GetOutline();
        ASSERT_EQ(static_cast<int>(joints.size()), pts.GetSize());
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.loadCase);
            const std::vector<double>& F = (t.*c.list)();
            ASSERT_EQ(F.size(), joints.size());
            const double M = (t.*c.moment)();
            double sum = 0.0, moment = 0.0;
            for (size_t i = 0; i < F.size(); ++i) {
                if (joints[i]->GetTowerID() != t.GetID()) {
                    EXPECT_EQ(F[i], 0.0) << i;
                    continue;
                }
                const gePoint2d p = pts[static_cast<int>(i)];
                sum += F[i];
                moment += F[i] * (c.alongY ? p.y : p.x);
            }
            EXPECT_NEAR(sum, 0.0, 1e-9 * std::fabs(M) + 1e-9);
            EXPECT_NEAR(moment, M, 1e-9 * std::fabs(M) + 1e-6);
        }
    }
};

// The joint forces by hand, M = 100 x 3000 + 150 x 6000 = 1.2e6 kN mm
// (seismic forces of the brick storeys 3000 and 6000 mm above the frame).
//
// Stiffnesses (kN/m), C30: Ec = 30000 MPa.
//   Columns by their D-values, ic = 400^4 / 12 / 4000 = 533333 mm3,
//   D = alpha 12 Ec ic / h^2 = alpha x 12000, alpha = (K + 0.5) / (K + 2):
//     along y (one beam of 5000, ib = 250 x 500^3 / 12 / 5000 = 520833):
//       K = 0.976563, alpha = 0.496063, D = 5952.76 a column;
//     along x (ib = 434028 over 6000): end columns K = 0.813802,
//       D = 5602.96, the middle one K = 1.627604, D = 7038.05.
//   The wall: its stiffness as the storey tables count it, a solid pier
//     whose 400 x 400 columns are flanges of its section, reaching their
//     outer faces: L = 5400, rho = 4000 / 5400 = 0.74 (shear only, c0 =
//     0.3), Ae = 0.3 x 2 x 160000 + 200 x 5400 - 2 x 400 x 200 = 1016000
//     mm2, K = 1016000 / 3 / 4000 / 1000 x Ec = 2540000 kN/m. The storey's
//     Y stiffness is that plus the four columns in no Y wall, each fixed at
//     both ends with its shear deformation, 400^4 / 4000^3 x Ec = 12000
//     over 1 + 2.88 x 400^2 / 4000^2 = 1.0288: 11664.07 each, 2586656.30
//     (the two at the wall's ends are the wall's). The overturning takes
//     the frames by their D-values, not by these.
//
// Y (seismic Y, wind Y): lines x = 0 (wall + two columns), x = 6000 and
//   x = 12000 (two columns each).
//     x = 0:  0.30 x 2540000 + 2 x 5952.756 = 773905.5
//     others: 2 x 5952.756 = 11905.51 each;  sum 797716.5
//   Every line has two joints 5000 apart: each takes -+M_line / 5000:
//     (0, y):     -+1.2e6 x 773905.5 / 797716.5 / 5000 = -+232.8362
//     the others: -+1.2e6 x 11905.51 / 797716.5 / 5000 = -+3.581877
//   (The storey as one section would give (0, 0) -161.6: 660000 / 980000
//   of the areas on each row.)
// X (seismic X): lines y = 0 and y = 5000, frames alike: M / 2 each. The
//   joint areas (x the modulus ratio, which cancels): a column 160000 mm2,
//   the wall puts half its 5000 x 200 on each of its joints: 660000 at
//   x = 0, 160000 at 6000 and 12000. xc = 2.88e9 / 980000 = 2938.776,
//   I = 660000 x 2938.776^2 + 160000 x (3061.224^2 + 9061.224^2)
//     = 2.0336327e13: x = 0: -6e5 x 660000 x 2938.776 / I = -57.22543,
//   x = 6000: +14.45087, x = 12000: +42.77457.
// Wind Y: over the brick storeys' outer faces, 12.24 m across x (240
//   walls on axes 12 m apart): Mwy = 1.3 x 0.5 x 12.24 m x 3 m = 23.868 kN
//   a storey, x (3000 + 6000) = 214812 kN mm; (0, 0) takes -214812 x
//   773905.5 / 797716.5 / 5000 = -41.68002.
TEST_F(FrameLines, TheLinesShareTheMomentByEffectiveStiffness) {
    ASSERT_NO_FATAL_FAILURE(Build(2, false));
    qtFloor& frame = Floor(0);
    EXPECT_NEAR(frame.GetStiffY(0), 2586656.30, 0.01);
    Floor(1).SetSeismForceShear(0, 100.0, 250.0);
    Floor(2).SetSeismForceShear(0, 150.0, 150.0);
    qtTower& t = *Global().GetTower(0);
    t.CalcOverturnM();
    ASSERT_NEAR(t.GetSeismOverturnM(), 1.2e6, 1e-6);
    ASSERT_NEAR(t.GetWindOverturnMY(), 214812.0, 0.01);

    const std::vector<qtNode*>& joints = t.GetNodePtrVec();
    const gePoint2dArray& pts = t.GetOutline();
    ASSERT_EQ(joints.size(), 6u);
    struct Expected {
        double x, y, seisX, seisY;
    };
    const Expected expected[] = {
        {0, 0, -57.22543, -232.8362},     {6000, 0, 14.45087, -3.581877},  {12000, 0, 42.77457, -3.581877},
        {0, 5000, -57.22543, 232.8362},   {6000, 5000, 14.45087, 3.581877}, {12000, 5000, 42.77457, 3.581877},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ")");
        int at = -1;
        for (int i = 0; i < pts.GetSize(); ++i)
            if (std::fabs(pts[i].x - e.x) < 1.0 && std::fabs(pts[i].y - e.y) < 1.0)
                at = i;
        ASSERT_GE(at, 0);
        const size_t i = static_cast<size_t>(at);
        EXPECT_NEAR(t.GetSeismFXVec()[i], e.seisX, 1e-4);
        EXPECT_NEAR(t.GetSeismFYVec()[i], e.seisY, 1e-4);
        if (e.x == 0 && e.y == 0) {
            EXPECT_NEAR(t.GetWindFYVec()[i], -41.68002, 1e-4);
        }
    }
    ExpectBalance(t);
}

// Two towers on one frame: each tower's forces stay on its own joints, also
// where its wall ends on a joint of the other, and each balances alone; so
// does what the load file holds for each (record i is joint i of the top
// frame storey, the value in component 0).
//
// By hand, tower 2 (frames only; M2 = 60 x 3000 + 90 x 6000 = 7.2e5): its
// two Y lines x = 12000 and 18000 hold two columns each under one beam of
// 5000, alike, so M2 / 2 each over 5000 mm: -+72 kN at y = 0 and 5000.
TEST_F(FrameLines, TwoTowersKeepTheirForcesOnTheirOwnJoints) {
    ASSERT_NO_FATAL_FAILURE(Build(3, true));
    qtGlobalData& g = Global();
    ASSERT_EQ(g.GetTowNum(), 2);
    qtFloor& frame = Floor(0);
    ASSERT_EQ(frame.GetTowerIDs().size(), 2u);
    const double forces[2][2] = {{100.0, 150.0}, {60.0, 90.0}};
    for (int id = 0; id < 2; ++id) {
        Floor(1).SetSeismForceShear(id, forces[id][0], forces[id][0] + forces[id][1]);
        Floor(2).SetSeismForceShear(id, forces[id][1], forces[id][1]);
    }
    for (qtTower& t : *g.GetTowerVector()) t.CalcOverturnM();
    const qtTower& t1 = *g.GetTower(0);
    const qtTower& t2 = *g.GetTower(1);
    ASSERT_NEAR(t1.GetSeismOverturnM(), 1.2e6, 1e-6);
    ASSERT_NEAR(t2.GetSeismOverturnM(), 7.2e5, 1e-6);
    ExpectBalance(t1);
    ExpectBalance(t2);
    for (size_t i = 0; i < t2.GetNodePtrVec().size(); ++i) {
        const gePoint2d p = t2.GetOutline()[static_cast<int>(i)];
        if (t2.GetNodePtrVec()[i]->GetTowerID() == 1) {
            EXPECT_NEAR(t2.GetSeismFYVec()[i], p.y < 1.0 ? -72.0 : 72.0, 1e-9) << i;
        }
    }

    // The load file: each tower's records of cases 3 to 6 balance.
    Global().GetProject().SetProjectPath(CString((dir.Path().wstring() + L"/").c_str()));
    Global().GetProject().SetProjectName(L"frame lines");
    PlunorData& d = *PlunorData::GlobalData();
    d.ClearData();
    ASSERT_EQ(g.WriteDKLoadFile(), 1);
    d.SetProjPath(Global().GetProject().GetProjectPath(), L"frame lines");
    ASSERT_EQ(d.ReadResultFromFile(), 1);
    std::vector<PlunorNode> records;
    d.GetFloorLoad().GetNodeLoad(records);
    const std::vector<qtNode>& storeyJoints = *frame.GetNodeVector();
    ASSERT_EQ(records.size(), storeyJoints.size());
    for (const qtTower* t : {&t1, &t2}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "tower " << t->GetID() << " case " << c.loadCase);
            double sum = 0.0, moment = 0.0;
            for (size_t i = 0; i < records.size(); ++i) {
                if (storeyJoints[i].GetTowerID() != t->GetID())
                    continue;
                for (const qtPtLoad& load : records[i].GetLoad(c.loadCase)) {
                    sum += load.m_dVal[0];
                    const gePoint2d p = storeyJoints[i].GetPoint();
                    moment += load.m_dVal[0] * (c.alongY ? p.y : p.x);
                }
            }
            const double M = (t->*c.moment)();
            // The file holds single-precision values.
            EXPECT_NEAR(sum, 0.0, 1e-3);
            EXPECT_NEAR(moment, M, 1e-5 * std::fabs(M) + 1.0);
        }
    }
    d.ClearData();
}

// The wall shears of the wall labels (drawing types 3 and 4): a concrete wall
// of the frame storey shows the design shear of the amplified storey shear
// (GB 50011-2010 7.2.4), 1.3 x eta x V; a wall of a brick storey 1.3 x V.
// Stiffness ratio of the brick storey over the frame 1750 / 1000 = 1.75 in
// both directions at intensity 7: eta = 1.2 + 0.3 x (1.75 - 1.0) / 1.5 =
// 1.35. The frame wall with V = 100: 1.3 x 1.35 x 100 = 175.50; its small
// wall with V = 40: 70.20; a brick wall with V = 100: 130.00.
TEST_F(FrameLines, FrameWallLabelsShowTheAmplifiedShear) {
    ASSERT_NO_FATAL_FAILURE(Build(2, false));
    const double q = xAngle::D90;
    Floor(0).SetWallAngAreaVector(0, {{0.0, 1.0, 1000.0}, {q, 1.0, 1000.0}});
    Floor(1).SetWallAngAreaVector(0, {{0.0, 1.0, 1750.0}, {q, 1.0, 1750.0}});
    ASSERT_NEAR(Global().GetTower(0)->GetDKShearRatioByAngle(q), 1.35, 1e-12);

    auto label = [](auto& wall, int type) {
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        wall.Draw(type);
        std::wstring text;
        for (const qoiEntity* e : cmdmng::DrawingEntities())
            if (e->Type() == qoiEntity::Kind::MText)
                text += static_cast<const qoiMText*>(e)->TextString();
        return text;
    };
    qtBigWall* concrete = nullptr;
    for (qtBigWall& w : *Floor(0).GetBigWallVector())
        if (w.IsConcrete())
            concrete = &w;
    ASSERT_NE(concrete, nullptr);
    concrete->SetShearV(100.0);
    concrete->SetMaxShearAng(q);
    EXPECT_EQ(label(*concrete, 3), L"175.50");
    EXPECT_EQ(label(*concrete, 4), L"175.50");
    ASSERT_FALSE(concrete->GetSmallVec()->empty());
    qtSmallWall& piece = *concrete->GetSmallVec()->front();
    piece.SetShearV(40.0);
    EXPECT_EQ(label(piece, 4), L"70.20");

    qtBigWall& brick = Floor(1).GetBigWallVector()->front();
    ASSERT_FALSE(brick.IsConcrete());
    brick.SetShearV(100.0);
    brick.SetMaxShearAng(q);
    EXPECT_EQ(label(brick, 4), L"130.00");
}

}  // namespace
