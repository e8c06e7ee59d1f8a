// Local-compression points of a storey: the joints where the end of a main
// beam bears on masonry walls, the storey's vertical loads from the host's
// load take-down, and the bearing check of every point.
#include "kivelt/qtFloor.h"

#include <GoxData/goxModelFloor.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvTransLoad.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "LocPressLoadTables.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"

namespace {

// Masonry material codes of the host's wall segments.
bool IsMasonryCode(int code) { return code == 1 || code == 2 || code == 3 || code == 17; }

LocPressLoadTables g_tables;

// Classifies main joint j: the number of wall segments there (0 when one of
// them is not masonry), the number of beams that end there without running
// along one of those walls, and the main-beam index of such a beam (-1 when
// none). The walls' directions are kept in a list as long as the joint has
// walls.
void GetLocPressJointInfo(goxModelFloor* host, int j, int& wallNum, int& beamNum, int& beam) {
    wallNum = 0;
    beamNum = 0;
    beam = -1;
    const goxJoint* joint = host ? host->JointMainAt(j) : nullptr;
    if (!joint)
        return;
    std::vector<goxWallSeg*> walls;
    std::vector<goxBeamSeg*> beams;
    wallNum = host->FindWallsByJoint(joint, walls, 1);
    beamNum = host->FindBeamsByJoint(joint, beams, 1);

    std::vector<xAngle> directions;
    directions.reserve(walls.size());
    for (const goxWallSeg* w : walls) {
        if (!w || !IsMasonryCode(w->Material())) {
            wallNum = 0;
            return;
        }
        directions.push_back(w->DirectionAtJT(joint));
    }
    for (const goxBeamSeg* b : beams) {
        if (!b) {
            --beamNum;
            continue;
        }
        const xAngle d = b->DirectionAtJT(joint);
        const bool along = std::any_of(directions.begin(), directions.end(),
                                       [&](const xAngle& w) { return d.IsEqualTo(w, xTol::kTolDefault); });
        if (along)
            --beamNum;
        else
            beam = b->MainIndex();
    }
}

// What wall segment k of the storey (host storey number, from 1) carries
// down along it for one load case of the take-down (kAlongBottom), on a
// segment of length L: false when the take-down gives no shape.
struct AlongRecords {
    int capacity = 64;
    std::unique_ptr<double[][5]> buffer = std::make_unique<double[][5]>(64);
};
bool ReadAlong(int storey, int k, int loadCase, double L, AlongRecords& records, qtPM2QTWall::AlongLoad& out) {
    out = qtPM2QTWall::AlongLoad();
    int count = StructModelTransLoad::GetLoadAlong(storey, kTransLoadWalls, k, kAlongBottom, loadCase,
                                                   records.buffer.get(), records.capacity);
    if (count > records.capacity) {
        records.capacity = count;
        records.buffer = std::make_unique<double[][5]>(static_cast<size_t>(count));
        count = StructModelTransLoad::GetLoadAlong(storey, kTransLoadWalls, k, kAlongBottom, loadCase,
                                                   records.buffer.get(), records.capacity);
    }
    if (count < 0 || count > records.capacity)
        return false;
    for (int r = 0; r < count; ++r)
        out.AddRecord(records.buffer[r], L);
    return true;
}

// The existing point of joint j; -1 when the storey has none.
int FindPointOfJoint(const std::vector<qtLocPress>& points, int j) {
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].GetJoint() == j)
            return static_cast<int>(i);
    return -1;
}

// A point with a pad the user gave it.
bool HasPad(const qtLocPress& p) { return qtLocPress::IsRigidPad(p.GetType()) || p.GetType() == qtLocPress::kPadBeam; }

// The point search of one storey and the beam-end and area steps of each
// point. Regenerating makes one new record per qualifying joint, which takes
// the pad of its joint from `pads` (the pad is then taken out of the list);
// otherwise each qualifying joint recalculates the existing record of that
// joint (its pad as it stands), and a record whose joint no longer
// qualifies is left unchecked.
void GenLocPressPoints(qtFloor* floor, int regenerate, std::vector<qtLocPress>& points,
                       std::vector<qtLocPress>& pads) {
    goxModelFloor* host = floor ? floor->GetGoxModelFloor() : nullptr;
    if (!host)
        return;
    const int n = host->NumJointMain();
    if (regenerate)
        points.clear();
    else
        for (qtLocPress& p : points)
            p.ResetPara();
    if (n < 1)
        return;

    ReadLocPressLoads(floor);
    // The member loads of the walls and the walls' grades are those of the
    // storey's standard storey.
    ruvRedlyr(host->StdFlrNo() + 1);

    for (int j = 0; j < n; ++j) {
        int wallNum = 0, beamNum = 0, beam = -1;
        GetLocPressJointInfo(host, j, wallNum, beamNum, beam);
        if (beamNum != 1 || wallNum <= 0 || beam < 0 || host->ColSegAtJoint(j))
            continue;
        int k = -1;
        if (regenerate) {
            qtLocPress p;
            p.SetDataOwner(floor->DataOwner());
            p.SetFloorID(floor->GetID(), static_cast<int>(points.size()));
            p.SetJointBeamWall(j, beam, wallNum);
            p.SetType(qtLocPress::kPadNone);
            const auto pad = std::find_if(pads.begin(), pads.end(),
                                          [j](const qtLocPress& kept) { return kept.GetJoint() == j; });
            if (pad != pads.end()) {
                p.SetBlockData(*pad);
                pads.erase(pad);
            }
            points.push_back(p);
            k = static_cast<int>(points.size()) - 1;
        } else {
            k = FindPointOfJoint(points, j);
            if (k < 0)
                continue;
            points[static_cast<size_t>(k)].SetJointBeamWall(j, beam, wallNum);
        }
        qtLocPress::CalcLocPressBeamEnd(host, j, beam, k, points);
        qtLocPress::CalcLocPressArea(host, j, beam, k, points);
    }
    ClearLocPressLoads();
}

}  // namespace

// ---------------------------------------------------------------- load tables

double LocPressLoadTables::At(const std::vector<float>& list, int j) {
    return j >= 0 && static_cast<size_t>(j) < list.size() ? static_cast<double>(list[static_cast<size_t>(j)]) : 0.0;
}

LocPressLoadTables& LocPressLoads() { return g_tables; }

void ClearLocPressLoads() {
    g_tables.storeyNumber = -1;
    g_tables.storey = nullptr;
    g_tables.jointTopDead.clear();
    g_tables.jointTopLive.clear();
    g_tables.jointDead.clear();
    g_tables.jointLive.clear();
    g_tables.wallDead.clear();
    g_tables.wallLive.clear();
    g_tables.wallWeight.clear();
}

int ReadLocPressLoads(qtFloor* floor) {
    ClearLocPressLoads();
    goxModelFloor* host = floor ? floor->GetGoxModelFloor() : nullptr;
    if (!host)
        return 0;
    const int storey = host->Index() + 1;
    g_tables.storeyNumber = storey;
    g_tables.storey = floor;
    const int nJ = host->NumJointMain();
    const int nW = host->NumWallSeg();
    const bool ruv = qtGlobalData::GetTestFlag(1) != 0;
    using T = StructModelTransLoad;

    // Every query is told the sizes of the arrays it fills.
    const size_t joints = static_cast<size_t>(std::max(nJ, 0));
    g_tables.jointTopDead.assign(joints, 0.0f);
    g_tables.jointTopLive.assign(joints, 0.0f);
    if (ruv)
        T::ruvGetLoadPointTop(storey, g_tables.jointTopDead.data(), g_tables.jointTopLive.data(), nJ);
    else
        T::GetLoadPointTop(storey, g_tables.jointTopDead.data(), g_tables.jointTopLive.data(), nJ);

    g_tables.jointDead.assign(joints, 0.0f);
    g_tables.jointLive.assign(joints, 0.0f);
    if (ruv) {
        T::ruvGetLoadPoint(storey, g_tables.jointDead.data(), g_tables.jointLive.data(), nJ);
    } else if (storey == 1) {
        if (nW > 0) {
            // The wall arrays of this call are not used: the wall tables
            // below come from the member-top query.
            std::vector<float> P(static_cast<size_t>(nW)), R(P), Q(P), Tl(P);
            T::GetLoadToBase(1, g_tables.jointDead.data(), g_tables.jointLive.data(), P.data(), R.data(), Q.data(),
                             Tl.data(), nJ, nW);
        }
    } else {
        T::GetLoadPoint(storey, g_tables.jointDead.data(), g_tables.jointLive.data(), nJ);
    }

    // What each wall carries down along it: its slab and member loads, what
    // the walls above hand down along it, and its own weight, which the
    // bearing check takes off again (it acts below the bearing). Where the
    // take-down gives no shape, the line loads of the segment's end loads.
    const size_t walls = static_cast<size_t>(std::max(nW, 0));
    std::vector<float> P(walls, 0.0f), Q(P), R(P), Tl(P), w1(P), w3(P);
    if (nW > 0) {
        if (ruv) {
            T::ruvGetLoadWall(storey, P.data(), Q.data(), R.data(), Tl.data(), nW);
            T::ruvGetLoadWallWa(storey, w1.data(), nullptr, w3.data(), nullptr, nW);
        } else {
            T::GetLoadWall(storey, P.data(), Q.data(), R.data(), Tl.data(), nW);
            T::GetLoadWallWa(storey, w1.data(), nullptr, w3.data(), nullptr, nW);
        }
    }
    g_tables.wallDead.assign(walls, {});
    g_tables.wallLive.assign(walls, {});
    g_tables.wallWeight.assign(walls, {});
    AlongRecords records;
    for (size_t k = 0; k < walls; ++k) {
        const goxWallSeg* seg = host->WallSegAt(static_cast<int>(k));
        const double L = seg ? seg->Length() : 0.0;
        qtPM2QTWall::AlongLoad* shapes[3] = {&g_tables.wallDead[k], &g_tables.wallLive[k], &g_tables.wallWeight[k]};
        const int cases[3] = {kAlongDead, kAlongLive, kAlongWeight};
        bool read = true;
        for (int c = 0; c < 3 && read; ++c)
            read = ReadAlong(storey, static_cast<int>(k), cases[c], L, records, *shapes[c]);
        if (!read) {
            g_tables.wallDead[k] = qtPM2QTWall::AlongLoad::FromEndLoads(P[k], R[k], L);
            g_tables.wallLive[k] = qtPM2QTWall::AlongLoad::FromEndLoads(Q[k], Tl[k], L);
            g_tables.wallWeight[k] = qtPM2QTWall::AlongLoad::FromEndLoads(w1[k], w3[k], L);
        }
    }
    return 1;
}

