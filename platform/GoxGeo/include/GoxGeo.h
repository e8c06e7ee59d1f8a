#pragma once
// Plane geometry of the host application: points, vectors, angles and
// tolerances, lines and arcs, polygons and the plan-graph services.
// Units: millimetres and radians.

#include <GoxGeo/geCurve2d.h>
#include <GoxGeo/geMatrix2d.h>
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePoint2dArray.h>
#include <GoxGeo/gePoint3d.h>
#include <GoxGeo/gePolygon2d.h>
#include <GoxGeo/goxGeo.h>
#include <GoxGeo/xAngle.h>
#include <GoxGeo/xTol.h>
