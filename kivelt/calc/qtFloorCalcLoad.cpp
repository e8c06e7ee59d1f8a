// Storey gravity loads: the host's vertical load take-down put on the small
// walls, summed per big wall and per tower; the storey's own floor loads and
// gravity representative values; the wall-beam loads of the top frame
// storey; the host rooms and floor areas of the storey's towers.
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <ruvTransLoad.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtTower.h"
#include "../model/SideBySide.h"

namespace {

// Spare entries beyond the storey's joint and segment counts in every array
// handed to the take-down (its queries never write past the size passed).
constexpr int kSpare = 20;

constexpr int kStructBottomFrame = 10112;

}  // namespace

// What the take-down gives for one storey's walls: the joint and segment end
// loads, and the shapes along every segment. They are asked for storey by
// storey (the host answers for its current standard storey) and put on the
// walls afterwards, which reads only the model and the storey.
struct qtWallLoadQueries {
    // Results of the take-down's queries of joint and segment end loads.
    struct Loads {
        std::vector<float> jointDead, jointLive;  // 2J + spare
        std::vector<float> P, Q, R, T;            // S + spare: dead, live at the first end; dead, live at the second

        Loads() = default;
        Loads(int joints, int segs)
            : jointDead(static_cast<size_t>(2 * joints + kSpare), 0.0f),
              jointLive(jointDead.size(), 0.0f),
              P(static_cast<size_t>(segs + kSpare), 0.0f),
              Q(P.size(), 0.0f),
              R(P.size(), 0.0f),
              T(P.size(), 0.0f) {}

