// The material library against the printed tables of GB 50003-2011 and
// GB 50010-2010.
#include <Tivon.h>

#include <GoxData/goxGrade.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// masonry_f with every argument given; f in kN/m2.
float MasonryF(int kind, float mu, float m, int mortarType = 0, int quality = 2) {
    float f = -1.0f;
    masonry_f(&kind, &mu, &m, &mortarType, &quality, &f);
    return f;
}

struct Cell {
    int kind;
    float mu;
    float m;
    double mpa;  // the printed design strength, MPa
};

// Cells of the printed tables, the zero-mortar column included.
TEST(TivonMasonry, PrintedCellsOfEachKind) {
    const Cell cells[] = {
        // Table 3.2.1-1, fired common and perforated brick.
        {1, 30, 15, 3.94}, {1, 30, 10, 3.27}, {1, 30, 5, 2.59}, {1, 30, 0, 1.15},
        {1, 25, 7.5, 2.68}, {1, 25, 2.5, 2.06}, {1, 20, 10, 2.67}, {1, 20, 0, 0.94},
        {1, 15, 15, 2.79}, {1, 15, 2.5, 1.60}, {1, 10, 10, 1.89}, {1, 10, 7.5, 1.69},
        {1, 10, 5, 1.50}, {1, 10, 2.5, 1.30}, {1, 10, 0, 0.67},
        // Table 3.2.1-3, autoclaved sand-lime and fly-ash brick.
        {2, 25, 15, 3.60}, {2, 25, 0, 1.05}, {2, 20, 10, 2.67}, {2, 20, 7.5, 2.39},
        {2, 15, 5, 1.83}, {2, 15, 0, 0.82},
        // Table 3.2.1-4, concrete small hollow block.
        {3, 20, 20, 6.30}, {3, 20, 15, 5.68}, {3, 20, 10, 4.95}, {3, 20, 7.5, 4.44},
        {3, 20, 5, 3.94}, {3, 20, 0, 2.33}, {3, 15, 15, 4.61}, {3, 15, 0, 1.89},
        {3, 10, 10, 2.79}, {3, 10, 7.5, 2.50}, {3, 10, 5, 2.22}, {3, 10, 0, 1.31},
        {3, 7.5, 7.5, 1.93}, {3, 7.5, 5, 1.71}, {3, 7.5, 0, 1.01}, {3, 5, 5, 1.19},
        {3, 5, 0, 0.70},
        // Table 3.2.1-2, concrete common and perforated brick.
        {4, 30, 20, 4.61}, {4, 30, 15, 3.94}, {4, 30, 0, 1.15}, {4, 25, 20, 4.21},
        {4, 20, 20, 3.77}, {4, 20, 5, 2.12}, {4, 15, 15, 2.79}, {4, 15, 10, 2.31},
        {4, 15, 0, 0.82},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " MU" << c.mu << " M" << c.m);
        EXPECT_NEAR(MasonryF(c.kind, c.mu, c.m), c.mpa * 1000.0, 0.01);
    }
}

TEST(TivonMasonry, CementMortarBelowM5TakesNineTenths) {
    // Clause 3.2.3: gamma_a = 0.9 for cement mortar below M5, also for the
    // zero-mortar column; none at M5 or for mixed mortar.
    EXPECT_NEAR(MasonryF(1, 10, 2.5, 1), 1170.0, 0.01);
    EXPECT_NEAR(MasonryF(1, 10, 0, 1), 603.0, 0.01);
    EXPECT_NEAR(MasonryF(3, 10, 0, 1), 1179.0, 0.01);
    EXPECT_NEAR(MasonryF(1, 10, 5, 1), 1500.0, 0.01);
    EXPECT_NEAR(MasonryF(1, 10, 2.5, 0), 1300.0, 0.01);
    EXPECT_NEAR(MasonryF(1, 10, 2.5, 2), 1300.0, 0.01);
}

