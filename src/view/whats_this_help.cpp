// SPDX-License-Identifier: GPL-3.0-or-later
#include "whats_this_help.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

namespace korvel {

namespace {

// Shared by every window: the last control right-clicked in any of them.
QPointer<QWidget> lastControl;
// Written together with lastControl and read only while that control still exists.
int lastNumber = 0;

// Below zero, so the tests for a number above 0 pass over it; eventFilter alone looks for the
// value itself.
constexpr int silenced = -1;

} // namespace

WhatsThisHelp::WhatsThisHelp(QWidget& window, HelpService& help)
    : QObject(&window), window_(window), help_(help), mnuPU_(new QMenu(&window)),
      mnuWT_(mnuPU_->addAction(tr("What's this?"))) {
    mnuPU_->setObjectName(QStringLiteral("mnuPU"));
    mnuPU_->setTitle(QStringLiteral("PopUp"));
    mnuWT_->setObjectName(QStringLiteral("mnuWT"));
    connect(mnuWT_, &QAction::triggered, this, &WhatsThisHelp::ShowChosenTopic);
}

void WhatsThisHelp::Register(QWidget* control, int helpNumber) {
    // A fixed number becomes a function that ignores the position, so the table holds one kind of
    // entry.
    Register(control, [helpNumber](const QPoint&) { return helpNumber; });
}

void WhatsThisHelp::Register(QWidget* control, NumberByPosition numberAt) {
    // Registering a control again replaces its function; Qt keeps a filter object only once per
    // control, so a click is not handled twice.
    controls_.insert(control, std::move(numberAt));
    control->installEventFilter(this);
    // By the time destroyed is sent the widget part is gone, so the pointer serves only as a key.
    connect(control, &QObject::destroyed, this, [this, control] { controls_.remove(control); });
}

void WhatsThisHelp::Silence(QWidget* control) {
    Register(control, silenced);
}

QWidget* WhatsThisHelp::whatsThisControl() {
    return lastControl;
}

int WhatsThisHelp::NumberOf(QWidget* control, const QPoint& localPosition) const {
    const auto found = controls_.constFind(control);
    return found == controls_.constEnd() ? 0 : (*found)(localPosition);
}

int WhatsThisHelp::HelpNumberAt(const QPoint& globalPosition) const {
    for (QWidget* widget = QApplication::widgetAt(globalPosition); widget != nullptr;
         widget = widget->parentWidget()) {
        if (controls_.contains(widget)) {
            // The nearest registered control ends the search, even a silenced one, whose -1
            // becomes 0. ShowHelpForFocus differs: it climbs on past controls without a topic.
            return std::max(NumberOf(widget, widget->mapFromGlobal(globalPosition)), 0);
        }
        // Tested after the lookup, so a number registered for the window itself still counts.
        if (widget == &window_) {
            break;
        }
    }
    return 0;
}

void WhatsThisHelp::ShowHelpUnderPointer(const QPoint& globalPosition) {
    if (const int number = HelpNumberAt(globalPosition); number > 0) {
        help_.ShowWhatsThis(number, globalPosition);
    }
}

bool WhatsThisHelp::ShowHelpForFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != &window_) {
        return false;
    }
    // The middle of the lower edge: (40, 24) for a control of 80 by 24. Each control around it is
    // asked for its number at this same screen point.
    const QPoint below = focus->mapToGlobal(QPoint(focus->width() / 2, focus->height()));
    for (QWidget* widget = focus; widget != nullptr; widget = widget->parentWidget()) {
        if (const int number = NumberOf(widget, widget->mapFromGlobal(below)); number > 0) {
            help_.ShowWhatsThis(number, below);
            return true;
        }
        if (widget == &window_) {
            break;
        }
    }
    return false;
}

bool WhatsThisHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) {
        return false;
    }
    const int number = NumberOf(control, mouse->position().toPoint());
    if (number == silenced) {
        // Swallows both press and release without a menu; returning false would let the click go
        // on.
        return true;
    }
    // The press is consumed too, but only the release opens the menu.
    if (event->type() == QEvent::MouseButtonRelease) {
        lastControl = control;
        lastNumber = number;
        popupPosition_ = mouse->globalPosition().toPoint();
        // Not exec(): the menu must not hold up the game's own events.
        mnuPU_->popup(popupPosition_);
    }
    return true;
}

void WhatsThisHelp::ShowChosenTopic() {
    // The menu does not block, so the control may be destroyed while it is open; lastControl is
    // then null and no topic is shown.
    if (lastControl) {
        help_.ShowWhatsThis(lastNumber, popupPosition_);
    }
}

} // namespace korvel
