// Internal: where the loads of a storey land on the storey below it: the
// members of a storey in cells of the plan, the member a point load lands
// on, the stretches of a wall above that stand on walls or beams below, and
// the stretches of a beam that lie in the walls of its own storey.
#pragma once

#include <GoxGeo.h>
#include <ruvPlanPlace.h>

#include <array>
#include <utility>
#include <vector>

class goxModelFloor;
class goxGridSeg;
class goxWallSeg;
class goxBeamSeg;
class goxCntWall;

namespace ruvtransload::detail {

// The places, directions and plan boxes of <ruvPlanPlace.h> (kSamePlace,
// kParallel, Box, BoxOf), found here from the enclosing namespace.

// Whether a wall goes on through joint k of its continuous wall `cnt` as
// one wall: wall segments on both sides of the joint, and nothing else
// meeting there (no other wall, no column, no beam but one lying on those
// two grids). Such a joint is drawn along the wall, not an end of it.
// `walls` and `beams` are lists to work in.
bool PassesThrough(const goxCntWall& cnt, int k, std::vector<goxWallSeg*>& walls, std::vector<goxBeamSeg*>& beams);

// Items by their plan boxes in square cells, so that a search looks at
// the items near a place only.
class Cells {
public:
    explicit Cells(std::vector<Box> boxes);
    // The items whose boxes meet b, each once, in increasing order.
    void Near(const Box& b, std::vector<int>& out) const;

private:
    template <class F>
    void ForCells(const Box& b, F&& f) const;

    std::vector<Box> m_boxes;
    double m_cell = 1.0, m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
    // The items of each cell, one list after another: cell c's are
    // m_items[m_first[c] .. m_first[c + 1]). Empty when no item has a box.
    std::vector<size_t> m_first;
    std::vector<int> m_items;
};

// Where a load lands: at a joint, or at s (mm from the first joint) along a
// wall segment or a main beam.
struct Target {
    enum Kind { kNone, kJoint, kWall, kBeam };
    Kind kind = kNone;
    int index = -1;
    double s = 0.0;
};

// A stretch [u0, u1] (mm along a member, from its first joint) that stands
// on a wall segment or a beam, where that member's own position is l0 +
// slope x (u - u0); `length` is that member's length (mm).
struct Support {
    double u0 = 0.0, u1 = 0.0;
    Target::Kind kind = Target::kNone;
    int index = -1;
    double l0 = 0.0, slope = 1.0;
    double length = 0.0;
    double PositionAt(double u) const { return l0 + slope * (u - u0); }
    // The place on that member at u, within it.
    Target At(double u) const;
};

// A stretch [u0, u1] of a beam (mm along it, from its first joint) whose
// width overlaps the thickness of wall segment `wall` across their centre
// lines by `width` (mm): the part of the beam's section that the wall's
// volume counts as masonry there.
struct WallOverlap {
    double u0 = 0.0, u1 = 0.0;
    int wall = -1;
    double width = 0.0;
};

// The common stretch of two members' centre lines, each its grid (a line,
// or an arc) moved to the left of the grid's direction by its `shift` (the
// member's eccentricity), where they run along each other within `reach`
// (mm): the range [u0, u1] along `upper`'s grid (mm from its first point),
// the position along `lower`'s grid at u0 and the ratio of the lengths (the
// slope, negative when they run opposite ways), and the largest distance
// between the centre lines over the stretch. False when they have no such
// stretch longer than kSamePlace, run at an angle, or are of two kinds
// (arcs of two circles run at an angle).
struct Overlap {
    double u0 = 0.0, u1 = 0.0, l0 = 0.0, slope = 1.0, offset = 0.0;
};
bool FindOverlap(const geCurve2d& upper, double upperShift, const geCurve2d& lower, double lowerShift, double reach,
                 Overlap& out);

// The width of a member's band about its centre line: a wall's thickness, a
// beam's width (mm).
double BandWidth(const goxGridSeg& m);

// The stretch of `upper` that stands on `lower` of the storey below: where
// their bands overlap by more than kSamePlace (ruvtransload::StandsOn).
bool BandsOverlap(const goxGridSeg& upper, const goxGridSeg& lower, Overlap& out);

// The longest part of [u0, u1] outside the stretches `over` (in order of
// their starts).
double LongestOutside(const std::vector<std::pair<double, double>>& over, double u0, double u1);

// What a storey plan reads of a storey's members: the joints' places, each
// wall's and beam's joints, grid line, eccentricity, thickness or width and
// length, and which beams lie on a wall's grid. Two storeys of one geometry
// have plans that give the same places and stretches, number by number, the
// walls of two storeys of one geometry stand on a storey below in the same
// stretches, and the host matches their joints with those of a storey below
// alike (it matches joints by their places). A storey with an arc has a
// geometry of its own.
class PlanGeometry {
public:
    explicit PlanGeometry(const goxModelFloor& floor);
    // The same numbers, bit for bit (never for a storey with an arc).
    bool SameAs(const PlanGeometry& other) const;

private:
    std::vector<double> m_values;
    bool m_comparable = true;
};

// The members of one storey, for what the storey above puts down. Its
// searches share working lists: one thread at a time.
class StoreyPlan {
public:
    explicit StoreyPlan(const goxModelFloor& floor);

