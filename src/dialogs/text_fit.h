// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QWidget;

namespace korvel {

// The dialogs' controls have fixed places in twips, fitted to the toolkit's
// own default font. These tell whether texts fit their places in the fonts the
// controls have now, and make a text fit.

// The size of that default font, in points.
inline constexpr double layoutFontPoints = 9;
// Below this a text is too small to read; it may then be cut short.
inline constexpr double smallestPoints = 6.5;

// How many times larger than the default font desktop is; 1 for a font no
// larger. A larger desktop font keeps its size, and the places grow instead.
double DesktopFontGrowth(const QFont& desktop);

// For labels, option buttons and captioned check boxes, in width and height;
// true for any other control.
bool TextFits(const QWidget& control);
// For every control inside window.
bool AllTextsFit(const QWidget& window);

// Lowers the control's font a quarter point at a time, no lower than
// floorPoints, until its text fits.
void ShrinkFontToFit(QWidget& control, double floorPoints);

} // namespace korvel
