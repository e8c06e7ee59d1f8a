#pragma once
// A joint (node) of a host storey: the point where grids meet.

#include <GoxData/goxFwd.h>
#include <GoxGeo/gePoint2d.h>

class goxJoint {
public:
    goxJoint(const goxJoint&) = delete;
    goxJoint& operator=(const goxJoint&) = delete;

    // Position in the storey's joint list; the ID is the same number.
    int Index() const { return m_index; }
    int ID() const { return m_index; }
    // The joint number that the host's tower table is keyed by (the ID).
    int TowerTableNo() const { return m_index; }
    // Tower of the joint from the model file, from 1; 0 for none.
    int TowerNo() const { return m_tower; }
    const gePoint2d& Point() const { return m_point; }
    goxModelFloor* Floor() const { return m_floor; }

private:
    friend class GoxData::detail::FloorFactory;
    goxJoint() = default;

    int m_index = -1;
    int m_tower = 1;
    gePoint2d m_point;
    goxModelFloor* m_floor = nullptr;
};
