// SPDX-License-Identifier: GPL-3.0-or-later
#include "leave_watch.h"

#include "window_utilities.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace korvel {

LeaveWatch::LeaveWatch(QWidget& window, std::function<bool()> pauseWhenInactive)
    : window_(window), pauseWhenInactive_(std::move(pauseWhenInactive)) {
    // The program's state, not the window's: one of its own dialogs, boxes,
    // menus or its help viewer taking the focus leaves the program active.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &LeaveWatch::ApplicationStateChanged);
    // The surface exists from the first show on.
    window_.installEventFilter(this);
}

// A Wayland compositor is asked to minimise a window but never says that it
// has: xdg-shell has no such state, and Qt reports the window as it was.
bool LeaveWatch::PlatformShowsMinimising() {
    return !UnderWaylandCompositor();
}

void LeaveWatch::Stop() {
    stopped_ = true;
}

// Where minimising goes unseen, the activation is the signal to trust: a
// compositor takes it from a window it minimises at once (weston, GNOME and
// KDE alike), and from one the player leaves for another window. A window
// no longer shown becomes unexposed only once it has drawn again and the
// compositor has not answered that frame within Qt's 100 ms, so that comes
// a tick late; it still catches a compositor that hides a window without
// taking its activation.
void LeaveWatch::ApplicationStateChanged(Qt::ApplicationState state) {
    if (stopped_ || state == Qt::ApplicationActive) {
        return;
    }
    if (!minimisingShown_ || pauseWhenInactive_()) {
        emit playerLeft();
    }
}

bool LeaveWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show &&
        window_.windowHandle() != surface_) {
        if (surface_ != nullptr) {
            surface_->removeEventFilter(this);
        }
        surface_ = window_.windowHandle();
        if (surface_ != nullptr) {
            surface_->installEventFilter(this);
        }
    } else if (watched == surface_ && event->type() == QEvent::Expose && !stopped_ &&
               !minimisingShown_ && !surface_->isExposed()) {
        emit playerLeft();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvel
