#pragma once
// Members standing on a grid: the common base, wall segments with their
// opening, and beam segments.
//
// Levels (LevelTop1/2, wall heights, opening sill and top) are measured in mm
// from the bottom level of the member's storey. Eccentricity is the offset
// of the member's centre line from its grid line, positive to the left of
// the grid's direction (from Joint1 to Joint2).

#include <GoxData/goxFwd.h>
#include <GoxData/goxGrade.h>
#include <GoxData/goxSection.h>
#include <GoxGeo/geCurve2d.h>

#include <afxstr.h>

class goxGridSeg {
public:
    enum SegKind { kWall = 1, kBeam = 2 };

    virtual ~goxGridSeg() = default;
    goxGridSeg(const goxGridSeg&) = delete;
    goxGridSeg& operator=(const goxGridSeg&) = delete;

    virtual int SegKind() const = 0;
    // Position in the storey's list of its kind (wall segments, beams).
    int Index() const { return m_index; }
    // The member's ID: positive, unique among the walls, beams and columns of
    // its standard storey, the key of its properties in the host database.
    int ID() const { return m_id; }
    goxGrid* Grid() const { return m_grid; }
    goxAxis* Axis() const;
    goxModelFloor* Floor() const { return m_floor; }
    // The storey that answers the member's neighbour queries.
    goxModelFloor* Owner() const { return m_floor; }
    goxJoint* Joint1() const;
    goxJoint* Joint2() const;

    // Points of the grid at the two joints and at a grid parameter 0..1.
    gePoint2d PointJT1() const;
    gePoint2d PointJT2() const;
    gePoint2d PointAtGrid(double t) const;
    // Centre of an arc grid, midpoint of a straight one.
    gePoint2d PointC() const;
    bool IsArc() const;
    double Length() const;
    xAngle Direction1() const;
    xAngle Direction2() const;
    // Direction in which the member leaves joint j (see goxGrid).
    xAngle DirectionAtJT(const goxJoint* j) const;

    double Eccentricity() const { return m_eccentricity; }
    // The member's own centre line: the grid moved by the eccentricity.
    geLine2d LineAnchor() const;
    geArc2d ArcAnchor() const;
    gePoint2d PointAnchor1() const;
    gePoint2d PointAnchor2() const;

    // Top of the member at its first and second joint.
    double LevelTop1() const { return m_levelTop1; }
    double LevelTop2() const { return m_levelTop2; }

    // Material code: 1, 2, 3, 17 masonry, 5 steel, 6 concrete.
    int Material() const { return m_material; }
    bool IsConcrete() const { return m_material == 6; }
    const goxConcreteGrade& ConcreteGrade() const { return m_concrete; }

protected:
    goxGridSeg() = default;

private:
    friend class GoxData::detail::FloorFactory;

    int m_index = -1;
    int m_id = 0;
    goxGrid* m_grid = nullptr;
    goxModelFloor* m_floor = nullptr;
    double m_eccentricity = 0.0;
    double m_levelTop1 = 0.0;
    double m_levelTop2 = 0.0;
    int m_material = 1;
    goxConcreteGrade m_concrete{0};
};

// The opening of a wall segment as the model file defines it.
class goxWallHoleDef {
public:
    enum HoleKind { kWindow = 0, kDoor = 1, kOther = 2 };

    goxWallHoleDef() = default;
    goxWallHoleDef(double offset, double width, double height, double sill, int kind, const CString& name)
        : m_offset(offset), m_width(width), m_height(height), m_sill(sill), m_kind(kind), m_name(name) {}

    // Distance from the segment's first joint to the opening's near edge,
    // along the grid; negative when the opening starts beyond that joint.
    double Offset() const { return m_offset; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Sill() const { return m_sill; }
    double Top() const { return m_sill + m_height; }
    int Kind() const { return m_kind; }
    const CString& Name() const { return m_name; }

private:
    double m_offset = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_sill = 0.0;
    int m_kind = kWindow;
    CString m_name;
};

// A wall segment: the wall on one grid, with at most one opening.
class goxWallSeg : public goxGridSeg {
public:
    int SegKind() const override { return kWall; }

    double Thickness() const { return m_thickness; }
    // Height of the wall at its first and second joint (its top levels).
    double HeightJT1() const { return LevelTop1(); }
    double HeightJT2() const { return LevelTop2(); }
    // The wall's own masonry grades, mortar M and block MU, when the model
    // gives them (M0, fresh mortar, is a grade); 0 when it gives none.
    bool HasMortarGrade() const { return m_hasMortar; }
    bool HasBlockGrade() const { return m_hasBlock; }
    double MortarGrade() const { return m_mortar; }
    double BlockGrade() const { return m_block; }

    // The opening.
    bool HasHole() const { return m_hasHole; }
    const goxWallHoleDef* HoleDef() const { return m_hasHole ? &m_hole : nullptr; }
    // Full width and height of the opening; 0 without one.
    double HoleWidth() const { return m_hasHole ? m_hole.Width() : 0.0; }
    double HoleHeight() const { return m_hasHole ? m_hole.Height() : 0.0; }
    // Sill and top level of the opening; 0 without one.
    double HoleSill() const { return m_hasHole ? m_hole.Sill() : 0.0; }
    double HoleBottom() const { return HoleSill(); }
    double HoleTop() const { return m_hasHole ? m_hole.Top() : 0.0; }
    // Solid wall from the first joint to the opening, and from the opening to
    // the second joint. Negative when the opening reaches past that joint into
    // the next segment of its continuous wall; without an opening both are
    // the segment's length.
    double SolidLengthBefore() const;
    double SolidLengthAfter() const;

    // The continuous wall the segment belongs to, and its grid position there.
    goxCntWall* CntWall() const { return m_cntWall; }
    int CntWallPos() const { return m_cntWallPos; }

private:
    friend class GoxData::detail::FloorFactory;
    goxWallSeg() = default;

    double m_thickness = 0.0;
    bool m_hasMortar = false;
    bool m_hasBlock = false;
    double m_mortar = 0.0;
    double m_block = 0.0;
    bool m_hasHole = false;
    goxWallHoleDef m_hole;
    goxCntWall* m_cntWall = nullptr;
    int m_cntWallPos = -1;
};

// A beam segment: the beam on one grid.
class goxBeamSeg : public goxGridSeg {
public:
    int SegKind() const override { return kBeam; }

    // Index among the storey's main beams (every beam of the model file is a
    // main beam, so this is its index).
    int MainIndex() const { return Index(); }
    const goxBeamSect* Section() const { return &m_section; }
    double B() const { return m_section.B(); }
    double H() const { return m_section.H(); }
    // A virtual beam only ties the model together (no section acts).
    bool IsVirtual() const { return m_virtual; }
    goxCntBeam* CntBeam() const { return m_cntBeam; }
    int CntBeamPos() const { return m_cntBeamPos; }

private:
    friend class GoxData::detail::FloorFactory;
    goxBeamSeg() = default;

    goxBeamSect m_section;
    bool m_virtual = false;
    goxCntBeam* m_cntBeam = nullptr;
    int m_cntBeamPos = -1;
};
