// A big wall: one continuous wall run of a storey as the host model draws it
// (a run of grids from joint to joint along one wall line), with the host
// objects it came from, the small walls cut from it (pointers into the
// storey's small-wall list, which owns them), the height-thickness records of
// its stretches between cross walls, and the totals and check results of the
// whole wall.
//
// Units: lengths mm, areas mm2, forces kN, angles radians; sigma0, fv and fvE
// kN/m2.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <cstddef>
#include <vector>

#include "qtObject.h"
#include "qtWallGHB.h"

class goxCntWall;
class qoiXDataDict;
class goxColSectRecordset;
class goxJoint;
class goxModelFloor;
class goxWallSeg;
class qtAxis;
class qtCol;
class qtFloor;
class qtPM2QTWall;
class qtSmallWall;
class qtStdioFileEx;
class gePoint2dArray;
struct qtWallMeshSeg;
struct qtMaterial;
struct qtShearTerms;

class qtBigWall : public qtObject {
public:
    qtBigWall() = default;
    // Copies every field; host pointers and small-wall pointers as they are
    // (the copy points at the same small walls), the records by value.
    qtBigWall(const qtBigWall&) = default;
    qtBigWall& operator=(const qtBigWall&) = default;
    // Moving hands over the lists instead of copying them.
    qtBigWall(qtBigWall&&) = default;
    qtBigWall& operator=(qtBigWall&&) = default;
    ~qtBigWall() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;
    // The big-wall record of the result file. Loading needs the host storey
    // (0 without it) and binds the host continuous wall, joints and segments
    // by their stored indices; indices that no longer resolve leave null
    // pointers and clear the model-matches-host flag. The small-wall pointers
    // are bound afterwards by SetWallPtr. Counts above kMaxRecordCount fail.
    int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    // ---------------------------------------------------------------- drawing (output/qtBigWallDraw.cpp)
    // Forwards to DrawNew.
    void Draw(int drawType) const override;
    // One label beyond the wall's left (near-horizontal) or lower end.
    virtual void DrawNew(int drawType) const;
    // The height-thickness ratio of every checked stretch, each with its own
    // picking set (kind 16) written into `pick`.
    void DrawGHB(qoiXDataDict& pick) const;

    // Limit of the counted lists of the record.
    static constexpr unsigned kMaxRecordCount = 10000000;

    // ---------------------------------------------------------------- import (walls/qtBigWallImport.cpp)
    // Builds the big wall and its small walls from host continuous wall
    // `wall` of host storey `floor`: the pieces of the splitting are moved
    // into smallWalls[firstSlot ..] (slots past the list's end are appended
    // within its capacity) and nextSlot receives the slot after the last.
    // Returns 1 when built. Returns 0 and changes nothing (nextSlot not
    // written) when the wall has no grids, when a host item it refers to is
    // missing (storey, wall, joint; a warning in the command window names
    // the wall), or when smallWalls has no room for the pieces in its
    // entries and capacity (the list never moves here: big walls point into
    // it).
    // With placed >= 0 the wall's pieces were cut ahead and already lie in
    // smallWalls from firstSlot on (placed of them): they are taken there
    // instead of being cut again.
    int CoverDataFromGox(goxModelFloor* floor, goxCntWall* wall, int index, int storeyID, int firstSlot,
                         std::vector<qtSmallWall>& smallWalls, int& nextSlot, int placed = -1);
    // Makes this wall the owner of the links of its segments: for each of its
    // segment IDs, the first link whose host segment has that index.
    void SetBigWallInPM2QTWall(std::vector<qtPM2QTWall>& links);
    // The small walls lying between two host joints of the wall (either
    // order), with a tolerance of 5 mm at the joints; returns their number.
    size_t GetSmallWallsBetweenJoints(const goxJoint* a, const goxJoint* b, std::vector<qtSmallWall*>& out) const;
    // Distance (mm) of host joint k of the wall from its joint 0 along the
    // grids (goxCntWall::Length(0, k)); 0 out of range or without host wall.
    double GetJointDistance(int k) const;
    // Wall length L and start piece e0 by the wall-length switch (with the
    // cross walls' end pieces while it is on); both 0 without host wall. A
    // small wall's fractions are of L; joint k lies at
    // (GetJointDistance(k) + e0) / L.
    void GetWallLenAndStart(double& length, double& start) const;
    // The concrete columns of the storey at the wall's joints (inner: without
    // the first and last joint; sizeRule with inner: only columns passing
    // the section-size rule for the wall's thickness), each once.
    void GetMidCol(std::vector<qtCol*>& out, int inner, int sizeRule) const;

