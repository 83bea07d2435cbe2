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
    // A line that must stand out from the window is drawn in the colour
    // nearest to colour that does; by default it is drawn in colour as it is,
    // as the light half of an etched rule is.
    LineControl(QWidget* parent, QPointF fromTwips, QPointF toTwips, const QColor& colour,
                double minimumContrast = 1);

    // Puts the line at its place with every twips distance times scale.
    void PlaceAt(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The colour it is drawn in on its window's palette.
    QColor ShownColour() const;

    QPointF fromTwips_;
    QPointF toTwips_;
    QColor colour_;
    double minimumContrast_;
    QPoint from_;
    QPoint to_;
};

} // namespace korvel
