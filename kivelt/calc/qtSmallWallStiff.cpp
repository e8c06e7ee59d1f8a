// Lateral stiffness of a small wall by formula: a pier fixed at top and
// bottom, with shear deformation alone for squat piers, shear and bending
// for the others, and none for slender ones (GB 50011-2010 7.2.3).
#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

double qtSmallWall::GetStiffWithoutE() const {
    const qtGlobalData* g = qtGlobalData::Global();
    const double h = m_seg.GetHeight();
    const double l = m_seg.GetLength();
    if (g && g->GetConstProject().GetMinWallHeight() >= h)
        return 0.0;
    if (!(h > 0.0) || !(l > 0.0))
        return 0.0;
    // Its own height, the clear height of the taller opening beside it, as
    // the wall's stiffness takes it (GB 50011-2010 7.2.3).
    return KiveltFun::PierStiffness(GetThick() / KiveltFun::kUnitK1, h / l);
}

void qtSmallWall::CalcStiffness(int on) {
    m_dStiff = 0.0;
    if (!on)
        return;
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return;
    m_dStiff = GetStiffWithoutE() * g->GetConstProject().GetEModularRatio() * KiveltFun::kUnitK1;
}
