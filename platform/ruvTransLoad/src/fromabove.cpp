// What the walls and joints of a storey put down on the storey below it:
// the walls of the storey above, each on what it stands on, a wall drawn as
// several wall segments of one line as the one wall it is.
#include "fromabove.h"

#include <GoxData/goxProjectInfo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace ruvtransload::detail {

namespace {

void AddAt(std::vector<double>& v, int i, double value)
{
    if (i >= 0 && static_cast<size_t>(i) < v.size()) v[static_cast<size_t>(i)] += value;
}

// The name of a wall in a note: its storey, the numbers (from 1) of its
// wall segments and the places of its two ends.
std::wstring WallName(int storey, std::span<const int> numbers, const gePoint2d& a, const gePoint2d& b)
{
    std::wstring text = L"第" + std::to_wstring(storey + 1) + L"层第";
    for (size_t k = 0; k < numbers.size(); ++k) text += (k ? L"、" : L"") + std::to_wstring(numbers[k] + 1);
    wchar_t ends[128];
    // No "-0" for a place a hair west or south of an axis.
    auto mm = [](double v) { return std::fabs(v) < 0.5 ? 0.0 : v; };
    std::swprintf(ends, sizeof ends / sizeof *ends, L"号墙段（%.0f,%.0f）-（%.0f,%.0f）", mm(a.x), mm(a.y), mm(b.x),
                  mm(b.y));
    return text + ends;
}

}  // namespace

void Apply(const Target& t, double dead, double live, StoreyTop& top)
{
    switch (t.kind) {
    case Target::kJoint:
        AddAt(top.dead, t.index, dead);
        AddAt(top.live, t.index, live);
        break;
    case Target::kWall:
        if (t.index >= 0 && static_cast<size_t>(t.index) < top.walls.size()) {
            top.walls[static_cast<size_t>(t.index)].aboveDead.AddPoint(t.s, dead);
            top.walls[static_cast<size_t>(t.index)].aboveLive.AddPoint(t.s, live);
        }
        break;
    case Target::kBeam:
        if (t.index >= 0 && static_cast<size_t>(t.index) < top.beams.size()) {
            top.beams[static_cast<size_t>(t.index)].aboveDead.AddPoint(t.s, dead);
            top.beams[static_cast<size_t>(t.index)].aboveLive.AddPoint(t.s, live);
        }
        break;
    case Target::kNone: break;
    }
}

int LowerJoint(const goxFloorRelation* rel, int upperJoint)
{
    return rel && upperJoint >= 0 ? rel->LowerJointIndex(upperJoint) : -1;
}

