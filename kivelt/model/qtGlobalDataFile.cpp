// The project's result file and the calculation state: the top level of the
// file (version, calculation-state word, rebar groups, towers, storeys,
// tower-on-tower trees), its reading and saving, the version probe, the
// in-place patch of the calculation-state word, the calculated flags, the
// 3-D calculation record, and the height rules checked before a
// calculation.
//
// A read fills a model object of its own and is taken over only when the
// whole file was read, so a missing, damaged, truncated or newer file leaves
// the model in memory as it was. A save writes a temporary file beside the
// target and renames it into place, so a failed save keeps the old file.
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtLocPress.h"

namespace {

const wchar_t* const kMsgNewer = L"砌体计算结果文件比当前程序版本更新，无法打开。\n";
const wchar_t* const kMsgNotFound = L"未找到砌体计算结果文件。\n";
const wchar_t* const kMsgEmpty = L"砌体计算结果文件中无数据。\n";
const wchar_t* const kMsgReadError = L"读取砌体计算结果文件出错。\n";
const wchar_t* const kMsgReading = L"正在读取数据，请稍候...\n";
const wchar_t* const kMsgNotCalced = L"模型已经修改，请计算后再保存结果。\n";
const wchar_t* const kMsgSaveFailed = L"砌体计算结果文件无法打开，保存失败。\n";
const wchar_t* const kMsgPatchFailed = L"砌体计算结果文件无法打开，保存计算状态失败。\n";
const wchar_t* const kMsgValueRefused = L"砌体计算结果文件%s中%s，文件未读取（已保留，未作改动）。\n";
const wchar_t* const kMsgReadErrorBox = L"读取砌体结果文件出错。\n";

// Limits of the top-level counts.
constexpr unsigned kMaxBarGroups = 1000;
constexpr unsigned kMaxTowers = 10000000;
constexpr unsigned kMaxStoreys = 1000;
constexpr unsigned kMaxTowParas = 1000;

// The smallest number of bytes of one record of each kind: a count of
// records that the rest of the file cannot hold is an early end of the file,
// found before anything is allocated.
constexpr unsigned long long kMinBarGroupBytes = 4 + 4;           // ID, four empty texts
constexpr unsigned long long kMinTowerBytes = 4 + 4 + 13 * 8 + 44 + 4 + 7 * 8 + 4 + 5 * 4 + 5 * 8;
constexpr unsigned long long kMinStoreyBytes = 4 * 5 + 7 * 4 + 4 + 4 + 20 * 4 + 20 * 8;
constexpr unsigned long long kMinTowParaBytes = 4 + 4 + 8 + 4;

// Module data states of the host: the masonry results count from 1000 on,
// the concrete member design has run from 3500 on.
constexpr int kStateResultsValid = 1000;
constexpr int kStateConcreteDesigned = 3500;

// Bits of the calculation-state word.
constexpr int kCalcedMasonry = 1;
constexpr int kCalcedConcrete = 2;
constexpr int kCalcedFrame = 4;

// Bytes at the head of the file that the calculation-state patch rewrites:
// the version record and the word.
constexpr unsigned long long kPatchedBytes = 20 + 4;

int HostModuleState() {
    int state = 0;
    ruvGetModuleDataState(&state);
    return state;
}

void Print(const wchar_t* text) { CommandFunc::RefPrint(text, 1); }

// The line of a result file that the open refused (`error`, its last
// error): the file by its name and what stands under it or why.
void PrintCannotOpen(const CString& path, DWORD error) {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    CString why;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        why = L"同名的是文件夹";
    else if (error == ERROR_BAD_FILE_TYPE)
        why = L"同名的不是普通文件（是设备、管道或套接字）";
    else if (error == ERROR_ACCESS_DENIED)
        why = L"拒绝访问";
    else if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        why = L"文件正被其他程序使用";
    else
        why.Format(L"系统错误%lu", static_cast<unsigned long>(error));
    CString text;
    text.Format(L"砌体计算结果文件%s无法打开（%s）。\n", path.GetString(), why.GetString());
    Print(text);
}

// A count read from the file, refused above its limit (compared unsigned, so
// a negative count is refused too); an end of file when the rest of the file
// cannot hold that many records.
bool LoadCount(CArchive& ar, unsigned limit, unsigned long long minBytes, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) > ar.GetBytesLeft() / minBytes)
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

