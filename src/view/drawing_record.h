// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvel {

// What was drawn on a picture, kept as the drawing operations themselves in
// device pixels rather than as their pixels: a large view then costs a few
// hundred operations instead of a copy of its pixels beside the window's.
// An operation whose every pixel a later opaque one covers is dropped, and an
// XOR fill drawn again where nothing came between takes itself off, so the
// list stays as long as what shows, and replaying it gives exactly the pixels
// that drawing the operations one after another would have given. The
// operations are indexed by the tiles of a grid over the picture, so that
// drawing a block looks only at what lies about that block: a whole board
// redrawn costs its blocks, not their square.
class DrawingRecord {
public:
    enum class Kind { Fill, Picture, Stroke };

    struct Operation {
        Kind kind = Kind::Fill;
        // The device pixels the operation may touch.
        QRect bounds;
        QRgb colour = 0;
        bool xorPen = false;
        // Picture: the image, bounds' size, its top left at bounds' top left.
        // Held apart, so that the many fills move about the list as plain data.
        std::shared_ptr<const QImage> picture;
        // Stroke: a line in device-independent pixels, drawn with a square-ended
        // pen of that width at the pixel ratio.
        QLineF line;
        qreal width = 1;
        qreal ratio = 1;
    };

    DrawingRecord();

    static Operation Fill(const QRect& pixels, QRgb colour, bool xorPen = false);
    static Operation Picture(const QRect& pixels, QImage picture);
    static Operation Stroke(const QRect& bounds, QLineF line, QRgb colour, qreal width, qreal ratio,
                            bool xorPen);

    void Add(Operation operation);
    // Keeps the grid of the last extent.
    void Clear();
    // Starts afresh with a grid over a picture of extent device pixels; an
    // operation beyond it is still kept, only found more slowly.
    void SetExtent(QSize extent);
    bool empty() const { return live_ == 0; }
    std::size_t size() const { return live_; }

    // Draws the operations that reach clip, in target pixels, with the
    // record's pixel (0, 0) at origin, over a background of one colour.
    void Replay(QImage& target, QPoint origin, const QRect& clip, QRgb background) const;
    // One operation, as Replay draws it.
    static void Apply(const Operation& operation, QImage& target, QPoint origin, const QRect& clip);

private:
    // The tiles a rectangle reaches, first and last column and row, held to the grid.
    struct Span {
        int left, top, right, bottom;
    };

    static bool Opaque(const Operation& operation);
    Span TilesOf(const QRect& pixels) const;
    std::vector<std::uint32_t>& Tile(int column, int row) {
        return tiles_[static_cast<std::size_t>(row * tilesAcross_ + column)];
    }
    const std::vector<std::uint32_t>& Tile(int column, int row) const {
        return tiles_[static_cast<std::size_t>(row * tilesAcross_ + column)];
    }
    void Index(std::uint32_t position);
    void Drop(std::uint32_t position);
    // Closes the gaps the dropped operations left and indexes the rest anew.
    void Compact();
    // The live operations that reach pixels, in the order they were drawn.
    std::vector<std::uint32_t> Reaching(const QRect& pixels) const;

    // In drawing order, with the dropped ones left in place until the next
    // Compact: dropping from the middle of the list would move all that follows.
    std::vector<Operation> operations_;
    std::vector<bool> live_flags_;
    std::size_t live_ = 0;
    // Per tile, row first, the positions of the operations that reach it; a
    // dropped one is taken out when an opaque operation next covers the tile,
    // or at the next Compact.
    std::vector<std::vector<std::uint32_t>> tiles_;
    QSize tileSize_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
};

} // namespace korvel
