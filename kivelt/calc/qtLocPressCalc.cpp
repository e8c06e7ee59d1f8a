// The bearing check of masonry under a beam end (GB 50003-2011 5.2): the
// beam bearing directly on the wall (5.2.4), on a rigid concrete pad block
// (5.2.5) or on a pad beam (5.2.6), with the strength-increase factor gamma
// of 5.2.2 and the influence area A0 of 5.2.3.
//
// Units: lengths mm, areas mm2, loads kN, sigma0 kN/mm2; the masonry
// strength f is carried in kN/m2 (1000 x MPa) until the final step stores
// it in MPa, so R = f[kN/m2] x area[mm2] / 1e6 is in kN.
#include "kivelt/qtLocPress.h"

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <ruvLoadAlong.h>

#include <algorithm>
#include <cmath>

#include "LocPressLoadTables.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtProject.h"

namespace {

constexpr int kMatBlock = 3;
constexpr int kQualityA = 110201;
constexpr int kQualityB = 110202;
constexpr int kQualityC = 110203;

// Load combinations of the design reaction and of the wall stresses:
// 1.2 D + 1.4 L, or 1.35 D + 0.7 x 1.4 L when dead load governs.
double Combine(double dead, double live) { return std::max(1.2 * dead + 1.4 * live, 1.35 * dead + 0.98 * live); }

// Upper limits of gamma by the arrangement of the walls at the joint
// (GB 50003-2011 5.2.2): the end of a wall, a straight wall, a corner, and
// a joint of three or more walls; hollow concrete blocks at most 1.5.
constexpr double kGammaWallEnd = 1.25;
constexpr double kGammaStraight = 2.0;
constexpr double kGammaCorner = 1.5;
constexpr double kGammaBlock = 1.5;

// The wall lies across the beam when the angle between them is within
// 15 degrees of a right angle (one wall at the joint or a straight pair),
// within 25 degrees at a corner or a joint of three or more walls.
constexpr double kAcrossOneLine = 15.0;
constexpr double kAcrossJoint = 25.0;

// Completeness factor of the stress diagram under a beam end.
constexpr double kEtaBeam = 0.7;

// Elastic modulus of the pad beam's concrete (C20, MPa).
constexpr double kPadBeamE = 25500.0;
// 2.4 delta2 of a pad beam, with delta2 = 0.8 for a load that is not
// uniform across the wall (GB 50003-2011 5.2.6).
constexpr double kPadBeamFactor = 1.92;

bool IsMasonryCode(int code) { return code == 1 || code == 2 || code == 3 || code == 17; }

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// The angle (degrees, 0 to 180) between two directions leaving one joint.
double AngleBetween(const xAngle& a, const xAngle& b) {
    return std::fabs(xAngle(a.Value() - b.Value()).Value()) * xAngle::DEGREE;
}

bool IsAcross(double degrees, double tolerance) { return std::fabs(degrees - 90.0) < tolerance; }

// Two walls at a joint run on one line when they leave it in (nearly)
// opposite directions; walls leaving in nearly one direction count so too.
bool OnOneLine(double degrees) { return degrees > 135.0 || degrees < 30.0; }

// The wall segments at a main joint in the host's order.
std::vector<goxWallSeg*> WallsAt(const goxModelFloor* host, int joint) {
    std::vector<goxWallSeg*> walls;
    if (const goxJoint* j = host ? host->JointMainAt(joint) : nullptr)
        host->FindWallsByJoint(j, walls, 1);
    walls.erase(std::remove(walls.begin(), walls.end(), nullptr), walls.end());
    return walls;
}

// The first (or last) masonry wall of the list; null when there is none.
const goxWallSeg* MasonryWall(const std::vector<goxWallSeg*>& walls, bool last) {
    const goxWallSeg* found = nullptr;
    for (const goxWallSeg* w : walls) {
        if (!w || !IsMasonryCode(w->Material()))
            continue;
        found = w;
        if (!last)
            break;
    }
    return found;
}

// The model storey of a host floor: the one whose loads are held, else the
// model's storey bound to it.
qtFloor* StoreyOf(const goxModelFloor* host) {
    if (!host)
        return nullptr;
    const LocPressLoadTables& t = LocPressLoads();
    if (t.storey && t.storey->GetGoxModelFloor() == host)
        return t.storey;
    if (qtGlobalData* g = qtGlobalData::Global())
        for (qtFloor& f : *g->GetFloorVector())
            if (f.GetGoxModelFloor() == host)
                return &f;
    return nullptr;
}

int QualityOf(const qtFloor* storey) {
    const qtGlobalData* g = storey ? storey->DataOwner() : qtGlobalData::Global();
    return g ? g->GetConstProject().GetConstructQuality() : kQualityB;
}

// The grades of a wall segment and the mortar flag of the point's tower.
struct WallGrades {
    double M = 0.0;
    double MU = 0.0;
    int mortarFlag = 0;
    int material = 1;
    int quality = kQualityB;
};

WallGrades GradesOf(const qtFloor* storey, const goxWallSeg& wall, int joint) {
    WallGrades g;
    g.material = wall.Material();
    g.quality = QualityOf(storey);
    if (!storey)
        return g;
    storey->GetPMWallMMU(wall.Index(), g.M, g.MU);
    if (const qtNode* node = storey->GetConstNodeByIndex(joint))
        g.mortarFlag = storey->GetNotMixMor(node->GetTowerID());
    return g;
}

double DesignF(const WallGrades& g) {
    double f = 0.0;
    qtLocPress::GetLocPressDesignF(g.MU, g.M, g.material, g.mortarFlag, g.quality, f);
    return f;
}

// The held loads, when they are those of the host floor's storey.
const LocPressLoadTables* TablesOf(const goxModelFloor* host) {
    const LocPressLoadTables& t = LocPressLoads();
    return host && t.storeyNumber == host->Index() + 1 ? &t : nullptr;
}

// What one wall at the joint brings to the check: its thickness and its
// direction leaving the joint.
struct WallAtJoint {
    double t = 0.0;
    xAngle theta;
};

WallAtJoint WallAt(const goxWallSeg& w, const goxJoint* joint) { return WallAtJoint{w.Thickness(), w.DirectionAtJT(joint)}; }

// An opening wider or higher than this divides a wall into piers (mm), as
// it divides it into small walls.
constexpr double kDividingHole = 300.0;

// An opening over a wall segment: the stretch of it it takes (mm from the
// segment's first joint) and whether it divides the wall into piers. The
// segment's own opening, and an opening of the segment beside that reaches
// past their joint.
struct Opening {
    double a = 0.0, b = 0.0;
    bool divides = false;
};

bool Divides(const goxWallSeg& w) { return w.HoleWidth() > kDividingHole || w.HoleHeight() > kDividingHole; }

std::vector<Opening> OpeningsOver(const goxModelFloor& host, const goxWallSeg& seg) {
    std::vector<Opening> out;
    const double L = seg.Length();
    if (seg.HasHole()) {
        const double a = std::max(0.0, seg.SolidLengthBefore()), b = std::min(L, L - seg.SolidLengthAfter());
        if (b > a)
            out.push_back(Opening{a, b, Divides(seg)});
    }
    for (int atJoint1 : {1, 0}) {
        goxWallSeg* beside = nullptr;
        double reach = 0.0;
        if (host.FindNeighbourHole(&seg, atJoint1, &beside, &reach) && beside && reach > 0.0) {
            reach = std::min(reach, L);
            out.push_back(atJoint1 ? Opening{0.0, reach, Divides(*beside)} : Opening{L - reach, L, Divides(*beside)});
        }
    }
    return out;
}

// The wall segment that carries the segment `seg` on past its joint `at`
// as one wall: the one other masonry segment there, on the same host
// continuous wall (on its line), with no column at the joint. Null where
// the wall meets other walls or a column there (a junction), or ends.
const goxWallSeg* RunsOnPast(const goxModelFloor& host, const goxWallSeg& seg, const goxJoint* at,
                             const std::vector<goxWallSeg*>& there) {
    if (there.size() != 2 || host.ColSegAtJoint(at))
        return nullptr;
    const goxWallSeg* other = there[0] == &seg ? there[1] : there[1] == &seg ? there[0] : nullptr;
    if (!other || !IsMasonryCode(other->Material()) || !seg.CntWall() || other->CntWall() != seg.CntWall())
        return nullptr;
    return other;
}

// The length of the wall that leaves joint `from` as segment `first`, up to
// its next junction or its end, whatever joints are drawn along it.
double WallLengthToJunction(const goxModelFloor& host, const goxJoint* from, const goxWallSeg* first) {
    double length = 0.0;
    std::vector<const goxWallSeg*> walked;
    std::vector<goxWallSeg*> there;
    for (const goxWallSeg* seg = first; seg && from && std::find(walked.begin(), walked.end(), seg) == walked.end();) {
        walked.push_back(seg);
        length += seg->Length();
        const goxJoint* next = seg->Joint1() == from ? seg->Joint2() : seg->Joint1();
        if (!next)
            break;
        host.FindWallsByJoint(next, there, 1);
        there.erase(std::remove(there.begin(), there.end(), nullptr), there.end());
        from = next;
        seg = RunsOnPast(host, *seg, next, there);
    }
    return length;
}

// The loads over the bearing's section and the section's net area.
struct SectionLoads {
    double dead = 0.0, live = 0.0;  // kN
    double area = 0.0;              // mm2
};

// What lies over [a, b] of a segment's shape (kN), the points at both ends
// included.
double Over(const qtPM2QTWall::AlongLoad& load, double a, double b) {
    return ruvloadalong::Over(load.lines, load.points, a, b, true).F;
}

// Adds to `out` the wall that leaves the bearing's joint `bearing` as
// segment `first`: from the joint along the wall up to the next junction
// (a joint where other walls or a column meet it), the wall's end, or the
// first opening that divides it, whatever joints are drawn along it. The
// section takes that stretch's net area (its length, less openings too
// small to divide it, times the thickness of each piece), the loads along
// it but the walls' own weight, the point loads arriving from above at the
// joints along it, and at the junction or end where it stops its share of
// the point load arriving there (shared equally among the walls meeting
// there). `taken` holds the segments already in the section.
void AddStretch(const goxModelFloor& host, const goxJoint* bearing, const goxWallSeg* first,
                const LocPressLoadTables& t, std::vector<const goxWallSeg*>& taken, SectionLoads& out) {
    const goxJoint* from = bearing;
    const goxWallSeg* seg = first;
    std::vector<goxWallSeg*> there;
    while (seg && from && std::find(taken.begin(), taken.end(), seg) == taken.end()) {
        taken.push_back(seg);
        const int k = seg->Index();
        const double L = seg->Length();
        const bool forward = seg->Joint1() == from;
        // Along the segment from `from`: u = s forward, L - s backward.
        double stop = L;
        const std::vector<Opening> openings = OpeningsOver(host, *seg);
        for (const Opening& o : openings) {
            if (o.divides)
                stop = std::min(stop, forward ? o.a : L - o.b);
        }
        stop = std::max(stop, 0.0);
        double net = stop;
        for (const Opening& o : openings) {
            if (o.divides)
                continue;
            const double ua = forward ? o.a : L - o.b, ub = forward ? o.b : L - o.a;
            net -= std::max(0.0, std::min(ub, stop) - std::max(ua, 0.0));
        }
        const double a = forward ? 0.0 : L - stop, b = forward ? stop : L;
        if (k >= 0 && static_cast<size_t>(k) < t.wallDead.size()) {
            out.dead += Over(t.wallDead[static_cast<size_t>(k)], a, b) - Over(t.wallWeight[static_cast<size_t>(k)], a, b);
            out.live += Over(t.wallLive[static_cast<size_t>(k)], a, b);
        }
        out.area += seg->Thickness() * std::max(net, 0.0);
        if (stop < L)
            return;  // a pier ends at the opening
        const goxJoint* next = seg->Joint1() == from ? seg->Joint2() : seg->Joint1();
        if (!next || next == bearing)
            return;
        host.FindWallsByJoint(next, there, 1);
        there.erase(std::remove(there.begin(), there.end(), nullptr), there.end());
        const goxWallSeg* on = RunsOnPast(host, *seg, next, there);
        const double share = on ? 1.0 : 1.0 / static_cast<double>(std::max<size_t>(there.size(), 1));
        out.dead += share * LocPressLoadTables::At(t.jointTopDead, next->Index());
        out.live += share * LocPressLoadTables::At(t.jointTopLive, next->Index());
        from = next;
        seg = on;
    }
}

// sigma0 of GB 50003-2011 5.2.4 and 5.2.5 at the bearing on joint `at`
// (main joint j): the mean compressive stress of the loads the walls there
// carry at the bearing's level over the bearing's section, the walls
// meeting at the joint each taken from the joint to its next junction,
// end or opening (AddStretch), with the whole point load that arrives at
// the joint from the storeys above. Dead and live loads combined as for the
// beam's reaction, kN/mm2; 0 without loads or without section.
double SectionStress(const goxModelFloor& host, const goxJoint* at, int j, const std::vector<goxWallSeg*>& walls,
                     const LocPressLoadTables* tables) {
    if (!tables || !at)
        return 0.0;
    SectionLoads s;
    s.dead = LocPressLoadTables::At(tables->jointTopDead, j);
    s.live = LocPressLoadTables::At(tables->jointTopLive, j);
    std::vector<const goxWallSeg*> taken;
    for (const goxWallSeg* w : walls)
        AddStretch(host, at, w, *tables, taken, s);
    return s.area > 0.0 ? Finite(Combine(s.dead, s.live) / s.area) : 0.0;
}

// The three walls of A0 at a joint of three or more walls: the wall behind
// the bearing (leaving the joint nearest to opposite the beam) as the
// second, the two nearest to square to the beam as the first and third; of
// walls alike in that, the thicker first. By what meets at the joint, not
// by the order the walls were drawn in.
void ThreeWalls(const std::vector<WallAtJoint>& w, const xAngle& thetaB, double& t1, double& t2, double& t3) {
    std::vector<size_t> order(w.size());
    for (size_t i = 0; i < w.size(); ++i)
        order[i] = i;
    // Angles in steps of 1e-6 degrees, so that rounding of the directions
    // does not order walls that lie alike.
    const auto step = [](double degrees) { return std::llround(degrees * 1.0e6); };
    const auto behind = [&](size_t i) { return step(180.0 - AngleBetween(w[i].theta, thetaB)); };
    const auto offSquare = [&](size_t i) { return step(std::fabs(AngleBetween(w[i].theta, thetaB) - 90.0)); };
    const auto first = [&](auto key) {
        return [&, key](size_t a, size_t b) {
            const long long ka = key(a), kb = key(b);
            return ka != kb ? ka < kb : w[a].t > w[b].t;
        };
    };
    std::sort(order.begin(), order.end(), first(behind));
    t2 = w[order[0]].t;
    std::sort(order.begin() + 1, order.end(), first(offSquare));
    t1 = w[order[1]].t;
    t3 = w[order[2]].t;
}

// The size of a point that a wall at its joint holds at the wall's
// thickness. A wall lying across the beam takes the bearing depth: a0
// without pad, the depth ab of a rigid pad; a pad beam runs along that wall,
// so its width bb is what lies across the wall's thickness (GB 50003-2011
// 5.2.6). A wall running along the beam (one wall or a straight pair only)
// takes the bearing width: b without pad, bb of a pad.
enum class Capped { None, EffLen, BeamB, PadA, PadB };

Capped CappedBy(int type, bool across, bool oneLine) {
    const bool rigid = qtLocPress::IsRigidPad(type);
    const bool padBeam = type == qtLocPress::kPadBeam;
    if (across)
        return type == qtLocPress::kPadNone ? Capped::EffLen : padBeam ? Capped::PadB : rigid ? Capped::PadA : Capped::None;
    if (oneLine)
        return type == qtLocPress::kPadNone ? Capped::BeamB : (rigid || padBeam) ? Capped::PadB : Capped::None;
    return Capped::None;
}

// Whether the joint's walls run on one line (one wall, or two parallel
// ones), and whether a wall lies across the beam by the tolerance of that
// arrangement.
bool WallsOnOneLine(const std::vector<WallAtJoint>& w) {
    return w.size() == 1 || (w.size() == 2 && w[0].theta.IsParallelTo(w[1].theta, xTol::kTolDefault));
}
bool LiesAcross(const WallAtJoint& wall, const xAngle& thetaB, bool oneLine) {
    return IsAcross(AngleBetween(wall.theta, thetaB), oneLine ? kAcrossOneLine : kAcrossJoint);
}

// Caps a size at the wall thickness.
void CapAt(double& size, double t) {
    if (size > t)
        size = t;
}

// gamma = 1 + 0.35 sqrt(A0 / Al - 1) up to its cap; 1 when A0 does not
// exceed Al or there is no bearing area.
double Gamma(double A0, double Al, double cap) {
    if (!(Al > 0.0) || !(A0 > Al) || !std::isfinite(A0 / Al))
        return 1.0;
    return std::min(1.0 + 0.35 * std::sqrt(A0 / Al - 1.0), cap);
}

// delta1 of a rigid pad by sigma0 / f (GB 50003-2011 Table 5.2.5).
double Delta1(double r) {
    static constexpr double kR[] = {0.0, 0.2, 0.4, 0.6, 0.8};
    static constexpr double kD[] = {5.4, 5.7, 6.0, 6.9, 7.8};
    if (!(r > 0.0))
        return kD[0];
    for (size_t i = 1; i < std::size(kR); ++i)
        if (r < kR[i])
            return kD[i - 1] + (kD[i] - kD[i - 1]) * (r - kR[i - 1]) / (kR[i] - kR[i - 1]);
    return kD[std::size(kD) - 1];
}

}  // namespace

