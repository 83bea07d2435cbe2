// SPDX-License-Identifier: GPL-3.0-or-later
#include "compositor_states.h"

#include "window_utilities.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace korvel {

bool CompositorStates::SizesImposed() {
    return UnderWaylandCompositor();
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
    : QObject(&window), window_(window), follow_(follow) {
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
    if (watched != &window_) {
        return QObject::eventFilter(watched, event);
    }
    // The widget hands its limits down to its platform window without a
    // word, a message box each time it is shown or laid out: the next event
    // finds them, well before the player can ask for a state.
    Lift();
    if (follow_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
                    event->type() == QEvent::WindowStateChange)) {
        FitToState();
    }
    return QObject::eventFilter(watched, event);
}

void CompositorStates::Lift() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr) {
        return;
    }
    const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (handle->minimumSize() != QSize(0, 0) || handle->maximumSize() != unlimited) {
        handle->setMinimumSize(QSize(0, 0));
        handle->setMaximumSize(unlimited);
    }
}

void CompositorStates::FitToState() {
    const QSize given = window_.size();
    if (!SizeGiven(window_)) {
        // The compositor may offer any size in the normal state; the window
        // keeps to its own, and comes back to the one it had before a given
        // size.
        const QSize own = normalSize_.value_or(
            given.expandedTo(window_.minimumSize()).boundedTo(window_.maximumSize()));
        normalSize_.reset();
        PlaceContents(QRect(QPoint(0, 0), own));
        if (own != given) {
            window_.resize(own);
        }
        return;
    }
    // The state comes before its size: the window still has its own.
    if (!normalSize_) {
        normalSize_ = given;
    }
    const QSize shown = normalSize_->boundedTo(given);
    PlaceContents(QRect(
        QPoint((given.width() - shown.width()) / 2, (given.height() - shown.height()) / 2), shown));
}

void CompositorStates::PlaceContents(const QRect& place) {
    if (QLayout* layout = window_.layout()) {
        // Margins or an alignment would count in the least size a message box
        // fixes itself to, or stretch what expands: the layout is given its
        // place itself, after its own pass over the whole window.
        if (place.topLeft() != QPoint(0, 0) || offset_ != QPoint(0, 0)) {
            layout->setGeometry(place);
        }
    } else if (place.topLeft() != offset_) {
        // Controls placed by hand keep their places relative to one another.
        const QPoint by = place.topLeft() - offset_;
        for (QWidget* child :
             window_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) {
                child->move(child->pos() + by);
            }
        }
    }
    offset_ = place.topLeft();
}

} // namespace korvel
