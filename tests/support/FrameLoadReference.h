// What the host's load take-down puts on the top of a storey, read from its
// own queries: all that leaves the bottom of the storey above (its joints'
// loads and its walls' end loads), the forces of the line-load records of
// the storey's own walls and main beams, and the storey's own joint loads
// (the model's joint loads, the shares of room edges without a wall or
// beam, point loads on its columns), kN, dead and live. The loads that
// reach a bottom frame must add up to it.
#pragma once
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <gtest/gtest.h>
#include <ruvTransLoad.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace testsupport {

// Length of a member between its joints, in metres.
inline double MemberLength(const goxGridSeg& m) { return m.Joint1()->Point().DistanceTo(m.Joint2()->Point()) / 1000.0; }

// The force of one line-load record {kind, p1 .. p4} on a member of length
// L (m): 1 uniform, 2 and 3 uniform over p2 mm, 4 concentrated, 10 a
// triangle of half base p3 mm, 11 linear p1 .. p2 over p4 mm.
inline double LineLoadForce(const double r[5], double L) {
    switch (static_cast<int>(std::lround(r[0]))) {
    case 1: return r[1] * L;
    case 2:
    case 3: return r[1] * r[2] / 1000.0;
    case 4: return r[1];
    case 10: return r[1] * r[3] / 1000.0;
    case 11: return (r[1] + r[2]) / 2.0 * r[4] / 1000.0;
    default: return 0.0;
    }
}

// {dead, live} of the records of one selector of host storey `storeyNo`
// (from 1), whose members are `storey`'s.
inline std::array<double, 2> RecordTotals(int storeyNo, const goxModelFloor& storey, int selector) {
    std::array<double, 2> sum{0.0, 0.0};
    const int nW = storey.NumWallSeg(), nB = storey.NumBeamSegMain();
    const int members = std::max(nW, nB);
    std::vector<int> dc(static_cast<size_t>(members)), df(dc), lc(dc), lf(dc);
    std::vector<float[5]> dr(static_cast<size_t>(members) * 5), lr(dr.size());
    EXPECT_EQ(StructModelTransLoad::GetLoadWallTop(storeyNo, selector, dc.data(), df.data(), dr.data(), lc.data(),
                                                   lf.data(), lr.data(), members),
              kTransLoadOk);
    const int count = selector == kTransLoadWalls ? nW : nB;
    for (int m = 0; m < count; ++m) {
        const goxGridSeg* seg = selector == kTransLoadWalls ? static_cast<const goxGridSeg*>(storey.WallSegAt(m))
                                                            : storey.BeamSegMainAt(m);
        const double L = MemberLength(*seg);
        for (int which = 0; which < 2; ++which) {
            const int n = (which == 0 ? dc : lc)[static_cast<size_t>(m)];
            const int p = (which == 0 ? df : lf)[static_cast<size_t>(m)];
            for (int k = 0; k < n; ++k) {
                const float* f = (which == 0 ? dr : lr)[static_cast<size_t>(p - 1 + k)];
                const double r[5] = {f[0], f[1], f[2], f[3], f[4]};
                sum[static_cast<size_t>(which)] += LineLoadForce(r, L);
            }
        }
    }
    return sum;
}

// {dead, live} that host storey `storeyNo` (from 1) itself puts at its
// joints: at each joint what leaves it (GetLoadPoint) less what arrives
// from above (GetLoadPointTop) and less the column's weight
// (GetLoadPointWa), summed; the end loads of the storey's beams are part of
// it and are taken off as the beams' record forces, which the beams carry.
inline std::array<double, 2> OwnJointLoads(int storeyNo, const goxModelFloor& storey) {
    const size_t nJ = static_cast<size_t>(storey.NumJointMain());
    std::vector<float> pd(nJ), pl(nJ), td(nJ), tl(nJ), pw(nJ);
    EXPECT_EQ(StructModelTransLoad::GetLoadPoint(storeyNo, pd.data(), pl.data()), kTransLoadOk);
    EXPECT_EQ(StructModelTransLoad::GetLoadPointTop(storeyNo, td.data(), tl.data()), kTransLoadOk);
    EXPECT_EQ(StructModelTransLoad::GetLoadPointWa(storeyNo, pw.data(), nullptr), kTransLoadOk);
    std::array<double, 2> sum = RecordTotals(storeyNo, storey, kTransLoadBeams);
    sum[0] = -sum[0];
    sum[1] = -sum[1];
    for (size_t j = 0; j < nJ; ++j) {
        sum[0] += double(pd[j]) - double(td[j]) - double(pw[j]);
        sum[1] += double(pl[j]) - double(tl[j]);
    }
    return sum;
}

// {dead, live} on top of host storey `storeyNo` (from 1), whose members are
// `storey`'s.
inline std::array<double, 2> LoadOnTopOf(int storeyNo, const goxModelFloor& storey) {
    std::array<double, 2> sum{0.0, 0.0};
    if (const goxModelFloor* above = goxProjectInfo::FloorAt(storeyNo)) {
        const size_t aJ = static_cast<size_t>(above->NumJointMain()), aW = static_cast<size_t>(above->NumWallSeg());
        std::vector<float> dead(aJ), live(aJ), d1(aW), l1(aW), d2(aW), l2(aW);
        EXPECT_EQ(StructModelTransLoad::GetLoadPoint(storeyNo + 1, dead.data(), live.data()), kTransLoadOk);
        EXPECT_EQ(StructModelTransLoad::GetLoadWall(storeyNo + 1, d1.data(), l1.data(), d2.data(), l2.data()),
                  kTransLoadOk);
        for (size_t j = 0; j < aJ; ++j) {
            sum[0] += double(dead[j]);
            sum[1] += double(live[j]);
        }
        for (size_t k = 0; k < aW; ++k) {
            sum[0] += double(d1[k]) + double(d2[k]);
            sum[1] += double(l1[k]) + double(l2[k]);
        }
    }
    for (const std::array<double, 2>& part : {RecordTotals(storeyNo, storey, kTransLoadWalls),
                                              RecordTotals(storeyNo, storey, kTransLoadBeams),
                                              OwnJointLoads(storeyNo, storey)}) {
        sum[0] += part[0];
        sum[1] += part[1];
    }
    return sum;
}

}  // namespace testsupport
