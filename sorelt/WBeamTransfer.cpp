// The set-up of a wall-beam calculation and the transfer of the loads that
// the host's load take-down leaves on the top frame storey onto its beams,
// walls and joints.
#include <sorelt/WBeamTransfer.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSModRel.h>
#include <ruvTransLoad.h>
#include <windows.h>

#include <afxstr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Flag set of the host's member-loading request (every member the
// transfer needs).
constexpr unsigned kLoadMembers = 0xff7;  // 4087

// First call of the axis sort: the list length asked for and the scratch
// arrays it is given.
constexpr int kAxisListFirst = 1000;
constexpr size_t kAxisScratch = 10000;
constexpr size_t kAxisAuxScratch = 2000;

constexpr wchar_t kLoadCut[] = L"墙梁荷载：第%d层的荷载数据超出了数组容量，荷载不完整。";
constexpr wchar_t kLoadFailed[] = L"墙梁荷载：第%d层的荷载数据无法读取（%d）。";

// The host's wall-top records of one selector: per member a count and a
// 1-based first position for dead and for live, the record tables.
struct TopRecords {
    std::vector<int> deadCount, deadFirst, liveCount, liveFirst;
    std::vector<float[5]> dead, live;

    explicit TopRecords(size_t members)
        : deadCount(members, 0), deadFirst(members, 0), liveCount(members, 0), liveFirst(members, 0),
          dead(members * kTransLoadRecordsPerMember), live(members * kTransLoadRecordsPerMember) {
        for (auto& r : dead) std::fill(r, r + 5, 0.0f);
        for (auto& r : live) std::fill(r, r + 5, 0.0f);
    }
    int DeadCount(int m) const { return At(deadCount, m); }
    int LiveCount(int m) const { return At(liveCount, m); }
    static int At(const std::vector<int>& v, int m) {
        return m >= 0 && static_cast<size_t>(m) < v.size() ? v[static_cast<size_t>(m)] : 0;
    }
};

// A failed or cut query is reported on the command line (storey from 1).
void ReportQuery(int result, int storey) {
    if (result == kTransLoadOk)
        return;
    CString text;
    if (result == kTransLoadCut)
        text.Format(kLoadCut, storey);
    else
        text.Format(kLoadFailed, storey, result);
    CommandFunc::RefPrint(text.GetString(), 1);
}

bool TestEntries() { return qtGlobalData::GetTestFlag(1) != 0; }

TopRecords FetchTop(int storey, int selector, size_t members) {
    TopRecords t(members);
    const int n = static_cast<int>(members);
    const int r = TestEntries()
                      ? StructModelTransLoad::ruvGetLoadWallTop(storey, selector, t.deadCount.data(), t.deadFirst.data(),
                                                                t.dead.data(), t.liveCount.data(), t.liveFirst.data(),
                                                                t.live.data(), n)
                      : StructModelTransLoad::GetLoadWallTop(storey, selector, t.deadCount.data(), t.deadFirst.data(),
                                                             t.dead.data(), t.liveCount.data(), t.liveFirst.data(),
                                                             t.live.data(), n);
    if (members > 0)
        ReportQuery(r, storey);
    return t;
}

// Force (kN) of one member-top record on a member of length L (m); the
// records' lengths are in mm.
double RecordForce(const float* r, double L) {
    const double kind = r[0];
    auto is = [kind](double k) { return std::fabs(kind - k) < 0.0001; };
    const double p1 = r[1], p2 = r[2], p3 = r[3], p4 = r[4];
    double f = 0.0;
    if (is(1.0))
        f = p1 * L;
    else if (is(2.0) || is(3.0))
        f = p1 * p2 / KiveltFun::kUnitK1;
    else if (is(4.0))
        f = p1;
    else if (is(10.0))
        f = p1 * p3 / KiveltFun::kUnitK1;
    else if (is(11.0))
        f = (p1 + p2) / 2.0 * p4 / KiveltFun::kUnitK1;
    return std::isfinite(f) ? f : 0.0;
}

// Sum of a member's dead (or live) record forces.
double RecordSum(const TopRecords& t, int m, bool dead, double L) {
    const std::vector<int>& count = dead ? t.deadCount : t.liveCount;
    const std::vector<int>& first = dead ? t.deadFirst : t.liveFirst;
    const auto& table = dead ? t.dead : t.live;
    const int n = TopRecords::At(count, m), p = TopRecords::At(first, m);
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const long pos = static_cast<long>(p) - 1 + k;
        if (pos < 0 || static_cast<size_t>(pos) >= table.size())
            break;
        sum += RecordForce(table[static_cast<size_t>(pos)], L);
    }
    return sum;
}

