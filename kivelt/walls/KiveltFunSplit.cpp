// The splitting of a host continuous wall into small walls: which openings
// and gaps divide it, where its solid pieces start and end along it, how
// short pieces are dropped, how each piece is placed on the host wall
// segments and which joints it receives.
//
// Positions along a continuous wall W of n grids run from its joint 0 in mm;
// a fraction is a position divided by W's length L (qtSWallSeg::
// GetCntWallLength: with the crossing walls' end pieces while the wall-length
// switch is on, positions then shifted by the start piece e0).
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../calc/CntWallGeometryScope.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtSmallWall.h"

namespace {

// An opening wider or higher than this divides the wall (mm).
constexpr double kDividingHole = 300.0;
// Spans whose ends lie this close merge into one (mm).
const xTol kSpanMergeTol(10.0, 0.01);
// Solid pieces shorter than this between two spans are dropped (mm).
constexpr double kMinPiece = 200.0;
// A span starting this close to the wall's start is not shifted by e0 (mm).
const xTol kStartSpanTol(5.0, 0.01);
// The start piece shifts positions only when it is longer than this (mm).
constexpr double kMinStartPiece = 1.0;

double Tol() { return xTol::kTolDefault.Length(); }
bool Near(double a, double b) { return std::fabs(a - b) < Tol(); }

// Whether a wall segment's opening divides its wall.
bool IsDividingHole(const goxWallSeg& seg) {
    return seg.HasHole() && (seg.HoleWidth() > kDividingHole || seg.HoleHeight() > kDividingHole);
}

// Extent [a, b] along the wall of the opening of the segment on grid i, whose
// first joint along the wall lies at position g and whose last at s.
void HoleExtent(const goxCntWall& wall, int i, const goxWallSeg& seg, double g, double s, double& a, double& b) {
    const double d1 = seg.SolidLengthBefore();
    const double d2 = seg.SolidLengthAfter();
    if (wall.IsReversed(i)) {
        a = g + d2;
        b = s - d1;
    } else {
        a = g + d1;
        b = s - d2;
    }
}

// Calls f(i, seg, g, e) for every grid i of the wall in order, with seg its
// wall segment (null for a gap) and g, e the positions of its first and last
// joint along the wall; returns the wall's length along its grids.
template <class F>
double ForEachGrid(const goxCntWall& wall, F&& f) {
    double s = 0.0;
    for (int i = 0; i < wall.NumGrid(); ++i) {
        const double g = s;
        s += wall.GridLength(i);
        f(i, wall.WallSegAt(i), g, s);
    }
    return s;
}

// Whether the host gives every grid and joint the wall refers to: n grids,
// n + 1 joints, none of them missing.
bool HasHostItems(const goxCntWall& wall) {
    const int n = wall.NumGrid();
    if (n < 1 || wall.NumJoint() != n + 1)
        return false;
    for (int i = 0; i < n; ++i) {
        if (!wall.GridAt(i))
            return false;
    }
    for (int k = 0; k <= n; ++k) {
        if (!wall.JointAt(k))
            return false;
    }
    return true;
}

// Length of grid i of the wall (its own length); 0 for a missing grid.
double GridLen(const goxCntWall& wall, int i) {
    const goxGrid* g = wall.GridAt(i);
    return g ? g->Length() : 0.0;
}

// The distance from an end joint of the wall (0 or n) along the wall to the
// face that the walls crossing it there turn towards the wall: the largest
// among the wall segments meeting the joint that run within 45 degrees of
// square to the wall. False when no wall crosses there.
bool CrossWallFace(const goxCntWall& wall, bool atEnd, double& face) {
    const int n = wall.NumGrid();
    const goxModelFloor* floor = wall.Floor();
    const goxJoint* joint = wall.JointAt(atEnd ? n : 0);
    if (!floor || !joint)
        return false;
    const goxWallSeg* own = wall.WallSegAt(atEnd ? n - 1 : 0);
    // Into the wall from the joint: the direction of travel at the start,
    // against it at the end.
    const double along = wall.DirectionAtJT(atEnd ? n : 0).Value() + (atEnd ? xAngle::PI : 0.0);
    const geVector2d u(std::cos(along), std::sin(along));
    std::vector<goxWallSeg*> walls;
    floor->FindWallsByJoint(joint, walls, 0);
    bool found = false;
    for (const goxWallSeg* w : walls) {
        if (!w || w == own || !(w->Thickness() > 0.0))
            continue;
        // Along u the offset from w's centre line changes by r per mm; w runs
        // square to the wall for |r| = 1 and within 45 degrees of it down to
        // cos 45.
        const gePoint2d at = joint->Point();
        const double o = KiveltFun::GetOffsetFromWallCentre(*w, at);
        const double r = KiveltFun::GetOffsetFromWallCentre(*w, gePoint2d(at.x + u.x, at.y + u.y)) - o;
        if (!(std::fabs(r) >= std::cos(xAngle::D45) - 1e-9))
            continue;
        // The face on the wall's side: where the offset, moving along u,
        // reaches half w's thickness on that side.
        const double d = (0.5 * w->Thickness() - std::copysign(1.0, r) * o) / std::fabs(r);
        face = found ? std::max(face, d) : d;
        found = true;
    }
    return found;
}

// Whether the solid stretch of `piece` mm between an end joint of the wall
// and the first (last) span is no pier of its own: a cross wall stands at
// that joint and the stretch reaches less than half the wall's thickness
// beyond the cross wall's face. Such a stub is a return of the cross wall.
bool IsStubAtCrossWall(const goxCntWall& wall, bool atEnd, double piece) {
    const goxWallSeg* own = wall.WallSegAt(atEnd ? wall.NumGrid() - 1 : 0);
    double face = 0.0;
    if (!own || !CrossWallFace(wall, atEnd, face))
        return false;
    return piece - face < 0.5 * own->Thickness();
}

}  // namespace

