// Wall stiffness functions of KiveltFun: the stiffness of a pier group of
// small walls with the concrete columns at its joints, as one section or
// cut at its openings into strips in series, the angle folding and
// interpolation helpers, and the limit of the storey stiffness ratio of a
// bottom-frame building.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtSmallWall.h"
#include "PlaneFrame.h"
#include "WallCheckCommon.h"

namespace {

// The decimal factor of the formulas (not exactly one third).
constexpr double kThird = 0.333333333;

bool Near(double a, double b) { return std::fabs(a - b) < xTol::kTolDefault.Length(); }

// The largest opening ratio of GB 50011-2010 Table 7.2.3.
constexpr double kMaxOpeningRatio = 0.3;

// Concrete (6) and steel (5) walls have no masonry modulus.
bool IsMasonryMaterial(int material) { return material != 6 && material != 5; }

// Layers lower than this (mm) are no layer: the band under a door.
constexpr double kMinLayerHeight = 1.0;

// Small walls whose ends lie closer than this (mm) touch; openings reaching
// this far beyond the pier group's ends still lie within it.
constexpr double kTouchTol = 1.0;
constexpr double kOpeningReach = 10.0;

// A solid band t thick (mm) whose height over length is rho, fixed at top
// and bottom, without the modulus.
double FixedStrip(double t, double rho) { return KiveltFun::PierStiffness(t / KiveltFun::kUnitK1, rho); }

// A window (sill 50 mm or more) taller than half the storey: GB 50011-2010
// Table 7.2.3 note 2 takes it as a door, and with its top above 0.8 of the
// storey the table no longer holds; a door (sill below 50 mm) reaching above
// 0.8 of the storey likewise.
bool OutsideTable(double sill, double top, double storey) {
    const bool door = sill < 50.0;
    const bool tallWindow = !door && top - sill > 0.5 * storey;
    return (door || tallWindow) && top > 0.8 * storey;
}

// Whether a concrete column stands at each of the two ends of a pier group
// whose small walls reach from fraction xmin to xmax of the wall: two
// different columns at joints of the group's small walls, one within
// qtSWallSeg::kCntWallEndReach of either end.
bool HasEndColumns(const qtBigWall& wall, const std::vector<goxJoint*>& joints, double xmin, double xmax) {
    const goxCntWall* host = wall.GetCntWallPtr();
    double length = 0.0, e0 = 0.0;
    wall.GetWallLenAndStart(length, e0);
    if (!host || !(length > 0.0) || joints.empty())
        return false;
    std::vector<qtCol*> cols;
    std::vector<int> at;
    KiveltFun::GetColsFromJoints(wall.GetFloorID(), joints, cols, &at);
    const double reach = qtSWallSeg::kCntWallEndReach + xTol::kTolDefault.Length();
    const qtCol* first = nullptr;
    const qtCol* last = nullptr;
    bool two = false;
    for (size_t i = 0; i < cols.size() && i < at.size(); ++i) {
        if (!cols[i]->IsConcrete())
            continue;
        const int k = host->JointPos(joints[static_cast<size_t>(at[i])]);
        if (k < 0)
            continue;
        const double pos = wall.GetJointDistance(k) + e0;
        const bool nearStart = std::fabs(pos - xmin * length) <= reach;
        const bool nearEnd = std::fabs(pos - xmax * length) <= reach;
        if (nearStart && !first)
            first = cols[i];
        if (nearEnd && !last)
            last = cols[i];
        // A column near both ends of a short group pairs with any other.
        if ((nearStart && last && last != cols[i]) || (nearEnd && first && first != cols[i]))
            two = true;
    }
    return two;
}

// Whether the wall stands in a frame storey of a bottom-frame building. Its
// frame columns are cast with it and are flanges of its section, each
// column's whole section transformed into the wall's: a wall ending at a
// column reaches the column's outer face, and the storey does not count the
// column again. The boundary-column switch (parameter 1108) does not take
// them out: both routes take the frame storey as it stands.
bool InFrameStorey(const qtBigWall& wall) {
    const qtGlobalData* g = wall.DataOwner();
    const qtFloor* storey = wall.GetOwnerFloor();
    return g && storey && g->IsFrameStorey(*storey);
}

// The extent [xmin, xmax] (fractions of the wall's length) of a group of a
// frame wall fitted to the outer faces of the columns at its joints that
// touch it.
void FitToFrameColumns(const qtBigWall& wall, const std::vector<goxJoint*>& joints, double& xmin, double& xmax) {
    double length = 0.0, e0 = 0.0;
    wall.GetWallLenAndStart(length, e0);
    if (!(length > 0.0) || joints.empty())
        return;
    std::vector<qtCol*> cols;
    std::vector<int> at;
    KiveltFun::GetColsFromJoints(wall.GetFloorID(), joints, cols, &at);
    const double tol = xTol::kTolDefault.Length();
    const double from = xmin * length, to = xmax * length;
    double lo = from, hi = to;
    for (size_t i = 0; i < cols.size() && i < at.size(); ++i) {
        const double pos = wall.ColumnAlong(*joints[static_cast<size_t>(at[i])], *cols[i]) + e0;
        const double half = 0.5 * wallcheck::ColumnWidthAlongWall(*cols[i], wall.GetAngle());
        if (pos + half < from - tol || pos - half > to + tol)
            continue;  // a column of the wall elsewhere
        lo = std::min(lo, pos - half);
        hi = std::max(hi, pos + half);
    }
    if (hi - lo > tol) {
        xmin = lo / length;
        xmax = hi / length;
    }
}

// A dividing opening of the wall: its extent along the wall (mm, as the
// small walls' fractions times the wall's length), its sill and top.
struct GroupOpening {
    double from = 0.0, to = 0.0, sill = 0.0, top = 0.0;
};

// An opening whose sill lies below this (mm) is a door: the piers beside it
// stand on the floor.
constexpr double kDoorSill = 50.0;

// GB 50011-2010 Table 7.2.3 note 1: a stretch of wall narrower than this
// (mm) between two openings counts as opening, not as a pier.
constexpr double kMinPierBetweenOpenings = 500.0;

// The dividing openings of the wall, along it from its start.
std::vector<GroupOpening> WallOpenings(const qtBigWall& wall) {
    std::vector<GroupOpening> all;
    double length = 0.0, e0 = 0.0;
    wall.GetWallLenAndStart(length, e0);
    if (!(length > 0.0))
        return all;
    std::vector<KiveltFun::DividingOpening> openings;
    KiveltFun::GetDividingOpenings(wall.GetCntWallPtr(), openings);
    for (const KiveltFun::DividingOpening& o : openings)
        all.push_back({std::min(o.a, o.b) + e0, std::max(o.a, o.b) + e0, o.sill, o.top});
    return all;
}

// What the stiffness of a wall's pier groups asks for again for every pier
// (each pier's own stiffness is a group of one, worked out inside its
// group's): the wall's dividing openings and its masonry modulus, each a
// walk over the whole wall. Worked out once while the outermost
// GetStiffOfBWall of the wall runs, on its thread; the wall and its small
// walls stand still meanwhile.
struct WallStiffnessMemo {
    const qtBigWall* wall = nullptr;
    std::optional<std::vector<GroupOpening>> openings;
    std::optional<double> masonryE;
};
thread_local WallStiffnessMemo* t_wallMemo = nullptr;

WallStiffnessMemo* MemoOf(const qtBigWall* wall) { return t_wallMemo && t_wallMemo->wall == wall ? t_wallMemo : nullptr; }

const std::vector<GroupOpening>& OpeningsOf(const qtBigWall& wall, std::vector<GroupOpening>& fresh) {
    if (WallStiffnessMemo* memo = MemoOf(&wall)) {
        if (!memo->openings)
            memo->openings = WallOpenings(wall);
        return *memo->openings;
    }
    fresh = WallOpenings(wall);
    return fresh;
}

double MasonryEOf(const qtBigWall* wall) {
    if (WallStiffnessMemo* memo = MemoOf(wall)) {
        if (!memo->masonryE)
            memo->masonryE = KiveltFun::GetMasonryEOfBWall(wall);
        return *memo->masonryE;
    }
    return KiveltFun::GetMasonryEOfBWall(wall);
}

// The openings of `all` that lie within [from, to] (mm along the wall).
std::vector<GroupOpening> OpeningsWithin(const std::vector<GroupOpening>& all, double from, double to) {
    std::vector<GroupOpening> inside;
    for (const GroupOpening& o : all)
        if (o.from >= from - kOpeningReach && o.to <= to + kOpeningReach)
            inside.push_back(o);
    return inside;
}

// A small wall as a pier: its index in the wall, its extent along the wall
// (mm) and the openings at its two sides (none at a wall end or a gap).
struct Pier {
    int index = -1;
    double from = 0.0, to = 0.0;
    const GroupOpening* left = nullptr;
    const GroupOpening* right = nullptr;
    bool Door() const { return (left && left->sill < kDoorSill) || (right && right->sill < kDoorSill); }
    // Table 7.2.3 note 1.
    bool Narrow() const { return left && right && to - from < kMinPierBetweenOpenings; }
};

Pier PierOf(const qtBigWall& wall, int index, const std::vector<GroupOpening>& openings) {
    Pier p;
    const qtSmallWall* s = wall.GetSmallWall(index);
    if (!s)
        return p;
    double length = 0.0, e0 = 0.0;
    wall.GetWallLenAndStart(length, e0);
    p.index = index;
    p.from = s->GetParaStart() * length;
    p.to = s->GetParaEnd() * length;
    for (const GroupOpening& o : openings) {
        if (!p.left && std::fabs(o.to - p.from) <= kOpeningReach)
            p.left = &o;
        if (!p.right && std::fabs(o.from - p.to) <= kOpeningReach)
            p.right = &o;
    }
    return p;
}

// The lowest sill and highest top (within 0 and H) of the openings.
void SillAndTop(const std::vector<GroupOpening>& openings, double H, double& sill, double& top) {
    sill = H;
    top = 0.0;
    for (const GroupOpening& o : openings) {
        sill = std::min(sill, std::max(o.sill, 0.0));
        top = std::max(top, std::min(o.top, H));
    }
    if (openings.empty() || !(top - sill > kMinLayerHeight)) {
        sill = 0.0;
        top = H;
    }
}

// Adds `band` (a solid strip `height` high over `length`, t thick) in series
// to the flexibility `f`; false when the strip has no stiffness.
bool AddBand(double& f, double t, double height, double length) {
    if (!(height >= kMinLayerHeight))
        return true;
    const double k = length > 0.0 ? FixedStrip(t, height / length) : 0.0;
    if (!(k > 0.0))
        return false;
    f += 1.0 / k;
    return true;
}

// The group as one transformed section over height H and length L (mm):
// the gross wall Ag (mm2, with a strengthening layer), the columns at its
// joints times their modulus ratio; times Table 7.2.3's opening factor where
// the group has openings inside it. Shear only below H / L = 1, shear and
// bending from 1, nothing beyond 4.
double SectionStiffness(const qtBigWall* wall, const std::vector<goxJoint*>& joints,
                        const std::vector<GroupOpening>& openings, double H, double L, double Ag, double opening,
                        double xmin, double xmax, double ec) {
    const double rho = H / L;
    if (rho > KiveltFun::kPierMaxRatio)
        return 0.0;
    const double thick = wall->GetThick();
    const gePoint2d p0 = wall->GetStartPt();

    // Concrete columns at the pier's joints; the wall under them comes off
    // the masonry.
    std::vector<qtCol*> cols;
    std::vector<int> at;
    if (!joints.empty())
        KiveltFun::GetColsFromJoints(wall->GetFloorID(), joints, 0, static_cast<int>(joints.size()) - 1, cols, &at);

    // Modulus ratio of each column's concrete to the wall's masonry, the
    // modulus by which the caller multiplies the result: the column's own
    // grade, `ec` for a column without one; 1 in a concrete wall.
    const bool concreteWall = wall->GetMatType() == 6;
    double Em = 0.0;
    if (!concreteWall) {
        Em = MasonryEOf(wall);
        if (!(Em > 0.0))
            return 0.0;
    } else if (const qtFloor* storey = wall->GetOwnerFloor()) {
        // A concrete wall: the modulus of its concrete (GB 50010-2010 Table
        // 4.1.5), against which a column of another grade transforms.
        KiveltFun::GetConcreteStrength(static_cast<float>(storey->GetMatGradeCWall(wall->GetTowerID())), nullptr,
                                       nullptr, nullptr, nullptr, &Em);
    }
    // The columns as concrete (n Ac, transformed) and as the wall they
    // stand in (b t).
    double sumAc = 0.0, sumAcd = 0.0, sumAcd2 = 0.0, sumBt = 0.0, sumBtd = 0.0, sumBtd2 = 0.0;
    for (size_t ci = 0; ci < cols.size(); ++ci) {
        const qtCol* c = cols[ci];
        double n = 1.0;
        if (Em > 0.0) {
            double Ec = 0.0;
            if (c->GetGrade() > 0.0)
                KiveltFun::GetConcreteStrength(c->GetGrade(), nullptr, nullptr, nullptr, nullptr, &Ec);
            n = (Ec > 0.0 ? Ec : ec) / Em;
        }
        const double Ac = n * c->GetAc();
        const double dc = ci < at.size() ? wall->ColumnAlong(*joints[static_cast<size_t>(at[ci])], *c)
                                         : p0.DistanceTo(c->GetColCenterPt());
        // Each column with its own inertia about its axis, n Ac b^2 / 12, in
        // place of the wall's t b^3 / 12 under it (b along the wall).
        const double b = wallcheck::ColumnWidthAlongWall(*c, wall->GetAngle());
        sumAc += Ac;
        sumAcd += Ac * dc;
        sumAcd2 += Ac * (dc * dc + b * b / 12.0);
        const double bt = b * thick;
        sumBt += bt;
        sumBtd += bt * dc;
        sumBtd2 += bt * (dc * dc + b * b / 12.0);
    }

    // The masonry of the gross wall less the wall under the columns: area,
    // first and second moments about the wall's start; a strengthening
    // layer spreads over the gross wall.
    const double eta = thick * L > 0.0 ? Ag / (thick * L) : 1.0;
    // The gross wall's centre: midway between the group's own ends, along
    // the wall from its first joint (the ends may lie before it, over the
    // cross wall's piece).
    double wallLength = 0.0, e0 = 0.0;
    wall->GetWallLenAndStart(wallLength, e0);
    const double dg = 0.5 * (xmin + xmax) * wallLength - e0;
    double An = Ag - sumBt;
    double Sm = Ag * dg - sumBtd;
    double Im = eta * thick * L * L * L / 12.0 + Ag * dg * dg - sumBtd2;
    if (!(An > 0.0)) {
        An = 0.0;
        Sm = 0.0;
        Im = 0.0;
    }

    // The columns' share in shear, 0.26 for the squattest piers; the limit
    // within rounding of the pier's length, as the branches' limits.
    const double c0 = rho < 0.5 - 1.0e-5 ? 0.26 : 0.3;
    // Table 7.2.3's opening factor, and its note 2: 0.9 of it when the
    // openings together (their centre weighted by their elevation areas)
    // lie more than a quarter of the group's length off the group's centre.
    double phi0 = KiveltFun::GetFai0ByDKRatio(opening, Ag);
    const double centre = 0.5 * (xmin + xmax) * wallLength;
    double area = 0.0, moment = 0.0;
    for (const GroupOpening& o : openings) {
        const double a = (o.to - o.from) * std::max(0.0, std::min(o.top, H) - std::max(o.sill, 0.0));
        area += a;
        moment += a * 0.5 * (o.from + o.to);
    }
    if (area > 0.0 && std::fabs(moment / area - centre) > 0.25 * L)
        phi0 *= 0.9;
    const double Ae = c0 * sumAc + An;
    const double shear = phi0 * Ae * kThird / H / KiveltFun::kUnitK1;
    if (rho < KiveltFun::kPierShearOnlyRatio)
        return shear;  // shear only

    // Shear and bending of a pier fixed at both ends, on the same section.
    const double At = sumAc + An;
    if (!(At > 0.0))
        return 0.0;
    const double yc = (sumAcd + Sm) / At;
    const double I = sumAcd2 + Im - yc * yc * At;
    if (!(I > 0.0))
        return 0.0;
    return shear / (1.0 + 0.4 * Ae * H * H / (14.4 * I));
}

}  // namespace

