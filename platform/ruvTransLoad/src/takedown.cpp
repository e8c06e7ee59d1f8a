// The load take-down: what each standard storey's floor puts on its members
// and joints (the slab-load records and the member-load table of the host's
// model access, the rooms' faces along the walls), the self weights of walls
// and columns along them, and the loads that arrive at each storey from the
// storeys above, along its walls and beams and at its joints.
#include "takedown.h"

#include "fromabove.h"
#include "placement.h"

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <limits>
#include <memory>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>

namespace ruvtransload::detail {

namespace {

// The keys of the members' slab-load records in the host's properties.
constexpr const wchar_t* kKeyDeadLoads = L"面倒恒载";
constexpr const wchar_t* kKeyLiveLoads = L"面倒活载";

// Lengths along a member within this are its ends (m).
constexpr double kEndTol = 1.0e-9;

// What the parameter store holds for one parameter: whether it has it,
// its type, and the bits of a scalar value. The take-down's parameters
// follow from these alone, so that when they are as they were, so are the
// parameters.
struct Stored {
    bool held = false;
    std::int32_t type = 0;
    std::uint32_t bits = 0;
    bool operator==(const Stored&) const = default;
};

// The parameters the take-down reads, by number, in the order of Params.
constexpr int kParamNos[] = {801, 803, 804, 805, 101, 1110};
using StoredParams = std::array<Stored, std::size(kParamNos)>;

StoredParams ReadStored()
{
    StoredParams out;
    for (size_t i = 0; i < out.size(); ++i) {
        const ruvSParaRecord* r = ruvGetSPara(kParamNos[i]);
        if (!r) continue;
        out[i].held = true;
        out[i].type = r->type;
        if (r->type == ruvSParaRecord::kInt) out[i].bits = std::bit_cast<std::uint32_t>(r->iVal);
        if (r->type == ruvSParaRecord::kFloat) out[i].bits = std::bit_cast<std::uint32_t>(r->fVal);
    }
    return out;
}

double Number(const Stored& r, double fallback)
{
    if (!r.held) return fallback;
    double v = fallback;
    if (r.type == ruvSParaRecord::kInt) v = std::bit_cast<std::int32_t>(r.bits);
    if (r.type == ruvSParaRecord::kFloat) v = std::bit_cast<float>(r.bits);
    return std::isfinite(v) ? v : fallback;
}

Params ParamsOf(const StoredParams& s)
{
    Params p;
    p.concrete = Number(s[0], p.concrete);
    p.steel = Number(s[1], p.steel);
    p.masonry = Number(s[2], p.masonry);
    p.block = Number(s[3], p.block);
    p.structType = static_cast<int>(std::lround(Number(s[4], p.structType)));
    p.frameStoreys = static_cast<int>(std::lround(Number(s[5], p.frameStoreys)));
    return p;
}

double UnitWeight(int material, const Params& p)
{
    switch (material) {
    case 6: return p.concrete;
    case 5: return p.steel;
    case 1:
    case 17: return p.masonry;
    case 2:
    case 3: return p.block;
    default: return 0.0;
    }
}

// A load on a member as a simply supported member takes it: its sum and
// the part at the second joint (kN), and its member-top record.
struct Piece {
    bool any = false;
    double total = 0.0;
    double atEnd2 = 0.0;
    TopRecord record;
};

// A uniform load q (kN/m) from a to b (m, clipped to the member of length L).
Piece Uniform(double q, double a, double b, double L)
{
    Piece out;
    a = std::clamp(a, 0.0, L);
    b = std::clamp(b, 0.0, L);
    if (!(b > a)) return out;
    out.any = true;
    out.total = q * (b - a);
    out.atEnd2 = q * (b * b - a * a) / 2.0 / L;
    double* v = out.record.v;
    if (a <= kEndTol && b >= L - kEndTol) {
        v[0] = 1.0, v[1] = q;
    } else if (a <= kEndTol) {
        v[0] = 2.0, v[1] = q, v[2] = b * 1000.0;
    } else if (b >= L - kEndTol) {
        v[0] = 3.0, v[1] = q, v[2] = (L - a) * 1000.0;
    } else {
        v[0] = 10.0, v[1] = q, v[2] = a * 1000.0, v[3] = (b - a) * 1000.0;
    }
    return out;
}

// A load rising linearly from q1 to q2 (kN/m) over `length` from s (m),
// clipped to the member.
Piece Linear(double q1, double q2, double s, double length, double L)
{
    Piece out;
    if (!(length > 0.0)) return out;
    const double c1 = (q2 - q1) / length, c0 = q1 - c1 * s;
    const double a = std::clamp(s, 0.0, L), b = std::clamp(s + length, 0.0, L);
    if (!(b > a)) return out;
    out.any = true;
    out.total = c0 * (b - a) + c1 * (b * b - a * a) / 2.0;
    out.atEnd2 = (c0 * (b * b - a * a) / 2.0 + c1 * (b * b * b - a * a * a) / 3.0) / L;
    double* v = out.record.v;
    v[0] = 11.0, v[1] = c0 + c1 * a, v[2] = c0 + c1 * b, v[3] = a * 1000.0, v[4] = (b - a) * 1000.0;
    return out;
}

// A point load P (kN) at x (m) from the first joint.
Piece Point(double P, double x, double L)
{
    Piece out;
    x = std::clamp(x, 0.0, L);
    out.any = true;
    out.total = P;
    out.atEnd2 = P * x / L;
    out.record.v[0] = 4.0, out.record.v[1] = P, out.record.v[2] = x * 1000.0;
    return out;
}

// A slab-load record of the host's member properties: code, q (N/m, N for
// a point load), a (mm).
Piece SlabPiece(double code, double q, double a, double L)
{
    if (!(L > 0.0)) return {};
    const double qk = q / 1000.0, am = a / 1000.0;
    switch (static_cast<int>(std::lround(code))) {
    case 1: return Uniform(qk, 0.0, L, L);
    case 2: return Uniform(qk, 0.0, am, L);
    case 3: return Uniform(qk, L - am, L, L);
    case 4: return Point(qk, am, L);
    default: return {};
    }
}

// A load of the member-load table (values kN/m, kN, m) on a member of
// length L (m). Kinds other than these carry no vertical load.
Piece MemberPiece(double kind, const double (&p)[4], double L)
{
    if (!(L > 0.0)) return {};
    const double k = std::round(kind);
    if (std::fabs(kind - k) > 1.0e-6) return {};
    switch (static_cast<int>(k)) {
    case 1: return Uniform(p[0], 0.0, L, L);
    case 2: return Uniform(p[0], 0.0, p[1], L);
    case 3: return Uniform(p[0], L - p[1], L, L);
    case 4: return Point(p[0], p[1], L);
    case 6: return Uniform(p[0], p[1], L, L);
    case 10: return Uniform(p[0], p[1], p[1] + p[2], L);
    case 11: return Linear(p[0], p[1], p[2], p[3], L);
    default: return {};
    }
}

void AddRecord(RecordList& list, const Piece& piece)
{
    list.records.push_back(piece.record);
    list.total += piece.total;
    list.atEnd2 += piece.atEnd2;
}

int JointIndex(const goxJoint* j) { return j ? j->Index() : -1; }

void AddAt(std::vector<double>& v, int i, double value)
{
    if (i >= 0 && static_cast<size_t>(i) < v.size()) v[static_cast<size_t>(i)] += value;
}

// The slab-load records of a member (by its host ID), dead or live.
std::vector<Piece> SlabPieces(int id, bool dead, double L)
{
    double buf[kRuvPropertyCapacity] = {};
    int type = 0, n = 0;
    ruvGetLayerPropertyEx(id, dead ? kKeyDeadLoads : kKeyLiveLoads, &type, buf, &n);
    std::vector<Piece> out;
    if (type != kRuvPropDoubleArray) return out;
    n = std::clamp(n, 0, kRuvPropertyCapacity);
    const int stride = dead ? 3 : 4;
    for (int r = 0; r + stride <= n; r += stride) {
        Piece piece = SlabPiece(buf[r], buf[r + 1], buf[r + 2], L);
        if (piece.any) out.push_back(piece);
    }
    return out;
}

// Whether a storey is a frame storey of a bottom-frame building.
bool FrameStorey(const goxModelFloor& floor, const Params& p)
{
    return p.structType == 10112 && floor.Index() < p.frameStoreys;
}

// The self weight of a beam along it (kN/m): its section b x h times the
// unit weight of its material, as a structural modeller adds it. A virtual
// beam only ties the model and weighs nothing, nor does a steel beam, whose
// b x h is no solid section. Where its width overlaps a wall's thickness
// (`overWalls`) the wall's volume, taken joint to joint over its full
// height, already holds the beam's depth over the overlap: the beam adds
// there its own unit weight less the wall's over the overlap's width, never
// below nothing, and its own in full over the part of its width outside the
// wall (a 200 beam with 160 of it over a 240 wall: b h gamma - 0.16 h
// gamma_wall per metre).
Shape BeamWeight(const goxModelFloor& floor, const goxBeamSeg& beam, const Params& p,
                 const std::vector<WallOverlap>& overWalls, ShapeScratch& scratch)
{
    Shape out;
    if (beam.IsVirtual() || beam.Material() == 5) return out;
    const double b = beam.B() / 1000.0, h = beam.H() / 1000.0, L = beam.Length();
    if (!(b > 0.0) || !(h > 0.0)) return out;
    const double q = b * h * UnitWeight(beam.Material(), p);
    double at = 0.0;
    for (const WallOverlap& s : overWalls) {
        const goxWallSeg* wall = floor.WallSegAt(s.wall);
        if (!wall) continue;
        out.AddUniform(at, s.u0, q);
        const double t = std::min(b, s.width / 1000.0);
        out.AddUniform(s.u0, s.u1, std::max(0.0, q - t * h * UnitWeight(wall->Material(), p)));
        at = s.u1;
    }
    out.AddUniform(at, L, q);
    out.Normalize(scratch);
    return out;
}

// A part of a room's face beyond a member's end no larger than a sliver
// this wide (mm) along the member is the round-off of the faces of a plan
// turned by an odd angle (some 1e-8 mm2 where the faces of a rectangle meet
// at its corner), not the part beside a re-entrant corner: no point load.
constexpr double kFaceDust = 1.0e-6;

// The rooms' slab along the walls and beams of a standard storey by the
// 45-degree faces: per member, the depth of the face of its grid times the
// room's area load, and the parts of a face beyond the grid's ends (beside
// a re-entrant corner) as point loads at those ends. An edge's face goes to
// the wall segment on its grid, else to the first beam on it, as the host
// gives its slab-load records. `profiles`: RoomEdgeProfiles of each of the
// storey's rooms, in its order.
void AddSlabShapes(const GoxData::StandardStoreyData& sd,
                   const std::vector<std::vector<GoxData::RoomEdgeProfile>>& profilesOfRooms, const goxModelFloor& floor,
                   FloorLoads& out)
{
    std::vector<int> wallOn(sd.grids.size(), -1), beamOn(sd.grids.size(), -1);
    for (size_t k = 0; k < sd.walls.size() && k < out.wallDead.size(); ++k) {
        const int g = sd.walls[k].grid;
        if (g >= 0 && static_cast<size_t>(g) < wallOn.size()) wallOn[static_cast<size_t>(g)] = static_cast<int>(k);
    }
    for (size_t b = 0; b < sd.beams.size() && b < out.beamDead.size(); ++b) {
        const int g = sd.beams[b].grid;
        if (g >= 0 && static_cast<size_t>(g) < beamOn.size() && beamOn[static_cast<size_t>(g)] < 0) {
            beamOn[static_cast<size_t>(g)] = static_cast<int>(b);
        }
    }
    for (size_t r = 0; r < sd.rooms.size() && r < profilesOfRooms.size(); ++r) {
        const GoxData::RoomData& room = sd.rooms[r];
        const std::vector<GoxData::RoomEdgeProfile>& profiles = profilesOfRooms[r];
        for (size_t e = 0; e < room.edges.size() && e < profiles.size(); ++e) {
            const int g = room.edges[e];
            if (g < 0 || static_cast<size_t>(g) >= wallOn.size()) continue;
            const int k = wallOn[static_cast<size_t>(g)], b = beamOn[static_cast<size_t>(g)];
            const goxGridSeg* seg = k >= 0 ? static_cast<const goxGridSeg*>(floor.WallSegAt(k))
                                  : b >= 0 ? static_cast<const goxGridSeg*>(floor.BeamSegMainAt(b))
                                           : nullptr;
            if (!seg) continue;
            Shape& dead = k >= 0 ? out.wallDead[static_cast<size_t>(k)] : out.beamDead[static_cast<size_t>(b)];
            Shape& live = k >= 0 ? out.wallLive[static_cast<size_t>(k)] : out.beamLive[static_cast<size_t>(b)];
            const double L = seg->Length();
            const GoxData::RoomEdgeProfile& p = profiles[e];
            for (auto [shape, load] : {std::pair{&dead, room.dead}, std::pair{&live, room.live}}) {
                if (load == 0.0) continue;
                // kN/m2 x mm of depth = 1e-3 kN/m; kN/m2 x mm2 = 1e-6 kN.
                for (const auto& piece : p.pieces) shape->AddLine(piece.s0, piece.s1, load * piece.d0 / 1000.0, load * piece.d1 / 1000.0);
                if (std::fabs(p.beyondJoint1) > kFaceDust * L) shape->AddPoint(0.0, load * p.beyondJoint1 / 1.0e6);
                if (std::fabs(p.beyondJoint2) > kFaceDust * L) shape->AddPoint(L, load * p.beyondJoint2 / 1.0e6);
            }
        }
    }
}

// What the floor of the current standard storey puts on the members and
// joints of `floor` (a storey built from it), the beams' self weight with it.
// A beam that lies in a wall hands its loads to the wall along their common
// stretch (outside a frame storey), its joints only what lies beyond it.
// `profiles`: the faces of `sd`'s rooms (AddSlabShapes).
void ReadFloorLoads(const goxModelFloor& floor, const GoxData::StandardStoreyData* sd,
                    const std::vector<std::vector<GoxData::RoomEdgeProfile>>& profiles, const Params& params,
                    FloorLoads& out)
{
    const size_t nJ = static_cast<size_t>(floor.NumJointMain());
    const size_t nW = static_cast<size_t>(floor.NumWallSeg());
    const size_t nB = static_cast<size_t>(floor.NumBeamSegMain());
    out.jointDead.assign(nJ, 0.0);
    out.jointLive.assign(nJ, 0.0);
    out.wallDead.assign(nW, {});
    out.wallLive.assign(nW, {});
    out.wallTopDead.assign(nW, {});
    out.wallTopLive.assign(nW, {});
    out.beamDead.assign(nB, {});
    out.beamLive.assign(nB, {});
    out.beamTopDead.assign(nB, {});
    out.beamTopLive.assign(nB, {});
    out.beamInWalls.assign(nB, {});
    out.beamsToWalls = !FrameStorey(floor, params);
    ShapeScratch scratch;
    // Per main beam, where its width overlaps a wall's thickness (its weight).
    std::vector<std::vector<WallOverlap>> beamOverWalls(nB);
    {
        const StoreyPlan plan(floor);
        for (size_t b = 0; b < nB; ++b) {
            plan.InWalls(static_cast<int>(b), out.beamInWalls[b]);
            plan.WallOverlaps(static_cast<int>(b), beamOverWalls[b]);
        }
    }
    // A beam whose loads go to the walls it lies in gathers them along it.
    auto handsToWalls = [&](const goxBeamSeg& beam) {
        return out.beamsToWalls && !out.beamInWalls[static_cast<size_t>(beam.MainIndex())].empty();
    };
    std::vector<Shape> beamDead(nB), beamLive(nB);

    // A beam hands its loads to its two joints, or, lying in a wall outside
    // a frame storey, to the wall along their common stretch. Its own shape
    // along it takes the piece too, unless the slab's faces stand for it
    // (`withShape`).
    auto toBeam = [&](const goxBeamSeg& beam, bool dead, const Piece& piece, bool withShape = true) {
        const size_t b = static_cast<size_t>(beam.MainIndex());
        AddRecord((dead ? out.beamTopDead : out.beamTopLive)[b], piece);
        if (handsToWalls(beam)) {
            (dead ? beamDead[b] : beamLive[b]).AddRecord(piece.record.v, beam.Length());
            return;
        }
        std::vector<double>& at = dead ? out.jointDead : out.jointLive;
        AddAt(at, JointIndex(beam.Joint1()), piece.total - piece.atEnd2);
        AddAt(at, JointIndex(beam.Joint2()), piece.atEnd2);
        if (withShape) (dead ? out.beamDead[b] : out.beamLive[b]).AddRecord(piece.record.v, beam.Length());
    };

    // The rooms' slab loads on walls (records as the host's member
    // properties give them, shapes by the faces) and beams.
    for (size_t k = 0; k < nW; ++k) {
        const goxWallSeg* seg = floor.WallSegAt(static_cast<int>(k));
        if (!seg) continue;
        const double L = seg->Length() / 1000.0;
        for (bool dead : {true, false}) {
            for (const Piece& piece : SlabPieces(seg->ID(), dead, L)) {
                AddRecord((dead ? out.wallTopDead : out.wallTopLive)[k], piece);
                // Without the model's rooms the records stand for the shape.
                if (!sd) (dead ? out.wallDead[k] : out.wallLive[k]).AddRecord(piece.record.v, seg->Length());
            }
        }
    }
    if (sd) AddSlabShapes(*sd, profiles, floor, out);
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(static_cast<int>(b));
        if (!beam || beam->MainIndex() < 0 || static_cast<size_t>(beam->MainIndex()) >= nB) continue;
        const double L = beam->Length() / 1000.0;
        for (bool dead : {true, false}) {
            // The slab's records give the joints their end loads; with the
            // model's rooms the faces are the shape along the beam.
            for (const Piece& piece : SlabPieces(beam->ID(), dead, L)) toBeam(*beam, dead, piece, !sd);
        }
    }

