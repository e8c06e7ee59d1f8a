// The storey's seismic appraisal indices by tower and wall direction.
#include "kivelt/qtFloor.h"
#include "kivelt/qtSmallWall.h"

void qtFloor::Jianding() {}
void qtFloor::CalcKsio() { CalcKsioOfTowForJD(); }
void qtFloor::CalcWallAreaOfTowForJD() {}
void qtFloor::CalcKsioOfTowForJD() {}
void qtFloor::CalcBetaJD() {}
void qtFloor::JiaGu() {}
int qtFloor::IsJDJGDataValid(int) const { return 0; }
int qtFloor::GetWallAreaIndexOfTow(int& i, int& j, int, double) const {
    i = j = 0;
    return 0;
}
double qtFloor::GetWallAreaOfTow(int, double, int) const { return 0.0; }
double qtFloor::GetWallAreaOfTowForJD(int towerID, double angle) const { return GetWallAreaOfTow(towerID, angle, 1); }
double qtFloor::GetWallAreaOfTowForJDBySMWall(const qtSmallWall*) const { return 1.0; }
double qtFloor::GetKsioOfTowForJD(int, double) const { return 0.0; }
