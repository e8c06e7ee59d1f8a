// The calculation chain: the level-1 steps of the global model object. Each
// step walks the storeys (or the towers) in list order, one progress step
// per storey before its work, and leaves its results in the storeys, towers
// and walls. The steps whose storeys depend on no other storey's results of
// the same step (formula stiffness, shear and compression capacity,
// height-thickness ratio) take the storeys side by side.
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtTower.h"
#include "../model/SideBySide.h"

namespace {

// Wall-stiffness methods: by finite elements, by formula.
constexpr int kStiffByFinite = 111201;
constexpr int kStiffByFormula = 111202;
// The finite-element library of the per-storey route and its entry point.
const wchar_t* const kFeaLibrary = L"ruvfea.dll";

const wchar_t* const kFeaLibraryMissing = L"未能加载有限元计算库ruvfea.dll，有限元墙刚度不可用，墙刚度按公式计算。";

// A storey step's progress: a section of one step per storey, the step
// before the storey's work.
template <class Work>
void EachStorey(std::vector<qtFloor>& floors, const wchar_t* title, Work work) {
    qtProcShow::StartSection(static_cast<int>(floors.size()), title, 1, nullptr, 0);
    for (qtFloor& f : floors) {
        qtProcShow::Step(nullptr);
        work(f);
    }
    qtProcShow::End(nullptr);
}

// A storey step whose work on a storey reads the model and changes only that
// storey and its members: the storeys are taken side by side, and the
// progress steps follow in storey order once all are done.
template <class Work>
void EachStoreySideBySide(std::vector<qtFloor>& floors, const wchar_t* title, Work work) {
    qtProcShow::StartSection(static_cast<int>(floors.size()), title, 1, nullptr, 0);
    sidebyside::ForEach(floors.size(), [&](size_t i) { work(floors[i]); });
    for (size_t i = 0; i < floors.size(); ++i)
        qtProcShow::Step(nullptr);
    qtProcShow::End(nullptr);
}

// The step text of storey k (from 1) of the stiffness step.
CString StoreyStiffText(int k) {
    CString text;
    text.Format(L"    第%2d 层 墙刚度计算", k);
    return text;
}

// Every storey's wall stiffness by formula, the storeys side by side, one
// progress step each.
void StoreyStiffness(std::vector<qtFloor>& floors) {
    sidebyside::ForEach(floors.size(), [&](size_t i) { floors[i].CalcWallStiffness(1, nullptr); });
    for (size_t i = 0; i < floors.size(); ++i)
        qtProcShow::Step(StoreyStiffText(static_cast<int>(i) + 1).GetString());
}

}  // namespace

// ---------------------------------------------------------------- wall stiffness

void qtGlobalData::CalcWallStiffness() {
    const int n = GetFloorNum();
    m_nWallStiffMethodUsed = kStiffByFormula;
    m_vStoreysByFormula.clear();
    if (m_project.IsCalcWallStiffByFinite() != kStiffByFinite) {
        qtProcShow::StartSection(n + 1, L"墙刚度计算", 1, nullptr, 0);
        StoreyStiffness(m_vFloors);
    } else {
        // The finite-element route. Where it cannot run, the user is told
        // and every storey takes the formula stiffness instead, so that no
        // storey goes into the shear distribution without stiffness.
        bool byFea = false;
        if (GetTestFlag(2)) {
            byFea = CalcWallStiffnessOfFloorByFea() != 0;
        } else {
            HMODULE library = LoadLibraryW(kFeaLibrary);
            if (library) {
                // One load for all storeys; a storey whose pass fails names
                // the failure and the whole building takes the formula.
                byFea = true;
                int k = 0;
                for (qtFloor& f : m_vFloors) {
                    qtProcShow::Step(StoreyStiffText(++k).GetString());
                    if (!f.CalcWallStiffness(0, library)) {
                        byFea = false;
                        break;
                    }
                }
                FreeLibrary(library);
            } else {
                CommandFunc::RefPrint(kFeaLibraryMissing, 1);
            }
        }
        if (!byFea) {
            StoreyStiffness(m_vFloors);
            m_vStoreysByFormula.clear();  // the whole building is
        }
        else
            m_nWallStiffMethodUsed = kStiffByFinite;
        // The storey sums of the walls' finite-element stiffnesses; the
        // formula run formed its own. A storey the run gave the formula
        // takes the formula's stiffness whole (its walls by their pier
        // groups, its tables), as a formula run gives it, so that all its
        // rules can be the formula's.
        qtProcShow::StartSection(n + 2, L"各层刚度计算", 1, nullptr, 0);
        for (qtFloor& f : m_vFloors) {
            if (byFea && IsStoreyStiffnessByFea(&f))
                f.CalcFloorStiffAfterModelFea();
            else if (byFea)
                f.CalcWallStiffness(1, nullptr);
            qtProcShow::Step(nullptr);
        }
    }
    qtProcShow::Step(L"    各塔刚度计算");
    for (qtTower& t : m_vTowers) t.CalcTotalStiffness();
    qtProcShow::End(nullptr);
}

