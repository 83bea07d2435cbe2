// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"

namespace korvel {

// A grid of n x n raised cells on a picture scaled (0,0)-(n,n), where pixel is
// one screen pixel in those units; the hourglass shows meanwhile. The same
// tiles as the boards of the main window.
void DrawBevelGrid(DrawingSurface& picture, int n, float pixel);

} // namespace korvel
