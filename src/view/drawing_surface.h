// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_record.h"

#include <QColor>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

class QPainter;

namespace korvel {

// A picture that keeps what was drawn on it: the boards, the piece view and
// the dialogs' previews. Drawing goes into a back buffer at the interior's
// size times the device pixel ratio, or, for a view that retains its drawing,
// into a record of the drawing operations that painting replays straight into
// the window's backing store; either way in user units of a scale (0,0)-(w,h),
// with pen widths and margins in device-independent pixels. Painting draws
// the sunken border and the drawing on the device pixels and lays the
// keyboard cursor over them.
class DrawingSurface : public QFrame {
    Q_OBJECT

public:
    enum class DrawMode { CopyPen, XorPen };
    enum class Shape { Line, Box, FilledBox };
    enum class Pointer { Default, NoDrop, Custom };
    // A keyboard cursor's look: Refused bears the no-entry sign, as the no-drop pointer does.
    enum class CursorLook { Plain, Refused };

    explicit DrawingSurface(QWidget* parent = nullptr);

    // The interior maps to x 0..width left to right and y 0..height top to bottom.
    void SetScale(float width, float height);
    float scaleWidth() const { return scaleWidth_; }
    float scaleHeight() const { return scaleHeight_; }
    // The interior in device-independent pixels, from which callers turn pixel
    // margins into user units.
    QSizeF interiorSize() const { return contentsRect().size(); }
    // How many user units one pixel of the interior's height is when `units`
    // span that height; an interior not laid out yet counts as one pixel high.
    float UnitsPerPixel(float units) const;

    // Everything white.
    void Clear();
    // In the foreground colour.
    void Line(QPointF from, QPointF to, Shape shape = Shape::Line);
    void Line(QPointF from, QPointF to, const QColor& colour, Shape shape = Shape::Line);
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    void SetPenWidth(int pixels) { penWidth_ = pixels; }
    void SetForeColor(const QColor& colour) { foreColor_ = colour; }
    // Stretches the named artwork into area.
    void PaintPicture(const QString& picture, const QRectF& area);

    void SetMousePointer(Pointer pointer);
    Pointer mousePointer() const { return pointer_; }
    // Becomes the custom pointer.
    void SetMouseIcon(const QCursor& icon);
    const QCursor& mouseIcon() const { return mouseIcon_; }

    // The busy lock: while locked the surface takes no mouse or key input.
    // Unlike a disabled widget it keeps the keyboard focus, and locking sends
    // no pixels.
    void SetInputLocked(bool locked) { inputLocked_ = locked; }
    bool inputLocked() const { return inputLocked_; }

    // The keyboard cursor around area, in user units; none hides it. It lies
    // over the drawing rather than in it, so no redraw of the drawing takes it
    // off, and it follows every change of size and pixel ratio.
    void SetKeyboardCursor(std::optional<QRectF> area, CursorLook look = CursorLook::Plain);
    std::optional<QRectF> keyboardCursor() const { return cursorArea_; }
    CursorLook keyboardCursorLook() const { return cursorLook_; }

    // Keeps no back buffer: what is drawn is kept as its drawing operations
    // and painted from them, for views large enough that a second copy of
    // their pixels would cost more than drawing them again. Starts afresh.
    void SetRetainedDrawing(bool retained);
    bool retainedDrawing() const { return retained_; }

    // Whether a repaint was asked for since the last paint, and whether of
    // the whole interior.
    bool repaintPending() const { return wholeUpdatePending_ || updateArea_ > 0; }
    bool wholeRepaintPending() const { return wholeUpdatePending_; }

    // The drawing as it will be shown, at the interior's device pixels. It
    // lives in the surface's memory: take a copy() to keep it past the next
    // drawing.
    const QImage& buffer();
    // The interior position, in device-independent pixels, of a point in user units.
    QPointF ToPixels(QPointF user) const;
    QPointF ToUser(QPointF pixels) const;

signals:
    // Positions in user units, relative to the interior; outside 0..w, 0..h
    // while a held button keeps the mouse beyond the edge.
    void mousePressed(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMoved(QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The screen's pixel ratio changed and the drawing was lost: it must be drawn again.
    void drawingLost();
    // Everything drawn so far is gone, by Clear or by drawingLost.
    void cleared();
    // A key pressed while the surface has the focus and is not locked.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void focusEntered(Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Brings the drawing to the interior's size and ratio and carries out a
    // pending Clear, which costs one fill however often it was asked for.
    void PrepareBuffer();
    QRectF ToPixels(const QRectF& user) const;
    // Fills device pixels of the drawing in the current draw mode.
    void FillPixels(const QRect& pixels, const QColor& colour);
    // Into the buffer, or into the record and asks for its pixels.
    void Draw(DrawingRecord::Operation operation);
    // Asks for a repaint of just the device pixels that changed: a move
    // touches a few cells, and copying the whole view would cost more than
    // drawing them. Once the pixels asked for since the last paint reach a
    // share of the interior, or of the rectangle around them, that rectangle
    // is asked for whole: one reaches the screen faster than a hundred small
    // ones.
    void UpdatePixels(const QRect& pixels);
    // The device pixels, from the widget's top left, of a rectangle of the widget.
    QRect DeviceRect(const QRectF& widgetRect) const;
    // Draws the border and the drawing where they reach clip in target, with
    // the widget's top left at origin; all in device pixels.
    void Compose(QImage& target, QPoint origin, const QRect& clip);
    void DrawBorder(QImage& target, const QRect& outer, const QRect& inner,
                    const QRect& clip) const;
    // The widget pixels the keyboard cursor covers.
    QRect CursorRect() const;
    void PaintKeyboardCursor(QPainter& painter) const;

    std::unique_ptr<QRgb[]> memory_;
    std::size_t capacity_ = 0;
    QImage buffer_;
    bool retained_ = false;
    DrawingRecord record_;
    // buffer() of a retained drawing, rendered when asked for.
    QImage rendered_;
    QSize pixels_;
    qreal ratio_ = 0;
    bool clearPending_ = true;
    qint64 updateArea_ = 0;
    QRect updateBounds_;
    bool wholeUpdatePending_ = false;
    float scaleWidth_ = 1;
    float scaleHeight_ = 1;
    DrawMode drawMode_ = DrawMode::CopyPen;
    int penWidth_ = 1;
    QColor foreColor_ = Qt::black;
    Pointer pointer_ = Pointer::Default;
    QCursor mouseIcon_;
    bool inputLocked_ = false;
    std::optional<QRectF> cursorArea_;
    CursorLook cursorLook_ = CursorLook::Plain;
};

} // namespace korvel
