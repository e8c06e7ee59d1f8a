// The self weight of beams and columns in the storey loads, by hand: a
// beam whose width lies partly over a wall's thickness adds its own unit
// weight over the part outside the wall and its own less the wall's over
// the overlap (the wall's volume, joint to joint over its full height,
// already counts masonry there); a column weighs by its own material's unit
// weight. Each storey's W + D is what its walls carry.
#include <GoxData/builder.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

class MemberSelfWeights : public ProjectHost {
protected:
    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    static int Tower(int i) { return Floor(i).GetTowerIDs().at(0); }

    // The sums over the small walls of storey i: dead load, own weight WW,
    // and the dead load of those on the line x = x (a wall along y).
    struct Sums {
        double dead = 0.0, weight = 0.0, deadOnLine = 0.0;
    };
    static Sums SumSmallWalls(int i, double x) {
        Sums s;
        for (const qtSmallWall& w : *Floor(i).GetSmallWallVector()) {
            s.dead += w.GetDeadLoad();
            s.weight += w.GetWallWeight(0);
            if (std::fabs(w.GetStartPt().x - x) < 1.0 && std::fabs(w.GetEntPt().x - x) < 1.0)
                s.deadOnLine += w.GetDeadLoad();
        }
        return s;
    }
};

// Two storeys of 3000 of one 6000 x 4000 room, A(0,0) B(6000,0) C(6000,4000)
// D(0,4000), in 240 brick walls (20 kN/m3), the room 6.75 dead and 2.0 live
// kN/m2; a 4 m concrete beam (25 kN/m3) on the west wall's grid D-A, whose
// left is +x (into the room). Per storey:
//   W = 0.24 x 3 x (6 + 6 + 4 + 4) x 20 = 288 kN, the slab 24 x 6.75 = 162.
//   The beam, b x h x 25 x 4, less 20 x h x 4 x the width of its overlap
//   with the wall's band [-120, 120] (its own band [e - b/2, e + b/2]):
//   - 200 x 300, 60 off the wall's centre (160 of 200 over the wall):
//     6.0 - 0.16 x 0.3 x 20 x 4 = 6.0 - 3.84 = 2.16, D = 164.16 (taken as
//     wholly inside it was 1.2 and D 163.20, 0.96 kN lost a storey);
//   - the wall drawn 60 off its grid instead, the beam on it: the same;
//   - centred, wholly over the wall: 6.0 - 4.8 = 1.2, D = 163.20;
//   - 300 x 300 centred, 240 of its 300 over the wall: 9.0 - 5.76 = 3.24,
//     D = 165.24;
//   - 160 off, its centre line outside the wall and 60 of it over the wall:
//     6.0 - 0.06 x 0.3 x 20 x 4 = 4.56, D = 166.56;
//   - 250 off, clear of the wall: 6.0, D = 168.0.
// The west wall carries its slab triangle (4 x 2 / 2 x 6.75 = 27), its own
// 57.6 and the beam along it; storey 1 carries the storey above's too.
// Balance: the small walls carry TD = W + D on storey 2, 2 (W + D) on
// storey 1 (every joint has walls, no openings).
struct BeamCase {
    const char* name;
    double b, wallEcc, beamEcc;
    double beam;  // kN, its net weight a storey
};

const BeamCase kBeamCases[] = {
    {"Overlap160Of200", 200.0, 0.0, 60.0, 2.16},
    {"WallDrawn60OffItsGrid", 200.0, -60.0, 0.0, 2.16},
    {"WhollyOverTheWall", 200.0, 0.0, 0.0, 1.2},
    {"Wide300With240OverTheWall", 300.0, 0.0, 0.0, 3.24},
    {"CentreLineOutside60OverTheWall", 200.0, 0.0, 160.0, 4.56},
    {"ClearOfTheWall", 200.0, 0.0, 250.0, 6.0},
};

void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.name; }

