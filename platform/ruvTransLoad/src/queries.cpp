// The queries of the load take-down: one storey's joint, wall and top loads
// into the caller's arrays, never more entries than the storey has or the
// caller's size allows.
#include <ruvTransLoad.h>

#include "takedown.h"

#include <GoxData/goxProjectInfo.h>

#include <algorithm>
#include <numeric>

using ruvtransload::detail::FloorLoads;
using ruvtransload::detail::RecordList;
using ruvtransload::detail::StoreyTop;
using ruvtransload::detail::TakeDown;

namespace {

// A storey of the loaded project with its part of the take-down.
struct Storey {
    const TakeDown* td = nullptr;
    const goxModelFloor* floor = nullptr;
    const FloorLoads* loads = nullptr;
    const StoreyTop* top = nullptr;
    const ruvtransload::detail::SelfWeights* weights = nullptr;
};

int Find(int storey, Storey& out)
{
    if (!goxProjectInfo::IsProjectLoaded()) return kTransLoadNoProject;
    if (storey < 1 || storey > goxProjectInfo::NumFloor()) return kTransLoadNoItem;
    const TakeDown* td = ruvtransload::detail::Current();
    if (!td) return kTransLoadNoProject;
    const goxModelFloor* floor = goxProjectInfo::FloorAt(storey - 1);
    if (!floor) return kTransLoadNoItem;
    const int s = floor->StdFlrNo();
    if (s < 0 || static_cast<size_t>(s) >= td->floors.size() || static_cast<size_t>(storey) > td->tops.size()) {
        return kTransLoadNoItem;
    }
    out.td = td;
    out.floor = floor;
    out.loads = &td->floors[static_cast<size_t>(s)];
    out.top = &td->tops[static_cast<size_t>(storey - 1)];
    out.weights = &td->weights[static_cast<size_t>(storey - 1)];
    // The lists were made for this storey's counts.
    if (out.loads->jointDead.size() != static_cast<size_t>(floor->NumJointMain()) ||
        out.loads->wallDead.size() != static_cast<size_t>(floor->NumWallSeg()) ||
        out.loads->beamTopDead.size() != static_cast<size_t>(floor->NumBeamSegMain()) ||
        out.loads->beamDead.size() != static_cast<size_t>(floor->NumBeamSegMain()) ||
        out.top->dead.size() != static_cast<size_t>(floor->NumJointMain()) ||
        out.top->walls.size() != static_cast<size_t>(floor->NumWallSeg()) ||
        out.top->beams.size() != static_cast<size_t>(floor->NumBeamSegMain()) ||
        out.weights->joint.size() != static_cast<size_t>(floor->NumJointMain()) ||
        out.weights->wall.size() != static_cast<size_t>(floor->NumWallSeg())) {
        return kTransLoadNoItem;
    }
    return kTransLoadOk;
}

// How many of `count` entries go into arrays of the caller's size; -1 for a
// bad size.
int Written(int count, int size)
{
    if (size == kTransLoadAll) return count;
    if (size < 0) return -1;
    return std::min(count, size);
}

int Result(int written, int count) { return written < count ? kTransLoadCut : kTransLoadOk; }

float F(double v) { return static_cast<float>(v); }

int LoadPoint(int storey, float* dead, float* live, int size)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int count = s.floor->NumJointMain();
    const int n = Written(count, size);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && (!dead || !live)) return kTransLoadNullArgument;
    const auto& sw = *s.weights;
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        dead[j] = F(s.top->dead[j] + s.loads->jointDead[j] + sw.joint[j]);
        live[j] = F(s.top->live[j] + s.loads->jointLive[j]);
    }
    return Result(n, count);
}

int LoadWall(int storey, float* dead1, float* live1, float* dead2, float* live2, int size)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int count = s.floor->NumWallSeg();
    const int n = Written(count, size);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && (!dead1 || !live1 || !dead2 || !live2)) return kTransLoadNullArgument;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        const ruvtransload::detail::WallLoads& w = s.top->walls[k];
        dead1[k] = F(w.dead1);
        dead2[k] = F(w.dead2);
        live1[k] = F(w.live1);
        live2[k] = F(w.live2);
    }
    return Result(n, count);
}

int LoadPointWa(int storey, float* pw1, float* pw2, int size)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int count = s.floor->NumJointMain();
    const int n = Written(count, size);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && !pw1) return kTransLoadNullArgument;
    const auto& sw = *s.weights;
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        pw1[j] = F(sw.joint[j]);
        if (pw2) pw2[j] = 0.0f;
    }
    return Result(n, count);
}

int LoadWallWa(int storey, float* ww1, float* ww2, float* ww3, float* ww4, int size)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int count = s.floor->NumWallSeg();
    const int n = Written(count, size);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && (!ww1 || !ww3)) return kTransLoadNullArgument;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        ww1[k] = F(s.top->walls[k].weight1);
        ww3[k] = F(s.top->walls[k].weight2);
        if (ww2) ww2[k] = 0.0f;
        if (ww4) ww4[k] = 0.0f;
    }
    return Result(n, count);
}

