#pragma once
// Point loads of one joint of the top frame storey, per load case.

#include <plunor/PlunorBase.h>
#include <plunor/qtPtLoad.h>

#include <vector>

class PlunorNode : public PlunorBase
{
public:
    static constexpr int kCaseNum = 6;

    PlunorNode() = default;
    PlunorNode(const PlunorNode&) = default;
    PlunorNode& operator=(const PlunorNode&) = default;
    PlunorNode(PlunorNode&&) = default;
    PlunorNode& operator=(PlunorNode&&) = default;
    ~PlunorNode() override = default;

    // Keys, six counted load lists and a reserved block of 5 int32 and
    // 5 doubles. On loading: 0 when a case count is over 1,000 (or over what
    // the archive still holds) or a load record fails.
    int Serialize(CArchive& ar) override;

    // Cases 2 to 6 give their list; any other number gives case 1's list.
    const std::vector<qtPtLoad>& GetLoad(int nCase) const;
    // Case 1..6 only; returns 1 when done, 0 when refused.
    int SetLoad(int nCase, const std::vector<qtPtLoad>& loads);
    int AddLoad(int nCase, const qtPtLoad& load);
    // Appends one point load whose component (0 Fz .. 5 Txy) holds value and
    // the other five 0. A case outside 1..6 or a component outside 0..5 is
    // refused (result 0).
    int AddLoad(int nCase, int component, double value);
    // Appends each of other's six lists to the list of the same case; the
    // keys of this record stay.
    void AddLoad(const PlunorNode& other);
    void ClearLoad();

    long long GetLoadTotal() const;
    int CheckData() const;

    bool operator==(const PlunorNode& o) const;
    bool operator!=(const PlunorNode& o) const { return !(*this == o); }

protected:
    std::vector<qtPtLoad> m_vecLoad[kCaseNum];
};
