// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace korvel {

// Tells when the player has left the main window for another program's: the
// program is no longer the active one, or its window is no longer shown.
// Where the platform reports a minimised window, only the first counts, and
// only when the player asked for it; where it does not, either counts.
class LeaveWatch : public QObject {
    Q_OBJECT

public:
    // pauseWhenInactive says whether the player asked to be told of every
    // turn to another program.
    LeaveWatch(QWidget& window, std::function<bool()> pauseWhenInactive);

    // Whether the platform of this run reports a minimised window.
    static bool PlatformShowsMinimising();
    void SetMinimisingShown(bool shown) { minimisingShown_ = shown; }

    // The window unloads: nothing more is told.
    void Stop();

signals:
    void playerLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplicationStateChanged(Qt::ApplicationState state);

    QWidget& window_;
    std::function<bool()> pauseWhenInactive_;
    // The window's surface, once it has one: its exposure is not the widget's.
    QPointer<QWindow> surface_;
    bool minimisingShown_ = PlatformShowsMinimising();
    bool stopped_ = false;
};

} // namespace korvel