class BeamOverAWall : public MemberSelfWeights, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamOverAWall, WeighsThePartOfItsWidthOutsideTheWall) {
    const BeamCase& c = GetParam();
    GoxData::ModelBuilder b(L"beam over a wall");
    const int A = b.Joint(0, 0), B = b.Joint(6000, 0), C = b.Joint(6000, 4000), D = b.Joint(0, 4000);
    b.Wall(A, B, 240);
    b.Wall(B, C, 240);
    b.Wall(C, D, 240);
    b.Wall(D, A, 240).Eccentricity(c.wallEcc);
    b.Beam(D, A, c.b, 300).Eccentricity(c.beamEcc);
    b.Room({A, B, C, D}, 6.75, 2.0);
    b.Storeys(2, 0, 3000);
    b.Param(804, 20.0).Param(801, 25.0);
    ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
    ASSERT_EQ(Global().GetFloorNum(), 2);
    const double W = 288.0, D_ = 162.0 + c.beam, west = 27.0 + 57.6 + c.beam;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        const qtFloor& f = Floor(i);
        EXPECT_NEAR(f.GetWallWeight(Tower(i)), W, 1e-3);
        EXPECT_NEAR(f.GetDeadLoad(Tower(i)), D_, 1e-3);
        EXPECT_NEAR(f.GetLiveLoad(Tower(i)), 48.0, 1e-3);
        const double stack = 2 - i;
        double td = 0.0, tl = 0.0;
        f.GetTransLoadOfTow(Tower(i), td, tl);
        EXPECT_NEAR(td, stack * (W + D_), 1e-3);
        const Sums s = SumSmallWalls(i, 0.0);
        EXPECT_NEAR(s.dead, stack * (W + D_), 1e-3);
        EXPECT_NEAR(s.weight, W, 1e-3);
        EXPECT_NEAR(s.deadOnLine, stack * west, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamOverAWall, ::testing::ValuesIn(kBeamCases),
                         [](const ::testing::TestParamInfo<BeamCase>& p) { return std::string(p.param.name); });

// One storey of 3000 of a 6000 x 4000 box of 240 brick walls with joints E
// (3000, 0) and F (3000, 4000) on its long walls and a column at each of the
// six joints, no rooms; unit weights 801 concrete 25, 803 steel 78.5, 804
// fired and concrete brick 19, 805 autoclaved brick and block 12 kN/m3:
//   walls 0.24 x 3 x 20 m x 19                        = 273.6
//   A fired brick (1)       370 x 370: 0.1369 x 3 x 19 = 7.8033
//   B autoclaved brick (2)  370 x 370: 0.1369 x 3 x 12 = 4.9284
//   C concrete block (3)    370 x 370: 0.1369 x 3 x 12 = 4.9284
//   D concrete brick (17)   370 x 370: 0.1369 x 3 x 19 = 7.8033
//   E concrete (6) in the wall, net of its brick:
//                           240 x 240: 0.0576 x 3 x (25 - 19) = 1.0368
//   F steel (5)             200 x 200: 0.04 x 3 x 78.5 = 9.42
//   W = 273.6 + 35.9202 = 309.5202 kN; D = 0 (the columns are no floor).
// The columns 2, 3 and 17 once weighed nothing in W (291.8601), their
// 17.5902 kN left in D. The small walls carry W as their own weight.
TEST_F(MemberSelfWeights, EveryColumnWeighsByItsOwnMaterial) {
    GoxData::ModelBuilder b(L"columns");
    const int A = b.Joint(0, 0), E = b.Joint(3000, 0), B = b.Joint(6000, 0);
    const int C = b.Joint(6000, 4000), F = b.Joint(3000, 4000), D = b.Joint(0, 4000);
    b.Wall(A, E, 240);
    b.Wall(E, B, 240);
    b.Wall(B, C, 240);
    b.Wall(C, F, 240);
    b.Wall(F, D, 240);
    b.Wall(D, A, 240);
    b.Column(A, 370, 370).Material(1);
    b.Column(B, 370, 370).Material(2);
    b.Column(C, 370, 370).Material(3);
    b.Column(D, 370, 370).Material(17);
    b.Column(E, 240, 240).Material(6);
    b.Column(F, 200, 200).Material(5);
    b.Storeys(1, 0, 3000);
    b.Param(801, 25.0).Param(803, 78.5).Param(804, 19.0).Param(805, 12.0);
    ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
    ASSERT_EQ(Global().GetFloorNum(), 1);
    constexpr double kW = 309.5202;
    const qtFloor& f = Floor(0);
    EXPECT_NEAR(f.GetWallWeight(Tower(0)), kW, 1e-3);
    EXPECT_NEAR(f.GetDeadLoad(Tower(0)), 0.0, 1e-3);
    double td = 0.0, tl = 0.0;
    f.GetTransLoadOfTow(Tower(0), td, tl);
    EXPECT_NEAR(td, kW, 1e-3);
    const Sums s = SumSmallWalls(0, 0.0);
    EXPECT_NEAR(s.weight, kW, 1e-3);
    EXPECT_NEAR(s.dead, kW, 1e-3);
}

}  // namespace
