// Design-code formulas of masonry walls: shear strength fv (GBJ 3-88 and
// GB 50003-2011), seismic shear strength fvE (GB 50011-2010 7.2.6), the
// participation factor of horizontal bars (GB 50011-2010 Table 7.2.7), the
// opening factor of a pier (GB 50011-2010 Table 7.2.3), the strength
// adjustment factor gamma_a (GB 50003-2011 3.2.3, 4.1.5), the masonry and
// concrete strengths and moduli through the host material library, the
// material record of the finite-element model and the maximum seismic
// influence coefficients (GB 50011-2010 Table 5.1.4-1).
//
// Units: M and MU in MPa; areas in mm2 unless said otherwise; fv, fvE, sigma0
// and the masonry design strength f in kPa (1000 x MPa); moduli in MPa.
// No function here returns NaN or infinity: bad input gives 0 or the bounded
// table value, as each function says.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMaterial.h"
#include "kivelt/qtProject.h"

#include <Tivon.h>
#include <ruvSPara.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Material codes of the masonry model.
constexpr int kMatFiredBrick = 1;
constexpr int kMatAutoclavedBrick = 2;
constexpr int kMatBlock = 3;
constexpr int kMatSteel = 5;
constexpr int kMatConcrete = 6;
constexpr int kMatConcreteBrick = 17;

constexpr int kCementMortar = 1;

constexpr int kQualityA = 110201;
constexpr int kQualityB = 110202;
constexpr int kQualityC = 110203;

constexpr int kCriterionA = 160201;
constexpr int kCriterionB = 160202;

struct Pt {
    double x;
    double y;
};

