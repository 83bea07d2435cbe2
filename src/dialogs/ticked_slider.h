// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>

namespace korvel {

// A horizontal slider with its tick marks below. Styles draw the marks in a
// shade darker than the window, which on a dark palette all but vanishes:
// there they are drawn in the nearest colour that stands out. On a light
// palette the style draws the slider as it always does.
class TickedSlider : public QSlider {
    Q_OBJECT

public:
    explicit TickedSlider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvel
