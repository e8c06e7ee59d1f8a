// Host wall-segment links: which small walls lie on a host wall segment and
// how much of it each covers, the segment's self weight and openings, the
// hand-over of its loads to the small walls, the small walls at its two
// sides, and the link's record in the result file.
#include "kivelt/qtPM2QTWall.h"

#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>
#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtSmallWall.h"

namespace {

// A count read from the file: refused above the limit (compared unsigned, so
// a negative count too); a count the rest of the file cannot hold is an end
// of file before anything is allocated.
bool LoadCount(CArchive& ar, unsigned limit, unsigned elementSize, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) * elementSize > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

bool IsNearZero(double v, double tol) { return std::fabs(v) < tol; }

// A load at a host joint to the small walls meeting there, by the shares of
// the storey's joint record (their wall area at the joint). 0 when none
// takes a share.
int PlaceAtJoint(const qtFloor* storey, const goxJoint* joint, double weight, double dead, double live) {
    const qtNode* node = storey && joint ? storey->GetConstNodeByIndex(joint->Index()) : nullptr;
    if (!node)
        return 0;
    const std::vector<qtSmallWall*>& walls = node->GetSmallWalls();
    const std::vector<double>& shares = node->GetShares();
    const size_t n = std::min(walls.size(), shares.size());
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        if (walls[i] && shares[i] > 0.0)
            total += shares[i];
    }
    if (!(total > 0.0))
        return 0;
    for (size_t i = 0; i < n; ++i) {
        if (!walls[i] || !(shares[i] > 0.0))
            continue;
        const double r = shares[i] / total;
        walls[i]->AddWallWeight(weight * r);
        walls[i]->AddDeadLoad(dead * r);
        walls[i]->AddLiveLoad(live * r);
    }
    return 1;
}

// The wall standing over a stretch [u, v] of a segment (mm from its first
// joint), by height: its height at each joint interpolated along it, less
// the openings over the stretch (mm2 of elevation).
struct SegmentElevation {
    double length = 0.0, h1 = 0.0, h2 = 0.0;
    struct Hole {
        double from, to, height;
    };
    std::vector<Hole> holes;

    double Over(double u, double v) const {
        u = std::clamp(u, 0.0, length);
        v = std::clamp(v, 0.0, length);
        if (!(v > u) || !(length > 0.0))
            return 0.0;
        const double hu = h1 + (h2 - h1) * u / length, hv = h1 + (h2 - h1) * v / length;
        double face = (hu + hv) / 2.0 * (v - u);
        for (const Hole& h : holes)
            face -= h.height * std::max(0.0, std::min(v, h.to) - std::max(u, h.from));
        return std::max(0.0, face);
    }
};

}  // namespace

int qtPM2QTWall::Serialize(CArchive&) {
    AfxMessageBox(L"To Del  qtPM2QTWall::Serialize");
    return 1;
}

// ---------------------------------------------------------------- accessors

void qtPM2QTWall::SetPMWall(goxWallSeg* seg) {
    m_pPMWall = seg;
    ID = seg ? seg->Index() : 0;
}

int qtPM2QTWall::GetPMWallID() const { return m_pPMWall ? m_pPMWall->ID() : 0; }

int qtPM2QTWall::GetPMWallIndex() const { return m_pPMWall ? m_pPMWall->Index() : 0; }

int qtPM2QTWall::GetBigWallID() const { return m_pBigWall ? m_pBigWall->GetID() : 0; }

void qtPM2QTWall::GetMat(int& kind, double& M, double& MU) const {
    kind = m_pPMWall ? m_pPMWall->Material() : 0;
    M = m_dM;
    MU = m_dMU;
}

void qtPM2QTWall::GetSmallWallIDs(std::vector<int>& out) const {
    out.clear();
    out.reserve(m_vSmallWalls.size());
    for (const qtSmallWall* sw : m_vSmallWalls)
        out.push_back(sw ? sw->GetID() : -1);
}

