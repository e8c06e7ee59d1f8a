// Lateral stiffness of a big wall: the stored stiffness, the relative
// stiffness by which the storey shear is shared (pier groups split at
// full-height doors, or perforated runs for concrete walls and walls of
// frame storeys) and the stiffness for the storey stiffness ratio.
#include <GoxData.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtContBWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtShearTerms.h"
#include "kivelt/qtSmallWall.h"

namespace {

// Whether a wall segment's opening cuts its wall into separate pier groups:
// a door (sill below 50 mm) whose top lies above 0.8 of the storey height.
// A window never cuts the wall: one taller than half the storey only keeps
// Table 7.2.3 from its group (note 2), which is then cut at its openings.
bool IsCuttingDoor(const goxWallSeg& seg, double H) {
    return seg.HasHole() && seg.HoleSill() < 50.0 && seg.HoleTop() > 0.8 * H;
}

// Walks the grids of a wall in order: `gap` where a grid has no wall
// segment, `segment` with the link of each segment that has one.
template <class Gap, class Segment>
void ForEachSegment(const goxCntWall& wall, const std::vector<qtPM2QTWall>& links, Gap gap, Segment segment) {
    for (int i = 0; i < wall.NumGrid(); ++i) {
        const goxWallSeg* seg = wall.WallSegAt(i);
        if (!seg) {
            gap();
            continue;
        }
        if (seg->Index() >= 0 && static_cast<size_t>(seg->Index()) < links.size())
            segment(links[static_cast<size_t>(seg->Index())]);
    }
}

// The concrete modulus (MPa) of the storey's columns for the tower.
double ColumnEc(const qtFloor& f, int towerID) {
    double Ec = 0.0;
    KiveltFun::GetConcreteStrength(static_cast<float>(f.GetMatGradeCCol(towerID)), nullptr, nullptr, nullptr,
                                   nullptr, &Ec);
    return Ec;
}

// A wall of a frame storey: each run of it between grids without a wall
// segment as one frame (KiveltFun::GetStiffOfFrameWall) over the storey's
// height, side by side.
double FrameWallK(const qtBigWall& wall, qtFloor& f, std::vector<double>* parts) {
    const goxCntWall* host = wall.GetCntWallPtr();
    if (!host)
        return 0.0;
    const double H = f.GetHeight(wall.GetTowerID());
    const double Ec = ColumnEc(f, wall.GetTowerID());
    double K = 0.0;
    std::vector<int> run;
    auto close = [&] {
        if (!run.empty()) {
            const double k = KiveltFun::GetStiffOfFrameWall(&wall, run, H, Ec, parts);
            if (k > 0.0)
                K += k;
        }
        run.clear();
    };
    ForEachSegment(*host, *f.GetPM2QTWallVector(), close, [&](const qtPM2QTWall& link) {
        int id1 = -1, id2 = -1;
        double len1 = 0.0, len2 = 0.0;
        link.GetSWallIDLen(id1, len1, id2, len2, 0);
        for (int id : {id1, id2})
            if (id >= 0)
                KiveltFun::AddID2Vector(run, id);
        for (const qtSmallWall* s : *link.GetSmlWallVec())
            if (s)
                KiveltFun::AddID2Vector(run, s->GetIndexInBigWall());
    });
    close();
    return K;
}

}  // namespace

void qtBigWall::CalcStiffness(int mode) {
    m_dStiffness = 0.0;
    m_vPierShareK.clear();
    if (mode == 0) {
        for (const qtSmallWall* s : m_vSmallWalls)
            if (s)
                m_dStiffness += s->GetStiffness();
        return;
    }
    const qtFloor* f = GetOwnerFloor();
    if (!f)
        return;
    // A masonry wall takes the modulus of the masonry its small walls are
    // laid in (their own grades, else the storey's); a concrete wall the
    // storey's masonry modulus, which the storey steps scale by the modulus
    // ratio.
    double E = m_nMatType != 6 ? KiveltFun::GetMasonryEOfBWall(this) : 0.0;
    if (!(E > 0.0))
        E = f->GetQTEc(m_nTowerID);
    m_dStiffness = E * CalcKForShearV(&m_vPierShareK) * KiveltFun::kUnitK1;
}

std::vector<double> qtBigWall::GetPierShareK() const {
    if (m_vPierShareK.size() == m_vSmallWalls.size())
        return m_vPierShareK;
    std::vector<double> parts;
    CalcKForShearV(&parts);
    return parts;
}

