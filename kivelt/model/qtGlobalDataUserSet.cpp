// The global model object's user settings of walls and columns: the
// per-storey lists rebuilt from the model and applied to it, their clearing,
// the settings file saved and read, and the interactive placement of
// strengthening types on walls.
#include <goxCmdMng/CommandFunc.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtUserSet.h"

namespace {

// Distance (mm) from a wall's axis within which a pick lies on neither side.
constexpr double kPickSideTol = 50.0;

// The small wall under one pick: the first picked entity whose picking
// data names a small wall.
qtSmallWall* PickedSmallWall(const qoiObjectIDVector& picked, const gePoint3d& at) {
    for (qoiObjectID id : picked) {
        qtFloor* storey = nullptr;
        qtBigWall* bigWall = nullptr;
        qtSmallWall* wall = nullptr;
        qtLocPress* point = nullptr;
        qtWallGHB* record = nullptr;
        qtCol* column = nullptr;
        KiveltFun::GetQTXDataType(id, at, storey, bigWall, wall, point, record, column);
        if (wall)
            return wall;
    }
    return nullptr;
}

}  // namespace

void qtGlobalData::ResetSWallSetData() {
    m_vSWallSets.assign(m_vFloors.size(), {});
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        m_vFloors[i].GetSWallSet(m_vSWallSets[i], 1, 1, 1, 1);
}

void qtGlobalData::ResetColSetData() {
    m_vColSets.assign(m_vFloors.size(), {});
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        m_vFloors[i].GetColSet(m_vColSets[i]);
}

void qtGlobalData::ResetUserSetData() {
    ResetSWallSetData();
    ResetColSetData();
}

void qtGlobalData::SetSWallSet2Wall(int jg, int czq, int zhq, int add) {
    ClearSWallSetOfWall(jg, czq, zhq, add);
    qtSWallSet::ClearInvalidData(m_vSWallSets, m_vJGTypes);
    if (m_vSWallSets.size() < m_vFloors.size())
        m_vSWallSets.resize(m_vFloors.size());
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        m_vFloors[i].SetSWallSet(m_vSWallSets[i], jg, czq, zhq, add);
}

void qtGlobalData::SetColSet2Col() {
    ClearColSetOfCol();
    if (m_vColSets.size() < m_vFloors.size())
        m_vColSets.resize(m_vFloors.size());
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        m_vFloors[i].SetColSet(m_vColSets[i]);
}

void qtGlobalData::ClearSWallSetData(int jg, int czq, int zhq, int add) {
    if (jg && czq && zhq && add) {
        for (auto& list : m_vSWallSets)
            list.clear();
        return;
    }
    for (auto& list : m_vSWallSets) {
        for (qtSWallSet& s : list)
            s.Clear(jg, czq, zhq, add);
    }
}

void qtGlobalData::ClearColSetData() { m_vColSets.assign(m_vFloors.size(), {}); }

void qtGlobalData::ClearColSetOfCol() {
    for (qtFloor& f : m_vFloors)
        f.ClearColSetOfCol();
}

void qtGlobalData::ClearSWallSetOfWall(int jg, int czq, int zhq, int add) {
    for (qtFloor& f : m_vFloors)
        f.ClearSWallSetOfWall(jg, czq, zhq, add);
}

void qtGlobalData::ClearSWallSetOfWallOfFlr(int i, int jg, int czq, int zhq, int add) {
    if (i >= 0 && i < GetFloorNum())
        m_vFloors[static_cast<size_t>(i)].ClearSWallSetOfWall(jg, czq, zhq, add);
}

void qtGlobalData::ClearJGType() { qtSWallSet::ClearJGSet(m_vSWallSets); }

int qtGlobalData::SaveUserSet2File() {
    return qtUserSet::SaveDataToFile(m_vSWallSets, m_vJGTypes, m_vColSets, m_vColBarGroups, CString());
}

int qtGlobalData::ReadUserSetFromFile(int apply) {
    // The reader empties the setting lists first: a file that is missing or
    // cannot be read (locked, empty, damaged, newer) leaves no settings.
    const int r = qtUserSet::ReadDataFromFile(m_vSWallSets, m_vJGTypes, m_vColSets, m_vColBarGroups, CString());
    if (r == 1) {
        for (qtJGType* t : m_vJGTypes) {
            if (t)
                t->SetDataOwner(this);
        }
    } else {
        ClearColSetData();
    }
    if (!apply)
        return r;
    if (r == 1) {
        SetSWallSet2Wall(1, 1, 1, 1);
        SetColSet2Col();
    } else {
        ClearSWallSetOfWall(1, 1, 1, 1);
        ClearColSetOfCol();
    }
    return r;
}

void qtGlobalData::SetJGTypeToWallBySel(int typeID, int bothFaces) {
    CString prompt;
    prompt.Format(L"请选择要%s的小片墙：", GetJGTypeByID(typeID) ? L"布置" : L"删除");
    for (;;) {
        gePoint3d at;
        qoiObjectIDVector picked;
        if (CommandFunc::DragMove(nullptr, prompt.GetString(), &at, picked) < 0)
            break;
        qtSmallWall* wall = PickedSmallWall(picked, at);
        if (!wall || wall->IsConcrete())
            continue;
        // The face: both, else the side of the axis the pick lies on.
        int side = 3;
        if (!bothFaces)
            side = KiveltFun::PtLocOfWall(gePoint2d(at.x, at.y), wall, xTol(kPickSideTol, 0.001)) == 1 ? 2 : 1;
        wall->SetJGType(typeID, side);
    }
}
