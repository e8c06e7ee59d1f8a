// Plane geometry of the wall-beam calculation: plan points of the host
// model (mm), angles in degrees 0 to 360 counter-clockwise from +x.
#pragma once
#include <GoxGeo.h>
#include <sorelt/WBeamData.h>

// Largest section side of the columns at the span's two upper joints (0
// when one is missing or no first masonry storey is set).
double GetMaxJointSize(const WBeamSpan& span);
// Signed distance along P1 -> P2 from P1 to the foot of P (negative behind
// P1), held within +-327670 mm.
void GetSignedFootDist(const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& p, double& dist);
// Negative: the foot of P lies on A-B, this far from the nearer end;
// positive: it lies this far beyond the nearer end.
void GetFootEndDist(double& dist, const gePoint2d& a, const gePoint2d& b, const gePoint2d& p);
// The smallest of |AC|, |BC|, |AD|, |BD| and its two end points {x, y on
// A-B, x, y on C-D}.
void GetSegMinDist(const gePoint2d& a, const gePoint2d& b, const gePoint2d& c, const gePoint2d& d, double& dist,
                   double points[4]);
// Direction of P1 -> P2 in degrees [0, 360).
void GetLineAngle(double& angle, const gePoint2d& p1, const gePoint2d& p2);
// The point `distance` from `start` in the direction `angle` (degrees).
void OffsetPointByAngle(const gePoint2d& start, double angle, double distance, double& x, double& y);
