# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, after game_session.sh and enter_game_session, by the tests that run the game under a
# real Wayland compositor: a weston of the test's own, its scene graph and its screenshots.

weston_pid=""

# Starts weston with backend $1 ("headless", or "x11" for a window on the test's X display,
# which then takes xdotool's input) and an output of $2 x $3 pixels, and points the game at it.
# Its log is $work/weston.log; the test's finish must call stop_weston.
start_weston() {
    local backend=$1 width=$2 height=$3 socket=korvel-wayland
    local until=$((SECONDS + 30))
    # --debug serves the scene graph and the screenshots.
    weston --backend="$backend-backend.so" --use-pixman --debug --idle-time=0 \
        --socket="$socket" --width="$width" --height="$height" \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    until [ -S "$XDG_RUNTIME_DIR/$socket" ] && WAYLAND_DISPLAY=$socket weston_scene >/dev/null; do
        kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start-up"
        [ "$SECONDS" -lt "$until" ] || fail "weston did not start"
        sleep 0.1
    done
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    # A point of the X display off weston's output, for wayland_click.
    WESTON_OUTSIDE_X=$((width + 10)) WESTON_OUTSIDE_Y=$((height + 10))
}

stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=""
    fi
}

# What the game $1 is to be started with in LD_PRELOAD: for a sanitizer build, its sanitizer
# runtime (which must come first) and Mesa's software driver. Qt's Wayland platform loads that
# driver through EGL, and EGL unloads it at exit with memory still held, which the leak checker
# can no longer name; kept loaded, the driver's memory stays reachable. Nothing for any other
# build.
game_preload() {
    local runtime driver
    runtime=$(ldd "$1" | awk '/libasan\.so/ { print $3; exit }')
    driver=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit 2>/dev/null)
    if [ -n "$runtime" ] && [ -n "$driver" ]; then
        echo "$runtime:$driver"
    fi
}

# The compositor's scene graph: every view with its role, title, process and place.
weston_scene() {
    timeout 5 weston-debug scene-graph 2>/dev/null
}

# The place of the top-level window titled exactly $2 of process $1 as "left top right bottom"
# (right and bottom exclusive); fails while the compositor shows no such window.
wayland_window() {
    weston_scene | awk -v pid="$1" -v title="$2" '
        /^\tView / { mine = index($0, "role xdg_toplevel, PID " pid ",") &&
                            index($0, "top-level window \x27" title "\x27") }
        mine && /^\t\tposition:/ {
            gsub(/[(),]/, " ")
            print $2, $3, $5, $6
            found = 1
            exit
        }
        END { exit !found }'
}

# The titles of the top-level windows of process $1 the compositor shows, topmost first, a
# line each.
wayland_titles() {
    weston_scene | sed -n "s/^\tView .*role xdg_toplevel, PID $1, .*top-level window '\(.*\)' of .*/\1/p"
}

# How many popups of process $1 the compositor shows: the splash is one.
wayland_popups() {
    weston_scene | grep -cP "^\tView .*role xdg_popup, PID $1," || true
}

# Saves what the output shows as the PNG $1.
wayland_screenshot() {
    local shots
    shots=$(mktemp -d "$work/shot.XXXXXX")
    (cd "$shots" && timeout 10 weston-screenshooter) || fail "weston took no screenshot"
    mv "$shots"/*.png "$1"
    rmdir "$shots"
}

# Clicks at ($1, $2) of weston's output, which lies at the top left of the X display. Weston's
# pointer drifts from the X pointer; leaving its window and coming back puts it where the X
# pointer is.
wayland_click() {
    xdotool mousemove "$WESTON_OUTSIDE_X" "$WESTON_OUTSIDE_Y"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool click 1
}
