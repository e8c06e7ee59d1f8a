#include "kivelt/qtGlobalData.h"

#include "kivelt/qtJGType.h"

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiTable.h>
#include <ruvSPara.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "kivelt/qtInputMoniter.h"
#include "kivelt/qtOutput.h"

qtGlobalData* qtGlobalData::s_instance = nullptr;
qtGlobalData* qtGlobalData::s_instanceOld = nullptr;
qtGlobalData* qtGlobalData::s_pWhenReadFile = nullptr;
qtInputMoniter* qtGlobalData::s_pMoniter = nullptr;
qtVersion qtGlobalData::s_fileVersion;
const qtVersion qtGlobalData::gVersionNo(2016, 225, 0, 0, 0);
qtColBarGroup qtGlobalData::s_defColBarGroup;
std::map<qtMemID, qtMemID> qtGlobalData::s_mapSWallID2Old;
std::map<qtMemID, qtMemID> qtGlobalData::s_mapSWallID2New;
std::map<int, int> qtGlobalData::s_mapFlrID2Old;
std::map<int, int> qtGlobalData::s_mapFlrID2New;

namespace {

// The thread that frees the storeys of the last ClearDataKeepingPads.
std::jthread& Freeing() {
    static std::jthread freeing;
    return freeing;
}

// Frees the storeys on a thread of its own; the one before is waited for
// first, so that at most one such list is being freed.
void FreeBeside(std::vector<qtFloor>&& floors) {
    qtGlobalData::WaitForClearedStoreys();
    if (floors.empty())
        return;
    try {
        Freeing() = std::jthread([list = std::move(floors)]() mutable { std::vector<qtFloor>().swap(list); });
    } catch (const std::system_error&) {
        // No thread to be had: `floors` goes here, with this frame.
    }
}

void ClearIDMaps() {
    qtGlobalData::s_mapSWallID2Old.clear();
    qtGlobalData::s_mapSWallID2New.clear();
    qtGlobalData::s_mapFlrID2Old.clear();
    qtGlobalData::s_mapFlrID2New.clear();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

qtGlobalData::qtGlobalData() = default;

qtGlobalData::~qtGlobalData() { ClearIDMaps(); }

void qtGlobalData::InitInstance() {
    if (s_instance)
        return;
    s_instance = new qtGlobalData();
    // The default column rebar group holds its bars from start-up on, not
    // only after the first clearing of the model.
    s_instance->InitData();
    qtOutput::InitInstance();
    if (!s_instanceOld)
        s_instanceOld = new qtGlobalData();
}

void qtGlobalData::ExitInstance() {
    if (s_instance) {
        s_instance->ClearData();
        // The strengthening types are held by pointer; the model object that
        // goes frees them (its copies only borrow them).
        qtJGType::ClearJGType(s_instance->m_vJGTypes);
        if (s_pWhenReadFile == s_instance)
            s_pWhenReadFile = nullptr;  // never left naming a deleted object
        delete s_instance;
        s_instance = nullptr;
        qtOutput::ExitInstance();
    }
    ExitInstanceOld();
}

void qtGlobalData::InitInstanceOld() {
    if (!s_instanceOld)
        s_instanceOld = new qtGlobalData();
}

void qtGlobalData::ExitInstanceOld() {
    if (s_instanceOld) {
        s_instanceOld->ClearData();
        qtJGType::ClearJGType(s_instanceOld->m_vJGTypes);
        if (s_pWhenReadFile == s_instanceOld)
            s_pWhenReadFile = nullptr;
        delete s_instanceOld;
        s_instanceOld = nullptr;
    }
}

void qtGlobalData::AddInputMoniter() {
    if (!s_pMoniter)
        s_pMoniter = new qtInputMoniter();
    if (!s_pMoniter->IsEnabled())
        s_pMoniter->Enable(0);
}

void qtGlobalData::RemoveInputMoniter() {
    if (!s_pMoniter)
        return;
    s_pMoniter->Disable();
    delete s_pMoniter;
    s_pMoniter = nullptr;
}

int qtGlobalData::GetTestPara(int which) {
    if (which != 1 || !s_instance)
        return 0;
    return s_instance->m_nTestPara;
}

void qtGlobalData::SetFileVersion(unsigned v1, unsigned v2, unsigned v3, unsigned v4, unsigned v5) {
    s_fileVersion.SetData(v1, v2, v3, v4, v5);
}

// ---------------------------------------------------------------- construction and clearing

void qtGlobalData::InitData() {
    m_nNewJYBlock = 0;
    m_nCalcState = 0;
    m_nWallStiffMethodUsed = 0;
    m_vStoreysByFormula.clear();
    m_nWBeamSpansRelieved = -1;
    m_nWBeamSpansChecked = -1;
    m_calc3D.m_nHaveConcreteMember = 0;
    m_vColBarGroups.clear();
    s_defColBarGroup.SetAngBarByString(CString(L"4A12"));
    s_defColBarGroup.SetHoopBarByString(CString(L"A6@200"));
    s_defColBarGroup.SetID(0);
    s_defColBarGroup.SetBarGradeByFlr(1);
    m_nKiveltEqu2Model = 0;
    m_nQTEquModelLoad = 1;
    m_vColBarGroups.push_back(s_defColBarGroup);
}

void qtGlobalData::ClearData() {
    InitData();
    m_vFloors.clear();
    m_vTowers.clear();
    m_vTowerIDMap.clear();
    m_vTowLinks.clear();
    m_vKeptPads.clear();
    qtSWallSet::ClearJGSet(m_vSWallSets);
    ClearIDMaps();
}

void qtGlobalData::WaitForClearedStoreys() {
    if (Freeing().joinable())
        Freeing().join();
}

void qtGlobalData::ClearDataKeepingPads() {
    KeepTypedPads();
    std::vector<qtLocPress> kept = std::move(m_vKeptPads);
    // The storeys the conversion replaces are freed beside it: a big
    // building's members are hundreds of thousands of blocks.
    std::vector<qtFloor> replaced;
    replaced.swap(m_vFloors);
    FreeBeside(std::move(replaced));
    ClearData();
    m_vKeptPads = std::move(kept);
}

// ---------------------------------------------------------------- lookups

qtFloor* qtGlobalData::GetFloor(int storeyID) {
    return const_cast<qtFloor*>(GetConstFloor(storeyID));
}

const qtFloor* qtGlobalData::GetConstFloor(int storeyID) const {
    for (const qtFloor& f : m_vFloors) {
        if (f.GetID() == storeyID)
            return &f;
    }
    return nullptr;
}

int qtGlobalData::GetTowNum() const {
    return m_project.IsCalcByTower() ? static_cast<int>(m_vTowers.size()) : 1;
}

qtFloor* qtGlobalData::GetCurrentFloor() { return GetFloor(m_project.GetCurrentFloorID()); }

qtFloor* qtGlobalData::GetUpFloor(int storeyID, int towerID) {
    qtFloor* up = GetFloor(storeyID + 1);
    return up && up->BHaveTowerID(towerID) ? up : nullptr;
}

int qtGlobalData::GetQTTowIDFromPreID(int hostNumber) const {
    for (const auto& [id, number] : m_vTowerIDMap) {
        if (number == hostNumber)
            return id;
    }
    return -1;
}

int qtGlobalData::GetPreIDFromQTTowID(int towerID) const {
    for (const auto& [id, number] : m_vTowerIDMap) {
        if (id == towerID)
            return number;
    }
    return -1;
}

void qtGlobalData::GetTowIDs(std::vector<int>& ids) const {
    ids.clear();
    for (const qtTower& t : m_vTowers)
        ids.push_back(t.GetID());
}

// ---------------------------------------------------------------- bottom frame

int qtGlobalData::IsFrame() { return s_instance && s_instance->m_project.IsFrame() ? 1 : 0; }

int qtGlobalData::GetFrameNum() const { return m_project.IsFrame() ? m_project.GetFramNum() : 0; }

bool qtGlobalData::IsFrameStorey(const qtFloor& storey) const {
    return m_project.IsFrame() && storey.GetIndex() < m_project.GetFramNum();
}

std::vector<qtFloor*> qtGlobalData::GetMasonryFloors() {
    std::vector<qtFloor*> storeys;
    for (qtFloor& storey : m_vFloors) {
        if (!IsFrameStorey(storey))
            storeys.push_back(&storey);
    }
    return storeys;
}

qtFloor* qtGlobalData::GetFrameFloor() {
    const int n = m_project.GetFramNum();
    if (!m_project.IsFrame() || n < 1 || n - 1 >= GetFloorNum())
        return nullptr;
    return &m_vFloors[static_cast<size_t>(n - 1)];
}

qtFloor* qtGlobalData::GetFrameUpFloor() {
    const int n = m_project.GetFramNum();
    if (!m_project.IsFrame() || n < 1 || n >= GetFloorNum())
        return nullptr;
    return &m_vFloors[static_cast<size_t>(n)];
}

// ---------------------------------------------------------------- levels

namespace {

// The bottom level of the host's first storey, when the host project loads.
bool HostBottom(double& level) {
    level = 0.0;
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0 || goxProjectInfo::NumFloor() < 1)
        return false;
    const goxModelFloor* first = goxProjectInfo::FloorAt(0);
    if (!first)
        return false;
    level = first->LevelBottom();
    return true;
}

}  // namespace

double qtGlobalData::GetStuctBottom() const {
    double level = 0.0;
    HostBottom(level);
    return level;
}

double qtGlobalData::GetGroundH() const { return GetStuctBottom() + m_project.GetRestrictH(); }

double qtGlobalData::GetLevelBase() const {
    double level = 0.0;
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0)
        return 0.0;
    HostBottom(level);
    double embed = 0.0;
    if (const ruvSParaRecord* r = ruvGetSPara(1111)) {
        if (r->type == ruvSParaRecord::kFloat)
            embed = static_cast<double>(r->fVal);
        else if (r->type == ruvSParaRecord::kInt)
            embed = r->iVal;
    }
    return level + embed;
}

