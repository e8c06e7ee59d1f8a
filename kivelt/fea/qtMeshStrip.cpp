// The wall pieces of a mesh strip: a frame (or a big wall's host wall) cut
// into one rectangular panel per grid, with the opening each panel carries,
// and the strip's height and outline.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtSmallWall.h"
#include "../calc/WallCheckCommon.h"

namespace {

// The masonry storey whose model floor is modelFloor; null when none.
qtFloor* StoreyOf(const goxModelFloor* modelFloor, const qtFeaFrame* frame) {
    if (!modelFloor)
        return nullptr;
    qtGlobalData* model = frame ? frame->DataOwner() : qtGlobalData::Global();
    if (!model)
        return nullptr;
    qtFloor* storey = model->GetFloor(modelFloor->ID());
    return storey && storey->GetGoxModelFloor() == modelFloor ? storey : nullptr;
}

// A grid without wall: the opening fills the piece below the first beam on
// the grid. Beam levels are measured from the storey's bottom, so they are
// already heights above the strip's base. Without a beam the piece has no
// height and no opening room (the frames never hold such a piece).
void SetBeamPiece(const goxModelFloor* modelFloor, const goxGrid* grid, qtWallMeshSeg& seg) {
    seg.nNoWall = 1;
    seg.nHasHole = 1;
    seg.dHoleX = 0.0;
    seg.dHoleWidth = seg.dLength;
    seg.dHoleBottom = 0.0;
    std::vector<goxBeamSeg*> beams;
    if (modelFloor && grid)
        modelFloor->BeamSegsOnGrid(grid, beams, 0);
    const goxBeamSeg* beam = beams.empty() ? nullptr : beams.front();
    if (!beam) {
        seg.dHeight = 0.0;
        seg.dHoleHeight = 0.0;
        return;
    }
    seg.dHeight = (beam->LevelTop1() + beam->LevelTop2()) / 2.0;
    seg.dHoleHeight = seg.dHeight - beam->H();
}

// The wall segment's own opening; the near edge measured from the piece's
// start, which is the segment's second joint for a reversed piece.
void SetOwnHole(const goxWallSeg& s, qtWallMeshSeg& seg) {
    seg.dHoleWidth = s.HoleWidth();
    seg.dHoleBottom = s.HoleBottom();
    seg.dHoleHeight = s.HoleTop() - s.HoleBottom();
    seg.dHoleX = seg.nReverse == 1 ? s.SolidLengthAfter() : s.SolidLengthBefore();
}

// The end of a neighbour's opening reaching into s over its first joint,
// else (when that side does not answer) over its second joint. limitToSeg
// caps the reach at s's length. Returns the neighbour's full opening width
// (0 when no opening reaches in).
double SetNeighbourHole(const goxModelFloor& owner, const goxWallSeg& s, bool limitToSeg, qtWallMeshSeg& seg) {
    const double length = s.Length();
    for (const int side : {1, 0}) {
        goxWallSeg* other = nullptr;
        double overlap = 0.0;
        if (!owner.FindNeighbourHole(&s, side, &other, &overlap))
            continue;  // no answer on this side: ask the other
        if (!other || !(overlap > 0.0))
            return 0.0;
        if (limitToSeg)
            overlap = std::min(overlap, length);
        seg.nHasHole = 1;
        seg.dHoleBottom = other->HoleBottom();
        seg.dHoleHeight = other->HoleTop() - other->HoleBottom();
        seg.dHoleWidth = overlap;
        // Over the first joint the opening starts at the segment's start,
        // which is the piece's end for a reversed piece.
        const bool atPieceStart = (side == 1) != (seg.nReverse == 1);
        seg.dHoleX = atPieceStart ? 0.0 : length - overlap;
        return other->HoleWidth();
    }
    return 0.0;
}

void ClipHoleToPiece(qtWallMeshSeg& seg) {
    if (seg.dHoleX + seg.dHoleWidth > seg.dLength)
        seg.dHoleWidth = seg.dLength - seg.dHoleX;
}

// ---------------------------------------------------------------- the pieces of a frame

// A position along the frame's line this close to another is the same (mm).
constexpr double kSamePlace = 0.5;

// What the strip takes of each grid of the frame.
struct GridInfo {
    const goxGrid* grid = nullptr;
    const goxWallSeg* wall = nullptr;  // null: a grid under a beam only
    double from = 0.0, to = 0.0;       // its stretch of the frame's line (mm)
    bool reverse = false;              // it runs against the frame
    double height = 0.0;               // wall height or beam top above the base
    double depth = 0.0;                // the beam's depth (grid without wall)
};

// An opening along the frame's line (mm from its first joint).
struct LineOpening {
    double from = 0.0, to = 0.0;
    double sill = 0.0, top = 0.0;
    double width = 0.0;  // the whole opening's width
};

// Whether joint j, where grids a and b of the frame's line meet, has
// nothing else at it: no column, and no wall or beam ending there but those
// standing on a and b.
bool NothingElseAtJoint(const goxModelFloor& floor, const goxJoint* j, const goxGrid* a, const goxGrid* b) {
    if (!j || floor.ColSegAtJoint(j))
        return false;
    const auto onLine = [a, b](const goxGridSeg* m) { return m && (m->Grid() == a || m->Grid() == b); };
    std::vector<goxWallSeg*> walls;
    floor.FindWallsByJoint(j, walls);
    if (!std::all_of(walls.begin(), walls.end(), onLine))
        return false;
    std::vector<goxBeamSeg*> beams;
    floor.FindBeamsByJoint(j, beams);
    return std::all_of(beams.begin(), beams.end(), onLine);
}

// Whether grids i - 1 and i of the frame are one stretch of its line: both
// walls of one continuous wall and big wall, alike in thickness and
// masonry, or both under one continuous beam of one section and concrete,
// meeting at a joint with nothing else at it. Only where the frame's grids
// form a chain.
bool OneStretch(qtFloor& storey, const qtFeaFrame& frame, const std::vector<GridInfo>& grids, size_t i) {
    const GridInfo& a = grids[i - 1];
    const GridInfo& b = grids[i];
    const goxModelFloor* floor = frame.m_pModelFloor;
    if (!floor || !a.grid || !b.grid || frame.m_vJoints.size() != grids.size() + 1)
        return false;
    const goxJoint* j = frame.m_vJoints[i];
    if (a.grid->JointInGrid(j) == 0 || b.grid->JointInGrid(j) == 0 || !NothingElseAtJoint(*floor, j, a.grid, b.grid))
        return false;
    if ((a.wall == nullptr) != (b.wall == nullptr))
        return false;
    if (a.wall) {
        const qtPM2QTWall* la = storey.GetPM2QTWall(a.wall->Index());
        const qtPM2QTWall* lb = storey.GetPM2QTWall(b.wall->Index());
        if (!la || !lb || !la->GetBigWall() || la->GetBigWall() != lb->GetBigWall() || !a.wall->CntWall() ||
            a.wall->CntWall() != b.wall->CntWall())
            return false;
        int ka = 0, kb = 0;
        double ma = 0.0, ua = 0.0, mb = 0.0, ub = 0.0;
        la->GetMat(ka, ma, ua);
        lb->GetMat(kb, mb, ub);
        const double tol = xTol::kTolDefault.Length();
        return ka == kb && std::fabs(ma - mb) < tol && std::fabs(ua - ub) < tol &&
               std::fabs(a.wall->Thickness() - b.wall->Thickness()) < tol;
    }
    std::vector<goxBeamSeg*> ba, bb;
    floor->BeamSegsOnGrid(a.grid, ba, 0);
    floor->BeamSegsOnGrid(b.grid, bb, 0);
    const goxBeamSeg* x = ba.empty() ? nullptr : ba.front();
    const goxBeamSeg* y = bb.empty() ? nullptr : bb.front();
    const double tol = xTol::kTolDefault.Length();
    return x && y && x->CntBeam() && x->CntBeam() == y->CntBeam() && x->IsVirtual() == y->IsVirtual() &&
           x->IsConcrete() == y->IsConcrete() && x->ConcreteGrade().Grade() == y->ConcreteGrade().Grade() &&
           std::fabs(x->B() - y->B()) < tol && std::fabs(x->H() - y->H()) < tol;
}

// The openings of the frame's walls along its line, each as drawn (one that
// reaches past a joint into the next segment whole), in order.
std::vector<LineOpening> LineOpenings(const std::vector<GridInfo>& grids) {
    std::vector<LineOpening> out;
    for (const GridInfo& g : grids) {
        if (!g.wall || !g.wall->HasHole())
            continue;
        const double o = g.wall->SolidLengthBefore(), w = g.wall->HoleWidth();
        LineOpening h;
        h.from = g.reverse ? g.to - o - w : g.from + o;
        h.to = h.from + w;
        h.sill = g.wall->HoleBottom();
        h.top = g.wall->HoleTop();
        h.width = w;
        if (h.to > h.from)
            out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const LineOpening& x, const LineOpening& y) { return x.from < y.from; });
    return out;
}

