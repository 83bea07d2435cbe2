#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the main window's pictures of two builds pixel for pixel: each
# build's korvel-bench-look writes them at pixel ratios 1 and 2, and every
# pair must be the same. Prints each picture's verdict; fails on the first
# difference found or a picture missing.
# Usage: compare-look.sh <build A> <build B>
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <build A> <build B>" >&2
    exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/korvel-look.XXXXXX")
trap 'rm -rf "$folder"' EXIT

for side in a b; do
    build=$1
    [ "$side" = b ] && build=$2
    program="$build/bench/look/korvel-bench-look"
    [ -x "$program" ] || { echo "no $program" >&2; exit 2; }
    for ratio in 1 2; do
        mkdir -p "$folder/$side/$ratio"
        QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME='' QT_SCALE_FACTOR=$ratio \
            "$program" "$folder/$side/$ratio"
    done
done

status=0
for ratio in 1 2; do
    for picture in "$folder/a/$ratio"/*.png; do
        name=$(basename "$picture")
        other="$folder/b/$ratio/$name"
        if [ ! -f "$other" ]; then
            echo "ratio $ratio $name: missing in $2"
            status=1
        elif cmp -s <(convert "$picture" rgba:-) <(convert "$other" rgba:-); then
            echo "ratio $ratio $name: the same"
        else
            echo "ratio $ratio $name: DIFFERENT"
            status=1
        fi
    done
done
exit $status