void qtPM2QTWall::AddSmallWall(double fraction, qtSmallWall* wall) {
    // A segment holds one piece, or two beside an opening: room for two at
    // once saves growing the lists.
    if (m_vFractions.capacity() == 0) {
        m_vFractions.reserve(2);
        m_vSmallWalls.reserve(2);
    }
    m_vFractions.push_back(fraction);
    m_vSmallWalls.push_back(wall);
}

void qtPM2QTWall::SetSmalWallJG(int flag) {
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw)
            sw->SetJGAdd(flag);
    }
}

int qtPM2QTWall::BHaveHole() const { return m_pPMWall && m_pPMWall->HasHole() ? 1 : 0; }

qtSmallWall* qtPM2QTWall::GetSmallWallByPt(const gePoint2d& p) const {
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw && sw->IsPtOnWall(p))
            return sw;
    }
    return nullptr;
}

// ---------------------------------------------------------------- queries

qtFloor* qtPM2QTWall::GetOwnerFloor() const {
    if (m_pBigWall)
        return m_pBigWall->GetOwnerFloor();
    if (m_pPMWall && m_pPMWall->Owner()) {
        if (qtGlobalData* g = qtGlobalData::Global())
            return g->GetFloor(m_pPMWall->Owner()->Index());
    }
    return nullptr;
}

int qtPM2QTWall::GetTowerID() const {
    if (m_pBigWall)
        return m_pBigWall->GetTowerID();
    const qtFloor* floor = GetOwnerFloor();
    if (!floor || !m_pPMWall || !m_pPMWall->Joint1())
        return 0;
    const qtNode* node = floor->GetConstNodeByIndex(m_pPMWall->Joint1()->Index());
    return node ? node->GetTowerID() : 0;
}

int qtPM2QTWall::HaveExHole() const {
    if (!m_pPMWall || !m_pPMWall->Owner())
        return 0;
    if (m_pPMWall->Owner()->FindNeighbourHole(m_pPMWall, 1, nullptr, nullptr))
        return -1;
    if (m_pPMWall->Owner()->FindNeighbourHole(m_pPMWall, 0, nullptr, nullptr))
        return 1;
    return 0;
}

int qtPM2QTWall::GetExHoleHeightTop(double& height, double& top) const {
    height = 0.0;
    top = 0.0;
    if (!m_pPMWall || !m_pPMWall->Owner())
        return 0;
    const int flags[2] = {1, 0};
    const int results[2] = {-1, 1};
    for (int i = 0; i < 2; ++i) {
        goxWallSeg* adjacent = nullptr;
        if (m_pPMWall->Owner()->FindNeighbourHole(m_pPMWall, flags[i], &adjacent, nullptr) && adjacent) {
            height = adjacent->HoleHeight();
            top = adjacent->HoleTop();
            return results[i];
        }
    }
    return 0;
}

int qtPM2QTWall::GetHoleHeightTop(double& height, double& a, double& b) const {
    height = a = b = 0.0;
    if (!m_pPMWall || !m_pPMWall->HasHole())
        return 0;
    height = m_pPMWall->HoleHeight();
    a = m_pPMWall->HoleSill();
    b = m_pPMWall->HoleTop();
    return 1;
}

double qtPM2QTWall::CalcWallWeight() const {
    if (!m_pPMWall)
        return 0.0;
    const double length = m_pPMWall->Length();
    double face = length * (m_pPMWall->HeightJT1() + m_pPMWall->HeightJT2()) * 0.5;
    if (!GetOwnerFloor() || !m_pPMWall->Owner())
        return 0.0;
    // Openings of the neighbours reaching in over either joint.
    for (int flag : {1, 0}) {
        goxWallSeg* adjacent = nullptr;
        double reach = 0.0;
        if (m_pPMWall->Owner()->FindNeighbourHole(m_pPMWall, flag, &adjacent, &reach) && adjacent)
            face -= adjacent->HoleHeight() * std::min(reach, length);
    }
    // The part of its own opening that lies on the segment.
    if (m_pPMWall->HasHole()) {
        double width = m_pPMWall->HoleWidth();
        width += std::min(m_pPMWall->SolidLengthBefore(), 0.0);
        width += std::min(m_pPMWall->SolidLengthAfter(), 0.0);
        face -= m_pPMWall->HoleHeight() * width;
    }
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return 0.0;
    const double unit =
        m_pPMWall->IsConcrete() ? g->GetMatVolWeight(1) : g->GetWallVolWeightOfTow(GetTowerID());
    return m_pPMWall->Thickness() * face * unit;
}

