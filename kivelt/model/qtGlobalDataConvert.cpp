// The conversion of the host's structural model into the masonry model: the
// storeys and towers made anew, every storey converted from its host storey
// from the top down, and the model marked as equal to the host model.
#include <GoxData.h>
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <vector>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtSWallSeg.h"
#include "SideBySide.h"

void qtGlobalData::CoverDataFromGox() {
    ResetLayer();
    ResetLineType();
    if (!goxProjectInfo::IsProjectLoaded()) {
        CommandFunc::RefPrint(L"工程示打开，请先打开工程", 1);
        return;
    }
    m_nLoadsBuilt = 0;
    // The pads the user gave the points of the old storeys wait for the
    // points of the new ones. The old storeys are freed beside the
    // conversion, which waits for them before it ends.
    ClearDataKeepingPads();
    struct WaitAtEnd {
        ~WaitAtEnd() { qtGlobalData::WaitForClearedStoreys(); }
    } waitAtEnd;

    const int n = std::max(goxProjectInfo::NumFloor(), 0);
    m_vFloors.assign(static_cast<size_t>(n), qtFloor());
    for (qtFloor& f : m_vFloors)
        f.Init();

    SetTowLinks();
    const int towers = SetTowerIDInFloor();
    m_vTowers.clear();
    m_vTowers.resize(static_cast<size_t>(std::max(towers, 0)));
    ResetTowerFromPro();
    ResetTowerFloor();
    if (m_vFloors.empty())
        return;

    m_vFloors.front().SetBottomFloor(1);
    // The storeys read this object's project (towers, grades) while they
    // are converted.
    SetDataOwner();
    // The continuous walls of every storey are cut into small walls side by
    // side first: the cutting reads only the host model. The rest of a
    // storey's conversion asks the host about its current standard storey
    // and runs storey by storey.
    std::vector<goxModelFloor*> hostFloors(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        hostFloors[static_cast<size_t>(i)] = goxProjectInfo::FloorAt(i);
    std::vector<qtFloor::HostWallSplit> splits(static_cast<size_t>(n));
    sidebyside::ForEach(splits.size(), [&](size_t i) { qtFloor::SplitHostWalls(hostFloors[i], splits[i]); });
    std::vector<int> withoutTower;
    std::vector<char> converted(static_cast<size_t>(n), 0);
    const qtHostGradeScope grades;
    for (int i = n; i >= 1; --i) {
        CString step;
        step.Format(L"    第%2d 层 模型转换及荷载计算", i);
        qtProcShow::Step(step.GetString());
        qtFloor::HostWallSplit& split = splits[static_cast<size_t>(i - 1)];
        if (m_vFloors[static_cast<size_t>(i - 1)].CoverDataFromGox(hostFloors[static_cast<size_t>(i - 1)], &split, true))
            converted[static_cast<size_t>(i - 1)] = 1;
        else
            withoutTower.push_back(i);
        split = qtFloor::HostWallSplit();
    }
    // The passes of each converted storey that read only the storey and the
    // host model, side by side.
    sidebyside::ForEach(m_vFloors.size(), [&](size_t i) {
        if (converted[i])
            m_vFloors[i].FinishCoverData();
    });
    // Transverse and longitudinal walls follow each tower's long axis, which
    // its walls on all storeys give.
    CalcLongAxisOfTowers();
    std::sort(withoutTower.begin(), withoutTower.end());
    // Joints that belong to no tower leave nothing to calculate: one refusal
    // for the model, and the model stays unequal to the host's, so that no
    // calculation runs on it.
    if (!withoutTower.empty()) {
        CString text;
        if (static_cast<int>(withoutTower.size()) == n) {
            text = L"模型中没有塔：各层的节点都不属于任何塔（塔号为0），无法计算。";
        } else {
            CString storeys;
            for (int i : withoutTower) {
                CString one;
                one.Format(storeys.IsEmpty() ? L"第%d" : L"、%d", i);
                storeys += one;
            }
            text.Format(L"模型中%s层没有塔：该层的节点都不属于任何塔（塔号为0），无法计算。", storeys.GetString());
        }
        text += L"\n请在建模中为各层节点指定所属的塔（模型文件中标准层的jointTowers，不写则全部属于1号塔）后重新计算。";
        CommandFunc::ScriptMessageBox(text, 0, -1);
        m_nKiveltEqu2Model = 0;
        return;
    }

    for (qtTower& t : m_vTowers)
        t.ResetHaveMember();
    int beams = 0, columns = 0;
    if (BHaveConcreteMember(beams, columns) && beams >= 1)
        m_calc3D.m_nHaveConcreteMember = 1;
    SetDataOwner();
    // The user's settings of walls and columns belong to the project and are
    // put on the new walls and columns again; the appraisal model kind is set
    // anew from the project and the existing building's results are read.
    if (s_instance)
        s_instance->ReadJGDataAll();
    m_nKiveltEqu2Model = 1;
}

int qtGlobalData::BHaveConcreteMember(int& beamCount, int& columnCount) const {
    beamCount = 0;
    columnCount = 0;
    // The masonry storeys: all of a masonry building, those above the frame
    // storeys of a bottom-frame building.
    const size_t first = m_project.IsFrame() ? static_cast<size_t>(std::max(m_project.GetFramNum(), 0)) : 0;
    for (size_t i = first; i < m_vFloors.size(); ++i) {
        int b = 0, c = 0;
        m_vFloors[i].BHaveConcreteMember(b, c);
        beamCount += b;
        columnCount += c;
    }
    return beamCount > 0 || columnCount > 0 ? 1 : 0;
}