    // Wall weight, dead and live load, shear, axial force, Ge and added
    // weight to 0.
    void ResetLoad();
    // Totals from the small walls; each starts from 0.
    void CalcWallWeight();
    // Each small wall's added weight from its strengthening layer, and their
    // sum; its body comes with the strengthening weights of the small walls.
    void CalcJGWeight();
    void CalcDeadLoad();
    void CalcLiveLoad();
    // Each small wall's Ge = dead + 0.5 x live (+ its added weight in a
    // strengthening model), and their sum; with roofLiveRatio the part of
    // the live load that comes from the roof, which Ge leaves out (GB
    // 50011-2010 5.1.3).
    void CalcGe(double roofLiveRatio = 0.0);
    // A load at host joint j: a first or last joint goes wholly to the first
    // or last small wall when that piece reaches the joint; an inner joint
    // to the piece holding it, or, in an opening between two pieces, to both
    // by the lever rule. Weight, dead and live are added to the small walls.
    // 1 when placed, 0 when the wall has no small walls, j is not one of its
    // joints, or j is an end joint that an opening keeps from every piece.
    int DistributeNodeLoadToSmlWall(const goxJoint* j, double weight, double dead, double live);
    // A point load to the first small wall the point lies on, else to the
    // one GetMinDisWallTo gives; 0 without small walls.
    int DistributeNodeLoadToSmlWall(const gePoint2d& p, double dead, double live);
    // A host segment's loads to the small walls from the segment's start on.
    void DistributePMWallLoad(int segmentIndex, double dead, double live, double weight);
    qtSmallWall* GetMinDisWallTo(const gePoint2d& p) const;

    // ---------------------------------------------------------------- accessors
    const gePoint2d& GetStartPt() const { return m_ptStart; }
    const gePoint2d& GetEndPt() const { return m_ptEnd; }
    void GetNodeIDVector(std::vector<int>& out) const { out = m_vNodeIDs; }
    const std::vector<int>& GetNodeIDVector() const { return m_vNodeIDs; }
    void SetNodeIDVector(const std::vector<int>& ids) { m_vNodeIDs = ids; }
    void GetJointPtrVector(std::vector<goxJoint*>& out) const { out = m_vJoints; }
    std::vector<goxJoint*>& GetJointPtrVector() { return m_vJoints; }
    const std::vector<goxJoint*>& GetJointPtrVector() const { return m_vJoints; }
    void SetJointPtrVector(const std::vector<goxJoint*>& joints) { m_vJoints = joints; }
    void GetPMWallIDVector(std::vector<int>& out) const { out = m_vPMWallIDs; }
    const std::vector<int>& GetPMWallIDVector() const { return m_vPMWallIDs; }
    void GetPMWallVector(std::vector<goxWallSeg*>& out) const { out = m_vPMWalls; }
    std::vector<goxWallSeg*>* GetPMWallVector() { return &m_vPMWalls; }
    const std::vector<goxWallSeg*>* GetPMWallVector() const { return &m_vPMWalls; }
    void SetPMWallVector(const std::vector<goxWallSeg*>& segs) { m_vPMWalls = segs; }
    void GetSmallWallIDVector(std::vector<int>& out) const { out = m_vSmallWallIDs; }
    void SetSmallWallIDVector(const std::vector<int>& ids) { m_vSmallWallIDs = ids; }
    std::vector<qtSmallWall*>* GetSmallVec() { return &m_vSmallWalls; }
    const std::vector<qtSmallWall*>* GetSmallVec() const { return &m_vSmallWalls; }
    void GetSmallVec(std::vector<qtSmallWall*>& out) const { out = m_vSmallWalls; }
    // The i-th small wall; null outside 0 .. count - 1.
    qtSmallWall* GetSmallWall(int i) const;
    int GetSWallCount() const { return static_cast<int>(m_vSmallWalls.size()); }
    // Stiffness of the i-th small wall; nothing for an i outside the list.
    void SetSWallStiff(int i, double k);

