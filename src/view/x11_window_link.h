// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;
struct xcb_connection_t;

namespace korvel {

// A top-level window as the X server and the window manager have it, where
// the toolkit does not tell: whether the manager may still hold an
// interactive drag of the border, the size the server gives the window while
// the manager ignores the window's own requests, a maximise in one direction
// only, and the frame the manager reports around the window.
class X11WindowLink : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The link for window, or none where the program does not run on X11.
    static std::unique_ptr<X11WindowLink> Attach(QWidget& window);
    ~X11WindowLink() override;
    X11WindowLink(const X11WindowLink&) = delete;
    X11WindowLink& operator=(const X11WindowLink&) = delete;

    // A pointer button is down: a manager that resizes interactively keeps
    // the border until it comes up, and ignores the window's requests meanwhile.
    bool ButtonHeld() const;
    // The window's size on the server, in the window's own pixels; none when
    // the window has no native window yet or the server does not answer.
    std::optional<QSize> ServerSize() const;
    // Asks for this size directly, past the toolkit, which takes a request it
    // sent as granted even when the manager ignored it.
    void RequestSize(QSize size);
    // Maximised in at least one direction, as the manager's state has it.
    bool Maximised() const;
    // Asks the manager to end a maximise in either direction.
    void EndMaximise();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The manager changed the window's state. Sent once the toolkit has seen
    // the change as well.
    void stateChanged();
    // The manager reported the frame it draws around the window; the
    // toolkit's frame geometry includes it by the time this is sent.
    void frameReported();

private:
    X11WindowLink(QWidget& window, xcb_connection_t* connection);
    std::uint32_t Atom(const char* name) const;
    std::uint32_t NativeId() const;

    QWidget& window_;
    xcb_connection_t* connection_;
    std::uint32_t netWmState_;
    std::uint32_t maximisedVert_;
    std::uint32_t maximisedHorz_;
    std::uint32_t frameExtents_;
};

} // namespace korvel
