// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaped_text_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace korvel {

namespace {

// Two captions, two figures and four panels change at a move; the rest of
// the window's texts stay.
constexpr std::size_t keptTexts = 48;

} // namespace

// Given a name, QProxyStyle makes a style of its own; given the application's style object, it
// would take that object over. The parent qApp deletes this style along with the application.
ShapedTextStyle::ShapedTextStyle() : QProxyStyle(QApplication::style()->name()) {
    setParent(qApp);
}

ShapedTextStyle& ShapedTextStyle::Shared() {
    // The QPointer turns null when the application deletes the style, so a later call makes a new
    // one and does not return a dangling reference.
    static QPointer<ShapedTextStyle> shared;
    if (shared.isNull()) {
        shared = new ShapedTextStyle;
    }
    return *shared;
}

// Laid out as the painter lays out a text it draws in a rectangle: one line
// of unlimited width, as high as the font's ascent and descent.
const ShapedTextStyle::Shaped& ShapedTextStyle::ShapedFor(const QString& text, const QFont& font,
                                                          QPaintDevice* device) const {
    const qreal ratio = device->devicePixelRatioF();
    // Ratio and DPI belong to the key because the same text and font are shaped differently for
    // another device.
    const auto found = std::find_if(shaped_.begin(), shaped_.end(), [&](const Shaped& shaped) {
        return shaped.ratio == ratio && shaped.dpi == device->logicalDpiY() &&
               shaped.text == text && shaped.font == font;
    });
    if (found != shaped_.end()) {
        // Moves the hit to the front and the ones before it back by one: A B C with C found
        // becomes C A B. The last entry is thus the one longest undrawn, which is the one dropped
        // when the store is full.
        std::rotate(shaped_.begin(), found, found + 1);
        return shaped_.front();
    }
    Shaped shaped{
        text, font, ratio, device->logicalDpiY(), std::make_unique<QTextLayout>(text, font, device),
        0,    0};
    QTextLayout& layout = *shaped.layout;
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    shaped.width = line.naturalTextWidth();
    // Not the line's height, which is rounded up to whole pixels.
    shaped.height = line.ascent() + line.descent();
    if (shaped_.size() == keptTexts) {
        shaped_.pop_back();
    }
    // The reference returned points into the vector and holds only until the next call, which may
    // move or drop entries.
    shaped_.insert(shaped_.begin(), std::move(shaped));
    return shaped_.front();
}

void ShapedTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                   const QPalette& palette, bool enabled, const QString& text,
                                   QPalette::ColorRole textRole) const {
    // The mnemonic flags may pass because a text with an ampersand goes to the style anyway, so
    // they change nothing here.
    constexpr int placing = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask |
                            Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    const bool plain = !text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('\n')) &&
                       !text.contains(QLatin1Char('\t')) && !text.contains(QChar::LineSeparator);
    const bool etched = !enabled && (proxy()->styleHint(SH_DitherDisabledText) != 0 ||
                                     proxy()->styleHint(SH_EtchDisabledText) != 0);
    // AlignJustify lies within the horizontal mask and needs a test of its own. Right-to-left text
    // goes to the style because the placing below takes left and right literally.
    if (text.isEmpty() || !plain || etched || (flags & ~placing) != 0 ||
        (flags & Qt::AlignJustify) != 0 || painter->transform().type() > QTransform::TxScale ||
        painter->layoutDirection() == Qt::RightToLeft || text.isRightToLeft()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const Shaped& shaped = ShapedFor(text, painter->font(), painter->device());
    const QTextLine line = shaped.layout->lineAt(0);
    // The advance places the text, while the natural width only measures the box for the clip
    // test. In a rectangle 100 wide, an advance of 60 and a natural width of 62 give, when
    // centred, across 20 and box 19.
    const qreal advance = line.horizontalAdvance();
    qreal across = 0;
    qreal box = 0;
    if ((flags & Qt::AlignRight) != 0) {
        across = rect.width() - advance;
        box = rect.width() - shaped.width;
    } else if ((flags & Qt::AlignHCenter) != 0) {
        across = (rect.width() - advance) / 2;
        box = (rect.width() - shaped.width) / 2;
    }
    qreal down = 0;
    if ((flags & Qt::AlignBottom) != 0) {
        down = rect.height() - shaped.height;
    } else if ((flags & Qt::AlignVCenter) != 0) {
        // Negative for a text taller than its rectangle: a height of 20 in 16 gives -2, so the
        // overhang is shared between top and bottom.
        down = (rect.height() - shaped.height) / 2;
    }
    painter->save();
    if (textRole != QPalette::NoRole) {
        painter->setPen(QPen(palette.brush(textRole), painter->pen().widthF()));
    }
    // A text wider or taller than its rectangle is cut at it, as the style's is.
    if (!QRectF(rect).contains(
            QRectF(rect.x() + box, rect.y() + down, shaped.width, shaped.height))) {
        // Intersecting keeps a clip the caller has set; replacing it could paint outside that
        // area.
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(painter, QPointF(rect.x() + across, rect.y() + down));
    painter->restore();
}

} // namespace korvel
