// The global model object's operations of the appraisal and strengthening
// mode: the strengthening-type list, the model type, the existing
// building's model read back from its appraisal result, and the maps that
// pair its storeys and small walls with those of the current model.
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
    if (old && old != this && old->ReadResultFromFile(m_project.GetJDResultFilePathName())) {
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

void qtGlobalData::ReadJGDataAll() {
    ReadUserSetFromFile(1);
    ResetJDJGModelType();
    ReadJDData(0);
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
