// One storey of the masonry model: the host storey it was converted from,
// the towers on it and, per tower, its heights, weights, loads, seismic
// forces, shears, stiffnesses and material grades; one wall-direction table
// per tower; the seismic share ratios of the wall-beam walls of a bottom-frame
// building; and the storey's appraisal values.
//
// Per-tower values are parallel lists indexed by the position of the tower's
// ID in the storey's tower-ID list; a tower the storey does not hold reads as
// 0 and its setters do nothing.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "WallAngArea.h"
#include "qtBeam.h"
#include "qtBigWall.h"
#include "qtCol.h"
#include "qtLocPress.h"
#include "qtMatGrade.h"
#include "qtNode.h"
#include "qtObject.h"
#include "qtPM2QTWall.h"
#include "qtSmallWall.h"
#include "WBLoadRecords.h"

class goxJoint;
class goxModelFloor;
class goxWallSeg;
class qtColSet;
class qtFeaFrame;
class qtSWallSet;
class qtWall2JGType;
struct qtWallLoadQueries;
struct CntWallGeometryMemo;
class qtStdioFileEx;
class qtTower;
class KiveltFun;

// Frees a storey's finite-element frame list. The list is made and freed
// where qtFeaFrame is complete: its maker hands over the function that frees
// it.
struct qtFeaFrameListFree {
    void (*free)(std::vector<qtFeaFrame>*) = nullptr;
    void operator()(std::vector<qtFeaFrame>* list) const {
        if (list && free)
            free(list);
    }
};

// A member of a storey's lines of lateral resistance, as the overturning
// of the masonry above a bottom frame is shared among them (GB 50011-2010
// 7.2.5): a wall, or the columns of one continuous beam line (a plane
// frame). `joints` are the joints it spans (positions in the storey's joint
// list), `angle` the direction of its line (rad, from its first joint to its
// last) through `point`; kx and ky its lateral stiffness (kN/m) along X and
// along Y, each part projected by |cos| of the angle between as the storey
// tables project it: a wall's stiffness as the storey tables count it, the
// columns' D-values with the modulus of the storey's column concrete.
struct qtLateralMember {
    enum Kind { kFrame = 0, kConcreteWall = 1, kMasonryWall = 2 };
    int kind = kFrame;
    double angle = 0.0;
    gePoint2d point;
    std::vector<int> joints;
    double kx = 0.0;
    double ky = 0.0;
};

class qtFloor : public qtObject {
public:
    // Storey material type after construction: fired clay brick.
    static constexpr int kDefaultMatType = 1;

    qtFloor();
    // A copy owns maps, a ratio list and a frame list of its own, and its
    // members point at each other within the copy (joints and columns, big
    // and small walls, links and joints to the walls): the ratio list is
    // copied, the host wall-segment map is copied, the two wall maps are
    // rebuilt over the copy's own walls, and the finite-element frame list
    // is not copied (the finite-element subsystem makes it anew).
    qtFloor(const qtFloor& other);
    qtFloor& operator=(const qtFloor& other);
    ~qtFloor() override;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    // (model/qtFloorRecord.cpp) The storey record of the result file: the
    // per-tower values, the wall-direction tables, every member list, the
    // wall-beam ratios and the appraisal values. Loading binds the host
    // storey of the ID, rebuilds the maps and pointers, and marks the model
    // being read as unequal to the host when a member count differs from
    // the host storey. 0 when the host storey is missing, a count is over
    // its limit or a record fails; storing 0 when a record cannot be
    // written whole (nothing usable was written then).
    int SerializeForCreate(CArchive& ar) override;
    // Sets the owner of the storey and of its members.
    void SetDataOwner(qtGlobalData* owner) override;

    // ---------------------------------------------------------------- drawing (output/qtFloorDraw.cpp)
    // The storey's plan, its members for the drawing type and one caption
    // per tower.
    void Draw(int drawType) const override;
    // The strengthening overlay: every small wall's strengthening lines on
    // layer "JGWall".
    virtual void DrawJGWall(int drawType) const;
    // The tower's load line "Ge=… W=… D=… L=… F=… V=…" (empty for a tower not
    // on the storey); withPrefix puts "F=%d, T=%d " before it.
    CString GetLoadString(int towerID, int withPrefix) const;
    // Developer text: one line of loads per tower.
    CString TestOutputLoad() const;
    // 1 when no column's joint has a small wall attached (also without columns).
    int BHaveColNotInWall() const;

    // Bottom-storey flag back to 0; three new empty member maps.
    void Init();

    int GetIndex() const { return m_nIndex; }
    // Sets the index and the ID together.
    void SetIndex(int index) {
        m_nIndex = index;
        ID = index;
    }
    int IsBottomFloor() const { return m_nBottom; }
    void SetBottomFloor(int on) { m_nBottom = on; }

    // The host storey (not owned); null when none is bound.
    goxModelFloor* GetGoxModelFloor() const { return m_pGoxFloor; }
    // Binds the host storey of this storey's ID again after the host model
    // was (re)loaded, asks it for its data, and rebinds every member to its
    // objects: walls, joints, beams, links, and columns through their joints.
    void ResetGoxModelPtr();
    // The host storey's standard-storey number; 0 without host storey.
    int GetStdFlrIndex() const;
    // The host storey's top and bottom level (mm); 0 without host storey.
    double GetLevelTop() const;
    double GetLevelBottom() const;
    // The host wall-segment map by segment index; null before Init.
    std::map<int, goxWallSeg*>* GetPMWallMap() { return m_pPMWallMap.get(); }

    // ---------------------------------------------------------------- members
    // The joints, one per host main joint in host order (the joint at
    // position i is host joint i).
    std::vector<qtNode>* GetNodeVector() { return &m_vNodes; }
    void GetNodeVector(std::vector<qtNode>& out) const { out = m_vNodes; }
    void SetNodeVector(const std::vector<qtNode>& nodes) { m_vNodes = nodes; }
    // The joint at position i; null for a position outside the list.
    qtNode* GetNodeByIndex(int i);
    const qtNode* GetConstNodeByIndex(int i) const;
    // The column standing on joint i; null for a position outside the list
    // or a joint without column.
    qtCol* GetColByNodeID(int i) const;
    size_t GetColNum() const { return m_vCols.size(); }
    size_t GetBeamNum() const { return m_vBeams.size(); }
    // The column at position i; null for a position outside the list.
    qtCol* GetColAt(int i);
    const qtCol* GetColAt(int i) const;

