#include <plunor/PlunorBeam.h>

#include "PlunorLoadList.h"

#include <cmath>

using namespace plunor_detail;

int PlunorBeam::Serialize(CArchive& ar)
{
    PlunorBase::Serialize(ar);
    if (!SerializeCaseLists(ar, m_vecLoad))
        return 0;
    if (ar.IsStoring())
    {
        ar << m_dForceN[0] << m_dForceN[1];
    }
    else
    {
        if (!ReadFinite(ar, m_dForceN[0]) || !ReadFinite(ar, m_dForceN[1]))
            return 0;
    }
    SerializeReserved(ar, 5, 5);
    return 1;
}

const std::vector<qtLineLoad>& PlunorBeam::GetLoad(int nCase) const
{
    return m_vecLoad[CaseSlot(nCase)];
}

int PlunorBeam::SetLoad(int nCase, const std::vector<qtLineLoad>& loads)
{
    if (!IsCase(nCase))
        return 0;
    m_vecLoad[nCase - 1] = loads;
    return 1;
}

int PlunorBeam::AddLoad(int nCase, const qtLineLoad& load)
{
    if (!IsCase(nCase))
        return 0;
    m_vecLoad[nCase - 1].push_back(load);
    return 1;
}

int PlunorBeam::AddLoad(int nCase, double kind, double p1, double p2, double p3, double p4)
{
    return AddLoad(nCase, qtLineLoad(kind, p1, p2, p3, p4));
}

void PlunorBeam::AddLoad(const PlunorBeam& other)
{
    AppendCaseLists(m_vecLoad, other.m_vecLoad);
}

void PlunorBeam::ClearLoad()
{
    for (auto& list : m_vecLoad)
        list.clear();
    m_dForceN[0] = 0.0;
    m_dForceN[1] = 0.0;
}

void PlunorBeam::SetForceN(double first, double second)
{
    m_dForceN[0] = first;
    m_dForceN[1] = second;
}

void PlunorBeam::GetForceN(float& first, float& second) const
{
    first = static_cast<float>(m_dForceN[0]);
    second = static_cast<float>(m_dForceN[1]);
}

long long PlunorBeam::GetLoadTotal() const
{
    return CountLoads(m_vecLoad);
}

int PlunorBeam::CheckData() const
{
    return CaseListsValid(m_vecLoad) && std::isfinite(m_dForceN[0]) &&
                   std::isfinite(m_dForceN[1])
               ? 1
               : 0;
}

bool PlunorBeam::operator==(const PlunorBeam& o) const
{
    if (!SameKeys(o) || m_dForceN[0] != o.m_dForceN[0] || m_dForceN[1] != o.m_dForceN[1])
        return false;
    for (int i = 0; i < kCaseNum; ++i)
        if (m_vecLoad[i] != o.m_vecLoad[i])
            return false;
    return true;
}
