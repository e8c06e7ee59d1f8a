// Local-compression points of a storey and their bearing checks.
#include "kivelt/qtFloor.h"

void qtFloor::CalcLocPress(int) {}
