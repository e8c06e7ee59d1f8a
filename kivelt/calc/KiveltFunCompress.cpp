// Wall geometry and design-code formulas of the compression and
// height-thickness checks (GB 50003-2011 clauses 5.1 and 6.1): the length of
// a host continuous wall with the pieces that the transverse walls at its
// ends add, the positions of the cross walls along it and their spacing, the
// effective height, the stability factor phi, the allowed height-thickness
// ratio and the column factor muc.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CntWallGeometryScope.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtSmallWall.h"

int KiveltFun::s_bWallLenConsiderCross = 1;
int KiveltFun::s_nPEERSet = 0;

namespace {

// Compatibility end piece: an end extension above this becomes kPEERPiece.
constexpr double kPEERThreshold = 10.0;
constexpr double kPEERPiece = 120.0;

// The piece by which the transverse walls meeting `joint` lengthen a wall
// that runs in direction `along` there: the largest half thickness plus
// centre-line distance among them; 0 when none meets the joint.
double EndPiece(const goxModelFloor& floor, const goxJoint* joint, const goxWallSeg* endSeg, const xAngle& along) {
    if (!joint)
        return 0.0;
    std::vector<goxWallSeg*> walls;
    floor.FindWallsByJoint(joint, walls, 1);
    double piece = 0.0;
    for (const goxWallSeg* w : walls) {
        if (!w || w == endSeg)
            continue;
        const xAngle dir = w->DirectionAtJT(joint);
        const bool across = std::fabs(xAngle(dir - (along + xAngle::D90)).Value()) <= xAngle::D45 ||
                            std::fabs(xAngle(dir - (along - xAngle::D90)).Value()) <= xAngle::D45;
        if (!across)
            continue;
        piece = std::max(piece, 0.5 * w->Thickness() + std::fabs(KiveltFun::GetOffsetFromWallCentre(*w, joint->Point())));
    }
    return piece;
}

// The host's length of a wall and its two end pieces, worked out afresh.
CntWallGeometry ComputeGeometry(const goxCntWall& wall) {
    CntWallGeometry g;
    const goxModelFloor& floor = *wall.Floor();
    const int n = wall.NumGrid();
    g.gridLengths.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        g.gridLengths.push_back(wall.GridLength(i));
        g.length += g.gridLengths.back();
    }
    if (n >= 1) {
        g.startPiece = EndPiece(floor, wall.JointAt(0), wall.WallSegAt(0), wall.DirectionAtJT(0));
        g.endPiece = EndPiece(floor, wall.JointAt(n), wall.WallSegAt(n - 1), wall.DirectionAtJT(n));
    }
    return g;
}

// The memo of the thread's outermost live scope: storey reports written side
// by side each keep their own.
std::shared_ptr<CntWallGeometryMemo>& Memo() {
    thread_local std::shared_ptr<CntWallGeometryMemo> memo;
    return memo;
}

}  // namespace

CntWallGeometryScope::CntWallGeometryScope() : CntWallGeometryScope(nullptr) {}

CntWallGeometryScope::CntWallGeometryScope(std::shared_ptr<CntWallGeometryMemo> start) {
    if (!Memo()) {
        Memo() = start ? std::move(start) : std::make_shared<CntWallGeometryMemo>();
        m_owner = true;
    }
}

CntWallGeometryScope::~CntWallGeometryScope() {
    if (m_owner)
        Memo().reset();
}

std::shared_ptr<CntWallGeometryMemo> CntWallGeometryScope::Answers() { return Memo(); }

const CntWallGeometry* CachedCntWallGeometry(const goxCntWall* wall) {
    if (!Memo() || !wall || !wall->Floor())
        return nullptr;
    auto& walls = Memo()->walls;
    auto it = walls.find(wall);
    if (it == walls.end())
        it = walls.emplace(wall, ComputeGeometry(*wall)).first;
    return &it->second;
}

int KiveltFun::UsePEERSet(int which) { return which == 1 ? s_nPEERSet : 0; }

void KiveltFun::SetPEERSet(int which, int value) {
    if (which == 1)
        s_nPEERSet = value;
}

