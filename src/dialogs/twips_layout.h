// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <QSizeF>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace korvel {

class LineControl;

// A window whose controls keep their places in twips, every distance times
// one scale: 1 as the places are given, more where the desktop's font needs
// more room than they give at the font they were made for.
class TwipsLayout {
public:
    // The window's own size, in twips.
    TwipsLayout(QWidget& window, QSizeF size);

    template <typename T> T* Place(T* control, const TwipsRect& place) {
        places_.emplace_back(control, place);
        control->setGeometry(ToPixels(Scaled(place)));
        return control;
    }
    LineControl* Place(LineControl* line);

    double scale() const { return scale_; }
    // Raises the scale a step at a time until fits() tells that every text
    // has its room, and no further than four times.
    void GrowUntil(const std::function<bool()>& fits);

private:
    void PlaceAll();
    TwipsRect Scaled(const TwipsRect& place) const;

    QWidget& window_;
    QSizeF size_;
    double scale_ = 1;
    std::vector<std::pair<QWidget*, TwipsRect>> places_;
    std::vector<LineControl*> lines_;
};

} // namespace korvel
