# Sourced by the tests that start the real game on a display.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Folders of the game's own under $1 and the environment that points the game there: on the X
# display, with no desktop theme and no session bus.
enter_game_session() {
    local folder
    for folder in home config/korvel cache data state runtime; do
        mkdir -p "$1/$folder"
    done
    chmod 700 "$1/runtime"
    export HOME=$1/home XDG_CONFIG_HOME=$1/config XDG_CACHE_HOME=$1/cache
    export XDG_DATA_HOME=$1/data XDG_STATE_HOME=$1/state XDG_RUNTIME_DIR=$1/runtime
    export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
    # A session bus would live here; with none, nothing starts one that writes into HOME.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    # Only read by a sanitizer build.
    local suppressions
    suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)/leak_suppressions.txt
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
    unset WAYLAND_DISPLAY SESSION_MANAGER
}

# Prints where every thread of process $1 stands, when gdb is there and may attach: a game that
# never showed its window then says where it waited.
print_game_threads() {
    if kill -0 "$1" 2>/dev/null && command -v gdb >/dev/null; then
        echo "--- where the threads of game $1 are" >&2
        gdb -p "$1" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' >&2 || true
    fi
}

# What a failed test leaves to read: the windows on the display, where each game of the
# process ids after $1 stands, and every log in folder $1.
report_failure() {
    local work=$1 game log
    shift
    echo "--- windows on the display" >&2
    xwininfo -root -tree >&2 || true
    for game in "$@"; do
        print_game_threads "$game"
    done
    for log in "$work"/*.log; do
        [ -e "$log" ] || continue
        echo "--- $log" >&2
        cat "$log" >&2 || true
    done
}
