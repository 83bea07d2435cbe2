#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a distribution builds it: configured for the /usr prefix, where GNUInstallDirs
# gives the multiarch library folder, built without tests or benchmarks and installed into a
# staging root. The installed program must carry neither a RUNPATH nor an RPATH.
# Usage: run_path_test.sh <cmake> <source dir> <scratch dir> <generator> <C++ compiler>
#        [compiler launcher]
set -euo pipefail

cmake=$1 source=$2 work=$3 generator=$4 compiler=$5 launcher=${6:-}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
configure=(-S "$source" -B "$work/build" -G "$generator" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_COMPILER="$compiler"
    -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF)
[ -z "$launcher" ] || configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher")
"$cmake" "${configure[@]}" >"$work/configure.log" || fail "the configure step failed"

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$work/build/CMakeCache.txt")
[[ $libdir == lib/*-linux-* ]] || fail "the /usr prefix gave the library folder $libdir, not a multiarch one"

"$cmake" --build "$work/build" --parallel 2 >"$work/build.log" || fail "the build failed"
DESTDIR=$work/root "$cmake" --install "$work/build" >"$work/install.log"
program=$work/root/usr/bin/korvel
[ -x "$program" ] || fail "the staging root lacks usr/bin/korvel"

dynamic=$(readelf -d "$program") || fail "readelf cannot read the installed program"
if grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic"; then
    fail "the installed program carries a run path"
fi
# A program readelf showed nothing of would pass the check above as well.
grep -q '(NEEDED)' <<<"$dynamic" || fail "readelf shows no needed libraries of the program"
