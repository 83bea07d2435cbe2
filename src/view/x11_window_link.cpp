// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_window_link.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace korvel {

namespace {

// What the server hands back, freed as it asks.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The pointer owns a reply the library has allocated. A failed request hands back null, which
// makes an empty pointer whose deleter never runs, so callers test for nullptr before they read.
template <typename T> Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The extended window manager hints' action that takes a state away.
constexpr std::uint32_t stateRemove = 0;
// Tells the manager that an application, not a pager, asks.
constexpr std::uint32_t sourceApplication = 1;

} // namespace

std::unique_ptr<X11WindowLink> X11WindowLink::Attach(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    // The connection is the toolkit's own and only borrowed: nothing here closes it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<X11WindowLink>(new X11WindowLink(window, x11->connection()));
}

// Atom() sends its requests over connection_, so that member has to stay declared ahead of the
// four atoms. The filter goes in last, when every atom it compares with is known.
X11WindowLink::X11WindowLink(QWidget& window, xcb_connection_t* connection)
    : window_(window), connection_(connection), netWmState_(Atom("_NET_WM_STATE")),
      maximisedVert_(Atom("_NET_WM_STATE_MAXIMIZED_VERT")),
      maximisedHorz_(Atom("_NET_WM_STATE_MAXIMIZED_HORZ")),
      frameExtents_(Atom("_NET_FRAME_EXTENTS")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// Needs the application object still alive, so the link has to go before it.
X11WindowLink::~X11WindowLink() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so none
// comes back only when the request fails.
std::uint32_t X11WindowLink::Atom(const char* name) const {
    const auto reply = Take(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

// internalWinId() does not create a native window as winId() would; it gives 0, the same as
// XCB_WINDOW_NONE, until there is one. It is asked anew each time because the toolkit may replace
// the native window.
std::uint32_t X11WindowLink::NativeId() const {
    return static_cast<std::uint32_t>(window_.internalWinId());
}

bool X11WindowLink::ButtonHeld() const {
    const std::uint32_t id = NativeId();
    if (id == XCB_WINDOW_NONE) {
        return false;
    }
    const auto reply =
        Take(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, id), nullptr));
    // The reply's mask holds modifier keys beside the buttons: Shift with button 1 is 0x101, of
    // which 0x100 is left here, and Shift alone leaves 0.
    constexpr std::uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                      XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                      XCB_KEY_BUT_MASK_BUTTON_5;
    return reply != nullptr && (reply->mask & buttons) != 0;
}

std::optional<QSize> X11WindowLink::ServerSize() const {
    const std::uint32_t id = NativeId();
    if (id == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const auto reply =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    if (reply == nullptr) {
        return std::nullopt;
    }
    // The server counts device pixels. At a ratio of 1.5 a width of 1000 becomes 667, and
    // RequestSize would turn that into 1001, so a size taken there and back can differ by a pixel.
    const double ratio = window_.devicePixelRatioF();
    return QSize(static_cast<int>(std::lround(reply->width / ratio)),
                 static_cast<int>(std::lround(reply->height / ratio)));
}

void X11WindowLink::RequestSize(QSize size) {
    const std::uint32_t id = NativeId();
    if (id == XCB_WINDOW_NONE) {
        return;
    }
    const double ratio = window_.devicePixelRatioF();
    // The server reads the values in the order of the mask's bits, width before height.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(std::lround(size.width() * ratio)),
                                    static_cast<std::uint32_t>(std::lround(size.height() * ratio))};
    // The size alone: the position stays where the manager has put the frame.
    xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // No reply is awaited, so without the flush the request could stay in the output buffer.
    xcb_flush(connection_);
}

bool X11WindowLink::Maximised() const {
    const std::uint32_t id = NativeId();
    if (id == XCB_WINDOW_NONE) {
        return false;
    }
    const auto reply = Take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, id, netWmState_, XCB_ATOM_ATOM, 0, 64),
        nullptr));
    // A window without the property gets a reply of format 0 and counts as not maximised.
    if (reply == nullptr || reply->format != 32) {
        return false;
    }
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 12 bytes are three states.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (states[i] == maximisedVert_ || states[i] == maximisedHorz_) {
            return true;
        }
    }
    return false;
}

void X11WindowLink::EndMaximise() {
    const std::uint32_t id = NativeId();
    if (id == XCB_WINDOW_NONE) {
        return;
    }
    // Read only for the root window it names, to which the message goes.
    const auto geometry =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    if (geometry == nullptr) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = netWmState_;
    message.data.data32[0] = stateRemove;
    // One message can name two states, so both directions end together.
    message.data.data32[1] = maximisedVert_;
    message.data.data32[2] = maximisedHorz_;
    message.data.data32[3] = sourceApplication;
    // A state change goes to the root window, where the manager listens for it.
    xcb_send_event(connection_, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

bool X11WindowLink::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: 0x9c and 0x1c are both a property change.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != NativeId() || notify->window == XCB_WINDOW_NONE) {
        return false;
    }
    // The toolkit handles the event after this filter: the signals wait for it.
    if (notify->atom == netWmState_) {
        QMetaObject::invokeMethod(this, &X11WindowLink::stateChanged, Qt::QueuedConnection);
    } else if (notify->atom == frameExtents_) {
        QMetaObject::invokeMethod(this, &X11WindowLink::frameReported, Qt::QueuedConnection);
    }
    // False passes the event on, since the toolkit needs it too.
    return false;
}

} // namespace korvel
