// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <Qt>

namespace korvel {

class DrawingSurface;

// A mouse event sent to a board as the pointer would send it over the
// board's vertex (x, y), between the four cells a piece laid there covers.
void SendAtVertex(DrawingSurface& board, QEvent::Type type, int x, int y, Qt::MouseButton button,
                  Qt::MouseButtons buttons);
// A left click there: the press and the release.
void ClickAtVertex(DrawingSurface& board, int x, int y);

} // namespace korvel
