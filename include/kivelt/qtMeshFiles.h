// The wall strips that go to the wall mesher and the mesher input file.
//
// A frame of a storey becomes one strip of rectangular panels standing side
// by side, one panel (qtWallMeshSeg) per stretch of its line between the
// joints where something else meets it (cut between openings), each with at
// most one opening, under one strip height. The mesher input lists the strips'
// corner nodes, their edge lines and their panels; the frame and whole-model
// files are in metres, the big-wall files in millimetres (docs/fea.md,
// "Mesh strips and the mesher input file").
#pragma once
#include <GoxGeo/gePoint2dArray.h>
#include <afx.h>

#include <vector>

#include "kivelt/qtWallMesh.h"

class goxJoint;
class goxModelFloor;
class goxWallSeg;
class qtBigWall;
class qtCol;
class qtFloor;
class qtFeaFrame;
class qtMeshRegion;
class qtStdioFileEx;

// ---------------------------------------------------------------- strips (fea/qtMeshStrip.cpp)

// Limits of the opening snap: an opening edge this close to a panel edge
// moves onto it (mm, inclusive).
inline constexpr double kMeshHoleSnapAlong = 90.0;
inline constexpr double kMeshHoleSnapHeight = 180.0;
// A pier beside an opening with a height-to-length ratio above this is
// taken into the opening.
inline constexpr double kMeshSlenderPierRatio = 4.0;
// An opening reaching within this of the strip top is lowered or dropped (mm).
inline constexpr double kMeshStripTopTol = 5.0;

// The pieces of one frame (modelFloor must be the model floor of a storey of
// the global data), the outline of its strip at elevation base and the
// strip's top height + base. Returns 1 when built; 0 when the storey check
// fails or the strip is not above the project's minimum wall height (segs
// and outline empty, height 0). counter rises by one on every call that
// passes the storey check.
int BuildFrameMeshSegs(goxModelFloor* modelFloor, qtFeaFrame* frame, double base, int& counter, double& height,
                       std::vector<qtWallMeshSeg>& segs, gePoint2dArray& outline);

// The steps of BuildFrameMeshSegs. BuildFrameMeshStrip: the pieces and the
// strip height (mm above the base) before the top rules; 1 built, 0 storey
// check failed, -1 not above the minimum wall height (segs emptied in both
// failures). ApplyMeshStripTop: the openings near the strip top.
int BuildFrameMeshStrip(goxModelFloor* modelFloor, qtFeaFrame* frame, int& counter, double& stripHeight,
                        std::vector<qtWallMeshSeg>& segs);
void ApplyMeshStripTop(std::vector<qtWallMeshSeg>& segs, double stripHeight, double topGap);

// An end piece of a panel: the solid wall between a panel edge and the
// panel's opening (the whole panel when it has none), and the small wall
// that takes its shear.
struct qtPieceEnd {
    int id = -1;          // storey-wide small-wall ID; -1 none
    double length = 0.0;  // solid length of the segment there (mm, axis to opening edge)
    // The piece belongs to no small wall of its own (shorter than a small
    // wall, 200 mm): id is the small wall it joins, the nearest one along
    // the wall across the panel's opening (or, when there is none that way,
    // the nearest the other way).
    bool joined = false;
};

// The piece by which the wall of segment s reaches beyond its joint j to
// its outer face: at the end of its host continuous wall the cross walls'
// half thickness there; at any of its joints the outer face of a concrete
// column standing at j where that lies farther out (0 where nothing
// reaches beyond j; between two wall pieces the strip takes none of it).
double WallEndPiece(qtFloor& storey, const goxWallSeg& s, const goxJoint* j);

// The footprint along big wall `wall` of column `col` standing at the
// wall's host joint `joint`: from and to in mm from the wall's first joint,
// centred where qtBigWall::ColumnAlong puts the column (the formula's
// transformed section takes it there), its side along the wall chosen by
// its rotation against the wall's tangent at the joint; depth its side
// across the wall. False (all 0) for a joint not on the wall or a column
// without a side along it.
bool ColumnFootprintAlongWall(const qtBigWall& wall, const goxJoint& joint, const qtCol& col, double& from,
                              double& to, double& depth);

// The end pieces at the start and at the end of a piece of wall segment s
// in the piece's direction (reverse 1: the piece runs from s's second joint
// to its first), each with the small wall it belongs to, found by position
// along the segment's big wall: the small wall whose extent covers the end
// piece, else (a piece too short to be a small wall) the one it joins. A
// segment without opening (its own or a neighbour's reaching in) is one
// piece, given at the start whichever way it runs; its end is empty. False
// (both empty) when s has no record or big wall in the storey.
bool GetPieceEndWalls(qtFloor& storey, const goxWallSeg& s, int reverse, qtPieceEnd& start, qtPieceEnd& end);
// The same for a piece of frame's strip (BuildFrameMeshStrip), in the
// frame's direction: the piece's stretch of the line, its opening where
// the piece has one (its end then empty without). False (both empty) for a
// piece without wall or one that is no piece of the frame's walls.
bool GetMeshPieceEndWalls(qtFloor& storey, const qtFeaFrame& frame, const qtWallMeshSeg& piece, qtPieceEnd& start,
                          qtPieceEnd& end);

// Moves an opening edge that lies within kMeshHoleSnapAlong of the panel's
// start or end, or within kMeshHoleSnapHeight of its bottom or top, onto
// that edge. Nothing for a panel without opening.
void SnapMeshSegHole(qtWallMeshSeg& seg);

// The strip outline of the pieces: points 0..n along the bottom at
// elevation base, points n+1..2n+1 along the top at base + height (x from 0
// at the first piece's start; mm). Emptied first.
void MakeMeshStripOutline(const std::vector<qtWallMeshSeg>& segs, double base, double height,
                          gePoint2dArray& outline);

// The pieces of a big wall's host continuous wall, one per grid in the
// wall's order. blockForm 0: the big wall's own file (neighbour openings
// reaching in are taken, an opening is clipped to its piece); blockForm 1:
// a block of the multi-wall dump (no neighbours, every piece snapped).
// Returns the strip height: the length-weighted mean piece height for the
// own file, the plain mean for a block; 0 without host wall or pieces.
double BuildBigWallMeshSegs(const qtBigWall& wall, goxModelFloor* modelFloor, int blockForm,
                            std::vector<qtWallMeshSeg>& segs);

// ---------------------------------------------------------------- mesher input (fea/qtMeshInput.cpp)

// The whole-model mesher input: every built region (outline of 2n + 2
// points for its n pieces) numbered from its bases, its plane number its
// position in the list. walls, lines and nodes are the totals over the built
// regions. 1 when written; 0 when the lists differ in length or the file
// cannot be created.
int WriteRegionsMeshFile(CString path, const std::vector<qtMeshRegion>& regions,
                         const std::vector<qtFeaFrame>& frames, int walls, int lines, int nodes);
// The node, line and wall records of one region (metres); always 1.
int WriteRegionMeshNodes(qtStdioFileEx& file, const qtMeshRegion& region, int plane);
int WriteRegionMeshLines(qtStdioFileEx& file, const qtMeshRegion& region);
int WriteRegionMeshWalls(qtStdioFileEx& file, const qtMeshRegion& region);

// The mesher input of one frame from pieces built before (metres, plane 0).
// 1 when written; 0 when the file cannot be created, the pieces are not the
// frame's strip or modelFloor is not the model floor of a storey of the
// global data.
int WriteFrameMeshFile(CString path, goxModelFloor* modelFloor, qtFeaFrame* frame,
                       const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline);
