#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Listens to the built game through a real sound server: a PulseAudio of the test's own, with a
# null sink whose monitor is recorded. With no server at all a move with the sound on still
# plays and the game ends cleanly; with the server, a move in a timed game with the sound on
# (the default) is heard, a move after the toolbar's M is not, and one after a second M is heard
# again; the settings file then holds the sound on.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: sound_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
server=""
recorder=""

# Ends the recorder and the server, whichever runs, and waits for each to go.
stop_sound() {
    local process
    for process in "$recorder" "$server"; do
        [ -n "$process" ] || continue
        kill "$process" 2>/dev/null || true
        local until=$((SECONDS + 10))
        while kill -0 "$process" 2>/dev/null && [ "$SECONDS" -lt "$until" ]; do
            sleep 0.05
        done
        kill -9 "$process" 2>/dev/null || true
    done
    recorder="" server=""
}
trap 'status=$?; stop_sound; end_test "$status" "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"
sink=korvel_test

# Starts the game and waits for its main window, left in $main.
start_game() {
    "$program" >"$work/game$1.log" 2>&1 &
    game=$!
    games+=("$game")
    main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"
}

# Ends the game by Ctrl+Q and checks that it ended cleanly.
quit_game() {
    keys_to "$main" ctrl+q
    local status=0
    await_end "$game" 30 || status=$?
    [ "$status" -eq 0 ] || fail "the game did not end cleanly after Ctrl+Q (status $status)"
}

# The loudest sample of the raw recording $1, from 0 to 1; 0 while it holds nothing.
peak() {
    [ -s "$1" ] || {
        echo 0
        return
    }
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3; found = 1 } END { if (!found) print 0 }'
}
louder_than() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# Starts recording the sink's monitor into $work/$1.raw once the server delivers to it.
record() {
    recording=$work/$1.raw
    parec --device="$sink.monitor" --format=s16le --rate=44100 --channels=2 --raw \
        --latency-msec=20 >"$recording" 2>"$work/parec.log" &
    recorder=$!
    local until=$((SECONDS + 10))
    until pactl list source-outputs 2>/dev/null |
        grep -q "application.process.id = \"$recorder\""; do
        [ "$SECONDS" -lt "$until" ] || fail "the recorder did not connect to the sound server"
        sleep 0.05
    done
}
end_recording() {
    kill "$recorder" 2>/dev/null || true
    wait "$recorder" 2>/dev/null || true
    recorder=""
}

# Waits at most 10 seconds for the recording to hold a sound.
await_sound() {
    local until=$((SECONDS + 10))
    until louder_than "$(peak "$recording")" 0.05; do
        [ "$SECONDS" -lt "$until" ] || fail "$1 made no sound (peak $(peak "$recording"))"
        sleep 0.1
    done
    end_recording
}

# Records for two seconds, as long as a beep would take to come and go, and expects silence.
expect_silence() {
    sleep 2
    end_recording
    local level
    level=$(peak "$recording")
    louder_than "$level" 0.001 && fail "$1 made a sound (peak $level)"
    return 0
}

# A first move in the timed game: the first Space shows the Korvel's cursor, the second selects
# the group under it; Tab takes the cursor to the empty Dump, where Space lays the piece.
first_move=(ctrl+n space space Tab space)

# No sound server: the beep falls back to the platform bell, and nothing waits for a server.
start_game 1
keys_to "$main" "${first_move[@]}"
quit_game
echo "with no sound server the game played a move and ended cleanly"

pulseaudio -n --daemonize=yes --use-pid-file=yes --exit-idle-time=-1 \
    --log-target="file:$work/pulseaudio.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=$sink" ||
    fail "the sound server did not start"
server=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
[ -S "$XDG_RUNTIME_DIR/pulse/native" ] || fail "the sound server has no socket in the runtime folder"

start_game 2
record sound-on
keys_to "$main" "${first_move[@]}"
await_sound "a move with the sound on"
echo "a move with the sound on was heard (peak $(peak "$recording"))"

# The piece stays selected: it goes to the next free place on the Dump's top row, then to
# the first free place of its third row.
keys_to "$main" m
record sound-off
keys_to "$main" Right Right space
expect_silence "a move with the sound off"
echo "a move with the sound off was silent"

keys_to "$main" m
record sound-on-again
keys_to "$main" Left Left Down Down space
await_sound "a move with the sound on again"
echo "a move with the sound on again was heard"

quit_game
grep -q '^Sound=True$' "$settings" || fail "the sound turned off and on again was not stored as on"
echo "ok"