// The appraisal subsystem's correspondence maps, which every model object
// empties when it is destroyed: kept over a read that fails.
struct IDMapsBackup {
    std::map<qtMemID, qtMemID> swallOld = qtGlobalData::s_mapSWallID2Old;
    std::map<qtMemID, qtMemID> swallNew = qtGlobalData::s_mapSWallID2New;
    std::map<int, int> flrOld = qtGlobalData::s_mapFlrID2Old;
    std::map<int, int> flrNew = qtGlobalData::s_mapFlrID2New;

    void Restore() {
        qtGlobalData::s_mapSWallID2Old = std::move(swallOld);
        qtGlobalData::s_mapSWallID2New = std::move(swallNew);
        qtGlobalData::s_mapFlrID2Old = std::move(flrOld);
        qtGlobalData::s_mapFlrID2New = std::move(flrNew);
    }
};

}  // namespace

// ---------------------------------------------------------------- the file's layout

// The head of the model record, the same in both forms: the file version,
// the calculation state, the 3-D flag, the column rebar groups and two
// reserved words, each as far as the file's version holds it.
int qtGlobalData::LoadRecordHead(CArchive& ar) {
    s_fileVersion.Serialize(ar);
    if (FileVersionAfter(kVerLayout5))
        ar >> m_nCalcState;
    if (FileVersionAfter(kVerLayout6))
        ar >> m_calc3D.m_nHaveConcreteMember;
    if (FileVersionFrom(kVerLayout9)) {
        int n = 0;
        if (!LoadCount(ar, kMaxBarGroups, kMinBarGroupBytes, n))
            return 0;
        m_vColBarGroups.resize(static_cast<size_t>(n));
        for (qtColBarGroup& g : m_vColBarGroups) {
            if (!g.Serialize(ar))
                return 0;
        }
    }
    int unused = 0;
    ar >> unused >> unused;
    return 1;
}

int qtGlobalData::SerializeForCreate(CArchive& ar) {
    if (ar.IsStoring()) {
        // Lists the reader would refuse are not written.
        if (m_vColBarGroups.size() > kMaxBarGroups || m_vTowers.size() > kMaxTowers ||
            m_vFloors.size() > kMaxStoreys || m_vTowIDParas.size() > kMaxTowParas)
            return 0;
        qtVersion version = gVersionNo;
        version.Serialize(ar);
        ar << m_nCalcState << m_calc3D.m_nHaveConcreteMember;
        ar << static_cast<int>(m_vColBarGroups.size());
        for (qtColBarGroup& g : m_vColBarGroups) {
            if (!g.Serialize(ar))
                return 0;
        }
        ar << 0 << 0;
        ar << static_cast<int>(m_vTowers.size());
        for (qtTower& t : m_vTowers) {
            if (!t.SerializeForCreate(ar))
                return 0;
        }
        ar << static_cast<int>(m_vFloors.size());
        for (qtFloor& f : m_vFloors) {
            if (!f.SerializeForCreate(ar))
                return 0;
        }
        ar << static_cast<int>(m_vTowIDParas.size());
        for (qtTowIDPara& p : m_vTowIDParas) {
            if (!p.SerializeForCreate(ar))
                return 0;
        }
        return 1;
    }

    if (!LoadRecordHead(ar))
        return 0;
    int n = 0;

    if (!LoadCount(ar, kMaxTowers, kMinTowerBytes, n))
        return 0;
    m_vTowers.clear();
    m_vTowers.resize(static_cast<size_t>(n));
    for (qtTower& t : m_vTowers) {
        if (!t.SerializeForCreate(ar))
            return 0;
    }

    if (!LoadCount(ar, kMaxStoreys, kMinStoreyBytes, n))
        return 0;
    if (n != goxProjectInfo::NumFloor())
        m_nQTEquModelLoad = 0;
    m_vFloors.clear();
    m_vFloors.resize(static_cast<size_t>(n));
    // Storeys are found by their IDs (one per host storey): a file naming a
    // storey twice is damaged.
    std::set<int> ids;
    for (qtFloor& f : m_vFloors) {
        if (!f.SerializeForCreate(ar) || !ids.insert(f.GetID()).second)
            return 0;
    }

    if (FileVersionFrom(kVerLayout3)) {
        if (!LoadCount(ar, kMaxTowParas, kMinTowParaBytes, n))
            return 0;
        m_vTowIDParas.clear();
        m_vTowIDParas.resize(static_cast<size_t>(n));
        for (qtTowIDPara& p : m_vTowIDParas) {
            if (!p.SerializeForCreate(ar))
                return 0;
        }
    }
    ResetFloorPtrOfTow();
    SetBottomFloor();
    CalcLongAxisOfTowers();
    return 1;
}