        int JointSize() const { return static_cast<int>(jointDead.size()); }
        int WallSize() const { return static_cast<int>(P.size()); }
    };
    // A take-down record along a segment {kind, p1, p2, p3, p4}.
    struct Record {
        double r[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    };
    bool asked = false;  // the storey has a host storey
    Loads h;             // the loads it carries down
    Loads wa;            // the self weights: pw1, pw2 in the joint arrays; ww1 .. ww4 in P, Q, R, T
    // Per segment and load case (dead, live, weight, sill), the number of
    // records, -1 where the take-down gave none (the cases after such a one
    // are not asked for); the records of a segment from firstRecord on.
    std::vector<int> counts;
    std::vector<size_t> firstRecord;
    std::vector<Record> records;
};

namespace {

using HostLoads = qtWallLoadQueries::Loads;

// x reaches the level H: within the default length tolerance of it, or above.
bool Reaches(double x, double H) { return std::fabs(x - H) < xTol::kTolDefault.Length() || x > H; }

// Entry k of a list; 0 for a list too short.
float At(const std::vector<float>& list, size_t k) { return k < list.size() ? list[k] : 0.0f; }

// The storey above that stands on tower `id` of storey f, with the towers
// of it that do (ids); null when none does, so that f's floor is the roof
// of the tower. With the calculate-by-tower switch off the whole building
// is one tower and the storey above is simply the next storey of the
// model, whatever the host's tower records say (the tower-on-tower tree
// makes the same choice).
const qtFloor* FloorAboveTower(const qtFloor& f, const qtGlobalData* owner, int id, std::vector<int>& ids) {
    ids.clear();
    if (owner && owner->GetConstProject().IsCalcByTower())
        return KiveltFun::GetUpFloorTowsOnTow(f.GetIndex(), id, ids);
    if (!owner)
        return nullptr;
    ids.assign(1, id);
    return owner->GetConstFloor(f.GetID() + 1);
}

// The take-down's load cases along a wall segment, in the order they are
// asked for.
constexpr int kAlongCases[4] = {kAlongDead, kAlongLive, kAlongWeight, kAlongSill};

// One shape of the take-down: what wall segment k of storey n (from 1)
// carries down along it, for one load case, appended to `records`; its
// record count, or -1 when the take-down gives none. The records are read
// into a buffer of the thread that keeps its room from one segment to the
// next.
int AskShape(int n, int k, int loadCase, std::vector<qtWallLoadQueries::Record>& records) {
    thread_local int capacity = 64;
    thread_local std::unique_ptr<double[][5]> buffer = std::make_unique<double[][5]>(static_cast<size_t>(capacity));
    int count = StructModelTransLoad::GetLoadAlong(n, kTransLoadWalls, k, kAlongBottom, loadCase, buffer.get(),
                                                   capacity);
    if (count > capacity) {
        capacity = count;
        buffer = std::make_unique<double[][5]>(static_cast<size_t>(capacity));
        count = StructModelTransLoad::GetLoadAlong(n, kTransLoadWalls, k, kAlongBottom, loadCase, buffer.get(),
                                                   capacity);
    }
    if (count < 0 || count > capacity)
        return -1;
    for (int r = 0; r < count; ++r) {
        qtWallLoadQueries::Record record;
        std::copy(std::begin(buffer[r]), std::end(buffer[r]), std::begin(record.r));
        records.push_back(record);
    }
    return count;
}

// The loads along wall segment k of a storey: the take-down's shapes, or,
// where it gives none, the line loads of its end loads. `out` keeps its
// lists' room.
void BuildAlong(const qtWallLoadQueries& q, size_t k, double L, qtPM2QTWall::AlongLoads& out) {
    const int* counts = &q.counts[4 * k];
    if (counts[0] >= 0 && counts[1] >= 0 && counts[2] >= 0 && counts[3] >= 0) {
        qtPM2QTWall::AlongLoad* cases[4] = {&out.dead, &out.live, &out.weight, &out.sill};
        size_t at = q.firstRecord[k];
        for (int c = 0; c < 4; ++c) {
            cases[c]->lines.clear();
            cases[c]->points.clear();
            for (int r = 0; r < counts[c]; ++r)
                cases[c]->AddRecord(q.records[at++].r, L);
        }
        return;
    }
    out.dead = qtPM2QTWall::AlongLoad::FromEndLoads(At(q.h.P, k), At(q.h.R, k), L);
    out.live = qtPM2QTWall::AlongLoad::FromEndLoads(At(q.h.Q, k), At(q.h.T, k), L);
    out.weight = qtPM2QTWall::AlongLoad::FromEndLoads(At(q.wa.P, k), At(q.wa.R, k), L);
    out.sill = qtPM2QTWall::AlongLoad();
}

}  // namespace

// ---------------------------------------------------------------- load take-down of the storey

void qtFloor::CalcAllLoadOfWall() {
    qtWallLoadQueries q;
    AskWallLoads(q);
    PutWallLoads(q);
}

void qtFloor::CalcAllLoadOfWalls(std::vector<qtFloor>& floors) {
    // The queries run storey by storey on this thread; the storeys' loads
    // are put on their walls side by side, a batch of storeys at a time (a
    // storey's walls, joints and tower sums are its own).
    const size_t batch = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<qtWallLoadQueries> queries(std::min(batch, floors.size()));
    for (size_t first = 0; first < floors.size(); first += batch) {
        const size_t count = std::min(batch, floors.size() - first);
        for (size_t i = 0; i < count; ++i) {
            qtFloor& f = floors[first + i];
            if (f.GetGoxModelFloor())
                ruvRedlyr(f.GetStdFlrIndex() + 1);
            f.AskWallLoads(queries[i]);
        }
        sidebyside::ForEach(count, [&](size_t i) { floors[first + i].PutWallLoads(queries[i]); });
    }
}

void qtFloor::AskWallLoads(qtWallLoadQueries& q) const {
    q.asked = false;
    q.counts.clear();
    q.firstRecord.clear();
    q.records.clear();
    goxModelFloor* host = m_pGoxFloor;
    if (!host)
        return;
    q.asked = true;
    const int J = host->NumJointMain();
    const int S = host->NumWallSeg();
    const int n = m_nIndex + 1;
    const bool ruv = qtGlobalData::GetTestFlag(1) != 0;

    HostLoads& h = q.h;
    h = HostLoads(J, S);
    if (IsBottomFloor()) {
        ruvRedlyr(GetStdFlrIndex() + 1);
        if (ruv) {
            StructModelTransLoad::ruvGetLoadPoint(n, h.jointDead.data(), h.jointLive.data(), h.JointSize());
            StructModelTransLoad::ruvGetLoadWall(n, h.P.data(), h.Q.data(), h.R.data(), h.T.data(), h.WallSize());
        } else {
            StructModelTransLoad::GetLoadToBase(n, h.jointDead.data(), h.jointLive.data(), h.P.data(), h.R.data(),
                                                h.Q.data(), h.T.data(), h.JointSize(), h.WallSize());
        }
    } else if (ruv) {
        StructModelTransLoad::ruvGetLoadPoint(n, h.jointDead.data(), h.jointLive.data(), h.JointSize());
        StructModelTransLoad::ruvGetLoadWall(n, h.P.data(), h.Q.data(), h.R.data(), h.T.data(), h.WallSize());
    } else {
        StructModelTransLoad::GetLoadPoint(n, h.jointDead.data(), h.jointLive.data(), h.JointSize());
        StructModelTransLoad::GetLoadWall(n, h.P.data(), h.Q.data(), h.R.data(), h.T.data(), h.WallSize());
    }

    // The host's self weights: the column at each joint, and each segment's
    // as its end loads (the shapes below stand for them where the take-down
    // gives none).
    HostLoads& wa = q.wa;
    wa = HostLoads(J, S);
    ruvRedlyr(GetStdFlrIndex() + 1);
    if (ruv) {
        StructModelTransLoad::ruvGetLoadPointWa(n, wa.jointDead.data(), wa.jointLive.data(), wa.JointSize());
        StructModelTransLoad::ruvGetLoadWallWa(n, wa.P.data(), wa.Q.data(), wa.R.data(), wa.T.data(),
                                               wa.WallSize());
    } else {
        StructModelTransLoad::GetLoadPointWa(n, wa.jointDead.data(), wa.jointLive.data(), wa.JointSize());
        StructModelTransLoad::GetLoadWallWa(n, wa.P.data(), wa.Q.data(), wa.R.data(), wa.T.data(), wa.WallSize());
    }

    // The shapes along each segment, case after case until the take-down
    // gives none.
    const int segs = std::max(std::min(S, static_cast<int>(m_vPM2QTWalls.size())), 0);
    q.counts.assign(4 * static_cast<size_t>(segs), -1);
    q.firstRecord.assign(static_cast<size_t>(segs), 0);
    for (int k = 0; k < segs; ++k) {
        q.firstRecord[static_cast<size_t>(k)] = q.records.size();
        for (int c = 0; c < 4; ++c) {
            const int count = AskShape(n, k, kAlongCases[c], q.records);
            q.counts[4 * static_cast<size_t>(k) + static_cast<size_t>(c)] = count;
            if (count < 0)
                break;
        }
    }
}

void qtFloor::PutWallLoads(const qtWallLoadQueries& q) {
    ResizeTowerLists();
    const size_t nT = m_vTowerIDs.size();
    for (auto* list : {&m_vWallWeight, &m_vAddWeight, &m_vDeadLoad, &m_vLiveLoad, &m_vTransDeadLoad,
                       &m_vTransLiveLoad, &m_vSeismForce, &m_vShear, &m_vGe})
        std::fill(list->begin(), list->end(), 0.0);
    for (qtSmallWall& sw : m_vSmallWalls)
        sw.ResetLoad();

    // A column of a frame storey counts with its full unit weight; in a
    // masonry storey the walls' volume already holds masonry where it stands.
    const qtGlobalData* owner = DataOwner();
    int masonry = 1;
    if (owner && owner->GetConstProject().GetStructType() == kStructBottomFrame &&
        m_nIndex < owner->GetConstProject().GetFramNum())
        masonry = 0;

    goxModelFloor* host = m_pGoxFloor;
    if (!host || !q.asked)
        return;
    const int J = host->NumJointMain();
    auto towerPos = [&](int towerID) -> int { return towerID < 0 ? -1 : GetTowerIndex(towerID); };
    const HostLoads& h = q.h;

    // Joint loads: to the joint's small walls (with the column's weight), or
    // to the walls meeting at the joint; what no wall takes stays with the
    // tower. A joint whose tower the storey does not list still hands its
    // load to the walls; only the tower sums have no place for it.
    const int joints = std::min(J, static_cast<int>(m_vNodes.size()));
    for (int j = 0; j < joints; ++j) {
        qtNode& node = m_vNodes[static_cast<size_t>(j)];
        if (node.GetTowerID() < 0)
            continue;
        const int t = towerPos(node.GetTowerID());
        const double dead = h.jointDead[static_cast<size_t>(j)];
        const double live = h.jointLive[static_cast<size_t>(j)];
        if (node.GetSmallWalls().empty()) {
            if (node.DistributeLoadToWalls(dead, live) == 0 && t >= 0) {
                m_vTransDeadLoad[static_cast<size_t>(t)] += dead;
                m_vTransLiveLoad[static_cast<size_t>(t)] += live;
            }
            const double w = node.GetColWeight(masonry);
            if (w >= 0.01 && t >= 0)
                m_vWallWeight[static_cast<size_t>(t)] += w / KiveltFun::kUnitK3;
        } else {
            node.DistributeLoadToSmallWalls(dead, live, masonry);
        }
    }

    // Wall-segment loads along the segment, as the take-down gives their
    // shape (each pier carries what stands on it: GB 50003-2011 5.1.1 and
    // GB 50011-2010 7.2.6 take each pier's own axial force). What no wall
    // takes (a wall that is one opening wide, between joints where no other
    // wall stands) and the wall under the windows, which stands on the
    // floor, stay with the tower of the joint: the storey's totals keep them.
    const int segs = static_cast<int>(std::min(q.firstRecord.size(), m_vPM2QTWalls.size()));
    qtPM2QTWall::AlongLoads along;  // its lists keep their room from one segment to the next
    for (int k = 0; k < segs; ++k) {
        qtPM2QTWall& link = m_vPM2QTWalls[static_cast<size_t>(k)];
        const goxWallSeg* seg = link.GetPMWall();
        BuildAlong(q, static_cast<size_t>(k), seg ? seg->Length() : 0.0, along);
        qtPM2QTWall::EndRest rest[2];
        link.DistributeLoadAlong(along, rest);
        for (int end = 0; end < 2 && seg; ++end) {
            const qtPM2QTWall::EndRest& r = rest[end];
            if (r.weight == 0.0 && r.dead == 0.0 && r.live == 0.0)
                continue;
            const goxJoint* joint = end == 0 ? seg->Joint1() : seg->Joint2();
            const qtNode* node = joint ? GetConstNodeByIndex(joint->Index()) : nullptr;
            const int t = node ? towerPos(node->GetTowerID()) : -1;
            if (t < 0)
                continue;
            m_vTransDeadLoad[static_cast<size_t>(t)] += r.dead;
            m_vTransLiveLoad[static_cast<size_t>(t)] += r.live;
            m_vWallWeight[static_cast<size_t>(t)] += r.weight;
        }
    }

    // Big walls: their sums, and the tower totals. The strengthening-layer
    // weight is what the small walls hold as added weight.
    for (qtBigWall& bw : m_vBigWalls) {
        bw.CalcWallWeight();
        bw.CalcJGWeight();
        bw.CalcDeadLoad();
        bw.CalcLiveLoad();
        bw.CalcGe();
        const int t = towerPos(bw.GetTowerID());
        if (t < 0)
            continue;
        const size_t i = static_cast<size_t>(t);
        m_vWallWeight[i] += bw.GetWallWeight(0);
        m_vAddWeight[i] += bw.GetAddWeight();
        m_vTransDeadLoad[i] += bw.GetDeadLoad();
        m_vTransLiveLoad[i] += bw.GetLiveLoad();
    }

    for (size_t t = 0; t < nT; ++t) {
        m_vDeadLoad[t] = m_vTransDeadLoad[t];
        m_vLiveLoad[t] = m_vTransLiveLoad[t];
    }
}

// ---------------------------------------------------------------- own floor loads and Ge

void qtFloor::CalcLoadOfFloor() {
    ResizeTowerLists();
    const qtGlobalData* owner = DataOwner();
    for (size_t t = 0; t < m_vTowerIDs.size(); ++t) {
        const int id = m_vTowerIDs[t];
        std::vector<int> ids;
        const qtFloor* up = FloorAboveTower(*this, owner, id, ids);
        double deadUp = 0.0, liveUp = 0.0;
        if (up) {
            for (int upID : ids) {
                double d = 0.0, l = 0.0;
                up->GetTransLoadOfTow(upID, d, l);  // 0 for a tower the storey above lacks
                deadUp += d;
                liveUp += l;
            }
        }
        // The floor's own loads cannot be negative: both are clamped at 0.
        m_vDeadLoad[t] = std::max(0.0, m_vTransDeadLoad[t] - deadUp - m_vWallWeight[t]);
        m_vLiveLoad[t] = std::max(0.0, m_vTransLiveLoad[t] - liveUp);
    }
    CalcGe();
}

double qtFloor::GetRoofLiveReaching(int towerID) const {
    if (GetTowerIndex(towerID) < 0)
        return 0.0;
    std::vector<int> ids;
    const qtFloor* up = FloorAboveTower(*this, DataOwner(), towerID, ids);
    if (!up)
        return GetLiveLoad(towerID);
    double live = 0.0;
    for (int upID : ids)
        live += up->GetRoofLiveReaching(upID);
    return live;
}

void qtFloor::CalcWallGeWithoutRoofLive() {
    for (size_t t = 0; t < m_vTowerIDs.size() && t < m_vTransLiveLoad.size(); ++t) {
        const int id = m_vTowerIDs[t];
        // The roof's part of the live load the tower's walls carry here; the
        // walls are taken to carry it in proportion to their live load, which
        // is exact where the storeys above repeat one plan.
        const double transferred = m_vTransLiveLoad[t];
        const double ratio = transferred > 0.0 ? GetRoofLiveReaching(id) / transferred : 0.0;
        for (qtBigWall& bw : m_vBigWalls) {
            if (bw.GetTowerID() == id)
                bw.CalcGe(std::isfinite(ratio) ? ratio : 0.0);
        }
    }
}

void qtFloor::CalcGe() {
    ResizeTowerLists();
    qtGlobalData* owner = DataOwner();
    double base = 0.0;
    if (goxProjectInfo::LoadProjectInfo(nullptr) == 0 && goxProjectInfo::NumFloor() > 0) {
        if (const goxModelFloor* first = goxProjectInfo::FloorAt(0))
            base = first->LevelBottom();
    }
    const double b = GetLevelBottom() - base;
    const double top = GetLevelTop() - base;
    const double h = m_pGoxFloor ? m_pGoxFloor->Height() : 0.0;
    for (size_t t = 0; t < m_vTowerIDs.size(); ++t) {
        const int id = m_vTowerIDs[t];
        // The restraint height of the tower; the project's for a tower ID the
        // model has no tower for.
        double H = 0.0;
        const qtTower* tower = owner ? owner->GetTower(id) : nullptr;  // null for an ID outside the list
        if (tower)
            H = tower->GetRestrictH();
        else if (owner)
            H = owner->GetConstProject().GetRestrictH();
        const double wUp = owner ? owner->GetUpFloorWallWeight(ID, id) : 0.0;
        const double aUp = owner ? owner->GetUpFloorWallWeightAdd(ID, id) : 0.0;
        const double W = m_vWallWeight[t], A = m_vAddWeight[t], D = m_vDeadLoad[t], L = m_vLiveLoad[t];
        // The floor of a storey that no storey of its tower stands on is the
        // tower's roof: its live load does not enter the gravity
        // representative value (GB 50011-2010 5.1.3, roof live load "not
        // counted"); a floor load takes 0.5.
        std::vector<int> ids;
        const double psiL = FloorAboveTower(*this, owner, id, ids) ? 0.5 : 0.0;
        double ge = 0.0;
        if (Reaches(b, H)) {
            ge = 0.5 * W + D + psiL * L + 0.5 * wUp + 0.5 * A + 0.5 * aUp;
        } else if (Reaches(top, H) && h > 0.0) {
            // Only the part of the storey above the restraint level carries
            // its own walls into the seismic mass.
            const double r = 1.0 - (H - b) / h;
            ge = r * 0.5 * W + D + psiL * L + 0.5 * wUp + r * 0.5 * A + 0.5 * aUp;
        }
        m_vGe[t] = ge;
    }
}

double qtFloor::GetUpFloorWallWeight(int towerID) const {
    const qtGlobalData* owner = DataOwner();
    return owner ? owner->GetUpFloorWallWeight(ID, towerID) : 0.0;
}

double qtFloor::GetUpFloorWallWeightAdd(int towerID) const {
    const qtGlobalData* owner = DataOwner();
    return owner ? owner->GetUpFloorWallWeightAdd(ID, towerID) : 0.0;
}

// The walls' own weight per tower alone, from the host wall segments (no
// columns); the small and big walls are left without weight.
void qtFloor::CalcWallWeight() {
    ResizeTowerLists();
    std::fill(m_vWallWeight.begin(), m_vWallWeight.end(), 0.0);
    for (qtSmallWall& sw : m_vSmallWalls)
        sw.SetWallWeight(0.0);
    for (qtBigWall& bw : m_vBigWalls) {
        bw.CalcWallWeight();  // 0: no small wall weighs anything now
        bw.SetAddWeight(0.0);
    }
    for (qtPM2QTWall& link : m_vPM2QTWalls) {
        int towerID = -1;
        if (const qtBigWall* bw = link.GetBigWall()) {
            towerID = bw->GetTowerID();
        } else if (const goxWallSeg* seg = link.GetPMWall()) {
            const goxJoint* j1 = seg->Joint1();
            const int j = j1 ? j1->Index() : -1;
            if (const qtNode* node = GetConstNodeByIndex(j))
                towerID = node->GetTowerID();
        }
        const int t = towerID < 0 ? -1 : GetTowerIndex(towerID);
        // In kN like every other wall weight of the storey (the volume is in
        // mm3 and the unit weight in kN/m3).
        if (t >= 0)
            m_vWallWeight[static_cast<size_t>(t)] += link.CalcWallWeight() / KiveltFun::kUnitK3;
    }
}

// ---------------------------------------------------------------- wall-beam loads of the top frame storey

void qtFloor::SetWBLoad(const std::vector<float>& a1, const std::vector<float>& a2, const std::vector<float>& a3,
                        const std::vector<float>& a4, const std::vector<float>& a5, const std::vector<float>& a6,
                        const std::vector<float>& a7, const std::vector<float>& a8, const std::vector<float>& a9,
                        const std::vector<float>& a10, const std::vector<float>& a11,
                        const std::vector<float>& a12, const std::vector<_qtWBDis>& dis,
                        const std::vector<_qtNodeLoad>& nodeDead, const std::vector<_qtNodeLoad>& nodeLive,
                        size_t first) {
    for (size_t i = 0; i < m_vBeams.size(); ++i) {
        const size_t k = first + i;
        qtWBLoad& load = m_vBeams[i].GetWBLoad();
        load = qtWBLoad();
        if (At(a1, k) > 0.0f) {
            load.SetUniform(At(a1, k), At(a2, k));
        } else if (At(a3, k) > 0.0f || At(a5, k) > 0.0f || At(a7, k) > 0.0f || At(a9, k) > 0.0f) {
            // The axial forces a11 and a12 alone make no load.
            const _qtWBDis d = k < dis.size() ? dis[k] : _qtWBDis();
            load.SetDetail(At(a3, k), At(a4, k), At(a5, k), At(a6, k), At(a7, k), At(a8, k), At(a9, k), At(a10, k),
                           At(a11, k), At(a12, k), d.start1, d.length1, d.start2, d.length2);
        }
    }
    for (size_t j = 0; j < m_vNodes.size(); ++j) {
        const size_t k = first + j;
        qtWBNodeLoad& load = m_vNodes[j].GetWBNodeLoad();
        load = qtWBNodeLoad();
        const _qtNodeLoad d = k < nodeDead.size() ? nodeDead[k] : _qtNodeLoad();
        const _qtNodeLoad l = k < nodeLive.size() ? nodeLive[k] : _qtNodeLoad();
        const bool loaded = d.Fz > 0.0f || l.Fz > 0.0f || std::fabs(d.Mx) > 0.01f || std::fabs(l.Mx) > 0.01f ||
                            std::fabs(d.My) > 0.01f || std::fabs(l.My) > 0.01f;
        if (loaded)
            load.SetData(d.Fz, l.Fz, d.Mx, l.Mx, d.My, l.My);
    }
}

void qtFloor::GetWBLoad(std::vector<float>& b1, std::vector<float>& b2, std::vector<float>& b3,
                        std::vector<float>& b4, std::vector<float>& b5, std::vector<float>& b6,
                        std::vector<float>& b7, std::vector<float>& b8, std::vector<float>& b9,
                        std::vector<float>& b10, std::vector<float>& b11, std::vector<float>& b12,
                        float (*ends)[4], float (*nodeDead)[3], float (*nodeLive)[3], size_t first) const {
    std::vector<float>* lists[12] = {&b1, &b2, &b3, &b4, &b5, &b6, &b7, &b8, &b9, &b10, &b11, &b12};
    for (size_t i = 0; i < m_vBeams.size(); ++i) {
        const size_t k = first + i;
        float v[12] = {};
        float e[4] = {};
        m_vBeams[i].GetWBLoad().GetLoad(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], e);
        for (int c = 0; c < 12; ++c) {
            if (lists[c]->size() <= k)
                lists[c]->resize(k + 1, 0.0f);
            (*lists[c])[k] = v[c];
        }
        if (ends)
            std::copy(std::begin(e), std::end(e), ends[k]);
    }
    for (size_t j = 0; j < m_vNodes.size(); ++j) {
        const size_t k = first + j;
        float d[3] = {}, l[3] = {};
        m_vNodes[j].GetWBNodeLoad().GetData(d[0], d[1], d[2], l[0], l[1], l[2]);
        if (nodeDead)
            std::copy(std::begin(d), std::end(d), nodeDead[k]);
        if (nodeLive)
            std::copy(std::begin(l), std::end(l), nodeLive[k]);
    }
}

