// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_fit.h"

#include "caption_check_box.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace korvel {

namespace {

// The room an option button leaves its text beside the indicator.
int TextRoom(const QRadioButton& option) {
    QStyleOptionButton style;
    style.initFrom(&option);
    style.text = option.text();
    return option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option).width();
}

} // namespace

bool TextFits(const QWidget& control) {
    if (const auto* caption = qobject_cast<const CaptionCheckBox*>(&control)) {
        return caption->CaptionFits();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || label->wordWrap()) {
            return true;
        }
        return label->fontMetrics().horizontalAdvance(label->text()) <=
               label->contentsRect().width() - 2 * label->margin();
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        return option->fontMetrics().horizontalAdvance(option->text()) <= TextRoom(*option);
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
