// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace korvel {

namespace {

// area in the image's device pixels, within the image.
QRect DevicePixels(const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    // Rounds outward, so a device pixel only partly covered by the area still counts. QRect's
    // right and bottom are the last pixel inside, hence the + 1 before scaling and the - 1 after.
    // At ratio 1.5, columns 1 to 3 become floor(1.5) = 1 to ceil(6) - 1 = 5.
    const QRect scaled(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                              static_cast<int>(std::floor(area.top() * ratio))),
                       QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                              static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1));
    // Clipping keeps the later pixel reads inside the image. An area wholly outside gives an empty
    // rectangle, over which the callers' loops run zero times.
    return scaled & image.rect();
}

void SetText(QWidget& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    }
}

QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    return {};
}

} // namespace

QColor DominantColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect pixels = DevicePixels(image, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb dominant = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A tie goes to whichever colour the hash yields first, which is no fixed order. With no
        // pixels at all the result is opaque black, since dominant stays 0 and fromRgb ignores
        // alpha.
        if (it.value() > most) {
            most = it.value();
            dominant = it.key();
        }
    }
    return QColor::fromRgb(dominant);
}

Standout MostDistinct(const QImage& image, const QRect& area, const QColor& background) {
    // Ratio 1 is the contrast of a colour with itself, so an area that holds nothing but the
    // background returns the background.
    Standout best{background, 1};
    const QRect pixels = DevicePixels(image, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y));
            const double ratio = PaletteLook::Contrast(colour, background);
            if (ratio > best.ratio) {
                best = {colour, ratio};
            }
        }
    }
    return best;
}

TextContrast MeasureTextContrast(QWidget& window, const PlacedText& text) {
    QWidget& control = *text.control;
    // The order matters: the first grab needs the text still in place, and the text is saved
    // before it is blanked. The pixel comparison below relies on both grabs having the same size.
    const QImage with = window.grab().toImage();
    const QString shown = TextOf(control);
    SetText(control, QString());
    const QImage without = window.grab().toImage();
    SetText(control, shown);

    const QRect area = text.needed & text.room;
    TextContrast contrast;
    // Taken from the grab without text, so that heavy lettering filling most of the area can't be
    // counted as the background.
    contrast.background = DominantColour(without, area);
    contrast.ink = contrast.background;
    const QRect pixels = DevicePixels(with, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Equal in both grabs means the text did not touch this pixel. Blended glyph edges do
            // differ and add to inkPixels, but the strongest contrast alone decides ink and ratio.
            if (with.pixel(x, y) == without.pixel(x, y)) {
                continue;
            }
            ++contrast.inkPixels;
            const QColor ink = QColor::fromRgb(with.pixel(x, y));
            const double ratio = PaletteLook::Contrast(ink, contrast.background);
            if (ratio > contrast.ratio) {
                contrast.ratio = ratio;
                contrast.ink = ink;
            }
        }
    }
    return contrast;
}

} // namespace korvel
