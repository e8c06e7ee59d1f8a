// Wind parameters from and to the host's design-parameter store: ground
// roughness, basic wind pressure, periods, damping and the horizontal shape
// coefficients by height segment (GB 50009-2012, 8.1 and 8.3); and the wind
// coefficients of the load code in its 2001 and 2012 editions.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtWindPara.h"

#include <ruvSPara.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WindCode.h"

void KiveltFun::GetWindParaFromPre(qtWindPara& wind) {
    GetParaInt(201, wind.m_nRoughness);
    GetParaFloat(202, wind.m_fW0);
    GetParaFloat(203, wind.m_fT1);
    GetParaFloat(204, wind.m_fT2);
    GetParaFloat(205, wind.m_fDamping);
    GetParaInt(206, wind.m_nSwitch206);
    GetParaInt(207, wind.m_nCrossWind);
    GetParaInt(218, wind.m_nSwitch218);
    // The record holds three segments: a larger count is taken as 3, a
    // negative one as none.
    if (GetParaInt(212, wind.m_nSegNum))
        wind.m_nSegNum = std::clamp(wind.m_nSegNum, 0, static_cast<int>(qtWindPara::kSegments));

    for (int s = 0; s < qtWindPara::kSegments; ++s) {
        wind.m_nSegTopFloor[s] = 0;
        for (int c = 0; c < qtWindPara::kCoefficients; ++c)
            wind.m_fShapeCoef[c][s] = 0.0f;
    }
    // The segments are read only as far as the host arrays reach: element 0
    // of each is its count word, and a segment count above what the arrays
    // hold leaves the missing segments cleared.
    std::vector<int> tops;
    std::vector<float> coefs;
    GetParaInts(213, tops);
    GetParaFloats(214, coefs);
    const int n = std::clamp(wind.m_nSegNum, 0, static_cast<int>(qtWindPara::kSegments));
    for (int s = 0; s < n; ++s) {
        const size_t top = static_cast<size_t>(s) + 1;
        if (top < tops.size())
            wind.m_nSegTopFloor[s] = tops[top];
        for (int c = 0; c < qtWindPara::kCoefficients; ++c) {
            const size_t at = 4 * static_cast<size_t>(s) + 1 + static_cast<size_t>(c);
            if (at < coefs.size())
                wind.m_fShapeCoef[c][s] = coefs[at];
        }
    }
}

void KiveltFun::SetWindParaToPre(const qtWindPara& wind) {
    ruvSetSPara(201, wind.m_nRoughness);
    ruvSetSPara(202, wind.m_fW0);
    ruvSetSPara(203, wind.m_fT1);
    ruvSetSPara(204, wind.m_fT2);
    ruvSetSPara(205, wind.m_fDamping);
    ruvSetSPara(206, wind.m_nSwitch206);
    ruvSetSPara(207, wind.m_nCrossWind);
    ruvSetSPara(218, wind.m_nSwitch218);
    ruvSetSPara(212, wind.m_nSegNum);

    int tops[1 + qtWindPara::kSegments] = {1 + qtWindPara::kSegments};
    float coefs[1 + qtWindPara::kSegments * qtWindPara::kCoefficients] = {
        static_cast<float>(qtWindPara::kSegments * qtWindPara::kCoefficients)};
    for (int s = 0; s < qtWindPara::kSegments; ++s) {
        tops[s + 1] = wind.m_nSegTopFloor[s];
        for (int c = 0; c < qtWindPara::kCoefficients; ++c)
            coefs[4 * s + 1 + c] = wind.m_fShapeCoef[c][s];
    }
    int* pTops = tops;
    float* pCoefs = coefs;
    ruvSetSPara(213, pTops);
    ruvSetSPara(214, pCoefs);
}

double WindShapeCoefficient(const qtWindPara& p, int storeyNo) {
    const int n = std::clamp(p.m_nSegNum, 0, static_cast<int>(qtWindPara::kSegments));
    for (int i = 0; i < n; ++i) {
        if (storeyNo <= p.m_nSegTopFloor[i])
            return std::fabs(static_cast<double>(p.m_fShapeCoef[1][i]) - static_cast<double>(p.m_fShapeCoef[2][i]));
    }
    return 0.0;
}