// ---------------------------------------------------------------- masonry modulus of walls

double KiveltFun::GetMasonryEOfSWall(const qtSmallWall* wall) {
    if (!wall || !IsMasonryMaterial(wall->GetMatType()))
        return 0.0;
    double E = 0.0;
    GetMasonryStrength(static_cast<float>(wall->GetMatGradeMu()), static_cast<float>(wall->GetMatGradeM()),
                       wall->GetMortarType(), wall->GetMatType(), nullptr, &E, nullptr);
    return std::isfinite(E) && E > 0.0 ? E : 0.0;
}

double KiveltFun::GetMasonryEOfBWall(const qtBigWall* wall) {
    if (!wall)
        return 0.0;
    double sumEA = 0.0, sumA = 0.0, first = 0.0;
    for (int i = 0; i < wall->GetSWallCount(); ++i) {
        const double E = GetMasonryEOfSWall(wall->GetSmallWall(i));
        if (!(E > 0.0))
            continue;
        if (first == 0.0)
            first = E;
        const double A = wall->GetSmallWall(i)->GetArea();
        if (A > 0.0) {
            sumEA += E * A;
            sumA += A;
        }
    }
    return sumA > 0.0 ? sumEA / sumA : first;
}

// ---------------------------------------------------------------- pier with boundary columns

