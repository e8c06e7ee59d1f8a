// The material library: the design-code tables of masonry (GB 50003-2011),
// concrete (GB 50010-2010) and rebar strengths. docs/materials.md states the
// conventions: units, the tables' ends, interpolation and the zero-mortar
// column.
#include <Tivon.h>

#include <GoxData/goxGrade.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// A cell that the code leaves empty ("—"): the unit grade is not combined
// with that mortar grade.
constexpr double kNone = -1.0;

// A masonry strength table: rows by unit grade MU, columns by mortar grade M,
// both ascending; column 0 is the mortar of zero strength (fresh mortar,
// GB 50003-2011 clause 3.2.4). Values in MPa for construction-quality grade B.
// The empty cells of a row are all on its high-mortar side.
struct MasonryTable {
    const double* mu;
    std::size_t rows;
    const double* mortar;
    std::size_t cols;
    const double* cells;  // rows x cols, row by row
};

// GB 50003-2011 Table 3.2.1-1: fired common and fired perforated brick.
constexpr double kBrickMU[] = {10.0, 15.0, 20.0, 25.0, 30.0};
constexpr double kBrickM[] = {0.0, 2.5, 5.0, 7.5, 10.0, 15.0};
constexpr double kBrickF[] = {
    // 0     M2.5  M5    M7.5  M10   M15
    0.67, 1.30, 1.50, 1.69, 1.89, kNone,  // MU10
    0.82, 1.60, 1.83, 2.07, 2.31, 2.79,   // MU15
    0.94, 1.84, 2.12, 2.39, 2.67, 3.22,   // MU20
    1.05, 2.06, 2.37, 2.68, 2.98, 3.60,   // MU25
    1.15, 2.26, 2.59, 2.93, 3.27, 3.94,   // MU30
};

// GB 50003-2011 Table 3.2.1-3: autoclaved sand-lime and autoclaved fly-ash
// common brick (mortar grades Ms). The 2011 table starts at MU15; the MU10
// row is that of GB 50003-2001 Table 3.2.1-2, so that an existing building
// of MU10 brick keeps its own, lower strength instead of taking MU15's.
constexpr double kAutoclavedMU[] = {10.0, 15.0, 20.0, 25.0};
constexpr double kAutoclavedM[] = {0.0, 5.0, 7.5, 10.0, 15.0};
constexpr double kAutoclavedF[] = {
    // 0     Ms5   Ms7.5 Ms10  Ms15
    0.67, 1.50, 1.69, 1.89, kNone,  // MU10 (GB 50003-2001)
    0.82, 1.83, 2.07, 2.31, 2.79,  // MU15
    0.94, 2.12, 2.39, 2.67, 3.22,  // MU20
    1.05, 2.37, 2.68, 2.98, 3.60,  // MU25
};

// GB 50003-2011 Table 3.2.1-4: single-row concrete and light-aggregate
// concrete small hollow block laid hole on hole (mortar grades Mb).
constexpr double kBlockMU[] = {5.0, 7.5, 10.0, 15.0, 20.0};
constexpr double kBlockM[] = {0.0, 5.0, 7.5, 10.0, 15.0, 20.0};
constexpr double kBlockF[] = {
    // 0     Mb5   Mb7.5 Mb10  Mb15  Mb20
    0.70, 1.19, kNone, kNone, kNone, kNone,  // MU5
    1.01, 1.71, 1.93, kNone, kNone, kNone,   // MU7.5
    1.31, 2.22, 2.50, 2.79, kNone, kNone,    // MU10
    1.89, 3.20, 3.61, 4.02, 4.61, kNone,     // MU15
    2.33, 3.94, 4.44, 4.95, 5.68, 6.30,      // MU20
};

// GB 50003-2011 Table 3.2.1-2: concrete common and concrete perforated brick
// (mortar grades Mb). The table starts at MU15, whose row equals fired
// brick's; below it the fired-brick MU10 row of Table 3.2.1-1 is taken, so
// that a weaker unit never gets MU15's strength.
constexpr double kConcreteBrickMU[] = {10.0, 15.0, 20.0, 25.0, 30.0};
constexpr double kConcreteBrickM[] = {0.0, 5.0, 7.5, 10.0, 15.0, 20.0};
constexpr double kConcreteBrickF[] = {
    // 0     Mb5   Mb7.5 Mb10  Mb15  Mb20
    0.67, 1.50, 1.69, 1.89, kNone, kNone,  // MU10 (fired brick's)
    0.82, 1.83, 2.07, 2.31, 2.79, kNone,  // MU15
    0.94, 2.12, 2.39, 2.67, 3.22, 3.77,   // MU20
    1.05, 2.37, 2.68, 2.98, 3.60, 4.21,   // MU25
    1.15, 2.59, 2.93, 3.27, 3.94, 4.61,   // MU30
};

