// A small wall: one piece of a host continuous wall between openings, gaps
// and wall ends, the unit on which every masonry check runs. The storey owns
// its small walls by value in one list; each points back to the big wall it
// was cut from and holds its place on the host model (continuous wall,
// covered host wall segments, fractions, heights, length and thickness) in
// its segment record.
//
// The inherited ID is the wall's position in the storey's small-wall list.
// Lengths in mm, areas in mm2, forces in kN, angles in radians. The user's
// choices (transverse, bearing, added wall) are -1 for automatic, 0 or 1 when
// set.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtObject.h"
#include "qtSWallSeg.h"

class goxCntWall;
class goxJoint;
class goxModelFloor;
class goxRebarGrade;
class goxWallSeg;
class qtBigWall;
class qtCol;
class qtNode;
class qtFloor;
class qtJGType;
class qtNode;
class qtPM2QTWall;
class qtStdioFileEx;
struct qtCompressTerms;
struct qtShearTerms;

class qtSmallWall : public qtObject {
public:
    // Material code of a concrete wall.
    static constexpr int kConcreteMat = 6;
    // Limit of the joint count of the record.
    static constexpr unsigned kMaxRecordCount = 10000000;
    // A piece whose height-to-length ratio is above this is slender
    // (KiveltFun::kPierMaxRatio: it adds no stiffness).
    static constexpr double kSlenderRatio = 4.00001;

    qtSmallWall() = default;
    qtSmallWall(const qtSmallWall&) = default;
    qtSmallWall& operator=(const qtSmallWall&) = default;
    // Moving hands over the lists instead of copying them.
    qtSmallWall(qtSmallWall&&) noexcept = default;
    qtSmallWall& operator=(qtSmallWall&&) noexcept = default;
    ~qtSmallWall() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;
    // The small-wall record, with its segment record. Loading binds the host
    // joints and segments of the stored IDs in `floor` (null for those the
    // host no longer has) and fails (0) without `floor` or on a joint count
    // above 10,000,000 or a refused segment record. Storing writes the
    // joints by their host IDs; it always succeeds.
    virtual int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    // ---------------------------------------------------------------- drawing (output/qtSmallWallDraw.cpp)
    // The wall's label beside it for the drawing type (type 10: its
    // strengthening lines).
    void Draw(int drawType) const override;
    // The strengthening overlay (type 10 only): the strengthening lines in
    // the line type of the strengthening type's code.
    virtual void DrawJGWall(int drawType) const;
    // The appraisal detail text chosen by the six detail switches.
    CString GetShowJGDetail() const;
    // A short label for the type; 0 when there is none.
    int GetShowString(CString& text, int& failed, int drawType) const;

    // ---------------------------------------------------------------- identity
    // Position in the storey's small-wall list (the ID).
    int GetIndexInFloor() const { return ID; }
    void SetIndexInFloor(int index) { ID = index; }
    void SetNoInBWall(int no) { m_nNoInBWall = no; }
    int GetIndexInBigWall() const { return m_nIndexInBWall; }
    void SetIndexInBigWall(int index) { m_nIndexInBWall = index; }
    // Position in the big wall counted from 1.
    int GetNoInBWall() const { return m_nIndexInBWall + 1; }
    int GetTowerID() const { return m_nTowerID; }
    void SetTowerID(int id) { m_nTowerID = id; }
    int GetFloorID() const { return m_nFloorID; }
    void SetFloorID(int id) { m_nFloorID = id; }
    int GetBigWallID() const { return m_nBigWallID; }
    void SetBigWallID(int id) { m_nBigWallID = id; }
    // The big wall the piece was cut from (not owned); rebound after a read.
    qtBigWall* GetBigWall() const { return m_pBigWall; }
    void SetBigWall(qtBigWall* wall) { m_pBigWall = wall; }
    // The storey of the wall's storey ID in its model; null when none.
    qtFloor* GetOwnerFloor() const;
    // The big wall's number: the owner's, else that of the big wall of the
    // stored ID in the storey; 0 when neither is found.
    int GetBigWallNo() const;
    // The big wall's axis name; null without owner big wall.
    const wchar_t* GetAxisName() const;

    // ---------------------------------------------------------------- geometry
    const gePoint2d& GetStartPt() const { return m_ptStart; }
    const gePoint2d& GetEntPt() const { return m_ptEnd; }
    void GetPoint(gePoint2d& start, gePoint2d& end) const {
        start = m_ptStart;
        end = m_ptEnd;
    }
    void SetPoint(const gePoint2d& start, const gePoint2d& end) {
        m_ptStart = start;
        m_ptEnd = end;
    }
    gePoint2d GetCenterPt() const { return gePoint2d::MidPoint(m_ptStart, m_ptEnd); }
    qtSWallSeg& GetWallSeg() { return m_seg; }
    const qtSWallSeg& GetWallSeg() const { return m_seg; }
    void SetWallSeg(const qtSWallSeg& seg) { m_seg = seg; }
    double GetThick() const { return m_seg.GetThick(); }
    double GetLength() const { return m_seg.GetLength(); }
    double GetArea() const { return m_dArea; }
    // Area from the segment record.
    void CalcArea();
    // length^3 x thickness / 12.
    double CalcWallI() const;
    double GetAngle() const { return m_dAngle; }
    void SetAngle(double angle) { m_dAngle = angle; }
    int IsArcWall() const { return m_nArc; }
    void SetArcWall(int on) { m_nArc = on; }

    // ---------------------------------------------------------------- material
    int GetMatType() const { return m_nMatType; }
    void SetMatType(int type) { m_nMatType = type; }
    int IsConcrete() const { return m_nMatType == kConcreteMat ? 1 : 0; }
    int GetMortarType() const { return m_nMortarType; }
    void SetMortarType(int type) { m_nMortarType = type; }
    double GetMatGradeM() const { return m_dGradeM; }
    double GetMatGradeMu() const { return m_dGradeMU; }
    // Grades set by the user: M, MU and the user material flag 1.
    void SetUserMat(double M, double MU) {
        m_dGradeM = M;
        m_dGradeMU = MU;
        m_nUserMat = 1;
    }
    int IsUserSetMat() const { return m_nUserMat; }
    void SetUserSetMat(int on) { m_nUserMat = on; }
    // M and MU from the host's per-segment grades (0 first).
    void CalcMatGrade();
    int BHaveEndCol() const { return m_nEndCol; }
    void SetBHaveEndCol(int on) { m_nEndCol = on; }

    // ---------------------------------------------------------------- user choices and automatic flags
    int GetAcrossWall() const { return m_nAcross; }
    void SetBAcrossWall(int v) { m_nAcross = v; }
    int IsZHQUser() const { return m_nAcross > -1 ? 1 : 0; }
    // The transverse choice, else transverse unless the direction lies
    // within 45 degrees of the long axis of the wall's tower
    // (qtGlobalData::GetLongAxisOfTow; the drawing's x axis without one).
    int IsAcrossWall() const;
    int GetMainWall() const { return m_nMainWall; }
    void SetBMainWall(int v) { m_nMainWall = v; }
    int IsCZQUser() const { return m_nMainWall > -1 ? 1 : 0; }
    // The bearing choice, else self-bearing (0) when self weight + added
    // weight > 0.9 Ge.
    int IsMainWall() const;
    int GetJGAdd() const { return m_nJGAdd; }
    // The user's choice; it replaces a mark taken from the host model.
    void SetJGAdd(int v) {
        m_nJGAdd = v;
        m_bJGAddByHost = false;
    }
    // Added because the host model marks the wall new: counted as added,
    // but not a setting of the user's (not saved among them).
    void MarkJGAddByHost() {
        m_nJGAdd = 1;
        m_bJGAddByHost = true;
    }
    int IsJGAddByHost() const { return m_bJGAddByHost ? 1 : 0; }
    int IsJGAddUser() const { return m_nJGAdd > -1 ? 1 : 0; }
    // 0 while automatic, else the added-wall choice.
    int IsJGAdd() const { return m_nJGAdd < 0 ? 0 : m_nJGAdd; }
    int GetJGTypeID() const { return m_nJGTypeID; }
    void SetJGTypeID(int id) { m_nJGTypeID = id; }
    // Strengthening faces: 3 both faces.
    int GetJGLoc() const { return m_nJGLoc; }
    void SetJGLoc(int loc) { m_nJGLoc = loc; }
    void SetJGType(int id, int loc) {
        m_nJGTypeID = id;
        m_nJGLoc = loc;
    }
    int IsDblJG() const { return m_nJGLoc == 3 ? 1 : 0; }
    // 1 when one of the asked user settings is present, or the user set the
    // grades (whatever is asked); `fourth` is not consulted.
    int IsHaveUserSet(int jg, int bearing, int transverse, int fourth) const;
    // Resets the chosen user settings.
    void ClearSWallSetOfWall(int jg, int bearing, int transverse, int added);

