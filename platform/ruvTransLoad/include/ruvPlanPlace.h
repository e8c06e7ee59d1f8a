// ruvPlanPlace: when two places or two directions in plan are one, and the
// plan box a search for the members near a member looks in, as the load
// take-down decides them where it lands a storey's loads on the storey
// below. Whoever else matches members in plan against what the take-down
// did (the wall-beam rules and the load transfer of a bottom-frame
// building) decides by these same tolerances and boxes.
#pragma once

class geCurve2d;

namespace ruvtransload {

// Two places of two storeys (or of two members) closer than this (mm) are
// the same place: a stretch no longer than it stands on nothing, bands that
// overlap by less do not overlap, a support this near a wall's end reaches
// the end, a joint this near a joint below stands on it, and walls drawn
// this little off the walls below are not said to be off.
inline constexpr double kSamePlace = 1.0;

// Two lines whose directions differ by more than this (the sine of the
// angle, the cross product of their unit directions) are not one line,
// however close they come; below it they run along each other.
inline constexpr double kParallel = 1.0e-3;

// A plan box (mm).
struct Box {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // Whether the two boxes meet (touching counts).
    bool Meets(const Box& o) const { return o.x0 <= x1 && x0 <= o.x1 && o.y0 <= y1 && y0 <= o.y1; }
};

// The plan box of a curve, widened by `margin` (mm): an arc by points along
// it, 1/32 of its sweep apart, widened further by the sagitta of such a
// step so that the whole arc lies inside.
Box BoxOf(const geCurve2d& c, double margin);

}  // namespace ruvtransload