double qtPM2QTWall::GetSWallLength() const {
    if (!m_pPMWall)
        return 0.0;
    double sum = 0.0;
    for (double f : m_vFractions)
        sum += f;
    return sum * m_pPMWall->Length();
}

double qtPM2QTWall::GetSWallArea() const { return m_pPMWall ? GetSWallLength() * m_pPMWall->Thickness() : 0.0; }

// ---------------------------------------------------------------- loads

void qtPM2QTWall::DistributeLoad(double weight, double dead, double live) {
    const size_t n = std::min(m_vSmallWalls.size(), m_vFractions.size());
    if (n == 0) {
        // No small wall lies on the segment (an opening or a dropped pier
        // covers it): its big wall hands the loads to the next piece, so
        // that no load is lost.
        if (m_pBigWall && m_pPMWall)
            m_pBigWall->DistributePMWallLoad(m_pPMWall->Index(), dead, live, weight);
        return;
    }
    double total = 0.0;
    for (size_t i = 0; i < n; ++i)
        total += m_vFractions[i];
    for (size_t i = 0; i < n; ++i) {
        qtSmallWall* sw = m_vSmallWalls[i];
        if (!sw)
            continue;
        // Fractions that sum to nothing share the loads equally, so that no
        // load is lost.
        const double share = total > 0.0 ? m_vFractions[i] / total : 1.0 / static_cast<double>(n);
        sw->AddWallWeight(weight * share);
        sw->AddDeadLoad(dead * share);
        sw->AddLiveLoad(live * share);
    }
}

void qtPM2QTWall::DistributeLoad(double value, int kind) {
    switch (kind) {
        case 1: DistributeLoad(value, 0.0, 0.0); break;
        case 2: DistributeLoad(0.0, value, 0.0); break;
        case 3: DistributeLoad(0.0, 0.0, value); break;
        default: break;
    }
}

int qtPM2QTWall::DistributeLoadByNode(double w1, double w2, double d1, double d2, double l1, double l2) {
    if (!m_pPMWall)
        return 1;
    int placed = 1;
    const goxJoint* joints[2] = {m_pPMWall->Joint1(), m_pPMWall->Joint2()};
    const double w[2] = {w1, w2};
    const double d[2] = {d1, d2};
    const double l[2] = {l1, l2};
    for (int i = 0; i < 2; ++i) {
        // A negative value (an uplift) is placed too, so that the segment's
        // loads add up whatever their signs.
        if (w[i] == 0.0 && d[i] == 0.0 && l[i] == 0.0)
            continue;
        if (m_pBigWall && m_pBigWall->DistributeNodeLoadToSmlWall(joints[i], w[i], d[i], l[i]))
            continue;
        // No piece of the wall stands at the joint: what the segment puts
        // there spans an opening (a lintel, or a wall that is one opening
        // wide) and bears on the walls meeting at the joint.
        if (PlaceAtJoint(GetOwnerFloor(), joints[i], w[i], d[i], l[i]))
            continue;
        // No other wall there: the small walls on the segment share it by
        // covered fraction.
        if (!m_vSmallWalls.empty())
            DistributeLoad(w[i], d[i], l[i]);
        else
            placed = 0;
    }
    return placed;
}