TEST(TivonMasonry, QualityIndexIsNotApplied) {
    for (int q : {1, 2, 3}) EXPECT_NEAR(MasonryF(1, 10, 5, 0, q), 1500.0, 0.01) << q;
    float mu = 10.0f, m = 5.0f, f = 0.0f;
    int kind = 1, type = 0;
    masonry_f(&kind, &mu, &m, &type, nullptr, &f);
    EXPECT_NEAR(f, 1500.0, 0.01);
}

TEST(TivonMasonry, BetweenRowsAndColumnsInterpolatesLinearly) {
    // Halfway between M5 (1.50) and M7.5 (1.69) of MU10 fired brick.
    EXPECT_NEAR(MasonryF(1, 10, 6.25), 1595.0, 0.01);
    // Between the zero column (0.67) and M2.5 (1.30): M1.
    EXPECT_NEAR(MasonryF(1, 10, 1), 670.0 + 0.4 * 630.0, 0.01);
    // Halfway between MU10 (1.89) and MU15 (2.31) at M10.
    EXPECT_NEAR(MasonryF(1, 12.5, 10), 2100.0, 0.01);
    // Block: between MU7.5 and MU10 at Mb5 (1.71, 2.22), a third of the way.
    EXPECT_NEAR(MasonryF(3, 25.0f / 3.0f, 5), 1880.0, 0.01);
}

TEST(TivonMasonry, MortarAboveARowsLastPrintedCellTakesThatCell) {
    // The code gives no MU10 fired brick in M15: the unit limits the mortar.
    EXPECT_NEAR(MasonryF(1, 10, 15), 1890.0, 0.01);
    EXPECT_NEAR(MasonryF(3, 5, 20), 1190.0, 0.01);
    EXPECT_NEAR(MasonryF(3, 10, 15), 2790.0, 0.01);
    EXPECT_NEAR(MasonryF(4, 15, 20), 2790.0, 0.01);
    // Halfway between MU10 (capped at M10: 1.89) and MU15 (M15: 2.79).
    EXPECT_NEAR(MasonryF(1, 12.5, 15), 2340.0, 0.01);
}

// Autoclaved and concrete brick below the 2011 tables' MU15 keep a lower
// strength (the 2001 edition's autoclaved MU10 row; fired brick's MU10 row
// for concrete brick), never MU15's.
TEST(TivonMasonry, BricksBelowMU15AreNotGivenMU15sStrength) {
    struct Cell {
        int kind;
        float mu, m;
        double mpa;
    } const cells[] = {
        {2, 10, 10, 1.89}, {2, 10, 7.5, 1.69}, {2, 10, 5, 1.50}, {2, 10, 0, 0.67}, {2, 10, 15, 1.89},
        {2, 12.5, 10, (1.89 + 2.31) / 2}, {4, 10, 10, 1.89}, {4, 10, 5, 1.50}, {4, 10, 20, 1.89},
    };
    for (const Cell& c : cells) {
        EXPECT_NEAR(MasonryF(c.kind, c.mu, c.m), 1000.0 * c.mpa, 0.01) << c.kind << " MU" << c.mu << " M" << c.m;
        EXPECT_LT(MasonryF(c.kind, c.mu, c.m), MasonryF(c.kind, 15, c.m)) << c.kind << " MU" << c.mu << " M" << c.m;
    }
}

