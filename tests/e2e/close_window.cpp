// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a top-level window to close as a click on its title bar's close box
// does: the window manager's WM_DELETE_WINDOW message. The virtual display of
// the end-to-end tests runs no window manager to send it.
// Usage: close_window <window id>
#include "x_display.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const korvel::XDisplay display;
    if (!display.Connected()) {
        return 1;
    }
    if (!display.AskToClose(window)) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
