// The small wall's share at the joints it touches: the wall area it brings
// to each joint, registered in the storey's joint records, by which the
// joints split their loads among their walls.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtSmallWall.h"

namespace {

// A joint within this distance (in x and in y) of a piece's end is that end (mm).
constexpr double kJointAtEnd = 5.0;

double Tol() { return xTol::kTolDefault.Length(); }

// The wall area that a small wall brings to one of its joints (index i of
// its joint list): thickness x wall length on either side of the joint
// within the wall's height there. endWalk is set when the joint is not on
// the wall's continuous wall (the walk over its joints ends), skip when the
// joint takes nothing at all.
double AreaAtJoint(const qtSmallWall& w, size_t i, bool& endWalk, bool& skip) {
    endWalk = false;
    skip = false;
    const std::vector<goxJoint*>& joints = w.GetJointPtrVector();
    const qtSWallSeg& seg = w.GetWallSeg();
    const goxCntWall* wall = seg.GetCntWallPtr();
    const std::vector<goxWallSeg*>& covered = *seg.GetPMWallVector();
    const goxJoint* j = joints[i];
    const int x = wall && j ? wall->JointPos(j) : -1;
    if (x < 0) {
        endWalk = true;
        return 0.0;
    }
    const double d = KiveltFun::GetWallHeightOfJoint(wall, j);
    if (std::fabs(d) < Tol() || covered.empty()) {
        skip = true;
        return 0.0;
    }
    const int last = static_cast<int>(covered.size()) - 1;
    auto atPoint = [&](const gePoint2d& p) {
        return std::fabs(j->Point().x - p.x) < kJointAtEnd && std::fabs(j->Point().y - p.y) < kJointAtEnd;
    };
    auto thick = [&](int k) {
        return covered[static_cast<size_t>(k)] ? covered[static_cast<size_t>(k)]->Thickness() : 0.0;
    };
    // The length of covered segment k that is the small wall's: the first
    // and the last segment's part (with the junction piece at an end of the
    // continuous wall), every other segment whole. The walks below add
    // these up, so that the wall area a joint is brought is the same
    // whether its wall is drawn as one segment or several.
    auto covers = [&](int k) {
        if (k == 0)
            return seg.GetStartSegLength();
        if (k == last)
            return seg.GetEndSegLength();
        return covered[static_cast<size_t>(k)] ? covered[static_cast<size_t>(k)]->Length() : 0.0;
    };
    // From covered segment k on, step by step, as much wall as the height d
    // reaches.
    auto walk = [&](int k, int step) {
        double area = 0.0, r = d;
        while (!(std::fabs(r) < Tol() || r <= 0.0 || k < 0 || k > last)) {
            const double c = covers(k);
            if (c >= r || std::fabs(c - r) < Tol()) {
                area += thick(k) * r;
                break;
            }
            area += thick(k) * c;
            r -= c;
            k += step;
        }
        return area;
    };

    double before = 0.0;
    if (!atPoint(w.GetStartPt())) {
        const goxWallSeg* s = x >= 1 ? wall->WallSegAt(x - 1) : nullptr;
        if (!s) {
            skip = true;
            return 0.0;
        }
        int k = std::min(static_cast<int>(i), last);
        while (k >= 0 && covered[static_cast<size_t>(k)] != s)
            --k;
        if (k >= 0)
            before = walk(k, -1);
    }
    double after = 0.0;
    if (!atPoint(w.GetEntPt())) {
        const goxWallSeg* s = wall->WallSegAt(x);
        if (!s) {
            skip = true;
            return 0.0;
        }
        int k = static_cast<int>(i);
        while (k <= last && covered[static_cast<size_t>(k)] != s)
            ++k;
        if (k <= last)
            after = walk(k, 1);
    }
    return before + after;
}

}  // namespace

void qtSmallWall::SetSmallWallIDofNode(std::vector<qtNode>& nodes) {
    for (size_t i = 0; i < m_vJoints.size(); ++i) {
        bool endWalk = false, skip = false;
        const double area = AreaAtJoint(*this, i, endWalk, skip);
        if (endWalk)
            break;
        if (skip)
            continue;
        const int id = m_vJoints[i]->ID();
        if (id < 0 || static_cast<size_t>(id) >= nodes.size())
            continue;
        qtNode& node = nodes[static_cast<size_t>(id)];
        std::vector<qtSmallWall*>& walls = node.GetSmallWalls();
        std::vector<double>& shares = node.GetShares();
        // The two lists run in parallel.
        shares.resize(walls.size(), 0.0);
        const auto it = std::find(walls.begin(), walls.end(), this);
        if (it != walls.end()) {
            shares[static_cast<size_t>(it - walls.begin())] = area;
        } else {
            walls.push_back(this);
            shares.push_back(area);
        }
    }
}
