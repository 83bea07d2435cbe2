// SPDX-License-Identifier: GPL-3.0-or-later
#include "compositor_states.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace korvel {

bool CompositorStates::SizesImposed() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CompositorStates::SizeGiven(const QWidget& window) {
    return SizesImposed() &&
           (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void CompositorStates::Unclamp(QWidget& window) {
    if (SizesImposed()) {
        Of(window, false);
    }
}

void CompositorStates::Follow(QWidget& window) {
    if (SizesImposed()) {
        Of(window, true);
    }
}

CompositorStates::CompositorStates(QWidget& window, bool follow)
    : QObject(&window), window_(window), follow_(follow), ownMargins_(window.contentsMargins()) {
    window.installEventFilter(this);
    Lift();
}

CompositorStates* CompositorStates::Of(QWidget& window, bool follow) {
    auto* states = window.findChild<CompositorStates*>(QString(), Qt::FindDirectChildrenOnly);
    if (states == nullptr) {
        return new CompositorStates(window, follow);
    }
    states->follow_ = states->follow_ || follow;
    states->Lift();
    return states;
}

bool CompositorStates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            Lift();
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (follow_) {
                FitToState();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CompositorStates::Lift() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr) {
        return;
    }
    if (handle != watchedHandle_) {
        watchedHandle_ = handle;
        // The widget hands its limits down each time they change: the
        // configure that follows must find them lifted already.
        const auto lift = [this] { Lift(); };
        connect(handle, &QWindow::minimumWidthChanged, this, lift);
        connect(handle, &QWindow::minimumHeightChanged, this, lift);
        connect(handle, &QWindow::maximumWidthChanged, this, lift);
        connect(handle, &QWindow::maximumHeightChanged, this, lift);
    }
    handle->setMinimumSize(QSize(0, 0));
    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void CompositorStates::FitToState() {
    const QSize given = window_.size();
    const QSize own = given.expandedTo(window_.minimumSize()).boundedTo(window_.maximumSize());
    if (!SizeGiven(window_)) {
        PlaceContents({});
        // The compositor may offer any size in the normal state; the window
        // keeps to its own.
        if (own != given) {
            window_.resize(own);
        }
        return;
    }
    const int spareWidth = std::max(given.width() - own.width(), 0);
    const int spareHeight = std::max(given.height() - own.height(), 0);
    PlaceContents(QMargins(spareWidth / 2, spareHeight / 2, spareWidth - spareWidth / 2,
                           spareHeight - spareHeight / 2));
}

void CompositorStates::PlaceContents(const QMargins& around) {
    if (around == around_) {
        return;
    }
    if (window_.layout() != nullptr) {
        window_.setContentsMargins(ownMargins_ + around);
    } else {
        // Controls placed by hand keep their places relative to one another.
        const QPoint by(around.left() - around_.left(), around.top() - around_.top());
        for (QWidget* child : window_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) {
                child->move(child->pos() + by);
            }
        }
    }
    around_ = around;
}

} // namespace korvel