    // ---------------------------------------------------------------- joints
    // The host joints on the piece in wall order, and their host IDs.
    void GetJointPtrVector(std::vector<goxJoint*>& out) const { out = m_vJoints; }
    const std::vector<goxJoint*>& GetJointPtrVector() const { return m_vJoints; }
    const std::vector<int>& GetJointIDVector() const { return m_vJointIDs; }
    // Replaces both lists; IDs of the non-null joints.
    void SetJointPtrVector(const std::vector<goxJoint*>& joints);
    // Appends the joint, and its ID when it is not null.
    void AddJointPtr(goxJoint* joint);
    // (walls/qtSmallWallJoint.cpp) Registers the wall at each of its joints
    // in the storey's joint list (the joint at the host joint's ID) with the
    // wall area it brings there: thickness x the wall's length on either
    // side of the joint within the wall's height at the joint. A wall
    // already registered at a joint has its share replaced. The walk stops
    // at the first joint its continuous wall does not hold.
    void SetSmallWallIDofNode(std::vector<qtNode>& nodes);

    // ---------------------------------------------------------------- report blocks (output/qtSmallWallOutput.cpp)
    // Lines of text, each ending in "\n": tipMode 0 indents them for the
    // reports, any other value leaves them bare for a tool tip.
    void OutputQTDetailBasic(CStringArray& lines, int tipMode) const;
    void OutputQTDetailV(CStringArray& lines, int tipMode) const;
    // The older layout of the seismic block (always indented).
    void OutputQTDetailV_old(CStringArray& lines) const;
    // The compression block; nothing for a concrete wall or one shorter
    // than 250 mm.
    void OutputQTDetailN(CStringArray& lines, int tipMode) const;
    // The whole wall: basic, seismic and compression blocks.
    void OutputQTDetail(CStringArray& lines) const;
    void OutputQTDetail(qtStdioFileEx& file) const;
    // The tool tip for a drawing type: the seismic block for 3 and 4, the
    // compression block for 5 and 6, nothing for 7 to 9, else the basic block.
    void OutputQTDetail(int drawType, CStringArray& lines) const;
    // The member information blocks.
    void OutputMemDetail(CStringArray& lines) const;
    void OutputMemDetail(qtStdioFileEx& file) const;
    // "横墙" or "纵墙".
    CString GetAcrossWallStr() const;
    // "big-wall number-position in the big wall", e.g. "5-2".
    CString GetNoString() const;

