#pragma once

#include <QPixmap>
#include <QWidget>

namespace korvel {

// The splash fSplash: the program's name and blocks in a frameless window
// that stays above every other window while the main window loads beneath it.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    SplashWindow();

    // Centres the window on its screen and shows it.
    void Load();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace korvel
