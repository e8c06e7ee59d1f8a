// The global model object's user settings of walls and columns: the
// per-storey lists rebuilt from the model and applied to it, their clearing,
// the settings file saved and read, and the interactive placement of
// strengthening types on walls.
#include <goxCmdMng/CommandFunc.h>

#include <vector>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtMemberSel.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtUserSet.h"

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
    m_nUserSetRefused = r == 0 || r == -2 ? 1 : 0;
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

int qtGlobalData::CheckUserSetForCalc() const {
    if (!m_nUserSetRefused)
        return 1;
    // Without the file's settings the results would be those of walls and
    // columns the user never set so; the file stays as it is for the user
    // to mend or remove.
    CString text;
    text.Format(L"用户数据文件%s未能读取（文件已保留，未作改动），计算所需的墙柱设置缺失，砌体计算未进行。\n",
                qtUserSet::GetUserDataFilePath().GetString());
    CommandFunc::RefPrint(text, 1);
    return 0;
}

int qtGlobalData::SetJGTypeToWallBySel(int typeID, int bothFaces) {
    ResetMemberSelType(8);
    Draw(0);
    const int valid = IsJGTypeIDValid(typeID);
    CString prompt;
    prompt.Format(L"请选择要%s的小片墙：", valid ? L"布置" : L"删除");
    for (;;) {
        std::vector<qtSmallWall*> walls;
        std::vector<int> sides;
        const int rc = qtMemberSel::SelSWall(walls, sides, prompt);
        if (rc != 0)
            return rc < 0 ? rc : -1;
        // A selection that names no small wall (Enter on nothing) ends this
        // type's placement; the caller may offer the next type.
        if (walls.empty())
            return 0;
        for (size_t i = 0; i < walls.size(); ++i) {
            qtSmallWall* wall = walls[i];
            if (!wall || wall->IsConcrete())
                continue;  // concrete walls are not strengthened with face layers
            // The face: none without a type, both, or the side of the axis
            // the picked wall edge lies on (right of the wall's travel: 2).
            int face = 0;
            if (valid)
                face = bothFaces ? 3 : (i < sides.size() && sides[i] == 1 ? 2 : 1);
            wall->SetJGType(typeID, face);
        }
        Draw(0);
    }
}
