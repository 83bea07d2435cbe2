// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"

#include <QColor>
#include <QPointF>
#include <vector>

namespace korvel {

// The colour under a point given in the surface's user units.
QColor ColourAt(DrawingSurface& surface, QPointF user);

// The colours met along the level line through y (user units), one entry per
// run of equal pixels, left to right.
std::vector<QColor> RunsAlong(DrawingSurface& surface, float y);

} // namespace korvel
