#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game kept at the end of one run and taken up at the next, by the built game: with "Keep
# unfinished game" on, a strategy game with moves made is ended by SIGTERM, as a log-out ends
# it; the settings file then holds the game and no "Interrupted" entry. The next start asks
# whether to resume it, Y answers Yes, and the game taken up, closed at once by its close
# box, is kept again with the very same lines: the same boards, counts and levels.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: kept_game_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
trap 'end_test $? "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"
cat >"$settings" <<'SETTINGS'
[General]
Board size=4
Sound=False
Strategy version=True
Keep unfinished game=True
SETTINGS

# The kept game's lines of the settings file.
kept_lines() {
    sed -n '/^\[Kept game\]$/,/^\[/p' "$settings" | grep -v '^\[' | grep -v '^$' || true
}

# Cleared, the kept game leaves no section behind.
no_kept_section() {
    ! grep -qx '\[Kept game\]' "$settings"
}

start() {
    "$program" >"$work/$1.log" 2>&1 &
    game=$!
    games+=("$game")
}

start first
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"
# Space shows the Korvel's cursor and selects its group, Tab takes it to the Dump, where each
# Space lays the piece; a move the Dump refuses there lays nothing and the next one tries again.
keys_to "$main" ctrl+n space space Tab space Right space Down space
kill -TERM "$game"
await_end "$game" 30 || fail "the game did not end cleanly after SIGTERM"
kept=$(kept_lines)
echo "kept: $kept"
grep -qx 'Version=1' <<<"$kept" || fail "the settings file holds no kept game"
grep -Eqx 'Game=[0-9]+ [1-9][0-9]* .*' <<<"$kept" || fail "the kept game has no move made"
! grep -q 'Interrupted' "$settings" || fail "the kept game was entered as \"Interrupted\""

start second
question=$(await_window "$game" "Korvel 2.0" DIALOG 60) ||
    fail "the next start did not offer the kept game"
keys_to "$question" y
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window after the answer"
# Taken up, the game is no longer in the file until the program ends.
await 10 no_kept_section || fail "the kept game stayed in the file"
"$close_window" "$main" || fail "the close box could not be clicked"
await_end "$game" 30 || fail "the game did not end cleanly at its close"
[ "$(kept_lines)" = "$kept" ] || {
    echo "kept again: $(kept_lines)" >&2
    fail "the game taken up was not the game kept"
}
! grep -q 'Interrupted' "$settings" || fail "the game was entered as \"Interrupted\""
echo "the game kept at the close was taken up and kept again unchanged"
