// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_display.h"

#include <cstdio>
#include <cstring>

namespace korvel {

// Watches and drives the windows of an X server over one xcb connection. The constructor opens it
// and looks up the two atoms that Title needs; xcb_connect reports failure through the connection
// object, not a null pointer, and then the root and the atoms stay at none, so callers ask
// Connected first. WatchMappings must run before AwaitMapped or NewlyMapped, which take events off
// the same queue, so an event read by one is gone for the other. The remaining queries each wait
// for the server's reply and turn a failed one into an empty result or false.
XDisplay::XDisplay() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    netName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
}

// A connection that failed to open is also an object that xcb_disconnect has to free.
XDisplay::~XDisplay() {
    xcb_disconnect(connection_);
}

bool XDisplay::Connected() const {
    if (xcb_connection_has_error(connection_) != 0) {
        std::fprintf(stderr, "cannot open the display\n");
        return false;
    }
    return true;
}

// The 0 lets the server create an atom it does not know yet, so none comes back just when the
// request itself fails.
xcb_atom_t XDisplay::Atom(const char* name) const {
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void XDisplay::WatchMappings() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // No reply is awaited here, so without the flush the request could stay in the client's buffer
    // while AwaitMapped waits for events.
    xcb_flush(connection_);
}

std::optional<XDisplay::Mapped> XDisplay::AwaitMapped(const std::string& title) const {
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const XReply<xcb_generic_event_t> owned(event, &std::free);
        // The top bit marks events sent by another client and is masked off before the type is
        // compared.
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        // Taken before the title is asked for, which costs a round trip.
        const auto at = std::chrono::steady_clock::now();
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        // The title is read once, right after the mapping: a window that gets its title later is
        // passed over.
        if (Title(window) == title) {
            return Mapped{window, at};
        }
    }
    return std::nullopt;
}

std::vector<xcb_window_t> XDisplay::NewlyMapped() const {
    std::vector<xcb_window_t> mapped;
    // Polling returns null as soon as no event is queued, so this does not wait.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            mapped.push_back(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        }
        std::free(event);
    }
    return mapped;
}

std::string XDisplay::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
    const XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 256), nullptr),
        &std::free);
    if (reply == nullptr) {
        return {};
    }
    // The value has no terminating zero, so its length goes along. A property of another type than
    // asked for has length 0 and gives an empty string.
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

std::string XDisplay::Title(xcb_window_t window) const {
    std::string title = Property(window, netName_, utf8_);
    return title.empty() ? Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
}

std::optional<XDisplay::Size> XDisplay::WindowSize(xcb_window_t window) const {
    const XReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
        &std::free);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    return Size{geometry->width, geometry->height};
}

bool XDisplay::Shown(xcb_window_t window) const {
    const XReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window),
                                        nullptr),
        &std::free);
    // Viewable means that the window and all its ancestors are mapped.
    return reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<std::uint8_t> XDisplay::Picture(xcb_window_t window, Size size) const {
    // The server refuses an area that reaches outside the window, so a window that shrank since
    // its size was taken gives an empty picture.
    const XReply<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          size.width, size.height, ~0U),
                            nullptr),
        &std::free);
    if (reply == nullptr) {
        return {};
    }
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    return {data, data + xcb_get_image_data_length(reply.get())};
}

bool XDisplay::AskToClose(xcb_window_t window) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const XReply<xcb_generic_error_t> error(
        xcb_request_check(connection_,
                          xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&message))),
        &std::free);
    return error == nullptr;
}

} // namespace korvel