    // ---------------------------------------------------------------- loads and results
    double GetWallWeight(int withAdded = 0) const { return withAdded ? m_dWallWeight + m_dAddWeight : m_dWallWeight; }
    // Setting the weight also clears what its bands change below mid-height.
    void SetWallWeight(double w) {
        m_dWallWeight = w;
        m_dWeightBelowMidExtra = 0.0;
    }
    void AddWallWeight(double w) { m_dWallWeight += w; }
    // The own weight below half the storey height, which does not bear on
    // the section there: half of WW (the pier's strip and its columns stand
    // over the full height) plus what the bands over its openings change:
    // a band lies from its opening's top up, wholly above mid-height when
    // that top is.
    double GetWeightBelowMid() const { return 0.5 * m_dWallWeight + m_dWeightBelowMidExtra; }
    void AddWeightBelowMidExtra(double w) { m_dWeightBelowMidExtra += w; }
    double GetDeadLoad() const { return m_dDeadLoad; }
    void AddDeadLoad(double d) { m_dDeadLoad += d; }
    double GetLiveLoad() const { return m_dLiveLoad; }
    void SetLiveLoad(double l) { m_dLiveLoad = l; }
    void AddLiveLoad(double l) { m_dLiveLoad += l; }
    double GetAddWeight() const { return m_dAddWeight; }
    void SetAddWeight(double w) { m_dAddWeight = w; }
    // Self weight, dead and live load, shear V, axial force N, Ge and the
    // added weight back to 0.
    void ResetLoad();
    double GetShearV() const { return m_dShearV; }
    void SetShearV(double v) { m_dShearV = v; }
    double GetForceN() const { return m_dForceN; }
    void SetForceN(double n) { m_dForceN = n; }
    double GetGe() const { return m_dGe; }
    void SetGe(double ge) { m_dGe = ge; }
    double GetResistanceN() const { return m_dResistanceN; }
    void SetResistanceN(double n) { m_dResistanceN = n; }
    // Resistance N / axial force N; 0 without axial force.
    double GetResistanceNRatio() const;
    double GetResistanceV() const { return m_dResistanceV; }
    void SetResistanceV(double v) { m_dResistanceV = v; }
    // The verdicts of the storey report (output/qtSmallWallOutput.cpp): the
    // seismic shear check failed (never for a concrete wall); the compression
    // check failed (a masonry wall long enough to be checked).
    bool IsShearCheckFailed() const;
    bool IsCompressionCheckFailed() const;
    double GetStiffness() const { return m_dStiff; }
    void SetStiffness(double k) { m_dStiff = k; }
    void AddStiff(double k) { m_dStiff += k; }
    double GetMidColArea() const { return m_dMidColArea; }
    void SetMidColArea(double a) { m_dMidColArea = a; }
    double GetAsOfMidCol() const { return m_dMidColAs; }
    void SetAsOfMidCol(double as) { m_dMidColAs = as; }
    double GetAtaC() const { return m_dAtaC; }
    void SetAtaC(double v) { m_dAtaC = v; }
    double GetZtaC() const { return m_dZtaC; }
    void SetZtaC(double v) { m_dZtaC = v; }
    double GetSigma0() const { return m_dSigma0; }
    void SetSigma0(double v) { m_dSigma0 = v; }
    double GetSteelAsByCalc() const { return m_dSteelAsByCalc; }
    void SetSteelAsByCalc(double v) { m_dSteelAsByCalc = v; }
    double GetDisOfCrossWall() const { return m_dDisOfCrossWall; }
    void SetDisOfCrossWall(double d) { m_dDisOfCrossWall = d; }
    double GetH0() const { return m_dH0; }
    double GetBeta() const { return m_dBeta; }
    double GetCompressFai() const { return m_dFai; }
    double GetZXXS() const { return m_dZXXS; }
    void SetZXXS(double v) { m_dZXXS = v; }
    // Strength reduction from the host's per-segment values (0 first).
    void CalcZXXS();
    // Area (mm2) and steel (mm2) of the columns standing on the wall's joints.
    void CalcColAreaAs();

    // ---------------------------------------------------------------- lateral stiffness (calc/qtSmallWallStiff.cpp)
    // Lateral stiffness without the modulus (m) of the pier of the segment
    // record's height h and length l, t the thickness in m, r = h / l:
    // shear only t / (3 r) below 1, shear and bending t / (r^3 + 3 r) up to
    // 4, that / 20 above (GB 50011-2010 7.2.3). 0 when h is not above the
    // project's minimum wall height, and for a zero height, length or
    // thickness.
    double GetStiffWithoutE() const;
    // Stiffness := 0; with on: GetStiffWithoutE x the project's modulus
    // ratio x 1000.
    void CalcStiffness(int on);