// ---------------------------------------------------------------- design strength

void qtLocPress::GetLocPressDesignF(double unitGrade, double mortarGrade, int material, int mortarFlag, int quality,
                                    double& f) {
    f = 0.0;
    // M0, fresh mortar, is a grade: the tables' zero column (GB 50003-2011 3.2.4).
    if (!(mortarGrade >= 0.0))
        return;
    double f0 = 0.0;
    KiveltFun::GetMasonryStrength(static_cast<float>(unitGrade), static_cast<float>(mortarGrade), mortarFlag, material,
                                  &f0, nullptr, nullptr);
    // Construction-quality grade (GB 50003-2011 4.1.5): the library's value
    // is that of grade B.
    const double factor = quality == kQualityA ? 1.05 : (quality == kQualityC ? 0.89 : 1.0);
    f = std::max(0.0, Finite(f0 * factor));
}

// ---------------------------------------------------------------- beam end

void qtLocPress::CalcLocPressBeamEnd(goxModelFloor* host, int joint, int beam, int k, std::vector<qtLocPress>& points) {
    if (!host || k < 0 || static_cast<size_t>(k) >= points.size())
        return;
    qtLocPress& p = points[static_cast<size_t>(k)];
    const goxBeamSeg* b = host->BeamSegMainAt(beam);
    if (!b)
        return;
    p.m_dBeamB = b->B();
    p.m_dBeamH = b->H();

    // The stress under the end of a floor beam is not uniform: eta = 0.7
    // (GB 50003-2011 5.2.4; the 1.0 of lintels and wall beams does not
    // apply to the beams checked here).
    p.m_dEta = kEtaBeam;

    // The beam's reaction: what this storey puts on the joint.
    const LocPressLoadTables* tables = TablesOf(host);
    double Nl = 0.0;
    if (tables) {
        const double D = std::max(0.0, LocPressLoadTables::At(tables->jointDead, joint) -
                                           LocPressLoadTables::At(tables->jointTopDead, joint));
        const double L = std::max(0.0, LocPressLoadTables::At(tables->jointLive, joint) -
                                           LocPressLoadTables::At(tables->jointTopLive, joint));
        Nl = std::max(0.0, Finite(Combine(D, L)));
    }

    const goxWallSeg* wall = MasonryWall(WallsAt(host, joint), false);
    if (!wall || wall->ID() <= 0)
        return;
    const double f = DesignF(GradesOf(StoreyOf(host), *wall, joint));
    p.m_dF = f;
    // a0 = 10 sqrt(h / f), f in MPa (GB 50003-2011 5.2.4-5). Without a
    // strength there is no bearing length (and the point stays unchecked).
    p.m_dEffLen = f > 0.0 ? Finite(10.0 * std::sqrt(KiveltFun::kUnitK1 * p.m_dBeamH / f)) : 0.0;
    p.m_dNl = Nl;
}