int LoadPointTop(int storey, float* dead, float* live, int size)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int count = s.floor->NumJointMain();
    const int n = Written(count, size);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && (!dead || !live)) return kTransLoadNullArgument;
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        dead[j] = F(s.top->dead[j]);
        live[j] = F(s.top->live[j]);
    }
    return Result(n, count);
}

// One record table: members [0, n) with at most kTransLoadRecordsPerMember
// x n records. When they do not fit, the members with the most records
// (the first of equal ones) get one record each that keeps their sum and
// end loads, until they fit.
void WriteRecords(const std::vector<RecordList>& lists, const std::vector<double>& lengths, size_t n, int* count,
                  int* first, float (*rec)[5])
{
    const size_t capacity = static_cast<size_t>(kTransLoadRecordsPerMember) * n;
    std::vector<bool> merged(n, false);
    size_t total = 0;
    for (size_t m = 0; m < n; ++m) total += lists[m].records.size();
    if (total > capacity) {
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const size_t ca = lists[a].records.size(), cb = lists[b].records.size();
            return ca != cb ? ca > cb : a < b;
        });
        for (size_t i = 0; i < n && total > capacity; ++i) {
            const size_t m = order[i];
            if (lists[m].records.size() < 2) break;
            total -= lists[m].records.size() - 1;
            merged[m] = true;
        }
    }
    size_t at = 0;
    for (size_t m = 0; m < n; ++m) {
        const RecordList& list = lists[m];
        std::vector<ruvtransload::detail::TopRecord> one;
        const std::vector<ruvtransload::detail::TopRecord>* records = &list.records;
        if (merged[m]) {
            one.push_back(ruvtransload::detail::EquivalentRecord(list.total, list.atEnd2, lengths[m]));
            records = &one;
        }
        const size_t c = std::min(records->size(), capacity - at);
        count[m] = static_cast<int>(c);
        first[m] = c > 0 ? static_cast<int>(at + 1) : 0;
        for (size_t r = 0; r < c; ++r, ++at) {
            for (int v = 0; v < 5; ++v) rec[at][v] = F((*records)[r].v[v]);
        }
    }
}

int LoadWallTop(int storey, int selector, int* deadCount, int* deadFirst, float (*deadRec)[5], int* liveCount,
                int* liveFirst, float (*liveRec)[5], int members)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    if (selector != kTransLoadWalls && selector != kTransLoadBeams) return kTransLoadNoItem;
    const bool walls = selector == kTransLoadWalls;
    const int count = walls ? s.floor->NumWallSeg() : s.floor->NumBeamSegMain();
    const int n = Written(count, members);
    if (n < 0) return kTransLoadBadSize;
    if (n > 0 && (!deadCount || !deadFirst || !deadRec || !liveCount || !liveFirst || !liveRec)) {
        return kTransLoadNullArgument;
    }
    std::vector<double> lengths(static_cast<size_t>(n), 0.0);
    for (int m = 0; m < n; ++m) {
        const goxGridSeg* seg = walls ? static_cast<const goxGridSeg*>(s.floor->WallSegAt(m))
                                      : static_cast<const goxGridSeg*>(s.floor->BeamSegMainAt(m));
        lengths[static_cast<size_t>(m)] = seg ? seg->Length() / 1000.0 : 0.0;
    }
    const size_t un = static_cast<size_t>(n);
    WriteRecords(walls ? s.loads->wallTopDead : s.loads->beamTopDead, lengths, un, deadCount, deadFirst, deadRec);
    WriteRecords(walls ? s.loads->wallTopLive : s.loads->beamTopLive, lengths, un, liveCount, liveFirst, liveRec);
    return Result(n, count);
}

int LoadAlong(int storey, int selector, int member, int part, int loadCase, double (*records)[5], int capacity)
{
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    if (capacity < 0) return kTransLoadBadSize;
    if (capacity > 0 && !records) return kTransLoadNullArgument;
    const ruvtransload::detail::Shape* shape = nullptr;
    const bool dead = loadCase == kAlongDead, live = loadCase == kAlongLive;
    if (selector == kTransLoadWalls) {
        if (member < 0 || member >= s.floor->NumWallSeg()) return kTransLoadNoItem;
        const size_t k = static_cast<size_t>(member);
        const ruvtransload::detail::WallLoads& w = s.top->walls[k];
        if (part == kAlongBottom) {
            shape = dead ? &w.bottomDead : live ? &w.bottomLive : loadCase == kAlongWeight ? &w.weight
                  : loadCase == kAlongSill ? &s.weights->wall[k].sill : nullptr;
        } else if (part == kAlongAbove) {
            shape = dead ? &w.aboveDead : live ? &w.aboveLive : nullptr;
        } else if (part == kAlongOwn) {
            shape = dead ? &s.loads->wallDead[k] : live ? &s.loads->wallLive[k] : nullptr;
        }
    } else if (selector == kTransLoadBeams) {
        if (member < 0 || member >= s.floor->NumBeamSegMain()) return kTransLoadNoItem;
        const size_t m = static_cast<size_t>(member);
        const ruvtransload::detail::BeamLoads& b = s.top->beams[m];
        if (part == kAlongAbove) {
            shape = dead ? &b.aboveDead : live ? &b.aboveLive : nullptr;
        } else if (part == kAlongOwn) {
            shape = dead ? &s.loads->beamDead[m] : live ? &s.loads->beamLive[m] : nullptr;
        }
    }
    if (!shape) return kTransLoadNoItem;
    return shape->Records(records, capacity);
}

}  // namespace