    // ---------------------------------------------------------------- checks (calc/qtSmallWallCalc.cpp)
    // Ge = dead + 0.5 live (+ the added weight in a strengthening model).
    void CalcGe();
    // N = the larger of 1.35 dead + 0.98 live and 1.2 dead + 1.4 live.
    void CalcForceN();
    // sigma0 = (Ge - half the storey's own weight it carries) / area (kN/m2),
    // at half the storey height (GB 50011-2010 7.2.6); 0 for a wall without
    // area.
    void CalcSigma0();
    // gamma_RE (GB 50011-2010 7.2.7 with Table 5.4.2): 0.9 for a bearing
    // wall with constructional columns at both of its ends (the end-column
    // flag), 1.0 for other bearing walls, 0.75 for a self-bearing wall; the
    // 2001 edition gives the same values.
    double GetGamaRE() const;
    double GetGamaRE2001() const;
    // gamma_beta by material; alpha by mortar grade; modulus ratio by material.
    double GetGamabeta() const;
    double GetAlpha() const;
    double GetERatio(double concreteRatio) const;
    // fv, fvE (with the stored sigma0) and f, kN/m2; 0 when not finite.
    double GetFv() const;
    double GetFve() const;
    double Getf() const;
    double GetfForCompress() const;
    double GetfForCompress(double) const;
    // The concrete columns on the wall's joints, each once. skipEnds leaves
    // out the columns at the piece's own ends: a column at an end joint of
    // the big wall, or one whose section reaches an end of the piece (its
    // joint no farther from that end than half its width along the wall);
    // sizeRule (with skipEnds) keeps only sections that GB 50011-2010
    // 7.2.7-3 counts (240 x 240, 240 x 190 in a 190 wall).
    void GetMidCol(std::vector<qtCol*>& out, int skipEnds, int sizeRule) const;
    // Sets the end-column flag from the piece's own ends: 1 when a concrete
    // column stands at each of them (as GetMidCol tells ends), else 0. A wall
    // without storey or joints keeps the flag it has. Returns the flag.
    int CalcEndCol();
    // The figures of the seismic shear capacity (GB 50011-2010 7.2.7) from
    // the wall's present state (sigma0 as stored): A, fvE, gamma_RE and the
    // middle columns that 7.2.7-3 counts: those strictly inside the piece
    // that pass the size rule, where no gap between them and the piece's
    // ends exceeds 4 m; eta_c 1.1 only where none exceeds 3 m; zeta_c 0.5
    // for one, 0.4 for more; Ac held to 0.25 A for an outer longitudinal
    // wall, 0.15 A for any other; the bars held within 0.6 % to 1.4 % of
    // each column's own section.
    qtShearTerms GetShearTerms() const;
    // eta_c and zeta_c of GetShearTerms.
    void CalcAtacZeta();
    // The column figures of GetShearTerms: As of the counted columns, fy,
    // Ac (held), ft (area-weighted), fy As as counted, ft Ac; all 0 where
    // 7.2.7-1 holds. skipEnds is not read (end columns never count).
    void CalcMidColAsfyAcft(int skipEnds, double& As, double& fy, double& Ac, double& ft, double& fyAs,
                            double& ftAc) const;
    void GetMidColAsfyAcft(int skipEnds, double& As, double& fy, double& Ac, double& ft, double& fyAs,
                           double& ftAc) const;
    double GetMidColAsfy(int skipEnds) const;
    // The figures of the composite wall of GB 50003-2011 8.2.7, where the
    // piece meets 8.2.9 (a column at each of its ends, no two neighbouring
    // columns more than 4 m apart): every concrete column on its joints,
    // each taken by the piece's part of it (a column at a junction is shared
    // by the joint's share list among the walls that meet there); otherwise
    // composite 0 and the column figures 0.
    qtCompressTerms GetCompressTerms() const;
    // The column figures of GetCompressTerms; null outputs skipped.
    void GetAllMidColPara(double& Ac, double& fc, double& As, double& fy, double* fcAc, double* fyAs,
                          double* spacing, double* width, double* eta) const;
    // Seismic shear capacity (GB 50011-2010 7.2.7) and the horizontal bars
    // needed for 1.3 V; a concrete wall takes only its stiffness.
    void CalcResistanceV(int withBeamReduce);
    // The same for a concrete or concrete-layered wall (0.15 fc A / 0.85).
    void CalcResistanceVHNT(int withBeamReduce);
    // Axial compression capacity: phi f A (GB 50003-2011 5.1.1), or the
    // composite wall's phi_com [f An + eta (fc Ac + fy As)] (8.2.7) where
    // GetCompressTerms says composite; phi, H0 and the wall's own beta.
    void CalcResistanceN();
    double GetMatGradeCWall() const;
    // The host storey's masonry-wall bar grades (code 1 without host storey).
    void GetWallBarGrade(goxRebarGrade& horizontal, goxRebarGrade& vertical) const;
    goxRebarGrade GetWallHoriBarGrade() const;
    goxRebarGrade GetWallVertBarGrade() const;
    // The grade of the horizontal bars that CalcResistanceV gives a masonry
    // wall short of 1.3 V (fyh Ash of GB 50011-2010 7.2.7-3): the host
    // storey's masonry-wall bar grade, HRB335 (code 2) without one or for
    // a code the grade table does not hold.
    static goxRebarGrade GetShearBarGrade(const qtFloor* storey);
    // Concrete area for the concrete-wall check.
    double GetAreaOfHNT(int on) const;
    // Reduction of walls on frame beams (1.0 unless on the first masonry
    // storey over a bottom frame with wall-beam ratios).
    double CalcBeamLoadReduce() const;
    // The factor the wall's shear capacity Rv carries for standing on a
    // wall-beam span of the bottom frame (CalcBeamLoadReduce, applied by
    // CalcResistanceV on the first masonry storey); 1.0 where Rv was worked
    // without it: a concrete wall, a concrete-faced wall of the
    // strengthening's own check, any other storey. A wall of the
    // strengthened building standing in the existing one carries the factor
    // of its existing wall, whose capacity it raises.
    double GetRvWallBeamFactor() const;

