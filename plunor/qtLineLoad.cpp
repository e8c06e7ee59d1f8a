/*
 * Keeps a line load's kind and four parameters in one array of doubles, so archiving and exact
 * comparison handle the kind like any other value.
 */
#include <plunor/qtLineLoad.h>

#include "PlunorLoadList.h"

#include <algorithm>
#include <iterator>

qtLineLoad::qtLineLoad(double kind, double p1, double p2, double p3, double p4)
    : m_dVal{kind, p1, p2, p3, p4}
{
}

int qtLineLoad::Serialize(CArchive& ar)
{
    return plunor_detail::SerializeValues(ar, m_dVal);
}

bool qtLineLoad::operator==(const qtLineLoad& o) const
{
    return std::equal(std::begin(m_dVal), std::end(m_dVal), std::begin(o.m_dVal));
}
