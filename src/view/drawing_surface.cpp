// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"

#include "artwork.h"
#include "window_repaint.h"

#include <QBackingStore>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QShowEvent>
#include <QTransform>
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

void DrawingSurface::SetRetainedDrawing(bool retained) {
    retained_ = retained;
    memory_.reset();
    capacity_ = 0;
    buffer_ = QImage();
    rendered_ = QImage();
    record_.Clear();
    pixels_ = QSize();
    ratio_ = 0;
    Clear();
}

void DrawingSurface::Clear() {
    clearPending_ = true;
    update();
    wholeUpdatePending_ = true;
    emit cleared();
}

void DrawingSurface::Line(QPointF from, QPointF to, Shape shape) {
    Line(from, to, foreColor_, shape);
}

void DrawingSurface::Line(QPointF from, QPointF to, const QColor& colour, Shape shape) {
    PrepareBuffer();
    if (pixels_.isEmpty()) {
        return;
    }
    const qreal ratio = ratio_;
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
            const int reach = qCeil(penWidth_ * ratio) + 1;
            Draw(DrawingRecord::Stroke(
                QRect(QPoint(edge(std::min(a.x(), b.x())), edge(std::min(a.y(), b.y()))),
                      QPoint(edge(std::max(a.x(), b.x())), edge(std::max(a.y(), b.y()))))
                    .adjusted(-reach, -reach, reach, reach),
                QLineF(a, b), colour.rgb(), penWidth_, ratio, drawMode_ == DrawMode::XorPen));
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

void DrawingSurface::FillPixels(const QRect& pixels, const QColor& colour) {
    Draw(DrawingRecord::Fill(pixels, colour.rgb(), drawMode_ == DrawMode::XorPen));
}

void DrawingSurface::Draw(DrawingRecord::Operation operation) {
    operation.bounds = operation.bounds.intersected(QRect(QPoint(), pixels_));
    if (operation.bounds.isEmpty()) {
        return;
    }
    const QRect changed = operation.bounds;
    if (retained_) {
        rendered_ = QImage();
        record_.Add(std::move(operation));
    } else {
        DrawingRecord::Apply(operation, buffer_, QPoint(), buffer_.rect());
    }
    UpdatePixels(changed);
}

void DrawingSurface::UpdatePixels(const QRect& pixels) {
    if (wholeUpdatePending_) {
        return;
    }
    const qreal ratio = ratio_;
    const QRect logical = QRectF(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio,
                                 pixels.height() / ratio)
                              .toAlignedRect()
                              .translated(contentsRect().topLeft());
    const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
    updateArea_ += area(logical);
    updateBounds_ |= logical;
    // A third of the interior: a board aged whole goes as one rectangle.
    if (updateArea_ * 3 >= area(contentsRect())) {
        wholeUpdatePending_ = true;
        update(contentsRect());
        return;
    }
    // Blocks side by side, such as the cells around a laid piece, go as the
    // rectangle around them while the grid lines between them are no more
    // than half of it: each rectangle is one more copy to the screen.
    update(updateArea_ * 2 >= area(updateBounds_) ? updateBounds_ : logical);
}

void DrawingSurface::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    WindowRepaint::Join(*this);
}

