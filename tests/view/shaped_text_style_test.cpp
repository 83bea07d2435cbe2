// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaped_text_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// A text drawn from the kept layout has the pixels of the style's own: the
// window's captions, figures and panels, a leading space, a text wider than
// its rectangle, at every alignment the window uses, in plain and bold
// fonts of the sizes the status bar shrinks to, at ratios 1, 1.5 and 2; and
// the same again, drawn from the layout kept the first time.
TEST(ShapedTextStyle, DrawsTheStylesPixels) {
    const QStringList texts{QStringLiteral("Dump : 380"),
                            QStringLiteral("Korvel : 12"),
                            QStringLiteral(" Score"),
                            QStringLiteral("1234"),
                            QStringLiteral("Freier Platz im Dump : 12"),
                            QStringLiteral("Score factor : 1.25"),
                            QStringLiteral("Wg")};
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                              Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                              Qt::AlignLeft | Qt::TextShowMnemonic};
    const ShapedTextStyle& shaped = ShapedTextStyle::Shared();
    QStyle* own = QApplication::style();
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, QColor(20, 40, 60));
    for (int pass = 0; pass < 2; ++pass) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            for (const bool bold : {false, true}) {
                for (const qreal points : {6.5, 9.0, 11.0}) {
                    for (const QString& text : texts) {
                        for (const int alignment : alignments) {
                            SCOPED_TRACE(testing::Message()
                                         << text.toStdString() << " ratio " << ratio << " bold "
                                         << bold << " points " << points << " alignment "
                                         << alignment);
                            QFont font = QApplication::font();
                            font.setPointSizeF(points);
                            font.setBold(bold);
                            QImage expected(160, 30, QImage::Format_RGB32);
                            expected.setDevicePixelRatio(ratio);
                            expected.fill(Qt::white);
                            QImage drawn = expected.copy();
                            const QRect rect(3, 5, 89, 17);
                            for (const auto& [image, style] :
                                 {std::pair<QImage*, const QStyle*>{&expected, own},
                                  std::pair<QImage*, const QStyle*>{&drawn, &shaped}}) {
                                QPainter painter(image);
                                painter.setFont(font);
                                style->drawItemText(&painter, rect, alignment, palette, true, text,
                                                    QPalette::WindowText);
                            }
                            ASSERT_EQ(drawn, expected);
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace korvel
