// RUVCad: the host's model-access functions. They answer from the building
// model that the host has loaded (GoxData) and from its design-parameter
// store (ruvSPara).
//
// Most queries refer to the host's current standard storey: ruvRedlyr(n)
// makes standard storey n (counted from 1) current, as
// goxProjectInfo::ReadStdFlr(n) does; the two share one cursor.
//
// Results: 0 when answered; 1 when answered but cut to the caller's buffer;
// negative when there is nothing to answer (kRuvNoProject, kRuvNoItem,
// kRuvNullArgument, kRuvTooLong). Every buffer is filled within the size
// stated here, and a null pointer argument is answered without a crash.
// Host user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- results and sizes

inline constexpr int kRuvOk = 0;
inline constexpr int kRuvCut = 1;             // more items than the buffer holds: the first ones were written
inline constexpr int kRuvNoProject = -1;      // no project loaded, or no current standard storey
inline constexpr int kRuvNoItem = -2;         // no such member, room, key or standard storey
inline constexpr int kRuvNullArgument = -3;
inline constexpr int kRuvTooLong = -4;        // a text does not fit its buffer: an empty text was written
inline constexpr int kRuvNotStored = -5;      // the module state could not be written to the project folder

inline constexpr int kRuvPathCapacity = 520;          // wide characters, with the terminating null
inline constexpr int kRuvLayerParaSize = 16;          // ints of the storey parameter block
inline constexpr int kRuvPropertyCapacity = 128;      // doubles of ruvGetLayerPropertyEx
inline constexpr int kRuvMaxMemberLoads = 100;        // entries of ruvGetLoad
inline constexpr int kRuvMaxRoomEdges = 100;
inline constexpr int kRuvMaxRoomPoints = 1000;
inline constexpr int kRuvDesignParameterCount = 100;

// Member kinds (ruvGetGJById, ruvGetLoad).
inline constexpr int kRuvWallSegment = 1;
inline constexpr int kRuvBeam = 2;
inline constexpr int kRuvColumn = 11;
// The loads at a joint (ruvGetLoad and the member-load table only).
inline constexpr int kRuvJoint = 3;

// Property kinds (ruvGetLayerProperty, ruvGetLayerPropertyEx).
inline constexpr int kRuvPropNone = 0;
inline constexpr int kRuvPropInt = 3;
inline constexpr int kRuvPropDouble = 5;
inline constexpr int kRuvPropDoubleArray = 27;

// Module data states: below 1000 the model was edited since the last
// calculation; from 1000 the masonry results are valid, from 2000 the model
// is pre-processed, from 3500 the concrete members are designed.
inline constexpr int kRuvStateResultsValid = 1000;
inline constexpr int kRuvStatePreprocessed = 2000;
inline constexpr int kRuvStateConcreteDesigned = 3500;

// ---------------------------------------------------------------- project

// The project's module data state. It is kept per project in the project
// folder with the model and design parameters it was stored with, and is 0
// for a session whose model or parameters changed since. Setting it changes
// the session's state only; ruvCommitModuleDataState writes the session's
// state, with the model, the parameters and the user settings file
// ("qtUserSet.dat") as the session holds them, to the project folder: a
// calculation calls it with a state below kRuvStateResultsValid before it
// replaces the first of its files, and again once every file it writes is
// written, so that a run that ends in between leaves its files marked as
// unfinished; nothing else stores the state.
int ruvGetModuleDataState(int* state);
int ruvSetModuleDataState(int state);
int ruvCommitModuleDataState();

// Why the state of the opened project is below kRuvStateResultsValid.
inline constexpr int kRuvStaleNone = 0;        // it is not, or no state was ever stored (a new project)
inline constexpr int kRuvStaleEdited = 1;      // the model, the design parameters or the user settings changed
inline constexpr int kRuvStaleUnfinished = 2;  // the last calculation ended before it wrote all its files
inline constexpr int kRuvStaleUnreadable = 3;  // the stored state is damaged or cannot be read
inline constexpr int kRuvStaleUnknown = 4;     // the stored state does not say which user settings it had
int ruvGetModuleDataStateCause(int* cause);
// Of a state made stale by an edit (kRuvStaleEdited): which of the files it
// was stored with changed since, as bits; 0 otherwise.
inline constexpr int kRuvEditedModel = 1;       // the model file
inline constexpr int kRuvEditedParameters = 2;  // the saved design parameters
inline constexpr int kRuvEditedSettings = 4;    // the module's user settings file
int ruvGetModuleDataStateEdits(int* edits);

// The model's masonry flag: 1 for a masonry model, else 0.
int ruvGetIsQik(int* flag);

// The project folder, ending in a backslash, into path[kRuvPathCapacity].
int ruvGetPrjPath(wchar_t* path);
// The project name into name[kRuvPathCapacity]. With withFolder nonzero
// the project folder stands before it ("C:\\p\\name"), so the name is the
// part behind the last backslash either way.
int ruvGetPrjName(wchar_t* name, int withFolder);

// The general block of design parameters, block[kRuvDesignParameterCount],
// zero except [2] importance factor (901), [3] bottom-frame storeys (1110),
// [9], [11], [14], [49] unit weights 801, 803, 804, 805 (kN/m3).
int ruvGetDesignParameter(double* block);

