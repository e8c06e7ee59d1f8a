#include "qtProjectModel.h"

#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMatGrade.h"
#include "kivelt/qtProject.h"

namespace qtProjectModel {

qtProject* Project() {
    qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetProject() : nullptr;
}

int FloorNum() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetFloorNum() : 0;
}

int WallStiffMethodUsed() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetWallStiffMethodUsed() : 0;
}

std::vector<int> StoreysByFormulaStiffness() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetStoreysByFormulaStiffness() : std::vector<int>();
}

void WBeamSpanCounts(int& relieved, int& checked) {
    relieved = checked = -1;
    if (const qtGlobalData* g = qtGlobalData::Global())
        g->GetWBeamSpanCounts(relieved, checked);
}

int HasFloorIndex(int n) {
    qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return 0;
    const std::vector<qtFloor>* floors = g->GetFloorVector();
    for (const qtFloor& f : *floors)
        if (f.GetIndex() == n)
            return 1;
    return 0;
}

double TotalHeight() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetTotalHeight() : 0.0;
}

// Without a model object the tower queries give their harmless answers.
int IsDisTowUnderBase() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->IsDisTowUnderBase() : 1;
}

int BHaveTowsUnderOneTow() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->BHaveTowsUnderOneTow() : 0;
}

void AutoGenTowerInfo() { qtGlobalData::AutoGenTowerInfo(); }

void GetMatGradesFromFlr(std::vector<qtMatGrade>& grades) {
    grades.clear();
    if (const qtGlobalData* g = qtGlobalData::Global())
        g->GetMatGradesFromFlr(grades);
}

void SetShowJD(int on) {
    if (qtGlobalData* g = qtGlobalData::Global())
        g->SetShowJD(on);
}

}  // namespace qtProjectModel
