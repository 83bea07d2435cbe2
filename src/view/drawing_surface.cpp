// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"

#include "artwork.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace korvel {

namespace {

// The device pixel edge nearest to a position in device-independent pixels.
// Positions come from user units in single precision, a few millionths of a
// pixel off: one meant to lie halfway between two pixels would round either
// way with that noise, and the edges drawn on the two sides of a joint could
// round towards each other and close the gap between them. Snapped to
// 1/1024 of a pixel first, every half rounds up.
int DeviceEdge(qreal pixels, qreal ratio) {
    constexpr qreal grain = 1024;
    return qRound(std::round(pixels * ratio * grain) / grain);
}

} // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setMouseTracking(true);
    // The frame and the buffer cover every pixel: nothing need be filled beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::SetScale(float width, float height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
}

void DrawingSurface::Clear() {
    clearPending_ = true;
    update();
    emit cleared();
}

void DrawingSurface::Line(QPointF from, QPointF to, Shape shape) {
    Line(from, to, foreColor_, shape);
}

void DrawingSurface::Line(QPointF from, QPointF to, const QColor& colour, Shape shape) {
    PrepareBuffer();
    if (buffer_.isNull()) {
        return;
    }
    const qreal ratio = buffer_.devicePixelRatio();
    const QPointF a = ToPixels(from);
    const QPointF b = ToPixels(to);
    const auto fill = [&](int left, int top, int right, int bottom) {
        FillPixels(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), colour);
    };
    const auto edge = [ratio](qreal pixels) { return DeviceEdge(pixels, ratio); };
    // The device pixels a pen covers across a line at `pixels`: a band of the
    // pen's width centred on the nearest device pixel. Centring on a pixel
    // keeps a line at an integer position from flipping between two bands
    // with the rounding noise of its user units.
    const auto band = [&](qreal pixels) {
        const int span = std::max(1, qRound(penWidth_ * ratio));
        const int first = edge(pixels) - span / 2;
        return std::pair{first, first + span};
    };
    // Straight lines and outlines are filled as the bands a square-ended pen
    // would cover: that touches each pixel once, which XOR needs at the
    // corners of an outline.
    switch (shape) {
    case Shape::Line:
        if (a.x() == b.x() || a.y() == b.y()) {
            fill(band(std::min(a.x(), b.x())).first, band(std::min(a.y(), b.y())).first,
                 band(std::max(a.x(), b.x())).second, band(std::max(a.y(), b.y())).second);
        } else {
            QPainter painter(&buffer_);
            if (drawMode_ == DrawMode::XorPen) {
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            }
            painter.setPen(QPen(colour, penWidth_, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(a, b);
            const int reach = qCeil(penWidth_ * ratio) + 1;
            UpdatePixels(QRect(QPoint(edge(std::min(a.x(), b.x())), edge(std::min(a.y(), b.y()))),
                               QPoint(edge(std::max(a.x(), b.x())), edge(std::max(a.y(), b.y()))))
                             .adjusted(-reach, -reach, reach, reach));
        }
        break;
    case Shape::Box: {
        const auto [outerLeft, innerLeft] = band(std::min(a.x(), b.x()));
        const auto [innerRight, outerRight] = band(std::max(a.x(), b.x()));
        const auto [outerTop, innerTop] = band(std::min(a.y(), b.y()));
        const auto [innerBottom, outerBottom] = band(std::max(a.y(), b.y()));
        if (innerRight <= innerLeft || innerBottom <= innerTop) {
            fill(outerLeft, outerTop, outerRight, outerBottom);
            break;
        }
        fill(outerLeft, outerTop, outerRight, innerTop);
        fill(outerLeft, innerBottom, outerRight, outerBottom);
        fill(outerLeft, innerTop, innerLeft, innerBottom);
        fill(innerRight, innerTop, outerRight, innerBottom);
        break;
    }
    case Shape::FilledBox:
        fill(edge(std::min(a.x(), b.x())), edge(std::min(a.y(), b.y())),
             edge(std::max(a.x(), b.x())), edge(std::max(a.y(), b.y())));
        break;
    }
}

// Written straight into the buffer's rows. QPainter would hand every fill
// taller than 64 rows to its thread pool in strips of 64 rows, whatever its
// width, which costs a grid line or a marker band many times the fill itself.
void DrawingSurface::FillPixels(const QRect& pixels, const QColor& colour) {
    const QRect area = pixels.intersected(buffer_.rect());
    if (area.isEmpty()) {
        return;
    }
    uchar* first = buffer_.bits() + area.top() * buffer_.bytesPerLine() +
                   area.left() * static_cast<int>(sizeof(QRgb));
    if (drawMode_ == DrawMode::CopyPen) {
        // A view of the rectangle: QImage fills rows with the processor's widest stores.
        QImage(first, area.width(), area.height(), buffer_.bytesPerLine(), QImage::Format_RGB32)
            .fill(colour.rgb());
        UpdatePixels(area);
        return;
    }
    const QRgb flip = colour.rgb() & RGB_MASK;
    for (int y = 0; y < area.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(first + y * buffer_.bytesPerLine());
        for (int x = 0; x < area.width(); ++x) {
            row[x] ^= flip;
        }
    }
    UpdatePixels(area);
}

void DrawingSurface::UpdatePixels(const QRect& pixels) {
    const qreal ratio = buffer_.devicePixelRatio();
    const QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio,
                         pixels.height() / ratio);
    update(logical.toAlignedRect().translated(contentsRect().topLeft()));
}