double qtBigWall::CalcKForShearV(std::vector<double>* parts) const {
    if (parts)
        parts->assign(m_vSmallWalls.size(), 0.0);
    const qtGlobalData* g = DataOwner();
    qtFloor* f = GetOwnerFloor();
    // A wall of a frame storey deforms as a frame of its stretches and the
    // bands over and under its openings, the frame columns its flanges
    // (KiveltFun::GetStiffOfFrameWall): GB 50011-2010 7.2.3's strips are
    // the code's rule for masonry, and take its piers fixed under bands
    // that cannot turn, 17 to 45 % above a plane-stress solution of a
    // concrete wall with a window or a door; the perforated runs' empirical
    // factors 15 to 40 % below it.
    if (g && f && g->IsFrameStorey(*f))
        return FrameWallK(*this, *f, parts);
    const double k0 = CalcKByJGJ(parts);
    if (m_nMatType != 6 || !(k0 > 0.0))
        return k0;
    const int m = m_pCntWall ? m_pCntWall->NumJoint() : 0;
    if (m < 1)
        return 0.0;
    // Runs of consecutive grids that all carry a wall segment; the last run
    // closes past the last grid.
    double K = 0.0;
    int s = 0;
    for (int i = 0; i < m; ++i) {
        if (m_pCntWall->WallSegAt(i))
            continue;
        if (i > s) {
            const qtContBWall run(m_nTowerID, m_nFloorID, m_pCntWall, static_cast<unsigned>(s),
                                  static_cast<unsigned>(i));
            double k = 0.0;
            run.AdjustShearStiff(k);
            K += k;
        }
        s = i + 1;
    }
    // The runs' sum shares out as the pier groups do.
    if (parts)
        for (double& p : *parts)
            p *= K / k0;
    return K;
}

double qtBigWall::CalcKByJGJ(std::vector<double>* parts) const {
    qtFloor* f = GetOwnerFloor();
    if (!f || !m_pCntWall)
        return 0.0;
    const double H = f->GetHeight(m_nTowerID);
    const double Ec = ColumnEc(*f, m_nTowerID);

    // Pier groups between the doors that cut the wall. A group cut off by a
    // door stands over the door's clear height (the taller door where it has
    // one at each end; GB 50011-2010 7.2.3 note: the piers beside a door
    // take its clear height), in series with the band over the doors.
    std::vector<int> group;
    double groupHeight = 0.0;  // the clear height of the doors beside the open group
    double sum = 0.0, doorTop = 0.0;
    if (parts)
        parts->assign(m_vSmallWalls.size(), 0.0);
    auto close = [&] {
        if (!group.empty()) {
            const double k = KiveltFun::GetStiffOfBWall(this, group, groupHeight > 0.0 ? groupHeight : H, Ec, parts);
            if (k > 0.0)
                sum += k;
        }
        group.clear();
        groupHeight = 0.0;
    };
    ForEachSegment(*m_pCntWall, *f->GetPM2QTWallVector(), close, [&](const qtPM2QTWall& link) {
        const goxWallSeg* host = link.GetPMWall();
        if (host && IsCuttingDoor(*host, H)) {
            // The small walls beside the door come in the wall's own
            // direction, also on a grid drawn against the wall.
            const double clear = std::min(host->HoleTop(), H) - std::max(host->HoleSill(), 0.0);
            doorTop = std::max(doorTop, std::min(host->HoleTop(), H));
            int id1 = -1, id2 = -1;
            double len1 = 0.0, len2 = 0.0;
            link.GetSWallIDLen(id1, len1, id2, len2, 0);
            if (id1 >= 0)
                KiveltFun::AddID2Vector(group, id1);
            groupHeight = std::max(groupHeight, clear);
            close();
            groupHeight = clear;
            if (id2 >= 0)
                group.push_back(id2);
            return;
        }
        for (const qtSmallWall* s : *link.GetSmlWallVec())
            if (s)
                KiveltFun::AddID2Vector(group, s->GetIndexInBigWall());
    });
    close();
    const double band = H - doorTop;
    if (!(doorTop > 0.0) || !(band >= 1.0) || !(sum > 0.0))
        return sum;
    // The band over the doors spans the wall, solid, with its thickness.
    const double bandK = KiveltFun::PierStiffness(GetThick() / KiveltFun::kUnitK1, band / GetLength());
    const double K = bandK > 0.0 ? 1.0 / (1.0 / sum + 1.0 / bandK) : 0.0;
    // The band in series scales every group's part alike.
    if (parts)
        for (double& p : *parts)
            p *= K / sum;
    return K;
}

// The circle a curved wall follows: that of its first arc grid.
static const geArc2d* ArcOf(const goxCntWall* wall) {
    for (int i = 0; wall && i < wall->NumGrid(); ++i) {
        const goxGrid* g = wall->GridAt(i);
        if (g && g->Curve().IsArc())
            return &static_cast<const geArc2d&>(g->Curve());
    }
    return nullptr;
}

