#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game under a real Wayland compositor, weston on the test's virtual display,
# and checks that a timed game minimised by the minimise button of the window's title bar
# pauses although the compositor never says the window was minimised: left minimised for longer
# than the game could last at the highest level with three lives, it is found paused, not over,
# once the compositor's window switcher brings it back.
# Usage: wayland_pause_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
# shellcheck source=../support/weston_session.sh
. "$here/../support/weston_session.sh"
games=()

finish() {
    end_test $? "$work" "${games[@]}"
    stop_weston
}
trap finish EXIT

rm -rf "$work"
enter_game_session "$work"
# Ticks of 1.5 s: three lives are gone in three of them, the Korvel then dead.
mkdir -p "$(dirname "$settings")"
printf '[General]\nBoard size=3\nLives=3\nLevel=9\nSound=False\n' >"$settings"

output_width=1024 output_height=768
start_weston x11 "$output_width" "$output_height"

# Whether the compositor shows the game's windows titled exactly as the lines of $1, and no other.
shows_only() {
    [ "$(wayland_titles "$game")" = "$1" ]
}

LD_PRELOAD=$(game_preload "$program") "$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
# The splash, a popup over the main window, goes after 3.5 s.
no_splash() {
    shows_only Korvel && [ "$(wayland_popups "$game")" -eq 0 ]
}
await 30 no_splash || fail "the main window was not shown alone"
read -r left top right bottom < <(wayland_window "$game" Korvel)

# Into the window by a click on the status bar, then Start by its key.
wayland_click $((left + 20)) $((bottom - 10))
xdotool key ctrl+n
sleep 0.5

# The title bar Qt draws: 30 pixels high, the minimise button 18 wide, 63 pixels left of the
# surface's right edge to its middle.
wayland_click $((right - 63)) $((top + 15))
await 10 shows_only "" || fail "the window was not minimised: $(wayland_titles "$game")"
# Longer than the game could last running: three ticks of 1.5 s.
sleep 7
kill -0 "$game" || fail "the game ended while minimised"

# The switcher shows the minimised window again; the one it picks when Super is let go is
# brought back.
restore() {
    xdotool mousemove $((output_width / 2)) $((output_height / 2))
    xdotool keydown super key Tab
    sleep 0.3
    xdotool keyup super
    sleep 0.5
    shows_only Korvel
}
await 20 restore || fail "the window did not come back: $(wayland_titles "$game")"

# Nothing but the main window: no "Game over" box and no name prompt.
shows_only Korvel || fail "the game ended while minimised: $(wayland_titles "$game")"
read -r left top right bottom < <(wayland_window "$game" Korvel)
wayland_screenshot "$work/restored.png"
# The pause cover's grey over the two boards, a good third of the window.
covered=$(convert "$work/restored.png" \
    -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -fill black +opaque '#C0C0C0' -fill white -opaque '#C0C0C0' -format '%[fx:mean]' info:)
awk -v f="$covered" 'BEGIN { exit !(f > 0.3) }' ||
    fail "no pause cover over the boards ($covered of the window is its grey)"

# Resuming stays the player's choice, and it plays on.
wayland_click $((left + 20)) $((bottom - 10))
xdotool key p
resumed() {
    wayland_screenshot "$work/resumed.png"
    local grey
    grey=$(convert "$work/resumed.png" \
        -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -fill black +opaque '#C0C0C0' -fill white -opaque '#C0C0C0' -format '%[fx:mean]' info:)
    awk -v f="$grey" 'BEGIN { exit !(f < 0.05) }'
}
await 10 resumed || fail "Resume did not take the pause cover away"

kill -TERM "$game"
await_end "$game" 20 || fail "the game did not end on SIGTERM"
grep -q '^Level=9$' "$settings" || fail "the settings file lost its level"
echo "a minimised timed game under weston paused and resumed"
