// The checks of a big wall that need the whole continuous wall: gamma_RE,
// the masonry shear strengths, the constructional columns inside the wall
// and the seismic shear capacity with them (GB 50011-2010 7.2.7-3), the
// design axial force and the compression check of its small walls, the
// height-thickness ratio of its stretches between cross walls (GB
// 50003-2011 6.1.1, 6.1.2), the sharing of the wall's storey shear among
// its small walls by their stiffness, and the frame storey's shear
// amplification that a wall of a bottom frame is due with.
//
// Units: lengths mm, areas mm2, forces kN; sigma0, fv and fvE kN/m2; ft and fy
// N/mm2 (their terms carry KiveltFun::kUnitK1). A capacity that is not a
// finite number is stored as 0, so that its check fails.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "WallCheckCommon.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtShearTerms.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtTower.h"
#include "kivelt/qtWallGHB.h"

namespace {

using namespace wallcheck;

}  // namespace

// ---------------------------------------------------------------- factors and strengths

double qtBigWall::GetFrameShearRatio() const {
    qtGlobalData* g = DataOwner();
    const qtFloor* f = GetOwnerFloor();
    if (!g || !f || !g->GetConstProject().IsFrame() || f->GetIndex() >= g->GetFrameNum())
        return 1.0;
    const qtTower* tower = g->GetTower(m_nTowerID);
    if (!tower)
        return 1.0;
    return tower->GetDKShearRatioByAngle(m_dMaxShearAng);
}

double qtBigWall::GetGamaRE() const {
    // GB 50011-2010 7.2.7 with Table 5.4.2: a self-bearing wall 0.75; a
    // bearing wall 0.9 with columns at both end joints, else 1.0.
    if (GetWallWeight(1) > 0.9 * m_dGe)
        return 0.75;
    return m_nEndCol ? 0.9 : 1.0;
}

double qtBigWall::GetGamaRE2001() const {
    // GB 50011-2001 Table 5.4.2: the same values.
    return GetGamaRE();
}

void qtBigWall::CalcSigma0() {
    // GB 50011-2010 7.2.6: at half the storey height, as the small walls':
    // their own weight below it does not bear there.
    double own = JDJGModelType() > 0 ? 0.5 * m_dAddWeight : 0.0;
    double sum = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls)
        if (sw)
            sum += sw->GetWeightBelowMid();
    // Without small walls the wall's own weight stands over its full height.
    own += m_vSmallWalls.empty() ? 0.5 * m_dWallWeight : sum;
    const double ge = std::max(0.0, m_dGe - own);
    m_dSigma0 = m_dArea > 0.0 ? Finite(ge / m_dArea * KiveltFun::kUnitK2) : 0.0;
}

void qtBigWall::CalcAtacZeta() {
    const qtShearTerms t = GetShearTerms();
    m_dAtaC = t.etaC;
    m_dZtaC = t.zetaC;
}

double qtBigWall::GetFv() const {
    const qtProject* p = Project();
    const int quality = p ? p->GetConstructQuality() : 0;
    const qtFloor* floor = GetOwnerFloor();
    const int notMixed = floor ? floor->GetNotMixMor(m_nTowerID) : 0;
    const double fv = OldEdition()
                          ? KiveltFun::GetFvOfQT1989(m_dM, m_nMatType, m_nMortarType, quality, notMixed, m_dArea)
                          : KiveltFun::GetFvOfQT2010(m_dM, m_nMatType, m_nMortarType, quality, notMixed, m_dArea);
    return Finite(fv);
}

double qtBigWall::GetFve() const {
    const double fv = GetFv();
    const double fve = OldEdition() ? KiveltFun::CalcFve1989(fv, m_dArea, m_nMatType, m_dSigma0)
                                    : KiveltFun::CalcFve2010(fv, m_dArea, m_nMatType, m_dSigma0);
    return Finite(fve);
}

// ---------------------------------------------------------------- inner columns

void qtBigWall::GetInnerShearColumns(std::vector<const qtCol*>& cols, std::vector<double>& at) const {
    cols.clear();
    at.clear();
    const qtFloor* floor = GetOwnerFloor();
    if (!floor || m_vNodeIDs.size() < 3)
        return;
    double length = 0.0, e0 = 0.0;
    GetWallLenAndStart(length, e0);
    for (size_t k = 1; k + 1 < m_vNodeIDs.size(); ++k) {
        const qtCol* col = floor->GetColByNodeID(m_vNodeIDs[k]);
        if (!col || !col->IsConcrete() || !ColumnSizeCounts(*col, m_dThick, m_dAngle))
            continue;
        if (std::any_of(cols.begin(), cols.end(), [&](const qtCol* c) { return c->GetID() == col->GetID(); }))
            continue;
        cols.push_back(col);
        at.push_back(GetJointDistance(static_cast<int>(k)) + e0);
    }
}

