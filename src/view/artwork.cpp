// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include "palette_look.h"

#include <QApplication>
#include <QCache>
#include <QFile>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel {

namespace {

QString FileOf(const QString& name) {
    return QStringLiteral(":/art/%1.svg").arg(name);
}

// Parsed afresh for each new size: the images drawn are kept (Artwork::Image),
// and the parsed pictures kept beside them would hold a quarter of a megabyte
// for the few new sizes a resize of the window asks for.
QImage Render(const QString& name, QSize pixels) {
    QSvgRenderer renderer(FileOf(name));
    if (!renderer.isValid() || pixels.isEmpty()) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // An opaque picture, such as the skull, is then copied rather than blended:
    // blended again over itself, any pixel short of opaque would darken. The
    // renderer clips to the picture's view box, whose far edge can land a hair
    // inside the last pixel, leaving it at 254; that pixel is opaque by design.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) >= 254; })) {
            return image;
        }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The toolbar's pictures are drawn on a grid of whole pixels of their design
// size. At a ratio that is not whole, rendered straight at the device size
// every grid line would fall inside a device pixel and be smoothed into its
// neighbours; rendered at the next whole multiple and brought to the device
// size pixel by pixel, each grid cell covers whole device pixels.
QImage OnWholePixels(const QString& name, QSize pixels, int side) {
    if (side <= 0 || pixels.width() % side == 0) {
        return Artwork::Image(name, pixels);
    }
    const int multiple = static_cast<int>(std::ceil(static_cast<double>(pixels.width()) / side));
    const QImage whole = Artwork::Image(name, QSize(side, side) * multiple);
    return whole.isNull() ? whole
                          : whole.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// On a dark palette the pictures' dark lines vanish into the toolbar. Every
// part of the picture that does not stand out from background gets an outline
// of light around it, width device pixels wide, where it meets the background
// or the picture's own edge. Standing out is asked as of a text, not merely of
// a mark: a pressed or hovered button's fill is a shade lighter than the bar.
QImage Outlined(const QImage& picture, const QColor& background, const QColor& light, int width) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width();
    const int h = source.height();
    const auto opaque = [&source](int x, int y) { return qAlpha(source.pixel(x, y)) >= 128; };
    const auto faint = [&](int x, int y) {
        return opaque(x, y) && PaletteLook::Contrast(QColor::fromRgb(source.pixel(x, y)),
                                                     background) < PaletteLook::textContrast;
    };
    QImage outlined = source;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool onEdge = x < width || y < width || x >= w - width || y >= h - width;
            bool nearFaint = false;
            for (int dy = -width; dy <= width && !nearFaint && !opaque(x, y); ++dy) {
                for (int dx = -width; dx <= width && !nearFaint; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    nearFaint = nx >= 0 && ny >= 0 && nx < w && ny < h && faint(nx, ny);
                }
            }
            if (nearFaint || (onEdge && faint(x, y))) {
                outlined.setPixel(x, y, light.rgb());
            }
        }
    }
    return outlined;
}

// Draws the picture only when a size is asked for, at that size's device
// pixels: a window shows its buttons at one pixel ratio, and parsing and
// drawing every picture at every ratio beforehand would hold up the first
// window. The other modes are made from the normal picture by the style, as
// for an icon of added pixmaps.
class ArtworkIconEngine final : public QIconEngine {
public:
    ArtworkIconEngine(QString name, int side) : name_(std::move(name)), side_(side) {}

    QIconEngine* clone() const override { return new ArtworkIconEngine(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap pixmap = scaledPixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state, ratio);
        painter->drawPixmap(rect, pixmap);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QImage image = OnWholePixels(name_, size, side_);
        if (image.isNull()) {
            return {};
        }
        if (const QPalette palette = QGuiApplication::palette(); PaletteLook::IsDark(palette)) {
            const int width = std::max(
                1, static_cast<int>(std::lround(static_cast<double>(size.width()) / side_)));
            image = Outlined(image, palette.color(QPalette::Window),
                             palette.color(QPalette::WindowText), width);
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // The sizes an icon of pixmaps drawn at the ratios of 1, 2 and the
    // primary screen would have: the window system picks its window icons
    // from these.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<qreal> ratios{1.0, 2.0};
        if (const QScreen* screen = QGuiApplication::primaryScreen();
            screen != nullptr && !ratios.contains(screen->devicePixelRatio())) {
            ratios.append(screen->devicePixelRatio());
        }
        QList<QSize> sizes;
        for (const qreal ratio : ratios) {
            sizes.append((QSizeF(side_, side_) * ratio).toSize());
        }
        return sizes;
    }

    QString iconName() override { return name_; }
    bool isNull() override { return false; }

private:
    QString name_;
    int side_;
};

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

void Artwork::PaintNoEntry(QPainter& painter, const QRectF& cell) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const qreal side = std::min(cell.width(), cell.height()) * 2 / 3;
    const QRectF logical(cell.center() - QPointF(side, side) / 2, QSizeF(side, side));
    const QRect pixels(QRectF(logical.topLeft() * ratio, logical.size() * ratio).toRect());
    if (pixels.isEmpty()) {
        return;
    }
    QImage sign = Image(QStringLiteral("no_entry"), pixels.size());
    sign.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(pixels.topLeft()) / ratio, sign);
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

QPixmap Artwork::LegiblePixmap(const QString& name, QSize size, qreal devicePixelRatio) {
    QImage image = Image(name, (QSizeF(size) * devicePixelRatio).toSize());
    if (image.isNull()) {
        return {};
    }
    if (const QPalette palette = QGuiApplication::palette(); PaletteLook::IsDark(palette)) {
        image =
            Outlined(image, palette.color(QPalette::Window), palette.color(QPalette::WindowText),
                     std::max(1, static_cast<int>(std::lround(devicePixelRatio))));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon Artwork::Icon(const QString& name, int side) {
    // Whether the file parses is learnt at the first drawing; a missing one
    // gives the null icon at once.
    if (!QFile::exists(FileOf(name))) {
        return {};
    }
    return QIcon(new ArtworkIconEngine(name, side));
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
