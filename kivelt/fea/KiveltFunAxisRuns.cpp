// Axis runs of a storey: collecting the runs of grids that carry walls or
// beams from the host storey's axes, and matching two runs on one axis.
#include <GoxData/goxAxis.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxGeo/geCurve2d.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtAxis.h"

namespace {

// Overlap tolerance of two runs: 10 mm, 0.1 rad.
const xTol kRunTol(10.0, 0.1);

bool HasRealBeam(const goxModelFloor* floor, const goxGrid* g) {
    std::vector<goxBeamSeg*> beams;
    floor->BeamSegsOnGrid(g, beams, 0);
    return std::any_of(beams.begin(), beams.end(), [](const goxBeamSeg* b) { return b && !b->IsVirtual(); });
}

qtAxis MakeRun(goxAxis* axis, const std::vector<goxGrid*>& chain, int first, int last) {
    qtAxis run;
    run.m_pAxis = axis;
    run.m_vGrids.assign(chain.begin() + first, chain.begin() + last + 1);
    return run;
}

}  // namespace

void CollectFloorAxisRuns(goxModelFloor* floor, std::vector<qtAxis>& out) {
    out.clear();
    if (!floor)
        return;
    floor->PrepareAxisGrids(0);
    for (int i = 0; i < floor->NumAxis(); ++i)
        CollectAxisRuns(floor->AxisAt(i), floor, out);
    floor->ReleaseAxisGrids();
    for (qtAxis& run : out)
        run.CalcReverse();
}

void CollectAxisRuns(goxAxis* axis, goxModelFloor* floor, std::vector<qtAxis>& out) {
    if (!axis)
        return;
    if (!floor)
        floor = axis->Floor();
    if (!floor)
        return;
    std::vector<goxGrid*> grids;
    floor->GridsOnAxis(axis, grids, 0);
    if (grids.empty())
        return;
    std::vector<std::vector<goxGrid*>> chains;
    KiveltFun::DispartGridVecs(grids, chains);
    for (const std::vector<goxGrid*>& chain : chains)
        SplitGridChainIntoRuns(axis, floor, chain, out);
}

void SplitGridChainIntoRuns(goxAxis* axis, goxModelFloor* floor, const std::vector<goxGrid*>& chain,
                            std::vector<qtAxis>& out) {
    if (!floor || chain.empty())
        return;
    std::vector<goxJoint*> joints;
    KiveltFun::GetJointsFromGrids(chain, joints);
    int start = -1;
    bool hasWall = false;
    const int n = static_cast<int>(chain.size());
    for (int k = 0; k < n; ++k) {
        const goxGrid* g = chain[static_cast<size_t>(k)];
        if (g && floor->WallSegOnGrid(g)) {
            hasWall = true;
            if (start < 0)
                start = k;
        } else if (g && HasRealBeam(floor, g)) {
            if (start < 0)
                start = k;
        } else {
            // A grid with neither a wall nor a real beam ends the stretch: a
            // line of beams alone takes part only with a column on it.
            if (start >= 0 && (hasWall || KiveltFun::BHaveCol(floor, joints, start, k) != 0))
                out.push_back(MakeRun(axis, chain, start, k - 1));
            start = -1;
            hasWall = false;
        }
    }
    if (start >= 0)
        out.push_back(MakeRun(axis, chain, start, n - 1));
}

int MatchAxisRuns(const qtAxis& a, const qtAxis& b, int& a1, int& a2, int& b1, int& b2) {
    a1 = a2 = b1 = b2 = -1;
    if (a.m_pAxis != b.m_pAxis)
        return -2;
    if (a.m_vGrids.empty() || b.m_vGrids.empty())
        return -1;
    geIntersection x;
    int code = 0;
    if (a.m_pAxis && a.m_pAxis->IsArc()) {
        geArc2d ca, cb;
        a.GetArc(ca);
        b.GetArc(cb);
        code = geIntersect(ca, cb, kRunTol, x);
    } else {
        geLine2d ca, cb;
        a.GetLine(ca);
        b.GetLine(cb);
        code = geIntersect(ca, cb, kRunTol, x);
    }
    if (code == 0)
        return -1;
    if (code == 1)
        return 0;
    if (code != 3)
        return -3;
    // A common stretch: the runs of one axis on one storey share the grids
    // that lie in it, which stand next to each other in both runs. a1..a2
    // are their positions in a, b1 and b2 the positions in b of a's grids
    // a1 and a2 (descending when b runs the other way along the chain).
    for (size_t i = 0; i < a.m_vGrids.size(); ++i) {
        if (b.GetGridIndex(a.m_vGrids[i]) < 0)
            continue;
        if (a1 < 0)
            a1 = static_cast<int>(i);
        a2 = static_cast<int>(i);
    }
    if (a1 < 0)
        return 0;  // a stretch shorter than a grid: the runs only touch
    b1 = b.GetGridIndex(a.m_vGrids[static_cast<size_t>(a1)]);
    b2 = b.GetGridIndex(a.m_vGrids[static_cast<size_t>(a2)]);
    return a2 - a1 + 1;
}

int MatchAxisRuns(const qtAxis& a, const qtAxis& b) {
    int a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    return MatchAxisRuns(a, b, a1, a2, b1, b2);
}

bool HasMatchingAxisRun(const qtAxis& run, const std::vector<qtAxis>& runs) {
    return std::any_of(runs.begin(), runs.end(), [&run](const qtAxis& r) { return MatchAxisRuns(run, r) > 0; });
}
