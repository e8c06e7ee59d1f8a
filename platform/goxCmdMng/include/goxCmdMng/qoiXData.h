#pragma once
// Extended data of drawing entities: named sets of values attached to an
// entity, here sets of 32-bit integers ("qtXData" = {kind, storey index,
// member ID, sub-index} of the masonry drawings, "STPLAN" of the host plan).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class qoiXData {
public:
    // A set of 32-bit integers. An index outside 0 .. size()-1 throws
    // std::out_of_range; a negative size std::invalid_argument.
    class Int {
    public:
        Int() = default;
        explicit Int(int count) { SetSize(count); }
        Int(std::initializer_list<std::int32_t> values) : m_values(values) {}

        int size() const { return static_cast<int>(m_values.size()); }
        bool IsEmpty() const { return m_values.empty(); }
        // New entries are 0; a smaller size drops the tail.
        void SetSize(int count);
        std::int32_t operator[](int i) const;
        std::int32_t& operator[](int i);
        std::int32_t GetAt(int i) const { return (*this)[i]; }
        void SetAt(int i, std::int32_t v) { (*this)[i] = v; }
        // Appends v and returns its index.
        int Add(std::int32_t v);
        void Clear() { m_values.clear(); }
        const std::vector<std::int32_t>& Values() const { return m_values; }

        friend bool operator==(const Int& a, const Int& b) { return a.m_values == b.m_values; }

    private:
        std::vector<std::int32_t> m_values;
    };
};

// Named integer sets, kept in the order they were first added. Names are
// compared exactly. A null or empty name finds nothing; Add throws
// std::invalid_argument for it and Set refuses it.
class qoiXDataDict {
public:
    const qoiXData::Int* Find(const wchar_t* name) const;
    qoiXData::Int* Find(const wchar_t* name);
    bool Contains(const wchar_t* name) const { return Find(name) != nullptr; }
    // The set of that name, added empty when absent.
    qoiXData::Int& Add(const wchar_t* name);
    // Overwrites the set of that name or adds it; false for a bad name.
    bool Set(const wchar_t* name, const qoiXData::Int& values);
    // Removes the set; false when there was none.
    bool Remove(const wchar_t* name);
    void Clear() { m_sets.clear(); }

    int size() const { return static_cast<int>(m_sets.size()); }
    bool IsEmpty() const { return m_sets.empty(); }
    // Sets by position (0 .. size()-1, else std::out_of_range).
    const std::wstring& NameAt(int i) const;
    const qoiXData::Int& SetAt(int i) const;

    friend bool operator==(const qoiXDataDict& a, const qoiXDataDict& b) { return a.m_sets == b.m_sets; }

private:
    std::vector<std::pair<std::wstring, qoiXData::Int>> m_sets;
};