    // The object ID; the setter also gives it to every small wall as its big-wall ID.
    int GetIndexInFloor() const { return ID; }
    void SetIndexInFloor(int index);
    int GetNoInFloor() const { return m_nNoInFloor; }
    void SetNoInFloor(int no) { m_nNoInFloor = no; }
    int GetAxialID() const { return m_nAxialID; }
    void SetAxialID(int id) { m_nAxialID = id; }
    // Setters marked "also the small walls" write the value into every
    // small wall as well.
    int GetTowerID() const { return m_nTowerID; }
    void SetTowerID(int id);  // also the small walls
    int GetFloorID() const { return m_nFloorID; }
    void SetFloorID(int id);  // also the small walls
    int IsArcWall() const { return m_nArc; }
    void SetArcWall(int on);  // also the small walls
    int BHaveEndCol() const { return m_nEndCol; }
    void SetBHaveEndCol(int on);  // also the small walls
    void SetBAcrossWall(int flag) { m_nAcross = flag; }
    // Takes the transverse flag on which all its small walls agree
    // (qtSmallWall::IsAcrossWall); 1 when it did, 0 when they disagree or
    // there is none.
    int SetAcrossBySmallWalls();
    int GetMortarType() const { return m_nMortarType; }
    void SetMortarType(int type, int toSmallWalls);
    int GetMatType() const { return m_nMatType; }
    void SetMatType(int type, int toSmallWalls);
    goxCntWall* GetCntWallPtr() const { return m_pCntWall; }
    void SetCntWallPtr(goxCntWall* wall) {
        m_pCntWall = wall;
        DropPlacement();
    }

    double GetAngle() const { return m_dAngle; }
    void SetAngle(double a) { m_dAngle = a; }
    double GetLength() const { return m_dLength; }
    double GetArea() const { return m_dArea; }
    double GetThick() const { return m_dThick; }
    double GetStiffness() const { return m_dStiffness; }
    void SetStiffness(double k) { m_dStiffness = k; }
    double GetMaxShearAng() const { return m_dMaxShearAng; }
    void SetMaxShearAng(double a) { m_dMaxShearAng = a; }
    double GetDeadLoad() const { return m_dDeadLoad; }
    double GetLiveLoad() const { return m_dLiveLoad; }
    double GetShearV() const { return m_dShearV; }
    // The amplification of the seismic shear of the frame storeys of a
    // bottom-frame building (GB 50011-2010 7.2.4) that the wall's shear is
    // due with: its tower's factor in the direction of its largest shear
    // when the wall stands in a frame storey, else 1.0.
    double GetFrameShearRatio() const;
    void SetShearV(double v) { m_dShearV = v; }
    double GetForceN() const { return m_dForceN; }
    void SetForceN(double n) { m_dForceN = n; }
    double GetGe() const { return m_dGe; }
    void SetGe(double ge) { m_dGe = ge; }
    double GetResistanceV() const { return m_dResistanceV; }
    // The storey report's verdict (output/qtBigWallOutput.cpp): the seismic
    // shear check failed (never for a concrete wall).
    bool IsShearCheckFailed() const;
    double GetAddWeight() const { return m_dAddWeight; }
    void SetAddWeight(double w) { m_dAddWeight = w; }
    double GetZXXS() const { return m_dZXXS; }
    void SetZXXS(double r) { m_dZXXS = r; }
    // Column factors and stress of the shear check, inner-column sums.
    double GetAtaC() const { return m_dAtaC; }
    double GetZtaC() const { return m_dZtaC; }
    double GetSigma0() const { return m_dSigma0; }
    double GetAc() const { return m_dAc; }
    double GetAs() const { return m_dAs; }
    const wchar_t* GetAxisName() const { return m_strAxisName.GetString(); }
    void GetColSect(goxColSectRecordset&) const {}
    const std::vector<int>& GetCrossWallJoints() const { return m_vCrossJoints; }
    const std::vector<qtWallGHB>& GetWallGHBVector() const { return m_vWallGHB; }
    std::vector<qtWallGHB>& GetWallGHBVector() { return m_vWallGHB; }

