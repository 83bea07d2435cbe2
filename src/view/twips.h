// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace korvel {

inline constexpr double twipsPerInch = 1440;

// A place and size in twips, the unit in which the window's controls are laid out.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

// Twips per device-independent pixel at the primary screen's logical DPI:
// 15 at 96 DPI.
double TwipsPerPixel();
int ToPixels(double twips);
double ToTwips(double pixels);
// Each edge is rounded on its own, so controls that meet in twips meet in pixels.
QRect ToPixels(const TwipsRect& rect);
void PlaceInTwips(QWidget& widget, const TwipsRect& rect);

} // namespace korvel