// Length-weighted mean height of the grids over [from, to] of the line.
double MeanHeight(const std::vector<GridInfo>& grids, size_t first, size_t last, double from, double to) {
    double sum = 0.0, length = 0.0;
    for (size_t i = first; i <= last && i < grids.size(); ++i) {
        const double l = std::min(to, grids[i].to) - std::max(from, grids[i].from);
        if (l > 0.0) {
            sum += l * grids[i].height;
            length += l;
        }
    }
    return length > 0.0 ? sum / length : (first < grids.size() ? grids[first].height : 0.0);
}

// The pieces of the stretch of grids [first, last] of the frame's line: a
// beam's stretch is one piece with the opening below the beam the whole
// way; a wall's stretch is cut between its openings (in the middle of the
// pier between two), so that each piece carries at most one.
void StretchPieces(const std::vector<GridInfo>& grids, const std::vector<LineOpening>& openings, size_t first,
                   size_t last, const std::vector<int>& reverse, std::vector<qtWallMeshSeg>& segs,
                   std::vector<double>& openingWidths) {
    const double from = grids[first].from, to = grids[last].to;
    qtWallMeshSeg base;
    base.nFirstGrid = static_cast<int>(first);
    base.nReverse = reverse[first];
    if (!grids[first].wall) {
        qtWallMeshSeg seg = base;
        seg.nNoWall = 1;
        seg.nHasHole = 1;
        seg.dLength = to - from;
        seg.dHeight = MeanHeight(grids, first, last, from, to);
        seg.dHoleWidth = seg.dLength;
        seg.dHoleHeight = seg.dHeight - grids[first].depth;
        seg.nStartJoint = static_cast<int>(first);
        seg.nEndJoint = static_cast<int>(last) + 1;
        seg.dAxisStart = from;
        seg.dAxisEnd = to;
        seg.dAxisEndAt = seg.dLength;
        segs.push_back(seg);
        openingWidths.push_back(seg.dHoleWidth);
        return;
    }
    // The openings in the stretch, clipped to it; openings that overlap
    // are one.
    std::vector<LineOpening> in;
    for (const LineOpening& h : openings) {
        LineOpening c = h;
        c.from = std::max(h.from, from);
        c.to = std::min(h.to, to);
        if (!(c.to - c.from > kSamePlace))
            continue;
        if (!in.empty() && c.from < in.back().to + kSamePlace) {
            LineOpening& p = in.back();
            p.to = std::max(p.to, c.to);
            p.sill = std::min(p.sill, c.sill);
            p.top = std::max(p.top, c.top);
            p.width = std::max(p.width, c.width);
            continue;
        }
        in.push_back(c);
    }
    std::vector<double> cuts{from};
    for (size_t k = 1; k < in.size(); ++k)
        cuts.push_back(0.5 * (in[k - 1].to + in[k].from));
    cuts.push_back(to);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        qtWallMeshSeg seg = base;
        const double a = cuts[k], b = cuts[k + 1];
        size_t g = first;
        while (g < last && grids[g].to <= a + kSamePlace)
            ++g;
        seg.nFirstGrid = static_cast<int>(g);
        seg.nReverse = reverse[g];
        seg.nStartJoint = k == 0 ? static_cast<int>(first) : -1;
        seg.nEndJoint = k + 2 == cuts.size() ? static_cast<int>(last) + 1 : -1;
        seg.dAxisStart = a;
        seg.dAxisEnd = b;
        seg.dLength = b - a;
        seg.dAxisEndAt = seg.dLength;
        seg.dHeight = MeanHeight(grids, first, last, a, b);
        double width = 0.0;
        if (!in.empty()) {
            const LineOpening& h = in[k];
            seg.nHasHole = 1;
            seg.dHoleX = h.from - a;
            seg.dHoleWidth = h.to - h.from;
            seg.dHoleBottom = h.sill;
            seg.dHoleHeight = h.top - h.sill;
            seg.dWallHoleX = seg.dHoleX;
            seg.dWallHoleWidth = seg.dHoleWidth;
            width = h.width;
        }
        segs.push_back(seg);
        openingWidths.push_back(width);
    }
}

