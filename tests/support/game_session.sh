# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that start the real game on a display.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Folders of the game's own under $1 and the environment that points the game there: on the X
# display, with no desktop theme and no session bus. The settings file the game then reads and
# writes is left in $settings.
enter_game_session() {
    local folder
    for folder in home config/korvel cache data state runtime; do
        mkdir -p "$1/$folder"
    done
    chmod 700 "$1/runtime"
    export HOME=$1/home XDG_CONFIG_HOME=$1/config XDG_CACHE_HOME=$1/cache
    export XDG_DATA_HOME=$1/data XDG_STATE_HOME=$1/state XDG_RUNTIME_DIR=$1/runtime
    # shellcheck disable=SC2034 # read by the tests that source this file
    settings="$XDG_CONFIG_HOME/korvel/Korvel 2.0.ini"
    export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
    # A session bus would live here; with none, nothing starts one that writes into HOME.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    # A sound server is found in the runtime folder when a test starts one there; with none, a
    # beep starts none of its own.
    mkdir -p "$XDG_CONFIG_HOME/pulse"
    echo "autospawn = no" >"$XDG_CONFIG_HOME/pulse/client.conf"
    # Only read by a sanitizer build.
    local suppressions
    suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)/leak_suppressions.txt
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
    unset WAYLAND_DISPLAY SESSION_MANAGER
}

# The visible window of process $1 titled exactly $2 (an extended regular expression) and of
# window type $3.
find_window() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null || true); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null |
            grep -q "= _NET_WM_WINDOW_TYPE_$3\\b"; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# Waits at most $4 seconds for find_window $1 $2 $3 while process $1 runs.
await_window() {
    local until=$((SECONDS + $4))
    while [ "$SECONDS" -lt "$until" ]; do
        kill -0 "$1" 2>/dev/null || return 1
        find_window "$1" "$2" "$3" && return 0
        sleep 0.05
    done
    return 1
}

# Waits at most $2 seconds for process $1 to end and gives its exit status.
await_end() {
    local until=$((SECONDS + $2)) status=0
    while kill -0 "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$until" ] || return 124
        sleep 0.05
    done
    wait "$1" || status=$?
    return "$status"
}

# Whether process $1 shows a window besides its main window $2, its splash and its dialogs: an
# open menu, which the toolkit marks as one only the first time it opens.
menu_open() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$1" --name '.*' 2>/dev/null || true); do
        [ "$window" != "$2" ] || continue
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null |
            grep -Eq '= _NET_WM_WINDOW_TYPE_(SPLASH|DIALOG)\b' || return 0
    done
    return 1
}

# Game, then the command of mnemonic $3, from the keyboard, in process $1 with main window $2.
# The menu has gone once the key is handled: the command has run, up to any box it opens.
choose_game_command() {
    timeout 10 xdotool windowfocus --sync "$2" key alt+g || fail "no keys to the window"
    local until=$((SECONDS + 10))
    until menu_open "$1" "$2"; do
        [ "$SECONDS" -lt "$until" ] || fail "the Game menu did not open"
        sleep 0.02
    done
    xdotool key "$3"
    until=$((SECONDS + 10))
    while menu_open "$1" "$2"; do
        [ "$SECONDS" -lt "$until" ] || fail "the Game menu stayed open"
        sleep 0.02
    done
}

# Waits at most $1 seconds for the command that follows to succeed.
await() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# Gives window $1 the input focus and presses the keys that follow on it, one after another.
keys_to() {
    local window=$1
    shift
    timeout 10 xdotool windowfocus --sync "$window" key --delay 30 "$@" ||
        fail "the keys $* did not reach window $window"
}

window_manager=""

# Starts openbox on the display with the configuration file $1, its log in folder $2, and waits
# until it manages the screen; the test's finish must call stop_openbox.
start_openbox() {
    openbox --sm-disable --config-file "$1" >"$2/openbox.log" 2>&1 &
    window_manager=$!
    await 30 openbox_managing || fail "the window manager did not start"
}

openbox_managing() {
    kill -0 "$window_manager" 2>/dev/null || fail "the window manager ended"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

stop_openbox() {
    if [ -n "$window_manager" ]; then
        kill "$window_manager" 2>/dev/null || true
        wait "$window_manager" 2>/dev/null || true
        window_manager=""
    fi
}

# Awaits the message of the second copy $1 that one is already running, answers it with Return
# and awaits the copy's clean end; a main window of its own fails the test.
answer_second_copy() {
    local second=$1 box status
    box=$(await_window "$second" "Korvel 2.0" DIALOG 60) || fail "the second copy showed no message"
    find_window "$second" Korvel NORMAL >/dev/null && fail "the second copy opened a main window"
    for _ in 1 2 3 4 5; do
        timeout 10 xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
        status=0
        await_end "$second" 5 || status=$?
        [ "$status" -eq 124 ] || break
    done
    [ "$status" -eq 0 ] || fail "the second copy did not end cleanly after its message (status $status)"
}

# Writes to $1 a settings file as a run before left it: a small board and the [General] lines
# $2, ten entries in each list that do not decode (so that any score enters), and $3 lines of
# the player's own.
write_played_settings() {
    {
        printf '[General]\nBoard size=3\nLevel=2\n%s' "$2"
        printf '\n[High scores]\n'
        for slot in 1 2 3 4 5 6 7 8 9 10; do
            printf 'HS%d=x\nHST%d=x\n' "$slot" "$slot"
        done
        printf '\n[Notes]\n'
        seq "$3" | awk '{ printf "; a note of the player'"'"'s own, line %d, kept as it is\n", $1 }'
    } >"$1"
}

# In the game $1 with the main window $2, a strategy game started and stopped at once: its
# score of 0 beats every entry that does not decode, and the name prompt opens. The name Kim is
# typed; the entry's write starts with Return. $3 names the case in a failure.
enter_name_after_empty_game() {
    choose_game_command "$1" "$2" s
    choose_game_command "$1" "$2" t
    local prompt
    prompt=$(await_window "$1" "Game over : Best 10 scores.*" DIALOG 10) ||
        fail "$3: no name prompt after the game"
    timeout 10 xdotool windowfocus --sync "$prompt" type Kim
    xdotool key Return
}

# The managed windows, bottom first, as decimal ids.
stacking() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        echo $((id))
    done
}

# Seconds since the epoch, to the microsecond.
now() {
    echo "${EPOCHREALTIME/,/.}"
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

# What a test does as it exits with status $1: when it failed, it reports what there is to read
# in its folder $2 (report_failure); then every game of the process ids after $2 that still
# runs is killed.
end_test() {
    local status=$1 work=$2 game
    shift 2
    [ "$status" -eq 0 ] || report_failure "$work" "$@"
    for game in "$@"; do
        kill -9 "$game" 2>/dev/null || true
    done
}
