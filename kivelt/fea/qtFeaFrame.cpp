// The finite-element frame of a storey: its grids and wall links, its
// queries, the edits of its axis runs and the steps that finish a frame
// after it is built (grid order, members along the grids, validity).
#include "kivelt/qtFeaFrame.h"

#include <GoxData/goxAxis.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

namespace {

// Walls of one frame count as parallel within 10 degrees (sin 10 = 0.17365).
const xTol kParallelTol(static_cast<double>(0.1f), 0.17365);

// Below this length (mm) a mean height is not formed.
constexpr double kMinHeightLength = 10.0;

}  // namespace

qtFeaFrame::qtFeaFrame(goxModelFloor* mf) : m_pModelFloor(mf), m_nFloor(mf ? mf->Number() : 0) {}

// ---------------------------------------------------------------- grids

int qtFeaFrame::GetGridNum() const { return static_cast<int>(m_vGrids.size()); }

goxGrid* qtFeaFrame::GetGrid(int i) const {
    return i >= 0 && i < GetGridNum() ? m_vGrids[static_cast<size_t>(i)] : nullptr;
}

bool qtFeaFrame::IsGridReverse(int i) const {
    if (m_vGrids.size() < 2 || i < 0 || i >= GetGridNum())
        return false;
    const goxGrid* g = m_vGrids[static_cast<size_t>(i)];
    if (!g)
        return false;
    if (i == 0) {
        const goxGrid* next = m_vGrids[1];
        return !next || next->JointInGrid(g->Joint2()) == 0;
    }
    const goxGrid* prev = m_vGrids[static_cast<size_t>(i - 1)];
    return !prev || prev->JointInGrid(g->Joint1()) == 0;
}

bool qtFeaFrame::HasWallSeg(int i) const { return GetWallSeg(i) != nullptr; }

bool qtFeaFrame::HasWallSeg(int i) { return static_cast<const qtFeaFrame*>(this)->HasWallSeg(i); }

goxWallSeg* qtFeaFrame::GetWallSeg(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vWalls.size())
        return nullptr;
    return m_vWalls[static_cast<size_t>(i)].GetPMWall();
}

goxWallSeg* qtFeaFrame::GetWallSeg(int i) { return static_cast<const qtFeaFrame*>(this)->GetWallSeg(i); }

// ---------------------------------------------------------------- queries

int qtFeaFrame::GetTowerID() const {
    if (!m_vBigWalls.empty() && m_vBigWalls.front())
        return m_vBigWalls.front()->GetTowerID();
    if (m_vJoints.empty() || !m_vJoints.front())
        return 0;
    qtGlobalData* model = DataOwner();
    const qtFloor* storey = model ? model->GetFloor(m_nFloor) : nullptr;
    const qtNode* node = storey ? storey->GetConstNodeByIndex(m_vJoints.front()->Index()) : nullptr;
    return node ? node->GetTowerID() : 0;
}

gePoint2d qtFeaFrame::GetMidPoint() const {
    const goxJoint* first = m_vJoints.empty() ? nullptr : m_vJoints.front();
    const goxJoint* last = m_vJoints.empty() ? nullptr : m_vJoints.back();
    if (!first || !last)
        return gePoint2d();
    if (m_vJoints.size() == 1)
        return first->Point();
    return gePoint2d((first->Point().x + last->Point().x) / 2.0, (first->Point().y + last->Point().y) / 2.0);
}

void qtFeaFrame::GetSWallIDs(std::vector<int>& ids) const {
    ids.clear();
    std::vector<int> mine;
    for (const qtBigWall* wall : m_vBigWalls) {
        if (!wall)
            continue;
        wall->GetSWallIDVecOfFloor(mine);
        ids.insert(ids.end(), mine.begin(), mine.end());
    }
}

const std::vector<qtCol*>& qtFeaFrame::GetMembers(std::vector<int>& owners) const {
    owners.assign(m_vCols.size(), -1);
    for (size_t i = 0; i < m_vCols.size(); ++i) {
        const qtNode* node = m_vCols[i] ? m_vCols[i]->GetNode() : nullptr;
        if (!node)
            continue;
        const std::vector<qtSmallWall*> atJoint = node->GetSmallWalls();
        for (const qtSmallWall* sw : atJoint) {
            if (sw && std::find(m_vSmallWalls.begin(), m_vSmallWalls.end(), sw) != m_vSmallWalls.end()) {
                owners[i] = sw->GetID();
                break;
            }
        }
    }
    return m_vCols;
}

bool qtFeaFrame::HasGrids() const {
    return std::any_of(m_vAxis.begin(), m_vAxis.end(), [](const qtAxis& run) { return !run.m_vGrids.empty(); });
}

void qtFeaFrame::AddBigWall(qtBigWall* wall, const qtAxis& /*run*/) { m_vBigWalls.push_back(wall); }