// A pier beside the opening that is too slender to act (height over length
// above 4) is taken into the opening, which then runs to that piece edge.
// The piers are taken in the piece's direction along the frame, which is
// the direction of the opening's offset. Only an end piece that is the
// small wall's own is judged: a piece too short to be a small wall, which
// joins the small wall across the opening, stays as it stands whatever
// that small wall's slenderness (the opening does not swallow it because
// the pier beyond is slender).
void ApplySlenderPiers(qtFloor& storey, const qtFeaFrame& frame, qtWallMeshSeg& seg) {
    qtPieceEnd start, end;
    if (!GetMeshPieceEndWalls(storey, frame, seg, start, end))
        return;
    const auto slender = [&storey](const qtPieceEnd& p) {
        const qtSmallWall* w = !p.joined && p.id >= 0 ? storey.GetSmallWall(p.id) : nullptr;
        return w && w->GetGKRatio() > kMeshSlenderPierRatio;
    };
    if (slender(start)) {
        seg.dHoleWidth += seg.dHoleX;
        seg.dHoleX = 0.0;
    }
    if (slender(end))
        seg.dHoleWidth = seg.dLength - seg.dHoleX;
}

// A piece whose opening is too small for the mesh is solid; where its
// solid wall belongs to two small walls, one on either side of that
// opening, it is cut at the opening's middle, so that each part goes whole
// to its own small wall (a solid part's shear goes to one small wall).
void CutAtSmallOpening(qtFloor& storey, const qtFeaFrame& frame, std::vector<qtWallMeshSeg>& segs, size_t i,
                       double holeX, double holeWidth) {
    qtWallMeshSeg& seg = segs[i];
    qtPieceEnd start, end;
    if (!GetMeshPieceEndWalls(storey, frame, seg, start, end) || start.id < 0 || end.id < 0 || start.id == end.id)
        return;
    const double at = seg.dAxisStart + holeX + 0.5 * holeWidth - seg.dAxisAt;
    if (!(at > seg.dAxisStart + kSamePlace && at < seg.dAxisEnd - kSamePlace))
        return;
    // Each part is solid wall of its own small wall.
    seg.dWallHoleX = seg.dWallHoleWidth = 0.0;
    qtWallMeshSeg second = seg;
    seg.dLength = at - seg.dAxisStart;
    seg.dAxisEnd = at;
    seg.dAxisEndAt = seg.dLength;
    seg.nEndJoint = -1;
    second.dLength = second.dAxisEnd - at;
    second.dAxisStart = at;
    second.dAxisEndAt = second.dLength;
    second.nStartJoint = -1;
    // The second part starts on the grid that holds the cut.
    const int last = frame.GetGridNum() - 1;
    double gridEnd = 0.0;
    for (int g = 0; g <= last; ++g) {
        gridEnd += frame.GetGrid(g) ? frame.GetGrid(g)->Length() : 0.0;
        if (gridEnd > at + kSamePlace || g == last) {
            second.nFirstGrid = std::max(g, segs[i].nFirstGrid);
            const goxGrid* grid = frame.GetGrid(second.nFirstGrid);
            const size_t k = static_cast<size_t>(second.nFirstGrid);
            if (grid && k < frame.m_vJoints.size())
                second.nReverse = grid->Joint1() != frame.m_vJoints[k] ? 1 : 0;
            break;
        }
    }
    segs.insert(segs.begin() + static_cast<std::ptrdiff_t>(i) + 1, second);
}

