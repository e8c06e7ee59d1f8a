// An axis run: consecutive host grids on one host axis, in chain order
// (consecutive grids share a joint), with the flag that says whether the
// chain runs against the axis's own direction. A big wall describes where it
// stands by its runs; the finite-element frames are built from them.
//
// Units: mm; angles as xAngle (radians).
#pragma once
#include <GoxGeo/geCurve2d.h>
#include <GoxGeo/gePoint2d.h>

#include <vector>

class goxAxis;
class goxGrid;
class goxModelFloor;

class qtAxis {
public:
    qtAxis() = default;
    qtAxis(goxAxis* axis, goxGrid* first) : m_pAxis(axis) {
        if (first)
            m_vGrids.push_back(first);
    }

    // Sets the reversed flag from the run's first two grids and the axis
    // (arc axis: the arcs' senses; straight axis: the first grid's direction
    // against the axis direction). Without an axis or with fewer than two
    // grids the flag keeps its value.
    void CalcReverse();

    // The free ends of the chain: the end of the first grid that is not
    // shared with the second, the end of the last grid not shared with the
    // one before it. One grid: its first and its second joint. The origin
    // for an empty run or a grid without joints.
    gePoint2d GetChainFirstPoint() const;
    gePoint2d GetChainLastPoint() const;
    // The run's ends in the axis's own direction: the chain's ends, swapped
    // when the run is reversed.
    gePoint2d GetStartPoint() const;
    gePoint2d GetEndPoint() const;
    // The run as a straight line from its start point to its end point (one
    // grid: the grid's own line).
    void GetLine(geLine2d& line) const;
    // The run as an arc of the axis's circle from its start point to its end
    // point, turning as the axis turns (one grid: the grid's own arc).
    void GetArc(geArc2d& arc) const;
    // Position of g in the run; -1 for null or a grid not in the run.
    int GetGridIndex(const goxGrid* g) const;

    goxAxis* m_pAxis = nullptr;       // not owned
    std::vector<goxGrid*> m_vGrids;   // not owned
    int m_nReversed = 0;
};

// ---------------------------------------------------------------- runs of a storey

// The runs of every axis of the storey, in axis order, each with its
// direction set (CalcReverse). out is emptied first.
void CollectFloorAxisRuns(goxModelFloor* floor, std::vector<qtAxis>& out);
// The runs of one axis (floor null: the axis's own storey), appended to out.
void CollectAxisRuns(goxAxis* axis, goxModelFloor* floor, std::vector<qtAxis>& out);
// The runs of one continuous chain of grids, appended to out: a stretch of
// grids carrying walls or real (not virtual) beams, ended by a grid with
// neither, is kept when it holds a wall or a column stands at one of its
// joints; the stretch that reaches the chain's end is always kept.
void SplitGridChainIntoRuns(goxAxis* axis, goxModelFloor* floor, const std::vector<goxGrid*>& chain,
                            std::vector<qtAxis>& out);

// Overlap of two runs on one axis, under 10 mm. Returns -2 for runs on
// different axes, -1 when they have no common point, 0 when they only
// touch, -3 for any other outcome of the overlap query, and otherwise the
// number of a's grids in the common stretch, with a1..a2 the stretch's grid
// positions in a and b1..b2 in b (the indices stay -1 without a stretch).
int MatchAxisRuns(const qtAxis& a, const qtAxis& b, int& a1, int& a2, int& b1, int& b2);
int MatchAxisRuns(const qtAxis& a, const qtAxis& b);
// Whether some run of the list shares a stretch with run (MatchAxisRuns > 0).
bool HasMatchingAxisRun(const qtAxis& run, const std::vector<qtAxis>& runs);
