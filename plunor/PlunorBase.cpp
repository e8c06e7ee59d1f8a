#include <plunor/PlunorBase.h>

#include <afx.h>

int PlunorBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nID << m_nIndex << m_nTowerID;
    else
        ar >> m_nID >> m_nIndex >> m_nTowerID;
    return 1;
}

void PlunorBase::SetIDIndex(int id, int index, int towerId)
{
    m_nID = id;
    m_nIndex = index;
    m_nTowerID = towerId;
}

bool PlunorBase::SameKeys(const PlunorBase& o) const
{
    return m_nID == o.m_nID && m_nIndex == o.m_nIndex && m_nTowerID == o.m_nTowerID;
}
