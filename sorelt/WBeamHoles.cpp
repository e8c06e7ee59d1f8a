// The openings and gaps of the walls of the first masonry storey that stand
// on one wall-beam unit.
//
// Tables: openings have 6 rows (x1, y1, x2, y2, width, top height), gaps 5
// rows (x1, y1, x2, y2, length); entries from 1, entry 0 unused. Both start
// with room for 99 entries and grow when a unit has more.
#include <sorelt/WBeamGeometry.h>
#include <sorelt/WBeamUnit.h>

#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kInitialEntries = 100;  // entry 0 plus 99
constexpr unsigned kMemberMask = 0xFF7;        // 4087: the storey's members
constexpr double kGapLimit = 4.0;              // wall ends further apart than this leave a gap, mm
constexpr double kEndGapLimit = 10.0;          // from a support joint to the run's end, mm
constexpr double kMinOpeningWidth = 0.1;       // narrower openings are ignored, mm
constexpr double kOpeningMergeLimit = 2.0;     // openings closer than this become one, mm

void ClearTable(WBeamHoleTable& table, std::size_t rows) {
    table.assign(rows, std::vector<double>(kInitialEntries, 0.0));
}

// Writes `values` (one per row) as entry `count` + 1 and counts it; the
// rows grow when they are full.
void AddEntry(WBeamHoleTable& table, int& count, const double* values) {
    const std::size_t entry = static_cast<std::size_t>(count) + 1;
    for (std::size_t r = 0; r < table.size(); ++r) {
        std::vector<double>& row = table[r];
        if (entry >= row.size())
            row.resize(2 * row.size() > entry ? 2 * row.size() : entry + 1, 0.0);
        row[entry] = values[r];
    }
    count = static_cast<int>(entry);
}

// Point of main joint `index` (0-based) of a storey; false when there is none.
bool JointPoint(const goxModelFloor& storey, int index, gePoint2d& point) {
    if (index < 0 || index >= storey.NumJointMain())
        return false;
    const goxJoint* joint = storey.JointMainAt(index);
    if (!joint)
        return false;
    point = joint->Point();
    return true;
}

// A gap from the unit's support joint (top frame storey) to the run's end
// when they lie 10 mm or more apart.
void AddEndGap(const goxModelFloor& frame, int frameJoint, const gePoint2d& runEnd, WBeamHoleTable& gaps,
               int& gapCount) {
    gePoint2d p;
    if (!JointPoint(frame, frameJoint, p))
        return;
    const double length = p.DistanceTo(runEnd);
    if (length >= kEndGapLimit) {
        const double values[5] = {p.x, p.y, runEnd.x, runEnd.y, length};
        AddEntry(gaps, gapCount, values);
    }
}

// The end of a wall nearer to a point: where a run of walls starts or ends
// at a support, whichever way the wall was drawn.
gePoint2d NearerEnd(const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& to) {
    return p1.DistanceTo(to) <= p2.DistanceTo(to) ? p1 : p2;
}

}  // namespace

void GetWBeamHoles(TransferSettings& settings, std::vector<int>& axisWalls, int axisWallCount, int n,
                   std::vector<WBeamSpan>& spans, WBeamHoleTable& openings, WBeamHoleTable& gaps, int& openingCount,
                   int& gapCount) {
    ClearTable(openings, 6);
    ClearTable(gaps, 5);
    openingCount = 0;
    gapCount = 0;
    if (!goxProjectInfo::IsProjectLoaded())
        return;

    // The first masonry storey f and the top frame storey f - 1 (0-based).
    const int f = settings.frameStoreyCount;
    if (f < 1 || f >= goxProjectInfo::NumFloor())
        return;
    goxModelFloor* masonry = goxProjectInfo::FloorAt(f);
    goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1);
    if (!masonry || !frame || masonry->RequestData(kMemberMask) != 0 || frame->RequestData(kMemberMask) != 0)
        return;

    const int wallCount = axisWallCount < static_cast<int>(axisWalls.size())
                              ? axisWallCount
                              : static_cast<int>(axisWalls.size()) - 1;
    gePoint2d prevP1, prevP2;
    bool havePrev = false;
    // The first and the last wall of the run.
    gePoint2d first1, first2, last1, last2;
    for (int k = 1; k <= wallCount; ++k) {
        const int w = axisWalls[static_cast<std::size_t>(k)];
        // A wall listed twice in a row counts once.
        if (k >= 2 && w == axisWalls[static_cast<std::size_t>(k - 1)])
            continue;
        if (w < 0 || w >= masonry->NumWallSeg())
            continue;
        const goxWallSeg* wall = masonry->WallSegAt(w);
        if (!wall || !wall->Joint1() || !wall->Joint2())
            continue;
        const gePoint2d p1 = wall->Joint1()->Point();
        const gePoint2d p2 = wall->Joint2()->Point();
        double s = 0.0, width = 0.0, top = 0.0;
        if (wall->HasHole() && wall->HoleDef()) {
            s = wall->HoleDef()->Offset();
            width = wall->HoleWidth();
            top = wall->HoleSill() + wall->HoleHeight();
        }

        if (!havePrev)
            first1 = p1, first2 = p2;
        last1 = p1, last2 = p2;

        // The run is interrupted between the previous wall and this one.
        if (havePrev) {
            double d = 0.0, ends[4];
            GetSegMinDist(prevP1, prevP2, p1, p2, d, ends);
            if (d > kGapLimit) {
                const double values[5] = {ends[0], ends[1], ends[2], ends[3], d};
                AddEntry(gaps, gapCount, values);
            }
        }

        double angle = 0.0;
        GetLineAngle(angle, p1, p2);
        if (width > kMinOpeningWidth) {
            double e1x = 0.0, e1y = 0.0, e2x = 0.0, e2y = 0.0;
            OffsetPointByAngle(p1, angle, s, e1x, e1y);
            OffsetPointByAngle(p1, angle, s + width, e2x, e2y);
            bool merged = false;
            if (openingCount >= 1) {
                // An opening that nearly touches the previous one (a door
                // beside a window across a joint) is one opening.
                const std::size_t last = static_cast<std::size_t>(openingCount);
                const gePoint2d a(openings[0][last], openings[1][last]);
                const gePoint2d b(openings[2][last], openings[3][last]);
                double d = 0.0, ends[4];
                GetSegMinDist(a, b, gePoint2d(e1x, e1y), gePoint2d(e2x, e2y), d, ends);
                if (d < kOpeningMergeLimit) {
                    // The merged opening is as high as the higher of the two.
                    openings[2][last] = e2x;
                    openings[3][last] = e2y;
                    openings[4][last] = a.DistanceTo(gePoint2d(e2x, e2y));
                    openings[5][last] = std::max(openings[5][last], top);
                    merged = true;
                }
            }
            if (!merged) {
                const double values[6] = {e1x, e1y, e2x, e2y, width, top};
                AddEntry(openings, openingCount, values);
            }
        }
        prevP1 = p1;
        prevP2 = p2;
        havePrev = true;
    }

    // The ends of the run against the unit's first and last support: the
    // end of the first wall nearer the first support and of the last wall
    // nearer the last, also for a wall drawn against the run.
    if (axisWallCount == 0 || !havePrev || n < 1 || static_cast<std::size_t>(n) >= spans.size())
        return;
    gePoint2d a, b;
    const int ja = spans[1].jointA - 1, jb = spans[static_cast<std::size_t>(n)].jointB - 1;
    if (!JointPoint(*frame, ja, a) || !JointPoint(*frame, jb, b))
        return;
    AddEndGap(*frame, ja, NearerEnd(first1, first2, a), gaps, gapCount);
    AddEndGap(*frame, jb, NearerEnd(last1, last2, b), gaps, gapCount);
}