void DrawingSurface::PaintPicture(const QString& picture, const QRectF& area) {
    PrepareBuffer();
    if (buffer_.isNull()) {
        return;
    }
    // The picture is rendered at the device pixels it covers and copied one to one.
    const qreal ratio = buffer_.devicePixelRatio();
    const QRectF pixels = ToPixels(area).normalized();
    const int left = DeviceEdge(pixels.left(), ratio);
    const int top = DeviceEdge(pixels.top(), ratio);
    const QSize size(DeviceEdge(pixels.right(), ratio) - left,
                     DeviceEdge(pixels.bottom(), ratio) - top);
    const QImage image = Artwork::Image(picture, size);
    if (image.isNull()) {
        return;
    }
    const QRect target = QRect(QPoint(left, top), size).intersected(buffer_.rect());
    if (image.format() == QImage::Format_RGB32 && !target.isEmpty()) {
        // Opaque: copied row by row, without QPainter's strips for its thread pool.
        const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
        for (int y = target.top(); y <= target.bottom(); ++y) {
            std::memcpy(buffer_.scanLine(y) + target.left() * static_cast<int>(sizeof(QRgb)),
                        image.constScanLine(y - top) +
                            (target.left() - left) * static_cast<int>(sizeof(QRgb)),
                        bytes);
        }
    } else {
        QPainter painter(&buffer_);
        painter.drawImage(
            QRectF(left / ratio, top / ratio, size.width() / ratio, size.height() / ratio), image);
    }
    UpdatePixels(target);
}

void DrawingSurface::SetMousePointer(Pointer pointer) {
    pointer_ = pointer;
    switch (pointer) {
    case Pointer::Default:
        unsetCursor();
        break;
    case Pointer::NoDrop:
        setCursor(Qt::ForbiddenCursor);
        break;
    case Pointer::Custom:
        setCursor(mouseIcon_);
        break;
    }
}

void DrawingSurface::SetMouseIcon(const QCursor& icon) {
    mouseIcon_ = icon;
    if (pointer_ == Pointer::Custom) {
        setCursor(mouseIcon_);
    }
}

const QImage& DrawingSurface::buffer() {
    PrepareBuffer();
    return buffer_;
}

float DrawingSurface::UnitsPerPixel(float units) const {
    return units / static_cast<float>(std::max(1.0, interiorSize().height()));
}

QPointF DrawingSurface::ToPixels(QPointF user) const {
    const QSizeF interior = interiorSize();
    return {user.x() * interior.width() / scaleWidth_, user.y() * interior.height() / scaleHeight_};
}

QPointF DrawingSurface::ToUser(QPointF pixels) const {
    const QSizeF interior = interiorSize();
    return {interior.width() > 0 ? pixels.x() * scaleWidth_ / interior.width() : 0.0,
            interior.height() > 0 ? pixels.y() * scaleHeight_ / interior.height() : 0.0};
}

QRectF DrawingSurface::ToPixels(const QRectF& user) const {
    return {ToPixels(user.topLeft()), ToPixels(user.bottomRight())};
}

