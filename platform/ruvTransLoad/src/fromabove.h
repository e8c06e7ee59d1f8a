// Internal: what the walls and joints of a storey put down on the storey
// below them: a member's load handed to what carries it (HandOver), and the
// walls of the storey above placed on the storey below, a wall drawn as
// several wall segments of one line taken as the one wall it is.
#pragma once

#include "placement.h"
#include "shape.h"
#include "takedown.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

class goxFloorRelation;
class goxWallSeg;

namespace ruvtransload::detail {

// A gap between two stretches on which a member stands, or between a
// stretch and the member's end, no longer than this (mm) is the round-off
// of the places where two members meet (a plan turned by an odd angle), no
// gap: its load does not become a point load of a few 1e-13 kN.
inline constexpr double kNoGap = 1.0e-3;

// What a member hands to what carries it, dead and live: each stretch of it
// that stands on a member (`supports`, in order along it and not
// overlapping) takes the part of its load over the stretch, with its shape
// (`onStretch(support, closed)`; closed when the stretch reaches the
// member's second end, and with it the point loads there). What lies over a
// gap between two stretches, or between a stretch and an end of the member,
// goes to the gap's two sides as the reactions of a simply supported span
// (`atPoint(target, dead, live, u)`, u the middle of the gap along the
// member): at an end, what `end(e)` says the member's end e stands on;
// where that is nothing, or the stretch reaches within kSamePlace of the
// end, the stretch takes the whole. A gap no longer than kNoGap is none:
// the stretch before it (the one after it, at the member's first end) takes
// it with its shape. Returns the longest gap that carries load (mm), each
// gap by `open(g0, g1)`: the longest part of it that stands on nothing.
template <class End, class OnStretch, class AtPoint, class Open>
double HandOver(const Shape& dead, const Shape& live, double L, std::span<const Support> given, End end,
                OnStretch onStretch, AtPoint atPoint, Open open)
{
    if (given.empty()) return 0.0;
    // The stretches with the round-off gaps closed.
    auto closes = [&](size_t i) {
        const double to = i + 1 < given.size() ? given[i + 1].u0 : L;
        return to > given[i].u1 && to - given[i].u1 <= kNoGap;
    };
    bool anyClosed = given.front().u0 > 0.0 && given.front().u0 <= kNoGap;
    for (size_t i = 0; i < given.size() && !anyClosed; ++i) anyClosed = closes(i);
    std::vector<Support> whole;
    if (anyClosed) {
        whole.assign(given.begin(), given.end());
        if (whole.front().u0 > 0.0 && whole.front().u0 <= kNoGap) {
            whole.front().l0 = whole.front().PositionAt(0.0);
            whole.front().u0 = 0.0;
        }
        for (size_t i = 0; i < whole.size(); ++i) {
            if (closes(i)) whole[i].u1 = i + 1 < whole.size() ? whole[i + 1].u0 : L;
        }
    }
    const std::span<const Support> supports = anyClosed ? std::span<const Support>(whole) : given;
    for (size_t i = 0; i < supports.size(); ++i) onStretch(supports[i], i + 1 == supports.size() && supports[i].u1 >= L);
    double longest = 0.0;
    auto gap = [&](double g0, double g1, const Target& left, const Target& right, bool closed) {
        if (!(g1 > g0)) return;
        const ruvloadalong::Resultant d = dead.Over(g0, g1, closed), l = live.Over(g0, g1, closed);
        if (d.F == 0.0 && d.M == 0.0 && l.F == 0.0 && l.M == 0.0) return;
        longest = std::max(longest, open(g0, g1));
        const double at = (g0 + g1) / 2.0;
        if (left.kind != Target::kNone && right.kind != Target::kNone) {
            double dLeft = 0.0, dRight = 0.0, lLeft = 0.0, lRight = 0.0;
            ruvloadalong::SpanReactions(d, g0, g1, dLeft, dRight);
            ruvloadalong::SpanReactions(l, g0, g1, lLeft, lRight);
            atPoint(left, dLeft, lLeft, at);
            atPoint(right, dRight, lRight, at);
        } else {
            atPoint(left.kind != Target::kNone ? left : right, d.F, l.F, at);
        }
    };
    const Support& first = supports.front();
    const Support& last = supports.back();
    if (first.u0 > 0.0) gap(0.0, first.u0, first.u0 > kSamePlace ? end(0) : Target{}, first.At(first.u0), false);
    for (size_t i = 0; i + 1 < supports.size(); ++i)
        gap(supports[i].u1, supports[i + 1].u0, supports[i].At(supports[i].u1), supports[i + 1].At(supports[i + 1].u0), false);
    if (last.u1 < L) gap(last.u1, L, last.At(last.u1), L - last.u1 > kSamePlace ? end(1) : Target{}, true);
    return longest;
}

// The same, every gap standing on nothing over its length.
template <class End, class OnStretch, class AtPoint>
double HandOver(const Shape& dead, const Shape& live, double L, std::span<const Support> supports, End end,
                OnStretch onStretch, AtPoint atPoint)
{
    return HandOver(dead, live, L, supports, end, onStretch, atPoint, [](double g0, double g1) { return g1 - g0; });
}

// A load put down at a point of the storey above.
struct PointLoad {
    gePoint2d at;
    int joint = -1;  // its joint in the storey above; -1 when it came from higher up
    double dead = 0.0;
    double live = 0.0;
};

// What a wall segment carries down out of the bottom of its storey.
struct WallDown {
    const goxWallSeg* seg = nullptr;
    int storey = -1;  // index of the storey the segment stands in
    int index = -1;   // the segment's number in its storey
    const WallLoads* loads = nullptr;
};

// The walls above a storey that stand over a gap or on nothing: the first
// kFirst named in the storey's notes, the others counted.
struct Named {
    static constexpr size_t kFirst = 20;
    std::vector<std::wstring> first;
    size_t count = 0;
    // One more wall; `text()` its note, asked for while it is among the first.
    template <class Text>
    void Note(Text text)
    {
        if (count++ < kFirst) first.push_back(text());
    }
};

// The stretches on which the walls of the storeys of one geometry stand on
// the storeys of another (StoreyPlan::Supports), wall by wall as they are
// asked for, in one list.
struct SupportBook {
    struct Wall {
        bool known = false;
        double offset = 0.0;
        size_t first = 0, count = 0;  // in `list`
    };
    std::vector<Wall> walls;  // by the wall's number in its storey
    std::vector<Support> list;