// Above a table the highest row or column holds (the safe side); a unit
// grade below the lowest row has no strength in the table and gets 0. (The
// three cases below the lowest row once expected that row's strength, MU5
// fired brick 1.89 MPa at M10: a grade raised on the unsafe side.)
TEST(TivonMasonry, GradesAboveATableAreHeldAndBelowItHaveNoStrength) {
    EXPECT_NEAR(MasonryF(1, 40, 10), 3270.0, 0.01);   // MU30
    EXPECT_NEAR(MasonryF(1, 30, 30), 3940.0, 0.01);   // M15
    EXPECT_NEAR(MasonryF(1, 30, -2), 1150.0, 0.01);   // zero mortar
    EXPECT_NEAR(MasonryF(3, 30, 20), 6300.0, 0.01);   // MU20
    EXPECT_NEAR(MasonryF(4, 30, 40), 4610.0, 0.01);   // Mb20
    EXPECT_EQ(MasonryF(1, 5, 10), 0.0f);              // below MU10
    EXPECT_EQ(MasonryF(1, 9.99f, 10), 0.0f);
    EXPECT_EQ(MasonryF(2, 5, 5), 0.0f);               // below MU10, the lowest row
    EXPECT_EQ(MasonryF(4, 5, 0), 0.0f);               // below MU10, the lowest row
    EXPECT_EQ(MasonryF(3, 4, 5), 0.0f);               // below MU5
    EXPECT_NEAR(MasonryF(3, 5, 5), 1190.0, 0.01);     // MU5, the lowest row
    // The lowest rows the callers name when they refuse a grade.
    for (const auto& [kind, lowest] : {std::pair{1, 10.0f}, {2, 10.0f}, {3, 5.0f}, {4, 10.0f}, {0, 0.0f}, {5, 0.0f}}) {
        int k = kind;
        float mu = -1.0f;
        masonry_lowest_mu(&k, &mu);
        EXPECT_EQ(mu, lowest) << kind;
        if (lowest > 0.0f) {
            EXPECT_GT(MasonryF(kind, mu, 5), 0.0f) << kind;  // the lowest row has its strength
        }
    }
    float mu = -1.0f;
    masonry_lowest_mu(nullptr, &mu);
    EXPECT_EQ(mu, 0.0f);
    int kind = 1;
    masonry_lowest_mu(&kind, nullptr);  // nothing to write
}

TEST(TivonMasonry, BadArgumentsGiveZeroAndNoCrash) {
    for (int kind : {0, 5, 17, -1}) EXPECT_EQ(MasonryF(kind, 10, 5), 0.0f) << kind;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(MasonryF(1, nan, 5), 0.0f);
    EXPECT_EQ(MasonryF(1, 10, nan), 0.0f);
    EXPECT_EQ(MasonryF(1, inf, 5), 0.0f);
    int kind = 1, type = 0, q = 2;
    float mu = 10.0f, m = 5.0f, f = -1.0f;
    masonry_f(&kind, nullptr, &m, &type, &q, &f);
    EXPECT_EQ(f, 0.0f);
    f = -1.0f;
    masonry_f(nullptr, &mu, &m, &type, &q, &f);
    EXPECT_EQ(f, 0.0f);
    masonry_f(&kind, &mu, &m, &type, &q, nullptr);  // nothing to write
    f = -1.0f;
    masonry_f(&kind, &mu, &m, nullptr, &q, &f);     // no mortar type: not cement
    EXPECT_NEAR(f, 1500.0, 0.01);
}

struct Modulus {
    int kind;
    float m;
    double factor;  // E / f of Table 3.2.5-1
};

TEST(TivonMasonry, ModulusIsTheTablesMultipleOfF) {
    const Modulus rows[] = {
        {1, 15, 1600}, {1, 10, 1600}, {1, 7.5, 1600}, {1, 5, 1600}, {1, 2.5, 1390}, {1, 0, 1390},
        {2, 10, 1060}, {2, 5, 1060}, {2, 0, 1060},
        {3, 20, 1700}, {3, 10, 1700}, {3, 8, 1600}, {3, 7.5, 1600}, {3, 5, 1500}, {3, 0, 1500},
        {4, 20, 1600}, {4, 5, 1600}, {4, 0, 1600},
    };
    for (const Modulus& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " M" << r.m);
        int kind = r.kind;
        float m = r.m, f = 2000.0f, e = 0.0f, g = 0.0f;  // f = 2.0 MPa
        get_masonry_ec(&m, &f, &kind, &e, &g);
        EXPECT_NEAR(e, r.factor * 2.0, 1e-3);
        EXPECT_NEAR(g, 0.4 * r.factor * 2.0, 1e-3);
    }
}