int qtGlobalData::GetFloorIDOnGround() const {
    const double ground = GetGroundH();
    for (const qtFloor& f : m_vFloors) {
        if (f.GetLevelTop() > ground)
            return f.GetID();
    }
    return 0;
}

qtFloor* qtGlobalData::GetFloorOnGround() { return GetFloor(GetFloorIDOnGround()); }

double qtGlobalData::GetTotalHeight() const {
    // Without storeys there is no building, and no height (the start values
    // below would give -1000000).
    if (m_vFloors.empty())
        return 0.0;
    double top = 0.0, bottom = 1000000.0;
    for (const qtFloor& f : m_vFloors) {
        top = std::max(top, f.GetLevelTop());
        bottom = std::min(bottom, f.GetLevelBottom());
    }
    return top - bottom;
}

// ---------------------------------------------------------------- layers and line types

namespace {

struct LayerRow {
    const wchar_t* name;
    int colour;  // entry of the host's configured colour table
};

constexpr LayerRow kLayers[] = {
    {L"BigWall", 14},   {L"SmallWall", 11},    {L"PMWall", 5},          {L"Floor", 13},    {L"Tower", 14},
    {L"BeamLoad", 12},  {L"BeamLoadFont", 14}, {L"BeamLoadZLFont", 10}, {L"WallLoad", 13}, {L"NodeLoad", 13},
    {L"NodeLoadFont", 12}, {L"JGWall", 15},    {L"qtCol", 9},
};

constexpr const wchar_t* kLineTypes[] = {L"实线", L"虚线", L"虚线2", L"虚线3", L"点划线"};

}  // namespace

