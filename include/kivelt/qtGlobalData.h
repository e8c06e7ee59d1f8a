// The global model object: the root of the masonry model of one project. It
// owns the project record, the storeys, the towers with their links and
// tower-on-tower trees, the column rebar groups, the strengthening types, the
// per-storey user settings, the calculation state and the display state.
//
// One instance is the current model (Global); a second holds the model of the
// existing building in appraisal mode (GlobalOld); a third pointer names the
// instance a file is being read into.
#pragma once
#include <afx.h>
#include <goxCmdMng/qoiTypes.h>

#include <map>
#include <utility>
#include <vector>

#include "qtCalc3DPara.h"
#include "qtColBarGroup.h"
#include "qtColSet.h"
#include "qtFloor.h"
#include "qtMemID.h"
#include "qtProject.h"
#include "qtSWallSet.h"
#include "qtTowIDPara.h"
#include "qtTowLink.h"
#include "qtTower.h"
#include "qtVersion.h"

class goxWallSeg;
class qtInputMoniter;
class qtStdioFileEx;
class qtJGType;
class qtSmallWall;

class qtGlobalData {
public:
    qtGlobalData();
    qtGlobalData(const qtGlobalData&) = default;
    qtGlobalData& operator=(const qtGlobalData&) = default;
    // Empties the static ID maps; the strengthening types are not deleted.
    virtual ~qtGlobalData();
    // (model/qtGlobalDataFile.cpp) The model's result-file layout. The
    // one-argument form reads the records in place into the lists already
    // present; SerializeForCreate sizes the lists from the file and is the
    // form the result file uses. Storing fails (0) when a record cannot be
    // written whole.
    virtual int Serialize(CArchive& ar);
    virtual int SerializeForCreate(CArchive& ar);
    // (output/qtGlobalDataDraw.cpp) Rebuilds the plan view for the drawing
    // type; zoom != 0 zooms to the extents afterwards.
    virtual void Draw(int zoom);
    // Redraws and saves the drawing of the type for one storey (every storey
    // for floor < 0; once for the types from 21 up) as NAME (and NAME.dwg
    // when saveDwg), one PDF page each when savePdf. 0 without storeys (or
    // for a storey the model does not have); -1 when a file or page could
    // not be written (each is named in the command window), else 1.
    int SaveDWYFile(int drawType, int floor, int saveDwg, int savePdf);

    // ---------------------------------------------------------------- lifecycle
    // Creates the current model object and the one of the existing building
    // (at library load).
    static void InitInstance();
    // Clears and deletes both and removes the debug output files (at unload).
    static void ExitInstance();
    static void InitInstanceOld();
    static void ExitInstanceOld();

    static qtGlobalData* Global() { return s_instance; }
    static qtGlobalData* GlobalOld() { return s_instanceOld; }
    static void SetPtrWhenReadFile(qtGlobalData* p) { s_pWhenReadFile = p; }
    static qtGlobalData* GetPtrWhenReadFile() { return s_pWhenReadFile; }

    // Version of the data file being read; the record readers test it.
    static const qtVersion& GetFileVersion() { return s_fileVersion; }
    // True when the file being read is of version v or newer.
    static bool FileVersionFrom(const qtVersion& v) { return s_fileVersion.CompareTo(v) != COMPARE_LESS; }
    // True when the file being read is strictly newer than version v.
    static bool FileVersionAfter(const qtVersion& v) { return s_fileVersion.CompareTo(v) == COMPARE_GREATER; }

    // The tool-tip monitor on the host view, created once and enabled.
    static void AddInputMoniter();
    static void RemoveInputMoniter();
    static qtInputMoniter* GetInputMoniter() { return s_pMoniter; }

    // Test parameter 1 of the current model: the debug output channels write
    // only while it is set.
    static int GetTestPara(int which);
    void SetTestPara(int value) { m_nTestPara = value; }
    // Developer switches, both 1 at start: 1 chooses the "ruv" twins of the
    // host's load take-down queries (else the plain ones), 2 the whole-model
    // finite-element run (else the per-storey route). 0 for any other
    // switch, whose setting is not stored.
    static int GetTestFlag(int which);
    static void SetTestFlag(int which, int value);

    static const qtVersion gVersionNo;  // the program's own version, head of the result file
    static qtColBarGroup s_defColBarGroup;
    static std::map<qtMemID, qtMemID> s_mapSWallID2Old;
    static std::map<qtMemID, qtMemID> s_mapSWallID2New;
    static std::map<int, int> s_mapFlrID2Old;
    static std::map<int, int> s_mapFlrID2New;

