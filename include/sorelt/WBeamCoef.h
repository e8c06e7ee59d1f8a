// Wall-beam coefficients of one span (GB 50003-2011 7.3.6, 7.3.8 for
// continuous and frame-supported wall-beams), their continuity correction
// and the load pattern that lays the span's wall load onto its beams; the
// laying itself onto beams and joints.
#pragma once
#include <GoxGeo/gePoint2d.h>
#include <sorelt/WBeamData.h>

#include <vector>

// Coefficients of a span that passed the wall-beam checks.
struct WBeamSpanCoef {
    double alphaS = 1.0;  // support moment coefficient
    double alphaM = 1.0;  // span moment coefficient
    double betaV = 1.0;   // share of the wall load that the carrying beam takes
    double etaN = 1.0;    // axial coefficient over H0, per metre
};

// The seismic raise of the coefficients by intensity code (30201 .. 30206).
double WBeamSeismFactor(int seismIntensity);
// l0, hw, hb, a in mm (a = 0 without an opening); span i of n (from 1).
WBeamSpanCoef CalcWBeamCoef(double l0, double hw, double hb, double a, int seismIntensity, int n, int i);

// Continuity correction of span i (from 1) of n: reads the coefficient rows
// (gWBCoef), the distribution factors (gDistFactor) and the span moments
// (gSpanMaxMomentDead); lenM are the span lengths in m, qD the dead wall
// loads in kN/m, both indexed by span from 1. Returns the corrected alphaM,
// held within [0.2, 1.0]. A span without dead wall load is not corrected.
double CorrectWBeamMoment(int i, int n, double alphaM, const std::vector<float>& lenM,
                          const std::vector<float>& qD);

// The load pattern of a wall-beam span of length l (mm): near each support
// the load runs from p*q at the support to m*q at distance ap, m*q between.
struct WBeamPattern {
    double ap = 0.0;        // length of each support zone, mm
    double p = 0.0;         // value at a support (multiple of q)
    double m = 0.0;         // value at the inner end of a zone
    double lambda = 1.0;    // fixed-end moment over q l^2 / 12
    double endShare = 0.0;  // length whose load goes straight to each support joint, mm
};
WBeamPattern CalcWBeamPattern(double alphaM, double beta, double l);

// Loads along a member (records, see MemberRecord): the force (kN) and the
// moment about the member's first joint (kN mm) of one record and of a
// list, on a member of length L (mm); a list times a factor; a list as seen
// from the member's other joint.
void RecordResultant(const MemberRecord& r, double L, double& F, double& M);
void RecordsResultant(const MemberRecords& records, double L, double& F, double& M);
MemberRecords ScaledRecords(const MemberRecords& records, double factor);
MemberRecords MirroredRecords(const MemberRecords& records, double L);

// The laying of the loads of span i (from 1) of a unit. A plain span puts
// on each of its beams its share r of what the masonry puts on it (the
// beam's own shape, gCarryRecDead/Live, or its uniform load gCarryDead/Live
// where it has no shape) and the rest on the span's two support joints by
// the lever rule along the span (gJointExtraDead/Live); a wall-beam span
// puts the pattern on its beams, the end shares on the support joints and
// the axial forces on the beams. lenM, qD, qL by span from 1 (m, kN/m).
void LayPlainSpan(UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, std::vector<WBeamSpan>& spans, int i);
void LayWBeamSpan(UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, std::vector<WBeamSpan>& spans, int i,
                  const WBeamPattern& pattern, double l, const std::vector<float>& qD, const std::vector<float>& qL);
// The joint moments of the unit's supports from the wall-beam action.
void LayWBeamJointMoments(std::vector<WBeamSpan>& spans, int n, const std::vector<float>& lenM,
                          const std::vector<float>& qD, const std::vector<float>& qL);

// Bounds-safe access to the global arrays: grows the array when the index
// lies past its end (a storey or unit larger than the arrays were sized for
// never writes past them).
template <class T>
T& WBeamAt(std::vector<T>& v, int index) {
    static T dummy{};
    if (index < 0) {
        dummy = T{};
        return dummy;
    }
    if (static_cast<size_t>(index) >= v.size())
        v.resize(static_cast<size_t>(index) + 1, T{});
    return v[static_cast<size_t>(index)];
}
template <class T>
T WBeamGet(const std::vector<T>& v, int index) {
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        return T{};
    return v[static_cast<size_t>(index)];
}

// One wall of the first masonry storey along a unit: its two ends and its
// thickness (mm).
struct WBeamWallLine {
    gePoint2d w1, w2;
    double thickness = 0.0;
};

// What the check of one span needs besides the unit's openings and gaps.
struct WBeamSpanInput {
    gePoint2d a, b;       // the support joints
    double l0 = 0.0;      // span length, mm
    double column = 0.0;  // largest column side at the supports, mm (0 unknown)
    double storeyH = 0.0; // height of the first masonry storey, mm
    double hw = 0.0;      // wall height, mm
    double hb = 0.0;      // beam height, mm
    int bearing = 1;      // 0: self-bearing wall-beam
    // Whether the wall-beam ends at support A / B (an edge support of GB
    // 50003-2011 7.3.2) or runs on over it (an inner support). The caller
    // reads what stands beyond the support; a single span ends at both.
    bool edgeA = true, edgeB = true;
    int upperMatType = 1; // 1 brick, 2 never qualifies, 3 concrete block
};

// The wall-beam rules of one span (GB 50003-2011 7.3.2, 7.3.12): 1 when the
// span acts as a wall-beam; `a` is then the distance of its opening to the
// nearer support (0 without an opening).
int CheckWBeamSpan(const WBeamSpanInput& in, const WBeamHoleTable& openings, int openingCount,
                   const WBeamHoleTable& gaps, int gapCount, const std::vector<WBeamWallLine>& walls, double& a);
// The opening state of a span for the experience ratios: 0 continuous wall
// without opening, 1 one opening inside the span, 2 or more (5 for a wall
// interrupted or an opening across a support) no reduction. L is the span's
// beam length, mm.
int WBeamSpanHoleState(const gePoint2d& p1, const gePoint2d& p2, double L, const WBeamHoleTable& openings,
                       int openingCount, const WBeamHoleTable& gaps, int gapCount);
// A float entry widened (0 outside the array).
inline double WBeamF(const std::vector<float>& v, int index) { return static_cast<double>(WBeamGet(v, index)); }