void qtGlobalData::ResetLayer() {
    m_vLayerIDs.assign(std::size(kLayers), 0);
    for (size_t i = 0; i < std::size(kLayers); ++i) {
        const qoiLayer layer(kLayers[i].name, qoiColor::ColorCFG[kLayers[i].colour]);
        qoiObjectID id = 0;
        if (GraphicFunc::AddLayer(layer, 1, &id) == 0)
            m_vLayerIDs[i] = id;
    }
}

void qtGlobalData::ResetLineType() {
    m_vLineTypeIDs.assign(std::size(kLineTypes), 0);
    for (size_t i = 0; i < std::size(kLineTypes); ++i) {
        qoiObjectID id = GraphicFunc::GetLineTypeIDByName(kLineTypes[i]);
        if (id == 0) {
            if (const qoiLineType* def = CommandFunc::DefaultLineTypeByName(kLineTypes[i]))
                id = GraphicFunc::AddLineType(*def);
        }
        m_vLineTypeIDs[i] = id;
    }
}

void qtGlobalData::TestAddLayer() {
    ResetLayer();
    ResetLineType();
}

qoiObjectID qtGlobalData::GetLayerID(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_vLayerIDs.size() ? m_vLayerIDs[static_cast<size_t>(index)]
                                                                           : 0;
}

