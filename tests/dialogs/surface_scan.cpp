// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_scan.h"

#include <QImage>
#include <cmath>

namespace korvel {

namespace {

// Reads colours from a surface's buffer at places given in user units. DevicePixel scales the
// surface's own pixels by the buffer's ratio and rounds down, and both readers go through it.
QPoint DevicePixel(DrawingSurface& surface, QPointF user) {
    const qreal ratio = surface.buffer().devicePixelRatio();
    const QPointF pixels = surface.ToPixels(user) * ratio;
    return {static_cast<int>(std::floor(pixels.x())), static_cast<int>(std::floor(pixels.y()))};
}

} // namespace

QColor ColourAt(DrawingSurface& surface, QPointF user) {
    return surface.buffer().pixelColor(DevicePixel(surface, user));
}

std::vector<QColor> RunsAlong(DrawingSurface& surface, float y) {
    const QImage& image = surface.buffer();
    // Only the height matters here, so the 0 for x is arbitrary.
    const int row = DevicePixel(surface, {0, y}).y();
    std::vector<QColor> runs;
    for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, row);
        // Neighbouring entries therefore always differ.
        if (runs.empty() || runs.back() != colour) {
            runs.push_back(colour);
        }
    }
    return runs;
}

} // namespace korvel