int qtGlobalData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        qtVersion version = gVersionNo;
        version.Serialize(ar);
        ar << m_nCalcState << m_calc3D.m_nHaveConcreteMember;
        ar << static_cast<int>(m_vColBarGroups.size());
        for (qtColBarGroup& g : m_vColBarGroups)
            g.Serialize(ar);
        ar << 0 << 0;
        ar << static_cast<int>(m_vTowers.size());
        for (qtTower& t : m_vTowers)
            t.Serialize(ar);
        ar << static_cast<int>(m_vFloors.size());
        for (qtFloor& f : m_vFloors)
            f.Serialize(ar);
        ar << static_cast<int>(m_vTowIDParas.size());
        for (qtTowIDPara& p : m_vTowIDParas)
            p.Serialize(ar);
        return 1;
    }

    // The records are read in place: the stored counts must match the lists.
    if (!LoadRecordHead(ar))
        return 0;
    int n = 0;
    ar >> n;
    if (static_cast<unsigned>(n) > kMaxTowers || static_cast<size_t>(n) != m_vTowers.size())
        return 0;
    for (qtTower& t : m_vTowers) {
        if (!t.Serialize(ar))
            return 0;
    }
    ar >> n;
    if (static_cast<unsigned>(n) > kMaxStoreys || static_cast<size_t>(n) != m_vFloors.size()) {
        CommandFunc::ScriptMessageBox(kMsgReadErrorBox, 0, -1);
        return 0;
    }
    for (qtFloor& f : m_vFloors) {
        if (!f.Serialize(ar))
            return 0;
    }
    if (FileVersionFrom(kVerLayout3)) {
        ar >> n;
        if (static_cast<unsigned>(n) > kMaxTowParas || static_cast<size_t>(n) != m_vTowIDParas.size())
            return 0;
        for (qtTowIDPara& p : m_vTowIDParas) {
            if (!p.Serialize(ar))
                return 0;
        }
    }
    ResetFloorPtrOfTow();
    SetBottomFloor();
    CalcLongAxisOfTowers();
    return 1;
}

void qtGlobalData::ResetFloorPtrOfTow() {
    for (qtTower& t : m_vTowers)
        t.ResetFloorPtr();
}

void qtGlobalData::ResetGoxModelPtr() {
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0)
        return;
    for (qtFloor& f : m_vFloors)
        f.ResetGoxModelPtr();
}

// ---------------------------------------------------------------- version probe