TEST(TivonMasonry, ModulusOfCementMortarUsesTheUnreducedStrength) {
    // The way a storey takes its modulus: f from masonry_f, the 0.9 of
    // cement mortar divided back out, then E = 1390 f for MU10 in M2.5.
    int kind = 1, type = 1, q = 2;
    float mu = 10.0f, m = 2.5f, f = 0.0f, e = 0.0f, g = 0.0f;
    masonry_f(&kind, &mu, &m, &type, &q, &f);
    f = f / 0.9f;
    get_masonry_ec(&m, &f, &kind, &e, &g);
    EXPECT_NEAR(e, 1390.0 * 1.30, 0.01);
    EXPECT_NEAR(g, 0.4 * 1390.0 * 1.30, 0.01);
}

TEST(TivonMasonry, ModulusWithBadArgumentsIsZero) {
    float m = 5.0f, f = 1500.0f, e = -1.0f, g = -1.0f;
    int kind = 9;
    get_masonry_ec(&m, &f, &kind, &e, &g);
    EXPECT_EQ(e, 0.0f);
    EXPECT_EQ(g, 0.0f);
    kind = 1;
    f = 0.0f;
    get_masonry_ec(&m, &f, &kind, &e, &g);
    EXPECT_EQ(e, 0.0f);
    f = 1500.0f;
    get_masonry_ec(&m, &f, &kind, &e, nullptr);  // G not asked for
    EXPECT_NEAR(e, 2400.0, 1e-3);
    get_masonry_ec(nullptr, &f, &kind, &e, &g);
    EXPECT_EQ(e, 0.0f);
}

struct Concrete {
    float grade;
    double fck, fc, ft, ftk, ec;
};

void ExpectConcrete(const Concrete& c) {
    SCOPED_TRACE(testing::Message() << "C" << c.grade);
    float grade = c.grade, o1 = -1, o2 = -1, o3 = -1, o4 = -1, o5 = -1;
    concrete_strength(&grade, &o1, &o2, &o3, &o4, &o5);
    EXPECT_NEAR(o1, c.fck, 1e-4);
    EXPECT_NEAR(o2, c.fc, 1e-4);
    EXPECT_NEAR(o3, c.ft, 1e-4);
    EXPECT_NEAR(o4, c.ftk, 1e-4);
    EXPECT_NEAR(o5, c.ec, 1e-2);
}

TEST(TivonConcrete, C30GivesFcSecondAndFtThird) {
    float grade = 30.0f, o1 = 0, o2 = 0, o3 = 0, o4 = 0, o5 = 0;
    concrete_strength(&grade, &o1, &o2, &o3, &o4, &o5);
    EXPECT_FLOAT_EQ(o2, 14.3f);  // fc, Table 4.1.4-1
    EXPECT_FLOAT_EQ(o3, 1.43f);  // ft, Table 4.1.4-2
    EXPECT_FLOAT_EQ(o5, 3.0e4f);  // Ec, Table 4.1.5
}

