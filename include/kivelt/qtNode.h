// A joint of a storey of the masonry model, mirroring a main joint of the
// host storey: its point, storey and tower, the small walls that end at it or
// pass it with a share each, the column standing on it and the wall-beam
// load the bottom-frame calculation puts on it.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtObject.h"
#include "qtWBNodeLoad.h"

class goxJoint;
class goxModelFloor;
class qtBigWall;
class qtCol;
class qtFloor;
class qtSmallWall;

class qtNode : public qtObject {
public:
    qtNode() = default;
    qtNode(const qtNode&) = default;
    qtNode& operator=(const qtNode&) = default;
    ~qtNode() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;

    // (output/qtNodeDraw.cpp) Drawing on the storey plan by drawing type.
    void Draw(int drawType) const override;
    // The joint record. Loading binds the host main joint of the stored index
    // in `floor` (none without floor) and the small walls of the stored IDs
    // in the storey of the joint's storey number in the model being read
    // (empty entries for IDs the storey does not hold). Storing needs a
    // bound host joint (otherwise nothing is written and the result is 0)
    // and names each small wall by its ID in the storey (-1 for an empty
    // entry).
    int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    // ID, host joint and its point, storey number and tower.
    void SetData(int id, goxJoint* joint, int storeyNum, int towerID);
    goxJoint* GetGoxJoint() const { return m_pGoxJoint; }
    // The host joint's point.
    const gePoint2d& GetJointPt() const { return m_pt; }
    int GetFloorNum() const { return m_nFloorNum; }
    void SetTowerID(int id) { m_nTowerID = id; }
    int GetTowerID() const { return m_nTowerID; }

    // The column standing on the joint, null when none.
    void SetCol(qtCol* col) { m_pCol = col; }
    qtCol* GetCol() const { return m_pCol; }
    void SetHaveCol(int on) { m_nHaveCol = on; }
    int IsHaveCol() const { return m_nHaveCol; }

    // The small walls at the joint and their shares of a joint load, in
    // parallel.
    std::vector<qtSmallWall*>& GetSmallWalls() { return m_vSmallWalls; }
    const std::vector<qtSmallWall*>& GetSmallWalls() const { return m_vSmallWalls; }
    std::vector<double>& GetShares() { return m_vShares; }
    const std::vector<double>& GetShares() const { return m_vShares; }

    qtWBNodeLoad& GetWBNodeLoad() { return m_wbLoad; }
    const qtWBNodeLoad& GetWBNodeLoad() const { return m_wbLoad; }

    // Self weight of the host column at the joint, section area x unit weight
    // x height (mm^3 x kN/m^3): concrete (less masonry when netOfMasonry is
    // set and a wall ends at the joint, so that the column stands in it),
    // steel, or masonry by the column's own material (fired and concrete
    // brick 804, autoclaved brick and block 805); 0.0 without column.
    double GetColWeight(int netOfMasonry) const;
    // The centre of the joint's column, else the host joint's point, else the
    // origin.
    gePoint2d GetPoint() const;

    // ---------------------------------------------------------------- loads at the joint and its walls
    // A point load at the joint (kN) to the walls meeting there: through the
    // big wall's own joint rule when exactly two host segments of one big
    // wall meet, else shared among the segments' small walls by the length
    // they cover. 1 when placed; 0 (nothing added) without storey, without
    // walls at the joint or when they cover no length.
    int DistributeLoadToWalls(double dead, double live);
    // A joint load (kN) to the joint's small walls by their shares, with the
    // self weight of the column at the joint (netOfMasonry: concrete less
    // masonry). Shares that sum to nothing give equal parts.
    void DistributeLoadToSmallWalls(double dead, double live, int netOfMasonry);
    // A self weight (kN) to the joint's small walls: a wall ending at the
    // joint takes one part, a wall passing it two.
    void DistributeWeightToSmallWalls(double weight);
    // The big walls meeting at the joint (repeats kept): through the host
    // segments at the host joint, or without host storey from the joint's
    // small walls.
    void GetBigWalls(std::vector<qtBigWall*>& out) const;
    // The first big wall of this joint (in its order) that also meets the
    // other joint; null when none or without other.
    qtBigWall* GetCommonBigWall(const qtNode* other) const;

    // Limit of the share and small-wall counts of the record.
    static constexpr unsigned kMaxRecordCount = 10000000;

private:
    // The storey of the joint's storey number in the owner (or current)
    // model; null when none.
    qtFloor* GetOwnerFloor() const;

    goxJoint* m_pGoxJoint = nullptr;
    gePoint2d m_pt;
    int m_nFloorNum = 0;
    int m_nTowerID = 0;
    std::vector<double> m_vShares;
    std::vector<qtSmallWall*> m_vSmallWalls;
    qtCol* m_pCol = nullptr;
    int m_nHaveCol = 0;
    qtWBNodeLoad m_wbLoad;
};