int qtGlobalData::GetFileVersionFromFile(qtVersion& out, CString path) const {
    out.SetData(0, 0, 0, 0, 0);
    if (path.GetLength() < 3)
        path = m_project.GetProResultFileName();
    CFileFind find;
    if (!find.FindFile(path)) {
        Print(kMsgNotFound);
        return 2;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        PrintCannotOpen(path, GetLastError());
        return 3;
    }
    if (file.GetLength() == 0) {
        Print(kMsgEmpty);
        return 4;
    }
    try {
        CArchive ar(&file, CArchive::load, 4096);
        out.Serialize(ar);
        ar.Close();
    } catch (const std::exception&) {
        // Shorter than a version record: no data the program can use.
        out.SetData(0, 0, 0, 0, 0);
        file.Abort();
        Print(kMsgReadError);
        return 4;
    }
    file.Close();
    return 0;
}

int qtGlobalData::CheckFileVersionNewerThanApp(CString path) const {
    qtVersion version;
    const int r = GetFileVersionFromFile(version, path);
    if (r != 0)
        return r;
    return version.CompareTo(gVersionNo) == COMPARE_GREATER ? 1 : 0;
}

// ---------------------------------------------------------------- reading

int qtGlobalData::ReadResultFromFile(CString path) {
    // Whatever way the read ends, no object is left named as being read.
    struct ReadPointerReset {
        ~ReadPointerReset() { s_pWhenReadFile = nullptr; }
    } resetOnExit;

    if (path.GetLength() < 3)
        path = m_project.GetProResultFileName();
    const int probe = CheckFileVersionNewerThanApp(path);
    if (probe == 1) {
        Print(kMsgNewer);
        return 0;
    }
    if (probe != 0)
        return 0;
    CFileFind find;
    if (!find.FindFile(path)) {
        Print(kMsgNotFound);
        return 0;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        PrintCannotOpen(path, GetLastError());
        return 0;
    }
    if (file.GetLength() == 0) {
        file.Close();
        Print(kMsgEmpty);
        return 0;
    }
    Print(kMsgReading);
    CWaitCursor wait;

    const qtVersion oldVersion = s_fileVersion;
    IDMapsBackup idMaps;
    // The member records clear the current model's loaded-matches-host flag
    // when a count differs from the host: it is collected for this read and
    // given back afterwards.
    qtGlobalData* current = s_instance;
    const int currentLoadFlag = current ? current->m_nQTEquModelLoad : 1;
    if (current)
        current->m_nQTEquModelLoad = 1;

    // The object the file is read into: this model's settings without its
    // storeys and towers, cleared as a new read starts.
    std::unique_ptr<qtGlobalData> fresh;
    {
        std::vector<qtFloor> floors;
        std::vector<qtTower> towers;
        floors.swap(m_vFloors);
        towers.swap(m_vTowers);
        try {
            fresh = std::make_unique<qtGlobalData>(*this);
        } catch (...) {
            floors.swap(m_vFloors);
            towers.swap(m_vTowers);
            throw;
        }
        floors.swap(m_vFloors);
        towers.swap(m_vTowers);
    }
    fresh->InitData();
    fresh->m_vTowerIDMap.clear();
    fresh->m_vTowLinks.clear();
    qtSWallSet::ClearJGSet(fresh->m_vSWallSets);

    int ok = 0;
    qtReadValues::TakeRefusal();  // nothing left from an earlier read
    s_pWhenReadFile = fresh.get();
    try {
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, 4096);
        try {
            ok = fresh->SerializeForCreate(ar);
            // The file ends with the tower-on-tower trees: anything after
            // them means it is not the file it claims to be.
            if (ok && ar.GetBytesLeft() != 0)
                ok = 0;
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
    } catch (const std::exception&) {
        ok = 0;
    } catch (...) {
        ok = 0;
    }
    s_pWhenReadFile = nullptr;
    file.Abort();

    const int matches = fresh->m_nQTEquModelLoad != 0 && (!current || current->m_nQTEquModelLoad != 0) ? 1 : 0;
    if (current)
        current->m_nQTEquModelLoad = currentLoadFlag;
    const CString refused = qtReadValues::TakeRefusal();
    if (!ok) {
        fresh.reset();
        idMaps.Restore();
        s_fileVersion = oldVersion;
        Print(kMsgReadError);
        // A value no building can have: the line names it; the file is left
        // on disk as it is and nothing of it is taken.
        if (!refused.IsEmpty()) {
            CString text;
            text.Format(kMsgValueRefused, path.GetString(), refused.GetString());
            Print(text);
        }
        return 0;
    }

    // Take the read model over. The lists are swapped, not copied, so the
    // pointers between their elements (towers to storeys, walls to walls,
    // tree nodes to parents) stay valid; then every record gets this object
    // as owner.
    m_nNewJYBlock = fresh->m_nNewJYBlock;
    m_nCalcState = fresh->m_nCalcState;
    m_nWallStiffMethodUsed = fresh->m_nWallStiffMethodUsed;  // the file does not say: none
    m_vStoreysByFormula.swap(fresh->m_vStoreysByFormula);     // nor this: none
    m_nWBeamSpansRelieved = fresh->m_nWBeamSpansRelieved;    // nor this: unknown
    m_nWBeamSpansChecked = fresh->m_nWBeamSpansChecked;
    m_calc3D.m_nHaveConcreteMember = fresh->m_calc3D.m_nHaveConcreteMember;
    m_vColBarGroups.swap(fresh->m_vColBarGroups);
    m_vTowers.swap(fresh->m_vTowers);
    m_vFloors.swap(fresh->m_vFloors);
    m_vTowIDParas.swap(fresh->m_vTowIDParas);
    m_vTowerIDMap.swap(fresh->m_vTowerIDMap);
    m_vTowLinks.swap(fresh->m_vTowLinks);
    m_vSWallSets.swap(fresh->m_vSWallSets);
    fresh.reset();
    s_mapSWallID2Old.clear();
    s_mapSWallID2New.clear();
    s_mapFlrID2Old.clear();
    s_mapFlrID2New.clear();

    SetDataOwner();
    // Trees kept from before the read (a file without them) were copied with
    // the read object: their parent links are made anew.
    for (qtTowIDPara& p : m_vTowIDParas)
        p.ResetParent();
    for (qtColBarGroup& g : m_vColBarGroups)
        g.SetDataOwner(this);
    for (qtFloor& f : m_vFloors) {
        for (qtLocPress& p : f.m_vLocPress)
            p.SetDataOwner(this);
    }
    m_nQTEquModelLoad = matches;
    m_nKiveltEqu2Model = matches;
    return 1;
}

