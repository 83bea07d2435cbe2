#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A strategy game played by keys as a blind player plays it, with a real screen reader
# listening: Orca over an AT-SPI bus of the test's own, its speech written to its debug file
# (with no speech server there it only logs what it would say). The game's application is
# listed on the bus; after a lay Orca says the Dump group's new colours and the score, a lay
# refused says why, and the end of the game says the score.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: screen_reader_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
support=$(cd "$(dirname "$0")" && pwd)/../support
# shellcheck source=../support/game_session.sh
. "$support/game_session.sh"
# shellcheck source=../support/accessibility_session.sh
. "$support/accessibility_session.sh"
games=() reader=""
finish() {
    local status=$1
    if [ -n "$reader" ]; then
        # Orca itself, awaited as it says goodbye, then the terminal it wrote to.
        local orca
        orca=$(pgrep -P "$reader" || true)
        if [ -n "$orca" ]; then
            kill "$orca" 2>/dev/null || true
            await 10 eval '! kill -0 "$orca" 2>/dev/null' || kill -9 "$orca" 2>/dev/null || true
        fi
        kill "$reader" 2>/dev/null || true
        wait "$reader" 2>/dev/null || true
    fi
    [ "$status" -eq 0 ] || { echo "--- what Orca said" >&2; spoken >&2 || true; }
    stop_accessibility_buses
    end_test "$status" "$work" "${games[@]}"
}
trap 'finish $?' EXIT

rm -rf "$work"
enter_game_session "$work"
# A key held past the display's repeat delay would be pressed again and again: Shift+F1,
# held below until the help is said, would close and reopen the popup many times over, and
# any key on a busy machine could come twice. Every key here is one press.
xset r off || fail "the display's key repeat could not be switched off"
start_accessibility_buses "$work"

# A 4 x 4 strategy game whose blocks die at their third move: it ends in a few dozen lays,
# with dead blocks on both boards well before.
cat >"$settings" <<'EOF2'
[General]
Board size=4
Lives=3
Renewed life=0
Probability of white piece=0
Maximum zaps=0
Level=0
Sound=False
Single turns in korvel=False
Strategy version=True
Swap korvel and dump=False
EOF2

# What Orca would have said so far, one utterance a line.
spoken() {
    tr -d '\r' 2>/dev/null <"$work/orca.debug" | sed -En "s/^.*SPEECH OUTPUT: '(.*)' ?\\{.*$/\\1/p"
}

# Waits at most $2 seconds for Orca to say something matching the extended regular
# expression $1 after its utterance number $3.
await_said() {
    local until=$((SECONDS + $2))
    until spoken | tail -n "+$(($3 + 1))" | grep -Eq "$1"; do
        [ "$SECONDS" -lt "$until" ] || return 1
        kill -0 "$reader" 2>/dev/null || fail "Orca ended"
        sleep 0.05
    done
}

said_count() {
    spoken | wc -l
}

"$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"

applications() {
    /usr/bin/python3 -c '
import pyatspi
desktop = pyatspi.Registry.getDesktop(0)
print("\n".join(desktop.getChildAtIndex(i).name for i in range(desktop.childCount)))
'
}
await 20 eval 'applications | grep -qx Korvel' || fail "the game is not on the AT-SPI bus"

# Orca writes its debug file through a buffer it never flushes, unless the file is a terminal:
# so it writes to the terminal that script(1) gives it, and script copies every line at once.
# Orca also refuses to start while any other process of the user is called orca, those of
# other tests on displays and buses of their own included: this one is told of none.
mkdir -p "$work/orca" "$work/bin"
cat >"$work/bin/pgrep" <<'EOF2'
#!/bin/sh
case " $* " in *" -x orca "*) exit 1 ;; esac
exec /usr/bin/pgrep "$@"
EOF2
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" script --quiet --flush --command \
    "exec orca --user-prefs '$work/orca' --debug-file /dev/tty >'$work/orca.log' 2>&1" \
    "$work/orca.debug" </dev/null >/dev/null 2>&1 &
reader=$!
await 30 eval 'spoken | grep -q .' || fail "Orca said nothing on starting"

# "What's this?" for the board that has the keyboard focus, spoken as it shows. The topic's
# title and its text are spoken as lines of one speech, which spoken() does not join.
help_said() {
    tr -d '\r' <"$work/orca.debug" | grep -Eq "SPEECH OUTPUT: 'notification The (Dump|Korvel) board$"
}
# The keys are let go only once a click has put the popup away: a key that goes to a window
# which then closes leaks the copy Qt's bridge keeps of it for the reader. Held, they are
# still one press each, however long Orca takes, as the display repeats no key.
timeout 10 xdotool windowfocus --sync "$main" keydown shift keydown F1 ||
    fail "Shift+F1 did not reach the main window"
