// Axis runs: the direction of a run against its axis.
#include "kivelt/qtAxis.h"

#include <GoxData/goxAxis.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxJoint.h>

void qtAxis::CalcReverse() {
    if (!m_pAxis || m_vGrids.size() < 2 || !m_vGrids[0] || !m_vGrids[1])
        return;
    const goxGrid* g0 = m_vGrids[0];
    const goxGrid* g1 = m_vGrids[1];
    // Grid 0 runs with the chain unless its first point is the joint it
    // shares with grid 1.
    const gePoint2d p = g0->Point1();
    const bool forward = !(p == g1->Point1() || p == g1->Point2());
    if (m_pAxis->IsArc()) {
        const bool axisClockwise = m_pAxis->AsArc().IsClockwise();
        bool gridClockwise = g0->AsArc().IsClockwise();
        if (!forward)
            gridClockwise = !gridClockwise;
        m_nReversed = axisClockwise != gridClockwise ? 1 : 0;
        return;
    }
    const bool along = g0->Direction1().IsEqualTo(m_pAxis->Direction());
    m_nReversed = along != forward ? 1 : 0;
}

namespace {

gePoint2d JointPoint(const goxJoint* j) { return j ? j->Point() : gePoint2d(); }

bool IsJointPointOf(const gePoint2d& p, const goxGrid* g) {
    return g && ((g->Joint1() && p.IsEqualTo(g->Joint1()->Point())) ||
                 (g->Joint2() && p.IsEqualTo(g->Joint2()->Point())));
}

}  // namespace

gePoint2d qtAxis::GetChainFirstPoint() const {
    if (m_vGrids.empty() || !m_vGrids[0])
        return gePoint2d();
    const goxGrid* g0 = m_vGrids[0];
    const gePoint2d p = JointPoint(g0->Joint1());
    if (m_vGrids.size() == 1 || !IsJointPointOf(p, m_vGrids[1]))
        return p;
    return JointPoint(g0->Joint2());
}

gePoint2d qtAxis::GetChainLastPoint() const {
    if (m_vGrids.empty() || !m_vGrids.back())
        return gePoint2d();
    const goxGrid* last = m_vGrids.back();
    if (m_vGrids.size() == 1)
        return JointPoint(last->Joint2());
    const gePoint2d p = JointPoint(last->Joint1());
    if (!IsJointPointOf(p, m_vGrids[m_vGrids.size() - 2]))
        return p;
    return JointPoint(last->Joint2());
}

gePoint2d qtAxis::GetStartPoint() const { return m_nReversed == 0 ? GetChainFirstPoint() : GetChainLastPoint(); }

gePoint2d qtAxis::GetEndPoint() const { return m_nReversed == 0 ? GetChainLastPoint() : GetChainFirstPoint(); }

void qtAxis::GetLine(geLine2d& line) const {
    if (m_vGrids.size() == 1 && m_vGrids[0]) {
        line = m_vGrids[0]->AsLine();
        return;
    }
    line = geLine2d(GetStartPoint(), GetEndPoint());
}

void qtAxis::GetArc(geArc2d& arc) const {
    if (m_vGrids.size() == 1 && m_vGrids[0] && m_vGrids[0]->IsArc()) {
        arc = m_vGrids[0]->AsArc();
        return;
    }
    if (!m_pAxis)
        return;
    const geArc2d& axisArc = m_pAxis->AsArc();
    arc.SetC2P(axisArc.Center(), GetStartPoint(), GetEndPoint(), 0);
    if (arc.IsClockwise() != axisArc.IsClockwise())
        arc.SetC2P(axisArc.Center(), GetStartPoint(), GetEndPoint(), 1);
}

int qtAxis::GetGridIndex(const goxGrid* g) const {
    if (!g)
        return -1;
    for (size_t i = 0; i < m_vGrids.size(); ++i) {
        if (m_vGrids[i] == g)
            return static_cast<int>(i);
    }
    return -1;
}
