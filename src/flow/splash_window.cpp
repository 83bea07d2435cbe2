// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash_window.h"

#include "compositor_states.h"
#include "twips.h"
#include "window_utilities.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korvel {

namespace {

constexpr double widthTwips = 6645;
constexpr double heightTwips = 2340;

} // namespace

SplashWindow::SplashWindow(QImage picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)) {
    setObjectName(QStringLiteral("fSplash"));
    setWindowTitle(tr("Korvel 2.0"));
    setFixedSize(Size());
    CompositorStates::Follow(*this);
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

QSize SplashWindow::Size() {
    return {ToPixels(widthTwips), ToPixels(heightTwips)};
}

QImage SplashWindow::RenderPicture(QSize size, qreal devicePixelRatio) {
    // A renderer of its own: the shared artwork cache belongs to the user-interface thread.
    QSvgRenderer renderer(QStringLiteral(":/art/splash.svg"));
    QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!renderer.isValid() || image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void SplashWindow::Load() {
    PositionForm(*this);
    show();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    // Drawn again for the pixel ratio of the screen the window is on, so it
    // stays sharp on any screen.
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = RenderPicture(size(), ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace korvel
