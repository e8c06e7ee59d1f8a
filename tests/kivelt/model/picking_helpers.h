// Helpers of the picking tests: the small wall on a host segment, and a
// line drawn with one picking-data set on it.
#pragma once
#include <goxCmdMng/GraphicFunc.h>
#include <kivelt/qtFloor.h>

#include <vector>

namespace pickingtest {

// The small wall of the storey on the host segment at position seg; null
// unless exactly one lies there.
inline qtSmallWall* SmallWallOnSeg(qtFloor& storey, int seg) {
    std::vector<int> ids;
    storey.GetSmallWallIDByPMWallID(seg, ids);
    return ids.size() == 1 ? storey.GetSmallWall(ids[0]) : nullptr;
}

// A line from a to b carrying the set `set` with `values`.
inline qoiObjectID XDataLine(const wchar_t* set, const qoiXData::Int& values, const gePoint2d& a,
                             const gePoint2d& b) {
    qoiXDataDict& over = GraphicFunc::GetOverrideXDataDict();
    over.Clear();
    over.Set(set, values);
    qoiObjectID id = 0;
    GraphicFunc::AddLine2d(a, b, &id);
    over.Clear();
    return id;
}

}  // namespace pickingtest