void DrawingSurface::PaintPicture(const QString& picture, const QRectF& area) {
    PrepareBuffer();
    if (pixels_.isEmpty()) {
        return;
    }
    // The picture is rendered at the device pixels it covers and copied one to one.
    const qreal ratio = ratio_;
    const QRectF pixels = ToPixels(area).normalized();
    const int left = DeviceEdge(pixels.left(), ratio);
    const int top = DeviceEdge(pixels.top(), ratio);
    const QSize size(DeviceEdge(pixels.right(), ratio) - left,
                     DeviceEdge(pixels.bottom(), ratio) - top);
    QImage image = Artwork::Image(picture, size);
    if (image.isNull()) {
        return;
    }
    Draw(DrawingRecord::Picture(QRect(QPoint(left, top), size), std::move(image)));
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
    if (!retained_) {
        return buffer_;
    }
    if (rendered_.isNull() && !pixels_.isEmpty()) {
        rendered_ = QImage(pixels_, QImage::Format_RGB32);
        record_.Replay(rendered_, QPoint(), rendered_.rect(), QColor(Qt::white).rgb());
        rendered_.setDevicePixelRatio(ratio_);
    }
    return rendered_;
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
    }
    if (cursorLook_ == CursorLook::Refused) {
        Artwork::PaintNoEntry(painter, cell);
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

// The border and the drawing go straight into the window's backing store,
// on device pixels: the style's border, drawn in device-independent pixels,
// leaves a column of device pixels unpainted at some ratios, which shows what
// lay there before under an opaque view. Painted elsewhere, as into a grab,
// they go through an image of the exposed part.
void DrawingSurface::paintEvent(QPaintEvent* event) {
    PrepareBuffer();
    updateArea_ = 0;
    updateBounds_ = QRect();
    wholeUpdatePending_ = false;
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    const qreal ratio = devicePixelRatioF();
    QImage* window = nullptr;
    if (QBackingStore* store = backingStore();
        store != nullptr && painter.paintEngine() != nullptr &&
        store->paintDevice() == painter.paintEngine()->paintDevice() &&
        store->paintDevice()->devType() == QInternal::Image &&
        device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio) {
        window = static_cast<QImage*>(store->paintDevice());
        switch (window->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            window = nullptr;
            break;
        }
    }
    if (window != nullptr) {
        const QPointF at = device.map(QPointF(0, 0));
        const QPoint origin(qRound(at.x()), qRound(at.y()));
        painter.end();
        for (const QRect& rect : event->region()) {
            Compose(*window, origin, DeviceRect(rect).translated(origin));
        }
    } else {
        for (const QRect& rect : event->region()) {
            const QRect pixels = DeviceRect(rect);
            if (pixels.isEmpty()) {
                continue;
            }
            QImage part(pixels.size(), QImage::Format_RGB32);
            Compose(part, -pixels.topLeft(), part.rect());
            part.setDevicePixelRatio(ratio);
            painter.drawImage(QRectF(rect), part);
        }
        painter.end();
    }
    if (cursorArea_) {
        QPainter overlay(this);
        PaintKeyboardCursor(overlay);
    }
}

QRect DrawingSurface::DeviceRect(const QRectF& widgetRect) const {
    const qreal ratio = devicePixelRatioF();
    return {
        QPoint(qRound(widgetRect.left() * ratio), qRound(widgetRect.top() * ratio)),
        QPoint(qRound(widgetRect.right() * ratio) - 1, qRound(widgetRect.bottom() * ratio) - 1)};
}

void DrawingSurface::Compose(QImage& target, QPoint origin, const QRect& clip) {
    const QRect outer = DeviceRect(QRectF(rect())).translated(origin);
    const QRect inner = QRect(DeviceRect(QRectF(contentsRect())).topLeft() + origin, pixels_);
    DrawBorder(target, outer, inner, clip);
    const QRect area = inner.intersected(clip).intersected(target.rect());
    if (area.isEmpty()) {
        return;
    }
    if (retained_) {
        record_.Replay(target, inner.topLeft(), area, QColor(Qt::white).rgb());
        return;
    }
    DrawingRecord::Apply(DrawingRecord::Picture(QRect(QPoint(), pixels_), buffer_), target,
                         inner.topLeft(), area);
}

// Two rings, each with its upper left sides in one colour and its lower right
// ones in another, as the style's sunken window panel; each side's device
// pixels shared between the rings, the outer taking the odd one.
void DrawingSurface::DrawBorder(QImage& target, const QRect& outer, const QRect& inner,
                                const QRect& clip) const {
    const QPalette& colours = palette();
    const auto ring = [&](const QRect& r, QMargins widths, const QColor& upperLeft,
                          const QColor& lowerRight) {
        const auto fill = [&](const QRect& band, const QColor& colour) {
            DrawingRecord::Apply(DrawingRecord::Fill(band, colour.rgb()), target, QPoint(), clip);
        };
        const int right = r.right() - widths.right();
        const int bottom = r.bottom() - widths.bottom();
        fill(QRect(QPoint(r.left(), bottom + 1), r.bottomRight()), lowerRight);
        fill(QRect(QPoint(right + 1, r.top()), QPoint(r.right(), bottom)), lowerRight);
        fill(QRect(r.topLeft(), QPoint(right, r.top() + widths.top() - 1)), upperLeft);
        fill(QRect(QPoint(r.left(), r.top() + widths.top()),
                   QPoint(r.left() + widths.left() - 1, bottom)),
             upperLeft);
    };
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QMargins outerRing((frame.left() + 1) / 2, (frame.top() + 1) / 2, (frame.right() + 1) / 2,
                             (frame.bottom() + 1) / 2);
    ring(outer, outerRing, colours.color(QPalette::Dark), colours.color(QPalette::Light));
    ring(outer.marginsRemoved(outerRing), frame - outerRing, colours.color(QPalette::Shadow),
         colours.color(QPalette::Midlight));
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
    if (pixels_ != wanted || ratio_ != ratio) {
        const bool lost = !pixels_.isEmpty() && ratio_ != ratio;
        pixels_ = wanted;
        ratio_ = ratio;
        buffer_ = QImage();
        if (retained_) {
            record_.SetExtent(wanted);
        }
        if (!wanted.isEmpty() && !retained_) {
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
    if (clearPending_) {
        record_.Clear();
        rendered_ = QImage();
        if (!buffer_.isNull()) {
            buffer_.fill(Qt::white);
        }
        clearPending_ = false;
    }
}

} // namespace korvel