qtShearTerms qtBigWall::GetShearTerms() const {
    qtShearTerms t;
    t.area = m_dArea;
    t.fvE = GetFve();
    t.gammaRE = GetGamaRE();
    WallColumnsKey key;
    key.thick = m_dThick;
    key.angle = m_dAngle;
    key.length = m_dLength;
    key.tower = m_nTowerID;
    key.joints = m_vNodeIDs.size();
    ShearColumns fresh;
    const ShearColumns* sc = KeptShearColumns(this, key);
    if (!sc) {
        GetInnerShearColumns(fresh.cols, fresh.at);
        fresh.outer = !fresh.cols.empty() && !IsAcrossWall() &&
                      IsOuterWall(GetOwnerFloor(), m_pCntWall, m_nTowerID, gePoint2d::MidPoint(m_ptStart, m_ptEnd),
                                  m_dAngle);
        if (!fresh.cols.empty()) {
            double length = 0.0, e0 = 0.0;
            GetWallLenAndStart(length, e0);
            fresh.columnSpacing = ColumnSpacingOver(ColumnsAlongWall(*this, m_dThick, m_dAngle), -e0, length - e0);
        }
        sc = KeepShearColumns(this, key, fresh);
        if (!sc)
            sc = &fresh;
    }
    AddMiddleColumns(sc->cols, sc->at, m_dLength, sc->columnSpacing, sc->outer, t);
    return t;
}

void qtBigWall::GetMidColAsfyAcft(double& As, double& fy, double& Ac, double& ft, double& fyAs, double& ftAc) const {
    const qtShearTerms t = GetShearTerms();
    As = t.As;
    fy = t.fy;
    Ac = t.Ac;
    ft = t.ft;
    fyAs = t.fyAs;
    ftAc = t.ft * t.Ac;
}

double qtBigWall::GetMidColArea() const {
    double As = 0.0, fy = 0.0, Ac = 0.0, ft = 0.0, fyAs = 0.0, ftAc = 0.0;
    GetMidColAsfyAcft(As, fy, Ac, ft, fyAs, ftAc);
    return Ac;
}

double qtBigWall::GetAsOfMidCol() const {
    double As = 0.0, fy = 0.0, Ac = 0.0, ft = 0.0, fyAs = 0.0, ftAc = 0.0;
    GetMidColAsfyAcft(As, fy, Ac, ft, fyAs, ftAc);
    return As;
}

double qtBigWall::GetMidColAsfy() const {
    double As = 0.0, fy = 0.0, Ac = 0.0, ft = 0.0, fyAs = 0.0, ftAc = 0.0;
    GetMidColAsfyAcft(As, fy, Ac, ft, fyAs, ftAc);
    return fyAs;
}

double qtBigWall::CalcBeamLoadReduce() const {
    qtFloor* floor = GetOwnerFloor();
    const qtProject* p = Project();
    if (!floor || !p || p->GetStructType() != kBottomFrame || floor->GetIndex() != p->GetFramNum() ||
        !floor->GetQLWallSeismRatios() || !p->IsCalcBemLodByStd())
        return 1.0;
    if (!(m_dArea > 0.0))
        return 1.0;
    double sum = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        std::vector<int> numbers;
        std::vector<double> areas;
        sw->GetPMWallAreaID(numbers, areas);
        for (size_t i = 0; i < numbers.size() && i < areas.size(); ++i)
            sum += floor->GetQLWallSeismRatioByID(numbers[i]) * areas[i];
    }
    return Finite(sum / m_dArea);
}

double qtBigWall::GetRvWallBeamFactor() const {
    const qtFloor* floor = GetOwnerFloor();
    if (IsConcrete() || !floor || !floor->IsFrameUpFloor() || JDJGModelType() > 0)
        return 1.0;
    return CalcBeamLoadReduce();
}

// ---------------------------------------------------------------- shear capacity

