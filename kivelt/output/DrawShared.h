// What the result drawings share: the guards that keep values that are not
// finite out of the drawing database, the layout of every multi-line result
// text, and the texts and type groups more than one member draws.
#pragma once
#include <GoxGeo.h>
#include <afx.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>
#include <initializer_list>

namespace drawshared {

inline bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

inline bool IsFinitePoint(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Every multi-line result text: line settings 1 and 0.85.
inline void SetResultLineSpacing(qoiMText& text) { text.SetLineSpacing(1, 0.85); }

// The bottom-frame overturning drawings (seismic and wind, X and Y).
inline bool IsOverturnType(int type) { return type >= 21 && type <= 24; }

// A wall's load label: dead, live, Ge and own weight on two lines, the
// strengthening layer's weight after it in a strengthening model.
inline CString WallLoadLabel(double dead, double live, double ge, double weight, double added, bool withAdded) {
    CString text;
    text.Format(L"D%.2f,L%.2f\\PG%.2f, W%.2f", dead, live, ge, weight);
    if (withAdded)
        text.AppendFormat(L"+%.2f", added);
    return text;
}

}  // namespace drawshared