    // ---------------------------------------------------------------- appraisal and strengthening values
    double GetSigma0JD() const { return m_dJD[0]; }
    double GetRatioOfKsi() const { return m_dJD[2]; }
    double GetRatioOfBW() const { return m_dJD[3]; }
    double GetBetaJD() const { return m_dJD[6]; }
    double GetBetaCJD() const { return m_dJD[7]; }
    double GetEta0() const { return m_dEta0; }
    double GetEta() const { return m_dEta; }
    double GetEtaK0() const { return m_dEtaK0; }
    double GetEtaK() const { return m_dEtaK; }
    double GetColJGRatio() const { return m_dColJGRatio; }
    double GetBetaSJG() const { return m_dBetaSJG; }
    // Column strengthening ratio + eta - 1.
    double GetEtaAll() const { return m_dColJGRatio + m_dEta - 1.0; }
    double GetAreaOfFlrJD() const { return m_dJD[1]; }
    // The wall's net section at half the storey height that the appraisal
    // sums by direction (mm2, GB 50023-2009 5.2.13): GetArea with each
    // junction with the walls crossing it counted once over the storey (a
    // wall ending on a wall that runs through stops at its face, two walls
    // ending at a corner share it, two running through share the crossing);
    // GetArea for a wall placed without host segments.
    double GetAreaJD() const;
    double GetKasioJD() const { return m_dJD[5]; }
    double GetBigWallTowerRatioJD() const { return m_dJD[4]; }
    // One appraisal value by its slot (0 sigma0 .. 7 beta_c); other slots
    // are ignored.
    void SetJDValue(int slot, double v) {
        if (slot >= 0 && slot < 8)
            m_dJD[slot] = v;
    }
    // Section area (mm2) as given, for a piece placed without host segments.
    void SetArea(double area) { m_dArea = area; }

    // ---------------------------------------------------------------- appraisal and strengthening of the wall
    // (appraisal/qtSmallWallAppraisal.cpp)
    void InitJDData();
    void InitJGData(int withAdd);
    void InitJDJGData(int withAdd);
    int HaveWindow() const;
    void CalcAreaOfFlrJD();
    void CalcKsio();
    void Jianding();
    void JiaGu();
    void CalcJGEta();
    void CalcJGEtaCol();
    void CalcJGEtak();
    int IsJGAdd(int slabCounts, int newCounts) const;
    // 0 when the wall's strengthening type has no factor for the wall's
    // masonry (the strand mesh on anything but fired brick), else 1.
    int HasFactorTable(const qtJGType* T) const;
    // The part of the wall's length that the host model marks new, 0 .. 1;
    // set with the added flag after each conversion, not stored.
    double GetNewLenRatio() const { return m_dNewLenRatio; }
    void SetNewLenRatio(double r) { m_dNewLenRatio = r; }
    double GetEta0ForShow() const;
    double GetEtaForShow() const;
    double GetWallElevation(int left, int right, int third) const;
    int GetHoleWallH(double& farH, double& nearH, int side) const;
    // Weight of the strengthening layer, kN.
    double CalcJGWeight() const;
    void ResetJGWeight();

