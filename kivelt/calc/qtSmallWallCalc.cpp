// The checks of a small wall: gravity representative load and design axial
// force, mean compressive stress, masonry strengths (fv, fvE, f), the code
// factors, the relative lateral stiffness, the constructional columns inside
// the wall, the seismic shear capacity (GB 50011-2010 7.2.7), the shear
// capacity of a concrete or concrete-layered wall, the axial compression
// capacity (GB 50003-2011 5.1.1, phi f A) and the reduction of walls carried
// by frame beams.
//
// Units: lengths mm, areas mm2, forces kN; sigma0, fv, fvE and f in kN/m2;
// concrete and steel strengths of the material library in N/mm2 (their
// terms carry KiveltFun::kUnitK1). A capacity that is not a finite number is
// stored as 0, so that its check fails rather than passing on a NaN.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "WallCheckCommon.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtCompressTerms.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtShearTerms.h"
#include "kivelt/qtSmallWall.h"

namespace {

constexpr int kMatAutoclavedBrick = 2;
constexpr int kMatBlock = 3;
constexpr int kMatSteel = 5;
constexpr int kMatConcreteBrick = 17;

constexpr int kQualityA = 110201;
constexpr int kQualityC = 110203;
using namespace wallcheck;

// "a >= b" with a tolerance: greater, or within tol.
bool AtLeast(double a, double b, double tol) { return a > b || std::fabs(a - b) <= tol; }

// The host storey of a storey: its bound one, else the project's storey of
// that index.
goxModelFloor* HostFloorOf(const qtFloor* floor, int storeyID) {
    if (!floor)
        return nullptr;
    if (goxModelFloor* host = floor->GetGoxModelFloor())
        return host;
    return goxProjectInfo::FloorAt(storeyID);
}

}  // namespace

// ---------------------------------------------------------------- loads and stress

void qtSmallWall::CalcGe() {
    m_dGe = m_dDeadLoad + 0.5 * m_dLiveLoad;
    if (JDJGModelType() > 0)
        m_dGe += m_dAddWeight;
}

void qtSmallWall::CalcForceN() {
    // GB 50009: the larger of the dead-load-governed and the live-load-governed
    // combination (1.35 / 0.7 x 1.4 against 1.2 / 1.4).
    const double a = 1.35 * m_dDeadLoad + 0.98 * m_dLiveLoad;
    const double b = 1.2 * m_dDeadLoad + 1.4 * m_dLiveLoad;
    m_dForceN = b > a ? b : a;
}

void qtSmallWall::CalcSigma0() {
    // GB 50011-2010 7.2.6: sigma0 of the pier under the gravity
    // representative value, taken at half the storey height: the pier's own
    // weight below mid-height (half its strip, its columns and a
    // strengthening layer; none of a band over an opening whose top lies
    // above it) does not bear there; the compression check keeps the whole
    // of it (at the base).
    const double own = GetWeightBelowMid() + (JDJGModelType() > 0 ? 0.5 * m_dAddWeight : 0.0);
    const double ge = std::max(0.0, m_dGe - own);
    m_dSigma0 = m_dArea > 0.0 ? Finite(ge / m_dArea * KiveltFun::kUnitK2) : 0.0;
}

// ---------------------------------------------------------------- code factors

double qtSmallWall::GetGamaRE() const {
    // GB 50011-2010 7.2.7 with Table 5.4.2: a self-bearing wall 0.75; a
    // bearing wall 0.9 with constructional columns at both of its ends,
    // else 1.0.
    if (!IsMainWall())
        return 0.75;
    return m_nEndCol ? 0.9 : 1.0;
}

double qtSmallWall::GetGamaRE2001() const {
    // GB 50011-2001 Table 5.4.2 and 7.2.7: the same values.
    if (!IsMainWall())
        return 0.75;
    return m_nEndCol ? 0.9 : 1.0;
}

double qtSmallWall::GetGamabeta() const {
    switch (m_nMatType) {
    case kMatAutoclavedBrick:
        return 1.2;
    case kMatBlock:
    case kMatConcreteBrick:
        return 1.1;
    default:
        return 1.0;
    }
}

double qtSmallWall::GetAlpha() const {
    const double M = m_dGradeM;
    if (M >= 4.9999)
        return 0.0015;
    if (M >= 2.49999)
        return 0.002;
    if (M >= 1.0)
        return 0.003;
    if (M >= 0.4)
        return 0.0045;
    return 0.009;
}

double qtSmallWall::GetERatio(double concreteRatio) const {
    if (m_nMatType == kConcreteMat)
        return concreteRatio;
    if (m_nMatType == kMatSteel) {
        const qtProject* p = Project();
        return p ? p->GetEModularRatio() : 1.0;
    }
    return 1.0;
}

// ---------------------------------------------------------------- strengths

