// Look-up of the numbers a model file gives its nodes: from a number to the
// position of its record. The numbers of one block lie close together (a
// part's nodes run from its base up, a frame's region nodes likewise), so
// the index is a vector over the range from the smallest to the largest
// number; numbers spread wider than a few times their count (a damaged or
// odd file) are looked up in a sorted list instead, so that no file makes
// the index larger than a small multiple of its records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ruvfea {

class IdIndex {
public:
    static constexpr int kNone = -1;

    // Indexes `count` records whose numbers idOf(i) gives; of records with
    // one number the later one is found, as a map assigned in order would.
    template <class IdOf>
    void Build(std::size_t count, IdOf idOf) {
        m_dense.clear();
        m_sorted.clear();
        if (count == 0)
            return;
        int lo = idOf(0), hi = lo;
        for (std::size_t i = 1; i < count; ++i) {
            const int id = idOf(i);
            lo = std::min(lo, id);
            hi = std::max(hi, id);
        }
        const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        if (range <= 4 * static_cast<std::uint64_t>(count) + 64) {
            m_base = lo;
            m_dense.assign(static_cast<std::size_t>(range), kNone);
            for (std::size_t i = 0; i < count; ++i)
                m_dense[static_cast<std::size_t>(static_cast<std::int64_t>(idOf(i)) - lo)] = static_cast<int>(i);
            return;
        }
        m_sorted.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            m_sorted.emplace_back(idOf(i), static_cast<int>(i));
        // Stable: of equal numbers the last record stays last and wins.
        std::stable_sort(m_sorted.begin(), m_sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_sorted.size(); ++i) {
            if (kept > 0 && m_sorted[kept - 1].first == m_sorted[i].first)
                m_sorted[kept - 1] = m_sorted[i];
            else
                m_sorted[kept++] = m_sorted[i];
        }
        m_sorted.resize(kept);
    }

    // The record of number id, kNone when no record has it.
    int Find(int id) const {
        if (!m_dense.empty()) {
            const std::int64_t at = static_cast<std::int64_t>(id) - m_base;
            return at >= 0 && at < static_cast<std::int64_t>(m_dense.size()) ? m_dense[static_cast<std::size_t>(at)]
                                                                             : kNone;
        }
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), id,
                                         [](const std::pair<int, int>& e, int v) { return e.first < v; });
        return it != m_sorted.end() && it->first == id ? it->second : kNone;
    }
    bool Has(int id) const { return Find(id) != kNone; }

private:
    int m_base = 0;
    std::vector<int> m_dense;
    std::vector<std::pair<int, int>> m_sorted;
};

}  // namespace ruvfea
