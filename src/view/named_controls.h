// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <QString>
#include <Qt>

class QLabel;
class QToolBar;
class QWidget;

namespace korvel {

// Controls carry the names the game's rules give them, so that help, tests
// and anyone reading find them by those names.
template <typename T> T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

template <typename T> T* Placed(T* widget, const TwipsRect& place) {
    PlaceInTwips(*widget, place);
    return widget;
}

// A named label at its place in twips, its text vertically centred.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft);
// The same, for a label its owner names.
QLabel* MakeLabel(QWidget* parent, const QString& text, const TwipsRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft);

// A toolbar keeps a button of its own, shown only when its buttons lack the
// room, that offers the ones cut off; it carries no text for assistive tools.
void NameExtensionButton(QToolBar& bar);

} // namespace korvel