void qtBigWall::CalcResistanceV(int reduce) {
    m_dResistanceV = 0.0;
    m_dAtaC = 1.0;
    m_dZtaC = 0.5;
    if (IsConcrete() || m_dArea < 0.1 || m_dShearV < 0.1)
        return;

    // GB 50011-2010 7.2.7-1, or 7.2.7-3 with the inner constructional columns.
    CalcSigma0();
    const qtShearTerms t = GetShearTerms();
    m_dAtaC = t.etaC;
    m_dZtaC = t.zetaC;
    m_dAc = t.Ac;
    // The As field holds the bars of the inner columns of counting size,
    // also where their spacing leaves them out of the capacity.
    std::vector<const qtCol*> cols;
    std::vector<double> at;
    GetInnerShearColumns(cols, at);
    const qtGlobalData* g = qtGlobalData::Global();
    m_dAs = 0.0;
    for (const qtCol* col : cols) {
        const qtNode* joint = col->GetNode();
        if (g)
            m_dAs += g->GetColBarGroupArea(col->GetBarID(), joint ? joint->GetFloorNum() : -1);
    }

    double v = t.Capacity();
    if (reduce)
        v *= CalcBeamLoadReduce();
    const qtProject* p = Project();
    if (p && p->IsJDJG()) {
        // A reduction factor that is not a positive number gives no capacity.
        const double r = p->GetReduceOfRe();
        v = r > 0.0 ? v / r : 0.0;
    }
    m_dResistanceV = Finite(v);
    if (JDJGModelType() > 0)
        CalcResistanceVForJG();
}

void qtBigWall::CalcResistanceVForJG() {
    if (JDJGModelType() < 1)
        return;
    double v = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls)
        if (sw)
            v += sw->GetResistanceV();
    m_dResistanceV = Finite(v);
}

void qtBigWall::CalcResistanceVHNT(int reduce) {
    if (!IsConcrete()) {
        CalcResistanceV(reduce);
        return;
    }
    double v = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls)
        if (sw)
            v += sw->GetResistanceV();
    m_dResistanceV = Finite(v);
}

// ---------------------------------------------------------------- axial force and compression

void qtBigWall::CalcForceN() {
    m_dForceN = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        sw->CalcForceN();
        m_dForceN += sw->GetForceN();
    }
}

void qtBigWall::CalcResistanceN() {
    std::vector<double> fractions;
    double L = 0.0;
    KiveltFun::GetCrossWallDistanceVec(m_pCntWall, fractions, L);
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        sw->SetDisOfCrossWall(KiveltFun::GetCrossWallDistance(L, fractions, sw->GetParaStart(), sw->GetParaEnd()));
        sw->CalcResistanceN();
    }
}

// ---------------------------------------------------------------- height-thickness ratio

