#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as groff reads it, every warning taken for a fault; its footer naming the
# version being built; and the page in the install tree, installed alone from the build tree so
# that nothing has to be built first.
# Usage: man_page_test.sh <cmake> <page> <build dir> <scratch dir> <manual folder> <version>
set -euo pipefail

cmake=$1 page=$2 build=$3 work=$4 mandir=$5 version=$6

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff cannot read the page: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"

title=$(grep -m 1 '^\.TH ' "$page")
[[ $title == *" \"Korvel $version\" "* ]] || fail "the page is not of version $version: $title"

rm -rf "$work"
"$cmake" --install "$build" --prefix "$work/prefix" --component manual >/dev/null
cmp "$page" "$work/prefix/$mandir/man6/korvel.6" || fail "the page is not installed in $mandir/man6"