    // ---------------------------------------------------------------- construction and clearing
    // Calculation state, flags and the rebar-group list back to their start
    // (the default group first).
    void InitData();
    // InitData, then no storeys, towers, tower map or links; the strengthening
    // assignments of the small-wall settings are cleared, and so are the
    // pads kept for the next calculation.
    void ClearData();
    // ClearData, the pads of the storeys' points (KeepTypedPads) kept for
    // the next calculation of the points: the model is to be made anew from
    // the host model, by the conversion or after an edit of the host model.
    // The storeys are freed on a thread of their own, until
    // WaitForClearedStoreys.
    void ClearDataKeepingPads();
    // Returns once the storeys of the last ClearDataKeepingPads are freed.
    static void WaitForClearedStoreys();

    // ---------------------------------------------------------------- pads kept through a new calculation
    // The pads the user gave local-compression points are part of the
    // user's input: a calculation that makes the points anew puts each back
    // on the point of its storey and joint (qtFloor::CalcLocPress).
    // Keeps a copy of every point that has a pad (type other than 0), in
    // place of a kept pad of the same storey and joint.
    void KeepTypedPads();
    // Hands over, and forgets, the kept pads of one storey.
    std::vector<qtLocPress> TakeKeptPads(int storeyID);
    const std::vector<qtLocPress>& GetKeptPads() const { return m_vKeptPads; }
    // The command-window line of a kept pad that no point of its storey and
    // joint takes back: "第%d层节点编号%d的%s已无对应的局压节点，未予保留。".
    static void ReportLostPad(const qtLocPress& pad);

    // ---------------------------------------------------------------- lookups
    qtFloor* GetFloor(int storeyID);
    const qtFloor* GetConstFloor(int storeyID) const;
    const qtFloor* GetFloor(int storeyID) const { return GetConstFloor(storeyID); }
    // The tower at that position; null for a position outside the list.
    qtTower* GetTower(int index) {
        return index >= 0 && static_cast<size_t>(index) < m_vTowers.size() ? &m_vTowers[static_cast<size_t>(index)]
                                                                            : nullptr;
    }
    int GetFloorNum() const { return static_cast<int>(m_vFloors.size()); }
    // Number of towers; 1 when the project does not calculate by tower.
    int GetTowNum() const;
    qtFloor* GetCurrentFloor();
    // The storey above when it holds that tower.
    qtFloor* GetUpFloor(int storeyID, int towerID);
    int GetQTTowIDFromPreID(int hostNumber) const;
    int GetPreIDFromQTTowID(int towerID) const;
    void GetTowIDs(std::vector<int>& ids) const;
    // The small wall of that storey and wall index; null when either part is
    // negative or there is no such wall. Built with the small walls.
    qtSmallWall* GetSmallWallByID(int storeyIndex, int wallIndex);
    qtSmallWall* GetSmallWallByID(const qtMemID& id);

    // ---------------------------------------------------------------- appraisal model (built with the appraisal)
    // The small wall of the existing-building model matching a wall of the
    // current one; {-1, -1} when there is none.
    static qtMemID GetSmallWallIDByNew(int storeyID, int wallID);
    static void ResetIndexOfSmallWall(int rebuild);
    static void ResetIndexOfFlr(int rebuild);
    void ResetJDJGModelType();
    // (appraisal/qtGlobalDataAppraisal.cpp) Reads the existing building's
    // saved appraisal result into the second model object. Without force
    // and outside a strengthening model nothing is read: -1 in appraisal
    // mode, else 0. 1 when read (the storey and small-wall maps rebuilt);
    // 2 when not (the second model emptied, the model type set by the
    // appraisal file's presence).
    int ReadJDData(int force);
    // The user settings read and applied, the model type derived, the
    // appraisal model read: the steps after a conversion or an opening.
    void ReadJGDataAll();
    // A strengthening model is appraised against the existing building's
    // appraisal, read back from "JDJG\JDJG.qt" with the conversion. 1 when
    // it was read (and in every other model); 0 when not, and with print the
    // reason and what to run first in the command window.
    int CheckJDDataOfOld(int print) const;
    // The appraisal values of every storey and small wall emptied and the
    // appraisal blocks of the reports switched off: a run whose appraisal
    // was refused shows none.
    void ClearJDResult();
    // Interactive placement: small walls are picked on the host plan
    // (qtMemberSel::SelSWall, small walls highlighted), each selection's
    // walls get strengthening type typeID on both faces or on the side of
    // the picked wall edge (an ID of no type clears the type and its faces),
    // and the plan is redrawn after each selection; concrete walls are left.
    // Returns the pick's code that ended it: negative when cancelled, 0 for
    // a selection that named no small wall (Enter on nothing).
    int SetJGTypeToWallBySel(int typeID, int bothFaces);
    qtJGType* GetJGTypeByID(int id) const;
    // Copies the appraisal run into the appraisal folder "JDJG\" (only in an
    // appraisal model with the switch on): the copies are made into a fresh
    // folder that replaces "JDJG\" only when every copy of an existing file
    // succeeded. 1 when done or nothing to do; 0 after a failure (named in
    // the command window), the old folder left whole.
    int BackupJDResultFile();
    // 1 when the appraisal result file exists, else 0 with a message.
    static int CheckJDResultFile(int, int);