    // The member-load table: member loads, joint loads, and the shares of
    // room edges without a wall or beam.
    ruvLoadRecord* table = nullptr;
    const int n = ruvGetLod(&table);
    for (int i = 0; table && i < n; ++i) {
        const ruvLoadRecord& r = table[i];
        if (r.loadCase != 1 && r.loadCase != 2) continue;
        const bool dead = r.loadCase == 1;
        const int index = r.memberNo - 1;
        const bool pointKind = std::fabs(r.kind - 4.0) < 1.0e-6;
        switch (r.memberKind) {
        case kRuvWallSegment:
            if (const goxWallSeg* seg = floor.WallSegAt(index)) {
                const Piece piece = MemberPiece(r.kind, r.p, seg->Length() / 1000.0);
                if (piece.any)
                    (dead ? out.wallDead : out.wallLive)[static_cast<size_t>(index)].AddRecord(piece.record.v, seg->Length());
            }
            break;
        case kRuvBeam:
            if (const goxBeamSeg* beam = floor.BeamSegMainAt(index)) {
                const Piece piece = MemberPiece(r.kind, r.p, beam->Length() / 1000.0);
                if (piece.any && beam->MainIndex() >= 0 && static_cast<size_t>(beam->MainIndex()) < nB) {
                    toBeam(*beam, dead, piece);
                }
            }
            break;
        case kRuvColumn:
            // Only a point load acts along a column; line loads on it are
            // lateral.
            if (const goxColSeg* col = floor.ColSegAt(index); col && pointKind) {
                AddAt(dead ? out.jointDead : out.jointLive, JointIndex(col->Joint()), r.p[0]);
            }
            break;
        case kRuvJoint:
            if (pointKind) AddAt(dead ? out.jointDead : out.jointLive, index, r.p[0]);
            break;
        default: break;
        }
    }

