// The four overturning cases of a bottom-frame tower as the tests walk
// them: the load case number of the frame's load file, whether the case's
// joint forces are shared by the joints' y distances (else x), the tower's
// list of joint forces and its moment (kN mm).
#pragma once
#include <kivelt/qtTower.h>

#include <vector>

namespace overturningtest {

struct Case {
    int loadCase;
    bool alongY;
    const std::vector<double>& (qtTower::*list)() const;
    double (qtTower::*moment)() const;
};

inline const Case kCases[] = {
    {3, false, &qtTower::GetSeismFXVec, &qtTower::GetSeismOverturnM},
    {4, true, &qtTower::GetSeismFYVec, &qtTower::GetSeismOverturnM},
    {5, false, &qtTower::GetWindFXVec, &qtTower::GetWindOverturnMX},
    {6, true, &qtTower::GetWindFYVec, &qtTower::GetWindOverturnMY},
};

}  // namespace overturningtest