    // ---------------------------------------------------------------- appraisal report blocks
    // (output/qtSmallWallOutputJD.cpp)
    void OutputQTDetailJDJD(CStringArray& lines, int tipMode) const;
    void OutputQTDetailJDJG(CStringArray& lines, int tipMode) const;
    void OutputQTDetailJD(CStringArray& lines, int tipMode) const;

    // ---------------------------------------------------------------- height-to-length ratio
    // Height over length of the segment record; 0 without either.
    double GetGKRatio() const;
    double GetGKB() const { return GetGKRatio(); }
    int IsGKBGreatThan4() const { return GetGKRatio() > kSlenderRatio ? 1 : 0; }

    // ---------------------------------------------------------------- tests
    // Equal start and equal end points under tol (the same object: 1).
    int IsPointEquTo(const qtSmallWall* other, const xTol& tol) const;
    // The same, or the other wall reversed.
    int IsPointEquToEx(const qtSmallWall* other, const xTol& tol) const;
    // 1 when p projects onto the piece (line, or the arc about the first
    // covered segment's grid centre).
    int IsPtOnWall(const gePoint2d& p) const;
    // 1 when f lies between the start and the end fraction.
    int IsInParaSpan(double f) const;
    // Whether this is the first (0) or last (1) small wall of its big wall;
    // with skipSlender, slender or missing pieces before it do not count.
    int IsCntWallStartEndSWall(int atEnd, int skipSlender) const;
    int IsCntWallStartSWall(int skipSlender) const { return IsCntWallStartEndSWall(0, skipSlender); }
    int IsCntWallEndSWall(int skipSlender) const { return IsCntWallStartEndSWall(1, skipSlender); }

    // ---------------------------------------------------------------- segment record
    goxCntWall* GetCntWallPtr() const { return m_seg.GetCntWallPtr(); }
    void SetCntWallPtr(goxCntWall* wall) { m_seg.SetCntWallPtr(wall); }
    double GetParaStart() const { return m_seg.GetParaStart(); }
    double GetParaEnd() const { return m_seg.GetParaEnd(); }
    void GetParaSpan(double& start, double& end) const { m_seg.GetParaSpan(start, end); }
    void SetParaSpan(double start, double end) { m_seg.SetParaSpan(start, end); }
    void SetHoleLen(double left, double right) { m_seg.SetHoleLen(left, right); }
    void GetPMWallVector(std::vector<goxWallSeg*>& out) const { m_seg.GetPMWallVector(out); }
    const std::vector<goxWallSeg*>* GetPMWallVector() const { return m_seg.GetPMWallVector(); }
    void SetPMWallVector(const std::vector<goxWallSeg*>& walls) { m_seg.SetPMWallVector(walls); }
    void AddPMWallPtr(goxWallSeg* wall) { m_seg.AddPMWallPtr(wall); }
    void GetPMWallIDVector(std::vector<int>& out) const { m_seg.GetPMWallIDVector(out); }
    void GetPMWallIDVector(std::vector<int>& ids, std::vector<int>& codes) const { m_seg.GetPMWallIDVector(ids, codes); }
    void GetPMWallAreaID(std::vector<int>& numbers, std::vector<double>& areas) const {
        m_seg.GetPMWallAreaID(numbers, areas);
    }
    void ResetGoxWallID() { m_seg.ResetGoxWallID(); }
    int IsWallSegAvailable() const { return m_seg.IsAvailable(); }
    int IsHaveCntWallStart() const { return m_seg.IsHaveCntWallStartEnd(0); }
    int IsHaveCntWallEnd() const { return m_seg.IsHaveCntWallStartEnd(1); }
    int IsHaveCntWallStartEnd(int atEnd) const { return m_seg.IsHaveCntWallStartEnd(atEnd); }
    double GetSWallLeftH() const { return m_seg.GetLeftH(); }
    double GetSWallRightH() const { return m_seg.GetRightH(); }
    // Start and end point from the segment record's points on the host
    // segments.
    void ResetStartEndPt();
    void GetNodeArea(std::vector<int>& ids, std::vector<double>& areas) const {
        m_seg.GetNodeArea(m_vJoints, ids, areas);
    }
    void GetNodeArea(std::vector<int>& ids, gePoint2dArray& points, std::vector<double>& areas) const {
        m_seg.GetNodeArea(m_vJoints, ids, points, areas);
    }
    void GetNodeArea(const qtFloor* floor, std::vector<int>& ids, gePoint2dArray& points,
                     std::vector<double>& areas) const {
        m_seg.GetNodeAreaConsiderCol(floor, m_vJoints, ids, points, areas);
    }
    // Registers the wall on the links of its host segments.
    void SetPM2QTWallData(std::vector<qtPM2QTWall>& links) { m_seg.SetPM2QTWallData(m_pBigWall, this, links); }

