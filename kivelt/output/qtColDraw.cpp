#include "kivelt/qtCol.h"

void qtCol::Draw(int /*drawType*/) const {}
