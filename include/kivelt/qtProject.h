// The project record of the masonry model: the host project's identity, the
// structure type, the calculation switches and design parameters, the wind
// parameters, the material grades per storey and tower, the appraisal
// switches and the drawing settings. Almost every value mirrors a numbered
// parameter of the host's design-parameter store, from which the record is
// filled when a project is opened (see SetParaFromPre).
#pragma once
#include <afx.h>

#include <vector>

#include "qtMatGrade.h"
#include "qtWindPara.h"

class qtStdioFileEx;

class qtProject {
public:
    // Structure types (host parameter 101).
    static constexpr int kTypeBlock = 10110;       // block masonry
    static constexpr int kTypeMasonry = 10111;
    static constexpr int kTypeBottomFrame = 10112; // masonry on a reinforced-concrete bottom frame

    qtProject();
    qtProject(const qtProject&) = default;
    qtProject& operator=(const qtProject&) = default;
    ~qtProject() = default;

    // 1 when the values that decide the calculation agree (see the .cpp).
    int Equal(const qtProject& other) const;

    // ---------------------------------------------------------------- design parameters
    void SetMatVolWeight(const std::vector<double>& w) { m_vecMatVolWeight = w; }
    // Unit weight of kind k = 1 to 4 (1 concrete, 3 masonry), kN/m3; 0.0 for another k.
    double GetMatVolWeight(int k) const;
    double GetZYXXS() const { return m_dZYXXS; }
    void SetZYXXS(double v) { m_dZYXXS = v; }
    double GetEModularRatio() const { return m_dEModularRatio; }
    void SetEModularRatio(double v) { m_dEModularRatio = v; }
    int GetConstructQuality() const { return m_nConstructQuality; }
    void SetConstructQuality(int v) { m_nConstructQuality = v; }
    double GetSlopAddHeight() const { return m_dSlopAddHeight; }
    void SetSlopAddHeight(double v) { m_dSlopAddHeight = v; }
    // 111201 finite elements, 111202 formula.
    int IsCalcWallStiffByFinite() const { return m_nCalcWallStiffByFinite; }
    // Stores 111201 when on, else 111202; writes host parameter 1112 while a host script runs.
    void SetCalcWallStiffByFinite(int on);
    int IsCalcSeism() const { return m_nCalcSeism; }
    void CalcSeism(int on) { m_nCalcSeism = on; }
    int IsCalcByTower() const { return m_nCalcByTower; }
    // Stores the switch and writes it to the host (1118, 626; 634 when on).
    void CalcByTower(int on);
    int IsTopFlrFactor() const { return m_nTopFlrFactor; }
    void SetTopFlrFactor(int on);
    int GetSeismIntensity() const { return m_nSeismIntensity; }
    void SetSeismIntensity(int v) { m_nSeismIntensity = v; }
    int GetSiteType() const { return m_nSiteType; }
    void SetSiteType(int v) { m_nSiteType = v; }
    int IsSeisZXC() const { return m_nSeisZXC; }
    void SeisZXC(int v) { m_nSeisZXC = v; }
    double GetHoleRatio() const { return m_dHoleRatio; }
    void SetHoleRatio(double v) { m_dHoleRatio = v; }
    int IsCalcBemLodByStd() const { return m_nCalcBemLodByStd; }
    void SetCalcBemLodByStd(int v) { m_nCalcBemLodByStd = v; }
    double GetRatioBemLodWithHole() const { return m_dRatioBemLodWithHole; }
    void SetRatioBemLodWithHole(double v) { m_dRatioBemLodWithHole = v; }
    double GetRatioBemLodNoHole() const { return m_dRatioBemLodNoHole; }
    void SetRatioBemLodNoHole(double v) { m_dRatioBemLodNoHole = v; }
    int IsCalcBemLodByExp() const { return m_nCalcBemLodByExp; }
    void SetCalcBemLodByExp(int v) { m_nCalcBemLodByExp = v; }
    int IsConsiderBColStiff() const { return m_nConsiderBColStiff; }
    int IsCalcBKZ() const { return m_nConsiderBColStiff; }
    void ConsiderBColStiff(int v) { m_nConsiderBColStiff = v; }
    int GetOverTurnMDisMethod() const { return m_nOverTurnMDisMethod; }
    void SetOverTurnMDisMethod(int v) { m_nOverTurnMDisMethod = v; }
    int IsCalcWind() const { return m_nCalcWind; }
    void CalcWind(int on) { m_nCalcWind = on; }
    qtWindPara* GetWindPara() { return &m_windPara; }
    const qtWindPara* GetWindPara() const { return &m_windPara; }
    void GetWindPara(qtWindPara& out) const { out = m_windPara; }
    void SetWindPara(const qtWindPara& w) { m_windPara = w; }
    double& GetWallAngVector() { return m_dWallAngVector; }
    void SetWallAngVector(const double& v) { m_dWallAngVector = v; }

