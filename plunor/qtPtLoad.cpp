/*
 * Keeps a point load's six components in one array in constructor order, which is also the order
 * in which they are archived and compared.
 */
#include <plunor/qtPtLoad.h>

#include "PlunorLoadList.h"

#include <algorithm>
#include <iterator>

qtPtLoad::qtPtLoad(double fz, double mx, double my, double px, double py, double txy)
    : m_dVal{fz, mx, my, px, py, txy}
{
}

int qtPtLoad::Serialize(CArchive& ar)
{
    return plunor_detail::SerializeValues(ar, m_dVal);
}

bool qtPtLoad::operator==(const qtPtLoad& o) const
{
    return std::equal(std::begin(m_dVal), std::end(m_dVal), std::begin(o.m_dVal));
}
