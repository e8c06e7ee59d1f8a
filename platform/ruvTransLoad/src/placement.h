// Internal: where the loads of a storey land on the storey below it: the
// members of a storey in cells of the plan, the member a point load lands
// on, and the stretches of a wall above that stand on walls or beams below.
#pragma once

#include <GoxGeo.h>

#include <vector>

class goxModelFloor;
class goxWallSeg;

namespace ruvtransload::detail {

// A plan box.
struct Box {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// The plan box of a curve, widened by `margin` (mm).
Box BoxOf(const geCurve2d& c, double margin);

// Items by their plan boxes in square cells, so that a search looks at
// the items near a place only.
class Cells {
public:
    explicit Cells(const std::vector<Box>& boxes);
    // The items whose boxes meet b, each once, in increasing order.
    void Near(const Box& b, std::vector<int>& out) const;

private:
    template <class F>
    void ForCells(const Box& b, F&& f) const;

    std::vector<Box> m_boxes;
    double m_cell = 1.0, m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<int>> m_cells;
};

// Where a load lands: at a joint, or at s (mm from the first joint) along a
// wall segment or a main beam.
struct Target {
    enum Kind { kNone, kJoint, kWall, kBeam };
    Kind kind = kNone;
    int index = -1;
    double s = 0.0;
};

// A stretch [u0, u1] (mm along a wall above, from its first joint) that
// stands on a wall segment or a beam below, where the member's own position
// is l0 + slope x (u - u0).
struct Support {
    double u0 = 0.0, u1 = 0.0;
    Target::Kind kind = Target::kNone;
    int index = -1;
    double l0 = 0.0, slope = 1.0;
    double PositionAt(double u) const { return l0 + slope * (u - u0); }
};

// The common stretch of two lines or two arcs of one circle that lie within
// `tol` (mm) of each other: the range [u0, u1] along `upper` (mm from its
// first point), the position along `lower` at u0 and the ratio of the
// lengths (the slope, negative when they run opposite ways), and the
// largest distance between them over the stretch. False when they have no
// such stretch longer than 1 mm, run at an angle, or are of two kinds.
struct Overlap {
    double u0 = 0.0, u1 = 0.0, l0 = 0.0, slope = 1.0, offset = 0.0;
};
bool FindOverlap(const geCurve2d& upper, const geCurve2d& lower, double tol, Overlap& out);

// The members of one storey, for what the storey above puts down.
class StoreyPlan {
public:
    explicit StoreyPlan(const goxModelFloor& floor);

    // The member a point load at p lands on: the joint `lowerJoint` when it
    // is one (the storey relation's match of the joint above), a joint
    // within its reach (half the thinnest wall or beam meeting there, at
    // least 1 mm), a wall or beam passing under p within half its thickness
    // or width (at its joint when the place lies within the joint's
    // reach), else with `anywhere` the nearest joint of the storey.
    Target Land(const gePoint2d& p, int lowerJoint, bool anywhere) const;

    // The stretches of a wall above that stand on wall segments of this
    // storey lying within half the thinner wall's thickness of it, and then
    // on beams (on grids without a wall) within half the thinner of wall
    // and beam, in order along the wall and not overlapping. `offset` is the
    // largest distance between the wall and what it stands on.
    void Supports(const goxWallSeg& upper, std::vector<Support>& out, double& offset) const;

    const goxModelFloor& Floor() const { return m_floor; }

private:
    const goxModelFloor& m_floor;
    Cells m_joints, m_walls, m_beams;
    std::vector<double> m_reach;     // per joint
    double m_maxReach = 1.0;
    std::vector<int> m_beamOnWall;  // per beam: 1 when its grid carries a wall
};

}  // namespace ruvtransload::detail
