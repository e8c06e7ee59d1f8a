// The host's plan drawing of a storey: the solid pieces of its wall segments
// on their centre lines and the outlines of its columns, each entity carrying
// the picking set "STPLAN" {member type, host ID[, position value]}.
//
// The plan goes on the host layer "STPLAN". It takes the layer, the line type
// and the extended data of its own entities into its hands for the time it
// draws and gives back what it found: the plug-in leaves its own picking set
// and line type current between redraws.
#include <GoxStPlan.h>

#include <GoxData.h>
#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* kSetName = L"STPLAN";
constexpr const wchar_t* kLayerName = L"STPLAN";
// Entry of the host colour table that the plan is drawn in.
constexpr int kLayerColour = 5;

constexpr int kTypeWall = 1;
constexpr int kTypeColumn = 11;

// Position values of a wall piece: the whole segment, the solid piece at the
// segment's first joint, the one at its second joint.
constexpr int kWholeSegment = 0;
constexpr int kAtJoint1 = 1;
constexpr int kAtJoint2 = 2;
// A piece end closer than this to a joint stands at the joint (mm). The
// masonry module pairs its wall pieces with host segments by the same reach.
constexpr double kJointReach = 5.0;

double MinLength() { return xTol::kTolDefault.Length(); }

bool Finite(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A solid stretch of a wall segment, in mm along its grid from Joint1.
struct Piece {
    double from = 0.0;
    double to = 0.0;
};

// The segment's solid pieces: its grid length less its own opening and the
// openings of the neighbouring segments of its continuous wall that reach in
// over a joint.
std::vector<Piece> SolidPieces(const goxModelFloor& floor, const goxWallSeg& seg) {
    const double len = seg.Length();
    std::vector<std::pair<double, double>> holes;
    if (seg.HasHole())
        holes.emplace_back(seg.SolidLengthBefore(), len - seg.SolidLengthAfter());
    double reach = 0.0;
    if (floor.FindNeighbourHole(&seg, 1, nullptr, &reach))
        holes.emplace_back(0.0, reach);
    if (floor.FindNeighbourHole(&seg, 0, nullptr, &reach))
        holes.emplace_back(len - reach, len);
    std::sort(holes.begin(), holes.end());

    std::vector<Piece> pieces;
    double at = 0.0;
    for (const auto& [a, b] : holes) {
        const double start = std::clamp(a, 0.0, len);
        const double end = std::clamp(b, 0.0, len);
        if (start > at)
            pieces.push_back({at, start});
        at = std::max(at, end);
    }
    if (at < len)
        pieces.push_back({at, len});
    return pieces;
}

// Whether the segment's second joint comes first along its continuous wall.
bool RunsAgainstItsWall(const goxWallSeg& seg) {
    const goxCntWall* wall = seg.CntWall();
    if (!wall)
        return false;
    const int i1 = wall->JointPos(seg.Joint1());
    const int i2 = wall->JointPos(seg.Joint2());
    return i1 >= 0 && i2 >= 0 && i1 > i2;
}

// The position value of a piece. Along the continuous wall the piece runs
// from a to b, measured from the segment's joint that comes first there: a
// piece that leaves that joint free is the piece at the other joint; one that
// starts at it and stops short of the other joint is the piece at it; one
// that reaches both is the whole segment. (A piece free of both joints, left
// between the segment's opening and a neighbour's, so counts as the piece at
// the joint that comes last along the wall.)
int PositionValue(const Piece& piece, double len, bool againstWall) {
    const double a = againstWall ? len - piece.to : piece.from;
    const double b = againstWall ? len - piece.from : piece.to;
    auto side = [](double x, double joint) {
        return std::fabs(x - joint) < kJointReach ? 0 : (x > joint ? 1 : -1);
    };
    if (side(a, 0.0) == 1)
        return againstWall ? kAtJoint1 : kAtJoint2;
    if (side(b, len) == -1)
        return againstWall ? kAtJoint2 : kAtJoint1;
    return kWholeSegment;
}

// The layer, override line type and override extended data as the caller
// left them, put back when the drawing ends.
class SavedDrawingState {
public:
    SavedDrawingState()
        : m_layer(cmdmng::CurrentLayer()),
          m_lineType(cmdmng::OverrideLineType()),
          m_xdata(GraphicFunc::GetOverrideXDataDict()) {
        GraphicFunc::OpenCurrentDB(1);
    }
    ~SavedDrawingState() {
        GraphicFunc::CloseCurrentDB();
        GraphicFunc::GetOverrideXDataDict() = m_xdata;
        GraphicFunc::SetOverrideLineTypeID(m_lineType);
        GraphicFunc::SetCurrentLayer(m_layer);
    }
    SavedDrawingState(const SavedDrawingState&) = delete;
    SavedDrawingState& operator=(const SavedDrawingState&) = delete;

private:
    qoiObjectID m_layer;
    qoiObjectID m_lineType;
    qoiXDataDict m_xdata;
};

// Makes the picking set the only extended data of the entities added next.
void UseSet(const qoiXData::Int& set) {
    qoiXDataDict& dict = GraphicFunc::GetOverrideXDataDict();
    dict.Clear();
    dict.Set(kSetName, set);
}

void DrawStraightPieces(const goxWallSeg& seg, const std::vector<Piece>& pieces, double len, bool againstWall) {
    const geLine2d centre = seg.LineAnchor();
    for (const Piece& piece : pieces) {
        const gePoint2d p1 = centre.PointAt(piece.from / len);
        const gePoint2d p2 = centre.PointAt(piece.to / len);
        if (!Finite(p1) || !Finite(p2) || !(p1.DistanceTo(p2) >= MinLength()))
            continue;
        UseSet({kTypeWall, seg.ID(), PositionValue(piece, len, againstWall)});
        GraphicFunc::AddLine2d(p1, p2, nullptr);
    }
}

void DrawArcPieces(const goxWallSeg& seg, const std::vector<Piece>& pieces, double len, bool againstWall) {
    const goxGrid* grid = seg.Grid();
    if (!grid)
        return;
    // The centre line is the grid's circle moved to the left of travel by the
    // eccentricity; moved through the centre it is no wall line.
    const geArc2d& axis = grid->AsArc();
    const double radius = axis.IsClockwise() ? axis.Radius() + seg.Eccentricity() : axis.Radius() - seg.Eccentricity();
    if (!(radius >= MinLength()))
        return;
    const geArc2d centre = seg.ArcAnchor();
    const int dirFlag = centre.IsClockwise() ? 1 : 0;
    for (const Piece& piece : pieces) {
        const double t1 = piece.from / len;
        const double t2 = piece.to / len;
        const double sweep = centre.SweepAngle() * (t2 - t1);
        if (!(radius * sweep >= MinLength()))
            continue;
        const gePoint2d p1 = centre.PointAt(t1);
        const gePoint2d p2 = centre.PointAt(t2);
        if (!Finite(p1) || !Finite(p2))
            continue;
        const geArc2d arc(centre.Center(), p1, p2, dirFlag);
        // Ends that the angle cannot tell apart would close the circle.
        if (!(std::fabs(arc.SweepAngle() - sweep) < xTol::kTolDefault.Angle()))
            continue;
        UseSet({kTypeWall, seg.ID(), PositionValue(piece, len, againstWall)});
        GraphicFunc::AddArc2d(arc, nullptr);
    }
}

void DrawWallSegment(const goxModelFloor& floor, const goxWallSeg& seg) {
    const double len = seg.Length();
    if (!(len >= MinLength()) || !std::isfinite(len))
        return;
    const std::vector<Piece> pieces = SolidPieces(floor, seg);
    const bool againstWall = RunsAgainstItsWall(seg);
    if (seg.IsArc())
        DrawArcPieces(seg, pieces, len, againstWall);
    else
        DrawStraightPieces(seg, pieces, len, againstWall);
}

void DrawColumn(const goxColSeg& col) {
    const gePolygon2d outline = col.Outline(1.0);
    const int n = outline.NumVertices();
    if (n < 3)
        return;
    gePolyCurve curve;
    double perimeter = 0.0;
    for (int i = 0; i < n; ++i) {
        const gePoint2d p = outline.VertexAt(i);
        if (!Finite(p))
            return;
        curve.AddPoint(p);
        perimeter += p.DistanceTo(outline.VertexAt((i + 1) % n));
    }
    if (!(perimeter >= MinLength()))
        return;
    curve.SetClosed(true);
    UseSet({kTypeColumn, col.ID()});
    GraphicFunc::AddPolyCurve2d(curve, nullptr, 0.0);
}

}  // namespace