    // ---------------------------------------------------------------- derived queries
    int IsConcrete() const { return m_nMatType == 6 ? 1 : 0; }
    // Bearing wall unless wall weight + added weight > 0.9 Ge.
    int IsMainWall() const;
    // The transverse flag when set (0 or more); else by the angle.
    int IsAcrossWall() const;
    double GetWallWeight(int withAdd) const { return withAdd ? m_dWallWeight + m_dAddWeight : m_dWallWeight; }
    // 0 for an arc wall, else thickness x length.
    double GetAllArea() const;
    // Sum of the small walls' lengths.
    double GetLengthWithoutHole() const;
    // -1 for the first joint ID, 1 for the last, else 0.
    int IsEndNode(int jointID) const;
    // The host wall's i-th joint; null when i is not below its joint count.
    goxJoint* GetJoint(size_t i) const;
    // Host index of the host wall's i-th joint; 0 out of range.
    int GetJointIDByIndex(int i) const;
    // The storey of the wall's storey ID in the owner (or current) model.
    qtFloor* GetOwnerFloor() const;
    // 0 .. n - 1 for its n small walls.
    void GetSWallIDs(std::vector<int>& out) const;
    // Storey-wide IDs of its small walls, in order.
    void GetSWallIDVecOfFloor(std::vector<int>& out) const;
    qtWallGHB* GetWallGHB(int i);
    const qtWallGHB* GetWallGHB(int i) const;
    // The record whose stretch holds the point; null when none. Comes with
    // the plan-picking helpers (KiveltFun::IsPtOnCurve, qtWallGHB::GetEndPoints).
    qtWallGHB* GetWallGHBByPt(const gePoint2d& p);
    // a = n + 2, b = 2n + 2 for a host wall of n grids.
    void GetCornerNodeID(int& a, int& b) const;

    // ---------------------------------------------------------------- geometry of the whole wall
    // Area (sum of the small walls' areas, each recomputed from its
    // placement) and thickness (area over the sum of their lengths).
    void CalcArea();
    // The same; without recalcPieces the small walls' own areas are taken
    // as they stand (worked out when they were cut).
    void CalcArea(bool recalcPieces);
    // Direction from the first joint to the last; also the small walls'.
    void CalcAngle();
    // Name of the host axis of the host wall's first grid; empty when none.
    void ResetAxisName();
    // Number of axis changes along the segments, plus 1; 0 without segments.
    int GetAxisNum() const;
    // The runs of the wall's grids on one host axis each, in wall order.
    void GetQTAxis(std::vector<qtAxis>& runs) const;
    // Sum of opening height x width over the wall's segments.
    double GetDKArea() const;
    // Section areas of the storey columns at the first and the last joint.
    void GetBKZArea(double& first, double& last) const;
    // Length-weighted sum of (h1 + h2) over the segments, over their lengths.
    double GetAverageHeight() const;
    // After reading: small-wall pointers from the stored IDs in the storey.
    void SetWallPtr();
    // Before writing: small-wall IDs from the small walls.
    void SetSWallID();
    // After the host model was reloaded: host pointers from the stored
    // indices (all null without host storey); the small walls get the wall.
    void ResetGoxModelPtr(goxModelFloor* floor);