double qtSmallWall::GetFv() const {
    const qtProject* p = Project();
    const int quality = p ? p->GetConstructQuality() : 0;
    const qtFloor* floor = GetOwnerFloor();
    const int notMixed = floor ? floor->GetNotMixMor(m_nTowerID) : 0;
    double fv = OldEdition()
                    ? KiveltFun::GetFvOfQT1989(m_dGradeM, m_nMatType, m_nMortarType, quality, notMixed, m_dArea)
                    : KiveltFun::GetFvOfQT2010(m_dGradeM, m_nMatType, m_nMortarType, quality, notMixed, m_dArea);
    if (p && p->IsJDJG())
        fv *= m_dZXXS;
    return Finite(fv);
}

double qtSmallWall::GetFve() const {
    const double fv = GetFv();
    const double fve = OldEdition() ? KiveltFun::CalcFve1989(fv, m_dArea, m_nMatType, m_dSigma0)
                                    : KiveltFun::CalcFve2010(fv, m_dArea, m_nMatType, m_dSigma0);
    return Finite(fve);
}

double qtSmallWall::Getf() const {
    if (!(m_dGradeM >= 0.0))
        return 0.0;
    // Design compressive strength of quality B from the material library
    // (GB 50003-2011 Tables 3.2.1; M0, fresh mortar, their zero column,
    // 3.2.4), then the small-section factor of 3.2.3 and the
    // construction-quality factor of 4.1.5.
    double f0 = 0.0;
    KiveltFun::GetMasonryStrength(static_cast<float>(m_dGradeMU), static_cast<float>(m_dGradeM), m_nMortarType,
                                  m_nMatType, &f0, nullptr, nullptr);
    const double a = m_dArea * KiveltFun::kUnitK_2;
    const double g = a < 0.3 ? a + 0.7 : 1.0;
    const qtProject* p = Project();
    const int quality = p ? p->GetConstructQuality() : 0;
    const double q = quality == kQualityA ? 1.05 : (quality == kQualityC ? 0.89 : 1.0);
    return Finite(f0 * g * q);
}

double qtSmallWall::GetfForCompress() const { return Getf(); }

double qtSmallWall::GetfForCompress(double) const { return Getf(); }

// ---------------------------------------------------------------- constructional columns

namespace {

// A column stands at an end of a piece when its joint is an end joint of the
// whole wall (the piece then runs on into the crossing wall's junction), or
// when the column's section reaches that end of the piece (its joint lies no
// farther from the end than half the column's width, 1 mm given).
constexpr double kEndTol = 1.0;

// The length of the continuous wall from its first joint to its joint k,
// grid by grid as goxCntWall::Length adds it, from the wall's kept grid
// lengths inside a CntWallGeometryScope.
double LengthToJoint(const goxCntWall& wall, int k) {
    const CntWallGeometry* g = CachedCntWallGeometry(&wall);
    if (!g || k < 0 || k >= wall.NumJoint() || static_cast<size_t>(k) > g->gridLengths.size())
        return wall.Length(0, k);
    double s = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(k); ++i)
        s += g->gridLengths[i];
    return s;
}

// The concrete columns on the piece's joints, each once, in joint order.
// Positions along the wall are measured in the frame of the piece's
// fractions (the continuous wall with its start piece e0); without a
// continuous wall, as the distance from the piece's start point.
std::vector<PieceColumn> WorkOutColumnsOnPiece(const qtSmallWall& w) {
    std::vector<PieceColumn> out;
    const std::vector<int>& ids = w.GetJointIDVector();
    const qtFloor* floor = w.GetOwnerFloor();
    if (ids.empty() || !floor)
        return out;
    const goxCntWall* cnt = w.GetCntWallPtr();
    double e0 = 0.0;
    const double L = cnt ? qtSWallSeg::GetCntWallLength(cnt, &e0) : 0.0;
    const double start = w.GetParaStart() * L;
    const double length = w.GetLength();
    const std::vector<goxJoint*>& joints = w.GetJointPtrVector();
    const qtBigWall* big = w.GetBigWall();
    for (size_t i = 0; i < ids.size(); ++i) {
        qtCol* col = floor->GetColByNodeID(ids[i]);
        if (!col || !col->IsConcrete())
            continue;
        if (std::any_of(out.begin(), out.end(), [&](const PieceColumn& c) { return c.col->GetID() == col->GetID(); }))
            continue;
        PieceColumn c;
        c.col = col;
        c.joint = ids[i];
        const goxJoint* j = i < joints.size() ? joints[i] : nullptr;
        const int k = cnt && j ? cnt->JointPos(j) : -1;
        if (k >= 0) {
            c.at = LengthToJoint(*cnt, k) + e0 - start;
        } else if (const qtNode* node = floor->GetConstNodeByIndex(ids[i])) {
            c.at = w.GetStartPt().DistanceTo(node->GetJointPt());
        }
        c.width = ColumnWidthAlongWall(*col, w.GetAngle());
        // The pieces run the way the wall runs: its first joint lies at a
        // piece's start, its last at a piece's end.
        const int wallEnd = big ? big->IsEndNode(ids[i]) : 0;
        if (wallEnd != 0) {
            (wallEnd < 0 ? c.atStart : c.atEnd) = true;
        } else {
            const double reach = 0.5 * c.width + kEndTol;
            c.atStart = c.at <= reach;
            c.atEnd = length - c.at <= reach;
        }
        out.push_back(c);
    }
    return out;
}

