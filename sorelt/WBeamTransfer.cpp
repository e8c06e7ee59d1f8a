// The set-up of a wall-beam calculation and the transfer of the loads that
// the host's load take-down leaves on the top frame storey onto its beams,
// walls and joints.
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamTransfer.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvPlanPlace.h>
#include <ruvSModRel.h>
#include <ruvTransLoad.h>
#include <windows.h>

#include <afxstr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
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

// Places and directions in plan are one as the take-down's are
// (<ruvPlanPlace.h>); a load below kNoLoad (kN) is none.
using ruvtransload::kParallel;
using ruvtransload::kSamePlace;
constexpr double kNoLoad = 1.0e-6;

constexpr wchar_t kLoadCut[] = L"墙梁荷载：第%d层的荷载数据超出了数组容量，荷载不完整。";
constexpr wchar_t kLoadFailed[] = L"墙梁荷载：第%d层的荷载数据无法读取（%d）。";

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

// The shape of what a storey's take-down puts along a member (GetLoadAlong):
// its records, kinds 11 and 4, positions in mm from the member's first joint.
MemberRecords FetchAlong(int storey, int selector, int member, int part, int loadCase) {
    int capacity = 16;
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto buffer = std::make_unique<double[][5]>(static_cast<size_t>(capacity));
        const int n = StructModelTransLoad::GetLoadAlong(storey, selector, member, part, loadCase, buffer.get(),
                                                         capacity);
        if (n < 0) {
            ReportQuery(n, storey);
            return {};
        }
        if (n <= capacity) {
            MemberRecords out;
            out.reserve(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                const double* r = buffer[static_cast<size_t>(k)];
                if (std::all_of(r, r + 5, [](double v) { return std::isfinite(v); }))
                    out.push_back({r[0], r[1], r[2], r[3], r[4]});
            }
            return out;
        }
        capacity = n;
    }
    return {};
}

// The plan point at s (mm from its first joint) along a member.
gePoint2d PointAlong(const goxGridSeg& m, double s) {
    const double L = m.Length();
    const double t = L > 0.0 ? std::clamp(s / L, 0.0, 1.0) : 0.0;
    // The grid may run from the member's second joint.
    const bool forward = m.PointAtGrid(0.0).DistanceTo(m.PointJT1()) <= m.PointAtGrid(0.0).DistanceTo(m.PointJT2());
    return m.PointAtGrid(forward ? t : 1.0 - t);
}

// The direction of a member at s (a unit vector, from its first joint on).
gePoint2d DirectionAlong(const goxGridSeg& m, double s) {
    const double L = m.Length(), h = std::min(1.0, L / 4.0);
    const gePoint2d a = PointAlong(m, std::max(0.0, s - h)), b = PointAlong(m, std::min(L, s + h));
    const double d = a.DistanceTo(b);
    return d > 0.0 ? gePoint2d((b.x - a.x) / d, (b.y - a.y) / d) : gePoint2d(1.0, 0.0);
}

// The wall ends of the first masonry storey within `reach` (mm) of a place
// in plan, each with the direction in which its wall leaves it.
std::vector<PlanPlace> WallEndsAt(const goxModelFloor& upper, const gePoint2d& at, double reach) {
    std::vector<PlanPlace> out;
    for (int w = 0; w < upper.NumWallSeg(); ++w) {
        const goxWallSeg* ws = upper.WallSegAt(w);
        if (!ws)
            continue;
        for (const goxJoint* j : {ws->Joint1(), ws->Joint2()}) {
            if (!j || j->Point().DistanceTo(at) > std::max(reach, ws->Thickness() / 2.0) + kSamePlace)
                continue;
            const double a = ws->DirectionAtJT(j).Value();
            out.push_back({j->Point().x, j->Point().y, std::cos(a), std::sin(a)});
        }
    }
    return out;
}

// The ends of walls of the first masonry storey that bear on a main beam as
// its concentrated loads: at the places of the beam's point loads, the ends
// of walls that do not run along the beam there (a wall along the beam is
// the wall the beam carries).
std::vector<PlanPlace> WallEndsOnBeam(const goxModelFloor& upper, const goxBeamSeg& beam, const MemberRecords& dead,
                                      const MemberRecords& live) {
    std::vector<PlanPlace> out;
    for (const MemberRecords* records : {&dead, &live}) {
        for (const MemberRecord& r : *records) {
            if (std::lround(r[0]) != 4 || !(std::fabs(r[1]) > kNoLoad))
                continue;
            const gePoint2d at = PointAlong(beam, r[2]);
            const gePoint2d u = DirectionAlong(beam, r[2]);
            for (const PlanPlace& e : WallEndsAt(upper, at, beam.B() / 2.0)) {
                if (std::fabs(u.x * e.dy - u.y * e.dx) < kParallel)
                    continue;
                const bool known = std::any_of(out.begin(), out.end(), [&](const PlanPlace& o) {
                    return std::hypot(o.x - e.x, o.y - e.y) < kSamePlace;
                });
                if (!known)
                    out.push_back(e);
            }
        }
    }
    return out;
}