    // ---------------------------------------------------------------- appraisal mode, type list and model maps
    // (appraisal/qtGlobalDataAppraisal.cpp)
    static int IsJDJG();
    static int IsJDModel();
    static int IsJGModel(int* isFull = nullptr);
    static int IsNotJDJGModel();
    static int GetJDFlrNum();
    void SetJDJGModelType(int);
    int IsJGTypeIDValid(int id) const;
    int GetJGTypeEnumByID(int id) const;
    int GetJGTypeIDByIndex(int index) const;
    void GetJGType(int rows[][10], int& n) const;
    void SetJGType(int rows[][10], int n);
    void SetJGType(const std::vector<qtJGType*>& types);
    static int GetFlrIDByNew(int storeyID);
    static int GetFlrIDByOld(int storeyID);
    static qtFloor* GetFlrByNew(const qtFloor* f);
    static qtFloor* GetFlrByOld(const qtFloor* f);
    static qtMemID GetSmallWallIDByOld(int storeyID, int wallID);
    static int GetSmallWallIDByNew(int& storeyID, int& wallID, int s, int w);
    static int GetSmallWallIDByOld(int& storeyID, int& wallID, int s, int w);
    static qtSmallWall* GetSmallWallByNew(const qtSmallWall* w);
    static qtSmallWall* GetSmallWallByOld(const qtSmallWall* w);

    // ---------------------------------------------------------------- appraisal run and reports
    // (output/qtGlobalDataJDOutput.cpp)
    void Jianding();
    // The appraisal reports, each 1 when every file was written (0 after a
    // failure, reported by a message) and 1 with the switch off.
    int OutputQTJianding();
    int OutputQTTotalJD();
    int OutputQTDetailJD();

    // ---------------------------------------------------------------- picking and member information
    // (output/qtMemberInfo.cpp) The kind of member that picks and highlights
    // use: 4 big walls, any other value small walls (8).
    static void ResetMemberSelType(int kind);
    // Picks members on the result plan one after the other until the user
    // ends picking, each time writing the picked member's detail to the
    // project's "qtMemInf.out" and opening it with the shell. The walls
    // offered are big walls for wallLevel 4, small walls otherwise; on the
    // height-thickness drawing (7) stretches, on the local-compression
    // drawing (8) also compression points. A file that cannot be created
    // ends the picking with one command-window line naming it.
    static void OutputMemberInfo(int wallLevel);

    // ---------------------------------------------------------------- result comparison
    // Saves the current results of every storey as a comparison set: the
    // archive dataFile, its text export textFile (both null: the project
    // folder's "QTruvData_%d.out" and "QTRUV_%d.out" with the value of test
    // switch 2), and numbered copies of the storey reports, the building
    // report and the project's result file. A storey with more walls than a
    // set may hold is refused with a command-window line and nothing is
    // written. 1 when the set was written whole.
    int TestSaveResultForCompare(const wchar_t* dataFile, const wchar_t* textFile);


