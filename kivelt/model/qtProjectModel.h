// What the project record asks of the global model object: its storeys, its
// height, its tower queries and its display switch. Internal to the library.
#pragma once
#include <vector>

class qtProject;
class qtMatGrade;

namespace qtProjectModel {

// The project record of the current model object; null without one.
qtProject* Project();
int FloorNum();
// 1 when some storey of the model has the index n.
int HasFloorIndex(int n);
double TotalHeight();
// The wall-stiffness method the model's last stiffness step used (111201,
// 111202); 0 when none ran.
int WallStiffMethodUsed();
// The storeys (numbers from 1) that took the formula stiffness in a
// finite-element run (a refused line or a model the library could not
// solve); empty when none did or no such run happened on this model.
std::vector<int> StoreysByFormulaStiffness();
// The spans the last wall-beam calculation relieved and checked; -1, -1
// when none ran on this model.
void WBeamSpanCounts(int& relieved, int& checked);
int IsDisTowUnderBase();
int BHaveTowsUnderOneTow();
void AutoGenTowerInfo();
void GetMatGradesFromFlr(std::vector<qtMatGrade>& grades);
void SetShowJD(int on);

}  // namespace qtProjectModel
