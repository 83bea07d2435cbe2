#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game under a real window manager on a virtual display and checks where its
# window goes and what the manager may do with it: the window is centred on the screen at the
# size it is shown at and lies on the screen, whatever height was stored; it tells the manager
# its smallest and its largest size; a maximise leaves it as it was, a drag wider than the
# screen leaves it on the screen, and the height it then stores opens a window on the screen
# next time.
# Runs on a display of its own (scripts/on-virtual-display), whose screen has no panel: the
# free area is the whole screen.
# Usage: window_manager_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
games=()
manager=""

finish() {
    end_test $? "$work" "${games[@]}"
    if [ -n "$manager" ]; then
        kill "$manager" 2>/dev/null || true
        wait "$manager" 2>/dev/null || true
    fi
}
trap finish EXIT

rm -rf "$work"
enter_game_session "$work"

read -r screen_width screen_height < <(xwininfo -root |
    awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')

# Waits at most $1 seconds for the command that follows to succeed.
await() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# The manager with its built-in defaults: the title bar offers maximise, as it does for every
# window it lets the player resize.
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/rc.xml"
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
manager=$!
managing() {
    kill -0 "$manager" 2>/dev/null || fail "the window manager ended"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
await 30 managing || fail "the window manager did not start"

# The main window of process $1 once the manager has framed it.
framed_main_window() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$1" --name '^Korvel$' 2>/dev/null ||
        true); do
        if xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# Sets frame_left, frame_top, frame_right, frame_bottom (the outer edges, right and bottom
# exclusive) and client_width, client_height of window $1.
measure() {
    local x y extents l r t b
    read -r x y client_width client_height < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r l r t b <<<"$extents"
    frame_left=$((x - l)) frame_top=$((y - t))
    frame_right=$((x + client_width + r)) frame_bottom=$((y + client_height + b))
}

on_screen() {
    [ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] &&
        [ "$frame_right" -le "$screen_width" ] && [ "$frame_bottom" -le "$screen_height" ]
}

where() {
    echo "frame ($frame_left, $frame_top)-($frame_right, $frame_bottom)," \
        "client $client_width x $client_height"
}

# The size hint named $2 ("minimum" or "maximum") of window $1, as "width height".
size_hint() {
    xprop -id "$1" WM_NORMAL_HINTS |
        sed -n "s/.*program specified $2 size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p"
}

# Sets wm_state to the _NET_WM_STATE of window $1.
window_state() {
    wm_state=$(xprop -id "$1" _NET_WM_STATE)
}

# Starts a copy of the game with "Form height" $1 stored, or none when $1 is empty, and waits
# for its framed main window; the process is left in $game and the window in $main.
start() {
    if [ -n "$1" ]; then
        printf '[General]\nForm height=%s\n' "$1" >"$settings"
    else
        rm -f "$settings"
    fi
    "$program" >"$work/game-${1:-default}.log" 2>&1 &
    game=$!
    games+=("$game")
    main=""
    local until=$((SECONDS + 60))
    until main=$(framed_main_window "$game"); do
        kill -0 "$game" 2>/dev/null || fail "the game with height ${1:-default} ended at start-up"
        [ "$SECONDS" -lt "$until" ] ||
            fail "the game with height ${1:-default} showed no main window"
        sleep 0.05
    done
}

# Closes the main window by its close box and waits for the game to end.
stop() {
    "$close_window" "$main" || fail "could not ask the main window to close"
    local until=$((SECONDS + 30))
    while kill -0 "$game" 2>/dev/null; do
        [ "$SECONDS" -lt "$until" ] || fail "the game did not end after its close box"
        sleep 0.05
    done
    wait "$game" || fail "the game did not end cleanly after its close box"
}

# Placed on the screen and centred across it at the width it is shown at. Across it only: the
# title bar's height is not known until the manager has framed the window.
check_placement() {
    measure "$main"
    on_screen || fail "$1: the window is not on the screen: $(where)"
    local left_gap=$frame_left right_gap=$((screen_width - frame_right))
    if [ $((left_gap - right_gap)) -gt 1 ] || [ $((right_gap - left_gap)) -gt 1 ]; then
        fail "$1: the window is not centred across the screen: $(where)"
    fi
    echo "$1: $(where)"
}

# The default height gives the smallest window: the manager is told that size as the least,
# and as the largest a size whose frame fits the screen.
start ""
check_placement "default height"
read -r least_width least_height <<<"$(size_hint "$main" minimum)"
if [ "${least_width:-0}" -ne "$client_width" ] || [ "${least_height:-0}" -ne "$client_height" ]
then
    fail "the least size told is '$least_width x $least_height'," \
        "not the smallest window's $client_width x $client_height"
fi
read -r largest_width largest_height <<<"$(size_hint "$main" maximum)"
[ -n "$largest_width" ] || fail "the window tells the manager no largest size"
if [ $((largest_width + frame_right - frame_left - client_width)) -gt "$screen_width" ] ||
    [ $((largest_height + frame_bottom - frame_top - client_height)) -gt "$screen_height" ]; then
    fail "the largest size told, $largest_width x $largest_height, does not fit the screen"
fi
[ "$largest_width" -gt "$least_width" ] || fail "the largest size told is no larger than the least"
stop

# Taller than the least, and then taller than fits the screen.
for height in 9000 12000 16000; do
    start "$height"
    check_placement "height $height"
    stop
done

# A maximise leaves the window as it was. Above is asked for after it: once the manager shows
# that, it has dealt with the maximise too, and the window has been told.
start 12000
measure "$main"
before="$(where)" before_width=$client_width
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$main" -b add,above
settled_after_maximise() {
    window_state "$main"
    measure "$main"
    [[ $wm_state == *_NET_WM_STATE_ABOVE* ]] && [[ $wm_state != *MAXIMIZED* ]] &&
        [ "$(where)" = "$before" ]
}
await 20 settled_after_maximise ||
    fail "after a maximise: $(where), state '$wm_state', before: $before"
echo "after a maximise: $(where)"

# Sized through the manager far wider than the screen, as a drag of its border would, the
# window grows and stays on the screen.
xdotool windowsize "$main" $((2 * screen_width)) "$screen_height"
settled_after_drag() {
    measure "$main"
    [ "$client_width" -gt "$before_width" ] && on_screen
}
await 20 settled_after_drag || fail "after a drag wider than the screen: $(where)"
echo "after a drag wider than the screen: $(where)"
stop

# The height stored then opens a window on the screen.
stored=$(sed -n 's/^Form height=//p' "$settings")
start "$stored"
check_placement "the height stored after the drag, $stored"
stop
echo "ok"
