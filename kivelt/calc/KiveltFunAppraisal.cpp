// Coefficients of the seismic appraisal of existing masonry buildings
// (GB 50023): the intensity influence factor lambda, the shear strengths of
// brick masonry by mortar grade, the mean compressive stress of a wall by its
// storeys above and the reference area ratio xi0 of a wall piece.
// Every function reads the project as it stands; none keeps state.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"

#include <algorithm>
#include <cmath>

namespace {

const qtProject* Project() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetConstProject() : nullptr;
}

// Seismic intensity codes 30201 .. 30206: 6, 7, 7.5, 8, 8.5, 9 degrees.
// Position 0 .. 5 in the tables; codes below 30202 count as 6 degrees, codes
// above 30206 as 9 degrees.
int IntensityRow(int code) {
    if (code <= 30201)
        return 0;
    if (code >= 30206)
        return 5;
    return code - 30201;
}

//                                   6     7     7.5   8     8.5   9
constexpr double kLambda5213[6] = {0.7, 1.0, 1.25, 1.5, 2.0, 2.5};
constexpr double kLambda5318[6] = {0.7, 1.0, 1.5, 2.0, 3.0, 4.0};
constexpr double kLambdaFrame[6] = {0.7, 1.0, 1.35, 1.7, 2.35, 3.0};

// The frame branch: a bottom-frame building whose storey count n lies below
// its frame-storey count.
bool FrameBranch(const qtProject* p, int n) {
    return p && p->GetStructType() == qtProject::kTypeBottomFrame && n < p->GetFramNum();
}

double Lambda(const double (&plain)[6], int n) {
    const qtProject* p = Project();
    const int row = IntensityRow(p ? p->GetSeismIntensity() : 30201);
    return FrameBranch(p, n) ? kLambdaFrame[row] : plain[row];
}

struct ShearRow {
    double m, fvm, fvk;
};
// Mean and characteristic shear strength of brick masonry, MPa, by mortar grade.
constexpr ShearRow kBrickShear[] = {
    {0.4, 0.08, 0.05}, {1.0, 0.125, 0.08}, {2.5, 0.20, 0.13}, {5.0, 0.28, 0.19}, {10.0, 0.40, 0.27},
};
constexpr int kBrickShearRows = static_cast<int>(sizeof(kBrickShear) / sizeof(kBrickShear[0]));

}  // namespace

double KiveltFun::GetLambdOfJD() {
    const qtProject* p = Project();
    if (!p)
        return GetLambdOfJD5213(1);
    // Storeys of the model, less the top one when the appraisal leaves it
    // out (switch 1801 with 1812); at least 1.
    const int n = p->GetJDFlrNum();
    return p->IsJD5216() == 0 ? GetLambdOfJD5213(n) : GetLambdOfJD5318(n);
}

double KiveltFun::GetLambdOfJD5213(int n) { return Lambda(kLambda5213, n); }

double KiveltFun::GetLambdOfJD5318(int n) { return Lambda(kLambda5318, n); }

void KiveltFun::JZMJLCLXS(double M, double& fvm, double& fvk) {
    const ShearRow& first = kBrickShear[0];
    const ShearRow& last = kBrickShear[kBrickShearRows - 1];
    if (!(M > first.m)) {  // also a grade that is not a number
        fvm = first.fvm;
        fvk = first.fvk;
        return;
    }
    if (M > last.m) {
        fvm = last.fvm;
        fvk = last.fvk;
        return;
    }
    for (int k = 1; k < kBrickShearRows; ++k) {
        const ShearRow& a = kBrickShear[k - 1];
        const ShearRow& b = kBrickShear[k];
        if (M <= b.m) {
            const double t = (M - a.m) / (b.m - a.m);
            fvm = a.fvm + t * (b.fvm - a.fvm);
            fvk = a.fvk + t * (b.fvk - a.fvk);
            return;
        }
    }
    fvm = last.fvm;
    fvk = last.fvk;
}

double KiveltFun::GetSigma0XS(int transverse, int bearing, int window) {
    if (bearing) {
        if (!transverse)
            return 0.16;
        return window ? 0.12 : 0.10;
    }
    return !transverse && window ? 0.09 : 0.06;
}

double KiveltFun::GetSigma0(int transverse, int bearing, int window, int n, int i) {
    // The storeys from this one to the top.
    const long long k = std::max(static_cast<long long>(n) - i + 1, 0LL);
    return static_cast<double>(k) * GetSigma0XS(transverse, bearing, window);
}

double KiveltFun::CalcKsioOfJD(double g, double M, int transverse, int bearing, int window, int n, int i) {
    // A storey outside 1 .. n has no reference ratio; 0 makes its ability
    // index 0, so it cannot pass.
    if (n < 1 || i < 1 || i > n)
        return 0.0;
    const qtProject* p = Project();
    const double base = p && p->IsJDBZUseGe() ? 0.00016 * g : 0.00192;

    double fvm = 0.0, fvk = 0.0;
    JZMJLCLXS(M, fvm, fvk);
    const double sigma0 = GetSigma0(transverse, bearing, window, n, i);

    double ksi = base * (bearing ? 1.0 : 0.75) / (std::sqrt(sigma0 / fvm + 1.0) * fvk);
    const long long above = static_cast<long long>(n) - i + 1, sum = static_cast<long long>(n) + i;
    ksi *= static_cast<double>(above * sum) / (static_cast<double>(n) + 1.0);
    // GB 50023-2009 B.0.2 item 2: the bottom storey of a bottom-frame brick
    // building takes 0.85 of the multi-storey brick value, however many
    // frame storeys there are; the storeys above take the value as it is.
    if (i == 1 && p && p->GetStructType() == qtProject::kTypeBottomFrame && p->GetFramNum() >= 1)
        ksi *= 0.85;
    return std::isfinite(ksi) ? ksi : 0.0;
}

float KiveltFun::GetJDXS(int a, int b, int c, int d, int e) {
    const qtProject* p = Project();
    return p ? p->GetJDXS(a, b, c, d, e) : 1.0f;
}

double KiveltFun::GetEataCol5314(int a, int b, double r, int flag) {
    if (a + b == 0)
        return 1.0;
    if (r <= 2.5) {
        if (a == 1)
            return b < 1 ? 1.1 : 1.2;
        if (a >= 2 && flag == 0)
            return 1.3;
        return 1.2;
    }
    return b < 1 && a < 2 ? 1.0 : 1.1;
}

double KiveltFun::GetJDDirection(double angle) {
    if (!std::isfinite(angle))
        return -1.0;
    double a = std::fmod(angle, xAngle::PI);
    if (a < 0.0)
        a += xAngle::PI;
    return a >= xAngle::PI ? 0.0 : a;
}

int KiveltFun::GetJDDirectionClass(double angle, double longAxis) {
    if (GetJDDirection(angle) < 0.0)
        return 1;
    return IsAcrossWall(angle, longAxis) ? 0 : 1;
}