// ---------------------------------------------------------------- wind coefficients of the load code
//
// GB 50009-2001: height factor Table 7.2.1 (clause 7.2.1), wind-vibration
// factor beta_z = 1 + xi nu phi_z / mu_z (clause 7.4.2) with xi after Table
// 7.4.3 and nu after Table 7.4.4-3. GB 50009-2012: height factor Table 8.2.1
// (clause 8.2.1), beta_z = 1 + 2 g I10 B_z sqrt(1 + R^2) (clause 8.4.3) with
// R (8.4.4), B_z (8.4.5) and rho_x, rho_z (8.4.6).

namespace {

constexpr int kEdition2001 = 22101;
constexpr int kEdition2012 = 22102;
constexpr int kRoughnessBase = 20100;  // host roughness 20101 .. 20104 = A .. D
constexpr float kDefaultDampingPercent = 5.0f;
constexpr double kQuarterPi = 0.78539816339745;

// One row of a height-factor table: at or below `low` the value `atLow`,
// at or above `gradient` the value `top`, between c (z/10)^a.
struct MuZRow {
    double low;
    double atLow;
    double c;
    double a;
    double gradient;
    double top;
};

// GB 50009-2001 Table 7.2.1 and the formulas behind it.
constexpr MuZRow kMuZ2001[4] = {
    {5.0, 1.17, 1.379, 0.24, 300.0, 3.12},
    {10.0, 1.0, 1.0, 0.32, 350.0, 3.12},
    {15.0, 0.74, 0.616, 0.44, 400.0, 3.12},
    {30.0, 0.62, 0.318, 0.60, 450.0, 3.12},
};
// GB 50009-2012 Table 8.2.1 and the formulas of its commentary.
constexpr MuZRow kMuZ2012[4] = {
    {5.0, 1.09, 1.284, 0.24, 300.0, 2.91},
    {10.0, 1.0, 1.0, 0.30, 350.0, 2.91},
    {15.0, 0.65, 0.544, 0.44, 450.0, 2.91},
    {30.0, 0.51, 0.262, 0.60, 550.0, 2.91},
};

bool IsRoughness(int r) { return r >= 1 && r <= 4; }

double MuZOfRow(const MuZRow& row, double zM) {
    if (zM <= row.low)
        return row.atLow;
    if (zM >= row.gradient)
        return row.top;
    return row.c * std::pow(zM / 10.0, row.a);
}

// The height in m held within 5 .. 450 m (a height that is not a number
// counts as the lowest).
double ClampHeight(double zM) { return std::isnan(zM) ? 5.0 : std::clamp(zM, 5.0, 450.0); }

// GB 50009-2001 Table 7.4.4-3: nu of high buildings by H/B band (<= 0.5,
// <= 1, <= 2, <= 3, <= 5, above), roughness A .. D and height.
constexpr double kNuHeights[8] = {30.0, 50.0, 100.0, 150.0, 200.0, 250.0, 300.0, 350.0};
constexpr double kNu2001[6][4][8] = {
    {{0.44, 0.42, 0.33, 0.27, 0.24, 0.21, 0.19, 0.17},
     {0.42, 0.41, 0.33, 0.28, 0.25, 0.22, 0.20, 0.18},
     {0.40, 0.40, 0.34, 0.29, 0.27, 0.23, 0.22, 0.20},
     {0.36, 0.37, 0.34, 0.30, 0.27, 0.25, 0.24, 0.22}},
    {{0.48, 0.47, 0.41, 0.35, 0.31, 0.27, 0.26, 0.24},
     {0.46, 0.46, 0.42, 0.36, 0.36, 0.29, 0.27, 0.26},
     {0.43, 0.44, 0.42, 0.37, 0.34, 0.31, 0.29, 0.28},
     {0.39, 0.42, 0.42, 0.38, 0.36, 0.33, 0.32, 0.31}},
    {{0.50, 0.51, 0.46, 0.42, 0.38, 0.35, 0.33, 0.31},
     {0.48, 0.50, 0.47, 0.42, 0.40, 0.36, 0.35, 0.33},
     {0.45, 0.49, 0.48, 0.44, 0.42, 0.38, 0.38, 0.36},
     {0.41, 0.46, 0.48, 0.46, 0.46, 0.42, 0.42, 0.39}},
    {{0.53, 0.51, 0.49, 0.42, 0.41, 0.38, 0.38, 0.36},
     {0.51, 0.50, 0.49, 0.46, 0.43, 0.40, 0.40, 0.38},
     {0.48, 0.49, 0.49, 0.48, 0.46, 0.43, 0.43, 0.41},
     {0.43, 0.46, 0.49, 0.49, 0.48, 0.46, 0.46, 0.45}},
    {{0.52, 0.53, 0.51, 0.49, 0.46, 0.44, 0.42, 0.39},
     {0.50, 0.53, 0.52, 0.50, 0.48, 0.45, 0.44, 0.42},
     {0.47, 0.50, 0.52, 0.52, 0.50, 0.48, 0.47, 0.45},
     {0.43, 0.48, 0.52, 0.53, 0.53, 0.52, 0.51, 0.50}},
    {{0.53, 0.54, 0.53, 0.51, 0.48, 0.46, 0.43, 0.42},
     {0.51, 0.53, 0.54, 0.52, 0.50, 0.49, 0.46, 0.44},
     {0.48, 0.51, 0.54, 0.53, 0.52, 0.52, 0.50, 0.48},
     {0.43, 0.48, 0.54, 0.53, 0.55, 0.55, 0.51, 0.53}},
};

// nu of the table for a height (mm) and width (mm): the height held within
// 30 .. 350 m, the band by H / B (not interpolated), linear in the height.
double NuOfTable(double H, double B, int roughness) {
    if (!IsRoughness(roughness))
        return 0.0;
    const double h = std::isnan(H) ? 30000.0 : std::clamp(H, 30000.0, 350000.0);
    const double b = (std::isnan(B) || B < 1.0) ? 1.0 : B;
    const double ratio = h / b;
    const int band = ratio <= 0.5 ? 0 : ratio <= 1.0 ? 1 : ratio <= 2.0 ? 2 : ratio <= 3.0 ? 3 : ratio <= 5.0 ? 4 : 5;
    const double* row = kNu2001[band][roughness - 1];
    const double hm = h * KiveltFun::kUnitK_1;
    for (int i = 1; i < 8; ++i) {
        if (hm <= kNuHeights[i]) {
            const double t = (hm - kNuHeights[i - 1]) / (kNuHeights[i] - kNuHeights[i - 1]);
            return row[i - 1] + t * (row[i] - row[i - 1]);
        }
    }
    return row[7];
}

// The first mode shape of a high building, tan(pi/4 (z/H)^0.7), with z / H
// held within 0 .. 1 (no storey lies above the top or below the base).
double ModeShape(double ratio) {
    if (!(ratio > 0.0))
        return 0.0;
    return std::tan(std::pow(std::min(ratio, 1.0), 0.7) * kQuarterPi);
}

// sqrt(1 + pi x1^2 / ((1 + x1^2)^(4/3) 6 zeta)) - 1 under the root without
// the 1: the resonant part of 7.4.3 and 8.4.4.
double Resonance(double pi, double x1Sq, double zeta) {
    return pi * x1Sq / (std::pow(1.0 + x1Sq, 4.0 / 3.0) * 6.0 * zeta);
}

}  // namespace

