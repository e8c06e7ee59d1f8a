// Load-diagram primitives of the result drawings and their text style.
// They draw into the host's current drawing database in drawing units (mm);
// angles are radians.
#pragma once
#include <afx.h>
#include <GoxGeo.h>
#include <goxCmdMng/qoiTypes.h>

// A line-load record: kind, p1, p2, p3, p4 (the layout of qtLineLoad).
// Kinds drawn: 1 uniform, 2 uniform from the start over p2, 3 uniform over
// the last p2, 4 concentrated at p2, 6 symmetric trapezoid with ramps p2,
// 10 triangle from p2 with half base p3, 11 linear p1 to p2 from p3 over p4.
// The ordinates are scale x value to the left of start -> end; `format` has
// one floating-point field or none (a finished label); placement 2 puts the
// label on the outer edge, 1 inside the diagram.
void DrawLineLoadDiagram(const gePoint2d& start, const gePoint2d& end, const double* record, double scale,
                         double textHeight, qoiObjectID outlineLayer, qoiObjectID labelLayer, double offset,
                         const wchar_t* format, int placement);

// A three-line arrow with its head at `tip`, the shaft running back along
// the unit vector `dir` over length x factor.
void DrawLoadArrow(const gePoint2d& tip, const geVector2d& dir, double length, double factor);

// The loads at a joint (six values: Fz, Mx, My, Px, Py, Txy): an arrow of Fz
// pointing at the joint and one text line per component present. With
// `withSecond` and `second`, Fz, Mx and My give the format both values.
void DrawNodeLoad(const gePoint2d& joint, const double* values, double lengthFactor, double lineStep,
                  qoiObjectID arrowLayer, qoiObjectID textLayer, double offset, const wchar_t* format,
                  int withSecond, const double* second);

// Defines (or updates) the text style "QTFont" of the result drawings.
void ResetQTFont();
