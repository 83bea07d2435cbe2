#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the About box's processor use over five seconds on a virtual display.
# Usage: bench/about/measure.sh [build folder], after building korvel-bench-about.
set -euo pipefail
build="${1:-build}"
exec "$(dirname "$0")/../../scripts/on-virtual-display" 1280x1024x24 "$build/bench/about/korvel-bench-about"
