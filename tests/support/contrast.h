// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette_look.h"
#include "text_overlap.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace korvel {

// What WCAG asks of a text and of a line or mark; the contrast itself is
// PaletteLook::Contrast.
inline constexpr double wcagTextContrast = 4.5;
inline constexpr double wcagMarkContrast = 3.0;

// The colour most pixels of area have.
QColor DominantColour(const QImage& image, const QRect& area);

// The pixel of area that stands out most from background, and by how much.
struct Standout {
    QColor colour;
    double ratio = 1;
};
Standout MostDistinct(const QImage& image, const QRect& area, const QColor& background);

// A text against what lies behind it: the window drawn with the text and
// again with the control's text taken away. The background is the colour
// most pixels of the text's place have without it; the ink the pixel drawn
// for the text that stands out most from that.
struct TextContrast {
    QColor ink;
    QColor background;
    double ratio = 1;
    // How many pixels the text changed; none means nothing was drawn.
    int inkPixels = 0;
};
// The control must be a label or a button; its text is put back afterwards.
TextContrast MeasureTextContrast(QWidget& window, const PlacedText& text);

} // namespace korvel
