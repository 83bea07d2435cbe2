// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement_accessible.h"

namespace korvel {

QAccessibleInterface* AnnouncementAccessible::parent() const {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
}

QString AnnouncementAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? news_ : QString();
}

// Where the window is, so that a reader that looks places the news there.
QRect AnnouncementAccessible::rect() const {
    return window_ ? window_->frameGeometry() : QRect();
}

QAccessible::State AnnouncementAccessible::state() const {
    QAccessible::State state;
    state.invisible = !isValid();
    return state;
}

} // namespace korvel
