#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ends the built game by signals, as a log-out, a Ctrl+C in its terminal or a closed terminal
# does, and checks that it goes through its ordinary close: SIGTERM, SIGINT and SIGHUP to a
# running game end it with status 0, its settings written and the game entered as
# "Interrupted"; under its splash it ends at once, not when the splash time is over; over an
# open message box it ends all the same; and a second signal while the first is handled ends
# it at once, writing nothing.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: signals_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
trap 'end_test $? "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"
splash_time=3.5

seconds_since() {
    awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'
}
less_than() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

# A small board at level 5, and a timed list of ten entries that do not decode, so that any
# score, even the 0 of a game just started, enters it.
prepare_settings() {
    {
        printf '[General]\nBoard size=3\nLevel=4\n\n[High scores]\n'
        for slot in 1 2 3 4 5 6 7 8 9 10; do
            printf 'HS%d=x\n' "$slot"
        done
    } >"$settings"
    cp "$settings" "$work/prepared.ini"
}

# Starts the game on the prepared settings, logging to $1.log, and waits for its main window.
# The process is left in $game, the window in $main, the time it was started in $started.
# A job started by a script has SIGINT ignored, and the game keeps a signal ignored as it
# found it; here each has its default action, as it has for a game started from a desktop.
start() {
    prepare_settings
    started=$(now)
    env --default-signal=HUP,INT,TERM "$program" >"$work/$1.log" 2>&1 &
    game=$!
    games+=("$game")
    main=$(await_window "$game" Korvel NORMAL 60) || fail "$1: no main window appeared"
}

# Sends signal $2 and expects the game to end cleanly through its close; $1 names the case.
end_by() {
    kill "-$2" "$game"
    local status=0
    await_end "$game" 30 || status=$?
    [ "$status" -eq 0 ] || fail "$1: the game did not end cleanly after SIG$2 (status $status)"
}

# Every [General] key written, the level the game started at among them.
expect_unloaded() {
    local keys
    keys=$(awk '/^\[/ { general = ($0 == "[General]") } general && /=/' "$settings" | wc -l)
    [ "$keys" -eq 11 ] || fail "$1: the close wrote $keys of the 11 settings, not all"
    grep -qx 'Level=4' "$settings" || fail "$1: the level is not the one the game started at"
}

for signal in TERM INT HUP; do
    start "running-$signal"
    choose_game_command "$game" "$main" s
    end_by "running-$signal" "$signal"
    expect_unloaded "running-$signal"
    grep -q '^HS[0-9]*=Interrupted ' "$settings" ||
        fail "running-$signal: the running game's score was not entered as \"Interrupted\""
    echo "SIG$signal: the running game closed and was entered as \"Interrupted\""
done

# Under the splash: the close does not wait for the splash time. Only a signal sent well inside
# that time can show it.
start splash
find_window "$game" "Korvel 2.0" SPLASH >/dev/null || fail "splash: no splash above the window"
sent=$(seconds_since "$started")
end_by splash TERM
ended=$(seconds_since "$started")
expect_unloaded splash
if less_than "$sent" 2.5; then
    less_than "$ended" "$splash_time" ||
        fail "splash: the signal at $sent s ended the game only at $ended s, after the splash time"
fi
echo "under the splash: signalled at $sent s, ended at $ended s"

# Over a message box (the high-score list) that nobody answers.
start box
choose_game_command "$game" "$main" h
await_window "$game" "High scores.*" DIALOG 10 >/dev/null || fail "box: no high-score list"
end_by box HUP
expect_unloaded box
echo "over a message box: closed"

# Two signals at once: the first asks for the close, the second ends the game by its default
# action before anything is written. Both wait while the game is stopped; which of them comes
# first depends on which of its threads takes them.
start second
choose_game_command "$game" "$main" s
kill -STOP "$game"
until [ "$(awk '{ print $3 }' "/proc/$game/stat")" = T ]; do
    sleep 0.01
done
kill -INT "$game"
kill -TERM "$game"
kill -CONT "$game"
status=0
await_end "$game" 30 || status=$?
[ "$status" -eq $((128 + 2)) ] || [ "$status" -eq $((128 + 15)) ] ||
    fail "second: SIGINT and SIGTERM gave status $status, not the default end of either"
cmp -s "$work/prepared.ini" "$settings" || fail "second: the settings were written after all"
echo "a second signal: ended at once"
echo "ok"
