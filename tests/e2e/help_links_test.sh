#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A link in a "What's this?" popup clicked as a player clicks it, through the window system:
# the help viewer opens at the link's topic, from the main window and from inside the modal
# Options dialog, in English and in German; Alt+Left then goes back to the topic shown before.
# The topic shown is read over an AT-SPI bus of the test's own, as a screen reader reads it.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: help_links_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/game_session.sh
. "$here/../support/game_session.sh"
# shellcheck source=../support/accessibility_session.sh
. "$here/../support/accessibility_session.sh"
games=()
trap 'status=$?; stop_accessibility_buses; end_test $status "$work" "${games[@]}"' EXIT

rm -rf "$work"
enter_game_session "$work"
start_accessibility_buses "$work"

# The "What's this?" popup of process $1: a window of the process that the window manager
# does not manage, other than the toolkit's own hidden ones.
popup_window() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" --name '.*' 2>/dev/null || true); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xwininfo -id "$window" | grep -Eq 'Width: [0-9]{2,}' && echo "$window" && return 0
    done
    return 1
}

# Right-clicks window $2 of process $1 at its point $3 $4 and chooses "What's this?" from the
# menu that opens; prints the popup that shows.
open_popup() {
    xdotool mousemove --window "$2" "$3" "$4" click 3
    await 10 menu_open "$1" "$2" || fail "a right click at $3,$4 opened no menu"
    xdotool key Down Return
    await 10 popup_window "$1" >/dev/null || fail "\"What's this?\" showed no popup"
    popup_window "$1"
}

# Clicks the link of popup $1 on its underline, the longest row of the link's colour there.
click_link() {
    local X Y WIDTH HEIGHT row
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    import -window root "$work/screen.png"
    row=$(convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage txt:- |
        awk '$3 == "#0000FF" { split($1, at, /[,:]/); count[at[2]]++; sum[at[2]] += at[1] }
             END { for (y in count) print count[y], int(sum[y] / count[y]), y }' |
        sort -rn | head -1)
    [ -n "$row" ] || fail "the popup shows no link"
    read -r _ x y <<<"$row"
    xdotool mousemove $((X + x)) $((Y + y - 3)) click 1
}

# Whether process $game shows no "What's this?" popup.
no_popup() {
    ! popup_window "$game" >/dev/null
}

# Whether process $game shows no window titled $1 of type $2.
gone() {
    ! find_window "$game" "$1" "$2" >/dev/null
}

# Whether the viewer titled $1 shows the topic titled $2.
viewer_shows() {
    [ "$("${KORVEL_PYTHON:-python3}" "$here/help_topic.py" "$1" 2>>"$work/topic.log")" = "$2" ]
}

# Follows the link of the status bar's score factor popup in the game in language $1, whose
# viewer is titled $2, and expects the topic $3, then Alt+Left back to the topic $4 that the
# F1 showed before, the contents.
follow_status_bar_link() {
    LANGUAGE=$1 "$program" >"$work/game-$1.log" 2>&1 &
    game=$!
    games+=("$game")
    main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"
    local height
    height=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')
    keys_to "$main" F1
    viewer=$(await_window "$game" "$2" NORMAL 10) || fail "F1 opened no help titled $2"
    await 30 viewer_shows "$2" "$4" || fail "the help did not open at \"$4\""

    popup=$(open_popup "$game" "$main" 20 $((height - 8)))
    click_link "$popup"
    await 10 viewer_shows "$2" "$3" || fail "the link opened no help at \"$3\""
    await 10 no_popup || fail "the popup stayed after its link"
    keys_to "$viewer" alt+Left
    await 10 viewer_shows "$2" "$4" || fail "Alt+Left did not go back to \"$4\""
}

follow_status_bar_link en "Korvel Help" "The score factor" Contents
echo "the English status bar popup's link opened its topic"

# The Options dialog, modal over the game: its Size popup's link opens the viewer beside it,
# and the viewer takes keys while the dialog is open.
keys_to "$viewer" ctrl+w
await 10 gone "Korvel Help" NORMAL || fail "Ctrl+W left the help open"
timeout 10 xdotool windowfocus --sync "$main" key alt+g || fail "no keys to the window"
await 10 menu_open "$game" "$main" || fail "the Game menu did not open"
xdotool key o
options=$(await_window "$game" Options DIALOG 10) || fail "Game, Options showed no dialog"
popup=$(open_popup "$game" "$options" 18 48)
click_link "$popup"
viewer=$(await_window "$game" "Korvel Help" NORMAL 10) || fail "the link opened no help"
await 10 viewer_shows "Korvel Help" "The score factor" ||
    fail "the Options popup's link opened no help at \"The score factor\""
keys_to "$viewer" alt+Left
await 10 viewer_shows "Korvel Help" Contents || fail "the viewer took no keys beside the dialog"
keys_to "$viewer" Escape
await 10 gone "Korvel Help" NORMAL || fail "Escape left the help open"
find_window "$game" Options DIALOG >/dev/null || fail "the help took the dialog with it"
keys_to "$options" Escape
await 10 gone Options DIALOG || fail "the dialog stayed"
echo "the Options dialog's popup link opened its topic beside the dialog"

"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$game" 30 || fail "the English game did not end cleanly"

follow_status_bar_link de "Korvel-Hilfe" "Der Punktefaktor" Inhalt
echo "the German status bar popup's link opened its topic"
"$close_window" "$main" || fail "could not ask the main window to close"
await_end "$game" 30 || fail "the German game did not end cleanly"
