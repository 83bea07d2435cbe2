// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette_look.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// Measures how far two colours stand apart and shifts one until it is legible against the other.
// Each channel is turned from its sRGB coding into linear light and weighted into a luminance from
// 0 to 1, which Contrast and IsDark compare. NearestLegible tries mixtures from Mixed against
// Contrast to find a small enough shift.
double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// share256 runs from 0, all colour, to 256, all towards: a channel going from 200 to 0 at share 64
// becomes 150. Alpha is not carried over.
QColor Mixed(const QColor& colour, const QColor& towards, int share256) {
    const auto channel = [share256](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * share256 / 256.0));
    };
    return {channel(colour.red(), towards.red()), channel(colour.green(), towards.green()),
            channel(colour.blue(), towards.blue())};
}

} // namespace

double PaletteLook::Contrast(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first) + 0.05;
    const double b = RelativeLuminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

bool PaletteLook::IsDark(const QPalette& palette) {
    return RelativeLuminance(palette.color(QPalette::Window)) <
           RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor PaletteLook::NearestLegible(const QColor& colour, const QColor& against,
                                   double minimumContrast) {
    if (Contrast(colour, against) >= minimumContrast) {
        return colour;
    }
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor far = Contrast(white, against) >= Contrast(black, against) ? white : black;
    // Contrast grows with the share of the far end: the least share that is
    // enough, to a 256th, or the far end itself where nothing is enough.
    int low = 0;
    // low is a share known to fall short, since colour itself failed above; high has passed or is
    // the untested far end. Halving 256 down to 1 takes eight steps.
    int high = 256;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (Contrast(Mixed(colour, far, middle), against) >= minimumContrast ? high : low) = middle;
    }
    return Mixed(colour, far, high);
}

} // namespace korvel
