// The height-thickness check record of one wall stretch of a big wall,
// between two cross walls or from a free end of the wall to its nearest
// cross wall (a stretch without wall gets none): the stretch's joints, the
// ratio beta = H0 / h against the allowed ratio [beta] with its factors mu1,
// mu2 and muc, and the effective height, thickness and length of the
// stretch (mm). A new record is all zeros; the big wall holds its records
// in stretch order.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtObject.h"

class qtStdioFileEx;

class qtWallGHB : public qtObject {
public:
    qtWallGHB() = default;
    qtWallGHB(const qtWallGHB&) = default;
    qtWallGHB& operator=(const qtWallGHB&) = default;
    ~qtWallGHB() override = default;

    // The record's file form (112 bytes, no version gates): object ID,
    // number, big wall, storey ID, start joint, end joint, the eight doubles
    // beta .. S, two reserved ints (0, skipped when read), two reserved
    // doubles. Returns 1.
    int Serialize(CArchive& ar) override;

    // The verdict of the check: beta <= [beta], counting beta above [beta]
    // by less than the default length tolerance as equal. False when either
    // is not finite.
    static bool PassRule(double beta, double allowed);
    bool IsPassed() const { return PassRule(m_dBeta, m_dBetaAllow); }

    // Appends the stretch's report block; style 0 indents every line by
    // eight blanks (reports), any other style not at all (tool tips).
    void OutputDetail(CStringArray& lines, int style) const;
    // The style-0 block written line by line.
    void OutputQTDetail(qtStdioFileEx& file) const;

    // Plan positions of the storey's nodes at the start and end joint; both
    // the origin when the model has no storey of the record's storey ID, and
    // a point the origin when its joint is not in the storey's node list.
    void GetEndPoints(gePoint2d& p1, gePoint2d& p2) const;
    // The host wall-segment indices (in the host storey's segment list) of
    // the stretch: the continuous wall's segments between the positions of
    // the two joints in it, gaps left out. Empty when the storey, its host
    // storey, the big wall, its continuous wall or either joint is missing.
    void GetWallSegIDs(std::vector<int>& ids) const;

    int m_nNo = 0;           // index of the stretch within its big wall
    int m_nFloorID = 0;      // storey of the big wall
    int m_nBigWallID = 0;    // ID of the big wall in its storey
    int m_nJointI = 0;       // host joint index at the stretch's start
    int m_nJointJ = 0;       // host joint index at the stretch's end
    double m_dBeta = 0.0;    // H0 / (h + 0.01)
    double m_dBetaAllow = 0.0;
    double m_dMu1 = 0.0;
    double m_dMu2 = 0.0;
    double m_dMuc = 0.0;
    double m_dH0 = 0.0;
    double m_dh = 0.0;
    double m_dS = 0.0;
    double m_dReserved1 = 0.0;
    double m_dReserved2 = 0.0;
};