// ---------------------------------------------------------------- rooms and floor areas of the towers

double qtFloor::GetRoomAreasOfTower(int towerID) const {
    if (!m_pGoxFloor)
        return 0.0;
    ruvRedlyr(GetStdFlrIndex() + 1);
    int count = 0;
    ruvGetRoomCnt(&count);
    if (count <= 0 || m_pGoxFloor->NumGrid() <= 0)
        return 0.0;
    double sum = 0.0;
    std::vector<int> edges(static_cast<size_t>(kRuvMaxRoomEdges));
    std::vector<double> xs(static_cast<size_t>(kRuvMaxRoomPoints)), ys(xs.size());
    for (int r = 1; r <= count; ++r) {
        std::fill(edges.begin(), edges.end(), 0);
        int n = 0;
        ruvGetRoomEdge(r, &n, edges.data());
        n = std::clamp(n, 0, kRuvMaxRoomEdges);
        bool mine = false;
        for (int e = 0; e < n && !mine; ++e) {
            const goxGrid* grid = m_pGoxFloor->GridByID(edges[static_cast<size_t>(e)]);
            const goxJoint* j = grid ? grid->Joint1() : nullptr;
            const qtNode* node = j ? GetConstNodeByIndex(j->Index()) : nullptr;
            mine = node && node->GetTowerID() == towerID;
        }
        if (!mine)
            continue;
        double cx = 0.0, cy = 0.0;
        ruvGetRoomCenter(r, &cx, &cy);
        int np = 0;
        ruvGetRoomPoly(r, &np, xs.data(), ys.data());
        np = std::clamp(np, 0, kRuvMaxRoomPoints);
        gePoint2dArray pts;
        for (int p = 0; p < np; ++p)
            pts.Add(gePoint2d(xs[static_cast<size_t>(p)], ys[static_cast<size_t>(p)]));
        sum += gePolygon2d(pts).Area();
    }
    return sum;
}

void qtFloor::ResetFloorAreaByTower() { ResetFloorAreaByTower(KiveltFun::GetHostTowersOfFloor(m_nIndex)); }

void qtFloor::ResetFloorAreaByTower(const std::vector<int>& hostTowers) {
    ResizeTowerLists();
    std::vector<int> ids;
    std::vector<double> areas;
    KiveltFun::GetFloorAreaOfTowers(m_nIndex, hostTowers, ids, areas);
    const qtGlobalData* owner = DataOwner();
    const bool byTower = owner && owner->GetConstProject().IsCalcByTower();
    if (!byTower) {
        double sum = 0.0;
        for (double a : areas)
            sum += a;
        if (!m_vFloorArea.empty())
            m_vFloorArea.front() = sum;
        return;
    }
    // A tower the storey does not list has no place for its area: it is
    // left out.
    for (size_t i = 0; i < ids.size() && i < areas.size(); ++i)
        Set(m_vFloorArea, ids[i], areas[i]);
}