    // ---------------------------------------------------------------- bottom frame
    static int IsFrame();
    int GetFrameNum() const;
    // A storey of the bottom frame: it has no storey report, appraisal
    // report or appraisal backup.
    bool IsFrameStorey(const qtFloor& storey) const;
    // The storeys above the bottom frame (every storey without one), in
    // storey order.
    std::vector<qtFloor*> GetMasonryFloors();
    qtFloor* GetFrameFloor();
    qtFloor* GetFrameUpFloor();
    // (output/qtGlobalDataDKLoad.cpp) The hand-over to the frame design: one
    // joint record per joint of the top frame storey with the overturning
    // joint forces (cases 3 to 6) and one shear record per tower.
    // FillDKLoad puts them into Plunor's load data set, emptied first, with
    // the project's folder and name; nothing is saved, so that the wall-beam
    // records can join them before the one save. 1 filled; -1 nothing to
    // hand over (no bottom frame or no frame storey), the data set untouched.
    int FillDKLoad();
    // The load data set as it stands saved as "DKLoad.dat" in one piece (a
    // temporary file renamed into place). 1 saved; 0 not saved: the
    // previous file is left as it was and one command-window line names the
    // file and the cause. The data set is kept.
    static int SaveDKLoad();
    // The hand-over alone: FillDKLoad, SaveDKLoad, the data set emptied
    // afterwards. 1 saved, 0 not saved, -1 nothing to hand over.
    int WriteDKLoadFile();
    // The wall-beam construction rules (GB 50003-2011 7.3.2 and 7.3.12)
    // for the walls of the first masonry storey that stand on main beams of
    // the top frame storey and for those beams: one message per wall or beam
    // and broken rule, naming it, the rule and its value (a wall's mortar
    // "砂浆" below M10 or blocks "块体" below MU10, a beam's concrete below
    // C30, more than 18 m of masonry above the frame). 1 when met or without
    // bottom frame; 0 when broken or a storey is missing.
    int CheckDKWallBeam(CStringArray& messages) const;
    // The materials of a wall of the first masonry storey (host segment
    // index) against the wall-beam rules (GB 50003-2011 7.3.12): 1 when its
    // mortar is below M10, 2 when its blocks are below MU10, both added; M
    // and MU receive the lowest grades of its small walls (its segment's
    // grades without them).
    int CheckWBeamWallGrades(int upperWallIndex, double& M, double& MU) const;
    // Height of the masonry above the top frame storey at a joint of that
    // storey (mm): from its top to the top of the highest storey that holds
    // the joint's place; 0 without a storey above.
    double GetMasonryHeightAboveFrame(const goxJoint* frameJoint) const;
    // The spans the wall-beam calculation relieved by the code's wall-beam
    // action and the spans it checked; -1 for both before a calculation.
    void SetWBeamSpanCounts(int relieved, int checked) {
        m_nWBeamSpansRelieved = relieved;
        m_nWBeamSpansChecked = checked;
    }
    void GetWBeamSpanCounts(int& relieved, int& checked) const {
        relieved = m_nWBeamSpansRelieved;
        checked = m_nWBeamSpansChecked;
    }
    // Drawing types 41 (dead, case 1) and 42 (live, case 2): the top frame
    // storey's plan with the line and joint loads of "DKLoad.dat".
    void DrawDKLoad(int drawType) const;

    // ---------------------------------------------------------------- levels (mm)
    double GetStuctBottom() const;
    double GetGroundH() const;
    double GetLevelBase() const;
    int GetFloorIDOnGround() const;
    qtFloor* GetFloorOnGround();
    // Highest storey top minus lowest storey bottom; 0 without storeys.
    double GetTotalHeight() const;
    // Masonry unit weight of a tower, kN/m3 (built with the storey loads).
    double GetWallVolWeightOfTow(int towerID) const;
    // Binds every storey to the host storeys again after the host model was
    // reloaded (built with the result file).
    void ResetGoxModelPtr();

    // ---------------------------------------------------------------- drawing layers and line types
    qoiObjectID GetLayerID(int index) const;
    void SetLayer(int index) const;
    qoiObjectID GetLineTypeID(int index) const;
    void SetLineTypeID(int index) const;
    void TestAddLayer();
    // (output/qtFeaTestDraw.cpp) Builds the finite-element frames of every
    // storey once and drops them; draws the frames of the storey of that ID,
    // built afresh (nothing for an unknown ID).
    void TestCreateFrames();
    void TestDrawFrame(int storeyID);

    // ---------------------------------------------------------------- column rebar groups
    const std::vector<qtColBarGroup>& GetColBarGroup() const { return m_vColBarGroups; }
    void SetColBarGroup(const std::vector<qtColBarGroup>& groups) { m_vColBarGroups = groups; }
    // The group of that ID (the default group when none has it), with the
    // storey's rebar grades when the group takes them by storey.
    qtColBarGroup GetColBarGroup(int groupID, int storeyID) const;
    double GetColBarGroupArea(int groupID, int storeyID) const;

    // ---------------------------------------------------------------- towers
    int IsSameTowsInFloor() const;
    int IsAllTowDisconnect() const;
    int IsDisTowUnderBase() const;
    int BHaveTowsUnderOneTow() const;
    const qtTowIDPara* GetConstTowPara(int towerID, int storeyID) const;
    int GetTowIDsOnTowFloorByTowIDPara(int towerID, int storeyID, std::vector<int>& out) const;
    int GetTowIDsOnTowByTowIDPara(int towerID, std::vector<int>& out) const;
    int GetTowIDsOnTowByTowLink(int towerID, std::vector<int>& out) const;
    double GetUpFloorWallWeight(int storeyID, int towerID) const;
    double GetUpFloorWallWeightAdd(int storeyID, int towerID) const;
    // Refreshes the host's tower information when the by-tower switch, the
    // project folder or the project name changed since the last refresh.
    static void AutoGenTowerInfo();
    // The whole tower organisation on its own: links, storeys' towers, towers,
    // their project values and storeys (and the towers' long axes).
    void ResetTowerData();
    // Every tower's long axis from the big walls of all storeys that belong
    // to it, the walls of the whole building standing by for a tower square
    // in plan (KiveltFun::GetPlanLongAxis).
    void CalcLongAxisOfTowers();
    // The tower's long axis (radians); 0, the drawing's x axis, for a tower
    // the model does not hold.
    double GetLongAxisOfTow(int towerID) const;
    void ResetTowerDKData();
    void SetBottomFloor();
    // Every tower and storey gets this object as owner.
    void SetDataOwner();