// ---------------------------------------------------------------- current standard storey

// Makes standard storey n (counted from 1) current; kRuvNoItem when there is
// no such standard storey (the current one stays).
int ruvRedlyr(int n);

// The storey height of the current standard storey (that of the first
// storey built from it, mm) and that storey's bottom level (mm).
int ruvGetLayerBT(double* height, double* bottomLevel);

// The storey parameter block of the current standard storey: *block points
// at kRuvLayerParaSize ints, owned by the host and refreshed by each call:
//   [0] standard storey number (from 1)   [1] storey height, mm
//   [2] rebar grade code of bars           [3] of hoops
//   [4] concrete grade of columns, tenths (C30 -> 300)
//   [5] of beams                           [6] of walls
//   [7] mortar type (1 cement, 0 mixed)    [8..15] 0
// Without a current standard storey the block is all 0 (never null).
int ruvGetLayerPara(int** block);

// The masonry grades of the current standard storey into grades[4]:
// mortar M, units MU, grout Cb, mortar type (1 cement, 0 mixed).
int ruvGetQtclqd(double* grades);

// A property of a member (by its host ID) of the current standard storey.
//   "qtsjqd"   the wall's own mortar grade in *value, kind 5; a wall without
//              one gives kind 0 and 0 (M0, fresh mortar, is a grade: kind 5, 0)
//   "qtsjktqd" the wall's own block grade in *value, kind 5; kind 0 and 0
//              when it has none
//   "qtkjzjxs" the reduction factor of the wall's masonry shear strength in
//              *value (0 when the model gives none), kind 5
//   "倒恒个数" the number of its dead slab-load records in *count, kind 3
//   "倒活个数" the number of its live slab-load records in *count, kind 3
// `other` is not written. An unknown key, or a member that is not there
// (or not a wall, for the grades), gives kind 0, with *value or *count 0.
int ruvGetLayerProperty(int memberID, const wchar_t* key, int* count, int* other, double* value, int* kind);

// An array property of a member: "面倒恒载" (dead slab-load records of 3
// doubles: code, q, a) or "面倒活载" (live, 4 doubles: code, q, a, 0) into
// buf[kRuvPropertyCapacity]; *type 27 and *n the doubles written. q is in
// N/m and a in mm (the reader divides both by 1000). Unknown: *type 0, *n 0.
int ruvGetLayerPropertyEx(int memberID, const wchar_t* key, int* type, double* buf, int* n);

// One record of the member-load table: 56 bytes, the load kind as a double
// at byte 8 and its values p1 .. p4 at bytes 16, 24, 32, 40, as the model
// file gives them (kN/m, kN, m). A joint's loads are kind 4 with p1 the
// force fz (kN, downward), p2 and p3 the moments mx and my (kN m).
struct ruvLoadRecord {
    int32_t memberKind;  // kRuvWallSegment, kRuvBeam, kRuvColumn, kRuvJoint
    int32_t memberNo;    // its index in that member list (or the joint's index), from 1
    double kind;
    double p[4];
    int32_t loadCase;    // 1 dead, 2 live
    int32_t reserved;
};
static_assert(sizeof(ruvLoadRecord) == 56, "a load record has 56 bytes");
static_assert(offsetof(ruvLoadRecord, kind) == 8 && offsetof(ruvLoadRecord, p) == 16, "the host's record layout");

// The member-load table of the current standard storey: *table points at
// its first record (null when it has none; owned by the host, valid until
// the model changes); the result is the number of records (or negative).
// It holds the model's member loads, then its joint loads, then the joint
// loads that the rooms put on the joints at the ends of their edges that
// have neither a wall nor a beam.
int ruvGetLod(ruvLoadRecord** table);
// The loads on member memberNo (from 1) of a kind (kRuvWallSegment,
// kRuvBeam, kRuvColumn, or kRuvJoint for the joint of index memberNo - 1):
// *m of them, types[i] 1 dead / 2 live and refs[i] the record number in the
// table (from 1); at most kRuvMaxMemberLoads.
int ruvGetLoad(int memberKind, int memberNo, int* m, int* types, int* refs);

// Rooms of the current standard storey, r = 1 .. count.
int ruvGetRoomCnt(int* count);
// Its edges as grid numbers from 1 (goxModelFloor::GridByID), in order round
// the room, into edges[kRuvMaxRoomEdges].
int ruvGetRoomEdge(int room, int* n, int* edges);
// The centre of area of its outline (mm).
int ruvGetRoomCenter(int room, double* x, double* y);
// Its outline, arcs followed, into xs[kRuvMaxRoomPoints], ys[kRuvMaxRoomPoints].
int ruvGetRoomPoly(int room, int* n, double* xs, double* ys);

// A member of the current standard storey by its host ID: *kind (1 wall
// segment, 2 beam, 11 column), *storey the standard storey number (from 1)
// and *index its position (from 1) in the storey's list of its kind. All 0
// when there is no such member.
int ruvGetGJById(int hostID, int* kind, int* storey, int* index);

// *flag 1 for an existing member (walls and columns not marked "new" in the
// model; every beam), 0 for a new one; unchanged for an unknown ID.
int ruvGetJGZF(int memberID, int* flag);
