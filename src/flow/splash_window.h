// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace korvel {

// The splash fSplash: the program's name and blocks in a frameless window
// that stays above every other window while the main window loads beneath it.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    // The picture may come drawn beforehand by RenderPicture; a null one, or
    // one for another pixel ratio, is drawn when the window is painted.
    explicit SplashWindow(QImage picture = {});

    // The window's size in device-independent pixels.
    static QSize Size();
    // The picture for a window of that size at the pixel ratio. Needs no
    // window, so it can be drawn on another thread.
    static QImage RenderPicture(QSize size, qreal devicePixelRatio);

    // Centres the window on its screen and shows it.
    void Load();
    // Shows the window as a child of the main window, already shown, where
    // the compositor places the windows: it then keeps the splash over it.
    void LoadOver(QWidget& mainWindow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace korvel