void qtPM2QTWall::DistributeLoadAlong(double weight, double selfDead, double d1, double d2, double l1, double l2,
                                      EndRest rest[2]) {
    rest[0] = rest[1] = EndRest();
    const double tol = xTol::kTolDefault.Length();
    const goxCntWall* wall = m_pBigWall ? m_pBigWall->GetCntWallPtr() : nullptr;
    const int k = wall && m_pPMWall ? wall->SegPos(m_pPMWall) : -1;
    const double Ls = m_pPMWall ? m_pPMWall->Length() : 0.0;

    // Where each small wall lies on the segment, mm from its first joint.
    struct Pier {
        qtSmallWall* wall;
        double from, to;
    };
    std::vector<Pier> piers;
    if (k >= 0 && Ls > tol) {
        // Small walls lie at fractions of the continuous wall's length with
        // the crossing walls' end pieces, from e0 before its first joint.
        double L = 0.0, e0 = 0.0;
        m_pBigWall->GetWallLenAndStart(L, e0);
        const double a = m_pBigWall->GetJointDistance(k), b = m_pBigWall->GetJointDistance(k + 1);
        const bool reversed = wall->IsReversed(k);
        for (qtSmallWall* sw : m_vSmallWalls) {
            if (!sw)
                continue;
            const double x1 = std::max(sw->GetParaStart() * L - e0, a);
            const double x2 = std::min(sw->GetParaEnd() * L - e0, b);
            if (!(x2 - x1 > tol))
                continue;
            piers.push_back(reversed ? Pier{sw, b - x2, b - x1} : Pier{sw, x1 - a, x2 - a});
        }
        std::sort(piers.begin(), piers.end(), [](const Pier& p, const Pier& q) { return p.from < q.from; });
    }
    if (piers.empty()) {
        // No pier stands on the segment (its opening covers it) or the
        // segment cannot be placed along its wall: its loads go to its two
        // joints, half its weight at each.
        const double w = weight / 2.0, s = selfDead / 2.0;
        const double end1[3] = {w, s + d1, l1}, end2[3] = {w, s + d2, l2};
        if (!DistributeLoadByNode(end1[0], 0.0, end1[1], 0.0, end1[2], 0.0))
            rest[0] = {end1[0], end1[1], end1[2]};
        if (!DistributeLoadByNode(0.0, end2[0], 0.0, end2[1], 0.0, end2[2]))
            rest[1] = {end2[0], end2[1], end2[2]};
        return;
    }

    // The tributary stretches: each pier to the middle of the gap on either
    // side; a gap between a joint and the first (last) pier half to the pier
    // and half to the joint.
    const size_t n = piers.size();
    std::vector<double> cut(n + 1);
    cut[0] = piers.front().from > tol ? piers.front().from / 2.0 : 0.0;
    for (size_t i = 1; i < n; ++i)
        cut[i] = (piers[i - 1].to + piers[i].from) / 2.0;
    cut[n] = piers.back().to < Ls - tol ? (piers.back().to + Ls) / 2.0 : Ls;

    // The segment's own weight by the wall standing over each stretch.
    SegmentElevation elevation;
    elevation.length = Ls;
    elevation.h1 = m_pPMWall->HeightJT1();
    elevation.h2 = m_pPMWall->HeightJT2();
    if (m_pPMWall->HasHole()) {
        const double from = m_pPMWall->SolidLengthBefore(), to = Ls - m_pPMWall->SolidLengthAfter();
        elevation.holes.push_back({std::max(0.0, from), std::min(Ls, to), m_pPMWall->HoleHeight()});
    }
    if (const goxModelFloor* owner = m_pPMWall->Owner()) {
        for (int flag : {1, 0}) {
            goxWallSeg* adjacent = nullptr;
            double reach = 0.0;
            if (owner->FindNeighbourHole(m_pPMWall, flag, &adjacent, &reach) && adjacent && reach > 0.0) {
                reach = std::min(reach, Ls);
                elevation.holes.push_back(flag == 1 ? SegmentElevation::Hole{0.0, reach, adjacent->HoleHeight()}
                                                    : SegmentElevation::Hole{Ls - reach, Ls, adjacent->HoleHeight()});
            }
        }
    }
    const double face = elevation.Over(0.0, Ls);
    auto weightShare = [&](double u, double v) {
        return face > 0.0 ? elevation.Over(u, v) / face : (v - u) / Ls;
    };

    // The segment's line loads over a stretch (mm from its first joint).
    auto over = [Ls](double e1, double e2, double u, double v) {
        double F = 0.0, M = 0.0;
        KiveltFun::GetEndLoadLinePart(e1, e2, u / Ls, v / Ls, F, M);
        return F;
    };
    for (size_t i = 0; i < n; ++i) {
        const double u = cut[i], v = cut[i + 1];
        const double share = weightShare(u, v);
        qtSmallWall* sw = piers[i].wall;
        sw->AddWallWeight(weight * share);
        sw->AddDeadLoad(selfDead * share + over(d1, d2, u, v));
        sw->AddLiveLoad(over(l1, l2, u, v));
    }
    // The half gaps at the joints.
    const double ends[2][2] = {{0.0, cut[0]}, {cut[n], Ls}};
    for (int e = 0; e < 2; ++e) {
        const double u = ends[e][0], v = ends[e][1];
        if (!(v - u > tol))
            continue;
        const double share = weightShare(u, v);
        const double w = weight * share, d = selfDead * share + over(d1, d2, u, v), l = over(l1, l2, u, v);
        const int placed = e == 0 ? DistributeLoadByNode(w, 0.0, d, 0.0, l, 0.0) : DistributeLoadByNode(0.0, w, 0.0, d, 0.0, l);
        if (!placed)
            rest[e] = {w, d, l};
    }
}