// ---------------------------------------------------------------- areas

void qtLocPress::CalcLocPressArea(goxModelFloor* host, int joint, int beam, int k, std::vector<qtLocPress>& points) {
    if (!host || k < 0 || static_cast<size_t>(k) >= points.size())
        return;
    qtLocPress& p = points[static_cast<size_t>(k)];
    const goxJoint* at = host->JointMainAt(joint);
    const std::vector<goxWallSeg*> walls = WallsAt(host, joint);
    const size_t n = walls.size();
    const goxBeamSeg* b = host->BeamSegMainAt(beam);
    if (!b || !at || n == 0)
        return;
    const xAngle thetaB = b->DirectionAtJT(at);
    const goxWallSeg* firstWall = MasonryWall(walls, false);
    if (!firstWall || firstWall->ID() <= 0)
        return;
    const int material1 = firstWall->Material();
    const qtFloor* storey = StoreyOf(host);

    // Every wall at the joint, as many as there are.
    std::vector<WallAtJoint> w;
    w.reserve(n);
    for (const goxWallSeg* seg : walls)
        w.push_back(WallAt(*seg, at));
    const double sigma0 = SectionStress(*host, at, joint, walls, TablesOf(host));

    // The bearing sizes at most the thickness of the walls under them.
    const int type = p.m_nType;
    const bool oneLine = WallsOnOneLine(w);
    for (const WallAtJoint& wall : w) {
        switch (CappedBy(type, LiesAcross(wall, thetaB, oneLine), oneLine)) {
        case Capped::EffLen: CapAt(p.m_dEffLen, wall.t); break;
        case Capped::BeamB: CapAt(p.m_dBeamB, wall.t); break;
        case Capped::PadA: CapAt(p.m_dPadA, wall.t); break;
        case Capped::PadB: CapAt(p.m_dPadB, wall.t); break;
        case Capped::None: break;
        }
    }

    // Bearing area, influence area A0 (GB 50003-2011 5.2.3) and gamma.
    const bool rigid = IsRigidPad(type);
    const double W = rigid ? p.m_dPadB : p.m_dBeamB;   // bearing width along the wall
    const double Dp = rigid ? p.m_dPadA : p.m_dEffLen;  // bearing depth into the wall
    double Al = W * Dp;
    const double t1 = w[0].t;
    double A0 = 0.0, gamma = 1.0;
    if (n == 1) {
        A0 = t1 * (W + t1);
        gamma = Gamma(A0, Al, kGammaWallEnd);
    } else if (n == 2) {
        const double t2 = w[1].t;
        if (OnOneLine(AngleBetween(w[0].theta, w[1].theta))) {
            A0 = t1 * t1 + t2 * t2 + (t1 + t2) / 2.0 * W;
            gamma = Gamma(A0, Al, material1 == kMatBlock ? kGammaBlock : kGammaStraight);
        } else {
            if (OnOneLine(AngleBetween(w[0].theta, thetaB)))  // the first wall runs along the beam
                A0 = std::max(0.0, t2 + W - t1) * t2 + (t1 + Dp) * t1;
            else
                A0 = std::max(0.0, t1 + W - t2) * t1 + (t2 + Dp) * t2;
            gamma = Gamma(A0, Al, kGammaCorner);
        }
    } else {
        double ta = 0.0, tb = 0.0, tc = 0.0;
        ThreeWalls(w, thetaB, ta, tb, tc);
        A0 = (W / 2.0 + ta) * ta + (W / 2.0 + tc) * tc + std::max(0.0, (tb + Dp - (ta + tc) / 2.0) * tb);
        gamma = Gamma(A0, Al, material1 == kMatBlock ? kGammaBlock : kGammaStraight);
    }
    p.m_dAl = Finite(Al);
    p.m_dA0 = Finite(A0);
    p.m_dGamma = gamma;
    p.m_dSigma0 = sigma0;
    p.m_dN0 = p.m_dSigma0 * p.m_dAl;

    switch (type) {
    case kPadNone:
        // psi = 1.5 - 0.5 A0 / Al, 0 from A0 / Al >= 3; at most 1, the full
        // upper load, when A0 does not exceed Al.
        p.m_dPsi = p.m_dAl > 0.0 ? std::clamp(1.5 - 0.5 * p.m_dA0 / p.m_dAl, 0.0, 1.0) : 1.0;
        p.m_dPhi = 1.0;
        break;
    case kPadBlock:
    case kPadBlockAlt: {
        p.m_dAl = Finite(p.m_dPadB * p.m_dPadA);
        p.m_dN0 = p.m_dSigma0 * p.m_dAl;
        CalcLocPressPadLen(k, host->Index(), points);
        double phi = 1.0;
        CalcLocPressPadPhi(host, points, k, phi);
        p.m_dPhi = phi;
        p.m_dPsi = 1.0;
        break;
    }
    case kPadBeam: {
        p.m_dPsi = p.m_dPhi = p.m_dGamma = 1.0;
        // h0 = 2 (Eb Ib / (E bb))^(1/3) of the pad beam on the wall (GB
        // 50003-2011 5.2.6), Ib / bb = hb^3 / 12.
        const WallGrades g = GradesOf(storey, *firstWall, joint);
        double E = 0.0;
        KiveltFun::GetMasonryStrength(static_cast<float>(g.MU), static_cast<float>(g.M), g.mortarFlag, g.material,
                                      nullptr, &E, nullptr);
        const double bb = p.m_dPadB, hb = p.m_dPadT;
        double h0 = 0.0;
        if (E > 0.0 && bb > 0.0 && hb > 0.0) {
            const double Ib = bb * hb * hb * hb / 12.0;
            h0 = Finite(2.0 * std::pow(kPadBeamE / E * Ib / bb, 0.3333));
        }
        p.m_dH0 = h0;
        p.m_dAl = h0 * bb;
        p.m_dN0 = xAngle::PI * p.m_dAl * p.m_dSigma0 / 2.0;
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- pad limits

bool qtLocPress::GetPadLimits(const goxModelFloor* host, int joint, int beam, int type, PadLimits& out) {
    out = PadLimits();
    const goxJoint* at = host ? host->JointMainAt(joint) : nullptr;
    const goxBeamSeg* b = host ? host->BeamSegMainAt(beam) : nullptr;
    const std::vector<goxWallSeg*> walls = WallsAt(host, joint);
    if (!at || !b || !MasonryWall(walls, false))
        return false;
    const xAngle thetaB = b->DirectionAtJT(at);
    std::vector<WallAtJoint> w;
    for (const goxWallSeg* seg : walls)
        w.push_back(WallAt(*seg, at));
    const bool oneLine = WallsOnOneLine(w);

    double thickA = 0.0, thickB = 0.0;  // 0: no wall holds the size so
    double alongAcross = 0.0, longest = 0.0;
    double height = 0.0;
    for (size_t i = 0; i < walls.size(); ++i) {
        const goxWallSeg& seg = *walls[i];
        const bool across = LiesAcross(w[i], thetaB, oneLine);
        const Capped capped = CappedBy(type, across, oneLine);
        double& thick = capped == Capped::PadA ? thickA : thickB;
        if ((capped == Capped::PadA || capped == Capped::PadB) && (thick == 0.0 || w[i].t < thick))
            thick = w[i].t;
        // The wall to its next junction, not the piece drawn.
        const double along = WallLengthToJunction(*host, at, &seg);
        if (across)
            alongAcross += along;
        longest = std::max(longest, along);
        const double h = seg.Joint1() == at ? seg.HeightJT1() : seg.HeightJT2();
        if (h > 0.0 && (height == 0.0 || h < height))
            height = h;
    }
    const double length = alongAcross > 0.0 ? alongAcross : longest;
    const auto limit = [length](double thickness) {
        return thickness > 0.0 ? PadLimit{thickness, kLimitThickness} : PadLimit{length, kLimitLength};
    };
    out.ab = limit(thickA);
    out.bb = limit(thickB);
    out.tb = PadLimit{height, kLimitHeight};
    return true;
}

// ---------------------------------------------------------------- rigid pad

void qtLocPress::CalcLocPressPadLen(int k, int storeyIndex, std::vector<qtLocPress>& points) {
    if (k < 0 || static_cast<size_t>(k) >= points.size())
        return;
    qtLocPress& p = points[static_cast<size_t>(k)];
    const goxModelFloor* host = goxProjectInfo::FloorAt(storeyIndex);
    qtFloor* storey = StoreyOf(host);
    if (!host || !storey)
        return;
    const int pm2qt = static_cast<int>(storey->GetPM2QTWallVector()->size());
    for (const goxWallSeg* w : WallsAt(host, p.m_nJoint)) {
        if (!w || !IsMasonryCode(w->Material()) || w->Index() < 0 || w->Index() >= pm2qt)
            continue;
        const WallGrades g = GradesOf(storey, *w, p.m_nJoint);
        if (g.M < 2.0 || g.MU < 5.0)
            return;
        const double f = DesignF(g);
        if (!(f > 0.0))
            return;
        const double r = p.m_dSigma0 * KiveltFun::kUnitK2 / f;
        p.m_dEffLen = Finite(Delta1(r) * std::sqrt(KiveltFun::kUnitK1 * p.m_dBeamH / f));
        return;
    }
}

void qtLocPress::CalcLocPressPadPhi(goxModelFloor* /*host*/, std::vector<qtLocPress>& points, int k, double& phi) {
    phi = 1.0;
    if (k < 0 || static_cast<size_t>(k) >= points.size())
        return;
    const qtLocPress& p = points[static_cast<size_t>(k)];
    const double ab = p.m_dPadA;
    if (!(ab > 0.0))
        return;
    // Nl acts 0.4 a0 from the inner face of the pad, N0 at its centre
    // (GB 50003-2011 5.2.5); phi of a short member (beta <= 3).
    const double e = (ab / 2.0 - 0.4 * p.m_dEffLen) * p.m_dNl / (p.m_dN0 + p.m_dNl + 0.001);
    const double v = 1.0 / (1.0 + 12.0 * e * e / (ab * ab));
    phi = std::isfinite(v) ? v : 1.0;
}

// ---------------------------------------------------------------- final check

void qtLocPress::CheckLocPress(qtFloor* floor, std::vector<qtLocPress>& points) {
    goxModelFloor* host = floor ? floor->GetGoxModelFloor() : nullptr;
    if (!goxProjectInfo::IsProjectLoaded() || !host) {
        for (qtLocPress& p : points)
            p.MarkUnchecked();
        return;
    }
    ruvRedlyr(host->StdFlrNo() + 1);
    for (qtLocPress& p : points) {
        p.MarkUnchecked();
        const goxWallSeg* wall = MasonryWall(WallsAt(host, p.m_nJoint), true);
        if (!wall || wall->ID() <= 0) {
            p.m_dF = 0.0;
            continue;
        }
        const double fk = DesignF(GradesOf(floor, *wall, p.m_nJoint));
        p.m_dF = fk / KiveltFun::kUnitK1;
        if (!(fk > 0.0) || !(p.m_dAl > 0.0) || !std::isfinite(p.m_dAl))
            continue;
        const double area = fk * p.m_dAl / KiveltFun::kUnitK2;
        switch (p.m_nType) {
        case kPadNone:
            // psi N0 + Nl <= eta gamma f Al (GB 50003-2011 5.2.4)
            p.SetCheckResult(p.m_dPsi * p.m_dN0 + p.m_dNl, p.m_dEta * p.m_dGamma * area);
            break;
        case kPadBlock:
        case kPadBlockAlt:
            // N0 + Nl <= phi gamma1 f Ab, gamma1 = 0.8 gamma but not below
            // 1.0 (GB 50003-2011 5.2.5)
            p.m_dGamma1 = std::max(0.8 * p.m_dGamma, 1.0);
            p.SetCheckResult(p.m_dN0 + p.m_dNl, p.m_dPhi * p.m_dGamma1 * area);
            break;
        case kPadBeam:
            // N0 + Nl <= 2.4 delta2 f bb h0 (GB 50003-2011 5.2.6)
            p.SetCheckResult(p.m_dN0 + p.m_dNl, kPadBeamFactor * area);
            break;
        default:
            break;  // an unknown pad is not checked
        }
    }
}