// ---------------------------------------------------------------- the storey step

void qtFloor::CalcLocPress(int regenerate) {
    // The user's pads go through the points made anew by their joint: those
    // of the storey's own points and those kept while the model was
    // converted anew (the storey's own are the later input).
    std::vector<qtLocPress> pads;
    if (regenerate) {
        if (qtGlobalData* owner = DataOwner())
            pads = owner->TakeKeptPads(ID);
        for (const qtLocPress& p : m_vLocPress) {
            if (!HasPad(p))
                continue;
            const int j = p.GetJoint();
            pads.erase(std::remove_if(pads.begin(), pads.end(),
                                      [j](const qtLocPress& kept) { return kept.GetJoint() == j; }),
                       pads.end());
            pads.push_back(p);
        }
        m_vLocPress.clear();
    }
    if (!m_pGoxFloor || m_pGoxFloor->NumBeamSegMain() == 0) {
        // Nothing to recalculate the kept points against: none of them holds
        // a check any more.
        for (qtLocPress& p : m_vLocPress)
            p.ResetPara();
    } else {
        GenLocPressPoints(this, regenerate, m_vLocPress, pads);
        qtLocPress::CheckLocPress(this, m_vLocPress);
    }
    // A pad whose joint has no point any more is said once and dropped.
    for (const qtLocPress& lost : pads)
        qtGlobalData::ReportLostPad(lost);
}

// ---------------------------------------------------------------- pads kept through a new calculation

void qtGlobalData::KeepTypedPads() {
    for (qtFloor& f : m_vFloors) {
        for (const qtLocPress& p : *f.GetLocPressVector()) {
            if (!HasPad(p))
                continue;
            const auto same = [&p](const qtLocPress& kept) {
                return kept.GetFloorID() == p.GetFloorID() && kept.GetJoint() == p.GetJoint();
            };
            m_vKeptPads.erase(std::remove_if(m_vKeptPads.begin(), m_vKeptPads.end(), same), m_vKeptPads.end());
            m_vKeptPads.push_back(p);
        }
    }
}

std::vector<qtLocPress> qtGlobalData::TakeKeptPads(int storeyID) {
    std::vector<qtLocPress> taken;
    const auto of = [storeyID](const qtLocPress& kept) { return kept.GetFloorID() == storeyID; };
    std::copy_if(m_vKeptPads.begin(), m_vKeptPads.end(), std::back_inserter(taken), of);
    m_vKeptPads.erase(std::remove_if(m_vKeptPads.begin(), m_vKeptPads.end(), of), m_vKeptPads.end());
    return taken;
}

void qtGlobalData::ReportLostPad(const qtLocPress& pad) {
    CString line;
    line.Format(L"第%d层节点编号%d的%s已无对应的局压节点，未予保留。", pad.GetFloorID() + 1, pad.GetJoint() + 1,
                qtLocPress::GetTypeString(pad.GetType()));
    CommandFunc::RefPrint(line.GetString(), 1);
}

void qtFloor::GetLocPressVecByTowID(int towerID, std::vector<qtLocPress*>& out) {
    out.clear();
    for (qtLocPress& p : m_vLocPress) {
        const qtNode* node = GetConstNodeByIndex(p.GetJoint());
        if (node && node->GetTowerID() == towerID)
            out.push_back(&p);
    }
}