namespace {

// A wall above as it comes down on the storey below: one wall segment, or
// a run of them that is one wall (WallRun): what it carries down along it
// (mm from its start), the stretches on which it stands (in order along it,
// not overlapping), its two end joints, and what names its places.
struct WallAbove {
    const Shape* dead = nullptr;
    const Shape* live = nullptr;
    double length = 0.0;
    double thickness = 0.0;
    std::span<const Support> supports;
    const goxJoint* ends[2] = {nullptr, nullptr};
    int storey = -1;  // index of the storey it stands in
    std::function<gePoint2d(double)> pointAt;
    std::function<std::wstring()> name;
    // The longest part of the stretch [g0, g1] that stands on nothing (not
    // over a junction of the walls below).
    std::function<double(double, double)> offJunctions;
};

// Puts what a wall above carries down on the storey below: each stretch of
// it that stands on a wall segment or a beam below goes onto that member
// along their common stretch, with its shape; what lies over a gap between
// such stretches, or between a stretch and an end of the wall that stands
// on a joint, a wall or a beam, goes to the gap's two sides (HandOver), and
// what reaches past the last support to the side of that support; a wall
// that stands on nothing at all hands its reactions down at its two ends,
// to the members under them.
void PlaceWall(const WallAbove& w, const StoreyPlan& plan, const goxFloorRelation* rel, bool fromJustAbove,
               StoreyTop& top, std::vector<PointLoad>& carried, Named& named)
{
    const double L = w.length;
    auto landEnd = [&](int e, bool anywhere) {
        const goxJoint* j = w.ends[e];
        if (!j) return Target{};
        return plan.Land(j->Point(), fromJustAbove ? LowerJoint(rel, j->Index()) : -1, anywhere);
    };
    auto put = [&](const Target& t, double dead, double live, const gePoint2d& at) {
        if (t.kind == Target::kNone) {
            if (dead != 0.0 || live != 0.0) carried.push_back(PointLoad{at, -1, dead, live});
            return;
        }
        Apply(t, dead, live, top);
    };

    if (w.supports.empty()) {
        // Nothing under the wall's length: its reactions at its two ends.
        double d1 = 0.0, d2 = 0.0, l1 = 0.0, l2 = 0.0;
        w.dead->Reactions(L, d1, d2);
        w.live->Reactions(L, l1, l2);
        const Target t1 = landEnd(0, true), t2 = landEnd(1, true);
        put(t1, d1, l1, w.ends[0] ? w.ends[0]->Point() : gePoint2d());
        put(t2, d2, l2, w.ends[1] ? w.ends[1]->Point() : gePoint2d());
        const bool onEnds = t1.kind != Target::kNone && t2.kind != Target::kNone && !(d1 + d2 == 0.0 && l1 + l2 == 0.0);
        if (onEnds) {
            named.Note([&] {
                return landEnd(0, false).kind == Target::kNone || landEnd(1, false).kind == Target::kNone
                           ? w.name() + L"下方无墙无梁承托，其荷载按两端反力传至下层最近的节点。"
                           : w.name() + L"下方无墙无梁承托，其荷载按两端反力传至下层两端所在的构件。";
            });
        }
        return;
    }

    // Along the wall: the supports and the gaps between them.
    const double longest = HandOver(
        *w.dead, *w.live, L, w.supports, [&](int e) { return landEnd(e, false); },
        [&](const Support& s, bool closed) {
            const bool wall = s.kind == Target::kWall;
            const size_t k = static_cast<size_t>(s.index);
            (wall ? top.walls[k].aboveDead : top.beams[k].aboveDead).AddPart(*w.dead, s.u0, s.u1, s.l0, s.slope, closed);
            (wall ? top.walls[k].aboveLive : top.beams[k].aboveLive).AddPart(*w.live, s.u0, s.u1, s.l0, s.slope, closed);
        },
        [&](const Target& t, double dead, double live, double u) { put(t, dead, live, w.pointAt(u)); },
        [&](double g0, double g1) { return w.offJunctions(g0, g1); });
    // A part over the junction of walls below (the end of a wall flush with
    // the outer face of a wider wall, over the corner) stands on masonry:
    // only a part over nothing is named.
    if (longest > w.thickness / 2.0) {
        named.Note([&] {
            wchar_t text[96];
            std::swprintf(text, sizeof text / sizeof *text, L"有%.0fmm坐落在下层无墙无梁处，该段荷载按静力传至其两侧的支承。",
                          longest);
            return w.name() + text;
        });
    }
}

// One wall segment of a run of segments that is one wall (WallRun).
struct RunPiece {
    const goxWallSeg* seg = nullptr;
    const WallLoads* loads = nullptr;  // null when it carries nothing down
    double from = 0.0;                 // mm along the run to the segment's start
    bool reversed = false;             // its first joint lies at its end along the run
    // Where a place u (mm along the segment from its first joint) lies along the run.
    double Along(double u) const { return reversed ? from + seg->Length() - u : from + u; }
    const goxJoint* First() const { return reversed ? seg->Joint2() : seg->Joint1(); }
    const goxJoint* Last() const { return reversed ? seg->Joint1() : seg->Joint2(); }
};

// The run of wall segments of one continuous wall that `seg` is part of:
// the segments before and after it, as long as the wall passes through the
// joints between them (PassesThrough), in order along the continuous wall.
std::vector<RunPiece> WallRun(const goxWallSeg& seg, const std::vector<const WallDown*>& byIndex,
                              std::vector<goxWallSeg*>& walls, std::vector<goxBeamSeg*>& beams)
{
    auto loadsOf = [&](const goxWallSeg* w) -> const WallLoads* {
        const int k = w->Index();
        return k >= 0 && static_cast<size_t>(k) < byIndex.size() && byIndex[static_cast<size_t>(k)]
                   ? byIndex[static_cast<size_t>(k)]->loads
                   : nullptr;
    };
    const goxCntWall* cnt = seg.CntWall();
    const int pos = seg.CntWallPos();
    if (!cnt || pos < 0 || cnt->WallSegAt(pos) != &seg) return {RunPiece{&seg, loadsOf(&seg), 0.0, false}};
    int first = pos, last = pos;
    while (PassesThrough(*cnt, first, walls, beams)) --first;
    while (PassesThrough(*cnt, last + 1, walls, beams)) ++last;
    std::vector<RunPiece> run;
    double from = 0.0;
    for (int g = first; g <= last; ++g) {
        const goxWallSeg* w = cnt->WallSegAt(g);
        run.push_back(RunPiece{w, loadsOf(w), from, cnt->IsReversed(g)});
        from += w->Length();
    }
    return run;
}

// A point load of the storey above that the take-down folds into a run of
// walls: it is not placed again.
constexpr int kFolded = -2;

}  // namespace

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
// are. `book` holds the stretches of the walls of the storey above over
// `plan`; `supports` is a list to work in; `offset` the largest distance
// between the centre lines of the walls and of what they stand on.
void PlaceWalls(std::span<const WallDown> walls, SupportBook& book, const StoreyPlan& plan,
                const goxFloorRelation* rel, int storey, StoreyTop& top, std::vector<PointLoad>& arriving,
                std::vector<PointLoad>& carried, double& offset, Named& named, std::vector<Support>& supports,
                ShapeScratch& scratch)
{
    if (walls.empty()) return;
    std::vector<const WallDown*> byIndex;
    for (const WallDown& w : walls) {
        if (w.index < 0) continue;
        if (static_cast<size_t>(w.index) >= byIndex.size()) byIndex.resize(static_cast<size_t>(w.index) + 1, nullptr);
        byIndex[static_cast<size_t>(w.index)] = &w;
    }
    std::vector<char> done(byIndex.size(), 0);
    // The point loads from the joints of the storey just above, by joint.
    std::map<int, size_t> atJoint;
    for (size_t k = 0; k < arriving.size(); ++k) {
        if (arriving[k].joint >= 0) atJoint.emplace(arriving[k].joint, k);
    }
    std::vector<goxWallSeg*> atWalls;
    std::vector<goxBeamSeg*> atBeams;
    std::vector<std::pair<double, double>> over, overPiece;
    std::vector<Support> along;
    std::vector<size_t> firstSupport;
    for (const WallDown& w : walls) {
        if (w.index >= 0 && done[static_cast<size_t>(w.index)]) continue;
        const bool fromJustAbove = w.storey == storey + 1;
        const std::vector<RunPiece> run = WallRun(*w.seg, byIndex, atWalls, atBeams);
        for (const RunPiece& p : run) {
            if (p.seg->Index() >= 0 && static_cast<size_t>(p.seg->Index()) < done.size())
                done[static_cast<size_t>(p.seg->Index())] = 1;
        }
        // The stretches each segment stands on, along the run.
        along.clear();
        firstSupport.assign(1, 0);
        for (const RunPiece& p : run) {
            const SupportBook::Wall& stands = book.Stands(*p.seg, p.seg->Index(), plan, supports);
            offset = std::max(offset, stands.offset);
            const std::span<const Support> own = std::span<const Support>(book.list).subspan(stands.first, stands.count);
            const double L = p.seg->Length();
            for (size_t r = 0; r < own.size(); ++r) {
                Support s = own[p.reversed ? own.size() - 1 - r : r];
                if (p.reversed) {
                    const double u0 = s.u0, u1 = s.u1;
                    s.l0 = s.PositionAt(u1);
                    s.slope = -s.slope;
                    s.u0 = p.from + L - u1;
                    s.u1 = p.from + L - u0;
                } else {
                    s.u0 += p.from;
                    s.u1 += p.from;
                }
                along.push_back(s);
            }
            firstSupport.push_back(along.size());
        }
        // A joint between two segments that stands inside a stretch on the
        // storey below (the stretches on both sides reach it) parts the run
        // there: the segments on either side stand there each as drawn.
        auto inside = [&](size_t k) {
            const double c = run[k + 1].from;
            return firstSupport[k + 1] > firstSupport[k] && firstSupport[k + 2] > firstSupport[k + 1] &&
                   c - along[firstSupport[k + 1] - 1].u1 <= kSamePlace && along[firstSupport[k + 1]].u0 - c <= kSamePlace;
        };
        size_t a = 0;
        while (a < run.size()) {
            size_t b = a;
            while (b + 1 < run.size() && !inside(b)) ++b;
            if (a == b) {
                // One segment as it stands.
                const RunPiece& p = run[a];
                if (p.loads) {
                    const int numbers[] = {p.seg->Index()};
                    WallAbove above;
                    above.dead = &p.loads->bottomDead;
                    above.live = &p.loads->bottomLive;
                    above.length = p.seg->Length();
                    above.thickness = p.seg->Thickness();
                    const SupportBook::Wall& stands = book.Stands(*p.seg, p.seg->Index(), plan, supports);
                    above.supports = std::span<const Support>(book.list).subspan(stands.first, stands.count);
                    above.ends[0] = p.seg->Joint1();
                    above.ends[1] = p.seg->Joint2();
                    above.storey = w.storey;
                    above.pointAt = [&](double u) { return p.seg->PointAtGrid(u / above.length); };
                    above.name = [&] { return WallName(above.storey, numbers, p.seg->PointJT1(), p.seg->PointJT2()); };
                    above.offJunctions = [&](double g0, double g1) { return plan.LongestOffJunctions(*p.seg, g0, g1); };
                    PlaceWall(above, plan, rel, fromJustAbove, top, carried, named);
                }
                a = b + 1;
                continue;
            }
            // Segments a .. b are one wall: their loads along the run, and
            // the loads at the joints between them.
            const double from = run[a].from;
            const double to = run[b].from + run[b].seg->Length();
            Shape dead, live;
            std::vector<int> numbers;
            for (size_t k = a; k <= b; ++k) {
                const RunPiece& p = run[k];
                numbers.push_back(p.seg->Index());
                if (!p.loads) continue;
                const double L = p.seg->Length();
                const double l0 = (p.reversed ? p.from + L : p.from) - from, slope = p.reversed ? -1.0 : 1.0;
                dead.AddPart(p.loads->bottomDead, 0.0, L, l0, slope, true);
                live.AddPart(p.loads->bottomLive, 0.0, L, l0, slope, true);
            }
            for (size_t k = a; fromJustAbove && k < b; ++k) {
                const goxJoint* j = run[k].Last();
                const auto at = j ? atJoint.find(j->Index()) : atJoint.end();
                if (at == atJoint.end()) continue;
                PointLoad& load = arriving[at->second];
                if (load.joint == kFolded) continue;
                dead.AddPoint(run[k + 1].from - from, load.dead);
                live.AddPoint(run[k + 1].from - from, load.live);
                load.joint = kFolded;
            }
            dead.Normalize(scratch);
            live.Normalize(scratch);
            std::vector<Support> stands(along.begin() + static_cast<std::ptrdiff_t>(firstSupport[a]),
                                        along.begin() + static_cast<std::ptrdiff_t>(firstSupport[b + 1]));
            for (Support& s : stands) s.u0 -= from, s.u1 -= from;
            over.clear();
            for (size_t k = a; k <= b; ++k) {
                const RunPiece& p = run[k];
                plan.OverJunctions(*p.seg, overPiece);
                for (const auto& [u0, u1] : overPiece) {
                    const double c0 = p.Along(u0) - from, c1 = p.Along(u1) - from;
                    over.emplace_back(std::min(c0, c1), std::max(c0, c1));
                }
            }
            std::sort(over.begin(), over.end());
            auto pointAt = [&](double c) {
                size_t k = a;
                while (k < b && c > run[k + 1].from - from) ++k;
                const RunPiece& p = run[k];
                const double L = p.seg->Length(), u = std::clamp(c + from - p.from, 0.0, L);
                return p.seg->PointAtGrid((p.reversed ? L - u : u) / L);
            };
            WallAbove above;
            above.dead = &dead;
            above.live = &live;
            above.length = to - from;
            for (size_t k = a; k <= b; ++k) above.thickness = std::max(above.thickness, run[k].seg->Thickness());
            above.supports = stands;
            above.ends[0] = run[a].First();
            above.ends[1] = run[b].Last();
            above.storey = w.storey;
            above.pointAt = pointAt;
            above.name = [&] {
                return WallName(above.storey, numbers, above.ends[0] ? above.ends[0]->Point() : gePoint2d(),
                                above.ends[1] ? above.ends[1]->Point() : gePoint2d());
            };
            above.offJunctions = [&](double g0, double g1) { return LongestOutside(over, g0, g1); };
            PlaceWall(above, plan, rel, fromJustAbove, top, carried, named);
            a = b + 1;
        }
    }
    std::erase_if(arriving, [](const PointLoad& p) { return p.joint == kFolded; });
}

}  // namespace ruvtransload::detail