    // ---------------------------------------------------------------- drawing state
    int GetCurrentFloorID() const { return m_nCurrentFloorID; }
    // Stores n when the model has a storey of index n, else 0; before the
    // model is converted (no storey yet), n when the host model has a
    // storey of index n, which the conversion keeps.
    void SetCurrentFloorID(int n);
    int GetDrawFlag() const { return m_nDrawFlag; }
    void SetDrawFlag(int v) { m_nDrawFlag = v; }
    double GetFontSize() const { return m_dFontSize; }
    void SetFontSize(double v) { m_dFontSize = v; }
    void FontSizeUp() { m_dFontSize *= 1.1; }
    void FontSizeDown() { m_dFontSize *= 0.9091; }
    double GetDisLine() const { return m_dDisLine; }
    void SetDisLine(double v) { m_dDisLine = v; }
    double GetLoadLineRatio() const { return m_dLoadLineRatio; }
    void SetLoadLineRatio(double v) { m_dLoadLineRatio = v; }
    void LoadLineRatioUp() { m_dLoadLineRatio *= 1.1; }
    void LoadLineRatioDown() { m_dLoadLineRatio *= 0.9091; }
    double GetArrowLen() const { return m_dArrowLen; }
    void SetArrowLen(double v) { m_dArrowLen = v; }
    double GetMeshLen() const { return m_dMeshLen; }
    void SetMeshLen(double v) { m_dMeshLen = v; }
    double GetDKTopHeight() const { return m_dDKTopHeight; }
    void SetDKTopHeight(double v) { m_dDKTopHeight = v; }
    double GetMinWallHeight() const { return m_dMinWallHeight; }
    void SetMinWallHeight(double v) { m_dMinWallHeight = v; }

    // ---------------------------------------------------------------- appraisal
    int IsJDJG() const { return m_nJDJG; }
    void SetJDJG(int v) { m_nJDJG = v; }
    int GetAppraiserCriterion() const { return m_nAppraiserCriterion; }
    void SetAppraiserCriterion(int v) { m_nAppraiserCriterion = v; }
    double GetReduceOfRe() const { return m_dReduceOfRe; }
    void SetReduceOfRe(double v) { m_dReduceOfRe = v; }
    double GetRatioOfCalcBar() const { return m_dRatioOfCalcBar; }
    void SetRatioOfCalcBar(double v) { m_dRatioOfCalcBar = v; }
    int IsJDBZUseGe() const { return m_nJDBZUseGe; }
    void SetJDBZUseGe(int v) { m_nJDBZUseGe = v; }
    int IsJD5216() const { return m_nJD5216; }
    void SetJD5216(int v) { m_nJD5216 = v; }
    int IsJD5383() const { return m_nJD5383; }
    void SetJD5383(int v) { m_nJD5383 = v; }
    int IsNewWallShareV() const { return m_nNewWallShareV; }
    void SetNewWallShareV(int v) { m_nNewWallShareV = v; }
    CString GetAppProjectPath() const { return m_strAppProjectPath; }
    void SetAppProjectPath(const CString& s) { m_strAppProjectPath = s; }
    int IsValidfloor() const { return m_nValidfloor; }
    void SetValidfloor(int v) { m_nValidfloor = v; }
    int IsJGModel() const { return m_nJGModel; }
    void SetJGModel(int v) { m_nJGModel = v; }
    int IsJDModel() const { return m_nJGModel == 0 ? 1 : 0; }
    // An appraisal coefficient from the host's table (parameter 1808); 1.0
    // when the table is short or the index falls outside it.
    float GetJDXS(int a, int b, int c, int d, int e) const;
    // Storeys counted by the appraisal: the model's, less the top storey when
    // the valid-floor switch is on in an appraisal project; at least 1.
    int GetJDFlrNum() const;
    const std::vector<float>& GetJDXSTable() const { return m_vecJDXS; }
    void SetJDXSTable(const std::vector<float>& table) { m_vecJDXS = table; }

