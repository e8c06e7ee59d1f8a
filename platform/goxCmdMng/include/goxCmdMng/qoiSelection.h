#pragma once
// Entity selection: conditions, filters (AND of conditions) and the
// selection object that holds a filter and the selected entity ids.

#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A test of one entity. Derived conditions copy themselves in Clone (a
// heap copy that the caller owns) and answer Test with 1 (accept) or 0.
class qoiCondition {
public:
    virtual ~qoiCondition() = default;
    virtual qoiCondition* Clone() const = 0;
    virtual int Test(const qoiEntity& entity) const = 0;

protected:
    qoiCondition() = default;
    qoiCondition(const qoiCondition&) = default;
    qoiCondition& operator=(const qoiCondition&) = default;
};

// All of its conditions (AND); an empty filter accepts every entity. The
// filter keeps copies of the conditions. A condition whose Clone returns
// null is refused with std::invalid_argument.
class qoiFilter : public qoiCondition {
public:
    qoiFilter() = default;
    explicit qoiFilter(const qoiCondition& c) { And(c); }
    qoiFilter(const qoiCondition& a, const qoiCondition& b) { And(a); And(b); }
    qoiFilter(const qoiFilter& other);
    qoiFilter(qoiFilter&&) noexcept = default;
    qoiFilter& operator=(const qoiFilter& other);
    qoiFilter& operator=(qoiFilter&&) noexcept = default;
    ~qoiFilter() override = default;

    qoiFilter& And(const qoiCondition& c);
    int Count() const { return static_cast<int>(m_conditions.size()); }
    bool IsEmpty() const { return m_conditions.empty(); }
    void Clear() { m_conditions.clear(); }

    qoiFilter* Clone() const override { return new qoiFilter(*this); }
    int Test(const qoiEntity& entity) const override;

private:
    std::vector<std::unique_ptr<qoiCondition>> m_conditions;
};

// Compares entry `index` of the entity's integer set `setName` with
// `value`. Operators: "==", "!=", "<", "<=", ">", ">=". An entity without
// the set, or with fewer entries, is rejected; so is every entity when the
// operator is unknown (IsValid() is false then).
class qocCompareXData : public qoiCondition {
public:
    qocCompareXData(const wchar_t* setName, int index, const wchar_t* op, std::int32_t value);
    qocCompareXData(const wchar_t* setName, int index, const char* op, std::int32_t value);

    bool IsValid() const { return m_op != Op::Invalid; }

    qocCompareXData* Clone() const override { return new qocCompareXData(*this); }
    int Test(const qoiEntity& entity) const override;

private:
    enum class Op { Invalid, Eq, Ne, Lt, Le, Gt, Ge };
    static Op ParseOp(std::wstring_view op);

    std::wstring m_set;
    int m_index = 0;
    Op m_op = Op::Invalid;
    std::int32_t m_value = 0;
};

// A selection: a filter and the ids of the selected entities (no id twice,
// in the order they were selected).
class qoiSelection {
public:
    qoiSelection() = default;
    explicit qoiSelection(const qoiCondition& filter) { SetFilter(filter); }

    void SetFilter(const qoiCondition& filter);
    const qoiFilter& Filter() const { return m_filter; }

    const qoiObjectIDVector& Entities() const { return m_ids; }
    int size() const { return static_cast<int>(m_ids.size()); }
    bool IsEmpty() const { return m_ids.empty(); }
    // Throws std::out_of_range outside 0 .. size()-1.
    qoiObjectID operator[](int i) const;
    // false when the id is 0 or already selected.
    bool Add(qoiObjectID id);
    bool Contains(qoiObjectID id) const;
    void Clear() { m_ids.clear(); }

private:
    qoiFilter m_filter;
    qoiObjectIDVector m_ids;
};
