// Wall stiffness functions of KiveltFun: the stiffness of a pier group of
// small walls with the concrete columns at its joints, as one section or
// cut at its openings into strips in series, the angle folding and
// interpolation helpers, and the limit of the storey stiffness ratio of a
// bottom-frame building.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtSmallWall.h"

namespace {

// The decimal factor of the formulas (not exactly one third).
constexpr double kThird = 0.333333333;

bool Near(double a, double b) { return std::fabs(a - b) < xTol::kTolDefault.Length(); }

// The largest opening ratio of GB 50011-2010 Table 7.2.3.
constexpr double kMaxOpeningRatio = 0.3;

// Concrete (6) and steel (5) walls have no masonry modulus.
bool IsMasonryMaterial(int material) { return material != 6 && material != 5; }

// A strip more slender than this adds no stiffness (GB 50011-2010 7.2.3
// item 1: 高宽比大于4时，等效侧向刚度可取0.0).
constexpr double kMaxStripRatio = 4.0;

// Layers lower than this (mm) are no layer: the band under a door.
constexpr double kMinLayerHeight = 1.0;

// Small walls whose ends lie closer than this (mm) touch; openings reaching
// this far beyond the pier group's ends still lie within it.
constexpr double kTouchTol = 1.0;
constexpr double kOpeningReach = 10.0;

// A solid strip t thick (mm) whose height over length is rho, fixed at top
// and bottom, without the modulus: shear alone while lower than long, shear
// and bending (t / (3 rho + rho^3)) from rho = 1 up to 4, nothing beyond.
double FixedStrip(double t, double rho) {
    if (!(t > 0.0) || !(rho > 0.0) || rho > kMaxStripRatio * (1.0 + 1.0e-9))
        return 0.0;
    const double shear = t * kThird / rho / KiveltFun::kUnitK1;
    return rho < 1.0 ? shear : shear / (1.0 + rho * rho / 3.0);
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

// A dividing opening inside a pier group: its extent along the wall (mm,
// as the small walls' fractions times the wall's length) and its clear
// height within the storey.
struct GroupOpening {
    double from = 0.0, to = 0.0, height = 0.0;
};

// The layers of a pier group cut at its openings: the band under the
// openings (up to the lowest sill), the piers (up to the highest top) and
// the band over them; the group reaches from fraction xmin to xmax of the
// wall. Without a dividing opening within the group, the piers take the
// whole height H. `inside` receives the group's openings.
void OpeningLayers(const qtBigWall& wall, double xmin, double xmax, double H, double& under, double& piers,
                   double& over, std::vector<GroupOpening>& inside) {
    under = 0.0;
    piers = H;
    over = 0.0;
    inside.clear();
    double length = 0.0, e0 = 0.0;
    wall.GetWallLenAndStart(length, e0);
    if (!(length > 0.0))
        return;
    std::vector<KiveltFun::DividingOpening> openings;
    KiveltFun::GetDividingOpenings(wall.GetCntWallPtr(), openings);
    const double from = xmin * length - kOpeningReach, to = xmax * length + kOpeningReach;
    double sill = H, top = 0.0;
    for (const KiveltFun::DividingOpening& o : openings) {
        const double a = std::min(o.a, o.b) + e0, b = std::max(o.a, o.b) + e0;
        if (a < from || b > to)
            continue;
        const double s = std::max(o.sill, 0.0), t = std::min(o.top, H);
        inside.push_back({a, b, std::max(0.0, t - s)});
        sill = std::min(sill, s);
        top = std::max(top, t);
    }
    if (inside.empty() || !(top - sill > kMinLayerHeight))
        return;
    under = sill;
    piers = top - sill;
    over = H - top;
}

// The clear height of a pier reaching from `from` to `to` along the wall
// (mm): that of the openings beside it (GB 50011-2010 7.2.3, note: the
// aspect ratio of a small wall beside a door or window is the opening's
// clear height over the wall's width), the taller one where the two sides
// differ; `layer` for a pier with no opening beside it. An opening is
// beside the pier when it ends within a dropped piece's length of it.
double PierHeight(double from, double to, const std::vector<GroupOpening>& openings, double layer) {
    constexpr double kBeside = 210.0;
    double h = 0.0;
    bool found = false;
    for (const GroupOpening& o : openings) {
        const bool before = o.to <= from + kOpeningReach && o.to >= from - kBeside;
        const bool after = o.from >= to - kOpeningReach && o.from <= to + kBeside;
        if (before || after) {
            h = std::max(h, o.height);
            found = true;
        }
    }
    return found && h > kMinLayerHeight ? std::min(h, layer) : layer;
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

double KiveltFun::GetStiffOfBWall(const qtBigWall* wall, const std::vector<int>& pieces, double height, double ec) {
    if (!wall || pieces.empty())
        return 0.0;
    const double H = height;
    const double thick = wall->GetThick();
    const double wallAngle = CoverAng(wall->GetAngle(), 1);
    const gePoint2d p0 = wall->GetStartPt();

    const qtGlobalData* g = qtGlobalData::Global();
    const bool strengthened =
        g && g->GetJDJGModelType() > 0 && g->GetConstProject().IsJDJG() != 0;

    // The small walls of the pier (each once): their joints, their extent
    // along the wall and their areas.
    std::vector<int> parts;
    std::vector<goxJoint*> joints;
    double xmin = 1.0, xmax = 0.0, dmin = 0.0, dmax = 0.0;
    double addA = 0.0, sumA = 0.0;
    for (int i : pieces) {
        const qtSmallWall* s = wall->GetSmallWall(i);
        if (!s || std::find(parts.begin(), parts.end(), i) != parts.end())
            continue;
        for (goxJoint* j : s->GetJointPtrVector()) {
            if (!j)
                continue;
            const bool seen = std::any_of(joints.begin(), joints.end(),
                                          [j](const goxJoint* o) { return o->ID() == j->ID(); });
            if (!seen)
                joints.push_back(j);
        }
        xmin = std::min(xmin, s->GetParaStart());
        xmax = std::max(xmax, s->GetParaEnd());
        const double d1 = p0.DistanceTo(s->GetStartPt()), d2 = p0.DistanceTo(s->GetEntPt());
        dmin = parts.empty() ? std::min(d1, d2) : std::min({dmin, d1, d2});
        dmax = parts.empty() ? std::max(d1, d2) : std::max({dmax, d1, d2});
        parts.push_back(i);
        double A = s->GetArea();
        if (strengthened) {
            const double eta = s->GetEtaK();
            addA += (eta - 1.0) * A;
            A *= eta;
        }
        sumA += A;
    }
    const double L = (xmax - xmin) * wall->GetLength();
    if (parts.empty() || !(L > 0.0) || !(H > 0.0))
        return 0.0;

    // The gross wall over the pier's extent; what it lacks against the small
    // walls is the openings' plan area (GB 50011-2010 Table 7.2.3, note 1).
    const double Ag = thick * L + addA;
    const double opening = Ag - sumA;

    // Openings inside the group: gaps between its small walls. Table 7.2.3
    // holds only for small-opening walls with constructional columns
    // (设置构造柱的小开口墙段): a concrete column at each of the group's
    // two ends and an opening ratio up to 0.3. Any other group with openings
    // is cut at them (GB 50011-2010 7.2.3): the band under the openings,
    // the small walls side by side, each over the clear height of the
    // openings beside it, and the band over them, in series; the bands span
    // the whole group, without the columns.
    std::vector<std::pair<double, double>> spans;
    for (int i : parts)
        spans.emplace_back(wall->GetSmallWall(i)->GetParaStart(), wall->GetSmallWall(i)->GetParaEnd());
    std::sort(spans.begin(), spans.end());
    bool gaps = false;
    for (size_t k = 1; k < spans.size(); ++k)
        gaps = gaps || (spans[k].first - spans[k - 1].second) * wall->GetLength() > kTouchTol;
    const bool withinTable = Ag > 0.0 && !(opening > kMaxOpeningRatio * Ag * (1.0 + 1.0e-9));
    if (gaps && !(withinTable && HasEndColumns(*wall, joints, xmin, xmax))) {
        double under = 0.0, hp = H, over = 0.0;
        std::vector<GroupOpening> openings;
        OpeningLayers(*wall, xmin, xmax, H, under, hp, over, openings);
        // Each small wall a pier fixed at both ends over the clear height of
        // the openings beside it, with the columns at its joints; one more
        // slender than 4 adds nothing.
        double piers = 0.0;
        for (int i : parts) {
            const qtSmallWall* s = wall->GetSmallWall(i);
            const double from = s->GetParaStart() * wall->GetLength(), to = s->GetParaEnd() * wall->GetLength();
            const double l = to - from;
            const double h = PierHeight(from, to, openings, hp);
            if (!(l > 0.0) || h > kMaxStripRatio * l * (1.0 + 1.0e-9))
                continue;
            piers += GetStiffOfBWall(wall, {i}, h, ec);
        }
        if (!(piers > 0.0))
            return 0.0;
        double flexibility = 1.0 / piers;
        for (const double band : {under, over}) {
            if (!(band >= kMinLayerHeight))
                continue;
            const double k = FixedStrip(Ag / L, band / L);
            if (!(k > 0.0))
                return 0.0;
            flexibility += 1.0 / k;
        }
        return 1.0 / flexibility;
    }
    const double rho = H / L;

    // Concrete columns at the pier's joints; the wall under them comes off
    // the masonry.
    std::vector<qtCol*> cols;
    if (!joints.empty())
        GetColsFromJoints(wall->GetFloorID(), joints, 0, static_cast<int>(joints.size()) - 1, cols);

    // Modulus ratio of each column's concrete to the wall's masonry, the
    // modulus by which the caller multiplies the result: the column's own
    // grade, `ec` for a column without one; 1 in a concrete wall.
    const bool concreteWall = wall->GetMatType() == 6;
    double Em = 0.0;
    if (!concreteWall) {
        Em = GetMasonryEOfBWall(wall);
        if (!(Em > 0.0))
            return 0.0;
    }
    // The columns as concrete (n Ac, transformed) and as the wall they
    // stand in (b t).
    double sumAc = 0.0, sumAcd = 0.0, sumAcd2 = 0.0, sumBt = 0.0, sumBtd = 0.0, sumBtd2 = 0.0;
    for (const qtCol* c : cols) {
        double n = 1.0;
        if (!concreteWall) {
            double Ec = 0.0;
            if (c->GetGrade() > 0.0)
                GetConcreteStrength(c->GetGrade(), nullptr, nullptr, nullptr, nullptr, &Ec);
            n = (Ec > 0.0 ? Ec : ec) / Em;
        }
        const double Ac = n * c->GetAc();
        const double dc = p0.DistanceTo(c->GetColCenterPt());
        sumAc += Ac;
        sumAcd += Ac * dc;
        sumAcd2 += Ac * dc * dc;
        const double a = CoverAng(c->GetRotation(), 1);
        const double bt = (std::fabs(a - wallAngle) < xAngle::D45 ? c->GetB() : c->GetH()) * thick;
        sumBt += bt;
        sumBtd += bt * dc;
        sumBtd2 += bt * dc * dc;
    }

    // The masonry of the gross wall less the wall under the columns: area,
    // first and second moments about the wall's start; a strengthening
    // layer spreads over the gross wall.
    const double eta = thick * L > 0.0 ? Ag / (thick * L) : 1.0;
    const double dg = 0.5 * (dmin + dmax);
    double An = Ag - sumBt;
    double Sm = Ag * dg - sumBtd;
    double Im = eta * thick * L * L * L / 12.0 + Ag * dg * dg - sumBtd2;
    if (!(An > 0.0)) {
        An = 0.0;
        Sm = 0.0;
        Im = 0.0;
    }

    const double c0 = rho < 0.5 ? 0.26 : 0.3;
    const double phi0 = GetFai0ByDKRatio(opening, Ag);
    const double Ae = c0 * sumAc + An;
    const double shear = phi0 * Ae * kThird / H / kUnitK1;
    if (rho < 1.0 && std::fabs(rho - 1.0) >= 0.01)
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