double KiveltFun::GetCntWallLen(const goxCntWall* wall, double* startExt, double* endExt, int mode) {
    if (startExt)
        *startExt = 0.0;
    if (endExt)
        *endExt = 0.0;
    if (!wall || !wall->Floor())
        return 0.0;
    CntWallGeometry fresh;
    const CntWallGeometry* g = CachedCntWallGeometry(wall);
    if (!g) {
        fresh = ComputeGeometry(*wall);
        g = &fresh;
    }
    const double length = g->length;
    double start = g->startPiece, end = g->endPiece;
    if (UsePEERSet(1)) {
        if (start > kPEERThreshold)
            start = kPEERPiece;
        if (end > kPEERThreshold)
            end = kPEERPiece;
    }
    if (startExt)
        *startExt = start;
    if (endExt)
        *endExt = end;
    switch (mode) {
        case 1:
            return length + start;
        case 2:
            return length + end;
        case 3:
            return length + start + end;
        default:
            return length;
    }
}

double KiveltFun::GetCntWallLenEx(const goxCntWall* wall, double& startExt, double& endExt) {
    if (s_bWallLenConsiderCross)
        return GetCntWallLen(wall, &startExt, &endExt, 3);
    startExt = 0.0;
    endExt = 0.0;
    if (!wall)
        return 0.0;
    const CntWallGeometry* g = CachedCntWallGeometry(wall);
    return g ? g->length : wall->Length();
}

namespace {

// A wall braces a continuous wall at a joint as its cross wall when the two
// lie within 30 degrees of square: their lines meet at 60 to 90 degrees.
constexpr double kCrossWallMinAngle = xAngle::PI / 3.0;

// The angle between two directions taken as lines, 0 .. 90 degrees.
double AngleOfLines(const xAngle& a, const xAngle& b) {
    const double d = std::fabs(xAngle(a - b).Value());
    return d > xAngle::D90 ? xAngle::PI - d : d;
}

// Whether a wall other than the continuous wall's own grids meets joint k of
// the wall as a cross wall. A wall segment without grid, or a joint the host
// does not give, braces nothing.
bool IsBracedAt(const goxModelFloor& floor, const goxCntWall& wall, int k, std::vector<goxWallSeg*>& walls) {
    const int n = wall.NumGrid();
    const goxJoint* joint = wall.JointAt(k);
    if (!joint)
        return false;
    const goxGrid* before = k >= 1 ? wall.GridAt(k - 1) : nullptr;
    const goxGrid* after = k < n ? wall.GridAt(k) : nullptr;
    const goxGrid* own = before ? before : after;
    if (!own)
        return false;
    const xAngle along = own->DirectionAtJT(joint);
    floor.FindWallsByJoint(joint, walls, 0);
    for (const goxWallSeg* w : walls) {
        const goxGrid* g = w ? w->Grid() : nullptr;
        if (!g || g == before || g == after)
            continue;
        if (AngleOfLines(g->DirectionAtJT(joint), along) >= kCrossWallMinAngle - xTol::kTolDefault.Angle())
            return true;
    }
    return false;
}

}  // namespace

void KiveltFun::GetCrossWallDistanceVec(const goxCntWall* wall, std::vector<double>& positions, double& length,
                                        std::vector<int>* jointIndices) {
    positions.clear();
    if (jointIndices)
        jointIndices->clear();
    length = 0.0;
    if (!wall || !wall->Floor())
        return;
    const goxModelFloor& floor = *wall->Floor();
    const int n = wall->NumGrid();
    std::vector<int> joints;
    std::vector<goxWallSeg*> walls;
    // Joint k lies at the sum of the lengths of grids 0 .. k - 1. Only the
    // joints where a cross wall meets the wall brace it: an end of the wall
    // that no cross wall meets is a free end, no support.
    for (int k = 0; k <= n; ++k) {
        if (k >= 1) {
            const goxGrid* grid = wall->GridAt(k - 1);
            length += grid ? grid->Length() : 0.0;
        }
        if (n >= 1 && IsBracedAt(floor, *wall, k, walls)) {
            positions.push_back(length);
            joints.push_back(k);
        }
    }
    // A wall of grids without length has no positions to scale.
    if (length > 0.0) {
        for (double& p : positions)
            p /= length;
    }
    if (jointIndices)
        *jointIndices = joints;
}

