/*
 * Range-checked array of plan points with int indices; a bad index or a negative size throws
 * before the storage is touched.
 */
#include <GoxGeo/gePoint2dArray.h>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void ThrowIndex(int i, std::size_t size)
{
    // The size is made signed before subtracting, so an empty array reads 0..-1 instead of a huge
    // number.
    throw std::out_of_range("gePoint2dArray: index " + std::to_string(i) + " outside 0.." +
                            std::to_string(static_cast<long long>(size) - 1));
}

}  // namespace

void gePoint2dArray::SetSize(int n)
{
    if (n < 0)
        throw std::invalid_argument("gePoint2dArray::SetSize: negative size " + std::to_string(n));
    // Shrinking drops points from the end; growing appends default points.
    m_pts.resize(static_cast<std::size_t>(n));
}

gePoint2d& gePoint2dArray::operator[](int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_pts.size())
        ThrowIndex(i, m_pts.size());
    return m_pts[static_cast<std::size_t>(i)];
}

const gePoint2d& gePoint2dArray::operator[](int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_pts.size())
        ThrowIndex(i, m_pts.size());
    return m_pts[static_cast<std::size_t>(i)];
}

int gePoint2dArray::Add(const gePoint2d& p)
{
    m_pts.push_back(p);
    // Returns the 0-based index of the new point.
    return static_cast<int>(m_pts.size()) - 1;
}

void gePoint2dArray::RemoveAt(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_pts.size())
        ThrowIndex(i, m_pts.size());
    // Later points move down by one, so indices held beyond i change.
    m_pts.erase(m_pts.begin() + i);
}