// The piece by which each end of a wall's piece reaches beyond its joint:
// only a piece that starts or ends at a joint of the frame, where it
// reaches the wall's outer face (WallEndPiece). A piece beside it without
// wall gives the length up (at most half of its own length, so that walls
// reaching in from both sides leave it room); at the strip's ends the
// strip grows; between two wall pieces nothing changes. The lengths are
// taken from the pieces as built, so that the order in which the ends are
// met does not matter.
void ExtendWallEnds(qtFloor& storey, const qtFeaFrame& frame, std::vector<qtWallMeshSeg>& segs) {
    const size_t n = segs.size();
    std::vector<double> atStart(n, 0.0), atEnd(n, 0.0);
    const auto reach = [&](int grid, int joint) {
        const goxWallSeg* s = frame.GetWallSeg(grid);
        const goxJoint* j = joint >= 0 && static_cast<size_t>(joint) < frame.m_vJoints.size()
                                ? frame.m_vJoints[static_cast<size_t>(joint)]
                                : nullptr;
        return s && j ? WallEndPiece(storey, *s, j) : 0.0;
    };
    const auto room = [&](size_t k, double e) {
        // Into piece k, beside the wall: none when it is a wall too.
        if (k >= n)
            return e;
        return segs[k].nNoWall == 1 ? std::min(e, 0.5 * segs[k].dLength) : 0.0;
    };
    for (size_t i = 0; i < n; ++i) {
        const qtWallMeshSeg& seg = segs[i];
        if (seg.nNoWall == 1)
            continue;
        if (seg.nStartJoint >= 0)
            atStart[i] = room(i == 0 ? n : i - 1, reach(seg.nStartJoint, seg.nStartJoint));
        if (seg.nEndJoint >= 1)
            atEnd[i] = room(i + 1, reach(seg.nEndJoint - 1, seg.nEndJoint));
    }
    for (size_t i = 0; i < n; ++i) {
        qtWallMeshSeg& seg = segs[i];
        if (atStart[i] > 0.0) {
            seg.dLength += atStart[i];
            seg.dAxisAt += atStart[i];
            seg.dAxisEndAt += atStart[i];
            seg.dWallHoleX += atStart[i];
            if (seg.nHasHole == 1)
                seg.dHoleX += atStart[i];
            if (i > 0)
                segs[i - 1].dLength -= atStart[i];
        }
        if (atEnd[i] > 0.0) {
            seg.dLength += atEnd[i];
            if (i + 1 < n) {
                qtWallMeshSeg& next = segs[i + 1];
                next.dLength -= atEnd[i];
                next.dAxisAt -= atEnd[i];
                next.dAxisEndAt -= atEnd[i];
                next.dHoleX = std::max(0.0, next.dHoleX - atEnd[i]);
            }
        }
    }
    for (qtWallMeshSeg& seg : segs)
        if (seg.nNoWall == 1 && seg.dHoleX + seg.dHoleWidth > seg.dLength)
            seg.dHoleWidth = std::max(0.0, seg.dLength - seg.dHoleX);
}

// A length to whole millimetres, halves away from zero; a value within a
// millionth of a millimetre of a half counts as the half, so that the same
// length worked out along another way rounds alike.
double WholeMm(double v) { return std::round(std::round(v * 1.0e6) / 1.0e6); }