template <std::size_t R, std::size_t C>
constexpr MasonryTable Table(const double (&mu)[R], const double (&m)[C], const double (&cells)[R * C]) {
    return {mu, R, m, C, cells};
}

// By kind: 1 fired clay brick, 2 autoclaved brick, 3 concrete block,
// 4 concrete brick.
constexpr MasonryTable kMasonry[] = {
    Table(kBrickMU, kBrickM, kBrickF),
    Table(kAutoclavedMU, kAutoclavedM, kAutoclavedF),
    Table(kBlockMU, kBlockM, kBlockF),
    Table(kConcreteBrickMU, kConcreteBrickM, kConcreteBrickF),
};
constexpr int kKinds = static_cast<int>(sizeof(kMasonry) / sizeof(kMasonry[0]));

// GB 50003-2011 Table 3.2.5-1: elastic modulus E as a multiple of the design
// compressive strength f, by kind and mortar grade. Columns M2.5, M5, M7.5
// and M10 or above; an empty cell takes the next higher mortar grade's value.
constexpr double kModulusM[] = {2.5, 5.0, 7.5, 10.0};
constexpr double kModulusFactor[kKinds][4] = {
    {1390.0, 1600.0, 1600.0, 1600.0},  // fired common and perforated brick
    {1060.0, 1060.0, 1060.0, 1060.0},  // autoclaved sand-lime and fly-ash brick (M2.5: —)
    {1500.0, 1500.0, 1600.0, 1700.0},  // concrete block, not grouted (M2.5: —)
    {1600.0, 1600.0, 1600.0, 1600.0},  // concrete common and perforated brick (M2.5: —)
};

// GB 50003-2011 clause 3.2.5: shear modulus G = 0.4 E.
constexpr double kShearToElastic = 0.4;

// GB 50003-2011 clause 3.2.3 item 2: masonry laid in cement mortar below M5
// takes gamma_a = 0.9 on the strengths of clause 3.2.1.
constexpr double kCementMortarFactor = 0.9;
constexpr double kCementMortarBelow = 5.0;

// Concrete strength classes C15 .. C80 in steps of 5.
constexpr double kConcreteFirst = 15.0;
constexpr double kConcreteStep = 5.0;
constexpr std::size_t kConcreteRows = 14;
struct ConcreteRow {
    double fck;  // GB 50010-2010 Table 4.1.3-1, N/mm2
    double ftk;  // GB 50010-2010 Table 4.1.3-2, N/mm2
    double fc;   // GB 50010-2010 Table 4.1.4-1, N/mm2
    double ft;   // GB 50010-2010 Table 4.1.4-2, N/mm2
    double ec;   // GB 50010-2010 Table 4.1.5, 1e4 N/mm2
};
constexpr ConcreteRow kConcrete[kConcreteRows] = {
    {10.0, 1.27, 7.2, 0.91, 2.20},   // C15
    {13.4, 1.54, 9.6, 1.10, 2.55},   // C20
    {16.7, 1.78, 11.9, 1.27, 2.80},  // C25
    {20.1, 2.01, 14.3, 1.43, 3.00},  // C30
    {23.4, 2.20, 16.7, 1.57, 3.15},  // C35
    {26.8, 2.39, 19.1, 1.71, 3.25},  // C40
    {29.6, 2.51, 21.1, 1.80, 3.35},  // C45
    {32.4, 2.64, 23.1, 1.89, 3.45},  // C50
    {35.5, 2.74, 25.3, 1.96, 3.55},  // C55
    {38.5, 2.85, 27.5, 2.04, 3.60},  // C60
    {41.5, 2.93, 29.7, 2.09, 3.65},  // C65
    {44.5, 2.99, 31.8, 2.14, 3.70},  // C70
    {47.4, 3.05, 33.8, 2.18, 3.75},  // C75
    {50.2, 3.11, 35.9, 2.22, 3.80},  // C80
};

// The library's rebar codes and the host's grade codes of goxRebarGrade.
struct SteelCode {
    int library;
    int grade;
};
constexpr SteelCode kSteel[] = {
    {12, 1},  // HPB235
    {2, 2},   // HRB335
    {3, 3},   // HRB400
    {13, 4},  // RRB400
    {11, 5},  // HRB500
    {1, 6},   // HPB300
};

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// The segment [i, i + 1] of an ascending axis of n >= 1 points that holds x
// (x already within the axis) and the fraction of x along it.
void Locate(const double* axis, std::size_t n, double x, std::size_t& i, double& t) {
    i = 0;
    t = 0.0;
    if (n < 2) return;
    while (i + 2 < n && x > axis[i + 1]) ++i;
    const double span = axis[i + 1] - axis[i];
    t = span > 0.0 ? std::clamp((x - axis[i]) / span, 0.0, 1.0) : 0.0;
}