// The figures of the piece its columns and shear columns are worked out from.
WallColumnsKey KeyOf(const qtSmallWall& w) {
    WallColumnsKey k;
    k.thick = w.GetThick();
    k.angle = w.GetAngle();
    k.length = w.GetLength();
    k.start = w.GetParaStart();
    k.tower = w.GetTowerID();
    k.joints = w.GetJointIDVector().size();
    return k;
}

// The columns on the piece, kept while a WallColumnsScope lives; `fresh`
// holds them outside a scope.
const std::vector<PieceColumn>& ColumnsOnPiece(const qtSmallWall& w, std::vector<PieceColumn>& fresh) {
    const WallColumnsKey key = KeyOf(w);
    if (const std::vector<PieceColumn>* kept = KeptPieceColumns(&w, key))
        return *kept;
    fresh = WorkOutColumnsOnPiece(w);
    const std::vector<PieceColumn>* kept = KeepPieceColumns(&w, key, fresh);
    return kept ? *kept : fresh;
}

// The piece's part of a column at joint `jointID`: its share of the
// joint's share list (the wall area each small wall brings to the joint,
// which also splits the joint's loads); a joint without shares is split in
// equal parts among the storey's small walls that hold it.
double ColumnShare(const qtSmallWall& w, qtFloor& floor, int jointID) {
    if (const qtNode* node = floor.GetConstNodeByIndex(jointID)) {
        const std::vector<double>& shares = node->GetShares();
        const std::vector<qtSmallWall*>& walls = node->GetSmallWalls();
        double sum = 0.0, mine = 0.0;
        for (size_t i = 0; i < shares.size() && i < walls.size(); ++i) {
            if (!(shares[i] > 0.0) || !std::isfinite(shares[i]))
                continue;
            sum += shares[i];
            if (walls[i] == &w)
                mine += shares[i];
        }
        if (sum > 0.0)
            return mine / sum;
    }
    int holders = 0;
    for (const qtSmallWall& s : *floor.GetSmallWallVector()) {
        const std::vector<int>& ids = s.GetJointIDVector();
        if (std::find(ids.begin(), ids.end(), jointID) != ids.end())
            ++holders;
    }
    return holders > 0 ? 1.0 / holders : 1.0;
}

}  // namespace

namespace {

// Whether the column's B side runs within 45 degrees of a wall of direction
// `wallAngle`.
bool BSideAlongWall(const qtCol& col, double wallAngle) {
    const double d = std::fabs(xAngle(wallAngle - col.GetRotation()));
    return d <= xAngle::D45 || d >= 3.0 * xAngle::D45;
}

}  // namespace

double wallcheck::ColumnWidthAlongWall(const qtCol& col, double wallAngle) {
    return BSideAlongWall(col, wallAngle) ? col.GetB() : col.GetH();
}

bool wallcheck::ColumnSizeCounts(const qtCol& col, double thick, double wallAngle) {
    const bool bAlong = BSideAlongWall(col, wallAngle);
    const double along = bAlong ? col.GetB() : col.GetH();
    const double across = bAlong ? col.GetH() : col.GetB();
    if (AtLeast(along, kColSide, kColSizeTol) && AtLeast(across, kColSide, kColSizeTol))
        return true;
    // GB 50011-2010 7.2.7: 240 x 190 in a 190 wall.
    const bool wall190 = AtLeast(thick, kColSideThin, kColSizeTol) && !AtLeast(thick, kColSide, kColSizeTol);
    return wall190 && AtLeast(along, kColSide, kColSizeTol) && AtLeast(across, kColSideThin, kColSizeTol);
}

void wallcheck::ColumnBars(const qtCol& col, double& As, double& fyAs, double& AsHeld, double& fyAsHeld) {
    double fy = 0.0;
    As = 0.0;
    fyAs = Finite(col.BarGroup().GetFyAs(&fy, &As));
    As = Finite(As);
    AsHeld = 0.0;
    fyAsHeld = 0.0;
    const double a = col.GetAc();
    if (!(a > 0.0) || !(As > 0.0))
        return;
    const double rho = As / a;
    if (rho < kColSteelMin)
        return;
    AsHeld = rho > kColSteelMax ? kColSteelMax * a : As;
    fyAsHeld = fyAs * AsHeld / As;
}