// The strip to whole millimetres, the resolution at which the mesher reads
// it (metres to three decimals), so that the mesher's panels are the
// pieces. Every place along it (the pieces' ends, the openings' sides,
// where the pieces' lines start and end) lies on a whole millimetre where
// all of them do already (to a millionth); otherwise (an arc's length, half
// a millimetre) each is rounded from the strip's middle, halves away from
// it, so that the strip drawn the other way round is rounded to its mirror
// image (its length then to an even millimetre: its middle must stay a
// place of both).
void ToWholeMillimetres(std::vector<qtWallMeshSeg>& segs) {
    double length = 0.0;
    bool whole = true;
    const auto isWhole = [](double x) { return std::fabs(x - std::round(x)) < 1.0e-6; };
    for (const qtWallMeshSeg& seg : segs) {
        whole = whole && isWhole(length) && isWhole(length + seg.dAxisAt) && isWhole(length + seg.dAxisEndAt);
        if (seg.nHasHole == 1)
            whole = whole && isWhole(length + seg.dHoleX) && isWhole(length + seg.dHoleX + seg.dHoleWidth);
        if (seg.dWallHoleWidth > 0.0)
            whole = whole && isWhole(length + seg.dWallHoleX) && isWhole(length + seg.dWallHoleX + seg.dWallHoleWidth);
        length += seg.dLength;
    }
    whole = whole && isWhole(length);
    const double c = 0.5 * length;
    const auto q = [c, whole](double x) { return whole ? std::round(x) : WholeMm(c) + WholeMm(x - c); };
    double at = 0.0;
    for (qtWallMeshSeg& seg : segs) {
        const double start = q(at), end = q(at + seg.dLength);
        if (seg.nHasHole == 1) {
            const double h0 = q(at + seg.dHoleX), h1 = q(at + seg.dHoleX + seg.dHoleWidth);
            seg.dHoleX = h0 - start;
            seg.dHoleWidth = h1 - h0;
        }
        if (seg.dWallHoleWidth > 0.0) {
            const double h0 = q(at + seg.dWallHoleX), h1 = q(at + seg.dWallHoleX + seg.dWallHoleWidth);
            seg.dWallHoleX = h0 - start;
            seg.dWallHoleWidth = h1 - h0;
        }
        seg.dAxisAt = q(at + seg.dAxisAt) - start;
        seg.dAxisEndAt = q(at + seg.dAxisEndAt) - start;
        at += seg.dLength;
        seg.dLength = end - start;
    }
}

}  // namespace

bool ColumnFootprintAlongWall(const qtBigWall& wall, const goxJoint& joint, const qtCol& col, double& from,
                              double& to, double& depth) {
    from = to = depth = 0.0;
    const goxCntWall* cnt = wall.GetCntWallPtr();
    if (!cnt || cnt->JointPos(&joint) < 0)
        return false;
    // The side along the wall by the column's rotation against the wall's
    // tangent at the joint (a curved wall turns under its columns).
    const double tangent = wall.TangentAt(joint.Point()).Direction().Value();
    const double along = wallcheck::ColumnWidthAlongWall(col, tangent);
    depth = along == col.GetB() ? col.GetH() : col.GetB();
    const double at = wall.ColumnAlong(joint, col);
    if (!(along > 0.0) || !std::isfinite(at))
        return false;
    from = at - 0.5 * along;
    to = at + 0.5 * along;
    return true;
}

// The piece by which the wall of segment s reaches beyond its joint j to
// its outer face: at the end of its host continuous wall the cross walls'
// half thickness there, as the formula's wall length takes it; at any of
// its joints the outer face of a concrete column standing there where that
// lies farther out (at a free end, a wall end with no cross wall, or beside
// a gap in the wall line, the column centred on the joint reaches half its
// side beyond it). 0 where nothing reaches beyond j. Between two wall
// pieces the strip runs on and the caller takes nothing of it.
double WallEndPiece(qtFloor& storey, const goxWallSeg& s, const goxJoint* j) {
    const qtPM2QTWall* link = storey.GetPM2QTWall(s.Index());
    const qtBigWall* owner = link ? link->GetBigWall() : nullptr;
    const goxCntWall* wall = owner ? owner->GetCntWallPtr() : nullptr;
    if (!wall || !j || wall->NumJoint() < 2)
        return 0.0;
    double e = 0.0;
    const bool first = wall->FirstJoint() == j, last = wall->LastJoint() == j;
    if (first || last) {
        double e0 = 0.0, e1 = 0.0;
        qtSWallSeg::GetCntWallLength(wall, &e0, &e1);
        if (first)
            e = std::max(e, e0);
        if (last)
            e = std::max(e, e1);
    }
    // The column at the joint (by the big wall's joints and their nodes),
    // and which way from the joint lies away from the segment.
    const int g = wall->SegPos(&s), k = wall->JointPos(j);
    const std::vector<goxJoint*>& joints = owner->GetJointPtrVector();
    const std::vector<int>& nodes = owner->GetNodeIDVector();
    const auto at = std::find(joints.begin(), joints.end(), j);
    const size_t n = static_cast<size_t>(at - joints.begin());
    const qtCol* col = at != joints.end() && n < nodes.size() ? storey.GetColByNodeID(nodes[n]) : nullptr;
    double from = 0.0, to = 0.0, depth = 0.0;
    if (g >= 0 && (k == g || k == g + 1) && col && col->IsConcrete() &&
        ColumnFootprintAlongWall(*owner, *j, *col, from, to, depth)) {
        const double d = owner->GetJointDistance(k);
        e = std::max(e, k == g ? d - from : to - d);
    }
    return std::isfinite(e) && e > 0.0 ? e : 0.0;
}

