#include "kivelt/qtLoadDraw.h"

// Stand-in until the load-diagram primitives land: the result text style is
// left as the drawing has it.
void ResetQTFont() {}
