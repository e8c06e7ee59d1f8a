// ruvTransLoad: the host's vertical load take-down (StructModelTransLoad).
//
// The loads of every storey are carried down from the top storey to the
// base: the rooms' slab loads go to their walls and beams by the 45-degree
// rule (the records of the host's member properties), a beam hands its load
// to its end joints (a beam lying in a wall to the wall, along it), a wall
// hands what it carries down along the walls it stands on (wherever their
// thicknesses overlap), and a joint takes what the joints and columns of
// the storey above put down there (and the ends of walls that stand on no
// wall). Walls and columns add their self weight, beams theirs as a load of
// the floor. docs/host-model.md ("Vertical load take-down") says exactly
// what each query gives; <ruvLoadAlong.h> sums and splits the shapes that
// GetLoadAlong gives.
//
// Units: forces in kN, line loads in kN/m, lengths and positions inside
// the member-top records in mm.
//
// Storeys are counted from 1 (storey index + 1). Joints, wall segments and
// main beams are those of that storey's host model floor, in its order
// (goxModelFloor::JointMainAt, WallSegAt, BeamSegMainAt).
//
// Array sizes. Every query writes at most one value per joint, wall
// segment or beam of the storey (NumJointMain, NumWallSeg, NumBeamSegMain
// of its host floor), so arrays sized by those counts (or larger) are
// never overrun. A caller whose arrays are smaller passes their size as the
// last argument: then no more entries are written than that, and the result
// is kTransLoadCut when the storey has more. Entries beyond what a query
// writes are left as they are (callers zero their arrays).
//
// The ruv-prefixed twins give exactly the same values as the plain
// queries. Results: kTransLoadOk, kTransLoadCut, or a negative code with
// nothing written. Host user-interface thread only.
#pragma once

inline constexpr int kTransLoadOk = 0;
inline constexpr int kTransLoadCut = 1;             // the caller's size held only the first members
inline constexpr int kTransLoadNoProject = -1;      // no project loaded
inline constexpr int kTransLoadNoItem = -2;         // no such storey, or an unknown selector
inline constexpr int kTransLoadNullArgument = -3;
inline constexpr int kTransLoadBadSize = -4;        // a negative size other than kTransLoadAll

// The size argument's default: the storey's own count.
inline constexpr int kTransLoadAll = -1;

// Selectors of GetLoadWallTop.
inline constexpr int kTransLoadWalls = 1;   // the storey's wall segments
inline constexpr int kTransLoadBeams = 12;  // the storey's main beams

// Record capacity of GetLoadWallTop per member the caller sized for.
inline constexpr int kTransLoadRecordsPerMember = 5;

// What of a member GetLoadAlong gives.
inline constexpr int kAlongBottom = 1;  // a wall segment: what it carries down out of the bottom of its storey
inline constexpr int kAlongAbove = 2;   // a wall segment or main beam: what the storeys above put along it
inline constexpr int kAlongOwn = 3;     // a wall segment or main beam: what its storey's floor puts along it
// Its load cases.
inline constexpr int kAlongDead = 1;
inline constexpr int kAlongLive = 2;
inline constexpr int kAlongWeight = 3;  // kAlongBottom only: the segment's self weight, part of the dead load
inline constexpr int kAlongSill = 4;    // kAlongBottom only: the part of that weight standing under openings

class StructModelTransLoad {
public:
    StructModelTransLoad() = delete;

    // Per main joint, the dead and live load that leaves the joint at the
    // bottom of the storey, apart from what its wall segments carry down
    // (GetLoadWall): what arrives from above (GetLoadPointTop), plus the
    // loads this storey puts on the joint (the end loads of its beams,
    // joint loads, the share of room edges without wall or beam, point
    // loads on its column) and the self weight of its column.
    static int GetLoadPoint(int storey, float* dead, float* live, int size = kTransLoadAll);
    static int ruvGetLoadPoint(int storey, float* dead, float* live, int size = kTransLoadAll);

    // Per wall segment, what it carries down at its first joint (dead1,
    // live1) and at its second (dead2, live2): the end loads, as a simply
    // supported member's, of what it carries down along it (GetLoadAlong):
    // the loads this storey puts on it (its slab loads and member loads),
    // its self weight, and what the storeys above put along it.
    static int GetLoadWall(int storey, float* dead1, float* live1, float* dead2, float* live2,
                           int size = kTransLoadAll);
    static int ruvGetLoadWall(int storey, float* dead1, float* live1, float* dead2, float* live2,
                              int size = kTransLoadAll);