// Strength of one row at mortar grade m: the row's mortar grades beyond its
// last printed cell are not combined with that unit, so m is capped there.
double RowStrength(const MasonryTable& table, std::size_t row, double m) {
    const double* cells = table.cells + row * table.cols;
    std::size_t last = 0;
    while (last + 1 < table.cols && cells[last + 1] != kNone) ++last;
    m = std::clamp(m, table.mortar[0], table.mortar[last]);
    std::size_t j = 0;
    double t = 0.0;
    Locate(table.mortar, last + 1, m, j, t);
    if (last == 0) return cells[0];
    return Lerp(cells[j], cells[j + 1], t);
}

// A unit grade below the table's lowest row has no strength in the table: it
// is never raised to that row (which would be on the unsafe side), and the
// caller gets 0. Above the highest row the highest row holds (the safe side).
double MasonryStrength(const MasonryTable& table, double mu, double m) {
    if (mu < table.mu[0])
        return 0.0;
    mu = std::min(mu, table.mu[table.rows - 1]);
    m = std::clamp(m, table.mortar[0], table.mortar[table.cols - 1]);
    std::size_t i = 0;
    double t = 0.0;
    Locate(table.mu, table.rows, mu, i, t);
    const double low = RowStrength(table, i, m);
    if (table.rows < 2) return low;
    return Lerp(low, RowStrength(table, i + 1, m), t);
}

bool ValidKind(const int* kind) { return kind && *kind >= 1 && *kind <= kKinds; }

void Put(float* out, double value) {
    if (out) *out = static_cast<float>(value);
}

}  // namespace

void masonry_f(int* kind, float* MU, float* M, int* mortarType, int* quality, float* f) {
    (void)quality;  // the callers apply their own construction-quality factors
    if (!f) return;
    *f = 0.0f;
    if (!ValidKind(kind) || !MU || !M || !std::isfinite(*MU) || !std::isfinite(*M)) return;
    const MasonryTable& table = kMasonry[*kind - 1];
    const double m = std::max(0.0, static_cast<double>(*M));
    double value = MasonryStrength(table, *MU, m);
    if (mortarType && *mortarType == 1 && m < kCementMortarBelow) value *= kCementMortarFactor;
    *f = static_cast<float>(value * 1000.0);  // MPa to kN/m2
}

void masonry_lowest_mu(int* kind, float* mu) {
    if (!mu)
        return;
    *mu = 0.0f;
    if (!ValidKind(kind))
        return;
    *mu = static_cast<float>(kMasonry[*kind - 1].mu[0]);
}

void get_masonry_ec(float* M, float* f, int* kind, float* E, float* G) {
    Put(E, 0.0);
    Put(G, 0.0);
    if (!ValidKind(kind) || !M || !f || !std::isfinite(*M) || !std::isfinite(*f) || *f <= 0.0f) return;
    // The column of the highest printed mortar grade not above M; below the
    // lowest column, the lowest.
    std::size_t col = 0;
    while (col + 1 < std::size(kModulusM) && static_cast<double>(*M) >= kModulusM[col + 1]) ++col;
    const double e = kModulusFactor[*kind - 1][col] * static_cast<double>(*f) / 1000.0;  // f in kN/m2
    Put(E, e);
    Put(G, kShearToElastic * e);
}

void concrete_strength(float* grade, float* o1, float* o2, float* o3, float* o4, float* o5) {
    for (float* o : {o1, o2, o3, o4, o5}) Put(o, 0.0);
    if (!grade || !std::isfinite(*grade)) return;
    const double last = kConcreteFirst + kConcreteStep * static_cast<double>(kConcreteRows - 1);
    const double g = std::clamp(static_cast<double>(*grade), kConcreteFirst, last);
    std::size_t i = std::min(static_cast<std::size_t>((g - kConcreteFirst) / kConcreteStep), kConcreteRows - 2);
    const double t = std::clamp((g - kConcreteFirst - kConcreteStep * static_cast<double>(i)) / kConcreteStep, 0.0, 1.0);
    const ConcreteRow& a = kConcrete[i];
    const ConcreteRow& b = kConcrete[i + 1];
    Put(o1, Lerp(a.fck, b.fck, t));
    Put(o2, Lerp(a.fc, b.fc, t));
    Put(o3, Lerp(a.ft, b.ft, t));
    Put(o4, Lerp(a.ftk, b.ftk, t));
    Put(o5, Lerp(a.ec, b.ec, t) * 1.0e4);
}

void steel_strength(int* code, float* o1, float* o2, float* o3) {
    Put(o1, 0.0);
    Put(o2, 0.0);
    Put(o3, 0.0);
    if (!code) return;
    for (const SteelCode& s : kSteel) {
        if (s.library == *code) {
            Put(o1, goxRebarGrade::FyOfCode(s.grade));
            return;
        }
    }
}
