// Host wall-segment links: which small walls lie on a host wall segment and
// how much of it each covers, the segment's self weight and openings, the
// hand-over of its loads to the small walls, the small walls at its two
// sides, and the link's record in the result file.
#include "kivelt/qtPM2QTWall.h"

#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>
#include <afxwin.h>
#include <ruvLoadAlong.h>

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
    // The unit weight of the wall's own material, as the host's take-down
    // weighs it: concrete, steel, masonry (fired brick and the like), block
    // masonry; whatever the tower's structure type.
    int kind = 0;
    switch (m_pPMWall->Material()) {
        case 6: kind = 1; break;
        case 5: kind = 2; break;
        case 1:
        case 17: kind = 3; break;
        case 2:
        case 3: kind = 4; break;
        default: break;
    }
    return kind > 0 ? m_pPMWall->Thickness() * face * g->GetMatVolWeight(kind) : 0.0;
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

void qtPM2QTWall::AlongLoad::AddRecord(const double (&r)[5], double L) {
    ruvloadalong::ReadRecord(
        r, L, [this](double s0, double s1, double q0, double q1) { lines.push_back(Line{s0, s1, q0, q1}); },
        [this](double s, double P) { points.push_back(Point{s, P}); });
}

qtPM2QTWall::AlongLoad qtPM2QTWall::AlongLoad::FromEndLoads(double a, double b, double L) {
    AlongLoad out;
    if (!(L > 0.0))
        return out;
    // kN over L mm as kN/m.
    const double F = a + b, perM = KiveltFun::kUnitK1 / L;
    if (a >= 0.0 && b >= 0.0 && F > 0.0 && (b > 2.0 * a || a > 2.0 * b)) {
        const bool atEnd = b > 2.0 * a;
        const double c = std::max(3.0 * (atEnd ? a : b) / F, 1.0e-6) * L;
        const double peak = 2.0 * F / c * KiveltFun::kUnitK1;
        if (atEnd)
            out.lines.push_back(Line{L - c, L, 0.0, peak});
        else
            out.lines.push_back(Line{0.0, c, peak, 0.0});
        return out;
    }
    const double q0 = (4.0 * a - 2.0 * b) * perM, q1 = (4.0 * b - 2.0 * a) * perM;
    if (q0 != 0.0 || q1 != 0.0)
        out.lines.push_back(Line{0.0, L, q0, q1});
    return out;
}

