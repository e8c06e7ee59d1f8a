// Storey calculations of a bottom-frame building: the plan extent of a
// tower's members to their outer faces, the windward widths of a set of
// towers, and the effective areas of the joints of the top frame storey
// that share the overturning moment; the modulus ratio the storey's
// stiffness and equivalent areas use.
#include <GoxData/goxCntBeam.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

constexpr double kFar = 9999999.0;

struct Extent {
    double xmin = kFar, xmax = -kFar, ymin = kFar, ymax = -kFar;
    int found = 0;
    void Add(const gePoint2d& p) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        found = 1;
    }
};

// The band of a straight member from p1 to p2, `half` to each side of that
// line: its four corners.
void AddBand(Extent& ext, const gePoint2d& p1, const gePoint2d& p2, double half) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y, len = std::hypot(dx, dy);
    if (!(len > 0.0)) {
        ext.Add(gePoint2d(p1.x - half, p1.y - half));
        ext.Add(gePoint2d(p1.x + half, p1.y + half));
        return;
    }
    const double nx = -dy / len * half, ny = dx / len * half;
    for (const gePoint2d& p : {p1, p2}) {
        ext.Add(gePoint2d(p.x + nx, p.y + ny));
        ext.Add(gePoint2d(p.x - nx, p.y - ny));
    }
}

// The band of a member on a grid, `width` across its own centre line (the
// grid moved by the member's eccentricity): along a line its corners, along
// an arc its ends at both edges and the points of its outer edge that lie
// farthest in x or y.
void AddBand(Extent& ext, const goxGridSeg& seg, double width) {
    const double half = std::max(0.0, width) / 2.0;
    if (!seg.IsArc()) {
        const geLine2d line = seg.LineAnchor();
        AddBand(ext, line.Point1(), line.Point2(), half);
        return;
    }
    const geArc2d arc = seg.ArcAnchor();
    const gePoint2d c = arc.Center();
    const double r = arc.Radius(), start = arc.StartAngle().Value(), sweep = arc.SweepAngle();
    const double turn = arc.IsClockwise() ? -1.0 : 1.0;
    auto at = [&](double angle, double radius) {
        ext.Add(gePoint2d(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)));
    };
    for (double radius : {std::max(0.0, r - half), r + half}) {
        at(start, radius);
        at(start + turn * sweep, radius);
    }
    constexpr double kTurn = 2.0 * std::numbers::pi;
    for (int k = 0; k < 4; ++k) {
        const double a = k * std::numbers::pi / 2.0;
        double along = std::fmod(turn * (a - start), kTurn);
        if (along < 0.0)
            along += kTurn;
        if (along <= sweep)
            at(a, r + half);
    }
}

// Modulus factor of a small wall's area at the joints, by material code.
double WallAreaFactor(int material, double ratio, const qtGlobalData* g) {
    if (material == 6)
        return ratio;
    if (material == 5)
        return g ? g->GetConstProject().GetEModularRatio() : 1.0;
    return 1.0;
}

}  // namespace

// The wind acts on the building's outer faces (GB 50009-2012 8.1.1: the
// pressure on the windward surface), so each member counts to its faces:
// a wall by its thickness, a column by its section, a beam by its width.
int qtFloor::GetDKWindLayerMaxWidth(int towerID, double& xmin, double& xmax, double& ymin, double& ymax) const {
    Extent ext;
    for (const qtBigWall& w : m_vBigWalls) {
        if (w.GetTowerID() != towerID)
            continue;
        bool banded = false;
        if (const std::vector<goxWallSeg*>* segs = w.GetPMWallVector()) {
            for (const goxWallSeg* seg : *segs) {
                if (!seg)
                    continue;
                AddBand(ext, *seg, seg->Thickness());
                banded = true;
            }
        }
        if (!banded)
            AddBand(ext, w.GetStartPt(), w.GetEndPt(), std::max(0.0, w.GetThick()) / 2.0);
    }
    for (const qtCol& c : m_vCols) {
        const qtNode* n = c.GetNode();
        if (!n || n->GetTowerID() != towerID)
            continue;
        ext.Add(n->GetJointPt());
        if (const goxColSeg* col = c.GetGoxCol()) {
            const gePolygon2d outline = col->Outline(1.0);
            for (int k = 0; k < outline.NumVertices(); ++k)
                ext.Add(outline.Vertices()[k]);
        }
    }
    // A member joint counts for the tower of the storey's joint at its index.
    auto ofTower = [this, towerID](const goxJoint* j) {
        const qtNode* n = j ? GetConstNodeByIndex(j->ID()) : nullptr;
        return n && n->GetTowerID() == towerID;
    };
    if (const goxModelFloor* host = m_pGoxFloor) {
        for (int i = 0; i < host->NumBraceSeg(); ++i) {
            const goxJointSeg* brace = host->BraceSegAt(i);
            const goxJoint* j = brace ? brace->Joint() : nullptr;
            if (ofTower(j))
                ext.Add(j->Point());
        }
        for (int i = 0; i < host->NumCntBeam(); ++i) {
            const goxCntBeam* beam = host->CntBeamAt(i);
            const goxJoint* first = beam ? beam->FirstJoint() : nullptr;
            const goxJoint* last = beam ? beam->LastJoint() : nullptr;
            if (!ofTower(first))
                continue;
            ext.Add(first->Point());
            if (last)
                ext.Add(last->Point());
            // A virtual beam only ties the model: no section, no face.
            for (int k = 0; k < beam->NumSeg(); ++k)
                if (const goxBeamSeg* seg = beam->SegAt(k))
                    AddBand(ext, *seg, seg->IsVirtual() ? 0.0 : seg->B());
        }
    }
    xmin = ext.xmin;
    xmax = ext.xmax;
    ymin = ext.ymin;
    ymax = ext.ymax;
    return ext.found;
}

