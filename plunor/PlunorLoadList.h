#pragma once
// Shared code of the member records: six load lists, one per load case
// (not exported).

#include "PlunorArchive.h"

#include <vector>

namespace plunor_detail
{
// A load record: int32 width, then width doubles. Reading accepts a shorter
// count (only the first components are read, the others keep their values)
// and refuses a longer one or a value that is not finite.
template <int W>
int SerializeValues(CArchive& ar, double (&values)[W])
{
    if (ar.IsStoring())
    {
        ar << W;
        for (double d : values)
            ar << d;
        return 1;
    }
    int n = 0;
    ar >> n;
    if (static_cast<unsigned>(n) > static_cast<unsigned>(W))
        return 0;
    for (int i = 0; i < n; ++i)
        if (!ReadFinite(ar, values[i]))
            return 0;
    return 1;
}

// The six case lists: each an int32 count and that many load records. A
// list is resized to the count read and its elements are read in place.
template <class Load, int N>
int SerializeCaseLists(CArchive& ar, std::vector<Load> (&lists)[N])
{
    if (ar.IsStoring())
    {
        for (auto& list : lists)
        {
            WriteCount(ar, list.size());
            for (auto& load : list)
                load.Serialize(ar);
        }
        return 1;
    }
    for (auto& list : lists)
    {
        std::size_t n = 0;
        if (!ReadCount(ar, kMaxCaseLoadNum, kMinLoadBytes, n))
            return 0;
        list.resize(n);
        for (auto& load : list)
            if (!load.Serialize(ar))
                return 0;
    }
    return 1;
}

template <class Load, int N>
bool CaseListsValid(const std::vector<Load> (&lists)[N])
{
    for (const auto& list : lists)
    {
        if (list.size() > kMaxCaseLoadNum)
            return false;
        for (const auto& load : list)
            if (!AllFinite(load.m_dVal))
                return false;
    }
    return true;
}

// Appends each list of other to the list of the same case. Safe when other
// is the receiving record itself.
template <class Load, int N>
void AppendCaseLists(std::vector<Load> (&lists)[N], const std::vector<Load> (&other)[N])
{
    for (int i = 0; i < N; ++i)
    {
        if (&lists[i] == &other[i])
        {
            const std::vector<Load> copy(other[i]);
            lists[i].insert(lists[i].end(), copy.begin(), copy.end());
        }
        else
        {
            lists[i].insert(lists[i].end(), other[i].begin(), other[i].end());
        }
    }
}

template <class Load, int N>
long long CountLoads(const std::vector<Load> (&lists)[N])
{
    long long n = 0;
    for (const auto& list : lists)
        n += static_cast<long long>(list.size());
    return n;
}
} // namespace plunor_detail
