// Runs of a continuous wall between two joints: the perforated-wall shear
// stiffness and the stiffness for the storey stiffness ratio of a
// bottom-frame building.
#include "kivelt/qtContBWall.h"

#include <GoxData.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

namespace {

// A piece of a solid rectangle whose height over length is rho, fixed at
// both ends: shear and bending, (3 rho + rho^3) in the denominator. A pier
// of no height or length adds nothing.
double FixedPier(double t, double rho) {
    if (!(rho > 0.0) || !std::isfinite(rho))
        return 0.0;
    return t / (3.0 * rho + rho * rho * rho);
}

// Two stiffnesses in series; 0 when either is 0.
double Series(double a, double b) {
    if (!(a > 0.0) || !(b > 0.0))
        return 0.0;
    return 1.0 / (1.0 / a + 1.0 / b);
}

// x ln x, with its limit 0 at x = 0.
double XLnX(double x) { return x > 0.0 ? x * std::log(x) : 0.0; }

const qtProject* Project() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetConstProject() : nullptr;
}

}  // namespace

qtContBWall::qtContBWall(int towerID, int storeyID, const goxCntWall* wall, unsigned start, unsigned end)
    : m_nTowerID(towerID), m_nFloorID(storeyID), m_pCntWall(wall), m_nStart(start), m_nEnd(end) {
    if (wall && end > start && static_cast<int>(start) < wall->NumJoint())
        m_dLength = wall->Length(static_cast<int>(start), static_cast<int>(end));
}

const qtFloor* qtContBWall::Floor() const {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetConstFloor(m_nFloorID) : nullptr;
}

int qtContBWall::JointCount() const { return m_pCntWall ? m_pCntWall->NumJoint() : 0; }

const goxJoint* qtContBWall::GetStartJoint() const {
    if (m_nStart > m_nEnd || static_cast<int>(m_nStart) >= JointCount())
        return nullptr;
    return m_pCntWall->JointAt(static_cast<int>(m_nStart));
}

const goxJoint* qtContBWall::GetEndJoint() const {
    if (static_cast<int>(m_nEnd) >= JointCount())
        return nullptr;
    return m_pCntWall->JointAt(static_cast<int>(m_nEnd));
}

gePoint2d qtContBWall::GetStartPt() const {
    const goxJoint* j = GetStartJoint();
    return j ? j->Point() : gePoint2d(0.0, 0.0);
}

gePoint2d qtContBWall::GetEndPt() const {
    const goxJoint* j = GetEndJoint();
    return j ? j->Point() : gePoint2d(0.0, 0.0);
}

void qtContBWall::GetBKZArea(double& a, double& b) const {
    a = b = 0.0;
    const int n = JointCount();
    const qtFloor* f = Floor();
    if (!f || n < 2 || static_cast<int>(m_nStart) >= n || static_cast<int>(m_nEnd) >= n)
        return;
    const goxJoint* j1 = m_pCntWall->JointAt(static_cast<int>(m_nStart));
    const goxJoint* j2 = m_pCntWall->JointAt(static_cast<int>(m_nEnd));
    if (const qtCol* c = j1 ? f->GetColByNodeID(j1->ID()) : nullptr)
        a = c->GetAc();
    if (const qtCol* c = j2 ? f->GetColByNodeID(j2->ID()) : nullptr)
        b = c->GetAc();
}

double qtContBWall::GetAverageThick() const {
    qtGlobalData* g = qtGlobalData::Global();
    qtFloor* f = g ? g->GetFloor(m_nFloorID) : nullptr;
    if (!m_pCntWall || !f)
        return 0.0;
    const std::vector<qtPM2QTWall>& links = *f->GetPM2QTWallVector();
    double weight = 0.0, sum = 0.0;
    for (unsigned i = m_nStart; i < m_nEnd; ++i) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(static_cast<int>(i));
        if (!seg || seg->Index() < 0 || static_cast<size_t>(seg->Index()) >= links.size())
            continue;
        int id1 = -1, id2 = -1;
        double len1 = 0.0, len2 = 0.0;
        links[static_cast<size_t>(seg->Index())].GetSWallIDLen(id1, len1, id2, len2, 1);
        const double w = len1 + len2;
        weight += w;
        sum += seg->Thickness() * w;
    }
    if (std::fabs(weight) < xTol::kTolDefault.Length() || !(weight > 0.0))
        return 0.0;
    return sum / weight;
}