await 10 help_said || fail "the \"What's this?\" help of the focused board was not said"
echo "the help said: $(tr -d '\r' <"$work/orca.debug" | grep -A1 "SPEECH OUTPUT: 'notification The" |
    head -n 2 | sed 's/.*SPEECH OUTPUT: .//' | tr '\n' ' ' | cut -c1-100)…"
# On the status bar, where a click does nothing else.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 20 $((HEIGHT - 8)) click 1
xdotool keyup F1 keyup shift

# The first Space shows the Korvel's cursor on the top left cell, the second selects the
# group there: its four colours are said. R turns it; Tab takes the cursor to the empty
# Dump, where Space lays it and the group there becomes the piece as turned.
keys_to "$main" ctrl+n space space
await_said '^notification Piece top left [a-z]+, top right' 10 0 ||
    fail "the group selected was not said"
keys_to "$main" r
await_said '^notification Turned, top left' 10 0 || fail "the piece turned was not said"
turned=$(spoken | sed -n 's/^notification Turned, \(.*\)\.$/\1/p' | tail -n 1)
step=$(said_count)
keys_to "$main" Tab space
await_said "^notification Laid, the Dump group is now $turned\\. [0-9]+ points, score [0-9]+" 10 \
    "$step" || fail "the lay of \"$turned\" and its score were not said"
echo "the lay said: $(spoken | grep '^notification Laid' | tail -n 1)"

# Then a Space on each vertex of the Dump in turn, along its rows and back up to where it
# started, until the game is over, each key only once Orca has said what the last one did,
# as a player listening would. On the way some lay is refused, by a dead block or a purple
# cell, and said to be; at the end the score is said, the one said after the last lay. A
# game that ends before any refusal is followed by another.
walk=(Right Right Down Left Left Down Right Right Up Up Left Left)
games_played=0
until spoken | grep -Eq '^notification Refused: ' && [ "$games_played" -gt 0 ]; do
    [ "$games_played" -lt 4 ] || fail "four games ended without a refused lay said"
    step=0
    until find_window "$game" "Game over.*" DIALOG >/dev/null; do
        [ "$step" -lt 200 ] || fail "the strategy game did not end in 200 lays"
        kill -0 "$game" 2>/dev/null || fail "the game ended during the strategy game"
        before=$(said_count)
        keys_to "$main" space
        await_said '^notification (Laid|Refused|.*Game over)' 20 "$before" ||
            fail "a Space on the Dump's vertex was not said to lay or refuse"
        spoken | tail -n "+$((before + 1))" | grep -E '^notification' | tail -n 1
        if ! find_window "$game" "Game over.*" DIALOG >/dev/null; then
            keys_to "$main" "${walk[step % ${#walk[@]}]}"
        fi
        step=$((step + 1))
    done
    games_played=$((games_played + 1))
    await_said '^notification .*Game over, score [0-9]+\.$' 10 "$before" ||
        fail "game over was not said"
    last=$(spoken | grep -E '^notification .*Game over' | tail -n 1)
    echo "game $games_played over after $step lays: $last"
    score=$(echo "$last" | sed -E 's/.*Game over, score ([0-9]+)\.$/\1/')
    spoken | grep -E '^notification Laid' | tail -n 1 | grep -q "score $score\\." ||
        fail "the score said at the end is not the last lay's: $last"
    # Closed by its close box, not by a key: the toolkit's bridge to the reader loses the copy
    # of a key it holds for the reader when the key's window goes before the reader answers.
    box=$(find_window "$game" "Game over.*" DIALOG) || fail "the box at the end of the game went"
    "$close_window" "$box" || fail "could not ask the box at the end of the game to close"
    await 10 eval '! find_window "$game" "Game over.*" DIALOG >/dev/null' ||
        fail "the box at the end of the game stayed open"
    if ! spoken | grep -Eq '^notification Refused: '; then
        keys_to "$main" ctrl+n shift+Tab space Tab
    fi
done
echo "refused: $(spoken | grep -E '^notification Refused: ' | sort -u | tr '\n' ' ')"

"$close_window" "$main" || fail "could not ask the main window to close"
status=0
await_end "$game" 30 || status=$?
[ "$status" -eq 0 ] || fail "the game did not end cleanly on its close (status $status)"
echo "--- what Orca said"
spoken
echo "ok"
