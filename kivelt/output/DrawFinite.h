// Guards of the result drawings: no value that is not finite may become a
// point, a length or a label of the drawing database.
#pragma once
#include <GoxGeo.h>

#include <cmath>
#include <initializer_list>

namespace drawfinite {

inline bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

inline bool IsFinitePoint(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace drawfinite
