// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPalette>

namespace korvel {

enum class Look { Light, Dark };

// The desktop a test stands on: Fusion with a light or the usual dark
// palette, and the desktop font at points, or the toolkit's own size; both
// put back afterwards.
class DesktopLook {
public:
    explicit DesktopLook(Look look, double points = 0);
    ~DesktopLook();
    DesktopLook(const DesktopLook&) = delete;
    DesktopLook& operator=(const DesktopLook&) = delete;

    // The dark palette Fusion is usually given.
    static QPalette DarkPalette();

private:
    QPalette palette_;
    QFont font_;
};

} // namespace korvel