// ---------------------------------------------------------------- spans

void KiveltFun::GetWallSpanParaVector(const goxCntWall* wall, std::vector<double>& pieces,
                                      std::vector<double>& heights, std::vector<double>& jointFractions) {
    pieces.clear();
    heights.clear();
    jointFractions.clear();
    if (!wall)
        return;
    const double avgHeight = GetWallAverageHeight(wall);
    const int n = wall->NumGrid();
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        jointFractions.push_back(s);
        const double gridLen = wall->GridLength(i);
        s += gridLen;
        const goxWallSeg* seg = wall->WallSegAt(i);
        if (!seg) {
            // A gap divides the wall wherever it lies. It is no opening: the
            // piece beside it carries the wall's height with a minus sign,
            // so that only an opening on its other side sets its height.
            heights.push_back(-avgHeight);
            heights.push_back(-avgHeight);
            pieces.push_back(s - gridLen);
            pieces.push_back(s);
            continue;
        }
        if (!IsDividingHole(*seg))
            continue;
        double a = 0.0, b = 0.0;
        HoleExtent(*wall, i, *seg, s - gridLen, s, a, b);
        const double holeH = seg->HoleHeight();
        if (!pieces.empty()) {
            const double p = pieces.back();
            if (xTol::IsEqual(p, a, kSpanMergeTol) || p > a) {
                // Touches or overlaps the span before it: extend that span.
                if (!(xTol::IsEqual(p, b, kSpanMergeTol) || p > b)) {
                    pieces.back() = b;
                    heights.back() = std::max(heights.back(), holeH);
                }
                continue;
            }
        }
        heights.push_back(holeH);
        pieces.push_back(a);
        heights.push_back(holeH);
        pieces.push_back(b);
    }
    jointFractions.push_back(s);

    Del0LenSWall(pieces, heights);

    double length = s, e0 = 0.0, e1 = 0.0;
    if (s_bWallLenConsiderCross)
        length = GetCntWallLen(wall, &e0, &e1, 3);

    // A stub between an end joint with a cross wall and the first (last)
    // span is no pier: the span is taken to the wall's end (over the cross
    // wall's piece too), and the stub's joint goes to the cross wall.
    if (!pieces.empty()) {
        if (pieces.front() > Tol() && IsStubAtCrossWall(*wall, false, pieces.front()))
            pieces.front() = 0.0;
        if (pieces.back() < s - Tol() && IsStubAtCrossWall(*wall, true, s - pieces.back()))
            pieces.back() = s + e1;
    }

    if (s_bWallLenConsiderCross) {
        if (e0 > kMinStartPiece) {
            for (size_t k = 0; k < pieces.size(); ++k) {
                if (k == 0 && xTol::IsZero(pieces[k], kStartSpanTol))
                    continue;
                pieces[k] += e0;
            }
            for (double& f : jointFractions)
                f += e0;
        }
    }
    if (length > 0.0) {
        for (double& p : pieces)
            p /= length;
        for (double& f : jointFractions)
            f /= length;
    } else {
        // A wall without length: every position is its start, and its one
        // piece has no length (the placement then refuses it).
        pieces.clear();
        heights.clear();
        std::fill(jointFractions.begin(), jointFractions.end(), 0.0);
    }

    if (pieces.empty()) {
        pieces = {0.0, 1.0};
        heights = {avgHeight, avgHeight};
        return;
    }

    // The solid stretches are the complement of the spans in [0, 1]: a span
    // at the wall's start (end) leaves no piece before (after) it.
    const bool startsWithSpan = Near(pieces.front(), 0.0) || pieces.front() < 0.0;
    const bool endsWithSpan = Near(pieces.back(), 1.0) || pieces.back() > 1.0;
    std::vector<double> solid, solidHeights;
    solid.reserve(pieces.size() + 2);
    solidHeights.reserve(pieces.size() + 2);
    if (!startsWithSpan) {
        solid.push_back(0.0);
        solidHeights.push_back(avgHeight);
    }
    const size_t first = startsWithSpan ? 1 : 0;
    const size_t last = endsWithSpan ? pieces.size() - 1 : pieces.size();
    for (size_t k = first; k < last && k < heights.size(); ++k) {
        solid.push_back(pieces[k]);
        solidHeights.push_back(heights[k]);
    }
    if (!endsWithSpan) {
        solid.push_back(1.0);
        solidHeights.push_back(GetWallHeight(wall, static_cast<size_t>(n - 1), 0));
    }
    pieces.swap(solid);
    heights.swap(solidHeights);
}

