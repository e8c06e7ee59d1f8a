// What the host program and the tests need of the grid stand-in beyond the
// control itself. System code never includes this header.
#pragma once
#include <RUVGridView.h>

// The grid attached to control `id` of a window; null when there is none.
RUVGridView* RUVGridFind(CWnd& window, int id);
// The user clicks the check box of a cell of that grid: it toggles. FALSE
// (nothing done) without such a grid, a hidden or disabled grid, or a cell
// without a box.
BOOL RUVGridToggleCheckBox(CWnd& window, int id, int row, int col);