double KiveltFun::PierStiffness(double t, double rho) {
    if (!(t > 0.0) || !(rho > 0.0) || rho > kPierMaxRatio)
        return 0.0;
    return rho < kPierShearOnlyRatio ? t / (3.0 * rho) : t / (rho * rho * rho + 3.0 * rho);
}

bool KiveltFun::IsNarrowBetweenOpenings(const qtBigWall* wall, int index) {
    if (!wall || !wall->GetSmallWall(index))
        return false;
    const std::vector<GroupOpening> openings = WallOpenings(*wall);
    return PierOf(*wall, index, openings).Narrow();
}

double KiveltFun::GetStiffOfBWall(const qtBigWall* wall, const std::vector<int>& pieces, double height, double ec,
                                  std::vector<double>* parts) {
    if (!wall || pieces.empty())
        return 0.0;
    // The outermost call for the wall keeps what its piers ask for again.
    WallStiffnessMemo memo;
    WallStiffnessMemo* const outer = t_wallMemo;
    const bool outermost = !MemoOf(wall);
    if (outermost) {
        memo.wall = wall;
        t_wallMemo = &memo;
    }
    struct Restore {
        WallStiffnessMemo* outer;
        bool outermost;
        ~Restore() {
            if (outermost)
                t_wallMemo = outer;
        }
    } restore{outer, outermost};
    const double H = height;
    const double thick = wall->GetThick();
    double wallLength = 0.0, e0 = 0.0;
    wall->GetWallLenAndStart(wallLength, e0);

    const qtGlobalData* g = qtGlobalData::Global();
    const bool strengthened =
        g && g->GetJDJGModelType() > 0 && g->GetConstProject().IsJDJG() != 0;

    // The small walls of the group (each once): their joints, their extent
    // along the wall and their areas. A stretch narrower than 500 mm
    // between two openings is no pier and its plan area counts as opening
    // (GB 50011-2010 Table 7.2.3 note 1); its joints stay with the group.
    std::vector<GroupOpening> freshOpenings;
    const std::vector<GroupOpening>& wallOpenings = OpeningsOf(*wall, freshOpenings);
    std::vector<int> seen;
    std::vector<Pier> piers;
    std::vector<goxJoint*> joints;
    double xmin = 1.0, xmax = 0.0;
    double addA = 0.0, sumA = 0.0;
    for (int i : pieces) {
        const qtSmallWall* s = wall->GetSmallWall(i);
        if (!s || std::find(seen.begin(), seen.end(), i) != seen.end())
            continue;
        seen.push_back(i);
        for (goxJoint* j : s->GetJointPtrVector()) {
            if (!j)
                continue;
            const bool known = std::any_of(joints.begin(), joints.end(),
                                           [j](const goxJoint* o) { return o->ID() == j->ID(); });
            if (!known)
                joints.push_back(j);
        }
        xmin = std::min(xmin, s->GetParaStart());
        xmax = std::max(xmax, s->GetParaEnd());
        const Pier pier = PierOf(*wall, i, wallOpenings);
        if (pier.Narrow())
            continue;
        piers.push_back(pier);
        double A = s->GetArea();
        if (strengthened) {
            const double eta = s->GetEtaK();
            addA += (eta - 1.0) * A;
            A *= eta;
        }
        sumA += A;
    }
    // The openings' plan area: what the gross wall over the piers' extent
    // lacks against them (Table 7.2.3, note 1).
    const double opening = thick * (xmax - xmin) * wall->GetLength() + addA - sumA;
    const bool frameStorey = InFrameStorey(*wall);
    if (frameStorey)
        FitToFrameColumns(*wall, joints, xmin, xmax);
    const double L = (xmax - xmin) * wall->GetLength();
    if (piers.empty() || !(L > 0.0) || !(H > 0.0))
        return 0.0;
    std::sort(piers.begin(), piers.end(), [](const Pier& a, const Pier& b) { return a.from < b.from; });

    // The gross wall over the group's extent.
    const double Ag = thick * L + addA;

    // A pier's own stiffness with the columns at its joints, over the clear
    // height of the taller opening beside it within `limit`.
    auto own = [&](const Pier& p, double limit) {
        const double h0 = wall->GetSmallWall(p.index)->GetWallSeg().GetHeight();
        return GetStiffOfBWall(wall, {p.index}, h0 > kMinLayerHeight ? std::min(h0, limit) : limit, ec);
    };
    auto addPart = [&](const Pier& p, double k) {
        if (parts && p.index >= 0 && static_cast<size_t>(p.index) < parts->size())
            (*parts)[static_cast<size_t>(p.index)] += k;
    };

    // Openings inside the group: gaps between its small walls. Table 7.2.3
    // holds only for small-opening walls with constructional columns
    // (设置构造柱的小开口墙段): a concrete column at each of the group's
    // two ends and an opening ratio up to 0.3. Any other group with openings
    // is divided at them (GB 50011-2010 7.2.3), each part in series with the
    // solid wall under and over it.
    std::vector<std::pair<double, double>> spans;
    for (int i : seen)
        spans.emplace_back(wall->GetSmallWall(i)->GetParaStart(), wall->GetSmallWall(i)->GetParaEnd());
    std::sort(spans.begin(), spans.end());
    bool gaps = false;
    for (size_t m = 1; m < spans.size(); ++m)
        gaps = gaps || (spans[m].first - spans[m - 1].second) * wall->GetLength() > kTouchTol;
    const std::vector<GroupOpening> openings =
        gaps ? OpeningsWithin(wallOpenings, xmin * wallLength, xmax * wallLength) : std::vector<GroupOpening>{};
    const qtFloor* storey = wall->GetOwnerFloor();
    const double storeyH = storey ? storey->GetHeight(wall->GetTowerID()) : H;
    const bool tableOpenings = std::none_of(openings.begin(), openings.end(), [storeyH](const GroupOpening& o) {
        return OutsideTable(o.sill, o.top, storeyH);
    });
    const bool withinTable = Ag > 0.0 && !(opening > kMaxOpeningRatio * Ag * (1.0 + 1.0e-9)) && tableOpenings;
    if (gaps && (frameStorey || !(withinTable && HasEndColumns(*wall, joints, xmin, xmax)))) {
        // The piers beside a door stand on the floor and reach the door's
        // head. Between them (or the group's ends) the piers beside windows
        // stand on the wall under the windows and under the wall between
        // their tops and the group's highest top: each such stretch is its
        // piers side by side in series with those two bands over the
        // stretch's length. The door piers and the stretches work side by
        // side, under the band over the group's highest top. Every band has
        // the group's thickness, without columns; a pier keeps the columns
        // at its joints and counts 0 when its height exceeds 4 times its
        // length.
        double sill = 0.0, groupTop = H;
        SillAndTop(openings, H, sill, groupTop);
        const double t = Ag / L;
        std::vector<double> k(piers.size(), 0.0), scale(piers.size(), 0.0);
        double layer = 0.0;
        for (size_t a = 0; a < piers.size();) {
            if (piers[a].Door()) {
                k[a] = own(piers[a], groupTop);
                scale[a] = 1.0;
                layer += k[a];
                ++a;
                continue;
            }
            size_t b = a;
            while (b < piers.size() && !piers[b].Door())
                ++b;
            const double from = a > 0 ? piers[a - 1].to : xmin * wallLength;
            const double to = b < piers.size() ? piers[b].from : xmax * wallLength;
            double stretchSill = 0.0, stretchTop = groupTop;
            SillAndTop(OpeningsWithin(openings, from, to), groupTop, stretchSill, stretchTop);
            double sum = 0.0;
            for (size_t c = a; c < b; ++c) {
                k[c] = own(piers[c], stretchTop - stretchSill);
                sum += k[c];
            }
            double stretch = 0.0;
            if (sum > 0.0) {
                double f = 1.0 / sum;
                if (AddBand(f, t, stretchSill, to - from) && AddBand(f, t, groupTop - stretchTop, to - from))
                    stretch = 1.0 / f;
            }
            for (size_t c = a; c < b; ++c)
                scale[c] = sum > 0.0 ? stretch / sum : 0.0;
            layer += stretch;
            a = b;
        }
        if (!(layer > 0.0))
            return 0.0;
        double f = 1.0 / layer;
        if (!AddBand(f, t, H - groupTop, L))
            return 0.0;
        const double K = 1.0 / f;
        // Each pier's part of K: its part of the layer, scaled by the band
        // over it in series; the parts add up to K.
        for (size_t c = 0; c < piers.size(); ++c)
            addPart(piers[c], K / layer * scale[c] * k[c]);
        return K;
    }
    const double K = SectionStiffness(wall, joints, openings, H, L, Ag, opening, xmin, xmax, ec);
    if (!parts || !(K > 0.0))
        return K;
    // One section: each pier's own stiffness with its columns (over its own
    // height) weighs its share; by area where none counts.
    std::vector<double> w(piers.size(), 0.0);
    double sum = 0.0;
    for (size_t c = 0; c < piers.size(); ++c) {
        w[c] = piers.size() == 1 ? 1.0 : own(piers[c], H);
        sum += w[c];
    }
    if (!(sum > 0.0)) {
        for (size_t c = 0; c < piers.size(); ++c) {
            w[c] = wall->GetSmallWall(piers[c].index)->GetArea();
            sum += w[c];
        }
    }
    for (size_t c = 0; c < piers.size() && sum > 0.0; ++c)
        addPart(piers[c], K * w[c] / sum);
    return K;
}