void KiveltFun::Del0LenSWall(std::vector<double>& spans, std::vector<double>& heights) {
    size_t k = 1;
    while (2 * k < spans.size()) {
        if (std::fabs(spans[2 * k] - spans[2 * k - 1]) < kMinPiece) {
            spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(2 * k - 1),
                        spans.begin() + static_cast<std::ptrdiff_t>(2 * k + 1));
            if (2 * k < heights.size())
                heights.erase(heights.begin() + static_cast<std::ptrdiff_t>(2 * k - 1),
                              heights.begin() + static_cast<std::ptrdiff_t>(2 * k + 1));
        } else {
            ++k;
        }
    }
}

void KiveltFun::Del0LenSWall(double length, std::vector<double>& spans, std::vector<double>& heights) {
    if (length <= 0.0)
        return;
    const double tol = kMinPiece / length;
    size_t k = 0;
    while (2 * k + 1 < spans.size()) {
        if (std::fabs(spans[2 * k + 1] - spans[2 * k]) < tol) {
            spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(2 * k),
                        spans.begin() + static_cast<std::ptrdiff_t>(2 * k + 2));
            if (2 * k + 1 < heights.size())
                heights.erase(heights.begin() + static_cast<std::ptrdiff_t>(2 * k),
                              heights.begin() + static_cast<std::ptrdiff_t>(2 * k + 2));
        } else {
            ++k;
        }
    }
}

