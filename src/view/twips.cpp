// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace korvel {

// Converts between twips and device-independent pixels by one factor, read afresh from the primary
// screen at each call, with 96 DPI where there is no screen or no positive DPI.
double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    return twipsPerInch / (dpi > 0 ? dpi : 96.0);
}

int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

double ToTwips(double pixels) {
    return pixels * TwipsPerPixel();
}

// At 15 twips per pixel, left 7 and width 16 give edges 0 and 2, so 2 pixels, where the width
// alone would round to 1.
QRect ToPixels(const TwipsRect& rect) {
    const int left = ToPixels(rect.left);
    const int top = ToPixels(rect.top);
    return {left, top, ToPixels(rect.right()) - left, ToPixels(rect.bottom()) - top};
}

void PlaceInTwips(QWidget& widget, const TwipsRect& rect) {
    widget.setGeometry(ToPixels(rect));
}

} // namespace korvel
