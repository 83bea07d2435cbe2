#include "drawing_surface.h"

#include "artwork.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace korvel {

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void DrawingSurface::SetScale(float width, float height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
}

void DrawingSurface::Clear() {
    clearPending_ = true;
    update();
}

void DrawingSurface::Line(QPointF from, QPointF to, Shape shape) {
    Line(from, to, foreColor_, shape);
}

void DrawingSurface::Line(QPointF from, QPointF to, const QColor& colour, Shape shape) {
    PrepareBuffer();
    if (buffer_.isNull()) {
        return;
    }
    QPainter painter(&buffer_);
    if (drawMode_ == DrawMode::XorPen) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    const QPointF a = ToPixels(from);
    const QPointF b = ToPixels(to);
    // Square ends close the corners where the grid's edges meet; mitred joins
    // let a box outline be one figure, so that XOR touches each pixel once.
    const QPen pen(colour, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    switch (shape) {
    case Shape::Line:
        painter.setPen(pen);
        painter.drawLine(a, b);
        break;
    case Shape::Box:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(a, b).normalized());
        break;
    case Shape::FilledBox:
        painter.fillRect(QRectF(a, b).normalized(), colour);
        break;
    }
    update();
}

void DrawingSurface::PaintPicture(const QString& picture, const QRectF& area) {
    PrepareBuffer();
    if (buffer_.isNull()) {
        return;
    }
    // The picture is rendered at the device pixels it covers and copied one to one.
    const qreal ratio = buffer_.devicePixelRatio();
    const QRectF pixels = ToPixels(area).normalized();
    const int left = qRound(pixels.left() * ratio);
    const int top = qRound(pixels.top() * ratio);
    const QSize size(qRound(pixels.right() * ratio) - left, qRound(pixels.bottom() * ratio) - top);
    const QImage image = Artwork::Image(picture, size);
    if (image.isNull()) {
        return;
    }
    QPainter painter(&buffer_);
    painter.drawImage(
        QRectF(left / ratio, top / ratio, size.width() / ratio, size.height() / ratio), image);
    update();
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

void DrawingSurface::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    PrepareBuffer();
    QPainter painter(this);
    if (buffer_.isNull()) {
        painter.fillRect(contentsRect(), Qt::white);
    } else {
        painter.drawImage(contentsRect().topLeft(), buffer_);
    }
}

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
        buffer_ = wanted.isEmpty() ? QImage() : QImage(wanted, QImage::Format_RGB32);
        buffer_.setDevicePixelRatio(ratio);
        clearPending_ = true;
        if (lost) {
            emit drawingLost();
        }
    }
    if (clearPending_ && !buffer_.isNull()) {
        buffer_.fill(Qt::white);
        clearPending_ = false;
    }
}

} // namespace korvel
