# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that read the game through the accessibility bus, after
# game_session.sh and its enter_game_session: a session bus of the test's own on the socket
# that DBUS_SESSION_BUS_ADDRESS names in the runtime folder, and the AT-SPI bus beside it with
# accessibility switched on, so that the toolkit exposes the game's widgets and a screen reader
# or pyatspi finds them. The test's finish must call stop_accessibility_buses.

session_bus="" accessibility_bus=""

session_bus_up() {
    kill -0 "$session_bus" 2>/dev/null || fail "the session bus ended"
    [ -S "${DBUS_SESSION_BUS_ADDRESS#unix:path=}" ] &&
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetId >/dev/null 2>&1
}

accessibility_bus_up() {
    kill -0 "$accessibility_bus" 2>/dev/null || fail "the AT-SPI bus launcher ended"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'unix:'
}

# Starts both buses, their output in $1/dbus.log and $1/at-spi.log, and waits until each
# answers. Accessibility is switched on for every client through the bus's own status (no
# desktop settings are there to do it), and the toolkit is told so as well.
start_accessibility_buses() {
    local socket=${DBUS_SESSION_BUS_ADDRESS#unix:path=}
    [ "$socket" != "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus is not a socket path"
    rm -f "$socket"
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
        >"$1/dbus.log" 2>&1 &
    session_bus=$!
    await 20 session_bus_up || fail "the session bus did not start"
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1 \
        >"$1/at-spi.log" 2>&1 &
    accessibility_bus=$!
    await 20 accessibility_bus_up || fail "the AT-SPI bus did not start"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null || fail "accessibility could not be switched on"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Ends the launcher, which takes the AT-SPI bus and its registry with it, then the session
# bus; safe to call when they never started.
stop_accessibility_buses() {
    local bus
    for bus in "$accessibility_bus" "$session_bus"; do
        [ -n "$bus" ] || continue
        kill "$bus" 2>/dev/null || true
        wait "$bus" 2>/dev/null || true
    done
    accessibility_bus="" session_bus=""
}
