// SPDX-License-Identifier: GPL-3.0-or-later
#include "legible_colour.h"

#include <QPalette>
#include <cmath>

namespace korvel {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

QColor Mixed(const QColor& colour, const QColor& towards, double share) {
    const auto channel = [share](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * share));
    };
    return {channel(colour.red(), towards.red()), channel(colour.green(), towards.green()),
            channel(colour.blue(), towards.blue())};
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first) + 0.05;
    const double b = RelativeLuminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

QColor LegibleColour(const QColor& colour, const QColor& background, double minimumContrast) {
    if (ContrastRatio(colour, background) >= minimumContrast) {
        return colour;
    }
    // White is the far end on a dark background, black on a light one; where
    // even that end falls short, it is the best there is.
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor far =
        ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    if (ContrastRatio(far, background) < minimumContrast) {
        return far;
    }
    // Contrast grows with the share of the far end: the least share that is
    // enough, to a 256th.
    int low = 0;
    int high = 256;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (ContrastRatio(Mixed(colour, far, middle / 256.0), background) >= minimumContrast) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return Mixed(colour, far, high / 256.0);
}

bool IsDarkPalette(const QPalette& palette) {
    return RelativeLuminance(palette.color(QPalette::Window)) <
           RelativeLuminance(palette.color(QPalette::WindowText));
}

} // namespace korvel
