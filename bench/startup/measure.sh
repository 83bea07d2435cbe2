#!/usr/bin/env bash
# The game's start-up beside a bare Qt window, from exec to the main window mapped, and the
# game's processor use over the splash time, on a virtual display. Goals: start-up within
# 1.2 times the bare window's, under 1 % of one core while the splash is shown.
# Usage: bench/startup/measure.sh [build folder] [runs], after building korvel,
# korvel-bench-startup and korvel-bench-bare-window.
set -euo pipefail

if [ -z "${KORVEL_BENCH_DISPLAY:-}" ]; then
    export KORVEL_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
timer=$build/bench/startup/korvel-bench-startup
bare=$build/bench/startup/korvel-bench-bare-window
game=$build/korvel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
unset WAYLAND_DISPLAY SESSION_MANAGER

# Every run with folders of its own: no settings, no lock of an earlier run.
fresh() {
    rm -rf "$work/run"
    mkdir -p "$work/run/home" "$work/run/config" "$work/run/runtime"
    chmod 700 "$work/run/runtime"
    export HOME=$work/run/home XDG_CONFIG_HOME=$work/run/config XDG_RUNTIME_DIR=$work/run/runtime
}

value() {
    sed -n "s/^$1=//p"
}

# Median and fastest of the numbers on standard input.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f %.1f\n", m, v[1] }'
}

# A first start of each warms the caches.
fresh && "$timer" "Bare Qt window" "$bare" >/dev/null
fresh && "$timer" Korvel "$game" >/dev/null

: >"$work/bare" >"$work/game"
for _ in $(seq "$runs"); do
    fresh && "$timer" "Bare Qt window" "$bare" | value mapped_ms >>"$work/bare"
    fresh && "$timer" Korvel "$game" | value mapped_ms >>"$work/game"
done
read -r bare_median bare_best < <(summary <"$work/bare")
read -r game_median game_best < <(summary <"$work/game")
echo "exec to main window mapped, $runs runs each (median, fastest):"
echo "  bare Qt window  $bare_median ms  $bare_best ms"
echo "  Korvel          $game_median ms  $game_best ms"
awk -v g="$game_median" -v b="$bare_median" \
    'BEGIN { printf "  ratio           %.2f (goal at most 1.20)\n", g / b }'

echo "processor use over the 3.5 s from the main window mapped (goal under 1 %):"
for run in 1 2 3; do
    fresh
    echo "  run $run: $("$timer" --cpu 3.5 Korvel "$game" | value cpu_percent) % of one core"
done
