#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the built game with SIGKILL at a spread of moments while it writes its settings file,
# in the write at its close and in the write of a top-ten entry, and checks each time that the
# file is whole, either as it was before or as the write makes it, byte for byte, and that the
# next start is not refused as a second copy. Lines the game does not own make the file large
# enough for a kill to land inside a write.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: kill_during_write_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
# Only the last copy started can still run: each is ended before the next starts.
game=""
trap 'end_test $? "$work" ${game:+"$game"}' EXIT

rm -rf "$work"
enter_game_session "$work"
# Milliseconds from the request that starts a write to the kill.
delays=(0 1 2 3 4 5 6 7 8 10 12 14 16 18 20 23 26 30 35 40 45 50 60 70 80 100 130 160 200 300)

# Writes the settings file $1 as the run before left it, with the [General] lines $2: a few
# settings on a small board, ten entries in each list that do not decode (so that any score
# enters), and 11 MB of lines of the player's own, so that a write lasts long enough for some
# kills to land inside it.
prepare() {
    write_played_settings "$1" "$2" 200000
}

# Starts the game on the file $1, logging to $2.log, and waits for its main window; a copy
# refused as a second one fails the test. The process is left in $game, the window in $main.
start() {
    cp "$1" "$settings"
    "$program" >"$work/$2.log" 2>&1 &
    game=$!
    local until=$((SECONDS + 60))
    until main=$(find_window "$game" Korvel NORMAL); do
        find_window "$game" "Korvel 2.0" DIALOG >/dev/null && fail "$2: refused as a second copy"
        kill -0 "$game" 2>/dev/null || fail "$2: the game ended at start-up"
        [ "$SECONDS" -lt "$until" ] || fail "$2: no main window appeared"
        sleep 0.05
    done
}

# Kills the game $1 milliseconds from now and waits until it has gone.
kill_after() {
    sleep "$(awk -v d="$1" 'BEGIN { printf "%.3f", d / 1000 }')"
    kill -9 "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
}

# The file is the one before the write ($1) or the one after it ($2), never anything else.
expect_whole() {
    if cmp -s "$settings" "$1"; then
        old=$((old + 1))
        return 0
    fi
    if cmp -s "$settings" "$2"; then
        new=$((new + 1))
        return 0
    fi
    diff "$2" "$settings" | head -20 >&2 || true
    fail "$3: the settings file is neither the old nor the new one"
}

old=0 new=0

# The close's write. The version after it is the one a close left alone writes.
prepare "$work/before-close.ini" ""
start "$work/before-close.ini" close-whole
"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$game" 30 || fail "the game did not end cleanly after its close box"
game=""
cp "$settings" "$work/after-close.ini"
cmp -s "$work/before-close.ini" "$work/after-close.ini" && fail "the close wrote nothing"
for delay in "${delays[@]}"; do
    start "$work/before-close.ini" "close-$delay"
    "$close_window" "$main" || fail "could not ask the main window to close"
    kill_after "$delay"
    expect_whole "$work/before-close.ini" "$work/after-close.ini" "killed $delay ms after the close"
done

echo "killed in the close: $old times the old file left, $new times the new one"
old=0 new=0

# A top-ten entry's write. The version after it is the file once the entry has gone in, the
# game killed long after; its close would write more.
prepare "$work/before-entry.ini" $'Strategy version=True\n'
start "$work/before-entry.ini" entry-whole
enter_name_after_empty_game "$game" "$main" "the entry"
until ! cmp -s "$settings" "$work/before-entry.ini"; do
    kill -0 "$game" 2>/dev/null || fail "the game ended before it wrote the entry"
    sleep 0.05
done
kill_after 1000
cp "$settings" "$work/after-entry.ini"
grep -q '^HST[0-9]*=Kim ' "$work/after-entry.ini" || fail "the entry did not go into the list"
for delay in "${delays[@]}"; do
    start "$work/before-entry.ini" "entry-$delay"
    enter_name_after_empty_game "$game" "$main" "the entry"
    kill_after "$delay"
    expect_whole "$work/before-entry.ini" "$work/after-entry.ini" "killed $delay ms after the name"
done

echo "killed in the entry: $old times the old file left, $new times the new one"

# After every kill, a copy starts, and its close writes the file in full.
start "$work/before-close.ini" last
"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$game" 30 || fail "the last game did not end cleanly after its close box"
game=""
cmp -s "$settings" "$work/after-close.ini" || fail "the last close did not write the file in full"
echo "ok"
