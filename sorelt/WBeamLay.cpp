// Laying the wall loads of a wall-beam unit onto the beams and the support
// joints of the top frame storey.
#include <sorelt/WBeamCoef.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <kivelt/KiveltFun.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

goxModelFloor* FrameStorey() {
    if (!goxProjectInfo::IsProjectLoaded())
        return nullptr;
    return goxProjectInfo::FloorAt(gTransferSettings.frameStoreyCount - 1);
}

goxBeamSeg* MainBeam(goxModelFloor* storey, int beamNumber) {
    return storey && beamNumber >= 1 ? storey->BeamSegMainAt(beamNumber - 1) : nullptr;
}

int Beam(UnitBeamTable& unitBeams, int j, int i) {
    if (j < 0 || static_cast<size_t>(j) >= unitBeams.size())
        return 0;
    return WBeamGet(unitBeams[static_cast<size_t>(j)], i);
}

float Coef(int row, int span) {
    const std::vector<float>& r = gWBCoef[static_cast<size_t>(row)];
    if (span < 0 || static_cast<size_t>(span) >= r.size())
        return 1.0f;
    return r[static_cast<size_t>(span)];
}

}  // namespace

// ---------------------------------------------------------------- records

void RecordResultant(const MemberRecord& r, double L, double& F, double& M) {
    F = M = 0.0;
    const double q = r[1];
    const auto kind = std::lround(r[0]);
    if (std::fabs(r[0] - static_cast<double>(kind)) > 1.0e-4)
        return;
    switch (kind) {
    case 1:
        F = q * L / KiveltFun::kUnitK1;
        M = F * L / 2.0;
        break;
    case 2: {
        const double a = std::clamp(r[2], 0.0, L);
        F = q * a / KiveltFun::kUnitK1;
        M = F * a / 2.0;
        break;
    }
    case 3: {
        const double a = std::clamp(r[2], 0.0, L);
        F = q * a / KiveltFun::kUnitK1;
        M = F * (L - a / 2.0);
        break;
    }
    case 4:
        F = q;
        M = q * std::clamp(r[2], 0.0, L);
        break;
    case 11: {
        // q0 at a rising to q1 at a + c: about a the line's moment is
        // c^2 (q0 / 6 + q1 / 3).
        const double q1 = r[2], a = r[3], c = r[4];
        F = (q + q1) / 2.0 * c / KiveltFun::kUnitK1;
        M = a * F + c * c * (q / 6.0 + q1 / 3.0) / KiveltFun::kUnitK1;
        break;
    }
    default: break;
    }
    if (!std::isfinite(F) || !std::isfinite(M))
        F = M = 0.0;
}

void RecordsResultant(const MemberRecords& records, double L, double& F, double& M) {
    F = M = 0.0;
    for (const MemberRecord& r : records) {
        double f = 0.0, m = 0.0;
        RecordResultant(r, L, f, m);
        F += f;
        M += m;
    }
}

MemberRecords ScaledRecords(const MemberRecords& records, double factor) {
    MemberRecords out = records;
    for (MemberRecord& r : out) {
        r[1] *= factor;
        if (std::lround(r[0]) == 11)
            r[2] *= factor;
    }
    return out;
}

