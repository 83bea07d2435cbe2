// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"

#include <string>
#include <vector>

namespace korvel {

// How the raised grid of n x n cells on a picture scaled (0,0)-(n,n) departs
// from its rule, one text per fault; none when it keeps it. Along the line of
// device pixels through the middle of every row and every column, each cell
// reads white, its light edge, white, its dark edge: both edges three pixels
// wide and two pixels inside the cell, give or take the device pixel the
// rounding needs, which leaves one pixel of white between a dark edge and the
// next cell's light one.
std::vector<std::string> RaisedGridFaults(DrawingSurface& picture, int n);

} // namespace korvel
