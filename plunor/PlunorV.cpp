/*
 * Archives a record as its ID followed by the doubles without a count, so the array length is part
 * of the format; equality is exact, with no tolerance.
 */
#include <plunor/PlunorV.h>

#include "PlunorArchive.h"

#include <algorithm>
#include <iterator>

int PlunorV::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nID;
        for (double d : m_dVal)
            ar << d;
        return 1;
    }
    ar >> m_nID;
    for (double& d : m_dVal)
        if (!plunor_detail::ReadFinite(ar, d))
            return 0;
    return 1;
}

bool PlunorV::operator==(const PlunorV& o) const
{
    return m_nID == o.m_nID &&
           std::equal(std::begin(m_dVal), std::end(m_dVal), std::begin(o.m_dVal));
}