void KiveltFun::GetHoleSpanParaVector(const goxCntWall* wall, std::vector<double>& spans,
                                      std::vector<const goxWallHoleDef*>& holes) {
    spans.clear();
    holes.clear();
    if (!wall)
        return;
    const double s = ForEachGrid(*wall, [&](int i, const goxWallSeg* seg, double g, double e) {
        if (!seg) {
            spans.push_back(g);
            spans.push_back(e);
            holes.push_back(nullptr);
            return;
        }
        if (!IsDividingHole(*seg))
            return;
        double a = 0.0, b = 0.0;
        HoleExtent(*wall, i, *seg, g, e, a, b);
        if (!spans.empty() && Near(spans.back(), a)) {
            spans.back() = b;
        } else {
            spans.push_back(a);
            spans.push_back(b);
        }
        holes.push_back(seg->HoleDef());
    });
    if (s > 0.0) {
        for (double& v : spans)
            v /= s;
    }
}

void KiveltFun::GetDividingOpenings(const goxCntWall* wall, std::vector<DividingOpening>& openings) {
    openings.clear();
    if (!wall)
        return;
    ForEachGrid(*wall, [&](int i, const goxWallSeg* seg, double g, double e) {
        if (!seg || !IsDividingHole(*seg))
            return;
        DividingOpening o;
        HoleExtent(*wall, i, *seg, g, e, o.a, o.b);
        o.sill = seg->HoleSill();
        o.top = seg->HoleTop();
        openings.push_back(o);
    });
}

// ---------------------------------------------------------------- placement on the host segments

void KiveltFun::GetParaOfGrid(const goxCntWall* wall, double fraction, size_t& grid, double& param) {
    grid = 0;
    param = 0.0;
    if (!wall)
        return;
    const int n = wall->NumGrid();
    if (n < 1)
        return;
    const double f = std::clamp(fraction, 0.0, 1.0);
    if (Near(f, 1.0)) {
        grid = static_cast<size_t>(n - 1);
        param = wall->IsReversed(n - 1) ? 0.0 : 1.0;
        return;
    }
    if (Near(f, 0.0)) {
        param = wall->IsReversed(0) ? 1.0 : 0.0;
        return;
    }
    double e0 = 0.0, e1 = 0.0;
    const double length = qtSWallSeg::GetCntWallLength(wall, &e0, &e1);
    const CntWallGeometry* geo = CachedCntWallGeometry(wall);
    double d = length * f - e0;
    for (int i = 0; i < n; ++i) {
        const double len =
            geo && static_cast<size_t>(i) < geo->gridLengths.size() ? geo->gridLengths[static_cast<size_t>(i)] : GridLen(*wall, i);
        const double reach = i == n - 1 ? len + e1 : len;
        if (reach > d) {
            grid = static_cast<size_t>(i);
            param = len > 0.0 ? d / len : 0.0;
            if (wall->IsReversed(i))
                param = 1.0 - param;
            return;
        }
        if (std::fabs(d) < Tol()) {
            grid = static_cast<size_t>(i);
            param = wall->IsReversed(i) ? 1.0 : 0.0;
            return;
        }
        d -= len;
    }
}