int DrawPlanRaw(int storeyNo) {
    if (!goxProjectInfo::IsProjectLoaded())
        return -1;
    if (storeyNo < 1 || storeyNo > goxProjectInfo::NumFloor())
        return -1;
    // The storey carries the items of its standard storey; the host's
    // current-standard-storey cursor is not moved.
    const goxModelFloor* floor = goxProjectInfo::FloorAt(storeyNo - 1);
    if (!floor)
        return -1;

    SavedDrawingState saved;
    qoiObjectID layer = kQoiNullID;
    if (GraphicFunc::AddLayer(qoiLayer(kLayerName, qoiColor::ColorCFG[kLayerColour]), 1, &layer) == 0)
        GraphicFunc::SetCurrentLayer(layer);
    GraphicFunc::SetOverrideLineTypeID(kQoiNullID);

    for (int i = 0; i < floor->NumWallSeg(); ++i)
        if (const goxWallSeg* seg = floor->WallSegAt(i))
            DrawWallSegment(*floor, *seg);
    for (int i = 0; i < floor->NumColSeg(); ++i)
        if (const goxColSeg* col = floor->ColSegAt(i))
            DrawColumn(*col);
    return 0;
}

qocStPlanCompare::qocStPlanCompare(int memberType, int /*reserved*/) : m_type(memberType) {}

qoiCondition* qocStPlanCompare::Clone() const { return new qocStPlanCompare(*this); }

// A host plan entity carries at least its member type and host ID.
int qocStPlanCompare::Test(const qoiEntity& entity) const {
    const qoiXData::Int* set = entity.XData().Find(kSetName);
    return set && set->size() >= 2 && (*set)[0] == m_type ? 1 : 0;
}
