// SPDX-License-Identifier: GPL-3.0-or-later
#include "named_controls.h"

#include <QLabel>

namespace korvel {

// Chains the header's helpers to build a named, placed label, which a non-null parent owns, and
// adds vertical centring to the alignment given.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& place,
                  Qt::Alignment alignment) {
    QLabel* label = Placed(Named(new QLabel(text, parent), name), place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace korvel
