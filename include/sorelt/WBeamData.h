// Sorelt's global state: the settings of one wall-beam calculation, the
// process-wide result and working arrays, and the records of a wall-beam
// unit that the routines of the calculation pass among themselves.
//
// Indexing: "1-based" arrays give member or joint i (its index in the host
// storey's list, from 0) entry i + 1; entry 0 is not used.
#pragma once
#include <kivelt/WBLoadRecords.h>

#include <array>
#include <vector>

class goxFloorRelation;
class goxJoint;
class goxModelFloor;

// The settings of one calculation (one global instance, gTransferSettings).
struct TransferSettings {
    int seismIntensity = 0;        // host parameter 302 (30201 .. 30206)
    int frameStoreyCount = 0;      // f: the top frame storey is host storey f - 1 (0-based)
    int upperMatType = 1;          // masonry material type of the first masonry storey
    double ratioNoHole = 1.0;      // experience ratio, span without openings
    double ratioWithHole = 1.0;    // experience ratio, span with one opening
    int byCode = 0;                // 1: wall-beam loads by the masonry code's wall-beam check
    int byExperience = 0;          // 1: wall-beam loads by the experience ratios
    const goxFloorRelation* storeyRelation = nullptr;  // top frame storey -> first masonry storey
};

// One span of a wall-beam unit: from the column at jointA to the column at
// jointB (1-based main-joint numbers of the top frame storey).
struct WBeamSpan {
    int jointA = 0;
    int jointB = 0;
    const goxJoint* upJointA = nullptr;  // the joints above them on the first masonry storey
    const goxJoint* upJointB = nullptr;
    int bearing = 1;                     // a load-bearing wall stands between the upper joints
};

// Span beam table: unitBeams[i][u] = 1-based main-beam number of the i-th
// beam of span u (i and u from 1); rows grow with the unit.
using UnitBeamTable = std::vector<std::vector<int>>;
// Openings (6 rows) and gaps (5 rows) of a unit: rows of x1, y1, x2, y2,
// width or length, top height; entries from 1; rows grow as needed.
using WBeamHoleTable = std::vector<std::vector<double>>;

// Loads along a member as the bottom-frame load file holds them, positions
// in mm from the member's first joint: {1, q} uniform (kN/m) over the whole
// member; {2, q, a} and {3, q, a} uniform over a from the first and from the
// second joint; {4, P, a} a point load P (kN) at a; {11, q0, q1, a, c}
// rising linearly from q0 to q1 over c starting at a.
using MemberRecord = std::array<double, 5>;
using MemberRecords = std::vector<MemberRecord>;

// A place in plan (mm), with a direction where it matters (a unit vector).
struct PlanPlace {
    double x = 0.0, y = 0.0;
    double dx = 0.0, dy = 0.0;
};

struct WBJointForce {
    float F = 0.0f;
    float Mx = 0.0f;
    float My = 0.0f;
};

extern TransferSettings gTransferSettings;
extern int gAxisJointCount;
// The first masonry storey of the calculation running (host storey f).
extern goxModelFloor* gUpperModelStorey;

extern std::vector<float> gSpanMaxMomentDead, gSpanMaxMomentLive;
extern std::vector<float> gBeamLength, gBeamWallLoadDead, gBeamWallLoadLive;
extern std::vector<double> gWallDeadLoad, gWallLiveLoad;
extern std::vector<int> gWallOnBeamFlag;
// The masonry's uniform load on a main beam (kN/m), where no wall-beam
// pattern lays it.
extern std::vector<float> gBeamUniDead, gBeamUniLive;
// The top frame storey's own loads on a main beam (its floor, member loads
// and weight, kN/m), and on a wall segment (its floor and member loads), as
// equivalent uniform loads; and with their shape along the member as the
// take-down gives it (the slab by its 45-degree faces; 1-based main beam
// and wall segment), which the load file holds where there are any.
extern std::vector<float> gBeamOwnDead, gBeamOwnLive;
extern std::vector<double> gWallOwnDead, gWallOwnLive;
extern std::vector<MemberRecords> gBeamOwnRecDead, gBeamOwnRecLive;
extern std::vector<MemberRecords> gWallOwnRecDead, gWallOwnRecLive;
// What the masonry puts on a main beam with its shape, where no wall-beam
// pattern lays it (1-based main beam; gBeamUniDead/Live hold its equivalent
// uniform load), and along a wall segment of the top frame storey (1-based;
// gWallDeadLoad/LiveLoad its equivalent). Where a member has such records,
// the load file holds them in place of the uniform load.
extern std::vector<MemberRecords> gBeamLaidDead, gBeamLaidLive;
extern std::vector<MemberRecords> gWallLaidDead, gWallLaidLive;
// The masonry's loads along a beam of a column-to-column chain with their
// shape, by main-beam index from 0 as gCarryDead/Live (their equivalent
// uniform loads); a plain span lays them on its beams.
extern std::vector<MemberRecords> gCarryRecDead, gCarryRecLive;
// The top frame storey's own point loads at a main joint (1-based, kN): the
// model's joint loads, the shares of room edges without a wall or beam and
// point loads on its column.
extern std::vector<float> gJointOwnDead, gJointOwnLive;
// The ends of walls of the first masonry storey that bear on a main beam
// (1-based main beam) or on a main joint (1-based; with the wall's
// direction leaving its end) as concentrated loads: the plan places of the
// wall ends.
extern std::vector<std::vector<PlanPlace>> gBeamWallEnds, gJointWallEnds;
// The spans (their two support joints, 1-based) already said to carry a
// wall end, so that each is said once per calculation.
extern std::vector<std::array<int, 2>> gWallEndSpansSaid;
extern std::vector<float> gBeamPart1StartDead, gBeamPart1StartLive, gBeamPart1EndDead, gBeamPart1EndLive;
extern std::vector<float> gBeamPart2StartDead, gBeamPart2StartLive, gBeamPart2EndDead, gBeamPart2EndLive;
extern std::vector<_qtWBDis> gBeamPartPos;
extern std::vector<float> gBeamAxialDead, gBeamAxialLive;
extern std::vector<_qtNodeLoad> gNodeLoadDead, gNodeLoadLive;
extern std::vector<float> gJointExtraDead, gJointExtraLive;
extern std::vector<double> gQLWallSeismRatio;
extern std::vector<int> gQLWallIndex;
extern std::vector<WBJointForce> gWBJointDead, gWBJointLive;
extern std::vector<int> gBeamCarryMark;
extern std::vector<double> gBeamLoadRatio;
extern std::array<std::vector<float>, 5> gWBCoef;
extern std::vector<std::array<float, 2>> gDistFactor;
extern std::vector<double> gCarryDead, gCarryLive;
extern std::vector<int> gAxisJointList, gAxisJointAux;
// The spans the code's wall-beam check looked at and those it relieved.
extern int gWBeamSpansChecked, gWBeamSpansRelieved;
