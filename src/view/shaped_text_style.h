// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QProxyStyle>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace korvel {

// The application's style, drawing a one-line text from a layout it keeps:
// the captions, figures and panels the window repaints at every move are
// laid out and shaped once, not at each paint. The text goes to the very
// place and pixels the style's own drawing of it gives; a text it cannot
// draw so (a mnemonic, several lines, wrapping, a rotated painter, a
// disabled text the style etches) is drawn by the style.
class ShapedTextStyle final : public QProxyStyle {
public:
    // One for the whole program, which lives as long as the application.
    static ShapedTextStyle& Shared();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    ShapedTextStyle();

    struct Shaped {
        QString text;
        QFont font;
        qreal ratio = 0;
        int dpi = 0;
        std::unique_ptr<QTextLayout> layout;
        qreal width = 0;
        qreal height = 0;
    };
    const Shaped& ShapedFor(const QString& text, const QFont& font, QPaintDevice* device) const;

    // The most recently drawn first.
    mutable std::vector<Shaped> shaped_;
};

} // namespace korvel
