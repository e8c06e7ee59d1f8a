#include "kivelt/qtVersion.h"

qtVersion::qtVersion(unsigned year, unsigned monthDay, unsigned v3, unsigned v4, unsigned v5)
    : m_v{year, monthDay, v3, v4, v5} {}

qtVersion::qtVersion(int yyyymmdd)
    : m_v{static_cast<unsigned>(yyyymmdd / 10000), static_cast<unsigned>(yyyymmdd % 10000), 0, 0, 0} {}

void qtVersion::SetData(unsigned year, unsigned monthDay, unsigned v3, unsigned v4, unsigned v5) {
    m_v[0] = year;
    m_v[1] = monthDay;
    m_v[2] = v3;
    m_v[3] = v4;
    m_v[4] = v5;
}

_COMPARE_RESULT qtVersion::CompareTo(const qtVersion& other) const {
    for (int i = 0; i < 5; ++i) {
        if (m_v[i] < other.m_v[i])
            return COMPARE_LESS;
        if (m_v[i] > other.m_v[i])
            return COMPARE_GREATER;
    }
    return COMPARE_EQUAL;
}

int qtVersion::Serialize(CArchive& ar) {
    for (unsigned& v : m_v) {
        if (ar.IsStoring())
            ar << v;
        else
            ar >> v;
    }
    return 1;
}

const qtVersion kVer2016_225(2016, 225);
const qtVersion kVer2016_220(2016, 220);
const qtVersion kVer2016_202(2016, 202);
const qtVersion kVer2016_201(2016, 201);
const qtVersion kVer2016_130(2016, 130);
const qtVersion kVer2016_120(2016, 120);
const qtVersion kVer2016_101(2016, 101);
const qtVersion kVer2015_1226(2015, 1226);
const qtVersion kVer2015_1225(2015, 1225);
const qtVersion kVerLayout3(1, 0, 0, 0, 3);
const qtVersion kVerLayout5(1, 0, 0, 0, 5);
const qtVersion kVerLayout6(1, 0, 0, 0, 6);
const qtVersion kVerLayout9(1, 0, 0, 0, 9);
