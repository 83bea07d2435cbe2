// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

namespace korvel {

// How colours the program picks itself stand against the desktop's palette:
// the rules fix the boards' colours, everything else must stay legible on a
// light and on a dark palette alike.
class PaletteLook {
public:
    // What a text needs to be read with ease, and a line or a picture's edge
    // to be seen. Colours are chosen for a little more than the text's 4.5:
    // the smoothed edges of letters fall a shade short of their colour.
    static constexpr double textContrast = 4.6;
    static constexpr double markContrast = 3.0;

    // The ratio of the lighter colour's relative luminance to the darker
    // one's, each plus 0.05: from 1 for equal colours to 21 for black on white.
    static double Contrast(const QColor& first, const QColor& second);
    // Light texts on a dark window.
    static bool IsDark(const QPalette& palette);
    // colour itself where it stands out from against by minimumContrast;
    // otherwise the colour nearest to it that does, mixed towards black or
    // white, whichever stands out more from against.
    static QColor NearestLegible(const QColor& colour, const QColor& against,
                                 double minimumContrast);
};

} // namespace korvel
