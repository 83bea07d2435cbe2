#include "artwork.h"

#include <QCache>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <algorithm>
#include <memory>

namespace korvel {

namespace {

QSvgRenderer* Renderer(const QString& name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto found = renderers.find(name);
    if (found == renderers.end()) {
        found = renderers.insert(
            name, std::make_shared<QSvgRenderer>(QStringLiteral(":/art/%1.svg").arg(name)));
    }
    return found.value()->isValid() ? found.value().get() : nullptr;
}

QImage Render(const QString& name, QSize pixels) {
    QSvgRenderer* renderer = Renderer(name);
    if (renderer == nullptr || pixels.isEmpty()) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // An opaque picture, such as the skull, is then copied rather than blended.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) == 255; })) {
            return image;
        }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage Artwork::Image(const QString& name, QSize pixels) {
    // Every resize of the window brings new block sizes; the cost bound keeps
    // the old ones from piling up.
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    const QString key =
        QStringLiteral("%1@%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    if (const QImage* kept = cache.object(key)) {
        return *kept;
    }
    QImage image = Render(name, pixels);
    if (!image.isNull()) {
        cache.insert(key, new QImage(image), static_cast<qsizetype>(image.sizeInBytes()));
    }
    return image;
}

QPixmap Artwork::Pixmap(const QString& name, QSize size, qreal devicePixelRatio) {
    const QImage image = Image(name, (QSizeF(size) * devicePixelRatio).toSize());
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon Artwork::Icon(const QString& name, int side) {
    QIcon icon;
    QList<qreal> ratios{1.0, 2.0};
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen != nullptr && !ratios.contains(screen->devicePixelRatio())) {
        ratios.append(screen->devicePixelRatio());
    }
    for (const qreal ratio : ratios) {
        const QPixmap pixmap = Pixmap(name, QSize(side, side), ratio);
        if (!pixmap.isNull()) {
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

QCursor Artwork::Cursor(const QString& name, QPoint hotSpot, qreal devicePixelRatio) {
    const QPixmap pixmap = Pixmap(name, QSize(pointerSide, pointerSide), devicePixelRatio);
    if (pixmap.isNull()) {
        return QCursor(Qt::ArrowCursor);
    }
    // QCursor takes the hot spot in device-independent pixels of the pixmap.
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace korvel
