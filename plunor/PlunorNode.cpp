/*
 * Stores a node's loads in one list per load case and offers ways to replace, append, merge, count
 * and archive them. Cases are numbered from 1, so case 1 lives at index 0. The methods that change
 * a single case test it with IsCase first and return 0 without a change when it is refused.
 */
#include <plunor/PlunorNode.h>

#include "PlunorLoadList.h"

using namespace plunor_detail;

int PlunorNode::Serialize(CArchive& ar)
{
    PlunorBase::Serialize(ar);
    if (!SerializeCaseLists(ar, m_vecLoad))
        return 0;
    SerializeReserved(ar, 5, 5);
    return 1;
}

const std::vector<qtPtLoad>& PlunorNode::GetLoad(int nCase) const
{
    return m_vecLoad[CaseSlot(nCase)];
}

int PlunorNode::SetLoad(int nCase, const std::vector<qtPtLoad>& loads)
{
    if (!IsCase(nCase))
        return 0;
    m_vecLoad[nCase - 1] = loads;
    return 1;
}

int PlunorNode::AddLoad(int nCase, const qtPtLoad& load)
{
    if (!IsCase(nCase))
        return 0;
    m_vecLoad[nCase - 1].push_back(load);
    return 1;
}

// Each call appends a load of its own: setting components 0 and 1 in two calls gives two loads,
// not one combined.
int PlunorNode::AddLoad(int nCase, int component, double value)
{
    if (!IsCase(nCase) || component < 0 || component >= qtPtLoad::kWidth)
        return 0;
    qtPtLoad load;
    load.m_dVal[component] = value;
    m_vecLoad[nCase - 1].push_back(load);
    return 1;
}

void PlunorNode::AddLoad(const PlunorNode& other)
{
    AppendCaseLists(m_vecLoad, other.m_vecLoad);
}

void PlunorNode::ClearLoad()
{
    for (auto& list : m_vecLoad)
        list.clear();
}

long long PlunorNode::GetLoadTotal() const
{
    return CountLoads(m_vecLoad);
}

int PlunorNode::CheckData() const
{
    return CaseListsValid(m_vecLoad) ? 1 : 0;
}

bool PlunorNode::operator==(const PlunorNode& o) const
{
    if (!SameKeys(o))
        return false;
    for (int i = 0; i < kCaseNum; ++i)
        if (m_vecLoad[i] != o.m_vecLoad[i])
            return false;
    return true;
}
