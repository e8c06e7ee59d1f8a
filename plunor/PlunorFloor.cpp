/*
 * Keeps one floor's beam, wall, node and LoadV records and moves them along three paths: to and
 * from a CArchive, into another floor's lists by merging, and out to flat arrays owned by the
 * caller. Beams and walls share the record type PlunorBeam, so the same templates serve both. A
 * caller of the unchecked queries first asks a Size method for the record and row counts,
 * allocates, then calls the matching Get method with the same case. Queries report failure as -1,
 * while Serialize and CheckData report it as 0.
 */
#include <plunor/PlunorFloor.h>

#include "PlunorArchive.h"
#include "PlunorFlatRows.h"

using namespace plunor_detail;

namespace
{
// A member list: int32 count, then the records. Reading resizes the list to
// the count and reads the records in place.
template <class Rec>
int SerializeList(CArchive& ar, std::vector<Rec>& list, ULONGLONG minBytes)
{
    if (ar.IsStoring())
    {
        WriteCount(ar, list.size());
        for (Rec& rec : list)
            rec.Serialize(ar);
        return 1;
    }
    std::size_t n = 0;
    // A refused count returns before the resize, so the list still holds its earlier records.
    if (!ReadCount(ar, kMaxMemberNum, minBytes, n))
        return 0;
    // Records that survive the resize are read over, not rebuilt. If one of them fails, the list
    // stays at the new size with only its front part read.
    list.resize(n);
    for (Rec& rec : list)
        if (!rec.Serialize(ar))
            return 0;
    return 1;
}

// Adds element i of src to element i of dst; elements of src beyond the end
// of dst are appended as they are.
template <class Rec>
void MergeByPosition(std::vector<Rec>& dst, const std::vector<Rec>& src)
{
    const std::size_t n = src.size(); // src may be dst itself: its size stays
    for (std::size_t i = 0; i < n; ++i)
    {
        // Matching goes by index and no IDs are compared here. With 2 elements in dst and 3 in
        // src, elements 0 and 1 receive loads and element 2 is appended, landing at index 2. When
        // src is dst itself, i stays below the size, so push_back never runs on the vector being
        // read.
        if (i < dst.size())
            dst[i].AddLoad(src[i]);
        else
            dst.push_back(src[i]);
    }
}

// Applies the same upper limit that SerializeList hands to ReadCount when loading.
template <class Rec>
bool ListValid(const std::vector<Rec>& list)
{
    if (list.size() > kMaxMemberNum)
        return false;
    for (const Rec& rec : list)
        if (!rec.CheckData())
            return false;
    return true;
}
} // namespace

// The order of the lists is the stream layout and must match in both directions. The || chain
// stops at the first failure, leaving later lists as they were and the archive in the middle of
// the record.
int PlunorFloor::Serialize(CArchive& ar)
{
    PlunorBase::Serialize(ar);
    if (!SerializeList(ar, m_vecBeamLoad, kBeamBytes) ||
        !SerializeList(ar, m_vecWallLoad, kBeamBytes) ||
        !SerializeList(ar, m_vecNodeLoad, kNodeBytes) ||
        !SerializeList(ar, m_vecLoadV, kShearBytes))
        return 0;
    SerializeReserved(ar, 20, 20);
    return 1;
}

void PlunorFloor::AddBeamLoad(const std::vector<PlunorBeam>& beams)
{
    MergeByPosition(m_vecBeamLoad, beams);
}

void PlunorFloor::AddWallLoad(const std::vector<PlunorBeam>& walls)
{
    MergeByPosition(m_vecWallLoad, walls);
}

void PlunorFloor::AddNodeLoad(const std::vector<PlunorNode>& nodes)
{
    MergeByPosition(m_vecNodeLoad, nodes);
}

// Empties the four lists only; the part held by PlunorBase is not touched.
void PlunorFloor::ClearData()
{
    m_vecBeamLoad.clear();
    m_vecWallLoad.clear();
    m_vecNodeLoad.clear();
    m_vecLoadV.clear();
}

int PlunorFloor::CheckData() const
{
    if (!ListValid(m_vecBeamLoad) || !ListValid(m_vecWallLoad) || !ListValid(m_vecNodeLoad) ||
        m_vecLoadV.size() > kMaxMemberNum)
        return 0;
    // PlunorV records are tested value by value here instead of going through ListValid.
    for (const PlunorV& v : m_vecLoadV)
        if (!AllFinite(v.m_dVal))
            return 0;
    return 1;
}

// Three walls with 2, 0 and 3 loads give counts 2, 0, 3 and starts 0, 2, 2, with five rows
// written. A wall without loads shares its start with the next one, so counts must be read along
// with starts.
int PlunorFloor::GetWallLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const
{
    return FillLoadRows(m_vecWallLoad, nCase, ids, counts, starts, rows, kUnchecked, kUnchecked);
}