    // ---------------------------------------------------------------- project identity
    CString GetProjectPath() const { return m_strProjectPath; }
    // Stores the folder (ending in a backslash) and makes it the process's current folder.
    void SetProjectPath(const CString& path);
    CString GetProjectName() const { return m_strProjectName; }
    void SetProjectName(const CString& name) { m_strProjectName = name; }
    int IsModelChanged() const { return m_nModelChanged; }
    void SetModelChanged(int v) { m_nModelChanged = v; }
    // 1 when the host's project folder or name differs from the stored ones
    // (case-sensitive); 0 without a host project.
    int IsProjChanged() const;
    // Takes the folder and name from the host project; without one the name
    // is emptied and the folder kept.
    void ResetProjPathName();

    // ---------------------------------------------------------------- file names
    CString GetProResultFileName() const;     // folder + name + ".qt"
    CString GetProResultFileNameOld() const;  // folder + name + ".qtdat"
    CString GetProjectJDPath() const;         // folder + "JDJG\"
    CString GetJDResultFilePathName() const;  // appraisal folder + "JDJG.qt"
    // Appends the host project's model, parameter and load file names (no folder).
    int GetModelFileNames(std::vector<CString>& names) const;
    // Appends the names of the files this host keeps for a project (no
    // folder): the building model "building.json", the saved design
    // parameters "design-parameters.json" and the module state
    // "host-state.json" (docs/host-model.md). The appraisal backup copies
    // these; the host keeps its take-down in memory and writes no file of it.
    static int GetHostModelFileNames(std::vector<CString>& names);

    // ---------------------------------------------------------------- tower information
    int GetBaseNum() const { return m_nBaseNum; }
    double GetRestrictH() const { return m_dRestrictH; }
    int GetStructType() const { return m_nStructType; }
    int IsFrame() const { return m_nStructType == kTypeBottomFrame ? 1 : 0; }
    int IsQKQT() const { return m_nStructType == kTypeBlock ? 1 : 0; }
    // 1 for the types this system calculates: masonry, block masonry, bottom frame.
    static int IsMasonryType(int type) {
        return type == kTypeMasonry || type == kTypeBlock || type == kTypeBottomFrame ? 1 : 0;
    }
    // n = 0: masonry; n < 0: bottom frame with -n frame storeys; n > 0 changes nothing.
    void SetStructType(int n);
    // "底框结构" for a bottom frame, "砌体结构" for masonry and block masonry.
    CString GetStructTypeStr() const;
    int GetFloorStiffType() const { return m_nFloorStiff; }
    int GetTowerInfo5() const { return m_nTowerInfo5; }
    int GetFramNum() const { return m_nFramNum; }
    int GetFramNumOnDXS() const { return m_nFramNum - m_nBaseNum; }
    void GetInitTowerInfo(int& baseNum, double& restrictH, int& structType, int& floorStiff, int& info5,
                          int& framNum) const;
    // A structure type other than masonry, block masonry or bottom frame is
    // stored as masonry.
    void SetInitTowerInfo(int baseNum, double restrictH, int structType, int floorStiff, int info5, int framNum);

