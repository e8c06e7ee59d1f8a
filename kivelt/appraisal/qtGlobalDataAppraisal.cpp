// The global model object's operations of the appraisal and strengthening
// mode: the strengthening-type list, the model type, the existing
// building's model read back from its appraisal result, and the maps that
// pair its storeys and small walls with those of the current model.
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>

#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtSmallWall.h"

namespace {

// Model types: appraisal of the existing building, strengthening with
// something to strengthen, strengthening without.
constexpr int kTypeAppraisal = -1;
constexpr int kTypeStrengthen = 1;
constexpr int kTypeStrengthenNone = 2;

// 1 when the storey holds a new column, an added small wall or a small wall
// with a strengthening type.
bool HasStrengthening(qtFloor& f) {
    for (size_t i = 0; i < f.GetColNum(); ++i) {
        const qtCol* c = f.GetColAt(static_cast<int>(i));
        if (c && c->IsJGAdd())
            return true;
    }
    for (const qtSmallWall& w : *f.GetSmallWallVector()) {
        if (w.GetJGAdd() > 0 || w.GetJGTypeID() > 0)
            return true;
    }
    return false;
}

}  // namespace

qtJGType* qtGlobalData::GetJGTypeByID(int id) const {
    for (qtJGType* t : m_vJGTypes) {
        if (t && t->GetID() == id)
            return t;
    }
    return nullptr;
}

// ---------------------------------------------------------------- model type

void qtGlobalData::ResetJDJGModelType() {
    if (!m_project.IsJDJG()) {
        m_nJDJGModelType = 0;
    } else if (!m_project.IsJGModel()) {
        m_nJDJGModelType = kTypeAppraisal;
    } else {
        m_nJDJGModelType = kTypeStrengthenNone;
        if (s_instance) {
            for (qtFloor& f : *s_instance->GetFloorVector()) {
                if (HasStrengthening(f)) {
                    m_nJDJGModelType = kTypeStrengthen;
                    break;
                }
            }
        }
    }
    SetShowJDType(m_project.IsJDJG() && m_nJDJGModelType == kTypeStrengthen ? 1 : 0);
}

// ---------------------------------------------------------------- the existing building's model

int qtGlobalData::ReadJDData(int force) {
    if (!force && m_nJDJGModelType < 1)
        return m_project.IsJDJG() ? -1 : 0;
    qtGlobalData* old = s_instanceOld;
    // Without the file the reader is not asked: its "not found" would name
    // no file, and a strengthening run names the missing appraisal itself
    // (CheckJDDataOfOld).
    if (old && old != this && CheckJDResultFile(0, 0) > 0 &&
        old->ReadResultFromFile(m_project.GetJDResultFilePathName())) {
        ResetIndexOfSmallWall(1);
        ResetIndexOfFlr(1);
        return 1;
    }
    if (old && old != this)
        old->ClearData();
    if (!m_project.IsJDJG())
        m_nJDJGModelType = 0;
    else if (!m_project.IsJGModel())
        m_nJDJGModelType = kTypeAppraisal;
    else
        m_nJDJGModelType = CheckJDResultFile(0, 0) > 0 ? kTypeStrengthen : kTypeStrengthenNone;
    return 2;
}

int qtGlobalData::CheckJDDataOfOld(int print) const {
    if (!m_project.IsJDJG() || m_nJDJGModelType < 1)
        return 1;
    const qtGlobalData* old = s_instanceOld;
    if (old && old != this && !old->m_vFloors.empty())
        return 1;
    if (print) {
        // No backup at all, or one that could not be read back.
        const wchar_t* text = CheckJDResultFile(0, 0) > 0
                                  ? L"砌体计算结果文件JDJG\\JDJG.qt无法读取，请先关闭加固模型(1818)对原结构重新进行鉴定计算。"
                                  : L"未找到砌体计算结果文件JDJG\\JDJG.qt，请先关闭加固模型(1818)对原结构进行鉴定计算。";
        CommandFunc::RefPrint(text, 1);
    }
    return 0;
}

void qtGlobalData::ClearJDResult() {
    for (qtFloor& storey : m_vFloors) {
        storey.ClearJDResult();
        for (qtSmallWall& w : *storey.GetSmallWallVector())
            w.InitJDData();
    }
    SetShowJD(0);
}

