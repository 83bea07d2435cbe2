# Sourced by the tests that start the real game on a display.

# Prints where every thread of process $1 stands, when gdb is there and may attach: a game that
# never showed its window then says where it waited.
print_game_threads() {
    if kill -0 "$1" 2>/dev/null && command -v gdb >/dev/null; then
        echo "--- where the threads of game $1 are" >&2
        gdb -p "$1" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' >&2 || true
    fi
}
