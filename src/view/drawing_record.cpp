// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_record.h"

#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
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

namespace {

// Tiles across and down a picture: a block of the largest board lies on a few.
constexpr int gridTiles = 16;
// No finer: a tile narrower than a grid line's band only adds bookkeeping.
constexpr int leastTile = 32;

} // namespace

DrawingRecord::DrawingRecord() {
    SetExtent(QSize(gridTiles * 64, gridTiles * 64));
}

void DrawingRecord::SetExtent(QSize extent) {
    const auto tile = [](int pixels) {
        return std::max(leastTile, (pixels + gridTiles - 1) / gridTiles);
    };
    tileSize_ = QSize(tile(extent.width()), tile(extent.height()));
    tilesAcross_ = std::max(1, (extent.width() + tileSize_.width() - 1) / tileSize_.width());
    tilesDown_ = std::max(1, (extent.height() + tileSize_.height() - 1) / tileSize_.height());
    tiles_.assign(static_cast<std::size_t>(tilesAcross_ * tilesDown_), {});
    Clear();
}

void DrawingRecord::Clear() {
    operations_.clear();
    live_flags_.clear();
    live_ = 0;
    for (std::vector<std::uint32_t>& tile : tiles_) {
        tile.clear();
    }
}

DrawingRecord::Span DrawingRecord::TilesOf(const QRect& pixels) const {
    const auto column = [&](int x) {
        return std::clamp(x < 0 ? -1 : x / tileSize_.width(), 0, tilesAcross_ - 1);
    };
    const auto row = [&](int y) {
        return std::clamp(y < 0 ? -1 : y / tileSize_.height(), 0, tilesDown_ - 1);
    };
    return {column(pixels.left()), row(pixels.top()), column(pixels.right()), row(pixels.bottom())};
}

void DrawingRecord::Index(std::uint32_t position) {
    const Span span = TilesOf(operations_[position].bounds);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            Tile(column, row).push_back(position);
        }
    }
}

void DrawingRecord::Drop(std::uint32_t position) {
    live_flags_[position] = false;
    --live_;
    // The picture's pixels go now, not at the next Compact.
    operations_[position].picture.reset();
}

void DrawingRecord::Compact() {
    std::size_t kept = 0;
    for (std::size_t position = 0; position < operations_.size(); ++position) {
        if (live_flags_[position]) {
            operations_[kept++] = std::move(operations_[position]);
        }
    }
    operations_.resize(kept);
    live_flags_.assign(kept, true);
    for (std::vector<std::uint32_t>& tile : tiles_) {
        tile.clear();
    }
    for (std::size_t position = 0; position < kept; ++position) {
        Index(static_cast<std::uint32_t>(position));
    }
}

void DrawingRecord::Add(Operation operation) {
    if (operation.bounds.isEmpty()) {
        return;
    }
    const Span span = TilesOf(operation.bounds);
    if (Opaque(operation)) {
        // Nothing of what it covers whole can show any more. All of such an
        // operation lies in the tiles looked at here.
        for (int row = span.top; row <= span.bottom; ++row) {
            for (int column = span.left; column <= span.right; ++column) {
                std::vector<std::uint32_t>& tile = Tile(column, row);
                for (std::size_t i = 0; i < tile.size();) {
                    const std::uint32_t earlier = tile[i];
                    const bool live = live_flags_[earlier];
                    if (live && Covers(operation.bounds, operations_[earlier].bounds)) {
                        Drop(earlier);
                    } else if (live) {
                        ++i;
                        continue;
                    }
                    tile[i] = tile.back();
                    tile.pop_back();
                }
            }
        }
    } else if (operation.kind == Kind::Fill) {
        // The marker taken off where it was put on, with nothing drawn over it
        // in between: the two leave the pixels as they were.
        std::optional<std::uint32_t> latest;
        for (int row = span.top; row <= span.bottom; ++row) {
            for (int column = span.left; column <= span.right; ++column) {
                for (const std::uint32_t earlier : Tile(column, row)) {
                    if (live_flags_[earlier] && (!latest || earlier > *latest) &&
                        operations_[earlier].bounds.intersects(operation.bounds)) {
                        latest = earlier;
                    }
                }
            }
        }
        if (latest) {
            const Operation& earlier = operations_[*latest];
            if (earlier.kind == Kind::Fill && earlier.xorPen &&
                earlier.bounds == operation.bounds && earlier.colour == operation.colour) {
                Drop(*latest);
                return;
            }
        }
    }
    if (operations_.size() >= 2 * live_ + 64) {
        Compact();
    }
    operations_.push_back(std::move(operation));
    live_flags_.push_back(true);
    ++live_;
    Index(static_cast<std::uint32_t>(operations_.size() - 1));
}