int qtPM2QTWall::DistributeLoad_old(double w, double d1, double d2, double l1, double l2) {
    // End dead loads of opposite signs are evened out about their mean: the
    // lower end keeps two thirds of the mean, the higher end four thirds
    // (the sum stays the same). The live loads follow the dead loads' order.
    if (d1 * d2 < -0.01) {
        constexpr double kShift = 0.3333;
        const double md = (d1 + d2) * 0.5;
        const double ml = (l1 + l2) * 0.5;
        const double dLow = md - kShift * md, dHigh = md + kShift * md;
        const double lLow = ml - kShift * ml, lHigh = ml + kShift * ml;
        if (d1 <= d2) {
            d1 = dLow;
            d2 = dHigh;
            l1 = lLow;
            l2 = lHigh;
        } else {
            d1 = dHigh;
            d2 = dLow;
            l1 = lHigh;
            l2 = lLow;
        }
    }
    qtSmallWall* first = nullptr;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw) {
            first = sw;
            break;
        }
    }
    if (!first)
        return 0;
    const goxJoint* j1 = m_pPMWall ? m_pPMWall->Joint1() : nullptr;
    const goxJoint* j2 = m_pPMWall ? m_pPMWall->Joint2() : nullptr;
    // A small wall standing on an end joint of the segment takes that end's
    // loads.
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        for (const goxJoint* j : sw->GetJointPtrVector()) {
            if (!j)
                continue;
            if (j == j1) {
                sw->AddDeadLoad(d1);
                sw->AddLiveLoad(l1);
                d1 = l1 = 0.0;
            } else if (j == j2) {
                sw->AddDeadLoad(d2);
                sw->AddLiveLoad(l2);
                d2 = l2 = 0.0;
            }
        }
    }
    // An end load no small wall of the segment stands under goes to the
    // walls meeting at that joint; the first small wall takes it when the
    // joint hands it to none (whatever its sign, so that the loads add up).
    qtFloor* storey = GetOwnerFloor();
    const auto place = [&](const goxJoint* j, double d, double l) {
        if (d == 0.0 && l == 0.0)
            return;
        qtNode* node = storey && j ? storey->GetNodeByIndex(j->Index()) : nullptr;
        if (node && node->DistributeLoadToWalls(d, l))
            return;
        first->AddDeadLoad(d);
        first->AddLiveLoad(l);
    };
    place(j1, d1, l1);
    place(j2, d2, l2);
    // The self weight by covered fraction.
    DistributeLoad(w, 0.0, 0.0);
    return 1;
}