namespace {

// The width inside a wall segment of the openings higher than `low`: its own
// opening and the openings of its neighbours that reach in over its joints,
// each by its part inside the segment. An opening no higher than a fifth of
// the wall's height does not reduce [beta] (GB 50003-2011 6.1.4), so the
// caller passes H / 5 as `low`, and a vent beside a window leaves the
// window's width counted.
double TallOpeningWidth(const goxWallSeg& seg, double low) {
    const double len = seg.Length();
    const double tol = xTol::kTolDefault.Length();
    double width = 0.0;
    const auto add = [&](double w, double height) {
        if (height - low > tol && w > 0.0)
            width += std::min(w, len);
    };
    if (seg.HasHole()) {
        // The parts beyond the segment's joints lie in its neighbours.
        add(seg.HoleWidth() + std::min(seg.SolidLengthBefore(), 0.0) + std::min(seg.SolidLengthAfter(), 0.0),
            seg.HoleHeight());
    }
    if (const goxModelFloor* owner = seg.Owner()) {
        for (const int endFlag : {1, 0}) {
            goxWallSeg* adjacent = nullptr;
            double reach = 0.0;
            if (owner->FindNeighbourHole(&seg, endFlag, &adjacent, &reach) && adjacent)
                add(reach, adjacent->HoleHeight());
        }
    }
    return std::min(width, len);
}

// The mortar grade of a wall segment in its height-thickness check: the
// grades of its small walls, those the user set among them ("SetMat"), as
// the piers' other checks take them, weighted by the part of the segment
// each covers; the segment's own grade where no small wall covers it.
double SegmentMortar(const qtPM2QTWall* link, double wallM) {
    if (!link)
        return wallM;
    const std::vector<qtSmallWall*>& walls = *link->GetSmlWallVec();
    const std::vector<double>& parts = link->GetFractions();
    double covered = 0.0, sum = 0.0;
    for (size_t k = 0; k < walls.size() && k < parts.size(); ++k) {
        if (!walls[k] || !(parts[k] > 0.0))
            continue;
        covered += parts[k];
        sum += parts[k] * walls[k]->GetMatGradeM();
    }
    return covered > 0.0 ? sum / covered : link->GetM();
}

// One stretch of the height-thickness check (GB 50003-2011 6.1.1 to 6.1.4)
// from joint position `from` to `to` of the wall. `braced`: a cross wall
// stands at both ends; a stretch with a free end has no side support, and H0
// = H. False, and `rec` untouched, for a stretch without wall (a gap of the
// continuous wall): it has nothing to check.
bool FillStretch(qtBigWall& wall, double wallM, qtFloor& floor, double H, int i, int from, int to, bool braced,
                 qtWallGHB& rec) {
    const goxCntWall* host = wall.GetCntWallPtr();
    double h = 0.0, s = 0.0, bs = 0.0, mSum = 0.0;
    for (int gi = from; gi < to; ++gi) {
        const goxWallSeg* seg = host->WallSegAt(gi);
        if (!seg)
            continue;
        h = seg->Thickness();
        bs += TallOpeningWidth(*seg, H / 5.0);
        const double len = seg->Length();
        s += len;
        mSum += SegmentMortar(floor.GetPM2QTWall(seg->Index()), wallM) * len;
    }
    if (!(s > xTol::kTolDefault.Length()))
        return false;
    const double M = mSum / s;

    // Effective height, GB 50003-2011 Table 5.1.3 (rigid scheme).
    const double H0 = braced ? KiveltFun::GetH0ByWallDis(H, s) : H;

    // mu1 of a self-bearing wall (6.1.3), interpolated from 1.2 at 240 mm to
    // 1.5 at 90 mm.
    double mu1 = 1.0;
    if (!wall.IsMainWall()) {
        const double m = 1.2 + 0.3 * (240.0 - h) / 150.0;
        mu1 = (m > 1.2 || std::fabs(m - 1.2) <= xTol::kTolDefault.Length()) ? std::min(m, 1.5) : 1.0;
    }
    // mu2 of a wall with openings (6.1.4), held at 0.7; 1.0 when no opening
    // is higher than H / 5.
    const double mu2 = bs > 0.0 ? std::max(1.0 - 0.4 * bs / (s + 0.01), 0.7) : 1.0;
    const double muc = KiveltFun::GetUcOfWallGHB(&floor, &wall, from, to, h, s);

    rec = qtWallGHB();
    rec.m_nNo = i;
    rec.m_nFloorID = wall.GetFloorID();
    rec.m_nBigWallID = wall.GetIndexInFloor();
    rec.m_nJointI = wall.GetJointIDByIndex(from);
    rec.m_nJointJ = wall.GetJointIDByIndex(to);
    rec.m_dH0 = H0;
    rec.m_dh = h;
    rec.m_dS = s;
    rec.m_dBeta = Finite(H0 / (h + 0.01));
    rec.m_dBetaAllow = Finite(KiveltFun::GetAllowGHB(M) * mu1 * mu2 * muc);
    rec.m_dMu1 = mu1;
    rec.m_dMu2 = mu2;
    rec.m_dMuc = muc;
    return true;
}

// The records of the wall's stretches: between its cross walls
// (`crossJoints`, joint positions in the wall) and from each free end of the
// wall to its nearest cross wall; one stretch for a wall that no cross wall
// braces. A gap between two cross walls gets no record; the others keep
// their stretch's number.
void FillGHBRecords(qtBigWall& wall, double wallM, const std::vector<int>& crossJoints,
                    std::vector<qtWallGHB>& records) {
    qtFloor* floor = wall.GetOwnerFloor();
    const goxCntWall* host = wall.GetCntWallPtr();
    if (!floor || !host)
        return;
    const int n = host->NumGrid();
    if (n < 1)
        return;
    std::vector<int> ends;
    if (crossJoints.empty() || crossJoints.front() != 0)
        ends.push_back(0);
    ends.insert(ends.end(), crossJoints.begin(), crossJoints.end());
    if (ends.back() != n)
        ends.push_back(n);
    const auto isCross = [&crossJoints](int k) {
        return std::find(crossJoints.begin(), crossJoints.end(), k) != crossJoints.end();
    };
    const double H = floor->GetHeight(wall.GetTowerID());
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        const bool braced = isCross(ends[i]) && isCross(ends[i + 1]);
        qtWallGHB rec;
        if (FillStretch(wall, wallM, *floor, H, static_cast<int>(i), ends[i], ends[i + 1], braced, rec))
            records.push_back(rec);
    }
}

}  // namespace

