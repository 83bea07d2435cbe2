#include "splash_window.h"

#include "artwork.h"
#include "twips.h"
#include "window_utilities.h"

#include <QPainter>

namespace korvel {

namespace {

constexpr double widthTwips = 6645;
constexpr double heightTwips = 2340;

} // namespace

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fSplash"));
    setWindowTitle(QStringLiteral("Korvel 2.0"));
    setFixedSize(ToPixels(widthTwips), ToPixels(heightTwips));
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void SplashWindow::Load() {
    PositionForm(*this);
    show();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    // Drawn for the pixel ratio of the screen the window is on, so it stays
    // sharp on any screen.
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = Artwork::Pixmap(QStringLiteral("splash"), size(), ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace korvel
