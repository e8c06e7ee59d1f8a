#pragma once
// A line load on a beam or wall of the top frame storey.

class CArchive;

// Five values in this order: kind, p1, p2, p3, p4.
//  kind 1.0  uniform over the whole member, p1 its intensity (kN/m);
//  kind 11.0 partial linear load: p1 at its start, p2 at its end (kN/m),
//            p3 the distance of its start from the member's first joint and
//            p4 its length (mm).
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
