// A run of a host continuous wall between two of its joints, in the storey
// and tower of the wall: the stretch from which a concrete wall of a
// masonry storey takes its perforated-wall shear stiffness, and whose part
// of its wall's stiffness counts for the storey stiffness ratio of a
// bottom-frame building. Runs are made on the stack by the big wall's stiffness
// operations; they are never stored or drawn.
//
// Lengths in mm; the stiffnesses are relative (no modulus), in the scalings
// their formulas state.
#pragma once
#include <GoxGeo.h>

#include <vector>

#include "qtObject.h"

class goxCntWall;
class goxJoint;
class qtCol;
class qtFloor;

class qtContBWall : public qtObject {
public:
    // Most groups (stretches between doors) of a run; further doors are
    // gathered into the last group.
    static constexpr int kMaxGroups = 49;

    qtContBWall() = default;
    // length := the host length between the two joints when the wall
    // exists, end > start and start is a joint of the wall; else 0.
    qtContBWall(int towerID, int storeyID, const goxCntWall* wall, unsigned start, unsigned end);
    qtContBWall(const qtContBWall&) = default;
    qtContBWall& operator=(const qtContBWall&) = default;
    ~qtContBWall() override = default;

    // A run is never drawn.
    void Draw(int) const override {}

    int GetTowerID() const { return m_nTowerID; }
    int GetFloorID() const { return m_nFloorID; }
    const goxCntWall* GetCntWall() const { return m_pCntWall; }
    unsigned GetStart() const { return m_nStart; }
    unsigned GetEnd() const { return m_nEnd; }
    double GetLength() const { return m_dLength; }

    // Host joint at the start index (none when start > end or past the
    // joints) and at the end index (none past the joints).
    const goxJoint* GetStartJoint() const;
    const goxJoint* GetEndJoint() const;
    // Their positions; the origin for a missing joint.
    gePoint2d GetStartPt() const;
    gePoint2d GetEndPt() const;
    // Column areas (mm2) at the start and end joint; 0 where none.
    void GetBKZArea(double& a, double& b) const;
    // Length-weighted mean thickness of the run's wall segments (weights:
    // the solid lengths of their small walls); 0 when there are none.
    double GetAverageThick() const;
    // The masonry columns on the joints start .. end whose host column is
    // valid, in joint order.
    void GetCols(std::vector<qtCol*>& out) const;
    // Sum of opening height x width of the run's wall segments.
    double GetDKArea() const;
    // Stiffness for the storey stiffness ratio (relative, as its wall's
    // CalcKForShearV): the parts of its wall's stiffness that the run's small
    // walls take; 0 unless the building stands on a bottom frame.
    double CalcKForGDB() const;
    // Sum of the relative stiffnesses of the run's small walls.
    double GetSWallStiffWithoutE() const;
    // Perforated-run shear stiffness: piers between openings side by side in
    // groups split by doors, the band under the windows of a group in series
    // with its piers, the groups side by side and the band above the
    // openings in series with all. k is left alone without storey or host
    // storey.
    void AdjustShearStiff(double& k) const;

private:
    const qtFloor* Floor() const;
    int JointCount() const;

    int m_nTowerID = 0;
    int m_nFloorID = 0;
    const goxCntWall* m_pCntWall = nullptr;  // not owned
    unsigned m_nStart = 0;
    unsigned m_nEnd = 0;
    double m_dLength = 0.0;
};