    int IsCalcForCompare() const { return m_nCalcForCompare; }
    void SetCalcForCompare(int v) { m_nCalcForCompare = v; }
    int IsCalcDK() const { return m_nCalcDK; }
    void SetCalcDK(int v) { m_nCalcDK = v; }
    int IsCalcQT3D() const { return m_nCalcQT3D; }
    void SetCalcQT3D(int v) { m_nCalcQT3D = v; }

    // Remembered state of the last automatic tower generation.
    void InitATowState();
    int IsATowed() const;
    void SetATowed();

    // ---------------------------------------------------------------- material grades
    std::vector<qtMatGrade>* GetMatGrades() { return &m_vecMatGrades; }
    const std::vector<qtMatGrade>& GetMatGrades() const { return m_vecMatGrades; }
    void SetMatGrades(std::vector<qtMatGrade> grades) { m_vecMatGrades = std::move(grades); }
    // The grades reach the host through KiveltFun::SetQTMatGrade2Pre; returns 1.
    int SetMatGrades2Pre() { return 1; }

    // ---------------------------------------------------------------- host module state
    static int IsRUVModelChanged();
    static int IsPreDone();
    static int IsHNTDesignDone();
    static int GetModuleDataState();
    static void SetModuleDataState(int state);
    static int IsMdlQTDKStruct();
    static int IsRuvParaQTDKStruct();
    static int IsMdlParaQTDKStruct();

    // ---------------------------------------------------------------- exchange with the host
    // Fills the record from the host's parameter store, after the host's
    // parameter dialog when showDialog is nonzero. The second argument has no effect.
    // A model that is not masonry asks first whether to go on with the
    // type forced to masonry: No (the user's or a script's) shows no dialog
    // and changes nothing (IsQuestionDeclined).
    void SetParaFromPre(int showDialog, int second);
    // Writes the record back (not the wind or appraisal parameters) and saves
    // the store; 0 when the store could not be saved (the host names why).
    int SetParaToPre();
    // Checks the tower option and the bottom-frame storey counts; 1 to go on.
    // Calculation by tower that the towers do not allow asks whether to
    // switch it off: No keeps 1118 and fails the check (IsQuestionDeclined);
    // Yes, the user's or a script's, switches it off and saves 1118 = 0;
    // consent that nobody gave (no terminal, no script input) switches it
    // off for the calculations of this session only (IsByTowerOffForRun),
    // saying so, and the saved 1118 stays on. Asked where a calculation or
    // the parameter setting starts, never while a project opens.
    int CheckPara();
    // The bottom-frame storey counts of CheckPara alone: notices, nothing
    // asked or changed (what opening a project checks). 1 to go on.
    int CheckFrameStoreys() const;
    // Calculation by tower, on in the saved parameters, is off for this
    // session's calculations only (see CheckPara): SetParaFromPre keeps the
    // record's switch off and SetParaToPre leaves 1118 as saved, until the
    // switch is set (CalcByTower), the question is answered again or a new
    // session starts (StartSession).
    int IsByTowerOffForRun() const { return m_nByTowerOffForRun; }
    // While a project opens nothing of it is saved: the parameter store's
    // own saves after reading (SetParaFromPre, the grades written back to
    // 1119) wait for the next save of the session. Opening a project writes
    // no file.
    class OpeningScope {
    public:
        OpeningScope() : m_previous(s_nOpening) { s_nOpening = 1; }
        ~OpeningScope() { s_nOpening = m_previous; }
        OpeningScope(const OpeningScope&) = delete;
        OpeningScope& operator=(const OpeningScope&) = delete;