// Linear interpolation in a breakpoint table with ascending x; below the first
// point the first value, from the last point upward the last value.
template <std::size_t N>
double Interp(const Pt (&t)[N], double x) {
    if (!(x > t[0].x))
        return t[0].y;
    for (std::size_t k = 1; k < N; ++k) {
        if (x < t[k].x) {
            const Pt& a = t[k - 1];
            const Pt& b = t[k];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return t[N - 1].y;
}

const qtProject* Project() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetConstProject() : nullptr;
}

// The shear strengths follow the 1989 formulas while an appraisal after
// criterion 160201 or 160202 is on, else the current editions.
bool Is1989InForce() {
    const qtProject* p = Project();
    if (!p || !p->IsJDJG())
        return false;
    const int c = p->GetAppraiserCriterion();
    return c == kCriterionA || c == kCriterionB;
}

// Small-section factor (GB 50003-2011 3.2.3-1): A + 0.7 below 0.3 m2, else
// 1.0. A section that is negative or not a number counts as 0.
double SectionFactor(double areaM2) {
    const double a = areaM2 > 0.0 ? areaM2 : 0.0;
    return a < 0.3 ? a + 0.7 : 1.0;
}

// Construction-quality factor (GB 50003-2011 4.1.5): A 1.05, C 0.89, B 1.0.
double QualityFactor(int quality) {
    if (quality == kQualityA)
        return 1.05;
    if (quality == kQualityC)
        return 0.89;
    return 1.0;
}

bool GoodGrade(double m) { return std::isfinite(m) && m > 0.0; }

// A mortar grade the factors apply to: M0, fresh mortar (GB 50003-2011
// 3.2.4), is one; its masonry has the compressive strength of the tables'
// zero column, which the factors of 3.2.3 adjust as any other.
bool GradeOrFresh(double m) { return std::isfinite(m) && m >= 0.0; }

// Shear strength along the bed joints, kPa, quality grade B, mixed mortar.
// 1988 masonry code (GBJ 3-88): brick masonry of all kinds.
constexpr Pt kFv1989Brick[] = {{0.0, 0.0},    {0.4, 40.0},   {1.0, 60.0},   {2.5, 90.0},
                               {5.0, 120.0},  {7.5, 150.0},  {10.0, 180.0}, {15.0, 240.0}};
// GBJ 3-88: hollow concrete blocks; the 7.5-10 slope (8 kPa per MPa) goes on above 10.
constexpr Pt kFv1989Block[] = {{0.0, 0.0}, {2.5, 50.0}, {5.0, 70.0}, {7.5, 80.0}, {10.0, 100.0}};
constexpr double kFv1989BlockSlope = 8.0;

// GB 50003-2011 Table 3.2.2 (shear): fired and concrete brick 0.17 / 0.14 /
// 0.11 / 0.08 MPa at >= M10 / M7.5 / M5 / M2.5; below M2.5 towards zero.
constexpr Pt kFv2010Brick[] = {{0.0, 0.0},   {0.4, 37.0},   {1.0, 56.0},  {2.5, 80.0},
                               {5.0, 110.0}, {7.5, 140.0},  {10.0, 170.0}};
// GB 50003 Table 3.2.2: autoclaved brick 0.12 / 0.10 / 0.08 (/ 0.06 at M2.5, 2001 edition).
constexpr Pt kFv2010Autoclaved[] = {{0.0, 0.0}, {2.5, 60.0}, {5.0, 80.0}, {7.5, 100.0}, {10.0, 120.0}};
// GB 50003-2011 Table 3.2.2: concrete blocks 0.09 / 0.08 / 0.06 at >= Mb10 / Mb7.5 / Mb5.
constexpr Pt kFv2010Block[] = {{0.0, 0.0}, {5.0, 60.0}, {7.5, 80.0}, {10.0, 90.0}};

// GB 50011-2010 Table 7.2.6, brick masonry: zeta_N by sigma0 / fv. The table
// gives no value above 12; the last value is held (it rises with sigma0).
constexpr Pt kZetaNBrick[] = {{0.0, 0.80}, {1.0, 0.99}, {3.0, 1.25}, {5.0, 1.47},
                              {7.0, 1.65}, {10.0, 1.90}, {12.0, 2.05}};

// GB 50011-2010 Table 7.2.7: zeta_s by the height-to-length ratio of the pier.
constexpr Pt kZetaS[] = {{0.4, 0.10}, {0.6, 0.12}, {0.8, 0.14}, {1.0, 0.15}, {1.2, 0.12}};

// fvE for the 1989 route: zeta_N = sqrt(1 + 0.45 sigma0 / fv) / 1.2.
double Fve1989(double fv, double sigma0) { return std::sqrt(1.0 + 0.45 * sigma0 / fv) / 1.2 * fv; }

// The compressive stress of a seismic shear check: tension gives no benefit,
// so a negative stress counts as 0.
double Sigma0ForShear(double sigma0) { return sigma0 > 0.0 ? sigma0 : 0.0; }

// Maximum horizontal seismic influence coefficients, GB 50011-2010 Table
// 5.1.4-1, by intensity code 30201 .. 30206 (6, 7, 7.5, 8, 8.5, 9 degrees).
struct AlphaRow {
    int code;
    float frequent;
    float rare;
};
constexpr AlphaRow kAlphaMax[] = {
    {30201, 0.04f, 0.28f}, {30202, 0.08f, 0.50f}, {30203, 0.12f, 0.72f},
    {30204, 0.16f, 0.90f}, {30205, 0.24f, 1.20f}, {30206, 0.32f, 1.40f},
};

const AlphaRow* AlphaRowOf(int intensity) {
    for (const AlphaRow& r : kAlphaMax)
        if (r.code == intensity)
            return &r;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- shear strength fv

double KiveltFun::GetFvOfQT1989(double M, int material, int, int, int mortarType, double area) {
    if (!GoodGrade(M))
        return 0.0;
    double t = 0.0;
    switch (material) {
    case kMatFiredBrick:
    case kMatAutoclavedBrick:
    case kMatConcreteBrick:
        t = Interp(kFv1989Brick, M);
        break;
    case kMatBlock:
        t = M < 10.0 ? Interp(kFv1989Block, M) : 100.0 + kFv1989BlockSlope * (M - 10.0);
        break;
    default:
        return 0.0;
    }
    const double g1 = mortarType == kCementMortar ? 0.75 : 1.0;
    return SectionFactor(area * kUnitK_2) * g1 * t;
}

double KiveltFun::GetFvOfQT2010(double M, int material, int, int quality, int mortarType, double area) {
    if (!GoodGrade(M))
        return 0.0;
    double t = 0.0;
    switch (material) {
    case kMatFiredBrick:
    case kMatConcreteBrick:
        t = Interp(kFv2010Brick, M);
        break;
    case kMatAutoclavedBrick:
        t = Interp(kFv2010Autoclaved, M);
        break;
    case kMatBlock:
        t = Interp(kFv2010Block, M);
        break;
    default:
        return 0.0;
    }
    // GB 50003-2011 3.2.3-2: cement mortar below M5, 0.8 on the shear strength.
    const double g1 = mortarType == kCementMortar && M < 4.999 ? 0.8 : 1.0;
    return SectionFactor(area * kUnitK_2) * g1 * QualityFactor(quality) * t;
}

double KiveltFun::GetFvOfQT(double M, int material, int unused, int quality, int mortarType, double area) {
    if (Is1989InForce())
        return GetFvOfQT1989(M, material, unused, 0, mortarType, area);
    return GetFvOfQT2010(M, material, unused, quality, mortarType, area);
}

// ---------------------------------------------------------------- seismic shear strength fvE

double KiveltFun::CalcFve1989(double fv, double area, int, double sigma0) {
    if (!(fv > 0.0) || !(area > 0.0) || !std::isfinite(fv) || !std::isfinite(sigma0))
        return 0.0;
    return Fve1989(fv, Sigma0ForShear(sigma0));
}

double KiveltFun::CalcFve2010(double fv, double area, int material, double sigma0) {
    if (!(fv > 0.0) || !(area > 0.0) || !std::isfinite(fv) || !std::isfinite(sigma0))
        return 0.0;
    const double s = Sigma0ForShear(sigma0) / fv;
    if (material == kMatBlock) {
        // GB 50011-2010 7.2.6, small blocks: the table's 1.23 ... 3.92 as formulas.
        if (s <= 6.5)
            return (1.0 + 0.23 * s) * fv;
        if (s <= 16.0)
            return (1.52 + 0.15 * s) * fv;
        return 3.92 * fv;
    }
    return Interp(kZetaNBrick, s) * fv;
}

double KiveltFun::CalcFve(double fv, double area, int material, double sigma0) {
    if (Is1989InForce())
        return CalcFve1989(fv, area, 0, sigma0);
    return CalcFve2010(fv, area, material, sigma0);
}

// ---------------------------------------------------------------- pier factors

double KiveltFun::GetZataSOfSmallWall(double ratio) {
    if (std::isnan(ratio))
        return kZetaS[0].y;
    return Interp(kZetaS, ratio);
}

double KiveltFun::GetFai0ByDKRatio(double opening, double gross) {
    // GB 50011-2010 Table 7.2.3: 0.98, 0.94, 0.88 at opening ratios 0.1, 0.2, 0.3.
    const double r = gross > 0.0 ? opening / gross : std::nan("");
    double phi = 0.88;
    if (r <= 0.1)
        phi = 1.0 - 0.2 * r;
    else if (r <= 0.2)
        phi = 0.98 - 0.4 * (r - 0.1);
    else if (r <= 0.3)
        phi = 0.94 - 0.6 * (r - 0.2);
    return std::clamp(phi, 0.88, 1.0);
}

// ---------------------------------------------------------------- strength adjustment gamma_a

double KiveltFun::GetGamaAOfWallStrength89(double M, int mortarType, int, int, double area) {
    if (!GradeOrFresh(M))
        return 0.0;
    return SectionFactor(area * kUnitK_2) * (mortarType == kCementMortar ? 0.75 : 1.0);
}

double KiveltFun::GetGamaAOfWallStrength(double M, int mortarType, int quality, int kind, double area) {
    if (!GradeOrFresh(M))
        return 0.0;
    // The compressive strength of the material library already carries the
    // 0.9 of cement mortar below M5; only shear and tension take 0.8 here.
    const double g1 = mortarType == kCementMortar && M < 4.999 && kind == 2 ? 0.8 : 1.0;
    return SectionFactor(area * kUnitK_2) * g1 * QualityFactor(quality);
}

double KiveltFun::GetGamaAOfWallStrength2002(double M, int mortarType, int quality, int kind, double areaM2) {
    if (!GradeOrFresh(M))
        return 0.0;
    double g1 = 1.0;
    if (mortarType == kCementMortar)
        g1 = kind == 1 ? 0.9 : 0.8;
    return SectionFactor(areaM2) * g1 * QualityFactor(quality);
}

// ---------------------------------------------------------------- material library

namespace {

// The strength, modulus and shear modulus of one masonry, from the material
// library: a pure function of the grades, the mortar, the material and the
// construction quality.
struct MasonryValues {
    double f = 0.0, E = 0.0, G = 0.0;
};

MasonryValues LookUpMasonry(float MU, float M, int mortarType, int material, int quality) {
    int q = quality - 110200;
    if (q < 1 || q > 3)
        q = 2;

    float m = 0.0f;
    if (std::isfinite(M) && M >= 0.01f)
        m = std::min(M, 20.0f);

    int mat = kMatFiredBrick;
    if (material == kMatFiredBrick || material == kMatAutoclavedBrick || material == kMatBlock)
        mat = material;
    else if (material == kMatConcreteBrick)
        mat = 4;

    // The unit grade goes to the library as it is: a grade below its table's
    // lowest row (MU5 fired brick) has no strength there and gets 0, never
    // the lowest row's; the model's readers refuse such a grade with its
    // reason before a calculation (CheckMasonryUnitGrade). Above the table
    // the library holds the highest row.
    const float mu = MU;

    MasonryValues out;
    float muArg = mu, mArg = m, f0 = 0.0f;
    int typeArg = mortarType, qArg = q, matArg = mat;
    masonry_f(&matArg, &muArg, &mArg, &typeArg, &qArg, &f0);
    if (!std::isfinite(f0) || f0 < 0.0f)
        f0 = 0.0f;
    out.f = static_cast<double>(f0);

    // The modulus follows the strength before the cement-mortar reduction.
    if (mortarType == kCementMortar && m < 5.0f)
        f0 = f0 / 0.9f;
    float e = 0.0f, g = 0.0f;
    mArg = m;
    matArg = mat;
    get_masonry_ec(&mArg, &f0, &matArg, &e, &g);
    out.E = std::isfinite(e) ? static_cast<double>(e) : 0.0;
    out.G = std::isfinite(g) ? static_cast<double>(g) : 0.0;
    return out;
}

}  // namespace

void KiveltFun::GetMasonryStrength(float MU, float M, int mortarType, int material, double* f, double* E,
                                   double* G) {
    int quality = kQualityB;
    if (const qtProject* p = Project())
        quality = p->GetConstructQuality();

    // A building has a handful of masonries, asked for by every pier of
    // every check: the last ones looked up are kept per thread, by the bits
    // of their arguments.
    struct Key {
        std::uint32_t mu, m;
        int mortarType, material, quality;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        MasonryValues values;
        bool used = false;
    };
    constexpr std::size_t kKept = 16;
    thread_local std::array<Entry, kKept> kept{};
    const Key key{std::bit_cast<std::uint32_t>(MU), std::bit_cast<std::uint32_t>(M), mortarType, material, quality};
    const std::size_t slot = (key.mu * 31u + key.m * 17u + static_cast<std::uint32_t>(mortarType) * 7u +
                              static_cast<std::uint32_t>(material) * 3u + static_cast<std::uint32_t>(quality)) %
                             kKept;
    Entry& entry = kept[slot];
    if (!entry.used || !(entry.key == key)) {
        entry.key = key;
        entry.values = LookUpMasonry(MU, M, mortarType, material, quality);
        entry.used = true;
    }
    if (f)
        *f = entry.values.f;
    if (E)
        *E = entry.values.E;
    if (G)
        *G = entry.values.G;
}

namespace {

// The masonries of the strength tables: the library's kind and the words a
// message names the material and its table with.
struct UnitTable {
    int material;
    int kind;
    const wchar_t* name;
    const wchar_t* table;
};
constexpr UnitTable kUnitTables[] = {
    {kMatFiredBrick, 1, L"烧结普通砖和烧结多孔砖", L"GB 50003-2011表3.2.1-1"},
    // The 2011 Table 3.2.1-3 starts at MU15; the library keeps the MU10 row
    // of the 2001 edition for existing buildings.
    {kMatAutoclavedBrick, 2, L"蒸压灰砂普通砖和蒸压粉煤灰普通砖", L"GB 50003-2001表3.2.1-2，2011版表3.2.1-3始于MU15"},
    {kMatBlock, 3, L"混凝土小型空心砌块", L"GB 50003-2011表3.2.1-4"},
    // The 2011 Table 3.2.1-2 starts at MU15; below it the library takes the
    // fired-brick MU10 row of Table 3.2.1-1.
    {kMatConcreteBrick, 4, L"混凝土普通砖和混凝土多孔砖", L"取GB 50003-2011表3.2.1-1烧结砖MU10一行，表3.2.1-2始于MU15"},
};

}  // namespace

int KiveltFun::CheckMasonryUnitGrade(int material, double MU, CString* why) {
    for (const UnitTable& t : kUnitTables) {
        if (t.material != material)
            continue;
        int kind = t.kind;
        float lowest = 0.0f;
        masonry_lowest_mu(&kind, &lowest);
        // A grade the table holds, within the float the library reads it as.
        if (std::isfinite(MU) && static_cast<float>(MU) >= lowest)
            return 1;
        if (why)
            why->Format(L"块体强度等级MU%g低于%s的最低等级MU%g（%s）", MU, t.name, static_cast<double>(lowest),
                        t.table);
        return 0;
    }
    return 1;
}

void KiveltFun::GetConcreteStrength(double grade, double* o1, double* o2, double* o3, double* o4, double* o5) {
    float c = static_cast<float>(grade);
    float v[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    concrete_strength(&c, &v[0], &v[1], &v[2], &v[3], &v[4]);
    double* out[5] = {o1, o2, o3, o4, o5};
    for (int k = 0; k < 5; ++k)
        if (out[k])
            *out[k] = std::isfinite(v[k]) ? static_cast<double>(v[k]) : 0.0;
}

double KiveltFun::GetPoissonRatio(int kind) {
    switch (kind) {
    // Masonry: G = 0.4 E (GB 50003-2011 3.2.5), so nu = E / (2 G) - 1 = 0.25.
    case kMatFiredBrick:
    case kMatAutoclavedBrick:
    case kMatBlock:
    case kMatConcreteBrick:
        return 0.25;
    // Concrete: nu_c = 0.2 (GB 50010-2010 4.1.8).
    case kMatConcrete:
        return 0.2;
    case kMatSteel:
        return 0.3;
    default:
        return 0.0;
    }
}

void KiveltFun::CalcMatPara(int mortarType, int material, qtMaterial& m) {
    m.m_dPoisson = GetPoissonRatio(m.m_nKind);

    // Unit weights from the host store, kN/m3; a missing one leaves the record's.
    auto unitWeight = [&m](int no) {
        float w = 0.0f;
        if (GetParaFloat(no, w) && std::isfinite(w))
            m.m_dUnitWeight = static_cast<double>(w);
    };
    auto masonryE = [&]() {
        double e = 0.0;
        GetMasonryStrength(static_cast<float>(m.m_dMU), static_cast<float>(m.m_dM), mortarType, material, nullptr,
                           &e, nullptr);
        m.m_dE = e;
    };

    switch (m.m_nKind) {
    case kMatFiredBrick:
    case kMatConcreteBrick:
        masonryE();
        unitWeight(804);
        m.m_dThermal = 5.0e-6;
        break;
    case kMatConcrete: {
        double ec = 0.0;
        GetConcreteStrength(m.m_dConcreteGrade, nullptr, nullptr, nullptr, nullptr, &ec);
        m.m_dE = ec;
        unitWeight(801);
        m.m_dThermal = 5.0e-6;
        break;
    }
    case kMatAutoclavedBrick:
        masonryE();
        unitWeight(805);
        m.m_dThermal = 8.0e-6;
        break;
    case kMatBlock:
        masonryE();
        unitWeight(805);
        m.m_dThermal = 1.0e-5;
        break;
    case kMatSteel:
        unitWeight(803);
        m.m_dThermal = 5.0e-6;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- seismic influence coefficients

void KiveltFun::AlphaMax(int intensity, double& alphaMax, double& alphaMaxRare) {
    const AlphaRow* row = AlphaRowOf(intensity);
    if (row)
        alphaMaxRare = static_cast<double>(row->rare);

    // The design value is the project's own (host parameter 313); without a
    // usable one, the code's value for the intensity.
    float a = 0.0f;
    if (GetParaFloat(313, a) && std::isfinite(a) && a >= 0.0f)
        alphaMax = static_cast<double>(a);
    else if (row)
        alphaMax = static_cast<double>(row->frequent);
}

int KiveltFun::CheckSeismicPair(CString* why) {
    int intensity = 0;
    float a = 0.0f;
    if (!GetParaInt(302, intensity) || !GetParaFloat(313, a))
        return 1;
    const AlphaRow* row = AlphaRowOf(intensity);
    if (!row || std::fabs(a - row->frequent) <= 0.0005f)
        return 1;
    if (why) {
        const wchar_t* name = ruvGetParaName(intensity);
        why->Format(L"设计参数313（水平地震影响系数最大值αmax）为%g，设计参数302（设防烈度）为%s，两者不相符："
                    L"GB 50011-2010表5.1.4-1中%s的多遇地震αmax为%g。计算不采用其中任何一个代替另一个，"
                    L"请在设计参数（工程文件夹中的design-parameters.json，其中没有时为模型文件building.json的"
                    L"parameters）中改正302或313后重新计算。",
                    static_cast<double>(a), name && *name ? name : L"（未知）", name && *name ? name : L"该烈度",
                    static_cast<double>(row->frequent));
    }
    return 0;
}

double KiveltFun::GetZJRatioOfJDJG() {
    const qtProject* p = Project();
    if (!p || !p->IsJDJG())
        return 1.0;
    switch (p->GetAppraiserCriterion()) {
    case kCriterionA:
        return 0.75;
    case kCriterionB:
        return 0.88;
    default:
        return 1.0;
    }
}

void KiveltFun::AlphaMaxConsiderJDJG(int intensity, double& alphaMax, double& alphaMaxRare) {
    AlphaMax(intensity, alphaMax, alphaMaxRare);
    const qtProject* p = Project();
    if (p && p->IsJDJG()) {
        const double r = GetZJRatioOfJDJG();
        alphaMax *= r;
        alphaMaxRare *= r;
    }
}
