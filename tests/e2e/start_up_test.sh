#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game on a virtual display with folders of its own and checks its life as a
# player sees it: a copy that crashed does not keep the next one out, nor does a lock file left
# empty or holding garbage by a copy killed while it made it, a game closed under its
# splash ends when the splash time is over, the main window appears under the splash and the
# splash goes 3.5 s later, a second copy says so and ends while the first runs on, and the
# close box ends the game with its settings written.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: start_up_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
trap 'end_test $? "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"
lock=$XDG_RUNTIME_DIR/korvel.lock

later_than() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# Starts a copy of the game logging to $1.log, with the arguments that follow; its process id
# is left in $last.
start() {
    local log=$1
    shift
    "$program" "$@" >"$work/$log.log" 2>&1 &
    last=$!
    games+=("$last")
}

# A copy that crashed leaves its lock behind; the next copy must start all the same.
start crashed
crashed=$last
await_window "$crashed" Korvel NORMAL 60 >/dev/null || fail "the first copy showed no main window"
kill -9 "$crashed"
await_end "$crashed" 10 || true
[ -f "$lock" ] || fail "the crashed copy left no lock file to test with"
# Killed between making its lock file and writing it, a copy left it empty.
: >"$lock"

# Closed under the splash, the game ends once the splash time is over, its settings written.
started=$(now)
start early
early=$last
main=$(await_window "$early" Korvel NORMAL 60) ||
    fail "no main window appeared after a copy left its lock empty"
find_window "$early" "Korvel 2.0" DIALOG >/dev/null && fail "an empty lock file kept the game out"
find_window "$early" "Korvel 2.0" SPLASH >/dev/null || fail "no splash above the main window"
"$close_window" "$main" || fail "could not ask the main window to close"
status=0
await_end "$early" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game closed under its splash did not end cleanly (status $status)"
later_than "$(awk -v a="$(now)" -v b="$started" 'BEGIN { print a - b }')" 3.5 ||
    fail "the game closed under its splash ended before the splash time was over"
[ -f "$settings" ] || fail "the game closed under its splash wrote no settings file"
rm "$settings"

# The lock file holds garbage, as a copy killed in the middle of writing it would leave it.
printf '\377\000garbage\n-1\n' >"$lock"
started=$(now)
start first
first=$last
main=$(await_window "$first" Korvel NORMAL 60) ||
    fail "no main window appeared after a copy left garbage in its lock"
find_window "$first" "Korvel 2.0" DIALOG >/dev/null && fail "the game took itself for a second copy"
flock --nonblock "$lock" true && fail "the running game holds no lock"
find_window "$first" "Korvel 2.0" SPLASH >/dev/null || fail "no splash above the main window"
shown=$(now)
while find_window "$first" "Korvel 2.0" SPLASH >/dev/null; do
    later_than "$(now)" "$(awk -v t="$shown" 'BEGIN { printf "%.6f", t + 30 }')" && fail "the splash stayed"
    sleep 0.05
done
gone=$(now)
later_than "$(awk -v a="$gone" -v b="$started" 'BEGIN { print a - b }')" 3.5 ||
    fail "the splash went before 3.5 s"
echo "splash seen for $(awk -v a="$gone" -v b="$shown" 'BEGIN { printf "%.2f", a - b }') s"

# A second copy tells the player and ends; the first runs on untouched.
start second
answer_second_copy "$last"
kill -0 "$first" 2>/dev/null || fail "the first copy ended with the second"
[ "$(find_window "$first" Korvel NORMAL)" = "$main" ] || fail "the first copy lost its main window"

# The close box ends the game, writes the settings and frees the lock.
"$close_window" "$main" || fail "could not ask the main window to close"
status=0
await_end "$first" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game did not end cleanly after its close box (status $status)"
[ -f "$settings" ] || fail "no settings file at $settings"
grep -qx '\[General\]' "$settings" || fail "the settings file has no [General] section"
for key in "Board size" "Level" "Form height"; do
    grep -q "^$key=" "$settings" || fail "the settings file lacks \"$key\""
done
flock --nonblock "$lock" true || fail "the lock outlived the game"
echo "ok"