// Force (kN) of one record of the host's member-load table on a wall of
// length L (m); the table's lengths are in m.
double MemberLoadForce(const ruvLoadRecord& r, double L) {
    if (!std::isfinite(r.kind))
        return 0.0;
    const double p1 = r.p[0], p2 = r.p[1], p3 = r.p[2], p4 = r.p[3];
    double f = 0.0;
    switch (static_cast<int>(std::lround(r.kind))) {
    case 1: f = p1 * L; break;
    case 2:
    case 3: f = std::min(p2, L) * p1; break;
    case 4: f = p1; break;
    case 6: f = std::max(0.0, L - p2) * p1; break;
    case 10: f = p3 * p1; break;
    case 11: f = (p1 + p2) / 2.0 * p4; break;
    default: break;
    }
    return std::isfinite(f) ? f : 0.0;
}

// The member loads (dead, live, and the number of dead ones) of the wall
// segments of the current standard storey from the host's member-load
// table. The slab records of the take-down leave them out.
struct WallMemberLoads {
    std::vector<double> dead, live;
    std::vector<int> deadCount;
};

WallMemberLoads FetchWallMemberLoads(const goxModelFloor& storey) {
    const size_t nW = static_cast<size_t>(storey.NumWallSeg());
    WallMemberLoads out{std::vector<double>(nW, 0.0), std::vector<double>(nW, 0.0), std::vector<int>(nW, 0)};
    ruvLoadRecord* table = nullptr;
    const int tableCount = ruvGetLod(&table);
    if (!table || tableCount <= 0)
        return out;
    for (size_t w = 0; w < nW; ++w) {
        const goxWallSeg* seg = storey.WallSegAt(static_cast<int>(w));
        if (!seg)
            continue;
        const double L = seg->Length() / KiveltFun::kUnitK1;
        int m = 0;
        int types[kRuvMaxMemberLoads] = {};
        int refs[kRuvMaxMemberLoads] = {};
        if (ruvGetLoad(kRuvWallSegment, static_cast<int>(w) + 1, &m, types, refs) < 0)
            continue;
        m = std::clamp(m, 0, kRuvMaxMemberLoads);
        for (int q = 0; q < m; ++q) {
            if ((types[q] != 1 && types[q] != 2) || refs[q] < 1 || refs[q] > tableCount)
                continue;
            const double force = MemberLoadForce(table[refs[q] - 1], L);
            if (types[q] == 1) {
                out.dead[w] += force;
                ++out.deadCount[w];
            } else {
                out.live[w] += force;
            }
        }
    }
    return out;
}

// What the walls of the storeys above hand down along each wall segment of
// storey `storey` (from 1), dead and live (kN): the segment's end loads less
// the loads of its own storey (its slab records, member loads and own
// weight). A wall above that stands on a wall of the frame storey bears on
// it along their overlap, not at the joints.
struct WallLoadsFromAbove {
    std::vector<double> dead, live;
};

