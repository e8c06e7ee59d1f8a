// The small wall's appraisal and strengthening report blocks.
#include "kivelt/qtSmallWall.h"

void qtSmallWall::OutputQTDetailJDJD(CStringArray&, int) const {}
void qtSmallWall::OutputQTDetailJDJG(CStringArray&, int) const {}
void qtSmallWall::OutputQTDetailJD(CStringArray&, int) const {}