    // The beams' self weight: a dead load along each, its last record.
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(static_cast<int>(b));
        if (!beam || beam->MainIndex() < 0 || static_cast<size_t>(beam->MainIndex()) >= nB) continue;
        const double L = beam->Length() / 1000.0;
        const Shape weight = BeamWeight(floor, *beam, params, beamOverWalls[b], scratch);
        if (weight.Empty() || !(L > 0.0)) continue;
        const auto& lines = weight.Lines();
        if (lines.size() == 1 && lines[0].q0 == lines[0].q1 && lines[0].s0 <= 0.0 && lines[0].s1 >= beam->Length()) {
            toBeam(*beam, true, Uniform(lines[0].q0, 0.0, L, L));
            continue;
        }
        // Lighter where it lies in a wall: one record of the same sum and
        // end loads, and the weight itself along the beam.
        Piece piece;
        piece.any = true;
        double at1 = 0.0;
        weight.Reactions(beam->Length(), at1, piece.atEnd2);
        piece.total = weight.Total();
        piece.record = EquivalentRecord(piece.total, piece.atEnd2, L);
        if (handsToWalls(*beam)) {
            AddRecord(out.beamTopDead[b], piece);
            beamDead[b].Add(weight);
        } else {
            toBeam(*beam, true, piece, false);
            out.beamDead[b].Add(weight);
        }
    }

