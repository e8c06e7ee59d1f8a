// ruvStandsOn: whether a member stands on a member of the storey below, as
// the load take-down decides it when it hands a wall's load down. Whoever
// else needs to know what stands on what (the wall-beam rules of a
// bottom-frame building, for one) asks this one test.
#pragma once

class goxGridSeg;

namespace ruvtransload {

// The stretch [u0, u1] of `upper` (mm along it from its first joint) that
// stands on `lower`: where the two members' centre lines (each its grid
// moved by its eccentricity) run along each other (a line on a line, an
// arc on an arc of one circle) and their bands, a wall's thickness or a
// beam's width about its centre line, overlap by more than 1 mm, over a
// stretch longer than 1 mm. False where they do not.
bool StandsOn(const goxGridSeg& upper, const goxGridSeg& lower, double& u0, double& u1);

}  // namespace ruvtransload
