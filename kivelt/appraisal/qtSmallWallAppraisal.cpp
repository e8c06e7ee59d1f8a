// The small wall's appraisal values (second-level appraisal of masonry
// buildings, GB 50023-2009 5.2.12 to 5.2.14) and its strengthening factors
// (JGJ 116-2009 5.3). Units: areas mm2, forces kN, lengths mm.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGGJSJMC.h"
#include "kivelt/qtJGGJXSJ.h"
#include "kivelt/qtJGHNTBQ.h"
#include "kivelt/qtJGSNSJMC.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

namespace {

// Slot of each appraisal value in the wall's record.
enum JDSlot { kSigma0 = 0, kAreaOfFlr, kRatioOfKsi, kRatioOfBW, kBWTowerRatio, kKsio, kBeta, kBetaC };
// A concrete slab wall on both faces whose two layers together are at least
// this thick counts as a new concrete wall (mm).
constexpr double kSlabWallAsNew = 139.0;
// An opening shorter than this adds nothing to the elevation (mm).
constexpr double kMinHoleLen = 10.0;
// A wall whose end lies this close to a junction's near face touches it (mm).
constexpr double kCoverTolJD = 5.0;
// The joints looked at for junctions lie within this of a wall (mm).
constexpr double kJunctionSearch = 3000.0;

// a / b, 0 where b is zero or the quotient is no number: a wall without
// storey shear, area share or base area ratio takes no part in the index.
double Quotient(double a, double b) {
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b))
        return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

// The long axis of the wall's tower, against which its direction row is
// transverse or longitudinal.
double LongAxis(const qtSmallWall& w) {
    const qtGlobalData* g = w.DataOwner();
    return g ? g->GetLongAxisOfTow(w.GetTowerID()) : 0.0;
}

int ModelType() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetJDJGModelType() : 0;
}

// The slab-wall rule of JGJ 116-2009 5.3.8: both faces, 2 x layer >= 139 mm,
// with the project's switch for it.
bool SlabCountsAsNewWall(const qtJGType* t, int both) {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!t || !g || !both || t->GetType() != qtJGType::kHNTBQ)
        return false;
    if (!g->GetConstProject().IsJD5383())
        return false;
    return 2.0 * t->GetThick() >= kSlabWallAsNew;
}

// Unit weight of the type's layer, kN/m3; 0 for an unknown kind.
double LayerUnitWeight(const qtJGType* t) {
    if (const auto* a = dynamic_cast<const qtJGSNSJMC*>(t))
        return a->GetLayer().m_fWeight;
    if (const auto* b = dynamic_cast<const qtJGGJSJMC*>(t))
        return b->GetLayer().m_fWeight;
    if (const auto* c = dynamic_cast<const qtJGHNTBQ*>(t))
        return c->GetLayer().m_fWeight;
    if (const auto* d = dynamic_cast<const qtJGGJXSJ*>(t))
        return d->GetLayer().m_fWeight;
    return 0.0;
}

// Height of a host wall segment at the start (atEnd 0) or end of the
// continuous wall's travel.
double HostSegHeight(const goxCntWall* wall, int grid, int atEnd) {
    const goxWallSeg* s = wall ? wall->WallSegAt(grid) : nullptr;
    if (!s)
        return -1.0;
    const bool reversed = wall->IsReversed(grid);
    const bool second = atEnd ? !reversed : reversed;
    return second ? s->HeightJT2() : s->HeightJT1();
}

}  // namespace

// ---------------------------------------------------------------- init

void qtSmallWall::InitJDData() { std::fill(std::begin(m_dJD), std::end(m_dJD), 0.0); }

void qtSmallWall::InitJGData(int withAdd) {
    m_nJGTypeID = -1;
    m_nJGLoc = 0;
    m_dEta0 = m_dEta = m_dEtaK0 = m_dEtaK = m_dColJGRatio = m_dBetaSJG = 1.0;
    if (withAdd)
        m_nJGAdd = -1;
}

void qtSmallWall::InitJDJGData(int withAdd) {
    InitJDData();
    InitJGData(withAdd);
}

