#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs on a virtual display: starts an installed game with folders of its own, checks that its
# window belongs to the installed desktop entry, opens the help contents from the Help menu and
# closes the game from the Game menu, as a player would.
# Usage: start_installed.sh <installed korvel> <scratch dir> <installed desktop entry>,
#        on a display of its own
set -euo pipefail

program=$1 work=$2 entry=$3
# shellcheck source=../../tests/support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../../tests/support/game_session.sh"
game=""
trap 'end_test $? "$work" ${game:+"$game"}' EXIT

enter_game_session "$work"

"$program" >"$work/korvel.log" 2>&1 &
game=$!

main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window titled Korvel appeared"

# A desktop shows the window under its entry's name and icon when the window's class is the
# entry's StartupWMClass, or when the window names the entry itself.
wm_class=$(xprop -id "$main" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$startup_class" ] || fail "the desktop entry names no StartupWMClass"
[ "$wm_class" = "WM_CLASS(STRING) = \"korvel\", \"$startup_class\"" ] ||
    fail "the window's class does not match the desktop entry: $wm_class"
entry_id=$(basename "$entry" .desktop)
for hint in _KDE_NET_WM_DESKTOP_FILE _GTK_APPLICATION_ID; do
    value=$(xprop -id "$main" "$hint")
    if [[ $value == *" = "* ]] && [ "$value" != "$hint(UTF8_STRING) = \"$entry_id\"" ]; then
        fail "the window's $hint names another entry: $value"
    fi
done

# Keys sent before the window takes input are lost, so a missed menu is tried again.
help=""
for _ in 1 2 3; do
    timeout 10 xdotool windowfocus --sync "$main" key Escape alt+h c || true
    # A message box about the help file bears the same title but is a dialog.
    if help=$(await_window "$game" "Korvel Help" NORMAL 10); then
        break
    fi
done
[ -n "$help" ] || fail "Help > Contents showed no window titled Korvel Help"

status=""
for _ in 1 2 3; do
    timeout 10 xdotool windowfocus --sync "$main" key Escape alt+g x || true
    if timeout 20 tail --pid="$game" -f /dev/null; then
        wait "$game" && status=0 || status=$?
        break
    fi
done
[ -n "$status" ] || fail "Game > Exit did not end the game"
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

[ -n "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "the game kept no settings in its config folder"
[ -z "$(ls -A "$HOME")" ] || fail "the game wrote outside its XDG folders: $(ls -A "$HOME")"
