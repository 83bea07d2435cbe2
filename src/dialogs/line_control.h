// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace korvel {

// A straight line between two points given in twips, one pixel wide: the
// dialogs' etched rules and the arrow of the renewed-life preview. It takes
// no mouse events, so the controls beneath it keep theirs.
class LineControl : public QWidget {
    Q_OBJECT

public:
    LineControl(QWidget* parent, QPointF fromTwips, QPointF toTwips, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QPoint from_;
    QPoint to_;
};

} // namespace korvel
