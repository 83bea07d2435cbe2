// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QPalette>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <vector>

class QStylePainter;

namespace korvel {

// A group box that looks exactly as the style draws one, but keeps the
// style's picture of the few strips of its frame that are repainted again and
// again: the caption's strip, and the places of the labels it holds. Drawing
// the frame through the style looks up the style's picture file and lays out
// the caption's text at each paint, for the strip under a changed label as
// well as for a changed caption; the caption itself is drawn afresh, from a
// shaped text kept between paints, as are the texts of the labels it holds.
class CaptionFrame final : public QGroupBox {
public:
    explicit CaptionFrame(const QString& title, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the style's frame depends on; `phase` is how far into a device
    // pixel the frame's top left falls.
    struct FrameKey {
        QSize size;
        qreal ratio = 0;
        QPointF phase;
        QStyle::State state;
        qint64 palette = 0;
        QPalette::ColorGroup group = QPalette::Active;
        bool titled = false;
        bool operator==(const FrameKey&) const = default;
    };
    // The frame's device pixels over one rectangle of the box.
    struct Piece {
        QRect rect;
        QRect pixels;
        QPixmap picture;
    };

    // The frame alone, as the style draws it.
    void DrawStyleFrame(QStylePainter& painter, const QStyleOptionGroupBox& option);
    void DrawFrame(QStylePainter& painter, const QStyleOptionGroupBox& option,
                   const QRegion& region);
    const Piece& PieceOver(const QRect& rect, const QStyleOptionGroupBox& option);
    // What the frame looks like with its top left that far into a device
    // pixel; true when that is new, and the kept pictures were dropped.
    bool UseKey(const QStyleOptionGroupBox& option, QPointF phase);
    // Keeps the pictures of the strips a move repaints, the caption's and
    // the one over the labels it holds, before the next move asks for them.
    void PrepareRepaints();

    FrameKey frameKey_;
    bool prepareArmed_ = false;
    std::vector<Piece> pieces_;
};

} // namespace korvel
