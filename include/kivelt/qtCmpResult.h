// Result sets for comparing two runs of the masonry calculation wall by wall:
// one record per big wall and per small wall of every storey, saved as an
// archive with a text export beside it, and the pairing of two sets by wall
// position into a table with a pass mark per wall.
#pragma once
#include <afx.h>

#include <vector>

class CArchive;
class CStdioFile;
class qtBigWall;
class qtSmallWall;

// One wall's results. Big-wall records have the whole-wall flag 1 and
// small-wall number 0.
class qtCmpWall {
public:
    int m_nFloor = 0;      // storey position in the model + 1
    int m_nBWall = 0;      // big-wall number ("BW="); 0 when unknown
    int m_nSWall = 0;      // small-wall number in its big wall, 0 for a big wall
    int m_bWhole = 0;      // 1 for a big-wall record
    double m_dX1 = 0.0, m_dY1 = 0.0, m_dX2 = 0.0, m_dY2 = 0.0;  // mm
    double m_dDL = 0.0;    // dead load, kN
    double m_dLL = 0.0;    // live load, kN
    double m_dWW = 0.0;    // wall weight with the strengthening layer, kN
    double m_dGe = 0.0;    // gravity representative load, kN
    double m_dV = 0.0;     // seismic shear design value 1.3 V, kN
    double m_dR = 0.0;     // shear resistance / design shear (0 without shear)
    double m_dGJ = 0.0;    // calculated steel area (small walls)
    double m_dFyAs = 0.0;  // fy As of the inner constructional columns
    double m_dGamaRE = 1.0;
    double m_dFai = 0.0;   // compression phi (small walls)
    double m_dF = 0.0;     // masonry design strength (small walls)
    double m_dN = 0.0;     // axial force (small walls)
    double m_dRN = 0.0;    // axial resistance / N (small walls)
    double m_dK = 0.0;     // shear-sharing stiffness (bottom-frame buildings)
    double m_dReserved[2] = {0.0, 0.0};

    void FromBigWall(const qtBigWall& wall, int storeyNo);
    void FromSmallWall(const qtSmallWall& wall, int storeyNo);

    void Serialize(CArchive& ar);
    // The text export line (with its "\n").
    CString ExportLine() const;
    // "storey-bigwall" for a whole wall, else "storey-bigwall-smallwall".
    CString Label() const;

    double MidX() const { return (m_dX1 + m_dX2) / 2.0; }
    double MidY() const { return (m_dY1 + m_dY2) / 2.0; }
    // The same plan line within 1 mm at both ends, in either direction.
    bool IsSameWall(const qtCmpWall& other) const;
};

// Orders by the midpoint of the plan line: by x, then by y for midpoints
// within 2 mm in x. Equivalent records (within 2 mm in both) keep their order.
void SortCmpWalls(std::vector<qtCmpWall>& walls);

class qtCmpFloor {
public:
    int m_nFloor = 0;
    int m_bFrame = 0;  // a bottom-frame storey of tower 0
    std::vector<qtCmpWall> m_vBWalls;
    std::vector<qtCmpWall> m_vSWalls;

    // Storing refuses (0, nothing written) lists over KiveltFun::kMaxArrayCount;
    // loading refuses (0) such a count and stops there. Archive exceptions
    // pass through.
    int Serialize(CArchive& ar);
};

class qtCmpResult {
public:
    static constexpr int kVersion = 20111202;

    std::vector<qtCmpFloor> m_vFloors;

    // 0 when a storey list is too long to be stored or read back.
    int Serialize(CArchive& ar);
    void WriteText(CStdioFile& file) const;
    // 1 when written whole. The file is created or emptied.
    int SaveToFile(const CString& path);
    // 1 when read whole; on any failure (file missing or unreadable, a
    // truncated archive, a refused list) the set is left empty and 0 returned.
    int ReadFromFile(const CString& path);
    // The first storey whose list exceeds the readable limit, or -1.
    int FirstOverlongFloor() const;

    // The comparison table of two sets into an open text file (storey
    // counts equal); returns the number of failing lines.
    static int WriteComparison(const qtCmpResult& a, const qtCmpResult& b, CStdioFile& file);
    // Percent difference of a against b: 0 when both are zero; +-100 when
    // only b is zero (never infinite or NaN).
    static double PercentDiff(double a, double b);
    // The pass rule of one pair of records.
    static bool Passes(const qtCmpWall& a, const qtCmpWall& b, double dN, double dV, double dRV);
};

// The two sets of one comparison.
struct qtCmpPair {
    qtCmpResult A;
    qtCmpResult B;
};
