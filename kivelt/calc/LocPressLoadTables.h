// The vertical loads of the storey whose local-compression points are being
// found: read from the host's load take-down at the start of the point
// search of one storey and released at its end, so nothing survives from
// one storey to the next. The point search (qtFloorLocPress.cpp) fills them;
// the beam-end and area steps of the bearing check (qtLocPressCalc.cpp)
// read them. Everything runs on the host's user-interface thread, one storey
// after the other; the tables are not re-entrant.
//
// Joint loads are single-precision as the host gives them, in kN; the
// loads along the wall segments are the take-down's shapes (kN/m and kN by
// the distance in mm from the segment's first joint).
#pragma once

#include <vector>

#include "kivelt/qtPM2QTWall.h"

class qtFloor;

struct LocPressLoadTables {
    int storeyNumber = -1;               // host storey number (host floor index + 1); -1 when none is held
    qtFloor* storey = nullptr;           // the storey being calculated
    std::vector<float> jointTopDead;     // per main joint: arriving from the storeys above
    std::vector<float> jointTopLive;
    std::vector<float> jointDead;        // per main joint: leaving the joint, this storey included
    std::vector<float> jointLive;
    // Per wall segment, along it: what it carries down out of the bottom
    // of the storey (dead, live) and the part of the dead load that is its
    // own weight, which acts below the bearing.
    std::vector<qtPM2QTWall::AlongLoad> wallDead, wallLive, wallWeight;

    // The load value of a joint or wall list; 0 for an entry outside it.
    static double At(const std::vector<float>& list, int j);
};

// The tables of the module (held while one storey's points are found).
LocPressLoadTables& LocPressLoads();
// Fills the tables for the storey; 1, or 0 without storey or host floor.
int ReadLocPressLoads(qtFloor* floor);
// Releases every table and sets storeyNumber to -1.
void ClearLocPressLoads();