WallLoadsFromAbove FetchWallLoadsFromAbove(int storey, const goxModelFloor& floor, const TopRecords& top,
                                           const WallMemberLoads& member) {
    const size_t nW = static_cast<size_t>(floor.NumWallSeg());
    WallLoadsFromAbove out{std::vector<double>(nW, 0.0), std::vector<double>(nW, 0.0)};
    if (nW == 0)
        return out;
    std::vector<float> d1(nW, 0.0f), l1(d1), d2(d1), l2(d1), w1(d1), w3(d1);
    const int n = static_cast<int>(nW);
    const int a = TestEntries() ? StructModelTransLoad::ruvGetLoadWall(storey, d1.data(), l1.data(), d2.data(), l2.data(), n)
                                : StructModelTransLoad::GetLoadWall(storey, d1.data(), l1.data(), d2.data(), l2.data(), n);
    ReportQuery(a, storey);
    const int b = TestEntries() ? StructModelTransLoad::ruvGetLoadWallWa(storey, w1.data(), nullptr, w3.data(), nullptr, n)
                                : StructModelTransLoad::GetLoadWallWa(storey, w1.data(), nullptr, w3.data(), nullptr, n);
    ReportQuery(b, storey);
    if (a < 0 || b < 0)
        return out;
    for (size_t w = 0; w < nW; ++w) {
        const goxWallSeg* seg = floor.WallSegAt(static_cast<int>(w));
        if (!seg)
            continue;
        const double L = seg->Length() / KiveltFun::kUnitK1;
        const int m = static_cast<int>(w);
        const double dead = double(d1[w]) + double(d2[w]) - double(w1[w]) - double(w3[w]) -
                            RecordSum(top, m, true, L) - member.dead[w];
        const double live = double(l1[w]) + double(l2[w]) - RecordSum(top, m, false, L) - member.live[w];
        // What the floats leave of a wall with nothing above is noise.
        const double noise = 1.0e-5 * (std::fabs(double(d1[w])) + std::fabs(double(d2[w])) + 1.0);
        out.dead[w] = std::isfinite(dead) && std::fabs(dead) > noise ? dead : 0.0;
        out.live[w] = std::isfinite(live) && std::fabs(live) > noise ? live : 0.0;
    }
    return out;
}

// What the walls of the first masonry storey that stand on main beams of
// the top frame storey (and on none of its walls) hand down, kN: per main
// beam the part of their load over it, and per joint of the top frame storey
// the end loads of those parts, which the host's take-down left at the
// walls' joints and which now lie on the beams instead. A wall above that
// stands on a frame wall hands its load to that wall (the take-down's wall
// loads); one whose joints the frame storey does not have keeps its load at
// the joints.
struct WallsOnBeams {
    std::vector<double> beamDead, beamLive;    // by main-beam index
    std::vector<double> jointDead, jointLive;  // by joint index, taken off the joints' point loads
};