int WindDampingRatio(double& zeta) {
    float percent = kDefaultDampingPercent;
    KiveltFun::GetParaFloat(205, percent);
    zeta = static_cast<double>(percent) * 0.01;
    return std::isfinite(zeta) && zeta > 0.0 ? 1 : 0;
}

double WindMuZ2001(double zMm, int roughness) {
    if (!IsRoughness(roughness))
        return 0.0;
    return MuZOfRow(kMuZ2001[roughness - 1], ClampHeight(zMm * KiveltFun::kUnitK_1));
}

double WindMuZ2012(double zM, int roughness) {
    if (!IsRoughness(roughness))
        return 0.0;
    return MuZOfRow(kMuZ2012[roughness - 1], ClampHeight(zM));
}

double WindNu2001(double H, double B, double, double, int roughness) { return NuOfTable(H, B, roughness); }

double WindXi2001(double w0, double T1, int, int roughness) {
    const double k = roughness == 1 ? 1.38 : roughness == 3 ? 0.62 : roughness == 4 ? 0.32 : 1.0;
    double x = w0 * T1 * T1 * k;
    if (!(x >= 1e-10))
        x = 1e-10;
    double zeta = 0.0;
    if (!WindDampingRatio(zeta))
        return 1.0;
    return std::sqrt(1.0 + Resonance(xAngle::PI, 900.0 / x, zeta));
}

