#include "kivelt/qtTowLink.h"

#include <algorithm>

void qtTowLink::SetData(int towerID, const std::vector<int>* upIDs, int downID) {
    m_nTowID = towerID;
    if (upIDs)
        m_vUpTowIDs = *upIDs;
    else
        m_vUpTowIDs.clear();
    m_nDownTowID = downID;
}

void qtTowLink::GetUpTowIDsHaveSelf(std::vector<int>& out) const {
    // The tower itself first unless listed, then the list. Built in this
    // order rather than inserted at the front: GCC 12 at -O2 reports a
    // false null dereference (-Wnull-dereference) for the front insert.
    const bool listed = std::find(m_vUpTowIDs.begin(), m_vUpTowIDs.end(), m_nTowID) != m_vUpTowIDs.end();
    out.assign(listed ? 0 : 1, m_nTowID);
    out.insert(out.end(), m_vUpTowIDs.begin(), m_vUpTowIDs.end());
}
