// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticked_slider.h"

#include "palette_look.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace korvel {

namespace {

// The colour of the most opaque pixel: what the style drew the marks in,
// without the edges it smoothed.
QColor DrawnColour(const QImage& marks) {
    QColor drawn(Qt::black);
    int alpha = 0;
    for (int y = 0; y < marks.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(marks.constScanLine(y));
        for (int x = 0; x < marks.width(); ++x) {
            if (qAlpha(line[x]) > alpha) {
                alpha = qAlpha(line[x]);
                drawn = QColor::fromRgb(qUnpremultiply(line[x]));
            }
        }
    }
    drawn.setAlpha(255);
    return drawn;
}

} // namespace

TickedSlider::TickedSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(TicksBelow);
}

void TickedSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (!PaletteLook::IsDark(palette())) {
        return;
    }
    // The style's own marks, in their shape and place, drawn again over
    // themselves in the colour that stands out.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderTickmarks;
    QImage marks(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    marks.setDevicePixelRatio(devicePixelRatioF());
    marks.fill(Qt::transparent);
    {
        QPainter marksPainter(&marks);
        style()->drawComplexControl(QStyle::CC_Slider, &option, &marksPainter, this);
    }
    const QColor legible = PaletteLook::NearestLegible(
        DrawnColour(marks), palette().color(QPalette::Window), PaletteLook::markContrast);
    {
        QPainter marksPainter(&marks);
        marksPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        marksPainter.fillRect(rect(), legible);
    }
    QPainter(this).drawImage(QPoint(0, 0), marks);
}

} // namespace korvel