MemberRecords MirroredRecords(const MemberRecords& records, double L) {
    MemberRecords out = records;
    for (MemberRecord& r : out) {
        switch (std::lround(r[0])) {
        case 2: r[0] = 3.0; break;
        case 3: r[0] = 2.0; break;
        case 4: r[2] = L - r[2]; break;
        case 11:
            std::swap(r[1], r[2]);
            r[3] = L - r[3] - r[4];
            break;
        default: break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- spans

void LayPlainSpan(UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, std::vector<WBeamSpan>& spans, int i) {
    goxModelFloor* storey = FrameStorey();
    const int count = WBeamGet(unitBeamCount, i);
    const WBeamSpan span = WBeamGet(spans, i);
    goxJoint* ja = storey ? storey->JointMainAt(span.jointA - 1) : nullptr;
    // Each beam's place along the span, from support A.
    struct Placed {
        int b = 0;
        double s0 = 0.0, L = 0.0;
        bool reversed = false;
    };
    std::vector<Placed> placed;
    double spanLength = 0.0;
    for (int j = 1; j <= count; ++j) {
        const int b = Beam(unitBeams, j, i);
        if (b < 1)
            continue;
        Placed p{b, spanLength, 0.0, false};
        if (goxBeamSeg* seg = MainBeam(storey, b)) {
            p.L = seg->PointJT1().DistanceTo(seg->PointJT2());
            p.reversed = ja && ja->Point().DistanceTo(seg->PointJT2()) <= ja->Point().DistanceTo(seg->PointJT1());
        }
        spanLength += p.L;
        placed.push_back(p);
    }
    for (const Placed& p : placed) {
        const int b = p.b;
        WBeamAt(gBeamCarryMark, b) = 0;
        const double stored = WBeamGet(gBeamLoadRatio, b);
        const double r = stored > 0.01 ? stored : 1.0;
        for (const bool dead : {true, false}) {
            const MemberRecords shape = WBeamGet(dead ? gCarryRecDead : gCarryRecLive, b - 1);
            const double carry = WBeamGet(dead ? gCarryDead : gCarryLive, b - 1);
            // The beam's load, its force and its resultant's place along the
            // beam from its first joint (mid-beam for a uniform load).
            double F = carry * p.L / KiveltFun::kUnitK1, x = p.L / 2.0;
            if (!shape.empty()) {
                double M = 0.0;
                RecordsResultant(shape, p.L, F, M);
                x = F != 0.0 ? M / F : p.L / 2.0;
                MemberRecords& laid = WBeamAt(dead ? gBeamLaidDead : gBeamLaidLive, b);
                const MemberRecords share = ScaledRecords(shape, r);
                laid.insert(laid.end(), share.begin(), share.end());
            }
            WBeamAt(dead ? gBeamUniDead : gBeamUniLive, b) +=
                static_cast<float>(p.L > 0.0 ? r * F / p.L * KiveltFun::kUnitK1 : 0.0);
            // The share that the beam does not take goes to the two columns,
            // by the lever rule along the span.
            const double rest = (1.0 - r) * F;
            if (rest == 0.0 || !(spanLength > 10.0))
                continue;
            const double along = p.s0 + (p.reversed ? p.L - x : x);
            const double toB = rest * std::clamp(along / spanLength, 0.0, 1.0);
            std::vector<float>& extra = dead ? gJointExtraDead : gJointExtraLive;
            WBeamAt(extra, span.jointA) += static_cast<float>(rest - toB);
            WBeamAt(extra, span.jointB) += static_cast<float>(toB);
        }
    }
}

void LayWBeamSpan(UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, std::vector<WBeamSpan>& spans, int i,
                  const WBeamPattern& pt, double l, const std::vector<float>& qD, const std::vector<float>& qL) {
    goxModelFloor* storey = FrameStorey();
    const WBeamSpan span = WBeamGet(spans, i);
    const double qd = WBeamF(qD, i), ql = WBeamF(qL, i);
    // The end shares go straight to the support joints (N: kN/m x mm).
    for (int joint : {span.jointA, span.jointB}) {
        WBeamAt(gWBJointDead, joint).F += static_cast<float>(qd * pt.endShare);
        WBeamAt(gWBJointLive, joint).F += static_cast<float>(ql * pt.endShare);
    }
    float& mDead = WBeamAt(gSpanMaxMomentDead, i);
    float& mLive = WBeamAt(gSpanMaxMomentLive, i);
    if (mDead < 0.0f)
        mDead = 0.0f;
    if (mLive < 0.0f)
        mLive = 0.0f;
    const double etaN = Coef(4, i);
    const double ap = pt.ap, p = pt.p, m = pt.m, right = l - ap;
    auto v = [&](double x) {
        if (ap <= 0.0)
            return 0.0;
        if (x <= ap)
            return p + (m - p) * x / ap;
        if (x >= right)
            return m + (p - m) * (x - right) / ap;
        return m;
    };
    gePoint2d a;
    if (goxModelFloor* s = storey)
        if (goxJoint* ja = s->JointMainAt(span.jointA - 1))
            a = ja->Point();
    double s1 = 0.0;
    const int count = WBeamGet(unitBeamCount, i);
    for (int j = 1; j <= count; ++j) {
        const int b = Beam(unitBeams, j, i);
        goxBeamSeg* seg = MainBeam(storey, b);
        if (!seg)
            continue;
        const gePoint2d j1 = seg->PointJT1(), j2 = seg->PointJT2();
        const float len = static_cast<float>(j1.DistanceTo(j2));
        WBeamAt(gBeamLength, b) = len;
        const double L = len;
        s1 += L;
        const double s0 = s1 - L;
        WBeamAt(gBeamAxialDead, b) = static_cast<float>(etaN * static_cast<double>(mDead));
        WBeamAt(gBeamAxialLive, b) = static_cast<float>(etaN * static_cast<double>(mLive));
        WBeamAt(gBeamWallLoadDead, b) = static_cast<float>(qd);
        WBeamAt(gBeamWallLoadLive, b) = static_cast<float>(ql);
        struct Part {
            bool on = false;
            double start = 0.0, length = 0.0, v0 = 0.0, v1 = 0.0;
        } part[2];
        if (s1 < ap) {
            part[0] = {true, 0.0, L, v(s0), v(s1)};
        } else if (s1 < right) {
            if (s0 < ap)
                part[0] = {true, 0.0, ap - s0, v(s0), m};
        } else if (s0 < ap) {
            part[0] = {true, 0.0, ap - s0, v(s0), m};
            part[1] = {true, right - s0, s1 - right, m, v(s1)};
        } else if (s0 < right) {
            part[0] = {true, right - s0, s1 - right, m, v(s1)};
        } else {
            part[0] = {true, 0.0, L, v(s0), v(s1)};
        }
        // A beam that runs against the span measures from its own first joint.
        if (a.DistanceTo(j2) <= a.DistanceTo(j1)) {
            for (Part& pp : part) {
                pp.start = L - pp.start - pp.length;
                std::swap(pp.v0, pp.v1);
            }
        }
        _qtWBDis& pos = WBeamAt(gBeamPartPos, b);
        for (int k = 0; k < 2; ++k) {
            const Part& pp = part[k];
            if (!pp.on || !(pp.v0 > 0.0 || pp.v1 > 0.0))
                continue;
            if (k == 0) {
                WBeamAt(gBeamPart1StartDead, b) = static_cast<float>(pp.v0 * qd);
                WBeamAt(gBeamPart1EndDead, b) = static_cast<float>(pp.v1 * qd);
                WBeamAt(gBeamPart1StartLive, b) = static_cast<float>(pp.v0 * ql);
                WBeamAt(gBeamPart1EndLive, b) = static_cast<float>(pp.v1 * ql);
                pos.start1 = static_cast<float>(pp.start);
                pos.length1 = static_cast<float>(pp.length);
            } else {
                WBeamAt(gBeamPart2StartDead, b) = static_cast<float>(pp.v0 * qd);
                WBeamAt(gBeamPart2EndDead, b) = static_cast<float>(pp.v1 * qd);
                WBeamAt(gBeamPart2StartLive, b) = static_cast<float>(pp.v0 * ql);
                WBeamAt(gBeamPart2EndLive, b) = static_cast<float>(pp.v1 * ql);
                pos.start2 = static_cast<float>(pp.start);
                pos.length2 = static_cast<float>(pp.length);
            }
        }
    }
}

void LayWBeamJointMoments(std::vector<WBeamSpan>& spans, int n, const std::vector<float>& lenM,
                          const std::vector<float>& qD, const std::vector<float>& qL) {
    if (n < 1)
        return;
    goxModelFloor* storey = FrameStorey();
    // The direction of span k along the unit (from its support A to its
    // support B), a unit vector; (0, 1) when its joints are missing or
    // coincide.
    auto direction = [&](int k) {
        const WBeamSpan span = WBeamGet(spans, k);
        const goxJoint* a = storey ? storey->JointMainAt(span.jointA - 1) : nullptr;
        const goxJoint* b = storey ? storey->JointMainAt(span.jointB - 1) : nullptr;
        if (!a || !b)
            return std::pair{0.0, 1.0};
        const double dx = b->Point().x - a->Point().x, dy = b->Point().y - a->Point().y;
        const double d = std::hypot(dx, dy);
        return d > 0.0 ? std::pair{dx / d, dy / d} : std::pair{0.0, 1.0};
    };
    // A support moment M acts about the horizontal axis square to the unit
    // at the joint: the vector M (s_y, -s_x), s the direction of the unit
    // there (an inner support's the mean of the two spans'). Its sign goes
    // with the unit's direction (M is measured from support A towards B), so
    // the vector is the same whichever way the unit is walked, and a plan
    // mirrored or turned gives it mirrored (as the axial vector it is) or
    // turned. A unit walked towards +x (towards +y when it runs along y)
    // gives (M sin(theta), -M cos(theta)), theta its angle against x.
    auto add = [&](int joint, std::pair<double, double> s, double md, double ml, double factor) {
        WBJointForce& d = WBeamAt(gWBJointDead, joint);
        WBJointForce& l = WBeamAt(gWBJointLive, joint);
        d.Mx += static_cast<float>(factor * md * s.second);
        d.My -= static_cast<float>(factor * md * s.first);
        l.Mx += static_cast<float>(factor * ml * s.second);
        l.My -= static_cast<float>(factor * ml * s.first);
    };
    auto between = [&](int k) {
        const auto [x0, y0] = direction(k - 1);
        const auto [x1, y1] = direction(k);
        const double x = x0 + x1, y = y0 + y1, d = std::hypot(x, y);
        return d > 1e-9 ? std::pair{x / d, y / d} : std::pair{x1, y1};
    };
    const WBeamSpan first = WBeamGet(spans, 1);
    auto l2 = [&](int k) {
        const double l = WBeamF(lenM, k);
        return l * l;
    };
    const double aS1 = Coef(0, 1), lam1 = Coef(2, 1);
    if (aS1 < 0.9)
        add(first.jointA, direction(1), (lam1 - aS1) * WBeamF(qD, 1) * l2(1) / 12.0,
            (lam1 - aS1) * WBeamF(qL, 1) * l2(1) / 12.0, 0.5);
    const double aSn = Coef(0, n), lamn = Coef(2, n);
    if (aSn < 0.9)
        add(WBeamGet(spans, n).jointB, direction(n), (aSn - lamn) * WBeamF(qD, n) * l2(n) / 12.0,
            (aSn - lamn) * WBeamF(qL, n) * l2(n) / 12.0, 0.5);
    for (int k = 2; k <= n; ++k) {
        const double a0 = Coef(0, k - 1), a1 = Coef(0, k);
        const double qt0 = (WBeamF(qD, k - 1) + WBeamF(qL, k - 1)) * l2(k - 1);
        const double qt1 = (WBeamF(qD, k) + WBeamF(qL, k)) * l2(k);
        const double m0 = WBeamF(gSpanMaxMomentDead, k - 1) + WBeamF(gSpanMaxMomentLive, k - 1);
        const double m1 = WBeamF(gSpanMaxMomentDead, k) + WBeamF(gSpanMaxMomentLive, k);
        double c;
        if (a0 < 0.99 && a1 < 0.99)
            c = (a0 + a1) / 2.0;
        else if (a0 < 0.99 && (m0 >= 0.1 || qt1 / 2.0 <= qt0))
            c = a0;
        else if (a1 < 0.99 && a0 >= 0.99 && (m1 >= 0.1 || qt0 <= 2.0 * qt1))
            c = a1;
        else
            continue;
        const double lam0 = Coef(2, k - 1), lamk = Coef(2, k);
        auto moment = [&](double q0, double q1) {
            const double Q0 = q0 * l2(k - 1), Q1 = q1 * l2(k);
            return c * (Q0 - Q1) / 12.0 - (lam0 * Q0 - lamk * Q1) / 12.0;
        };
        add(WBeamGet(spans, k).jointA, between(k), moment(WBeamF(qD, k - 1), WBeamF(qD, k)),
            moment(WBeamF(qL, k - 1), WBeamF(qL, k)), 1.0);
    }
}
