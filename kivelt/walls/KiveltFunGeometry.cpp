// Model functions of the wall model: plan geometry of a host wall segment's
// centre line at its joints, its length and area between end points moved
// onto the walls crossing it or the columns at its joints, and the columns
// of the masonry model on host joints.
#include <GoxData.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

// A crossing wall counts within this distance (mm) of the end point.
constexpr double kCrossingReach = 1000.0;

// The centre line of a wall segment: its anchor arc or anchor line.
struct CentreLine {
    geLine2d line;
    geArc2d arc;
    bool isArc = false;

    explicit CentreLine(const goxGridSeg& seg) : isArc(seg.IsArc()) {
        if (isArc)
            arc = seg.ArcAnchor();
        else
            line = seg.LineAnchor();
    }
    const geCurve2d& Curve() const {
        if (isArc) return arc;
        return line;
    }
};

gePoint2d Foot(const geCurve2d& curve, const gePoint2d& p) {
    double param = 0.0, offset = 0.0;
    return curve.GetPerpFoot(p, param, offset);
}

// The end point of the segment's centre line for the point p at joint j,
// moved onto the centre lines of the walls crossing it at j, else onto the
// foot of the column at j. `moved` is set only for the column.
gePoint2d MovedEnd(const qtFloor& floor, const goxWallSeg& seg, const geCurve2d& centre, const gePoint2d& p,
                   const goxJoint* j, bool& moved) {
    moved = false;
    gePoint2d q = Foot(centre, p);
    if (!j || !(p == j->Point())) return q;

    const qtCol* col = floor.GetColByNodeID(j->Index());

    const goxModelFloor* host = floor.GetGoxModelFloor();
    std::vector<goxWallSeg*> walls;
    if (host && host->FindWallsByJoint(j, walls) >= 2) {
        double sx = 0.0, sy = 0.0;
        int counted = 0;
        for (const goxWallSeg* w : walls) {
            if (!w || w == &seg || KiveltFun::IsSameDirection(w->Grid(), seg.Grid(), j)) continue;
            const CentreLine other(*w);
            geIntersection hit;
            const int code = geIntersect(centre, other.Curve(), xTol::kTolDefault, hit);
            gePoint2d pt;
            if (code == 1) {
                pt = hit.points[0];
            } else if (code == 2) {
                pt = hit.points[0].DistanceTo(p) <= hit.points[1].DistanceTo(p) ? hit.points[0] : hit.points[1];
            } else {
                continue;
            }
            if (pt.DistanceTo(p) <= kCrossingReach) {
                sx += pt.x;
                sy += pt.y;
                ++counted;
            }
        }
        if (counted > 0) return gePoint2d(sx / counted, sy / counted);
    }
    if (col) {
        q = Foot(centre, col->GetColCenterPt());
        moved = true;
    }
    return q;
}

}  // namespace

gePoint2d KiveltFun::GetWallCenterPtAtJoint(const goxWallSeg* seg, const goxJoint* joint) {
    if (!seg || !joint) return gePoint2d::kOrigin;
    const bool first = joint == seg->Joint1();
    const bool second = joint == seg->Joint2();
    if (!first && !second) return gePoint2d::kOrigin;
    if (seg->IsArc()) {
        const geArc2d arc = seg->ArcAnchor();
        return first ? arc.Point1() : arc.Point2();
    }
    const geLine2d line = seg->LineAnchor();
    return first ? line.Point1() : line.Point2();
}

double KiveltFun::GetWallLengthConsiderColPX(const qtFloor* floor, const goxWallSeg* seg, const gePoint2d& p1,
                                             const gePoint2d& p2, const goxJoint* j1, const goxJoint* j2,
                                             gePoint2d* out1, gePoint2d* out2) {
    if (!floor || !seg) return 0.0;
    const CentreLine centre(*seg);
    const geCurve2d& curve = centre.Curve();
    bool moved1 = false, moved2 = false;
    const gePoint2d q1 = MovedEnd(*floor, *seg, curve, p1, j1, moved1);
    const gePoint2d q2 = MovedEnd(*floor, *seg, curve, p2, j2, moved2);
    // An end not moved onto a column is reported as the centre line's end on
    // its own side: the one nearer to it, whichever way the grid was drawn
    // (p1 and p2 come in the order of the piece, which need not be the
    // grid's).
    auto end = [&curve](const gePoint2d& p) {
        const gePoint2d a = curve.Point1(), b = curve.Point2();
        return p.DistanceTo(b) < p.DistanceTo(a) ? b : a;
    };
    if (out1) *out1 = moved1 ? q1 : end(p1);
    if (out2) *out2 = moved2 ? q2 : end(p2);
    return q1.DistanceTo(q2);
}

double KiveltFun::GetWallAreaConsiderColPX(const qtFloor* floor, const goxWallSeg* seg, const gePoint2d& p1,
                                           const gePoint2d& p2, const goxJoint* j1, const goxJoint* j2,
                                           gePoint2d* out1, gePoint2d* out2) {
    if (!seg) return 0.0;
    return GetWallLengthConsiderColPX(floor, seg, p1, p2, j1, j2, out1, out2) * seg->Thickness();
}

void KiveltFun::GetQTColByGoxJoint(int storeyID, const std::vector<goxJoint*>& joints, std::vector<qtCol*>& cols) {
    cols.clear();
    qtGlobalData* global = qtGlobalData::Global();
    const qtFloor* floor = global ? global->GetFloor(storeyID) : nullptr;
    if (!floor) return;
    const goxModelFloor* host = floor->GetGoxModelFloor();
    for (const goxJoint* joint : joints) {
        if (!joint || !joint->Floor() || !host || joint->Floor()->Index() != host->Index()) continue;
        qtCol* col = floor->GetColByNodeID(joint->Index());
        if (col && !qtCol::BHaveCol(cols, *col)) cols.push_back(col);
    }
}

double KiveltFun::GetOffsetFromWallCentre(const goxWallSeg& seg, const gePoint2d& p) {
    double param = 0.0, offset = 0.0;
    if (seg.IsArc())
        seg.ArcAnchor().GetPerpFoot(p, param, offset);
    else
        seg.LineAnchor().GetPerpFoot(p, param, offset);
    return offset;
}