    // A beam in a wall hands to it what lies over their common stretch; its
    // joints take the rest, as a simply supported span's reactions between
    // the wall and the joint.
    for (size_t b = 0; b < nB; ++b) {
        const goxBeamSeg* beam = floor.BeamSegMainAt(static_cast<int>(b));
        if (!beam || !handsToWalls(*beam)) continue;
        const int joints[2] = {JointIndex(beam->Joint1()), JointIndex(beam->Joint2())};
        HandOver(
            beamDead[b], beamLive[b], beam->Length(), out.beamInWalls[b],
            [&](int e) { return joints[e] >= 0 ? Target{Target::kJoint, joints[e], 0.0} : Target{}; },
            [&](const Support& s, bool closed) {
                out.wallDead[static_cast<size_t>(s.index)].AddPart(beamDead[b], s.u0, s.u1, s.l0, s.slope, closed);
                out.wallLive[static_cast<size_t>(s.index)].AddPart(beamLive[b], s.u0, s.u1, s.l0, s.slope, closed);
            },
            [&](const Target& t, double dead, double live, double) {
                if (t.kind == Target::kJoint) {
                    AddAt(out.jointDead, t.index, dead);
                    AddAt(out.jointLive, t.index, live);
                } else if (t.kind == Target::kWall) {
                    out.wallDead[static_cast<size_t>(t.index)].AddPoint(t.s, dead);
                    out.wallLive[static_cast<size_t>(t.index)].AddPoint(t.s, live);
                }
            });
    }
    for (auto* list : {&out.wallDead, &out.wallLive, &out.beamDead, &out.beamLive}) {
        for (Shape& shape : *list) shape.Normalize(scratch);
    }
}

