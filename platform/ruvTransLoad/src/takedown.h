// Internal: the load take-down of the loaded project, derived once and kept
// until the model or the unit weights change.
#pragma once

#include <cstdint>
#include <vector>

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
    // Per wall segment at its first and second joint: slab and member loads.
    std::vector<double> wallDead1, wallDead2, wallLive1, wallLive2;
    // Member-top records per wall segment and per main beam.
    std::vector<RecordList> wallTopDead, wallTopLive, beamTopDead, beamTopLive;
};

// Self weights of one storey's members (kN).
struct SelfWeights {
    std::vector<double> wall;   // per wall segment
    std::vector<double> joint;  // per joint: the column standing on it
};

// The loads arriving from above (kN): at each joint of a storey, what the
// joints and columns of the storey above put down there (and the ends of
// walls above that stand on no wall of this storey); on each wall segment,
// at its first and second joint, the end loads of what the walls above
// that stand on it hand down along it.
struct StoreyTop {
    std::vector<double> dead, live;
    std::vector<double> wallDead1, wallDead2, wallLive1, wallLive2;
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
