// The vertical loads of the storey whose local-compression points are being
// found: read from the host's load take-down at the start of the point
// search of one storey and released at its end, so nothing survives from
// one storey to the next. The point search (qtFloorLocPress.cpp) fills them;
// the beam-end and area steps of the bearing check (qtLocPressCalc.cpp)
// read them. Everything runs on the host's user-interface thread, one storey
// after the other; the tables are not re-entrant.
//
// Loads are single-precision as the host gives them: kN at joints, kN/m in
// the member-top records {kind, p1, p2, p3, p4} (lengths in mm).
#pragma once

#include <memory>
#include <vector>

class qtFloor;

// The member-top records of the storey's wall segments: per member a record count and the 1-based position of its first
// record, for dead and for live load, and one record table each.
struct LocPressMemberRecords {
    std::vector<int> deadCount, deadFirst, liveCount, liveFirst;
    std::unique_ptr<float[][5]> deadRec, liveRec;
    size_t records = 0;  // rows of each record table

    // Sized for `members` members, every entry 0.
    void Reset(size_t members);
    size_t Members() const { return deadCount.size(); }
    // The records of member m (dead or live) as [first, last) rows of the
    // table; empty for a member outside the list or positions outside the
    // table.
    void Range(size_t m, bool dead, size_t& first, size_t& last) const;
    const float* Row(bool dead, size_t row) const { return dead ? deadRec[row] : liveRec[row]; }
};

struct LocPressLoadTables {
    int storeyNumber = -1;               // host storey number (host floor index + 1); -1 when none is held
    qtFloor* storey = nullptr;           // the storey being calculated
    std::vector<float> jointTopDead;     // per main joint: arriving from the storeys above
    std::vector<float> jointTopLive;
    std::vector<float> jointDead;        // per main joint: leaving the joint, this storey included
    std::vector<float> jointLive;
    LocPressMemberRecords walls;         // selector 1: the wall segments' slab loads

    // The load value of a joint list; 0 for a joint outside it.
    static double At(const std::vector<float>& list, int j);
};

// The tables of the module (held while one storey's points are found).
LocPressLoadTables& LocPressLoads();
// Fills the tables for the storey; 1, or 0 without storey or host floor.
int ReadLocPressLoads(qtFloor* floor);
// Releases every table and sets storeyNumber to -1.
void ClearLocPressLoads();
