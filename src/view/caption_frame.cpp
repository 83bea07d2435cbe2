// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_frame.h"

#include "shaped_text_style.h"

#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTimer>
#include <QTransform>
#include <QtMath>
#include <algorithm>

namespace korvel {

namespace {

// The pieces kept, the most recently drawn first, and the most device pixels
// a piece may hold: a whole box repainted, on show or resize, is drawn
// through the style and not kept.
constexpr std::size_t keptPieces = 4;
constexpr qint64 largestPiece = 64 * 1024;

} // namespace

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setStyle(&ShapedTextStyle::Shared());
}

bool CaptionFrame::event(QEvent* event) {
    // The labels it holds keep their texts shaped too.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* label = qobject_cast<QLabel*>(static_cast<QChildEvent*>(event)->child());
            label != nullptr && label->style() != &ShapedTextStyle::Shared()) {
            label->setStyle(&ShapedTextStyle::Shared());
        }
    }
    return QGroupBox::event(event);
}

void CaptionFrame::DrawStyleFrame(QStylePainter& painter, const QStyleOptionGroupBox& option) {
    QStyleOptionGroupBox frameOnly = option;
    frameOnly.subControls = QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &frameOnly, &painter, this);
}

const CaptionFrame::Piece& CaptionFrame::PieceOver(const QRect& rect,
                                                   const QStyleOptionGroupBox& option) {
    // A kept piece over more than the rectangle serves it too: the paint's
    // clip keeps its picture to what is repainted.
    const auto found = std::find_if(pieces_.begin(), pieces_.end(),
                                    [&](const Piece& piece) { return piece.rect.contains(rect); });
    if (found != pieces_.end()) {
        std::rotate(pieces_.begin(), found, found + 1);
        return pieces_.front();
    }
    const qreal ratio = frameKey_.ratio;
    const QPointF phase = frameKey_.phase;
    Piece piece{rect,
                QRectF(QPointF(rect.topLeft()) * ratio + phase, QSizeF(rect.size()) * ratio)
                    .toAlignedRect(),
                {}};
    piece.picture = QPixmap(piece.pixels.size());
    piece.picture.setDevicePixelRatio(ratio);
    piece.picture.fill(Qt::transparent);
    {
        // A style painter, as the group box's own: it smooths scaled pictures.
        QStylePainter painter(&piece.picture, this);
        painter.translate((phase - QPointF(piece.pixels.topLeft())) / ratio);
        DrawStyleFrame(painter, option);
    }
    if (pieces_.size() == keptPieces) {
        pieces_.pop_back();
    }
    pieces_.insert(pieces_.begin(), std::move(piece));
    return pieces_.front();
}

bool CaptionFrame::UseKey(const QStyleOptionGroupBox& option, QPointF phase) {
    const FrameKey key{size(),
                       devicePixelRatioF(),
                       phase,
                       option.state,
                       option.palette.cacheKey(),
                       option.palette.currentColorGroup(),
                       !option.text.isEmpty()};
    if (key == frameKey_) {
        return false;
    }
    frameKey_ = key;
    pieces_.clear();
    return true;
}

void CaptionFrame::PrepareRepaints() {
    prepareArmed_ = false;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Laid out anew since the paint that asked for them, the frame keeps
    // its place within a device pixel as a rule; where it does not, the next
    // paint finds the pieces drawn for another place and drops them.
    UseKey(option, frameKey_.phase);
    QRect labels;
    for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        labels |= label->geometry();
    }
    const qreal ratio = frameKey_.ratio;
    for (const QRect& strip : {QRect(0, 0, width(), contentsRect().top()), labels & rect()}) {
        if (!strip.isEmpty() &&
            qint64(strip.width()) * strip.height() * ratio * ratio <= largestPiece) {
            PieceOver(strip, option);
        }
    }
}

void CaptionFrame::DrawFrame(QStylePainter& painter, const QStyleOptionGroupBox& option,
                             const QRegion& region) {
    const qreal ratio = devicePixelRatioF();
    const QTransform toDevice = painter.deviceTransform();
    const bool onDevicePixels = toDevice.type() <= QTransform::TxScale &&
                                qFuzzyCompare(toDevice.m11(), ratio) &&
                                qFuzzyCompare(toDevice.m22(), ratio);
    if (!onDevicePixels) {
        DrawStyleFrame(painter, option);
        return;
    }
    // A frame whose top left falls between device pixels is drawn there as
    // the style would draw it, and laid on whole pixels unscaled.
    if (UseKey(option, QPointF(toDevice.dx() - std::floor(toDevice.dx()),
                               toDevice.dy() - std::floor(toDevice.dy()))) &&
        !prepareArmed_) {
        prepareArmed_ = true;
        QTimer::singleShot(0, this, &CaptionFrame::PrepareRepaints);
    }
    // One piece over the whole of what is repainted: pieces side by side
    // would share the device pixels between them at a ratio that is not
    // whole, and lay the frame's translucent picture there twice.
    const QRect bounds = region.boundingRect();
    if (qint64(bounds.width()) * bounds.height() * ratio * ratio > largestPiece) {
        DrawStyleFrame(painter, option);
        return;
    }
    const Piece& piece = PieceOver(bounds, option);
    painter.drawPixmap((QPointF(piece.pixels.topLeft()) - frameKey_.phase) / ratio, piece.picture);
}

void CaptionFrame::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    if (option.subControls.testFlag(QStyle::SC_GroupBoxFrame)) {
        DrawFrame(painter, option, event->region());
    }
    option.subControls.setFlag(QStyle::SC_GroupBoxFrame, false);
    if (option.subControls == QStyle::SC_None) {
        return;
    }
    // The caption lies outside what the box holds: a label repainted inside
    // leaves it as it is.
    if (!(event->region() - contentsRect()).isEmpty()) {
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    }
}

void CaptionFrame::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        pieces_.clear();
        break;
    default:
        break;
    }
}

} // namespace korvel