int qtSmallWall::HaveWindow() const {
    const qtFloor* storey = GetOwnerFloor();
    if (!storey)
        return 0;
    const double storeyH = storey->BHaveTowerID(m_nTowerID) ? storey->GetHeight(m_nTowerID) : 0.0;
    return storeyH - m_seg.GetHeight() >= 10.0 - 0.001 ? 1 : 0;
}

// ---------------------------------------------------------------- net section

namespace {

// The junction at joint k of a continuous wall: where along the wall (mm
// from the joint, the way the wall runs) the bands of the walls crossing it
// there lie, [lo, hi], and the part of it that the wall counts.
struct Junction {
    bool any = false;
    double lo = 0.0, hi = 0.0;
    double share = 1.0;
    // The wall ends at the joint: it goes on only ahead of it (its walls
    // lie beyond the joint), or only behind it.
    bool endsAhead = false, endsBehind = false;
};

// A wall at the joint is diagonal to the continuous wall when their lines
// meet at 45 degrees within the angle tolerance: it lies as much along the
// wall as across it, and rounding alone would make it either.
bool IsDiagonal(double sine, double cosine) {
    return std::fabs(std::atan2(std::fabs(sine), std::fabs(cosine)) - xAngle::D45) <= xTol::kTolDefault.Angle();
}

// A wall crosses the continuous wall at a joint when it leaves the joint
// within 45 degrees of square to it (the walls whose halves lengthen a wall
// at its ends, KiveltFun::GetCntWallLen); one within 45 degrees of the
// wall's line runs on along it. What meets there decides, not the way the
// walls were drawn: a wall diagonal to the continuous wall neither runs on
// along it nor crosses it while another wall meets the joint square enough
// to decide (an x wall and a y wall at a corner share it whatever leaves
// the corner at 45 degrees); a wall that meets only diagonal walls there
// ends on them, as on a wall crossing it (a wall leaving at 45 degrees
// from a corner, or from a wall running through, starts at their faces).
Junction JunctionAt(const goxCntWall& wall, int k, std::vector<goxWallSeg*>& at) {
    Junction j;
    const goxJoint* joint = wall.JointAt(k);
    const goxModelFloor* floor = wall.Floor();
    if (!joint || !floor)
        return j;
    const double d = wall.DirectionAtJT(k).Value();
    const double dx = std::cos(d), dy = std::sin(d);
    floor->FindWallsByJoint(joint, at);
    // The sine and cosine of each wall's direction leaving the joint against
    // the wall's; whether another wall than a diagonal one meets there.
    struct Meeting {
        const goxWallSeg* seg;
        double sine, cosine;
        bool own, diagonal;
    };
    std::vector<Meeting> meetings;
    meetings.reserve(at.size());
    bool decided = false;
    for (const goxWallSeg* s : at) {
        if (!s)
            continue;
        const double b = s->DirectionAtJT(joint).Value();
        const double bx = std::cos(b), by = std::sin(b);
        Meeting m{s, dx * by - dy * bx, dx * bx + dy * by, wall.SegPos(s) >= 0, false};
        m.diagonal = !m.own && IsDiagonal(m.sine, m.cosine);
        if (!m.own && !m.diagonal)
            decided = true;
        meetings.push_back(m);
    }
    bool ahead = false, behind = false, left = false, right = false;
    double lo = 0.0, hi = 0.0;
    const gePoint2d p = joint->Point();
    for (const Meeting& m : meetings) {
        if (m.diagonal && decided)
            continue;
        const double sine = m.sine, cosine = m.cosine;
        if (m.own || (!m.diagonal && std::fabs(sine) < std::sqrt(0.5))) {
            (cosine > 0.0 ? ahead : behind) = true;
            continue;
        }
        const goxWallSeg* s = m.seg;
        const double b = s->DirectionAtJT(joint).Value();
        const double bx = std::cos(b), by = std::sin(b);
        (sine > 0.0 ? left : right) = true;
        // Where the crossing wall's centre line meets the wall's line, and
        // its thickness along that line.
        const gePoint2d c = KiveltFun::GetWallCenterPtAtJoint(s, joint);
        const double at0 = ((c.x - p.x) * by - (c.y - p.y) * bx) / sine;
        const double half = s->Thickness() / 2.0 / std::fabs(sine);
        lo = j.any ? std::min(lo, at0 - half) : at0 - half;
        hi = j.any ? std::max(hi, at0 + half) : at0 + half;
        j.any = true;
    }
    if (!j.any)
        return j;
    j.lo = lo;
    j.hi = hi;
    const bool through = ahead && behind, crossed = left && right;
    // The wall that runs through keeps the junction; two walls that end
    // there (a corner), or two that run through (a crossing), share it.
    j.share = through ? (crossed ? 0.5 : 1.0) : (crossed ? 0.0 : 0.5);
    j.endsAhead = ahead && !behind;
    j.endsBehind = behind && !ahead;
    return j;
}

double Overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

double qtSmallWall::GetAreaJD() const {
    const double A = GetArea();
    const goxCntWall* wall = GetCntWallPtr();
    const double t = GetThick();
    if (!wall || !wall->Floor() || !(A > 0.0) || !(t > 0.0))
        return A;
    // The stretch the wall covers, mm along its continuous wall from the
    // first joint (the parameters run over the length with the end pieces).
    double e0 = 0.0;
    const double L = qtSWallSeg::GetCntWallLength(wall, &e0, nullptr);
    const double p0 = L * m_seg.GetParaStart() - e0, p1 = L * m_seg.GetParaEnd() - e0;
    if (!(p1 > p0))
        return A;
    const int n = wall->NumJoint();
    std::vector<Junction> junctions(static_cast<size_t>(std::max(n, 0)));
    std::vector<goxWallSeg*> at;
    std::vector<double> pos(junctions.size(), 0.0);
    // Where the wall ends at a junction it touches, it reaches the junction's
    // far face, and no further.
    double c0 = p0, c1 = p1;
    for (int k = 0; k < n; ++k) {
        Junction& j = junctions[static_cast<size_t>(k)];
        pos[static_cast<size_t>(k)] = wall->Length(0, k);
        // A junction reaches no further from its joint than a wall's
        // thickness over sin 45 degrees and its eccentricity.
        if (pos[static_cast<size_t>(k)] < p0 - kJunctionSearch || pos[static_cast<size_t>(k)] > p1 + kJunctionSearch)
            continue;
        j = JunctionAt(*wall, k, at);
        if (!j.any)
            continue;
        const double a = pos[static_cast<size_t>(k)] + j.lo, b = pos[static_cast<size_t>(k)] + j.hi;
        if (j.endsAhead && p0 <= b + kCoverTolJD && p1 > b)
            c0 = a;
        if (j.endsBehind && p1 >= a - kCoverTolJD && p0 < a)
            c1 = b;
    }
    double net = c1 - c0;
    for (int k = 0; k < n; ++k) {
        const Junction& j = junctions[static_cast<size_t>(k)];
        if (j.any)
            net -= (1.0 - j.share) * Overlap(c0, c1, pos[static_cast<size_t>(k)] + j.lo, pos[static_cast<size_t>(k)] + j.hi);
    }
    return std::max(0.0, A + t * (net - (p1 - p0)));
}

// ---------------------------------------------------------------- appraisal

void qtSmallWall::CalcAreaOfFlrJD() {
    for (int k = kAreaOfFlr; k <= kBWTowerRatio; ++k)
        m_dJD[k] = 0.0;
    const qtFloor* storey = GetOwnerFloor();
    if (!storey)
        return;
    const double At = storey->GetAreaOfTow(m_nTowerID);
    const double Vt = storey->BHaveTowerID(m_nTowerID) ? storey->GetShear(m_nTowerID) : 0.0;
    m_dJD[kRatioOfKsi] = Quotient(m_dShearV, Vt);
    m_dJD[kAreaOfFlr] = m_dJD[kRatioOfKsi] * At;
    if (m_pBigWall) {
        const double Vbig = m_pBigWall->GetShearV();
        m_dJD[kRatioOfBW] = Quotient(m_dShearV, Vbig);
        m_dJD[kBWTowerRatio] = Quotient(Vbig, Vt);
    }
}

void qtSmallWall::CalcKsio() {
    CalcAreaOfFlrJD();
    const qtFloor* storey = GetOwnerFloor();
    const int k = storey ? storey->GetIndex() + 1 : 1;
    const int n = std::max({qtGlobalData::GetJDFlrNum(), 1, k});
    const int window = HaveWindow();
    // IsAcrossWall: the user's choice, else transverse unless within 45
    // degrees of the long axis of the wall's tower; IsMainWall: the user's
    // choice, else bearing while self weight + layer weight <= 0.9 Ge.
    const int transverse = IsAcrossWall();
    const int bearing = IsMainWall();
    m_dJD[kSigma0] = KiveltFun::GetSigma0(transverse, bearing, window, n, k);
    const double g = storey ? storey->GetGePerArea(m_nTowerID) : 0.0;
    const double ksi = KiveltFun::CalcKsioOfJD(g, m_dGradeM, transverse, bearing, window, n, k);
    m_dJD[kKsio] = std::isfinite(ksi) ? ksi : 0.0;
}

void qtSmallWall::Jianding() {
    if (!qtGlobalData::IsJDJG())
        return;
    const int type = ModelType();
    if (type > 0) {
        JiaGu();
        return;
    }
    if (type != -1)
        return;
    InitJDData();
    CalcKsio();
    const qtFloor* storey = GetOwnerFloor();
    if (!storey)
        return;
    const double lambda = KiveltFun::GetLambdOfJD();
    // GB 50023-2009 5.2.13: beta_i = A_i / (A_bi xi_0i lambda), the wall's
    // share of the storey area standing for A_b.
    m_dJD[kBeta] = Quotient(GetAreaJD(), lambda * m_dJD[kKsio] * m_dJD[kAreaOfFlr]);
    const int cls = KiveltFun::GetJDDirectionClass(m_dAngle, LongAxis(*this));
    const double psi1 = KiveltFun::GetJDXS(storey->GetIndex(), m_nTowerID, cls, 1, 0);
    const double psi2 = KiveltFun::GetJDXS(storey->GetIndex(), m_nTowerID, cls, 0, 0);
    m_dJD[kBetaC] = psi1 * m_dJD[kBeta] * psi2;
}

void qtSmallWall::JiaGu() {
    CalcJGEtak();
    CalcJGEta();
    m_dJD[kBetaC] = 1.0;
    const qtFloor* storey = GetOwnerFloor();
    if (!storey)
        return;
    const int cls = KiveltFun::GetJDDirectionClass(m_dAngle, LongAxis(*this));
    const double psi1 = KiveltFun::GetJDXS(storey->GetIndex(), m_nTowerID, cls, 1, 1);
    const double psi2 = KiveltFun::GetJDXS(storey->GetIndex(), m_nTowerID, cls, 0, 1);
    const qtSmallWall* old = qtGlobalData::GetSmallWallByNew(this);
    if (!old || m_nJGAdd > 0) {
        m_dJD[kBeta] = m_dJD[kBetaC] = 1.0;
    } else {
        // The existing building's values; sigma0 stays the wall's own.
        for (int k = kAreaOfFlr; k <= kBetaC; ++k)
            m_dJD[k] = old->m_dJD[k];
    }
    m_dBetaSJG = GetEtaAll() * psi1 * m_dJD[kBeta] * psi2;
}

// ---------------------------------------------------------------- strengthening factors

void qtSmallWall::CalcJGEta() {
    m_dEta0 = m_dEta = m_dColJGRatio = 1.0;
    const qtGlobalData* owner = DataOwner();
    const qtJGType* T = owner ? owner->GetJGTypeByID(m_nJGTypeID) : nullptr;
    const int both = IsDblJG();
    int added = m_nJGAdd > -1 ? m_nJGAdd : 0;
    if (SlabCountsAsNewWall(T, both))
        added = 1;
    const double M = m_dGradeM;
    if (!T) {
        if (added)
            m_dEta0 = m_dEta = qtJGType::GetEataNewWall(M, m_nMatType, GetThick());
    } else if (T->GetType() == qtJGType::kHNTBQ) {
        m_dEta0 = qtJGType::GetEata0(M, T, both);
        if (added) {
            // A slab wall that counts as a new wall: 3.8 up to M7.5, 0.3 less
            // for every 2.5 MPa above. The line is held at 1.0: a layer never
            // weakens the wall (at M40 it would fall below zero).
            const double eta = M <= 7.5 ? 3.8 : 3.8 - 0.3 * (M - 7.5) / 2.5;
            m_dEta0 = std::isfinite(eta) ? std::max(eta, 1.0) : 1.0;
        }
        m_dEta = m_dEta0;
    } else if (!HasFactorTable(T)) {
        // No factor for this masonry: the layer earns nothing.
    } else {
        m_dEta0 = qtJGType::GetEata0(M, T, both);
        m_dEta = qtJGType::GetEatap(M, T, both, GetThick(), GetFve());
    }
    // A wall the host marks new over part of its length (a new wall that
    // closes a gap and is joined to the existing piece beside it): the new
    // part counts as a new wall, the rest as the existing wall with its
    // layer, each by its share of the length.
    const double f = added ? 0.0 : m_dNewLenRatio;
    if (f > 0.0 && f < 1.0) {
        const double n = qtJGType::GetEataNewWall(M, m_nMatType, GetThick());
        m_dEta0 = 1.0 + f * (n - 1.0) + (1.0 - f) * (m_dEta0 - 1.0);
        m_dEta = 1.0 + f * (n - 1.0) + (1.0 - f) * (m_dEta - 1.0);
    }
    CalcJGEtaCol();
}

int qtSmallWall::HasFactorTable(const qtJGType* T) const {
    // The strand-mesh factors of JGJ 116-2009 are given for fired-brick
    // walls only; on other masonry they give nothing.
    return T && T->GetType() == qtJGType::kGJXSJ && m_nMatType != 1 ? 0 : 1;
}

void qtSmallWall::CalcJGEtaCol() {
    m_dColJGRatio = 1.0;
    if (m_nMatType == kConcreteMat)
        return;
    std::vector<qtCol*> cols;
    GetMidCol(cols, 0, 0);
    if (cols.empty())
        return;
    // JGJ 116-2009 5.3.14 credits the columns the strengthening adds; the
    // columns that were always there are in the existing wall's capacity.
    int ends = 0, inner = 0;
    for (const qtCol* c : cols) {
        if (!c || !c->IsJGAdd())
            continue;
        const gePoint2d p = c->GetColCenterPt();
        const double reach = std::max(c->GetB(), c->GetH());
        if (p.DistanceTo(m_ptStart) < reach || p.DistanceTo(m_ptEnd) < reach)
            ++ends;
        else
            ++inner;
    }
    if (ends + inner == 0)
        return;
    const double r = KiveltFun::GetEataCol5314(ends, inner, m_dGradeM, 0);
    m_dColJGRatio = std::isfinite(r) && r >= 1.0 ? r : 1.0;
}

void qtSmallWall::CalcJGEtak() {
    m_dEtaK0 = m_dEtaK = 1.0;
    const qtGlobalData* owner = DataOwner();
    const qtJGType* T = owner ? owner->GetJGTypeByID(m_nJGTypeID) : nullptr;
    if (!T)
        return;
    if (!HasFactorTable(T))
        return;
    const int both = IsDblJG();
    m_dEtaK0 = qtJGType::GetEataK0(m_dGradeM, T, both);
    // eta_k = 240/t eta_k0 - c (240/t - 1), c 1.0 for both faces and 0.75
    // for one (JGJ 116-2009 5.3.2), t at least 1 mm.
    m_dEtaK = qtJGType::GetEataK(m_dGradeM, T, both, GetThick(), 0);
}

int qtSmallWall::IsJGAdd(int slabCounts, int newCounts) const {
    if (m_nJGAdd > 0)
        return 1;
    // A wall of the strengthened building with no counterpart in the
    // existing one was built by the strengthening.
    if (newCounts && ModelType() > 0 && qtGlobalData::GlobalOld() && !qtGlobalData::GetSmallWallByNew(this))
        return 1;
    if (slabCounts) {
        const qtGlobalData* owner = DataOwner();
        if (SlabCountsAsNewWall(owner ? owner->GetJGTypeByID(m_nJGTypeID) : nullptr, IsDblJG()))
            return 1;
    }
    return 0;
}

double qtSmallWall::GetEta0ForShow() const { return IsJGAdd(1, 0) ? m_dEta0 - 1.0 : m_dEta0; }
double qtSmallWall::GetEtaForShow() const { return IsJGAdd(1, 0) ? m_dEta - 1.0 : m_dEta; }

// ---------------------------------------------------------------- elevation and layer weight

double qtSmallWall::GetWallElevation(int left, int right, int /*third*/) const {
    const double hL = GetSWallLeftH(), hR = GetSWallRightH(), L = GetLength();
    double E = (hL + hR) * L * 0.5;
    // Over the half of an opening beside it, the wall that is there: the
    // wall's elevation over that half (its height from the pier's edge, hn,
    // to the opening's middle, halfway to the far side's hf) less the
    // opening's half (its clear height hs). A full-height opening or a gap
    // leaves none.
    auto side = [&](int which, double w, double hn, double hs) {
        if (!(w > kMinHoleLen))
            return;
        double hf = hn, near = hn;
        if (!GetHoleWallH(hf, near, which))
            hf = hn;
        const double wall = ((hn + hf) * 0.5 + hn) * 0.5 * w * 0.5;
        E += std::max(0.0, wall - w * hs * 0.5);
    };
    if (left)
        side(1, m_seg.GetLeftHoleLen(), hL, m_seg.GetStoredLeftH());
    if (right)
        side(0, m_seg.GetRightHoleLen(), hR, m_seg.GetStoredRightH());
    return std::isfinite(E) ? E : 0.0;
}

int qtSmallWall::GetHoleWallH(double& farH, double& nearH, int side) const {
    const bool atRight = side == 0;
    nearH = farH = atRight ? GetSWallRightH() : GetSWallLeftH();
    if (!m_pBigWall)
        return 0;
    const int pos = m_nIndexInBWall;
    const int count = m_pBigWall->GetSWallCount();
    const bool bigWallEnd = atRight ? pos >= count - 1 : pos <= 0;
    if (bigWallEnd) {
        // The far side lies on the host wall beyond the big wall's end: the
        // height of its first (last) segment there.
        const goxCntWall* wall = m_seg.GetCntWallPtr();
        if (!wall || wall->NumGrid() < 1)
            return 0;
        const double h = atRight ? HostSegHeight(wall, wall->NumGrid() - 1, 1) : HostSegHeight(wall, 0, 0);
        if (!(h > 0.0))
            return 0;
        farH = h;
        return 1;
    }
    // Between two small walls of the big wall: the neighbour's height at its
    // end facing the opening.
    const qtSmallWall* other = m_pBigWall->GetSmallWall(atRight ? pos + 1 : pos - 1);
    if (!other || other == this)
        return 0;
    farH = atRight ? other->GetSWallLeftH() : other->GetSWallRightH();
    return 1;
}

double qtSmallWall::CalcJGWeight() const {
    if (ModelType() <= 0 || m_nJGAdd > 0)
        return 0.0;
    if (!qtGlobalData::GetSmallWallByNew(this))
        return 0.0;
    const qtGlobalData* owner = DataOwner();
    const qtJGType* T = owner ? owner->GetJGTypeByID(m_nJGTypeID) : nullptr;
    if (!T)
        return 0.0;
    // Face area (mm2) x layer thickness (mm) / 1e9 is the layer volume in
    // m3; times the layer's unit weight (kN/m3) it is the weight in kN.
    double w = GetWallElevation(1, 1, 1) * T->GetThick() / KiveltFun::kUnitK3 * LayerUnitWeight(T);
    if (IsDblJG())
        w *= 2.0;
    return std::isfinite(w) && w > 0.0 ? w : 0.0;
}

void qtSmallWall::ResetJGWeight() { m_dAddWeight = CalcJGWeight(); }

void qtBigWall::CalcJGWeight() {
    m_dAddWeight = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        sw->ResetJGWeight();
        m_dAddWeight += sw->GetAddWeight();
    }
}