void qtPM2QTWall::DistributeLoadAlong(const AlongLoads& loads, EndRest rest[2]) {
    rest[0] = rest[1] = EndRest();
    const double tol = xTol::kTolDefault.Length();
    // A point load within this of a pier's edge or a joint stands there (mm).
    constexpr double kAtEdge = 1.0;
    const goxCntWall* wall = m_pBigWall ? m_pBigWall->GetCntWallPtr() : nullptr;
    const int k = wall && m_pPMWall ? wall->SegPos(m_pPMWall) : -1;
    const double Ls = m_pPMWall ? m_pPMWall->Length() : 0.0;

    // Where each small wall lies on the segment, mm from its first joint.
    struct Pier {
        qtSmallWall* wall;
        double from, to;
    };
    // The lists below are the thread's, kept with their room from one
    // segment to the next (nothing they hold outlives the call).
    thread_local std::vector<Pier> piers;
    piers.clear();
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

    // What each case puts at each end of the segment and on each pier; the
    // cases are weight, dead, live.
    struct Put {
        double v[3] = {0.0, 0.0, 0.0};
    };
    const size_t n = piers.size();
    thread_local std::vector<Put> onPier;
    onPier.assign(n, Put());
    Put atEnd[2];
    Put standing[2];  // the wall under the openings, by the lever rule to the two ends
    const AlongLoad* cases[3] = {&loads.weight, &loads.dead, &loads.live};

    if (piers.empty()) {
        // No pier stands on the segment (its opening covers it) or the
        // segment cannot be placed along its wall: its loads go to its two
        // joints as a simply supported member's end loads.
        for (int c = 0; c < 3; ++c) {
            double at1 = 0.0, at2 = 0.0;
            ruvloadalong::SpanReactions(ruvloadalong::Over(cases[c]->lines, cases[c]->points, 0.0, Ls, true), 0.0, Ls,
                                        at1, at2);
            atEnd[0].v[c] += at1;
            atEnd[1].v[c] += at2;
        }
    } else {
        // The stretches along the segment: the gap before the first pier,
        // each pier, the gaps between them, the gap after the last. A gap's
        // sides are a pier (index) or an end (-1 the first, -2 the second).
        struct Gap {
            double g0, g1;
            int left, right;
        };
        thread_local std::vector<Gap> gaps;
        gaps.clear();
        gaps.push_back(Gap{0.0, piers.front().from, -1, 0});
        for (size_t i = 1; i < n; ++i)
            gaps.push_back(Gap{piers[i - 1].to, piers[i].from, static_cast<int>(i - 1), static_cast<int>(i)});
        gaps.push_back(Gap{piers.back().to, Ls, static_cast<int>(n - 1), -2});
        double sillF = 0.0, sillM = 0.0;
        // What the weight over each gap changes below mid-height against
        // its half: a band over an opening lies from the opening's top to
        // the wall's top; solid wall over its full height changes nothing.
        thread_local std::vector<double> extraBelowMid;
        extraBelowMid.assign(n, 0.0);
        const double segH = m_pPMWall ? 0.5 * (m_pPMWall->HeightJT1() + m_pPMWall->HeightJT2()) : 0.0;
        const double holeFrom = m_pPMWall && m_pPMWall->HasHole() ? m_pPMWall->SolidLengthBefore() : 0.0;
        const double holeTo = m_pPMWall && m_pPMWall->HasHole() ? Ls - m_pPMWall->SolidLengthAfter() : 0.0;
        auto belowMidChange = [&](const Gap& g) {
            const double over = std::min(g.g1, holeTo) - std::max(g.g0, holeFrom);
            const double top = m_pPMWall ? m_pPMWall->HoleTop() : 0.0;
            if (!(over > 0.5 * (g.g1 - g.g0)) || !(segH - top > tol))
                return 0.0;
            return std::max(0.0, 0.5 * segH - top) / (segH - top) - 0.5;
        };
        auto give = [&](int side, int c, double value) {
            if (side >= 0)
                onPier[static_cast<size_t>(side)].v[c] += value;
            else
                atEnd[side == -1 ? 0 : 1].v[c] += value;
        };
        // What lies over a gap: to its two sides by the lever rule.
        auto overGap = [&](const Gap& g, int c, double F, double M) {
            if (F == 0.0 && M == 0.0)
                return;
            double left = 0.0, right = 0.0;
            ruvloadalong::SpanReactions({F, M}, g.g0, g.g1, left, right);
            give(g.left, c, left);
            give(g.right, c, right);
        };
        for (int c = 0; c < 3; ++c) {
            for (size_t i = 0; i < n; ++i)
                onPier[i].v[c] += ruvloadalong::LinesOver(cases[c]->lines, piers[i].from, piers[i].to).F;
            for (const Gap& g : gaps) {
                auto [F, M] = ruvloadalong::LinesOver(cases[c]->lines, g.g0, g.g1);
                if (c != 2) {
                    // The wall under a window stands on the floor.
                    const auto [Fs, Ms] = ruvloadalong::LinesOver(loads.sill.lines, g.g0, g.g1);
                    F -= Fs, M -= Ms;
                    if (c == 0)
                        sillF += Fs, sillM += Ms;
                }
                overGap(g, c, F, M);
                if (c == 0 && (F != 0.0 || M != 0.0) && g.g1 - g.g0 > tol) {
                    const double x = belowMidChange(g);
                    const double right = (M - F * g.g0) / (g.g1 - g.g0);
                    if (g.left >= 0)
                        extraBelowMid[static_cast<size_t>(g.left)] += x * (F - right);
                    if (g.right >= 0)
                        extraBelowMid[static_cast<size_t>(g.right)] += x * right;
                }
            }
            for (const AlongLoad::Point& p : cases[c]->points) {
                if (p.s <= kAtEdge) {
                    atEnd[0].v[c] += p.P;
                    continue;
                }
                if (p.s >= Ls - kAtEdge) {
                    atEnd[1].v[c] += p.P;
                    continue;
                }
                bool placed = false;
                for (size_t i = 0; i < n && !placed; ++i) {
                    if (p.s >= piers[i].from - kAtEdge && p.s <= piers[i].to + kAtEdge) {
                        onPier[i].v[c] += p.P;
                        // The weight at an opening's side is its lintel's
                        // reaction: the band over the opening.
                        const bool atOpening = std::fabs(p.s - holeFrom) <= kAtEdge || std::fabs(p.s - holeTo) <= kAtEdge;
                        if (c == 0 && atOpening && holeTo > holeFrom)
                            extraBelowMid[i] += p.P * belowMidChange(Gap{holeFrom, holeTo, -1, -1});
                        placed = true;
                    }
                }
                for (size_t g = 0; g < gaps.size() && !placed; ++g) {
                    if (p.s >= gaps[g].g0 && p.s <= gaps[g].g1) {
                        overGap(gaps[g], c, p.P, p.P * p.s);
                        placed = true;
                    }
                }
            }
        }
        // The wall under the openings, as dead load and weight, left to the
        // tower's totals at the joint nearer to it.
        double at1 = 0.0, at2 = 0.0;
        ruvloadalong::SpanReactions({sillF, sillM}, 0.0, Ls, at1, at2);
        for (int c : {0, 1}) {
            standing[0].v[c] = at1;
            standing[1].v[c] = at2;
        }
        for (size_t i = 0; i < n; ++i) {
            piers[i].wall->AddWallWeight(onPier[i].v[0]);
            piers[i].wall->AddWeightBelowMidExtra(extraBelowMid[i]);
            piers[i].wall->AddDeadLoad(onPier[i].v[1]);
            piers[i].wall->AddLiveLoad(onPier[i].v[2]);
        }
    }
    for (int e = 0; e < 2; ++e) {
        const Put& p = atEnd[e];
        if (p.v[0] != 0.0 || p.v[1] != 0.0 || p.v[2] != 0.0) {
            const int placed = e == 0 ? DistributeLoadByNode(p.v[0], 0.0, p.v[1], 0.0, p.v[2], 0.0)
                                      : DistributeLoadByNode(0.0, p.v[0], 0.0, p.v[1], 0.0, p.v[2]);
            if (!placed)
                rest[e] = {p.v[0], p.v[1], p.v[2]};
        }
        rest[e].weight += standing[e].v[0];
        rest[e].dead += standing[e].v[1];
    }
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
