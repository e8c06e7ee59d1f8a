#pragma once
// Filling the flat query arrays (not exported).

#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

namespace plunor_detail
{
// Capacity meaning "the caller has sized the arrays".
constexpr long long kUnchecked = LLONG_MAX;

// Narrows a load value to float; values beyond the float range become
// infinities of their sign (an out-of-range conversion is undefined).
inline float ToFloat(double d)
{
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    if (d > kMax)
        return std::numeric_limits<float>::infinity();
    if (d < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Number of records, or -1 when the counts do not fit an int; nRows gets the
// number of rows of the case.
template <class Rec>
int CountRows(const std::vector<Rec>& recs, int nCase, long long& nRows)
{
    nRows = 0;
    if (recs.size() > static_cast<std::size_t>(INT_MAX))
        return -1;
    for (const Rec& rec : recs)
        nRows += static_cast<long long>(rec.GetLoad(nCase).size());
    if (nRows > INT_MAX)
        return -1;
    return static_cast<int>(recs.size());
}

// ids/counts/starts per record, rows of the load width. Checks everything
// first and writes nothing on failure (-1).
template <class Rec>
int FillLoadRows(const std::vector<Rec>& recs, int nCase, int* ids, int* counts, int* starts,
                 float* rows, long long maxRecords, long long maxRows)
{
    using Load = typename std::decay_t<decltype(recs.front().GetLoad(1))>::value_type;
    constexpr int kWidth = Load::kWidth;

    long long nRows = 0;
    const int n = CountRows(recs, nCase, nRows);
    if (n < 0 || maxRecords < 0 || maxRows < 0)
        return -1;
    if (n > maxRecords || nRows > maxRows)
        return -1;
    if (n > 0 && (ids == nullptr || counts == nullptr || starts == nullptr))
        return -1;
    if (nRows > 0 && rows == nullptr)
        return -1;

    int r = 0;
    for (int i = 0; i < n; ++i)
    {
        const auto& loads = recs[static_cast<std::size_t>(i)].GetLoad(nCase);
        ids[i] = recs[static_cast<std::size_t>(i)].GetID();
        counts[i] = static_cast<int>(loads.size());
        starts[i] = r;
        for (const Load& load : loads)
        {
            float* row = rows + static_cast<std::ptrdiff_t>(r) * kWidth;
            for (int k = 0; k < kWidth; ++k)
                row[k] = ToFloat(load.m_dVal[k]);
            ++r;
        }
    }
    return n;
}
} // namespace plunor_detail