geVector2d qtBigWall::TangentAt(const gePoint2d& p) const {
    const double dx = m_ptEnd.x - m_ptStart.x, dy = m_ptEnd.y - m_ptStart.y;
    const double chord = std::hypot(dx, dy);
    const geVector2d u = chord > 0.0 ? geVector2d(dx / chord, dy / chord) : geVector2d(std::cos(m_dAngle), std::sin(m_dAngle));
    const geArc2d* arc = m_nArc ? ArcOf(m_pCntWall) : nullptr;
    if (!arc)
        return u;
    const gePoint2d c = arc->Center();
    const double rx = p.x - c.x, ry = p.y - c.y, r = std::hypot(rx, ry);
    if (!(r > 0.0))
        return u;
    // Turning the way the wall runs from its start round the centre.
    const double turn = (m_ptStart.x - c.x) * (m_ptEnd.y - c.y) - (m_ptStart.y - c.y) * (m_ptEnd.x - c.x);
    const double sense = turn < 0.0 ? -1.0 : 1.0;
    return geVector2d(-sense * ry / r, sense * rx / r);
}

double qtBigWall::ColumnAlong(const goxJoint& joint, const qtCol& col) const {
    const int k = m_pCntWall ? m_pCntWall->JointPos(&joint) : -1;
    if (k < 0)
        return m_ptStart.DistanceTo(col.GetColCenterPt());
    const gePoint2d& j = joint.Point();
    const gePoint2d c = col.GetColCenterPt();
    return GetJointDistance(k) + TangentAt(j).Dot(geVector2d(c.x - j.x, c.y - j.y));
}

void qtBigWall::PieceDirectionFactors(const qtSmallWall& piece, double theta, double& c1, double& c2) const {
    c1 = std::fabs(std::cos(theta - m_dAngle));
    c2 = c1 * c1;
    if (!m_nArc || !m_pCntWall)
        return;
    const geArc2d* arc = ArcOf(m_pCntWall);
    if (!arc)
        return;
    // The tangent turns with the radius: from the piece's start to its end
    // the short way round, sampled at the middles of equal steps.
    const gePoint2d c = arc->Center(), a = piece.GetStartPt(), b = piece.GetEntPt();
    const double psiA = std::atan2(a.y - c.y, a.x - c.x) + xAngle::D90;
    double turn = std::atan2(b.y - c.y, b.x - c.x) + xAngle::D90 - psiA;
    turn = std::remainder(turn, xAngle::PI2);
    constexpr int kSteps = 32;
    c1 = c2 = 0.0;
    for (int k = 0; k < kSteps; ++k) {
        const double co = std::fabs(std::cos(theta - (psiA + turn * (k + 0.5) / kSteps)));
        c1 += co / kSteps;
        c2 += co * co / kSteps;
    }
}

void qtBigWall::DirectionFactors(double theta, int byFinite, double& c1, double& c2) const {
    c1 = std::fabs(std::cos(theta - m_dAngle));
    c2 = c1 * c1;
    if (!m_nArc)
        return;
    double w = 0.0, s1 = 0.0, s2 = 0.0;
    const std::vector<double> shares = byFinite ? std::vector<double>{} : GetPierShareK();
    for (int pass = 0; pass < 2 && !(w > 0.0); ++pass) {
        for (size_t i = 0; i < m_vSmallWalls.size(); ++i) {
            const qtSmallWall* s = m_vSmallWalls[i];
            if (!s)
                continue;
            const double k = pass == 1 ? s->GetLength() : byFinite ? s->GetStiffness() : shares[i];
            if (!(k > 0.0) || !std::isfinite(k))
                continue;
            double p1 = 0.0, p2 = 0.0;
            PieceDirectionFactors(*s, theta, p1, p2);
            w += k;
            s1 += k * p1;
            s2 += k * p2;
        }
    }
    if (w > 0.0) {
        c1 = s1 / w;
        c2 = s2 / w;
    }
}

double qtBigWall::CalcKForGDB(int) const {
    const qtGlobalData* g = DataOwner();
    if (!g || g->GetConstProject().GetStructType() != qtProject::kTypeBottomFrame || m_vNodeIDs.empty())
        return 0.0;
    // One stiffness for the ratio and for sharing the storey shear.
    return CalcKForShearV();
}

void qtBigWall::GetEtacZeta(double& etac, double& zeta) const {
    // The factors the shear capacity takes (GB 50011-2010 7.2.7): eta_c by
    // the spacing of the wall's own middle columns, zeta_c by their count.
    const qtShearTerms t = GetShearTerms();
    etac = t.etaC;
    zeta = t.zetaC;
}