int StructModelTransLoad::GetLoadAlong(int storey, int selector, int member, int part, int loadCase,
                                       double (*records)[5], int capacity)
{
    return LoadAlong(storey, selector, member, part, loadCase, records, capacity);
}

int StructModelTransLoad::GetLoadPoint(int storey, float* dead, float* live, int size)
{
    return LoadPoint(storey, dead, live, size);
}

int StructModelTransLoad::ruvGetLoadPoint(int storey, float* dead, float* live, int size)
{
    return LoadPoint(storey, dead, live, size);
}

int StructModelTransLoad::GetLoadWall(int storey, float* dead1, float* live1, float* dead2, float* live2, int size)
{
    return LoadWall(storey, dead1, live1, dead2, live2, size);
}

int StructModelTransLoad::ruvGetLoadWall(int storey, float* dead1, float* live1, float* dead2, float* live2, int size)
{
    return LoadWall(storey, dead1, live1, dead2, live2, size);
}

int StructModelTransLoad::GetLoadToBase(int storey, float* jointDead, float* jointLive, float* dead1, float* dead2,
                                        float* live1, float* live2, int jointSize, int wallSize)
{
    // Checked as a whole first, so that a bad call writes nothing.
    Storey s;
    if (const int r = Find(storey, s); r != kTransLoadOk) return r;
    const int nJ = Written(s.floor->NumJointMain(), jointSize), nW = Written(s.floor->NumWallSeg(), wallSize);
    if (nJ < 0 || nW < 0) return kTransLoadBadSize;
    if ((nJ > 0 && (!jointDead || !jointLive)) || (nW > 0 && (!dead1 || !dead2 || !live1 || !live2))) {
        return kTransLoadNullArgument;
    }
    const int a = LoadPoint(storey, jointDead, jointLive, jointSize);
    const int b = LoadWall(storey, dead1, live1, dead2, live2, wallSize);
    if (a < 0) return a;
    if (b < 0) return b;
    return a == kTransLoadCut || b == kTransLoadCut ? kTransLoadCut : kTransLoadOk;
}

int StructModelTransLoad::GetLoadPointWa(int storey, float* pw1, float* pw2, int size)
{
    return LoadPointWa(storey, pw1, pw2, size);
}

int StructModelTransLoad::ruvGetLoadPointWa(int storey, float* pw1, float* pw2, int size)
{
    return LoadPointWa(storey, pw1, pw2, size);
}

int StructModelTransLoad::GetLoadWallWa(int storey, float* ww1, float* ww2, float* ww3, float* ww4, int size)
{
    return LoadWallWa(storey, ww1, ww2, ww3, ww4, size);
}

int StructModelTransLoad::ruvGetLoadWallWa(int storey, float* ww1, float* ww2, float* ww3, float* ww4, int size)
{
    return LoadWallWa(storey, ww1, ww2, ww3, ww4, size);
}

int StructModelTransLoad::GetLoadPointTop(int storey, float* dead, float* live, int size)
{
    return LoadPointTop(storey, dead, live, size);
}

int StructModelTransLoad::ruvGetLoadPointTop(int storey, float* dead, float* live, int size)
{
    return LoadPointTop(storey, dead, live, size);
}

int StructModelTransLoad::GetLoadWallTop(int storey, int selector, int* deadCount, int* deadFirst,
                                         float (*deadRec)[5], int* liveCount, int* liveFirst, float (*liveRec)[5],
                                         int members)
{
    return LoadWallTop(storey, selector, deadCount, deadFirst, deadRec, liveCount, liveFirst, liveRec, members);
}

int StructModelTransLoad::ruvGetLoadWallTop(int storey, int selector, int* deadCount, int* deadFirst,
                                            float (*deadRec)[5], int* liveCount, int* liveFirst,
                                            float (*liveRec)[5], int members)
{
    return LoadWallTop(storey, selector, deadCount, deadFirst, deadRec, liveCount, liveFirst, liveRec, members);
}
