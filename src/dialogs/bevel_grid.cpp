// SPDX-License-Identifier: GPL-3.0-or-later
#include "bevel_grid.h"

#include "board_painter.h"
#include "window_utilities.h"

namespace korvel {

// The busy state goes on before the shared painter runs and off once it returns.
void DrawBevelGrid(DrawingSurface& picture, int n, float pixel) {
    SetBusy(true);
    BoardPainter::DrawGrid(picture, n, pixel);
    SetBusy(false);
}

} // namespace korvel