void qtBigWall::CalcGHB() {
    m_vWallGHB.clear();
    m_vCrossJoints.clear();
    if (IsConcrete())
        return;
    std::vector<double> fractions;
    double L = 0.0;
    KiveltFun::GetCrossWallDistanceVec(m_pCntWall, fractions, L, &m_vCrossJoints);
    FillGHBRecords(*this, m_dM, m_vCrossJoints, m_vWallGHB);
}

void qtBigWall::CalcGHB2010() {
    m_vWallGHB.clear();
    m_vCrossJoints.clear();
    if (IsConcrete())
        return;
    std::vector<double> fractions, extra1, extra2;
    double L = 0.0;
    KiveltFun::GetCrossWallDistanceVec(m_pCntWall, fractions, extra1, extra2, L, &m_vCrossJoints);
    FillGHBRecords(*this, m_dM, m_vCrossJoints, m_vWallGHB);
}

// ---------------------------------------------------------------- shear of the small walls

void qtBigWall::CalcSmallWallShearV() {
    if (!(m_dShearV > 0.0))
        return;
    // The storey's own route: a storey that took the formula (the project's
    // choice, a finite-element run that could not run, or one that gave
    // this storey the formula) shares by the formula.
    const qtGlobalData* g = DataOwner();
    const bool byFinite = g && g->IsStoreyStiffnessByFea(GetOwnerFloor());
    // By formula each small wall takes the part of the wall's stiffness
    // that the wall's own K counts for it (its strip with its columns, in
    // series with the wall under and over it); by finite elements its own.
    const std::vector<double> shares = byFinite ? std::vector<double>{} : GetPierShareK();
    std::vector<double> k(m_vSmallWalls.size(), 0.0);
    double K = 0.0;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i) {
        qtSmallWall* sw = m_vSmallWalls[i];
        if (!sw)
            continue;
        double ki = byFinite ? sw->GetStiffness() : shares[i];
        // A piece of a curved wall works by its own tangents along the
        // direction of the wall's shear.
        if (m_nArc) {
            double c1 = 0.0, c2 = 0.0;
            PieceDirectionFactors(*sw, m_dMaxShearAng, c1, c2);
            ki *= c1;
        }
        // A stiffness that is not a positive number takes no share.
        k[i] = std::isfinite(ki) && ki > 0.0 ? ki : 0.0;
        K += k[i];
        sw->SetShearV(0.0);
    }
    if (!(K > 0.0) || !std::isfinite(K))
        return;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i)
        if (m_vSmallWalls[i])
            m_vSmallWalls[i]->SetShearV(m_dShearV * k[i] / K);
}

void qtBigWall::CalcSmallWallShearVForJDJGHNT() {
    if (!(m_dShearV > 0.0))
        return;
    const qtProject* p = Project();
    const int jd5383 = p ? p->IsJD5383() : 0;
    std::vector<double> a(m_vSmallWalls.size(), 0.0);
    double S = 0.0;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i) {
        qtSmallWall* sw = m_vSmallWalls[i];
        if (!sw)
            continue;
        const double ai = sw->GetAreaOfHNT(jd5383);
        a[i] = std::isfinite(ai) && ai > 0.0 ? ai : 0.0;
        S += a[i];
        sw->SetShearV(0.0);
    }
    if (!(S > 0.1) || !std::isfinite(S))
        return;
    for (size_t i = 0; i < m_vSmallWalls.size(); ++i)
        if (m_vSmallWalls[i])
            m_vSmallWalls[i]->SetShearV(m_dShearV * a[i] / S);
}

void qtBigWall::SetShearV0() {
    m_dShearV = 0.0;
    for (qtSmallWall* sw : m_vSmallWalls)
        if (sw)
            sw->SetShearV(0.0);
}

double qtBigWall::GetAreaOfHNT(int flag) const {
    if (IsConcrete())
        return m_dArea;
    double a = 0.0;
    for (const qtSmallWall* sw : m_vSmallWalls)
        if (sw)
            a += sw->GetAreaOfHNT(flag);
    return a;
}