    // Wall `index` (`seg`) of a storey above `plan`'s; `work` a list to work in.
    const Wall& Stands(const goxWallSeg& seg, int index, const StoreyPlan& plan, std::vector<Support>& work)
    {
        const size_t k = static_cast<size_t>(index);
        if (k >= walls.size()) walls.resize(k + 1);
        Wall& w = walls[k];
        if (!w.known) {
            plan.Supports(seg, work, w.offset);
            w.known = true;
            w.first = list.size();
            w.count = work.size();
            list.insert(list.end(), work.begin(), work.end());
        }
        return w;
    }
};

// Puts a point load (dead, live) on what it landed on.
void Apply(const Target& t, double dead, double live, StoreyTop& top);

// The lower joint that the storey relation matches with a joint above; -1
// when none or when the load does not come from the storey just above.
int LowerJoint(const goxFloorRelation* rel, int upperJoint);

// Puts the walls of the storey above (`walls`, all of one storey) on the
// storey below (`plan`, storey `storey`). A wall drawn as several wall
// segments of one continuous wall, joined at joints where nothing else
// meets it, is one wall however many joints are drawn along it: where such
// a joint stands over a gap or over nothing, the run of segments spans
// between what its real ends and its stretches stand on, as the wall drawn
// as one segment does, and the loads at that joint (what the storey above
// puts there, its joint loads) ride on the wall there (they are taken out
// of `arriving`). Where the joint stands inside a stretch that stands on
// the storey below, the segments on either side stand there each as they
// are, and the loads at the joint land as any point load does. `book` holds the stretches of the walls of the storey above over
// `plan`; `supports` is a list to work in; `offset` the largest distance
// between the centre lines of the walls and of what they stand on.
void PlaceWalls(std::span<const WallDown> walls, SupportBook& book, const StoreyPlan& plan,
                const goxFloorRelation* rel, int storey, StoreyTop& top, std::vector<PointLoad>& arriving,
                std::vector<PointLoad>& carried, double& offset, Named& named, std::vector<Support>& supports,
                ShapeScratch& scratch);

}  // namespace ruvtransload::detail