// ---------------------------------------------------------------- saving

int qtGlobalData::SaveResultToFile(CString path) {
    if (HostModuleState() < kStateResultsValid || !(m_nCalcState & kCalcedMasonry)) {
        CommandFunc::ScriptMessageBox(kMsgNotCalced, 0, -1);
        return 0;
    }
    if (path.GetLength() < 3)
        path = m_project.GetProResultFileName();
    // A result file the user made read-only is kept as it is.
    if (KiveltFun::RefuseReadOnly(path, kMsgSaveFailed))
        return 0;
    const CString temp = path + L".tmp";
    CFile file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
        CommandFunc::ScriptMessageBox(kMsgSaveFailed, 0, -1);
        return 0;
    }
    int ok = 0;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        try {
            ok = SerializeForCreate(ar);
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
        file.Close();
        if (ok)
            ok = MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
    } catch (const std::exception&) {
        ok = 0;
    }
    if (!ok) {
        file.Abort();
        DeleteFileW(temp);
        CString text;
        text.Format(KiveltFun::IsReadOnlyFile(path) ? KiveltFun::kReadOnlyNotSaved : KiveltFun::kNotSaved,
                    path.GetString());
        Print(text);
        CommandFunc::ScriptMessageBox(kMsgSaveFailed, 0, -1);
        return 0;
    }
    m_nNewJYBlock = 0;
    // What is in memory is now on disk: nothing is left to save when the
    // user leaves the module.
    m_project.SetModelChanged(0);
    return 1;
}