void DrawingSurface::SetKeyboardCursor(std::optional<QRectF> area, CursorLook look) {
    if (area == cursorArea_ && look == cursorLook_) {
        return;
    }
    if (cursorArea_) {
        update(CursorRect());
    }
    cursorArea_ = area;
    cursorLook_ = look;
    if (cursorArea_) {
        update(CursorRect());
    }
}

QRect DrawingSurface::CursorRect() const {
    const QRectF pixels = ToPixels(*cursorArea_).translated(contentsRect().topLeft());
    return pixels.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(contentsRect());
}

// Two tones, white under black dashes, so that the cursor shows on every
// colour of block; a dashed single cell cannot pass for the selection
// marker, a solid outline of a whole group.
void DrawingSurface::PaintKeyboardCursor(QPainter& painter) const {
    constexpr qreal width = 2;
    const QRectF cell = ToPixels(*cursorArea_).translated(contentsRect().topLeft());
    const QRectF outline = cell.adjusted(width, width, -width, -width);
    if (outline.width() <= 0 || outline.height() <= 0) {
        return;
    }
    painter.save();
    painter.setClipRect(contentsRect());
    painter.setBrush(Qt::NoBrush);
    for (const Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine}) {
        QPen pen(style == Qt::SolidLine ? Qt::white : Qt::black, width, style, Qt::FlatCap,
                 Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(outline);
        if (cursorLook_ == CursorLook::Refused) {
            painter.drawLine(outline.topLeft(), outline.bottomRight());
        }
    }
    painter.restore();
}

bool DrawingSurface::event(QEvent* event) {
    if (inputLocked_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return QFrame::event(event);
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    PrepareBuffer();
    QPainter painter(this);
    // Each changed rectangle on its own: their bounding box would copy all
    // that lies between the old and the new place of a preview.
    for (const QRect& rect : event->region()) {
        const QRect exposed = rect.intersected(contentsRect());
        if (exposed.isEmpty()) {
            continue;
        }
        if (buffer_.isNull()) {
            painter.fillRect(exposed, Qt::white);
            continue;
        }
        const qreal ratio = buffer_.devicePixelRatio();
        const QPointF origin = exposed.topLeft() - contentsRect().topLeft();
        painter.drawImage(QRectF(exposed), buffer_,
                          QRectF(origin * ratio, QSizeF(exposed.size()) * ratio));
    }
    if (cursorArea_) {
        PaintKeyboardCursor(painter);
    }
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers(), event->isAutoRepeat());
}

// Not the base class's handlers: they repaint the whole view at each change
// of focus, and a click moves the focus from one board to the other.
void DrawingSurface::focusInEvent(QFocusEvent* event) {
    emit focusEntered(event->reason());
}

void DrawingSurface::focusOutEvent(QFocusEvent* /*event*/) {}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(ToUser(event->position() - contentsRect().topLeft()), event->button(),
                      event->modifiers());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(ToUser(event->position() - contentsRect().topLeft()), event->buttons(),
                    event->modifiers());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(ToUser(event->position() - contentsRect().topLeft()), event->button(),
                       event->modifiers());
}

void DrawingSurface::PrepareBuffer() {
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = (interiorSize() * ratio).toSize();
    if (buffer_.size() != wanted || buffer_.devicePixelRatio() != ratio) {
        const bool lost = !buffer_.isNull() && buffer_.devicePixelRatio() != ratio;
        buffer_ = QImage();
        if (!wanted.isEmpty()) {
            // Memory that was touched before is used again: fresh memory costs
            // a page fault per 4 KiB at the first fill, more than the fill.
            const auto needed = static_cast<std::size_t>(wanted.width()) *
                                static_cast<std::size_t>(wanted.height());
            if (needed > capacity_ || needed < capacity_ / 4) {
                capacity_ = needed + needed / 4;
                memory_ = std::make_unique_for_overwrite<QRgb[]>(capacity_);
            }
            buffer_ =
                QImage(reinterpret_cast<uchar*>(memory_.get()), wanted.width(), wanted.height(),
                       wanted.width() * static_cast<int>(sizeof(QRgb)), QImage::Format_RGB32);
            buffer_.setDevicePixelRatio(ratio);
        }
        clearPending_ = true;
        if (lost) {
            emit cleared();
            emit drawingLost();
        }
    }
    if (clearPending_ && !buffer_.isNull()) {
        buffer_.fill(Qt::white);
        clearPending_ = false;
    }
}

} // namespace korvel
