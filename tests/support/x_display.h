// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace korvel {

// What the X server hands back, to be freed with free().
template <typename T> using XReply = std::unique_ptr<T, decltype(&std::free)>;

// The X display as the tools that watch and drive the real game from outside
// see it, as a desktop would: windows found by their titles as they are mapped,
// their sizes and pixels, and the close a window manager asks for.
class XDisplay {
public:
    struct Size {
        std::uint16_t width = 0;
        std::uint16_t height = 0;
    };
    struct Mapped {
        xcb_window_t window = XCB_WINDOW_NONE;
        // When the server's report of the mapping arrived.
        std::chrono::steady_clock::time_point at;
    };

    // Connects to the display DISPLAY names.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // False, said on standard error, when there is no display to talk to.
    bool Connected() const;
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t Atom(const char* name) const;

    // From now on the server reports every top-level window that is mapped.
    void WatchMappings();
    // The first window of the title mapped since WatchMappings; none when the
    // display closes first. Other events are dropped.
    std::optional<Mapped> AwaitMapped(const std::string& title) const;
    // The windows mapped since the last call, as they were reported.
    std::vector<xcb_window_t> NewlyMapped() const;

    std::string Title(xcb_window_t window) const;
    std::optional<Size> WindowSize(xcb_window_t window) const;
    bool Shown(xcb_window_t window) const;
    // The window's pixels as the server keeps them; empty when it has none.
    std::vector<std::uint8_t> Picture(xcb_window_t window, Size size) const;

    // Sends the WM_DELETE_WINDOW message a window manager sends for a click on
    // the title bar's close box; false when there is no such window.
    bool AskToClose(xcb_window_t window) const;

private:
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t netName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
};

} // namespace korvel