struct PlanBox {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool Meets(const PlanBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

PlanBox BoxOf(const goxGridSeg& m) {
    // An arc by points along it, widened by the sagitta of a 1/16 step.
    const geCurve2d& c = m.Grid()->Curve();
    const int steps = c.IsArc() ? 16 : 1;
    PlanBox b{1e300, 1e300, -1e300, -1e300};
    for (int k = 0; k <= steps; ++k) {
        const gePoint2d p = k == 0 ? c.Point1() : k == steps ? c.Point2() : c.PointAt(double(k) / steps);
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    double margin = 1.0;
    if (c.IsArc())
        margin += static_cast<const geArc2d&>(c).Radius() * (1.0 - std::cos(static_cast<const geArc2d&>(c).SweepAngle() / steps / 2.0));
    b.x0 -= margin, b.y0 -= margin, b.x1 += margin, b.y1 += margin;
    return b;
}

WallsOnBeams FetchWallsOnBeams(int frameStorey, const goxModelFloor& frame, const goxModelFloor& upper,
                               const goxFloorRelation* relation) {
    const size_t nB = static_cast<size_t>(std::max(frame.NumBeamSegMain(), 0));
    const size_t nJ = static_cast<size_t>(std::max(frame.NumJointMain(), 0));
    WallsOnBeams out{std::vector<double>(nB, 0.0), std::vector<double>(nB, 0.0), std::vector<double>(nJ, 0.0),
                     std::vector<double>(nJ, 0.0)};
    const size_t nU = static_cast<size_t>(std::max(upper.NumWallSeg(), 0));
    if (nU == 0 || nB == 0 || !relation)
        return out;
    std::vector<float> d1(nU, 0.0f), l1(d1), d2(d1), l2(d1);
    const int storey = frameStorey + 1, n = static_cast<int>(nU);
    const int r = TestEntries() ? StructModelTransLoad::ruvGetLoadWall(storey, d1.data(), l1.data(), d2.data(), l2.data(), n)
                                : StructModelTransLoad::GetLoadWall(storey, d1.data(), l1.data(), d2.data(), l2.data(), n);
    ReportQuery(r, storey);
    if (r < 0)
        return out;

    // The frame storey's main beams on grids without a wall (where a wall
    // stands, the take-down put the load above on the wall).
    struct Member {
        const goxGridSeg* seg;
        PlanBox box;
    };
    std::vector<Member> beams;
    std::vector<goxGridSeg*> onGrid;
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* bs = frame.BeamSegMainAt(static_cast<int>(b));
        if (!bs || !bs->Grid())
            continue;
        frame.MembersOnGrid(bs->Grid(), onGrid);
        const bool walled = std::any_of(onGrid.begin(), onGrid.end(),
                                        [](const goxGridSeg* m) { return m && m->SegKind() == goxGridSeg::kWall; });
        if (!walled)
            beams.push_back({bs, BoxOf(*bs)});
    }

    const xTol tol(1.0, 1.0e-4);
    for (size_t k = 0; k < nU; ++k) {
        const goxWallSeg* w = upper.WallSegAt(static_cast<int>(k));
        if (!w || !w->Grid() || !w->Joint1() || !w->Joint2())
            continue;
        const goxJoint* ja = relation->LowerJoint(w->Joint1());
        const goxJoint* jb = relation->LowerJoint(w->Joint2());
        if (!ja || !jb)
            continue;
        const geCurve2d& curve = w->Grid()->Curve();
        const PlanBox box = BoxOf(*w);
        const double len = curve.Length();
        auto overlap = [&](const goxGridSeg& m, double& u0, double& u1) {
            geIntersection x;
            if (geIntersect(curve, m.Grid()->Curve(), tol, x) != 3)
                return false;
            u0 = x.param1[0], u1 = x.param1[1];
            return (u1 - u0) * len > 1.0;
        };
        const double P = d1[k], R = d2[k], Q = l1[k], T = l2[k];
        double onBeamsD = 0.0, onBeamsDM = 0.0, onBeamsL = 0.0, onBeamsLM = 0.0;
        for (const Member& m : beams) {
            double u0 = 0.0, u1 = 0.0;
            if (!m.box.Meets(box) || !overlap(*m.seg, u0, u1))
                continue;
            double F = 0.0, M = 0.0, FL = 0.0, ML = 0.0;
            KiveltFun::GetEndLoadLinePart(P, R, u0, u1, F, M);
            KiveltFun::GetEndLoadLinePart(Q, T, u0, u1, FL, ML);
            const size_t b = static_cast<size_t>(static_cast<const goxBeamSeg*>(m.seg)->MainIndex());
            out.beamDead[b] += F;
            out.beamLive[b] += FL;
            onBeamsD += F, onBeamsDM += M, onBeamsL += FL, onBeamsLM += ML;
        }
        if (onBeamsD == 0.0 && onBeamsL == 0.0)
            continue;
        // The parts on the beams no longer reach the joints: their end loads
        // come off what the take-down left at the wall's two joints.
        const size_t a = static_cast<size_t>(ja->Index()), c = static_cast<size_t>(jb->Index());
        if (a < nJ && c < nJ) {
            out.jointDead[a] += onBeamsD - onBeamsDM;
            out.jointDead[c] += onBeamsDM;
            out.jointLive[a] += onBeamsL - onBeamsLM;
            out.jointLive[c] += onBeamsLM;
        }
    }
    return out;
}

// Member length in m as the transfer takes it (0.1 mm more, so that a
// member of no length still gives a finite line load).
double MemberLength(const goxGridSeg& m) {
    const goxJoint* a = m.Joint1();
    const goxJoint* b = m.Joint2();
    const double d = a && b ? a->Point().DistanceTo(b->Point()) : 0.0;
    return d / KiveltFun::kUnitK1 + 0.0001;
}

int JointIndex(const goxJoint* j) { return j ? j->Index() : -1; }

template <class T>
T& Grow(std::vector<T>& v, size_t i) {
    if (i >= v.size())
        v.resize(i + 1, T());
    return v[i];
}

}  // namespace

// ---------------------------------------------------------------- set-up

void InitWBeamCalc(TransferSettings& settings) {
    // The host frees every storey and relation when a changed model is
    // reloaded: nothing of an earlier calculation is kept.
    settings.storeyRelation = nullptr;
    gUpperModelStorey = nullptr;

    if (!goxProjectInfo::IsProjectLoaded()) {
        MessageBoxW(nullptr, L"工程没有加载", L"提示", MB_ICONWARNING);
        return;
    }
    qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return;
    qtProject& project = g->GetProject();
    const int f = project.GetFramNum();
    settings.frameStoreyCount = f;
    settings.seismIntensity = project.GetSeismIntensity();
    settings.byCode = project.IsCalcBemLodByStd();
    settings.byExperience = project.IsCalcBemLodByExp();
    settings.ratioNoHole = project.GetRatioBemLodNoHole();
    settings.ratioWithHole = project.GetRatioBemLodWithHole();
    if (settings.byExperience != 1) {
        settings.ratioNoHole = 1.0;
        settings.ratioWithHole = 1.0;
    }

    // The sorted axis-joint list of the top frame storey's standard storey.
    gAxisJointCount = kAxisListFirst;
    KiveltFun::ReadStdFloorByZRCID(f - 1);
    std::vector<int> scratch(kAxisScratch, 0), aux(kAxisAuxScratch, 0);
    StructModelRelationExport::SortAxisJD(gAxisJointCount, scratch.data(), aux.data());
    gAxisJointCount = std::max(0, gAxisJointCount);
    gAxisJointList.assign(static_cast<size_t>(gAxisJointCount) + 1, 0);
    gAxisJointAux.assign(std::max<size_t>(gAxisJointAux.size(), 1000), 0);
    StructModelRelationExport::SortAxisJD(gAxisJointCount, gAxisJointList.data(), gAxisJointAux.data());
    gAxisJointCount = std::clamp(gAxisJointCount, 0, static_cast<int>(gAxisJointList.size()) - 1);

    settings.upperMatType = 1;
    goxModelFloor* upper = goxProjectInfo::FloorAt(f);
    if (!upper)
        return;
    upper->RequestData(kLoadMembers);
    if (goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1))
        frame->RequestData(kLoadMembers);
    settings.storeyRelation = goxProjectInfo::FloorRelationAt(f - 1, f, 0);
    if (const qtFloor* above = g->GetFrameUpFloor()) {
        double m = 0.0, mu = 0.0;
        int mortar = 0, type = 0;
        above->GetMatKivelt(0, m, mu, mortar, type);
        settings.upperMatType = type;
    }
}

