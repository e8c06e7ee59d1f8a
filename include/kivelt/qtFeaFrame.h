// A finite-element frame of a storey: one line of the storey along which
// walls, columns and beams form a plane structure. It is a chain of host
// grids on one axis (or several joined axis runs), the big walls standing on
// it, the joints along the chain, the wall link and the first beam of every
// grid, and the masonry columns at its joints. Each frame becomes one wall
// strip for the mesher and one model of the finite-element model file.
//
// Units: mm; angles in radians.
#pragma once
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/xAngle.h>

#include <vector>

#include "qtAxis.h"
#include "qtMaterial.h"
#include "qtObject.h"
#include "qtPM2QTWall.h"

class CStdioFile;
class gePoint2dArray;
class goxBeamSeg;
class goxGrid;
class goxJoint;
class goxModelFloor;
class goxWallSeg;
class qtBigWall;
class qtCol;
class qtSmallWall;
class qtFeaText;
class qtWallMesh;
struct qtRegionNode;
struct qtWallMeshSeg;

class qtFeaFrame : public qtObject {
public:
    // ID 0, no storey, empty lists, angle 0, valid 1, model base 0.
    qtFeaFrame() = default;
    // As the default, on the host storey mf; the storey number is the host
    // storey's own (the builder sets the masonry storey's index later).
    explicit qtFeaFrame(goxModelFloor* mf);
    qtFeaFrame(const qtFeaFrame&) = default;
    qtFeaFrame& operator=(const qtFeaFrame&) = default;
    ~qtFeaFrame() override = default;

    // ---------------------------------------------------------------- grids
    virtual int GetGridNum() const;
    // Null when i is outside the grid list.
    virtual goxGrid* GetGrid(int i) const;
    // Whether grid i runs against the chain: grid 0 when its second joint is
    // not on grid 1, grid i > 0 when its first joint is not on grid i - 1.
    // False with fewer than two grids or an index out of range.
    virtual bool IsGridReverse(int i) const;
    // Whether grid i's wall link has a host wall segment (false out of range).
    virtual bool HasWallSeg(int i) const;
    virtual bool HasWallSeg(int i);
    // Grid i's host wall segment; null out of range or without one.
    virtual goxWallSeg* GetWallSeg(int i) const;
    virtual goxWallSeg* GetWallSeg(int i);

    // ---------------------------------------------------------------- queries
    // The first big wall's tower; without big walls the tower of the masonry
    // joint at the first joint; 0 with neither.
    int GetTowerID() const;
    // Midpoint of the first and the last joint; the joint itself with one;
    // the origin with none.
    gePoint2d GetMidPoint() const;
    // The storey-wide small-wall IDs of the big walls, in order (ids emptied
    // first).
    void GetSWallIDs(std::vector<int>& ids) const;
    // owners[i]: the ID of the first small wall at column i's joint that is
    // in the frame's small-wall list, -1 when none. Returns the column list.
    const std::vector<qtCol*>& GetMembers(std::vector<int>& owners) const;
    // The direction of the frame's line at joint j (rad): the tangent of
    // the grid that leaves the joint (the last grid's at the last joint), so
    // that on a curved line it turns with the arc, taken within a quarter
    // turn of the frame angle; the frame angle for a joint that is not on
    // that grid.
    double DirectionAt(int j) const;
    // True when some axis run has a grid.
    bool HasGrids() const;
    // Appends the wall (the run is not used).
    void AddBigWall(qtBigWall* wall, const qtAxis& run);
    // True without big walls, or when every big wall's angle is parallel to
    // angle within 0.17365 rad (either sense).
    bool AreWallsParallelTo(const xAngle& angle) const;
    // The materials of the frame's model, numbered by position: the masonry
    // of its wall records, then the material of each column (cols, or the
    // columns at all its joints), each once; completed by
    // KiveltFun::CalcMatPara with the storey's mortar flag of its tower.
    void GetMatList(std::vector<qtMaterial>& mats, std::vector<qtCol*>* cols = nullptr) const;

    // (output/qtFeaTestDraw.cpp) Draws the frame on the current layer: each
    // grid as a line (an arc grid as its arc) and the frame's ID as a text
    // at its midpoint. The drawing database must be open.
    void TestDraw() const;

