// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_control.h"

#include "palette_look.h"
#include "twips.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>

namespace korvel {

LineControl::LineControl(QWidget* parent, QPointF fromTwips, QPointF toTwips, const QColor& colour,
                         double minimumContrast)
    : QWidget(parent), fromTwips_(fromTwips), toTwips_(toTwips), colour_(colour),
      minimumContrast_(minimumContrast) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceAt(1);
}

void LineControl::PlaceAt(double scale) {
    const QPoint from(ToPixels(fromTwips_.x() * scale), ToPixels(fromTwips_.y() * scale));
    const QPoint to(ToPixels(toTwips_.x() * scale), ToPixels(toTwips_.y() * scale));
    // Both end points lie inside: a rectangle of two corner points holds them.
    const QRect area = QRect(from, to).normalized();
    setGeometry(area);
    from_ = from - area.topLeft();
    to_ = to - area.topLeft();
}

QColor LineControl::ShownColour() const {
    return PaletteLook::NearestLegible(colour_, palette().color(QPalette::Window),
                                       minimumContrast_);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Slanted lines are smoothed; upright and level ones stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, from_.x() != to_.x() && from_.y() != to_.y());
    painter.setPen(QPen(ShownColour(), 1, Qt::SolidLine, Qt::SquareCap));
    // Through the middle of the end pixels, so that smoothing does not blur a level line.
    const QPointF middle(0.5, 0.5);
    painter.drawLine(QPointF(from_) + middle, QPointF(to_) + middle);
}

} // namespace korvel
