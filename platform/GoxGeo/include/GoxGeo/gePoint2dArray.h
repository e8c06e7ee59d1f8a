#pragma once
// Growable list of plane points. Indices are 0-based; an index outside
// 0 .. GetSize()-1 throws std::out_of_range, a negative size
// std::invalid_argument.

#include <GoxGeo/gePoint2d.h>

#include <initializer_list>
#include <utility>
#include <vector>

class gePoint2dArray {
public:
    gePoint2dArray() = default;
    gePoint2dArray(std::initializer_list<gePoint2d> pts) : m_pts(pts) {}
    explicit gePoint2dArray(std::vector<gePoint2d> pts) : m_pts(std::move(pts)) {}

    int GetSize() const { return static_cast<int>(m_pts.size()); }
    bool IsEmpty() const { return m_pts.empty(); }
    // New entries are (0, 0); a smaller size drops the tail.
    void SetSize(int n);

    gePoint2d& operator[](int i);
    const gePoint2d& operator[](int i) const;
    gePoint2d GetAt(int i) const { return (*this)[i]; }
    void SetAt(int i, const gePoint2d& p) { (*this)[i] = p; }
    // Appends p and returns its index.
    int Add(const gePoint2d& p);
    void RemoveAt(int i);
    void RemoveAll() { m_pts.clear(); }

    const std::vector<gePoint2d>& Points() const { return m_pts; }
    auto begin() { return m_pts.begin(); }
    auto end() { return m_pts.end(); }
    auto begin() const { return m_pts.begin(); }
    auto end() const { return m_pts.end(); }

private:
    std::vector<gePoint2d> m_pts;
};
