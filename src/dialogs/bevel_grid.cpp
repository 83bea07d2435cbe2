// SPDX-License-Identifier: GPL-3.0-or-later
#include "bevel_grid.h"

#include "board_painter.h"
#include "window_utilities.h"

namespace korvel {

// Brackets BoardPainter's grid drawing with SetBusy(true) and SetBusy(false), so the busy state
// spans just that call.
void DrawBevelGrid(DrawingSurface& picture, std::int16_t n, float pixel) {
    SetBusy(true);
    BoardPainter::DrawGrid(picture, n, pixel);
    SetBusy(false);
}

} // namespace korvel
