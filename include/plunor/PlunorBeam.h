#pragma once
// Line loads of one beam or wall of the top frame storey, per load case.

#include <plunor/PlunorBase.h>
#include <plunor/qtLineLoad.h>

#include <vector>

// Six load lists for load cases 1 to 6 and the beam's pair of axial forces
// (ForceN: dead, live). Walls use the same record; their ForceN stays 0, 0.
class PlunorBeam : public PlunorBase
{
public:
    static constexpr int kCaseNum = 6;

    PlunorBeam() = default;
    PlunorBeam(const PlunorBeam&) = default;
    PlunorBeam& operator=(const PlunorBeam&) = default;
    PlunorBeam(PlunorBeam&&) = default;
    PlunorBeam& operator=(PlunorBeam&&) = default;
    ~PlunorBeam() override = default;

    // Keys, six counted load lists, ForceN and a reserved block of 5 int32 and
    // 5 doubles. On loading: 0 when a case count is over 1,000 (or over what
    // the archive still holds), a load record fails, or ForceN is not finite.
    int Serialize(CArchive& ar) override;

    // Cases 2 to 6 give their list; any other number gives case 1's list.
    const std::vector<qtLineLoad>& GetLoad(int nCase) const;
    // Case 1..6 only; returns 1 when done, 0 when the case is refused.
    int SetLoad(int nCase, const std::vector<qtLineLoad>& loads);
    int AddLoad(int nCase, const qtLineLoad& load);
    int AddLoad(int nCase, double kind, double p1, double p2, double p3, double p4);
    // Appends each of other's six lists to the list of the same case; keys
    // and ForceN of this record stay.
    void AddLoad(const PlunorBeam& other);
    // Empties the six lists and sets ForceN to 0, 0.
    void ClearLoad();

    void SetForceN(double first, double second);
    void GetForceN(float& first, float& second) const;
    double GetForceN(int i) const { return m_dForceN[i == 1 ? 1 : 0]; }

    // Number of loads over all six cases.
    long long GetLoadTotal() const;
    // 1 when every list fits the file's limits and every number is finite,
    // so that the record can be written and read back.
    int CheckData() const;

    bool operator==(const PlunorBeam& o) const;
    bool operator!=(const PlunorBeam& o) const { return !(*this == o); }

protected:
    std::vector<qtLineLoad> m_vecLoad[kCaseNum];
    double m_dForceN[2] = {0.0, 0.0};
};