    // ---------------------------------------------------------------- model file
    // The frame's block of the whole-model file, every number offset by the
    // model base; nothing unless there is one mesh per wall record. Sets the
    // node count to the number of region nodes. A concrete column standing
    // in a wall of the frame is written into that wall's elements over its
    // footprint (a transformed section of the masonry), not as a member.
    void WriteFeaModelInBase(CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                             const std::vector<qtWallMesh>& meshes, double bottom, double top,
                             const std::vector<qtWallMeshSeg>& segs);
    // The same block, in the model base, collected in `out` (a text without
    // a file) instead of written: frames of one file can be put into words
    // side by side and written in their order.
    void WriteFeaModelInBase(qtFeaText& out, const std::vector<qtRegionNode>& nodes,
                             const std::vector<qtWallMesh>& meshes, double bottom, double top,
                             const std::vector<qtWallMeshSeg>& segs);
    // The same block of the per-storey file: no base, model number ID + 1.
    void WriteFeaModel(CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                       const std::vector<qtWallMesh>& meshes, double bottom, double top,
                       const std::vector<qtWallMeshSeg>& segs);

    // ---------------------------------------------------------------- axis runs
    // Cuts a's stretch out of the first run of the frame it shares a stretch
    // with: those grids leave that run, or the whole run when it is covered.
    void CutAxisRun(const qtAxis& a);
    // other's runs go in front of this frame's runs when other is another
    // frame on the same host storey; otherwise nothing.
    void MergeAxisRuns(const qtFeaFrame& other);

    // ---------------------------------------------------------------- finishing steps
    // Direction of the frame: the area-weighted mean angle of its big walls,
    // or without walls (or with walls of no area) the direction of the first
    // run's axis. Stored and returned.
    double CalcAngle();
    // The frame angle, then the grids of all runs ordered by their midpoints
    // (x ascending, then y; values closer than 0.1 mm count as equal),
    // repeated grids dropped; grids that form one open chain then follow it
    // from the end the midpoints put first.
    void OrderGrids();
    // Per grid: a copy of its wall link and its first beam; the joints of
    // the grid chain and the masonry columns at them.
    void FillGridMembers();
    // Length-weighted mean heights above the storey base of the grids with a
    // wall segment and of the grids with a beam only; 0 when their length is
    // not above 10 mm.
    void GetAverageHeights(double& wallHeight, double& beamHeight) const;
    // Valid when the walls stand higher than the minimum wall height, or,
    // for a line of beams, when the beams do and at least two columns stand
    // on it, one of them at least that high.
    void CalcValid();

    // ---------------------------------------------------------------- mesher input
    // (fea/qtMeshInput.cpp) Builds frame's pieces and strip as
    // BuildFrameMeshSegs does and writes them as the mesher input at path
    // (metres); height = strip height + base once written. A strip not above
    // the minimum wall height clears frame's valid flag and writes nothing.
    static void WriteMeshFile(CString path, goxModelFloor* modelFloor, qtFeaFrame* frame, double base,
                              int& counter, double& height, std::vector<qtWallMeshSeg>& segs,
                              gePoint2dArray& outline);

    goxModelFloor* m_pModelFloor = nullptr;  // not owned
    int m_nFloor = 0;                        // storey index
    std::vector<qtAxis> m_vAxis;
    std::vector<qtBigWall*> m_vBigWalls;     // not owned
    std::vector<goxJoint*> m_vJoints;        // of the ordered grid chain
    std::vector<goxGrid*> m_vGrids;          // ordered along the frame
    std::vector<qtSmallWall*> m_vSmallWalls; // searched by GetMembers; not filled
    double m_dAngle = 0.0;
    std::vector<qtPM2QTWall> m_vWalls;       // one per grid
    std::vector<goxBeamSeg*> m_vBeams;       // one per grid, or null
    std::vector<qtCol*> m_vCols;             // not owned
    int m_nNodeNum = 0;                      // region nodes of the frame's model
    int m_nValid = 1;
    int m_nModelBase = 0;                    // number base in the whole-model run
    double m_dHeight = 0.0;                  // top of the frame's model above the storey base
};

// One frame per run, in run order, each on floor with that run alone
// (frames emptied first).
void CreateFramesFromAxisRuns(goxModelFloor* floor, const std::vector<qtAxis>& runs,
                              std::vector<qtFeaFrame>& frames);

// A wall standing on several axes, with its runs: the frames its runs lie on
// are gathered into one frame (the other frame's runs first, its walls
// carried along) as long as they hold only walls parallel to it; from a
// frame without walls or with walls across it the wall's stretch is cut out
// and goes to the wall's own frame, a new one at the end when the wall has
// none yet.
void PlaceMultiAxisWall(std::vector<qtFeaFrame>& frames, qtBigWall* wall, const std::vector<qtAxis>& runs,
                        goxModelFloor* mf);