// ---------------------------------------------------------------- frame storey walls with openings

namespace {

// Concrete's shear modulus over its elastic modulus, G = E / 2 (1 + nu) with
// nu = 0.2 (GB 50010-2010 4.1.8), the same material as the finite-element
// route's plane-stress walls and frame members; masonry's 0.4 (GB
// 50003-2011 3.2.5); and the shear factor of a rectangle, 1.2.
constexpr double kConcreteGOverE = 1.0 / 2.4;
constexpr double kMasonryGOverE = 0.4;
constexpr double kShearFactor = 1.2;

// A piece of a section along the wall: [x0, x1] (mm) of thickness t (mm, of
// the wall's material).
struct SectionPiece {
    double x0, x1, t;
};

// Area, centroid along the wall and second moment (each piece about its own
// axis and about the centroid) of a section.
void SectionOf(const std::vector<SectionPiece>& pieces, double& A, double& xc, double& I) {
    A = 0.0;
    double S = 0.0;
    for (const SectionPiece& p : pieces) {
        const double a = (p.x1 - p.x0) * p.t;
        A += a;
        S += a * 0.5 * (p.x0 + p.x1);
    }
    xc = A > 0.0 ? S / A : 0.0;
    I = 0.0;
    for (const SectionPiece& p : pieces) {
        const double len = p.x1 - p.x0, d = 0.5 * (p.x0 + p.x1) - xc;
        I += p.t * len * len * len / 12.0 + len * p.t * d * d;
    }
}

// A concrete column of the frame at a joint of the wall, transformed into
// the wall's material: its extent along the wall (mm) and its thickness n
// Ac / b across it.
struct FrameColumn {
    double x0, x1, t;
};

// The section of the stretch [from, to] of a wall `t` thick: the wall, and
// in place of it the columns over their footprints.
std::vector<SectionPiece> StretchSection(double from, double to, double t, const std::vector<FrameColumn>& cols) {
    std::vector<double> cuts{from, to};
    for (const FrameColumn& c : cols) {
        if (c.x0 > from && c.x0 < to)
            cuts.push_back(c.x0);
        if (c.x1 > from && c.x1 < to)
            cuts.push_back(c.x1);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<SectionPiece> out;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!(cuts[i + 1] - cuts[i] > 1.0e-9))
            continue;
        const double mid = 0.5 * (cuts[i] + cuts[i + 1]);
        double thick = t;
        for (const FrameColumn& c : cols)
            if (mid > c.x0 && mid < c.x1) {
                thick = c.t;
                break;
            }
        out.push_back({cuts[i], cuts[i + 1], thick});
    }
    return out;
}

}  // namespace

