// The small wall of a storey whose middle lies nearest a point: the FE
// tests' way of naming a wall of a small building by where it stands.
#pragma once

#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>

namespace featest {

inline const qtSmallWall& SmallWallAt(qtFloor& storey, double x, double y) {
    const qtSmallWall* best = nullptr;
    double bestD = 1e300;
    for (const qtSmallWall& s : *storey.GetSmallWallVector()) {
        const gePoint2d a = s.GetStartPt(), c = s.GetEntPt();
        const double d = std::hypot((a.x + c.x) / 2.0 - x, (a.y + c.y) / 2.0 - y);
        if (d < bestD) {
            bestD = d;
            best = &s;
        }
    }
    EXPECT_NE(best, nullptr);
    static const qtSmallWall none;
    return best ? *best : none;
}

}  // namespace featest