void KiveltFun::SetWallSegFromCntWall(goxCntWall* wall, double f1, double f2, double h1, double h2, qtSWallSeg& seg) {
    seg.SetCntWallPtr(wall);
    seg.SetParaSpan(0.0, 0.0);
    seg.SetGridPara(0.0, 0.0);
    seg.SetLength(0.0);
    seg.SetThick(0.0);
    seg.ClearPMWalls();
    if (!wall)
        return;
    const int n = wall->NumGrid();
    if (n < 1)
        return;
    if (f1 < 0.0 || f1 >= 1.0)
        f1 = 0.0;
    if (f2 < 0.0 || f2 >= 1.0)
        f2 = 1.0;

    size_t g1 = 0, g2 = 0;
    double p1 = 0.0, p2 = 0.0;
    GetParaOfGrid(wall, f1, g1, p1);
    GetParaOfGrid(wall, f2, g2, p2);
    int i1 = static_cast<int>(g1);
    int i2 = static_cast<int>(g2);
    double e0 = 0.0;
    const double length = qtSWallSeg::GetCntWallLength(wall, &e0, nullptr);

    // A piece starting or ending in a gap is placed from or to the nearest
    // wall segment inside it.
    if (!wall->WallSegAt(i1)) {
        for (int k = i1 + 1; k <= i2; ++k) {
            if (wall->WallSegAt(k)) {
                i1 = k;
                f1 = length > 0.0 ? (wall->Length(0, k) + e0) / length : 0.0;
                p1 = wall->IsReversed(k) ? 1.0 : 0.0;
                break;
            }
        }
    }
    if (!wall->WallSegAt(i2)) {
        for (int k = i2 - 1; k >= 0; --k) {
            if (wall->WallSegAt(k)) {
                i2 = k;
                f2 = length > 0.0 ? (wall->Length(0, k + 1) + e0) / length : 0.0;
                p2 = wall->IsReversed(k) ? 0.0 : 1.0;
                break;
            }
        }
    }
    // A start on the end joint of its grid belongs to the next grid; an end
    // on the start joint of its grid to the grid before.
    if (Near(p1, wall->IsReversed(i1) ? 0.0 : 1.0) && i1 < n - 1) {
        ++i1;
        p1 = wall->IsReversed(i1) ? 1.0 : 0.0;
    }
    if (Near(p2, wall->IsReversed(i2) ? 1.0 : 0.0) && i2 > 0) {
        --i2;
        p2 = wall->IsReversed(i2) ? 0.0 : 1.0;
    }

    seg.SetSpanPara(f1, f2, p1, p2, h1, h2);
    for (int k = i1; k <= i2; ++k) {
        if (goxWallSeg* ws = wall->WallSegAt(k))
            seg.AddPMWallPtr(ws);
    }
    seg.CalcThick();
}

// ---------------------------------------------------------------- the small walls of a continuous wall

void KiveltFun::GetSmallWallVectorFromCntWall(goxCntWall* wall, std::vector<qtSmallWall>& walls,
                                              std::vector<goxJoint*>& joints) {
    walls.clear();
    joints.clear();
    if (!wall || wall->NumJoint() < 2 || !HasHostItems(*wall))
        return;
    // Every piece asks for the wall's length and grids: worked out once.
    const CntWallGeometryScope scope;
    const int n = wall->NumGrid();
    for (int k = 0; k <= n; ++k)
        joints.push_back(wall->JointAt(k));

    std::vector<double> pieces, heights, jointFractions;
    GetWallSpanParaVector(wall, pieces, heights, jointFractions);

    // The placed pieces; a piece that cannot be placed is dropped.
    walls.reserve(pieces.size() / 2);
    for (size_t k = 0; k + 1 < pieces.size() && k + 1 < heights.size(); k += 2) {
        qtSmallWall piece;
        qtSWallSeg& seg = piece.GetWallSeg();
        SetWallSegFromCntWall(wall, pieces[k], pieces[k + 1], heights[k], heights[k + 1], seg);
        if (!seg.IsAvailable())
            continue;
        gePoint2d start, end;
        seg.GetStartPt(start);
        seg.GetEndPt(end);
        piece.SetPoint(start, end);
        walls.push_back(std::move(piece));
    }

    // The length of the opening, gap or wall end beside each piece.
    const double length = qtSWallSeg::GetCntWallLength(wall);
    for (size_t w = 0; w < walls.size(); ++w) {
        const double prev = w > 0 ? walls[w - 1].GetParaEnd() : 0.0;
        const double next = w + 1 < walls.size() ? walls[w + 1].GetParaStart() : 1.0;
        walls[w].SetHoleLen(std::max(0.0, (walls[w].GetParaStart() - prev) * length),
                            std::max(0.0, (next - walls[w].GetParaEnd()) * length));
    }

    // Joints: a joint within a piece (ends included) belongs to it; one on
    // the common end of two touching pieces to both.
    size_t j = 0, w = 0;
    while (j < joints.size() && j < jointFractions.size() && w < walls.size()) {
        const double t = jointFractions[j];
        const double sf = walls[w].GetParaStart();
        const double ef = walls[w].GetParaEnd();
        if (t < sf - Tol()) {
            ++j;
        } else if (t <= ef + Tol()) {
            walls[w].AddJointPtr(joints[j]);
            ++j;
        } else {
            ++w;
            if (j > 0)
                --j;
        }
    }
}

