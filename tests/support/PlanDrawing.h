// A small plan drawn another way for the tests that redraw a building by
// hand: mirrored (x -> -x) and then turned by quarter turns counter-clockwise
// about the origin, every wall drawn from its other end, joints drawn along
// walls of the plan.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plandrawing {

struct Pt {
    double x = 0.0, y = 0.0;
};

struct Drawing {
    std::string name;
    bool mirrored = false;  // x -> -x, before the turns
    int quarterTurns = 0;   // counter-clockwise
    bool reversed = false;  // every wall drawn from its other end
    // Joints drawn along plan wall k: where along it, as each test says
    // (distances from the wall's first end, or fractions of its length).
    std::map<int, std::vector<double>> splits;
};

// Where the drawing puts a point of the plan.
inline Pt Place(const Drawing& d, Pt p) {
    if (d.mirrored)
        p.x = -p.x;
    for (int i = 0; i < d.quarterTurns; ++i)
        p = Pt{-p.y, p.x};
    return p;
}

// The drawn point back where the plan as given has it.
inline Pt Back(const Drawing& d, Pt p) {
    for (int i = 0; i < d.quarterTurns; ++i)
        p = Pt{p.y, -p.x};
    if (d.mirrored)
        p.x = -p.x;
    return p;
}

}  // namespace plandrawing
