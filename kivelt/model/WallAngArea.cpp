#include "kivelt/WallAngArea.h"

void __WallAngArea::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dAngle << m_dArea << m_dStiff;
    else
        ar >> m_dAngle >> m_dArea >> m_dStiff;
}