void KiveltFun::GetCrossWallDistanceVec(const goxCntWall* wall, std::vector<double>& positions,
                                        std::vector<double>& extra1, std::vector<double>& extra2, double& length,
                                        std::vector<int>* jointIndices) {
    GetCrossWallDistanceVec(wall, positions, length, jointIndices);
    extra1.clear();
    extra2.clear();
}

// ---------------------------------------------------------------- cross-wall spacing

double KiveltFun::GetCrossWallDistance(double scale, const std::vector<double>& positions, double start,
                                       double end) {
    const double tol = xTol::kTolDefault.Length();
    // a >= b within the tolerance; a > b beyond it.
    const auto atLeast = [tol](double a, double b) { return std::fabs(a - b) < tol || a > b; };
    const auto beyond = [tol](double a, double b) { return a - b >= tol; };
    // The positions rise along the wall, so both ends are found by bisection:
    // the cross wall at or before the start (the last position not beyond it)
    // and the first cross wall at or after the end. Each stretch of wall
    // costs the cross walls it spans, not every cross wall of the line.
    const size_t n = positions.size();
    if (n < 2)
        return 0.0;
    // First position the start does not reach, and the first the end does
    // not pass beyond.
    const size_t afterStart = static_cast<size_t>(
        std::partition_point(positions.begin(), positions.end(), [&](double p) { return atLeast(start, p); }) -
        positions.begin());
    const size_t atEnd = static_cast<size_t>(
        std::partition_point(positions.begin(), positions.end(), [&](double p) { return beyond(end, p); }) -
        positions.begin());
    // A stretch that reaches past the first or the last cross wall, over a
    // free end of the wall, has no spacing.
    if (afterStart < 1 || atEnd < 1 || atEnd > n - 1 || afterStart > atEnd)
        return 0.0;
    // GB 50003-2011 5.1.3: s is the distance between the cross walls that
    // bound the pier; a pier that spans several stretches (a cross wall
    // meeting it along its length) takes the longest of them.
    const size_t lo = afterStart - 1, hi = atEnd;
    double s = 0.0;
    for (size_t j = lo + 1; j <= hi; ++j)
        s = std::max(s, (positions[j] - positions[j - 1]) * scale);
    // A spacing that is no number is no spacing found.
    return std::isfinite(s) ? s : 0.0;
}

double KiveltFun::GetCrossWallDistance(double scale, const std::vector<double>& positions, const qtSmallWall* wall) {
    if (!wall)
        return 0.0;
    const qtSWallSeg& seg = wall->GetWallSeg();
    return GetCrossWallDistance(scale, positions, seg.GetParaStart(), seg.GetParaEnd());
}

// ---------------------------------------------------------------- stability factor

