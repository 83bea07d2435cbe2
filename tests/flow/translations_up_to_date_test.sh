#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation holds the texts of the sources as they are now: lupdate, run over the
# sources into a copy of each .ts file, changes nothing. When it fails, build the target
# update_translations and translate what it adds.
# Usage: translations_up_to_date_test.sh <cmake> <lupdate> <lupdate project .cmake>
#        <project generator .cmake> <scratch dir> <.ts files...>
set -euo pipefail

cmake=$1 lupdate=$2 project=$3 generator=$4 work=$5
shift 5

rm -rf "$work"
mkdir -p "$work"
"$cmake" -DIN_FILE="$project" -DOUT_FILE="$work/project.json" -P "$generator"
for ts in "$@"; do
    copy=$work/${ts##*/}
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none -project "$work/project.json" -ts "$copy" \
        2>"$work/lupdate.log" || {
        cat "$work/lupdate.log" >&2
        exit 1
    }
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL: ${ts##*/} differs from the texts of the sources" >&2
        exit 1
    fi
done