    // The grade records of the storeys, bottom up.
    void GetMatGradesFromFlr(std::vector<qtMatGrade>& out) const;

    // ---------------------------------------------------------------- project
    qtProject& GetProject() { return m_project; }
    const qtProject& GetConstProject() const { return m_project; }
    void SetProject(const qtProject& project) { m_project = project; }
    void ResetProjPathName();
    int CheckPara();
    double GetMatVolWeight(int kind) const { return m_project.GetMatVolWeight(kind); }
    // The host parameter dialog, then the parameters and grades read back.
    void ShowParaDlg();
    // Reads the project parameters from the host when a project is open.
    int SetProjectInfo(int n);
    // Writes the project parameters to the host when a project is open; 0
    // when none is, or when they could not be saved.
    int SetProjectParaToPre();
    void SetCalcByTower(int on) { m_project.CalcByTower(on); }
    void SetCalcByFea(int on);
    void SetCurrentFloorID(int id) { m_project.SetCurrentFloorID(id); }
    int GetCurrentFloorID() const { return m_project.GetCurrentFloorID(); }
    void SetDrawFlag(int type) { m_project.SetDrawFlag(type); }
    int GetDrawFlag() const { return m_project.GetDrawFlag(); }
    int IsSeisZXC() const { return m_project.IsSeisZXC(); }
    int IsCalcForCompare() const { return m_project.IsCalcForCompare(); }
    void SetCalcFlag(int dk, int qt3d) {
        m_project.SetCalcDK(dk);
        m_project.SetCalcQT3D(qt3d);
    }
    // The bottom-frame wind-output flag of the command "Output" (1 output,
    // 0 none, -1 the prompt was cancelled).
    void SetDKWindOutput(int flag) { m_nDKWindOutput = flag; }
    int GetDKWindOutput() const { return m_nDKWindOutput; }
    double GetFontSize() const { return m_project.GetFontSize(); }
    void FontSizeUp() { m_project.FontSizeUp(); }
    void FontSizeDown() { m_project.FontSizeDown(); }
    void LoadLineRatioUp() { m_project.LoadLineRatioUp(); }
    void LoadLineRatioDown() { m_project.LoadLineRatioDown(); }
    double GetMeshLen() const { return m_project.GetMeshLen(); }
    double GetDisLine() const { return m_project.GetDisLine(); }
    int IsModelChanged() const { return m_project.IsModelChanged(); }
    void SetModelChanged(int on) { m_project.SetModelChanged(on); }

    // ---------------------------------------------------------------- flags and state
    int BHaveNewJYBlock() const { return m_nNewJYBlock; }
    void SetNewJYBlock(int on) { m_nNewJYBlock = on; }
    int IsKiveltEqu2Model() const { return m_nKiveltEqu2Model; }
    void SetKiveltEqu2Model(int on) { m_nKiveltEqu2Model = on; }
    int IsQTEquModel_Load() const { return m_nQTEquModelLoad; }
    void SetQTEquModel_Load(int on) { m_nQTEquModelLoad = on; }
    int IsShowJD() const { return m_nShowJD; }
    // Set only while the project's appraisal switch is on, else 0.
    void SetShowJD(int v);
    static int ShowJD();
    int GetShowJDType() const { return m_nShowJDType; }
    void SetShowJDType(int v);
    static int ShowJDType();
    void GetShowJDDetail(int& a, int& b, int& c, int& d, int& e, int& f) const;
    void SetShowJDDetail(int a, int b, int c, int d, int e, int f);
    int GetJDJGModelType() const { return m_nJDJGModelType; }
    int GetCADFlag() const { return m_nCADFlag; }
    int IsTestDraw() const { return m_nTestDraw; }
    void SetOutputFlag(int flags) { m_nOutputFlag = flags; }
    int GetOutputFlag() const { return m_nOutputFlag; }
    int IsOutputFlag(int mask) const { return (m_nOutputFlag & mask) == mask ? 1 : 0; }
    qtCalc3DPara& GetCalc3DPara() { return m_calc3D; }
    const qtCalc3DPara& GetConstCalc3DPara() const { return m_calc3D; }
    int BHaveConcreteMember() const { return m_calc3D.m_nHaveConcreteMember; }
    int GetCalcState() const { return m_nCalcState; }
    int IsLoadsBuilt() const { return m_nLoadsBuilt; }
    void SetLoadsBuilt(int on) { m_nLoadsBuilt = on; }