    // ---------------------------------------------------------------- host binding
    // Joint pointers from their stored IDs in `floor` (all null without it),
    // then the segment record's segments. The continuous wall is kept.
    void ResetGoxModelPtr(const goxModelFloor* floor);

protected:
    void SetMatGradeMu(double MU) { m_dGradeMU = MU; }

private:
    int m_nNoInBWall = 0;
    int m_nIndexInBWall = 0;
    int m_nTowerID = 0;
    int m_nFloorID = 0;
    int m_nBigWallID = 0;
    qtBigWall* m_pBigWall = nullptr;  // not owned
    gePoint2d m_ptStart;
    gePoint2d m_ptEnd;
    qtSWallSeg m_seg;
    double m_dArea = 0.0;
    int m_nMatType = 1;
    int m_nMortarType = 1;
    double m_dGradeM = 0.0;
    double m_dGradeMU = 0.0;
    int m_nEndCol = 0;
    double m_dAngle = 0.0;
    int m_nArc = 0;
    int m_nAcross = -1;
    double m_dStiff = 0.0;
    std::vector<goxJoint*> m_vJoints;  // not owned
    std::vector<int> m_vJointIDs;
    double m_dWallWeight = 0.0;
    // Stored in the result file's slot after the added weight (0 in files
    // written before it held this: half of WW then).
    double m_dWeightBelowMidExtra = 0.0;
    double m_dDeadLoad = 0.0;
    double m_dLiveLoad = 0.0;
    double m_dShearV = 0.0;
    double m_dForceN = 0.0;
    double m_dGe = 0.0;
    double m_dResistanceN = 0.0;
    double m_dResistanceV = 0.0;
    double m_dMidColArea = 0.0;
    double m_dMidColAs = 0.0;
    double m_dAtaC = 0.0;
    double m_dZtaC = 0.0;
    double m_dSigma0 = 0.0;
    double m_dSteelAsByCalc = 0.0;
    double m_dDisOfCrossWall = 0.0;
    double m_dH0 = 0.0;
    double m_dBeta = 0.0;
    double m_dFai = 0.0;
    double m_dZXXS = 1.0;
    double m_dAddWeight = 0.0;
    int m_nMainWall = -1;
    int m_nUserMat = 0;
    // Appraisal values in stored order: sigma0, a second value, ratio of
    // ksi, ratio of BW, two further values, beta JD, beta CJD.
    double m_dJD[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_nJGAdd = -1;
    bool m_bJGAddByHost = false;  // not stored: marked again after each reading
    double m_dNewLenRatio = 0.0;   // not stored: set again after each reading
    int m_nJGTypeID = -1;
    int m_nJGLoc = 0;
    double m_dEta0 = 1.0;
    double m_dEta = 1.0;
    double m_dEtaK0 = 1.0;
    double m_dEtaK = 1.0;
    double m_dColJGRatio = 1.0;
    double m_dBetaSJG = 1.0;
};

// (output/qtSmallWallDraw.cpp) Moves the wall's two end points sideways by
// the offset of the first host wall segment that lies off its grid line;
// 0 (points on the wall's own axis) when none does, and for no wall.
int OffsetSmallWallLine(const qtSmallWall* wall, gePoint2d& start, gePoint2d& end);
