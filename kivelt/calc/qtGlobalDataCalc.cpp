// The calculation chain: the level-1 steps of the global model object.
#include "kivelt/qtGlobalData.h"

void qtGlobalData::CalcWallStiffness() {}
void qtGlobalData::CalcShearV() {}
void qtGlobalData::CalcShearVForJDJGHNT() {}
void qtGlobalData::CalcResistanceV() {}
void qtGlobalData::CalcResistanceVForJDJGHNT() {}
void qtGlobalData::CalcOverturnM() {}
void qtGlobalData::CalcWallForceN() {}
void qtGlobalData::CalcResistanceN() {}
void qtGlobalData::CalcGHB() {}
void qtGlobalData::CalcLocPress(int) {}
void qtGlobalData::ResetFloorAreaByTower() {}
void qtGlobalData::AfterCoverDataFromGox() {}