int qtGlobalData::SaveCalc3dFlagToFile() {
    if (HostModuleState() < kStateConcreteDesigned)
        return 0;
    if (HostModuleState() < kStateResultsValid || !(m_nCalcState & kCalcedMasonry))
        return 0;
    const CString path = m_project.GetProResultFileName();
    CFileFind find;
    if (!find.FindFile(path))
        return 0;
    qtVersion version;
    if (GetFileVersionFromFile(version, path) != 0)
        return 0;
    // Only a file whose layout holds the word at this place: an early layout
    // (up to (1, 0, 0, 0, 5)) has none, and a newer program's file may not.
    if (version.CompareTo(kVerLayout5) != COMPARE_GREATER || version.CompareTo(gVersionNo) == COMPARE_GREATER)
        return 0;
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive)) {
        Print(kMsgPatchFailed);
        return 0;
    }
    try {
        // A file too short to hold the word is damaged, not patched.
        if (file.GetLength() < kPatchedBytes) {
            file.Close();
            return 0;
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::store, 4096);
        try {
            version.Serialize(ar);
            ar << m_nCalcState;
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        Print(kMsgPatchFailed);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- calculation state

void qtGlobalData::SetCalced(int kind, int) {
    switch (kind) {
    case 0:
        m_nCalcState |= kCalcedMasonry;
        break;
    case 2:
        m_nCalcState |= kCalcedConcrete;
        break;
    case 1:
        m_nCalcState |= kCalcedFrame;
        break;
    default:
        break;
    }
}

int qtGlobalData::IsQTCalced() const {
    return HostModuleState() >= kStateResultsValid && (m_nCalcState & kCalcedMasonry) ? 1 : 0;
}

int qtGlobalData::IsConMemCalced() const {
    if (!m_calc3D.m_nHaveConcreteMember)
        return 1;
    return (m_nCalcState & kCalcedConcrete) ? 1 : 0;
}

int qtGlobalData::IsDKCalced() const {
    if (!IsFrame())
        return 1;
    return (m_nCalcState & kCalcedFrame) ? 1 : 0;
}

int qtGlobalData::IsAllCalced() const {
    if (HostModuleState() < kStateResultsValid || !(m_nCalcState & kCalcedMasonry))
        return 0;
    if (m_calc3D.m_nHaveConcreteMember && !(m_nCalcState & kCalcedConcrete))
        return 0;
    if (IsFrame() && !(m_nCalcState & kCalcedFrame))
        return 0;
    return 1;
}

void qtGlobalData::SetCalc3DParaByFlag(int flag) {
    m_calc3D.m_nCalc3DFlag = flag;
    CString path = m_project.GetProjectPath();
    if (flag == 2)
        path += KiveltFun::kQT3DFolder;
    m_calc3D.m_strWorkPath = path;
}

// ---------------------------------------------------------------- height rules

namespace {

// GB 50011-2010 Table 7.1.2 by seismic intensity setting 30201 .. 30206 (6
// degrees 0.05g, 7 degrees 0.10g and 0.15g, 8 degrees 0.20g and 0.30g, 9
// degrees 0.40g): total height (m) and storeys of ordinary brick masonry
// with 240 mm walls, of small concrete block masonry with 190 mm walls, and
// of bottom-frame buildings (none allowed at 8 degrees 0.30g and 9 degrees).
struct HeightLimits {
    double height[6];
    int storeys[6];
};
const HeightLimits kMasonryLimits = {{21, 21, 21, 18, 15, 12}, {7, 7, 7, 6, 5, 4}};
const HeightLimits kBlockLimits = {{21, 21, 18, 18, 15, 9}, {7, 7, 6, 6, 5, 3}};
const HeightLimits kBottomFrameLimits = {{22, 22, 19, 16, 0, 0}, {7, 7, 6, 5, 0, 0}};

// The column of an intensity setting; an unknown one takes the strictest.
int IntensityColumn(int setting) {
    const int i = setting - 30201;
    return i < 0 || i > 5 ? 5 : i;
}

const HeightLimits& LimitsOfType(int structType) {
    if (structType == qtProject::kTypeBottomFrame)
        return kBottomFrameLimits;
    return structType == qtProject::kTypeBlock ? kBlockLimits : kMasonryLimits;
}

}  // namespace

int qtGlobalData::CheckStructHeight(CStringArray& messages) const {
    // Maximum total height (m) of the building's kind, GB 50011-2010 Table
    // 7.1.2.
    const int i = IntensityColumn(m_project.GetSeismIntensity());
    const double limit = LimitsOfType(m_project.GetStructType()).height[i];
    int ok = 1;
    for (const qtTower& t : m_vTowers) {
        const double height = t.GetTowH() / 1000.0;
        if (height > limit) {
            CString text;
            text.Format(L"塔%d总高度为%0.2fm，超过规范限值(%0.2fm)。\n", t.GetID() + 1, height, limit);
            messages.Add(text);
            ok = 0;
        }
    }
    return ok;
}

int qtGlobalData::CheckFloorHeight(CStringArray& messages) const {
    // Storey height limits (mm): 3.6 m for masonry storeys, 4.5 m for the
    // frame storeys of a bottom-frame building (GB 50011-2010 7.1.3), with
    // 1 mm of tolerance.
    constexpr double kMasonryLimit = 3601.0;
    constexpr double kFrameLimit = 4501.0;
    const bool frame = IsFrame() != 0;
    int ok = 1;
    for (const qtFloor& f : m_vFloors) {
        const double limit = frame && f.GetIndex() < m_project.GetFramNum() ? kFrameLimit : kMasonryLimit;
        for (int towerID : f.GetTowerIDs()) {
            const double height = f.GetHeight(towerID);
            if (height > limit) {
                CString text;
                text.Format(L"第%d塔第%d层高度为%0.2fm，超过规范限值(%0.2fm)。\n", towerID + 1, f.GetID() + 1,
                            height / 1000.0, limit / 1000.0);
                messages.Add(text);
                ok = 0;
            }
        }
    }
    return ok;
}

int qtGlobalData::CheckStructFloorNum(CStringArray& messages) const {
    // The building's kind, as for the heights.
    const HeightLimits& kinds = LimitsOfType(m_project.GetStructType());
    const int i = IntensityColumn(m_project.GetSeismIntensity());
    // Storeys count from the base level (the structure's bottom plus the
    // embedding height), as the tower heights do: a storey whose top lies
    // within 1 mm of the base, or below it, is underground.
    const double base = GetLevelBase() + 1.0;
    int ok = 1;
    for (const qtTower& t : m_vTowers) {
        const qtFloor* top = t.GetTopFloor();
        if (!top)
            continue;
        int count = 0;
        for (const qtFloor& f : m_vFloors) {
            if (f.GetIndex() <= top->GetIndex() && f.GetLevelTop() > base)
                ++count;
        }
        const int limit = kinds.storeys[i];
        if (count > limit) {
            CString text;
            text.Format(L"塔%d层数为%d层，超过规范限值(%d层)。\n", t.GetID() + 1, count, limit);
            messages.Add(text);
            ok = 0;
        }
    }
    return ok;
}

int qtGlobalData::CheckStruct(CStringArray& messages) const {
    const int towers = CheckStructHeight(messages);
    const int storeys = CheckFloorHeight(messages);
    return towers && storeys ? 1 : 0;
}
