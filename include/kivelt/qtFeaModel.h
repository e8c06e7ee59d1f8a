// The finite-element model of a frame: the common node list of its wall
// meshes (the region nodes) and the writers of the model file that the
// finite-element library reads.
//
// Units: the system's lengths are mm; the model file writes lengths in m,
// areas in m2, fourth powers in m4 and moduli in kN/m2.
#pragma once
#include <GoxGeo/gePoint2dArray.h>
#include <GoxGeo/xTol.h>
#include <afx.h>

#include <vector>

#include "qtMaterial.h"
#include "qtWallMesh.h"

class CStdioFile;
class goxJoint;
class qtBigWall;
class qtCol;
class qtFeaFrame;

// One node of a frame's common node list: the number it came from (outline
// point + 1, or the mesh node's number), its own number (position + 1) and
// its place in the frame's plane (x along the frame from its first joint, y
// above the storey base; mm).
struct qtRegionNode {
    int nSource = 0;
    int nNo = 0;
    double x = 0.0;
    double y = 0.0;
};

// Model number base of one frame in the whole-model file.
inline constexpr int kFeaModelBaseStep = 100000;

// ---------------------------------------------------------------- region nodes

// Mesh i's offset along the strip (ptOffset.x) := the lengths of the pieces
// before it, where the strip's outline places its start. Only when there are
// as many pieces as meshes; otherwise nothing changes.
void SetWallMeshOffsets(const std::vector<qtWallMeshSeg>& segs, std::vector<qtWallMesh>& meshes);

// The region nodes: one per outline point, then every mesh edge node that
// no earlier node stands at (within 10 mm). Marks every boundary node of the
// meshes with its region node and fills the four corners of each mesh; a
// piece with an opening gets any corner the opening removed appended to its
// mesh. Meshes without elements, or without a piece, are left as they are.
void BuildRegionNodes(const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline, double bottom,
                      double top, std::vector<qtWallMesh>& meshes, std::vector<qtRegionNode>& nodes);

// Each mesh with elements takes the opening record of its piece.
void PairWallMeshSegs(std::vector<qtWallMesh>& meshes, const std::vector<qtWallMeshSeg>& segs);

// Index of the node nearest to (x, y) among those whose x and y both lie
// within tol's length of it (the first of equal distances); -1 when none.
int FindRegionNode(const std::vector<qtRegionNode>& nodes, double x, double y, const xTol& tol);

// Puts a node column of the frame's panel meshes on each footprint edge of
// its tie columns (mesh positions in mm along each panel, before the region
// nodes are built), so that an element lies wholly over a column or wholly
// beside it: each edge on its own, by the mesh as the mesher laid it, the
// nearer node column beside it moved onto it where it may move, else a
// node column of its own; where neither fits, the element across the edge
// takes the mix of both materials (docs/fea.md, "Columns in the model").
void AlignMeshesToTieColumns(const qtFeaFrame& frame, const std::vector<qtWallMeshSeg>& segs,
                             std::vector<qtWallMesh>& meshes);

// ---------------------------------------------------------------- model file

// The eight header lines.
void WriteFeaModelHeader(CStdioFile& file);
// The end line "*END" after the last model: the library refuses a file
// without it as cut short.
void WriteFeaModelEnd(CStdioFile& file);

// Index of the first material equal to m (same kind; concrete: same grade;
// masonry kinds 1, 2, 3, 17: same mortar and block grades; other kinds: the
// kind alone); -1 when none.
int FindMaterial(const std::vector<qtMaterial>& mats, const qtMaterial& m);

// One material line of the per-storey form, numbered ID + 1, with its line
// feed; FormatMaterialLine(m, base) numbers it base + ID + 1.
CString FormatMaterialLine(const qtMaterial& m);
CString FormatMaterialLine(const qtMaterial& m, int base);

// The section writers; the form without base writes the per-storey file
// (base 0). Each is skipped while the file is not open.
void WriteFeaSections(CStdioFile& file, int base);
void WriteFeaSections(CStdioFile& file);
void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats, int base);
void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats);
// *NODE, *TOPNODE, *BOTNODE. firstBot and lastBot become the lowest and the
// highest bottom node (without base); they keep their values when no node
// lies at the bottom.
void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top, int base,
                   int& firstBot, int& lastBot);
void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top,
                   int& firstBot, int& lastBot);
// *FRAME: one column line per column on joints (angle: the frame's, rad).
void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats, int base);
void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats);
// *MEMBER: one line per small-wall ID (storey-wide for a frame).
void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot, int base);
void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot);

// *PART blocks, one per piece of the frame's strip with a wall record (the
// record of the grid the piece starts on; a piece without a wall segment:
// its beam's band, else a 300 mm part of the nearest wall record, earlier
// grids first). Nothing unless the frame's storey is found and meshes and
// pieces agree in number.
void WriteFeaParts(CStdioFile& file, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
                   const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats, int base);
void WriteFeaParts(CStdioFile& file, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
                   const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats);
// *PART blocks of a big wall, one per segment of its host wall.
void WriteBigWallFeaParts(CStdioFile& file, const qtBigWall& wall, const std::vector<qtWallMesh>& meshes,
                          const std::vector<qtWallMeshSeg>& segs);

// The block of one big wall (the per-wall file): its host wall's segments as
// parts, numbered from 0.
void WriteBigWallFeaModel(const qtBigWall& wall, CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                          std::vector<qtWallMesh>& meshes, double bottom, double top,
                          const std::vector<qtWallMeshSeg>& segs);
