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

// A pier beside the opening that is too slender to act (height over length
// above 4) is taken into the opening, which then runs to that piece edge.
// The piers are taken in the piece's direction along the frame, which is
// the direction of the opening's offset. Only an end piece that is the
// small wall's own is judged: a piece too short to be a small wall, which
// joins the small wall across the opening, stays as it stands whatever
// that small wall's slenderness (the opening does not swallow it because
// the pier beyond is slender).
void ApplySlenderPiers(qtFloor& storey, const goxWallSeg& s, qtWallMeshSeg& seg) {
    qtPieceEnd start, end;
    if (!GetPieceEndWalls(storey, s, seg.nReverse, start, end))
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

// Lengthens piece i by e at its start (atStart) or end. A piece without
// wall beside it gives up the length (at most half of it, so that walls
// reaching in from both sides leave it room); at the strip's ends the strip
// grows.
void ExtendPiece(std::vector<qtWallMeshSeg>& segs, size_t i, bool atStart, double e) {
    const bool inside = atStart ? i > 0 : i + 1 < segs.size();
    qtWallMeshSeg* other = inside ? &segs[atStart ? i - 1 : i + 1] : nullptr;
    if (other) {
        if (other->nNoWall != 1)
            return;  // the wall runs on: nothing lies beyond the axis
        e = std::min(e, 0.5 * other->dLength);
    }
    if (!(e > 0.0))
        return;
    qtWallMeshSeg& seg = segs[i];
    seg.dLength += e;
    if (atStart && seg.nHasHole == 1)
        seg.dHoleX += e;
    if (!other)
        return;
    other->dLength -= e;
    if (!atStart) {
        other->dHoleX = std::max(0.0, other->dHoleX - e);
    }
    if (other->dHoleX + other->dHoleWidth > other->dLength)
        other->dHoleWidth = std::max(0.0, other->dLength - other->dHoleX);
}

// The first and the last piece of each wall in the strip reach the wall's
// outer face, as the formula's pier lengths do, and a piece beside a gap
// in the wall line the outer face of a column standing at the gap's end:
// beyond the strip's ends and into a piece without wall. Between two pieces
// with walls the strip runs on and nothing changes.
void ExtendWallEnds(qtFloor& storey, const qtFeaFrame& frame, std::vector<qtWallMeshSeg>& segs) {
    std::vector<double> atStart(segs.size(), 0.0), atEnd(segs.size(), 0.0);
    for (size_t i = 0; i < segs.size(); ++i) {
        const goxWallSeg* s = frame.GetWallSeg(static_cast<int>(i));
        const goxGrid* grid = frame.GetGrid(static_cast<int>(i));
        if (!s || !grid)
            continue;
        const bool rev = segs[i].nReverse == 1;
        atStart[i] = WallEndPiece(storey, *s, rev ? grid->Joint2() : grid->Joint1());
        atEnd[i] = WallEndPiece(storey, *s, rev ? grid->Joint1() : grid->Joint2());
    }
    for (size_t i = 0; i < segs.size(); ++i) {
        ExtendPiece(segs, i, true, atStart[i]);
        ExtendPiece(segs, i, false, atEnd[i]);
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

    // Positions along the big wall: the grids' distance from its first
    // joint, where a small wall's extent lies at its fractions of the wall
    // length less the start piece e0 (qtBigWall::GetWallLenAndStart).
    double wallLength = 0.0, e0 = 0.0;
    owner->GetWallLenAndStart(wallLength, e0);
    const double a = owner->GetJointDistance(k), b = owner->GetJointDistance(k + 1);
    const bool reversed = wall->IsReversed(k);
    const auto along = [&](double u) { return reversed ? b - u : a + u; };
    struct Extent {
        const qtSmallWall* wall;
        double from, to;
    };
    std::vector<Extent> extents;
    for (const qtSmallWall* sw : *owner->GetSmallVec()) {
        if (!sw)
            continue;
        double x1 = sw->GetParaStart() * wallLength - e0, x2 = sw->GetParaEnd() * wallLength - e0;
        if (x2 < x1)
            std::swap(x1, x2);
        extents.push_back(Extent{sw, x1, x2});
    }

    // A piece of the segment from u0 to u1 (u0 <= u1): the small wall that
    // covers most of it; a piece that no small wall covers by more than
    // kOverlapTol joins the nearest small wall in direction `across` along
    // the segment (+1: towards its second joint), else the nearest the
    // other way (across 0: the nearest either way).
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
        const int way = across * (reversed ? -1 : 1);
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
        // One piece, first whichever way the piece runs.
        start = piece(0.0, length, 0);
        return true;
    }
    // The piece before the opening joins across it towards the second
    // joint, the piece after it towards the first.
    start = piece(0.0, holeFrom, 1);
    end = piece(holeTo, length, -1);
    if (reverse == 1)
        std::swap(start, end);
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
    segs.assign(static_cast<std::size_t>(std::max(n, 0)), qtWallMeshSeg{});
    double wallLen = 0.0, wallSum = 0.0, beamLen = 0.0, beamSum = 0.0;
    for (int i = 0; i < n; ++i) {
        qtWallMeshSeg& seg = segs[static_cast<std::size_t>(i)];
        seg.nReverse = frame->IsGridReverse(i) ? 1 : 0;
        const goxGrid* grid = frame->GetGrid(i);
        seg.dLength = grid ? grid->Length() : 0.0;
        double neighbourWidth = 0.0;
        const goxWallSeg* s = frame->GetWallSeg(i);
        if (!s) {
            SetBeamPiece(modelFloor, grid, seg);
            beamLen += seg.dLength;
            beamSum += seg.dHeight * seg.dLength;
        } else {
            seg.nNoWall = 0;
            seg.nHasHole = s->HasHole() ? 1 : 0;
            if (s->HasHole()) {
                SetOwnHole(*s, seg);
                if (seg.dHoleX < 0.0) {
                    seg.dHoleWidth += seg.dHoleX;
                    seg.dHoleX = 0.0;
                }
            } else {
                neighbourWidth = SetNeighbourHole(*modelFloor, *s, true, seg);
            }
            if (seg.nHasHole == 1) {
                ClipHoleToPiece(seg);
                ApplySlenderPiers(*storey, *s, seg);
            }
            seg.dHeight = (s->HeightJT1() + s->HeightJT2()) / 2.0;
            wallLen += seg.dLength;
            wallSum += seg.dHeight * seg.dLength;
        }
        // Openings too small for the mesh to show.
        if (seg.nHasHole == 1) {
            if (seg.dHoleHeight < meshLen)
                seg.nHasHole = 0;
            if (seg.dHoleWidth < halfMesh && neighbourWidth < halfMesh)
                seg.nHasHole = 0;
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
    stripHeight = h;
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
