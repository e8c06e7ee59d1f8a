// What the small-wall and big-wall checks share: the project they read, the
// appraisal state, the edition of the strengths, the constants of the
// column rules and the constructional-column terms of the shear check.
// Private to the library.
#pragma once
#include <GoxGeo.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtShearTerms.h"
#include "CntWallGeometryScope.h"

class goxCntWall;
class qtBigWall;
class qtCol;
class qtFloor;

namespace wallcheck {

// Appraisal criteria under which the 1989 strengths hold.
inline constexpr int kCriterionA = 160201;
inline constexpr int kCriterionB = 160202;
inline constexpr int kBottomFrame = 10112;

// Spacing of constructional columns above which they do not count in the
// shear check, and at or below which eta_c is 1.1 (GB 50011-2010 7.2.7);
// the same 4 m bounds a composite wall (GB 50003-2011 8.2.9). A spacing
// within kSpacingTol of a limit counts as on it.
inline constexpr double kColSpacingLimit = 4000.0;
inline constexpr double kColSpacingClose = 3000.0;
inline constexpr double kSpacingTol = 1.0;

// Section of a column counted by GB 50011-2010 7.2.7-3: at least 240 x 240,
// 240 x 190 in a wall 190 mm thick (sizes within 2 mm count as reached).
inline constexpr double kColSide = 240.0;
inline constexpr double kColSideThin = 190.0;
inline constexpr double kColSizeTol = 2.0;

// Column steel ratios of 7.2.7-3: below 0.6 % no steel term, above 1.4 %
// the steel is taken at 1.4 % of the column's own section.
inline constexpr double kColSteelMin = 0.006;
inline constexpr double kColSteelMax = 0.014;

// A value that is not finite counts as 0, so that a check on it fails.
inline double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

inline const qtProject* Project() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetConstProject() : nullptr;
}

inline int JDJGModelType() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetJDJGModelType() : 0;
}

// The 1989 strengths hold in an appraisal after criterion 160201 or 160202.
inline bool OldEdition() {
    const qtProject* p = Project();
    if (!p || !p->IsJDJG())
        return false;
    const int c = p->GetAppraiserCriterion();
    return c == kCriterionA || c == kCriterionB;
}

// (The bodies below are in qtSmallWallCalc.cpp.)

// The section width of a column along a wall of direction `wallAngle`: B
// when the column's B side runs within 45 degrees of the wall, else H.
double ColumnWidthAlongWall(const qtCol& col, double wallAngle);

// Whether a column's section counts in GB 50011-2010 7.2.7-3 inside a wall
// of thickness `thick`: 240 x 240 or more; in a wall 190 mm thick (190 up to
// 240) also 240 along the wall by 190 across it.
bool ColumnSizeCounts(const qtCol& col, double thick, double wallAngle);

// A column's bars from its rebar group: their area As (mm2) and fy As (N),
// and the part that 7.2.7-3 counts, held within 0.6 % to 1.4 % of the
// column's own section (none below 0.6 %), with its fy As.
void ColumnBars(const qtCol& col, double& As, double& fyAs, double& AsHeld, double& fyAsHeld);

// The largest gap between neighbouring positions along a wall, `from` and
// `to` (the wall's ends) taken as the outer positions.
double LargestGap(std::vector<double> at, double from, double to);

// A constructional column along a wall: its centre's place from the wall's
// first joint (qtBigWall::ColumnAlong) and half its section's width along
// the wall (mm); whether it stands at the wall's first or last joint.
struct WallColumn {
    double at = 0.0;
    double half = 0.0;
    bool wallStart = false;
    bool wallEnd = false;
};

// The concrete columns on the joints of `wall` whose section counts in
// 7.2.7-3 in a wall of thickness `thick` and direction `angle`, each once,
// in order along the wall.
std::vector<WallColumn> ColumnsAlongWall(const qtBigWall& wall, double thick, double angle);

// The spacing of the constructional columns over the stretch [from, to] of
// a wall (mm from its first joint), column to column (GB 50011-2010 7.2.7,
// eta_c): the largest distance between neighbouring columns from the last
// one at or before `from` to the first at or after `to`. A column bounds a
// side where its section reaches the stretch's end, or where it stands at
// the wall's own end on that side. Infinite where no column bounds a side.
double ColumnSpacingOver(const std::vector<WallColumn>& cols, double from, double to);