TEST(TivonConcrete, PrintedClasses) {
    const Concrete rows[] = {
        {15, 10.0, 7.2, 0.91, 1.27, 2.20e4}, {20, 13.4, 9.6, 1.10, 1.54, 2.55e4},
        {25, 16.7, 11.9, 1.27, 1.78, 2.80e4}, {30, 20.1, 14.3, 1.43, 2.01, 3.00e4},
        {35, 23.4, 16.7, 1.57, 2.20, 3.15e4}, {40, 26.8, 19.1, 1.71, 2.39, 3.25e4},
        {45, 29.6, 21.1, 1.80, 2.51, 3.35e4}, {50, 32.4, 23.1, 1.89, 2.64, 3.45e4},
        {55, 35.5, 25.3, 1.96, 2.74, 3.55e4}, {60, 38.5, 27.5, 2.04, 2.85, 3.60e4},
        {65, 41.5, 29.7, 2.09, 2.93, 3.65e4}, {70, 44.5, 31.8, 2.14, 2.99, 3.70e4},
        {75, 47.4, 33.8, 2.18, 3.05, 3.75e4}, {80, 50.2, 35.9, 2.22, 3.11, 3.80e4},
    };
    for (const Concrete& c : rows) ExpectConcrete(c);
}

TEST(TivonConcrete, BetweenClassesInterpolatesAndOutsideClamps) {
    // C32.5, halfway between C30 and C35.
    ExpectConcrete({32.5f, 21.75, 15.5, 1.50, 2.105, 3.075e4});
    // C22, two fifths of the way from C20 to C25.
    ExpectConcrete({22.0f, 13.4 + 0.4 * 3.3, 9.6 + 0.4 * 2.3, 1.10 + 0.4 * 0.17, 1.54 + 0.4 * 0.24, 2.65e4});
    // A storey without concrete walls asks for grade 0: C15's values.
    ExpectConcrete({0.0f, 10.0, 7.2, 0.91, 1.27, 2.20e4});
    ExpectConcrete({100.0f, 50.2, 35.9, 2.22, 3.11, 3.80e4});
}

TEST(TivonConcrete, BadArgumentsGiveZeroAndNoCrash) {
    float o1 = -1, o2 = -1, o3 = -1, o4 = -1, o5 = -1;
    concrete_strength(nullptr, &o1, &o2, &o3, &o4, &o5);
    for (float o : {o1, o2, o3, o4, o5}) EXPECT_EQ(o, 0.0f);
    float grade = std::numeric_limits<float>::quiet_NaN();
    o1 = o2 = o3 = o4 = o5 = -1;
    concrete_strength(&grade, &o1, &o2, &o3, &o4, &o5);
    for (float o : {o1, o2, o3, o4, o5}) EXPECT_EQ(o, 0.0f);
    grade = 30.0f;
    o5 = 0;
    concrete_strength(&grade, nullptr, nullptr, nullptr, nullptr, &o5);  // only Ec asked for
    EXPECT_FLOAT_EQ(o5, 3.0e4f);
}

TEST(TivonSteel, EveryCodeAgreesWithTheHostGradeTable) {
    // Library code, host grade code (goxRebarGrade), printed fy.
    struct Row {
        int library, grade;
        double fy;
    };
    const Row rows[] = {{12, 1, 210}, {2, 2, 300}, {3, 3, 360}, {13, 4, 360}, {11, 5, 435}, {1, 6, 270}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.library);
        int code = r.library;
        float o1 = -1, o2 = -1, o3 = -1;
        steel_strength(&code, &o1, &o2, &o3);
        EXPECT_EQ(static_cast<double>(o1), goxRebarGrade::FyOfCode(r.grade));
        EXPECT_EQ(static_cast<double>(o1), r.fy);
        EXPECT_EQ(o2, 0.0f);
        EXPECT_EQ(o3, 0.0f);
    }
}

TEST(TivonSteel, UnknownCodeGivesZero) {
    for (int code : {0, 4, 5, 6, 14, -1, 99}) {
        float o1 = -1, o2 = -1, o3 = -1;
        steel_strength(&code, &o1, &o2, &o3);
        EXPECT_EQ(o1, 0.0f) << code;
        EXPECT_EQ(o2, 0.0f) << code;
        EXPECT_EQ(o3, 0.0f) << code;
    }
    float o1 = -1;
    steel_strength(nullptr, &o1, nullptr, nullptr);
    EXPECT_EQ(o1, 0.0f);
}

}  // namespace
