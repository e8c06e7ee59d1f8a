// Plan picking on a big wall: the height-thickness record under a picked
// point.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxGrid.h>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtWallGHB.h"

qtWallGHB* qtBigWall::GetWallGHBByPt(const gePoint2d& p) {
    // An arc wall's records lie on the arc about its first grid's centre.
    gePoint2d centre;
    const gePoint2d* c = nullptr;
    if (m_nArc && m_pCntWall && m_pCntWall->NumGrid() > 0) {
        const goxGrid* grid = m_pCntWall->GridAt(0);
        if (grid && grid->IsArc()) {
            centre = grid->PointC();
            c = &centre;
        }
    }
    for (qtWallGHB& record : m_vWallGHB) {
        gePoint2d a, b;
        record.GetEndPoints(a, b);
        if (KiveltFun::IsPtOnCurve(p, a, b, c))
            return &record;
    }
    return nullptr;
}