// The memory of a storey's shapes, with room at first for about `members`
// members' (the rest in growing blocks).
std::unique_ptr<std::pmr::monotonic_buffer_resource> StoreyArena(size_t members)
{
    return std::make_unique<std::pmr::monotonic_buffer_resource>(4096 + 256 * members,
                                                                 std::pmr::new_delete_resource());
}

// The memory of shapes that grow piece by piece: what a shape outgrew is
// taken back for the next.
std::unique_ptr<std::pmr::memory_resource> GrowingShapes()
{
    return std::make_unique<std::pmr::unsynchronized_pool_resource>(std::pmr::new_delete_resource());
}

// What leaves the bottom of a wall segment: the storey's loads along it,
// what arrives from above and the band of wall over each opening, the
// loads over an opening borne by its lintel at the opening's sides; then
// the masonry standing on the floor.
void WallBottom(const Shape& ownDead, const Shape& ownLive, const WallWeight& weight, double L, WallLoads& w,
                ShapeScratch& scratch)
{
    w.aboveDead.Normalize(scratch);
    w.aboveLive.Normalize(scratch);
    // Worked out in the working shapes, then kept at their size.
    Shape& dead = scratch.dead;
    Shape& live = scratch.live;
    Shape& own = scratch.weight;
    dead = ownDead;
    dead.Add(w.aboveDead);
    dead.Add(weight.hung);
    live = ownLive;
    live.Add(w.aboveLive);
    own = weight.hung;
    for (const auto& [a, b] : weight.openings) {
        dead.Lintel(a, b, scratch);
        live.Lintel(a, b, scratch);
        own.Lintel(a, b, scratch);
    }
    dead.Add(weight.standing);
    own.Add(weight.standing);
    dead.Normalize(scratch);
    live.Normalize(scratch);
    own.Normalize(scratch);
    w.bottomDead = dead;
    w.bottomLive = live;
    w.weight = own;
    w.bottomDead.Reactions(L, w.dead1, w.dead2);
    w.bottomLive.Reactions(L, w.live1, w.live2);
    w.weight.Reactions(L, w.weight1, w.weight2);
}

// The walls of a storey whose shapes are worked out in one piece, in one
// arena: about kRunsPerStorey runs a storey, so that even a small storey's
// walls are shared among the cores, of kMinWallRun to kMaxWallRun walls.
constexpr size_t kRunsPerStorey = 16, kMinWallRun = 16, kMaxWallRun = 512;
size_t WallRun(size_t walls)
{
    return std::clamp((walls + kRunsPerStorey - 1) / kRunsPerStorey, kMinWallRun, kMaxWallRun);
}

// The storeys' geometries (PlanGeometry), each storey's by the number of a
// storey of the same geometry (-1 for a storey that is not there), found
// as the storeys' geometries are read side by side: only one storey of each
// geometry keeps its numbers.
class GeometryBook {
public:
    explicit GeometryBook(int storeys) : m_of(static_cast<size_t>(std::max(storeys, 0)), -1) {}

    void Add(int storey, PlanGeometry geometry)
    {
        const std::lock_guard lock(m_mutex);
        int of = storey;
        for (const auto& [first, other] : m_kept) {
            if (geometry.SameAs(other)) {
                of = first;
                break;
            }
        }
        if (of == storey) m_kept.emplace_back(storey, std::move(geometry));
        m_of[static_cast<size_t>(storey)] = of;
    }
    // Per storey, the number of the storey whose geometry stands for its.
    std::vector<int> Numbers() &&
    {
        m_kept.clear();
        return std::move(m_of);
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, PlanGeometry>> m_kept;
    std::vector<int> m_of;
};

// Makes the lists of storey i (`floor`) ready for what arrives from above:
// when the take-down can read it (its standard storey's loads and its self
// weights are there for its members); false when it cannot.
bool PrepareTop(const goxModelFloor& floor, TakeDown& td, size_t i)
{
    const int s = floor.StdFlrNo();
    if (s < 0 || static_cast<size_t>(s) >= td.floors.size()) return false;
    const FloorLoads& fl = td.floors[static_cast<size_t>(s)];
    const SelfWeights& sw = td.weights[i];
    const size_t nJ = static_cast<size_t>(floor.NumJointMain());
    const size_t nW = static_cast<size_t>(floor.NumWallSeg());
    const size_t nB = static_cast<size_t>(floor.NumBeamSegMain());
    if (fl.jointDead.size() != nJ || fl.wallDead.size() != nW || sw.wall.size() != nW) return false;
    StoreyTop& top = td.tops[i];
    top.dead.assign(nJ, 0.0);
    top.live.assign(nJ, 0.0);
    // The beams' shapes in one arena, the walls' in one per run of
    // WallRun walls, so that runs can be worked side by side.
    const size_t run = WallRun(nW);
    const size_t runs = (nW + run - 1) / run;
    top.arenas.push_back(GrowingShapes());
    for (size_t r = 0; r < runs; ++r) {
        top.arenas.push_back(GrowingShapes());
        top.arenas.push_back(StoreyArena(std::min(run, nW - r * run)));
    }
    top.walls.reserve(nW);
    for (size_t k = 0; k < nW; ++k) {
        const size_t r = k / run;
        top.walls.emplace_back(top.arenas[1 + 2 * r].get(), top.arenas[2 + 2 * r].get());
    }
    top.beams.reserve(nB);
    for (size_t b = 0; b < nB; ++b) top.beams.emplace_back(top.arenas[0].get());
    return true;
}

std::unique_ptr<TakeDown> Build(std::uint64_t generation, const Params& params)
{
    auto td = std::make_unique<TakeDown>();
    td->generation = generation;
    td->params = params;
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    const int nF = goxProjectInfo::NumFloor();
    td->floors.resize(doc ? doc->standardStoreys.size() : 0);
    td->tops.resize(static_cast<size_t>(std::max(nF, 0)));

    // The standard storeys read: the first storey built from each stands
    // for it.
    std::vector<const goxModelFloor*> firstOf(td->floors.size(), nullptr);
    for (int i = 0; i < nF; ++i) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(i);
        if (!floor) continue;
        const int s = floor->StdFlrNo();
        if (s >= 0 && static_cast<size_t>(s) < firstOf.size() && !firstOf[static_cast<size_t>(s)]) firstOf[static_cast<size_t>(s)] = floor;
    }
    // The faces of their rooms (the longest single piece of the reading),
    // worked out side by side from the model alone, room by room.
    std::vector<bool> read(firstOf.size());
    for (size_t s = 0; s < firstOf.size(); ++s) read[s] = firstOf[s] != nullptr;
    std::vector<std::vector<std::vector<GoxData::RoomEdgeProfile>>> profiles =
        doc ? GoxData::AllRoomEdgeProfiles(*doc, read) : decltype(profiles)(td->floors.size());