double wallcheck::LargestGap(std::vector<double> at, double from, double to) {
    std::sort(at.begin(), at.end());
    double gap = 0.0, last = from;
    for (double x : at) {
        gap = std::max(gap, x - last);
        last = x;
    }
    return std::max(gap, to - last);
}

std::vector<wallcheck::WallColumn> wallcheck::ColumnsAlongWall(const qtBigWall& wall, double thick, double angle) {
    std::vector<WallColumn> out;
    const qtFloor* floor = wall.GetOwnerFloor();
    const std::vector<int>& ids = wall.GetNodeIDVector();
    const std::vector<goxJoint*>& joints = wall.GetJointPtrVector();
    if (!floor)
        return out;
    std::vector<int> seen;
    for (size_t k = 0; k < ids.size() && k < joints.size(); ++k) {
        const qtCol* col = floor->GetColByNodeID(ids[k]);
        if (!col || !col->IsConcrete() || !joints[k] || !ColumnSizeCounts(*col, thick, angle))
            continue;
        if (std::find(seen.begin(), seen.end(), col->GetID()) != seen.end())
            continue;
        seen.push_back(col->GetID());
        WallColumn c;
        c.at = wall.ColumnAlong(*joints[k], *col);
        c.half = 0.5 * ColumnWidthAlongWall(*col, angle);
        c.wallStart = k == 0;
        c.wallEnd = k + 1 == ids.size();
        if (std::isfinite(c.at))
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const WallColumn& a, const WallColumn& b) { return a.at < b.at; });
    return out;
}

double wallcheck::ColumnSpacingOver(const std::vector<WallColumn>& cols, double from, double to) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // The last column bounding the stretch's start and the first bounding
    // its end; the columns between them are its middle columns.
    std::ptrdiff_t first = -1, last = -1;
    for (size_t i = 0; i < cols.size(); ++i) {
        const WallColumn& c = cols[i];
        if (c.wallStart || c.at <= from + c.half + kEndTol)
            first = static_cast<std::ptrdiff_t>(i);
        if (last < 0 && (c.wallEnd || c.at >= to - c.half - kEndTol))
            last = static_cast<std::ptrdiff_t>(i);
    }
    if (first < 0 || last < 0)
        return kNone;
    double spacing = 0.0;
    for (std::ptrdiff_t i = first; i < last; ++i)
        spacing = std::max(spacing, cols[static_cast<size_t>(i) + 1].at - cols[static_cast<size_t>(i)].at);
    return spacing;
}

bool wallcheck::IsOuterWall(qtFloor* floor, const goxCntWall* own, int towerID, const gePoint2d& mid, double angle) {
    const goxModelFloor* host = floor ? floor->GetGoxModelFloor() : nullptr;
    if (!host && own)
        host = own->Floor();
    if (!host || !std::isfinite(angle) || !std::isfinite(mid.x) || !std::isfinite(mid.y))
        return false;
    // The line square to the wall through mid: mid + t n.
    const double nx = -std::sin(angle), ny = std::cos(angle);
    const double reach = 1.0;  // a crossing within 1 mm of mid lies on neither side
    bool left = false, right = false;
    for (int i = 0; i < host->NumWallSeg(); ++i) {
        const goxWallSeg* seg = host->WallSegAt(i);
        if (!seg || (own && seg->CntWall() == own))
            continue;
        if (floor) {
            const qtPM2QTWall* link = floor->GetPM2QTWall(seg->Index());
            const qtBigWall* bw = link ? link->GetBigWall() : nullptr;
            if (bw && bw->GetTowerID() != towerID)
                continue;
        }
        const gePoint2d p = seg->PointJT1(), q = seg->PointJT2();
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double den = nx * ey - ny * ex;
        if (std::fabs(den) <= 1.0e-9 * std::hypot(ex, ey))
            continue;  // runs square to the wall: crosses no square line
        const double wx = p.x - mid.x, wy = p.y - mid.y;
        const double t = (wx * ey - wy * ex) / den;
        const double u = (wx * ny - wy * nx) / den;
        if (u < -1.0e-9 || u > 1.0 + 1.0e-9)
            continue;
        if (t > reach)
            left = true;
        else if (t < -reach)
            right = true;
        if (left && right)
            return false;
    }
    return true;
}