    // ---------------------------------------------------------------- walls
    // Big walls in host continuous-wall order; small walls of all big walls,
    // numbered by position; one host wall-segment link per host segment, in
    // host order. Big walls, links and joints point into the small-wall
    // list, which is filled in place by the conversion and never grows
    // while they do. The set forms replace a list and point the other
    // members' references into the new one by position (references past its
    // end are dropped), then rebuild the wall maps.
    std::vector<qtBigWall>* GetBigWallVector() { return &m_vBigWalls; }
    void GetBigWallVector(std::vector<qtBigWall>& out) const { out = m_vBigWalls; }
    void SetBigWallVector(const std::vector<qtBigWall>& walls);
    std::vector<qtSmallWall>* GetSmallWallVector() { return &m_vSmallWalls; }
    void GetSmallWallVector(std::vector<qtSmallWall>& out) const { out = m_vSmallWalls; }
    void SetSmallWallVector(const std::vector<qtSmallWall>& walls);
    std::vector<qtPM2QTWall>* GetPM2QTWallVector() { return &m_vPM2QTWalls; }
    void GetPM2QTWallVector(std::vector<qtPM2QTWall>& out) const { out = m_vPM2QTWalls; }
    // Pointers to the big walls of a tower, in list order; returns the
    // tower's position, or -1 (out empty) when the storey does not hold it.
    int GetBigWallVectorOfTow(int towerID, std::vector<qtBigWall*>& out);
    // Stiffness of the small wall at position i; nothing for a position
    // outside the list.
    void SetSWallStiff(int i, double k);

    // Lookups through the maps (null before Init or for an unknown key): the
    // small wall at a position, the big wall of an ID, the host wall segment
    // of an index.
    qtSmallWall* GetSmallWall(int id) const;
    qtBigWall* GetBigWall(int id) const;
    goxWallSeg* GetPMWall(int i) const;
    // The beam of an ID (the one at that position when its ID matches, else
    // the first with it); the beam at a position. Null when none.
    qtBeam* GetBeam(int id);
    qtBeam* GetBeamByIndex(int i);
    // Beams that are not wall beams, and concrete columns that are not
    // constructional columns; 1 when either count is above 0.
    int BHaveConcreteMember(int& beamCount, int& columnCount) const;
    // 1 when a big wall, a column's joint or a beam belongs to the tower.
    int BHaveMemberOfTow(int towerID) const;
    // The thinnest concrete (material 6) and masonry small wall; id receives
    // its ID. 100000.0 and -1 when there is none.
    double GetMinThickConWall(int& id) const;
    double GetMinThickQTWall(int& id) const;
    // The small walls of the big wall two host joints share, between them;
    // 1 when there are any.
    int GetSWallsBy2Joints(const goxJoint* j1, const goxJoint* j2, std::vector<qtSmallWall*>& out);
    // Anchor of the tower's load diagrams and captions: the middle of its
    // joints' x extent, 2000 mm below their lowest y (the storey's joints
    // when the tower has none here; (0, -2000) without joints).
    gePoint2d GetBottomCenter(int towerID) const;

    // ---------------------------------------------------------------- local-compression points
    // The storey's points in the order the point search made them (a
    // point's ID is its position).
    std::vector<qtLocPress>* GetLocPressVector() { return &m_vLocPress; }
    int BHaveLocPress() const { return m_vLocPress.empty() ? 0 : 1; }
    // The point at position i; null for a position outside the list.
    qtLocPress* GetLocPressByID(int i);
    // Copies the pad type and sizes of `point` onto the storey's own record
    // of it: the one at point's ID when that has point's joint, else the
    // first with that joint. 1 when copied; 0 for a point of another storey
    // or a joint no point of this storey has.
    int SetLocPressBlock(const qtLocPress& point);
    // Local-compression points of the storey (regenerate: found anew from
    // the beam ends on walls, else the existing points rechecked) and their
    // bearing checks (calc/qtFloorLocPress.cpp).
    void CalcLocPress(int regenerate);
    // The points whose joint belongs to the tower, in list order (out is
    // emptied first).
    void GetLocPressVecByTowID(int towerID, std::vector<qtLocPress*>& out);

    // Host wall-segment links. A position outside the list gives null, no
    // change or the defaults stated.
    qtPM2QTWall* GetPM2QTWall(int i);
    // The ID of link i's owner big wall (0 without); i must be a position.
    int GetBigWallIDByPMWallID(int i) const;
    // Storey-wide IDs of link i's small walls; i must be a position.
    void GetSmallWallIDByPMWallID(int i, std::vector<int>& out) const;
    // The same for the first link of a host segment: -1 (empty) when no
    // link holds it.
    int GetBigWallIDByPMWallPtr(const goxWallSeg* seg) const;
    void GetSmallWallIDByPMWallPtr(const goxWallSeg* seg, std::vector<int>& out) const;
    // The small walls at link i's two sides with their lengths on it (in
    // the big wall's numbering, or storey-wide).
    void GetSWallIDLenOfPMWall(int i, int& id1, double& len1, int& id2, double& len2, int side) const;
    void GetSWallIDOfFloorLenOfPMWall(int i, int& id1, double& len1, int& id2, double& len2, int side) const;
    // Link i's mortar and block grade; both 0 for a position outside the list.
    void GetPMWallMMU(int i, double& M, double& MU) const;
    // The small walls of the links at the given positions, each once.
    void GetSWallsByPMWallIDs(const std::vector<int>& positions, std::vector<qtSmallWall*>& out);

    // Wall-beam wall seismic ratios, one per link: only on the first masonry
    // storey above a bottom frame (else nothing changes). The list form is
    // cut or filled with 0.0 to the link count; the array form must hold
    // that many values.
    void SetQLWallSeismRatio(const std::vector<double>& ratios);
    void SetQLWallSeismRatio(const double* ratios);
    // Entry i of the ratio list when it has one entry per link; else 1.0.
    double GetQLWallSeismRatioByID(int i) const;