    // ---------------------------------------------------------------- material (walls/qtBigWall.cpp)
    // Mortar and block grade: area-weighted means of the small walls' grades
    // (recalc: each small wall first recomputes its own). A wall of zero
    // area keeps 0.
    void CalcMatGrade(int recalc);
    // Strength reduction: area-weighted mean of the small walls' (1.0
    // without small walls or with zero area).
    void CalcZXXS();
    // The stored grade while the wall has no small walls, 0.0 once it has any.
    double GetMatGradeM() const;
    double GetMatGradeMu() const;

    // ---------------------------------------------------------------- lateral stiffness (calc/qtBigWallStiff.cpp)
    // Mode 0: the sum of the small walls' stiffnesses; any other mode: the
    // tower's masonry modulus x CalcKForShearV x 1000 (0 without storey).
    void CalcStiffness(int mode);
    // Relative stiffness for sharing the storey shear: the pier groups of
    // CalcKByJGJ (in a frame storey with the frame columns as flanges); a
    // concrete wall of a masonry storey whose pier groups give a stiffness
    // takes the sum of its perforated runs instead (each run a stretch of
    // grids that all carry a wall segment).
    // With `parts`, it is sized to the small walls and each one's part of
    // the result (E-free, as the result) is stored there: the share of the
    // wall's shear it takes under the formula route.
    double CalcKForShearV(std::vector<double>* parts = nullptr) const;
    // Sum over the pier groups (split at doors reaching above 0.8 of the
    // storey) of KiveltFun::GetStiffOfBWall, each group over the clear
    // height of the doors that cut it off, in series with the band over the
    // doors; `parts` as for CalcKForShearV.
    double CalcKByJGJ(std::vector<double>* parts = nullptr) const;
    // The small walls' weights by which the wall's shear is shared under the
    // formula route: their parts of CalcKForShearV (kept by CalcStiffness,
    // else worked out now).
    std::vector<double> GetPierShareK() const;
    // How the wall works along direction theta (rad) under a rigid floor:
    // c1 the mean of |cos| of the angle between theta and the wall's
    // tangent, c2 the mean of cos^2, along its length (a curved wall by its
    // small walls, weighted by their stiffness: by finite elements when
    // `byFinite`, else by formula; by length when they have none). A
    // straight wall: c1 = |cos(theta - angle)|, c2 = c1^2.
    void DirectionFactors(double theta, int byFinite, double& c1, double& c2) const;
    // The same for one small wall of the wall (its own arc).
    void PieceDirectionFactors(const qtSmallWall& piece, double theta, double& c1, double& c2) const;
    // The unit tangent of the wall at a point on it, pointing from its first
    // joint towards its last: the chord's direction on a straight wall, at
    // right angles to the radius on a curved one.
    geVector2d TangentAt(const gePoint2d& p) const;
    // Where column `col` standing at host joint `joint` of the wall lies
    // along it, signed, from the wall's first joint (mm): the joint's
    // distance along the wall and the column centre's offset along the
    // wall's tangent there. An offset across the wall does not move it
    // along; a column at the first joint set off outwards stands before it.
    // A joint not on the wall: the centre's distance from the wall's start.
    double ColumnAlong(const goxJoint& joint, const qtCol& col) const;
    // Stiffness of the whole wall for the storey stiffness ratio of a
    // bottom-frame building, CalcKForShearV (0 for another structure type);
    // the argument is not read.
    double CalcKForGDB(int) const;