namespace {

// The end pieces of a stretch of big wall `owner`: the stretch runs from
// u = 0 to u = length, u lying at owner's position t0 + sense u (mm from
// its first joint, as qtBigWall::GetJointDistance counts), with its opening
// from holeFrom to holeTo (none without `hole`). Start and end are given in
// the direction of u.
void EndWallsOfStretch(const qtBigWall& owner, double t0, int sense, double length, bool hole, double holeFrom,
                       double holeTo, qtPieceEnd& start, qtPieceEnd& end) {
    start = end = qtPieceEnd{};
    // Positions along the big wall, where a small wall's extent lies at its
    // fractions of the wall length less the start piece e0
    // (qtBigWall::GetWallLenAndStart).
    double wallLength = 0.0, e0 = 0.0;
    owner.GetWallLenAndStart(wallLength, e0);
    const auto along = [&](double u) { return t0 + sense * u; };
    struct Extent {
        const qtSmallWall* wall;
        double from, to;
    };
    std::vector<Extent> extents;
    for (const qtSmallWall* sw : *owner.GetSmallVec()) {
        if (!sw)
            continue;
        double x1 = sw->GetParaStart() * wallLength - e0, x2 = sw->GetParaEnd() * wallLength - e0;
        if (x2 < x1)
            std::swap(x1, x2);
        extents.push_back(Extent{sw, x1, x2});
    }

    // A piece of the stretch from u0 to u1 (u0 <= u1): the small wall that
    // covers most of it; a piece that no small wall covers by more than
    // kOverlapTol joins the nearest small wall in direction `across` along
    // the stretch (+1: towards larger u), else the nearest the other way
    // (across 0: the nearest either way).
    constexpr double kOverlapTol = 1.0;
    const auto piece = [&](double u0, double u1, int across) {
        qtPieceEnd p;
        p.length = u1 - u0;
        double x0 = along(u0), x1 = along(u1);
        if (x1 < x0)
            std::swap(x0, x1);
        double best = kOverlapTol;
        for (const Extent& e : extents) {
            const double overlap = std::min(e.to, x1) - std::max(e.from, x0);
            if (overlap > best) {
                best = overlap;
                p.id = e.wall->GetID();
            }
        }
        if (p.id >= 0)
            return p;
        p.joined = true;
        // The gap from the piece to a small wall that lies wholly beyond it
        // in direction dir of the wall (+1: towards its last joint); -1
        // for one that does not.
        const auto gapTo = [&](const Extent& e, int dir) {
            const double gap = dir > 0 ? e.from - x1 : x0 - e.to;
            return gap < -kOverlapTol ? -1.0 : std::max(gap, 0.0);
        };
        const int way = across * sense;
        const auto nearestWay = [&](std::initializer_list<int> dirs) {
            double nearest = -1.0;
            for (const Extent& e : extents)
                for (const int dir : dirs) {
                    const double gap = gapTo(e, dir);
                    if (gap >= 0.0 && (nearest < 0.0 || gap < nearest)) {
                        nearest = gap;
                        p.id = e.wall->GetID();
                    }
                }
        };
        if (way != 0)
            nearestWay({way});
        if (p.id < 0)
            nearestWay({1, -1});
        return p;
    };

    if (!hole) {
        // One piece, first whichever way the stretch runs.
        start = piece(0.0, length, 0);
        return;
    }
    // The piece before the opening joins across it towards larger u, the
    // piece after it towards smaller u.
    start = piece(0.0, holeFrom, 1);
    end = piece(holeTo, length, -1);
}

}  // namespace

bool GetPieceEndWalls(qtFloor& storey, const goxWallSeg& s, int reverse, qtPieceEnd& start, qtPieceEnd& end) {
    start = end = qtPieceEnd{};
    const qtPM2QTWall* link = storey.GetPM2QTWall(s.Index());
    const qtBigWall* owner = link ? link->GetBigWall() : nullptr;
    const goxCntWall* wall = owner ? owner->GetCntWallPtr() : nullptr;
    const int k = wall ? wall->SegPos(&s) : -1;
    if (k < 0)
        return false;

    // The segment's opening, from its first joint (mm): its own, else a
    // neighbour's reaching in over the first joint, else over the second.
    const double length = s.Length();
    double holeFrom = 0.0, holeTo = 0.0;
    bool hole = false;
    if (s.HasHole()) {
        holeFrom = std::clamp(s.SolidLengthBefore(), 0.0, length);
        holeTo = std::clamp(length - std::max(s.SolidLengthAfter(), 0.0), holeFrom, length);
        hole = true;
    } else if (const goxModelFloor* floor = s.Owner()) {
        goxWallSeg* other = nullptr;
        double reach = 0.0;
        if (floor->FindNeighbourHole(&s, 1, &other, &reach) && other && reach > 0.0) {
            holeTo = std::min(reach, length);
            hole = true;
        } else if (floor->FindNeighbourHole(&s, 0, &other, &reach) && other && reach > 0.0) {
            holeFrom = std::max(length - reach, 0.0);
            holeTo = length;
            hole = true;
        }
    }
    const bool reversed = wall->IsReversed(k);
    const double t0 = reversed ? owner->GetJointDistance(k + 1) : owner->GetJointDistance(k);
    EndWallsOfStretch(*owner, t0, reversed ? -1 : 1, length, hole, holeFrom, holeTo, start, end);
    if (hole && reverse == 1)
        std::swap(start, end);
    return true;
}

