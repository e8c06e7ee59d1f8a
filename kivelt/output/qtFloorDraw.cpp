#include "kivelt/qtFloor.h"

void qtFloor::Draw(int /*drawType*/) const {}

void qtFloor::DrawJGWall(int /*drawType*/) const {}

CString qtFloor::GetLoadString(int /*towerID*/, int /*withPrefix*/) const { return CString(); }

CString qtFloor::TestOutputLoad() const { return CString(); }

int qtFloor::BHaveColNotInWall() const { return 1; }
