// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstddef>
#include <memory>
#include <vector>

namespace korvel {

// What was drawn on a picture, kept as the drawing operations themselves in
// device pixels rather than as their pixels: a large view then costs a few
// hundred operations instead of a copy of its pixels beside the window's.
// An operation whose every pixel a later opaque one covers is dropped, and an
// XOR fill drawn again where nothing came between takes itself off, so the
// list stays as long as what shows, and replaying it gives exactly the pixels
// that drawing the operations one after another would have given.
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

    static Operation Fill(const QRect& pixels, QRgb colour, bool xorPen = false);
    static Operation Picture(const QRect& pixels, QImage picture);
    static Operation Stroke(const QRect& bounds, QLineF line, QRgb colour, qreal width, qreal ratio,
                            bool xorPen);

    void Add(Operation operation);
    void Clear() { operations_.clear(); }
    bool empty() const { return operations_.empty(); }
    std::size_t size() const { return operations_.size(); }

    // Draws the operations that reach clip, in target pixels, with the
    // record's pixel (0, 0) at origin, over a background of one colour.
    void Replay(QImage& target, QPoint origin, const QRect& clip, QRgb background) const;
    // One operation, as Replay draws it.
    static void Apply(const Operation& operation, QImage& target, QPoint origin, const QRect& clip);

private:
    static bool Opaque(const Operation& operation);

    std::vector<Operation> operations_;
};

} // namespace korvel