void qtPM2QTWall::DistributeWallWeight(double w1, double w2) {
    if (!m_pPMWall)
        return;
    const goxJoint* j1 = m_pPMWall->Joint1();
    const goxJoint* j2 = m_pPMWall->Joint2();
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (!sw)
            continue;
        for (const goxJoint* j : sw->GetJointPtrVector()) {
            if (!j)
                continue;
            if (j == j1) {
                sw->AddWallWeight(w1);
                w1 = 0.0;
            } else if (j == j2) {
                sw->AddWallWeight(w2);
                w2 = 0.0;
            }
        }
    }
    qtSmallWall* first = nullptr;
    for (qtSmallWall* sw : m_vSmallWalls) {
        if (sw) {
            first = sw;
            break;
        }
    }
    if (!first) {
        if (m_pBigWall)
            m_pBigWall->DistributePMWallLoad(m_pPMWall->Index(), 0.0, 0.0, w1 + w2);
        return;
    }
    if (w1 > 0.0)
        first->AddWallWeight(w1);
    if (w2 > 0.0)
        first->AddWallWeight(w2);
}

// ---------------------------------------------------------------- small walls at the segment's sides

void qtPM2QTWall::GetSWallIDLen(int& id1, double& len1, int& id2, double& len2) const {
    id1 = id2 = -1;
    len1 = len2 = 0.0;
    if (m_vSmallWalls.empty() || m_vSmallWalls.size() != m_vFractions.size() || !m_pPMWall || !m_pBigWall)
        return;
    const goxCntWall* wall = m_pBigWall->GetCntWallPtr();
    if (!wall)
        return;
    const int k = wall->SegPos(m_pPMWall);
    if (k < 0)
        return;
    const bool rev = wall->IsReversed(k);
    const double length = m_pPMWall->Length();
    double a = 0.0;
    double b = 0.0;
    if (!m_pPMWall->HasHole()) {
        const goxModelFloor* owner = m_pPMWall->Owner();
        if (!owner)
            return;
        goxWallSeg* adjacent = nullptr;
        double reach = 0.0;
        if (owner->FindNeighbourHole(m_pPMWall, 1, &adjacent, &reach) && adjacent && reach > 0.0) {
            // The neighbour's opening covers the segment from its first joint.
            a = rev ? length - reach : 0.0;
            b = rev ? 0.0 : length - reach;
        } else if (owner->FindNeighbourHole(m_pPMWall, 0, &adjacent, &reach) && adjacent && reach > 0.0) {
            a = rev ? 0.0 : length - reach;
            b = rev ? length - reach : 0.0;
        }
    } else {
        a = rev ? m_pPMWall->SolidLengthAfter() : m_pPMWall->SolidLengthBefore();
        b = rev ? m_pPMWall->SolidLengthBefore() : m_pPMWall->SolidLengthAfter();
        a = std::max(a, 0.0);
        b = std::max(b, 0.0);
    }
    const double tol = 10.0;
    if (m_vSmallWalls.size() == 1) {
        const qtSmallWall* sw = m_vSmallWalls.front();
        const int i = sw ? sw->GetIndexInBigWall() : -1;
        const bool aZero = IsNearZero(a, tol);
        const bool bZero = IsNearZero(b, tol);
        if (aZero && !bZero) {
            id2 = i;
            len2 = b;
            len1 = 0.0;
        } else if (aZero) {
            id1 = i;
            len1 = length;
        } else if (bZero) {
            id1 = i;
            len1 = a;
            len2 = 0.0;
        }
        return;
    }
    if (m_vSmallWalls.size() == 2) {
        // The small walls registered in wall order and a, b are measured in
        // the wall's direction, so the first is on the start side whether
        // the segment runs with the wall or against it.
        id1 = m_vSmallWalls[0] ? m_vSmallWalls[0]->GetIndexInBigWall() : -1;
        id2 = m_vSmallWalls[1] ? m_vSmallWalls[1]->GetIndexInBigWall() : -1;
        len1 = a;
        len2 = b;
    }
}

