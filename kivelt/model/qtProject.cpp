// The project record: its values and their accessors, the file names of the
// project, the host project's identity and module state, and the appraisal
// coefficients.
#include "kivelt/qtProject.h"

#include "kivelt/KiveltFun.h"

#include <GoxData/goxProjectInfo.h>
#include <GoxGeo/xTol.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPara.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "qtProjectModel.h"

namespace {

bool Near(double a, double b) { return std::fabs(a - b) < xTol::kTolDefault.Length(); }

// Whether a name can stand as the stem of the project's files in its folder:
// no separator, nothing that climbs out ("..") or hides the file (a leading
// dot), no control character, and not so long that the path overflows.
bool PlainFileStem(const std::wstring& name) {
    if (name.empty() || name.size() > 200 || name.front() == L'.' || name.find(L"..") != std::wstring::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F || c == L'/' || c == L'\\'; });
}

// The host's project name without its folder: the part behind the last
// backslash, or the whole name when it has none or only a leading one. The
// result file and the other project files are named by it inside the
// project folder, so a name that would put them elsewhere (or hide them) is
// not taken: the folder's own name stands for it then, as for a project
// without a name.
CString HostProjectName() {
    const CString name = goxProjectInfo::ProjectName();
    const int pos = name.ReverseFind(L'\\');
    const CString stem = pos > 0 ? name.Mid(pos + 1) : name;
    if (PlainFileStem(std::wstring(stem.GetString(), static_cast<size_t>(stem.GetLength()))))  // NULs included
        return stem;
    std::wstring folder = goxProjectInfo::ProjectPath().GetString();
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    const size_t cut = folder.find_last_of(L"\\/");
    return CString(cut == std::wstring::npos ? folder.c_str() : folder.c_str() + cut + 1);
}

// A float of the host's tables taken to the nearest whole number; false when it is none.
bool Rounded(float v, long long& out) {
    const double d = std::trunc(static_cast<double>(v) + 0.5);
    if (!std::isfinite(d) || std::fabs(d) > 1.0e9)
        return false;
    out = static_cast<long long>(d);
    return true;
}

}  // namespace

qtProject::qtProject()
    : m_vecMatVolWeight(4, 0.0),
      m_dZYXXS(1.0),
      m_dEModularRatio(3.0),
      m_nConstructQuality(110202),
      m_dSlopAddHeight(0.0),
      m_nCalcWallStiffByFinite(111201),
      m_nCalcSeism(1),
      m_nCalcByTower(1),
      m_nTopFlrFactor(1),
      m_nSeismIntensity(30201),
      m_nSiteType(30301),
      m_nSeisZXC(0),
      m_dHoleRatio(50.0),
      m_nCalcBemLodByStd(0),
      m_dRatioBemLodWithHole(1.0),
      m_dRatioBemLodNoHole(1.0),
      m_nCalcBemLodByExp(0),
      m_nConsiderBColStiff(1),
      m_nOverTurnMDisMethod(0),
      m_nCalcWind(1),
      m_dWallAngVector(0.0),
      m_nCurrentFloorID(0),
      m_nDrawFlag(0),
      m_dFontSize(210.0),
      m_dDisLine(20.0),
      m_dLoadLineRatio(5.0),
      m_dArrowLen(80.0),
      m_dMeshLen(250.0),
      m_dDKTopHeight(100.0),
      m_dMinWallHeight(200.0),
      m_nJDJG(0),
      m_nAppraiserCriterion(160201),
      m_dReduceOfRe(1.0),
      m_dRatioOfCalcBar(1.0),
      m_nJDBZUseGe(1),
      m_nJD5216(0),
      m_nJD5383(0),
      m_nNewWallShareV(0),
      m_nValidfloor(0),
      m_nModelChanged(0),  // nothing to save until the module edits the model
      m_nJGModel(0),
      m_nBaseNum(0),
      m_dRestrictH(0.0),
      m_nStructType(kTypeMasonry),
      m_nFloorStiff(110901),
      m_nTowerInfo5(1),
      m_nFramNum(0),
      m_nCalcForCompare(0),
      m_nCalcDK(1),
      m_nCalcQT3D(1),
      m_nATowCalcByTower(0) {}

