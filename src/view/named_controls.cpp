// SPDX-License-Identifier: GPL-3.0-or-later
#include "named_controls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace korvel {

// Builds labels at places given in twips and gives a toolbar's overflow button an accessible name.
// The MakeLabel that takes a name wraps the one without, so both place and align alike.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& place,
                  Qt::Alignment alignment) {
    return Named(MakeLabel(parent, text, place, alignment), name);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const TwipsRect& place,
                  Qt::Alignment alignment) {
    QLabel* label = Placed(new QLabel(text, parent), place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void NameExtensionButton(QToolBar& bar) {
    // The button is Qt's own and can be told only by its object name; where no direct child bears
    // it, nothing is named.
    auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                  Qt::FindDirectChildrenOnly);
    if (extension != nullptr) {
        extension->setAccessibleName(
            QCoreApplication::translate("korvel::NamedControls", "More buttons"));
    }
}

} // namespace korvel