void qtGlobalData::SetLayer(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_vLayerIDs.size())
        GraphicFunc::SetCurrentLayer(m_vLayerIDs[static_cast<size_t>(index)]);
}

qoiObjectID qtGlobalData::GetLineTypeID(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_vLineTypeIDs.size()
               ? m_vLineTypeIDs[static_cast<size_t>(index)]
               : 0;
}

void qtGlobalData::SetLineTypeID(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_vLineTypeIDs.size())
        GraphicFunc::SetOverrideLineTypeID(m_vLineTypeIDs[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- column rebar groups

qtColBarGroup qtGlobalData::GetColBarGroup(int groupID, int storeyID) const {
    qtColBarGroup group = s_defColBarGroup;
    for (const qtColBarGroup& g : m_vColBarGroups) {
        if (g.GetID() == groupID) {
            group = g;
            break;
        }
    }
    if (group.IsBarGradeByFlr() && storeyID >= 0 && storeyID < GetFloorNum()) {
        const qtFloor* floor = GetConstFloor(storeyID);
        if (floor && floor->GetGoxModelFloor()) {
            const goxModelFloor* host = floor->GetGoxModelFloor();
            const goxRebarGrade bars = host->BarGrade();
            group.SetBarGrade(bars, -1);
            group.SetBarGrade(host->HoopGrade(), 3);
        }
    }
    return group;
}

double qtGlobalData::GetColBarGroupArea(int groupID, int storeyID) const {
    return GetColBarGroup(groupID, storeyID).Area();
}

// ---------------------------------------------------------------- display state

void qtGlobalData::SetShowJD(int v) { m_nShowJD = m_project.IsJDJG() ? v : 0; }

int qtGlobalData::ShowJD() { return s_instance ? s_instance->m_nShowJD : 0; }

void qtGlobalData::SetShowJDType(int v) { m_nShowJDType = m_project.IsJDJG() ? v : 0; }

int qtGlobalData::ShowJDType() { return s_instance ? s_instance->m_nShowJDType : 0; }

void qtGlobalData::GetShowJDDetail(int& a, int& b, int& c, int& d, int& e, int& f) const {
    a = m_nShowJDDetail[0];
    b = m_nShowJDDetail[1];
    c = m_nShowJDDetail[2];
    d = m_nShowJDDetail[3];
    e = m_nShowJDDetail[4];
    f = m_nShowJDDetail[5];
}

void qtGlobalData::SetShowJDDetail(int a, int b, int c, int d, int e, int f) {
    const int v[6] = {a, b, c, d, e, f};
    std::copy(std::begin(v), std::end(v), std::begin(m_nShowJDDetail));
}

void qtGlobalData::SetCalcByFea(int on) {
    m_project.SetCalcWallStiffByFinite(on);
}

void qtGlobalData::GetMatGradesFromFlr(std::vector<qtMatGrade>& out) const {
    out.clear();
    std::vector<qtMatGrade> one;
    for (const qtFloor& f : m_vFloors) {
        f.GetMatGradesFromFlr(one);
        out.insert(out.end(), one.begin(), one.end());
    }
}
