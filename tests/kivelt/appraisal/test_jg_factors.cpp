// Strength-increase factors of the strengthening types: the tables of the
// face layers, the strand mesh and the slab wall read at hand-interpolated
// points, the thickness forms of eta and eta_k, added walls and added
// constructional columns. Every expected value is worked by hand in its
// comment.
#include <gtest/gtest.h>

#include <kivelt/qtJGGJSJMC.h>
#include <kivelt/qtJGGJXSJ.h>
#include <kivelt/qtJGHNTBQ.h>
#include <kivelt/qtJGSNSJMC.h>
#include <kivelt/qtJGType.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A type of that code from a dialog row: thickness, grade position, unit
// weight, then (codes 2..4) vertical diameter, spacing, class, horizontal
// diameter, spacing, class.
std::unique_ptr<qtJGType> Make(int code, std::initializer_list<int> rest) {
    int row[qtJGType::kRowSize] = {code - 1};
    int i = 1;
    for (int v : rest)
        row[i++] = v;
    std::unique_ptr<qtJGType> t(qtJGType::CreateByType(code));
    EXPECT_EQ(t->SetData(row), 1);
    return t;
}

// A cement-mortar layer of thickness d.
std::unique_ptr<qtJGType> Mortar(int d) { return Make(qtJGType::kSNSJMC, {d, 5, 20}); }
// A steel-mesh mortar layer of thickness d with bars dia at the spacings.
std::unique_ptr<qtJGType> Mesh(int d, int vDia, int vDist, int hDia, int hDist) {
    return Make(qtJGType::kGJSJMC, {d, 5, 22, vDia, vDist, 0, hDia, hDist, 0});
}
// A strand mesh at vertical spacing s.
std::unique_ptr<qtJGType> Strand(int s) { return Make(qtJGType::kGJXSJ, {25, 7, 21, 3, s, 0, 3, s, 0}); }
std::unique_ptr<qtJGType> Slab() { return Make(qtJGType::kHNTBQ, {100, 1, 25, 12, 200, 1, 10, 150, 1}); }