void qtGlobalData::ReadJGDataAll() {
    ReadUserSetFromFile(1);
    // Walls and columns the host marks new count as added, unless the
    // user's own setting says otherwise: marked after the settings are
    // applied, when the walls are linked to their host segments.
    if (m_project.IsJDJG()) {
        for (qtFloor& f : m_vFloors)
            f.ResetNewColWall();
    }
    ResetJDJGModelType();
    ReadJDData(0);
    // The storey loads of a strengthening model hold the layers' weight
    // (each wall's added weight, its Ge and sigma0, the storey's Ge), which
    // follows from the placements, the model type and the existing
    // building's walls just read: loads taken down before them no longer
    // stand, and the next load step takes them down again.
    m_nLoadsBuilt = 0;
}

// ---------------------------------------------------------------- maps between the two models

void qtGlobalData::ResetIndexOfFlr(int rebuild) {
    if (rebuild) {
        s_mapFlrID2Old.clear();
        s_mapFlrID2New.clear();
    }
    if (!s_mapFlrID2Old.empty() || !s_instance || !s_instanceOld)
        return;
    const size_t n = std::min(s_instance->m_vFloors.size(), s_instanceOld->m_vFloors.size());
    // Storeys pair by their position in the storey lists.
    for (size_t i = 0; i < n; ++i) {
        const int a = s_instance->m_vFloors[i].GetID();
        const int b = s_instanceOld->m_vFloors[i].GetID();
        s_mapFlrID2Old[a] = b;
        s_mapFlrID2New[b] = a;
    }
}

