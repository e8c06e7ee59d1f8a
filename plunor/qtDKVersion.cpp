/*
 * Holds a five-part version and orders it by the first field that differs, so 1,9,0,0,0 comes
 * before 2,0,0,0,0 and later fields then have no effect.
 */
#include <plunor/qtDKVersion.h>

#include <afx.h>

qtDKVersion::qtDKVersion(int v0, int v1, int v2, int v3, int v4) : m_nVer{v0, v1, v2, v3, v4}
{
}

void qtDKVersion::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        for (int v : m_nVer)
            ar << v;
    else
        for (int& v : m_nVer)
            ar >> v;
}

int qtDKVersion::Compare(const qtDKVersion& o) const
{
    for (int i = 0; i < kFieldNum; ++i)
        if (m_nVer[i] != o.m_nVer[i])
            return m_nVer[i] < o.m_nVer[i] ? -1 : 1;
    return 0;
}