    // ---------------------------------------------------------------- lists
    std::vector<qtFloor>* GetFloorVector() { return &m_vFloors; }
    void GetFloorVector(std::vector<qtFloor>& out) const { out = m_vFloors; }
    void SetFloorVector(const std::vector<qtFloor>& floors) { m_vFloors = floors; }
    std::vector<qtTower>* GetTowerVector() { return &m_vTowers; }
    void SetTowerVector(const std::vector<qtTower>& towers) { m_vTowers = towers; }
    std::vector<qtJGType*>& GetJGType() { return m_vJGTypes; }
    std::vector<qtTowLink>& GetTowLinks() { return m_vTowLinks; }
    std::vector<qtTowIDPara>& GetTowIDParas() { return m_vTowIDParas; }
    const std::vector<std::pair<int, int>>& GetTowerIDMap() const { return m_vTowerIDMap; }
    std::vector<std::vector<qtSWallSet>>& GetSWallSets() { return m_vSWallSets; }
    std::vector<std::vector<qtColSet>>& GetColSets() { return m_vColSets; }

    // ---------------------------------------------------------------- user settings of walls and columns
    // (model/qtGlobalDataUserSet.cpp) One list of small-wall settings and one
    // of column settings per storey, which find their walls and columns again
    // by position after a conversion; "qtUserSet.dat" keeps them with the
    // strengthening types and the column rebar groups.
    // The lists rebuilt from the walls (those with any user setting) and the
    // columns (those with a rebar group) of every storey.
    void ResetSWallSetData();
    void ResetColSetData();
    void ResetUserSetData();
    void ResetWall2JGData() { ResetUserSetData(); }
    // Clears the chosen kinds of setting in every small wall, drops the
    // entries without a setting, then gives storey i's walls the chosen
    // kinds of list i (and always the user grades).
    void SetSWallSet2Wall(int jg, int czq, int zhq, int add);
    void SetJGType2Wall() { SetSWallSet2Wall(1, 1, 1, 1); }
    // Every column loses its rebar group, then storey i's columns take
    // those of list i.
    void SetColSet2Col();
    // All four switches: every list emptied (their number kept); else the
    // chosen kinds cleared in every entry.
    void ClearSWallSetData(int jg, int czq, int zhq, int add);
    // One empty list per storey.
    void ClearColSetData();
    void ClearColSetOfCol();
    void ClearSWallSetOfWall(int jg, int czq, int zhq, int add);
    // The same on the storey at that position; nothing for another position.
    void ClearSWallSetOfWallOfFlr(int i, int jg, int czq, int zhq, int add);
    void ClearJGTypeOfWall() { ClearSWallSetOfWall(1, 0, 0, 0); }
    // Strengthening type and side cleared in every stored wall entry.
    void ClearJGType();
    void ClearJDJGData() { ClearJGType(); }
    void ClearWall2JGData() { ClearJGType(); }
    // Writes the project's settings file; 1 when written.
    int SaveUserSet2File();
    int SaveJGData2File() { return SaveUserSet2File(); }
    // Reads the project's settings file (qtUserSet::ReadDataFromFile's
    // result). The lists hold what the file held, or nothing when it is
    // missing or cannot be read (one empty column list per storey then).
    // With apply: the walls and columns take the lists, so that without a
    // readable file every wall and column loses its settings. A file that
    // is there but refused (damaged, trailing bytes, newer, locked: 0 or
    // -2) is remembered until the next read (IsUserSetRefused).
    int ReadUserSetFromFile(int apply);
    // 1 when the last read of the settings file refused it.
    int IsUserSetRefused() const { return m_nUserSetRefused; }
    // A calculation runs on the user's settings: 1 when they were read (or
    // there is no file); 0 when the file was refused, with the line that
    // names it and says the calculation did not run.
    int CheckUserSetForCalc() const;
    int ReadJGDataFromFile(int apply) { return ReadUserSetFromFile(apply); }

    // The steps of the tower organisation, in the order the conversion runs them.
    void SetTowLinks();
    int SetTowerIDInFloor();
    void ResetTowerFromPro();
    void ResetTowerFloor();
    void SetTowIDParas();

    // ---------------------------------------------------------------- model conversion (model/qtGlobalDataConvert.cpp)
    // Rebuilds the whole masonry model from the host model: one storey per
    // host storey, the towers, then every storey converted from its host
    // storey, top storey first, one progress step each. Without a host
    // project it says so in the command window and changes nothing.
    void CoverDataFromGox();