int PlunorFloor::GetBeamLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const
{
    return FillLoadRows(m_vecBeamLoad, nCase, ids, counts, starts, rows, kUnchecked, kUnchecked);
}

int PlunorFloor::GetNodeLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const
{
    return FillLoadRows(m_vecNodeLoad, nCase, ids, counts, starts, rows, kUnchecked, kUnchecked);
}

// Limits count records and rows, not floats. With five rows to write, a maxRows of 4 returns -1
// and leaves the arrays unwritten.
int PlunorFloor::GetWallLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                             int maxRecords, int maxRows) const
{
    return FillLoadRows(m_vecWallLoad, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

int PlunorFloor::GetBeamLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                             int maxRecords, int maxRows) const
{
    return FillLoadRows(m_vecBeamLoad, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

int PlunorFloor::GetNodeLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                             int maxRecords, int maxRows) const
{
    return FillLoadRows(m_vecNodeLoad, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

namespace
{
// On -1 nRows keeps the caller's value. The cast cannot overflow, since CountRows refuses totals
// above INT_MAX.
template <class Rec>
int SizeOf(const std::vector<Rec>& recs, int nCase, int& nRows)
{
    long long rows = 0;
    const int n = CountRows(recs, nCase, rows);
    if (n >= 0)
        nRows = static_cast<int>(rows);
    return n;
}

// A negative limit is refused even for an empty list.
int CheckedRecordCount(std::size_t size, long long maxRecords)
{
    if (size > static_cast<std::size_t>(INT_MAX) || maxRecords < 0 ||
        static_cast<long long>(size) > maxRecords)
        return -1;
    return static_cast<int>(size);
}

int FillBeamForce(const std::vector<PlunorBeam>& beams, int* ids, float* first, float* second,
                  long long maxRecords)
{
    const int n = CheckedRecordCount(beams.size(), maxRecords);
    // Null arrays are accepted when there are no records; the result is then 0.
    if (n < 0 || (n > 0 && (ids == nullptr || first == nullptr || second == nullptr)))
        return -1;
    for (int i = 0; i < n; ++i)
    {
        const PlunorBeam& beam = beams[static_cast<std::size_t>(i)];
        ids[i] = beam.GetID();
        first[i] = ToFloat(beam.GetForceN(0));
        second[i] = ToFloat(beam.GetForceN(1));
    }
    return n;
}
} // namespace

int PlunorFloor::GetWallLoadSize(int nCase, int& nRows) const
{
    return SizeOf(m_vecWallLoad, nCase, nRows);
}

int PlunorFloor::GetBeamLoadSize(int nCase, int& nRows) const
{
    return SizeOf(m_vecBeamLoad, nCase, nRows);
}

int PlunorFloor::GetNodeLoadSize(int nCase, int& nRows) const
{
    return SizeOf(m_vecNodeLoad, nCase, nRows);
}

int PlunorFloor::GetBeamForce(int* ids, float* first, float* second) const
{
    return FillBeamForce(m_vecBeamLoad, ids, first, second, kUnchecked);
}

int PlunorFloor::GetBeamForce(int* ids, float* first, float* second, int maxRecords) const
{
    return FillBeamForce(m_vecBeamLoad, ids, first, second, maxRecords);
}

int PlunorFloor::GetFloorV(int* ids, float* first, float* second) const
{
    // INT_MAX sets no extra limit, because larger sizes are refused anyway.
    return GetFloorV(ids, first, second, INT_MAX);
}

int PlunorFloor::GetFloorV(int* ids, float* first, float* second, int maxRecords) const
{
    const int n = CheckedRecordCount(m_vecLoadV.size(), maxRecords);
    if (n < 0 || (n > 0 && (ids == nullptr || first == nullptr || second == nullptr)))
        return -1;
    for (int j = 0; j < n; ++j)
    {
        const PlunorV& v = m_vecLoadV[static_cast<std::size_t>(j)];
        ids[j] = v.m_nID;
        // The eight values are split into two rows of four: for j = 2, values 0 to 3 go to
        // first[8] to first[11] and values 4 to 7 to second[8] to second[11].
        float* row1 = first + static_cast<std::ptrdiff_t>(j) * 4;
        float* row2 = second + static_cast<std::ptrdiff_t>(j) * 4;
        for (int k = 0; k < 4; ++k)
        {
            row1[k] = ToFloat(v.m_dVal[k]);
            row2[k] = ToFloat(v.m_dVal[4 + k]);
        }
    }
    return n;
}

// Vectors compare element by element, so equal records in a different order make the floors
// unequal.
bool PlunorFloor::operator==(const PlunorFloor& o) const
{
    return SameKeys(o) && m_vecBeamLoad == o.m_vecBeamLoad && m_vecWallLoad == o.m_vecWallLoad &&
           m_vecNodeLoad == o.m_vecNodeLoad && m_vecLoadV == o.m_vecLoadV;
}
