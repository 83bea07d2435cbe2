#!/usr/bin/env bash
# Measures the About box's processor use over five seconds on a virtual display.
# Usage: bench/about/measure.sh [build folder], after building korvel-bench-about.
set -euo pipefail
build="${1:-build}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/about/korvel-bench-about"
