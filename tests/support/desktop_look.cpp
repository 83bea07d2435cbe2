// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace korvel {

// Swaps the application-wide look for the lifetime of one object. The palette and font in force
// are copied before anything changes, and the destructor sets those copies again. The style is set
// before the palette because the light look asks the current style for its standard palette. A
// points value of zero or less leaves the font alone.
DesktopLook::DesktopLook(Look look, double points)
    : palette_(QApplication::palette()), font_(QApplication::font()) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(look == Look::Dark ? DarkPalette()
                                                : QApplication::style()->standardPalette());
    if (points > 0) {
        QFont font = font_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
}

DesktopLook::~DesktopLook() {
    // Restores what this object found, so objects whose lifetimes overlap must end in reverse
    // order of creation.
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
}

QPalette DesktopLook::DarkPalette() {
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor disabled(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // The setColor calls without a group fill the active, inactive and disabled groups alike, so
    // these overrides must come last: Text is white everywhere first, then grey in the disabled
    // group alone.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

} // namespace korvel
