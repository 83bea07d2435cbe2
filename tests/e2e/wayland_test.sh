#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built game under a real Wayland compositor, weston, whose title bars offer maximise
# and full screen to every window and which ends a client that does not take the size those
# states give: a maximise and a full screen asked for during a game leave the game running,
# each toggled back gives the window its own size again, Options maximised lives too, the help
# asked for again comes in front, and the close then stores the game as it stood, with the
# height the window had before.
# Weston's X11 backend shows its output inside this test's virtual display, whose keys and
# clicks xdotool sends (scripts/on-virtual-display, a display larger than the output).
# Usage: wayland_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
# shellcheck source=../support/weston_session.sh
. "$here/../support/weston_session.sh"
games=()
trap 'status=$?; end_test $status "$work" "${games[@]}"; stop_weston' EXIT

rm -rf "$work"
enter_game_session "$work"

output_width=1400 output_height=900
start_weston x11 "$output_width" "$output_height"

# A strategy game, which no tick can end while the compositor's states come and go; a
# height of whole pixels, which comes back from the file unchanged.
cat >"$settings" <<'EOF_SETTINGS'
[General]
Board size=5
Sound=False
Strategy version=True
Form height=5400
EOF_SETTINGS

# Waits at most 10 seconds for the window titled $1 to stand as the test $2 on its place
# (left top right bottom) tells, while the game runs; $3 says what was awaited.
await_place() {
    local until=$((SECONDS + 10)) place
    while :; do
        kill -0 "$game" 2>/dev/null || fail "the game ended awaiting $3"
        # shellcheck disable=SC2086 # the place's four numbers are the test's arguments
        if place=$(wayland_window "$game" "$1") && $2 $place; then
            return 0
        fi
        [ "$SECONDS" -lt "$until" ] || fail "awaiting $3, the window \"$1\" stands at ${place:-nowhere}"
        sleep 0.1
    done
}

# Waits at most 10 seconds for the window titled $1 to be the game's topmost, which a click
# on it makes it and which then has the keys; $2 says what was awaited.
topmost() {
    [ "$(wayland_titles "$game" | head -n 1)" = "$1" ]
}
await_topmost() {
    local until=$((SECONDS + 10))
    until topmost "$1"; do
        [ "$SECONDS" -lt "$until" ] ||
            fail "$2: the topmost window is \"$(wayland_titles "$game" | head -n 1)\", not \"$1\""
        sleep 0.1
    done
}

# The tests on a place: the output's free area below weston's panel, the whole output, and
# the size the window had at first ($normal_width x $normal_height).
maximised() { [ "$1" -eq 0 ] && [ "$2" -gt 0 ] && [ "$3" -eq "$output_width" ] && [ "$4" -eq "$output_height" ]; }
full_screen() { [ "$1 $2 $3 $4" = "0 0 $output_width $output_height" ]; }
own_size() { [ $(($3 - $1)) -eq "$normal_width" ] && [ $(($4 - $2)) -eq "$normal_height" ]; }
anywhere() { true; }

# The window titled $1 maximised and back, then full screen and back, by weston's keys, with
# the game alive after each. It has the keys once clicked.
toggle_states() {
    local title=$1 left top right bottom
    await_place "$title" anywhere "the window \"$title\""
    read -r left top right bottom < <(wayland_window "$game" "$title")
    normal_width=$((right - left)) normal_height=$((bottom - top))
    wayland_click $(((left + right) / 2)) $(((top + bottom) / 2))
    await_topmost "$title" "the window \"$title\" clicked"
    xdotool key super+shift+m
    await_place "$title" maximised "\"$title\" maximised"
    xdotool key super+shift+m
    await_place "$title" own_size "\"$title\" back from maximised"
    xdotool key super+shift+f
    await_place "$title" full_screen "\"$title\" full screen"
    xdotool key super+shift+f
    await_place "$title" own_size "\"$title\" back from full screen"
    echo "\"$title\" maximised and full screen, and back at ${normal_width} x $normal_height"
}

LD_PRELOAD=$(game_preload "$program") "$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
await_place Korvel anywhere "the main window"
# The splash, a popup over the main window, goes first.
until=$((SECONDS + 30))
while [ "$(wayland_popups "$game")" -gt 0 ]; do
    [ "$SECONDS" -lt "$until" ] || fail "the splash stayed"
    sleep 0.1
done

# Options, which the game offers while no game runs.
read -r left top right bottom < <(wayland_window "$game" Korvel)
wayland_click $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool key alt+g o
toggle_states Options
xdotool key Escape
until=$((SECONDS + 10))
while wayland_titles "$game" | grep -qx Options; do
    [ "$SECONDS" -lt "$until" ] || fail "Options stayed open"
    sleep 0.1
done

# The help, asked for again once the main window has come in front of it, is shown in front
# again: the compositor grants a client no activation it did not give.
# A click on the main window where the help window, placed by the compositor, does not lie
# and where a click does nothing but activate it: the ends of the status bar and of the title
# bar that Qt draws, 30 pixels high.
click_beside_help() {
    local help_left help_top help_right help_bottom point x y
    read -r help_left help_top help_right help_bottom < <(wayland_window "$game" "Korvel Help")
    for point in "$((left + 20)) $((bottom - 10))" "$((right - 40)) $((bottom - 10))" \
        "$((left + 40)) $((top + 15))" "$((right - 120)) $((top + 15))"; do
        read -r x y <<<"$point"
        if [ "$x" -lt "$help_left" ] || [ "$x" -ge "$help_right" ] ||
            [ "$y" -lt "$help_top" ] || [ "$y" -ge "$help_bottom" ]; then
            wayland_click "$x" "$y"
            return 0
        fi
    done
    fail "the help window covers the main window's status bar and title bar"
}
wayland_click $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool key F1
await_topmost "Korvel Help" "the help asked for"
click_beside_help
await_topmost Korvel "the main window clicked"
xdotool key F1
await_topmost "Korvel Help" "the help asked for again"
echo "the help shown in front when asked for again"
# The main window in front again, for the clicks that follow.
click_beside_help
await_topmost Korvel "the main window clicked again"

# A game, started and moved in by keys as the keyboard play allows: the first Space shows the
# Korvel's cursor, the second selects the group there, Tab goes to the Dump, Space lays it.
wayland_click $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool key --delay 50 ctrl+n space space Tab space
toggle_states Korvel
# The game still takes its moves.
xdotool key --delay 50 shift+Tab space Tab Right space

kill -TERM "$game"
status=0
await_end "$game" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game did not end cleanly after SIGTERM (status $status)"
grep -q '^HST[0-9]*=Interrupted ' "$settings" ||
    fail "the game was not running at the close: no score entered as \"Interrupted\""
keys=$(awk '/^\[/ { general = ($0 == "[General]") } general && /=/' "$settings" | wc -l)
[ "$keys" -eq 11 ] || fail "the close wrote $keys of the 11 settings, not all"
grep -qx 'Form height=5400' "$settings" ||
    fail "the stored height is not the window's own: $(grep '^Form height=' "$settings")"
echo "ok"