bool qtFeaFrame::AreWallsParallelTo(const xAngle& angle) const {
    for (const qtBigWall* wall : m_vBigWalls) {
        if (wall && !xAngle(wall->GetAngle()).IsParallelTo(angle, kParallelTol))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- axis runs

void qtFeaFrame::CutAxisRun(const qtAxis& a) {
    for (size_t r = 0; r < m_vAxis.size(); ++r) {
        qtAxis& b = m_vAxis[r];
        int a1 = -1, a2 = -1, b1 = -1, b2 = -1;
        if (MatchAxisRuns(a, b, a1, a2, b1, b2) <= 0)
            continue;
        const int lo = std::min(b1, b2), hi = std::max(b1, b2);
        if (hi - lo + 1 != static_cast<int>(b.m_vGrids.size()))
            b.m_vGrids.erase(b.m_vGrids.begin() + lo, b.m_vGrids.begin() + hi + 1);
        else
            m_vAxis.erase(m_vAxis.begin() + static_cast<std::ptrdiff_t>(r));
        return;
    }
}

double qtFeaFrame::DirectionAt(int j) const {
    const int n = GetGridNum();
    if (j < 0 || static_cast<size_t>(j) >= m_vJoints.size() || n < 1)
        return m_dAngle;
    const goxGrid* g = GetGrid(std::min(j, n - 1));
    const goxJoint* joint = m_vJoints[static_cast<size_t>(j)];
    if (!g || !joint || g->JointInGrid(joint) == 0)
        return m_dAngle;
    // Taken in the half turn about the frame angle: the line's sense does
    // not matter, and a straight frame keeps its angle.
    const double a = g->DirectionAtJT(joint).Value();
    return m_dAngle + std::remainder(a - m_dAngle, xAngle::PI);
}

void qtFeaFrame::MergeAxisRuns(const qtFeaFrame& other) {
    if (&other == this || other.m_pModelFloor != m_pModelFloor)
        return;
    m_vAxis.insert(m_vAxis.begin(), other.m_vAxis.begin(), other.m_vAxis.end());
}

// ---------------------------------------------------------------- finishing steps

double qtFeaFrame::CalcAngle() {
    // Area-weighted mean of the walls' directions. The walls of a frame are
    // parallel, but one may be drawn the other way round (0 and pi): every
    // direction is taken in the half turn about the first wall's before it
    // is averaged, so such walls do not average to a cross direction.
    double sumArea = 0.0, sumAngle = 0.0;
    double ref = 0.0;
    bool haveRef = false;
    for (const qtBigWall* wall : m_vBigWalls) {
        if (!wall)
            continue;
        double a = wall->GetAngle();
        if (!haveRef) {
            ref = a;
            haveRef = true;
        }
        a = ref + std::remainder(a - ref, xAngle::PI);
        sumAngle += a * wall->GetArea();
        sumArea += wall->GetArea();
    }
    if (sumArea > 0.0) {
        m_dAngle = sumAngle / sumArea;
    } else if (haveRef) {
        m_dAngle = ref;
    } else {
        const goxAxis* axis = m_vAxis.empty() ? nullptr : m_vAxis.front().m_pAxis;
        m_dAngle = axis ? static_cast<double>(axis->Direction()) : 0.0;
    }
    return m_dAngle;
}

namespace {

// The grids as one chain, joint to joint, from the end of the chain whose
// grid comes first in `sorted`; false (out empty) when they form no single
// open chain (a branch, a gap, a ring).
bool FollowChain(const std::vector<goxGrid*>& sorted, std::vector<goxGrid*>& out) {
    out.clear();
    std::vector<std::pair<const goxJoint*, int>> uses;
    const auto count = [&uses](const goxJoint* j) -> int& {
        for (auto& [joint, n] : uses)
            if (joint == j)
                return n;
        uses.emplace_back(j, 0);
        return uses.back().second;
    };
    for (const goxGrid* g : sorted) {
        if (!g || !g->Joint1() || !g->Joint2() || g->Joint1() == g->Joint2())
            return false;
        ++count(g->Joint1());
        ++count(g->Joint2());
    }
    int ends = 0;
    for (const auto& [joint, n] : uses) {
        if (n > 2)
            return false;
        ends += n == 1 ? 1 : 0;
    }
    if (ends != 2)
        return false;
    const goxJoint* at = nullptr;
    for (const goxGrid* g : sorted) {
        if (count(g->Joint1()) == 1)
            at = g->Joint1();
        else if (count(g->Joint2()) == 1)
            at = g->Joint2();
        if (at)
            break;
    }
    std::vector<char> taken(sorted.size(), 0);
    while (out.size() < sorted.size()) {
        size_t next = sorted.size();
        for (size_t i = 0; i < sorted.size() && next == sorted.size(); ++i)
            if (!taken[i] && sorted[i]->JointInGrid(at) != 0)
                next = i;
        if (next == sorted.size()) {
            out.clear();
            return false;
        }
        taken[next] = 1;
        out.push_back(sorted[next]);
        at = sorted[next]->OtherJoint(at);
    }
    return true;
}

}  // namespace

void qtFeaFrame::OrderGrids() {
    CalcAngle();
    // Left to right in plan by the grids' midpoints (bottom to top where x
    // ties within 0.1 mm), whatever the frame angle; a grid met twice once.
    std::vector<goxGrid*> grids;
    for (const qtAxis& run : m_vAxis) {
        for (goxGrid* g : run.m_vGrids) {
            if (g)
                grids.push_back(g);
        }
    }
    KiveltFun::SortLineGrids(grids);
    std::vector<goxGrid*> sorted;
    for (goxGrid* g : grids) {
        if (sorted.empty() || sorted.back() != g)
            sorted.push_back(g);
    }
    // Grids that form one chain follow it, from the end the midpoints put
    // first: on a curved line the midpoints' order need not be the chain's
    // (an arc cut into four grids about its middle), and the strip must
    // run along the line whatever its grids.
    if (!FollowChain(sorted, m_vGrids))
        m_vGrids = sorted;
}

void qtFeaFrame::FillGridMembers() {
    if (m_vGrids.empty()) {
        m_vWalls.clear();
        m_vBeams.clear();
        m_vJoints.clear();
        m_vCols.clear();
        return;
    }
    m_vWalls.resize(m_vGrids.size());
    m_vBeams.resize(m_vGrids.size(), nullptr);
    qtGlobalData* model = DataOwner();
    qtFloor* storey = model ? model->GetFloor(m_nFloor) : nullptr;
    for (size_t i = 0; i < m_vGrids.size(); ++i) {
        const goxGrid* g = m_vGrids[i];
        if (!g || !m_pModelFloor)
            continue;
        if (const goxWallSeg* seg = m_pModelFloor->WallSegOnGrid(g)) {
            const qtPM2QTWall* link = storey ? storey->GetPM2QTWall(seg->Index()) : nullptr;
            if (link)
                m_vWalls[i] = *link;
        }
        std::vector<goxBeamSeg*> beams;
        m_pModelFloor->BeamSegsOnGrid(g, beams, 1);
        m_vBeams[i] = beams.empty() ? nullptr : beams.front();
    }
    KiveltFun::GetJointsFromGrids(m_vGrids, m_vJoints);
    KiveltFun::GetColsFromJoints(m_nFloor, m_vJoints, 0, static_cast<int>(m_vJoints.size()) - 1, m_vCols, nullptr);
}

void qtFeaFrame::GetAverageHeights(double& wallHeight, double& beamHeight) const {
    wallHeight = 0.0;
    beamHeight = 0.0;
    if (!m_pModelFloor)
        return;
    // Member levels are measured from the storey's bottom level already, so
    // they are the heights above the storey base.
    double lw = 0.0, sw = 0.0, lb = 0.0, sb = 0.0;
    for (const goxGrid* g : m_vGrids) {
        if (!g)
            continue;
        const double length = g->Length();
        if (const goxWallSeg* seg = m_pModelFloor->WallSegOnGrid(g)) {
            lw += length;
            sw += length * (seg->HeightJT1() + seg->HeightJT2()) / 2.0;
            continue;
        }
        std::vector<goxBeamSeg*> beams;
        m_pModelFloor->BeamSegsOnGrid(g, beams, 1);
        if (beams.empty() || !beams.front())
            continue;  // neither wall nor real beam: nothing to average
        lb += length;
        sb += length * (beams.front()->LevelTop1() + beams.front()->LevelTop2()) / 2.0;
    }
    if (lw > kMinHeightLength)
        wallHeight = sw / lw;
    if (lb > kMinHeightLength)
        beamHeight = sb / lb;
}

void qtFeaFrame::CalcValid() {
    qtGlobalData* model = DataOwner();
    const double hMin = model ? model->GetProject().GetMinWallHeight() : 0.0;
    if (m_vBigWalls.empty() && m_vCols.size() < 2) {
        m_nValid = 0;
        return;
    }
    double wallHeight = 0.0, beamHeight = 0.0;
    GetAverageHeights(wallHeight, beamHeight);
    if (wallHeight > hMin) {
        m_nValid = 1;
        return;
    }
    if (beamHeight > hMin && m_vCols.size() >= 2) {
        const bool tall = std::any_of(m_vCols.begin(), m_vCols.end(), [hMin](const qtCol* c) {
            return c && c->GetGoxCol() && c->GetGoxCol()->Height() >= hMin;
        });
        m_nValid = tall ? 1 : 0;
        return;
    }
    m_nValid = 0;
}

// ---------------------------------------------------------------- frames from runs

void CreateFramesFromAxisRuns(goxModelFloor* floor, const std::vector<qtAxis>& runs,
                              std::vector<qtFeaFrame>& frames) {
    frames.clear();
    frames.reserve(runs.size());
    for (const qtAxis& run : runs) {
        qtFeaFrame frame;
        frame.m_pModelFloor = floor;
        frame.m_vAxis.push_back(run);
        frames.push_back(std::move(frame));
    }
}