void wallcheck::AddMiddleColumns(const std::vector<const qtCol*>& cols, const std::vector<double>& at, double length,
                                 double columnSpacing, bool outerLongitudinal, qtShearTerms& t) {
    t.capRatio = outerLongitudinal ? 0.25 : 0.15;
    if (cols.empty())
        return;
    t.spacing = LargestGap(at, 0.0, length);
    t.columnSpacing = columnSpacing;
    if (!(t.spacing <= kColSpacingLimit + kSpacingTol))
        return;  // 7.2.7-1
    qtShearTerms c = t;
    c.columns = static_cast<int>(cols.size());
    double ftAc = 0.0, fyAsAll = 0.0;
    for (const qtCol* col : cols) {
        const double a = Finite(col->GetAc());
        c.colArea += a;
        ftAc += Finite(col->GetFt()) * a;
        double as = 0.0, fyas = 0.0, held = 0.0, fyHeld = 0.0;
        ColumnBars(*col, as, fyas, held, fyHeld);
        c.As += as;
        fyAsAll += fyas;
        c.AsCounted += held;
        c.fyAs += fyHeld;
    }
    c.ft = c.colArea > 0.0 ? ftAc / c.colArea : 0.0;
    c.fy = c.As > 0.0 ? fyAsAll / c.As : 0.0;
    c.Ac = std::min(c.colArea, c.capRatio * Finite(c.area));
    // eta_c: the constructional columns' own spacing, column to column, not
    // the gaps from the pier's opening edges to its middle columns.
    c.etaC = c.columnSpacing <= kColSpacingClose + kSpacingTol ? 1.1 : 1.0;
    c.zetaC = c.columns > 1 ? 0.4 : 0.5;
    // 7.2.7-3 may be used where 7.2.7-1 falls short; it never lowers it.
    if (c.Capacity() >= t.Capacity())
        t = c;
}

void qtSmallWall::GetMidCol(std::vector<qtCol*>& out, int skipEnds, int sizeRule) const {
    out.clear();
    std::vector<PieceColumn> fresh;
    for (const PieceColumn& c : ColumnsOnPiece(*this, fresh)) {
        if (skipEnds && (c.atStart || c.atEnd))
            continue;
        if (skipEnds && sizeRule && !ColumnSizeCounts(*c.col, GetThick(), m_dAngle))
            continue;
        out.push_back(c.col);
    }
}

int qtSmallWall::CalcEndCol() {
    if (m_vJointIDs.empty() || !GetOwnerFloor())
        return m_nEndCol;
    bool start = false, end = false;
    std::vector<PieceColumn> fresh;
    for (const PieceColumn& c : ColumnsOnPiece(*this, fresh)) {
        start = start || c.atStart;
        end = end || c.atEnd;
    }
    m_nEndCol = start && end ? 1 : 0;
    return m_nEndCol;
}

qtShearTerms qtSmallWall::GetShearTerms() const {
    qtShearTerms t;
    t.area = m_dArea;
    t.fvE = GetFve();
    t.gammaRE = GetGamaRE();
    const WallColumnsKey key = KeyOf(*this);
    ShearColumns fresh;
    const ShearColumns* sc = KeptShearColumns(this, key);
    if (!sc) {
        std::vector<PieceColumn> pieceFresh;
        for (const PieceColumn& c : ColumnsOnPiece(*this, pieceFresh)) {
            if (c.atStart || c.atEnd || !ColumnSizeCounts(*c.col, GetThick(), m_dAngle))
                continue;
            fresh.cols.push_back(c.col);
            fresh.at.push_back(c.at);
        }
        fresh.outer = !fresh.cols.empty() && !IsAcrossWall() &&
                      IsOuterWall(GetOwnerFloor(), GetCntWallPtr(), m_nTowerID, GetCenterPt(), m_dAngle);
        // The pier's stretch along its wall, from the wall's first joint, in
        // the frame of ColumnsOnPiece; without its wall no column bounds it.
        const qtBigWall* big = GetBigWall();
        if (!fresh.cols.empty() && big) {
            double e0 = 0.0;
            const goxCntWall* cnt = GetCntWallPtr();
            const double L = cnt ? qtSWallSeg::GetCntWallLength(cnt, &e0) : 0.0;
            const double from = GetParaStart() * L - e0;
            fresh.columnSpacing =
                ColumnSpacingOver(ColumnsAlongWall(*big, GetThick(), m_dAngle), from, from + GetLength());
        }
        sc = KeepShearColumns(this, key, fresh);
        if (!sc)
            sc = &fresh;
    }
    AddMiddleColumns(sc->cols, sc->at, GetLength(), sc->columnSpacing, sc->outer, t);
    return t;
}

void qtSmallWall::CalcAtacZeta() {
    const qtShearTerms t = GetShearTerms();
    m_dAtaC = t.etaC;
    m_dZtaC = t.zetaC;
}

void qtSmallWall::CalcMidColAsfyAcft(int, double& As, double& fy, double& Ac, double& ft, double& fyAs,
                                     double& ftAc) const {
    const qtShearTerms t = GetShearTerms();
    As = t.As;
    fy = t.fy;
    Ac = t.Ac;
    ft = t.ft;
    fyAs = t.fyAs;
    ftAc = t.ft * t.Ac;
}

void qtSmallWall::GetMidColAsfyAcft(int skipEnds, double& As, double& fy, double& Ac, double& ft, double& fyAs,
                                    double& ftAc) const {
    CalcMidColAsfyAcft(skipEnds, As, fy, Ac, ft, fyAs, ftAc);
}