bool GetMeshPieceEndWalls(qtFloor& storey, const qtFeaFrame& frame, const qtWallMeshSeg& piece, qtPieceEnd& start,
                          qtPieceEnd& end) {
    start = end = qtPieceEnd{};
    if (piece.nNoWall == 1 || piece.nFirstGrid < 0)
        return false;
    const int g = piece.nFirstGrid;
    const goxWallSeg* s = frame.GetWallSeg(g);
    const qtPM2QTWall* link = s ? storey.GetPM2QTWall(s->Index()) : nullptr;
    const qtBigWall* owner = link ? link->GetBigWall() : nullptr;
    const goxCntWall* wall = owner ? owner->GetCntWallPtr() : nullptr;
    const int k = wall ? wall->SegPos(s) : -1;
    if (k < 0 || static_cast<size_t>(g) >= frame.m_vJoints.size())
        return false;
    // The piece's grid runs with its big wall when the frame reaches the
    // grid at the wall's joint k; the piece's line lies on the big wall
    // from there on (its grids are those of one continuous wall).
    const int sense = wall->JointPos(frame.m_vJoints[static_cast<size_t>(g)]) == k ? 1 : -1;
    double gridAt = 0.0;  // where grid g starts along the frame's line
    for (int i = 0; i < g; ++i)
        gridAt += frame.GetGrid(i) ? frame.GetGrid(i)->Length() : 0.0;
    const double tGrid = owner->GetJointDistance(sense > 0 ? k : k + 1);
    const double t0 = tGrid + sense * (piece.dAxisStart - gridAt);
    const double length = piece.dAxisEnd - piece.dAxisStart;
    const bool hole = piece.dWallHoleWidth > 0.0;
    double holeFrom = 0.0, holeTo = 0.0;
    if (hole) {
        holeFrom = std::clamp(piece.dWallHoleX - piece.dAxisAt, 0.0, length);
        holeTo = std::clamp(piece.dWallHoleX + piece.dWallHoleWidth - piece.dAxisAt, holeFrom, length);
    }
    EndWallsOfStretch(*owner, t0, sense, length, hole, holeFrom, holeTo, start, end);
    return true;
}

int BuildFrameMeshStrip(goxModelFloor* modelFloor, qtFeaFrame* frame, int& counter, double& stripHeight,
                    std::vector<qtWallMeshSeg>& segs) {
    segs.clear();
    stripHeight = 0.0;
    qtFloor* storey = frame ? StoreyOf(modelFloor, frame) : nullptr;
    if (!storey)
        return 0;
    qtGlobalData* model = frame->DataOwner();
    const qtProject& project = model->GetProject();
    const double meshLen = project.GetMeshLen();
    const double halfMesh = meshLen * 0.5;

    const int n = frame->GetGridNum();
    counter += 1;
    // Each grid along the frame's line; the strip height is the
    // length-weighted mean height of its walls (of its beams without walls).
    std::vector<GridInfo> grids(static_cast<size_t>(std::max(n, 0)));
    std::vector<int> reverse(grids.size(), 0);
    const bool chain = frame->m_vJoints.size() == grids.size() + 1;
    double at = 0.0, wallLen = 0.0, wallSum = 0.0, beamLen = 0.0, beamSum = 0.0;
    for (int i = 0; i < n; ++i) {
        GridInfo& g = grids[static_cast<size_t>(i)];
        g.grid = frame->GetGrid(i);
        g.wall = frame->GetWallSeg(i);
        const double length = g.grid ? g.grid->Length() : 0.0;
        g.from = at;
        g.to = at += length;
        const goxJoint* first = chain ? frame->m_vJoints[static_cast<size_t>(i)] : nullptr;
        g.reverse = g.grid && first && g.grid->JointInGrid(first) != 0 ? g.grid->Joint1() != first
                                                                         : frame->IsGridReverse(i);
        reverse[static_cast<size_t>(i)] = g.reverse ? 1 : 0;
        if (!g.wall) {
            qtWallMeshSeg beam;
            beam.dLength = length;
            SetBeamPiece(modelFloor, g.grid, beam);
            g.height = beam.dHeight;
            g.depth = beam.dHeight - beam.dHoleHeight;
            beamLen += length;
            beamSum += g.height * length;
        } else {
            g.height = (g.wall->HeightJT1() + g.wall->HeightJT2()) / 2.0;
            wallLen += length;
            wallSum += g.height * length;
        }
    }

    // The line cut into its stretches (grids of one wall or one beam with
    // nothing else at the joints between them), and those into pieces of
    // at most one opening each. How the line is drawn (its joints with
    // nothing at them, the direction of its grids) does not show.
    const std::vector<LineOpening> openings = LineOpenings(grids);
    std::vector<double> widths;
    for (size_t first = 0; first < grids.size();) {
        size_t last = first;
        while (last + 1 < grids.size() && OneStretch(*storey, *frame, grids, last + 1))
            ++last;
        StretchPieces(grids, openings, first, last, reverse, segs, widths);
        first = last + 1;
    }

    // Openings: a slender pier beside one joins it; one too low or too
    // narrow (the whole opening, also where only its end lies in the
    // piece) for the mesh to show is none.
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].nNoWall == 1 || segs[i].nHasHole != 1)
            continue;
        ApplySlenderPiers(*storey, *frame, segs[i]);
        qtWallMeshSeg& seg = segs[i];
        if (seg.dHoleHeight < meshLen || (seg.dHoleWidth < halfMesh && widths[i] < halfMesh)) {
            seg.nHasHole = 0;
            const double x = seg.dWallHoleX, w = seg.dWallHoleWidth;
            CutAtSmallOpening(*storey, *frame, segs, i, x, w);
            if (segs.size() > widths.size())
                widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(i) + 1, 0.0);
        }
    }

    double h = 0.0;
    if (n >= 1 && wallSum >= 1.0 && wallLen > 0.0)
        h = wallSum / wallLen;
    else if (beamLen > 0.0)
        h = beamSum / beamLen;
    if (!(h > project.GetMinWallHeight())) {
        segs.clear();
        return -1;
    }
    ExtendWallEnds(*storey, *frame, segs);
    ToWholeMillimetres(segs);
    stripHeight = WholeMm(h);
    return 1;
}

