// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

namespace korvel {

// The offscreen platform's own screen is 800 x 600, and a window on it stays
// within it. Unless QT_QPA_PLATFORM already names a platform, this makes the
// offscreen platform's screen 8000 x 2400, room for the game's window at 2160
// pixels high; the screen's description lives in `folder`, which must outlive
// the application. Call it before the application is made.
void UseLargeOffscreenScreen(const QTemporaryDir& folder);

} // namespace korvel