double qtSmallWall::GetMidColAsfy(int skipEnds) const {
    double As = 0.0, fy = 0.0, Ac = 0.0, ft = 0.0, fyAs = 0.0, ftAc = 0.0;
    CalcMidColAsfyAcft(skipEnds, As, fy, Ac, ft, fyAs, ftAc);
    return fyAs;
}

qtCompressTerms qtSmallWall::GetCompressTerms() const {
    qtCompressTerms t;
    qtFloor* floor = GetOwnerFloor();
    std::vector<PieceColumn> fresh;
    const std::vector<PieceColumn>& cols = floor ? ColumnsOnPiece(*this, fresh) : fresh;
    t.columns = static_cast<int>(cols.size());
    if (cols.empty())
        return t;
    // GB 50003-2011 8.2.9: a composite wall has columns at its ends (the
    // junctions, the wall ends and the edges of the openings that bound the
    // pier) no more than 4 m apart.
    bool start = false, end = false;
    std::vector<double> at;
    for (const PieceColumn& c : cols) {
        start = start || c.atStart;
        end = end || c.atEnd;
        at.push_back(c.at);
    }
    std::sort(at.begin(), at.end());
    const double l = LargestGap(at, at.front(), at.back());
    if (!start || !end || !(l <= kColSpacingLimit + kSpacingTol))
        return t;
    double widths = 0.0;
    for (const PieceColumn& c : cols) {
        const double share = ColumnShare(*this, *floor, c.joint);
        const double a = Finite(c.col->GetAc());
        double as = 0.0, fyas = 0.0, held = 0.0, fyHeld = 0.0;
        ColumnBars(*c.col, as, fyas, held, fyHeld);
        t.Ac += share * a;
        t.As += share * as;
        t.fcAc += share * a * Finite(c.col->GetFc());
        t.fyAs += share * fyas;
        widths += c.width;
    }
    if (!(t.Ac > 0.0)) {
        t = qtCompressTerms();
        t.columns = static_cast<int>(cols.size());
        return t;
    }
    t.composite = 1;
    t.fc = t.fcAc / t.Ac;
    t.fy = t.As > 0.0 ? t.fyAs / t.As : 0.0;
    t.spacing = l;
    t.width = widths / static_cast<double>(cols.size());
    if (!(t.width > 0.0))
        t.width = 200.0;
    // GB 50003-2011 8.2.7: eta = (1 / (l / bc - 3))^(1/4), l / bc at least 4.
    const double r = std::max(t.spacing / t.width, 4.0);
    t.eta = std::pow(1.0 / (r - 3.0), 0.25);
    // Table 8.2.3 reads the ratio of the bars to the whole section.
    t.rho = m_dArea > 0.0 ? Finite(t.As / m_dArea * 100.0) : 0.0;
    return t;
}

void qtSmallWall::GetAllMidColPara(double& Ac, double& fc, double& As, double& fy, double* fcAc, double* fyAs,
                                   double* spacing, double* width, double* eta) const {
    const qtCompressTerms t = GetCompressTerms();
    Ac = t.Ac;
    fc = t.fc;
    As = t.As;
    fy = t.fy;
    if (fcAc)
        *fcAc = t.fcAc;
    if (fyAs)
        *fyAs = t.fyAs;
    if (spacing)
        *spacing = t.spacing;
    if (width)
        *width = t.width;
    if (eta)
        *eta = t.eta;
}

// ---------------------------------------------------------------- shear capacity

void qtSmallWall::CalcResistanceV(int withBeamReduce) {
    m_dResistanceV = 0.0;
    m_dSteelAsByCalc = 0.0;
    m_dAtaC = 1.0;
    m_dZtaC = 0.5;
    const qtProject* p = Project();

    if (m_nMatType == kConcreteMat) {
        CalcStiffness(withBeamReduce);
        return;
    }

    // GB 50011-2010 7.2.7: V_R = fvE A / gamma_RE (7.2.7-1), with the
    // constructional columns inside the wall [eta_c fvE (A - Ac) + zeta_c
    // ft Ac + 0.08 fyc Asc] / gamma_RE (7.2.7-3).
    CalcEndCol();
    CalcSigma0();
    const qtShearTerms t = GetShearTerms();
    m_dAtaC = t.etaC;
    m_dZtaC = t.zetaC;
    m_dMidColArea = t.Ac;
    m_dMidColAs = t.As;
    const double gammaRE = t.gammaRE;
    double v = t.Capacity();
    if (withBeamReduce)
        v *= CalcBeamLoadReduce();

    if (p && p->IsJDJG()) {
        // A reduction factor that is not a positive number gives no capacity.
        const double r = p->GetReduceOfRe();
        v = r > 0.0 ? v / r : 0.0;
        // A wall of the strengthened building that stood in the existing
        // one: its existing capacity (existing sigma0, columns and reduction
        // already in it) raised by the strengthening, V_R = eta V_R0
        // (JGJ 116-2009 5.3.1 and 5.3.14: eta of the face layer or slab
        // wall plus eta_c of the added columns, less one). A wall added by
        // the strengthening, or one without counterpart, keeps its own.
        const qtGlobalData* g = DataOwner();
        if (g && g == qtGlobalData::Global() && g->GetJDJGModelType() > 0 && m_nJGAdd <= 0)
            if (const qtSmallWall* old = qtGlobalData::GetSmallWallByNew(this))
                v = old->GetResistanceV() * GetEtaAll();
    }
    m_dResistanceV = Finite(v);

    // Horizontal bars for the part of 1.3 V the wall does not carry (the
    // zeta_s fyh Ash term of GB 50011-2010 7.2.7-3).
    const double v13 = 1.3 * m_dShearV;
    if (m_dResistanceV >= v13 * (1.0 - 1.0e-12))
        return;
    const double zetaS = KiveltFun::GetZataSOfSmallWall(GetGKRatio());
    const double fy = KiveltFun::GetFyOfGrade(GetShearBarGrade(GetOwnerFloor()).Code());
    if (fy > 0.0 && zetaS > 0.0)
        m_dSteelAsByCalc = Finite((v13 - m_dResistanceV) * gammaRE / fy / zetaS * KiveltFun::kUnitK1);
}