// The openings near the strip top: under a low beam the opening reaches up
// to the strip top less the beam's depth; an opening whose sill is within
// kMeshStripTopTol of the top is dropped; one reaching that close keeps the
// project's top gap above it.
void ApplyMeshStripTop(std::vector<qtWallMeshSeg>& segs, double h, double topGap) {
    const double top = h - kMeshStripTopTol;
    for (qtWallMeshSeg& seg : segs) {
        if (seg.nHasHole != 1)
            continue;
        if (seg.nNoWall == 1 && seg.dHeight < top)
            seg.dHoleHeight = h - (seg.dHeight - seg.dHoleHeight);
        if (seg.dHoleBottom >= top)
            seg.nHasHole = 0;
        if (seg.dHoleBottom + seg.dHoleHeight >= top)
            seg.dHoleHeight = h - seg.dHoleBottom - topGap;
    }
}

void MakeMeshStripOutline(const std::vector<qtWallMeshSeg>& segs, double base, double height,
                          gePoint2dArray& outline) {
    outline.RemoveAll();
    double x = 0.0;
    outline.Add(gePoint2d(x, base));
    for (const qtWallMeshSeg& seg : segs) {
        x += seg.dLength;
        outline.Add(gePoint2d(x, base));
    }
    x = 0.0;
    outline.Add(gePoint2d(x, base + height));
    for (const qtWallMeshSeg& seg : segs) {
        x += seg.dLength;
        outline.Add(gePoint2d(x, base + height));
    }
}

int BuildFrameMeshSegs(goxModelFloor* modelFloor, qtFeaFrame* frame, double base, int& counter, double& height,
                       std::vector<qtWallMeshSeg>& segs, gePoint2dArray& outline) {
    outline.RemoveAll();
    height = 0.0;
    double h = 0.0;
    if (BuildFrameMeshStrip(modelFloor, frame, counter, h, segs) != 1)
        return 0;
    height = h + base;
    ApplyMeshStripTop(segs, h, frame->DataOwner()->GetProject().GetDKTopHeight());
    MakeMeshStripOutline(segs, base, h, outline);
    return 1;
}

void SnapMeshSegHole(qtWallMeshSeg& seg) {
    if (seg.nHasHole != 1)
        return;
    if (seg.dHoleX <= kMeshHoleSnapAlong) {
        seg.dHoleWidth += seg.dHoleX;
        seg.dHoleX = 0.0;
    }
    if ((seg.dLength - seg.dHoleX) - seg.dHoleWidth <= kMeshHoleSnapAlong)
        seg.dHoleWidth = seg.dLength - seg.dHoleX;
    if (seg.dHoleBottom <= kMeshHoleSnapHeight) {
        seg.dHoleHeight += seg.dHoleBottom;
        seg.dHoleBottom = 0.0;
    }
    if ((seg.dHeight - seg.dHoleBottom) - seg.dHoleHeight <= kMeshHoleSnapHeight)
        seg.dHoleHeight = seg.dHeight - seg.dHoleBottom;
}

double BuildBigWallMeshSegs(const qtBigWall& wall, goxModelFloor* modelFloor, int blockForm,
                            std::vector<qtWallMeshSeg>& segs) {
    segs.clear();
    const goxCntWall* host = wall.GetCntWallPtr();
    if (!host)
        return 0.0;
    const int n = host->NumSeg();
    if (n <= 0)
        return 0.0;
    segs.assign(static_cast<std::size_t>(n), qtWallMeshSeg{});
    double lengthSum = 0.0, weighted = 0.0, plain = 0.0;
    for (int i = 0; i < n; ++i) {
        qtWallMeshSeg& seg = segs[static_cast<std::size_t>(i)];
        seg.nReverse = host->IsReversed(i) ? 1 : 0;
        const goxGrid* grid = host->GridAt(i);
        seg.dLength = grid ? grid->Length() : 0.0;
        const goxWallSeg* s = host->WallSegAt(i);
        if (!s) {
            SetBeamPiece(modelFloor, grid, seg);
        } else {
            seg.nNoWall = 0;
            seg.nHasHole = s->HasHole() ? 1 : 0;
            if (s->HasHole())
                SetOwnHole(*s, seg);
            else if (blockForm == 0 && s->Owner())
                SetNeighbourHole(*s->Owner(), *s, false, seg);
            seg.dHeight = (s->HeightJT1() + s->HeightJT2()) / 2.0;
        }
        if (blockForm == 0) {
            if (seg.nHasHole == 1)
                ClipHoleToPiece(seg);
        } else {
            SnapMeshSegHole(seg);
        }
        lengthSum += seg.dLength;
        weighted += seg.dLength * seg.dHeight;
        plain += seg.dHeight;
    }
    if (blockForm != 0)
        return plain / n;
    return lengthSum > 0.0 ? weighted / lengthSum : 0.0;
}