    // ---------------------------------------------------------------- checks
    // Their bodies come with the wall checks and stiffness.
    // gamma_RE (GB 50011-2010 7.2.7 with Table 5.4.2): 0.75 for a
    // self-bearing wall, 0.9 for a bearing wall with columns at both end
    // joints, else 1.0; the 2001 edition gives the same values.
    double GetGamaRE() const;
    double GetGamaRE2001() const;
    // The figures of the seismic shear capacity (GB 50011-2010 7.2.7) of the
    // whole wall from its present state (sigma0 as stored): the inner
    // columns of counting size (240 x 240, 240 x 190 in a 190 wall) count
    // where no gap between them and the wall's ends exceeds 4 m, as
    // qtSmallWall::GetShearTerms tells.
    qtShearTerms GetShearTerms() const;
    double GetFv() const;
    double GetFve() const;
    void GetMidColAsfyAcft(double& As, double& fy, double& Ac, double& ft, double& fyAs, double& ftAc) const;
    double GetMidColArea() const;
    double GetAsOfMidCol() const;
    double GetMidColAsfy() const;
    double CalcBeamLoadReduce() const;
    // The factor Rv carries for the wall-beam spans below (CalcBeamLoadReduce,
    // on the first masonry storey over a bottom frame); 1.0 where Rv was
    // worked without it, and in a strengthening model, where Rv is the sum
    // of the small walls' capacities.
    double GetRvWallBeamFactor() const;
    void CalcResistanceV(int reduce);
    void CalcResistanceVHNT(int reduce);
    void CalcResistanceVForJG();
    void CalcForceN();
    void CalcResistanceN();
    void CalcGHB();
    void CalcGHB2010();
    void CalcSmallWallShearV();
    void CalcSmallWallShearVForJDJGHNT();
    void SetShearV0();
    double GetAreaOfHNT(int flag) const;
    void GetMatList(std::vector<qtMaterial>& mats, const std::vector<qtCol*>* columns) const;

    // ---------------------------------------------------------------- report blocks (output/qtBigWallOutput.cpp)
    // Lines of text, each ending in "\n": tipMode 0 indents them for the
    // reports, any other value leaves them bare for a tool tip.
    void OutputQTDetailBasic(CStringArray& lines, int tipMode) const;
    void OutputQTDetailV(CStringArray& lines, int tipMode) const;
    // The older layout of the seismic block (always indented).
    void OutputQTDetailV_old(CStringArray& lines) const;
    // The whole wall: basic and seismic blocks, its small walls and its
    // height-thickness records.
    void OutputQTDetail(CStringArray& lines) const;
    void OutputQTDetail(qtStdioFileEx& file) const;
    // The tool tip for a drawing type: the seismic block for 3 and 4,
    // nothing for 5 to 8, else the basic block.
    void OutputQTDetail(int drawType, CStringArray& lines) const;
    // The member information blocks.
    void OutputMemDetail(CStringArray& lines) const;
    void OutputMemDetail(qtStdioFileEx& file) const;
    // "横墙" or "纵墙".
    CString GetAcrossWallStr() const;

    // (fea/qtMeshInput.cpp) The mesher input of this wall alone, its host
    // wall's grids as pieces (metres, like every mesher input); height gets
    // the pieces' length-weighted mean height + base. An empty file without
    // host wall or small walls; counter rises by one when written.
    void WriteMeshFile(CString path, goxModelFloor* modelFloor, double base, int& counter, double& height,
                       std::vector<qtWallMeshSeg>& segs, gePoint2dArray& outline) const;
    // One block "*QTCntWall" of the storey's multi-wall dump, standing at
    // elevation (mm); blockNo and elevation move on past it. Nothing without
    // host wall or small walls.
    void WriteMeshFile(goxModelFloor* modelFloor, qtStdioFileEx& file, int& blockNo, double& elevation) const;

protected:
    // Each small wall computes its column areas.
    void CalcColAreaAs();
    // Their bodies come with the wall checks.
    void CalcSigma0();
    void CalcAtacZeta();
    // The concrete columns on the inner joints that pass the size rule of
    // GB 50011-2010 7.2.7-3, each once, and their joints' positions along
    // the wall (mm, in the frame of the small walls' fractions).
    void GetInnerShearColumns(std::vector<const qtCol*>& cols, std::vector<double>& at) const;
    // Store the grade; the flag changes nothing.
    void SetMatGradeM(double m, int) { m_dM = m; }
    void SetMatGradeMu(double mu, int) { m_dMU = mu; }