void qtGlobalData::ResetIndexOfSmallWall(int rebuild) {
    if (rebuild) {
        s_mapSWallID2Old.clear();
        s_mapSWallID2New.clear();
    }
    if ((!s_mapSWallID2Old.empty() && !s_mapSWallID2New.empty()) || !s_instance || !s_instanceOld)
        return;
    const size_t n = std::min(s_instance->m_vFloors.size(), s_instanceOld->m_vFloors.size());
    const xTol& tol = xTol::kTolModel;
    for (size_t i = 0; i < n; ++i) {
        const std::vector<qtSmallWall>& nowWalls = *s_instance->m_vFloors[i].GetSmallWallVector();
        const std::vector<qtSmallWall>& oldWalls = *s_instanceOld->m_vFloors[i].GetSmallWallVector();
        for (const qtSmallWall& w : nowWalls) {
            // The first old wall with the same end points in the same order.
            for (const qtSmallWall& o : oldWalls) {
                if (!w.GetStartPt().IsEqualTo(o.GetStartPt(), tol) || !w.GetEntPt().IsEqualTo(o.GetEntPt(), tol))
                    continue;
                const qtMemID now(w.GetFloorID(), w.GetID());
                const qtMemID was(o.GetFloorID(), o.GetID());
                s_mapSWallID2Old[now] = was;
                s_mapSWallID2New[was] = now;
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- mode

int qtGlobalData::IsJDJG() { return s_instance && s_instance->m_project.IsJDJG() ? 1 : 0; }

int qtGlobalData::IsJDModel() { return s_instance && s_instance->m_nJDJGModelType == kTypeAppraisal ? 1 : 0; }

int qtGlobalData::IsJGModel(int* isFull) {
    const int type = s_instance ? s_instance->m_nJDJGModelType : 0;
    if (isFull)
        *isFull = type == kTypeStrengthen ? 1 : 0;
    return type > 0 ? 1 : 0;
}

int qtGlobalData::IsNotJDJGModel() { return !s_instance || s_instance->m_nJDJGModelType == 0 ? 1 : 0; }

int qtGlobalData::GetJDFlrNum() {
    if (!s_instance)
        return 1;
    int n = static_cast<int>(s_instance->m_vFloors.size());
    // The top storey of a building whose last storey is not appraised
    // (a roof structure) is left out of the appraisal storey count.
    if (s_instance->m_project.IsJDJG() && s_instance->m_project.IsValidfloor())
        --n;
    return std::max(n, 1);
}

void qtGlobalData::SetJDJGModelType(int) {
    if (!m_project.IsJDJG())
        m_nJDJGModelType = 0;
    else if (m_project.IsJGModel())
        m_nJDJGModelType = CheckJDResultFile(0, 0) > 0 ? kTypeStrengthen : kTypeStrengthenNone;
    else
        m_nJDJGModelType = kTypeAppraisal;
}

// ---------------------------------------------------------------- strengthening-type list

int qtGlobalData::IsJGTypeIDValid(int id) const { return GetJGTypeByID(id) ? 1 : 0; }

int qtGlobalData::GetJGTypeEnumByID(int id) const {
    const qtJGType* t = GetJGTypeByID(id);
    return t ? t->GetType() : 0;
}

int qtGlobalData::GetJGTypeIDByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vJGTypes.size()) || !m_vJGTypes[static_cast<size_t>(index)])
        return -1;
    return m_vJGTypes[static_cast<size_t>(index)]->GetID();
}

void qtGlobalData::GetJGType(int rows[][10], int& n) const { qtJGType::GetJGType(rows, n, m_vJGTypes); }

void qtGlobalData::SetJGType(int rows[][10], int n) { qtJGType::SetJGType(m_vJGTypes, rows, n); }

void qtGlobalData::SetJGType(const std::vector<qtJGType*>& types) {
    if (&types == &m_vJGTypes)
        return;
    qtJGType::CopyJGType(m_vJGTypes, types);
}

// ---------------------------------------------------------------- lookups through the maps

int qtGlobalData::GetFlrIDByNew(int storeyID) {
    if (s_mapFlrID2Old.empty())
        ResetIndexOfFlr(0);
    const auto it = s_mapFlrID2Old.find(storeyID);
    return it == s_mapFlrID2Old.end() ? -1 : it->second;
}

int qtGlobalData::GetFlrIDByOld(int storeyID) {
    if (s_mapFlrID2New.empty())
        ResetIndexOfFlr(0);
    const auto it = s_mapFlrID2New.find(storeyID);
    return it == s_mapFlrID2New.end() ? -1 : it->second;
}

qtFloor* qtGlobalData::GetFlrByNew(const qtFloor* f) {
    if (!f || !s_instanceOld)
        return nullptr;
    return s_instanceOld->GetFloor(GetFlrIDByNew(f->GetID()));
}

qtFloor* qtGlobalData::GetFlrByOld(const qtFloor* f) {
    if (!f || !s_instance)
        return nullptr;
    return s_instance->GetFloor(GetFlrIDByOld(f->GetID()));
}

qtMemID qtGlobalData::GetSmallWallIDByNew(int storeyID, int wallID) {
    if (storeyID < 0 || wallID < 0)
        return qtMemID(-1, -1);
    if (s_mapSWallID2Old.empty())
        ResetIndexOfSmallWall(0);
    const auto it = s_mapSWallID2Old.find(qtMemID(storeyID, wallID));
    return it == s_mapSWallID2Old.end() ? qtMemID(-1, -1) : it->second;
}

qtMemID qtGlobalData::GetSmallWallIDByOld(int storeyID, int wallID) {
    if (storeyID < 0 || wallID < 0)
        return qtMemID(-1, -1);
    if (s_mapSWallID2New.empty())
        ResetIndexOfSmallWall(0);
    const auto it = s_mapSWallID2New.find(qtMemID(storeyID, wallID));
    return it == s_mapSWallID2New.end() ? qtMemID(-1, -1) : it->second;
}

namespace {

int WriteMemID(const qtMemID& id, int& storeyID, int& wallID) {
    storeyID = id.m_nFloorID;
    wallID = id.m_nWallID;
    return storeyID >= 0 && wallID >= 0 ? 1 : 0;
}

}  // namespace

int qtGlobalData::GetSmallWallIDByNew(int& storeyID, int& wallID, int s, int w) {
    storeyID = wallID = -1;
    return WriteMemID(GetSmallWallIDByNew(s, w), storeyID, wallID);
}

int qtGlobalData::GetSmallWallIDByOld(int& storeyID, int& wallID, int s, int w) {
    storeyID = wallID = -1;
    return WriteMemID(GetSmallWallIDByOld(s, w), storeyID, wallID);
}

qtSmallWall* qtGlobalData::GetSmallWallByNew(const qtSmallWall* w) {
    if (!w || !s_instanceOld)
        return nullptr;
    return s_instanceOld->GetSmallWallByID(GetSmallWallIDByNew(w->GetFloorID(), w->GetID()));
}

qtSmallWall* qtGlobalData::GetSmallWallByOld(const qtSmallWall* w) {
    if (!w || !s_instance)
        return nullptr;
    return s_instance->GetSmallWallByID(GetSmallWallIDByOld(w->GetFloorID(), w->GetID()));
}

qtSmallWall* qtGlobalData::GetSmallWallByID(int storeyIndex, int wallID) {
    if (storeyIndex < 0 || wallID < 0 || storeyIndex >= static_cast<int>(m_vFloors.size()))
        return nullptr;
    return m_vFloors[static_cast<size_t>(storeyIndex)].GetSmallWall(wallID);
}

qtSmallWall* qtGlobalData::GetSmallWallByID(const qtMemID& id) { return GetSmallWallByID(id.m_nFloorID, id.m_nWallID); }