    // Renumbers the big walls of each tower by position (their shear set
    // to 0 first).
    void SortWallNo();
    // The tower's table becomes a copy of table with zero areas and
    // stiffnesses, then takes the areas of the tower's big walls.
    void ResetWallAngArea(int towerID, const std::vector<__WallAngArea>& table);

    // ---------------------------------------------------------------- towers
    int BHaveTowerID(int towerID) const { return GetTowerIndex(towerID) >= 0 ? 1 : 0; }
    int GetTowerNum() const { return static_cast<int>(m_vTowerIDs.size()); }
    void GetTowerIDVector(std::vector<int>& out) const { out = m_vTowerIDs; }
    const std::vector<int>& GetTowerIDs() const { return m_vTowerIDs; }
    // Replaces the tower list; the per-tower lists keep their sizes.
    void SetTowerIDVector(const std::vector<int>& ids) { m_vTowerIDs = ids; }
    // Gives every per-tower list and the vector of wall-direction tables one
    // entry per tower, keeping the entries there are (new values 0, new
    // grades the default M5, MU10, Cb20, new tables empty).
    void ResizeTowerLists();

    // ---------------------------------------------------------------- per-tower values
    double GetHeight(int towerID) const { return Get(m_vHeight, towerID); }
    void SetHeight(int towerID, double v) { Set(m_vHeight, towerID, v); }
    double GetWallWeight(int towerID) const { return Get(m_vWallWeight, towerID); }
    double GetWallWeightOfTow(int towerID) const;
    void SetWallWeight(int towerID, double v) { Set(m_vWallWeight, towerID, v); }
    double GetAddWeight(int towerID) const { return Get(m_vAddWeight, towerID); }
    double GetAddWeightOfTow(int towerID) const;
    void SetAddWeight(int towerID, double v) { Set(m_vAddWeight, towerID, v); }
    double GetDeadLoad(int towerID) const { return Get(m_vDeadLoad, towerID); }
    void SetDeadLoad(int towerID, double v) { Set(m_vDeadLoad, towerID, v); }
    double GetLiveLoad(int towerID) const { return Get(m_vLiveLoad, towerID); }
    void SetLiveLoad(int towerID, double v) { Set(m_vLiveLoad, towerID, v); }
    double GetSeismForce(int towerID) const { return Get(m_vSeismForce, towerID); }
    void SetSeismForce(int towerID, double v) { Set(m_vSeismForce, towerID, v); }
    double GetShear(int towerID) const { return Get(m_vShear, towerID); }
    void SetShear(int towerID, double v) { Set(m_vShear, towerID, v); }
    void SetSeismForceShear(int towerID, double force, double shear) {
        SetSeismForce(towerID, force);
        SetShear(towerID, shear);
    }
    // Multiplies the tower's shear by the factor.
    void ResetShearByTopSeismFactor(int towerID, double factor) { SetShear(towerID, GetShear(towerID) * factor); }
    double GetGe(int towerID) const { return Get(m_vGe, towerID); }
    void SetGe(int towerID, double v) { Set(m_vGe, towerID, v); }
    double GetStiffX(int towerID) const { return Get(m_vStiffX, towerID); }
    void SetStiffX(int towerID, double v) { Set(m_vStiffX, towerID, v); }
    double GetStiffY(int towerID) const { return Get(m_vStiffY, towerID); }
    void SetStiffY(int towerID, double v) { Set(m_vStiffY, towerID, v); }
    // Mortar-type flag: 1 cement mortar, 0 mixed mortar.
    int GetNotMixMor(int towerID) const;
    void SetNotMixMor(int towerID, int v);
    void SetMatGradeM(int towerID, double v) { Set(m_vGradeM, towerID, v); }
    void SetMatGradeMu(int towerID, double v) { Set(m_vGradeMU, towerID, v); }
    void SetMatGradeCb(int towerID, double v) { Set(m_vGradeCb, towerID, v); }
    // Concrete grades of the tower's beams and columns (30.0 for C30).
    double GetMatGradeCBeam(int towerID) const { return Get(m_vGradeCBeam, towerID); }
    double GetMatGradeCCol(int towerID) const { return Get(m_vGradeCCol, towerID); }
    // Transferred dead and live load of the tower; both 0 when absent.
    void GetTransLoadOfTow(int towerID, double& dead, double& live) const;
    // Ge, wall weight, dead and live load of the tower; all 0 when absent.
    void GetLoadOfTower(int towerID, double& ge, double& wallWeight, double& dead, double& live) const;
    // The tower's M, MU and mortar-type flag and the storey material type;
    // all four 0 when absent.
    void GetMatKivelt(int towerID, double& m, double& mu, int& mortarFlag, int& matType) const;

    // ---------------------------------------------------------------- material grades and moduli
    // The first tower's mortar grade, block grade, grout concrete grade and
    // concrete-wall grade, whatever tower is asked for (one grade record
    // serves every tower of a storey); 0 when the storey has no tower.
    double GetMatGradeM(int towerID) const;
    double GetMatGradeMu(int towerID) const;
    double GetMatGradeCb(int towerID) const;
    double GetMatGradeCWall(int towerID) const;
    void GetMatGradeM(int towerID, double& m, double& mu) const;
    // One record (storey index, tower 0, M, MU, Cb, mortar flag) of the first
    // tower; out holds exactly that record afterwards.
    void GetMatGradesFromFlr(std::vector<qtMatGrade>& out) const;
    // Elastic modulus of the tower's masonry (MPa) through the host's
    // material library; 0.0 when the storey does not hold the tower.
    double GetQTEc(int towerID) const;
    // Concrete over masonry modulus for the stiffness and equivalent-area
    // calculations; its body comes with the tower calculations.
    double GetEModularRatio(int towerID) const;