void qtContBWall::GetCols(std::vector<qtCol*>& out) const {
    out.clear();
    if (m_nEnd <= m_nStart || !m_pCntWall)
        return;
    const qtFloor* f = Floor();
    if (!f)
        return;
    for (unsigned i = m_nStart; i <= m_nEnd; ++i) {
        const goxJoint* j = m_pCntWall->JointAt(static_cast<int>(i));
        qtCol* c = j ? f->GetColByNodeID(j->ID()) : nullptr;
        if (c && c->GetGoxCol() && c->GetGoxCol()->IsValid())
            out.push_back(c);
    }
}

double qtContBWall::GetDKArea() const {
    if (!m_pCntWall)
        return 0.0;
    double area = 0.0;
    for (unsigned i = m_nStart; i < m_nEnd; ++i) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(static_cast<int>(i));
        if (seg && seg->HasHole())
            area += seg->HoleHeight() * seg->HoleWidth();
    }
    return area;
}

double qtContBWall::GetSWallStiffWithoutE() const {
    qtGlobalData* g = qtGlobalData::Global();
    qtFloor* f = g ? g->GetFloor(m_nFloorID) : nullptr;
    if (!m_pCntWall || !f)
        return 0.0;
    double k = 0.0;
    if (m_nStart == 0 && static_cast<int>(m_nEnd) == m_pCntWall->NumGrid()) {
        const qtBigWall* bw = f->GetBigWall(m_pCntWall->Index());
        if (!bw)
            return 0.0;
        for (const qtSmallWall* sw : *bw->GetSmallVec())
            if (sw)
                k += sw->GetStiffWithoutE();
        return k;
    }
    std::vector<int> segments;
    for (unsigned i = m_nStart; i < m_nEnd; ++i) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(static_cast<int>(i));
        if (seg)
            segments.push_back(seg->Index());
    }
    std::vector<qtSmallWall*> walls;
    f->GetSWallsByPMWallIDs(segments, walls);
    for (const qtSmallWall* sw : walls)
        if (sw)
            k += sw->GetStiffWithoutE();
    return k;
}

double qtContBWall::CalcKForGDB() const {
    const qtProject* p = Project();
    if (!p || p->GetStructType() != qtProject::kTypeBottomFrame || m_nEnd <= m_nStart || !m_pCntWall)
        return 0.0;
    qtGlobalData* g = qtGlobalData::Global();
    qtFloor* f = g ? g->GetFloor(m_nFloorID) : nullptr;
    const qtBigWall* bw = f ? f->GetBigWall(m_pCntWall->Index()) : nullptr;
    if (!bw)
        return 0.0;
    // The run's part of its wall's stiffness (the same for the ratio as for
    // sharing the storey shear): the parts of its small walls.
    std::vector<int> segments;
    for (unsigned i = m_nStart; i < m_nEnd; ++i)
        if (const goxWallSeg* seg = m_pCntWall->WallSegAt(static_cast<int>(i)))
            segments.push_back(seg->Index());
    if (segments.empty())
        return 0.0;
    std::vector<double> parts;
    bw->CalcKForShearV(&parts);
    std::vector<qtSmallWall*> walls;
    f->GetSWallsByPMWallIDs(segments, walls);
    double k = 0.0;
    std::vector<int> seen;
    for (const qtSmallWall* sw : walls) {
        const int i = sw ? sw->GetIndexInBigWall() : -1;
        if (i < 0 || static_cast<size_t>(i) >= parts.size() || std::find(seen.begin(), seen.end(), i) != seen.end())
            continue;
        seen.push_back(i);
        k += parts[static_cast<size_t>(i)];
    }
    return k;
}

