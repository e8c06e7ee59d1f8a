#include <sorelt/WBeamTransfer.h>

void MarkCarryingBeams(TransferSettings&) {}
void CalcWBeamUnits(TransferSettings&, int) {}
void GetJointMembers(TransferSettings&, int, int, int, int, int& ahead, int& behind) { ahead = behind = 0; }
int HasMainWallBetween(const WBeamSpan&) { return 0; }
