#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source and header of the game, its tests, benchmarks and packaging is laid out as
# the checked-in .clang-format says. The files are found when the test runs, so a new one is
# checked without configuring again.
# Usage: format_test.sh <clang-format, or a word ending in NOTFOUND> <its major version> <source tree>
set -euo pipefail

clang_format=$1 major=$2 tree=$3
if [[ $clang_format == *NOTFOUND ]]; then
    echo "FAIL: clang-format $major is not installed (scripts/prepare installs it)" >&2
    exit 1
fi
version=$("$clang_format" --version)
if [[ ! $version =~ version\ $major\. ]]; then
    echo "FAIL: $clang_format is not version $major, which the tree is laid out with: $version" >&2
    exit 1
fi
cd "$tree"
files=()
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(find src tests bench packaging -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files under $tree" >&2; exit 1; }

if ! said=$("$clang_format" --dry-run -Werror --style=file "${files[@]}" 2>&1); then
    echo "FAIL: not laid out as .clang-format says (clang-format -i lays them out):" >&2
    grep -o '^[^: ]*\.\(cpp\|h\):' <<<"$said" | tr -d : | sort -u | sed 's/^/  /' >&2
    echo "$said" >&2
    exit 1
fi