double KiveltFun::GetStiffOfFrameWall(const qtBigWall* wall, const std::vector<int>& pieces, double height,
                                      double ec, std::vector<double>* parts) {
    if (!wall || pieces.empty() || !(height > 0.0))
        return 0.0;
    const double H = height;
    double wallLength = 0.0, e0 = 0.0;
    wall->GetWallLenAndStart(wallLength, e0);
    if (!(wallLength > 0.0))
        return 0.0;

    // The small walls along the wall, each once; those that touch make one
    // stretch (a pier of the frame).
    struct Piece {
        int index;
        double from, to;
    };
    std::vector<Piece> all;
    std::vector<goxJoint*> joints;
    for (int i : pieces) {
        const qtSmallWall* s = wall->GetSmallWall(i);
        if (!s || std::any_of(all.begin(), all.end(), [i](const Piece& p) { return p.index == i; }))
            continue;
        all.push_back({i, s->GetParaStart() * wallLength, s->GetParaEnd() * wallLength});
        for (goxJoint* j : s->GetJointPtrVector())
            if (j && std::none_of(joints.begin(), joints.end(), [j](const goxJoint* o) { return o->ID() == j->ID(); }))
                joints.push_back(j);
    }
    if (all.empty())
        return 0.0;
    std::sort(all.begin(), all.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
    struct Stretch {
        std::vector<int> pieces;
        double from, to;
        double A = 0.0, xc = 0.0, I = 0.0;
        int base = -1;
        double part = 0.0;
    };
    std::vector<Stretch> piers;
    for (const Piece& p : all) {
        if (!piers.empty() && p.from - piers.back().to <= kTouchTol) {
            piers.back().pieces.push_back(p.index);
            piers.back().to = std::max(piers.back().to, p.to);
        } else {
            piers.push_back({{p.index}, p.from, p.to});
        }
    }
    // A wall without openings is one section.
    if (piers.size() < 2)
        return GetStiffOfBWall(wall, pieces, height, ec, parts);

    // The wall reaches the outer faces of the frame columns at its ends.
    double xmin = piers.front().from / wallLength, xmax = piers.back().to / wallLength;
    FitToFrameColumns(*wall, joints, xmin, xmax);
    piers.front().from = std::min(piers.front().from, xmin * wallLength);
    piers.back().to = std::max(piers.back().to, xmax * wallLength);

    // The wall's modulus, against which the columns transform, and its
    // thickness (a strengthening layer spread over it).
    const bool concreteWall = wall->GetMatType() == 6;
    double Ew = 0.0;
    if (!concreteWall) {
        Ew = MasonryEOf(wall);
    } else if (const qtFloor* storey = wall->GetOwnerFloor()) {
        KiveltFun::GetConcreteStrength(static_cast<float>(storey->GetMatGradeCWall(wall->GetTowerID())), nullptr,
                                       nullptr, nullptr, nullptr, &Ew);
    }
    if (!(Ew > 0.0))
        return 0.0;
    double t = wall->GetThick();
    const qtGlobalData* g = qtGlobalData::Global();
    if (g && g->GetJDJGModelType() > 0 && g->GetConstProject().IsJDJG() != 0) {
        double sum = 0.0, weighted = 0.0;
        for (const Piece& p : all) {
            const qtSmallWall* s = wall->GetSmallWall(p.index);
            weighted += s->GetEtaK() * (p.to - p.from);
            sum += p.to - p.from;
        }
        if (sum > 0.0)
            t *= weighted / sum;
    }
    if (!(t > 0.0))
        return 0.0;

    // The frame columns at the wall's joints, each once.
    std::vector<FrameColumn> cols;
    {
        std::vector<qtCol*> found;
        std::vector<int> at;
        KiveltFun::GetColsFromJoints(wall->GetFloorID(), joints, found, &at);
        std::vector<const qtCol*> seen;
        for (size_t i = 0; i < found.size() && i < at.size(); ++i) {
            const qtCol* c = found[i];
            if (!c->IsConcrete() || std::find(seen.begin(), seen.end(), c) != seen.end())
                continue;
            seen.push_back(c);
            double Ec = 0.0;
            if (c->GetGrade() > 0.0)
                KiveltFun::GetConcreteStrength(c->GetGrade(), nullptr, nullptr, nullptr, nullptr, &Ec);
            const double n = (Ec > 0.0 ? Ec : ec) / Ew;
            const double b = wallcheck::ColumnWidthAlongWall(*c, wall->GetAngle());
            if (!(b > 0.0))
                continue;
            const double x = wall->ColumnAlong(*joints[static_cast<size_t>(at[i])], *c) + e0;
            cols.push_back({x - 0.5 * b, x + 0.5 * b, n * c->GetAc() / b});
        }
    }
    for (Stretch& p : piers) {
        SectionOf(StretchSection(p.from, p.to, t, cols), p.A, p.xc, p.I);
        if (!(p.A > 0.0) || !(p.I > 0.0))
            return 0.0;
    }

    // The openings between the stretches: the lowest sill and highest top
    // (within 0 and H) of the wall's openings over each gap; a gap without
    // one is open from floor to top.
    std::vector<GroupOpening> freshOpenings;
    const std::vector<GroupOpening>& wallOpenings = OpeningsOf(*wall, freshOpenings);
    struct Gap {
        double from, to, sill, top;
    };
    std::vector<Gap> gaps;
    for (size_t k = 0; k + 1 < piers.size(); ++k) {
        Gap gap{piers[k].to, piers[k + 1].from, H, 0.0};
        for (const GroupOpening& o : wallOpenings) {
            if (o.to < gap.from - kOpeningReach || o.from > gap.to + kOpeningReach)
                continue;
            gap.sill = std::min(gap.sill, std::max(o.sill, 0.0));
            gap.top = std::max(gap.top, std::min(o.top, H));
        }
        if (!(gap.top - gap.sill > kMinLayerHeight)) {
            gap.sill = 0.0;
            gap.top = H;
        }
        gaps.push_back(gap);
    }

    // The frame (the wall frame of the tall-building texts): each stretch a member on its
    // centroidal axis from the floor (fixed) to the storey's top (moved one
    // unit, held vertically and against rotation, as the finite-element
    // route's walls); the band over and under each opening a member at its
    // mid-depth from stretch to stretch. Rigid zones at the joints: a band's
    // reaches from the stretch's axis to a quarter of the band's depth short
    // of the opening's edge, a stretch's from the band's axis to a quarter
    // of the stretch's width short of the band's edge. A band lies along the
    // storey's top or its floor, which hold it: its middle is tied to that
    // edge by the wall over (or under) the opening, the opening's width and
    // half the band deep.
    planeframe::Frame frame;
    const double E = 1.0, G = concreteWall ? kConcreteGOverE : kMasonryGOverE;
    struct Band {
        size_t left;
        double z, depth;
        bool sill;
    };
    std::vector<Band> bands;
    for (size_t k = 0; k < gaps.size(); ++k) {
        if (H - gaps[k].top >= kMinLayerHeight)
            bands.push_back({k, 0.5 * (gaps[k].top + H), H - gaps[k].top, false});
        if (gaps[k].sill >= kMinLayerHeight)
            bands.push_back({k, 0.5 * gaps[k].sill, gaps[k].sill, true});
    }
    for (size_t k = 0; k < piers.size(); ++k) {
        Stretch& p = piers[k];
        const double w = p.to - p.from;
        std::vector<double> zs{0.0, H};
        std::vector<std::pair<double, double>> rigid;
        for (const Band& b : bands) {
            if (b.left != k && b.left + 1 != k)
                continue;
            zs.push_back(b.z);
            const double e = 0.5 * b.depth - 0.25 * w;
            if (e > 0.0)
                rigid.emplace_back(b.z - e, b.z + e);
        }
        std::sort(zs.begin(), zs.end());
        zs.erase(std::unique(zs.begin(), zs.end(), [](double a, double b) { return std::fabs(a - b) < 1.0e-9; }),
                 zs.end());
        std::vector<int> nodes;
        for (double z : zs)
            nodes.push_back(frame.Node(p.xc, z));
        for (size_t m = 0; m + 1 < zs.size(); ++m) {
            const double z0 = zs[m], z1 = zs[m + 1];
            double r1 = 0.0, r2 = 0.0;
            for (const auto& [lo, hi] : rigid) {
                if (lo <= z0 + 1.0e-9 && hi > z0)
                    r1 = std::max(r1, std::min(hi, z1) - z0);
                if (hi >= z1 - 1.0e-9 && lo < z1)
                    r2 = std::max(r2, z1 - std::max(lo, z0));
            }
            frame.Member(nodes[m], nodes[m + 1], E * p.A, E * p.I, G * p.A / kShearFactor, r1, r2);
        }
        frame.Clamp(nodes.front(), 0.0);
        frame.Clamp(nodes.back(), 1.0);
        p.base = nodes.front();
    }
    std::vector<std::pair<size_t, int>> stubBases;  // the gap, the tie's base node
    for (const Band& b : bands) {
        const Stretch& l = piers[b.left];
        const Stretch& r = piers[b.left + 1];
        const Gap& gap = gaps[b.left];
        const double xm = 0.5 * (gap.from + gap.to), width = gap.to - gap.from;
        const int nl = frame.Node(l.xc, b.z), nr = frame.Node(r.xc, b.z), nm = frame.Node(xm, b.z);
        const double A = b.depth * t, I = t * b.depth * b.depth * b.depth / 12.0;
        const double rl = std::max(0.0, (l.to - l.xc) - 0.25 * b.depth);
        const double rr = std::max(0.0, (r.xc - r.from) - 0.25 * b.depth);
        frame.Member(nl, nm, E * A, E * I, G * A / kShearFactor, rl, 0.0);
        frame.Member(nm, nr, E * A, E * I, G * A / kShearFactor, 0.0, rr);
        const double At = width * t, It = t * width * width * width / 12.0;
        const int edge = frame.Node(xm, b.sill ? 0.0 : H);
        if (b.sill) {
            frame.Member(edge, nm, E * At, E * It, G * At / kShearFactor);
            frame.Clamp(edge, 0.0);
            stubBases.emplace_back(b.left, edge);
        } else {
            frame.Member(nm, edge, E * At, E * It, G * At / kShearFactor);
            frame.Clamp(edge, 1.0);
        }
    }
    if (!frame.Solve())
        return 0.0;
    double K = 0.0;
    for (Stretch& p : piers) {
        p.part = -frame.Force(p.base, planeframe::kUx);
        K += p.part;
    }
    // What the wall under an opening carries to the floor counts half to
    // each stretch beside it.
    for (const auto& [k, node] : stubBases) {
        const double v = -frame.Force(node, planeframe::kUx);
        piers[k].part += 0.5 * v;
        piers[k + 1].part += 0.5 * v;
        K += v;
    }
    if (!(K > 0.0))
        return 0.0;
    K /= KiveltFun::kUnitK1;
    if (parts) {
        // A stretch's part to its small walls by their own stiffness with
        // their columns over the storey's height, by area where none counts.
        for (const Stretch& p : piers) {
            std::vector<double> w(p.pieces.size(), 0.0);
            double sum = 0.0;
            for (size_t c = 0; c < p.pieces.size(); ++c) {
                w[c] = p.pieces.size() == 1 ? 1.0 : GetStiffOfBWall(wall, {p.pieces[c]}, H, ec);
                sum += w[c];
            }
            if (!(sum > 0.0)) {
                sum = 0.0;
                for (size_t c = 0; c < p.pieces.size(); ++c) {
                    w[c] = wall->GetSmallWall(p.pieces[c])->GetArea();
                    sum += w[c];
                }
            }
            for (size_t c = 0; c < p.pieces.size() && sum > 0.0; ++c) {
                const size_t i = static_cast<size_t>(p.pieces[c]);
                if (i < parts->size())
                    (*parts)[i] += p.part / KiveltFun::kUnitK1 * w[c] / sum;
            }
        }
    }
    return K;
}

// ---------------------------------------------------------------- angles and interpolation

double KiveltFun::CoverAng(double angle, int mode) {
    const double a = xAngle(angle).Value();
    if (mode == 1) {
        if (a <= -xAngle::D90 && !Near(a, -xAngle::D90))
            return a + xAngle::PI;
        if (a > xAngle::D90 && !Near(a, xAngle::D90))
            return a - xAngle::PI;
        return a;
    }
    if (mode == 2)
        return a < 0.0 && !Near(a, 0.0) ? a + xAngle::PI2 : a;
    return angle;
}

int KiveltFun::IsXAngle(double angle) { return angle < xAngle::D45 || angle > xAngle::D45 + xAngle::D90 ? 1 : 0; }

void KiveltFun::GetLineInter(double x0, double x1, double y0, double y1, double x, double& y) {
    if (std::fabs(x0 - x1) < xTol::kTolDefault.Length()) {
        y = x;
        return;
    }
    y = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

void KiveltFun::GetPlanLineInter(double x0, double x1, double a0, double a1, double b0, double b1, double y0,
                                 double y1, double y, double x, double& out) {
    const double tol = xTol::kTolDefault.Length();
    double a = a1, b = b1;
    if (std::fabs(x0 - x1) >= tol) {
        const double fx = (x - x0) / (x1 - x0);
        a = a0 + fx * (a1 - a0);
        b = b0 + fx * (b1 - b0);
    }
    if (std::fabs(y0 - y1) < tol) {
        out = 0.5 * (a + b);
        return;
    }
    out = a + (y - y0) / (y1 - y0) * (b - a);
}

int KiveltFun::IsEquPoint(const gePoint2d& p, const gePoint2d& q, double tol) {
    return std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol ? 1 : 0;
}

// ---------------------------------------------------------------- storey stiffness ratio

double KiveltFun::GetGDBMax() {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return 2.5;
    const qtProject& p = g->GetConstProject();
    if (p.GetStructType() != qtProject::kTypeBottomFrame || p.GetFramNum() < 1)
        return 2.5;
    const int intensity = p.GetSeismIntensity();
    const bool high = intensity == 30204 || intensity == 30205 || intensity == 30206;
    if (p.GetFramNum() == 1)
        return high ? 2.0 : 2.5;
    return high ? 1.5 : 2.0;
}
