#include "kivelt/qtSmallWall.h"

void qtSmallWall::Draw(int /*drawType*/) const {}

void qtSmallWall::DrawJGWall(int /*drawType*/) const {}

CString qtSmallWall::GetShowJGDetail() const { return CString(); }

int qtSmallWall::GetShowString(CString& text, int& failed, int /*drawType*/) const {
    text.Empty();
    failed = 0;
    return 1;
}

int OffsetSmallWallLine(const qtSmallWall* /*wall*/, gePoint2d& start, gePoint2d& end) {
    start = end = gePoint2d(0.0, 0.0);
    return 0;
}
