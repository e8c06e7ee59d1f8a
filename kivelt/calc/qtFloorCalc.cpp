// The per-storey steps of the calculation chain: wall stiffness, seismic
// shear capacity, axial force and compression capacity, height-thickness
// ratio; and the tests that tell the storeys of a bottom frame.
#include <initializer_list>
#include <vector>

#include "WallCheckCommon.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

// ---------------------------------------------------------------- wall stiffness

int qtFloor::CalcWallStiffness(int byFormula, HMODULE feLibrary) {
    ResetStiff();
    for (int id : m_vTowerIDs) {
        SetStiffX(id, 0.0);
        SetStiffY(id, 0.0);
    }
    if (byFormula == 0) {
        // The finite-element pass of the storey with the loaded library; the
        // frames it builds are not kept past the step.
        const int done = CalcWallStiffnessByFea(feLibrary);
        DelFeaFrames();
        return done;
    }
    // The strengthening's stiffness factors of the walls come first.
    CalcJGEtak();
    for (qtSmallWall& s : m_vSmallWalls) s.CalcStiffness(1);
    for (qtBigWall& w : m_vBigWalls) w.CalcStiffness(byFormula);
    // The storey stiffness by direction from the stored wall stiffnesses,
    // also for a storey without walls (its columns) and also when the
    // project asked for finite elements whose library is not available:
    // then these formula values stand in for them.
    for (size_t i = 0; i < m_vTowerIDs.size() && i < m_vWallAngAreas.size(); ++i)
        CalcKForGDB(m_vTowerIDs[i], m_vWallAngAreas[i], 1);
    CalcXYStiffness();
    return 1;
}

// ---------------------------------------------------------------- capacities and checks

void qtFloor::CalcResistanceV() {
    // Each pier's columns and outer-wall test, once for the storey's checks.
    const wallcheck::WallColumnsScope columns;
    const int frameUp = IsFrameUpFloor();
    for (qtSmallWall& s : m_vSmallWalls) s.CalcResistanceV(frameUp);
    for (qtBigWall& w : m_vBigWalls) w.CalcResistanceV(frameUp);
}

void qtFloor::CalcResistanceVForJDJGHNT() {
    const wallcheck::WallColumnsScope columns;
    const int frameUp = IsFrameUpFloor();
    for (qtSmallWall& s : m_vSmallWalls) s.CalcResistanceVHNT(frameUp);
    for (qtBigWall& w : m_vBigWalls) w.CalcResistanceVHNT(frameUp);
}

void qtFloor::CalcWallForceN() {
    for (qtBigWall& w : m_vBigWalls) w.CalcForceN();
}

void qtFloor::CalcResistanceN() {
    const wallcheck::WallColumnsScope columns;
    CalcWallForceN();
    for (qtBigWall& w : m_vBigWalls) w.CalcResistanceN();
}

void qtFloor::CalcGHB() {
    for (qtBigWall& w : m_vBigWalls) w.CalcGHB();
}

// ---------------------------------------------------------------- per-tower lists

int qtFloor::IsTowVecSameSize() const {
    const size_t n = m_vTowerIDs.size();
    for (const std::vector<double>* list :
         {&m_vHeight, &m_vWallWeight, &m_vAddWeight, &m_vDeadLoad, &m_vLiveLoad, &m_vTransDeadLoad, &m_vTransLiveLoad,
          &m_vSeismForce, &m_vShear, &m_vGe, &m_vStiffX, &m_vStiffY, &m_vGradeM, &m_vGradeMU, &m_vGradeCb,
          &m_vGradeCBeam, &m_vGradeCCol, &m_vGradeCWall}) {
        if (list->size() != n)
            return 0;
    }
    return m_vNotMixMor.size() == n && m_vWallAngAreas.size() == n ? 1 : 0;
}

// ---------------------------------------------------------------- frame storeys

namespace {

// The frame-storey count of a bottom-frame building; 0 for any other
// structure type or without a model object.
int FrameCount(const qtGlobalData* g) {
    if (!g)
        return 0;
    const qtProject& p = g->GetConstProject();
    return p.IsFrame() ? p.GetFramNum() : 0;
}

}  // namespace

int qtFloor::IsOfFrameFloor() const { return m_nIndex < FrameCount(DataOwner()) ? 1 : 0; }

int qtFloor::IsOfFrameFloor(int towerID) const { return GetTowerIndex(towerID) < 0 ? 0 : IsOfFrameFloor(); }

int qtFloor::IsFrameFloor() const {
    const int F = FrameCount(DataOwner());
    return F > 0 && m_nIndex == F - 1 ? 1 : 0;
}

int qtFloor::IsFrameUpFloor() const {
    const qtGlobalData* g = DataOwner();
    return g && g->GetConstProject().IsFrame() && m_nIndex == FrameCount(g) ? 1 : 0;
}