    // What each standard storey's floor puts on its members, read through
    // the host's model access, which answers for its current standard
    // storey: it is put back as the caller had it.
    const int cursor = goxProjectInfo::CurrentStdFlr();
    for (size_t s = 0; s < firstOf.size(); ++s) {
        if (!firstOf[s] || ruvRedlyr(static_cast<int>(s) + 1) != kRuvOk) continue;
        ReadFloorLoads(*firstOf[s], doc ? &doc->standardStoreys[s] : nullptr, profiles[s], params, td->floors[s]);
    }
    if (cursor >= 0) goxProjectInfo::ReadStdFlr(cursor + 1);
    profiles.clear();

    // The self weights of every storey, and its geometry, worked out side
    // by side, and its lists made ready: each reads only its own storey.
    td->weights.resize(td->tops.size());
    GeometryBook geometries(nF);
    std::vector<char> ready(td->tops.size(), 0);
    GoxData::SideBySide(static_cast<size_t>(std::max(nF, 0)), 1, [&](size_t k) {
        const int i = static_cast<int>(k);
        if (const goxModelFloor* floor = goxProjectInfo::FloorAt(i)) {
            td->weights[k] = ComputeSelfWeights(*floor, params);
            geometries.Add(i, PlanGeometry(*floor));
            ready[k] = PrepareTop(*floor, *td, k);
        }
    });