    // ---------------------------------------------------------------- result file and calculation state (model/qtGlobalDataFile.cpp)
    // A path shorter than 3 characters names the project's result file.
    // Reads the whole model from the file into a model object of its own and
    // takes it over only when the whole file was read: any failure (missing,
    // empty, newer, damaged or truncated file) returns 0 with its message and
    // leaves this model as it was. 1 when read.
    int ReadResultFromFile(CString path);
    // Writes the model to a temporary file beside the target and renames it
    // into place; 0 (the old file kept) when the model is not calculated or
    // the file cannot be written.
    int SaveResultToFile(CString path);
    // Rewrites the calculation-state word of the project's result file in
    // place; only a file of a layout that holds the word. 1 when written.
    int SaveCalc3dFlagToFile();
    // The leading version record of a file: 0 read, 2 not found, 3 cannot
    // be opened, 4 empty (out zeroed first; each failure prints its message).
    int GetFileVersionFromFile(qtVersion& out, CString path) const;
    // GetFileVersionFromFile's failure code, else 1 when the file is newer
    // than the program, else 0.
    int CheckFileVersionNewerThanApp(CString path) const;
    // Every tower binds the storeys of the IDs it read.
    void ResetFloorPtrOfTow();
    // Calculation state: bit 1 masonry, 2 concrete members, 4 bottom frame.
    // Kind 0 sets bit 1, kind 2 bit 2, kind 1 bit 4; other kinds nothing.
    void SetCalced(int kind, int value);
    void SetAllCalced(int on) { m_nCalcState = on ? 7 : 0; }
    int IsQTCalced() const;
    int IsConMemCalced() const;
    int IsDKCalced() const;
    int IsAllCalced() const;
    // The 3-D calculation flag (1 bottom frame, 2 concrete members) and its
    // working folder.
    void SetCalc3DParaByFlag(int flag);
    // Height rules of GB 50003-2011 7.1.2 / GB 50011-2010 7.1.2: total
    // height of each tower and height of each storey. One message line per
    // violation; 1 when none.
    int CheckStructHeight(CStringArray& messages) const;
    int CheckFloorHeight(CStringArray& messages) const;
    int CheckStruct(CStringArray& messages) const;
    // Storey counts of GB 50011-2010 Table 7.1.2 by intensity and kind of
    // building (masonry, block masonry, bottom frame): the storeys above the
    // base level up to each tower's top storey. One message line per tower
    // above its limit; 1 when none. A warning only: nothing is refused.
    int CheckStructFloorNum(CStringArray& messages) const;

    // ---------------------------------------------------------------- calculation chain (calc/qtGlobalDataCalc.cpp)
    // Each step walks the storeys (or towers) in list order with one
    // progress step per item; the results land in storeys, towers and walls.
    void CalcWallStiffness();
    // The wall-stiffness method the last stiffness step used: 111201 finite
    // elements, 111202 formula (also when finite elements were asked for
    // but could not run); 0 before any stiffness step of this model.
    int GetWallStiffMethodUsed() const { return m_nWallStiffMethodUsed; }
    // The storeys (numbers from 1) of a finite-element run that took the
    // formula stiffness (the run names each and why); empty otherwise.
    const std::vector<int>& GetStoreysByFormulaStiffness() const { return m_vStoreysByFormula; }
    // (calc/qtFloorCalcShear.cpp) Whether the walls of `storey` took their
    // stiffness from finite elements, so that every rule of that storey
    // (its walls' and piers' shares, its stiffness tables, its report)
    // works by them: the method the last stiffness step used, and the
    // storey not among those that run gave the formula. Null asks for the
    // building as a whole. Before any stiffness step (a model read back
    // from its result file, which records neither) the project's setting.
    bool IsStoreyStiffnessByFea(const qtFloor* storey) const;
    // (fea/qtFeaRun.cpp) The whole-model finite-element run: every small
    // wall's stiffness from one solve of all frames. 1 when it ran; 0 when
    // it stopped (the command window names why) or the project takes the
    // formula.
    int CalcWallStiffnessOfFloorByFea();
    // (fea/qtFeaRunOld.cpp) The older whole-model run with the older
    // library "ruvfea.dll": one mesher call per frame. 1 when it read back.
    int CalcWallStiffnessOfFloorByFea_Old();
    void CalcShearV();
    void CalcShearVForJDJGHNT();
    void CalcResistanceV();
    void CalcResistanceVForJDJGHNT();
    void CalcOverturnM();
    void CalcWallForceN();
    void CalcResistanceN();
    void CalcGHB();
    void CalcLocPress(int regenerate);
    void ResetFloorAreaByTower();
    void AfterCoverDataFromGox();