int qtProject::Equal(const qtProject& o) const {
    if (m_nStructType != o.m_nStructType || m_nConstructQuality != o.m_nConstructQuality ||
        m_nCalcWallStiffByFinite != o.m_nCalcWallStiffByFinite || m_nCalcSeism != o.m_nCalcSeism ||
        m_nCalcByTower != o.m_nCalcByTower || m_nTopFlrFactor != o.m_nTopFlrFactor ||
        m_nFloorStiff != o.m_nFloorStiff || m_nJDJG != o.m_nJDJG || m_nJGModel != o.m_nJGModel)
        return 0;
    if (!Near(m_dEModularRatio, o.m_dEModularRatio) || !Near(m_dSlopAddHeight, o.m_dSlopAddHeight) ||
        !Near(m_dZYXXS, o.m_dZYXXS) || !Near(m_dRestrictH, o.m_dRestrictH))
        return 0;
    if (m_nCalcSeism &&
        (m_nSiteType != o.m_nSiteType || m_nSeismIntensity != o.m_nSeismIntensity || m_nSeisZXC != o.m_nSeisZXC))
        return 0;
    if (m_nStructType == kTypeBottomFrame) {
        if (m_nCalcBemLodByExp != o.m_nCalcBemLodByExp || m_nCalcBemLodByStd != o.m_nCalcBemLodByStd ||
            m_nOverTurnMDisMethod != o.m_nOverTurnMDisMethod || m_nCalcWind != o.m_nCalcWind ||
            m_nFramNum != o.m_nFramNum)
            return 0;
        if (m_nCalcWind && !m_windPara.Equal(o.m_windPara))
            return 0;
        if (!Near(m_dRatioBemLodWithHole, o.m_dRatioBemLodWithHole) || !Near(m_dRatioBemLodNoHole, o.m_dRatioBemLodNoHole))
            return 0;
    } else if (m_nStructType == kTypeBlock) {
        if (!Near(m_dHoleRatio, o.m_dHoleRatio))
            return 0;
    }
    for (size_t i = 0; i < m_vecMatVolWeight.size(); ++i) {
        const double other = i < o.m_vecMatVolWeight.size() ? o.m_vecMatVolWeight[i] : 0.0;
        if (!Near(m_vecMatVolWeight[i], other))
            return 0;
    }
    return 1;
}

double qtProject::GetMatVolWeight(int k) const {
    if (k < 1 || k > 4 || static_cast<size_t>(k) > m_vecMatVolWeight.size())
        return 0.0;
    return m_vecMatVolWeight[static_cast<size_t>(k - 1)];
}

void qtProject::SetCalcWallStiffByFinite(int on) {
    m_nCalcWallStiffByFinite = on ? 111201 : 111202;
    if (CommandFunc::IsScriptRunning())
        ruvSetSPara(1112, m_nCalcWallStiffByFinite);
}

void qtProject::CalcByTower(int on) {
    m_nCalcByTower = on;
    m_nByTowerOffForRun = 0;  // the user's setting from now on
    if (on) {
        // Storeys below the towers: the basement and, on a bottom frame, the frame storeys.
        const int below = m_nStructType == kTypeBottomFrame ? std::max(m_nBaseNum + 1, m_nFramNum) : m_nBaseNum + 1;
        ruvSetSPara(634, below);
    }
    ruvSetSPara(1118, on);
    ruvSetSPara(626, on);
}

void qtProject::SetTopFlrFactor(int on) {
    m_nTopFlrFactor = on;
    ruvSetSPara(1120, on);
}

void qtProject::SetCurrentFloorID(int n) {
    // A model not converted yet has no storey: the storey the user picks
    // among the host's is kept for the conversion, which keeps it.
    if (qtProjectModel::FloorNum() == 0) {
        const int hostStoreys = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::NumFloor() : 0;
        m_nCurrentFloorID = n >= 0 && n < hostStoreys ? n : 0;
        return;
    }
    m_nCurrentFloorID = qtProjectModel::HasFloorIndex(n) ? n : 0;
}

void qtProject::SetProjectPath(const CString& path) {
    m_strProjectPath = path;
    if (!path.IsEmpty())
        SetCurrentDirectory(path);
}

void qtProject::SetStructType(int n) {
    if (n > 0)
        return;
    if (n == 0) {
        m_nStructType = kTypeMasonry;
    } else {
        m_nStructType = kTypeBottomFrame;
        m_nFramNum = -n;
        ruvSetSPara(1110, m_nFramNum);
    }
    ruvSetSPara(101, m_nStructType);
}

CString qtProject::GetStructTypeStr() const { return m_nStructType == kTypeBottomFrame ? L"底框结构" : L"砌体结构"; }

void qtProject::GetInitTowerInfo(int& baseNum, double& restrictH, int& structType, int& floorStiff, int& info5,
                                 int& framNum) const {
    baseNum = m_nBaseNum;
    restrictH = m_dRestrictH;
    structType = m_nStructType;
    floorStiff = m_nFloorStiff;
    info5 = m_nTowerInfo5;
    framNum = m_nFramNum;
}

void qtProject::SetInitTowerInfo(int baseNum, double restrictH, int structType, int floorStiff, int info5,
                                 int framNum) {
    m_nBaseNum = baseNum;
    m_dRestrictH = restrictH;
    m_nStructType = structType;
    m_nFloorStiff = floorStiff;
    m_nTowerInfo5 = info5;
    m_nFramNum = framNum;
    if (!IsMasonryType(m_nStructType))
        m_nStructType = kTypeMasonry;
}

// ---------------------------------------------------------------- appraisal

