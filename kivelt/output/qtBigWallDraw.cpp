#include "kivelt/qtBigWall.h"

void qtBigWall::Draw(int drawType) const { DrawNew(drawType); }

void qtBigWall::DrawNew(int /*drawType*/) const {}

void qtBigWall::DrawGHB(qoiXDataDict& /*pick*/) const {}
