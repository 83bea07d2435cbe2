// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_manager_watch.h"

#include "window_utilities.h"
#include "x11_window_link.h"

#include <QTimer>
#include <QWidget>
#include <optional>
#include <utility>

namespace korvel {

namespace {

// How often the end of a manager's drag is looked for, and how many times
// the size is asked for again once it has ended: a busy manager may take
// its time to let go of the border, and ignores the window until then.
constexpr int resizeCheck = 50;
constexpr int resizeTries = 40;
// How long a refused maximise waits for the manager to give the size back.
constexpr int restoreWait = 1000;

} // namespace

std::unique_ptr<WindowManagerWatch> WindowManagerWatch::Attach(QWidget& window,
                                                               std::function<void()> takeOwnSize) {
    std::unique_ptr<X11WindowLink> link = X11WindowLink::Attach(window);
    if (link == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<WindowManagerWatch>(
        new WindowManagerWatch(window, std::move(link), std::move(takeOwnSize)));
}

WindowManagerWatch::WindowManagerWatch(QWidget& window, std::unique_ptr<X11WindowLink> link,
                                       std::function<void()> takeOwnSize)
    : window_(window), link_(std::move(link)), resizeEnd_(new QTimer(this)),
      restore_(new QTimer(this)) {
    resizeEnd_->setSingleShot(true);
    resizeEnd_->setInterval(resizeCheck);
    connect(resizeEnd_, &QTimer::timeout, this, &WindowManagerWatch::EndResize);
    restore_->setSingleShot(true);
    restore_->setInterval(restoreWait);
    // A manager that gives no size back leaves the window to take its own.
    connect(restore_, &QTimer::timeout, this, std::move(takeOwnSize));
    connect(link_.get(), &X11WindowLink::stateChanged, this, [this] { RefuseMaximise(); });
    connect(link_.get(), &X11WindowLink::frameReported, this,
            &WindowManagerWatch::CentreReportedFrame);
}

WindowManagerWatch::~WindowManagerWatch() = default;

bool WindowManagerWatch::Follows(QSize size) {
    if (restore_->isActive()) {
        if (size != settledSize_) {
            return false;
        }
        restore_->stop();
    }
    return !RefuseMaximise();
}

void WindowManagerWatch::SizeTaken() {
    settledSize_ = window_.size();
    resizeRetries_ = 0;
    resizeEnd_->start();
}

void WindowManagerWatch::EndResize() {
    if (restore_->isActive()) {
        return;
    }
    if (link_->ButtonHeld()) {
        resizeEnd_->start();
        return;
    }
    const std::optional<QSize> shown = link_->ServerSize();
    if (!shown || *shown == window_.size() || window_.isMinimized() ||
        resizeRetries_ >= resizeTries) {
        return;
    }
    ++resizeRetries_;
    link_->RequestSize(window_.size());
    // The manager may have been still ending the drag and ignored this one too.
    resizeEnd_->start();
}

bool WindowManagerWatch::RefuseMaximise() {
    // The toolkit tells of a maximise only in both directions at once.
    if (!link_->Maximised()) {
        return false;
    }
    link_->EndMaximise();
    restore_->start();
    return true;
}

void WindowManagerWatch::CentreReportedFrame() {
    // The first report comes as the manager takes the window on, before the
    // player can have moved it; later ones leave the window where it is.
    if (frameReported_) {
        return;
    }
    frameReported_ = true;
    if (centred_) {
        PositionForm(window_);
    }
}

} // namespace korvel