// Whether the wall through `mid` in direction `angle` is an outer wall of
// its storey: on one of its two sides no other wall of the storey (of the
// tower `towerID`, where the storey knows the towers of its walls) crosses
// the line square to it through `mid`. The wall's own continuous wall
// `own` does not count. False without a host storey.
bool IsOuterWall(qtFloor* floor, const goxCntWall* own, int towerID, const gePoint2d& mid, double angle);

// The constructional-column part of the shear terms of a wall of length
// `length` (mm) with the middle columns `cols` (already passing the size
// rule) at distances `at` from the wall's start: counted only when no gap
// between them and the wall's ends exceeds 4 m; then eta_c 1.1 where the
// constructional columns along the wall stand at most 3.0 m apart, column
// to column (`columnSpacing`, of ColumnSpacingOver), zeta_c 0.5 for one
// column and 0.4 for more, Ac held to 0.25 A for an outer longitudinal
// wall and 0.15 A for every other. The columns are taken (7.2.7-3) only
// where they raise the capacity of 7.2.7-1. `t` holds A, fvE and gamma_RE
// on entry.
void AddMiddleColumns(const std::vector<const qtCol*>& cols, const std::vector<double>& at, double length,
                      double columnSpacing, bool outerLongitudinal, qtShearTerms& t);

// ---------------------------------------------------------------- the columns of a storey's walls, kept

// A concrete column standing on one of a small wall's joints.
struct PieceColumn {
    qtCol* col = nullptr;
    int joint = -1;         // host joint ID
    double at = 0.0;        // distance of the joint from the piece's start along the wall (mm)
    double width = 0.0;     // section width along the wall (mm)
    bool atStart = false;   // the column stands at the piece's start ...
    bool atEnd = false;     // ... or at its end
};

// The part of a wall's shear terms that comes from its geometry alone: the
// middle columns that pass the size rule with their places along the wall,
// the constructional columns' own spacing over the wall (ColumnSpacingOver)
// and whether it is an outer wall (IsOuterWall, asked only where it has
// middle columns).
struct ShearColumns {
    std::vector<const qtCol*> cols;
    std::vector<double> at;
    double columnSpacing = std::numeric_limits<double>::infinity();
    bool outer = false;
};

// The wall's own figures its columns are worked out from. A kept answer is
// used only while they are unchanged, bit for bit.
struct WallColumnsKey {
    double thick = 0.0;
    double angle = 0.0;
    double length = 0.0;
    double start = 0.0;  // where the piece starts on its continuous wall (fraction)
    int tower = 0;
    size_t joints = 0;
    bool operator==(const WallColumnsKey&) const = default;
};

// The columns of each wall (ColumnsOnPiece, the shear columns) kept for the
// length of one storey's checks or report. Every pier's shear capacity, its
// report lines and its compression check ask for them several times, and
// the outer-wall test crosses the whole storey; while a scope lives each is
// worked out once per wall. Inside a scope the model stands still: the
// storey's walls, columns and joints and the host model are changed only
// between calculation steps (a new calculation or an edit builds them
// again and opens scopes afresh), so a kept answer cannot go stale. Nested
// scopes of one thread share the outermost one's memo; each thread (the
// storeys taken side by side) has its own. Outside any scope nothing is
// kept.
// The scope keeps the host walls' lengths too (CntWallGeometryScope): a
// pier's columns are placed along its continuous wall, which every pier of
// the wall would otherwise walk from end to end.
class WallColumnsScope {
public:
    WallColumnsScope();
    ~WallColumnsScope();
    WallColumnsScope(const WallColumnsScope&) = delete;
    WallColumnsScope& operator=(const WallColumnsScope&) = delete;

private:
    bool m_owner = false;
    CntWallGeometryScope m_geometry;
};

// The kept columns of the wall `wall` worked out with the figures `key`;
// null outside a scope or where none are kept for these figures.
const std::vector<PieceColumn>* KeptPieceColumns(const void* wall, const WallColumnsKey& key);
const ShearColumns* KeptShearColumns(const void* wall, const WallColumnsKey& key);
// Keeps `cols` (moved from) as the wall's and returns the kept copy; null
// (and `cols` left as it is) outside a scope.
const std::vector<PieceColumn>* KeepPieceColumns(const void* wall, const WallColumnsKey& key,
                                                 std::vector<PieceColumn>& cols);
const ShearColumns* KeepShearColumns(const void* wall, const WallColumnsKey& key, ShearColumns& cols);

}  // namespace wallcheck
