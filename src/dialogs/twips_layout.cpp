// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips_layout.h"

#include "line_control.h"

#include <QLayout>

namespace korvel {

namespace {

// A twentieth at a time: the room grows by about a pixel per control.
constexpr double scaleStep = 0.05;
constexpr double largestScale = 4;

} // namespace

TwipsLayout::TwipsLayout(QWidget& window, QSizeF size) : window_(window), size_(size) {
    PlaceAll();
}

LineControl* TwipsLayout::Place(LineControl* line) {
    lines_.emplace_back(line);
    line->PlaceAt(scale_);
    return line;
}

void TwipsLayout::GrowUntil(const std::function<bool()>& fits) {
    while (scale_ < largestScale && !fits()) {
        scale_ += scaleStep;
        PlaceAll();
    }
}

void TwipsLayout::PlaceAll() {
    window_.setFixedSize(ToPixels(size_.width() * scale_), ToPixels(size_.height() * scale_));
    for (const auto& [control, place] : places_) {
        control->setGeometry(ToPixels(Scaled(place)));
        // A control that lays out its own parts, the status bar, does so
        // now rather than when it is next shown, so that fits() sees them.
        if (control->layout() != nullptr) {
            control->layout()->invalidate();
            control->layout()->activate();
        }
    }
    for (LineControl* line : lines_) {
        line->PlaceAt(scale_);
    }
}

TwipsRect TwipsLayout::Scaled(const TwipsRect& place) const {
    return {place.left * scale_, place.top * scale_, place.width * scale_, place.height * scale_};
}

} // namespace korvel