goxRebarGrade qtSmallWall::GetShearBarGrade(const qtFloor* storey) {
    // A code the grade table does not hold counts as HRB335 too, as
    // KiveltFun::GetFyOfGrade reads it.
    if (storey)
        if (const goxModelFloor* host = storey->GetGoxModelFloor())
            if (host->WallBarGrade().IsKnown())
                return host->WallBarGrade();
    return goxRebarGrade(2, 0, 0);
}

double qtSmallWall::GetMatGradeCWall() const {
    const qtFloor* floor = GetOwnerFloor();
    if (m_nMatType != kConcreteMat) {
        if (!floor || floor->GetTowerNum() <= 0)
            return 30.0;
        return floor->GetMatGradeCWall(floor->GetTowerIDs().front());
    }
    if (const std::vector<goxWallSeg*>* segs = m_seg.GetPMWallVector()) {
        for (const goxWallSeg* s : *segs)
            if (s)
                return static_cast<double>(s->ConcreteGrade().Grade());
    }
    return 30.0;
}

void qtSmallWall::GetWallBarGrade(goxRebarGrade& horizontal, goxRebarGrade& vertical) const {
    horizontal = goxRebarGrade(1);
    vertical = goxRebarGrade(1);
    const goxModelFloor* host = HostFloorOf(GetOwnerFloor(), m_nFloorID);
    if (!host)
        return;
    horizontal = host->WallHoriBarGrade();
    vertical = host->WallVertBarGrade();
}

goxRebarGrade qtSmallWall::GetWallHoriBarGrade() const {
    goxRebarGrade h, v;
    GetWallBarGrade(h, v);
    return h;
}

goxRebarGrade qtSmallWall::GetWallVertBarGrade() const {
    goxRebarGrade h, v;
    GetWallBarGrade(h, v);
    return v;
}

double qtSmallWall::GetAreaOfHNT(int on) const {
    if (m_nMatType == kConcreteMat)
        return m_dArea;
    if (!on)
        return 0.0;
    const qtGlobalData* g = qtGlobalData::Global();
    const qtJGType* type = g ? g->GetJGTypeByID(m_nJGTypeID) : nullptr;
    if (!type || type->GetType() != qtJGType::kHNTBQ)
        return 0.0;
    const double t = type->GetThick();
    if (!(2.0 * t >= 139.0) || m_nJGLoc != 3)
        return 0.0;
    return 2.0 * t * m_seg.GetLength();
}

namespace {

// Whether the strengthening's concrete-faced check (CalcResistanceVHNT)
// takes the wall as concrete: a concrete wall, or a masonry wall whose
// concrete faces count (their area above 10 mm2).
bool ConcreteFacedCheck(const qtSmallWall& w, const qtProject* p) {
    return w.GetMatType() == qtSmallWall::kConcreteMat ||
           (p && p->IsJD5383() && w.GetAreaOfHNT(p->IsJD5383()) > 10.0);
}

}  // namespace

