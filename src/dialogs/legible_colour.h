// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

namespace korvel {

// Texts need a contrast of 4.5 : 1 with what lies behind them to be read
// with ease, lines and marks 3 : 1 to be seen. A text's colour is chosen for a
// little more: the smoothed edges of small letters leave even their fullest
// pixels a shade short of the colour.
inline constexpr double textContrast = 4.6;
inline constexpr double markContrast = 3.0;

// The ratio of the lighter colour's relative luminance to the darker one's,
// each plus 0.05: from 1 for equal colours to 21 for black on white.
double ContrastRatio(const QColor& first, const QColor& second);

// colour itself where it stands out from background by minimumContrast;
// otherwise the colour nearest to it that does, found by mixing it with white
// on a dark background and with black on a light one.
QColor LegibleColour(const QColor& colour, const QColor& background, double minimumContrast);

// Whether the palette sets light texts on a dark window.
bool IsDarkPalette(const QPalette& palette);

} // namespace korvel
