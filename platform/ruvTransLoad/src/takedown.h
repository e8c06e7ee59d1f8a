// Internal: the load take-down of the loaded project, derived once and kept
// until the model or the unit weights change.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "placement.h"
#include "shape.h"

class goxModelFloor;

namespace ruvtransload::detail {

// A member-top record: kind, p1 .. p4 (kN/m, kN, mm).
struct TopRecord {
    double v[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

// The records of one member for one load case, with their sum and the part
// of it that the member takes at its second joint (kN): what a merged
// record keeps.
struct RecordList {
    std::vector<TopRecord> records;
    double total = 0.0;
    double atEnd2 = 0.0;
};

// The parameters the take-down reads: unit weights (kN/m3) and what tells a
// frame storey of a bottom-frame building.
struct Params {
    double concrete = 25.0;  // 801
    double steel = 78.5;     // 803
    double masonry = 22.0;   // 804
    double block = 14.0;     // 805
    int structType = 10111;  // 101
    int frameStoreys = 0;    // 1110
    bool operator==(const Params&) const = default;
};

// What the floor of a standard storey puts on its members and joints; the
// same for every storey built from it.
struct FloorLoads {
    // Per joint: beam end loads, joint loads, the shares of bare room
    // edges, point loads on columns.
    std::vector<double> jointDead, jointLive;
    // Per wall segment, along it: the rooms' slab by the 45-degree faces
    // and the member loads.
    std::vector<Shape> wallDead, wallLive;
    // Per main beam, along it: the rooms' slab by the 45-degree faces, the
    // member loads and the beam's own weight. The same loads as its
    // member-top records, which give the slab as equivalent uniform loads
    // of the same sum and end loads.
    std::vector<Shape> beamDead, beamLive;
    // Member-top records per wall segment and per main beam.
    std::vector<RecordList> wallTopDead, wallTopLive, beamTopDead, beamTopLive;
    // Per main beam, the stretches of it that lie in a wall (on the wall's
    // grid, or with its centre line within the wall's thickness), and
    // whether a beam hands its loads, and what stands on it, to those walls
    // (not in a frame storey of a bottom-frame building, whose beams carry
    // their loads to the frame's joints).
    std::vector<std::vector<Support>> beamInWalls;
    bool beamsToWalls = true;
};

// The self weight of one wall segment along it (kN/m): `standing` is the
// masonry standing on the storey's floor (the full height at a pier, the
// band under an opening), `hung` the band over an opening, which its lintel
// carries to the opening's sides; `sill` is the part of `standing` under
// openings.
struct WallWeight {
    WallWeight() = default;
    explicit WallWeight(std::pmr::memory_resource* memory) : standing(memory), hung(memory), sill(memory) {}
    Shape standing, hung, sill;
    double total = 0.0;  // kN
    // The openings over the segment, mm from its first joint.
    std::vector<std::pair<double, double>> openings;
};

// Self weights of one storey's members (kN).
struct SelfWeights {
    // The memory of the walls' shapes (first, so that it goes last).
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena;
    std::vector<WallWeight> wall;  // per wall segment
    std::vector<double> joint;     // per joint: the column standing on it
};

// One wall segment of a storey: what arrives along its top from the storeys
// above, and what it carries down out of the bottom of its storey (its
// storey's loads, what arrives from above and its own weight, the loads
// over its openings borne by their lintels at the openings' sides).
struct WallLoads {
    WallLoads() = default;
    // What arrives from above grows piece by piece, in `above`; the rest is
    // made once, in `bottom`.
    WallLoads(std::pmr::memory_resource* above, std::pmr::memory_resource* bottom)
        : aboveDead(above), aboveLive(above), bottomDead(bottom), bottomLive(bottom), weight(bottom)
    {
    }
    Shape aboveDead, aboveLive;
    Shape bottomDead, bottomLive;
    Shape weight;  // the self weight part of bottomDead, with its lintels
    double dead1 = 0.0, dead2 = 0.0, live1 = 0.0, live2 = 0.0;  // bottom end reactions
    double weight1 = 0.0, weight2 = 0.0;                        // self weight end reactions
};

// What the storeys above put along a beam.
struct BeamLoads {
    BeamLoads() = default;
    explicit BeamLoads(std::pmr::memory_resource* memory) : aboveDead(memory), aboveLive(memory) {}
    Shape aboveDead, aboveLive;
};

// The loads of one storey: at each joint what arrives from the storeys
// above (joints and columns of the storey above, and what walls above that
// bear on the joint or on a beam hand down there); per wall segment and per
// main beam, what arrives along it and what it carries down.
struct StoreyTop {
    // The memory of the beams' shapes, then of the walls' shapes run by
    // run, two for each run: what arrives from above, which grows piece by
    // piece (a pool that takes back what a shape outgrew), and what leaves
    // the bottom (an arena). First, so that it goes last.
    std::vector<std::unique_ptr<std::pmr::memory_resource>> arenas;
    std::vector<double> dead, live;
    std::vector<WallLoads> walls;
    std::vector<BeamLoads> beams;
    // Lines for the command window, said once when the take-down is derived.
    std::vector<std::wstring> notes;
};

struct TakeDown {
    std::uint64_t generation = 0;
    Params params;
    std::vector<FloorLoads> floors;   // by standard storey, from 0
    std::vector<StoreyTop> tops;      // by storey, from 0
    std::vector<SelfWeights> weights;  // by storey, from 0
};

// The parameters as the design-parameter store holds them now.
Params ReadParams();

// The self weights of a storey's walls and columns.
SelfWeights ComputeSelfWeights(const goxModelFloor& floor, const Params& p);

// The take-down of the loaded project; null without one. Deriving it moves
// the host's current standard storey and puts it back.
const TakeDown* Current();

// A record that stands for a member's loads of one case: the same sum and
// the same load at each end on a member of length L (m).
TopRecord EquivalentRecord(double total, double atEnd2, double L);

}  // namespace ruvtransload::detail