// ---------------------------------------------------------------- openings of a wall segment

int KiveltFun::GetHoleWidthHeightInWall(const goxWallSeg* seg, int withNeighbours, int takeHigher, double& width,
                                        double& height, double& sill, double& left, double& right) {
    width = height = sill = left = right = 0.0;
    if (!seg)
        return 0;
    int result = 0;
    const double len = seg->Length();
    if (seg->HasHole()) {
        result = 1;
        height = seg->HoleHeight();
        sill = seg->HoleSill();
        width = seg->HoleWidth();
        const double d1 = seg->SolidLengthBefore();
        const double d2 = seg->SolidLengthAfter();
        // The part of the opening beyond the segment's joints is not in it.
        if (d1 < 0.0)
            width += d1;
        if (d2 < 0.0)
            width += d2;
        width = std::min(width, len);
        left = std::max(0.0, d1);
        right = std::max(0.0, d2);
    }
    const goxModelFloor* owner = seg->Owner();
    if (!owner || (!withNeighbours && seg->HasHole()))
        return result;

    // An opening of the neighbouring segment reaching in over a joint.
    auto reachingIn = [&](int endFlag) {
        goxWallSeg* adjacent = nullptr;
        double reach = 0.0;
        if (!owner->FindNeighbourHole(seg, endFlag, &adjacent, &reach) || reach <= 0.0)
            return false;
        width += std::min(reach, len);
        const double adjHeight = adjacent ? adjacent->HoleHeight() : 0.0;
        if (adjacent)
            sill = adjacent->HoleSill();
        if (Near(height, 0.0))
            height = adjHeight;
        else
            height = takeHigher ? std::max(height, adjHeight) : std::min(height, adjHeight);
        result = 1;
        return true;
    };
    if (reachingIn(1)) {
        left = 0.0;
        right = len - width;
    }
    if (reachingIn(0)) {
        right = 0.0;
        left = len - width;
    }
    return result;
}

// ---------------------------------------------------------------- the split by points

namespace {

// One walled grid of a continuous wall for the split by points: its solid
// parts as point pairs.
struct __WallSegPart {
    goxWallSeg* seg = nullptr;
    const goxGrid* grid = nullptr;
    int gridIndex = -1;
    bool reversed = false;
    bool done = false;
    gePoint2d holeStart;
    gePoint2d holeEnd;
    std::vector<std::pair<gePoint2d, gePoint2d>> parts;
};

// Cuts the length c off the part of `rec` that starts or ends at p.
void CutPart(__WallSegPart& rec, double c, const gePoint2d& p) {
    if (rec.parts.empty() || !rec.grid)
        return;
    const double len = rec.grid->Length();
    if (len <= 0.0)
        return;
    const gePoint2d g1 = rec.grid->Point1();
    const gePoint2d g2 = rec.grid->Point2();
    auto& first = rec.parts.front();
    if (p.IsEqualTo(first.first)) {
        if (c > first.first.DistanceTo(first.second)) {
            rec.parts.erase(rec.parts.begin());
            return;
        }
        const double t = rec.reversed ? 1.0 - (c + p.DistanceTo(g2)) / len : (c + p.DistanceTo(g1)) / len;
        first.first = rec.grid->PointAt(t);
        return;
    }
    auto& last = rec.parts.back();
    if (p.IsEqualTo(last.second)) {
        if (c > last.first.DistanceTo(last.second)) {
            rec.parts.pop_back();
            return;
        }
        const double t = rec.reversed ? (c + p.DistanceTo(g1)) / len : 1.0 - (c + p.DistanceTo(g2)) / len;
        last.second = rec.grid->PointAt(t);
    }
}

}  // namespace

