// Wall-beam coefficients and load pattern of a span of a continuous or
// frame-supported wall-beam (GB 50003-2011 7.3.6).
#include <sorelt/WBeamCoef.h>

#include <kivelt/KiveltFun.h>

#include <algorithm>
#include <cmath>

namespace {

float Coef(int row, int span) {
    const std::vector<float>& r = gWBCoef[static_cast<size_t>(row)];
    if (span < 0 || static_cast<size_t>(span) >= r.size())
        return 1.0f;
    return r[static_cast<size_t>(span)];
}

float DistLeft(int k) { return WBeamGet(gDistFactor, k)[0]; }
float DistRight(int k) { return WBeamGet(gDistFactor, k)[1]; }

}  // namespace

double WBeamSeismFactor(int seismIntensity) {
    // GB 50003-2011 10.4: the frame-supported wall-beam's coefficients are
    // raised by 1.15, 1.10 and 1.05 for the frame's seismic grades 一, 二
    // and 三 (GB 50011-2010 7.1.9: the bottom frame is of grade 三 at 6, 二
    // at 7 and 一 at 8 degrees; 9 degrees, outside the rule's range, as 8).
    switch (seismIntensity) {
    case 30201:
        return 1.05;
    case 30202:
    case 30203:
        return 1.10;
    case 30204:
    case 30205:
    case 30206:
        return 1.15;
    default:
        return 1.0;
    }
}

WBeamSpanCoef CalcWBeamCoef(double l0, double hw, double hb, double a, int seismIntensity, int n, int i) {
    WBeamSpanCoef c;
    if (!(l0 > 0.0))
        return c;  // no span: a plain beam
    // 7.3.6: a/l0 at most 0.35, hb/l0 at most 1/7 for continuous and
    // frame-supported wall-beams.
    const double ra = std::min(a / l0, 0.35);
    const double rh = std::min(hb / l0, 0.1428571429);
    if (a <= 0.0) {
        c.alphaM = 2.7 * rh - 0.08;
        c.alphaS = 0.4;
        c.betaV = 0.7;
    } else {
        c.alphaM = (3.8 - 8.0 * ra) * (2.7 * rh - 0.08);
        c.alphaS = 0.75 - ra;
        c.betaV = 0.8;
    }
    // etaN = 0.8 + 2.6 hw/l0 with hw/l0 at most 1 (7.3.6); H0 = hw + hb/2.
    const double h0 = hw + 0.5 * hb;
    const double hwl = std::min(hw / l0, 1.0);
    c.etaN = h0 > 0.0 ? (0.8 + 2.6 * hwl) / h0 * KiveltFun::kUnitK1 : 0.0;
    const double g = WBeamSeismFactor(seismIntensity);
    c.alphaM = std::min(g * c.alphaM, 1.0);
    c.alphaS = std::min(g * c.alphaS, 1.0);
    c.betaV = g * c.betaV;
    if (n > 1 && (i == 1 || i == n))
        c.betaV += 0.04;
    return c;
}

double CorrectWBeamMoment(int i, int n, double alphaM, const std::vector<float>& lenM, const std::vector<float>& qD) {
    auto Q = [&](int k) {
        const double l = WBeamF(lenM, k);
        return l * static_cast<double>(WBeamF(qD, k)) * l;
    };
    const double left = DistLeft(i), right = DistRight(i - 1);
    const double c1 = 0.125 * left * right + 0.25 * right;
    const double c2 = 0.125 * right * left + 0.25 * left;
    const double aS = Coef(0, i);
    const double aSPrev = Coef(0, i - 1), aSNext = Coef(0, i + 1);
    const double qi = Q(i);
    double delta = 0.0;
    if (std::fabs(qi) > 1.0e-12) {
        double first, second;
        if (i == 1)
            first = c1 * 2.0 * (alphaM - aS / 2.0) * (-qi);
        else
            first = c1 * 2.0 * (alphaM - (aS + aSPrev) / 2.0) * (Q(i - 1) - qi);
        if (i == n)
            second = c2 * 2.0 * (aS / 2.0 - alphaM) * qi;
        else
            second = c2 * 2.0 * ((aS + aSNext) / 2.0 - alphaM) * (qi - Q(i + 1));
        delta = (first + second) / qi;
    }
    delta = std::min(delta, 0.1);
    if (delta > 0.3 * alphaM)
        delta = 0.3 * alphaM;
    if (delta < -0.25)
        delta = -0.25;
    if (WBeamF(gSpanMaxMomentDead, i) <= 0.0)
        delta = 0.0;
    return std::clamp(alphaM - delta, 0.2, 1.0);
}

WBeamPattern CalcWBeamPattern(double alphaM, double beta, double l) {
    WBeamPattern pt;
    if (!(l > 0.0) || !(beta > 0.0) || !(alphaM > 0.0)) {
        // Nothing to spread: the whole load goes to the two supports.
        pt.p = pt.m = 0.0;
        pt.lambda = 0.0;
        pt.endShare = l > 0.0 ? l / 2.0 : 0.0;
        return pt;
    }
    const double x = std::sqrt(alphaM / (2.0 * beta));
    if (x <= 0.5) {
        // Two triangles at the supports, each carrying beta q l / 2.
        pt.ap = x * l;
        pt.p = beta * l / pt.ap;
        pt.m = 0.0;
        pt.lambda = (2.0 - pt.ap / l) * (pt.ap / l) * beta;
    } else {
        // Two trapezoids meeting at mid-span.
        pt.ap = l / 2.0;
        pt.p = 3.0 * beta - 2.0 * alphaM;
        pt.m = 2.0 * alphaM - beta;
        pt.lambda = (alphaM + beta) / 2.0;
    }
    pt.endShare = (l - (pt.p + pt.m) * pt.ap) / 2.0;
    return pt;
}
