// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_service.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace korvel {

// "What's this?" on the right mouse button for the controls of one window:
// releasing the right button over a registered control remembers it and
// offers the window's popup menu with its one item, which shows the
// control's help topic. Controls not registered offer nothing.
class WhatsThisHelp : public QObject {
    Q_OBJECT

public:
    using NumberByPosition = std::function<int(const QPoint& localPosition)>;

    WhatsThisHelp(QWidget& window, HelpService& help);

    void Register(QWidget* control, int helpNumber);
    // A control whose help number depends on where it was clicked.
    void Register(QWidget* control, NumberByPosition numberAt);
    // A control that offers no help and keeps the click from reaching the
    // control beneath it.
    void Silence(QWidget* control);

    QMenu* mnuPU() const { return mnuPU_; }
    QAction* mnuWT() const { return mnuWT_; }

    // The control of either window on which the right button was last
    // released.
    static QWidget* whatsThisControl();

    // The help number of the registered control under a screen position, 0 for none.
    int HelpNumberAt(const QPoint& globalPosition) const;
    // Shows the topic of the control under the pointer at once.
    void ShowHelpUnderPointer(const QPoint& globalPosition);
    // Shows, below the control of this window that holds the keyboard focus,
    // its topic or that of the nearest control around it that offers one, as
    // Shift+F1 does; false when there is none.
    bool ShowHelpForFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int NumberOf(QWidget* control, const QPoint& localPosition) const;
    void ShowChosenTopic();

    QWidget& window_;
    HelpService& help_;
    QMenu* mnuPU_;
    QAction* mnuWT_;
    QPoint popupPosition_;
    QHash<QWidget*, NumberByPosition> controls_;
};

} // namespace korvel