void KiveltFun::GetSmallWallVectorFromCntWall_ByPoint(goxCntWall* wall, std::vector<qtSmallWall>& walls,
                                                      std::vector<goxJoint*>& joints) {
    walls.clear();
    joints.clear();
    if (!wall || wall->NumJoint() < 2 || !HasHostItems(*wall))
        return;
    const int nj = wall->NumJoint();
    const geVector2d v = wall->JointAt(nj - 1)->Point() - wall->JointAt(0)->Point();
    const double dir = v.Direction();
    const double tenDegrees = xAngle::PI / 18.0;
    const bool nearVertical = std::fabs(std::fabs(dir) - xAngle::D90) <= tenDegrees;
    const bool backwards = nearVertical ? v.y < 0.0 : v.x < 0.0;
    for (int k = 0; k < nj; ++k)
        joints.push_back(wall->JointAt(backwards ? nj - 1 - k : k));

    std::vector<__WallSegPart> records;
    for (int i = 0; i < wall->NumGrid(); ++i) {
        goxWallSeg* seg = wall->WallSegAt(i);
        const goxGrid* grid = wall->GridAt(i);
        if (!seg || !grid)
            continue;
        __WallSegPart rec;
        rec.seg = seg;
        rec.grid = grid;
        rec.gridIndex = i;
        rec.reversed = wall->IsReversed(i);
        const gePoint2d p1 = seg->PointJT1();
        const gePoint2d p2 = seg->PointJT2();
        if (!seg->HasHole()) {
            rec.parts.emplace_back(p1, p2);
            records.push_back(rec);
            continue;
        }
        const double len = grid->Length();
        const double d1 = seg->SolidLengthBefore();
        const double d2 = seg->SolidLengthAfter();
        rec.holeStart = d1 < 0.0 || len <= 0.0 ? p1 : grid->PointAt(d1 / len);
        rec.holeEnd = d2 < 0.0 || len <= 0.0 ? p2 : grid->PointAt(1.0 - d2 / len);
        if (rec.holeStart.DistanceTo(rec.holeEnd) >= p1.DistanceTo(p2))
            continue;
        if (d1 >= 0.0 && d2 >= 0.0) {
            rec.parts.emplace_back(p1, rec.holeStart);
            rec.parts.emplace_back(rec.holeEnd, p2);
        } else {
            rec.parts.emplace_back(d1 < 0.0 ? rec.holeEnd : p1, d2 < 0.0 ? rec.holeStart : p2);
        }
        records.push_back(rec);
    }

    auto recordOfGrid = [&](int gridIndex) -> __WallSegPart* {
        for (auto& r : records) {
            if (r.gridIndex == gridIndex)
                return &r;
        }
        return nullptr;
    };
    // Openings reaching over a joint cut the neighbouring segment's part.
    for (size_t k = 0; k < records.size(); ++k) {
        const goxWallSeg* seg = records[k].seg;
        if (!seg->HasHole())
            continue;
        const int gi = records[k].gridIndex;
        const bool rev = records[k].reversed;
        const double d1 = seg->SolidLengthBefore();
        const double d2 = seg->SolidLengthAfter();
        if (d1 < 0.0) {
            if (__WallSegPart* nb = recordOfGrid(rev ? gi + 1 : gi - 1))
                CutPart(*nb, -d1, seg->PointJT1());
        }
        if (d2 < 0.0) {
            if (__WallSegPart* nb = recordOfGrid(rev ? gi - 1 : gi + 1))
                CutPart(*nb, -d2, seg->PointJT2());
        }
    }
    for (auto& r : records) {
        if (r.reversed && !r.done) {
            for (auto& part : r.parts)
                std::swap(part.first, part.second);
        }
        r.done = true;
    }
    for (const auto& r : records) {
        for (const auto& part : r.parts) {
            qtSmallWall piece;
            piece.AddPMWallPtr(r.seg);
            piece.SetPoint(part.first, part.second);
            walls.push_back(std::move(piece));
        }
    }
}
