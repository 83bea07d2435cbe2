// SPDX-License-Identifier: GPL-3.0-or-later
#include "vertex_mouse.h"

#include "drawing_surface.h"

#include <QApplication>
#include <QMouseEvent>

namespace korvel {

// Builds mouse events for a board and delivers them with sendEvent, which returns once the event
// is handled, so a click's press is finished before its release is sent.
void SendAtVertex(DrawingSurface& board, QEvent::Type type, int x, int y, Qt::MouseButton button,
                  Qt::MouseButtons buttons) {
    const QPointF pixel =
        QPointF(board.contentsRect().topLeft()) + board.ToPixels(QPointF(x - 0.5, y - 0.5));
    QMouseEvent event(type, pixel, board.mapToGlobal(pixel), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&board, &event);
}

void ClickAtVertex(DrawingSurface& board, int x, int y) {
    SendAtVertex(board, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    // Qt reports the buttons still held after the event, so a release names the left button but
    // holds none.
    SendAtVertex(board, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

} // namespace korvel