    // GetLoadPoint and GetLoadWall in one call, the wall arrays in the
    // order dead first end, dead second end, live first end, live second
    // end. jointSize bounds the joint arrays, wallSize the wall arrays.
    static int GetLoadToBase(int storey, float* jointDead, float* jointLive, float* dead1, float* dead2,
                             float* live1, float* live2, int jointSize = kTransLoadAll,
                             int wallSize = kTransLoadAll);

    // Per main joint, the self weight of the column on it (pw1, kN; 0
    // without a column). pw2 is written 0 and may be null.
    static int GetLoadPointWa(int storey, float* pw1, float* pw2, int size = kTransLoadAll);
    static int ruvGetLoadPointWa(int storey, float* pw1, float* pw2, int size = kTransLoadAll);

    // Per wall segment, its self weight as a simply supported member's end
    // loads: at its first joint (ww1) and at its second (ww3). ww2 and ww4
    // are written 0 and may be null.
    static int GetLoadWallWa(int storey, float* ww1, float* ww2, float* ww3, float* ww4, int size = kTransLoadAll);
    static int ruvGetLoadWallWa(int storey, float* ww1, float* ww2, float* ww3, float* ww4,
                                int size = kTransLoadAll);

    // Per main joint, the dead and live load arriving at the joint from the
    // storeys above (what the joints and columns of the storey above put
    // down there, what walls above that stand on no wall or beam of this
    // storey bear on the joint, and the end loads of the beams under what
    // stands on them); 0 on the top storey.
    static int GetLoadPointTop(int storey, float* dead, float* live, int size = kTransLoadAll);
    static int ruvGetLoadPointTop(int storey, float* dead, float* live, int size = kTransLoadAll);

    // The loads this storey's floor puts along its members, as records
    // {kind, p1, p2, p3, p4}: selector kTransLoadWalls for the wall
    // segments (their slab loads), kTransLoadBeams for the main beams
    // (their slab loads, member loads and, last, their own weight). For member m, count[m] records
    // from the 1-based position first[m] of the record table (first[m] is 0
    // when count[m] is 0).
    //   kind 1  uniform p1 (kN/m) over the whole member
    //   kind 2  uniform p1 (kN/m) over p2 (mm) from the first joint
    //   kind 3  uniform p1 (kN/m) over p2 (mm) from the second joint
    //   kind 4  point load p1 (kN) at p2 (mm) from the first joint
    //   kind 10 uniform p1 (kN/m) over p3 (mm) starting p2 (mm) from the first joint
    //   kind 11 p1 rising to p2 (kN/m) over p4 (mm) starting p3 (mm) from the first joint
    // The count and first arrays hold `members` entries (default: the
    // storey's number of members of that kind), each record table
    // kTransLoadRecordsPerMember x `members` records. When a storey's
    // records would not fit, the members with the most records get one
    // record each that keeps their sum and end loads.
    // The shape of a member's load along it, as records {kind, p1, p2, p3,
    // p4} with positions in mm from the member's first joint: kind 11 a
    // line load rising linearly from p1 to p2 (kN/m) over p4 starting at
    // p3, kind 4 a point load p1 (kN) at p2. selector kTransLoadWalls or
    // kTransLoadBeams, member from 0, part kAlongBottom, kAlongAbove or
    // kAlongOwn, loadCase kAlongDead, kAlongLive, kAlongWeight or
    // kAlongSill. What the storey's floor puts along a member (kAlongOwn)
    // is the rooms' slab by the 45-degree faces and the member loads, and
    // along a main beam its own weight too (for a main beam the loads of
    // its GetLoadWallTop records, whose slab records are uniform parts of
    // the same sums and end loads, with their shape). What a wall segment
    // carries down (kAlongBottom) stands on its piers: the loads over an
    // opening are borne by its lintel, point loads at the opening's sides,
    // and the masonry under a window stands under it. The records' forces
    // sum to the load, and as a simply supported member's end loads they
    // give GetLoadWall's (kAlongBottom) and GetLoadWallWa's (kAlongWeight). Writes at most `capacity` records
    // and returns how many the shape has (write again with a larger
    // capacity when that is more), or a negative result; kTransLoadNoItem
    // for an unknown storey, member, part or case.
    static int GetLoadAlong(int storey, int selector, int member, int part, int loadCase, double (*records)[5],
                            int capacity);

    static int GetLoadWallTop(int storey, int selector, int* deadCount, int* deadFirst, float (*deadRec)[5],
                              int* liveCount, int* liveFirst, float (*liveRec)[5], int members = kTransLoadAll);
    static int ruvGetLoadWallTop(int storey, int selector, int* deadCount, int* deadFirst, float (*deadRec)[5],
                                 int* liveCount, int* liveFirst, float (*liveRec)[5], int members = kTransLoadAll);
};
