#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built game's writes that cannot finish. On a full disk (a tmpfs of a few pages mounted
# over the settings folder where the test may mount one, else a file size limit the system
# enforces as it does a full disk), a close and a new top-ten entry each leave the settings
# file byte for byte as it was, for files below and above the toolkit's 16 KiB write buffer,
# and say so in a message box. With another program holding the file's lock (flock), the
# window answers while the game waits, nothing is written without the lock, and the other
# program's change survives the game's later write.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: refused_write_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 close_window=$2 work=$3
# shellcheck source=../support/game_session.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/game_session.sh"
game="" holder="" mounted=""
finish() {
    local status=$1
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    end_test "$status" "$work" ${game:+"$game"}
}
trap 'finish $?' EXIT

# A run cut short may have left its tmpfs mounted.
umount "$work/config/korvel" 2>/dev/null || true
rm -rf "$work"
enter_game_session "$work"
folder=$XDG_CONFIG_HOME/korvel
if mount -t tmpfs -o size=64k,mode=0700 korvel-full-disk "$folder" 2>/dev/null; then
    mounted=$folder
    echo "a tmpfs of 64 KiB, filled up"
else
    echo "no mount allowed: a file size limit stands for the full disk"
fi
# A file past the limit is refused with an error, not ended by a signal.
trap '' XFSZ

# Writes the settings file as a run before left it, $1 bytes long at least, with the [General]
# lines $2: a few settings, ten entries in each list that do not decode (so that any score
# enters), and lines of the player's own.
prepare() {
    write_played_settings "$work/long.ini" "$2" 5000
    head -c "$1" "$work/long.ini" >"$settings"
    cp "$settings" "$work/before.ini"
}

# Starts the game, logging to $1.log, with the disk full when $2 is "full"; waits for its main
# window. The process is left in $game, the window in $main.
start() {
    if [ "$2" = full ] && [ -n "$mounted" ]; then
        dd if=/dev/zero of="$folder/filler" bs=1k 2>/dev/null || true
    fi
    if [ "$2" = full ] && [ -z "$mounted" ]; then
        # In blocks of 1 KiB: every new file ends below the old one's size. The log is written
        # by a process without the limit.
        (ulimit -f $(($(stat -c %s "$settings") / 1024)) && exec "$program") \
            > >(cat >"$work/$1.log") 2>&1 &
    else
        "$program" >"$work/$1.log" 2>&1 &
    fi
    game=$!
    main=$(await_window "$game" Korvel NORMAL 60) || fail "$1: no main window appeared"
}

# Waits for the box titled $1 that says the file was not saved and answers it.
answer_box() {
    local box
    box=$(await_window "$game" "$1" DIALOG 30) || fail "$case: no box saying the file was not saved"
    keys_to "$box" Return
    await 10 eval '! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable' || fail "$case: the box stayed"
}

closes() {
    "$close_window" "$main" || fail "$case: could not ask the main window to close"
}

ends() {
    await_end "$game" 30 || fail "$case: the game did not end after its close"
    game=""
}

unchanged() {
    cmp "$work/before.ini" "$settings" || fail "$case: the settings file changed"
    local file
    for file in "$folder"/* "$folder"/.[!.]*; do
        case ${file##*/} in
        "Korvel 2.0.ini" | "Korvel 2.0.ini.lock" | filler | "*" | ".[!.]*") ;;
        *) fail "$case: a half-written file was left behind: $file" ;;
        esac
    done
    rm -f "$folder/filler"
}

for size in 600 3000 12000 40000; do
    case="the close of a $size-byte file on a full disk"
    prepare "$size" ""
    start "close-$size" full
    closes
    answer_box "Korvel 2.0"
    ends
    grep -Eq "cannot write the settings file .*: (No space left on device|File too large)" \
        "$work/close-$size.log" || fail "$case: standard error does not say why"
    unchanged
done

case="a new top-ten entry on a full disk"
prepare 3000 $'Strategy version=True\n'
start entry full
enter_name_after_empty_game "$game" "$main" "$case"
answer_box "High scores \\[Strategy\\]"
closes
answer_box "Korvel 2.0"
ends
unchanged

# Another program holds the lock until a line comes on its input; then it changes the level
# and lets go.
command -v flock >/dev/null || fail "flock (util-linux) is not installed"
hold_lock() {
    coproc LOCK { flock "$settings.lock" sh -c 'echo locked; read -r _; sed -i "s/^Level=.*/Level=7/" "$0"' "$settings"; }
    holder=$LOCK_PID
    local said
    read -r said <&"${LOCK[0]}"
    [ "$said" = locked ] || fail "the lock holder did not start"
}
release_lock() {
    echo go >&"${LOCK[1]}"
    wait "$holder" || fail "the lock holder failed"
    holder=""
}

case="a top-ten entry while another program holds the lock"
prepare 3000 $'Strategy version=True\n'
start lock-entry free
hold_lock
enter_name_after_empty_game "$game" "$main" "$case"
# The menu opens while the game waits for the lock, before the box that tells of the failure:
# the window answers during the wait.
timeout 10 xdotool windowfocus --sync "$main" key alt+g || fail "$case: no keys to the window"
await 10 menu_open "$game" "$main" || fail "$case: the Game menu did not open"
find_window "$game" "High scores \\[Strategy\\]" DIALOG >/dev/null &&
    fail "$case: the window did not answer while the game waited for the lock"
xdotool key Escape
answer_box "High scores \\[Strategy\\]"
grep -q "another program kept its lock file" "$work/lock-entry.log" || fail "$case: no reason told"
cmp "$work/before.ini" "$settings" || fail "$case: written without the lock"
release_lock
# The close writes the entry kept in memory, over the other program's change.
closes
ends
grep -q '^HST[0-9]*=Kim ' "$settings" || fail "$case: the entry kept in memory was lost"
grep -q '^Level=7$' "$settings" || fail "$case: the other program's change was lost"

case="a close while another program holds the lock all the wait long"
prepare 3000 ""
start lock-close free
hold_lock
closes
answer_box "Korvel 2.0"
ends
cmp "$work/before.ini" "$settings" || fail "$case: written without the lock"
release_lock
echo "ok"
