#pragma once
// Members standing on a joint: columns.

#include <GoxData/goxFwd.h>
#include <GoxData/goxGrade.h>
#include <GoxData/goxSection.h>
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePolygon2d.h>

// A member on a joint, with its section placed by rotation and offset.
class goxJointSeg {
public:
    virtual ~goxJointSeg() = default;
    goxJointSeg(const goxJointSeg&) = delete;
    goxJointSeg& operator=(const goxJointSeg&) = delete;

    int Index() const { return m_index; }
    int ID() const { return m_id; }
    goxJoint* Joint() const { return m_joint; }
    goxModelFloor* Floor() const { return m_floor; }
    // Offset of the section's centre from the joint.
    const geVector2d& Offset() const { return m_offset; }
    // The section's centre: the joint's point plus the offset.
    gePoint2d PointAnchor() const;
    // Rotation of the section's B side against the x axis (radians).
    double Rotation() const { return m_rotation; }
    double Height() const { return m_height; }

    const goxColSect* Section() const { return m_section; }
    // Index of the section in the project's column-section list.
    int SectIndex() const;
    double B() const;
    double H() const;
    double Ac() const;
    // Plan outline of the section at its place, scaled about the anchor point
    // by scale (1.0 gives the true outline); vertices counter-clockwise,
    // the first one at the corner (-B/2, -H/2) of the section before rotation.
    gePolygon2d Outline(double scale = 1.0) const;

protected:
    goxJointSeg() = default;

private:
    friend class GoxData::detail::FloorFactory;

    int m_index = -1;
    int m_id = 0;
    goxJoint* m_joint = nullptr;
    goxModelFloor* m_floor = nullptr;
    geVector2d m_offset;
    double m_rotation = 0.0;
    double m_height = 0.0;
    const goxColSect* m_section = nullptr;
};

// A column.
class goxColSeg : public goxJointSeg {
public:
    // Material code: 6 concrete, 5 steel, masonry codes for a pier.
    int Material() const { return m_material; }
    const goxConcreteGrade& ConcreteGrade() const { return m_concrete; }
    // A constructional (tie) column of a masonry building.
    bool IsGouZao() const { return m_constructional; }
    // The column stands over the full height of its storey.
    bool IsFullHeight() const { return true; }
    // 1 when the column counts as a column of the structure: it has a section
    // of positive area. The stand-in's columns always do.
    int IsValid() const;

private:
    friend class GoxData::detail::FloorFactory;
    goxColSeg() = default;

    int m_material = 6;
    goxConcreteGrade m_concrete{25};
    bool m_constructional = false;
};