// ---------------------------------------------------------------- storey steps

void qtGlobalData::CalcShearV() {
    EachStorey(m_vFloors, L"墙剪力分配计算", [](qtFloor& f) { f.CalcWallShearV(); });
}

void qtGlobalData::CalcShearVForJDJGHNT() {
    EachStorey(m_vFloors, L"墙剪力分配计算", [](qtFloor& f) { f.CalcWallShearVForJDJGHNT(); });
}

void qtGlobalData::CalcResistanceV() {
    EachStoreySideBySide(m_vFloors, L"抗震计算", [](qtFloor& f) { f.CalcResistanceV(); });
}

void qtGlobalData::CalcResistanceVForJDJGHNT() {
    EachStorey(m_vFloors, L"抗震计算", [](qtFloor& f) { f.CalcResistanceVForJDJGHNT(); });
}

void qtGlobalData::CalcOverturnM() {
    for (qtTower& t : m_vTowers) t.CalcOverturnM();
}

void qtGlobalData::CalcWallForceN() {
    EachStorey(m_vFloors, L"墙轴力计算", [](qtFloor& f) { f.CalcWallForceN(); });
}

void qtGlobalData::CalcResistanceN() {
    EachStoreySideBySide(m_vFloors, L"墙受压计算", [](qtFloor& f) { f.CalcResistanceN(); });
}

void qtGlobalData::CalcGHB() {
    EachStoreySideBySide(m_vFloors, L"墙高厚比计算", [](qtFloor& f) { f.CalcGHB(); });
}

void qtGlobalData::CalcLocPress(int regenerate) {
    EachStorey(m_vFloors, L"局部受压计算", [regenerate](qtFloor& f) { f.CalcLocPress(regenerate); });
    if (!regenerate)
        return;
    // Pads kept for storeys the model no longer has.
    for (const qtLocPress& lost : m_vKeptPads)
        ReportLostPad(lost);
    m_vKeptPads.clear();
}

void qtGlobalData::ResetFloorAreaByTower() {
    // The host's tower lists are asked for in storey order; the outlines of
    // each storey read only the model and that storey's joints and change
    // only its own floor areas, so the storeys are taken side by side.
    std::vector<std::vector<int>> hostTowers(m_vFloors.size());
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        hostTowers[i] = KiveltFun::GetHostTowersOfFloor(m_vFloors[i].GetIndex());
    sidebyside::ForEach(m_vFloors.size(), [&](size_t i) { m_vFloors[i].ResetFloorAreaByTower(hostTowers[i]); });
}

// ---------------------------------------------------------------- loads after a conversion

void qtGlobalData::AfterCoverDataFromGox() {
    SetTowIDParas();
    CalcLoadOfFloor();  // nothing while the loads of this conversion stand
    SetTowIDParas();
    CalcLoadOfTowerNew();
    m_nLoadsBuilt = 1;
}
