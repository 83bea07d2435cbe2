#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the open About box answers an assistive tool: the game runs with
# accessibility on beside a session bus and an AT-SPI bus of its own on a
# virtual display, the About box is opened from the keyboard, and
# accessibility_query.py times the answers while the board animates.
# Usage: bench/about/accessibility.sh [build folder]. Needs at-spi2-core and python3-pyatspi.
set -euo pipefail
if [ -z "${KORVEL_BENCH_DISPLAY:-}" ]; then
    export KORVEL_BENCH_DISPLAY=1
    exec "$(dirname "$0")/../../scripts/on-virtual-display" 1280x1024x24 "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "${1:-build}" && pwd)/korvel
# shellcheck source=../../tests/support/game_session.sh
. "$here/../../tests/support/game_session.sh"

work=$(mktemp -d)
enter_game_session "$work"
bus="" registry="" pid=""
finish() {
    local status=$?
    end_test "$status" "$work" ${pid:+"$pid"}
    stop_openbox
    for process in $registry $bus; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork >"$work/bus.log" 2>&1 &
bus=$!
await 10 test -S "$XDG_RUNTIME_DIR/bus" || fail "the session bus did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
registry=$!
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/rc.xml"
start_openbox "$work/rc.xml" "$work"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" >"$work/game.log" 2>&1 &
pid=$!
main=$(await_window "$pid" Korvel NORMAL 30) || fail "the main window did not show"
timeout 10 xdotool windowactivate --sync "$main" key alt+h a || fail "no keys to the window"
about=$(await_window "$pid" 'About Korvel' UTILITY 10) || fail "the About box did not open"
/usr/bin/python3 "$here/accessibility_query.py"
about_closed() {
    ! find_window "$pid" 'About Korvel' UTILITY >/dev/null
}
keys_to "$about" Escape
await 10 about_closed || fail "the About box did not close"
