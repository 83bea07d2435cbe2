#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game under a real window manager on a virtual display and checks where its
# window goes and what the manager may do with it: the window's frame is centred on the screen
# at the size it is shown at and lies on the screen, whatever height was stored; it tells the
# manager its smallest and its largest size; a maximise, in both directions or in one, from the
# title bar's button or asked for by another program, leaves it as it was; a pointer drag of
# its right or bottom border or of its corner ends at the width its height gives, painted all
# over; a drag wider than the screen leaves it on the screen, and the height it then stores
# opens a window on the screen next time.
# Runs on a display of its own (scripts/on-virtual-display), whose screen has no panel: the
# free area is the whole screen.
# Usage: window_manager_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
games=()
spy=""

finish() {
    end_test $? "$work" "${games[@]}"
    if [ -n "$spy" ]; then
        kill "$spy" 2>/dev/null || true
    fi
    stop_openbox
}
trap finish EXIT

rm -rf "$work"
enter_game_session "$work"

read -r screen_width screen_height < <(xwininfo -root |
    awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')

# The manager as the distribution sets it up for a player: the title bar offers maximise, as
# it does for every window it lets the player resize, and its button maximises in one
# direction on a middle or a right click.
cp /etc/xdg/openbox/rc.xml "$work/rc.xml"
start_openbox "$work/rc.xml" "$work"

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

# Whether $1 and $2 differ by at most $3.
near() {
    [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]
}

centred_on_screen() {
    measure "$main"
    on_screen && near "$frame_left" $((screen_width - frame_right)) 1 &&
        near "$frame_top" $((screen_height - frame_bottom)) 2
}

# The frame placed on the screen and centred across and down it at the size it is shown at,
# once the manager has told the window how large its frame is.
check_placement() {
    await 20 centred_on_screen || fail "$1: the frame is not centred on the screen: $(where)"
    echo "$1: $(where)"
}

# Whether the condition that follows holds at every look for $1 seconds: a size the window
# might still ask for would show by then.
holds_for() {
    local until=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$until" ]; do
        "$@" || return 1
        sleep 0.05
    done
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

# A maximise in one direction, as another program asks for it, is refused as well: the state
# goes and the window keeps its place and size.
unmaximised_as_before() {
    window_state "$main"
    measure "$main"
    [[ $wm_state != *MAXIMIZED* ]] && [ "$(where)" = "$before" ]
}
for direction in maximized_vert maximized_horz; do
    wmctrl -i -r "$main" -b add,$direction
    await 20 unmaximised_as_before && holds_for 1 unmaximised_as_before ||
        fail "after add,$direction: $(where), state '$wm_state', before: $before"
done
echo "after a maximise in one direction: $(where)"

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

# The width that a client height of $1 gives, in pixels: the smallest window's, and two pixels
# for each pixel of height beyond it.
width_for() {
    echo $((least_width + 2 * ($1 - least_height)))
}

# The colour of the pixel at ($2, $3) of window $1 as the screen shows it.
pixel() {
    import -window "$1" png:- | convert - -format "%[pixel:p{$2,$3}]" info:
}

# Drags with the left button from ($1, $2) by ($3, $4) in several moves, as a player drags a
# border, and waits while the button is held until the manager has made the client's $5
# ("width" or "height") $6.
drag() {
    local step
    xdotool mousemove "$1" "$2"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $(($1 + $3 * step / 6)) $(($2 + $4 * step / 6))
    done
    dragged_to() {
        measure "$main"
        local -n side=client_$1
        [ "$side" -eq "$2" ]
    }
    await 20 dragged_to "$5" "$6" || {
        xdotool mouseup 1
        fail "$7: during the drag the client's $5 is not $6: $(where)"
    }
    xdotool mouseup 1
}

# After a drag the window has the height $1 with the width that height gives, at the place it
# had, and is painted out to its right edge as at its left.
settled_at() {
    measure "$main"
    [ "$client_height" -eq "$1" ] && near "$client_width" "$(width_for "$1")" 1 &&
        [ "$frame_left" -eq "$2" ] && [ "$frame_top" -eq "$3" ]
}
check_drag() {
    local name=$1 height=$2 left=$frame_left top=$frame_top
    await 20 settled_at "$height" "$left" "$top" && holds_for 1 settled_at "$height" "$left" "$top" ||
        fail "after a drag of the $name: $(where), not $(width_for "$height") x $height"
    local middle=$((client_height / 2)) right left_colour
    right=$(pixel "$main" $((client_width - 3)) "$middle")
    left_colour=$(pixel "$main" 2 "$middle")
    [ "$right" = "$left_colour" ] ||
        fail "after a drag of the $name the right edge shows $right, the left $left_colour"
    import -window "$main" "$work/after-drag-of-the-${name// /-}.png"
    echo "after a drag of the $name: $(where)"
}

# Each drag ends at the width the height gives: the width alone comes back, the height drawn
# by the bottom border or the corner keeps its width.
start 9000
await 20 centred_on_screen || fail "the frame is not centred before the drags: $(where)"
# The splash above the window would be in its pictures.
splash_gone() {
    ! find_window "$game" "Korvel 2.0" SPLASH >/dev/null
}
await 20 splash_gone || fail "the splash stayed"
read -r least_width least_height <<<"$(size_hint "$main" minimum)"
height=$client_height
drag $((frame_right - 1)) $((frame_top + client_height / 2)) 150 0 \
    width $((client_width + 150)) "right border"
check_drag "right border" "$height"
drag $((frame_left + client_width / 2)) $((frame_bottom - 2)) 0 100 \
    height $((height + 100)) "bottom border"
height=$((height + 100))
check_drag "bottom border" "$height"
drag $((frame_right - 2)) $((frame_bottom - 2)) 40 60 height $((height + 60)) "bottom right corner"
height=$((height + 60))
check_drag "bottom right corner" "$height"

# The title bar's maximise button as the manager draws it by default, the second of the three
# buttons at the right end of the title: its centre as "x y".
maximise_button() {
    local frame
    frame=$(xwininfo -children -id "$main" | awk '/Parent window id/ { print $4 }')
    xwininfo -tree -id "$frame" | awk '
        /^        0x/ && match($0, /[0-9]+x[0-9]+\+[0-9-]+\+[0-9-]+  \+[0-9-]+\+[0-9-]+/) {
            split(substr($0, RSTART, RLENGTH), g, /[x+ ]+/)
            if (g[1] == g[2] && g[1] >= 8 && g[3] > 0) print g[5], g[6], g[1]
        }' | sort -n | tail -n 2 | head -n 1 | awk '{ print $1 + int($3 / 2), $2 + int($3 / 2) }'
}

# The button's middle click maximises vertically, its right click horizontally: the manager
# shows the state, and the window takes its size back.
measure "$main"
before="$(where)"
for click in "2 MAXIMIZED_VERT" "3 MAXIMIZED_HORZ"; do
    read -r button state <<<"$click"
    read -r button_x button_y <<<"$(maximise_button)"
    [ -n "$button_y" ] || fail "no maximise button found in the title bar"
    # The watch reports a change once it is listening: a mark of the test's own, which must
    # exist before the watch starts, tells when.
    xprop -id "$main" -f KORVEL_TEST_MARK 8s -set KORVEL_TEST_MARK ""
    xprop -spy -id "$main" _NET_WM_STATE KORVEL_TEST_MARK >"$work/state-$button.log" 2>&1 &
    spy=$!
    watching() {
        xprop -id "$main" -f KORVEL_TEST_MARK 8s -set KORVEL_TEST_MARK "$button"
        grep -q "KORVEL_TEST_MARK(STRING) = \"$button\"" "$work/state-$button.log"
    }
    await 10 watching || fail "the window's state could not be watched"
    xdotool mousemove "$button_x" "$button_y" click "$button"
    await 20 grep -q "_NET_WM_STATE_$state" "$work/state-$button.log" ||
        fail "a click of button $button at ($button_x, $button_y) did not maximise"
    await 20 unmaximised_as_before && holds_for 1 unmaximised_as_before ||
        fail "after button $button on maximise: $(where), state '$wm_state', before: $before"
    kill "$spy"
    wait "$spy" 2>/dev/null || true
    spy=""
done
echo "after the maximise button's middle and right clicks: $(where)"
stop
echo "ok"
