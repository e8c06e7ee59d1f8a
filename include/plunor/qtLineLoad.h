#pragma once
// A line load on a beam or wall of the top frame storey.

class CArchive;

// Five values in this order: kind, p1, p2, p3, p4 (distances in mm from the
// member's first joint). The kinds the system writes:
//  kind 1.0  uniform over the whole member, p1 its intensity (kN/m);
//  kind 2.0  uniform p1 (kN/m) over p2 from the first joint;
//  kind 3.0  uniform p1 (kN/m) over the last p2 of the member;
//  kind 4.0  a point load p1 (kN) at p2;
//  kind 11.0 partial linear load: p1 at its start, p2 at its end (kN/m),
//            p3 the distance of its start from the member's first joint and
//            p4 its length (mm).
// Readers also know kind 6 (a symmetric trapezoid, p1 its plateau, p2 its
// ramps) and kind 10 (a triangle from p2 with half base p3, apex p1).
// On file: int32 5, then the five doubles (44 bytes).
struct qtLineLoad
{
    enum { kKind = 0, kP1 = 1, kP2 = 2, kP3 = 3, kP4 = 4, kWidth = 5 };

    double m_dVal[kWidth];

    qtLineLoad(double kind = 0.0, double p1 = 0.0, double p2 = 0.0, double p3 = 0.0,
               double p4 = 0.0);
    virtual ~qtLineLoad() = default;
    qtLineLoad(const qtLineLoad&) = default;
    qtLineLoad& operator=(const qtLineLoad&) = default;

    // Writes the full record; when loading, reads as many values as the
    // record's own count says into the first components (the others keep
    // their values). Returns 1, or 0 when the count is over 5 or a value read
    // is not a finite number. Archive errors (end of file) propagate.
    virtual int Serialize(CArchive& ar);

    double GetKind() const { return m_dVal[kKind]; }
    bool operator==(const qtLineLoad& o) const;
    bool operator!=(const qtLineLoad& o) const { return !(*this == o); }
};
