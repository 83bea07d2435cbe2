#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built game under a real window manager, covers its window with another program's,
# then starts it a second time: the second copy brings the first one's window to the front,
# says it is already running and ends, and once its message is put away the first window is the
# active one, on top. A second start with --strategy starts no game in the running copy; a
# first start with it starts a strategy game at once. A folder in the lock's place lets the game
# run unchecked, which it says on standard error.
# Usage: bring_forward_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
games=()
cover=""

finish() {
    local status=$?
    [ -z "$cover" ] || kill "$cover" 2>/dev/null || true
    end_test "$status" "$work" "${games[@]}"
    stop_openbox
}
trap finish EXIT

rm -rf "$work"
enter_game_session "$work"
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/rc.xml"
start_openbox "$work/rc.xml" "$work"

on_top() {
    [ "$(stacking | tail -n 1)" = "$1" ]
}

active_is() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Starts a copy of the game logging to $1.log with the arguments that follow; its process id
# is left in $last.
start() {
    local log=$1
    shift
    "$program" "$@" >"$work/$log.log" 2>&1 &
    last=$!
    games+=("$last")
}

# Starts a second copy with the arguments given, awaits its message and puts it away with Return.
second_start() {
    start second "$@"
    answer_second_copy "$last"
}

start first
first=$last
main=$(await_window "$first" Korvel NORMAL 60) || fail "the first copy showed no main window"
# Past the splash, which stays on top while it is shown.
splash_gone() {
    ! find_window "$first" "Korvel 2.0" SPLASH >/dev/null
}
await 30 splash_gone || fail "the splash stayed"
grep -q "running without the check" "$work/first.log" && fail "the lock was not taken"

# Another program's window over the game, holding the focus.
xmessage -title "Another program" -geometry 1600x1000+0+0 "another program" 2>/dev/null &
cover=$!
# It sets no process id on its window: it is found by its title.
covering() {
    xdotool search --all --onlyvisible --name '^Another program$' 2>/dev/null | head -n 1
}
cover_shown() {
    [ -n "$(covering)" ]
}
await 30 cover_shown || fail "the covering window did not appear"
coverwin=$(covering)
covers_game() {
    xdotool windowactivate --sync "$coverwin" 2>/dev/null && ! on_top "$main"
}
await 10 covers_game || fail "the covering window did not come over the game"

second_start
await 10 on_top "$main" || fail "the first copy's window is not on top after a second start"
await 10 active_is "$main" || fail "the first copy's window is not active after a second start"
kill -0 "$first" 2>/dev/null || fail "the first copy ended with the second"

# Minimised, it comes back too.
xdotool windowminimize --sync "$main"
second_start --strategy
await 10 active_is "$main" || fail "the minimised window did not come back"
xprop -id "$main" _NET_WM_STATE | grep -q HIDDEN && fail "the window stayed minimised"

"$close_window" "$main" || fail "could not ask the main window to close"
status=0
await_end "$first" 30 || status=$?
[ "$status" -eq 0 ] || fail "the first copy did not end cleanly ($status)"
grep -q '^Strategy version=True' "$settings" && fail "the second start's --strategy chose the mode"

# A first start with --strategy plays a strategy game at once.
start direct --strategy
direct=$last
main=$(await_window "$direct" Korvel NORMAL 60) || fail "--strategy showed no main window"
"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$direct" 30 || fail "the game started with --strategy did not end cleanly"
grep -q '^Strategy version=True' "$settings" || fail "--strategy did not choose the strategy game"

# A folder in the lock's place cannot be locked: the game runs unchecked and says so.
rm -f "$XDG_RUNTIME_DIR/korvel.lock"
mkdir "$XDG_RUNTIME_DIR/korvel.lock"
start unchecked
unchecked=$last
main=$(await_window "$unchecked" Korvel NORMAL 60) || fail "a folder in the lock's place kept the game out"
grep -q "korvel.lock cannot be locked; running without the check for another copy" \
    "$work/unchecked.log" || fail "the game did not say it runs unchecked"
"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$unchecked" 30 || fail "the unchecked game did not end cleanly"
[ -d "$XDG_RUNTIME_DIR/korvel.lock" ] || fail "the folder in the lock's place was touched"
echo "ok"
