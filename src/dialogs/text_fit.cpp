// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_fit.h"

#include "caption_check_box.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace korvel {

namespace {

// The room an option button leaves its text beside the indicator.
QRect TextRoom(const QRadioButton& option) {
    QStyleOptionButton style;
    style.initFrom(&option);
    style.text = option.text();
    return option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
}

// Whether the text, set in metrics where the alignment puts it in room, has
// room for its width and its letters have room for their height: a line may
// be taller than its place as long as its letters are not. The width is the
// advance, as text is set: a slanted letter may lean past it.
bool FitsInto(const QFontMetrics& metrics, const QString& text, const QRect& room,
              Qt::Alignment alignment) {
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, alignment & Qt::AlignVertical_Mask,
                                           QSize(room.width(), metrics.height()), room);
    const QRect ink = metrics.tightBoundingRect(text);
    const int baseline = line.top() + metrics.ascent();
    return metrics.horizontalAdvance(text) <= room.width() && baseline + ink.top() >= room.top() &&
           baseline + ink.bottom() <= room.bottom();
}

} // namespace

double DesktopFontGrowth(const QFont& desktop) {
    // A font given in pixels has its size in points only as matched.
    const double points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : QFontInfo(desktop).pointSizeF();
    return std::max(1.0, points / layoutFontPoints);
}

bool TextFits(const QWidget& control) {
    if (const auto* caption = qobject_cast<const CaptionCheckBox*>(&control)) {
        return caption->CaptionFits();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || label->wordWrap()) {
            return true;
        }
        const int margin = label->margin();
        return FitsInto(label->fontMetrics(), label->text(),
                        label->contentsRect().adjusted(margin, margin, -margin, -margin),
                        label->alignment());
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        return FitsInto(option->fontMetrics(), option->text(), TextRoom(*option),
                        Qt::AlignLeft | Qt::AlignVCenter);
    }
    return true;
}

bool AllTextsFit(const QWidget& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    return std::all_of(controls.begin(), controls.end(),
                       [](const QWidget* control) { return TextFits(*control); });
}

void ShrinkFontToFit(QWidget& control, double floorPoints) {
    QFont font = control.font();
    while (font.pointSizeF() - 0.25 >= floorPoints && !TextFits(control)) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        control.setFont(font);
    }
}

} // namespace korvel