    // ---------------------------------------------------------------- wall-direction tables
    std::vector<std::vector<__WallAngArea>>* GetWallAngAreaVectors() { return &m_vWallAngAreas; }
    // A copy of the tower's table; empty when the storey does not hold it.
    void GetWallAngAreaVector(int towerID, std::vector<__WallAngArea>& out) const;
    // Replaces the tower's table by a copy; nothing when the tower is absent.
    void SetWallAngAreaVector(int towerID, const std::vector<__WallAngArea>& table);
    // Resizes the vector of tables; new tables are empty.
    void SetWallAngAreaVectorsSize(int n);
    // Every row of every table back to stiffness 0.
    void ResetStiff();
    // Spreads a stiffness k acting at angle over the rows of the tower's
    // table (a tower the storey does not hold: the first tower's table):
    // each row gains |cos(angle - row angle)| x k.
    void AddStiffToFloor(const int& towerID, const double& angle, const double& k);
    // The finite-element route's free columns: a column with no wall of a
    // frame at its joint has its member's stiffness k along the frame's
    // direction (angle) there. ResetStiff forgets them;
    // CalcFloorStiffAfterModelFea counts each once along X and once along Y,
    // by the formula's rule.
    void NoteFeaFrameColumn(const qtCol* col, double angle, double k);
    // Stiffness of a row of the tower's table; 0.0 for a tower or a row the
    // storey does not have.
    double GetStiffByIndex(int towerID, int row) const;
    // Stiffness of the first row whose angle lies within the default length
    // tolerance of angle; 0.0 when none.
    double GetStiffByAngle(int towerID, double angle) const;

    // ---------------------------------------------------------------- wall-beam walls
    // Seismic share ratios of the wall-beam walls, one per host wall-segment
    // link; null when none was set.
    std::vector<double>* GetQLWallSeismRatios() { return m_pQLWallSeismRatios.get(); }
    int BHaveQLWallSeismRatios() const { return m_pQLWallSeismRatios ? 1 : 0; }

    // ---------------------------------------------------------------- storey calculations
    // Their bodies come with the storey calculations.
    // Converts the storey from its host storey; 0 when no joint of it
    // belongs to a tower (the storey then holds its joints only), else 1.
    int CoverDataFromGox(goxModelFloor* floor);
    // The small walls of a host storey's continuous walls, cut ahead of the
    // storey's conversion (SplitHostWalls). The cutting reads only the host
    // model, so the storeys of a building may be cut side by side; the
    // conversion then takes the pieces where they lie instead of cutting.
    // pieces holds the pieces of the walls the conversion keeps, in wall
    // order, with the room the conversion's small-wall list reserves;
    // first[i] and count[i] say where the pieces of continuous wall i lie
    // (first -1: the conversion skips the wall). A cut holds pointers into
    // the host model and serves until the host model changes; the
    // conversion cuts afresh when a cut does not fit its storey.
    struct HostWallSplit {
        std::vector<qtSmallWall> pieces;
        std::vector<int> first;
        std::vector<int> count;
        // The walls' lengths and end pieces worked out while cutting, for
        // the conversion to start from.
        std::shared_ptr<CntWallGeometryMemo> geometry;
    };
    static void SplitHostWalls(goxModelFloor* floor, HostWallSplit& split);
    // The conversion with the host storey's walls cut ahead (split is used
    // up); null split: cut here. With leaveLocalSteps the steps that read
    // only the storey and the host model (the wall maps, the small walls of
    // the host-segment links, the small walls' shares at the joints) are
    // left to FinishCoverData, so that the storeys can finish side by side.
    int CoverDataFromGox(goxModelFloor* floor, HostWallSplit* split, bool leaveLocalSteps = false);
    void FinishCoverData();
    void CalcAllLoadOfWall();
    // CalcAllLoadOfWall of every storey of the list, in list order, each
    // with its standard storey made current first: the take-down is asked
    // storey by storey on this thread, and what it gives is put on the walls
    // of a batch of storeys side by side.
    static void CalcAllLoadOfWalls(std::vector<qtFloor>& floors);
    void CalcWallWeight();
    void CalcGe();
    void ResetFloorAreaByTower();
    // The same with the host's tower numbers of the storey given
    // (KiveltFun::GetHostTowersOfFloor): reads only the model.
    void ResetFloorAreaByTower(const std::vector<int>& hostTowers);
    void CalcXYStiffness();
    void CalcFloorStiffAfterModelFea();

    // ---------------------------------------------------------------- per-storey steps of the calculation chain (calc/qtFloorCalc.cpp)
    // Wall stiffness of the storey. Every table's stiffness column and the
    // towers' X and Y stiffness go to 0 first. byFormula != 0: each small
    // wall by formula (x the modulus ratio x 1000), each big wall, then the
    // storey stiffness by direction from the stored stiffnesses. byFormula
    // == 0: the finite-element pass with the loaded library; the storey's
    // finite-element frame list is freed afterwards.
    // Returns 1, or 0 when the finite-element pass did not run to its end
    // (the command window names why).
    int CalcWallStiffness(int byFormula, HMODULE feLibrary);
    // (fea/qtFeaRunOld.cpp) The storey's finite-element pass with the older
    // library: one mesher call per frame, one model file per storey, solved
    // and read back. 1 when read back; 0 otherwise (also with no library).
    int CalcWallStiffnessByFea(HMODULE feLibrary);
    // (fea/qtFeaRunOld.cpp) One model block per big wall into the storey's
    // model file; nothing is solved.
    void CalcWallStiffnessByFea_Old(HMODULE feLibrary);
    // Seismic shear capacity of every small wall, then of every big wall;
    // the walls of the first masonry storey above a bottom frame take the
    // wall-beam reduction.
    void CalcResistanceV();
    // The same for strengthened concrete-faced walls.
    void CalcResistanceVForJDJGHNT();
    // Axial force of every big wall (and its small walls).
    void CalcWallForceN();
    // Axial force, then the compression capacity of every big wall.
    void CalcResistanceN();
    // Height-thickness ratio records of every big wall.
    void CalcGHB();

    // Frame-storey tests (0 or 1). With F the frame-storey count of a
    // bottom-frame building (0 otherwise) and i this storey's index: one of
    // the frame storeys (i < F); the same for a tower the storey holds; the
    // top frame storey (i == F - 1); the first masonry storey above the
    // frame (i == F).
    int IsOfFrameFloor() const;
    int IsOfFrameFloor(int towerID) const;
    int IsFrameFloor() const;
    int IsFrameUpFloor() const;

