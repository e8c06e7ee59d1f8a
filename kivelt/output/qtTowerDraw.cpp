#include "kivelt/qtTower.h"

void qtTower::Draw(int /*drawType*/) const {}
