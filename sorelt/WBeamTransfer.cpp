#include <sorelt/WBeamTransfer.h>

void InitWBeamCalc(TransferSettings&) {}
void FindAxisInList(TransferSettings&, int, int, int& firstJoint, int&, int&) { firstJoint = 0; }
void CalcTransLoad(TransferSettings&) {}