namespace {

// Stability factor phi_com of composite members, brick masonry with
// reinforced-concrete columns (GB 50003-2011 Table 8.2.3): rows beta = 8,
// 10, ..., 28; columns rho = 0, 0.2, ..., 1.0 (percent).
constexpr int kComRows = 11;
constexpr int kComCols = 6;
constexpr double kPhiCom[kComRows][kComCols] = {
    {0.91, 0.93, 0.95, 0.97, 0.99, 1.00},  // 8
    {0.87, 0.90, 0.92, 0.94, 0.96, 0.98},  // 10
    {0.82, 0.85, 0.88, 0.91, 0.93, 0.95},  // 12
    {0.77, 0.80, 0.83, 0.86, 0.89, 0.92},  // 14
    {0.72, 0.75, 0.78, 0.81, 0.84, 0.87},  // 16
    {0.67, 0.70, 0.73, 0.76, 0.79, 0.81},  // 18
    {0.62, 0.65, 0.68, 0.71, 0.73, 0.75},  // 20
    {0.58, 0.61, 0.64, 0.66, 0.68, 0.70},  // 22
    {0.54, 0.57, 0.59, 0.61, 0.63, 0.65},  // 24
    {0.50, 0.52, 0.54, 0.56, 0.58, 0.60},  // 26
    {0.46, 0.48, 0.50, 0.52, 0.54, 0.56},  // 28
};
constexpr double kComBetaMin = 8.0;
constexpr double kComBetaMax = 28.0;
constexpr double kComBetaStep = 2.0;
constexpr double kComRhoStep = 0.2;
constexpr double kComRhoMax = 1.0;
// Below this reinforcement ratio (percent) a wall counts as plain.
constexpr double kRhoPlain = 0.0001;

// One row of the composite table at rho (0 .. 1), linear between columns.
double ComRowAt(int row, double rho) {
    int c = static_cast<int>(std::floor(rho / kComRhoStep));
    c = std::clamp(c, 0, kComCols - 2);
    const double t = (rho - c * kComRhoStep) / kComRhoStep;
    const double* r = kPhiCom[row];
    return r[c] + (r[c + 1] - r[c]) * t;
}

// phi_com at beta (8 .. 28) and rho (0 .. 1): linear in rho on the two rows
// that enclose beta (the interval (b, b + 2]; beta 8 on row 8), then linear
// in beta between them.
double PhiCom(double beta, double rho) {
    int k = static_cast<int>(std::ceil((beta - kComBetaMin) / kComBetaStep)) - 1;
    k = std::clamp(k, 0, kComRows - 2);
    const double b = kComBetaMin + k * kComBetaStep;
    const double lower = ComRowAt(k, rho);
    const double upper = ComRowAt(k + 1, rho);
    return lower + (upper - lower) * (beta - b) / kComBetaStep;
}

bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

}  // namespace

double KiveltFun::GetGamabetaOfWallCompress(int materialType) {
    switch (materialType) {
        case 2:
            return 1.2;
        case 3:
        case 17:
            return 1.1;
        default:
            return 1.0;
    }
}

double KiveltFun::GetAlphaOfWallCompress(double m) {
    if (m >= 4.9999)
        return 0.0015;
    if (m >= 2.49999)
        return 0.002;
    if (m >= 1.0)
        return 0.003;
    if (m >= 0.4)
        return 0.0045;
    return 0.009;
}

double KiveltFun::GetH0ByWallDis(double H, double s) {
    if (!Positive(s))
        return H;
    if (s >= 2.0 * H)
        return H;
    if (H >= s)
        return 0.6 * s;
    return 0.4 * s + 0.2 * H;
}

double KiveltFun::GetFaiOfWallCompress(double H, double s, double h, int materialType, double m, double rho,
                                       double& H0, double& beta) {
    if (!Positive(H) || !Positive(h)) {
        H0 = 0.0;
        beta = 0.0;
        return 0.0;
    }
    H0 = GetH0ByWallDis(H, s);
    beta = H0 / h * GetGamabetaOfWallCompress(materialType);
    if (!std::isfinite(beta)) {
        beta = 0.0;
        return 0.0;
    }
    if (!(rho >= kRhoPlain)) {  // plain wall (a ratio that is no number too)
        if (beta <= 3.0)
            return 1.0;
        return 1.0 / (1.0 + GetAlphaOfWallCompress(m) * beta * beta);
    }
    if (beta < kComBetaMin)
        beta = kComBetaMin;
    if (rho > kComRhoMax)
        rho = kComRhoMax;
    if (beta > kComBetaMax)
        return 0.0;
    return PhiCom(beta, rho);
}

// ---------------------------------------------------------------- height-thickness ratio

