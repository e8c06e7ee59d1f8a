#include "kivelt/qtLoadDraw.h"
