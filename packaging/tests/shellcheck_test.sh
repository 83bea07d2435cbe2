#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the tree, found by its first line when the test runs, passes shellcheck
# with the checked-in .shellcheckrc.
# Usage: shellcheck_test.sh <shellcheck, or a word ending in NOTFOUND> <source tree>
set -euo pipefail

shellcheck=$1 tree=$2
if [[ $shellcheck == *NOTFOUND ]]; then
    echo "FAIL: shellcheck is not installed (scripts/prepare installs it)" >&2
    exit 1
fi
cd "$tree"
scripts=()
while IFS= read -r -d '' file; do
    if head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then
        scripts+=("$file")
    fi
done < <(find . \( -name '.git' -o -name 'build*' -o -name '.cache' \) -prune -o \
    -type f -size -1024k -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL: no shell scripts under $tree" >&2; exit 1; }

if ! said=$("$shellcheck" --format=gcc "${scripts[@]}" 2>&1); then
    echo "FAIL: shellcheck has remarks on the scripts:" >&2
    echo "$said" >&2
    exit 1
fi
echo "${#scripts[@]} scripts checked"
