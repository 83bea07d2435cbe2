// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

namespace korvel {

// The program's pictures, drawn as SVG files compiled in under ":/art/" and
// rendered at the size they are shown at times the device pixel ratio, so
// that nothing is scaled up. A name without its file gives a null picture.
class Artwork {
public:
    // The side of the mouse pointers and of the toolbar pictures, in
    // device-independent pixels.
    static constexpr int pointerSide = 32;
    static constexpr int buttonSide = 16;

    // Rendered at exactly pixels; kept for the next call of the same size.
    static QImage Image(const QString& name, QSize pixels);
    static QPixmap Pixmap(const QString& name, QSize size, qreal devicePixelRatio);
    // As Pixmap, with the parts that would vanish into a dark palette's
    // window outlined in its text colour, as the toolbar pictures are.
    static QPixmap LegiblePixmap(const QString& name, QSize size, qreal devicePixelRatio);
    // For toolbar buttons and windows: drawn when first shown, at the size
    // and pixel ratio it is shown at, so sharp on any screen. Offers the
    // window system sizes of side at the ratios of 1, 2 and the primary screen.
    static QIcon Icon(const QString& name, int side = buttonSide);
    // hotSpot in the picture's own pixels of a pointerSide square; the arrow
    // when the picture is missing.
    static QCursor Cursor(const QString& name, QPoint hotSpot, qreal devicePixelRatio);
    // The no-entry sign over a cell where the piece may not go: a red disc
    // and a white bar in a white and a black ring, so that it stands out on
    // every block, a skull's black and white included. Two thirds of the
    // cell wide, on whole device pixels of the painter's device.
    static void PaintNoEntry(QPainter& painter, const QRectF& cell);
};

} // namespace korvel