    // ---------------------------------------------------------------- stiffness by formula (calc/qtFloorCalcStiff.cpp)
    // The stiffness column of every tower's wall-direction table and each
    // tower's X and Y stiffness from the stored wall stiffnesses; nothing
    // while the project takes the stiffness from finite elements.
    void CalcKForGDB();
    // One tower's table (nothing when the storey does not hold the tower):
    // every row the projections of the tower's big walls (useStored: their
    // stored stiffness, else qtBigWall::CalcKForGDB; concrete walls times
    // the modulus ratio on the top frame storey, times 8 elsewhere) and of
    // the columns. The tower's X and Y stiffness take the same projections
    // on 0 and 90 degrees, whether or not the table has those rows.
    void CalcKForGDB(int towerID, std::vector<__WallAngArea>& table, int useStored);
    // The lateral stiffness (kN/m) by which a big wall of the storey counts
    // in the tables, before its projection: in a frame storey of a
    // bottom-frame building a concrete wall by its relative stiffness times
    // the modulus of the storey's wall concrete; elsewhere a concrete wall 8
    // times its stored (or, without useStored, its formula) stiffness; a
    // masonry wall that stiffness itself. The formula's stiffness is the
    // wall's CalcKForShearV times the modulus of its masonry (the storey's
    // for a concrete wall) x 1000, as qtBigWall::CalcStiffness stores it.
    double GetWallLateralStiff(const qtBigWall& wall, int useStored) const;
    // The tower's X and Y stiffness on this storey by the formula route
    // (kN/m), whatever route the run took; nothing is stored. 0 and 0 for a
    // tower the storey does not hold.
    void GetFormulaStiffXY(int towerID, double& kx, double& ky) const;
    // The tower's walls with their lateral stiffness (GetWallLateralStiff)
    // and its columns' stiffness along X and Y (kN/m) on this storey.
    void ProjectTower(int towerID, int useStored, std::vector<std::pair<const qtBigWall*, double>>& walls,
                      double& kcx, double& kcy) const;
    // Sums the columns' lateral stiffness along X (kx) and Y (ky) without
    // modulus, divided by 1000: B^3 H / h^3 along the B side and H^3 B / h^3
    // along the H side, turned by the column's rotation. Every column with
    // allColumns (a frame storey), except, when the walls take the boundary
    // columns (parameter 1108), a column at a joint of a wall along that
    // direction (within 45 degrees), which is the wall's; else only those on
    // a joint without walls. 0 and 0 for a tower the storey does not hold or
    // a storey height of 0.
    void CalcKofColForGDB(int towerID, int allColumns, double& kx, double& ky) const;
    void CalcColStiffByDValue();

    // ---------------------------------------------------------------- finite-element frames
    // (fea/qtFloorFea.cpp) The storey's frame list: made when missing, else
    // emptied, then filled by BuildFeaFrames.
    void CreateFeaFrames();
    // Frees the frame list; nothing without one.
    void DelFeaFrames();
    // The number of frames, building them first when the storey has none.
    int GetFeaFrameNum();
    // The frame list; null before CreateFeaFrames.
    std::vector<qtFeaFrame>* GetFeaFrames() { return m_pFeaFrames.get(); }
    // Fills frames (emptied first) with the frames of the storey: one per
    // axis run of its host storey, the big walls put on the frames their
    // runs lie on, each frame's grids ordered and its members and validity
    // set.
    static void BuildFeaFrames(qtFloor* storey, std::vector<qtFeaFrame>& frames);
    // (output/qtFeaTestDraw.cpp) Developer drawings. TestDrawFrames draws
    // every frame of the storey's list (made when missing), frame i on layer
    // i mod 5; TestFrame makes sure the list exists; DrawFrameMesh meshes one
    // frame's walls (an index outside the list: the frame with the most
    // grids) and draws the meshes side by side.
    void TestDrawFrames();
    void TestFrame(int flag);
    void DrawFrameMesh(int frameIndex);
    // Clears the current drawing and opens it for the mesh drawing of the
    // mesher files; draws nothing (the argument is not read).
    void DrawBigMesh(int flag);
    // (fea/qtMeshInput.cpp) The multi-wall dump "ruvQTMesh.txt" of the
    // storey's big walls in the project folder.
    void WriteQTMeshFile2() const;
    // The mesher input of the storey's longest big wall, "%d_%d.txt" (storey
    // number, big wall's index) in the project folder.
    void WriteQTMeshFileTest() const;

    // ---------------------------------------------------------------- storey loads and floor areas
    // (calc/qtFloorCalcLoad.cpp) The storey's own floor dead and live load
    // per tower from the transferred loads of this storey and of the towers
    // of the storey above standing on it (both clamped at 0), then the
    // gravity representative values (CalcGe).
    void CalcLoadOfFloor();
    // The walls' gravity representative values without the roof's live load
    // (GB 50011-2010 5.1.3): each tower's walls take dead + 0.5 x live x (1 -
    // the roof's part of the live load transferred to the storey). Runs after
    // every storey's own floor loads are known.
    void CalcWallGeWithoutRoofLive();
    // The tower's roof live load that has come down to this storey (kN): the
    // storey's own floor live load when it is the tower's roof, else what
    // reaches the storey above from the towers standing on this one.
    double GetRoofLiveReaching(int towerID) const;
    // The wall-beam loads of the top frame storey from the wall-beam load
    // library: element first + i of every list belongs to main beam i and
    // joint i. Lists shorter than that leave the beam or joint without load.
    void SetWBLoad(const std::vector<float>& a1, const std::vector<float>& a2, const std::vector<float>& a3,
                   const std::vector<float>& a4, const std::vector<float>& a5, const std::vector<float>& a6,
                   const std::vector<float>& a7, const std::vector<float>& a8, const std::vector<float>& a9,
                   const std::vector<float>& a10, const std::vector<float>& a11, const std::vector<float>& a12,
                   const std::vector<_qtWBDis>& dis, const std::vector<_qtNodeLoad>& nodeDead,
                   const std::vector<_qtNodeLoad>& nodeLive, size_t first);
    // Reads them back into the caller's lists (element first + i of b1 ..
    // b12, row first + i of ends, nodeDead and nodeLive); the caller sizes
    // the lists: a float list too short is grown, null row arrays are
    // skipped.
    void GetWBLoad(std::vector<float>& b1, std::vector<float>& b2, std::vector<float>& b3, std::vector<float>& b4,
                   std::vector<float>& b5, std::vector<float>& b6, std::vector<float>& b7, std::vector<float>& b8,
                   std::vector<float>& b9, std::vector<float>& b10, std::vector<float>& b11,
                   std::vector<float>& b12, float (*ends)[4], float (*nodeDead)[3], float (*nodeLive)[3],
                   size_t first) const;
    // Total area (mm2) of the host rooms of this storey that belong to the
    // tower; 0 without host storey or rooms.
    double GetRoomAreasOfTower(int towerID) const;
    // Floor area (mm2) of the tower on this storey (ResetFloorAreaByTower).
    double GetFloorArea(int towerID) const { return Get(m_vFloorArea, towerID); }
    void SetFloorArea(int towerID, double v) { Set(m_vFloorArea, towerID, v); }

