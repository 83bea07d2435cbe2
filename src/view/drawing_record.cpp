// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_record.h"

#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace korvel {

namespace {

// The same pixels at one image pixel per device pixel, whatever ratio the
// image declares, so that a painter on it works in device pixels.
QImage DevicePixels(QImage& image) {
    return {const_cast<uchar*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine(), image.format()};
}

uchar* PixelAt(QImage& image, QPoint at) {
    return const_cast<uchar*>(image.constBits()) + at.y() * image.bytesPerLine() +
           at.x() * static_cast<int>(sizeof(QRgb));
}

// QRect::contains, inline: the list asks it of every operation at every opaque one.
bool Covers(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && outer.top() <= inner.top() &&
           outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

} // namespace

DrawingRecord::Operation DrawingRecord::Fill(const QRect& pixels, QRgb colour, bool xorPen) {
    Operation fill;
    fill.bounds = pixels;
    fill.colour = colour;
    fill.xorPen = xorPen;
    return fill;
}

DrawingRecord::Operation DrawingRecord::Picture(const QRect& pixels, QImage picture) {
    Operation copy;
    copy.kind = Kind::Picture;
    copy.bounds = pixels;
    copy.picture = std::make_shared<const QImage>(std::move(picture));
    return copy;
}

DrawingRecord::Operation DrawingRecord::Stroke(const QRect& bounds, QLineF line, QRgb colour,
                                               qreal width, qreal ratio, bool xorPen) {
    Operation stroke;
    stroke.kind = Kind::Stroke;
    stroke.bounds = bounds;
    stroke.colour = colour;
    stroke.xorPen = xorPen;
    stroke.line = line;
    stroke.width = width;
    stroke.ratio = ratio;
    return stroke;
}

bool DrawingRecord::Opaque(const Operation& operation) {
    switch (operation.kind) {
    case Kind::Fill:
        return !operation.xorPen;
    case Kind::Picture:
        return operation.picture->format() == QImage::Format_RGB32;
    case Kind::Stroke:
        return false;
    }
    return false;
}

void DrawingRecord::Add(Operation operation) {
    if (operation.bounds.isEmpty()) {
        return;
    }
    if (Opaque(operation)) {
        // Nothing of what it covers whole can show any more.
        std::erase_if(operations_, [&](const Operation& earlier) {
            return Covers(operation.bounds, earlier.bounds);
        });
    } else if (operation.kind == Kind::Fill) {
        // The marker taken off where it was put on, with nothing drawn over it
        // in between: the two leave the pixels as they were.
        for (auto earlier = operations_.rbegin(); earlier != operations_.rend(); ++earlier) {
            if (!earlier->bounds.intersects(operation.bounds)) {
                continue;
            }
            if (earlier->kind == Kind::Fill && earlier->xorPen &&
                earlier->bounds == operation.bounds && earlier->colour == operation.colour) {
                operations_.erase(std::next(earlier).base());
                return;
            }
            break;
        }
    }
    operations_.push_back(std::move(operation));
}

// The background goes only where no large opaque fill will lie: filling the
// pixels of a whole board twice, once white and once in the blocks' colours,
// cost half of its paint.
void DrawingRecord::Replay(QImage& target, QPoint origin, const QRect& clip,
                           QRgb background) const {
    constexpr int largeFill = 256;
    QRegion uncovered(clip);
    for (const Operation& operation : operations_) {
        if (operation.kind == Kind::Fill && !operation.xorPen &&
            operation.bounds.width() * operation.bounds.height() >= largeFill) {
            const QRect placed = operation.bounds.translated(origin);
            if (placed.intersects(clip)) {
                uncovered -= placed;
            }
        }
    }
    for (const QRect& rect : uncovered) {
        Apply(Fill(rect.translated(-origin), background), target, origin, clip);
    }
    for (const Operation& operation : operations_) {
        if (operation.bounds.translated(origin).intersects(clip)) {
            Apply(operation, target, origin, clip);
        }
    }
}

// Fills and opaque pictures are written straight into the rows: QPainter would
// hand every fill taller than 64 rows to its thread pool in strips of 64 rows,
// whatever its width, which costs a grid line or a marker band many times the
// fill itself.
void DrawingRecord::Apply(const Operation& operation, QImage& target, QPoint origin,
                          const QRect& clip) {
    const QRect placed = operation.bounds.translated(origin);
    const QRect area = placed.intersected(clip).intersected(target.rect());
    if (area.isEmpty()) {
        return;
    }
    const int bytesPerLine = target.bytesPerLine();
    switch (operation.kind) {
    case Kind::Fill: {
        uchar* first = PixelAt(target, area.topLeft());
        if (!operation.xorPen) {
            // A view of the rectangle: QImage fills rows with the processor's widest stores.
            QImage(first, area.width(), area.height(), bytesPerLine, target.format())
                .fill(operation.colour | 0xff000000u);
            return;
        }
        const QRgb flip = operation.colour & RGB_MASK;
        for (int y = 0; y < area.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(first + y * bytesPerLine);
            for (int x = 0; x < area.width(); ++x) {
                row[x] ^= flip;
            }
        }
        return;
    }
    case Kind::Picture: {
        if (Opaque(operation)) {
            const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
            const QPoint from = area.topLeft() - placed.topLeft();
            for (int y = 0; y < area.height(); ++y) {
                std::memcpy(PixelAt(target, area.topLeft() + QPoint(0, y)),
                            operation.picture->constScanLine(from.y() + y) +
                                from.x() * static_cast<int>(sizeof(QRgb)),
                            bytes);
            }
            return;
        }
        QImage pixels = DevicePixels(target);
        QPainter painter(&pixels);
        painter.setClipRect(area);
        painter.drawImage(placed.topLeft(), *operation.picture);
        return;
    }
    case Kind::Stroke: {
        QImage pixels = DevicePixels(target);
        QPainter painter(&pixels);
        painter.setClipRect(area);
        painter.setTransform(
            QTransform(operation.ratio, 0, 0, operation.ratio, origin.x(), origin.y()));
        if (operation.xorPen) {
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        }
        painter.setPen(
            QPen(QColor::fromRgb(operation.colour), operation.width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(operation.line);
        return;
    }
    }
}

} // namespace korvel
