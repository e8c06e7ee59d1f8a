#pragma once
// Member sections of the host model: the project's column-section list and
// the beam sections.

#include <GoxGeo/gePolygon2d.h>

// Plane shape of a section with its properties (mm, mm^2, mm^4). The local
// x axis runs along the section's width B, y along its depth H.
class geShape {
public:
    enum Kind { kRect = 0, kCircle = 1 };

    geShape() = default;
    static geShape Rect(double b, double h);
    static geShape Circle(double d);

    int Kind() const { return m_kind; }
    double Area() const { return m_area; }
    // Second moments about the centroidal x axis (bending in the H
    // direction) and y axis, and the product moment (0 for these shapes).
    double Ix() const { return m_ix; }
    double Iy() const { return m_iy; }
    double Ixy() const { return 0.0; }
    // St Venant torsion constant.
    double J() const { return m_j; }
    // Extents along x and y (B and H; the diameter twice for a circle).
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // Outline about the centroid, counter-clockwise (a circle as a 32-gon).
    gePolygon2d Outline() const;

private:
    int m_kind = kRect;
    double m_area = 0.0, m_ix = 0.0, m_iy = 0.0, m_j = 0.0, m_width = 0.0, m_height = 0.0;
};

// A column section of the project list: a rectangle B x H or a circle of
// diameter D (B = H = D).
class goxColSect {
public:
    goxColSect() = default;
    goxColSect(int index, const geShape& shape) : m_index(index), m_shape(shape) {}

    int Index() const { return m_index; }
    bool IsRect() const { return m_shape.Kind() == geShape::kRect; }
    bool IsCircle() const { return m_shape.Kind() == geShape::kCircle; }
    double B() const { return m_shape.Width(); }
    double H() const { return m_shape.Height(); }
    double Ac() const { return m_shape.Area(); }
    // Ic = B H^3 / 12 (bending about the B side: in a frame whose line runs
    // along H); Ic2 = H B^3 / 12 (B along the frame line).
    double Ic() const { return m_shape.Ix(); }
    double Ic2() const { return m_shape.Iy(); }
    const geShape* ShapePtr() const { return &m_shape; }

private:
    int m_index = -1;
    geShape m_shape;
};

// The host's record set of column sections (a type only; callers pass it
// around without reading it).
class goxColSectRecordset {
public:
    int GetCount() const;
    const goxColSect* GetAt(int i) const;
};

// A rectangular beam section, width B and depth H.
class goxBeamSect {
public:
    goxBeamSect() = default;
    goxBeamSect(double b, double h) : m_b(b), m_h(h) {}

    double B() const { return m_b; }
    double H() const { return m_h; }
    double Ac() const { return m_b * m_h; }
    // B H^3 / 12: bending in the vertical plane.
    double Ic() const { return m_b * m_h * m_h * m_h / 12.0; }

private:
    double m_b = 0.0;
    double m_h = 0.0;
};