void FindAxisInList(TransferSettings&, int axisNumber, int, int& firstJoint, int& jointCount, int& position) {
    const int n = std::min(gAxisJointCount, static_cast<int>(gAxisJointList.size()));
    for (int i = 0; i < n; ++i) {
        const int e = gAxisJointList[static_cast<size_t>(i)];
        if (e >= 0 || -e != axisNumber)
            continue;
        if (i >= 2 && gAxisJointList[static_cast<size_t>(i - 1)] < 0)
            continue;
        position = i;
        jointCount = i + 1 < n ? gAxisJointList[static_cast<size_t>(i + 1)] : 0;
        firstJoint = i + 2 < n ? gAxisJointList[static_cast<size_t>(i + 2)] : 0;
        return;
    }
    firstJoint = 0;
}

// ---------------------------------------------------------------- transfer

void CalcTransLoad(TransferSettings& settings) {
    const int f = settings.frameStoreyCount;
    if (!goxProjectInfo::IsProjectLoaded() || f < 1)
        return;
    goxModelFloor* upper = goxProjectInfo::FloorAt(f);
    goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1);
    if (!upper || !frame)
        return;
    upper->RequestData(kLoadMembers);
    frame->RequestData(kLoadMembers);

    const int nW = frame->NumWallSeg();
    const int nB = frame->NumBeamSegMain();
    const int nJ = frame->NumJointMain();
    const size_t walls = static_cast<size_t>(nW) + 1, beams = static_cast<size_t>(nB) + 1,
                 joints = static_cast<size_t>(nJ) + 1;

    gWallOnBeamFlag.assign(std::max(gWallOnBeamFlag.size(), walls), 0);
    gWBJointDead.assign(std::max(gWBJointDead.size(), joints), WBJointForce());
    gWBJointLive.assign(std::max(gWBJointLive.size(), joints), WBJointForce());
    gBeamCarryMark.assign(std::max(gBeamCarryMark.size(), beams), 0);
    gBeamLoadRatio.assign(std::max(gBeamLoadRatio.size(), beams), 0.0);
    for (std::vector<float>* v : {&gBeamUniDead, &gBeamUniLive}) v->resize(std::max(v->size(), beams), 0.0f);
    for (std::vector<float>* v : {&gJointExtraDead, &gJointExtraLive}) v->resize(std::max(v->size(), joints), 0.0f);
    gNodeLoadDead.resize(std::max(gNodeLoadDead.size(), joints));
    gNodeLoadLive.resize(std::max(gNodeLoadLive.size(), joints));
    gWallDeadLoad.resize(std::max(gWallDeadLoad.size(), walls), 0.0);
    gWallLiveLoad.resize(std::max(gWallLiveLoad.size(), walls), 0.0);

    if (settings.byCode == 1)
        MarkCarryingBeams(settings);
    if (settings.byExperience == 1)
        CalcWBeamUnits(settings, 1);

    gCarryDead.assign(std::max(gCarryDead.size(), beams), 0.0);
    gCarryLive.assign(std::max(gCarryLive.size(), beams), 0.0);

    // The main beam whose end joints are a wall's end joints (the last such).
    std::vector<int> wallOnBeam(static_cast<size_t>(nW), 0);
    for (int w = 0; w < nW; ++w) {
        const goxWallSeg* ws = frame->WallSegAt(w);
        if (!ws)
            continue;
        const int a = JointIndex(ws->Joint1()), b = JointIndex(ws->Joint2());
        for (int m = 0; m < nB; ++m) {
            const goxBeamSeg* bs = frame->BeamSegMainAt(m);
            if (!bs)
                continue;
            const int c = JointIndex(bs->Joint1()), d = JointIndex(bs->Joint2());
            if ((a == c && b == d) || (a == d && b == c))
                wallOnBeam[static_cast<size_t>(w)] = m + 1;
        }
    }

    // The host's loads on the top frame storey (storeys from 1 there).
    const size_t members = static_cast<size_t>(std::max(nW, nB));
    KiveltFun::ReadStdFloorByZRCID(f - 1);
    const TopRecords wallTop = FetchTop(f, kTransLoadWalls, members);
    const TopRecords beamTop = FetchTop(f, kTransLoadBeams, members);
    const WallMemberLoads wallMember = FetchWallMemberLoads(*frame);
    const WallLoadsFromAbove wallAbove = FetchWallLoadsFromAbove(f, *frame, wallTop, wallMember);
    std::vector<float> pointDead(static_cast<size_t>(nJ), 0.0f), pointLive(static_cast<size_t>(nJ), 0.0f);
    if (nJ > 0) {
        const int r = TestEntries()
                          ? StructModelTransLoad::ruvGetLoadPointTop(f, pointDead.data(), pointLive.data(), nJ)
                          : StructModelTransLoad::GetLoadPointTop(f, pointDead.data(), pointLive.data(), nJ);
        ReportQuery(r, f);
    }
    // The walls above that stand on main beams bear on them (GB 50003-2011
    // 7.3.4: Q2 on the beam under the wall), not at the joints where the
    // take-down left them.
    const WallsOnBeams onBeams = upper && settings.storeyRelation
                                     ? FetchWallsOnBeams(f, *frame, *upper, settings.storeyRelation)
                                     : WallsOnBeams{};
    for (size_t j = 0; j < static_cast<size_t>(nJ) && j < onBeams.jointDead.size(); ++j) {
        pointDead[j] = static_cast<float>(double(pointDead[j]) - onBeams.jointDead[j]);
        pointLive[j] = static_cast<float>(double(pointLive[j]) - onBeams.jointLive[j]);
    }
    auto point = [&](const std::vector<float>& v, int j) {
        return j >= 0 && j < nJ && std::isfinite(v[static_cast<size_t>(j)]) ? double(v[static_cast<size_t>(j)]) : 0.0;
    };
    auto onBeam = [&](const std::vector<double>& v, int b) {
        return b >= 0 && static_cast<size_t>(b) < v.size() ? v[static_cast<size_t>(b)] : 0.0;
    };

    // Beams. The storey's own floor, member loads and beam weight (Q1) stay
    // on the beam whole, as its own records. The masonry standing on it (Q2)
    // goes, on a beam of a column-to-column chain, to the wall-beam check,
    // and on any other beam by its share (the experience ratio), the rest on
    // its two end joints. Both as equivalent uniform loads.
    gBeamOwnDead.resize(std::max(gBeamOwnDead.size(), beams), 0.0f);
    gBeamOwnLive.resize(std::max(gBeamOwnLive.size(), beams), 0.0f);
    for (int b = 0; b < nB; ++b) {
        const goxBeamSeg* bs = frame->BeamSegMainAt(b);
        if (!bs)
            continue;
        const double L = MemberLength(*bs);
        const size_t k = static_cast<size_t>(b) + 1;
        gBeamOwnDead[k] = static_cast<float>(RecordSum(beamTop, b, true, L) / L);
        gBeamOwnLive[k] = static_cast<float>(RecordSum(beamTop, b, false, L) / L);
        const double dead = onBeam(onBeams.beamDead, b) / L, live = onBeam(onBeams.beamLive, b) / L;
        if (dead == 0.0 && live == 0.0)
            continue;
        if (gBeamCarryMark[k] != 0) {
            gCarryDead[static_cast<size_t>(b)] += dead;
            gCarryLive[static_cast<size_t>(b)] += live;
            continue;
        }
        const double ratio = gBeamLoadRatio[k] > 0.01 ? gBeamLoadRatio[k] : 1.0;
        gBeamUniDead[k] += static_cast<float>(ratio * dead);
        gBeamUniLive[k] += static_cast<float>(ratio * live);
        if (ratio < 1.0) {
            const double endDead = (1.0 - ratio) * dead * L / 2.0, endLive = (1.0 - ratio) * live * L / 2.0;
            for (const goxJoint* jt : {bs->Joint1(), bs->Joint2()}) {
                const int j = JointIndex(jt);
                if (j < 0)
                    continue;
                Grow(gJointExtraDead, static_cast<size_t>(j) + 1) += static_cast<float>(endDead);
                Grow(gJointExtraLive, static_cast<size_t>(j) + 1) += static_cast<float>(endLive);
            }
        }
    }

    if (settings.byCode == 1) {
        std::fill(gQLWallSeismRatio.begin(), gQLWallSeismRatio.end(), 1.0);
        std::fill(gQLWallIndex.begin(), gQLWallIndex.end(), 0);
        CalcWBeamUnits(settings, 2);
    }

    // Joints: the wall-beam force in whole kN (rounded) with the point load
    // that reaches the joint (columns, beam ends and walls of the storey
    // above that end there on no beam): a joint keeps what arrives at it.
    for (int j = 1; j <= nJ; ++j) {
        const size_t k = static_cast<size_t>(j);
        const WBJointForce wd = k < gWBJointDead.size() ? gWBJointDead[k] : WBJointForce();
        const WBJointForce wl = k < gWBJointLive.size() ? gWBJointLive[k] : WBJointForce();
        const double fd = static_cast<double>(wd.F) / KiveltFun::kUnitK1 + point(pointDead, j - 1);
        const double fl = static_cast<double>(wl.F) / KiveltFun::kUnitK1 + point(pointLive, j - 1);
        _qtNodeLoad& nd = gNodeLoadDead[k];
        _qtNodeLoad& nl = gNodeLoadLive[k];
        nd.Fz = std::isfinite(fd) ? static_cast<float>(std::round(fd)) : 0.0f;
        nl.Fz = std::isfinite(fl) ? static_cast<float>(std::round(fl)) : 0.0f;
        nd.Mx = wd.Mx;
        nd.My = wd.My;
        nl.Mx = wl.Mx;
        nl.My = wl.My;
    }

    // Walls: the storey's own loads on a wall (its slab records and member
    // loads) and what the masonry above hands down along it, each as an
    // equivalent uniform load.
    std::fill(gWallDeadLoad.begin(), gWallDeadLoad.end(), 0.0);
    std::fill(gWallLiveLoad.begin(), gWallLiveLoad.end(), 0.0);
    gWallOwnDead.assign(std::max(gWallOwnDead.size(), walls), 0.0);
    gWallOwnLive.assign(std::max(gWallOwnLive.size(), walls), 0.0);
    for (int w = 0; w < nW; ++w) {
        const goxWallSeg* ws = frame->WallSegAt(w);
        if (!ws)
            continue;
        const double L = MemberLength(*ws);
        const size_t k = static_cast<size_t>(w) + 1;
        gWallOwnDead[k] = (RecordSum(wallTop, w, true, L) + wallMember.dead[static_cast<size_t>(w)]) / L;
        gWallOwnLive[k] = (RecordSum(wallTop, w, false, L) + wallMember.live[static_cast<size_t>(w)]) / L;
        gWallDeadLoad[k] = wallAbove.dead[static_cast<size_t>(w)] / L;
        gWallLiveLoad[k] = wallAbove.live[static_cast<size_t>(w)] / L;
        gWallOnBeamFlag[k] = wallOnBeam[static_cast<size_t>(w)] > 0 ? -(w + 1) : w + 1;
    }
}