    // ---------------------------------------------------------------- text reports (output/qtGlobalDataOutput.cpp)
    // File names of the reports: 1 "QTTotal.out", 2 "QTDetail%d.out",
    // 3 "QTTotalJD.out", 4 "QTDetailJD%d.out"; other kinds empty.
    static CString GetFileName(int kind, int n);
    // The building report and the storey reports; 1 when every file was
    // written, 0 when one could not be written (reported).
    int OutputQTTotal() const;
    // The building report of file kind 1 ("QTTotal.out") or 3
    // ("QTTotalJD.out"): title box, design parameters, tower totals.
    int WriteBuildingReport(int kind) const;
    int OutputQTDetail();
    int OutputQTFloorDetail(int storeyID);
    // The checks of the storey reports that did not pass, over the storeys
    // above the bottom frame: seismic shear of big and small walls (a wall
    // of one pier and its pier one check, failed when either block says
    // so), compression, height-thickness ratio, local compression (a point that
    // could not be checked counts as not passed).
    struct FailedChecks {
        int shear = 0;
        int compression = 0;
        int heightThickness = 0;
        int localCompression = 0;
        // The storey stiffness ratios of GB 50011-2010 7.1.8 outside their
        // limits, one per tower and direction, as the building report
        // gives them.
        int stiffnessRatio = 0;
        int Total() const { return shear + compression + heightThickness + localCompression + stiffnessRatio; }
    };
    FailedChecks CountFailedChecks() const;
    // Project folder + GetFileName (kind, n).
    CString GetFilePathName(int kind, int n) const;
    // The boxed title at the head of a report of that kind, and the symbol
    // legend of the storey reports; the legend names the grade of the bars
    // WAs stands for, the one the walls of `storey` take
    // (qtSmallWall::GetShearBarGrade).
    void OutputFileTitle(qtStdioFileEx& file, int kind, int n) const;
    void OutputQTDetailExplain(qtStdioFileEx& file, const qtFloor* storey = nullptr) const;
    // Appends the lines to the debug result file, project folder + project
    // name + "_qt.out" (a new file with newFile or when it is missing).
    static void OutputResult(const CStringArray& lines, int newFile);
    // The big wall built from that host wall segment on the storey at that
    // position: its ID, 0 when none, -1 for no such storey or segment.
    int GetBigWallIDByPMWallPtr(int storeyIndex, const goxWallSeg* seg) const;

protected:
    // Beams (not wall beams) and concrete columns (not constructional) of
    // the masonry storeys, summed; 1 when either sum is above 0.
    int BHaveConcreteMember(int& beamCount, int& columnCount) const;
    static void SetFileVersion(unsigned v1, unsigned v2, unsigned v3, unsigned v4, unsigned v5);
    // Reads the head of the model record (result file); 0 when refused.
    int LoadRecordHead(CArchive& ar);
    void ResetLayer();
    void ResetLineType();

    // ---------------------------------------------------------------- storey and tower loads (calc/qtGlobalDataCalcLoad.cpp)
    // The storeys' gravity loads from the host's load take-down: every
    // storey's wall loads, then every storey's own floor loads and Ge. Once
    // per conversion (nothing while the loads-built flag is set).
    void CalcLoadOfFloor();
    // Storey seismic forces and shears of every tower by the base-shear
    // method, the top-storey factors, the wall-direction tables and the
    // tower totals.
    void CalcLoadOfTowerNew();
    // Every tower's top-storey seismic factor (1.0 unless the top-storey
    // switch is on and the top storey is small in plan).
    void CalcTopSeismFactor();

    static qtGlobalData* s_instance;
    static qtGlobalData* s_instanceOld;
    static qtGlobalData* s_pWhenReadFile;
    static qtInputMoniter* s_pMoniter;
    static qtVersion s_fileVersion;

private:
    std::vector<std::pair<int, int>> m_vTowerIDMap;  // (masonry tower ID, host tower number)
    std::vector<qtTowLink> m_vTowLinks;
    qoiObjectIDVector m_vLayerIDs;
    qoiObjectIDVector m_vLineTypeIDs;
    int m_nLoadsBuilt = 0;
    int m_nNewJYBlock = 0;
    qtProject m_project;
    int m_nKiveltEqu2Model = 0;
    int m_nUserSetRefused = 0;  // the last read of the settings file refused it
    int m_nQTEquModelLoad = 1;
    int m_nShowJD = 0;
    int m_nShowJDType = 0;
    int m_nJDJGModelType = 0;
    int m_nShowJDDetail[6] = {0, 0, 0, 0, 0, 0};
    int m_nCalcState = 0;
    int m_nWallStiffMethodUsed = 0;
    std::vector<int> m_vStoreysByFormula;
    int m_nWBeamSpansRelieved = -1;
    int m_nWBeamSpansChecked = -1;
    qtCalc3DPara m_calc3D;
    std::vector<qtColBarGroup> m_vColBarGroups;
    std::vector<qtLocPress> m_vKeptPads;  // pads awaiting the points made anew
    std::vector<qtTower> m_vTowers;
    std::vector<qtFloor> m_vFloors;
    std::vector<qtTowIDPara> m_vTowIDParas;
    std::vector<qtJGType*> m_vJGTypes;  // not owned here
    std::vector<std::vector<qtSWallSet>> m_vSWallSets;
    std::vector<std::vector<qtColSet>> m_vColSets;
    int m_nCADFlag = 1;
    int m_nTestDraw = 0;
    int m_nOutputFlag = 0;
    int m_nDKWindOutput = 0;
    int m_nTestPara = 0;
};
