// One row of a wall-direction table.
#pragma once
#include <afx.h>

class __WallAngArea {
public:
    __WallAngArea() = default;
    __WallAngArea(double angle, double area, double stiff) : m_dAngle(angle), m_dArea(area), m_dStiff(stiff) {}
    virtual ~__WallAngArea() = default;
    __WallAngArea(const __WallAngArea&) = default;
    __WallAngArea& operator=(const __WallAngArea&) = default;

    // Angle, area and stiffness as three doubles, in that order.
    virtual void Serialize(CArchive& ar);

    double m_dAngle = 0.0;  // radians
    double m_dArea = 0.0;   // wall area lying in this direction
    double m_dStiff = 0.0;  // lateral stiffness gathered in this direction
};