    // From the top storey down: each storey takes what the storey above
    // puts down, the walls' loads along the walls and beams they stand on
    // and the rest at its joints and along its members.
    std::vector<PointLoad> arriving;
    std::vector<WallDown> arrivingWalls;
    std::vector<Support> supports;
    ShapeScratch scratch;
    // The storeys of one geometry share a plan, and the walls of a storey
    // stand on the storey below in the stretches that the walls of any
    // storey of its geometry find on a storey of the lower one's: both are
    // worked out once and kept while a storey of that geometry is to come.
    const std::vector<int> geometry = std::move(geometries).Numbers();
    std::map<int, StoreyPlan> plans;
    std::map<std::pair<int, int>, SupportBook> books;  // by the geometries above and below
    // The host matches the joints of two storeys by their places alone:
    // storeys of the geometries of a pair already matched match alike.
    std::map<std::pair<int, int>, const goxFloorRelation*> relations;  // by the geometries above and below
    auto relationBelow = [&](int i) {
        const int above = geometry[static_cast<size_t>(i + 1)], below = geometry[static_cast<size_t>(i)];
        if (above < 0 || below < 0) return goxProjectInfo::FloorRelationAt(i, i + 1);
        const auto [at, fresh] = relations.try_emplace({above, below}, nullptr);
        if (fresh) at->second = goxProjectInfo::FloorRelationAt(i, i + 1);
        return at->second;
    };
    for (int i = nF - 1; i >= 0; --i) {
        const goxModelFloor* floor = goxProjectInfo::FloorAt(i);
        // A storey the take-down cannot read passes everything on.
        if (!floor || !ready[static_cast<size_t>(i)]) continue;
        StoreyTop& top = td->tops[static_cast<size_t>(i)];
        const FloorLoads& fl = td->floors[static_cast<size_t>(floor->StdFlrNo())];
        const SelfWeights& sw = td->weights[static_cast<size_t>(i)];
        const size_t nJ = static_cast<size_t>(floor->NumJointMain());
        const size_t nW = static_cast<size_t>(floor->NumWallSeg());
        const size_t nB = static_cast<size_t>(floor->NumBeamSegMain());
        const size_t run = WallRun(nW);
        const size_t runs = (nW + run - 1) / run;
        const goxFloorRelation* rel = i + 1 < nF ? relationBelow(i) : nullptr;

        const int g = geometry[static_cast<size_t>(i)];
        const StoreyPlan* plan = nullptr;  // made when something arrives from above
        if (!arrivingWalls.empty() || !arriving.empty())
            plan = &plans.try_emplace(g, *goxProjectInfo::FloorAt(g)).first->second;
        std::vector<PointLoad> carried;
        double offset = 0.0;
        Named named;
        if (!arrivingWalls.empty()) {
            SupportBook& book = books[{geometry[static_cast<size_t>(arrivingWalls.front().storey)], g}];
            PlaceWalls(arrivingWalls, book, *plan, rel, i, top, arriving, carried, offset, named, supports, scratch);
        }
        // The walls above that stand over a gap or on nothing, each named;
        // past the first few, a count.
        constexpr size_t kNamed = Named::kFirst;
        for (const std::wstring& note : named.first) top.notes.push_back(note);
        if (named.count > kNamed) {
            wchar_t text[160];
            std::swprintf(text, sizeof text / sizeof *text, L"第%d层另有%zu道墙段有部分或全部坐落在下层无墙无梁处，未逐一列出。", i + 2,
                          named.count - kNamed);
            top.notes.push_back(text);
        }
        if (offset > kSamePlace) {
            wchar_t text[160];
            std::swprintf(text, sizeof text / sizeof *text,
                          L"第%d层的墙与第%d层的墙在平面上错开达%.1fmm（墙厚范围相互重叠），按上层墙坐落在下层墙上传递荷载。",
                          i + 2, i + 1, offset);
            top.notes.insert(top.notes.begin(), text);
        }
        for (const PointLoad& load : arriving) {
            const Target t = plan->Land(load.at, LowerJoint(rel, load.joint), true);
            if (t.kind == Target::kNone) {
                PointLoad on = load;
                on.joint = -1;
                carried.push_back(on);
            } else {
                Apply(t, load.dead, load.live, top);
            }
        }

        // What stands on a beam reaches its two joints, or, where it lies in
        // a wall, the wall along their common stretch and its joints what
        // lies beyond.
        for (size_t b = 0; b < nB; ++b) {
            BeamLoads& bl = top.beams[b];
            const goxBeamSeg* beam = floor->BeamSegMainAt(static_cast<int>(b));
            if (!beam || (bl.aboveDead.Empty() && bl.aboveLive.Empty())) continue;
            bl.aboveDead.Normalize(scratch);
            bl.aboveLive.Normalize(scratch);
            if (fl.beamsToWalls && b < fl.beamInWalls.size() && !fl.beamInWalls[b].empty()) {
                const int joints[2] = {JointIndex(beam->Joint1()), JointIndex(beam->Joint2())};
                HandOver(
                    bl.aboveDead, bl.aboveLive, beam->Length(), fl.beamInWalls[b],
                    [&](int e) { return joints[e] >= 0 ? Target{Target::kJoint, joints[e], 0.0} : Target{}; },
                    [&](const Support& in, bool closed) {
                        WallLoads& wl = top.walls[static_cast<size_t>(in.index)];
                        wl.aboveDead.AddPart(bl.aboveDead, in.u0, in.u1, in.l0, in.slope, closed);
                        wl.aboveLive.AddPart(bl.aboveLive, in.u0, in.u1, in.l0, in.slope, closed);
                    },
                    [&](const Target& t, double dead, double live, double) { Apply(t, dead, live, top); });
                continue;
            }
            double d1 = 0.0, d2 = 0.0, l1 = 0.0, l2 = 0.0;
            bl.aboveDead.Reactions(beam->Length(), d1, d2);
            bl.aboveLive.Reactions(beam->Length(), l1, l2);
            AddAt(top.dead, JointIndex(beam->Joint1()), d1);
            AddAt(top.dead, JointIndex(beam->Joint2()), d2);
            AddAt(top.live, JointIndex(beam->Joint1()), l1);
            AddAt(top.live, JointIndex(beam->Joint2()), l2);
        }

        // What leaves the bottom of this storey: per joint, and along each
        // wall segment, the runs of walls side by side (each wall's own
        // loads alone, in the memory of its run).
        GoxData::SideBySide(runs, 1, [&](size_t r) {
            ShapeScratch work;
            for (size_t k = r * run; k < nW && k < (r + 1) * run; ++k) {
                const goxWallSeg* seg = floor->WallSegAt(static_cast<int>(k));
                WallBottom(fl.wallDead[k], fl.wallLive[k], sw.wall[k], seg ? seg->Length() : 0.0, top.walls[k], work);
            }
        });
        arriving = std::move(carried);
        for (size_t j = 0; j < nJ; ++j) {
            const double dead = top.dead[j] + fl.jointDead[j] + sw.joint[j], live = top.live[j] + fl.jointLive[j];
            if (dead == 0.0 && live == 0.0) continue;
            const gePoint2d at = floor->JointMainAt(static_cast<int>(j))->Point();
            arriving.push_back(PointLoad{at, static_cast<int>(j), dead, live});
        }
        // A geometry that no storey below has: its plan and stretches go.
        if (std::find(geometry.begin(), geometry.begin() + i, g) == geometry.begin() + i) {
            plans.erase(g);
            std::erase_if(books, [&](const auto& entry) { return entry.first.second == g; });
        }
        arrivingWalls.clear();
        for (size_t k = 0; k < nW; ++k) {
            const goxWallSeg* seg = floor->WallSegAt(static_cast<int>(k));
            const WallLoads& w = top.walls[k];
            if (!seg || !seg->Grid() || (w.bottomDead.Empty() && w.bottomLive.Empty())) continue;
            arrivingWalls.push_back(WallDown{seg, i, static_cast<int>(k), &w});
        }
    }
    return td;
}

}  // namespace

Params ReadParams() { return ParamsOf(ReadStored()); }

