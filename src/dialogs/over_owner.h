// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_utilities.h"

#include <QShowEvent>

namespace korvel {

// A dialog placed centred over its owner, frames included, as the game's own
// dialogs are. Qt centres a box on its own reckoning, and a message box takes
// its size only as it is shown, so the place is set once both have run.
template <typename Dialog> class OverOwner : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event);
        if (!event->spontaneous() && this->parentWidget() != nullptr) {
            PositionForm(*this, this->parentWidget()->window());
        }
    }
};

} // namespace korvel
