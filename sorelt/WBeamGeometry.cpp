#include <sorelt/WBeamGeometry.h>

double GetMaxJointSize(const WBeamSpan&) { return 0.0; }
void GetSignedFootDist(const gePoint2d&, const gePoint2d&, const gePoint2d&, double& dist) { dist = 0.0; }
void GetFootEndDist(double& dist, const gePoint2d&, const gePoint2d&, const gePoint2d&) { dist = 0.0; }
void GetSegMinDist(const gePoint2d&, const gePoint2d&, const gePoint2d&, const gePoint2d&, double& dist,
                   double points[4]) {
    dist = 0.0;
    for (int i = 0; i < 4; ++i)
        points[i] = 0.0;
}
void GetLineAngle(double& angle, const gePoint2d&, const gePoint2d&) { angle = 0.0; }
void OffsetPointByAngle(const gePoint2d& start, double, double, double& x, double& y) {
    x = start.x;
    y = start.y;
}