void qtFloor::GetDKWindLayerMaxWidth(const std::vector<int>& towerIDs, double& widthY, double& widthX,
                                     int summed) const {
    widthY = 0.0;
    widthX = 0.0;
    Extent all;
    for (int id : towerIDs) {
        double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
        if (!GetDKWindLayerMaxWidth(id, xmin, xmax, ymin, ymax))
            continue;
        if (summed) {
            widthX += xmax - xmin;
            widthY += ymax - ymin;
        } else {
            all.Add(gePoint2d(xmin, ymin));
            all.Add(gePoint2d(xmax, ymax));
        }
    }
    // With no member of the towers on the storey the widths stay 0.
    if (!summed && all.found) {
        widthX = all.xmax - all.xmin;
        widthY = all.ymax - all.ymin;
    }
}

void qtFloor::GetDKWindLayerMaxWidth(int towerID, double& widthY, double& widthX) const {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    if (!GetDKWindLayerMaxWidth(towerID, xmin, xmax, ymin, ymax)) {
        widthY = 0.0;
        widthX = 0.0;
        return;
    }
    widthY = std::fabs(ymax - ymin);
    widthX = std::fabs(xmax - xmin);
}

// The joints of the top frame storey as the overturning step takes them
// (GB 50011-2010 7.2.5: each line of lateral resistance a rigid section of
// its joints' areas). A joint's effective area is its column's and the
// shares of every wall on it, of either direction: a pier standing on a
// joint or spanning it gives that joint its whole area, a pier from joint
// to joint half to each, its end at a joint reaching the centre line of a
// wall crossing there, else the column's centre. The shares follow the
// joints a pier touches, never the way its grid was drawn.
// The area lies at the joint's own point (its column's centre where a
// column stands on it), not at a point a wall gives: several walls meet at
// a joint, each with its own centre line there, so none of them can place
// it (any one wall's point would make the section hang on the walls' order
// and on which way their grids run), and the forces go onto the joints.
void qtFloor::GetNodeEArea(int towerID, std::vector<qtNode*>& joints, gePoint2dArray& points,
                           std::vector<double>& areas) {
    const double r = GetEModularRatio(towerID);
    const size_t n = m_vNodes.size();
    joints.clear();
    areas.assign(n, 0.0);
    points.RemoveAll();
    points.SetSize(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        qtNode& node = m_vNodes[i];
        joints.push_back(&node);
        if (node.GetTowerID() != towerID)
            continue;
        const qtCol* col = node.GetCol();
        areas[i] = col ? col->GetEArea(r) : 0.0;
        points[static_cast<int>(i)] = node.GetPoint();
    }
    const qtGlobalData* g = DataOwner();
    std::vector<int> ids;
    std::vector<double> shares;
    gePoint2dArray at;
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.GetTowerID() != towerID)
            continue;
        w.GetNodeArea(this, ids, at, shares);  // its points at the joints are not used
        const double c = WallAreaFactor(w.GetMatType(), r, g);
        const size_t m = std::min(ids.size(), shares.size());
        for (size_t k = 0; k < m; ++k) {
            const int id = ids[k];
            // A wall's share at a joint of another tower stays out: that
            // joint carries the other tower's forces only.
            if (id < 0 || static_cast<size_t>(id) >= n || m_vNodes[static_cast<size_t>(id)].GetTowerID() != towerID)
                continue;
            areas[static_cast<size_t>(id)] += c * shares[k];
        }
    }
}

void qtFloor::GetNodeEArea(int towerID, std::vector<qtNode*>& joints, std::vector<double>& areas) {
    const double r = GetEModularRatio(towerID);
    const size_t n = m_vNodes.size();
    joints.clear();
    areas.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        qtNode& node = m_vNodes[i];
        joints.push_back(&node);
        const qtCol* col = node.GetCol();
        if (node.GetTowerID() == towerID && col)
            areas[i] = col->GetEArea(r);
    }
    const qtGlobalData* g = DataOwner();
    std::vector<int> ids;
    std::vector<double> shares;
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.GetTowerID() != towerID)
            continue;
        w.GetNodeArea(ids, shares);
        const double c = WallAreaFactor(w.GetMatType(), r, g);
        const size_t m = std::min(ids.size(), shares.size());
        for (size_t k = 0; k < m; ++k) {
            const int id = ids[k];
            if (id >= 0 && static_cast<size_t>(id) < n)
                areas[static_cast<size_t>(id)] += c * shares[k];
        }
    }
    // Only the joints that carry an area stay.
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        if (std::fabs(areas[i]) < xTol::kTolDefault.Length())
            continue;
        joints[keep] = joints[i];
        areas[keep] = areas[i];
        ++keep;
    }
    joints.resize(keep);
    areas.resize(keep);
}

// ---------------------------------------------------------------- modulus ratio

double qtFloor::GetEModularRatio(int towerID) const {
    const qtGlobalData* g = DataOwner();
    if (!g)
        return 3.0;
    const qtProject& project = g->GetConstProject();
    // On a frame storey of a bottom-frame building the tower's own ratio at
    // the transition; elsewhere the project's ratio (host parameter 1101).
    if (!BHaveTowerID(towerID) || !project.IsFrame() || m_nIndex >= project.GetFramNum())
        return project.GetEModularRatio();
    qtGlobalData* owner = DataOwner();
    const qtTower* tower = owner->GetTower(towerID);
    return tower ? tower->GetEModularRatio() : project.GetEModularRatio();
}