SelfWeights ComputeSelfWeights(const goxModelFloor& floor, const Params& p)
{
    SelfWeights out;
    const size_t nW = static_cast<size_t>(std::max(floor.NumWallSeg(), 0));
    out.arena = StoreyArena(nW);
    out.wall.reserve(nW);
    for (size_t k = 0; k < nW; ++k) out.wall.emplace_back(out.arena.get());
    out.joint.assign(static_cast<size_t>(floor.NumJointMain()), 0.0);
    ShapeScratch scratch;

    // A wall: thickness x its height at each place x unit weight, less its
    // openings; an opening that reaches past a joint is taken off where it
    // lies, the part beyond the joint from the segment beside.
    for (int k = 0; k < floor.NumWallSeg(); ++k) {
        const goxWallSeg* seg = floor.WallSegAt(k);
        if (!seg) continue;
        WallWeight& w = out.wall[static_cast<size_t>(k)];
        const double L = seg->Length();
        if (!(L > 0.0)) continue;
        // kN/m per mm of wall height.
        const double perHeight = seg->Thickness() * UnitWeight(seg->Material(), p) / 1.0e6;
        const double h1 = seg->HeightJT1(), h2 = seg->HeightJT2();
        auto height = [&](double s) { return h1 + (h2 - h1) * s / L; };
        struct Opening {
            double a, b, sill, top;
        };
        std::vector<Opening> openings;
        if (seg->HasHole()) {
            const double a = std::max(0.0, seg->SolidLengthBefore()), b = std::min(L, L - seg->SolidLengthAfter());
            if (b > a) openings.push_back({a, b, seg->HoleSill(), seg->HoleTop()});
        }
        for (int endFlag : {1, 0}) {
            goxWallSeg* adjacent = nullptr;
            double reach = 0.0;
            if (floor.FindNeighbourHole(seg, endFlag, &adjacent, &reach) && adjacent && reach > 0.0) {
                reach = std::min(reach, L);
                openings.push_back(endFlag == 1 ? Opening{0.0, reach, adjacent->HoleSill(), adjacent->HoleTop()}
                                                : Opening{L - reach, L, adjacent->HoleSill(), adjacent->HoleTop()});
            }
        }
        std::sort(openings.begin(), openings.end(), [](const Opening& x, const Opening& y) { return x.a < y.a; });
        double at = 0.0;
        for (Opening o : openings) {
            o.a = std::max(o.a, at);
            if (!(o.b > o.a)) continue;
            if (o.a > at) w.standing.AddLine(at, o.a, perHeight * height(at), perHeight * height(o.a));
            const double sill = std::max(0.0, o.sill);
            w.standing.AddUniform(o.a, o.b, perHeight * sill);
            w.sill.AddUniform(o.a, o.b, perHeight * sill);
            // The band over the opening, up to the wall's top (none where
            // the opening reaches it).
            w.hung.AddLine(o.a, o.b, perHeight * std::max(0.0, height(o.a) - o.top),
                           perHeight * std::max(0.0, height(o.b) - o.top));
            w.openings.emplace_back(o.a, o.b);
            at = o.b;
        }
        if (L > at) w.standing.AddLine(at, L, perHeight * height(at), perHeight * height(L));
        w.standing.Normalize(scratch);
        w.hung.Normalize(scratch);
        w.sill.Normalize(scratch);
        w.total = w.standing.Total() + w.hung.Total();
    }

    // A column: section x height x unit weight. A concrete column of a
    // masonry storey at a joint where a wall ends stands within the wall,
    // whose volume, joint to joint, already counts masonry there: it adds
    // its unit weight less the masonry's. One that stands in no wall (in a
    // room, under beams) and every column of a frame storey of a
    // bottom-frame building count in full.
    const bool frameStorey = FrameStorey(floor, p);
    std::vector<goxWallSeg*> walls;
    for (int c = 0; c < floor.NumColSeg(); ++c) {
        const goxColSeg* col = floor.ColSegAt(c);
        if (!col) continue;
        const bool standsInWall = col->Joint() && floor.FindWallsByJoint(col->Joint(), walls) > 0;
        double gamma = UnitWeight(col->Material(), p);
        if (col->Material() == 6 && !frameStorey && standsInWall) gamma = std::max(0.0, p.concrete - p.masonry);
        AddAt(out.joint, JointIndex(col->Joint()), col->Ac() * col->Height() * gamma / 1.0e9);
    }
    return out;
}

TopRecord EquivalentRecord(double total, double atEnd2, double L)
{
    TopRecord r;
    double* v = r.v;
    if (!(L > 0.0)) {
        v[0] = 4.0, v[1] = total;
        return r;
    }
    const double toEnd = total != 0.0 ? std::clamp(atEnd2 / total, 0.0, 1.0) : 0.5;
    if (std::fabs(toEnd - 0.5) <= 1.0e-9) {
        v[0] = 1.0, v[1] = total / L;
        return r;
    }
    // Uniform from the heavier end over the length that puts the resultant
    // where the loads' is; a point load there when that is below 1 mm.
    const double length = 2.0 * L * std::min(toEnd, 1.0 - toEnd);
    if (length * 1000.0 >= 1.0) {
        v[0] = toEnd > 0.5 ? 3.0 : 2.0, v[1] = total / length, v[2] = length * 1000.0;
    } else {
        v[0] = 4.0, v[1] = total, v[2] = L * toEnd * 1000.0;
    }
    return r;
}

const TakeDown* Current()
{
    static std::unique_ptr<TakeDown> cache;
    if (!goxProjectInfo::IsProjectLoaded() || !GoxData::CurrentModel()) {
        cache.reset();
        return nullptr;
    }
    const std::uint64_t generation = GoxData::ModelGeneration();
    // Every query asks: the store is read again only when its records have
    // changed since the last query, and the parameters are worked out again
    // only when it holds other values for them.
    static std::optional<std::pair<StoredParams, Params>> last;
    static std::optional<std::uint64_t> lastChanges;
    const std::uint64_t changes = ruvspara::Changes();
    if (!last || lastChanges != changes) {
        const StoredParams stored = ReadStored();
        // Reading may load the store's defaults (a change); what counts is
        // the store as read.
        lastChanges = ruvspara::Changes();
        if (!last || !(last->first == stored)) last.emplace(stored, ParamsOf(stored));
    }
    const Params params = last->second;
    if (!cache || cache->generation != generation || !(cache->params == params)) {
        cache = Build(generation, params);
        // What the take-down found worth saying, from the top storey down.
        for (auto it = cache->tops.rbegin(); it != cache->tops.rend(); ++it) {
            for (const std::wstring& note : it->notes) CommandFunc::RefPrint(note.c_str(), 1);
        }
    }
    return cache.get();
}

}  // namespace ruvtransload::detail