constexpr double kTol = 5e-5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(JGFactors, LayerStrengthTableInterpolatesInMortarGradeAndThickness) {
    struct Case {
        const char* what;
        std::unique_ptr<qtJGType> type;
        double M;
        int both;
        double eta0;
    };
    const Case cases[] = {
        // One face, M 0.7: d 20 column 1.46 + (1.04 - 1.46) 0.3/0.6 = 1.25,
        // d 30 column 2.06 + (1.35 - 2.06) 0.5 = 1.705; d 25: 1.4775.
        {"mesh one face d25 M0.7", Mesh(25, 6, 300, 6, 300), 0.7, 0, 1.4775},
        // Each direction by its own bars: horizontal bars at 350 mm do not
        // qualify, however close the vertical ones stand.
        {"spacings 200 and 350", Mesh(25, 6, 200, 6, 350), 0.7, 0, 1.0},
        {"a 4 mm bar is no mesh", Mesh(25, 4, 200, 6, 200), 0.7, 0, 1.0},
        {"both spacings above 300", Mesh(25, 6, 350, 6, 400), 0.7, 0, 1.0},
        {"a layer below 20 mm", Mesh(15, 6, 300, 6, 300), 0.7, 0, 1.0},
        // d above 40 takes the d 40 column: one face, M 0.4: 2.16.
        {"d 50 takes d 40", Mesh(50, 6, 300, 6, 300), 0.4, 0, 2.16},
        // Both faces, M 1.75: d 30 2.05 + (1.52 - 2.05) 0.75/1.5 = 1.785,
        // d 40 2.15 + (1.65 - 2.15) 0.5 = 1.90; d 35: 1.8425.
        {"mesh both faces d35 M1.75", Mesh(35, 8, 250, 8, 250), 1.75, 1, 1.8425},
        // One face above M 1.0 needs d 30 or more.
        {"one face d25 M1.75", Mesh(25, 6, 300, 6, 300), 1.75, 0, 1.0},
        // Both faces above M 2.5 continue the 1.0..2.5 line: d 40 at M 3.0:
        // 2.15 + (1.65 - 2.15) 2/1.5 = 1.4833.
        {"mesh both faces d40 M3", Mesh(40, 6, 300, 6, 300), 3.0, 1, 1.483333},
        // Cement mortar (d not read): one face M 0.7: 1.25; below M 0.4 the
        // first row, 1.46; both faces M 3.0: 1.46 - 0.33 2/1.5 = 1.02; M 4.0:
        // 0.80, which gives 1.0.
        {"mortar one face M0.7", Mortar(40), 0.7, 0, 1.25},
        {"mortar one face M0.2", Mortar(20), 0.2, 0, 1.46},
        {"mortar both faces M3", Mortar(20), 3.0, 1, 1.02},
        {"mortar both faces M4", Mortar(20), 4.0, 1, 1.0},
        {"mortar one face M1.5", Mortar(20), 1.5, 0, 1.0},
        // A mesh type without bars reads as a plain layer: both faces M 1.0.
        {"mesh without bars", Mesh(30, 0, 0, 0, 0), 1.0, 1, 1.46},
        {"negative M", Mortar(20), -1.0, 1, 1.0},
        {"no number M", Mortar(20), kNaN, 1, 1.0},
        {"slab wall is not a layer", Slab(), 0.7, 1, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qtJGType::GetEata05321(c.M, c.type.get(), c.both), c.eta0, kTol) << c.what;
}

// A steel mesh earns its factor only when the bars of each direction
// qualify (6 mm or more, spacing above 0 and up to 300 mm): the vertical
// bars for the vertical direction, the horizontal bars for the horizontal;
// the smaller diameter of one direction is never paired with the closer
// spacing of the other. One face, d 35, M 1.0: d 30 column 1.35, d 40 column
// 1.51, so 1.43 where the mesh qualifies.
TEST(JGFactors, MeshBarsQualifyDirectionByDirection) {
    struct Case {
        const char* what;
        std::unique_ptr<qtJGType> type;
        int qualified;
        double eta0;
    };
    const Case cases[] = {
        {"6@300 both ways", Mesh(35, 6, 300, 6, 300), 1, 1.43},
        {"8@100 vertical, 6@300 horizontal", Mesh(35, 8, 100, 6, 300), 1, 1.43},
        {"horizontal bars at 5000 mm", Mesh(35, 6, 300, 6, 5000), 0, 1.0},
        {"vertical bars at 5000 mm", Mesh(35, 6, 5000, 6, 300), 0, 1.0},
        // Thin bars of one direction are not helped by the other's spacing:
        // the minima of the two directions (5 mm, 100 mm) describe no bars
        // of this mesh.
        {"5@300 vertical, 8@100 horizontal", Mesh(35, 5, 300, 8, 100), 0, 1.0},
        {"8@100 vertical, 5@300 horizontal", Mesh(35, 8, 100, 5, 300), 0, 1.0},
        // A direction without bars: no mesh, and not a plain layer either.
        {"no horizontal bars", Mesh(35, 6, 300, 0, 0), 0, 1.0},
        {"a spacing of 0", Mesh(35, 6, 0, 6, 300), 0, 1.0},
        {"negative horizontal bars", Mesh(35, 6, 300, -6, 300), 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qtJGType::HasMeshBars(c.type.get()), 1);
        EXPECT_EQ(qtJGType::IsMeshQualified(c.type.get()), c.qualified);
        EXPECT_NEAR(qtJGType::GetEata05321(1.0, c.type.get(), 0), c.eta0, kTol);
    }
    // Only a steel mesh is a mesh; a mesh type without any bar has none.
    EXPECT_EQ(qtJGType::IsMeshQualified(Mortar(35).get()), 0);
    EXPECT_EQ(qtJGType::IsMeshQualified(Slab().get()), 0);
    EXPECT_EQ(qtJGType::IsMeshQualified(nullptr), 0);
    EXPECT_EQ(qtJGType::HasMeshBars(Mesh(35, 0, 0, 0, 0).get()), 0);
    EXPECT_EQ(qtJGType::HasMeshBars(Slab().get()), 0);
}

TEST(JGFactors, LayerStiffnessTable) {
    struct Case {
        const char* what;
        std::unique_ptr<qtJGType> type;
        double M;
        int both;
        double etaK0;
    };
    const Case cases[] = {
        // One face, d 40, M 3.0: 1.49 + (1.29 - 1.49) (3.0 - 1.0)/1.5 = 1.2233.
        {"one face d40 M3", Mesh(40, 6, 300, 6, 300), 3.0, 0, 1.223333},
        {"both faces M3", Mesh(40, 6, 300, 6, 300), 3.0, 1, 1.0},
        {"above M5", Mesh(40, 6, 300, 6, 300), 6.0, 0, 1.0},
        // Both faces, d 30, M 0.7: 3.57 + (2.47 - 3.57) 0.5 = 3.02.
        {"both faces d30 M0.7", Mortar(30), 0.7, 1, 3.02},
        // One face, d 30, M 4.0: 1.30 - 0.30 3/1.5 = 0.70, below 1.001: 1.0.
        {"one face d30 M4", Mortar(30), 4.0, 0, 1.0},
        // Both faces, d 25, M 1.0: (1.98 + 2.47) / 2 = 2.225.
        {"both faces d25 M1", Mortar(25), 1.0, 1, 2.225},
        {"strand mesh is another table", Strand(100), 0.7, 1, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qtJGType::GetEataK05322(c.M, c.type.get(), c.both), c.etaK0, kTol) << c.what;
}

TEST(JGFactors, StrandMeshTablesBySpacingAndMortarGrade) {
    struct Case {
        const char* what;
        int s;
        double M;
        int both;
        double eta0;
    };
    const Case cases[] = {
        // One face, M 0.7: s 80 2.42 - 0.50 0.5 = 2.17, s 120 2.25 - 0.56 0.5
        // = 1.97; s 100: 2.07.
        {"one face s100 M0.7", 100, 0.7, 0, 2.07},
        // Both faces above M 5.0 continue the 2.5..5.0 line: s 120 at M 7.5:
        // 1.52 + (1.52 - 1.72) = 1.32.
        {"both faces s120 M7.5", 120, 7.5, 1, 1.32},
        // s 200 continues the line: 2.42 + (2.25 - 2.42) 120/40 = 1.91.
        {"one face s200 M0.4", 200, 0.4, 0, 1.91},
        // Closer than 80 mm earns no more than 80 mm: 2.42.
        {"one face s40 M0.4", 40, 0.4, 0, 2.42},
        // A negative M takes the first row: both faces s 80: 3.10.
        {"negative M", 80, -1.0, 1, 3.10},
        // A mesh without a spacing earns nothing.
        {"no spacing", 0, 0.7, 1, 1.0},
    };
    for (const Case& c : cases) {
        auto t = Strand(c.s);
        EXPECT_NEAR(qtJGType::GetEata05351(c.M, t.get(), c.both), c.eta0, kTol) << c.what;
    }
    // Stiffness: one face, M 0.7: 1.55 + (1.21 - 1.55) 0.5 = 1.38; both faces,
    // M 7.5: 1.45 + (1.45 - 1.88) = 1.02; both faces M 10: 0.59, so 1.0.
    auto t = Strand(100);
    EXPECT_NEAR(qtJGType::GetEataK05352(0.7, t.get(), 0), 1.38, kTol);
    EXPECT_NEAR(qtJGType::GetEataK05352(7.5, t.get(), 1), 1.02, kTol);
    EXPECT_NEAR(qtJGType::GetEataK05352(10.0, t.get(), 1), 1.0, kTol);
    // Only the strand mesh reads these tables.
    auto mesh = Mesh(30, 6, 100, 6, 100);
    EXPECT_EQ(qtJGType::GetEata05351(0.7, mesh.get(), 0), 1.0);
    EXPECT_EQ(qtJGType::GetEataK05352(0.7, mesh.get(), 0), 1.0);
}

TEST(JGFactors, SlabWallFactorFallsWithMortarGrade) {
    auto slab = Slab();
    struct Case {
        double M;
        double eta0;
    };
    // 2.5 up to M 5; M 6.25 halfway to 2.0: 2.25; M 8.75 halfway from 2.0
    // to 1.8: 1.9; M 10: 1.8; above M 10 no increase.
    const Case cases[] = {{0.0, 2.5}, {2.5, 2.5}, {5.0, 2.5}, {6.25, 2.25}, {7.5, 2.0},
                          {8.75, 1.9}, {10.0, 1.8}, {10.5, 1.0}, {-2.0, 1.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(qtJGType::GetEata0BQ(c.M, slab.get(), 1), c.eta0, kTol) << c.M;
        EXPECT_NEAR(qtJGType::GetEata0(c.M, slab.get(), 0), c.eta0, kTol) << c.M;
    }
    auto mortar = Mortar(20);
    EXPECT_EQ(qtJGType::GetEata0BQ(2.5, mortar.get(), 1), 1.0);
}

TEST(JGFactors, StrengthFactorOfTheWallThickness) {
    auto mortar = Mortar(20);
    // e0 1.46 (one face, M 0.4) on a 240 wall: 240/240 (1.46 + 0) = 1.46
    // whatever fvE.
    for (double fvE : {50.0, 150.0, 900.0})
        EXPECT_NEAR(qtJGType::GetEatap(0.4, mortar.get(), 0, 240.0, fvE), 1.46, kTol) << fvE;
    // t 370, fvE 150 kN/m2 (0.15 N/mm2): r = 240/370 = 0.648649;
    // 0.648649 (1.46 + 0.075 0.541667 / 0.15) = 0.648649 1.730833 = 1.1227.
    EXPECT_NEAR(qtJGType::GetEatap(0.4, mortar.get(), 0, 370.0, 150.0), 1.1227027, kTol);
    // The strand mesh goes through the same form: e0 2.07 on 240: 2.07.
    auto strand = Strand(100);
    EXPECT_NEAR(qtJGType::GetEatap(0.7, strand.get(), 0, 240.0, 150.0), 2.07, kTol);
    EXPECT_EQ(qtJGType::GetEatap(0.4, nullptr, 0, 370.0, 150.0), 1.0);
    // Bad input: a zero thickness or strength gives a finite factor >= 1.
    for (double v : {qtJGType::GetEatap(0.4, mortar.get(), 0, 0.0, 150.0),
                     qtJGType::GetEatap(0.4, mortar.get(), 0, 370.0, 0.0),
                     qtJGType::GetEatap(kNaN, mortar.get(), 0, kNaN, kNaN)}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, 1.0);
    }
    // eta0 dispatch: no type and an unknown code give 1.0.
    EXPECT_EQ(qtJGType::GetEata0(0.4, nullptr, 1), 1.0);
}

TEST(JGFactors, StiffnessFactorOfTheWallThickness) {
    auto mortar = Mortar(30);
    auto mesh = Mesh(40, 6, 300, 6, 300);
    struct Case {
        const char* what;
        const qtJGType* type;
        double M;
        int both;
        double t;
        int alt;
        double etaK;
    };
    const Case cases[] = {
        // k0 3.02 (both faces, d 30, M 0.7) on 240: 3.02.
        {"both 240", mortar.get(), 0.7, 1, 240.0, 0, 3.02},
        // On 370: 0.648649 3.02 - (0.648649 - 1) 1.0 = 2.310270.
        {"both 370", mortar.get(), 0.7, 1, 370.0, 0, 2.310270},
        // k0 1.223333 (one face, d 40, M 3) on 370, c 0.75:
        // 0.793514 + 0.351351 0.75 = 1.057027.
        {"one face 370", mesh.get(), 3.0, 0, 370.0, 0, 1.057027},
        // The other form: (3.02 - 0.4) 1.67 = 4.3754.
        {"alt", mortar.get(), 0.7, 1, 240.0, 1, 4.3754},
        // k0 1.0 (M 6) on 370, one face: 0.648649 + 0.263514 = 0.912: a
        // layer never makes the wall softer, 1.0.
        {"never below 1", mortar.get(), 6.0, 0, 370.0, 0, 1.0},
        {"no type", nullptr, 0.7, 0, 370.0, 0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qtJGType::GetEataK(c.M, c.type, c.both, c.t, c.alt), c.etaK, 5e-6) << c.what;
}

TEST(JGFactors, AddedWallsAndAddedColumns) {
    struct Wall {
        int mat;
        double M;
        double eta;
    };
    // Masonry 2.0; concrete 3.8 up to M 7.5, then 3.8 - 0.3 (M - 7.5)/2.5:
    // M 10 3.5, M 40 -0.1 which gives 1.0; type 17 2.12; others 1.0.
    const Wall walls[] = {{1, 5.0, 2.0}, {2, 5.0, 2.0},  {3, 5.0, 2.0},   {6, 5.0, 3.8}, {6, 10.0, 3.5},
                          {6, 40.0, 1.0}, {17, 5.0, 2.12}, {5, 5.0, 1.0}, {0, 5.0, 1.0}};
    for (const Wall& w : walls)
        EXPECT_NEAR(qtJGType::GetEataNewWall(w.M, w.mat, 240.0), w.eta, kTol) << w.mat << " M" << w.M;

    struct Col {
        int ends, inner;
        double M;
        int flag;
        double eta;
    };
    const Col cols[] = {{1, 0, 2.5, 0, 1.1}, {2, 0, 2.5, 0, 1.3}, {2, 0, 2.6, 0, 1.1}, {0, 3, 5.0, 0, 1.1},
                        {0, 0, 1.0, 0, 1.0}, {1, 1, 2.0, 0, 1.2}, {2, 0, 2.0, 1, 1.2}, {0, 2, 2.0, 0, 1.2},
                        {1, 0, 3.0, 0, 1.0}};
    auto t = Mortar(20);
    for (const Col& c : cols)
        EXPECT_DOUBLE_EQ(t->GetEataCol5314(c.ends, c.inner, c.M, c.flag), c.eta)
            << c.ends << " " << c.inner << " " << c.M << " " << c.flag;
}
