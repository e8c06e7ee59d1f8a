#include "kivelt/qtBeam.h"

void qtBeam::Draw(int /*drawType*/) const {}

void qtBeam::DrawLineLoad(gePoint2d, gePoint2d, double, double, double, double, double, double, double, double,
                          qoiObjectID, qoiObjectID, double, int, double, double, qoiObjectID) {}