void qtPM2QTWall::GetSWallIDLen(int& id1, double& len1, int& id2, double& len2, int mode) const {
    GetSWallIDLen(id1, len1, id2, len2);
    if (mode != 1 || !m_pBigWall || !m_pPMWall)
        return;
    const goxCntWall* wall = m_pBigWall->GetCntWallPtr();
    if (!wall)
        return;
    const int k = wall->SegPos(m_pPMWall);
    if (k < 0 || !wall->IsReversed(k))
        return;
    if (id2 < 0 && !m_pPMWall->HasHole() && HaveExHole() == 0)
        return;
    std::swap(id1, id2);
    std::swap(len1, len2);
}

void qtPM2QTWall::GetSWallIDOfFloorLen(int& id1, double& len1, int& id2, double& len2, int mode) const {
    GetSWallIDLen(id1, len1, id2, len2, mode);
    if (!m_pBigWall)
        return;
    for (int* id : {&id1, &id2}) {
        if (*id < 0)
            continue;
        const qtSmallWall* sw = m_pBigWall->GetSmallWall(*id);
        *id = sw ? sw->GetID() : -1;
    }
}

void qtPM2QTWall::ResetGoxModelPtr(goxModelFloor* floor) { m_pPMWall = floor ? floor->WallSegAt(ID) : nullptr; }

// ---------------------------------------------------------------- record

int qtPM2QTWall::SerializeForCreate(CArchive& ar, const goxModelFloor* floor) {
    if (ar.IsStoring()) {
        // The record names its segment by the host index: a link without
        // segment cannot be written.
        if (!m_pPMWall)
            return 0;
        if (!qtObject::SerializeForCreate(ar))
            return 0;
        ar << m_pPMWall->Index();
        ar << static_cast<int>(m_vSmallWalls.size());
        for (const qtSmallWall* sw : m_vSmallWalls)
            ar << (sw ? sw->GetID() : -1);
        ar << static_cast<int>(m_vFractions.size());
        for (double f : m_vFractions)
            ar << f;
        ar << (m_pBigWall ? m_pBigWall->GetID() : -1);
        ar << m_dM << m_dMU;
        return 1;
    }
    if (!qtObject::SerializeForCreate(ar))
        return 0;
    int index = -1;
    ar >> index;
    qtGlobalData* model = qtGlobalData::GetPtrWhenReadFile();
    if (!model)
        model = qtGlobalData::Global();
    qtFloor* storey = model && floor ? model->GetFloor(floor->Index()) : nullptr;
    if (!storey)
        return 0;
    m_pPMWall = floor->WallSegAt(index);
    int n = 0;
    if (!LoadCount(ar, kMaxRecordCount, 4, n))
        return 0;
    m_vSmallWalls.assign(static_cast<size_t>(n), nullptr);
    for (qtSmallWall*& sw : m_vSmallWalls) {
        int id = -1;
        ar >> id;
        sw = storey->GetSmallWall(id);
    }
    if (!LoadCount(ar, kMaxRecordCount, 8, n))
        return 0;
    m_vFractions.assign(static_cast<size_t>(n), 0.0);
    for (double& f : m_vFractions)
        ar >> f;
    int owner = -1;
    ar >> owner;
    m_pBigWall = owner >= 0 ? storey->GetBigWall(owner) : nullptr;
    ar >> m_dM >> m_dMU;
    return 1;
}