double WindBetaZ2001(double w0, double T1, double z, double H, double B, double, double, int, int roughness) {
    if (T1 <= 0.25)
        return 1.0;
    const double phi = ModeShape(z / std::max({z, H, 1.0}));
    const double nu = WindNu2001(H, B, 0.0, 0.0, roughness);
    const double xi = WindXi2001(w0, T1, 0, roughness);
    const double muZ = WindMuZ2001(z, roughness);
    if (!(muZ > 0.0))
        return 1.0;
    return 1.0 + nu * xi * phi / muZ;
}

double WindR2012(double T1, double zeta, double w0, int roughness) {
    const double kw = roughness == 2 ? 1.0 : roughness == 3 ? 0.54 : roughness == 4 ? 0.26 : 1.28;
    const double d = T1 * T1 * kw * w0;
    // Without a period or a pressure x1 grows without bound and R falls to 0.
    if (!(d > 0.0) || !(zeta > 0.0))
        return 0.0;
    const double x1Sq = std::max(900.0 / d, 25.0);  // x1 at least 5
    return std::sqrt(Resonance(3.1415927, x1Sq, zeta));
}

double WindRhoX(double B) {
    if (!(B >= 1e-6))
        return 0.0;
    return 10.0 * std::sqrt(std::max(0.0, B + 50.0 * std::exp(-B / 50.0) - 50.0)) / B;
}

double WindRhoZ(double H) {
    if (!(H >= 1e-6))
        return 0.0;
    return 10.0 * std::sqrt(std::max(0.0, H + 60.0 * std::exp(-H / 60.0) - 60.0)) / H;
}

double WindBz2012(int roughness, double muZ, double z, double H, double B, double, double) {
    if (!(muZ > 0.0))
        return 0.0;
    const double phi = H > 0.0 ? ModeShape(z / H) : 1.0;
    const double rhoX = WindRhoX(std::min(B, 2.0 * H));
    const double rhoZ = WindRhoZ(H);
    // GB 50009-2012 Table 8.4.5-1, high buildings.
    double k = 0.944, a1 = 0.155;
    if (roughness == 2) {
        k = 0.670;
        a1 = 0.187;
    } else if (roughness == 3) {
        k = 0.295;
        a1 = 0.261;
    } else if (roughness == 4) {
        k = 0.112;
        a1 = 0.346;
    }
    const double hPow = H > 0.0 ? std::pow(H, a1) : 0.0;
    return phi * rhoX * k * hPow * rhoZ / muZ;
}

double WindBetaZ2012(double T1, double w0, int roughness, double zeta, double z, double H, double B, double B0,
                     double last) {
    const double R = WindR2012(T1, zeta, w0, roughness);
    const double muZ = WindMuZ2012(z, roughness);
    // Nominal turbulence intensity at 10 m, 8.4.3.
    const double I10 = roughness == 2 ? 0.14 : roughness == 3 ? 0.23 : roughness == 4 ? 0.39 : 0.12;
    const double Bz = WindBz2012(roughness, muZ, z, H, B, B0, last);
    // 1 + 2 g I10 Bz sqrt(1 + R^2) with the peak factor g = 2.5.
    return 1.0 + 5.0 * I10 * Bz * std::sqrt(1.0 + R * R);
}

