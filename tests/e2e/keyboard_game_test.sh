#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the built game with the keyboard alone, as a player without a mouse would: a whole
# timed game with a scoring move, the name typed into the prompt at its end and the list of
# best scores opened and closed by keys, the settings file then holding the name; the same
# for a strategy game chosen by its toolbar key, played by walking the Dump's cursor over the
# cells; and Ctrl+Q, which ends the program cleanly with the mode and both names stored.
# No mouse event is sent; the keys go through the X server to the window that has the focus.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: keyboard_game_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
trap 'end_test $? "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"

# A 3 x 3 board whose blocks die at their third tick, ticks every 1.5 s, no white blocks and
# no zaps: left alone, a timed game ends within seconds; silent, so no beep slows a tick.
cat >"$settings" <<'EOF'
[General]
Board size=3
Lives=3
Renewed life=0
Probability of white piece=0
Maximum zaps=0
Level=9
Sound=False
Single turns in korvel=False
Strategy version=False
Swap korvel and dump=False
EOF

# Waits at most $2 seconds for the window of the game titled $1 of type DIALOG to go.
await_gone() {
    local until=$((SECONDS + $2))
    while find_window "$game" "$1" DIALOG >/dev/null; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# Waits at most $2 seconds for the settings file to match the extended regular expression $1.
await_stored() {
    local until=$((SECONDS + $2))
    until grep -Eq "$1" "$settings" 2>/dev/null; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# The end of a game of mode suffix $1 (a regular expression) that scored: the name prompt,
# answered with the name $2 typed in; the entry stored under the key prefix $3; then the list
# of best scores, opened from the Game menu and closed, each by keys.
enter_and_show_score() {
    local suffix=$1 name=$2 prefix=$3 prompt list
    prompt=$(await_window "$game" "Game over : Best 10 scores$suffix" DIALOG 30) || {
        find_window "$game" "Game over( \\[Strategy\\])?" DIALOG >/dev/null &&
            fail "the game of \"$name\" ended without a score"
        fail "the game of \"$name\" came to no name prompt"
    }
    echo "the game of \"$name\" ended" \
        "$(awk -v a="$(now)" -v b="$started" 'BEGIN { printf "%.1f", a - b }') s after its start"
    # A key of the walk sent as the prompt came may have gone into it: the name replaces all.
    keys_to "$prompt" ctrl+a
    timeout 10 xdotool windowfocus --sync "$prompt" type --delay 30 "$name" ||
        fail "the name \"$name\" could not be typed into the prompt"
    keys_to "$prompt" Return
    await_gone "Game over : Best 10 scores$suffix" 10 || fail "the name prompt stayed open"
    await_stored "^${prefix}[0-9]+=$name " 10 ||
        fail "the settings file holds no entry \"$name\" under $prefix"

    choose_game_command "$game" "$main" h
    list=$(await_window "$game" "High scores$suffix" DIALOG 10) ||
        fail "Game, High scores showed no list after the game of \"$name\""
    keys_to "$list" Return
    await_gone "High scores$suffix" 10 || fail "the list of best scores stayed open"
}

"$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"

# The timed game. The Korvel has the keys from the start: the first Space shows its cursor on
# the top left cell, the second selects the group there; Tab takes the cursor to the Dump,
# all empty, where Space lays the piece. Then the Korvel's blocks die by the ticks alone.
started=$(now)
keys_to "$main" ctrl+n space space Tab space
enter_and_show_score "" "Kim Timed" HS

# The strategy game by its toolbar key. The cursor is still on the Dump: Shift+Tab takes it
# back to the Korvel to select the group, Tab to the Dump again. The piece stays selected
# after each move, so a Space on each cell in turn lays wherever the piece may go, until the
# game is over. The walk goes along the rows of the 3 x 3 Dump and back up to where it
# started, over and over.
started=$(now)
keys_to "$main" s ctrl+n shift+Tab space Tab
walk=(Right Right Down Left Left Down Right Right Up Up Left Left)
step=0
until=$((SECONDS + 30))
until find_window "$game" "Game over.*" DIALOG >/dev/null; do
    [ "$SECONDS" -lt "$until" ] || fail "the strategy game did not end in 30 s of keys"
    kill -0 "$game" 2>/dev/null || fail "the game ended during the strategy game"
    keys_to "$main" space "${walk[step % ${#walk[@]}]}"
    step=$((step + 1))
done
echo "strategy game over after $step cells"
enter_and_show_score ' \[Strategy\]' "Kim Strategy" HST

keys_to "$main" ctrl+q
status=0
await_end "$game" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game did not end cleanly after Ctrl+Q (status $status)"
grep -q '^Strategy version=True$' "$settings" || fail "the strategy mode chosen by S was not stored"
grep -Eq '^HS[0-9]+=Kim Timed ' "$settings" || fail "the timed entry is gone from the settings"
grep -Eq '^HST[0-9]+=Kim Strategy ' "$settings" ||
    fail "the strategy entry is gone from the settings"
echo "ok"