    // ---------------------------------------------------------------- shear distribution
    // (calc/qtFloorCalcShear.cpp) The storey shear of every tower, applied
    // along each direction of the tower's wall-direction table, shared among
    // the tower's big walls by the floor diaphragm (GB 50011-2010 5.2.6:
    // rigid by stiffness, flexible by gravity load, semi-rigid the mean of
    // the two); each wall keeps its largest share and that direction's angle.
    // A share rule the walls cannot serve (no stiffness, no gravity load, an
    // unknown diaphragm code) falls back to the other measure with a warning
    // in the command window; shear that no wall can take is reported there.
    void CalcBigWallShearV();
    // Strengthened buildings: along a direction in which a wall (cosine
    // above 0.8) has more than 10 mm2 of concrete area, the walls there are
    // cleared and the walls with 10 mm2 or more carry the storey shear by
    // stiffness. When those have no stiffness the walls keep the ordinary
    // shares, with a warning.
    void CalcBigWallShearVForJDJGHNT();
    // The storey step, then each big wall's shear to its small walls.
    void CalcWallShearV();
    void CalcWallShearVForJDJGHNT();

    // ---------------------------------------------------------------- user settings of walls and columns
    // Their bodies come with the walls and the user-settings file.
    void GetSWallSet(std::vector<qtSWallSet>& out, int jg, int czq, int zhq, int add) const;
    void SetSWallSet(const std::vector<qtSWallSet>& sets, int jg, int czq, int zhq, int add);
    void ClearSWallSetOfWall(int jg, int czq, int zhq, int add);
    void GetColSet(std::vector<qtColSet>& out) const;
    void SetColSet(const std::vector<qtColSet>& sets);
    void ClearColSetOfCol();
    // (appraisal/qtFloorAppraisal.cpp) strengthening data of the storey.
    qtCol* GetColByColSet(const qtColSet& set);
    void ClearJGTypeOfWall();
    void ClearJDJGData();
    void ResetNewColWall();
    int GetNewSmallWallNum() const;
    int GetNewColNum() const;
    int HaveNewWallCol() const;
    int HaveJGMember(int withNew) const;
    double GetGePerArea(int towerID) const;
    double GetAreaOfTow(int towerID) const;
    void CalcJGEtak();
    void SetJGType2Wall(const std::vector<qtWall2JGType>& recs);
    void GetWall2JGType(std::vector<qtWall2JGType>& out) const;

    // ---------------------------------------------------------------- storey appraisal
    // (appraisal/qtFloorJianding.cpp)
    void Jianding();
    void CalcKsio();
    void CalcWallAreaOfTowForJD();
    void CalcKsioOfTowForJD();
    void CalcBetaJD();
    void JiaGu();
    // The appraisal lists emptied and λ 0: the storey holds no appraisal
    // values (a frame storey, a strengthening model without the existing
    // building's appraisal); its blocks and summaries print none.
    void ClearJDResult();
    int IsJDJGDataValid(int) const;
    int GetWallAreaIndexOfTow(int& i, int& j, int towerID, double angle) const;
    double GetWallAreaOfTow(int towerID, double angle, int kind) const;
    double GetWallAreaOfTowForJD(int towerID, double angle) const;
    double GetWallAreaOfTowForJDBySMWall(const qtSmallWall* w) const;
    double GetKsioOfTowForJD(int towerID, double angle) const;
    double GetJDLambda() const { return m_dJDLambda; }
    const std::vector<std::vector<double>>& GetJDWallArea() const { return m_vvJDWallArea; }
    const std::vector<std::vector<double>>& GetJDKsio0() const { return m_vvJDKsio0; }
    const std::vector<std::vector<double>>& GetJDBeta() const { return m_vvJDBeta; }
    const std::vector<std::vector<double>>& GetJDBetaC() const { return m_vvJDBetaC; }
    const std::vector<std::vector<double>>& GetJGEta() const { return m_vvJGEta; }
    const std::vector<std::vector<double>>& GetJGBetaS() const { return m_vvJGBetaS; }
    // Sets λ and the appraisal lists by tower position and direction row, as
    // the appraisal leaves them (reports are written from these).
    void SetJDLists(double lambda, std::vector<std::vector<double>> area, std::vector<std::vector<double>> ksio0,
                    std::vector<std::vector<double>> beta, std::vector<std::vector<double>> betaC,
                    std::vector<std::vector<double>> eta, std::vector<std::vector<double>> betaS) {
        m_dJDLambda = lambda;
        m_vvJDWallArea = std::move(area);
        m_vvJDKsio0 = std::move(ksio0);
        m_vvJDBeta = std::move(beta);
        m_vvJDBetaC = std::move(betaC);
        m_vvJGEta = std::move(eta);
        m_vvJGBetaS = std::move(betaS);
    }

