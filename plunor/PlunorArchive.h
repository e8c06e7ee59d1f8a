#pragma once
// Reading and writing helpers shared by the load records (not exported).

#include <afx.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace plunor_detail
{
// Limits the reader enforces; the writer refuses data beyond them so that
// every file written can be read back.
constexpr std::uint32_t kMaxMemberNum = 10000000; // each list of a storey, storey list
constexpr std::uint32_t kMaxCaseLoadNum = 1000;   // loads of one case of one member

// Smallest size on file of each record, to bound a count by the bytes the
// archive still holds before anything is sized.
constexpr ULONGLONG kMinLoadBytes = 4;          // a load record with count 0
constexpr ULONGLONG kBeamBytes = 112;           // keys, 6 counts, ForceN, reserved
constexpr ULONGLONG kNodeBytes = 96;            // keys, 6 counts, reserved
constexpr ULONGLONG kShearBytes = 68;           // id, 8 doubles
constexpr ULONGLONG kFloorBytes = 268;          // keys, 4 counts, reserved

// Reads an int32 count. Compared as unsigned, so a negative count is too
// large. False when over the limit or when count * minBytes exceeds what the
// archive still holds.
inline bool ReadCount(CArchive& ar, std::uint32_t limit, ULONGLONG minBytes, std::size_t& count)
{
    int n = 0;
    ar >> n;
    const std::uint32_t u = static_cast<std::uint32_t>(n);
    if (u > limit)
        return false;
    if (static_cast<ULONGLONG>(u) * minBytes > ar.GetBytesLeft())
        return false;
    count = u;
    return true;
}

inline void WriteCount(CArchive& ar, std::size_t n)
{
    ar << static_cast<int>(n);
}

inline bool ReadFinite(CArchive& ar, double& value)
{
    double d = 0.0;
    ar >> d;
    if (!std::isfinite(d))
        return false;
    value = d;
    return true;
}

// Reserved block: nInt int32 then nDouble doubles, written as 0 and skipped
// on reading.
inline void SerializeReserved(CArchive& ar, int nInt, int nDouble)
{
    if (ar.IsStoring())
    {
        for (int i = 0; i < nInt; ++i)
            ar << 0;
        for (int i = 0; i < nDouble; ++i)
            ar << 0.0;
    }
    else
    {
        int n = 0;
        double d = 0.0;
        for (int i = 0; i < nInt; ++i)
            ar >> n;
        for (int i = 0; i < nDouble; ++i)
            ar >> d;
    }
}

// Load case 1..6 to list index 0..5; any other number reads case 1.
inline int CaseSlot(int nCase)
{
    return (nCase >= 2 && nCase <= 6) ? nCase - 1 : 0;
}

inline bool IsCase(int nCase)
{
    return nCase >= 1 && nCase <= 6;
}

template <class T>
bool AllFinite(const T& values)
{
    for (double d : values)
        if (!std::isfinite(d))
            return false;
    return true;
}
} // namespace plunor_detail