int JointIndex(const goxJoint* j) { return j ? j->Index() : -1; }

template <class T>
T& Grow(std::vector<T>& v, size_t i) {
    if (i >= v.size())
        v.resize(i + 1, T());
    return v[i];
}

// A float of the take-down, 0 when not finite.
double Finite(float v) { return std::isfinite(v) ? double(v) : 0.0; }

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
    for (std::vector<float>* v : {&gJointExtraDead, &gJointExtraLive, &gJointOwnDead, &gJointOwnLive})
        v->resize(std::max(v->size(), joints), 0.0f);
    for (std::vector<MemberRecords>* v : {&gBeamOwnRecDead, &gBeamOwnRecLive, &gBeamLaidDead, &gBeamLaidLive})
        v->assign(std::max(v->size(), beams), MemberRecords());
    for (std::vector<MemberRecords>* v : {&gWallLaidDead, &gWallLaidLive})
        v->assign(std::max(v->size(), walls), MemberRecords());
    gBeamWallEnds.assign(std::max(gBeamWallEnds.size(), beams), {});
    gJointWallEnds.assign(std::max(gJointWallEnds.size(), joints), {});
    gWallEndSpansSaid.clear();
    gNodeLoadDead.resize(std::max(gNodeLoadDead.size(), joints));
    gNodeLoadLive.resize(std::max(gNodeLoadLive.size(), joints));
    gWallDeadLoad.resize(std::max(gWallDeadLoad.size(), walls), 0.0);
    gWallLiveLoad.resize(std::max(gWallLiveLoad.size(), walls), 0.0);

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

    // The host's loads on the top frame storey (storeys from 1 there): at
    // each joint what leaves it, what arrives at it from above and its
    // column's weight; along its walls and beams (below) the storey's own
    // loads and what the storeys above put there, with their shapes.
    KiveltFun::ReadStdFloorByZRCID(f - 1);
    const size_t uJ = static_cast<size_t>(nJ);
    std::vector<float> pointDead(uJ, 0.0f), pointLive(uJ, 0.0f), leaveDead(uJ, 0.0f), leaveLive(uJ, 0.0f),
        column(uJ, 0.0f);
    if (nJ > 0) {
        const bool test = TestEntries();
        ReportQuery(test ? StructModelTransLoad::ruvGetLoadPointTop(f, pointDead.data(), pointLive.data(), nJ)
                         : StructModelTransLoad::GetLoadPointTop(f, pointDead.data(), pointLive.data(), nJ),
                    f);
        ReportQuery(test ? StructModelTransLoad::ruvGetLoadPoint(f, leaveDead.data(), leaveLive.data(), nJ)
                         : StructModelTransLoad::GetLoadPoint(f, leaveDead.data(), leaveLive.data(), nJ),
                    f);
        ReportQuery(test ? StructModelTransLoad::ruvGetLoadPointWa(f, column.data(), nullptr, nJ)
                         : StructModelTransLoad::GetLoadPointWa(f, column.data(), nullptr, nJ),
                    f);
    }
    // At each joint: what arrives there from above, the beams' reactions
    // under what stands on them taken off below; and what the storey itself
    // puts there, its beams' end loads taken off below.
    std::vector<double> atJointDead(uJ), atJointLive(uJ), ownDead(uJ), ownLive(uJ), scale(uJ);
    for (size_t j = 0; j < uJ; ++j) {
        atJointDead[j] = Finite(pointDead[j]);
        atJointLive[j] = Finite(pointLive[j]);
        ownDead[j] = Finite(leaveDead[j]) - atJointDead[j] - Finite(column[j]);
        ownLive[j] = Finite(leaveLive[j]) - atJointLive[j];
        scale[j] = std::fabs(Finite(leaveDead[j])) + std::fabs(Finite(leaveLive[j])) + 1.0;
    }
    auto takeOff = [&](std::vector<double>& v, const goxJoint* jt, double value) {
        const int j = JointIndex(jt);
        if (j >= 0 && j < nJ)
            v[static_cast<size_t>(j)] -= value;
    };

    // Beams. The storey's own floor, member loads and beam weight (Q1) stay
    // on the beam whole, as its own records. What the storeys above put on
    // it (Q2, GB 50003-2011 7.3.4: the walls standing on it with their
    // shape, the ends of walls standing on it as point loads) comes off the
    // joints, where the take-down counts it as the beam's reactions.
    gBeamOwnDead.resize(std::max(gBeamOwnDead.size(), beams), 0.0f);
    gBeamOwnLive.resize(std::max(gBeamOwnLive.size(), beams), 0.0f);
    std::vector<MemberRecords> aboveDead(static_cast<size_t>(nB)), aboveLive(static_cast<size_t>(nB));
    for (int b = 0; b < nB; ++b) {
        const goxBeamSeg* bs = frame->BeamSegMainAt(b);
        if (!bs)
            continue;
        const double L = bs->Length();
        const size_t k = static_cast<size_t>(b) + 1;
        for (const bool dead : {true, false}) {
            // The slab by its 45-degree faces, the member loads and the
            // weight, with their shape along the beam.
            MemberRecords own = FetchAlong(f, kTransLoadBeams, b, kAlongOwn, dead ? kAlongDead : kAlongLive);
            double F = 0.0, M = 0.0;
            RecordsResultant(own, L, F, M);
            (dead ? gBeamOwnDead : gBeamOwnLive)[k] = static_cast<float>(L > 0.0 ? F / L * KiveltFun::kUnitK1 : 0.0);
            takeOff(dead ? ownDead : ownLive, bs->Joint1(), L > 0.0 ? F - M / L : F / 2.0);
            takeOff(dead ? ownDead : ownLive, bs->Joint2(), L > 0.0 ? M / L : F / 2.0);
            (dead ? gBeamOwnRecDead : gBeamOwnRecLive)[k] = std::move(own);
        }
        // A beam of no length hands everything to its joints.
        if (!(L >= kSamePlace))
            continue;
        MemberRecords& d = aboveDead[static_cast<size_t>(b)];
        MemberRecords& l = aboveLive[static_cast<size_t>(b)];
        d = FetchAlong(f, kTransLoadBeams, b, kAlongAbove, kAlongDead);
        l = FetchAlong(f, kTransLoadBeams, b, kAlongAbove, kAlongLive);
        for (const bool dead : {true, false}) {
            double F = 0.0, M = 0.0;
            RecordsResultant(dead ? d : l, L, F, M);
            takeOff(dead ? atJointDead : atJointLive, bs->Joint1(), F - M / L);
            takeOff(dead ? atJointDead : atJointLive, bs->Joint2(), M / L);
        }
        gBeamWallEnds[k] = WallEndsOnBeam(*upper, *bs, d, l);
    }
    // What the floats leave of a joint without load is noise.
    const double noise = 4.0 * double(std::numeric_limits<float>::epsilon());
    auto clean = [&](double v, size_t j) { return std::isfinite(v) && std::fabs(v) > noise * scale[j] ? v : 0.0; };
    for (size_t j = 0; j < uJ; ++j) {
        atJointDead[j] = clean(atJointDead[j], j);
        atJointLive[j] = clean(atJointLive[j], j);
        gJointOwnDead[j + 1] = static_cast<float>(clean(ownDead[j], j));
        gJointOwnLive[j + 1] = static_cast<float>(clean(ownLive[j], j));
        // The ends of walls of the first masonry storey at a joint: where a
        // span passes the joint without a column, a wall ending there across
        // the span bears on it as a concentrated load (straight down, or
        // through a beam under the wall).
        if (const goxJoint* jt = frame->JointMainAt(static_cast<int>(j)))
            gJointWallEnds[j + 1] = WallEndsAt(*upper, jt->Point(), kSamePlace);
    }

    // The spans of the code's wall-beams and their experience ratios.
    if (settings.byCode == 1)
        MarkCarryingBeams(settings);
    if (settings.byExperience == 1)
        CalcWBeamUnits(settings, 1);
    gCarryDead.assign(std::max(gCarryDead.size(), beams), 0.0);
    gCarryLive.assign(std::max(gCarryLive.size(), beams), 0.0);
    gCarryRecDead.assign(std::max(gCarryRecDead.size(), beams), MemberRecords());
    gCarryRecLive.assign(std::max(gCarryRecLive.size(), beams), MemberRecords());

    // Q2 goes, on a beam of a column-to-column chain, to the wall-beam check
    // (its equivalent uniform load, and its shape for a plain span); on any
    // other beam its share (the experience ratio) stays on the beam with its
    // shape, the rest goes to its two joints as the reactions of that rest.
    for (int b = 0; b < nB; ++b) {
        const goxBeamSeg* bs = frame->BeamSegMainAt(b);
        const size_t k = static_cast<size_t>(b) + 1, ub = static_cast<size_t>(b);
        if (!bs || (aboveDead[ub].empty() && aboveLive[ub].empty()))
            continue;
        const double L = bs->Length();
        const double ratio = gBeamCarryMark[k] != 0 ? 1.0 : gBeamLoadRatio[k] > 0.01 ? gBeamLoadRatio[k] : 1.0;
        for (const bool dead : {true, false}) {
            const MemberRecords& shape = dead ? aboveDead[ub] : aboveLive[ub];
            double F = 0.0, M = 0.0;
            RecordsResultant(shape, L, F, M);
            const double q = F / L * KiveltFun::kUnitK1;
            if (gBeamCarryMark[k] != 0) {
                (dead ? gCarryDead : gCarryLive)[ub] += q;
                (dead ? gCarryRecDead : gCarryRecLive)[ub] = shape;
                continue;
            }
            (dead ? gBeamUniDead : gBeamUniLive)[k] += static_cast<float>(ratio * q);
            (dead ? gBeamLaidDead : gBeamLaidLive)[k] = ScaledRecords(shape, ratio);
            if (ratio < 1.0) {
                const double rest = (1.0 - ratio) * F, atEnd2 = (1.0 - ratio) * M / L;
                std::vector<float>& extra = dead ? gJointExtraDead : gJointExtraLive;
                if (const int j = JointIndex(bs->Joint1()); j >= 0)
                    Grow(extra, static_cast<size_t>(j) + 1) += static_cast<float>(rest - atEnd2);
                if (const int j = JointIndex(bs->Joint2()); j >= 0)
                    Grow(extra, static_cast<size_t>(j) + 1) += static_cast<float>(atEnd2);
            }
        }
    }

    if (settings.byCode == 1) {
        std::fill(gQLWallSeismRatio.begin(), gQLWallSeismRatio.end(), 1.0);
        std::fill(gQLWallIndex.begin(), gQLWallIndex.end(), 0);
        CalcWBeamUnits(settings, 2);
    }

    // Joints: the wall-beam force (N) with what arrives at the joint from
    // above and stands on no beam of the storey (columns, joint loads and
    // wall ends of the storey above): a joint keeps what arrives at it.
    for (int j = 1; j <= nJ; ++j) {
        const size_t k = static_cast<size_t>(j);
        const WBJointForce wd = k < gWBJointDead.size() ? gWBJointDead[k] : WBJointForce();
        const WBJointForce wl = k < gWBJointLive.size() ? gWBJointLive[k] : WBJointForce();
        const double fd = static_cast<double>(wd.F) / KiveltFun::kUnitK1 + atJointDead[k - 1];
        const double fl = static_cast<double>(wl.F) / KiveltFun::kUnitK1 + atJointLive[k - 1];
        _qtNodeLoad& nd = gNodeLoadDead[k];
        _qtNodeLoad& nl = gNodeLoadLive[k];
        nd.Fz = std::isfinite(fd) ? static_cast<float>(fd) : 0.0f;
        nl.Fz = std::isfinite(fl) ? static_cast<float>(fl) : 0.0f;
        nd.Mx = wd.Mx;
        nd.My = wd.My;
        nl.Mx = wl.Mx;
        nl.My = wl.My;
    }

    // Walls: the storey's own loads on a wall (its slab by the 45-degree
    // faces and its member loads) and what the storeys above put along it,
    // each with its shape and as an equivalent uniform load.
    std::fill(gWallDeadLoad.begin(), gWallDeadLoad.end(), 0.0);
    std::fill(gWallLiveLoad.begin(), gWallLiveLoad.end(), 0.0);
    gWallOwnDead.assign(std::max(gWallOwnDead.size(), walls), 0.0);
    gWallOwnLive.assign(std::max(gWallOwnLive.size(), walls), 0.0);
    for (std::vector<MemberRecords>* v : {&gWallOwnRecDead, &gWallOwnRecLive})
        v->assign(std::max(v->size(), walls), MemberRecords());
    for (int w = 0; w < nW; ++w) {
        const goxWallSeg* ws = frame->WallSegAt(w);
        if (!ws)
            continue;
        const double L = ws->Length();
        const size_t k = static_cast<size_t>(w) + 1, uw = static_cast<size_t>(w);
        gWallOnBeamFlag[k] = wallOnBeam[uw] > 0 ? -(w + 1) : w + 1;
        if (!(L >= kSamePlace))
            continue;
        const double Lm = L / KiveltFun::kUnitK1;
        for (const bool dead : {true, false}) {
            const int loadCase = dead ? kAlongDead : kAlongLive;
            MemberRecords own = FetchAlong(f, kTransLoadWalls, w, kAlongOwn, loadCase);
            double F = 0.0, M = 0.0;
            RecordsResultant(own, L, F, M);
            (dead ? gWallOwnDead : gWallOwnLive)[k] = F / Lm;
            (dead ? gWallOwnRecDead : gWallOwnRecLive)[k] = std::move(own);
            MemberRecords shape = FetchAlong(f, kTransLoadWalls, w, kAlongAbove, loadCase);
            RecordsResultant(shape, L, F, M);
            (dead ? gWallDeadLoad : gWallLiveLoad)[k] = F / Lm;
            (dead ? gWallLaidDead : gWallLaidLive)[k] = std::move(shape);
        }
    }
}
