#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The five libraries stand on one another in one order, model at the bottom: no file includes
# a header of a library above its own, and the model includes no Qt header at all.
# Usage: layers_test.sh <source tree>
set -euo pipefail

src=$1/src
layers=(model store view dialogs flow)
failures=()

# The headers of the libraries above layer number $1.
headers_above() {
    local i
    for ((i = $1 + 1; i < ${#layers[@]}; i++)); do
        find "$src/${layers[i]}" -name '*.h' -printf '%f\n'
    done
}

for ((level = 0; level < ${#layers[@]}; level++)); do
    layer=${layers[level]}
    mapfile -t above < <(headers_above "$level")
    for file in "$src/$layer"/*.cpp "$src/$layer"/*.h; do
        while IFS= read -r included; do
            for header in "${above[@]}"; do
                [ "$included" = "$header" ] && failures+=("$layer/${file##*/} includes $included")
            done
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
        if [ "$layer" = model ] && grep -q '^#include <Q' "$file"; then
            failures+=("model/${file##*/} includes a Qt header")
        fi
    done
done

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
