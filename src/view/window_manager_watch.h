// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace korvel {

class X11WindowLink;

// Keeps a window of fixed proportions as it set itself under an X11 window
// manager, which may resize it in steps of its own while it holds a drag of
// the border, maximise it in one direction only, and frame it after it was
// centred. Elsewhere there is nothing to watch.
class WindowManagerWatch : public QObject {
    Q_OBJECT

public:
    // The watch over window, or none where the program does not run on X11.
    // takeOwnSize brings the window to its own size again, as a Resize does.
    static std::unique_ptr<WindowManagerWatch> Attach(QWidget& window,
                                                      std::function<void()> takeOwnSize);
    ~WindowManagerWatch() override;

    // False for a size the window must not follow: one the manager gives a
    // maximise, which is refused here and the window's own size awaited.
    bool Follows(QSize size);
    // The window has taken its own size: once the manager lets go of the
    // border, the server is made to show that size too.
    void SizeTaken();
    // The window was centred; it is centred again with the frame the manager
    // reports first.
    void Centred() { centred_ = true; }

private:
    WindowManagerWatch(QWidget& window, std::unique_ptr<X11WindowLink> link,
                       std::function<void()> takeOwnSize);
    void EndResize();
    // Asks the manager to end a maximise in either direction; false when
    // there is none.
    bool RefuseMaximise();
    void CentreReportedFrame();

    QWidget& window_;
    std::unique_ptr<X11WindowLink> link_;
    QTimer* resizeEnd_;
    int resizeRetries_ = 0;
    QTimer* restore_;
    // The size the window last took for itself.
    QSize settledSize_;
    bool centred_ = false;
    bool frameReported_ = false;
};

} // namespace korvel
