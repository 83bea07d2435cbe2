// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_control.h"

#include "twips.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>

namespace korvel {

LineControl::LineControl(QWidget* parent, QPointF fromTwips, QPointF toTwips, const QColor& colour)
    : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(ToPixels(fromTwips.x()), ToPixels(fromTwips.y()));
    const QPoint to(ToPixels(toTwips.x()), ToPixels(toTwips.y()));
    // Both end points lie inside: a rectangle of two corner points holds them.
    const QRect area = QRect(from, to).normalized();
    setGeometry(area);
    from_ = from - area.topLeft();
    to_ = to - area.topLeft();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Slanted lines are smoothed; upright and level ones stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, from_.x() != to_.x() && from_.y() != to_.y());
    painter.setPen(QPen(colour_, 1, Qt::SolidLine, Qt::SquareCap));
    // Through the middle of the end pixels, so that smoothing does not blur a level line.
    const QPointF middle(0.5, 0.5);
    painter.drawLine(QPointF(from_) + middle, QPointF(to_) + middle);
}

} // namespace korvel
