#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the built game's boards over a real AT-SPI bus, as a screen reader does: after a game
# started by keys, both boards are tables of the board's rows and columns, and a cell found by
# its row and column is named by its block.
# Runs on a display of its own (scripts/on-virtual-display).
# Usage: accessible_tables_test.sh <korvel> <close_window helper> <scratch dir>
set -euo pipefail

program=$1 work=$3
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

# The strategy game: no tick changes a block while the tables are read.
cat >"$settings" <<'EOF_SETTINGS'
[General]
Board size=4
Lives=8
Sound=False
Strategy version=True
EOF_SETTINGS

"$program" >"$work/game.log" 2>&1 &
game=$!
games+=("$game")
main=$(await_window "$game" Korvel NORMAL 60) || fail "no main window appeared"
keys_to "$main" ctrl+n

# Row 1 and column 2, counted from 0, is the cell of column 3, row 2.
read_tables() {
    "${KORVEL_PYTHON:-python3}" "$here/accessible_tables.py" 4 1 2 >"$work/tables.txt" 2>"$work/tables.err" &&
        grep -q '^Korvel 4x4 1,2 \(Red\|Blue\), age 0 of 8$' "$work/tables.txt"
}
await 30 read_tables || {
    cat "$work/tables.txt" "$work/tables.err" >&2
    fail "the boards did not read as 4 x 4 tables with a dealt Korvel"
}
cat "$work/tables.txt"
grep -qx 'Dump 4x4 1,2 White, age 0 of 8' "$work/tables.txt" ||
    fail "the Dump's cell of row 1, column 2 did not read as empty and white"
echo "both boards read as tables"