    private:
        int m_previous;
    };
    static int IsOpening() { return s_nOpening; }
    // 1 when the question of the last SetParaFromPre with the dialog, or of
    // the last CheckPara, was answered No: what it asked was not done, and
    // asking again (a script would consent) is not for the caller.
    int IsQuestionDeclined() const { return m_nQuestionDeclined; }
    // Refreshes the material grades from host parameter 1119, the model's
    // storeys or the host model; writes them back when asked. Returns 1;
    // 0 when 1119 does not fit the model (the project then holds no
    // grades), said in a message unless the same refusal was said before
    // in the session (StartSession) with no grades accepted since.
    int GetMatGradesFromPre(int fromStoreys, int modelOption, int writeBack);
    // A new session (the module's tab entered): every refusal is said again,
    // and calculation by tower is as saved (IsByTowerOffForRun ends).
    void StartSession() {
        m_strGradeRefusalSaid.Empty();
        m_nByTowerOffForRun = 0;
    }
    // Reads the plan-module files "ZHSJN.TMP" and "DATI.PM" of the project folder.
    void ReadPMPara();
    // Structure type and frame storeys from the plan-module files of the
    // host's project folder; 1 when "DATI.PM" was read.
    static int GetQtParaFromPM(int& type, int& frames);
    // Writes what GetQtParaFromPM finds to host parameters 101 and 1110.
    static void SetPMDKParaToFile();
    static void ruvParaReload();
    static void ruvParaSave();
    // Shows the host's parameter dialog, reads the parameters and grades back.
    void ShowParaDlg();

    // ---------------------------------------------------------------- report
    // The design-parameter block at the head of the building report.
    void OutputQTTotal(qtStdioFileEx& file) const;

protected:
    void GetInfoFromFile();
    void ResetSomeParaFromGeneral();

private:
    std::vector<double> m_vecMatVolWeight;  // entries 1 to 4 at indices 0 to 3
    double m_dZYXXS;
    double m_dEModularRatio;
    int m_nConstructQuality;
    double m_dSlopAddHeight;
    int m_nCalcWallStiffByFinite;
    int m_nCalcSeism;
    int m_nCalcByTower;
    int m_nTopFlrFactor;
    int m_nSeismIntensity;
    int m_nSiteType;
    int m_nSeisZXC;
    double m_dHoleRatio;
    int m_nCalcBemLodByStd;
    double m_dRatioBemLodWithHole;
    double m_dRatioBemLodNoHole;
    int m_nCalcBemLodByExp;
    int m_nConsiderBColStiff;
    int m_nOverTurnMDisMethod;
    int m_nCalcWind;
    qtWindPara m_windPara;
    double m_dWallAngVector;
    int m_nCurrentFloorID;
    int m_nDrawFlag;
    double m_dFontSize;
    double m_dDisLine;
    double m_dLoadLineRatio;
    double m_dArrowLen;
    double m_dMeshLen;  // finite-element mesh length (mm), docs/fea.md "Mesh length"
    double m_dDKTopHeight;
    double m_dMinWallHeight;
    int m_nJDJG;
    int m_nAppraiserCriterion;
    double m_dReduceOfRe;
    double m_dRatioOfCalcBar;
    int m_nJDBZUseGe;
    int m_nJD5216;
    int m_nJD5383;
    int m_nNewWallShareV;
    CString m_strAppProjectPath;
    int m_nValidfloor;
    std::vector<float> m_vecJDXS;
    CString m_strProjectPath;
    CString m_strProjectName;
    int m_nModelChanged;
    int m_nJGModel;
    int m_nBaseNum;
    double m_dRestrictH;
    int m_nStructType;
    int m_nFloorStiff;
    int m_nTowerInfo5;
    int m_nFramNum;
    int m_nCalcForCompare;
    int m_nCalcDK;
    int m_nCalcQT3D;
    int m_nATowCalcByTower;
    CString m_strATowPath;
    CString m_strATowName;
    std::vector<qtMatGrade> m_vecMatGrades;
    int m_nQuestionDeclined = 0;
    int m_nByTowerOffForRun = 0;    // see IsByTowerOffForRun
    CString m_strGradeRefusalSaid;  // the refusal of 1119 said last, see GetMatGradesFromPre
    static inline int s_nOpening = 0;  // see OpeningScope
};