    // ---------------------------------------------------------------- appraisal report blocks
    // (output/qtFloorOutputJD.cpp)
    void OutputJDJDOfFloor(CStringArray& lines, int towerID) const;
    void OutputJDJGOfFloor(CStringArray& lines, int towerID) const;
    void OutputJDOfFloor(CStringArray& lines, int towerID) const;
    void OutputJDAll(CStringArray& lines, int towerID) const;
    CString GetJDResultString(int towerID, int part) const;
    CString GetJGResultString(int towerID, int) const;

    // ---------------------------------------------------------------- column D-values, bottom-frame wind and joint areas
    // (calc/qtFloorCalcColStiff.cpp, calc/qtFloorCalcWind.cpp)
    // D-values of the columns on the host's continuous beam lines of one
    // tower (a line belongs to the tower of its first joint), projected on
    // each angle: k gets one value per angle. 0 (k untouched) with no angle,
    // a tower the storey does not hold, no host storey or no beam line.
    int CalcColStiffByDValue(int towerID, const std::vector<double>& angles, std::vector<double>& k);
    // The same into the stiffness column of a wall-direction table (all 0
    // first; they stay 0 when nothing is computed, and 0 is returned).
    int CalcColStiffByDValue(int towerID, std::vector<__WallAngArea>& table);
    // The tower's members of lateral resistance on this storey: each of its
    // big walls, and each continuous beam line of the host storey that holds
    // a column of the tower (only the tower's columns count in its
    // stiffness). Empty for a tower the storey does not hold.
    void GetLateralMembers(int towerID, std::vector<qtLateralMember>& members);
    // Plan extent (mm) of the tower's members to their outer faces: big
    // walls by their thickness, columns by their section, continuous beams
    // by their width (each about its own centre line), braces by their
    // joints. 1 when any was found; else 0 with the extents at +-9999999.
    int GetDKWindLayerMaxWidth(int towerID, double& xmin, double& xmax, double& ymin, double& ymax) const;
    // Widths across y and x of a set of towers: summed tower by tower
    // (summed != 0) or of their merged extent; 0 and 0 when none of them
    // has a member on the storey.
    void GetDKWindLayerMaxWidth(const std::vector<int>& towerIDs, double& widthY, double& widthX, int summed) const;
    // Widths of one tower; 0 and 0 without members.
    void GetDKWindLayerMaxWidth(int towerID, double& widthY, double& widthX) const;
    // Every joint of the storey in order, with the effective area (mm2) and
    // point of the tower's joints: the column's area times the modulus ratio
    // plus the small walls' shares by material (the joints of other towers
    // keep area 0 and the origin).
    void GetNodeEArea(int towerID, std::vector<qtNode*>& joints, gePoint2dArray& points, std::vector<double>& areas);

    // ---------------------------------------------------------------- text reports (output/qtFloorOutput.cpp)
    // The storey summary of one tower for the building report: the storey's
    // header box and its storey block (only the box when the storey does not
    // hold the tower).
    void OutputQTTotal(CStringArray& lines, int towerID) const;
    void OutputQTTotal(qtStdioFileEx& file, int towerID) const;
    // The storey block of one tower: heights, loads, seismic action, area,
    // stiffness, grades and the number of big walls; nothing when the storey
    // does not hold the tower.
    void OutputQTDetailEx(CStringArray& lines, int towerID) const;
    // The storey's detail report: per tower its box, its storey block, its
    // big walls by ascending number and its local-compression points.
    void OutputQTDetail(CStringArray& lines);
    void OutputQTDetail(qtStdioFileEx& file);

protected:
    // (fea/qtFeaRunOld.cpp) The older storey stiffness step: formula, or the
    // storey's finite-element pass; the storey's tables from the big walls.
    void CalcWallStiffness_old(int byFormula, HMODULE feLibrary);
    // The older form: no points, wall shares without the column faces, and
    // only the joints with an area are kept.
    void GetNodeEArea(int towerID, std::vector<qtNode*>& joints, std::vector<double>& areas);

    friend class qtTower;
    friend class qtGlobalData;
    friend class qtNode;
    friend class qtBigWall;
    friend class qtSmallWall;
    friend class qtSWallSeg;
    friend class qtPM2QTWall;
    friend class KiveltFun;

    // Position of the tower in the tower list; -1 when absent.
    int GetTowerIndex(int towerID) const;
    // 1 when every per-tower list (not the floor areas) and the vector of
    // wall-direction tables hold one entry per tower of the tower list, else
    // 0 (calc/qtFloorCalc.cpp).
    int IsTowVecSameSize() const;
    // Wall weight and additional weight of the towers of the storey above
    // that stand on the tower (the model's GetUpFloorWallWeight(Add)).
    double GetUpFloorWallWeight(int towerID) const;
    double GetUpFloorWallWeightAdd(int towerID) const;

    // Every per-tower list sized to the tower count with all entries 0, and
    // one empty wall-direction table per tower; with no tower all emptied.
    void InitParaOfTower();
    // Height, grades and mortar-type flag of every tower from the host's
    // current standard storey and the project's grade list (the host has
    // read this storey's standard storey). A storey without towers gets the
    // tower ID 1.
    void ResetParaOfTower();
    // Storey material type from the host's wall segments: 1, or 2, 3, 17
    // when that kind has more segments than kind 1 (the later wins).
    void ResetMatType();

    // The follow-up passes of the conversion, in their order.
    // Rebuilds the three maps from the lists and the host storey.
    void ResetWallMap();
    // One link per host wall segment, with its small walls, owner big wall
    // and grades; without withWalls the links get their host segments and
    // grades only (LinkWallsToSegments gives them their walls).
    void ResetPM2QtWallVec();
    void ResetPM2QtWallVec(bool withWalls);
    // The small walls and owner big walls of the links.
    void LinkWallsToSegments();
    // Big walls' towers from the host's tower of their first joint.
    void SetTowerIDofWall();
    // Every small wall registers its share at its joints.
    void SetSmallWallIDofNode();
    // The tower's mortar-type flag on its big and small walls.
    void SetMortarTypeOfWall();
    // One wall-direction table per tower from the big walls' areas.
    void CalcWallAngArea();
    // After a read: big walls rebind their small walls from the stored IDs.
    void ResetBWallPtrInSWall();
    void ResetBeamVec() { m_vBeams.clear(); }