    // The member a point load at p lands on: the joint `lowerJoint` when it
    // is one (the storey relation's match of the joint above), a joint
    // within its reach (half the thinnest wall or beam meeting there, at
    // least 1 mm), a wall or beam passing under p within half its thickness
    // or width (at its joint when the place lies within the joint's
    // reach), else with `anywhere` the nearest joint of the storey that is
    // not drawn along a wall (PassesThrough): the same joint however many
    // joints the storey's walls are drawn with.
    Target Land(const gePoint2d& p, int lowerJoint, bool anywhere) const;

    // The stretches of a wall above that stand on the wall segments of this
    // storey, wherever the two walls' thickness bands overlap (by more than
    // kSamePlace), and then on its beams (on grids without a wall) wherever
    // the wall's band overlaps the beam's width: in order along the wall
    // and not overlapping, a wall below taking a stretch before a beam.
    // `offset` is the largest distance between the centre lines of the wall
    // and of what it stands on.
    void Supports(const goxWallSeg& upper, std::vector<Support>& out, double& offset) const;

    // The stretches of beam `beam` of this storey that lie in its walls: on
    // a wall's grid, or with the beam's centre line within the wall's
    // thickness; in order along the beam and not overlapping.
    void InWalls(int beam, std::vector<Support>& out) const;

    // The stretches of beam `beam` of this storey over which its width
    // overlaps a wall's thickness (their bands overlap by more than
    // kSamePlace, whichever grids they are drawn on), each with the width of
    // the overlap: in order along the beam and not overlapping.
    void WallOverlaps(int beam, std::vector<WallOverlap>& out) const;

    // The longest part of the stretch [u0, u1] (mm along the grid of a wall
    // above, from its first joint) that lies over no junction of this
    // storey's walls (0 when all of it does). At a joint where a straight
    // wall ends and no wall carries on along its line, the walls meeting
    // it fill the junction: the end's masonry reaches past the joint to
    // the far face of the walls meeting there (JunctionReach). A wall above
    // standing on the corner of two walls stands on that masonry, not on
    // nothing.
    double LongestOffJunctions(const goxWallSeg& upper, double u0, double u1) const;
    // The stretches of `upper`'s grid (mm from its first joint) that lie
    // over the junctions of this storey's walls, in order of their starts
    // (they may overlap).
    void OverJunctions(const goxWallSeg& upper, std::vector<std::pair<double, double>>& over) const;

    const goxModelFloor& Floor() const { return m_floor; }

private:
    // The stretches of a member (`half` its half width) over the walls of
    // this storey that `overlap(wall, Overlap&)` finds, in order and not
    // overlapping; `offset` the largest distance between centre lines.
    template <class Overlaps>
    void OnWalls(const goxGridSeg& upper, double half, Overlaps overlap, std::vector<Support>& out,
                 double& offset) const;

    // The lists the searches work in, kept from search to search so that a
    // search allocates nothing once they have grown: a plan searches on one
    // thread at a time.
    struct SearchLists {
        std::vector<int> near;
        std::vector<Support> walls, beams;
    };

    const goxModelFloor& m_floor;
    Cells m_joints, m_walls, m_beams;
    mutable SearchLists m_search;
    std::vector<double> m_reach;     // per joint
    double m_maxReach = 1.0;
    std::vector<int> m_beamOnWall;  // per beam: 1 when its grid carries a wall
    std::vector<char> m_alongWall;  // per joint: 1 when it is drawn along a wall (PassesThrough)
    // Per wall segment, how far the junctions at its first and its second
    // joint reach past the joint along its line (mm, 0 where none): worked
    // out when first asked for.
    mutable std::vector<std::array<double, 2>> m_junctionReach;
    mutable double m_maxJunctionReach = 0.0;
};

}  // namespace ruvtransload::detail