double KiveltFun::GetDKWindBetaZ(int edition, double w0, int roughness, double, int, double H, double z, double B,
                                 double B0, double T1, double last) {
    if (edition != kEdition2001 && edition != kEdition2012)
        return 0.0;
    // A damping ratio that is not positive is a parameter error: no factor.
    double zeta = 0.0;
    if (!WindDampingRatio(zeta))
        return 0.0;
    if (edition == kEdition2001)
        return WindBetaZ2001(w0, T1, kUnitK1 * z, kUnitK1 * H, kUnitK1 * B, kUnitK1 * B0, kUnitK1 * last, 4,
                             roughness);
    int host = 0;
    const int r = GetParaInt(201, host) ? host - kRoughnessBase : roughness;
    return WindBetaZ2012(T1, w0, r, zeta, z, H, B, B0, last);
}

// ---------------------------------------------------------------- older wind coefficients

double KiveltFun::GetDKWindUZ(int edition, int roughness, double z) {
    if (edition == kEdition2001)
        return WindMuZ2001(kUnitK1 * z, roughness);
    if (edition == kEdition2012)
        return WindMuZ2012(z, roughness);
    return 0.0;
}

double KiveltFun::GetDKWindUZ2002(int roughness, double z) {
    if (!(z > 0.0))
        return 0.0;
    const int r = (roughness >= 1 && roughness <= 3) ? roughness : 4;
    return MuZOfRow(kMuZ2001[r - 1], z);
}

double KiveltFun::GetDKWindXKX2002(double w0, double T1, int roughness, int kind) {
    const double k = roughness == 1 ? 1.38 : roughness == 3 ? 0.71 : roughness == 4 ? 0.33 : 1.0;
    const double x = w0 * T1 * T1 * k;
    if (kind == 10301 || kind == 10304) {
        const double x1Sq = x > 1e-10 ? 900.0 / x : 9e12;
        return std::sqrt(1.0 + Resonance(xAngle::PI, x1Sq, 0.05));
    }
    static constexpr double kBounds[18] = {0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.2, 0.4, 0.6,
                                           0.8,  1.0,  2.0,  4.0,  6.0,  8.0, 10.0, 20.0, 30.0};
    static constexpr double kFilled[18] = {1.26, 1.32, 1.39, 1.44, 1.47, 1.50, 1.61, 1.73, 1.81,
                                           1.88, 1.93, 2.10, 2.30, 2.43, 2.52, 2.60, 2.85, 3.14};
    static constexpr double kOther[18] = {1.47, 1.57, 1.69, 1.77, 1.83, 1.88, 2.04, 2.24, 2.36,
                                          2.46, 2.53, 2.80, 3.09, 3.28, 3.42, 3.54, 3.91, 4.14};
    const double* values = kind == 10302 ? kFilled : kOther;
    for (int i = 0; i < 18; ++i) {
        if (kBounds[i] >= x)
            return values[i];
    }
    return values[17];
}

double KiveltFun::GetDKWindBZ2CE2002(int roughness, double H, double B) {
    const int r = roughness > 4 ? roughness - kRoughnessBase : roughness;
    return NuOfTable(H, B, r);
}

double KiveltFun::GetDKWindBetaZ2002(double w0, int roughness, double muZ, int kind, double H, double z, double B,
                                     double T1) {
    if (!(T1 > 0.25) || !(muZ > 1e-5))
        return 1.0;
    const double phi = ModeShape(std::max(z, 0.1) / std::max(H, 0.1));
    const double nu = GetDKWindBZ2CE2002(roughness, H, B);
    const double xi = GetDKWindXKX2002(w0, T1, roughness, kind);
    return 1.0 + phi * nu * xi / muZ;
}