float qtProject::GetJDXS(int a, int b, int c, int d, int e) const {
    const std::vector<float>& t = m_vecJDXS;
    if (t.size() < 4)
        return 1.0f;
    long long p = 0, q = 0;
    if (!Rounded(t[2], p) || !Rounded(t[3], q))
        return 1.0f;
    // |p|, |q| <= 1e9 keep p * a + b inside 64 bits; the product with q is
    // checked, an index that does not fit lies outside any table.
    long long k = 0;
    if (__builtin_mul_overflow(q, p * a + b, &k))
        return 1.0f;
    k += (c ? 5 : 6) + (d ? 0 : 2) + (e ? 4 : 0);
    if (k < 0 || k >= static_cast<long long>(t.size()))
        return 1.0f;
    return t[static_cast<size_t>(k)];
}

int qtProject::GetJDFlrNum() const {
    int n = qtProjectModel::FloorNum();
    if (m_nJDJG && m_nValidfloor)
        --n;
    return std::max(n, 1);
}

// ---------------------------------------------------------------- file names

CString qtProject::GetProResultFileName() const { return m_strProjectPath + m_strProjectName + L".qt"; }

CString qtProject::GetProResultFileNameOld() const { return m_strProjectPath + m_strProjectName + L".qtdat"; }

CString qtProject::GetProjectJDPath() const { return m_strProjectPath + L"JDJG\\"; }

CString qtProject::GetJDResultFilePathName() const { return GetProjectJDPath() + L"JDJG.qt"; }

int qtProject::GetModelFileNames(std::vector<CString>& names) const {
    names.push_back(m_strProjectName + L".ruv");
    names.push_back(m_strProjectName + L".pre");
    names.push_back(m_strProjectName + L".rel");
    names.push_back(m_strProjectName + L".rwb");
    names.push_back(L"Spara.par");
    names.push_back(L"ruvTransLoad.sav");
    return 1;
}

int qtProject::GetHostModelFileNames(std::vector<CString>& names) {
    names.push_back(L"building.json");
    names.push_back(L"design-parameters.json");
    names.push_back(L"host-state.json");
    return 1;
}

// ---------------------------------------------------------------- project identity

int qtProject::IsProjChanged() const {
    if (!goxProjectInfo::IsProjectLoaded())
        return 0;
    return goxProjectInfo::ProjectPath() != m_strProjectPath || HostProjectName() != m_strProjectName ? 1 : 0;
}

void qtProject::ResetProjPathName() {
    if (!goxProjectInfo::IsProjectLoaded()) {
        m_strProjectName.Empty();
        return;
    }
    SetProjectPath(goxProjectInfo::ProjectPath());
    m_strProjectName = HostProjectName();
}

// ---------------------------------------------------------------- remembered tower generation

void qtProject::InitATowState() {
    m_nATowCalcByTower = 0;
    m_strATowPath.Empty();
    m_strATowName.Empty();
}

int qtProject::IsATowed() const {
    return m_nATowCalcByTower == m_nCalcByTower && m_strATowPath.CompareNoCase(m_strProjectPath) == 0 &&
                   m_strATowName.CompareNoCase(m_strProjectName) == 0
               ? 1
               : 0;
}

void qtProject::SetATowed() {
    m_nATowCalcByTower = m_nCalcByTower;
    m_strATowPath = m_strProjectPath;
    m_strATowName = m_strProjectName;
}

// ---------------------------------------------------------------- host module state

int qtProject::GetModuleDataState() {
    int state = 0;
    ruvGetModuleDataState(&state);
    return state;
}

void qtProject::SetModuleDataState(int state) { ruvSetModuleDataState(state); }

int qtProject::IsRUVModelChanged() { return GetModuleDataState() < kRuvStateResultsValid ? 1 : 0; }

int qtProject::IsPreDone() { return GetModuleDataState() >= kRuvStatePreprocessed ? 1 : 0; }

int qtProject::IsHNTDesignDone() { return GetModuleDataState() >= kRuvStateConcreteDesigned ? 1 : 0; }

int qtProject::IsMdlQTDKStruct() {
    int flag = 0;
    ruvGetIsQik(&flag);
    return flag;
}

int qtProject::IsRuvParaQTDKStruct() {
    int type = 0;
    if (!KiveltFun::GetParaInt(101, type))
        return 0;
    return type == kTypeMasonry || type == kTypeBottomFrame || type == kTypeBlock ? 1 : 0;
}

int qtProject::IsMdlParaQTDKStruct() { return IsMdlQTDKStruct() ? 1 : IsRuvParaQTDKStruct(); }

void qtProject::ruvParaReload() { ruvSParaReload(); }

void qtProject::ruvParaSave() { ruvSParaSave(); }

void qtProject::ShowParaDlg() {
    SetParaFromPre(1, 0);
    GetMatGradesFromPre(0, 0, 1);
    const qtProject* global = qtProjectModel::Project();
    qtProjectModel::SetShowJD(global && global->IsJDJG() ? m_nJDJG : 0);
}