void qtContBWall::AdjustShearStiff(double& k) const {
    const qtFloor* f = Floor();
    if (!f || !f->GetGoxModelFloor())
        return;
    const goxModelFloor* host = f->GetGoxModelFloor();
    const qtProject* p = Project();
    const double H = f->GetHeight(m_nTowerID);
    const double tAvg = GetAverageThick();

    // Groups 1 .. kMaxGroups; entry 0 stays empty.
    double A[kMaxGroups + 1] = {};
    double B[kMaxGroups + 1] = {};
    int G = 0;
    double D = 0.0, Ww = 0.0, Sw = 0.0, Lg = 0.0;
    double T = 0.0, c = 0.0, hp = H;
    double sumW = 0.0, sumTop = 0.0, sumH = 0.0;
    double t = tAvg;
    auto next = [&G] { return std::min(G + 1, kMaxGroups); };
    // The band under the windows of a group in series with its piers.
    auto closeGroup = [&](double thick) {
        const double rhoG = Ww > 1.0 && Lg > 0.0 ? (Sw / Ww) / Lg : 0.0;
        if (Ww > 1.0 && rhoG > 0.0)
            A[G] += Series(FixedPier(thick + B[G] / Lg, rhoG), D);
        else
            A[G] += D;
    };

    for (unsigned i = m_nStart; m_pCntWall && i < m_nEnd; ++i) {
        const goxWallSeg* seg = m_pCntWall->WallSegAt(static_cast<int>(i));
        if (!seg && i == m_nStart)
            continue;
        const goxGrid* grid = m_pCntWall->GridAt(static_cast<int>(i));
        if (!grid)
            continue;
        const goxJoint* joint = m_pCntWall->JointAt(static_cast<int>(i));
        const qtCol* col = joint ? f->GetColByNodeID(joint->ID()) : nullptr;
        t = seg ? seg->Thickness() : tAvg;
        if (col && col->GetH() > t)
            c += (col->GetH() - t) * col->GetB();
        Lg += seg ? seg->Length() : grid->Length();

        double w = 0.0, h = 0.0, s = 0.0, l = 0.0, r = 0.0;
        if (seg) {
            if (!KiveltFun::GetHoleWidthHeightInWall(seg, 1, 1, w, h, s, l, r)) {
                T += seg->Length();
                continue;
            }
        } else {
            // A grid without wall is an opening over its whole length, up to
            // the member on it (the storey height when none).
            w = grid->Length();
            h = H;
            std::vector<goxGridSeg*> members;
            if (host->MembersOnGrid(grid, members) > 0 && !members.empty() && members.front())
                h = 0.5 * (members.front()->LevelTop1() + members.front()->LevelTop2());
        }
        const double Lp = T + l;
        T = r;
        sumTop += (s + h) * w;
        sumW += w;
        sumH += h * w;
        const bool window = s >= 70.0;
        hp = std::min(hp, h);
        if (Lp > 10.0) {
            B[next()] += c;
            D += FixedPier(t + c / Lp, hp / Lp);
            c = 0.0;
        }
        hp = h;
        if (w > 1.0) {
            if (!window) {
                // A door closes the group.
                G = next();
                Lg = Lg - w - r;
                closeGroup(t);
                D = 0.0;
                Ww = 0.0;
                Sw = 0.0;
                Lg = r;
            } else {
                Ww += w;
                Sw += (seg ? seg->HoleSill() : 0.0) * w;
            }
        }
    }

    const double hMean = sumH > 0.01 && sumW > 0.0 ? sumH / sumW : 0.0;
    if (T > 10.0) {
        // The last pier after the last opening.
        const goxJoint* end = GetEndJoint();
        const qtCol* col = end ? f->GetColByNodeID(end->ID()) : nullptr;
        if (p && p->IsConsiderBColStiff() && col && col->GetH() > t)
            c += (col->GetH() - t) * col->GetB();
        B[next()] += c;
        D += FixedPier(t + c / T, hp / T);
        G = next();
        closeGroup(t);
    }

    double sumA = 0.0, sumB = 0.0;
    for (int g = 1; g <= G; ++g) {
        sumA += A[g];
        sumB += B[g];
    }
    const double L = m_dLength;
    if (!(L > 0.0) || !(H > 0.0)) {
        k = 0.0;
        return;
    }
    const double r = sumW > 1.0 ? (H - sumTop / sumW) / L : H / L;
    if (sumW > 1.0 && r > 0.0) {
        const double Kt = FixedPier(sumB / L + tAvg, r);
        k = std::exp(-0.45 * H / L) * (0.4 * XLnX(hMean / H) - 0.9 * sumW / L + 1.33) * Series(Kt, sumA) /
            KiveltFun::kUnitK1;
    } else {
        k = (std::exp(r / -0.586) * 0.147 + 1.01) * sumA / KiveltFun::kUnitK1;
    }
}