void qtSmallWall::CalcResistanceVHNT(int withBeamReduce) {
    const double c = GetMatGradeCWall();
    double fc = 0.0, ft = 0.0;
    KiveltFun::GetConcreteStrength(c, nullptr, &fc, &ft, nullptr, nullptr);

    const qtProject* p = Project();
    double A = 0.0;
    if (m_nMatType == kConcreteMat) {
        A = m_dArea;
    } else if (ConcreteFacedCheck(*this, p)) {
        A = GetAreaOfHNT(p->IsJD5383());
    } else {
        CalcResistanceV(withBeamReduce);
        return;
    }

    // Upper limit of a concrete wall's shear, 0.15 fc A / gamma_RE (GB
    // 50011-2010 6.2.9 with gamma_RE 0.85).
    m_dResistanceV = Finite(fc * 0.15 * A / 0.85 * KiveltFun::kUnitK_1);
    const double v13 = 1.3 * m_dShearV;
    m_dSteelAsByCalc = 0.0;
    if (!(m_dResistanceV < v13 - 0.01))
        return;
    double H = 3000.0;
    if (GetOwnerFloor()) {
        if (const goxModelFloor* host = goxProjectInfo::FloorAt(m_nFloorID))
            H = host->Height();
    }
    const double fyh = GetWallHoriBarGrade().Fy();
    if (fyh > 0.0 && H > 0.0)
        m_dSteelAsByCalc = Finite(KiveltFun::kUnitK1 * (v13 - ft * 0.4 * A / 0.85 * KiveltFun::kUnitK_1) /
                                  (fyh * 0.8 * H));
}

double qtSmallWall::GetRvWallBeamFactor() const {
    if (m_nMatType == kConcreteMat)
        return 1.0;
    const qtFloor* floor = GetOwnerFloor();
    if (!floor || !floor->IsFrameUpFloor())
        return 1.0;
    const qtProject* p = Project();
    if (p && p->IsJDJG()) {
        // The strengthening chain's second capacity step (with new walls
        // sharing the shear) puts a concrete-faced wall's own capacity in
        // place of the masonry's.
        const qtGlobalData* g = DataOwner();
        if (g && g == qtGlobalData::Global() && g->GetJDJGModelType() > 0) {
            if (qtGlobalData::IsJGModel(nullptr) && p->IsNewWallShareV() && ConcreteFacedCheck(*this, p))
                return 1.0;
            // The existing wall's capacity was worked while its model was
            // the one calculated, on the same storey over the frame.
            if (m_nJGAdd <= 0)
                if (const qtSmallWall* old = qtGlobalData::GetSmallWallByNew(this))
                    return old->IsConcrete() ? 1.0 : old->CalcBeamLoadReduce();
        }
    }
    return CalcBeamLoadReduce();
}

double qtSmallWall::CalcBeamLoadReduce() const {
    qtFloor* floor = GetOwnerFloor();
    const qtProject* p = Project();
    if (!floor || !p || p->GetStructType() != kBottomFrame || floor->GetIndex() != p->GetFramNum() ||
        !floor->GetQLWallSeismRatios() || !p->IsCalcBemLodByStd())
        return 1.0;
    std::vector<int> numbers;
    std::vector<double> areas;
    m_seg.GetPMWallAreaID(numbers, areas);
    if (numbers.empty())
        return 1.0;
    if (numbers.size() == 1)
        return floor->GetQLWallSeismRatioByID(numbers.front());
    if (!(m_dArea > 0.0))
        return 1.0;
    double sum = 0.0;
    for (size_t i = 0; i < numbers.size() && i < areas.size(); ++i)
        sum += areas[i] * floor->GetQLWallSeismRatioByID(numbers[i]);
    return Finite(sum / m_dArea);
}

// ---------------------------------------------------------------- compression capacity

void qtSmallWall::CalcResistanceN() {
    m_dResistanceN = 0.0;
    if (m_nMatType == kConcreteMat)
        return;
    m_dFai = 0.0;
    const qtFloor* floor = GetOwnerFloor();
    const double H = floor ? floor->GetHeight(m_nTowerID) : 0.0;
    const qtCompressTerms c = GetCompressTerms();
    const double h = GetThick();
    m_dFai = KiveltFun::GetFaiOfWallCompress(H, m_dDisOfCrossWall, h, m_nMatType, m_dGradeM, c.composite ? c.rho : 0.0,
                                             m_dH0, m_dBeta);
    double n = 0.0;
    if (!c.composite) {
        // GB 50003-2011 5.1.1: N <= phi f A.
        n = Getf() * m_dFai * m_dArea * KiveltFun::kUnitK_2;
    } else {
        // GB 50003-2011 8.2.7: N <= phi_com [f An + eta (fc Ac + fy' As')].
        // phi_com is read at beta 8 at least (Table 8.2.3 starts there); the
        // wall keeps its own beta.
        if (h > 0.0 && std::isfinite(m_dH0))
            m_dBeta = m_dH0 / h * GetGamabeta();
        const double An = std::max(m_dArea - c.Ac, 0.0);
        n = (Getf() * An * KiveltFun::kUnitK_2 + c.eta * (c.fcAc + c.fyAs) * KiveltFun::kUnitK_1) * m_dFai;
    }
    m_dFai = Finite(m_dFai);
    m_dBeta = Finite(m_dBeta);
    m_dResistanceN = std::max(Finite(n), 0.0);
}
