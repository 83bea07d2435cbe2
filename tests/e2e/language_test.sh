#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game with LANGUAGE=de and checks it speaks German as a player meets it: the
# Game menu opens on its German mnemonic and its high-score command shows its box under the
# German title, F1 opens the help under its German title, and the settings file the close box
# writes has the keys and values it has in English.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: language_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
trap 'end_test $? "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"

LANGUAGE=de "$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"
until=$((SECONDS + 30))
while find_window "$game" "Korvel 2.0" SPLASH >/dev/null; do
    [ "$SECONDS" -lt "$until" ] || fail "the splash stayed"
    sleep 0.05
done

# Spiel (Alt+S), then Bestenliste (B): with no scores the box says there are none.
timeout 10 xdotool windowfocus --sync "$main" key alt+s || fail "no keys to the window"
until=$((SECONDS + 10))
until menu_open "$game" "$main"; do
    [ "$SECONDS" -lt "$until" ] || fail "Alt+S opened no menu"
    sleep 0.02
done
xdotool key b
box=$(await_window "$game" Bestenliste DIALOG 10) || fail "Spiel, Bestenliste showed no box"
timeout 10 xdotool windowfocus --sync "$box" key Return || fail "no keys to the box"

timeout 10 xdotool windowfocus --sync "$main" key F1 || fail "no keys to the window"
await_window "$game" Korvel-Hilfe NORMAL 10 >/dev/null || fail "F1 opened no help titled Korvel-Hilfe"

"$close_window" "$main" || fail "could not ask the main window to close"
status=0
await_end "$game" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game did not end cleanly (status $status)"
grep -qx 'Board size=5' "$settings" || fail "the settings file lacks its English key: $(cat "$settings")"
grep -qx 'Strategy version=False' "$settings" || fail "the settings file lacks its English value"
