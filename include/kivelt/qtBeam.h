// A main beam segment of a storey of the masonry model: its joints, end
// points, tower and the wall-beam load that the bottom-frame calculation
// puts on it.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include "qtObject.h"
#include "qtWBLoad.h"

#include <goxCmdMng/qoiTypes.h>

class goxBeamSeg;
class goxModelFloor;
class qtFloor;

class qtBeam : public qtObject {
public:
    qtBeam() = default;
    qtBeam(const qtBeam&) = default;
    qtBeam& operator=(const qtBeam&) = default;
    ~qtBeam() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;

    // (output/qtBeamDraw.cpp) Drawing on the storey plan by drawing type.
    void Draw(int drawType) const override;
    // One part load of a detailed wall-beam load: a closed trapezoid standing
    // on the beam line from `start` + `dist` over `len`, its ordinate labels,
    // and (withN) the axial-force label on the other side of the beam.
    static void DrawLineLoad(gePoint2d start, gePoint2d end, double dist, double len, double qA,
                             double qA2, double qB, double qB2, double scale, double textH,
                             qoiObjectID outlineLayer, qoiObjectID labelLayer, double offset, int withN,
                             double n1, double n2, qoiObjectID axialLayer);
    // The beam record. Loading binds the host main beam of the record's ID in
    // `floor` (none without floor).
    int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    // Fills the beam from a host beam segment of the storey: IDs, joints,
    // anchor points and the tower of the joint at its first end. Nothing
    // without both.
    void CoverDataFromGoxBeam(const goxBeamSeg* beam, qtFloor* storey);
    // Binds the host main beam of the continuous-beam ID again; null without
    // floor.
    void ResetGoxModelPtr(goxModelFloor* floor);

    void SetTowerID(int id) { m_nTowerID = id; }
    int GetTowerID() const { return m_nTowerID; }
    void SetFloorID(int id) { m_nFloorID = id; }
    int GetFloorID() const { return m_nFloorID; }
    int GetCntBeamID() const { return m_nCntBeamID; }
    void SetGoxBeam(const goxBeamSeg* beam) { m_pGoxBeam = beam; }
    const goxBeamSeg* GetGoxBeam() const { return m_pGoxBeam; }
    int GetJoint1() const { return m_nJoint1; }
    int GetJoint2() const { return m_nJoint2; }
    const gePoint2d& GetPoint1() const { return m_pt1; }
    const gePoint2d& GetPoint2() const { return m_pt2; }
    void SetOnWall(int on) { m_nOnWall = on; }
    int IsOnWall() const { return m_nOnWall; }
    // The beam is a wall beam carrying masonry.
    void SetQL(int on) { m_nQL = on; }
    int IsQL() const { return m_nQL; }
    qtWBLoad& GetWBLoad() { return m_wbLoad; }
    const qtWBLoad& GetWBLoad() const { return m_wbLoad; }

protected:
    void SetCntBeamID(int id) { m_nCntBeamID = id; }
    void SetJoint1(int j) { m_nJoint1 = j; }
    void SetJoint2(int j) { m_nJoint2 = j; }

private:
    int m_nTowerID = 0;
    int m_nFloorID = 0;
    int m_nCntBeamID = 0;
    const goxBeamSeg* m_pGoxBeam = nullptr;
    int m_nJoint1 = 0;
    int m_nJoint2 = 0;
    gePoint2d m_pt1;
    gePoint2d m_pt2;
    int m_nOnWall = 0;
    int m_nQL = 0;
    qtWBLoad m_wbLoad;
};