    // Constructional-column factors of the whole wall (GB 50011-2010 7.2.7),
    // as its shear capacity takes them (GetShearTerms): zeta_c by the count
    // of its middle columns, eta_c by their own spacing.
    void GetEtacZeta(double& etac, double& zeta) const;

    int m_nNoInFloor = 0;                  // number shown to the user, ID + 1 at import
    int m_nTowerID = 0;
    int m_nFloorID = 0;
    int m_nAxialID = 0;                    // carried and archived only
    std::vector<int> m_vNodeIDs;           // host joint indices, first to last
    std::vector<goxJoint*> m_vJoints;      // the same joints (not owned)
    int m_nMortarType = 1;
    int m_nMatType = 1;                    // 6 concrete wall
    double m_dM = 0.0;                     // mortar grade
    double m_dMU = 0.0;                    // block grade
    std::vector<int> m_vPMWallIDs;         // host wall-segment indices, in order
    std::vector<goxWallSeg*> m_vPMWalls;   // the same segments (not owned)
    std::vector<int> m_vSmallWallIDs;      // storey-wide IDs of the small walls
    goxCntWall* m_pCntWall = nullptr;      // not owned
    int m_nEndCol = 0;                     // a column at both end joints
    gePoint2d m_ptStart;
    gePoint2d m_ptEnd;
    std::vector<int> m_vCrossJoints;       // joint positions where cross walls meet
    std::vector<qtWallGHB> m_vWallGHB;     // one per stretch between cross walls
    double m_dLength = 0.0;
    double m_dAngle = 0.0;
    double m_dArea = 0.0;
    double m_dThick = 0.0;
    double m_dStiffness = 0.0;
    // Each small wall's part of the formula stiffness (CalcKForShearV's
    // parts), kept by CalcStiffness for the sharing of the wall's shear.
    std::vector<double> m_vPierShareK;
    double m_dMaxShearAng = 0.0;
    double m_dWallWeight = 0.0;
    double m_dDeadLoad = 0.0;
    double m_dLiveLoad = 0.0;
    double m_dAtaC = 0.0;                  // eta_c of the shear check
    double m_dZtaC = 0.0;                  // zeta_c of the shear check
    double m_dSigma0 = 0.0;
    double m_dAc = 0.0;                    // inner constructional columns
    double m_dAs = 0.0;
    CString m_strAxisName;
    double m_dSpare[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double m_dShearV = 0.0;
    double m_dForceN = 0.0;
    double m_dGe = 0.0;
    double m_dResistanceV = 0.0;
    int m_nArc = 0;
    int m_nAcross = -1;                    // -1 by the angle, 0 longitudinal, 1 transverse
    double m_dAddWeight = 0.0;
    int m_nSpare = -1;
    double m_dZXXS = 1.0;                  // strength reduction (appraisal)
    std::vector<qtSmallWall*> m_vSmallWalls;  // in the storey's list (not owned)

private:
    // Where the wall's joints lie along it, asked for by every joint and
    // segment load placed on the wall: L and e0 of GetWallLenAndStart and
    // each joint's distance from joint 0. Worked out on first use and kept
    // while the host wall and the wall-length switches are those it was
    // worked out with (host items do not change while the model points at
    // them); binding a host wall drops it.
    struct Placement {
        const goxCntWall* wall = nullptr;
        int considerCross = 0;
        int peerSet = 0;
        double length = 0.0;
        double start = 0.0;
        std::vector<double> jointDistances;
    };
    const Placement* GetPlacement() const;
    void DropPlacement() { m_placement = Placement(); }
    mutable Placement m_placement;
};
