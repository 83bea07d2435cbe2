// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_utilities.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <limits>

namespace korvel {

namespace {

// A local event loop ended by a precise timer: events are handled as they
// come and the thread sleeps in between.
void Pause(std::uint32_t milliseconds, bool withEvents) {
    if (!withEvents) {
        QThread::msleep(milliseconds);
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(
        static_cast<int>(std::min<std::uint32_t>(milliseconds, std::numeric_limits<int>::max())));
    loop.exec();
}

// The size form takes with its frame. Before the window manager has framed
// it, the owner's frame stands in: a manager frames a program's windows alike.
bool Framed(const QWidget& form) {
    return form.frameGeometry() != form.geometry();
}

QSize FramedSize(const QWidget& form, const QWidget* owner) {
    if (Framed(form) || owner == nullptr) {
        return form.frameGeometry().size();
    }
    return form.size() + owner->frameGeometry().size() - owner->geometry().size();
}

// Qt puts a window's frame where the window is moved to, but the inside of
// one it has already made and no manager has framed yet.
QPoint FrameOffset(const QWidget& form, const QWidget* owner) {
    if (Framed(form) || owner == nullptr || !form.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    return owner->geometry().topLeft() - owner->frameGeometry().topLeft();
}

} // namespace

std::uint32_t TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void WaitTicks(std::uint32_t milliseconds, bool withEvents) {
    WaitTicks(milliseconds, withEvents, TickCount, Pause);
}

void WaitTicks(std::uint32_t milliseconds, bool withEvents, const TickSource& tickCount,
               const TickPause& pause) {
    const std::uint32_t start = tickCount();
    for (;;) {
        // Unsigned, so that a wrap of the count does not lengthen the wait.
        const std::uint32_t elapsed = tickCount() - start;
        if (elapsed >= milliseconds) {
            if (withEvents) {
                QCoreApplication::processEvents();
            }
            return;
        }
        pause(milliseconds - elapsed, withEvents);
    }
}

void PositionForm(QWidget& form, const QWidget* owner) {
    const QSize size = FramedSize(form, owner);
    const auto centredOn = [&size](const QRect& area) {
        return QPoint(area.left() + (area.width() - size.width()) / 2,
                      area.top() + (area.height() - size.height()) / 2);
    };
    if (owner != nullptr) {
        form.move(centredOn(owner->frameGeometry()) + FrameOffset(form, owner));
        return;
    }
    const QScreen* screen = form.screen();
    if (screen == nullptr) {
        return;
    }
    // Its title bar and its left edge stay where the player can reach them.
    const QRect free = screen->availableGeometry();
    const QPoint centred = centredOn(screen->geometry());
    form.move(std::max(std::min(centred.x(), free.right() + 1 - size.width()), free.left()),
              std::max(std::min(centred.y(), free.bottom() + 1 - size.height()), free.top()));
}

bool UnderWaylandCompositor() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetFrameCaption(QGroupBox& frame, const QString& caption) {
    if (frame.title() == caption) {
        return;
    }
    const bool updatesWereDisabled = frame.testAttribute(Qt::WA_UpdatesDisabled);
    // The attribute alone, not setUpdatesEnabled(), which repaints all on the way back.
    frame.setAttribute(Qt::WA_UpdatesDisabled, true);
    frame.setTitle(caption);
    frame.setAttribute(Qt::WA_UpdatesDisabled, updatesWereDisabled);
    // The style keeps the caption and the frame's top edge above the contents.
    frame.update(0, 0, frame.width(), frame.contentsRect().top());
}

void SetBusy(bool busy) {
    if (busy) {
        if (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    }
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace korvel
