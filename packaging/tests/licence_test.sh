#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file of the tree names its licence near its top, and the
# licence's text is there.
# Usage: licence_test.sh <source tree>
set -euo pipefail

tree=$1
identifier="SPDX-License-Identifier: GPL-3.0-or-later"
[ -f "$tree/COPYING" ] && grep -q "GNU GENERAL PUBLIC LICENSE" "$tree/COPYING" ||
    { echo "FAIL: COPYING does not hold the licence" >&2; exit 1; }

missing=()
while IFS= read -r -d '' file; do
    case $file in
    *.cpp | *.h | */CMakeLists.txt | *.cmake | *.sh) ;;
    *) head -c 2 "$file" | grep -q '^#!' || continue ;;
    esac
    head -n 3 "$file" | grep -qF "$identifier" || missing+=("${file#"$tree"/}")
done < <(find "$tree" \( -path "$tree/build*" -o -path "$tree/.git" -o -path "$tree/.cache" \) \
    -prune -o -type f -print0)

if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: no '$identifier' in the first lines of:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