namespace {

// Allowed height-thickness ratios [beta] of unreinforced masonry by mortar
// grade, walls and columns (GB 50003-2011 Table 6.1.1: M2.5 22 / 15, M5
// 24 / 16, M7.5 and above 26 / 17; M0.4 16 / 12 and M1 20 / 14 from the
// 1988 edition GBJ 3-88 Table 5.1.1). Mortar of zero strength, fresh
// masonry at the construction stage, takes 14 for walls and 10 for columns
// (note 3 of Table 6.1.1). Linear between the grades, the highest held above.
struct AllowedBeta {
    double m, wall, column;
};
constexpr AllowedBeta kAllowedBeta[] = {
    {0.0, 14.0, 10.0}, {0.4, 16.0, 12.0}, {1.0, 20.0, 14.0}, {2.5, 22.0, 15.0}, {5.0, 24.0, 16.0}, {7.5, 26.0, 17.0},
};

double AllowedBetaOf(double m, double AllowedBeta::*member) {
    if (!(std::isfinite(m) && m >= 0.0))
        return 0.0;
    const size_t n = std::size(kAllowedBeta);
    if (m >= kAllowedBeta[n - 1].m)
        return kAllowedBeta[n - 1].*member;
    size_t i = 0;
    while (m > kAllowedBeta[i + 1].m)
        ++i;
    const AllowedBeta& a = kAllowedBeta[i];
    const AllowedBeta& b = kAllowedBeta[i + 1];
    return a.*member + (b.*member - a.*member) * (m - a.m) / (b.m - a.m);
}

}  // namespace

double KiveltFun::GetAllowGHB(double m) { return AllowedBetaOf(m, &AllowedBeta::wall); }

double KiveltFun::GetAllowGHBOfColumn(double m) { return AllowedBetaOf(m, &AllowedBeta::column); }

namespace {

// gamma of clause 6.1.2 by the wall's material code: 1.0 for concrete
// blocks and concrete bricks (and concrete), 1.5 for fired and autoclaved
// bricks; no benefit for a material the clause does not name.
double GammaOfColumns(int materialType) {
    switch (materialType) {
        case 1:
        case 2:
            return 1.5;
        case 3:
        case 17:
        case 6:
            return 1.0;
        default:
            return 0.0;
    }
}

// A host column counts for muc when it is a concrete column (the material
// test that marks a host wall segment as concrete); constructional columns
// are the expected case.
bool CountsForMuc(const qtCol& col) {
    const goxColSeg* host = col.GetGoxCol();
    return host && host->Material() == 6;
}

}  // namespace

double KiveltFun::GetUcOfWallGHB(qtFloor* storey, qtBigWall* wall, int fromJoint, int toJoint, double thickness,
                                 double length) {
    if (!wall)
        return 1.0;
    if (!storey) {
        qtGlobalData* model = wall->DataOwner();
        storey = model ? model->GetFloor(wall->GetFloorID()) : nullptr;
    }
    if (!storey)
        return 1.0;
    const std::vector<goxJoint*>& joints = wall->GetJointPtrVector();
    const int first = std::max(fromJoint + 1, 0);
    const int last = std::min(toJoint - 1, static_cast<int>(joints.size()) - 1);
    double sumB = 0.0;
    int n = 0;
    for (int k = first; k <= last; ++k) {
        const goxJoint* joint = joints[static_cast<size_t>(k)];
        const qtCol* col = joint ? storey->GetColByNodeID(joint->ID()) : nullptr;
        if (!col || !CountsForMuc(*col))
            continue;
        // The side along the wall: H when the section is turned across the
        // wall (its B side 45 to 135 degrees off the wall's direction, either
        // way round), else B.
        const double off = std::fmod(std::fabs(col->GetRotation() - wall->GetAngle()), xAngle::PI);
        const bool across = off >= xAngle::D45 && off <= xAngle::D45 + xAngle::D90;
        const double b = across ? col->GetH() : col->GetB();
        if (b > thickness - 1.0 && b > 179.0) {
            sumB += b;
            ++n;
        }
    }
    if (n == 0)
        return 1.0;
    double r = (sumB / n) / ((length + 0.01) / (n + 1));
    // A ratio that is no number gives the wall no benefit of its columns.
    if (!std::isfinite(r))
        r = 0.0;
    if (r > 0.25)
        r = 0.25;
    if (r < 0.05)
        r = 0.0;
    return 1.0 + GammaOfColumns(wall->GetMatType()) * r;
}
