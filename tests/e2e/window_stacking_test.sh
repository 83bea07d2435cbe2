#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game under a real window manager and checks which of its windows lies on top
# and where its boxes go: the splash, named as one, above the main window; the help window
# brought to the front when it is asked for again; Options, About and the high-score box
# centred over the main window, frames included.
# Usage: window_stacking_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
games=()

finish() {
    end_test $? "$work" "${games[@]}"
    stop_openbox
}
trap finish EXIT

rm -rf "$work"
enter_game_session "$work"

echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/rc.xml"
start_openbox "$work/rc.xml" "$work"

# Whether window $1 lies above window $2 in the manager's stacking order.
above() {
    local order upper lower
    order=$(stacking)
    upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

active_is() {
    [ "$(($(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')))" -eq "$1" ]
}

# Prints the centre of window $1's frame, twice over so that halves stay whole: "2x 2y".
frame_centre() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo $((2 * (x - l) + w + l + r)) $((2 * (y - t) + h + t + b))
}

"$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")

splash=$(await_window "$game" 'Korvel 2.0' SPLASH 60) || fail "no splash named as one"
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window"
framed() {
    xprop -id "$main" _NET_FRAME_EXTENTS | grep -q '= '
}
await 20 framed || fail "the main window was not framed"
above "$splash" "$main" || fail "the splash is not above the main window: $(stacking | tr '\n' ' ')"
xprop -id "$splash" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "the splash is not kept above the other windows"
read -r main_x main_y <<<"$(frame_centre "$main")"

splash_gone() {
    ! find_window "$game" 'Korvel 2\.0' SPLASH >/dev/null
}
await 20 splash_gone || fail "the splash did not go"

# Help while idle, then the main window to the front, then help again.
xdotool windowactivate --sync "$main" key F1
help=$(await_window "$game" 'Korvel Help' NORMAL 20) || fail "F1 showed no help window"
xdotool windowactivate --sync "$main"
await 10 above "$main" "$help" || fail "the main window did not come over the help window"
xdotool key F1
help_in_front() {
    active_is "$help" && above "$help" "$main"
}
await 10 help_in_front || fail "help asked again stayed behind: $(stacking | tr '\n' ' ')"
# Out of the way of the menus, which the session's helpers tell from the other windows.
"$2" "$help" || fail "could not close the help window"
help_closed() {
    ! find_window "$game" 'Korvel Help' NORMAL >/dev/null
}
await 10 help_closed || fail "the help window did not close"

# Each box: Game menu or Help menu key, item key, the window's title and type.
check_centred() {
    local box x y
    box=$(await_window "$game" "$3" "$4" 20) || fail "$3 did not open"
    read -r x y <<<"$(frame_centre "$box")"
    # Twice the offset: the frames differ a little at the bottom, where the main window's
    # has its grip.
    if [ $((x - main_x)) -gt 3 ] || [ $((main_x - x)) -gt 3 ] ||
        [ $((y - main_y)) -gt 5 ] || [ $((main_y - y)) -gt 5 ]; then
        fail "$3 is not centred over the main window: centres ($x, $y) and ($main_x, $main_y) twice"
    fi
    echo "$3: centre ($x, $y), the main window's ($main_x, $main_y), twice"
    xdotool key Escape
    local until=$((SECONDS + 10))
    while find_window "$game" "$3" "$4" >/dev/null; do
        [ "$SECONDS" -lt "$until" ] || fail "$3 did not close"
        sleep 0.05
    done
}
choose_game_command "$game" "$main" o
check_centred g o Options DIALOG
choose_game_command "$game" "$main" h
check_centred g h 'High scores' DIALOG
timeout 10 xdotool windowactivate --sync "$main" key alt+h a
check_centred h a 'About Korvel' UTILITY

"$2" "$main" || fail "could not ask the main window to close"
await_end "$game" 30 || fail "the game did not end cleanly"
echo "ok"