    using FeaFrameList = std::vector<qtFeaFrame>;

    // Storey material type: the masonry material code of the storey's walls
    // (1, 2, 3 or 17), set by the storey conversion.
    int m_nMatType = kDefaultMatType;
    // The finite-element frame list (owned), made by the finite-element
    // subsystem.
    std::unique_ptr<FeaFrameList, qtFeaFrameListFree> m_pFeaFrames;
    // Seismic share ratios of the wall-beam walls (owned).
    std::unique_ptr<std::vector<double>> m_pQLWallSeismRatios;
    // Joints, columns and beams, in host order. Joints and columns point at
    // each other inside the storey.
    std::vector<qtNode> m_vNodes;
    std::vector<qtCol> m_vCols;
    std::vector<qtBeam> m_vBeams;
    std::vector<qtBigWall> m_vBigWalls;
    std::vector<qtSmallWall> m_vSmallWalls;
    std::vector<qtPM2QTWall> m_vPM2QTWalls;
    // Local-compression points under the beam ends, by value.
    std::vector<qtLocPress> m_vLocPress;
    // Member maps (owned): big walls by ID, host wall segments by index.
    // Made by Init. The small walls are found by their position: the first
    // m_nSmallWallsMapped of m_vSmallWalls, as many as there were when the
    // maps were last filled (0 when they were cleared; -1 before Init).
    std::ptrdiff_t m_nSmallWallsMapped = -1;
    std::unique_ptr<std::map<int, qtBigWall*>> m_pBigWallMap;
    std::unique_ptr<std::map<int, goxWallSeg*>> m_pPMWallMap;

private:
    double Get(const std::vector<double>& list, int towerID) const;
    void Set(std::vector<double>& list, int towerID, double v);
    // Entry 0 of a per-tower list (the first tower's value); 0.0 when empty.
    static double First(const std::vector<double>& list) { return list.empty() ? 0.0 : list.front(); }
    // Gives this storey maps, ratio list and frame list of its own, from
    // those of other.
    void CopyOwned(const qtFloor& other);
    // Points the copied joints and columns that pointed into the source's
    // lists at the same positions of this storey's lists.
    void RelinkMembers(const qtFloor& source);
    // Points the wall references of the members (big walls' small walls,
    // small walls' big wall, links' walls, joints' small walls) that lie in
    // the lists fromBig and fromSmall at the same positions of this storey's
    // lists (references past their ends or into neither list are dropped),
    // then rebuilds the two wall maps when the storey has them.
    void RelinkWalls(const std::vector<qtBigWall>& fromBig, const std::vector<qtSmallWall>& fromSmall);
    // The small-wall and big-wall maps over the lists (when the storey has
    // them).
    void RefillWallMaps();
    // The joints of the storey get the host's tower IDs; 1 when at least
    // one joint is in a tower.
    int ResetNodes();
    // The columns and beams from the host storey.
    void ResetColsBeams();
    // The two halves of CalcAllLoadOfWall: the take-down's answers for the
    // storey's joints and walls (host queries, the storey's standard storey
    // current), and their placing on the storey's walls and tower sums
    // (reads only the model and the storey).
    void AskWallLoads(qtWallLoadQueries& q) const;
    void PutWallLoads(const qtWallLoadQueries& q);
    // Big and small walls from the host's continuous walls (cut ahead into
    // split when it is given; CoverDataFromGox has checked that it fits).
    void ResetWalls(HostWallSplit* split = nullptr);

    int m_nIndex = 0;
    int m_nBottom = 0;
    // Per-tower lists, parallel to the tower-ID list.
    std::vector<double> m_vHeight;
    std::vector<double> m_vWallWeight;
    std::vector<double> m_vDeadLoad;
    std::vector<double> m_vLiveLoad;
    std::vector<double> m_vTransDeadLoad;
    std::vector<double> m_vTransLiveLoad;
    std::vector<double> m_vSeismForce;
    std::vector<double> m_vShear;
    std::vector<double> m_vGe;
    std::vector<double> m_vStiffX;
    std::vector<double> m_vStiffY;
    std::vector<double> m_vFloorArea;
    std::vector<double> m_vAddWeight;
    std::vector<int> m_vNotMixMor;
    std::vector<double> m_vGradeM;
    std::vector<double> m_vGradeMU;
    std::vector<double> m_vGradeCb;
    std::vector<double> m_vGradeCBeam;
    std::vector<double> m_vGradeCCol;
    std::vector<double> m_vGradeCWall;
    // One wall-direction table per tower, indexed like the per-tower lists.
    std::vector<std::vector<__WallAngArea>> m_vWallAngAreas;
    // Per free column (its place in m_vCols) what the finite-element frames
    // gave it along X (index 0: frames within 45 degrees of X) and along Y
    // (1): the member stiffness along the frame nearest the axis (dev, its
    // angle from the axis; -1 where no frame gave one).
    struct FeaFrameColumn {
        double dev[2] = {-1.0, -1.0};
        double k[2] = {0.0, 0.0};
    };
    std::map<size_t, FeaFrameColumn> m_mFeaFrameColumns;
    int m_nReserved = 0;  // kept in the storey record only
    std::vector<int> m_vTowerIDs;
    goxModelFloor* m_pGoxFloor = nullptr;  // not owned
    // Appraisal values, filled by the appraisal subsystem. Per tower and
    // direction: the outer index is the tower's position, the inner one the
    // row of its wall-direction table.
    std::vector<std::vector<double>> m_vvJDWallArea;  // wall section area at half the storey height
    std::vector<std::vector<double>> m_vvJDKsio0;     // base area ratio
    double m_dJDLambda = 0.0;                         // intensity influence factor
    std::vector<double> m_vJDTower;                   // cleared with the other values only
    std::vector<std::vector<double>> m_vvJDBeta;      // average seismic capacity index
    std::vector<std::vector<double>> m_vvJDBetaC;     // comprehensive seismic capacity index
    std::vector<std::vector<double>> m_vvJGEta;       // strength-increase factor after strengthening
    std::vector<std::vector<double>> m_vvJGBetaS;     // capacity index after strengthening
};
