// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_check_box.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace korvel {

// Paints a check box with its parts mirrored. The indicator is pinned to the right edge, the
// caption takes the room left of it, and measuring and painting share captionFlags, so both wrap
// alike. Rectangles are worked out anew on each call, so they follow the current size, font and
// style.
CaptionCheckBox::CaptionCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect CaptionCheckBox::IndicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize size = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).size();
    return {QPoint(width() - size.width(), (height() - size.height()) / 2), size};
}

QRect CaptionCheckBox::CaptionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // In a widget 200 wide, a 16-pixel indicator and a gap of 6 leave 178.
    return {0, 0, IndicatorRect().left() - gap, height()};
}

QRect CaptionCheckBox::CaptionTextRect() const {
    return fontMetrics().boundingRect(CaptionRect(), captionFlags, text());
}

bool CaptionCheckBox::CaptionFits() const {
    const QRect area = CaptionRect();
    const QRect needed = CaptionTextRect();
    // Wrapping turns long text into height, but a single word wider than the room still overflows
    // sideways.
    return needed.width() <= area.width() && needed.height() <= area.height();
}

void CaptionCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = IndicatorRect();
    // The copy keeps the checked and enabled state while only its rectangle changes.
    QStyleOptionButton box = option;
    box.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const QRect captionArea = CaptionRect();
    painter.drawItemText(captionArea, captionFlags, option.palette, isEnabled(), text(),
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            style()
                ->itemTextRect(option.fontMetrics, captionArea, captionFlags, isEnabled(), text())
                .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool CaptionCheckBox::hitButton(const QPoint& position) const {
    // QCheckBox's own test follows the style's usual layout, not this mirrored one.
    return rect().contains(position);
}

} // namespace korvel
