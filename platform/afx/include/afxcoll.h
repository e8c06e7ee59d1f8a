// Arrays over std::vector. Indices are INT_PTR; an index outside the array
// throws CInvalidArgException.
#pragma once

#include <afxexc.h>
#include <afxobj.h>
#include <afxstr.h>

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(const CArray&) = default;
    CArray& operator=(CArray&&) noexcept = default;
    ~CArray() override = default;

    INT_PTR GetSize() const noexcept { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const noexcept { return GetSize(); }
    INT_PTR GetUpperBound() const noexcept { return GetSize() - 1; }
    bool IsEmpty() const noexcept { return m_data.empty(); }

    // growBy is accepted for compatibility; the vector grows by itself.
    void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) {
        if (newSize < 0)
            throw CInvalidArgException();
        m_data.resize(static_cast<size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() noexcept { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE& operator[](INT_PTR index) { return m_data[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE value) { m_data[Checked(index)] = value; }
    // Grows the array (default elements) so that index exists.
    void SetAtGrow(INT_PTR index, ARG_TYPE value) {
        if (index < 0)
            throw CInvalidArgException();
        TYPE copy(value);
        if (static_cast<size_t>(index) >= m_data.size())
            m_data.resize(static_cast<size_t>(index) + 1);
        m_data[static_cast<size_t>(index)] = std::move(copy);
    }

    const TYPE* GetData() const noexcept { return m_data.data(); }
    TYPE* GetData() noexcept { return m_data.data(); }

    // Returns the index of the new element.
    INT_PTR Add(ARG_TYPE value) {
        m_data.push_back(value);
        return GetSize() - 1;
    }
    // Appends a copy of src (which may be this array); returns the index of its first element.
    INT_PTR Append(const CArray& src) {
        const INT_PTR first = GetSize();
        if (&src == this) {
            const std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& src) {
        if (&src != this)
            m_data = src.m_data;
    }
    // Inserts count copies at index; an index past the end first grows the array to it.
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1) {
        if (index < 0 || count < 0)
            throw CInvalidArgException();
        TYPE copy(value);
        if (static_cast<size_t>(index) > m_data.size())
            m_data.resize(static_cast<size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
    }
    // Removes count elements from index; the whole range must lie in the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index > GetSize() - count)
            throw CInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    auto begin() noexcept { return m_data.begin(); }
    auto end() noexcept { return m_data.end(); }
    auto begin() const noexcept { return m_data.begin(); }
    auto end() const noexcept { return m_data.end(); }

private:
    size_t Checked(INT_PTR index) const {
        if (index < 0 || index >= GetSize())
            throw CInvalidArgException();
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_data;
};

// An ordered list of strings (report lines, messages, names).
class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray::CArray;
};

class CPtrArray : public CArray<void*, void*> {
public:
    using CArray::CArray;
};
