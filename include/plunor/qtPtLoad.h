#pragma once
// A point load at a joint of the top frame storey.

class CArchive;

// Six components in this order: Fz (axial force, kN), Mx, My, Px, Py, Txy.
// On file: int32 6, then the six doubles (52 bytes).
struct qtPtLoad
{
    enum { kFz = 0, kMx = 1, kMy = 2, kPx = 3, kPy = 4, kTxy = 5, kWidth = 6 };

    double m_dVal[kWidth];

    qtPtLoad(double fz = 0.0, double mx = 0.0, double my = 0.0, double px = 0.0,
             double py = 0.0, double txy = 0.0);
    virtual ~qtPtLoad() = default;
    qtPtLoad(const qtPtLoad&) = default;
    qtPtLoad& operator=(const qtPtLoad&) = default;

    // As qtLineLoad::Serialize, with a width of 6.
    virtual int Serialize(CArchive& ar);

    bool operator==(const qtPtLoad& o) const;
    bool operator!=(const qtPtLoad& o) const { return !(*this == o); }
};