std::vector<std::uint32_t> DrawingRecord::Reaching(const QRect& pixels) const {
    std::vector<std::uint32_t> reaching;
    const Span span = TilesOf(pixels);
    // A clip over most of the picture reaches most operations: walking the
    // list costs less than gathering them from the tiles and sorting them.
    if ((span.right - span.left + 1) * (span.bottom - span.top + 1) * 2 >=
        tilesAcross_ * tilesDown_) {
        reaching.reserve(live_);
        for (std::size_t position = 0; position < operations_.size(); ++position) {
            if (live_flags_[position] && operations_[position].bounds.intersects(pixels)) {
                reaching.push_back(static_cast<std::uint32_t>(position));
            }
        }
        return reaching;
    }
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            for (const std::uint32_t position : Tile(column, row)) {
                if (live_flags_[position] && operations_[position].bounds.intersects(pixels)) {
                    reaching.push_back(position);
                }
            }
        }
    }
    std::sort(reaching.begin(), reaching.end());
    reaching.erase(std::unique(reaching.begin(), reaching.end()), reaching.end());
    return reaching;
}

// The background goes only where no large opaque fill lies, as long as the
// fills are large enough to be worth the region of what they leave: taking
// a fill out of that region costs some thousands of instructions, as many as
// writing a few thousand pixels twice. Small fills, as a small window's
// blocks are, go over the background filled whole. Either way every pixel a
// fill covers ends as the fill and its later operations leave it.
void DrawingRecord::Replay(QImage& target, QPoint origin, const QRect& clip,
                           QRgb background) const {
    constexpr int largeFill = 256;
    constexpr qint64 pixelsWorthARegion = 4096;
    const std::vector<std::uint32_t> reaching = Reaching(clip.translated(-origin));
    const auto isLargeFill = [](const Operation& operation) {
        return operation.kind == Kind::Fill && !operation.xorPen &&
               operation.bounds.width() * operation.bounds.height() >= largeFill;
    };
    qint64 largeFills = 0;
    qint64 coveredPixels = 0;
    for (const std::uint32_t position : reaching) {
        const Operation& operation = operations_[position];
        if (isLargeFill(operation)) {
            const QRect covered = operation.bounds.translated(origin).intersected(clip);
            ++largeFills;
            coveredPixels += static_cast<qint64>(covered.width()) * covered.height();
        }
    }
    if (coveredPixels < largeFills * pixelsWorthARegion) {
        Apply(Fill(clip.translated(-origin), background), target, origin, clip);
    } else {
        QRegion uncovered(clip);
        for (const std::uint32_t position : reaching) {
            const Operation& operation = operations_[position];
            if (isLargeFill(operation)) {
                uncovered -= operation.bounds.translated(origin);
            }
        }
        for (const QRect& rect : uncovered) {
            Apply(Fill(rect.translated(-origin), background), target, origin, clip);
        }
    }
    for (const std::uint32_t position : reaching) {
        Apply(operations_[position], target, origin, clip);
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
    const qsizetype bytesPerLine = target.bytesPerLine();
    switch (operation.kind) {
    case Kind::Fill: {
        uchar* first = PixelAt(target, area.topLeft());
        if (!operation.xorPen) {
            const QRgb colour = operation.colour | 0xff000000u;
            // A wide fill through a view of the rectangle: QImage fills rows
            // with the processor's widest stores. A narrow one, such as a grid
            // line, row by row in place: the view costs an allocation, more
            // than the line's pixels.
            constexpr int wideFill = 64;
            if (area.width() >= wideFill) {
                QImage(first, area.width(), area.height(), bytesPerLine, target.format())
                    .fill(colour);
                return;
            }
            for (int y = 0; y < area.height(); ++y) {
                std::fill_n(reinterpret_cast<QRgb*>(first + y * bytesPerLine), area.width(),
                            colour);
            }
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
